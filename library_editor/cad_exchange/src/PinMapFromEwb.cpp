// The EWB pin map built from the [EWBpartMatch] pairs, over the application's record sets.
#include "kettrin/PinMapFromEwb.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/PartsRecordSets.h"
#include "kettrin/EwbPinMatching.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelTypes.h"
#include "kettrin/RecordSetSeek.h"
#include "platform/Database.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"

namespace kettrin {

namespace db = platform::db;

namespace {

// Stands in a row's text field when the list that should fill it is shorter than the logical
// pinout, so the pin still gets a row.
constexpr const char* kNoEntry = "???";

// Held by value, so the pairs outlive the record set they were read from.
struct EwbMatchPair {
  std::string qvPart, ewbPart;
};

// The lists run parallel by index to logical, but each comes from its own text field and can be
// shorter; bounds are checked before reading the others by a logical index.
struct EwbComponentPins {
  std::string package;
  std::vector<std::string> logical, physical, groups, types;
};

struct EwbPinMapRow {
  std::string logicalPin, packagePin, group, pinType, modelPin;
  bool matched = false;
};

// The sets are shared across the application, so the filter and sort left by an earlier user are
// both replaced. An open set is closed first, and the new filter applies from Open.
void ReopenFiltered(common::CRecordSetBase& set, db::Condition filter) {
  set.CloseIfOpen();
  set.m_filter = std::move(filter);
  set.m_sort.clear();
  set.Open();
}

// Leaves no filter behind for the next user of the shared set.
void CloseUnfiltered(common::CRecordSetBase& set) {
  set.CloseIfOpen();
  set.m_filter = {};
}

// Closes the sets the build used however it ends.
struct EwbPinMapSetsCloser {
  common::CPartsRecordSets& sets;
  ~EwbPinMapSetsCloser() {
    CloseUnfiltered(*sets.GetEWBpartsSet());
    CloseUnfiltered(*sets.GetPinsSet());
    CloseUnfiltered(*sets.GetPartPinSet());
    CloseUnfiltered(*sets.GetPartsSet());
    CloseUnfiltered(*sets.GetPartMatchSet());
    CloseUnfiltered(*sets.GetEWBPinMapSet());
  }
};

// Reads the whole table before any pair is worked on, so the long loop in BuildEwbPinMap doesn't
// depend on this set's position or on its staying open.
std::vector<EwbMatchPair> ReadMatchPairs(common::CPartMatchSet& matches) {
  ReopenFiltered(matches, {});
  std::vector<EwbMatchPair> pairs;
  for (; !matches.IsEOF(); matches.MoveNext()) pairs.push_back({matches.m_QV_part, matches.m_EWB_part});
  matches.CloseIfOpen();
  return pairs;
}

// Takes the first row when several share the name. On false, out is left as it was. The set stays
// open here and is closed by EwbPinMapSetsCloser.
bool ReadEwbComponent(common::CEWBpartsSet& ewb, const std::string& name, EwbComponentPins& out) {
  ReopenFiltered(ewb, db::Condition::Eq("[Component_Name]", name));
  if (ewb.IsEOF()) return false;
  out.package = ewb.m_Package_Type;
  SplitLines(ewb.m_Logical_Pinout, out.logical);
  SplitLines(ewb.m_Physical_Pinout, out.physical);
  SplitLines(ewb.m_Pin_Group, out.groups);
  SplitLines(ewb.m_Pin_Type, out.types);
  return true;
}

// The name after the first ";", trimmed of blanks.
std::string ModelPinNameOf(std::string name) {
  // "R1; A " loses everything through the semicolon, leaving " A ", and then gives "A". A name
  // without a semicolon is only trimmed.
  if (const std::size_t semi = name.find(';'); semi != std::string::npos) name.erase(0, semi + 1);
  const std::size_t first = name.find_first_not_of(" \t");
  // An empty or blank name ends here, because substr with npos as its start would throw.
  if (first == std::string::npos) return {};
  return name.substr(first, name.find_last_not_of(" \t") - first + 1);
}

// One name per [partPins] row in table order; a model pin found in neither table is told and
// left out, so the later ones move up. A model not in SimModels reads the analog Pins table.
std::vector<std::string> ReadModelPinNames(common::CPartsRecordSets& sets, std::int64_t partID,
                                           std::int64_t modelID) {
  common::CSimModSet& models = *sets.GetSimModelSet();
  bool digital = false;
  if (SeekByID(models, modelID) && !models.IsEOF()) {
    const int kind = ModelTypeToBehaviorKind(static_cast<unsigned>(models.m_Internal_Type));
    // A range test: it relies on the digital kinds being consecutive values between these two. A
    // model that isn't found leaves digital false.
    digital = kind >= kKindDigitalPlain && kind <= kKindDigitalSubcircuit;
  }
  common::CPartPinSet& partPins = *sets.GetPartPinSet();
  ReopenFiltered(partPins, db::Condition::Eq("[partID]", partID));
  // The ids are collected first, so the seeks below don't depend on the position in partPins.
  std::vector<std::int64_t> ids;
  for (; !partPins.IsEOF(); partPins.MoveNext()) ids.push_back(partPins.m_modelPinID);

  std::vector<std::string> names;
  for (const std::int64_t id : ids) {
    if (digital) {
      common::CDigModelPinSet& pins = *sets.GetDigModelPinSet();
      if (SeekByID(pins, id) && !pins.IsEOF()) {
        names.push_back(ModelPinNameOf(pins.m_PinName));
        // Skips the alert at the end of the loop, which both branches share for a failed seek.
        continue;
      }
    } else {
      common::CPins& pins = *sets.GetPinsSet();
      if (SeekByID(pins, id) && !pins.IsEOF()) {
        names.push_back(ModelPinNameOf(pins.m_name));
        continue;
      }
    }
    platform::Alert(kEwbModelPinNotFound);
  }
  return names;
}

// Exactly two letters in either case: "nc" passes, "NC1" does not.
bool IsNoConnect(const std::string& name) {
  return name.size() == 2 && (name[0] == 'N' || name[0] == 'n') && (name[1] == 'C' || name[1] == 'c');
}

// After the matching call, matched and modelPins are both read by logical pin index. modelPins is
// this function's own copy, so the caller's list is untouched by the matching.
std::vector<EwbPinMapRow> MatchedPinRows(const EwbComponentPins& component, std::vector<std::string> modelPins) {
  std::vector<std::uint16_t> matched;
  MatchLogicalToModelPins(component.logical, component.groups, modelPins, matched);
  std::vector<EwbPinMapRow> rows;
  for (std::size_t i = 0; i < component.logical.size(); ++i) {
    const bool isMatched = i < matched.size() && matched[i] != 0;
    // An unconnected pin is dropped only when nothing matched it; a matched pin named NC keeps its
    // row.
    if (!isMatched && IsNoConnect(component.logical[i])) continue;
    EwbPinMapRow row;
    row.logicalPin = component.logical[i];
    if (i < component.physical.size()) {
      row.packagePin = component.physical[i];
      row.matched = isMatched;
      row.group = GetPinGroupLetter(i, component.groups);
      row.pinType = i < component.types.size() ? component.types[i] : kNoEntry;
    } else {
      row.packagePin = row.group = row.pinType = kNoEntry;
    }
    row.modelPin = i < modelPins.size() ? modelPins[i] : kNoEntry;
    rows.push_back(std::move(row));
  }
  return rows;
}

// The pair's earlier rows give way to these, all or nothing.
void StorePairRows(common::CEWBPinMapSet& set, const EwbMatchPair& pair, const std::string& package,
                   const std::vector<EwbPinMapRow>& rows) {
  db::Database& database = *set.GetDatabase();
  db::Transaction transaction(database);
  {
    // A second set does the deleting, so the filter of the open set used for adding needn't
    // change. The block ends its life before the first AddNew.
    common::CEWBPinMapSet earlier(&database);
    earlier.m_filter =
        db::Condition::Eq("[QV part]", pair.qvPart) && db::Condition::Eq("[EWB part]", pair.ewbPart);
    earlier.Open();
    for (; !earlier.IsEOF(); earlier.MoveNext()) earlier.Delete();
  }
  for (const EwbPinMapRow& row : rows) {
    set.AddNew();
    set.m_QV_part = pair.qvPart;
    set.m_EWB_part = pair.ewbPart;
    set.m_EWB_package = package;
    set.m_EWB_model_Pin = row.logicalPin;
    set.m_EWB_package_Pin = row.packagePin;
    set.m_Is_Matched = row.matched;
    set.m_Group = row.group;
    set.m_PinType = row.pinType;
    set.m_QV_model_Pin = row.modelPin;
    set.Update();
  }
  // Reached only when each row went in; a DbError before it skips the commit and is handled by
  // BuildEwbPinMap.
  transaction.Commit();
}

}  // namespace

// Takes each pair through component lookup, device lookup, pin matching and storage. A pair whose
// component is missing is skipped silently, one whose device is missing with an alert, and the
// loop goes on to the next.
void BuildEwbPinMap() {
  KettrinContext& app = KettrinContext::Get();
  common::CPartsRecordSets& sets = app.Sets();
  // A flag left set by an earlier command would otherwise add nothing.
  app.g_stopFlag = false;
  EwbPinMapSetsCloser closer{sets};
  common::CEWBPinMapSet& pinMap = *sets.GetEWBPinMapSet();
  // Opened on no row: the set only adds.
  ReopenFiltered(pinMap, db::Condition::Eq("[ID]", std::int64_t{-1}));
  common::CParts& parts = *sets.GetPartsSet();
  for (const EwbMatchPair& pair : ReadMatchPairs(*sets.GetPartMatchSet())) {
    // Checked between pairs only, so a pair already begun is stored completely.
    if (app.g_stopFlag) break;
    EwbComponentPins component;
    if (!ReadEwbComponent(*sets.GetEWBpartsSet(), pair.ewbPart, component)) continue;
    if (!(SeekByIndex(parts, "Device Name", pair.qvPart) && !parts.IsEOF())) {
      platform::Alert(kEwbQvPartNotFound);
      continue;
    }
    const std::int64_t partID = parts.m_id, modelID = parts.m_modelID;
    const std::vector<EwbPinMapRow> rows = MatchedPinRows(component, ReadModelPinNames(sets, partID, modelID));
    // Only storage is guarded. An error while reading leaves the function, and closer still closes
    // the sets.
    try {
      StorePairRows(pinMap, pair, component.package, rows);
    } catch (const db::DbError&) {
      // A failure between AddNew and Update leaves the set in the middle of an edit; cancelling it
      // lets the next pair start a new record.
      if (pinMap.GetEditMode() != db::EditMode::None) pinMap.CancelUpdate();
      platform::Alert(std::string(kEwbPinMapNotStored) + pair.qvPart);
    }
  }
}

}  // namespace kettrin
