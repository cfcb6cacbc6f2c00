// The parameterised subcircuit: its definition, values, texts, pins, names and editing.
#include "skemora/CParamSubBehavior.h"

#include <cctype>
#include <charconv>
#include <typeinfo>
#include <vector>

#include "skemora/FillIn.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/StringCopyWarnings.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"
#include "skemora/MacroModelDialogs.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelDialogs.h"
#include "SubcktTextSupport.h"

namespace skemora {

namespace {

using behaviors_detail::FindModelName;
using behaviors_detail::IsIntegerToken;
using behaviors_detail::NumberOf;

using behaviors_detail::FillIn;

constexpr int kParamSubDeviceType = 57;
constexpr std::string_view kInvalidIndex = "Invalid parameter index.";
constexpr std::string_view kNoDeviceInfo = "DEVICE INFO WAS EMPTY";
constexpr std::string_view kMissingRight = "Missing right bracket '}' in line %s";
constexpr std::string_view kLeftBeforeRight = "Left Bracket before Right Bracket in line %s";
constexpr std::string_view kCantEvaluate = "Can't evaluate {%s} in line %s";
constexpr std::string_view kCParamSubBehaviorAlreadyUnique = "This model is already unique.";
constexpr std::string_view kCParamSubBehaviorStillTheSame = "Model is still the same.";
constexpr std::string_view kCParamSubBehaviorNameInUse = "Model name already in use.";
constexpr std::string_view kCParamSubBehaviorInvalidName = "Invalid Model Name";
constexpr std::string_view kDeleteNotOffered =
    "Delete parameterized subcircuit model type isn't implented yet.";

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The next statement line of a definition text from pos: blanks, tabs, line ends and whole
// comment lines ("'", ";" or SPICE's "*") skipped, then the characters up to the line end; pos ends
// past the line end (a "\r\n" pair counts as one).
std::string ReadLine(const std::string& text, std::size_t& pos) {
  for (;;) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t' || IsLineEnd(text[pos])))
      ++pos;
    if (pos < text.size() && (text[pos] == '\'' || text[pos] == ';' || text[pos] == '*')) {
      while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
      continue;
    }
    break;
  }
  const std::size_t start = pos;
  while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
  std::string line = text.substr(start, pos - start);
  if (pos < text.size() && text[pos] == '\r') ++pos;
  if (pos < text.size() && text[pos] == '\n') ++pos;
  return line;
}

// A statement: its first line lower-cased, each "+" continuation line appended after one
// blank in its own case; trimmed.
std::string ReadStatement(const std::string& text, std::size_t& pos) {
  std::string statement = platform::AsciiLower(ReadLine(text, pos));
  while (pos < text.size() && text[pos] == '+') {
    ++pos;
    statement += " " + ReadLine(text, pos);
  }
  return std::string(platform::Trim(statement));
}

// The text after the first two blank-separated words.
std::string AfterSecondWord(std::string_view line) {
  std::size_t at = 0;
  for (int word = 0; word < 2; ++word) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
  }
  while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
  return std::string(line.substr(at));
}

std::string FirstWord(std::string_view line) {
  line = platform::Trim(line);
  std::size_t end = 0;
  while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
  return std::string(line.substr(0, end));
}

// Tokens of a statement: runs ended by blank, tab or "="; a ";" ends the statement.
std::vector<std::string> SpiceTokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  const auto isEnd = [](char c) { return c == ' ' || c == '\t' || c == '='; };
  while (at < line.size() && line[at] != ';') {
    while (at < line.size() && isEnd(line[at])) ++at;
    const std::size_t start = at;
    while (at < line.size() && !isEnd(line[at]) && line[at] != ';') ++at;
    if (at > start) tokens.emplace_back(line.substr(start, at - start));
  }
  return tokens;
}

}  // namespace

CParamSubBehavior::CParamSubBehavior() {
  deviceType = kParamSubDeviceType;
  modelClass = kBehaviorParamSubcktFile;
}

CParamSubBehavior::CParamSubBehavior(const CBehavior& base) : CPrimitiveBehavior(base) {
  deviceType = kParamSubDeviceType;
  modelClass = kBehaviorParamSubcktFile;
}

CParamSubBehavior::CParamSubBehavior(const CParamSubBehavior& other)
    : CPrimitiveBehavior(other), modelTypeName(other.modelTypeName) {
  // The primitive copy keeps non-empty values only; the slots stay with their definitions.
  for (CValue* v : values) delete v;
  values.clear();
  for (const CValue* v : other.values) values.push_back(v ? new CValue(*v) : nullptr);
  if (other.definition_) {
    definition_ = static_cast<CParamSubModelType*>(other.definition_->Clone());
    definition_->Retain();
  }
  deviceType = kParamSubDeviceType;
  modelClass = kBehaviorParamSubcktFile;
}

CParamSubBehavior::~CParamSubBehavior() {
  if (definition_) definition_->Release();
}

void CParamSubBehavior::SetDefinition(CParamSubModelType* definition) {
  if (definition == definition_) return;
  if (definition) definition->Retain();
  if (definition_) definition_->Release();
  definition_ = definition;
  if (definition_) modelTypeName = definition_->name;
}

void CParamSubBehavior::ResolveModel(CCktDoc* doc) {
  if (!doc || modelTypeName.empty()) return;
  CParamSubModelType* found = doc->FindParamSubModelType(platform::AsciiLower(modelTypeName));
  if (!found || found == definition_) return;
  // The values read with the behaviour are kept by position where the new definition has one.
  std::vector<CValue*> kept;
  kept.swap(values);
  SetDefinition(found);
  RebuildParamValues();
  for (std::size_t i = 0; i < kept.size(); ++i) {
    if (kept[i] && i < values.size() && values[i]) {
      const int index = values[i]->GetParamIndex();
      const std::uint16_t type = values[i]->GetType();
      values[i]->AssignAll(*kept[i]);
      values[i]->SetParamIndex(index);
      values[i]->SetType(type);
    }
    delete kept[i];
  }
}

// --------------------------------------------------------------------------- parameters

int CParamSubBehavior::GetParamDefnCount() const {
  return definition_ ? static_cast<int>(definition_->params.size()) : 0;
}

CParmDefn* CParamSubBehavior::GetParamDefn(int index) const {
  const int count = GetParamDefnCount();
  if (index > count) {
    platform::Alert(kInvalidIndex);
    return nullptr;
  }
  if (index < 0 || index == count) return nullptr;
  return definition_->params[static_cast<std::size_t>(index)].get();
}

std::string CParamSubBehavior::GetParamName(int index) const {
  if (index > GetParamDefnCount()) {
    platform::Alert(kInvalidIndex);
    return std::string(kInvalidIndex);
  }
  const CParmDefn* d = index >= 0 && index < GetParamDefnCount()
                           ? definition_->params[static_cast<std::size_t>(index)].get()
                           : nullptr;
  return d ? d->name : std::string();
}

int CParamSubBehavior::FindParamIndex(std::string_view name) const {
  if (!definition_) return -1;
  for (std::size_t i = 0; i < definition_->params.size(); ++i)
    if (definition_->params[i] && platform::IEquals(definition_->params[i]->name, name))
      return static_cast<int>(i);
  return -1;
}

CParmDefn* CParamSubBehavior::FindParamDefn(std::string_view name) const {
  const int at = FindParamIndex(name);
  return at < 0 ? nullptr : definition_->params[static_cast<std::size_t>(at)].get();
}

bool CParamSubBehavior::IsParamSettable(std::string_view name) const {
  const CParmDefn* d = FindParamDefn(name);
  return d && d->isInput != 0;
}

std::string CParamSubBehavior::GetParamText(std::string_view name) const {
  const int at = FindParamIndex(name);
  if (at < 0 || at >= static_cast<int>(values.size()) || !values[at]) return {};
  return values[at]->GetText();
}

void CParamSubBehavior::SetParamText(std::string_view name, std::string_view text) {
  const int at = FindParamIndex(name);
  if (at >= 0 && at < static_cast<int>(values.size()) && values[at]) values[at]->SetText(text);
}

void CParamSubBehavior::SetParamTolerance(std::string_view name, std::string_view text) {
  const int at = FindParamIndex(name);
  if (at < 0 || at >= static_cast<int>(values.size()) || !values[at]) return;
  CValue& v = *values[at];
  v.SetDeviceTolerance(text, v.GetDistribution().empty() ? "Gaussian" : v.GetDistribution(),
                       v.GetGroup());
}

CValue* CParamSubBehavior::FindParamValue(std::string_view name) const {
  const int at = FindParamIndex(name);
  return at >= 0 && at < static_cast<int>(values.size()) ? values[at] : nullptr;
}

void CParamSubBehavior::SetTolerance(std::string_view name, const std::string& text) {
  if (!text.empty()) {
    SetParamTolerance(name, text);
    return;
  }
  if (CValue* v = FindParamValue(name)) v->SetDeviceTolerance({}, {}, v->GetGroup());
}

std::optional<CValue> CParamSubBehavior::GetParamValueByName(std::string_view name) {
  const int at = FindParamIndex(name);
  if (at < 0 || at >= static_cast<int>(values.size()) || !values[at]) return std::nullopt;
  CValue& stored = *values[at];
  const int type = stored.GetType() & 0xFF;
  const bool numeric = type == kTypeFlag || type == kTypeInteger || type == kTypeReal;
  if (!numeric || stored.GetText().empty()) return stored;
  std::string text = stored.GetText();
  if (text.find(',') != std::string::npos) {
    for (char& c : text)
      if (c == ',') c = '.';
    const bool given = stored.IsGiven();
    stored.SetText(text);
    stored.SetGiven(given);
  }
  CCktDoc* doc = GetDocument() ? GetDocument() : Context().currentDocument;
  const auto& evaluate = Context().evaluateText;
  if (!evaluate || !doc) return stored;
  const std::string evaluated = evaluate(text, doc);
  if (evaluated.empty() || evaluated == text) return stored;
  CValue out(stored);
  out.SetEvaluatedText(evaluated);
  return out;
}

int CParamSubBehavior::SettableIndexToDefnIndex(int n) const {
  if (!definition_) return -1;
  int seen = 0;
  for (std::size_t i = 0; i < definition_->params.size(); ++i) {
    const CParmDefn* d = definition_->params[i].get();
    if (!d || !d->isInput) continue;
    if (seen++ == n) return static_cast<int>(i);
  }
  return -1;
}

int CParamSubBehavior::DefnIndexToValueIndex(int index) const {
  if (!definition_ || index < 1) return 0;
  return std::min(index, GetParamDefnCount());
}

int CParamSubBehavior::CountSettable(int n) const {
  if (!definition_ || n < 1) return 0;
  int count = 0;
  for (int i = 0; i < n && i < GetParamDefnCount(); ++i) {
    const CParmDefn* d = definition_->params[static_cast<std::size_t>(i)].get();
    if (d && d->isInput) ++count;
  }
  return count;
}

int CParamSubBehavior::GetParamTableIndex(int n) const {
  return n < 0 ? -1 : SettableIndexToDefnIndex(n);
}

int CParamSubBehavior::CountSettableParams() const { return CountSettable(GetParamDefnCount()); }

CValue* CParamSubBehavior::FindParamByIDIn(int id, const std::vector<CValue*>& list) const {
  if (!definition_) return nullptr;
  for (std::size_t i = 0; i < definition_->params.size(); ++i) {
    const CParmDefn* d = definition_->params[i].get();
    if (d && d->isInput && d->paramID == id) return i < list.size() ? list[i] : nullptr;
  }
  return nullptr;
}

CValue* CParamSubBehavior::GetParamByTableIndex(int slot) const {
  const int count = GetParamDefnCount();
  if (slot < 0 || slot > count) {
    platform::Alert(kInvalidIndex);
    return nullptr;
  }
  if (slot == count || slot >= static_cast<int>(values.size())) return nullptr;
  const CParmDefn* d = definition_->params[static_cast<std::size_t>(slot)].get();
  return d && d->isInput ? values[static_cast<std::size_t>(slot)] : nullptr;
}

void CParamSubBehavior::RebuildParamValues() {
  for (CValue* v : values) delete v;
  values.clear();
  if (!definition_) return;
  for (std::size_t i = 0; i < definition_->params.size(); ++i) {
    const CParmDefn* d = definition_->params[i].get();
    if (!d) {
      values.push_back(nullptr);
      continue;
    }
    auto* v = new CValue(d->ValueType(), static_cast<int>(i));
    v->SetText(d->defValue);
    v->SetGiven(d->isInput == 0);
    v->SetArrayIndex(static_cast<int>(i));
    values.push_back(v);
  }
}

// --------------------------------------------------------------------------- texts

std::string CParamSubBehavior::ExpandSubcktText() {
  if (!definition_) return {};
  for (std::size_t i = 0; i < values.size() && i < definition_->params.size(); ++i) {
    CValue* v = values[i];
    const CParmDefn* d = definition_->params[i].get();
    if (!v || !d || v->IsGiven()) continue;
    v->SetText(d->defValue);
    v->SetGiven(true);
  }
  const auto fail = [](std::string_view message) {
    platform::Alert(message);
    DocContext().deckGenerationFailed = true;
    return std::string();
  };
  const std::string& text = definition_->subText;
  std::string out;
  bool renamed = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::string statement = ReadStatement(text, pos);
    if (statement.empty()) continue;
    if (!renamed && FirstWord(statement) == ".subckt") {
      statement = ".subckt " + GetName() + " " + AfterSecondWord(statement);
      statement = std::string(platform::TrimRight(statement));
      renamed = true;
    }
    std::string line;
    std::string_view rest = statement;
    while (!rest.empty() && rest.find('{') != std::string_view::npos) {
      const std::size_t open = rest.find('{');
      const std::size_t close = rest.find('}');
      if (close == std::string_view::npos) return fail(FillIn(kMissingRight, {statement}));
      if (close <= open) return fail(FillIn(kLeftBeforeRight, {statement}));
      const std::string expression(rest.substr(open + 1, close - open - 1));
      bool shown = false;
      const std::string value = EvaluateExpression(expression, &shown);
      if (value.empty()) {
        if (shown) {
          DocContext().deckGenerationFailed = true;
          return {};
        }
        return fail(FillIn(kCantEvaluate, {expression, statement}));
      }
      line += " " + std::string(rest.substr(0, open)) + " " + value;
      rest = rest.substr(close + 1);
    }
    line += std::string(rest);
    out += std::string(platform::TrimLeft(line)) + "\r\n";
  }
  // A text that ends with a line end gives one last empty line.
  if (!text.empty() && IsLineEnd(text.back())) out += "\r\n";
  return out;
}

std::string CParamSubBehavior::GetSubcktText() const {
  // The expansion gives the values not given their defaults, as the deck uses them.
  return const_cast<CParamSubBehavior*>(this)->ExpandSubcktText();
}

std::string CParamSubBehavior::GetInstanceText() {
  if (!definition_) return std::string(kNoDeviceInfo);
  if (pins.GetSize() == 0) RebuildPins();
  return " " + GetName();
}

std::string CParamSubBehavior::GetDeviceInfoText() {
  if (!definition_) return std::string(kNoDeviceInfo);
  if (pins.GetSize() == 0) RebuildPins();
  std::string out = "X ";
  for (CElementInList* e : pins.Slots())
    if (e) out += " " + static_cast<CBehPin*>(e)->name + " ";
  for (const auto& d : definition_->params)
    if (d) out += " " + d->name + " ";
  return out + " " + GetName() + "\r\n" + definition_->subText;
}

std::string CParamSubBehavior::GetSpiceText() const {
  return const_cast<CParamSubBehavior*>(this)->GetDeviceInfoText();
}

bool CParamSubBehavior::HasACSource() const {
  if (!definition_) return false;
  const std::string& text = definition_->subText;
  return text.find(" ac ") != std::string::npos || text.find(" AC ") != std::string::npos;
}

std::string CParamSubBehavior::GetText() {
  std::string out = "(ParamSubBehavior " + GetCommonText();
  if (definition_) {
    out += "(prop modelTypeName " + common::QuoteString(definition_->name) + ")";
    bool any = false;
    std::string array = "(valuearray ";
    for (std::size_t k = 0; k < values.size(); ++k) {
      CValue* v = values[k];
      if (!v) continue;
      v->SetArrayIndex(static_cast<int>(k));
      const CParmDefn* d = k < definition_->params.size() ? definition_->params[k].get() : nullptr;
      if (!d || d->name.empty()) continue;
      array += "(prop " + common::QuoteString(d->name) + " " + v->WriteParseTree() + ")";
      any = true;
    }
    if (any) out += array + ")";
  } else if (!modelTypeName.empty()) {
    out += "(prop modelTypeName " + common::QuoteString(modelTypeName) + ")";
  }
  return out + ")\n";
}

std::string CParamSubBehavior::WriteModelTypeText() const {
  return definition_ ? definition_->WriteText() : std::string();
}

// --------------------------------------------------------------------------- pins and names

std::vector<CBehPin*> CParamSubBehavior::ReadDefinitionPins(bool& found) {
  found = false;
  std::vector<CBehPin*> made;
  if (!definition_) return made;
  const std::string& text = definition_->subText;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::vector<std::string> tokens = SpiceTokens(ReadStatement(text, pos));
    if (tokens.empty() || !platform::IEquals(tokens[0], ".subckt")) continue;
    found = true;
    modelname = tokens.size() > 1 ? platform::AsciiLower(tokens[1]) : std::string();
    for (std::size_t k = 2; k < tokens.size(); ++k) {
      const std::string& token = tokens[k];
      auto* pin = new CBehPin(token, IsIntegerToken(token) ? NumberOf(token) : -1, -1,
                              static_cast<int>(k - 2));
      pin->pinClass = 1;
      pin->owner = this;
      made.push_back(pin);
    }
    break;
  }
  return made;
}

void CParamSubBehavior::TakePins(const std::vector<CBehPin*>& made) {
  pins.DeleteAll();
  pinNames.clear();
  for (CBehPin* pin : made) {
    pin->Retain();
    pin->SetListIndex(pins.Add(pin));
    pinNames.push_back(pin->name);
  }
}

void CParamSubBehavior::RebuildPins() {
  if (!definition_) return;
  bool found = false;
  TakePins(ReadDefinitionPins(found));
}

void CParamSubBehavior::CreatePins(int) {
  if (!definition_) return;
  bool found = false;
  TakePins(ReadDefinitionPins(found));
  // A text without a subcircuit line names no subcircuit.
  if (!found) modelname.clear();
}

std::vector<CBehPin*> CParamSubBehavior::BuildParamSubPins() {
  bool found = false;
  std::vector<CBehPin*> made = ReadDefinitionPins(found);
  if (definition_ && !found) modelname.clear();
  for (CBehPin* pin : made) {
    for (CElementInList* e : pins.Slots()) {
      const auto* old = static_cast<const CBehPin*>(e);
      if (!old || !platform::IEquals(old->name, pin->name)) continue;
      // What the user set on the pin stays; its place on the line is the text's.
      pin->name = old->name;
      pin->symbolPin = old->symbolPin;
      pin->id = old->id;
      pin->parentID = old->parentID;
      pin->active = old->active;
      pin->groupClass = old->groupClass;
      pin->pinClass = old->pinClass;
      pin->direction = old->direction;
      pin->isBeginPair = old->isBeginPair;
      pin->isEndPair = old->isEndPair;
      pin->bitNumber = old->bitNumber;
      pin->stored = old->stored;
    }
  }
  return made;
}

int CParamSubBehavior::GetPinCount() const {
  if (pins.GetSize() == 0) const_cast<CParamSubBehavior*>(this)->RebuildPins();
  return pins.GetSize();
}

bool CParamSubBehavior::FindSameModelName(const CMyObArray& list, CBehavior*& found) const {
  return FindModelName(list, *this, false, found);
}

bool CParamSubBehavior::FindOtherSameModelName(const CMyObArray& list, CBehavior*& found) const {
  return FindModelName(list, *this, true, found);
}

void CParamSubBehavior::MakeModelNameUnique(const std::string& prefix, CCktDoc* doc) {
  if (baseModelName.empty()) baseModelName = modelname;
  CBehavior* found = nullptr;
  if (doc && FindOtherSameModelName(doc->m_sharedBehaviors, found)) {
    modelname = prefix + "_" + baseModelName;
    for (int n = 0; FindOtherSameModelName(doc->m_sharedBehaviors, found); ++n)
      modelname = prefix + "_" + baseModelName + "_" + std::to_string(n);
  }
  if (!modelname.empty())
    SetTitle(modelname);
  else
    modelname = title;
}

bool CParamSubBehavior::RenameSubcktInText(const std::string& text, std::string& out,
                                           const std::string& newName) {
  bool renamed = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && IsLineEnd(text[pos])) ++pos;
    if (pos >= text.size()) break;
    const std::size_t start = pos;
    while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
    const std::string line = text.substr(start, pos - start);
    const std::string_view trimmed = platform::TrimLeft(line);
    if (!renamed && !trimmed.empty() && trimmed.front() == '.' &&
        platform::AsciiLower(line).find("subckt") != std::string::npos) {
      const std::string rest =
          platform::IEquals(FirstWord(line), ".subckt") ? AfterSecondWord(line) : std::string();
      out += ".subckt " + newName + " " + rest + "\r\n";
      renamed = true;
    } else {
      out += line + "\r\n";
    }
  }
  return renamed;
}

void CParamSubBehavior::RenameModel(const std::string& newName) {
  if (definition_) {
    std::string renamed;
    RenameSubcktInText(definition_->subText, renamed, newName);
    definition_->subText = renamed;
  }
  SetTitle(newName);
  modelname = title;
}

void CParamSubBehavior::MakeUnique(CBehavior** newBehavior) {
  if (newBehavior) *newBehavior = nullptr;
  CCktDoc* doc = GetDocument();
  if (!doc || doc->CountPartsWithBehaviorName(this) < 2) {
    platform::Alert(kCParamSubBehaviorAlreadyUnique);
    return;
  }
  const std::string oldName = modelname;
  std::string newName;
  if (!AskModelName(oldName, newName)) return;
  if (platform::IEquals(newName, oldName)) {
    platform::Alert(kCParamSubBehaviorStillTheSame);
    return;
  }
  modelname = newName;
  CBehavior* found = nullptr;
  const bool taken = FindOtherSameModelName(doc->m_sharedBehaviors, found);
  modelname = oldName;
  if (taken) {
    platform::Alert(kCParamSubBehaviorNameInUse);
    return;
  }
  if (newName.empty()) {
    platform::Alert(kCParamSubBehaviorInvalidName);
    return;
  }
  auto* clone = static_cast<CParamSubBehavior*>(Clone());
  clone->SetRefCount(0);
  clone->SetDocument(doc);
  CCktDoc::AddToSharedList(doc->m_sharedBehaviors, clone);
  clone->Retain();  // the caller's
  clone->SetTitle(newName);
  clone->modelname = newName;
  if (newBehavior) *newBehavior = clone;
}

// --------------------------------------------------------------------------- editing

void CParamSubBehavior::FireModelEvent(CCktDoc* doc, CPart* forPart) {
  CBehavior::FireModelEvent(doc, forPart);
}

void CParamSubBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) {
  if (out) *out = nullptr;
  part = forPart;
  if (forPart && doc) forPart->SetDocument(doc);
  MacroModelDialogs* dialogs = Behaviors().macroModelDialogs;
  if (!dialogs) return;
  ParamSubEdit edit;
  edit.behavior = this;
  edit.document = doc;
  edit.part = forPart;
  const std::string oldName = forPart ? forPart->GetRefName() : refname;
  edit.partTitle = oldName;
  if (!dialogs->EditParamSub(edit)) return;
  if (doc) doc->SetModifiedFlag();
  if (edit.makeUnique) {
    CBehavior* made = nullptr;
    MakeUnique(&made);
    if (out) *out = made;
  }
  spareFlag = 1;  // the behaviour's changed mark
  if (forPart) {
    const std::string newName = RenamePart(*forPart, edit.partTitle);
    refname = newName;
    if (newName != oldName && doc && doc->m_pControl)
      doc->m_pControl->FireNotifyNewPartName(oldName, newName);
  }
}

void CParamSubBehavior::FillParamList(ParamListBox& list) const {
  if (!definition_) return;
  for (std::size_t i = 0; i < definition_->params.size(); ++i) {
    const CParmDefn* d = definition_->params[i].get();
    if (d && d->isInput) list.AddString(GetParamListRow(static_cast<int>(i)));
  }
  list.SetCurSel(0);
}

std::string CParamSubBehavior::GetParamListRow(int defnIndex) const {
  if (!definition_ || defnIndex < 0 || defnIndex >= GetParamDefnCount()) return {};
  const CParmDefn* d = definition_->params[static_cast<std::size_t>(defnIndex)].get();
  if (!d) return {};
  std::string description = d->description;
  // GCC 12 false positive: a 25-byte head and "..." joined.
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
  if (description.size() > 30) description = description.substr(0, 25) + "...";
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
  std::string value = "?";
  if (defnIndex < static_cast<int>(values.size()) && values[defnIndex]) {
    const CValue& v = *values[defnIndex];
    value = v.IsGiven() ? v.GetText() : "x";
  }
  return d->name + "\t" + description + "\t" + value;
}

std::string CParamSubBehavior::GetSelectedParamText(int row, const std::string& enteredText,
                                                    bool numberEntered,
                                                    const std::string& enteredFlagText) const {
  if (!definition_ || row < 0) return {};
  const int at = SettableIndexToDefnIndex(row);
  if (at < 0 || at >= static_cast<int>(values.size()) || !values[at]) return {};
  const CValue& stored = *values[at];
  switch (stored.GetType() & 0xFF) {
    case kTypeFlag: {
      if (!stored.IsGiven()) return "x";
      const std::string flag = platform::AsciiLower(platform::Trim(enteredFlagText));
      if (!flag.empty() && flag[0] == 't') return "True";
      if (!flag.empty() && flag[0] == 'f') return "False";
      return "x";
    }
    case kTypeInteger:
    case kTypeReal: {
      if (!numberEntered) return "x";
      CValue number(stored.GetType(), stored.GetParamIndex());
      number.SetText(enteredText);
      return number.GetText();
    }
    case kTypeString:
      return stored.IsGiven() ? enteredText : "x";
    default:
      return {};
  }
}

void CParamSubBehavior::DeleteFromDB(int) { platform::Alert(kDeleteNotOffered); }

// --------------------------------------------------------------------------- copies

CBehavior* CParamSubBehavior::AssignFrom(const CBehavior& other) {
  if (&other == this) return this;
  CCktDoc* doc = GetDocument();
  const std::string keptType = modelTypeName, keptBase = baseModelName;
  if (const auto* primitive = dynamic_cast<const CPrimitiveBehavior*>(&other)) {
    const CPrimitiveBehavior copy(*primitive);
    AssignPrimitive(copy);
  } else {
    CBehavior::CopyFrom(other);
  }
  if (const auto* sub = dynamic_cast<const CParamSubBehavior*>(&other)) {
    for (CValue* v : values) delete v;
    values.clear();
    for (const CValue* v : sub->values) values.push_back(v ? new CValue(*v) : nullptr);
    if (sub->definition_) {
      auto* copy = static_cast<CParamSubModelType*>(sub->definition_->Clone());
      copy->Retain();
      if (definition_) definition_->Release();
      definition_ = copy;
    }
  }
  modelTypeName = keptType;
  baseModelName = keptBase;
  deviceType = kParamSubDeviceType;
  modelClass = kBehaviorParamSubcktFile;
  SetDocument(doc);
  return this;
}

bool CParamSubBehavior::ValuesDiffer(const CBehavior& other) const {
  if (typeid(*this) != typeid(other) || deviceType != other.deviceType ||
      modelClass != other.modelClass || values.size() != other.values.size())
    return true;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const CValue* mine = values[k];
    const CValue* theirs = other.values[k];
    if (!mine && !theirs) continue;
    if (!mine || !theirs || mine->Differs(*theirs)) return true;
  }
  return false;
}

}  // namespace skemora
