#pragma once
// The standard 1% resistor values the program rounds resistances to: the E96 series over five
// decades from 10.0 to 976000 ohms, then eight values from 1000000 to 2000000 (488 in all).
// The main window's hidden list shows them; the circuit window's rounding and the wizards use
// the same list.
#include <string>
#include <vector>

namespace zantrax {

// The values as the list holds them, in order: "10.0" to "97.6" with one decimal, whole numbers
// from "100" on.
std::vector<std::string> StandardResistorValues();

// The nearest value of the list: 0 gives 0, values of the last entry (2000000) and above the
// last entry, values below the first (10, negative values among them) the first; otherwise the
// largest entry not above the value and the next one are compared and the nearer wins, a tie
// going to the larger.
double RoundToStandardValue(double value);

}  // namespace zantrax
