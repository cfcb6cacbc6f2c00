#pragma once

namespace zantrax {

// Runs the program: application, main window, event loop. Command-line arguments are
// passed to Qt only; the program itself reads none.
int RunTestZantrax(int argc, char** argv);

}  // namespace zantrax
