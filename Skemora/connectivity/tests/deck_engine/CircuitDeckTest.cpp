// Circuits built in code whose deck bodies, wrapped with a title, one control line and ".end",
// run through the engine library over ngspice.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CircuitBuilder.h"
#include "EngineTestSupport.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/TestSupport.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using namespace decktest;
using xspice::testing::AnalysisStream;

void SetValue(CBehavior* b, int id, const std::string& text) {
  CValue* v = static_cast<CPrimitiveBehavior*>(b)->FindParamValue(id);
  ASSERT_NE(v, nullptr);
  v->SetText(text);
}

AnalysisStream RunDeck(const std::string& body, const std::string& control, int kind) {
  const std::string deck = "circuit built in code\r\n" + body + control + "\r\n.end\r\n";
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

// A process model of a type with the given real parameters, in the document's list.
CPrimitiveModel* Model(CCktDoc& doc, const std::string& name, const std::string& typeName,
                       int modelClass,
                       std::initializer_list<std::pair<const char*, const char*>> values) {
  auto* type = new CPrimitiveModelType;
  type->name = typeName;
  type->parentModelName = typeName.substr(0, 1);
  type->modelClass = static_cast<std::int16_t>(modelClass);
  type->identifiers = {platform::AsciiLower(typeName)};
  int id = 1;
  for (const auto& [param, value] : values) {
    auto definition = std::make_unique<CParmDefn>();
    definition->name = param;
    definition->type = kParmSet | kParmAsk | kParmReal;
    definition->isInput = 1;
    definition->paramID = id++;
    definition->modelType = "Process";
    definition->arrayIndex = static_cast<std::int16_t>(type->definitions.size());
    type->definitions.push_back(std::move(definition));
  }
  auto* model = new CPrimitiveModel;
  model->SetTitle(name);
  model->SetModelType(type);
  model->modelClass = static_cast<std::int16_t>(modelClass);
  model->RebuildValues();
  int k = 0;
  for (const auto& entry : values) model->GetValue(k++)->SetText(entry.second);
  CCktDoc::AddToSharedList(doc.m_processModels, model);
  return model;
}

// V1 with its default pulse into R1 (1 kOhm) and C1 (1 uF).
struct LowPass : Circuit {
  CWire* ground = Wire("0");
  CWire* in = Wire("in");
  CWire* out = Wire("out");
  LowPass() {
    Part("GND1", Device(kGround, "GND1"), {{"g", "g", ground}});
    auto* v = static_cast<CSourceBehavior*>(Device(kVSource, "V1"));
    v->SelectTransient(CTransient::kPulse);
    Part("V1", v, {{"+", "+", in}, {"-", "-", ground}});
    CBehavior* r = Device(kResistor, "R1");
    SetValue(r, 1, "1k");
    Part("R1", r, {{"1", "1", in}, {"2", "2", out}});
    CBehavior* c = Device(kCapacitor, "C1");
    SetValue(c, 1, "1u");
    Part("C1", c, {{"1", "1", out}, {"2", "2", ground}});
  }
};

TEST(CircuitDeck, TheRcLowPassChargesToSixtyThreePercentInOneTimeConstant) {
  LowPass c;
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  const AnalysisStream a = RunDeck(body, ".tran 10u 1m", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty()) << body;
  EXPECT_NEAR(a.points.back().ref, 1e-3, 1e-9);
  EXPECT_NEAR(a.points.back().real.at("out"), 0.632, 0.632 * 0.005) << body;
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST(CircuitDeck, DirtyWiringIsRebuiltBeforeTheBodyIsWritten) {
  LowPass c;
  c.doc.m_bWiresDirty = 1;
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  EXPECT_EQ(c.doc.m_bWiresDirty, 0);
  const AnalysisStream a = RunDeck(body, ".tran 10u 1m", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty()) << body;
  // The rebuilt nets keep the names the pins had.
  EXPECT_NEAR(a.points.back().real.at("out"), 0.632, 0.632 * 0.005) << body;
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST(CircuitDeck, TheHalfWaveRectifierPassesThePositiveHalvesOnly) {
  Circuit c;
  CWire* ground = c.Wire("0");
  CWire* in = c.Wire("in");
  CWire* out = c.Wire("out");
  c.Part("GND1", Circuit::Device(kGround, "GND1"), {{"g", "g", ground}});
  auto* v = static_cast<CSourceBehavior*>(Circuit::Device(kVSource, "V1"));
  v->SelectTransient(CTransient::kSinusoidal);
  v->SetParamByName("Va", "5");
  v->SetParamByName("Freq", "1k");
  c.Part("V1", v, {{"+", "+", in}, {"-", "-", ground}});
  CBehavior* d = Circuit::Device(kDiode, "D1");
  d->SetProcessModel(Model(c.doc, "dmod", "D", 2, {{"is", "1e-14"}, {"n", "1"}}));
  c.Part("D1", d, {{"A", "A", in}, {"K", "K", out}});
  CBehavior* r = Circuit::Device(kResistor, "R1");
  SetValue(r, 1, "1k");
  c.Part("R1", r, {{"1", "1", out}, {"2", "2", ground}});

  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  const AnalysisStream a = RunDeck(body, ".tran 1u 2m", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty()) << body;
  double peak = -1e9, lowest = 1e9;
  for (const auto& p : a.points) {
    peak = std::max(peak, p.real.at("out"));
    lowest = std::min(lowest, p.real.at("out"));
  }
  EXPECT_NEAR(peak, 4.307, 4.307 * 0.005) << body;
  EXPECT_GT(lowest, -1e-3) << body;
}

TEST(CircuitDeck, TheCommonEmitterStageSitsAtItsOperatingPoint) {
  Circuit c;
  CWire* ground = c.Wire("0");
  CWire* vcc = c.Wire("vcc");
  CWire* base = c.Wire("b");
  CWire* collector = c.Wire("c");
  CWire* emitter = c.Wire("e");
  c.Part("GND1", Circuit::Device(kGround, "GND1"), {{"g", "g", ground}});
  auto* v = static_cast<CSourceBehavior*>(Circuit::Device(kVSource, "VCC"));
  v->SetParamByName("dc", "12");
  v->SetParamByName("V", "12");
  c.Part("VCC", v, {{"+", "+", vcc}, {"-", "-", ground}});
  const auto resistor = [&](const std::string& name, const char* value, CWire* a, CWire* b) {
    CBehavior* r = Circuit::Device(kResistor, name);
    SetValue(r, 1, value);
    c.Part(name, r, {{"1", "1", a}, {"2", "2", b}});
  };
  resistor("R1", "47k", vcc, base);
  resistor("R2", "10k", base, ground);
  resistor("RC", "4.7k", vcc, collector);
  resistor("RE", "1k", emitter, ground);
  CBehavior* q = Circuit::Device(kBjt, "Q1");
  q->SetProcessModel(Model(c.doc, "qmod", "NPN", 3, {{"bf", "100"}, {"is", "1e-14"}}));
  c.Part("Q1", q, {{"C", "C", collector}, {"B", "B", base}, {"E", "E", emitter}});

  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  const AnalysisStream a = RunDeck(body, ".op", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(a.points.empty()) << body;
  const auto& op = a.points.back().real;
  EXPECT_NEAR(op.at("c"), 5.79, 5.79 * 0.01) << body;
  EXPECT_NEAR(op.at("b"), 2.00, 2.00 * 0.01) << body;
  EXPECT_NEAR(op.at("e"), 1.33, 1.33 * 0.01) << body;
}

// A marker flagged as a port of the subcircuit.
class PortMarker : public CBehavior {
 public:
  CElementInList* Clone() const override { return new PortMarker(*this); }
  bool IsMarker() const override { return true; }
  bool IsSubcktPort() const override { return true; }
  bool IsOrdinaryDevice() const override { return false; }
};

class SavePath final : public NetlistDialogs {
 public:
  explicit SavePath(std::string path) : path_(std::move(path)) {
    previous_ = SetNetlistDialogs(this);
  }
  ~SavePath() override { SetNetlistDialogs(previous_); }
  std::optional<std::string> AskPartName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const SaveFileQuestion&) override { return path_; }

 private:
  std::string path_;
  NetlistDialogs* previous_;
};

TEST(CircuitDeck, TheLowPassAsASubcircuitFileGivesTheSameOutput) {
  LowPass whole;
  const std::string wholeBody = whole.doc.GetDeckBody(true, false, 0, true, false);
  const std::size_t at = wholeBody.find("\r\nV1 ");
  ASSERT_NE(at, std::string::npos) << wholeBody;
  const std::string source = wholeBody.substr(at, wholeBody.find("\r\n", at + 2) - at);
  const double direct =
      RunDeck(wholeBody, ".tran 10u 1m", XS_KIND_TRANSIENT).points.back().real.at("out");

  Circuit c;
  CWire* ground = c.Wire("0");
  CWire* in = c.Wire("in");
  CWire* out = c.Wire("out");
  c.Part("GND1", Circuit::Device(kGround, "GND1"), {{"g", "g", ground}});
  CBehavior* r = Circuit::Device(kResistor, "R1");
  SetValue(r, 1, "1k");
  c.Part("R1", r, {{"1", "1", in}, {"2", "2", out}});
  CBehavior* cap = Circuit::Device(kCapacitor, "C1");
  SetValue(cap, 1, "1u");
  c.Part("C1", cap, {{"1", "1", out}, {"2", "2", ground}});
  c.Part("PIN", new PortMarker, {{"m", "m", in}});
  c.Part("POUT", new PortMarker, {{"m", "m", out}});
  c.doc.m_subcircuitName = "rc low pass";
  const std::string path = platform::testing::TempDir() + "/rc.net";
  SavePath dialogs(path);
  ASSERT_TRUE(c.doc.SaveSubcircuitFile(0));
  std::string file;
  ASSERT_TRUE(platform::ReadWholeFile(path, file));
  EXPECT_NE(file.find(".Subckt rc_low_pass in out \r\n"), std::string::npos) << file;

  const std::string body = ".include \"" + path + "\"" + source + "\r\nX1 in out rc_low_pass\r\n";
  const AnalysisStream a = RunDeck(body, ".tran 10u 1m", XS_KIND_TRANSIENT);
  ASSERT_FALSE(a.points.empty()) << body << file;
  EXPECT_NEAR(a.points.back().ref, 1e-3, 1e-9);
  EXPECT_NEAR(a.points.back().real.at("out"), direct, 1e-6) << body << file;
  EXPECT_NEAR(a.points.back().real.at("out"), 0.632, 0.632 * 0.005);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
