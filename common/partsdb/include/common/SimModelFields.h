#pragma once
// Record set columns: simulation models and pins.
// The schematic control and the library editor bind these tables alike: each struct holds
// one table's column members and binds them in the exchange order both rely on; a record
// set inherits it and calls ExchangeFields from its DoFieldExchange.
#include <cstdint>
#include <string>

#include "platform/Recordset.h"

namespace common {

// SimModels: 14 columns.
struct SimModFields {
  static constexpr int kColumnCount = 14;

  int m_digital_Class = -1;
  std::string m_EDIF_name;
  std::string m_library_class;
  std::int64_t m_CategoryID = 0;
  std::string m_Description;
  std::int64_t m_id = 0;
  std::int64_t m_gutsID = 0;
  int m_Internal_Type = 0;
  std::string m_Keywords;
  std::int64_t m_ManufacturerID = 0;
  std::string m_Name;
  std::int64_t m_SourceID = 0;
  platform::db::DateTime m_Revision_Date{};
  std::string m_library_Name;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// PrimSimModels: 5 columns.
struct PrimModFields {
  static constexpr int kColumnCount = 5;

  std::int64_t m_id = 0;
  std::int64_t m_Model_Type = 0;
  std::string m_Model_Type2;
  std::int64_t m_parentID = 0;
  std::int64_t m_SpiceModelID = 0;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// SpiceModel: 10 columns.
struct SpiceModFields {
  static constexpr int kColumnCount = 10;

  std::int64_t m_CategoryID = 0;
  std::int64_t m_deviceClassID = 0;
  std::int64_t m_id = 0;
  std::int64_t m_modelClassID = 0;
  std::string m_modelName;
  std::int64_t m_sourceID = 0;
  std::string m_Description;
  std::int64_t m_ModelType2ID = 0;
  std::int64_t m_ModelTypeID = 0;
  std::int64_t m_ManufacturerID = 0;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// ParamValues2: 12 columns.
struct ParmValueFields {
  static constexpr int kColumnCount = 12;

  bool m_bGiven = false;
  bool m_bSpecified = false;
  double m_floatVal = 0;
  std::int64_t m_id = 0;
  int m_model_type = 0;
  int m_modelClass = 0;
  std::int64_t m_ownerID = 0;
  std::int64_t m_paramID = 0;
  std::string m_stringVal;
  int m_valueType = 0;
  std::int64_t m_intVal = 0;
  int m_arrayIndex = 0;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// ParamDefn: 14 columns.
struct ParmDefnFields {
  static constexpr int kColumnCount = 14;

  std::int64_t m_Model_ID = 0;
  std::string m_typ_value;
  std::string m_default_value;
  std::string m_Description;
  std::int64_t m_ID = 0;
  std::string m_Model_Type;
  std::string m_Name;
  std::string m_units;
  std::int64_t m_Type = 0;
  int m_arrayIndex = 0;
  bool m_isInput = false;
  bool m_isOutput = false;
  bool m_isRequired = false;
  std::int64_t m_ParamID = 0;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// [Spice device defn]: 3 columns.
struct DevModelTypeFields {
  static constexpr int kColumnCount = 3;

  std::int64_t m_id = 0;
  std::string m_name;
  std::string m_description;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// [Param Sub Defn]: 4 columns.
struct ParamSubDefnFields {
  static constexpr int kColumnCount = 4;

  std::int64_t m_id = 0;
  std::string m_name;
  std::string m_description;
  std::string m_modelText;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// [ParamSubModels]: 3 columns.
struct ParamSubFields {
  static constexpr int kColumnCount = 3;

  std::int64_t m_id = 0;
  std::int64_t m_parentID = 0;
  std::string m_Model_Type;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// [DataTable]: 9 columns.
struct DataTableFields {
  static constexpr int kColumnCount = 9;

  std::int64_t m_ID = 0;
  std::string m_data_text;
  double m_above = 0;
  double m_below = 0;
  int m_order = 0;
  bool m_use_above = false;
  bool m_use_below = false;
  std::int64_t m_ParentID = 0;
  std::string m_title;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// Pins: 11 columns.
struct PinsFields {
  static constexpr int kColumnCount = 11;

  std::int64_t m_id = 0;
  std::string m_name;
  std::int64_t m_num = 0;
  int m_ord = 0;
  std::int64_t m_parentID = 0;
  bool m_active = false;
  int m_group = 0;
  int m_class = 0;
  int m_direction = 0;
  bool m_beginPair = false;
  bool m_endPair = false;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

}  // namespace common
