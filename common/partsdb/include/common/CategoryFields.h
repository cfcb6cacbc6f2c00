#pragma once
// Record set columns: categories and manufacturers.
// The schematic control and the library editor bind these tables alike: each struct holds
// one table's column members and binds them in the exchange order both rely on; a record
// set inherits it and calls ExchangeFields from its DoFieldExchange.
#include <cstdint>
#include <string>

#include "platform/Recordset.h"

namespace common {

// [category parents]: 3 columns.
struct CategoryRelationFields {
  static constexpr int kColumnCount = 3;

  std::int64_t m_parentID = 0;
  std::int64_t m_childID = 0;
  int m_position = 0;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// [category_tree]: 5 columns and a parameter.
struct CatTreeTopFields {
  static constexpr int kColumnCount = 5;

  std::int64_t m_parentID = 0;
  std::int64_t m_childID = 0;
  int m_position = 0;
  std::string m_name;
  bool m_bCategory = false;
  std::int64_t m_parent_id = -1;  // query parameter

  // Binds the columns and the parameter in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// [categoryTable]: 3 columns.
struct CategoryTableFields {
  static constexpr int kColumnCount = 3;

  std::int64_t m_id = 0;
  std::string m_name;
  std::int64_t m_catID = 0;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

// Manufacturer: 2 columns.
struct ManufacturerFields {
  static constexpr int kColumnCount = 2;

  std::int64_t m_id = 0;
  std::string m_Manufacturer;

  // Binds the columns in order.
  void ExchangeFields(platform::db::FieldExchange& fx);
  // Puts every member back to its default.
  void ResetFields();
};

}  // namespace common
