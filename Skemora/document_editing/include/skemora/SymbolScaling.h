#pragma once
// Scale Symbol Size: the Scale Part dialog behind a seam (the dialog library installs the Qt
// dialog, tests install scripted ones) and its command number. The command itself is the
// document's OnScaleSymbol.
#include <optional>

namespace skemora {

class CPart;

inline constexpr int kIdScaleSymbolSize = 40415;
inline constexpr int kScalePartDialog = 3179;
// The factors the dialog accepts, both included.
inline constexpr double kSmallestScaleFactor = 0.1;
inline constexpr double kLargestScaleFactor = 10.0;

class ScalePartDialogs {
 public:
  virtual ~ScalePartDialogs() = default;
  // The Scale Part dialog opened with the factor: the factor typed on OK, none on Cancel.
  virtual std::optional<double> AskScaleFactor(double initial) = 0;
};

// Without one installed the dialog counts as cancelled.
ScalePartDialogs* GetScalePartDialogs();
// Returns the previous one.
ScalePartDialogs* SetScalePartDialogs(ScalePartDialogs* dialogs);

// The part's external pins (first list) placed on its symbol as the part draws it, at its
// present scale; nothing when the symbol is not in the table.
void RefitPinsToScale(CPart& part);

}  // namespace skemora
