// The result display forms on their real widgets: every field of the scaling record goes
// through the form (the hidden boxes unchanged), fixed limits as typed; the six steady-state
// switches; Cancel hands nothing back through the installed seam.
#include "skemora/StateDisplayForms.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "platform/WidgetTestSupport.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;

// The check is an EXPECT because an ASSERT can only be used in a function that returns void. A
// missing control is reported by its object name, such as check3108.
template <class W>
W* Child(QWidget& dialog, const QString& name) {
  W* w = dialog.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name.toStdString();
  return w;
}

QCheckBox* Check(QWidget& d, int id) {
  return Child<QCheckBox>(d, QStringLiteral("check%1").arg(id));
}
void Tick(QWidget& d, int id) { QTest::mouseClick(Check(d, id), Qt::LeftButton); }
void Pick(QWidget& d, int id) {
  QTest::mouseClick(Child<QRadioButton>(d, QStringLiteral("radio%1").arg(id)), Qt::LeftButton);
}
// The field is cleared first, since typed keys would otherwise be added to the text already there.
// Sending keys takes the text through the widget's own input handling, which setText() would
// bypass.
void Type(QWidget& d, int id, const QString& text) {
  QLineEdit* edit = Child<QLineEdit>(d, QStringLiteral("edit%1").arg(id));
  edit->clear();
  QTest::keyClicks(edit, text);
}

class StateDisplayFormsTest : public ::testing::Test {
 protected:
  // Qt needs the application object before the first widget is built.
  void SetUp() override { platform::testing::WidgetApp(); }
};

// Both options behind the hidden boxes start as true, so losing them would show up when the record
// is compared.
TEST_F(StateDisplayFormsTest, TheScalingFormShowsThreeGroupsAndHidesTwoBoxes) {
  StateDisplayOptions start;
  start.logBulgeSize = true;
  start.overrideDefaultScaling = true;
  CCircuitStateDisplayDlg d(start, false);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Circuit State Display Options");
  EXPECT_EQ(d.VoltageGroup()->title(), "Voltage Scaling");
  EXPECT_EQ(d.CurrentGroup()->title(), "Branch Current Scaling");
  EXPECT_EQ(d.PowerGroup()->title(), "Part Power Scaling");
  // The search covers each group separately, so a caption placed in the wrong group gives one
  // group a count of 2 and another a count of 0.
  for (QGroupBox* group : {d.VoltageGroup(), d.CurrentGroup(), d.PowerGroup()}) {
    int captions = 0;
    for (QLabel* label : group->findChildren<QLabel*>())
      if (label->text() == "Max/Min Choices") ++captions;
    EXPECT_EQ(captions, 1) << group->title().toStdString();
  }
  // isVisible() is true only for a widget whose parents are shown too, so these checks need the
  // show() above.
  EXPECT_FALSE(Check(d, 3108)->isVisible());
  EXPECT_FALSE(Check(d, 3060)->isVisible());
  EXPECT_TRUE(Check(d, 3062)->isVisible());
  EXPECT_TRUE(Child<QRadioButton>(d, "radio3023")->isChecked());
  // Opened and left alone, the form must give back the same record, hidden options included.
  EXPECT_EQ(d.Options(), start);

  // The second argument alone decides whether box 3108 is shown.
  CCircuitStateDisplayDlg shown(start, true);
  shown.show();
  EXPECT_TRUE(Check(shown, 3108)->isVisible());
}

// The start record also holds values that no step below touches, among them fixedPowerMin. Since
// want begins as a copy of start, each of them has to come back unchanged.
TEST_F(StateDisplayFormsTest, EveryScalingFieldComesBackAsTheUserLeftIt) {
  StateDisplayOptions start;
  start.nodeVoltages = true;
  start.logBulgeSize = true;
  start.overrideDefaultScaling = true;
  start.fixedPowerMin = "1u";
  CCircuitStateDisplayDlg d(start, false);
  d.show();
  Pick(d, 2656);
  Type(d, 3021, "5m");
  Type(d, 3022, "-5m");
  // The current range is not set to fixed, yet the limit typed next is still kept, as 2 mA with
  // its space and unit.
  Pick(d, 3077);
  Type(d, 3025, "2 mA");
  Pick(d, 2664);
  Type(d, 3094, "1k");
  // These nine boxes start unticked, so one click turns each on. They match the nine flags set to
  // true in want.
  for (int id : {3069, 3074, 3062, 3100, 3065, 3067, 3087, 3098, 3096}) Tick(d, id);
  StateDisplayOptions want = start;
  want.voltageRange = kRangeFixed;
  want.fixedVoltageMax = "5m";
  want.fixedVoltageMin = "-5m";
  want.currentRange = kRangeOfItem;
  want.fixedCurrentMax = "2 mA";
  want.powerRange = kRangeFixed;
  want.fixedPowerMax = "1k";
  want.zeroVoltageMidpoint = want.zeroVoltageMinimum = want.logWireColour = true;
  want.zeroCurrentMinimum = want.logArrowSize = want.logArrowColour = true;
  want.zeroPowerMinimum = want.zeroPowerMidpoint = want.logPartColour = true;
  EXPECT_EQ(d.Options(), want);
}

// powerTexts starts on and the other five switches off, so one click on each box tests both
// directions. The voltage limit is not part of this form and must pass through it.
TEST_F(StateDisplayFormsTest, TheSteadyStateFormSwitchesTheSixDisplays) {
  StateDisplayOptions start;
  start.powerTexts = true;
  start.fixedVoltageMax = "3";
  CSteadyStateDisplayDlg d(start);
  d.show();
  EXPECT_EQ(d.windowTitle(), "Steady State Display");
  EXPECT_TRUE(Check(d, 2395)->isChecked());
  for (int id : {2377, 2387, 2384, 2389, 2392, 2395}) Tick(d, id);
  StateDisplayOptions want = start;
  want.nodeVoltages = want.voltageTexts = want.branchCurrents = want.currentTexts = true;
  want.partPower = true;
  want.powerTexts = false;
  EXPECT_EQ(d.Options(), want);
}

TEST_F(StateDisplayFormsTest, TheSeamHandsBackOnOkOnly) {
  QtStateDisplayDialogs seam;
  StateDisplayOptions options;
  // The handler is set up before the call, because the modal dialog keeps EditSteadyState() from
  // returning until a button is clicked.
  WhenShown([](QDialog& d) {
    Tick(d, 2377);
    QTest::mouseClick(Child<QPushButton>(d, "button2"), Qt::LeftButton);
  });
  EXPECT_FALSE(seam.EditSteadyState(options));
  EXPECT_FALSE(options.nodeVoltages);
  // The record refused by Cancel is used again, so this part also starts from the default options.
  // Here button1 is OK, as button2 was Cancel above.
  WhenShown([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Circuit State Display Options");
    Type(d, 3021, "5m");
    QTest::mouseClick(Child<QPushButton>(d, "button1"), Qt::LeftButton);
  });
  EXPECT_TRUE(seam.EditScaling(options));
  EXPECT_EQ(options.fixedVoltageMax, "5m");
}

}  // namespace
}  // namespace skemora
