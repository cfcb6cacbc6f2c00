#pragma once
// A voltage source V1 driving R1 (1k) into C1 (1u) to ground, drawn as an editor leaves it, for
// the property dialogs' tests: the parts' deck lines are read from the document's deck.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CircuitExpressions.h"
#include "skemora/ModelContext.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora::testing {

class DrawnRC {
 public:
  DrawnRC() {
    doc.m_pControl = &events;
    Context().currentDocument = &doc;
    InstallCircuitEvaluator();
    AddSymbol(doc, "TWO", {"1", "2"});
    AddSymbol(doc, "GND", {"g"});
    AddSymbol(doc, "SRC", {"+", "-"});
    v = Part("V1", "VSOURCE", {"+", "-"}, "SRC");
    r = Part("R1", "RESISTOR", {"1", "2"});
    c = Part("C1", "CAPACITOR", {"1", "2"});
    CPart* ground = Part("GND1", "GROUND", {"g"}, "GND");
    Primitive(r).FindParamValue(1)->SetText("1k");
    Primitive(c).FindParamValue(1)->SetText("1u");
    JoinPins(doc, v, 0, r, 0);
    JoinPins(doc, r, 1, c, 0);
    JoinPins(doc, c, 1, ground, 0);
    JoinPins(doc, v, 1, ground, 0);
    NameNet(r, 0, "in");
    NameNet(r, 1, "out");
    doc.SetModifiedFlag(false);
  }
  ~DrawnRC() {
    if (Context().currentDocument == &doc) Context().currentDocument = nullptr;
  }

  CSourceBehavior& Source() { return dynamic_cast<CSourceBehavior&>(*v->GetBehavior()); }
  static CPrimitiveBehavior& Primitive(CPart* part) {
    return dynamic_cast<CPrimitiveBehavior&>(*part->GetBehavior());
  }

  // The transient deck's line of the part, without its line end; empty when there is none.
  std::string DeckLine(const std::string& refName) {
    EXPECT_TRUE(doc.GenWireList(0, 1, 0));
    const std::string body = doc.GetDeckBody(true, false, 0, false, false);
    std::size_t at = 0;
    while (at < body.size()) {
      std::size_t end = body.find('\n', at);
      if (end == std::string::npos) end = body.size();
      std::string line = body.substr(at, end - at);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind(refName + " ", 0) == 0) return line;
      at = end + 1;
    }
    return {};
  }

  // The line with each run of blanks made one and none at its end: "R1 in out 1k".
  std::string DeckWords(const std::string& refName) {
    std::string words;
    for (char ch : DeckLine(refName)) {
      if (ch == ' ' && (words.empty() || words.back() == ' ')) continue;
      words += ch;
    }
    if (!words.empty() && words.back() == ' ') words.pop_back();
    return words;
  }

  RecordingControlEvents events;
  CCktDoc doc;
  CPart* v = nullptr;
  CPart* r = nullptr;
  CPart* c = nullptr;

 private:
  CPart* Part(const std::string& name, const char* type, const std::vector<std::string>& pins,
              const char* symbol = "TWO") {
    CBehavior* behavior = DeviceBehavior(type);
    behavior->title = behavior->refname = name;
    next_ += 384;
    CPart* part = PlaceNamedPart(doc, new CPart(&doc), name, symbol, CPoint{next_, 480}, behavior,
                                 pins);
    part->AttachPinVertices(&doc);
    return part;
  }
  int next_ = 0;
};

}  // namespace skemora::testing
