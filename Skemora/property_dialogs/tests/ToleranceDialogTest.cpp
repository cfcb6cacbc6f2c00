// "Tolerance Settings for Monte Carlo" filled from a value, driven with QTest and read back.
#include "skemora/ToleranceDialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <string>

#include "platform/WidgetTestSupport.h"
#include "skemora/CValue.h"

namespace skemora {
namespace {

using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// The same distribution goes to the device and the lot tolerance. A group of -1 means none, and by
// default the value has no lot tolerance.
CValue Value(const std::string& tolerance, const std::string& distribution, int group,
             const std::string& lot = "", int lotGroup = -1) {
  CValue v(kTypeReal, -1);
  v.SetText("1k");
  v.SetDeviceTolerance(tolerance, distribution, group);
  v.SetLotTolerance(lot, distribution, lotGroup);
  return v;
}

// A trailing percent sign moves from the text into the box beside it, and spaces are dropped: 2 %
// shows as 2 and %. An empty device tolerance offers the percent sign, but an empty lot tolerance
// does not. A number without the sign leaves the box blank.
TEST(ToleranceDialog, OpensWithTheValuesTolerancesWithoutTheirPercentSigns) {
  WidgetApp();
  const struct {
    const char* tolerance;
    const char* lot;
    const char* shown;
    const char* percent;
    const char* lotShown;
    const char* lotPercent;
  } cases[] = {
      {"5%", "2 %", "5", "%", "2", "%"},
      {"", "", "", "%", "", ""},
      {"0.1 ", "0.3", "0.1", "", "0.3", ""},
  };
  for (const auto& c : cases) {
    CMCToleranceDlg dlg(Value(c.tolerance, "GAUSSIAN", -1, c.lot));
    EXPECT_EQ(dlg.ToleranceEdit()->text(), c.shown) << c.tolerance;
    EXPECT_EQ(dlg.PercentBox()->currentText(), c.percent) << c.tolerance;
    EXPECT_EQ(dlg.LotToleranceEdit()->text(), c.lotShown) << c.lot;
    EXPECT_EQ(dlg.LotPercentBox()->currentText(), c.lotPercent) << c.lot;
  }
  CMCToleranceDlg dlg(Value("5%", "", -1));
  EXPECT_EQ(dlg.windowTitle(), "Tolerance Settings for Monte Carlo");
  EXPECT_EQ(dlg.NoteLabel()->text(),
            "With the percent sign, parameter values are scaled proportionally by the "
            "tolerance.  If there is no percent sign, then the tolerance is applied directly to "
            "the parameter.");
}

TEST(ToleranceDialog, OkStoresPercentGroupsAndDistributions) {
  WidgetApp();
  CValue v = Value("5%", "GAUSSIAN", 3, "", 12);
  CMCToleranceDlg dlg(v);
  EXPECT_EQ(dlg.GroupBox()->currentText(), "3");
  EXPECT_EQ(dlg.DistributionBox()->currentText(), "GAUSSIAN");
  // The blank choice: the tolerance is absolute.
  dlg.PercentBox()->setCurrentIndex(dlg.PercentBox()->findText(" "));
  dlg.Apply(v);
  EXPECT_EQ(v.GetTolerance(), "5");
  EXPECT_EQ(v.GetGroup(), 3);
  EXPECT_EQ(v.GetDistribution(), "GAUSSIAN");
  // Group 12 lies outside the list and survives OK.
  EXPECT_EQ(v.GetLotGroup(), 12);

  // A value without a group selects nothing in the box, index -1, rather than its empty entry.
  // Choosing that entry also stores -1.
  CMCToleranceDlg none(Value("", "", -1));
  EXPECT_EQ(none.GroupBox()->currentIndex(), -1);
  none.ToleranceEdit()->setText("10");
  none.GroupBox()->setCurrentIndex(none.GroupBox()->findText(""));
  none.LotDistributionBox()->setCurrentIndex(none.LotDistributionBox()->findText("UNIFORM"));
  // Applied to v, which still holds group 3, this shows that an empty choice overwrites an older
  // group. The 10 becomes 10% because the box offered the percent sign for an empty tolerance.
  none.Apply(v);
  EXPECT_EQ(v.GetTolerance(), "10%");
  EXPECT_EQ(v.GetGroup(), -1);
  EXPECT_EQ(v.GetLotDistribution(), "UNIFORM");
}

TEST(ToleranceDialog, CancelLeavesTheValueAsItWas) {
  WidgetApp();
  CValue v = Value("5%", "UNIFORM", 2, "1%", 4);
  // The copy allows the whole value to be compared after Cancel, not only the two fields edited
  // below.
  const CValue before = v;
  WhenShown([](QDialog& d) {
    auto& dlg = static_cast<CMCToleranceDlg&>(d);
    dlg.ToleranceEdit()->setText("50");
    dlg.GroupBox()->setCurrentIndex(0);
    dlg.Buttons()->button(QDialogButtonBox::Cancel)->click();
  });
  EXPECT_FALSE(EditValueTolerance(&v, nullptr));
  EXPECT_FALSE(v.Differs(before));
  EXPECT_EQ(v.GetLotGroup(), 4);
  // Without a value the call returns false at once. No handler is waiting here, so a dialog opened
  // by this call would have nobody to close it.
  EXPECT_FALSE(EditValueTolerance(nullptr, nullptr));
}

}  // namespace
}  // namespace skemora
