#pragma once
// Plot data files: a text table whose first non-comment line names the columns and whose
// rows hold one number per column; the first column is the index the others are plotted
// against. The table window saves such files, tab-separated with a cell left empty where a
// plot has no point; CGraphDoc::LoadPlotData reads them back.
#include <cstddef>
#include <string_view>
#include <vector>

#include "zantrax/core/CString.h"

namespace zantrax {

class TQVSignal;

inline constexpr const char* kPlotFileOpenError =
    "File couldn't be opened.  Perhaps it is opened somewhere else.  If so, then close it and try "
    "again.";
inline constexpr const char* kNoPlotData = "The file %s holds no plot data: its rows hold no number.";
inline constexpr const char* kPlotExistsError =
    "A signal with this name already exists in this graph.";
inline constexpr const char* kPlotFileFilter = "data table (*.txt)|*.txt|All Files (*.*)|*.*||";

// Skips empty, separator and comment lines (first non-blank "'" or ";"), then appends the
// names of the next line (separated by blanks, ended by its line feed or a ";"). The position
// ends after that line.
void ReadColumnNames(std::string_view text, std::size_t& pos, std::vector<CString>& names);
// Appends one value per row to each signal, in column order. Values are separated by blanks,
// commas and line ends; "'" and ";" start a comment to the line's end; a value carries an
// optional scale suffix ("1.5m"). Surplus values of a row are ignored; a row the text ends
// before its first value adds nothing.
void ReadColumnValues(std::string_view text, const std::vector<TQVSignal*>& signals);
// The rows of a file whose names are split by single tabs (the table window's): each line
// is split at every tab, so an empty cell is a value that is no number and the values after it
// stay in their columns; lines of tabs only and comment lines hold no row.
void ReadTableRows(std::string_view text, const std::vector<TQVSignal*>& signals);
// The number of a value token as a real parameter text reads (a text that is no number: 0).
double PlotValueOf(std::string_view token);
// Whether the rows hold no value at all or at least one that starts as a number does (a digit,
// or a point before one, after an optional sign).
bool RowsHoldANumber(std::string_view rows);

}  // namespace zantrax
