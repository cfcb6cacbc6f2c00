// The network analysis's two answers to a request for its line: the ".AC" line of its runs
// while its sequence is under way, and otherwise the sequence itself (which an analysis
// without an owning interface cannot run) with the empty text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalysisCatalogue.h"
#include "platform/TestSupport.h"

namespace zantrax {
namespace {

using platform::testing::Messages;
using testing::New;

// The guard set for the request, as the sequence has it during its runs.
CString RunLine(CSimulation& na) {
  CNetworkAnalysis::networkRunGuard = true;
  const CString line = na.GetControlLine();
  CNetworkAnalysis::networkRunGuard = false;
  return line;
}

TEST(NetworkAnalysisLine, DuringTheSequenceTheRunsGetAnACLineOfTheSweep) {
  struct Case {
    std::vector<std::pair<const char*, const char*>> values;
    bool enabled;
    std::string line;
    std::vector<std::string> said;
  };
  const std::vector<Case> cases = {
      {{}, true, ".AC dec  20  1k  1meg\r\n", {}},
      {{{"step_by", "Linear"}, {"numsteps", "5"}, {"start", "10"}, {"stop", "2k"}},
       true,
       ".AC Lin  5  10  2k\r\n",
       {}},
      {{{"numsteps", ""}}, true, "", {"Some AC Sweep parameters are not specified."}},
      {{{"stop", ""}}, false, "", {}},
  };
  for (const Case& c : cases) {
    auto na = New<CNetworkAnalysis>(nullptr, c.enabled);
    for (const auto& [keyword, text] : c.values) (*na)->SetParamByKeyword(keyword, text);
    Messages().Clear();
    EXPECT_EQ(std::string(RunLine(**na)), c.line);
    EXPECT_EQ(Messages().Texts(), c.said) << c.line;
    if (!c.said.empty()) {
      EXPECT_EQ(Messages().Last().caption, "Warning");
    }
  }
}

TEST(NetworkAnalysisLine, OutsideTheSequenceTheRequestGivesNoLineAndLeavesTheGuardClear) {
  auto na = New<CNetworkAnalysis>();
  EXPECT_EQ(std::string((*na)->GetControlLine()), "");
  EXPECT_FALSE(CNetworkAnalysis::networkRunGuard);
  // Its graph shows its own parameters, not the circuit's signals.
  EXPECT_FALSE((*na)->m_outputs.useCircuitVariables);
}

}  // namespace
}  // namespace zantrax
