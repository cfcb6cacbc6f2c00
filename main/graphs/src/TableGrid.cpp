/*
 * Turns a graph document into a table of cells. The grid keeps its cells by slot, one slot per
 * column, and formats numbers only when they are read. The filler gives plots and digital traces
 * their slots, then merges their points into lines of rising index value. Slot numbers and cursors
 * live in the plots and traces, while the filler remembers the last line, its index value and the
 * held trace values. Append uses these to continue where the previous fill or append stopped, so a
 * fill has to come first; without one it does the fill itself.
 */
#include "zantrax/graphs/TableGrid.h"

#include <algorithm>

#include "platform/Text.h"
#include "zantrax/expressions/VirtualData.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ValueFormats.h"
#include "zantrax/results/DigitalSimulationResult.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

// ---- The grid.

void TableGrid::Clear() {
  // Even an empty grid has one slot with one empty cell; SetLines and SetSlots keep the same
  // minimum of one.
  m_slots.assign(1, Slot{});
  m_lines = 1;
  m_slots[0].values.assign(1, 0.0);
  m_slots[0].kinds.assign(1, kEmpty);
  fixedLines = fixedSlots = 0;
}

void TableGrid::SetLines(int lines) {
  lines = std::max(lines, 1);
  m_lines = lines;
  for (Slot& s : m_slots) {
    s.values.resize(static_cast<std::size_t>(lines), 0.0);
    s.kinds.resize(static_cast<std::size_t>(lines), kEmpty);
    // Texts are kept apart, keyed by line, so shrinking the two arrays does not remove them.
    // Entries past the new end are dropped here.
    if (!s.texts.empty())
      std::erase_if(s.texts, [lines](const auto& t) { return t.first >= lines; });
  }
}

// Sets aside capacity only; the line count stays as it is.
void TableGrid::Reserve(int lines) {
  for (Slot& s : m_slots) {
    s.values.reserve(static_cast<std::size_t>(lines));
    s.kinds.reserve(static_cast<std::size_t>(lines));
  }
}

void TableGrid::SetSlots(int slots) {
  slots = std::max(slots, 1);
  m_slots.resize(static_cast<std::size_t>(slots));
  // New slots arrive without cells and are brought to the common height, since the accessors check
  // a line against m_lines and not against each slot.
  for (Slot& s : m_slots) {
    s.values.resize(static_cast<std::size_t>(m_lines), 0.0);
    s.kinds.resize(static_cast<std::size_t>(m_lines), kEmpty);
  }
}

void TableGrid::Widen(int slot) {
  if (slot >= Slots()) SetSlots(slot + 1);
}

void TableGrid::SetText(int slot, int line, const CString& text) {
  if (slot < 0) return;
  // Slots grow on demand but lines do not. A write to a line past the end is dropped, though the
  // grid has been widened by then.
  Widen(slot);
  if (line < 0 || line >= m_lines) return;
  Slot& s = m_slots[static_cast<std::size_t>(slot)];
  s.kinds[static_cast<std::size_t>(line)] = text.empty() ? kEmpty : kText;
  // A text entry exists only for a cell of kind kText. An empty text therefore makes the cell
  // empty and removes its entry.
  if (text.empty())
    s.texts.erase(line);
  else
    s.texts[line] = text;
}

void TableGrid::SetNumber(int slot, int line, double value) {
  if (slot < 0) return;
  Widen(slot);
  if (line < 0 || line >= m_lines) return;
  Slot& s = m_slots[static_cast<std::size_t>(slot)];
  // The old text has to go before the kind changes, because afterwards nothing shows that the cell
  // had one.
  if (s.kinds[static_cast<std::size_t>(line)] == kText) s.texts.erase(line);
  s.kinds[static_cast<std::size_t>(line)] = kNumber;
  s.values[static_cast<std::size_t>(line)] = value;
}

void TableGrid::SetEmpty(int slot, int line) {
  // Unlike the two setters above, emptying a cell does not add slots.
  if (!Inside(slot, line)) return;
  Slot& s = m_slots[static_cast<std::size_t>(slot)];
  if (s.kinds[static_cast<std::size_t>(line)] == kText) s.texts.erase(line);
  s.kinds[static_cast<std::size_t>(line)] = kEmpty;
}

CString TableGrid::CellText(int slot, int line) const {
  if (!Inside(slot, line)) return {};
  const Slot& s = m_slots[static_cast<std::size_t>(slot)];
  switch (s.kinds[static_cast<std::size_t>(line)]) {
    case kNumber:
      // The number is formatted at each read, so a change of digits or numberFormat shows without
      // a new fill.
      return FormatValue(nullptr, s.values[static_cast<std::size_t>(line)], digits, true,
                         numberFormat);
    case kText: {
      auto it = s.texts.find(line);
      return it == s.texts.end() ? CString() : it->second;
    }
    default:
      return {};
  }
}

bool TableGrid::IsNumber(int slot, int line) const {
  return Inside(slot, line) &&
         m_slots[static_cast<std::size_t>(slot)].kinds[static_cast<std::size_t>(line)] == kNumber;
}

// Gives 0.0 for a text, an empty cell or a place outside the grid; IsNumber tells these from a
// real zero.
double TableGrid::Number(int slot, int line) const {
  return IsNumber(slot, line)
             ? m_slots[static_cast<std::size_t>(slot)].values[static_cast<std::size_t>(line)]
             : 0.0;
}

void TableGrid::RemoveSlot(int slot) {
  if (slot < 0 || slot >= Slots()) return;
  // Slots to the right move one place left. The column numbers stored in the plots are not changed
  // here.
  m_slots.erase(m_slots.begin() + slot);
  if (m_slots.empty()) SetSlots(1);
}

std::string TableGrid::FileText() const {
  std::string out;
  // Ten characters per cell is only an estimate to save reallocations; longer cells still fit.
  out.reserve(static_cast<std::size_t>(m_lines) * static_cast<std::size_t>(Slots()) * 10);
  for (int line = 0; line < m_lines; ++line) {
    if (line > 0) out.push_back('\n');
    for (int slot = 0; slot < Slots(); ++slot) {
      if (slot > 0) out.push_back('\t');
      out += CellText(slot, line);
    }
  }
  return out;
}

std::vector<CString> TableGrid::RowTexts(bool transposed) const {
  std::vector<CString> rows;
  // With 3 slots and 5 lines the result is 5 strings of 3 cells, or 3 strings of 5 cells when
  // transposed.
  const int rowCount = transposed ? Slots() : m_lines;
  const int columnCount = transposed ? m_lines : Slots();
  rows.reserve(static_cast<std::size_t>(rowCount));
  for (int r = 0; r < rowCount; ++r) {
    CString text;
    for (int c = 0; c < columnCount; ++c) {
      if (c > 0) text.push_back('\t');
      text += transposed ? CellText(r, c) : CellText(c, r);
    }
    rows.push_back(std::move(text));
  }
  return rows;
}

// ---- The fill.

namespace {

bool IsUnused(TQVSignal* s) { return platform::IEquals(s->GetFullTitle(), "unused"); }

// Brings the flag up to date from the data when there are points, and otherwise leaves it as it
// was. Headings and WriteValue rely on the flag to use one slot or two.
bool Complex(TQVSignal* s) {
  if (CVirtualData* d = s->GetData(); d && d->GetLength() > 0)
    s->IsComplex = d->IsComplex() ? 1 : 0;
  return s->IsComplex != 0;
}

// A plot walked by index value.
bool Walked(TQVSignal* s) {
  // The column test means that the slots must be given out before plots are sorted into walked and
  // constant ones.
  return s && !s->deleted && s->display && !s->isXaxis && s->GetIndexSignal() &&
         s->GetIndexSignal() != s && !IsUnused(s) && s->column >= 0;
}

// A shown plot without an index signal: its value at the cursor on every line.
bool Constant(TQVSignal* s) {
  return s && !s->deleted && s->display && !s->isXaxis &&
         (!s->GetIndexSignal() || s->GetIndexSignal() == s) && !IsUnused(s) && s->column >= 0 &&
         s->GetLength() > 0;
}

int PointCount(TQVSignal* s) {
  TQVSignal* index = s->GetIndexSignal();
  // The shorter length counts, so that a value and its index can both be read at every cursor
  // position: 5 values with 4 index values give 4 points. Without an index signal there are none.
  return std::min(s->GetLength(), index ? index->GetLength() : 0);
}

void WriteValue(TableGrid& grid, TQVSignal* s, int line, int at) {
  grid.SetNumber(s->column, line, s->GetReal(at));
  if (s->IsComplex) grid.SetNumber(s->column + 1, line, s->GetImag(at));
}

void WriteEmpty(TableGrid& grid, TQVSignal* s, int line) {
  grid.SetEmpty(s->column, line);
  if (s->IsComplex) grid.SetEmpty(s->column + 1, line);
}

struct Pass {
  bool keep = false;   // the line holds a value at an index of 0 or below
  bool again = false;  // some plot has an index value above v left
  bool taken = false;  // a candidate next index was taken
  bool wrote = false;  // a plot's value went in
  double next = 0.0;
};

// A walked plot with its point count and the index value at its cursor, read once per point.
struct Cursor {
  TQVSignal* plot;
  TQVSignal* index;
  int count;
  double x;  // the index value at the cursor; meaningless past the end
  // Has to follow every move of the cursor, or x would still belong to the previous point.
  void Load() {
    if (plot->tableCursor < count) x = index->GetReal(plot->tableCursor);
  }
};

// A shown digital trace with a slot: its change cursor (the next change not yet passed) and
// the value and strength it holds.
struct TraceCursor {
  TDigitalSignal* trace;
  TableFiller::HeldValue* held;
  // A trace without a change list counts as having no changes, which also keeps Time from being
  // called on it.
  int Count() const { return trace->GetChanges() ? trace->GetChanges()->GetCount() : 0; }
  double Time(int k) const { return trace->GetChanges()->GetAt(k)->m_time; }
};

TDigitalSignal* ShownTrace(TQVSignal* s) {
  auto* trace = dynamic_cast<TDigitalSignal*>(s);
  return trace && !trace->deleted && trace->display && trace->column >= 0 ? trace : nullptr;
}

// The value a change shows in the trace's slot: an inverted trace's known value is
// complemented within the trace's width.
std::int64_t ShownValue(const TDigitalSignal& trace, std::int64_t value) {
  // With a width of 4, a value of 5 is shown as 10 when inverted. Negative values pass through
  // unchanged.
  if (!trace.m_inverted || value < 0) return value;
  const int width = std::clamp<int>(trace.m_width, 1, 63);
  return ~value & ((std::int64_t{1} << width) - 1);
}

bool HasTraces(const CGraphDoc& doc) {
  return std::any_of(doc.m_digitalSignalList.begin(), doc.m_digitalSignalList.end(),
                     [](const TQVSignal* s) { return s && !s->deleted; });
}

// The walked and the constant plots of the document, in list order.
struct WalkPlots {
  std::vector<Cursor> walked;
  std::vector<TQVSignal*> constant;
  std::vector<TraceCursor> traces;
  bool levels = false;
  WalkPlots(CGraphDoc& doc, TableFiller& filler) : WalkPlots(doc) {
    levels = doc.m_digitalLevels;
    if (!doc.m_showDigital) return;
    for (TQVSignal* s : doc.m_digitalSignalList)
      if (TDigitalSignal* trace = ShownTrace(s)) {
        if (trace->m_cursor < 0) trace->m_cursor = 0;
        // The address of the map entry is kept while further entries are added, so held must be a
        // container whose elements stay in place. The entries outlive this object, which lets a
        // later Append find the values.
        traces.push_back({trace, &filler.held[trace]});
      }
  }
  // Takes up the cursors where the plots have them, so they must be reset or moved back before
  // this object is built.
  explicit WalkPlots(CGraphDoc& doc) {
    for (TQVSignal* s : doc.m_signalList) {
      if (Walked(s)) {
        if (s->tableCursor < 0) s->tableCursor = 0;
        Cursor c{s, s->GetIndexSignal(), PointCount(s), 0.0};
        c.Load();
        walked.push_back(c);
      } else if (Constant(s)) {
        constant.push_back(s);
      }
    }
    // The index shown alone walks its own points.
    TQVSignal* index = doc.GetIndexSignal();
    // Plot and index are the same signal here, so the value written to slot 0 equals the index
    // value of the line.
    if (walked.empty() && constant.empty() && index && index->display && index->column == 0) {
      if (index->tableCursor < 0) index->tableCursor = 0;
      Cursor c{index, index, index->GetLength(), 0.0};
      c.Load();
      walked.push_back(c);
    }
  }
  int MaxCount() const {
    int n = 0;
    for (const Cursor& c : walked) n = std::max(n, c.count);
    return n;
  }
};

// One line of the walk at index value v.
Pass WalkLine(WalkPlots& plots, TableGrid& grid, int line, double v, bool writeIndex) {
  Pass pass;
  if (writeIndex) grid.SetNumber(0, line, v);
  for (Cursor& c : plots.walked) {
    TQVSignal* s = c.plot;
    int& at = s->tableCursor;
    // A plot that has run out leaves its cell as it is and no longer has a say in the next index
    // value.
    if (at >= c.count) continue;
    while (at < c.count && c.x < v) {
      ++at;
      c.Load();
    }
    if (at < c.count && c.x == v) {
      WriteValue(grid, s, line, at);
      ++at;
      c.Load();
      pass.wrote = true;
      // Fill begins at 0 or below, and this tells it that the first line really holds a point and
      // must not be overwritten.
      if (v <= 0.0) pass.keep = true;
    } else {
      WriteEmpty(grid, s, line);
    }
    if (at < c.count && c.x > v) {
      // The first candidate is taken unseen, because next holds no meaningful value until taken is
      // set.
      if (!pass.taken || pass.next > c.x) pass.next = c.x;
      pass.taken = true;
      pass.again = true;
    }
  }
  for (TQVSignal* s : plots.constant) {
    // The same point is written on every line, as such a plot has no index values to move along.
    WriteValue(grid, s, line, std::max(0, s->tableCursor));
    pass.keep = true;
  }
  for (TraceCursor& c : plots.traces) {
    TDigitalSignal& trace = *c.trace;
    const int count = c.Count();
    int& at = trace.m_cursor;
    // All changes at the same time are consumed together, and the last of them decides the value
    // shown.
    while (at < count && c.Time(at) <= v) {
      const CPortChange* change = trace.GetChanges()->GetAt(at);
      if (change->m_time == v) {
        c.held->value = ShownValue(trace, change->m_value);
        c.held->strength = change->m_strength;
      }
      ++at;
    }
    // Written on every line, so a trace repeats its held value on lines that come from other plots
    // or traces.
    grid.SetText(trace.column, line,
                 trace.FormatValue(static_cast<std::int32_t>(c.held->value), c.held->strength,
                                   plots.levels));
    pass.wrote = true;
    if (at < count && c.Time(at) > v) {
      const double e = c.Time(at);
      // Change times compete with the index values of the plots, so a change between two plot
      // points gets a line of its own.
      if (!pass.taken || pass.next > e) pass.next = e;
      pass.taken = true;
      pass.again = true;
    }
    pass.keep = v == 0.0;
  }
  return pass;
}

bool IndexShown(CGraphDoc& doc) {
  TQVSignal* index = doc.GetIndexSignal();
  return index && index->display && index->GetLength() > 0;
}

}  // namespace

int TableFiller::ResultKind(const CGraphDoc* document) {
  if (!document) return CGraphDoc::kNoAnalysisKind;
  // Bound results decide; the kind stored in the document serves only when there are none.
  if (CSimResParent* results = document->GetSimResParent()) return results->m_kind;
  return document->m_analysisKind;
}

bool TableFiller::ShowsListing(const CGraphDoc* document) {
  const int kind = ResultKind(document);
  // Documents of these two kinds are filled by FillListing, unless their m_metaType is 2 or 3.
  return kind == 17 || kind == 18;
}

void TableFiller::Fill(CGraphDoc* document, TableGrid& grid) {
  grid.Clear();
  lastIndexValue = -1.0;
  // Zero means that there is nothing to continue. The early returns below leave it so, which makes
  // a later Append do a full fill.
  lastLine = 0;
  if (!document) return;
  CGraphDoc& doc = *document;
  grid.digits = static_cast<unsigned>(doc.m_sigDigits);
  grid.numberFormat = doc.m_numberFormat;
  if (ShowsListing(document) && document->m_metaType != 2 && document->m_metaType != 3) {
    FillListing(document, grid);
    return;
  }
  const int kind = ResultKind(document);
  // For these kinds an index plot titled "unused" is hidden in the document itself, not just left
  // out of this table.
  if (kind == 11 || kind == 13 || kind == 14 || kind == 15 || kind == 27)
    for (TQVSignal* s : doc.m_signalList)
      if (s && s->isXaxis && IsUnused(s)) s->SetDisplay(false);

  // Slots: the first shown index plot, each shown plot (two for a complex one).
  int slots = 0;
  bool indexCounted = false;
  for (TQVSignal* s : doc.m_signalList) {
    // An index of its own (of linearized copies) is no column: its values head their lines.
    if (!s || s->deleted || !s->display || IsUnused(s) || s->ownIndexSignal) continue;
    if (s->isXaxis) {
      if (!indexCounted) ++slots;
      indexCounted = true;
      continue;
    }
    // An expression without data is evaluated before Complex looks at it, because the data decides
    // whether it takes one slot or two.
    if (!s->IsPrimitive && !s->GetData() && !s->GetExpressionText().empty())
      s->EvaluateFromScratch(false);
    slots += Complex(s) ? 2 : 1;
  }
  const bool digital = doc.m_showDigital && HasTraces(doc);
  if (digital) {
    // Traces need an index slot for their change times even when no index plot is shown.
    if (!indexCounted) ++slots;
    for (TQVSignal* s : doc.m_digitalSignalList)
      if (s && !s->deleted && s->display) ++slots;
  }
  // Values held from an earlier fill must not appear in this one.
  held.clear();
  grid.SetLines(2);
  grid.SetSlots(1);
  // With nothing to show, the grid stays at one slot, with a heading line and one empty line.
  if (slots == 0) return;
  grid.SetSlots(slots);

  // Headings.
  int next = 0;
  TQVSignal* headedIndex = nullptr;
  if (TQVSignal* index = doc.GetIndexSignal(); index && index->display && !IsUnused(index)) {
    grid.SetText(0, 0, index->GetFullTitle());
    next = 1;
    headedIndex = index;
  } else if (digital) {
    // Slot 0 holds the change times.
    grid.SetText(0, 0, "Time");
    next = 1;
  }
  for (TQVSignal* s : doc.m_signalList) {
    if (!s) continue;
    // Every plot loses its old slot first; -1 keeps hidden and deleted plots out of the walk.
    s->column = -1;
    if (s->deleted || !s->display || s->isXaxis || IsUnused(s) || s->ownIndexSignal) continue;
    s->column = next;
    s->tableCursor = 0;
    const CString title = s->GetFullTitle();
    // The imaginary part must come directly after the real one, since WriteValue puts it at column
    // + 1.
    if (s->IsComplex) {
      grid.SetText(next++, 0, "Re(" + title + ")");
      grid.SetText(next++, 0, "Imag(" + title + ")");
    } else {
      grid.SetText(next++, 0, title);
    }
  }
  for (TQVSignal* s : doc.m_digitalSignalList)
    if (s) s->column = -1;
  // A table of the index alone lists the index's values in its slot.
  if (headedIndex && next == 1 && !digital) {
    // Slot 0 is the sign by which WalkPlots recognises an index that is shown alone.
    headedIndex->column = 0;
    headedIndex->tableCursor = 0;
  }
  if (digital) {
    for (TQVSignal* s : doc.m_digitalSignalList) {
      auto* trace = dynamic_cast<TDigitalSignal*>(s);
      if (!trace || trace->deleted || !trace->display) continue;
      trace->column = next;
      // Traces restart at their first change, as the plots do at their first point.
      trace->m_cursor = 0;
      CString heading = trace->GetFullTitle();
      if (trace->m_inverted) heading.Format("(%s)", trace->GetFullTitle().c_str());
      grid.SetText(next++, 0, heading);
    }
  }

  // The walk starts at the smaller of 0 and the smallest first index value.
  WalkPlots plots(doc, *this);
  double v = 0.0;
  for (const Cursor& c : plots.walked)
    if (c.count > 0) v = std::min(v, c.x);
  grid.Reserve(plots.MaxCount() + 2);
  const bool writeIndex = digital || IndexShown(doc);
  int line = 1;
  int lines = 2;
  double lineValue = v;
  for (bool first = true;; first = false) {
    if (line >= lines) {
      lines = line + std::max(1, lines / 4);
      grid.SetLines(lines);
    }
    const Pass pass = WalkLine(plots, grid, line, v, writeIndex);
    lineValue = v;
    if (pass.keep || !first) ++line;
    if (pass.taken) v = pass.next;
    if (!pass.again) break;
  }
  // At least 1, so that Append continues from here even when no point was found yet.
  lastLine = std::max(1, line - 1);
  lastIndexValue = lineValue;
  grid.fixedLines = grid.Lines() > 1 ? 1 : 0;
  grid.fixedSlots = grid.Slots() > 1 && doc.m_fixedIndexColumn ? 1 : 0;
}

// Returns true only if a line after the previous last one received a value. A full fill returns
// false.
bool TableFiller::Append(CGraphDoc* document, TableGrid& grid) {
  if (lastLine <= 0 || !document) {
    Fill(document, grid);
    return false;
  }
  CGraphDoc& doc = *document;
  // A shown plot without an index signal that has no slot yet gets one at the end.
  for (TQVSignal* s : doc.m_signalList) {
    if (!s || s->deleted || !s->display || s->isXaxis || s->ownIndexSignal || IsUnused(s) ||
        s->column >= 0)
      continue;
    // A plot with an index signal but no slot is not added here; it has to wait for the next Fill.
    if (s->GetIndexSignal() && s->GetIndexSignal() != s) continue;
    s->column = grid.Slots();
    s->tableCursor = 0;
    grid.SetText(s->column, 0, s->GetFullTitle());
  }
  double v = lastIndexValue;
  // The last line is written again: each cursor goes back to the first point at v or above.
  for (TQVSignal* s : doc.m_signalList) {
    if (!Walked(s)) continue;
    TQVSignal* index = s->GetIndexSignal();
    int& at = s->tableCursor;
    // The plot may have fewer points than when the cursor was set, so the cursor is brought into
    // range before index values are read. With points at 1, 2, 3 and a last line at 3, it then
    // goes from 3 back to 2, and the value at 3 is written once more.
    at = std::clamp(at, 0, PointCount(s));
    while (at > 0 && index->GetReal(at - 1) >= v) --at;
  }
  // The traces' cursors go back to their first change at v or after, holding the value of
  // the change before it.
  if (doc.m_showDigital)
    for (TQVSignal* s : doc.m_digitalSignalList) {
      TDigitalSignal* trace = ShownTrace(s);
      if (!trace || !trace->GetChanges()) continue;
      const CPortChangeList& changes = *trace->GetChanges();
      int& at = trace->m_cursor;
      at = std::clamp(at, 0, changes.GetCount());
      while (at > 0 && changes.GetAt(at - 1)->m_time >= v) --at;
      HeldValue& h = held[trace];
      // The held value may come from a change at v that will be walked again, so it is reset to
      // the one before. With no earlier change it stays as it is.
      if (at > 0) {
        h.value = ShownValue(*trace, changes.GetAt(at - 1)->m_value);
        h.strength = changes.GetAt(at - 1)->m_strength;
      }
    }
  const bool digital = doc.m_showDigital && HasTraces(doc);
  const bool writeIndex = digital || doc.GetIndexSignal() != nullptr;
  // Built only after the cursors have gone back, because each Cursor reads its index value on
  // construction.
  WalkPlots plots(doc, *this);
  int line = lastLine;
  bool added = false;
  double lineValue = v;
  for (;;) {
    // The grid may still have spare lines from Fill; it grows only when they are used up.
    grid.SetLines(std::max(grid.Lines(), line + 1));
    const Pass pass = WalkLine(plots, grid, line, v, writeIndex);
    // The rewritten last line does not count as added, even if it received values that were absent
    // before.
    if (line > lastLine && pass.wrote) added = true;
    lineValue = v;
    ++line;
    if (!pass.again || !pass.taken) break;
    v = pass.next;
  }
  lastIndexValue = lineValue;
  // The loop has already stepped past the line written last.
  lastLine = line - 1;
  grid.fixedLines = grid.Lines() > 1 ? 1 : 0;
  return added;
}

void TableFiller::FillListing(CGraphDoc* document, TableGrid& grid) {
  grid.Clear();
  CSimulationResult* result = document ? document->GetSimulationResult() : nullptr;
  CResultListing* listing = result ? result->m_listing : nullptr;
  // Without a listing the grid stays cleared, with a single empty cell.
  if (!listing) return;
  int line = -1;
  auto newLine = [&] {
    ++line;
    if (line >= grid.Lines()) grid.SetLines(line + 1);
  };
  for (int g = 0; g < listing->GetGroupCount(); ++g) {
    if (g > 0) newLine();
    newLine();
    grid.SetText(0, line, listing->GetGroupName(g));
    const int items = listing->GetItemCount(g);
    // A group without items shows its name alone, with no heading line.
    if (items <= 0) continue;
    const std::vector<CString> names = listing->GetValueNames(g);
    newLine();
    grid.SetText(0, line, "Name");
    for (std::size_t n = 0; n < names.size(); ++n)
      grid.SetText(static_cast<int>(n) + 1, line, names[n]);
    for (int i = 0; i < items; ++i) {
      newLine();
      grid.SetText(0, line, listing->GetItemName(g, i));
      // The value names set the order of the slots, one to the right because slot 0 has the item
      // name. An item without a value under some name leaves that cell empty.
      for (std::size_t n = 0; n < names.size(); ++n)
        if (std::optional<CString> value = listing->GetValue(g, i, names[n]))
          grid.SetText(static_cast<int>(n) + 1, line, *value);
    }
  }
}

}  // namespace zantrax
