#pragma once
// "Edit Subcircuit Text" (3194): the part title and the subcircuit text of a part whose
// behaviour is a macro-model, and "*SHARED*" when more than one part uses that behaviour.
#include <QDialog>

#include "skemora/PropertiesDialog.h"
#include "skemora/MacroModelDialogs.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace skemora {

class CEditSubcktTextDlg : public CPropertiesDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxTitle = 30;

  // The fields start from the edit's part title and text; OK stores them back into it.
  explicit CEditSubcktTextDlg(SubcktTextEdit& edit, QWidget* parent = nullptr);

  // Takes the contents: a part title longer than 30 characters is refused with a message
  // and the dialog stays open.
  void accept() override;

  QLineEdit* PartTitleEdit() const { return partTitle_; }
  QPlainTextEdit* TextEdit() const { return text_; }
  QLabel* SharedLabel() const { return shared_; }
  QPushButton* TitleDisplayButton() const { return titleDisplay_; }

 private:
  SubcktTextEdit& edit_;
  QLineEdit* partTitle_ = nullptr;
  QLabel* shared_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* titleDisplay_ = nullptr;
};

}  // namespace skemora
