/*
 * Ties the columns of subcircuit text, model property, digital library and analog-digital pin map
 * rows to members. Column name and member are passed together, so a renamed column must be changed
 * here as well as in the schema. The resets assign a new object, which covers members added later.
 */
#include "common/ModelTextFields.h"

namespace common {

void FileBasedSubcktFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Text("[PathName]", m_PathName);
  // The brackets are needed here, as the column name contains a space.
  fx.Text("[File Contents]", m_File_Contents);
  fx.Long("[id]", m_id);
  fx.Text("[Name]", m_Name);
  fx.Long("[parentID]", m_parentID);
}

void FileBasedSubcktFields::ResetFields() { *this = FileBasedSubcktFields{}; }

void ModelPropFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("[ID]", m_ID);
  fx.Text("[ModelName]", m_ModelName);
  fx.Text("[Name]", m_Name);
  fx.Text("[Value]", m_Value);
}

void ModelPropFields::ResetFields() { *this = ModelPropFields{}; }

void DigitalLibraryFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("[ID]", m_ID);
  fx.Text("[Name]", m_Name);
  fx.Text("[Type]", m_Type);
}

void DigitalLibraryFields::ResetFields() { *this = DigitalLibraryFields{}; }

void ADmodelMapFields::ExchangeFields(platform::db::FieldExchange& fx) {
  fx.Long("[id]", m_id);
  fx.Long("[Analog ID]", m_Analog_ID);
  fx.Long("[Digital ID]", m_Digital_ID);
  fx.Text("[Analog pin name]", m_Analog_pin_name);
  fx.Text("[Digital pin name]", m_Digital_pin_name);
}

void ADmodelMapFields::ResetFields() { *this = ADmodelMapFields{}; }

}  // namespace common
