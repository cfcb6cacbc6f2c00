// The model pin forms ("Edit Model Pin Properties", list and one-pin), the pin delay form
// ("Edit Pin Properties") and the initial condition form, driven with QTest under offscreen
// Qt on models built here.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "platform/WidgetTestSupport.h"
#include "skemora/CDigitalModel.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/ModelPinDialogs.h"
#include "skemora/PinDelayDialogs.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;

// Every delay is empty by default, so a pin added without this argument has none. The order of the
// fields is the one used by kY and Texts().
struct Delays {
  const char* riseMin = "";
  const char* riseTyp = "";
  const char* riseMax = "";
  const char* fallMin = "";
  const char* fallTyp = "";
  const char* fallMax = "";
};

// Directions are 0 for an input, 1 for an output and 2 for a bidirectional pin. The index that
// Add() returns is stored back in the pin, so the pin knows its own place in the model's list.
TModelPin* AddPin(CDigitalModel& model, const char* name, int direction, int ordinal,
                  const Delays& d = {}) {
  auto* pin = new TModelPin;
  pin->name = name;
  pin->direction = direction;
  pin->ordinal = ordinal;
  pin->pinClass = 2;
  pin->owner = &model;
  pin->delays.riseMin.SetText(d.riseMin);
  pin->delays.riseTyp.SetText(d.riseTyp);
  pin->delays.riseMax.SetText(d.riseMax);
  pin->delays.fallMin.SetText(d.fallMin);
  pin->delays.fallTyp.SetText(d.fallTyp);
  pin->delays.fallMax.SetText(d.fallMax);
  pin->SetListIndex(model.pins.Add(pin));
  return pin;
}

// Six different texts, so that any two delays mixed up by a form show in a comparison.
const Delays kY{"10n", "12n", "15n", "11n", "13n", "16n"};

// Gives the rows as shown; the columns within a row are separated by tabs.
std::vector<std::string> Lines(const QListWidget& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.count(); ++i) out.push_back(list.item(i)->text().toStdString());
  return out;
}

std::vector<std::string> Texts(const TModelPin& pin) {
  const DigitalPinDelays& d = pin.delays;
  return {d.riseMin.GetText(), d.riseTyp.GetText(), d.riseMax.GetText(),
          d.fallMin.GetText(), d.fallTyp.GetText(), d.fallMax.GetText()};
}

// Focus is set first so that moving on to another edit counts as leaving this one, which is what
// makes the delay form store custom delays. The selected text is replaced by the keys.
void Type(QLineEdit* edit, const char* text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

class PinForms : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::WidgetApp(); }
};

// ---- Edit Model Pin Properties (list) ------------------------------------------------------

class ModelPinsForm : public PinForms {
 protected:
  void SetUp() override {
    PinForms::SetUp();
    a = AddPin(model, "A", 0, 1);
    b = AddPin(model, "B", 0, 2);
    y = AddPin(model, "Y", 1, 3, kY);
    // The form gets copies, so the model's own pins can serve as the untouched reference. Each
    // copy lives on the heap, so the pointers in list stay good when copies grows.
    for (TModelPin* pin : {a, b, y}) {
      copies.push_back(std::make_unique<TModelPin>(*pin));
      list.push_back(copies.back().get());
    }
  }
  CDigitalModel model;
  TModelPin *a = nullptr, *b = nullptr, *y = nullptr;
  std::vector<std::unique_ptr<TModelPin>> copies;
  std::vector<TModelPin*> list;
};

TEST_F(ModelPinsForm, OpensOnTheFirstPinAndAcceptStoresTypedDirectionAndDelays) {
  // The form is never shown here; its widgets are driven directly.
  CEditModelPinsDlg dialog(list);
  EXPECT_EQ(dialog.windowTitle(), "Edit Model Pin Properties");
  EXPECT_EQ(Lines(*dialog.PinList()), (std::vector<std::string>{"A\t1", "B\t2", "Y\t3"}));
  EXPECT_EQ(dialog.PinName()->text(), "A");
  EXPECT_EQ(dialog.PinType()->currentText(), "Input");
  for (int i = 0; i < kModelPinDelayCount; ++i) EXPECT_TRUE(dialog.DelayEdit(i)->text().isEmpty());

  dialog.PinType()->setCurrentText("Output");
  Type(dialog.DelayEdit(0), "5n");
  // Accept stores the shown pin into its copy and moves to the next row. From the last row it goes
  // round to the first, so three presses lead from A over B and Y back to A.
  QTest::mouseClick(dialog.AcceptButton(), Qt::LeftButton);
  EXPECT_EQ(list[0]->direction, 1);
  EXPECT_EQ(Texts(*list[0]), (std::vector<std::string>{"5n", "", "", "", "", ""}));
  EXPECT_EQ(dialog.PinName()->text(), "B");
  // B shows the edits cleared; leaving it stores them empty.
  list[1]->delays.riseMin.SetText("7n");
  QTest::mouseClick(dialog.AcceptButton(), Qt::LeftButton);
  EXPECT_EQ(Texts(*list[1]), (std::vector<std::string>(6, "")));
  EXPECT_EQ(dialog.PinName()->text(), "Y");
  EXPECT_EQ(dialog.DelayEdit(5)->text(), "16n");
  QTest::mouseClick(dialog.AcceptButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.PinName()->text(), "A");
  // Stepping over Y without typing must leave its six delays as they were.
  EXPECT_EQ(Texts(*list[2]), Texts(*y));
  // The model itself is never touched.
  EXPECT_EQ(a->direction, 0);
}

TEST_F(ModelPinsForm, SetAllPinDelaysCopiesTheShownPinsDelaysIntoOutputsOnly) {
  // One more output and one bidirectional pin, to tell "outputs only" from "everything but
  // inputs".
  TModelPin* z = AddPin(model, "Z", 1, 4);
  TModelPin* io = AddPin(model, "IO", 2, 5);
  copies.push_back(std::make_unique<TModelPin>(*z));
  list.push_back(copies.back().get());
  copies.push_back(std::make_unique<TModelPin>(*io));
  list.push_back(copies.back().get());
  const std::vector<std::string> ys = Texts(*y);
  {
    CEditModelPinsDlg dialog(list);
    // Row 2 is Y, the pin whose delays are to be spread.
    dialog.PinList()->setCurrentRow(2);
    QTest::mouseClick(dialog.SetAllButton(), Qt::LeftButton);
    // Z takes the six texts of Y, while the bidirectional IO and the input A stay empty.
    EXPECT_EQ(Texts(*list[3]), ys);
    EXPECT_EQ(Texts(*list[4]), (std::vector<std::string>(6, "")));
    EXPECT_EQ(Texts(*list[0]), (std::vector<std::string>(6, "")));
  }
  {
    // An input's empty delays go into the outputs.
    CEditModelPinsDlg dialog(list);
    // A new form opens on row 0, the input A, whose delays are empty. This wipes those of Y and Z.
    QTest::mouseClick(dialog.SetAllButton(), Qt::LeftButton);
    EXPECT_EQ(Texts(*list[2]), (std::vector<std::string>(6, "")));
    EXPECT_EQ(Texts(*list[3]), (std::vector<std::string>(6, "")));
  }
}

TEST_F(ModelPinsForm, OkStoresTheShownPinAndClosesCancelKeepsTheList) {
  {
    CEditModelPinsDlg dialog(list);
    dialog.Inverted()->setChecked(true);
    dialog.show();
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Inverted was ticked without pressing Accept, so OK itself has to store the shown pin.
    EXPECT_EQ(list[0]->isInverted, 1);
  }
  {
    CEditModelPinsDlg dialog(list);
    dialog.PinType()->setCurrentText("Bidirectional");
    dialog.show();
    QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    // The chosen type stayed in the widgets: the copy is still an input.
    EXPECT_EQ(list[0]->direction, 0);
  }
}

TEST_F(PinForms, TheOnePinFormCarriesNameTypeAndDelays) {
  ModelPinForm form;
  form.name = "Y";
  form.type = "Output";
  form.delays = {"10n", "12n", "15n", "11n", "13n", "16n"};
  CEditModelPinDlg dialog(form);
  EXPECT_EQ(dialog.PinName()->text(), "Y");
  EXPECT_EQ(dialog.PinType()->currentText(), "Output");
  // Index 4 is the typical fall delay, the fifth of the six texts.
  EXPECT_EQ(dialog.DelayEdit(4)->text(), "13n");
  dialog.PinType()->setCurrentText("Bidirectional");
  Type(dialog.DelayEdit(0), "1n");
  // The form works on values: the edits come back through Form(), and the fields that were not
  // touched come back with them.
  const ModelPinForm out = dialog.Form();
  EXPECT_EQ(out.type, "Bidirectional");
  EXPECT_EQ(out.delays[0], "1n");
  EXPECT_EQ(out.name, "Y");
}

// ---- Edit Pin Properties (delays) ----------------------------------------------------------

class DelaysForm : public PinForms {
 protected:
  void SetUp() override {
    PinForms::SetUp();
    model.classID = 58;
    a = AddPin(model, "A", 0, 1);
    y = AddPin(model, "Y", 1, 2, kY);
    z = AddPin(model, "Z", 1, 3, kY);
    for (TModelPin* pin : {y, z}) {
      // The choice is 1, typical, yet the times in effect are set to the minimum 10n and 11n
      // instead of 12n and 13n. A list row that shows the stored times can so be told from one
      // worked out from the choice.
      pin->delays.selection = 1;
      pin->delays.riseTime.SetText("10n");
      pin->delays.fallTime.SetText("11n");
      pin->customRiseTime.SetText("2n");
      pin->customFallTime.SetText("3n");
    }
  }
  CDigitalModel model;
  TModelPin *a = nullptr, *y = nullptr, *z = nullptr;
};

TEST_F(DelaysForm, ListsActualDelaysAndTheRadiosShowEachChoice) {
  // The two flags are given opposite values, so that swapped check boxes would fail the test.
  model.OverrideDefaultDelays = 0;
  model.OverrideDefaultICs = 1;
  CPinDelaysDlg dialog(&model);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Edit Pin Properties");
  // A row is the name with the rise and fall times in effect; an input shows x for both.
  EXPECT_EQ(Lines(*dialog.PinList()),
            (std::vector<std::string>{"A\tx\tx", "Y\t10n\t11n", "Z\t10n\t11n"}));
  EXPECT_FALSE(dialog.OverrideDelaysBox()->isChecked());
  EXPECT_TRUE(dialog.OverrideInitialBox()->isChecked());
  EXPECT_EQ(dialog.PinType()->text(), "Input");
  EXPECT_TRUE(dialog.ActualTplh()->text().isEmpty());

  dialog.PinList()->setCurrentRow(1);
  EXPECT_EQ(dialog.PinName()->text(), "Y");
  EXPECT_EQ(dialog.PinType()->text(), "Output");
  EXPECT_TRUE(dialog.KindButton(1)->isChecked());
  EXPECT_EQ(dialog.TplhEdit()->text(), "2n");
  // The choices are 0 minimum, 1 typical, 2 maximum and 3 custom. Starting with 2 makes the first
  // click a real change, as 1 is already checked.
  const struct {
    int kind;
    const char* rise;
    const char* fall;
  } cases[] = {{2, "15n", "16n"}, {0, "10n", "11n"}, {1, "12n", "13n"}, {3, "2n", "3n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    QTest::mouseClick(dialog.KindButton(c.kind), Qt::LeftButton);
    EXPECT_EQ(dialog.ActualTplh()->text(), c.rise);
    EXPECT_EQ(dialog.ActualTphl()->text(), c.fall);
  }
  // Only showing, until the pin is stored.
  EXPECT_EQ(y->delays.selection, 1);
}

TEST_F(DelaysForm, TypedCustomDelaysAreStoredOnLeavingTheEditAndApplyOnAccept) {
  CPinDelaysDlg dialog(&model);
  dialog.show();
  // Focus changes reach the edits only in an active window, and leaving an edit is what this test
  // is about, so it waits until the window is active.
  QApplication::setActiveWindow(&dialog);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  dialog.PinList()->setCurrentRow(1);
  QTest::mouseClick(dialog.KindButton(3), Qt::LeftButton);
  Type(dialog.TplhEdit(), "4n");
  Type(dialog.TphlEdit(), "5n");
  // Moves the focus out of the second delay edit, which stores its text. The first was stored when
  // typing moved on to the second.
  dialog.InitialValueEdit()->setFocus();
  EXPECT_EQ(y->customRiseTime.GetText(), "4n");
  EXPECT_EQ(y->customFallTime.GetText(), "5n");
  // Leaving the edit stores just the custom text. The time in effect stays 10n until Accept
  // applies the choice.
  EXPECT_EQ(y->delays.riseTime.GetText(), "10n");
  QTest::mouseClick(dialog.AcceptButton(), Qt::LeftButton);
  EXPECT_EQ(y->delays.selection, 3);
  EXPECT_EQ(y->delays.riseTime.GetText(), "4n");
  EXPECT_EQ(y->delays.fallTime.GetText(), "5n");
  EXPECT_EQ(Lines(*dialog.PinList())[1], "Y\t4n\t5n");
  EXPECT_EQ(dialog.PinName()->text(), "Z");
  // Z is the last row, so Accept goes round to A.
  QTest::mouseClick(dialog.AcceptButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.PinName()->text(), "A");
}

TEST_F(DelaysForm, SetAllToThisDelayGivesEveryPinTheChoiceInputsIncluded) {
  CPinDelaysDlg dialog(&model);
  dialog.show();
  dialog.PinList()->setCurrentRow(1);
  QTest::mouseClick(dialog.KindButton(2), Qt::LeftButton);
  QTest::mouseClick(dialog.SetAllButton(), Qt::LeftButton);
  for (TModelPin* pin : {a, y, z}) {
    SCOPED_TRACE(pin->name);
    EXPECT_EQ(pin->delays.selection, 2);
    // The custom delays shown for Y go along with the choice, and so the input A has them too.
    EXPECT_EQ(pin->customRiseTime.GetText(), "2n");
  }
  EXPECT_EQ(z->delays.riseTime.GetText(), "15n");
  EXPECT_EQ(Lines(*dialog.PinList())[2], "Z\t15n\t16n");
}

TEST_F(DelaysForm, OkKeepsWhatWasTypedForTheShownPin) {
  CPinDelaysDlg dialog(&model);
  dialog.show();
  dialog.PinList()->setCurrentRow(2);
  QTest::mouseClick(dialog.KindButton(0), Qt::LeftButton);
  Type(dialog.InitialValueEdit(), "1, r");
  // Accept was not pressed, so the choice and the initial value of Z are stored by OK itself.
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(z->delays.selection, 0);
  EXPECT_EQ(z->delays.riseTime.GetText(), "10n");
  EXPECT_EQ(z->initialValue.GetText(), "1, r");
}

TEST_F(DelaysForm, UnderlyingModelPinsOpenOnlyForAPlainDigitalModel) {
  const struct {
    int classID;
    bool opens;
  } cases[] = {{7, true}, {58, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.classID);
    model.classID = c.classID;
    // Put back to output for each case, because the first one leaves the pin bidirectional.
    y->direction = 1;
    CPinDelaysDlg dialog(&model);
    dialog.PinList()->setCurrentRow(1);
    bool shown = false;
    // The wait is armed only where a form is due, since otherwise there would be no dialog to
    // answer it.
    if (c.opens) {
      WhenShown([&](QDialog& d) {
        shown = true;
        auto* pins = dynamic_cast<CEditModelPinsDlg*>(&d);
        ASSERT_NE(pins, nullptr);
        pins->PinList()->setCurrentRow(1);
        pins->PinType()->setCurrentText("Bidirectional");
        QTest::mouseClick(pins->OkButton(), Qt::LeftButton);
      });
    }
    QTest::mouseClick(dialog.UnderlyingPinsButton(), Qt::LeftButton);
    EXPECT_EQ(shown, c.opens);
    // The new type reaches the model's own pin once the inner form is closed with OK: 1 becomes 2.
    EXPECT_EQ(y->direction, c.opens ? 2 : 1);
    if (c.opens) {
      // The delay form stays on Y after the inner form closes and shows its new type.
      EXPECT_EQ(dialog.PinName()->text(), "Y");
      EXPECT_EQ(dialog.PinType()->text(), "Bidirectional");
    }
  }
}

// ---- Edit Pin Initial Conditions -----------------------------------------------------------

TEST_F(PinForms, InitialConditionsListShowAndSetAll) {
  CDigitalModel model;
  TModelPin* a = AddPin(model, "A", 0, 1);
  TModelPin* y = AddPin(model, "Y", 1, 2);
  TModelPin* io = AddPin(model, "IO", 2, 3);
  // A value given without a second part gets s, so "1" is listed as "1, s" below.
  y->initialValue.Parse("1");
  CPinInitialConditionsDlg dialog(&model);
  EXPECT_EQ(dialog.windowTitle(), "Edit Pin Initial Conditions");
  // The input has no initial value of its own and shows x, while the bidirectional pin, which
  // merely has none yet, shows an empty column.
  EXPECT_EQ(Lines(*dialog.PinList()),
            (std::vector<std::string>{"A\tx", "Y\t1, s", "IO\t"}));
  EXPECT_FALSE(dialog.InitialValueEdit()->isEnabled());
  EXPECT_TRUE(dialog.InitialValueEdit()->text().isEmpty());
  EXPECT_EQ(dialog.PinType()->text(), "Input");
  dialog.PinList()->setCurrentRow(2);
  EXPECT_EQ(dialog.PinType()->text(), "BiDirect");
  EXPECT_TRUE(dialog.InitialValueEdit()->isEnabled());

  Type(dialog.InitialValueEdit(), "0");
  // Goes to the output and the bidirectional pin, both of which read "0, s" afterwards, and passes
  // the input over.
  QTest::mouseClick(dialog.SetAllButton(), Qt::LeftButton);
  EXPECT_EQ(y->initialValue.GetText(), "0, s");
  EXPECT_EQ(io->initialValue.GetText(), "0, s");
  EXPECT_FALSE(a->initialValue.valid);

  // An empty value stays empty: the circuit's default then applies.
  dialog.InitialValueEdit()->clear();
  QTest::mouseClick(dialog.SetAllButton(), Qt::LeftButton);
  EXPECT_FALSE(y->initialValue.valid);
  EXPECT_EQ(y->initialValue.GetText(), "");
}

TEST_F(PinForms, InitialConditionsOkKeepsTheShownPinsValue) {
  CDigitalModel model;
  AddPin(model, "A", 0, 1);
  TModelPin* y = AddPin(model, "Y", 1, 2);
  CPinInitialConditionsDlg dialog(&model);
  dialog.show();
  // Leads from A, whose value cannot be edited, to Y. The value typed there is then stored by OK
  // without another Accept.
  QTest::mouseClick(dialog.AcceptButton(), Qt::LeftButton);
  EXPECT_EQ(dialog.PinName()->text(), "Y");
  Type(dialog.InitialValueEdit(), "1, r");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_EQ(y->initialValue.GetText(), "1, r");
}

// ---- The logic dialog seam ----------------------------------------------------------------

TEST_F(DelaysForm, TheLogicSeamRunsThePinFormsOnTheCopies) {
  QtLogicDialogs forms;
  LogicDialogs* previous = SetLogicDialogs(&forms);
  // Starts set, so that clearing the box in the form makes a visible change in the model.
  model.OverrideDefaultDelays = 1;
  WhenShown([](QDialog& d) {
    auto* delays = dynamic_cast<CPinDelaysDlg*>(&d);
    ASSERT_NE(delays, nullptr);
    delays->OverrideDelaysBox()->setChecked(false);
    QTest::mouseClick(delays->OkButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(GetLogicDialogs()->EditPinDelays(model));
  EXPECT_EQ(model.OverrideDefaultDelays, 0);

  std::vector<TModelPin*> pins{a, y};
  WhenShown([](QDialog& d) {
    auto* list = dynamic_cast<CEditModelPinsDlg*>(&d);
    ASSERT_NE(list, nullptr);
    // The form lists just the two pins passed in, although the model has three.
    EXPECT_EQ(list->PinList()->count(), 2);
    QTest::mouseClick(list->CancelButton(), Qt::LeftButton);
  });
  // The answer follows how the form was closed: false after Cancel here, true after OK or accept()
  // in the other two calls.
  EXPECT_FALSE(GetLogicDialogs()->EditModelPins(pins));

  WhenShown([](QDialog& d) {
    EXPECT_NE(dynamic_cast<CPinInitialConditionsDlg*>(&d), nullptr);
    d.accept();
  });
  EXPECT_TRUE(GetLogicDialogs()->EditPinInitialConditions(model));
  // The handlers are a local of this test, so the earlier ones must be back before it ends.
  SetLogicDialogs(previous);
}

}  // namespace
}  // namespace skemora
