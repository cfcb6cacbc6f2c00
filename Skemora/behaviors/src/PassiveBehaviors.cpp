/*
 * Runs the property editors of resistors, capacitors and inductors and writes the results back.
 * EditProperties chooses between the generic editor, a simple dialog and, for a resistor on a full
 * model, a shared-model dialog. The dialogs work on an edit structure that is filled from the
 * behaviour and read back only on acceptance. A tolerance is carried by a process model:
 * UpdateToleranceModel creates or drops it, then StoreMultiplier puts a "1" with that tolerance on
 * it. The part must be renamed before this, because the model's name is built from refname.
 */
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/PrimitiveDialogs.h"
#include "skemora/PrimitiveDevices.h"

namespace skemora {

namespace {

constexpr int kValue = 1;
constexpr int kIc = 2;
constexpr int kResistorTemperature = 8;
constexpr int kResistorMultiplier = 108;   // "res"
constexpr int kCapacitorMultiplier = 106;  // "cap"
constexpr int kTc1 = 101, kTc2 = 102;

// No model counts as nothing given, and a parameter that exists but is not given does not count
// either.
bool AnyModelValueGiven(const CPrimitiveModel* model, std::initializer_list<const char*> names) {
  if (!model) return false;
  for (const char* name : names)
    if (model->FindGivenValueByName(name)) return true;
  return false;
}

bool HasTolerance(const CValue& v) {
  return !v.GetTolerance().empty() || !v.GetLotTolerance().empty();
}

// "1", carrying the value's tolerance when it has one.
CValue Multiplier(const CValue& value) {
  CValue multiplier;
  // Copying the whole value brings the tolerance along: "1k" with 5% becomes "1" with 5%. As a
  // factor of 1 it leaves the nominal value alone and only spreads it.
  if (HasTolerance(value)) multiplier = value;
  multiplier.SetText("1");
  return multiplier;
}

std::string ModelText(const CPrimitiveModel* model, int id) {
  const CValue* v = model ? model->FindValueByParamID(id) : nullptr;
  return v ? v->GetText() : std::string();
}

}  // namespace

std::string CPassiveBehavior::GetValueText() const {
  const CValue* v = FindParamValue(kValue);
  return v ? v->GetText() : std::string();
}

void CPassiveBehavior::SetValueText(const std::string& text) {
  if (CValue* v = FindParamValue(kValue)) v->SetText(text);
}

// Works on a copy and stores it through SetParamValue. A distribution already chosen and the group
// are passed on unchanged; Gaussian is filled in only where none was set.
void CPassiveBehavior::SetToleranceText(const std::string& text) {
  CValue* v = FindParamValue(kValue);
  if (!v) return;
  CValue value(*v);
  const std::string distribution =
      value.GetDistribution().empty() ? std::string("Gaussian") : value.GetDistribution();
  value.SetDeviceTolerance(text, distribution, value.GetGroup());
  SetParamValue(kValue, value);
}

void CPassiveBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) {
  // A null forPart keeps the part set earlier, which the simple editor needs for renaming.
  if (forPart) part = forPart;
  if (UsesGenericEditor())
    CPrimitiveBehavior::EditProperties(doc, forPart, out);
  else
    RunSimpleEditor(doc);
}

// Acts in two cases only: a tolerance without a model makes one, and a model without a tolerance
// is detached. For a resistor with refname R1 the name is "Res_R1" and the text read is "Res_R1
// R".
void CPassiveBehavior::UpdateToleranceModel(CCktDoc* doc, const CValue& value) {
  if (HasTolerance(value) && !processModel) {
    auto* model = new CPrimitiveModel;
    model->SetDocument(doc);
    SetProcessModel(model);
    const std::string name = Passive().modelPrefix + refname;
    model->SetFromSpiceText(name + Passive().modelClass);
    // The reader folds the name to lower case; the model keeps the part's spelling.
    model->SetTitle(name);
    model->used = 1;
    if (doc) doc->ResolveProcessModelConflict(this, model);
  } else if (processModel && !HasTolerance(value)) {
    SetProcessModel(nullptr);
  }
}

void CPassiveBehavior::RunSimpleEditor(CCktDoc* doc) {
  PrimitiveDialogs* dialogs = Behaviors().primitiveDialogs;
  if (!dialogs) return;
  // Taken before the dialog, because NotifyRename below needs the old name beside the new one.
  const std::string oldName = PartRefName();
  FinishValues();
  const PassiveKind& kind = Passive();
  PassiveEdit edit;
  edit.templateId = kind.templateId;
  if (const CValue* v = FindParamValue(kValue)) {
    edit.valueText = v->GetText();
    edit.value = *v;
  }
  if (kind.hasIc)
    if (const CValue* ic = FindParamValue(kIc)) edit.icText = ic->GetText();
  edit.refName = oldName;
  edit.modelTitle = processModel ? processModel->GetTitle() : std::string();
  edit.document = doc;
  edit.part = part;
  if (IsResistor()) spareFlag = 0;
  // A cancelled dialog ends here, before the document is marked modified and before the edits are
  // read back.
  if (!dialogs->EditPassive(edit)) return;

  if (doc) doc->SetModifiedFlag();
  spareFlag = 1;  // the behaviour's changed flag
  if (part) {
    const std::string newName = RenamePart(*part, edit.refName);
    refname = newName;
    NotifyRename(doc, *this, oldName, newName);
  }
  title = edit.modelTitle;
  if (kind.hasIc)
    if (CValue* ic = FindParamValue(kIc)) ic->SetText(edit.icText);
  // The dialog's value object brings the tolerance, while the separately edited text replaces the
  // object's own.
  CValue value(edit.value);
  value.SetText(edit.valueText);
  SetParamValue(kValue, value);

  // Has to precede the multiplier: it decides whether a model exists, and StoreMultiplier uses
  // processModel without testing it. A model that was there already gets its multiplier rewritten
  // with the new tolerance.
  UpdateToleranceModel(doc, value);
  CValue multiplier = Multiplier(value);
  if (processModel) StoreMultiplier(multiplier);
  NotifySourceChange(doc, PartRefName());
}

// Resistor.

const CPassiveBehavior::PassiveKind& CResistorBehavior::Passive() const {
  // The false turns off the initial-condition field, so RunSimpleEditor neither reads nor writes
  // parameter 2 for a resistor.
  static constexpr PassiveKind kind{"Res_", " R", 3128, false};
  return kind;
}

void CResistorBehavior::StoreMultiplier(CValue& multiplier) {
  processModel->SetParamValue(kResistorMultiplier, multiplier);
}

void CResistorBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) {
  if (forPart) part = forPart;
  // The order of the tests matters. A full model goes to the shared editor even if tc1 is given,
  // and a model with none of the listed values, such as one made only for a tolerance, still gets
  // the simple dialog.
  if (!processModel) {
    RunSimpleEditor(doc);
  } else if (fullModel) {
    RunSharedModelEditor(doc);
  } else if (AnyModelValueGiven(processModel, {"tc1", "tc2", "rsh", "defw", "narrow", "tnom"})) {
    CPrimitiveBehavior::EditProperties(doc, forPart, out);
  } else {
    RunSimpleEditor(doc);
  }
}

// Needs a process model, which EditProperties has checked. The dialog receives the model itself,
// not a copy, so changes made there must be taken back on cancel.
void CResistorBehavior::RunSharedModelEditor(CCktDoc* doc) {
  PrimitiveDialogs* dialogs = Behaviors().primitiveDialogs;
  if (!dialogs) return;
  const std::string oldName = PartRefName();
  FinishValues();
  SharedResistorEdit edit;
  if (const CValue* v = FindParamValue(kValue)) {
    edit.resistanceText = v->GetText();
    edit.resistance = *v;
  }
  if (const CValue* t = FindParamValue(kResistorTemperature)) edit.temperature = t->GetText();
  edit.tc1 = ModelText(processModel, kTc1);
  edit.tc2 = ModelText(processModel, kTc2);
  if (const CValue* res = processModel->FindValueByParamID(kResistorMultiplier))
    edit.multiplier = *res;
  edit.refName = oldName;
  // Only the first 50 characters are passed on; a shorter title goes whole.
  edit.modelName = processModel->GetTitle().substr(0, 50);
  edit.processModel = processModel;
  edit.document = doc;
  edit.part = part;
  edit.userCount = ModelUserCount(doc, processModel);

  // This copy and the undo depth below are the state a cancel returns to, so both are taken before
  // the dialog opens.
  CPrimitiveModel saved(*processModel);
  const std::size_t commands = doc ? doc->m_undoStack.size() : 0;
  if (!dialogs->EditSharedResistor(edit)) {
    // Values are copied back into the model's existing objects by position, leaving the pointers
    // as they were; the shorter list sets the limit.
    for (std::size_t k = 0; k < saved.values.size() && k < processModel->values.size(); ++k)
      if (saved.values[k] && processModel->values[k])
        processModel->values[k]->AssignAll(*saved.values[k]);
    // A Rename Model in the dialog renamed the model and its parts' references as commands of
    // their own: undone, they leave nothing to redo.
    if (doc && doc->m_undoStack.size() > commands) {
      while (doc->m_undoStack.size() > commands) doc->Undo();
      doc->ClearRedoStack();
    }
    processModel->name = saved.name;
    return;
  }
  if (part) {
    const std::string newName = RenamePart(*part, edit.refName);
    refname = newName;
    NotifyRename(doc, *this, oldName, newName);
  }
  // Comes before the parameter writes below, so the multiplier and temperature coefficients land
  // on the new model and not on the one other parts use.
  if (edit.makeUnique && Behaviors().makeModelUnique)
    if (CPrimitiveModel* fresh = Behaviors().makeModelUnique(*this)) SetProcessModel(fresh);
  if (doc) doc->SetModifiedFlag();
  spareFlag = 1;
  if (edit.selectModel) SelectProcessModel();
  if (CValue* t = FindParamValue(kResistorTemperature)) t->SetText(edit.temperature);
  CValue value(edit.resistance);
  value.SetText(edit.resistanceText);
  SetParamValue(kValue, value);
  // The model is tested again after the selection. If there is none, one is made only when the
  // resistance has a tolerance; otherwise the model writes below are skipped.
  if (!processModel) UpdateToleranceModel(doc, value);
  if (processModel) {
    // The tolerance set on the model's copy in the dialog; else the resistance's own.
    CValue multiplier = HasTolerance(edit.multiplier) ? edit.multiplier : Multiplier(value);
    multiplier.SetText("1");
    StoreMultiplier(multiplier);
    CValue tc(kTypeReal, -1);
    tc.SetText(edit.tc1);
    processModel->SetParamValue(kTc1, tc);
    tc.SetText(edit.tc2);
    processModel->SetParamValue(kTc2, tc);
  }
}

// Capacitor.

const CPassiveBehavior::PassiveKind& CCapacitorBehavior::Passive() const {
  static constexpr PassiveKind kind{"Cap_", " C", 3125, true};
  return kind;
}

bool CCapacitorBehavior::UsesGenericEditor() const {
  // The generic editor is taken as soon as one of these values is given, since the simple dialog's
  // edit structure has no field for them.
  return fullModel || AnyModelValueGiven(processModel, {"cj", "cjsw", "defw", "narrow"});
}

void CCapacitorBehavior::StoreMultiplier(CValue& multiplier) {
  processModel->SetParamValue(kCapacitorMultiplier, multiplier);
}

// Inductor.

const CPassiveBehavior::PassiveKind& CInductorBehavior::Passive() const {
  static constexpr PassiveKind kind{"Ind_", " L", 3127, true};
  return kind;
}

// The multiplier is found by its keyword: the identifier "ind" carries depends on the model
// type in use.
void CInductorBehavior::StoreMultiplier(CValue& multiplier) {
  // A model type without this keyword is left unchanged.
  if (const CParmDefn* definition = processModel->FindParmDefn("ind"))
    processModel->SetParamValue(definition->paramID, multiplier);
}

}  // namespace skemora
