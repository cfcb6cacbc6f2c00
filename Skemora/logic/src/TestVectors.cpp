// Test vector files: their header, their data lines and the load into the circuit's digital
// sources.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/ModelContext.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/TextFiles.h"
#include "skemora/VectorExpansion.h"

namespace skemora {

namespace {

constexpr const char* kCouldNotProcess = "Couldn't process commands.";
// Nanoseconds: their picoseconds stay within a 64-bit count.
constexpr double kLastTime = 9e15;
constexpr double kNoTime = std::numeric_limits<double>::infinity();

// Words between blanks, tabs, commas and line ends; "'" or ";" where a word may start begins a
// comment that runs to the line end. line counts the line ends passed, from the first line.
class VectorScanner {
 public:
  VectorScanner(std::string_view text, std::size_t position, int line)
      : text_(text), pos_(position), line_(line) {}

  // The next word on this line; false at the line end (left there) or the end of the text.
  bool NextOnLine(std::string& word) {
    while (pos_ < text_.size() && Blank(text_[pos_])) ++pos_;
    if (pos_ >= text_.size() || LineEnd(text_[pos_])) return false;
    if (text_[pos_] == '\'' || text_[pos_] == ';') {
      while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      return false;
    }
    return Word(word);
  }

  // The next word, on this line or a later one; false at the end of the text.
  bool Next(std::string& word) {
    for (;;) {
      if (NextOnLine(word)) return true;
      if (pos_ >= text_.size()) return false;
      SkipLine();
    }
  }

  // Past the next line end.
  void SkipLine() {
    while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    if (pos_ < text_.size()) {
      ++pos_;
      ++line_;
    }
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  std::size_t Position() const { return pos_; }
  int Line() const { return line_; }

 private:
  static bool Blank(char c) { return c == ' ' || c == '\t' || c == ','; }
  static bool LineEnd(char c) { return c == '\r' || c == '\n'; }
  bool Word(std::string& word) {
    const std::size_t from = pos_;
    while (pos_ < text_.size() && !Blank(text_[pos_]) && !LineEnd(text_[pos_])) ++pos_;
    word.assign(text_.substr(from, pos_ - from));
    return true;
  }

  std::string_view text_;
  std::size_t pos_;
  int line_;
};

// Whole nanoseconds as "7n", else picoseconds rounded halves up: 0.25 gives "250p".
std::string TimeText(double nanoseconds) {
  if (nanoseconds == std::floor(nanoseconds))
    return platform::FormatC("%lldn", static_cast<long long>(nanoseconds));
  // The small step keeps a half that binary fractions put just below it a half.
  const double picoseconds = std::floor(nanoseconds * 1000.0 + 0.5 + 1e-9);
  return platform::FormatC("%lldp", static_cast<long long>(picoseconds));
}

bool IsTimeColumn(const std::string& name) {
  return platform::IEquals(name, "time") || platform::IEquals(name, "t");
}

CXSpiceBehavior* FindSource(const CCktDoc& doc, const std::string& name) {
  for (CElementInList* element : doc.parts.Slots()) {
    if (!element || !element->IsPart()) continue;
    const auto* part = static_cast<const CPart*>(element);
    auto* source = dynamic_cast<CXSpiceBehavior*>(part->GetBehavior());
    if (source && source->IsDigitalSource() && platform::IEquals(part->GetRefName(), name))
      return source;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> CCktDoc::ReadVectorHeader(std::string_view text, std::size_t& position) {
  VectorScanner scan(text, position, 1);
  std::vector<std::string> names;
  std::string word;
  while (!scan.AtEnd()) {
    if (!scan.NextOnLine(word)) {
      scan.SkipLine();
      continue;
    }
    // A header of "{" has no names.
    if (word.front() != '{') {
      names.push_back(word);
      while (scan.NextOnLine(word)) names.push_back(word);
    }
    scan.SkipLine();
    break;
  }
  position = scan.Position();
  return names;
}

void CCktDoc::ReadVectorLines(std::string_view text, const std::vector<CBehavior*>& sources,
                              int firstLine) {
  VectorScanner scan(text, 0, firstLine);
  bool timed = false;
  double lastTime = 0;
  std::string time;
  std::vector<std::string> values(sources.size());
  while (scan.Next(time)) {
    std::size_t read = 0;
    while (read < values.size() && scan.Next(values[read])) ++read;
    const int line = scan.Line();
    scan.SkipLine();
    // A time past what a table's whole picoseconds hold is as bad as no number.
    const double at = IsNumber(time) ? platform::ParseDouble(time) : kNoTime;
    if (!(std::fabs(at) < kLastTime) || (timed && at < lastTime)) {
      platform::Alert(platform::FormatC("Bad time %s at (or above) line %d", time.c_str(), line));
      continue;
    }
    timed = true;
    lastTime = at;
    const std::string stamp = TimeText(at);
    for (std::size_t i = 0; i < read; ++i) {
      auto* source = dynamic_cast<CXSpiceBehavior*>(sources[i]);
      if (!source || values[i] == "-" || values[i] == "x") continue;
      source->AppendVectorLine(stamp + " " + values[i]);
    }
  }
}

bool CCktDoc::LoadTestVectorFile(const std::string& path) {
  std::string text;
  if (ReadDataFileToString(path, text) != DataFileRead::kRead) {
    // The control's error flag, as for a file that did not read.
    Context().loadError = true;
    return false;
  }
  std::size_t position = 0;
  const std::vector<std::string> names = ReadVectorHeader(text, position);
  std::vector<CBehavior*> columns;
  std::vector<CXSpiceBehavior*> found;
  for (const std::string& name : names) {
    if (IsTimeColumn(name)) continue;
    CXSpiceBehavior* source = FindSource(*this, name);
    if (!source) {
      platform::Alert("Source " + name + " not found");
    } else if (std::find(found.begin(), found.end(), source) == found.end()) {
      source->ClearVectorText();
      found.push_back(source);
    }
    columns.push_back(source);
  }
  int line = 1;
  for (std::size_t i = 0; i < position; ++i) line += text[i] == '\n';
  ReadVectorLines(std::string_view(text).substr(position), columns, line);

  for (CXSpiceBehavior* source : found) {
    bool faulty = false;
    const std::string table =
        ExpandTestVectorText(source->vectorText, true, source->bitCount, faulty);
    if (CValue* first = source->processModel ? source->processModel->GetValue(0) : nullptr) {
      const std::uint16_t type = first->GetType();
      first->SetText(table);
      first->SetType(type);
      first->SetGiven(true);
    }
  }
  if (!found.empty()) SetModifiedFlag();
  return true;
}

void CCktDoc::LoadTestVectorsCommand(const std::string& path) {
  if (path.empty()) return;
  if (!LoadTestVectorFile(path)) platform::Alert(kCouldNotProcess);
}

}  // namespace skemora
