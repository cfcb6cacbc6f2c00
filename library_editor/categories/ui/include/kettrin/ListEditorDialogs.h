#pragma once
// The list editors of the library editor: "Edit List" over a list of names (CEditListDlg, with
// "Add" CAddNameDlg and "Rename" CRenameDlg), and the digital library editor on the same form
// (CEditDigitalLibrariesDlg, with "Edit Library" CEditLibraryDlg). They touch no database: the
// caller fills the names or libraries, runs the dialog and, after OK, writes what it recorded.
//
//   kettrin::CEditListDlg dialog(parent);
//   dialog.names = manufacturerNames;
//   if (dialog.exec() == QDialog::Accepted) apply(dialog.addedNames, dialog.oldNames, dialog.newNames);
#include <QDialog>

#include <string>
#include <vector>

#include "skemora/CDigitalLibrary.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kettrin {

// The "Edit List" form's controls (both list editors).
struct EditListControls {
  static constexpr int kList = 1000;
  static constexpr int kOkButton = 1;
  static constexpr int kCloseButton = 2;
  static constexpr int kRenameButton = 1037;
  static constexpr int kAddButton = 1054;
};

// "Edit List": the non-empty names sorted without case; Add and Rename record what they did.
class CEditListDlg : public QDialog, public EditListControls {
 public:
  explicit CEditListDlg(QWidget* parent = nullptr);

  // RefillList, run once when the dialog is first shown.
  void OnInitDialog();
  void RefillList();
  // "Add...": a CAddNameDlg; its name (also an empty one) is added to the names.
  void OnAdd();
  // "Rename...": a CRenameDlg on the selected line; the first name equal to it without case
  // is replaced and the pair recorded. Nothing without a selected line.
  void OnRename();
  void accept() override;

  QListWidget* List() const { return list_; }

  // The list; the caller fills it before running the dialog.
  std::vector<std::string> names;
  // What the run did, in order: the names added, the names deleted (none), and the pairs of
  // a replaced name (as stored) and its new name.
  std::vector<std::string> addedNames;
  std::vector<std::string> deletedNames;
  std::vector<std::string> oldNames;
  std::vector<std::string> newNames;
  // The selected line after OK; -1 for none.
  int selectedIndex = -1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QListWidget* list_;
  bool initialised_ = false;
};

// "Add": one new name, without a length limit.
class CAddNameDlg : public QDialog {
 public:
  static constexpr int kNameEdit = 1016;
  explicit CAddNameDlg(QWidget* parent = nullptr);
  int exec() override;
  void accept() override;
  QLineEdit* NameEdit() const { return edit_; }

  std::string newName;

 private:
  QLineEdit* edit_;
};

// "Rename": the old name shown read-only, the new name typed; both at most 50 characters.
class CRenameDlg : public QDialog {
 public:
  static constexpr int kOldNameEdit = 1015;
  static constexpr int kNewNameEdit = 1016;
  static constexpr int kFieldLength = 50;
  explicit CRenameDlg(QWidget* parent = nullptr);
  int exec() override;
  void accept() override;
  QLineEdit* OldNameEdit() const { return oldEdit_; }
  QLineEdit* NewNameEdit() const { return newEdit_; }

  std::string newName;
  std::string oldName;

 private:
  QLineEdit* oldEdit_;
  QLineEdit* newEdit_;
};

// The digital library editor on the "Edit List" form: the libraries' non-empty names sorted
// without case; "Add..." appends a library, "Rename..." edits the first library of the
// selected line's name (without case), name and type, in place.
class CEditDigitalLibrariesDlg : public QDialog, public EditListControls {
 public:
  explicit CEditDigitalLibrariesDlg(QWidget* parent = nullptr);

  void OnInitDialog();
  void RefillList();
  void OnAdd();
  void OnRename();
  void accept() override;

  QListWidget* List() const { return list_; }

  // The libraries in the caller's order; the dialog edits them in place and appends new ones.
  std::vector<skemora::CDigitalLibrary> libraries;
  int selectedIndex = -1;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QListWidget* list_;
  bool initialised_ = false;
};

// "Edit Library": a digital library's name and type, without length limits.
class CEditLibraryDlg : public QDialog {
 public:
  static constexpr int kNameEdit = 1016;
  static constexpr int kTypeEdit = 1015;
  explicit CEditLibraryDlg(QWidget* parent = nullptr);
  int exec() override;
  void accept() override;
  QLineEdit* NameEdit() const { return nameEdit_; }
  QLineEdit* TypeEdit() const { return typeEdit_; }

  std::string name;
  std::string type;

 private:
  QLineEdit* nameEdit_;
  QLineEdit* typeEdit_;
};

}  // namespace kettrin
