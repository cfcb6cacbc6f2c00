// The two-port table behaviour: its table text read into numbers, the ".table" definition and
// device-line tail of the deck, the circuit-text block, the "Two-Port data" editor and the
// [DataTable] row.
#include <string>
#include <string_view>
#include <vector>

#include "common/DeviceParams.h"
#include "common/PhaseUnwrap.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CValue.h"
#include "skemora/ControlEvents.h"
#include "skemora/TwoPortDialogs.h"

namespace skemora {

namespace db = platform::db;
using namespace behaviorstore;

namespace {

constexpr const char* kOptionLineQuestion =
    "parameters for resistance, frequency units, and/or S units are different in the #-sign "
    "text than those in the dialog fields.  Would you like to use the parameters in the #-line "
    "of the table text?";
// Indexed by the dialog's format number as FormatOf gives it: 0 RI, 1 MA, 2 DB. The unit fills the
// first "%s" and the resistance the second.
constexpr const char* kOptionLineFormats[] = {"# %s S RI R %s", "# %s S MA R %s", "# %s S DB R %s"};

// The parameters of the "PortN" descriptor the behaviour sets, by id.
constexpr int kResistance = 4, kFrequencyUnits = 5, kMagnitude = 6, kDecibels = 7;

// The text cut at each CR or LF (an LF right after a CR goes with it); a last line without an
// ending counts, an empty text has no line.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(at));
      break;
    }
    lines.emplace_back(text.substr(at, end - at));
    at = end + 1;
    // Without this step each CR LF would produce an extra empty line. Two breaks in a row still
    // give one: "a", CR LF, CR LF, "b" reads as "a", "" and "b".
    if (text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
  }
  return lines;
}

// Blank lines and comment lines (first non-blank ' or ;) are passed over everywhere.
bool IsSkipped(std::string_view line) {
  // Lines beginning with "!" or "#" are not skipped here; ParseTableText and GetOptionLine look at
  // them themselves.
  const std::string_view t = platform::TrimLeft(line);
  return t.empty() || t[0] == '\'' || t[0] == ';';
}

// The lines of the text that count, leading blanks removed.
std::vector<std::string> CountedLines(std::string_view text) {
  // No line in the result is empty, which lets the callers read line[0] without a test.
  std::vector<std::string> out;
  for (const std::string& line : Lines(text))
    if (!IsSkipped(line)) out.emplace_back(platform::TrimLeft(line));
  return out;
}

// Runs of blanks and tabs count as one separator and those at the ends yield no empty words.
std::vector<std::string> Words(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    std::size_t end = line.find_first_of(" \t", start);
    if (end == std::string_view::npos) end = line.size();
    words.emplace_back(line.substr(start, end - start));
    at = end;
  }
  return words;
}

// A number in SPICE notation with scale suffixes; a word that is none reads 0.
double NumberOf(const std::string& word) {
  // A scratch value is used so that table numbers are read by the same rules as parameter values.
  CValue value(kTypeReal, 0);
  value.SetText(word);
  return value.GetDouble();
}

std::string TrimBoth(std::string_view text) { return std::string(platform::Trim(text)); }

// The list position of the settable value with the descriptor id; -1 when there is none.
int ValueIndexOf(const CPrimitiveBehavior& b, int id) {
  const common::ParamTable table = b.deviceRecord ? b.deviceRecord->params : common::ParamTable{};
  int n = 0;
  for (const common::DeviceParam& entry : table) {
    if (!entry.IsSettable()) continue;
    // An entry whose slot lies past the end of the values also gives -1, so ValueOf can index the
    // list directly.
    if (entry.id == id) return n < static_cast<int>(b.values.size()) ? n : -1;
    ++n;
  }
  return -1;
}

// Null when the record has no such settable parameter; the callers test for it and pass over that
// parameter.
CValue* ValueOf(CPrimitiveBehavior& b, int id) {
  const int at = ValueIndexOf(b, id);
  return at < 0 ? nullptr : b.values[static_cast<std::size_t>(at)];
}

// The text with its first option line (the first counted line beginning with "#") replaced by
// the given one; every other line stays as typed.
std::string ReplaceOptionLine(const std::string& text, const std::string& optionLine) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + at, end - at);
    // The skip test has to come first, since a blank line has no first character to look at.
    // Blanks before the "#" are replaced along with the line, but its line ending is kept.
    if (!IsSkipped(line) && platform::TrimLeft(line)[0] == '#')
      return text.substr(0, at) + optionLine + text.substr(end);
    // In a CR LF pair this lands on the LF, and the next pass sees an empty line that is skipped,
    // so the pair needs no handling of its own.
    at = end + 1;
  }
  return text;
}

// The format the dialog shows: 2 dB/Ph, 1 Mag/Ph, 0 Re/Im.
int FormatOf(bool magnitude, bool decibels) { return decibels ? 2 : magnitude ? 1 : 0; }

}  // namespace

// One reference is taken on each number array here and given back in the destructor.
CTwoPortBehavior::CTwoPortBehavior() {
  modelClass = 12;
  frequencies_ = new CDoubleArray;
  frequencies_->Retain();
  for (int p = 0; p < kPairs; ++p) {
    first_[p] = new CDoubleArray;
    first_[p]->Retain();
    second_[p] = new CDoubleArray;
    second_[p]->Retain();
  }
}

// The copy shares the number arrays and takes a reference on each, while the table text and row
// count are its own. Parsing through either behaviour rewrites the shared numbers, so the text,
// not the arrays, is what a reader should start from.
CTwoPortBehavior::CTwoPortBehavior(const CTwoPortBehavior& other)
    : CPrimitiveBehavior(other),
      tableText(other.tableText),
      dataRowID(other.dataRowID),
      frequencies_(other.frequencies_),
      rows_(other.rows_) {
  frequencies_->Retain();
  for (int p = 0; p < kPairs; ++p) {
    first_[p] = other.first_[p];
    first_[p]->Retain();
    second_[p] = other.second_[p];
    second_[p]->Retain();
  }
}

// Only this behaviour's references are dropped; arrays shared with a copy live on until the copy
// lets go too.
CTwoPortBehavior::~CTwoPortBehavior() {
  frequencies_->Release();
  for (int p = 0; p < kPairs; ++p) {
    first_[p]->Release();
    second_[p]->Release();
  }
}

void CTwoPortBehavior::ParseTableText() {
  // The frequency array and both halves of every pair are gathered in one list so that they are
  // cleared and grown together and one row index fits them all.
  CDoubleArray* arrays[1 + 2 * kPairs] = {frequencies_};
  for (int p = 0; p < kPairs; ++p) {
    arrays[1 + p] = first_[p];
    arrays[1 + kPairs + p] = second_[p];
  }
  for (CDoubleArray* a : arrays) a->RemoveAll();
  rows_ = 0;
  int capacity = 0;
  bool header = true;
  for (const std::string& line : CountedLines(tableText)) {
    // The header runs up to the first line holding neither "!" nor "#".
    if (header && line.find_first_of("!#") != std::string::npos) continue;
    header = false;
    const std::vector<std::string> words = Words(line);
    if (words.size() < 2) continue;  // a frequency alone makes no row
    if (rows_ >= capacity) {
      // The capacity grows 0, 10, 25, 47, so the arrays are usually longer than the data. Readers
      // must stop at rows_, not at the array size.
      capacity = capacity * 3 / 2 + 10;
      for (CDoubleArray* a : arrays) a->SetSize(capacity);
    }
    frequencies_->SetAt(rows_, NumberOf(words[0]));
    // Up to four pairs; words past them are ignored, an odd last value has a second value 0.
    for (std::size_t w = 1, p = 0; w < words.size() && p < kPairs; w += 2, ++p) {
      // A row "1 0.5 30 0.2" becomes frequency 1 with the pairs (0.5, 30) and (0.2, 0).
      first_[p]->SetAt(rows_, NumberOf(words[w]));
      second_[p]->SetAt(rows_, w + 1 < words.size() ? NumberOf(words[w + 1]) : 0.0);
    }
    ++rows_;
  }
}

std::string CTwoPortBehavior::GetTabularText() const {
  const int active = CountActivePins();
  // Four active pins write all pairs, two write only the first, and any other count gives an empty
  // text.
  const int pairs = active == 4 ? kPairs : active == 2 ? 1 : 0;
  if (pairs == 0) return {};
  std::string out;
  for (int r = 0; r < rows_; ++r) {
    const double frequency = frequencies_->GetAt(r);
    // Rows whose first word is no number were read as frequency 0 and drop out here with real
    // zeros and negatives. The negated test drops a NaN too.
    if (!(frequency > 0)) continue;
    out += platform::FormatC("%f", frequency);
    for (int p = 0; p < pairs; ++p)
      out += platform::FormatC("\t%f\t%f", first_[p]->GetAt(r), second_[p]->GetAt(r));
    out += "\r\n";
  }
  return out;
}

// Parses, unwraps the angles, then writes the rows. Parsing anew on each call matters because the
// unwrapping changes the arrays in place; a second call starts again from the typed numbers.
std::string CTwoPortBehavior::GetTableText() {
  refname = std::string(platform::TrimRight(refname));
  ParseTableText();
  for (CDoubleArray* angles : second_) {
    // The raw angle is kept apart because the loop overwrites each element with its unwrapped
    // value, and the next step needs both the raw and the unwrapped predecessor.
    double previousRaw = angles->GetAt(0);
    for (int r = 1; r < rows_; ++r) {
      const double raw = angles->GetAt(r);
      angles->SetAt(r, common::UnwrapPhaseStep(raw, angles->GetAt(r - 1), previousRaw));
      previousRaw = raw;
    }
  }
  // Only a two-port or a one-port has a table; a bare "+ " would continue the line before it.
  const int active = CountActivePins();
  // ncol counts the frequency plus two numbers a pair: 1 + 4 * 2 = 9 for the two-port, 1 + 2 = 3
  // for the one-port. The "+ " in front of the rows serves the first one; DataRowsToContinuation
  // adds it to the others.
  if (active != 4 && active != 2) return {};
  return ".table " + refname + "_table " + (active == 4 ? "ncol = 9 " : "ncol = 3 ") + "\r\n" +
         "+ " + DataRowsToContinuation(GetTabularText());
}

// The text starts with the same "_table" name that GetTableText defines. Both trim refname first
// so that the two names agree; change the suffix in both places.
std::string CTwoPortBehavior::WriteDeviceParams(int titleOption, bool evaluate, bool report) {
  refname = std::string(platform::TrimRight(refname));
  // The resistance, the unit and both format flags always stand on the line.
  for (int id : {kResistance, kFrequencyUnits, kMagnitude, kDecibels})
    if (CValue* v = ValueOf(*this, id)) v->SetGiven(true);
  return refname + "_table" + CPrimitiveBehavior::WriteDeviceParams(titleOption, evaluate, report);
}

// A double quote of the text is written as two apostrophes, as descriptions are, so that the
// block reads back.
std::string CTwoPortBehavior::GetText() {
  std::string text;
  for (char c : tableText) text += c == '"' ? std::string("''") : std::string(1, c);
  return "(TwoPortModel " + GetCommonText() + "(prop text \"" + text + "\"))\n";
}

// Nothing is changed until the dialog returns with OK. The dialog's fields then go into the
// values, and after that a differing "#" line in the table text is settled one way or the other.
void CTwoPortBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  TwoPortDialogs* dialogs = Behaviors().twoPortDialogs;
  if (!dialogs) return;
  CPart* owner = forPart ? forPart : part;
  TwoPortEdit edit;
  edit.tableText = tableText;
  if (const CValue* r = ValueOf(*this, kResistance))
    edit.resistance = TrimBoth(r->GetInstanceSpiceText("", false, doc));
  const CValue* unit = ValueOf(*this, kFrequencyUnits);
  // The last unit is the fallback, taken when the value is missing or matches none of the first
  // three; an index out of range coming back from the dialog ends there too.
  edit.unitIndex = 3;
  for (int i = 0; i < 3; ++i)
    if (unit && platform::IEquals(unit->GetText(), kTwoPortUnits[i])) edit.unitIndex = i;
  const CValue* magnitude = ValueOf(*this, kMagnitude);
  const CValue* decibels = ValueOf(*this, kDecibels);
  edit.format = FormatOf(magnitude && magnitude->GetFlag(), decibels && decibels->GetFlag());
  edit.refName = owner ? owner->GetRefName() : refname;
  // Kept before the dialog can change edit.refName, so that the host hears of a new name only when
  // it differs.
  const std::string oldName = edit.refName;
  if (!dialogs->EditTwoPortData(edit)) return;

  tableText = edit.tableText;
  if (owner) {
    // The name RenamePart returns is the one kept and reported, rather than the text typed in the
    // dialog.
    refname = RenamePart(*owner, edit.refName);
    if (refname != oldName && doc && doc->m_pControl)
      doc->m_pControl->FireNotifyNewPartName(oldName, refname);
  }
  const int unitIndex = edit.unitIndex >= 0 && edit.unitIndex < 4 ? edit.unitIndex : 3;
  const std::string unitText = kTwoPortUnits[unitIndex];
  const std::string resistanceText = TrimBoth(edit.resistance);
  // The format is brought into 0 to 2 because it later picks an entry of kOptionLineFormats.
  const int format = edit.format >= 0 && edit.format <= 2 ? edit.format : 0;
  if (CValue* v = ValueOf(*this, kResistance)) v->SetString(resistanceText);
  if (CValue* v = ValueOf(*this, kFrequencyUnits)) v->SetString(unitText);
  if (CValue* v = ValueOf(*this, kMagnitude)) v->SetFlagFromText(format == 1 ? "True" : "false");
  if (CValue* v = ValueOf(*this, kDecibels)) v->SetFlagFromText(format == 2 ? "True" : "false");

  const std::string optionLine = GetOptionLine(tableText);
  if (!optionLine.empty()) {
    const TwoPortOptions options = ParseOptionLine(optionLine);
    // The resistance is compared as text, so "50" in the dialog and "50.0" in the line count as
    // different and raise the question. Case does not matter, which is needed as GetOptionLine
    // returns lower case.
    const bool differs = !platform::IEquals(options.unit, unitText) ||
                         !platform::IEquals(options.resistance, resistanceText) ||
                         FormatOf(options.magnitude, options.decibels) != format;
    if (differs) {
      if (platform::Confirm(kOptionLineQuestion, "Question")) {
        // Yes keeps the table text and lets its line overrule the dialog's values written just
        // above.
        if (CValue* v = ValueOf(*this, kResistance)) v->SetString(options.resistance);
        if (CValue* v = ValueOf(*this, kFrequencyUnits)) v->SetString(options.unit);
        if (CValue* v = ValueOf(*this, kMagnitude)) v->SetFlag(options.magnitude);
        if (CValue* v = ValueOf(*this, kDecibels)) v->SetFlag(options.decibels);
      } else {
        // No keeps the dialog's values and rewrites the line to match: format 1 with unit GHz and
        // resistance 75 gives "# GHz S MA R 75".
        tableText = ReplaceOptionLine(
            tableText, platform::FormatC(kOptionLineFormats[format], unitText.c_str(),
                                         resistanceText.c_str()));
      }
    }
  }
  if (doc) doc->SetModifiedFlag();
  spareFlag = 1;  // the behaviour's changed flag
}

bool CTwoPortBehavior::RestoreDB(std::int64_t ownerID, bool positioned) {
  CPrimitiveBehavior::RestoreDB(ownerID, positioned);
  // Set again after the base restore, so the class is 12 whatever that call leaves in the field.
  modelClass = 12;
  CDataTableSet* tables = CPartsDatabase::Current().GetDataTableSet();
  if (!tables || !tables->GetDatabase()) return false;
  try {
    if (!SeekOwnedRow(*tables, ownerID, "ParentID")) return false;
    tableText = tables->m_data_text;
    // The id of the row read is not kept; dataRowID holds -1 until StoreDB takes the id of a row
    // it has written.
    dataRowID = -1;
    tables->CloseIfOpen();
    return true;
  } catch (const db::DbError&) {
    // The throw passed over the close above, so the set is closed here before the error is turned
    // into false.
    tables->CloseIfOpen();
    return false;
  }
}

// The first callback fills the row's fields from the table text and the second takes the row's id
// into dataRowID.
bool CTwoPortBehavior::StoreDB(std::int16_t editMode) {
  return StoreWithTableRow(
      editMode,
      [this](CDataTableSet& tables) {
        tables.m_data_text = tableText;
        tables.m_order = 3;
        tables.SetFieldValue("data_text", db::Value(tables.m_data_text));
      },
      [this](CDataTableSet& tables) { dataRowID = static_cast<int>(tables.m_ID); },
      "Failed to store behavior in CTwoPortBehavior::StoreDB.  Database may be read-only.");
}

// Reads the words in any order, so "# MHz S DB R 75 ! note" gives unit "mhz", decibels set and
// resistance "75". Words it does not know, such as "s", are passed over, and whatever the line
// leaves out keeps its starting value in TwoPortOptions.
TwoPortOptions ParseOptionLine(const std::string& line) {
  std::string text = platform::AsciiLower(line);
  // A comment after "!" ends the line: "75!" is the resistance 75, and a comment word holding
  // "hz" is no unit.
  if (const std::size_t bang = text.find('!'); bang != std::string::npos) text.erase(bang);
  // Removing the sign before the split lets "#mhz" without a blank read as the unit.
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  TwoPortOptions out;
  bool resistanceNext = false;
  for (const std::string& word : Words(platform::Trim(text))) {
    if (resistanceNext) {
      // The word after "r" is taken as it stands, before any other test, and is not checked to be
      // a number.
      out.resistance = word;
      resistanceNext = false;
    } else if (word.find("hz") != std::string::npos) {
      out.unit = word;
    } else if (word == "ma") {
      out.magnitude = true;
    } else if (word == "db") {
      out.decibels = true;
    } else if (word == "r") {
      resistanceNext = true;
    }
  }
  return out;
}

// The line comes back in lower case without leading blanks, so it serves for parsing but not for
// finding the typed line; ReplaceOptionLine searches the original text by the same rule.
std::string GetOptionLine(const std::string& text) {
  for (const std::string& line : CountedLines(platform::AsciiLower(text)))
    if (line[0] == '#') return line;
  return {};
}

// Without an option line the whole counted text is returned, in lower case; blank and comment
// lines are left out.
std::string GetLinesBeforeOptionLine(const std::string& text) {
  std::string out;
  for (const std::string& line : CountedLines(platform::AsciiLower(text))) {
    if (line[0] == '#') break;
    out += line + "\r\n";
  }
  return out;
}

// Only the first "#" line divides the text, so later ones are returned as ordinary lines. Without
// any the result is empty.
std::string GetLinesAfterOptionLine(const std::string& text) {
  std::string out;
  bool after = false;
  for (const std::string& line : CountedLines(platform::AsciiLower(text))) {
    if (after)
      out += line + "\r\n";
    else if (line[0] == '#')
      after = true;
  }
  return out;
}

std::string LinesToContinuation(const std::string& text) {
  std::string out;
  bool first = true;
  for (const std::string& line : Lines(text)) {
    // The first line carries no "+ ", leaving its start to the caller: "a" and "b" become "a" and
    // "+ b".
    out += (first ? "" : "+ ") + line + "\r\n";
    first = false;
  }
  return out;
}

std::string DataRowsToContinuation(const std::string& text) {
  std::string out;
  bool first = true;
  for (const std::string& raw : Lines(text)) {
    const std::string line(platform::TrimLeft(raw));
    // A line starting with ".!" is dropped by name because its "." would pass the number test
    // below.
    if (line.empty() || line.rfind(".!", 0) == 0) continue;
    const char c = line[0];
    // Only lines that start like a number are kept, so headings and remarks do not end up in the
    // continued statement.
    if (!((c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-')) continue;
    out += (first ? "" : "+ ") + line + "\r\n";
    // Cleared only when a row is written, so the first kept row has no "+ " even if lines before
    // it were dropped.
    first = false;
  }
  return out;
}

}  // namespace skemora
