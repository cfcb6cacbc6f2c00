// The meta-plot set-up form offscreen: the sources it offers, the views of complex sources by
// complex choice, entries added by the function buttons, listed and removed, the colours it
// gives; and the graph document's command opening it on the graph's meta plots.
#include <QButtonGroup>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "GraphTestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/grapheditors/MetaPlotSetupForm.h"

namespace zxtest {
namespace {

using zantrax::MetaPlotList;
using zantrax::TFormSetupMetaPlot;
using Texts = std::vector<std::string>;

// Gives the row texts in the order shown, so a comparison with it checks sorting as well as
// content. The "* " in front of a hidden entry is part of the text.
Texts MetaPlotItems(const QListWidget* list) {
  Texts texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
  return texts;
}

// Clicks the row as a user would, so the list's own selection handling runs. The ASSERT leaves
// only this helper, not the calling test. A text found twice fails like a missing one.
void Choose(QListWidget* list, const char* text) {
  const auto found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(found.front()).center());
}

// Keeps a reference to each source it makes, while the form gets only bare pointers in
// m_sourceSignals. A test therefore adds its sources first and calls Show afterwards, which fills
// the lists.
class MetaPlotForm : public GraphWorld {
 protected:
  void SetUp() override {
    GraphWorld::SetUp();
    App();
    // A widget can be constructed only once the application object exists, hence after App().
    form = std::make_unique<TFormSetupMetaPlot>();
  }
  void TearDown() override {
    // The form goes first, because its m_sourceSignals still points at the signals released on the
    // next line.
    form.reset();
    for (TQVSignal* s : signals) s->Release();
    GraphWorld::TearDown();
  }
  // Makes a source of one point, real or complex, and puts it straight into the form's source
  // list. Nothing is refilled here.
  TQVSignal* Source(const char* title, bool complex = false, const char* text = "") {
    auto* s = new TQVSignal(title, title);
    s->Retain();
    s->text = text;
    if (complex) {
      s->SetComplex(true);
      s->SetComplexAt(1.0, 1.0, 0);
      s->SetHasData(true);  // as a run leaves it
    } else {
      s->AddReal(1.0);
    }
    signals.push_back(s);
    form->m_sourceSignals.push_back(s);
    return s;
  }
  void Show() {
    form->show();
    // Lets the pending show and layout events run, so that the row rectangles used by Choose are
    // real.
    QApplication::processEvents();
  }
  std::vector<TQVSignal*> signals;
  std::unique_ptr<TFormSetupMetaPlot> form;
};

// Eight sources go in and two are offered: "i(r1)" comes before "v(out)" although it was added
// after it. "v(x1:n3)" is left out only while m_includeDeep is off.
TEST_F(MetaPlotForm, ViewVectorsRunCopiesTheGroundAndTheIndexAreNeverOffered) {
  for (const char* t : {"v(out)", "v(0)", "vdb(out)", "VP(out)", "v(out)[2]", "i(r1)", "v(x1:n3)"})
    Source(t);
  Source("time")->SetXAxis(true);
  Show();
  EXPECT_EQ(MetaPlotItems(form->ctlSource), (Texts{"i(r1)", "v(out)"}));
  // Setting the field changes no list by itself; the explicit refill does.
  form->m_includeDeep = true;
  form->RefillMetaLists();
  EXPECT_EQ(MetaPlotItems(form->ctlSource), (Texts{"i(r1)", "v(out)", "v(x1:n3)"}));
}

TEST_F(MetaPlotForm, AComplexSourceIsOfferedAsTwoViewsByTheComplexChoice) {
  Source("v(out)", true);
  form->m_complexResults = true;
  Show();
  EXPECT_TRUE(form->LMDRadioGroupComplexChoice->isEnabled());
  EXPECT_EQ(MetaPlotItems(form->ctlSource), (Texts{"db(v(out))", "ph_deg(v(out))"}));
  // No refill is called here, so the button's own handler has to do it.
  form->m_complexButtons->button(4)->click();
  EXPECT_EQ(MetaPlotItems(form->ctlSource), (Texts{"imag(v(out))", "re(v(out))"}));
  form->m_complexResults = false;
  // The form is already visible, so the show handler is called by hand. The source itself is still
  // complex, yet it is offered once under its plain name.
  form->FormShow();
  EXPECT_FALSE(form->LMDRadioGroupComplexChoice->isEnabled());
  EXPECT_EQ(MetaPlotItems(form->ctlSource), (Texts{"v(out)"}));
}

TEST_F(MetaPlotForm, FunctionButtonsAddOneEntryPerSourceAndFunctionAndRemoveDropsIt) {
  Source("v(out)");
  form->m_meta.Append("v(out)", "rise", "2.5", 0x111111, 1);
  // The last argument 0 makes the entry hidden, which the list marks with "* ". Its parameter "0"
  // does not appear in the text, unlike the 2.5 of rise.
  form->m_meta.Append("v(out)", "max", "0", 0x222222, 0);
  Show();
  EXPECT_EQ(MetaPlotItems(form->ctlDest), (Texts{"rise(v(out), 2.5)", "* max(v(out))"}));
  QTest::mouseClick(form->btnMean, Qt::LeftButton);
  EXPECT_EQ(form->m_meta.Size(), 2) << "nothing without a chosen source";

  Choose(form->ctlSource, "v(out)");
  QTest::mouseClick(form->btnMean, Qt::LeftButton);
  // The second click on the same function must add nothing, so the list below has four rows and
  // not five.
  QTest::mouseClick(form->btnMean, Qt::LeftButton);
  QTest::mouseClick(form->ctlMaxDiff, Qt::LeftButton);
  EXPECT_EQ(MetaPlotItems(form->ctlDest),
            (Texts{"rise(v(out), 2.5)", "* max(v(out))", "mean(v(out))", "maxdiff(v(out))"}));
  // Index 2 is the mean entry: a button adds its entry with parameter "0" and shown.
  EXPECT_EQ(form->m_meta.parameters[2], "0");
  EXPECT_EQ(form->m_meta.shown[2], 1);
  QTest::mouseClick(form->btnMax, Qt::LeftButton);
  EXPECT_EQ(form->m_meta.Size(), 4) << "max(v(out)) is there already, hidden";

  Choose(form->ctlDest, "* max(v(out))");
  QTest::mouseClick(form->LMDSpeedButtonRemovePlot, Qt::LeftButton);
  EXPECT_EQ(MetaPlotItems(form->ctlDest),
            (Texts{"rise(v(out), 2.5)", "mean(v(out))", "maxdiff(v(out))"}));
  // Removing index 1 must drop the same index from every parallel vector; otherwise the entries
  // after it would take another entry's colour, parameter or shown flag.
  EXPECT_EQ(form->m_meta.functions, (std::vector<CString>{"rise", "mean", "maxdiff"}));
  EXPECT_EQ(form->m_meta.colors.size(), 3u);
  EXPECT_EQ(form->m_meta.shown.size(), 3u);
  EXPECT_EQ(form->m_meta.parameters, (std::vector<CString>{"2.5", "0", "0"}));
}

TEST_F(MetaPlotForm, ANewEntryTakesTheFirstFreeDefaultColourElseOneFarFromTheReference) {
  const auto& defaults = zantrax::DefaultPlotColors();
  form->m_meta.Append("a", "max", "0", defaults[0], 1);
  form->m_meta.Append("b", "max", "0", defaults[1], 0);  // hidden: its colour is free
  form->m_meta.Append("c", "max", "0", 0, 1);
  // The shown "a" holds defaults[0], so the search passes over it and stops at defaults[1], which
  // only the hidden "b" uses.
  form->AssignMetaColor(2);
  EXPECT_EQ(form->m_meta.colors[2], defaults[1]);

  form->m_meta.Clear();
  for (std::size_t i = 0; i < defaults.size(); ++i)
    form->m_meta.Append(CString("s") + std::to_string(i), "max", "0", defaults[i], 1);
  form->m_meta.Append("new", "max", "0", 0, 1);
  // With all defaults taken by shown entries, the choice falls back to distance from the
  // reference. The index 16 % 16 is 0, so the middle case uses the first default colour. Entry 16
  // is "new" as long as there are sixteen defaults.
  for (const ColorRef reference : {ColorRef{0}, defaults[16 % 16], ColorRef{0xFFFFFF}}) {
    form->m_referenceColor = reference;
    form->AssignMetaColor(16);
    EXPECT_GT(CGraphDoc::ColorDistance(form->m_meta.colors[16], reference), 336);
  }
}

// The graph's own command: the form opens on its meta plots; OK builds them again.
TEST_F(MetaPlotForm, TheGraphsCommandOpensTheFormOnItsMetaPlotsAndBuildsTheAcceptedList) {
  zantrax::InstallMetaPlotSetupForm(nullptr);
  Runs runs;
  // Run k holds 0, k, 2k, so the maxima over the three runs are 2, 4 and 6.
  for (int k = 1; k <= 3; ++k) {
    zantrax::CSimResParent* run = runs.AddRun();
    TQVSignal* x = Runs::AddSignal(run, "time", {0, 1, 2}, true);
    Runs::AddSignal(run, "v(out)", {0.0, 1.0 * k, 2.0 * k})->SetIndexSignal(x);
  }
  auto* graph = new CGraphDoc;
  graph->Retain();
  graph->SetSimResParent(runs.Root());
  MetaPlotList list;
  // The parameter is given as "2.5" but comes back from the built plots as "2.500000", which is
  // why the titles below use the longer form.
  list.Append("v(out)", "rise", "2.5", 0x123456, 1);
  graph->BuildMetaPlots(list);
  graph->m_isMetaGraph = 1;

  Texts opened, offered;
  // Has to be set up before SetupMetaPlots, which does not return until the dialog closes; the
  // click on OK in here ends it. The texts are copied out for checking after the form has closed.
  platform::testing::WhenModalUp("Set up Meta Plots", [&](QWidget& window) {
    auto& f = dynamic_cast<TFormSetupMetaPlot&>(window);
    opened = MetaPlotItems(f.ctlDest);
    offered = MetaPlotItems(f.ctlSource);
    EXPECT_EQ(f.m_graphDoc, graph);
    Choose(f.ctlSource, "v(out)");
    QTest::mouseClick(f.btnMax, Qt::LeftButton);
    QTest::mouseClick(f.btnOK, Qt::LeftButton);
  });
  graph->SetupMetaPlots();
  EXPECT_EQ(opened, (Texts{"rise(v(out), 2.500000)"}));
  EXPECT_EQ(offered, (Texts{"v(out)"}));
  TQVSignal* max = graph->FindSignal("max(v(out))", 0);
  ASSERT_NE(max, nullptr);
  EXPECT_NE(graph->FindSignal("rise(v(out), 2.500000)", 0), nullptr);
  // A meta graph shows the runs' values binned: three values in eleven slots.
  EXPECT_EQ(max->isHistogram, 1);
  EXPECT_EQ(max->GetLength(), 11);
  // The command itself has rebuilt the bins and does not leave them for a later redraw.
  EXPECT_FALSE(graph->m_histogramDirty);
  graph->Release();
}

}  // namespace
}  // namespace zxtest
