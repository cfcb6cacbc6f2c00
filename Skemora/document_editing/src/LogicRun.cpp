// The document's run modes and the steps of the in-control logic run that the host drives.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CLogicEvent.h"
#include "skemora/TModelPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/ControlEvents.h"
#include "skemora/DigitalPinDelays.h"
#include "skemora/DocumentContext.h"

namespace skemora {

namespace {

constexpr const char* kMaximumTimeExceeded = "Maximum time exceeded";
constexpr int kIdleEditState = 4;
constexpr int kDigitalCircuitMode = 0;
// The port kind that the reset does not report to the host.
constexpr int kUnreportedPortType = 108;

struct PartModel {
  CPart* part;
  CDigitalModel* model;
};

// The parts of the circuit whose behaviour is a digital model, in part order.
std::vector<PartModel> DigitalModels(const CCktDoc& doc) {
  std::vector<PartModel> out;
  for (CElementInList* e : doc.parts.Slots()) {
    if (!e || !e->IsPart()) continue;
    auto* part = static_cast<CPart*>(e);
    CBehavior* behavior = part->GetBehavior();
    CDigitalModel* model = behavior ? behavior->AsDigitalModel() : nullptr;
    if (model && model->IsDigital()) out.push_back({part, model});
  }
  return out;
}

std::vector<CWire*> Wires(const CCktDoc& doc) {
  std::vector<CWire*> out;
  for (CElementInList* e : doc.wires.Slots())
    if (e) out.push_back(static_cast<CWire*>(e));
  return out;
}

void Repaint(CCktDoc& doc) {
  if (CCktView* view = doc.GetCktView()) view->RepaintAll();
}

}  // namespace

void CCktDoc::SetSchematicMode() {
  m_nCircuitMode = 2;
  Repaint(*this);
}

void CCktDoc::SetAnalogMode() {
  m_nCircuitMode = 1;
  Repaint(*this);
}

void CCktDoc::SetDigitalMode() {
  m_nCircuitMode = 0;
  showNodeNos = DocContext().defaultShowNodeNumbers;
  showNodeVoltages = 0;
  Repaint(*this);
}

// ---- the run --------------------------------------------------------------------------------

void CCktDoc::ResetDigitalSimulation(std::int16_t bLoading) {
  CCktView* view = GetCktView();
  QPainter* dc = view ? view->PrepareDrawingContext() : nullptr;
  const bool suppressed = m_logic.suppressWireUpdates;
  m_logicTime = 0;
  InvalidateScheduleDelays();
  if (m_bWiresDirty && !GenWireList(1, 1, 0)) return;
  m_logicRunSpeed = 0;
  m_nSimState = 0;
  m_logic.RunAbortFlag = false;
  ClearEvalList();
  ClearPendingWires();
  GetEventList().DeleteAll();
  // Loading restores the pins' state as stored: the models are reset without queuing their
  // wires (the refresh below resolves every wire anyway).
  for (auto [part, model] : DigitalModels(*this)) model->Reset(this, dc, bLoading == 0);
  for (auto [part, model] : DigitalModels(*this)) {
    if (!model->IsPortLike() || model->GetDeviceType() == kUnreportedPortType) continue;
    const bool drives = model->DrivesPort();
    const std::int64_t value = drives ? model->GetAppliedValue() : model->GetPortValue();
    if (!drives && dc) part->DrawPlain(dc, this);
    if (m_pControl)
      m_pControl->FireInsertDigitalPortChange(part->GetRefName(), PortValueHigh(value), PortValueLow(value),
                                              static_cast<std::int16_t>(model->IsPortInverted()),
                                              static_cast<std::int16_t>(model->GetPortStrength()),
                                              static_cast<std::int16_t>(drives));
  }
  RefreshWireValues();
  RedrawWireValues();
  for (auto [part, model] : DigitalModels(*this)) model->Evaluate(this, dc);
  ProcessCurrentTime();
  m_logic.suppressWireUpdates = suppressed;
  ShowRunInProbingWindows();
}

void CCktDoc::AdvanceTime() {
  m_logic.RunAbortFlag = false;
  CCktView* view = GetCktView();
  if (m_nEditKind != kIdleEditState) return;
  if (m_bEditPending && view) view->FinishEdit();
  if (m_bWiresDirty || m_bDigitalStateDirty) EvaluatePendingDevices(true, true);
  std::int64_t target = 0;
  if (__builtin_add_overflow(m_logicTime, m_stepInterval.GetInteger(), &target) || target < 0) {
    platform::Alert(kMaximumTimeExceeded);
    m_logicRunSpeed = 0;
    return;
  }
  CLogicEventList& events = GetEventList();
  for (const CLogicEvent* head = events.GetHead(); head && head->time <= target;
       head = events.GetHead()) {
    m_logicTime = head->time;
    ProcessCurrentTime();
    ClearPendingWires();
    if (m_logic.RunAbortFlag) {
      target = m_logicTime;
      m_logicRunSpeed = 0;
      break;
    }
  }
  ClearPendingWires();
  m_logicTime = target;
  ShowRunInProbingWindows();
  if (m_pControl) m_pControl->FireUpdateAllPureDigitalViews(static_cast<double>(m_logicTime));
}

bool CCktDoc::UpdateDigitalState() {
  m_logic.RunAbortFlag = false;
  if (m_bWiresDirty || m_bDigitalStateDirty) return EvaluatePendingDevices(true, true);
  return false;
}

bool CCktDoc::EvaluatePendingDevices(bool reportErrors, bool splitAD) {
  // A changed circuit may have changed delays too.
  InvalidateScheduleDelays();
  if (m_bWiresDirty) {
    if (m_pControl) m_pControl->FireSetInitialPlotsDirty(1);
    m_bDigitalStateDirty = 1;
    if (!GenWireList(reportErrors, splitAD, 0)) return false;
  }
  if (!CheckForShort()) return false;
  if (m_nCircuitMode != kDigitalCircuitMode) return true;
  ClearEvalList();
  for (CWire* wire : Wires(*this)) wire->ResolveLogicValue(this);
  for (auto [part, model] : DigitalModels(*this))
    if (model->IsSubcircuitModel()) model->RefreshInnerWires(true);
  PropagateWireValues();
  if (m_bDigitalStateDirty) {
    RestartSchedule();
    m_bDigitalStateDirty = 0;
  }
  EvaluateListedModels();
  ProcessCurrentTime();
  ClearEvalList();
  ShowRunInProbingWindows();
  return true;
}

void CCktDoc::ShowRunInProbingWindows() {
  for (CElementInList* e : parts.Slots()) {
    auto* part = e && e->IsPart() ? static_cast<CPart*>(e) : nullptr;
    if (CCktDoc* shown = part ? part->GetProbingDocument() : nullptr) shown->ShowEnclosingRun();
  }
}

void CCktDoc::RestartSchedule() {
  GetEventList().DeleteAll();
  InitialSchedule();
}

void CCktDoc::InitialSchedule() {
  CCktView* view = GetCktView();
  QPainter* dc = view ? view->PrepareDrawingContext() : nullptr;
  for (auto [part, model] : DigitalModels(*this)) {
    (void)part;
    if (model->IsClock()) model->RestartClock();
    if (model->IsSubcircuitModel()) model->RestartInnerSchedule();
    if (model->HasInputPins()) {
      model->Evaluate(this, dc);
      continue;
    }
    for (TModelPin* pin : model->LogicPins()) {
      if (!pin || pin->scheduledTime < m_logicTime) continue;
      CLogicEvent event;
      event.time = pin->scheduledTime;
      event.pin = pin;
      event.level = pin->storedLevel;
      event.strength = pin->storedStrength;
      event.kind = 0;
      GetEventList().Post(event);
    }
  }
}

// ---- settling -------------------------------------------------------------------------------

namespace {

// The lists of a settling pass are walked with the memory asked, a few entries ahead, for what
// the coming entries will read, each step once the one before it has had time to arrive: the
// run is bound by the wait for memory, not by its work.
constexpr std::size_t kAhead = 3;

CDigitalModel* ListedModel(const std::vector<CBehavior*>& list, std::size_t i) {
  return i < list.size() && list[i] ? list[i]->AsDigitalModel() : nullptr;
}

// A listed model's pin list (its first line was asked for when it was listed), then its pins;
// at the start of the walk for the first entries at once.
void PrefetchListedModels(const std::vector<CBehavior*>& list, std::size_t i) {
  if (i == 0) {
    for (std::size_t j = 0; j < 2 * kAhead; ++j)
      if (const CDigitalModel* model = ListedModel(list, j)) model->PrefetchModelLines();
    for (std::size_t j = 0; j < kAhead; ++j)
      if (const CDigitalModel* model = ListedModel(list, j)) model->PrefetchBoundPins();
  }
  if (const CDigitalModel* model = ListedModel(list, i + 2 * kAhead)) model->PrefetchModelLines();
  if (const CDigitalModel* model = ListedModel(list, i + kAhead)) model->PrefetchBoundPins();
}

// A pending wire's pins were asked for when it was queued; their models' evaluation marks are
// asked for a few wires ahead, once the pins are in.
void PrefetchPendingWires(const std::vector<CWire*>& list, std::size_t i) {
  if (i == 0)
    for (std::size_t j = 0; j < kAhead && j < list.size(); ++j) list[j]->PrefetchPinModels();
  if (i + kAhead < list.size()) list[i + kAhead]->PrefetchPinModels();
}

}  // namespace

void CCktDoc::EvaluateListedModels() {
  CCktView* view = GetCktView();
  QPainter* dc = view ? view->PrepareDrawingContext() : nullptr;
  // Evaluation only posts events and marks nothing for evaluation, so the list does not grow
  // under the loop; it is walked by index all the same.
  for (std::size_t i = 0; i < m_evalList.size() && !m_logic.RunAbortFlag; ++i) {
    PrefetchListedModels(m_evalList, i);
    CDigitalModel* model = ListedModel(m_evalList, i);
    if (!model || !model->IsDigital()) continue;
    ++model->evaluationCount;
    model->Evaluate(this, dc);
  }
}

void CCktDoc::UpdatePendingWires() {
  for (std::size_t i = 0; i < m_pendingDigitalDevices.size(); ++i) {
    PrefetchPendingWires(m_pendingDigitalDevices, i);
    CWire* wire = m_pendingDigitalDevices[i];
    wire->ResolveLogicValue(this);
    wire->UpdateValueFromDriver(this);
  }
}

void CCktDoc::PropagateWireValues() {
  for (CWire* wire : Wires(*this)) wire->UpdateValueFromDriver(this);
}

void CCktDoc::RefreshWireValues() {
  if (!m_logic.suppressWireUpdates)
    for (CWire* wire : Wires(*this)) {
      wire->ResolveLogicValue(this);
      wire->PushValueToPins();
    }
  for (auto [part, model] : DigitalModels(*this))
    if (model->IsSubcircuitModel()) model->RefreshInnerWires(false);
}

void CCktDoc::RefreshAllWireValues() {
  for (CWire* wire : Wires(*this)) {
    wire->ResolveLogicValue(this);
    wire->PushValueToPins();
  }
  for (auto [part, model] : DigitalModels(*this))
    if (model->IsSubcircuitModel()) model->RefreshInnerWires(true);
}

void CCktDoc::RedrawWireValues() {
  if (m_logic.suppressWireUpdates) return;
  for (CWire* wire : Wires(*this)) wire->ShowValueAtPins(this);
}

namespace {

// More than this many passes at one time ask whether to give up.
constexpr int kPassLimit = 100;
constexpr const char* kTooManyPasses = "Over 100 iterations to determine state.  Abort Simulation?";

// Counts one pass; past the limit asks, and a Yes sets the abort flag (true: stop now).
bool PassLimitStops(int& passes, LogicContext& logic) {
  if (++passes <= kPassLimit) return false;
  if (platform::ShowMessage(kTooManyPasses, "Alert", platform::Buttons::YesNo,
                            platform::Icon::Question) == platform::Answer::Yes) {
    logic.RunAbortFlag = true;
    return true;
  }
  passes = 0;
  return false;
}

// One pass: the pending wires re-resolved and distributed, then the models whose inputs
// changed evaluated.
void RunPass(CCktDoc& doc) {
  doc.ClearEvalList();
  doc.UpdatePendingWires();
  doc.ClearPendingWires();
  doc.EvaluateListedModels();
}

}  // namespace

void CCktDoc::ProcessCurrentTime() {
  ClearEvalList();
  int passes = 0;
  while (!m_pendingDigitalDevices.empty() && !m_logic.RunAbortFlag) {
    if (PassLimitStops(passes, m_logic)) return;
    RunPass(*this);
  }
  passes = 0;
  CLogicEventList& events = GetEventList();
  while (!events.IsEmpty() && events.GetHead()->IsDueAt(m_logicTime) && !m_logic.RunAbortFlag) {
    if (PassLimitStops(passes, m_logic)) return;
    UpdateDevsOnCOSList(false);
    EvaluateListedModels();
    while (!m_pendingDigitalDevices.empty() && !m_logic.RunAbortFlag) RunPass(*this);
    ClearEvalList();
  }
  ClearEvalList();
  m_dirtyCktState = 0;
  ReportSettledPorts();
}

void CCktDoc::QueuePortReport(CDigitalModel* model) {
  if (model && std::find(m_portReports.begin(), m_portReports.end(), model) == m_portReports.end())
    m_portReports.push_back(model);
}

void CCktDoc::DropPortReport(const CDigitalModel* model) { std::erase(m_portReports, model); }

void CCktDoc::ReportSettledPorts() {
  // A report only tells the host: nothing joins the list while it is walked.
  for (std::size_t i = 0; i < m_portReports.size(); ++i) m_portReports[i]->ReportSettledValue(this);
  m_portReports.clear();
}

namespace {

// While a due event is applied, the memory is asked for what the coming ones will touch: an
// event's pin, then its model's run counts (a model that is not plain: its first line) and its
// wire list, then its first wire (see kAhead; the next event is the head, 0 places on).
void PrefetchDueEvents(const CLogicEventList& events) {
  if (const CLogicEvent* e = events.GetAhead(3 * kAhead - 1); e && e->pin) {
    PrefetchLogicFields(e->pin);
    __builtin_prefetch(&e->pin->wires);
  }
  if (const CLogicEvent* e = events.GetAhead(2 * kAhead - 1); e && e->pin) {
    if (const CBehavior* owner = e->pin->owner; owner && e->pin->plainLogicOwner == owner)
      __builtin_prefetch(&static_cast<const CDigitalModel*>(owner)->pinChangeCount);
    else if (owner)
      __builtin_prefetch(owner);
    if (!e->pin->wires.empty()) __builtin_prefetch(e->pin->wires.data());
  }
  if (const CLogicEvent* e = events.GetAhead(kAhead - 1); e && e->pin && !e->pin->wires.empty())
    if (const CWire* wire = e->pin->wires.front()) __builtin_prefetch(&wire->pendingIn);
}

}  // namespace

void CCktDoc::UpdateDevsOnCOSList(bool skip) {
  if (skip) return;
  CCktView* view = GetCktView();
  QPainter* dc = view ? view->PrepareDrawingContext() : nullptr;
  CLogicEvent event;
  while (GetEventList().TakeDue(m_logicTime, event)) {
    PrefetchDueEvents(GetEventList());
    // A pin event of a plain model: its ApplyEvent is the base's, called without the model's
    // first line (plainLogicOwner is set only by a digital model).
    if (TModelPin* pin = event.pin; pin && !event.IsPortEvent() && pin->owner &&
                                    pin->plainLogicOwner == pin->owner) {
      auto* plain = static_cast<CDigitalModel*>(pin->owner);
      if (plain->PlainApplyBound()) {
        plain->CDigitalModel::ApplyEvent(event, this, dc);
        continue;
      }
    }
    // An event without a pin has no model to name.
    CDigitalModel* model = event.pin && event.pin->owner ? event.pin->owner->AsDigitalModel() : nullptr;
    if (!model) continue;
    if (!event.IsPortEvent()) {
      model->ApplyEvent(event, this, dc);
      continue;
    }
    model->SetPinsFromValue(event.portValue);
    // The pins' new drive reaches the circuit through their wires.
    for (TModelPin* pin : model->LogicPins())
      if (pin) CDigitalModel::QueuePinWires(*pin, this);
    const CCktDoc* owner = model->GetDocument() ? model->GetDocument() : this;
    if (!owner->WiresBelongToParent()) {
      const bool drives = model->DrivesPort();
      const std::string refName = model->part ? model->part->GetRefName() : model->refname;
      if (m_pControl)
        m_pControl->FireInsertDigitalPortChange(
            refName, PortValueHigh(event.portValue), PortValueLow(event.portValue),
            static_cast<std::int16_t>(model->IsPortInverted()),
            static_cast<std::int16_t>(model->GetPortStrength()), static_cast<std::int16_t>(drives));
      if (!drives && dc && model->part) model->part->DrawPlain(dc, this);
    }
    m_logic.RunAbortFlag = false;
    if (m_bWiresDirty || m_bDigitalStateDirty) EvaluatePendingDevices(true, true);
  }
}

void CCktDoc::SetWireValueDuringRun(std::string_view signalName, std::int16_t value,
                                    std::int16_t strength) {
  CWire* wire = FindWire(signalName);
  if (!wire) return;
  wire->logicState = value;
  wire->logicStrength = strength;
  wire->UpdateValueFromDriver(this);
  CCktView* view = GetCktView();
  if (!view) return;
  if (showDigitalState || showDigitalText) view->RepaintAll();
  if (!showMeters) return;
  // Parts on the wire that show its value: an output port repaints with the view; a part whose
  // symbol has conditional graphics is drawn again.
  QPainter* dc = view->PrepareDrawingContext();
  bool port = false;
  for (CIntPin* pin : wire->GetIntPins()) {
    CPart* part = pin ? pin->GetPart() : nullptr;
    if (!part) continue;
    if (part->IsOutputPort())
      port = true;
    else if (dc && part->HasConditionalGraphics())
      part->DrawPlain(dc, this);
  }
  if (port && !showDigitalState && !showDigitalText) view->RepaintAll();
}

}  // namespace skemora
