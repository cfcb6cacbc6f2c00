/*
 * Stands in for the window side of a graph document, so that a test can drive the document without
 * a real user interface. The test presets the public fields that the document's queries read, runs
 * the document, then compares the calls strings in order. Pointers between forms and documents do
 * not own anything; the window maker alone owns the forms it opens, so it must outlive any use a
 * document makes of them.
 */
#pragma once
// Recording graph and table windows, editor forms and window maker: they keep series by
// title in chart order and record every call the graph document makes. Test code only.
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "zantrax/charts/testing/RecordingSeries.h"
#include "zantrax/graphs/GraphViews.h"

namespace zantrax::testing {

// Queries answer from the fields below and leave no entry in calls, and neither does SetDocument.
class RecordingGraphForm : public TGraphForm {
 public:
  // The document is given the address of the inner series member, and later calls find the entry
  // again by that address.
  struct Series {
    CString title;
    RecordingSeries series;
    bool active = true;
  };

  CWindow* Parent() const override { return parent; }
  void SetDocument(CGraphDoc* document) override { doc = document; }
  void Destroy() override;

  void SaveGraph() override { calls.push_back("SaveGraph"); }
  void PrintGraph() override { calls.push_back("PrintGraph"); }
  void CopyToClipboard() override { calls.push_back("CopyToClipboard"); }
  void CutAnnotation() override { calls.push_back("CutAnnotation"); }
  void SetChartTitle(const CString& title) override {
    chartTitle = title;
    calls.push_back("SetChartTitle " + title);
  }
  void ActivateWindow() override { calls.push_back("Activate"); }
  void DeactivateWindow() override { calls.push_back("Deactivate"); }
  void Repaint() override { calls.push_back("Repaint"); }
  void MarkFullRedraw() override { calls.push_back("MarkFullRedraw"); }

  bool HasCurrentChart() const override { return hasChart; }
  std::vector<CString> SeriesTitles() const override;
  CChartSeries* FindSeries(const CString& title) override;
  CString SelectedSeriesTitle() const override { return selected; }
  void ClearSelection() override {
    selected.clear();
    calls.push_back("ClearSelection");
  }
  CChartSeries* CreateSeries(CGraphDoc& document, TQVSignal* signal, TQVSignal* copy) override;
  void RemoveSeries(CChartSeries* series) override;
  void RenameSeries(CChartSeries* series, const CString& title) override;
  void SetSeriesActive(CChartSeries* series, bool active) override;

  void ComputeDataExtents() override { calls.push_back("ComputeDataExtents"); }
  double VerticalMax() const override { return yMax; }
  double VerticalMin() const override { return yMin; }
  void SetAxesAutomatic(bool automatic, bool depthOnly) override {
    // SetAxesAutomatic(true, false) records "AxesAutomatic on"; with depthOnly set the entry
    // begins with "DepthAutomatic".
    calls.push_back(std::string(depthOnly ? "DepthAutomatic " : "AxesAutomatic ") +
                    (automatic ? "on" : "off"));
  }
  void ApplyAxisSettings(ChartAxis axis) override;
  void RescaleAxes(int mode) override { calls.push_back("RescaleAxes " + std::to_string(mode)); }
  void ResetAxisSettings() override { calls.push_back("ResetAxisSettings"); }
  void RefreshFromResult(bool complete, bool interim, bool final) override {
    // The flags (true, false, true) give "Refresh complete final"; with none set the entry is
    // plain "Refresh".
    calls.push_back(std::string("Refresh") + (complete ? " complete" : "") +
                    (interim ? " interim" : "") + (final ? " final" : ""));
  }

  // Adds a series as the window's own chart would hold it.
  RecordingSeries& AddSeries(const CString& title);
  // Answers null when no title matches. Unlike FindSeries it ignores hasChart, so a test can
  // inspect the list either way.
  Series* SeriesNamed(const CString& title);

  CWindow* parent = nullptr;
  CGraphDoc* doc = nullptr;
  // When false, SeriesTitles answers an empty list and FindSeries null, while the entries
  // themselves are kept.
  bool hasChart = true;
  CString selected;
  CString chartTitle;
  // ComputeDataExtents only leaves a record, so these stay as the test set them.
  double yMax = 10.0, yMin = -10.0;
  std::list<Series> series;  // chart order; stable addresses
  std::vector<std::string> calls;
  // Destroy sets this flag and frees nothing, so calls can still be read after the document has
  // closed the window.
  bool destroyed = false;
};

// Holds no cells: filling or deleting shows up only as an entry, the latter with its column, as in
// "DeleteSlot 2".
class RecordingTableForm : public TTableForm {
 public:
  CWindow* Parent() const override { return parent; }
  void SetDocument(CGraphDoc* document) override { doc = document; }
  void Destroy() override {
    destroyed = true;
    calls.push_back("Destroy");
  }
  void SaveTable() override { calls.push_back("SaveTable"); }
  void PrintTable() override { calls.push_back("PrintTable"); }
  void CopyTable() override { calls.push_back("CopyTable"); }
  void ActivateWindow() override { calls.push_back("Activate"); }
  void DeactivateWindow() override { calls.push_back("Deactivate"); }
  void Repaint() override { calls.push_back("Repaint"); }
  void Refill() override { calls.push_back("Refill"); }
  void DeleteSlot(int column) override { calls.push_back("DeleteSlot " + std::to_string(column)); }

  CWindow* parent = nullptr;
  CGraphDoc* doc = nullptr;
  std::vector<std::string> calls;
  bool destroyed = false;
};

// Opens recording windows: a table window for graph type 4, else a graph window, attached to
// the document as the window code attaches its own. The windows live as long as the maker.
class RecordingWindowMaker : public GraphWindowMaker {
 public:
  // One entry for each OpenWindow call, in order; a reused window is only counted in reuses.
  struct Opened {
    CGraphDoc* document;
    int graphType;
  };
  void OpenWindow(CGraphDoc& document, int graphType) override;
  void ReuseWindow(CGraphDoc& existing, CGraphDoc& document) override;

  std::vector<Opened> opened;
  int reuses = 0;
  // Held by pointer so that a form keeps its address when the vector grows, since documents store
  // raw pointers to it.
  std::vector<std::unique_ptr<RecordingGraphForm>> graphWindows;
  std::vector<std::unique_ptr<RecordingTableForm>> tableWindows;
};

// Refreshes and the clearing of selections go into calls; the Show methods instead keep the last
// lists they were given, replacing earlier ones.
class RecordingEditors : public GraphEditors {
 public:
  void RefreshPlotsEditor(TGraphForm*) override { calls.push_back("PlotsEditor graph"); }
  void RefreshPlotsEditor(TTableForm*) override { calls.push_back("PlotsEditor table"); }
  void RefreshLegend(TGraphForm*) override { calls.push_back("Legend"); }
  void ClearSeriesSelections() override { calls.push_back("ClearSeriesSelections"); }
  bool PlotsEditorOpen() const override { return plotsEditorOpen; }
  bool GroupFamilySignals() const override { return groupFamilySignals; }
  void ShowPlotList(bool pageVisible, const std::vector<CString>& lines) override {
    plotListVisible = pageVisible;
    plotList = lines;
  }
  void ShowSourceGraphs(const std::vector<CString>& titles, int selected) override {
    sourceGraphs = titles;
    selectedSourceGraph = selected;
  }
  void ShowSourceSignals(const std::vector<CString>& names) override {
    sourceSignals = names;
    // The count tells a second fill with the same names from no fill at all.
    ++sourceFills;
  }
  int ComplexFormat() const override { return complexFormat; }
  void EnableComplexFormat(bool enabled) override { complexFormatEnabled = enabled; }
  std::vector<std::string> calls;
  bool plotsEditorOpen = false;
  bool groupFamilySignals = false;
  bool plotListVisible = false;
  std::vector<CString> plotList;
  std::vector<CString> sourceGraphs;
  int selectedSourceGraph = -1;
  std::vector<CString> sourceSignals;
  int sourceFills = 0;
  int complexFormat = 0;
  // Empty until the document first switches the format on or off, which keeps "never told" apart
  // from "disabled".
  std::optional<bool> complexFormatEnabled;
};

}  // namespace zantrax::testing
