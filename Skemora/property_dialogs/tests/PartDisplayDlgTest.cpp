// "Part Display Options" driven as a user would: the rows a symbol has no text field for, the
// three states of the show boxes, the device-name font chooser and F1.
#include "skemora/CPartDisplayDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "platform/Help.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/TTextField.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;
using DisplayDlg = CPartDisplayDlg;
using C = PartDisplayChoices;

// Looks a control up by its object name, which is the control id written in decimal, so id 2404 is
// the child named "2404". The result is null when no child of class W has that name.
template <class W>
W* DisplayControl(QWidget& dialog, int id) {
  return dialog.findChild<W*>(QString::number(id));
}

class PartDisplay : public ::testing::Test {
 protected:
  // Qt cannot build a widget without an application object, so it has to exist before a test body
  // makes a dialog.
  void SetUp() override { platform::testing::WidgetApp(); }
  // A two-pin symbol with a text field of each text and a part on it.
  CPart* PartOn(const std::vector<std::string>& texts, const std::string& title = "RES",
                const std::string& name = "R1") {
    CSymbol symbol;
    symbol.SetTitle(title);
    // The pins are named "1" and "2" and lie at x = 0 and x = 32; the same two names go to
    // PlaceNamedPart below.
    for (int k = 0; k < 2; ++k) {
      auto* pin = new CPin(std::to_string(k + 1));
      pin->SetLocation(32 * k, 0);
      symbol.InsertGraphicObject(-1, pin);
    }
    for (const std::string& text : texts)
      symbol.InsertGraphicObject(-1, new TTextField(0, 0, 40, 10, text));
    // The symbol goes into the document before the part is placed, as the part is given the
    // symbol's title and not the symbol. A test that places several parts passes a new title for
    // each, so that each keeps its own text fields.
    doc.ReplaceSymbol(symbol);
    return testing::PlaceNamedPart(doc, new CPart(&doc), name, title, CPoint{0, 0},
                                   testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  }
  // Answers with the state of the row's font button, and checks on the way that the override box
  // and the sample agree with it. The label indexes both id tables and the sample, so a row counts
  // as enabled or disabled as a whole.
  static bool RowEnabled(DisplayDlg& d, int label) {
    const bool button =
        DisplayControl<QPushButton>(d, DisplayDlg::kFontButtons[label])->isEnabled();
    EXPECT_EQ(DisplayControl<QCheckBox>(d, DisplayDlg::kOverrideBoxes[label])->isEnabled(), button);
    EXPECT_EQ(d.Sample(label)->isEnabled(), button);
    return button;
  }
  // As a fixture member the document outlives the dialogs that a test body builds on its parts.
  CCktDoc doc;
};

TEST_F(PartDisplay, RowsWithoutATextFieldAreDisabled) {
  // "a note" is plain text without brackets and is what enables the static text row. No field here
  // shows a value, so the values row stays off.
  CPart* part = PartOn({"[refname]", "[devname]", "a note"});
  DisplayDlg d(part, C{});
  EXPECT_EQ(d.windowTitle(), "Part Display Options");
  EXPECT_TRUE(RowEnabled(d, C::kRefNameFont));
  EXPECT_TRUE(RowEnabled(d, C::kDeviceNameFont));
  EXPECT_TRUE(RowEnabled(d, C::kStaticTextFont));
  EXPECT_FALSE(RowEnabled(d, C::kValuesFont));

  // A lone title is the reference name; beside a reference name it is the device name.
  CPart* titled = PartOn({"[title]"}, "TITLED", "R2");
  DisplayDlg onlyTitle(titled, C{});
  EXPECT_TRUE(RowEnabled(onlyTitle, C::kRefNameFont));
  EXPECT_FALSE(RowEnabled(onlyTitle, C::kDeviceNameFont));
  EXPECT_FALSE(RowEnabled(onlyTitle, C::kStaticTextFont));
  CPart* both = PartOn({"[refname]", "[title]"}, "BOTH", "R3");
  DisplayDlg refAndTitle(both, C{});
  EXPECT_TRUE(RowEnabled(refAndTitle, C::kDeviceNameFont));
}

TEST_F(PartDisplay, ShowBoxesHandBackTheirThreeStates) {
  CPart* part = PartOn({"[refname]"});
  C in;
  // In these seven entries 0 is clear, 1 ticked and 2 grey, and each state turns up at least
  // twice.
  in.show = {0, 1, 2, 0, 1, 2, 0};
  DisplayDlg d(part, in);
  for (int i = 0; i < C::kShowCount; ++i) {
    auto* box = DisplayControl<QCheckBox>(d, DisplayDlg::kShowBoxes[i]);
    ASSERT_NE(box, nullptr) << i;
    EXPECT_TRUE(box->isTristate());
  }
  EXPECT_EQ(DisplayControl<QCheckBox>(d, 2404)->text(), "Show Device Names");
  EXPECT_EQ(DisplayControl<QCheckBox>(d, 2404)->checkState(), Qt::Checked);
  EXPECT_EQ(DisplayControl<QCheckBox>(d, 2402)->checkState(), Qt::Checked);
  EXPECT_EQ(DisplayControl<QCheckBox>(d, 2579)->checkState(), Qt::PartiallyChecked);
  // Before a click the dialog hands back exactly what it was given; a grey box must not collapse
  // into clear or ticked.
  EXPECT_EQ(d.Choices().show, in.show);
  // A click walks clear, grey, ticked.
  QTest::mouseClick(DisplayControl<QCheckBox>(d, 2398), Qt::LeftButton);
  QTest::mouseClick(DisplayControl<QCheckBox>(d, 2404), Qt::LeftButton);
  QTest::mouseClick(DisplayControl<QCheckBox>(d, 2579), Qt::LeftButton);
  // The three clicks cover the whole cycle: 0 becomes grey (kDefault), 1 becomes 0, and 2 becomes
  // 1.
  EXPECT_EQ(d.Choices().show[C::kRefNames], C::kDefault);
  EXPECT_EQ(d.Choices().show[C::kDeviceNames], 0);
  EXPECT_EQ(d.Choices().show[C::kPartText], 1);
  EXPECT_EQ(d.Choices().thisInstanceOnly, 1);
}

TEST_F(PartDisplay, TheDeviceNameChooserOpensWithTheDeviceNameColour) {
  CPart* part = PartOn({"[refname]", "[devname]"});
  C in;
  // The colour keeps red in its low byte and blue in its high byte, so 0xFF0000 is blue. The two
  // rows differ so that a chooser opened with the wrong row's colour is noticed.
  in.fonts[C::kRefNameFont].color = 0x0000FF;    // red
  in.fonts[C::kDeviceNameFont].color = 0xFF0000;  // blue
  DisplayDlg d(part, in);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  const QImage before = d.Sample(C::kDeviceNameFont)->grab().toImage();
  QColor shown;
  // Set up before the click below, because the chooser opens and is answered while that click is
  // being handled.
  WhenShown([&](QDialog& chooser) {
    auto* colour = chooser.findChild<QPushButton*>("color");
    // The colour is read from the centre of the button's 16 by 16 icon, clear of any frame at its
    // edge.
    shown = colour->icon().pixmap(16, 16).toImage().pixelColor(8, 8);
    chooser.findChild<QFontDialog*>()->setCurrentFont(QFont("DejaVu Sans", 20));
    chooser.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
  });
  DisplayControl<QPushButton>(d, 2847)->click();
  QApplication::processEvents();
  EXPECT_EQ(shown, QColor(Qt::blue));
  // A 20 point font comes back as height -20, one unit a point with the sign negative, and as
  // point size 200, which counts tenths of a point.
  EXPECT_EQ(d.Choices().fonts[C::kDeviceNameFont].font.height, -20);
  EXPECT_EQ(d.Choices().fonts[C::kDeviceNameFont].pointSize, 200);
  EXPECT_EQ(d.Choices().fonts[C::kRefNameFont], in.fonts[C::kRefNameFont]);
  EXPECT_NE(d.Sample(C::kDeviceNameFont)->grab().toImage(), before);
}

TEST_F(PartDisplay, F1AsksForTheEditPartDisplayKeyword) {
  CPart* part = PartOn({"[refname]"});
  platform::RecordingHelpSink help;
  platform::HelpSink* previous = platform::SetHelpSink(&help);
  // The third argument is the help file, which has to come back unchanged in the recorded request.
  DisplayDlg d(part, C{}, "/opt/zx/help.hlp");
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QTest::keyClick(&d, Qt::Key_F1);
  platform::SetHelpSink(previous);
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests.front().kind, platform::HelpRequest::Kind::Keyword);
  EXPECT_EQ(help.requests.front().keyword, "Edit Part Display");
  EXPECT_EQ(help.requests.front().helpFile, "/opt/zx/help.hlp");
}

}  // namespace
}  // namespace skemora
