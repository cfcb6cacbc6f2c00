// A test vector file loaded into two code-model digital sources, each bridged onto a resistor,
// and the deck body run through the engine library over ngspice.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CircuitBuilder.h"
#include "EngineTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/ModelContext.h"
#include "skemora/CBehPin.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/testing/DrawnParts.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using namespace decktest;

double VoltageAt(const xspice::testing::AnalysisStream& a, const std::string& node, double t) {
  return xspice::testing::ValueAt(a, node, t);
}

TEST(TestVectorEngine, LoadedSourcesDriveTheirResistorsAtTheBridgesLevels) {
  // The sources' tables reach the deck as files in the temporary folder.
  Context().tempDirectory = platform::testing::TempDir() + "/";
  Circuit c;
  CWire* ground = c.Wire("0");
  c.Part("GND1", Circuit::Device(kGround, "GND1"), {{"g", "g", ground}});
  for (const std::string name : {"IN1", "IN2"}) {
    auto* source = dynamic_cast<CXSpiceBehavior*>(CreateBehaviorByType(56, name));
    ASSERT_NE(source, nullptr);
    source->refname = name;
    source->deviceType = 56;
    CPrimitiveModel* model = testing::ProcessModel(c.doc, name + "_model", "d_source", 0,
                                                   {{"input_file", ""}});
    model->GetModelType()->definitions[0]->type = kParmSet | kTypeParseTree;
    // Each source's type differs from the last one made until its table is a file text: the
    // document gave it a name of its own.
    model->GetModelType()->name = "d_source";
    model->RebuildValues();
    source->SetProcessModel(model);
    const std::string node = name == "IN1" ? "d1" : "d2";
    CWire* out = c.Wire(node);
    c.Part(name, source, {{"Y", "Y", out, 2, 1}});
    // A one-bit source's output is a vector port of one, as its bit pins are made.
    static_cast<CBehPin*>(source->pins.GetAt(0))->groupClass = 3;
    CBehavior* r = Circuit::Device(kResistor, "R" + node);
    static_cast<CPrimitiveBehavior*>(r)->FindParamValue(1)->SetText("1k");
    c.Part("R" + node, r, {{"1", "1", out}, {"2", "2", ground}});
  }
  const std::string path = platform::testing::TempDir() + "/vectors.txt";
  std::ofstream(path, std::ios::binary) << "time IN1 IN2\r\n0 0 0\r\n10 1 -\r\n12.5 x 1\r\n";
  ASSERT_TRUE(c.doc.LoadTestVectorFile(path));

  c.doc.m_bridgeSettings = {"0", "5", "2.5", "1e-9", "1e-9", "0.8", "2.0", "1e-9", "1e-9"};
  c.doc.SplitMixedWires();
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  const xspice::testing::Stream s = xspice::testing::RunRecorded(
      "vectors in a circuit\r\n" + body + ".tran 0.05n 20n\r\n.end\r\n");
  for (const std::string& line : s.lines) EXPECT_EQ(line.find("Unknown bit value"), std::string::npos) << line;
  for (const std::string& line : s.errors) EXPECT_EQ(line.find("Unknown bit value"), std::string::npos) << line;
  ASSERT_EQ(s.analyses.size(), 1u) << body;
  const auto& a = s.analyses[0];
  ASSERT_FALSE(a.points.empty()) << body;
  for (const double t : {0.0, 5e-9, 9.9e-9}) EXPECT_NEAR(VoltageAt(a, "d1", t), 0.0, 1e-3) << t;
  for (const double t : {11e-9, 15e-9, 19.9e-9}) EXPECT_NEAR(VoltageAt(a, "d1", t), 5.0, 1e-3) << t;
  for (const double t : {0.0, 10e-9, 12.4e-9}) EXPECT_NEAR(VoltageAt(a, "d2", t), 0.0, 1e-3) << t;
  EXPECT_NEAR(a.points.back().ref, 20e-9, 1e-12);
  EXPECT_NEAR(a.points.back().real.at("d1"), 5.0, 1e-3);
  EXPECT_NEAR(a.points.back().real.at("d2"), 5.0, 1e-3);
  for (const double t : {13.5e-9, 19.9e-9}) EXPECT_NEAR(VoltageAt(a, "d2", t), 5.0, 1e-3) << t;
}

}  // namespace
}  // namespace skemora
