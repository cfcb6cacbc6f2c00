#pragma once
// "Set up Device Pins": which pad of the package each pin of a device uses. Works on a working
// copy of a package instance with copies of its parts; the opener commits the pins on OK.
#include <QDialog>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace skemora {

class CCktDoc;
class CPackagePin;
class CPart;
class CPartPackage;
class CSymbol;

class CSetupDevicePinsDlg : public QDialog {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kActivePartList = 2748;
  static constexpr int kPartsPerPackageEdit = 2720;
  static constexpr int kPackageEdit = 2482;
  static constexpr int kDeviceNameEdit = 2158;
  static constexpr int kSymbolFrame = 2055;
  static constexpr int kPackageFrame = 2077;
  static constexpr int kSymbolPinList = 2438;
  static constexpr int kPadList = 2446;
  static constexpr int kConnectionList = 2715;
  static constexpr int kLineOrderButton = 2640;
  static constexpr int kConnectButton = 2710;
  static constexpr int kDisconnectButton = 2713;
  static constexpr int kAddSpecialPinButton = 2717;
  static constexpr int kAcceptChangeButton = 2441;
  static constexpr int kShowMatchedCheck = 3104;
  static constexpr int kShowAllPotentialCheck = 3106;
  static constexpr int kGroupEdit = 2633;
  static constexpr int kSymbolPinNameEdit = 2627;
  static constexpr int kPartEdit = 2638;
  static constexpr int kPackagePinEdit = 2443;
  static constexpr int kDevicePinNameEdit = 2630;

  static constexpr const char* kNoConnection = "_no_connection_";

  // The working instance holds at least one part; it outlives the dialog.
  CSetupDevicePinsDlg(CPartPackage& working, CCktDoc* doc, QWidget* parent = nullptr);
  ~CSetupDevicePinsDlg() override;

  void OnInitDialog();
  void OnSelChangeActivePart();
  void OnChangePartsPerPackage();
  void OnSelChangeSymbolPins();
  void OnSelChangePads();
  void OnSelChangeConnections();
  void OnToggleLineOrder();
  void OnShowMatchedPins();
  void OnShowAllPotentialPins();
  void OnConnect();
  void OnDisconnect();
  void OnAcceptChange();
  void OnAddSpecialPin();

  // The sum of the parts per package of the working instance's parts.
  int CountSections() const;
  void FillPadList();
  void FillSymbolPinList();
  void FillAllPotentialPins();
  void FillConnectionList();
  // Pad first (line order 0) or device pin name first, tab separated; a pad beyond the package
  // is cleared to "0" on the pin.
  std::string FormatConnectionLine(CPackagePin& pin) const;
  // The first device pin whose connection line is the selected line; null when none.
  CPackagePin* GetSelectedDevicePin() const;

  int exec() override;

  CPartPackage& Working() const { return working_; }
  QListWidget* SymbolPinList() const { return symbolPins_; }
  QListWidget* PadList() const { return pads_; }
  QListWidget* ConnectionList() const { return connections_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Controls into the fields, and the fields into the controls.
  void Read();
  void Write();
  int PadCount() const;
  // Takes the pins off the working instance (the others keep their order).
  void RemoveDevicePins(const std::vector<const CPackagePin*>& gone);
  void RebuildLists();
  // Connect's work: true when it made a device pin.
  bool Connect();

  // The part of a device the instance holds no part of, built from its part definition for
  // the all-potential list; null when there is none. Built once, kept with the dialog.
  const CPart* DefinitionPart(const std::string& title);

  CPartPackage& working_;
  // The package's picture: looked up once, at the first paint.
  std::unique_ptr<CSymbol> packagePicture_;
  bool packagePictureLooked_ = false;
  std::map<std::string, CPart*> definitionParts_;  // by upper-cased title; one reference each
  CCktDoc* doc_;
  CPart* activePart_ = nullptr;
  int lineOrder_ = 0;
  bool writing_ = false;

  // Fields exchanged with the controls.
  std::string packageName_;
  std::string symbolPinName_;
  std::string packagePinNumber_;
  int selectedConnection_ = -1;
  std::string group_;
  int partsPerPackage_ = 0;
  std::string selectedSymbolPinLine_;
  std::string selectedPadLine_;
  std::string devicePinName_;
  std::string deviceName_;
  std::string part_;
  int activePartIndex_ = -1;
  bool showMatchedPins_ = false;
  bool showAllPotentialPins_ = false;

  QComboBox* activePartList_;
  QLineEdit* partsPerPackageEdit_;
  QLineEdit* packageEdit_;
  QLineEdit* deviceNameEdit_;
  QWidget* symbolFrame_;
  QWidget* packageFrame_;
  QListWidget* symbolPins_;
  QListWidget* pads_;
  QListWidget* connections_;
  QPushButton* lineOrderButton_;
  QCheckBox* showMatched_;
  QCheckBox* showAllPotential_;
  QLineEdit* groupEdit_;
  QLineEdit* symbolPinNameEdit_;
  QLineEdit* partEdit_;
  QLineEdit* packagePinEdit_;
  QLineEdit* devicePinNameEdit_;
};

// The dialog as the parts' device-pin command runs it: true on OK.
bool RunDevicePinsDialog(CPartPackage& working, CCktDoc* doc);

}  // namespace skemora
