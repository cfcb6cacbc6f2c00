#pragma once
// The owning simulation interface as the analyses see it, for tests: output names are looked
// up in a table (a name it does not hold comes back as it was), the use-.IC mark is recorded,
// and it holds an instrument transient of its own.
#include <map>
#include <string>

#include "zantrax/analyses/simulate.h"

namespace zantrax::testing {

class FakeAnalysisOwner final : public CAnalysisOwner {
 public:
  FakeAnalysisOwner();
  ~FakeAnalysisOwner();
  FakeAnalysisOwner(const FakeAnalysisOwner&) = delete;
  FakeAnalysisOwner& operator=(const FakeAnalysisOwner&) = delete;

  CString GetSpiceElementName(std::string_view name) override;
  CSimulation* GetInstrumentTransient() override { return instrumentTransient; }
  void SetUseIC(bool useIC) override { this->useIC = useIC; }
  const NetlistNames* GetNetlistNames() override { return netlistNames; }

  std::map<std::string, std::string> spiceNames;
  bool useIC = false;
  const NetlistNames* netlistNames = nullptr;  // not owned
  // Built, owned by this owner, owned by nothing else.
  CTranSweep* instrumentTransient = nullptr;
};

}  // namespace zantrax::testing
