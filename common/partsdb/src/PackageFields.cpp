/*
 * Ties the columns of package rows and package pin map rows to members through the exchange
 * object, and resets a row by assigning a newly made object with the declared defaults.
 */
#include "common/PackageFields.h"

namespace common {

void PackageNewFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("[id]", m_id);
  fx.Text("[Name]", m_Name);
  fx.Long("[SymbolID]", m_SymbolID);
  fx.Text("[Description]", m_Description);
  fx.Int("[nPins]", m_nPins);
  fx.Text("[SymbolName]", m_SymbolName);
}

void PackageNewFields::ResetFields() { *this = PackageNewFields{}; }

void MapPkgPinsFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Text("[sourcePinName]", m_sourcePinName);
  fx.Long("[AliasID]", m_AliasID);
  fx.Text("[DestPinName]", m_DestPinName);
}

void MapPkgPinsFields::ResetFields() { *this = MapPkgPinsFields{}; }

}  // namespace common
