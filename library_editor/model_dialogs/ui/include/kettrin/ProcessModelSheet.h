#pragma once
// The process model sheet: a working copy of one process model (a ".model" card) edited on two
// pages, "General" (name, description, model type, manufacturer, the card as text) and
// "Process Model" (the parameter values). The sheet never writes the database: its caller
// stores the working model after OK. Controls are named "c" and their resource numbers.
//
//   kettrin::CTechModelSheet sheet(app, "Edit Process Model", nullptr, 0, model);
//   if (sheet.exec() == QDialog::Accepted) sheet.WorkingModel()->StoreDB(1);
#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShowEvent;
class QTabWidget;

namespace skemora {
class CPrimitiveModel;
class CPrimitiveModelType;
class ParamListEditor;
}  // namespace skemora

namespace kettrin {

class CKettrinApp;
class CTechModelFluff;
class CTechModelGutsPage;
class TechModelRows;

inline constexpr const char* kProcessModelCaption = "Edit Process Model";
inline constexpr const char* kModelClassChangeQuestion =
    "If model class changes, then you lose the parameter values for this model.\n"
    "Are you sure you want to proceed with this change?";
inline constexpr const char* kEmptyModelNameMessage =
    "Model name was empty so it has been changed to 'newModel'";

class CTechModelSheet : public QDialog {
  Q_OBJECT
 public:
  enum Mode { kEdit = 1, kNew = 2 };
  // A new model of type "BJT" with its default values.
  CTechModelSheet(CKettrinApp& app, const std::string& caption, QWidget* parent, int firstPage);
  // A copy of the model; the model itself is never changed.
  CTechModelSheet(CKettrinApp& app, const std::string& caption, QWidget* parent, int firstPage,
                  const skemora::CPrimitiveModel& model);
  ~CTechModelSheet() override;

  int Mode() const { return mode_; }
  CKettrinApp& App() const { return app_; }
  // The working model (owned by the sheet), or null.
  skemora::CPrimitiveModel* WorkingModel() const { return model_.get(); }
  std::unique_ptr<skemora::CPrimitiveModel> TakeWorkingModel();
  // The working model replaced (the old one goes); pages take the new one when shown.
  void ReplaceWorkingModel(std::unique_ptr<skemora::CPrimitiveModel> model);
  // The working model made again: a new model of the type name with its default values.
  void NewModelOfType();
  // Apply: the General page's texts into the working model, the manufacturer ID found or
  // added. False when there is no working model.
  bool OnApplyNow();
  // Apply, then OK.
  void OnOK();
  // A page changed the model: Apply becomes available.
  void SetModified(bool modified = true);

  // The name of the type the working model is to have.
  std::string typeName = "BJT";
  // "Edit Text" over the card: the edited text on OK, none on Cancel (tests replace it).
  std::function<std::optional<std::string>(const std::string& text, QWidget* parent)> editText;

  CTechModelFluff* General() const { return general_; }
  CTechModelGutsPage* Parameters() const { return guts_; }
  QTabWidget* Tabs() const { return tabs_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* ApplyButton() const { return apply_; }

 private:
  void Build(int firstPage);

  CKettrinApp& app_;
  int mode_;
  std::unique_ptr<skemora::CPrimitiveModel> model_;
  QTabWidget* tabs_ = nullptr;
  CTechModelFluff* general_ = nullptr;
  CTechModelGutsPage* guts_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* apply_ = nullptr;
};

// "General" (175).
class CTechModelFluff : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kName = 1014;
  static constexpr int kDescription = 1035;
  static constexpr int kModelType = 1030;
  static constexpr int kManufacturer = 1037;
  static constexpr int kEditAsText = 1079;

  CTechModelFluff(CKettrinApp& app, int mode, CTechModelSheet& sheet, QWidget* parent = nullptr);

  void OnInitDialog();
  // true: the texts to the controls; false: the controls to the texts.
  void UpdateData(bool toControls);
  void OnModelTypeChange();
  void OnEditAsText();
  bool IsModified() const { return modified_; }

  std::string name;
  std::string description;
  std::string modelType;
  std::string manufacturer;

  QLineEdit* NameEdit() const { return name_; }
  QPlainTextEdit* DescriptionEdit() const { return description_; }
  QComboBox* TypeBox() const { return type_; }
  QComboBox* ManufacturerBox() const { return manufacturer_; }
  QPushButton* EditAsTextButton() const { return editAsText_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CKettrinApp& app_;
  int mode_;
  CTechModelSheet& sheet_;
  bool modified_ = false;
  QLineEdit* name_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QComboBox* type_ = nullptr;
  QComboBox* manufacturer_ = nullptr;
  QPushButton* editAsText_ = nullptr;
};

// The n-th line of the parameter page: the n-th settable definition's name, a tab, its
// description (one longer than 46 characters cut to 44 and "..."), a tab, the model's n-th
// value's text when given, "x" when not, "?" when the model has no value there. Empty when
// there is no such definition.
std::string BuildProcessParameterLine(int index, const skemora::CPrimitiveModel& model,
                                      const skemora::CPrimitiveModelType& type);

// "Process Model" (182): the parameter list editor over the sheet's current working model.
class CTechModelGutsPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kParamList = 1000;
  static constexpr int kValue = 1012;
  static constexpr int kFlagValue = 1118;
  static constexpr int kGiven = 1116;
  static constexpr int kActualValue = 1043;
  static constexpr int kAccept = 1;

  CTechModelGutsPage(CKettrinApp& app, int mode, CTechModelSheet& sheet, QWidget* parent = nullptr);
  ~CTechModelGutsPage() override;

  void OnInitDialog();
  // The list again from the sheet's current working model, line 0 selected.
  void OnShowWindow();
  // "&Accept": commit, then the next line (line 0 after the last).
  void OnOK();
  bool IsModified() const { return modified_; }

  skemora::ParamListEditor* Editor() const { return editor_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  CTechModelSheet& sheet_;
  bool initialised_ = false;
  bool modified_ = false;
  std::unique_ptr<TechModelRows> rows_;
  skemora::ParamListEditor* editor_ = nullptr;
};

}  // namespace kettrin

namespace skemora {
struct ProcessModelLibrary;
}

namespace kettrin {

// What the library editor's "Select Process Model" modes use: the application's saved title
// and keyword filters, this sheet (caption "Edit Process Model", no parent, first page) and
// DeleteProcessModel.
skemora::ProcessModelLibrary ProcessModelLibraryOf(CKettrinApp& app);

// "Select Process Model" in a mode of the library editor, parent the main window; "Open the
// database first" without a database. The result of a mode-0 run, else IDCANCEL.
int RunProcessModelSelect(CKettrinApp& app, int mode);
// The frame's routes, registered at start: 32785 "New &Process Model..." (the sheet for a new
// model, stored with store mode 2 after OK), 32779 "Edit &Process Model..." (mode 1), 32912
// "CopyProcess Model..." (mode 4), 32824 "Delete Process Model..." (mode 3) and the command
// list's "Process Models" (mode 6).
void InstallProcessModelDialogs(CKettrinApp& app);

}  // namespace kettrin
