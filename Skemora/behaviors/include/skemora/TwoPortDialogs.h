#pragma once
// The "Two-Port data" dialog (667) of the two-port table behaviour, behind a seam: the control
// installs its Qt form (Skemora/behaviors/ui), tests a double. The behaviour fills the edit
// record; the dialog answers true for OK.
#include <string>

namespace skemora {

// The frequency units of the dialog's list, by index.
inline constexpr const char* kTwoPortUnits[] = {"GHz", "MHz", "KHz", "Hz"};

struct TwoPortEdit {
  std::string refName;
  int unitIndex = -1;  // into kTwoPortUnits
  int format = -1;     // 0 Re/Im, 1 Mag/Ph, 2 dB/Ph
  std::string tableText;
  std::string resistance;
};

class TwoPortDialogs {
 public:
  virtual ~TwoPortDialogs() = default;
  virtual bool EditTwoPortData(TwoPortEdit& edit) = 0;
};

}  // namespace skemora
