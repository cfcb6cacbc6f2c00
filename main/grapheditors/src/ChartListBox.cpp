/*
 * Lists a chart's series one per line, in chart order, and turns mouse and key selection into a
 * single onClick callback. Refill stores each series' address in its line, and SeriesAt and RowOf
 * translate between rows and series through it. Code that changes the rows or the current row
 * raises m_quiet around the change, so that onClick answers to the user alone.
 */
#include "zantrax/grapheditors/ChartListBox.h"

#include <QApplication>
#include <QKeyEvent>

#include "zantrax/charts/Chart.h"

namespace zantrax {

namespace {

constexpr int kSeriesRole = Qt::UserRole + 1;

}  // namespace

ChartListBox::ChartListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem*) {
    if (onClick) onClick();
  });
  connect(this, &QListWidget::currentRowChanged, this, [this](int) {
    // Moves made from code and by the mouse (told by its click) are not a key's.
    if (!m_quiet && hasFocus() && !(QApplication::mouseButtons() & Qt::LeftButton) && onClick)
      onClick();
  });
}

void ChartListBox::SetChart(charts::CChart* chart) {
  m_chart = chart;
  Refill();
}

void ChartListBox::Refill() {
  m_quiet = true;
  clear();
  if (m_chart)
    for (int i = 0; i < m_chart->SeriesCount(); ++i) {
      charts::CChartSeriesQt* s = m_chart->Series(i);
      auto* item = new QListWidgetItem(s->title, this);
      item->setData(kSeriesRole, QVariant::fromValue(static_cast<void*>(s)));
    }
  m_quiet = false;
}

// The stored address is only compared with the chart's present series and is not dereferenced
// here. A line whose series has since left the chart therefore gives null, as does a row out of
// range.
charts::CChartSeriesQt* ChartListBox::SeriesAt(int row) const {
  const QListWidgetItem* line = row >= 0 ? item(row) : nullptr;
  if (!line || !m_chart) return nullptr;
  auto* s = static_cast<charts::CChartSeriesQt*>(line->data(kSeriesRole).value<void*>());
  for (int i = 0; i < m_chart->SeriesCount(); ++i)
    if (m_chart->Series(i) == s) return s;
  return nullptr;
}

int ChartListBox::RowOf(const charts::CChartSeriesQt* series) const {
  if (!series) return -1;
  for (int row = 0; row < count(); ++row)
    if (item(row)->data(kSeriesRole).value<void*>() == series) return row;
  return -1;
}

void ChartListBox::SelectSeries(const charts::CChartSeriesQt* series) { SelectRow(RowOf(series)); }

void ChartListBox::SelectRow(int row) {
  m_quiet = true;
  if (row < 0 || row >= count()) {
    setCurrentRow(-1);
    clearSelection();
  } else {
    setCurrentRow(row);
  }
  m_quiet = false;
}

void ChartListBox::RemoveLinesTitled(const QString& title) {
  m_quiet = true;
  // Runs from the last row up, so taking a line out does not shift the rows still to be visited.
  for (int row = count() - 1; row >= 0; --row)
    if (item(row)->text() == title) delete takeItem(row);
  m_quiet = false;
}

// The title is copied while the series is still in the chart, because onRemovedSeries is called
// after the removal. A removeSeries callback, when set, replaces the chart's own removal.
void ChartListBox::DeleteRow(int row) {
  charts::CChartSeriesQt* s = SeriesAt(row);
  if (!s) return;
  const QString title = s->title;
  m_quiet = true;
  delete takeItem(row);
  m_quiet = false;
  if (removeSeries)
    removeSeries(*s);
  else if (m_chart)
    m_chart->RemoveSeries(s);
  if (onRemovedSeries) onRemovedSeries(s, title);
}

void ChartListBox::keyPressEvent(QKeyEvent* event) {
  if (allowDelete && event->key() == Qt::Key_Delete && currentRow() >= 0) {
    DeleteRow(currentRow());
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace zantrax
