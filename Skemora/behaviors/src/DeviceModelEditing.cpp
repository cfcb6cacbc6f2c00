// The property editor of the diode, the bipolar, junction and MESFET transistors, the uniform
// RC line, the lossy transmission line and the MOSFET, and the unique copy of a shared process
// model.
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CodeModelDialogs.h"
#include "skemora/ControlEvents.h"
#include "skemora/ModelDialogs.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/PrimitiveDialogs.h"

namespace skemora {

namespace {

using Field = DeviceModelEdit::Field;

// The instance parameter behind each field of a dialog; 0 for a field the dialog lacks.
struct DeviceFields {
  // Handed to the dialog, and also used to tell the bipolar transistor from the other kinds in
  // EditDeviceModel.
  int templateId;
  int ids[DeviceModelEdit::kFieldCount];  // by DeviceModelEdit::Field
  int offId;
};

// Read by position: the diode's first field is parameter 1, the second parameter 2 and the fifth
// parameter 11, while its off flag is parameter 3. The zeros are fields that are neither loaded
// nor stored.
constexpr DeviceFields kDiode{3133, {1, 2, 0, 0, 11, 0, 0}, 3};
constexpr DeviceFields kBJT{3134, {1, 0, 3, 4, 7, 0, 0}, 2};
constexpr DeviceFields kJFET{3135, {1, 0, 2, 3, 6, 0, 0}, 5};
constexpr DeviceFields kMESFET{3140, {1, 0, 2, 3, 0, 0, 0}, 0};
constexpr DeviceFields kURC{3136, {0, 0, 0, 0, 0, 1, 2}, 0};

// A one-section package instance bears the part's name; a name another instance has keeps the
// title it had before the dialog.
void SyncDeviceInstanceName(CCktDoc* doc, CPart& part, const std::string& oldTitle) {
  // A part without such a package, or with two or more sections, is left alone. The new title is
  // set first and taken back if the document finds it in use; without a document there is no check
  // and it stays.
  auto* package = dynamic_cast<CPartPackage*>(part.GetPartPackage());
  if (!package || package->GetGroupCount("") >= 2) return;
  package->SetTitle(part.GetRefName());
  if (doc && !doc->IsRefNameUnused(package->GetTitle(), package)) {
    platform::Alert(
        "Device instance name (not to be confused with the part instance name) is already in "
        "use.  It will not be changed from its previous value.");
    package->SetTitle(oldTitle);
  }
}

// Copies the instance values into an edit record, runs the dialog on it and writes the record back
// only when the dialog is accepted. A cancelled dialog leaves the parameters untouched and
// restores the process model, but the part taken from forPart remains attached.
void EditDeviceModel(CPrimitiveBehavior& b, CCktDoc* doc, CPart* forPart,
                     const DeviceFields& kind) {
  if (forPart) b.part = forPart;
  PrimitiveDialogs* dialogs = Behaviors().primitiveDialogs;
  if (!dialogs) return;
  b.FinishValues();
  CPart* part = b.part;
  // The old name and package title are read before the dialog, because the renaming below needs
  // them after the part has already changed.
  const std::string oldName = b.PartRefName();
  std::string oldPackageTitle;
  if (part && kind.templateId == kBJT.templateId)
    if (auto* package = dynamic_cast<CPartPackage*>(part->GetPartPackage()))
      oldPackageTitle = package->GetTitle();

  DeviceModelEdit edit;
  edit.templateId = kind.templateId;
  edit.behavior = &b;
  edit.document = doc;
  edit.part = part;
  edit.partTitle = oldName;
  CPrimitiveModel* model = b.GetProcessModel();
  if (model) edit.modelName = model->GetTitle().substr(0, 50);
  for (int f = 0; f < DeviceModelEdit::kFieldCount; ++f)
    if (kind.ids[f])
      if (const CValue* v = b.FindParamValue(kind.ids[f])) edit.fields[f] = v->GetGivenText();
  if (kind.offId)
    if (const CValue* v = b.FindParamValue(kind.offId)) edit.off = v->IsGiven() && v->GetFlag();
  if (kind.ids[Field::kLumps]) {
    const CValue* lumps = b.FindParamValue(kind.ids[Field::kLumps]);
    edit.lumpsGiven = lumps && lumps->IsGiven();
    // An X in the field shows that the number of lumps is not given.
    if (!edit.lumpsGiven) edit.fields[Field::kLumps].assign(1, 'X');
  }

  // The dialog edits the shared model in place, a Rename Model as commands of the document.
  ProcessModelBackup saved(doc, model);
  // The backup was taken before this call because the dialog can change the shared model, which
  // other parts may use too. Cancelling must undo that for all of them.
  if (!dialogs->EditDeviceModel(edit)) {
    saved.Restore();
    return;
  }

  if (part) {
    const std::string newName = RenamePart(*part, edit.partTitle);
    b.refname = newName;
    NotifyRename(doc, b, oldName, newName);
    if (kind.templateId == kBJT.templateId) SyncDeviceInstanceName(doc, *part, oldPackageTitle);
  }
  // MakeModelUnique answers null when the user gives up or the name is refused; the behaviour then
  // keeps the shared model.
  if (edit.makeUnique && Behaviors().makeModelUnique)
    if (CPrimitiveModel* fresh = Behaviors().makeModelUnique(b)) b.SetProcessModel(fresh);
  if (doc) doc->SetModifiedFlag();
  b.spareFlag = 1;  // the behaviour's changed flag
  if (edit.selectModel) b.SelectProcessModel();
  for (int f = 0; f < DeviceModelEdit::kFieldCount; ++f)
    if (kind.ids[f])
      if (CValue* v = b.FindParamValue(kind.ids[f])) v->SetText(edit.fields[f]);
  // Runs after the loop that stores the texts, so the placeholder X written there ends up marked
  // as not given and is not taken for a number.
  if (kind.ids[Field::kLumps] && !edit.lumpsGiven)
    if (CValue* lumps = b.FindParamValue(kind.ids[Field::kLumps])) lumps->SetGiven(false);
  if (kind.offId)
    if (CValue* off = b.FindParamValue(kind.offId)) {
      const bool wasGiven = off->IsGiven();
      off->SetFlag(edit.off);
      // An off flag that was never given and is still false stays not given. One that was given
      // and is now cleared remains given, with the value false.
      off->SetGiven(edit.off || wasGiven);
    }
  if (doc && doc->m_pControl) doc->m_pControl->FireNotifySourceChange(b.PartRefName());
}

}  // namespace

void CDiodeBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  EditDeviceModel(*this, doc, forPart, kDiode);
}
void CBJTBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  EditDeviceModel(*this, doc, forPart, kBJT);
}
void CJFETBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  EditDeviceModel(*this, doc, forPart, kJFET);
}
void CMESFETBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  EditDeviceModel(*this, doc, forPart, kMESFET);
}
void CURCBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  EditDeviceModel(*this, doc, forPart, kURC);
}

// Has no instance fields to copy: the dialog works on the behaviour itself through the edit
// record, and only the process model is backed up for a cancel.
void CLossyTlineBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  if (forPart) part = forPart;
  CodeModelDialogs* dialogs = Behaviors().codeModelDialogs;
  if (!dialogs) return;
  const std::string oldName = PartRefName();
  CodeModelEdit edit;
  edit.doc = doc;
  edit.behavior = this;
  edit.part = part;
  edit.partTitle = oldName;
  edit.caption = kLossyLineCaption;
  ProcessModelBackup saved(doc, processModel);
  if (!dialogs->EditCodeModel(edit)) {
    saved.Restore();
    return;
  }
  RenameAfterEdit(*this, doc, oldName, edit.partTitle);
  if (edit.makeUnique && Behaviors().makeModelUnique)
    if (CPrimitiveModel* fresh = Behaviors().makeModelUnique(*this)) SetProcessModel(fresh);
  if (doc) doc->SetModifiedFlag();
  spareFlag = 1;  // the behaviour's changed flag
  NotifySourceChange(doc, PartRefName());
}

// Follows the same course as EditDeviceModel, but the dialog hands back whole values instead of
// texts, and the package title is kept in step for every MOSFET.
void CMOSBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  if (forPart) part = forPart;
  PrimitiveDialogs* dialogs = Behaviors().primitiveDialogs;
  if (!dialogs) return;
  FinishValues();
  const std::string oldName = PartRefName();
  std::string oldPackageTitle;
  if (part)
    if (auto* package = dynamic_cast<CPartPackage*>(part->GetPartPackage()))
      oldPackageTitle = package->GetTitle();
  MosfetEdit edit;
  edit.behavior = this;
  edit.document = doc;
  edit.part = part;
  // The part's name, or the one the behaviour keeps without a part.
  edit.partTitle = part ? part->GetRefName() : refname;

  CPrimitiveModel* model = processModel;
  ProcessModelBackup saved(doc, model);
  if (!dialogs->EditMosfet(edit)) {
    saved.Restore();
    return;
  }
  // Values are paired by position and the shorter list ends the loop. AssignAll runs only after
  // acceptance, so a cancelled dialog does not reach the instance values.
  for (std::size_t k = 0; k < values.size() && k < edit.instanceValues.size(); ++k)
    if (values[k] && edit.instanceValues[k]) values[k]->AssignAll(*edit.instanceValues[k]);
  spareFlag = 1;  // the behaviour's changed flag
  if (doc) doc->SetModifiedFlag();
  if (part) {
    const std::string newName = RenamePart(*part, edit.partTitle);
    refname = newName;
    NotifyRename(doc, *this, oldName, newName);
    SyncDeviceInstanceName(doc, *part, oldPackageTitle);
  }
  // Selecting comes before making unique, so a copy requested in the same dialog is made from the
  // newly selected model.
  if (edit.selectModel) SelectProcessModel();
  if (edit.makeUnique && Behaviors().makeModelUnique)
    if (CPrimitiveModel* fresh = Behaviors().makeModelUnique(*this)) SetProcessModel(fresh);
  if (doc) doc->SetModifiedFlag();
  if (doc && doc->m_pControl) doc->m_pControl->FireNotifySourceChange(PartRefName());
}

// Asks for a name and returns a copy of the shared model under it, or null when nothing was made.
// The copy is not attached here: the editors pass the result to SetProcessModel. With two parts
// using the model a copy is offered; with one the user is told it is already unique.
CPrimitiveModel* CPrimitiveBehavior::MakeModelUnique() {
  CPrimitiveModel* shared = processModel;
  if (!shared) return nullptr;
  CCktDoc* doc = GetDocument();
  // The parts that use it when the behaviour is in a document; else the model's references
  // (the document's list and this behaviour make two).
  const bool unique = doc ? doc->CountPartsUsingModel(shared) < 2 : shared->GetRefCount() <= 2;
  if (unique) {
    platform::Alert("This model is already unique.");
    return nullptr;
  }
  std::string newName;
  if (!AskModelName(shared->GetTitle(), newName)) return nullptr;
  // Case is ignored, so changing only the capitals of the title counts as the same model.
  if (platform::IEquals(newName, shared->GetTitle())) {
    platform::Alert("Model is still the same.");
    return nullptr;
  }
  if (newName.empty()) {
    platform::Alert("Invalid Model Name");
    return nullptr;
  }
  if (doc)
    for (CElementInList* e : doc->m_processModels.Slots())
      if (e && e != shared && e->IsPrimitiveModel() &&
          platform::IEquals(static_cast<CPrimitiveModel*>(e)->GetTitle(), newName)) {
        platform::Alert("Model name already in use.");
        return nullptr;
      }
  auto* clone = new CPrimitiveModel(*shared);
  // The copy starts without references of its own, whatever the shared model had. Retain below
  // counts the one held by the document's list; without a document the copy is returned unlisted
  // with a count of zero.
  clone->SetRefCount(0);
  clone->SetTitle(newName);
  if (doc) {
    clone->SetListIndex(doc->m_processModels.Add(clone));
    clone->Retain();
  }
  modelname = newName;
  return clone;
}

}  // namespace skemora
