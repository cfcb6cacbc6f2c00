// The SPICE model text of a part's model ("Edit Process (shared) Model As Text..."): a
// ".model" line read into a process model over the circuit's built-in resistor, capacitor and
// inductor model types, then written back and listed row by row.
#include <cstdint>

#include "FuzzSupport.h"
#include "platform/Contexts.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace skemora;
  zxfuzz::Quiet();
  platform::ResetContexts();
  {
    CCktDoc doc;
    for (const char* kind : {"R", "C", "L"}) {
      auto* type = new CPrimitiveModelType;
      type->InitBuiltIn(kind);
      type->AddToList(doc.m_modelTypes);
      type->Retain();
      type->SetDocument(&doc);
      doc.m_mapModelTypes[type->name] = type;
    }
    auto* model = new CPrimitiveModel;
    model->Retain();
    model->SetDocument(&doc);
    if (model->SetFromSpiceText(zxfuzz::Input(data, size)) == 1) {
      model->WriteText();
      for (int n = 0; n < model->GetValueCount(); ++n) model->GetParamRowText(n);
    }
    model->Release();
  }
  platform::ResetContexts();
  return 0;
}
