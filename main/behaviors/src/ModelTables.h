#pragma once
// What the model classes share of the data module and of the road to the schematic control.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/DbCondition.h"
#include "zantrax/partsdb/DataMod1.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax {

class CCircuitProject;

namespace behaviors {

// A column's number narrowed to the field it fills, held at the field's limits.
template <typename Int>
Int Narrow(std::int64_t v) {
  return static_cast<Int>(std::clamp<std::int64_t>(v, std::numeric_limits<Int>::min(),
                                                   std::numeric_limits<Int>::max()));
}
inline std::int16_t ToInt16(std::int64_t v) { return Narrow<std::int16_t>(v); }
inline std::int32_t ToInt32(std::int64_t v) { return Narrow<std::int32_t>(v); }

// The data module while its connection is open; null otherwise.
inline TDataModule1* ConnectedModule() {
  TDataModule1* module = DataModule1();
  return module && module->IsConnected() ? module : nullptr;
}

inline void OpenIfClosed(TADOTable& set) {
  if (!set.IsOpen()) set.Open();
}

// The set's selection made again under the condition (opened when closed); on its first row.
inline void SelectWhere(TADOTable& set, platform::db::Condition condition) {
  set.m_filter = std::move(condition);
  if (set.IsOpen())
    set.Requery();
  else
    set.Open();
}

using ImportMethod = void (SchematicControl::*)(std::string_view);

// The text in pieces into the control's transfer buffer, then the import of it.
inline void SendModelText(SchematicControl& control, std::string_view text, ImportMethod import) {
  if (!control) return;
  SendBehaviorTextToControl(control, text);
  (control.*import)("");
}

// The same into the control of the project's first schematic form; nothing without one.
void SendModelTextToProject(CCircuitProject& project, std::string_view text, ImportMethod import);

}  // namespace behaviors
}  // namespace zantrax
