// "Set Free Text Field Font" with the real font chooser: what is enabled without picked texts,
// and what the sample shows after the chooser's Cancel and OK.
#include "skemora/CFreeTextFontDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPushButton>
#include <QTest>

#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;
using Dlg = CFreeTextFontDlg;

// Each control carries its decimal id as object name. The result is null when no child has both
// that name and type W, and callers use it unchecked.
template <class W>
W* Control(QWidget& dialog, int id) {
  return dialog.findChild<W*>(QString::number(id));
}

class FreeTextFont : public ::testing::Test {
 protected:
  void SetUp() override { platform::testing::WidgetApp(); }
  // The dialog reads the picks when it is built, so call this before constructing it.
  void PickText() {
    auto* text = new CLetter(&doc);
    doc.textFields.Add(text);
    doc.AddDirtyText(text);
  }
  // Call this before the click that opens the chooser. The lambda runs after Choose has returned,
  // so it captures both arguments by value.
  static void Choose(int points, QDialogButtonBox::StandardButton button) {
    WhenShown([points, button](QDialog& chooser) {
      chooser.findChild<QFontDialog*>()->setCurrentFont(QFont("DejaVu Sans", points));
      chooser.findChild<QDialogButtonBox*>("buttons")->button(button)->click();
    });
  }
  CCktDoc doc;
};

TEST_F(FreeTextFont, WithoutPickedTextsTheButtonAndTheBoxAreDisabled) {
  Dlg d(&doc, OptionsFont{}, false);
  EXPECT_FALSE(Control<QPushButton>(d, Dlg::kFreeTextFontButton)->isEnabled());
  EXPECT_FALSE(Control<QCheckBox>(d, Dlg::kUseDefaultCheck)->isEnabled());
  PickText();
  // A second dialog is needed because the first was built before the text was picked.
  Dlg picked(&doc, OptionsFont{}, false);
  EXPECT_TRUE(Control<QPushButton>(picked, Dlg::kFreeTextFontButton)->isEnabled());
  EXPECT_TRUE(Control<QCheckBox>(picked, Dlg::kUseDefaultCheck)->isEnabled());
}

TEST_F(FreeTextFont, CancelInTheChooserLeavesTheSampleAndAChosenFontRepaintsIt) {
  PickText();
  Dlg d(&doc, OptionsFont{}, false);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  const QImage before = d.Sample()->grab().toImage();

  // The font is set to 24 points even here, so a Cancel that still took it over would change the
  // sample.
  Choose(24, QDialogButtonBox::Cancel);
  Control<QPushButton>(d, Dlg::kFreeTextFontButton)->click();
  EXPECT_EQ(d.Sample()->grab().toImage(), before);
  EXPECT_EQ(d.FreeTextFont(), OptionsFont{});

  Choose(24, QDialogButtonBox::Ok);
  Control<QPushButton>(d, Dlg::kFreeTextFontButton)->click();
  QApplication::processEvents();
  EXPECT_NE(d.Sample()->grab().toImage(), before);
  // 24 points come back twice: negated as the height, -24, and in tenths of a point, 24 * 10 =
  // 240.
  EXPECT_EQ(d.FreeTextFont().font.height, -24);
  EXPECT_EQ(d.FreeTextFont().pointSize, 240);
}

}  // namespace
}  // namespace skemora
