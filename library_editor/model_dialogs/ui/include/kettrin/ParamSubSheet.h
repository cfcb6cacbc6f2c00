#pragma once
// The parameterised subcircuit model sheet: "General" (344) and "Parameters" (the library
// editor's CParamSubParamEditPage) on the sheet's own copy of a model of type 57. Like the model
// editor sheet it never writes the parts database: after OK the caller stores a LibraryCopy of
// WorkingModel(), in store mode 2 for a new model and 1 for an edited one.
#include <cstdint>
#include <memory>
#include <string>

#include "kettrin/ModelGeneralPage.h"
#include "kettrin/ModelSheetFrame.h"
#include "kettrin/ParamSubParamEditPage.h"

namespace skemora {
class CBehavior;
class CParamSubBehavior;
class CParamSubModelType;
}  // namespace skemora

namespace kettrin {

class CKettrinApp;
class CParamSubGeneralPage;

class CParamSubSheet : public CModelSheetFrame, public ParamSubPageHost {
  Q_OBJECT
 public:
  // Edit mode works on a copy of the model (a parameterised subcircuit, else refused); new
  // mode ignores it and starts with a model of no definition.
  CParamSubSheet(CKettrinApp& app, int mode, const std::string& caption, QWidget* parent,
                 int firstPage, const skemora::CBehavior* model);
  ~CParamSubSheet() override;

  // ParamSubPageHost. A replacing behaviour keeps the SimModels and guts row IDs.
  skemora::CParamSubBehavior* Behavior() override { return model_; }
  void ReplaceBehavior(skemora::CParamSubBehavior* behavior) override;
  skemora::CParamSubModelType* ChosenDefinition() override { return chosen_; }

  skemora::CParamSubBehavior* WorkingModel() const { return model_; }
  void SetChosenDefinition(skemora::CParamSubModelType* definition) { chosen_ = definition; }
  std::int64_t ModelID() const { return modelID_; }
  void SetModified();

  // false when nothing was applied (no model, no name, or no definition).
  bool OnApplyNow();
  // The Apply button: the General page's fields taken, then applied.
  bool ApplyShownValues() override;

  CParamSubGeneralPage* General() const { return general_.get(); }
  CParamSubParamEditPage* Parameters() const { return params_.get(); }

 protected:
  CModelGeneralPage& GeneralPage() const override;
  skemora::CBehavior* SheetModel() const override;

 private:
  std::int64_t modelID_ = -1;
  skemora::CParamSubBehavior* model_ = nullptr;
  skemora::CParamSubModelType* chosen_ = nullptr;  // the registry's (or the model's own)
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
