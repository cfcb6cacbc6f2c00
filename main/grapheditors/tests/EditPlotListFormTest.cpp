// The plot list editor offscreen over synthetic run trees: what it opens with, the initial plots,
// the source names by analysis kind and complex option, plots added, hidden, written and
// edited through the real signal plot form, the colours it gives and the references it lets go.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "GraphTestSupport.h"
#include "zantrax/grapheditors/EditPlotListForm.h"
#include "zantrax/grapheditors/EditSignalPlotForm.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/ResultTypes.h"

namespace zxtest {
namespace {

using zantrax::TFormEditPlotList;
using zantrax::TFormEditSignalPlot;
using Texts = std::vector<std::string>;
namespace ResultType = zantrax::ResultType;

Texts EditPlotListItems(const QListWidget* list) {
  Texts texts;
  for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
  return texts;
}

// A null signal gives an empty list, so a comparison fails with a readable difference instead of a
// crash.
std::vector<double> Values(TQVSignal* s) {
  std::vector<double> values;
  for (int i = 0; s && i < s->GetLength(); ++i) values.push_back(s->GetReal(i));
  return values;
}

// Only the rows of those texts selected, the first of them current.
void Select(QListWidget* list, const Texts& texts) {
  list->clearSelection();
  bool first = true;
  for (const std::string& text : texts) {
    const auto found = list->findItems(QString::fromStdString(text), Qt::MatchExactly);
    // A fatal assertion leaves just this helper; the calling test runs on with whatever was
    // selected so far.
    ASSERT_FALSE(found.isEmpty()) << text;
    // setCurrentItem may itself change the selection, so it is called for the first row alone. The
    // later rows are just marked selected and add to it.
    if (first) list->setCurrentItem(found.front());
    found.front()->setSelected(true);
    first = false;
  }
}

// The signal plot form, once it is up, named, written and accepted; or cancelled.
void FillSignalPlotForm(const char* name, const char* expression, const char* color = nullptr,
                        std::function<void(TFormEditSignalPlot&)> look = {}) {
  // Has to be called before the click that opens the form, because that click does not return
  // until the modal form has closed. The lambda copies the pointers and not the texts, so these
  // must live until then, as string literals do.
  platform::testing::WhenModalUp("Edit Signal Plot", [=](QWidget& window) {
    auto* form = dynamic_cast<TFormEditSignalPlot*>(&window);
    ASSERT_NE(form, nullptr);
    // Runs before anything is typed, so the callback sees the form as it opened, even when it is
    // to be cancelled.
    if (look) look(*form);
    // A null name stands for cancelling: the form is closed by its other button with nothing
    // entered.
    if (!name) {
      QTest::mouseClick(form->LMDButton2, Qt::LeftButton);
      return;
    }
    form->EditPlotName->setText(name);
    form->MemoPlotExpression->setPlainText(expression);
    if (color) form->ColorBoxPlotColor->setCurrentText(color);
    QTest::mouseClick(form->LMDButtonOK, Qt::LeftButton);
    // If OK did not close the form, it is rejected here. Otherwise the modal loop would go on and
    // the test would hang.
    if (form->isVisible()) form->reject();
  });
}

// Holds a run tree and at most one dialog over it. A test adds signals to runs, calls NewForm,
// hands over plots, sets options and then calls Show. The dialog keeps plain pointers into the run
// tree.
class PlotListTest : public GraphWorld {
 protected:
  void TearDown() override {
    // The dialog goes before the base fixture is taken down. As a member declared after runs it
    // would also be destroyed before them.
    if (form) form->hide();
    form.reset();
    GraphWorld::TearDown();
  }
  CSimulationResult* Root() const { return runs.Root()->GetSimResult(); }
  // A new dialog over the result (the root result unless given).
  TFormEditPlotList& NewForm(bool templateMode, bool complexAvailable,
                             CSimulationResult* result = nullptr) {
    // A test may call NewForm more than once. The old dialog is hidden here and destroyed when the
    // new one is assigned, so references to it end with this call.
    if (form) form->hide();
    form = std::make_unique<TFormEditPlotList>();
    form->m_templateMode = templateMode;
    form->m_complexAvailable = complexAvailable;
    // These fields are set before the dialog is shown, because showing it adds the initial plots
    // by template mode and takes the source names from this result.
    form->m_templateResult = result ? result : Root();
    return *form;
  }
  // A plot handed in as the openers hand theirs: retained once for the dialog.
  TQVSignal* Hand(TQVSignal* plot) {
    // Matches the one release the dialog makes for each plot when it is destroyed;
    // DestroyedAfterOkTheDialogLetsGoOfEveryPlotOnce checks that count.
    plot->Retain();
    form->m_plots.push_back(plot);
    return plot;
  }
  // A copy of a result signal, as the openers' plots are.
  TQVSignal* HandCopy(TQVSignal* signal) {
    // Cloned so that renaming, hiding or recolouring the plot leaves the result's own signal as it
    // was.
    return Hand(static_cast<TQVSignal*>(signal->Clone()));
  }
  TQVSignal* Complex(const char* title) {
    TQVSignal* s = Runs::AddSignal(runs.Root(), title, {1, 2, 3});
    s->SetComplex(true);
    return s;
  }
  zantrax::CDigitalSimResDoc& Digital(zantrax::CSimResParent* doc) {
    auto* digital = new zantrax::CDigitalSimResDoc;
    doc->SetDigitalDoc(digital);
    return *digital;
  }
  void Show() {
    form->show();
    // The assertion reports a dialog that did not come up, but it ends just this helper and not
    // the test.
    ASSERT_TRUE(form->isVisible());
  }
  Texts Messages() const { return platform::testing::Messages().Texts(); }
  std::string Caption() const { return platform::testing::Messages().Last().caption; }

  Runs runs;
  std::unique_ptr<TFormEditPlotList> form;
};

// Both passes expect the same dialog except for the complex group, which is enabled exactly when
// complex data is available.
TEST_F(PlotListTest, OpensWithTheComplexGroupAsTheAnalysisAllowsAndGroupingOff) {
  Runs::AddSignal(runs.Root(), "time", {0, 1}, true);
  for (bool complexAvailable : {false, true}) {
    SCOPED_TRACE(complexAvailable);
    NewForm(false, complexAvailable);
    EXPECT_EQ(form->windowTitle(), "Edit Plot List");
    EXPECT_EQ(form->ComplexChoice(), 0);
    EXPECT_EQ(form->m_complexButtons->checkedButton()->text(), "Db / Phase (Degrees)");
    Show();
    EXPECT_EQ(form->LMDRadioGroupComplexChoice->isEnabled(), complexAvailable);
    EXPECT_EQ(form->LMDRadioGroupComplexChoice->title(), "Complex Signal Settings");
    // Grouping is expected to be off in both passes.
    // GroupedFamilyMembersAreNeitherOfferedNorListed therefore sets the box from code.
    EXPECT_FALSE(form->LMDCheckBoxGroup->isEnabled());
    EXPECT_EQ(form->LMDCheckBoxGroup->text(), "Group Signal Families");
    EXPECT_FALSE(form->LMDCheckBoxUseDeep->isChecked());
    EXPECT_EQ(form->LMDCheckBoxUseDeep->text(), "Include Deep Signals");
    EXPECT_FALSE(form->m_groupFamilies);
    EXPECT_TRUE(form->LMDEditTestName->isReadOnly());
    for (QWidget* hidden : std::initializer_list<QWidget*>{form->LMDEditGraphName,
                                                           form->LMDButton1, form->LMDButton2}) {
      EXPECT_FALSE(hidden->isVisible());
      EXPECT_FALSE(hidden->isEnabled());
    }
    Texts choices;
    // The order of the buttons is also the numbering: these texts are choices 0 to 5, as the
    // option column of the complex signal test uses them.
    for (QAbstractButton* b : form->m_complexButtons->buttons())
      choices.push_back(b->text().toStdString());
    EXPECT_EQ(choices, (Texts{"Db / Phase (Degrees)", "Db / Phase (Radians)",
                              "Magnitude / Phase (Degrees)", "Magnitude / Phase (Radians)",
                              "Real / Imaginary", "Complex Vector"}));
  }
}

// The digital trace d1 comes first in every case, and outside template mode it is the sole plot.
// Template mode adds the result's signals except the index signal time, the view VDB(out), the
// undisplayed v(hidden) and V(OUT), which repeats v(out) in other letters. The deep v(x1:n3) comes
// just with the deep option.
TEST_F(PlotListTest, InitialPlotsAreTheTracesThenInTemplateModeTheShownSignalsOnce) {
  runs.Root()->m_kind = ResultType::kTransient;
  // The signals have no values at all: being listed as an initial plot does not depend on data.
  Runs::AddSignal(runs.Root(), "time", {}, true);
  for (const char* title : {"v(out)", "V(VPLUS)", "V(VMID)", "VDB(out)", "v(x1:n3)"})
    Runs::AddSignal(runs.Root(), title, {});
  Runs::AddSignal(runs.Root(), "V(OUT)", {});  // the same title in other letters
  Runs::AddSignal(runs.Root(), "v(hidden)", {})->SetDisplay(false);
  Digital(runs.Root()).AddSignal("d1", 1, false, -1, true);
  struct Case {
    bool templateMode;
    bool deep;
    Texts plots;
  };
  for (const Case& c :
       {Case{true, false, {"d1", "v(out)", "V(VPLUS)", "V(VMID)"}},
        Case{true, true, {"d1", "v(out)", "V(VPLUS)", "V(VMID)", "v(x1:n3)"}},
        Case{false, false, {"d1"}}, Case{false, true, {"d1"}}}) {
    SCOPED_TRACE(std::string(c.templateMode ? "template" : "fresh") + (c.deep ? " deep" : ""));
    NewForm(c.templateMode, false);
    // Set before Show, since the initial plots are added as the dialog comes up.
    form->LMDCheckBoxUseDeep->setChecked(c.deep);
    Show();
    EXPECT_EQ(EditPlotListItems(form->ListBoxPlots), c.plots);
    ASSERT_EQ(form->m_plots.size(), c.plots.size());
    // Ids are positions in the list, counted from 0, and the titles keep the letters of the
    // result.
    for (std::size_t i = 0; i < form->m_plots.size(); ++i) {
      EXPECT_EQ(form->m_plots[i]->GetId(), static_cast<int>(i));
      EXPECT_EQ(form->m_plots[i]->GetFullTitle(), c.plots[i]);
    }
  }
}

// An AC (or table-like) result: frequency, a complex V(out), a complex view vdb(out) and a
// complex deep signal.
void BuildComplexResult(Runs& r, int kind) {
  // The kind decides how the names are built, so the same signals serve both the AC and the
  // pole-zero rows of the test.
  r.Root()->m_kind = static_cast<std::uint8_t>(kind);
  Runs::AddSignal(r.Root(), "frequency", {1, 10, 100}, true);
  for (const char* title : {"V(out)", "vdb(out)", "v(x1:n3)"})
    Runs::AddSignal(r.Root(), title, {1, 2, 3})->SetComplex(true);
}

// Each option replaces a complex signal by a pair of functions of it. In AC, option 0 turns V(out)
// into VDB(out) and VP_DEG(out), and option 3 into VM(out) and VP(out). Pole-zero results wrap the
// whole name instead, so option 3 gives MAG(V(OUT)) and PH(V(OUT)), and they list no FREQUENCY.
// Option 5 keeps the signals whole. When complex data is not available, the option has no effect
// on the names.
TEST_F(PlotListTest, ComplexSignalsAreOfferedByTheChosenOptionAndAnalysisKind) {
  struct Case {
    int kind;
    bool complexAvailable;
    int choice;
    bool deep;
    Texts names;  // as the sorted list shows them
  };
  const int ac = ResultType::kAC;
  const int pz = ResultType::kPoleZero;
  const Case cases[] = {
      {ac, true, 0, false, {"FREQUENCY", "VDB(out)", "VP_DEG(out)"}},
      {ac, true, 1, false, {"FREQUENCY", "VDB(out)", "VP(out)"}},
      {ac, true, 2, false, {"FREQUENCY", "VM(out)", "VP_DEG(out)"}},
      {ac, true, 3, false, {"FREQUENCY", "VM(out)", "VP(out)"}},
      {ac, true, 4, false, {"FREQUENCY", "VI(out)", "VR(out)"}},
      {ac, true, 5, false, {"FREQUENCY", "V(OUT)", "V(X1:N3)", "VDB(OUT)"}},
      {ac, true, 0, true, {"FREQUENCY", "VDB(out)", "VDB(x1:n3)", "VP_DEG(out)", "VP_DEG(x1:n3)"}},
      {ac, false, 0, false, {"FREQUENCY", "V(OUT)", "V(X1:N3)", "VDB(OUT)"}},
      {pz, true, 0, false, {"DB(V(OUT))", "PH_DEG(V(OUT))"}},
      {pz, true, 3, false, {"MAG(V(OUT))", "PH(V(OUT))"}},
      {pz, true, 4, true, {"IMAG(V(OUT))", "IMAG(V(X1:N3))", "RE(V(OUT))", "RE(V(X1:N3))"}},
      {pz, true, 5, false, {"V(OUT)"}},
      {pz, false, 0, false, {"V(out)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " option " + std::to_string(c.choice) +
                 (c.complexAvailable ? "" : " real") + (c.deep ? " deep" : ""));
    // Each row gets its own run tree, because the kind and the signals are set on the root.
    Runs local;
    BuildComplexResult(local, c.kind);
    NewForm(false, c.complexAvailable, local.Root()->GetSimResult());
    Show();
    // The options are changed after Show, so the row also checks that the source list is filled
    // again on a change.
    form->SetComplexChoice(c.choice);
    form->LMDCheckBoxUseDeep->setChecked(c.deep);
    EXPECT_EQ(EditPlotListItems(form->ListBoxSource), c.names);
    // The set of names the dialog keeps must agree with what the list shows; a set ignores the
    // order.
    EXPECT_EQ(form->m_listedNames, (std::set<std::string>(c.names.begin(), c.names.end())));
    // The dialog holds a pointer to this row's result, so it is destroyed before local goes out of
    // scope.
    form->hide();
    form.reset();
  }
}

// The deep option is left off here, yet V(X1:N3) is expected: in this transient a real deep signal
// is listed without it. Complex data being available makes no difference to real signals.
TEST_F(PlotListTest, RealDeepSignalsOfATransientAreOfferedAllTheSame) {
  runs.Root()->m_kind = ResultType::kTransient;
  Runs::AddSignal(runs.Root(), "time", {0, 1}, true);
  Runs::AddSignal(runs.Root(), "v(x1:n3)", {1, 2});
  NewForm(false, true);
  Show();
  EXPECT_EQ(EditPlotListItems(form->ListBoxSource), (Texts{"TIME", "V(X1:N3)"}));
}

// Three runs with v(a) and v(b) each make six signals but two names. The expected order ignores
// letter case, which puts d1 before TIME, and v(a) comes before v(b) although it was added later.
TEST_F(PlotListTest, ANameOfThreeSubRunsIsListedOnceInAlphabeticalOrder) {
  runs.Root()->m_kind = ResultType::kTransient;
  Runs::AddSignal(runs.Root(), "time", {0, 1}, true);
  Digital(runs.Root()).AddSignal("d1", 1, false, -1, true);
  for (int n = 0; n < 3; ++n) {
    zantrax::CSimResParent* run = runs.AddRun();
    run->m_kind = ResultType::kTransient;
    // Members of a template family carry no run index of their own.
    for (const char* title : {"v(b)", "v(a)"}) Runs::AddSignal(run, title, {1, 2})->runIndices[0] = -1;
  }
  NewForm(false, false);
  Show();
  EXPECT_EQ(EditPlotListItems(form->ListBoxSource), (Texts{"d1", "TIME", "V(A)", "V(B)"}));
}

// The two signals share a title, and the run index alone tells them apart: index 1 gives the
// member its suffix [1].
TEST_F(PlotListTest, GroupedFamilyMembersAreNeitherOfferedNorListed) {
  runs.Root()->m_kind = ResultType::kAC;
  Runs::AddSignal(runs.Root(), "frequency", {1, 10}, true);
  Complex("v(out)");
  TQVSignal* member = Complex("v(out)");
  member->runIndices[0] = 1;
  NewForm(false, true);
  // The member is also handed over as a plot, so the test covers the plot list as well as the
  // source names.
  HandCopy(member);
  Show();
  EXPECT_EQ(EditPlotListItems(form->ListBoxSource),
            (Texts{"FREQUENCY", "VDB(out)", "VDB(out)[1]", "VP_DEG(out)", "VP_DEG(out)[1]"}));
  EXPECT_EQ(EditPlotListItems(form->ListBoxPlots), Texts{"v(out)[1]"});
  // No opener enables the check box; the rules hold when it is set all the same.
  form->LMDCheckBoxGroup->setChecked(true);
  // Checking the box must reach m_groupFamilies and refill both lists: the names with [1] go from
  // the sources, and the sole plot goes from the plots.
  EXPECT_TRUE(form->m_groupFamilies);
  EXPECT_EQ(EditPlotListItems(form->ListBoxSource),
            (Texts{"FREQUENCY", "VDB(out)", "VP_DEG(out)"}));
  EXPECT_TRUE(EditPlotListItems(form->ListBoxPlots).empty());
}

// Five plots are handed over and each but v(out) has one reason to be left out: time is an index
// signal, v(hidden) is not displayed, v(gone) is deleted and v(x1:n3) is deep. Turning the deep
// option on brings back just the last.
TEST_F(PlotListTest, ThePlotsListShowsOnlyShownLivePlotsOtherThanIndexSignals) {
  runs.Root()->m_kind = ResultType::kTransient;
  TQVSignal* time = Runs::AddSignal(runs.Root(), "time", {0, 1}, true);
  TQVSignal* out = Runs::AddSignal(runs.Root(), "v(out)", {1, 2});
  NewForm(false, false);
  HandCopy(time);
  HandCopy(out);
  auto* hidden = Hand(new TQVSignal("v(hidden)", "v(hidden)"));
  hidden->SetDisplay(false);
  Hand(new TQVSignal("v(gone)", "v(gone)"))->SetDeleted(true);
  Hand(new TQVSignal("v(x1:n3)", "v(x1:n3)"));
  Show();
  EXPECT_EQ(EditPlotListItems(form->ListBoxPlots), Texts{"v(out)"});
  form->LMDCheckBoxUseDeep->setChecked(true);
  EXPECT_EQ(EditPlotListItems(form->ListBoxPlots), (Texts{"v(out)", "v(x1:n3)"}));
  // Ids follow the positions.
  for (std::size_t i = 0; i < form->m_plots.size(); ++i)
    EXPECT_EQ(form->m_plots[i]->GetId(), static_cast<int>(i));
  // The copy of an engine vector is given its title as its expression text.
  EXPECT_EQ(form->m_plots[1]->text, "v(out)");
}

// A transient of time and v(out) = 1, 2, 3.
class AddPlotsTest : public PlotListTest {
 protected:
  // time must be in the tree before the dialog opens, since the plots added later are checked to
  // use it as their index signal. v(none) has no values and serves the tests in which an
  // expression yields nothing.
  void SetUp() override {
    PlotListTest::SetUp();
    runs.Root()->m_kind = ResultType::kTransient;
    time = Runs::AddSignal(runs.Root(), "time", {0, 1, 2}, true);
    out = Runs::AddSignal(runs.Root(), "v(out)", {1, 2, 3});
    Runs::AddSignal(runs.Root(), "v(none)", {});
  }
  // Names are given as the source list shows them, V(OUT) for the signal v(out). The click goes
  // through the real button, so the plot list is refreshed by the dialog itself.
  void ClickAdd(const Texts& names) {
    Select(form->ListBoxSource, names);
    QTest::mouseClick(form->LMDButtonAdd, Qt::LeftButton);
  }
  TQVSignal* time = nullptr;
  TQVSignal* out = nullptr;
};

// Removing a plot merely hides it, so adding the name again must find the hidden plot and show it,
// not make a second copy.
TEST_F(AddPlotsTest, AddingASourceNameListsItsPlotAndAgainShowsThatPlot) {
  NewForm(false, false);
  Show();
  ClickAdd({"V(OUT)"});
  EXPECT_EQ(EditPlotListItems(form->ListBoxPlots), Texts{"v(out)"});
  ASSERT_EQ(form->m_plots.size(), 1u);
  TQVSignal* plot = form->m_plots[0];
  EXPECT_NE(plot, out) << "a copy of the result's signal";
  EXPECT_EQ(plot->GetId(), 0);
  EXPECT_EQ(Values(plot), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(plot->GetIndexSignal(), time);
  // No other plot uses a colour yet, so the first of the table is given.
  EXPECT_EQ(plot->GetColor(), zantrax::CoreContext::Get().plotColors[0]);

  // Hidden, then added again: the same plot is shown again.
  Select(form->ListBoxPlots, {"v(out)"});
  QTest::mouseClick(form->LMDButtonRemove, Qt::LeftButton);
  EXPECT_TRUE(EditPlotListItems(form->ListBoxPlots).empty());
  ClickAdd({"V(OUT)"});
  ASSERT_EQ(form->m_plots.size(), 1u);
  // The same object as before, not an equal one.
  EXPECT_EQ(form->m_plots[0], plot);
  EXPECT_EQ(EditPlotListItems(form->ListBoxPlots), Texts{"v(out)"});
  EXPECT_TRUE(Messages().empty());
}

// The plot starts with the single stale value 9 and the deleted mark. Adding its name revives the
// same object and replaces the value.
TEST_F(AddPlotsTest, ADeletedPlotAddedAgainTakesTheSignalsValues) {
  NewForm(false, false);
  TQVSignal* stale = Hand(new TQVSignal("v(out)", "v(out)"));
  stale->SetResult(Root());
  stale->AddReal(9);
  stale->SetDeleted(true);
  Show();
  ClickAdd({"V(OUT)"});
  ASSERT_EQ(form->m_plots.size(), 1u);
  EXPECT_EQ(form->m_plots[0], stale);
  EXPECT_FALSE(stale->deleted);
  // The data object itself is shared with the result's signal, not copied.
  EXPECT_EQ(stale->GetData(), out->GetData());
  EXPECT_EQ(Values(stale), (std::vector<double>{1, 2, 3}));
}

// A signal of a sub-run is titled with the run's name, so v(sub) becomes v(sub)_run2, and its
// index signal is brought along as a second plot.
TEST_F(AddPlotsTest, ASubRunsSignalIsCopiedUnderTheRunsNameWithItsIndexSignal) {
  zantrax::CSimResParent* run = runs.AddRun();
  run->m_kind = ResultType::kTransient;
  run->m_name = "run2";
  TQVSignal* runTime = Runs::AddSignal(run, "t2", {0, 5}, true);
  TQVSignal* runOut = Runs::AddSignal(run, "v(sub)", {7, 8});
  // Without a run index the title carries no number. The time signal t2 keeps its index 0, which
  // is why its name below reads t2[0]_run2.
  runOut->runIndices[0] = -1;
  runOut->SetIndexSignal(runTime);
  NewForm(false, false, run->GetSimResult());
  Show();
  ClickAdd({"V(SUB)"});
  // The index plot is no curve of its own: kept, not listed.
  EXPECT_EQ(EditPlotListItems(form->ListBoxPlots), Texts{"v(sub)_run2"});
  ASSERT_EQ(form->m_plots.size(), 2u);
  TQVSignal* copy = form->m_plots[0];
  TQVSignal* index = form->m_plots[1];
  EXPECT_EQ(copy->GetIndexSignal(), index);
  EXPECT_EQ(copy->indexname, "t2[0]_run2");
  EXPECT_EQ(Values(copy), (std::vector<double>{7, 8}));
  EXPECT_EQ(Values(index), (std::vector<double>{0, 5}));
  EXPECT_EQ(index->GetId(), 1);
  EXPECT_EQ(runOut->GetTitle(), "v(sub)") << "the result's own signal stays as it was";
  // Under the run's name the copy is a plot of another result: added once more.
  ClickAdd({"V(SUB)"});
  // Three and not four: a second copy of v(sub) is added, but the index plot already there is used
  // again.
  EXPECT_EQ(form->m_plots.size(), 3u);
}

// The same call behaves differently by mode. In template mode any name is kept as a plot to be
// filled later; otherwise the name is evaluated as an expression over the result and dropped if
// that fails.
TEST_F(AddPlotsTest, ANameThatIsNoSignal) {
  // Template mode: a plot that only carries the name.
  NewForm(true, false);
  Show();
  form->AddPlotByName("gain");
  ASSERT_EQ(form->m_plots.size(), 3u);  // after the initial v(out) and v(none)
  TQVSignal* named = form->m_plots[2];
  EXPECT_EQ(named->GetFullTitle(), "gain");
  EXPECT_EQ(named->text, "gain");
  // The plot counts as having data although its data pointer is null, so code that reads GetData
  // cannot rely on HasData alone.
  EXPECT_TRUE(named->HasData());
  EXPECT_EQ(named->GetData(), nullptr);
  EXPECT_EQ(named->GetIndexSignal(), time);
  EXPECT_EQ(named->indexname, Root()->GetIndexVectorName());

  // Outside template mode: an expression over the result, or nothing.
  NewForm(false, false);
  Show();
  form->AddPlotByName("v(out)*2");
  ASSERT_EQ(form->m_plots.size(), 1u);
  EXPECT_EQ(form->m_plots[0]->GetFullTitle(), "v(out)*2");
  // v(out) is 1, 2, 3, so doubling it gives 2, 4, 6.
  EXPECT_EQ(Values(form->m_plots[0]), (std::vector<double>{2, 4, 6}));
  EXPECT_EQ(form->m_plots[0]->GetIndexSignal(), time);
  EXPECT_EQ(form->m_plots[0]->indexname, "time");
  // The missing parenthesis makes the expression fail. No plot is added, and no message is
  // expected either.
  form->AddPlotByName("v(out");
  EXPECT_EQ(form->m_plots.size(), 1u);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(AddPlotsTest, RemoveHidesTheSelectedPlotsAndStopsAtTheIndexSignal) {
  NewForm(false, false);
  for (const char* title : {"v(a)", "v(b)", "v(c)"}) Hand(new TQVSignal(title, title));
  Show();
  // A row text with a leading "* " must still lead to the plot v(c), so the mark is put on by
  // hand.
  form->ListBoxPlots->item(2)->setText("* v(c)");
  Select(form->ListBoxPlots, {"v(b)", "* v(c)"});
  QTest::mouseClick(form->LMDButtonRemove, Qt::LeftButton);
  EXPECT_EQ(EditPlotListItems(form->ListBoxPlots), Texts{"v(a)"});
  // The display flag is cleared and the deleted flag is not, so the plots stay in m_plots at their
  // positions.
  ASSERT_EQ(form->m_plots.size(), 3u) << "hidden, never taken off";
  EXPECT_EQ(form->m_plots[1]->display, 0);
  EXPECT_EQ(form->m_plots[2]->display, 0);
  EXPECT_EQ(form->m_plots[1]->deleted, 0);

  // A plot of the index signal's name: the rows after it stay hidden, the lists as they were.
  NewForm(false, false);
  Hand(new TQVSignal("v(a)", "v(a)"));
  // The plot matches the index signal by name alone, which is enough for Remove to refuse it.
  Hand(new TQVSignal("time", "time"));
  Hand(new TQVSignal("v(b)", "v(b)"));
  Show();
  Select(form->ListBoxPlots, {"v(a)", "time", "v(b)"});
  QTest::mouseClick(form->LMDButtonRemove, Qt::LeftButton);
  EXPECT_EQ(Messages(), Texts{"Can't remove or hide the index signal"});
  EXPECT_EQ(Caption(), "Alert");
  // The selected rows are handled from the last to the first: v(b) is hidden, time raises the
  // alert and ends the loop, and v(a) is never reached. The lists are not refreshed in that case,
  // so v(b) still has its row.
  EXPECT_EQ(form->m_plots[2]->display, 0);
  EXPECT_EQ(form->m_plots[1]->display, 1);
  EXPECT_EQ(form->m_plots[0]->display, 1);
  EXPECT_EQ(EditPlotListItems(form->ListBoxPlots), (Texts{"v(a)", "time", "v(b)"}));

  // No current row: nothing.
  platform::testing::Messages().Clear();
  // The handler is called directly, as the case is about what it does without a current row and
  // not about the button.
  form->ListBoxPlots->setCurrentRow(-1);
  form->LMDButtonRemoveClick();
  EXPECT_EQ(form->m_plots[0]->display, 1);
  EXPECT_TRUE(Messages().empty());
}

// Goes through the outcomes of the form in turn: name taken, expression without values, cancelled,
// accepted. Each step counts the plots, since just the last may add one.
TEST_F(AddPlotsTest, CustomPlotsWrittenInTheSignalPlotForm) {
  NewForm(false, false);
  // The first table colour is taken by this plot, so the form should offer the second.
  HandCopy(out)->SetColor(zantrax::CoreContext::Get().plotColors[0]);
  Show();
  // Under the name of a plot there is: refused.
  FillSignalPlotForm("V(OUT)", "v(out)*3");
  QTest::mouseClick(form->LMDButtonAddCustom, Qt::LeftButton);
  EXPECT_EQ(Messages(), Texts{"Expression name already in use"});
  EXPECT_EQ(Caption(), "Alert");
  EXPECT_EQ(form->m_plots.size(), 1u);

  // An expression without values: nothing, without a message.
  platform::testing::Messages().Clear();
  // The expression parses, but v(none) has no samples, so there is nothing to plot.
  FillSignalPlotForm("empty", "v(none)*2");
  QTest::mouseClick(form->LMDButtonAddCustom, Qt::LeftButton);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(form->m_plots.size(), 1u);

  // Cancelled: nothing.
  FillSignalPlotForm(nullptr, nullptr);
  QTest::mouseClick(form->LMDButtonAddCustom, Qt::LeftButton);
  EXPECT_EQ(form->m_plots.size(), 1u);

  ColorRef offered = 0;
  FillSignalPlotForm("double", "v(out)*2", "Navy",
                     [&](TFormEditSignalPlot& f) { offered = f.SelectedColor(); });
  QTest::mouseClick(form->LMDButtonAddCustom, Qt::LeftButton);
  EXPECT_EQ(offered, zantrax::CoreContext::Get().plotColors[1]) << "the first colour not in use";
  ASSERT_EQ(form->m_plots.size(), 2u);
  TQVSignal* plot = form->m_plots[1];
  EXPECT_EQ(plot->GetFullTitle(), "double");
  EXPECT_EQ(plot->GetId(), 1);
  EXPECT_EQ(plot->text, "v(out)*2");
  // The colour chosen in the form wins over the one offered.
  EXPECT_EQ(plot->GetColor(), zantrax::Rgb(0, 0, 128));
  EXPECT_EQ(Values(plot), (std::vector<double>{2, 4, 6}));
  EXPECT_EQ(plot->GetIndexSignal(), time);
  EXPECT_EQ(EditPlotListItems(form->ListBoxPlots), (Texts{"v(out)", "double"}));
  EXPECT_TRUE(Messages().empty());

  // The hidden buttons run the same handler.
  bool opened = false;
  FillSignalPlotForm(nullptr, nullptr, nullptr, [&](TFormEditSignalPlot&) { opened = true; });
  // The button is hidden and disabled, so a mouse click would not reach it; its signal is emitted
  // directly.
  Q_EMIT form->LMDButton2->clicked();
  EXPECT_TRUE(opened);
}

// A template has no final data to compute with, so name and text are stored without values and
// without an expression tree.
TEST_F(AddPlotsTest, InTemplateModeACustomPlotIsKeptUnevaluated) {
  NewForm(true, false);
  Show();
  FillSignalPlotForm("double", "v(out)*2");
  QTest::mouseClick(form->LMDButtonAddCustom, Qt::LeftButton);
  ASSERT_EQ(form->m_plots.size(), 3u);  // the initial plots v(out) and v(none), then this
  TQVSignal* plot = form->m_plots.back();
  EXPECT_EQ(plot->GetFullTitle(), "double");
  EXPECT_EQ(plot->text, "v(out)*2");
  EXPECT_TRUE(plot->HasData());
  EXPECT_EQ(plot->GetData(), nullptr);
  EXPECT_EQ(plot->GetExpression(), nullptr);
  EXPECT_EQ(plot->GetIndexSignal(), time);
  EXPECT_EQ(plot->indexname, Root()->GetIndexVectorName());
  // v(out) and v(none) took the ids 0 and 1 as initial plots.
  EXPECT_EQ(plot->GetId(), 2);
}

// The refused expression does not undo the rest: name and colour are applied, while the text and
// the values stay those of the signal.
TEST_F(AddPlotsTest, EditingAPrimitivePlotAppliesItsNameAndColourButNotItsExpression) {
  NewForm(false, false);
  TQVSignal* plot = HandCopy(out);
  Show();
  Select(form->ListBoxPlots, {"v(out)"});
  FillSignalPlotForm("vout", "v(out)*3", "Navy");
  QTest::mouseClick(form->btnEditExpression, Qt::LeftButton);
  EXPECT_EQ(Messages(), Texts{"Can't edit expression of primitive signal"});
  EXPECT_EQ(Caption(), "Alert");
  EXPECT_EQ(plot->GetFullTitle(), "vout");
  EXPECT_EQ(plot->GetColor(), zantrax::Rgb(0, 0, 128));
  EXPECT_EQ(plot->text, "v(out)");
  EXPECT_EQ(Values(plot), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(EditPlotListItems(form->ListBoxPlots), Texts{"vout"});
}

TEST_F(AddPlotsTest, EditingACustomPlotEvaluatesEveryExpressionPlotAgain) {
  // The parser is set for the whole program, not for this dialog, and is taken out again at the
  // end so that later tests start without it.
  zantrax::SetSignalTextParser([](CSimulationResult* result, CString& text, bool, bool) {
    return zantrax::CParser::ParseResultExpression(result, text, false);
  });
  NewForm(false, false);
  TQVSignal* primitive = HandCopy(out);
  // Remembered so that the end of the test can show that the primitive plot was not given new
  // data.
  CVirtualData* primitiveData = primitive->GetData();
  // An expression plot holding stale values and no tree yet.
  TQVSignal* other = Hand(new TQVSignal("v(out)-1", "v(out)-1"));
  other->text = "v(out)-1";
  other->SetResult(Root());
  // The value 40 cannot come from v(out)-1. If 0, 1, 2 is found afterwards, the plot was evaluated
  // again although another one was edited.
  other->AddReal(40);
  Show();
  form->AddPlotByName("v(out)*2");
  // AddPlotByName does not go through the Add button, so the lists are refreshed here to give the
  // new plot a row that Select can find.
  form->RefreshLists();
  ASSERT_EQ(form->m_plots.size(), 3u);
  TQVSignal* edited = form->m_plots[2];
  Select(form->ListBoxPlots, {"v(out)*2"});
  FillSignalPlotForm("triple", "v(out)*3", nullptr,
                     [](TFormEditSignalPlot& f) { f.EditUnits->setText("V"); });
  QTest::mouseClick(form->btnEditExpression, Qt::LeftButton);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(edited->GetFullTitle(), "triple");
  EXPECT_EQ(edited->text, "v(out)*3");
  EXPECT_EQ(edited->units, "V");
  // The new expression triples 1, 2, 3; the values 2, 4, 6 of the old one must be gone.
  EXPECT_EQ(Values(edited), (std::vector<double>{3, 6, 9}));
  EXPECT_EQ(Values(other), (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(primitive->GetData(), primitiveData) << "a primitive plot keeps its values";
  EXPECT_EQ(EditPlotListItems(form->ListBoxPlots), (Texts{"v(out)", "v(out)-1", "triple"}));
  zantrax::SetSignalTextParser(nullptr);
}

// No evaluation is tried in template mode, so the edit raises no message and the data pointer
// stays null.
TEST_F(AddPlotsTest, InTemplateModeAnEditedPlotKeepsTheNameAndTextAsTyped) {
  NewForm(true, false);
  Show();
  form->AddPlotByName("gain");
  form->RefreshLists();
  TQVSignal* plot = form->FindPlot("gain");
  ASSERT_NE(plot, nullptr);
  Select(form->ListBoxPlots, {"gain"});
  FillSignalPlotForm("gain2", "v(out)*5");
  QTest::mouseClick(form->btnEditExpression, Qt::LeftButton);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(plot->GetFullTitle(), "gain2");
  EXPECT_EQ(plot->text, "v(out)*5");
  EXPECT_EQ(plot->GetData(), nullptr);
}

TEST_F(AddPlotsTest, ADigitalPlotOpensWithoutItsListsAndExpression) {
  Digital(runs.Root()).AddSignal("d1", 1, false, -1, true);
  NewForm(false, false);
  Show();
  // d1 was not handed over: as a digital trace it is among the initial plots.
  ASSERT_EQ(EditPlotListItems(form->ListBoxPlots), Texts{"d1"});
  Select(form->ListBoxPlots, {"d1"});
  std::vector<bool> enabled;
  // The callback notes the state of the four widgets while the form is up and before the new name
  // is typed. The name can still be changed when all four are disabled.
  FillSignalPlotForm("d2", "", nullptr, [&](TFormEditSignalPlot& f) {
    for (QWidget* w : std::initializer_list<QWidget*>{f.ListBoxSignalSources, f.ListBoxFunctions,
                                                      f.ListBoxOperators, f.MemoPlotExpression})
      enabled.push_back(w->isEnabled());
  });
  QTest::mouseClick(form->btnEditExpression, Qt::LeftButton);
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(form->m_plots[0]->GetFullTitle(), "d2");
  EXPECT_TRUE(Messages().empty());
}

// Colours are handed out by the first table entry that no displayed plot uses. With entries 0 and
// 1 taken the probe gets 2, and once plot 0 is hidden it gets 0.
TEST_F(PlotListTest, ColoursComeFromTheTableThenStandOffTheBackground) {
  const auto& table = zantrax::CoreContext::Get().plotColors;
  NewForm(false, false);
  for (int i = 0; i < 2; ++i) Hand(new TQVSignal("p", "p"))->SetColor(table[static_cast<std::size_t>(i)]);
  // The probe is never put in m_plots, so the colours given to it do not count as in use.
  TQVSignal probe;
  form->AssignPlotColor(&probe);
  EXPECT_EQ(probe.GetColor(), table[2]);
  // A hidden plot's colour is free.
  form->m_plots[0]->SetDisplay(false);
  form->AssignPlotColor(&probe);
  EXPECT_EQ(probe.GetColor(), table[0]);

  // Together with the first two, shown again below, this puts all sixteen table colours in use.
  // The dialog must then find a colour of its own, and its distance from white has to exceed 336.
  for (std::size_t i = 2; i < 16; ++i) Hand(new TQVSignal("p", "p"))->SetColor(table[i]);
  form->m_plots[0]->SetDisplay(true);
  form->AssignPlotColor(&probe);
  const ColorRef c = probe.GetColor();
  const ColorRef white = zantrax::Rgb(255, 255, 255);
  EXPECT_GT(zantrax::CGraphDoc::ColorDistance(c, white), 336);
}

TEST_F(AddPlotsTest, DestroyedAfterOkTheDialogLetsGoOfEveryPlotOnce) {
  // Taken before any plot exists, to be compared after the last release: a missing release leaves
  // the number too high.
  const int liveBefore = zantrax::InstanceCounter<TQVSignal>::Live();
  NewForm(false, false);
  std::vector<TQVSignal*> handed;
  for (TQVSignal* s : {out, time}) {
    TQVSignal* copy = static_cast<TQVSignal*>(s->Clone());
    // Each handed plot ends up with three holds: this one, the one Hand makes for the dialog and
    // the one taken after OK.
    copy->Retain();  // the opener's own
    handed.push_back(Hand(copy));
  }
  Show();
  // Adds a plot that the dialog made itself, and the next lines hide another, so that both kinds
  // are covered by the release count.
  form->AddPlotByName("v(out)*2");
  Select(form->ListBoxPlots, {"v(out)"});
  QTest::mouseClick(form->LMDButtonRemove, Qt::LeftButton);
  QTest::mouseClick(form->LMDButtonOK, Qt::LeftButton);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // The opener takes the list after OK.
  std::vector<TQVSignal*> taken = form->m_plots;
  std::vector<int> counts;
  for (TQVSignal* plot : taken) {
    // This hold keeps the plot alive past the end of the dialog; without it the counts below could
    // be read from freed objects.
    plot->Retain();
    counts.push_back(plot->GetRefCount());
  }
  form.reset();
  // Exactly one less: the dialog gives up its own hold on each plot and nobody else's.
  for (std::size_t i = 0; i < taken.size(); ++i)
    EXPECT_EQ(taken[i]->GetRefCount(), counts[i] - 1) << taken[i]->GetFullTitle();
  EXPECT_EQ(taken[0]->display, 0) << "the hidden plot is let go of as well";
  // The two loops return the remaining holds. The handed plots are in both lists and are released
  // twice, the plot made by the dialog once.
  for (TQVSignal* plot : taken) plot->Release();
  for (TQVSignal* plot : handed) plot->Release();
  EXPECT_EQ(zantrax::InstanceCounter<TQVSignal>::Live(), liveBefore);
}

}  // namespace
}  // namespace zxtest
