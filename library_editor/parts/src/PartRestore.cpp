// A part definition read from the parts database over the application's record sets: the
// Parts row, symbol, model, package, sub-parts, part pins and counterpart model.
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "common/PartsRecordSets.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/RecordSetSeek.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"

namespace kettrin {

namespace db = platform::db;
using skemora::CBehavior;
using skemora::CBehPin;
using skemora::CPartPin;
using skemora::CPartTemplate;

namespace {

// A count above this limit is read as 0 instead of being kept: 10000 stays 10000, 10001 becomes 0.
constexpr std::int64_t kLargestCount = 10000;

common::CPartsRecordSets& PartSets() { return KettrinContext::Get().Sets(); }

std::string PartText(const char* format, const std::string& a) {
  return platform::FormatC(format, a.c_str());
}

std::string PartText(const char* format, const std::string& a, const std::string& b) {
  return platform::FormatC(format, a.c_str(), b.c_str());
}

// The import log first, then the collected list (also an Eagle export's, while its batch mark
// is set); a box only where the caller asks for one.
void ReportPinProblem(const std::string& text, bool boxOtherwise) {
  // Exactly one destination takes the text. With no log file, no collecting and boxOtherwise
  // false, the text is dropped.
  KettrinContext& app = KettrinContext::Get();
  if (app.g_importLogFile) {
    *app.g_importLogFile << text;
    app.g_importLogFile->flush();
  } else if (app.g_collectMessages || app.eagleBatch) {
    app.g_errorLog.push_back(text);
  } else if (boxOtherwise) {
    platform::Alert(text);
  }
}

// The slot is emptied, not removed, so the indices that RemoveDuplicatePartPins keeps in its map
// stay valid. The Release gives up the reference that RestorePartPinsDB took with Retain.
void EmptyPinSlot(skemora::CTypedElementList<CPartPin>& pins, int index) {
  CPartPin* pin = pins.GetAt(index);
  pins.SetAt(index, nullptr);
  if (pin) pin->Release();
}

// The part pin of the current [partPins] row, or none when the row names nothing.
CPartPin* PinOfRow(CPartTemplate& part, const common::CPartPinSet& row) {
  // Owned here until the release at the end, so the early return for a row naming nothing frees
  // the pin.
  auto pin = std::make_unique<CPartPin>();
  pin->m_template = &part;
  pin->m_packagePins = row.m_packagePins;
  pin->m_type = row.m_type;
  pin->m_name = row.m_name;
  pin->m_group = row.m_group;
  pin->m_bitNumber = row.m_SymbolBitNum > kLargestCount ? 0 : row.m_SymbolBitNum;
  pin->m_legacyNumber1 = static_cast<std::int32_t>(row.m_partID);
  pin->m_modelPinID = static_cast<std::int32_t>(row.m_modelPinID);
  pin->m_symbolPinID = static_cast<std::int32_t>(row.m_symbolPinID);
  // The group needs its final spelling before the two lookups below, which search by id and group.
  // An empty group becomes "A", and "common" in any case becomes "COM".
  if (pin->m_group.empty())
    pin->m_group = "A";
  else if (platform::IEquals(pin->m_group, "COMMON"))
    pin->m_group = "COM";
  const CBehPin* model = part.FindModelPinByID(pin->m_modelPinID, pin->m_group);
  const skemora::TGraphicObject* symbol = part.FindSymbolPinByID(pin->m_symbolPinID, pin->m_group);
  const std::string symbolName =
      symbol ? static_cast<const skemora::CPin*>(symbol)->GetName() : std::string();
  // The row holds ids, so the model and symbol pin names are filled in from what the lookups
  // found. A found model pin also gives the active flag. A pin with pads but no model pin is made
  // inactive; one with only a symbol pin is reported yet still returned.
  if (model) {
    pin->m_modelPinName = model->name;
    pin->m_active = model->active;
    if (symbol) pin->m_symbolPinName = symbolName;
  } else if (symbol) {
    pin->m_symbolPinName = symbolName;
    if (pin->m_packagePins.empty())
      ReportPinProblem(PartText(kPartPinProblemFormat, symbolName, part.deviceName), false);
    else
      pin->m_active = 0;
  } else if (!pin->m_packagePins.empty()) {
    pin->m_active = 0;
  } else {
    ReportPinProblem(PartText(kPartPinsProblemFormat, part.deviceName), true);
    return nullptr;
  }
  // Only the symbol pin's name stands in for a missing name, so an unnamed pin without a symbol
  // pin stays unnamed.
  if (pin->m_name.empty()) pin->m_name = pin->m_symbolPinName;
  return pin.release();
}

// One pass in list order: a pin naming nothing goes; of pins equal in model pin, symbol pin,
// pads and group the later goes; of two with the same model and symbol pin, one without pads
// goes when the other has them.
void RemoveDuplicatePartPins(skemora::CTypedElementList<CPartPin>& pins) {
  // One map serves two kinds of key: model pin, symbol pin, pads and group for exact repeats, and
  // model pin with symbol pin for the pads rule. Say slot 0 is CLK/C without pads and slot 1 is
  // CLK/C with pads 3, both in group A. The full keys differ, the pair key leads back to slot 0,
  // and slot 0 is emptied because only slot 1 has pads.
  std::map<std::string, int> seen;
  for (int i = 0; i < pins.GetSize(); ++i) {
    const CPartPin* pin = pins.GetAt(i);
    if (!pin) continue;
    if (pin->m_modelPinName.empty() && pin->m_symbolPinName.empty() && pin->m_name.empty()) {
      EmptyPinSlot(pins, i);
      continue;
    }
    const std::string pair = pin->m_modelPinName + "\t" + pin->m_symbolPinName;
    if (!seen.emplace(pair + "\t" + pin->m_packagePins + pin->m_group, i).second) {
      EmptyPinSlot(pins, i);
      continue;
    }
    const auto [at, added] = seen.emplace(pair, i);
    if (added) continue;
    if (pin->m_packagePins.empty()) {
      EmptyPinSlot(pins, i);
    } else if (const CPartPin* earlier = pins.GetAt(at->second);
               earlier && earlier->m_packagePins.empty()) {
      // The pair key keeps pointing at the emptied slot, which is why the earlier pin is tested
      // for null. Pins of one pair that have different pads all stay.
      EmptyPinSlot(pins, at->second);
    }
  }
}

// The shared set positioned on the id, or false (the set closed).
bool SeekPartRow(common::CParts& set, std::int64_t id) {
  // On success the set stays open on the row, and closing it is up to the caller.
  if (SeekByID(set, id) && !set.IsEOF()) return true;
  set.CloseIfOpen();
  return false;
}

}  // namespace

// A negative id stands for no model and is answered without a lookup.
CBehavior* RestoreModelByID(std::int64_t id) { return id < 0 ? nullptr : CreateBehaviorByID(id); }

// With seek true the set is positioned and closed here. With seek false the caller has already
// placed it on the row of this id and closes it afterwards, as RestoreByName does. A row that is
// not found leaves the part as it was.
void RestoreDB(CPartTemplate& part, common::CParts& set, std::int64_t id, bool seek,
               bool withSubParts) {
  if (seek && !SeekPartRow(set, id)) return;
  if (!set.IsOpen() || set.IsEOF()) return;
  // The column states the opposite of the field, so the value is turned round here and again in
  // FillPartRow.
  part.isDevice = set.m_IsNotDevice ? 0 : 1;
  part.eagleCategory = set.m_eagleCat;
  part.keywords = set.m_Keywords;
  part.nameIndex = set.m_NameIndex;
  part.description = set.m_Description;
  part.deviceName = set.m_Device_Name;
  part.refRoot = set.m_Sch_Name;
  part.familyName = set.m_Family_Name;
  part.status = set.m_Status;
  part.packageName = set.m_Package;
  part.partsPerPackage =
      set.m_PartsPerPkg > kLargestCount ? 0 : static_cast<std::int32_t>(set.m_PartsPerPkg);
  part.value = set.m_Value;
  part.categoryID = static_cast<std::int32_t>(set.m_CategoryID);
  part.manufacturerID = static_cast<std::int32_t>(set.m_ManufacturerID);
  // Both ids are copied out of the row before the name lookups and nested restores run, so later
  // steps do not depend on where the set stands.
  const std::int64_t symbolID = set.m_SymbolID;
  const std::int64_t modelID = set.m_modelID;
  part.category = CategoryIDtoName(part.categoryID);
  part.manufacturer = ManufacturerIDtoName(part.manufacturerID);
  // The id must be set before the sub-parts and part pins are read, since both select their rows
  // by part.GetID().
  part.SetID(static_cast<int>(id));

  // A row without a symbol ends the restore here: the plain fields are filled, but model, package,
  // sub-parts and pins are not read.
  if (symbolID < 0) {
    part.SetSymbol(nullptr);
    if (seek) set.CloseIfOpen();
    return;
  }
  part.symbolID = static_cast<std::int32_t>(symbolID);
  skemora::objectrestore::SymbolRestore restored =
      skemora::objectrestore::RestoreSymbolByID(skemora::CPartsDatabase::Current(), symbolID, true);
  // The name is taken first because the next line moves the symbol out of restored.
  part.symbolName = restored.symbol->GetName();
  part.SetSymbol(std::move(restored.symbol));

  part.modelID = static_cast<std::int32_t>(modelID);
  // modelID ends up as the id of the model actually restored, or -1 when there is none, whatever
  // the row said.
  CBehavior* model = modelID >= 0 ? RestoreModelByID(modelID) : nullptr;
  if (model) {
    part.modelName = model->GetName();
    part.modelID = static_cast<std::int32_t>(model->dbID);
    part.SetBehavior(model);
  } else {
    part.modelID = -1;
  }

  // The part gets a package object even when the row names none; it is then left unfilled.
  auto* package = new skemora::CPackage();
  part.SetPackage(package);
  if (!part.packageName.empty())
    RestoreDB(*package, std::string(platform::Trim(part.packageName)));

  // RestoreSubPartMap restores each sub-part with withSubParts false, so nesting stops after one
  // level.
  if (withSubParts) RestoreSubPartMap(part);
  // Symbol and model must already be set, because PinOfRow turns the stored pin ids into names by
  // searching them.
  RestorePartPinsDB(part);
  SetDefaultPrefix(part);
  if (seek) set.CloseIfOpen();
  AssignPinTypes(part, true);
  RestoreADPinMap(part);
  NormalizePinNames(part);
  RebuildAllTemplatePins(part);
}

bool RestoreByName(CPartTemplate& part, common::CParts& set, const std::string& name, bool seek) {
  if (seek && !(SeekByIndex(set, "Device Name", name) && !set.IsEOF())) {
    set.CloseIfOpen();
    return false;
  }
  if (!set.IsOpen() || set.IsEOF()) return false;
  // The set already stands on the row, so RestoreDB must not seek again. The result is true once
  // the row is found, even if RestoreDB stops early for lack of a symbol.
  RestoreDB(part, set, set.m_id, false, true);
  set.CloseIfOpen();
  return true;
}

// A shorter restore around a symbol the caller supplies: the row's own symbol id is ignored, and
// package, sub-parts and the analog/digital pin map are not read.
void RestoreWithSymbol(CPartTemplate& part, common::CParts& set, std::int64_t id, bool useNames,
                       skemora::CSymbolTemplate* symbol) {
  if (!SeekPartRow(set, id)) return;
  part.keywords = set.m_Keywords;
  part.description = set.m_Description;
  part.deviceName = set.m_Device_Name;
  part.refRoot = set.m_Sch_Name;
  part.status = set.m_Status;
  const std::int64_t modelID = set.m_modelID;
  if (useNames && symbol) part.symbolName = symbol->GetName();
  if (useNames) part.modelName = SimModelIDToName(modelID);
  part.SetID(static_cast<int>(id));
  part.ShareSymbol(symbol);
  if (modelID != -1) {
    CBehavior* model = RestoreModelByID(modelID);
    part.SetBehavior(model);
    // The model's pins are read before the part pins, which look them up by id.
    if (model) model->RestorePinsByParent(model->dbID);
  }
  RestorePartPinsDB(part);
  SetDefaultPrefix(part);
  set.CloseIfOpen();
}

// The result speaks for the symbol only. A model name that is not found leaves modelID unchanged
// and gives no message.
bool ResolveIDs(CPartTemplate& part) {
  common::CSimModSet& models = *PartSets().GetSimModelSet();
  if (SeekByIndex(models, "Name", part.modelName) && !models.IsEOF())
    part.modelID = static_cast<std::int32_t>(models.m_id);
  models.CloseIfOpen();
  common::CSymbSet& symbols = *PartSets().GetSymbolSet();
  if (SeekByIndex(symbols, "symbol name", part.symbolName) && !symbols.IsEOF()) {
    part.symbolID = static_cast<std::int32_t>(symbols.m_id);
    symbols.CloseIfOpen();
    return true;
  }
  symbols.CloseIfOpen();
  platform::Alert(PartText(kPartSymbolNotFoundFormat, part.deviceName, part.symbolName));
  part.symbolID = -1;
  return false;
}

void RestorePartPinsDB(CPartTemplate& part) {
  common::CPartPinSet& set = *PartSets().GetPartPinSet();
  // Closed first so that Open runs with the new filter; the set is shared and may still hold
  // another part's rows.
  set.CloseIfOpen();
  set.m_filter = db::Condition::Eq("partID", std::int64_t{part.GetID()});
  set.m_sort.clear();
  set.Open();
  for (; !set.IsEOF(); set.MoveNext())
    if (CPartPin* pin = PinOfRow(part, set)) {
      // The part's list holds its own reference, and the pin is told the index at which it was
      // added.
      pin->Retain();
      pin->SetListIndex(part.partPins.Add(pin));
    }
  RemoveDuplicatePartPins(part.partPins);
  set.CloseIfOpen();
  if (part.partPins.GetSize() == 0 && !part.GetSymbol())
    platform::Alert(PartText(kNoPinsWithoutSymbolFormat, part.deviceName));
}

void RestoreSubPartMap(CPartTemplate& part) {
  KettrinContext& app = KettrinContext::Get();
  // A set of its own, because RestoreDB's set is still open on the parent's row while the
  // sub-parts are read.
  common::CParts parts(app.GetDatabase());
  common::CDevicePartMapSet& map = *PartSets().GetDevicePartMapSet();
  map.m_filter = db::Condition::Eq("[Device ID]", std::int64_t{part.GetID()});
  map.m_sort.clear();
  if (map.IsOpen())
    map.Requery();
  else
    map.Open();
  // The rows first: each sub-part's restore moves the shared sets.
  struct SubPartRow {
    std::int64_t partID;
    int groupStart;
    int groups;
  };
  std::vector<SubPartRow> rows;
  for (; !map.IsEOF(); map.MoveNext())
    if (map.m_Part_ID >= 0) rows.push_back({map.m_Part_ID, map.m_Group_Start, map.m_nGroups});
  map.CloseIfOpen();
  for (const SubPartRow& row : rows) {
    auto sub = std::make_unique<CPartTemplate>();
    RestoreDB(*sub, parts, row.partID, true, false);
    // The map row overrides the section count that RestoreDB read from the sub-part's own row, so
    // this has to come after it.
    sub->partsPerPackage = row.groups;
    sub->firstSection = row.groupStart;
    part.subParts.push_back(std::move(sub));
  }
}

void RestoreADPinMap(CPartTemplate& part) {
  const CBehavior* model = part.GetBehavior();
  if (!model) return;
  // The side of the part's own model chooses both the column to filter by and the column that
  // names the counterpart.
  const bool analog = model->IsAnalog();
  common::CADmodelMapSet& set = *PartSets().GetADmodelMapSet();
  set.CloseIfOpen();
  set.m_filter = db::Condition::Eq(analog ? "[Analog ID]" : "[Digital ID]",
                                   std::int64_t{part.modelID});
  set.m_sort.clear();
  set.Open();
  if (!set.IsEOF()) {
    // The first row alone decides the counterpart; the pin names are taken from all the rows.
    const std::int64_t otherID = analog ? set.m_Digital_ID : set.m_Analog_ID;
    // The counterpart's restore moves other sets only; the rows are read first all the same.
    std::vector<std::pair<std::string, std::string>> pins;
    for (; !set.IsEOF(); set.MoveNext()) pins.emplace_back(set.m_Analog_pin_name, set.m_Digital_pin_name);
    set.CloseIfOpen();
    part.SetAltBehavior(RestoreModelByID(otherID));
    for (const auto& [analogPin, digitalPin] : pins) {
      // Both directions are filled so that a pin can be looked up from either side. If a name
      // occurs twice, the later row wins.
      part.analogToDigital[analogPin] = digitalPin;
      part.digitalToAnalog[digitalPin] = analogPin;
    }
  }
  set.CloseIfOpen();
}

}  // namespace kettrin
