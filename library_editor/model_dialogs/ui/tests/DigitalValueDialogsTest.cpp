// "Edit Bus Model", "Edit Triggering Parameters" and "Edit Power Parameters" driven with QTest
// offscreen: the bus model's pins rebuilt from the typed depth, the refused depths, and the
// texts of the two value dialogs on OK and Cancel and on a model's values.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "kettrin/DigitalValueDialogs.h"
#include "kettrin/LibraryValues.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CDigitalModel.h"
#include "skemora/TDynDevModel.h"

namespace kettrin {
namespace {

using dialog_test::Press;
using dialog_test::TypeInto;
using platform::testing::Messages;
using platform::testing::WhenShown;
using Names = std::vector<std::string>;

using B = BusModelControls;

// A bus model of that many pins, named and filed under "Digital".
std::unique_ptr<skemora::TBusModel> BusOfPins(int count) {
  auto bus = std::make_unique<skemora::TBusModel>();
  bus->title = "data";
  bus->description = "old bus";
  bus->category = "Digital";
  for (int i = 0; i < count; ++i) {
    // Named "p0", "p1" and so on, unlike the "in0" and "out0" the dialog gives its pins, so a test
    // can tell rebuilt pins from untouched ones.
    auto* pin = new skemora::CBehPin("p" + std::to_string(i), "p" + std::to_string(i));
    pin->ordinal = i;
    pin->owner = bus.get();
    pin->Retain();
    // The index Add returns is written back into the pin, so that the pin knows its place in the
    // list.
    pin->SetListIndex(bus->pins.Add(pin));
  }
  return bus;
}

// Keeps the model's pin order, so comparing the result checks the order as well as the names.
Names PinNames(const skemora::CBehavior& model) {
  Names names;
  for (int i = 0; i < model.GetModelPinCount(); ++i) names.push_back(model.GetModelPin(i)->name);
  return names;
}

class BusModelDialog : public ::testing::Test {
 protected:
  // Widgets need the application object, so it has to be there before a test builds its dialog.
  void SetUp() override { platform::testing::WidgetApp(); }

  // Edits a copy of the bus, as the callers do; the dialog's result.
  int Edit(CEditBusModelDlg& dialog, const skemora::TBusModel& bus, std::function<void(QDialog&)> act) {
    // The dialog gets a clone of its own, which leaves the caller's bus as a reference to compare
    // with. Clone returns a base pointer, hence the cast.
    dialog.busModel.reset(static_cast<skemora::TBusModel*>(bus.Clone()));
    // Must be set up before exec(), which blocks until the dialog closes. The action itself has to
    // press OK or Cancel, or exec() would not return.
    WhenShown(std::move(act));
    return dialog.exec();
  }
  // Looks for a line edit first and falls back to the multi-line edit, so one helper reads the
  // depth, the name and the description. An id that belongs to neither kind would dereference
  // null.
  static std::string Text(QDialog& d, int id) {
    if (auto* edit = d.findChild<QLineEdit*>(ControlName(id))) return edit->text().toStdString();
    return d.findChild<QPlainTextEdit*>(ControlName(id))->toPlainText().toStdString();
  }
};

// A bus has an input and an output pin for each wire, so eight pins show as depth 4, and a typed
// depth of 2 leaves 2 + 2 = 4 pins.
TEST_F(BusModelDialog, EightPinsShowDepthFourAndDepthTwoLeavesFourPins) {
  const auto bus = BusOfPins(8);
  CEditBusModelDlg dialog(1);
  const int result = Edit(dialog, *bus, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Bus Model");
    EXPECT_EQ(Text(d, B::kDepth), "4");
    EXPECT_EQ(Text(d, B::kBusName), "data");
    EXPECT_EQ(Text(d, B::kDescription), "old bus");
    TypeInto(d, B::kDepth, "2");
    TypeInto(d, B::kBusName, "addr");
    TypeInto(d, B::kDescription, "two wires");
    Press(d, B::kOk);
  });
  ASSERT_EQ(result, QDialog::Accepted);
  const skemora::TBusModel& edited = *dialog.busModel;
  // All inputs come before all outputs, each group numbered from 0.
  EXPECT_EQ(PinNames(edited), (Names{"in0", "in1", "out0", "out1"}));
  // The rebuilt pins must be complete, not just named: numbered in list order, tied to a symbol
  // pin of the same name, active, and owned by the edited model rather than by the source bus.
  for (int i = 0; i < 4; ++i) {
    const skemora::CBehPin& pin = *edited.GetModelPin(i);
    EXPECT_EQ(pin.ordinal, i);
    EXPECT_EQ(pin.symbolPin, pin.name);
    EXPECT_EQ(pin.owner, &edited);
    EXPECT_EQ(pin.active, 1);
  }
  EXPECT_EQ(edited.title, "addr");
  EXPECT_EQ(edited.description, "two wires");
  // OK files the model under "Bus" in place of the "Digital" it came with.
  EXPECT_EQ(edited.category, "Bus");
  EXPECT_EQ(PinNames(*bus).size(), 8u);  // the caller's own model is not touched
}

// The shown depth is half the pin count, rounded down: 5 pins show 2, and accepting 2 leaves 4
// pins. Zero and negative depths are accepted too and leave no pins at all.
TEST_F(BusModelDialog, TheDepthDecidesThePins) {
  struct Case {
    int pins;
    std::string shown, typed;
    Names after;
  };
  for (const Case& c : std::vector<Case>{
           {5, "2", "2", {"in0", "in1", "out0", "out1"}},
           {2, "1", "3", {"in0", "in1", "in2", "out0", "out1", "out2"}},
           {4, "2", "0", {}},
           {4, "2", "-3", {}}}) {
    // Names the typed depth in a failure message, since all cases share the same checks.
    SCOPED_TRACE(c.typed);
    const auto bus = BusOfPins(c.pins);
    CEditBusModelDlg dialog(1);
    ASSERT_EQ(Edit(dialog, *bus, [&](QDialog& d) {
                EXPECT_EQ(Text(d, B::kDepth), c.shown);
                TypeInto(d, B::kDepth, QString::fromStdString(c.typed));
                Press(d, B::kOk);
              }),
              QDialog::Accepted);
    EXPECT_EQ(PinNames(*dialog.busModel), c.after);
    EXPECT_EQ(dialog.busModel->category, "Bus");
  }
}

// Two refusals and then a valid depth within a single exec(): "x" is no integer and 5000 is above
// the limit of 1024. Only the last press of OK closes the dialog, with depth 1 giving one input
// and one output.
TEST_F(BusModelDialog, ADepthThatIsNoIntegerOrTooLargeIsRefusedAndTheDialogStays) {
  const auto bus = BusOfPins(8);
  CEditBusModelDlg dialog(1);
  bool stayed = false;
  const int result = Edit(dialog, *bus, [&](QDialog& d) {
    TypeInto(d, B::kDepth, "x");
    Press(d, B::kOk);
    // The whole list is compared here, so exactly one message may have come up so far. After the
    // second refusal the list has grown, and only the last text is checked.
    EXPECT_EQ(Messages().Texts(), (Names{"Please enter an integer."}));
    // Has to be read inside the action: once exec() returns, the dialog is hidden whatever
    // happened before.
    stayed = d.isVisible();
    TypeInto(d, B::kDepth, "5000");
    Press(d, B::kOk);
    EXPECT_EQ(Messages().Last().text, "The depth of a bus can be at most 1024 wires.");
    stayed = stayed && d.isVisible();
    // After a refusal the focus is back in the depth field, ready for another try.
    EXPECT_EQ(d.focusWidget(), d.findChild<QLineEdit*>(ControlName(B::kDepth)));
    TypeInto(d, B::kDepth, "1");
    Press(d, B::kOk);
  });
  EXPECT_TRUE(stayed);
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(PinNames(*dialog.busModel), (Names{"in0", "out0"}));
}

// In mode 2 the constructor supplies the model itself, so this test does not use the Edit helper,
// which would replace it with a clone.
TEST_F(BusModelDialog, ANewBusModelStartsEmpty) {
  CEditBusModelDlg dialog(2);
  ASSERT_NE(dialog.busModel, nullptr);
  EXPECT_EQ(dialog.busModel->deviceType, skemora::kBusModelType);
  EXPECT_EQ(dialog.busModel->behaviorKind, skemora::kBusModelKind);
  WhenShown([](QDialog& d) {
    EXPECT_EQ(Text(d, B::kDepth), "0");
    EXPECT_EQ(Text(d, B::kBusName), "");
    TypeInto(d, B::kBusName, "ctl");
    TypeInto(d, B::kDepth, "1");
    Press(d, B::kOk);
  });
  ASSERT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_EQ(dialog.busModel->title, "ctl");
  EXPECT_EQ(PinNames(*dialog.busModel), (Names{"in0", "out0"}));
  // Accepting stores nothing in the database, so the model still has no ID of its own.
  EXPECT_EQ(dialog.busModel->dbID, -1);
}

// The values typed before Cancel must not reach the model. The old pin names and the category
// "Digital" show that neither the pins nor the category are touched before OK.
TEST_F(BusModelDialog, CancelChangesNothing) {
  const auto bus = BusOfPins(6);
  CEditBusModelDlg dialog(1);
  const int result = Edit(dialog, *bus, [](QDialog& d) {
    TypeInto(d, B::kDepth, "1");
    TypeInto(d, B::kBusName, "other");
    Press(d, B::kCancel);
  });
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_EQ(PinNames(*dialog.busModel), (Names{"p0", "p1", "p2", "p3", "p4", "p5"}));
  EXPECT_EQ(dialog.busModel->title, "data");
  EXPECT_EQ(dialog.busModel->category, "Digital");
}

// ---- Triggering and power --------------------------------------------------------------------

// The labels of the dialog's form, top to bottom, and the field under each.
std::vector<std::pair<std::string, QLineEdit*>> LabelledFields(QDialog& d) {
  std::vector<std::pair<std::string, QLineEdit*>> rows;
  // A dialog without a form layout gives an empty list, which then fails the comparisons on the
  // shown texts.
  auto* form = d.findChild<QFormLayout*>();
  if (!form) return rows;
  for (int row = 0; row < form->rowCount(); ++row) {
    QLayoutItem* label = form->itemAt(row, QFormLayout::LabelRole);
    QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
    auto* text = label ? qobject_cast<QLabel*>(label->widget()) : nullptr;
    auto* edit = field ? qobject_cast<QLineEdit*>(field->widget()) : nullptr;
    // Rows lacking a label or a line edit are left out, so an index into the result counts
    // labelled fields, not form rows.
    if (text && edit) rows.emplace_back(text->text().toStdString(), edit);
  }
  return rows;
}

// The button is found by its standard role, so the test does not depend on its caption or place.
void PressBox(QDialog& d, QDialogButtonBox::StandardButton which) {
  QTest::mouseClick(d.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

// Selects and deletes the old text first; otherwise the new text would be typed into the old one.
void Retype(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

using Shown = std::vector<std::pair<std::string, std::string>>;

// Copies the texts out as plain strings, because the dialog and its edits may be gone when the
// test compares them.
Shown TextsOf(QDialog& d) {
  Shown shown;
  for (const auto& [label, edit] : LabelledFields(d)) shown.emplace_back(label, edit->text().toStdString());
  return shown;
}

class ValueDialogs : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::WidgetApp(); }
};

// Three rounds: OK without typing returns the texts as they were, OK after typing returns the new
// ones, and Cancel returns false and leaves the caller's texts alone.
TEST_F(ValueDialogs, TriggeringTextsComeBackUnchangedOrAsTyped) {
  const skemora::TriggeringEdit before{"5n", "2n", "", "40Meg"};
  skemora::TriggeringEdit texts = before;
  Shown shown;
  WhenShown([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Triggering Parameters");
    shown = TextsOf(d);
    PressBox(d, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(EditTriggeringTexts(texts));
  // An empty text is shown as empty, not as a zero or a default.
  EXPECT_EQ(shown, (Shown{{"Minimum Setup Time", "5n"},
                          {"Minimum Hold Time", "2n"},
                          {"Minimum Pulse Width", ""},
                          {"Maximum clock frequency", "40Meg"}}));
  EXPECT_EQ(texts.setupTime, "5n");
  EXPECT_EQ(texts.holdTime, "2n");
  EXPECT_EQ(texts.pulseWidth, "");
  EXPECT_EQ(texts.maxFrequency, "40Meg");

  WhenShown([](QDialog& d) {
    const auto rows = LabelledFields(d);
    Retype(rows[2].second, "10n");
    // "x" comes back as typed: at this level the fields are plain text and are not checked for
    // being numbers.
    Retype(rows[3].second, "x");
    PressBox(d, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(EditTriggeringTexts(texts));
  EXPECT_EQ(texts.pulseWidth, "10n");
  EXPECT_EQ(texts.maxFrequency, "x");
  EXPECT_EQ(texts.setupTime, "5n");

  // Back to the starting texts, so the Cancel round does not build on the edits of the round
  // before.
  texts = before;
  WhenShown([](QDialog& d) {
    Retype(LabelledFields(d)[0].second, "1u");
    PressBox(d, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(EditTriggeringTexts(texts));
  EXPECT_EQ(texts.setupTime, "5n");
}

TEST_F(ValueDialogs, PowerTextsComeBackUnchangedOrAsTyped) {
  // The members begin with cin, cpd and icc, while the dialog begins with Icc, Cpd and Cin.
  // Different values in each field make a mix-up show: "5p" is the first member but must appear in
  // the third row.
  const skemora::PowerEdit before{"5p", "20p", "1m", "1u", "-1u", "-4m", "8m"};
  skemora::PowerEdit texts = before;
  Shown shown;
  WhenShown([&](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Power Parameters");
    shown = TextsOf(d);
    PressBox(d, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(EditPowerTexts(texts));
  EXPECT_EQ(shown, (Shown{{"Icc (Vcc pin's current)", "1m"},
                          {"Cpd (power dissipation capacitance)", "20p"},
                          {"Cin (Input capacitance)", "5p"},
                          {"I-ih (high voltage input current)", "1u"},
                          {"I-il (low voltage input current)", "-1u"},
                          {"I-oh (high voltage output current)", "-4m"},
                          {"I-ol (low voltage output current)", "8m"}}));
  EXPECT_EQ(texts.cin, "5p");
  EXPECT_EQ(texts.iol, "8m");

  WhenShown([](QDialog& d) {
    const auto rows = LabelledFields(d);
    Retype(rows[0].second, "2m");   // Icc
    Retype(rows[6].second, "16m");  // I-ol
    PressBox(d, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(EditPowerTexts(texts));
  EXPECT_EQ(texts.icc, "2m");
  EXPECT_EQ(texts.iol, "16m");
  EXPECT_EQ(texts.cpd, "20p");

  texts = before;
  WhenShown([](QDialog& d) {
    // Row 2 is Cin, so a leak past Cancel would turn cin from "5p" into "9p".
    Retype(LabelledFields(d)[2].second, "9p");
    PressBox(d, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(EditPowerTexts(texts));
  EXPECT_EQ(texts.cin, "5p");
}

// Goes one step further than the text tests: the typed texts are turned into numbers and set in
// the model. "M" reads as milli and "Meg" as mega, so "1M" gives 1e-3 and "50Meg" gives 50e6.
TEST_F(ValueDialogs, AModelsValuesAreSetFromTheTextsAsTheLibraryEditorReadsThem) {
  skemora::CDigitalModel model;
  // Gives the Icc row a known starting text, which shows that the dialog is filled from the
  // model's staticI.
  SetText(model.staticI, "3u");
  skemora::TDynDevModel clocked;
  WhenShown([](QDialog& d) {
    const auto rows = LabelledFields(d);
    EXPECT_EQ(rows[0].second->text(), "3u");
    Retype(rows[0].second, "1M");  // milli for the library editor
    Retype(rows[2].second, "x");
    PressBox(d, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(EditPowerValues(model));
  EXPECT_DOUBLE_EQ(model.staticI.GetDouble(), 1e-3);
  // The "x" typed into the Cin row is no number, so the value counts as not given, and OK still
  // succeeds.
  EXPECT_FALSE(model.CapIn.IsGiven());

  WhenShown([](QDialog& d) {
    // "2M" in the setup time row is 2 milli, hence 2e-3 below; the same suffix rule holds for
    // triggering as for power.
    Retype(LabelledFields(d)[0].second, "2M");
    Retype(LabelledFields(d)[3].second, "50Meg");
    PressBox(d, QDialogButtonBox::Ok);
  });
  EXPECT_TRUE(EditTriggeringValues(clocked));
  EXPECT_DOUBLE_EQ(clocked.setupTime.GetDouble(), 2e-3);
  EXPECT_DOUBLE_EQ(clocked.maxFrequency.GetDouble(), 50e6);

  WhenShown([](QDialog& d) {
    Retype(LabelledFields(d)[0].second, "7u");
    PressBox(d, QDialogButtonBox::Cancel);
  });
  EXPECT_FALSE(EditPowerValues(model));
  // Still the 1e-3 set in the first round: the "7u" typed before Cancel would have given 7e-6.
  EXPECT_DOUBLE_EQ(model.staticI.GetDouble(), 1e-3);
}

}  // namespace
}  // namespace kettrin
