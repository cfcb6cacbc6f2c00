#pragma once
// The simulator options form driven as a user does: pages shown, cells clicked, values typed
// into a cell's editor and committed with Enter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <string>
#include <string_view>

#include "SpiceSimOptionsForm.h"

namespace zxtest {

// The grid row of the option on its page.
inline int OptionRow(const zantrax::TFormSpiceSimOpts& form, common::OptionGroup group,
                     std::string_view keyword) {
  const auto shown = form.Shown(group);
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i]->def->keyword == keyword) return static_cast<int>(i);
  ADD_FAILURE() << keyword << " is not listed";
  return 0;
}

inline QTableWidget* ShowOptionPage(zantrax::TFormSpiceSimOpts& form, common::OptionGroup group) {
  QTableWidget* grid = form.Grid(group);
  form.PageControl1->setCurrentWidget(grid->parentWidget());
  QApplication::processEvents();
  return grid;
}

// A click on the cell of the option's row, scrolled into view first.
inline void ClickOption(zantrax::TFormSpiceSimOpts& form, common::OptionGroup group,
                        std::string_view keyword, int column) {
  QTableWidget* grid = ShowOptionPage(form, group);
  QTableWidgetItem* item = grid->item(OptionRow(form, group, keyword), column);
  grid->scrollToItem(item);
  QApplication::processEvents();
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
  QApplication::processEvents();
}

inline std::string OptionCell(const zantrax::TFormSpiceSimOpts& form, common::OptionGroup group,
                              std::string_view keyword) {
  return form.Grid(group)->item(OptionRow(form, group, keyword), 2)->text().toStdString();
}

// The text typed into the option's value cell: click, F2, type, Enter.
inline void TypeOption(zantrax::TFormSpiceSimOpts& form, common::OptionGroup group,
                       std::string_view keyword, const QString& text) {
  QTableWidget* grid = ShowOptionPage(form, group);
  // A click on the cell already selected would start the grid's own delayed edit instead.
  if (grid->currentRow() != OptionRow(form, group, keyword) || grid->currentColumn() != 2)
    ClickOption(form, group, keyword, 2);
  QTest::keyClick(grid, Qt::Key_F2);
  // Editors closed before are only deleted later.
  QLineEdit* editor = nullptr;
  for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
    if (e->isVisible()) editor = e;
  ASSERT_NE(editor, nullptr) << keyword << " is not editable";
  editor->selectAll();
  QTest::keyClick(editor, Qt::Key_Delete);
  QTest::keyClicks(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(OptionCell(form, group, keyword), text.toStdString());
}

}  // namespace zxtest
