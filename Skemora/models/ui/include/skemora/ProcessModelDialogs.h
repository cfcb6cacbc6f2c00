#pragma once
// The process model dialogs: "Select Process Model" (629), which picks a model of the document
// or of the parts database's SpiceModel rows for a device type, and "Edit Process Model"
// (593), which edits a working copy of one model's values in the parameter list editor.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace platform::db {
class Condition;
}

namespace skemora {

class CCktDoc;
class CPrimitiveModel;
class CPrimitiveModelTemplate;
class ParamListEditor;
class ProcessModelRows;

// What the library editor's modes of "Select Process Model" take from the program that opens
// them: the saved filters, its process model sheet and its deletion of a process model.
struct ProcessModelLibrary {
  // The saved title and keyword filters (read, never written back).
  std::string titleFilter;
  std::string keywordFilter;
  // The sheet for editing the model, or for a new one when null: the sheet's model after OK,
  // null after Cancel.
  std::function<std::unique_ptr<CPrimitiveModel>(const CPrimitiveModel* model, QWidget* parent)>
      runSheet;
  // Deletes the SpiceModel row of the id after its own checks and question.
  std::function<void(std::int64_t id, const std::string& name)> deleteModel;
};

// The modes of the library editor's "Select Process Model".
enum class ProcessSelectMode { kPick = 0, kPickToEdit = 1, kDelete = 3, kDuplicate = 4, kManage = 6 };

// The filters are bound conditions on the SpiceModel set: the name as a prefix, the keyword
// anywhere in the description (neither when empty or "Unspecified", any case), the device
// class when the required code is 0 or more. The manufacturer box takes no part.
class CTechModelSelectDlg : public QDialog {
  Q_OBJECT
 public:
  // An empty model name opens on the database's models (the first selected and previewed),
  // any other on the document's models of the device type (none selected).
  CTechModelSelectDlg(int requiredDeviceType, const std::string& modelName, CCktDoc* doc,
                      QWidget* parent = nullptr);
  // The library editor's form over the database's process models, by mode: 0 picks a model
  // ("Select" and a double click end with OK), 1 picks one to edit (a double click edits), 3
  // deletes, 4 duplicates (a double click does nothing), 6 manages (Delete, Edit..., New...; a
  // double click edits). Only mode 0 ends with OK; the others act themselves and end with
  // Close. The initial name is replaced by the first entry when the list is first filled.
  CTechModelSelectDlg(ProcessModelLibrary library, ProcessSelectMode mode,
                      const std::string& initialName = {}, QWidget* parent = nullptr);
  // Releases the result model when the dialog took it.
  ~CTechModelSelectDlg() override;

  // After OK: the chosen model, holding the dialog's one reference until the dialog is gone
  // (the caller retains what it keeps); null when nothing was chosen.
  CPrimitiveModel* Result() const { return result_; }
  // The SpiceModel id of the model previewed from the database (-1 before one).
  std::int64_t DatabaseID() const { return databaseID_; }

  void ApplyFilter();
  void SelectionChanged();
  // "Select" and a double click.
  void Choose();

  // The library editor's form.
  bool IsLibraryForm() const { return library_ != nullptr; }
  ProcessSelectMode Mode() const { return mode_; }
  // The model restored for the list's selection (owned by the dialog), or null.
  CPrimitiveModel* LoadedModel() const { return loaded_.get(); }
  const std::string& SelectedName() const { return selected_; }
  // The filter of the typed texts (none when both are empty or "Unspecified").
  platform::db::Condition BuildFilter() const;
  void FillModelList(const platform::db::Condition& filter);
  void OnEdit();
  void OnNew();
  void OnDelete();
  void OnDuplicate();
  QPushButton* EditButton() const { return edit_; }
  QPushButton* NewButton() const { return new_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* DuplicateButton() const { return duplicate_; }

  QListWidget* ModelList() const { return list_; }
  QLineEdit* NameFilter() const { return nameFilter_; }
  QLineEdit* KeywordFilter() const { return keywordFilter_; }
  QComboBox* ManufacturerBox() const { return manufacturer_; }
  QPushButton* ApplyFilterButton() const { return applyFilter_; }
  QRadioButton* LocalButton() const { return local_; }
  QRadioButton* DatabaseButton() const { return database_; }
  QPushButton* SelectButton() const { return select_; }
  QPushButton* CancelButton() const { return cancel_; }
  QLineEdit* PreviewName() const { return previewName_; }
  QPlainTextEdit* PreviewDescription() const { return previewDescription_; }
  QPlainTextEdit* PreviewContent() const { return previewContent_; }

 private:
  void Build();
  void FillList();
  bool FromDatabase() const;
  void LibrarySelectionChanged();
  void SelectEntryStartingWith(const std::string& text);
  void DoubleClicked();

  std::unique_ptr<ProcessModelLibrary> library_;
  ProcessSelectMode mode_ = ProcessSelectMode::kPick;
  std::unique_ptr<CPrimitiveModel> loaded_;
  std::string selected_;
  QPushButton* edit_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* duplicate_ = nullptr;
  QLabel* binLabel_ = nullptr;

  int requiredType_ = -1;
  CCktDoc* doc_ = nullptr;
  std::unique_ptr<CPrimitiveModelTemplate> restored_;
  CPrimitiveModel* previewed_ = nullptr;  // a document's model; not retained
  CPrimitiveModel* result_ = nullptr;
  std::int64_t databaseID_ = -1;

  QListWidget* list_ = nullptr;
  QLineEdit* nameFilter_ = nullptr;
  QLineEdit* keywordFilter_ = nullptr;
  QComboBox* manufacturer_ = nullptr;
  QPushButton* applyFilter_ = nullptr;
  QRadioButton* local_ = nullptr;
  QRadioButton* database_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QLineEdit* previewName_ = nullptr;
  QPlainTextEdit* previewDescription_ = nullptr;
  QPlainTextEdit* previewContent_ = nullptr;
};

// Runs "Select Process Model" modally: the chosen model holding one reference for the caller,
// null for "Select" with nothing chosen, nothing on Cancel.
std::optional<CPrimitiveModel*> RunSelectProcessModel(int requiredDeviceType,
                                                      const std::string& modelName, CCktDoc* doc,
                                                      QWidget* parent);

// "Edit Process Model" over a working copy of the model; the model itself is never changed.
// The flag box offers "True", "False" and "x"; "Accept Value" stores the entry and moves on,
// from the last row to the first; "*SHARED MODEL*" shows when two or more parts use the model.
class CTechModelEditDlg : public QDialog {
  Q_OBJECT
 public:
  CTechModelEditDlg(const CPrimitiveModel& model, CCktDoc* doc, QWidget* parent = nullptr);
  ~CTechModelEditDlg() override;

  // The working copy; TakeCopy hands it over (after OK).
  CPrimitiveModel& WorkingCopy() const { return *copy_; }
  std::unique_ptr<CPrimitiveModel> TakeCopy();

  ParamListEditor* Editor() const { return editor_; }
  QLabel* ModelNameLabel() const { return modelName_; }
  QLabel* SharedLabel() const { return shared_; }
  QPushButton* ToleranceButton() const { return tolerance_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

  void accept() override;

 private:
  std::unique_ptr<CPrimitiveModel> copy_;
  std::unique_ptr<ProcessModelRows> rows_;
  ParamListEditor* editor_ = nullptr;
  QLabel* modelName_ = nullptr;
  QLabel* shared_ = nullptr;
  QPushButton* tolerance_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

// Runs "Edit Process Model" modally: the edited copy on OK, null on Cancel.
std::unique_ptr<CPrimitiveModel> RunEditProcessModel(const CPrimitiveModel& model, CCktDoc* doc,
                                                     QWidget* parent);

}  // namespace skemora
