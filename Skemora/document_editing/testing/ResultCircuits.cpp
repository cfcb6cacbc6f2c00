/*
 * Draws complete small circuits from nothing and returns the circuit text the document writes for
 * them. The divider and the ladder share the Drawing helper, which holds the document and the
 * place of the next part; the other two circuits set up their own document. In all of them a
 * part's pin vertices are attached as soon as it is placed, because the joins that follow connect
 * those vertices. Names and joins have to be complete before the text is asked for.
 */
#include "skemora/testing/ResultCircuits.h"

#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CSegment.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CValue.h"
#include "skemora/DeviceTypes.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora::testing {

namespace {

// Holds a document that already has the three symbols its helpers use, so parts can be placed
// straight away.
class Drawing {
 public:
  Drawing() {
    AddSymbol(doc, "RES", {"1", "2"});
    AddSymbol(doc, "SRC", {"+", "-"});
    AddSymbol(doc, "GND", {"g"});
  }

  CPart* Part(const std::string& name, const std::string& symbol, const char* type,
              const std::vector<std::string>& pins) {
    CBehavior* behavior = DeviceBehavior(type);
    behavior->title = name;
    behavior->refname = name;
    // The place advances before it is used, so the first part lies at (384, 0). A row holds 100
    // parts; the 101st would reach x 38784 and goes to (384, 768) instead.
    next_.x += 384;
    if (next_.x > 38400) next_ = CPoint{384, next_.y + 768};
    CPart* part = PlaceNamedPart(doc, new CPart(&doc), name, symbol, next_, behavior, pins);
    part->AttachPinVertices(&doc);
    return part;
  }
  // Each call places another ground part under a new number, starting with GND1.
  CPart* Ground() { return Part("GND" + std::to_string(++grounds_), "GND", "GROUND", {"g"}); }
  CPart* Source(const std::string& name, const char* volts) {
    CPart* part = Part(name, "SRC", "VSOURCE", {"+", "-"});
    auto& source = *dynamic_cast<CSourceBehavior*>(part->GetBehavior());
    source.dcValue.SetText(volts);
    source.overrideDC = 1;
    return part;
  }
  CPart* Resistor(const std::string& name) {
    CPart* part = Part(name, "RES", "RESISTOR", {"1", "2"});
    static_cast<CPrimitiveBehavior*>(part->GetBehavior())->FindParamValue(1)->SetText("1k");
    return part;
  }
  void Join(CPart* p, int a, CPart* q, int b) { JoinPins(doc, p, a, q, b); }
  std::string Text() {
    // The wire list is generated from the drawing as it stands now, so a later join or NameNet is
    // not in the returned text.
    doc.GenWireList(0, 1, 0);
    return doc.WriteCircuitText();
  }

  CCktDoc doc;

 private:
  CPoint next_{0, 0};
  int grounds_ = 0;
};

}  // namespace

std::string DividerText() {
  Drawing d;
  CPart* ground = d.Ground();
  CPart* v = d.Source("V1", "5");
  CPart* r1 = d.Resistor("R1");
  CPart* r2 = d.Resistor("R2");
  d.Join(v, 0, r1, 0);
  d.Join(r1, 1, r2, 0);
  d.Join(r2, 1, ground, 0);
  d.Join(v, 1, ground, 0);
  NameNet(v, 0, "in");
  NameNet(r1, 1, "mid");
  return d.Text();
}

// Each rung takes two resistors, one in series and one down to its own ground, so an odd n is
// rounded down: 5 gives R1, Rg1, R2 and Rg2. Below 2 only the source and its ground remain.
std::string LadderText(int n) {
  Drawing d;
  CPart* ground = d.Ground();
  CPart* v = d.Source("V1", "1");
  d.Join(v, 1, ground, 0);
  CPart* previous = v;
  int previousPin = 0;
  for (int k = 1; k <= n / 2; ++k) {
    CPart* r = d.Resistor("R" + std::to_string(k));
    CPart* down = d.Resistor("Rg" + std::to_string(k));
    d.Join(previous, previousPin, r, 0);
    d.Join(r, 1, down, 0);
    d.Join(down, 1, d.Ground(), 0);
    // The next rung hangs from the second pin of this series resistor; only the first starts at
    // pin 0 of the source.
    previous = r;
    previousPin = 1;
  }
  return d.Text();
}

// One closed loop from the source through all resistors to ground. With no resistors, the last
// join ties pin 0 of the source directly to ground. The resistors keep the values DeviceBehavior
// gives them, and GenWireList is not called here.
std::string ResistorChainText(int resistors) {
  CCktDoc doc;
  AddSymbol(doc, "RES", {"1", "2"});
  AddSymbol(doc, "SRC", {"+", "-"});
  AddSymbol(doc, "GND", {"g"});
  int x = 0;
  auto place = [&](const std::string& name, const std::string& symbol, const std::string& type,
                   const std::vector<std::string>& pins) {
    // Braced arguments are evaluated left to right, so y already sees the advanced x. Parts run
    // down a diagonal, the first at (96, 96), and the 50th returns to y 0 at x 4800.
    CPart* part = PlaceNamedPart(doc, new CPart(&doc), name, symbol,
                                 CPoint{x += 96, (x / 96 % 50) * 96}, DeviceBehavior(type), pins);
    part->AttachPinVertices(&doc);
    return part;
  };
  auto join = [&](CPart* p, int a, CPart* q, int b) {
    CSegment* s = nullptr;
    doc.CreateSegment(s, p->GetExtPin(a)->GetVertex(), q->GetExtPin(b)->GetVertex(), false, -1);
  };
  CPart* ground = place("GND1", "GND", "GROUND", {"g"});
  CPart* source = place("V1", "SRC", "VSOURCE", {"+", "-"});
  join(source, 1, ground, 0);
  CPart* last = source;
  int lastPin = 0;
  for (int i = 1; i <= resistors; ++i) {
    CPart* r = place("R" + std::to_string(i), "RES", "RESISTOR", {"1", "2"});
    join(last, lastPin, r, 0);
    last = r;
    lastPin = 1;
  }
  join(last, lastPin, ground, 0);
  return doc.WriteCircuitText();
}

std::string ScaledPartText() {
  CCktDoc doc;
  AddSymbol(doc, "TWO", {"1", "2"});
  AddSymbol(doc, "ONE", {"1"});
  // Built by hand because its pins lie 10 units apart, where AddSymbol would put them 32 apart.
  // Only R1 is drawn with it.
  CSymbol s10;
  s10.SetTitle("S10");
  for (int k = 0; k < 2; ++k) {
    auto* pin = new CPin(std::to_string(k + 1));
    pin->SetLocation(10 * k, 0);
    s10.InsertGraphicObject(-1, pin);
  }
  doc.ReplaceSymbol(s10);
  const auto part = [&](const std::string& name, const std::string& type, const char* symbol,
                        CPoint at, const std::vector<std::string>& pins) {
    CBehavior* behavior = DeviceBehavior(type);
    behavior->title = behavior->refname = name;
    CPart* p = PlaceNamedPart(doc, new CPart(&doc), name, symbol, at, behavior, pins);
    p->AttachPinVertices(&doc);
    return p;
  };
  CPart* ground = part("GND1", "GROUND", "ONE", CPoint{384, 960}, {"1"});
  CPart* v1 = part("V1", "VSOURCE", "TWO", CPoint{384, 480}, {"1", "2"});
  CPart* r1 = part("R1", "RESISTOR", "S10", CPoint{960, 480}, {"1", "2"});
  JoinPins(doc, v1, 0, r1, 0);
  JoinPins(doc, r1, 1, ground, 0);
  JoinPins(doc, v1, 1, ground, 0);
  doc.GenWireList(0, 1, 0);
  return doc.WriteCircuitText();
}

}  // namespace skemora::testing
