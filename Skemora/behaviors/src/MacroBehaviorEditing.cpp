// The macro-model's property editor: the part title and the subcircuit text, with the
// handling of changed pins and of a changed subcircuit name.
#include <memory>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/ControlEvents.h"
#include "skemora/MacroModelDialogs.h"

namespace skemora {

namespace {

constexpr const char* kPinsChanged =
    "You changed the subcircuit's pins, or at least their names.\nYou will need to map the "
    "symbol pins to the simulation model pins.\n.Are you sure that you want to save the "
    "changes?";
constexpr const char* kNameInUse =
    "The new title for the subcircuit, %s , is already in use in the application.  Please "
    "change it to a unique name.";
constexpr const char* kSharedRenamed =
    "This subcircuit is shared, and you've changed its name.  Do you want to make this a new, "
    "unique subcircuit?";

bool Ask(const char* text) {
  return platform::ShowMessage(text, "Question", platform::Buttons::YesNo,
                               platform::Icon::Question) == platform::Answer::Yes;
}

// Every new pin has a current pin of its name, and the counts agree.
bool PinsMatchByName(const CMacroBehavior& behavior, const std::vector<CBehPin*>& fresh) {
  // Equal counts plus a match for every new name. Changing "A B" to "A C" fails at C, while "B A"
  // passes, so a changed order alone raises no question.
  if (static_cast<int>(fresh.size()) != behavior.CountActivePins()) return false;
  for (const CBehPin* pin : fresh)
    if (!behavior.FindModelPin(pin->name)) return false;
  return true;
}

}  // namespace

// Runs the dialog on copies of the title and text, so cancelling, or declining the pin question,
// leaves the behaviour as it was. out receives a behaviour only when a separate copy is made for
// the part; otherwise it stays null.
void CMacroBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) {
  if (out) *out = nullptr;
  MacroModelDialogs* dialogs = Behaviors().macroModelDialogs;
  if (!dialogs) return;
  // Reading the pins of the new text overwrites modelname, so the old name is kept here and put
  // back once the new one has been taken.
  const std::string keptName = modelname;
  SubcktTextEdit edit;
  edit.document = doc;
  edit.part = forPart;
  edit.behavior = this;
  edit.partTitle = forPart ? forPart->GetRefName() : std::string();
  edit.text = text;
  if (!dialogs->EditSubcktText(edit)) return;

  // The pins of the new text; the name it gives is read from modelname.
  std::vector<CBehPin*> fresh = ReadSubcktPins(edit.text);
  const std::string newName = modelname;
  modelname = keptName;
  const bool pinsMatch = PinsMatchByName(*this, fresh);
  // These pins served only for the comparison; apply makes its own through RebuildPins.
  for (CBehPin* pin : fresh) delete pin;
  if (!pinsMatch && !Ask(kPinsChanged)) return;

  if (doc) doc->m_bWiresDirty = 1;
  // Applies the dialog's text to a macro-model: pins, dependencies, names.
  const auto apply = [&](CMacroBehavior& target) {
    // The text goes in first, as the pins and dependencies are made from it. The names are set
    // last, so no reading of the text can leave another one behind.
    target.text = edit.text;
    target.RebuildPins();
    target.SyncPinNames();
    target.ReparseSubcircuitText();
    target.modelname = newName;
    target.SetTitle(newName);
  };
  // A change of letter case alone counts as the same name: it skips the search for a clash, and
  // the new spelling is still applied.
  if (platform::IEquals(newName, keptName)) {
    apply(*this);
  } else {
    // FindOtherSameModelName takes no name argument and compares by this behaviour's own, so the
    // new name is lent to it for the call and then taken back.
    modelname = newName;
    CBehavior* other = nullptr;
    const bool taken = doc && FindOtherSameModelName(doc->m_sharedBehaviors, other);
    modelname = keptName;
    if (taken) {
      platform::Alert(platform::FormatC(kNameInUse, newName.c_str()));
    } else if (doc && forPart && doc->CountPartsUsingMacroModel(this) > 1 && Ask(kSharedRenamed)) {
      // The copy takes the edited text and only this part moves to it; other parts keep the old
      // subcircuit. Answering No instead edits the shared one for all of them.
      auto* copy = new CMacroBehavior(*this);
      apply(*copy);
      // The copy's count starts at zero, before the list and the part are given it, so no count
      // from the original is carried along.
      copy->SetRefCount(0);
      copy->SetDocument(doc);
      CCktDoc::AddToSharedList(doc->m_sharedBehaviors, copy);
      forPart->SetBehavior(copy);
      copy->spareFlag = 1;
      if (out) *out = copy;
    } else {
      apply(*this);
    }
  }

  if (forPart && forPart->GetRefName() != edit.partTitle) forPart->SetRefName(edit.partTitle);
  if (doc) doc->SetModifiedFlag();
  spareFlag = 1;  // the behaviour's changed mark
  // Fired last, so the event carries the part's new reference name; without a part the name is
  // empty.
  if (doc && doc->m_pControl)
    doc->m_pControl->FireNotifySourceChange(forPart ? forPart->GetRefName() : std::string());
}

}  // namespace skemora
