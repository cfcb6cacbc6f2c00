#pragma once
// The model pin naming dialogs of the library editor and the part pin matching as its device
// editor runs it:
//   CSpecifyPinNamesDlg "Specify Pin Names for Symbol Creation" (195): each pin's symbol pin
//                       name (its alias) and active flag on a copy of the model, with a preview
//                       of the box symbol that will be made from them
//   EditPartPins        "Match Simulation Model Pins with Symbol Pins" (186, the schematic
//                       control's dialog in its library editor form) over a part definition
// Every control's object name is "c" and its resource number ("c1138").
//
//   kettrin::CSpecifyPinNamesDlg names(model, parent);
//   if (names.exec() == QDialog::Accepted)
//     symbol = kettrin::CreateBoxSymbolForPins(names.Model().title,
//                                              kettrin::BoxSymbolPinNames(names.Model()));
#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace glyfedx {
class CSymbolTemplate;
}

namespace skemora {
class CBehavior;
class CBehPin;
class CPartTemplate;
}  // namespace skemora

namespace kettrin {

// The pin row of the naming dialogs: "* " first for an inactive pin, the name, a tab, the alias.
std::string PinNameRow(const skemora::CBehPin& pin);
// The names a box symbol of the model gets: each active pin's alias, its name where the alias
// is empty, in pin order.
std::vector<std::string> BoxSymbolPinNames(const skemora::CBehavior& model);

struct SpecifyPinNamesControls {
  static constexpr int kModelName = 1036;
  static constexpr int kModelText = 1041;
  static constexpr int kPinList = 1138;
  static constexpr int kPinName = 1016;
  static constexpr int kSymbolPinName = 1139;
  static constexpr int kActive = 1145;
  static constexpr int kAccept = 1142;
  static constexpr int kPreview = 1011;
  static constexpr int kUpdateSymbol = 1037;
};

class CSpecifyPinNamesDlg : public QDialog, public SpecifyPinNamesControls {
 public:
  // Copies the model (its own copy operation); the model is not touched.
  explicit CSpecifyPinNamesDlg(const skemora::CBehavior& model, QWidget* parent = nullptr);
  ~CSpecifyPinNamesDlg() override;

  // The dialog's copy of the model, whose pins the caller reads after OK.
  const skemora::CBehavior& Model() const { return *copy_; }
  // The preview symbol (the dialog's); TakePreviewSymbol hands it over.
  const glyfedx::CSymbolTemplate* PreviewSymbol() const { return preview_.get(); }
  std::unique_ptr<glyfedx::CSymbolTemplate> TakePreviewSymbol();

  void OnSelchangePinList();
  void OnAccept();
  void OnActive();

  QListWidget* PinList() const { return list_; }
  QLineEdit* SymbolPinNameEdit() const { return alias_; }
  QWidget* PreviewFrame() const { return frame_; }

 private:
  void FillPinList();
  void BuildPreview();
  skemora::CBehPin* SelectedPin() const;

  skemora::CBehavior* copy_;
  std::unique_ptr<glyfedx::CSymbolTemplate> preview_;
  int selected_ = -1;
  QLineEdit* modelName_ = nullptr;
  QPlainTextEdit* modelText_ = nullptr;
  QListWidget* list_ = nullptr;
  QLabel* pinName_ = nullptr;
  QLineEdit* alias_ = nullptr;
  QCheckBox* active_ = nullptr;
  QWidget* frame_ = nullptr;
};

// The model editors' Create Symbol: the naming dialog on the model and, on OK, the box symbol of
// its pin names stored in the symbol store's mode given (a taken name refused or asked about by
// the store). False on Cancel.
bool StoreBoxSymbolFromPinNames(const skemora::CBehavior& model, QWidget* parent, int storeMode);

// The device editor's pin button: the matching dialog over the part; on OK the part's template
// pins are replaced by the dialog's part pins, in order, and its part pins synchronised with
// them (SyncPartPins). False, the part untouched, on Cancel.
bool EditPartPins(skemora::CPartTemplate& part, QWidget* parent = nullptr);

}  // namespace kettrin
