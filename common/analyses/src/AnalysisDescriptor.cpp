/*
 * Finds entries in a descriptor's parameter table, turns entry positions into value positions and
 * lists the descriptors. The First and Last searches differ only where an id or keyword repeats,
 * as 101 and 102 do in kMc, and give -1 when nothing matches.
 */
#include "common/AnalysisDescriptor.h"

#include <array>

#include "common/AnalysisTables.h"
#include "platform/Text.h"

namespace common {

int AnalysisDescriptor::ValueCount() const {
  int n = 0;
  for (int p = 0; p < paramCount; ++p) n += HasValue(p) ? 1 : 0;
  return n;
}

// Counts the entries with a value from 0 through p, so the first one gets index 0. If entries 0, 2
// and 3 have values, entry 3 gives 2 and entry 1 gives -1.
int AnalysisDescriptor::ValueIndex(int p) const {
  if (p < 0 || p >= paramCount || !HasValue(p)) return -1;
  int k = -1;
  for (int q = 0; q <= p; ++q) k += HasValue(q) ? 1 : 0;
  return k;
}

int AnalysisDescriptor::FirstById(int id) const {
  for (int p = 0; p < paramCount; ++p)
    if (paramDefs[p].id == id) return p;
  return -1;
}

int AnalysisDescriptor::LastById(int id) const {
  for (int p = paramCount - 1; p >= 0; --p)
    if (paramDefs[p].id == id) return p;
  return -1;
}

int AnalysisDescriptor::FirstByKeyword(std::string_view keyword) const {
  for (int p = 0; p < paramCount; ++p)
    if (platform::IEquals(paramDefs[p].keyword, keyword)) return p;
  return -1;
}

int AnalysisDescriptor::LastByKeyword(std::string_view keyword) const {
  for (int p = paramCount - 1; p >= 0; --p)
    if (platform::IEquals(paramDefs[p].keyword, keyword)) return p;
  return -1;
}

namespace {

// Keep the size equal to the list: a larger one leaves null pointers at the end, which
// FindAnalysisDescriptor would dereference.
constexpr std::array<const AnalysisDescriptor*, 19> kDescriptors{
    &kDcDescriptor,    &kQvDcDescriptor,     &kTfDescriptor,      &kSensDescriptor,
    &kOpDescriptor,    &kNaDescriptor,       &kAcDescriptor,      &kLargeAcDescriptor,
    &kNoiseDescriptor, &kDistoDescriptor,    &kPzDescriptor,      &kTranDescriptor,
    &kFourDescriptor,  &kShowDescriptor,     &kShowModDescriptor, &kLinearizeDescriptor,
    &kMcDescriptor,    &kStepTranDescriptor, &kStepAcDescriptor,
};

}  // namespace

std::span<const AnalysisDescriptor* const> AnalysisDescriptors() { return kDescriptors; }

const AnalysisDescriptor* FindAnalysisDescriptor(std::string_view name) {
  for (const AnalysisDescriptor* d : kDescriptors)
    if (d->name == name) return d;
  return nullptr;
}

}  // namespace common
