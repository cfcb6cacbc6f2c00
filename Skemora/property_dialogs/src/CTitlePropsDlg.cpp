/*
 * Edits a schematic's title block settings on a private copy of TitleProperties, which goes back
 * to the caller when the dialog is accepted. The list shows one line per row and the edit below
 * holds the text of the row in currentRow_. Moving to another row, pressing Accept or pressing OK
 * first writes that edit back to the row it belongs to, then loads or closes. Because of this,
 * currentRow_ has to name the edit's owner at each step, with -1 meaning that the edit belongs to
 * no row. filling_ keeps the code's own list changes from being taken for the user's.
 */
#include "skemora/CTitlePropsDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/fonts/FontAndColorChooser.h"
#include "DialogText.h"

namespace skemora {

namespace {

// The row text the selection look-up reads.
QString RowText(const TitleRow& row) { return Q(row.name) + '\t' + Q(row.text); }

}  // namespace

// Keeps a pointer, not a copy, so a later repaint picks up a changed font or colour without being
// told the new values. The properties must stay at the same address while the sample can still
// paint.
TitleFontSample::TitleFontSample(const TitleProperties* properties, QWidget* parent)
    : QWidget(parent), properties_(properties) {
  setMinimumSize(80, 40);
}

void TitleFontSample::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setFont(common::ShownFont(properties_->font));
  painter.setPen(common::ToQColor(properties_->colour));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, "abc");
}

CTitlePropsDlg::CTitlePropsDlg(TitleProperties properties, QWidget* parent)
    : QDialog(parent), properties_(std::move(properties)) {
  setWindowTitle("Title Properties");
  setObjectName("3174");
  auto* layout = new QVBoxLayout(this);

  auto* parameters = new QGroupBox("Parameters", this);
  auto* grid = new QGridLayout(parameters);
  list_ = new QTreeWidget(parameters);
  list_->setObjectName(QString::number(kParamList));
  list_->setColumnCount(2);
  list_->setHeaderLabels({"Name", "Value"});
  list_->setRootIsDecorated(false);
  list_->header()->setStretchLastSection(true);
  list_->setColumnWidth(0, 140);
  rowName_ = new QLabel("Param Name", parameters);
  rowName_->setObjectName(QString::number(kRowName));
  rowValue_ = new QPlainTextEdit(parameters);
  rowValue_->setObjectName(QString::number(kRowValue));
  rowValue_->setFixedHeight(60);
  acceptButton_ = new QPushButton("Accept", parameters);
  acceptButton_->setObjectName(QString::number(kAccept));
  grid->addWidget(list_, 0, 0, 1, 2);
  grid->addWidget(rowName_, 1, 0, 1, 2);
  grid->addWidget(rowValue_, 2, 0);
  grid->addWidget(acceptButton_, 2, 1, Qt::AlignTop);
  layout->addWidget(parameters);

  auto* lower = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  showTitleBox_ = new QCheckBox("Show Title Box", this);
  showTitleBox_->setObjectName(QString::number(kShowTitleBox));
  showTitleBox_->setChecked(properties_.showTitleBox != 0);
  left->addWidget(showTitleBox_);
  auto* pagesBox = new QGroupBox("Display Title Block On...", this);
  auto* pagesLayout = new QVBoxLayout(pagesBox);
  pages_ = new QButtonGroup(this);
  const std::pair<int, const char*> radios[] = {
      {kAllPages, "All Pages"}, {kFirstPage, "First Page Only"}, {kLastPage, "Last Page Only"}};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(radios[i].second, pagesBox);
    radio->setObjectName(QString::number(radios[i].first));
    // The button id is the loop index, which is also the value kept in properties_.pages: 0 for
    // all pages, 1 for the first, 2 for the last. Reordering the radios would change the meaning
    // of stored values.
    pages_->addButton(radio, i);
    pagesLayout->addWidget(radio);
  }
  // button() gives null for a value outside 0 to 2, and then no radio is checked.
  if (QAbstractButton* chosen = pages_->button(properties_.pages)) chosen->setChecked(true);
  left->addWidget(pagesBox);
  lower->addLayout(left);
  auto* right = new QVBoxLayout;
  fontButton_ = new QPushButton("Title Box Font", this);
  fontButton_->setObjectName(QString::number(kFontButton));
  sample_ = new TitleFontSample(&properties_, this);
  sample_->setObjectName(QString::number(kSample));
  right->addWidget(fontButton_);
  right->addWidget(sample_);
  lower->addLayout(right);
  layout->addLayout(lower);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CTitlePropsDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(acceptButton_, &QPushButton::clicked, this, [this] { OnAccept(); });
  connect(fontButton_, &QPushButton::clicked, this, [this] { OnTitleBoxFont(); });
  // Selection changes made by SelectRow() or FillList() also raise this signal; with filling_ set
  // they are ignored, so the edit is not stored or reloaded halfway through a fill.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this] {
    if (!filling_) OnSelChangeParams();
  });

  // Row 0 is shown in the edit.
  currentRow_ = 0;
  FillList();
  // The edit is still empty here. With -1, OnSelChangeParams() skips its store step; with 0 it
  // would overwrite the first row's text with the empty edit before loading it.
  currentRow_ = -1;
  OnSelChangeParams();
}

QString CTitlePropsDlg::RowValue() const { return rowValue_->toPlainText(); }

QWidget* CTitlePropsDlg::Sample() const { return sample_; }

int CTitlePropsDlg::ListSelection() const {
  QTreeWidgetItem* item = list_->currentItem();
  return item ? list_->indexOfTopLevelItem(item) : -1;
}

// Moves the selection without triggering OnSelChangeParams(), so the caller has to load the edit
// itself. A row that does not exist leaves the selection as it was.
void CTitlePropsDlg::SelectRow(int row) {
  filling_ = true;
  if (QTreeWidgetItem* item = list_->topLevelItem(row)) list_->setCurrentItem(item);
  filling_ = false;
}

void CTitlePropsDlg::FillList() {
  filling_ = true;
  // The rows keep their items while their number stays, so that a selection change being
  // handled never loses its item.
  if (list_->topLevelItemCount() != static_cast<int>(properties_.rows.size())) {
    list_->clear();
    for (std::size_t i = 0; i < properties_.rows.size(); ++i)
      list_->addTopLevelItem(new QTreeWidgetItem);
  }
  for (std::size_t i = 0; i < properties_.rows.size(); ++i) {
    const TitleRow& row = properties_.rows[i];
    QTreeWidgetItem* item = list_->topLevelItem(static_cast<int>(i));
    item->setText(0, Q(row.name));
    item->setText(1, Q(row.text));
    item->setData(0, Qt::UserRole, RowText(row));
  }
  // Cleared before SelectRow(), which sets the flag and leaves it false on its own.
  filling_ = false;
  if (!properties_.rows.empty()) SelectRow(currentRow_);
}

// Stores the edit in the row it was loaded from, then takes the list's selection as the new owner.
// It does not reload the edit, so a caller that stays open must do so.
void CTitlePropsDlg::CommitRow() {
  const int previous = currentRow_;
  currentRow_ = ListSelection();
  if (previous >= 0 && previous < static_cast<int>(properties_.rows.size())) {
    TitleRow& row = properties_.rows[static_cast<std::size_t>(previous)];
    row.text = RowValue().toStdString();
    rowName_->setText(Q(row.name));
  }
}

// By now the list already points at the new row while the edit still holds the old one's text. The
// old row is therefore saved under the previous index before the new text replaces it, and the
// closing FillList() brings the Value column up to date.
void CTitlePropsDlg::OnSelChangeParams() {
  const int previous = currentRow_;
  currentRow_ = ListSelection();
  if (previous >= 0 && previous < static_cast<int>(properties_.rows.size()))
    properties_.rows[static_cast<std::size_t>(previous)].text = RowValue().toStdString();
  if (QTreeWidgetItem* item = list_->currentItem()) {
    const QString text = item->data(0, Qt::UserRole).toString();
    // The part before the tab is the name, so "Author\tAnn" looks up "Author". The text itself
    // comes from the first row of that name in properties_.
    const std::string name = text.left(text.indexOf('\t')).toStdString();
    for (const TitleRow& row : properties_.rows)
      if (row.name == name) {
        rowValue_->setPlainText(Q(row.text));
        rowName_->setText(Q(row.name));
        break;
      }
  }
  rowValue_->setFocus();
  FillList();
}

void CTitlePropsDlg::OnAccept() {
  const int shown = currentRow_;
  CommitRow();
  FillList();
  const int count = static_cast<int>(properties_.rows.size());
  // Steps to the next row and wraps at the end: with three rows, row 1 leads to 2 and row 2 back
  // to 0.
  SelectRow(shown + 1 < count ? shown + 1 : 0);
  // The row was stored by CommitRow() above, so the load that follows need not store it again.
  currentRow_ = -1;
  OnSelChangeParams();
}

void CTitlePropsDlg::OnTitleBoxFont() {
  // The chooser works on copies, so cancelling it leaves font, colour and size untouched.
  common::LogFont font = properties_.font;
  std::uint32_t colour = properties_.colour;
  int size = properties_.pointSize;
  if (!common::ChooseFontAndColor(font, colour, size, this)) return;
  properties_.font = font;
  properties_.colour = colour;
  properties_.pointSize = size;
  sample_->update();
}

void CTitlePropsDlg::accept() {
  // Saves text that was typed but not confirmed with the Accept button.
  CommitRow();
  properties_.showTitleBox = showTitleBox_->isChecked() ? 1 : 0;
  properties_.pages = pages_->checkedId();
  QDialog::accept();
}

bool RunTitlePropertiesDialog(TitleProperties& properties) {
  CTitlePropsDlg dialog(properties);
  if (dialog.exec() != QDialog::Accepted) return false;
  properties = dialog.Properties();
  return true;
}

}  // namespace skemora
