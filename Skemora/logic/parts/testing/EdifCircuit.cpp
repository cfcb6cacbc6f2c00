/*
 * Draws a small circuit in a local document, generates its nets and returns it as circuit text.
 * The lambdas create a model, add a symbol with matching pins, place the part and attach its pin
 * vertices; JoinPins then wires the placed parts together. The local document is the context's
 * current one while this happens, and the earlier one is put back before returning.
 */
#include "skemora/testing/EdifCircuit.h"

#include <string>
#include <vector>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPart.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/ModelContext.h"
#include "skemora/PortModels.h"
#include "skemora/PortParts.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora::testing {

namespace {

// Names in model pin order, so that pin i of the symbol stands for model pin i.
std::vector<std::string> PinNames(const CBehavior& behavior) {
  std::vector<std::string> names;
  for (int i = 0; i < behavior.GetModelPinCount(); ++i) names.push_back(behavior.GetModelPin(i)->name);
  return names;
}

}  // namespace

std::string EdifCircuitText() {
  CCktDoc doc;
  CCktDoc* const current = Context().currentDocument;
  Context().currentDocument = &doc;

  auto nand = [&](const std::string& name, CPoint at) {
    CDigitalModel* model = CreateDigitalModel(58);
    model->modelname = "7400";
    model->title = "7400";
    AddSymbol(doc, "NAND", PinNames(*model));
    CPart* part = PlaceNamedPartOnModelPins(doc, new CPart(&doc), name, "NAND", at, model);
    part->AttachPinVertices(&doc);
    return part;
  };
  // A port model of the class ID, which also chooses the part's class when the text is read.
  auto port = [&](CPart* part, int classID, const std::string& name, int bits, CPoint at) {
    auto* model = dynamic_cast<TPortModel*>(CreateDigitalModel(classID));
    // The count is set before PinNames reads the model, because the symbol gets one pin per model
    // pin. The symbol's name carries the count, so IN uses PORT1 and Q uses PORT3.
    model->SetPortPinCount(bits);
    const std::string symbol = "PORT" + std::to_string(bits);
    AddSymbol(doc, symbol, PinNames(*model));
    PlaceNamedPartOnModelPins(doc, part, name, symbol, at, model);
    part->AttachPinVertices(&doc);
    return part;
  };
  auto device = [&](const std::string& name, const char* type, const std::string& symbol,
                    const std::vector<std::string>& pins, CPoint at) {
    AddSymbol(doc, symbol, pins);
    CPart* part = PlaceNamedPart(doc, new CPart(&doc), name, symbol, at, DeviceBehavior(type), pins);
    part->AttachPinVertices(&doc);
    return part;
  };

  CPart* in = port(new TInPort(&doc), 15, "IN", 1, {0, 0});
  CPart* u1 = nand("U1", {960, 0});
  CPart* u2 = nand("U2", {1920, 0});
  CPart* m1 = device("M1", "MARKER", "MARK", {"1"}, {1920, 960});
  CPart* r1 = device("R1", "RESISTOR", "RES", {"1", "2"}, {2880, 0});
  static_cast<CPrimitiveBehavior*>(r1->GetBehavior())->FindParamValue(1)->SetText("1k");
  CPart* q = port(new TOutPort(&doc), 16, "Q", 3, {3840, 0});

  // Pins are 0-based: on a gate 0, 1 and 2 are A, B and Y, so u1 pin 2 to u2 pin 0 is U1.Y - U2.A.
  // The next two joins chain U2.B and the marker onto that same net.
  JoinPins(doc, in, 0, u1, 0);
  JoinPins(doc, u1, 2, u2, 0);
  JoinPins(doc, u2, 0, u2, 1);
  JoinPins(doc, u2, 1, m1, 0);
  JoinPins(doc, u1, 1, q, 0);
  JoinPins(doc, u2, 2, r1, 0);
  JoinPins(doc, r1, 0, q, 2);
  JoinPins(doc, r1, 1, q, 1);

  doc.GenWireList(0, 1, 0);
  std::string text = doc.WriteCircuitText();
  // Must come before the return destroys the local document, or the context would keep a dangling
  // pointer.
  Context().currentDocument = current;
  return text;
}

}  // namespace skemora::testing
