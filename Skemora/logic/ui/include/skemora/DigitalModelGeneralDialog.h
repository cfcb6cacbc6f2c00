#pragma once
// "General" (715, CDigitalModelGeneralDlg): a digital model's name, category, manufacturer,
// technology, description and EDIF cell name and its part's reference designator, with the
// buttons that edit its pins, pin delays, initial pin states, power and triggering
// parameters. Mode 1 edits a copy of a model, mode 2 creates a new one; the caller reads the
// model copy and the designator back after OK. QtDigitalModelDialogs runs it (and the other
// digital model forms) behind the behaviours' dialog seam.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "skemora/BehaviorDialogs.h"
#include "skemora/CDigitalModel.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace skemora {


// The seven power values as texts: Cin, Cpd, Icc, I-ih, I-il, I-oh, I-ol.
using PowerTexts = std::array<std::string, 7>;
// Edits the power texts; true on OK.
using PowerEditor = std::function<bool(PowerTexts&, QWidget* parent)>;

// The model's category and manufacturer ids from their names: a category by its path in the
// tree or its name, a manufacturer by its name; a name the parts database lacks is added there,
// an empty one gives -1.
void SetCatalogueIDsFromNames(CDigitalModel& model);

// The library editor's General dialog derives from this one through the protected
// constructor: the same fields without the reference designator, the EDIF cell name and Set
// Initial State, the model type a sorted drop-down list, "Set Model Pins..." hidden and
// disabled, and "Create Symbol" and the two "..." buttons added; nothing is filled and no model
// made (the derived dialog does both), and the buttons run the virtual handlers.
class CDigitalModelGeneralDlg : public QDialog {
  Q_OBJECT
 public:
  // model: copied in mode 1 (null in mode 2); technologies: the names offered under
  // "Technology", in order; refName: the part's reference designator.
  CDigitalModelGeneralDlg(const CDigitalModel* model, int mode,
                          std::vector<std::string> technologies, const std::string& refName,
                          QWidget* parent = nullptr);
  ~CDigitalModelGeneralDlg() override;

  CDigitalModel* ModelCopy() const { return model_.get(); }
  std::unique_ptr<CDigitalModel> TakeModelCopy() { return std::move(model_); }
  std::string RefName() const;
  int ClassKind() const { return classKind_; }
  void SetPowerEditor(PowerEditor editor) { powerEditor_ = std::move(editor); }

  QLineEdit* ModelName() const { return name_; }
  QLineEdit* ModelType() const { return type_; }
  QComboBox* Category() const { return category_; }
  QPlainTextEdit* Description() const { return description_; }
  QComboBox* Manufacturer() const { return manufacturer_; }
  QComboBox* Technology() const { return technology_; }
  QLineEdit* RefNameEdit() const { return refName_; }
  QLineEdit* EdifCell() const { return edif_; }
  QPushButton* SetModelPinsButton() const { return setPins_; }
  QPushButton* PinPropertiesButton() const { return pinProperties_; }
  QPushButton* MorePropertiesButton() const { return more_; }
  QPushButton* PowerButton() const { return power_; }
  QPushButton* InitialStateButton() const { return initialState_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  // A new model of the type name: kind 6 a clocked device model, 5 a device model, any other
  // a plain digital model, with the type's pins and defaults.
  static std::unique_ptr<CDigitalModel> CreateModelOfType(const std::string& typeName,
                                                         int& classKind);

 protected:
  struct LibraryForm {};
  CDigitalModelGeneralDlg(LibraryForm, int mode, QWidget* parent);

  virtual void OnOk();
  virtual void EditPinProperties();
  virtual void EditMoreProperties();
  virtual void EditPower();
  // The library editor's model type list closed on a choice.
  virtual void ModelTypeChosen() {}
  virtual void CreateSymbol() {}
  virtual void EditCategories() {}
  virtual void EditManufacturers() {}

  // The library editor's form.
  QComboBox* ModelTypeBox() const { return typeBox_; }
  QPushButton* CreateSymbolButton() const { return createSymbol_; }
  QPushButton* EditCategoriesButton() const { return editCategories_; }
  QPushButton* EditManufacturersButton() const { return editManufacturers_; }
  std::unique_ptr<CDigitalModel>& Model() { return model_; }
  const std::unique_ptr<CDigitalModel>& Model() const { return model_; }
  int Mode() const { return mode_; }
  void SetMode(int mode) { mode_ = mode; }

 private:
  void Build(bool library);
  void SetModelPins();
  void SetInitialState();

  int mode_;
  std::unique_ptr<CDigitalModel> model_;
  int classKind_ = 0;
  PowerEditor powerEditor_;
  QLineEdit* name_ = nullptr;
  QLineEdit* type_ = nullptr;
  QComboBox* category_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QComboBox* manufacturer_ = nullptr;
  QComboBox* technology_ = nullptr;
  QLineEdit* refName_ = nullptr;
  QLineEdit* edif_ = nullptr;
  QPushButton* setPins_ = nullptr;
  QPushButton* pinProperties_ = nullptr;
  QPushButton* more_ = nullptr;
  QPushButton* power_ = nullptr;
  QPushButton* initialState_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QComboBox* typeBox_ = nullptr;
  QPushButton* createSymbol_ = nullptr;
  QPushButton* editCategories_ = nullptr;
  QPushButton* editManufacturers_ = nullptr;
};

// The behaviours' forms behind BehaviorDialogs: "General" on the edit's model copy (the
// technology list is asked each time it opens), the two password forms and the two "Edit
// Device Defects" forms (DefectDialogs.h).
class QtDigitalModelDialogs final : public BehaviorDialogs {
 public:
  using TechnologyList = std::function<std::vector<std::string>()>;
  explicit QtDigitalModelDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  void SetTechnologyList(TechnologyList list) { technologies_ = std::move(list); }
  void SetPowerEditor(PowerEditor editor) { powerEditor_ = std::move(editor); }

  // "Get Password" and "Edit Triggering Parameters" of MemoryDialogs.h.
  std::optional<std::string> GetPassword() override;
  std::optional<PasswordEntry> SetPassword() override;
  bool EditDeviceDefects(DeviceDefectsEdit& edit) override;
  bool EditDigitalDefects(DeviceDefectsEdit& edit) override;
  bool EditDigitalModel(DigitalModelEdit& edit) override;
  bool EditTriggering(TriggeringEdit& edit) override;

 private:
  QWidget* parent_;
  TechnologyList technologies_;
  PowerEditor powerEditor_;
};

}  // namespace skemora
