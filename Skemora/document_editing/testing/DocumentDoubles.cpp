/*
 * Appends a short word and the part's reference name to calls for each request, so the recorded
 * order can be compared later.
 */
#include "skemora/testing/DocumentDoubles.h"

#include "skemora/CPart.h"

namespace skemora::testing {

void RecordingCktView::DetachPartPins(CPart& part) {
  calls.push_back("detach " + part.GetRefName());
}
void RecordingCktView::InvalidatePartWires(CPart& part) {
  calls.push_back("wires " + part.GetRefName());
}
void RecordingCktView::RefitPartSymbol(CPart& part) {
  calls.push_back("refit " + part.GetRefName());
}

}  // namespace skemora::testing
