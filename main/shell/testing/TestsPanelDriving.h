#pragma once
// Driving the "Tests" side page of the program's main window as a user does: the page opened,
// a row's page and an output page shown, buttons and boxes clicked by name, a grid's row
// clicked, and a set-up form acted on while its button holds it open.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "DialogDriving.h"
#include "MainFormUnit.h"
#include "zantrax/testspanel/TestsFormNew.h"

namespace zxtest {

inline std::string CellOf(const QTableWidget* grid, int column, int row) {
  const QTableWidgetItem* item = grid ? grid->item(row, column) : nullptr;
  return item ? item->text().toStdString() : std::string();
}

// The first row from row 1 whose first two cells read so; -1 when none does.
inline int RowOf(const QTableWidget* grid, const std::string& first, const std::string& second) {
  for (int r = 1; r < grid->rowCount(); ++r)
    if (CellOf(grid, 0, r) == first && CellOf(grid, 1, r) == second) return r;
  return -1;
}

inline void ClickRow(QTableWidget* grid, int row) {
  ASSERT_GE(row, 1);
  QTableWidgetItem* item = grid->item(row, 0);
  grid->scrollToItem(item);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
  QApplication::processEvents();
}

inline void Press(QAbstractButton* b) {
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  QApplication::processEvents();
}

// The side panel's "Tests" button clicked; the panel it shows.
inline zantrax::TTestsFormNew* OpenTestsPage(zantrax::TMainForm& form) {
  QTest::mouseClick(form.LMDSpeedButtonTests, Qt::LeftButton);
  QApplication::processEvents();
  return dynamic_cast<zantrax::TTestsFormNew*>(form.SideForm(zantrax::TMainForm::kTestsTag));
}

// The panel's button or box clicked; a check box on its indicator.
inline void ClickNamed(zantrax::TTestsFormNew& panel, const char* name) {
  auto* b = qobject_cast<QAbstractButton*>(panel.Control(name));
  ASSERT_NE(b, nullptr) << name;
  ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
  QTest::mouseClick(b, Qt::LeftButton, {},
                    qobject_cast<QCheckBox*>(b) ? QPoint(6, b->height() / 2) : b->rect().center());
  QApplication::processEvents();
}

// The row of the button ("LMDButtonTran") opened (again when it is open) and the output page
// shown.
inline void OpenRowOutputPage(zantrax::TTestsFormNew& panel, const std::string& row,
                              QWidget* page) {
  // A row already open shows its collapse button in place of its row button.
  if (panel.Control(row.c_str())->isHidden()) ClickNamed(panel, (row + "2").c_str());
  ClickNamed(panel, row.c_str());
  panel.PageControl2->setCurrentWidget(page);
  QApplication::processEvents();
}

// The DC Bias row opened (again when it is open) and the output page shown.
inline void OpenOpOutputPage(zantrax::TTestsFormNew& panel, QWidget* page) {
  OpenRowOutputPage(panel, "LMDButtonOp", page);
}

// The panel's button clicked and the set-up form of type F it opens acted on while it is up;
// whether it came.
template <typename F>
bool WithSetUpForm(QTimer& watchdog, zantrax::TTestsFormNew& panel, const char* button,
                   const std::function<void(F&)>& act) {
  bool came = false;
  OnDialog dialog(watchdog, [&](QDialog& d) {
    auto* f = dynamic_cast<F*>(&d);
    if (!f) return;
    came = true;
    act(*f);
  });
  ClickNamed(panel, button);
  QApplication::processEvents();
  return came;
}

}  // namespace zxtest
