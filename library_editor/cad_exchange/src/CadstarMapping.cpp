// The suite's lines in a CADSTAR part block, the part's stored mapping in the parts database,
// and the library text read and written.
#include <algorithm>
#include <string>
#include <vector>

#include "CadstarText.h"
#include "common/PackageSets.h"
#include "common/PartnerRows.h"
#include "common/PartsRecordSets.h"
#include "kettrin/CadstarPart.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/DbCondition.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {

namespace {

namespace db = platform::db;

// The highest index SetMappedAt accepts, which keeps a huge number in a package pin text from
// growing the tables without limit.
constexpr long kMappedLargestPin = 65535;

struct StoredMapRow {
  std::string qvPart;
  std::string qvPin;
  std::string cadstarPin;
};

// The part's rows of partner "cadstar", in the set's order; the set is left open on them. No
// rows without an open database.
std::vector<StoredMapRow> SelectStoredMapping(const std::string& partName) {
  std::vector<StoredMapRow> rows;
  common::CEaglePartPinMapSet& set = *KettrinContext::Get().Sets().GetEaglePartPinMapSet();
  if (!set.GetDatabase()) return rows;
  // The set is closed before it is opened again so that the rows come from the new filter and not
  // from an earlier selection.
  set.m_filter =
      db::Condition::Eq("[eagle part name]", partName) && common::PartnerRows(common::kCadstarPartner);
  set.m_sort.clear();
  set.CloseIfOpen();
  set.Open();
  for (; !set.IsEOF(); set.MoveNext())
    rows.push_back({set.m_qv_part_name, set.m_qv_pin_name, set.m_eagle_pin_name});
  return rows;
}

// The mapped part restored by name; false when there is no such part.
bool RestoreMappedPart(skemora::CPartTemplate& part, const std::string& name) {
  // A missing set or database gives the same false as an unknown name, and callers treat them
  // alike.
  common::CParts* set = KettrinContext::Get().Sets().GetPartsSet();
  if (!set || !set->GetDatabase()) return false;
  return RestoreByName(part, *set, name, true);
}

// Empty when the part was not restored or has no model, which sends the callers on to the lines of
// the block.
std::string MappedModelName(const skemora::CPartTemplate& part, bool restored) {
  if (!restored || !part.GetBehavior()) return {};
  return part.GetBehavior()->GetName();
}

// An optional sign and the leading decimal digits of a package pin text; 0 without digits.
long PackagePinNumber(std::string_view text) {
  // " 14" gives 14, "3,4" gives 3, "-3" gives -3 and "A1" gives 0. The value is capped at
  // 100000000, so one more digit still fits a 32-bit long; a capped or negative number is then
  // dropped by SetMappedAt.
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = std::min(value * 10 + (text[i] - '0'), 100000000L);
  return negative ? -value : value;
}

template <class T>
void SetMappedAt(std::vector<T>& table, long n, T value) {
  // An index outside the range is ignored. Otherwise the table grows just far enough, with gaps
  // left as empty texts or zeros: index 4 in an empty table makes it five long.
  if (n < 0 || n > kMappedLargestPin) return;
  const auto at = static_cast<std::size_t>(n);
  if (table.size() <= at) table.resize(at + 1);
  table[at] = std::move(value);
}

// Every line end CR LF: a lone LF or a lone CR becomes CR LF.
std::string WithCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      out += "\r\n";
      // The LF of a pair is skipped here, otherwise it would be turned into a second line end.
      // "a\r\nb\nc" becomes "a\r\nb\r\nc".
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

// --- Line editing

void CCadstarPart::ReplaceLine(int index, const std::string& text) {
  if (index < 0 || static_cast<std::size_t>(index) >= m_lines.size() ||
      m_lineMap.size() != m_lines.size())
    return;
  const auto i = static_cast<std::size_t>(index);
  const std::size_t first = i == 0 ? 0 : m_lineMap[i - 1] + 1;
  const std::size_t last = m_lineMap[i];
  m_lines[i] = text;
  if (last >= m_rawLines.size() || first > last) return;
  const std::size_t removed = last - first;
  m_rawLines.erase(m_rawLines.begin() + static_cast<long>(first) + 1,
                   m_rawLines.begin() + static_cast<long>(last) + 1);
  m_rawLines[first] = text;
  m_lineMap[i] = static_cast<std::uint32_t>(first);
  for (std::size_t j = i + 1; j < m_lineMap.size(); ++j)
    m_lineMap[j] -= static_cast<std::uint32_t>(removed);
}

void CCadstarPart::InsertLine(int position, const std::string& text) {
  // Position 0 is refused, so the block's first line stays first; a position equal to the line
  // count appends. With the map {0, 2, 3}, inserting at 2 puts the text at raw index 3 and gives
  // {0, 2, 3, 4}.
  if (position <= 0 || static_cast<std::size_t>(position) > m_lines.size() ||
      m_lineMap.size() != m_lines.size())
    return;
  const auto p = static_cast<std::size_t>(position);
  const std::size_t raw = m_lineMap[p - 1] + 1;
  if (raw > m_rawLines.size()) return;
  m_lines.insert(m_lines.begin() + static_cast<long>(p), text);
  m_rawLines.insert(m_rawLines.begin() + static_cast<long>(raw), text);
  m_lineMap.insert(m_lineMap.begin() + static_cast<long>(p), static_cast<std::uint32_t>(raw));
  for (std::size_t j = p + 1; j < m_lineMap.size(); ++j) ++m_lineMap[j];
}

// --- The suite's lines

void CCadstarPart::SetAttribute(const std::string& prefix, const std::string& name,
                                const std::string& value, int index) {
  // A valid index replaces that line. Otherwise a "*" line goes above the first keyword line and
  // one with another prefix goes after the attribute block.
  const std::string line = prefix + name + " (\"" + value + "\")";
  if (index >= 0)
    ReplaceLine(index, line);
  else if (prefix == "*")
    InsertLine(GetFirstKeywordLine(), line);
  else
    InsertLine(GetAttributeBlockEnd() + 1, line);
}

// The stored pins count from 0 and are written from 1: stem "U" with the pins {2, 0, 1} gives
// "$Template (U^@REFDES %3 %1 %2 @model)". The block's "stm" attribute is read only while no stem
// is set.
void CCadstarPart::WriteTemplateLine() {
  int index = -1;
  if (m_stem.empty()) m_stem = GetAttribute("stm", index);
  std::string line = "$Template (" + m_stem + "^@REFDES ";
  for (std::size_t i = 0; i < m_templatePins.size(); ++i) {
    if (i > 0) line += ' ';
    line += '%' + std::to_string(m_templatePins[i] + 1);
  }
  line += " @model)";
  GetTemplateLine(index);
  if (index >= 0)
    ReplaceLine(index, line);
  else
    InsertLine(GetAttributeBlockEnd() + 1, line);
}

void CCadstarPart::WriteSpiLine() {
  std::string line = "*SPI ";
  int index = -1;
  // GetModelName only decides whether the line gets any content; the name written comes from
  // GetQvModelName. Resistors and capacitors have their value added at the end.
  if (!GetModelName(index).empty()) {
    line += " (" + GetPartName() + ")";
    line += " " + GetQvModelName(index);
    if (IsResistor() || IsCapacitor()) line += " " + GetValue(index);
  }
  GetSpiLine(index);
  if (index >= 0)
    ReplaceLine(index, line);
  else
    InsertLine(GetFirstKeywordLine(), line);
}

// --- The stored mapping

std::string CCadstarPart::GetMappedPartName() {
  const std::vector<StoredMapRow> rows = SelectStoredMapping(GetPartName());
  // The first row decides, since the pin rows of a pair repeat the part name. The result is kept
  // in m_mappedText, which IsMapped tests without selecting again.
  m_mappedText = rows.empty() ? std::string() : rows.front().qvPart;
  return m_mappedText;
}

// The model of the mapped part goes before the block's qvmodel line. The index names a line only
// if the name had to be looked for in the block; a name from the database leaves it at -1.
std::string CCadstarPart::GetQvModelName(int& index) {
  index = -1;
  std::string name;
  const std::vector<StoredMapRow> rows = SelectStoredMapping(GetPartName());
  if (!rows.empty()) {
    skemora::CPartTemplate part;
    const bool restored = RestoreMappedPart(part, rows.front().qvPart);
    name = MappedModelName(part, restored);
  }
  if (name.empty()) {
    const std::string line = FindKeywordLine("qvmodel", index);
    if (index >= 0) name = GetAttributeValueOf(line);
  }
  return name;
}

// Here the block's own model line comes first, then the mapped part's model, then the qvmodel
// line. A name from the database leaves the index of an empty model line in place, so a caller
// that writes the name back replaces that line.
std::string CCadstarPart::GetModelName(int& index) {
  index = -1;
  std::string name;
  const std::string line = FindKeywordLine("model", index);
  if (index >= 0) name = GetAttributeValueOf(line);
  if (name.empty()) {
    const std::vector<StoredMapRow> rows = SelectStoredMapping(GetPartName());
    if (!rows.empty()) {
      skemora::CPartTemplate part;
      const bool restored = RestoreMappedPart(part, rows.front().qvPart);
      name = MappedModelName(part, restored);
    }
  }
  if (name.empty()) {
    // A separate index is used so that a failed search does not overwrite the position of an empty
    // model line.
    int qvIndex = -1;
    const std::string qvLine = FindKeywordLine("qvmodel", qvIndex);
    if (qvIndex >= 0) {
      index = qvIndex;
      name = GetAttributeValueOf(qvLine);
    }
  }
  return name;
}

// Fills the pin tables twice, first from the stored rows and then from the part's own pins, so for
// a pin in both the part's model pin name wins. Package pin 3 goes to m_modelPinMap[3] but to
// m_templatePins[2], as the template table counts from 0. Without rows, a restorable part or a
// model the block's lines stay as they are.
void CCadstarPart::ApplyStoredMapping() {
  const std::vector<StoredMapRow> rows = SelectStoredMapping(GetPartName());
  if (rows.empty()) return;
  skemora::CPartTemplate part;
  const bool restored = RestoreMappedPart(part, rows.front().qvPart);
  m_stem = restored ? part.refRoot : std::string();
  if (!restored) return;
  skemora::CBehavior* model = part.GetBehavior();
  for (const StoredMapRow& row : rows) {
    if (row.qvPin.empty() || row.cadstarPin.empty()) continue;
    // The stored name may be the part pin's name or its model pin's name, as PinRowsOf writes the
    // model pin name; both are tried before the row is passed over.
    skemora::CPartPin* pin = part.FindPartPinByName(row.qvPin);
    if (!pin) pin = part.FindPartPinByModelName(row.qvPin);
    if (!pin) continue;
    const long n = PackagePinNumber(pin->m_packagePins);
    SetMappedAt(m_modelPinMap, n, row.qvPin);
    if (n >= 1 && model)
      if (const skemora::CBehPin* modelPin = model->FindPin(row.qvPin))
        SetMappedAt(m_templatePins, n - 1, static_cast<std::uint16_t>(modelPin->ordinal));
  }
  if (!model) return;
  for (const skemora::CElementInList* e : part.partPins.Slots()) {
    const auto* pin = static_cast<const skemora::CPartPin*>(e);
    if (!pin || pin->m_packagePins.empty()) continue;
    const long n = PackagePinNumber(pin->m_packagePins);
    SetMappedAt(m_modelPinMap, n, pin->m_modelPinName);
    if (pin->m_modelPinName.empty() || n < 1) continue;
    if (const skemora::CBehPin* modelPin = part.FindModelPin(pin->m_modelPinName))
      SetMappedAt(m_templatePins, n - 1, static_cast<std::uint16_t>(modelPin->ordinal));
  }
  KettrinContext::Get().Sets().GetEaglePartPinMapSet()->CloseIfOpen();
  const std::string modelName = model->GetName();
  WriteSpiLine();
  WriteTemplateLine();
  int index = -1;
  // Called just for the index, and only now: the two writes above may insert lines or shorten the
  // block and so move the model line.
  GetModelName(index);
  SetAttribute("@", "model", modelName, index);
}

bool CCadstarPart::IsMapped() {
  int index = -1;
  GetQvModelName(index);
  if (index == -1) return false;
  if (!m_mappedText.empty()) return true;
  if (m_templatePins.empty()) return false;
  // Compares counts, not positions: the map {"", "A", "K"} has two named pins and agrees with two
  // template pins.
  const auto named = std::count_if(m_modelPinMap.begin(), m_modelPinMap.end(),
                                   [](const std::string& s) { return !s.empty(); });
  return static_cast<std::size_t>(named) == m_templatePins.size();
}

// --- The library text

int ReadCadstarLibraryParts(CStdioFile* file, std::vector<std::unique_ptr<CCadstarPart>>& blocks) {
  if (!file || !file->IsOpen()) return 0;
  const std::uint64_t length = file->GetLength();
  if (file->GetPosition() >= length) return 0;
  CCadstarPart* current = nullptr;
  bool dropping = false;
  std::string echo;
  while (file->GetPosition() < length) {
    const std::uint64_t before = file->GetPosition();
    char stop = '\0';
    echo.clear();
    const std::string line = cadstar_text::CadstarTrim(ReadLineStdio(*file, stop, echo));
    // A read that does not move the position forward would repeat forever, so it ends the loop.
    if (file->GetPosition() <= before) break;
    if (line.empty()) {
      current = nullptr;
      dropping = false;
      continue;
    }
    if (dropping) continue;
    if (!current) {
      if (platform::IEquals(line, ".end")) {
        dropping = true;
        continue;
      }
      blocks.push_back(std::make_unique<CCadstarPart>());
      current = blocks.back().get();
    }
    current->m_rawLines.push_back(line);
  }
  for (auto& block : blocks) block->JoinContinuationLines();
  return 1;
}

std::string WriteCadstarLibraryText(const std::string& header, CCadstarPart* leading,
                                    const std::vector<CCadstarPart*>& parts, bool applyMapping) {
  std::string text = header + "\n";
  if (leading) text += leading->GetText() + "\n";
  for (CCadstarPart* part : parts) {
    if (!part) continue;
    // The mapping has to be applied before GetText, because it rewrites lines of the block itself.
    if (applyMapping) part->ApplyStoredMapping();
    text += part->GetText() + "\n";
  }
  // The text so far ends with a line feed, so this one makes a blank line. ReadCadstarLibraryParts
  // needs it, as it recognizes ".end" only at the start of a block.
  text += "\n.END";
  return WithCrLf(text);
}

}  // namespace kettrin
