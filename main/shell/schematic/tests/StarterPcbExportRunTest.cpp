// A circuit drawn from the starter parts database in the program as a user starts it, exported
// with each PCB item of the main menus ("Export to PCB": Orcad, SuperPCB, WinBoard, UltiBoard;
// "Eagle": Export to Eagle PCB, Export to Eagle Schematic), each file named in the control's own
// Save As: every board lists the parts with their packages' names in that program and their
// pads on the nets; a part without a package is named in one message and the rest still
// written; an export with no part on the board says so.
#include <gtest/gtest.h>

#include <QAction>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "StarterProgramFixture.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

class StarterPcbExport : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(false);
    if (HasFatalFailure()) return;
    folder = TestDir() / (std::string("pcb_") +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  // The parts dropped one by one, then wired as the nets of their reference names say and read
  // back by the control.
  void Draw(const std::vector<std::string>& devices,
            const std::function<Nets(const std::vector<std::string>&)>& nets) {
    for (const std::string& device : devices) refs.push_back(PlaceNext(device));
    const std::string text = Wired(Text(), nets(refs));
    ASSERT_FALSE(text.empty()) << Text();
    LoadCircuit(*form, Form(), text);
    Messages().Clear();
  }
  // The menu item chosen and its Save As answered with the name typed without extension: the
  // file written (with the default extension "txt").
  std::string Export(const QString& item, const std::string& name) {
    QAction* action = MainMenuItem(*form, item);
    EXPECT_NE(action, nullptr) << item.toStdString();
    if (!action) return {};
    EXPECT_TRUE(action->isEnabled()) << item.toStdString();
    Form()->Document()->SelectCircuit();
    EXPECT_TRUE(TriggerAnsweringFileDialog(*action, (folder / name).string()))
        << item.toStdString();
    return ReadWhole(folder / (name + ".txt"));
  }
  // The messages said since the last call, and cleared.
  static std::vector<std::string> Said() {
    std::vector<std::string> texts = Messages().Texts();
    Messages().Clear();
    return texts;
  }

  fs::path folder;
  std::vector<std::string> refs;
};

// A transistor stage: the source (which a board holds none of) drives two resistors dividing
// into the base of a 2N3904 whose collector goes through a 1N4148 and a capacitor to ground.
const std::vector<std::string> kStage = {"Voltage_Source", "Resistor_generic", "Resistor_generic",
                                         "2N3904",         "1N4148",           "Capacitor_generic",
                                         "Ground"};
Nets StageNets(const std::vector<std::string>& r) {
  return {{"in", {r[0] + ":+", r[1] + ":1"}},
          {"base", {r[1] + ":2", r[2] + ":1", r[3] + ":B"}},
          {"col", {r[3] + ":C", r[4] + ":A", r[5] + ":1"}},
          {"0", {r[0] + ":-", r[2] + ":2", r[3] + ":E", r[4] + ":K", r[5] + ":2", r[6] + ":g"}}};
}

TEST_F(StarterPcbExport, EveryBoardOfAStarterCircuitListsItsPartsPackagesAndPads) {
  ASSERT_FALSE(HasFatalFailure());
  Draw(kStage, StageNets);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(refs, (std::vector<std::string>{"V1", "R1", "R2", "Q1", "D1", "C1", "GND"}));

  // The nets are numbered, ground 0: 1 the input, 2 the base, 3 the collector. TO-92 has the
  // emitter on pad 1, the base on 2, the collector on 3; DO-35 the cathode on 1.
  EXPECT_EQ(Export("Orcad", "orcad"),
            "*OrCAD \r\n\r\n*MASSTECK\r\n\r\n*START\r\n\r\n"
            "*COMP R1 Resistor_generic Footprint=\"AX400\" Package=1 Value=1k\r\n"
            "*COMP R2 Resistor_generic Footprint=\"AX400\" Package=2 Value=1k\r\n"
            "*COMP Q1 2N3904 Footprint=\"TO92\" Package=3 Value=\r\n"
            "*COMP D1 1N4148 Footprint=\"DO35\" Package=4 Value=\r\n"
            "*COMP C1 Capacitor_generic Footprint=\"SM0805\" Package=5 Value=1u\r\n"
            "*NET \"N0\"\r\n*NET \"N0\" C1.\"2\"  D1.\"1\"  Q1.\"1\"  R2.\"2\" \r\n"
            "*NET \"N1\"\r\n*NET \"N1\" R1.\"1\" \r\n"
            "*NET \"N2\"\r\n*NET \"N2\" R1.\"2\"  R2.\"1\"  Q1.\"2\" \r\n"
            "*NET \"N3\"\r\n*NET \"N3\" Q1.\"3\"  D1.\"2\"  C1.\"1\" \r\n*END\r\n");
  EXPECT_EQ(Said(), std::vector<std::string>{});

  EXPECT_EQ(Export("SuperPCB", "superpcb"),
            "N0----C1-2,D1-1,Q1-1,R2-2\r\nN1----R1-1\r\nN2----R1-2,R2-1,Q1-2\r\n"
            "N3----Q1-3,D1-2,C1-1\r\n");
  EXPECT_EQ(ReadWhole(folder / "superpcb.ref"),
            "R Resistor_generic 1 discrete\\AX400\r\nR Resistor_generic 1 discrete\\AX400\r\n"
            "Q 2N3904 1 discrete\\TO92\r\nD 1N4148 1 discrete\\DO35\r\n"
            "C Capacitor_generic 1 smd\\SM0805\r\n");

  EXPECT_EQ(Export("WinBoard", "winboard"),
            "WINBOARD\r\n`C \"Exported by Zantrax\" \r\n`F \"Circuit\" \r\n"
            "`M AX400,discrete,1k,,R1,,GR1\r\n(1 N1 PAS A1)\r\n(2 N2 PAS A1)\r\n;\r\n\r\n"
            "`M AX400,discrete,1k,,R2,,GR1\r\n(1 N2 PAS A1)\r\n(2 N0 PAS A1)\r\n;\r\n\r\n"
            "`M TO92,discrete,2N3904,,Q1,,GR1\r\n(3 N3 PAS A1)\r\n(2 N2 PAS A1)\r\n"
            "(1 N0 PAS A1)\r\n;\r\n\r\n"
            "`M DO35,discrete,1N4148,,D1,,GR1\r\n(2 N3 PAS A1)\r\n(1 N0 PAS A1)\r\n;\r\n\r\n"
            "`M SM0805,smd,1u,,C1,,GR1\r\n(1 N3 PAS A1)\r\n(2 N0 PAS A1)\r\n;\r\n\r\n\r\n");

  EXPECT_EQ(Export("UltiBoard", "ultiboard"),
            "++++ Generated by Zantrax\r\n\r\n"
            "* 0\t(WIDTH=1.OO)\r\nC1-2,D1-1,Q1-1,R2-2,\r\n\r\n"
            "* 1\t(WIDTH=1.OO)\r\nR1-1,\r\n\r\n"
            "* 2\t(WIDTH=1.OO)\r\nR1-2,R2-1,Q1-2,\r\n\r\n"
            "* 3\t(WIDTH=1.OO)\r\nQ1-3,D1-2,C1-1,\r\n\r\n"
            "++++ END OF LIST ++++\r\n");
  EXPECT_EQ(ReadWhole(folder / "ultiboard.plc"),
            "* VERSION 6 0\r\n\r\nR1,Resistor_generic,AXIAL400,0,0,0,;\r\n"
            "R2,Resistor_generic,AXIAL400,0,0,0,;\r\nQ1,2N3904,TO92,0,0,0,;\r\n"
            "D1,1N4148,DO35,0,0,0,;\r\nC1,Capacitor_generic,SMD0805,0,0,0,;\r\n");

  const std::string eagle = Export("Export to Eagle PCB", "eagle");
  for (const char* line :
       {"use '-*';\r\nuse 'RCL';\r\nadd 0207/10  'R1' (0.00 0.00);\r\nvalue R1 1k;\r\n",
        "use '-*';\r\nuse 'TRANSISTOR';\r\nadd TO92  'Q1' (0.00 2.00);\r\n",
        "use '-*';\r\nuse 'DIODE';\r\nadd DO35-10  'D1' (0.00 3.00);\r\n",
        "use '-*';\r\nuse 'RCL';\r\nadd C0805  'C1' (0.00 4.00);\r\nvalue C1 1u;\r\n",
        "Signal '2'\t'R1'\t'2'  \r\n\t\t'R2'\t'1'  \r\n\t\t'Q1'\t'2'  \r\n\t;\r\n",
        // The diode's pads by their names in Eagle's DO35-10: the cathode C, the anode A.
        "Signal '0'\t'C1'\t'2'  \r\n\t\t'D1'\t'C'  \r\n",
        "Signal '3'\t'Q1'\t'3'  \r\n\t\t'D1'\t'A'  \r\n\t\t'C1'\t'1'  \r\n\t;\r\n"})
    EXPECT_NE(eagle.find(line), std::string::npos) << line << "\n" << eagle;
  EXPECT_EQ(Said(), std::vector<std::string>{});
}

// The Eagle schematic names the library of a part whose package names none in Eagle after the
// part's library in the parts database (its category in the starter's), not an empty one.
TEST_F(StarterPcbExport, TheEagleSchematicNamesTheLibraryOfAPartWithoutAnEaglePackage) {
  ASSERT_FALSE(HasFatalFailure());
  Draw({"Voltage_Source", "Resistor_generic", "Fuse", "Ground"}, [](const auto&) {
    return Nets{{"in", {"V1:+", "R1:1"}}, {"mid", {"R1:2", "F1:1"}}, {"0", {"F1:2", "V1:-", "GND:g"}}};
  });
  ASSERT_FALSE(HasFatalFailure());
  const std::string sheet = Export("Export to Eagle Schematic", "sheet");
  EXPECT_NE(sheet.find("add 'Dummy_V1' Voltage_Source@qv_parts_nopkgs_Sources "),
            std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("add 'Dummy_F1' Fuse@qv_parts_nopkgs_Protection "), std::string::npos)
      << sheet;
  EXPECT_NE(sheet.find("add 'R1' Resistor_generic@rcl.lbr "), std::string::npos) << sheet;
}

// A part that needs a package and has none is named in one message after the export, which
// still writes the others; a board without any part says so and writes its nets.
TEST_F(StarterPcbExport, APartWithoutAPackageIsNamedAndABoardWithoutPartsSaysSo) {
  ASSERT_FALSE(HasFatalFailure());
  Draw({"Voltage_Source", "Resistor_generic", "Fuse", "VCVS", "Ground"}, [](const auto&) {
    return Nets{{"in", {"V1:+", "R1:1", "E1:C+"}},
                {"mid", {"R1:2", "F1:1", "E1:+"}},
                {"0", {"F1:2", "V1:-", "E1:-", "E1:C-", "GND:g"}}};
  });
  ASSERT_FALSE(HasFatalFailure());
  const std::string orcad = Export("Orcad", "orcad");
  EXPECT_NE(orcad.find("*COMP R1 Resistor_generic Footprint=\"AX400\" Package=1 Value=1k\r\n*NET"),
            std::string::npos)
      << orcad;
  EXPECT_EQ(Said(), std::vector<std::string>{
                        "These parts have no package and were left out: F1, E1.\r\n"});
}

TEST_F(StarterPcbExport, ABoardWithoutAnyPartSaysSoAndWritesItsNets) {
  ASSERT_FALSE(HasFatalFailure());
  Draw({"Voltage_Source", "VCVS", "Ground"}, [](const auto&) {
    return Nets{{"in", {"V1:+", "E1:C+"}}, {"out", {"E1:+"}}, {"0", {"V1:-", "E1:-", "E1:C-", "GND:g"}}};
  });
  ASSERT_FALSE(HasFatalFailure());
  const std::string board = Export("UltiBoard", "empty");
  EXPECT_EQ(board, "++++ Generated by Zantrax\r\n\r\n* 0\t(WIDTH=1.OO)\r\n\r\n\r\n"
                   "* 1\t(WIDTH=1.OO)\r\n\r\n\r\n* 2\t(WIDTH=1.OO)\r\n\r\n\r\n"
                   "++++ END OF LIST ++++\r\n");
  EXPECT_EQ(ReadWhole(folder / "empty.plc"), "* VERSION 6 0\r\n\r\n");
  EXPECT_EQ(Said(),
            std::vector<std::string>{
                "These parts have no package and were left out: E1.\r\n"
                "No part was written: no part of the circuit has a package.  The file holds the "
                "nets only.\r\n"});
}

}  // namespace
}  // namespace zxtest
