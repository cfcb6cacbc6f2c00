// "Set Password" and the two "Edit Device Defects" forms on their real widgets: the masked
// boxes and the confirmation check; the analog form's listing of active pins, the shorted
// pins, the fixed voltage and its password; the digital form's forced values by pin type.
#include "skemora/DefectDialogs.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CDigitalModel.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenModalUp;

// Drives the real password and pin-defect widgets, finding their boxes and buttons by object name
// and clicking them as a user would. A DeviceDefectsEdit carries state into a dialog and back: the
// dialog reaches the pins through pinOwner, and its buttons write to the pins or to the edit. The
// fixtures build the pins before any dialog is constructed over them. Message texts land in a
// shared recorder that SetUp clears. The password prompt is modal, so its answer is queued before
// the click that opens it.
template <class W>
W* Child(QWidget& dialog, const char* name) {
  W* w = dialog.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

void Press(QWidget& dialog, const char* name) {
  QTest::mouseClick(Child<QPushButton>(dialog, name), Qt::LeftButton);
}

// Answers the next "Set Password" with the two texts and OK.
void AnswerSetPassword(const QString& password, const QString& confirm) {
  // The lambda copies both texts because it runs later, once the modal form is up and this
  // function has returned. Call this before pressing the button that opens the form.
  WhenModalUp("Set Password", [=](QWidget& w) {
    Child<QLineEdit>(w, "edit2150")->setText(password);
    Child<QLineEdit>(w, "edit2157")->setText(confirm);
    Press(w, "button1");
  });
}

// Either defect dialog: its switch starts as the edit has it, the first pin is shown, and OK
// stores what the user made of the switch.
template <class Dialog>
void ExpectTheSwitchRoundTrip(DeviceDefectsEdit& edit, QCheckBox* (Dialog::*useSwitch)() const,
                              const char* caption) {
  // Running both values proves that the box follows the edit and not a fixed default. One click
  // flips it, so an edit that starts true must end false after OK, and the other way round.
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    edit.useDefects = on;
    Dialog d(edit);
    d.show();
    QCheckBox* box = (d.*useSwitch)();
    EXPECT_EQ(box->text(), caption);
    EXPECT_EQ(box->isChecked(), on);
    EXPECT_EQ(d.PinList()->currentRow(), 0) << "the first pin shown";
    box->click();
    Press(d, "button1");
    EXPECT_EQ(edit.useDefects, !on);
  }
}

class DefectDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs an application object before the first widget is made, so this comes ahead of any
    // dialog.
    platform::testing::WidgetApp();
    Messages().Clear();
  }
};

TEST_F(DefectDialogsTest, SetPasswordMasksBothBoxesAndKeepsADifferentConfirmationOpen) {
  CSetPasswordDlg d;
  EXPECT_EQ(d.windowTitle(), "Set Password");
  EXPECT_EQ(d.PasswordEdit()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(d.ConfirmEdit()->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(d.PasswordEdit()->text().isEmpty());
  // isVisibleTo() tells whether the box would show once the dialog does; isVisible() would be
  // false here in any case, as the dialog is not shown yet.
  EXPECT_FALSE(Child<QCheckBox>(d, "check2948")->isVisibleTo(&d));
  d.show();
  d.PasswordEdit()->setText("abc");
  d.ConfirmEdit()->setText("abd");
  Press(d, "button1");
  EXPECT_TRUE(d.isVisible());
  // Rejected is also the result of a dialog that has not finished, so the visibility check is what
  // proves that it stayed open.
  EXPECT_EQ(d.result(), QDialog::Rejected);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kPasswordConfirmationMismatch});

  // One empty text passes the form; the callers compare again.
  Messages().Clear();
  d.ConfirmEdit()->clear();
  Press(d, "button1");
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(d.Entry().password, "abc");
  EXPECT_EQ(d.Entry().confirm, "");
}

// A behaviour of three pins named 1, 2 and 3; pin 2 is inactive.
class DeviceDefectsTest : public DefectDialogsTest {
 protected:
  void SetUp() override {
    DefectDialogsTest::SetUp();
    for (const char* name : {"1", "2", "3"}) {
      auto* pin = new CBehPin(name, name, name[0] == '2' ? 0 : 1);
      // Read before Add, the size is the number of pins already there, so the ordinals run 0, 1, 2
      // for the pins 1, 2 and 3.
      pin->ordinal = behavior.pins.GetSize();
      pin->SetListIndex(behavior.pins.Add(pin));
      pin->Retain();
      pins.push_back(pin);
    }
    edit.pinOwner = &behavior;
  }
  CBehavior behavior;
  std::vector<CBehPin*> pins;
  DeviceDefectsEdit edit;
};

TEST_F(DeviceDefectsTest, OnlyActivePinsAreListedAndEachEntryEditsItsOwnPin) {
  pins[2]->defectFlags[CBehPin::kDefectGrounded] = 1;
  CDeviceDefectsDlg d(edit);
  d.show();
  QListWidget* list = d.PinList();
  // Rows and pins are numbered differently: with pin 2 left out, row 1 stands for pins[2]. Using
  // the row as an index would edit pins[1], which the last checks of this test would catch.
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "1");
  EXPECT_EQ(list->item(1)->text(), "3");
  EXPECT_EQ(d.PinName()->text(), "1");
  EXPECT_EQ(d.Defects()->checkedId(), CDeviceDefectsDlg::kNoDefect);

  list->setCurrentRow(1);
  EXPECT_EQ(d.PinName()->text(), "3");
  EXPECT_EQ(d.Defects()->checkedId(), CDeviceDefectsDlg::kGrounded);
  d.Defects()->button(CDeviceDefectsDlg::kOpen)->click();
  // The choices exclude one another: accepting Open sets its flag to 1 and clears the Grounded
  // flag set at the start.
  Press(d, "button2441");
  EXPECT_EQ(pins[2]->defectFlags[CBehPin::kDefectOpen], 1);
  EXPECT_EQ(pins[2]->defectFlags[CBehPin::kDefectGrounded], 0);
  EXPECT_EQ(pins[1]->defectFlags[CBehPin::kDefectOpen], 0);
  EXPECT_EQ(pins[0]->defectFlags[CBehPin::kDefectOpen], 0);
}

TEST_F(DeviceDefectsTest, UseDefectsStartsAsTheEditAndOkStoresIt) {
  ExpectTheSwitchRoundTrip<CDeviceDefectsDlg>(edit, &CDeviceDefectsDlg::UseDefects, "Use Defects");
}

TEST_F(DeviceDefectsTest, ShortedPinsShowAtOnceAfterAccept) {
  CDeviceDefectsDlg d(edit);
  d.show();
  d.PinList()->setCurrentRow(1);
  d.Shorted()->setChecked(true);
  Press(d, "button2441");
  EXPECT_EQ(d.ShortedPins()->text(), "3");
  EXPECT_EQ(d.PinList()->currentRow(), 1);
  d.PinList()->setCurrentRow(0);
  d.Shorted()->setChecked(true);
  Press(d, "button2441");
  // Pin 3 was accepted first, yet the text reads "1; 3": it follows the order of the pins, not of
  // the accepting.
  EXPECT_EQ(d.ShortedPins()->text(), "1; 3");
  EXPECT_TRUE(d.ShortedPins()->isReadOnly());
}

TEST_F(DeviceDefectsTest, AFixedVoltageTakesScaleSuffixesAndShowsInExponentForm) {
  {
    CDeviceDefectsDlg d(edit);
    d.Defects()->button(CDeviceDefectsDlg::kFixedVoltage)->click();
    d.FixedVoltage()->setText("5m");
    d.UseDefects()->setChecked(true);
    d.show();
    // The accept button is not pressed here, so OK itself has to store the current pin, which is
    // the first one.
    Press(d, "button1");
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
  // The suffix m scales by a thousandth, so "5m" is 5 * 0.001 = 0.005. A second dialog reads it
  // back from the pin with six decimals.
  EXPECT_DOUBLE_EQ(pins[0]->fixedVoltage, 0.005);
  EXPECT_EQ(pins[0]->defectFlags[CBehPin::kDefectFixedVoltage], 1);
  EXPECT_TRUE(edit.useDefects);
  CDeviceDefectsDlg again(edit);
  EXPECT_EQ(again.FixedVoltage()->text(), "5.000000e-03");
  EXPECT_EQ(again.Defects()->checkedId(), CDeviceDefectsDlg::kFixedVoltage);
}

TEST_F(DeviceDefectsTest, SetPasswordTakesOnlyMatchingTexts) {
  struct Case {
    QString password, confirm;
    bool taken;
    bool enabled;
  };
  // An empty pair matches and is taken, but turns protection off. The last pair gets through the
  // form because one text is empty, then fails the comparison made after it, and passwordEnabled
  // keeps its earlier true. "abc" with "abd" would not do here, since the form stays open on it.
  const Case cases[] = {
      {"Secret", "Secret", true, true}, {"", "", true, false}, {"abc", "", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.password.toStdString() + "/" + c.confirm.toStdString());
    Messages().Clear();
    // The edit outlives the loop body, so without this reset one case would see what the last one
    // stored.
    edit.newPassword.reset();
    edit.passwordEnabled = true;
    edit.passwordEntered = false;
    CDeviceDefectsDlg d(edit);
    d.show();
    AnswerSetPassword(c.password, c.confirm);
    Press(d, "button2867");
    EXPECT_EQ(edit.newPassword.has_value(), c.taken);
    EXPECT_EQ(edit.passwordEnabled, c.enabled);
    EXPECT_EQ(edit.passwordEntered, c.taken);
    if (c.taken) {
      EXPECT_EQ(*edit.newPassword, c.password.toStdString());
      EXPECT_TRUE(Messages().messages.empty());
    } else {
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kPasswordsDoNotMatch});
    }
  }
}

// A two-input NAND gate: inputs A and B, output Y.
class OutputFaultsTest : public DefectDialogsTest {
 protected:
  void SetUp() override {
    DefectDialogsTest::SetUp();
    RegisterLogicModels();
    model.reset(CreateDigitalModel(58));
    for (TModelPin* pin : model->LogicPins())
      if (pin) names.push_back(pin->name);
    // The tests address pins by position, 0 for A and 2 for Y, so the order is checked before they
    // run.
    ASSERT_EQ(names, (std::vector<std::string>{"A", "B", "Y"}));
    edit.pinOwner = model.get();
  }
  TModelPin& Pin(int k) { return *model->GetLogicPin(k); }
  std::unique_ptr<CDigitalModel> model;
  std::vector<std::string> names;
  DeviceDefectsEdit edit;
};

TEST_F(OutputFaultsTest, UseFaultsStartsAsTheEditAndOkStoresIt) {
  ExpectTheSwitchRoundTrip<COutputFaultsDlg>(edit, &COutputFaultsDlg::UseFaults, "Use Faults");
}

TEST_F(OutputFaultsTest, InputsCannotBeForcedAndOutputsTakeAWireValue) {
  COutputFaultsDlg d(edit);
  d.show();
  ASSERT_EQ(d.PinList()->count(), 3);
  EXPECT_EQ(d.PinName()->text(), "A");
  EXPECT_EQ(d.PinType()->text(), "Input");
  EXPECT_FALSE(d.ForcedValue()->isEnabled());
  EXPECT_TRUE(d.ForcedValue()->text().isEmpty());

  d.PinList()->setCurrentRow(2);
  EXPECT_EQ(d.PinType()->text(), "Output");
  EXPECT_TRUE(d.ForcedValue()->isEnabled());
  // Spaces and case do not matter: this reads as level 1 with strength 2, and is later shown in
  // the tidy form "1, r".
  d.ForcedValue()->setText(" 1, R ");
  Press(d, "button2441");
  EXPECT_EQ(Pin(2).forcedGiven, 1);
  EXPECT_EQ(Pin(2).forcedLevel, 1);
  EXPECT_EQ(Pin(2).forcedStrength, 2);
  // Moving to A and back makes the form load Y from its pin again instead of showing what was
  // typed.
  d.PinList()->setCurrentRow(0);
  EXPECT_TRUE(d.ForcedValue()->text().isEmpty());
  d.PinList()->setCurrentRow(2);
  EXPECT_EQ(d.ForcedValue()->text(), "1, r");
  EXPECT_EQ(Pin(0).forcedGiven, 0);

  // Blank restores the normal behaviour.
  d.ForcedValue()->setText("");
  Press(d, "button2441");
  EXPECT_EQ(Pin(2).forcedGiven, 0);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(OutputFaultsTest, AnIllegalValueIsReportedStoredAsUnknownAndKeepsTheFormOpen) {
  COutputFaultsDlg d(edit);
  d.show();
  d.PinList()->setCurrentRow(2);
  d.ForcedValue()->setText("q, r");
  // OK stores the current pin first. As "q, r" cannot be read, the form stays open with the typed
  // text in place, ready to be corrected.
  Press(d, "button1");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"illegal wire value"});
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(Pin(2).forcedGiven, 1);
  EXPECT_EQ(Pin(2).forcedLevel, CWireValue::kLevelUnknown);
  EXPECT_EQ(d.ForcedValue()->text(), "q, r");
  d.ForcedValue()->setText("0, s");
  Press(d, "button1");
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(Pin(2).forcedLevel, 0);
  EXPECT_EQ(Pin(2).forcedStrength, 3);
}

TEST_F(OutputFaultsTest, EmptyPasswordTextsTurnNoProtectionOn) {
  COutputFaultsDlg d(edit);
  d.show();
  AnswerSetPassword("", "");
  Press(d, "button2867");
  // A present but empty newPassword means that an empty text was confirmed, which differs from no
  // new password at all.
  ASSERT_TRUE(edit.newPassword.has_value());
  EXPECT_EQ(*edit.newPassword, "");
  EXPECT_FALSE(edit.passwordEnabled);
  AnswerSetPassword("Gate", "Gate");
  Press(d, "button2867");
  EXPECT_EQ(*edit.newPassword, "Gate");
  EXPECT_TRUE(edit.passwordEnabled);
  EXPECT_TRUE(edit.passwordEntered);
}

}  // namespace
}  // namespace skemora
