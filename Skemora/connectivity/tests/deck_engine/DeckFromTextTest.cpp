// Circuits drawn in code (symbols, parts on their pin vertices, segments), written as circuit
// text and built back from it: the body of the circuit built from text equals that of the
// circuit drawn in code and runs in ngspice to the same values.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineDecks.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CVertex.h"
#include "skemora/DeviceTypes.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using namespace enginedeck;

// A circuit drawn as an editor leaves it: symbols in the table, parts placed on them with a
// vertex at every pin, segments between pins, and the nets named by the pins' node names.
struct TextDrawn {
  TextDrawn() {
    Symbol("RES", {"1", "2"});
    Symbol("SRC", {"+", "-"});
    Symbol("DIODE", {"A", "K"});
    Symbol("NPN", {"C", "B", "E"});
    Symbol("GND", {"g"});
  }

  void Symbol(const std::string& title, const std::vector<std::string>& pins) {
    testing::AddSymbol(doc, title, pins);
  }

  // A part of the device type on the symbol, a model pin and a part pin per symbol pin.
  CPart* Part(const std::string& name, const std::string& symbol, int deviceType,
              const std::vector<std::string>& pins) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    part->SetUniqueName(name);
    part->m_refroot = name.substr(0, 1);
    part->m_symbolname = symbol;
    part->position = CPoint{next_ += 384, 0};
    CBehavior* behavior = CreateBehaviorByType(deviceType, "");
    behavior->deviceType = deviceType;
    behavior->RebuildValues();
    behavior->title = name;
    behavior->refname = name;
    testing::PlacePart(doc, part, behavior, pins);
    part->AttachPinVertices(&doc);
    return part;
  }

  static void SetValue(CPart* part, int id, const std::string& text) {
    enginedeck::SetValue(part->GetBehavior(), id, text);
  }
  static CSourceBehavior* Source(CPart* part) {
    return dynamic_cast<CSourceBehavior*>(part->GetBehavior());
  }

  // Pin a of part p joined by a segment to pin b of part q.
  void Join(CPart* p, int a, CPart* q, int b) { testing::JoinPins(doc, p, a, q, b); }

  // The net on pin a of the part takes the name.
  static void Name(CPart* p, int a, const std::string& name) { testing::NameNet(p, a, name); }

  // A process model of a type with the given real parameters, for the part's behaviour.
  void Model(CPart* part, const std::string& name, const std::string& typeName, int modelClass,
             std::initializer_list<std::pair<const char*, const char*>> values) {
    part->GetBehavior()->SetProcessModel(ProcessModel(doc, name, typeName, modelClass, values));
  }

  CCktDoc doc;

 private:
  std::int32_t next_ = 0;
};

// V1 with its default pulse into R1 (1 kOhm) and C1 (1 uF).
void LowPass(TextDrawn& c) {
  CPart* ground = c.Part("GND1", "GND", DeviceTypeOfName("GROUND"), {"g"});
  CPart* v = c.Part("V1", "SRC", DeviceTypeOfName("VSOURCE"), {"+", "-"});
  TextDrawn::Source(v)->SelectTransient(CTransient::kPulse);
  CPart* r = c.Part("R1", "RES", DeviceTypeOfName("RESISTOR"), {"1", "2"});
  TextDrawn::SetValue(r, 1, "1k");
  CPart* cap = c.Part("C1", "RES", DeviceTypeOfName("CAPACITOR"), {"1", "2"});
  TextDrawn::SetValue(cap, 1, "1u");
  c.Join(v, 0, r, 0);
  c.Join(r, 1, cap, 0);
  c.Join(cap, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  TextDrawn::Name(v, 0, "in");
  TextDrawn::Name(r, 1, "out");
}

// A 5 V, 1 kHz sine through D1 into R1 (1 kOhm).
void Rectifier(TextDrawn& c) {
  CPart* ground = c.Part("GND1", "GND", DeviceTypeOfName("GROUND"), {"g"});
  CPart* v = c.Part("V1", "SRC", DeviceTypeOfName("VSOURCE"), {"+", "-"});
  TextDrawn::Source(v)->SelectTransient(CTransient::kSinusoidal);
  TextDrawn::Source(v)->SetParamByName("Va", "5");
  TextDrawn::Source(v)->SetParamByName("Freq", "1k");
  CPart* d = c.Part("D1", "DIODE", DeviceTypeOfName("DIODE"), {"A", "K"});
  c.Model(d, "dmod", "D", 2, {{"is", "1e-14"}, {"n", "1"}});
  CPart* r = c.Part("R1", "RES", DeviceTypeOfName("RESISTOR"), {"1", "2"});
  TextDrawn::SetValue(r, 1, "1k");
  c.Join(v, 0, d, 0);
  c.Join(d, 1, r, 0);
  c.Join(r, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  TextDrawn::Name(v, 0, "in");
  TextDrawn::Name(d, 1, "out");
}

// Q1 biased by R1/R2 from 12 V, with RC 4.7 kOhm and RE 1 kOhm.
void CommonEmitter(TextDrawn& c) {
  CPart* ground = c.Part("GND1", "GND", DeviceTypeOfName("GROUND"), {"g"});
  CPart* v = c.Part("VCC", "SRC", DeviceTypeOfName("VSOURCE"), {"+", "-"});
  TextDrawn::Source(v)->SetParamByName("dc", "12");
  TextDrawn::Source(v)->SetParamByName("V", "12");
  const auto resistor = [&](const std::string& name, const char* value) {
    CPart* r = c.Part(name, "RES", DeviceTypeOfName("RESISTOR"), {"1", "2"});
    TextDrawn::SetValue(r, 1, value);
    return r;
  };
  CPart* r1 = resistor("R1", "47k");
  CPart* r2 = resistor("R2", "10k");
  CPart* rc = resistor("RC", "4.7k");
  CPart* re = resistor("RE", "1k");
  CPart* q = c.Part("Q1", "NPN", DeviceTypeOfName("BJT"), {"C", "B", "E"});
  c.Model(q, "qmod", "NPN", 3, {{"bf", "100"}, {"is", "1e-14"}});
  c.Join(v, 0, r1, 0);
  c.Join(v, 0, rc, 0);
  c.Join(r1, 1, q, 1);
  c.Join(r2, 0, q, 1);
  c.Join(rc, 1, q, 0);
  c.Join(re, 0, q, 2);
  c.Join(r2, 1, ground, 0);
  c.Join(re, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  TextDrawn::Name(v, 0, "vcc");
  TextDrawn::Name(q, 0, "c");
  TextDrawn::Name(q, 1, "b");
  TextDrawn::Name(q, 2, "e");
}

// The body of the circuit drawn in code and that of a fresh document built from its text, the
// nets of both rebuilt from their drawings.
std::pair<std::string, std::string> Bodies(const std::function<void(TextDrawn&)>& draw) {
  TextDrawn c;
  draw(c);
  EXPECT_TRUE(c.doc.GenWireList(0, 1, 0));
  const std::string inCode = c.doc.GetDeckBody(true, false, 0, true, false);
  const std::string text = c.doc.WriteCircuitText();
  CCktDoc back;
  back.BuildFromText(text);
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front() << "\n"
      << text;
  EXPECT_TRUE(back.GenWireList(0, 1, 0)) << text;
  return {inCode, back.GetDeckBody(true, false, 0, true, false)};
}

TEST(DeckFromText, TheRcLowPassFromTextChargesToSixtyThreePercentInOneTimeConstant) {
  const auto [inCode, fromText] = Bodies(LowPass);
  EXPECT_EQ(fromText, inCode);
  ExpectLowPassAtOneTimeConstant(fromText);
}

TEST(DeckFromText, TheHalfWaveRectifierFromTextPassesThePositiveHalvesOnly) {
  const auto [inCode, fromText] = Bodies(Rectifier);
  EXPECT_EQ(fromText, inCode);
  ExpectHalfWaveRectified(fromText);
}

TEST(DeckFromText, TheCommonEmitterStageFromTextSitsAtItsOperatingPoint) {
  const auto [inCode, fromText] = Bodies(CommonEmitter);
  EXPECT_EQ(fromText, inCode);
  ExpectCommonEmitterBias(fromText);
}

}  // namespace
}  // namespace skemora
