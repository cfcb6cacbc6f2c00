/*
 * Carries out a list of part writes on a schematic in list order, sending source transients to the
 * control itself and other kinds through the wizard page's parameter setter.
 */
#include "zantrax/wizards/PartWrites.h"

#include "zantrax/projects/SchematicControl.h"
#include "zantrax/wizards/WizardForm.h"

namespace zantrax {

void ApplyPartWrites(SchematicControl& control, const std::vector<PartWrite>& writes) {
  for (const PartWrite& write : writes) {
    if (write.kind == PartWrite::SourceTransient)
      control.SetSourceTransient(write.ref, write.value);
    else
      TWizardPage::SetPartParameter(control, write.ref, write.param, write.value);
  }
}

}  // namespace zantrax
