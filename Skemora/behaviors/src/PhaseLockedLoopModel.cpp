// The analog phase-locked loop: an input comparator (node 103), a multiplying phase detector
// (107), one of four loop filters (to 108), and a VCO whose integrator (114) drives a triangle
// wave (115) and a square wave (117) that feeds back to the detector. Raw values are read.
//
// For the engine: R3 joins the VCO's threshold clamp with 1 ohm, since a larger one loses
// against the conductance the engine puts across every junction, and the VCO is started by
// ".ic" (empty integrator, square wave high), since its integrator has no DC path.
#include <array>
#include <string>

#include "skemora/FillIn.h"
#include "platform/Messages.h"
#include "skemora/CParamMacroBehavior.h"
#include "skemora/DocumentContext.h"
#include "MacroModelLines.h"

namespace skemora {

namespace {

using behaviors_detail::FillIn;

using macro_lines::f;
using macro_lines::Lines;

constexpr double kPi = 3.141592654;

// 1 simple RC, 2 lag-lead, 3 active RC, 4 ideal integrator. Flags the part gives decide when
// one of them is true; otherwise the defaults of the flags it does not give.
int FilterType(CParamMacroBehavior& b) {
  std::array<bool, 4> given{}, defaults{};
  for (int k = 0; k < 4; ++k) {
    const CValue* stored = b.FindParamValue(13 + k);
    const bool isGiven = stored && stored->IsGiven();
    // A default is read as given, so its text decides.
    CValue flag = b.ParamOrDefault(13 + k, false);
    flag.SetGiven(true);
    const bool value = flag.GetFlag();
    given[k] = isGiven && value;
    defaults[k] = !isGiven && value;
  }
  const auto anyTrue = [](const std::array<bool, 4>& set) {
    return set[0] || set[1] || set[2] || set[3];
  };
  const std::array<bool, 4>& deciding = anyTrue(given) ? given : defaults;
  int chosen = 0, trueCount = 0;
  for (int k = 0; k < 4; ++k)
    if (deciding[k]) {
      chosen = k + 1;
      ++trueCount;
    }
  if (trueCount == 1) return chosen;
  platform::Alert(
      "At least one, and only one filter type can be chosen.  Setting filter type to passive "
      "simple RC low-pass by default.");
  return 1;
}

}  // namespace

std::string CAPPLBehavior::GetSubcircuitText() {
  const double rin = RealParam(1), r1 = RealParam(2), r2 = RealParam(3), c1 = RealParam(4),
               apd = RealParam(5), avco = RealParam(6), vpp = RealParam(7),
               swamp = RealParam(8), freq = RealParam(9), rt = RealParam(10),
               ct = RealParam(11), vt = RealParam(12);
  if (swamp == 0) {
    platform::Alert(FillIn("Phase locked loop named %s: SWAmp must not be zero.  Phase locked "
                           "loop generation aborted",
                           {title}));
    DocContext().deckGenerationFailed = true;
    return {};
  }
  const int filter = FilterType(*this);
  const double kpd = apd * kPi / (swamp * 20);
  const double a4 = 2 * freq * rt * ct * vpp;
  const double b4 = rt * ct * vpp * avco * 0.31830988614222805;
  const double k5 = -1 / swamp;
  const double k7 = vpp * 10000000 / (2 * swamp);
  const std::string name = GetName();
  Lines line;
  line("* Analog Phase Locked Loop Macromodel *");
  line("* 101 = Input node");
  line("* 107 = Phase detector output");
  line("* 108 = Loop filter output");
  line("* 115 = Frequency output (Triangle Wave)");
  line("* 117 = Frequency output (Sqaure wave)");
  line("  ");
  line(".SUBCKT " + name + " 101 107 108 115 117");
  line("RIN 101 0 " + f(rin));
  line("BE1 102 0 V=0 + 10e6 * V(101) + -1e-11 * V(103)");
  line("R1 102 103 1T");
  line("C1 103 0 1F");
  line("D1 103 104 SWITCH");
  line("V1 104 0 DC=10");
  line("D2 105 103 SWITCH");
  line("V2 105 0 DC=-10");
  line("BE2 106 0 V=0 + " + f(kpd) + " * V(103) * V(117)");
  line("R2 106 0 1");
  line("  ");
  line("E3 107 0 106 0 1");
  switch (filter) {
    case 2:
      line("RFILTER1 107 108 " + f(r1));
      line("RFILTER2 108 999 " + f(r2));
      line("CFILTER 999 0 " + f(c1));
      break;
    case 3:
      line("RFITLER1 107 998 " + f(r1));
      line("RFILTER2 998 999 " + f(r2));
      line("CFILTER 999 108 " + f(c1));
      line("ROP 998 0 100MEG");
      line("EOP 108 0 998 0 -100MEG");
      break;
    case 4:
      line("RFILTER 107 999 " + f(r1));
      line("CFILTER 999 108 " + f(c1));
      line("ROP 999 0 100MEG");
      line("EOP 108 0 999 0 -100MEG");
      break;
    default:
      line("RFILTER 107 108 " + f(r1));
      line("CFILTER 108 0 " + f(c1));
      break;
  }
  line("  ");
  line("BE4 109 0 V = " + f(a4) + " + " + f(b4) + " * V(108)");
  line("R3 109 110 1");
  line("D3 110 111 SWITCH");
  line("V3 111 0 DC=" + f(vt));
  line("D4 112 110 SWITCH");
  line("V4 112 0 DC=" + f(-vt));
  line("BE5 113 0 V = " + f(k5) + " * V(110) * V(117)");
  line("RTIME 113 114 " + f(rt));
  line("CTIME 114 115 " + f(ct));
  line("R4 114 0 1MEG");
  line("E6 115 0 114 0 100MEG");
  line("BE7 116 0 V=0 + -10e6 * V(115) + " + f(k7) + " * V(117)");
  line("R5 116 117 1T");
  line("C2 117 0 1F");
  line("D5 117 118 SWITCH");
  line("V5 118 0 DC=" + f(swamp));
  line("D6 119 117 SWITCH");
  line("V6 119 0 DC=" + f(-swamp));
  line(".MODEL SWITCH D(IS=10U N=0.001)");
  line(".ic v(114)=0 v(117)=1");
  line(".ENDS " + name);
  return line.out;
}

}  // namespace skemora
