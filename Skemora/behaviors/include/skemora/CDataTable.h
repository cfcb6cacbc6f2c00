#pragma once
// The table of points that defines a non-linear resistor, conductor, capacitor or inductor:
// the data text (one point per line, two numbers each), the order of the fitted curve (3 cubic
// spline, 2 piece-wise linear) and the optional limits above and below the table's range. Its
// parts-database row is [DataTable], found by [ParentID]; the row's [ID] and [ParentID] are not
// kept here.
#include <cstdint>
#include <string>

#include "skemora/CElementInList.h"

namespace skemora {

class CDataTable : public CElementInList {
  SKEMORA_DECLARE_CLASS(CDataTable)

 public:
  // Both texts empty; the owner sets the numbers before use.
  CDataTable() = default;
  CDataTable(const CDataTable& other) : CElementInList(other) { CopyFrom(other); }
  CElementInList* Clone() const override { return new CDataTable(*this); }
  using CElementInList::CopyFrom;
  // The numbers, flags, spare word and both texts.
  void CopyFrom(const CDataTable& other);
  // Legacy record, without the element base: useAbove, useBelow (dwords), above, below
  // (doubles), dataText, title, order (a word).
  void Serialize(platform::Archive& ar) override;

  std::int32_t useAbove = 0;
  std::int32_t useBelow = 0;
  std::int16_t order = 0;
  std::string title;
  double above = 0;
  double below = 0;
  std::string dataText;
  std::int32_t spare = 0;
};

}  // namespace skemora
