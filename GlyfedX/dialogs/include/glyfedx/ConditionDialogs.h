#pragma once
// The dialogs that edit a graphic object's display condition and click operation: "Condition"
// (743) for a pin condition, "Operation" (631) for a pin operation, and their state variants
// (23072, 23073). The caller presets the members, runs exec() and reads them after OK.
//
// A list's text starts as the first item that begins with the member (ignoring case), else as
// typed; after OK the member is the text in the list's edit, typed or chosen. The two previews
// of the condition dialogs show the true and false fill inside a 3-pixel border of the border
// colour, whatever the "Visible" boxes say.
#include <QDialog>
#include <QFrame>
#include <functional>
#include <string>

#include "glyfedx/Geometry.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

namespace glyfedx {

// A preview frame: its rectangle made 1 pixel smaller on every side, filled and outlined.
class StatePreview final : public QFrame {
  Q_OBJECT
 public:
  StatePreview(QWidget* parent, const ColorRef* fill, const ColorRef* border);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const ColorRef* fill_;
  const ColorRef* border_;
};

// The "True State" and "False State" groups both condition dialogs share.
class StateColorsDlg : public QDialog {
  Q_OBJECT
 public:
  int m_bVisibleTrue = 0;
  int m_bVisibleFalse = 0;
  ColorRef m_crTrueFill = 0;
  ColorRef m_crFalseFill = 0;
  ColorRef m_crTrueBorder = 0;
  ColorRef m_crFalseBorder = 0;

  StatePreview* TruePreview() const { return truePreview_; }
  StatePreview* FalsePreview() const { return falsePreview_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 protected:
  explicit StateColorsDlg(QWidget* parent);
  // The groups and then OK and Cancel, under the fields already laid out.
  void AddStateGroups(QLayout* layout);
  void LoadStates();
  void StoreStates();

 private:
  QWidget* StateGroup(const char* title, bool state);

  StatePreview* truePreview_ = nullptr;
  StatePreview* falsePreview_ = nullptr;
  QCheckBox* visibleTrue_ = nullptr;
  QCheckBox* visibleFalse_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

class CConditionDlg final : public StateColorsDlg {
  Q_OBJECT
 public:
  explicit CConditionDlg(QWidget* parent = nullptr);
  int exec() override;
  void accept() override;

  std::string m_strPinName;
  int m_nValue = 0;
  std::string m_strCondition;

  QComboBox* Condition() const { return condition_; }

 private:
  QComboBox* condition_ = nullptr;
  QLineEdit* pinName_ = nullptr;
  QLineEdit* value_ = nullptr;
};

class CStateConditionDlg final : public StateColorsDlg {
  Q_OBJECT
 public:
  explicit CStateConditionDlg(QWidget* parent = nullptr);
  int exec() override;

  std::string m_strStateParam;

 private:
  QLineEdit* stateParam_ = nullptr;
};

class COperationDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit COperationDlg(QWidget* parent = nullptr);
  int exec() override;
  void accept() override;

  std::string m_strOperation;
  int m_nValue = 0;
  std::string m_strPinName;

  QComboBox* Operation() const { return operation_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QComboBox* operation_ = nullptr;
  QLineEdit* value_ = nullptr;
  QLineEdit* pinName_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

class CStateOperationDlg final : public QDialog {
  Q_OBJECT
 public:
  explicit CStateOperationDlg(QWidget* parent = nullptr);
  int exec() override;

  std::string m_strOperation;
  std::string m_strStateParam;

  QComboBox* Operation() const { return operation_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  QComboBox* operation_ = nullptr;
  QLineEdit* stateParam_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace glyfedx
