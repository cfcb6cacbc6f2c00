/*
 * Shows and reads back the page with a source's small-signal offset and its AC and distortion
 * inputs. The constructor only lays out the controls; the first show copies the texts and flags of
 * the edit's working source into them. CheckContents then looks for numbers to refuse, and
 * TakeContents copies the controls into the edit record, not into the working source. On a page
 * that was never shown both leave the record alone, because its fields are still empty.
 */
#include "skemora/CSrcPg2.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "DialogParts.h"

namespace skemora {

using dialog_parts::Q;
using dialog_parts::RefusedNumber;
using dialog_parts::S;

namespace {

QLineEdit* NewEdit(const char* name) {
  auto* edit = new QLineEdit;
  edit->setObjectName(name);
  edit->setMaxLength(CSrcPg2::kMaxText);
  return edit;
}

// A group of a magnitude, a phase in degrees, a "Use" switch and a unit label.
QGroupBox* InputGroup(const char* title, QLineEdit* magnitude, QLineEdit* phase, QCheckBox* use,
                      QLabel* unit) {
  auto* group = new QGroupBox(title);
  auto* form = new QFormLayout(group);
  auto* row = new QHBoxLayout;
  row->addWidget(magnitude);
  row->addWidget(unit);
  form->addRow("Magnitude", row);
  form->addRow("Phase (degrees)", phase);
  form->addRow(use);
  return group;
}

}  // namespace

CSrcPg2::CSrcPg2(SourceSheetEdit& edit, QWidget* parent) : QWidget(parent), edit_(edit) {
  setObjectName("smallSignalPage");
  auto* layout = new QVBoxLayout(this);
  auto* offsetForm = new QFormLayout;
  offset_ = NewEdit("offset");
  offsetUnit_ = new QLabel("V/A");
  auto* offsetRow = new QHBoxLayout;
  offsetRow->addWidget(offset_);
  offsetRow->addWidget(offsetUnit_);
  offsetForm->addRow("Smal Signal Offset", offsetRow);
  layout->addLayout(offsetForm);

  // Without a working source the labels fall back to "A"; Fill makes the same null check before it
  // reads any value.
  const bool voltage = edit.working && edit.working->IsVoltageSource();
  const char* unitNames[3] = {"acUnit", "disto1Unit", "disto2Unit"};
  for (int i = 0; i < 3; ++i) {
    units_[i] = new QLabel(voltage ? "V" : "A");
    units_[i]->setObjectName(unitNames[i]);
  }
  acMagnitude_ = NewEdit("acMagnitude");
  acPhase_ = NewEdit("acPhase");
  useAC_ = new QCheckBox("Use");
  useAC_->setObjectName("useAC");
  layout->addWidget(InputGroup("AC properties for AC Small Signal Analysis only", acMagnitude_,
                               acPhase_, useAC_, units_[0]));
  disto1Magnitude_ = NewEdit("disto1Magnitude");
  disto1Phase_ = NewEdit("disto1Phase");
  useDisto1_ = new QCheckBox("Use");
  useDisto1_->setObjectName("useDisto1");
  layout->addWidget(InputGroup("Distortion 1 for distortion analysis", disto1Magnitude_,
                               disto1Phase_, useDisto1_, units_[1]));
  disto2Magnitude_ = NewEdit("disto2Magnitude");
  disto2Phase_ = NewEdit("disto2Phase");
  useDisto2_ = new QCheckBox("Use");
  useDisto2_->setObjectName("useDisto2");
  layout->addWidget(InputGroup("Distortion 2 for distortion analysis", disto2Magnitude_,
                               disto2Phase_, useDisto2_, units_[2]));
  auto* note = new QLabel(kOffsetNote);
  note->setWordWrap(true);
  layout->addWidget(note);
  layout->addStretch(1);
}

void CSrcPg2::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Only the first show fills the page. Filling again on a later show would overwrite what the
  // user has typed since.
  if (!shown_) Fill();
}

void CSrcPg2::Fill() {
  shown_ = true;
  const CSourceBehavior* w = edit_.working;
  if (!w) return;
  // The index ties edits, values and atStart_ together, and CheckContents uses the same numbers: 0
  // is the AC magnitude, 1 the offset, 2 the AC phase. Reordering one list means reordering all of
  // them.
  QLineEdit* edits[7] = {acMagnitude_,     offset_,          acPhase_,   disto1Magnitude_,
                         disto2Magnitude_, disto1Phase_,     disto2Phase_};
  const CValue* values[7] = {&w->acMagnitude,     &w->acOffset,        &w->acPhase,
                             &w->disto1Magnitude, &w->disto2Magnitude, &w->disto1Phase,
                             &w->disto2Phase};
  for (int i = 0; i < 7; ++i) {
    edits[i]->setText(Q(values[i]->GetText()));
    // Read back from the field, not from the value: a line edit cuts text to its maximum length,
    // so the two can differ although nobody has typed anything.
    atStart_[i] = edits[i]->text();
  }
  useAC_->setChecked(w->useAC != 0);
  useDisto1_->setChecked(w->useDisto1 != 0);
  useDisto2_->setChecked(w->useDisto2 != 0);
}

bool CSrcPg2::CheckContents() {
  // A page never shown has no start texts to compare with and nothing the user could have changed,
  // so it passes.
  if (!shown_) return true;
  struct Field {
    QLineEdit* edit;
    const QString& atStart;
    const char* name;
  };
  // In the order Fill used for atStart_. The names are what the user is told, so they must follow
  // their fields.
  const Field fields[7] = {{acMagnitude_, atStart_[0], "AC Magnitude"},
                           {offset_, atStart_[1], "Small Signal Offset"},
                           {acPhase_, atStart_[2], "AC Phase"},
                           {disto1Magnitude_, atStart_[3], "Distortion 1 Magnitude"},
                           {disto2Magnitude_, atStart_[4], "Distortion 2 Magnitude"},
                           {disto1Phase_, atStart_[5], "Distortion 1 Phase"},
                           {disto2Phase_, atStart_[6], "Distortion 2 Phase"}};
  // The first refused field ends the check, so the user deals with one field at a time.
  for (const Field& f : fields)
    if (RefusedNumber(f.edit, f.atStart, f.name, edit_.document, true)) return false;
  return true;
}

void CSrcPg2::TakeContents() const {
  if (!shown_) return;
  // Tells whoever reads the record that the fields below come from this page. It is set only here,
  // after the test that the page was shown.
  edit_.acPageShown = true;
  edit_.acOffset = S(offset_->text());
  edit_.acMagnitude = S(acMagnitude_->text());
  edit_.acPhase = S(acPhase_->text());
  edit_.disto1Magnitude = S(disto1Magnitude_->text());
  edit_.disto1Phase = S(disto1Phase_->text());
  edit_.disto2Magnitude = S(disto2Magnitude_->text());
  edit_.disto2Phase = S(disto2Phase_->text());
  edit_.useAC = useAC_->isChecked();
  edit_.useDisto1 = useDisto1_->isChecked();
  edit_.useDisto2 = useDisto2_->isChecked();
}

}  // namespace skemora
