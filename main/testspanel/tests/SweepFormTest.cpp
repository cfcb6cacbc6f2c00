// The sweep set-up form driven with QTest offscreen: the edit panel accepted in each of its
// ways, the labels of the interval types, the five grids with their analysis and show filters
// and order, the sweep list's placing, moves and removals, the dense levels on "&Ok", and the
// preview of the runs.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSpinBox>

#include "SweepFormSupport.h"

namespace zxtest {
namespace {

using zantrax::kDistArbitrary;
using zantrax::kDistDecade;
using zantrax::kDistFixed;
using zantrax::kDistGaussian;
using zantrax::kDistLinear;

// The parts are in the copy but the form is not shown yet: each test first marks what is swept, or
// picks the analysis, and then calls Show, because the form fills its grids and numbers the levels
// as it is shown.
class SweepForm : public SweepFormWorld {
 protected:
  void SetUp() override {
    SweepFormWorld::SetUp();
    if (HasFatalFailure()) return;
    DividerArray();
  }
};

// One way to fill in the edit panel. With sweep true the range fields are typed and values is
// null; with sweep false only values is used and the range pointers stay null.
struct AcceptCase {
  const char* what;
  bool sweep;
  const char* interval;
  const char *start, *end, *step;
  int stepsPerInterval;
  const char* values;
  int kind;
  // Runs expected at level 0. The decade case gives 3 decades from 1 to 1k times 10 steps, plus
  // the end point, so 31; linear 1 to 10 by 1 gives 10. A step of 0 gives no runs, and the empty
  // line of the values list is not counted.
  int count;
};

TEST_F(SweepForm, AcceptingThePanelOnR1GivesTheKindAndTheLevelCountOnOk) {
  const AcceptCase cases[] = {
      {"decade", true, "Decade", "1", "1k", "1", 10, nullptr, kDistDecade, 31},
      {"linear", true, "Linear", "1", "10", "1", 0, nullptr, kDistLinear, 10},
      {"linear by 0", true, "Linear", "1", "10", "0", 0, nullptr, kDistLinear, 0},
      {"values list", false, nullptr, nullptr, nullptr, nullptr, 0, "1\n2\n\n", kDistArbitrary, 2},
  };
  TParameterDistribution* resistance = Param(r1, "resistance");
  for (const AcceptCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The distribution outlives the form, so the last case's kind, level and values are taken back
    // before a new form reads them.
    resistance->disttype = kDistFixed;
    resistance->level = -1;
    resistance->valueList.clear();
    Show();
    SelectPartParam("R1", "resistance");
    ASSERT_EQ(form->m_selected, resistance);
    EXPECT_EQ(form->ctlProperty->text().toStdString(), "R1.resistance");
    if (c.sweep)
      SweepSelected(c.interval, c.start, c.end, c.step, c.stepsPerInterval);
    else
      ValuesSelected(c.values);
    // Ok leaves the form object in place, so its result and its sweep list can still be read
    // below.
    Click(form->LMDButtonOK);
    EXPECT_EQ(form->result(), 1);
    EXPECT_EQ(resistance->disttype, c.kind);
    EXPECT_EQ(resistance->level, 0);
    EXPECT_EQ(array->scenarioCount[0], c.count);
    EXPECT_EQ(SweepRow(1), (std::vector<std::string>{"Part Param", "R1.resistance",
                                                     resistance->GetDescription(),
                                                     std::to_string(c.count)}));
  }
  // Covers all the cases, so a step of 0 is taken without a message too.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(SweepForm, NotASweepParameterOnASweptRowRemovesItsRowAndLaterRowsMoveUp) {
  // Levels 0, 1 and 2 take rows 1, 2 and 3, as row 0 holds the headings. Once R1 is out, R2 goes
  // from level 1 to 0 and V1 from 2 to 1.
  Swept(*Param(r1, "resistance"), 0, {1, 2});
  Swept(*Param(r2, "resistance"), 1, {1, 2, 3});
  Swept(*Param(v1, "dc"), 2, {5});
  Show();
  ASSERT_EQ(CellText(form->StringGridSweepParams, 1, 3), "V1.dc");
  SelectPartParam("R1", "resistance");
  EXPECT_TRUE(form->RadioButtonValues->isChecked());
  Click(form->RadioButtonNoSweep);
  Click(form->LMDButtonAccept);
  EXPECT_EQ(Param(r1, "resistance")->disttype, kDistFixed);
  EXPECT_TRUE(Param(r1, "resistance")->valueList.empty());
  EXPECT_EQ(ColumnTexts(form->StringGridSweepParams, 1),
            (std::vector<std::string>{"R2.resistance", "V1.dc"}));
  EXPECT_EQ(Param(r2, "resistance")->level, 0);
  EXPECT_EQ(Param(v1, "dc")->level, 1);
  Click(form->LMDButtonOK);
  // R2's three values now count at level 0 and V1's single one at level 1.
  EXPECT_EQ(array->scenarioCount[0], 3);
  EXPECT_EQ(array->scenarioCount[1], 1);
  EXPECT_EQ(array->scenarioCount[2], 0) << "the emptied level counts no runs";
}

TEST_F(SweepForm, AGaussianParameterAcceptedAsAValuesListBecomesOne) {
  TParameterDistribution* resistance = Param(r1, "resistance");
  // A kind this panel has no button for. Accepting with a button chosen must replace it, while
  // merely selecting the row checks none of the three.
  resistance->disttype = kDistGaussian;
  resistance->tolerance = 5;
  Show();
  SelectPartParam("R1", "resistance");
  EXPECT_FALSE(form->RadioButtonSweep->isChecked() || form->RadioButtonValues->isChecked() ||
               form->RadioButtonNoSweep->isChecked())
      << "a Monte Carlo kind checks none";
  ValuesSelected("1k\n2k");
  EXPECT_EQ(resistance->disttype, kDistArbitrary);
  ASSERT_EQ(resistance->valueList.size(), 2u);
  EXPECT_EQ(resistance->valueList[1].GetDouble(), 2000);
  EXPECT_EQ(CellText(form->StringGridSweepParams, 1, 1), "R1.resistance");
}

TEST_F(SweepForm, LinearNamesTheStepAndHidesTheStepsPerIntervalWhichDecadeShows) {
  Show();
  SelectPartParam("R1", "resistance");
  Click(form->RadioButtonSweep);
  struct {
    const char* interval;
    const char* label;
    bool spinShown;
    // Checked on two flags: whether the start may be zero and whether the end may be negative.
    // Decade and Octave step by a ratio, which never leaves zero or crosses it, so both are barred
    // there.
    bool zeroStartAllowed;
  } const cases[] = {{"Linear", "Step Interval", false, true},
                     {"Decade", "# Steps Per Interval", true, false},
                     {"Octave", "# Steps Per Interval", true, false},
                     {"Linear", "Step Interval", false, true}};
  // Linear comes again at the end to show that the label, the spin box and the limits return after
  // a ratio type has changed them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.interval);
    ChooseInterval(c.interval);
    EXPECT_EQ(form->LabelNumSteps->text().toStdString(), c.label);
    EXPECT_EQ(form->LMDSpinEditStepsPerInt->isVisible(), c.spinShown);
    EXPECT_EQ(form->LMDSpinEditStepsPerInt->isEnabled(), c.spinShown);
    EXPECT_EQ(form->FrameInputOldStart->m_allowZero, c.zeroStartAllowed);
    EXPECT_EQ(form->FrameInputOldEnd->m_allowNegative, c.zeroStartAllowed);
    EXPECT_TRUE(form->FrameInputOldStep->LMDEditInput->isEnabled());
  }
  // Not a sweep: the range is off.
  Click(form->RadioButtonNoSweep);
  EXPECT_FALSE(form->ComboBoxIntervalType->isEnabled());
  EXPECT_FALSE(form->FrameInputOldStart->LMDEditInput->isEnabled());
  EXPECT_FALSE(form->MemoValues->isVisible());
}

TEST_F(SweepForm, ADecadeStartOfZeroIsRefusedAndTheFrameKeepsItsValue) {
  Show();
  SelectPartParam("R1", "resistance");
  // The interval type is chosen before the range is typed, so zero is already barred when the "0"
  // reaches the start frame.
  SweepSelected("Decade", "0", "1k", "1", 10);
  EXPECT_EQ(Param(r1, "resistance")->start, 1) << "the frame's last accepted start";
  EXPECT_FALSE(platform::testing::Messages().messages.empty()) << "the entry says why";
}

// ---- grids and filters

TEST_F(SweepForm, TheAnalysisDecidesWhichSourceParametersAreListedAndPlaced) {
  // Both of V1's parameters swept; acmag is marked for AC only, dc for DC only.
  Swept(*Param(v1, "acmag"), 0, {1, 2});
  // Level 1 puts dc after acmag, an order the AC part of this test relies on.
  Swept(*Param(v1, "dc"), 1, {3});
  Show();
  ASSERT_TRUE(form->ctlShowFew->isChecked());
  // acmag is not primary, so "Few" would hide it under any analysis. With "All" on, only the
  // analysis can keep it out of the grid.
  Click(form->ctlShowAll);
  const QTableWidget* parts = form->StringGridPartParams;
  EXPECT_EQ(RowOf(parts, "V1", "acmag"), -1) << "DC: not listed";
  EXPECT_NE(RowOf(parts, "V1", "dc"), -1);
  EXPECT_EQ(ColumnTexts(form->StringGridSweepParams, 1), (std::vector<std::string>{"V1.dc"}))
      << "DC: acmag is not placed";

  // The DC form numbered dc's level 0; acmag keeps its level 0.
  EXPECT_EQ(Param(v1, "dc")->level, 0);
  // Set back by hand so that the two levels differ again. With both at 0, the order of the copy
  // would decide and dc would come before acmag.
  Param(v1, "dc")->level = 1;
  form.reset();
  // For an AC sweep the form lists V1's dc under the name acOffset, and acmag beside it.
  UseAnalysis(2);
  Show();
  Click(form->ctlShowAll);
  EXPECT_NE(RowOf(form->StringGridPartParams, "V1", "acOffset"), -1);
  EXPECT_NE(RowOf(form->StringGridPartParams, "V1", "acmag"), -1);
  EXPECT_EQ(RowOf(form->StringGridPartParams, "V1", "dc"), -1);
  EXPECT_EQ(v1->FindParameter("acOffset"), Param(v1, "acOffset")) << "renamed in the copy";
  // The name is changed in the distribution itself and not just in the grid, so a lookup by the
  // old name finds nothing from here on.
  EXPECT_EQ(Param(v1, "dc"), nullptr);
  EXPECT_EQ(ColumnTexts(form->StringGridSweepParams, 1),
            (std::vector<std::string>{"V1.acmag", "V1.acOffset"}));

  // The transient takes neither: one is marked for DC, the other for AC.
  form.reset();
  UseAnalysis(3);
  Show();
  Click(form->ctlShowAll);
  // With no parameter name given, RowOf matches any row of V1, so -1 means that the part has no
  // row at all.
  EXPECT_EQ(RowOf(form->StringGridPartParams, "V1"), -1);
}

TEST_F(SweepForm, TrantypeIsNeverListedWhateverItsCase) {
  AddPart("V2", {{"TRANTYPE", "1", true}, {"dc", "1", true}});
  // Primary and swept at level 0, TRANTYPE would have a row in both grids if its name did not rule
  // it out.
  Swept(*Param(array->FindPartDistribution("V2"), "TRANTYPE"), 0, {1, 2});
  for (int kind : {0, 2, 3}) {
    SCOPED_TRACE(kind);
    UseAnalysis(kind);
    Show();
    Click(form->ctlShowAll);
    EXPECT_EQ(RowOf(form->StringGridPartParams, "V2", "TRANTYPE"), -1);
    // Row 1 is the first below the headings; CellText gives an empty string for a blank cell and
    // for a missing one alike.
    EXPECT_EQ(CellText(form->StringGridSweepParams, 1, 1), "");
    form.reset();
  }
}

TEST_F(SweepForm, ShowButtonsPickThePrimaryAndThePrincipalParameters) {
  Show();
  // Each case clicks one show button and lists the names its grid must then hold, in sorted order.
  // Under DC acmag is missing even from "All".
  struct {
    QRadioButton* TFormSweepSetup::*button;
    QTableWidget* TFormSweepSetup::*grid;
    std::vector<std::string> params;
  } const cases[] = {
      {&TFormSweepSetup::ctlShowFew, &TFormSweepSetup::StringGridPartParams,
       {"area", "resistance", "resistance", "dc"}},
      {&TFormSweepSetup::ctlShowSome, &TFormSweepSetup::StringGridPartParams,
       {"area", "resistance", "tc1", "resistance", "dc"}},
      {&TFormSweepSetup::ctlShowAll, &TFormSweepSetup::StringGridPartParams,
       {"area", "resistance", "tc1", "tc2", "resistance", "dc"}},
      {&TFormSweepSetup::ctlShowFewModel, &TFormSweepSetup::StringGridModelParams, {"bf"}},
      {&TFormSweepSetup::ctlShowSomeModel, &TFormSweepSetup::StringGridModelParams, {"bf", "is"}},
      {&TFormSweepSetup::ctlShowFewSystem, &TFormSweepSetup::StringGridSystemParams, {"gmin"}},
      {&TFormSweepSetup::ctlShowAllSystem, &TFormSweepSetup::StringGridSystemParams,
       {"gmin", "reltol"}},
  };
  for (const auto& c : cases) {
    // unique_ptr has no ->* operator, so the member pointers are applied to the raw pointer.
    SCOPED_TRACE((form.get()->*c.button)->objectName().toStdString());
    Click(form.get()->*c.button);
    const QTableWidget* grid = form.get()->*c.grid;
    // The system grid has the parameter's name in its first column; the part and model grids have
    // the owner there and the name in the second.
    EXPECT_EQ(ColumnTexts(grid, grid == form->StringGridSystemParams ? 0 : 1), c.params);
  }
  // Relies on the last part case above having left the part grid on "All", hence six rows.
  EXPECT_EQ(ColumnTexts(form->StringGridPartParams, 0),
            (std::vector<std::string>{"Q1", "R1", "R1", "R1", "R2", "V1"}))
      << "sorted by part and parameter";
  EXPECT_EQ(ColumnTexts(form->StringGridModelNames, 0), (std::vector<std::string>{"Q1"}));
  EXPECT_EQ(ColumnTexts(form->StringGridModelNames, 2), (std::vector<std::string>{"QN"}));
  EXPECT_EQ(ColumnTexts(form->StringGridUserParams, 0), (std::vector<std::string>{"gain"}));
  // RowOf returns the first R1 row, which is resistance because it sorts before tc1 and tc2.
  EXPECT_EQ(CellText(form->StringGridPartParams, 3, RowOf(form->StringGridPartParams, "R1")),
            "4.7k");
}

TEST_F(SweepForm, ThePartGridSortsByPartAndParameterWithoutRegardToCase) {
  // Listed in the copy as r2 before R1, with a lower-case part name.
  array->partDistributions.clear();
  AddPart("r2", {{"resistance", "1k", true}});
  AddPart("R1", {{"resistance", "1k", true}, {"Area", "1", true}});
  Show();
  EXPECT_EQ(ColumnTexts(form->StringGridPartParams, 0),
            (std::vector<std::string>{"R1", "R1", "r2"}));
  EXPECT_EQ(ColumnTexts(form->StringGridPartParams, 1),
            (std::vector<std::string>{"Area", "resistance", "resistance"}));
}

// ---- the sweep list

TEST_F(SweepForm, TwoParametersOfOneLevelTakeTwoRowsAndTheSecondTheNextLevel) {
  // On a shared level the order in the copy decides: R1 keeps level 0 and R2 moves to 1. The run
  // counts are set by showing the form, before any "Ok".
  Swept(*Param(r1, "resistance"), 0, {1, 2});
  Swept(*Param(r2, "resistance"), 0, {1, 2, 3});
  Show();
  EXPECT_EQ(ColumnTexts(form->StringGridSweepParams, 1),
            (std::vector<std::string>{"R1.resistance", "R2.resistance"}));
  EXPECT_EQ(Param(r1, "resistance")->level, 0);
  EXPECT_EQ(Param(r2, "resistance")->level, 1);
  EXPECT_EQ(array->scenarioCount[0], 2);
  EXPECT_EQ(array->scenarioCount[1], 3);
}

TEST_F(SweepForm, AParameterMadeSweptTakesTheFirstFreeRowAfterThoseWithLevels) {
  // V1 comes first in the copy; R2 was swept before it.
  Swept(*Param(r2, "resistance"), 0, {1, 2});
  Show();
  Tab(form->TabSheetPartParam);
  ClickRow(form->StringGridPartParams, RowOf(form->StringGridPartParams, "V1", "dc"));
  // V1 stands before R2 in the copy, yet the new sweep goes below the row already there and gets
  // level 1.
  ValuesSelected("1\n2\n3");
  EXPECT_EQ(ColumnTexts(form->StringGridSweepParams, 1),
            (std::vector<std::string>{"R2.resistance", "V1.dc"}));
  EXPECT_EQ(Param(v1, "dc")->level, 1);
}

TEST_F(SweepForm, MovesAtTheEndsChangeNothingAndBetweenRowsSwapLevels) {
  Swept(*Param(r1, "resistance"), 0, {1});
  Swept(*Param(r2, "resistance"), 1, {1, 2});
  Swept(*Param(v1, "dc"), 2, {1, 2, 3});
  Show();
  const std::vector<std::string> before = ColumnTexts(form->StringGridSweepParams, 1);
  // Rows 1 and 3 are the first and last sweeps. The button acts on the current row, so making it
  // current is enough and no click on the grid is needed.
  form->StringGridSweepParams->setCurrentCell(1, 0);
  Click(form->ButtonMoveUp);
  EXPECT_EQ(ColumnTexts(form->StringGridSweepParams, 1), before);
  form->StringGridSweepParams->setCurrentCell(3, 0);
  Click(form->ButtonMoveDown);
  EXPECT_EQ(ColumnTexts(form->StringGridSweepParams, 1), before);
  EXPECT_EQ(Param(v1, "dc")->level, 2);

  // Row 3 is still current after the refused move, so this lifts V1 from level 2 to 1 and pushes
  // R2 down to 2.
  Click(form->ButtonMoveUp);
  EXPECT_EQ(ColumnTexts(form->StringGridSweepParams, 1),
            (std::vector<std::string>{"R1.resistance", "V1.dc", "R2.resistance"}));
  EXPECT_EQ(Param(v1, "dc")->level, 1);
  EXPECT_EQ(Param(r2, "resistance")->level, 2);
  EXPECT_EQ(form->StringGridSweepParams->currentRow(), 2) << "the moved row stays current";
  // Needs no new selection, since the moved row 2 is current; it undoes the move above.
  Click(form->ButtonMoveDown);
  EXPECT_EQ(ColumnTexts(form->StringGridSweepParams, 1), before);
}

TEST_F(SweepForm, RemovingRowTwoOfFourMovesRowsThreeAndFourUpALevel) {
  Swept(*Param(r1, "resistance"), 0, {1});
  Swept(*Param(r2, "resistance"), 1, {1, 2});
  Swept(*Param(v1, "dc"), 2, {1, 2, 3});
  Swept(*gain, 3, {1, 2, 3, 4});
  Show();
  ASSERT_EQ(CellText(form->StringGridSweepParams, 0, 4), "User param");
  // Row 2 is R2 at level 1. Taking it out moves V1 from level 2 to 1 and gain from 3 to 2, so no
  // level is left empty between them.
  ClickRow(form->StringGridSweepParams, 2);
  Click(form->LMDButtonDeleteDistribution);
  EXPECT_EQ(Param(r2, "resistance")->disttype, kDistFixed);
  EXPECT_EQ(Param(v1, "dc")->level, 1);
  EXPECT_EQ(gain->level, 2);
  EXPECT_EQ(ColumnTexts(form->StringGridSweepParams, 1),
            (std::vector<std::string>{"R1.resistance", "V1.dc", "gain"}));
  EXPECT_EQ(form->m_activeGrid, form->StringGridSweepParams);
  // The panel stores nothing now: the sweep list is no parameter grid.
  Click(form->RadioButtonSweep);
  // With the sweep list as the active grid there is no parameter to store to, so R2, just removed,
  // must not become a sweep again.
  Click(form->LMDButtonAccept);
  EXPECT_EQ(Param(r2, "resistance")->disttype, kDistFixed);
}

TEST_F(SweepForm, ClickingASweepRowJumpsToItsParametersTabAndRow) {
  Swept(*Param(r1, "resistance"), 0, {1, 2});
  Swept(*gain, 1, {1, 2});
  // "is" is principal but not primary, so the model grid lists it under "Some" and not under
  // "Few", which is the state at first.
  Swept(*Param(qn, "is"), 2, {1e-15, 1e-14});
  Show();
  ASSERT_EQ(CellText(form->StringGridSweepParams, 1, 2), "gain");
  ClickRow(form->StringGridSweepParams, 2);
  EXPECT_EQ(form->PageControlSweep0->currentWidget(), form->TabSheetUserParam);
  EXPECT_EQ(form->m_activeGrid, form->StringGridUserParams);
  // Row 1 is gain, the only user parameter.
  EXPECT_EQ(form->StringGridUserParams->currentRow(), 1);
  EXPECT_EQ(form->m_selected, gain);
  EXPECT_EQ(form->ctlProperty->text().toStdString(), "gain");

  // A model parameter hidden by "Few" is not in its grid: the tab stays.
  ASSERT_EQ(CellText(form->StringGridSweepParams, 1, 3), "QN.is");
  ClickRow(form->StringGridSweepParams, 3);
  EXPECT_EQ(form->PageControlSweep0->currentWidget(), form->TabSheetUserParam);
  Tab(form->TabSheetModelParam);
  Click(form->ctlShowSomeModel);
  // Leaves the model tab first, so that the click on the sweep row has to bring it back.
  Tab(form->TabSheetPartParam);
  ClickRow(form->StringGridSweepParams, 3);
  EXPECT_EQ(form->PageControlSweep0->currentWidget(), form->TabSheetModelParam);
  EXPECT_EQ(form->m_selected, Param(qn, "is"));
}

TEST_F(SweepForm, TheS1SetUpShowsItsRowInTheSweepList) {
  TParameterDistribution* resistance = Param(r1, "resistance");
  resistance->disttype = kDistLinear;
  // 1000 to 3000 by 1000 gives the values 1000, 2000 and 3000, hence the 3 in the last column.
  resistance->start = 1000;
  resistance->end = 3000;
  resistance->increment = 1000;
  resistance->level = 0;
  Show();
  EXPECT_EQ(SweepRow(1),
            (std::vector<std::string>{"Part Param", "R1.resistance", "1k to 3k by 1k", "3"}));
  const int row = RowOf(form->StringGridPartParams, "R1", "resistance");
  EXPECT_EQ(CellText(form->StringGridPartParams, 4, row), "1k to 3k by 1k");
  // Both the kind and the name are matched without regard to case, but the kind must be whole:
  // "Param" alone finds nothing.
  EXPECT_EQ(form->FindSweepRowParameter("PART PARAM", "r1.RESISTANCE"), resistance);
  EXPECT_EQ(form->FindSweepRowParameter("Param", "R1.resistance"), nullptr);
}

TEST_F(SweepForm, OkNumbersTheSweptLevelsDenselyFromZero) {
  Swept(*Param(r1, "resistance"), 4, {1, 2});
  // Old counts for levels 0 to 4. The single sweep goes from level 4 to 0 with its two values, and
  // the other sevens must be cleared, or they would still count as runs.
  array->scenarioCount = {7, 7, 7, 7, 7, 0, 0, 0, 0, 0};
  Show();
  Click(form->LMDButtonOK);
  EXPECT_EQ(Param(r1, "resistance")->level, 0);
  EXPECT_EQ(array->GetLevelCount(), 1);
  EXPECT_EQ(array->scenarioCount,
            (std::array<std::int32_t, 10>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(CellText(form->StringGridSweepParams, 1, 1), "R1.resistance");
}

// ---- the part models

TEST_F(SweepForm, APartsModelListsModelsAndTakesTheChoosersModel) {
  Show();
  Tab(form->TabSheetModelName);
  ClickRow(form->StringGridModelNames, RowOf(form->StringGridModelNames, "Q1"));
  EXPECT_EQ(form->RadioButtonValues->text().toStdString(), "Model List");
  EXPECT_FALSE(form->RadioButtonSweep->isEnabled());
  EXPECT_EQ(form->EditModelOriginal->text().toStdString(), "QN");
  // The same button serves both kinds of list: on the model tab it brings up the list box,
  // elsewhere the memo.
  Click(form->RadioButtonValues);
  EXPECT_TRUE(form->ListBoxModels->isVisible());
  EXPECT_FALSE(form->MemoValues->isVisible());
  Click(form->LMDButtonAddOriginal);

  std::vector<std::string> asked;
  std::string answer = "QP";
  // Stands in for the chooser dialog. It captures by reference, so the change to answer below
  // reaches the second click.
  form->m_chooseNewModel = [&](const std::string& original) {
    asked.push_back(original);
    return answer;
  };
  Click(form->LMDButtonAddModel);
  answer.clear();
  Click(form->LMDButtonAddModel);
  // The chooser is given the part's original model both times, not the QP added last.
  EXPECT_EQ(asked, (std::vector<std::string>{"QN", "QN"}));
  ASSERT_EQ(form->ListBoxModels->count(), 2) << "a cancelled chooser adds nothing";
  EXPECT_EQ(form->ListBoxModels->item(1)->text().toStdString(), "QP");
  Click(form->LMDButtonAccept);
  TParameterDistribution* model = Param(q1, "model");
  EXPECT_EQ(model->disttype, zantrax::kDistModelList);
  ASSERT_EQ(model->valueList.size(), 2u);
  EXPECT_EQ(model->valueList[1].m_text, "QP");
  EXPECT_EQ(model->valueList[1].m_type, zantrax::kTypeString);
  EXPECT_EQ(SweepRow(1), (std::vector<std::string>{"ModelName", "Q1", model->GetDescription(), "2"}));

  // Another grid again: values, sweep on.
  Tab(form->TabSheetPartParam);
  EXPECT_EQ(form->RadioButtonValues->text().toStdString(), "Values List");
  EXPECT_TRUE(form->RadioButtonSweep->isEnabled());
  // Back on the model: its list again, and "Remove Model" takes the chosen line.
  Tab(form->TabSheetModelName);
  // The tab change drops nothing that was accepted: the list is filled again from the parameter's
  // two values.
  ASSERT_EQ(form->ListBoxModels->count(), 2);
  form->ListBoxModels->setCurrentRow(0);
  // Takes out the current line, QN, which leaves QP as the first.
  Click(form->LMDButtonRemove);
  ASSERT_EQ(form->ListBoxModels->count(), 1);
  EXPECT_EQ(form->ListBoxModels->item(0)->text().toStdString(), "QP");
}

// ---- the preview

class SweepPreview : public SweepForm {
 protected:
  // R1 three values at level 0, V1 two at level 1, a swept model parameter with one at 2.
  void SetUp() override {
    SweepForm::SetUp();
    if (HasFatalFailure()) return;
    Swept(*Param(r1, "resistance"), 0, {1000, 2000, 3000});
    Swept(*Param(v1, "dc"), 1, {1, 2});
    // A single value adds no runs, so the preview has 3 x 2 x 1 = 6.
    Swept(*Param(qn, "bf"), 2, {50});
    Show();
    Click(form->LMDButtonCreateScenarioArray);
  }
  // Reads a preview row from the left: the name in column 0, then one cell for each run.
  std::vector<std::string> Row(int row) {
    std::vector<std::string> out;
    for (int c = 0; c < form->StringGridPreview->columnCount(); ++c)
      out.push_back(CellText(form->StringGridPreview, c, row));
    return out;
  }
};

TEST_F(SweepPreview, EveryRunIsAColumnWithLevelZeroVaryingSlowest) {
  EXPECT_EQ(form->PageControlSweep->currentWidget(), form->TabSheetPreview);
  // Six runs and the column of names.
  ASSERT_EQ(form->StringGridPreview->columnCount(), 7);
  ASSERT_EQ(form->StringGridPreview->rowCount(), 3) << "the model parameter has no row";
  EXPECT_EQ(Row(0), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6"}));
  // The parts in the copy's order: V1 before R1.
  EXPECT_EQ(Row(1), (std::vector<std::string>{"V1.dc", "1", "2", "1", "2", "1", "2"}));
  // R1 at level 0 changes only after V1 at level 1 has gone through both of its values, so each
  // resistance stands twice in a row.
  EXPECT_EQ(Row(2), (std::vector<std::string>{"R1.resistance", "1k", "1k", "2k", "2k", "3k", "3k"}));
}

TEST_F(SweepPreview, BackReturnsToTheSetupAndOkClosesWithoutAcceptingThePanel) {
  Click(form->LMDButtonBack);
  EXPECT_EQ(form->PageControlSweep->currentWidget(), form->TabSheetSetup);
  // A change typed and not accepted.
  SelectPartParam("R2", "resistance");
  Click(form->RadioButtonValues);
  TypeLines(form->MemoValues, "5\n6");
  // Makes the preview again while the typed values are still pending. Neither this nor the Ok
  // there may store them, so R2 stays fixed.
  Click(form->LMDButtonCreateScenarioArray);
  Click(form->LMDButton1);
  EXPECT_EQ(form->result(), 1);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(Param(r2, "resistance")->disttype, kDistFixed);
}

TEST_F(SweepPreview, CancelOnThePreviewClosesWithTwo) {
  // Closing with 2 tells the caller of a cancel, where Ok gives 1.
  Click(form->LMDButton2);
  EXPECT_EQ(form->result(), 2);
}

TEST_F(SweepForm, ALevelZeroWithoutValuesFillsNoColumn) {
  TParameterDistribution* resistance = Param(r1, "resistance");
  resistance->disttype = kDistLinear;
  resistance->start = 1;
  resistance->end = 10;
  // A step of 0 gives level 0 no values. V1's two values at level 1 then have no run to belong to,
  // so only the column of names is left.
  resistance->increment = 0;
  resistance->level = 0;
  Swept(*Param(v1, "dc"), 1, {1, 2});
  Show();
  Click(form->LMDButtonCreateScenarioArray);
  EXPECT_EQ(form->StringGridPreview->columnCount(), 1);
  EXPECT_EQ(CellText(form->StringGridPreview, 0, 0), "0");
  // The swept parameters keep their rows even though there is no run to show.
  EXPECT_EQ(ColumnTexts(form->StringGridPreview, 0),
            (std::vector<std::string>{"V1.dc", "R1.resistance"}));
}

}  // namespace
}  // namespace zxtest
