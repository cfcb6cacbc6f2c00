#pragma once
// "Edit Model Pin Properties": the list form (3059, CEditModelPinsDlg) edits a list of model
// pins in place, one pin at a time (direction, four flags, six delays), and the one-pin form
// (3061, CEditModelPinDlg) carries a pin's name, type text and six delay texts. The list form
// never touches a model: callers hand it copies of the pins and take them back on OK.
#include <QDialog>
#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace skemora {

class TModelPin;

// The six delay edits, in the order Tplh min, typ, max, Tphl min, typ, max.
inline constexpr int kModelPinDelayCount = 6;

// The library editor's "Edit Pin Properties" derives from this one through the protected
// constructor: the same fields with the pin name an edit, Add Pin, Delete Pin, Move Up and Move
// Down added, no pins given (the derived dialog keeps its own), and the list and the buttons
// running the virtual handlers.
class CEditModelPinsDlg : public QDialog {
  Q_OBJECT
 public:
  // pins: not owned, edited in place.
  explicit CEditModelPinsDlg(std::vector<TModelPin*> pins, QWidget* parent = nullptr);

  QListWidget* PinList() const { return list_; }
  QLabel* PinName() const { return pinName_; }
  QComboBox* PinType() const { return pinType_; }
  QLineEdit* DelayEdit(int index) const { return delays_[index]; }
  QCheckBox* Inverted() const { return inverted_; }
  QCheckBox* TriState() const { return triState_; }
  QCheckBox* Dynamic() const { return dynamic_; }
  QCheckBox* OpenCollector() const { return openCollector_; }
  QPushButton* AcceptButton() const { return accept_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* SetAllButton() const { return setAll_; }
  QPushButton* CancelButton() const { return cancel_; }
  int ShownIndex() const { return shown_; }
  // The library editor's form; null in the control's.
  QLineEdit* PinNameEdit() const { return nameEdit_; }
  QPushButton* AddPinButton() const { return addPin_; }
  QPushButton* DeletePinButton() const { return deletePin_; }
  QPushButton* MoveUpButton() const { return moveUp_; }
  QPushButton* MoveDownButton() const { return moveDown_; }

 protected:
  struct LibraryForm {};
  CEditModelPinsDlg(LibraryForm, QWidget* parent);

  virtual void SelectionChanged() { ShowSelectedPin(); }
  virtual void AcceptPressed() { Advance(); }
  virtual void OkPressed() {
    Advance();
    accept();
  }
  virtual void SetAllPressed() { SetAllDelays(); }
  virtual void AddPin() {}
  virtual void DeletePin() {}
  virtual void MoveUp() {}
  virtual void MoveDown() {}

 private:
  void Build(bool library);
  void StoreShownPin();
  void ShowSelectedPin();
  void Advance();
  void SetAllDelays();

  std::vector<TModelPin*> pins_;
  int shown_ = -1;
  QListWidget* list_ = nullptr;
  QLabel* pinName_ = nullptr;
  QComboBox* pinType_ = nullptr;
  std::array<QLineEdit*, kModelPinDelayCount> delays_{};
  QCheckBox* inverted_ = nullptr;
  QCheckBox* triState_ = nullptr;
  QCheckBox* dynamic_ = nullptr;
  QCheckBox* openCollector_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* setAll_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLineEdit* nameEdit_ = nullptr;
  QPushButton* addPin_ = nullptr;
  QPushButton* deletePin_ = nullptr;
  QPushButton* moveUp_ = nullptr;
  QPushButton* moveDown_ = nullptr;
};

// What the one-pin form shows and hands back; delays in the order of the list form.
struct ModelPinForm {
  std::string name;
  std::string type;
  std::array<std::string, kModelPinDelayCount> delays;
};

class CEditModelPinDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CEditModelPinDlg(const ModelPinForm& form, QWidget* parent = nullptr);
  ModelPinForm Form() const;

  QLabel* PinName() const { return pinName_; }
  QComboBox* PinType() const { return pinType_; }
  QLineEdit* DelayEdit(int index) const { return delays_[index]; }

 private:
  QLabel* pinName_ = nullptr;
  QComboBox* pinType_ = nullptr;
  std::array<QLineEdit*, kModelPinDelayCount> delays_{};
  std::string name_;
};

// The six delay values of a pin as the forms order them (Tplh min, typ, max, Tphl ...).
class CValue;
std::array<CValue*, kModelPinDelayCount> ModelPinDelayValues(TModelPin& pin);

}  // namespace skemora
