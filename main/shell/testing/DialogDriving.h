#pragma once
// Driving the program's own dialogs and menus as a user does: a modal dialog acted on once it
// is shown, its widgets found by name, a row of the source sheet's parameter list set, and a
// menu's item found by its caption, a list's item chosen in its drop-down, and the file dialog
// answered by typing a path.
#include <gtest/gtest.h>

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <utility>

namespace zxtest {

// Types the path into the file dialog the program shows next and presses Enter, as a user does.
inline void AnswerNextFileDialog(const std::string& path, bool& asked) {
  QTimer::singleShot(0, [path, &asked] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    asked = true;
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!name) {
      ADD_FAILURE() << "no file name field";
      dialog->reject();
      return;
    }
    dialog->activateWindow();
    QApplication::setActiveWindow(dialog);
    name->setFocus();
    name->clear();
    QTest::keyClicks(name, QString::fromStdString(path));
    if (QCompleter* completion = name->completer())
      if (completion->popup()) completion->popup()->hide();
    QTest::keyClick(name, Qt::Key_Return);
    if (dialog->isVisible()) dialog->reject();
  });
}

// Triggers the item and answers the file dialog it shows with the path; whether it asked.
inline bool TriggerAnsweringFileDialog(QAction& item, const std::string& path) {
  bool asked = false;
  AnswerNextFileDialog(path, asked);
  item.trigger();
  QApplication::processEvents();
  return asked;
}

// The menu's item of the caption, looked for in its submenus too; null for none.
inline QAction* FindItem(QMenu* menu, const QString& caption) {
  for (QAction* item : menu->actions()) {
    if (item->text() == caption) return item;
    if (item->menu())
      if (QAction* inner = FindItem(item->menu(), caption)) return inner;
  }
  return nullptr;
}

// The item of the caption in any of the window's main menus; null for none.
inline QAction* MainMenuItem(QMainWindow& window, const QString& caption) {
  for (QAction* top : window.menuBar()->actions())
    if (top->menu())
      if (QAction* item = FindItem(top->menu(), caption)) return item;
  return nullptr;
}

// The item chosen with the mouse in the list's drop-down.
inline void ChooseWithMouse(QComboBox* box, const QString& item) {
  const int index = box->findText(item);
  ASSERT_GE(index, 0) << item.toStdString();
  QTest::mouseClick(box, Qt::LeftButton);
  QAbstractItemView* view = box->view();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
  const QPoint at = view->visualRect(box->model()->index(index, 0)).center();
  QTest::mouseMove(view->viewport(), at);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QApplication::processEvents();
}

// The next modal dialog, acted on once it is shown (the clicks that open it may run the event
// loop before it is there); a dialog still open after the act is closed, so a failed
// expectation cannot leave it waiting for a user. The fixture's watch for unanswered dialogs
// rests meanwhile.
class OnDialog {
 public:
  OnDialog(QTimer& watchdog, std::function<void(QDialog&)> act)
      : watchdog_(watchdog), act_(std::move(act)) {
    watchdog_.stop();
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || shown) return;
      shown = true;
      timer_.stop();
      act_(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
    timer_.start();
  }
  ~OnDialog() { watchdog_.start(); }
  OnDialog(const OnDialog&) = delete;
  OnDialog& operator=(const OnDialog&) = delete;
  bool shown = false;

 private:
  QTimer& watchdog_;
  std::function<void(QDialog&)> act_;
  QTimer timer_;
};

inline QPushButton* Ok(QDialog& d) {
  return d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
}

template <class W>
W* Named(QDialog& d, const char* name) {
  W* w = d.findChild<W*>(name);
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// The source sheet's row of the keyword chosen, its value typed and "&Accept New Value"
// pressed.
inline void SetRow(QDialog& sheet, const QString& keyword, const QString& text) {
  auto* list = Named<QTreeWidget>(sheet, "parameters");
  auto* value = Named<QLineEdit>(sheet, "value");
  auto* accept = Named<QPushButton>(sheet, "acceptValue");
  if (!list || !value || !accept) return;
  const QList<QTreeWidgetItem*> rows = list->findItems(keyword, Qt::MatchExactly, 0);
  ASSERT_EQ(rows.size(), 1) << keyword.toStdString();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                    list->visualItemRect(rows.front()).center());
  value->selectAll();
  value->del();
  QTest::keyClicks(value, text);
  QTest::mouseClick(accept, Qt::LeftButton);
}

}  // namespace zxtest
