// A digital model pin's row of the [DigitalModelPins] table.
#include "skemora/PartsRecordSets.h"
#include "skemora/TModelPin.h"

namespace skemora {

void TModelPin::WriteToRecord(const std::string& modelName, CDigModelPinSet& record) const {
  if (record.GetEditMode() == platform::db::EditMode::None) record.AddNew();
  record.m_modelName = modelName;
  record.m_PinName = name;
  record.m_number = ordinal;
  record.m_IsDynamic = isDynamic != 0;
  record.m_IsTriState = isTriState != 0;
  record.m_IsInverted = isInverted != 0;
  record.m_IsOpenCollector = isOpenCollector != 0;
  record.m_Direction = static_cast<std::uint8_t>(direction);
  // Low to high is the rise, high to low the fall.
  record.m_tplhmin = delays.riseMin.GetGivenText();
  record.m_tplhtyp = delays.riseTyp.GetGivenText();
  record.m_tplhmax = delays.riseMax.GetGivenText();
  record.m_tphlmin = delays.fallMin.GetGivenText();
  record.m_tphltyp = delays.fallTyp.GetGivenText();
  record.m_tphlmax = delays.fallMax.GetGivenText();
  record.Update();
}

void TModelPin::ReadFromRecord(const CDigModelPinSet& record) {
  name = record.m_PinName;
  symbolPin = record.m_PinName;
  ordinal = record.m_number;
  isDynamic = record.m_IsDynamic ? 1 : 0;
  isTriState = record.m_IsTriState ? 1 : 0;
  isInverted = record.m_IsInverted ? 1 : 0;
  isOpenCollector = record.m_IsOpenCollector ? 1 : 0;
  direction = record.m_Direction;
  delays.riseMin.SetText(record.m_tplhmin);
  delays.riseTyp.SetText(record.m_tplhtyp);
  delays.riseMax.SetText(record.m_tplhmax);
  delays.fallMin.SetText(record.m_tphlmin);
  delays.fallTyp.SetText(record.m_tphltyp);
  delays.fallMax.SetText(record.m_tphlmax);
  id = static_cast<std::int32_t>(record.m_ID);
}

}  // namespace skemora
