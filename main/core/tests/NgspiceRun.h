#pragma once
// Runs the ngspice program in batch mode for the tests that check decks against the engine.
#include <string>

namespace zantrax::testing {

// The ngspice program: $ZX_NGSPICE, or /usr/bin/ngspice.
std::string NgspicePath();

// Runs ngspice in batch mode on the deck (an argument vector, no shell) inside dir, with
// its output in dir/out.txt. Returns the exit status, or -1 when it could not be run or
// did not finish within the time limit (it is killed then).
int RunNgspice(const std::string& dir, const std::string& deck, std::string& output);

// The number after "name = " on the first line that holds it, or NaN.
double ReportedValue(const std::string& output, const std::string& name);

}  // namespace zantrax::testing
