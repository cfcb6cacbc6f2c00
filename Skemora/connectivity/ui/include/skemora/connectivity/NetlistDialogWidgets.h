#pragma once
// The netlist files' dialogs: the one-field name dialogs (600 "Part Name" and 3177 "Find Part",
// 678 "Edit Node Name", 3218 "Edit Wire Name"), 630 "Specify Deck Format", the Save As and the
// Open file dialogs; and the netlist dialogs seam that runs them modally.
#include <QDialog>
#include <QFileDialog>
#include <QString>
#include <string>

#include "skemora/connectivity/NetlistDialogs.h"

class QDialogButtonBox;
class QLineEdit;
class QRadioButton;

namespace skemora {

// A dialog of one name field with OK and Cancel: the text is given before the run and read
// after OK; the dialog checks nothing.
class CNameFieldDlg : public QDialog {
  Q_OBJECT
 public:
  // The text shown and, after OK, the text typed.
  std::string m_strName;

  int exec() override;
  void accept() override;
  QLineEdit* NameEdit() const { return edit_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 protected:
  // The edit field's object name is its control id.
  CNameFieldDlg(const QString& caption, const QString& label, int editId, QWidget* parent);

 private:
  QLineEdit* edit_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// A part name, on one of two resources of the same layout: 600 "Part Name" (a name to keep
// with a part or circuit) or 3177 "Find Part" (the name to look for).
class CPartNameDlg : public CNameFieldDlg {
  Q_OBJECT
 public:
  explicit CPartNameDlg(int resource, QWidget* parent = nullptr);
};

// 678 "Edit Node Name", the view's Rename Net.
class CEditNodeNameDlg : public CNameFieldDlg {
  Q_OBJECT
 public:
  explicit CEditNodeNameDlg(QWidget* parent = nullptr);
};

// 3218 "Edit Wire Name", the view's Rename Wire and the editing of a wire-name label.
class CEditWireNameDlg : public CNameFieldDlg {
  Q_OBJECT
 public:
  explicit CEditWireNameDlg(QWidget* parent = nullptr);
};

// Three choices in the group "Deck (Netlist) Format", the first checked.
class DeckFormatDialog : public QDialog {
  Q_OBJECT
 public:
  explicit DeckFormatDialog(QWidget* parent = nullptr);
  // 0 Spice 3, 1 PSpice, 2 Spice 2G6.
  int Format() const;
  QRadioButton* Choice(int format) const { return choices_[format]; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QRadioButton* choices_[3] = {};
  QDialogButtonBox* buttons_ = nullptr;
};

// "Description (*.a)|*.a|...||" as the file dialog's name filters.
QStringList NameFiltersOf(const std::string& filter);
// A Save As dialog set up as the question asks.
void SetUpSaveDialog(QFileDialog& dialog, const SaveFileQuestion& question);
// An Open dialog of one existing file set up as the question asks.
void SetUpOpenDialog(QFileDialog& dialog, const SaveFileQuestion& question);

// Runs the dialogs above modally over the parent (may be null).
class QtNetlistDialogs final : public NetlistDialogs {
 public:
  explicit QtNetlistDialogs(QWidget* parent = nullptr) : parent_(parent) {}
  std::optional<std::string> AskPartName(const std::string& name) override;
  std::optional<std::string> AskSaveFile(const SaveFileQuestion& question) override;
  std::optional<std::string> AskOpenFile(const SaveFileQuestion& question) override;
  std::optional<int> AskDeckFormat() override;

 private:
  QWidget* parent_;
};

}  // namespace skemora
