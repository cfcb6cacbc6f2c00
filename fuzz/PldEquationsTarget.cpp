// The equations section of a PLD source: the first byte picks the style (its low bit: 0 PALASM,
// 1 SIM), the rest is the text. What was read is bound, given pins and evaluated, then written
// to an archive, read back and evaluated again.
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Archive.h"
#include "platform/Contexts.h"
#include "skemora/ClassRegistry.h"
#include "skemora/PldEquationReader.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TPinName.h"
#include "skemora/TextReadRun.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skemora;
  if (size == 0) return 0;
  zxfuzz::Quiet();
  platform::ResetContexts();
  const int mode = data[0] & 1;
  const std::string text = zxfuzz::Input(data + 1, size - 1);
  TPLDmodel model;
  model.pldType = mode ? TPLDmodel::kSimEquations : TPLDmodel::kPalasmEquations;
  {
    TextReadRun run;
    long position = 0;
    ReadEquations(text, position, static_cast<long>(text.size()), mode, model);
  }
  for (const auto& equation : model.equations) {
    if (equation->Lhs()) equation->Lhs()->BindSignalNames(model.signalNames);
    if (equation->Rhs()) equation->Rhs()->BindSignalNames(model.signalNames);
  }
  int index = 0;
  for (CElementInList* element : model.signalNames.Slots()) {
    auto* pin = new TModelPin;
    pin->owner = &model;
    pin->logicLevel = static_cast<std::int16_t>(index % 3 - 1);
    pin->Retain();
    model.pins.Add(pin);
    static_cast<TPinName*>(element)->index = index++;
  }
  std::vector<const platform::ArchiveObject*> written;
  for (const auto& equation : model.equations) {
    equation->ResolvePinIndices(model.signalNames);
    equation->Evaluate(model, model.pldType);
    written.push_back(equation.get());
  }
  platform::Archive out;
  for (const platform::ArchiveObject* object : written) out.WriteObject(object);
  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  std::vector<std::unique_ptr<TEquationNode>> read;
  for (std::size_t i = 0; i < written.size(); ++i) {
    TEquationNode* equation = ReadObjectOf<TEquationNode>(in);
    if (in.LastObjectWasNew()) read.emplace_back(equation);
  }
  for (const auto& equation : read) equation->Evaluate(model, model.pldType);
  platform::ResetContexts();
  return 0;
}
