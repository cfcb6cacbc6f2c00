// "Edit Pin Properties" driven with QTest on a digital model's pins, and through the General
// dialog of the library editor started on a starter copy.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "SimModelFixture.h"
#include "kettrin/LibraryValues.h"
#include "kettrin/ModelGeneralDialog.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CDigitalModel.h"
#include "skemora/TModelPin.h"

namespace {

using kettrin::CEditPinPropsDlg;
using platform::testing::Messages;
using platform::testing::WhenShown;
using sim_model_test::Retype;
using Names = std::vector<std::string>;

// DelayEdit takes its index in the order min, typ, max for rise, then for fall. Pin Y, whose only
// given delay is riseTyp, shows "5n" in field 1.
constexpr int kTplhTyp = 1;

// A: input, Y: output with Tplh typ "5n", Z: bidirectional, B: input; no other delay given.
std::unique_ptr<skemora::CDigitalModel> ModelOfPins() {
  auto model = std::make_unique<skemora::CDigitalModel>();
  model->title = "pins";
  const std::pair<const char*, int> pins[] = {{"A", 0}, {"Y", 1}, {"Z", 2}, {"B", 0}};
  // Position, ordinal and list index start out equal, so a later difference comes from the dialog
  // under test.
  for (int i = 0; i < 4; ++i) {
    auto* pin = new skemora::TModelPin;
    pin->name = pins[i].first;
    pin->direction = pins[i].second;
    pin->ordinal = i;
    pin->active = 1;
    skemora::DigitalPinDelays& d = pin->delays;
    // An "x" is how a delay that is not given is written. The dialog shows such a delay as "x" on
    // an input, but as an empty field on an output.
    for (skemora::CValue* v : {&d.riseMin, &d.riseTyp, &d.riseMax, &d.fallMin, &d.fallTyp, &d.fallMax})
      kettrin::SetText(*v, "x");
    pin->owner = model.get();
    // Retain comes before Add, while this function still holds the only pointer to the new pin.
    // What Add returns is passed on, so the pin is told its place in the list.
    pin->Retain();
    pin->SetListIndex(model->pins.Add(pin));
  }
  // This has to follow the loop, which sets all six delays of each pin to "x". Index 1 is pin Y.
  kettrin::SetText(static_cast<skemora::TModelPin*>(model->pins.GetAt(1))->delays.riseTyp, "5n");
  return model;
}

// A line is the pin's position, a tab and its name, as in "0\tA".
Names PinLines(const QListWidget& list) {
  Names lines;
  for (int k = 0; k < list.count(); ++k) lines.push_back(list.item(k)->text().toStdString());
  return lines;
}

Names Delays(const CEditPinPropsDlg& d) {
  Names texts;
  for (int i = 0; i < skemora::kModelPinDelayCount; ++i) texts.push_back(d.DelayEdit(i)->text().toStdString());
  return texts;
}

// An item view receives its mouse events through its viewport, and visualItemRect answers in
// viewport coordinates. The row must exist, since item() returns null for one that does not.
void ClickPin(QListWidget& list, int row) {
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

// The six entries match the six delay fields that Delays() reads; vectors of different length
// never compare equal.
const Names kNoDelays(6, "x");

class PinPropsTest : public ::testing::Test {
 protected:
  // The application object must exist before the first widget is constructed. The model is built
  // anew for each test, so edits do not carry over.
  void SetUp() override {
    platform::testing::WidgetApp();
    model = ModelOfPins();
  }
  // The dialogs receive this model by reference. As a fixture member it outlives the dialogs,
  // which are locals of the test bodies.
  std::unique_ptr<skemora::CDigitalModel> model;
};

TEST_F(PinPropsTest, PinsAreListedShownAndSavedOnAChangeOfSelection) {
  CEditPinPropsDlg d(*model);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Edit Pin Properties");
  EXPECT_EQ(PinLines(*d.PinList()), (Names{"0\tA", "1\tY", "2\tZ", "3\tB"}));
  EXPECT_EQ(d.CurrentPin(), 0);
  EXPECT_EQ(d.PinNameEdit()->text(), "A");
  EXPECT_EQ(d.PinType()->currentText(), "Input");
  EXPECT_EQ(Delays(d), kNoDelays);

  // The new name is only in the edit field at this point. The click on another row stores it in
  // pin 0 and rewrites that pin's line.
  Retype(d.PinNameEdit(), "A1");
  ClickPin(*d.PinList(), 1);
  EXPECT_EQ(d.Pins()[0]->name, "A1");
  EXPECT_EQ(PinLines(*d.PinList())[0], "0\tA1");
  EXPECT_EQ(d.PinList()->currentRow(), 1);
  EXPECT_EQ(d.PinType()->currentText(), "Output");
  EXPECT_EQ(Delays(d), (Names{"", "5n", "", "", "", ""}));
  // Saving an input pin marks its delays as not given.
  EXPECT_FALSE(d.Pins()[0]->delays.riseTyp.IsGiven());

  // A freely typed type is unspecified, shown again with an empty type and "x" delays.
  ClickPin(*d.PinList(), 2);
  Retype(d.PinType()->lineEdit(), "Clock");
  // Leaving row 2 turns the typed text into direction 3. Coming back reads the stored direction,
  // so "Clock" itself is not shown again.
  ClickPin(*d.PinList(), 3);
  EXPECT_EQ(d.Pins()[2]->direction, 3);
  ClickPin(*d.PinList(), 2);
  EXPECT_EQ(d.PinType()->currentText(), "");
  EXPECT_EQ(Delays(d), kNoDelays);
}

TEST_F(PinPropsTest, SetAllPinDelaysCopiesTheStoredDelaysToOutputsOnly) {
  CEditPinPropsDlg d(*model);
  d.show();
  ClickPin(*d.PinList(), 1);
  // What is typed is not read first.
  Retype(d.DelayEdit(kTplhTyp), "9n");
  QTest::mouseClick(d.SetAllButton(), Qt::LeftButton);
  // Y is the current pin and its stored riseTyp is the source, so both pins read "5n" and not the
  // "9n" still standing in the field. Z gets it in place of its "x".
  EXPECT_EQ(d.Pins()[1]->delays.riseTyp.GetText(), "5n");
  EXPECT_EQ(d.Pins()[2]->delays.riseTyp.GetText(), "5n");  // bidirectional
  EXPECT_FALSE(d.Pins()[0]->delays.riseTyp.IsGiven());
  EXPECT_FALSE(d.Pins()[3]->delays.riseTyp.IsGiven());
}

TEST_F(PinPropsTest, AcceptWrapsAddPinIsUnspecifiedAndMoveDownFollows) {
  CEditPinPropsDlg d(*model);
  d.show();
  // Row 3 is the last of four, so the step Accept makes to the next pin goes round to row 0.
  ClickPin(*d.PinList(), 3);
  QTest::mouseClick(d.AcceptButton(), Qt::LeftButton);
  EXPECT_EQ(d.PinList()->currentRow(), 0);
  EXPECT_EQ(d.PinNameEdit()->text(), "A");

  QTest::mouseClick(d.AddPinButton(), Qt::LeftButton);
  ASSERT_EQ(d.Pins().size(), 5u);
  EXPECT_EQ(d.Pins()[4]->direction, 3);
  EXPECT_EQ(d.CurrentPin(), 4);
  // The new pin is appended with an empty name, so its line ends at the tab.
  EXPECT_EQ(PinLines(*d.PinList())[4], "4\t");
  EXPECT_EQ(d.PinType()->currentText(), "");
  EXPECT_EQ(Delays(d), kNoDelays);

  ClickPin(*d.PinList(), 0);
  // A and Y change places and the selection goes with A, from row 0 to row 1. Move Up then starts
  // from that row and restores the order.
  QTest::mouseClick(d.MoveDownButton(), Qt::LeftButton);
  EXPECT_EQ(d.Pins()[0]->name, "Y");
  EXPECT_EQ(d.Pins()[1]->name, "A");
  EXPECT_EQ(d.CurrentPin(), 1);
  EXPECT_EQ(d.PinList()->currentRow(), 1);
  EXPECT_EQ(d.PinNameEdit()->text(), "A");
  QTest::mouseClick(d.MoveUpButton(), Qt::LeftButton);
  EXPECT_EQ(d.Pins()[0]->name, "A");
  EXPECT_EQ(d.CurrentPin(), 0);
}

TEST_F(PinPropsTest, DeletePinRenumbersAndTheOnlyPinLeavesAnEmptyList) {
  CEditPinPropsDlg d(*model);
  d.show();
  ClickPin(*d.PinList(), 1);
  // The pin that moves into the freed row becomes current: Z slides from 2 to 1. Deleting the last
  // row, 2 of 0 to 2, has no such successor and falls back to row 1.
  QTest::mouseClick(d.DeletePinButton(), Qt::LeftButton);
  EXPECT_EQ(PinLines(*d.PinList()), (Names{"0\tA", "1\tZ", "2\tB"}));
  EXPECT_EQ(d.PinNameEdit()->text(), "Z");
  ClickPin(*d.PinList(), 2);
  QTest::mouseClick(d.DeletePinButton(), Qt::LeftButton);
  EXPECT_EQ(d.PinList()->currentRow(), 1);
  EXPECT_EQ(d.PinNameEdit()->text(), "Z");

  auto one = std::make_unique<skemora::CDigitalModel>();
  auto* pin = new skemora::TModelPin;
  pin->name = "only";
  pin->owner = one.get();
  pin->Retain();
  pin->SetListIndex(one->pins.Add(pin));
  CEditPinPropsDlg single(*one);
  single.show();
  QTest::mouseClick(single.DeletePinButton(), Qt::LeftButton);
  EXPECT_EQ(single.PinList()->count(), 0);
  EXPECT_TRUE(single.Pins().empty());
  EXPECT_EQ(single.CurrentPin(), -1);
  EXPECT_TRUE(single.PinNameEdit()->text().isEmpty());
  // With no current pin there is nothing for these buttons to act on, and CurrentPin must stay at
  // -1.
  QTest::mouseClick(single.AcceptButton(), Qt::LeftButton);
  QTest::mouseClick(single.SetAllButton(), Qt::LeftButton);
  QTest::mouseClick(single.MoveDownButton(), Qt::LeftButton);
  EXPECT_EQ(single.CurrentPin(), -1);
}

class PinPropsProgramTest : public sim_model_test::SimModelFixture {
 protected:
  // A default member initializer runs when the fixture is constructed, before SetUp starts the
  // editor.
  std::unique_ptr<skemora::CDigitalModel> model = ModelOfPins();
};

TEST_F(PinPropsProgramTest, OkKeepsTheTypedNameAndTheGeneralDialogNumbersThePinsByPosition) {
  kettrin::CModelGeneralDlg general(*app, model.get(), kettrin::CModelGeneralDlg::kEdit);
  general.show();
  // The handler is registered before the click, because the pin dialog is opened and finished
  // within that click.
  WhenShown([](QDialog& dialog) {
    auto& d = static_cast<CEditPinPropsDlg&>(dialog);
    ClickPin(*d.PinList(), 3);
    QTest::mouseClick(d.MoveUpButton(), Qt::LeftButton);
    // Move Up has taken B to row 2, still selected. The name is typed with no change of selection
    // afterwards, so OK itself has to store it.
    Retype(d.PinNameEdit(), "B2");
    QTest::mouseClick(d.OkButton(), Qt::LeftButton);
  });
  QTest::mouseClick(general.PinPropertiesButton(), Qt::LeftButton);
  Names names;
  std::vector<int> numbers;
  // B had ordinal 3 and Z had 2. After the move both are renumbered to their new places, giving 0
  // to 3 without a gap.
  for (skemora::TModelPin* pin : general.WorkingModel()->LogicPins()) {
    names.push_back(pin->name);
    numbers.push_back(pin->ordinal);
  }
  EXPECT_EQ(names, (Names{"A", "Y", "B2", "Z"}));
  EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3}));
  // Cancel takes nothing back; the caller's model is untouched throughout.
  WhenShown([](QDialog& dialog) { dialog.reject(); });
  QTest::mouseClick(general.PinPropertiesButton(), Qt::LeftButton);
  EXPECT_EQ(general.WorkingModel()->LogicPins().size(), 4u);
  // The rename to B2 and the move were made on the General dialog's working model, so position 3
  // here still holds B.
  EXPECT_EQ(static_cast<skemora::TModelPin*>(model->pins.GetAt(3))->name, "B");
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
