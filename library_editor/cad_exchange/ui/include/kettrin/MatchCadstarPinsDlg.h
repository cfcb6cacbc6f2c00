#pragma once
// "Match CADSTAR Package Pins with Zantrax Model Pins" (CMatchCadstarPinsDlg, IDD 23074): the
// user connects the used pins of one CADSTAR part to the pins of a database part. Each
// connection goes at once into the CADSTAR part's model pin map, symbol pin map and template
// pins; nothing reaches the database. The dialog works on its own copy of the database part;
// the CADSTAR part stays the caller's, who hands in a copy and takes it back on OK. Each
// control's object name is "c" and its id.
//
//   kettrin::CMatchCadstarPinsDlg dialog(*dbPart, parent);
//   kettrin::CCadstarPart copy(*workPart);
//   dialog.m_pCadstarPart = &copy;
//   if (dialog.exec() == QDialog::Accepted) workPart->Assign(copy);
#include <QDialog>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace glyfedx {
class CSymbolTemplate;
}

namespace skemora {
class CBehavior;
class CPartTemplate;
class CSymbolTemplate;
}  // namespace skemora

namespace kettrin {

class CCadstarPart;

inline constexpr const char* kMatchCadstarPinsCaption = "Match CADSTAR Package Pins with Zantrax Model Pins";
inline constexpr const char* kMatchSymbolPinNotFound = "Zantrax Symbol Pin not found.  Can't create this part pin.";
inline constexpr const char* kMatchPackagePinNotFound = "CADSTAR Package Pin not found.  Can't create this part pin.";
inline constexpr const char* kMatchModelPinTaken = "Can't have two cadstar pins with the same model pin.";
inline constexpr unsigned kMatchMaxBitNumber = 10000;

struct MatchCadstarPinsControls {
  static constexpr int kCadstarPartNameEdit = 1018;
  static constexpr int kPartNameEdit = 1019;
  static constexpr int kPreviewFrame = 1011;
  static constexpr int kModelTextEdit = 1041;
  static constexpr int kPackagePinList = 1140;
  static constexpr int kPartPinList = 1141;
  static constexpr int kConnectionList = 1138;
  static constexpr int kCadstarPinEdit = 1381;
  static constexpr int kSymbolPinEdit = 1270;
  static constexpr int kBitNumberEdit = 1015;
  static constexpr int kAddNewButton = 1315;
  static constexpr int kRemoveButton = 1316;
  static constexpr int kShowUsedPinsCheck = 1321;
  static constexpr int kOkButton = 1;
  static constexpr int kCancelButton = 2;
};

class CMatchCadstarPinsDlg : public QDialog, public MatchCadstarPinsControls {
 public:
  // Works on a copy of the part (its model and symbol those of the copy).
  explicit CMatchCadstarPinsDlg(const skemora::CPartTemplate& part, QWidget* parent = nullptr);
  ~CMatchCadstarPinsDlg() override;

  // The three lists, the first connection selected, the names and the model text.
  void OnInitDialog();
  int exec() override;
  // Refused while the bit number box holds no number from 0 to 10000 (after the message).
  void accept() override;

  // "n\tpin name" per used pin; "package pin\tsymbol pin\tbit" per part pin (the model pin and
  // "0" for a pin without symbol pin); per used pin "n" alone or "n\tsymbol pin\tbit", each row
  // text once.
  void FillPackagePins();
  void FillPartPins();
  void FillConnections();

  void OnSelchangeConnections();
  void OnSelchangePackagePins();
  void OnSelchangePartPins();
  // Connects the CADSTAR pin box to the part pin of the symbol pin box and the bit number;
  // refused with one of the three messages above, nothing changed.
  void OnAddNew();
  // Clears the model and symbol pin of the selected connection's CADSTAR pin.
  void OnRemove();
  void OnShowUsedPins();

  // The members and the controls (toControls: members into the controls). Reading gives false
  // after the range message when the bit number box holds no number from 0 to 10000; the
  // members then stay as they were.
  bool UpdateData(bool toControls);

  // Set by the caller before exec; the caller's.
  CCadstarPart* m_pCadstarPart = nullptr;

  std::unique_ptr<skemora::CPartTemplate> m_pPart;
  skemora::CBehavior* m_pModel = nullptr;
  skemora::CSymbolTemplate* m_pSymbol = nullptr;
  // Connection row text to its CADSTAR pin number.
  std::map<std::string, int> m_connectionRows;

  // One value per control.
  std::string m_cadstarPartName, m_partName, m_modelText;
  std::string m_selectedPackagePin, m_selectedPartPin;
  int m_connectionIndex = -1;
  std::string m_cadstarPin, m_symbolPin;
  unsigned m_bitNumber = 0;
  bool m_bShowUsedPins = false;

  QListWidget* PackagePinList() const { return packagePins_; }
  QListWidget* PartPinList() const { return partPins_; }
  QListWidget* ConnectionList() const { return connections_; }
  QWidget* PreviewFrame() const { return preview_; }
  // The symbol the preview draws: the part's, as the symbol editor keeps it; null without one.
  glyfedx::CSymbolTemplate* PreviewSymbol() const { return previewSymbol_.get(); }

 private:
  // The used CADSTAR pin of each connection row, in list order.
  std::vector<int> connectionPins_;
  QListWidget* packagePins_ = nullptr;
  QListWidget* partPins_ = nullptr;
  QListWidget* connections_ = nullptr;
  QWidget* preview_ = nullptr;
  QLineEdit* cadstarPartNameEdit_ = nullptr;
  QLineEdit* partNameEdit_ = nullptr;
  QPlainTextEdit* modelTextEdit_ = nullptr;
  QLineEdit* cadstarPinEdit_ = nullptr;
  QLineEdit* symbolPinEdit_ = nullptr;
  QLineEdit* bitNumberEdit_ = nullptr;
  QCheckBox* showUsedPins_ = nullptr;
  std::unique_ptr<glyfedx::CSymbolTemplate> previewSymbol_;
};

}  // namespace kettrin
