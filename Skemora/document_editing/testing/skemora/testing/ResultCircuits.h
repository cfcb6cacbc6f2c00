#pragma once
// Circuits for the tests of results shown on the schematic and of editing, drawn as an editor
// leaves them and handed over as circuit text.
#include <string>

namespace skemora::testing {

// V1 (5 V DC) across R1 and R2 (1 kOhm each) in series; V1's plus pin and R1 on net "in", the
// middle net "mid", V1's minus pin and R2 on the ground GND1.
std::string DividerText();

// A ladder of n resistors of 1 kOhm from a 1 V source, n / 2 rungs: R<k> in series, each
// rung's net also through Rg<k> to a ground of its own.
std::string LadderText(int n);

// V1 and a chain of resistors R1…Rn from its plus pin back to the ground GND1, laid out in
// columns of 50, as the control writes it.
std::string ResistorChainText(int resistors);

// V1 into R1 and back through the ground GND1, wired by segments; R1's symbol "S10" has its
// pins at (0, 0) and (10, 0), which are (0, 0) and (30, 0) of the part, placed at (960, 480).
std::string ScaledPartText();

}  // namespace skemora::testing
