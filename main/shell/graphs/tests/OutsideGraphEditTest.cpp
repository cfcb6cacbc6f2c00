// The graph options editor on entries users type: a range that is no number, has a decimal
// comma, is empty, reversed or of one value, and a logarithmic axis given a minimum at or
// below zero. Driven by QTest in the program's side panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <cstdlib>
#include <string>

#include "EditGraphForm.h"
#include "platform/TestSupport.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {
namespace {

using zantrax::GraphWindow;
using zantrax::TFormEditGraph;
using zantrax::charts::CChartAxis;

class OutsideGraphEdit : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    for (QAction* top : form->menuBar()->actions())
      if (top->text() == "&File" && top->menu())
        if (QAction* item = Find(top->menu(), "New Graph")) item->trigger();
    for (int p = 0; p < workspace().GetProjectCount(); ++p)
      for (zantrax::ProjectGraphDoc* g : workspace().GetProject(p)->m_graphDocs)
        if (auto* window = dynamic_cast<GraphWindow*>(g->GetForm())) graph = window;
    ASSERT_NE(graph, nullptr);
    graph->MakeActiveView();
    QTest::mouseClick(form->LMDSpeedButtonGraphEdit, Qt::LeftButton);
    for (QWidget* w : form->findChildren<QWidget*>())
      if (auto* found = dynamic_cast<TFormEditGraph*>(w)) editor = found;
    ASSERT_NE(editor, nullptr);
  }
  static QAction* Find(QMenu* menu, const QString& caption) {
    for (QAction* item : menu->actions()) {
      if (item->text() == caption) return item;
      if (item->menu())
        if (QAction* inner = Find(item->menu(), caption)) return inner;
    }
    return nullptr;
  }
  static void Reveal(QWidget* control) {
    for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
        if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
  }
  void Click(QAbstractButton* button) {
    Reveal(button);
    const bool marked = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
    QTest::mouseClick(button, Qt::LeftButton, {},
                      marked ? QPoint(6, button->height() / 2) : button->rect().center());
  }
  // Types the range into the left axis's entries and applies it.
  void Range(const char* minimum, const char* maximum) {
    Reveal(editor->EditMaximum);
    editor->EditMaximum->setText(maximum);
    editor->EditMinimum->setText(minimum);
    Click(editor->ButtonApplyRange);
  }
  static bool Sound(const CChartAxis& a) {
    return std::isfinite(a.Minimum()) && std::isfinite(a.Maximum()) && a.Minimum() < a.Maximum();
  }
  CChartAxis& Left() { return *graph->CurrentChart()->LeftAxis(); }

  GraphWindow* graph = nullptr;
  TFormEditGraph* editor = nullptr;
  ScriptedDialogs dialogs;
};

// Range entries that give no range: each is named in a message and the axis keeps its range
// (a decimal comma read as the number before it; reversed, equal or unreadable entries were
// taken or dropped without a word). Entries with suffixes give their range.
TEST_F(OutsideGraphEdit, RangeEntriesThatGiveNoRangeAreRefusedWithAMessage) {
  if (editor->CheckBoxAutomatic->isChecked()) Click(editor->CheckBoxAutomatic);
  struct Case {
    const char* minimum;
    const char* maximum;
    std::string said;  // empty: taken
    double low, high;
  };
  const Case cases[] = {
      {"0", "abc", "The Max value \"abc\" is not a number.", 0, 10},
      {"1,5", "3", "The Min value \"1,5\" is not a number.", 0, 10},
      {"", "", "The Max value \"\" is not a number.", 0, 10},
      {"0", "1e999", "The Max value \"1e999\" is not a number.", 0, 10},
      {"5", "-5", TFormEditGraph::kMaximumAboveMinimum, 0, 10},
      {"2", "2", TFormEditGraph::kMaximumAboveMinimum, 0, 10},
      {"-1k", "1Meg", "", -1000, 1e6},
      {" 2.5m", "4.5m ", "", 2.5e-3, 4.5e-3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.minimum) + " .. " + c.maximum);
    Range("0", "10");
    ASSERT_EQ(Left().Minimum(), 0);
    platform::testing::Messages().Clear();
    Range(c.minimum, c.maximum);
    if (c.said.empty()) {
      EXPECT_TRUE(platform::testing::Messages().Texts().empty());
    } else {
      ASSERT_EQ(platform::testing::Messages().Texts().size(), 1u);
      EXPECT_EQ(platform::testing::Messages().Last().text, c.said);
      EXPECT_EQ(platform::testing::Messages().Last().caption, "Error");
    }
    EXPECT_DOUBLE_EQ(Left().Minimum(), c.low);
    EXPECT_DOUBLE_EQ(Left().Maximum(), c.high);
    EXPECT_FALSE(graph->CurrentChart()->RenderImage(400, 300).isNull());
  }
}

// "Logarithmic" ticked on an axis from 0: refused with the message and the box cleared, so it
// tells what the axis is; with a positive range typed first, the axis takes both.
TEST_F(OutsideGraphEdit, ALogarithmicAxisTakesAPositiveRangeOnly) {
  if (editor->CheckBoxAutomatic->isChecked()) Click(editor->CheckBoxAutomatic);
  Range("0", "10");
  platform::testing::Messages().Clear();
  Click(editor->CheckBoxLogarithmic);
  EXPECT_FALSE(Left().Logarithmic());
  EXPECT_FALSE(editor->CheckBoxLogarithmic->isChecked());
  ASSERT_EQ(platform::testing::Messages().Texts().size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text, TFormEditGraph::kLogMinimumRefused);

  platform::testing::Messages().Clear();
  editor->EditMinimum->setText("1m");
  editor->EditMaximum->setText("10");
  Click(editor->CheckBoxLogarithmic);
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
  EXPECT_TRUE(Left().Logarithmic());
  EXPECT_TRUE(editor->CheckBoxLogarithmic->isChecked());
  EXPECT_DOUBLE_EQ(Left().Minimum(), 1e-3);

  // A minimum of 0 typed for the logarithmic axis: the message, and the range stays.
  Range("0", "100");
  ASSERT_EQ(platform::testing::Messages().Texts().size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text, TFormEditGraph::kLogRangeRefused);
  EXPECT_TRUE(Left().Logarithmic());
  EXPECT_DOUBLE_EQ(Left().Minimum(), 1e-3);
  EXPECT_DOUBLE_EQ(Left().Maximum(), 10);
  EXPECT_FALSE(graph->CurrentChart()->RenderImage(400, 300).isNull());
}

// Ranges at the ends of what numbers hold: the whole span of doubles, a span of a few units in
// the last digit, values near the smallest normal number. Each is taken or refused with a
// message; a taken one is the axis's range and the chart draws.
TEST_F(OutsideGraphEdit, RangesAtTheEndsOfNumbersDrawOrAreRefused) {
  if (editor->CheckBoxAutomatic->isChecked()) Click(editor->CheckBoxAutomatic);
  struct Case {
    const char* minimum;
    const char* maximum;
  };
  for (const Case& c :
       {Case{"-1e308", "1e308"}, Case{"1", "1.0000000000000004"}, Case{"1e-307", "3e-307"},
        Case{"-1e-320", "1e-320"}, Case{"1e300", "1e301"}}) {
    SCOPED_TRACE(std::string(c.minimum) + " .. " + c.maximum);
    Range("0", "10");
    platform::testing::Messages().Clear();
    Range(c.minimum, c.maximum);
    const auto said = platform::testing::Messages().Texts();
    if (said.empty()) {
      EXPECT_EQ(Left().Minimum(), std::strtod(c.minimum, nullptr));
      EXPECT_EQ(Left().Maximum(), std::strtod(c.maximum, nullptr));
    } else {
      ASSERT_EQ(said.size(), 1u);
      EXPECT_NE(said[0].find(c.maximum), std::string::npos) << said[0];
      EXPECT_EQ(Left().Minimum(), 0);
      EXPECT_EQ(Left().Maximum(), 10);
    }
    ASSERT_TRUE(Sound(Left()));
    EXPECT_FALSE(graph->CurrentChart()->RenderImage(400, 300).isNull());
  }
}

}  // namespace
}  // namespace zxtest
