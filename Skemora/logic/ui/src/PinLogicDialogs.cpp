// The pin forms as the logic dialog seam runs them.
#include "skemora/CDigitalModel.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/ModelPinDialogs.h"
#include "skemora/PinDelayDialogs.h"

namespace skemora {

// Picks the form by dialog id and returns false for an unknown one. Null pins are left out, so the
// form can use each pointer without testing it.
bool QtLogicDialogs::EditModelPins(int dialog, CDigitalModel& model) {
  if (dialog == kPinPropertiesDialog) return EditPinDelays(model);
  if (dialog != kModelPinPropertiesDialog) return false;
  std::vector<TModelPin*> pins;
  for (TModelPin* pin : model.LogicPins())
    if (pin) pins.push_back(pin);
  return EditModelPins(pins);
}

bool QtLogicDialogs::EditModelPins(std::vector<TModelPin*>& pins) {
  CEditModelPinsDlg dialog(pins, parent_);
  return dialog.exec() == QDialog::Accepted;
}

// The dialog writes pin values while it is open, so a false result does not mean the model is
// unchanged; a caller that wants to undo needs a copy. The two override flags are set only after
// OK.
bool QtLogicDialogs::EditPinDelays(CDigitalModel& copy) {
  CPinDelaysDlg dialog(&copy, parent_);
  if (dialog.exec() != QDialog::Accepted) return false;
  copy.OverrideDefaultDelays = dialog.OverrideDelays() ? 1 : 0;
  copy.OverrideDefaultICs = dialog.OverrideInitialConditions() ? 1 : 0;
  return true;
}

// Here too, pins may already have been changed when Cancel returns false.
bool QtLogicDialogs::EditPinInitialConditions(CDigitalModel& copy) {
  CPinInitialConditionsDlg dialog(&copy, parent_);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace skemora
