#pragma once
// What the model buttons of the property dialogs ask before the dialog closes for them: Make
// Model Unique and Select Model. Each answers true when the dialog is to close with OK and
// hand back its flag.
namespace skemora {

inline constexpr const char* kAlreadyUnique = "This model is already unique.";
inline constexpr const char* kCloseToMakeUnique =
    "This dialog must close itself before it can make the model unique.  OK?";
inline constexpr const char* kCloseToSelectModel =
    "This dialog must close itself before it allows you to select a new model.  OK?";

// With a model used by fewer than two parts: "This model is already unique." and false. Else
// the Yes/No question; true for Yes. hasModel false skips the count.
bool AskCloseToMakeUnique(bool hasModel, int users);
// The Yes/No question; true for Yes.
bool AskCloseToSelectModel();

}  // namespace skemora
