#pragma once
// The pieces the property dialogs build themselves from: text conversion, labelled rows, the
// OK/Cancel box and the list box the parameter rows are written to.
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <QVBoxLayout>
#include <string>

#include "platform/Messages.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CircuitExpressions.h"
#include "skemora/NumberFieldCheck.h"

namespace skemora::dialog_parts {

inline QString Q(const std::string& text) { return QString::fromStdString(text); }
inline std::string S(const QString& text) { return text.toStdString(); }

// A line edit named objectName on a row of form; maxLength 0 leaves the length free.
inline QLineEdit* AddEdit(QFormLayout* form, const char* label, const std::string& text,
                          const char* objectName, int maxLength = 0) {
  auto* edit = new QLineEdit(Q(text));
  edit->setObjectName(objectName);
  if (maxLength > 0) edit->setMaxLength(maxLength);
  form->addRow(QString::fromUtf8(label), edit);
  return edit;
}

inline QLabel* Label(const char* text, const char* name) {
  auto* label = new QLabel(text);
  label->setObjectName(name);
  return label;
}

using skemora::RefusedNumber;

// OK accepts and Cancel rejects the dialog; the box is added at the foot of layout.
inline QDialogButtonBox* AddOkCancel(QDialog* dialog, QVBoxLayout* layout) {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  layout->addWidget(buttons);
  return buttons;
}

// The parameter rows of a behaviour written into a list widget.
class ListWidgetRows final : public ParamListBox {
 public:
  explicit ListWidgetRows(QListWidget* list) : list_(list) {}
  void AddString(const std::string& row) override { list_->addItem(Q(row)); }
  void SetCurSel(int row) override { list_->setCurrentRow(row); }

 private:
  QListWidget* list_;
};

}  // namespace skemora::dialog_parts
