// The analyses' control-line readers: the first byte picks the analysis class, the rest is the
// line, read against a small netlist's names; then the output-variable reader walks the line.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "platform/Text.h"
#include "zantrax/analyses/simulate.h"
#include "zantrax/analyses/testing/FakeAnalysisOwner.h"
#include "zantrax/core/NetlistNames.h"

namespace {

class Names final : public zantrax::NetlistNames {
 public:
  bool IsSourceName(std::string_view name) const override {
    return sources.count(platform::AsciiLower(name)) != 0;
  }
  bool IsNodeName(std::string_view name) const override {
    return nodes.count(platform::AsciiLower(name)) != 0;
  }
  // A source name in either case is wrapped with its spelling kept, so "VIN" gives "v(VIN)"; a
  // name outside the sources, such as "out", comes back unchanged.
  zantrax::CString TranslateOutputName(std::string_view name) const override {
    return IsSourceName(name) ? zantrax::CString("v(" + std::string(name) + ")")
                              : zantrax::CString(name);
  }
  // Entries in both sets must be lower case: lookups lower only the name asked for, so an entry
  // with a capital would never match.
  std::set<std::string> nodes{"0", "1", "2", "5", "in", "out"};
  std::set<std::string> sources{"vin", "am1", "v1"};
};

// The first input byte modulo the table size picks the entry: with 22 entries, byte 25 gives index
// 3, CTranSweep. Adding or reordering entries changes which class an existing input reaches.
const std::vector<std::function<zantrax::CSimulation*()>>& Classes() {
  using namespace zantrax;
  static const std::vector<std::function<CSimulation*()>> classes = {
      [] { return new COpAnal; },         [] { return new CDCsweep; },
      [] { return new CACsweep; },        [] { return new CTranSweep; },
      [] { return new CACdisto; },        [] { return new CACnoise; },
      [] { return new CFourier; },        [] { return new CACpz; },
      [] { return new CDCtf; },           [] { return new CDCsens; },
      [] { return new CShow; },           [] { return new CShowmod; },
      [] { return new CACsens; },         [] { return new CNetworkAnalysis; },
      [] { return new CACsweepLarge; },   [] { return new CLinearize; },
      [] { return new CParamTranSweep; }, [] { return new CParamACSweep; },
      [] { return new CMonteCarlo_op; },  [] { return new CMonteCarlo_dc; },
      [] { return new CMonteCarlo_ac; },  [] { return new CMonteCarlo_tran; },
  };
  return classes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The picking byte must be there; a one-byte input goes on with an empty line.
  if (size < 1) return 0;
  zxfuzz::Quiet();
  static const Names names;
  const std::string line = zxfuzz::Input(data + 1, size - 1);

  zantrax::testing::FakeAnalysisOwner owner;
  owner.netlistNames = &names;
  zantrax::CSimulation* analysis = Classes()[data[0] % Classes().size()]();
  // Paired with the Release below, which ends this function's use of the analysis while the owner
  // it points to still exists.
  analysis->Retain();
  analysis->BuildParameters();
  analysis->owner = &owner;
  // Only a line accepted with 1 is written back out, and the text is dropped.
  if (analysis->ReadControlLine(line) == 1) (void)analysis->GetControlLine();
  analysis->Release();

  int pos = 0;
  char last = 0;
  // At most 64 variables are read from one line, with last carried from call to call.
  for (int i = 0; i < 64 && pos < static_cast<int>(line.size()); ++i) {
    const int before = pos;
    zantrax::OutputVariable out;
    (void)zantrax::ParseOutputVariable(names, line, pos, last, out);
    // A call that did not move pos forward ends the walk.
    if (pos <= before) break;
  }
  return 0;
}
