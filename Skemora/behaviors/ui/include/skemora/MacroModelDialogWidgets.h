#pragma once
// The Qt forms of the macro-models' dialogs (MacroModelDialogs.h): "Parameterized Macro-model
// Properties" and the parameterised subcircuits' "Model properties" of property_dialogs, and
// "Edit Subcircuit Text" (EditSubcktTextDlg.h).
#include "skemora/MacroModelDialogs.h"

class QWidget;

namespace skemora {

// Runs the dialogs modally over the parent (may be null).
class QtMacroModelDialogs final : public MacroModelDialogs {
 public:
  explicit QtMacroModelDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  // CParamMacroModelDlg.
  bool EditParamMacro(ParamMacroEdit& edit) override;
  // CParamSubModelDlg.
  bool EditParamSub(ParamSubEdit& edit) override;
  // CEditSubcktTextDlg.
  bool EditSubcktText(SubcktTextEdit& edit) override;

 private:
  QWidget* parent_;
};

}  // namespace skemora
