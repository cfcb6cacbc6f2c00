// "Edit the list of simulation model pins" driven with QTest offscreen: what the list and the
// controls show, what Accept, Add Pin, Delete Pin, Move Up, Move Down, OK and Cancel do to the
// dialog's pins, and the caller taking them back.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "kettrin/ModelListDialogs.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"

namespace kettrin {
namespace {

using dialog_test::Check;
using dialog_test::ClickLine;
using dialog_test::Lines;
using dialog_test::Press;
using dialog_test::SetCheck;
using dialog_test::TypeInto;
using platform::testing::WhenShown;
using Names = std::vector<std::string>;

using P = ModelPinsControls;

// Appends one pin to the model the way the fixture needs it: numbered, owned and indexed. The pin
// count is read before the pin goes into the list, so ordinals start at 0: "in" gets 0 and "out"
// gets 1. Reading it after Add would start the numbering at 1.
skemora::CBehPin* AddPin(skemora::CBehavior& model, const std::string& name, int active, int kind,
                         int direction) {
  auto* pin = new skemora::CBehPin(name, name, static_cast<std::int16_t>(active));
  pin->ordinal = model.GetModelPinCount();
  pin->pinClass = static_cast<std::int16_t>(kind);
  pin->direction = direction;
  pin->owner = &model;
  pin->Retain();
  // The index the pin remembers is the one Add returns, so this line both inserts the pin and
  // records its place.
  pin->SetListIndex(model.pins.Add(pin));
  return pin;
}

// The model "amp": "in" (active, analog, input) and "out" (inactive, no kind, output).
class ModelPinsDialog : public ::testing::Test {
 protected:
  // The application object must exist before a test builds a dialog, because Qt cannot create
  // widgets without one. Title and modelname start equal, so a test that changes one of them can
  // tell which one the dialog shows.
  void SetUp() override {
    platform::testing::WidgetApp();
    model.title = model.modelname = "amp";
    AddPin(model, "in", 1, 1, 0);
    AddPin(model, "out", 0, 0, 1);
  }

  // Runs the dialog on the model, acting once it is shown; the dialog's result.
  int Run(CEditModelPinsDlg& dialog, std::function<void(QDialog&)> act) {
    // The action is scheduled before exec because exec blocks until the dialog closes. The action
    // must therefore end by pressing OK or Cancel, or the test never gets past this call.
    WhenShown(std::move(act));
    return dialog.exec();
  }

  // List and Shown dereference the result of findChild unchecked, so the id must name an existing
  // control of that widget type; Shown works for line edits only.
  static QListWidget& List(QDialog& d) { return *d.findChild<QListWidget*>(ControlName(P::kPinList)); }
  static std::string Shown(QDialog& d, int id) {
    return d.findChild<QLineEdit*>(ControlName(id))->text().toStdString();
  }

  // The pins point back to this model through owner. As a fixture member it outlives the dialog
  // each test body creates.
  skemora::CBehavior model;
};

TEST_F(ModelPinsDialog, ShowsTheModelNameTheLinesAndTheFirstPin) {
  model.title = "amp-renamed";  // the name shown is the one stored, not the title being edited
  CEditModelPinsDlg dialog(model);
  Run(dialog, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit the list of simulation model pins");
    EXPECT_EQ(Shown(d, P::kModelName), "amp");
    EXPECT_TRUE(d.findChild<QLineEdit*>(ControlName(P::kModelName))->isReadOnly());
    // A line is the pin's ordinal, a tab and its name, with "* " in front of an inactive pin.
    // "out" was added with active 0, hence "* 1\tout".
    EXPECT_EQ(Lines(List(d)), (Names{"0\tin", "* 1\tout"}));
    EXPECT_EQ(List(d).currentRow(), 0);
    EXPECT_EQ(Shown(d, P::kPinName), "in");
    EXPECT_TRUE(Check(d, P::kIsActive));
    EXPECT_TRUE(Check(d, P::kAnalog));
    EXPECT_FALSE(Check(d, P::kDigital));
    EXPECT_TRUE(Check(d, P::kInputDirection));
    EXPECT_FALSE(Check(d, P::kOutputDirection));
    auto* number = d.findChild<QLabel*>(ControlName(P::kPinNumber));
    ASSERT_NE(number, nullptr);
    // The dialog is on screen at this point, so a false isVisible means the label itself is hidden
    // and not merely not shown yet.
    EXPECT_FALSE(number->isVisible());
    EXPECT_FALSE(number->isEnabled());
    for (const auto& [id, text] : std::vector<std::pair<int, QString>>{
             {P::kAddPin, "Add Pin"}, {P::kDeletePin, "Delete Pin"}, {P::kMoveUp, "Move Up"},
             {P::kMoveDown, "Move Down"}, {P::kAccept, "Accept..."}, {P::kOk, "OK"}, {P::kCancel, "Cancel"}})
      EXPECT_EQ(d.findChild<QPushButton*>(ControlName(id))->text(), text);
    // As the default button, Accept is what Enter in the name field presses, so Enter stores the
    // pin and does not close the dialog.
    EXPECT_TRUE(d.findChild<QPushButton*>(ControlName(P::kAccept))->isDefault());
    Press(d, P::kCancel);
  });
}

// Edits "in", accepts, then edits "out" and accepts again, which wraps from row 1 of 2 to row 0.
// The results are read after Cancel: Accept has already written to the dialog's own pins, and
// Cancel only makes the result Rejected.
TEST_F(ModelPinsDialog, AcceptSavesTheShownPinAndShowsTheNextWrappingToTheFirst) {
  CEditModelPinsDlg dialog(model);
  const int result = Run(dialog, [](QDialog& d) {
    SetCheck(d, P::kInputDirection, true);
    SetCheck(d, P::kOutputDirection, true);
    SetCheck(d, P::kBeginGroup, true);
    SetCheck(d, P::kEndGroup, true);
    SetCheck(d, P::kBeginPair, true);
    Press(d, P::kAccept);
    EXPECT_EQ(List(d).currentRow(), 1);
    EXPECT_EQ(Shown(d, P::kPinName), "out");
    EXPECT_FALSE(Check(d, P::kAnalog));
    EXPECT_FALSE(Check(d, P::kDigital));
    EXPECT_FALSE(Check(d, P::kIsActive));
    EXPECT_FALSE(Check(d, P::kBeginPair));
    // "out" came in with active 0; storing it as active is what removes the "* " from its line.
    SetCheck(d, P::kIsActive, true);
    Press(d, P::kAccept);  // neither kind box: the kind stays 0
    EXPECT_EQ(List(d).currentRow(), 0);
    EXPECT_EQ(Shown(d, P::kPinName), "in");
    EXPECT_EQ(Lines(List(d)), (Names{"0\tin", "1\tout"}));
    Press(d, P::kCancel);
  });
  EXPECT_EQ(result, QDialog::Rejected);
  const auto& pins = dialog.Pins();
  ASSERT_EQ(pins.size(), 2u);
  // Both direction boxes ticked are stored as 2, and both group boxes as 3.
  EXPECT_EQ(pins[0]->direction, 2);
  EXPECT_EQ(pins[0]->groupClass, 3);
  EXPECT_EQ(pins[0]->isBeginPair, 1);
  EXPECT_EQ(pins[0]->isEndPair, 0);
  EXPECT_EQ(pins[0]->pinClass, 1);
  EXPECT_EQ(pins[1]->pinClass, 0);
  EXPECT_EQ(pins[1]->active, 1);
  EXPECT_EQ(pins[1]->direction, 1);
}

// Direction is 0 for input, 1 for output, 2 for both and 3 for neither. The kind is 1 for analog,
// 2 for digital and 3 for both, but with neither box the old kind stays, so the last row expects
// the 1 "in" already had. The group mark has no such fallback: neither box gives 0.
TEST_F(ModelPinsDialog, AcceptTurnsTheBoxesIntoDirectionKindAndGroupMark) {
  struct Case {
    bool first, second;
    int direction, kind, group;
  };
  // first/second: Input/Output Direction, Analog/Digital, Begin/End Group. "in" is analog.
  for (const Case& c : std::vector<Case>{{true, true, 2, 3, 3},
                                         {true, false, 0, 1, 1},
                                         {false, true, 1, 2, 2},
                                         {false, false, 3, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.first) + std::to_string(c.second));
    // A new dialog for each row starts again from the model's untouched pins. The last row relies
    // on this, since it expects the original kind and not the one stored by the row before.
    CEditModelPinsDlg dialog(model);
    Run(dialog, [&](QDialog& d) {
      SetCheck(d, P::kInputDirection, c.first);
      SetCheck(d, P::kOutputDirection, c.second);
      SetCheck(d, P::kAnalog, c.first);
      SetCheck(d, P::kDigital, c.second);
      SetCheck(d, P::kBeginGroup, c.first);
      SetCheck(d, P::kEndGroup, c.second);
      // Accept stores row 0 and moves on to row 1, so the checks below look at pin 0, not at the
      // pin shown last.
      Press(d, P::kAccept);
      Press(d, P::kCancel);
    });
    const skemora::CBehPin& pin = *dialog.Pins()[0];
    EXPECT_EQ(pin.direction, c.direction);
    EXPECT_EQ(pin.pinClass, c.kind);
    EXPECT_EQ(pin.groupClass, c.group);
  }
}

TEST_F(ModelPinsDialog, AddPinAppendsAnActivePinNumberedByItsPositionAndSelectsIt) {
  CEditModelPinsDlg dialog(model);
  Run(dialog, [](QDialog& d) {
    Press(d, P::kAddPin);
    // The new pin takes the position after the last one, here 2, and has no name yet, so its line
    // ends at the tab. The missing "* " shows that it starts active.
    EXPECT_EQ(Lines(List(d)), (Names{"0\tin", "* 1\tout", "2\t"}));
    EXPECT_EQ(List(d).currentRow(), 2);
    EXPECT_EQ(Shown(d, P::kPinName), "");
    EXPECT_TRUE(Check(d, P::kIsActive));
    TypeInto(d, P::kPinName, "vcc");
    Press(d, P::kAccept);
    EXPECT_EQ(Lines(List(d)), (Names{"0\tin", "* 1\tout", "2\tvcc"}));
    Press(d, P::kCancel);
  });
  ASSERT_EQ(dialog.Pins().size(), 3u);
  EXPECT_EQ(dialog.Pins()[2]->ordinal, 2);
  // The name field also fills symbolPin when the pin is accepted.
  EXPECT_EQ(dialog.Pins()[2]->symbolPin, "vcc");
}

// Moving changes the order only: each pin keeps its ordinal, so the lines read 1 then 0 after the
// first move. The numbers catch up with the positions later, in TakeModelPins.
TEST_F(ModelPinsDialog, MoveDownAndUpSwapThePinsAndTheSelectionFollows) {
  CEditModelPinsDlg dialog(model);
  Run(dialog, [](QDialog& d) {
    Press(d, P::kMoveDown);
    EXPECT_EQ(Lines(List(d)), (Names{"* 1\tout", "0\tin"}));
    EXPECT_EQ(List(d).currentRow(), 1);
    EXPECT_EQ(Shown(d, P::kPinName), "in");
    Press(d, P::kMoveDown);  // already the last: nothing
    EXPECT_EQ(Lines(List(d)), (Names{"* 1\tout", "0\tin"}));
    Press(d, P::kMoveUp);
    EXPECT_EQ(Lines(List(d)), (Names{"0\tin", "* 1\tout"}));
    EXPECT_EQ(List(d).currentRow(), 0);
    Press(d, P::kMoveUp);  // already the first: nothing
    // One more move after the two that cancelled out, so that the order OK leaves behind differs
    // from the model's.
    Press(d, P::kMoveDown);
    Press(d, P::kOk);
  });
  ASSERT_EQ(dialog.Pins().size(), 2u);
  EXPECT_EQ(dialog.Pins()[0]->name, "out");
  EXPECT_EQ(dialog.Pins()[1]->name, "in");
}

// Unlike a move, a deletion renumbers at once: without "in", "out" goes from 1 to 0 and "gnd" from
// 2 to 1. The selection stays on the same row, or steps back when that row was the last.
TEST_F(ModelPinsDialog, DeletePinRemovesTheSelectedPinAndRenumbersTheRest) {
  AddPin(model, "gnd", 1, 1, 3);
  CEditModelPinsDlg dialog(model);
  Run(dialog, [](QDialog& d) {
    Press(d, P::kDeletePin);  // the first pin too
    EXPECT_EQ(Lines(List(d)), (Names{"* 0\tout", "1\tgnd"}));
    EXPECT_EQ(List(d).currentRow(), 0);
    EXPECT_EQ(Shown(d, P::kPinName), "out");
    ClickLine(List(d), 1);
    Press(d, P::kDeletePin);  // the last: the new last line is selected
    EXPECT_EQ(Lines(List(d)), (Names{"* 0\tout"}));
    EXPECT_EQ(List(d).currentRow(), 0);
    EXPECT_EQ(Shown(d, P::kPinName), "out");
    // Deleting the only pin left must clear the name field too, and the OK that follows has no pin
    // to save into.
    Press(d, P::kDeletePin);
    EXPECT_TRUE(Lines(List(d)).empty());
    EXPECT_EQ(Shown(d, P::kPinName), "");
    Press(d, P::kOk);  // nothing shown: nothing comes back
  });
  EXPECT_TRUE(dialog.Pins().empty());
}

// Selecting a line loads the controls from the stored pin, so "lost" is overwritten by "out" and
// coming back shows "in" again.
TEST_F(ModelPinsDialog, SelectingAnotherLineDropsEditsNotAccepted) {
  CEditModelPinsDlg dialog(model);
  Run(dialog, [](QDialog& d) {
    TypeInto(d, P::kPinName, "lost");
    ClickLine(List(d), 1);
    EXPECT_EQ(Shown(d, P::kPinName), "out");
    ClickLine(List(d), 0);
    EXPECT_EQ(Shown(d, P::kPinName), "in");
    Press(d, P::kCancel);
  });
  EXPECT_EQ(dialog.Pins()[0]->name, "in");
}

// OK stores the controls into the shown pin before closing, so typed text needs no Accept first.
TEST_F(ModelPinsDialog, OkSavesTheShownPinFirst) {
  CEditModelPinsDlg dialog(model);
  const int result = Run(dialog, [](QDialog& d) {
    TypeInto(d, P::kPinName, "vcc");
    Press(d, P::kOk);
  });
  EXPECT_EQ(result, QDialog::Accepted);
  EXPECT_EQ(dialog.Pins()[0]->name, "vcc");
  EXPECT_EQ(dialog.Pins()[0]->symbolPin, "vcc");
}

TEST_F(ModelPinsDialog, CancelLeavesTheModelsPinsAsTheyWere) {
  CEditModelPinsDlg dialog(model);
  Run(dialog, [](QDialog& d) {
    TypeInto(d, P::kPinName, "vcc");
    Press(d, P::kAccept);
    // Accept has moved the selection to row 1, so this deletes "out" and leaves the renamed first
    // pin; Add Pin then appends an empty one. The model must show none of the three changes.
    Press(d, P::kDeletePin);
    Press(d, P::kAddPin);
    Press(d, P::kCancel);
  });
  ASSERT_EQ(model.GetModelPinCount(), 2);
  EXPECT_EQ(model.GetModelPin(0)->name, "in");
  EXPECT_EQ(model.GetModelPin(1)->name, "out");
  EXPECT_EQ(model.GetModelPin(1)->active, 0);
}

// Add Pin gives in, out and a third pin, which becomes "vcc". Accept wraps to "in", and Move Down
// puts it behind "out", so the final order is out, in, vcc. Taking the pins over numbers them 0,
// 1, 2 in that order, although "in" and "out" still carried 0 and 1 from before the move.
TEST_F(ModelPinsDialog, AfterOkTheCallerTakesTheDialogsPinsNumberedByPosition) {
  CEditModelPinsDlg dialog(model);
  const int result = Run(dialog, [](QDialog& d) {
    Press(d, P::kAddPin);
    TypeInto(d, P::kPinName, "vcc");
    SetCheck(d, P::kDigital, true);
    Press(d, P::kAccept);  // wraps to "in"
    Press(d, P::kMoveDown);
    Press(d, P::kOk);
  });
  ASSERT_EQ(result, QDialog::Accepted);
  TakeModelPins(model, dialog.Pins());
  ASSERT_EQ(model.GetModelPinCount(), 3);
  const Names names{"out", "in", "vcc"};
  for (int i = 0; i < 3; ++i) {
    const skemora::CBehPin* pin = model.GetModelPin(i);
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->name, names[static_cast<std::size_t>(i)]);
    EXPECT_EQ(pin->ordinal, i);
    EXPECT_EQ(pin->owner, &model);
    // The model must hold pin objects of its own, not the ones the dialog keeps, so that it does
    // not depend on the dialog's lifetime.
    EXPECT_NE(pin, dialog.Pins()[static_cast<std::size_t>(i)].get());
  }
  // Kind 2 also shows that a new pin starts with Analog unticked, as both boxes together would
  // give 3.
  EXPECT_EQ(model.GetModelPin(2)->pinClass, 2);
  EXPECT_EQ(model.GetModelPin(0)->active, 0);
}

}  // namespace
}  // namespace kettrin
