#pragma once
// The memory models' forms and the small value forms of the digital models:
//   CROMPropertiesDlg   "ROM properties" (3099) on the copy of a ROM the caller made
//   CGetPasswordDlg     "Get Password" (3143): one masked field, empty at the start
//   CEditTriggeringDlg  "Edit Triggering Parameters" (719): the four timing limits as texts
//   CEditPowerDlg       "Edit Power Parameters" (717): the seven power values as texts
// The behaviours' dialog seam that asks for the password and the triggering parameters is
// QtDigitalModelDialogs (DigitalModelGeneralDialog.h).
#include <QDialog>
#include <functional>
#include <optional>
#include <string>

#include "skemora/BehaviorDialogs.h"
#include "skemora/LogicDialogs.h"

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace skemora {

class CDigitalModel;

class CGetPasswordDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CGetPasswordDlg(QWidget* parent = nullptr);
  std::string Password() const;
  QLineEdit* PasswordEdit() const { return edit_; }

 private:
  QLineEdit* edit_ = nullptr;
};

class CEditTriggeringDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CEditTriggeringDlg(const TriggeringEdit& edit, QWidget* parent = nullptr);
  TriggeringEdit Edit() const;
  QLineEdit* SetupEdit() const { return setup_; }
  QLineEdit* HoldEdit() const { return hold_; }
  QLineEdit* PulseWidthEdit() const { return pulseWidth_; }
  QLineEdit* MaxFrequencyEdit() const { return maxFrequency_; }

 private:
  QLineEdit* setup_ = nullptr;
  QLineEdit* hold_ = nullptr;
  QLineEdit* pulseWidth_ = nullptr;
  QLineEdit* maxFrequency_ = nullptr;
};

// The seven power values of a digital model as texts, in the dialog's order.
struct PowerEdit {
  std::string cin, cpd, icc, iih, iil, ioh, iol;
};
// The model's values as given texts ("" when not given), and back (an empty text: not given).
PowerEdit PowerEditOf(const CDigitalModel& model);
void SetPowerTexts(CDigitalModel& model, const PowerEdit& edit);

class CEditPowerDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CEditPowerDlg(const PowerEdit& edit, QWidget* parent = nullptr);
  PowerEdit Edit() const;
  // By the dialog's order: Cin, Cpd, Icc, I-ih, I-il, I-oh, I-ol.
  QLineEdit* Field(int index) const { return fields_[index]; }

 private:
  QLineEdit* fields_[7] = {};
};

class CROMPropertiesDlg : public QDialog {
  Q_OBJECT
 public:
  // A file-open question: the chosen path, or none on Cancel.
  using FileChooser = std::function<std::optional<std::string>(QWidget* parent)>;

  explicit CROMPropertiesDlg(RomPropertiesForm& form, QWidget* parent = nullptr);
  // The chooser "Set Data File" asks (a file dialog unless replaced).
  void SetFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

  QLineEdit* RefNameEdit() const { return refName_; }
  QLineEdit* ModelNameEdit() const { return modelName_; }
  QPlainTextEdit* DescriptionEdit() const { return description_; }
  QComboBox* CategoryBox() const { return category_; }
  QComboBox* ManufacturerBox() const { return manufacturer_; }
  QLineEdit* EdifNameEdit() const { return edifName_; }
  QLabel* FileNameLabel() const { return fileName_; }
  QPushButton* SetDataFileButton() const { return setFile_; }
  QPushButton* EditDataFileButton() const { return editFile_; }
  QPushButton* ReloadButton() const { return reload_; }
  QPushButton* PinPropertiesButton() const { return pinProps_; }
  QPushButton* ModelPinsButton() const { return modelPins_; }
  QPushButton* PowerButton() const { return power_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

  void done(int result) override;

 private:
  void FieldsToControls();
  void ControlsToFields();
  void SetDataFile();
  void EditDataFile();
  void ReloadContents();
  void EditPins(int dialog);
  void EditPower();

  RomPropertiesForm& form_;
  FileChooser chooser_;
  QLineEdit* refName_ = nullptr;
  QLineEdit* modelName_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QComboBox* category_ = nullptr;
  QComboBox* manufacturer_ = nullptr;
  QComboBox* technology_ = nullptr;
  QLineEdit* edifName_ = nullptr;
  QLabel* fileName_ = nullptr;
  QPushButton* setFile_ = nullptr;
  QPushButton* editFile_ = nullptr;
  QPushButton* reload_ = nullptr;
  QPushButton* pinProps_ = nullptr;
  QPushButton* modelPins_ = nullptr;
  QPushButton* power_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace skemora
