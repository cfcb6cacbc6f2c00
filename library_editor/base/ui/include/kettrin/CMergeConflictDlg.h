#pragma once
// "Merging Conflict": asked when an item being stored in a merge has the name of one the
// database holds. "Yes To All" sets the mode to 7 (replace every further conflict) and
// accepts, "Yes" accepts, "No" rejects, "No To All" sets the mode to 8 (keep every further
// conflict) and rejects; closing the dialog otherwise rejects and leaves the mode alone.
#include <QDialog>
#include <string>

class QLabel;
class QPushButton;

namespace kettrin {

class CMergeConflictDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CMergeConflictDlg(QWidget* parent = nullptr);

  void SetItem(const std::string& itemType, const std::string& itemName);
  void SetChoice(int mode) { choice_ = mode; }
  int GetChoice() const { return choice_; }

  QLabel* TypeLabel() const { return type_; }
  QLabel* NameLabel() const { return name_; }

 private:
  QLabel* type_ = nullptr;
  QLabel* name_ = nullptr;
  int choice_ = 10;
};

// Runs the dialog for one conflict: it starts with the mode as its choice, and the mode takes
// the choice afterwards. True (replace the stored item) when the dialog was accepted.
bool AskMergeConflict(const std::string& itemType, const std::string& itemName, int& mode);
// Makes the dialog the context's asker (what ResolveMergeConflict runs).
void InstallMergeConflictDialog();

}  // namespace kettrin
