/*
 * Passes the parameter macro and submodel edits, with parent_, to the functions that run their
 * dialogs, returning their results unchanged.
 */
#include "skemora/MacroModelDialogWidgets.h"

#include "skemora/ParamMacroModelDlg.h"
#include "skemora/ParamSubModelDlg.h"

namespace skemora {

bool QtMacroModelDialogs::EditParamMacro(ParamMacroEdit& edit) {
  return RunParamMacroModelDialog(edit, parent_);
}

bool QtMacroModelDialogs::EditParamSub(ParamSubEdit& edit) {
  return RunParamSubModelDialog(edit, parent_);
}

}  // namespace skemora
