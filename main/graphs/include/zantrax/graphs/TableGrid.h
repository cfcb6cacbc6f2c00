#pragma once
// The content of a table window: a grid of cells in slots (one per shown signal; slot 0 the
// index) and lines (line 0 the headings, then one per index value), filled from a table
// document by merging its plots by index value. A number cell keeps its value and is turned
// into text when it is read, in the grid's digits and number format, so a grid of a million
// lines holds no texts for them. Orientation is the window's: the grid is always slot by line.
// No Qt: model code.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "zantrax/core/CString.h"

namespace zantrax {

class CGraphDoc;
class TQVSignal;

class TableGrid {
 public:
  TableGrid() { Clear(); }

  int Slots() const { return static_cast<int>(m_slots.size()); }
  int Lines() const { return m_lines; }
  // One empty cell, nothing fixed.
  void Clear();
  // Lines and slots added empty or cut off at the end.
  void SetLines(int lines);
  void SetSlots(int slots);
  // Room for that many lines in every slot, so growing to them moves nothing.
  void Reserve(int lines);
  // Writing at a slot beyond the grid widens it; lines are never grown here.
  void SetText(int slot, int line, const CString& text);
  void SetNumber(int slot, int line, double value);
  void SetEmpty(int slot, int line);
  // The cell's text: a number in the grid's format with its sign; empty outside the grid.
  CString CellText(int slot, int line) const;
  bool IsNumber(int slot, int line) const;
  double Number(int slot, int line) const;
  // Removes the slot; later slots move one place back. Out of range: nothing.
  void RemoveSlot(int slot);

  // The data table file: one line per grid line, fields separated by single tabs, LF between
  // lines, none after the last.
  std::string FileText() const;
  // The visible lines of the grid as tab-joined texts: grid rows (slots as rows when
  // transposed).
  std::vector<CString> RowTexts(bool transposed) const;

  // Number format of the cells (the document's m_sigDigits and m_numberFormat).
  unsigned digits = 3;
  std::int16_t numberFormat = 1;
  // Fixed heading line and index slot, as the fill sets them.
  int fixedLines = 0;
  int fixedSlots = 0;

 private:
  enum Kind : std::uint8_t { kEmpty = 0, kNumber = 1, kText = 2 };
  struct Slot {
    std::vector<double> values;
    std::vector<std::uint8_t> kinds;
    std::unordered_map<int, CString> texts;
  };
  void Widen(int slot);
  bool Inside(int slot, int line) const {
    return slot >= 0 && line >= 0 && slot < Slots() && line < m_lines;
  }

  std::vector<Slot> m_slots;
  int m_lines = 0;
};

// Fills a grid from a table document (the window's FillGrid, AppendLines and FillListingGrid).
// The walk gives each plot its own cursor (TQVSignal::tableCursor) and slot (column) and
// takes the smallest pending index value as the next line's.
class TableFiller {
 public:
  // Rebuilds the whole grid; without a document one empty cell.
  void Fill(CGraphDoc* document, TableGrid& grid);
  // The lines of index values newer than the last one filled, the last line written again;
  // true when a new line got a value. Before the first fill it fills and answers false.
  bool Append(CGraphDoc* document, TableGrid& grid);
  // The grid of the result set's device or model listing: per group its name, a heading line
  // ("Name" and the value names) and one line per item; an empty line between groups.
  void FillListing(CGraphDoc* document, TableGrid& grid);
  // Device and model parameter results show their listing.
  static bool ShowsListing(const CGraphDoc* document);
  // The results' kind, else the document's analysis kind.
  static int ResultKind(const CGraphDoc* document);

  double lastIndexValue = -1.0;
  // The last line filled; 0 before a fill.
  int lastLine = 0;
  // The value and drive strength each digital trace holds in the walk (-1: none yet).
  struct HeldValue {
    std::int64_t value = -1;
    std::int32_t strength = 0;
  };
  std::unordered_map<const TQVSignal*, HeldValue> held;
};

}  // namespace zantrax
