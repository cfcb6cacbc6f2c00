// The parameter distribution dialog driven with QTest offscreen: what Ok stores for each
// random type, the numbers it will not take, the controls' states by type and mode, a
// distribution loaded and shown, and value-list files added to the list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/testspanel/MCParameterSetup.h"

namespace zxtest {
namespace {

using platform::testing::WhenShown;
using zantrax::CValue;
using zantrax::TFormMCParameterDistribution;
using zantrax::TParameterDistribution;

// A fresh distribution of R1's resistance, base 1k.
std::unique_ptr<TParameterDistribution> Fresh() {
  auto d = std::make_unique<TParameterDistribution>();
  d->paramName = "resistance";
  d->partName = "R1";
  d->paramtype = zantrax::kParamPart;
  d->base = std::make_unique<CValue>("1k", zantrax::kTypeReal, -1);
  // A copy of the base value, not a second pointer to it, so changing one leaves the other as it
  // was.
  d->original = std::make_unique<CValue>(*d->base);
  return d;
}

void Click(QAbstractButton* b) {
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
  // A check box reacts only over its indicator and text, and in a wide one the centre can lie
  // beyond both. The click therefore goes 6 pixels from the left edge at half height, for example
  // to (6, 10) in a box 20 high.
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  QApplication::processEvents();
}

void TypeInto(QLineEdit* e, const char* text) {
  e->selectAll();
  // Without the clearing, the keys would join the old text: typing 10 after a 5 could give 510.
  e->clear();
  QTest::keyClicks(e, text);
}

void Tick(QCheckBox* box, bool on) {
  // A click toggles the box, so it is sent only when the state differs; asking for the state the
  // box already has does nothing.
  if (box->isChecked() != on) Click(box);
}

// One dialog is made per test. ShowFor loads a distribution and shows the dialog without blocking,
// the test then types, ticks and presses Ok, and ApplyTo is called by the test itself to write the
// settings into a distribution. That split lets a test look at the dialog's result, or alter the
// target, between Ok and the writing.
class MCDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs an application object before the first widget is constructed, so this comes before
    // the dialog.
    platform::testing::WidgetApp();
    dialog = std::make_unique<TFormMCParameterDistribution>();
  }
  void TearDown() override { dialog.reset(); }

  // Shown for the distribution, not modally, so that the test drives it.
  void ShowFor(TParameterDistribution* d, bool lot = false) {
    // Several tests show the same dialog more than once, and show() does nothing on a visible
    // widget. Hiding it first makes the next show() a real one for the new distribution.
    dialog->hide();
    dialog->LoadFrom(d);
    dialog->m_target = d;
    // The target and the mode are set before show(), so whatever the dialog does on being shown
    // already finds them.
    dialog->m_lot = lot;
    dialog->show();
    QApplication::processEvents();
  }
  void ChooseType(const char* type) {
    QComboBox* box = dialog->ComboBoxRandomType;
    const int at = box->findText(type);
    // findText gives -1 for a missing entry, and passing that on would silently leave the box with
    // no type chosen.
    ASSERT_GE(at, 0) << type;
    box->setCurrentIndex(at);
    QApplication::processEvents();
  }
  // These controls are enabled or disabled together by the random type. The two cut-off edits are
  // left out because they also depend on their tick boxes, and the memo and the load button
  // because they stay enabled for a fixed value and a value list.
  std::vector<QWidget*> RandomControls() const {
    return {dialog->EditGroup,         dialog->EditTolerance,     dialog->CheckBoxMaxCutoff,
            dialog->CheckBoxMinCutoff, dialog->LabelGroup,        dialog->LabelTolerance,
            dialog->LabelCutoffMax,    dialog->LabelCutoffMin,    dialog->EditLotName,
            dialog->LabelLotName,      dialog->CheckBoxUseLot};
  }
  // Splitting an empty text gives one empty string, so an empty memo counts as one line, not none.
  QStringList MemoLines() const { return dialog->MemoValues->toPlainText().split('\n'); }

  std::unique_ptr<TFormMCParameterDistribution> dialog;
};

TEST_F(MCDialog, OkStoresWhatEachRandomTypeSets) {
  // The first distribution of the table carries a 5 % gaussian in group "2" into "Fixed".
  auto fivePercent = Fresh();
  fivePercent->disttype = zantrax::kDistGaussian;
  fivePercent->tolerance = 5;
  fivePercent->group = "2";

  {
    SCOPED_TRACE("truncated normal");
    auto d = Fresh();
    ShowFor(d.get());
    ChooseType("Truncated Normal");
    TypeInto(dialog->EditTolerance, "10");
    Tick(dialog->CheckBoxPercentTol, true);
    Tick(dialog->CheckBoxMaxCutoff, true);
    // The suffix k scales by 1000, so 1.1k is stored as 1100. The cut-off is an absolute value
    // although the tolerance is a percentage; with the base of 1k, 10 % is 100, and the two limits
    // happen to meet at 1100.
    TypeInto(dialog->EditCutoffMax, "1.1k");
    Click(dialog->LMDButtonOK);
    EXPECT_EQ(dialog->result(), 1);
    dialog->ApplyTo(d.get());
    EXPECT_EQ(d->disttype, zantrax::kDistGaussian);
    EXPECT_EQ(d->tolerance, 10);
    EXPECT_TRUE(d->isPercentTol);
    EXPECT_EQ(d->cutoffMax, 1100);
    EXPECT_TRUE(d->useCutoffMax);
    EXPECT_FALSE(d->useCutoffMin);
  }
  {
    SCOPED_TRACE("fixed after a 5 % gaussian");
    ShowFor(fivePercent.get());
    EXPECT_EQ(dialog->EditGroup->text(), "2");
    // The cut-off and the lot are set while the type is still gaussian. Choosing Fixed disables
    // these controls, and Click would then fail its check that the widget is enabled.
    Tick(dialog->CheckBoxMinCutoff, true);
    TypeInto(dialog->EditCutoffMin, "900");
    Tick(dialog->CheckBoxUseLot, true);
    TypeInto(dialog->EditLotName, "LotR");
    ChooseType("Fixed");
    Click(dialog->LMDButtonOK);
    EXPECT_EQ(dialog->result(), 1);
    dialog->ApplyTo(fivePercent.get());
    EXPECT_EQ(fivePercent->disttype, zantrax::kDistFixed);
    EXPECT_EQ(fivePercent->tolerance, 5) << "kept";
    EXPECT_EQ(fivePercent->group, "2") << "kept";
    // The cut-off and the lot are stored from controls that are disabled by now: the type decides
    // what can be edited, not whether these settings are written.
    EXPECT_EQ(fivePercent->cutoffMin, 900);
    EXPECT_TRUE(fivePercent->useCutoffMin);
    EXPECT_TRUE(fivePercent->useLot);
    EXPECT_EQ(fivePercent->lotName, "LotR");
  }
  {
    SCOPED_TRACE("extremes, absolute");
    auto d = Fresh();
    ShowFor(d.get());
    ChooseType("Extreme Values");
    TypeInto(dialog->EditTolerance, "50");
    // Without the tick, 50 is an amount in the parameter's own unit. The number is stored the same
    // way in both cases, so only the flag tells 50 ohms from 50 %.
    Tick(dialog->CheckBoxPercentTol, false);
    Tick(dialog->CheckBoxMaxCutoff, false);
    Click(dialog->LMDButtonOK);
    dialog->ApplyTo(d.get());
    EXPECT_EQ(d->disttype, zantrax::kDistExtremes);
    EXPECT_EQ(d->tolerance, 50);
    EXPECT_FALSE(d->isPercentTol);
  }
  {
    SCOPED_TRACE("discrete value list");
    auto d = Fresh();
    ShowFor(d.get());
    ChooseType("Discrete Value List");
    dialog->MemoValues->setPlainText("1\n2\n3");
    Click(dialog->LMDButtonOK);
    dialog->ApplyTo(d.get());
    EXPECT_EQ(d->disttype, zantrax::kDistArbitrary);
    ASSERT_EQ(d->valueList.size(), 3u);
    // The lines keep their order: index 0 holds 1, index 1 holds 2 and index 2 holds 3.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(d->valueList[i].GetDouble(), i + 1.0);
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(MCDialog, ATextThatIsNoNumberKeepsTheDialogOpenWithItsMessage) {
  struct Case {
    const char* what;
    // Pointers to members let the table name a widget, which the loop then looks up in the
    // fixture's dialog. A null box marks the tolerance cases, which have no tick box to set.
    QLineEdit* TFormMCParameterDistribution::*edit;
    QCheckBox* TFormMCParameterDistribution::*box;
    const char* text;
  };
  const Case cases[] = {
      {"tolerance with a comma", &TFormMCParameterDistribution::EditTolerance, nullptr, "1,5"},
      {"tolerance of words", &TFormMCParameterDistribution::EditTolerance, nullptr, "ten"},
      {"maximum cut-off", &TFormMCParameterDistribution::EditCutoffMax,
       &TFormMCParameterDistribution::CheckBoxMaxCutoff, "1.1.k"},
      {"minimum cut-off", &TFormMCParameterDistribution::EditCutoffMin,
       &TFormMCParameterDistribution::CheckBoxMinCutoff, "low"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::testing::Messages().Clear();
    auto d = Fresh();
    ShowFor(d.get());
    ChooseType("Uniform");
    // A valid tolerance goes in first, so in the cut-off cases the cut-off is the only text that
    // can be refused. The tolerance cases overwrite it two steps further on.
    TypeInto(dialog->EditTolerance, "10");
    // The box must be ticked before the typing, because its edit is disabled until then and would
    // drop the keys.
    if (c.box) Tick(dialog.get()->*c.box, true);
    TypeInto(dialog.get()->*c.edit, c.text);
    // Clears a result left from before, so that 0 after the click shows that Ok did not accept.
    dialog->setResult(0);
    Click(dialog->LMDButtonOK);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
    EXPECT_EQ(dialog->result(), 0);
    ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
    EXPECT_EQ(platform::testing::Messages().Last().text, std::string("'") + c.text +
                                                             "' is not a number.");
    EXPECT_EQ(platform::testing::Messages().Last().caption, "Error");
    // The dialog is shared by the cases, so the cut-off is switched off again before the next one
    // begins.
    if (c.box) Tick(dialog.get()->*c.box, false);
  }
  // "µ" from the shown engineering form reads as micro; an unticked cut-off is not read.
  platform::testing::Messages().Clear();
  auto d = Fresh();
  ShowFor(d.get());
  ChooseType("Uniform");
  // The two escaped bytes are the micro sign in UTF-8. The text 2µ reads as 2 times 10 to the
  // power -6, which is the 2e-6 expected below.
  TypeInto(dialog->EditTolerance, "2\xC2\xB5");
  // setText also works on a disabled edit, where typed keys would be dropped. The bad text has to
  // be present to show that Ok ignores it while its box is unticked.
  dialog->EditCutoffMin->setText("low");
  Tick(dialog->CheckBoxMinCutoff, false);
  Click(dialog->LMDButtonOK);
  EXPECT_EQ(dialog->result(), 1);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  // Set after Ok and before ApplyTo, so 7 is what the distribution holds at the moment of writing.
  // The text "low" gives no number to replace it.
  d->cutoffMin = 7;
  dialog->ApplyTo(d.get());
  EXPECT_DOUBLE_EQ(d->tolerance, 2e-6);
  EXPECT_EQ(d->cutoffMin, 7) << "a cut-off that is no number keeps its value";
}

TEST_F(MCDialog, TheRandomTypeAndTheLotModeSetTheControlsStates) {
  auto d = Fresh();
  ShowFor(d.get());
  for (const char* type : {"Fixed", "Discrete Value List"}) {
    SCOPED_TRACE(type);
    ChooseType(type);
    for (QWidget* w : RandomControls()) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(dialog->EditCutoffMax->isEnabled());
    EXPECT_FALSE(dialog->EditCutoffMin->isEnabled());
    EXPECT_TRUE(dialog->MemoValues->isEnabled());
    EXPECT_TRUE(dialog->ButtonLoadFromFile->isEnabled());
  }
  for (const char* type : {"Uniform", "Gaussian (Normal)", "Truncated Normal", "Extreme Values"}) {
    SCOPED_TRACE(type);
    ChooseType(type);
    for (QWidget* w : RandomControls()) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    // Both boxes are unticked first because the previous type in the loop leaves them ticked.
    // Ticking them one at a time then shows that either edit follows its own box and not the other
    // one.
    Tick(dialog->CheckBoxMaxCutoff, false);
    Tick(dialog->CheckBoxMinCutoff, false);
    EXPECT_FALSE(dialog->EditCutoffMax->isEnabled());
    EXPECT_FALSE(dialog->EditCutoffMin->isEnabled());
    Tick(dialog->CheckBoxMaxCutoff, true);
    EXPECT_TRUE(dialog->EditCutoffMax->isEnabled());
    EXPECT_FALSE(dialog->EditCutoffMin->isEnabled());
    Tick(dialog->CheckBoxMinCutoff, true);
    EXPECT_TRUE(dialog->EditCutoffMin->isEnabled());
  }
  EXPECT_EQ(dialog->windowTitle(), "Parameter Distribution Settings");
  EXPECT_TRUE(dialog->ctlProperty->isReadOnly());
  EXPECT_EQ(dialog->ctlProperty->text(), "R1.resistance");
  // isVisible() is true only while the parents are visible too, so this check needs the dialog on
  // the screen.
  for (QWidget* w : std::vector<QWidget*>{dialog->EditLotName, dialog->LabelLotName,
                                          dialog->CheckBoxUseLot})
    EXPECT_TRUE(w->isVisible());

  // In contrast to Fresh(), this distribution has no part, no parameter name and no base value, so
  // lot mode must open without them.
  auto lot = std::make_unique<TParameterDistribution>();
  ShowFor(lot.get(), true);
  EXPECT_EQ(dialog->windowTitle(), "Lot Parameter Distribution Settings");
  EXPECT_FALSE(dialog->ctlProperty->isReadOnly());
  for (QWidget* w : std::vector<QWidget*>{dialog->EditLotName, dialog->LabelLotName,
                                          dialog->CheckBoxUseLot})
    EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
  EXPECT_EQ(dialog->CheckBoxUseLot->text(), "Use Lot Distribition");
}

TEST_F(MCDialog, AGaussianLoadsAndShowsItsSettingsAndADiscreteListItsLines) {
  auto d = Fresh();
  d->disttype = zantrax::kDistGaussian;
  d->tolerance = 5;
  d->useCutoffMin = true;
  d->cutoffMin = 950;
  d->useLot = true;
  d->lotName = "LotR";
  // Loading alone, with the dialog still hidden, must already fill the type and the tolerance; the
  // cut-off and the lot are looked at after the showing.
  dialog->LoadFrom(d.get());
  EXPECT_EQ(dialog->ComboBoxRandomType->currentText(), "Gaussian (Normal)");
  EXPECT_EQ(dialog->EditTolerance->text(), "5");
  ShowFor(d.get());
  EXPECT_EQ(dialog->EditCutoffMin->text(), "950");
  EXPECT_TRUE(dialog->CheckBoxMinCutoff->isChecked());
  EXPECT_TRUE(dialog->CheckBoxUseLot->isChecked()) << "the lot it follows";
  EXPECT_EQ(dialog->EditLotName->text(), "LotR");
  // Ok with nothing changed keeps the lot.
  Click(dialog->LMDButtonOK);
  // A copy taken before the writing, so Equals compares the distribution with its own earlier
  // state.
  const TParameterDistribution before(*d);
  int refreshes = 0;
  // The hook stays installed for the second half of the test. The unchanged gaussian leaves the
  // count at 0, and the shortened list then brings it to 1. It refers to a local, so ApplyTo must
  // not run after the body ends.
  dialog->m_changed = [&refreshes] { ++refreshes; };
  dialog->ApplyTo(d.get());
  EXPECT_TRUE(d->Equals(before));
  EXPECT_EQ(refreshes, 0);

  auto list = Fresh();
  list->disttype = zantrax::kDistArbitrary;
  for (const char* v : {"1", "2", "3"}) {
    CValue value;
    value.SetRealFromText(v);
    list->valueList.push_back(value);
  }
  ShowFor(list.get());
  EXPECT_EQ(dialog->ComboBoxRandomType->currentText(), "Discrete Value List");
  EXPECT_EQ(MemoLines(), (QStringList{"1", "2", "3"}));
  // The second line deleted as a user does it: to its end, then the line break before it.
  QTextCursor cursor = dialog->MemoValues->textCursor();
  // From the start, Down reaches the second line and EndOfLine selects its 2. Removing that leaves
  // 1, an empty line and 3; deleting the character before the cursor then joins them to 1 and 3.
  cursor.movePosition(QTextCursor::Start);
  cursor.movePosition(QTextCursor::Down);
  cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.deletePreviousChar();
  // textCursor() returns a copy. Its edits act on the document at once, but the visible cursor
  // moves only when the copy is set back.
  dialog->MemoValues->setTextCursor(cursor);
  Click(dialog->LMDButtonOK);
  dialog->ApplyTo(list.get());
  ASSERT_EQ(list->valueList.size(), 2u);
  EXPECT_EQ(list->valueList[0].GetDouble(), 1);
  EXPECT_EQ(list->valueList[1].GetDouble(), 3);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(MCDialog, LoadFromFileAppendsTheTrimmedLinesOfEveryLoading) {
  const std::filesystem::path dir =
      std::filesystem::path(platform::testing::TempDir()) / "mc_value_files";
  std::filesystem::create_directories(dir);
  const std::string first = (dir / "first.txt").string();
  const std::string second = (dir / "second.txt").string();
  // Binary mode writes the line ends exactly as given on any platform. This file has an empty
  // line, which must be dropped, and blanks around 2k, which must be trimmed.
  std::ofstream(first, std::ios::binary) << "1k\n\n 2k \n";
  // The carriage return must be trimmed as well, or the last line would not equal 4.7k.
  std::ofstream(second, std::ios::binary) << "4.7k\r\n";
  auto d = Fresh();
  ShowFor(d.get());
  dialog->MemoValues->clear();
  QStringList filters;
  QFileDialog::FileMode mode = QFileDialog::AnyFile;
  auto load = [&](const std::string& path) {
    // The handler is prepared before the click, because the click opens the file dialog and does
    // not return until that dialog is closed.
    WhenShown([&, path](QDialog& shown) {
      auto& open = static_cast<QFileDialog&>(shown);
      filters = open.nameFilters();
      mode = open.fileMode();
      // fileNameEdit is the name field of Qt's own file dialog, so this relies on that dialog
      // being shown and not the platform's native one.
      open.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(path));
      // accept() is protected in QFileDialog but public in QDialog. The call goes through the base
      // class and, being virtual, still runs the file dialog's version.
      static_cast<QDialog&>(open).accept();
    });
    Click(dialog->ButtonLoadFromFile);
  };
  load(first);
  EXPECT_EQ(MemoLines(), (QStringList{"1k", "2k"}));
  EXPECT_EQ(filters, (QStringList{"Text files (*.txt)", "All files (*.*)"}));
  // ExistingFiles lets the user pick several files at once and refuses names that do not exist.
  EXPECT_EQ(mode, QFileDialog::ExistingFiles);
  load(second);
  // The second file is added after the lines of the first, so repeated loading builds up one list.
  EXPECT_EQ(MemoLines(), (QStringList{"1k", "2k", "4.7k"}));
  // A cancelled choice adds nothing.
  WhenShown([](QDialog& shown) { shown.reject(); });
  Click(dialog->ButtonLoadFromFile);
  EXPECT_EQ(MemoLines(), (QStringList{"1k", "2k", "4.7k"}));
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace zxtest
