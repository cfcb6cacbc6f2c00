// Preparing a deck text for the engine: lines, safety filtering and the analyses to run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xspice {

struct Analysis {
    std::string command;  // ngspice command without the "bg_" prefix: "tran 1u 3m"
    int kind = -1;        // result type code when the command alone decides it (two-source DC: 21)
    bool listing = false; // .show / .showmod: "command" is "show <list>" or "showmod <list>"
};

struct PreparedDeck {
    std::vector<std::string> lines;     // circuit lines for ngSpice_Circ, title first, ".end" last
    std::vector<Analysis> analyses;     // in deck order
    std::vector<std::string> errors;    // texts for SendError (refused or removed lines)
};

// Splits at CR, LF or CRLF; a trailing line end gives no empty last line.
std::vector<std::string> SplitDeckLines(std::string_view text);

// The deck's path to ngspice:
//   1. split into lines;
//   2. remove control-language blocks (.control/.exec ... .endc): a deck never runs engine commands;
//   3. (the dialect translation of the program's deck forms into ngspice's goes here, between the
//      filtered lines and the extraction of the analyses);
//   4. take the analysis lines out (they run one by one as background commands, in deck order);
//   5. make sure of a non-empty title line and a final ".end".
PreparedDeck PrepareDeck(std::string_view text, bool wideData);

// True when every character of an engine command argument is one that cannot change what the
// command does (no redirection, quoting, variable or command substitution).
bool IsSafeCommandText(std::string_view text);

// Device and parameter names accepted in commands built from names.
bool IsSafeName(std::string_view name);

}  // namespace xspice
