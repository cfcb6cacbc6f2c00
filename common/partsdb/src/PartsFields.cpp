/*
 * Ties the columns of parts, part pins, device-part maps and polygon points to members. The part
 * columns are split into a core list and a few additions, and the full part exchange runs the core
 * list first. Resets assign a new object, so every member returns to its declared default.
 */
#include "common/PartsFields.h"

namespace common {

// Kept apart from ExchangeFields so that the core columns can be exchanged without the three that
// PartsFields adds.
void PartsCoreFields::ExchangeCoreFields(platform::db::FieldExchange& fx) {
  fx.Long("[CategoryID]", m_CategoryID);
  fx.Text("[Description]", m_Description);
  fx.Text("[Device Name]", m_Device_Name);
  fx.Text("[Family Name]", m_Family_Name);
  fx.Long("[id]", m_id);
  fx.Text("[Keywords]", m_Keywords);
  fx.Long("[ManufacturerID]", m_ManufacturerID);
  fx.Long("[modelID]", m_modelID);
  fx.Text("[Package]", m_Package);
  fx.Long("[PartsPerPkg]", m_PartsPerPkg);
  fx.Date("[Revision Date]", m_Revision_Date);
  fx.Text("[Sch Name]", m_Sch_Name);
  fx.Long("[SpiceID]", m_SpiceID);
  fx.Text("[Status]", m_Status);
  fx.Long("[SymbolID]", m_SymbolID);
  fx.Text("[Value]", m_Value);
  fx.Long("[VendorID]", m_VendorID);
}

void PartsFields::ExchangeFields(platform::db::FieldExchange& fx) {
  ExchangeCoreFields(fx);
  fx.Bool("[IsNotDevice]", m_IsNotDevice);
  fx.Text("[NameIndex]", m_NameIndex);
  fx.Text("[eagleCat]", m_eagleCat);
}

// The new object includes the inherited core members, so they are reset as well.
void PartsFields::ResetFields() { *this = PartsFields{}; }

void PartPinFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("[modelPinID]", m_modelPinID);
  fx.Long("[symbolPinID]", m_symbolPinID);
  fx.Text("[packagePins]", m_packagePins);
  fx.Long("[partID]", m_partID);
  fx.Int("[SymbolBitNum]", m_SymbolBitNum);
  fx.Text("[type]", m_type);
  // GROUP is an SQL keyword, so this name can't stand without brackets.
  fx.Text("[group]", m_group);
  fx.Text("[name]", m_name);
}

void PartPinFields::ResetFields() { *this = PartPinFields{}; }

void DevicePartMapFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("[id]", m_id);
  fx.Long("[Device ID]", m_Device_ID);
  fx.Long("[Part ID]", m_Part_ID);
  fx.Int("[Group Start]", m_Group_Start);
  fx.Int("[nGroups]", m_nGroups);
}

void DevicePartMapFields::ResetFields() { *this = DevicePartMapFields{}; }

void PolyPtFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("ID", m_ID);
  fx.Long("PolyID", m_PolyID);
  fx.Long("x", m_x);
  fx.Long("y", m_y);
  fx.Long("nextPoint", m_nextPoint);
}

void PolyPtFields::ResetFields() { *this = PolyPtFields{}; }

}  // namespace common
