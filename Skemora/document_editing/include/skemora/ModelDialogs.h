#pragma once
// The questions of shared-model conflicts and model naming, behind one seam: the dialog
// library installs Qt dialogs, tests install scripted ones. Without one installed a conflict
// keeps the circuit's model and the naming questions are not confirmed.
#include <optional>
#include <string>

namespace skemora {

// The choices of the conflict dialogs, in the order of their radio buttons.
enum ModelConflictChoice {
  kConflictReplace = 0,
  kConflictMakeUnique = 1,
  kConflictUseExisting = 2
};

// Dialog numbers.
inline constexpr int kMacroModelConflictDialog = 623;
inline constexpr int kProcessModelConflictDialog = 625;
inline constexpr int kSetModelNameDialog = 626;
inline constexpr int kChangeModelNameDialog = 609;
inline constexpr int kChooseExistingModelDialog = 3039;
inline constexpr int kEditTextFieldDialog = 603;

class ModelDialogs {
 public:
  virtual ~ModelDialogs() = default;
  // Dialog 623 or 625 for the new model's title: the choice on OK, none when closed otherwise.
  virtual std::optional<int> AskConflict(int dialog, const std::string& newTitle) = 0;
  // Dialogs 626, 609 and 3039 with the old name shown: the new name on OK, none otherwise.
  virtual std::optional<std::string> AskName(int dialog, const std::string& oldName) = 0;
  // Dialog 603 "Edit Text Field": the edited text on OK.
  virtual std::optional<std::string> EditText(const std::string& text) = 0;
};

ModelDialogs* GetModelDialogs();
// Returns the previous one.
ModelDialogs* SetModelDialogs(ModelDialogs* dialogs);

// 1 with the new name on OK, else 0 (the name untouched). The parent window is the caller's.
int AskModelName(const std::string& oldName, std::string& newName, void* parent = nullptr);
int AskExistingModelName(const std::string& oldName, std::string& newName, void* parent = nullptr);
int AskNewModelName(const std::string& oldName, std::string& newName);

}  // namespace skemora
