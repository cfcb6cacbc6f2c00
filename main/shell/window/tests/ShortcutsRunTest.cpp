// The keys as the program shows them and as they work: the help page's table of keys names the
// key each menu item holds, and the keys it names work in the program as shipped (its own
// start-up, the real schematic control, the starter parts database): Ctrl+X closes a graph
// window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

#include "DrawnByClicks.h"
#include "MainMenus.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

using zantrax::shell::MenuKind;

// The help page's table of keys, each row's two cells as plain text ("Ctrl+F9", "Edit Part
// Properties (...)").
std::vector<std::pair<std::string, std::string>> HelpKeyRows() {
  const std::filesystem::path page =
      std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "Zantrax5.html";
  QString text = QString::fromStdString(ReadWhole(page));
  const qsizetype from = text.indexOf("id=\"Keys\"");
  text = text.mid(from, text.indexOf("</table>", from) - from);
  std::vector<std::pair<std::string, std::string>> rows;
  static const QRegularExpression row("<tr><td>(.*?)</td><td>(.*?)</td></tr>");
  static const QRegularExpression tag("<[^>]*>");
  for (auto it = row.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    rows.emplace_back(QString(m.captured(1)).remove(tag).toStdString(),
                      QString(m.captured(2)).remove(tag).toStdString());
  }
  return rows;
}

// The row of the page that names the item; empty cells when none does.
std::pair<std::string, std::string> RowNaming(
    const std::vector<std::pair<std::string, std::string>>& rows, const std::string& item) {
  for (const auto& r : rows)
    if (r.second.find(item) != std::string::npos) return r;
  return {};
}

// Each key the page gives an item is the key that item holds in its window's menu, and no
// menu shows a key beside an item the key does not run.
TEST(HelpPageKeys, EachKeyThePageNamesIsTheKeyItsMenuItemHolds) {
  QtApp();
  const auto rows = HelpKeyRows();
  ASSERT_GT(rows.size(), 20u) << "the page's table of keys";
  const struct {
    MenuKind kind;
    const char* caption;  // the menu item
    const char* key;      // the key it holds
    const char* named;    // what the page calls it
  } items[] = {
      {MenuKind::Schematic, "Voltage Source (&V)", "Ctrl+Alt+V", "Place a voltage source"},
      {MenuKind::Schematic, "Resistor (simple) (&R)", "F4", "Place a resistor"},
      {MenuKind::Schematic, "Capacitor (&C)", "Ctrl+Alt+C", "Place a capacitor"},
      {MenuKind::Schematic, "Ground (&0)", "F3", "Place a ground"},
      {MenuKind::Schematic, "Voltage", "Ctrl+Alt+P", "Place a voltage probe"},
      {MenuKind::Schematic, "Repeat &Place Device", "Space", "Repeat Place Device"},
      {MenuKind::Schematic, "Select &All", "Ctrl+A", "Select All"},
      {MenuKind::Schematic, "&Rotate Clockwise", "Ctrl+R", "Rotate the selection clockwise"},
      {MenuKind::Schematic, "&Rotate CounterClockwise", "Ctrl+Alt+R", "counterclockwise"},
      {MenuKind::Schematic, "Edit Part Display...", "F6", "Edit Part Display"},
      {MenuKind::Schematic, "Edit &Part Properties...", "F9", "Edit Part Properties"},
      {MenuKind::Schematic, "Edit &Device Properties...", "Shift+F9", "Edit Device Properties"},
      {MenuKind::Schematic, "Edit Simulation &Model...", "F7", "Edit Simulation Model"},
      {MenuKind::Schematic, "Edit &Symbol...", "F8", "Edit Symbol"},
      {MenuKind::Schematic, "Fit Circuit in View", "Home", "Fit Circuit in View"},
      {MenuKind::Schematic, "Run", "F5", "Run live"},
      {MenuKind::Schematic, "Run Test Batch...", "Ctrl+F5", "Run Test Batch"},
      {MenuKind::Schematic, "&New Schematic Project", "Ctrl+N", "New Schematic Project"},
      {MenuKind::Schematic, "Open Project...", "Ctrl+O", "Open Project"},
      {MenuKind::Graph, "Walk", "F7", "Walk / Step"},
      {MenuKind::Graph, "Step", "F8", "Walk / Step"},
      {MenuKind::Graph, "&Save Graph", "Ctrl+S", "Save Graph"},
      {MenuKind::Graph, "Close Graph", "Ctrl+X", "Close Graph"},
      {MenuKind::Table, "&Copy Table To Clipboard", "Ctrl+C", "Copy Table To Clipboard"},
      {MenuKind::Main, "&Contents", "F1", "This help"},
  };
  QWidget owner;
  for (const auto& i : items) {
    QMenu* menu = zantrax::shell::BuildKindMenu(i.kind, &owner, {});
    QAction* item = zantrax::shell::FindMenuItem(menu->actions(), i.caption);
    ASSERT_NE(item, nullptr) << i.caption;
    EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(i.key))) << i.caption;
    const auto [keys, does] = RowNaming(rows, i.named);
    ASSERT_FALSE(does.empty()) << "the page names no \"" << i.named << "\"";
    // "F9 or Ctrl+F9" holds F9 and Ctrl+F9, but not F9 inside Shift+F9.
    const QRegularExpression key("(^|[ /])" + QRegularExpression::escape(i.key) + "($|[ /])");
    EXPECT_TRUE(QString::fromStdString(keys).contains(key))
        << "\"" << i.named << "\" is given " << keys << ", its menu item " << i.key;
  }
  // The keys the schematic's own menu shows beside the part's commands are named too.
  for (const auto& [named, key] : {std::pair{"Edit Part Properties", "Ctrl+F9"},
                                   std::pair{"Edit Simulation Model", "Ctrl+F7"},
                                   std::pair{"Edit Symbol", "Ctrl+F8"}})
    EXPECT_NE(RowNaming(rows, named).first.find(key), std::string::npos) << named;
  // In the schematic F7 and F8 edit the model and the symbol: its Walk and Step show no key.
  QMenu* schematic = zantrax::shell::BuildKindMenu(MenuKind::Schematic, &owner, {});
  for (const char* caption : {"Walk", "Step"}) {
    QAction* item = zantrax::shell::FindMenuItem(schematic->actions(), caption);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), caption);
    EXPECT_TRUE(item->shortcut().isEmpty()) << caption;
  }
}

using KeysAsShipped = NewcomerWalk;

// A new graph's window, its menu merged: Ctrl+X closes it.
TEST_F(KeysAsShipped, CtrlXClosesTheGraphWindow) {
  if (HasFatalFailure()) return;
  zantrax::CCircuitProject* project = Sheet()->Document()->GetProject();
  ASSERT_NE(project, nullptr);
  const int before = project->m_graphDocs.Count();
  QAction* newGraph = MenuItem("&File", "New Graph");
  ASSERT_NE(newGraph, nullptr);
  newGraph->trigger();
  QApplication::processEvents();
  ASSERT_EQ(project->m_graphDocs.Count(), before + 1);
  auto* window = dynamic_cast<zantrax::GraphWindow*>(
      project->m_graphDocs[before]->AsGraphDoc()->GetGraphForm(false));
  ASSERT_NE(window, nullptr);
  ASSERT_NE(MenuItem("&File", "Close Graph"), nullptr) << "the graph's menu is merged";
  QApplication::setActiveWindow(form.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTest::keyClick(form.get(), Qt::Key_X, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(QTest::qWaitFor([&] { return project->m_graphDocs.Count() == before; }, 3000))
      << "Ctrl+X left the graph open";
  FailOnMessages();
}

}  // namespace
}  // namespace zxtest
