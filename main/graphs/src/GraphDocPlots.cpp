// The graph document's plot list: adding, finding, deleting and renaming plots, and the name
// maps over them.
#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/parser/parser.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

namespace {

// Format fills the single %s with a C string, so a reworded message must keep exactly one such
// placeholder.
constexpr const char* kDuplicateMessage =
    "A signal with this name, %s, already exists in this graph.";

// Map keys are lowered here so that names match whatever their case: "V(Out)" and "v(out)" share
// one entry. A lookup has to lower its name the same way.
std::string Lower(std::string_view text) { return platform::AsciiLower(text); }

void ShowDuplicate(const CString& name) {
  CString text;
  text.Format(kDuplicateMessage, name.c_str());
  platform::ShowMessage(text, "Warning", platform::Buttons::Ok, platform::Icon::Warning);
}

}  // namespace

// Empties a slot for good and drops the list's reference. The slot becomes null instead of being
// erased, because the maps, the plot ids and m_selectedPlot hold slot numbers that would otherwise
// shift. Loops over m_signalList must therefore expect null. An index of -1, as indexOf gives for
// an unlisted plot, does nothing.
void CGraphDoc::Purge(int index, const std::string& key) {
  if (index < 0 || index >= static_cast<int>(m_signalList.size())) return;
  TQVSignal* plot = m_signalList[static_cast<std::size_t>(index)];
  m_signalList[static_cast<std::size_t>(index)] = nullptr;
  auto it = m_signalMap.find(key);
  // The key may have been taken over by a plot in another slot, so the entry is erased just when
  // it still names this one.
  if (it != m_signalMap.end() && it->second == index) m_signalMap.erase(it);
  if (plot) {
    if (plot->GetGraph() == this) plot->SetGraph(nullptr);
    plot->Release();
  }
}

// Lists a copy of the signal and returns it. When the name is taken, the result is the plot
// already listed or null, depending on the flags, so a caller must not assume that a new plot was
// made.
TQVSignal* CGraphDoc::AddSignal(TQVSignal* signal, const CString& name, bool isIndexSignal,
                                bool withIndexSignal, bool warnDuplicate) {
  TGraphForm* window = GetGraphForm(false);
  if (!signal) return nullptr;
  const bool message = warnDuplicate && !isIndexSignal;
  // A digital trace of the name is no plot of this list.
  auto findPlot = [this](const CString& key) {
    TQVSignal* found = FindSignal(key, 0);
    return found && found->IsDigital() ? nullptr : found;
  };
  auto indexOf = [this](TQVSignal* plot) {
    auto it = std::find(m_signalList.begin(), m_signalList.end(), plot);
    return it == m_signalList.end() ? -1 : static_cast<int>(it - m_signalList.begin());
  };

  if (withIndexSignal) {
    const std::string key = Lower(name);
    if (TQVSignal* found = findPlot(CString(key))) {
      // A deleted plot keeps its slot until it is purged, and FindSignal can still find it by
      // title. It is cleared away here so that the name can be used again.
      if (found->deleted) {
        Purge(indexOf(found), key);
      } else {
        if (message) ShowDuplicate(signal->GetFullTitle());
        return nullptr;
      }
    }
    // The index signal is added before the plot and so gets a lower slot. The inner call passes
    // false for withIndexSignal, which ends the recursion after one level, and shows no duplicate
    // message.
    TQVSignal* index = signal->GetIndexSignal();
    if (index && index != signal && !signal->indexname.empty() &&
        m_signalMap.find(Lower(signal->indexname)) == m_signalMap.end())
      AddSignal(index, index->GetFullTitle(), true, false, false);
  } else {
    if (TQVSignal* found = findPlot(name)) {
      if (found->deleted) {
        // The existing plot decides what happens. A deleted one is purged and replaced. A hidden
        // one is shown again and returned, with no copy made. For a visible one the caller either
        // gets the warning and null, or the longer data wins: 1000 points replace 400, while 400
        // against 400 keeps the listed plot.
        Purge(indexOf(found), Lower(found->GetFullTitle()));
      } else if (!found->display) {
        found->SetDisplay(true);
        if (window && !isIndexSignal && !found->GetSeries()) {
          window->CreateSeries(*this, signal, found);
          RebuildSeriesMap();
        }
        return found;
      } else if (message) {
        ShowDuplicate(name);
        return nullptr;
      } else if (signal->GetLength() > found->GetLength()) {
        Purge(indexOf(found), Lower(found->GetFullTitle()));
      } else {
        return found;
      }
    }
    // Plots are entered in the map under the name passed in, which can differ from their full
    // title. FindSignal accepts title matches alone, so this second look catches a name that is
    // taken by a plot with another title.
    auto it = m_signalMap.find(Lower(name));
    if (it != m_signalMap.end()) {
      const int at = it->second;
      TQVSignal* mapped = at >= 0 && at < static_cast<int>(m_signalList.size())
                              ? m_signalList[static_cast<std::size_t>(at)]
                              : nullptr;
      if (mapped && mapped->deleted) {
        Purge(at, it->first);
      } else if (mapped) {
        if (message) ShowDuplicate(name);
        return nullptr;
      }
    }
  }

  // The list holds its own copy, so hiding, renaming or recolouring the plot leaves the caller's
  // signal alone. The Retain below is the list's reference, given back by Purge or the destructor.
  auto* copy = new TQVSignal(*signal);
  copy->SetGraph(this);
  copy->SetTitle(signal->GetTitle(), true);
  if (window && !isIndexSignal && copy->display) {
    window->CreateSeries(*this, signal, copy);
    copy->isPlotted = 1;
  } else {
    copy->isPlotted = 0;
  }
  // Read before push_back, so it is the slot the copy is about to get. It stays right when
  // AddExpressionSources appends more plots: with this plot in slot 3 its sources go to 4 and up,
  // and the maps below still record 3.
  const int index = static_cast<int>(m_signalList.size());
  m_signalList.push_back(copy);
  copy->Retain();
  // The plot is already listed at this point, so a source with the same name is found by
  // FindSignal and not added again. Without bound results there is nothing to take sources from.
  if (!copy->IsPrimitive && !copy->isMeter && m_simResDoc)
    AddExpressionSources(copy, m_simResDoc->GetSimResult(), withIndexSignal);
  m_signalMap[Lower(name)] = index;
  m_textMap[copy->GetExpressionText()] = index;
  copy->SetId(index);
  copy->UpdateExtremes();
  copy->newData = 1;
  // An X axis signal has no vertical range to set. Combined plots share the window's range, which
  // is recomputed first so that it includes the new plot; separate plots take their own minimum
  // and maximum.
  if (!copy->isXaxis) {
    if (window) window->ComputeDataExtents();
    if (m_combinedPlots) {
      if (window) {
        copy->graphMax = window->VerticalMax();
        copy->graphMin = window->VerticalMin();
      }
    } else {
      copy->graphMax = copy->GetRealMaximum();
      copy->graphMin = copy->GetRealMinimum();
    }
    // Whichever window was found, polar or Smith included, is now also in m_graphForm. Code that
    // walks the window slots has to allow for the same window twice.
    m_graphForm = GetGraphForm(false);
  }
  if (window) RebuildSeriesMap();
  m_plotListChanged = true;
  // A meta graph bins its plots again, the new one (listed only now) included.
  if (m_isMetaGraph && window && copy->display && !copy->isXaxis && !copy->isHistogram) {
    m_histogramDirty = true;
    BuildHistograms();
  }
  return copy;
}

// No duplicate warning is asked for, so a name already shown is settled silently by the longer
// data, and the caller isn't told which signal was kept.
void CGraphDoc::AddSignal(TQVSignal* signal, const CString& name) {
  if (!signal) return;
  // The caller hands over a signal it may hold no reference to; it goes if nobody took it.
  signal->Retain();
  AddSignal(signal, name, signal->isXaxis != 0, false, false);
  signal->Release();
}

// Adds the signals an expression plot is computed from as hidden plots. For a plot of V(a)-V(b)
// that means V(a) and V(b), where the result has them and the graph doesn't list them yet.
void CGraphDoc::AddExpressionSources(TQVSignal* plot, CSimulationResult* result,
                                     bool withIndexSignal) {
  if (!plot || plot->IsPrimitive || !result) return;
  CString text = plot->GetExpressionText();
  CTypedPtrArray<CPrimitiveToken> raw;
  CTypedPtrArray<CVirtualToken> typed;
  ScanTokens(*result, text, raw);
  ClassifyScanTokens(*result, raw, typed);
  // The names are copied out because the tokens are freed before the names are used. The two lists
  // are freed differently: raw tokens with delete, typed ones by releasing a reference.
  std::vector<CString> names;
  for (CVirtualToken* token : typed)
    if (token && token->m_type == kTokenVariable) names.push_back(token->GetText());
  for (CPrimitiveToken* token : raw) delete token;
  for (CVirtualToken* token : typed)
    if (token) token->Release();

  const CString plotTitle = plot->GetFullTitle();
  for (const CString& name : names) {
    TQVSignal* source = result->FindSignal(name);
    // Looking in the graph again for each name also covers repeats: a variable used twice in the
    // expression is found the second time and added once.
    if (!source || FindSignal(name, 0)) continue;
    if (platform::IEquals(source->GetFullTitle(), plotTitle)) continue;
    auto* copy = new TQVSignal(*source);
    copy->SetDisplay(false);
    // Marked as primitive so that AddSignal doesn't look for sources of this copy in turn, which
    // is what ends the recursion.
    copy->IsPrimitive = 1;
    // AddSignal lists a copy of its own, so this one is temporary. The Retain and Release pair
    // around the call frees it afterwards.
    copy->Retain();
    AddSignal(copy, copy->GetFullTitle(), source->isXaxis != 0, withIndexSignal, false);
    copy->Release();
  }
}

// Unlike AddSignal, this lists the results' own signal objects and retains them instead of
// copying, so a change to such a plot is a change to the result's signal. Hidden signals are
// passed over, and those already listed aren't added twice.
void CGraphDoc::AddSignalsFromResult(CSimResParent* simResDoc) {
  if (!simResDoc) return;
  CSimulationResult* result = simResDoc->GetSimResult();
  for (int i = 0; result && i < result->GetSignalCount(); ++i) {
    TQVSignal* s = result->GetSignalAt(i);
    if (!s || !s->display) continue;
    // A table shows the X values as a column, so it lists the index signal too; in other graph
    // types that signal isn't listed as a plot here.
    if (m_graphType != kTable && s->isXaxis) continue;
    if (std::find(m_signalList.begin(), m_signalList.end(), s) != m_signalList.end()) continue;
    if (FindSignal(s->GetFullTitle(), 0)) continue;
    const int index = static_cast<int>(m_signalList.size());
    m_signalList.push_back(s);
    m_signalMap[Lower(s->GetFullTitle())] = index;
    m_textMap[Lower(s->GetExpressionText())] = index;
    s->Retain();
  }
  CDigitalResults* digital = simResDoc->m_digitalDoc;
  CDigitalSimResDoc* traces = digital ? digital->AsDigitalSimResDoc() : nullptr;
  if (!traces) return;
  for (int i = 0; i < traces->GetSignalCount(); ++i) {
    TDigitalSignal* d = traces->GetSignal(i);
    if (!d || !d->display) continue;
    if (std::find(m_digitalSignalList.begin(), m_digitalSignalList.end(), d) !=
        m_digitalSignalList.end())
      continue;
    // Digital traces have a list and a map of their own, so slot 0 here and slot 0 of m_signalList
    // are unrelated.
    const int index = static_cast<int>(m_digitalSignalList.size());
    m_digitalSignalList.push_back(d);
    m_digitalSignalMap[Lower(d->GetFullTitle())] = index;
    d->Retain();
  }
}

// The map serves as a hint and the full title decides. Plots are searched before digital traces,
// so a plot wins when both have the name. A deleted plot is missing from the rebuilt map but can
// still be found by the title scan, so callers that care must test its deleted flag.
TQVSignal* CGraphDoc::FindSignal(const CString& name, int sweepIndex) {
  const int count = static_cast<int>(m_signalList.size());
  int candidate = -1;
  auto it = m_signalMap.find(Lower(name));
  if (it != m_signalMap.end() && it->second >= 0 && it->second < count &&
      m_signalList[static_cast<std::size_t>(it->second)])
    candidate = it->second;
  if (candidate < 0) {
    for (int i = 0; i < count; ++i) {
      TQVSignal* s = m_signalList[static_cast<std::size_t>(i)];
      if (s && platform::IEquals(s->GetFullTitle(), name)) {
        candidate = i;
        break;
      }
    }
  }
  if (candidate < 0) return FindDigitalSignal(name, sweepIndex);
  TQVSignal* at = m_signalList[static_cast<std::size_t>(candidate)];
  // A map entry may have been made under a name other than the plot's title. In that case the hit
  // is dropped and the titles are searched.
  if (platform::IEquals(at->GetFullTitle(), name)) return at;
  for (TQVSignal* s : m_signalList)
    if (s && platform::IEquals(s->GetFullTitle(), name)) return s;
  return FindDigitalSignal(name, sweepIndex);
}

void CGraphDoc::DeleteSignal(const CString& name) {
  if (TQVSignal* plot = FindSignal(name, 0); plot && plot->IsDigital()) {
    auto it = std::find(m_digitalSignalList.begin(), m_digitalSignalList.end(), plot);
    if (it != m_digitalSignalList.end())
      DeleteDigitalSignalAt(static_cast<int>(it - m_digitalSignalList.begin()), true);
  } else if (plot) {
    auto it = std::find(m_signalList.begin(), m_signalList.end(), plot);
    if (it != m_signalList.end()) DeleteSignalAt(static_cast<int>(it - m_signalList.begin()), true);
  }
  // Deleting or renaming changes which names are valid, so the maps are rebuilt before the windows
  // are repainted. This happens even when no signal matched.
  RebuildSignalMap();
  RebuildSeriesMap();
  InvalidateViews();
}

void CGraphDoc::DeleteSignalAt(int index, bool removeSeries) {
  // A nested call returns before the guard exists, so it can't clear the flag of the outer
  // deletion. In the outer call the guard resets the flag on each return path.
  if (m_deleting) return;
  m_deleting = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{m_deleting};
  if (index < 0 || index >= static_cast<int>(m_signalList.size())) return;
  TQVSignal* plot = m_signalList[static_cast<std::size_t>(index)];
  if (!plot) {
    ZX_ASSERT(false);  // an empty slot at a valid index
    return;
  }
  // Slots never move, so only the selected plot's own deletion moves the selection.
  if (m_selectedPlot == index) {
    --m_selectedPlot;
    SelectLastPlotIfNone();
  }
  const int column = plot->column;
  TGraphForm* window = GetGraphForm(false);
  if (window && removeSeries) {
    if (CChartSeries* series = plot->GetSeries()) {
      // If the series about to go is the selected one, the selection is cleared first, so neither
      // the window nor the editors keep a selection of a removed series.
      const CString selected = window->SelectedSeriesTitle();
      if (!selected.empty() && window->FindSeries(selected) == series) {
        window->ClearSelection();
        if (GraphEditors* editors = GraphsContext::Get().editors) editors->ClearSeriesSelections();
      }
      window->RemoveSeries(series);
      plot->isPlotted = 0;
    }
  }
  // The plot is only marked and keeps its slot and its reference, so the numbers of other plots
  // hold. Purge frees it when the name is added again, and the destructor frees whatever is left.
  plot->SetDeleted(true);
  // RebuildPlotMaps adds entries but removes none, so the deleted plot's name would survive
  // without this clear.
  m_signalMap.clear();
  m_seriesMap.clear();
  RebuildPlotMaps();
  RebuildSeriesMap();
  if (window) window->MarkFullRedraw();
  if (m_tableForm) m_tableForm->DeleteSlot(column);
}

void CGraphDoc::RenameSignal(const CString& oldName, const CString& newName) {
  if (TQVSignal* plot = FindSignal(oldName, 0)) {
    plot->SetTitle(newName);
    // The series still has the old title, so it is looked up by that. It then gets the plot's full
    // title, which need not equal newName.
    if (TGraphForm* window = GetGraphForm(false))
      if (CChartSeries* series = window->FindSeries(oldName))
        window->RenameSeries(series, plot->GetFullTitle());
  }
  RebuildSignalMap();
  RebuildSeriesMap();
  InvalidateViews();
}

// Replaces a node name where it is an argument of a voltage function and copies the rest
// unchanged. Renaming "out" to "n2" turns "V(out,in)-I(R1)" into "V(n2,in)-I(R1)". A node
// elsewhere, such as in I(out), is left alone.
std::string RenameNodeInPlotText(std::string_view text, std::string_view oldNode,
                                 std::string_view newNode) {
  std::string out;
  // Counts the characters of text already written to out. In "V(out,in)" the match covers
  // positions 2 to 4: "V(" and the new name are written and copied becomes 5, so the tail starts
  // at ",in)".
  std::size_t copied = 0;
  const auto word = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  };
  for (std::size_t open = text.find('('); open != std::string_view::npos;
       open = text.find('(', open + 1)) {
    std::size_t start = open;
    while (start > 0 && word(text[start - 1])) --start;
    const std::string function = Lower(text.substr(start, open - start));
    // Accepts names of up to three characters that begin with v, in either case: V and VDB pass,
    // while I, VMAG and a bare parenthesis don't.
    if (function.empty() || function[0] != 'v' || function.size() > 3) continue;
    const std::size_t close = text.find(')', open);
    // With no closing parenthesis ahead, no later opening one can have one either, so the search
    // stops and the rest is copied as it is.
    if (close == std::string_view::npos) break;
    // Each argument between the parentheses, blanks around it kept.
    for (std::size_t from = open + 1; from < close;) {
      std::size_t end = text.find(',', from);
      if (end == std::string_view::npos || end > close) end = close;
      std::size_t a = from, b = end;
      while (a < b && text[a] == ' ') ++a;
      while (b > a && text[b - 1] == ' ') --b;
      if (b > a && platform::IEquals(text.substr(a, b - a), oldNode)) {
        out.append(text.substr(copied, a - copied));
        out.append(newNode);
        copied = b;
      }
      from = end + 1;
    }
  }
  // A match ends behind an opening parenthesis and so leaves copied above 0. Zero therefore means
  // that nothing was replaced.
  if (copied == 0) return std::string(text);
  out.append(text.substr(copied));
  return out;
}

// Renames the node in the title and the expression text of each plot that isn't deleted. The
// result is true when at least one plot changed, and the maps and windows are refreshed once after
// the loop.
bool CGraphDoc::RenameNode(const CString& oldNode, const CString& newNode) {
  if (oldNode.empty() || newNode.empty()) return false;
  TGraphForm* window = GetGraphForm(false);
  bool renamed = false;
  for (TQVSignal* plot : m_signalList) {
    if (!plot || plot->deleted) continue;
    const CString title(RenameNodeInPlotText(plot->GetTitle(), oldNode, newNode));
    const CString text(RenameNodeInPlotText(plot->text, oldNode, newNode));
    if (title == plot->GetTitle() && text == plot->text) continue;
    // Taken before SetTitle, because the chart still knows the series by the old title. Looking it
    // up afterwards would miss it.
    const CString shown = plot->GetFullTitle();
    plot->SetTitle(title, true);
    plot->text = text;
    if (window)
      if (CChartSeries* series = window->FindSeries(shown))
        window->RenameSeries(series, plot->GetFullTitle());
    renamed = true;
  }
  if (!renamed) return false;
  RebuildSignalMap();
  RebuildSeriesMap();
  InvalidateViews();
  return true;
}

void CGraphDoc::RebuildSignalMap() {
  m_signalMap.clear();
  m_digitalSignalMap.clear();
  RebuildPlotMaps();
  for (std::size_t i = 0; i < m_digitalSignalList.size(); ++i) {
    TQVSignal* s = m_digitalSignalList[i];
    if (!s || s->deleted) continue;
    s->SetId(static_cast<int>(i));
    m_digitalSignalMap[Lower(s->GetFullTitle())] = static_cast<int>(i);
  }
}

// Makes id, slot and map entry agree for each live plot. When two plots share a title, the later
// slot overwrites the earlier one. Callers clear m_signalMap first, since stale names aren't
// removed here.
void CGraphDoc::RebuildPlotMaps() {
  for (std::size_t i = 0; i < m_signalList.size(); ++i) {
    TQVSignal* s = m_signalList[i];
    if (!s || s->deleted) continue;
    s->SetId(static_cast<int>(i));
    m_signalMap[Lower(s->GetFullTitle())] = static_cast<int>(i);
    m_textMap[Lower(s->GetExpressionText())] = static_cast<int>(i);
  }
}

// The values are positions in the window's list of series, not slots of m_signalList; hidden plots
// and index signals can make the two differ. Without a chart the map is left empty.
void CGraphDoc::RebuildSeriesMap() {
  m_seriesMap.clear();
  TGraphForm* window = GetGraphForm(false);
  if (!window || !window->HasCurrentChart()) return;
  const std::vector<CString> titles = window->SeriesTitles();
  for (std::size_t i = 0; i < titles.size(); ++i)
    m_seriesMap[Lower(titles[i])] = static_cast<int>(i);
}

CChartSeries* CGraphDoc::FindSeriesByTitle(const CString& title) {
  TGraphForm* window = GetGraphForm(false);
  if (!window || !window->HasCurrentChart()) return nullptr;
  return window->FindSeries(title);
}

TQVSignal* CGraphDoc::GetIndexSignal() const {
  for (TQVSignal* s : m_signalList)
    if (s && s->isXaxis) return s;
  return nullptr;
}

TQVSignal* CGraphDoc::GetZAxisSignal() const {
  for (TQVSignal* s : m_signalList)
    if (s && s->isZaxis) return s;
  return nullptr;
}

// Gives the first X axis signal to plots that have no index yet. Existing links are kept, and the
// ids are set to the slot numbers along the way.
void CGraphDoc::SetIndexSignalOnPlots() {
  TQVSignal* index = GetIndexSignal();
  for (std::size_t i = 0; i < m_signalList.size(); ++i) {
    TQVSignal* s = m_signalList[i];
    if (!s) continue;
    // An index of its own is drawn against no other.
    if (!s->GetIndexSignal() && index && !s->ownIndexSignal) s->SetIndexSignal(index);
    s->SetId(static_cast<int>(i));
  }
}

// GetIndexSignal returns the first signal with the X flag. One without data would hide a usable
// one behind it, so its flag is removed.
void CGraphDoc::ClearEmptyIndexFlags() {
  for (TQVSignal* s : m_signalList)
    if (s && s->isXaxis && !s->GetData()) s->SetXAxis(false);
}

int CGraphDoc::GetDisplayedCount() const {
  return static_cast<int>(std::count_if(m_signalList.begin(), m_signalList.end(),
                                        [](const TQVSignal* s) { return s && s->display; }));
}

// Counts the displayed plots ahead of this one. In a list of A shown, B hidden and C shown, C is
// at 1, and a plot that isn't listed gets 2, the number shown. Null gives -1.
int CGraphDoc::GetDisplayPosition(const TQVSignal* plot) const {
  if (!plot) return -1;
  int count = 0;
  for (const TQVSignal* s : m_signalList) {
    if (s == plot) return count;
    if (s && s->display) ++count;
  }
  return count;
}

// The index signal's length stands for the whole graph. Without one, the first plot present is
// used, even if others are longer.
int CGraphDoc::GetPointCount() const {
  if (m_signalList.empty()) return 0;
  if (TQVSignal* index = GetIndexSignal()) return index->GetLength();
  for (TQVSignal* s : m_signalList)
    if (s) return s->GetLength();
  return 0;
}

// A series selected in the window takes precedence over m_selectedPlot. If its title matches no
// plot the result is null, with no fallback to the stored slot.
TQVSignal* CGraphDoc::GetSelectedSignal() {
  if (TGraphForm* window = GetGraphForm(false)) {
    const CString selected = window->SelectedSeriesTitle();
    if (!selected.empty()) return FindSignal(selected, 0);
  }
  if (m_selectedPlot >= 0 && m_selectedPlot < static_cast<int>(m_signalList.size()))
    return m_signalList[static_cast<std::size_t>(m_selectedPlot)];
  return nullptr;
}

void CGraphDoc::SelectLastPlotIfNone() {
  if (GetDisplayedCount() < 1) return;
  const int count = static_cast<int>(m_signalList.size());
  TQVSignal* selected = m_selectedPlot >= 0 && m_selectedPlot < count
                            ? m_signalList[static_cast<std::size_t>(m_selectedPlot)]
                            : nullptr;
  // A selection that names a plot is kept, but the index signal doesn't count as one. Otherwise
  // the last displayed plot that isn't an X axis is chosen, and if there is none m_selectedPlot
  // stays as it is.
  if (selected && selected != GetIndexSignal()) return;
  for (int i = count - 1; i >= 0; --i) {
    TQVSignal* s = m_signalList[static_cast<std::size_t>(i)];
    if (s && s->display && !s->isXaxis) {
      m_selectedPlot = i;
      return;
    }
  }
}

// Several plots may have the same expression text. A primitive one is returned as soon as it is
// met; failing that, the last match is.
TQVSignal* CGraphDoc::FindPlotByText(const CString& text) const {
  TQVSignal* last = nullptr;
  for (TQVSignal* s : m_signalList) {
    if (!s || !platform::IEquals(s->GetExpressionText(), text)) continue;
    if (s->IsPrimitive) return s;
    last = s;
  }
  return last;
}

// A hidden plot also counts as shown once it has data.
bool CGraphDoc::IsSignalShown(const CString& name) {
  TQVSignal* plot = FindSignal(name, 0);
  return plot && (plot->display || plot->HasData());
}

CVirtualExpression* CGraphDoc::GetSignalExpression(const CString& name) {
  TQVSignal* plot = FindSignal(name, 0);
  return plot ? plot->GetExpression() : nullptr;
}

// The kind and index come from the document and the four run numbers from the plot.
// MarkRunPlotsHaveData compares all six, so a run of another analysis matches no plot here, even
// with equal run numbers.
std::array<int, 6> CGraphDoc::RunIdentification(const TQVSignal& plot) const {
  return {m_analysisKind,     m_analysisIndex,    plot.runIndices[0],
          plot.runIndices[1], plot.runIndices[2], plot.runIndices[3]};
}

void CGraphDoc::MarkRunPlotsHaveData(const std::array<int, 6>& run) {
  for (TQVSignal* s : m_signalList)
    if (s && RunIdentification(*s) == run) s->SetHasData(true);
}

}  // namespace zantrax
