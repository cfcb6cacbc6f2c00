/*
 * Maps a result kind's code to its names: the type name used in run titles, the axis title and the
 * engine's name for the index vector. The data sits in one constant table whose row position is
 * the code, and the lookups go through FindResultType, which does the range check. Compile-time
 * asserts tie the codes to the engine's constants, so a code from the engine can be used here
 * without translation.
 */
#include "zantrax/results/ResultTypes.h"

#include <array>

#include "xspice/xspice.h"

namespace zantrax {

namespace {

// The codes are the engine's result kinds.
static_assert(ResultType::kOperatingPoint == XS_KIND_OPERATING_POINT);
// These checks cost nothing at run time. If the engine's header numbers a kind differently, the
// build stops, instead of results silently picking up another kind's names and axis.
static_assert(ResultType::kDCTransfer == XS_KIND_DC_TRANSFER);
static_assert(ResultType::kAC == XS_KIND_AC);
static_assert(ResultType::kTransient == XS_KIND_TRANSIENT);
static_assert(ResultType::kDistortion == XS_KIND_DISTORTION);
static_assert(ResultType::kDistortion2nd == XS_KIND_DISTORTION_2ND);
static_assert(ResultType::kDistortion3rd == XS_KIND_DISTORTION_3RD);
static_assert(ResultType::kDistortionF1MinusF2 == XS_KIND_DISTORTION_F1_MINUS_F2);
static_assert(ResultType::kDistortionF1PlusF2 == XS_KIND_DISTORTION_F1_PLUS_F2);
static_assert(ResultType::kDistortion2F1MinusF2 == XS_KIND_DISTORTION_2F1_MINUS_F2);
static_assert(ResultType::kNoise == XS_KIND_NOISE);
static_assert(ResultType::kIntegratedNoise == XS_KIND_INTEGRATED_NOISE);
static_assert(ResultType::kFourier == XS_KIND_FOURIER);
static_assert(ResultType::kPoleZero == XS_KIND_POLE_ZERO);
static_assert(ResultType::kTransferFunction == XS_KIND_TRANSFER_FUNCTION);
static_assert(ResultType::kSensitivity == XS_KIND_SENSITIVITY);
static_assert(ResultType::kDeviceParameters == XS_KIND_DEVICE_PARAMETERS);
static_assert(ResultType::kDeviceModelParameters == XS_KIND_MODEL_PARAMETERS);
static_assert(ResultType::kLinearizedTransient == XS_KIND_LINEARIZED_TRANSIENT);
static_assert(ResultType::kParamTransient == XS_KIND_PARAM_TRANSIENT);
static_assert(ResultType::kNestedDCTransfer == XS_KIND_NESTED_DC_TRANSFER);
static_assert(ResultType::kParamAC == XS_KIND_PARAM_AC);
static_assert(ResultType::kMonteCarloOP == XS_KIND_MONTE_CARLO_OP);
static_assert(ResultType::kMonteCarloDC == XS_KIND_MONTE_CARLO_DC);
static_assert(ResultType::kMonteCarloAC == XS_KIND_MONTE_CARLO_AC);
static_assert(ResultType::kMonteCarloTransient == XS_KIND_MONTE_CARLO_TRANSIENT);
static_assert(ResultType::kACSensitivity == XS_KIND_AC_SENSITIVITY);
static_assert(ResultType::kNetworkAnalysis == XS_KIND_NETWORK_ANALYSIS);
static_assert(ResultType::kACLarge == XS_KIND_LARGE_AC);
static_assert(ResultType::kGeneral == XS_KIND_GENERAL);

// Axis title null: the title is the name of the index vector.
constexpr std::array<ResultTypeRow, ResultType::kCount> kResultTypes{{
    {0, "COpAnal", "Operating Point", "index", "unused", false},
    {1, "CDCsweep", "DC Transfer", nullptr, "Volt/Curr", false},
    {2, "CACsweep", "Small Signal AC", "Frequency", "FREQ", false},
    {3, "CTranSweep", "Transient", "Time", "TIME", false},
    {4, "CACdisto", "Distortion", "Frequency", "FREQ", false},
    {5, "CACdisto", "Distortion 2nd Harmonic", "Frequency", "FREQ", false},
    {6, "CACdisto", "Distortion 3rd Harmonic", "Frequency", "FREQ", false},
    {7, "CACdisto", "Distortion F1-F2", "Frequency", "FREQ", false},
    {8, "CACdisto", "Distortion F1+F2", "Frequency", "FREQ", false},
    {9, "CACdisto", "Distortion (2F1) - F2", "Frequency", "FREQ", false},
    {10, "CACnoise", "Noise", "Frequency", "FREQ", true},
    {11, "CACnoise", "Integrated Noise", "Frequency", "FREQ", true},
    {12, "CFourier", "Fourier", "Frequency", "FREQ", true},
    {13, "CACpz", "Pole-Zero", "Index", "unused", true},
    {14, "CDCtf", "Transfer Function", "Index", "unused", true},
    {15, "CDCsens", "Sensitivity", "--", "Index", true},
    {16, "", "", "", "Index", false},
    {17, "CShow", "Device Parameters", "Index", "unused", true},
    {18, "CShowmod", "Device Model Parameters", "Index", "unused", true},
    {19, "CLinearize", "Linearized Transient", "Time", "TIME", false},
    {20, "CParamTranSweep", "", nullptr, "TIME", false},
    {21, "CDCsweep", "DC Transfer", nullptr, "Volt/Curr", false},
    {22, "CParamACSweep", "", "Frequency", "FREQ", false},
    {23, "CMonteCarlo_op", "Monte Carlo Operating Point", "index", "index", false},
    {24, "CMonteCarlo_dc", "Monte Carlo DC Sweep", nullptr, "Volt/Curr", false},
    {25, "CMonteCarlo_ac", "Monte Carlo AC Sweep", "Frequency", "FREQ", false},
    {26, "CMonteCarlo_tran", "Monte Carlo Transient", "Time", "TIME", false},
    {27, "CACsens", "AC Sensitivity", "Frequency", "FREQ", true},
    {28, "CNetworkAnalysis", "", "", "Index", false},
    {29, "CACsweepLarge", "", "", "Index", false},
    {30, "", "General", "Index", "Index", true},
}};

}  // namespace

// The span refers to the constant table itself, so it stays valid for the whole run and nobody has
// to free it.
std::span<const ResultTypeRow> ResultTypeTable() { return kResultTypes; }

// Indexes directly by code and does not search the rows' leading numbers, so the rows must stay in
// code order without gaps. That is why the blank row 16 is there: without it code 17 would find
// the row of 18. Codes below 0 or from kCount up give null.
const ResultTypeRow* FindResultType(int code) {
  if (code < 0 || code >= ResultType::kCount) return nullptr;
  return &kResultTypes[static_cast<std::size_t>(code)];
}

// Empty in two cases: the code is out of range, or its row has no type name, as with code 20.
// Callers can't tell the two apart.
std::string_view ResultTypeName(int code) {
  const ResultTypeRow* row = FindResultType(code);
  return row ? row->typeName : std::string_view();
}

// Builds title, type name and run number joined by hyphens. Title "amp.cir" with code 3 and run 2
// gives "amp-Transient-2"; with code 20, which has no type name, the middle part is left out and
// the result is "amp-2".
std::string ResultRunTitle(std::string_view title, int code, int runNumber) {
  // Cuts at the first dot, not the last: "my.amp.cir" becomes "my". Without a dot, find returns
  // npos and substr keeps the whole title.
  std::string out(title.substr(0, title.find('.')));
  // The network analysis's results have no type name of their own: titles name the analysis.
  std::string_view name = ResultTypeName(code);
  if (name.empty() && code == ResultType::kNetworkAnalysis) name = "Network Analysis";
  if (!name.empty()) {
    out += "-";
    out += name;
  }
  return out + "-" + std::to_string(runNumber);
}

// Gives the index vector's name on the engine's side, which differs from the axis title: code 3
// has "TIME" here and "Time" on the axis. An unknown code falls back to "Index".
std::string_view GetIndexAxisName(int code) {
  const ResultTypeRow* row = FindResultType(code);
  return row ? row->engineIndexName : std::string_view("Index");
}

}  // namespace zantrax
