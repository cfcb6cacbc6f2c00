// The set-up forms' shared grids, filters, value-list file dialog and preview.
#include "ParameterGrids.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>

#include "PanelSupport.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zantrax/testspanel/SweepForm.h"

namespace zantrax::testspanel {

// Builds and fills the read-only tables of the set-up forms. NewGrid keeps the titles as a
// property of the grid, ResetGrid writes them back into row 0, and the fill functions then put
// parameter i into row i + 1. The filter functions decide beforehand which parameters reach a
// fill. A preview is made in steps: PreviewRows collects the parameters, StartPreview sizes the
// grid for them, and FillPreviewColumn fills one column a call from the same rows.
QTableWidget* NewGrid(const char* name, const QStringList& titles, QWidget* parent) {
  auto* grid = new QTableWidget(1, static_cast<int>(titles.size()), parent);
  grid->setObjectName(name);
  grid->horizontalHeader()->hide();
  grid->verticalHeader()->hide();
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->horizontalHeader()->setStretchLastSection(true);
  // The titles are not in any cell yet; they appear with the first ResetGrid, which reads this
  // property.
  grid->setProperty("titles", titles);
  return grid;
}

// Takes the column before the row, the reverse of Qt's own order. A cell has no item until
// something is stored in it, so the first write creates one and later writes reuse it.
void SetCell(QTableWidget* grid, int column, int row, const QString& text) {
  auto* item = grid->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    grid->setItem(row, column, item);
  }
  item->setText(text);
}

QString Cell(const QTableWidget* grid, int column, int row) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

// The title row stays out of the selection.
void ResetGrid(QTableWidget* grid, int rows) {
  // This deletes the title items too, which is why the titles are written again below at each
  // reset.
  grid->clearContents();
  grid->setRowCount(std::max(rows, 1));
  const QStringList titles = grid->property("titles").toStringList();
  for (int c = 0; c < titles.size(); ++c) {
    SetCell(grid, c, 0, titles[c]);
    QTableWidgetItem* title = grid->item(0, c);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // Leaving out ItemIsSelectable is what keeps a click on the titles from selecting the row.
    title->setFlags(Qt::ItemIsEnabled);
  }
}

QString BaseText(const TParameterDistribution& d) { return d.base ? Q(d.base->m_text) : QString(); }

void FillOwnerGrid(QTableWidget* grid, std::vector<Listed> rows, const FormulaOf& formula,
                   const std::function<void(const Listed&, int row)>& onRow) {
  // The rows came by value, so sorting leaves the caller's list as it was. Title and name are
  // joined without a separator: "R1" with "tc" gives "r1tc" and "R10" with "ac" gives "r10ac", so
  // the R10 row comes first because '0' sorts before 't'.
  std::stable_sort(rows.begin(), rows.end(), [](const Listed& a, const Listed& b) {
    return platform::AsciiLower(a.owner->title + a.d->paramName) <
           platform::AsciiLower(b.owner->title + b.d->paramName);
  });
  ResetGrid(grid, static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    const TParameterDistribution& d = *rows[i].d;
    SetCell(grid, 0, r, Q(rows[i].owner->title));
    SetCell(grid, 1, r, Q(d.paramName));
    SetCell(grid, 2, r, Q(d.description));
    SetCell(grid, 3, r, BaseText(d));
    SetCell(grid, 4, r, formula(d));
    // The callback learns the row after sorting, which the caller could not work out itself. It is
    // optional, and calling an empty std::function would throw.
    if (onRow) onRow(rows[i], r);
  }
}

void FillFlatGrid(QTableWidget* grid, const std::vector<TParameterDistribution*>& rows,
                  const FormulaOf& formula,
                  const std::function<void(TParameterDistribution&, int row)>& onRow) {
  // No sorting here: rows[0] lands in row 1, rows[1] in row 2, so a caller can go from a row back
  // to its own list.
  ResetGrid(grid, static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    TParameterDistribution& d = *rows[i];
    SetCell(grid, 0, r, Q(d.paramName));
    SetCell(grid, 1, r, Q(d.description));
    SetCell(grid, 2, r, BaseText(d));
    SetCell(grid, 3, r, formula(d));
    if (onRow) onRow(d, r);
  }
}

bool PassesShowFilter(ShowFilter filter, const TParameterDistribution& d) {
  switch (filter) {
    case ShowFilter::All: return true;
    // A primary parameter passes here without being principal, so whatever Few shows is also shown
    // by Some.
    case ShowFilter::Some: return d.isPrincipal || d.isPrimary;
    case ShowFilter::Few: return d.isPrimary;
  }
  return true;
}

bool PassesAnalysisFilters(const CCircuitProject* project, TParameterDistribution& d) {
  if (platform::IEquals(d.paramName, "trantype")) return false;
  // The cast gives null without a project, without a current analysis, or when that analysis is
  // not a CSimulation; then nothing but "trantype" is held back.
  const auto* analysis =
      project ? dynamic_cast<const CSimulation*>(project->m_currentAnalysis) : nullptr;
  if (!analysis) return true;
  if (analysis->IsDCAnalysis()) return !(d.isTransient || d.isAC || d.isDisto);
  if (analysis->IsTransient()) return !(d.isDC || d.isAC || d.isDisto);
  // Distortion is looked at before AC in the choice below, so an analysis that reports both hides
  // the parameters marked AC and keeps those marked distortion.
  const bool disto = analysis->IsDistortion();
  if (analysis->IsACAnalysis() || disto) {
    const bool other = disto ? (d.isDC || d.isTransient || d.isAC)
                             : (d.isDC || d.isTransient || d.isDisto);
    if (!other) return true;
    // A source's DC value is its offset under a small-signal analysis.
    if (d.paramName == "dc") d.paramName = "acOffset";
    return d.paramName == "acOffset";
  }
  return true;
}

QString TrimmedLine(const QString& line) {
  // The range [from, to) shrinks from both ends. For a tab, a space, "1k", a space, CR and LF,
  // from stops at 2 and to at 4, leaving "1k". A line of blanks ends with from equal to to and
  // gives an empty text.
  qsizetype from = 0, to = line.size();
  auto blank = [](QChar c) { return c.isSpace() || c.category() == QChar::Other_Control; };
  while (from < to && blank(line[from])) ++from;
  while (to > from && blank(line[to - 1])) --to;
  return line.mid(from, to - from);
}

std::optional<QStringList> ChooseValueFiles(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setObjectName("OpenDialog1");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setDefaultSuffix("txt");
  dialog.setNameFilter(TFormSweepSetup::kValueFileFilter);
  // This can only pick a filter the dialog already has, so it must follow setNameFilter.
  dialog.selectNameFilter(TFormSweepSetup::kValueFileAllFiles);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles();
}

void ReportUnreadableValueFile(const QString& path) {
  platform::ShowMessage(QString(TFormSweepSetup::kUnreadableValueFile).arg(path).toStdString(),
                        "Alert", platform::Buttons::Ok, platform::Icon::Warning);
}

std::vector<PreviewRow> PreviewRows(
    const TScenarioArray& array, const std::function<bool(const TParameterDistribution&)>& listed) {
  // The rows point at the array's own distributions and own nothing, so they must not outlive the
  // array.
  std::vector<PreviewRow> rows;
  for (TPartDistribution* part : array.partDistributions)
    for (TParameterDistribution* d : part->distributions)
      if (listed(*d)) rows.push_back({Q(part->title + "." + d->paramName), d});
  for (auto* list : {&array.userDistributions, &array.systemDistributions})
    for (TParameterDistribution* d : *list)
      if (listed(*d)) rows.push_back({Q(d->paramName), d});
  return rows;
}

void StartPreview(QTableWidget* grid, const std::vector<PreviewRow>& rows, int columns) {
  // Unlike ResetGrid, this leaves row 0 blank; NumberPreviewColumns fills it. With 10 columns
  // asked for, the grid gets 11, since column 0 holds the names.
  grid->clear();
  grid->setRowCount(static_cast<int>(rows.size()) + 1);
  grid->setColumnCount(columns + 1);
  for (std::size_t i = 0; i < rows.size(); ++i)
    grid->setItem(static_cast<int>(i) + 1, 0, new QTableWidgetItem(rows[i].name));
}

void FillPreviewColumn(QTableWidget* grid, int column, const std::vector<PreviewRow>& rows,
                       CCircuitProject* project, const int (&indices)[5]) {
  // Clearing once for the call, not inside the loop, lets parameters of one group meet the same
  // draw in this column and a new one in the next.
  if (project) project->GroupDraws().clear();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // A fresh value for each row keeps one parameter's result from showing up in the next.
    CValue value;
    rows[i].d->GetValueAtLevel(project, indices[0], indices[1], indices[2], indices[3],
                               indices[4], value);
    grid->setItem(static_cast<int>(i) + 1, column, new QTableWidgetItem(Q(value.m_text)));
  }
}

void NumberPreviewColumns(QTableWidget* grid) {
  for (int c = 0; c < grid->columnCount(); ++c)
    grid->setItem(0, c, new QTableWidgetItem(QString::asprintf("%i", c)));
}

}  // namespace zantrax::testspanel
