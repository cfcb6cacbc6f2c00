// "Define Passive Part" in the program as it starts on the starter parts database: the one
// form made with the main window as owner, its kinds and variants restored from the database,
// its grid read back into the behaviour, its temporary project, and "Run Test" clicked: four
// AC sweeps on ngspice whose |Z| is checked against the part's equivalent circuit worked out
// here.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include "PassivePartBinding.h"
#include "zantrax/instrument_views/ChartEditorDialog.h"
#include "platform/Text.h"
#include "SchematicEvents.h"
#include "StarterProgramFixture.h"
#include "zantrax/partspanel/SelectParts2.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/CValue.h"
#include "zantrax/instrument_views/Definepassiveparts.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"

namespace zxtest {
namespace {

using zantrax::TFormPassivePart;
using Z = std::complex<double>;

// Angular frequency in rad/s, the factor both reactances below are built on; 1 kHz gives about
// 6283.
double W(double f) { return 2 * std::numbers::pi * f; }
// Impedance of an ideal capacitor, 1/(jωC). The frequency must not be zero. 1 uF at 1 kHz gives
// about -159.15j Ohm.
Z Cap(double c, double f) { return 1.0 / Z(0, W(f) * c); }
// Impedance of an ideal inductor, jωL; 2.2 mH at 100 kHz gives about 1382j Ohm.
Z Ind(double l, double f) { return Z(0, W(f) * l); }
// Two impedances in parallel. A plain number passed in becomes a pure resistance, and a and b must
// not sum to zero. The tests nest it with series sums to form a part's whole equivalent circuit.
Z Par(Z a, Z b) { return a * b / (a + b); }

// Drives the program's one passive part form. Open() has to run before the helpers that read
// dialog, since they use it without a null check.
class PassivePartRun : public StarterProgram {
 protected:
  void SetUp() override { StartActive(false); }
  // Hiding the form is what removes its temporary project, so it is done while the program is
  // still up. This also covers a test that stopped early on a failed ASSERT with the form still
  // shown.
  void TearDown() override {
    if (dialog && dialog->isVisible()) dialog->hide();
    StarterProgram::TearDown();
  }
  // The program's form for the kind with the variant restored by name, shown.
  TFormPassivePart* Open(const std::string& kind, const std::string& model, int capacitorEntry = 0) {
    // This is the same form on each call, so fields set by an earlier Open() or by a test are
    // still there unless they are set again here.
    dialog = zantrax::ThePassivePartForm(form.get());
    dialog->m_partKind = kind;
    // The entry matters for capacitors alone; the other kinds get -1, no choice. A capacitor
    // opened with -1 and an empty model is the form with nothing picked.
    dialog->ComboBoxCapacitor->setCurrentIndex(kind == "capacitor" ? capacitorEntry : -1);
    dialog->ReplaceBehavior(model);
    dialog->show();
    // Events posted by show() are handled before a caller looks at what is visible.
    QApplication::processEvents();
    return dialog;
  }
  // Clicks the real button, so the group's own handling runs as for a user. The index is the
  // button's id in the group and must exist there.
  static void Pick(zantrax::VisRadioGroup& group, int index) {
    QTest::mouseClick(group.Buttons()->button(index), Qt::LeftButton);
  }
  // "Impedance vs frequency" chosen and "Run Test" clicked.
  void RunTest() {
    // The plot button is enabled with entry 1 and disabled with entry 0, so this choice has to
    // come before the click.
    Pick(*dialog->LMDRadioGroupPassivePart, 1);
    // A failed ASSERT leaves this helper but not the calling test, which goes on to its own
    // checks.
    ASSERT_TRUE(dialog->LMDSpeedButtonPlot->isEnabled());
    // Cleared just before the click, so messages a caller finds afterwards come from this run and
    // not from opening the form.
    platform::testing::Messages().Clear();
    QTest::mouseClick(dialog->LMDSpeedButtonPlot, Qt::LeftButton);
    QApplication::processEvents();
  }
  // Each series as the test leaves it: titled I[n], 151 points from 1 Hz to 100 kHz.
  void ExpectFourSweeps() {
    // Asserted before the loop, since Series(n) is read for n up to 3.
    ASSERT_EQ(dialog->Chart1->SeriesCount(), 4);
    for (int n = 0; n < 4; ++n) {
      zantrax::charts::CChartSeriesQt* s = dialog->Chart1->Series(n);
      EXPECT_EQ(s->title, QString("I[%1]").arg(n));
      // 30 points per decade over the five decades from 1 Hz to 100 kHz, plus the end point: 5 *
      // 30 + 1 = 151. Point i lies at 10^(i/30) Hz, so index 90 is 1 kHz and index 150 is 100 kHz.
      ASSERT_EQ(s->Count(), 151) << n;
      EXPECT_NEAR(s->XValue(0), 1.0, 1e-9);
      EXPECT_NEAR(s->XValue(90), 1000.0, 1e-6);
      EXPECT_NEAR(s->XValue(150), 100000.0, 1e-3);
    }
  }
  // A cell without an item reads as empty text, so a comparison fails instead of the test
  // crashing. Rows count from 0 below the header; columns 0, 2, 3 and 4 are the name, status,
  // default and new value.
  std::string Cell(int row, int column) const {
    QTableWidgetItem* item = dialog->StringGridParams->item(row, column);
    return item ? item->text().toStdString() : std::string();
  }
  // Writes the "New Value" column of an existing row. This changes the grid alone; the behaviour
  // gets the text when the grid is read, by ReadGridValues() or by a test run.
  void SetCell(int row, const char* text) { dialog->StringGridParams->item(row, 4)->setText(text); }
  // The definition's name as the database stores it, in any case.
  std::string Name() const { return platform::AsciiLower(dialog->m_modelType->m_name); }
  // Looks a parameter up by name in the current behaviour. A variant change can replace that
  // behaviour, so tests fetch the value again instead of keeping the pointer.
  zantrax::CValue* Value(const char* name) { return dialog->m_behavior->GetParamByName(name); }

  // Set by Open() and not owned here: the form is a child of the main window. It stays null in a
  // test that never opens the form, which TearDown() allows for.
  TFormPassivePart* dialog = nullptr;
};

TEST_F(PassivePartRun, OneFormServesTheProgramWithTheMainWindowAsOwner) {
  TFormPassivePart* first = zantrax::ThePassivePartForm(form.get());
  // A second call must give back the same object, because state such as m_accepted is set through
  // one call and read through another.
  EXPECT_EQ(zantrax::ThePassivePartForm(form.get()), first);
  EXPECT_EQ(first->parentWidget(), static_cast<QWidget*>(form.get()));
  EXPECT_EQ(first->windowTitle(), "Define Passive Part");
  // The order fixes the column numbers that Cell() and SetCell() rely on.
  const QStringList header = {"Parameter", "Description", "Status", "Default", "New Value"};
  for (int c = 0; c < 5; ++c)
    EXPECT_EQ(first->StringGridParams->horizontalHeaderItem(c)->text(), header[c]);
}

TEST_F(PassivePartRun, ARealCapacitorsImpedanceIsItsEquivalentCircuitsAtEachTemperature) {
  Open("capacitor", "capacitor_real");
  RunTest();
  FailOnMessages();
  ExpectFourSweeps();
  // The starter's capacitor_real: ESR 0.1 Ohm in series with 1 uF, 100 MOhm across both.
  for (int n = 0; n < dialog->Chart1->SeriesCount(); ++n) {
    zantrax::charts::CChartSeriesQt* s = dialog->Chart1->Series(n);
    // These points are 1 Hz, 10 Hz, 1 kHz, 10 kHz and 100 kHz. All four series are held to one
    // expected curve, as the equivalent circuit has no term for temperature.
    for (int i : {0, 30, 90, 120, 150}) {
      const double f = s->XValue(i);
      // At low frequency the capacitor alone sets the value. At 100 kHz its 1.5915 Ohm and the 0.1
      // Ohm ESR give about 1.5947, 0.2 % more, so a lost ESR would exceed the 0.1 % tolerance.
      const double z = std::abs(Par(100e6, 0.1 + Cap(1e-6, f)));
      EXPECT_NEAR(s->YValue(i), z, 1e-3 * z) << "series " << n << " at " << f << " Hz";
    }
  }
  // Fixed numbers for 1 Hz and 1 kHz, 1/(2π f * 1 uF), so that an error in the helper formulas
  // cannot hide behind itself.
  EXPECT_NEAR(dialog->Chart1->Series(0)->YValue(0), 159155, 160);
  EXPECT_NEAR(dialog->Chart1->Series(0)->YValue(90), 159.15, 0.16);
}

// "Edit Chart..." of the test's chart: the chart editor shows the chart's axes and curves; limits
// that are no range are refused and keep it open; OK puts the edits on the chart.
TEST_F(PassivePartRun, EditChartEditsTheTestsAxesAndCurves) {
  Open("capacitor", "capacitor_real");
  RunTest();
  FailOnMessages();
  ExpectFourSweeps();
  ASSERT_TRUE(dialog->ButtonEdit->isEnabled());
  // Filled inside the editor's event loop and checked after it closes, so they must outlive the
  // timer's lambda.
  std::vector<std::string> listed;
  bool refused = false;
  // The editor is modal and the click that opens it does not return until it closes. The steps are
  // therefore queued first and run within the editor's own event loop.
  QTimer::singleShot(0, [&] {
    auto* editor = dynamic_cast<zantrax::TChartEditorDialog*>(QApplication::activeModalWidget());
    // With no editor up the lambda does nothing; listed stays empty and refused stays false, and
    // the checks below fail.
    if (!editor) return;
    for (int i = 0; i < editor->ListSeries->count(); ++i)
      listed.push_back(editor->ListSeries->item(i)->text().toStdString());
    editor->Pages->setCurrentIndex(1);
    editor->ComboBoxAxis->setCurrentIndex(0);
    EXPECT_TRUE(editor->CheckBoxAutomatic->isChecked()) << "the left axis adjusts to the plot";
    // Clicks near the left edge, on the box itself. The centre of a check box wider than its text
    // may lie outside the part that reacts.
    QTest::mouseClick(editor->CheckBoxAutomatic, Qt::LeftButton, {},
                      QPoint(6, editor->CheckBoxAutomatic->height() / 2));
    // Minimum 10 with maximum 1 is no range, so the first OK has to be refused.
    editor->EditMinimum->setText("10");
    editor->EditMaximum->setText("1");
    platform::testing::Messages().Clear();
    QTest::mouseClick(editor->ButtonOk, Qt::LeftButton);
    // Taken at once, while the editor is up: a refusal means that it is still open and that it
    // said why.
    refused = editor->isVisible() && !platform::testing::Messages().Texts().empty();
    // Replacing the maximum alone makes the range valid, 10 to 1e6, and the second OK below can
    // close the editor.
    editor->EditMaximum->setText("1Meg");
    editor->EditAxisTitle->setText("Impedance");
    editor->Pages->setCurrentIndex(2);
    // Row 3 is I[3]. The click below turns its visibility off, and the other curves are left
    // alone.
    editor->ListSeries->setCurrentRow(3);
    QTest::mouseClick(editor->CheckBoxVisible, Qt::LeftButton, {},
                      QPoint(6, editor->CheckBoxVisible->height() / 2));
    editor->SpinWidth->setValue(3);
    QTest::mouseClick(editor->ButtonOk, Qt::LeftButton);
  });
  // Returns once the queued steps have closed the editor.
  QTest::mouseClick(dialog->ButtonEdit, Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(listed, (std::vector<std::string>{"I[0]", "I[1]", "I[2]", "I[3]"}));
  EXPECT_TRUE(refused) << "a maximum below the minimum was taken";
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{
                "The maximum value of the Left axis must be greater than its minimum value."});
  // The refusal was expected; it is dropped so that FailOnMessages() at the end reports new
  // messages alone.
  platform::testing::Messages().Clear();
  // A reference to the chart's own axis, so the checks after the second edit see whatever that
  // edit left on the chart.
  const zantrax::charts::CChartAxis& left = *dialog->Chart1->LeftAxis();
  EXPECT_FALSE(left.automatic);
  EXPECT_DOUBLE_EQ(left.Minimum(), 10);
  EXPECT_DOUBLE_EQ(left.Maximum(), 1e6);
  EXPECT_EQ(left.titleCaption, "Impedance");
  EXPECT_FALSE(dialog->LMDChkBxAdjustGraph->isChecked()) << "the box shows the axis's scaling";
  EXPECT_FALSE(dialog->Chart1->Series(3)->Active());
  EXPECT_EQ(dialog->Chart1->Series(3)->penWidth, 3);
  EXPECT_TRUE(dialog->Chart1->Series(0)->Active());

  // Cancel leaves the chart as it is.
  QTimer::singleShot(0, [] {
    auto* editor = dynamic_cast<zantrax::TChartEditorDialog*>(QApplication::activeModalWidget());
    if (!editor) return;
    // Changes a title and a check box, two edits that would show on the chart if Cancel applied
    // them.
    editor->EditTitle->setText("changed");
    editor->Pages->setCurrentIndex(1);
    QTest::mouseClick(editor->CheckBoxAutomatic, Qt::LeftButton, {},
                      QPoint(6, editor->CheckBoxAutomatic->height() / 2));
    QTest::mouseClick(editor->ButtonCancel, Qt::LeftButton);
  });
  QTest::mouseClick(dialog->ButtonEdit, Qt::LeftButton);
  QApplication::processEvents();
  // The cancelled click had turned automatic scaling back on in the editor; the axis must still
  // hold the fixed limits from the first edit.
  EXPECT_FALSE(left.automatic);
  EXPECT_NE(dialog->Chart1->Title(), "changed");
  FailOnMessages();
}

TEST_F(PassivePartRun, ARealResistorsImpedanceIsItsEquivalentCircuits) {
  Open("resistor", "resistor_real");
  RunTest();
  FailOnMessages();
  ExpectFourSweeps();
  // The starter's resistor_real: 1 kOhm behind 5 nH, 0.3 pF across both.
  zantrax::charts::CChartSeriesQt* s = dialog->Chart1->Series(3);
  for (int i : {0, 90, 150}) {
    const double f = s->XValue(i);
    // At 100 kHz the 5 nH is about 3 mOhm and the 0.3 pF about 5.3 MOhm, so |Z| stays practically
    // 1 kOhm over the sweep and a tight tolerance of 0.1 Ohm is possible.
    const double z = std::abs(Par(Cap(0.3e-12, f), 1000.0 + Ind(5e-9, f)));
    EXPECT_NEAR(s->YValue(i), z, 1e-4 * z) << f;
  }
}

TEST_F(PassivePartRun, ARealInductorsImpedanceIsItsEquivalentCircuitsWithAnEditedValue) {
  Open("inductor", "inductor_real");
  // 2.2 mH typed into the inductance's row and run.
  ASSERT_EQ(Cell(0, 0), "l");
  // The cell is not read by hand here: the run itself has to take the typed value from the grid.
  SetCell(0, "2.2m");
  RunTest();
  FailOnMessages();
  ExpectFourSweeps();
  // 2.2 mH behind the stored 1 Ohm, 10 pF across both.
  zantrax::charts::CChartSeriesQt* s = dialog->Chart1->Series(0);
  for (int i : {0, 60, 90, 120, 150}) {
    const double f = s->XValue(i);
    // At 1 Hz the coil is about 0.014 Ohm and the 1 Ohm resistance dominates; at 100 kHz the coil
    // does. The points together check both the stored and the typed value.
    const double z = std::abs(Par(Cap(10e-12, f), 1.0 + Ind(2.2e-3, f)));
    EXPECT_NEAR(s->YValue(i), z, 1e-3 * z) << f;
  }
  // The coil alone gives 1382.3 Ohm. The 10 pF across it, about 159 kOhm, raises this to about
  // 1394, which is why 20 Ohm of slack is needed.
  EXPECT_NEAR(s->YValue(150), 2 * std::numbers::pi * 1e5 * 2.2e-3, 20) << "about 1.38 kOhm at 100 kHz";
}

TEST_F(PassivePartRun, EveryStarterDefinitionRestoresByNameAndDrawsFourCurves) {
  // The entry is the variant's index in the capacitor list; Open() ignores it for the other kinds.
  struct Case {
    const char* kind;
    const char* model;
    int entry;
  };
  const Case cases[] = {{"resistor", "resistor_real", 0},          {"inductor", "inductor_real", 0},
                        {"capacitor", "capacitor_real", 0},         {"capacitor", "capacitor_ceramic", 1},
                        {"capacitor", "capacitor_electrolytic", 2}, {"capacitor", "capacitor_tantalum", 3}};
  for (const Case& c : cases) {
    Open(c.kind, c.model, c.entry);
    // Name() reads through this pointer, so a variant that was not restored has to stop the test
    // here.
    ASSERT_NE(dialog->m_modelType, nullptr) << c.model;
    EXPECT_EQ(Name(), c.model);
    EXPECT_GT(dialog->StringGridParams->rowCount(), 0) << c.model;
    RunTest();
    FailOnMessages();
    EXPECT_EQ(dialog->Chart1->SeriesCount(), 4) << c.model;
    for (int n = 0; n < dialog->Chart1->SeriesCount(); ++n)
      EXPECT_EQ(dialog->Chart1->Series(n)->Count(), 151) << c.model << " " << n;
    // The form makes its test project on being shown and removes it on being hidden. Without this
    // the next show() would find the form already visible and do nothing.
    dialog->hide();
  }
}

// The form's project is a guest in the workspace: it takes over as active project while the form
// is up, and the former one must come back with the project count unchanged.
TEST_F(PassivePartRun, ShowingMakesATestProjectActiveAndHidingRemovesIt) {
  zantrax::CCircuitWorkspace* workspace = zantrax::App()->GetWorkspace();
  zantrax::CCircuitProject* before = workspace->GetActiveProject();
  ASSERT_NE(before, nullptr);
  const int count = workspace->GetProjectCount();
  Open("capacitor", "capacitor_real");
  zantrax::CCircuitProject* test = workspace->GetActiveProject();
  ASSERT_NE(test, nullptr);
  EXPECT_NE(test, before);
  EXPECT_EQ(test->GetTitle(), "PassivePart");
  EXPECT_EQ(dialog->m_testProject, test);
  EXPECT_EQ(workspace->GetProjectCount(), count + 1);
  // Asserted before Get(0) is used on the next line.
  ASSERT_EQ(test->m_instruments.Count(), 1);
  EXPECT_EQ(test->m_runningInstrument, test->m_instruments.Get(0));
  dialog->hide();
  EXPECT_EQ(workspace->GetActiveProject(), before);
  // After hiding, the pointer serves for comparison alone; the project it named is out of the
  // workspace and must not be read through it.
  EXPECT_FALSE(workspace->HasProject(test));
  EXPECT_EQ(workspace->GetProjectCount(), count);
  EXPECT_EQ(dialog->m_testProject, nullptr);
}

TEST_F(PassivePartRun, AResistorShowsItsListItsParametersAndItsPicture) {
  Open("resistor", "resistor_real");
  // The user's choice in the list restores its one variant again.
  dialog->ComboBoxResistor->setCurrentIndex(0);
  // Called directly, because setting an index that is already current sends no change signal.
  dialog->ComboBoxResistorChange();
  EXPECT_TRUE(dialog->ComboBoxResistor->isVisible());
  EXPECT_FALSE(dialog->ComboBoxCapacitor->isVisible());
  EXPECT_FALSE(dialog->ComboBoxInductor->isVisible());
  ASSERT_NE(dialog->m_modelType, nullptr);
  EXPECT_EQ(Name(), "resistor_real");
  ASSERT_EQ(dialog->StringGridParams->rowCount(), 3);
  // Name, status, default and new value of each row. The description in column 1 is not compared,
  // so entries 1 to 3 here belong to grid columns 2 to 4.
  const char* rows[][4] = {{"r", "Required", "1k", "1k"}, {"ls", "Optional", "5n", "5n"}, {"cp", "Optional", "0.3p", "0.3p"}};
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(Cell(r, 0), rows[r][0]);
    EXPECT_EQ(Cell(r, 2), rows[r][1]);
    EXPECT_EQ(Cell(r, 3), rows[r][2]);
    EXPECT_EQ(Cell(r, 4), rows[r][3]) << "the list change shows the defaults";
  }
  for (QLabel* image : dialog->findChildren<QLabel*>())
    if (image->objectName().startsWith("Image")) {
      // One comparison covers both sides: the picture of this variant has to be visible and the
      // other pictures hidden.
      EXPECT_EQ(image->isVisible(), image == dialog->ImageRealR) << image->objectName().toStdString();
    }
}

TEST_F(PassivePartRun, ACapacitorWithoutAnEntryShowsTheChartAndWithOneItsVariant) {
  // No list entry and no model: the form falls back to the chart, with the radio group disabled
  // and the list hidden.
  Open("capacitor", "", -1);
  EXPECT_TRUE(dialog->Chart1->isVisible());
  EXPECT_FALSE(dialog->LMDRadioGroupPassivePart->Box()->isEnabled());
  EXPECT_FALSE(dialog->ComboBoxCapacitor->isVisible());
  // Hidden first, so that the second Open() is a real show and the form lays itself out for the
  // chosen variant.
  dialog->hide();
  Open("capacitor", "capacitor_ceramic", 1);
  EXPECT_TRUE(dialog->LMDRadioGroupPassivePart->Box()->isEnabled());
  EXPECT_TRUE(dialog->ComboBoxCapacitor->isVisible());
  EXPECT_FALSE(dialog->Chart1->isVisible());
  ASSERT_NE(dialog->m_modelType, nullptr);
  EXPECT_EQ(Name(), "capacitor_ceramic");
  for (QLabel* image : dialog->findChildren<QLabel*>())
    if (image->objectName().startsWith("Image")) {
      EXPECT_EQ(image->isVisible(), image == dialog->ImageCeramicC) << image->objectName().toStdString();
    }
}

TEST_F(PassivePartRun, ChangingTheVariantKeepsTheCapacitanceLastRead) {
  Open("capacitor", "capacitor_real");
  ASSERT_GT(dialog->StringGridParams->rowCount(), 0);
  ASSERT_EQ(Cell(0, 0), "c");
  SetCell(0, "2.2u");
  // Moves 2.2u from the grid into the behaviour, which is where the variant change picks it up.
  dialog->ReadGridValues();
  dialog->ComboBoxCapacitor->setCurrentIndex(3);
  dialog->ComboBoxCapacitorChange();
  ASSERT_NE(dialog->m_modelType, nullptr);
  EXPECT_EQ(Name(), "capacitor_tantalum");
  // The new variant has its own definition, yet its capacitance is the one last read rather than
  // its default.
  EXPECT_EQ(std::string(Value("C")->m_text), "2.2u");
  // A value typed and not read is lost.
  SetCell(0, "4.7u");
  dialog->ComboBoxCapacitor->setCurrentIndex(1);
  dialog->ComboBoxCapacitorChange();
  EXPECT_EQ(Name(), "capacitor_ceramic");
  // 4.7u stood in the grid alone when the variant changed, so 2.2u, the last value read, is
  // carried over a second time.
  EXPECT_EQ(std::string(Value("C")->m_text), "2.2u");
}

TEST_F(PassivePartRun, TheGridsCellsGiveTheValuesTexts) {
  Open("capacitor", "capacitor_real");
  ASSERT_GE(dialog->StringGridParams->rowCount(), 2);
  struct Case {
    const char* cell;
    bool given;
    const char* text;
  };
  // An empty cell and "X" both mean not given, the empty one leaving "x" as the text. A null text
  // means that the text is not checked. The real value comes last, to show that the mark can be
  // set again.
  const Case cases[] = {{"", false, "x"}, {"X", false, nullptr}, {"3.3u", true, "3.3u"}};
  for (const Case& c : cases) {
    SetCell(0, c.cell);
    dialog->ReadGridValues();
    // Found through the name in the row's first column, so the check follows the row that was
    // edited.
    zantrax::CValue* v = Value(Cell(0, 0).c_str());
    EXPECT_EQ(v->m_given, c.given) << c.cell;
    if (c.text) {
      EXPECT_EQ(std::string(v->m_text), c.text) << c.cell;
    }
  }
}

TEST_F(PassivePartRun, TheRadioGroupsShowTheChartAndTheText) {
  Open("capacitor", "capacitor_real");
  Pick(*dialog->LMDRadioGroupPassivePart, 1);
  EXPECT_TRUE(dialog->Chart1->isVisible());
  EXPECT_TRUE(dialog->LMDSpeedButtonPlot->isEnabled());
  Pick(*dialog->LMDRadioGroupPassivePart, 0);
  EXPECT_FALSE(dialog->Chart1->isVisible());
  EXPECT_FALSE(dialog->LMDSpeedButtonPlot->isEnabled());
  // The second group works apart from the first: entry 1 shows the subcircuit text and entry 0
  // hides it.
  Pick(*dialog->LMDRadioGroupModel, 1);
  EXPECT_TRUE(dialog->RichEditSubcircuit->isVisible());
  EXPECT_TRUE(dialog->RichEditSubcircuit->toPlainText().contains(".subckt capacitor_real"));
  Pick(*dialog->LMDRadioGroupModel, 0);
  EXPECT_FALSE(dialog->RichEditSubcircuit->isVisible());
}

TEST_F(PassivePartRun, AcceptingSetsItsMarksAndTakesTheEditedText) {
  struct Case {
    bool createMode;
    bool accept;
    bool accepted, created;
  };
  // Accepting sets m_accepted, and m_created too when in create mode. Cancelling in create mode
  // sets neither.
  const Case cases[] = {{true, true, true, true}, {false, true, true, false}, {true, false, false, false}};
  for (const Case& c : cases) {
    TFormPassivePart* f = zantrax::ThePassivePartForm(form.get());
    // Set before Open(), since the accept button's text is checked against the mode once the form
    // is shown.
    f->m_createMode = c.createMode;
    // The form is shared by the cases, so marks left by the one before would otherwise pass for
    // this one's result.
    f->m_accepted = f->m_created = false;
    Open("capacitor", "capacitor_real");
    if (c.createMode) {
      EXPECT_EQ(f->LMDButtonAccept->text(), "Create Part");
    }
    f->RichEditSubcircuit->setPlainText(f->RichEditSubcircuit->toPlainText() + "* edited\n");
    QTest::mouseClick(c.accept ? f->LMDButtonAccept : f->LMDButtonCancel, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->m_accepted, c.accepted);
    EXPECT_EQ(f->m_created, c.created);
    if (c.accept) {
      // The edit was made in the text box alone; accepting must have copied it into the
      // behaviour's definition.
      EXPECT_TRUE(std::string(f->m_behavior->m_definition->m_modelText).ends_with("* edited\n"));
    }
    // Puts the shared form back into its normal mode, button text included, so create mode does
    // not leak into later use.
    f->m_createMode = false;
    f->LMDButtonAccept->setText("Accept &Device");
  }
}

TEST_F(PassivePartRun, TheTestDeckDrivesThePartFromACurrentSourceAtTheTemperature) {
  Open("capacitor", "capacitor_real");
  // With an AC current of amplitude 1 into the part, the voltage at Out in volts equals its
  // impedance in ohms.
  const std::string deck = dialog->TestDeck(25);
  const std::string subckt(dialog->m_behavior->GetSubcktText(false));
  // The subcircuit is taken from the behaviour, so this compares the frame around it: source,
  // instance, options and sweep. Its own content is checked in the two lines that follow.
  EXPECT_EQ(deck, "main circuit\n" + subckt +
                      "I1 Out  0 DC 0  AC 1 \nX1 Out  0 capacitor_real\n"
                      ".OPTIONS  gmin = 1E-12  reltol = 1E-4  itl1 = 500  itl4 = 500 temp = 25.000000 \n"
                      ".AC Dec  30 1 100k\n.END\n");
  EXPECT_NE(subckt.find(".subckt capacitor_real 1 2"), std::string::npos) << subckt;
  // An opening brace would be a parameter expression still left in the text, where the deck should
  // carry plain values.
  EXPECT_EQ(subckt.find('{'), std::string::npos) << subckt;
}

TEST_F(PassivePartRun, ATextThatCannotRunShowsWhyAndRunsNothing) {
  struct Case {
    const char* line;
    const char* message;
  };
  // The first two are engine commands, the second with leading blanks and capitals to show that
  // neither hides it. The third has an unclosed brace; some message must come, but its wording is
  // left open by the null.
  const Case cases[] = {
      {".control\nshell echo hi\n.endc\n",
       "The subcircuit text holds engine commands; the impedance test does not run it."},
      {"  .ENDC\n", "The subcircuit text holds engine commands; the impedance test does not run it."},
      {"r9 1 2 {C\n", nullptr},
  };
  for (const Case& c : cases) {
    Open("capacitor", "capacitor_real");
    std::string& text = dialog->m_behavior->m_definition->m_modelText;
    // Inserted ahead of the closing line, so the addition lies inside the subcircuit. The text
    // must contain ".ends", or insert() throws.
    text.insert(text.find(".ends"), c.line);
    RunTest();
    const std::vector<std::string> said = platform::testing::Messages().Texts();
    ASSERT_FALSE(said.empty()) << c.line;
    if (c.message) {
      EXPECT_EQ(said.back(), c.message);
    }
    // A refused or failed run must leave the chart without curves, not with part of a sweep.
    EXPECT_EQ(dialog->Chart1->SeriesCount(), 0) << c.line;
    platform::testing::Messages().Clear();
    dialog->hide();
  }
}

// What the form showed when it came up modally, and the button then clicked on it.
struct SeenModal {
  // These defaults stand when the form never came up, so a test that expects shown then fails.
  bool shown = false, createMode = false;
  std::string model, accept;
};

// To be called before the step that opens the form, as that step blocks until the form closes. The
// record is held by reference and has to live until the timer has fired.
void AnswerModal(SeenModal& seen, bool accept) {
  QTimer::singleShot(0, [&seen, accept] {
    auto* f = dynamic_cast<TFormPassivePart*>(QApplication::activeModalWidget());
    // A single shot with no second try: if another window is in front, nothing is recorded or
    // clicked.
    if (!f) return;
    seen.shown = true;
    seen.createMode = f->m_createMode;
    seen.model = f->m_modelType ? platform::AsciiLower(f->m_modelType->m_name) : std::string();
    seen.accept = f->LMDButtonAccept->text().toStdString();
    // The click comes last because it closes the form; the fields above are read while it is still
    // up.
    QTest::mouseClick(accept ? f->LMDButtonAccept : f->LMDButtonCancel, Qt::LeftButton);
  });
}

TEST_F(PassivePartRun, ThePartsPanelsUserDefinedCapacitorOpensTheFormInCreateMode) {
  QTest::mouseClick(form->LMDSpeedButtonParts, Qt::LeftButton);
  QApplication::processEvents();
  auto* panel = dynamic_cast<zantrax::TFormSelectParts2*>(form->SideForm(0));
  ASSERT_NE(panel, nullptr);
  QTest::mouseClick(panel->LMDSpeedButtonPassive, Qt::LeftButton);
  // The entry is triggered directly below, so a menu opened by the click is put away first.
  if (QMenu* menu = panel->LMDSpeedButtonPassive->menu()) menu->hide();
  QAction* entry = panel->findChild<QAction*>("UserDefinedCap");
  ASSERT_NE(entry, nullptr);
  SeenModal seen;
  AnswerModal(seen, false);
  // The queued answer cancels the form while this call is waiting on it.
  entry->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(seen.shown);
  EXPECT_TRUE(seen.createMode);
  EXPECT_EQ(seen.model, "capacitor_real");
  EXPECT_EQ(seen.accept, "Create Part");
  TFormPassivePart* f = zantrax::ThePassivePartForm(form.get());
  EXPECT_FALSE(f->m_created) << "cancelled";
  EXPECT_EQ(f->parentWidget(), static_cast<QWidget*>(form.get()));
  f->m_createMode = false;
  f->LMDButtonAccept->setText("Accept &Device");
}

TEST_F(PassivePartRun, APartCreatedFromThePanelIsPlacedWithTheFormsModel) {
  QTest::mouseClick(form->LMDSpeedButtonParts, Qt::LeftButton);
  QApplication::processEvents();
  auto* panel = dynamic_cast<zantrax::TFormSelectParts2*>(form->SideForm(0));
  ASSERT_NE(panel, nullptr);
  QTest::mouseClick(panel->LMDSpeedButtonPassive, Qt::LeftButton);
  if (QMenu* menu = panel->LMDSpeedButtonPassive->menu()) menu->hide();
  QAction* entry = panel->findChild<QAction*>("UserDefinedCap");
  ASSERT_NE(entry, nullptr);
  SeenModal seen;
  AnswerModal(seen, true);
  entry->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(seen.shown);
  TFormPassivePart* f = zantrax::ThePassivePartForm(form.get());
  EXPECT_TRUE(f->m_created);
  // Accepting does not place anything by itself; the mark stays set until the next click on the
  // schematic uses the model.
  EXPECT_TRUE(f->m_accepted) << "pending until a part is placed";
  const int before = Ctl()->GetPartsListCount();
  ClickAt(Next(), QPoint(-30, -20));
  QApplication::processEvents();
  ASSERT_EQ(Ctl()->GetPartsListCount(), before + 1);
  EXPECT_FALSE(f->m_accepted) << "the placed part took the model";
  Form()->Document()->SelectCircuit();
  // The circuit now holds a definition under the variant's name, so the model travelled with the
  // placed part.
  EXPECT_FALSE(std::string(Ctl()->GetParamSubModelTypeZdfText("capacitor_real")).empty());
  f->m_createMode = false;
  f->LMDButtonAccept->setText("Accept &Device");
}

// A starter part of the Passive category placed from the database and its view's context menu's
// "Curve Tracer...": the part's model request opens the form on the part's own variant, and OK
// gives the part the form's model.
TEST_F(PassivePartRun, TheViewsCurveTracerOnAPlacedStarterCapacitorOpensTheForm) {
  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  const QPoint at = Next();
  const std::string ref = PlaceAt("Capacitor_ceramic", at);
  ASSERT_FALSE(ref.empty());
  // The menu has to open on the part, so a pixel that is actually drawn is looked for; (-1, -1)
  // means none was found.
  const QPoint drawn = DrawnPixelNear(at);
  ASSERT_NE(drawn, QPoint(-1, -1));
  ClickAt(drawn, QPoint(-20, -20));
  // The menu's command works on a part, so the click must have selected this one before the menu
  // is asked for.
  ASSERT_EQ(project->m_selectedPart, ref);
  SeenModal seen;
  bool offered = false;
  // Any other dialog ends the test rather than waiting.
  QTimer guard;
  guard.setInterval(5000);
  // After five seconds an open dialog is reported and closed, which lets the blocked call return
  // and the test fail instead of hanging.
  QObject::connect(&guard, &QTimer::timeout, [] {
    if (QWidget* w = QApplication::activeModalWidget()) {
      ADD_FAILURE() << "an unexpected dialog: " << w->windowTitle().toStdString();
      w->close();
    }
  });
  guard.start();
  QTimer::singleShot(0, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
      if (action->text() == "Curve Tracer...") chosen = action;
    offered = chosen && chosen->isEnabled();
    // The menu is closed before the action is triggered, so the form does not come up while the
    // popup is still open.
    menu->close();
    if (offered) chosen->trigger();
  });
  // The form comes up once the model request reaches the program.
  QTimer answer;
  // Polls every 10 ms, because a single shot could fire before the form is there.
  answer.setInterval(10);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* f = dynamic_cast<TFormPassivePart*>(QApplication::activeModalWidget());
    // Once seen.shown is set, later ticks do nothing, so the form is read and answered one time.
    if (!f || seen.shown) return;
    seen.shown = true;
    seen.createMode = f->m_createMode;
    seen.model = f->m_modelType ? platform::AsciiLower(f->m_modelType->m_name) : std::string();
    QTest::mouseClick(f->LMDButtonAccept, Qt::LeftButton);
  });
  answer.start();
  QContextMenuEvent event(QContextMenuEvent::Mouse, drawn, Port()->mapToGlobal(drawn));
  QApplication::sendEvent(Port(), &event);
  // Waits until the form has been answered and no modal window is left, for at most three seconds.
  EXPECT_TRUE(QTest::qWaitFor([&] { return seen.shown && !QApplication::activeModalWidget(); }, 3000));
  answer.stop();
  guard.stop();
  ASSERT_TRUE(offered) << "category " << std::string(Ctl()->GetPartCategory(ref));
  EXPECT_TRUE(seen.shown) << "category " << std::string(Ctl()->GetPartCategory(ref));
  EXPECT_FALSE(seen.createMode);
  EXPECT_EQ(seen.model, "capacitor_ceramic");
  Form()->Document()->SelectCircuit();
  EXPECT_NE(platform::AsciiLower(std::string(Ctl()->GetModelZdfText(ref))).find("capacitor_ceramic"),
            std::string::npos);
  FailOnMessages();
}

TEST_F(PassivePartRun, TheModelRequestOfAPlacedCeramicCapacitorAnswersItsBehaviourText) {
  zantrax::shell::SchematicEventServices::ModelRequest request;
  request.refName = "C1";
  request.category = "passive:capacitors:ceramic";
  request.kind = "capacitor";
  // Entry 1 is the ceramic variant in the capacitor list.
  request.entry = 1;
  SeenModal seen;
  AnswerModal(seen, true);
  // Blocks while the form is up; the queued answer accepts it, and the text comes back as the
  // result.
  const std::optional<std::string> text = zantrax::shell::EventServices().RunPassivePartForm(request);
  EXPECT_TRUE(seen.shown);
  EXPECT_FALSE(seen.createMode);
  EXPECT_EQ(seen.model, "capacitor_ceramic");
  ASSERT_TRUE(text.has_value());
  // rfind() with position 0 can match at the very start alone, so this is a test for the prefix.
  EXPECT_EQ(text->rfind("(ParamSubBehavior ", 0), 0u) << *text;
  EXPECT_NE(platform::AsciiLower(*text).find("capacitor_ceramic"), std::string::npos) << *text;
  EXPECT_FALSE(zantrax::ThePassivePartForm(form.get())->m_accepted) << "the caller clears it";
  // Cancelled, nothing is answered.
  SeenModal again;
  // A fresh record, so that shown proves the form came up a second time.
  AnswerModal(again, false);
  EXPECT_FALSE(zantrax::shell::EventServices().RunPassivePartForm(request).has_value());
  EXPECT_TRUE(again.shown);
}

}  // namespace
}  // namespace zxtest
