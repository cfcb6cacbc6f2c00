// The macro-model: construction from a template and by copy, its pins from the ".subckt"
// line of its text, its naming and comparisons, its normalized text and its block.
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "common/SexprTokens.h"
#include "platform/Text.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "common/DeviceParams.h"
#include "SubcktTextSupport.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CMacroBehavior, "CBehavior")

namespace {

using behaviors_detail::IsIntegerToken;
using behaviors_detail::NumberOf;

constexpr int kMacroDeviceType = 35;

std::vector<std::unique_ptr<CDependency>> CopyDependencies(
    const std::vector<std::unique_ptr<CDependency>>& from) {
  std::vector<std::unique_ptr<CDependency>> copies;
  for (const auto& d : from)
    if (d) copies.push_back(std::make_unique<CDependency>(*d));
  return copies;
}

// Tokens of one line: runs of characters that are no blank, tab or line end.
std::vector<std::string> LineTokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) tokens.emplace_back(line.substr(start, at - start));
  }
  return tokens;
}

}  // namespace

CMacroBehavior::CMacroBehavior(const CMacroBehaviorTemplate& source)
    : CBehavior(source),
      text(source.subcktText),
      sourceWord(source.spareWord),
      dependencies(CopyDependencies(source.dependencies)) {
  deviceType = kMacroDeviceType;
  title = source.name;
  modelname = source.modelname;
  dbID = source.modelID;
  ReadDependenciesFromText();
}

CMacroBehavior::CMacroBehavior(const CMacroBehavior& other)
    : CBehavior(other),
      text(other.text),
      fileName(other.fileName),
      sourceWord(other.sourceWord),
      dependencies(CopyDependencies(other.dependencies)) {
  dbID = other.dbID;
  // The dependencies copied are those of the same text: no scan (and no question) again.
}

CMacroBehavior::~CMacroBehavior() = default;

CBehavior* CMacroBehavior::AssignFrom(const CBehavior& other) {
  if (const auto* macro = dynamic_cast<const CMacroBehavior*>(&other))
    return AssignFromMacro(*macro);
  return CopyFrom(other);
}

CBehavior* CMacroBehavior::AssignFromMacro(const CMacroBehavior& other) {
  if (&other == this) return this;
  CopyFrom(other);
  dependencies = CopyDependencies(other.dependencies);
  text = other.text;
  dbID = other.dbID;
  sourceWord = other.sourceWord;
  fileName = other.fileName;
  return this;
}

std::string CMacroBehavior::GetTerminalName(int index) const {
  std::string name;
  if (const CBehPin* pin = index >= 0 ? pins.GetElement(index) : nullptr) name = pin->name;
  if (deviceRecord && index >= 0 && index < static_cast<int>(deviceRecord->terminals.size()))
    name = std::string(deviceRecord->terminals[index]);
  return name;
}

std::string CMacroBehavior::NormalizedText(const std::string& source) {
  std::string out;
  std::size_t at = 0;
  while (at < source.size()) {
    const std::size_t end = source.find_first_of("\r\n", at);
    if (end == std::string::npos) {
      out += source.substr(at);
      out += "\r\n";
      break;
    }
    out += source.substr(at, end - at);
    out += "\r\n";
    at = end + 1;
    // One LF right after the line end belongs to it.
    if (at < source.size() && source[at] == '\n') ++at;
  }
  return out;
}

std::string CMacroBehavior::TrimTrailingLineEnds(const std::string& source) {
  std::size_t end = source.size();
  while (end > 0 && (source[end - 1] == '\r' || source[end - 1] == '\n')) --end;
  return source.substr(0, end);
}

bool CMacroBehavior::UsesCodeModels() const {
  int depth = 0;
  for (const std::string& raw : platform::SplitLines(platform::AsciiLower(text))) {
    const std::string_view line = platform::Trim(raw);
    if (line.substr(0, 7) == ".subckt")
      ++depth;
    else if (line == ".ends")
      --depth;
    else if (!line.empty() && line[0] == 'a' && depth > 0)
      return true;
  }
  return false;
}

bool CMacroBehavior::RestoreDBByIDThunk(std::int64_t id, bool positioned) {
  modelClass = kBehaviorMacroModel;
  return RestoreDB(id, positioned);
}

std::string CMacroBehavior::GetText() {
  std::string out = "(MacroBehavior " + GetCommonText();
  if (!fileName.empty()) out += "(prop fileName " + common::QuoteString(fileName) + ")";
  for (const auto& d : dependencies)
    if (d) out += d->GetText();
  if (!text.empty()) out += " (prop text " + common::QuoteString(NormalizedText(text)) + ")";
  return out + ")\n";
}

void CMacroBehavior::RenameModel(int, const std::string& newTitle) {
  std::string renamed;
  bool found = false;
  std::string oldName = modelname;
  ReplaceSubcktName(text, renamed, found, oldName, newTitle);
  text = renamed;
  SetTitle(newTitle);
  modelname = title;
}

bool CMacroBehavior::ReplaceSubcktName(const std::string& oldName, const std::string& newName) {
  std::string renamed;
  bool found = false;
  std::string lowered = oldName;
  ReplaceSubcktName(text, renamed, found, lowered, newName);
  if (found) text = renamed;
  return found;
}

bool CMacroBehavior::ReplaceSubcktName(const std::string& source, std::string& out, bool& found,
                                       std::string& oldName, const std::string& newName) {
  oldName = platform::AsciiLower(oldName);
  out.clear();
  found = false;
  for (const std::string& line : platform::SplitLines(source)) {
    if (line.empty()) continue;
    const std::string lower = platform::AsciiLower(platform::TrimLeft(line));
    const std::size_t at = oldName.empty() ? std::string::npos : lower.find(oldName);
    if (!found && lower.rfind(".subckt", 0) == 0 && at != std::string::npos && at >= 8) {
      const std::vector<std::string> tokens = LineTokens(lower);
      std::string rest;
      if (!tokens.empty() && tokens[0] == ".subckt" && tokens.size() > 1) {
        // After the second token, the blanks before the nodes dropped.
        std::size_t from = lower.find(tokens[1], 7) + tokens[1].size();
        rest = std::string(platform::Trim(lower.substr(from)));
      }
      out += ".subckt " + newName + (rest.empty() ? "" : " " + rest) + "\r\n";
      found = true;
      continue;
    }
    out += line + "\r\n";
  }
  return found;
}

void CMacroBehavior::MakeUniqueModelName(const std::string& prefix, CCktDoc* doc) {
  if (originalModelName.empty()) originalModelName = modelname;
  CBehavior* found = nullptr;
  if (doc && FindOtherSameModelName(doc->m_sharedBehaviors, found)) {
    modelname = prefix + "_" + originalModelName;
    for (int n = 0; FindOtherSameModelName(doc->m_sharedBehaviors, found); ++n)
      modelname = prefix + "_" + originalModelName + "_" + std::to_string(n);
  }
  SetTitle(modelname);
}

namespace {

bool FindMacroByModelName(const CMyObArray& list, const CMacroBehavior& self, bool skipSelf,
                          CBehavior*& out) {
  for (CElementInList* e : list.Slots()) {
    if (!e || !e->IsBehavior() || (skipSelf && e == &self)) continue;
    auto* other = static_cast<CBehavior*>(e);
    if (other->IsMacroBehavior() && platform::IEquals(other->modelname, self.modelname)) {
      out = other;
      return true;
    }
  }
  return false;
}

// Same count and the same names position by position, any letter case.
bool SamePinNames(const CTypedElementList<CBehPin>& mine, const std::vector<std::string>& theirs) {
  std::vector<std::string> names;
  for (CElementInList* e : mine.Slots())
    if (e) names.push_back(static_cast<CBehPin*>(e)->name);
  if (names.size() != theirs.size()) return false;
  for (std::size_t k = 0; k < names.size(); ++k)
    if (!platform::IEquals(names[k], theirs[k])) return false;
  return true;
}

}  // namespace

bool CMacroBehavior::FindSameNamed(const CMyObArray& list, CBehavior*& out) const {
  return FindMacroByModelName(list, *this, false, out);
}

bool CMacroBehavior::FindOtherSameModelName(const CMyObArray& list, CBehavior*& out) const {
  return FindMacroByModelName(list, *this, true, out);
}

bool CMacroBehavior::ModelDiffersFromTemplate(const CBehaviorTemplate& source) const {
  if (source.modelClass != kBehaviorMacroModel) return true;
  if (!platform::IEquals(source.subcktText, text)) return true;
  std::vector<std::string> names;
  for (const auto& pin : source.pins) names.push_back(pin ? pin->name : std::string());
  return !SamePinNames(pins, names);
}

bool CMacroBehavior::ValuesDiffer(const CBehavior& other) const {
  const auto* macro = dynamic_cast<const CMacroBehavior*>(&other);
  if (!macro || macro->modelClass != kBehaviorMacroModel) return true;
  // Line ends count in their normalized form: a text read back from its block is the same.
  if (!platform::IEquals(platform::Trim(NormalizedText(macro->text)),
                         platform::Trim(NormalizedText(text))))
    return true;
  std::vector<std::string> names;
  for (CElementInList* e : macro->pins.Slots())
    if (e) names.push_back(static_cast<CBehPin*>(e)->name);
  return !SamePinNames(pins, names);
}

CBehPin* CMacroBehavior::FindPinByNumberText(const std::string& numberText) const {
  for (CElementInList* e : pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (pin && std::to_string(pin->num) == numberText) return pin;
  }
  return nullptr;
}

void CMacroBehavior::MakePinNamesUnique() {
  for (CElementInList* e : pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (pin && pin->name.empty()) pin->name = std::to_string(pin->num);
  }
}

void CMacroBehavior::ResetDefaults() {
  CBehavior::ResetDefaults();
  modelClass = kBehaviorMacroModel;
  deviceType = kMacroDeviceType;
  origin = 1;
  title = "SUBCKT";
  behaviorKind = 2;
}

std::string CMacroBehavior::WriteDeviceParams(int, bool, bool) {
  std::string out = title;
  for (char& c : out)
    if (c == ' ') c = '_';
  return out;
}

std::vector<CBehPin*> CMacroBehavior::ReadSubcktPins(const std::string& subcktText, bool* found) {
  std::vector<CBehPin*> made;
  if (found) *found = false;
  const std::string lower = platform::AsciiLower(subcktText);
  for (const std::string& line : platform::SplitLines(lower)) {
    const std::vector<std::string> tokens = LineTokens(line);
    std::size_t at = 0;
    while (at < tokens.size() && tokens[at] != ".subckt") ++at;
    if (at >= tokens.size()) continue;
    if (found) *found = true;
    if (at + 1 < tokens.size()) modelname = tokens[at + 1];
    int ordinal = 0;
    for (std::size_t k = at + 2; k < tokens.size(); ++k, ++ordinal) {
      const std::string& token = tokens[k];
      // Parameters follow the nodes: "params:", or a name given a value.
      if (token.starts_with("params:") || token.find('=') != std::string::npos ||
          (k + 1 < tokens.size() && tokens[k + 1].starts_with("=")))
        break;
      const int num = IsIntegerToken(token) ? NumberOf(token) : -1;
      auto* pin = new CBehPin(token, num, -1, ordinal);
      pin->owner = this;
      made.push_back(pin);
    }
    break;
  }
  return made;
}

void CMacroBehavior::ReplacePins(std::vector<CBehPin*> fresh) {
  pins.DeleteAll();
  for (CBehPin* pin : fresh) {
    pin->owner = this;
    pin->Retain();
    pin->SetListIndex(pins.Add(pin));
  }
}

bool CMacroBehavior::RebuildPins() {
  if (modelClass != kBehaviorMacroModel) return false;
  std::vector<CBehPin*> fresh = ReadSubcktPins(text);
  for (CBehPin* pin : fresh) {
    const CBehPin* old = FindModelPin(pin->name);
    if (!old) old = FindPinByNumberText(pin->name);
    if (old) {
      pin->id = old->id;
      pin->active = old->active;
      pin->symbolPin = old->symbolPin;
      pin->pinClass = old->pinClass;
      pin->groupClass = old->groupClass;
      pin->direction = old->direction;
    } else {
      pin->active = 1;
      pin->symbolPin = pin->name;
    }
  }
  ReplacePins(std::move(fresh));
  return true;
}

void CMacroBehavior::RebuildFromText() {
  ReplacePins(ReadSubcktPins(text));
  SyncPinNames();
}

void CMacroBehavior::SyncPinNames() {
  pinNames.clear();
  for (CElementInList* e : pins.Slots())
    if (e) pinNames.push_back(static_cast<CBehPin*>(e)->symbolPin);
}

}  // namespace skemora
