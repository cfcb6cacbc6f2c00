#pragma once
// A live session over fake application, project and analysis interface, and the engine
// library's callbacks routed to it the way the application routes them.
#include <gtest/gtest.h>

#include <memory>

#include "platform/TestSupport.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/RunSession.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/testing/FakeSession.h"

namespace zantrax::testing {

// Registers the session's handlers with the engine library; they reach the session in *slot
// (none: ignored). Unregisters them when destroyed.
class SessionHandlers {
 public:
  explicit SessionHandlers(CIPCSrvDoc** slot);
  ~SessionHandlers();
  // The callbacks in the order they came, one name each ("BeginSim", "EndData", ...).
  static std::vector<std::string>& Order();
};

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() : project(&simIF) {
    simIF.project = &project.project;
    simIF.simIF.project = &project.project;
    app.pending = &project;
  }
  ~SessionTest() override { session.reset(); }

  FakeAnalysis* Analysis(int kind) { return simIF.simIF.SetAnalysis(kind, new FakeAnalysis); }
  // A run session for the run, then the live session bound to the project.
  CIPCSrvDoc& Start(bool withRunSession = true) {
    if (withRunSession)
      simIF.AddRunSession(std::make_unique<CRunSession>(nullptr, &simIF.simIF, true));
    session = std::make_unique<CIPCSrvDoc>(app);
    app.live = session.get();
    return *session;
  }
  CSimulationResult* Current() { return simIF.simIF.currentResult; }
  platform::testing::RecordingMessageSink& Messages() { return platform::testing::Messages(); }

  FakeSessionApp app;
  FakeSessionSimIF simIF;
  FakeSessionProject project;
  std::unique_ptr<CIPCSrvDoc> session;
};

}  // namespace zantrax::testing
