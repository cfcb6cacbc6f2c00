// A digital model pin's row of the [DigitalModelPins] table, and the library editor's reading
// of its legacy data file entry.
#include <cstdint>
#include <istream>
#include <stdexcept>
#include <string>

#include "skemora/BehaviorsContext.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/TModelPin.h"
#include "skemora/TextConversions.h"

namespace skemora {

void TModelPin::WriteToRecord(const std::string& modelName, CDigModelPinSet& record) const {
  if (record.GetEditMode() == platform::db::EditMode::None) record.AddNew();
  record.m_modelName = modelName;
  record.m_PinName = name;
  // The library editor keeps the number's low 16 bits, as the column's type holds them.
  record.m_number = Behaviors().libraryEditorRules ? static_cast<std::int16_t>(ordinal) : ordinal;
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
  const bool libraryRules = Behaviors().libraryEditorRules;
  name = record.m_PinName;
  // The library editor's label is the kind's pin name, which a row does not hold.
  if (!libraryRules) symbolPin = record.m_PinName;
  ordinal = record.m_number;
  isDynamic = record.m_IsDynamic ? 1 : 0;
  isTriState = record.m_IsTriState ? 1 : 0;
  isInverted = record.m_IsInverted ? 1 : 0;
  isOpenCollector = record.m_IsOpenCollector ? 1 : 0;
  direction = record.m_Direction;
  // Under the library editor's rules a column's "-1" is a delay not given.
  const auto delay = [libraryRules](CValue& value, const std::string& text) {
    if (libraryRules)
      value.SetTextOrX(text);
    else
      value.SetText(text);
  };
  delay(delays.riseMin, record.m_tplhmin);
  delay(delays.riseTyp, record.m_tplhtyp);
  delay(delays.riseMax, record.m_tplhmax);
  delay(delays.fallMin, record.m_tphlmin);
  delay(delays.fallTyp, record.m_tphltyp);
  delay(delays.fallMax, record.m_tphlmax);
  id = static_cast<std::int32_t>(record.m_ID);
}

void TModelPin::ReadLibraryLegacyText(std::istream& in) {
  DigitalPinDelays& d = delays;
  for (CValue* value : {&d.riseMax, &d.fallMax, &d.riseTyp, &d.fallTyp, &d.riseMin, &d.fallMin}) {
    TimedRecord record;
    ReadTimedRecord(in, record);
    value->SetNumber(NumberRecordValue(record));
  }
  (void)ReadIntegerLine(in);
  name = ReadCountedString(in);
  // "%d%s\n": the number, then a word read and not used.
  int number = 0;
  std::string word;
  if (!(in >> number >> word)) throw std::runtime_error("model pin number expected");
  in >> std::ws;
  ordinal = number;
  direction = 1;
}

}  // namespace skemora
