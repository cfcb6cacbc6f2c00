/*
 * Turns a numeric device type code into a new behaviour object with its model flags and device
 * record filled in. One constant table holds everything that depends on the code, and a single
 * lookup serves the creation function and both queries, so they agree on which codes exist.
 * Creation looks up the row, runs its maker, then writes the row's settings over whatever the
 * constructor left. The reference name matters just for resistors, capacitors and inductors, where
 * a keyword in it turns on the full model.
 */
#include "skemora/BehaviorFactory.h"

#include <string>

#include "platform/Text.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/DeviceRecords.h"
#include "skemora/MeterBehaviors.h"

namespace skemora {

namespace {

// Which full-model flag a class has and its second keyword.
enum class FullModel { None, Temperature, Model };

// One span of device codes, both ends included, that share a class and settings. In the table each
// row with modelRequired also has modelAvailable; keep that pairing when adding one.
struct Row {
  int first;
  int last;
  CBehavior* (*make)();
  // When set, the factory leaves deviceType as the constructor made it, and the caller has to
  // store the code.
  bool callerStoresCode;
  bool modelRequired;
  bool modelAvailable;
  FullModel fullModel;
};

// Wraps the constructor, whose address cannot be taken, in a plain function that the table can
// point to. T needs a default constructor.
template <class T>
CBehavior* Make() {
  return new T;
}

// Names for the callerStoresCode column: kOwn means the factory writes the code itself.
constexpr bool kCaller = true, kOwn = false;
constexpr FullModel kNo = FullModel::None;

// The spans do not overlap, so their order does not affect the lookup. Codes in the gaps, such as
// 63, are unknown.
constexpr Row kRows[] = {
    {2, 2, Make<CVSourceBehavior>, kOwn, false, false, kNo},
    {3, 3, Make<CGroundBehavior>, kOwn, false, false, kNo},
    {4, 4, Make<CResistorBehavior>, kOwn, false, true, FullModel::Temperature},
    {5, 5, Make<CCapacitorBehavior>, kOwn, false, true, FullModel::Temperature},
    {6, 6, Make<CDiodeBehavior>, kOwn, true, true, kNo},
    {7, 7, Make<CVoltmeterBehavior>, kOwn, false, false, kNo},
    {8, 8, Make<CAmmeterBehavior>, kOwn, false, false, kNo},
    {9, 9, Make<CCSourceBehavior>, kOwn, false, false, kNo},
    {10, 10, Make<CInductorBehavior>, kOwn, false, false, FullModel::Model},
    {16, 16, Make<CTransformerBehavior>, kOwn, false, false, kNo},
    {17, 17, Make<CVCCSBehavior>, kOwn, false, false, kNo},
    {18, 18, Make<CVCVSBehavior>, kOwn, false, false, kNo},
    {19, 19, Make<CCCCSBehavior>, kOwn, false, false, kNo},
    {20, 20, Make<CCCVSBehavior>, kOwn, false, false, kNo},
    {26, 26, Make<CBJTBehavior>, kOwn, true, true, kNo},
    {27, 27, Make<CMOSBehavior>, kCaller, true, true, kNo},
    {28, 28, Make<COpampBehavior>, kOwn, false, false, kNo},
    {30, 30, Make<CJFETBehavior>, kOwn, true, true, kNo},
    {32, 32, Make<CMESFETBehavior>, kCaller, true, true, kNo},
    {33, 33, Make<CSwitchBehavior>, kOwn, false, true, kNo},
    {34, 34, Make<CCSwitchBehavior>, kOwn, false, true, kNo},
    {35, 35, Make<CMacroBehavior>, kCaller, false, false, kNo},
    {37, 37, Make<CLossyTlineBehavior>, kOwn, true, true, kNo},
    {38, 38, Make<CPrimitiveBehavior>, kOwn, false, false, kNo},
    {39, 39, Make<CASRCBehavior>, kOwn, false, true, kNo},
    {40, 40, Make<CURCBehavior>, kOwn, false, true, kNo},
    {41, 41, Make<CIndCoupBehavior>, kOwn, false, false, kNo},
    {43, 43, Make<CMarkerBehavior>, kOwn, false, false, kNo},
    {44, 44, Make<CZFFMBehavior>, kOwn, false, false, kNo},
    {45, 45, Make<CPEAKBehavior>, kOwn, false, false, kNo},
    {46, 46, Make<CAPPLBehavior>, kOwn, false, false, kNo},
    {47, 47, Make<CCFFMBehavior>, kOwn, false, false, kNo},
    {48, 48, Make<CSAMPLEBehavior>, kOwn, false, false, kNo},
    {49, 49, Make<CSCHMITTBehavior>, kOwn, false, false, kNo},
    {50, 50, Make<CVNOISEBehavior>, kOwn, false, false, kNo},
    {51, 51, Make<CANOISEBehavior>, kOwn, false, false, kNo},
    {52, 52, Make<CPWLMBehavior>, kOwn, false, false, kNo},
    {53, 53, Make<COpamp3Behavior>, kOwn, false, false, kNo},
    {56, 56, Make<CXSpiceBehavior>, kCaller, true, true, kNo},
    // The parameterised subcircuit's constructor sets its code.
    {57, 57, Make<CParamSubBehavior>, kCaller, false, false, kNo},
    {58, 58, Make<CDigProbeBehavior>, kOwn, false, false, kNo},
    {59, 59, Make<CTwoPortBehavior>, kCaller, false, false, kNo},
    {60, 62, Make<CPrimitiveBehaviorNL>, kOwn, false, false, kNo},
    {64, 64, Make<CPrimitiveBehaviorNL>, kOwn, false, false, kNo},
    {65, 65, Make<CNetworkAnalyzerBeh>, kOwn, false, false, kNo},
    {66, 73, Make<CMOSBehavior>, kCaller, true, true, kNo},
    {74, 74, Make<CDistometerBehavior>, kOwn, false, false, kNo},
    {75, 75, Make<CFrequencyPlotterBehavior>, kOwn, false, false, kNo},
    {76, 76, Make<CFuncGeneratorBehavior>, kOwn, false, false, kNo},
    {77, 77, Make<CGainMeterBehavior>, kOwn, false, false, kNo},
    {78, 78, Make<CSmallScopeBehavior>, kOwn, false, false, kNo},
    {79, 79, Make<CWattMeterBehavior>, kOwn, false, false, kNo},
    {80, 80, Make<CPowerSupplyBehavior>, kOwn, false, false, kNo},
    {81, 81, Make<CFuseBehavior>, kOwn, false, false, kNo},
    {83, 83, Make<CTransRecorderBehavior>, kOwn, false, false, kNo},
    {98, 98, Make<CProbeBehavior>, kOwn, false, false, kNo},
};

// The result points into the static table, so it stays valid and must not be freed; null means an
// unknown code.
const Row* RowOf(int code) {
  for (const Row& row : kRows)
    if (code >= row.first && code <= row.last) return &row;
  return nullptr;
}

// A keyword anywhere after the first character; one at the very start does not count.
bool NamesFullModel(std::string_view refname, FullModel kind) {
  if (kind == FullModel::None) return false;
  const std::string lower = platform::AsciiLower(refname);
  const char* second = kind == FullModel::Temperature ? "temperature" : "model";
  // Searching from index 1 gives "R_Semi" a match at 2 but "SemiResistor" none. An empty name is
  // fine too: a start beyond the end finds nothing.
  return lower.find("semi", 1) != std::string::npos || lower.find(second, 1) != std::string::npos;
}

}  // namespace

bool FactoryAcceptsDeviceType(int code) { return RowOf(code) != nullptr; }

// Both outputs are written even for an unknown code, as 0, so only the return value tells that
// apart from a device without models.
bool ModelFlagsOfDeviceType(int code, int& modelRequired, int& modelAvailable) {
  const Row* row = RowOf(code);
  modelRequired = row && row->modelRequired ? 1 : 0;
  modelAvailable = row && row->modelAvailable ? 1 : 0;
  return row != nullptr;
}

// Returns null for an unknown code. Otherwise the object is newly allocated and no pointer to it
// is kept here, so the caller takes it over.
CBehavior* CreateBehaviorByType(int code, std::string_view refname) {
  const Row* row = RowOf(code);
  if (!row) return nullptr;
  CBehavior* behavior = row->make();
  if (!row->callerStoresCode) behavior->deviceType = code;
  // Looked up by the requested code, not by deviceType: for 68 the record is that of 68 even
  // though deviceType still awaits the caller.
  behavior->deviceRecord = DeviceRecordOfType(code);
  behavior->modelRequired = row->modelRequired;
  behavior->modelAvailable = row->modelAvailable;
  if (NamesFullModel(refname, row->fullModel)) {
    // The flag is a separate member of each of these classes, hence the casts; for a row with
    // FullModel::None this block is never reached.
    if (auto* r = dynamic_cast<CResistorBehavior*>(behavior)) r->fullModel = 1;
    if (auto* c = dynamic_cast<CCapacitorBehavior*>(behavior)) c->fullModel = 1;
    if (auto* l = dynamic_cast<CInductorBehavior*>(behavior)) l->fullModel = 1;
  }
  return behavior;
}

}  // namespace skemora
