// Results shown on the target document's schematic: the values the host hands in, the display
// switches and passes, the steady-state commands and the node names.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "ControlMethods.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/ModelContext.h"
#include "skemora/connectivity/DeckRequests.h"

namespace skemora {

using platform::automation::Args;
using platform::automation::AutomationError;
using platform::automation::E_INVALIDARG;
using platform::automation::Method;
using platform::automation::Variant;

namespace {

// The document's operation, nothing without a document; the method answers nothing.
template <void (*Act)(CCktDoc&, const Args&)>
Method OnDocument(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument()) Act(*doc, a);
    return Variant();
  };
}

template <void (CCktDoc::*Command)()>
void Run(CCktDoc& d, const Args&) {
  (d.*Command)();
}

void AnalogStatus(CCktDoc& d, const Args& a) {
  d.SetAnalogDisplayStatus(a.I2(0) != 0, a.I2(1) != 0, a.I2(2) != 0, a.I2(3) != 0, a.I2(4) != 0,
                           a.I2(5) != 0, d.showMeters != 0, a.I2(6) != 0, a.I2(7) != 0);
}
void DigitalStatus(CCktDoc& d, const Args& a) {
  d.SetDigitalDisplayStatus(static_cast<std::uint8_t>(a.I2(0) & 0xFF),
                            static_cast<std::uint8_t>(a.I2(1) & 0xFF));
}
void MeterStatus(CCktDoc& d, const Args& a) { d.showMeters = a.I2(0) != 0; }
void Interactive(CCktDoc& d, const Args& a) { d.UpdateSchematicInteractive(a.I2(0)); }
void NodeVoltage(CCktDoc& d, const Args& a) { d.SetNodeVoltage(a.Text(0), a.R8(1)); }
void BranchCurrent(CCktDoc& d, const Args& a) { d.SetBranchCurrent(a.Text(0), a.Text(1), a.R8(2)); }
void Nothing(CCktDoc&, const Args&) {}
void RefreshMeters(CCktDoc& d, const Args&) {
  if (CCktView* view = d.GetCktView()) view->PrepareDrawingContext();
}
void Repaint(CCktDoc& d) {
  if (CCktView* view = d.GetCktView()) view->InvalidateAll();
}
void ToggleRefNames(CCktDoc& d, const Args&) {
  d.showTitles = d.showTitles ? 0 : 1;
  App().settings.showTitles = d.showTitles;
  Repaint(d);
}
void TogglePartValues(CCktDoc& d, const Args&) {
  d.showPartValues = d.showPartValues ? 0 : 1;
  App().settings.showPartValues = d.showPartValues;
  Repaint(d);
}

// ---- Switches, ranges and change flags --------------------------------------------------------

// A display switch or range of the target document; setting it marks the control modified,
// never the document.
template <class T, T CCktDoc::*Field>
Method GetSetting(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    if constexpr (std::is_same_v<T, int>)
      return Variant(static_cast<std::int16_t>(doc ? doc->*Field & 0xFFFF : 0));
    else
      return Variant(doc ? doc->*Field : T{});
  };
}

template <class T, T CCktDoc::*Field>
Method SetSetting(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument()) {
      if constexpr (std::is_same_v<T, int>)
        doc->*Field = a.I2(0);
      else
        doc->*Field = a.R8(0);
      ctrl.controlModified = true;
    }
    return Variant();
  };
}

template <int CCktDoc::*Field>
Method SetFlag(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    if (CCktDoc* doc = ctrl.TargetDocument()) doc->*Field = a.I2(0);
    return Variant();
  };
}

// ---- Displays on the current document ---------------------------------------------------------

// These work on the current document as last recorded, whichever control is called.
CCktDoc* CurrentDocument() { return Context().currentDocument; }

// The internal pin of the part's active model pin of that alias or name (any case): the
// branch lists name a pin by its model pin's name.
CIntPin* PinByAlias(const CPart& part, const std::string& name) {
  const CBehavior* b = part.GetBehavior();
  if (!b) return nullptr;
  int active = 0;
  for (CElementInList* e : b->pins.Slots()) {
    auto* pin = static_cast<CBehPin*>(e);
    if (!pin || !pin->active) continue;
    if (platform::IEquals(pin->symbolPin, name) || platform::IEquals(pin->name, name))
      return part.GetIntPinOfActivePin(active);
    ++active;
  }
  return nullptr;
}

Method SetNodeVoltageDisplay(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = CurrentDocument();
    if (!doc) return Variant(std::string());
    const std::string name = platform::AsciiLower(a.Text(0));
    const double value = a.R8(2), minimum = a.R8(3), maximum = a.R8(4);
    doc->SetNodeVoltage(name, a.R8(1));
    if (CWire* wire = doc->FindWire(name)) {
      for (CIntPin* pin : wire->GetIntPins()) {
        if (!pin) continue;
        pin->displayValue = value;
        CPart* part = pin->GetPart();
        // The wiring at the pin carries the value and its range: the wire colours are drawn
        // from there.
        if (CExtPin* ext = part ? part->GetExtPin(pin->extPinIndex) : nullptr)
          if (CVertex* vertex = ext->GetVertex())
            vertex->SetNodeVoltageOverNet(value, minimum, maximum);
        if (part && part->IsVoltmeter() && part->GetBehavior())
          part->GetBehavior()->UpdateReading();
      }
    } else if (CPart* part = doc->FindPartByRefName(name)) {
      if (part->IsVoltmeter() && part->GetBehavior()) part->GetBehavior()->SetReading(value);
    }
    return Variant(std::string());
  };
}

Method SetBranchCurrentDisplay(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = CurrentDocument();
    if (!doc) return Variant(std::string());
    const std::string part = platform::AsciiLower(a.Text(0));
    const std::string pin = platform::AsciiLower(a.Text(1));
    doc->SetBranchCurrent(part, pin, a.R8(2));
    CPart* found = doc->FindPartInMap(part);
    if (!found) return Variant(std::string());
    if (CCktView* view = doc->GetCktView()) view->PrepareDrawingContext();
    if (CIntPin* record = PinByAlias(*found, pin))
      record->SetBranchDisplay(a.R8(3), a.R8(4), a.R8(5), a.R8(6), a.R8(7), a.R8(8));
    if (found->IsAmmeter() && found->GetBehavior()) found->GetBehavior()->UpdateReading();
    return Variant(std::string());
  };
}

Method SetPartPowerDisplay(Cskemora_testCtrl&) {
  return [](const Args& a) {
    CCktDoc* doc = CurrentDocument();
    CPart* part = doc ? doc->FindPartByRefName(platform::AsciiLower(a.Text(0))) : nullptr;
    if (part) {
      part->SetPower(a.R8(1));
      part->SetPowerLevel(a.R8(2), a.R8(3), a.R8(4));
    }
    return Variant(std::string());
  };
}

// ---- Branch currents --------------------------------------------------------------------------

const std::string& BranchEntry(const std::vector<std::string>& list, std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size())
    throw AutomationError(E_INVALIDARG);
  return list[static_cast<std::size_t>(index)];
}

Method GetBranchCurrentCount(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    return Variant(doc ? skemora::GetBranchCurrentCount(*doc) : std::int32_t{0});
  };
}

template <std::vector<std::string> CCktDoc::*List>
Method GetBranchEntry(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args& a) {
    CCktDoc* doc = ctrl.TargetDocument();
    if (!doc) throw AutomationError(E_INVALIDARG);
    return Variant(BranchEntry(doc->*List, a.I4(0)));
  };
}

Method GetBranchCurrentText(Cskemora_testCtrl& ctrl) {
  return [&ctrl](const Args&) {
    CCktDoc* doc = ctrl.TargetDocument();
    std::string text;
    if (doc)
      for (std::size_t i = 0; i < doc->m_branchRefNames.size(); ++i)
        text += "(Branch (refname " + doc->m_branchRefNames[i] + ") (pinname " +
                doc->m_branchPinNames[i] + ") (ammeter " + doc->m_branchAmmeters[i] + "))\n";
    return Variant(text);
  };
}

constexpr ServedMethod kStateDisplayMethods[] = {
    {"ShowNodeNum", &OnDocument<&Run<&CCktDoc::OnShowNodeNames>>},
    {"DoOnShowNodeNum", &OnDocument<&Run<&CCktDoc::OnShowNodeNames>>},
    {"ShowNodeValues", &OnDocument<&Run<&CCktDoc::ShowNodeValues>>},
    {"ClearStateDisplay", &OnDocument<&Run<&CCktDoc::ClearStateDisplay>>},
    {"ClearStateDisplays", &OnDocument<&Run<&CCktDoc::ClearStateDisplay>>},
    {"SetAnalogDisplayStatus", &OnDocument<&AnalogStatus>},
    {"SetDigitalDisplayStatus", &OnDocument<&DigitalStatus>},
    {"SetMeterDisplayStatus", &OnDocument<&MeterStatus>},
    {"UpdateSchematicInteractive", &OnDocument<&Interactive>},
    {"SetNodeVoltage", &OnDocument<&NodeVoltage>},
    {"SetBranchCurrent", &OnDocument<&BranchCurrent>},
    {"DoOnShowSteadyState", &OnDocument<&Run<&CCktDoc::OnShowSteadyState>>},
    {"DoOnSteadyStateOptions", &OnDocument<&Run<&CCktDoc::OnSteadyStateOptions>>},
    {"DoOnSimStateOptions", &OnDocument<&Run<&CCktDoc::OnSimStateOptions>>},
    {"SetPartPower", &OnDocument<&Nothing>},
    {"CopyStateDisplaySettings", &OnDocument<&Nothing>},
    {"SetMeterDisplays", &OnDocument<&RefreshMeters>},
    {"ShowRefNames", &OnDocument<&ToggleRefNames>},
    {"ShowPartValues", &OnDocument<&TogglePartValues>},
    {"GetShowNodeVoltages", &GetSetting<int, &CCktDoc::showNodeVoltages>},
    {"SetShowNodeVoltages", &SetSetting<int, &CCktDoc::showNodeVoltages>},
    {"GetShowNodeVoltageText", &GetSetting<int, &CCktDoc::showNodeVoltageText>},
    {"SetShowNodeVoltageText", &SetSetting<int, &CCktDoc::showNodeVoltageText>},
    {"GetShowBranchCurrents", &GetSetting<int, &CCktDoc::showBranchCurrents>},
    {"SetShowBranchCurrents", &SetSetting<int, &CCktDoc::showBranchCurrents>},
    {"GetShowBranchCurrentText", &GetSetting<int, &CCktDoc::showBranchCurrentText>},
    {"SetShowBranchCurrentText", &SetSetting<int, &CCktDoc::showBranchCurrentText>},
    {"GetShowPower", &GetSetting<int, &CCktDoc::showPower>},
    {"SetShowPower", &SetSetting<int, &CCktDoc::showPower>},
    {"GetShowPowerText", &GetSetting<int, &CCktDoc::showPowerText>},
    {"SetShowPowerText", &SetSetting<int, &CCktDoc::showPowerText>},
    {"GetWireVoltMin", &GetSetting<double, &CCktDoc::m_wireVoltMin>},
    {"SetWireVoltMin", &SetSetting<double, &CCktDoc::m_wireVoltMin>},
    {"GetWireVoltMax", &GetSetting<double, &CCktDoc::m_wireVoltMax>},
    {"SetWireVoltMax", &SetSetting<double, &CCktDoc::m_wireVoltMax>},
    {"GetBranchCurrentMin", &GetSetting<double, &CCktDoc::m_branchCurrentMin>},
    {"SetBranchCurrentMin", &SetSetting<double, &CCktDoc::m_branchCurrentMin>},
    {"GetBranchCurrentMax", &GetSetting<double, &CCktDoc::m_branchCurrentMax>},
    {"SetBranchCurrentMax", &SetSetting<double, &CCktDoc::m_branchCurrentMax>},
    {"GetPowerMin", &GetSetting<double, &CCktDoc::m_powerMin>},
    {"SetPowerMin", &SetSetting<double, &CCktDoc::m_powerMin>},
    {"GetPowerMax", &GetSetting<double, &CCktDoc::m_powerMax>},
    {"SetPowerMax", &SetSetting<double, &CCktDoc::m_powerMax>},
    {"SetDirtyCktState", &SetFlag<&CCktDoc::m_dirtyCktState>},
    {"SetDirtyWires", &SetFlag<&CCktDoc::m_bWiresDirty>},
    {"SetDirtyOpState", &SetFlag<&CCktDoc::m_dirtyOpState>},
    {"SetDirtyOpCurrentState", &SetFlag<&CCktDoc::m_dirtyOpCurrentState>},
    {"SetNodeVoltageDisplay", &SetNodeVoltageDisplay},
    {"SetBranchCurrentDisplay", &SetBranchCurrentDisplay},
    {"SetPartPowerDisplay", &SetPartPowerDisplay},
    {"GetBranchCurrentCount", &GetBranchCurrentCount},
    {"GetBranchCurrentRefName", &GetBranchEntry<&CCktDoc::m_branchRefNames>},
    {"GetBranchCurrentPinName", &GetBranchEntry<&CCktDoc::m_branchPinNames>},
    {"GetBranchCurrentText", &GetBranchCurrentText},
};

}  // namespace

std::span<const ServedMethod> StateDisplayMethods() { return kStateDisplayMethods; }

}  // namespace skemora
