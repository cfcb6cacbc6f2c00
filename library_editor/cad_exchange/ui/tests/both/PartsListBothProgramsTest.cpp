// One parts database, two programs: the library editor, started as the program starts it on a
// copy of the starter database, builds a two-gate 74LS00N in SO-14 from the starter's LS 00 Nand
// through its Exchange menu; the schematic control opens the same file and places the new part
// and the old one by name.
#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "../../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "ControlTestSupport.h"
#include "kettrin/PartsListCommand.h"
#include "platform/Contexts.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/PartsDatabase.h"
#include "skemora/testing/DrawnParts.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

class PartsListBothPrograms : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    previousFolder = fs::current_path();
    fs::current_path(root);
  }
  void TearDown() override {
    fs::current_path(previousFolder);
    SymbolWindowTest::TearDown();
  }
  // The part chosen by name follows the pointer; the click drops it.
  skemora::CPart* Drop(skemora::Cskemora_testCtrl& ctrl, skemora::CCircuitView& view, skemora::CCktDoc& doc,
                       const std::string& name, skemora::CPoint at) {
    const std::vector<platform::automation::Variant> args{platform::automation::Variant(name)};
    EXPECT_TRUE(ctrl.InvokeByName("ChoosePartByName", args).ok()) << name;
    QTest::mouseMove(view.viewport(), QPoint(3 + moves_++ % 2, 3));
    const QPoint drop = view.OnPrepareDC().ToDevice(at);
    QTest::mouseMove(view.viewport(), drop);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, drop);
    skemora::CPart* placed = nullptr;
    for (skemora::CElementInList* e : doc.parts.Slots())
      if (e && e->IsPart()) placed = static_cast<skemora::CPart*>(e);
    EXPECT_TRUE(placed && placed->m_parttitle == name) << name;
    return placed;
  }
  fs::path previousFolder;
  int moves_ = 0;
};

TEST_F(PartsListBothPrograms, ThePartBuiltFromTheTablePlacesAsItsOldPartWithItsNewPackageAndPins) {
  // --- The library editor.
  Program();
  kettrin::InstallPartsListCommand(*app);
  const char* old = "LS 00/4 2-input Nand";
  const std::string rows[] = {"1, 'A', 'D:IN:TTL_LS', 'A', 'A'",   "2, 'A', 'D:IN:TTL_LS', 'B', 'B'",
                              "3, 'A', 'D:OUT:TTL_LS', 'Y', 'Y'",  "4, 'B', 'D:IN:TTL_LS', 'A', 'A'",
                              "5, 'B', 'D:IN:TTL_LS', 'B', 'B'",   "6, 'B', 'D:OUT:TTL_LS', 'Y', 'Y'",
                              "14, 'ALL', 'D:VCC', '', ''",        "7, 'ALL', 'D:GND', '', ''"};
  for (const std::string& row : rows)
    ASSERT_EQ(Sqlite(database, "INSERT INTO NewPartSource ([new part], [old part], Package, [Pkg Pin], [Group], "
                               "PinType, [Symbol Pin], [Model Pin]) VALUES ('74LS00N', '" + std::string(old) +
                                   "', 'SO-14', " + row + ");"),
              "");
  Click("Exchange", kettrin::kCommandCreatePartsListFromTable);
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(ReadWhole(root / "ImportConflicts.txt"), "");
  app->ExitInstance();
  app.reset();
  platform::ResetContexts();
  ASSERT_EQ(Sqlite(database, "SELECT Package, PartsPerPkg, Status FROM Parts WHERE [Device Name] = '74LS00N';"),
            "SO-14|2|2001\n");

  // --- The schematic control on the same file.
  setenv("XDG_CONFIG_HOME", (root / "control-config").c_str(), 1);
  std::unique_ptr<platform::automation::Control> control = skemora::testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  control->widget()->resize(1200, 800);
  control->widget()->show();
  auto* ctrl = dynamic_cast<skemora::Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  ASSERT_TRUE(skemora::App().SetDatabase(database.string()));
  Messages().Clear();
  skemora::CCktDoc* doc = ctrl->TargetDocument();
  ASSERT_NE(doc, nullptr);
  auto* view = qobject_cast<skemora::CCircuitView*>(ctrl->GetFrame()->GetView());
  ASSERT_NE(view, nullptr);
  doc->showBorder = 0;
  // Digital mode: the parts have digital models only.
  doc->m_nCircuitMode = 0;
  view->SetZoom(0.5);
  view->ScrollToPosition(0, 0);

  // A part of two sections asks which one: the first, as offered.
  std::string asked;
  WhenDialogUp([&asked](QDialog& d) {
    asked = d.windowTitle().toStdString();
    PressOk(d);
  });
  skemora::CPart* built = Drop(*ctrl, *view, *doc, "74LS00N", {576, 288});
  skemora::CPart* original = Drop(*ctrl, *view, *doc, old, {576, 864});
  ASSERT_TRUE(built && original);
  EXPECT_EQ(asked, "Device and Section");
  EXPECT_EQ(built->m_sectionLetter, "A");
  EXPECT_EQ(built->m_packagename, "SO-14");
  EXPECT_EQ(original->m_packagename, "DIP-14");
  // The same digital model, its gate pins on the first section of each.
  ASSERT_TRUE(built->GetBehavior() && original->GetBehavior());
  EXPECT_EQ(built->GetBehavior()->GetName(), original->GetBehavior()->GetName());
  const auto pinNames = [](const skemora::CPart& part) {
    std::string names;
    for (const skemora::CElementInList* e : part.GetPartPins().Slots())
      if (const auto* pin = static_cast<const skemora::CMiniPartPin*>(e))
        names += pin->m_symbolPinName + "/" + pin->m_modelPinName + " ";
    return names;
  };
  EXPECT_EQ(pinNames(*built), "A/A B/B Y/Y ");
  EXPECT_EQ(pinNames(*built), pinNames(*original));

  // The control's own reading of the new part: the table's pads and sections.
  const auto pinRows = [](const std::string& name) {
    skemora::CPartTemplate part;
    EXPECT_TRUE(part.RestoreFull(name)) << name;
    std::string rows = part.packageName + " " + std::to_string(part.partsPerPackage) + ":";
    for (const skemora::CElementInList* e : part.partPins.Slots())
      if (const auto* pin = static_cast<const skemora::CPartPin*>(e))
        rows += " " + pin->m_name + "/" + pin->m_modelPinName + "/" + pin->m_group + "/" + pin->m_packagePins;
    return rows;
  };
  EXPECT_EQ(pinRows("74LS00N"), "SO-14 2: A/A/A/1 B/B/A/2 Y/Y/A/3 A/A/B/4 B/B/B/5 Y/Y/B/6 VCC//COM/14 GND//COM/7");
  EXPECT_EQ(pinRows(old), "DIP-14 1: A/A/A/1 B/B/A/2 Y/Y/A/3 GND//COM/7 VCC//COM/14");

  // Their deck lines: the same device on the same model, the new one as its section A.
  ASSERT_TRUE(doc->GenWireList(0, 1, 0));
  const std::string body = doc->GetDeckBody(true, false, 0, true, false);
  const std::regex line(R"(^A(\S+)((?:[ \t]+\S+)*)[ \t]+(\S+)[ \t]*\r?$)", std::regex::multiline);
  std::vector<std::smatch> lines;
  for (auto it = std::sregex_iterator(body.begin(), body.end(), line); it != std::sregex_iterator(); ++it)
    lines.push_back(*it);
  ASSERT_EQ(lines.size(), 2u) << body;
  EXPECT_EQ(lines[0][1].str(), built->GetRefName()) << body;
  EXPECT_EQ(lines[1][1].str(), original->GetRefName()) << body;
  EXPECT_EQ(lines[0][3].str(), "LS_00/4_2-input_Nand") << body;
  EXPECT_EQ(lines[0][3].str(), lines[1][3].str()) << body;
  const std::regex word(R"(\S+)");
  const auto count = [&word](const std::string& nodes) {
    return std::distance(std::sregex_iterator(nodes.begin(), nodes.end(), word), std::sregex_iterator());
  };
  EXPECT_EQ(count(lines[0][2].str()), 3) << body;
  EXPECT_EQ(count(lines[1][2].str()), 3) << body;
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace kettrin_test
