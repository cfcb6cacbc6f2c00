// "Specify Pin Names for Symbol Creation" on a model with pins IN (alias A), OUT, GND and VCC
// (inactive), driven by clicks and keys.
#include "kettrin/PinNamingDialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "glyfedx/CSymbol.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"

namespace kettrin::pin_naming_test {
namespace {

using namespace kettrin::dialog_test;
using Dlg = CSpecifyPinNamesDlg;
using Rows = std::vector<std::string>;

// Reads the names off the drawn symbol and not off the model, so a preview that was not rebuilt is
// noticed. Without a preview the result is empty.
std::vector<std::string> PreviewPinNames(const Dlg& d) {
  std::vector<std::string> names;
  if (!d.PreviewSymbol()) return names;
  std::vector<glyfedx::CPin*> pins;
  d.PreviewSymbol()->CollectPins(pins);
  for (const glyfedx::CPin* pin : pins) names.push_back(pin->m_strName);
  return names;
}

// IN alone has an alias that differs from its name, and VCC alone is inactive. That is enough to
// tell the two columns of a line apart and to see inactive pins left out of the preview.
class SpecifyPinNames : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    model.title = "P1MODEL";
    for (const auto& [name, alias, active] :
         {std::tuple{"IN", "A", 1}, std::tuple{"OUT", "OUT", 1}, std::tuple{"GND", "GND", 1},
          std::tuple{"VCC", "VCC", 0}})
      model.pins.Add(new skemora::CBehPin(name, alias, static_cast<std::int16_t>(active)));
  }
  // The dialog is shown without exec, so the test body goes on and can drive it directly. Focus
  // and selection are examined only after the window is exposed.
  static void Show(QDialog& d) {
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  }
  static QLineEdit* AliasEdit(Dlg& d) { return d.SymbolPinNameEdit(); }
  skemora::CBehavior model;
};

TEST_F(SpecifyPinNames, OpensOnTheFirstPinWithItsAliasReadyForTyping) {
  Dlg d(model);
  Show(d);
  EXPECT_EQ(d.windowTitle(), "Specify Pin Names for Symbol Creation");
  // A leading "* " marks an inactive pin. The pin keeps its place in the list and can still be
  // selected.
  EXPECT_EQ(Lines(*d.PinList()), (Rows{"IN\tA", "OUT\tOUT", "GND\tGND", "* VCC\tVCC"}));
  EXPECT_EQ(d.PinList()->currentRow(), 0);
  EXPECT_EQ(d.findChild<QLabel*>(ControlName(Dlg::kPinName))->text(), "IN");
  EXPECT_EQ(AliasEdit(d)->text(), "A");
  // The whole alias has to be selected, otherwise typing would add to it instead of replacing it.
  EXPECT_EQ(AliasEdit(d)->selectedText(), "A");
  EXPECT_TRUE(Check(d, Dlg::kActive));
  EXPECT_EQ(d.findChild<QLineEdit*>(ControlName(Dlg::kModelName))->text(), "P1MODEL");
  EXPECT_EQ(d.findChild<QPlainTextEdit*>(ControlName(Dlg::kModelText))->toPlainText().toStdString(),
            model.GetNameAndPins());
  // The symbol carries the aliases of the active pins, so "A" stands for IN and VCC is missing.
  EXPECT_EQ(PreviewPinNames(d), (Rows{"A", "OUT", "GND"}));
}

TEST_F(SpecifyPinNames, AcceptStoresTheAliasMovesOnAndRebuildsThePreview) {
  Dlg d(model);
  Show(d);
  QTest::keyClicks(AliasEdit(d), "B");  // over the selected alias
  Press(d, Dlg::kAccept);
  EXPECT_EQ(Lines(*d.PinList()), (Rows{"IN\tB", "OUT\tOUT", "GND\tGND", "* VCC\tVCC"}));
  EXPECT_EQ(d.PinList()->currentRow(), 1);
  // Focus and selection move along with the line, so a run of pins can be named by typing and
  // accepting alone.
  EXPECT_EQ(d.focusWidget(), AliasEdit(d));
  EXPECT_EQ(AliasEdit(d)->selectedText(), "OUT");
  EXPECT_EQ(PreviewPinNames(d), (Rows{"B", "OUT", "GND"}));
  EXPECT_EQ(model.pins.GetAt(0)->symbolPin, "A");  // the caller's model is not touched

  SetCheck(d, Dlg::kActive, false);
  Press(d, Dlg::kAccept);
  EXPECT_EQ(Lines(*d.PinList()), (Rows{"IN\tB", "* OUT\tOUT", "GND\tGND", "* VCC\tVCC"}));
  EXPECT_EQ(PreviewPinNames(d), (Rows{"B", "GND"}));

  ClickLine(*d.PinList(), 3);
  EXPECT_EQ(AliasEdit(d)->text(), "VCC");
  Press(d, Dlg::kAccept);
  EXPECT_EQ(Lines(*d.PinList())[3], "* VCC\tVCC");
  EXPECT_EQ(d.PinList()->currentRow(), 0);
  EXPECT_EQ(AliasEdit(d)->text(), "B");
}

// Unlike the parameter list dialog, this one commits on Accept only. Moving to another line
// reloads the controls and loses the text.
TEST_F(SpecifyPinNames, AnAliasChangedWithoutAcceptIsDroppedByAnotherRow) {
  Dlg d(model);
  Show(d);
  TypeInto(d, Dlg::kSymbolPinName, "LOST");
  ClickLine(*d.PinList(), 2);
  ClickLine(*d.PinList(), 0);
  EXPECT_EQ(AliasEdit(d)->text(), "A");
  EXPECT_EQ(d.Model().pins.GetAt(0)->symbolPin, "A");
  EXPECT_EQ(Lines(*d.PinList())[0], "IN\tA");
}

TEST_F(SpecifyPinNames, AModelWithoutPinsShowsAnEmptyListAndAcceptChangesNothing) {
  skemora::CBehavior empty;
  empty.title = "NOPINS";
  Dlg d(empty);
  Show(d);
  EXPECT_EQ(d.PinList()->count(), 0);
  // There is no current line, so Accept has no pin to write to and must not create one from the
  // filled controls.
  TypeInto(d, Dlg::kSymbolPinName, "X");
  SetCheck(d, Dlg::kActive, true);
  Press(d, Dlg::kAccept);
  EXPECT_EQ(d.PinList()->count(), 0);
  EXPECT_EQ(d.Model().pins.GetSize(), 0);
}

TEST_F(SpecifyPinNames, OkLeavesTheNamesInTheCopyAndThePreviewCanBeTaken) {
  // The script is registered before the dialog exists and runs once exec shows it. The cast holds
  // because the only dialog opened here is the one below.
  platform::testing::WhenShown([](QDialog& dialog) {
    auto& d = static_cast<Dlg&>(dialog);
    TypeInto(d, Dlg::kSymbolPinName, "PLUS");
    Press(d, Dlg::kAccept);
    Press(d, 1);
  });
  Dlg d(model);
  ASSERT_EQ(d.exec(), QDialog::Accepted);
  EXPECT_EQ(d.Model().pins.GetAt(0)->symbolPin, "PLUS");
  EXPECT_EQ(BoxSymbolPinNames(d.Model()), (Rows{"PLUS", "OUT", "GND"}));
  // Taking the symbol passes its ownership to the caller and leaves the dialog without a preview.
  std::unique_ptr<glyfedx::CSymbolTemplate> symbol = d.TakePreviewSymbol();
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(d.PreviewSymbol(), nullptr);
  EXPECT_EQ(model.pins.GetAt(0)->symbolPin, "A");
}

}  // namespace
}  // namespace kettrin::pin_naming_test
