#pragma once
// What the model editor sheet and the parameterised subcircuit sheet share around their pages:
// the caption, OK, Cancel and Apply under the tabs (Apply named 12321, enabled by a page's mark,
// taking what the pages show as OK does), the refusal of an edit without a model, Create Symbol
// and Set Model Pins from the "General" page. A sheet makes its pages, adds them to Tabs(), then
// calls AddButtons:
//   class CMySheet : public kettrin::CModelSheetFrame {
//     bool ApplyShownValues() override;
//     CModelGeneralPage& GeneralPage() const override;
//     skemora::CBehavior* SheetModel() const override;
//   };
#include <QDialog>

#include <string>

class QPushButton;
class QTabWidget;

namespace skemora {
class CBehavior;
}

namespace kettrin {

class CKettrinApp;
class CModelGeneralPage;

class CModelSheetFrame : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kEdit = 1;
  static constexpr int kNew = 2;
  static constexpr int kApplyNow = 12321;

  // Edit mode without a model: "Can't edit a NULL model" and Rejected, nothing shown.
  int exec() override;

  // The Apply button: the pages' fields taken, then applied; false when nothing was applied.
  virtual bool ApplyShownValues() = 0;
  // Stays open when Apply refuses.
  void OnOK();
  // Create Symbol: a box symbol from the pin names given in dialog 195, stored as a new symbol.
  void OnCreateSymbol();
  // Set Model Pins: the active flag dialog (306), every model pin taking its dialog pin's
  // values, unless the sheet edits the model's pins its own way (EditPinList).
  void OnSetModelPins();

  int Mode() const { return mode_; }
  CKettrinApp& App() const { return app_; }
  QTabWidget* Tabs() const { return tabs_; }
  QPushButton* ApplyButton() const { return apply_; }

 protected:
  CModelSheetFrame(CKettrinApp& app, int mode, const std::string& caption, QWidget* parent);

  virtual CModelGeneralPage& GeneralPage() const = 0;
  // The working model the sheet owns; null for none.
  virtual skemora::CBehavior* SheetModel() const = 0;
  // true when the sheet edited the pins itself.
  virtual bool EditPinList(skemora::CBehavior& /*model*/) { return false; }

  // The tabs' page firstPage shown (the first when out of range), the buttons under them.
  void AddButtons(int firstPage);
  // The sheet will not open (exec).
  void Refuse() { refused_ = true; }

 private:
  CKettrinApp& app_;
  int mode_;
  bool refused_ = false;
  QTabWidget* tabs_ = nullptr;
  QPushButton* apply_ = nullptr;
};

}  // namespace kettrin
