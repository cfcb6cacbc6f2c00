#include "zantrax/graphs/PlotDataFiles.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <exception>
#include <limits>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/StringCopyWarnings.h"
#include "platform/Text.h"
#include "zantrax/core/CValue.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/results/signals.h"

namespace zantrax {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsCommentStart(char c) { return c == '\'' || c == ';'; }

// Past the next line feed (or to the end).
void SkipLine(std::string_view text, std::size_t& pos) {
  const std::size_t lf = text.find('\n', pos);
  pos = lf == std::string_view::npos ? text.size() : lf + 1;
}

// The next value token: separators, line ends and comments before it are passed over. Empty
// at the end of the text. endedLine: the token ended at its line's end.
std::string_view NextToken(std::string_view text, std::size_t& pos, bool& endedLine) {
  const std::size_t n = text.size();
  while (pos < n) {
    const char c = text[pos];
    if (IsBlank(c) || c == ',' || c == '\r' || c == '\n') {
      ++pos;
    } else if (IsCommentStart(c)) {
      SkipLine(text, pos);
    } else {
      break;
    }
  }
  const std::size_t start = pos;
  while (pos < n) {
    const char c = text[pos];
    if (IsBlank(c) || c == ',' || c == '\r' || c == '\n' || IsCommentStart(c)) break;
    ++pos;
  }
  const std::size_t end = pos;
  endedLine = pos >= n || text[pos] == '\n' || text[pos] == '\r';
  if (endedLine && pos < n) SkipLine(text, pos);
  return text.substr(start, end - start);
}

}  // namespace

double PlotValueOf(std::string_view token) {
  double value = 0.0;
  const char* first = token.data();
  const char* last = first + token.size();
  if (!token.empty() && *first == '+') ++first;
  auto [end, error] = std::from_chars(first, last, value);
  if (error == std::errc() && end == last) return value;
  // The table writes a value that is no number as "Invalid".
  if (platform::IEquals(token, "Invalid")) return std::numeric_limits<double>::quiet_NaN();
  CValue v;
  v.SetRealFromText(token);
  return v.m_given ? v.GetDouble() : 0.0;
}

namespace {

bool StartsAsNumber(std::string_view token) {
  std::size_t k = 0;
  if (k < token.size() && (token[k] == '+' || token[k] == '-')) ++k;
  if (k < token.size() && token[k] == '.') ++k;
  return k < token.size() && std::isdigit(static_cast<unsigned char>(token[k]));
}

}  // namespace

bool RowsHoldANumber(std::string_view rows) {
  std::size_t pos = 0;
  bool any = false;
  while (pos < rows.size()) {
    bool endedLine = false;
    const std::string_view token = NextToken(rows, pos, endedLine);
    if (token.empty()) break;
    if (StartsAsNumber(token)) return true;
    any = true;
  }
  return !any;
}

void ReadColumnNames(std::string_view text, std::size_t& pos, std::vector<CString>& names) {
  const std::size_t n = text.size();
  // Empty lines, separator lines and comment lines.
  while (pos < n) {
    const char c = text[pos];
    if (IsBlank(c) || c == ',' || c == '\r' || c == '\n') {
      ++pos;
    } else if (IsCommentStart(c)) {
      SkipLine(text, pos);
    } else {
      break;
    }
  }
  CString name;
  while (pos < n) {
    const char c = text[pos++];
    if (c == '\r') continue;
    if (IsBlank(c) || c == '\n' || c == ';') {
      if (!name.empty()) names.push_back(name);
      name.clear();
      if (c == ';') SkipLine(text, pos);
      if (c == '\n' || c == ';') return;
      continue;
    }
    name.push_back(c);
  }
  if (!name.empty()) names.push_back(name);
}

void ReadColumnValues(std::string_view text, const std::vector<TQVSignal*>& signals) {
  if (signals.empty()) return;
  std::size_t pos = 0;
  while (pos < text.size()) {
    bool endedLine = false;
    for (std::size_t column = 0; column < signals.size(); ++column) {
      const std::string_view token = NextToken(text, pos, endedLine);
      // The text ended: a row without its first value adds nothing.
      if (token.empty()) return;
      signals[column]->AddReal(PlotValueOf(token));
    }
    if (!endedLine) SkipLine(text, pos);
  }
}

namespace {

// The line the names were read from, which ends just before pos, is the table window's:
// names split by single tabs, no blanks, no comment.
bool NamesAreTabbed(std::string_view text, std::size_t pos) {
  std::size_t end = std::min(pos, text.size());
  while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
  const std::size_t lf = text.rfind('\n', end == 0 ? 0 : end - 1);
  const std::size_t start = lf == std::string_view::npos || lf >= end ? 0 : lf + 1;
  const std::string_view line = text.substr(start, end - start);
  return line.find('\t') != std::string_view::npos && line.find(' ') == std::string_view::npos &&
         line.find("\t\t") == std::string_view::npos && line.find(';') == std::string_view::npos;
}

}  // namespace

namespace {

// A cell of the table layout: empty, or holding no number (a digital level such as "H,S", a
// word), it is no number rather than 0. Numbers start with a digit or a point after their sign.
double CellValueOf(std::string_view cell) {
  std::size_t k = 0;
  if (k < cell.size() && (cell[k] == '+' || cell[k] == '-')) ++k;
  const std::string_view rest = cell.substr(k);
  if (platform::IEquals(rest, "inf") || platform::IEquals(rest, "infinity"))
    return PlotValueOf(cell);
  if (k < cell.size() && cell[k] == '.') ++k;
  if (k >= cell.size() || !std::isdigit(static_cast<unsigned char>(cell[k])))
    return std::numeric_limits<double>::quiet_NaN();
  return PlotValueOf(cell);
}

}  // namespace

void ReadTableRows(std::string_view text, const std::vector<TQVSignal*>& signals) {
  if (signals.empty()) return;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t lf = text.find('\n', pos);
    const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
    std::string_view line = text.substr(pos, end - pos);
    pos = lf == std::string_view::npos ? text.size() : lf + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The grid's spare lines (tabs only) and comment lines hold no row.
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || IsCommentStart(line[first])) continue;
    // A line written without tabs is split at its blanks and commas as other files are.
    const bool tabbed = line.find('\t') != std::string_view::npos;
    std::size_t at = 0;
    for (TQVSignal* signal : signals) {
      std::string_view field;
      if (!tabbed) {
        at = std::min(line.size(), line.find_first_not_of(" ,", at));
        const std::size_t stop = std::min(line.size(), line.find_first_of(" ,", at));
        field = line.substr(at, stop - at);
        at = stop;
      } else if (at <= line.size()) {
        const std::size_t tab = line.find('\t', at);
        const std::size_t stop = tab == std::string_view::npos ? line.size() : tab;
        field = line.substr(at, stop - at);
        at = tab == std::string_view::npos ? line.size() + 1 : tab + 1;
      }
      while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
      while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
      signal->AddReal(field.empty() ? std::numeric_limits<double>::quiet_NaN()
                      : tabbed      ? CellValueOf(field)
                                    : PlotValueOf(field));
    }
  }
}

bool CGraphDoc::LoadPlotData(const std::string& fileName, int unused) {
  (void)unused;
  std::string text;
  if (!platform::ReadWholeFile(fileName, text)) {
    platform::ShowMessage(kPlotFileOpenError, "Alert", platform::Buttons::Ok);
    GraphsContext::Get().fileError = true;
    return false;
  }
  {
    std::size_t rows = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    std::vector<CString> names;
    ReadColumnNames(text, rows, names);
    // Read as numbers, its words would become plots of zeros without a word.
    if (!RowsHoldANumber(std::string_view(text).substr(rows))) {
      std::string said(kNoPlotData);
      // GCC 12 false positive: the constant message always holds its "%s".
      ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
      said.replace(said.find("%s"), 2, fileName);
      ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
      platform::ShowMessage(said, "Error", platform::Buttons::Ok, platform::Icon::Error);
      return false;
    }
  }
  std::vector<TQVSignal*> made;
  try {
    // An editor's UTF-8 byte order mark is no part of the first name.
    std::size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    std::vector<CString> names;
    ReadColumnNames(text, pos, names);
    const bool inChart = GetGraphForm(false) != nullptr;
    for (const CString& name : names) {
      auto* s = new TQVSignal(name, name);
      s->SetTitle(name, true);
      s->SetGraph(this);
      s->isPlotted = inChart ? 1 : 0;
      s->IsPrimitive = 1;
      if (made.empty()) {
        s->SetXAxis(true);
      } else {
        s->indexname = made.front()->GetFullTitle();
        s->SetIndexSignal(made.front());
      }
      s->Retain();
      made.push_back(s);
    }
    if (NamesAreTabbed(text, pos))
      ReadTableRows(std::string_view(text).substr(pos), made);
    else
      ReadColumnValues(std::string_view(text).substr(pos), made);
    for (std::size_t p = 0; p < made.size(); ++p) {
      TQVSignal* s = made[p];
      made[p] = nullptr;
      if (TQVSignal* found = FindSignal(s->GetFullTitle(), 0)) {
        if (!found->isXaxis || !s->isXaxis) {
          platform::ShowMessage(kPlotExistsError, "Error", platform::Buttons::Ok,
                                platform::Icon::Error);
          s->Release();
          continue;
        }
        if (!found->GetData() || found->SharesData(*s)) {
          s->Release();
          continue;
        }
        MakeTitleUnique(s, this);
        for (std::size_t q = p + 1; q < made.size(); ++q)
          if (made[q]) made[q]->indexname = s->GetFullTitle();
      }
      AddSignal(s, s->GetFullTitle(), p == 0, false, true);
      s->Release();
    }
  } catch (const std::exception&) {
    platform::ShowMessage("Couldn't process commands.", "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
  }
  for (TQVSignal* s : made)
    if (s) s->Release();
  for (TQVSignal* s : m_signalList) {
    if (!s) continue;
    s->newData = 1;
    s->UpdateExtremes();
  }
  m_plotListChanged = true;
  if (TGraphForm* window = GetGraphForm(false)) {
    window->ComputeDataExtents();
    window->Repaint();
  }
  return true;
}

}  // namespace zantrax
