#pragma once
// The "General" page of the model editor sheet (157) and of the parameterised subcircuit sheet
// (344): the six fields of a model (name, category, description, model type, keywords,
// manufacturer), the two "..." buttons, the modified mark and its wiring. A sheet's own page adds
// its buttons, what its type list holds and what choosing a type does:
//   class CMyPage : public kettrin::CModelGeneralPage {
//     void InitModelFields() override;    // the type list and the fields' texts
//     void ShowModelType() override;      // the members' type into the list
//     void TakeModelType() override;      // the list's type into the members
//     void OnModelTypeChange() override;
//     void SheetModified() override;      // the sheet's Apply enabled
//   };
#include <QWidget>

#include <string>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;

namespace skemora {
class CBehavior;
}

namespace kettrin {

class CKettrinApp;

class CModelGeneralPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kName = 1013;
  static constexpr int kCategory = 1016;
  static constexpr int kEditCategories = 1163;
  static constexpr int kDescription = 1035;
  static constexpr int kModelType = 1030;
  static constexpr int kKeywords = 1034;
  static constexpr int kManufacturer = 1036;
  static constexpr int kEditManufacturers = 1164;
  static constexpr int kCreateSymbol = 1146;
  static constexpr int kSetModelPins = 1143;
  static constexpr int kCheckModels = 1155;

  // The manufacturer and category lists filled and sorted, the page's own fields read
  // (InitModelFields), all shown. The first showing runs it.
  void OnInitDialog();
  // true: the members to the controls; false: the controls to the members (over-long texts
  // told, still taken).
  void UpdateData(bool toControls);
  // The type chosen in the list (activated, or the list left with its popup closed).
  virtual void OnModelTypeChange() = 0;
  QWidget* Control(int id) const;
  bool Modified() const { return modified_; }
  // A true mark is also the sheet's (SheetModified); a false one leaves the sheet's alone.
  void SetModified(bool modified);

  std::string categoryText, description, modelName, keywords, modelTypeText, manufacturerText;

 protected:
  // Named objectName ("c157"), its fields in rows 0 to 5 of Grid().
  CModelGeneralPage(CKettrinApp& app, int mode, const char* objectName, QWidget* parent);

  virtual void InitModelFields() = 0;
  virtual void ShowModelType() = 0;
  virtual void TakeModelType() = 0;
  virtual void SheetModified() = 0;

  // The texts of the edited model (its category and manufacturer by their IDs), or all empty
  // without one; the type text is the page's own.
  void ReadModelTexts(const skemora::CBehavior* model);

  QGridLayout& Grid() const { return *grid_; }
  QComboBox& TypeBox() const { return *type_; }
  CKettrinApp& App() const { return app_; }
  int Mode() const { return mode_; }

  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  CKettrinApp& app_;
  int mode_;
  bool initialised_ = false;
  bool modified_ = false;
  QGridLayout* grid_ = nullptr;
  QLineEdit* name_ = nullptr;
  QComboBox* category_ = nullptr;
  QPlainTextEdit* description_ = nullptr;
  QComboBox* type_ = nullptr;
  QLineEdit* keywords_ = nullptr;
  QComboBox* manufacturer_ = nullptr;
};

}  // namespace kettrin
