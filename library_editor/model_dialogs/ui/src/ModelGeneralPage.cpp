/*
 * Moves the general details of a simulation model between the model, a set of text members and the
 * controls. ReadModelTexts copies a model into the members, UpdateData(true) shows them and
 * UpdateData(false) reads them back, so code that uses the members must call UpdateData(false)
 * first to see what was typed. The lists are filled once, when the page is first shown. Edits end
 * in SetModified, which also notifies the sheet.
 */
#include "kettrin/ModelGeneralPage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>

#include "ModelDialogControls.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/NameLookups.h"
#include "skemora/CBehavior.h"

namespace kettrin {

using namespace model_dialogs;

CModelGeneralPage::CModelGeneralPage(CKettrinApp& app, int mode, const char* objectName,
                                     QWidget* parent)
    : QWidget(parent), app_(app), mode_(mode) {
  setObjectName(objectName);
  setWindowTitle("General");
  grid_ = new QGridLayout(this);
  const ModelGeneralFields fields = AddModelGeneralFields(this, *grid_);
  name_ = fields.name;
  category_ = fields.category;
  description_ = fields.description;
  type_ = fields.type;
  keywords_ = fields.keywords;
  manufacturer_ = fields.manufacturer;

  auto modified = [this] { SetModified(true); };
  // textEdited fires for typing but not for setText, so UpdateData can fill these fields without
  // marking the page as modified.
  connect(name_, &QLineEdit::textEdited, this, modified);
  connect(keywords_, &QLineEdit::textEdited, this, modified);
  // Filling the page sets the text too; only what follows is an edit.
  connect(description_, &QPlainTextEdit::textChanged, this, [this] {
    if (initialised_) SetModified(true);
  });
  connect(manufacturer_, &QComboBox::activated, this, modified);
  connect(type_, &QComboBox::activated, this, [this] { OnModelTypeChange(); });
  type_->installEventFilter(this);
  connect(fields.editCategories, &QPushButton::clicked, this, [this] { app_.EditCategories(); });
  connect(fields.editManufacturers, &QPushButton::clicked, this,
          [this] { app_.EditManufacturers(manufacturer_); });
}

QWidget* CModelGeneralPage::Control(int id) const {
  return findChild<QWidget*>(ControlName(id));
}

// Just true is passed on to the sheet; false clears the page's own flag and nothing else.
void CModelGeneralPage::SetModified(bool modified) {
  modified_ = modified;
  if (modified) SheetModified();
}

bool CModelGeneralPage::eventFilter(QObject* watched, QEvent* event) {
  // Leaving the type box is handled like picking from it. Opening its drop-down also takes the
  // focus away, so a visible list view doesn't count as leaving.
  if (watched == type_ && event->type() == QEvent::FocusOut && !type_->view()->isVisible())
    OnModelTypeChange();
  return QWidget::eventFilter(watched, event);
}

void CModelGeneralPage::showEvent(QShowEvent* event) {
  if (!initialised_) OnInitDialog();
  QWidget::showEvent(event);
}

void CModelGeneralPage::OnInitDialog() {
  initialised_ = true;
  app_.FillManufacturerCombo(*manufacturer_);
  manufacturer_->model()->sort(0);
  app_.FillCategoryCombo(*category_);
  category_->model()->sort(0);
  InitModelFields();
  UpdateData(true);
}

// Changes the members alone; the controls follow at the next UpdateData(true). An ID of 0 is
// looked up like a positive one, while a negative ID gives an empty text.
void CModelGeneralPage::ReadModelTexts(const skemora::CBehavior* model) {
  if (!model) {
    categoryText.clear();
    description.clear();
    modelName.clear();
    keywords.clear();
    manufacturerText.clear();
    return;
  }
  // Taken from the model, which its restore read from the same row.
  categoryText = model->categoryID >= 0 ? CategoryIDtoName(model->categoryID) : std::string();
  description = model->description;
  modelName = model->title;
  keywords = model->keywords;
  manufacturerText =
      model->manufacturerID >= 0 ? ManufacturerIDtoName(model->manufacturerID) : std::string();
}

void CModelGeneralPage::UpdateData(bool toControls) {
  if (toControls) {
    // initialised_ is already true when OnInitDialog gets here, so without the blocker
    // setPlainText would emit textChanged and mark an untouched page as modified.
    const QSignalBlocker blockDescription(description_);
    name_->setText(ToQ(modelName));
    category_->setEditText(ToQ(categoryText));
    description_->setPlainText(ToQ(description));
    keywords_->setText(ToQ(keywords));
    manufacturer_->setEditText(ToQ(manufacturerText));
    ShowModelType();
    return;
  }
  modelName = FromQ(name_->text());
  categoryText = FromQ(category_->currentText());
  description = FromQ(description_->toPlainText());
  keywords = FromQ(keywords_->text());
  manufacturerText = FromQ(manufacturer_->currentText());
  TakeModelType();
  CheckTextLength(categoryText, 100);
  CheckTextLength(description, 100);
  CheckTextLength(keywords, 50);
  CheckTextLength(manufacturerText, 100);
}

}  // namespace kettrin
