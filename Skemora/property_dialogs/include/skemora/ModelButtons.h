#pragma once
// What the model buttons of the property dialogs ask before the dialog closes for them: Make
// Model Unique and Select Model. Each answers true when the dialog is to close with OK and
// hand back its flag. And Rename Model of a shared behaviour (a macro-model or a
// parameterised subcircuit), whose title shows as the model's name.
#include <functional>

namespace skemora {

class CBehavior;

inline constexpr const char* kAlreadyUnique = "This model is already unique.";
inline constexpr const char* kCloseToMakeUnique =
    "This dialog must close itself before it can make the model unique.  OK?";
inline constexpr const char* kCloseToSelectModel =
    "This dialog must close itself before it allows you to select a new model.  OK?";
inline constexpr const char* kNameInUse =
    "That name is already in use.  You must enter an unused name.";
inline constexpr const char* kInvalidName = "Invalid Model Name";

// With a model used by fewer than two parts: "This model is already unique." and false. Else
// the Yes/No question; true for Yes. hasModel false skips the count.
bool AskCloseToMakeUnique(bool hasModel, int users);
// The Yes/No question; true for Yes.
bool AskCloseToSelectModel();

// Asks the new name (AskModelName, the title shown) and gives it to the behaviour's model
// name. When nameTaken then answers true (another shared behaviour bears the model name):
// "That name is already in use.  You must enter an unused name."; when the name is empty:
// "Invalid Model Name"; either way the model name goes back to the old title. Otherwise the
// title takes the name too and the answer is true.
bool RenameSharedBehavior(CBehavior& behavior, const std::function<bool()>& nameTaken);

}  // namespace skemora
