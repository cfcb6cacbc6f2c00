// The plot list editor in the program as it starts, over the AC result of a real RC run (engine
// library, ngspice), filled as the plots editor's "Set Plots..." fills it: the complex views of
// the run's signals offered, one added with "Add -->", an expression plot written in the signal
// plot form, and the plot list read back after OK.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QTest>
#include <cmath>

#include "RCRunSupport.h"
#include "platform/WidgetTestSupport.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/grapheditors/EditPlotListForm.h"
#include "zantrax/grapheditors/EditSignalPlotForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using zantrax::TFormEditPlotList;
using zantrax::TQVSignal;

// A null signal gives an empty vector, as the pointer is tested in the loop condition. Only real
// values are read.
std::vector<double> Values(TQVSignal* s) {
  std::vector<double> values;
  for (int i = 0; s && i < s->GetLength(); ++i) values.push_back(s->GetReal(i));
  return values;
}

class PlotListRuns : public RCTransientRuns {
 protected:
  void SetUp() override {
    RCTransientRuns::SetUp();
    // Without the base fixture's project and form the steps below would use null pointers.
    if (HasFatalFailure()) return;
    zantrax::CCktDoc* doc = project->m_schematics.Get(0);
    ASSERT_TRUE(doc && doc->Ctl());
    auto* control = dynamic_cast<platform::automation::ScriptedControl*>(doc->Ctl()->control());
    ASSERT_NE(control, nullptr);
    // The control's reply stands in for a drawn schematic and must be set before the batch run.
    // The source has an AC amplitude of 1, so v(out) is directly the gain of the filter.
    control->Answer(Id("GetDeckBody"),
                    platform::automation::Variant(
                        std::string("V1 in 0 DC 0 AC 1\r\nR1 in out 1k\r\nC1 out 0 1u\r\n")));
    // Only the AC analysis is to run. It has kind 2, the number used below for its parameters, its
    // result and its graph.
    simIF->SetTranEnabled(false);
    simIF->SetACEnabled(true);
    zantrax::CSimulation* ac = simIF->GetAnalysis(2);
    ac->SetParamByKeyword("step_by", "dec");
    ac->SetParamByKeyword("start", "10");
    ac->SetParamByKeyword("stop", "10k");
    form->RunBatchClick();
    result = simIF->FindSimulationResult(2);
    ASSERT_NE(result, nullptr);
    // The last cartesian graph of kind 2 is taken; null entries and other documents are passed
    // over.
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (zantrax::CGraphDoc* doc = g ? g->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == zantrax::CGraphDoc::kCartesian && doc->m_analysisKind == 2)
        graph = doc;
    ASSERT_NE(graph, nullptr);
    platform::testing::Messages().Clear();
  }

  zantrax::CSimulationResult* result = nullptr;
  zantrax::CGraphDoc* graph = nullptr;
};

TEST_F(PlotListRuns, AnACRunsViewsAreAddedAndAnExpressionPlotWrittenAsTheOpenerReadsThem) {
  // The dialog's fields are filled before show(), in the opener's place.
  auto dialog = std::make_unique<TFormEditPlotList>(form.get());
  dialog->m_templateMode = false;
  dialog->m_complexAvailable = result->GetSimulation()->HasComplexResults();
  dialog->m_templateResult = result;
  dialog->m_backgroundColor = graph->GetBackgroundColor();
  dialog->LMDEditGraphName->setText(QString::fromStdString(graph->GetTitle()));
  for (TQVSignal* plot : graph->m_signalList)
    if (plot) {
      // The dialog gets clones, so its edits leave the graph's own plots alone, and one reference
      // is taken for each entry in its list. Null plots are not copied.
      auto* copy = static_cast<TQVSignal*>(plot->Clone());
      copy->Retain();
      dialog->m_plots.push_back(copy);
    }
  // Counted after the copying, so skipped null plots do not upset the size expected at the end.
  const std::size_t handed = dialog->m_plots.size();
  dialog->show();
  ASSERT_TRUE(dialog->m_complexAvailable) << "an AC analysis gives complex signals";
  EXPECT_TRUE(dialog->LMDRadioGroupComplexChoice->isEnabled());
  ASSERT_FALSE(dialog->ListBoxSource->findItems("VDB(out)", Qt::MatchExactly).isEmpty())
      << "the magnitude in decibels of the run's v(out)";
  EXPECT_FALSE(dialog->ListBoxSource->findItems("VP_DEG(out)", Qt::MatchExactly).isEmpty());

  QListWidgetItem* gain = dialog->ListBoxSource->findItems("VDB(out)", Qt::MatchExactly).front();
  dialog->ListBoxSource->setCurrentItem(gain);
  QTest::mouseClick(dialog->LMDButtonAdd, Qt::LeftButton);
  // The source line is written VDB(out), but the plot made from it is found under the lower-case
  // name.
  TQVSignal* added = dialog->FindPlot("vdb(out)");
  ASSERT_NE(added, nullptr);
  EXPECT_FALSE(dialog->ListBoxPlots->findItems("vdb(out)", Qt::MatchExactly).isEmpty());
  // A 1 kOhm, 1 uF low-pass from 10 Hz to 10 kHz: about 0 dB, then about -36 dB.
  const std::vector<double> db = Values(added);
  ASSERT_GT(db.size(), 2u);
  EXPECT_NEAR(db.front(), 0.0, 0.1);
  // The corner lies at 1 / (2 pi 1 ms), about 159 Hz. At 10 kHz the frequency is 62.8 times that,
  // and 20 log10(62.8) is 36 dB of loss; at 10 Hz the loss is only about 0.02 dB.
  EXPECT_NEAR(db.back(), -36.0, 0.5);
  // Coloured from the application's table, which its start-up filled.
  const auto& colors = zantrax::CoreContext::Get().plotColors;
  // The mask compares the 24 colour bits and ignores the byte above them.
  EXPECT_NE(std::find(colors.begin(), colors.end(), added->GetColor() & 0xFFFFFF), colors.end());

  // Registered before the button is pressed, since the click does not come back until the modal
  // form is closed.
  platform::testing::WhenModalUp("Edit Signal Plot", [](QWidget& window) {
    auto& editor = dynamic_cast<zantrax::TFormEditSignalPlot&>(window);
    editor.EditPlotName->setText("half");
    editor.MemoPlotExpression->setPlainText("vdb(out)/2");
    QTest::mouseClick(editor.LMDButtonOK, Qt::LeftButton);
    // If OK was refused the form is still open; rejecting it keeps the test from hanging, and the
    // missing plot is then reported by the assertion on half.
    if (editor.isVisible()) editor.reject();
  });
  QTest::mouseClick(dialog->LMDButtonAddCustom, Qt::LeftButton);
  TQVSignal* half = dialog->FindPlot("half");
  ASSERT_NE(half, nullptr);
  const std::vector<double> halves = Values(half);
  ASSERT_EQ(halves.size(), db.size());
  // The expression is worked out point by point: a sample of -36 dB must give -18.
  for (std::size_t i = 0; i < db.size(); ++i) EXPECT_NEAR(halves[i], db[i] / 2, 1e-9) << i;
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());

  QTest::mouseClick(dialog->LMDButtonOK, Qt::LeftButton);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  // Two plots were added to those handed over, in order. With two handed over there are four, and
  // half stands last at index 3.
  ASSERT_EQ(dialog->m_plots.size(), handed + 2);
  EXPECT_EQ(dialog->m_plots[handed + 1], half);
  // After OK each plot's id equals its position in the list, counted from 0.
  for (std::size_t i = 0; i < dialog->m_plots.size(); ++i)
    EXPECT_EQ(dialog->m_plots[i]->GetId(), static_cast<int>(i));
  // Destroyed while its parent form is alive; Qt then takes it off the parent's child list, so it
  // is not deleted twice.
  dialog.reset();
}

}  // namespace
}  // namespace zxtest
