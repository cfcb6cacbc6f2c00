// The properties command of a subcircuit model.
#include "platform/Messages.h"
#include "skemora/BehaviorDialogs.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/ControlEvents.h"
#include "skemora/CSubcktDoc.h"
#include "skemora/LogicDialogs.h"
#include "skemora/TSubCkt.h"
#include "skemora/TSubcktModel.h"

namespace skemora {

// Shows the properties form of a subcircuit model and, on OK, puts the answers into the model, its
// part and the document. It leaves with changed still false when there is no dialog, the password
// check fails, the part is being probed or the user cancels. An edited text rebuilds the inner
// circuit and marks the document's wires and digital state dirty. A requested edit or probe is
// passed on last, when names and text are settled.
void TSubcktModel::EditProperties(CCktDoc* doc, CPart* forPart, bool& changed) {
  changed = false;
  LogicDialogs* dialogs = GetLogicDialogs();
  if (!dialogs) return;
  BehaviorDialogs* asker = Behaviors().dialogs;
  if (asker ? !UnlockProtectedEdit(*asker, doc)
            : doc && doc->isPasswordEnabled && !doc->m_bPasswordGiven)
    return;
  if (forPart && forPart->IsProbingWindowOpen()) {
    platform::Alert(kSubcircuitBeingProbed);
    return;
  }
  const bool subcircuitDocument = doc && doc->isSubcircuit;
  // In a subcircuit's own document the model may have no text yet; it is written from the
  // sub-models and nets, so that the form has a text to show and to compare with.
  if (subcircuitDocument && subcktText.empty()) subcktText = GetSubcircuitText();

  SubcircuitPropertiesForm form;
  form.part = forPart;
  form.partName = forPart ? forPart->GetRefName() : refname;
  form.title = title;
  form.fileName = pathName;
  form.text = form.openingText = subcktText;
  form.subcircuitDocument = subcircuitDocument;
  if (!dialogs->EditSubcircuitProperties(form)) return;

  changed = true;
  spareFlag = 1;  // the behaviour's changed mark
  pathName = form.fileName;
  subcktText = form.text;
  // Only an edited title renames: a plain OK leaves the part's name as it was.
  if (form.title != title) {
    title = form.title;
    if (forPart) forPart->SetRefName(form.title, true);
  }
  if (forPart) refname = forPart->GetRefName();
  if (doc) doc->SetModifiedFlag(true);

  const bool textChanged = SubcircuitTextDiffers(form.openingText, subcktText);
  if (textChanged) {
    ClearInnerCircuit();
    ParseText(false);
    if (doc) {
      doc->m_bWiresDirty = 1;
      doc->m_bDigitalStateDirty = 1;
    }
    SetDocument(doc);
    if (forPart) {
      AttachToPart(forPart);
      forPart->SetRefName(refname, false);
    }
  }

  ControlEvents* host = doc ? doc->m_pControl : nullptr;
  const std::string partName = forPart ? forPart->GetRefName() : refname;
  if (form.editRequested) {
    if (host) host->FireOpenFileForSub(partName, pathName);
  } else if (form.probeRequested) {
    if (textChanged) {
      platform::Alert(kSubcircuitTextChanged);
      return;
    }
    // Pending changes are evaluated first, so that the probing window opens on wires that fit the
    // current circuit.
    if (doc && !subcircuitDocument && (doc->m_bWiresDirty || doc->m_bDigitalStateDirty))
      doc->EvaluatePendingDevices(true, true);
    if (host) host->FireOpenFileForProbe(partName);
    if (auto* part = dynamic_cast<TSubCkt*>(forPart)) OpenForProbing(*part);
  }
}

}  // namespace skemora
