// Meta plots in the program as shipped (its own start-up, the real schematic control, the
// starter parts database, ngspice): a 1 V step into R1 and C1 (1 uF), ".tran 10u 1m", R1 swept
// 1k, 2k, 3k by the sweep runner; v(out) is the net between R1 and C1, by its deck name. The plots editor's "Histogram" page shows for the sweep's
// graph; "Set Plots..." with "Max" and "Mean" of v(out) gives one value per run: 1 - e^(-T/RC)
// and 1 - (RC/T)(1 - e^(-T/RC)); "rise" at 0.25 gives RC ln(4/3). "Edit Meta Plot List..." of
// the graph menu opens the same form on the graph.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "RealEngineSupport.h"
#include "MetaPlotRunSupport.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/grapheditors/MetaPlotSetupForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::TEditPlotsForm;
using zantrax::TFormSetupMetaPlot;

class MetaPlotRuns : public SweptRCProgram {
 protected:
  static std::vector<double> Values(zantrax::TQVSignal* s) {
    std::vector<double> out;
    for (int i = 0; s && i < s->GetLength(); ++i) out.push_back(s->GetReal(i));
    return out;
  }
  static void ExpectWithin(const std::vector<double>& got, const std::vector<double>& want,
                           double share) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
      EXPECT_NEAR(got[i], want[i], std::fabs(want[i]) * share) << i;
  }
  // The form acted on while it is up (then closed by act, or cancelled); whether it came.
  bool WithMetaForm(const std::function<void()>& open,
                    const std::function<void(TFormSetupMetaPlot&)>& act) {
    bool came = false;
    OnDialog dialog(watchdog, [&](QDialog& d) {
      auto* f = dynamic_cast<TFormSetupMetaPlot*>(&d);
      if (!f) return;
      came = true;
      act(*f);
    });
    open();
    QApplication::processEvents();
    return came;
  }

};

TEST_F(MetaPlotRuns, SetPlotsMeasuresEachRunOfTheSweepAndTheMenuOpensTheSameForm) {
  const std::string out = Out();
  const std::string max = "max(" + out + ")", mean = "mean(" + out + ")";
  TEditPlotsForm* editor = OpenEditor();
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->GetGraphDoc(), graph);
  QTabWidget* pages = editor->PageControlGraphSetup;
  EXPECT_TRUE(pages->isTabVisible(pages->indexOf(editor->TabSheetHistogram)))
      << "a graph of sub-runs offers its meta plots";
  pages->setCurrentWidget(editor->TabSheetHistogram);

  const bool came = WithMetaForm(
      [&] { QTest::mouseClick(editor->btnMetaPlots, Qt::LeftButton); },
      [&](TFormSetupMetaPlot& f) {
        EXPECT_EQ(f.windowTitle(), "Set up Meta Plots");
        const auto found = f.ctlSource->findItems(QString::fromStdString(out), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << out << " offered";
        EXPECT_TRUE(f.ctlSource->findItems(QString::fromStdString(out + "[0]"), Qt::MatchExactly)
                        .isEmpty());
        QTest::mouseClick(f.ctlSource->viewport(), Qt::LeftButton, {},
                          f.ctlSource->visualItemRect(found.front()).center());
        QTest::mouseClick(f.btnMax, Qt::LeftButton);
        QTest::mouseClick(f.btnMean, Qt::LeftButton);
        ASSERT_EQ(f.ctlDest->count(), 2);
        EXPECT_EQ(f.ctlDest->item(0)->text().toStdString(), max);
        EXPECT_EQ(f.ctlDest->item(1)->text().toStdString(), mean);
        QTest::mouseClick(f.btnOK, Qt::LeftButton);
      });
  ASSERT_TRUE(came) << "no meta-plot form";
  FailOnMessages();
  ExpectWithin(Values(graph->FindSignal(max, 0)), {0.632, 0.393, 0.283}, 0.005);
  ExpectWithin(Values(graph->FindSignal(mean, 0)), {0.3679, 0.2131, 0.1496}, 0.005);
  EXPECT_NE(window->FindSeries(max), nullptr) << "the graph draws its meta plots";
  // One point per run, at the run's number: not at the first times of the transient.
  ASSERT_NE(graph->FindSignal(max, 0), nullptr);
  EXPECT_EQ(Values(graph->FindSignal(max, 0)->GetIndexSignal()), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(window->FindSeries(out + "[0]"), nullptr) << "the run curves are gone";
  // Across, the runs the values stand over, not the transient's time.
  EXPECT_EQ(window->CurrentChart()->BottomAxis()->titleCaption.toStdString(), "meta_index");

  zantrax::MetaPlotList rise;
  rise.Append(out, "rise", "0.25", 0xFF, 1);
  graph->BuildMetaPlots(rise);
  ExpectWithin(Values(graph->FindSignal("rise(" + out + ", 0.25)", 0)),
               {0.2877e-3, 0.5754e-3, 0.8630e-3}, 0.005);

  // "Edit Meta Plot List..." of the graph menu, judged as its menu opens.
  QAction* entry = nullptr;
  for (QAction* a : form->findChildren<QAction*>())
    if (a->property("zxHandler").toString() == "EditMetaPlotList1Click") entry = a;
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(entry->isVisible());
  for (QMenu* menu : form->findChildren<QMenu*>())
    if (menu->actions().contains(entry)) Q_EMIT menu->aboutToShow();
  ASSERT_TRUE(entry->isEnabled());
  const bool menuCame = WithMetaForm([&] { entry->trigger(); }, [&](TFormSetupMetaPlot& f) {
    EXPECT_EQ(f.m_graphDoc, graph);
    ASSERT_EQ(f.ctlDest->count(), 1);
    EXPECT_EQ(f.ctlDest->item(0)->text().toStdString(), "rise(" + out + ", 0.250000)");
    f.reject();
  });
  EXPECT_TRUE(menuCame) << "the menu entry opened no form";
  EXPECT_NE(graph->FindSignal("rise(" + out + ", 0.25)", 0), nullptr) << "cancel changes nothing";
}

}  // namespace
}  // namespace zxtest
