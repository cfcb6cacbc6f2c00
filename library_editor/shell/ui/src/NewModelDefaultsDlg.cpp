// The Defaults for New Simulation Models dialog.
#include "kettrin/NewModelDefaultsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "kettrin/KettrinApp.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "skemora/CLibrary.h"

namespace kettrin {

namespace {

QPushButton* NamedButton(const char* text, int id, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::number(id));
  button->setAutoDefault(false);
  return button;
}

QComboBox* NamedCombo(int id, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::number(id));
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

}  // namespace

CNewModelDefaultsDlg::CNewModelDefaultsDlg(CKettrinApp& app, QWidget* parent)
    : QDialog(parent), app_(app) {
  setWindowTitle(kNewModelDefaultsTitle);
  auto* grid = new QGridLayout(this);
  categoryBox_ = NamedCombo(kCategoryCombo, this);
  manufacturerBox_ = NamedCombo(kManufacturerCombo, this);
  descriptionEdit_ = new QPlainTextEdit(this);
  descriptionEdit_->setObjectName(QString::number(kDescriptionEdit));
  descriptionEdit_->setTabChangesFocus(true);
  descriptionEdit_->setFixedHeight(descriptionEdit_->fontMetrics().lineSpacing() * 3 + 12);
  keywordsEdit_ = new QLineEdit(this);
  keywordsEdit_->setObjectName(QString::number(kKeywordsEdit));
  QPushButton* categoryButton = NamedButton("...", kCategoryButton, this);
  QPushButton* manufacturerButton = NamedButton("...", kManufacturerButton, this);
  for (QPushButton* b : {categoryButton, manufacturerButton}) b->setFixedWidth(32);

  grid->addWidget(new QLabel("Category", this), 0, 0);
  grid->addWidget(categoryBox_, 0, 1);
  grid->addWidget(categoryButton, 0, 2);
  grid->addWidget(new QLabel("Description", this), 1, 0, Qt::AlignTop);
  grid->addWidget(descriptionEdit_, 1, 1, 1, 2);
  grid->addWidget(new QLabel("Keywords", this), 2, 0);
  grid->addWidget(keywordsEdit_, 2, 1, 1, 2);
  grid->addWidget(new QLabel("Manufacturer", this), 3, 0);
  grid->addWidget(manufacturerBox_, 3, 1);
  grid->addWidget(manufacturerButton, 3, 2);
  auto* oneModel = new QCheckBox("Only one simulation model for the file.", this);
  oneModel->setObjectName(QString::number(kOneModelCheck));
  oneModel->setEnabled(false);
  oneModel->hide();

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  QPushButton* ok = NamedButton("OK", kOkButton, this);
  ok->setDefault(true);
  ok->setAutoDefault(true);
  QPushButton* cancel = NamedButton("Cancel", kCancelButton, this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 4, 0, 1, 3);
  grid->setColumnStretch(1, 1);
  setMinimumWidth(420);

  connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
  // Categories added in the editor are listed the next time the dialog opens.
  connect(categoryButton, &QPushButton::clicked, this, [this] { app_.EditCategories(); });
  connect(manufacturerButton, &QPushButton::clicked, this,
          [this] { app_.EditManufacturers(manufacturerBox_); });
}

void CNewModelDefaultsDlg::OnInitDialog() {
  app_.FillManufacturerCombo(*manufacturerBox_);
  manufacturerBox_->model()->sort(0);
  try {
    app_.FillCategoryCombo(*categoryBox_);
  } catch (const platform::db::DbError& error) {
    ReportDatabaseError(error);
  }
  categoryBox_->model()->sort(0);
  categoryBox_->setCurrentText(QString::fromStdString(category));
  manufacturerBox_->setCurrentText(QString::fromStdString(manufacturer));
  descriptionEdit_->setPlainText(QString::fromStdString(description));
  keywordsEdit_->setText(QString::fromStdString(keywords));
}

int CNewModelDefaultsDlg::exec() {
  OnInitDialog();
  return QDialog::exec();
}

bool CNewModelDefaultsDlg::UpdateData() {
  const std::string typedDescription = descriptionEdit_->toPlainText().toStdString();
  const std::string typedKeywords = keywordsEdit_->text().toStdString();
  for (auto [text, field] : {std::pair<const std::string*, QWidget*>{&typedDescription,
                                                                      descriptionEdit_},
                             {&typedKeywords, keywordsEdit_}}) {
    if (QString::fromStdString(*text).size() > kMaxLength) {
      platform::Alert(kDefaultsTooLong);
      field->setFocus();
      return false;
    }
  }
  category = categoryBox_->currentText().toStdString();
  manufacturer = manufacturerBox_->currentText().toStdString();
  description = typedDescription;
  keywords = typedKeywords;
  return true;
}

void CNewModelDefaultsDlg::accept() {
  if (UpdateData()) QDialog::accept();
}

bool AskNewModelDefaults(CKettrinApp& app, skemora::CLibrary& library, QWidget* parent) {
  CNewModelDefaultsDlg dialog(app, parent);
  dialog.category = library.category;
  dialog.manufacturer = library.manufacturer;
  dialog.description = library.description;
  dialog.keywords = library.keywords;
  if (dialog.exec() != QDialog::Accepted) return false;
  library.category = dialog.category;
  library.manufacturer = dialog.manufacturer;
  library.description = dialog.description;
  library.keywords = dialog.keywords;
  return true;
}

}  // namespace kettrin
