// A PLD source in one of the four formats (the first byte's low two bits pick it: the seeds
// start with the digits 0 to 3), compiled
// into a model, then evaluated with its inputs at 0, 1 and unknown, and copied.
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "platform/Contexts.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDmodel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skemora;
  if (size == 0) return 0;
  zxfuzz::Quiet();
  platform::ResetContexts();
  TPLDmodel model;
  model.pldType = data[0] & 3;
  model.text = zxfuzz::Input(data + 1, size - 1);
  if (model.Recompile()) {
    for (int pass = 0; pass < 3; ++pass) {
      for (TModelPin* pin : model.LogicPins())
        if (pin && pin->direction == 0) pin->logicLevel = static_cast<std::int16_t>(pass - 1);
      model.Evaluate(nullptr, nullptr);
    }
    std::unique_ptr<TPLDmodel> copy(static_cast<TPLDmodel*>(model.Clone()));
    copy->Evaluate(nullptr, nullptr);
  }
  platform::ResetContexts();
  return 0;
}
