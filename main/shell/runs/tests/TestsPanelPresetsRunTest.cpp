// The tests panel's output commands in the program as shipped (its own start-up, the real
// schematic control, ngspice through the engine library) over the RC low-pass project (a 1 V
// step into R1 = 1k and C1 = 1u): the preset buttons and the plot list editor over the graph
// templates, the histogram's preset plots, the 2-D and 3-D graph options, the histogram range
// edits, the output-location help and the default meter and marker plots dialog.
#include <gtest/gtest.h>

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "TestsPanelDriving.h"
#include "platform/Help.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/grapheditors/EditPlotListForm.h"
#include "zantrax/grapheditors/EditSignalPlotForm.h"
#include "zantrax/grapheditors/GraphSetupForms.h"
#include "zantrax/grapheditors/MetaPlotSetupForm.h"
#include "zantrax/grapheditors/MeterMarkerPlotsDialog.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/scenarios/ScenarioArray.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::TFormEditPlotList;
using zantrax::TQVSignal;
using zantrax::TTestsFormNew;

// Keeps the list's own order, so a comparison with an expected vector checks order as well as
// content. Null entries, deleted plots and the x axis are left out; shownOnly also drops plots
// whose display flag is off.
std::vector<std::string> Titles(const std::vector<TQVSignal*>& plots, bool shownOnly = false) {
  std::vector<std::string> titles;
  for (const TQVSignal* p : plots)
    if (p && !p->deleted && !p->isXaxis && (!shownOnly || p->display))
      titles.push_back(std::string(p->GetFullTitle()));
  return titles;
}

// Item texts in box order, so that two boxes can be compared as plain vectors. An empty box gives
// an empty vector.
std::vector<std::string> PresetItems(const QComboBox* box) {
  std::vector<std::string> items;
  for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
  return items;
}

// The fixture opens a private copy of the project and its tests page. The raw pointers it keeps
// are looked up from the running program, and nothing here deletes them. Tests drive the panel by
// widget name and then read the resulting state straight from the project objects.
class TestsPanelPresets : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    // A fatal failure inside the base set-up leaves that function alone, so this one would carry
    // on with a program that did not start. gtest still calls TearDown after this return, which
    // then writes the initial 1.0 of savedScale.
    if (HasFatalFailure()) return;
    savedScale = zantrax::g_displayScale;
    const std::filesystem::path dir = TestDir() / "tests_panel_presets";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "rc_lowpass.cpr";
    // The tests change analyses and templates, so they work on a copy under the test directory and
    // the shared data file stays as it is. overwrite_existing lets a second run in the same
    // directory succeed; without it copy_file throws when the target exists.
    std::filesystem::copy_file(platform::testing::DataPath("rc_lowpass.cpr"), file,
                               std::filesystem::copy_options::overwrite_existing);
    project = OpenProject(file);
    ASSERT_NE(project, nullptr);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    // Analysis 3 is the transient, the one behind "LMDButtonTran". The same number is the first
    // argument of the template, graph and result lookups below; the operating point is analysis 0.
    tran = simIF->GetAnalysis(3);
    // R1 * C1 = 1 ms, so 2 ms covers two time constants. With steps held to 10 us the run has at
    // least 200 of them, fine enough for the comparisons within 0.5 % that follow.
    tran->SetParamByKeyword("tstep", "10u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", "2m");
    tran->SetParamByKeyword("tmax", "10u");
    panel = OpenTestsPage(*form);
    ASSERT_NE(panel, nullptr);
    // Several tests report any recorded message as a failure, so whatever came up while the
    // project and page were opening must be gone first.
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    // The display scale is a global that outlives the fixture; left changed, it would alter the
    // size of forms in later tests.
    zantrax::g_displayScale = savedScale;
    RealProgram::TearDown();
  }

  // The row opened and the output page (and its inner tab) shown.
  void OpenRow(const char* row, QWidget* page, QTabWidget* inner = nullptr, int tab = 0) {
    // Row first, then page, then inner tab. The events are processed last so that the switch has
    // taken effect before a test looks at or clicks a control on the page.
    OpenRowOutputPage(*panel, row, page);
    if (inner) inner->setCurrentIndex(tab);
    QApplication::processEvents();
  }
  // The button clicked and the modal dialog of type D it opens acted on; whether it came.
  template <typename D>
  bool WithDialog(const char* button, const std::function<void(D&)>& act) {
    // The dialog is modal, so act runs while the button click is still in progress and has to
    // close the dialog itself by OK or Cancel. An ASSERT inside act leaves the lambda alone, not
    // the test, which is why callers check the result and collect values to compare afterwards.
    return WithSetUpForm<D>(watchdog, *panel, button, act);
  }
  // The address of a template is the analysis number, the graph type and the subtype. As used
  // below, subtype 1 belongs to the single run, 2 to the sweep and 3 to Monte Carlo, so (3, 0, 1)
  // is the transient's single-run graph. The result is null when there is no such template or it
  // is not a CGraphDoc.
  CGraphDoc* Template(int kind, int type, int subtype) {
    return dynamic_cast<CGraphDoc*>(simIF->FindGraphTemplate(kind, type, subtype));
  }
  // R1's resistance in the analysis's sweep (monteCarlo false) or Monte Carlo array.
  zantrax::TParameterDistribution* Varied(zantrax::CSimulation& analysis, bool monteCarlo,
                                          const char* part, const char* parameter) {
    // The analysis is made current just for the refresh, and the pointer goes back to null before
    // any of the returns below, so a failed lookup does not leave it set.
    project->m_currentAnalysis = &analysis;
    project->FindDuplicatePartNames();
    zantrax::TScenarioArray* array = project->RefreshAnalysisArray(analysis, monteCarlo);
    project->m_currentAnalysis = nullptr;
    if (!array) return nullptr;
    zantrax::TPartDistribution* p = array->FindPartDistribution(part);
    zantrax::TParameterDistribution* d = p ? p->FindParameter(parameter) : nullptr;
    if (!d) return nullptr;
    // Everything is written for both kinds, though they read different parts: the linear sweep
    // goes from 1000 to 3000 by 1000, while Monte Carlo is about the tolerance of 10. A test that
    // needs another distribution changes it on the returned object.
    d->disttype = monteCarlo ? zantrax::kDistGaussian : zantrax::kDistLinear;
    d->start = 1000;
    d->end = 3000;
    d->increment = 1000;
    d->tolerance = 10;
    d->level = 0;
    // The sweep's number of runs follows from the values just set, so this must come after start,
    // end and increment. For Monte Carlo the number of runs is left to the caller.
    if (!monteCarlo) array->scenarioCount[0] = d->GetValueCount();
    return d;
  }

  // Shared by the dialog drivers of a test, which handle one dialog after another.
  QTimer watchdog;
  // Starts at 1.0 so that TearDown has a valid scale to write even when SetUp returned before
  // saving the real one.
  double savedScale = 1.0;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::CSimulation* tran = nullptr;
  TTestsFormNew* panel = nullptr;
};

// ---------------------------------------------------------------- preset buttons

TEST_F(TestsPanelPresets, TheFirstPresetOfANeverRunTransientMakesItsTemplateOfTheShownSignals) {
  zantrax::g_displayScale = 1.25;
  // Measured on a form built directly, with the scale already at 1.25. The expectation below
  // multiplies this size by 1.25 once more, so the constructor must leave the size alone and the
  // command that opens the editor must do the scaling. A width of 401 would become 501.25 and
  // round to 501.
  const QSize designed = TFormEditPlotList().size();
  OpenRow("LMDButtonTran", panel->TabSheetSingle);
  // Shows that the template found after the dialog was made by this click and was not part of the
  // project file.
  ASSERT_EQ(Template(3, 0, 1), nullptr);
  std::vector<std::string> offered;
  const bool came = WithDialog<TFormEditPlotList>("LMDSpeedButtonPresetPlots", [&](auto& editor) {
    EXPECT_TRUE(editor.m_templateMode);
    EXPECT_EQ(editor.m_complexAvailable, tran->m_outputs.hasComplexResults);
    EXPECT_EQ(editor.LMDEditTestName->text(), "Transient");
    EXPECT_EQ(editor.size(), QSize(static_cast<int>(std::lround(designed.width() * 1.25)),
                                   static_cast<int>(std::lround(designed.height() * 1.25))));
    offered = Titles(editor.m_plots);
    QTest::mouseClick(editor.LMDButtonCancel, Qt::LeftButton);
  });
  ASSERT_TRUE(came);
  CGraphDoc* made = Template(3, 0, 1);
  ASSERT_NE(made, nullptr) << "the button's template stays after Cancel";
  EXPECT_EQ(made->m_graphType, 0);
  EXPECT_EQ(made->m_metaType, 1);
  // A circuit without probes shows its node voltages, as its run would.
  EXPECT_EQ(Titles(made->m_signalList), (std::vector<std::string>{"v(in)", "v(out)"}));
  // The editor has to offer just what the new template holds, in the same order; the titles were
  // collected while the dialog was up because the editor is not available afterwards.
  EXPECT_EQ(offered, Titles(made->m_signalList));
  EXPECT_FALSE(project->m_modified) << "Cancel changes nothing";
}

// The preset plot list's "&Help" and F1 show its topic of the program's help file.
TEST_F(TestsPanelPresets, ThePresetPlotListsHelpButtonAndF1ShowItsHelpTopic) {
  // The recorder takes the place of the program's help output, so the requests can be counted and
  // no help window is needed.
  platform::RecordingHelpSink help;
  platform::HelpSink* previous = platform::SetHelpSink(&help);
  OpenRow("LMDButtonTran", panel->TabSheetSingle);
  const bool came = WithDialog<TFormEditPlotList>("LMDSpeedButtonPresetPlots", [&](auto& editor) {
    ASSERT_NE(editor.LMDButtonHelp, nullptr);
    EXPECT_EQ(editor.LMDButtonHelp->text(), "&Help");
    QTest::mouseClick(editor.LMDButtonHelp, Qt::LeftButton);
    QTest::keyClick(&editor, Qt::Key_F1);
    QTest::mouseClick(editor.LMDButtonCancel, Qt::LeftButton);
  });
  // Put back before the first ASSERT of the test body. An ASSERT returns at once, and the program
  // would be left with a pointer to the local recorder after its lifetime had ended.
  platform::SetHelpSink(previous);
  ASSERT_TRUE(came);
  // One request from the click and one from F1; the loop then demands the same topic and file of
  // both.
  ASSERT_EQ(help.requests.size(), 2u);
  for (const platform::HelpRequest& r : help.requests) {
    EXPECT_EQ(r.kind, platform::HelpRequest::Kind::Context);
    EXPECT_EQ(r.context, 487u);
    EXPECT_EQ(r.helpFile, app().m_helpFile);
  }
}

TEST_F(TestsPanelPresets, OkReplacesTheTemplatesPlotsUnderLowerCaseTitlesAndDigitalOnesApart) {
  OpenRow("LMDButtonTran", panel->TabSheetSingle);
  // Cleared first so that the flag seen after OK can be put down to this edit.
  project->m_modified = false;
  ASSERT_TRUE(WithDialog<TFormEditPlotList>("LMDSpeedButtonPresetPlots", [&](auto& editor) {
    TQVSignal* out = editor.FindPlot("v(out)");
    ASSERT_NE(out, nullptr);
    out->SetTitle("V(Out)", true);
    auto* trace = new zantrax::TDigitalSignal;
    trace->SetTitle("Clk", true);
    // The editor's list holds raw pointers and push_back takes no reference of its own, so the
    // reference is taken by hand before the pointer goes in.
    trace->Retain();
    editor.m_plots.push_back(trace);
    QTest::mouseClick(editor.LMDButtonOK, Qt::LeftButton);
  }));
  CGraphDoc* t = Template(3, 0, 1);
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(project->m_modified);
  ASSERT_EQ(t->m_signalMap.count("v(out)"), 1u);
  // The map leads from the lower-case title to a position in m_signalList: "v(out)" finds the plot
  // that is still titled "V(Out)". at() throws on a bad position, and a negative one becomes a
  // huge index through the cast and throws too.
  TQVSignal* out = t->m_signalList.at(static_cast<std::size_t>(t->m_signalMap.at("v(out)")));
  EXPECT_EQ(std::string(out->GetFullTitle()), "V(Out)");
  ASSERT_EQ(t->m_digitalSignalList.size(), 1u);
  // Digital plots have a list and a map of their own, counted from zero. "Clk" was the last of the
  // editor's plots, yet its position here is 0.
  EXPECT_EQ(t->m_digitalSignalMap.at("clk"), 0);
  EXPECT_EQ(Titles(t->m_signalList), (std::vector<std::string>{"v(in)", "V(Out)"}))
      << "no digital plot in the plot list";

  // "Preset Digital Plots..." edits the same template; Cancel leaves it as the edit found it.
  const int templates = simIF->GetTemplateCount();
  std::vector<std::string> offered;
  ASSERT_TRUE(WithDialog<TFormEditPlotList>("LMDSpeedButton5", [&](auto& editor) {
    offered = Titles(editor.m_plots);
    // The first plot is "v(in)". The template must still show that title after Cancel, so a change
    // made in the editor may not stay on the template's signal.
    editor.m_plots.front()->SetTitle("changed", true);
    QTest::mouseClick(editor.LMDButtonCancel, Qt::LeftButton);
  }));
  // The count and the pointer together show that the second button found the existing template; a
  // new one beside it or in its place would fail one of the two.
  EXPECT_EQ(simIF->GetTemplateCount(), templates);
  EXPECT_EQ(Template(3, 0, 1), t);
  // Analog plots come first and digital ones after them, joined in the editor although the
  // template keeps them apart.
  EXPECT_EQ(offered, (std::vector<std::string>{"v(in)", "V(Out)", "Clk"}));
  EXPECT_EQ(Titles(t->m_signalList), (std::vector<std::string>{"v(in)", "V(Out)"}));
}

TEST_F(TestsPanelPresets, AfterARunTheRefreshFlagCopiesTheGraphIntoTheTemplateBeforeTheEdit) {
  OpenRow("LMDButtonTran", panel->TabSheetSingle);
  // A click toggles the box, so it is given just when the box is off. Without the guard a box that
  // is already ticked would be switched off and the run would draw no graph.
  if (!panel->Checked("LMDCheckBoxGraph")) ClickNamed(*panel, "LMDCheckBoxGraph");
  ClickNamed(*panel, "LMDSpeedButtonRunTest");
  // The run is expected to be silent. ADD_FAILURE does not stop the test, so all messages are
  // reported, not just the first.
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
  auto* graph = dynamic_cast<CGraphDoc*>(simIF->FindGraphDoc(3, 0, 1));
  ASSERT_NE(graph, nullptr) << "the run's graph";
  EXPECT_EQ(Titles(graph->m_signalList), (std::vector<std::string>{"v(in)", "v(out)"}));
  // No preset button has been pressed in this test, so the template must have come with the run.
  CGraphDoc* t = Template(3, 0, 1);
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(t->m_refreshTemplate) << "a graph of the template's address exists";
  // The user recolours the graph's v(out).
  TQVSignal* out = graph->FindSignal("v(out)", 0);
  ASSERT_NE(out, nullptr);
  // Written to the graph's plot and not to the template, so the editor can show this colour only
  // if the template was refreshed from the graph on opening.
  out->color = 0x123456;
  zantrax::ColorRef offeredColor = 0;
  ASSERT_TRUE(WithDialog<TFormEditPlotList>("LMDSpeedButtonPresetPlots", [&](auto& editor) {
    TQVSignal* offered = editor.FindPlot("v(out)");
    ASSERT_NE(offered, nullptr);
    offeredColor = offered->color;
    QTest::mouseClick(editor.LMDButtonOK, Qt::LeftButton);
  }));
  EXPECT_EQ(offeredColor, 0x123456u) << "the graph's look came into the template first";
  // The refresh is used up by this opening. A flag left set would let the next opening copy the
  // graph over the edits that OK has just stored.
  EXPECT_FALSE(t->m_refreshTemplate);
  EXPECT_EQ(t->FindSignal("v(out)", 0)->color, 0x123456u);
}

TEST_F(TestsPanelPresets, EachPresetButtonEditsTheTemplateOfItsRow) {
  // Where a button sits (page, inner tab widget and tab, with a null inner for a page without
  // tabs) and the type and subtype of the template it must edit.
  struct Row {
    QWidget* page;
    QTabWidget* inner;
    int tab;
    const char* button;
    int type, subtype;
  };
  // Type 0 is the graph, 4 the table and 6 the 3-D graph, combined with the subtype of the page.
  // No two rows share an address, so no row finds a template made by an earlier one.
  const Row rows[] = {
      {panel->TabSheetSingle, nullptr, 0, "LMDSpeedButtonPresetPlotsTable", 4, 1},
      {panel->TabSheetSweep, panel->PageControlSweep, 0, "LMDSpeedButtonPresetPlotsSweep", 0, 2},
      {panel->TabSheetSweep, panel->PageControlSweep, 0, "LMDSpeedButtonPresetPlotsSweepTable", 4,
       2},
      {panel->TabSheetSweep, panel->PageControlSweep, 1, "LMDSpeedButtonPresetPlotsSweep3D", 6, 2},
      {panel->TabSheetMC, panel->PageControlMC, 0, "LMDSpeedButtonPresetMC", 0, 3},
      {panel->TabSheetMC, panel->PageControlMC, 0, "LMDSpeedButtonPresetPlotsMCTable", 4, 3},
      {panel->TabSheetMC, panel->PageControlMC, 2, "LMDSpeedButtonPresetMC3D", 6, 3},
  };
  for (const Row& row : rows) {
    OpenRow("LMDButtonTran", row.page, row.inner, row.tab);
    // Templates pile up over the rows because they share one project, so the count is taken anew
    // for each row and must grow by exactly one.
    const int before = simIF->GetTemplateCount();
    ASSERT_EQ(Template(3, row.type, row.subtype), nullptr) << row.button;
    ASSERT_TRUE(WithDialog<TFormEditPlotList>(row.button, [](auto& editor) {
      QTest::mouseClick(editor.LMDButtonCancel, Qt::LeftButton);
    })) << row.button;
    CGraphDoc* t = Template(3, row.type, row.subtype);
    ASSERT_NE(t, nullptr) << row.button;
    EXPECT_EQ(t->m_graphType, row.type) << row.button;
    EXPECT_EQ(t->m_metaType, row.subtype) << row.button;
    EXPECT_EQ(simIF->GetTemplateCount(), before + 1) << row.button;
  }
}

// ---------------------------------------------------------------- the histogram's presets

TEST_F(TestsPanelPresets, HistogramPresetsOfDCBiasMakeBothTemplatesAndTheFinishedResultsList) {
  zantrax::CSimulation* op = simIF->GetAnalysis(0);
  // The kind of analysis decides which dialog "btnMetaPlots" opens: the plot list editor for this
  // scalar one, the meta plot form for the transient in the next test.
  ASSERT_TRUE(op->m_outputs.isScalar);
  OpenRow("LMDButtonOp", panel->TabSheetSingle);
  ClickNamed(*panel, "LMDSpeedButtonRunTest");
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
  zantrax::CSimulationResult* finished = simIF->FindSimulationResult(0);
  ASSERT_NE(finished, nullptr) << "the operating point ran";
  OpenRow("LMDButtonOp", panel->TabSheetMC, panel->PageControlMC, 1);
  // Type 3 is the histogram's template and type 0 the Monte Carlo graph's. Both must be absent
  // now, since a single OK is to make the two of them.
  ASSERT_EQ(Template(0, 3, 3), nullptr);
  ASSERT_EQ(Template(0, 0, 3), nullptr);
  project->m_modified = false;
  std::vector<std::string> offered;
  std::vector<zantrax::ColorRef> colours;
  ASSERT_TRUE(WithDialog<TFormEditPlotList>("btnMetaPlots", [&](auto& editor) {
    EXPECT_FALSE(editor.m_templateMode);
    EXPECT_EQ(editor.LMDEditTestName->text(), "Operating Point");
    offered = Titles(editor.m_plots);
    // The low 24 bits are the colour proper; the top byte is masked off before the comparison with
    // the values kept in the result's list.
    for (TQVSignal* p : editor.m_plots) colours.push_back(p->color & 0xFFFFFF);
    QTest::mouseClick(editor.LMDButtonOK, Qt::LeftButton);
  }));
  // The operating point shows its node voltages and its source's current.
  EXPECT_EQ(offered, (std::vector<std::string>{"v(in)", "v(out)", "i(v1)"}));
  CGraphDoc* histogram = Template(0, 3, 3);
  CGraphDoc* monteCarlo = Template(0, 0, 3);
  ASSERT_NE(histogram, nullptr);
  ASSERT_NE(monteCarlo, nullptr);
  EXPECT_EQ(Titles(histogram->m_signalList), offered);
  EXPECT_EQ(Titles(monteCarlo->m_signalList), offered);
  EXPECT_TRUE(project->m_modified);
  // The finished result keeps one row per offered plot: the title in text2, the colour in value,
  // and text1 empty because a scalar needs no measure. For the transient, text1 holds the
  // measure's name, such as "max".
  ASSERT_EQ(finished->m_presetPlots.size(), offered.size());
  for (std::size_t i = 0; i < offered.size(); ++i) {
    const auto& row = finished->m_presetPlots[i];
    EXPECT_EQ(std::string(row.text1), "") << i;
    EXPECT_EQ(std::string(row.text2), offered[i]) << i;
    EXPECT_EQ(std::string(row.text3), "") << i;
    EXPECT_EQ(row.shown, 1) << i;
    EXPECT_EQ(static_cast<zantrax::ColorRef>(row.value), colours[i]) << i;
  }

  // Again: the histogram template's plots are offered and replaced, the graph template keeps
  // its own and gains only the missing.
  ASSERT_TRUE(WithDialog<TFormEditPlotList>("btnMetaPlots", [&](auto& editor) {
    EXPECT_EQ(Titles(editor.m_plots), offered);
    // The first plot is "v(in)". Titles is called below without shownOnly, so hiding it here must
    // take it out of the histogram's list and not just switch off its display. The Monte Carlo
    // template still lists all three, and the result's rows drop from three to two.
    editor.m_plots.front()->SetDisplay(false);
    QTest::mouseClick(editor.LMDButtonOK, Qt::LeftButton);
  }));
  EXPECT_EQ(Titles(histogram->m_signalList), (std::vector<std::string>{"v(out)", "i(v1)"}));
  EXPECT_EQ(Titles(monteCarlo->m_signalList), offered);
  ASSERT_EQ(finished->m_presetPlots.size(), 2u);
  EXPECT_EQ(std::string(finished->m_presetPlots[0].text2), "v(out)");
}

TEST_F(TestsPanelPresets, HistogramPresetsOfATransientUseTheMetaPlotFormAndBuildNoGraph) {
  OpenRow("LMDButtonTran", panel->TabSheetMC, panel->PageControlMC, 1);
  // Counted before the dialog so that the comparison at the end shows no graph document was added
  // on the way.
  const int graphs = project->m_graphDocs.Count();
  ASSERT_EQ(simIF->FindSimulationResult(3), nullptr) << "never run";
  bool noGraph = false;
  ASSERT_TRUE(WithDialog<zantrax::TFormSetupMetaPlot>("btnMetaPlots", [&](auto& form) {
    // Noted inside the dialog and checked after it, because the form is not available once it has
    // closed.
    noGraph = form.m_graphDoc == nullptr;
    const QList<QListWidgetItem*> out = form.ctlSource->findItems("v(out)", Qt::MatchExactly);
    // front() on an empty list is undefined, so a missing source has to leave the lambda here.
    ASSERT_EQ(out.size(), 1);
    form.ctlSource->setCurrentItem(out.front());
    // The button applies to the current source, so "v(out)" has to be made current first. The pair
    // ends up as a row with text1 "max" and text2 "v(out)".
    QTest::mouseClick(form.btnMax, Qt::LeftButton);
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
  }));
  EXPECT_TRUE(noGraph);
  zantrax::CSimulationResult* kept = simIF->FindSimulationResult(3);
  ASSERT_NE(kept, nullptr) << "a new result made, registered and counted as finished";
  EXPECT_EQ(kept->GetSignalCount(), 0) << "an empty one";
  const auto& rows = kept->m_presetPlots;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(std::string(rows[0].text1), "max");
  EXPECT_EQ(std::string(rows[0].text2), "v(out)");
  EXPECT_EQ(project->m_graphDocs.Count(), graphs);
  EXPECT_TRUE(project->m_modified);
  // The next opening shows the list kept there.
  ASSERT_TRUE(WithDialog<zantrax::TFormSetupMetaPlot>("btnMetaPlots", [&](auto& form) {
    // The list comes from the result that the first opening registered; a form starting afresh
    // would show no entry.
    EXPECT_EQ(form.m_meta.Size(), 1);
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
  }));
}

// The histogram's entries are what the next Monte Carlo series measures: R1 at its extremes of
// 10 % over three runs, "max" of v(out) over the 2 ms of each run, binned in the real histogram
// graph.
TEST_F(TestsPanelPresets, TheHistogramsEntriesAreTheMeasuresOfTheNextMonteCarloSeries) {
  zantrax::TParameterDistribution* r1 = Varied(*tran, true, "R1", "resistance");
  ASSERT_NE(r1, nullptr);
  // Replaces the Gaussian that Varied set. With the tolerance of 10 read as a percentage, R1 takes
  // 900 or 1100 ohms and nothing between, which leaves two possible outcomes to check.
  r1->disttype = zantrax::kDistExtremes;
  r1->isPercentTol = true;
  // Varied leaves the Monte Carlo count alone, so the three runs are set here.
  tran->GetMonteCarloArray()->scenarioCount[0] = 3;
  OpenRow("LMDButtonTran", panel->TabSheetMC, panel->PageControlMC, 1);
  ASSERT_TRUE(WithDialog<zantrax::TFormSetupMetaPlot>("btnMetaPlots", [&](auto& form) {
    const QList<QListWidgetItem*> out = form.ctlSource->findItems("v(out)", Qt::MatchExactly);
    ASSERT_EQ(out.size(), 1);
    form.ctlSource->setCurrentItem(out.front());
    QTest::mouseClick(form.btnMax, Qt::LeftButton);
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
  }));
  if (!panel->Checked("LMDCheckBoxGraphHistogram")) ClickNamed(*panel, "LMDCheckBoxGraphHistogram");
  ClickNamed(*panel, "cltRunMC");
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
  CGraphDoc* histogram = nullptr;
  // Templates of the histogram type carry a mark and are passed over. AsGraphDoc gives null for
  // other kinds of document, and if several match, the last one in the list is taken.
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (CGraphDoc* d = g ? g->AsGraphDoc() : nullptr;
        d && d->m_graphType == CGraphDoc::kHistogram && !d->HasTemplateMark())
      histogram = d;
  ASSERT_NE(histogram, nullptr) << "the series' histogram";
  // The plot's title is built from the preset row as measure and signal: "max" and "v(out)" become
  // "max(v(out))".
  TQVSignal* max = histogram->FindSignal("max(v(out))", 0);
  ASSERT_NE(max, nullptr) << ::testing::PrintToString(Titles(histogram->m_signalList));
  // Each run's measure, read past the bins.
  const std::uint8_t binned = max->isHistogram;
  // With the flag set, GetLength and GetReal speak of bins; with it cleared they give the value
  // measured in each run. It is restored straight after the loop, because the bin checks below
  // read the same signal.
  max->isHistogram = 0;
  std::vector<double> measured;
  for (int i = 0; i < max->GetLength(); ++i) measured.push_back(max->GetReal(i));
  max->isHistogram = binned;
  ASSERT_EQ(measured.size(), 3u);
  // The output rises all the time, so its maximum is the value at 2 ms: 1 - exp(-2/1.1) = 0.838
  // for 1100 ohms and 1 - exp(-2/0.9) = 0.892 for 900. Which extreme a run gets is not fixed, so
  // either is accepted. The 0.5 % margin is about 0.004, far below the gap of 0.054.
  const double low = 1 - std::exp(-2e-3 / (1100 * 1e-6)), high = 1 - std::exp(-2e-3 / (900 * 1e-6));
  for (double v : measured) {
    const bool near = std::fabs(v - low) < low * 0.005 || std::fabs(v - high) < high * 0.005;
    EXPECT_TRUE(near) << v << " is neither " << low << " nor " << high;
  }
  // The bins count the three runs.
  double counted = 0;
  // Every run falls into some bin, so the counts add up to the number of runs wherever the slots
  // lie. Small whole numbers add exactly in double.
  for (int i = 0; i < max->GetLength(); ++i) counted += max->GetReal(i);
  ASSERT_TRUE(binned) << "binned by the histogram build";
  EXPECT_DOUBLE_EQ(counted, 3.0);
  // The window's bars stand at the slots with the counts, not the runs' measures.
  auto* window = histogram->GetGraphForm(false);
  ASSERT_NE(window, nullptr);
  auto* bars = window->FindSeries(max->GetFullTitle());
  ASSERT_NE(bars, nullptr);
  ASSERT_EQ(bars->Count(), max->GetLength());
  // The index signal holds the slot positions. Bar i must take its x from there and its height
  // from the count with the same index.
  TQVSignal* slots = max->GetIndexSignal();
  ASSERT_NE(slots, nullptr);
  for (int i = 0; i < bars->Count(); ++i) {
    EXPECT_DOUBLE_EQ(bars->XValue(i), slots->GetReal(i)) << "slot " << i;
    EXPECT_DOUBLE_EQ(bars->YValue(i), max->GetReal(i)) << "count of slot " << i;
  }
}

// ---------------------------------------------------------------- options

TEST_F(TestsPanelPresets, TheTwoDOptionsShowAndStoreTheNegatedColourFlags) {
  OpenRow("LMDButtonTran", panel->TabSheetSweep, panel->PageControlSweep, 0);
  // Both boxes say the opposite of the field they store: "same color" is ticked when
  // UniqueSignalColors is false, and "override" when keepPlotColors is false. The fields are set
  // here so that the boxes open in known and different states.
  tran->m_outputs.UniqueSignalColors = false;
  tran->keepPlotColors = true;
  ASSERT_TRUE(WithDialog<zantrax::TFormSetup2D>("LMDSpeedButton2DOptionsSweep", [](auto& form) {
    EXPECT_EQ(form.CheckBoxSameColor->text(),
              "All Signals in the same family use the same color.");
    EXPECT_TRUE(form.CheckBoxSameColor->isChecked());
    EXPECT_FALSE(form.CheckBoxOverride->isChecked());
    form.CheckBoxSameColor->click();
    form.CheckBoxOverride->click();
    QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
  }));
  // One click on each box flipped both: same color off gives unique colours true, override on
  // gives keepPlotColors false.
  EXPECT_TRUE(tran->m_outputs.UniqueSignalColors);
  EXPECT_FALSE(tran->keepPlotColors);
  EXPECT_TRUE(project->m_modified);
  // The Monte Carlo page's "Graph Options..." is the same command; Cancel keeps the flags.
  OpenRow("LMDButtonTran", panel->TabSheetMC, panel->PageControlMC, 0);
  ASSERT_TRUE(WithDialog<zantrax::TFormSetup2D>("LMDSpeedButton2DOptionsMC", [](auto& form) {
    EXPECT_FALSE(form.CheckBoxSameColor->isChecked());
    EXPECT_TRUE(form.CheckBoxOverride->isChecked());
    // OK would now store UniqueSignalColors as false; after Cancel it must still be true.
    form.CheckBoxSameColor->click();
    QTest::mouseClick(form.ButtonCancel, Qt::LeftButton);
  }));
  EXPECT_TRUE(tran->m_outputs.UniqueSignalColors);
}

TEST_F(TestsPanelPresets, SweepThreeDOptionsNameTheSweptParameterAndMarkItsAxis) {
  zantrax::TParameterDistribution* r1 = Varied(*tran, false, "R1", "resistance");
  ASSERT_NE(r1, nullptr);
  OpenRow("LMDButtonTran", panel->TabSheetSweep, panel->PageControlSweep, 1);
  struct Case {
    // The index of the radio button to click and whether it stands for Z: button 1 is Z, button 0
    // is Y.
    int axis;
    bool z;
  };
  // Z first and Y second, so the marks are seen to move over and back again. The Y choice is left
  // stored, and the next opening must show it as axis 0.
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    ASSERT_TRUE(WithDialog<zantrax::TForm3DGraphOptionsPreset>(
        "LMDSpeedButtonGraphOptionsSweep", [&](auto& form) {
          EXPECT_EQ(form.EditIndex2->text(), "R1.resistance");
          EXPECT_EQ(form.EditIndex1->text(), "TIME");
          ASSERT_TRUE(form.RadioGroupYorZ->isVisible());
          form.YorZButtons[static_cast<std::size_t>(c.axis)]->click();
          QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
        }));
    // Exactly one of the two marks is set after each OK, and the analysis's own sweepDepthAxis
    // agrees with the Z mark.
    EXPECT_EQ(r1->isZaxis, c.z) << c.axis;
    EXPECT_EQ(r1->isYaxis, !c.z) << c.axis;
    EXPECT_EQ(tran->sweepDepthAxis, c.z) << c.axis;
  }
  // The dialog shows the stored axis; "Triangular Surface" is refused with its message.
  platform::testing::Messages().Clear();
  ASSERT_TRUE(WithDialog<zantrax::TForm3DGraphOptionsPreset>(
      "LMDSpeedButtonGraphOptionsSweep", [&](auto& form) {
        EXPECT_EQ(form.IndependentAxis(), 0);
        // Style 1 is the triangular surface. The sweep answers with one message and keeps style 0,
        // while the Monte Carlo options accept the same style without a message.
        form.PlotStyleButtons[1]->click();
        QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
      }));
  const auto& said = platform::testing::Messages().messages;
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].text,
            "Triangular surface plots not supported at this point.  3D Point plots will be used "
            "instead.  Please contact us if this feature is important to you and we will move "
            "it up our priority queue.");
  EXPECT_EQ(said[0].caption, "Alert");
  EXPECT_EQ(said[0].buttons, platform::Buttons::Ok);
  EXPECT_EQ(tran->m_outputs.sweepStyle3d, 0);
}

TEST_F(TestsPanelPresets, MonteCarloThreeDOptionsListTheVariedParametersAndMoveTheMarks) {
  zantrax::TParameterDistribution* r1 = Varied(*tran, true, "R1", "resistance");
  // This second call refreshes the same array, and r1 is still used after it, so a refresh has to
  // keep the distributions that are already there.
  zantrax::TParameterDistribution* c1 = Varied(*tran, true, "C1", "capacitance");
  ASSERT_TRUE(r1 && c1);
  // X is marked on C1 and Z on R1, the reverse of the part order. The boxes must therefore follow
  // the marks, and a form that just picked the first item for X would be caught.
  r1->isXaxis = false;
  c1->isXaxis = true;
  r1->isZaxis = true;
  c1->isZaxis = false;
  OpenRow("LMDButtonTran", panel->TabSheetMC, panel->PageControlMC, 2);
  platform::testing::Messages().Clear();
  ASSERT_TRUE(
      WithDialog<zantrax::TForm3DGraphOptionsPreset>("LMDSpeedButton3DOptions", [&](auto& form) {
        const std::vector<std::string> both = PresetItems(form.ComboBoxSignalsX);
        EXPECT_EQ(both, PresetItems(form.ComboBoxSignalsZ));
        ASSERT_EQ(both.size(), 2u);
        EXPECT_EQ(form.ComboBoxSignalsX->currentText().toStdString(), "C1.capacitance");
        EXPECT_EQ(form.ComboBoxSignalsZ->currentText().toStdString(), "R1.resistance");
        ASSERT_TRUE(form.ComboBoxSignalsX->isVisible() && form.ComboBoxSignalsX->isEnabled());
        // The two choices are swapped, so OK has to clear each old mark as well as set the new
        // one; otherwise both parameters would end up with both marks.
        form.ComboBoxSignalsX->setCurrentText("R1.resistance");
        form.ComboBoxSignalsZ->setCurrentText("C1.capacitance");
        form.PlotStyleButtons[1]->click();
        QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
      }));
  EXPECT_TRUE(r1->isXaxis);
  EXPECT_FALSE(c1->isXaxis);
  EXPECT_TRUE(c1->isZaxis);
  EXPECT_FALSE(r1->isZaxis);
  EXPECT_EQ(tran->m_outputs.mcStyle3d, 1);
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
  // An empty Z choice keeps the Z mark; X still applies.
  ASSERT_TRUE(WithDialog<zantrax::TForm3DGraphOptionsPreset>(
      "LMDSpeedButton3DOptions", [&](auto& form) {
        form.ComboBoxSignalsX->setCurrentText("C1.capacitance");
        // Index -1 selects nothing, so the box has no text to look up. C1 then carries the X mark
        // and the Z mark together, and R1 carries neither.
        form.ComboBoxSignalsZ->setCurrentIndex(-1);
        QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
      }));
  EXPECT_TRUE(c1->isXaxis);
  EXPECT_FALSE(r1->isXaxis);
  EXPECT_TRUE(c1->isZaxis);
  EXPECT_FALSE(r1->isZaxis);
}

// ---------------------------------------------------------------- range edits and help

TEST_F(TestsPanelPresets, TheHistogramRangeEditsFollowTheDefaultBoxAndHoldTheEditShortcuts) {
  OpenRow("LMDButtonTran", panel->TabSheetMC, panel->PageControlMC, 1);
  auto* box = qobject_cast<QCheckBox*>(panel->Control("LMDCheckBoxUseDefHistMinMax"));
  QWidget* minimum = panel->Control("EditHistMinimum");
  QWidget* maximum = panel->Control("EditHistMaximum");
  // The first pass brings the box to a known state, and the other two take it through both
  // changes, whatever it was at the start. It ends ticked, with the edits disabled.
  for (const bool ticked : {true, false, true}) {
    if (box->isChecked() != ticked) ClickNamed(*panel, "LMDCheckBoxUseDefHistMinMax");
    EXPECT_EQ(minimum->isEnabled(), !ticked);
    EXPECT_EQ(maximum->isEnabled(), !ticked);
  }
  // Unticked once more, since a disabled edit cannot take the keyboard focus that the next steps
  // depend on.
  ClickNamed(*panel, "LMDCheckBoxUseDefHistMinMax");
  ASSERT_TRUE(minimum->isEnabled());
  auto* remove = form->findChild<QAction*>("MenuItemDelete");
  ASSERT_NE(remove, nullptr);
  // Kept for the comparison at the end. It must not be empty here, or the check that focus takes
  // the shortcut away would pass without anything having happened.
  const QKeySequence deleteKey = remove->shortcut();
  ASSERT_FALSE(deleteKey.isEmpty());
  // Focus goes to a widget only in the active window, and the change arrives through events, hence
  // the activation before setFocus and the processing after it.
  form->activateWindow();
  minimum->setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(remove->shortcut().isEmpty()) << "Delete typed in the edit is the edit's";
  QTest::keyClick(minimum, Qt::Key_Delete);
  // Moving the focus to another control of the same page ends the edit's hold, and the action must
  // get back exactly the shortcut it had.
  panel->Control("LMDCheckBoxUseDefHistMinMax")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(remove->shortcut(), deleteKey) << "the circuit's Delete again";
}

TEST_F(TestsPanelPresets, EveryOutputLocationHelpShowsTheSameText) {
  struct Help {
    QWidget* page;
    QTabWidget* inner;
    int tab;
    const char* button;
  };
  // One button each for the single run, the sweep, the Monte Carlo graph and the histogram; the
  // last two share a page and differ in the tab.
  const Help helps[] = {
      {panel->TabSheetSingle, nullptr, 0, "LMDSpeedButtonOutputLocation"},
      {panel->TabSheetSweep, panel->PageControlSweep, 0, "LMDSpeedButton30"},
      {panel->TabSheetMC, panel->PageControlMC, 0, "LMDSpeedButton1"},
      {panel->TabSheetMC, panel->PageControlMC, 1, "LMDSpeedButtonOutLocation"},
  };
  for (const Help& h : helps) {
    OpenRow("LMDButtonTran", h.page, h.inner, h.tab);
    QToolTip::hideText();
    ClickNamed(*panel, h.button);
    // The comparison is exact, so the leading spaces and the space before each line break count
    // too.
    EXPECT_EQ(QToolTip::text().toStdString(),
              "    Replace Existing: Replace the existing graphs & tables with new graphs and "
              "tables. \n    Keep Existing: Keep the existing graphs & tables. \n    Add To "
              "Existing: Keep the existing graphs & tables, but add new plots.\n\nIn each case, "
              "the 'existing' graph or table is one from the same type of test, and from the same "
              "circuit project.")
        << h.button;
  }
}

// A colour the user gave v(out) in the run's graph (as the plots editor's "Plot Color" leaves
// it) is the colour of v(out) in the next run's graph; with "Override plot colors from previous
// test run." ticked in the 2-D options, the next run's v(out) takes its own signal's colour.
TEST_F(TestsPanelPresets, TheNextRunKeepsTheGraphsPlotColorsUnlessTheOptionsOverrideThem) {
  OpenRow("LMDButtonTran", panel->TabSheetSingle);
  if (!panel->Checked("LMDCheckBoxGraph")) ClickNamed(*panel, "LMDCheckBoxGraph");
  // The plot is the copy drawn in the graph and the signal is the one in the simulation result.
  // They are kept apart because the test is about which of the two gives the colour.
  struct Drawn {
    TQVSignal* plot = nullptr;
    TQVSignal* signal = nullptr;
  };
  const auto run = [&]() -> Drawn {
    ClickNamed(*panel, "LMDSpeedButtonRunTest");
    for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
    // Cleared after reporting, so that a message from one run is not reported again by the next.
    platform::testing::Messages().Clear();
    auto* graph = dynamic_cast<CGraphDoc*>(simIF->FindGraphDoc(3, 0, 1));
    zantrax::CSimulationResult* result = simIF->FindSimulationResult(3);
    // Two null pointers stand for a run without a graph or a result; the ASSERT after each call
    // catches them.
    if (!graph || !result) return {};
    return {graph->FindSignal("v(out)", 0), result->FindSignal("v(out)")};
  };
  const Drawn first = run();
  ASSERT_TRUE(first.plot && first.signal);
  ASSERT_NE(first.plot->GetSeries(), nullptr);
  // The picked colour must differ from the signal's own, or keeping it could not be told from
  // falling back. If the signal is already 0x00A000, then 0xA00000 is taken.
  const zantrax::ColorRef picked = first.signal->GetColor() == 0x00A000 ? 0xA00000 : 0x00A000;
  first.plot->SetColor(picked);
  // The plot and its drawn series hold separate colours, so both are set here, and both are
  // checked after the later runs.
  first.plot->GetSeries()->SetColor(picked);

  const Drawn kept = run();
  ASSERT_TRUE(kept.plot && kept.signal);
  ASSERT_NE(kept.plot, first.plot) << "the next run's own graph";
  EXPECT_EQ(kept.plot->GetColor(), picked);
  ASSERT_NE(kept.plot->GetSeries(), nullptr);
  EXPECT_EQ(kept.plot->GetSeries()->GetColor(), picked);
  // The new result's signal does not have the picked colour, so the graph's plot can only have got
  // it from the previous graph.
  ASSERT_NE(kept.signal->GetColor(), picked);

  OpenRow("LMDButtonTran", panel->TabSheetSweep, panel->PageControlSweep, 0);
  ASSERT_TRUE(WithDialog<zantrax::TFormSetup2D>("LMDSpeedButton2DOptionsSweep", [](auto& form) {
    EXPECT_FALSE(form.CheckBoxOverride->isChecked());
    // The box starts unticked because keepPlotColors is still true; ticking it turns the field to
    // false for the next run.
    form.CheckBoxOverride->click();
    QTest::mouseClick(form.ButtonOK, Qt::LeftButton);
  }));
  EXPECT_FALSE(tran->keepPlotColors);
  OpenRow("LMDButtonTran", panel->TabSheetSingle);
  const Drawn fresh = run();
  ASSERT_TRUE(fresh.plot && fresh.signal);
  EXPECT_EQ(fresh.plot->GetColor(), fresh.signal->GetColor());
  EXPECT_NE(fresh.plot->GetColor(), picked);
  ASSERT_NE(fresh.plot->GetSeries(), nullptr);
  EXPECT_EQ(fresh.plot->GetSeries()->GetColor(), fresh.signal->GetColor());
}

// ---------------------------------------------------------------- meter and marker defaults

// Until "Done" has stored choices the dialog opens in its states at creation; the close box
// stores nothing, "Done" stores what it shows and the next opening shows that. Each opening is a
// dialog of its own, freed when it closes either way.
TEST_F(TestsPanelPresets, TheMeterAndMarkerDialogShowsTheStoredChoicesAndFreesItself) {
  // How the dialog is closed and what it must show on opening. The enabled state of the two unit
  // choices follows the same two flags.
  struct Opening {
    bool doneButton;
    bool amplitudeShown, phaseShown;  // as the dialog opens
  };
  // Each pass flips both boxes before closing. The first opens as amplitude only, and the close
  // box throws the flip away. The second therefore opens the same, and "Done" stores phase only.
  // The third opens as phase only, flips back, and "Done" stores amplitude only, which is checked
  // after the loop.
  const Opening openings[] = {{false, true, false}, {true, true, false}, {true, false, true}};
  for (const Opening& o : openings) {
    SCOPED_TRACE(o.doneButton ? "Done" : "the close box");
    // A QPointer turns null when its object is destroyed, so it can show that the dialog was freed
    // without touching it.
    QPointer<zantrax::TDefaultMeterMarkerDialog> seen;
    // Set up before the command below, because the dialog is handled while that command is
    // running.
    OnDialog act(watchdog, [&](QDialog& d) {
      auto* dialog = dynamic_cast<zantrax::TDefaultMeterMarkerDialog*>(&d);
      ASSERT_NE(dialog, nullptr);
      seen = dialog;
      // The program's global pointer must name the open dialog here and be null again once the
      // dialog is gone.
      EXPECT_EQ(zantrax::DefaultMeterMarkerDialog.data(), dialog);
      EXPECT_EQ(dialog->windowTitle(), "Default Meter & Marker Plots");
      EXPECT_EQ(dialog->CheckBoxAmp->isChecked(), o.amplitudeShown);
      EXPECT_EQ(dialog->DbMagChoice(), 0);
      EXPECT_EQ(dialog->ctlDbMag->isEnabled(), o.amplitudeShown);
      EXPECT_EQ(dialog->CheckBoxPhase->isChecked(), o.phaseShown);
      EXPECT_EQ(dialog->DegRadChoice(), 0);
      EXPECT_EQ(dialog->ctlDegRad->isEnabled(), o.phaseShown);
      EXPECT_TRUE(dialog->CheckBoxAmp->hasFocus());
      dialog->CheckBoxAmp->click();
      EXPECT_EQ(dialog->ctlDbMag->isEnabled(), !o.amplitudeShown);
      dialog->CheckBoxPhase->click();
      EXPECT_EQ(dialog->ctlDegRad->isEnabled(), !o.phaseShown);
      if (o.doneButton)
        QTest::mouseClick(dialog->LMDButton1, Qt::LeftButton);
      else
        dialog->close();
    });
    form->LMDSpeedButton69Click();
    // An object given to deleteLater is destroyed when its DeferredDelete event is delivered.
    // Sending those events here makes the null checks below independent of the next return to the
    // event loop.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(act.shown);
    EXPECT_TRUE(seen.isNull());
    EXPECT_TRUE(zantrax::DefaultMeterMarkerDialog.isNull());
  }
  const std::optional<zantrax::ComplexViewSettings> stored = form->app().GetMeterMarkerViews();
  // The optional has to hold a value before its fields are read below.
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->showMagnitude);
  EXPECT_FALSE(stored->showPhase);
}

// ---------------------------------------------------------------- the main path, run

TEST_F(TestsPanelPresets, PresetPlotsEditedBeforeTheFirstRunAreTheRunsGraph) {
  OpenRow("LMDButtonTran", panel->TabSheetSingle);
  bool added = false;
  ASSERT_TRUE(WithDialog<TFormEditPlotList>("LMDSpeedButtonPresetPlots", [&](auto& editor) {
    const QList<QListWidgetItem*> in = editor.ListBoxPlots->findItems("v(in)", Qt::MatchExactly);
    ASSERT_EQ(in.size(), 1);
    // Whatever selection the list opened with is dropped, so that Remove acts on "v(in)" and
    // nothing else.
    editor.ListBoxPlots->clearSelection();
    in.front()->setSelected(true);
    editor.ListBoxPlots->setCurrentItem(in.front());
    QTest::mouseClick(editor.LMDButtonRemove, Qt::LeftButton);
    EXPECT_TRUE(editor.ListBoxPlots->findItems("v(in)", Qt::MatchExactly).isEmpty());
    // Registered before the click on the add button, because that click does not return until the
    // signal window has closed.
    platform::testing::WhenModalUp("Edit Signal Plot", [&](QWidget& window) {
      auto& signal = dynamic_cast<zantrax::TFormEditSignalPlot&>(window);
      signal.EditPlotName->setText("twice");
      signal.MemoPlotExpression->setPlainText("v(out)*2");
      QTest::mouseClick(signal.LMDButtonOK, Qt::LeftButton);
      added = true;
      // If OK does not accept the entry, the window stays up and the click that opened it would
      // never return; reject closes it, and the checks on "twice" then fail instead.
      if (signal.isVisible()) signal.reject();
    });
    QTest::mouseClick(editor.LMDButtonAddCustom, Qt::LeftButton);
    QTest::mouseClick(editor.LMDButtonOK, Qt::LeftButton);
  }));
  ASSERT_TRUE(added);
  CGraphDoc* t = Template(3, 0, 1);
  ASSERT_NE(t, nullptr);
  TQVSignal* twice = t->FindSignal("twice", 0);
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(std::string(twice->text), "v(out)*2");
  EXPECT_EQ(twice->GetExpression(), nullptr) << "kept unevaluated";
  // Asked for shown plots only: the check is that "v(in)" is no longer displayed, whether or not
  // an entry for it remains. The run's graph is compared in the same way further down.
  EXPECT_EQ(Titles(t->m_signalList, true), (std::vector<std::string>{"v(out)", "twice"}));

  if (!panel->Checked("LMDCheckBoxGraph")) ClickNamed(*panel, "LMDCheckBoxGraph");
  ClickNamed(*panel, "LMDSpeedButtonRunTest");
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
  auto* graph = dynamic_cast<CGraphDoc*>(simIF->FindGraphDoc(3, 0, 1));
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(Titles(graph->m_signalList, true), (std::vector<std::string>{"v(out)", "twice"}));
  TQVSignal* index = graph->GetIndexSignal();
  TQVSignal* out = graph->FindSignal("v(out)", 0);
  TQVSignal* doubled = graph->FindSignal("twice", 0);
  ASSERT_TRUE(index && out && doubled);
  // The values at 1 ms, between the engine's time points around it.
  auto at1ms = [index](TQVSignal* s) -> double {
    // Linear interpolation on the first interval that contains 1 ms. With points at 0.996 and
    // 1.004 ms the result is halfway between the two values. If no interval contains 1 ms, NAN is
    // returned, and EXPECT_NEAR fails on it.
    for (int i = 1; i < index->GetLength(); ++i) {
      const double t0 = index->GetReal(i - 1), t1 = index->GetReal(i);
      if (t0 <= 1e-3 && 1e-3 <= t1)
        return s->GetReal(i - 1) + (s->GetReal(i) - s->GetReal(i - 1)) * (1e-3 - t0) / (t1 - t0);
    }
    return NAN;
  };
  // The interpolation uses the time signal's positions to read the other two, so all three must
  // have the same length.
  ASSERT_EQ(out->GetLength(), index->GetLength());
  ASSERT_EQ(doubled->GetLength(), index->GetLength());
  // 1 ms is one time constant, so the output stands at 0.632 V and the custom plot at 1.264. This
  // shows that the expression kept as text in the template was evaluated on the run's data.
  const double expected = 1.0 - std::exp(-1.0);  // 0.632
  EXPECT_NEAR(at1ms(out), expected, expected * 0.005);
  EXPECT_NEAR(at1ms(doubled), 2 * expected, 2 * expected * 0.005);
}

}  // namespace
}  // namespace zxtest
