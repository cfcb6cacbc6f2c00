#pragma once
// Record set columns: packages and pin remapping.
// The schematic control and the library editor bind these tables alike: each struct holds
// one table's column members and binds them in the exchange order both rely on; a record
// set inherits it and calls ExchangeFields from its DoFieldExchange.
#include <cstdint>
#include <string>

#include "platform/Recordset.h"

namespace common {

// [PackageNew]: 6 columns.
struct PackageNewFields {
  static constexpr int kColumnCount = 6;

  std::int64_t m_id = 0;
  std::string m_Name;
  std::int64_t m_SymbolID = 0;
  std::string m_Description;
  int m_nPins = 0;
  std::string m_SymbolName;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// [Pin_remap]: 3 columns.
struct MapPkgPinsFields {
  static constexpr int kColumnCount = 3;

  std::string m_sourcePinName;
  std::int64_t m_AliasID = 0;
  std::string m_DestPinName;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

}  // namespace common
