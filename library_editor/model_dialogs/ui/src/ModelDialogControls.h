#pragma once
// What the model editor dialogs share of building and exchanging their controls.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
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
// An empty text is no category or manufacturer (-1): the lookups would add a nameless category.
inline void ResolveCategoryAndManufacturer(CKettrinApp& app, skemora::CBehavior& model) {
  std::int64_t category = -1;
  if (!model.category.empty()) {
    category = app.CategoryPathToID(model.category);
    if (category == -1) category = GetOrAddCategoryID(model.category);
  }
  model.categoryID = static_cast<std::int32_t>(category);
  std::int64_t manufacturer = -1;
  if (!model.manufacturer.empty()) {
    manufacturer = ManufacturerNameToID(model.manufacturer);
    if (manufacturer == -1) manufacturer = GetOrAddManufacturerID(model.manufacturer);
  }
  model.manufacturerID = static_cast<std::int32_t>(manufacturer);
}

// The fields of a model's "General" page, laid out in rows 0 to 5 of its grid; the two "..."
// buttons beside the category and the manufacturer are left to the page to connect.
struct ModelGeneralFields {
  QLineEdit* name;
  QComboBox* category;
  QPlainTextEdit* description;
  QComboBox* type;
  QLineEdit* keywords;
  QComboBox* manufacturer;
  QPushButton* editCategories;
  QPushButton* editManufacturers;
};

// Page names the controls (Page::kName and the rest).
template <class Page>
ModelGeneralFields AddModelGeneralFields(Page* page, QGridLayout& grid) {
  constexpr int kModelTypeLabel = 1123;
  ModelGeneralFields f{};
  f.name = new QLineEdit(page);
  f.name->setObjectName(ControlName(Page::kName));
  f.category = new QComboBox(page);
  f.category->setObjectName(ControlName(Page::kCategory));
  f.category->setEditable(true);
  f.category->setInsertPolicy(QComboBox::NoInsert);
  f.description = new QPlainTextEdit(page);
  f.description->setObjectName(ControlName(Page::kDescription));
  f.description->setFixedHeight(60);
  f.type = new QComboBox(page);
  f.type->setObjectName(ControlName(Page::kModelType));
  f.keywords = new QLineEdit(page);
  f.keywords->setObjectName(ControlName(Page::kKeywords));
  f.manufacturer = new QComboBox(page);
  f.manufacturer->setObjectName(ControlName(Page::kManufacturer));
  f.manufacturer->setEditable(true);
  f.manufacturer->setInsertPolicy(QComboBox::NoInsert);
  f.editCategories = MakeButton(page, "...", Page::kEditCategories);
  f.editManufacturers = MakeButton(page, "...", Page::kEditManufacturers);
  grid.addWidget(new QLabel("Model Name", page), 0, 0);
  grid.addWidget(f.name, 0, 1);
  grid.addWidget(new QLabel("Category", page), 1, 0);
  grid.addWidget(f.category, 1, 1);
  grid.addWidget(f.editCategories, 1, 2);
  grid.addWidget(new QLabel("Description", page), 2, 0);
  grid.addWidget(f.description, 2, 1);
  auto* typeLabel = new QLabel("Model Type", page);
  typeLabel->setObjectName(ControlName(kModelTypeLabel));
  grid.addWidget(typeLabel, 3, 0);
  grid.addWidget(f.type, 3, 1);
  grid.addWidget(new QLabel("Keywords", page), 4, 0);
  grid.addWidget(f.keywords, 4, 1);
  grid.addWidget(new QLabel("Manufacturer", page), 5, 0);
  grid.addWidget(f.manufacturer, 5, 1);
  grid.addWidget(f.editManufacturers, 5, 2);
  return f;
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
