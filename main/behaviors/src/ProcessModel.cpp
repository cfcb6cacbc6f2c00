/*
 * Holds one device model as an array of parameter values read against a shared, reference-counted
 * type, and turns it into simulator cards or parenthesised property text. A value carries the
 * index of its definition in the type's parameter list, so names, kind words and required marks
 * are looked up through the type, and without one little can be written. Models are filled from a
 * database row, from a parsed record or by copying another model. The order matters when
 * restoring: the model class picks the type, the type lays out default values, and stored values
 * are then laid over those.
 */
#include "zantrax/behaviors/ProcessModel.h"

#include <exception>
#include <string>

#include "ModelTables.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/core/ParamDescriptor.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/parsetree/ModelRecords.h"

namespace zantrax {

namespace {

using behaviors::ToInt16;
using behaviors::ToInt32;
using platform::db::Condition;

constexpr const char* kNoProcessModel = "Problem restoring process model.";
constexpr const char* kRestoreFailed = "exception in CPrimitiveModelTemplate::RestoreDB(long ID)";
constexpr const char* kRestoreParamsFailed =
    "exception in CPrimitiveModelTemplate::RestoreParams(long)";

// The class of the model's parameter values in "ParamValues2".
constexpr int kProcessValueClass = 1;

// Model classes 5 to 10 are the levels 1 to 6 of one device model family.
bool IsLevelClass(int modelClass) { return modelClass >= 5 && modelClass <= 10; }

std::string Quoted(std::string_view text) { return "\"" + common::EscapeQuoted(text) + "\""; }

// A default value written "[...]" is a vector, which the engine form would not take.
bool IsBracketed(std::string_view text) {
  // The size test comes first because front() and back() are undefined on empty text.
  return text.size() >= 2 && text.front() == '[' && text.back() == ']';
}

// A value that could not be written: the form, or the value's own text, is "ERROR" (what an
// expression that could not be evaluated leaves).
bool IsErrorForm(std::string_view form, const CValue& value) {
  return platform::Trim(form) == "ERROR" || platform::Trim(value.m_text) == "ERROR";
}

// The flag named like the kind word is said by the kind word itself.
bool SaidByKindWord(const CParmDefn& d, std::string_view kind) {
  // A definition with both the flag and the real bit does not count as said, so it is still
  // written out.
  return platform::IEquals(d.m_name, kind) && (d.m_type & kDefnFlag) && !(d.m_type & kDefnReal);
}

// Parameters written before the next one that start a continuation line: 6, 11, 16, ...
bool StartsContinuation(int written) { return written > 1 && (written - 1) % 5 == 0; }

// Compares slot by slot: a differing class or slot count settles it at once, and an empty slot
// equals only another empty slot.
bool ValuesDiffer(std::int16_t modelClass, const CPrimitiveModel::ValueList& values,
                  std::int16_t otherClass, const CPrimitiveModel::ValueList& others) {
  if (modelClass != otherClass || values.size() != others.size()) return true;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const CValue* a = values[i].get();
    const CValue* b = others[i].get();
    if (!a && !b) continue;
    if (!a || !b || a->Differs(*b)) return true;
  }
  return false;
}

// Deep copy that keeps empty slots empty, so that every value stays at its old position.
CPrimitiveModel::ValueList CopyValues(const CPrimitiveModel::ValueList& values) {
  CPrimitiveModel::ValueList copies;
  copies.reserve(values.size());
  for (const auto& v : values) copies.push_back(v ? std::make_unique<CValue>(*v) : nullptr);
  return copies;
}

}  // namespace

// Gives back the reference taken in SetModelInfo; the type itself may be shared with other models.
CPrimitiveModel::~CPrimitiveModel() {
  if (m_modelInfo) m_modelInfo->Release();
}

// The caller owns the result. The base part is copied by its own call because
// CPrimitiveModel::CopyFrom handles only this class's members.
CPrimitiveModel* CPrimitiveModel::Clone() const {
  auto* copy = new CPrimitiveModel;
  copy->SetParent(GetParent());
  copy->CElementInList::CopyFrom(*this);
  copy->CopyFrom(*this);
  return copy;
}

// The held type is released, not just forgotten, and the device class goes back to 4 rather than
// 0.
void CPrimitiveModel::Init() {
  SetModelInfo(nullptr);
  m_name.clear();
  m_modelDefnName.clear();
  m_category.clear();
  m_manufacturer.clear();
  m_originalTitle.clear();
  m_modelType = 0;
  m_deviceClass = 4;
  m_description.clear();
  m_values.clear();
  m_inUse = 0;
  m_id = 0;
}

// Null when the model has no type, so callers test the result before using it.
const CParmDefn* CPrimitiveModel::DefinitionOf(const CValue& value) const {
  return m_modelInfo ? m_modelInfo->m_paramList.Get(value.m_paramIndex) : nullptr;
}

// A type with one identifier has that as its kind. Otherwise the given values named like one of
// the first two identifiers decide: a set flag wins at once, else the last match stands. With
// identifiers NPN and PNP, a given "npn" that is off followed by a given "pnp" that is on yields
// "PNP"; "npn" off alone still yields "NPN". No match yields empty text.
CString CPrimitiveModel::GetKindText() const {
  if (!m_modelInfo) return {};
  const std::vector<CString>& ids = m_modelInfo->m_identifiers;
  if (ids.empty()) return {};
  if (ids.size() == 1) return ids[0];
  CString answer;
  for (const auto& v : m_values) {
    if (!v || !v->m_given) continue;
    const CParmDefn* d = DefinitionOf(*v);
    if (!d) continue;
    const CString* chosen = platform::IEquals(d->m_name, ids[0])   ? &ids[0]
                            : platform::IEquals(d->m_name, ids[1]) ? &ids[1]
                                                                   : nullptr;
    if (!chosen) continue;
    answer = *chosen;
    if (v->GetFlag()) break;
  }
  return answer;
}

// Makes one value per settable definition, in definition order. If definitions 0 to 3 exist and 1
// is not settable, slots 0, 1, 2 refer to definitions 0, 2, 3. DefinitionOfValue and
// ValueOfDefinition rely on this layout.
void CPrimitiveModel::ResetValues() {
  m_values.clear();
  if (!m_modelInfo) return;
  const CParmDefnList& list = m_modelInfo->m_paramList;
  for (int i = 0; i < list.Count(); ++i) {
    const CParmDefn* d = list.Get(i);
    if (!d || !IsSettableDefinition(*d)) continue;
    auto v = std::make_unique<CValue>();
    v->m_type = d->m_type & 0xFF;
    v->m_paramIndex = i;
    if (!d->m_defValue.empty()) v->SetText(d->m_defValue);
    // Cleared after SetText, so a default does not count as given whatever SetText does to the
    // mark.
    v->m_given = false;
    m_values.push_back(std::move(v));
  }
}

// One-sided test: empty slots here are skipped and extra slots in the other model are ignored, so
// swapping the two models can change the answer. A model without values matches any other.
bool CPrimitiveModel::SameValueTexts(const CPrimitiveModel& other) const {
  for (std::size_t i = 0; i < m_values.size(); ++i) {
    if (!m_values[i]) continue;
    if (i >= other.m_values.size() || !other.m_values[i] ||
        other.m_values[i]->m_text != m_values[i]->m_text)
      return false;
  }
  return true;
}

// The answer is written into the caller's buffer and returned by reference, so it lives as long as
// that buffer. The first model in list order with the same class and value texts wins: a match
// named "x1" gives "mx1". The buffer is left empty when nothing matches.
CString& CPrimitiveModel::FindEquivalentName(const std::vector<CPrimitiveModel*>& models,
                                             CString& buffer) const {
  buffer.clear();
  for (const CPrimitiveModel* m : models)
    if (m && m->m_modelType == m_modelType && SameValueTexts(*m)) {
      buffer = "m" + m->m_name;
      break;
    }
  return buffer;
}

// Empty text means no type or a model not in use. A single value that cannot be written replaces
// the whole card with "ERROR", so callers have to check for that word.
CString CPrimitiveModel::GetSpiceText(bool engineForm) const {
  if (!m_modelInfo || !m_inUse) return {};
  const CString kind = GetKindText();
  CString card = ".model " + m_name + " " + kind + " ";
  if (IsLevelClass(m_modelType))
    card.AppendFormat(" level = %d ", m_modelType - 4);
  else if (m_modelInfo->m_level >= 1)
    card.AppendFormat(" level = %d ", m_modelInfo->m_level);
  // For a code model, flags that are not principal are written in the value form with their name,
  // like ordinary parameters, instead of the instance form.
  const bool codeModel = !m_modelInfo->m_parentModelName.empty() &&
                         m_modelInfo->m_parentModelName.front() == 'A';
  int written = 0;
  for (const auto& v : m_values) {
    if (!v) continue;
    const CParmDefn* d = DefinitionOf(*v);
    // A required parameter is written even when it was not given, and then carries its default.
    if (!d || (!v->m_given && !d->m_isRequired)) continue;
    if (d->m_name.empty() || SaidByKindWord(*d, kind)) continue;
    // Only values that reached the card are counted, so skipped ones do not shift the line breaks.
    // The first break comes before the seventh parameter.
    if (StartsContinuation(written)) card += "\r\n+";
    const bool flag = d->m_type & kDefnFlag;
    if (!flag || (codeModel && !(d->m_type & kDefnPrincipal))) {
      const CString form = v->GetSpiceText(d->m_name, engineForm && !IsBracketed(d->m_defValue),
                                           m_name);
      if (IsErrorForm(form, *v)) return "ERROR";
      card += form;
    } else {
      card += v->GetInstanceSpiceText(d->m_name, engineForm);
    }
    card += " ";
    ++written;
  }
  card += "\r\n";
  return card;
}

// Adds one deck entry per line instead of one text with line breaks. Unlike GetSpiceText it writes
// given values only, adds no level and does not look for "ERROR". The last line is pushed after
// the loop, so a model with nothing given still adds one entry.
void CPrimitiveModel::AppendSpiceCards(std::vector<CString>& deck, bool engineForm) const {
  CString line;
  line.reserve(100);
  line = ".model " + m_name + " " + GetKindText();
  int written = 0;
  for (const auto& v : m_values) {
    if (!v || !v->m_given) continue;
    const CParmDefn* d = DefinitionOf(*v);
    if (!d) continue;
    if (StartsContinuation(written)) {
      deck.push_back(line);
      line = "+ ";
    }
    line += v->GetSpiceText(d->m_name, engineForm, m_name);
    ++written;
  }
  deck.push_back(line);
}

// Pass located as true when the table already stands on the model's row; otherwise the row is
// searched by id. False means no connection, no such row or an exception, and after an exception
// some members may already hold new data. RestoreParams reports its own failures and they do not
// change the result.
bool CPrimitiveModel::RestoreDB(int id, bool located) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return false;
  TADOTable& set = module->ADOTableProcessModel;
  try {
    if (!located) {
      behaviors::OpenIfClosed(set);
      if (!set.FindFirst(Condition::Eq("id", id))) {
        platform::ShowMessage(kNoProcessModel, "Error", platform::Buttons::Ok,
                              platform::Icon::Error);
        return false;
      }
    }
    m_deviceClass = ToInt16(set.GetLong("deviceClassID"));
    m_id = ToInt32(set.GetLong("id"));
    m_modelType = ToInt16(set.GetLong("modelClassID"));
    m_name = set.GetText("modelName");
    m_description = set.GetText("Description");
    const int manufacturer = ToInt32(set.GetLong("ManufacturerID"));
    m_manufacturer = GetManufacturerName(manufacturer);
    // These three steps depend on each other: the type is looked up by m_modelType, ResetValues
    // builds slots from the type, and RestoreParams only fills slots that exist.
    RestoreModelInfo();
    ResetValues();
    RestoreParams(m_id);
    return true;
  } catch (const std::exception&) {
    platform::ShowMessage(kRestoreFailed, "Alert");
    return false;
  }
}

// Each row is tried first at the slot in its arrayIndex, which is accepted only if that slot
// belongs to the row's paramID. Otherwise the slots are searched by paramID: a row with index 3
// and paramID 5, where slot 3 belongs to definition 4, goes to the slot of definition 5. A row
// that matches no slot is dropped.
void CPrimitiveModel::RestoreParams(int ownerID) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return;
  TADOTable& set = module->ADOTableParamValues2;
  try {
    behaviors::SelectWhere(set, Condition::Eq("ownerID", ownerID) &&
                                    Condition::Eq("modelClass", kProcessValueClass));
    if (!set.HasCurrent() || set.IsEOF()) {
      platform::ShowMessage(kNoProcessModel, "Error", platform::Buttons::Ok,
                            platform::Icon::Error);
      return;
    }
    for (; !set.IsEOF(); set.MoveNext()) {
      const std::int64_t index = set.GetLong("arrayIndex");
      const std::int64_t paramID = set.GetLong("paramID");
      const CString text = set.GetText("stringVal");
      const int valueType = static_cast<int>(ToInt32(set.GetLong("valueType")));
      // The range is checked on the 64-bit number before the cast, so a negative or too large
      // index falls through to the search.
      CValue* atIndex = index >= 0 && index < static_cast<std::int64_t>(m_values.size())
                            ? m_values[static_cast<std::size_t>(index)].get()
                            : nullptr;
      if (atIndex && atIndex->m_paramIndex == paramID) {
        // A string keeps its type where the row says parse tree.
        if (!(atIndex->m_type == kTypeString && valueType == kTypeParseTree))
          atIndex->m_type = valueType;
        atIndex->m_real = set.GetDouble("floatVal");
        atIndex->SetText(text);
        continue;
      }
      for (auto& v : m_values)
        if (v && v->m_paramIndex == paramID) {
          // Here the stored type is taken as it is and the numbers are cleared instead of being
          // read from "floatVal".
          v->m_type = valueType;
          v->m_real = 0;
          v->m_integer = 0;
          v->SetText(text);
        }
    }
    behaviors::SelectWhere(set, Condition());
  } catch (const std::exception&) {
    platform::ShowMessage(kRestoreParamsFailed, "Alert");
  }
}

void CPrimitiveModel::RestoreModelInfo() {
  // Held before it is filled, so that a failing restore leaves nothing unreleased.
  SetModelInfo(new CPrimitiveModelType);
  m_modelInfo->RestoreByModelClass(m_modelType);
}

// The new type is retained before the old one is released, so that setting the same type again
// cannot drop its last reference in between. Null just lets go of the current type.
void CPrimitiveModel::SetModelInfo(CPrimitiveModelType* type) {
  if (type) type->Retain();
  if (m_modelInfo) m_modelInfo->Release();
  m_modelInfo = type;
}

// Only the class and the values count; two models that differ in name or description alone are
// equal here.
bool CPrimitiveModel::Differs(const CPrimitiveModel& other) const {
  return ValuesDiffer(m_modelType, m_values, other.m_modelType, other.m_values);
}

bool CPrimitiveModel::DiffersFromTemplate(std::int16_t templateModelClass,
                                          const ValueList& templateValues) const {
  return ValuesDiffer(m_modelType, m_values, templateModelClass, templateValues);
}

// The values are duplicated but the type is shared through its count. m_id, m_inUse and
// m_modelDefnName keep what the target had.
void CPrimitiveModel::CopyFrom(const CPrimitiveModel& other) {
  if (&other == this) return;
  m_values = CopyValues(other.m_values);
  if (other.m_modelInfo) SetModelInfo(other.m_modelInfo);
  m_originalTitle = other.m_originalTitle;
  m_name = other.m_name;
  m_modelType = other.m_modelType;
  m_deviceClass = other.m_deviceClass;
  m_description = other.m_description;
  m_category = other.m_category;
  m_manufacturer = other.m_manufacturer;
}

// Not const, because it refreshes m_modelDefnName from the type and stamps slot numbers into the
// values. Without a type the text ends after the title properties, with no kind and no value
// array.
CString CPrimitiveModel::PropertyText() {
  if (m_modelInfo) m_modelDefnName = m_modelInfo->m_name;
  std::string text = "(prop title " + Quoted(m_name) + ") (prop originalTitle " +
                     Quoted(m_originalTitle) + ")   (prop modelDefnName " +
                     Quoted(m_modelDefnName) + ") (prop category " + Quoted(m_category) +
                     ") (prop manufacturer " + Quoted(m_manufacturer) + ")   \n  ";
  if (!m_modelInfo) return text;
  int level = 0;
  if (IsLevelClass(m_modelType))
    level = m_modelType - 4;
  else if (m_modelInfo->m_level >= 1)
    level = m_modelInfo->m_level;
  if (level > 0) text += "(prop level " + std::to_string(level) + ")";
  text += "(prop modeltype " + Quoted(GetKindText()) + ")";
  text += "(valuearray ";
  for (std::size_t k = 0; k < m_values.size(); ++k) {
    CValue* v = m_values[k].get();
    if (!v || !v->m_given) continue;
    const CParmDefn* d = DefinitionOf(*v);
    if (!d || d->m_name.empty()) continue;
    // Uses the slot, not a running count of written values: if only slots 0 and 4 are given, they
    // are stamped 0 and 4. It must be set before WriteParseTree writes the value.
    v->m_arrayIndex = static_cast<std::int16_t>(k);
    text += "(prop " + Quoted(d->m_name) + " " + v->WriteParseTree() + ")";
  }
  text += ")";
  return text;
}

CString CPrimitiveModel::WriteText() { return "(spiceModel" + PropertyText() + ")\n"; }

// Yields two spiceModel forms in a row, the first with the type's own text ahead of the
// properties, the second as WriteText gives it.
CString CPrimitiveModel::WriteFullText() {
  CString text = "(spiceModel";
  if (m_modelInfo) text += m_modelInfo->WriteText();
  text += PropertyText() + ")\n";
  return text + WriteText();
}

// The type goes first, since the model's text carries only the type's name and not its
// definitions.
void CPrimitiveModel::SendToProject(CCircuitProject& project) {
  if (m_modelInfo) m_modelInfo->SendToProject(project);
  behaviors::SendModelTextToProject(project, WriteText(), &SchematicControl::ImportPrimitiveModelZDF);
}

void CPrimitiveModel::SendToControl(SchematicControl& control) {
  if (m_modelInfo) m_modelInfo->SendToControl(control);
  behaviors::SendModelText(control, WriteText(), &SchematicControl::ImportPrimitiveModelZDF);
}

// Counts k down over the settable definitions only. With definition 1 of 0 to 3 not settable,
// value 1 is definition 2. A negative k, one past the last value, or a missing type gives -1.
int CPrimitiveModel::DefinitionOfValue(int k) const {
  if (!m_modelInfo || k < 0) return -1;
  const CParmDefnList& list = m_modelInfo->m_paramList;
  for (int i = 0; i < list.Count(); ++i) {
    const CParmDefn* d = list.Get(i);
    if (d && IsSettableDefinition(*d) && k-- == 0) return i;
  }
  return -1;
}

// Reverses DefinitionOfValue by counting settable definitions up to and including i. In the same
// layout, definition 2 gives 2 - 1 = 1. A definition that is not settable gives the slot of the
// nearest settable one before it, or -1 if there is none.
int CPrimitiveModel::ValueOfDefinition(int i) const {
  int settable = 0;
  if (m_modelInfo) {
    const CParmDefnList& list = m_modelInfo->m_paramList;
    for (int p = 0; p <= i && p < list.Count(); ++p)
      if (const CParmDefn* d = list.Get(p); d && IsSettableDefinition(*d)) ++settable;
  }
  return settable - 1;
}

// The caller owns the result. With a type, its defaults fill the slots first and the record's
// values then replace them, so slots empty in the record keep their default. Without a type the
// model has the record's values alone.
CPrimitiveModel* CPrimitiveModel::FromRecord(const PrimitiveModelRecord& record,
                                             CPrimitiveModelType* type) {
  auto* model = new CPrimitiveModel;
  model->m_name = record.m_title;
  model->m_originalTitle = record.m_originalTitle;
  model->m_description = record.m_description;
  model->m_manufacturer = record.m_manufacturer;
  model->m_category = record.m_category;
  model->m_modelDefnName = record.m_modelDefnName;
  if (type) {
    model->SetModelInfo(type);
    model->m_modelType = ToInt16(type->m_modelID);
    model->ResetValues();
  }
  for (std::size_t slot = 0; slot < record.m_values.size(); ++slot) {
    if (!record.m_values[slot]) continue;
    // Growing the array leaves empty slots in between: a lone value in slot 2 of an empty model
    // makes slots 0 and 1 null, which is why loops over m_values test for null.
    if (slot >= model->m_values.size()) model->m_values.resize(slot + 1);
    model->m_values[slot] = std::make_unique<CValue>(*record.m_values[slot]);
  }
  return model;
}

// Returns a new element owned by the caller, or null for malformed text, another kind of head
// element or an exception. modelType matters only when the text is a model; text that defines a
// type ignores it.
CElementInList* ReadModelText(std::string_view text, CPrimitiveModelType* modelType) {
  try {
    CParseTree tree;
    tree.ReadText(text);
    CParseElement* head = tree.Head();
    if (!head || tree.IsMalformed()) return nullptr;
    if (head->m_type != ParseElementType::PrimitiveModelType &&
        head->m_type != ParseElementType::ParamSubModelType &&
        head->m_type != ParseElementType::PrimitiveModel)
      return nullptr;
    CElementInList* built = head->Build(nullptr);
    CElementInList* answer = nullptr;
    if (const auto* type = dynamic_cast<const ModelTypeRecord*>(built))
      answer = type->m_isSubcircuitDefinition
                   ? static_cast<CElementInList*>(CParamSubModelType::FromRecord(*type))
                   : CPrimitiveModelType::FromRecord(*type);
    else if (const auto* model = dynamic_cast<const PrimitiveModelRecord*>(built))
      answer = CPrimitiveModel::FromRecord(*model, modelType);
    // The built record is only a stepping stone and is dropped once the answer has been made from
    // it, also when neither cast matched and the answer is null.
    CParseElement::DropBuilt(head, built);
    return answer;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace zantrax
