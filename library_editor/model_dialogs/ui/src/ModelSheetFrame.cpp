/*
 * Provides the common frame of the model sheets: tabs, the OK, Cancel and Apply buttons, and the
 * actions that create a symbol or set the pins. OK and Apply both go through ApplyShownValues. The
 * two actions first read the general page with UpdateData(false), then work on the model from
 * SheetModel(), which may be null.
 */
#include "kettrin/ModelSheetFrame.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ModelDialogControls.h"
#include "kettrin/ModelGeneralPage.h"
#include "kettrin/PinNamingDialogs.h"
#include "kettrin/SymbolStore.h"
#include "platform/Messages.h"
#include "skemora/CBehavior.h"
#include "skemora/SimModelDialogs.h"

namespace kettrin {

using namespace model_dialogs;

CModelSheetFrame::CModelSheetFrame(CKettrinApp& app, int mode, const std::string& caption,
                                   QWidget* parent)
    : QDialog(parent), app_(app), mode_(mode) {
  setWindowTitle(ToQ(caption));
  tabs_ = new QTabWidget(this);
}

// Call this after the tabs are added: firstPage is checked against their count, and an index out
// of range opens the first tab. Apply starts disabled.
void CModelSheetFrame::AddButtons(int firstPage) {
  tabs_->setCurrentIndex(firstPage >= 0 && firstPage < tabs_->count() ? firstPage : 0);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel |
                                           QDialogButtonBox::Apply, this);
  apply_ = buttons->button(QDialogButtonBox::Apply);
  apply_->setObjectName(ControlName(kApplyNow));
  apply_->setEnabled(false);
  // Apply takes what the pages show, as OK does.
  connect(apply_, &QPushButton::clicked, this, [this] { ApplyShownValues(); });
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
}

int CModelSheetFrame::exec() {
  // A refused sheet isn't opened at all; the caller gets the same result as from Cancel.
  if (refused_) {
    platform::Alert("Can't edit a NULL model");
    return QDialog::Rejected;
  }
  return QDialog::exec();
}

void CModelSheetFrame::OnOK() {
  // If the values can't be applied, the sheet stays open.
  if (!ApplyShownValues()) return;
  accept();
}

void CModelSheetFrame::OnCreateSymbol() {
  CModelGeneralPage& page = GeneralPage();
  page.UpdateData(false);
  if (page.modelName.empty()) {
    platform::Alert("You must name the model before creating a symbol for it.");
    return;
  }
  skemora::CBehavior* model = SheetModel();
  if (!model) return;
  // The typed name goes into the model first, so the symbol is made from a model that carries it.
  model->title = page.modelName;
  StoreBoxSymbolFromPinNames(*model, this, kSymbolEditNew);
}

void CModelSheetFrame::OnSetModelPins() {
  GeneralPage().UpdateData(false);
  skemora::CBehavior* model = SheetModel();
  if (!model) {
    platform::Alert("Can't set model pins if there is no simulation model selected.");
    return;
  }
  // A true result means the pins are dealt with. Otherwise the active-pin dialog opens, and its
  // pins are copied to the model only on OK.
  if (EditPinList(*model)) return;
  skemora::CModelPinActiveDlg pins(*model, this, skemora::CModelPinActiveDlg::Form::kLibraryEditor);
  if (pins.exec() == QDialog::Accepted) pins.CopyPinsTo(*model);
}

}  // namespace kettrin
