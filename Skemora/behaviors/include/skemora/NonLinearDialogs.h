#pragma once
// The "Non-linear Properties" dialog (671) of the non-linear resistor, conductor, capacitor and
// inductor, behind a seam: the control installs its Qt form (Skemora/behaviors/ui), tests a
// double. The behaviour fills the edit record; the dialog answers true for OK.
#include <string>

namespace skemora {

// The texts the dialog shows for one device type.
struct NonLinearKind {
  int deviceType;
  const char* nameLabel;
  const char* nameRule;
  const char* definition;
  const char* equationLabel;
  const char* example;
  const char* columnHeader;
};

inline constexpr NonLinearKind kNonLinearKinds[] = {
    {60, "Resistor Name", "Name must start with 'R'",
     "Resistance for non-linear resistor is defined as d(V)/dI", "V = ", "e.g. i^2, or 2 * sin(i)",
     "I  V"},
    {64, "Conductor Name", "Name must start with 'R'",
     "Conductance for non-linear conductor is defined as d(I)/dV",
     "I = ", "e.g. v^2, or 2 * sin(v)", "V  I"},
    {61, "Capacitor Name", "Name must start with 'C'",
     "Capacitance for non-linear capacitor is defined as d(Q)/dV",
     "Q = ", "e.g. v^2, or 2 * sin(v)", "V  Q"},
    {62, "Inductor Name", "Name must start with 'L'",
     "Inductance for non-linear inductor is defined as d(Flux)/dI",
     "Flux = ", "e.g. i^2, or 2 * sin(i)", "I  Flux"},
};

// The row of the device type; null for a type that is not non-linear.
const NonLinearKind* NonLinearKindOf(int deviceType);

struct NonLinearEdit {
  const NonLinearKind* kind = nullptr;
  std::string refName;
  std::string equation;
  // "%f" of the limits; read back as real numbers on OK.
  std::string above;
  std::string below;
  bool useAbove = false;
  bool useBelow = false;
  // "Cubic Spline" (order 3) when set, "Piece-wise Linear" (order 2) when clear.
  bool cubicSpline = true;
  std::string dataText;
  std::string tableTitle;  // the hidden "By Name" field
};

class NonLinearDialogs {
 public:
  virtual ~NonLinearDialogs() = default;
  virtual bool EditNonLinear(NonLinearEdit& edit) = 0;
};

}  // namespace skemora
