#pragma once
// The node-voltage labels a schematic shows, read back from its control's circuit text, and the
// meters that read them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "common/SkemoraDispatch.h"
#include "platform/Text.h"
#include "platform/automation/TypedCall.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {

inline platform::automation::DispId MethodId(std::string_view name) {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == name) return row.id;
  ADD_FAILURE() << "no method " << name;
  return -1;
}

// The text of a quoted prop of one line of circuit text; none when the line lacks it.
inline std::optional<std::string> QuotedProp(const std::string& line, const std::string& name) {
  const std::string key = "(prop " + name + " \"";
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t from = at + key.size();
  return line.substr(from, line.find('"', from) - from);
}

// A label's value text ("+950.21mV") as a number.
inline double LabelValue(const std::string& text) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  const std::string suffix(end);
  struct Scale {
    const char* prefix;
    double factor;
  };
  for (const Scale& s :
       {Scale{"Meg", 1e6}, Scale{"f", 1e-15}, Scale{"p", 1e-12}, Scale{"n", 1e-9}, Scale{"u", 1e-6},
        Scale{"m", 1e-3}, Scale{"k", 1e3}, Scale{"G", 1e9}, Scale{"T", 1e12}})
    if (suffix.rfind(s.prefix, 0) == 0) return value * s.factor;
  return value;
}

// The voltage the schematic's label of the node shows. The labels take the voltages the meters
// pushed when the display is laid out again, as after the display options are applied.
inline std::optional<double> ShownNodeVoltage(zantrax::CCircuitProject& project,
                                              zantrax::CCktDoc& doc, const std::string& node,
                                              std::string* circuitText = nullptr) {
  project.PushDisplayStatus(false);
  doc.SelectCircuit();
  const std::string text =
      platform::automation::CallText(doc.Ctl()->control(), MethodId("GetEdifText"));
  if (circuitText) *circuitText = text;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.find("(prop isNodeVoltage true)") != std::string::npos &&
        QuotedProp(line, "nodename") == node)
      if (auto shown = QuotedProp(line, "text"); shown && !shown->empty())
        return LabelValue(*shown);
  return std::nullopt;
}

// The meter of the list by name, any case; null for none or one of another kind.
template <typename Meter>
Meter* MeterNamed(const zantrax::CTypedPtrArray<zantrax::ProjectInstrument>& list,
                  std::string_view name) {
  for (zantrax::ProjectInstrument* m : list)
    if (m && platform::IEquals(m->m_refName, name)) return dynamic_cast<Meter*>(m);
  return nullptr;
}

}  // namespace zxtest
