#include "zantrax/analyses/testing/FakeAnalysisOwner.h"

namespace zantrax::testing {

FakeAnalysisOwner::FakeAnalysisOwner() {
  instrumentTransient = new CTranSweep;
  instrumentTransient->Retain();
  instrumentTransient->BuildParameters();
  instrumentTransient->owner = this;
}

FakeAnalysisOwner::~FakeAnalysisOwner() { instrumentTransient->Release(); }

CString FakeAnalysisOwner::GetSpiceElementName(std::string_view name) {
  auto it = spiceNames.find(std::string(name));
  return it == spiceNames.end() ? CString(name) : CString(it->second);
}

}  // namespace zantrax::testing
