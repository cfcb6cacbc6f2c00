#pragma once
// The library editor's package dialogs over the application's package sets: the package list
// "Edit List" (315), the several-choice "Select Packages" (351) on the control's package
// chooser, "Package properties" (316) and the alias pin matching dialog (348). Each control's
// object name is its id; list lines keep their tab-separated texts.
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CPackage.h"
#include "skemora/CSelectPackageDlg.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace glyfedx {
class CSymbolTemplate;
}

namespace kettrin {

class CKettrinApp;

inline constexpr const char* kAliasMustBeSpecified = "Alias must be specified.";
inline constexpr const char* kPackageNotFoundForDeleteFormat = "Couldn't delete package %s.  Not found in database";
inline constexpr const char* kPackageUsedByPartsFormat = "Package %s is used by %d parts.  Delete it anyway?";
inline constexpr const char* kPinCountRange = "Please enter an integer between 0 and 10000.";
inline constexpr const char* kDeletePackageFailed = "Couldn't delete package %s.  The database refused the change.";
inline constexpr const char* kNewAliasName = "NewAlias";
inline constexpr const char* kNewAliasLanguage = "NewLanguage";

// "Match Package Pins to Package Alias Pins": the standard pins 1 to n with the alias's pad
// name of each; "Accept..." (the default button) stores the typed name for the selected pin
// and moves to the next, wrapping to the first. The alias's pad list changes at each Accept.
class CMatchAliasPinsDlg : public QDialog {
 public:
  static constexpr int kPackageNameEdit = 1183;
  static constexpr int kAliasNameEdit = 1037;
  static constexpr int kLanguageEdit = 1036;
  static constexpr int kLibraryEdit = 1038;
  static constexpr int kPinList = 1138;
  static constexpr int kPinNumberText = 1016;
  static constexpr int kAliasPinEdit = 1139;
  static constexpr int kAcceptButton = 1142;

  explicit CMatchAliasPinsDlg(QWidget* parent = nullptr);

  void FillPinList();
  void OnInitDialog();
  void OnSelchangePinList();
  void OnAccept();
  int exec() override;
  // true: the controls into the fields; false: the fields into the controls.
  void UpdateData(bool save);

  QListWidget* PinList() const { return list_; }

  std::string m_packageName, m_pcbLanguage, m_library, m_aliasPinName, m_aliasName;
  int m_selected = -1;
  std::string m_pinNumberText;
  skemora::CPackageAlias* m_pAlias = nullptr;  // not owned
  int m_nPins = 0;

 private:
  QLineEdit* aliasPin_;
  QListWidget* list_;
  QLineEdit* packageName_;
  QLineEdit* aliasName_;
  QLineEdit* language_;
  QLineEdit* library_;
  QLabel* pinNumber_;
};
// The package editor's name for it.
using CRemapPinsDlg = CMatchAliasPinsDlg;

// "Package properties": one package's fields and its aliases; OK stores the package in the
// caller's edit mode (kettrin/PackageStore.h) and ends with OK whatever the store answered.
class CPackagePropertiesDlg : public QDialog {
 public:
  static constexpr int kNameEdit = 1015;
  static constexpr int kPinCountEdit = 1016;
  static constexpr int kDescriptionEdit = 1035;
  static constexpr int kSymbolNameEdit = 1018;
  static constexpr int kChooseSymbolButton = 1083;
  static constexpr int kPreviewFrame = 1342;
  static constexpr int kAliasList = 1255;
  static constexpr int kAliasEdit = 1017;
  static constexpr int kLanguageEdit = 1036;
  static constexpr int kLibraryEdit = 1037;
  static constexpr int kPrimaryCheck = 1297;
  static constexpr int kAcceptButton = 1222;
  static constexpr int kRemoveButton = 1004;
  static constexpr int kNewButton = 1256;
  static constexpr int kRemapPinsButton = 1261;
  static constexpr int kLibraryLimit = 50;
  static constexpr std::uint32_t kMaxPins = 10000;

  explicit CPackagePropertiesDlg(QWidget* parent = nullptr);
  ~CPackagePropertiesDlg() override;

  // "name\tlanguage\tlibrary", each trimmed.
  static std::string AliasLine(const skemora::CPackageAlias& alias);

  void OnInitDialog();
  void OnSelchangeAliasList();
  void OnAcceptAlias();
  void OnRemoveAlias();
  void OnNewAlias();
  void OnRemapPins();
  void OnChooseSymbol();
  int exec() override;
  void accept() override;
  // true: the controls into the fields, false after the pin count's message when it is not
  // an integer from 0 to 10000; false: the fields into the controls.
  bool UpdateData(bool save);

  QListWidget* AliasList() const { return aliases_; }
  QWidget* PreviewFrame() const { return preview_; }
  // The symbol the preview draws (loaded by the first paint or chosen); none before.
  const glyfedx::CSymbolTemplate* Symbol() const { return symbol_.get(); }

  int m_editMode;
  skemora::CPackage* m_pPackage = nullptr;  // the caller's
  int m_selectedAlias = -1;
  std::string m_name, m_description;
  std::uint32_t m_nPins = 0;
  std::string m_symbolName, m_pcbLanguage, m_alias, m_library;
  bool m_primary = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadSymbol();

  QWidget* preview_;
  QListWidget* aliases_;
  QLineEdit* name_;
  QLineEdit* pins_;
  QLineEdit* description_;
  QLineEdit* symbolName_;
  QLineEdit* alias_;
  QLineEdit* language_;
  QLineEdit* library_;
  QCheckBox* primary_;
  std::unique_ptr<glyfedx::CSymbolTemplate> symbol_;
};

// "Edit List": the package names of the database with a preview of the selected package's
// symbol; Edit..., Add... and Delete.
class CPackageListDlg : public QDialog {
 public:
  static constexpr int kNameList = 1000;
  static constexpr int kEditButton = 1010;
  static constexpr int kAddButton = 1054;
  static constexpr int kDeleteButton = 4;
  static constexpr int kPreviewFrame = 1343;

  explicit CPackageListDlg(QWidget* parent = nullptr);
  // The non-empty names given start the list of names; the start adds the database's.
  CPackageListDlg(const std::vector<std::string>& names, QWidget* parent = nullptr);
  ~CPackageListDlg() override;

  void OnInitDialog();
  void FillList();
  void OnEdit();
  void OnAdd();
  void OnDelete();
  int exec() override;
  void UpdateData(bool save);

  QListWidget* NameList() const { return list_; }
  QWidget* PreviewFrame() const { return preview_; }
  const glyfedx::CSymbolTemplate* PreviewSymbol() const { return previewSymbol_.get(); }

  std::string m_selectedName;
  // Read by the caller after OK.
  std::vector<std::string> m_names;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PaintPreview();

  QWidget* preview_;
  QListWidget* list_;
  std::unique_ptr<skemora::CPackage> previewPackage_;
  std::unique_ptr<glyfedx::CSymbolTemplate> previewSymbol_;
};

// "Select Packages": the control's package chooser made a several-choice list of the
// database's packages; "Select" gives every selected package's whole name in list order.
class CSelectPackagesDlg : public skemora::CSelectPackageDlg {
 public:
  static constexpr int kPackageList = 1277;
  static constexpr int kDeleteButton = 1135;
  static constexpr int kEditButton = 1010;
  static constexpr int kNewButton = 1046;
  static constexpr int kNameEdit = 1000;
  static constexpr int kDescriptionEdit = 1039;
  static constexpr std::size_t kListedLength = 49;
  static constexpr int kNameRole = Qt::UserRole + 1;

  explicit CSelectPackagesDlg(QWidget* parent = nullptr);

  void OnInitDialog();
  void FillList();
  void OnSelchangeList();
  void accept() override;
  int exec() override;

  std::string m_name, m_description;
  // The dialog's result after "Select".
  std::vector<std::string> m_chosenNames;

 private:
  QLineEdit* nameEdit_;
  QPlainTextEdit* descriptionEdit_;
};

// Edit Packages: the package list for the main window; after OK the [PackageNew] set is
// opened once more and closed, and the combo box (when given) gets the dialog's names, its
// selected text kept. "Open the database first" without one.
void EditPackages(CKettrinApp& app, QComboBox* combo = nullptr);
// Registers Edit Packages (32836).
void InstallPackageDialogs(CKettrinApp& app);

}  // namespace kettrin
