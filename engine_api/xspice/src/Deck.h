// Preparing a deck text for the engine: lines, safety filtering and the analyses to run.
#pragma once

#include "xspice/dialect/Dialect.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace xspice {

struct Analysis {
  std::string command;  // ngspice command without the "bg_" prefix: "tran 1u 3m"
  int kind = -1;  // the XsAnalysisKind when the command alone decides it (a two-source DC sweep);
                  // -1: the plot's
  bool listing = false;  // .show / .showmod: "command" is "show <list>" or "showmod <list>"
  // Extended analyses (Monte Carlo, stepped runs, emulated sweeps) are several engine commands
  // streamed as one result.
  std::string name;  // BeginSim name; empty: ngspice's plot name
  std::vector<std::string>
      setup;                  // engine commands before the analysis ("alter r1 resistance = 2000")
  bool join = false;          // continues the result of the analysis before (no EndSim/BeginSim)
  bool hasReference = false;  // every point of this command gets reference as its reference value
  double reference = 0.0;
  bool fourier = false;    // "command" is a fourier command whose text table is the result
  bool linearize = false;  // "command" is linearize; the new plot is the result
  // A step of a Monte Carlo, stepped, swept or scenario run: its set-up carries every value it
  // needs, so any engine process with the circuit loaded runs it alike.
  bool shareable = false;
  // The run of the plan the step belongs to: the consecutive shareable steps of one run are
  // shared between the processes together.
  int family = -1;
};

struct PreparedDeck {
  std::vector<std::string> lines;   // circuit lines for ngSpice_Circ, title first, ".end" last
  std::vector<Analysis> analyses;   // in deck order
  std::vector<std::string> errors;  // texts for SendError (refused or removed lines)
  std::vector<std::string> notes;   // texts for SendLine (forms whose meaning changed)
  // Vector names as the engine sends them -> the names the deck used ("" drops the vector).
  std::map<std::string, std::string> names;
  // Device names of the deck (lower case) -> the ngspice devices the translation made of them.
  std::map<std::string, std::string> devices;
  std::vector<xspice::dialect::Fuse> fuses;  // fuses the translation made into latched switches
  // Every device of the flattened circuit in ngspice's names, for resolving hierarchical names.
  std::vector<std::string> flatDevices;
  // Vectors (as the engine names them after mapping, deep form) sent even without deep data:
  // the fuses' latches, whose state the library reads from the stream.
  std::vector<std::string> keep;
  // Sources driven by .LargeAC runs (ngspice names, deck order) with their amplitude and start
  // frequency: the program retunes them by "freq" and "td".
  struct SweptSine {
    std::string source;
    double amplitude = 0.0, frequency = 0.0;
  };
  std::vector<SweptSine> sweptSines;
  std::map<std::string, std::string> madeUpNames;  // see xspice::dialect::Translation
  bool scenarios = false;                          // the plan holds a run of scenarios (.SCENARIOS)
};

// Splits at CR, LF or CRLF; a trailing line end gives no empty last line.
std::vector<std::string> SplitDeckLines(std::string_view text);

// The deck's path to ngspice:
//   1. split into lines;
//   2. remove control-language blocks (.control/.exec ... .endc): a deck never runs engine
//   commands;
//   3. translate the program's deck forms into ngspice's (xspice::dialect), which also takes the
//      analysis lines out (they run one by one, in deck order) and plans the extended analyses;
//   4. refuse analysis commands holding characters the engine would read as commands;
//   5. make sure of a non-empty title line and a final ".end".
// seed: the random source of engine-side Monte Carlo runs.
PreparedDeck PrepareDeck(std::string_view text, bool wideData, uint32_t seed = 1);

// The private folder in which decks' generated files (rewritten stimulus files) are written.
std::string DeckFileFolder();

// True when every character of an engine command argument is one that cannot change what the
// command does (no redirection, quoting, variable or command substitution).
bool IsSafeCommandText(std::string_view text);

// Device and parameter names accepted in commands built from names.
bool IsSafeName(std::string_view name);

}  // namespace xspice
