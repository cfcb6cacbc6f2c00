/*
 * Keeps a subcircuit model as SPICE text and restores, copies, compares, renames and serialises
 * it. The text in m_text carries the header line, from which RebuildPins derives the pins.
 * RestoreDB reads the text first, then lets CBehavior restore the common part, and last settles
 * the model class and the pin names. Pins are reference counted behind raw pointers, while
 * dependencies belong to one behavior and are copied deeply. A rename rewrites the header through
 * RewriteSubcktLine, which CParamSubBehavior uses as well.
 */
#include "zantrax/behaviors/MacroBehavior.h"

#include <exception>
#include <string>

#include "ModelTables.h"
#include "SubcktLines.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/core/Chg_str.h"
#include "zantrax/core/Utilities.h"

namespace zantrax {

namespace {

namespace lines = subckt_lines;

constexpr const char* kNoSubcircuitRow = "Problem restoring simulation model.";
constexpr const char* kSubcircuitRestoreFailed =
    "exception in CMacroBehaviorTemplate::RestoreDB(long ownerID)";

}  // namespace

// Drops one empty line directly after a line feed and ends the text with a feed. For example
// "a\n\nb" becomes "a\nb\n", while of two empty lines in a row one survives. An empty text stays
// empty.
CString NormaliseLines(std::string_view text) {
  std::string result;
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    if (feed == std::string_view::npos) {
      result.append(text);
      result += '\n';
      break;
    }
    result.append(text.substr(0, feed));
    result += '\n';
    text.remove_prefix(feed + 1);
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  }
  return result;
}

CMacroBehavior::CMacroBehavior(const CMacroBehavior& source)
    : CBehavior(source),
      m_text(source.m_text),
      m_macroSpare1(source.m_macroSpare1),
      m_macroSpare3(source.m_macroSpare3) {
  // The dependencies are cloned, since unique pointers of two behaviors cannot share one object.
  for (const auto& dependency : source.m_dependencies)
    if (dependency) m_dependencies.push_back(std::make_unique<CDependency>(*dependency));
  m_modelDbId = source.m_modelDbId;
}

CMacroBehavior::~CMacroBehavior() = default;

void CMacroBehavior::SendToProject(CCircuitProject& project) {
  behaviors::SendModelTextToProject(project, WriteText(), &SchematicControl::ImportMacroModelZDF);
}

void CMacroBehavior::SendToControl(SchematicControl& control) {
  behaviors::SendModelText(control, WriteText(), &SchematicControl::ImportMacroModelZDF);
}

CString CMacroBehavior::WriteText() {
  std::string text = "(MacroBehavior " + WriteCommonText();
  for (const auto& dependency : m_dependencies)
    if (dependency) text += dependency->WriteText();
  if (!m_text.empty()) text += " (prop text " + common::QuoteString(m_text) + ")";
  return text + ")\n";
}

// Appends to result, which is not cleared first, and returns whether a header was rewritten. Empty
// lines are dropped; the others pass through unchanged and end in a single feed.
bool CMacroBehavior::RenameSubcktLine(const CString& text, CString& result, bool,
                                      const CString& oldName, const CString& newName) {
  bool rewritten = false;
  std::string_view rest = text;
  while (!rest.empty()) {
    while (!rest.empty() && lines::IsLineBreak(rest.front())) rest.remove_prefix(1);
    if (rest.empty()) break;
    std::size_t end = 0;
    while (end < rest.size() && !lines::IsLineBreak(rest[end])) ++end;
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end);
    std::string_view lead = line;
    while (!lead.empty() && lines::IsBlankOrControl(lead.front())) lead.remove_prefix(1);
    const std::string working = platform::AsciiLower(lead);
    const std::size_t name = oldName.empty() ? std::string::npos : working.find(oldName);
    // Just the first header that holds oldName is rewritten. ".subckt" fills positions 0 to 6 and
    // a separator position 7, so the name must start at 8 or later: in ".subckt opa 1 2" the name
    // "opa" is found at 8. The new line is made from the lower-cased copy.
    if (!rewritten && !working.empty() && working.front() == '.' &&
        working.find("subckt") == 1 && name != std::string::npos && name > 7) {
      result += RewriteSubcktLine(working, newName) + "\n";
      rewritten = true;
    } else {
      result += std::string(line) + "\n";
    }
  }
  return rewritten;
}

CString CMacroBehavior::GetSubcktText(bool) { return NormaliseLines(m_text); }

bool CMacroBehavior::UsesXSpice() const {
  const std::string lower = platform::AsciiLower(m_text);
  // Counts the open .subckt blocks, because a line starting with "a", an XSPICE code model
  // instance, matters here only inside one. A stray .ends at level 0 is ignored, which keeps the
  // count from going negative.
  int level = 0;
  std::size_t pos = 0;
  std::string_view read;
  while (lines::NextLine(lower, pos, read)) {
    const std::string_view line = lines::Stripped(read);
    if (lines::BeginsWithKeyword(line, ".subckt"))
      ++level;
    else if (lines::BeginsWithKeyword(line, ".ends") && level > 0)
      --level;
    if (level > 0 && !line.empty() && line.front() == 'a') return true;
  }
  return false;
}

void CMacroBehavior::Rename(const CString& oldName, const CString& newName) {
  CString result;
  RenameSubcktLine(m_text, result, false, oldName, newName);
  m_text = result;
  m_title = newName;
  m_modelName = m_title;
}

// Gives an unnamed pin its number as name, so pin 3 becomes "3"; names already present are not
// compared with each other.
void CMacroBehavior::MakePinNamesUnique() {
  for (CBehPin* pin : m_pins)
    if (pin && pin->m_name.empty()) pin->m_name = std::to_string(pin->m_number);
}

bool CMacroBehavior::FindSameInList(const std::vector<CBehavior*>& list, CBehavior*& out) {
  for (CBehavior* b : list)
    if (b && platform::IEquals(b->m_modelName, m_modelName)) {
      out = b;
      return true;
    }
  out = nullptr;
  return false;
}

CString CMacroBehavior::GetPinName(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_pins.size()) return {};
  const CBehPin* pin = m_pins[static_cast<std::size_t>(index)];
  return pin ? pin->m_name : CString();
}

CBehavior& CMacroBehavior::Assign(const CBehavior& source) {
  CopyFrom(source);
  return *this;
}

void CMacroBehavior::CopyFrom(const CBehavior& source) {
  // Copying onto itself must stop here, because clearing m_dependencies below would also empty the
  // source.
  if (&source == this) return;
  CopyBase(source);
  m_dependencies.clear();
  const auto* other = dynamic_cast<const CMacroBehavior*>(&source);
  if (!other) return;
  for (const auto& dependency : other->m_dependencies)
    if (dependency) m_dependencies.push_back(std::make_unique<CDependency>(*dependency));
  m_text = other->m_text;
  m_modelDbId = other->m_modelDbId;
  m_macroSpare3 = other->m_macroSpare3;
  m_macroSpare1 = other->m_macroSpare1;
}

// A null entry in pins is accepted against whatever stands at that position, but a null entry in
// m_pins does not match a real pin. Pins are compared by position, so the same pins in another
// order count as different.
bool CMacroBehavior::PinsMatch(const std::vector<CBehPin*>& pins) const {
  if (pins.size() != m_pins.size()) return false;
  for (std::size_t i = 0; i < pins.size(); ++i) {
    if (!pins[i]) continue;
    if (!m_pins[i] || PinDiffers(*m_pins[i], *pins[i])) return false;
  }
  return true;
}

bool CMacroBehavior::Differs(const CBehavior& other) const {
  if (other.GetModelClass() != kModelClassSubcircuit) return true;
  const auto* macro = dynamic_cast<const CMacroBehavior*>(&other);
  const std::string_view theirs = macro ? std::string_view(macro->m_text) : std::string_view();
  // Outer blanks and letter case do not make a difference. A subcircuit of another C++ type is
  // compared as if its text were empty.
  if (!platform::IEquals(lines::Stripped(m_text), lines::Stripped(theirs))) return true;
  return !PinsMatch(other.m_pins);
}

bool CMacroBehavior::DiffersFromTemplate(const CBehavior& templ) const {
  if (ModelClassOfDeviceType(templ.m_deviceType) != kModelClassSubcircuit) return true;
  const auto* macro = dynamic_cast<const CMacroBehavior*>(&templ);
  if (!platform::IEquals(m_text, macro ? std::string_view(macro->m_text) : std::string_view()))
    return true;
  return !PinsMatch(templ.m_pins);
}

void CMacroBehavior::RebuildPins() {
  for (CBehPin* pin : m_pins)
    if (pin) pin->Release();
  m_pins.clear();
  for (auto& pin : ReadSubcktPins(*this, m_text)) {
    pin->m_owner = this;
    // The list keeps one reference per pin, taken before the unique pointer lets go; the Release
    // loop above gives back those of the old pins.
    pin->Retain();
    m_pins.push_back(pin.release());
  }
  RebuildPinNames();
}

void CMacroBehavior::RebuildPinNames() {
  m_pinNames.clear();
  for (const CBehPin* pin : m_pins)
    if (pin) m_pinNames.push_back(pin->m_alias);
}

void CMacroBehavior::AppendModelText(CChangingString& buffer) {
  buffer.Append(m_text);
  buffer.AppendChar(' ');
}

// A SPICE line is split at blanks, so "low noise amp" has to become "low_noise_amp" to stay one
// name.
CString CMacroBehavior::GetModelSpiceName() const {
  CString name = m_title;
  name.Replace(' ', '_');
  return name;
}

void CMacroBehavior::InitDefaults() {
  m_modelClass = 17;
  m_deviceType = kSubcircuitDeviceType;
  m_spare11 = 1;
  m_title = "SUBCKT";
}

// Reads nothing from the database and reports false; it just sets the model class.
bool CMacroBehavior::RestoreDBById(int, bool) {
  m_modelClass = kModelClassSubcircuit;
  return false;
}

bool CMacroBehavior::RestoreDB(int modelId, bool flag) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return false;
  try {
    TADOTable& rows = module->ADOTableMacro;
    behaviors::OpenIfClosed(rows);
    const platform::db::Condition row = platform::db::Condition::Eq("parentID", modelId);
    // A row added since the set's selection was made is found after it is made again.
    if (!rows.FindFirst(row)) {
      rows.Requery();
      if (!rows.FindFirst(row)) {
        platform::ShowMessage(kNoSubcircuitRow, "Error", platform::Buttons::Ok,
                              platform::Icon::Error);
        return false;
      }
    }
    m_rowId = behaviors::ToInt32(rows.GetLong("id"));
    m_modelDbId = modelId;
    m_text = rows.GetText("modelText");
    const bool restored = CBehavior::RestoreDB(modelId, flag);
    // Set after the base restore, so whatever class that call leaves does not stand.
    m_modelClass = kModelClassSubcircuit;
    // A model stored without pin rows takes the pins of its header.
    if (restored && m_pins.empty()) RebuildPinsFromModel();
    // The names of the pins as they stand now: a second restore does not add them again.
    m_pinNames.clear();
    for (const CBehPin* pin : m_pins)
      if (pin) m_pinNames.push_back(pin->m_name);
    return restored;
  } catch (const std::exception&) {
    platform::ShowMessage(kSubcircuitRestoreFailed, "Alert", platform::Buttons::Ok,
                          platform::Icon::Error);
    return false;
  }
}

}  // namespace zantrax
