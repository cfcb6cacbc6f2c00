#pragma once
// "Edit Part": the main property dialog of one placed part, on the working copy its opener
// made (PartEdit::clone). The user renames the part, reads its device data, chooses or edits
// its symbol, chooses its model from the circuit or the database, makes a shared model its own,
// sets whether its model comes from an external library, opens the model's own dialog and
// matches model pins with symbol pins; OK writes the names into the working copy, which the
// opener takes over. Only Make Model Unique reaches the circuit before OK: the new model joins
// the document's shared models at once.
#include <QDialog>
#include <memory>
#include <string>

#include "skemora/PartsContext.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace skemora {

class CBehavior;
class CCktDoc;
class CSymbol;

class CEditPartDlg : public QDialog {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kPartNameEdit = 2989;
  static constexpr int kCategoryEdit = 2109;
  static constexpr int kManufacturerEdit = 2198;
  static constexpr int kDescriptionEdit = 2203;
  static constexpr int kSetNameButton = 3282;
  static constexpr int kDeviceTitleEdit = 3028;
  static constexpr int kDeviceInstanceEdit = 3029;
  static constexpr int kSectionEdit = 2139;
  static constexpr int kDeviceNote = 3278;
  static constexpr int kSymbolNameEdit = 2250;
  static constexpr int kPreviewFrame = 2055;
  static constexpr int kEditSymbolButton = 2171;
  static constexpr int kSelectSymbolButton = 2310;
  static constexpr int kModelNameEdit = 2119;
  static constexpr int kUseExternalCheck = 2719;
  static constexpr int kModelInfoLabel = 2245;
  static constexpr int kSelectFromCircuitButton = 2312;
  static constexpr int kMakeUniqueButton = 2409;
  static constexpr int kSelectFromDatabaseButton = 2315;
  static constexpr int kEditModelButton = 2166;
  static constexpr int kEditModelPinsButton = 3026;
  static constexpr int kConnectPinsButton = 2442;

  static constexpr const char* kSelectModelFirst = "Select a model before editing it.";
  static constexpr const char* kSelectSymbolFirst = "Select a symbol before editing it.";
  static constexpr const char* kCloseFirst =
      "This operation will first close this dialog.\nDo you still wish to proceed?";
  static constexpr const char* kOnlyParamMacros =
      "This is only available for parameterized macro-models";
  static constexpr const char* kModelNotFound =
      "Model by that name not found in application memory.";
  static constexpr const char* kAlreadyUnique = "This model is already unique.";
  static constexpr const char* kStillTheSame = "Model is still the same.";
  static constexpr const char* kNameInUse = "Model name already in use.";
  static constexpr const char* kInvalidModelName = "Invalid Model Name";
  static constexpr const char* kNoModelForPins =
      "Can't set model pins if there is no simulation model selected.";
  static constexpr const char* kExternalMacroWarning =
      "Use the next dialog to set up model pins.  This model will not be used because you've "
      "specified that the model is in an external library file.";
  static constexpr const char* kExternalWarning =
      "This model will not be used because you've specified that the model is in an external "
      "library file.";
  static constexpr const char* kStillInConflict =
      "Part is still in conflict.  Do you want to exit the dialog anyway?";

  // Works on edit.clone, which outlives the dialog.
  explicit CEditPartDlg(PartEdit& edit, QWidget* parent = nullptr);
  ~CEditPartDlg() override;

  // The working copy's names, device data, symbol and model into the controls.
  void OnInitDialog();
  // The part name becomes the device instance followed by the section.
  void OnSetNameToDeviceSection();
  // For a subcircuit macro-model the model name is typed only for an external library model.
  void OnUseExternalModel();
  // The model's own property dialog on the working copy, the model name given to it first.
  void OnEditModel();
  // Asks to close for the symbol editor; Yes stores the pins' top-left corner as the symbol
  // editor's origin and leaves through OK with PartEdit::editSymbol set.
  void OnEditSymbol();
  // "Select Symbol": the chosen symbol replaces the copy; part pins the new symbol lacks move to
  // its pin named like their model pin's alias, else like the model pin.
  void OnSelectSymbol();
  // A parameterised macro-model of the circuit, of this model's device type, by name.
  void OnSelectModelFromCircuit();
  // A shared parameterised macro-model copied under a new name for this part alone.
  void OnMakeModelUnique();
  // "Select Simulation Model": the model chosen replaces this one and the part pins follow it.
  void OnSelectModelFromDatabase();
  // The model pins' active flags and aliases.
  void OnEditModelPins();
  // Pin matching; symbol pins left without a part pin get one of their own name.
  void OnConnectPins();
  // The names into the working copy; closes when the symbol's pins fit the model and the name
  // is legal (a ground or a part without a model needs no legal name), or when the user leaves
  // a pin conflict as it is.
  void accept() override;

  QLineEdit* PartNameEdit() const { return partName_; }
  QLineEdit* ModelNameEdit() const { return modelName_; }
  QCheckBox* UseExternalCheck() const { return useExternal_; }

 private:
  void ReadControls();
  void WriteControls();
  void PaintPreview(QWidget& frame);
  // The symbol copy moved to start at (0, 0), and the preview repainted.
  void PreparePreview();
  CCktDoc* Document() const;
  // The working copy's behaviour replaced by another (null for none), one reference taken.
  void ReplaceBehavior(CBehavior* behavior);
  int ModelClass() const;

  PartEdit& edit_;
  std::unique_ptr<CSymbol> symbol_;
  int groupCount_ = 0;
  std::string oldDeviceInstance_;
  // What the controls show, exchanged with them by ReadControls and WriteControls.
  struct Fields {
    std::string partName, symbolName, modelName, modelInfo;
    std::string deviceTitle, section, category, description, manufacturer, deviceInstance;
    bool useExternal = false;
  } f_;

  QLineEdit* partName_;
  QLineEdit* category_;
  QLineEdit* manufacturer_;
  QPlainTextEdit* description_;
  QPushButton* setName_;
  QLabel* deviceTitleLabel_;
  QLineEdit* deviceTitle_;
  QLabel* deviceInstanceLabel_;
  QLineEdit* deviceInstance_;
  QLabel* sectionLabel_;
  QLineEdit* section_;
  QLabel* deviceNote_;
  QLineEdit* symbolName_;
  QWidget* preview_;
  QLineEdit* modelName_;
  QCheckBox* useExternal_;
  QLabel* modelInfo_;
  QPushButton* selectFromCircuit_;
  QPushButton* makeUnique_;
  QPushButton* modelPins_;
};

// The dialog as the part's Edit Part runs it: true on OK.
bool RunEditPartDialog(PartEdit& edit);

}  // namespace skemora
