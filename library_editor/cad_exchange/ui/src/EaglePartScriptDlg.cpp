/*
 * Shows a small dialog for two whole numbers, the start part and the number of parts, and keeps
 * them in start and count. UpdateData carries them both ways: showing the dialog writes the
 * members into the edits, and OK reads the edits back. OK closes the dialog only when both texts
 * are accepted, so the caller finds the typed pair in the members after an accepted run.
 */
#include "kettrin/EaglePartScriptDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include <climits>
#include <optional>

#include "platform/Messages.h"

namespace kettrin {

namespace {

QString EditName(int id) { return QStringLiteral("c%1").arg(id); }

// Blanks around the number are ignored; an empty text or letters give nullopt. Reading as long
// long first lets 3000000000 be parsed and then refused by the range test, where a bare cast to
// int would change its value.
std::optional<int> IntegerIn(const QLineEdit& edit) {
  bool isInteger = false;
  const long long typed = edit.text().trimmed().toLongLong(&isInteger);
  if (!isInteger || typed < INT_MIN || typed > INT_MAX) return std::nullopt;
  return static_cast<int>(typed);
}

}  // namespace

CEaglePartScriptDlg::CEaglePartScriptDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(EditName(kIDD));
  setWindowTitle("Generate Eagle Part Script");
  auto* grid = new QGridLayout(this);
  startEdit_ = new QLineEdit(this);
  startEdit_->setObjectName(EditName(kStart));
  countEdit_ = new QLineEdit(this);
  countEdit_->setObjectName(EditName(kCount));
  auto* startLabel = new QLabel("Start part #", this);
  startLabel->setBuddy(startEdit_);
  auto* countLabel = new QLabel("# parts to process", this);
  countLabel->setBuddy(countEdit_);
  grid->addWidget(startLabel, 0, 0);
  grid->addWidget(startEdit_, 1, 0);
  grid->addWidget(countLabel, 2, 0);
  grid->addWidget(countEdit_, 3, 0);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName(EditName(kOk));
  ok->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  cancel->setObjectName(EditName(kCancel));
  grid->addWidget(ok, 0, 1);
  grid->addWidget(cancel, 1, 1);
  connect(ok, &QPushButton::clicked, this, &CEaglePartScriptDlg::accept);
  connect(cancel, &QPushButton::clicked, this, &CEaglePartScriptDlg::reject);
  // 186 dialog units: wide enough for the caption.
  setMinimumWidth(fontMetrics().averageCharWidth() * 186 / 4);
}

bool CEaglePartScriptDlg::UpdateData(bool toControls) {
  if (toControls) {
    startEdit_->setText(QString::number(start));
    countEdit_->setText(QString::number(count));
    return true;
  }
  // The edits in tab order, the first refused one focused.
  const std::optional<int> typedStart = IntegerIn(*startEdit_);
  QLineEdit* refused = typedStart ? nullptr : startEdit_;
  const std::optional<int> typedCount = IntegerIn(*countEdit_);
  if (!refused && !typedCount) refused = countEdit_;
  if (refused) {
    platform::Alert(kEnterAnInteger);
    refused->setFocus();
    refused->selectAll();
    return false;
  }
  // Both members are set only once both texts have parsed, so a refused entry leaves the former
  // pair whole.
  start = *typedStart;
  count = *typedCount;
  return true;
}

void CEaglePartScriptDlg::accept() {
  if (UpdateData(false)) QDialog::accept();
}

void CEaglePartScriptDlg::showEvent(QShowEvent* event) {
  // A spontaneous show comes from the window system, as when a minimized window is restored;
  // refilling then would overwrite what the user has typed.
  if (!event->spontaneous()) UpdateData(true);
  QDialog::showEvent(event);
}

}  // namespace kettrin
