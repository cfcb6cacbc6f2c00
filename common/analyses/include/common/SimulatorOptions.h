#pragma once
// The simulator option table: every option the engine lets a circuit set, with its keyword,
// parameter id, type flags and description, and beside it its unit, the text a new project's
// option starts with ("x": not given) and the engine's own default. Both deliverables build
// their option values from it; an entry gets a value when it is settable (SET, not REDUNDANT).
#include <span>
#include <string_view>

#include "common/AnalysisDescriptor.h"

namespace common {

// Shown in result listings only.
inline constexpr int kOptionPrincipal = 0x20000;

struct OptionDefault {
  std::string_view unit;
  std::string_view initialText;
  std::string_view defaultText;
};

struct OptionDescriptor {
  std::string_view name;
  std::string_view description;
  int paramCount;
  const AnalysisParamDef* paramDefs;
  const OptionDefault* paramDefaults;

  std::span<const AnalysisParamDef> Defs() const {
    return {paramDefs, static_cast<std::size_t>(paramCount)};
  }
  std::span<const OptionDefault> Defaults() const {
    return {paramDefaults, static_cast<std::size_t>(paramCount)};
  }
};

const OptionDescriptor& SimulatorOptions();

// Whether the table entry gets a value in a project.
constexpr bool IsSettableOption(const AnalysisParamDef& def) {
  return (def.typeFlags & kAnalysisSet) && !(def.typeFlags & kAnalysisRedundant);
}

// The settable entries in table order (position = option index).
std::span<const AnalysisParamDef* const> SettableOptions();
std::span<const OptionDefault* const> SettableOptionDefaults();
// The option index of the settable entry with that keyword (any case); -1 when none.
int FindSettableOption(std::string_view keyword);

// The pages of the simulator options form. Each entry of the table belongs to one group; a
// group lists its entries in table order.
enum class OptionGroup { Convergence, MixedMode, Miscellaneous };
inline constexpr int kOptionGroupCount = 3;

struct OptionEntry {
  const AnalysisParamDef* def;
  const OptionDefault* dflt;
};
std::span<const OptionEntry> OptionGroupEntries(OptionGroup group);

// The converter options, which the schematic control applies itself and the engine never
// receives.
constexpr bool IsConverterOption(std::string_view keyword) {
  return keyword.find("qv_") != std::string_view::npos;
}

}  // namespace common
