#pragma once
// "Choose Part" (616): a part named, found in the definition cache or restored from the parts
// database by its device name, or chosen in the "Select Device" browser; the parts database may
// be switched for this choice only or for good. The control installs it as the documents' part
// chooser.
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

namespace skemora {

class CCktDoc;
class CPartTemplate;

inline constexpr const char* kChoosePartDatabaseNotOpen =
    "The database is not open yet.  To select a part, firstopen the database using 'Open "
    "Database...' in the File menu.";
inline constexpr const char* kBrowseDatabaseNotOpen =
    "The database is not open yet.  To browse the parts database, firstOpen the database using "
    "'Open Database...' in the File menu.";
inline constexpr const char* kChoosePartNoDevice = "No device specified";
inline constexpr const char* kChoosePartNotFound = "Part not found";
inline constexpr const char* kChoosePartIllegal =
    "Illegal part... symbol pins don't match simulation model pins.";

// What the form needs of the module.
struct ChoosePartServices {
  // The module's manufacturer and category names.
  std::function<std::vector<std::string>()> manufacturers;
  std::function<std::vector<std::string>()> categories;
  // The module's database path.
  std::function<std::string()> databasePath;
  // Asks for a parts database and opens it: true when one was opened.
  std::function<bool()> chooseDatabase;
  // Writes the module's database path to the profile.
  std::function<void()> storeDatabasePath;
  // Opens the database at the path again, with the module's shared record sets.
  std::function<void(const std::string& path)> reopenDatabase;
};

class ChoosePartDialog : public QDialog {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kPartNameEdit = 2311;
  static constexpr int kNameFilterEdit = 2128;
  static constexpr int kKeywordEdit = 2196;
  static constexpr int kCategoryList = 2109;
  static constexpr int kManufacturerList = 2198;
  static constexpr int kBrowseButton = 2453;
  static constexpr int kDatabaseText = 2591;
  static constexpr int kThisPartDatabaseButton = 2593;
  static constexpr int kNewDatabaseButton = 2594;

  ChoosePartDialog(CCktDoc* document, ChoosePartServices services, QWidget* parent = nullptr);
  ~ChoosePartDialog() override;

  void OnBrowse();
  void OnSelectNewDatabase();
  void OnSelectDatabaseForThisPart();
  // OK: the filters kept, the definition found; stays open when there is none.
  void OnOK();
  // Cancel: a database chosen for this part only gives way to the remembered one.
  void reject() override;

  // The chosen definition with its reference, for the caller; null when none.
  CPartTemplate* TakeChosen();

  std::string m_partName;
  int m_displayAll = 0;
  std::string m_currentDatabase;
  std::string m_keywordFilter, m_manufacturerFilter, m_categoryFilter, m_nameFilter;
  int m_thisPartOnly = 0;
  std::string m_previousDatabase;
  // Set by the caller before the dialog is shown: the browser opens at once.
  int m_browseAtOnce = 0;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateData(bool save);
  void FillLists();
  // The Parts record set closed, the database of this part given back.
  void Finish();

  CCktDoc* document_;
  ChoosePartServices services_;
  CPartTemplate* chosen_ = nullptr;
  bool shownOnce_ = false;
  QLineEdit* partName_;
  QLineEdit* nameFilter_;
  QLineEdit* keyword_;
  QComboBox* category_;
  QComboBox* manufacturer_;
  QLabel* database_;
};

// The form as the documents' part chooser runs it: OK with the chosen definition (one
// reference for the caller) and the display-all switch, or false.
bool RunChoosePartDialog(CCktDoc& document, ChoosePartServices services, int& displayAll,
                         CPartTemplate*& chosen);

}  // namespace skemora
