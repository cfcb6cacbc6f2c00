#include "skemora/CParamMacroBehavior.h"

#include <typeinfo>

#include "common/DeviceParams.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/MacroModelDialogs.h"
#include "skemora/ModelContext.h"
#include "skemora/ModelDialogs.h"
#include "skemora/PrimitiveDevices.h"
#include "SubcktTextSupport.h"

namespace skemora {

namespace {

using behaviors_detail::FindModelName;

constexpr const char* kAlreadyUnique = "This model is already unique.";
constexpr const char* kStillTheSame = "Model is still the same.";
constexpr const char* kNameInUse = "Model name already in use.";
constexpr const char* kInvalidName = "Invalid Model Name";

}  // namespace

CParamMacroBehavior::CParamMacroBehavior() { modelClass = kBehaviorParamSubckt; }

CParamMacroBehavior::CParamMacroBehavior(const CParamMacroBehavior& other)
    : CPrimitiveBehavior(other), text(other.text) {
  marked = other.marked;
  modelClass = other.modelClass;
}

CParamMacroBehavior::CParamMacroBehavior(const CPrimitiveBehaviorTemplate& source)
    : CPrimitiveBehavior(source) {
  marked = 0;
  modelClass = kBehaviorParamSubckt;
}

std::string CParamMacroBehavior::GetText() {
  return " (ParamMacroBehavior " + GetCommonText() + "(prop text " + common::QuoteString(text) +
         ") )\n";
}

std::string CParamMacroBehavior::GetSubcircuitText() { return {}; }

void CParamMacroBehavior::RenameModel(const std::string&, const std::string& newName) {
  SetTitle(newName);
  modelname = title;
}

bool CParamMacroBehavior::FindSameModelName(const CMyObArray& list, CBehavior*& found) const {
  return FindModelName(list, *this, false, found);
}

bool CParamMacroBehavior::FindOtherSameModelName(const CMyObArray& list, CBehavior*& found) const {
  return FindModelName(list, *this, true, found);
}

void CParamMacroBehavior::MakeModelNameUnique(const std::string& prefix, CCktDoc* doc) {
  if (firstModelName.empty()) firstModelName = modelname;
  const std::string base = firstModelName;
  CBehavior* found = nullptr;
  if (doc && FindOtherSameModelName(doc->m_sharedBehaviors, found)) {
    modelname = prefix + "_" + base;
    for (int n = 0; FindOtherSameModelName(doc->m_sharedBehaviors, found); ++n)
      modelname = prefix + "_" + base + "_" + std::to_string(n);
  }
  SetTitle(modelname);
}

void CParamMacroBehavior::MakeUnique(CBehavior** newBehavior) {
  if (newBehavior) *newBehavior = nullptr;
  if (GetRefCount() <= 2) {
    platform::Alert(kAlreadyUnique);
    return;
  }
  CCktDoc* doc = GetDocument();
  const std::string oldName = modelname;
  std::string newName;
  if (!AskModelName(oldName, newName)) return;
  if (platform::IEquals(newName, oldName)) {
    platform::Alert(kStillTheSame);
    return;
  }
  modelname = newName;
  CBehavior* found = nullptr;
  if (doc && FindOtherSameModelName(doc->m_sharedBehaviors, found)) {
    platform::Alert(kNameInUse);
    modelname = oldName;
    return;
  }
  if (newName.empty()) {
    platform::Alert(kInvalidName);
    modelname = oldName;
    return;
  }
  modelname = oldName;
  if (!doc) return;
  auto* clone = static_cast<CParamMacroBehavior*>(Clone());
  clone->SetRefCount(0);
  CCktDoc::AddToSharedList(doc->m_sharedBehaviors, clone);
  clone->SetDocument(doc);
  clone->SetTitle(newName);
  clone->modelname = clone->title;
  if (newBehavior) *newBehavior = clone;
}

void CParamMacroBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior** out) {
  if (out) *out = nullptr;
  MacroModelDialogs* dialogs = Behaviors().macroModelDialogs;
  if (!dialogs) return;
  auto* copy = static_cast<CParamMacroBehavior*>(Clone());
  const int count = GetRefCount();
  copy->SetRefCount(count);
  ParamMacroEdit edit;
  edit.workCopy = copy;
  edit.document = doc;
  edit.partTitle = forPart ? forPart->GetRefName() : std::string();
  edit.shared = doc && doc->CountPartsUsingParamMacro(this) >= 2;
  const bool ok = dialogs->EditParamMacro(edit);
  if (ok) {
    if (forPart) {
      const std::string oldName = forPart->GetRefName();
      const std::string newName = RenamePart(*forPart, edit.partTitle);
      NotifyRename(doc, *this, oldName, newName);
    }
    if (doc) doc->SetModifiedFlag();
    CParamMacroBehavior* target = this;
    if (edit.makeUnique) {
      CBehavior* made = nullptr;
      MakeUnique(&made);
      if (out) *out = made;
      // The edits were meant for a model of this part alone: without one (the reason shown),
      // the model the other parts share keeps its values.
      target = static_cast<CParamMacroBehavior*>(made);
    }
    if (target) {
      // The new model keeps the name it was given; the shared one takes the dialog's renames.
      const std::string keptName = target == this ? copy->modelname : target->modelname;
      const int keptCount = target->GetRefCount();
      target->AssignFrom(*copy);
      target->SetRefCount(keptCount);
      target->SetTitle(target == this ? copy->title : keptName);
      target->modelname = keptName;
      target->SetPinOwners();
      target->spareFlag = 1;  // the behaviour's changed mark
      if (doc) doc->m_bWiresDirty = 1;
    }
  }
  // The working copy is deleted here whatever its count says.
  copy->SetRefCount(0);
  copy->Release();
}

CBehavior* CParamMacroBehavior::AssignFrom(const CBehavior& other) {
  if (&other == this) return this;
  // A shared model stays in its own document's list whatever the current document is.
  CCktDoc* doc = GetDocument();
  if (const auto* primitive = dynamic_cast<const CPrimitiveBehavior*>(&other)) {
    AssignPrimitive(*primitive);
  } else {
    CBehavior::CopyFrom(other);
  }
  if (const auto* macro = dynamic_cast<const CParamMacroBehavior*>(&other)) text = macro->text;
  marked = other.marked;
  SetDocument(doc);
  return this;
}

bool CParamMacroBehavior::ValuesDiffer(const CBehavior& other) const {
  if (typeid(*this) != typeid(other) || deviceType != other.deviceType) return true;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (!values[k]) continue;
    if (k >= other.values.size() || !other.values[k]) return true;
    if (values[k]->Differs(*other.values[k])) return true;
  }
  return false;
}

std::string CParamMacroBehavior::FormatExp(double value) { return platform::FormatW("%e", value); }

CValue CParamMacroBehavior::ParamOrDefault(int id, bool evaluate) {
  const common::ParamTable table = deviceRecord ? deviceRecord->params : common::ParamTable{};
  const common::DeviceParam* entry = nullptr;
  int at = -1;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].IsSettable() && table[i].id == id) {
      entry = &table[i];
      at = static_cast<int>(i);
      break;
    }
  const auto type = entry ? entry->ValueType() : std::uint16_t{kTypeReal};
  CValue out(type, at);
  const CValue* stored = FindParamValue(id);
  if (stored && stored->IsGiven()) {
    out.Assign(*stored);
    if (evaluate) {
      CValue evaluated(stored->GetType(), at);
      GetEvaluatedParamValue(id, evaluated);
      out = evaluated;
    }
    out.SetGiven(true);
    return out;
  }
  out.SetText(entry ? entry->defaultText : std::string_view());
  out.SetGiven(false);
  return out;
}

void CParamMacroBehavior::AddLine(std::string& out, const std::string& line) {
  out += line;
  out += Context().netlistLineTerminator;
}

}  // namespace skemora
