#pragma once
// "Defaults for New Simulation Models": the category path, manufacturer, description and
// keywords every model or part of a bulk import is to get. The dialog stores nothing; the
// importing command reads the four texts after OK. A caller may preset a text before exec().
//
//   kettrin::CNewModelDefaultsDlg dialog(app, parent);
//   dialog.description = "Imported from Eagle";
//   if (dialog.exec() == QDialog::Accepted) Import(dialog.category, dialog.manufacturer, ...);
#include <QDialog>
#include <string>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace skemora {
class CLibrary;
}

namespace kettrin {

class CKettrinApp;

struct NewModelDefaultsControls {
  static constexpr int kCategoryCombo = 1016;
  static constexpr int kCategoryButton = 1163;
  static constexpr int kDescriptionEdit = 1035;
  static constexpr int kKeywordsEdit = 1034;
  static constexpr int kManufacturerCombo = 1036;
  static constexpr int kManufacturerButton = 1164;
  static constexpr int kOneModelCheck = 1134;
  static constexpr int kOkButton = 1;
  static constexpr int kCancelButton = 2;
  static constexpr int kMaxLength = 50;
};

inline constexpr const char* kNewModelDefaultsTitle = "Defaults for New Simulation Models";
inline constexpr const char* kDefaultsTooLong = "Please enter no more than 50 characters.";

class CNewModelDefaultsDlg : public QDialog, public NewModelDefaultsControls {
 public:
  explicit CNewModelDefaultsDlg(CKettrinApp& app, QWidget* parent = nullptr);

  // The manufacturer names and every category path but "root" listed; the texts into the
  // controls, so that preset texts show.
  void OnInitDialog();
  // The controls read; false, the dialog left open, after the length message for a
  // description or keywords of more than 50 characters.
  bool UpdateData();
  void accept() override;
  int exec() override;

  std::string category;
  std::string manufacturer;
  std::string description;
  std::string keywords;

 private:
  CKettrinApp& app_;
  QComboBox* categoryBox_ = nullptr;
  QComboBox* manufacturerBox_ = nullptr;
  QPlainTextEdit* descriptionEdit_ = nullptr;
  QLineEdit* keywordsEdit_ = nullptr;
};

// The dialog over the library's defaults: after OK they are the library's; false on Cancel.
// The program installs this as the manufacturer import's question (SetImportDefaultsAsker).
bool AskNewModelDefaults(CKettrinApp& app, skemora::CLibrary& library, QWidget* parent);

}  // namespace kettrin
