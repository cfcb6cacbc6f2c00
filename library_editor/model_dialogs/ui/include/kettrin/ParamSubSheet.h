#pragma once
// The parameterised subcircuit model sheet: "General" (344) and "Parameters" (the library
// editor's CParamSubParamEditPage). The sheet edits its own copy of a model of type 57 and never
// writes the parts database itself; the caller stores a copy after OK:
//   kettrin::CParamSubSheet sheet(app, CParamSubSheet::kNew, "Edit Model", parent, 0, nullptr);
//   if (sheet.exec() == QDialog::Accepted) {
//     std::unique_ptr<CBehavior> copy(kettrin::LibraryCopy(*sheet.WorkingModel()));
//     std::int16_t mode = 2; copy->StoreDBGuarded(mode);
//   }
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

#include "kettrin/ModelGeneralPage.h"
#include "kettrin/ParamSubParamEditPage.h"

class QDialogButtonBox;
class QPushButton;
class QTabWidget;

namespace skemora {
class CBehavior;
class CParamSubBehavior;
class CParamSubModelType;
}  // namespace skemora

namespace kettrin {

class CKettrinApp;
class CParamSubGeneralPage;

class CParamSubSheet : public QDialog, public ParamSubPageHost {
  Q_OBJECT
 public:
  static constexpr int kEdit = 1;
  static constexpr int kNew = 2;
  static constexpr int kApplyNow = 12321;

  // Edit mode works on a copy of the model (a parameterised subcircuit, else refused); new
  // mode ignores it and starts with a model of no definition.
  CParamSubSheet(CKettrinApp& app, int mode, const std::string& caption, QWidget* parent,
                 int firstPage, const skemora::CBehavior* model);
  ~CParamSubSheet() override;

  // Edit mode without a model: "Can't edit a NULL model" and Rejected, nothing shown.
  int exec() override;

  // ParamSubPageHost. A replacing behaviour keeps the SimModels and guts row IDs.
  skemora::CParamSubBehavior* Behavior() override { return model_; }
  void ReplaceBehavior(skemora::CParamSubBehavior* behavior) override;
  skemora::CParamSubModelType* ChosenDefinition() override { return chosen_; }

  skemora::CParamSubBehavior* WorkingModel() const { return model_; }
  void SetChosenDefinition(skemora::CParamSubModelType* definition) { chosen_ = definition; }
  int Mode() const { return mode_; }
  std::int64_t ModelID() const { return modelID_; }
  CKettrinApp& App() const { return app_; }
  void SetModified();

  // false when nothing was applied (no model, or no name).
  bool OnApplyNow();
  // The Apply button: the General page's fields taken, then applied.
  bool ApplyShownValues();
  // Stays open when Apply refuses the empty name.
  void OnOK();
  // Create Symbol: a box symbol from the pin names given in dialog 195, stored as a new symbol.
  void OnCreateSymbol();
  // Set Model Pins: the active flag dialog (306), every model pin taking its dialog pin's values.
  void OnSetModelPins();

  QTabWidget* Tabs() const { return tabs_; }
  CParamSubGeneralPage* General() const { return general_.get(); }
  CParamSubParamEditPage* Parameters() const { return params_.get(); }
  QPushButton* ApplyButton() const { return apply_; }

 private:
  CKettrinApp& app_;
  int mode_;
  std::int64_t modelID_ = -1;
  bool refused_ = false;
  skemora::CParamSubBehavior* model_ = nullptr;
  skemora::CParamSubModelType* chosen_ = nullptr;  // the registry's (or the model's own)
  QTabWidget* tabs_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QPushButton* apply_ = nullptr;
  std::unique_ptr<CParamSubGeneralPage> general_;
  std::unique_ptr<CParamSubParamEditPage> params_;
};

// "General" (344): the definitions of [Param Sub Defn] as the model types, "Check Models" kept
// hidden.
class CParamSubGeneralPage : public CModelGeneralPage {
  Q_OBJECT
 public:
  CParamSubGeneralPage(CKettrinApp& app, int mode, CParamSubSheet& sheet, QWidget* parent = nullptr);

  // The definition named in the list made the model's: a new model on it replaces the sheet's.
  void OnModelTypeChange() override;

 protected:
  // The definitions read again from [Param Sub Defn] into the list, the fields from the edited
  // model or empty.
  void InitModelFields() override;
  void ShowModelType() override;
  void TakeModelType() override;
  void SheetModified() override;

 private:
  CParamSubSheet& sheet_;
};

}  // namespace kettrin
