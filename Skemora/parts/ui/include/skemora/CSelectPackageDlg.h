#pragma once
// "Select Package": a package name of the parts database for the control's PCB language. The
// names come from the application's package list, built once when it is empty.
#include <QDialog>
#include <string>

class QLabel;
class QListWidget;

namespace skemora {

class CSelectPackageDlg : public QDialog {
 public:
  // Control ids of the dialog's resource; each control's object name is its id.
  static constexpr int kPackageList = 3017;
  static constexpr int kLanguageLabel = 2205;

  explicit CSelectPackageDlg(QWidget* parent = nullptr);

  // Set by the caller before the dialog runs.
  std::string language;
  // The selected name after OK; empty when none was selected.
  std::string packageName;

  // The language into its label and the application's package names into the sorted list
  // (the list is built first when it is empty); the name given, when listed, is selected.
  void OnInitDialog();
  void accept() override;
  int exec() override;

  QListWidget* PackageList() const { return list_; }
  QLabel* LanguageLabel() const { return label_; }

 private:
  QListWidget* list_;
  QLabel* label_;
};

}  // namespace skemora
