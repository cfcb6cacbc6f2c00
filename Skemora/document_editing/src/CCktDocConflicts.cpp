// Shared model conflicts: when a model of a taken name enters the circuit, the new one is
// shared, replaces the held one, takes a new name or is dropped. Closing a conflict dialog
// without OK keeps the circuit's model as it is.
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/DocumentCommands.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelDialogs.h"
#include "skemora/ProcessModelEditing.h"

namespace skemora {

namespace {

constexpr const char* kChooseNewName = "You must choose a new name.";
constexpr const char* kNameInUse = "Model name already in use.  Try again.";
constexpr const char* kInvalidName = "Invalid Model Name";

// One slot for the whole process, null until dialogs are installed. It is returned by reference so
// that the setter can write it; the pointer is only kept, not owned, so the installer must keep
// the object alive while it is set.
ModelDialogs*& InstalledDialogs() {
  static ModelDialogs* dialogs = nullptr;
  return dialogs;
}

// No dialogs installed, a closed dialog and an answer out of range all come back as
// kConflictUseExisting, so callers need no error path. The range test relies on kConflictReplace
// being the lowest choice and kConflictUseExisting the highest.
int AskConflict(int dialog, const std::string& title) {
  ModelDialogs* dialogs = GetModelDialogs();
  const std::optional<int> choice = dialogs ? dialogs->AskConflict(dialog, title) : std::nullopt;
  if (!choice || *choice < kConflictReplace || *choice > kConflictUseExisting)
    return kConflictUseExisting;
  return *choice;
}

// Gives 0 and leaves newName alone when the dialog was dismissed or none is installed. A result of
// 1 says only that a name was entered: it may be empty or taken, which the caller has to check.
int AskName(int dialog, const std::string& oldName, std::string& newName) {
  ModelDialogs* dialogs = GetModelDialogs();
  const std::optional<std::string> name =
      dialogs ? dialogs->AskName(dialog, oldName) : std::nullopt;
  if (!name) return 0;
  newName = *name;
  return 1;
}

bool IsSubcircuitFamily(const CBehavior& b) {
  return b.IsMacroBehavior() || b.IsParamMacroBehavior() || b.IsParamSubBehavior();
}

// The model name for the subcircuit family, the behaviour's name otherwise.
std::string SharedName(const CBehavior& b) {
  return IsSubcircuitFamily(b) ? b.modelname : b.GetName();
}

// First behaviour on the list whose shared name matches without regard to case. With skipSelf a
// model that is already on the list does not count as a conflict with itself.
CBehavior* FindSharedNamed(const CMyObArray& list, const CBehavior& model, bool skipSelf) {
  const std::string name = SharedName(model);
  for (CElementInList* e : list.Slots()) {
    if (!e || !e->IsBehavior() || (skipSelf && e == &model)) continue;
    auto* other = static_cast<CBehavior*>(e);
    if (platform::IEquals(SharedName(*other), name)) return other;
  }
  return nullptr;
}

// Compares titles without regard to case and passes over the model itself, so a model already on
// the list can be checked again.
CPrimitiveModel* FindOtherModel(const CMyObArray& list, const CPrimitiveModel& model) {
  for (CElementInList* e : list.Slots())
    if (e && e != &model && e->IsPrimitiveModel()) {
      auto* other = static_cast<CPrimitiveModel*>(e);
      if (platform::IEquals(other->GetTitle(), model.GetTitle())) return other;
    }
  return nullptr;
}

// Records which held object stands in for the list index of a model that was not taken. Callers
// that keep no index table pass null.
void Remap(std::map<int, CElementInList*>* remap, int index, CElementInList* to) {
  if (remap) (*remap)[index] = to;
}

}  // namespace

ModelDialogs* GetModelDialogs() { return InstalledDialogs(); }

// Hands back the dialogs installed before, so that a caller can put them back afterwards.
ModelDialogs* SetModelDialogs(ModelDialogs* dialogs) {
  ModelDialogs* previous = InstalledDialogs();
  InstalledDialogs() = dialogs;
  return previous;
}

int AskModelName(const std::string& oldName, std::string& newName, void*) {
  return AskName(kChangeModelNameDialog, oldName, newName);
}

int AskExistingModelName(const std::string& oldName, std::string& newName, void*) {
  return AskName(kChooseExistingModelDialog, oldName, newName);
}

int AskNewModelName(const std::string& oldName, std::string& newName) {
  return AskName(kSetModelNameDialog, oldName, newName);
}

void CCktDoc::ResolveModelConflicts(CPart* part) {
  if (!part || part->m_UseLibrarySubcircuit || !part->GetBehavior()) return;
  CBehavior* b = part->GetBehavior();
  switch (b->GetModelClass()) {
    case kBehaviorMacroModel:
      ResolvePartMacroModelConflict(part, b);
      break;
    case kBehaviorParamSubckt:
    case kBehaviorParamSubcktFile:
      ResolveParamModelConflict(part, b);
      break;
    case kBehaviorPrimitive:
      // A primitive is not shared itself; what can conflict is the process model it refers to, and
      // it may have none.
      if (b->GetProcessModel()) ResolveProcessModelConflict(b, b->GetProcessModel());
      break;
    default:
      // A digital port's source model is named after its part: the part put back keeps the
      // model it had, a renamed copy takes one of its own name.
      if (b->IsPortModel() && b->processModel) {
        // A part named U3 gives the title U3_model. The title must be set before the call below,
        // which looks for conflicts by title.
        b->processModel->SetTitle(part->GetRefName() + "_model");
        ResolveProcessModelConflict(b, b->processModel);
      }
      break;
  }
}

// Differs from ResolveModelConflicts in where it looks: the three subcircuit classes are compared
// with the shared list by name, not with the other parts, and a parameterised one is not cloned.
// Other classes, port models among them, are left alone.
void CCktDoc::ResolvePortModelConflicts(CPart* part) {
  if (!part || part->m_UseLibrarySubcircuit || !part->GetBehavior()) return;
  CBehavior* b = part->GetBehavior();
  switch (b->GetModelClass()) {
    case kBehaviorMacroModel:
    case kBehaviorParamSubckt:
    case kBehaviorParamSubcktFile:
      ResolveEditedModelConflict(part, b);
      break;
    case kBehaviorPrimitive:
      if (b->GetProcessModel()) ResolveProcessModelConflict(b, b->GetProcessModel());
      break;
    default:
      break;
  }
}

// Looks for the rival among the document's other parts. With none, or one without a behaviour, the
// model simply joins the shared list.
void CCktDoc::ResolvePartMacroModelConflict(CPart* part, CBehavior* model) {
  CPart* other = nullptr;
  if (!model->FindSharingBehavior(parts, part, other) || !other->GetBehavior()) {
    AddToSharedList(m_sharedBehaviors, model);
    return;
  }
  CBehavior* held = other->GetBehavior();
  if (held == model) return;
  // An equal model needs no question: the part moves to the held object, so that both parts go on
  // sharing one definition.
  if (!model->ModelDiffers(*held)) {
    part->SetBehavior(held);
    return;
  }
  switch (AskConflict(kMacroModelConflictDialog, model->title)) {
    case kConflictReplace:
      // The new content is copied into the held object instead of swapping the objects, so each
      // part that points to it gets the change. The rebuild follows the copy because it has to
      // work on the new text.
      held->AssignFrom(*model);
      held->RebuildFromText();
      part->SetBehavior(held);
      break;
    case kConflictMakeUnique:
      // The part already uses this model, so it needs no SetBehavior. The name is settled first,
      // so that the model enters the list under its final name.
      RunNamingLoop(model);
      AddToSharedList(m_sharedBehaviors, model);
      break;
    default:
      part->SetBehavior(held);
      break;
  }
}

void CCktDoc::ResolveEditedModelConflict(CPart* part, CBehavior* model) {
  CBehavior* held = FindSharedNamed(m_sharedBehaviors, *model, true);
  if (!held) {
    // The search above skips the model itself, so finding no rival does not mean that it is off
    // the list; the test keeps it from being entered twice.
    if (m_sharedBehaviors.IndexOf(model) < 0) AddToSharedList(m_sharedBehaviors, model);
    return;
  }
  if (!model->ModelDiffers(*held)) {
    part->SetBehavior(held);
    return;
  }
  switch (AskConflict(kMacroModelConflictDialog, model->title)) {
    case kConflictReplace:
      held->AssignFrom(*model);
      held->RebuildFromText();
      part->SetBehavior(held);
      break;
    case kConflictMakeUnique:
      RunNamingLoop(model);
      if (m_sharedBehaviors.IndexOf(model) < 0) AddToSharedList(m_sharedBehaviors, model);
      break;
    default:
      part->SetBehavior(held);
      break;
  }
}

// Never asks the user. When another part shares the behaviour, this part gets a clone under a name
// of its own, and the model passed in keeps its name and text.
void CCktDoc::ResolveParamModelConflict(CPart* part, CBehavior* model) {
  const int kind = model->GetModelClass();
  if (kind != kBehaviorParamSubckt && kind != kBehaviorParamSubcktFile) return;
  CPart* other = nullptr;
  if (!model->FindSharingBehavior(parts, part, other)) {
    // A part put back by Undo brings the definition the list may still hold.
    if (m_sharedBehaviors.IndexOf(model) < 0) AddToSharedList(m_sharedBehaviors, model);
    return;
  }
  auto* copy = static_cast<CBehavior*>(model->Clone());
  const std::string oldName = model->modelname;
  const std::string base = oldName + "_" + part->GetRefName();
  const auto taken = [&](const std::string& name) {
    for (CElementInList* e : m_sharedBehaviors.Slots())
      if (e && e->IsBehavior() && platform::IEquals(SharedName(*static_cast<CBehavior*>(e)), name))
        return true;
    return false;
  };
  std::string name = base;
  // For a model amp on part X2 the first try is amp_X2, then amp_X2_0, amp_X2_1 and so on. Names
  // that differ only in case count as taken. The list does not change during the loop, so a free
  // number is always reached.
  for (int n = 0; taken(name); ++n) name = base + "_" + std::to_string(n);
  copy->modelname = name;
  copy->title = name;
  // The clone's subcircuit text still carries the old name, so it is renamed along with the two
  // fields; otherwise the name and the definition would disagree.
  copy->ReplaceSubcktName(oldName, name);
  AddToSharedList(m_sharedBehaviors, copy);
  part->SetBehavior(copy);
}

// The tests run from the cheapest outcome to the question: no rival of that title, then a forced
// unique name, then equal content, and only then the dialog.
void CCktDoc::ResolveProcessModelConflict(CBehavior* owner, CPrimitiveModel* model) {
  CPrimitiveModel* held = FindOtherModel(m_processModels, *model);
  if (!held) {
    if (m_processModels.IndexOf(model) < 0) AddToSharedList(m_processModels, model);
    return;
  }
  // With unique models on, or for a parameterised macro owner, the model is never shared, not even
  // with an equal one. It is named from the part's reference name, or from the owner's title when
  // the owner has no part.
  if (DocContext().uniqueModels || owner->IsParamMacroBehavior()) {
    const CPart* part = owner->GetPart();
    model->MakeNameUnique(part ? part->GetRefName() : owner->title, *this);
    if (m_processModels.IndexOf(model) < 0) AddToSharedList(m_processModels, model);
    return;
  }
  if (!model->DiffersFrom(*held)) {
    owner->SetProcessModel(held);
    return;
  }
  switch (AskConflict(kProcessModelConflictDialog, model->GetTitle())) {
    case kConflictReplace:
      // The extra reference keeps the model alive until both the copy and the switch are done,
      // whatever reference the owner lets go when it takes the held model.
      model->Retain();
      TakeModelContent(*held, *model);
      owner->SetProcessModel(held);
      model->Release();
      break;
    case kConflictMakeUnique:
      RunNamingLoop(model);
      if (m_processModels.IndexOf(model) < 0) AddToSharedList(m_processModels, model);
      break;
    default:
      owner->SetProcessModel(held);
      break;
  }
}

// Handles a model that comes in without a part, so the outcome is told through remap: an entry is
// made only where the held model stands in for the new one. False means the two were equal; after
// a question the result is true whatever the answer, also where the model was released.
bool CCktDoc::ResolveMacroModelConflict(CBehavior* model, std::map<int, CElementInList*>* remap) {
  CBehavior* held = FindSharedNamed(m_sharedBehaviors, *model, true);
  if (!held) {
    AddToSharedList(m_sharedBehaviors, model);
    return true;
  }
  // Read before any Release, after which the model may no longer exist.
  const int index = model->GetListIndex();
  if (!model->ModelDiffers(*held)) {
    Remap(remap, index, held);
    model->Release();
    return false;
  }
  switch (AskConflict(kMacroModelConflictDialog, model->title)) {
    case kConflictReplace:
      held->AssignFrom(*model);
      held->RebuildFromText();
      Remap(remap, index, held);
      model->Release();
      break;
    case kConflictMakeUnique:
      RunNamingLoop(model);
      AddToSharedList(m_sharedBehaviors, model);
      break;
    default:
      Remap(remap, index, held);
      model->Release();
      break;
  }
  return true;
}

bool CCktDoc::AddProcessModelsChecked(CPrimitiveModel* model,
                                      std::map<int, CElementInList*>* remap) {
  CPrimitiveModel* held = FindOtherModel(m_processModels, *model);
  if (!held) {
    AddToSharedList(m_processModels, model);
    return true;
  }
  const int index = model->GetListIndex();
  if (!model->DiffersFrom(*held)) {
    Remap(remap, index, held);
    model->Release();
    return false;
  }
  // Replaced or disregarded, the new model is not taken: the caller's reference is let go here.
  switch (AskConflict(kProcessModelConflictDialog, model->GetTitle())) {
    case kConflictReplace:
      TakeModelContent(*held, *model);
      Remap(remap, index, held);
      model->Release();
      return false;
    case kConflictMakeUnique:
      RunNamingLoop(model);
      AddToSharedList(m_processModels, model);
      return true;
    default:
      Remap(remap, index, held);
      model->Release();
      return false;
  }
}

// Only an accepted name ends the loop; a dismissed dialog brings the message and the question
// again. It is entered after a conflict dialog has answered, so dialogs are installed by then.
void CCktDoc::RunNamingLoop(CBehavior* model) {
  for (;;) {
    std::string newName;
    // The comparison ignores case, so changing amp to AMP is refused as no new name.
    if (!AskNewModelName(model->modelname, newName) ||
        platform::IEquals(newName, model->modelname)) {
      platform::Alert(kChooseNewName);
      continue;
    }
    const std::string oldModelName = model->modelname;
    const std::string oldTitle = model->title;
    // The new name is written before the check because FindSharedNamed reads the name from the
    // model. Each refusal below must therefore put both old values back, or the next round would
    // start from the refused name.
    model->modelname = newName;
    model->title = newName;
    if (FindSharedNamed(m_sharedBehaviors, *model, true)) {
      platform::Alert(kNameInUse);
      model->modelname = oldModelName;
      model->title = oldTitle;
      continue;
    }
    if (newName.empty()) {
      platform::Alert(kInvalidName);
      model->modelname = oldModelName;
      model->title = oldTitle;
      continue;
    }
    // The text is changed only once the name has passed every check, so a refused name never
    // reaches it.
    model->ReplaceSubcktName(oldModelName, newName);
    return;
  }
}

// Works as the behaviour overload does, but checks against the process models and has just the
// name to set and restore, with no subcircuit text to rename.
void CCktDoc::RunNamingLoop(CPrimitiveModel* model) {
  for (;;) {
    std::string newName;
    if (!AskNewModelName(model->name, newName) || platform::IEquals(newName, model->name)) {
      platform::Alert(kChooseNewName);
      continue;
    }
    const std::string oldName = model->name;
    model->name = newName;
    if (FindOtherModel(m_processModels, *model)) {
      platform::Alert(kNameInUse);
      model->name = oldName;
      continue;
    }
    if (newName.empty()) {
      platform::Alert(kInvalidName);
      model->name = oldName;
      continue;
    }
    return;
  }
}

void CCktDoc::OnEditProcessModelAsText() {
  CPart* part = FirstSelectedPart(*this);
  if (!part || !part->GetBehavior() || part->GetBehavior()->GetModelClass() != kBehaviorPrimitive)
    return;
  // The edit goes into the shared model itself, so every part that uses it is changed, not just
  // the selected one.
  if (CPrimitiveModel* shared = part->GetBehavior()->GetProcessModel())
    EditProcessModelText(*shared);
}

// Overwrites the content but keeps the object, so pointers to held and its place in the list stay
// good. The usage mark is not copied. The two must be different objects: clearing the values would
// otherwise empty the source too.
void TakeModelContent(CPrimitiveModel& held, const CPrimitiveModel& from) {
  held.name = from.name;
  held.definitionName = from.definitionName;
  held.category = from.category;
  held.manufacturer = from.manufacturer;
  held.description = from.description;
  held.modelClass = from.modelClass;
  held.deviceType = from.deviceType;
  held.SetModelType(from.GetModelType());
  held.values.clear();
  // The values are cloned, so the models share none, and an empty slot is copied as an empty slot
  // to keep every later value at its index.
  for (const auto& value : from.values)
    held.values.push_back(value ? std::make_unique<CValue>(*value) : nullptr);
}

// True only when the edited text was taken over; no dialogs, a cancelled edit and text with errors
// all give false with the content unchanged.
bool EditProcessModelText(CPrimitiveModel& shared) {
  ModelDialogs* dialogs = GetModelDialogs();
  if (!dialogs) return false;
  // The card is written only for a model marked as used.
  const int used = shared.used;
  shared.used = 1;
  const std::string text = shared.GetSpiceText(false);
  shared.used = used;
  const std::optional<std::string> edited = dialogs->EditText(text);
  if (!edited) return false;
  // The text is read into a copy, since reading may fail halfway; the shared model is touched only
  // after the whole text has passed.
  CPrimitiveModel copy(shared);
  // A line read only in part (its faults were shown) leaves the model as it was.
  if (copy.SetFromSpiceText(*edited) != 1 || Context().textReadError) return false;
  TakeModelContent(shared, copy);
  return true;
}

}  // namespace skemora
