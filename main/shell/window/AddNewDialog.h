#pragma once
// The "New" dialog: a new file (with its type and, optionally, the project it joins) or a new
// project. The caller reads the page kind and the controls after the dialog closes.
#include <QDialog>
#include <string>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace zantrax {

class TAddNewForm : public QDialog {
 public:
  explicit TAddNewForm(QWidget* owner = nullptr);

  // 0 after the "Files" page was entered, 1 after "Projects".
  int PageKind() const { return m_pageKind; }
  void TabSheet1Enter() { m_pageKind = 0; }
  void TabSheet2Enter() { m_pageKind = 1; }

  // The projects a new file may join, in the order shown.
  void SetProjects(const std::vector<std::string>& titles);
  int FileTypeIndex() const;
  int ProjectTypeIndex() const;

  QTabWidget* PageControl1 = nullptr;
  QWidget *TabSheet1 = nullptr, *TabSheet2 = nullptr;
  QLineEdit *EditFile = nullptr, *EditProject = nullptr;
  QGroupBox *LMDRadioGroupFile = nullptr, *LMDRadioGroupProject = nullptr;
  QComboBox* ComboBoxProject = nullptr;
  QCheckBox* LMDCheckBoxAddToProject = nullptr;
  QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button4 = nullptr;

 private:
  int m_pageKind = 0;
  QButtonGroup *m_fileTypes = nullptr, *m_projectTypes = nullptr;
};

}  // namespace zantrax
