// The op-amp macro-models: a differential input stage with bias and offset currents, a gain
// stage with two poles, a pole-zero stage with a fourth pole, slew-rate limiting by controlled
// current sources clamped by diodes, and output current limiting. The three-pin form builds
// its own symmetric supply from "vcc".
#include <cmath>
#include <string>

#include "skemora/FillIn.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CParamMacroBehavior.h"
#include "skemora/DocumentContext.h"

namespace skemora {

namespace {

using behaviors_detail::FillIn;

constexpr std::string_view kZeroAbovePole3 =
    "opamp named %s: The frequency of the third pole must be greater than the frequency of the "
    "zero.  opamp generation aborted";
constexpr std::string_view kDivideByZero =
    "opamp named %s: some zero parameters will result in divide by zero.  opamp generation "
    "aborted";

enum Id {
  kDmResIn = 1,
  kCmResIn,
  kDcDmGain,
  kCmrr,
  kInOffCurr,
  kInBiasCurr,
  kResOut,
  kPosSlew,
  kNegSlew,
  kCapIn,
  kOffVoltIn,
  kFPole1,
  kFPole2,
  kFPole3,
  kFZero,
  kFPole4,
  kCurrSrcMax,
  kCurrSinkMax,
  kInputType,
  kVcc,
};

enum class Input { Plain, Npn, Pnp };

}  // namespace

namespace {

std::string Opamp(CParamMacroBehavior& b, bool threePin) {
  // The five-pin op-amp evaluates formula values, the three-pin one converts the stored text.
  const bool evaluate = !threePin;
  const auto real = [&](int id) { return b.RealParam(id, evaluate); };
  const double dmResIn = real(kDmResIn), cmResIn = real(kCmResIn), dcGain = real(kDcDmGain),
               cmrr = real(kCmrr), inOffCurr = real(kInOffCurr), inBiasCurr = real(kInBiasCurr),
               resOut = real(kResOut), posSlew = real(kPosSlew), negSlew = real(kNegSlew),
               capIn = real(kCapIn), offVoltIn = real(kOffVoltIn), fPole1 = real(kFPole1),
               fPole2 = real(kFPole2), fPole3 = real(kFPole3), fZero = real(kFZero),
               fPole4 = real(kFPole4), currSrcMax = real(kCurrSrcMax),
               currSinkMax = real(kCurrSinkMax);
  const double vcc = threePin ? real(kVcc) : 0.0;

  // The input type has no default: not given is neither kind.
  std::string inputType;
  if (const CValue* v = b.FindParamValue(kInputType); v && v->IsGiven())
    inputType = platform::AsciiLower(platform::TrimLeft(v->GetText()));
  const Input input = inputType.empty()     ? Input::Plain
                      : inputType[0] == 'n' ? Input::Npn
                      : inputType[0] == 'p' ? Input::Pnp
                                            : Input::Plain;
  const bool typed = input != Input::Plain;

  const auto refuse = [&](std::string_view message) {
    platform::Alert(FillIn(message, {b.title}));
    DocContext().deckGenerationFailed = true;
    return std::string();
  };
  if (fZero > fPole3) return refuse(kZeroAbovePole3);
  if (fZero == 0 || fPole1 == 0 || fPole2 == 0 || fPole4 == 0 || cmrr == 0 || resOut == 0)
    return refuse(kDivideByZero);

  const double rz = fZero == fPole3 ? 1e12 : 10000 / (fPole3 / fZero - 1);
  const double ip = inBiasCurr + inOffCurr * 0.5;
  const double in = inBiasCurr - inOffCurr * 0.5;
  const double cp1 = 1 / (fPole1 * 6283.185308);
  const double cp2 = 1 / (fPole2 * 6283.185308);
  const double cz = 1 / (fZero * 62831.85308);
  const double cp4 = 1 / (fPole4 * 6283.185308);
  const double gd = std::exp(std::log(10.0) * dcGain * 0.05) * 0.001;
  const double gc = std::pow(10.0, dcGain / 20) / (std::pow(10.0, cmrr / 20) * 2000);
  const double go = 1 / resOut;
  const double sp = -cp1 * posSlew * 1000000;
  const double sn = -cp1 * negSlew * 1000000;
  const double ls = -currSrcMax;
  const double lk = -currSinkMax;
  const double ez = (rz + 10000) / rz;
  // Parameters far out of range (a gain of thousands of dB) overflow what a deck can hold.
  for (double x : {dmResIn, cmResIn, capIn, offVoltIn, vcc, rz, ip, in, cp1, cp2,
                   cz,      cp4,     gd,    gc,        go,  sp, sn, ls, lk,  ez})
    if (!std::isfinite(x)) return refuse(kDivideByZero);

  const auto f = CParamMacroBehavior::FormatExp;
  std::string out;
  const auto line = [&](const std::string& text) { CParamMacroBehavior::AddLine(out, text); };
  line("* Op-Amp Macromodel");
  line("* based on op-amp macromodelling discussion located in");
  line("* 'Macromodelling with Spice',");
  line("* by Merrowe & Taddis, Prentice Hall publisher.");
  line("* Pin #   Pin Name   Pin description");
  line(typed ? "*  1   +IN   Input Node" : "*  2   +IN   Input Node");
  line(typed ? "*  5   -IN   Input Node" : "*  4   -IN   Input Node");
  line("*  14  OUT   Output Node");
  if (!threePin) {
    line("*  9   VCC+  + Power Supply");
    line("*  11  VCC-  - Power Supply");
  }
  std::string pins = typed ? " 1 5 14" : " 2 4 14";
  if (!threePin) pins += " 9 11";
  line(".SubCkt " + b.GetName() + pins);
  if (threePin) {
    line("VCCP 9 0 " + f(vcc));
    line("VCCM 0 11 " + f(vcc));
  }
  line("R1 3 0 " + f(cmResIn));
  line("R2 3 4 " + f(dmResIn));
  line("R3 4 0 " + f(cmResIn));
  line("R4 6 0 1e3");
  line("R5 12 0 " + f(resOut));
  line("R6 13 0 1e3");
  line("R7 17 18 10e3");
  line("R8 18 0 " + f(rz));
  line("R9 19 0 1e3");
  if (input == Input::Pnp) {
    line("I1 0 3 " + f(ip));
    line("I2 0 4 " + f(in));
  } else {
    line("I1 3 0 " + f(ip));
    line("I2 4 0 " + f(in));
  }
  line("C1 7 0 " + f(cp1));
  line("C2 13 0 " + f(cp2));
  line("C3 3 4 " + f(capIn));
  line("C4 17 18 " + f(cz));
  line("C5 19 0 " + f(cp4));
  line("G1 0 6 19 0 " + f(gd));
  line("G2a 0 6 3 0 " + f(gc));
  line("G2b 0 6 4 0 " + f(gc));
  line("G3 0 12 7 0 " + f(go));
  line("G4 0 13 3 4 0.001");
  line("G5 0 19 18 0 0.001");
  line("VA 12 14 DC 0");
  line("VB 6 7 DC 0");
  line("BF1 8 9  I = " + f(sp) + "+ I(VB) * 1");
  line("BF2 11 10  I = " + f(sn) + "+ I(VB) * (-1)");
  line("BF3 15 9 I = " + f(ls) + " + I(VA) * 1");
  line("BF4 11 16 I= " + f(lk) + " + I(VA) * (-1)");
  line("E1 17 0 13 0 " + f(ez));
  line("VC 2 3 " + f(offVoltIn));
  if (input == Input::Npn) {
    line("* This is for a more accurate model of an npn input:");
    line("D1 1 2 DX");
    line("D2 5 4 DX");
  } else {
    line("* This is for a more accurate model of an pnp input:");
    line("D1 2 1 DX");
    line("D2 4 5 DX");
  }
  for (const char* diode :
       {"D3 7 8 DX", "D4 8 9 DX", "D5 10 7 DX", "D6 11 10 DX", "D7 7 9 DX", "D8 11 7 DX",
        "D9 14 15 DX", "D10 15 9 DX", "D11 16 14 DX", "D12 11 16 DX"})
    line(diode);
  // An emission coefficient of .001 leaves the engine without a solution (a follower
  // "converges" at the rail, an inverting stage finds no operating point); these clamps
  // solve and still hold the slew and current limits.
  line(".MODEL DX D(N=1 IS=1e-4)");
  line(".ends");
  return out;
}

}  // namespace

std::string COpampBehavior::GetSubcircuitText() { return Opamp(*this, false); }

std::string COpamp3Behavior::GetSubcircuitText() { return Opamp(*this, true); }

}  // namespace skemora
