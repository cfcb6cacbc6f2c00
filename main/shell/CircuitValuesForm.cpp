/*
 * Shows a project's parameters in a Qt table and passes the user's choices back to the project.
 * Rows are read and written through Grid, the adapter over the table, while the name and value
 * texts go to two line edits. Choosing a radio button asks the project to list its rows again, and
 * ctlShowAll and ctlShowFew report the choice. The table itself cannot be edited: clicking a row
 * copies its value to the editor.
 */
#include "CircuitValuesForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "zantrax/projects/CircuitProject.h"

namespace zantrax {
namespace {

constexpr int kRowHeight = 20;

}  // namespace

TFormParameters::TFormParameters(QWidget* parent) : ParameterPanelForm(parent) {
  setObjectName("FormParameters");
  auto* layout = new QVBoxLayout(this);
  auto* modes = new QHBoxLayout;
  m_showFew = new QRadioButton("Few", this);
  m_showSome = new QRadioButton("Some", this);
  m_showAll = new QRadioButton("All", this);
  m_showFew->setObjectName("ctlShowFew");
  m_showSome->setObjectName("ctlShowSome");
  m_showAll->setObjectName("ctlShowAll");
  // Checked before the toggled connections exist, so building the panel does not reach ModeChosen.
  m_showSome->setChecked(true);
  for (QRadioButton* b : {m_showFew, m_showSome, m_showAll}) {
    modes->addWidget(b);
    connect(b, &QRadioButton::toggled, this, [this](bool on) { ModeChosen(on); });
  }
  layout->addLayout(modes);

  m_table = new QTableWidget(1, 2, this);
  m_table->setObjectName("StringGrid1");
  m_table->horizontalHeader()->hide();
  m_table->verticalHeader()->hide();
  m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);
  m_table->horizontalHeader()->setStretchLastSection(true);
  m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_table->setFixedHeight(kRowHeight + 2);
  // Qt reports row then column, the panel's interface takes column then row, so the two are
  // swapped here.
  connect(m_table, &QTableWidget::cellClicked, this,
          [this](int row, int column) { StringGrid1SelectCell(column, row); });
  layout->addWidget(m_table);

  m_paramNameEdit = new QLineEdit(this);
  m_paramNameEdit->setObjectName("ctlParamName");
  m_paramNameEdit->setReadOnly(true);
  m_editValue = new QLineEdit(this);
  m_editValue->setObjectName("ctlEditValue");
  layout->addWidget(m_paramNameEdit);
  layout->addWidget(m_editValue);
  layout->addStretch(1);
}

// "Some" has no query of its own: it is the state in which both of these answer false.
bool TFormParameters::ctlShowAll() const { return m_showAll->isChecked(); }
bool TFormParameters::ctlShowFew() const { return m_showFew->isChecked(); }

void TFormParameters::SetParamNameText(std::string_view text) {
  m_paramNameEdit->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TFormParameters::SetEditValueText(std::string_view text) {
  m_editValue->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TFormParameters::SetEditValueReadOnly(bool readOnly) { m_editValue->setReadOnly(readOnly); }

// A row outside the table is ignored. Whichever column is clicked, the editor takes column 1, the
// value.
void TFormParameters::StringGrid1SelectCell(int column, int row) {
  if (row < 0 || row >= m_table->rowCount()) return;
  m_table->setCurrentCell(row, column);
  SetEditValueText(m_grid.Cell(1, row));
}

// Switching modes toggles two buttons, one off and one on; acting on the checked one alone lists
// the rows once.
void TFormParameters::ModeChosen(bool checked) {
  if (checked && m_project) m_project->FillCircuitValues(true);
}

// A cell that was never written has no item and reads as empty text.
std::string TFormParameters::Grid::Cell(int column, int row) const {
  const QTableWidgetItem* item = m_form.m_table->item(row, column);
  return item ? item->text().toStdString() : std::string();
}

// Reuses the cell's item when there is one; a new item belongs to the table once it is set.
void TFormParameters::Grid::SetCell(int column, int row, std::string_view text) {
  const QString t = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  if (QTableWidgetItem* item = m_form.m_table->item(row, column))
    item->setText(t);
  else
    m_form.m_table->setItem(row, column, new QTableWidgetItem(t));
}

void TFormParameters::FillFor(CCircuitProject& project, bool force) {
  project.FillCircuitValues(force);
}

}  // namespace zantrax
