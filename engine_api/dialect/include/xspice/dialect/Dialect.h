// Translation of the program's deck dialect into ngspice's, and the plan of the runs that perform
// the deck's analyses (including those ngspice lacks: Monte Carlo, stepped transient and AC,
// parameter DC sweeps, large-signal AC, linearized transient, Fourier, device listings).
// Everything here is a pure function of the deck text and the options.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace xspice::dialect {

struct Options {
  bool deepData = false;
  bool wideData = false;
  uint32_t seed = 1;  // Monte Carlo random source; the same seed repeats the same runs
  // Reads a file the deck names (d_source stimulus files, digital source tables written to a
  // file): false when it cannot be read. Without a reader such files reach ngspice as named.
  std::function<bool(const std::string& path, std::string* text)> readFile;
  // Folder in which the caller writes Translation::files; the deck names them there (an empty
  // folder: by their bare names).
  std::string fileFolder;
};

// A file the translated deck names, to be written before the deck runs.
struct GeneratedFile {
  std::string path;  // fileFolder + "/" + name
  std::string text;
};

// One engine step of a run: commands that set the circuit up, then one analysis command.
struct Step {
  std::vector<std::string> setup;  // "alter r1 resistance = 1.05e+03", "altermod dmod is = 1e-14"
  std::string command;             // "tran 1e-05 0.001 0 1e-06 uic" (no "bg_" prefix)
  // For runs whose steps each give one point (Monte Carlo OP, emulated DC sweeps): the reference
  // value of that point (run index, swept value). Unused otherwise.
  double reference = 0.0;
};

enum class Family {
  Plain,       // one ngspice analysis, streamed as ngspice plots it
  Listing,     // .SHOW / .SHOWMOD: command is "show <list>" or "showmod <list>"
  Fourier,     // .FOUR: command is "fourier <f> <outputs>", run after the deck's transient
  Linearize,   // .LINEARIZE: command is "linearize", run after the deck's transient
  Sweep,       // emulated DC sweep of a device property: one point per step
  Stepped,     // .steptran / .stepAC: one ngspice analysis per step, all in one result
  MonteCarlo,  // .MC: one ngspice analysis per run (one point per run for OP)
  LargeAC,     // .LargeAC: an open-ended transient driven by a sine the program retunes
  Scenarios,   // .SCENARIOS: the deck's one analysis once per scenario, each step an analysis of
               // its own (BeginSim ... EndSim) with the scenario's values set up before it
};

struct Run {
  Family family = Family::Plain;
  int kind = -1;     // result type code for BeginSim (an XsAnalysisKind); -1: from the ngspice plot
  std::string name;  // BeginSim name ("MC", "steptran", "SHOW", ...); empty: from the plot
  std::vector<Step> steps;  // all streamed inside one BeginSim ... EndSim (Scenarios: one each)
  std::vector<std::string> after;  // commands after the last step ("reset")
  bool pointPerStep = false;       // each step gives one point with Step::reference
  std::string source;              // LargeAC: the driven source; its amplitude in amplitude
  double amplitude = 0.0;
  double fstart = 0.0, fstop = 0.0;
};

// A fuse: ngspice sees a plain resistor of the intact value; the engine watches the current and
// latches the broken value once |i| exceeds the threshold.
// Inside subcircuits there is one record per instance, with ngspice's hierarchical names.
struct Fuse {
  std::string device;  // the deck's device as ngspice names it, lower case ("rf1", "r.x1.rf1")
  std::string
      latch;  // the latch node: above 0.4 V the fuse has blown ("zx_rf1_fs", "x1.zx_rf1_fs")
  std::string latchResistor;  // its discharge resistor, whose current is v(latch) / 1e15
  double intact = 0.0, broken = 0.0, threshold = 0.0;
};

struct Translation {
  std::vector<std::string>
      lines;              // circuit for ngSpice_Circ: title first, ".end" last, no analyses
  std::vector<Run> runs;  // in deck order
  std::vector<std::string> errors;  // SendError texts: refused or unsupported forms
  std::vector<std::string> notes;   // SendLine texts: forms changed in meaning the user should know
  std::map<std::string, std::string>
      vectorNames;  // ngspice vector (lower case) -> deck name; "" drops it
  // Deck device (lower case; inside subcircuits in ngspice's form "r.x1.rf1") -> ngspice device.
  std::map<std::string, std::string> deviceNames;
  // Every device of the flattened circuit as ngspice names it ("r1", "r.x1.r2", "r.x1.x2.r3").
  std::vector<std::string> flatDevices;
  // Nodes outside subcircuit definitions whose names hold a dot (lower case, deck order):
  // ngspice names their vectors as it names nodes inside subcircuit instances ("n.1").
  std::vector<std::string> dottedNodes;
  std::vector<Fuse> fuses;
  std::vector<GeneratedFile> files;
  // Names the translation made up (lower case, as ngspice prints them: "zx_gnd", "srf1") -> the
  // program's name they stand for ("GND", "RF1"), for ngspice's messages.
  std::map<std::string, std::string> madeUpNames;
};

// Translates deck lines (title first; control-language blocks already removed).
Translation Translate(const std::vector<std::string>& lines, const Options& options);
// The same from a whole deck text (split at CR, LF and CRLF).
Translation TranslateText(std::string_view text, const Options& options);

// The name the deck used for an ngspice vector name (as ngspice writes it): unchanged when the
// translation did not rename it; empty when the vector is one of the translation's helpers.
std::string MapVectorBack(const Translation& t, std::string_view ngName);
// The ngspice device name for a device named as in the deck ("T1" -> "kt1"); lower case.
std::string MapDeviceName(const Translation& t, std::string_view deckName);
// The ngspice device a name of the program's addresses (lower case): a plain name ("R1"); a device
// inside subcircuits as a path ("x1:r2", "x1:x2:r3") or as letter, path and the name without its
// letter ("r:x1:2", "s:xf1:w1"); letter and part reference ("r:S1": the device of that letter
// inside the part's subcircuit instance xs1 when it holds exactly one, else the device rs1).
// Devices the translation replaced are addressed through their replacements (devices: the
// Translation's deviceNames, flat: its flatDevices). A name none of the forms finds comes back in
// ngspice's form, for the engine to refuse.
std::string ResolveDeviceName(std::string_view name,
                              const std::map<std::string, std::string>& devices,
                              const std::vector<std::string>& flat);

// ---- Numbers ----
// One number text in the program's reading made safe for ngspice: upper-case lone "M" becomes
// "Meg", a D exponent becomes E, a comma between digits a period (when commaIsDecimal). Texts that
// are not numbers are returned unchanged. nonFinite is set for inf/nan texts.
std::string NormalizeNumber(std::string_view text, bool commaIsDecimal, bool* nonFinite = nullptr);
// Reads a number as ngspice does after NormalizeNumber (suffixes T G Meg K m u n p f mil); false
// when the text is not a number.
bool ReadNumber(std::string_view text, double* value);

// The text of a d_source stimulus file as the program writes it (bare states "0 1", upper-case
// strengths "1S 0Z", X for unknown) in ngspice's reading: every state value plus strength ("1s",
// "0z", "Uu"); comment lines kept; time values normalised like other numbers.
std::string RewriteStimulusText(std::string_view text);

// ---- Tolerances and the random source ----
enum class Distribution { Uniform, Gaussian, Extremes };

struct Tolerance {
  bool given = false;
  double value = 0.0;  // percent when percent is set, else absolute
  bool percent = false;
  int group = -1;  // -1: no group
  Distribution distribution = Distribution::Uniform;
};

// "p = v dev[/g] t[%] [/dist] lot[/g] t[%] [/dist]" on a model parameter.
struct ToleranceClause {
  std::string parameter;  // lower case
  double nominal = 0.0;
  Tolerance dev, lot;
};

// Takes the tolerance clauses out of the parameter text of a model card (after the type word);
// the cleaned text keeps every plain assignment.
std::string StripToleranceClauses(std::string_view params, std::vector<ToleranceClause>* clauses);

// The runtime generator the program's own Monte Carlo uses: integers 0..32767 from a seed.
class RandomSource {
 public:
  explicit RandomSource(uint32_t seed) : state_(seed) {}
  int Next();
  double Uniform() { return Next() / 32767.0; }
  double Gaussian();  // polar method, mean 0, deviation 1
 private:
  uint32_t state_;
  double lastS_ = -1.0;
};

// The relative (percent) or absolute deviation of one draw: uniform (u - 0.5) * tol, Gaussian
// g / 6 * tol, extremes +tol or -tol (u > 0.5 gives +). draw is u for uniform and extremes, g for
// Gaussian. A percent tolerance gives a fraction of the nominal (5 % -> 0.05 * ...).
double Deviation(const Tolerance& t, double draw);

// ---- Results of ngspice's text commands ----
struct FourierRow {
  int harmonic = 0;
  double frequency = 0, magnitude = 0, phase = 0, normMagnitude = 0, normPhase = 0;
};
struct FourierTable {
  std::string output;  // "v(3)"
  double thd = 0.0;
  std::vector<FourierRow> rows;
};
// Parses the text of ngspice's "fourier" command (one or more tables).
std::vector<FourierTable> ParseFourierText(std::string_view text);

}  // namespace xspice::dialect
