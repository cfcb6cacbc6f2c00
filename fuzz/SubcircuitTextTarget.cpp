// A digital subcircuit's text read into its inner circuit, written back in both forms, copied and
// read again by the net walk alone.
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "platform/Contexts.h"
#include "skemora/LogicModels.h"
#include "skemora/TSubcktModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skemora;
  zxfuzz::Quiet();
  platform::ResetContexts();
  RegisterLogicModels();
  {
    TSubcktModel model;
    model.SetText(zxfuzz::Input(data, size));
    model.ParseText(false);
    model.GetSubcircuitText();
    model.GetEdifInstanceText("X1");
    std::unique_ptr<TSubcktModel> copy(static_cast<TSubcktModel*>(model.Clone()));
    copy->RereadNets(false);
  }
  platform::ResetContexts();
  return 0;
}
