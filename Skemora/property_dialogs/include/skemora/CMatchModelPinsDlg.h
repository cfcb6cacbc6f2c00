#pragma once
// "Match Simulation Model Pins with Symbol Pins": the connections between the pins of a part's
// simulation model and the pins of its symbol, edited on copies. A symbol pin may carry several
// connections with different bit numbers (a multi-bit port); a model pin has at most one. On OK
// the opener takes the edited list (TakeConnections); nothing reaches the part before that.
//
// The library editor opens it on a part definition (the constructor over a CPartTemplate): the
// dialog then keeps a copy of the definition, takes its template pins as the connections and
// answers by the library editor's rules: every connection is listed (a pin the symbol or model
// lacks shows an empty column), pins count as used by exact names, a model pin chosen in the list
// shows its first connection whole, Add always appends, list selections follow the prefix rule,
// and the preview is the definition's symbol.
#include <QDialog>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "skemora/CMyObArray.h"

class QCheckBox;
class QRect;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace skemora {

class CBehPin;
class CBehavior;
class CMiniPartPin;
class CPart;
class CPartTemplate;
class CSymbol;
class CSymbolTemplate;

class CMatchModelPinsDlg : public QDialog {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kModelNameEdit = 2200;
  static constexpr int kModelTextEdit = 2245;
  static constexpr int kSymbolNameEdit = 2131;
  static constexpr int kPartNameEdit = 2680;
  static constexpr int kPreviewFrame = 2055;
  static constexpr int kModelPinList = 2439;
  static constexpr int kSymbolPinList = 2434;
  static constexpr int kConnectionList = 2426;
  static constexpr int kModelPinNameEdit = 2634;
  static constexpr int kSymbolPinNameEdit = 2631;
  static constexpr int kBitNumberEdit = 2107;
  static constexpr int kPinTypeCombo = 2699;
  static constexpr int kSharedPinCheck = 2589;
  static constexpr int kShowUsedPinsCheck = 2724;
  static constexpr int kAddNewButton = 2710;
  static constexpr int kRemoveButton = 2713;
  static constexpr int kModifyButton = 2278;

  static constexpr const char* kNoModelName = "**** NULL ****";
  static constexpr const char* kEmptyModelPin = "_empty_";
  static constexpr const char* kSymbolPinNotFound =
      "Symbol Pin not found.  Can't create this part pin.";
  static constexpr const char* kModelPinNotFound =
      "Model Pin not found.  Can't create this part pin.";
  static constexpr const char* kDuplicatePair =
      "Can't have two part pins with the same model name and symbol name.";
  static constexpr const char* kSameBitTwice =
      "Warning:  You now have two part pins with the same symbol name and bit number.";
  static constexpr const char* kLowerBitsMissing =
      "The bit number is used for symbol pins with multiple package pins.  E.g., this allows a "
      "single pin to be a multiple width port.  You have entered a value greater than 0 for the "
      "bit number, and the lower bits for this symbol pin haven't been specified yet.";
  static constexpr const char* kSelectToModify = "You must select a part pin to modify first.";
  static constexpr const char* kSymbolPinRejected =
      "Symbol Pin Name does not match any pin on the symbol.  This name will not be accepted.";
  static constexpr const char* kBehaviorPinNotFound = "Error.  Behavior pin not found.";

  // Copies the part's connections and symbol; keeps its behaviour (which must outlive the
  // dialog).
  explicit CMatchModelPinsDlg(CPart& part, QWidget* parent = nullptr);
  // The library editor's form: a copy of the definition (its model and symbol the copy's) and
  // copies of its template pins as the connections.
  explicit CMatchModelPinsDlg(const CPartTemplate& part, QWidget* parent = nullptr);
  ~CMatchModelPinsDlg() override;

  bool IsLibraryForm() const { return partCopy_ != nullptr; }
  // The library editor's copy of the definition; null in the control's form.
  const CPartTemplate* PartCopy() const { return partCopy_.get(); }

  void OnSelchangeConnections();
  void OnSelchangeSymbolPins();
  void OnSelchangeModelPins();
  void OnShowUsedPins();
  void OnAddNew();
  void OnRemove();
  void OnModifySelectedPin();

  // The edited connections, appended to out (whose owner they become).
  void TakeConnections(CTypedElementList<CMiniPartPin>& out);
  const std::vector<std::unique_ptr<CMiniPartPin>>& Connections() const { return connections_; }
  const CSymbol* Symbol() const { return symbol_.get(); }

  QListWidget* ModelPinList() const { return modelPins_; }
  QListWidget* SymbolPinList() const { return symbolPins_; }
  QListWidget* ConnectionList() const { return connectionList_; }
  QWidget* Preview() const { return preview_; }
  // The rectangle the preview draws into: the frame shrunk by 5 on every side.
  QRect PreviewArea() const;

 private:
  void BuildControls();
  void OnInitDialog();
  // The library editor's answers where they differ from the control's.
  void FillLibraryConnectionList();
  void LoadLibraryConnection(const CMiniPartPin& c);
  void ChooseLibraryModelPin();
  void AddLibraryPartPin();
  // A symbol pin of the name directly on the symbol, not inside a group (any case).
  bool SymbolHasTopLevelPin(const std::string& name) const;
  std::vector<std::string> SymbolPinNames() const;
  void FillConnectionList();
  void FillSymbolPinList();
  void FillModelPinList();
  void FillLists();
  void PositionPreviewSymbol();
  void PaintPreview(QWidget& frame);
  void ReadControls();
  void WriteControls();
  // The line of the connection list after the selected one, wrapping to the first.
  void SelectNextConnection();
  // The connection the selected line was built from; null when none is selected.
  CMiniPartPin* SelectedConnection() const;
  // The model pin whose alias is the text, else the one whose name is (any case).
  CBehPin* ModelPinByAliasThenName(const std::string& text) const;
  int ModelPinIndex(const CBehPin* pin) const;
  bool SymbolHasPin(const std::string& name) const;

  std::vector<std::unique_ptr<CMiniPartPin>> connections_;
  CBehavior* behavior_ = nullptr;
  std::unique_ptr<CSymbol> symbol_;
  // The library editor's form: the definition's copy and its symbol (the copy's).
  std::unique_ptr<CPartTemplate> partCopy_;
  CSymbolTemplate* templateSymbol_ = nullptr;
  // Each line of the connection list with the index of the connection it was built from.
  std::vector<std::pair<std::string, int>> lines_;
  bool exchanging_ = false;

  // What the controls show, exchanged with them by ReadControls and WriteControls.
  std::string partName_, modelName_, modelText_, symbolName_;
  std::string symbolPinName_, modelPinName_, selSymbolPin_, selModelPin_, pinType_;
  std::string partPinName_;
  int connection_ = -1;
  bool showUsedPins_ = false;
  unsigned bitNumber_ = 0;
  bool sharedPin_ = false;
  bool active_ = false;
  bool modified_ = false;

  QLineEdit* modelNameEdit_;
  QPlainTextEdit* modelTextEdit_;
  QLineEdit* symbolNameEdit_;
  QLineEdit* partNameEdit_;
  QWidget* preview_;
  QListWidget* modelPins_;
  QListWidget* symbolPins_;
  QListWidget* connectionList_;
  QLineEdit* modelPinNameEdit_;
  QLineEdit* symbolPinNameEdit_;
  QLineEdit* bitNumberEdit_;
  QComboBox* pinTypeCombo_;
  QCheckBox* sharedPinCheck_;
  QCheckBox* showUsedPinsCheck_;
};

// The dialog as a part's pin matching runs it: on OK the edited connections go into edited and
// the answer is true.
bool RunMatchModelPinsDialog(CPart& part, CTypedElementList<CMiniPartPin>& edited);
// The library editor's form over a part definition: on OK the copy's part pins go into edited.
bool RunMatchModelPinsForDefinition(const CPartTemplate& part,
                                    CTypedElementList<CMiniPartPin>& edited,
                                    QWidget* parent = nullptr);

}  // namespace skemora
