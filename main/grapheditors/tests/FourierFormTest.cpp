// The Fourier form offscreen through QTest, its numbers read back through CValue.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/WidgetTestSupport.h"
#include "zantrax/grapheditors/FourierForm.h"

namespace zxtest {
namespace {

using zantrax::TFormFourier;

// Reads an entry as a number, prefix included, so a test can compare "2m" as 0.002 and need not
// know how the text was written.
double Value(const QLineEdit* entry) { return TFormFourier::EntryValue(*entry); }

class FourierForm : public ::testing::Test {
 protected:
  // The comma expression calls WidgetApp() for its effect and stores 0 in app. Members are built
  // in the order they are declared, so with app below the form a widget would be made before the
  // application exists, which Qt does not allow.
  FourierForm() : app((platform::testing::WidgetApp(), 0)) {}
  void SetUp() override {
    // A window of 1 ms, so the fundamental is 1 / 0.001 = 1000 Hz. Tests change these values
    // before Show(), which is when the entries take them up.
    form.m_startTime = 0;
    form.m_endTime = 1e-3;
    form.m_duration = 1e-3;
  }
  void Show() {
    form.show();
    QApplication::processEvents();
  }
  int app;  // the application comes before the form
  TFormFourier form;
};

// The interval counts run from 64 to 1048576. Fifteen entries fit a doubling at each step, from 2
// to the 6th up to 2 to the 20th, though only the count and both ends are checked.
TEST_F(FourierForm, ShowsTheWindowItsFundamentalAndSamplingFrequency) {
  EXPECT_EQ(form.ComboBoxNumIntervals->count(), 15);
  EXPECT_EQ(form.ComboBoxNumIntervals->itemText(0), "64");
  EXPECT_EQ(form.ComboBoxNumIntervals->itemText(14), "1048576");
  EXPECT_FALSE(form.GroupInterpolation->isEnabled());
  Show();
  EXPECT_DOUBLE_EQ(Value(form.EditStart), 0.0);
  EXPECT_NEAR(Value(form.EditEnd), 1e-3, 1e-15);
  EXPECT_NEAR(Value(form.EditFundamentalFreq), 1000, 1e-9);
  // The sampling frequency is the interval count times the fundamental: 512 x 1000.
  EXPECT_NEAR(Value(form.EditSampleFrequency), 512000, 1e-6);
  EXPECT_FALSE(form.CheckBoxUseDefault->isEnabled()) << "no default period";
  form.ComboBoxNumIntervals->setCurrentText("1024");
  // Choosing another count recomputes it at once, 1024 x 1000, with no need to leave an entry.
  EXPECT_NEAR(Value(form.EditSampleFrequency), 1024000, 1e-6);
  // An end typed and left recomputes both.
  form.EditEnd->setFocus();
  form.EditEnd->selectAll();
  QTest::keyClicks(form.EditEnd, "2m");
  // Moving the focus away is what makes the form take the typed end. The window is then 2 ms, so
  // the fundamental is 500 Hz and the sampling frequency 1024 x 500 = 512000.
  form.EditStart->setFocus();
  QApplication::processEvents();
  EXPECT_NEAR(Value(form.EditFundamentalFreq), 500, 1e-9);
  EXPECT_NEAR(Value(form.EditSampleFrequency), 512000, 1e-6);
}

// A run's last time point is rarely its stop time to the last bit: the entries show short
// numbers that fit them, not fifteen digits cut off at the edge.
TEST_F(FourierForm, AWindowEndingJustShortOfItsStopTimeShowsShortNumbers) {
  struct Case {
    double start, end;
    const char *startText, *endText, *fundamental, *sampling;
  };
  // In the first case 5 ms gives 200 Hz and 512 x 200 = 102.4k; the second runs from 1 ms to 2 ms
  // and gives 1k and 512k; the third, a third of a second, gives 3 Hz and 1.536k.
  for (const Case& c : {Case{0, 4.99999999999885e-3, "0", "5m", "200", "102.4k"},
                        Case{1e-3, 2.00000000000011e-3, "1m", "2m", "1k", "512k"},
                        Case{0, 1.0 / 3.0, "0", "333.333333m", "3", "1.536k"}}) {
    SCOPED_TRACE(c.endText);
    // m_duration stays at 1 ms throughout, yet the expected fundamental follows the end minus the
    // start.
    form.m_startTime = c.start;
    form.m_endTime = c.end;
    Show();
    EXPECT_EQ(form.EditStart->text().toStdString(), c.startText);
    EXPECT_EQ(form.EditEnd->text().toStdString(), c.endText);
    EXPECT_EQ(form.EditFundamentalFreq->text().toStdString(), c.fundamental);
    EXPECT_EQ(form.EditSampleFrequency->text().toStdString(), c.sampling);
    // Measures each text in the entry's own font, so a text wider than its entry fails even when
    // its digits are right.
    for (QLineEdit* entry :
         {form.EditStart, form.EditEnd, form.EditFundamentalFreq, form.EditSampleFrequency})
      EXPECT_LE(entry->fontMetrics().horizontalAdvance(entry->text()), entry->width());
    // Rounding is for show only: the entry must still read back as the end within one part in 1e9.
    EXPECT_NEAR(Value(form.EditEnd), c.end, 1e-9 * c.end);
    // Hidden so that the next case is a new showing, which fills the entries again.
    form.hide();
  }
}

TEST_F(FourierForm, TheDefaultFundamentalIsFixedWhileTicked) {
  // A period of 10 us, which gives 1 / 10e-6 = 100000 Hz. It also enables the check box, which is
  // disabled without a default period.
  form.m_defaultPeriod = 10e-6;
  Show();
  ASSERT_TRUE(form.CheckBoxUseDefault->isEnabled());
  // Clicks near the left edge, on the box itself, because the middle of a wide check box may be
  // empty space that takes no click.
  QTest::mouseClick(form.CheckBoxUseDefault, Qt::LeftButton, {},
                    QPoint(4, form.CheckBoxUseDefault->height() / 2));
  ASSERT_TRUE(form.CheckBoxUseDefault->isChecked());
  EXPECT_NEAR(Value(form.EditFundamentalFreq), 100000, 1e-6);
  EXPECT_TRUE(form.EditFundamentalFreq->isReadOnly());
  EXPECT_FALSE(form.EditFundamentalFreq->isEnabled());
  form.EditEnd->setFocus();
  form.EditEnd->selectAll();
  QTest::keyClicks(form.EditEnd, "2m");
  form.EditStart->setFocus();
  QApplication::processEvents();
  // While the box is ticked, leaving the changed end moves neither number: both are still those of
  // the 1 ms window.
  EXPECT_NEAR(Value(form.EditSampleFrequency), 512000, 1e-6);
  EXPECT_NEAR(Value(form.EditFundamentalFreq), 100000, 1e-6);
  QTest::mouseClick(form.CheckBoxUseDefault, Qt::LeftButton, {},
                    QPoint(4, form.CheckBoxUseDefault->height() / 2));
  EXPECT_FALSE(form.EditFundamentalFreq->isReadOnly());
  EXPECT_TRUE(form.EditFundamentalFreq->isEnabled());
}

TEST_F(FourierForm, TheDialogReturnsTheChoicesOnOkOnly) {
  // Ask shows the form modally and returns the choices, or nothing when it is cancelled.
  zantrax::FourierFormDialog dialog(nullptr);
  zantrax::FourierRequest request;
  request.plotTitles = {"v(a)", "v(b)"};
  request.target = "v(b)";
  request.start = 0;
  request.end = 1e-3;
  // The handler is set up before Ask, which does not return until the form has closed.
  platform::testing::WhenShown([](QDialog& d) {
    auto& f = dynamic_cast<TFormFourier&>(d);
    EXPECT_EQ(f.ComboBoxSignals->count(), 2);
    EXPECT_EQ(f.ComboBoxSignals->currentText(), "v(b)");
    // The request sets no interval count, so 512 is the form's own choice.
    EXPECT_EQ(f.ComboBoxNumIntervals->currentText(), "512");
    f.ComboBoxNumIntervals->setCurrentText("2048");
    f.EditStart->setText("100u");
    QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
  });
  const auto choice = dialog.Ask(request);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->signal, "v(b)");
  // The start comes back as the text typed, not as a number, so the caller has to read "100u"
  // itself.
  EXPECT_EQ(choice->startText, "100u");
  EXPECT_EQ(choice->intervals, "2048");
  // The same request is asked again, this time cancelled, and must give no value at all instead of
  // the old choices.
  platform::testing::WhenShown([](QDialog& d) {
    QTest::mouseClick(dynamic_cast<TFormFourier&>(d).ButtonCancel, Qt::LeftButton);
  });
  EXPECT_FALSE(dialog.Ask(request).has_value());
}

}  // namespace
}  // namespace zxtest
