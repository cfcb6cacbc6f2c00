// The pool of meters' take records and the plans that go through them.
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "zantrax/projects/MeterTakePlan.h"

namespace zantrax {

namespace {

// Records come in blocks of a page; a freed record is the next one handed out.
class MeterTakePool {
 public:
  MeterTake* New(ProjectInstrument* meter) {
    std::lock_guard lock(m_mutex);
    MeterTake* take = nullptr;
    if (!m_free.empty()) {
      take = m_free.back();
      m_free.pop_back();
    } else {
      // Only the newest block has unused records. Growing m_blocks moves the owning pointers and
      // not the records, so addresses handed out earlier stay good.
      if (m_used == kBlock) m_blocks.push_back(std::make_unique<MeterTake[]>(kBlock)), m_used = 0;
      take = &m_blocks.back()[m_used++];
    }
    *take = MeterTake();
    take->meter = meter;
    return take;
  }
  void Free(MeterTake* take) {
    std::lock_guard lock(m_mutex);
    m_free.push_back(take);
  }

 private:
  static constexpr std::size_t kBlock = 64;
  std::mutex m_mutex;
  std::vector<std::unique_ptr<MeterTake[]>> m_blocks;
  // Starts as if a block were full, so that the first New makes one before it reads
  // m_blocks.back().
  std::size_t m_used = kBlock;
  std::vector<MeterTake*> m_free;
};

// Never destroyed: meters may outlive the other statics.
MeterTakePool& Pool() {
  static auto* pool = new MeterTakePool;
  return *pool;
}

}  // namespace

MeterTake* NewMeterTake(ProjectInstrument* meter) { return Pool().New(meter); }
void FreeMeterTake(MeterTake* take) {
  if (take) Pool().Free(take);
}

// Neighbours with the same run share a stretch, and the list's order is kept: runs A, A, B, A give
// [0, 2), [2, 3) and [3, 4). The indexes count m_takes, from which null meters are left out.
void MeterTakePlan::Rebuild(const CTypedPtrArray<ProjectInstrument>& list) {
  m_takes.clear();
  m_stretches.clear();
  for (ProjectInstrument* m : list) {
    if (!m) continue;
    const auto at = static_cast<std::uint32_t>(m_takes.size());
    m_takes.push_back(&m->TakeRecord());
    if (!m_stretches.empty() && m_stretches.back().run == m->m_takeRun)
      m_stretches.back().end = at + 1;
    else
      m_stretches.push_back({m->m_takeRun, at, at + 1});
  }
  m_list = &list;
  m_stamp = list.Stamp();
}

void MeterTakePlan::Take(const CTypedPtrArray<ProjectInstrument>& list, CSimulationResult* result,
                         double& max, double& min) {
  if (m_list != &list || m_stamp != list.Stamp()) Rebuild(list);
  // Starts from the caller's extremes, so that readings widen them: a max of 5 and min of 0 with
  // readings of 3 and -2 end as 5 and -2.
  ProjectInstrument::Extremes e{max, min};
  for (const Stretch& s : m_stretches) {
    const std::span<MeterTake* const> takes(m_takes.data() + s.begin, s.end - s.begin);
    if (s.run) {
      s.run(takes, result, e);
      continue;
    }
    for (MeterTake* t : takes) {
      // A meter with a frame is not told to take values here, yet its record's extremes still
      // count.
      if (!t->frame) t->meter->TakeValues(result);
      e.max = std::max(e.max, t->maxReading);
      e.min = std::min(e.min, t->minReading);
    }
  }
  max = e.max;
  min = e.min;
}

}  // namespace zantrax
