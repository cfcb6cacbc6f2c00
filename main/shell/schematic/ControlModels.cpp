// The schematic form's model services: the control's behaviour and model texts built into the
// program's behaviour, definition, process model and model type objects.
#include <string>

#include "TSchematicForm.h"
#include "zantrax/behaviors/BehaviorFactory.h"
#include "zantrax/behaviors/ModelTypes.h"
#include "zantrax/behaviors/ParamSub.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {

BehaviorHandle TSchematicForm::RestoreBehaviorFromControl(std::string_view refName) {
  if (!m_ctl) return nullptr;
  const std::string text(m_ctl.GetModelZdfText(refName));
  if (text.empty()) return nullptr;
  // The class of the block's device type, whole: its own text carries what is edited.
  return HoldBehavior(ReadBehaviorText(text));
}

CParamSubModelType* TSchematicForm::RestoreParamSubModelTypeFromControl(std::string_view typeName) {
  if (!m_ctl) return nullptr;
  CElementInList* built = ReadModelText(std::string(m_ctl.GetParamSubModelTypeZdfText(typeName)));
  if (auto* type = dynamic_cast<CParamSubModelType*>(built)) return type;
  if (built) DeleteElement(built);
  return nullptr;
}

CPrimitiveModel* TSchematicForm::RestorePrimitiveModelFromControl(std::string_view modelName,
                                                                  CPrimitiveModelType* type) {
  if (!m_ctl) return nullptr;
  CElementInList* built = ReadModelText(std::string(m_ctl.GetPrimitiveModelZdfText(modelName)), type);
  if (auto* model = dynamic_cast<CPrimitiveModel*>(built)) return model;
  if (built) DeleteElement(built);
  return nullptr;
}

CPrimitiveModelType* TSchematicForm::RestorePrimitiveModelTypeFromControl(std::string_view typeName) {
  if (!m_ctl) return nullptr;
  CElementInList* built = ReadModelText(std::string(m_ctl.GetPrimitiveModelTypeZdfText(typeName)));
  if (auto* type = dynamic_cast<CPrimitiveModelType*>(built)) return type;
  if (built) DeleteElement(built);
  return nullptr;
}

}  // namespace zantrax
