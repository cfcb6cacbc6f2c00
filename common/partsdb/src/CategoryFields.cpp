/*
 * Ties the columns of the category and manufacturer record sets to their members. Each
 * ExchangeFields hands the exchange object pairs of column name and member, and each ResetFields
 * assigns a newly made object, so the defaults are those of the class declaration.
 */
#include "common/CategoryFields.h"

namespace common {

void CategoryRelationFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("parentID", m_parentID);
  fx.Long("childID", m_childID);
  fx.Int("position", m_position);
}

void CategoryRelationFields::ResetFields() { *this = CategoryRelationFields{}; }

void CatTreeTopFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("[parentID]", m_parentID);
  fx.Long("[childID]", m_childID);
  fx.Int("[position]", m_position);
  fx.Text("[name]", m_name);
  fx.Bool("[bCategory]", m_bCategory);
  // A query parameter and not a column: its value chooses the parent whose children are selected.
  fx.LongParam("parent_id", m_parent_id);
}

void CatTreeTopFields::ResetFields() { *this = CatTreeTopFields{}; }

void CategoryTableFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("[id]", m_id);
  fx.Text("[name]", m_name);
  fx.Long("[catID]", m_catID);
}

void CategoryTableFields::ResetFields() { *this = CategoryTableFields{}; }

void ManufacturerFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("id", m_id);
  fx.Text("Manufacturer", m_Manufacturer);
}

void ManufacturerFields::ResetFields() { *this = ManufacturerFields{}; }

}  // namespace common
