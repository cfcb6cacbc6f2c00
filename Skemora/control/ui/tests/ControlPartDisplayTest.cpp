// Edit Part Display in the built library, as a host and its user meet it: the command sent
// through the control's DoOnSetPartDisplay opens the "Part Display Options" dialog the library
// installs, and the circuit text tells what changed in the parts and their symbols.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

#include "HostedControlSupport.h"
#include "NetlistCircuits.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/TTextField.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using testing::DrawnCircuit;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

constexpr int kShowRefNames = 2398;
constexpr int kRefNameFont = 2841;
constexpr int kRefNameOverride = 3284;
constexpr int kThisInstanceOnly = 204;

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class HostedPartDisplay : public HostedLibraryTest {
 protected:
  void SetUp() override {
    HostedLibraryTest::SetUp();
    control_ = std::make_unique<ProgIdControl>();
  }
  void TearDown() override {
    control_.reset();
    HostedLibraryTest::TearDown();
  }
  // Two resistors on one symbol "RES" that shows the reference name.
  void SendTwoResistors() {
    DrawnCircuit c;
    c.DrawSymbols();
    CSymbol symbol;
    ASSERT_TRUE(c.doc.GetSymbolByName("RES", symbol));
    symbol.InsertGraphicObject(-1, new TTextField(0, 20, 40, 30, "[refname]"));
    c.doc.ReplaceSymbol(symbol);
    c.TwoPin("R1", "RESISTOR", "1k");
    c.TwoPin("R2", "RESISTOR", "2k");
    control_->SendCircuit(c.Text(), 1000);
    QApplication::processEvents();
  }
  // Runs Edit Part Display on the picked parts with the dialog driven by the step; false when
  // no "Part Display Options" dialog showed.
  bool EditDisplay(const std::function<void(QDialog&)>& step) {
    bool shown = false;
    WhenShown([&](QDialog& dialog) {
      ASSERT_EQ(dialog.windowTitle(), "Part Display Options");
      shown = true;
      step(dialog);
    });
    EXPECT_TRUE(control_->Call("DoOnSelectAll").ok());
    EXPECT_TRUE(control_->Call("DoOnSetPartDisplay").ok());
    QApplication::processEvents();
    return shown;
  }
  static QCheckBox* Box(QDialog& dialog, int id) {
    return dialog.findChild<QCheckBox*>(QString::number(id));
  }
  static void Press(QDialog& dialog, QDialogButtonBox::StandardButton button) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
  }
  std::string Text() { return control_->Text("GetEdifText"); }

  std::unique_ptr<ProgIdControl> control_;
};

TEST_F(HostedPartDisplay, ThisInstanceOnlyGivesThePartASymbolOfItsOwnAndGreyFollowsTheDefault) {
  SendTwoResistors();
  ASSERT_EQ(Count(Text(), "(prop symbolname \"RES\")"), 2) << Text();

  // Cancel changes nothing.
  ASSERT_TRUE(EditDisplay([&](QDialog& d) {
    QTest::mouseClick(Box(d, kShowRefNames), Qt::LeftButton);
    Press(d, QDialogButtonBox::Cancel);
  }));
  EXPECT_EQ(Count(Text(), "showRefname"), 0) << Text();

  // Every box starts grey; a ticked box overrides the default for the first picked part, and
  // with "Apply to this Symbol Instance Only" ticked only that part moves to a copy "RES0".
  ASSERT_TRUE(EditDisplay([&](QDialog& d) {
    EXPECT_EQ(Box(d, kShowRefNames)->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(Box(d, kThisInstanceOnly)->isChecked());
    QTest::mouseClick(Box(d, kShowRefNames), Qt::LeftButton);
    EXPECT_EQ(Box(d, kShowRefNames)->checkState(), Qt::Checked);
    Press(d, QDialogButtonBox::Ok);
  }));
  EXPECT_EQ(Count(Text(), "(prop showRefname 1)"), 1) << Text();
  EXPECT_EQ(Count(Text(), "(prop symbolname \"RES0\")"), 1) << Text();
  EXPECT_EQ(Count(Text(), "(prop symbolname \"RES\")"), 1) << Text();

  // Back to grey: the part follows the document default again.
  ASSERT_TRUE(EditDisplay([&](QDialog& d) {
    EXPECT_EQ(Box(d, kShowRefNames)->checkState(), Qt::Checked);
    QTest::mouseClick(Box(d, kShowRefNames), Qt::LeftButton);
    QTest::mouseClick(Box(d, kShowRefNames), Qt::LeftButton);
    EXPECT_EQ(Box(d, kShowRefNames)->checkState(), Qt::PartiallyChecked);
    Press(d, QDialogButtonBox::Ok);
  }));
  EXPECT_EQ(Count(Text(), "showRefname"), 0) << Text();
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(HostedPartDisplay, UntickedTheChosenFontGoesToTheSymbolEveryPartShares) {
  SendTwoResistors();
  ASSERT_TRUE(EditDisplay([&](QDialog& d) {
    Box(d, kThisInstanceOnly)->click();
    Box(d, kRefNameOverride)->click();
    EXPECT_FALSE(Box(d, kThisInstanceOnly)->isChecked());
    EXPECT_TRUE(Box(d, kRefNameOverride)->isChecked());
    WhenShown([](QDialog& chooser) {
      chooser.findChild<QFontDialog*>()->setCurrentFont(QFont("DejaVu Serif", 20));
      chooser.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
    });
    d.findChild<QPushButton*>(QString::number(kRefNameFont))->click();
    Press(d, QDialogButtonBox::Ok);
  }));
  const std::string text = Text();
  EXPECT_EQ(Count(text, "(prop symbolname \"RES\")"), 2) << text;
  EXPECT_EQ(Count(text, "RES0"), 0) << text;
  EXPECT_NE(text.find("DejaVu Serif"), std::string::npos) << text;

  // The override box now starts ticked with the font the symbol holds.
  ASSERT_TRUE(EditDisplay([&](QDialog& d) {
    EXPECT_TRUE(Box(d, kRefNameOverride)->isChecked());
    Press(d, QDialogButtonBox::Cancel);
  }));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
