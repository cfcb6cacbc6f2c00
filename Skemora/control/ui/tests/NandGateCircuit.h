#pragma once
// One NAND gate U1 of the model "7400" (inputs A and B, output Y), drawn in a scratch document
// and handed over as circuit text.
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CPart.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora::testing {

inline std::string GateCircuitText() {
  RegisterLogicModels();
  CCktDoc doc;
  CCktDoc* const current = Context().currentDocument;
  Context().currentDocument = &doc;
  CDigitalModel* model = CreateDigitalModel(58);
  model->modelname = "7400";
  model->title = "7400";
  std::vector<std::string> pins;
  for (int i = 0; i < model->GetModelPinCount(); ++i) pins.push_back(model->GetModelPin(i)->name);
  AddSymbol(doc, "NAND", pins);
  CPart* part = PlaceNamedPartOnModelPins(doc, new CPart(&doc), "U1", "NAND", {0, 0}, model);
  part->AttachPinVertices(&doc);
  doc.GenWireList(0, 1, 0);
  std::string text = doc.WriteCircuitText();
  Context().currentDocument = current;
  return text;
}

}  // namespace skemora::testing
