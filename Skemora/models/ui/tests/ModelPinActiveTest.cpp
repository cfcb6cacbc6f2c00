// "Set the active flag for simulation model pins" over a copy of a behaviour's pins A (alias
// anode) and K (inactive, alias cathode).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/SimModelDialogs.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;

// Exercises the pin dialog in its default form and its library editor form, over a behaviour with
// two pins: A, active, and K, inactive. The dialog edits its own copy of the pins; accepting a pin
// stores the boxes in that copy and moves to the next row, wrapping after the last.
// RunModelPinActive carries the copy back into the behaviour on OK and leaves the behaviour alone
// on cancel. Tests that use it queue their steps with WhenShown first, while the others build the
// dialog directly and read the list or Copy().
class ModelPinActive : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    behavior.title = "D1N4148";
    for (const auto& [name, alias, active] :
         {std::tuple{"A", "anode", 1}, std::tuple{"K", "cathode", 0}}) {
      auto* pin = new CBehPin(name);
      pin->symbolPin = alias;
      pin->active = static_cast<std::int16_t>(active);
      behavior.pins.Add(pin);
    }
  }
  // One string per row as displayed: an inactive pin starts with "* ", then come the name, a tab
  // and the alias, so K reads "* K\tcathode".
  static std::vector<std::string> Lines(const QListWidget* list) {
    std::vector<std::string> out;
    for (int k = 0; k < list->count(); ++k) out.push_back(list->item(k)->text().toStdString());
    return out;
  }
  CBehavior behavior;
};

TEST_F(ModelPinActive, ListsThePinsAndAcceptsEachInTurn) {
  CModelPinActiveDlg dlg(behavior);
  dlg.show();
  EXPECT_EQ(dlg.windowTitle(), "Set the active flag for simulation model pins");
  EXPECT_EQ(dlg.ModelNameEdit()->text(), "D1N4148");
  EXPECT_EQ(Lines(dlg.PinList()), (std::vector<std::string>{"A\tanode", "* K\tcathode"}));
  EXPECT_EQ(dlg.PinList()->currentRow(), 0);
  EXPECT_EQ(dlg.PinNameLabel()->text(), "A");
  EXPECT_TRUE(dlg.ActiveCheck()->isChecked());
  dlg.ActiveCheck()->setChecked(false);
  dlg.AliasEdit()->setText("plus");
  // Stores both changes for A, which gains the star and the new alias, then selects K and loads
  // its alias.
  dlg.AcceptButton()->click();
  EXPECT_EQ(Lines(dlg.PinList()), (std::vector<std::string>{"* A\tplus", "* K\tcathode"}));
  EXPECT_EQ(dlg.PinList()->currentRow(), 1);
  EXPECT_EQ(dlg.AliasEdit()->text(), "cathode");
  // The alias arrives fully selected, so typing replaces it at once.
  EXPECT_EQ(dlg.AliasEdit()->selectedText(), "cathode");
  dlg.ActiveCheck()->setChecked(true);
  dlg.AcceptButton()->click();
  EXPECT_EQ(dlg.PinList()->currentRow(), 0);  // wrapped
  EXPECT_EQ(Lines(dlg.PinList()), (std::vector<std::string>{"* A\tplus", "K\tcathode"}));
  // The caller's pins are untouched until it copies them.
  EXPECT_EQ(behavior.pins.GetAt(0)->symbolPin, "anode");
}

TEST_F(ModelPinActive, ADoubleClickOnTheLastPinInvertsItAndSelectsTheFirst) {
  CModelPinActiveDlg dlg(behavior);
  dlg.show();
  QListWidget* list = dlg.PinList();
  // visualItemRect gives viewport coordinates, which is why the mouse events go to the viewport
  // and not to the list. The dialog is shown beforehand so that the rows are laid out.
  const QPoint at = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  // K started inactive, so the inversion removes its star. It is the last row, so the selection
  // then wraps to A.
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"A\tanode", "K\tcathode"}));
  EXPECT_EQ(list->currentRow(), 0);
}

TEST_F(ModelPinActive, OkCopiesFlagsAndAliasesInPinOrderAndCancelNothing) {
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CModelPinActiveDlg&>(d);
    // Flips A and moves on to K, so the alias typed next belongs to K, not to A.
    dlg.InvertPin(0);
    dlg.AliasEdit()->setText("minus");
    dlg.AcceptButton()->click();
    d.reject();
  });
  EXPECT_FALSE(RunModelPinActive(behavior));
  // Both edits reached the dialog's copy before the reject, so the old values here show that the
  // copy was dropped.
  EXPECT_EQ(behavior.pins.GetAt(0)->active, 1);
  EXPECT_EQ(behavior.pins.GetAt(1)->symbolPin, "cathode");

  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CModelPinActiveDlg&>(d);
    dlg.InvertPin(0);  // A inactive, K selected
    dlg.AliasEdit()->setText("minus");
    dlg.ActiveCheck()->setChecked(true);
    dlg.AcceptButton()->click();
    d.accept();
  });
  EXPECT_TRUE(RunModelPinActive(behavior));
  // A went from 1 to 0 through InvertPin and kept its alias; K took its flag and alias from the
  // boxes when it was accepted.
  EXPECT_EQ(behavior.pins.GetAt(0)->active, 0);
  EXPECT_EQ(behavior.pins.GetAt(0)->symbolPin, "anode");
  EXPECT_EQ(behavior.pins.GetAt(1)->active, 1);
  EXPECT_EQ(behavior.pins.GetAt(1)->symbolPin, "minus");
}

using Form = CModelPinActiveDlg::Form;

TEST_F(ModelPinActive, TheControlsFormHasNoClassOrDirectionBoxes) {
  CModelPinActiveDlg dlg(behavior);
  EXPECT_EQ(dlg.AnalogCheck(), nullptr);
  // No accessor is used here: the search by object name shows that the box was never created, not
  // just hidden.
  EXPECT_EQ(dlg.findChild<QCheckBox*>("inputDirection"), nullptr);
}

TEST_F(ModelPinActive, TheLibraryFormShowsEachPinsClassAndDirectionInItsBoxes) {
  // {class or direction, first box, second box}
  const std::tuple<int, bool, bool> classes[] = {
      {0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}};
  // The two codes differ in build. A class adds 1 for analog and 2 for digital, so 3 is both and 0
  // neither. A direction is a plain list: 0 input, 1 output, 2 both, 3 neither.
  const std::tuple<int, bool, bool> directions[] = {
      {0, true, false}, {1, false, true}, {2, true, true}, {3, false, false}};
  for (int k = 0; k < 4; ++k) {
    auto [pinClass, analog, digital] = classes[k];
    auto [direction, input, output] = directions[k];
    // Set on the behaviour before the dialog is built, because the dialog copies the pins and
    // would not see a later change. Each round overwrites A and opens a new dialog.
    CBehPin* pin = behavior.pins.GetAt(0);
    pin->pinClass = static_cast<std::int16_t>(pinClass);
    pin->direction = direction;
    CModelPinActiveDlg dlg(behavior, nullptr, Form::kLibraryEditor);
    dlg.show();
    EXPECT_EQ(dlg.AnalogCheck()->isChecked(), analog) << pinClass;
    EXPECT_EQ(dlg.DigitalCheck()->isChecked(), digital) << pinClass;
    EXPECT_EQ(dlg.InputCheck()->isChecked(), input) << direction;
    EXPECT_EQ(dlg.OutputCheck()->isChecked(), output) << direction;

    // The other way: the boxes set on K, accepted into the copy.
    dlg.SelectPin(1);
    dlg.PinList()->setCurrentRow(1);
    dlg.AnalogCheck()->setChecked(analog);
    dlg.DigitalCheck()->setChecked(digital);
    dlg.InputCheck()->setChecked(input);
    dlg.OutputCheck()->setChecked(output);
    dlg.AcceptButton()->click();
    // Read from the copy, since nothing here writes back to the behaviour; K therefore starts each
    // round with the same values.
    EXPECT_EQ(dlg.Copy().pins.GetAt(1)->pinClass, pinClass);
    EXPECT_EQ(dlg.Copy().pins.GetAt(1)->direction, direction);
    // Accept on the last row goes back to the first and into the alias.
    EXPECT_EQ(dlg.PinList()->currentRow(), 0);
    // focusWidget() names the child that last took the focus within the dialog, so the check does
    // not depend on the window being active, as hasFocus() would.
    EXPECT_EQ(dlg.focusWidget(), dlg.AliasEdit());
    EXPECT_EQ(dlg.AliasEdit()->selectedText(), "anode");
  }
}

TEST_F(ModelPinActive, TheLibraryFormsOkCopiesClassAndDirectionAndCancelNothing) {
  // Cancel runs first, while the pins still have their starting class 0 and direction 3; after the
  // OK round those values would be gone.
  for (const bool ok : {false, true}) {
    WhenShown([ok](QDialog& d) {
      auto& dlg = static_cast<CModelPinActiveDlg&>(d);
      dlg.AnalogCheck()->setChecked(true);
      dlg.DigitalCheck()->setChecked(true);
      dlg.InputCheck()->setChecked(false);
      dlg.OutputCheck()->setChecked(true);
      dlg.AcceptButton()->click();  // A: class 3, output; K selected
      dlg.AnalogCheck()->setChecked(false);
      dlg.DigitalCheck()->setChecked(true);
      dlg.InputCheck()->setChecked(true);
      dlg.OutputCheck()->setChecked(true);
      dlg.AcceptButton()->click();  // K: class 2, in and out
      ok ? d.accept() : d.reject();
    });
    EXPECT_EQ(RunModelPinActive(behavior, nullptr, Form::kLibraryEditor), ok);
    EXPECT_EQ(behavior.pins.GetAt(0)->pinClass, ok ? 3 : 0);
    // Output alone is code 1 for A, and input with output is code 2 for K. After the cancel both
    // pins still have 3, neither direction.
    EXPECT_EQ(behavior.pins.GetAt(0)->direction, ok ? 1 : 3);
    EXPECT_EQ(behavior.pins.GetAt(1)->pinClass, ok ? 2 : 0);
    EXPECT_EQ(behavior.pins.GetAt(1)->direction, ok ? 2 : 3);
    EXPECT_EQ(behavior.pins.GetAt(0)->symbolPin, "anode");
  }
}

TEST_F(ModelPinActive, InTheLibraryFormADoubleClickFlipsOnlyTheActiveFlag) {
  CModelPinActiveDlg dlg(behavior, nullptr, Form::kLibraryEditor);
  dlg.show();
  QListWidget* list = dlg.PinList();
  const QPoint at = list->visualItemRect(list->item(1)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
  // Left pending on purpose: the double click must flip the active flag without storing this box
  // or the alias typed below.
  dlg.OutputCheck()->setChecked(true);
  dlg.AliasEdit()->setText("changed");
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"A\tanode", "K\tcathode"}));
  EXPECT_EQ(list->currentRow(), 0);
  // Still 3, neither direction, although the output box was ticked before the double click.
  EXPECT_EQ(dlg.Copy().pins.GetAt(1)->direction, 3);
  EXPECT_EQ(dlg.Copy().pins.GetAt(1)->symbolPin, "cathode");
}

}  // namespace
}  // namespace skemora
