// The models of the circuit's parts as the host reads and swaps them, the circuit's process
// models and their parameters, the waveforms of its sources and the model-text command.
#include <string>
#include <vector>

#include "ControlMethods.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CTransient.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DocumentCommands.h"
#include "skemora/ModelContext.h"
#include "skemora/ObjectRestore.h"

namespace skemora {

using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

constexpr const char* kCaption = "Alert";
constexpr const char* kRestoreFailed = "Failed to restore model from database.";
constexpr const char* kOtherPinCount =
    "This new model has a different number of pins than the old model.  Do you want to "
    "continue with this new model?";
constexpr const char* kOtherPins =
    "This new model has different pins than the old model.  Do you want to continue with this "
    "new model?";
constexpr const char* kNoOriginalModel = "original model not found.";

Variant I4(int value) { return Variant(static_cast<std::int32_t>(value)); }
Variant Text(std::string text) { return Variant(std::move(text)); }

bool AskYes(const char* question) {
  return platform::ShowMessage(question, kCaption, platform::Buttons::YesNo,
                               platform::Icon::Question) == platform::Answer::Yes;
}

CPart* PartByRefName(CCktDoc* doc, const std::string& name) {
  return doc ? doc->FindPartByRefName(name) : nullptr;
}

// The part through the part map of the document last recorded.
CPart* PartInCurrentMap(const std::string& name) {
  CCktDoc* doc = Context().currentDocument;
  return doc ? doc->FindPartInMap(platform::AsciiLower(name)) : nullptr;
}

// The kinds whose name is the one the model reports for itself, and that count as available.
bool IsSubcircuitKind(const CBehavior& b) {
  return b.IsMacroBehavior() || b.IsParamMacro() || b.IsParamSubBehavior() || b.IsSubcircuitModel();
}

// A model of the primitive kind: a SPICE device, not a source.
bool IsPrimitiveKind(const CBehavior& b) { return !b.IsSource() && b.IsPrimitive(); }

// The active pins' names in model-pin order, in lower case.
std::vector<std::string> ActivePinNames(const CBehavior& b) {
  std::vector<std::string> names;
  for (int i = 0; i < b.GetModelPinCount(); ++i)
    if (const CBehPin* pin = b.GetModelPin(i); pin && pin->active)
      names.push_back(platform::AsciiLower(pin->name));
  return names;
}

// The same active pins in the same order.
bool SamePins(const CBehavior& a, const CBehavior& b) {
  return ActivePinNames(a) == ActivePinNames(b);
}

// A model of the parts database by its name, matched as a value; null, and nothing said, when
// there is none.
CBehavior* LoadBehaviorByName(const std::string& name) {
  try {
    return objectrestore::RestoreSimModelByName(
        CPartsDatabase::Current(), name, true,
        [](CSimModSet& record) { return App().RestoreBehaviorDB(record.m_id, false); });
  } catch (const platform::db::DbError&) {
    return nullptr;
  }
}

// A primitive model made from a process model has no pins of its own. Made for a part of its
// device kind, it takes copies of the part's model pins; the process model's name becomes its
// title.
CBehavior* ModelFromProcessModel(CPrimitiveModel& process, const CBehavior& old) {
  CBehavior* made = process.CreateBehavior("");
  if (!made) return nullptr;
  if (made->title.empty()) made->title = process.GetTitle();
  if (made->GetModelPinCount() == 0 && made->GetDeviceType() == old.GetDeviceType()) {
    made->pins.SetSize(old.pins.GetSize());
    for (int i = 0; i < old.pins.GetSize(); ++i) {
      const CBehPin* pin = old.pins.GetAt(i);
      if (!pin) continue;
      auto* copy = static_cast<CBehPin*>(pin->Clone());
      copy->owner = made;
      copy->part = nullptr;
      copy->wire = nullptr;
      copy->wires.clear();
      copy->Retain();
      made->pins.SetAt(i, copy);
    }
    made->pinNames = old.pinNames;
  }
  return made;
}

// Shared models no part uses any more leave the document; the part's model is checked
// against the document's shared models.
void SettleModels(CCktDoc& doc, CPart& part) {
  doc.ClearModelMarks();
  doc.MarkUsedModels(false, false);
  doc.PurgeUnusedModels();
  doc.ResolveModelConflicts(&part);
}

// The candidate becomes the part's model in place of the old one, which stays alive (the
// caller's reference) until the swap is settled.
void AttachModel(CPart& part, CBehavior& model) {
  part.m_modelname = model.title;
  part.SetBehavior(&model);
  model.SetDocument(part.GetDocument());
}

// ---- Models of parts --------------------------------------------------------------------------

Method IsModelAvailable(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CPart* part = PartByRefName(ctrl.TargetDocument(), a.Text(0));
    const CBehavior* b = part ? part->GetBehavior() : nullptr;
    if (!b || b->IsSource()) return I2Value(0);
    if (IsSubcircuitKind(*b)) return I2Value(1);
    if (IsPrimitiveKind(*b)) return I2Value(b->modelAvailable ? 1 : 0);
    return I2Value(0);
  };
}

Method GetModelName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CPart* part = PartByRefName(ctrl.TargetDocument(), a.Text(0));
    const CBehavior* b = part ? part->GetBehavior() : nullptr;
    if (!b || b->IsSource()) return Text({});
    if (IsSubcircuitKind(*b)) return Text(b->GetName());
    if (IsPrimitiveKind(*b)) return Text(b->title);
    return Text({});
  };
}

// No questions and no pin rebuild: a shared model or a process model of the document of
// matching pins, else the parts database's model of that name.
Method SetModel(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CPart* part = PartByRefName(doc, a.Text(0));
    if (!part) return Variant();
    const std::string& name = a.Text(1);
    CBehavior* old = part->GetBehavior();
    CBehavior* chosen = nullptr;
    if (old) {
      CBehavior* shared = nullptr;
      const bool sharedMatches = doc->FindSharedBehavior(name, shared) && shared && shared != old &&
                                 shared->PinsMatch(*old);
      if (CPrimitiveModel* process = doc->FindPrimitiveModel(name)) {
        CBehavior* made = ModelFromProcessModel(*process, *old);
        if (made && made->PinsMatch(*old))
          chosen = made;
        else if (made)
          made->Release();
      }
      if (!chosen && sharedMatches) chosen = shared;
    }
    if (!chosen) {
      CBehavior* restored = LoadBehaviorByName(name);
      if (!restored) return Variant();
      if (old && restored->PinsMatch(*old)) {
        if (restored->IsParamSubBehavior())
          doc->ResolveParamModelConflict(part, restored);
        else if (restored->GetModelClass() == kBehaviorPrimitive && restored->GetProcessModel())
          doc->ResolveProcessModelConflict(restored, restored->GetProcessModel());
      }
      chosen = restored;
    }
    AttachModel(*part, *chosen);  // the part's reference on the old model goes
    return Variant();
  };
}

Method SelectModel(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CPart* part = PartByRefName(doc, a.Text(0));
    CBehavior* old = part ? part->GetBehavior() : nullptr;
    if (!old) return I2Value(0);
    CBehavior* fresh = App().RestoreBehaviorByName(a.Text(1), true);
    if (!fresh) {
      platform::ShowMessage(kRestoreFailed, kCaption);
      return I2Value(0);
    }
    if (old->CountActivePins() != fresh->CountActivePins() && !AskYes(kOtherPinCount)) {
      fresh->Release();
      return I2Value(0);
    }
    bool matchByHand = false;
    if (!SamePins(*old, *fresh)) {
      if (!AskYes(kOtherPins)) {
        fresh->Release();
        return I2Value(0);
      }
      matchByHand = true;
    }
    const std::string oldModelName = part->m_modelname;
    old->Retain();  // kept until the new model is settled
    AttachModel(*part, *fresh);
    if (matchByHand && !part->EditPinMatching()) {
      part->SetBehavior(old);  // the new model goes with the part's reference
      part->m_modelname = oldModelName;
      old->Release();
      return I2Value(0);
    }
    old->Release();
    part->BuildPartPins();
    SettleModels(*doc, *part);
    doc->SetModifiedFlag(true);
    return I2Value(1);
  };
}

Method RestoreModelFromOriginal(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CPart* part = PartByRefName(doc, a.Text(0));
    if (!part) return I2Value(0);
    CBehavior* current = part->GetBehavior();
    CBehavior* original = part->m_preservedBehavior;
    // A preserved model no longer held may be gone unless the part still uses it.
    if (!original || (!part->m_preservedHeld && original != current)) {
      platform::ShowMessage(kNoOriginalModel, kCaption);
      return I2Value(0);
    }
    bool matchByHand = false;
    if (current && original != current) {
      const bool sameCount = current->CountActivePins() == original->CountActivePins();
      if (!sameCount && !AskYes(kOtherPinCount)) return I2Value(0);
      if (!original->PinsMatch(*current)) {
        if (!AskYes(kOtherPins)) return I2Value(0);
        matchByHand = true;
      }
    }
    const std::string currentModelName = part->m_modelname;
    const bool swap = original != current;
    if (swap && current) current->Retain();  // kept until the restore is settled
    AttachModel(*part, *original);
    bool success = true;
    if (matchByHand && !part->EditPinMatching()) {
      success = false;
      part->SetBehavior(current);
      part->m_modelname = currentModelName;
    } else if (CPrimitiveModel* own = original->GetProcessModel()) {
      if (CPrimitiveModel* shared = doc->FindPrimitiveModel(own->GetTitle()))
        if (shared != own) original->SetProcessModel(shared);
    }
    if (CBehavior* model = part->GetBehavior()) {
      part->BuildPartPins();
      model->SetDocument(part->GetDocument());
      SettleModels(*doc, *part);
    }
    if (swap && current) current->Release();
    return I2Value(success ? 1 : 0);
  };
}

Method PreserveOriginalModels(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->PreserveOriginalModels();
    return Variant();
  };
}

Method DecreaseModelRefCounts(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->DecreaseModelRefCounts();
    return Variant();
  };
}

// The named part, else the first part of the selection.
CPart* PartOrFirstSelected(CCktDoc* doc, const std::string& name) {
  if (!doc) return nullptr;
  return name.empty() ? FirstSelectedPart(*doc) : doc->FindPartByRefName(name);
}

Method ChooseModel(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CPart* part = PartOrFirstSelected(doc, a.Text(0));
    return Text(part ? doc->ChooseModel(part->GetRefName()) : std::string());
  };
}

Method ChooseAndSelectModel(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    auto* view = doc ? dynamic_cast<CCircuitView*>(doc->GetCktView()) : nullptr;
    if (!view) return Variant();
    view->pendingModelPartName = a.Text(0);
    doc->m_nEditKind = CCircuitView::kEditPendingModel;
    return Variant();
  };
}

// A shared model by name, else a part's model; its subcircuit text (a parameterised model's as
// its generator writes it).
Method GetModelSpiceText(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = Context().currentDocument;
    if (!doc) return Text({});
    const std::string name = platform::AsciiLower(a.Text(0));
    CBehavior* model = nullptr;
    if (!doc->FindSharedBehavior(name, model) || !model)
      if (CPart* part = doc->FindPartInMap(name)) model = part->GetBehavior();
    if (!model) return Text({});
    if (model->IsParamSubBehavior() || model->IsParamMacro())
      return Text(model->GetDefinitionText(0));
    if (model->IsPrimitive()) return Text({});
    return Text(model->GetSubcktText());
  };
}

// ---- Process models ---------------------------------------------------------------------------

CPrimitiveModelType* TypeOf(CCktDoc* doc, const std::string& name) {
  CPrimitiveModel* model = doc ? doc->FindPrimitiveModel(name) : nullptr;
  return model ? model->GetModelType() : nullptr;
}

Method GetProcessModelCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return I4(doc ? doc->m_processModels.GetSize() : 0);
  };
}

Method GetProcessModelName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Text({});
    int n = a.I2(0);
    for (CElementInList* e : doc->m_processModels.Slots()) {
      if (!e || !e->IsPrimitiveModel()) continue;
      if (n-- == 0) return Text(static_cast<CPrimitiveModel*>(e)->GetTitle());
    }
    return Text({});
  };
}

Method HasProcessModel(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    return I2Value(doc && doc->FindPrimitiveModel(a.Text(0)) ? 1 : 0);
  };
}

Method GetModelParamCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CPrimitiveModelType* type = TypeOf(ctrl.TargetDocument(), a.Text(0));
    return I2Value(type ? type->GetDefinitionCount() : 0);
  };
}

// The index counts the input parameters that are not hidden.
Method GetModelParamName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CPrimitiveModelType* type = TypeOf(ctrl.TargetDocument(), a.Text(0));
    if (!type) return Text({});
    int n = a.I2(1);
    for (int i = 0; i < type->GetDefinitionCount(); ++i) {
      const CParmDefn* d = type->GetDefinition(i);
      if (!d || !(d->type & kParmSet) || (d->type & kParmRedundant)) continue;
      if (n-- == 0) return Text(d->name);
    }
    return Text({});
  };
}

Method GetModelParamValue(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CPrimitiveModel* model = doc ? doc->FindPrimitiveModel(a.Text(0)) : nullptr;
    const CValue* given = model ? model->FindGivenValueByName(a.Text(1)) : nullptr;
    return Text(given ? given->WriteParseTree() : std::string());
  };
}

Method SetModelParamValue(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CPrimitiveModel* model = doc ? doc->FindPrimitiveModel(a.Text(0)) : nullptr;
    if (CValue* given = model ? model->FindGivenValueByName(a.Text(1)) : nullptr)
      given->SetRealFromText(a.Text(2));
    return Variant();
  };
}

const CParmDefn* DefinitionOf(CCktDoc* doc, const std::string& model, const std::string& param) {
  CPrimitiveModelType* type = TypeOf(doc, model);
  return type ? type->FindParmDefn(param) : nullptr;
}

Method IsModelParamPrimary(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    const CParmDefn* d = DefinitionOf(ctrl.TargetDocument(), a.Text(0), a.Text(1));
    return I2Value(d && (d->type & kParmPrincipal) ? 1 : 0);
  };
}

Method GetModelParamDescription(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    const CParmDefn* d = DefinitionOf(ctrl.TargetDocument(), a.Text(0), a.Text(1));
    return Text(d ? d->description : std::string());
  };
}

// ---- Source waveforms -------------------------------------------------------------------------

Method EditSourceTransient(Cskemora_testCtrl&) {
  return [](const Args& a) {
    if (CPart* part = PartInCurrentMap(a.Text(0))) part->EditModelProperties(nullptr, 0);
    return Variant();
  };
}

Method GetSourceTransient(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CPart* part = PartInCurrentMap(a.Text(0));
    auto* source = part ? dynamic_cast<CSourceBehavior*>(part->GetBehavior()) : nullptr;
    const CTransient* waveform = source ? source->GetTransient() : nullptr;
    return Text(waveform ? waveform->WriteText() : std::string());
  };
}

// ---- The model-text command -------------------------------------------------------------------

Method DoOnPartOperationsEditModelAsText(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->OnEditProcessModelAsText();
    return Variant();
  };
}

Method DoOnUpdatePartOperationsEditModelAsText(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CPart* part = PartOrFirstSelected(ctrl.TargetDocument(), std::string());
    if (!part) return I4(0);
    if (part->UpdateModelClass() == kBehaviorPrimitive)
      return I4(part->GetBehavior()->GetProcessModel() ? 1 : 0);
    return I4(1);
  };
}

constexpr ServedMethod kModelMethods[] = {
    {"IsModelAvailable", &IsModelAvailable},
    {"GetModelName", &GetModelName},
    {"SetModel", &SetModel},
    {"SelectModel", &SelectModel},
    {"ChooseModel", &ChooseModel},
    {"ChooseAndSelectModel", &ChooseAndSelectModel},
    {"PreserveOriginalModels", &PreserveOriginalModels},
    {"DecreaseModelRefCounts", &DecreaseModelRefCounts},
    {"RestoreModelFromOriginal", &RestoreModelFromOriginal},
    {"GetModelSpiceText", &GetModelSpiceText},
    {"GetProcessModelCount", &GetProcessModelCount},
    {"GetProcessModelName", &GetProcessModelName},
    {"HasProcessModel", &HasProcessModel},
    {"GetModelParamCount", &GetModelParamCount},
    {"GetModelParamName", &GetModelParamName},
    {"GetModelParamValue", &GetModelParamValue},
    {"SetModelParamValue", &SetModelParamValue},
    {"IsModelParamPrimary", &IsModelParamPrimary},
    {"GetModelParamDescription", &GetModelParamDescription},
    {"EditSourceTransient", &EditSourceTransient},
    {"GetSourceTransient", &GetSourceTransient},
    {"DoOnPartOperationsEditModelAsText", &DoOnPartOperationsEditModelAsText},
    {"DoOnUpdatePartOperationsEditModelAsText", &DoOnUpdatePartOperationsEditModelAsText},
};

}  // namespace

std::span<const ServedMethod> ModelMethods() { return kModelMethods; }

// The operations a method left for the pointer's next move: edit state 13 makes the model
// chosen for the pending part its own, 14 builds the design file's text read by
// LoadFromEagleFile in place of the circuit, 15 runs the update from a design file, 16 opens
// the print preview.
void RunPendingViewOperation(CCircuitView& view, int editState) {
  if (editState == CCircuitView::kEditPendingPrintPreview) {
    view.RunPrintCommand(CCircuitView::kPrintPreview);
    return;
  }
  CCktDoc* doc = view.GetDocument();
  if (!doc) return;
  switch (editState) {
    case CCircuitView::kEditPendingModel:
      doc->ChooseModelForPart(view.pendingModelPartName);
      break;
    case CCircuitView::kEditPendingEagleFile:
      doc->LoadEagleText(doc->internalScrapText);
      break;
    case CCircuitView::kEditPendingEagleOperation:
      doc->RunEagleOperation();
      break;
    default:
      break;
  }
}

}  // namespace skemora
