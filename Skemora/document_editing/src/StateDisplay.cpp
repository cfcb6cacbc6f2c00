// Results shown on the schematic: the node-voltage, branch-current and power passes, the
// values the host hands in, the display switches with the circuit's steady-state options and
// their dialogs, the node-name labels, and the value labels dropped after a circuit is read.
#include <memory>
#include <string>
#include <unordered_set>

#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/ControlEvents.h"
#include "skemora/DocumentContext.h"
#include "skemora/PortPartAccess.h"
#include "skemora/StateDisplay.h"
#include "skemora/UndoActions.h"
#include "skemora/connectivity/CSimIF.h"

namespace skemora {

namespace {

constexpr int kGridPitch = 96;
constexpr int kLabelDrop = 32;
constexpr const char* kShowNodeNumbersSetting = "Show Node Numbers";

// Borrowed, never deleted here. While it is null, the two option commands return without doing
// anything.
StateDisplayDialogs* g_dialogs = nullptr;

// Gates DisplayBranchCurrents and UpdateSchematicInteractive, which do nothing under other tools.
bool BranchTool(const CCktDoc& doc) { return doc.m_nTool == 4 || doc.m_nTool == 6; }

// Null without a view. The passes still prune labels then, and the parts are handed the null
// context.
QPainter* DrawingContext(CCktView* view) { return view ? view->PrepareDrawingContext() : nullptr; }

void InvalidateView(CCktDoc& doc) {
  if (CCktView* view = doc.GetCktView()) view->InvalidateAll();
}

template <class F>
void ForEachPart(CCktDoc& doc, F&& f) {
  for (CElementInList* e : doc.parts.Slots())
    if (auto* part = dynamic_cast<CPart*>(e)) f(*part);
}

template <class F>
void ForEachIntPin(CPart& part, F&& f) {
  CIntPins* pins = part.GetIntPins();
  if (!pins) return;
  for (int list = 0; list < 2; ++list)
    for (CElementInList* e : pins->List(list).Slots())
      if (auto* pin = static_cast<CIntPin*>(e)) f(*pin);
}

// Every text field unmarked, and none left in the selection.
void ClearTextSelection(CCktDoc& doc) {
  for (CElementInList* e : doc.textFields.Slots())
    if (e) e->SetMark(0);
  for (CElementInList* e : doc.selection.Slots())
    if (e && dynamic_cast<CLetter*>(e)) doc.selection.RemoveElement(e);
}

// The label of the slot goes: out of the selection and the dirty list, the slot emptied.
void DeleteLabel(CCktDoc& doc, int slot) {
  CElementInList* label = doc.textFields.GetAt(slot);
  // The label must leave the selection and the dirty list before Release, or they could keep a
  // pointer to a destroyed object. The dirty list may hold it more than once, hence the loop.
  doc.DeselectElement(label);
  while (doc.m_dirtyTexts.IndexOf(label) >= 0) doc.m_dirtyTexts.RemoveElement(label);
  doc.textFields.ClearSlot(slot);
  label->Release();
}

// Each label, last first; verdict tells whether the label goes (true) or stays.
template <class Verdict>
void PruneLabels(CCktDoc& doc, Verdict&& verdict) {
  // Counting down keeps the indexes still to be visited valid while slots are emptied behind them.
  for (int i = doc.textFields.GetSize() - 1; i >= 0; --i) {
    auto* label = dynamic_cast<CLetter*>(doc.textFields.GetAt(i));
    if (label && verdict(*label)) DeleteLabel(doc, i);
  }
}

// Whether a wire of a name exists (FindWire), answered from the wire names taken once: a pass
// asks for every label.
class WireNames {
 public:
  // The names are a snapshot, so an instance serves one pass only: wires added or renamed
  // afterwards are not seen in the set.
  explicit WireNames(const CCktDoc& doc) : doc_(doc) {
    for (CElementInList* e : doc.wires.Slots())
      if (auto* wire = dynamic_cast<CWire*>(e))
        names_.insert(platform::AsciiLower(wire->GetName()));
  }
  bool Has(const std::string& name) const {
    // The set settles plain names without regard to case, so "OUT" finds "out". Only a longer name
    // that begins like "V(out)" falls through to the slower FindWire.
    if (names_.contains(platform::AsciiLower(name))) return true;
    return name.size() > 2 && (name[0] == 'v' || name[0] == 'V') && name[1] == '(' &&
           doc_.FindWire(name);
  }

 private:
  const CCktDoc& doc_;
  std::unordered_set<std::string> names_;
};

// Sets the switches only and draws nothing. The meter and digital switches are not part of the
// options and keep their values.
void CopySwitches(CCktDoc& doc, const StateDisplayOptions& o) {
  doc.showNodeVoltages = o.nodeVoltages;
  doc.showNodeVoltageText = o.voltageTexts;
  doc.showBranchCurrents = o.branchCurrents;
  doc.showBranchCurrentText = o.currentTexts;
  doc.showPower = o.partPower;
  doc.showPowerText = o.powerTexts;
}

}  // namespace

StateDisplayDialogs* GetStateDisplayDialogs() { return g_dialogs; }

// Ownership stays with the caller, who can put the returned previous pointer back later.
StateDisplayDialogs* SetStateDisplayDialogs(StateDisplayDialogs* dialogs) {
  StateDisplayDialogs* previous = g_dialogs;
  g_dialogs = dialogs;
  return previous;
}

// ---- the passes --------------------------------------------------------------------------

void CCktDoc::DisplayNodeVoltages(bool replace) {
  // Old labels are dealt with first, then the switches decide what is drawn. With replace, voltage
  // labels are deleted; without it, those whose net still exists are only hidden.
  CCktView* view = GetCktView();
  QPainter* dc = DrawingContext(view);
  ClearTextSelection(*this);
  const WireNames names(*this);
  PruneLabels(*this, [&](CLetter& label) {
    if (label.isNodeVoltage) {
      if (replace || !names.Has(label.nodeName)) return true;
      label.SetVisible(0);
      return false;
    }
    // A node-name label of a net that is gone is left over whatever is shown.
    return label.isNodeName && !names.Has(label.nodeName);
  });
  // In any other circuit mode the labels are still pruned or hidden, but nothing is drawn.
  const bool drawing = m_nCircuitMode == 1;
  if (showNodeVoltages && drawing && view) {
    view->DrawNodeVoltages(dc, 13);
    m_stateDisplayed[kDrawnNodeVoltages] = 1;
  }
  if (showNodeVoltageText && drawing) {
    // Two walks keep the order: ordinary parts draw first with true, digital interface parts
    // afterwards with false.
    ForEachPart(*this, [&](CPart& part) {
      if (!part.IsDigitalInterface()) part.DrawVoltages(dc, true);
    });
    ForEachPart(*this, [&](CPart& part) {
      if (part.IsDigitalInterface()) part.DrawVoltages(dc, false);
    });
  }
  // The flag for the drawn voltages is set only by an actual draw and cleared only when the switch
  // is off. The flag for the texts simply follows its switch.
  if (!showNodeVoltages) m_stateDisplayed[kDrawnNodeVoltages] = 0;
  m_stateDisplayed[kDrawnNodeVoltageTexts] = showNodeVoltageText ? 1 : 0;
  InvalidateView(*this);
}

void CCktDoc::DisplayBranchCurrents(bool replace) {
  if (!BranchTool(*this)) return;
  CCktView* view = GetCktView();
  QPainter* dc = DrawingContext(view);
  ClearTextSelection(*this);
  PruneLabels(*this, [&](CLetter& label) {
    if (!label.isBranch) return false;
    // A branch label that has lost its pin goes even without replace, as there is nothing left to
    // place it by.
    if (replace || !label.branchPin) return true;
    label.SetVisible(0);
    return false;
  });
  const bool drawing = m_nCircuitMode == 1;
  // Here the flag follows the switch and the circuit mode alone, so it becomes 1 even when there
  // is no view to draw in.
  if (showBranchCurrents && drawing) {
    if (view) view->DrawBranchCurrents(dc, 10, 30);
    m_stateDisplayed[kDrawnBranchCurrents] = 1;
  } else {
    m_stateDisplayed[kDrawnBranchCurrents] = 0;
  }
  if (showBranchCurrentText && drawing) {
    // All wire flags are zeroed before the first part draws, so the text pass starts with no wire
    // flagged from an earlier one.
    for (CElementInList* e : wires.Slots())
      if (auto* wire = dynamic_cast<CWire*>(e)) wire->displayFlag = 0;
    ForEachPart(*this, [&](CPart& part) { part.DrawCurrentTexts(dc, true); });
  }
  m_stateDisplayed[kDrawnBranchCurrentTexts] = showBranchCurrentText ? 1 : 0;
}

void CCktDoc::DisplayPower(bool replace) {
  CCktView* view = GetCktView();
  QPainter* dc = DrawingContext(view);
  ClearTextSelection(*this);
  // Same rule as for branch labels, with the part in place of the pin: replaced or orphaned labels
  // go, the others are hidden.
  PruneLabels(*this, [&](CLetter& label) {
    if (!label.isPower) return false;
    if (replace || !label.powerPart) return true;
    label.SetVisible(0);
    return false;
  });
  const bool drawing = m_nCircuitMode == 1;
  if (showPower && drawing && view) {
    view->DrawPower(dc, 13);
    m_stateDisplayed[kDrawnPower] = 1;
  }
  if (showPowerText && drawing) ForEachPart(*this, [&](CPart& part) { part.DrawPower(dc, true); });
  if (!showPower) m_stateDisplayed[kDrawnPower] = 0;
  m_stateDisplayed[kDrawnPowerTexts] = showPowerText ? 1 : 0;
  InvalidateView(*this);
}

void CCktDoc::ToggleNodeVoltages() {
  // Goes by what was last drawn, not by the switch. If the switch is 1 but nothing has been drawn
  // yet, the toggle keeps it at 1 and draws.
  showNodeVoltages = m_stateDisplayed[kDrawnNodeVoltages] ? 0 : 1;
  DisplayNodeVoltages(true);
}

// Resets switches and values but redraws nothing; ClearStateDisplay adds the passes that take the
// labels off the drawing.
void CCktDoc::ClearResultValues() {
  showNodeVoltages = showBranchCurrents = showNodeVoltageText = 0;
  showBranchCurrentText = showPower = showPowerText = 0;
  m_dirtyOpState = 1;
  // The last voltage is saved before it is wiped: a pin at 5.0 ends with previousVoltage 5.0 and
  // voltage kNoValue. A second call in a row would make both kNoValue.
  ForEachPart(*this, [](CPart& part) {
    ForEachIntPin(part, [](CIntPin& pin) {
      pin.previousVoltage = pin.voltage;
      pin.voltage = CIntPin::kNoValue;
      pin.displayValue = CIntPin::kNoValue;
    });
  });
  for (CElementInList* e : wires.Slots())
    if (auto* wire = dynamic_cast<CWire*>(e)) wire->logicStrength = -1;
  // The wire colours of the last values go with them.
  for (CElementInList* e : vertices.Slots())
    if (auto* vertex = dynamic_cast<CVertex*>(e)) vertex->nodeVoltage = CVertex::kNoValue;
}

void CCktDoc::ClearStateDisplay() {
  // Has to run before the passes, which read the switches it turns off. They are called without
  // replace, so labels still attached are hidden and not deleted.
  ClearResultValues();
  m_stateDisplayed[kDrawnNodeVoltages] = 0;
  DisplayNodeVoltages(false);
  showBranchCurrentText = showBranchCurrents = 0;
  // Cleared here as well because DisplayBranchCurrents returns early under most tools and would
  // leave the flag standing.
  m_stateDisplayed[kDrawnBranchCurrents] = 0;
  DisplayBranchCurrents(false);
  showPowerText = showPower = 0;
  m_stateDisplayed[kDrawnPowerTexts] = m_stateDisplayed[kDrawnPower] = 0;
  DisplayPower(false);
}

// Redraws results from the switches without touching labels itself. Both early returns lie before
// BeginResultPass, so each begun pass reaches EndResultPass.
void CCktDoc::UpdateSchematicInteractive(std::int16_t mode) {
  if (!BranchTool(*this)) return;
  CCktView* view = GetCktView();
  if (!view) return;
  QPainter* dc = view->PrepareDrawingContext();
  view->BeginResultPass();
  // Meters already on the drawing get two calls: the first clears m_metersDrawn, which lets the
  // second run if showMeters is still on. With showMeters off only the first call happens.
  if (m_metersDrawn) {
    m_metersDrawn = 0;
    view->DrawMeters(dc, 5);
  }
  if (showMeters && !m_metersDrawn) {
    m_metersDrawn = 1;
    view->DrawMeters(dc, 0);
  }
  if (showNodeVoltages || showDigitalState) view->DrawNodeVoltages(dc, 13);
  if (showNodeVoltageText || showDigitalText) view->DrawNodeVoltageTexts(dc, 13);
  // The caller's mode matters only to this call; the other draws use fixed arguments.
  if (showBranchCurrents) view->DrawBranchCurrents(dc, 10, mode);
  if (showBranchCurrentText) view->DrawBranchCurrentTexts(dc, 13);
  if (showPower) view->DrawPower(dc, 10);
  if (showPowerText) view->DrawPowerTexts(dc, 13);
  view->EndResultPass();
}

// Only stores the switches. They take effect at the next UpdateSchematicInteractive, where either
// the analog or the digital switch is enough to draw.
void CCktDoc::SetDigitalDisplayStatus(std::uint8_t viewDigital, std::uint8_t viewDigitalText) {
  showDigitalState = viewDigital;
  showDigitalText = viewDigitalText;
}

// ---- values from the host ----------------------------------------------------------------

void CCktDoc::SetNodeVoltage(std::string_view name, double voltage) {
  CWire* wire = FindWire(name);
  if (!wire) return;
  wire->value = voltage;
  for (CIntPin* pin : wire->GetIntPins())
    if (pin) {
      // The old value moves to previousVoltage before being overwritten: after 5.0 and then 3.3, a
      // pin holds 5.0 as previous and 3.3 as current. Nothing is redrawn here.
      pin->previousVoltage = pin->voltage;
      pin->voltage = voltage;
    }
}

void CCktDoc::SetBranchCurrent(std::string_view designator, std::string_view pinName,
                               double current) {
  // An unknown designator is ignored without a report to the caller.
  if (CPart* part = FindPartByRefName(designator)) part->SetBranchCurrent(pinName, current);
}

void CCktDoc::SetPortValueDuringRun(std::string_view designator, std::int32_t, std::int32_t,
                                    std::int16_t) {
  FindPartByRefName(designator);
}

// ---- display switches --------------------------------------------------------------------

void CCktDoc::SetAnalogDisplayStatus(bool viewVoltages, bool viewCurrents, bool viewPower,
                                     bool voltageTexts, bool currentTexts, bool powerTexts,
                                     bool meters, bool, bool forceReplace) {
  showNodeVoltages = viewVoltages;
  showBranchCurrents = viewCurrents;
  showPower = viewPower;
  showNodeVoltageText = voltageTexts;
  showBranchCurrentText = currentTexts;
  showPowerText = powerTexts;
  showMeters = meters;
  // A pass is needed when something is to be shown, when the switches differ from what was last
  // drawn, or when forced. With both switches off and the drawn flag at 1, it still runs, so the
  // old labels leave the drawing.
  auto asks = [&](bool view, bool texts, StateDrawn drawn, StateDrawn drawnTexts) {
    return view || texts || view != (m_stateDisplayed[drawn] != 0) ||
           texts != (m_stateDisplayed[drawnTexts] != 0) || forceReplace;
  };
  if (asks(viewVoltages, voltageTexts, kDrawnNodeVoltages, kDrawnNodeVoltageTexts))
    DisplayNodeVoltages(forceReplace);
  if (asks(viewCurrents, currentTexts, kDrawnBranchCurrents, kDrawnBranchCurrentTexts))
    DisplayBranchCurrents(forceReplace);
  if (asks(viewPower, powerTexts, kDrawnPower, kDrawnPowerTexts)) DisplayPower(forceReplace);
  InvalidateView(*this);
  m_dirtyOpState = 0;
}

// The options live in the simulation set-up, created on first use. The reference is good only
// while m_simulationSetUp keeps that object.
StateDisplayOptions& CCktDoc::GetStateDisplayOptions() {
  if (!m_simulationSetUp) m_simulationSetUp = std::make_shared<CSimIF>(this);
  return m_simulationSetUp->stateDisplay;
}

void CCktDoc::ApplyStateDisplay(const StateDisplayOptions& options, bool apply, bool force) {
  if (!apply) {
    InvalidateView(*this);
  } else {
    // The stored options decide whether an operating point is requested, not the argument. A
    // caller with new options must therefore store them first, as the option commands do.
    if (GetStateDisplayOptions().AnySteadyState() && m_pControl) m_pControl->FireRunOpAnal();
    CopySwitches(*this, options);
    auto run = [&](bool view, bool texts, StateDrawn drawn, StateDrawn drawnTexts, auto pass) {
      // The result doubles as the pass's replace argument. With voltages on and already drawn,
      // changed is false and labels are reused or hidden; with voltages on but not yet drawn, it
      // is true and they are deleted. Unlike in SetAnalogDisplayStatus, force runs the pass
      // without forcing replacement.
      const bool changed =
          view != (m_stateDisplayed[drawn] != 0) || texts != (m_stateDisplayed[drawnTexts] != 0);
      if (view || texts || changed || force) (this->*pass)(changed);
    };
    run(options.nodeVoltages, options.voltageTexts, kDrawnNodeVoltages, kDrawnNodeVoltageTexts,
        &CCktDoc::DisplayNodeVoltages);
    run(options.branchCurrents, options.currentTexts, kDrawnBranchCurrents,
        kDrawnBranchCurrentTexts, &CCktDoc::DisplayBranchCurrents);
    run(options.partPower, options.powerTexts, kDrawnPower, kDrawnPowerTexts,
        &CCktDoc::DisplayPower);
  }
  m_dirtyOpState = 0;
}

void CCktDoc::OnShowSteadyState() {
  const StateDisplayOptions& options = GetStateDisplayOptions();
  CopySwitches(*this, options);
  ApplyStateDisplay(options, true, false);
  InvalidateView(*this);
}

void CCktDoc::OnSteadyStateOptions() {
  StateDisplayDialogs* dialogs = GetStateDisplayDialogs();
  if (!dialogs) return;
  // The dialog works on a copy, so a cancelled edit leaves the stored options as they were.
  StateDisplayOptions edited = GetStateDisplayOptions();
  if (!dialogs->EditSteadyState(edited)) return;
  StateDisplayOptions& options = GetStateDisplayOptions();
  options = edited;
  m_dirtyOpState = 1;
  InvalidateView(*this);
  // With every switch off the values shown so far leave the drawing; the host is asked for an
  // operating point only when something is to be shown.
  ApplyStateDisplay(options, true, false);
  if (!options.AnySteadyState()) InvalidateView(*this);
}

void CCktDoc::OnSimStateOptions() {
  StateDisplayDialogs* dialogs = GetStateDisplayDialogs();
  if (!dialogs) return;
  StateDisplayOptions edited = GetStateDisplayOptions();
  if (!dialogs->EditScaling(edited)) return;
  StateDisplayOptions& options = GetStateDisplayOptions();
  options = edited;
  m_dirtyOpState = 1;
  // ApplyStateDisplay resets m_dirtyOpState at its end but does not touch this flag.
  m_dirtyCktState = 1;
  ApplyStateDisplay(options, true, false);
}

// ---- node-name labels --------------------------------------------------------------------

void CCktDoc::OnShowNodeNames() {
  showNodeNos = showNodeNos ? 0 : 1;
  // The choice also becomes the default in the shared context, and is saved if a storeSetting
  // function is present.
  DocContext().defaultShowNodeNumbers = showNodeNos;
  if (DocContext().storeSetting) DocContext().storeSetting(kShowNodeNumbersSetting, showNodeNos);
  m_stateDisplayed[kDrawnNodeNames] = showNodeNos ? 1 : 0;
  RefreshNodeNameLabels();
}

void CCktDoc::RefreshNodeNameLabels() {
  if (showNodeNos) {
    // A stale wire list is rebuilt first, because labels are kept or dropped by comparing them
    // with the wires.
    if (m_bWiresDirty) GenWireList(0, 1, 0);
    UpdateNodeNameLabels();
    showNodeNos = 1;
  } else {
    ClearTextSelection(*this);
    // Switching names off only hides the labels; they stay in textFields.
    for (CElementInList* e : textFields.Slots())
      if (auto* label = dynamic_cast<CLetter*>(e); label && label->isNodeName) label->SetVisible(0);
  }
  InvalidateView(*this);
}

void CCktDoc::CleanUpAfterLoading(bool allAttached) {
  std::unordered_set<const CPart*> present;
  ForEachPart(*this, [&](CPart& part) { present.insert(&part); });
  // A pin counts as attached only if its part is in this document, so a pin pointing at a part
  // outside the list is treated like no pin.
  const auto onPart = [&](const CExtPin* pin) { return pin && present.contains(pin->GetPart()); };
  PruneLabels(*this, [&](CLetter& label) {
    // This test comes first so that free text survives even when allAttached drops every other
    // label.
    if (label.GetKind() == CLetter::kFreeText) return false;
    if (allAttached) return true;
    if (label.isNodeName || label.isNodeVoltage) return !onPart(label.nodePin);
    if (label.isBranch) return !onPart(label.branchPin);
    // What remains is judged by its power part. A null pointer is never in the set, so a label
    // without a part goes too.
    return !present.contains(label.powerPart);
  });
  // A port drawn with its built-in boxes is left as read: laying its boxes out again would move
  // the part, and the pin with it off its wire, where an old file's boxes are in grid steps.
  ForEachPart(*this, [](CPart& part) {
    PortPartAccess* port = part.AsPortPart();
    if (port && !port->UsesBuiltInAppearance()) port->Refresh();
  });
}

// Works by mark and sweep: current name labels are hidden, the parts draw their node values, and
// labels still hidden afterwards are deleted. With showNodeNos off the sweep is skipped and
// current labels just stay hidden.
void CCktDoc::UpdateNodeNameLabels() {
  ClearTextSelection(*this);
  PruneLabels(*this, [&](CLetter& label) {
    if (!label.isNodeName) return false;
    if (!IsNodeLabelCurrent(label)) return true;
    label.SetVisible(0);
    return false;
  });
  // A digital output port's bit pins follow the wires at its pin.
  ForEachPart(*this, [&](CPart& part) {
    if (part.IsDigital() && part.IsOutputPort() && !part.IsSevenSegment())
      part.RebuildPinsFromWires(this);
  });
  if (showNodeNos) {
    QPainter* dc = DrawingContext(GetCktView());
    ForEachPart(*this, [&](CPart& part) { part.DrawNodeValues(dc); });
    // Currency is checked again because drawing may have made a label visible whose name no longer
    // fits its net.
    PruneLabels(*this, [&](CLetter& label) {
      return label.isNodeName && (!label.IsVisible() || !IsNodeLabelCurrent(label));
    });
  }
  InvalidateView(*this);
}

// Follows the wire at the label's pin to its first internal pin, then to that pin's part, external
// pin and vertex, whose net name must equal the label's. A gap anywhere in the chain makes the
// label out of date.
bool CCktDoc::IsNodeLabelCurrent(const CLetter& label) const {
  const CWire* wire = FindWireAtPin(label.nodePin, label.nodeName);
  if (!wire || wire->GetIntPins().empty()) return false;
  const CIntPin* first = wire->GetIntPins().front();
  const CPart* part = first ? first->GetPart() : nullptr;
  const CExtPin* ext = part ? part->GetExtPin(first->extPinIndex) : nullptr;
  const CVertex* vertex = ext ? ext->GetVertex() : nullptr;
  return vertex && vertex->GetNetName() == label.nodeName;
}

// The label joins textFields and the returned pointer is for immediate use: a later prune may
// release the label through DeleteLabel.
CLetter* CCktDoc::AddTextLabel(const std::string& text, std::int32_t left, std::int32_t top,
                               std::int32_t right, std::int32_t bottom) {
  auto* label = new CLetter(this);
  label->text = text;
  label->bounds = CRect{left, top, right, bottom};
  label->SetMark(0);
  label->AddToList(textFields);
  return label;
}

// The distances dx and dy count only for power labels; node and branch labels are placed from
// their pin.
void CCktDoc::PlaceLabelAtPin(QPainter* dc, CLetter& label, std::int32_t dx, std::int32_t dy) {
  CExtPin* pin = label.nodePin ? label.nodePin : label.branchPin;
  bool moves = false;
  CPoint move;
  if (pin && pin->GetVertex()) {
    bool vertical = false;
    const CPoint p = pin->GetVertex()->GetWireAnchorPoint(vertical);
    CPoint target;
    if (&label == pin->nodeNameLabel) {
      // With a non-vertical anchor at (960, 960) the target is (864, 888). The drop of 32 below
      // then puts the label's top at 856, so a label at (800, 800) moves by (64, 56).
      target = vertical ? CPoint{p.x + kGridPitch, p.y - kGridPitch}
                        : CPoint{p.x - kGridPitch, p.y - 3 * kGridPitch / 4};
      moves = true;
    } else if (&label == pin->nodeVoltageLabel) {
      target = vertical ? CPoint{p.x + kGridPitch, p.y + kGridPitch / 4}
                        : CPoint{p.x - kGridPitch, p.y + kGridPitch / 2};
      moves = true;
    } else if (&label == pin->branchLabel && pin->GetPart()) {
      // The pin's location is relative to its part, so the part's position is added to get a place
      // on the schematic.
      const CPoint at = pin->GetPart()->GetPosition();
      target = CPoint{at.x + pin->GetLocation().x, at.y + pin->GetLocation().y};
      moves = true;
    }
    // If no case above matched, target is still unset and this result means nothing; moves stays
    // false and the move is dropped, unless the power case replaces it.
    move = CPoint{target.x - label.bounds.left, target.y - kLabelDrop - label.bounds.top};
  }
  if (label.powerPart) {
    move = CPoint{dx, dy};
    moves = true;
  }
  if (!moves) return;
  // Invalidated once with the old bounds and again after the move, so that both the place left and
  // the place taken are repainted.
  label.Invalidate(GetCktView(), dc, true, this);
  const CPoint before{label.bounds.left, label.bounds.top};
  // All four edges shift by the same amount, which keeps the label's size.
  label.bounds = CRect{label.bounds.left + move.x, label.bounds.top + move.y,
                       label.bounds.right + move.x, label.bounds.bottom + move.y};
  // Recorded only while an undo command is open. The action keeps both the shift and the earlier
  // corner, and the command takes ownership of it.
  if (undoCommand) {
    auto action = std::make_unique<CUndoMoveText>(this);
    action->text = label.text;
    action->textIndex = label.GetListIndex();
    action->dx = move.x;
    action->dy = move.y;
    action->position = before;
    undoCommand->Append(std::move(action));
  }
  label.Invalidate(GetCktView(), dc, true, this);
}

}  // namespace skemora
