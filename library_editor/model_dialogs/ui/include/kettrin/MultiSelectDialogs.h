#pragma once
// The several-choice lists of the library editor's choosers: names of one table of the parts
// database, sorted, any number selected; "Select" hands the selected names back in list order.
//   CProcessModelMultiSelectDlg       "Select Process Models" (SpiceModel modelName)
//   CProcessModelTypeMultiSelectDlg   "Select Process Model Types" ([Spice model defn] name)
//   CParamSubModelTypeMultiSelectDlg  "Select Parameterized Subcircuit Model Types"
//                                     ([Param Sub Defn] name)
//   CSimModelMultiSelectDlg           "Select Simulation Models" (SimModels Name)
#include <QDialog>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace kettrin {

class CKettrinApp;

class CNameMultiSelectDlg : public QDialog {
  Q_OBJECT
 public:
  // After OK: the selected names in list order (empty when none was selected).
  const std::vector<std::string>& Result() const { return result_; }
  QListWidget* List() const { return list_; }
  QLabel* Label() const { return label_; }
  QPushButton* SelectButton() const { return select_; }
  QPushButton* CancelButton() const { return cancel_; }
  void OnOK();

 protected:
  CNameMultiSelectDlg(CKettrinApp& app, const char* caption, const char* label, int listID,
                      QWidget* parent);
  // The list from the names, each right-trimmed, sorted without regard to case.
  void Fill(std::vector<std::string> names);
  CKettrinApp& app_;

 private:
  std::vector<std::string> result_;
  QListWidget* list_ = nullptr;
  QLabel* label_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

class CProcessModelMultiSelectDlg : public CNameMultiSelectDlg {
  Q_OBJECT
 public:
  explicit CProcessModelMultiSelectDlg(CKettrinApp& app, QWidget* parent = nullptr);
  void FillList();
};

class CProcessModelTypeMultiSelectDlg : public CNameMultiSelectDlg {
  Q_OBJECT
 public:
  explicit CProcessModelTypeMultiSelectDlg(CKettrinApp& app, QWidget* parent = nullptr);
  void FillList();
};

class CParamSubModelTypeMultiSelectDlg : public CNameMultiSelectDlg {
  Q_OBJECT
 public:
  explicit CParamSubModelTypeMultiSelectDlg(CKettrinApp& app, QWidget* parent = nullptr);
  void FillList();
};

class CSimModelMultiSelectDlg : public CNameMultiSelectDlg {
  Q_OBJECT
 public:
  explicit CSimModelMultiSelectDlg(CKettrinApp& app, QWidget* parent = nullptr);
  void FillList();
};

}  // namespace kettrin
