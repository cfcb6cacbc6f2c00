#pragma once
// Clicking and typing into the model editor dialogs' controls by their resource numbers.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "kettrin/ModelListDialogs.h"

namespace kettrin::dialog_test {

inline std::vector<std::string> Lines(const QListWidget& list) {
  std::vector<std::string> lines;
  for (int row = 0; row < list.count(); ++row) lines.push_back(list.item(row)->text().toStdString());
  return lines;
}

inline void Press(QWidget& dialog, int id) {
  auto* button = dialog.findChild<QPushButton*>(ControlName(id));
  ASSERT_NE(button, nullptr) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

inline bool Check(QWidget& dialog, int id) {
  auto* box = dialog.findChild<QCheckBox*>(ControlName(id));
  EXPECT_NE(box, nullptr) << id;
  return box && box->isChecked();
}

// Clicks the check box when it is not in the wanted state.
inline void SetCheck(QWidget& dialog, int id, bool checked) {
  auto* box = dialog.findChild<QCheckBox*>(ControlName(id));
  ASSERT_NE(box, nullptr) << id;
  if (box->isChecked() != checked) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  EXPECT_EQ(box->isChecked(), checked) << id;
}

// Replaces the text of a line or text edit as a user would: select all, delete, type.
inline void TypeInto(QWidget& dialog, int id, const QString& text) {
  QWidget* edit = dialog.findChild<QLineEdit*>(ControlName(id));
  if (!edit) edit = dialog.findChild<QPlainTextEdit*>(ControlName(id));
  ASSERT_NE(edit, nullptr) << id;
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  if (!text.isEmpty()) QTest::keyClicks(edit, text);
}

inline void ClickLine(QListWidget& list, int row) {
  ASSERT_LT(row, list.count());
  list.scrollToItem(list.item(row));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(row)).center());
}

}  // namespace kettrin::dialog_test
