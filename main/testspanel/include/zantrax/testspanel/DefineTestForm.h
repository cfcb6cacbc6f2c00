#pragma once
// "Define Curve Tracer Tests": the rows of the parts database's "Curve Tracer Tests" table,
// listed by name, with the fields of the selected one; a test is created, changed or removed
// here. Rows are found, written and deleted through bound conditions.
#include <QDialog>
#include <string>
#include <string_view>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShowEvent;
class QHideEvent;

namespace common {
class CCategory;
}  // namespace common

namespace zantrax {

using common::CCategory;


class TFormDefineTest final : public QDialog {
 public:
  explicit TFormDefineTest(QWidget* owner = nullptr);
  ~TFormDefineTest() override;

  // Off: the list and its three commands enabled, the five fields, "Accept" and "Cancel
  // Edit" disabled; on the reverse.
  void SetEditMode(bool on);
  void FormShow();
  void ButtonSelectFileClick();
  void ButtonNewClick();
  void ButtonEditClick();
  void ButtonAcceptClick();
  void ButtonCancelEditClick();
  void ListBoxTestsClick();
  void ButtonRemoveClick();

  QListWidget* ListBoxTests;
  QComboBox* ComboBoxCat;
  QComboBox* ComboBoxDUT;
  QLineEdit *EditDUT, *EditTitle, *EditDescription, *EditPathName;
  QPushButton *ButtonSelectFile, *ButtonNew, *ButtonEdit, *ButtonRemove, *ButtonAccept,
      *ButtonCancelEdit, *ButtonClose;

  bool m_newTest = false;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // The selected list item's row into the fields; false when no row has that name.
  bool ShowSelectedRow();
  void AddCategoryPaths(const CCategory& node);
  // The ID of the row the fields came from (selected or edited); -1 for none.
  long long m_rowId = -1;
  bool m_marked = false;
};

inline constexpr const char* kTestsReadOnly = "The parts database is read-only; the test was not saved.";
inline constexpr const char* kTestsReadOnlyRemove =
    "The parts database is read-only; the test was not removed.";

}  // namespace zantrax
