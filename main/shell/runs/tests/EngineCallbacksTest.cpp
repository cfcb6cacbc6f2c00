/*
 * Checks how the C callbacks that an application object registers are turned into operations on
 * the session it currently has. The fixture gives TApp a definer that keeps the registered
 * functions by name, fetches them back and calls them with sample arguments, while a recording
 * session writes down what arrives. Several callbacks take no argument at all, so they have to
 * find their session through shared application state, and a test changes their effect by swapping
 * the session or destroying the application. The last two tests use a real CIPCSrvDoc instead of
 * the recorder, first behind a forwarding object and then as the application's own live session.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "EngineCallbacks.h"
#include "ShellFixture.h"
#include "appClass.h"
#include "platform/TestSupport.h"

namespace zxtest {
namespace {

using namespace zantrax::shell;

// Writes each session operation it receives as one line.
class RecordingSession final : public EngineSessionCalls {
 public:
  // Kept in order of arrival, so comparing the whole vector also catches an extra, missing or
  // misplaced operation.
  std::vector<std::string> calls;
  // Joins the arguments with commas, so Log("SendDict", "time", 4) stores SendDict(time,4) and
  // Log("EndSim") stores EndSim(). Numbers get the default stream format: 2e-6 is stored as 2e-06,
  // 1e-3 as 0.001 and a bool as 0 or 1. The expected strings in the tests depend on exactly this
  // format.
  template <class... A>
  void Log(const char* op, const A&... args) {
    std::ostringstream s;
    s << op << "(";
    [[maybe_unused]] const char* sep = "";  // unread where the pack is empty
    ((s << sep << args, sep = ","), ...);
    s << ")";
    calls.push_back(s.str());
  }
  // Without the conversion to int the stream would write k as a character, so 7 would come out as
  // a control code and not as the digit.
  void BeginSim(unsigned char k, const std::string& n) override { Log("BeginSim", int(k), n); }
  void EndSim() override { Log("EndSim"); }
  void SendDouble(std::string_view v, double x) override { Log("SendDouble", v, x); }
  void SendComplex(const std::string& v, double r, double i) override {
    Log("SendComplex", v, r, i);
  }
  void EndData() override { Log("EndData"); }
  void BeginData(double r, bool f, int a, int b) override { Log("BeginData", r, f, a, b); }
  void BeginDataMC(double r) override { Log("BeginDataMC", r); }
  void SendDict(const std::string& v, int i) override { Log("SendDict", v, i); }
  void BeginDict() override { Log("BeginDict"); }
  void EndDict() override { Log("EndDict"); }
  void SendLine(const std::string& t) override { Log("SendLine", t); }
  void SendError(const std::string& t) override { Log("SendError", t); }
  void SendEnd(int c) override { Log("SendEnd", c); }
  void ShowDeviceTypeStart(const std::string& a, const std::string& b) override {
    Log("ShowDeviceTypeStart", a, b);
  }
  void ShowDeviceTypeEnd() override { Log("ShowDeviceTypeEnd"); }
  void ShowDeviceStart() override { Log("ShowDeviceStart"); }
  void ShowDeviceEnd() override { Log("ShowDeviceEnd"); }
  void ShowModelTypeStart(const std::string& n) override { Log("ShowModelTypeStart", n); }
  void ShowModelTypeEnd() override { Log("ShowModelTypeEnd"); }
  void ShowModelStart() override { Log("ShowModelStart"); }
  void ShowModelEnd() override { Log("ShowModelEnd"); }
  void ShowModelPropStart() override { Log("ShowModelPropStart"); }
  void ShowModelPropEnd() override { Log("ShowModelPropEnd"); }
  void ShowModelName(const std::string& n) override { Log("ShowModelName", n); }
  void ShowDeviceName(const std::string& n) override { Log("ShowDeviceName", n); }
  void ShowPropStart(const std::string& n) override { Log("ShowPropStart", n); }
  void ShowDevicePropStart(const std::string& n) override { Log("ShowDevicePropStart", n); }
  void ShowPropEnd() override { Log("ShowPropEnd"); }
  void SendEvtDictPrefix() override { Log("SendEvtDictPrefix"); }
  void SendEvtDictSuffix() override { Log("SendEvtDictSuffix"); }
  void SendEvtDict(const std::string& t) override { Log("SendEvtDict", t); }
  void SendEvtDataPrefix() override { Log("SendEvtDataPrefix"); }
  void SendEvtDataSuffix() override { Log("SendEvtDataSuffix"); }
  void SendEvtData(int n, double t, double v, const std::string& s, int m) override {
    Log("SendEvtData", n, t, v, s, m);
  }
};

// The recorder is in force from SetUp on; a test that wants another session, or none, has to
// replace it through SetSessionCalls.
class EngineCallbacks : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    app = std::make_unique<TApp>(registrations.Definer(), settingsPath);
    // The application is given a plain pointer, so the session has to stay alive as long as
    // callbacks may arrive.
    app->SetSessionCalls(&session);
  }
  void TearDown() override {
    // Reverse order of SetUp: the application goes while the base fixture's settings and
    // registrations still exist.
    app.reset();
    ShellWorld::TearDown();
  }
  // The caller has to name the function type the callback was registered with, since the name
  // string alone does not tell it.
  template <class F>
  F Cb(const std::string& name) {
    return registrations.Get<F>(name);
  }
  std::unique_ptr<TApp> app;
  // Members are destroyed in reverse order, so this one goes before app would; TearDown has
  // already reset app by then.
  RecordingSession session;
};

TEST_F(EngineCallbacks, EveryRegistrationOnceInTableOrder) {
  // Order and repetition both count here. DefineShowModelPropEnd stands twice, once before
  // DefineShowModelPropStart and again after DefineShowPropEnd. There is no separate entry for
  // ShowDevicePropStart, which is reached through DefineShowPropStart and its flag.
  const std::vector<std::string> expected = {"DefinePresetSources",
                                             "DefineBeginSim",
                                             "DefineEndSim",
                                             "DefineSendDouble",
                                             "DefineSendComplex",
                                             "DefineEndData",
                                             "DefineBeginData",
                                             "DefineBeginDataMC",
                                             "DefineSendDict",
                                             "DefineSendPoint",
                                             "DefineSendPoints",
                                             "DefineBeginDict",
                                             "DefineEndDict",
                                             "DefineSendLine",
                                             "DefineSendError",
                                             "DefineSendEnd",
                                             "DefineTerminateServer",
                                             "DefineShowDeviceTypeStart",
                                             "DefineShowDeviceTypeEnd",
                                             "DefineShowDeviceStart",
                                             "DefineShowDeviceEnd",
                                             "DefineShowModelTypeStart",
                                             "DefineShowModelTypeEnd",
                                             "DefineShowModelStart",
                                             "DefineShowModelEnd",
                                             "DefineShowModelPropEnd",
                                             "DefineShowModelPropStart",
                                             "DefineShowModelName",
                                             "DefineShowDeviceName",
                                             "DefineShowPropStart",
                                             "DefineShowPropEnd",
                                             "DefineShowModelPropEnd",
                                             "DefineSendEvtDictPrefix",
                                             "DefineSendEvtDictSuffix",
                                             "DefineSendEvtDict",
                                             "DefineSendEvtDataPrefix",
                                             "DefineSendEvtDataSuffix",
                                             "DefineSendEvtData"};
  EXPECT_EQ(registrations.names, expected);
}

TEST_F(EngineCallbacks, SecondShowModelPropEndRegistrationIsInForce) {
  // This name is registered twice, so the lookup has two entries to choose from; what it returns
  // must still give ShowModelPropEnd. DefineShowPropEnd, registered just before the second entry,
  // must keep its own operation.
  Cb<XsVoidCallback>("DefineShowModelPropEnd")();
  Cb<XsVoidCallback>("DefineShowPropEnd")();
  EXPECT_EQ(session.calls, (std::vector<std::string>{"ShowModelPropEnd()", "ShowPropEnd()"}));
}

TEST_F(EngineCallbacks, EachCallbackReachesItsSessionOperation) {
  Cb<XsBeginSimCallback>("DefineBeginSim")(7, "SHOW");
  Cb<XsVoidCallback>("DefineEndSim")();
  Cb<XsSendDoubleCallback>("DefineSendDouble")("v(out)", 0.25);
  Cb<XsSendComplexCallback>("DefineSendComplex")("v(in)", 1.5, -2);
  // Shares its function type with DefineBeginData, but just the leading double is passed on; the
  // five nines must not show up in the record.
  Cb<XsBeginDataCallback>("DefineBeginDataMC")(3.5, 9, 9, 9, 9, 9);
  // The third argument, 99, is dropped: the session sees the name and the 4.
  Cb<XsSendDictCallback>("DefineSendDict")("time", 4, 99);
  const char* names[] = {"out", "in"};
  const double values[] = {0.5, -1};
  // One point becomes a whole group: BeginData with the reference and three zeros, a SendDouble
  // for each name, then EndData.
  Cb<XsSendPointCallback>("DefineSendPoint")(2e-6, 2, names, values);
  // Points in one call come as one point after another, all taken.
  const double references[] = {3e-6, 4e-6};
  // Values lie point by point, with the names varying fastest: point 0 at 3e-6 takes 0.25 and 2,
  // point 1 at 4e-6 takes 0.125 and 4. Reading the block by name instead would give out the values
  // 0.25 and 2. The return value is the number of points taken.
  const double block[] = {0.25, 2, 0.125, 4};
  EXPECT_EQ(Cb<XsSendPointsCallback>("DefineSendPoints")(2, references, 2, names, block), 2);
  Cb<XsTextCallback>("DefineSendLine")("line");
  Cb<XsTextCallback>("DefineSendError")("bad");
  // The callback carries no argument, so the adapter supplies the 0 that SendEnd expects.
  Cb<XsVoidCallback>("DefineSendEnd")();
  Cb<XsTwoTextCallback>("DefineShowDeviceTypeStart")("a", "b");
  // Has the same two-text type as the device variant above, but the session operation takes one
  // name and gets the second text; "first" is dropped.
  Cb<XsTwoTextCallback>("DefineShowModelTypeStart")("first", "second");
  Cb<XsTextCallback>("DefineShowModelName")("m1");
  Cb<XsTextCallback>("DefineSendEvtDict")("dict");
  Cb<XsSendEvtDataCallback>("DefineSendEvtData")(2, 1e-3, 1, "1s", 3);
  EXPECT_EQ(
      session.calls,
      (std::vector<std::string>{
          "BeginSim(7,SHOW)", "EndSim()", "SendDouble(v(out),0.25)", "SendComplex(v(in),1.5,-2)",
          "BeginDataMC(3.5)", "SendDict(time,4)", "BeginData(2e-06,0,0,0)", "SendDouble(out,0.5)",
          "SendDouble(in,-1)", "EndData()", "BeginData(3e-06,0,0,0)", "SendDouble(out,0.25)",
          "SendDouble(in,2)", "EndData()", "BeginData(4e-06,0,0,0)", "SendDouble(out,0.125)",
          "SendDouble(in,4)", "EndData()", "SendLine(line)", "SendError(bad)", "SendEnd(0)",
          "ShowDeviceTypeStart(a,b)", "ShowModelTypeStart(second)", "ShowModelName(m1)",
          "SendEvtDict(dict)", "SendEvtData(2,0.001,1,1s,3)"}));
}

TEST_F(EngineCallbacks, BeginDataForwardsWordsFiveSixAndTheTruthOfSeven) {
  auto beginData = Cb<XsBeginDataCallback>("DefineBeginData");
  // Maps (2.5, 0, 11, 12, 0, 0) to BeginData(2.5, false, 11, 12): the third and fourth arguments
  // move to the end and the fifth becomes the flag. The second call changes just the second and
  // last arguments and must give the same record. The third passes -3 as the flag, which counts as
  // true because it is not zero.
  beginData(2.5, 0, 11, 12, 0, 0);
  beginData(2.5, 77, 11, 12, 0, 55);  // the unread words change nothing
  beginData(2.5, 0, 11, 12, -3, 0);
  EXPECT_EQ(session.calls,
            (std::vector<std::string>{"BeginData(2.5,0,11,12)", "BeginData(2.5,0,11,12)",
                                      "BeginData(2.5,1,11,12)"}));
}

TEST_F(EngineCallbacks, ShowPropStartFlagChoosesTheOperation) {
  auto propStart = Cb<XsShowPropStartCallback>("DefineShowPropStart");
  // Flag 0 selects ShowDevicePropStart and flag 1 selects ShowPropStart; the text goes through
  // unchanged in both cases.
  propStart("rs", 0);
  propStart("rs", 1);
  EXPECT_EQ(session.calls,
            (std::vector<std::string>{"ShowDevicePropStart(rs)", "ShowPropStart(rs)"}));
}

TEST_F(EngineCallbacks, NullStringArrivesEmpty) {
  // Building a std::string from a null pointer is undefined, so the adapter has to put an empty
  // text in its place before it calls the session. With two texts this holds for both.
  Cb<XsTextCallback>("DefineSendLine")(nullptr);
  Cb<XsTwoTextCallback>("DefineShowDeviceTypeStart")(nullptr, nullptr);
  EXPECT_EQ(session.calls, (std::vector<std::string>{"SendLine()", "ShowDeviceTypeStart(,)"}));
}

TEST_F(EngineCallbacks, WithoutSessionOrApplicationEveryCallbackDoesNothing) {
  auto callAll = [this] {
    for (const auto& entry : EngineCallbackTable()) {
      // This entry reports an error of its own whatever the session, which would disturb the test;
      // it has a test to itself below.
      if (std::string(entry.registration) == "DefinePresetSources") continue;
      // The adapter is a variant of function pointer types, and the lambda is instantiated once
      // per type. The if constexpr chain drops the branches that do not fit, so a call needs to
      // compile just for its own signature. The final else serves the event data callback; a new
      // type in the variant also lands there until it gets a branch.
      std::visit(
          [](auto cb) {
            using F = decltype(cb);
            if constexpr (std::is_same_v<F, XsVoidCallback>)
              cb();
            else if constexpr (std::is_same_v<F, XsTextCallback>)
              cb("x");
            else if constexpr (std::is_same_v<F, XsTwoTextCallback>)
              cb("x", "y");
            else if constexpr (std::is_same_v<F, XsBeginSimCallback>)
              cb(1, "x");
            else if constexpr (std::is_same_v<F, XsBeginDataCallback>)
              cb(1, 0, 1, 1, 1, 0);
            else if constexpr (std::is_same_v<F, XsSendDoubleCallback>)
              cb("x", 1);
            else if constexpr (std::is_same_v<F, XsSendComplexCallback>)
              cb("x", 1, 2);
            else if constexpr (std::is_same_v<F, XsSendDictCallback>)
              cb("x", 1, 0);
            else if constexpr (std::is_same_v<F, XsShowPropStartCallback>)
              cb("x", 1);
            else if constexpr (std::is_same_v<F, XsSendPointCallback>) {
              const char* names[] = {"x"};
              const double values[] = {1};
              cb(1, 1, names, values);
            } else if constexpr (std::is_same_v<F, XsSendPointsCallback>) {
              const char* names[] = {"x"};
              const double references[] = {1, 2};
              const double values[] = {1, 2};
              // The points are reported as taken even though no session receives them, so a
              // missing session does not look like a refusal to the caller.
              EXPECT_EQ(cb(2, references, 1, names, values), 2);
            } else
              cb(1, 1, 1, "x", 1);
          },
          entry.adapter);
    }
  };
  app->SetSessionCalls(nullptr);
  callAll();
  // The table's adapters are plain functions and remain callable after the application is gone, so
  // they must check for it as well as for its session. The reset in TearDown then finds an empty
  // pointer, which does nothing.
  app.reset();
  callAll();
  EXPECT_TRUE(session.calls.empty());
}

TEST_F(EngineCallbacks, PresetSourcesReportsAnInternalError) {
  // Has to exist before the callback runs, so that the assertion raised by it is counted here.
  platform::testing::ExpectAssertions asserts;
  Cb<XsVoidCallback>("DefinePresetSources")();
  EXPECT_EQ(asserts.count(), 1);
  EXPECT_TRUE(session.calls.empty());
}

}  // namespace
}  // namespace zxtest

#include "SessionCallbacks.h"
#include "zantrax/results/IPCSrdoc.h"
#include "zantrax/results/testing/FakeSession.h"

namespace zxtest {
namespace {

// The table's adapters reach the live engine session itself.
TEST_F(EngineCallbacks, LinesReachTheLiveSessionsProjectLog) {
  zantrax::testing::FakeSessionApp sessionApp;
  zantrax::testing::FakeSessionSimIF simIF;
  zantrax::testing::FakeSessionProject project(&simIF);
  // Set before the document is built, because the document is given just sessionApp and has to
  // find its project through it.
  sessionApp.pending = &project;
  zantrax::CIPCSrvDoc live(sessionApp);
  // Stands between the two interfaces: the application calls it as its session operations, and it
  // passes them to the document.
  SessionCallbacks forward(live);
  app->SetSessionCalls(&forward);
  Cb<XsTextCallback>("DefineSendLine")("Circuit: rc");
  Cb<XsTextCallback>("DefineSendError")("no such node");
  // An ASSERT and not an EXPECT, so the test ends here before a shorter log would be indexed.
  ASSERT_EQ(project.log.size(), 2u);
  // The session keeps run text upper-cased, one line each.
  EXPECT_NE(std::string(project.log[0]).find("CIRCUIT: RC"), std::string::npos) << project.log[0];
  // Error text keeps its case, unlike the run text checked above.
  EXPECT_EQ(std::string(project.log[1]), "no such node");
  EXPECT_TRUE(project.logWindow);
  // From here the document has no project. The callback below still travels through forward to the
  // document, but the log must stay at two lines.
  live.Detach();
  Cb<XsTextCallback>("DefineSendLine")("after");
  EXPECT_EQ(project.log.size(), 2u);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// The application is the session's own: its callbacks flow while the session is live and
// stop the moment it is destroyed.
TEST_F(EngineCallbacks, TheApplicationsLiveSessionTakesTheCallbacksUntilItGoes) {
  // Takes the recorder from SetUp away, so the non-null pointer checked below has to come from the
  // live session.
  app->SetSessionCalls(nullptr);
  zantrax::testing::FakeEngine engine;
  app->m_engine = &engine;
  auto live = std::make_unique<zantrax::CIPCSrvDoc>(*app);
  // Constructing the document on the application is enough to make it count as simulating;
  // SetLiveSession has not been called yet.
  EXPECT_TRUE(app->IsSimulating());
  app->SetLiveSession(live.get());
  EXPECT_NE(app->GetSessionCalls(), nullptr);
  live->StopSimulation();
  // Checked before the document is destroyed, so the single "stop" is the result of StopSimulation
  // and not of the destructor.
  EXPECT_EQ(engine.calls, (std::vector<std::string>{"stop"}));
  // Destroying the document must clear what the application holds about it. Otherwise the two
  // callbacks at the end would go through a dangling pointer; they have no expectation of their
  // own, as returning normally is the result.
  live.reset();
  EXPECT_FALSE(app->IsSimulating());
  EXPECT_EQ(app->GetLiveSession(), nullptr);
  EXPECT_EQ(app->GetSessionCalls(), nullptr);
  Cb<XsTextCallback>("DefineSendLine")("late");
  Cb<XsVoidCallback>("DefineEndSim")();
}

}  // namespace
}  // namespace zxtest
