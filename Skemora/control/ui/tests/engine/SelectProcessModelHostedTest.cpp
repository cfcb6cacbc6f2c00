// The built control library, created by its ProgID, on a copy of the starter database: a diode
// fed 1 mA is double-clicked, "Select Process" pressed and confirmed, and D1N4148 chosen from the
// database in the real "Select Process Model"; the deck carries its card and ngspice the
// voltage of it.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "EngineTestSupport.h"
#include "HostedControlSupport.h"
#include "platform/Text.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/ModelButtons.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

using platform::testing::WhenModalUp;
using testing::DrawnCircuit;
using testing::HostedLibraryTest;
using testing::ProgIdControl;

std::string Deck(ProgIdControl& control) {
  return control.Text("GetDeckBody", std::int16_t{1}, std::int16_t{0}, std::int16_t{0},
                      std::int16_t{1}, std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
}

TEST_F(HostedLibraryTest, SelectProcessPicksADatabaseModelThatTheDeckRuns) {
  const std::string parts = dir_ + "/parts.mdb";
  std::filesystem::copy_file(ZX_STARTER_DATABASE, parts,
                             std::filesystem::copy_options::overwrite_existing);
  DrawnCircuit c;
  c.DrawSymbols();
  // The diode in the middle, where the view's centre falls.
  CPart* i1 = c.Part("I1", "SRC", "CSOURCE", {"+", "-"});
  DrawnCircuit::SourceOf(i1).SetParamByName("dc", "1m");
  CPart* d1 = c.Part("D1", "DIODE", "DIODE", {"A", "K"});
  c.Model(d1, "DMOD", "d", 2, {{"is", "1e-14"}});
  CPart* ground = c.Ground();
  c.Join(i1, 1, d1, 0);
  c.Join(d1, 1, ground, 0);
  c.Join(i1, 0, ground, 0);
  DrawnCircuit::Name(d1, 0, "a");

  ProgIdControl control;
  ASSERT_TRUE(control.Call("SetDatabase", parts).ok());
  control.SendCircuit(c.Text(), 1000);
  QApplication::processEvents();
  auto* view = control.widget()->findChild<QAbstractScrollArea*>("circuitView");
  ASSERT_NE(view, nullptr);
  QWidget* window = control.widget()->window();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  view->setFocus();
  QTest::keyClick(view, Qt::Key_Home);
  QApplication::processEvents();

  std::string steps;
  WhenModalUp("Diode Simulation Properties", [&](QWidget& d) {
    steps += "diode;";
    QPushButton* select = nullptr;
    for (QPushButton* b : d.findChildren<QPushButton*>())
      if (b->text() == "Select Process") select = b;
    ASSERT_NE(select, nullptr);
    WhenModalUp("Select Process Model", [&](QWidget& s) {
      steps += "select;";
      auto* database = s.findChild<QRadioButton*>("databaseModels");
      auto* list = s.findChild<QListWidget*>("modelBin");
      ASSERT_TRUE(database && list);
      database->click();
      // The starter stores its model names in lower case.
      const QList<QListWidgetItem*> found = list->findItems("D1N4148", Qt::MatchFixedString);
      ASSERT_EQ(found.size(), 1);
      list->setCurrentItem(found.front());
      s.findChild<QPushButton*>("select")->click();
    });
    select->click();
  });
  QString seen;
  auto* spy = new QTimer;
  spy->setInterval(10);
  QObject::connect(spy, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      if (!seen.contains(m->windowTitle())) seen += m->windowTitle() + "|";
      const bool ours = m->windowTitle() == "Diode Simulation Properties" ||
                        m->windowTitle() == "Select Process Model" || qobject_cast<QMessageBox*>(m);
      if (auto* other = qobject_cast<QDialog*>(m); other && !ours) other->reject();
    }
  });
  spy->start();
  // The pointer goes over the view until the diode's form opens (another part's form is
  // closed unchanged).
  const QRect area = view->viewport()->rect();
  for (int y = area.top() + 4; y < area.bottom() && steps.empty(); y += 8)
    for (int x = area.left() + 4; x < area.right() && steps.empty(); x += 8) {
      QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, QPoint(x, y));
      QApplication::processEvents();
    }
  for (int k = 0; k < 50 && steps != "diode;select;"; ++k) QTest::qWait(20);
  spy->stop();
  delete spy;
  ASSERT_EQ(steps, "diode;select;") << seen.toStdString() << Deck(control);
  // The question before the form closes, answered Yes (the ground's notes are the pointer's).
  const std::vector<std::string> told = platform::testing::Messages().Texts();
  EXPECT_NE(std::find(told.begin(), told.end(), kCloseToSelectModel), told.end());
  platform::testing::Messages().Clear();

  const std::string deck = Deck(control);
  EXPECT_NE(platform::AsciiLower(deck).find(".model d1n4148 d"), std::string::npos) << deck;
  EXPECT_EQ(platform::AsciiLower(deck).find(".model dmod"), std::string::npos) << deck;
  const auto op = xspice::testing::RunFirstAnalysis(
      "diode at 1 mA\r\n" + deck + ".op\r\n.end\r\n", XS_KIND_OPERATING_POINT);
  ASSERT_FALSE(op.points.empty()) << deck;
  EXPECT_NEAR(op.points.back().real.at("a"), 0.601, 0.002) << deck;
}

}  // namespace
}  // namespace skemora
