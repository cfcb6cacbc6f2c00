#pragma once
// Record set columns: parts, part pins, polygon points.
// The schematic control and the library editor bind these tables alike: each struct holds
// one table's column members and binds them in the exchange order both rely on; a record
// set inherits it and calls ExchangeFields from its DoFieldExchange.
#include <cstdint>
#include <string>

#include "platform/Recordset.h"

namespace common {

// The first 17 columns of Parts, which the stored parts queries also begin with.
struct PartsCoreFields {
  static constexpr int kColumnCount = 17;

  std::int64_t m_CategoryID = 0;
  std::string m_Description;
  std::string m_Device_Name;
  std::string m_Family_Name;
  std::int64_t m_id = 0;
  std::string m_Keywords;
  std::int64_t m_ManufacturerID = 0;
  std::int64_t m_modelID = 0;
  std::string m_Package;
  std::int64_t m_PartsPerPkg = 0;
  platform::db::DateTime m_Revision_Date{};
  std::string m_Sch_Name;
  std::int64_t m_SpiceID = 0;
  std::string m_Status;
  std::int64_t m_SymbolID = 0;
  std::string m_Value;
  std::int64_t m_VendorID = 0;

  // Binds the 17 columns in order.
  void ExchangeCoreFields(platform::db::FieldExchange& fx);
};

// Parts: 20 columns, the core ones first.
struct PartsFields : PartsCoreFields {
  static constexpr int kColumnCount = 20;

  bool m_IsNotDevice = false;
  std::string m_NameIndex;
  std::string m_eagleCat;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// [partPins]: 8 columns.
struct PartPinFields {
  static constexpr int kColumnCount = 8;

  std::int64_t m_modelPinID = 0;
  std::int64_t m_symbolPinID = 0;
  std::string m_packagePins;
  std::int64_t m_partID = 0;
  int m_SymbolBitNum = 0;
  std::string m_type;
  std::string m_group;
  std::string m_name;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// [DevicePartMap]: 5 columns.
struct DevicePartMapFields {
  static constexpr int kColumnCount = 5;

  std::int64_t m_id = 0;
  std::int64_t m_Device_ID = 0;
  std::int64_t m_Part_ID = 0;
  int m_Group_Start = 0;
  int m_nGroups = 0;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// PolyPoints: 5 columns.
struct PolyPtFields {
  static constexpr int kColumnCount = 5;

  std::int64_t m_ID = 0;
  std::int64_t m_PolyID = 0;
  std::int64_t m_x = 0;
  std::int64_t m_y = 0;
  std::int64_t m_nextPoint = 0;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

}  // namespace common
