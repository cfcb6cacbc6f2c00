// The diode's property dialog in the program as it starts for a user: the starter database's
// 1N4148 placed as the part chooser places it, opened by a double click in the real control's view, its model parameter
// and area set through the dialog's widgets; the control's deck carries them, and Cancel leaves
// the part as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "platform/Text.h"
#include "platform/automation/TypedCall.h"

namespace zxtest {
namespace {

using platform::automation::CallText;

class DeviceModelDialogRun : public NewcomerWalk {
 protected:
  std::string Body() {
    Sheet()->Document()->SelectCircuit();
    return CallText(SheetCtl()->control(), MethodId("GetDeckBody"), std::int16_t{1},
                    std::int16_t{0}, std::int16_t{0}, std::int16_t{1}, std::int16_t{0},
                    std::int16_t{0}, std::int16_t{0});
  }
  // The deck's line that starts with the word, in any letter case.
  static std::string LineOf(const std::string& body, const std::string& word) {
    const std::string lower = platform::AsciiLower(body);
    const std::string key = platform::AsciiLower(word) + " ";
    for (std::size_t at = 0; at < body.size();) {
      std::size_t end = body.find('\n', at);
      if (end == std::string::npos) end = body.size();
      if (lower.compare(at, key.size(), key) == 0) {
        std::string line = body.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
      }
      at = end + 1;
    }
    return {};
  }
};

TEST_F(DeviceModelDialogRun, ADoubleClickedDiodeTakesItsModelAndAreaFromTheDialog) {
  if (HasFatalFailure()) return;
  const std::string d = PlaceAt("1N4148", QPoint(300, 200));
  ASSERT_FALSE(d.empty());
  // The part is drawn where it was dropped.
  const QPoint at(300, 200);
  const std::string before = Body();
  const std::string line = LineOf(before, d);
  ASSERT_FALSE(line.empty()) << before;
  ASSERT_EQ(line.find("area"), std::string::npos) << line;

  // Cancel after a model parameter was typed: the deck stays as it was.
  std::string modelName;
  {
    OnDialog dialog(watchdog, [&](QDialog& dlg) {
      EXPECT_EQ(dlg.windowTitle(), "Diode Simulation Properties");
      modelName = dlg.findChild<QLabel*>("modelName")->text().toStdString();
      auto* value = Named<QLineEdit>(dlg, "value");
      if (!value) return;
      value->setFocus();
      value->selectAll();
      QTest::keyClicks(value, "7.5e-9");
      Named<QPushButton>(dlg, "acceptValue")->click();
      dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    DoubleClickAt(at);
    ASSERT_TRUE(dialog.shown) << "a double click on the diode opened nothing";
  }
  EXPECT_FALSE(modelName.empty());
  EXPECT_EQ(Body(), before);

  // The first model parameter and the area set, OK.
  std::string keyword;
  {
    OnDialog dialog(watchdog, [&](QDialog& dlg) {
      auto* list = Named<QListWidget>(dlg, "params");
      auto* value = Named<QLineEdit>(dlg, "value");
      auto* area = Named<QLineEdit>(dlg, "area");
      if (!list || !value || !area || list->count() == 0) return;
      keyword = list->item(0)->text().section('\t', 0, 0).toStdString();
      value->setFocus();
      value->selectAll();
      QTest::keyClicks(value, "7.5e-9");
      QTest::keyClicks(area, "2");
      Ok(dlg)->click();
    });
    DoubleClickAt(at);
    ASSERT_TRUE(dialog.shown);
  }
  const std::string after = Body();
  const std::string edited = LineOf(after, d);
  EXPECT_NE(edited.find(" area = 2.000000e+00"), std::string::npos) << edited;
  const std::string card = LineOf(after, ".model " + modelName);
  EXPECT_NE(platform::AsciiLower(card).find(" " + platform::AsciiLower(keyword) +
                                            " = 7.500000e-09"),
            std::string::npos)
      << after;
  EXPECT_EQ(LineOf(before, ".model " + modelName).find("7.500000e-09"), std::string::npos);
}

}  // namespace
}  // namespace zxtest
