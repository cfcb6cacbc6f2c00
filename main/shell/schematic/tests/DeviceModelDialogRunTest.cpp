// The diode's property dialog in the program as it starts for a user: the starter database's
// 1N4148 placed as the part chooser places it, opened by a double click in the real control's view, its model parameter
// and area set through the dialog's widgets; the control's deck carries them, and Cancel leaves
// the part as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "RealEngineSupport.h"
#include "platform/Text.h"

namespace zxtest {
namespace {

class DeviceModelDialogRun : public NewcomerWalk {
 protected:
  // A double click on the first dark pixel the view draws near the point a part was dropped
  // at (searched from above it, left to right): where the part's own drawing is.
  void DoubleClickPart(QPoint at) {
    const QImage image = SheetPort()->grab().toImage();
    QPoint hit(-1, -1);
    for (int y = std::max(0, at.y() - 40); y < at.y() + 60 && hit.x() < 0; ++y)
      for (int x = std::max(0, at.x() - 40); x < at.x() + 60; ++x)
        if (x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 40) {
          hit = {x, y};
          break;
        }
    ASSERT_GE(hit.x(), 0) << "nothing drawn near the part";
    DoubleClickAt(hit + QPoint(2, 2));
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
    DoubleClickPart(at);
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
    DoubleClickPart(at);
    ASSERT_TRUE(dialog.shown);
  }
  const std::string after = Body();
  const std::string edited = LineOf(after, d);
  EXPECT_NE(edited.find(" area = 2.000000000000e+00"), std::string::npos) << edited;
  const std::string card = LineOf(after, ".model " + modelName);
  EXPECT_NE(platform::AsciiLower(card).find(" " + platform::AsciiLower(keyword) +
                                            " = 7.500000000000e-09"),
            std::string::npos)
      << after;
  EXPECT_EQ(LineOf(before, ".model " + modelName).find("7.500000e-09"), std::string::npos);
}

// Each model parameter of the placed diode is described: a click on the "n" row shows the
// engine's words for it, and no row of the list goes without a description.
TEST_F(DeviceModelDialogRun, AClickedModelParameterShowsItsDescription) {
  if (HasFatalFailure()) return;
  const QPoint at(300, 200);
  ASSERT_FALSE(PlaceAt("1N4148", at).empty());
  std::string line, name, description;
  std::vector<std::string> undescribed;
  {
    OnDialog dialog(watchdog, [&](QDialog& dlg) {
      auto* list = Named<QListWidget>(dlg, "params");
      if (!list) return;
      for (int i = 0; i < list->count(); ++i) {
        const QString text = list->item(i)->text();
        if (text.section('\t', 1, 1).isEmpty()) undescribed.push_back(text.toStdString());
        if (text.section('\t', 0, 0) != "n") continue;
        list->scrollToItem(list->item(i));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(i)).center());
        line = text.toStdString();
      }
      description = dlg.findChild<QLabel*>("description")->text().toStdString();
      name = dlg.findChild<QLabel*>("paramName")->text().toStdString();
      dlg.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    DoubleClickPart(at);
    ASSERT_TRUE(dialog.shown) << "a double click on the diode opened nothing";
  }
  EXPECT_EQ(line, "n\tEmission Coefficient\t1.8");
  EXPECT_EQ(name, "n");
  EXPECT_EQ(description, "Emission Coefficient");
  for (const std::string& row : undescribed) ADD_FAILURE() << "no description: " << row;
}

// The forward drop of a diode on the divider's middle (5 V through 1k, 1k below): the current
// left after the lower resistor, I = (5 - V) / 1k - V / 1k, through n Vt ln(1 + I / (IS area))
// and RS / area, solved by fixed-point steps.
double DiodeOnDivider(double is, double n, double rs, double area) {
  const double vt = 1.380649e-23 * 300.15 / 1.602176634e-19;
  double v = 0.6;
  for (int k = 0; k < 200; ++k) {
    const double i = (5.0 - v) / 1000.0 - v / 1000.0;
    v = n * vt * std::log(1.0 + i / (is * area)) + i * rs / area;
  }
  return v;
}

// A 1N4148 (IS 2.5n, N 1.8, RS 0.6) across the lower resistor of the 5 V divider, its
// saturation current made 7.5n and its area 2 in the dialog before the run: ngspice's operating
// point is that of the edited diode, some 80 mV below the starter model's.
TEST_F(DeviceModelDialogRun, NgspiceRunsTheDiodeAsTheDialogSetIt) {
  if (HasFatalFailure()) return;
  const DividerParts divider = PlaceDivider();
  ASSERT_TRUE(divider.Placed());
  // Below the divider's row, where the drop point lies on the drawn diode.
  const QPoint at(300, 250);
  const std::string d = PlaceAt("1N4148", at);
  ASSERT_FALSE(d.empty());
  {
    OnDialog dialog(watchdog, [&](QDialog& dlg) {
      auto* value = Named<QLineEdit>(dlg, "value");
      auto* area = Named<QLineEdit>(dlg, "area");
      auto* list = Named<QListWidget>(dlg, "params");
      if (!value || !area || !list) return;
      EXPECT_EQ(list->item(0)->text().section('\t', 0, 0), "is");
      EXPECT_EQ(value->text(), "2.5n");
      value->setFocus();
      value->selectAll();
      QTest::keyClicks(value, "7.5n");
      QTest::keyClicks(area, "2");
      Ok(dlg)->click();
    });
    DoubleClickPart(at);
    ASSERT_TRUE(dialog.shown) << "a double click on the diode opened nothing";
  }
  Nets nets = divider.Wiring();
  nets[1].second.push_back(d + ":A");
  nets[2].second.push_back(d + ":K");
  PassedOnEngine engine;
  std::string deck;
  const double v = WiredOperatingPoint(engine, nets, "2", &deck);
  EXPECT_NE(deck.find("area = 2"), std::string::npos) << deck;
  EXPECT_NEAR(v, DiodeOnDivider(7.5e-9, 1.8, 0.6, 2), 2e-3) << deck;
  EXPECT_GT(DiodeOnDivider(2.5e-9, 1.8, 0.6, 1) - v, 0.07) << deck;
}

}  // namespace
}  // namespace zxtest
