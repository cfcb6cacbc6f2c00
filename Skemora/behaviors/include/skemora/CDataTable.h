#pragma once
// The table of points that defines a non-linear resistor, conductor, capacitor or inductor:
// the data text (one point per line, two numbers each), the order of the fitted curve (3 cubic
// spline, 2 piece-wise linear; 0 when the text is an expression) and the optional limits above
// and below the table's range. Its parts-database row is [DataTable], found by [ID] or by its
// owner's [ParentID]; the row's [ParentID] is the owner's to write.
#include <cstdint>
#include <string>

#include "common/SimModelSets.h"
#include "skemora/CElementInList.h"

namespace skemora {

inline constexpr const char* kDataTableNotFound = "Data Table Not Found, CDataTable::RestoreDB";
inline constexpr const char* kDataTableRestoreFailed = "Failed in CDataTable::RestoreDB.";

class CDataTable : public CElementInList {
  SKEMORA_DECLARE_CLASS(CDataTable)

 public:
  // Both texts empty; the owner sets the numbers before use.
  CDataTable() = default;
  CDataTable(const CDataTable& other) : CElementInList(other) { CopyFrom(other); }
  CDataTable& operator=(const CDataTable& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  CElementInList* Clone() const override { return new CDataTable(*this); }
  using CElementInList::CopyFrom;
  // The numbers, flags, spare word, row ID and both texts.
  void CopyFrom(const CDataTable& other);
  // Member by member, the title and the row ID among them.
  bool operator==(const CDataTable& other) const;
  // Legacy record, without the element base: useAbove, useBelow (dwords), above, below
  // (doubles), dataText, title, order (a word). While ModelContext::libraryForms is set nothing
  // is written or read: the library editor's model files do not carry the table.
  void Serialize(platform::Archive& ar) override;

  // Fills the table from the [DataTable] row of that ID, or, with current, from the row the set
  // is on: the data text, the limits, both flags, the order and the row's ID; the title stays.
  // The set is closed afterwards. No row: "Data Table Not Found, CDataTable::RestoreDB" and
  // nothing changes; a database failure: "Failed in CDataTable::RestoreDB."; both answer false.
  bool RestoreDB(common::CDataTableSet& set, std::int64_t id, bool current);
  // Writes the data text, the limits, both flags and the order into the set's row being added
  // or edited (the caller has begun it and writes [ParentID]; [title] and [ID] are not
  // written), updates it and closes the set. Database failures reach the caller.
  void StoreDB(common::CDataTableSet& set) const;

  std::int32_t useAbove = 0;
  std::int32_t useBelow = 0;
  std::int16_t order = 0;
  std::string title;
  double above = 0;
  double below = 0;
  std::string dataText;
  std::int32_t spare = 0;
  // The [ID] of the row it was restored from; 0 before.
  std::int32_t tableID = 0;
};

}  // namespace skemora
