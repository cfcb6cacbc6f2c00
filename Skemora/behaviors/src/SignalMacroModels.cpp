// The signal macro-models of fixed topology: peak detector, sample-and-hold, Schmitt trigger,
// voltage and current noise sources. Each reads its raw values (formulas are not evaluated).
// Nodes 100 and 200 are the input and output (the current noise source's terminals 300 and
// 400); the small numbers are internal.
#include <algorithm>
#include <string>

#include "skemora/FillIn.h"
#include "platform/Messages.h"
#include "skemora/CParamMacroBehavior.h"
#include "MacroModelLines.h"

namespace skemora {

namespace {

using behaviors_detail::FillIn;

constexpr std::string_view kEqualLevels =
    "Schmitt trigger named %s: output levels VO1 and VO2 must differ.  Schmitt trigger "
    "generation aborted";

using macro_lines::f;
using macro_lines::Lines;

// The noise cell: a DC current through a diode whose flicker noise the output source scales.
// The diode sits on the current's node, so the bias reaches it; VTEST senses the noise
// current coupled through CNE.
std::string NoiseSource(CParamMacroBehavior& b, const char* nodes, const std::string& bias,
                        const std::string& output, double gain) {
  const double freq = b.RealParam(2);
  Lines line;
  line(".SUBCKT " + b.GetName() + nodes);
  line("*               +   -");
  line("IDC 0 1 " + bias);
  line("CNE 1 2 1GF");
  line("VTEST 2 0 DC=0 AC=0");
  line("DIODE 1 0 DIODE");
  line(".MODEL DIODE D (AF=1 KF=" + f(freq * 3.2e-19) + ")");
  line(output + f(gain));
  line(".ENDS " + b.GetName());
  return line.out;
}

}  // namespace

std::string CPEAKBehavior::GetSubcircuitText() {
  const double period = RealParam(1), rin = RealParam(2), rout = RealParam(3);
  const std::string name = GetName();
  Lines line;
  line("* Peak Dectector Model *");
  line("  ");
  line(".SUBCKT " + name + " 100 200");
  line("* 100= Input node, 200= Output node");
  line("RIN 100 0 " + f(rin));
  line("E1 3 0 100 0 1");
  line("D1 3 4 DIODE");
  line("R1 4 0 " + f(period * 100 * 1000000));
  line("C1 4 0 " + f(0.000001));
  line(".MODEL DIODE D (N=0.001)");
  line("EOUT 5 0 4 0 1");
  line("R2 200 0 1G");
  line("ROUT 5 200 " + f(rout));
  line(".ENDS " + name);
  return line.out;
}

std::string CSAMPLEBehavior::GetSubcircuitText() {
  const double rin = RealParam(1), rout = RealParam(2), sampling = RealParam(3),
               input = RealParam(4);
  const std::string name = GetName();
  Lines line;
  line("* Sample-and-Hold Circuit Model *");
  line(".SUBCKT " + name + " 100 200");
  line("* 100= Input node for input signal");
  line("* 200= Output node for sampled signal");
  line("RIN 100 0 " + f(rin));
  line("RS 3 0 1");
  line("E1 5 0 100 0 1");
  line("BG1 5 6 I=0 + 1 * V(5,6) * V(3,0)");
  line("R1 6 0 " + f(input * 100 * 1000000));
  line("C1 6 0 " + f(0.000001));
  line("VS 3 0 PULSE(0 1E3 0 0 0 " + f(sampling * 0.01) + " " + f(sampling) + ")");
  line("EOUT 7 0 6 0 1");
  line("R2 200 0 1e9");
  line("ROUT 7 200 " + f(rout));
  line(".ENDS " + name);
  return line.out;
}

std::string CSCHMITTBehavior::GetSubcircuitText() {
  const double vi1 = RealParam(1), vi2 = RealParam(2), vo1 = RealParam(3), vo2 = RealParam(4),
               rin = RealParam(5), rout = RealParam(6);
  const bool inverting = ParamOrDefault(7, false).GetFlag();
  const double dx = std::max(vi1, vi2) - std::min(vi1, vi2);
  const double dy = std::max(vo1, vo2) - std::min(vo1, vo2);
  if (dy == 0) {
    platform::Alert(FillIn(kEqualLevels, {title}));
    return {};
  }
  const double xc = (vi2 + vi1) * 0.5 * 10000000;
  const double yc = (vo2 + vo1) * 0.5;
  const double k = dx / dy * 10000000;
  const double h = dy * 0.5;
  const double s = inverting ? 1.0 : -1.0;
  const std::string name = GetName();
  Lines line;
  line("* Schmitt Trigger Model *");
  line(".SUBCKT " + name + " 100 200");
  line("* 100= Input node,  200= Output node");
  line("RIN 100 0 " + f(rin));
  line("BE1 3 0 V=" + f(xc) + " + -1e7 * V(100) + " + f(k) + " * V(4)");
  line("R1 3 4 1T");
  line("C1 4 0 10F");
  line("D1 4 5 SWITCH");
  line("V1 5 0 " + f(h));
  line("D2 6 4 SWITCH");
  line("V2 6 0 " + f(-h));
  line(".MODEL SWITCH D (IS=10U N=0.001)");
  line("BEOUT 7 0 V=" + f(yc) + " + " + f(s) + " * V(4)");
  line("R2 200 0 1G");
  line("ROUT 7 200 " + f(rout));
  line(".ENDS " + name);
  return line.out;
}

std::string CVNOISEBehavior::GetSubcircuitText() {
  return NoiseSource(*this, " 100 200", f(3.125e-6), "HOUT 100 200 VTEST ", RealParam(1) * 1e12);
}

std::string CANOISEBehavior::GetSubcircuitText() {
  return NoiseSource(*this, " 300 400", f(7.8125e-7), "FOUT 300 400 VTEST ", RealParam(1) * 2e12);
}

}  // namespace skemora
