/*
 * Turns StateDisplayOptions into circuit-text properties and takes such properties back one at a
 * time. Both directions walk the same table, which pairs a property name with a pointer to the
 * option's member; the member's type picks the text form and which parsed argument is stored. Only
 * options that differ from a default-constructed StateDisplayOptions are written, so text read
 * back gives the same state only when reading starts from those defaults.
 */
#include "skemora/StateDisplayText.h"

#include <cstdint>
#include <variant>

#include "common/SexprTokens.h"
#include "platform/Text.h"
#include "skemora/StateDisplay.h"

namespace skemora {

namespace {

using Member = std::variant<bool StateDisplayOptions::*, std::int16_t StateDisplayOptions::*,
                            std::string StateDisplayOptions::*>;

// The variant's alternative is the row's type tag: a new bool, 16-bit or string option needs just
// a row, while another member type needs a branch in both functions below.
struct OptionRow {
  const char* name;
  Member member;
};

using O = StateDisplayOptions;

const OptionRow kRows[] = {
    {"steadyNodeVoltages", &O::nodeVoltages},
    {"steadyVoltageTexts", &O::voltageTexts},
    {"steadyBranchCurrents", &O::branchCurrents},
    {"steadyCurrentTexts", &O::currentTexts},
    {"steadyPartPower", &O::partPower},
    {"steadyPowerTexts", &O::powerTexts},
    {"scalingVoltageRange", &O::voltageRange},
    {"scalingFixedVoltageMax", &O::fixedVoltageMax},
    {"scalingFixedVoltageMin", &O::fixedVoltageMin},
    {"scalingZeroVoltageMidpoint", &O::zeroVoltageMidpoint},
    {"scalingZeroVoltageMinimum", &O::zeroVoltageMinimum},
    {"scalingLogWireColour", &O::logWireColour},
    {"scalingLogBulgeSize", &O::logBulgeSize},
    {"scalingCurrentRange", &O::currentRange},
    {"scalingFixedCurrentMax", &O::fixedCurrentMax},
    {"scalingFixedCurrentMin", &O::fixedCurrentMin},
    {"scalingZeroCurrentMinimum", &O::zeroCurrentMinimum},
    {"scalingLogArrowColour", &O::logArrowColour},
    {"scalingLogArrowSize", &O::logArrowSize},
    {"scalingPowerRange", &O::powerRange},
    {"scalingFixedPowerMax", &O::fixedPowerMax},
    {"scalingFixedPowerMin", &O::fixedPowerMin},
    {"scalingZeroPowerMidpoint", &O::zeroPowerMidpoint},
    {"scalingZeroPowerMinimum", &O::zeroPowerMinimum},
    {"scalingLogPartColour", &O::logPartColour},
    {"scalingOverrideDefaultScaling", &O::overrideDefaultScaling},
};

}  // namespace

std::string StateDisplayOptionsText(const StateDisplayOptions& options) {
  // Changing a default changes which options are left out, and so what a text without the property
  // stands for.
  static const StateDisplayOptions defaults;
  std::string out;
  for (const OptionRow& row : kRows) {
    const std::string name = row.name;
    if (auto* flag = std::get_if<bool O::*>(&row.member)) {
      if (options.*(*flag) != defaults.*(*flag)) out += " (property " + name + " true)";
    } else if (auto* range = std::get_if<std::int16_t O::*>(&row.member)) {
      // A voltageRange of 2, when 2 is not the default, gives (property scalingVoltageRange (value
      // (prop strValue 2) (prop type "integer") (prop given true)) ).
      if (options.*(*range) != defaults.*(*range))
        out += " (property " + name + " (value (prop strValue " +
               std::to_string(options.*(*range)) +
               ") (prop type \"integer\") (prop given true)) )";
    } else if (auto* text = std::get_if<std::string O::*>(&row.member)) {
      if (options.*(*text) != defaults.*(*text))
        out += " (property " + name + " " + common::QuoteString(options.*(*text)) + ")";
    }
  }
  return out;
}

bool ReadStateDisplayOption(StateDisplayOptions& options, std::string_view name, bool truth,
                            double number, const std::string& text) {
  for (const OptionRow& row : kRows) {
    if (!platform::IEquals(name, row.name)) continue;
    // Just one of truth, number and text is used, chosen by the member's type; the other two are
    // ignored.
    if (auto* flag = std::get_if<bool O::*>(&row.member))
      options.*(*flag) = truth;
    else if (auto* range = std::get_if<std::int16_t O::*>(&row.member))
      options.*(*range) = static_cast<std::int16_t>(number);
    else if (auto* member = std::get_if<std::string O::*>(&row.member))
      options.*(*member) = text;
    return true;
  }
  // An unknown name leaves the options untouched.
  return false;
}

}  // namespace skemora
