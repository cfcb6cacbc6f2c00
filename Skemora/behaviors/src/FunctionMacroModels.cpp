// Macro-models given by numbers the user lists: the discrete-time and continuous-time transfer
// functions (coefficients, highest power first) and the piecewise-linear function
// (breakpoints). Each reads its raw values (formulas are not evaluated). A list is cut into
// tokens up to its first line end or a ";" where a token would begin; every token is read as a
// SPICE number, so its scale letters count. Refusals show their message once, return an empty
// text and raise the deck generation failed flag.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "skemora/FillIn.h"
#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "skemora/CParamMacroBehavior.h"
#include "skemora/DocumentContext.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/TextScanners.h"
#include "MacroModelLines.h"

namespace skemora {

namespace {

using behaviors_detail::FillIn;

using macro_lines::f;
using macro_lines::Lines;

// Six decimals and no exponent, so a ratio of 0.5 is written 0.500000.
std::string Fixed(double value) { return platform::FormatW("%f", value); }

std::string Refuse(const std::string& message) {
  platform::Alert(message);
  DocContext().deckGenerationFailed = true;
  return {};
}

struct ListNumber {
  double value = 0;
  bool valid = false;  // IsSpiceNumberText of the token
};

// Every token of the list, whatever its count.
std::vector<ListNumber> ReadNumberList(std::string_view text) {
  std::vector<ListNumber> out;
  // pos and ch carry the scanner's place from one call to the next, so they live outside the loop.
  long pos = 0;
  char ch = ' ';
  for (;;) {
    const std::string token = ReadSpiceToken(text, pos, ch);
    if (token.empty()) break;
    if (token.front() == '\r') continue;
    ListNumber number;
    // A bad token stays in the list, marked invalid, so later numbers keep their places and the
    // caller decides whether to refuse or only warn. Its value is 0 when the parse fails.
    number.valid = IsSpiceNumberText(token);
    bool error = false;
    const ParsedNumber parsed = ParseSpiceNumber(token, &error);
    number.value = error ? 0.0 : ParsedNumberToDouble(parsed);
    out.push_back(number);
  }
  return out;
}

}  // namespace

// BESUM1 puts the input less the weighted taps on node 101, a chain of DINT stages delays it from
// tap to tap, and BESUM2 weights the taps into node 200. All checks come before the first line, so
// a refusal never leaves half a subcircuit.
std::string CZFFMBehavior::GetSubcircuitText() {
  const std::int64_t n = ParamOrDefault(1, false).GetInteger();
  if (n < 0) return Refuse(FillIn("Illegal degree in %s.  ZDEG must be 0 or more.", {title}));
  // A negative n is already refused; the cast would turn it into a huge count.
  const std::size_t count = static_cast<std::size_t>(2 * n + 1);

  const std::vector<ListNumber> numerator = ReadNumberList(ParamOrDefault(3, false).GetText());
  for (const ListNumber& b : numerator)
    if (!b.valid) return Refuse(FillIn("Illegal numerator in %s.  Not a valid number", {title}));
  if (numerator.size() > count)
    return Refuse(FillIn("Too many numerator coefficients in %s", {title}));
  // The list runs from the highest power down, so a short numerator lacks its high powers and is
  // padded in front. With n = 2 the list 1 200 10000 becomes 0 0 1 200 10000. The size check above
  // keeps the unsigned subtraction from wrapping.
  std::vector<double> b(count - numerator.size(), 0.0);
  for (const ListNumber& number : numerator) b.push_back(number.value);

  const std::vector<ListNumber> denominator = ReadNumberList(ParamOrDefault(2, false).GetText());
  for (const ListNumber& a : denominator)
    if (!a.valid)
      return Refuse(FillIn("Illegal denominator in %s.  Not a valid number", {title}));
  if (denominator.size() > count)
    return Refuse(FillIn(
        "Too many denominator coefficients in %s.  There should be 2*n + 1.", {title}));
  if (denominator.size() < count)
    return Refuse(FillIn(
        "Not enough denominator coefficients in %s.  There should be 2*n + 1.", {title}));

  const double freq = RealParam(4);
  // The negated form refuses NaN as well as zero and negative values.
  if (!(freq > 0))
    return Refuse(
        FillIn("Illegal clock frequency in %s.  freq must be greater than zero.", {title}));
  // Half a clock period: a freq of 1000 gives 0.0005 for each stage.
  const double delay = 1 / (2 * freq);
  // The length check guarantees at least one entry, even for n = 0. The ratios below divide by
  // this number, so zero has to be refused first.
  const double a1 = denominator[0].value;
  if (a1 == 0)
    return Refuse(FillIn(
        "Highest coefficient of denominator for device %s is zero- this is not valid.", {title}));

  const std::string name = GetName();
  Lines line;
  line("* ZFFM Macromodel");
  line("* Node 100 = Input, Node 200= Output");
  line(".SUBCKT " + name + " 100 200");
  line("RIN 100 0 1G");
  line("BESUM1 101 0 V= ");
  line("+ V(100) * " + Fixed(denominator[0].value / a1));
  for (std::size_t i = 2; i <= count; ++i)
    line("+ - V(" + std::to_string(100 + i) + ") * " + Fixed(denominator[i - 1].value / a1));
  // Stage j links node 100 + j to 101 + j. With n = 2 there are four stages, XZ5 to XZ20, over
  // nodes 101 to 105; with n = 0 there are none and the output is just the scaled input.
  for (std::size_t j = 1; j < count; ++j)
    line("XZ" + std::to_string(5 * j) + " " + std::to_string(100 + j) + " " +
         std::to_string(101 + j) + " DINT");
  line("BESUM2 200 0 V= ");
  line("+ V(101) * " + Fixed(b[0] / a1));
  for (std::size_t i = 2; i <= count; ++i)
    line("+ + V(" + std::to_string(100 + i) + ") * " + Fixed(b[i - 1] / a1));
  line("RSUM2 200 0 1G");
  // The delay line ends in its own 1K, so nothing is reflected, and the 1T amplifier with two
  // equal resistors then inverts the signal. One stage is a half-period delay with a sign change;
  // two in a row give a full period with the sign restored.
  line(".SUBCKT DINT 10 50");
  line("TDELAY1 10 0 20 0 ZO=1K  TD=" + f(delay));
  line("RDELAY1 20 0 1K");
  line("EDELAY1 30 0 20 0 1");
  line("RDELAY2 30 40 1");
  line("RDELAY3 40 0 1T");
  line("RDELAY4 40 50 1");
  line("EDELAY2 50 0 40 0 -1T");
  line(".ENDS DINT");
  line(".ENDS " + name);
  return line.out;
}

// Unlike in the discrete-time model, a bad number only shows a message here and the text is still
// built. Node 100 carries the input less the weighted integrator outputs, and BESO sums the same
// nodes with the numerator weights.
std::string CCFFMBehavior::GetSubcircuitText() {
  const std::int64_t n = ParamOrDefault(1, false).GetInteger();
  if (n > 99) return Refuse("Highest legal degree is 99");
  if (n < 0) return Refuse("Lowest legal degree is 0");
  const std::size_t count = static_cast<std::size_t>(n + 1);
  // Left-aligned: coefficients past the list stay 0, numbers past the count are not used.
  const auto read = [count](int id, const char* message, CCFFMBehavior& self) {
    std::vector<double> out(count, 0.0);
    const std::vector<ListNumber> list = ReadNumberList(self.ParamOrDefault(id, false).GetText());
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i].valid) platform::Alert(message);
      if (i < count) out[i] = list[i].value;
    }
    return out;
  };
  const std::vector<double> b = read(3, "Illegal numerator.  Not a valid number", *this);
  std::vector<double> a = read(2, "Illegal denominator.  Not a valid number", *this);
  const double rin = RealParam(4), rout = RealParam(5);
  // a[0] divides all the weights, so it must be non-zero before the first ratio is formed.
  if (a[0] == 0) {
    platform::Alert(FillIn("Device %s.  First denominator coefficient is zero.\nWill cause divide "
                           "by zero in continuous time transfer function calculations.\nThis "
                           "will be replaced with 0.000000001",
                           {title}));
    a[0] = 0.000000001;
  }
  const std::string name = GetName();
  const auto node = [](std::size_t k) { return std::to_string(k); };
  Lines line;
  line("**-- Continuous Filtering Function Macromodel --**");
  line(".SUBCKT " + name + " 10  30  20");
  line("* Node 10= Input, Node 30= Output, Node 20= GND");
  line("RIN 10 20 " + f(rin));
  std::string in = "BEIN 100 0 V=  V(10,20) * " + f(a[0] / a[0]);
  for (std::size_t i = 2; i <= count; ++i) in += " - V(" + node(99 + i) + ") * " + f(a[i - 1] / a[0]);
  line(in);
  line("REI 100 0 1");
  // Each G and C pair integrates the node before it, with 1T as a DC path for the capacitor. For n
  // = 2 the integrators sit on nodes 101 and 102, and the sum goes to 103, the next free number.
  for (std::size_t j = 1; j < count; ++j) {
    line("G" + node(j) + " 0 " + node(100 + j) + " " + node(99 + j) + " 0 1");
    line("R" + node(j) + " " + node(100 + j) + " 0 1T");
    line("C" + node(j) + " " + node(100 + j) + " 0 1");
  }
  const std::string output = node(100 + count);
  std::string sum = "BESO " + output + " 0 V= V(100) * " + f(b[0] / a[0]);
  for (std::size_t i = 2; i <= count; ++i) sum += " + V(" + node(99 + i) + ") * " + f(b[i - 1] / a[0]);
  line(sum);
  line("ROT " + output + " 30 " + f(rout));
  line("RDY 30 0 1T");
  line(".ENDS " + name);
  return line.out;
}

// The curve is built as a current and read back as the output voltage. A straight base line
// through rc and vc is bent at each breakpoint by a diode branch that conducts on one side of it.
std::string CPWLMBehavior::GetSubcircuitText() {
  const std::int64_t n = ParamOrDefault(3, false).GetInteger();
  // The limit keeps the numbered nodes apart: i stays under 100, and 400 + i ends at 498, below
  // node 500.
  if (n > 98) return Refuse("Maximum of 98 breakpoints.  Aborting function");
  if (n < 0)
    return Refuse(FillIn("Device %s: Breakpoints must be 0 or more.  Aborting function", {title}));
  const std::size_t count = static_cast<std::size_t>(n);
  // Index 0 holds the start, 1 to count the breakpoints and count + 1 the end.
  std::vector<double> x(count + 2, 0.0), y(count + 2, 0.0);
  x[0] = RealParam(1);
  y[0] = RealParam(2);
  x[count + 1] = RealParam(6);
  y[count + 1] = RealParam(7);
  const double rin = RealParam(8), rout = RealParam(9);
  // Numbers past the count are not used.
  const auto read = [&](int id, const char* axis, std::vector<double>& into) {
    const std::vector<ListNumber> list = ReadNumberList(ParamOrDefault(id, false).GetText());
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (!list[i].valid)
        platform::Alert(FillIn(
            "Device %s: Illegal value for parameter %s.  Not a valid number sequence", {title, axis}));
      if (i < count) into[i + 1] = list[i].value;
    }
    return list.size() >= count;
  };
  const bool enoughX = read(4, "X", x);
  const bool enoughY = read(5, "Y", y);
  for (const auto& [enough, axis] : {std::pair{enoughX, "X"}, std::pair{enoughY, "Y"}})
    if (!enough)
      return Refuse(FillIn(
          "Device %s: parameter %s holds fewer numbers than Breakpoints.  Aborting function",
          {title, axis}));
  // A strict increase keeps the differences that the slopes divide by above zero; the negated test
  // refuses NaN too.
  for (std::size_t k = 1; k <= count + 1; ++k)
    if (!(x[k] > x[k - 1]))
      return Refuse(FillIn("Device %s: X values must increase from StartX through the "
                           "breakpoints to FinalX.  Aborting function",
                           {title}));

  // A resistance beyond 1e20 (an unchanged slope, a flat base line) is written 1e20, and what
  // is computed from it uses that value.
  const auto bounded = [](double r) { return r > 1e20 ? 1e20 : r; };
  std::vector<double> slope(count + 2, 0.0);
  // slope[k] belongs to the segment from point k - 1 to point k. The defaults, Y of 0 0.5 0 -0.1 0
  // at X of 0 0.1 0.2 0.3 0.5, give 5, -5, -1 and 0.5.
  for (std::size_t k = 1; k <= count + 1; ++k)
    slope[k] = (y[k] - y[k - 1]) / (x[k] - x[k - 1]);
  struct Branch {
    bool below;  // conducts below its voltage (the slope falls there)
    double r;
    double v;
  };
  std::vector<Branch> branches;
  double low = y[0], high = y[count + 1];
  bool anyAbove = false;
  for (std::size_t i = 1; i <= count; ++i) {
    Branch branch{slope[i + 1] < slope[i], 0, x[i]};
    // The branch's conductance equals the change of slope: in that example the drop by 10 gives
    // 0.1 and the rise by 4 gives 0.25.
    branch.r = bounded(1 / (branch.below ? slope[i] - slope[i + 1] : slope[i + 1] - slope[i]));
    if (branch.below) {
      // Taking each branch's current off the value at the end where it conducts leaves the base
      // line; in the example low becomes 1 and high -1.5.
      low -= (x[0] - branch.v) / branch.r;
    } else {
      high -= (x[count + 1] - branch.v) / branch.r;
      anyAbove = true;
    }
    branches.push_back(branch);
  }
  const double rc = bounded((x[count + 1] - x[0]) / (high - low));
  // The example gives rc = 0.5 / -2.5 = -0.2 and vc = 0.2. Both forms agree unless rc was cut to
  // 1e20, so the choice of end matters in that case.
  const double vc = anyAbove || count == 0 ? x[count + 1] - high * rc : x[0] - low * rc;

  const std::string name = GetName();
  Lines line;
  line("**-- PIECEWISE LINEAR MODEL -- **");
  line(".SUBCKT " + name + " 100 101 500");
  line("* Node 100=Input, Node 101=Output, Node 500=Gnd");
  // The tiny emission coefficient leaves almost no forward drop, so a branch switches very close
  // to its breakpoint voltage.
  line(".MODEL DIODE D(N=1e-6)");
  line("RIN 100 500 " + f(rin));
  line("ROUT 103 101 " + f(rout));
  line("RDUM 101 0 1T");
  line("BE1 102 0 V=0 + 1 * V(100,500)");
  // A zero-volt source serves as an ammeter; BH1 turns its current into the output voltage, one
  // volt per ampere.
  line("VTEST 102 105 DC=0 AC=0");
  line("BH1 103 0 V=0 + 1 * I(VTEST)");
  line("RC 105 106 " + f(rc));
  line("VC 106 0 " + f(vc));
  for (std::size_t i = 1; i <= count; ++i) {
    const Branch& branch = branches[i - 1];
    const std::string k = std::to_string(i);
    if (branch.below) {
      const std::string cathode = std::to_string(i + 300), anode = std::to_string(i + 400);
      line("R" + k + " 105 " + cathode + " " + f(branch.r));
      // The diode points towards node 105, so it conducts while the input lies under the branch
      // voltage; in the other case it is turned round.
      line("D" + k + " " + anode + " " + cathode + " DIODE");
      line("V" + k + " " + anode + " 0 " + f(branch.v));
    } else {
      const std::string source = std::to_string(i + 200);
      line("R" + k + " 105 " + k + " " + f(branch.r));
      line("D" + k + " " + k + " " + source + " DIODE");
      line("V" + k + " " + source + " 0 " + f(branch.v));
    }
  }
  line(".ENDS " + name);
  return line.out;
}

}  // namespace skemora
