#pragma once
// The two model type selection dialogs, one design over two tables, and the process model
// type dialog:
//   CSelectProcessModelTypeDlg  "Select Process Model Type" (334) over [Spice model defn]
//   CSelectParamSubDefnDlg      "Select ParamSub Model" (342) over [Param Sub Defn]
//   CEditProcessModelTypeDlg    "Edit Process Model Type" (332)
// A selection dialog ends only through Close: Select, New... and Enter do nothing; its list
// previews, deletes and edits the definitions inside it.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace skemora {
class CParamSubModelType;
class CParmDefn;
class CPrimitiveModelType;
}  // namespace skemora

namespace kettrin {

class CKettrinApp;

// "M1;M2;" gives M1 and M2, "M1;;M2" M1, "" and M2; pieces are not trimmed.
std::vector<std::string> SplitModelIdentifiers(const std::string& text);

class CModelTypeSelectDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kList = 1130;
  static constexpr int kPreviewName = 1000;
  static constexpr int kPreviewDescription = 1039;
  static constexpr int kSelect = 1;
  static constexpr int kDelete = 1135;
  static constexpr int kEdit = 1010;
  static constexpr int kNew = 1046;
  static constexpr int kClose = 2;

  // The list filled again (first entry selected) and that entry previewed.
  void FillList();
  void OnSelchangeList();
  // The selected entry's row, looked up by name (a bound value), deleted by its id.
  void OnDelete();
  // Asks, then deletes the row of that id and its parameter definitions; a missing row, or
  // one still in use, is told and left.
  virtual void DeleteByID(std::int64_t id) = 0;
  virtual void OnEdit() = 0;

  QListWidget* List() const { return list_; }
  QLineEdit* PreviewName() const { return name_; }
  QPlainTextEdit* PreviewDescription() const { return description_; }
  QPushButton* Button(int id) const;

  int mode = 0;

 protected:
  CModelTypeSelectDlg(CKettrinApp& app, const std::string& name, int mode, const char* listLabel,
                      QWidget* parent);
  // Run by the twin's constructor once its own members are ready.
  void OnInitDialog(const char* editTitle, const char* title);
  virtual std::vector<std::string> Names() = 0;
  // The held definition restored anew by name; its description back.
  virtual std::string Restore(const std::string& name) = 0;
  // The id of the row of that name; -1 when none.
  virtual std::int64_t FindID(const std::string& name) = 0;
  virtual void DropHeld() = 0;
  // After an edit: the list again, the new name selected while it is filled.
  void Refresh(const std::string& newName);
  void keyPressEvent(QKeyEvent* event) override;

  CKettrinApp& app_;
  std::string selected_;

 private:
  QListWidget* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QPushButton* select_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* edit_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* close_ = nullptr;
};

class CSelectProcessModelTypeDlg : public CModelTypeSelectDlg {
  Q_OBJECT
 public:
  CSelectProcessModelTypeDlg(CKettrinApp& app, const std::string& name, int mode,
                             QWidget* parent = nullptr);
  ~CSelectProcessModelTypeDlg() override;
  void DeleteByID(std::int64_t id) override;
  // The type dialog on the held type; after OK the type stored over its row, the registry
  // loaded again and the list refilled.
  void OnEdit() override;
  const skemora::CPrimitiveModelType* Held() const { return held_.get(); }

  // The type dialog's run; a test may script it. Null: the dialog itself.
  std::function<int(class CEditProcessModelTypeDlg&)> runTypeDialog;

 protected:
  std::vector<std::string> Names() override;
  std::string Restore(const std::string& name) override;
  std::int64_t FindID(const std::string& name) override;
  void DropHeld() override;

 private:
  std::unique_ptr<skemora::CPrimitiveModelType> held_;
};

class CSelectParamSubDefnDlg : public CModelTypeSelectDlg {
  Q_OBJECT
 public:
  CSelectParamSubDefnDlg(CKettrinApp& app, const std::string& name, int mode, QWidget* parent = nullptr);
  ~CSelectParamSubDefnDlg() override;
  void DeleteByID(std::int64_t id) override;
  // The definition sheet ("Edit ParamSub Model") on a copy of the held definition; after OK
  // stored over its row, upper-cased, the registry loaded again and the list refilled.
  void OnEdit() override;
  const skemora::CParamSubModelType* Held() const { return held_.get(); }

  // Edits a copy of the definition; true after OK (the copy then holds the edits). The sheet
  // unless a test scripts it.
  std::function<bool(skemora::CParamSubModelType& definition, QWidget* parent)> editDefinition;

 protected:
  std::vector<std::string> Names() override;
  std::string Restore(const std::string& name) override;
  std::int64_t FindID(const std::string& name) override;
  void DropHeld() override;

 private:
  std::unique_ptr<skemora::CParamSubModelType> held_;
};

class CEditProcessModelTypeDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDescription = 1035;
  static constexpr int kName = 1228;
  static constexpr int kParentIdentifier = 1227;
  static constexpr int kIdentifiers = 1015;
  static constexpr int kLevel = 1016;
  static constexpr int kEditParameters = 1229;
  static constexpr const char* kParentTooLong =
      "Parent model type can't be more than two characters long.";

  // A new empty type.
  explicit CEditProcessModelTypeDlg(QWidget* parent = nullptr);
  // Mode 1: a copy of the type; mode 2: a new empty type. The title is always "Edit Process
  // Model Type".
  CEditProcessModelTypeDlg(int mode, const skemora::CPrimitiveModelType* type, QWidget* parent = nullptr);
  ~CEditProcessModelTypeDlg() override;

  void UpdateData(bool toControls);
  // Refuses a parent identifier longer than two characters, the dialog left open.
  void accept() override;
  // "Edit Model Parameters...": the parameter list dialog on copies of the type's definitions;
  // its OK replaces them in its order.
  void OnEditParameters();

  skemora::CPrimitiveModelType& Type() { return *type_; }

  // The parameter list dialog's run (a test may script it): the list in, true and the list
  // out after OK.
  std::function<bool(std::vector<skemora::CParmDefn>& parameters, QWidget* parent)> editParameters;

  int mode = 2;
  std::string description;
  std::string name;
  std::string parentIdentifier;
  std::string identifiers;
  int level = 0;

  QLineEdit* Edit(int id) const;

 private:
  void Build();

  std::unique_ptr<skemora::CPrimitiveModelType> type_;
  QLineEdit* description_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* parent_ = nullptr;
  QLineEdit* identifiers_ = nullptr;
  QLineEdit* level_ = nullptr;
};

}  // namespace kettrin
