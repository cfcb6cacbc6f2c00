// A circuit saved by the real schematic control in the program as it starts for a user: the
// control writes its file through its own save, and the file opened again in a new project
// holds the same parts and gives ngspice the same node voltages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "RealControlFixture.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/TypedCall.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

using platform::automation::CallI2;
using platform::automation::CallI4;
using platform::automation::CallText;
using platform::automation::CallVoid;
using platform::automation::Control;
using platform::testing::DataPath;
using platform::testing::Messages;

platform::automation::DispId Id(std::string_view name) {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == name) return row.id;
  ADD_FAILURE() << "no method " << name;
  return -1;
}

Control* ControlOf(zantrax::CCircuitProject& project) {
  zantrax::CCktDoc* doc = project.m_schematics.Get(0);
  doc->SelectCircuit();
  return doc->Ctl()->control();
}

std::vector<std::string> Parts(Control* c) {
  std::vector<std::string> names;
  const std::int32_t count = CallI4(c, Id("GetPartsListCount"));
  for (std::int16_t i = 0; i < count; ++i) names.push_back(CallText(c, Id("GetPartRefname"), i));
  return names;
}

std::vector<std::string> Nodes(Control* c) {
  std::vector<std::string> names;
  const std::int32_t count = CallI4(c, Id("GetNodeListCount"));
  for (std::int16_t i = 0; i < count; ++i)
    if (const std::string n = CallText(c, Id("GetNodeListEntry"), i); n != "0") names.push_back(n);
  return names;
}

// ngspice's operating point of the control's deck body: each node's voltage.
std::map<std::string, double> OperatingPoint(Control* c, const std::string& name) {
  const std::string body =
      CallText(c, Id("GetDeckBody"), std::int16_t{1}, std::int16_t{0}, std::int16_t{0},
               std::int16_t{1}, std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
  const std::vector<std::string> nodes = Nodes(c);
  std::string deck = name + "\n" + body + ".control\nop\n";
  for (const std::string& n : nodes) deck += "print v(" + n + ")\n";
  deck += ".endc\n.end\n";
  const std::filesystem::path dir = TestDir() / "ngspice";
  std::filesystem::create_directories(dir);
  const std::filesystem::path in = dir / (name + ".cir"), out = dir / (name + ".out");
  std::ofstream(in, std::ios::binary) << deck;
  // Its status tells nothing here: a batch run without a print line ends with 1.
  std::system(("ngspice -b '" + in.string() + "' > '" + out.string() + "' 2>&1").c_str());
  const std::string printed = ReadWhole(out);
  std::map<std::string, double> volts;
  for (const std::string& n : nodes) {
    const std::string label = "v(" + n + ") = ";
    if (const std::size_t at = printed.find(label); at != std::string::npos)
      volts[n] = std::strtod(printed.c_str() + at + label.size(), nullptr);
  }
  return volts;
}

using CircuitSaveRuns = RealProgram;

TEST_F(CircuitSaveRuns, TheControlSavesTheCircuitAndTheFileReadBackRunsToTheSameVoltages) {
  const std::filesystem::path dir = TestDir() / "saved";
  std::filesystem::create_directories(dir);
  const std::filesystem::path source = dir / "divider.ckt";
  std::filesystem::copy_file(DataPath("divider.ckt"), source,
                             std::filesystem::copy_options::overwrite_existing);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, source.string(), {}, {}, {}, false, true));
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  Control* c = ControlOf(*project);
  ASSERT_NE(c, nullptr);
  const std::vector<std::string> parts = Parts(c);
  ASSERT_EQ(parts.size(), 4u);
  const std::map<std::string, double> before = OperatingPoint(c, "divider");
  ASSERT_EQ(before.size(), 2u);

  // The control opened the file, so it saves over it; the old one goes first so that the
  // file read back is the one written.
  const std::filesystem::path target = CallText(c, Id("GetPathName"));
  ASSERT_EQ(target, source);
  std::filesystem::remove(target);
  ASSERT_TRUE(CallVoid(c, Id("SetModified"), std::int16_t{1}));
  ASSERT_TRUE(CallVoid(c, Id("SaveFile")));
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_EQ(CallI2(c, Id("IsModified")), 0);
  EXPECT_EQ(CallText(c, Id("GetPathName")), target.string());
  ASSERT_TRUE(std::filesystem::exists(target));
  EXPECT_EQ(ReadWhole(target), CallText(c, Id("GetEdifText")));

  // Opened again from the saved file in a project of its own.
  app().CloseProject(project, nullptr);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, target.string(), {}, {}, {}, false, true));
  zantrax::CCircuitProject* again = workspace().GetActiveProject();
  ASSERT_NE(again, nullptr);
  Control* reopened = ControlOf(*again);
  EXPECT_EQ(Parts(reopened), parts);
  const std::map<std::string, double> after = OperatingPoint(reopened, "divider_saved");
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [node, volts] : before) EXPECT_NEAR(after.at(node), volts, 1e-9) << node;
  bool middle = false;
  for (const auto& [node, volts] : after) middle = middle || std::abs(volts - 2.5) < 1e-6;
  EXPECT_TRUE(middle);
}

}  // namespace
}  // namespace zxtest
