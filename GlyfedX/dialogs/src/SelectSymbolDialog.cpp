/*
 * Lets the user pick a symbol by name from a sorted list, beside a preview, filter fields and a
 * description. exec() copies the members into the controls, selects the row that fits the initial
 * name and runs the dialog; after Accepted it stores the filters and the chosen name. The preview
 * does not get its template handed over: it looks through a pointer at the dialog's
 * m_pPreviewSymbol on each paint.
 */
#include "glyfedx/SelectSymbolDialog.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "glyfedx/CSymbol.h"

namespace glyfedx {
namespace {

// The preview frame: the dialog's template, drawn 5 pixels inside the frame; empty without one.
class SymbolPicture final : public QFrame {
 public:
  // Takes the address of the dialog's template pointer, so a later change of that pointer shows at
  // the next repaint without a call to this widget. The address must stay valid while the widget
  // can paint.
  SymbolPicture(QWidget* parent, CSymbolTemplate* const* symbol) : QFrame(parent), symbol_(symbol) {
    setFrameShape(QFrame::Box);
    setMinimumSize(160, 120);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    if (!*symbol_) return;
    QPainter painter(this);
    (*symbol_)->DrawPreview(&painter, rect().adjusted(5, 5, -5, -5));
  }

 private:
  CSymbolTemplate* const* symbol_;
};

}  // namespace

CSymbolFilterDlg::CSymbolFilterDlg(const common::LogFont* font, QWidget* parent) : QDialog(parent), m_pFont(font) {
  setWindowTitle("Select Symbol");
  auto* layout = new QGridLayout(this);

  auto* bin = new QVBoxLayout;
  bin->addWidget(new QLabel("Symbol Bin", this));
  list_ = new QListWidget(this);
  list_->setObjectName("2281");
  list_->setSortingEnabled(true);
  bin->addWidget(list_);
  layout->addLayout(bin, 0, 0, 2, 1);

  auto* pictureBox = new QGroupBox("Preview", this);
  auto* picture = new QVBoxLayout(pictureBox);
  picture->addWidget(new QLabel("Symbol Picture", pictureBox));
  preview_ = new SymbolPicture(pictureBox, &m_pPreviewSymbol);
  preview_->setObjectName("2412");
  picture->addWidget(preview_, 1);
  layout->addWidget(pictureBox, 0, 1);

  auto* filters = new QGroupBox("Filters", this);
  auto* form = new QFormLayout(filters);
  name_ = new QLineEdit(filters);
  name_->setObjectName("2311");
  keyword_ = new QLineEdit(filters);
  keyword_->setObjectName("2196");
  auto* categoryRow = new QHBoxLayout;
  category_ = new QLineEdit(filters);
  category_->setObjectName("2109");
  categoryButton_ = new QPushButton("...", filters);
  categoryButton_->setObjectName("2208");
  categoryRow->addWidget(category_);
  categoryRow->addWidget(categoryButton_);
  auto* categoryLabel = new QLabel("Category", filters);
  form->addRow("Name", name_);
  form->addRow(categoryLabel, categoryRow);
  form->addRow("Keyword", keyword_);
  // The label is hidden with its controls, or an empty "Category" row would remain. The list type
  // is spelled out because the three widgets have different classes. The category text is still
  // loaded and stored, so a preset one passes through.
  for (QWidget* hidden : std::initializer_list<QWidget*>{category_, categoryButton_, categoryLabel}) {
    hidden->setEnabled(false);
    hidden->hide();
  }
  layout->addWidget(filters, 1, 1);

  auto* describe = new QVBoxLayout;
  describe->addWidget(new QLabel("Description", this));
  description_ = new QPlainTextEdit(this);
  description_->setObjectName("2232");
  description_->setReadOnly(true);
  description_->setMaximumHeight(60);
  describe->addWidget(description_);
  layout->addLayout(describe, 2, 0, 1, 2);

  auto* buttons = new QHBoxLayout;
  apply_ = new QPushButton("Apply Filter", this);
  apply_->setObjectName("2341");
  // Enter applies the filter and leaves the dialog open; Select and Cancel give up auto-default so
  // that they do not take the key over.
  apply_->setDefault(true);
  select_ = new QPushButton("Select", this);
  select_->setObjectName("1");
  select_->setAutoDefault(false);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName("2");
  cancel->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(apply_);
  buttons->addWidget(select_);
  buttons->addWidget(cancel);
  layout->addLayout(buttons, 3, 0, 1, 2);

  connect(apply_, &QPushButton::clicked, this, &CSymbolFilterDlg::OnApplyFilter);
  connect(select_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The first press of a double click makes the row current, so exec() finds it as the choice,
  // just as after Select.
  connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void CSymbolFilterDlg::LoadControls() {
  name_->setText(QString::fromStdString(m_strNameFilter));
  description_->setPlainText(QString::fromStdString(m_strDescription));
  category_->setText(QString::fromStdString(m_strCategory));
  keyword_->setText(QString::fromStdString(m_strKeyword));
}

// Also called by exec(), before the dialog opens and after Accepted, so filter text typed without
// pressing Apply Filter is still stored.
void CSymbolFilterDlg::OnApplyFilter() {
  m_strNameFilter = name_->text().toStdString();
  m_strCategory = category_->text().toStdString();
  m_strKeyword = keyword_->text().toStdString();
}

int CSymbolFilterDlg::exec() {
  LoadControls();
  // Needs the controls loaded first; in the other order the old field texts would overwrite the
  // caller's members.
  OnApplyFilter();
  const QString initial = QString::fromStdString(m_strInitialName);
  // The first match in sorted order wins, ignoring case: with "RES10" and "RES2" in the list,
  // "res" selects "RES10". An empty initial name matches the first row, and without a match the
  // selection stays as it was.
  for (int i = 0; i < list_->count(); ++i)
    if (list_->item(i)->text().startsWith(initial, Qt::CaseInsensitive)) {
      list_->setCurrentRow(i);
      break;
    }
  select_->show();
  const int result = QDialog::exec();
  if (result == QDialog::Accepted) {
    OnApplyFilter();
    const QListWidgetItem* chosen = list_->currentItem();
    // Select works with no row chosen too; the name is then empty, and the result is still
    // Accepted.
    m_strSymbolName = chosen ? chosen->text().toStdString() : std::string();
  }
  return result;
}

}  // namespace glyfedx
