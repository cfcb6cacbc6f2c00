#pragma once
// "Set Subcircuit Properties" (642): the subcircuit part's name beside "Part Name:", its title,
// circuit file ("File Name") and subcircuit text, the part's symbol in the picture frame, and
// "Expand To Edit" / "Expand For Probing", which close the dialog with OK and the request set
// once the user agrees. "Expand To Edit" is off inside a probing window.
#include <QDialog>

#include "skemora/LogicDialogs.h"

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace skemora {

class CSubcircuitPropertiesDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CSubcircuitPropertiesDlg(SubcircuitPropertiesForm& form, QWidget* parent = nullptr);
  const SubcircuitPropertiesForm& Form() const { return form_; }

  QLabel* PartNameLabel() const { return partName_; }
  QLineEdit* TitleEdit() const { return title_; }
  QLineEdit* FileNameEdit() const { return fileName_; }
  QPlainTextEdit* TextEdit() const { return text_; }
  QPushButton* ExpandToEditButton() const { return expandEdit_; }
  QPushButton* ExpandForProbingButton() const { return expandProbe_; }
  QWidget* SymbolFrame() const { return symbol_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

  void accept() override;

 private:
  void ControlsToFields();
  void ExpandToEdit();
  void ExpandForProbing();
  // The closing question; Yes sets the request and closes with OK.
  void CloseWithRequest(bool& request);

  SubcircuitPropertiesForm& form_;
  QLabel* partName_ = nullptr;
  QLineEdit* title_ = nullptr;
  QLineEdit* fileName_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QPushButton* expandEdit_ = nullptr;
  QPushButton* expandProbe_ = nullptr;
  QWidget* symbol_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

}  // namespace skemora
