#include "skemora/CSrcSheet.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "DialogParts.h"
#include "skemora/CSrcPg2.h"
#include "skemora/CSrcPg3.h"

namespace skemora {

using dialog_parts::AddOkCancel;
using dialog_parts::Q;

CSrcSheet::CSrcSheet(SourceSheetEdit& edit, QWidget* parent, int firstPage)
    : CPropertiesDialog(parent), edit_(edit) {
  setWindowTitle(Q(edit.caption));
  setObjectName("sourceSheet");
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget;
  pages_->setObjectName("pages");
  transient_ = new CSrcPg3(edit);
  smallSignal_ = new CSrcPg2(edit);
  pages_->addTab(transient_, "DC and Transient");
  pages_->addTab(smallSignal_, "Small Signal AC and Distortion");
  pages_->setCurrentIndex(firstPage == 1 ? 1 : 0);
  layout->addWidget(pages_);
  buttons_ = AddOkCancel(this, layout);
  // Leaving "DC and Transient" warns of a pulse of zero width.
  connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
    if (page != 0) transient_->WarnZeroPulseWidth();
  });
}

void CSrcSheet::accept() {
  if (!transient_->CheckContents()) {
    pages_->setCurrentWidget(transient_);
    return;
  }
  if (!smallSignal_->CheckContents()) {
    pages_->setCurrentWidget(smallSignal_);
    return;
  }
  transient_->WarnZeroPulseWidth();
  transient_->TakeContents();
  smallSignal_->TakeContents();
  QDialog::accept();
}

void CSrcSheet::reject() {
  transient_->WarnZeroPulseWidth();
  QDialog::reject();
}

bool QtSourceDialogs::EditSourceProperties(SourceSheetEdit& edit) {
  if (!edit.working) return false;
  // Over the window it was opened from, so that a message it shows does not raise that window
  // over the sheet.
  CSrcSheet sheet(edit, parent_ ? parent_ : QApplication::activeWindow());
  return sheet.exec() == QDialog::Accepted;
}

}  // namespace skemora
