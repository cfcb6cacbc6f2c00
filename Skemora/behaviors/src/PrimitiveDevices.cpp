/*
 * Turns the controlled sources, the two switches and the arbitrary source of a circuit into SPICE
 * deck text and saved-document text, and runs their property editors. A device refers to its
 * controlling part by reference name, and that name is resolved to a SPICE name or to the nets at
 * the part's pins only when the deck is written. Each editor fills an edit record, hands it to the
 * dialogs object from Behaviors(), and on acceptance copies the record back, renames the part and
 * fires the source-change event. The switches share process models with other parts, so their
 * editors also take a backup of the model that a cancelled dialog restores from.
 */
#include "skemora/PrimitiveDevices.h"

#include "skemora/FillIn.h"
#include "common/DeviceParams.h"
#include "common/SexprTokens.h"
#include "platform/Messages.h"
#include "platform/StringCopyWarnings.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CWire.h"
#include "skemora/ControlEvents.h"
#include "skemora/PrimitiveDialogs.h"

namespace skemora {

namespace {

using behaviors_detail::FillIn;

// The keyword holds the opening parenthesis and a trailing space; GetText supplies the matching
// close. The number goes to the dialog as templateId, and the two %s take the controlling name
// first and the device's title second.
constexpr ControlledSourceKind kCccs{"(CCCSBehavior ", 580,
                                     "Controlling source %s for cccs %s not found."};
constexpr ControlledSourceKind kCcvs{"(CCVSBehavior ", 579,
                                     "Controlling source %s for ccvs %s not found."};
constexpr ControlledSourceKind kVccs{
    "(VCCSBehavior ", 581,
    "Controlling part %s for voltage controlled current source %s doesn't exist"};
constexpr ControlledSourceKind kVcvs{
    "(VCVSBehavior ", 582,
    "Controlling part %s for voltage controlled voltage source %s doesn't exist"};

constexpr std::string_view kSwitchPartMissing = "Controlling part %s for switch %s doesn't exist";
constexpr std::string_view kSwitchNoModel = "Switch has no process model.";
constexpr std::string_view kSourceNotFound = "Controlling source %s not found";
constexpr std::string_view kMeterInEquation[] = {
    "WARNING: Arbitrary Source (B) - The use of v(meter name) in the source ",
    "equation instead of v(node numbers) can cause simulation problems.",
    "Try using the associated node numbers instead."};

// Parameter identifiers.
constexpr int kGain = 1;
constexpr int kControl = 2;  // the controlling source of a current-controlled source
constexpr int kSwitchOn = 1, kSwitchOff = 2, kSwitchPosNode = 5, kSwitchNegNode = 6;
constexpr int kSwitchController = 9;
constexpr int kCSwitchControl = 1, kCSwitchOn = 2, kCSwitchOff = 3;
// The position in this array is also the slot in SwitchModelValues. LoadSwitchModel and
// StoreSwitchModel both go by it, so reordering the ids changes which parameter each dialog text
// belongs to.
constexpr int kSwitchModelIds[4] = {102, 103, 104, 105};

std::string Prop(std::string_view key, std::string_view text) {
  return "(prop " + std::string(key) + " " + common::QuoteString(text) + ")";
}

// Visits parts in slot order. Slots can be null and the list also holds elements that are not
// parts, so both tests must come before the cast. A null document visits nothing.
template <class Visit>
void ForEachPart(const CCktDoc* doc, Visit&& visit) {
  if (!doc) return;
  for (CElementInList* e : doc->parts.Slots())
    if (e && e->IsPart()) visit(*static_cast<CPart*>(e));
}

// The SPICE name of the last part bearing the reference name (any letter case); "" when none
// or when the name is empty.
std::string SpiceNameOf(const CCktDoc* doc, const std::string& refName) {
  std::string found;
  if (refName.empty()) return found;
  ForEachPart(doc, [&](CPart& p) {
    // A later match overwrites an earlier one, which is why the last part wins when two share a
    // name. ControlNodesOf follows the same order, so both helpers settle on the same part.
    if (platform::IEquals(p.GetRefName(), refName)) found = p.GetSpiceName();
  });
  return found;
}

// The net names at the first two pins of the last part bearing the reference name.
void ControlNodesOf(const CCktDoc* doc, const std::string& refName, std::string& first,
                    std::string& second) {
  // With an empty name, or one that no part bears, both outputs keep what the caller put in them.
  // Callers pass empty strings and read an empty first as "not found".
  if (refName.empty()) return;
  ForEachPart(doc, [&](CPart& p) {
    if (!platform::IEquals(p.GetRefName(), refName)) return;
    if (const CIntPin* pin = p.GetIntPin(0)) first = pin->nodeName;
    if (const CIntPin* pin = p.GetIntPin(1)) second = pin->nodeName;
  });
}

// A controlling node and a controlling element as the deck writes them: with the document's
// suffix, so that a suffixed body senses its own nodes and sources.
std::string DeckNode(const CCktDoc* doc, const std::string& node) {
  // An empty node stays empty and is not decorated, so a missing node never turns into a bare
  // suffix. Without a document the name passes through unchanged.
  return doc && !node.empty() ? doc->DecorateNodeName(node) : node;
}

std::string DeckElement(const CCktDoc* doc, const std::string& spiceName) {
  // The suffix goes on the end: SPICE name V3 with suffix _a gives V3_a. An empty name stays
  // empty.
  return doc && !spiceName.empty() ? spiceName + doc->nodeNameSuffix : spiceName;
}

// Counts only the filled slots, since the list may contain nulls. A part without a pin list counts
// as 0.
int PinCount(const CPart& p) {
  int n = 0;
  if (const CIntPins* pins = p.GetIntPins())
    for (CElementInList* e : pins->First().Slots())
      if (e) ++n;
  return n;
}

// Parameter 1 wins over the working value whenever it exists, given or not. The evaluated text is
// passed through the working value, so writing the deck also changes that value.
std::string EvaluatedGain(CPrimitiveBehavior& b, CValue& working) {
  const CValue* gain = b.FindParamValue(kGain);
  const std::string text = gain ? gain->GetEvaluatedText(true, b.GetDocument()) : working.GetText();
  working.SetRealFromText(text);
  return working.GetText();
}

// Opening the editor: the gain (parameter 1) into the working value.
void LoadGain(CPrimitiveBehavior& b, CValue& working) {
  // If parameter 1 is missing, the working value keeps its earlier contents and the dialog shows
  // those.
  if (const CValue* gain = b.FindParamValue(kGain)) working.Assign(*gain);
}

// Writing the text block: the written gain is read back into parameter 1, so a given
// parameter 1 (as a database part has it) is what is written; the working value keeps its place.
void WrittenGain(CPrimitiveBehavior& b, CValue& working) {
  const CValue* gain = b.FindParamValue(kGain);
  if (!gain || !gain->IsGiven()) return;
  // Assign may bring the parameter's own index along, so the working value's index is saved first
  // and put back afterwards.
  const int paramIndex = working.GetParamIndex();
  working.Assign(*gain);
  working.SetParamIndex(paramIndex);
}

// Closing it: the dialog's text into the working value, and that back into parameter 1.
void StoreGain(CPrimitiveBehavior& b, CValue& working, const std::string& text) {
  working.SetText(text);
  if (CValue* gain = b.FindParamValue(kGain)) {
    // The parameter's array index belongs to its place in the behaviour, not to the dialog's
    // value, so it has to survive the Assign.
    const int arrayIndex = gain->GetArrayIndex();
    gain->Assign(working);
    gain->SetArrayIndex(arrayIndex);
  }
}

// The rename every editor ends with: the part's unique name, the behaviour's copy, the event.
bool FlagGiven(const CPrimitiveBehavior& b, int id) {
  // A state flag counts only when it is both given and true. SetState relies on this: dropping the
  // given mark is enough to switch a state off, whatever the flag still holds.
  const CValue* v = b.FindParamValue(id);
  return v && v->IsGiven() && v->GetFlag();
}

// The "on" parameter is tested first and wins if both are set, in the same order as StateOf, so
// the deck and the dialog agree. With neither set nothing is added and the simulator starts the
// switch without a stated condition.
std::string InitialStateTail(const CPrimitiveBehavior& b, int on, int off) {
  if (FlagGiven(b, on)) return " on ";
  if (FlagGiven(b, off)) return " off ";
  return {};
}

InitialState StateOf(const CPrimitiveBehavior& b, int on, int off) {
  if (FlagGiven(b, on)) return InitialState::On;
  if (FlagGiven(b, off)) return InitialState::Off;
  return InitialState::Unknown;
}

// Keeps at most one of the two state parameters given. Choosing On sets the on flag and removes
// the given mark from off; Unknown removes both marks. A parameter that does not exist is skipped.
void SetState(CPrimitiveBehavior& b, InitialState state, int on, int off) {
  const auto put = [&](int id, bool value) {
    CValue* v = b.FindParamValue(id);
    if (!v) return;
    v->SetFlag(value);
    v->SetGiven(true);
  };
  const auto clear = [&](int id) {
    if (CValue* v = b.FindParamValue(id)) v->SetGiven(false);
  };
  switch (state) {
    case InitialState::On:
      put(on, true);
      clear(off);
      break;
    case InitialState::Off:
      put(off, true);
      clear(on);
      break;
    case InitialState::Unknown:
      clear(on);
      clear(off);
      break;
  }
}

// Copies the model's values out, so the dialog edits texts and not the live model. The present
// flag tells the editor afterwards whether there is anything to store. A parameter the model lacks
// leaves its slot untouched.
void LoadSwitchModel(const CPrimitiveModel* model, SwitchModelValues& out) {
  out.present = model != nullptr;
  if (!model) return;
  for (int i = 0; i < 4; ++i) {
    if (const CValue* v = model->FindValueByParamID(kSwitchModelIds[i])) {
      out.values[i] = *v;
      out.texts[i] = v->GetText();
    }
  }
}

void StoreSwitchModel(CPrimitiveModel* model, SwitchModelValues& in) {
  if (!model) return;
  for (int i = 0; i < 4; ++i) {
    // The dialog changes only the texts, so each is put back into its copied value before that
    // value goes to the model.
    in.values[i].SetText(in.texts[i]);
    model->SetParamValue(kSwitchModelIds[i], in.values[i]);
  }
}

// The parts a switch may sense the voltage across: two pins, not the switch's own part.
std::vector<std::string> TwoPinPartNames(const CCktDoc& doc, const CPart* self) {
  std::vector<std::string> names;
  ForEachPart(&doc, [&](CPart& p) {
    if (&p != self && PinCount(p) == 2) names.push_back(p.GetRefName());
  });
  return names;
}

// Gives the behaviour the model made by the hook. If the hook is unset or returns null, the
// behaviour stays on its present model, and later edits go to that one.
void TakeUniqueModel(CPrimitiveBehavior& b) {
  const auto& make = Behaviors().makeModelUnique;
  if (!make) return;
  if (CPrimitiveModel* fresh = make(b)) b.SetProcessModel(fresh);
}

}  // namespace

// The name RenamePart returns, not the typed one, goes into refname and the event, because the two
// may differ. Without a part nothing is renamed and no event is fired. The caller must read
// oldName before this call.
void RenameAfterEdit(CPrimitiveBehavior& b, CCktDoc* doc, const std::string& oldName,
                     const std::string& typed) {
  if (!b.part) return;
  const std::string newName = RenamePart(*b.part, typed);
  b.refname = newName;
  NotifyRename(doc, b, oldName, newName);
}

// Takes the copy and notes the depth of the undo stack, so it must be built before the dialog
// opens. A null model leaves no copy, and a null document counts as depth 0.
ProcessModelBackup::ProcessModelBackup(CCktDoc* doc, CPrimitiveModel* model)
    : doc_(doc),
      model_(model),
      copy_(model ? new CPrimitiveModel(*model) : nullptr),
      commands_(doc ? doc->m_undoStack.size() : 0) {}

ProcessModelBackup::~ProcessModelBackup() { delete copy_; }

void ProcessModelBackup::Restore() {
  // Commands pushed while the dialog was open are undone first. With 3 commands at the start and 5
  // now, two are undone and the stack is back at 3. The redo stack is then cleared so that the
  // cancelled commands cannot be redone; if nothing was pushed it is left alone.
  if (doc_ && doc_->m_undoStack.size() > commands_) {
    while (doc_->m_undoStack.size() > commands_) doc_->Undo();
    doc_->ClearRedoStack();
  }
  if (!model_ || !copy_) return;
  // Values are assigned in place, so pointers to the model and its values stay valid for the other
  // parts using it. The loop stops at the shorter list and skips slots that are null on either
  // side.
  for (std::size_t k = 0; k < copy_->values.size() && k < model_->values.size(); ++k)
    if (copy_->values[k] && model_->values[k]) model_->values[k]->AssignAll(*copy_->values[k]);
  model_->name = copy_->name;
}

void NotifyRename(CCktDoc* doc, const CBehavior& behavior, const std::string& oldName,
                  const std::string& newName) {
  // The comparison is exact, so a change of letter case alone still fires the event.
  if (newName == oldName || !doc || !doc->m_pControl) return;
  if (behavior.IsProbe())
    doc->m_pControl->FireNotifyRenameProbe(oldName, newName);
  else
    doc->m_pControl->FireNotifyNewPartName(oldName, newName);
}

void NotifySourceChange(CCktDoc* doc, const std::string& refName) {
  if (doc && doc->m_pControl) doc->m_pControl->FireNotifySourceChange(refName);
}

// With a document, the count comes from the parts in that document; otherwise the model counts its
// own users. No model means 0.
int ModelUserCount(const CCktDoc* doc, const CPrimitiveModel* model) {
  if (!model) return 0;
  return doc ? doc->CountPartsUsingModel(model) : model->CountUsers();
}

// Two passes put the ammeters ahead of the voltage sources in the list, each group in document
// order.
std::vector<std::string> CurrentControllerNames(const CCktDoc& doc) {
  std::vector<std::string> names;
  ForEachPart(&doc, [&](CPart& p) {
    if (p.IsAmmeter()) names.push_back(p.GetRefName());
  });
  ForEachPart(&doc, [&](CPart& p) {
    if (p.IsVoltageSource()) names.push_back(p.GetRefName());
  });
  return names;
}

std::vector<std::string> VoltageControllerNames(const CCktDoc& doc, const std::string& self) {
  std::vector<std::string> names;
  ForEachPart(&doc, [&](CPart& p) {
    if (p.IsVoltmeter() || p.IsCurrentSource()) {
      names.push_back(p.GetRefName());
      return;
    }
    // Voltmeters and current sources were taken above whatever their pin count. Other parts are
    // listed unless they are ground, bear the name self or have more than two pins, since
    // ControlNodesOf reads only the first two pins.
    if (p.IsGround() || platform::IEquals(p.GetRefName(), self) || PinCount(p) > 2) return;
    names.push_back(p.GetRefName());
  });
  return names;
}

std::vector<std::string> ControlNodeNames(const CCktDoc& doc) {
  std::vector<std::string> names;
  for (CElementInList* e : doc.wires.Slots()) {
    if (!e) continue;
    const std::string& name = static_cast<CWire*>(e)->GetName();
    // Unnamed wires and names containing a colon are not offered. Several wires can carry one net
    // name, so only the first is kept; the comparison is case-sensitive and the order is that of
    // the wires.
    if (name.empty() || name.find(':') != std::string::npos) continue;
    bool seen = false;
    for (const std::string& n : names) seen = seen || n == name;
    if (!seen) names.push_back(name);
  }
  return names;
}

// Controlled sources.

const ControlledSourceKind& CCCCSBehavior::Kind() const { return kCccs; }
const ControlledSourceKind& CCCVSBehavior::Kind() const { return kCcvs; }
const ControlledSourceKind& CVCCSBehavior::Kind() const { return kVccs; }
const ControlledSourceKind& CVCVSBehavior::Kind() const { return kVcvs; }

CCurrentControlledSource::CCurrentControlledSource(const CPrimitiveBehaviorTemplate& source)
    : CPrimitiveBehavior(source) {
  // These sources carry no process model, so whatever the base constructor set up is dropped. The
  // copy constructor and ResetDefaults do the same after their base step; clearing earlier would
  // let the base put a model back.
  SetProcessModel(nullptr);
}

CCurrentControlledSource::CCurrentControlledSource(const CCurrentControlledSource& other)
    : CPrimitiveBehavior(other), controller(other.controller), gainValue(other.gainValue) {
  SetProcessModel(nullptr);
}

void CCurrentControlledSource::ResetDefaults() {
  CPrimitiveBehavior::ResetDefaults();
  SetProcessModel(nullptr);
}

// The controller field comes first; parameter 2 is used, trimmed, only when the field is empty and
// the parameter is given. An empty result makes WriteDeviceParams report the source as missing.
std::string CCurrentControlledSource::ControllerName() const {
  if (!controller.empty()) return controller;
  const CValue* named = FindParamValue(kControl);
  return named && named->IsGiven() ? std::string(platform::Trim(named->GetText())) : std::string();
}

// Writes the controlling element's deck name and then the gain. For a controller Vs with SPICE
// name V3 and document suffix _a, the text starts "V3_a ". If no part bears the name, the user is
// alerted and the text is empty.
std::string CCurrentControlledSource::WriteDeviceParams(int, bool, bool) {
  const std::string controlling = ControllerName();
  const std::string name = SpiceNameOf(GetDocument(), controlling);
  if (name.empty()) {
    platform::Alert(FillIn(Kind().missingFormat, {controlling, title}));
    return {};
  }
  return DeckElement(GetDocument(), name) + " " + EvaluatedGain(*this, gainValue);
}

std::string CCurrentControlledSource::GetText() {
  WrittenGain(*this, gainValue);
  return Kind().keyword + GetCommonText() + Prop("controller", controller) + " (prop gain " +
         gainValue.WriteParseTree() + ")" + ")\n";
}

CCurrentControlledSource* CCurrentControlledSource::AssignSourceFields(const CBehavior& other) {
  // The cast is to the shared base, so a current-controlled current source and a
  // current-controlled voltage source can take each other's fields. Any other behaviour leaves
  // this one unchanged.
  if (const auto* source = dynamic_cast<const CCurrentControlledSource*>(&other)) {
    controller = source->controller;
    gainValue = source->gainValue;
  }
  return this;
}

void CCurrentControlledSource::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  if (forPart) part = forPart;
  PrimitiveDialogs* dialogs = Behaviors().primitiveDialogs;
  if (!dialogs) return;
  const std::string oldName = PartRefName();
  LoadGain(*this, gainValue);
  CurrentControlledSourceEdit edit;
  edit.templateId = Kind().templateId;
  edit.gain = gainValue.GetText();
  edit.controller = controller;
  edit.refName = oldName;
  if (doc) edit.controllers = CurrentControllerNames(*doc);
  // Cancelling leaves the controller, parameter 1 and the name as they were; only the part pointer
  // and the working gain have been set by then.
  if (!dialogs->EditCurrentControlledSource(edit)) return;
  StoreGain(*this, gainValue, edit.gain);
  controller = edit.controller;
  RenameAfterEdit(*this, doc, oldName, edit.refName);
  spareFlag = 1;  // the behaviour's changed flag
  // Comes after the rename, so the event carries the part's new name.
  NotifySourceChange(doc, PartRefName());
}

CVoltageControlledSource::CVoltageControlledSource(const CPrimitiveBehaviorTemplate& source)
    : CPrimitiveBehavior(source) {
  SetProcessModel(nullptr);
}

CVoltageControlledSource::CVoltageControlledSource(const CVoltageControlledSource& other)
    : CPrimitiveBehavior(other),
      controller(other.controller),
      gainValue(other.gainValue),
      posNode(other.posNode),
      negNode(other.negNode) {
  SetProcessModel(nullptr);
}

void CVoltageControlledSource::ResetDefaults() {
  CPrimitiveBehavior::ResetDefaults();
  SetProcessModel(nullptr);
}

std::string CVoltageControlledSource::WriteDeviceParams(int, bool, bool) {
  const std::string gain = EvaluatedGain(*this, gainValue);
  const CCktDoc* doc = GetDocument();
  // An empty controller is what selects the stored node pair, so the editor has to clear the
  // controller when the user picks nodes.
  if (controller.empty()) return DeckNode(doc, posNode) + " " + DeckNode(doc, negNode) + " " + gain;
  std::string first, second;
  ControlNodesOf(GetDocument(), controller, first, second);
  // An empty first node covers both a controller that no part bears and one whose first pin has no
  // net.
  if (first.empty()) {
    platform::Alert(FillIn(Kind().missingFormat, {controller, title}));
    return {};
  }
  // A controller with one connected pin is sensed against node 0, which is ground in SPICE. A part
  // with its first pin on "in" and nothing at the second gives the pair in and 0.
  if (second.empty()) second = "0";
  return DeckNode(doc, first) + " " + DeckNode(doc, second) + " " + gain;
}

std::string CVoltageControlledSource::GetText() {
  WrittenGain(*this, gainValue);
  // The negNode property is spelled out because its key is followed by two spaces, where Prop
  // writes one.
  return Kind().keyword + GetCommonText() + Prop("controller", controller) + " (prop gain " +
         gainValue.WriteParseTree() + ")" + Prop("posNode", posNode) + " (prop negNode  " +
         common::QuoteString(negNode) + ")" + ")\n";
}

CVoltageControlledSource* CVoltageControlledSource::AssignSourceFields(const CBehavior& other) {
  if (const auto* source = dynamic_cast<const CVoltageControlledSource*>(&other)) {
    controller = source->controller;
    gainValue = source->gainValue;
    posNode = source->posNode;
    negNode = source->negNode;
  }
  return this;
}

void CVoltageControlledSource::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  if (forPart) part = forPart;
  PrimitiveDialogs* dialogs = Behaviors().primitiveDialogs;
  if (!dialogs) return;
  // The update hook runs before the node names are collected for the dialog.
  if (doc && Behaviors().updateNodes) Behaviors().updateNodes(*doc);
  const std::string oldName = PartRefName();
  LoadGain(*this, gainValue);
  VoltageControlledSourceEdit edit;
  edit.templateId = Kind().templateId;
  edit.gain = gainValue.GetText();
  edit.controller = controller;
  edit.refName = oldName;
  edit.posNode = posNode;
  edit.negNode = negNode;
  edit.mode = controller.empty() ? VoltageControlledSourceEdit::kVoltage
                                 : VoltageControlledSourceEdit::kDeviceName;
  if (doc) {
    edit.devices = VoltageControllerNames(*doc, oldName);
    edit.nodes = ControlNodeNames(*doc);
  }
  if (!dialogs->EditVoltageControlledSource(edit)) return;
  if (doc) doc->SetModifiedFlag();
  StoreGain(*this, gainValue, edit.gain);
  // The controller and the node pair exclude each other. Whichever side was not chosen is emptied,
  // so the next deck and the next opening of the editor, which both test the controller, follow
  // the user's choice.
  if (edit.mode == VoltageControlledSourceEdit::kVoltage) {
    controller.clear();
    posNode = edit.posNode;
    negNode = edit.negNode;
  } else {
    controller = edit.controller;
    posNode.clear();
    negNode.clear();
  }
  RenameAfterEdit(*this, doc, oldName, edit.refName);
  spareFlag = 1;
  NotifySourceChange(doc, PartRefName());
}

// Switches.

std::string CSwitchBehavior::WriteDeviceParams(int, bool, bool) {
  // Writes the two sensed nodes, the model's title and the initial state. With undecorated nodes a
  // and b, a model titled SW1 and the on flag given, the result is " a b SW1 on ". A controller
  // that yields no first node ends the writing with empty text, while a missing model only alerts.
  std::string out;
  if (!controller.empty()) {
    std::string first, second;
    ControlNodesOf(GetDocument(), controller, first, second);
    if (first.empty()) {
      platform::Alert(FillIn(kSwitchPartMissing, {controller, title}));
      return {};
    }
    if (second.empty()) second = "0";
    out = " " + DeckNode(GetDocument(), first) + " " + DeckNode(GetDocument(), second) + " ";
  } else {
    out = " " + DeckNode(GetDocument(), GetParamSpiceText(kSwitchPosNode)) + " " +
          DeckNode(GetDocument(), GetParamSpiceText(kSwitchNegNode)) + " ";
  }
  if (processModel)
    out += processModel->GetTitle();
  else
    platform::Alert(kSwitchNoModel);
  return out + InitialStateTail(*this, kSwitchOn, kSwitchOff);
}

std::string CSwitchBehavior::GetText() {
  return "(SwitchBehavior " + GetCommonText() + Prop("controller", controller) + ")\n";
}

void CSwitchBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  if (forPart) part = forPart;
  PrimitiveDialogs* dialogs = Behaviors().primitiveDialogs;
  if (!dialogs) return;
  const std::string oldName = PartRefName();
  if (doc && Behaviors().updateNodes) Behaviors().updateNodes(*doc);
  // Has to precede the reads of both node parameters below, and the writes to them after the
  // dialog, which skip a parameter that does not exist.
  FinishValues();  // parameters 5 and 6 exist from here on

  SwitchEdit edit;
  edit.controller = controller;
  // The controller field is preferred; parameter 9 fills in only when the field is empty and the
  // parameter is given. The mode below is then derived from the result.
  if (edit.controller.empty())
    if (const CValue* named = FindParamValue(kSwitchController); named && named->IsGiven())
      edit.controller = named->GetText();
  edit.posNode = GetParamSpiceText(kSwitchPosNode);
  edit.negNode = GetParamSpiceText(kSwitchNegNode);
  edit.state = StateOf(*this, kSwitchOn, kSwitchOff);
  edit.mode = edit.controller.empty() ? SwitchEdit::kAcrossNodes : SwitchEdit::kAcrossPart;
  LoadSwitchModel(processModel, edit.model);
  edit.processModel = processModel;
  edit.title = oldName;
  edit.document = doc;
  edit.part = part;
  edit.userCount = ModelUserCount(doc, processModel);
  if (doc) {
    edit.parts = TwoPinPartNames(*doc, part);
    edit.nodes = ControlNodeNames(*doc);
  }

  // Taken before the dialog, which receives the live model and document and may change both.
  ProcessModelBackup backup(doc, processModel);
  if (!dialogs->EditSwitch(edit)) {
    backup.Restore();
    return;
  }
  RenameAfterEdit(*this, doc, oldName, edit.title);
  // Must come before StoreSwitchModel. The edited values then go into the new model, and the parts
  // still on the shared one keep theirs.
  if (edit.makeUnique) TakeUniqueModel(*this);
  if (doc) doc->SetModifiedFlag();
  spareFlag = 1;
  SetState(*this, edit.state, kSwitchOn, kSwitchOff);
  controller = edit.controller;
  // In node mode the controller is emptied and both node parameters take the dialog's texts. In
  // part mode the node parameters keep their old texts, which WriteDeviceParams ignores while a
  // controller is set.
  if (edit.mode != SwitchEdit::kAcrossPart) {
    controller.clear();
    if (CValue* v = FindParamValue(kSwitchPosNode)) v->SetText(edit.posNode);
    if (CValue* v = FindParamValue(kSwitchNegNode)) v->SetText(edit.negNode);
  }
  if (edit.model.present) StoreSwitchModel(processModel, edit.model);
  // Written after the mode has been settled, so parameter 9 matches the controller field,
  // including when that has just been cleared.
  if (CValue* v = FindParamValue(kSwitchController)) v->SetText(controller);
  NotifySourceChange(doc, PartRefName());
}

std::string CCSwitchBehavior::WriteDeviceParams(int, bool, bool) {
  std::string name = GetParamSpiceText(kCSwitchControl);
  const std::string spiceName = SpiceNameOf(GetDocument(), name);
  // An unknown source raises an alert, but the text is still produced with the name as entered and
  // without the document's suffix. A known one is replaced by its SPICE name plus the suffix.
  if (spiceName.empty())
    platform::Alert(FillIn(kSourceNotFound, {name}));
  else
    name = DeckElement(GetDocument(), spiceName);
  std::string out = " " + name + " ";
  if (processModel) out += processModel->GetTitle();
  return out + InitialStateTail(*this, kCSwitchOn, kCSwitchOff);
}

std::string CCSwitchBehavior::GetText() { return "(CSwitchBehavior " + GetCommonText() + ")\n"; }

void CCSwitchBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  if (forPart) part = forPart;
  PrimitiveDialogs* dialogs = Behaviors().primitiveDialogs;
  if (!dialogs) return;
  const std::string oldName = PartRefName();
  CurrentSwitchEdit edit;
  edit.controller = GetParamSpiceText(kCSwitchControl);
  edit.state = StateOf(*this, kCSwitchOn, kCSwitchOff);
  LoadSwitchModel(processModel, edit.model);
  edit.processModel = processModel;
  edit.title = oldName;
  edit.document = doc;
  edit.part = part;
  edit.userCount = ModelUserCount(doc, processModel);
  if (doc) edit.sources = CurrentControllerNames(*doc);
  ProcessModelBackup backup(doc, processModel);
  if (!dialogs->EditCurrentSwitch(edit)) {
    backup.Restore();
    return;
  }
  if (doc) doc->SetModifiedFlag();
  spareFlag = 1;
  RenameAfterEdit(*this, doc, oldName, edit.title);
  // As in the voltage switch, the model is made unique before its values are stored, so the edit
  // does not reach the other users of the shared model.
  if (edit.makeUnique) TakeUniqueModel(*this);
  SetState(*this, edit.state, kCSwitchOn, kCSwitchOff);
  if (CValue* v = FindParamValue(kCSwitchControl)) v->SetText(edit.controller);
  if (edit.model.present) StoreSwitchModel(processModel, edit.model);
  NotifySourceChange(doc, PartRefName());
}

// The arbitrary source.

std::string CASRCBehavior::WriteDeviceParams(int titleOption, bool evaluate, bool) {
  std::string out;
  CCktDoc* doc = GetDocument();
  // Only without an equation is the text built from the given parameter values. NthSettable maps
  // the position among the values to a row of the parameter table; a negative answer skips the
  // value. Principal rows are written with their keyword, others as bare text unless titleOption
  // is 1.
  if (equation.empty()) {
    const common::ParamTable table = deviceRecord ? deviceRecord->params : common::ParamTable{};
    for (std::size_t k = 0; k < values.size(); ++k) {
      const CValue* v = values[k];
      if (!v || !v->IsGiven()) continue;
      const int at = common::NthSettable(table, static_cast<int>(k));
      if (at < 0) continue;
      if (table[at].flags & common::kParamPrincipal)
        out += v->GetInstanceSpiceText(table[at].keyword, evaluate, doc);
      else if (titleOption != 1)
        out += v->GetText();
    }
  }
  std::string rest = equation;
  // Replaces source names inside I( ) and V( ) by SPICE names. For "2*I(Vin)" with Vin written as
  // V1, "2*I(" moves to the output, "V1)" follows, and the rest continues after the parenthesis.
  // Every round removes at least the two opening characters, so the loop ends.
  for (;;) {
    std::size_t at = std::string::npos;
    for (const char* opening : {"I(", "i(", "V(", "v("}) {
      at = rest.find(opening);
      if (at != std::string::npos) break;
    }
    if (at == std::string::npos) break;
    out += rest.substr(0, at + 2);
    rest = rest.substr(at + 2);
    const std::size_t close = rest.find(')');
    // An unclosed or empty pair is not a name. The opening has already been copied, and the text
    // after it stays in rest to be copied by a later round or by the return.
    if (close == std::string::npos || close == 0) continue;
    const std::string name = rest.substr(0, close);
    CPart* named = doc ? doc->FindPartByRefName(name) : nullptr;
    // Only current and voltage sources are replaced. Anything else in the parentheses, such as a
    // node name, is passed on as typed.
    if (!named || !(named->IsCurrentSource() || named->IsVoltageSource())) continue;
    out += named->GetSpiceName() + ")";
    rest = rest.substr(close + 1);
  }
  return out + rest;
}

std::string CASRCBehavior::GetText() {
  return "(ASRCBehavior " + GetCommonText() + Prop("expression", equation) + ")\n";
}

void CASRCBehavior::EditProperties(CCktDoc* doc, CPart* forPart, CBehavior**) {
  if (forPart) part = forPart;
  PrimitiveDialogs* dialogs = Behaviors().primitiveDialogs;
  if (!dialogs) return;
  const std::string oldName = PartRefName();
  ArbitrarySourceEdit edit;
  edit.equation = equation;
  edit.refName = oldName;
  edit.modelTitle = title;
  if (!dialogs->EditArbitrarySource(edit)) return;
  // The equation is stored before the meter check below, so the warning informs the user but does
  // not reject the text.
  equation = edit.equation;
  RenameAfterEdit(*this, doc, oldName, edit.refName);

  // A meter measured by name inside v( ) is warned of once.
  CCktDoc* owner = GetDocument();
  for (std::size_t from = 0;;) {
    std::size_t at = equation.find("V(", from);
    if (at == std::string::npos) at = equation.find("v(", from);
    if (at == std::string::npos) break;
    // With no closing parenthesis, everything up to the end of the equation is taken as the name.
    const std::size_t close = equation.find(')', at + 2);
    const std::string name =
        equation.substr(at + 2, close == std::string::npos ? std::string::npos : close - at - 2);
    const CPart* named = owner ? owner->FindPartByRefName(name) : nullptr;
    if (named && (named->IsAmmeter() || named->IsVoltmeter())) {
      // GCC 12 false positive: three constant lines joined.
      ZX_GCC_STRING_COPY_FALSE_POSITIVE_BEGIN
      platform::Warning(std::string(kMeterInEquation[0]) + "\n" + std::string(kMeterInEquation[1]) +
                        "\n" + std::string(kMeterInEquation[2]));
      ZX_GCC_STRING_COPY_FALSE_POSITIVE_END
      break;
    }
    // Resumes just past the opening, so each round moves forward and nested calls are examined
    // too.
    from = at + 2;
  }
  spareFlag = 1;
  NotifySourceChange(doc, PartRefName());
}

}  // namespace skemora
