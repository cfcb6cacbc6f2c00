// The behaviour templates read from the parts database: SimModels records with their Pins
// rows, the PrimSimModels and SubCktText rows that hold a model's body, the ParamValues2 rows
// of its values, and the dependencies of subcircuits.
#include <cctype>
#include <climits>
#include <cstdlib>
#include <exception>

#include "common/DeviceParams.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/TemplateRestore.h"
#include "skemora/TextScanners.h"

namespace skemora {

namespace db = platform::db;

namespace {

// The model class that makes RebuildPins take its pins from the subcircuit text instead of the
// device table. The macro restores set it themselves, because the base restore derives the class
// from the device type.
constexpr int kMacroModelClass = 2;

// An optional sign followed by at least one digit: "12" and "-3" pass, while "", "+" and "1.5" do
// not.
bool IsIntegerToken(const std::string& token) {
  std::size_t i = (!token.empty() && (token[0] == '-' || token[0] == '+')) ? 1 : 0;
  if (i >= token.size()) return false;
  // The cast matters: std::isdigit is undefined for a negative char, which a non-ASCII byte can
  // be.
  for (; i < token.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(token[i]))) return false;
  return true;
}

// Clamps instead of wrapping: strtoll saturates at the long long limits and the result is then cut
// to int, so "99999999999" gives 2147483647 where int has 32 bits.
int IntegerOf(const std::string& token) {
  const long long v = std::strtoll(token.c_str(), nullptr, 10);
  return static_cast<int>(v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : v);
}

// The readers report the character that ended a word; a zero there is taken as the end of the
// text.
bool IsLineEndOrEnd(char c) { return c == '\n' || c == '\r' || c == '\0'; }

}  // namespace

// --- Behaviour template ----------------------------------------------------------------------

bool CBehaviorTemplate::RestoreDB(std::int64_t id, bool positioned) {
  // With positioned set, the shared SimModels set must already stand on the row. It is then
  // neither sought nor closed here, so the caller keeps its place, and id is stored as modelID
  // without being compared with the row.
  CSimModSet* set = CPartsDatabase::Current().GetSimModSet();
  if (!set) {
    platform::Alert(kSimulationModelNotFound);
    return false;
  }
  try {
    if (!positioned) {
      set->CloseIfOpen();
      if (!SeekRecordByID(*set, id)) {
        set->CloseIfOpen();
        platform::Alert(kSimulationModelNotFound);
        return false;
      }
    }
    name = set->m_Name;
    secondName = set->m_Name;
    modelID = static_cast<std::int32_t>(id);
    deviceType = static_cast<std::int16_t>(set->m_Internal_Type);
    description = set->m_Description;
    keywords = set->m_Keywords;
    manufacturerID = static_cast<std::int32_t>(set->m_ManufacturerID);
    categoryID = static_cast<std::int32_t>(set->m_CategoryID);
    ManufacturerIDtoName(manufacturerID, manufacturer);
    CategoryIDtoName(categoryID, category);
    int noAlias = 0;
    // The pins come before the class and device type are settled, because rows are placed by their
    // own ordinal. RestorePins reports through noAlias whether the list has to be rebuilt
    // afterwards.
    const bool pinsRead = RestorePins(id, noAlias);
    modelClass = common::ModelClassOfDeviceType(deviceType);
    SetDeviceType(deviceType);
    // Must follow both lines above: RebuildPins chooses its source by modelClass and otherwise
    // needs deviceRecord.
    if (noAlias) RebuildPins();
    if (!positioned) set->CloseIfOpen();
    // A failure to read the pins makes the result false, but the fields taken from the row stay
    // filled.
    return pinsRead;
  } catch (const std::exception&) {
    platform::Alert(kBehaviorRestoreByIDFailed);
    if (!positioned) set->CloseIfOpen();
    return false;
  }
}

// Works like the restore by id but takes modelID from the row found, and does not touch the
// description, keywords, manufacturer or category.
bool CBehaviorTemplate::RestoreDB(const std::string& modelName, bool positioned) {
  CSimModSet* set = CPartsDatabase::Current().GetSimModSet();
  if (!set) {
    platform::Alert(kSimulationModelNotFound);
    return false;
  }
  try {
    if (!positioned) {
      set->CloseIfOpen();
      if (!SeekRecordByName(*set, "Name", modelName)) {
        set->CloseIfOpen();
        platform::Alert(kSimulationModelNotFound);
        return false;
      }
    }
    name = set->m_Name;
    secondName = set->m_Name;
    modelID = static_cast<std::int32_t>(set->m_id);
    deviceType = static_cast<std::int16_t>(set->m_Internal_Type);
    modelClass = common::ModelClassOfDeviceType(deviceType);
    int noAlias = 0;
    const bool pinsRead = RestorePins(modelID, noAlias);
    SetDeviceType(deviceType);
    if (noAlias) RebuildPins();
    if (!positioned) set->CloseIfOpen();
    return pinsRead;
  } catch (const std::exception&) {
    platform::Alert(kBehaviorRestoreByNameFailed);
    if (!positioned) set->CloseIfOpen();
    return false;
  }
}

// Places each row by its m_ord, not by the order of reading: ordinals 0 and 3 give a list of four
// with slots 1 and 2 null, so users of pins must expect null entries. A later row with the same
// ordinal replaces the earlier pin. No set, or no rows for the parent, counts as success.
bool CBehaviorTemplate::RestorePins(std::int64_t parentID, int& noAlias) {
  noAlias = 0;
  CPins* set = CPartsDatabase::Current().GetPinsSet();
  if (!set) return true;
  try {
    set->CloseIfOpen();
    if (SeekRecordByKey(*set, "parentID", parentID)) {
      // The seek only finds the first row; the parentID test ends the run when the rows of another
      // parent begin.
      for (; !set->IsEOF() && set->m_parentID == parentID; set->MoveNext()) {
        const int ord = set->m_ord;
        if (ord < 0) continue;  // no place in the list
        auto pin = std::make_unique<CBehPin>();
        pin->SetFromPinsRecord(*set, noAlias);
        if (pins.size() <= static_cast<std::size_t>(ord)) pins.resize(ord + 1);
        pins[ord] = std::move(pin);
      }
    }
    set->CloseIfOpen();
    return true;
  } catch (const std::exception&) {
    platform::Alert(kRestorePinsFailed);
    set->CloseIfOpen();
    return false;
  }
}

// The terminal's position in the device table serves as both the pin's number and its ordinal, so
// three terminals are numbered 0, 1 and 2. Without a device record the list is empty.
std::vector<std::unique_ptr<CBehPin>> CBehaviorTemplate::PinsFromDeviceTable() const {
  std::vector<std::unique_ptr<CBehPin>> made;
  if (!deviceRecord) return made;
  int index = 0;
  for (std::string_view terminal : deviceRecord->terminals) {
    made.push_back(std::make_unique<CBehPin>(std::string(terminal), index, -1, index));
    ++index;
  }
  return made;
}

// Makes the pin list again from the model's definition and carries over what the database rows
// knew: id, active state and symbol pin. Names and order come from the definition, so an old pin
// that matches no fresh one is dropped.
void CBehaviorTemplate::RebuildPins() {
  std::vector<std::unique_ptr<CBehPin>> fresh;
  if (modelClass == kMacroModelClass) {
    if (auto* macro = dynamic_cast<CMacroBehaviorTemplate*>(this)) fresh = macro->PinsFromSubckt();
  } else {
    // With no device record there is nothing to rebuild from, and the pins stay as they were read.
    if (!deviceRecord) return;
    fresh = PinsFromDeviceTable();
  }
  for (auto& pin : fresh) {
    const CBehPin* old = FindPinByName(pin->name);
    // The second try looks for the fresh pin's name among the old pins' numbers, for rows that
    // identify a pin by number.
    if (!old) old = FindPinByNumber(pin->name);
    if (old) {
      pin->id = old->id;
      pin->active = old->active;
      pin->symbolPin = old->symbolPin;
    } else {
      // No row described this pin, so it starts out active.
      pin->active = 1;
    }
  }
  // Comes last because old points into the current list, which this assignment destroys.
  pins = std::move(fresh);
}

// --- Macro-model template --------------------------------------------------------------------

std::vector<std::unique_ptr<CBehPin>> CMacroBehaviorTemplate::PinsFromSubckt() {
  std::vector<std::unique_ptr<CBehPin>> made;
  // The search word is lower case, so the whole text is lowered first; the pin names and
  // secondName therefore come out in lower case too.
  const std::string lower = platform::AsciiLower(subcktText);
  long pos = 0;
  char last = '\0';
  for (;;) {
    const std::string word = ReadWordSkipComments(lower, pos, last);
    // The text ended without a ".subckt": no pins, and secondName keeps its value.
    if (word.empty()) return made;
    if (word == ".subckt") break;
  }
  secondName = ReadWordSkipComments(lower, pos, last);
  // The name ended the line: a subcircuit without pins.
  if (IsLineEndOrEnd(last)) return made;
  char ch = last;
  for (int ordinal = 0;;) {
    const std::string token = ReadSpiceToken(lower, pos, ch);
    if (token.empty()) break;
    // A carriage return is not a pin and uses up no ordinal.
    if (token[0] == '\r') continue;
    const int num = IsIntegerToken(token) ? IntegerOf(token) : -1;
    made.push_back(std::make_unique<CBehPin>(token, num, -1, ordinal++));
    if (IsLineEndOrEnd(ch)) break;
  }
  return made;
}

// Parses the text anew on each call, appends to names without clearing it, and sets secondName
// through PinsFromSubckt.
void CMacroBehaviorTemplate::LoadTerminalNames(std::vector<std::string>& names) {
  for (const auto& pin : PinsFromSubckt()) names.push_back(pin->name);
}

// The common body of both macro restores, which differ only in how seek finds the SubCktText row.
// The positioned flag concerns the SimModels set and is handed on to the base restore; the
// SubCktText set is sought in either case. A missing row returns false without a message.
template <class Seek>
bool CMacroBehaviorTemplate::RestoreFromSubcktText(Seek seek, bool positioned) {
  CSubTextSet* set = CPartsDatabase::Current().GetSubTextSet();
  if (!set) return false;
  try {
    set->CloseIfOpen();
    if (!seek(*set)) {
      set->CloseIfOpen();
      return false;
    }
    subRecordID = static_cast<std::int32_t>(set->m_id);
    // The owning SimModels row: the id a restore by id sought.
    modelID = static_cast<std::int32_t>(set->m_parentID);
    // The text must be in place before the base restore, since RebuildPins may parse it from
    // there.
    subcktText = set->m_modelText;
    const bool restored = CBehaviorTemplate::RestoreDB(set->m_parentID, positioned);
    // Set again after the base restore, which has overwritten modelClass with the class of the
    // device type.
    modelClass = kMacroModelClass;
    set->CloseIfOpen();
    return restored;
  } catch (const std::exception&) {
    platform::Alert(kMacroRestoreFailed);
    set->CloseIfOpen();
    return false;
  }
}

bool CMacroBehaviorTemplate::RestoreDB(std::int64_t ownerID, bool positioned) {
  return RestoreFromSubcktText(
      [ownerID](CSubTextSet& set) { return SeekRecordByKey(set, "parentID", ownerID); },
      positioned);
}

bool CMacroBehaviorTemplate::RestoreByModelName(const std::string& modelName, bool positioned) {
  // Set before the search, so the template has the macro class even when no row is found.
  modelClass = kMacroModelClass;
  return RestoreFromSubcktText(
      [&modelName](CSubTextSet& set) { return SeekRecordByName(set, "modelName", modelName); },
      positioned);
}

// Resolves the name to its ID, reads the links with that parent, and looks up the name of each
// child. Entries are appended in link ID order; those added before an exception stay in the list.
void ReadDependencies(db::Database& database, const std::string& modelName,
                      std::vector<std::unique_ptr<CDependency>>& into) {
  CSubcktNameSet names(&database);
  CDependencySet links(&database);
  names.m_filter = db::Condition::Eq("name", modelName);
  names.Open();
  // An unknown name becomes -1, and the link query then runs with parent -1.
  const std::int64_t id = names.IsEOF() ? -1 : names.m_ID;
  names.Close();
  links.m_filter = db::Condition::Eq("parent", id);
  links.m_sort = "ID";
  links.Open();
  for (; !links.IsEOF(); links.MoveNext()) {
    // The names set is reused for each child, so it has to be closed before the next filter is set
    // and opened.
    names.m_filter = db::Condition::Eq("ID", links.m_child);
    names.Open();
    std::string childName;
    std::int16_t kind = 0;
    // A link whose child has no name row is still recorded, with an empty name and kind 0.
    if (!names.IsEOF()) {
      childName = names.m_name;
      kind = names.m_IsSubckt ? 1 : 0;
    }
    names.Close();
    into.push_back(std::make_unique<CDependency>(modelName, childName, kind));
  }
  links.Close();
}

bool CMacroBehaviorTemplate::RestoreDependencies(const std::string& modelName) {
  db::Database* database = CPartsDatabase::Current().GetDatabase();
  // Without a database there is nothing to read, which counts as success.
  if (!database) return true;
  try {
    ReadDependencies(*database, modelName, dependencies);
    return true;
  } catch (const std::exception&) {
    platform::Alert(kRestoreDependenciesFailed);
    return false;
  }
}

// --- Primitive template ----------------------------------------------------------------------

bool CPrimitiveBehaviorTemplate::RestoreDB(std::int64_t ownerID, bool positioned) {
  CPrimModSet* set = CPartsDatabase::Current().GetPrimModSet();
  if (!set) return false;
  try {
    set->CloseIfOpen();
    if (!SeekRecordByKey(*set, "parentID", ownerID)) {
      set->CloseIfOpen();
      return false;
    }
    subRecordID = static_cast<std::int32_t>(set->m_id);
    modelID = static_cast<std::int32_t>(ownerID);
    processModelID = static_cast<std::int32_t>(set->m_SpiceModelID);
    // The parameter values belong to the PrimSimModels row, not to the SimModels row that ownerID
    // names, so its id is kept for RestoreParams.
    const std::int64_t rowID = set->m_id;
    if (!CBehaviorTemplate::RestoreDB(set->m_parentID, positioned)) {
      set->CloseIfOpen();
      return false;
    }
    // RestoreValues only writes onto values that already exist, so they have to be created first.
    InitParamValues();
    bool complete = RestoreParams(rowID);
    // RestoreProcess stands first in the && so that it runs even when the parameters failed. A
    // negative id means no stored process model: a default is made if the model requires one,
    // otherwise none is kept.
    if (processModelID >= 0)
      complete = RestoreProcess(true) && complete;
    else if (modelRequired)
      processModel = CreateDefaultProcessModelTemplate(deviceType);
    else
      processModel.reset();
    // Set only now, because the base restore put the device type's class here and RestoreParams
    // has used it.
    modelClass = 0;
    set->CloseIfOpen();
    return complete;
  } catch (const std::exception&) {
    platform::Alert(kPrimitiveRestoreFailed);
    set->CloseIfOpen();
    return false;
  }
}

// Only translates the name to a SimModels id. The id is copied before the set is closed, since the
// restore by id seeks in that same set again.
bool CPrimitiveBehaviorTemplate::RestoreDB(const std::string& modelName, bool /*positioned*/) {
  modelClass = 0;
  CSimModSet* set = CPartsDatabase::Current().GetSimModSet();
  if (!set) return false;
  try {
    set->CloseIfOpen();
    if (!SeekRecordByName(*set, "Name", modelName)) {
      set->CloseIfOpen();
      return false;
    }
    const std::int64_t id = set->m_id;
    set->CloseIfOpen();
    return RestoreDB(id, false);
  } catch (const std::exception&) {
    platform::Alert(kPrimitiveRestoreByNameFailed);
    set->CloseIfOpen();
    return false;
  }
}

namespace {

// One ParamValues2 row onto a value. The process model's search path takes neither the type
// nor the number.
void UpdateValue(CValue& value, const CParmValueSet& row, bool typeAndNumber, bool keepString) {
  value.SetGiven(row.m_bGiven);
  std::uint16_t type = value.GetType();
  if (typeAndNumber) {
    if (!(keepString && type == kTypeString && row.m_valueType == kTypeParseTree))
      type = static_cast<std::uint16_t>(row.m_valueType);
    // The float overwrites the integer; the text below re-derives the number of flags,
    // integers and reals, so it stands only for the other types.
    value.SetReal(row.m_floatVal);
  }
  value.SetType(type);
  value.SetText(row.m_stringVal);
}

// The rows of the owner and class onto the values; false after a failure, shown as message.
bool RestoreValues(std::vector<std::unique_ptr<CValue>>& values, std::int64_t ownerID,
                   int modelClass, bool primitive, const char* failure) {
  CParmValueSet* set = CPartsDatabase::Current().GetParmValueSet();
  if (!set) return true;
  try {
    // The set is shared, so it is closed before the filter and sort of this query are put on it.
    set->CloseIfOpen();
    set->m_filter =
        db::Condition::Eq("ownerID", ownerID) && db::Condition::Eq("modelClass", modelClass);
    set->m_sort = "id";
    if (primitive) {
      // For a primitive's values a failed open is tried once more; a second failure reaches the
      // outer handler, which shows the message.
      try {
        set->Open();
      } catch (const std::exception&) {
        set->Open();
      }
    } else {
      set->Open();
    }
    for (; !set->IsEOF(); set->MoveNext()) {
      if (set->m_modelClass != modelClass || set->m_ownerID != ownerID) break;
      const int at = set->m_arrayIndex;
      // Ends the whole restore with the failure message; values updated by earlier rows keep their
      // new contents.
      if (at < 0) throw std::runtime_error("negative array index");
      // The array index is only a hint and counts when the value in that slot has the row's
      // parameter ID. A row with index 4 and parameter 7 updates slot 4 if that value is parameter
      // 7; otherwise the loop below updates each value of parameter 7.
      if (at < static_cast<int>(values.size()) && values[at] &&
          values[at]->GetParamIndex() == set->m_paramID) {
        UpdateValue(*values[at], *set, true, primitive);
        continue;
      }
      for (auto& value : values)
        if (value && value->GetParamIndex() == set->m_paramID)
          UpdateValue(*value, *set, primitive, false);
    }
    set->CloseIfOpen();
    return true;
  } catch (const std::exception&) {
    platform::Alert(failure);
    set->CloseIfOpen();
    return false;
  }
}

}  // namespace

// Runs while modelClass still holds the class of the device type, and class 3 is looked up under
// 0.
bool CPrimitiveBehaviorTemplate::RestoreParams(std::int64_t ownerID) {
  return RestoreValues(values, ownerID, modelClass == 3 ? 0 : modelClass, true,
                       kPrimitiveRestoreParamsFailed);
}

// Process model values share the table with those of primitives; class 1 keeps equal owner ids
// apart.
bool CPrimitiveModelTemplate::RestoreParams(std::int64_t ownerID) {
  return RestoreValues(values, ownerID, 1, false, kModelTemplateRestoreParamsFailed);
}

// With reread, the process model's id is fetched again through modelID, which must be set by then;
// if no row is found, the known id stays. An incompletely read process model is kept, and only the
// result tells of it.
bool CPrimitiveBehaviorTemplate::RestoreProcess(bool reread) {
  CPrimModSet* set = CPartsDatabase::Current().GetPrimModSet();
  try {
    if (reread && set) {
      set->CloseIfOpen();
      if (SeekRecordByKey(*set, "parentID", modelID))
        processModelID = static_cast<std::int32_t>(set->m_SpiceModelID);
    }
    // Dropped before the new one is read, so a failure cannot leave the previous process model
    // attached.
    processModel.reset();
    bool complete = true;
    if (processModelID >= 0) {
      processModel = std::make_unique<CPrimitiveModelTemplate>();
      complete = processModel->RestoreDB(processModelID, false);
    }
    if (set) set->CloseIfOpen();
    return complete;
  } catch (const std::exception&) {
    platform::Alert(kRestoreProcessFailed);
    if (set) set->CloseIfOpen();
    return false;
  }
}

// Joins the instance name, the process model's name if there is one, and the text of each given
// value. The parameter index selects the keyword in the device table; values outside the table, or
// all of them without a device record, are left out.
std::string CPrimitiveBehaviorTemplate::GetInstanceText(bool prefix, bool evaluate,
                                                        CCktDoc* doc) const {
  std::string text = GetPrefixedName(prefix);
  if (processModel) text += " " + processModel->name;
  for (const auto& value : values) {
    if (!value || !value->IsGiven() || !deviceRecord) continue;
    const int row = value->GetParamIndex();
    if (row < 0 || row >= static_cast<int>(deviceRecord->params.size())) continue;
    text += value->GetInstanceSpiceText(deviceRecord->params[row].keyword, evaluate, doc);
  }
  return text;
}

// Appends to the caller's string and returns that same string. The name is written twice, followed
// by the given values, unevaluated and without a document.
std::string& CPrimitiveBehaviorTemplate::WriteParamLine(std::string& text) const {
  text += name + " " + name + " ";
  for (const auto& value : values) {
    if (!value || !value->IsGiven() || !deviceRecord) continue;
    const int row = value->GetParamIndex();
    if (row < 0 || row >= static_cast<int>(deviceRecord->params.size())) continue;
    text += value->GetSpiceText(deviceRecord->params[row].keyword, false, nullptr, name);
  }
  return text;
}

void CPrimitiveBehaviorTemplate::LoadTerminalNames(std::vector<std::string>& names) const {
  if (!deviceRecord) return;
  for (std::string_view terminal : deviceRecord->terminals) names.emplace_back(terminal);
}

std::string CPrimitiveBehaviorTemplate::GetTerminalName(int index) const {
  // Both limits apply: with three pins and four terminals in the table, index 3 gives an empty
  // name.
  if (!deviceRecord || index < 0 || index >= GetPinCount() ||
      index >= static_cast<int>(deviceRecord->terminals.size()))
    return {};
  return std::string(deviceRecord->terminals[static_cast<std::size_t>(index)]);
}

}  // namespace skemora
