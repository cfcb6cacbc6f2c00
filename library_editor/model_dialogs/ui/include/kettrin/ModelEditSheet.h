#pragma once
// The model editor sheet: "General" (157) and one page chosen by the working model's behaviour
// kind (the Simulation Guts page, the file page of a digital subcircuit, the non-linear
// properties page). The sheet edits its own copy
// of the model and never writes the parts database itself; the caller stores a copy after OK:
//   kettrin::CEditModelSheet sheet(app, CEditModelSheet::kEdit, "Edit Model", parent, 0, model);
//   if (sheet.exec() == QDialog::Accepted) {
//     std::unique_ptr<CBehavior> copy(kettrin::LibraryCopy(*sheet.WorkingModel()));
//     std::int16_t mode = 1; copy->StoreDBGuarded(mode);
//   }
#include <cstdint>
#include <memory>
#include <string>

#include "kettrin/FilenamePage.h"
#include "kettrin/ModelGeneralPage.h"
#include "kettrin/ModelSheetFrame.h"
#include "kettrin/ModelSheetPages.h"

namespace skemora {
class CBehavior;
}

namespace kettrin {

class CKettrinApp;
class CModelDescPage;

// A copy of the model of its own class with what the library keeps beside the control's (its
// row and guts IDs, keywords, kind, process model with its row ID, subcircuit text, values, a
// digital subcircuit's file path): the plain copy leaves the row IDs unset, so its store would
// not find the rows. The caller owns it.
skemora::CBehavior* LibraryCopy(const skemora::CBehavior& model);

class CEditModelSheet : public CModelSheetFrame, public ModelSheetHost {
  Q_OBJECT
 public:
  // Edit mode works on a copy of the model; new mode ignores it and starts with a resistor.
  CEditModelSheet(CKettrinApp& app, int mode, const std::string& caption, QWidget* parent,
                  int firstPage, const skemora::CBehavior* model);
  ~CEditModelSheet() override;

  // ModelSheetHost
  skemora::CBehavior* WorkingModel() const override { return model_; }
  void ReplaceWorkingModel(skemora::CBehavior* model) override;
  int ModelType() const override { return typeCode_; }
  std::int64_t ModelID() const override { return modelID_; }
  void SetModelID(std::int64_t id) override { modelID_ = id; }
  int BehaviorKind() const override { return kind_; }
  void SetBehaviorKind(int kind) override { kind_ = kind; }
  void SetModified() override;

  void SetModelType(int code) { typeCode_ = code; }

  // Page 1 made the page of that behaviour kind (removed at index 1, the new one added).
  void ShowPageForKind(int kind);
  // false when nothing was applied (no model, or no name).
  bool OnApplyNow();
  // The subcircuit text check or repair of that General page button on the Guts page's text;
  // false when refused (not a subcircuit). A repair puts its text into the page and the model.
  bool RunSubcircuitOperation(int button);
  // The Apply button: the General page's fields and the Guts page's edit taken, then applied.
  bool ApplyShownValues() override;

  CModelDescPage* General() const { return general_.get(); }
  CSimModelComboEdit* Guts() const { return guts_.get(); }
  CNonLinearPage* NonLinear() const { return nonLinear_.get(); }
  CFilenamePage* FilePage() const { return filename_.get(); }

 protected:
  CModelGeneralPage& GeneralPage() const override;
  skemora::CBehavior* SheetModel() const override { return model_; }
  // Set Model Pins of an XSPICE model: the pin list editor (327).
  bool EditPinList(skemora::CBehavior& model) override;

 private:
  std::int64_t modelID_ = -1;
  int kind_ = 0;
  int typeCode_ = 4;
  skemora::CBehavior* model_ = nullptr;
  // The pages go before the model: hiding the Guts page copies its text back into the model.
  std::unique_ptr<CNonLinearPage> nonLinear_;
  std::unique_ptr<CModelDescPage> general_;
  std::unique_ptr<CSimModelComboEdit> guts_;
  std::unique_ptr<CFilenamePage> filename_;
};

// The frame's New Simulation Model (32784): the kind asked first ("New Simulation Model Type"),
// then "Open the database first" without a database; the two SPICE kinds open the sheet for a
// new model ("Edit Model", "Edit Subcircuit"), the parameterised subcircuit kind the
// parameterised subcircuit sheet, "Digital" the digital model "General" dialog, "Bus" "Edit Bus
// Model"; the model of an OK is stored as a new row.
void RunNewSimModel(CKettrinApp& app);
// Registers 32784 at the program's start, and the parameterised subcircuit sheet as Select
// Simulation Model's editor of those models (ParamSubSheetEditor).
void InstallModelEditorCommands(CKettrinApp& app);

// "General" (157): the model types of ModelTypeEntries, a type change swapping page 1, the
// subcircuit check and repair buttons.
class CModelDescPage : public CModelGeneralPage {
  Q_OBJECT
 public:
  static constexpr int kCheckSources = 1156;
  static constexpr int kFixModels = 1160;
  static constexpr int kFixSources = 1149;
  static constexpr int kGenerateDependencies = 1085;
  static constexpr int kReFixSources = 1162;

  CModelDescPage(CKettrinApp& app, int mode, CEditModelSheet& sheet, QWidget* parent = nullptr);

  void OnModelTypeChange() override;

  int modelTypeIndex = -1;

 protected:
  void InitModelFields() override;
  void ShowModelType() override;
  void TakeModelType() override;
  void SheetModified() override;

 private:
  CEditModelSheet& sheet_;
};

}  // namespace kettrin
