/*
 * Fills a complete document in a constructor, so a test gets its circuit just by declaring one.
 * Symbols come first, then the parts that name them, then the process model shared by the
 * transistors. Vertices follow, because segments are drawn between the vertices of pins, and
 * labels come last, because they attach to pins and parts. Two instances hold separate documents
 * with the same content, which lets one be read over the other.
 */
#pragma once
// A circuit made in code for the whole-circuit builds: two resistors, a capacitor, a voltage
// source, a diode and two transistors sharing one process model and its type, a circuit
// parameter, labels of every kind, and the drawn wiring (a vertex at every pin, segments
// between them).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skemora/BehaviorFactory.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/DeviceTypes.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora::fixture {

struct Circuit {
  Circuit() {
    doc.m_circuitTitle = "Fixture";
    doc.m_strTitle = "fixture.scm";
    Symbol("RES", {"1", "2"});
    Symbol("CAP", {"1", "2"});
    Symbol("VSRC", {"+", "-"});
    Symbol("DIODE", {"A", "K"});
    Symbol("NPN", {"C", "B", "E"});

    r1 = Part("R1", "RES", "RESISTOR", {"1", "2"}, {0, 0}, "1k");
    r2 = Part("R2", "RES", "RESISTOR", {"1", "2"}, {192, 0}, "4.7k");
    c1 = Part("C1", "CAP", "CAPACITOR", {"1", "2"}, {384, 0}, "1u");
    v1 = Part("V1", "VSRC", "VSOURCE", {"+", "-"}, {0, 192});
    d1 = Part("D1", "DIODE", "DIODE", {"A", "K"}, {192, 192});
    q1 = Part("Q1", "NPN", "BJT", {"C", "B", "E"}, {384, 192});
    q2 = Part("Q2", "NPN", "BJT", {"C", "B", "E"}, {576, 192});

    auto* type = new CPrimitiveModelType;
    type->name = "NPN";
    type->identifiers = {"NPN"};
    auto bf = std::make_unique<CParmDefn>();
    bf->name = "bf";
    bf->defValue = "100";
    type->definitions.push_back(std::move(bf));
    doc.AddModelType(type);
    model = new CPrimitiveModel;
    model->SetTitle("Q2N2222");
    model->SetModelType(type);
    model->definitionName = "NPN";
    CCktDoc::AddToSharedList(doc.m_processModels, model);
    // Both behaviours get the same pointer, not equal copies, so a reader of the written text can
    // be checked for restoring one shared model.
    q1->GetBehavior()->SetProcessModel(model);
    q2->GetBehavior()->SetProcessModel(model);

    auto definition = std::make_shared<CParmDefn>();
    definition->name = "rload";
    definition->defValue = "1k";
    // The definition and its value go into two parallel lists, one entry each. The value 2k
    // differs from the default 1k, so mixing them up would show.
    doc.m_paramDefns.push_back(definition);
    doc.m_paramValues.push_back(std::make_shared<CValue>("2k", kTypeReal, 0));

    // A vertex at every pin; segments from R1's pins to R2's and from V1's to D1's.
    for (CPart* part : {r1, r2, c1, v1, d1, q1, q2}) part->AttachPinVertices(&doc);
    // Needs the vertices attached just above. Pin indices count from zero, so this runs from R1's
    // pin "2" to R2's pin "1".
    Segment(r1->GetExtPin(1)->GetVertex(), r2->GetExtPin(0)->GetVertex());
    Segment(v1->GetExtPin(1)->GetVertex(), d1->GetExtPin(0)->GetVertex());

    Label("a note", 0, 400)->SetVisible(1);
    // Each of the four labels from here on takes a different kind of attachment: node name, node
    // voltage, branch pin and part. The note before them stays unattached.
    Label("in", 10, 420)->AttachAsNodeName(1, "in", r1->GetExtPin(0));
    Label("V(out)", 20, 440)->AttachAsNodeVoltage(1, "V(out)", "out", r2->GetExtPin(1));
    Label("I(Q1)", 30, 460)->AttachToBranchPin(1, q1->GetExtPin(0));
    Label("P(D1)", 40, 480)->AttachToPart(1, "P(D1)", d1);
  }

  void Symbol(const std::string& title, const std::vector<std::string>& pins) {
    testing::AddSymbol(doc, title, pins);
  }

  CPart* Part(const std::string& name, const std::string& symbol, const std::string& type,
              const std::vector<std::string>& pins, CPoint at, const std::string& value = "") {
    CBehavior* behavior = CreateBehaviorByType(DeviceTypeOfName(type), "");
    // Transistors take the title of the shared model; other parts get one of their own, such as
    // R1_model.
    behavior->title = type == "BJT" ? "Q2N2222" : name + "_model";
    behavior->RebuildValues();
    // The text is set after the values are rebuilt. Parts without one, such as V1 and D1, keep
    // what the rebuild gave them.
    if (!value.empty()) behavior->SetValueText(value);
    return testing::PlaceNamedPart(doc, new CPart(&doc), name, symbol, at, behavior, pins);
  }

  CSegment* Segment(CVertex* a, CVertex* b) {
    CSegment* s = nullptr;
    // The new segment comes back through the first argument.
    doc.CreateSegment(s, a, b, false, -1);
    return s;
  }

  CLetter* Label(const std::string& text, std::int32_t x, std::int32_t y) {
    auto* label = new CLetter(&doc);
    label->text = text;
    // The box is 60 wide and 12 high from the given corner: (10, 420) gives 10, 420, 70, 432.
    label->bounds = CRect{x, y, x + 60, y + 12};
    CCktDoc::AddToSharedList(doc.textFields, label);
    return label;
  }

  CCktDoc doc;
  // These point at objects held in doc and are set in the constructor body, so they are of use
  // only while the fixture lives.
  CPart *r1, *r2, *c1, *v1, *d1, *q1, *q2;
  CPrimitiveModel* model;
};

}  // namespace skemora::fixture
