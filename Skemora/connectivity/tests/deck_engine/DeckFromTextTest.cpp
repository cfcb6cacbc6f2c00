// Circuits drawn in code (symbols, parts on their pin vertices, segments), written as circuit
// text and built back from it: the body of the circuit built from text equals that of the
// circuit drawn in code and runs in ngspice to the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSegment.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/DeviceTypes.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using xspice::testing::AnalysisStream;

AnalysisStream RunDeck(const std::string& body, const std::string& control, int kind) {
  const std::string deck = "circuit built from text\r\n" + body + control + "\r\n.end\r\n";
  xspice::Recorder recorder;
  ipc_run_simulation(0, 0, 0, deck.c_str());
  const xspice::testing::Stream stream = xspice::testing::ParseRecording(recorder.Text());
  ipc_stop();
  EXPECT_TRUE(stream.errors.empty()) << stream.errors.front() << "\n" << deck;
  for (const AnalysisStream& a : stream.analyses)
    if (a.kind == kind && !a.points.empty()) return a;
  ADD_FAILURE() << "no analysis of kind " << kind << " for\n" << deck << "\n" << recorder.Text();
  return {};
}

// A circuit drawn as an editor leaves it: symbols in the table, parts placed on them with a
// vertex at every pin, segments between pins, and the nets named by the pins' node names.
struct Drawn {
  Drawn() {
    Symbol("RES", {"1", "2"});
    Symbol("SRC", {"+", "-"});
    Symbol("DIODE", {"A", "K"});
    Symbol("NPN", {"C", "B", "E"});
    Symbol("GND", {"g"});
  }

  void Symbol(const std::string& title, const std::vector<std::string>& pins) {
    CSymbol symbol;
    symbol.SetTitle(title);
    for (std::size_t k = 0; k < pins.size(); ++k) {
      auto* pin = new CPin(pins[k]);
      pin->SetLocation(0, static_cast<int>(48 * k));
      symbol.InsertGraphicObject(-1, pin);
    }
    doc.ReplaceSymbol(symbol);
  }

  // A part of the device type on the symbol, a model pin and a part pin per symbol pin.
  CPart* Part(const std::string& name, const std::string& symbol, int deviceType,
              const std::vector<std::string>& pins) {
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    part->SetUniqueName(name);
    part->m_refroot = name.substr(0, 1);
    part->m_symbolname = symbol;
    part->position = CPoint{next_ += 192, 0};
    CBehavior* behavior = CreateBehaviorByType(deviceType, "");
    behavior->deviceType = deviceType;
    behavior->RebuildValues();
    behavior->title = name;
    behavior->refname = name;
    for (const std::string& pin : pins) {
      auto* modelPin = new CBehPin(pin, pin, 1);
      modelPin->ordinal = behavior->pins.GetSize();
      modelPin->owner = behavior;
      modelPin->SetListIndex(behavior->pins.Add(modelPin));
      modelPin->Retain();
      auto* partPin = new CMiniPartPin;
      partPin->m_name = pin;
      partPin->m_symbolPinName = pin;
      partPin->m_modelPinName = pin;
      partPin->m_active = 1;
      part->AddPartPin(partPin);
    }
    part->SetBehavior(behavior);
    CCktDoc::AddToSharedList(doc.parts, part);
    part->CreatePins(0);
    part->AttachPinVertices(&doc);
    return part;
  }

  static void SetValue(CPart* part, int id, const std::string& text) {
    CValue* v = static_cast<CPrimitiveBehavior*>(part->GetBehavior())->FindParamValue(id);
    ASSERT_NE(v, nullptr) << part->GetRefName();
    v->SetText(text);
  }
  static CSourceBehavior* Source(CPart* part) {
    return dynamic_cast<CSourceBehavior*>(part->GetBehavior());
  }

  // Pin a of part p joined by a segment to pin b of part q.
  void Join(CPart* p, int a, CPart* q, int b) {
    CSegment* s = nullptr;
    doc.CreateSegment(s, p->GetExtPin(a)->GetVertex(), q->GetExtPin(b)->GetVertex(), false, -1);
  }

  // The net on pin a of the part takes the name.
  static void Name(CPart* p, int a, const std::string& name) {
    CIntPin* pin = p->GetIntPin(a);
    pin->nodeName = name;
    pin->explicitName = 1;
  }

  // A process model of a type with the given real parameters, for the part's behaviour.
  void Model(CPart* part, const std::string& name, const std::string& typeName, int modelClass,
             std::initializer_list<std::pair<const char*, const char*>> values) {
    auto* type = new CPrimitiveModelType;
    type->name = typeName;
    type->parentModelName = typeName.substr(0, 1);
    type->modelClass = static_cast<std::int16_t>(modelClass);
    type->identifiers = {platform::AsciiLower(typeName)};
    int id = 1;
    for (const auto& entry : values) {
      auto definition = std::make_unique<CParmDefn>();
      definition->name = entry.first;
      definition->type = kParmSet | kParmAsk | kParmReal;
      definition->isInput = 1;
      definition->paramID = id++;
      definition->modelType = "Process";
      definition->arrayIndex = static_cast<std::int16_t>(type->definitions.size());
      type->definitions.push_back(std::move(definition));
    }
    doc.AddModelType(type);
    auto* model = new CPrimitiveModel;
    model->SetTitle(name);
    model->SetModelType(type);
    model->definitionName = typeName;
    model->modelClass = static_cast<std::int16_t>(modelClass);
    model->RebuildValues();
    int k = 0;
    for (const auto& entry : values) model->GetValue(k++)->SetText(entry.second);
    CCktDoc::AddToSharedList(doc.m_processModels, model);
    part->GetBehavior()->SetProcessModel(model);
  }

  CCktDoc doc;

 private:
  std::int32_t next_ = 0;
};

// V1 with its default pulse into R1 (1 kOhm) and C1 (1 uF).
void LowPass(Drawn& c) {
  CPart* ground = c.Part("GND1", "GND", DeviceTypeOfName("GROUND"), {"g"});
  CPart* v = c.Part("V1", "SRC", DeviceTypeOfName("VSOURCE"), {"+", "-"});
  Drawn::Source(v)->SelectTransient(CTransient::kPulse);
  CPart* r = c.Part("R1", "RES", DeviceTypeOfName("RESISTOR"), {"1", "2"});
  Drawn::SetValue(r, 1, "1k");
  CPart* cap = c.Part("C1", "RES", DeviceTypeOfName("CAPACITOR"), {"1", "2"});
  Drawn::SetValue(cap, 1, "1u");
  c.Join(v, 0, r, 0);
  c.Join(r, 1, cap, 0);
  c.Join(cap, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  Drawn::Name(v, 0, "in");
  Drawn::Name(r, 1, "out");
}

// A 5 V, 1 kHz sine through D1 into R1 (1 kOhm).
void Rectifier(Drawn& c) {
  CPart* ground = c.Part("GND1", "GND", DeviceTypeOfName("GROUND"), {"g"});
  CPart* v = c.Part("V1", "SRC", DeviceTypeOfName("VSOURCE"), {"+", "-"});
  Drawn::Source(v)->SelectTransient(CTransient::kSinusoidal);
  Drawn::Source(v)->SetParamByName("Va", "5");
  Drawn::Source(v)->SetParamByName("Freq", "1k");
  CPart* d = c.Part("D1", "DIODE", DeviceTypeOfName("DIODE"), {"A", "K"});
  c.Model(d, "dmod", "D", 2, {{"is", "1e-14"}, {"n", "1"}});
  CPart* r = c.Part("R1", "RES", DeviceTypeOfName("RESISTOR"), {"1", "2"});
  Drawn::SetValue(r, 1, "1k");
  c.Join(v, 0, d, 0);
  c.Join(d, 1, r, 0);
  c.Join(r, 1, ground, 0);
  c.Join(v, 1, ground, 0);
  Drawn::Name(v, 0, "in");
  Drawn::Name(d, 1, "out");
}

// Q1 biased by R1/R2 from 12 V, with RC 4.7 kOhm and RE 1 kOhm.
void CommonEmitter(Drawn& c) {
  CPart* ground = c.Part("GND1", "GND", DeviceTypeOfName("GROUND"), {"g"});
  CPart* v = c.Part("VCC", "SRC", DeviceTypeOfName("VSOURCE"), {"+", "-"});
  Drawn::Source(v)->SetParamByName("dc", "12");
  Drawn::Source(v)->SetParamByName("V", "12");
  const auto resistor = [&](const std::string& name, const char* value) {
    CPart* r = c.Part(name, "RES", DeviceTypeOfName("RESISTOR"), {"1", "2"});
    Drawn::SetValue(r, 1, value);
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
  Drawn::Name(v, 0, "vcc");
  Drawn::Name(q, 0, "c");
  Drawn::Name(q, 1, "b");
  Drawn::Name(q, 2, "e");
}

// The body of the circuit drawn in code and that of a fresh document built from its text, the
// nets of both rebuilt from their drawings.
std::pair<std::string, std::string> Bodies(const std::function<void(Drawn&)>& draw) {
  Drawn c;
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
  const AnalysisStream a = RunDeck(fromText, ".tran 10u 1m", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty()) << fromText;
  EXPECT_NEAR(a.points.back().ref, 1e-3, 1e-9);
  EXPECT_NEAR(a.points.back().real.at("out"), 0.632, 0.632 * 0.005) << fromText;
}

TEST(DeckFromText, TheHalfWaveRectifierFromTextPassesThePositiveHalvesOnly) {
  const auto [inCode, fromText] = Bodies(Rectifier);
  EXPECT_EQ(fromText, inCode);
  const AnalysisStream a = RunDeck(fromText, ".tran 1u 2m", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty()) << fromText;
  double peak = -1e9, lowest = 1e9;
  for (const auto& p : a.points) {
    peak = std::max(peak, p.real.at("out"));
    lowest = std::min(lowest, p.real.at("out"));
  }
  EXPECT_NEAR(peak, 4.307, 4.307 * 0.005) << fromText;
  EXPECT_GT(lowest, -1e-3) << fromText;
}

TEST(DeckFromText, TheCommonEmitterStageFromTextSitsAtItsOperatingPoint) {
  const auto [inCode, fromText] = Bodies(CommonEmitter);
  EXPECT_EQ(fromText, inCode);
  const AnalysisStream a = RunDeck(fromText, ".op", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(a.points.empty()) << fromText;
  const auto& op = a.points.back().real;
  EXPECT_NEAR(op.at("c"), 5.79, 5.79 * 0.01) << fromText;
  EXPECT_NEAR(op.at("b"), 2.00, 2.00 * 0.01) << fromText;
  EXPECT_NEAR(op.at("e"), 1.33, 1.33 * 0.01) << fromText;
}

}  // namespace
}  // namespace skemora
