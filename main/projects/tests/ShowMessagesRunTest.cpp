// The application's show-messages switch comes back on whenever the project starts a run: a
// batch of ticked analyses, a live run, a step or a walk.
#include <gtest/gtest.h>

#include <functional>

#include "ProjectFixture.h"

namespace zxtest {
namespace {

class ShowMessagesRun : public ProjectWorld {
 protected:
  void SetUp() override {
    ProjectWorld::SetUp();
    project = NewProject("P");
    AddShownSchematic(*project, "S");
    simIF = simIFs.back();
  }
  CCircuitProject* project = nullptr;
  FakeSimIF* simIF = nullptr;
};

TEST_F(ShowMessagesRun, EveryRunStartShowsMessagesAgain) {
  struct Case {
    const char* what;
    bool batch;
    std::function<void(CCircuitProject&)> start;
  };
  const Case cases[] = {
      {"a batch", true, [](CCircuitProject& p) { p.RunSimulation(true); }},
      {"a live run", false, [](CCircuitProject& p) { p.RunSimulation(true); }},
      {"a step", false, [](CCircuitProject& p) { p.Step(true); }},
      {"a walk", false, [](CCircuitProject& p) { p.Walk(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    app->freeRun = false;
    simIF->enabledRuns = c.batch;
    simIF->calls.clear();
    CoreContext::Get().showMessages = false;
    c.start(*project);
    EXPECT_FALSE(simIF->calls.empty()) << "the run started";
    EXPECT_TRUE(CoreContext::Get().showMessages);
  }
}

}  // namespace
}  // namespace zxtest
