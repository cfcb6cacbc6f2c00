// Placing parts by name, what the host asks about single parts and their model parameters, the
// circuit's user-defined parameters and the module's parts database.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>

#include "ControlMethods.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CValue.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DocumentCommands.h"
#include "skemora/UserParameters.h"
#include "common/DeviceParams.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"

namespace skemora {

using platform::IEquals;
using platform::automation::Args;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

constexpr int kFindPartCommand = 40396;

Variant Text(std::string text) { return Variant(std::move(text)); }

std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}

CCircuitView* ViewOf(CCktDoc* doc) {
  return doc ? dynamic_cast<CCircuitView*>(doc->GetCktView()) : nullptr;
}

CBehavior* ModelOf(CCktDoc* doc, const std::string& refName) {
  CPart* part = doc ? doc->FindPartByRefName(refName) : nullptr;
  return part ? part->GetBehavior() : nullptr;
}

// ---- Placing by name. The view keeps what the next placement uses; edit state 9 has the view
// place it at the pointer's next move.

struct Pending {
  const std::string* name = nullptr;
  const std::string* param = nullptr;
  const std::string* value = nullptr;
  const std::string* tolerance = nullptr;
  bool startPlacing = true;
};

void SetPending(Cskemora_testCtrl& ctrl, const Pending& p) {
  CCktDoc* doc = ctrl.TargetDocument();
  CCircuitView* view = ViewOf(doc);
  if (!view) return;
  if (p.name) view->pendingPartName = *p.name;
  if (p.param) view->pendingParamName = *p.param;
  if (p.value) view->pendingValue = WithoutBlanks(*p.value);
  if (p.tolerance) view->pendingTolerance = WithoutBlanks(*p.tolerance);
  if (!p.startPlacing) return;
  // A part still following the pointer is withdrawn first, as Undo withdraws it (else it stayed
  // in the circuit without a name or pins).
  if (doc->m_nEditKind == CCircuitView::kEditPlacing) view->OnEditUndo();
  doc->m_nEditKind = CCircuitView::kEditPendingPart;
}

const std::string kEmpty;

Method ChoosePartByName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    SetPending(ctrl, {&a.Text(0), &kEmpty, &kEmpty, &kEmpty});
    return Variant();
  };
}

Method ChoosePartByNameWithValue(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    SetPending(ctrl, {&a.Text(0), &kEmpty, &a.Text(1), &kEmpty});
    return Variant();
  };
}

Method ChoosePartByNameWithValueAndTol(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    SetPending(ctrl, {&a.Text(0), &kEmpty, &a.Text(1), &a.Text(2)});
    return Variant();
  };
}

Method ChoosePartByNameWithParamValueAndTol(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    SetPending(ctrl, {&a.Text(0), &a.Text(1), &a.Text(2), &a.Text(3)});
    return Variant();
  };
}

// The part name argument is not used; no placement starts.
Method PresetParamValue(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    SetPending(ctrl, {nullptr, &a.Text(1), &a.Text(2), nullptr, false});
    return Variant();
  };
}

Method PresetParamTolerance(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    SetPending(ctrl, {nullptr, &a.Text(1), nullptr, &a.Text(2), false});
    return Variant();
  };
}

Method SetPlacePartName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    SetPending(ctrl, {&a.Text(0), nullptr, nullptr, nullptr, false});
    return Variant();
  };
}

// The document's Choose Part command: the chooser, or its message without a database.
Method ChoosePart(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->OnChoosePart();
    return Variant();
  };
}

// ---- Part queries.

Method FindPart(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    return I2Value(doc && doc->FindPartByRefName(a.Text(0)) ? 1 : 0);
  };
}

// The device type code of the part's model, kept in the part as well; -1 without part or
// model.
Method GetPartType(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    CPart* part = doc ? doc->FindPartInMap(a.Text(0)) : nullptr;
    const CBehavior* b = part ? part->GetBehavior() : nullptr;
    if (!b) return I2Value(-1);
    part->m_deviceType = b->GetDeviceType();
    return I2Value(part->m_deviceType);
  };
}

// Always the active view's circuit, whatever the control's own document.
Method GetPartCategory(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = GetControlDocument();
    if (!doc) return Text({});
    Context().currentDocument = doc;
    if (const CPart* part = doc->FindPartInMap(a.Text(0))) return Text(part->m_category);
    if (!a.Text(0).empty()) return Text({});
    for (const CElementInList* e : doc->selection.Slots()) {
      if (!e) continue;
      const auto* part = dynamic_cast<const CPart*>(e);
      return Text(part ? part->m_category : std::string());
    }
    return Text({});
  };
}

// The part placed last; the document last recorded, none settled.
Method GetNewPartName(Cskemora_testCtrl&) {
  return [](const Args&) {
    const CCktDoc* doc = Context().currentDocument;
    const CPart* recent = doc ? doc->m_pRecentPart : nullptr;
    return Text(recent ? recent->GetRefName() : std::string());
  };
}

Method NotifyCloseSymbolEditor(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = Context().currentDocument;
    if (!doc) return Variant();
    if (CPart* part = doc->FindPartInMap(a.Text(0)))
      part->m_symbolOpenForEdit = 0;
    else if (IEquals(a.Text(0), "title box") && doc->m_pTitleBox)
      doc->m_pTitleBox->m_symbolOpenForEdit = 0;
    return Variant();
  };
}

// A command of the active circuit view, which becomes the current view.
template <int Command>
Method ActiveViewCommand(Cskemora_testCtrl&) {
  return [](const Args&) {
    CCktView* view = GetControlCktView();
    Controls().currentView = view;
    if (auto* circuitView = dynamic_cast<CCircuitView*>(view)) circuitView->OnCommand(Command);
    return Variant();
  };
}

Method DoOnEditUserDefinedParameters(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    if (CCktDoc* doc = ctrl.TargetDocument())
      RunDocumentCommand(*doc, kIdUserDefinedParameters);
    return Variant();
  };
}

// ---- Model parameters.

CSourceBehavior* AsSource(CBehavior* b) { return dynamic_cast<CSourceBehavior*>(b); }
CParamSubBehavior* AsParamSub(CBehavior* b) { return dynamic_cast<CParamSubBehavior*>(b); }

// What a definition tells: its type flags and description.
struct Definition {
  std::int32_t type = 0;
  std::string description;
};

std::optional<Definition> FromParmDefn(const CParmDefn* d) {
  if (!d) return std::nullopt;
  return Definition{d->type, d->description};
}

// The definition of the model's parameter: a parameterised subcircuit's, else the behaviour's
// own (a source's or its waveform's, a device's table entry of a value it holds, its process
// model's), else the flags of a table entry it holds no value for.
std::optional<Definition> DefinitionOf(CBehavior* b, const std::string& name) {
  if (!b) return std::nullopt;
  if (CParamSubBehavior* sub = AsParamSub(b)) return FromParmDefn(sub->FindParamDefn(name));
  if (const std::unique_ptr<CParmDefn> d = b->GetParamDefn(name)) return FromParmDefn(d.get());
  // A table entry the behaviour holds no value for still answers with its flag word.
  if (AsSource(b)) return std::nullopt;
  if (const common::DeviceParam* entry = b->FindParamInfo(name))
    return Definition{static_cast<std::int32_t>(entry->flags), {}};
  return std::nullopt;
}

int ParamCountOf(CBehavior* b) {
  if (CParamSubBehavior* sub = AsParamSub(b)) return sub->GetParamDefnCount();
  return b ? b->GetParamCount() : 0;
}

std::string ParamNameOf(CBehavior* b, int index) {
  if (!b || index < 0 || index >= ParamCountOf(b)) return {};
  if (CParamSubBehavior* sub = AsParamSub(b)) return sub->GetParamName(index);
  return b->GetParamText(index);
}

bool ListsParam(CBehavior* b, const std::string& name) {
  const int count = ParamCountOf(b);
  for (int i = 0; i < count; ++i)
    if (IEquals(ParamNameOf(b, i), name)) return true;
  return false;
}

std::optional<CValue> ParamValueOf(CBehavior* b, const std::string& name) {
  if (!b) return std::nullopt;
  if (CSourceBehavior* source = AsSource(b)) {
    if (!ListsParam(b, name)) return std::nullopt;
    return source->GetParamValueByName(name);
  }
  if (CParamSubBehavior* sub = AsParamSub(b)) return sub->GetParamValueByName(name);
  const CValue* value = b->FindParamValue(name);
  return value ? std::optional<CValue>(*value) : std::nullopt;
}

void SetParamOf(CBehavior* b, const std::string& name, const std::string& text) {
  if (CSourceBehavior* source = AsSource(b))
    source->SetParamByName(name, text);
  else if (CParamSubBehavior* sub = AsParamSub(b))
    sub->SetParamText(name, text);
  else
    b->SetParamValue(name, text);
}

// The first listed parameter that is the model's principal one.
std::optional<std::string> PrimaryParamOf(CBehavior* b) {
  const int count = ParamCountOf(b);
  for (int i = 0; i < count; ++i) {
    const std::string name = ParamNameOf(b, i);
    if (name.empty()) continue;
    const std::optional<Definition> d = DefinitionOf(b, name);
    if (d && (d->type & kParmPrincipal)) return name;
  }
  return std::nullopt;
}

Method GetParamCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    return I2Value(ParamCountOf(ModelOf(ctrl.TargetDocument(), a.Text(0))));
  };
}

Method GetParamName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    return Text(ParamNameOf(ModelOf(ctrl.TargetDocument(), a.Text(0)), a.I2(1)));
  };
}

// The value as its block of the circuit text.
Method GetParamValue(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    const std::optional<CValue> v =
        ParamValueOf(ModelOf(ctrl.TargetDocument(), a.Text(0)), a.Text(1));
    return Text(v ? v->WriteParseTree() : std::string());
  };
}

// A part's parameter, else the given parameter of the process model of that name. With the redraw
// flag the view's viewport is repainted (the scroll area's own update repaints only its frame).
Method SetParamValue(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant();
    const std::string& name = a.Text(1);
    const std::string& text = a.Text(2);
    if (CPart* part = doc->FindPartByRefName(a.Text(0))) {
      if (CBehavior* b = part->GetBehavior()) {
        SetParamOf(b, name, text);
        if (a.I2(3) != 0)
          if (CCircuitView* view = ViewOf(doc)) view->InvalidateAll();
      }
      return Variant();
    }
    if (CPrimitiveModel* model = doc->FindPrimitiveModel(a.Text(0)))
      if (CValue* given = model->FindGivenValueByName(name)) given->SetText(text);
    return Variant();
  };
}

Method HasPrimaryParam(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    return I2Value(PrimaryParamOf(ModelOf(ctrl.TargetDocument(), a.Text(0))) ? 1 : 0);
  };
}

Method GetPrimaryParamName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    return Text(PrimaryParamOf(ModelOf(ctrl.TargetDocument(), a.Text(0))).value_or(""));
  };
}

Method GetPrimaryParamValue(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CBehavior* b = ModelOf(ctrl.TargetDocument(), a.Text(0));
    const std::optional<std::string> name = PrimaryParamOf(b);
    const std::optional<CValue> v = name ? ParamValueOf(b, *name) : std::nullopt;
    return Text(v ? v->GetText() : std::string());
  };
}

Method SetPrimaryParamValue(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CBehavior* b = ModelOf(ctrl.TargetDocument(), a.Text(0));
    if (const std::optional<std::string> name = PrimaryParamOf(b))
      SetParamOf(b, *name, WithoutBlanks(a.Text(1)));
    return Variant();
  };
}

// The input bit as the definition holds it (8192), from the part's model or, when that has no
// such parameter, from the process model named so.
Method IsInputParam(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    std::optional<Definition> d = DefinitionOf(ModelOf(doc, a.Text(0)), a.Text(1));
    if (!d && doc)
      if (const CPrimitiveModel* model = doc->FindPrimitiveModel(a.Text(0)))
        d = FromParmDefn(model->FindParmDefn(a.Text(1)));
    return I2Value(d ? d->type & kParmSet : 0);
  };
}

Method IsParamPrimary(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    const std::optional<Definition> d =
        DefinitionOf(ModelOf(ctrl.TargetDocument(), a.Text(0)), a.Text(1));
    return I2Value(d && (d->type & kParmPrincipal) ? 1 : 0);
  };
}

Method GetParamDescription(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    const std::optional<Definition> d =
        DefinitionOf(ModelOf(ctrl.TargetDocument(), a.Text(0)), a.Text(1));
    return Text(d ? d->description : std::string());
  };
}

// The parameter classes of an independent source; 0 for every other model.
bool OneOf(const std::string& name, std::initializer_list<const char*> names) {
  return std::any_of(names.begin(), names.end(), [&](const char* n) { return IEquals(name, n); });
}

bool IsDCName(const std::string& n) { return IEquals(n, "dc"); }
bool IsACName(const std::string& n) { return OneOf(n, {"acmag", "acoffset", "acphase"}); }
bool IsDistoName(const std::string& n) {
  return OneOf(n, {"acoffset", "distomag1", "distomag2", "distoPhase1", "distoPhase2"});
}
bool IsTransientName(const std::string& n) {
  return !OneOf(n, {"dc", "acoffset", "distomag1", "distomag2", "distophase1", "distophase2",
                    "acmag", "acphase", "trantype"});
}

template <bool (*Class)(const std::string&)>
Method SourceParamClass(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CBehavior* b = ModelOf(ctrl.TargetDocument(), a.Text(0));
    return I2Value(b && b->IsSource() && Class(a.Text(1)) ? 1 : 0);
  };
}

// ---- User-defined parameters of the circuit. The count is served as a 16-bit value.

Method GetGlobalVariableCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return I2Value(doc ? static_cast<int>(doc->m_paramDefns.size()) : 0);
  };
}

Method GetGlobalVariableName(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const int index = a.I2(0);
    if (!doc || index < 0 || index >= static_cast<int>(doc->m_paramDefns.size()))
      throw std::out_of_range("GetGlobalVariableName: no parameter at that index");
    const auto& d = doc->m_paramDefns[static_cast<std::size_t>(index)];
    return Text(d ? d->name : std::string());
  };
}

Method GetGlobalVariableValue(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    const int index = a.I2(0);
    if (!doc || index < 0 || index >= static_cast<int>(doc->m_paramValues.size()))
      throw std::out_of_range("GetGlobalVariableValue: no value at that index");
    const auto& v = doc->m_paramValues[static_cast<std::size_t>(index)];
    return Text(v ? v->GetGivenText() : std::string());
  };
}

Method SetGlobalVariableValue(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) return Variant();
    const std::size_t n = std::min(doc->m_paramDefns.size(), doc->m_paramValues.size());
    for (std::size_t i = 0; i < n; ++i)
      if (doc->m_paramDefns[i] && doc->m_paramValues[i] &&
          IEquals(doc->m_paramDefns[i]->name, a.Text(0)))
        doc->m_paramValues[i]->SetText(a.Text(1));
    return Variant();
  };
}

// ---- The module's parts database.

// The file is opened before anything changes: a failed open keeps the database and the path
// that were there and answers false.
Method SetDatabase(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    ctrl.TargetDocument();
    const bool opened = App().SetDatabase(a.Text(0));
    if (opened) App().settings.databasePath = a.Text(0);
    return Variant(opened);
  };
}

Method CloseDatabase(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    ctrl.TargetDocument();
    CPartsDatabase::Current().CloseDatabase();
    return Variant();
  };
}

constexpr ServedMethod kPartMethods[] = {
    {"ChoosePartByName", &ChoosePartByName},
    {"ChoosePartByNameWithValue", &ChoosePartByNameWithValue},
    {"ChoosePartByNameWithValueAndTol", &ChoosePartByNameWithValueAndTol},
    {"ChoosePartByNameWithParamValueAndTol", &ChoosePartByNameWithParamValueAndTol},
    {"PresetParamValue", &PresetParamValue},
    {"PresetParamTolerance", &PresetParamTolerance},
    {"SetPlacePartName", &SetPlacePartName},
    {"ChoosePart", &ChoosePart},
    {"FindPart", &FindPart},
    {"GetPartType", &GetPartType},
    {"GetPartCategory", &GetPartCategory},
    {"GetNewPartName", &GetNewPartName},
    {"NotifyCloseSymbolEditor", &NotifyCloseSymbolEditor},
    {"DoOnEditFindPart", &ActiveViewCommand<kFindPartCommand>},
    {"DoOnEditUserDefinedParameters", &DoOnEditUserDefinedParameters},
    {"GetParamCount", &GetParamCount},
    {"GetParamName", &GetParamName},
    {"GetParamValue", &GetParamValue},
    {"SetParamValue", &SetParamValue},
    {"HasPrimaryParam", &HasPrimaryParam},
    {"GetPrimaryParamName", &GetPrimaryParamName},
    {"GetPrimaryParamValue", &GetPrimaryParamValue},
    {"SetPrimaryParamValue", &SetPrimaryParamValue},
    {"IsInputParam", &IsInputParam},
    {"IsParamPrimary", &IsParamPrimary},
    {"GetParamDescription", &GetParamDescription},
    {"IsParamDC", &SourceParamClass<&IsDCName>},
    {"IsParamAC", &SourceParamClass<&IsACName>},
    {"IsParamDisto", &SourceParamClass<&IsDistoName>},
    {"IsParamTransient", &SourceParamClass<&IsTransientName>},
    {"GetGlobalVariableCount", &GetGlobalVariableCount},
    {"GetGlobalVariableName", &GetGlobalVariableName},
    {"GetGlobalVariableValue", &GetGlobalVariableValue},
    {"SetGlobalVariableValue", &SetGlobalVariableValue},
    {"SetDatabase", &SetDatabase},
    {"CloseDatabase", &CloseDatabase},
};

}  // namespace

std::span<const ServedMethod> PartMethods() { return kPartMethods; }

}  // namespace skemora
