// xspice_record <deck file> <recording file>: runs a deck through the engine library and writes
// the callback stream as a recording (fixtures for the program's session code).
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

#include <cstdio>
#include <fstream>
#include <sstream>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: xspice_record <deck> <recording>\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text;
  {
    xspice::Recorder rec;
    ipc_run_simulation(0, 0, 0, ss.str().c_str());
    text = rec.Text();
  }
  ipc_shutdown_engine();
  std::ofstream out(argv[2], std::ios::binary);
  out << text;
  return out ? 0 : 1;
}
