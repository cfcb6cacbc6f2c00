// "General" of a digital model under offscreen Qt, on a fresh parts database: what it shows,
// the empty-name refusal, new categories and manufacturers added on OK, the buttons' forms and
// the new model of mode 2.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CDigitalModel.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/DigitalModelGeneralDialog.h"
#include "skemora/DigitalModelTypes.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelPinDialogs.h"
#include "skemora/PartsLookups.h"
#include "skemora/PinDelayDialogs.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;

// Runs each test on a connected parts database with one gate model as the source. The dialog works
// on its own copy, so the tests compare ModelCopy() with gate to see what changed and what must
// not.
class GeneralForm : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    // The base fixture sets up the database first; the dialog's categories and manufacturers are
    // looked up there.
    ConnectedPartsDbTest::SetUp();
    platform::testing::WidgetApp();
    RegisterLogicModels();
    gate.reset(CreateDigitalModel(58));
    ASSERT_NE(gate, nullptr);
    gate->title = "7400";
    // "TTL" is also the first entry of technologies, so the form can select it from its list.
    gate->libraryName = "TTL";
  }
  std::unique_ptr<CDigitalModel> gate;
  const std::vector<std::string> technologies{"TTL", "LS", "HC"};
};

TEST_F(GeneralForm, ShowsTheModelItsTypeDesignatorAndTechnologies) {
  // The dialog is not shown here; the constructor alone has to fill the controls.
  CDigitalModelGeneralDlg dialog(gate.get(), 1, technologies, "U1");
  EXPECT_EQ(dialog.windowTitle(), "General");
  EXPECT_EQ(dialog.ModelType()->text(), "Nand 7400");
  EXPECT_EQ(dialog.RefNameEdit()->text(), "U1");
  EXPECT_EQ(dialog.ModelName()->text(), "7400");
  ASSERT_EQ(dialog.Technology()->count(), 3);
  EXPECT_EQ(dialog.Technology()->itemText(1), "LS");
  EXPECT_EQ(dialog.Technology()->currentText(), "TTL");
  EXPECT_FALSE(dialog.MorePropertiesButton()->isEnabled());

  // A technology outside the list is shown as it is.
  gate->libraryName = "ECL";
  // A second dialog is needed because the first was built before the library name changed. The
  // count of 3 shows that "ECL" is displayed without being added to the list.
  CDigitalModelGeneralDlg other(gate.get(), 1, technologies, "U1");
  EXPECT_EQ(other.Technology()->currentText(), "ECL");
  EXPECT_EQ(other.Technology()->count(), 3);

  // A clocked model is the contrast to the gate: More Properties is enabled for the flip-flop and
  // disabled for the NAND.
  TDynDevModel flipFlop;
  flipFlop.classID = 24;
  CDigitalModelGeneralDlg clocked(&flipFlop, 1, technologies, "U2");
  EXPECT_TRUE(clocked.MorePropertiesButton()->isEnabled());
  EXPECT_EQ(clocked.ModelType()->text(), "DFF 7474");
}

TEST_F(GeneralForm, AnEmptyNameIsRefusedAndTheFormStaysOpen) {
  CDigitalModelGeneralDlg dialog(gate.get(), 1, technologies, "U1");
  dialog.show();
  dialog.ModelName()->clear();
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(Messages().Contains("name is empty.  can't save"));
  EXPECT_TRUE(dialog.isVisible());
  // 0 is both the starting result and that of a rejected dialog, so the visibility check above is
  // what proves the form stayed open.
  EXPECT_EQ(dialog.result(), 0);
}

TEST_F(GeneralForm, NewCategoryAndManufacturerAreAddedAndTheModelTakesTheirIds) {
  CDigitalModelGeneralDlg dialog(gate.get(), 1, technologies, "U1");
  dialog.show();
  // Text set this way picks no row, so there is no listed id to take and OK has to add the names
  // to the database.
  dialog.Category()->setEditText("MyGates");
  dialog.Manufacturer()->setEditText("Gate Works");
  // Index 2 is "HC", which differs from the gate's "TTL", so the copy and the source can be told
  // apart below.
  dialog.Technology()->setCurrentIndex(2);
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  // Starting at -1 makes the checks below fail if a lookup finds nothing and leaves its value
  // alone.
  std::int64_t category = -1, manufacturer = -1;
  CategoryNameToID("MyGates", category);
  ManufacturerNameToID("Gate Works", manufacturer);
  EXPECT_GE(category, 0);
  EXPECT_GE(manufacturer, 0);
  EXPECT_EQ(dialog.ModelCopy()->categoryID, category);
  EXPECT_EQ(dialog.ModelCopy()->manufacturerID, manufacturer);
  EXPECT_EQ(dialog.ModelCopy()->libraryName, "HC");
  // The caller's model is only the source of the copy.
  EXPECT_EQ(gate->libraryName, "TTL");
}

TEST_F(GeneralForm, ACategoryChosenFromTheListKeepsItsId) {
  std::int64_t logic = -1;
  // The category must exist before the dialog is built, so that its list has a row for it.
  GetOrAddCategoryID("Logic", logic);
  ASSERT_GE(logic, 0);
  CDigitalModelGeneralDlg dialog(gate.get(), 1, technologies, "U1");
  // The row may show a longer path that contains the name, so an exact match could miss it.
  const int row = dialog.Category()->findText("Logic", Qt::MatchContains);
  ASSERT_GE(row, 0);
  dialog.Category()->setCurrentIndex(row);
  const std::string chosen = dialog.Category()->currentText().toStdString();
  dialog.show();
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  // The id has to come from the chosen row. Treating the row's text as a new name would give a
  // different id.
  EXPECT_EQ(dialog.ModelCopy()->categoryID, logic) << chosen;
  std::int64_t again = -1;
  if (chosen != "Logic") {
    // When the row shows a path, a negative lookup proves that OK did not add a category named
    // after the whole path.
    EXPECT_LT(CategoryNameToID(chosen, again), 0) << "no row of the path";
  }
}

TEST_F(GeneralForm, PowerValuesGoIntoTheCopyOnOk) {
  gate->staticI.SetText("2m");
  CDigitalModelGeneralDlg dialog(gate.get(), 1, technologies, "U1");
  PowerTexts shown;
  // The callback stands in for the modal power form, and returning true accepts its texts. Entry 2
  // is the static current, as the "2m" shows.
  dialog.SetPowerEditor([&](PowerTexts& texts, QWidget*) {
    shown = texts;
    texts[2] = "5m";
    return true;
  });
  QTest::mouseClick(dialog.PowerButton(), Qt::LeftButton);
  EXPECT_EQ(shown[2], "2m");
  // The General form's own OK is not pressed; the value reaches the copy once the power editor
  // accepts.
  EXPECT_EQ(dialog.ModelCopy()->staticI.GetText(), "5m");
  EXPECT_EQ(gate->staticI.GetText(), "2m");
}

TEST_F(GeneralForm, ThePlainPowerFormShowsTheSevenValues) {
  gate->CapIn.SetText("3p");
  CDigitalModelGeneralDlg dialog(gate.get(), 1, technologies, "U1");
  int edits = 0;
  // The handler must be in place before the click, because the click does not return until the
  // power form closes.
  WhenShown([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Power Parameters");
    edits = static_cast<int>(d.findChildren<QLineEdit*>().size());
    // The edits are found by object name: "edit2525" shows CapIn and "edit2504" changes staticI.
    auto* cin = d.findChild<QLineEdit*>("edit2525");
    ASSERT_NE(cin, nullptr);
    EXPECT_EQ(cin->text(), "3p");
    auto* icc = d.findChild<QLineEdit*>("edit2504");
    ASSERT_NE(icc, nullptr);
    icc->setText("5m");
    d.accept();
  });
  QTest::mouseClick(dialog.PowerButton(), Qt::LeftButton);
  EXPECT_EQ(edits, 7);
  EXPECT_EQ(dialog.ModelCopy()->staticI.GetText(), "5m");
}

TEST_F(GeneralForm, PinPropertiesCopyPinsAndBothFlagsAndCancelLeavesTheModel) {
  // The flags start opposite to what the handler chooses, 1 to 0 and 0 to 1, so a flag that is not
  // copied back shows up.
  gate->OverrideDefaultDelays = 1;
  gate->OverrideDefaultICs = 0;
  CDigitalModelGeneralDlg dialog(gate.get(), 1, technologies, "U1");
  WhenShown([](QDialog& d) {
    // The mouse clicks below are sent once the window is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    auto* delays = dynamic_cast<CPinDelaysDlg*>(&d);
    ASSERT_NE(delays, nullptr);
    EXPECT_EQ(delays->windowTitle(), "Edit Pin Properties");
    delays->OverrideDelaysBox()->setChecked(false);
    delays->OverrideInitialBox()->setChecked(true);
    // Row 2 and kind button 2 go together: pin 2 of the copy must end with selection 2.
    delays->PinList()->setCurrentRow(2);
    QTest::mouseClick(delays->KindButton(2), Qt::LeftButton);
    QTest::mouseClick(delays->OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(dialog.PinPropertiesButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.ModelCopy()->OverrideDefaultDelays, 0);
  EXPECT_EQ(dialog.ModelCopy()->OverrideDefaultICs, 1);
  EXPECT_EQ(dialog.ModelCopy()->GetLogicPin(2)->delays.selection, 2);

  // "Set Model Pins..." accepted, then Cancel: the model keeps its pins.
  WhenShown([](QDialog& d) {
    auto* pins = dynamic_cast<CEditModelPinsDlg*>(&d);
    ASSERT_NE(pins, nullptr);
    // No pin is selected by the test, and the change lands on pin 0, whose direction goes from 0
    // to 1 in the copy.
    pins->PinType()->setCurrentText("Output");
    QTest::mouseClick(pins->OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(dialog.SetModelPinsButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.ModelCopy()->GetLogicPin(0)->direction, 1);
  // Both sub-forms were accepted, so their changes are already in the copy. Cancel drops them, and
  // the gate keeps direction 0 and its override flag of 1.
  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  EXPECT_EQ(gate->GetLogicPin(0)->direction, 0);
  EXPECT_EQ(gate->OverrideDefaultDelays, 1);
}

TEST_F(GeneralForm, SetInitialStateOpensTheInitialConditionForm) {
  CDigitalModelGeneralDlg dialog(gate.get(), 1, technologies, "U1");
  WhenShown([](QDialog& d) {
    auto* initial = dynamic_cast<CPinInitialConditionsDlg*>(&d);
    ASSERT_NE(initial, nullptr);
    initial->PinList()->setCurrentRow(2);
    initial->InitialValueEdit()->setText("1");
    QTest::mouseClick(initial->OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(dialog.InitialStateButton(), Qt::LeftButton);
  // The typed "1" is stored in a fuller form, "1, s", so the test compares with that and not with
  // the input.
  EXPECT_EQ(dialog.ModelCopy()->GetLogicPin(2)->initialValue.GetText(), "1, s");
  EXPECT_FALSE(gate->GetLogicPin(2)->initialValue.valid);
}

TEST_F(GeneralForm, ModeTwoCreatesANand7400DeviceModel) {
  RegisterDigitalModelTypes();
  // With a null model the dialog has nothing to copy and creates its own model: class 58, a device
  // with three pins.
  CDigitalModelGeneralDlg dialog(nullptr, 2, technologies, "");
  ASSERT_NE(dialog.ModelCopy(), nullptr);
  EXPECT_EQ(dialog.ModelType()->text(), "Nand 7400");
  EXPECT_EQ(dialog.ModelCopy()->classID, 58);
  EXPECT_EQ(dialog.ClassKind(), kDigitalKindDevice);
  EXPECT_NE(dynamic_cast<TDevModel*>(dialog.ModelCopy()), nullptr);
  EXPECT_EQ(dialog.ModelCopy()->GetModelPinCount(), 3);
  EXPECT_TRUE(dialog.ModelName()->text().isEmpty());
  dialog.show();
  // The new model has no name yet, so OK is refused just as for a cleared name, and the form stays
  // open.
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
}  // namespace skemora
