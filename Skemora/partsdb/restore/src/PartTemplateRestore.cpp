// The part template read from the parts database: the Parts row, the symbol in the chosen
// standard, the behaviours of both modes with their pin-name maps, the package, the sections
// of a multi-section device, the part pins and the symbol entered in the current document.
#include <exception>
#include <map>
#include <memory>
#include <string>

#include "platform/Contexts.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/TemplateRestore.h"

namespace skemora {

namespace db = platform::db;

TemplateRestoreContext& TemplateRestores() {
  static TemplateRestoreContext context;
  static const bool registered = platform::AddContextReset([] { context.Reset(); });
  (void)registered;
  return context;
}

namespace {

constexpr std::int64_t kMaxCount = 10000;

// The row's library name, trimmed; empty for a file without the column (opened read-only, so
// never upgraded).
std::string LibraryNameOf(const CParts& parts) {
  try {
    return std::string(platform::Trim(parts.GetText("[library Name]")));
  } catch (const platform::db::DbError&) {
    return {};
  }
}
constexpr int kStandardDin = 1;
constexpr int kStandardIeee = 2;

// Whether the shared Symbols set finds a row of exactly that name; the set stays on it.
bool SymbolExists(CSymbSet& set, const std::string& name) {
  set.CloseIfOpen();
  set.m_filter = db::Condition::Eq("[Symbol Name]", name);
  set.m_sort.clear();
  set.Open(db::OpenType::Dynaset);
  return !set.IsEOF();
}

// The symbol of the standard the control is set to: the IEEE variant for IEEE, the DIN one
// (else the IEEE one) for DIN, the plain symbol for ANSI. failed is set when the replacement
// could not be read.
std::unique_ptr<CSymbolTemplate> ChooseSymbolVariant(std::unique_ptr<CSymbolTemplate> symbol,
                                                     bool& failed) {
  CSymbSet* set = CPartsDatabase::Current().GetSymbSet();
  if (!set || !symbol->restored) return symbol;
  int standard = DocContext().settings.symbolClass;
  if (standard != kStandardDin && standard != kStandardIeee) standard = 0;
  const std::string name = symbol->GetName();
  const std::string lower = platform::AsciiLower(name);
  const bool ieee = lower.find(" ieee") != std::string::npos;
  const bool din = lower.find(" din") != std::string::npos;
  std::string candidate;
  bool positioned = false;
  if (standard == kStandardIeee) {
    if (!ieee && SymbolExists(*set, name + " IEEE")) candidate = name + " IEEE";
    positioned = true;
  } else if (standard == kStandardDin) {
    if (!din) {
      if (SymbolExists(*set, name + " DIN"))
        candidate = name + " DIN";
      else if (!ieee && SymbolExists(*set, name + " IEEE"))
        candidate = name + " IEEE";
    }
    positioned = true;
  } else if (ieee || din) {
    // The suffix goes by length: " ieee" when there is one, else " din".
    const std::string plain = name.substr(0, name.size() - (ieee ? 5 : 4));
    if (SymbolExists(*set, plain)) candidate = plain;
  }
  if (!candidate.empty()) {
    auto replacement = std::make_unique<CSymbolTemplate>(candidate);
    if (!replacement->Restore(candidate, positioned)) failed = true;
    symbol = std::move(replacement);
  }
  set->CloseIfOpen();
  set->m_filter = {};
  return symbol;
}

std::string SymbolPinName(const TGraphicObject* pin) {
  return static_cast<const CPin*>(pin)->GetName();
}

// The name a model pin has in the symbol-only pass: its alias, else its name.
std::string ModelPinAlias(const CBehPin& pin) {
  return pin.symbolPin.empty() ? pin.name : pin.symbolPin;
}

// The Sym_Pins name of a symbol pin row; empty when there is no such row.
std::string StoredSymbolPinName(std::int64_t symbolPinID) {
  CPinSet* set = CPartsDatabase::Current().GetPinSet();
  if (!set) return {};
  std::string name;
  set->CloseIfOpen();
  set->m_filter = db::Condition::Eq("ID", symbolPinID);
  set->m_sort.clear();
  try {
    set->Open();
  } catch (const std::exception&) {
  }
  if (set->IsOpen() && !set->IsEOF()) name = set->m_PinName;
  set->CloseIfOpen();
  set->m_filter = {};
  return name;
}

bool SamePin(const CPartPin& a, const CPartPin& b) {
  return platform::IEquals(a.m_modelPinName, b.m_modelPinName) &&
         platform::IEquals(a.m_symbolPinName, b.m_symbolPinName) &&
         platform::IEquals(a.m_packagePins, b.m_packagePins) && a.m_bitNumber == b.m_bitNumber;
}

void RemovePin(CTypedElementList<CPartPin>& pins, int index) {
  if (CPartPin* pin = pins.GetAt(index)) pin->Release();
  pins.SetAt(index, nullptr);
}

// The behaviour of the other mode from the first [AD Model Map] row of the behaviour, and the
// pin-name maps from every row (a later row of the same pin name wins).
void RestoreOtherMode(CPartTemplate& t) {
  CBehavior* behavior = t.GetBehavior();
  const bool analog = behavior->IsAnalog();
  if (!analog && !behavior->IsDigital()) return;
  CADmodelMapSet set(CPartsDatabase::Current().GetDatabase());
  set.m_filter =
      db::Condition::Eq(analog ? "[Analog ID]" : "[Digital ID]", std::int64_t{t.modelID});
  set.Open(db::OpenType::Dynaset);
  if (!set.IsEOF()) {
    const std::int64_t otherID = analog ? set.m_Digital_ID : set.m_Analog_ID;
    if (const auto& restore = TemplateRestores().restoreBehaviorDB)
      if (CBehavior* other = restore(otherID)) t.SetAltBehavior(other);
    for (; !set.IsEOF(); set.MoveNext()) {
      t.analogToDigital[set.m_Analog_pin_name] = set.m_Digital_pin_name;
      t.digitalToAnalog[set.m_Digital_pin_name] = set.m_Analog_pin_name;
    }
  }
  set.Close();
}

// The part pin of a [partPins] row, appended unless the row makes none or, with model and
// symbol pin found, an equal pin is there.
void AddPinOfRow(CPartTemplate& t, const CPartPinSet& row, CPartPin& working, bool symbolOnly) {
  working.m_modelPinName.clear();
  working.m_symbolPinName.clear();
  working.m_name = row.m_name;
  working.m_group = row.m_group;
  working.m_type = row.m_type;
  working.m_modelPinID = static_cast<std::int32_t>(row.m_modelPinID);
  working.m_symbolPinID = static_cast<std::int32_t>(row.m_symbolPinID);
  if (!symbolOnly) {
    if (working.m_group.empty())
      working.m_group = "A";
    else if (platform::IEquals(working.m_group, "COMMON"))
      working.m_group = "COM";
  }
  const CBehPin* modelPin = t.FindModelPinInSubPart(working.m_modelPinID, working.m_group);
  working.m_modelPinIndex = modelPin ? modelPin->ordinal : -1;
  const TGraphicObject* symbolPin =
      t.FindSymbolPinInSubPart(working.m_symbolPinID, working.m_group);
  if (!symbolPin && !symbolOnly && working.m_symbolPinID > -1) {
    // A pin of another copy of the symbol: found by its stored name.
    const std::string stored = StoredSymbolPinName(working.m_symbolPinID);
    if (!stored.empty()) symbolPin = t.FindSymbolPin(stored);
    if (symbolPin) working.m_symbolPinID = static_cast<const CPin*>(symbolPin)->GetDatabaseID();
  }
  working.m_packagePins = row.m_packagePins;
  working.m_bitNumber = row.m_SymbolBitNum > kMaxCount ? 0 : row.m_SymbolBitNum;

  if (modelPin && symbolPin) {
    working.m_modelPinName = symbolOnly ? ModelPinAlias(*modelPin) : modelPin->name;
    working.m_active = modelPin->active;
    working.m_symbolPinName = SymbolPinName(symbolPin);
    for (CElementInList* e : t.partPins.Slots())
      if (e && SamePin(*static_cast<CPartPin*>(e), working)) return;
  } else if (symbolPin && working.m_modelPinID == -1) {
    working.m_symbolPinName = SymbolPinName(symbolPin);
    working.m_active = 0;
  } else if (!symbolPin && !modelPin && !working.m_packagePins.empty()) {
    working.m_active = 0;
  } else {
    return;
  }
  auto* pin = new CPartPin(working);
  pin->Retain();
  if (pin->m_name.empty()) pin->m_name = pin->m_symbolPinName;
  pin->SetListIndex(t.partPins.Add(pin));
}

// Removes pins without any name, a pin equal to an earlier one in model pin, symbol pin,
// package pins and group, and of two with the same model and symbol pin the one without
// package pins.
void RemoveDuplicatePins(CTypedElementList<CPartPin>& partPins) {
  std::map<std::string, int> seen;
  for (int i = 0; i < partPins.GetSize(); ++i) {
    const CPartPin* pin = partPins.GetAt(i);
    if (!pin) continue;
    if (pin->m_modelPinName.empty() && pin->m_symbolPinName.empty() && pin->m_name.empty()) {
      RemovePin(partPins, i);
      continue;
    }
    const std::string pair = pin->m_modelPinName + "\t" + pin->m_symbolPinName;
    const std::string whole = pair + "\t" + pin->m_packagePins + pin->m_group;
    if (!seen.emplace(whole, i).second) {
      RemovePin(partPins, i);
      continue;
    }
    const auto [at, added] = seen.emplace(pair, i);
    if (added) continue;
    if (pin->m_packagePins.empty()) {
      RemovePin(partPins, i);
    } else if (const CPartPin* earlier = partPins.GetAt(at->second);
               earlier && earlier->m_packagePins.empty()) {
      // The earlier pin had no package pins: this one takes its place.
      RemovePin(partPins, at->second);
    }
  }
}

}  // namespace

// --- Part template -------------------------------------------------------------------------

bool CPartTemplate::RestoreFull(std::int64_t id, bool seek, bool withSubParts) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CParts* parts = pdb.GetPartsSet();
  if (!parts) {
    if (seek) platform::Alert(kPartNotFound);
    return false;
  }
  try {
    if (seek) {
      parts->CloseIfOpen();
      if (!SeekRecordByID(*parts, id)) {
        parts->CloseIfOpen();
        platform::Alert(kPartNotFound);
        return false;
      }
    } else if (!parts->IsOpen() || parts->IsEOF()) {
      platform::Alert(kPartNotFound);
      return false;
    }
    isDevice = parts->m_IsNotDevice ? 0 : 1;
    keywords = parts->m_Keywords;
    nameIndex = parts->m_NameIndex;
    libraryName = LibraryNameOf(*parts);
    eagleCategory = parts->m_eagleCat;
    description = parts->m_Description;
    deviceName = parts->m_Device_Name;
    refRoot = std::string(platform::Trim(parts->m_Sch_Name));
    familyName = parts->m_Family_Name;
    packageName = parts->m_Package;
    value = parts->m_Value;
    partsPerPackage =
        parts->m_PartsPerPkg > kMaxCount ? 0 : static_cast<std::int32_t>(parts->m_PartsPerPkg);
    categoryID = static_cast<std::int32_t>(parts->m_CategoryID);
    manufacturerID = static_cast<std::int32_t>(parts->m_ManufacturerID);
    symbolID = static_cast<std::int32_t>(parts->m_SymbolID);
    modelID = static_cast<std::int32_t>(parts->m_modelID);
    SetID(static_cast<int>(id));
    parts->CloseIfOpen();
    CategoryIDtoName(categoryID, category);
    ManufacturerIDtoName(manufacturerID, manufacturer);

    if (symbolID < 0) {
      SetSymbol(nullptr);
      return false;
    }
    bool failed = false;
    auto symbol = std::make_unique<CSymbolTemplate>();
    // A missing row leaves an empty symbol; one that fails part-way has said so.
    if (!symbol->Restore(symbolID) && symbol->restored) failed = true;
    SetSymbol(ChooseSymbolVariant(std::move(symbol), failed));
    symbolID = GetSymbol()->symbolID;
    symbolName = GetSymbol()->GetName();

    const TemplateRestoreContext& services = TemplateRestores();
    CBehavior* behavior = nullptr;
    if (modelID >= 0 && services.restoreBehaviorDB) behavior = services.restoreBehaviorDB(modelID);
    if (behavior) {
      SetBehavior(behavior);
      modelName = behavior->GetName();
      modelID = behavior->dbID;
      RestoreOtherMode(*this);
    } else {
      modelID = -1;
    }

    if (!packageName.empty() && services.restorePackage)
      if (CElementInList* package = services.restorePackage(packageName)) SetPackage(package);
    if (withSubParts) RestoreSubParts();
    if (!RestorePartPinsDB()) failed = true;
    AdjustEaglePinLabels();

    if (CCktDoc* doc = Context().currentDocument; doc && GetSymbol()) {
      CSymbol entered(*GetSymbol());
      std::string name = symbolName;
      doc->AddSymbol(entered, name);
      symbolName = name;
      GetSymbol()->SetName(name);
    }
    return !failed;
  } catch (const std::exception&) {
    parts->CloseIfOpen();
    platform::Alert(kRestoreFullByIDFailed);
    return false;
  }
}

bool CPartTemplate::RestoreFull(const std::string& name) {
  CParts* parts = CPartsDatabase::Current().GetPartsSet();
  if (!parts) return false;
  try {
    parts->CloseIfOpen();
    if (!SeekRecordByName(*parts, "Device Name", name)) {
      parts->CloseIfOpen();
      return false;
    }
    const bool restored = RestoreFull(parts->m_id, false, true);
    parts->CloseIfOpen();
    return restored;
  } catch (const std::exception&) {
    parts->CloseIfOpen();
    platform::Alert(kRestoreFullByNameFailed);
    return false;
  }
}

void CPartTemplate::RestoreSubParts() {
  CDevicePartMapSet* set = CPartsDatabase::Current().GetDevicePartMapSet();
  if (!set) return;
  set->m_filter = db::Condition::Eq("[Device ID]", std::int64_t{partID});
  set->m_sort.clear();
  if (set->IsOpen())
    set->Requery();
  else
    set->Open(db::OpenType::Dynaset);
  // The rows first: each section's restore repositions the shared sets.
  struct Row {
    std::int64_t partID;
    int groupStart;
    int groups;
  };
  std::vector<Row> rows;
  for (; !set->IsEOF(); set->MoveNext())
    rows.push_back({set->m_Part_ID, static_cast<std::int16_t>(set->m_Group_Start),
                    static_cast<std::int16_t>(set->m_nGroups)});
  set->CloseIfOpen();
  for (const Row& row : rows) {
    auto section = std::make_unique<CPartTemplate>(GetDocument());
    section->RestoreFull(row.partID, true, false);
    section->partsPerPackage = row.groups;
    section->firstSection = row.groupStart;
    subParts.push_back(std::move(section));
  }
}

bool CPartTemplate::RestorePartPinsDB() {
  CPartPinSet* set = CPartsDatabase::Current().GetPartPinSet();
  if (!set) return true;
  bool complete = true;
  set->CloseIfOpen();
  set->m_filter = db::Condition::Eq("partID", std::int64_t{partID});
  set->m_sort.clear();
  try {
    set->Open();
  } catch (const std::exception&) {
  }
  if (!set->IsOpen()) {
    try {
      set->Open();
    } catch (const std::exception&) {
      platform::Alert(kPartPinsOpenFailed);
      complete = false;
    }
  }
  if (set->IsOpen()) {
    const bool symbolOnly = modelID == -1 && symbolID >= 0 && !set->IsEOF();
    CPartPin working;
    try {
      for (; !set->IsEOF(); set->MoveNext()) AddPinOfRow(*this, *set, working, symbolOnly);
    } catch (const std::exception&) {
      platform::Alert(kRestorePartPinsFailed);
      complete = false;
    }
    set->CloseIfOpen();
  }
  set->m_filter = {};
  RemoveDuplicatePins(partPins);
  return complete;
}

}  // namespace skemora
