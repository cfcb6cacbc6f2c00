#pragma once
// The result display options a circuit keeps with its simulation set-up, and the two dialogs
// that edit them behind one seam: the dialog library installs Qt dialogs, tests install
// scripted ones. Without one installed neither dialog is confirmed.
#include <cstdint>
#include <string>

namespace skemora {

// Where a scaling range comes from.
enum StateRangeSource : std::int16_t { kRangeOfCircuit = 0, kRangeOfItem = 1, kRangeFixed = 2 };

struct StateDisplayOptions {
  // The Steady State Display dialog (3207).
  bool nodeVoltages = false;
  bool voltageTexts = false;
  bool branchCurrents = false;
  bool currentTexts = false;
  bool partPower = false;
  bool powerTexts = false;
  // The Circuit State Display Options dialog (677).
  std::int16_t voltageRange = kRangeOfCircuit;
  std::string fixedVoltageMax, fixedVoltageMin;
  bool zeroVoltageMidpoint = false, zeroVoltageMinimum = false;
  bool logWireColour = false, logBulgeSize = false;
  std::int16_t currentRange = kRangeOfCircuit;
  std::string fixedCurrentMax, fixedCurrentMin;
  bool zeroCurrentMinimum = false;
  bool logArrowColour = false, logArrowSize = false;
  std::int16_t powerRange = kRangeOfCircuit;
  std::string fixedPowerMax, fixedPowerMin;
  bool zeroPowerMidpoint = false, zeroPowerMinimum = false;
  bool logPartColour = false;
  bool overrideDefaultScaling = false;

  bool operator==(const StateDisplayOptions&) const = default;

  // Some one of the six steady-state options is on.
  bool AnySteadyState() const {
    return nodeVoltages || voltageTexts || branchCurrents || currentTexts || partPower ||
           powerTexts;
  }
};

inline constexpr int kSteadyStateDisplayDialog = 3207;
inline constexpr int kCircuitStateOptionsDialog = 677;

class StateDisplayDialogs {
 public:
  virtual ~StateDisplayDialogs() = default;
  // "Steady State Display" with the options; true on OK with the boxes as the user left them.
  virtual bool EditSteadyState(StateDisplayOptions& options) = 0;
  // "Circuit State Display Options" with the scaling options; true on OK.
  virtual bool EditScaling(StateDisplayOptions& options) = 0;
};

StateDisplayDialogs* GetStateDisplayDialogs();
// Returns the previous one.
StateDisplayDialogs* SetStateDisplayDialogs(StateDisplayDialogs* dialogs);

}  // namespace skemora
