/*
 * Ties columns of the parts database's model, parameter, data table and pin tables to the members
 * of plain structs. A record set class inherits one of the structs and forwards its field exchange
 * to ExchangeFields, which names each column with the type it travels in and the member that holds
 * it. ResetFields puts the members back to their defaults without touching the database. A column
 * name or type given here has to agree with the schema, and the number of calls in an
 * ExchangeFields has to agree with the struct's kColumnCount.
 */
#include "common/SimModelFields.h"

namespace common {

// The brackets keep a name with a blank, such as "digital Class", together as one column name. The
// columns stand in the same order as in the SimModels table itself.
void SimModFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Int("[digital Class]", m_digital_Class);
  fx.Text("[EDIF name]", m_EDIF_name);
  fx.Text("[library class]", m_library_class);
  // Ids and links go through Long because they are 64-bit: a category id of 1 << 40 has to come
  // back whole.
  fx.Long("[CategoryID]", m_CategoryID);
  fx.Text("[Description]", m_Description);
  fx.Long("[id]", m_id);
  fx.Long("[gutsID]", m_gutsID);
  fx.Int("[Internal Type]", m_Internal_Type);
  fx.Text("[Keywords]", m_Keywords);
  fx.Long("[ManufacturerID]", m_ManufacturerID);
  fx.Text("[Name]", m_Name);
  fx.Long("[SourceID]", m_SourceID);
  fx.Date("[Revision Date]", m_Revision_Date);
  fx.Text("[library Name]", m_library_Name);
}

// Assigns a freshly built struct, so members return to their declared initial values and not
// simply to zero: m_digital_Class goes back to -1. In a class that also inherits a record set, the
// assignment covers the SimModFields part alone, so the open record set keeps its state.
void SimModFields::ResetFields() { *this = SimModFields{}; }

void PrimModFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("id", m_id);
  // This "Model Type" is a number, while the columns of the same name in ParmDefnFields and
  // ParamSubFields are text, so a binding can't be carried from one struct to another by name.
  fx.Long("[Model Type]", m_Model_Type);
  fx.Text("[Model Type2]", m_Model_Type2);
  fx.Long("parentID", m_parentID);
  fx.Long("SpiceModelID", m_SpiceModelID);
}

void PrimModFields::ResetFields() { *this = PrimModFields{}; }

void SpiceModFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("CategoryID", m_CategoryID);
  fx.Long("deviceClassID", m_deviceClassID);
  fx.Long("id", m_id);
  fx.Long("modelClassID", m_modelClassID);
  fx.Text("modelName", m_modelName);
  fx.Long("sourceID", m_sourceID);
  fx.Text("Description", m_Description);
  fx.Long("ModelType2ID", m_ModelType2ID);
  fx.Long("ModelTypeID", m_ModelTypeID);
  fx.Long("ManufacturerID", m_ManufacturerID);
}

void SpiceModFields::ResetFields() { *this = SpiceModFields{}; }

void ParmValueFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Bool("bGiven", m_bGiven);
  fx.Bool("bSpecified", m_bSpecified);
  // The number, text and integer forms of a value have a column each. All three are exchanged
  // whatever m_valueType holds, so choosing between them is left to the caller.
  fx.Double("floatVal", m_floatVal);
  fx.Long("id", m_id);
  fx.Int("model_type", m_model_type);
  fx.Int("modelClass", m_modelClass);
  fx.Long("ownerID", m_ownerID);
  fx.Long("paramID", m_paramID);
  fx.Text("stringVal", m_stringVal);
  fx.Int("valueType", m_valueType);
  fx.Long("intVal", m_intVal);
  fx.Int("arrayIndex", m_arrayIndex);
}

void ParmValueFields::ResetFields() { *this = ParmValueFields{}; }

void ParmDefnFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("[Model ID]", m_Model_ID);
  fx.Text("[typ value]", m_typ_value);
  fx.Text("[default value]", m_default_value);
  fx.Text("[Description]", m_Description);
  fx.Long("[ID]", m_ID);
  fx.Text("[Model Type]", m_Model_Type);
  fx.Text("[Name]", m_Name);
  fx.Text("[units]", m_units);
  fx.Long("[Type]", m_Type);
  fx.Int("[arrayIndex]", m_arrayIndex);
  fx.Bool("[isInput]", m_isInput);
  fx.Bool("[isOutput]", m_isOutput);
  fx.Bool("[isRequired]", m_isRequired);
  fx.Long("[ParamID]", m_ParamID);
}

void ParmDefnFields::ResetFields() { *this = ParmDefnFields{}; }

void DevModelTypeFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("id", m_id);
  fx.Text("name", m_name);
  fx.Text("description", m_description);
}

void DevModelTypeFields::ResetFields() { *this = DevModelTypeFields{}; }

void ParamSubDefnFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("[id]", m_id);
  fx.Text("[name]", m_name);
  fx.Text("[description]", m_description);
  fx.Text("[modelText]", m_modelText);
}

void ParamSubDefnFields::ResetFields() { *this = ParamSubDefnFields{}; }

void ParamSubFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("[id]", m_id);
  fx.Long("[parentID]", m_parentID);
  fx.Text("[Model Type]", m_Model_Type);
}

void ParamSubFields::ResetFields() { *this = ParamSubFields{}; }

void DataTableFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("[ID]", m_ID);
  fx.Text("[data_text]", m_data_text);
  fx.Double("[above]", m_above);
  fx.Double("[below]", m_below);
  fx.Int("[order]", m_order);
  fx.Bool("[use above]", m_use_above);
  fx.Bool("[use below]", m_use_below);
  fx.Long("[ParentID]", m_ParentID);
  fx.Text("[title]", m_title);
}

void DataTableFields::ResetFields() { *this = DataTableFields{}; }

void PinsFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("id", m_id);
  fx.Text("name", m_name);
  fx.Long("num", m_num);
  fx.Int("ord", m_ord);
  fx.Long("parentID", m_parentID);
  fx.Bool("active", m_active);
  fx.Int("group", m_group);
  fx.Int("class", m_class);
  fx.Int("direction", m_direction);
  fx.Bool("beginPair", m_beginPair);
  fx.Bool("endPair", m_endPair);
}

void PinsFields::ResetFields() { *this = PinsFields{}; }

}  // namespace common
