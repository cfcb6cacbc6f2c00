// One parts database, two programs: the library editor, started as the program starts it on a
// copy of the starter database, imports an Eagle library through its Exchange menu; the
// schematic control opens the same file, finds the imported device by name and places it as a
// part of four sections on its package.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "../EagleQuadLibrary.h"
#include "ControlTestSupport.h"
#include "kettrin/EagleImportCommands.h"
#include "platform/Contexts.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/PartsDatabase.h"
#include "skemora/testing/DrawnParts.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

// Makes root the working folder, where the test looks for the import's log. Unlike the setup of
// the base class, starting the editor is left to the test, which also has to end it before the
// control opens the database.
class EagleImportBothPrograms : public SymbolWindowTest {
 protected:
  void SetUp() override {
    SymbolWindowTest::SetUp();
    previousFolder = fs::current_path();
    fs::current_path(root);
  }
  // Runs even when an ASSERT has ended the test early, so both import commands are always
  // unregistered and the old working folder comes back.
  void TearDown() override {
    kettrin::UnregisterCommand(kettrin::kCommandImportEagleLibrary);
    kettrin::UnregisterCommand(kettrin::kCommandImportEagleLibraryRequestGroups);
    fs::current_path(previousFolder);
    SymbolWindowTest::TearDown();
  }
  fs::path previousFolder;
};

TEST_F(EagleImportBothPrograms, TheImportedDevicePlacesInTheControlWithFourSectionsOnItsPackage) {
  // --- The library editor.
  Program();
  kettrin::InstallEagleImportCommands(*app);
  kettrin::KettrinContext::Get().showNotes = false;
  const fs::path library = root / "lib.ldf";
  {
    std::ofstream out(library, std::ios::binary);
    out << QuadLibrary();
  }
  // Stands in for the file dialog and answers with the library's path. It holds library by
  // reference, which is sound because the app that keeps it is destroyed before the test ends.
  app->openFileChooser = [&library](const skemora::DatabaseFileRequest&) {
    return std::optional<std::string>(library.string());
  };
  // Armed before the click, because the import puts up its defaults dialog while the menu command
  // is still running.
  WhenDialogUp([](QDialog& defaults) { PressOk(defaults); });
  Click("Exchange", kettrin::kCommandImportEagleLibrary);
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // An import with nothing to report leaves no log file behind.
  EXPECT_FALSE(fs::exists(root / "ZXEagleImport_lib.ldf.txt"));
  // The editor is gone and the contexts are reset before the control starts, so what the control
  // knows of QUAD it has read from the database file.
  app->ExitInstance();
  app.reset();
  platform::ResetContexts();
  ASSERT_EQ(Sqlite(database, "SELECT Package, PartsPerPkg FROM Parts WHERE [Device Name] = 'QUAD';"), "SO14|4\n");

  // --- The schematic control on the same file.
  setenv("XDG_CONFIG_HOME", (root / "control-config").c_str(), 1);
  std::unique_ptr<platform::automation::Control> control = skemora::testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  // The widget gets a size and is shown because the part is placed with mouse events at positions
  // in its viewport.
  control->widget()->resize(1200, 800);
  control->widget()->show();
  auto* ctrl = dynamic_cast<skemora::Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  ASSERT_TRUE(skemora::App().SetDatabase(database.string()));
  Messages().Clear();

  // The control's own reading: four sections, each pin on its package pin.
  skemora::CPartTemplate quad;
  ASSERT_TRUE(quad.RestoreFull("QUAD"));
  EXPECT_EQ(quad.packageName, "SO14");
  EXPECT_EQ(quad.partsPerPackage, 4);
  EXPECT_EQ(quad.CountSections(), 4);
  // Symbol pin 1 occurs once in each section, and all four share package pin 14, which gives "A=14
  // B=14 C=14 D=14 ". Slots can be empty, so the pointer is tested before use.
  std::string groups;
  for (const skemora::CElementInList* e : quad.partPins.Slots())
    if (const auto* pin = static_cast<const skemora::CPartPin*>(e); pin && pin->m_symbolPinName == "1")
      groups += pin->m_group + "=" + pin->m_packagePins + " ";
  EXPECT_EQ(groups, "A=14 B=14 C=14 D=14 ");

  skemora::CCktDoc* doc = ctrl->TargetDocument();
  ASSERT_NE(doc, nullptr);
  auto* view = qobject_cast<skemora::CCircuitView*>(ctrl->GetFrame()->GetView());
  ASSERT_NE(view, nullptr);
  // Zoom and scroll position are fixed before the drop point is worked out, since the conversion
  // to device coordinates depends on them.
  doc->showBorder = 0;
  view->SetZoom(0.5);
  view->ScrollToPosition(0, 0);

  // Placed by name: the section question offers the four sections; the last one is taken.
  std::string asked;
  std::vector<std::string> offered;
  // Gathers the entries of combo boxes as well as lists, so the check on what was offered sees
  // every choice in the dialog. Selecting the last list row, index 3 of 4, is what makes the
  // placed part section D.
  WhenDialogUp([&](QDialog& d) {
    asked = d.windowTitle().toStdString();
    for (QComboBox* box : d.findChildren<QComboBox*>())
      for (int i = 0; i < box->count(); ++i) offered.push_back(box->itemText(i).toStdString());
    for (QListWidget* list : d.findChildren<QListWidget*>()) {
      for (int i = 0; i < list->count(); ++i) offered.push_back(list->item(i)->text().toStdString());
      if (list->count() > 0) list->setCurrentRow(list->count() - 1);
    }
    PressOk(d);
  });
  const std::vector<platform::automation::Variant> args{platform::automation::Variant(std::string("QUAD"))};
  ASSERT_TRUE(ctrl->InvokeByName("ChoosePartByName", args).ok());
  // The pointer first goes near the corner, so the next call is a real move across the view that
  // brings the part to the drop point before the click.
  QTest::mouseMove(view->viewport(), QPoint(3, 3));
  const QPoint drop = view->OnPrepareDC().ToDevice(skemora::CPoint{576, 288});
  QTest::mouseMove(view->viewport(), drop);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop);
  skemora::CPart* placed = nullptr;
  // Passes over empty slots and elements that are not parts, and keeps the last part found.
  for (skemora::CElementInList* e : doc->parts.Slots())
    if (e && e->IsPart()) placed = static_cast<skemora::CPart*>(e);
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->m_parttitle, "QUAD");
  EXPECT_EQ(placed->m_packagename, "SO14");
  EXPECT_EQ(asked, "Device and Section");
  // Compared as a whole vector, so an extra, missing or reordered section fails as well.
  EXPECT_EQ(offered, (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(placed->m_sectionLetter, "D");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace kettrin_test
