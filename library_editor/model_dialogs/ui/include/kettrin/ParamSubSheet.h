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

#include "kettrin/ParamSubParamEditPage.h"

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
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

class CParamSubGeneralPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kName = 1013;
  static constexpr int kCategory = 1016;
  static constexpr int kEditCategories = 1163;
  static constexpr int kDescription = 1035;
  static constexpr int kModelType = 1030;
  static constexpr int kKeywords = 1034;
  static constexpr int kManufacturer = 1036;
  static constexpr int kEditManufacturers = 1164;
  static constexpr int kCreateSymbol = 1146;
  static constexpr int kSetModelPins = 1143;
  static constexpr int kCheckModels = 1155;

  CParamSubGeneralPage(CKettrinApp& app, int mode, CParamSubSheet& sheet, QWidget* parent = nullptr);

  // The lists filled (the definitions read again from [Param Sub Defn]), the fields from the
  // edited model or empty.
  void OnInitDialog();
  // true: the members to the controls; false: the controls to the members (over-long texts
  // told, still taken).
  void UpdateData(bool toControls);
  // The definition named in the list made the model's: a new model on it replaces the sheet's.
  void OnModelTypeChange();
  QWidget* Control(int id) const;
  bool Modified() const { return modified_; }
  void SetModified(bool modified);

  std::string categoryText, description, modelName, keywords, modelTypeText, manufacturerText;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CKettrinApp& app_;
  int mode_;
  CParamSubSheet& sheet_;
  bool initialised_ = false;
  bool modified_ = false;
  QLineEdit* name_ = nullptr;
  QComboBox* category_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QComboBox* type_ = nullptr;
  QLineEdit* keywords_ = nullptr;
  QComboBox* manufacturer_ = nullptr;
};

}  // namespace kettrin
