#pragma once
// The parameterised subcircuit definition sheet: "Descriptive" (339), "Parameters" (340) and
// "Subcircuit Text" (341) over the sheet's own copy of a definition. The sheet never writes
// the database: after OK the caller reads the pages (or Definition(), which Apply filled) and
// stores.
//
//   kettrin::CParamSubTypeSheet sheet(1, "Edit ParamSub Model", parent, &definition);
//   if (sheet.exec() == QDialog::Accepted) TakeParamSubSheet(sheet, definition);
#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace skemora {
class CParamSubModelType;
class CParmDefn;
}  // namespace skemora

namespace kettrin {

class CSubcktTextPage;

// The Data Type box's kind bit of an item (-1 or out of range: 0), and the item of a type code
// (the first kind bit set in the box's order; -1 for none).
std::int32_t ParamSubKindBit(int index);
int ParamSubKindIndex(std::int32_t type);

class CParamDescPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kName = 1228;
  static constexpr int kDescription = 1035;
  static constexpr int kCheckModel = 1037;

  explicit CParamDescPage(QWidget* parent = nullptr);
  void UpdateData(bool toControls);

  std::string name;
  std::string description;

  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* DescriptionEdit() const { return description_; }

 private:
  QLineEdit* name_ = nullptr;
  QLineEdit* description_ = nullptr;
};

class CParamEditPage : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kList = 1000;
  static constexpr int kName = 1001;
  static constexpr int kDescription = 1002;
  static constexpr int kUnits = 1041;
  static constexpr int kDefault = 1017;
  static constexpr int kDataType = 1208;
  static constexpr int kUseForInput = 1189;
  static constexpr int kUseForOutput = 1190;
  static constexpr int kIsRequired = 1232;
  static constexpr int kAccept = 1222;
  static constexpr int kNewParameter = 1037;
  static constexpr int kDeleteParameter = 1180;

  // Copies every definition of the list.
  explicit CParamEditPage(const std::vector<std::unique_ptr<skemora::CParmDefn>>& list, QWidget* parent = nullptr);
  ~CParamEditPage() override;

  void UpdateData(bool toControls);
  // Leaving a line commits it (an empty name or a period refused, that line selected again).
  void OnSelchangeList();
  void OnAccept();
  void OnNewParameter();
  void OnDeleteParameter();
  // The sheet's OK: the shown parameter, when its controls were edited since it was shown,
  // takes them with Accept's checks; false (told, the line kept) when refused.
  bool TakeShownParameter();

  std::vector<std::unique_ptr<skemora::CParmDefn>> parameters;
  int current = -1;

  QListWidget* List() const { return list_; }
  QLineEdit* NameEdit() const { return name_; }
  QLineEdit* DescriptionEdit() const { return description_; }
  QLineEdit* UnitsEdit() const { return units_; }
  QLineEdit* DefaultEdit() const { return default_; }
  QComboBox* DataTypeBox() const { return dataType_; }
  QCheckBox* InputBox() const { return input_; }
  QCheckBox* OutputBox() const { return output_; }
  QCheckBox* RequiredBox() const { return required_; }
  QPushButton* Button(int id) const;

 private:
  void Show();
  void TakeInto(skemora::CParmDefn& definition) const;
  void ReplaceLine(int row);
  void Select(int row);

  bool edited_ = false;
  QListWidget* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* description_ = nullptr;
  QLineEdit* units_ = nullptr;
  QLineEdit* default_ = nullptr;
  QComboBox* dataType_ = nullptr;
  QCheckBox* input_ = nullptr;
  QCheckBox* output_ = nullptr;
  QCheckBox* required_ = nullptr;
  QPushButton* accept_ = nullptr;
  QPushButton* new_ = nullptr;
  QPushButton* delete_ = nullptr;
};

class CParamSubTypeSheet : public QDialog {
  Q_OBJECT
 public:
  static constexpr const char* kNullModel = "Can't edit a NULL model";
  static constexpr const char* kEmptyName = "name is empty.  can't save";

  // Mode 1: a copy of the definition ("Can't edit a NULL model" without one); else a new one.
  CParamSubTypeSheet(int mode, const std::string& caption, QWidget* parent,
                     const skemora::CParamSubModelType* definition);
  ~CParamSubTypeSheet() override;

  void OnOK();
  // The Descriptive page and the text into the definition; false for an empty name.
  bool OnApply();

  skemora::CParamSubModelType* Definition() const { return definition_.get(); }
  CParamDescPage* DescriptivePage() const { return desc_; }
  CParamEditPage* ParametersPage() const { return params_; }
  CSubcktTextPage* TextPage() const { return text_; }
  QTabWidget* Tabs() const { return tabs_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* ApplyButton() const { return apply_; }

  int mode = 0;
  std::int32_t id = -1;

 private:
  std::unique_ptr<skemora::CParamSubModelType> definition_;
  QTabWidget* tabs_ = nullptr;
  CParamDescPage* desc_ = nullptr;
  CParamEditPage* params_ = nullptr;
  CSubcktTextPage* text_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* apply_ = nullptr;
};

// After OK: the definition takes the sheet's name (upper-cased), description, text and
// parameters in list order.
void TakeParamSubSheet(const CParamSubTypeSheet& sheet, skemora::CParamSubModelType& definition);

}  // namespace kettrin
