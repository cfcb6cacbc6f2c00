/*
 * Shows a subcircuit's text and file path on a page of the model sheet. The first show loads both
 * from the sheet's working model into pathName and text, and UpdateData moves them between these
 * members and the controls. Hiding the page reads the controls back, so the members are current
 * after a change of tab. Code here never writes to the model; edits stay in the two members.
 */
#include "kettrin/FilenamePage.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTextDocument>

#include "ModelDialogControls.h"
#include "kettrin/ModelSheetPages.h"
#include "skemora/CBehavior.h"
#include "skemora/TSubcktModel.h"

namespace kettrin {

using namespace model_dialogs;

CFilenamePage::CFilenamePage(QWidget* parent) : QWidget(parent) {
  setObjectName("c325");
  setWindowTitle(kCaption);
  auto* grid = new QGridLayout(this);
  text_ = new QPlainTextEdit(this);
  text_->setObjectName(ControlName(kText));
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* pathLabel = new QLabel("Path Name", this);
  pathLabel->setObjectName(ControlName(kPathLabel));
  path_ = new QLineEdit(this);
  path_->setObjectName(ControlName(kPathName));
  QPushButton* choose = MakeButton(this, "Choose File...", kChooseFile);
  connect(choose, &QPushButton::clicked, this, [this] { OnChooseFile(); });
  grid->addWidget(text_, 0, 0, 1, 3);
  grid->addWidget(pathLabel, 1, 0);
  grid->addWidget(path_, 1, 1);
  grid->addWidget(choose, 1, 2);
  grid->setRowStretch(0, 1);

  // The form's other controls have no function here: the sheet's buttons and General page serve.
  MakeInert(MakeButton(this, "OK", 1));
  MakeInert(MakeButton(this, "Cancel", 2));
  auto* name = new QLineEdit(this);
  name->setObjectName(ControlName(1013));
  MakeInert(name);
  for (int id : {1016, 1036}) {
    auto* box = new QComboBox(this);
    box->setObjectName(ControlName(id));
    MakeInert(box);
  }
  MakeInert(MakeButton(this, "...", 1163));
  MakeInert(MakeButton(this, "...", 1164));
}

// Finds a control by the object name made from its number, inert ones included; null when no child
// has that name.
QWidget* CFilenamePage::Control(int id) const { return findChild<QWidget*>(ControlName(id)); }

void CFilenamePage::showEvent(QShowEvent* event) {
  if (!initialised_) OnInitDialog();
  QWidget::showEvent(event);
}

void CFilenamePage::hideEvent(QHideEvent* event) {
  // Before the first load the path field is still empty, and reading it would wipe a pathName set
  // in advance.
  if (initialised_) UpdateData(false);
  QWidget::hideEvent(event);
}

// The sheet pointer has to be set before the first show. Without a sheet or a working model, the
// page keeps showing what the members already held.
void CFilenamePage::OnInitDialog() {
  initialised_ = true;
  UpdateData(true);
  UpdateData(false);
  if (skemora::CBehavior* model = sheet ? sheet->WorkingModel() : nullptr) {
    // A stored digital subcircuit opens as it was stored.
    pathName = model->pathName;
    const auto* digital = dynamic_cast<const skemora::TSubcktModel*>(model);
    text = digital ? digital->subcktText : std::string();
    // The general subcircuitText is the fallback, both for a model that is no TSubcktModel and for
    // one whose subcktText is empty.
    if (text.empty()) text = model->subcircuitText;
  }
  UpdateData(true);
}

void CFilenamePage::UpdateData(bool toControls) {
  // The edit turns "\r\n" into paragraphs: an untouched text keeps its line ends.
  if (toControls) {
    path_->setText(ToQ(pathName));
    text_->setPlainText(ToQ(text));
    // Marks the loaded text as the unedited state. Reading back then replaces text only after a
    // real edit, when toPlainText returns "\n" line ends even if the text came with "\r\n".
    text_->document()->setModified(false);
    return;
  }
  pathName = FromQ(path_->text());
  if (text_->document()->isModified()) text = FromQ(text_->toPlainText());
}

void CFilenamePage::OnChooseFile() {
  // Takes in what was typed first, because the UpdateData(true) at the end would otherwise
  // overwrite unsaved edits with the old members.
  UpdateData(false);
  QFileDialog dialog(this, "Open");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // Accepts a name of a file that does not exist yet. The chosen file is not opened here; just its
  // path is kept.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters({"circuit (*.ckt)", "All Files (*.*)"});
  // A name typed without an extension gets this one: "amp" becomes "amp.ckt".
  dialog.setDefaultSuffix("ckt");
  if (!pathName.empty()) dialog.selectFile(ToQ(pathName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  pathName = FromQ(dialog.selectedFiles().front());
  UpdateData(true);
}

}  // namespace kettrin
