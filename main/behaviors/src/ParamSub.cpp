/*
 * Represents a parameterized subcircuit: a reference-counted definition holds the text and the
 * parameter definitions, and m_values holds this behavior's values for them. Definitions() and
 * m_values run in parallel by position. BuildDefaultValues sets up that pairing, and RestoreDB and
 * FromRecord call it before laying stored or parsed values over the defaults. GetSubcktText turns
 * the definition's text into plain SPICE lines by evaluating the expressions in braces with those
 * values. The header line of the text supplies the name, and the pins when none were stored.
 */
#include "zantrax/behaviors/ParamSub.h"

#include <exception>
#include <string>

#include "ModelTables.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/core/scan.h"
#include "zantrax/parser/parser.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/ModelRecords.h"

namespace zantrax {

namespace {

using platform::db::Condition;

constexpr const char* kNoParamSubRow = "Problem restoring parameterized subcircuit.";
constexpr const char* kInvalidIndex = "Invalid parameter index.";
constexpr const char* kDeviceInfoEmpty = "DEVICE INFO WAS EMPTY";
// A description longer than 30 characters is cut to 25 and gets three dots, 28 in total; one of
// exactly 30 stays whole.
constexpr std::size_t kLongestDescription = 30;
constexpr std::size_t kCutDescription = 25;

void ShowError(const std::string& text, const char* caption) {
  platform::ShowMessage(text, caption, platform::Buttons::Ok, platform::Icon::Error);
}

// The cast matters where char is signed: without it a byte above 127 would be negative and count
// as a blank, and accented letters would be stripped.
bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view StripBlanksAndControls(std::string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view StripLeadingBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The next line of the text from pos: blanks, line breaks and comment lines (from ' or ;)
// before it are skipped, and it runs to the next line break or the end. pos is left on the
// line's end. False when only skipped characters remained.
bool NextLine(std::string_view text, std::size_t& pos, std::string& line) {
  for (;;) {
    while (pos < text.size() && (IsLineEnd(text[pos]) || text[pos] == ' ' || text[pos] == '\t'))
      ++pos;
    if (pos < text.size() && (text[pos] == '\'' || text[pos] == ';')) {
      while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
      // Another round is needed because blanks, breaks or a further comment may follow this one. A
      // comment mark further along in a line is not looked for and stays in the line.
      continue;
    }
    break;
  }
  if (pos >= text.size()) return false;
  const std::size_t start = pos;
  while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
  line.assign(text.substr(start, pos - start));
  return true;
}

// Where the line after the line end at pos begins (one CR LF pair or a single break passed).
std::size_t PastLineEnd(std::string_view text, std::size_t pos) {
  if (pos < text.size() && text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n')
    return pos + 2;
  return pos < text.size() ? pos + 1 : pos;
}

// The word after the first ".subckt" of the lower-cased text; false without one.
bool SubcktName(std::string_view lower, CString& name, int& pos, char& last) {
  // The word is compared exactly, hence the need for lower-cased text, and the name comes out in
  // lower case too. Without a header, name keeps its old content.
  pos = 0;
  last = '\0';
  const int length = static_cast<int>(lower.size());
  while (pos < length)
    if (ScanWordFromText(lower, pos, last) == ".subckt") {
      name = ScanWordFromText(lower, pos, last);
      return true;
    }
  return false;
}

std::string Prop(std::string_view name, std::string_view text) {
  return "(prop " + std::string(name) + " " + common::QuoteString(text) + ")";
}

}  // namespace

// Scans past the first word and the old name and keeps the rest of the line, the pins and what
// follows them, behind the new name. Callers hand in a line they have recognised as a header; if
// the first word is not ".subckt" the tail stays empty and the rest of the line is lost.
CString RewriteSubcktLine(std::string_view line, std::string_view newName) {
  int pos = 0;
  char last = '\0';
  std::string tail;
  if (platform::IEquals(ScanWordFromText(line, pos, last), ".subckt")) {
    ScanWordFromText(line, pos, last);
    if (pos < static_cast<int>(line.size())) tail = line.substr(static_cast<std::size_t>(pos));
  }
  return ".subckt " + std::string(newName) + " " + tail;
}

CParamSubBehavior::CParamSubBehavior() {
  m_modelClass = kModelClassParamSub;
  m_deviceType = kParamSubDeviceType;
}

CParamSubBehavior::CParamSubBehavior(const CParamSubBehavior& source)
    : CPrimitiveBehavior(source) {
  CopyParamSub(source);
}

CParamSubBehavior::~CParamSubBehavior() {
  if (m_definition) m_definition->Release();
  m_definition = nullptr;
}

void CParamSubBehavior::SetDefinition(CParamSubModelType* definition) {
  // Retained before the old one is released, so setting the definition already held cannot destroy
  // it in between. Null just lets go of the current one.
  if (definition) definition->Retain();
  if (m_definition) m_definition->Release();
  m_definition = definition;
}

void CParamSubBehavior::CopyParamSub(const CBehavior& source) {
  if (&source == this) return;
  CPrimitiveBehavior::CopyFrom(source);
  // Set again after the base copy, so the class and device type of a source of another kind do not
  // stay.
  m_modelClass = kModelClassParamSub;
  m_deviceType = kParamSubDeviceType;
  const auto* other = dynamic_cast<const CParamSubBehavior*>(&source);
  if (!other) return;
  m_modelTypeName = other->m_modelTypeName;
  // A clone, because Rename edits the definition's text and a shared one would rename the source's
  // subcircuit as well.
  if (other->m_definition) SetDefinition(other->m_definition->Clone());
}

// Lists the filled slots without the gaps. With definitions in slots 0 and 2 the result has
// positions 0 and 1, so m_values[1] belongs to slot 2. The pointers are borrowed from m_definition
// and must not be kept beyond it.
std::vector<const CParmDefn*> CParamSubBehavior::Definitions() const {
  std::vector<const CParmDefn*> present;
  if (!m_definition) return present;
  for (int i = 0; i < m_definition->m_paramList.Count(); ++i)
    if (const CParmDefn* d = m_definition->m_paramList.Get(i)) present.push_back(d);
  return present;
}

void CParamSubBehavior::SendToProject(CCircuitProject& project) {
  if (m_definition) m_definition->SendToProject(project);
}

void CParamSubBehavior::SendToControl(SchematicControl& control) {
  if (m_definition) m_definition->SendToControl(control);
}

// Writes value k under the name of definition k. With givenOnly, values not marked as given are
// left out and a given value without a definition is reported; otherwise such a value is skipped
// silently. The position is stored in the value even when it is not written.
CString CParamSubBehavior::ValueArray(bool givenOnly) {
  const std::vector<const CParmDefn*> definitions = Definitions();
  std::string text = "(valuearray ";
  for (std::size_t k = 0; k < m_values.size(); ++k) {
    CValue* value = m_values[k].get();
    if (!value) continue;
    value->m_arrayIndex = static_cast<std::int16_t>(k);
    if (givenOnly && !value->m_given) continue;
    if (k >= definitions.size()) {
      if (givenOnly) ShowError(kInvalidIndex, "Error");
      continue;
    }
    text += "(prop " + common::QuoteString(definitions[k]->m_name) + " " +
            value->WriteParseTree() + ")";
  }
  return text + ")";
}

// Names the definition without including it, so a reader must already have it. WriteTextWithModel
// puts the definition in and also writes values that were not given.
CString CParamSubBehavior::WriteText() {
  std::string text = "(ParamSubBehavior " + WriteCommonText();
  if (m_definition) text += Prop("modelTypeName", m_definition->m_name);
  text += ValueArray(true);
  return text + ")\n";
}

CString CParamSubBehavior::WriteTextWithModel() {
  std::string text = "(ParamSubBehavior ";
  if (m_definition) {
    text += m_definition->WriteText();
    text += Prop("modelTypeName", m_definition->m_name);
  }
  text += WriteCommonText();
  text += ValueArray(false);
  return text + ")\n";
}

// The old name plays no part: a line that starts with a dot and holds "subckt" is rewritten, from
// its lower-cased copy. Other lines keep their letter case, and empty lines are dropped.
bool CParamSubBehavior::RenameSubcktLine(const CString& text, CString& result, bool,
                                         const CString&, const CString& newName) {
  bool rewritten = false;
  std::string_view rest = text;
  while (!rest.empty()) {
    while (!rest.empty() && IsLineEnd(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) break;
    std::size_t end = 0;
    while (end < rest.size() && !IsLineEnd(rest[end])) ++end;
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end);
    std::string_view lead = line;
    while (!lead.empty() && IsBlankOrControl(lead.front())) lead.remove_prefix(1);
    const std::string working = platform::AsciiLower(lead);
    if (!working.empty() && working.front() == '.' && working.find("subckt") != std::string::npos) {
      result += RewriteSubcktLine(working, newName) + "\n";
      rewritten = true;
    } else {
      result += std::string(line) + "\n";
    }
  }
  return rewritten;
}

void CParamSubBehavior::SetParamByName(std::string_view name, std::string_view valueText) {
  const std::vector<const CParmDefn*> definitions = Definitions();
  for (std::size_t i = 0; i < definitions.size() && i < m_values.size(); ++i)
    if (platform::IEquals(definitions[i]->m_name, name) && m_values[i])
      m_values[i]->SetText(valueText);
}

// Null means there is no definition. An unknown name gives a blank value that is reset at each
// miss, so writing to it does not reach m_values and a pointer kept from an earlier miss sees the
// reset. If a name occurs twice, the last value found is returned.
CValue* CParamSubBehavior::GetParamByName(std::string_view name) const {
  if (!m_definition) return nullptr;
  const std::vector<const CParmDefn*> definitions = Definitions();
  CValue* found = nullptr;
  for (std::size_t i = 0; i < definitions.size(); ++i)
    if (platform::IEquals(definitions[i]->m_name, name) && i < m_values.size() && m_values[i])
      found = m_values[i].get();
  if (found) return found;
  m_noSuchParam = CValue();
  return &m_noSuchParam;
}

CString CParamSubBehavior::GetSubcktText(bool flag) {
  bool failed = false;
  // After a bracket error this form returns the message as its text; a caller that must tell the
  // two apart uses the form with the flag.
  return GetSubcktText(flag, failed);
}

CString CParamSubBehavior::GetSubcktText(bool, bool& failed) {
  failed = false;
  if (!m_definition) return {};
  // Names in the expressions stand for the values at their definitions' positions.
  CTypedPtrArray<CParameterName> names;
  CTypedPtrArray<CValue> values;
  for (const CParmDefn* d : Definitions()) names.Add(const_cast<CParmDefn*>(d));
  // Null values are added too, otherwise the values after one would move up beside the wrong
  // names.
  for (const auto& v : m_values) values.Add(v.get());
  CParser parser(&names, &values);

  const std::string_view text = m_definition->m_modelText;
  std::string result;
  std::size_t pos = 0;
  bool renamed = false;
  bool first = true;
  std::string read;
  do {
    // The first pass goes on even without a line, so an empty text gives a single line feed and
    // not an empty result.
    if (!NextLine(text, pos, read) && !first) break;
    first = false;
    std::string line = platform::AsciiLower(read);
    // A following line that begins with "+" continues this one (either kind of line end).
    for (std::size_t next = PastLineEnd(text, pos); next < text.size() && text[next] == '+';
         next = PastLineEnd(text, pos)) {
      pos = next + 1;
      std::string more;
      if (!NextLine(text, pos, more)) break;
      // Continuations are joined before braces are searched, so an expression may span lines: "r1
      // 1 2 {a" followed by "+ *2}" becomes "r1 1 2 {a *2}".
      line += " " + more;
    }
    line = std::string(StripBlanksAndControls(line));
    // Just the first header takes this model's title; a nested .subckt keeps its own name.
    if (!renamed && line.rfind(".subckt", 0) == 0) {
      line = RewriteSubcktLine(line, m_title);
      renamed = true;
    }
    std::string out;
    std::string rest = line;
    // Each round moves the text before the brace and the evaluated expression to out and goes on
    // behind the closing brace. In "r1 1 2 {rval} tc" the pieces are "r1 1 2 ", the value of rval
    // and " tc". The added blank keeps a value from running into the word before it.
    for (std::size_t open = rest.find('{'); open != std::string::npos; open = rest.find('{')) {
      const std::size_t close = rest.find('}');
      const char* problem = close == std::string::npos ? "Missing right bracket '}' in line "
                            : close < open             ? "Left Bracket before Right Bracket in line "
                                                       : nullptr;
      if (problem) {
        // The message takes the place of the whole result, and the lines done so far are
        // discarded; failed tells the caller.
        const std::string message = problem + line;
        ShowError(message, "error");
        failed = true;
        return message;
      }
      out += " " + rest.substr(0, open);
      out += " " + parser.EvaluateToText(rest.substr(open + 1, close - open - 1));
      rest = rest.substr(close + 1);
    }
    out += rest;
    result += std::string(StripLeadingBlanks(out)) + "\n";
  } while (pos < text.size());
  return result;
}

bool CParamSubBehavior::HasACSource() const {
  if (!m_definition) return false;
  const std::string_view text = m_definition->m_modelText;
  return text.find(" ac ") != std::string_view::npos ||
         text.find(" AC ") != std::string_view::npos;
}

void CParamSubBehavior::Rename(const CString& oldName, const CString& newName) {
  // Without a definition the title stays as it is. Otherwise the definition itself is edited
  // below, so another holder of the same object sees the new name too.
  if (!m_definition) return;
  CString result;
  RenameSubcktLine(m_definition->m_modelText, result, false, oldName, newName);
  m_definition->m_modelText = result;
  m_title = newName;
  m_modelName = m_title;
}

bool CParamSubBehavior::FindSameInList(const std::vector<CBehavior*>& list, CBehavior*& out) {
  for (CBehavior* b : list)
    if (b && platform::IEquals(b->m_modelName, m_modelName)) {
      out = b;
      return true;
    }
  out = nullptr;
  return false;
}

// Unlike FindSameInList this passes over the behavior itself, which would otherwise match when it
// is in the list.
bool CParamSubBehavior::FindOtherSameInList(const std::vector<CBehavior*>& list,
                                            CBehavior*& out) {
  for (CBehavior* b : list)
    if (b && b != this && platform::IEquals(b->m_modelName, m_modelName)) {
      out = b;
      return true;
    }
  out = nullptr;
  return false;
}

int CParamSubBehavior::GetPinCount() const {
  // The pins are read from the definition on first asking.
  if (m_pins.empty()) const_cast<CParamSubBehavior*>(this)->ReadPinsFromDefinition();
  return static_cast<int>(m_pins.size());
}

bool CParamSubBehavior::Differs(const CBehavior& other) const {
  if (other.GetModelClass() != GetModelClass() || other.GetDeviceType() != GetDeviceType() ||
      other.m_values.size() != m_values.size())
    return true;
  for (std::size_t i = 0; i < m_values.size(); ++i) {
    const CValue* a = m_values[i].get();
    const CValue* b = other.m_values[i].get();
    if (!a && !b) continue;
    if (!a || !b || a->Differs(*b)) return true;
  }
  return false;
}

// Overwrites both names with the one in the header, in lower case. RestoreDB therefore saves the
// title before this runs, and FromRecord sets it afterwards. Without a header both names stay.
void CParamSubBehavior::TakeNameFromDefinition() {
  if (!m_definition) return;
  CString name;
  int pos = 0;
  char last = '\0';
  if (!SubcktName(platform::AsciiLower(m_definition->m_modelText), name, pos, last)) return;
  m_modelName = name;
  m_title = name;
}

void CParamSubBehavior::ReadPinsFromDefinition() {
  for (CBehPin* pin : m_pins) delete pin;
  m_pins.clear();
  if (!m_definition) return;
  for (auto& pin : ReadSubcktPins(*this, m_definition->m_modelText)) {
    pin->Retain();
    m_pins.push_back(pin.release());
  }
}

void CParamSubBehavior::BuildDefaultValues() {
  TakeNameFromDefinition();
  m_values.clear();
  if (!m_definition) return;
  int position = 0;
  for (const CParmDefn* d : Definitions()) {
    auto value = std::make_unique<CValue>();
    // Keeps the low eight bits of the definition's type, so 0x0103 gives 3.
    value->m_type = d->m_type & 0xFF;
    // The position among the filled slots, not the definition's array index.
    value->m_paramIndex = position++;
    value->SetText(d->m_defValue);
    // Cleared after SetText, so a default does not count as given whatever that call leaves;
    // WriteText then omits it.
    value->m_given = false;
    m_values.push_back(std::move(value));
  }
}

CString CParamSubBehavior::GetModelSpiceName() const {
  if (!m_definition) return kDeviceInfoEmpty;
  if (m_pins.empty()) const_cast<CParamSubBehavior*>(this)->ReadPinsFromDefinition();
  return " " + m_title;
}

CString CParamSubBehavior::GetInstanceText() {
  if (!m_definition) return kDeviceInfoEmpty;
  if (m_pins.empty()) ReadPinsFromDefinition();
  std::string text = "X ";
  for (const CBehPin* pin : m_pins)
    if (pin) text += " " + pin->m_name + " ";
  // The parameters appear by name and not by value, and the definition's text follows with its
  // braces unevaluated.
  for (const CParmDefn* d : Definitions()) text += " " + d->m_name + " ";
  return text + " " + m_title + "\n" + m_definition->m_modelText;
}

int CParamSubBehavior::DefinitionIndexOfValue(int valueIndex) const {
  if (!m_definition) return -1;
  const int count = static_cast<int>(Definitions().size());
  return valueIndex >= 0 && valueIndex < count ? valueIndex : -1;
}

int CParamSubBehavior::ValueIndexOfDefinition(int definitionIndex) const {
  if (!m_definition) return -1;
  const int last = static_cast<int>(Definitions().size()) - 1;
  // An index past the end gives the last value: with three definitions, 7 becomes 2. With no
  // definitions in the list, index 0 gives -1.
  return std::min(definitionIndex, last);
}

const CParmDefn* CParamSubBehavior::ParamDefinitionAt(int index) const {
  const std::vector<const CParmDefn*> definitions = Definitions();
  if (index < 0 || index >= static_cast<int>(definitions.size())) {
    ShowError(kInvalidIndex, "Error");
    return nullptr;
  }
  return definitions[static_cast<std::size_t>(index)];
}

CString CParamSubBehavior::GetParamLine(CString& line, int index) {
  line.clear();
  if (!m_definition) return line;
  const CParmDefn* d = ParamDefinitionAt(index);
  if (!d) return line;
  std::string description = d->m_description;
  if (description.size() > kLongestDescription) {
    description.resize(kCutDescription);
    description.append("...");
  }
  const CValue* value =
      index < static_cast<int>(m_values.size()) ? m_values[static_cast<std::size_t>(index)].get()
                                                : nullptr;
  // A question mark stands for no value at this position and "x" for one that was not given.
  const std::string valueText = !value ? "?" : value->m_given ? std::string(value->m_text) : "x";
  line = d->m_name + "\t" + description + "\t" + valueText;
  return line;
}

void CParamSubBehavior::LoadModelDefinition(std::string_view name) {
  auto* definition = new CParamSubModelType;
  // This reference keeps the object alive through the loading and until SetDefinition has taken
  // its own; it is then dropped.
  definition->Retain();
  try {
    definition->RestoreDBByName(name);
  } catch (const std::exception&) {
  }
  // The definition is installed even when the name was not found or the database threw, so
  // m_definition is not null afterwards but may be blank.
  SetDefinition(definition);
  definition->Release();
  m_modelTypeName = name;
}

bool CParamSubBehavior::RestoreDB(int modelId, bool flag) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return false;
  TADOTable& rows = module->ADOTableParamSubModels;
  try {
    behaviors::SelectWhere(rows, Condition::Eq("parentID", modelId));
    if (!rows.HasCurrent() || rows.IsEOF()) {
      ShowError(kNoParamSubRow, "Error");
      rows.Close();
      return false;
    }
    m_rowId = behaviors::ToInt32(rows.GetLong("id"));
    m_modelDbId = modelId;
    const std::string typeName(platform::Trim(rows.GetText("Model Type")));
    rows.Close();
    LoadModelDefinition(typeName);
  } catch (const std::exception&) {
    ShowError(kNoParamSubRow, "Error");
    return false;
  }
  const bool restored = CBehavior::RestoreDB(modelId, flag);
  // Saved before BuildDefaultValues replaces m_title with the name in the definition's header.
  m_originalTitle = m_title;
  BuildDefaultValues();
  // A model stored without pin rows takes the pins of its definition's header.
  if (m_pins.empty()) ReadPinsFromDefinition();
  m_modelClass = kModelClassParamSub;
  // Comes after BuildDefaultValues, which empties m_values and would wipe restored ones. The class
  // is set on both sides of this call so that it holds during and after it.
  RestoreParams(m_rowId);
  m_modelClass = kModelClassParamSub;
  return restored;
}

bool CParamSubBehavior::RestoreDBById(int modelId, bool flag) {
  const bool restored = RestoreDB(modelId, flag);
  m_modelClass = kModelClassParamSub;
  return restored;
}

int CParamSubBehavior::RestoreDBNamed(std::string_view name, bool) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return 0;
  TADOTable& models = module->ADOTableSimModels;
  std::int64_t id = -1;
  try {
    behaviors::SelectWhere(models, Condition::Eq("Name", std::string(name)));
    // The name whole and in its letter case: the database's own comparison ignores case.
    for (; models.HasCurrent() && !models.IsEOF(); models.MoveNext())
      if (models.GetText("Name") == name) {
        id = models.GetLong("id");
        break;
      }
    // Lifts the selection again, since the set is shared through the data module and other users
    // would see just the rows of this name.
    behaviors::SelectWhere(models, Condition());
  } catch (const std::exception&) {
    id = -1;
  }
  if (id < 0) {
    ShowError(kNoParamSubRow, "Error");
    models.Close();
    return 0;
  }
  m_modelDbId = behaviors::ToInt32(id);
  return RestoreDB(m_modelDbId, true) ? 1 : 0;
}

int CParamSubBehavior::RestoreDBByName(std::string_view name, bool flag) {
  const int restored = RestoreDBNamed(name, flag);
  m_modelClass = kModelClassParamSub;
  return restored;
}

// Restores the stored model without building defaults, so unlike in RestoreDB the title is not
// replaced by the header's name and empty pins are not filled from the header. The result is 1
// once the row was read, whatever the base restore reports.
int CParamSubBehavior::RestoreDBPlain(int modelId) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return 0;
  TADOTable& rows = module->ADOTableParamSubModels;
  std::string typeName;
  try {
    behaviors::SelectWhere(rows, Condition::Eq("parentID", modelId));
    if (!rows.HasCurrent() || rows.IsEOF()) {
      ShowError(kNoParamSubRow, "Error");
      return 0;
    }
    m_rowId = behaviors::ToInt32(rows.GetLong("id"));
    m_modelDbId = modelId;
    typeName = std::string(platform::Trim(rows.GetText("Model Type")));
  } catch (const std::exception&) {
    ShowError(kNoParamSubRow, "Error");
    return 0;
  }
  CBehavior::RestoreDBById(modelId, false);
  RestoreParams(m_rowId);
  LoadModelDefinition(typeName);
  return 1;
}

CParamSubBehavior* CParamSubBehavior::FromRecord(const BehaviorRecord& record,
                                                 const CParamSubModelType* definition) {
  auto* behavior = new CParamSubBehavior;
  // A clone, so renaming the new behavior leaves the caller's definition as it was.
  if (definition) behavior->SetDefinition(definition->Clone());
  behavior->m_modelTypeName = record.m_modelDefnName;
  // Must come before the title is set, because it writes the header's name to m_title.
  behavior->BuildDefaultValues();
  behavior->m_title = record.m_title;
  behavior->m_refName = record.m_refName;
  behavior->m_refRoot = record.m_refRoot;
  behavior->m_originalTitle = record.m_originalTitle;
  behavior->m_category = record.m_category;
  behavior->m_description = record.m_description;
  behavior->m_manufacturer = record.m_manufacturer;
  behavior->m_pathName = record.m_pathName;
  behavior->m_useFaults = record.m_useFaults;
  behavior->m_modelAvailable = record.m_modelAvailable;
  behavior->m_modelRequired = record.m_modelRequired;
  behavior->m_passwordProtected = record.m_passwordProtected;
  behavior->m_shortNames = record.m_shortNames;
  behavior->TakePinRecords(record.m_pins);
  // Record values replace the defaults by position. With five definitions and three record values
  // the last two keep their defaults; record values beyond the last definition are ignored, and a
  // null one leaves the default in place.
  for (std::size_t i = 0; i < record.m_values.size() && i < behavior->m_values.size(); ++i)
    if (record.m_values[i]) *behavior->m_values[i] = *record.m_values[i];
  return behavior;
}

// The caller owns the answer, which is null for malformed text, a head element of another kind or
// a thrown exception.
CParamSubBehavior* ReadParamSubBehaviorText(std::string_view text,
                                            const CParamSubModelType* definition) {
  try {
    CParseTree tree;
    tree.ReadText(text);
    CParseElement* head = tree.Head();
    if (!head || tree.IsMalformed() || head->m_type != ParseElementType::ParamSubBehavior)
      return nullptr;
    CParamSubModelType* nested = nullptr;
    // A nested definition is looked for only when the caller gave none, and the first one that can
    // be built ends the search.
    if (!definition)
      for (CParseElement* child = head->m_firstChild; child && !nested; child = child->m_next) {
        if (child->m_type != ParseElementType::ParamSubModelType) continue;
        CElementInList* built = child->Build(nullptr);
        if (const auto* record = dynamic_cast<const ModelTypeRecord*>(built))
          nested = CParamSubModelType::FromRecord(*record);
        CParseElement::DropBuilt(child, built);
      }
    CElementInList* built = head->Build(nullptr);
    CParamSubBehavior* answer = nullptr;
    if (const auto* record = dynamic_cast<const BehaviorRecord*>(built))
      answer = CParamSubBehavior::FromRecord(*record, definition ? definition : nested);
    CParseElement::DropBuilt(head, built);
    // The behavior holds its own clone by now, so this definition is no longer needed.
    if (nested) nested->Release();
    return answer;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace zantrax
