#pragma once
// Circuits for the control's netlist methods: drawn in a scratch document as an editor leaves
// them (symbols, parts on their pin vertices, segments, named nets) and handed over as circuit
// text, which the control's document builds.
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "platform/Text.h"
#include "skemora/CIntPin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CPin.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/MeterBehaviors.h"
#include "skemora/DeviceTypes.h"
#include "skemora/TLine.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/TitleBox.h"

namespace skemora::testing {

class DrawnCircuit {
 public:
  DrawnCircuit() {
    for (const auto& [title, pins] : symbols_) AddSymbol(doc, title, pins);
  }

  // The symbols drawn as well: each gets a body line of its own beside its pins, so that its
  // parts show in a view. Called before the parts are placed.
  void DrawSymbols() {
    for (const auto& [title, pins] : symbols_) {
      CSymbol symbol;
      symbol.SetTitle(title);
      symbol.InsertGraphicObject(-1, new TLine(0, -16, 32, 16));
      for (std::size_t k = 0; k < pins.size(); ++k) {
        auto* pin = new CPin(pins[k]);
        pin->SetLocation(static_cast<int>(32 * k), 0);
        symbol.InsertGraphicObject(-1, pin);
      }
      doc.ReplaceSymbol(symbol);
    }
  }

  CPart* Part(const std::string& name, const std::string& symbol, const char* type,
              const std::vector<std::string>& pins) {
    CBehavior* behavior = CreateBehaviorByType(DeviceTypeOfName(type), "");
    behavior->deviceType = DeviceTypeOfName(type);
    behavior->RebuildValues();
    behavior->title = name;
    behavior->refname = name;
    CPart* part = PlaceNamedPart(doc, new CPart(&doc), name, symbol, CPoint{next_ += step, row},
                                 behavior, pins);
    part->AttachPinVertices(&doc);
    return part;
  }
  CPart* Ground() { return Part("GND" + std::to_string(++grounds_), "GND", "GROUND", {"g"}); }
  CPart* Source(const std::string& name) { return Part(name, "SRC", "VSOURCE", {"+", "-"}); }
  // A resistor, capacitor or inductor of the value.
  CPart* TwoPin(const std::string& name, const char* type, const std::string& value) {
    CPart* part = Part(name, "RES", type, {"1", "2"});
    static_cast<CPrimitiveBehavior*>(part->GetBehavior())->FindParamValue(1)->SetText(value);
    return part;
  }
  static void SetValue(CPart* part, int id, const std::string& text) {
    static_cast<CPrimitiveBehavior*>(part->GetBehavior())->FindParamValue(id)->SetText(text);
  }
  static CSourceBehavior& SourceOf(CPart* part) {
    return *dynamic_cast<CSourceBehavior*>(part->GetBehavior());
  }

  // Pin a of part p joined by a segment to pin b of part q.
  void Join(CPart* p, int a, CPart* q, int b) { JoinPins(doc, p, a, q, b); }
  // The net on pin a of the part takes the name.
  static void Name(CPart* p, int a, const std::string& name) { NameNet(p, a, name); }

  // A process model of a type of its own with real parameters, for the part's behaviour; the
  // type's identifier is its name in lower case.
  void Model(CPart* part, const std::string& name, const std::string& typeName, int modelClass,
             std::initializer_list<std::pair<const char*, const char*>> values) {
    part->GetBehavior()->SetProcessModel(ProcessModel(doc, name, typeName, modelClass, values));
  }

  // The nets are rebuilt first, so that the text carries the names given to them; the text
  // carries the title box every circuit read has.
  std::string Text() {
    doc.GenWireList(0, 1, 0);
    if (!doc.m_pTitleBox) SetupTitleBox(doc);
    return doc.WriteCircuitText();
  }

  CCktDoc doc;
  // Where the next part goes: one step right of the last, on the row.
  std::int32_t step = 384;
  std::int32_t row = 0;

 private:
  inline static const std::vector<std::pair<std::string, std::vector<std::string>>> symbols_{
      {"RES", {"1", "2"}},
      {"SRC", {"+", "-"}},
      {"GND", {"g"}},
      {"DIODE", {"A", "K"}},
      {"ONE", {"pin"}}};
  std::int32_t next_ = 0;
  int grounds_ = 0;
};

// V1 with its default pulse into R1 (1 kOhm) and C1 (1 uF); nets "in" and "out".
inline std::string LowPassText() {
  DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* v = c.Source("V1");
  DrawnCircuit::SourceOf(v).SelectTransient(CTransient::kPulse);
  CPart* r = c.TwoPin("R1", "RESISTOR", "1k");
  CPart* cap = c.TwoPin("C1", "CAPACITOR", "1u");
  c.Join(v, 0, r, 0);
  c.Join(r, 1, cap, 0);
  c.Join(cap, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  DrawnCircuit::Name(v, 0, "in");
  DrawnCircuit::Name(r, 1, "out");
  return c.Text();
}

// R1 (1 kOhm) from the port marker "in" to the port marker "out", R2 (1 kOhm) from "out" to
// ground: the divider a part is made from.
inline std::string PortDividerText(const std::string& title = "") {
  DrawnCircuit c;
  CPart* ground = c.Ground();
  CPart* r1 = c.TwoPin("R1", "RESISTOR", "1k");
  CPart* r2 = c.TwoPin("R2", "RESISTOR", "1k");
  auto port = [&c](const std::string& name) {
    CPart* m = c.Part(name, "ONE", "MARKER", {"pin"});
    auto& marker = dynamic_cast<CMarkerBehavior&>(*m->GetBehavior());
    marker.name = name;
    marker.isSubcktPort = 1;
    marker.WriteFlagsToParams();
    return m;
  };
  CPart* in = port("in");
  CPart* out = port("out");
  c.Join(in, 0, r1, 0);
  c.Join(r1, 1, r2, 0);
  c.Join(out, 0, r1, 1);
  c.Join(r2, 1, ground, 0);
  DrawnCircuit::Name(r1, 0, "in");
  DrawnCircuit::Name(r1, 1, "out");
  c.doc.SetTitle(title);
  return c.Text();
}

}  // namespace skemora::testing
