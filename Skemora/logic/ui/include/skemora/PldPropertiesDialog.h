#pragma once
// "PLD properties" (3050): a programmable logic device's part and model texts, the data file
// under "File Name:" with its format ("Data File Format"), and the buttons that compile the
// caller's copy of the part at once: "Set Data File" (a file chosen through a replaceable
// chooser), "Edit Data File" ("Edit Text Field" through ModelDialogs::EditText), "Reload
// Contents"; the pin buttons through LogicDialogs (off while no pin forms are installed) and
// "Edit Power properties...". "Set Initial State" is shown disabled; "Edit More Properties..."
// and "Technology" are hidden.
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "skemora/LogicDialogs.h"

class QButtonGroup;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace skemora {

class TPLDmodel;

inline constexpr const char* kPldNameIsEmpty = "name is empty.  can't save";

class CPLDPropertiesDlg : public QDialog {
  Q_OBJECT
 public:
  using FileChooser = std::function<std::optional<std::string>(QWidget* parent)>;

  explicit CPLDPropertiesDlg(PldPropertiesForm& form, QWidget* parent = nullptr);
  void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
  // The fields and the part copy the buttons compile into.
  const PldPropertiesForm& Form() const { return form_; }

  QLineEdit* RefNameEdit() const { return refName_; }
  QLineEdit* TitleEdit() const { return title_; }
  QLineEdit* SymbolNameEdit() const { return symbolName_; }
  QLineEdit* ModelNameEdit() const { return modelName_; }
  QPlainTextEdit* DescriptionEdit() const { return description_; }
  QComboBox* CategoryBox() const { return category_; }
  QComboBox* ManufacturerBox() const { return manufacturer_; }
  QLineEdit* EdifNameEdit() const { return edifName_; }
  QLabel* FileNameLabel() const { return fileName_; }
  // By format: 0 "Custom Table", 1 "Espresso Table", 2 "Equations (PALASM style)", 3
  // "Equations (SIM style)".
  QRadioButton* FormatButton(int format) const { return formats_[format]; }
  QPushButton* SetDataFileButton() const { return setFile_; }
  QPushButton* EditDataFileButton() const { return editFile_; }
  QPushButton* ReloadButton() const { return reload_; }
  QPushButton* PinPropertiesButton() const { return pinProps_; }
  QPushButton* ModelPinsButton() const { return modelPins_; }
  QPushButton* PowerButton() const { return power_; }
  QPushButton* InitialStateButton() const { return initialState_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

  void accept() override;

 private:
  TPLDmodel* Model() const;
  void FieldsToControls();
  void ControlsToFields();
  void SetDataFile();
  void EditDataFile();
  void ReloadContents();
  void EditPins(int dialog);
  void EditPower();

  PldPropertiesForm& form_;
  FileChooser chooser_;
  QLineEdit* refName_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLineEdit* symbolName_ = nullptr;
  QLineEdit* modelName_ = nullptr;
  QComboBox* category_ = nullptr;
  QComboBox* manufacturer_ = nullptr;
  QComboBox* technology_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QLineEdit* edifName_ = nullptr;
  QLabel* fileName_ = nullptr;
  QButtonGroup* formatGroup_ = nullptr;
  QRadioButton* formats_[4] = {};
  QPushButton* setFile_ = nullptr;
  QPushButton* editFile_ = nullptr;
  QPushButton* reload_ = nullptr;
  QPushButton* pinProps_ = nullptr;
  QPushButton* modelPins_ = nullptr;
  QPushButton* power_ = nullptr;
  QPushButton* initialState_ = nullptr;
  QPushButton* moreProps_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace skemora
