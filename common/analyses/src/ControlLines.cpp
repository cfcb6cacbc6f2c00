/*
 * Writes one SPICE control line per call from the values that a LineSource answers by id. The
 * usual path is to leave at once when the analysis is disabled, refuse when a needed value is
 * missing, and then join the fields in the order the line requires. The id numbers are those of
 * the analysis's own table, so the same number means different things in different functions. No
 * state is kept here, but several functions change the source: they fill in a missing step, set
 * display flags or mark the use of initial conditions.
 */
#include "common/ControlLines.h"

#include "platform/Text.h"

namespace common {
namespace {

constexpr std::string_view kEnd = "\r\n";

// Ends in a blank although each field brings its own, so lines may hold double blanks.
std::string Head(LineSource& s) { return "." + std::string(s.Name()) + " "; }

std::string Trimmed(const std::string& text) { return std::string(platform::Trim(text)); }

// Node "0" is ground in SPICE, so an empty node and "0" are treated alike.
bool IsEmptyOrZero(const std::string& node) { return node.empty() || node == "0"; }

// The output of a sensitivity, transfer function or noise line from its two nodes. The
// pair is written with or without a blank after the comma, as each line has it.
std::string NodePair(const std::string& pos, const std::string& neg, std::string_view comma) {
  // Two real nodes use the caller's comma: "a" and "b" with "," give " V(a,b) ". With an empty or
  // "0" reference the pair shrinks to " V(a) ".
  if (!IsEmptyOrZero(pos) && !IsEmptyOrZero(neg))
    return " V(" + pos + std::string(comma) + neg + ") ";
  if (IsEmptyOrZero(neg)) return " V(" + pos + ") ";
  // Reached only when the positive node is empty or "0" and the reference is real, so ground is
  // written out to keep the sign: " V(0, b) ".
  return " V(0, " + neg + ") ";
}

bool AllGiven(const LineSource& s, std::initializer_list<int> ids) {
  for (int id : ids)
    if (!s.Given(id)) return false;
  return true;
}

// Returns the empty line so that a caller can report and leave in one statement, which keeps it to
// one message per refusal.
std::string Refuse(LineSource& s, std::string_view message, LineSeverity severity) {
  s.Report(message, severity);
  return {};
}

// "." + the property after the device, when one is given.
std::string PropertySuffix(LineSource& s, int id) {
  // The field starts with a blank, which has to go before the dot is added: " w" becomes ".w" and
  // can be joined directly to the device name.
  const std::string property = Trimmed(s.Field(id));
  return property.empty() ? std::string() : "." + property;
}

constexpr std::string_view kAcSweepMissing = "Some AC Sweep parameters are not specified.";
constexpr std::string_view kDcSweepMissing = "Some DC Sweep parameters are not specified.";
constexpr std::string_view kMcPointsMissing =
    "number of points are required for monte carlo analysis.  Use 'Set Up Simulations' to fix.";

}  // namespace

// The blanks must be dropped before the cut. Cutting " Decade" first would leave " De" instead of
// "Dec".
std::string SweepTypeWord(std::string_view field) {
  std::string word(platform::TrimLeft(field));
  if (word.size() > 3) word.resize(3);
  return word;
}

std::string GenericLine(LineSource& s) {
  if (!s.Enabled()) return {};
  std::string line = Head(s);
  for (int k = 0; k < s.ValueCount(); ++k)
    if (s.ValueWritten(k)) line += s.Field(s.ValueId(k));
  return line + std::string(kEnd);
}

std::string TransientLine(LineSource& s) {
  enum { kStart = 1, kStop = 2, kStep = 3, kMax = 4, kUic = 5 };
  if (!s.Enabled()) return {};
  if (!s.Given(kStop))
    return Refuse(s,
                  "Stop time is required for transient analysis.  Use 'Set Up Simulations' to fix.",
                  LineSeverity::Error);
  // Without a step, the maximum step is used, and it is stored in the source, so later readers see
  // it as well. If the maximum is missing too, the empty text leaves the step not given and the
  // next test refuses.
  if (!s.Given(kStep)) s.SetRealFromText(kStep, s.Field(kMax));
  if (!s.Given(kStep))
    return Refuse(
        s, "Step ceiling is required for transient analysis.  Use 'Set Up Simulations' to fix.",
        LineSeverity::Error);
  std::string line = Head(s) + s.Field(kStep) + s.Field(kStop);
  // The start time is positional: without the 0, a maximum step would be read as the start. With
  // step 10u, stop 1m and maximum 1u the line is ".TRAN  10u 1m 0  1u".
  line += s.Given(kStart) ? s.Field(kStart) : std::string(" 0 ");
  if (s.Given(kMax)) line += s.Field(kMax);
  // Needs a keyword as well as a given value, so a flag given as false neither writes the field
  // nor marks the project's ".IC" line.
  if (s.Given(kUic) && !s.FlagKeyword(kUic).empty()) {
    line += s.Field(kUic);
    s.MarkUseIC();
  }
  return line + std::string(kEnd);
}

std::string FourierLine(LineSource& s) {
  if (!s.Enabled()) return {};
  std::string line = Head(s) + s.Field(1);
  const std::string output = s.Text(2);
  std::string pos = s.Text(3), neg = s.Text(4);
  // Empty nodes become "0" first, so the tests below need to compare with one value only. A
  // positive node "out" with no reference gives " V(out)".
  if (pos.empty()) pos = "0";
  if (neg.empty()) neg = "0";
  if (!output.empty()) {
    line += " " + s.OutputName(output);
  } else if (pos != "0" && neg != "0") {
    line += " V(" + pos + "," + neg + ")";
  } else if (neg == "0") {
    line += " V(" + pos + ")";
  } else {
    line += " V(0, " + neg + ")";
  }
  return line + std::string(kEnd);
}

std::string ListLine(LineSource& s) {
  if (!s.Enabled()) return {};
  return Head(s) + s.Field(1) + std::string(kEnd);
}

std::string AcSweepLine(LineSource& s) {
  if (!s.Enabled()) return {};
  // Step type, count, start and stop are all required. With the table defaults the line reads ".AC
  // dec  20  1k  1meg"; the double blanks come from fields that already start with one.
  if (!AllGiven(s, {7, 6, 4, 5})) return Refuse(s, kAcSweepMissing, LineSeverity::Warning);
  return Head(s) + SweepTypeWord(s.Field(7)) + " " + s.Field(6) + " " + s.Field(4) + " " +
         s.Field(5) + std::string(kEnd);
}

std::string NetworkAnalysisAcLine(LineSource& s) {
  if (!s.Enabled()) return {};
  if (!AllGiven(s, {11, 12, 5, 6})) return Refuse(s, kAcSweepMissing, LineSeverity::Warning);
  // The runs are plain AC runs: the line is named after them, not after the analysis.
  return ".AC " + SweepTypeWord(s.Field(11)) + " " + s.Field(12) + " " + s.Field(5) + " " +
         s.Field(6) + std::string(kEnd);
}

std::string LargeSignalAcLine(LineSource& s) {
  if (!s.Enabled()) return {};
  if (!AllGiven(s, {7, 6, 4, 5})) return Refuse(s, kAcSweepMissing, LineSeverity::Warning);
  const std::string source = s.Given(13) ? s.Field(13) : std::string();
  // The fallback amplitude brings no blank of its own.
  const std::string amplitude = s.Given(12) ? s.Field(12) : std::string("1");
  // The source and amplitude are optional. Without a source its blank separators remain and the
  // amplitude follows them.
  return Head(s) + SweepTypeWord(s.Field(7)) + " " + s.Field(6) + " " + s.Field(4) + " " +
         s.Field(5) + " " + source + " " + amplitude + std::string(kEnd);
}

std::string AcSensitivityLine(LineSource& s) {
  if (!s.Enabled()) return {};
  std::string line = Head(s);
  const std::string name = s.Text(5);
  line += name.empty() ? NodePair(s.Text(2), s.Text(3), ", ") : s.OutputName(name);
  int given = 0;
  // Counts how many of the four AC values are given: 4 writes the AC part, 0 gives a plain DC
  // line, and 1 to 3 is refused before the complex results flag is touched.
  for (int id : {12, 27, 10, 11}) given += s.Given(id) ? 1 : 0;
  if (given > 0 && given < 4)
    return Refuse(s,
                  "Error in sensitivity specification.  All AC parameters must be given, or none.",
                  LineSeverity::Error);
  if (given == 4) {
    s.SetHasComplexResults(true);
    line += " AC " + SweepTypeWord(s.Field(27)) + " " + s.Field(12) + s.Field(10) + s.Field(11);
  } else {
    s.SetHasComplexResults(false);
  }
  return line + std::string(kEnd);
}

std::string NoiseLine(LineSource& s, const LineRules& rules) {
  if (!s.Enabled()) return {};
  std::string line = Head(s) + NodePair(s.Text(1), s.Text(2), ",");
  // The sweep values are not checked here, so unlike the AC sweep this line is written whether or
  // not they are given.
  line += s.Field(3) + " " + SweepTypeWord(s.Field(11)) + s.Field(6) + s.Field(4) + s.Field(5);
  if (rules.noiseSummaryAsValue) {
    // A count of 2 adds " 2", while 0 or a negative count adds nothing.
    if (s.Given(7) && s.Integer(7) > 0) line += s.Field(7);
  } else if (s.Given(7) && s.ReadsTrue(7)) {
    // A yes/no choice: the line always asks for one summary per point.
    line += " 1";
  }
  return line + std::string(kEnd);
}

std::string DistortionLine(LineSource& s) {
  if (!s.Enabled()) return {};
  if (!AllGiven(s, {8, 6, 4, 5}))
    return Refuse(s, "Some AC Distortion Sweep (.DISTO) parameters are not specified.",
                  LineSeverity::Warning);
  const std::string ratio = s.Given(7) ? s.Field(7) : std::string();
  return Head(s) + SweepTypeWord(s.Field(8)) + " " + s.Field(6) + " " + s.Field(4) + " " +
         s.Field(5) + " " + ratio + std::string(kEnd);
}

std::string PoleZeroLine(LineSource& s) {
  if (!s.Enabled()) return {};
  s.SetUseCircuitVariables(false);
  s.SetDisplayTable(true);
  // Id 2 comes before id 1 because the table numbers the reference input node first, while the
  // line wants the positive node first.
  std::string line = Head(s) + s.Field(2) + s.Field(1) + s.Field(3) + s.Field(4);
  // At most one transfer keyword is written, and current wins if both flags are set.
  if (s.FlagSet(6))
    line += s.FlagKeyword(6);
  else if (s.FlagSet(5))
    line += s.FlagKeyword(5);
  // Also at most one keyword, in the order poles only, zeros only, then both. With none set,
  // nothing is added.
  if (s.FlagSet(7))
    line += s.FlagKeyword(7);
  else if (s.FlagSet(8))
    line += s.FlagKeyword(8);
  else if (s.FlagSet(9))
    line += s.FlagKeyword(9);
  return line + std::string(kEnd);
}

std::string DcSweepLine(LineSource& s, const LineRules& rules) {
  if (!s.Enabled()) return {};
  // The trimmed text is tested rather than Given, so a value that is given but blank counts as
  // missing.
  const std::string name1 = Trimmed(s.Field(4)), start1 = Trimmed(s.Field(1)),
                    stop1 = Trimmed(s.Field(2)), step1 = Trimmed(s.Field(3));
  if (name1.empty() || start1.empty() || stop1.empty() || step1.empty())
    return Refuse(s, "Incomplete DC Sweep level 1 parameters .", LineSeverity::Warning);
  // The word is fixed as ".dc" and does not depend on the analysis name.
  std::string line = ".dc " + name1 + " " + start1 + " " + stop1 + " " + step1 + " ";
  if (rules.dcSecondLevel) {
    const std::string level2[] = {Trimmed(s.Field(9)), Trimmed(s.Field(6)), Trimmed(s.Field(7)),
                                  Trimmed(s.Field(8))};
    int present = 0;
    for (const std::string& piece : level2) present += piece.empty() ? 0 : 1;
    // The second level is written whole or not at all. An incomplete one only brings a warning and
    // the first level's line is still returned, whereas an incomplete first level refuses the
    // line.
    if (present == 4)
      line += level2[0] + " " + level2[1] + " " + level2[2] + " " + level2[3] + " ";
    else if (present > 0)
      s.Report("Incomplete DC Sweep level 2 parameters .", LineSeverity::Warning);
  }
  return line + std::string(kEnd);
}

std::string DcSensitivityLine(LineSource& s) {
  if (!s.Enabled()) return {};
  std::string line = Head(s);
  const std::string name = s.Text(5);
  line += name.empty() ? NodePair(s.Text(2), s.Text(3), ", ") : s.OutputName(name);
  // The flag is set on every call, and the warning appears only if it does not then read as set.
  // Either way the line is written and results are marked as not complex.
  if (!s.SetFlagTrue(16))
    s.Report("AC sensitivity analysis is not supported.", LineSeverity::Warning);
  s.SetHasComplexResults(false);
  s.SetDisplayTable(true);
  return line + std::string(kEnd);
}

std::string TransferFunctionLine(LineSource& s) {
  if (!s.Enabled()) return {};
  std::string line = Head(s);
  const std::string source = s.Text(3);
  // A named output source takes precedence over the node pair and goes through OutputName.
  line += source.empty() ? NodePair(s.Text(1), s.Text(2), ",") : s.OutputName(source);
  line += s.Field(4) + std::string(kEnd);
  s.SetDisplayTable(true);
  return line;
}

std::string MonteCarloOpLine(LineSource& s) {
  if (!s.Enabled()) return {};
  if (!s.Given(51)) return Refuse(s, kMcPointsMissing, LineSeverity::Error);
  // Head is not used because its blank would double the one in the field: a count of 5 gives ".MC
  // 5 op".
  return "." + std::string(s.Name()) + s.Field(51) + " op" + std::string(kEnd);
}

std::string MonteCarloDcLine(LineSource& s) {
  if (!s.Enabled()) return {};
  if (Trimmed(s.Field(24)).empty() || !AllGiven(s, {21, 22, 23}))
    return Refuse(s, kDcSweepMissing, LineSeverity::Error);
  if (!s.Given(52)) return Refuse(s, kMcPointsMissing, LineSeverity::Error);
  // The property is attached to the device before the sweep range. Device R1, property w, a range
  // of 0 to 5 by .1 and 5 points give ".MC 5 dc  R1.w 0 5 .1".
  return "." + std::string(s.Name()) + s.Field(52) + " dc " + s.Field(24) + PropertySuffix(s, 26) +
         s.Field(21) + s.Field(22) + s.Field(23) + std::string(kEnd);
}

std::string MonteCarloAcLine(LineSource& s) {
  if (!s.Enabled()) return {};
  // Tests the text, not Given, so a given but empty value is refused here as well.
  if (s.Text(53).empty()) return Refuse(s, kMcPointsMissing, LineSeverity::Error);
  for (int id : {37, 36, 34, 35})
    if (s.Text(id).empty()) return Refuse(s, kAcSweepMissing, LineSeverity::Error);
  return "." + std::string(s.Name()) + s.Field(53) + " ac " + SweepTypeWord(s.Field(37)) + " " +
         s.Field(36) + " " + s.Field(34) + " " + s.Field(35) + std::string(kEnd);
}

std::string MonteCarloTranLine(LineSource& s) {
  enum { kPoints = 1, kStart = 11, kStop = 12, kStep = 13, kMax = 14, kUic = 15 };
  if (!s.Enabled()) return {};
  if (!s.Given(kPoints)) return Refuse(s, kMcPointsMissing, LineSeverity::Error);
  if (!s.Given(kStop))
    return Refuse(s,
                  "Stop time is required for monte carlo transient analysis.  Use 'Set Up "
                  "Simulations' to fix.",
                  LineSeverity::Error);
  // Same fallback as in TransientLine: the maximum step is stored as the step, and having neither
  // is refused.
  if (!s.Given(kStep)) s.SetRealFromText(kStep, s.Field(kMax));
  if (!s.Given(kStep))
    return Refuse(s,
                  "Step ceiling is required for monte carlo transient analysis.  Use 'Set Up "
                  "Simulations' to fix.",
                  LineSeverity::Error);
  const bool hasMax = !s.Text(kMax).empty();
  // No 0 is filled in for the start here, so a maximum step without one would land in the start's
  // place. Such input is refused instead.
  if (hasMax && s.Text(kStart).empty())
    return Refuse(s,
                  "Start time is required if maximum step is used for monte carlo transient "
                  "analysis.  Use 'Set "
                  "Up Simulations' to fix.",
                  LineSeverity::Error);
  std::string line =
      "." + std::string(s.Name()) + s.Field(kPoints) + " tran" + s.Field(kStep) + s.Field(kStop);
  if (s.Given(kStart)) line += s.Field(kStart);
  if (hasMax) line += s.Field(kMax);
  if (s.Given(kUic)) {
    // The mark follows the given flag even when it is false and writes no keyword.
    line += s.FlagKeyword(kUic);
    s.MarkUseIC();
  }
  return line + std::string(kEnd);
}

std::string SteppedTransientLine(LineSource& s) {
  enum {
    kDevice = 1,
    kFrom = 2,
    kTo = 3,
    kBy = 4,
    kStart = 5,
    kStop = 6,
    kStep = 7,
    kMax = 8,
    kUic = 9,
    kProperty = 13
  };
  if (!s.Enabled()) return {};
  if (!s.Given(kStop))
    return Refuse(s,
                  "Stop time is required for parameterized transient analysis.  Use 'Set Up "
                  "Simulations' to fix.",
                  LineSeverity::Error);
  // Runs before the sweep checks, so the step may already be changed in the source when the line
  // is refused further down.
  if (!s.Given(kStep)) s.SetRealFromText(kStep, s.Field(kMax));
  if (!s.Given(kStep))
    return Refuse(s,
                  "Step ceiling is required for parameterized transient analysis.  Use 'Set Up "
                  "Simulations' to fix.",
                  LineSeverity::Error);
  if (!AllGiven(s, {kDevice, kFrom, kTo, kBy}))
    return Refuse(s, "Some DC Sweep parameters are not specified for parameterized transient.",
                  LineSeverity::Error);
  // As in the Monte Carlo line, the start has to be present to hold its position before the
  // maximum step.
  if (s.Given(kMax) && !s.Given(kStart))
    return Refuse(
        s,
        "Start time is required if maximum step is used for parameterized transient analysis.  Use "
        "'Set Up Simulations' to fix.",
        LineSeverity::Error);
  // The device sweep comes first, then step and stop of the run. Device R1, property w, 1 to 10 by
  // 1, step 10u and stop 1m give ".steptran  R1.w 1 10 1 10u 1m".
  std::string line = Head(s) + s.Field(kDevice) + PropertySuffix(s, kProperty) + s.Field(kFrom) +
                     s.Field(kTo) + s.Field(kBy) + s.Field(kStep) + s.Field(kStop);
  if (s.Given(kStart)) line += s.Field(kStart);
  if (s.Given(kMax)) line += s.Field(kMax);
  // Marks the initial conditions whenever the flag is given, even as false, unlike TransientLine.
  if (s.Given(kUic)) {
    line += s.FlagKeyword(kUic);
    s.MarkUseIC();
  }
  return line + std::string(kEnd);
}

std::string SteppedAcLine(LineSource& s) {
  if (!s.Enabled()) return {};
  // The frequency values are checked before the device sweep, so when both are incomplete only the
  // AC message is shown.
  if (!AllGiven(s, {17, 16, 14, 15})) return Refuse(s, kAcSweepMissing, LineSeverity::Error);
  if (!AllGiven(s, {1, 3, 4, 5})) return Refuse(s, kDcSweepMissing, LineSeverity::Error);
  // The device sweep precedes the frequency sweep. The property is optional and leaves no gap when
  // absent.
  return Head(s) + s.Field(1) + PropertySuffix(s, 2) + s.Field(3) + s.Field(4) + s.Field(5) + " " +
         SweepTypeWord(s.Field(17)) + " " + s.Field(16) + " " + s.Field(14) + " " + s.Field(15) +
         std::string(kEnd);
}

}  // namespace common
