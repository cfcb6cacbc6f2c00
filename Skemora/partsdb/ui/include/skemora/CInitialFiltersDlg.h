#pragma once
// The "Filters" dialog: the initial filters of the device browser (part name, functional
// category, keyword, manufacturer). Its combo boxes offer the names of the connected
// database's categories and manufacturers.
#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;

namespace skemora {

class CPartsDatabase;

struct InitialFilters {
  std::string partName;
  std::string category;
  std::string keyword;
  std::string manufacturer;
};

class CInitialFiltersDlg : public QDialog {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kPartNameEdit = 2128;
  static constexpr int kCategoryCombo = 2109;
  static constexpr int kKeywordEdit = 2196;
  static constexpr int kManufacturerCombo = 2198;

  explicit CInitialFiltersDlg(QWidget* parent = nullptr);

  // The four texts; put into the controls when the dialog opens, read back on OK. Each
  // combo box selects the first name that begins with its text, ignoring case, else shows
  // the text as it is.
  InitialFilters filters;
  // The connection whose names are offered; null: the control's.
  CPartsDatabase* database = nullptr;

  // Fills the combo boxes from the database and puts the texts into the controls.
  void OnInitDialog();
  void accept() override;
  int exec() override;

  QLineEdit* PartNameEdit() const { return partName_; }
  QComboBox* CategoryCombo() const { return category_; }
  QLineEdit* KeywordEdit() const { return keyword_; }
  QComboBox* ManufacturerCombo() const { return manufacturer_; }

 private:
  QLineEdit* partName_;
  QComboBox* category_;
  QLineEdit* keyword_;
  QComboBox* manufacturer_;
};

// The "Set Initial Filter..." command: runs the dialog on a copy of the values and keeps
// the dialog's values when it ends with OK. True on OK.
bool RunSetInitialFilter(InitialFilters& filters, QWidget* parent = nullptr);

}  // namespace skemora
