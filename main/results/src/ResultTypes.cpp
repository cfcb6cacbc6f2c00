#include "zantrax/results/ResultTypes.h"

#include <array>

namespace zantrax {

namespace {

// Axis title null: the title is the name of the index vector.
constexpr std::array<ResultTypeRow, ResultType::kCount> kResultTypes{{
    {0, "COpAnal", "Operating Point", "index", "unused"},
    {1, "CDCsweep", "DC Transfer", nullptr, "Volt/Curr"},
    {2, "CACsweep", "Small Signal AC", "Frequency", "FREQ"},
    {3, "CTranSweep", "Transient", "Time", "TIME"},
    {4, "CACdisto", "Distortion", "Frequency", "FREQ"},
    {5, "CACdisto", "Distortion 2nd Harmonic", "Frequency", "FREQ"},
    {6, "CACdisto", "Distortion 3rd Harmonic", "Frequency", "FREQ"},
    {7, "CACdisto", "Distortion F1-F2", "Frequency", "FREQ"},
    {8, "CACdisto", "Distortion F1+F2", "Frequency", "FREQ"},
    {9, "CACdisto", "Distortion (2F1) - F2", "Frequency", "FREQ"},
    {10, "CACnoise", "Noise", "Frequency", "FREQ"},
    {11, "CACnoise", "Integrated Noise", "Frequency", "FREQ"},
    {12, "CFourier", "Fourier", "Frequency", "FREQ"},
    {13, "CACpz", "Pole-Zero", "Index", "unused"},
    {14, "CDCtf", "Transfer Function", "Index", "unused"},
    {15, "CDCsens", "Sensitivity", "--", "Index"},
    {16, "", "", "", "Index"},
    {17, "CShow", "Device Parameters", "Index", "unused"},
    {18, "CShowmod", "Device Model Parameters", "Index", "unused"},
    {19, "CLinearize", "Linearized Transient", "Time", "TIME"},
    {20, "CParamTranSweep", "", nullptr, "TIME"},
    {21, "CDCsweep", "DC Transfer", nullptr, "Volt/Curr"},
    {22, "CParamACSweep", "", "Frequency", "FREQ"},
    {23, "CMonteCarlo_op", "Monte Carlo Operating Point", "index", "index"},
    {24, "CMonteCarlo_dc", "Monte Carlo DC Sweep", nullptr, "Volt/Curr"},
    {25, "CMonteCarlo_ac", "Monte Carlo AC Sweep", "Frequency", "FREQ"},
    {26, "CMonteCarlo_tran", "Monte Carlo Transient", "Time", "TIME"},
    {27, "CACsens", "AC Sensitivity", "Frequency", "FREQ"},
    {28, "CNetworkAnalysis", "", "", "Index"},
    {29, "CACsweepLarge", "", "", "Index"},
    {30, "", "General", "Index", "Index"},
}};

}  // namespace

std::span<const ResultTypeRow> ResultTypeTable() { return kResultTypes; }

const ResultTypeRow* FindResultType(int code) {
  if (code < 0 || code >= ResultType::kCount) return nullptr;
  return &kResultTypes[static_cast<std::size_t>(code)];
}

std::string_view ResultTypeName(int code) {
  const ResultTypeRow* row = FindResultType(code);
  return row ? row->typeName : std::string_view();
}

std::string_view GetIndexAxisName(int code) {
  const ResultTypeRow* row = FindResultType(code);
  return row ? row->engineIndexName : std::string_view("Index");
}

}  // namespace zantrax
