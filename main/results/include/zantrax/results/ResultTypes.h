#pragma once
// Result type codes: one byte naming the analysis that produced a result set or results
// document. The code selects the analysis object of the analysis interface, the names of
// titles, the index (x-axis) vector and the x-axis title.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zantrax {

namespace ResultType {
inline constexpr int kOperatingPoint = 0;
inline constexpr int kDCTransfer = 1;
inline constexpr int kAC = 2;
inline constexpr int kTransient = 3;
inline constexpr int kDistortion = 4;
inline constexpr int kDistortion2nd = 5;
inline constexpr int kDistortion3rd = 6;
inline constexpr int kDistortionF1MinusF2 = 7;
inline constexpr int kDistortionF1PlusF2 = 8;
inline constexpr int kDistortion2F1MinusF2 = 9;
inline constexpr int kNoise = 10;
inline constexpr int kIntegratedNoise = 11;
inline constexpr int kFourier = 12;
inline constexpr int kPoleZero = 13;
inline constexpr int kTransferFunction = 14;
inline constexpr int kSensitivity = 15;
inline constexpr int kUnused16 = 16;
inline constexpr int kDeviceParameters = 17;
inline constexpr int kDeviceModelParameters = 18;
inline constexpr int kLinearizedTransient = 19;
inline constexpr int kParamTransient = 20;
inline constexpr int kNestedDCTransfer = 21;
inline constexpr int kParamAC = 22;
inline constexpr int kMonteCarloOP = 23;
inline constexpr int kMonteCarloDC = 24;
inline constexpr int kMonteCarloAC = 25;
inline constexpr int kMonteCarloTransient = 26;
inline constexpr int kACSensitivity = 27;
inline constexpr int kNetworkAnalysis = 28;
inline constexpr int kACLarge = 29;
// No analysis in progress.
inline constexpr int kGeneral = 30;
inline constexpr int kCount = 31;
}  // namespace ResultType

struct ResultTypeRow {
  int code;
  // The analysis class the analysis interface answers for the code ("" for none).
  std::string_view analysis;
  std::string_view typeName;
  // The x-axis title; null for the codes whose title is the index vector's name.
  const char* axisTitle;
  // The engine's name of the index vector.
  std::string_view engineIndexName;
  // The result's vectors are quantities of their own (noise, sensitivities, listings, ...), not
  // nodes and devices: their names are the signal names as they stand.
  bool vectorsNameSignals;
};

// One row per code 0..30, in code order.
std::span<const ResultTypeRow> ResultTypeTable();
// The row of the code, or null for a code outside the table.
const ResultTypeRow* FindResultType(int code);

// The name of the type; empty for codes outside the table.
std::string_view ResultTypeName(int code);
// A run's title: the title up to its first ".", "-", the type's name, "-" and the run number
// ("Amp-Transient-1"). A network analysis's results are named by the analysis ("Amp-Network
// Analysis-0"); another type without a name leaves its part out ("Amp-2"), so that no double
// dash stands in a caption.
std::string ResultRunTitle(std::string_view title, int code, int runNumber);
// The engine's title of the index vector of a result type: "unused", "Volt/Curr",
// "FREQ", "TIME", "index", or "Index" for every other code.
std::string_view GetIndexAxisName(int code);

}  // namespace zantrax
