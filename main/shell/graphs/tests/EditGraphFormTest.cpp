// The graph options editor in the program's side panel, opened from a new graph's "Edit Graph"
// button and driven by QTest: its pages show the graph's chart, changes reach the chart at
// once, and the saved pages are the look of the next new graph.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <tuple>

#include "EditGraphFixture.h"
#include "TSchematicForm.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {
namespace {

using zantrax::GraphWindow;
using zantrax::TFormEditGraph;
using zantrax::charts::Alignment;
using EditGraph = EditGraphProgram;

TEST_F(EditGraph, ThePagesShowTheNewGraphsChartWithTheirCaptions) {
  const std::vector<std::string> pages = {"&Basic", "&Text", "&Axes", "&3D", "&Circle"};
  ASSERT_EQ(editor->PageControlGraphSetup->count(), 5);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(editor->PageControlGraphSetup->tabText(i).toStdString(), pages[i]);
  EXPECT_FALSE(editor->PageControlGraphSetup->isTabVisible(4)) << "a cartesian chart";
  const std::pair<QAbstractButton*, const char*> captions[] = {
      {editor->LMDCheckBoxScrollArrows, "Scroll-Arro&ws"},
      {editor->CBClipPoints, "&Clip Points"},
      {editor->LMDCheckBoxLegend2, "Show &Legend"},
      {editor->CheckBoxLegendCheckBoxes, "C&heck-boxes"},
      {editor->CheckBoxFontSeriesColor, "&Font Series Color"},
      {editor->CheckBoxFootSizeToText, "Size border to Text"},
      {editor->CheckBoxAutomatic, "A&uto"},
      {editor->CheckBoxMajorGrid, " Major Grid"},
      {editor->LMDCheckBoxAxisMetricSuffix, "Use Metric Suffix, e.g. 1.3M"},
      {editor->CheckBox3D, "&3 Dimensions"},
      {editor->ButtonApplyRange, "Apply Above Changes"},
      {editor->ButtonSaveAll, "Save All"}};
  for (const auto& [button, caption] : captions) EXPECT_EQ(button->text().toStdString(), caption);

  // The defaults of an empty settings store, as the window loaded them.
  EXPECT_EQ(editor->ComboBoxUnits->currentText(), "Pixels");
  EXPECT_EQ(editor->CSpinEditTopMargin->value(), 5);
  EXPECT_EQ(editor->LMDSpinEditLeftMargin->value(), 5);
  EXPECT_EQ(editor->CSpinEditRightMargin->value(), 2);
  EXPECT_EQ(editor->CSpinEditBottomMargin->value(), 5);
  EXPECT_TRUE(editor->LMDCheckBoxScrollArrows->isChecked());
  EXPECT_TRUE(editor->CheckBoxTitleShow->isChecked());
  EXPECT_TRUE(editor->RadioTitleAlignment[0]->isChecked());
  EXPECT_FALSE(editor->CheckBoxFootShow->isChecked());
  EXPECT_EQ(editor->ComboBoxLegendPosition->currentText(), "Right");
  EXPECT_EQ(editor->ComboBoxAxis->currentText(), "Left Axis");
  EXPECT_EQ(editor->ComboBoxAxis->itemText(5), "Depth Top Axis");
  EXPECT_TRUE(editor->RadioGroupUseIntervals[0]->isChecked());
  EXPECT_EQ(editor->RadioGroupUseIntervals[0]->text(), "Auto");
  EXPECT_EQ(editor->SpinEditDivisions->value(), 9);
  EXPECT_EQ(editor->SpinEditMinSeparation->value(), 1);
  EXPECT_EQ(editor->EditMaximum->text(),
            QString::fromStdString(std::string(zantrax::FormatEngineeringBare(10.0))));

  // Another axis chosen in the list shows that axis.
  Chart().BottomAxis()->tickLength = 7;
  editor->ComboBoxAxis->setCurrentIndex(0);
  EXPECT_EQ(graph->m_selectedAxis, Chart().BottomAxis());
  EXPECT_EQ(editor->SpinEditTickLength->value(), 7);
}

// At the program's own window size every control of every page lies inside the side panel and
// the panel inside the window: none is cut off at the right edge.
TEST_F(EditGraph, EveryControlOfEveryPageLiesInsideTheShownPanel) {
  QWidget* panel = form->PageControlTabSheet;
  ASSERT_TRUE(editor->isVisible());
  ASSERT_GT(panel->width(), 0);
  const QRect inWindow(panel->mapTo(form.get(), QPoint(0, 0)), panel->size());
  EXPECT_TRUE(form->rect().contains(inWindow)) << "the panel lies outside the window";
  for (const std::string& cut : CutOffControls(editor, panel)) ADD_FAILURE() << cut;
}

TEST_F(EditGraph, ChangedControlsReachTheChartAtOnce) {
  ASSERT_TRUE(Chart().clipPoints);
  Click(editor->CBClipPoints);

  EXPECT_FALSE(Chart().clipPoints);
  editor->ComboBoxUnits->setCurrentIndex(1);
  EXPECT_TRUE(Chart().marginsPercent);
  EXPECT_EQ(editor->CSpinEditTopMargin->maximum(), 99);
  Reveal(editor->CSpinEditTopMargin);
  editor->CSpinEditTopMargin->setFocus();
  editor->CSpinEditTopMargin->selectAll();
  QTest::keyClicks(editor->CSpinEditTopMargin, "12");
  EXPECT_EQ(Chart().marginTop, 12);
  editor->ComboBoxLegendPosition->setCurrentIndex(3);
  Click(editor->LMDCheckBoxLegend);
  EXPECT_TRUE(Chart().legendVisible);
  EXPECT_EQ(Chart().legendAlignment, Alignment::Bottom);
  EXPECT_TRUE(editor->LMDCheckBoxLegend2->isChecked()) << "both Show Legend boxes agree";
  Click(editor->LMDCheckBoxScrollArrows);
  EXPECT_FALSE(graph->ChartScrollArrowLeft.active);
  EXPECT_FALSE(graph->ChartScrollArrowBottom.active);
  // The left axis: a stored separation of 0 is drawn as 1; the range waits for its button.
  editor->SpinEditMinSeparation->setValue(0);
  EXPECT_EQ(Chart().LeftAxis()->labelsSeparation, 1);
  editor->EditMaximum->setText("2.5");
  EXPECT_EQ(Chart().LeftAxis()->Maximum(), 10.0);
  Click(editor->ButtonApplyRange);
  EXPECT_EQ(Chart().LeftAxis()->Maximum(), 2.5);
  Click(editor->RadioGroupUseIntervals[1]);
  EXPECT_EQ(graph->m_axisSettings[2].incrementMode, 0);
  // A colour box asks the colour dialog.
  dialogs.colors = {0x00FF00u};
  Click(editor->ColorBoxGraph);
  EXPECT_EQ(Chart().backWallColor, QColor(0, 255, 0));
  const QImage shown = Chart().PlotArea()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0, 255, 0))
      << "the shown chart has the new wall";
}

TEST_F(EditGraph, TheDefaultNumberFormatFollowsTheDigitsAndTheMetricSuffix) {
  zantrax::CGraphDoc* doc = graph->Document();
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(editor->LMDCheckBoxUseMetricSuffix->isChecked());
  EXPECT_FALSE(editor->ComboBoxValuesFormat->isEnabled());
  editor->LMDSpinEditNumDigits->setValue(2);
  EXPECT_EQ(doc->m_sigDigits, 2);
  EXPECT_EQ(editor->ComboBoxValuesFormat->currentText(), "0.000000e-0");
  EXPECT_EQ(Chart().LeftAxis()->valueFormat, "0.000000e-0");

  // An axis with a format of its own keeps it.
  graph->m_axisSettings[0].ownFormat = 1;
  Chart().BottomAxis()->valueFormat = "0.0";
  Click(editor->LMDCheckBoxUseMetricSuffix);
  EXPECT_EQ(doc->m_numberFormat, 0);
  EXPECT_EQ(editor->ComboBoxValuesFormat->currentText(), "0.###");
  EXPECT_EQ(std::string(doc->m_valuesFormat), "0.###");
  EXPECT_EQ(Chart().LeftAxis()->valueFormat, "0.###");
  EXPECT_EQ(Chart().BottomAxis()->valueFormat, "0.0");
  EXPECT_TRUE(editor->ComboBoxValuesFormat->isEnabled());
  EXPECT_FALSE(editor->LMDSpinEditNumDigits->isEnabled());

  // "File..." saves the graph through the save dialog.
  const std::string path = (TestDir() / "edited.tee").string();
  std::filesystem::remove(path);
  dialogs.answers = {path};
  Click(editor->LMDSpdBtnFile);
  ASSERT_FALSE(dialogs.calls.empty());
  EXPECT_EQ(dialogs.calls.back().kind, "save");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::string(doc->GetTitle()), "edited");
}

// A graph that words its labels with the metric suffix and holds no pattern of its own shows,
// in its disabled "Format" box, the exponent pattern its digits give; a pattern it holds is
// shown as it is. Showing it changes nothing of the graph.
TEST_F(EditGraph, TheFormatBoxOfAMetricSuffixGraphShowsThePatternItsDigitsGive) {
  zantrax::CGraphDoc* doc = graph->Document();
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->m_numberFormat, 1);
  EXPECT_EQ(editor->ComboBoxValuesFormat->currentText().toStdString(),
            "0.0000" + std::string(static_cast<std::size_t>(doc->m_sigDigits), '0') + "e-0")
      << "the new graph's box";
  struct Case {
    std::int16_t digits;
    const char* pattern;
    const char* shown;
  };
  for (const Case& c : {Case{3, "", "0.0000000e-0"}, Case{0, "", "0.0000e-0"},
                        Case{5, "", "0.000000000e-0"}, Case{2, "0.00e-0", "0.00e-0"}}) {
    doc->m_sigDigits = c.digits;
    doc->m_valuesFormat = c.pattern;
    editor->SetChart(graph, graph->CurrentChart());
    EXPECT_EQ(editor->ComboBoxValuesFormat->currentText(), c.shown) << c.digits << c.pattern;
    EXPECT_FALSE(editor->ComboBoxValuesFormat->isEnabled());
    EXPECT_EQ(std::string(doc->m_valuesFormat), c.pattern) << "binding wrote the pattern";
  }
}

// What a saved page stores and what the next new graph makes of it.
TEST_F(EditGraph, SavedPagesAreTheLookOfTheNextNewGraph) {
  struct Case {
    const char* name;
    std::function<void()> edit;
    const char* page;
    std::vector<std::tuple<const char*, const char*, const char*>> stored;
    std::function<void(GraphWindow&)> check;
  };
  const Case cases[] = {
      {"units in percent",
       [&] { editor->ComboBoxUnits->setCurrentIndex(1); },
       "&Basic",
       {{"Graph General", "Margin Units", "1"}, {"Graph General", "Margins Right", "2"}},
       [](GraphWindow& w) { EXPECT_TRUE(w.CurrentChart()->marginsPercent); }},
      {"legend at the bottom",
       [&] {
         editor->ComboBoxLegendPosition->setCurrentIndex(3);
         Click(editor->LMDCheckBoxLegend);
       },
       "Legend",
       {{"Graph Legend", "Alignment", "3"}, {"Graph Legend", "Show Legend", "1"}},
       [](GraphWindow& w) {
         EXPECT_EQ(w.CurrentChart()->legendAlignment, Alignment::Bottom);
         EXPECT_TRUE(w.CurrentChart()->legendVisible);
       }},
      {"separation 0",
       [&] { editor->SpinEditMinSeparation->setValue(0); },
       "Label",
       {{"Graph Axes_2", "Min. Separation", "0"}},
       [](GraphWindow& w) { EXPECT_EQ(w.CurrentChart()->LeftAxis()->labelsSeparation, 1); }},
      {"dashed grid",
       [&] { editor->ComboBoxGridStyle->setCurrentIndex(1); },
       "Major",
       {{"Graph Axes_2", "Grid Style", "1"}, {"Graph Axes_2", "Small Dots", "0"}},
       [](GraphWindow& w) {
         EXPECT_EQ(w.CurrentChart()->LeftAxis()->grid.style, zantrax::charts::PenStyle::Dash);
         EXPECT_FALSE(w.CurrentChart()->LeftAxis()->gridSmallDots);
       }},
      {"small dots",
       [&] { editor->ComboBoxGridStyle->setCurrentIndex(5); },
       "Major",
       {{"Graph Axes_2", "Grid Style", "5"}, {"Graph Axes_2", "Small Dots", "1"}},
       [](GraphWindow& w) { EXPECT_TRUE(w.CurrentChart()->LeftAxis()->gridSmallDots); }},
      {"number of intervals",
       [&] {
         Click(editor->RadioGroupUseIntervals[1]);
         editor->SpinEditDivisions->setValue(4);
       },
       "Scale",
       {{"Graph Axes_2", "UseIncrement", "0"},
        {"Graph Axes_2", "UseAutoScale", "0"},
        {"Graph Axes_2", "# Divisions", "4"}},
       [](GraphWindow& w) {
         EXPECT_EQ(w.m_axisSettings[2].incrementMode, 0);
         EXPECT_EQ(w.m_axisSettings[2].divisions, 4);
       }},
      {"footer shown",
       [&] { Click(editor->CheckBoxFootShow); },
       "Footer",
       {{"Graph Foot", "Show Footer", "1"}, {"Graph Foot", "Alignment", "2"}},
       [](GraphWindow& w) { EXPECT_TRUE(w.CurrentChart()->footVisible); }},
      {"3-D zoom",
       [&] { editor->SBZoom->setValue(150); },
       "&3D",
       {{"Graph 3D", "Zoom", "150"}},
       [](GraphWindow& w) { EXPECT_EQ(w.CurrentChart()->view3DOptions.zoom, 150); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.edit();
    SavePage(c.page);
    for (const auto& [section, key, value] : c.stored)
      EXPECT_EQ(Stored(section, key), value) << key;
    GraphWindow next;  // a new graph takes the store's look when it is made
    c.check(next);
  }
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
}

TEST_F(EditGraph, SaveAllStoresThePlotColoursAndEveryAxisAndTheReloadTakesTheStore) {
  // Two custom axes: positions 0 to 7.
  ASSERT_NE(graph->AddCustomAxis(nullptr, "V(out)"), nullptr);
  ASSERT_NE(graph->AddCustomAxis(nullptr, "I(R1)"), nullptr);
  editor->SetChart(graph, graph->CurrentChart());
  ASSERT_EQ(Chart().AxisCount(), 8);
  EXPECT_EQ(editor->ComboBoxAxis->itemText(6), "V(out)");
  app().m_plotColors[0] = 123;
  Click(editor->ButtonSaveAll);
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
  EXPECT_EQ(Stored("Graph Plot Colors", "Color1"), "123");
  EXPECT_EQ(Stored("Graph Plot Colors", "Color16"), "16777215");
  // Every position takes its own axis's values.
  for (int i = 0; i < Chart().AxisCount(); ++i)
    EXPECT_EQ(Stored("Graph Axes_" + std::to_string(i), "Min. Separation"),
              std::to_string(Chart().Axis(i)->labelsSeparation))
        << i;
  EXPECT_EQ(Stored("Graph Axes_8", "Min. Separation"), "<none>");
  app().m_plotColors[0] = 0;
  GraphWindow next;
  EXPECT_EQ(next.LoadPlotColor(1), 123u);

  // The reload command puts the store's values onto the chart and into the pages.
  app().m_settings.SetInt(std::string(zantrax::shell::kSettingsKey) + "\\Settings\\Graph General",
                          "Margins Top", 17);
  Click(editor->SpeedButtonLoadReg);
  EXPECT_EQ(Chart().marginTop, 17);
  EXPECT_EQ(editor->CSpinEditTopMargin->value(), 17);
}

}  // namespace
}  // namespace zxtest
