// Set Selected Free Text Field Font in the built library, as a host and its user meet it: the
// command sent through the control's DoOnChooseFont opens the "Set Free Text Field Font" dialog
// the library installs, and the circuit text tells which font the picked texts use.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>

#include "HostedControlSupport.h"
#include "NetlistCircuits.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CLetter.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using testing::DrawnCircuit;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

constexpr int kFreeTextFontButton = 2850;
constexpr int kUseDefaultCheck = 2853;

class HostedFreeTextFont : public HostedLibraryTest {
 protected:
  // A circuit with one free text in a font of its own.
  void SendNote(ProgIdControl& control) {
    DrawnCircuit c;
    c.DrawSymbols();
    c.TwoPin("R1", "RESISTOR", "1k");
    auto* note = new CLetter(&c.doc);
    note->text = "a note";
    note->bounds = CRect{0, 200, 300, 240};
    note->useDocumentFont = 0;
    note->font.SetFaceName("Own Face");
    c.doc.textFields.Add(note);
    control.SendCircuit(c.Text(), 1000);
    QApplication::processEvents();
  }
  // Runs the command on everything picked with the dialog driven by the step; false when no
  // "Set Free Text Field Font" dialog showed.
  static bool ChooseFont(ProgIdControl& control, const std::function<void(QDialog&)>& step) {
    bool shown = false;
    WhenShown([&](QDialog& dialog) {
      ASSERT_EQ(dialog.windowTitle(), "Set Free Text Field Font");
      shown = true;
      step(dialog);
    });
    EXPECT_TRUE(control.Call("DoOnSelectAll").ok());
    EXPECT_TRUE(control.Call("DoOnChooseFont").ok());
    QApplication::processEvents();
    return shown;
  }
  static void Press(QDialog& dialog, QDialogButtonBox::StandardButton button) {
    QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
  }
};

TEST_F(HostedFreeTextFont, TheDefaultBoxPutsThePickedTextOnTheDocumentFontAndAChosenFontTakesItOff) {
  ProgIdControl control;
  SendNote(control);
  ASSERT_NE(control.Text("GetEdifText").find("(prop usecustomfont true)"), std::string::npos)
      << control.Text("GetEdifText");

  // Cancel changes nothing.
  ASSERT_TRUE(ChooseFont(control, [](QDialog& dialog) {
    dialog.findChild<QCheckBox*>(QString::number(kUseDefaultCheck))->setChecked(true);
    Press(dialog, QDialogButtonBox::Cancel);
  }));
  EXPECT_NE(control.Text("GetEdifText").find("Own Face"), std::string::npos);

  ASSERT_TRUE(ChooseFont(control, [](QDialog& dialog) {
    auto* box = dialog.findChild<QCheckBox*>(QString::number(kUseDefaultCheck));
    ASSERT_TRUE(box->isEnabled()) << "a text is picked";
    box->setChecked(true);
    Press(dialog, QDialogButtonBox::Ok);
  }));
  std::string text = control.Text("GetEdifText");
  EXPECT_NE(text.find("(prop text \"a note\")"), std::string::npos) << text;
  EXPECT_EQ(text.find("(prop usecustomfont true)"), std::string::npos) << text;

  // A font chosen in the chooser, with the box cleared, becomes the text's own.
  ASSERT_TRUE(ChooseFont(control, [](QDialog& dialog) {
    dialog.findChild<QCheckBox*>(QString::number(kUseDefaultCheck))->setChecked(false);
    WhenShown([](QDialog& chooser) {
      chooser.findChild<QFontDialog*>()->setCurrentFont(QFont("DejaVu Sans", 20));
      chooser.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
    });
    dialog.findChild<QPushButton*>(QString::number(kFreeTextFontButton))->click();
    QApplication::processEvents();
    Press(dialog, QDialogButtonBox::Ok);
  }));
  text = control.Text("GetEdifText");
  EXPECT_NE(text.find("(prop usecustomfont true)"), std::string::npos) << text;
  EXPECT_NE(text.find("DejaVu Sans"), std::string::npos) << text;
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
