/*
 * Finds the .model lines of a subcircuit text whose type the engine does not know and rewrites the
 * PSpice switch models among them as SW or CSW. CheckModelTypes only reports them, while FixModels
 * builds a new text; both lower-case and trim the text, cut it with ReadLine and hand on the
 * .model lines one at a time. A switch line is taken apart into parameters, whose names go through
 * MapSwitchParameter and whose on and off values are turned into threshold and hysteresis. Notes
 * go through ReportNote into the error text shared in KettrinContext.
 */
#include "kettrin/ModelTypeCheck.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "kettrin/KettrinContext.h"
#include "kettrin/LibraryValues.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/Messages.h"
#include "platform/Text.h"

namespace kettrin {

namespace {

constexpr const char* kEngineModelTypes[] = {"d",   "sw",  "csw", "r",    "c",    "ltra",
                                             "urc", "npn", "pnp", "nmos", "pmos", "nmf",
                                             "pmf", "njf", "pjf"};

constexpr const char* kResNote =
    "  RES is a PSpice model.  The Device Editor will try using the Zantrax R model instead.";
constexpr const char* kCapNote =
    "  CAP is a PSpice model.  The Device Editor will try using the C model instead.";
constexpr const char* kUnknownModelNote = "  This is an unknown model.";

std::string LowerTrimmed(std::string text) {
  for (char& c : text) c = platform::AsciiLower(c);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Text of blanks alone ends here; substr with npos as its start would throw.
  if (first == std::string::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The result is a view into the caller's line, which has to outlive it.
std::string_view WithoutLeadingBlanks(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  return first == std::string_view::npos ? std::string_view() : line.substr(first);
}

bool IsModelLine(std::string_view trimmed) {
  return trimmed.size() > 6 && platform::IEquals(trimmed.substr(0, 6), ".model");
}

std::string SwitchNumberText(double value) {
  char text[64];
  // "%f" keeps six decimals, which would wear away small values, so magnitudes under 0.001 take
  // the exponent form: 0.0025 gives "0.002500" and 0.0005 gives "5.000000e-04". Zero stays with
  // "%f".
  std::snprintf(text, sizeof text, value == 0.0 || std::fabs(value) >= 0.001 ? "%f" : "%.6e",
                value);
  return text;
}

double SwitchNumber(std::string_view text) {
  // An on or off value that the line does not give counts as 0.
  if (text.empty()) return 0.0;
  return skemora::ParsedNumberToDouble(ParseSpiceNumber(text));
}

// A switch parameter: name, then its value; "=" may stand alone or touch either side.
bool ReadSwitchParameter(std::string_view line, std::size_t& pos, std::string& name,
                         std::string& value) {
  char stop = ' ';
  name = ReadNumberOnLine(line, pos, stop);
  // When the name ended at "=", that character is already consumed. Otherwise blanks are passed
  // and one "=" is taken if it comes next, so "von=2", "von =2" and "von = 2" all give "von" and
  // "2".
  if (stop != '=') {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos < line.size() && line[pos] == '=') ++pos;
  }
  value = pos < line.size() ? ReadNumberOnLine(line, pos, stop) : std::string();
  // False only when the line is used up and no name was read.
  return pos < line.size() || !name.empty();
}

}  // namespace

bool IsEngineModelType(std::string_view type) {
  for (const char* engine : kEngineModelTypes)
    if (platform::IEquals(type, engine)) return true;
  return false;
}

bool CheckModelLine(std::string_view line, std::string_view subcircuitName) {
  if (!line.empty() && line[0] == '*') return false;
  std::size_t pos = 0;
  char stop = ' ';
  // The first two tokens, ".model" and the model's name, are read past to reach the type.
  // ReadValueToken splits at parentheses, so "vswitch(von=2" gives "vswitch".
  ReadValueToken(line, pos, stop);
  ReadValueToken(line, pos, stop);
  const std::string type = ReadValueToken(line, pos, stop);
  // False means nothing was reported. A line without a type gives an empty token, which is in no
  // list, and is reported too.
  if (IsEngineModelType(type)) return false;
  std::string message = "Error in Subcircuit " + std::string(subcircuitName) +
                        " with model type " + type + ".";
  if (platform::IEquals(type, "vswitch"))
    message += " Try using the SW model instead.";
  else if (platform::IEquals(type, "cswitch") || platform::IEquals(type, "iswitch"))
    message += " Try using the CSW model instead.";
  else if (platform::IEquals(type, "cap"))
    message += " Try using the C model instead.";
  ReportNote(message);
  return true;
}

// Works on a copy and goes on after the first finding, so each unknown type gets its own note; the
// result tells whether there was one.
bool CheckModelTypes(std::string_view text, std::string_view subcircuitName) {
  const std::string copy = LowerTrimmed(std::string(text));
  bool noted = false;
  std::size_t pos = 0;
  while (pos < copy.size()) {
    const std::size_t before = pos;
    char stop = ' ';
    const std::string line = ReadLine(copy, pos, stop);
    const std::string_view trimmed = WithoutLeadingBlanks(line);
    if (IsModelLine(trimmed) && CheckModelLine(trimmed, subcircuitName)) noted = true;
    // ReadLine takes a NUL as the end of the text and leaves pos in front of it. Without this test
    // the loop would then never end.
    if (pos == before) break;
  }
  return noted;
}

// Changes text itself, joined, trimmed and in lower case, even when no model is converted. The
// rebuilt text goes to output, and the result repeats what changed says.
bool FixModels(std::string& text, std::string& output, std::string_view subcircuitName,
               std::int32_t& changed) {
  // Must come before the lines are cut: a switch model may carry its parameters on "+" lines, and
  // ConvertModelLine sees one line only.
  JoinContinuationLines(text);
  text = LowerTrimmed(std::move(text));
  changed = 0;
  output.clear();
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t before = pos;
    char stop = ' ';
    const std::string line = ReadLine(text, pos, stop);
    if (pos == before) break;
    const std::string_view trimmed = WithoutLeadingBlanks(line);
    if (!IsModelLine(trimmed)) {
      // Other lines keep their leading blanks, while model lines are passed on without them. Empty
      // lines disappear, since ReadLine skips runs of line ends.
      output += line;
      output += "\r\n";
      continue;
    }
    std::string converted;
    std::int32_t lineChanged = 0;
    ConvertModelLine(trimmed, converted, subcircuitName, lineChanged);
    output += converted;
    // ConvertModelLine resets its own flag on each line, so the finding is gathered here and never
    // taken back.
    if (lineChanged) changed = 1;
  }
  return changed != 0;
}

// An engine type is copied as it is, a switch becomes two lines, and any other type is copied with
// a note or an empty line in the error text. The result is true on each path; changed is what
// tells a conversion apart.
bool ConvertModelLine(std::string_view line, std::string& output, std::string_view subcircuitName,
                      std::int32_t& changed) {
  (void)subcircuitName;
  changed = 0;
  output.clear();
  std::size_t pos = 0;
  char stop = ' ';
  ReadValueToken(line, pos, stop);
  const std::string modelName = ReadValueToken(line, pos, stop);
  const std::string type = ReadValueToken(line, pos, stop);
  if (IsEngineModelType(type)) {
    output.append(line).append("\r\n");
    return true;
  }
  const bool voltageSwitch = platform::IEquals(type, "vswitch");
  if (voltageSwitch || platform::IEquals(type, "iswitch")) {
    changed = 1;
    struct Parameter {
      std::string name;
      std::string value;
      bool mapped;
    };
    // Collected before anything is written, because threshold and hysteresis both need the on and
    // the off value, and these may come in either order.
    std::vector<Parameter> parameters;
    std::string onText;
    std::string offText;
    while (pos < line.size()) {
      const std::size_t before = pos;
      std::string name;
      std::string value;
      ReadSwitchParameter(line, pos, name, value);
      // A closing parenthesis left at the end of the line gives an empty name and is dropped.
      if (!name.empty()) {
        if (platform::IEquals(name, "von") || platform::IEquals(name, "ion")) onText = value;
        if (platform::IEquals(name, "voff") || platform::IEquals(name, "ioff")) offText = value;
        bool mapped = false;
        std::string engineName = MapSwitchParameter(name, mapped);
        parameters.push_back({std::move(engineName), std::move(value), mapped});
      }
      if (pos == before) break;
    }
    std::string threshold;
    std::string hysteresis;
    ComputeSwitchThresholds(onText, offText, threshold, hysteresis);
    // The old line stays above the new one as a comment. For "von=2 voff=1 ron=1" the new line
    // carries VT=1.500000, VH=0.500000 and ron=1.
    output.append("* ").append(line).append("\r\n");
    output.append(".model ").append(modelName).append(voltageSwitch ? " SW " : " CSW ");
    for (const Parameter& p : parameters) {
      // The mapped flag keeps a parameter that already had such a name from losing its own value;
      // only renamed ones take the computed numbers.
      const bool isThreshold = p.mapped && (p.name == "VT" || p.name == "IT");
      const std::string& value = !p.mapped ? p.value : isThreshold ? threshold : hysteresis;
      output.append(" ").append(p.name).append("=").append(value);
    }
    output.append("\r\n");
  }
  std::string note;
  if (platform::IEquals(type, "res"))
    note = kResNote;
  else if (platform::IEquals(type, "cap"))
    note = kCapNote;
  else if (type.empty())
    note = kUnknownModelNote;
  if (!note.empty()) {
    ReportNote(note);
  } else {
    KettrinContext::Get().g_errorText.Append("\r\n");
  }
  // A converted switch has been written above; every other type that gets here is copied
  // unchanged.
  if (!changed) output.append(line).append("\r\n");
  return true;
}

std::string MapSwitchParameter(std::string_view name, bool& mapped) {
  static constexpr struct {
    const char* from;
    const char* to;
  } kMap[] = {{"von", "VT"}, {"voff", "VH"}, {"ion", "IT"}, {"ioff", "IH"}};
  for (const auto& row : kMap)
    if (platform::IEquals(name, row.from)) {
      mapped = true;
      return row.to;
    }
  mapped = false;
  return std::string(name);
}

// The threshold is the midpoint and the hysteresis half the distance: on 2 and off 1 give 1.5 and
// 0.5. The hysteresis keeps its sign, so on 1 and off 2 give -0.5.
void ComputeSwitchThresholds(std::string_view onText, std::string_view offText,
                             std::string& threshold, std::string& hysteresis) {
  const double on = SwitchNumber(onText);
  const double off = SwitchNumber(offText);
  threshold = SwitchNumberText((on + off) / 2.0);
  hysteresis = SwitchNumberText((on - off) / 2.0);
}

}  // namespace kettrin
