// What a project closed and opened again shows in the program as shipped (its own start-up, the
// real schematic control, ngspice): the instrument panel holds the frames of the open projects'
// instruments only, and the schematic shows no voltage of an earlier session until a run gives
// it one, nor after Reset.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/instruments/InstrumentFrame.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

// Searches depth first and returns the first item whose text equals the caption exactly, with its
// "&" and trailing dots. An item is compared before its own submenu is entered, and null means
// neither this menu nor a submenu below it holds the caption.
QAction* FindItem(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions()) {
    if (item->text() == caption) return item;
    if (item->menu())
      if (QAction* inner = FindItem(item->menu(), caption)) return inner;
  }
  return nullptr;
}

class ReopenedProjectViews : public RealProgram {
 protected:
  // A miss is recorded as a failure here, so a caller that gets null can simply return and the
  // test still fails.
  QAction* MenuItem(const QString& menu, const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == menu && top->menu())
        if (QAction* item = FindItem(top->menu(), caption)) return item;
    ADD_FAILURE() << "no " << caption.toStdString() << " in " << menu.toStdString();
    return nullptr;
  }
  // Serves both opening and saving: the path is the one scripted answer. It has to be in place
  // before the trigger, and the local object stays alive until the events that follow have been
  // processed.
  void ChooseFile(const QString& caption, const fs::path& path) {
    QAction* item = MenuItem("&File", caption);
    if (!item) return;
    ScriptedDialogs dialogs;
    dialogs.answers = {path.string()};
    item->trigger();
    QApplication::processEvents();
  }
  zantrax::TInstrumentHolderForm* Holder() {
    // The holder is found by its type among all descendants of the panel, so it does not matter
    // how deeply it is nested. Null means the panel has none.
    for (QWidget* w : form->PanelInstruments->findChildren<QWidget*>())
      if (auto* holder = dynamic_cast<zantrax::TInstrumentHolderForm*>(w)) return holder;
    return nullptr;
  }
  // The titles of the frames the instrument panel shows.
  std::vector<std::string> ShownFrames() {
    std::vector<std::string> titles;
    // isHidden() tells whether the frame itself was hidden, not whether it can be seen at the
    // moment, so a frame inside a panel that is not on screen still counts as shown.
    for (QWidget* frame : app().InstrumentFrames())
      if (frame && !frame->isHidden()) titles.push_back(frame->objectName().toStdString());
    return titles;
  }
  // Every instrument frame of the open projects.
  std::vector<std::string> ProjectFrames() {
    std::vector<std::string> titles;
    for (int p = 0; p < workspace().GetProjectCount(); ++p) {
      zantrax::CCircuitProject* project = workspace().GetProject(p);
      // Entries that are no ProjectInstrument, or whose frame is null or no widget, are skipped.
      // Titles come in project order and then instrument order, which matters because the test
      // compares this list with ShownFrames() element by element.
      for (int n = 0; n < project->m_instruments.Count(); ++n)
        if (auto* i = dynamic_cast<zantrax::ProjectInstrument*>(project->m_instruments.Get(n)))
          if (auto* frame =
                  dynamic_cast<QWidget*>(static_cast<zantrax::InstrumentFrame*>(i->m_frame)))
            titles.push_back(frame->objectName().toStdString());
    }
    return titles;
  }
};

TEST_F(ReopenedProjectViews, TheFramesOfAClosedProjectLeaveTheInstrumentPanelWithIt) {
  const fs::path dir = TestDir() / "reopened_views";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path original = dir / "rc.cpr", saved = dir / "rc_saved.cpr";
  fs::copy_file(DataPath("rc_lowpass.cpr"), original);
  ChooseFile("Open Project...", original);
  zantrax::CCircuitProject* project = ProjectAt(original);
  ASSERT_NE(project, nullptr);
  workspace().SetActiveProject(project, false);
  ASSERT_NE(Holder(), nullptr);
  QAction* voltmeter = nullptr;
  // The action is taken straight from the popup's list and triggered, so the menu itself does not
  // have to be opened.
  for (QAction* a : Holder()->PopupMenuAddInstruments->actions())
    if (a->text() == "Voltage Meter") voltmeter = a;
  ASSERT_NE(voltmeter, nullptr);
  voltmeter->trigger();
  QApplication::processEvents();
  // One frame must exist before the project is closed, otherwise the count of 0 after closing
  // would prove nothing.
  ASSERT_EQ(ProjectFrames().size(), 1u);
  EXPECT_EQ(app().InstrumentFrames().size(), 1u);
  // Saved under a second name, so that the reopened file is the one written with the voltmeter in
  // it, while rc.cpr stays as it was copied.
  ChooseFile("&Save Circuit Project As...", saved);
  ASSERT_TRUE(fs::exists(saved));

  QAction* close = MenuItem("&File", "Close Circuit Project");
  ASSERT_NE(close, nullptr);
  close->trigger();
  QApplication::processEvents();
  EXPECT_EQ(app().InstrumentFrames().size(), 0u) << "the closed project's frames went with it";

  ChooseFile("Open Project...", saved);
  zantrax::CCircuitProject* reopened = ProjectAt(saved);
  ASSERT_NE(reopened, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(ShownFrames(), ProjectFrames());
  // ShownFrames() leaves hidden frames out, so the total is compared as well: a hidden frame left
  // over from the closed project would pass the line above but not this one.
  EXPECT_EQ(app().InstrumentFrames().size(), ProjectFrames().size());
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
}

// The node-voltage labels the schematic shows, as its control's circuit text holds them.
std::vector<std::string> VoltageLabels(zantrax::CCktDoc& doc) {
  doc.SelectCircuit();
  std::vector<std::string> labels;
  std::istringstream lines(std::string(doc.Ctl()->GetEdifText()));
  // A label counts when one line holds all three conditions: it is a node voltage, it is visible
  // and its text is not empty. A label that is hidden and one that is visible with the text ""
  // therefore both read as cleared, whichever way the program removes it.
  for (std::string line; std::getline(lines, line);)
    if (line.find("(prop isNodeVoltage true)") != std::string::npos &&
        line.find("(prop isvisible true)") != std::string::npos &&
        line.find("(prop text \"\")") == std::string::npos)
      labels.push_back(line);
  return labels;
}

TEST_F(ReopenedProjectViews, NodeVoltageLabelsOfAnEarlierSessionAreNotShownAndResetClearsThem) {
  const fs::path dir = TestDir() / "reopened_labels";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path original = dir / "rc.cpr", saved = dir / "rc_saved.cpr";
  fs::copy_file(DataPath("rc_lowpass.cpr"), original);
  ChooseFile("Open Project...", original);
  zantrax::CCircuitProject* project = ProjectAt(original);
  ASSERT_NE(project, nullptr);
  workspace().SetActiveProject(project, false);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  // "Show Node Voltage Text" on the Animation page, then Go, paused while the capacitor charges.
  QTest::mouseClick(form->LMDSpeedButtonVis, Qt::LeftButton);
  QApplication::processEvents();
  auto* vis =
      dynamic_cast<zantrax::TFormEmbeddedVis*>(form->findChild<QWidget*>("FormEmbeddedVis"));
  ASSERT_NE(vis, nullptr);
  QTest::mouseClick(vis->ctlShowVoltageText, Qt::LeftButton);
  ASSERT_TRUE(project->m_showVoltageText);
  ASSERT_TRUE(GoAndPauseFrom(0.3e-3));
  // Labels have to be there before Reset is clicked, so that the empty list afterwards shows that
  // Reset removed them.
  EXPECT_FALSE(VoltageLabels(*doc).empty()) << "the paused run shows its voltages";
  QTest::mouseClick(form->Reset, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(VoltageLabels(*doc).empty()) << "Reset clears them";
  // A run that ends leaves its last voltages on the schematic; they are saved with it.
  RunTestBatch();
  QApplication::processEvents();
  ASSERT_FALSE(VoltageLabels(*doc).empty()) << "the ended run shows its last voltages";
  ChooseFile("&Save Circuit Project As...", saved);
  ASSERT_TRUE(fs::exists(saved));
  // Proves that the saved file does hold node-voltage labels. Without this, finding none after
  // reopening could just mean that none had been written.
  ASSERT_NE(ReadWhole(saved).find("(prop isNodeVoltage true)"), std::string::npos);
  QAction* close = MenuItem("&File", "Close Circuit Project");
  ASSERT_NE(close, nullptr);
  close->trigger();
  QApplication::processEvents();

  ChooseFile("Open Project...", saved);
  zantrax::CCircuitProject* reopened = ProjectAt(saved);
  ASSERT_NE(reopened, nullptr);
  workspace().SetActiveProject(reopened, false);
  QApplication::processEvents();
  // Taken afresh from the reopened project, because the earlier document belonged to the project
  // that has been closed.
  zantrax::CCktDoc* again = reopened->m_schematics.Get(0);
  EXPECT_TRUE(VoltageLabels(*again).empty()) << "no voltage of the earlier session";
  // The switch is still on after reopening, so the missing labels are not explained by the display
  // being turned off.
  EXPECT_TRUE(reopened->m_showVoltageText) << "the switch is the project's";
  ASSERT_TRUE(GoAndPauseFrom(0.3e-3));
  EXPECT_FALSE(VoltageLabels(*again).empty()) << "the run shows its own";
  QTest::mouseClick(form->Reset, Qt::LeftButton);
  QApplication::processEvents();
  // Read after the last Reset, so a message raised by any step of either session, that click
  // included, fails the test.
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace zxtest
