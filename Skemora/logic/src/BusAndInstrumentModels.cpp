/*
 * Registers two classes under CBehavior and starts both the same way: defaults first, then the bus
 * type and kind, which the reset could otherwise overwrite.
 */
#include "skemora/CInstrument.h"
#include "skemora/ClassRegistry.h"
#include "skemora/TBusModel.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TBusModel, "CBehavior")
SKEMORA_IMPLEMENT_CLASS(CInstrument, "CBehavior")

namespace {

void MarkBusKind(CBehavior& b) {
  b.ResetDefaults();
  b.deviceType = kBusModelType;
  b.behaviorKind = kBusModelKind;
}

}  // namespace

TBusModel::TBusModel() { MarkBusKind(*this); }

CInstrument::CInstrument() { MarkBusKind(*this); }

}  // namespace skemora
