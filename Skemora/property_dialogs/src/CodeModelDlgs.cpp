/*
 * Edits two kinds of code model data: the parameters of a process model that parts may share, and
 * the time-value text of an input vector. The first dialog stores values and their tolerances in
 * the model as its list editor commits them, and returns just the part title and the wish for a
 * private model copy. The second keeps its results to itself until accept() has checked and
 * expanded the text. In both, Apply() copies the results into the caller's edit structure, so it
 * belongs after a successful accept().
 */
#include "skemora/CodeModelDlgs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

#include "DialogParts.h"
#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DocumentRenames.h"
#include "skemora/ModelButtons.h"
#include "skemora/PartTextFields.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/ValueQuestions.h"
#include "skemora/VectorExpansion.h"
#include "DialogText.h"

namespace skemora {

namespace {

// The editor holds LF line ends; the behaviour's texts hold CR LF.
QString ForEditor(const std::string& text) {
  QString shown = Q(text);
  shown.replace("\r\n", "\n");
  return shown;
}

using dialog_parts::ModelOkCancel;

}  // namespace

// --------------------------------------------------------------------------- model properties

CXSpiceModelDlg::CXSpiceModelDlg(const CodeModelEdit& edit, QWidget* parent)
    : QDialog(parent), edit_(edit) {
  setWindowTitle(edit.caption.empty() ? QString("Model properties") : Q(edit.caption));
  CPrimitiveModel* model = edit.behavior ? edit.behavior->GetProcessModel() : nullptr;
  // The list editor below works on these rows through a plain pointer, so they are created first.
  // The model may be null, in which case the title is empty and the model buttons are disabled.
  rows_ = std::make_unique<ProcessModelRows>(model);

  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  layout->addLayout(top);
  partTitle_ = dialog_parts::PartTitleRow(top, edit.partTitle);

  auto* group = new QGroupBox("Model parameters -- These are shared");
  group->setObjectName("modelGroup");
  auto* groupLayout = new QVBoxLayout(group);
  auto* titleRow = new QHBoxLayout;
  titleRow->addWidget(new QLabel("Model Title"));
  modelTitle_ = new QLabel(model ? Q(model->GetTitle().substr(0, 50)) : QString());
  modelTitle_->setObjectName("modelTitle");
  titleRow->addWidget(modelTitle_, 1);
  shared_ = new QLabel("*SHARED MODEL*");
  shared_->setObjectName("shared");
  titleRow->addWidget(shared_);
  groupLayout->addLayout(titleRow);
  editor_ = new ParamListEditor(rows_.get());
  editor_->SetTabStops({75, 200});
  editor_->EnableTableValues();
  groupLayout->addWidget(editor_, 1);

  auto* toleranceRow = new QHBoxLayout;
  toleranceRow->addWidget(new QLabel("Tolerance"));
  tolerance_ = new QLineEdit;
  tolerance_->setObjectName("tolerance");
  toleranceRow->addWidget(tolerance_, 1);
  toleranceRow->addWidget(new QLabel("Distribution"));
  distribution_ = new QComboBox;
  distribution_->setObjectName("distribution");
  distribution_->addItems({"Uniform", "Gaussian"});
  toleranceRow->addWidget(distribution_, 1);
  groupLayout->addLayout(toleranceRow);

  auto* modelButtons = new QHBoxLayout;
  makeUnique_ = new QPushButton("Make Model Unique");
  makeUnique_->setObjectName("makeUnique");
  renameModel_ = new QPushButton("Rename Model");
  renameModel_->setObjectName("renameModel");
  auto* selectModel = new QPushButton("Select Model...");
  selectModel->setObjectName("selectModel");
  selectModel->setEnabled(false);
  selectModel->hide();
  for (QPushButton* button : {makeUnique_, renameModel_, selectModel}) {
    button->setAutoDefault(false);
    modelButtons->addWidget(button);
  }
  modelButtons->addStretch(1);
  groupLayout->addLayout(modelButtons);
  layout->addWidget(group, 1);

  buttons_ = ModelOkCancel(*this);
  layout->addWidget(buttons_);

  // The two fields belong to the value shown and are stored with it.
  connect(editor_, &ParamListEditor::Loaded, this, [this](CValue* value) { ShowTolerance(value); });
  connect(editor_, &ParamListEditor::Committed, this, [this](CValue* value, bool fromFlag) {
    // A commit that comes from the flag leaves the tolerance and distribution of the value alone.
    if (fromFlag) return;
    // The group is read from the value and passed back, so it stays the same while the other two
    // change.
    value->SetDeviceTolerance(S(tolerance_->text()), S(distribution_->currentText()),
                              value->GetGroup());
  });
  // Leaving either field commits the current value, as these fields lie outside the list editor
  // but belong to its value.
  editor_->CommitOnFocusOut(tolerance_);
  editor_->CommitOnFocusOut(distribution_);
  // textEdited and activated are raised by the user and not by setText() or setCurrentIndex(), so
  // showing another value does not mark it as given.
  connect(tolerance_, &QLineEdit::textEdited, editor_, &ParamListEditor::MarkGiven);
  connect(distribution_, &QComboBox::activated, editor_, &ParamListEditor::MarkGiven);
  // The Loaded signal was connected after the editor had been set up, so the value already current
  // is shown by hand.
  ShowTolerance(editor_->CurrentValue());

  connect(renameModel_, &QPushButton::clicked, this, [this] { RenameModel(); });
  connect(makeUnique_, &QPushButton::clicked, this, [this] { MakeUnique(); });
  makeUnique_->setEnabled(model != nullptr);
  // Renaming needs the document as well as the model, while making it unique can be asked for with
  // the model alone.
  renameModel_->setEnabled(model && edit.doc);
  // With one user the model is private to that part; from two on, a change here reaches other
  // parts too.
  shared_->setVisible(CountUsers() >= 2);
  resize(640, 620);
}

CXSpiceModelDlg::~CXSpiceModelDlg() = default;

// Without a value both fields go blank. MatchFixedString ignores case, so a stored "GAUSSIAN"
// selects "Gaussian"; an unknown text selects nothing.
void CXSpiceModelDlg::ShowTolerance(const CValue* value) {
  tolerance_->setText(value ? Q(value->GetTolerance()) : QString());
  distribution_->setCurrentIndex(
      value ? distribution_->findText(Q(value->GetDistribution()), Qt::MatchFixedString) : -1);
}

// Counts in the document given with the edit, or else in the behaviour's own document. Without a
// model the result is 0, which hides the shared mark.
int CXSpiceModelDlg::CountUsers() const {
  CPrimitiveModel* model = edit_.behavior ? edit_.behavior->GetProcessModel() : nullptr;
  return model ? ModelUserCount(edit_.doc ? edit_.doc : edit_.behavior->GetDocument(), model) : 0;
}

void CXSpiceModelDlg::RenameModel() {
  CPrimitiveModel* model = edit_.behavior ? edit_.behavior->GetProcessModel() : nullptr;
  if (!model || !edit_.doc) return;
  // The title label is refreshed after a successful rename, cut to 50 characters as at the start.
  if (RenameModelByDialog(*edit_.doc, *model))
    modelTitle_->setText(Q(model->GetTitle().substr(0, 50)));
}

// Makes no copy itself: it records the wish, and closing through accept() lets Apply() pass it on.
// If the question is declined, the dialog stays open with nothing recorded.
void CXSpiceModelDlg::MakeUnique() {
  if (!AskCloseToMakeUnique(edit_.behavior && edit_.behavior->GetProcessModel(), CountUsers()))
    return;
  makeUniqueAsked_ = true;
  accept();
}

void CXSpiceModelDlg::accept() {
  // The value being edited may not have lost focus yet, so it is committed here before the dialog
  // closes.
  editor_->Commit();
  QDialog::accept();
}

void CXSpiceModelDlg::Apply(CodeModelEdit& edit) const {
  edit.partTitle = S(partTitle_->text());
  edit.makeUnique = makeUniqueAsked_;
}

bool RunXSpiceModelDialog(CodeModelEdit& edit, QWidget* parent) {
  return dialog_parts::RunOnEdit<CXSpiceModelDlg>(edit, parent);
}

// --------------------------------------------------------------------------- input vector

CEditInputVectorDlg::CEditInputVectorDlg(const InputVectorEdit& edit, QWidget* parent)
    : QDialog(parent), bitCount_(edit.bitCount) {
  setWindowTitle("Edit Input Vector");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QFormLayout;
  layout->addLayout(top);
  partTitle_ = dialog_parts::PartTitleRow(top, edit.partTitle);
  shared_ = new QLabel("*SHARED*");
  shared_->setObjectName("shared");
  shared_->setVisible(edit.shared);
  top->addRow(QString(), shared_);

  layout->addWidget(new QLabel("Time-Value array"));
  vector_ = new QPlainTextEdit(ForEditor(edit.vectorText));
  vector_->setObjectName("vectorText");
  vector_->setLineWrapMode(QPlainTextEdit::NoWrap);
  vector_->setMinimumSize(360, 220);
  layout->addWidget(vector_, 1);

  auto* options = new QFormLayout;
  layout->addLayout(options);
  bits_ = new QLineEdit(QString::number(edit.bitCount));
  bits_->setObjectName("bitCount");
  options->addRow("# of Bits", bits_);
  auto* hexRow = new QHBoxLayout;
  hex_ = new QCheckBox("Hexadecimal");
  hex_->setObjectName("hexadecimal");
  hex_->setChecked(edit.isHex);
  hexRow->addWidget(hex_);
  hexRow->addWidget(new QLabel("(Default is base 10)"), 1);
  options->addRow(hexRow);
  port_ = new QCheckBox("Use As Subcircuit Port");
  port_->setObjectName("subcircuitPort");
  port_->setChecked(edit.useAsPort);
  options->addRow(port_);

  auto* row = new QHBoxLayout;
  loadFile_ = new QPushButton("Load From File");
  loadFile_->setObjectName("loadFromFile");
  loadFile_->setAutoDefault(false);
  row->addWidget(loadFile_);
  row->addStretch(1);
  buttons_ = ModelOkCancel(*this);
  row->addWidget(buttons_);
  layout->addLayout(row);
  connect(loadFile_, &QPushButton::clicked, this, [this] { LoadFromFile(); });
}

// Replaces the whole text in the editor. When no text comes back, the editor keeps what it had and
// the result is false.
bool CEditInputVectorDlg::LoadFromFile() {
  const std::optional<std::string> text = AskTextFile(this);
  if (!text) return false;
  vector_->setPlainText(ForEditor(*text));
  return true;
}

void CEditInputVectorDlg::accept() {
  bool whole = false;
  // Blanks around the number are allowed, so " 8 " reads as 8, while an empty field, "3.5" or a
  // number too large for int is refused. Zero and negative numbers pass this test and go on to the
  // expansion.
  const int bits = bits_->text().trimmed().toInt(&whole);
  if (!whole) {
    platform::Alert(kBitsNotANumber);
    bits_->setFocus();
    bits_->selectAll();
    return;
  }
  vectorText_ = ConvertToCrLf(S(vector_->toPlainText()));
  bool faulty = false;
  // Expands the text under the base and bit count now in the controls, not those the dialog opened
  // with.
  converted_ = ExpandVectorText(vectorText_, hex_->isChecked(), bits, faulty);
  // The dialog stays open with the text as typed, and bitCount_ keeps its earlier value.
  if (faulty) return;
  bitCount_ = bits;
  QDialog::accept();
}

// The texts and the bit count are the ones accept() worked out, while title, base and port are
// read from the controls. Before a successful accept() the converted text would not match the
// vector shown.
void CEditInputVectorDlg::Apply(InputVectorEdit& edit) const {
  edit.partTitle = S(partTitle_->text());
  edit.vectorText = vectorText_;
  edit.convertedText = converted_;
  edit.bitCount = bitCount_;
  edit.isHex = hex_->isChecked();
  edit.useAsPort = port_->isChecked();
}

bool RunInputVectorDialog(InputVectorEdit& edit, QWidget* parent) {
  return dialog_parts::RunOnEdit<CEditInputVectorDlg>(edit, parent);
}

}  // namespace skemora
