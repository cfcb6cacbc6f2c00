/*
 * Asks whether a stored item is to be replaced by a new one of the same name. The answer travels
 * in two parts: the dialog's result decides this item, the choice becomes the mode for later ones.
 * AskMergeConflict hands the mode in, runs the dialog modally and copies the choice out.
 * InstallMergeConflictDialog registers that function in the shared context and has to run before a
 * conflict can reach the dialog.
 */
#include "kettrin/CMergeConflictDlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "kettrin/KettrinContext.h"

namespace kettrin {

CMergeConflictDlg::CMergeConflictDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Merging Conflict");
  setObjectName("MergeConflictDialog");
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel("Item of type:", this), 0, 0);
  type_ = new QLabel(this);
  type_->setObjectName("itemType");
  grid->addWidget(type_, 0, 1);
  grid->addWidget(new QLabel("named: ", this), 1, 0);
  name_ = new QLabel(this);
  name_->setObjectName("itemName");
  grid->addWidget(name_, 1, 1);
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  auto* question = new QLabel(
      "already exists in the database.  Would you like to replace the existing copy in the "
      "database with the new item?",
      this);
  question->setWordWrap(true);
  layout->addWidget(question);
  auto* buttons = new QHBoxLayout;
  auto add = [&](const char* text, const char* name) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    // Buttons in a QDialog are auto-default by default, and the focused one would then take Enter.
    // With this off, Enter goes to Yes, the default set below.
    button->setAutoDefault(false);
    buttons->addWidget(button);
    return button;
  };
  QPushButton* yesAll = add("Yes To All", "yesToAll");
  QPushButton* yes = add("Yes", "yes");
  QPushButton* no = add("No", "no");
  QPushButton* noAll = add("No To All", "noToAll");
  layout->addLayout(buttons);
  yes->setDefault(true);
  connect(yesAll, &QPushButton::clicked, this, [this] {
    choice_ = 7;
    accept();
  });
  // Yes and No leave choice_ as SetChoice put it, so a mode of 10 comes back as 10.
  connect(yes, &QPushButton::clicked, this, &QDialog::accept);
  connect(no, &QPushButton::clicked, this, &QDialog::reject);
  connect(noAll, &QPushButton::clicked, this, [this] {
    choice_ = 8;
    reject();
  });
}

void CMergeConflictDlg::SetItem(const std::string& itemType, const std::string& itemName) {
  // Plain text: a name is never read as markup.
  type_->setTextFormat(Qt::PlainText);
  name_->setTextFormat(Qt::PlainText);
  type_->setText(QString::fromStdString(itemType));
  name_->setText(QString::fromStdString(itemName));
}

bool AskMergeConflict(const std::string& itemType, const std::string& itemName, int& mode) {
  CMergeConflictDlg dialog;
  dialog.SetItem(itemType, itemName);
  dialog.SetChoice(mode);
  const bool replace = dialog.exec() == QDialog::Accepted;
  // Copied after a rejection too, because "No To All" rejects and still has to hand back its 8.
  mode = dialog.GetChoice();
  return replace;
}

void InstallMergeConflictDialog() { KettrinContext::Get().askMergeConflict = AskMergeConflict; }

}  // namespace kettrin
