#pragma once
// "Analog To Digital Model Mappings": every model pair of [AD Model Map], one line per pair
// (analog name, a tab, digital name), with Add, Edit and Delete. The edit of one pair runs
// through editMap, which the caller sets; Add passes two empty names. The list is read again
// after each edit whatever its result.
//
//   kettrin::CADModelMapsDlg dialog(database);
//   dialog.editMap = [](const std::string& analog, const std::string& digital) { ... };
//   dialog.exec();
#include <QDialog>
#include <functional>
#include <string>

class QListWidget;
class QPushButton;

namespace platform::db {
class Database;
}

namespace kettrin {

struct ADModelMapsControls {
  static constexpr int kMapList = 1300;
  static constexpr int kAddButton = 1299;
  static constexpr int kEditButton = 1010;
  static constexpr int kDeleteButton = 1135;
  static constexpr int kCloseButton = 2;
};

class CADModelMapsDlg : public QDialog, public ADModelMapsControls {
 public:
  explicit CADModelMapsDlg(platform::db::Database* database, QWidget* parent = nullptr);

  // The lines again from the table, sorted; the selection is lost.
  void RefreshList();
  void OnAddMap();
  void OnEditMap();
  // The selected pair's rows deleted in one transaction, without a question.
  void OnDeleteMap();
  // The selected line's two names; both empty without a tab after the first character.
  void OnSelchangeMapList();

  QListWidget* List() const { return list_; }
  std::string analogName;
  std::string digitalName;
  std::function<void(const std::string& analog, const std::string& digital)> editMap;

 private:
  platform::db::Database* database_;
  QListWidget* list_ = nullptr;
};

}  // namespace kettrin
