// The Monte Carlo set-up form driven with QTest offscreen over a project whose analyses are
// the real ones: its grids with the analysis and show filters, the selection, the
// distribution dialog for all resistors, the kinds set all at once, new lots, the tolerances
// restored from the schematic and the preview of the iterations.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <cmath>
#include <set>

#include "ScenarioCircuit.h"
#include "SweepFormSupport.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/scenarios/ScenariosContext.h"
#include "zantrax/testspanel/MCParameterSetup.h"
#include "zantrax/testspanel/MonteCarloSetupForm.h"

namespace zxtest {
namespace {

using platform::testing::WhenShown;
using zantrax::FormMCParameterDistribution;
using zantrax::kDistArbitrary;
using zantrax::kDistExtremes;
using zantrax::kDistFixed;
using zantrax::kDistGaussian;
using zantrax::kDistUniform;
using zantrax::TFormMCParameterDistribution;
using zantrax::TFormMCsetup;

// Puts the set-up form over the sweep tests' project and scenario array. A test prepares
// distributions in the array, ShowForm hands project and array to the form, and the buttons are
// then clicked; where a button opens the distribution dialog, OnDialog fills it in and closes it.
// The results are read from the distributions themselves and from the grid cells, which must
// agree.
class MCFormWorld : public SweepFormWorld {
 protected:
  void TearDown() override {
    // The form holds plain pointers to the project and the array, so it goes before the base class
    // takes those down.
    mc.reset();
    SweepFormWorld::TearDown();
  }
  void ShowForm() {
    mc = std::make_unique<TFormMCsetup>();
    // Project and array are handed over before show(), so the form has them when it fills its
    // grids.
    mc->m_project = project;
    mc->m_scenario = array;
    mc->show();
    QApplication::processEvents();
  }
  void Page(QWidget* sheet) {
    mc->PageControlMC0->setCurrentWidget(sheet);
    QApplication::processEvents();
  }
  void ShowAllParts() {
    Page(mc->TabSheetPartParams);
    if (!mc->ctlShowAll->isChecked()) Click(mc->ctlShowAll);
  }
  // The dialog acted on once the button shows it, then closed with Ok.
  static void OnDialog(QAbstractButton* button,
                       const std::function<void(TFormMCParameterDistribution&)>& act) {
    // The handler is prepared before the click, since the click does not return while the dialog
    // is open. It keeps its own copy of the action.
    WhenShown([act](QDialog& d) {
      auto* dialog = dynamic_cast<TFormMCParameterDistribution*>(&d);
      ASSERT_NE(dialog, nullptr);
      act(*dialog);
      // The action may have closed the dialog itself, so Ok is pressed only if it is still open.
      if (dialog->isVisible()) QTest::mouseClick(dialog->LMDButtonOK, Qt::LeftButton);
      // Ok can refuse, for example when a lot has no name. The dialog would then stay open and the
      // click that opened it would not return, so it is cancelled here.
      if (dialog->isVisible()) dialog->reject();
    });
    Click(button);
  }
  static void Choose(TFormMCParameterDistribution& d, const char* type) {
    // The name must match an entry exactly; for another text findText gives -1, which leaves no
    // type chosen.
    d.ComboBoxRandomType->setCurrentIndex(d.ComboBoxRandomType->findText(type));
  }
  static void Typed(QLineEdit* e, const char* text) {
    e->selectAll();
    e->clear();
    QTest::keyClicks(e, text);
  }
  static void Set(QCheckBox* box, bool on) {
    // Clicks near the left edge, where the indicator is, and only if the state differs, because a
    // click toggles the box.
    if (box->isChecked() != on) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  // Writes a random kind and a percentage tolerance straight into the distribution, without the
  // dialog. The base value, the cut-offs and the lot settings stay as they are.
  static void Vary(TParameterDistribution& d, std::uint8_t kind, double tolerance,
                   const char* group = "") {
    d.disttype = kind;
    d.tolerance = tolerance;
    d.isPercentTol = true;
    d.group = group;
  }
  TParameterDistribution* AddLot(const char* name, std::uint8_t kind, double tolerance) {
    // Lots are kept in a list of their own in the array, apart from the part, model and user
    // parameters.
    TParameterDistribution* lot = AddTopLevel(array->lotDistributions, {name}, zantrax::kParamPart);
    lot->isLot = true;
    Vary(*lot, kind, tolerance);
    return lot;
  }

  std::unique_ptr<TFormMCsetup> mc;
};

class MCForm : public MCFormWorld {
 protected:
  void SetUp() override {
    MCFormWorld::SetUp();
    // A failed assertion in the base SetUp returns only from that function. This check stops here
    // before the array and the parts, which may not exist then, are used.
    if (HasFatalFailure()) return;
    DividerArray();
    // V1's sine amplitude serves transients only.
    v1->Add(NewParam("V1", {"sine", "0", false, false, false, true}));
  }
};

TEST_F(MCForm, TheFormOpensOnThePartGridAndOneDialogLivesWithIt) {
  ShowForm();
  EXPECT_EQ(mc->windowTitle(), "Setup Monte-Carlo Parameters");
  EXPECT_EQ(mc->PageControlMC->currentWidget(), mc->TabSheetSetup);
  EXPECT_EQ(mc->PageControlMC0->currentWidget(), mc->TabSheetPartParams);
  // The form remembers which grid the selection belongs to, and that grid changes with the page.
  EXPECT_EQ(mc->m_selectedGrid, mc->StringGridPartParams);
  // One dialog, reached through a global pointer, is made together with the form. The form is its
  // Qt parent and so deletes it, and the pointer must be null afterwards so that nothing can reach
  // the deleted dialog.
  ASSERT_NE(FormMCParameterDistribution, nullptr);
  EXPECT_EQ(FormMCParameterDistribution->parent(), mc.get());
  QStringList pages;
  for (int i = 0; i < mc->PageControlMC0->count(); ++i) pages << mc->PageControlMC0->tabText(i);
  EXPECT_EQ(pages, (QStringList{"Part Parameters", "Model Parameters", "User Defined Parameters",
                                "System Parameters", "Lot Parameters"}));
  mc.reset();
  EXPECT_EQ(FormMCParameterDistribution, nullptr);
}

TEST_F(MCForm, ThePartGridFollowsTheAnalysisAndTheShowButtons) {
  // The analysis is chosen before the form is built, and a new form is made for the next one, so
  // the three parts of this test start from a freshly filled grid.
  UseAnalysis(0);
  ShowForm();
  ShowAllParts();
  // RowOf gives -1 for a parameter that is not listed. Row 0 is the heading, so a listed one is at
  // 1 or above.
  EXPECT_EQ(RowOf(mc->StringGridPartParams, "V1", "sine"), -1) << "transient only";
  EXPECT_GE(RowOf(mc->StringGridPartParams, "V1", "dc"), 1);
  mc.reset();

  UseAnalysis(2);
  ShowForm();
  ShowAllParts();
  EXPECT_GE(RowOf(mc->StringGridPartParams, "V1", "acOffset"), 1);
  EXPECT_EQ(RowOf(mc->StringGridPartParams, "V1", "dc"), -1);
  EXPECT_NE(v1->FindParameter("acOffset"), nullptr) << "renamed in the array";
  mc.reset();

  UseAnalysis(3);
  ShowForm();
  struct Case {
    QRadioButton* TFormMCsetup::*button;
    std::vector<std::string> rows;
  };
  // The three buttons widen the list step by step. The first shows the area and the two
  // resistances, the second adds R1.tc1, and the third adds R1.tc2 and V1.sine. The sine
  // amplitude, missing under analysis 0, is listed here under analysis 3.
  const Case cases[] = {
      {&TFormMCsetup::ctlShowFew, {"Q1.area", "R1.resistance", "R2.resistance"}},
      {&TFormMCsetup::ctlShowSome, {"Q1.area", "R1.resistance", "R1.tc1", "R2.resistance"}},
      {&TFormMCsetup::ctlShowAll,
       {"Q1.area", "R1.resistance", "R1.tc1", "R1.tc2", "R2.resistance", "V1.sine"}},
  };
  for (const Case& c : cases) {
    Click(mc.get()->*c.button);
    std::vector<std::string> rows;
    // Starts at 1 to leave out the heading, and joins part and parameter, so that one comparison
    // covers both the choice of rows and their order.
    for (int r = 1; r < mc->StringGridPartParams->rowCount(); ++r)
      rows.push_back(CellText(mc->StringGridPartParams, 0, r) + "." +
                     CellText(mc->StringGridPartParams, 1, r));
    EXPECT_EQ(rows, c.rows);
  }
  EXPECT_EQ(CellText(mc->StringGridPartParams, 0, 0), "Part");
  EXPECT_EQ(CellText(mc->StringGridPartParams, 4, 0), "Formula");
}

TEST_F(MCForm, UserParametersAndTheModelPageSelectTheirRows) {
  ShowForm();
  Page(mc->TabSheetUserParams);
  QTableWidget* users = mc->StringGridUserParams;
  // CellText takes the column before the row, the reverse of QTableWidget's own item(row, column).
  EXPECT_EQ(CellText(users, 0, 0) + "|" + CellText(users, 1, 0) + "|" + CellText(users, 2, 0) +
                "|" + CellText(users, 3, 0),
            "Param|Description|Base Value|Formula");
  const int row = RowOf(users, "gain");
  ASSERT_EQ(row, 1);
  EXPECT_EQ(CellText(users, 2, row), "2");
  ClickRow(users, row);
  // The selection is the array's own distribution object and not a copy, so edits made through it
  // reach the scenario directly.
  EXPECT_EQ(mc->m_selected, gain);

  // Changing the page moves the selection without a click: the model grid's current row, QN with
  // bf, takes over from the user parameter chosen above.
  Page(mc->TabSheetModelParams);
  EXPECT_EQ(mc->m_selectedGrid, mc->StringGridModelParams);
  EXPECT_EQ(CellText(mc->StringGridModelParams, 0, mc->StringGridModelParams->currentRow()), "QN");
  EXPECT_EQ(mc->m_selected, qn->FindParameter("bf"));
  EXPECT_EQ(mc->m_selectedPart, qn);
}

TEST_F(MCForm, ResistorDistributionsGiveEveryResistanceTheDialogsSettings) {
  ShowForm();
  // R1 is selected first so that the checks afterwards can tell whether the common edit puts the
  // earlier selection back.
  ClickRow(mc->StringGridPartParams, RowOf(mc->StringGridPartParams, "R1", "resistance"));
  TParameterDistribution* r1r = r1->FindParameter("resistance");
  TParameterDistribution* r2r = r2->FindParameter("resistance");
  ASSERT_EQ(mc->m_selected, r1r);
  QString shownFor;
  OnDialog(mc->LMDButtonResistorDistributions, [&](TFormMCParameterDistribution& d) {
    shownFor = d.ctlProperty->text();
    // The type comes first, because the tolerance, group, cut-off and lot controls cannot be
    // edited while the type is Fixed.
    Choose(d, "Gaussian (Normal)");
    Typed(d.EditTolerance, "5");
    Set(d.CheckBoxPercentTol, true);
    Typed(d.EditGroup, "1");
    Set(d.CheckBoxMinCutoff, true);
    Typed(d.EditCutoffMin, "950");
    Set(d.CheckBoxUseLot, true);
    Typed(d.EditLotName, "LotR");
  });
  // The property field shows the name of the whole group of parts where it otherwise shows a
  // single one such as R1.resistance.
  EXPECT_EQ(shownFor, "Resistors");
  for (TParameterDistribution* d : {r1r, r2r}) {
    SCOPED_TRACE(d->partName);
    EXPECT_EQ(d->disttype, kDistGaussian);
    EXPECT_EQ(d->tolerance, 5);
    EXPECT_TRUE(d->isPercentTol);
    EXPECT_EQ(d->group, "1");
    EXPECT_TRUE(d->useCutoffMin);
    EXPECT_EQ(d->cutoffMin, 950);
    EXPECT_FALSE(d->useCutoffMax);
    EXPECT_TRUE(d->useLot);
    EXPECT_EQ(d->lotName, "LotR");
  }
  EXPECT_EQ(mc->m_selected, r1r) << "the selection afterwards";
  EXPECT_EQ(mc->m_selectedOwner, "R1");
  // R2 was not the selected row, so this shows that the grid is refreshed beyond the selection.
  EXPECT_EQ(CellText(mc->StringGridPartParams, 4, RowOf(mc->StringGridPartParams, "R2", "resistance")),
            r2r->GetDescription());

  // The capacitor button opens the same dialog with different settings. With no capacitor to
  // receive them, the snapshot shows that they do not spill over to the resistor that is still
  // selected.
  const TParameterDistribution before(*r1r);
  OnDialog(mc->LMDButtonCapacitorDistributions, [&](TFormMCParameterDistribution& d) {
    shownFor = d.ctlProperty->text();
    Choose(d, "Uniform");
    Typed(d.EditTolerance, "20");
  });
  EXPECT_TRUE(r1r->Equals(before)) << "no capacitor in the circuit";
  EXPECT_EQ(r2r->disttype, kDistGaussian);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(MCForm, SetAllChangesOnlyPartParametersWithATolerance) {
  TParameterDistribution* r1r = r1->FindParameter("resistance");
  TParameterDistribution* r2r = r2->FindParameter("resistance");
  TParameterDistribution* tc1 = r1->FindParameter("tc1");
  TParameterDistribution* bf = qn->FindParameter("bf");
  // Only R1's resistance should react to the buttons. R2 has a value list without a tolerance and
  // tc1 a tolerance of 0, while bf, the gain and the lot do have 5 % but are not part parameters.
  Vary(*r1r, kDistGaussian, 5);
  Swept(*r2r, -1, {1, 2});
  Vary(*tc1, kDistUniform, 0);
  Vary(*bf, kDistGaussian, 5);
  Vary(*gain, kDistUniform, 5);
  TParameterDistribution* lot = AddLot("LotR", kDistGaussian, 5);
  ShowForm();

  Click(mc->LMDButtonSetExtremes);
  EXPECT_EQ(r1r->disttype, kDistExtremes);
  // Only the kind changes; the tolerance of 5 carries over from the gaussian to the extremes.
  EXPECT_EQ(r1r->tolerance, 5);
  EXPECT_EQ(r2r->disttype, kDistArbitrary) << "a list without a tolerance keeps its list";
  EXPECT_EQ(r2r->valueList.size(), 2u);
  EXPECT_EQ(tc1->disttype, kDistUniform);
  EXPECT_EQ(CellText(mc->StringGridPartParams, 4, RowOf(mc->StringGridPartParams, "R1", "resistance")),
            r1r->GetDescription());

  Click(mc->LMDButtonSetGaussian);
  EXPECT_EQ(r1r->disttype, kDistGaussian);
  EXPECT_EQ(tc1->disttype, kDistUniform) << "tolerance 0";
  EXPECT_EQ(r2r->disttype, kDistArbitrary);
  EXPECT_EQ(bf->disttype, kDistGaussian);
  EXPECT_EQ(gain->disttype, kDistUniform);
  EXPECT_EQ(lot->disttype, kDistGaussian);
  // Extremes is pressed again because bf and the lot are gaussian already: after the Gaussian
  // button alone, untouched and overwritten would look the same.
  Click(mc->LMDButtonSetExtremes);
  EXPECT_EQ(bf->disttype, kDistGaussian) << "models are not touched";
  EXPECT_EQ(gain->disttype, kDistUniform) << "user parameters are not touched";
  EXPECT_EQ(lot->disttype, kDistGaussian) << "lots are not touched";
}

TEST_F(MCForm, AddLotDistributionAppendsANamedLotAndRefusesAnEmptyName) {
  ShowForm();
  Page(mc->TabSheetLotParams);
  OnDialog(mc->LMDButtonAddLotDist, [](TFormMCParameterDistribution& d) {
    EXPECT_EQ(d.windowTitle(), "Lot Parameter Distribution Settings");
    // With the name emptied Ok refuses, and OnDialog then cancels the dialog. The rest of the
    // input is valid, so the single message can only be about the name.
    d.ctlProperty->clear();
    Choose(d, "Extreme Values");
    Typed(d.EditTolerance, "10");
  });
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text, "name must not be empty");
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Error");
  EXPECT_TRUE(array->lotDistributions.empty());
  // The one remaining row is the heading.
  EXPECT_EQ(mc->StringGridLotParams->rowCount(), 1);

  OnDialog(mc->LMDButtonAddLotDist, [](TFormMCParameterDistribution& d) {
    Typed(d.ctlProperty, "LotR");
    Choose(d, "Extreme Values");
    Typed(d.EditTolerance, "10");
    Set(d.CheckBoxPercentTol, true);
  });
  ASSERT_EQ(array->lotDistributions.size(), 1u);
  // A reference to the stored lot, because the later checks compare addresses: the grid selection
  // and R1's lot pointer must both lead to this very object.
  const TParameterDistribution& lot = *array->lotDistributions[0];
  EXPECT_EQ(lot.paramName, "LotR");
  EXPECT_EQ(lot.disttype, kDistExtremes);
  EXPECT_EQ(lot.tolerance, 10);
  EXPECT_TRUE(lot.isPercentTol);
  EXPECT_EQ(mc->PageControlMC0->currentWidget(), mc->TabSheetLotParams);
  ASSERT_EQ(mc->StringGridLotParams->rowCount(), 2);
  EXPECT_EQ(CellText(mc->StringGridLotParams, 0, 1), "LotR");
  EXPECT_EQ(CellText(mc->StringGridLotParams, 3, 1), lot.GetDescription());

  // A parameter made to follow it points at it; a cancelled lot adds nothing.
  ClickRow(mc->StringGridLotParams, 1);
  EXPECT_EQ(mc->m_selected, &lot);
  Page(mc->TabSheetPartParams);
  ClickRow(mc->StringGridPartParams, RowOf(mc->StringGridPartParams, "R1", "resistance"));
  OnDialog(mc->LMDButtonEditDistribution, [](TFormMCParameterDistribution& d) {
    Choose(d, "Gaussian (Normal)");
    Typed(d.EditTolerance, "1");
    Set(d.CheckBoxUseLot, true);
    Typed(d.EditLotName, "LotR");
  });
  // The dialog takes only the lot's name. Once it is accepted, LotR has been looked up and linked
  // to the lot in the array.
  EXPECT_EQ(r1->FindParameter("resistance")->lotDist, &lot);
  WhenShown([](QDialog& d) { d.reject(); });
  Click(mc->LMDButtonAddLotDist);
  EXPECT_EQ(array->lotDistributions.size(), 1u);
}

TEST_F(MCForm, ThePreviewTablesEachIterationWithOneDrawPerGroup) {
  TParameterDistribution* r1r = r1->FindParameter("resistance");
  TParameterDistribution* r2r = r2->FindParameter("resistance");
  // The two bases differ on purpose, so a shared draw shows up as the same relative deviation and
  // not as the same resistance.
  r1r->base = std::make_unique<zantrax::CValue>("1k", zantrax::kTypeReal, -1);
  r2r->base = std::make_unique<zantrax::CValue>("2k", zantrax::kTypeReal, -1);
  // Both resistors are in group 1, which makes them share one random draw within an iteration.
  Vary(*r1r, kDistGaussian, 5, "1");
  Vary(*r2r, kDistGaussian, 5, "1");
  AddLot("LotR", kDistGaussian, 5);
  zantrax::ScenariosContext::Get().Reset();
  ShowForm();
  mc->EditIterationCount->setText("3");
  Click(mc->LMDButtonCreateScenarioArray);
  QTableWidget* preview = mc->StringGridPreview;
  EXPECT_EQ(mc->PageControlMC->currentWidget(), mc->TabSheetPreview);
  // The column with the names plus three iterations makes four. The rows are the heading and the
  // two resistors.
  ASSERT_EQ(preview->columnCount(), 4);
  ASSERT_EQ(preview->rowCount(), 3) << "R1 and R2 only: fixed parameters and lots have no row";
  for (int c = 0; c < 4; ++c) EXPECT_EQ(CellText(preview, c, 0), std::to_string(c));
  EXPECT_EQ(CellText(preview, 0, 1), "R1.resistance");
  EXPECT_EQ(CellText(preview, 0, 2), "R2.resistance");
  std::set<double> fractions;
  for (int c = 1; c < 4; ++c) {
    SCOPED_TRACE(c);
    zantrax::CValue a, b;
    a.SetRealFromText(CellText(preview, c, 1));
    b.SetRealFromText(CellText(preview, c, 2));
    // Turns both values into relative deviations. If a draw gives +2 %, the cells read 1020 and
    // 2040, and (1020 - 1000) / 1000 and (2040 - 2000) / 2000 are both 0.02.
    const double fa = (a.GetDouble() - 1000) / 1000, fb = (b.GetDouble() - 2000) / 2000;
    EXPECT_NEAR(fa, fb, 1e-9);
    // A preview that merely repeated the base values would pass the comparison above with 0 on
    // both sides, so 0 is ruled out.
    EXPECT_NE(fa, 0);
    fractions.insert(fa);
  }
  // A set drops duplicates, so three entries mean three different draws.
  EXPECT_EQ(fractions.size(), 3u) << "each iteration draws anew";

  Click(mc->LMDButtonBack);
  EXPECT_EQ(mc->PageControlMC->currentWidget(), mc->TabSheetSetup);
  // A text that is no number gives no iterations here: the column with the names stays and the
  // value columns disappear.
  mc->EditIterationCount->setText("abc");
  Click(mc->LMDButtonCreateScenarioArray);
  EXPECT_EQ(preview->columnCount(), 1);
  EXPECT_EQ(CellText(preview, 0, 0), "0");
  EXPECT_EQ(CellText(preview, 0, 1), "R1.resistance");
}

TEST_F(MCForm, OkTakesOnlyAWholeCountOfIterations) {
  ShowForm();
  // A fraction, a count below the range, one above it, an empty text and a word must all get the
  // same message.
  for (const char* text : {"2.5", "0", "70000", "", "ten"}) {
    SCOPED_TRACE(text);
    platform::testing::Messages().Clear();
    mc->EditIterationCount->setText(text);
    // Resets the result so that 0 afterwards shows that Ok did not accept.
    mc->setResult(0);
    Click(mc->LMDButtonOK);
    EXPECT_TRUE(mc->isVisible());
    EXPECT_EQ(mc->result(), 0);
    ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
    EXPECT_EQ(platform::testing::Messages().Last().text,
              "The number of iterations must be a whole number from 1 to 65535.");
    EXPECT_EQ(platform::testing::Messages().Last().caption, "Error");
  }
  platform::testing::Messages().Clear();
  // The upper limit itself is still allowed; it is the largest value of an unsigned 16-bit number.
  mc->EditIterationCount->setText("65535");
  Click(mc->LMDButtonOK);
  EXPECT_EQ(mc->result(), 1);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// R1 drawn with a 5 % gaussian tolerance in the schematic.
class MCFormRestore : public MCFormWorld {
 protected:
  void BeforeProject() override {
    onControl = [this](ScriptedControl& c) { ScriptScenarioCircuit(c, &circuit); };
    // The element gives R1 a gaussian tolerance of 5 in group 3. Read from the schematic, it
    // becomes kDistGaussian, a tolerance of 5, the percent flag and the group "3", which are the
    // values the test expects back.
    circuit.parts["R1"] = {"",
                           "resistance",
                           "1k",
                           {{"resistance", ValueElement("1k", "GAUSSIAN", "5", 3), "Resistance",
                             true, true, true}}};
  }
  // A member and not a local, because the scripted controls are given its address and must be able
  // to use it for the whole test.
  ScenarioCircuit circuit;
};

TEST_F(MCFormRestore, RestoreTolerancesBringsBackTheSchematicsTolerance) {
  AddPartRef(*project, doc, "R1");
  // Brings the schematic's tolerance into the array. The assertion on the kind below makes sure
  // that there is something to restore before the dialog changes it.
  project->RefreshScenarioArray(*array);
  TParameterDistribution* r1r = array->FindPartParameter("R1", "resistance");
  ASSERT_NE(r1r, nullptr);
  ASSERT_EQ(r1r->disttype, kDistGaussian);
  ShowForm();
  ClickRow(mc->StringGridPartParams, RowOf(mc->StringGridPartParams, "R1", "resistance"));
  // Changes the kind, the tolerance, the group and the percent flag together, so that none of the
  // four checks after the restoring can pass on a value left alone.
  OnDialog(mc->LMDButtonEditDistribution, [](TFormMCParameterDistribution& d) {
    Choose(d, "Uniform");
    Typed(d.EditTolerance, "20");
    Typed(d.EditGroup, "");
    Set(d.CheckBoxPercentTol, false);
  });
  ASSERT_EQ(r1r->disttype, kDistUniform);
  Click(mc->LMDButtonRestoreTolerancesFromSchematic);
  // The distribution is restored in place and not replaced by a new object, so pointers to it, the
  // form's selection among them, stay valid.
  EXPECT_EQ(array->FindPartParameter("R1", "resistance"), r1r);
  EXPECT_EQ(r1r->disttype, kDistGaussian);
  EXPECT_EQ(r1r->tolerance, 5);
  EXPECT_TRUE(r1r->isPercentTol);
  EXPECT_EQ(r1r->group, "3");
  EXPECT_EQ(CellText(mc->StringGridPartParams, 4, RowOf(mc->StringGridPartParams, "R1", "resistance")),
            r1r->GetDescription());
  EXPECT_EQ(mc->m_selected, r1r);
}

}  // namespace
}  // namespace zxtest
