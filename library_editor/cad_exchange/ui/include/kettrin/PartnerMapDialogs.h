#pragma once
// The partner part and pin maps of [Eagle Pin Map] (what a row means: common/PartnerRows.h):
// "Eagle to Zantrax Part Map" (CEaglePartMapDlg, 214) lists one partner's pairs, partner part
// and database part, and adds, edits and deletes them; "Edit Partner to Zantrax Map"
// (CEditPartnerMapDlg, 215) edits one pair with its pin pairs. Each control's object name is
// "c" and its id. Command 32900 opens the part map dialog for partner "eagle"; a CADSTAR
// command opens it for "cadstar".
//
//   kettrin::CEaglePartMapDlg dialog(app, parent);
//   dialog.m_partnerName = "cadstar";
//   dialog.exec();
#include <QDialog>
#include <map>
#include <memory>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;

namespace skemora {
class CPartTemplate;
}

namespace kettrin {

class CKettrinApp;

inline constexpr int kCommandEditEaglePartMaps = 32900;
inline constexpr const char* kDeletePartMapFormat = "Delete the map of %s to %s?";

struct EaglePartMapControls {
  static constexpr int kHeaderLabel = 1394;
  static constexpr int kList = 1300;
  static constexpr int kAddButton = 1299;
  static constexpr int kEditButton = 1010;
  static constexpr int kDeleteButton = 1135;
  static constexpr int kCloseButton = 2;
};

class CEaglePartMapDlg : public QDialog, public EaglePartMapControls {
 public:
  explicit CEaglePartMapDlg(CKettrinApp& app, QWidget* parent = nullptr);

  // The caption and header of the partner, then FillList.
  void OnInitDialog();
  int exec() override;
  // The partner's pairs from the table, each partner part once with the database part of its
  // row read last; one list row "partner part\tdatabase part" per pair.
  void FillList();
  void OnSelchangeList();
  // An edit dialog on no pair, or on the selected one; the list filled again afterwards.
  void OnAddMap();
  void OnEditMap();
  // After Yes to kDeletePartMapFormat, the rows of the selected pair of this partner only.
  void OnDeleteMap();

  QListWidget* List() const { return list_; }

  std::string m_partnerName = "eagle";
  std::string m_selectedRow;
  std::string m_selectedPartnerPart, m_selectedDatabasePart, m_selectedPartnerPackage;
  std::map<std::string, std::string> m_pairMap;

 private:
  CKettrinApp& app_;
  QLabel* header_ = nullptr;
  QListWidget* list_ = nullptr;
};

struct EditPartnerMapControls {
  static constexpr int kOkButton = 1;
  static constexpr int kCancelButton = 2;
  static constexpr int kSelectPartButton = 1037;
  static constexpr int kAddNewButton = 1305;
  static constexpr int kAcceptButton = 1010;
  static constexpr int kDeleteRowButton = 1135;
  static constexpr int kPinList = 1000;
  static constexpr int kPartnerNameEdit = 1304;
  static constexpr int kPartnerPartEdit = 1301;
  static constexpr int kPartnerPackageEdit = 1306;
  static constexpr int kDatabasePartEdit = 1016;
  static constexpr int kPackageNameText = 1302;
  static constexpr int kPackageAliasEdit = 1396;
  static constexpr int kPartnerPinEdit = 1303;
  static constexpr int kDatabasePinEdit = 1017;
};

class CEditPartnerMapDlg : public QDialog, public EditPartnerMapControls {
 public:
  explicit CEditPartnerMapDlg(CKettrinApp& app, QWidget* parent = nullptr);
  ~CEditPartnerMapDlg() override;

  // The database part restored by name (its package and "Cadstar" alias shown), the pair's pin
  // rows of the partner read into the pin map and the list.
  void OnInitDialog();
  int exec() override;
  void FillPinList();
  void OnSelchangePinList();
  void OnAddNew();
  void OnAccept();
  void OnDeleteRow();
  // "Select Device"; on OK its device's name and package name shown.
  void OnSelectPart();
  // The pair's rows of the partner as it opened replaced in one transaction: one part map row
  // without pin pairs, else one row per pin pair.
  void accept() override;

  // The members and the controls (toControls: members into the controls).
  void UpdateData(bool toControls);

  std::string m_partnerName, m_partnerPartName, m_partnerPackageName, m_databasePartName;
  std::string m_packageName, m_packageAlias, m_partnerPinName, m_databasePinName, m_selectedPinRow;
  std::map<std::string, std::string> m_pinMap;
  std::string m_initialPartnerPartName, m_initialDatabasePartName, m_initialPartnerName;
  std::unique_ptr<skemora::CPartTemplate> m_databasePart;

  QListWidget* PinList() const { return pinList_; }

 private:
  // The selected pin row split at its first tab into the two pin names (both empty without a
  // tab or with one first).
  void SplitSelectedRow();

  CKettrinApp& app_;
  QListWidget* pinList_ = nullptr;
  std::map<int, QLineEdit*> edits_;
  QLabel* packageName_ = nullptr;
};

// Command 32900: the part map dialog for partner "eagle".
void OnEditEaglePartMaps(CKettrinApp& app);
void InstallPartnerMapCommands(CKettrinApp& app);

}  // namespace kettrin
