#pragma once
// How a schematic's pass after every results block goes through one of its meter lists: the
// take records of the list's meters in order, split into the stretches that one take function
// goes through, worked out again whenever the list changed.
#include <cstdint>
#include <vector>

#include "zantrax/core/objdef.h"
#include "zantrax/projects/ProjectInstrument.h"

namespace zantrax {

class CSimulationResult;

// A record for the meter from the pool, and back to it.
MeterTake* NewMeterTake(ProjectInstrument* meter);
void FreeMeterTake(MeterTake* take);

class MeterTakePlan {
 public:
  // Every meter of the list without a frame takes its values, and max and min widen by every
  // meter's running extremes after that; empty places are passed over.
  void Take(const CTypedPtrArray<ProjectInstrument>& list, CSimulationResult* result,
            double& max, double& min);

 private:
  void Rebuild(const CTypedPtrArray<ProjectInstrument>& list);

  struct Stretch {
    ProjectInstrument::TakeRun run;  // null: TakeValues on each meter
    std::uint32_t begin, end;
  };
  const void* m_list = nullptr;
  std::uint64_t m_stamp = 0;
  std::vector<MeterTake*> m_takes;
  std::vector<Stretch> m_stretches;
};

}  // namespace zantrax
