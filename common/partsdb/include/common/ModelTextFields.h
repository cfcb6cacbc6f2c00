#pragma once
// Record set columns: model texts and digital data.
// The schematic control and the library editor bind these tables alike: each struct holds
// one table's column members and binds them in the exchange order both rely on; a record
// set inherits it and calls ExchangeFields from its DoFieldExchange.
#include <cstdint>
#include <string>

#include "platform/Recordset.h"

namespace common {

// [File Based Subcircuit]: 5 columns.
struct FileBasedSubcktFields {
  static constexpr int kColumnCount = 5;

  std::string m_PathName;
  std::string m_File_Contents;
  std::int64_t m_id = 0;
  std::string m_Name;
  std::int64_t m_parentID = 0;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// [Model Properties]: 4 columns.
struct ModelPropFields {
  static constexpr int kColumnCount = 4;

  std::int64_t m_ID = 0;
  std::string m_ModelName;
  std::string m_Name;
  std::string m_Value;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// [Digital Libraries]: 3 columns.
struct DigitalLibraryFields {
  static constexpr int kColumnCount = 3;

  std::int64_t m_ID = 0;
  std::string m_Name;
  std::string m_Type;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// [AD Model Map]: 5 columns.
struct ADmodelMapFields {
  static constexpr int kColumnCount = 5;

  std::int64_t m_id = 0;
  std::int64_t m_Analog_ID = 0;
  std::int64_t m_Digital_ID = 0;
  std::string m_Analog_pin_name;
  std::string m_Digital_pin_name;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

}  // namespace common
