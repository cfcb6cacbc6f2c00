/*
 * Reads part values and node names through schematic controls on behalf of several instruments.
 * The two parameter readers use the control they are given and leave selecting its circuit to the
 * caller, while the conflict walk and the end of probing select the circuits of the documents they
 * reach.
 */
#include "SourceSupport.h"

#include <cstdio>
#include <memory>

#include "platform/Messages.h"
#include "zantrax/core/CValue.h"
#include "zantrax/parsetree/EdifParse2.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax::sources {

namespace {

constexpr std::int16_t kVoltageSourceType = 2;

}  // namespace

// For example, 1500 gives "1.500e+03"; the buffer is far longer than any result of this format.
std::string Sci(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%6.3e", value);
  return text;
}

// The parsed value is owned here and freed on return. A result of 0 can also mean a missing
// parameter, so a caller that must tell them apart asks HasParam first.
double ParamNumber(SchematicControl& control, std::string_view part, std::string_view name) {
  const CString text = control.GetParamValue(part, name);
  if (text.empty()) return 0.0;
  std::unique_ptr<CValue> value(ValueFromParseText(text));
  return value ? value->GetDouble() : 0.0;
}

bool HasParam(SchematicControl& control, std::string_view part, std::string_view name) {
  return !control.GetParamValue(part, name).empty();
}

bool ReportSourceConflict(
    CCircuitProject& project, SchematicControl* start, bool emptySuffixMatches,
    const std::function<bool(const CString& node0, const CString& node1)>& conflicts,
    const std::function<std::string(const CString& part)>& message) {
  // A null start and an empty control both become null, so one test is enough below.
  SchematicControl* current = start && *start ? start : nullptr;
  for (const auto& [key, part] : project.m_partRefs) {
    if (part.m_type != kVoltageSourceType || !part.m_schematic) continue;
    CCktDoc* doc = part.m_schematic;
    doc->SelectCircuit();
    // The control stays current for the sources that follow, also for those whose own schematic
    // has no window.
    if (doc->GetSchematicForm() && doc->Ctl() && *doc->Ctl()) current = doc->Ctl();
    const std::string name(part.m_refName);
    CString node0, node1;
    if (current) {
      node0 = current->GetNodeName(name, 0);
      node1 = current->GetNodeName(name, 1);
    } else {
      for (CCktDoc* other : project.m_schematics) {
        SchematicControl* c = other && other->GetSchematicForm() ? other->Ctl() : nullptr;
        if (!c || !*c) continue;
        const std::string suffix(other->m_nameSuffix);
        const bool ends = suffix.empty()
                              ? emptySuffixMatches
                              : name.find(suffix) != std::string::npos &&
                                    name.find(suffix) == name.size() - suffix.size();
        if (!ends) continue;
        // With the suffix "_a", the part "V1_a" is looked up as "V1", and its node "out" comes
        // back as "out_a".
        const std::string base = name.substr(0, name.size() - suffix.size());
        other->SelectCircuit();
        node0 = std::string(c->GetNodeName(base, 0)) + suffix;
        node1 = std::string(c->GetNodeName(base, 1)) + suffix;
      }
    }
    // When no control was found both names are still empty, so the callback must cope with empty
    // nodes.
    if (!conflicts(node0, node1)) continue;
    platform::ShowMessage(message(part.m_refName), "Warning", platform::Buttons::Ok,
                          platform::Icon::Warning);
    return true;
  }
  return false;
}

bool EndProbingWithoutNode(std::string_view node) {
  if (!node.empty()) return false;
  AppServices* app = App();
  TabbedWindow* tabbed = app ? app->GetTabbedWindow() : nullptr;
  auto* form = tabbed ? dynamic_cast<SchematicForm*>(tabbed->CurrentForm()) : nullptr;
  if (!form) return false;
  if (form->m_document) form->m_document->SelectCircuit();
  if (form->m_ctl) {
    form->m_ctl.DoOnSelectTool();
    form->m_ctl.SetEditMode(4);
  }
  // True tells that a schematic form is active, even when it has no control to reset.
  return true;
}

}  // namespace zantrax::sources
