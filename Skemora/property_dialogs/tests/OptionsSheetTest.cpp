// The "Options" sheet driven as a user would: its pages and texts, every check box, the range
// checks, the print driver's fields, the General page's choices and help, the font and colour
// choosers and what the samples and swatches show.
#include "skemora/OptionsSheet.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <string>

#include "platform/Help.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "common/fonts/FontAndColorChooser.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// A record as the command would load it from a control at its defaults.
OptionsRecord Loaded() {
  OptionsRecord r;
  // Each flag starts at 1, so a single cleared box stands out as the one 0.
  r.flags.fill(1);
  for (OptionsFont& f : r.fonts) {
    f.font.SetFaceName("DejaVu Sans");
    f.font.height = -9;
    // Colours hold red in the low byte and blue in the high one: 0x000080 is a dark red. The
    // colour tests below show it, with pure red read back as 0x0000FF and pure blue as 0xFF0000.
    f.color = 0x000080;
  }
  r.colours.fill(0x00FF00);
  r.gravityPixels = 5;
  r.gridResolution = "1";
  r.pcbLanguage = "Default";
  r.logicLevels = 0;
  r.symbolStandard = 0;
  r.projectWindows = 1;
  r.currentConvention = 1;
  r.pageMargins = {"0.50", "0.50", "0.50", "0.50"};
  r.noPrintMargins = {"0.250", "0.250", "0.250", "0.250"};
  r.pageWidth = "8.50";
  r.pageHeight = "11.00";
  r.resolutionX = r.resolutionY = "600";
  r.printScale = 100;
  r.printerQueries = 1;
  r.orientation = 0;
  r.autosaveMinutes = 10;
  r.useAutosave = 1;
  r.recentFileCount = 7;
  r.keepVerticesWithPins = 1;
  return r;
}

template <class W>
W* On(QWidget* page, int id) {
  // The sheet's controls carry their numeric id as object name. The search matches name and widget
  // class together, so a right id with the wrong class also gives null. EXPECT records that
  // failure without ending the test.
  W* w = page->findChild<W*>(QString::number(id));
  EXPECT_NE(w, nullptr) << id;
  return w;
}

class OptionsSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    sheet_ = std::make_unique<COptionsSheet>(record_, "/opt/zx/Zantrax5.hlp");
    // Shown, with its events handled, before a test starts: the clicks and page grabs below need
    // widgets that are laid out.
    sheet_->show();
    QApplication::processEvents();
  }
  // OK pressed: true when the sheet closed.
  bool PressOk() {
    sheet_->Buttons()->button(QDialogButtonBox::Ok)->click();
    QApplication::processEvents();
    // Both conditions count. A refused check leaves the sheet visible and gives false, and a sheet
    // closed by other means would lack the Accepted result.
    return !sheet_->isVisible() && sheet_->result() == QDialog::Accepted;
  }
  // Read into the record as loaded, as the command does.
  OptionsRecord Read() const {
    // Starting from a copy of the loaded record means that whatever the sheet does not write keeps
    // its loaded value. It works with the sheet open as well as after OK, and record_ itself stays
    // as the reference.
    OptionsRecord r = record_;
    sheet_->Read(r);
    return r;
  }

  OptionsRecord record_ = Loaded();
  std::unique_ptr<COptionsSheet> sheet_;
};

TEST_F(OptionsSheetTest, OpensOnDisplayWithThreePagesApplyDisabledAndItsNotes) {
  EXPECT_EQ(sheet_->windowTitle(), "Options");
  QTabWidget* pages = sheet_->Pages();
  ASSERT_EQ(pages->count(), 3);
  EXPECT_EQ(pages->tabText(0), "Display");
  EXPECT_EQ(pages->tabText(1), "General");
  EXPECT_EQ(pages->tabText(2), "Print");
  EXPECT_EQ(pages->currentIndex(), 0);
  EXPECT_FALSE(sheet_->Buttons()->button(QDialogButtonBox::Apply)->isEnabled());
  QStringList texts;
  // Labels are collected from the whole sheet, so the notes are found whichever page is in front.
  for (const QLabel* label : sheet_->findChildren<QLabel*>()) texts << label->text();
  EXPECT_TRUE(texts.contains("These options are valid for schematic only, not graphs"));
  EXPECT_TRUE(texts.contains(
      "* The non-printable margins, page dimensions, and printer resolution and orientation are "
      "supplied by the print driver."));
  EXPECT_FALSE(On<QPushButton>(sheet_->General(), 2869)->isEnabled());
  // Nothing changed: OK gives the record back as it came.
  ASSERT_TRUE(PressOk());
  // The whole record is compared, so a field that changed its format on the way through, such as
  // "0.50" becoming "0.5", would fail here.
  EXPECT_EQ(Read(), record_);
}

TEST_F(OptionsSheetTest, EveryDisplayCheckBoxIsItsFlag) {
  const struct {
    OptionsFlag flag;
    int id;
  } boxes[] = {{OptionsFlag::ShowTitles, 2398},         {OptionsFlag::ShowDevTitles, 2404},
               {OptionsFlag::ShowPartValues, 2402},     {OptionsFlag::ShowPartText, 2579},
               {OptionsFlag::ShowPinNames, 2406},       {OptionsFlag::ShowPadNames, 2408},
               {OptionsFlag::ShowPinVertex, 2923},      {OptionsFlag::UseXForNoModelPins, 2931},
               {OptionsFlag::DrawEllipses, 2926},       {OptionsFlag::ColorWires, 2741},
               {OptionsFlag::ShowGrid, 2922},           {OptionsFlag::ShowBorder, 2895},
               {OptionsFlag::ShowPageBoundaries, 3283}, {OptionsFlag::ShowTitleBox, 2897},
               {OptionsFlag::ShowNodeNames, 2375},      {OptionsFlag::InvertNodeName, 204},
               {OptionsFlag::InvertNodeVoltage, 205},   {OptionsFlag::InvertBranchCurrent, 206},
               {OptionsFlag::InvertPower, 207}};
  for (const auto& b : boxes) {
    QCheckBox* box = On<QCheckBox>(sheet_->Display(), b.id);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isChecked()) << b.id;
    // Aimed near the left edge, at the box itself. A check box ignores clicks beyond its indicator
    // and text, and the middle of a wide one can lie there.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    OptionsRecord r = Read();
    EXPECT_EQ(r.Flag(b.flag), 0) << b.id;
    // The other flags must still be 1, which catches a box wired to a second flag as well as its
    // own.
    for (std::size_t other = 0; other < kOptionsFlagCount; ++other) {
      if (other != static_cast<std::size_t>(b.flag)) {
        EXPECT_EQ(r.flags[other], 1) << b.id;
      }
    }
    // Put back before the next box is tried, so that no more than one flag is 0 at a time.
    box->setChecked(true);
  }
}

TEST_F(OptionsSheetTest, ThePrintScaleIsCheckedOnOk) {
  QLineEdit* scale = On<QLineEdit>(sheet_->Print(), 2918);
  const struct {
    const char* text;
    // 1001 and 0 are whole numbers out of range and get the range prompt; "12x" is not a number
    // and gets the integer prompt instead.
    const char* prompt;
  } refused[] = {{"1001", kPrintScaleRange}, {"0", kPrintScaleRange}, {"12x", kEnterInteger}};
  for (const auto& c : refused) {
    // Back to the first page each time, so that finding Print in front afterwards shows the
    // refused OK turned to it.
    sheet_->Pages()->setCurrentIndex(0);
    scale->setText(c.text);
    // Cleared for each case; the exact comparison below then also proves that one refusal gives
    // one prompt.
    Messages().messages.clear();
    EXPECT_FALSE(PressOk()) << c.text;
    ASSERT_EQ(Messages().Texts(), std::vector<std::string>{c.prompt}) << c.text;
    EXPECT_EQ(sheet_->Pages()->currentWidget(), sheet_->Print());
    // The refused text is left selected, ready to be typed over.
    EXPECT_EQ(scale->selectedText(), c.text);
  }
  // The highest scale that passes, one below the refused 1001. The sheet that turned down three
  // values still closes normally.
  scale->setText("1000");
  Messages().messages.clear();
  ASSERT_TRUE(PressOk());
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Read().printScale, 1000);
}

TEST_F(OptionsSheetTest, TheGravityMustBeAnInteger) {
  QLineEdit* gravity = On<QLineEdit>(sheet_->General(), 2898);
  gravity->setText("2.5");
  EXPECT_FALSE(PressOk());
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kEnterInteger});
  EXPECT_EQ(sheet_->Pages()->currentWidget(), sheet_->General());
  // Negative whole numbers pass: the field refuses "2.5" for its form, while -3 is stored as it
  // is.
  gravity->setText("-3");
  ASSERT_TRUE(PressOk());
  EXPECT_EQ(Read().gravityPixels, -3);
}

TEST_F(OptionsSheetTest, ThePrintDriversFieldsAreShownDisabled) {
  const struct {
    int id;
    const char* text;
  } fields[] = {{2919, "0.250"}, {2914, "0.250"}, {2916, "0.250"}, {2912, "0.250"},
                {2817, "8.50"},  {3289, "11.00"}, {3285, "600"},   {3286, "600"}};
  for (const auto& f : fields) {
    QLineEdit* edit = On<QLineEdit>(sheet_->Print(), f.id);
    ASSERT_NE(edit, nullptr);
    // The texts come from the record's own strings, unchanged: "0.250" keeps its last zero and
    // "11.00" its decimals.
    EXPECT_EQ(edit->text(), f.text) << f.id;
    EXPECT_FALSE(edit->isEnabled()) << f.id;
  }
  EXPECT_TRUE(On<QRadioButton>(sheet_->Print(), 3288)->isChecked());
  EXPECT_FALSE(On<QRadioButton>(sheet_->Print(), 3288)->isEnabled());
  On<QLineEdit>(sheet_->Print(), 2917)->setText("0.755");
  // The simulated click needs its box on screen, so the page is brought forward first. Setting the
  // text above works on a hidden page too.
  sheet_->Pages()->setCurrentWidget(sheet_->Print());
  QTest::mouseClick(On<QCheckBox>(sheet_->Print(), 3006), Qt::LeftButton, {}, QPoint(4, 8));
  ASSERT_TRUE(PressOk());
  const OptionsRecord r = Read();
  EXPECT_EQ(r.pageMargins[0], "0.755");
  EXPECT_EQ(r.printerQueries, 0);
  EXPECT_EQ(r.orientation, 0);
}

TEST_F(OptionsSheetTest, TheGeneralPagesChoicesAndTheHiddenValuesPassingThrough) {
  QWidget* page = sheet_->General();
  EXPECT_TRUE(On<QRadioButton>(page, 2654)->isChecked());
  EXPECT_TRUE(On<QRadioButton>(page, 3007)->isChecked());
  EXPECT_EQ(On<QComboBox>(page, 2899)->currentText(), "1");
  QComboBox* pcb = On<QComboBox>(page, 2070);
  QStringList items;
  // The full list is compared in order, because the code further down picks an entry by its index.
  for (int i = 0; i < pcb->count(); ++i) items << pcb->itemText(i);
  EXPECT_EQ(items, (QStringList{"Default", "Eagle", "Orcad", "SuperPCB", "WinBoard", "Ultiboard"}));

  sheet_->Pages()->setCurrentWidget(page);
  // These three clicks together take currentConvention and projectWindows from 1 to 0 and
  // symbolStandard from 0 to 2.
  QTest::mouseClick(On<QRadioButton>(page, 3268), Qt::LeftButton, {}, QPoint(4, 8));
  QTest::mouseClick(On<QRadioButton>(page, 3008), Qt::LeftButton, {}, QPoint(4, 8));
  QTest::mouseClick(On<QRadioButton>(page, 2998), Qt::LeftButton, {}, QPoint(4, 8));
  // The record stores the entry's text and not its index: index 2 here is read back as "3", and
  // index 1 of the next list as "Eagle".
  On<QComboBox>(page, 2899)->setCurrentIndex(2);
  pcb->setCurrentIndex(1);
  ASSERT_TRUE(PressOk());
  const OptionsRecord r = Read();
  EXPECT_EQ(r.currentConvention, 0);
  EXPECT_EQ(r.projectWindows, 0);
  EXPECT_EQ(r.symbolStandard, 2);
  EXPECT_EQ(r.gridResolution, "3");
  EXPECT_EQ(r.pcbLanguage, "Eagle");
  // This value and the three after it were not touched by the test and must come back as Loaded
  // set them.
  EXPECT_EQ(r.recentFileCount, 7);
  EXPECT_EQ(r.autosaveMinutes, 10);
  EXPECT_EQ(r.useAutosave, 1);
  EXPECT_EQ(r.keepVerticesWithPins, 1);
}

TEST_F(OptionsSheetTest, F1OnTheGeneralPageAsksForItsKeyword) {
  platform::RecordingHelpSink help;
  platform::HelpSink* previous = platform::SetHelpSink(&help);
  sheet_->Pages()->setCurrentWidget(sheet_->General());
  QLineEdit* gravity = On<QLineEdit>(sheet_->General(), 2898);
  gravity->setFocus();
  QTest::keyClick(gravity, Qt::Key_F1);
  // The sink is a local, so the previous one is restored before the first ASSERT, which could
  // leave the test early with the global still pointing at it.
  platform::SetHelpSink(previous);
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].kind, platform::HelpRequest::Kind::Keyword);
  // The apostrophe is the typographic U+2019. A plain one would be a different keyword and would
  // not match.
  EXPECT_EQ(help.requests[0].keyword, "Schematic View\u2019s Edit Menu");
  // The path given to the sheet's constructor in SetUp travels with the request unchanged.
  EXPECT_EQ(help.requests[0].helpFile, "/opt/zx/Zantrax5.hlp");
}

// The sample's rectangle in the page's grab.
QRect InPage(QWidget* page, QWidget* frame) {
  // mapTo turns the child's origin into page coordinates, which is what cutting a piece out of the
  // page's image needs.
  return QRect(frame->mapTo(page, QPoint(0, 0)), frame->size());
}

TEST_F(OptionsSheetTest, AFontChosenRepaintsItsSampleAndCancelLeavesIt) {
  QWidget* page = sheet_->Display();
  QWidget* sample = On<QWidget>(page, 2843);
  // Cut from a grab of the whole page, so that it holds what is seen in that rectangle, whichever
  // widget paints it.
  const QImage before = page->grab().toImage().copy(InPage(page, sample));

  // Queued before the click, because the click opens the chooser and the lines after it expect the
  // chooser to be closed again.
  WhenShown([](QDialog& chooser) {
    chooser.findChild<QFontDialog*>()->setCurrentFont(QFont("DejaVu Sans", 20));
    chooser.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Cancel)->click();
  });
  On<QPushButton>(page, 2845)->click();
  EXPECT_EQ(page->grab().toImage().copy(InPage(page, sample)), before);
  // Loaded leaves pointSize alone, so -1 shows that the cancelled 20 point font never reached the
  // record.
  EXPECT_EQ(Read().Font(OptionsFontKind::Value).pointSize, -1);

  WhenShown([](QDialog& chooser) {
    chooser.findChild<QFontDialog*>()->setCurrentFont(QFont("DejaVu Sans", 14));
    chooser.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
  });
  On<QPushButton>(page, 2845)->click();
  QApplication::processEvents();
  EXPECT_NE(page->grab().toImage().copy(InPage(page, sample)), before);
  const OptionsFont value = Read().Font(OptionsFontKind::Value);
  // pointSize counts tenths of a point, so 14 points give 140. The height is negative, as in the
  // loaded fonts, and becomes -14.
  EXPECT_EQ(value.pointSize, 140);
  EXPECT_EQ(value.font.height, -14);
  // The other kinds are as they came.
  EXPECT_EQ(Read().Font(OptionsFontKind::RefName), record_.Font(OptionsFontKind::RefName));
}

TEST_F(OptionsSheetTest, TheChoosersColourButtonGivesTheFontsColour) {
  WhenShown([](QDialog& chooser) {
    // The inner handler is set from inside the outer one, before the colour button is clicked,
    // since that click opens the second dialog on top of the first.
    WhenShown([](QDialog& colours) {
      auto* dialog = qobject_cast<QColorDialog*>(&colours);
      ASSERT_NE(dialog, nullptr);
      dialog->setCurrentColor(QColor(0, 0, 255));
      dialog->accept();
    });
    chooser.findChild<QPushButton*>("color")->click();
    chooser.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
  });
  On<QPushButton>(sheet_->Display(), 2864)->click();
  // Pure blue sits in the high byte. The loaded colour was 0x000080, so the value can only have
  // come from the colour dialog.
  EXPECT_EQ(Read().Font(OptionsFontKind::Power).color, 0xFF0000u);
}

TEST_F(OptionsSheetTest, AColourChosenFillsItsSwatchAndCancelLeavesIt) {
  QWidget* page = sheet_->Display();
  QWidget* swatch = On<QWidget>(page, 2583);
  // The middle of the swatch, in page coordinates, keeps clear of a border at its edge.
  const QPoint middle = InPage(page, swatch).center();
  EXPECT_EQ(page->grab().toImage().pixelColor(middle), QColor(0, 255, 0));

  WhenShown([](QDialog& colours) {
    qobject_cast<QColorDialog*>(&colours)->setCurrentColor(QColor(255, 0, 0));
    colours.reject();
  });
  On<QPushButton>(page, 2581)->click();
  EXPECT_EQ(page->grab().toImage().pixelColor(middle), QColor(0, 255, 0));

  WhenShown([](QDialog& colours) {
    auto* dialog = qobject_cast<QColorDialog*>(&colours);
    // The dialog opens on the record's green and not on the red turned down a moment ago.
    EXPECT_EQ(dialog->currentColor(), QColor(0, 255, 0));
    dialog->setCurrentColor(QColor(255, 0, 0));
    dialog->accept();
  });
  On<QPushButton>(page, 2581)->click();
  QApplication::processEvents();
  EXPECT_EQ(page->grab().toImage().pixelColor(middle), QColor(255, 0, 0));
  EXPECT_EQ(Read().Colour(OptionsColour::Segment), 0x0000FFu);
  // A second colour still has its loaded green, so the choice went to the segment colour alone.
  EXPECT_EQ(Read().Colour(OptionsColour::Vertex), 0x00FF00u);
}

}  // namespace
}  // namespace skemora
