/*
 * Holds the parameter values of one process model next to its shared, reference-counted type, and
 * turns them into .model cards, property text and display rows. The value at position k belongs to
 * the k-th settable definition of the type, not to definition k, and most methods rest on that
 * pairing. RebuildValues and CompleteValues set it up, and SettableDefinition leads from a value
 * back to its definition. Value slots and the type itself may be null. The type pointer is changed
 * through SetModelType alone, which keeps the reference counts balanced.
 */
#include "skemora/CPrimitiveModel.h"

#include <cstdio>

#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/StringCopyWarnings.h"
#include "platform/Text.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/DocumentContext.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelsContext.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CPrimitiveModel, "CElementInList")

namespace {

struct ClassDevice {
  int modelClass;
  int deviceType;
};

// Process model classes and the device type code of the devices that use them.
constexpr ClassDevice kClassDevices[] = {
    {0, 4},  {1, 5},   {2, 6},   {3, 26},  {4, 30},  {5, 27},  {6, 27},  {7, 27},  {8, 27},
    {9, 27}, {10, 27}, {11, 32}, {12, 34}, {13, 33}, {14, 37}, {16, 40}, {19, 10},
};

// Classes 5 to 10 take their level from the class number as class minus 4, so 5 gives level 1 and
// 10 gives level 6.
bool IsMosfetClass(int modelClass) { return modelClass >= 5 && modelClass <= 10; }

// " name " when the flag's text is "True" or "T" (any case).
std::string FlagText(const CValue& value, const std::string& name) {
  const std::string& text = value.GetText();
  return platform::IEquals(text, "True") || platform::IEquals(text, "T") ? " " + name + " "
                                                                         : std::string();
}

// A value whose assignment could not be made (its expression gave "ERROR").
bool IsErrorText(std::string_view text) {
  // A bare "ERROR" must match in exact case, while the ending of an assignment such as "vto =
  // ERROR" matches in any case.
  const std::string_view trimmed = platform::Trim(text);
  return trimmed == "ERROR" || platform::IEndsWith(trimmed, "= ERROR");
}

}  // namespace

// Returns -1 for a class without a row, such as 15.
int DeviceTypeOfModelClass(int modelClass) {
  for (const ClassDevice& row : kClassDevices)
    if (row.modelClass == modelClass) return row.deviceType;
  return -1;
}

CPrimitiveModel::CPrimitiveModel() { Init(); }

CPrimitiveModel::CPrimitiveModel(const CPrimitiveModel& other)
    : CElementInList(other),
      name(other.name),
      category(other.category),
      manufacturer(other.manufacturer),
      originalName(other.originalName),
      modelClass(other.modelClass),
      deviceType(other.deviceType),
      description(other.description),
      source(other.source) {
  // Values are copied deeply, and null slots are copied as null so that later values keep their
  // positions.
  for (const auto& value : other.values)
    values.push_back(value ? std::make_unique<CValue>(*value) : nullptr);
  // The type is shared, not copied. It goes through SetModelType so that this model holds its own
  // reference, which the destructor gives back.
  SetModelType(other.modelType_);
}

// Runs the default constructor first, so the counters and the type pointer are in their starting
// state before the template's data goes in.
CPrimitiveModel::CPrimitiveModel(const CPrimitiveModelTemplate& source) : CPrimitiveModel() {
  name = source.name;
  modelClass = source.modelClass;
  for (const auto& value : source.values)
    values.push_back(value ? std::make_unique<CValue>(*value) : nullptr);
  SetModelType(source.modelType);
}

CPrimitiveModel::~CPrimitiveModel() { SetModelType(nullptr); }

void CPrimitiveModel::Init() {
  refCount_ = 0;
  // A type held from before would otherwise never be released.
  SetModelType(nullptr);
  name.clear();
  originalName.clear();
  modelClass = 0;
  source = 0;
  used = 0;
  // The device type that kClassDevices lists for class 0, which is set above.
  deviceType = 4;
}

// Retains the new type before releasing the old one. If both are the same object and this model
// holds the last reference, the other order could destroy it before it is stored again.
void CPrimitiveModel::SetModelType(CPrimitiveModelType* type) {
  if (type) type->Retain();
  CPrimitiveModelType* old = modelType_;
  modelType_ = type;
  if (old) old->Release();
}

// When the class has no type, a message is shown and the model keeps the type it had.
void CPrimitiveModel::FindTypeByClass() {
  CPrimitiveModelType* type = ModelsCtx().TypeOfModelClass(modelClass);
  if (!type) {
    char text[96];
    std::snprintf(text, sizeof text, kModelTypeNotFoundFormat, modelClass);
    platform::ShowMessage(text);
    return;
  }
  SetModelType(type);
}

int CPrimitiveModel::GetParamDefnCount() const {
  return modelType_ ? modelType_->GetDefinitionCount() : 0;
}

// Starts from the reference count and takes off holders that don't count as users. With 4
// references, one from the most recent part and one matching definition in the cache, the result
// is 2. Without a document the plain reference count is returned.
int CPrimitiveModel::CountUsers() const {
  int count = GetRefCount();
  const CCktDoc* doc = GetDocument();
  if (!doc) return count;
  const CPart* current = doc->m_pRecentPart;
  if (current && current->GetBehavior() && current->GetBehavior()->GetProcessModel() == this)
    --count;
  // A definition of the module's cache holds the model of its name without using it.
  if (const CMyObArray* cache = DocContext().partTemplateCache)
    for (const CElementInList* e : cache->Slots()) {
      const auto* definition = dynamic_cast<const CPartTemplate*>(e);
      const CBehavior* behavior = definition ? definition->GetBehavior() : nullptr;
      const CPrimitiveModel* model = behavior ? behavior->GetProcessModel() : nullptr;
      // Cached definitions are matched by title without regard to case, not by pointer.
      if (model && platform::IEquals(model->GetTitle(), GetTitle())) --count;
    }
  return count;
}

// Returns null both for a position out of range and for an empty slot, so callers need only one
// check.
CValue* CPrimitiveModel::GetValue(int k) const {
  return k >= 0 && k < GetValueCount() ? values[k].get() : nullptr;
}

// Translates a value position into a definition. If the settable definitions stand at positions 0,
// 2 and 3, k = 1 gives the one at position 2.
CParmDefn* CPrimitiveModel::SettableDefinition(int k) const {
  if (!modelType_) return nullptr;
  return modelType_->GetDefinition(modelType_->SettableDefinitionPosition(k));
}

namespace {

// The parameter index is the position among all definitions of the type, not among the values. The
// given mark is cleared last, so a default text does not count as entered by the user.
std::unique_ptr<CValue> DefaultValue(const CParmDefn& definition, int position) {
  auto value = std::make_unique<CValue>(definition.ValueType(), position);
  if (!definition.defValue.empty()) value->SetText(definition.defValue);
  value->SetParamIndex(position);
  value->SetGiven(false);
  return value;
}

}  // namespace

// Drops all present values and makes one default value for each settable definition. With settable
// definitions at 0, 2 and 3 the values get array indexes 0, 1, 2 and parameter indexes 0, 2, 3.
void CPrimitiveModel::RebuildValues() {
  values.clear();
  if (!modelType_) return;
  int k = 0;
  for (int i = 0; i < modelType_->GetDefinitionCount(); ++i) {
    const CParmDefn* definition = modelType_->GetDefinition(i);
    if (!definition || !definition->IsSettable()) continue;
    auto value = DefaultValue(*definition, i);
    value->SetArrayIndex(k++);
    values.push_back(std::move(value));
  }
}

// Fills only missing slots. Existing values stay untouched, and so do values beyond the last
// settable definition.
void CPrimitiveModel::CompleteValues() {
  if (!modelType_) return;
  int k = 0;
  for (int i = 0; i < modelType_->GetDefinitionCount(); ++i) {
    const CParmDefn* definition = modelType_->GetDefinition(i);
    if (!definition || !definition->IsSettable()) continue;
    if (k >= GetValueCount()) values.resize(k + 1);
    if (!values[k]) values[k] = DefaultValue(*definition, i);
    ++k;
  }
}

int CPrimitiveModel::SettableParamIndex(int n) const {
  return modelType_ ? modelType_->SettableDefinitionPosition(n) : -1;
}

std::string CPrimitiveModel::GetParamName(int n) const {
  const CParmDefn* definition = SettableDefinition(n);
  return definition ? definition->name : std::string();
}

// If no settable definition has this id, the value keeps the index it came with.
void CPrimitiveModel::SetValueParamIndex(CValue& value, int paramID) const {
  if (!modelType_) return;
  for (int i = 0; i < modelType_->GetDefinitionCount(); ++i) {
    const CParmDefn* definition = modelType_->GetDefinition(i);
    if (definition && definition->IsSettable() && definition->paramID == paramID) {
      value.SetParamIndex(i);
      return;
    }
  }
}

// k advances on settable definitions only, because the others have no value slot. The first
// definition with the id decides, even if its slot is empty and the result is null.
CValue* CPrimitiveModel::FindValueByParamID(int paramID) const {
  if (!modelType_) return nullptr;
  int k = 0;
  for (int i = 0; i < modelType_->GetDefinitionCount(); ++i) {
    const CParmDefn* definition = modelType_->GetDefinition(i);
    if (!definition || !definition->IsSettable()) continue;
    if (definition->paramID == paramID) return GetValue(k);
    ++k;
  }
  return nullptr;
}

// On failure the result is null and out is left unchanged.
CValue* CPrimitiveModel::GetParamValue(int paramID, CValue& out) const {
  const CValue* value = FindValueByParamID(paramID);
  if (!value) return nullptr;
  out.Assign(*value);
  return &out;
}

// Also changes the caller's value, whose parameter index is set for this model's type. An id
// without a value here stores nothing.
void CPrimitiveModel::SetParamValue(int paramID, CValue& value) {
  SetValueParamIndex(value, paramID);
  if (CValue* mine = FindValueByParamID(paramID)) mine->AssignKeepType(value);
}

// Skips values that are not given, so SetValueByName can replace a given value but does nothing
// for one still at its default.
CValue* CPrimitiveModel::FindGivenValueByName(std::string_view wanted) const {
  for (int k = 0; k < GetValueCount(); ++k) {
    CValue* value = values[k].get();
    const CParmDefn* definition = SettableDefinition(k);
    if (value && value->IsGiven() && definition && platform::IEquals(definition->name, wanted))
      return value;
  }
  return nullptr;
}

void CPrimitiveModel::SetValueByName(std::string_view wanted, const CValue& value) {
  if (CValue* mine = FindGivenValueByName(wanted)) mine->Assign(value);
}

CParmDefn* CPrimitiveModel::FindParmDefn(std::string_view wanted) const {
  return modelType_ ? modelType_->FindParmDefn(wanted) : nullptr;
}

// Unlike FindGivenValueByName, this also reaches values that are not given. GetTypeName reads the
// flag to choose the type word.
void CPrimitiveModel::SetIdentifierFlag(std::string_view word) {
  for (int k = 0; k < GetValueCount(); ++k) {
    const CParmDefn* definition = SettableDefinition(k);
    if (values[k] && definition && platform::IEquals(definition->name, word)) {
      values[k]->SetFlag(true);
      return;
    }
  }
}

// The comparison has a direction: an empty slot here is skipped even if the other model has a
// value in it.
bool CPrimitiveModel::DiffersFrom(const CPrimitiveModel& other) const {
  if (modelClass != other.modelClass || GetValueCount() != other.GetValueCount()) return true;
  for (int k = 0; k < GetValueCount(); ++k) {
    const CValue* mine = values[k].get();
    if (!mine) continue;
    const CValue* theirs = other.values[k].get();
    if (!theirs || mine->Differs(*theirs)) return true;
  }
  return false;
}

// The number of values is not compared, so values the template has beyond this model's last one go
// unnoticed.
bool CPrimitiveModel::DiffersFromTemplate(const CPrimitiveModelTemplate& source) const {
  if (modelClass != source.modelClass) return true;
  for (int k = 0; k < GetValueCount(); ++k) {
    const CValue* mine = values[k].get();
    if (!mine) continue;
    const auto at = static_cast<std::size_t>(k);
    // A value the template lacks is a difference.
    const CValue* theirs = at < source.values.size() ? source.values[at].get() : nullptr;
    if (!theirs || mine->Differs(*theirs)) return true;
  }
  return false;
}

// Compares the texts only, not the class or the number of values. FindEquivalentName checks the
// class before it calls this.
bool CPrimitiveModel::ValuesEqual(const CPrimitiveModel& other) const {
  for (int k = 0; k < GetValueCount(); ++k) {
    const CValue* mine = values[k].get();
    if (!mine) continue;
    const CValue* theirs = other.GetValue(k);
    if (!theirs || mine->GetText() != theirs->GetText()) return false;
  }
  return true;
}

// Looks only at elements ahead of this model in the list, so of several equal models the first
// gets an empty text and the later ones refer to it. With equal models at 2 and 5, the one at 5
// gets "m" and the name of the one at 2.
void CPrimitiveModel::FindEquivalentName(const CMyObArray& list, std::string& text) const {
  text.clear();
  for (int i = 0; i < GetListIndex() && i < list.GetSize(); ++i) {
    CElementInList* element = list.GetElement(i);
    if (!element || element == this || !element->IsPrimitiveModel()) continue;
    const auto* other = static_cast<const CPrimitiveModel*>(element);
    if (other->modelClass == modelClass && ValuesEqual(*other)) {
      text = "m" + other->name;
      return;
    }
  }
}

std::string CPrimitiveModel::GetTypeName() const {
  if (!modelType_ || modelType_->identifiers.empty()) return {};
  const std::vector<std::string>& ids = modelType_->identifiers;
  if (ids.size() == 1) return ids[0];
  // Of two or more words only the first two count: the one whose flag is given (and true).
  std::string word;
  for (const auto& value : values) {
    if (!value) continue;
    const CParmDefn* definition = modelType_->GetDefinition(value->GetParamIndex());
    if (!definition) continue;
    bool done = false;
    for (int i = 0; i < 2 && !done; ++i) {
      // A given word whose flag is false is kept for now while the search goes on, and a later
      // given word replaces it. If neither word is given, the result is empty.
      if (platform::IEquals(definition->name, ids[i]) && value->IsGiven()) {
        word = ids[i];
        done = value->GetFlag();
      }
    }
    if (done) break;
  }
  return word;
}

std::string CPrimitiveModel::LevelText() const {
  if (IsMosfetClass(modelClass)) return " level = " + std::to_string(modelClass - 4) + " ";
  return {};
}

// Writes given values only and passes no document. The parameter named like the type word is left
// out because the word already stands in the head of the line.
std::string CPrimitiveModel::GetModelLine() const {
  const std::string word = GetTypeName();
  std::string out = ".model " + name + " " + word + " " + LevelText();
  for (int k = 0; k < GetValueCount(); ++k) {
    const CValue* value = values[k].get();
    const CParmDefn* definition = SettableDefinition(k);
    if (!value || !value->IsGiven() || !definition || definition->name.empty() ||
        platform::IEquals(definition->name, word))
      continue;
    out += value->GetSpiceText(definition->name, false, nullptr, name) + " ";
  }
  return out;
}

// A model without a type or not marked as used gives an empty string, except in the editor form,
// which is handled before that test.
std::string CPrimitiveModel::GetSpiceText(CardForm form, bool evaluate) const {
  if (form == CardForm::kEditorLine) return EditorLineText();
  if (!modelType_ || !used) return {};
  const std::string& terminator = Context().netlistLineTerminator;
  const std::string word = GetTypeName();
  std::string out = ".model " + name + " " + word + " ";
  // For these classes the level from the class number takes precedence over the level held in the
  // type.
  if (IsMosfetClass(modelClass))
    out += LevelText();
  else if (modelType_->level >= 1)
    out += " level = " + std::to_string(modelType_->level) + " ";
  // In these models a flag is written as an assignment like other parameters, unless it is marked
  // principal.
  const bool codeModel = platform::IStartsWith(modelType_->parentModelName, "A");
  // Starting at -1 gives the first line its extra parameter. The count is 5 when the seventh
  // parameter is reached and 10 at the twelfth, and a continuation line starts at each.
  int count = -1;
  for (int k = 0; k < GetValueCount(); ++k) {
    const CValue* value = values[k].get();
    const CParmDefn* definition = SettableDefinition(k);
    if (!value || !definition) continue;
    // A required parameter is written even when it is not given, with whatever its value slot
    // holds.
    if (!value->IsGiven() && !definition->isRequired) continue;
    if (definition->name.empty()) continue;
    if (platform::IEquals(definition->name, word) && definition->IsFlag() &&
        !(definition->type & kParmReal))
      continue;
    // The first line carries up to six parameters, each continuation line five.
    if (count > 0 && count % 5 == 0) out += terminator + "+";
    if (definition->IsFlag() && (!codeModel || (definition->type & kParmPrincipal))) {
      out += FlagText(*value, definition->name);
    } else {
      const std::string& def = definition->defValue;
      // A default in brackets marks a vector such as "[0 1]", whose value is written without
      // evaluation. The size test also keeps front and back from being called on an empty string.
      const bool bracketed = def.size() > 1 && def.front() == '[' && def.back() == ']';
      const std::string text =
          value->GetSpiceText(definition->name, evaluate && !bracketed, GetDocument(), name);
      // One failed expression replaces the whole card, so the caller gets exactly "ERROR" and no
      // partial line.
      if (IsErrorText(text)) return "ERROR";
      out += text;
    }
    out += " ";
    ++count;
  }
  return out + terminator;
}

// Differs from the netlist card in that it stays on one line, evaluates nothing and leaves out
// required parameters that are not given. Without a type only the head is returned.
std::string CPrimitiveModel::EditorLineText() const {
  const std::string word = GetTypeName();
  std::string out = ".model " + name + " " + word + " ";
  if (modelClass >= 5 && modelClass <= 10)
    out += " level = " + std::to_string(modelClass - 4) + " ";
  else if (modelType_ && modelType_->level > 0)
    out += " level = " + std::to_string(modelType_->level) + " ";
  if (!modelType_) return out;
  for (int k = 0; k < GetValueCount(); ++k) {
    const CValue* value = values[k].get();
    const CParmDefn* definition = SettableDefinition(k);
    if (!value || !value->IsGiven() || !definition || platform::IEquals(definition->name, word))
      continue;
    out += value->FormatAssignment(definition->name) + " ";
  }
  return out;
}

std::string CPrimitiveModel::WriteText() {
  using common::QuoteString;
  // The name is refreshed from the type just before writing. A model without a type writes the
  // definition name it already holds.
  if (modelType_) definitionName = modelType_->name;
  std::string out = "(spiceModel (prop title " + QuoteString(name) + ") (prop originalTitle " +
                    QuoteString(originalName) + ")   (prop modelDefnName " +
                    QuoteString(definitionName) + ") (prop category " + QuoteString(category) +
                    ") (prop manufacturer " + QuoteString(manufacturer) + ")   \n  ";
  if (modelType_) {
    if (IsMosfetClass(modelClass))
      out += "(prop level " + std::to_string(modelClass - 4) + ")";
    else if (modelType_->level >= 1)
      out += "(prop level " + std::to_string(modelType_->level) + ")";
    out += "(prop modeltype " + QuoteString(GetTypeName()) + ")";
    if (!values.empty()) {
      out += "(valuearray ";
      for (int k = 0; k < GetValueCount(); ++k) {
        CValue* value = values[k].get();
        const CParmDefn* definition = SettableDefinition(k);
        if (!value || !value->IsGiven() || !definition || definition->name.empty()) continue;
        // The index is the slot position, not a count of the values written. If only slots 0 and 3
        // are given, they are written with indexes 0 and 3.
        value->SetArrayIndex(k);
        out += "(prop " + QuoteString(definition->name) + " " + value->WriteParseTree() + ")";
      }
      out += ")";
    }
  }
  return out + ")\n";
}

std::string CPrimitiveModel::GetParamRowText(int n) const {
  const CParmDefn* definition = SettableDefinition(n);
  if (!definition) return {};
  // Descriptions of up to 30 characters are shown whole. A longer one is cut to 25 characters plus
  // "...", 28 in all.
  std::string shown = definition->description;
  // GCC 12 false positive: a 25-byte head and "..." joined.
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
  if (shown.size() > 30) shown = shown.substr(0, 25) + "...";
  ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
  const CValue* value = GetValue(n);
  // "?" stands for a missing value slot and "x" for a value that is not given.
  const std::string valueText = !value ? "?" : value->IsGiven() ? value->GetText() : "x";
  return definition->name + "\t" + shown + "\t" + valueText;
}

void CPrimitiveModel::FillParamList(ParamListBox& list) const {
  if (!modelType_) return;
  // Each row is the value of the definition it lists, so a settable vector definition left
  // out of the list shifts no row onto the next definition's value.
  int k = 0;
  for (int i = 0; i < modelType_->GetDefinitionCount(); ++i) {
    const CParmDefn* definition = modelType_->GetDefinition(i);
    if (!definition || !definition->IsSettable()) continue;
    // The row is asked for by value position k, not by definition position i, because
    // GetParamRowText expects the former.
    if (definition->IsListed()) list.AddString(GetParamRowText(k));
    ++k;
  }
  list.SetCurSel(0);
}

// Gives the text to show for an entry without storing it in the model. The value's type decides
// how the entry is read, and "x" means there is nothing valid to show.
std::string CPrimitiveModel::GetValueDisplayText(int n, std::string_view entered, bool isNumber,
                                                 std::string_view flagText) const {
  const CValue* value = GetValue(n);
  if (!value) return {};
  switch (value->GetType()) {
    case kTypeFlag: {
      if (!value->IsGiven()) return "x";
      // Only the first letter after leading blanks counts, so " true" and "T" both give "True".
      const std::string lowered = platform::AsciiLower(platform::TrimLeft(flagText));
      if (!lowered.empty() && lowered[0] == 't') return "True";
      if (!lowered.empty() && lowered[0] == 'f') return "False";
      return "x";
    }
    case kTypeInteger:
    case kTypeReal: {
      if (!isNumber) return "x";
      // Works on a copy, so formatting the entered number does not change the model's own value.
      CValue shown(*value);
      shown.SetTextFromNumber(ParseSpiceNumber(entered));
      return shown.GetText();
    }
    case kTypeString:
      return value->IsGiven() ? std::string(entered) : "x";
    default:
      return "x";
  }
}

// Names that differ only in case count as equal. The model skips itself, or its own entry in the
// list would always clash.
bool CPrimitiveModel::IsNameUnique(const CCktDoc& doc) const {
  for (CElementInList* element : doc.m_processModels.Slots()) {
    if (!element || element == this || !element->IsPrimitiveModel()) continue;
    if (platform::IEquals(static_cast<const CPrimitiveModel*>(element)->name, name)) return false;
  }
  return true;
}

void CPrimitiveModel::MakeNameUnique(std::string_view suffix, const CCktDoc& doc) {
  std::string base;
  if (!originalName.empty()) {
    base = originalName;
  } else if (!baseName.empty()) {
    base = baseName;
  } else {
    base = name;
    // The first name is remembered so that suffixes don't pile up. After "Q1" has become "Q1_a", a
    // later call with suffix "b" tries "Q1_b" and not "Q1_a_b".
    baseName = name;
  }
  if (IsNameUnique(doc)) return;
  name = base + "_" + std::string(suffix);
  // Numbers are tried from 0 until a name is free: if "Q1_a" is taken, "Q1_a_0" follows and then
  // "Q1_a_1".
  for (int n = 0; !IsNameUnique(doc); ++n)
    name = base + "_" + std::string(suffix) + "_" + std::to_string(n);
}

}  // namespace skemora
