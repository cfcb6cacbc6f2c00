#pragma once
// What the model editor dialogs share of building and exchanging their controls.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <string>

#include "kettrin/KettrinApp.h"
#include "kettrin/ModelListDialogs.h"
#include "kettrin/NameLookups.h"
#include "platform/Messages.h"
#include "skemora/CBehavior.h"

namespace kettrin::model_dialogs {

inline QString ToQ(const std::string& text) { return QString::fromStdString(text); }
inline std::string FromQ(const QString& text) { return text.toStdString(); }

inline QPushButton* MakeButton(QWidget* parent, const char* text, int id) {
  auto* button = new QPushButton(QString::fromUtf8(text), parent);
  button->setObjectName(ControlName(id));
  button->setAutoDefault(false);
  return button;
}

inline QCheckBox* MakeCheck(QWidget* parent, const char* text, int id) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  box->setObjectName(ControlName(id));
  return box;
}

inline QRadioButton* MakeRadio(QWidget* parent, const char* text, int id) {
  auto* radio = new QRadioButton(QString::fromUtf8(text), parent);
  radio->setObjectName(ControlName(id));
  return radio;
}

// Checks the group's button of that id, or none when no button has it.
inline void CheckOnly(QButtonGroup& group, int id) {
  if (QAbstractButton* button = group.button(id)) {
    button->setChecked(true);
    return;
  }
  group.setExclusive(false);
  for (QAbstractButton* button : group.buttons()) button->setChecked(false);
  group.setExclusive(true);
}

// A text over its limit is told and still taken.
inline void CheckTextLength(const std::string& text, std::size_t limit) {
  if (text.size() > limit)
    platform::Alert("Enter no more than " + std::to_string(limit) + " characters.");
}

// The model's category and manufacturer IDs from its texts, a name the lists lack added to them.
inline void ResolveCategoryAndManufacturer(CKettrinApp& app, skemora::CBehavior& model) {
  std::int64_t category = app.CategoryPathToID(model.category);
  if (category == -1) category = GetOrAddCategoryID(model.category);
  model.categoryID = static_cast<std::int32_t>(category);
  std::int64_t manufacturer = ManufacturerNameToID(model.manufacturer);
  if (manufacturer == -1) manufacturer = GetOrAddManufacturerID(model.manufacturer);
  model.manufacturerID = static_cast<std::int32_t>(manufacturer);
}

// A control the form keeps without a function: made hidden and disabled.
inline void MakeInert(QWidget* control) {
  control->setVisible(false);
  control->setEnabled(false);
}

// The selected line, -1 for none.
inline int SelectedLine(const QListWidget& list) {
  const int row = list.currentRow();
  return row >= 0 && list.item(row) && list.item(row)->isSelected() ? row : -1;
}

// Selects the line (none for -1) without a selection change.
inline void SelectLine(QListWidget& list, int row) {
  const QSignalBlocker quiet(list);
  if (row < 0 || row >= list.count()) {
    list.clearSelection();
    list.setCurrentRow(-1);
    return;
  }
  list.setCurrentRow(row);
  list.item(row)->setSelected(true);
}

}  // namespace kettrin::model_dialogs
