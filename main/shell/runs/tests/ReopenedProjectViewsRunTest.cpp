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
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "PaintedTexts.h"
#include "RealControlFixture.h"
#include "TSchematicForm.h"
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

QAction* FindViewsItem(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions()) {
    if (item->text() == caption) return item;
    if (item->menu())
      if (QAction* inner = FindViewsItem(item->menu(), caption)) return inner;
  }
  return nullptr;
}

class ReopenedProjectViews : public RealProgram {
 protected:
  QAction* MenuItem(const QString& menu, const QString& caption) {
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == menu && top->menu())
        if (QAction* item = FindViewsItem(top->menu(), caption)) return item;
    ADD_FAILURE() << "no " << caption.toStdString() << " in " << menu.toStdString();
    return nullptr;
  }
  void ChooseFile(const QString& caption, const fs::path& path) {
    QAction* item = MenuItem("&File", caption);
    if (!item) return;
    ScriptedDialogs dialogs;
    dialogs.answers = {path.string()};
    item->trigger();
    QApplication::processEvents();
  }
  zantrax::TInstrumentHolderForm* Holder() {
    for (QWidget* w : form->PanelInstruments->findChildren<QWidget*>())
      if (auto* holder = dynamic_cast<zantrax::TInstrumentHolderForm*>(w)) return holder;
    return nullptr;
  }
  // The titles of the frames the instrument panel shows.
  std::vector<std::string> ShownFrames() {
    std::vector<std::string> titles;
    for (QWidget* frame : app().InstrumentFrames())
      if (frame && !frame->isHidden()) titles.push_back(frame->objectName().toStdString());
    return titles;
  }
  // Every instrument frame of the open projects.
  std::vector<std::string> ProjectFrames() {
    std::vector<std::string> titles;
    for (int p = 0; p < workspace().GetProjectCount(); ++p) {
      zantrax::CCircuitProject* project = workspace().GetProject(p);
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
  for (QAction* a : Holder()->PopupMenuAddInstruments->actions())
    if (a->text() == "Voltage Meter") voltmeter = a;
  ASSERT_NE(voltmeter, nullptr);
  voltmeter->trigger();
  QApplication::processEvents();
  ASSERT_EQ(ProjectFrames().size(), 1u);
  EXPECT_EQ(app().InstrumentFrames().size(), 1u);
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
  EXPECT_EQ(app().InstrumentFrames().size(), ProjectFrames().size());
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
}

// The node-voltage labels the schematic shows, as its control's circuit text holds them.
std::vector<std::string> VoltageLabels(zantrax::CCktDoc& doc) {
  doc.SelectCircuit();
  std::vector<std::string> labels;
  std::istringstream lines(std::string(doc.Ctl()->GetEdifText()));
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
  zantrax::CCktDoc* again = reopened->m_schematics.Get(0);
  EXPECT_TRUE(VoltageLabels(*again).empty()) << "no voltage of the earlier session";
  EXPECT_TRUE(reopened->m_showVoltageText) << "the switch is the project's";
  ASSERT_TRUE(GoAndPauseFrom(0.3e-3));
  EXPECT_FALSE(VoltageLabels(*again).empty()) << "the run shows its own";
  QTest::mouseClick(form->Reset, Qt::LeftButton);
  QApplication::processEvents();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
}


// The texts the schematic's view paints.
std::vector<std::string> ViewTexts(zantrax::CCktDoc& doc) {
  std::vector<std::string> texts;
  auto* form = dynamic_cast<zantrax::TSchematicForm*>(doc.GetForm());
  if (!form) return texts;
  QApplication::processEvents();
  for (const PaintedText& t : PaintedTextsOf(CircuitViewOf(form)->viewport()))
    texts.push_back(t.text);
  return texts;
}

// A project whose circuit text gives its symbols no text field (written by hand): opened
// through the File menu, its parts show the reference names and values of the parts database's
// symbols of their names, and the circuit, drawn near the sheet's origin, fills the view.
TEST_F(ReopenedProjectViews, AnOpenedCircuitIsFittedAndItsBareSymbolsShowTheirTemplatesTexts) {
  const fs::path dir = TestDir() / "opened_bare";
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The low-pass moved a little off the sheet's edge, so that it lies near the origin and
  // wholly in the window at the zoom it was saved with.
  std::string text = ReadWhole(DataPath("rc_lowpass.cpr"));
  const std::regex points(R"((\(prop topleft \(point |\(Vertex \(property location \(point |\(pointpair \(point |\) \(point )(-?\d+) (-?\d+))");
  std::string moved;
  auto from = text.cbegin();
  for (std::sregex_iterator m(text.begin(), text.end(), points), end; m != end; ++m) {
    moved.append(from, (*m)[0].first);
    moved += (*m)[1].str() + std::to_string(std::stoi((*m)[2].str()) + 192) + " " +
             std::to_string(std::stoi((*m)[3].str()) + 160);
    from = (*m)[0].second;
  }
  moved.append(from, text.cend());
  ASSERT_NE(moved, text);
  // Saved at a small zoom: left at it, the circuit would stay small in the corner.
  const std::size_t circuit = moved.find("(cktDoc ");
  ASSERT_NE(circuit, std::string::npos);
  moved.insert(circuit + 8,
               "(property zoomfactor (value (prop strValue 0.125) (prop type \"real\") "
               "(prop given true)) ) ");
  const fs::path file = dir / "rc.cpr";
  std::ofstream(file, std::ios::binary) << moved;
  ChooseFile("Open Project...", file);
  zantrax::CCircuitProject* project = ProjectAt(file);
  ASSERT_NE(project, nullptr);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  const std::vector<std::string> texts = ViewTexts(*doc);
  const auto shows = [&texts](const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  };
  for (const char* shown : {"R1", "1k", "C1"})
    EXPECT_TRUE(shows(shown)) << shown << " in " << testing::PrintToString(texts);
  // The pin ends the view draws span most of its width.
  auto* form = dynamic_cast<zantrax::TSchematicForm*>(doc->GetForm());
  ASSERT_NE(form, nullptr);
  QWidget* port = CircuitViewOf(form)->viewport();
  const std::vector<QPoint> dots = PinDots(port->grab().toImage());
  ASSERT_GE(dots.size(), 4u);
  int left = port->width(), right = 0;
  for (const QPoint d : dots) {
    left = std::min(left, d.x());
    right = std::max(right, d.x());
  }
  EXPECT_GT(right - left, port->width() * 6 / 10) << "from " << left << " to " << right;
  // Opened, it is unchanged.
  EXPECT_FALSE(project->HasUnsavedChanges());
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace zxtest
