#pragma once
// A list of a chart's series, one line per series titled as it, in chart order: the plot lists
// of the plots editor and the legend. A line knows its series; a series the chart no longer
// holds is none. Changing the list from code (refill, selection) tells nobody; a click does.
#include <QListWidget>
#include <functional>

namespace zantrax::charts {
class CChart;
class CChartSeriesQt;
}  // namespace zantrax::charts

namespace zantrax {

class ChartListBox : public QListWidget {
 public:
  explicit ChartListBox(QWidget* parent = nullptr);

  // Binds the list to the chart (none: empty) and lists its series.
  void SetChart(charts::CChart* chart);
  charts::CChart* Chart() const { return m_chart; }
  void Refill();
  // The series of a line; null out of range or when the chart no longer holds it.
  charts::CChartSeriesQt* SeriesAt(int row) const;
  charts::CChartSeriesQt* SelectedSeries() const { return SeriesAt(currentRow()); }
  // The line of the series; -1 when it is not listed.
  int RowOf(const charts::CChartSeriesQt* series) const;
  // The series' line becomes the current one; a series not listed clears the selection.
  void SelectSeries(const charts::CChartSeriesQt* series);
  void SelectRow(int row);
  // Every line of that text goes.
  void RemoveLinesTitled(const QString& title);

  // A click (or a key moving the current line) on a line.
  std::function<void()> onClick;
  // With allowDelete, the Delete key takes the current line's series off the chart through
  // removeSeries (the chart itself without one) and then tells onRemovedSeries, with the
  // series it was (no longer to be read) and its title.
  bool allowDelete = false;
  std::function<void(charts::CChartSeriesQt& series)> removeSeries;
  std::function<void(const charts::CChartSeriesQt* series, const QString& title)> onRemovedSeries;
  // The Delete key's work on a line.
  void DeleteRow(int row);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  charts::CChart* m_chart = nullptr;  // not owned
  bool m_quiet = false;
};

}  // namespace zantrax
