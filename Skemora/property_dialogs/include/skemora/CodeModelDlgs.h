#pragma once
// The code-model dialogs (CodeModelDialogs.h):
// - the model properties dialog (3131) of a code-model part and of the lossy transmission
//   line: the shared process model in the parameter list editor, each parameter's Monte Carlo
//   tolerance and distribution in two fields of their own, "Edit Table" and "Load From
//   File..." for table values, Rename Model and Make Model Unique. The model changes in
//   place; the caller's saved copy undoes it on Cancel.
// - "Edit Input Vector" (3141) of a digital source: the time-value table, the number of
//   bits, hexadecimal values and the subcircuit port choice. OK expands the table
//   (ExpandVectorText) and stays open while a line of it is faulty.
#include <QDialog>
#include <memory>

#include "skemora/CodeModelDialogs.h"
#include "skemora/ParamListEditor.h"

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace skemora {

class CXSpiceModelDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CXSpiceModelDlg(const CodeModelEdit& edit, QWidget* parent = nullptr);
  ~CXSpiceModelDlg() override;
  // The shown value committed first.
  void accept() override;
  // The part title and the make-unique request into the record.
  void Apply(CodeModelEdit& edit) const;

  ParamListEditor* Editor() const { return editor_; }
  QLineEdit* PartTitleEdit() const { return partTitle_; }
  QLineEdit* ToleranceEdit() const { return tolerance_; }
  QComboBox* DistributionBox() const { return distribution_; }
  QLabel* ModelTitleLabel() const { return modelTitle_; }
  QLabel* SharedLabel() const { return shared_; }
  QPushButton* MakeUniqueButton() const { return makeUnique_; }
  QPushButton* RenameModelButton() const { return renameModel_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  int CountUsers() const;
  void ShowTolerance(const CValue* value);
  void RenameModel();
  void MakeUnique();

  CodeModelEdit edit_;
  std::unique_ptr<ProcessModelRows> rows_;
  ParamListEditor* editor_ = nullptr;
  QLineEdit* partTitle_ = nullptr;
  QLineEdit* tolerance_ = nullptr;
  QComboBox* distribution_ = nullptr;
  QLabel* modelTitle_ = nullptr;
  QLabel* shared_ = nullptr;
  QPushButton* makeUnique_ = nullptr;
  QPushButton* renameModel_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  bool makeUniqueAsked_ = false;
};

class CEditInputVectorDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CEditInputVectorDlg(const InputVectorEdit& edit, QWidget* parent = nullptr);
  // Closes only when "# of Bits" is a whole number and no line of the table is faulty.
  void accept() override;
  // The table as typed (CR LF), its expansion, the bits, the two flags and the part title.
  void Apply(InputVectorEdit& edit) const;
  // "Load From File": a text file replaces the table; false when cancelled or unreadable.
  bool LoadFromFile();

  QLineEdit* PartTitleEdit() const { return partTitle_; }
  QPlainTextEdit* VectorEdit() const { return vector_; }
  QLineEdit* BitsEdit() const { return bits_; }
  QCheckBox* HexadecimalCheck() const { return hex_; }
  QCheckBox* PortCheck() const { return port_; }
  QLabel* SharedLabel() const { return shared_; }
  QPushButton* LoadFileButton() const { return loadFile_; }
  QDialogButtonBox* Buttons() const { return buttons_; }

 private:
  std::string vectorText_;
  std::string converted_;
  int bitCount_ = 0;
  QLineEdit* partTitle_ = nullptr;
  QPlainTextEdit* vector_ = nullptr;
  QLineEdit* bits_ = nullptr;
  QCheckBox* hex_ = nullptr;
  QCheckBox* port_ = nullptr;
  QLabel* shared_ = nullptr;
  QPushButton* loadFile_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
};

inline constexpr const char* kBitsNotANumber = "Please enter a whole number of bits.";

// Each runs its dialog modally over the parent; true for OK, the record then read back.
bool RunXSpiceModelDialog(CodeModelEdit& edit, QWidget* parent);
bool RunInputVectorDialog(InputVectorEdit& edit, QWidget* parent);

}  // namespace skemora
