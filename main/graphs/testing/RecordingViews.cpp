/*
 * Records what a graph document asks of its window: actions append text to calls, and the series
 * methods also change a list that stands in for the chart. Creating, finding, renaming and
 * removing work on the same list nodes, so a series pointer that was handed out stays good until
 * that series is removed. The window maker owns the forms it opens and links document and form in
 * both directions; reusing a window moves those links and makes no new form.
 */
#include "zantrax/graphs/testing/RecordingViews.h"

#include "platform/Text.h"
#include "zantrax/graphs/GraphDoc.h"

namespace zantrax::testing {

void RecordingGraphForm::Destroy() {
  destroyed = true;
  calls.push_back("Destroy");
}

std::vector<CString> RecordingGraphForm::SeriesTitles() const {
  std::vector<CString> titles;
  if (!hasChart) return titles;
  for (const Series& s : series) titles.push_back(s.title);
  return titles;
}

RecordingGraphForm::Series* RecordingGraphForm::SeriesNamed(const CString& title) {
  for (Series& s : series)
    if (platform::IEquals(s.title, title)) return &s;
  return nullptr;
}

CChartSeries* RecordingGraphForm::FindSeries(const CString& title) {
  // Without a chart nothing is found, even while the list still holds entries.
  Series* s = hasChart ? SeriesNamed(title) : nullptr;
  return s ? &s->series : nullptr;
}

RecordingSeries& RecordingGraphForm::AddSeries(const CString& title) {
  series.push_back({title, {}, true});
  return series.back().series;
}

CChartSeries* RecordingGraphForm::CreateSeries(CGraphDoc&, TQVSignal*, TQVSignal* copy) {
  calls.push_back("CreateSeries " + copy->GetFullTitle());
  RecordingSeries& made = AddSeries(copy->GetFullTitle());
  made.SetColor(copy->color);
  return &made;
}

// Matches by address, not by title; a pointer that is not in the list changes and records nothing.
void RecordingGraphForm::RemoveSeries(CChartSeries* removed) {
  for (auto it = series.begin(); it != series.end(); ++it)
    if (&it->series == removed) {
      // The record is made first, because the erase destroys the title.
      calls.push_back("RemoveSeries " + it->title);
      series.erase(it);
      return;
    }
}

void RecordingGraphForm::RenameSeries(CChartSeries* renamed, const CString& title) {
  for (Series& s : series)
    if (&s.series == renamed) {
      calls.push_back("RenameSeries " + s.title + " " + title);
      s.title = title;
    }
}

void RecordingGraphForm::SetSeriesActive(CChartSeries* target, bool active) {
  for (Series& s : series)
    if (&s.series == target) {
      s.active = active;
      calls.push_back("SetSeriesActive " + s.title);
    }
}

void RecordingGraphForm::ApplyAxisSettings(ChartAxis axis) {
  static const char* const names[] = {"Bottom", "Left", "Depth"};
  // The axis's numeric value picks the name, so the array must keep the order of ChartAxis.
  calls.push_back(std::string("ApplyAxisSettings ") + names[static_cast<int>(axis)]);
}

void RecordingWindowMaker::OpenWindow(CGraphDoc& document, int graphType) {
  opened.push_back({&document, graphType});
  if (graphType == CGraphDoc::kTable) {
    tableWindows.push_back(std::make_unique<RecordingTableForm>());
    tableWindows.back()->SetDocument(&document);
    document.SetTableForm(tableWindows.back().get());
  } else {
    graphWindows.push_back(std::make_unique<RecordingGraphForm>());
    graphWindows.back()->SetDocument(&document);
    document.SetGraphForm(graphWindows.back().get());
  }
}

void RecordingWindowMaker::ReuseWindow(CGraphDoc& existing, CGraphDoc& document) {
  ++reuses;
  // Both forms are read before the links are cleared, or there would be nothing left to hand over.
  TGraphForm* graph = existing.m_graphForm;
  TTableForm* table = existing.m_tableForm;
  existing.m_graphForm = nullptr;
  existing.m_tableForm = nullptr;
  existing.SetForm(nullptr);
  if (graph) {
    graph->SetDocument(&document);
    document.SetGraphForm(graph);
  }
  if (table) {
    table->SetDocument(&document);
    document.SetTableForm(table);
  }
}

}  // namespace zantrax::testing
