/*
 * Loads process model types and parameterized subcircuit definitions from the parts database, or
 * builds them from parsed records, and writes them as parenthesised text for the schematic
 * control. Both types keep their parameters in a CParmDefnList, where a definition's slot is its
 * array index. A restore finds the type's row, fills id and name, clears the list and has
 * ReadDefinitions fill it; id and name come first because the reader checks rows against the one
 * and quotes the other in messages. The table sets belong to the data module, so a selection made
 * here outlasts the call unless it is lifted.
 */
#include "zantrax/behaviors/ModelTypes.h"

#include <exception>
#include <string>

#include "ModelTables.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/parsetree/ModelRecords.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/Windows.h"

namespace zantrax {

namespace {

using behaviors::ToInt16;
using behaviors::ToInt32;
using platform::db::Condition;

constexpr const char* kNoSpiceModelDefinition = "Problem restoring spice model definition.";
constexpr const char* kNoParamSubDefinition =
    "Problem restoring parameterized subcircuit model definition.";
constexpr const char* kDuplicateParameter =
    "Parameter %s for process model definition %s exists in duplicate.";
constexpr const char* kModelTypesRestoreParamsFailed =
    "exception in CPrimitiveModelTemplate::RestoreParams(long)";

void ShowError(std::string_view text) {
  platform::ShowMessage(text, "Error", platform::Buttons::Ok, platform::Icon::Error);
}

// The "identifiers" column's words: split at every ";", an empty piece between two
// separators kept, nothing after a final one.
std::vector<CString> SplitIdentifiers(std::string_view text) {
  std::vector<CString> words;
  std::size_t from = 0;
  for (std::size_t at = text.find(';'); at != std::string_view::npos; at = text.find(';', from)) {
    words.emplace_back(text.substr(from, at - from));
    from = at + 1;
  }
  // For "a;;b;" the loop yields "a", an empty word and "b" and leaves from at 5, the size of the
  // text, so nothing is added here. For "a;b" it leaves from at 2 and "b" is added. An empty text
  // gives no words.
  if (from < text.size()) words.emplace_back(text.substr(from));
  return words;
}

// The definition of the set's current "ParamDefn" row.
std::unique_ptr<CParmDefn> DefinitionFromRow(const TADOTable& set) {
  auto d = std::make_unique<CParmDefn>();
  d->m_modelID = ToInt32(set.GetLong("Model ID"));
  d->m_modelType = set.GetText("Model Type");
  d->m_definitionID = ToInt32(set.GetLong("ID"));
  d->m_name = set.GetText("Name");
  d->m_description = set.GetText("Description");
  d->m_units = set.GetText("units");
  d->m_type = ToInt32(set.GetLong("Type"));
  d->m_typValue = set.GetText("typ value");
  d->m_defValue = set.GetText("default value");
  d->m_isInput = set.GetBool("isInput");
  d->m_isOutput = set.GetBool("isOutput");
  d->m_isRequired = set.GetBool("isRequired");
  d->m_paramID = ToInt32(set.GetLong("ParamID"));
  // An index outside the 16-bit range is held at its limit, so 40000 is read as 32767.
  d->m_arrayIndex = ToInt16(set.GetLong("arrayIndex"));
  return d;
}

bool RowOf(const TADOTable& set, std::int32_t ownerId, std::string_view word) {
  return set.GetLong("Model ID") == ownerId && platform::IEquals(set.GetText("Model Type"), word);
}

struct DefinitionRead {
  const char* word;              // the "Model Type" of the owner's rows
  const char* duplicateCaption;  // of the duplicate message
  const char* failureCaption;    // of a database failure
  // When true, the set is selected again with an empty condition after the read, so the owner's
  // selection does not stay on it.
  bool filterOffAfter;
};

// The owner's definitions from "ParamDefn" into the list, each at its array index; a second
// row at an index is logged and, while messages are shown, shown.
void ReadDefinitions(int id, std::int32_t ownerId, const CString& ownerName, CParmDefnList& list,
                     const DefinitionRead& how) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return;
  TADOTable& set = module->ADOTableParamDefn;
  try {
    behaviors::SelectWhere(set, Condition::Eq("Model ID", id) &&
                                    Condition::Eq("Model Type", std::string(how.word)));
    // Reading ends at the first row that is not the owner's. id makes the selection and ownerId
    // checks the rows, so both must name the same owner or nothing is placed.
    if (set.HasCurrent() && !set.IsEOF() && RowOf(set, ownerId, how.word)) {
      for (; !set.IsEOF() && RowOf(set, ownerId, how.word); set.MoveNext()) {
        std::unique_ptr<CParmDefn> d = DefinitionFromRow(set);
        const int index = d->m_arrayIndex;
        // The first row at an index keeps its slot. A later one is reported under the name of the
        // held definition and dropped, and the loop still moves on to the next row.
        if (const CParmDefn* held = list.Get(index)) {
          const std::string text =
              platform::FormatC(kDuplicateParameter, held->m_name.c_str(), ownerName.c_str());
          CoreContext& core = CoreContext::Get();
          if (core.showMessages) platform::ShowMessage(text, how.duplicateCaption);
          core.problemLog += text + "\r\n";
          continue;
        }
        // Place refuses a negative index, and the definition is then dropped without a message.
        list.Place(std::move(d), index);
      }
    }
    if (how.filterOffAfter) behaviors::SelectWhere(set, Condition());
  } catch (const std::exception&) {
    // Definitions placed before the failure stay in the list, and the step that lifts the
    // selection has been passed over.
    platform::ShowMessage(kModelTypesRestoreParamsFailed, how.failureCaption);
  }
}

// Escaping keeps a quote inside the text from ending the string early.
std::string Quoted(std::string_view text) { return "\"" + common::EscapeQuoted(text) + "\""; }

// Copies the definitions, so the record keeps its own. Of two with the same index the first stays
// and the second is dropped without a message, because Place refuses a taken slot.
template <typename Type>
void PlaceDefinitions(Type& type, const ModelTypeRecord& record) {
  for (const CParmDefn& d : record.m_definitions)
    type.m_paramList.Place(std::make_unique<CParmDefn>(d), d.m_arrayIndex);
}

}  // namespace

namespace behaviors {

void SendModelTextToProject(CCircuitProject& project, std::string_view text, ImportMethod import) {
  if (SchematicForm* form = project.GetSchematicForm(0)) SendModelText(form->m_ctl, text, import);
}

}  // namespace behaviors

// ---- CParmDefnList

CParmDefnList::CParmDefnList(const CParmDefnList& other) {
  // Empty slots are copied as empty: a definition's slot is its array index, and closing a gap
  // would shift the ones after it.
  m_items.reserve(other.m_items.size());
  for (const auto& d : other.m_items)
    m_items.push_back(d ? std::make_unique<CParmDefn>(*d) : nullptr);
}

// Null means either an index out of range or an empty slot; Place relies on this to treat both as
// free.
const CParmDefn* CParmDefnList::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return m_items[static_cast<std::size_t>(index)].get();
}

// Takes ownership even when it refuses, so a definition turned away is destroyed. Placing at index
// 3 in a list of one grows it to four slots and leaves 1 and 2 empty.
bool CParmDefnList::Place(std::unique_ptr<CParmDefn> definition, int index) {
  if (!definition || index < 0 || Get(index)) return false;
  const auto slot = static_cast<std::size_t>(index);
  if (slot >= m_items.size()) m_items.resize(slot + 1);
  m_items[slot] = std::move(definition);
  return true;
}

CString CParmDefnList::WriteText() const {
  CString text;
  for (const auto& d : m_items)
    if (d) text += d->WriteText();
  return text;
}

// ---- CPrimitiveModelType

void CPrimitiveModelType::RestoreByModelClass(int modelClassNumber) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return;
  TADOTable& set = module->ADOTablePrimitiveModelTypeSet;
  behaviors::OpenIfClosed(set);
  if (!set.FindFirst(Condition::Eq("modelID", modelClassNumber))) {
    ShowError(kNoSpiceModelDefinition);
    return;
  }
  // The class number picks the row, and its id then drives the full restore, which finds the row
  // again by that id.
  m_id = ToInt32(set.GetLong("id"));
  RestoreDB(m_id);
}

void CPrimitiveModelType::RestoreDB(int id) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return;
  TADOTable& set = module->ADOTablePrimitiveModelTypeSet;
  behaviors::OpenIfClosed(set);
  if (!set.FindFirst(Condition::Eq("id", id))) {
    ShowError(kNoSpiceModelDefinition);
    return;
  }
  m_modelID = ToInt32(set.GetLong("modelID"));
  m_id = ToInt32(set.GetLong("id"));
  m_name = set.GetText("name");
  m_description = set.GetText("description");
  m_parentModelName = set.GetText("Parent Model Name");
  m_level = ToInt16(set.GetLong("level"));
  m_identifiers = SplitIdentifiers(set.GetText("identifiers"));
  // Without this a second restore would find the slots taken, and ReadDefinitions would report the
  // parameters as duplicates.
  m_paramList.Clear();
  RestoreParams(m_id);
}

void CPrimitiveModelType::RestoreParams(int id) {
  ReadDefinitions(id, m_id, m_name, m_paramList, {"Process", "Alert", "Error", true});
}

CString CPrimitiveModelType::WriteText() const {
  std::string text = "(modelType (prop title " + Quoted(m_name) + ") (prop description " +
                     Quoted(m_description) + ")   (prop level " + std::to_string(m_level) +
                     ") (prop parentModelName " + Quoted(m_parentModelName) + ") ";
  for (const CString& identifier : m_identifiers) text += "(prop identifier " + identifier + ")";
  text += m_paramList.WriteText();
  text += ")\n";
  return text;
}

void CPrimitiveModelType::SendToProject(CCircuitProject& project) const {
  behaviors::SendModelTextToProject(project, WriteText(),
                                    &SchematicControl::ImportPrimitiveModelTypeDefnZDF);
}

void CPrimitiveModelType::SendToControl(SchematicControl& control) const {
  behaviors::SendModelText(control, WriteText(),
                           &SchematicControl::ImportPrimitiveModelTypeDefnZDF);
}

// The caller receives a new object. No database id is taken from the record, so m_id and m_modelID
// keep what construction gave them.
CPrimitiveModelType* CPrimitiveModelType::FromRecord(const ModelTypeRecord& record) {
  auto* type = new CPrimitiveModelType;
  type->m_name = record.m_title;
  type->m_description = record.m_description;
  type->m_parentModelName = record.m_parentModelName;
  type->m_level = record.m_level;
  type->m_identifiers = record.m_identifiers;
  PlaceDefinitions(*type, record);
  return type;
}

// ---- CParamSubModelType

CParamSubModelType::CParamSubModelType(const CParamSubModelType& other)
    : CElementInList(other),
      m_id(other.m_id),
      m_modelText(other.m_modelText),
      m_name(other.m_name),
      m_description(other.m_description),
      m_secondID(other.m_secondID),
      m_paramList(other.m_paramList) {}

// With located set, the caller must have left the set open and on the wanted row, because no
// search is made then. RestoreDBByName uses this after its own search by name.
void CParamSubModelType::RestoreDB(int id, bool located) {
  TDataModule1* module = behaviors::ConnectedModule();
  if (!module) return;
  TADOTable& set = module->ADOTableParamSubDefn;
  if (!located) {
    behaviors::OpenIfClosed(set);
    if (!set.FindFirst(Condition::Eq("id", id))) {
      ShowError(kNoParamSubDefinition);
      return;
    }
  }
  m_id = ToInt32(set.GetLong("id"));
  m_name = set.GetText("name");
  m_description = set.GetText("description");
  const CString text = set.GetText("modelText");
  m_paramList.Clear();
  RestoreParams(m_id);
  m_modelText = text;
}

bool CParamSubModelType::RestoreDBByName(std::string_view name) {
  TDataModule1* module = DataModule1();
  if (!module) return false;
  TADOTable& set = module->ADOTableParamSubDefn;
  behaviors::OpenIfClosed(set);
  // The column compares without regard to letter case.
  if (!set.FindFirst(Condition::Eq("name", std::string(name)))) {
    ShowError(kNoParamSubDefinition);
    return false;
  }
  m_id = ToInt32(set.GetLong("id"));
  RestoreDB(m_id, true);
  return true;
}

// Unlike for process types, the parameter table stays selected on this owner's rows afterwards, so
// a later reader must make its own selection.
void CParamSubModelType::RestoreParams(int id) {
  ReadDefinitions(id, m_id, m_name, m_paramList, {"ParamSub", "Error", "error", false});
}

// The whole subcircuit text travels as one quoted string. CParamSubBehavior::WriteTextWithModel
// embeds this result in its own list.
CString CParamSubModelType::WriteText() const {
  std::string text = " (ParamSubModelDefn (prop name " + Quoted(m_name) + ") (prop description " +
                     Quoted(m_description) + ") (prop subText " + Quoted(m_modelText) + ") ";
  text += m_paramList.WriteText();
  text += ")\n";
  return text;
}

void CParamSubModelType::SendToProject(CCircuitProject& project) const {
  behaviors::SendModelTextToProject(project, WriteText(),
                                    &SchematicControl::ImportParamSubModelTypeDefnZDF);
}

void CParamSubModelType::SendToControl(SchematicControl& control) const {
  behaviors::SendModelText(control, WriteText(), &SchematicControl::ImportParamSubModelTypeDefnZDF);
}

// The caller receives a new object; ReadParamSubBehaviorText releases it once a behavior has taken
// a clone.
CParamSubModelType* CParamSubModelType::FromRecord(const ModelTypeRecord& record) {
  auto* definition = new CParamSubModelType;
  definition->m_name = record.m_title;
  definition->m_description = record.m_description;
  definition->m_modelText = record.m_subText;
  PlaceDefinitions(*definition, record);
  return definition;
}

}  // namespace zantrax
