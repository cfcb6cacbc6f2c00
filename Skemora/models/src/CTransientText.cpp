// The waveforms' circuit text properties, deck functions and legacy records.
#include <string>
#include <vector>

#include "common/SexprTokens.h"
#include "platform/Text.h"
#include "skemora/CTransient.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/ModelContext.h"

namespace skemora {

namespace {

// Writes waveforms as circuit properties and as the simulator's source functions, and stores and
// reads their binary record. The base class can write both texts from its table; the derived
// classes replace the property form with keys of their own, and the piecewise linear kind replaces
// the deck form as well. CornerTokens is the one splitting of corner text that the corner cache
// and the problem check share, so both see the same tokens.
constexpr std::uint32_t kSet = 0x2000;
constexpr std::uint32_t kRedundant = 0x10000;

// "(prop key \"text\")" with the value's stored text.
std::string Prop(std::string_view key, const CValue* value) {
  // A missing value is written as empty text, so its key is still present.
  return "(prop " + std::string(key) + " " + common::QuoteString(value ? value->GetText() : "") +
         ")";
}

// Value texts of a waveform, in the order given by the table positions.
std::string Props(const CTransient& w, std::initializer_list<std::pair<const char*, int>> keys) {
  // The number beside a key is a position in the waveform's table: for SIN, amp is 1 (Va) and
  // offset is 0 (Vo). A change in a table's order has to be followed in the key lists below and in
  // ValueAt.
  std::string out;
  for (const auto& [key, index] : keys) out += Prop(key, w.GetValue(index));
  return out;
}

// The line up to its first token that begins with "'" or ";".
std::string_view WithoutComment(std::string_view line) {
  // The mark counts at the start of the line or after white space, so "1m ;x" is cut to "1m "
  // while "1m;x" stays whole.
  for (std::size_t i = 0; i < line.size(); ++i)
    if ((line[i] == '\'' || line[i] == ';') && (i == 0 || platform::IsAsciiSpace(line[i - 1])))
      return line.substr(0, i);
  return line;
}

}  // namespace

// A leading + is taken as a continuation mark and dropped, and white space and line ends separate
// tokens, so a pair may be split over two lines: "0 0 1m" followed by "+ 5" gives 0, 0, 1m and 5.
std::vector<std::string> CornerTokens(std::string_view text) {
  std::vector<std::string> tokens;
  for (const std::string& raw : platform::SplitLines(text)) {
    std::string_view line = platform::Trim(WithoutComment(platform::Trim(raw)));
    if (!line.empty() && line.front() == '+') line = line.substr(1);
    std::size_t pos = 0;
    while (pos < line.size()) {
      while (pos < line.size() && platform::IsAsciiSpace(line[pos])) ++pos;
      const std::size_t start = pos;
      while (pos < line.size() && !platform::IsAsciiSpace(line[pos])) ++pos;
      if (pos > start) tokens.emplace_back(line.substr(start, pos - start));
    }
  }
  return tokens;
}

// An empty result means that no problem was found. This is stricter than the corner cache, which
// drops a last time without a value; here it is reported.
std::string CornerTextProblem(std::string_view text) {
  const std::vector<std::string> tokens = CornerTokens(text);
  if (tokens.empty())
    return "The piecewise linear corner text holds no corner: write pairs of a time and a value, "
           "such as \"0 0 1m 5\".";
  // Tokens alternate between time and value: in "0 0 1m x" the x is token 3, so the report names
  // corner 3 / 2 + 1 = 2 and, as 3 is odd, its value.
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (ReadNumberText(tokens[i]) != NumberText::kNumber)
      return "Corner " + std::to_string(i / 2 + 1) + " of the piecewise linear text has the " +
             (i % 2 ? "value" : "time") + " \"" + tokens[i] +
             "\", which is not a number such as 1m or 2.5.";
  // "0 0 1m" has three tokens, so the time left over belongs to corner 3 / 2 + 1 = 2.
  if (tokens.size() % 2)
    return "Corner " + std::to_string(tokens.size() / 2 + 1) +
           " of the piecewise linear text has the time \"" + tokens.back() +
           "\" but no value: write pairs of a time and a value.";
  return {};
}

std::string CTransient::WriteText() const {
  std::string out =
      "(prop trantype " + common::QuoteString(table_ ? table_->name : std::string_view()) + ")";
  for (std::size_t i = 0; i < values_.size(); ++i) {
    CValue* v = values_[i].get();
    if (!v || !v->IsGiven()) continue;
    // Set before writing because values not given are skipped, so counting the written ones would
    // not tell the table position.
    v->SetArrayIndex(static_cast<int>(i));
    out += "(prop \"\" " + v->WriteParseTree() + ")";
  }
  return out;
}

// A table with one entry gives the bare value; a longer one gives its name and the values in
// parentheses. The simulator tells the values apart by their order, so they follow the table.
std::string CTransient::GetSpiceText(CCktDoc* doc) const {
  if (!table_ || table_->entries.empty()) return {};
  const bool several = table_->entries.size() > 1;
  std::string out = several ? std::string(table_->name) + "(" : std::string();
  for (std::size_t i = 0; i < table_->entries.size(); ++i) {
    const std::uint32_t flags = table_->entries[i].flags;
    // The tables' flags, 0x23004 and 0x2b004, have the 0x2000 bit and lack 0x10000, so their
    // entries pass this test.
    if (!(flags & kSet) || (flags & kRedundant)) continue;
    const CValue* v = GetValue(static_cast<int>(i));
    if (!v) continue;
    const int type = v->GetType() & 0xFF;
    const bool number = type == kTypeInteger || type == kTypeReal;
    out += " " + (number && !v->GetText().empty() ? v->GetEvaluatedText(true, doc) : v->GetText());
  }
  if (several) out += ")";
  return out;
}

std::string CTranConst::WriteText() const {
  return "(prop trantype Constant)" + Prop("amp", GetValue(0));
}

std::string CTranSin::WriteText() const {
  return "(prop trantype Sin)" +
         Props(*this, {{"amp", 1}, {"damping", 4}, {"freq", 2}, {"offset", 0}, {"tdelay", 3}});
}

std::string CTranExp::WriteText() const {
  return "(prop trantype Exponential)" +
         Props(*this, {{"TAU1", 3}, {"TAU2", 5}, {"TD1", 2}, {"TD2", 4}, {"VA", 1}, {"VO", 0}});
}

std::string CTranPulse::WriteText() const {
  return "(prop trantype Pulse)" + Props(*this, {{"initial", 0},
                                                 {"period", 6},
                                                 {"pulsed", 1},
                                                 {"pulseWidth", 5},
                                                 {"tDelay", 2},
                                                 {"tRise", 3},
                                                 {"tFall", 4}});
}

std::string CTranSFFM::WriteText() const {
  return "(prop trantype SFFM)" +
         Props(*this, {{"amp", 1}, {"FC", 2}, {"FS", 4}, {"MDI", 3}, {"offset", 0}});
}

std::string CTranPWL::WriteText() const {
  // Comments and line breaks within the corner text are kept here, unlike in the deck text; just
  // the ends are trimmed.
  return "(prop trantype PWL)(prop pwlString " +
         common::QuoteString(platform::Trim(GetCornerText())) + ")";
}

// A comment would swallow the closing parenthesis on the deck line, so comments stay out of
// the deck; a line that already begins with the continuation mark keeps only one.
std::string CTranPWL::GetSpiceText(CCktDoc*) const {
  const std::string& end = Context().netlistLineTerminator;
  // For "0 0 ;start" followed by "+ 1m 5" the result is "PWL ( 0 0", the line terminator and "+ 1m
  // 5)".
  std::string joined;
  for (const std::string& raw : platform::SplitLines(platform::Trim(GetCornerText()))) {
    std::string_view line = platform::Trim(WithoutComment(platform::Trim(raw)));
    if (!line.empty() && line.front() == '+') line = platform::Trim(line.substr(1));
    // A line with nothing but a comment is empty by now and would put a lone continuation mark in
    // the deck.
    if (line.empty()) continue;
    if (!joined.empty()) joined += end + "+ ";
    joined += line;
  }
  return "PWL ( " + std::string(platform::TrimRight(joined)) + ")";
}

// The record is the value array and then, outside the library form, the kind, so reading must take
// them in that order. Values are collected apart and moved in after the checks, so a rejected
// record leaves the present values in place.
void CTransient::Serialize(platform::Archive& ar) {
  // The library editor's record is the values' array alone, without the kind code.
  const bool library = Context().libraryForms;
  if (ar.IsStoring()) {
    std::vector<const platform::ArchiveObject*> objects;
    for (const auto& v : values_) objects.push_back(v.get());
    ar.WriteObjectArray(objects);
    if (!library) ar.WriteLong(kind_);
    return;
  }
  // Taken before reading, so that an error points to the start of the record.
  const std::size_t at = ar.Position();
  std::vector<std::unique_ptr<CValue>> read;
  ar.ReadObjectArray(&CValue::StaticClass(), [&](platform::ArchiveObject* object, bool isNew) {
    auto* value = static_cast<CValue*>(object);
    // A back-reference would give one value two owners: keep a copy.
    read.emplace_back(value && !isNew ? new CValue(*value) : value);
  });
  // The library form holds no kind to compare, so the waveform's own stands in and the kind check
  // passes.
  const std::int32_t kind = library ? kind_ : ar.ReadLong();
  const std::size_t expected = table_ ? table_->entries.size() : 0;
  // Older files carry a constant without its value; its source gives it one (the DC value).
  const bool emptyConstant = IsConstant() && read.empty();
  // Values are addressed by table position, so their number must match the table: five for SIN,
  // one for PWL.
  if (read.size() != expected && !emptyConstant)
    throw platform::ArchiveError(platform::ArchiveError::Cause::Generic,
                                 "waveform record with " + std::to_string(read.size()) +
                                     " values for a table of " + std::to_string(expected),
                                 at);
  for (const auto& v : read)
    if (!v)
      throw platform::ArchiveError(platform::ArchiveError::Cause::Generic,
                                   "waveform record with an empty value", at);
  if (kind != kind_)
    throw platform::ArchiveError(platform::ArchiveError::Cause::Generic,
                                 "waveform record of kind " + std::to_string(kind) +
                                     " read as kind " + std::to_string(kind_),
                                 at);
  // Both branches below leave the corner cache stale, RefreshValues by marking it itself, so
  // corners are parsed again from the text just read.
  values_ = std::move(read);
  // The library editor keeps its values as read: its parameter types are no reading's.
  if (library)
    MarkPointsStale();
  else
    RefreshValues();
}

}  // namespace skemora
