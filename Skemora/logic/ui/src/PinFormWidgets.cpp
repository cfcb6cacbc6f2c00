/*
 * Builds the label and the delay box that the part pin and pin delay dialogs have in common.
 */
#include "PinFormWidgets.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace skemora {

QLabel* PinStatic(const char* id) {
  auto* label = new QLabel;
  label->setObjectName(id);
  label->setMinimumWidth(60);
  return label;
}

PinDelayBox MakePinDelayBox(QObject* owner) {
  PinDelayBox d;
  d.box = new QGroupBox("Pin delays");
  d.grid = new QGridLayout(d.box);
  // The group does not own the radio buttons. It needs an owner of its own to be deleted with the
  // dialog, while the buttons go with the box.
  d.kinds = new QButtonGroup(owner);
  const char* texts[] = {"Minimum", "Typical", "Maximum", "Custom -->"};
  const char* ids[] = {"radio2606", "radio2607", "radio2608", "radio2609"};
  // The number serves as button id and grid row and has to match the choices in ChoiceDelays.
  // Custom is 3, which is why its edits sit on row 3.
  for (int kind = 0; kind < 4; ++kind) {
    auto* radio = new QRadioButton(texts[kind]);
    radio->setObjectName(ids[kind]);
    d.kinds->addButton(radio, kind);
    d.grid->addWidget(radio, kind, 0);
  }
  d.grid->addWidget(new QLabel("Tplh"), 3, 1);
  d.tplh = new QLineEdit;
  d.tplh->setObjectName("edit2604");
  d.grid->addWidget(d.tplh, 3, 2);
  d.grid->addWidget(new QLabel("Tphl"), 3, 3);
  d.tphl = new QLineEdit;
  d.tphl->setObjectName("edit2605");
  d.grid->addWidget(d.tphl, 3, 4);
  return d;
}

}  // namespace skemora
