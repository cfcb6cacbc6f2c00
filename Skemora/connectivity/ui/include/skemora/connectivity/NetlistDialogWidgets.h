#pragma once
// The netlist files' dialogs: 600 "Part Name" (one edit field, OK and Cancel), 630 "Specify
// Deck Format", the Save As and the Open file dialogs; and the netlist dialogs seam that runs them
// modally.
#include <QDialog>
#include <QFileDialog>
#include <QString>

#include "skemora/connectivity/NetlistDialogs.h"

class QDialogButtonBox;
class QLineEdit;
class QRadioButton;

namespace skemora {

class PartNameDialog : public QDialog {
  Q_OBJECT
 public:
  explicit PartNameDialog(const QString& name, QWidget* parent = nullptr);
  QString Name() const;
  QLineEdit* NameEdit() const { return edit_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QLineEdit* edit_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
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
