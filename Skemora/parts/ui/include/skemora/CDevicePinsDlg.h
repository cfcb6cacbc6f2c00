#pragma once
// "Set up Device Pins" over a part definition, as the library editor's Edit Device runs it:
// which pad of the package each part pin uses. Two forms of one class: the device form
// (a part with sub-parts, an "Active Part" choice) and the single-part form. Both edit a
// working copy of the definition; the caller copies it back after OK.
// The pictures: the active part's symbol in frame 1011, the package's symbol (restored by
// name at the first paint) in frame 1012.
#include <QDialog>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace skemora {

class CPartPin;
class CPartTemplate;
class CSymbolTemplate;

class CDevicePinsDlg : public QDialog {
 public:
  enum class Form { Device, SinglePart };

  // Control ids of the library editor's resources; each control's object name is its id.
  static constexpr int kDeviceFormId = 23068;
  static constexpr int kSinglePartFormId = 23066;
  static constexpr int kActivePartList = 1037;  // the single-part form: read-only "Part Name"
  static constexpr int kPartsPerPackageEdit = 1319;
  static constexpr int kPackageEdit = 1183;
  static constexpr int kDeviceNameEdit = 1022;  // device form only
  static constexpr int kSymbolFrame = 1011;
  static constexpr int kPackageFrame = 1012;
  static constexpr int kSymbolPinList = 1141;
  static constexpr int kPadList = 1144;
  static constexpr int kConnectionList = 1317;
  static constexpr int kLineOrderButton = 1273;
  static constexpr int kConnectButton = 1315;
  static constexpr int kDisconnectButton = 1316;
  static constexpr int kAddSpecialPinButton = 1318;
  static constexpr int kShowUsedCheck = 1321;
  static constexpr int kGroupEdit = 1271;
  static constexpr int kSymbolPinNameEdit = 1269;
  static constexpr int kPartEdit = 1272;  // device form only
  static constexpr int kPackagePinEdit = 1143;
  static constexpr int kDevicePinNameEdit = 1270;
  static constexpr int kAcceptChangeButton = 1222;

  static constexpr const char* kNoConnection = "_no_connection_";

  // The dialog owns the working part (a clone of the caller's) from here on.
  CDevicePinsDlg(Form form, std::unique_ptr<CPartTemplate> working, QWidget* parent = nullptr);
  ~CDevicePinsDlg() override;

  // Set by the caller before exec: the package's pin count, the part's sections per package
  // and its package name.
  void SetPadCount(int pads) { padCount_ = pads; }
  void SetPartsPerPackage(int sections) { partsPerPackage_ = sections; }
  void SetPackageName(const std::string& name) { packageName_ = name; }

  void OnInitDialog();
  void OnSelChangeActivePart();
  void OnChangePartsPerPackage();
  void OnSelChangeSymbolPins();
  void OnSelChangePads();
  void OnSelChangeConnections();
  void OnToggleLineOrder();
  void OnShowUsedPins();
  void OnConnect();
  void OnDisconnect();
  void OnAcceptChange();
  void OnAddSpecialPin();

  void FillSymbolPinList();
  void FillPadList();
  void FillConnectionList();
  // Pad first (line order 0) or device pin name first, tab separated.
  std::string FormatConnection(const CPartPin& pin) const;
  // The first part pin whose connection entry is the selected entry (by its text only);
  // null when nothing is selected or nothing matches.
  CPartPin* GetSelectedConnection() const;

  int exec() override;

  Form GetForm() const { return form_; }
  CPartTemplate& Working() const { return *working_; }
  // After OK: the sections per package the caller takes over. The single-part form's field;
  // the device form shows the active part's and writes it there, so this is the working
  // part's own (not a sub-part's when one was active at OK).
  int PartsPerPackage() const;
  CPartTemplate* ActivePart() const { return activePart_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Read();
  void Write();
  bool IsDevice() const { return form_ == Form::Device; }
  // Connect's work: true when it made a part pin.
  bool Connect();
  bool ConnectInDevice();
  void SymbolPinChosenInDevice();
  // The working part, then its sub-parts.
  std::vector<CPartTemplate*> Parts() const;
  // The device name of the part that serves the group.
  std::string SectionOwnerName(const std::string& group) const;
  void RebuildLists();

  Form form_;
  std::unique_ptr<CPartTemplate> working_;
  CPartTemplate* activePart_ = nullptr;
  // The package's picture: restored by name at the first paint.
  std::unique_ptr<CSymbolTemplate> packagePicture_;
  bool packagePictureLooked_ = false;
  int padCount_ = 0;
  int lineOrder_ = 0;
  int partsPerPackage_ = 0;
  std::string packageName_;
  bool writing_ = false;

  // Fields exchanged with the controls.
  std::string activePartName_;
  std::string symbolPinName_;
  std::string padText_;
  int selectedConnection_ = -1;
  std::string group_;
  std::string selectedSymbolLine_;
  std::string selectedPadLine_;
  bool showUsed_ = false;
  std::string devicePinName_;
  std::string deviceName_;
  std::string partName_;

  QComboBox* activePartList_ = nullptr;  // device form
  QLineEdit* partNameEdit_ = nullptr;    // single-part form
  QLineEdit* partsPerPackageEdit_;
  QLineEdit* packageEdit_;
  QLineEdit* deviceNameEdit_ = nullptr;  // device form
  QWidget* symbolFrame_;
  QWidget* packageFrame_;
  QListWidget* symbolPins_;
  QListWidget* pads_;
  QListWidget* connections_;
  QPushButton* lineOrderButton_;
  QCheckBox* showUsedCheck_;
  QLineEdit* groupEdit_;
  QLineEdit* symbolPinNameEdit_;
  QLineEdit* partEdit_ = nullptr;  // device form
  QLineEdit* packagePinEdit_;
  QLineEdit* devicePinNameEdit_;
};

}  // namespace skemora
