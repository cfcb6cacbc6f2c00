// The voltage range dialog.
#include "zantrax/testspanel/Setupiv.h"

#include <QVBoxLayout>

#include "SmallTestDialogs.h"

namespace zantrax {

// Lays out three captioned edits above an OK and a Cancel button. It neither parses nor checks the
// entries; they stay as text in the edits. AddCloseButtons sets both button members through
// references and connects them to accept and reject.
TFormSetupIV::TFormSetupIV(QWidget* owner) : QDialog(owner) {
  setObjectName("FormSetupIV");
  setWindowTitle("FormSetupIV");
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  EditStartV = testspanel::AddRangeEdit(form, this, "EditStartV", "Start V");
  EditEndV = testspanel::AddRangeEdit(form, this, "EditEndV", "End V");
  EditSteps = testspanel::AddRangeEdit(form, this, "EditSteps", "Steps");
  column->addLayout(form);
  testspanel::AddCloseButtons(this, column, ButtonOk, ButtonCancel, "ButtonOk", "OK", "ButtonCancel");
}

}  // namespace zantrax
