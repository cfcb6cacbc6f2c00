#pragma once
// The SPICE control lines of the analyses, built the same way in both deliverables from what
// an analysis answers about its parameter values (LineSource). What differs between the
// deliverables is either in their LineSource (how a field treats commas, the caption of a
// refusal, how an output name is translated, what the use-.IC mark does without an owner) or
// in LineRules.
//
// Every line ends with "\r\n". A disabled analysis gives "" and shows nothing. A refusal
// shows its message once through Report and gives "".
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

enum class LineSeverity { Warning, Error };

class LineSource {
 public:
  virtual ~LineSource() = default;

  virtual bool Enabled() const = 0;
  // The descriptor's name ("TRAN", "AC", ...).
  virtual std::string_view Name() const = 0;

  // Parameter pieces by descriptor id. Text: the value's text for the line ("" when not
  // given; a flag gives its keyword when set). Field: a blank followed by Text, as the
  // deliverable writes numbers into lines.
  virtual std::string Text(int id) const = 0;
  virtual std::string Field(int id) const = 0;
  virtual bool Given(int id) const = 0;
  // A blank and the keyword when the flag is set, else "".
  virtual std::string FlagKeyword(int id) const = 0;
  // The flag reading of the last entry with the id.
  virtual bool FlagSet(int id) const = 0;
  // The value read as a yes/no choice: without text, its integer is 1; otherwise its text
  // begins with t, y or 1 (any case). False when not given.
  virtual bool ReadsTrue(int id) const = 0;
  virtual std::int64_t Integer(int id) const = 0;

  // The value's text read as a real number (leading blanks dropped; "" leaves it not given).
  virtual void SetRealFromText(int id, std::string_view text) = 0;
  // Sets a flag true; answers whether it then reads as set.
  virtual bool SetFlagTrue(int id) = 0;

  // The generic line: the values in order, whether each is present, given and settable, and
  // the id of its entry.
  virtual int ValueCount() const = 0;
  virtual bool ValueWritten(int k) const = 0;
  virtual int ValueId(int k) const = 0;

  // An output variable entered by the user, in the netlist's naming.
  virtual std::string OutputName(std::string_view name) = 0;
  virtual void Report(std::string_view message, LineSeverity severity) = 0;
  // A transient-type line wrote its "uic" field: the deck needs the project's ".IC" line.
  virtual void MarkUseIC() = 0;

  // Presentation flags that some lines change.
  virtual void SetHasComplexResults(bool value) = 0;
  virtual void SetUseCircuitVariables(bool value) = 0;
  virtual void SetDisplayTable(bool value) = 0;
};

struct LineRules {
  // Noise: append the "ptspersum" field when its integer is above 0 (else " 1" when it
  // reads true).
  bool noiseSummaryAsValue = false;
  // DC sweep: write the second sweep level too.
  bool dcSecondLevel = false;
};

// The sweep type word: the field without leading blanks, cut to three characters
// ("Decade" -> "Dec", "dec" and "DEC" stay).
std::string SweepTypeWord(std::string_view field);

// "." + name + " " + the field of every written value + "\r\n".
std::string GenericLine(LineSource& s);

std::string TransientLine(LineSource& s);
std::string FourierLine(LineSource& s);
// Show, show-model (and the schematic control's linearize): "." + name + " " + field 1.
std::string ListLine(LineSource& s);

std::string AcSweepLine(LineSource& s);
std::string LargeSignalAcLine(LineSource& s);
// The ".AC" line of each run of a network analysis's sequence.
std::string NetworkAnalysisAcLine(LineSource& s);
std::string AcSensitivityLine(LineSource& s);
std::string NoiseLine(LineSource& s, const LineRules& rules);
std::string DistortionLine(LineSource& s);
std::string PoleZeroLine(LineSource& s);

std::string DcSweepLine(LineSource& s, const LineRules& rules);
std::string DcSensitivityLine(LineSource& s);
std::string TransferFunctionLine(LineSource& s);

std::string MonteCarloOpLine(LineSource& s);
std::string MonteCarloDcLine(LineSource& s);
std::string MonteCarloAcLine(LineSource& s);
std::string MonteCarloTranLine(LineSource& s);
std::string SteppedTransientLine(LineSource& s);
std::string SteppedAcLine(LineSource& s);

}  // namespace common
