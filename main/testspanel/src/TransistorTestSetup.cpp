// The transistor test set-up dialog.
#include "zantrax/testspanel/TransistorTestSetup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "SmallTestDialogs.h"

namespace zantrax {

// Builds a dialog with an Ib and a Vc group side by side, each holding three range edits, above
// the closing buttons. Nothing here fills, checks or reads the edits, so whoever opens the dialog
// writes their texts before showing it and takes them back afterwards.
TFormTransistorTestSetup::TFormTransistorTestSetup(QWidget* owner) : QDialog(owner) {
  setObjectName("FormTransistorTestSetup");
  setWindowTitle("Setup Transistor Tests");
  auto* ib = new QGroupBox("Ib", this);
  auto* ibForm = new QFormLayout(ib);
  EditStartIb = testspanel::AddRangeEdit(ibForm, ib, "EditStartIb", "Start I");
  EditEndIb = testspanel::AddRangeEdit(ibForm, ib, "EditEndIb", "End I");
  EditStepsIb = testspanel::AddRangeEdit(ibForm, ib, "EditStepsIb", "# Steps");
  auto* vc = new QGroupBox("Vc", this);
  auto* vcForm = new QFormLayout(vc);
  EditStartVc = testspanel::AddRangeEdit(vcForm, vc, "EditStartVc", "Start V");
  EditEndVc = testspanel::AddRangeEdit(vcForm, vc, "EditEndVc", "End V");
  EditStepsVc = testspanel::AddRangeEdit(vcForm, vc, "EditStepsVc", "# Steps");
  // Made without a parent because column adopts it below. Only column is built on the dialog,
  // which can have just one top-level layout.
  auto* groups = new QHBoxLayout;
  groups->addWidget(ib);
  groups->addWidget(vc);
  auto* column = new QVBoxLayout(this);
  column->addLayout(groups);
  testspanel::AddCloseButtons(this, column, LMDButtonAccept, LMDButtonCancel, "LMDButtonAccept", "Ok",
                              "LMDButtonCancel");
}

}  // namespace zantrax
