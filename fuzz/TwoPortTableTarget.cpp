// A two-port's table text (the first byte's low bits choose two or four active pins) made into
// its ".table" definition and read for its option line.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/Contexts.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehPin.h"
#include "skemora/CPrimitiveBehavior.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skemora;
  if (size == 0) return 0;
  zxfuzz::Quiet();
  platform::ResetContexts();
  auto* b = dynamic_cast<CTwoPortBehavior*>(CreateBehaviorByType(59, "N1"));
  if (!b) return 0;
  b->Retain();
  b->deviceType = 59;
  b->refname = "N1";
  b->RebuildValues();
  const int active = (data[0] & 1) ? 4 : 2;
  for (int k = 0; k < 4; ++k) {
    auto* pin = new CBehPin("p" + std::to_string(k), "P" + std::to_string(k),
                            static_cast<std::int16_t>(k < active ? 1 : 0));
    pin->owner = b;
    pin->SetListIndex(b->pins.Add(pin));
    pin->Retain();
  }
  b->tableText = zxfuzz::Input(data + 1, size - 1);
  b->GetTableText();
  b->WriteDeviceParams(0, false, false);
  b->GetText();
  ParseOptionLine(GetOptionLine(b->tableText));
  GetLinesBeforeOptionLine(b->tableText);
  GetLinesAfterOptionLine(b->tableText);
  b->Release();
  platform::ResetContexts();
  return 0;
}
