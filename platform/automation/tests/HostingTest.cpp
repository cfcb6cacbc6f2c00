/*
 * Runs the hosting layer end to end against a test library: registering it, creating controls by
 * class id or ProgID, calling methods, receiving events and messages, and unloading. The fixture
 * registers the library for each test, and Create makes a control whose messages go to the
 * recording sink. Some tests touch state shared by the whole process, such as kept libraries,
 * loaded libraries and the message sink, so the order of their steps matters. Several expected
 * numbers rest on a new control counting its kBump calls from zero.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <bit>
#include <cstring>
#include <fstream>
#include <limits>

#include "TestControlIds.h"
#include "TestHost.h"
#include "platform/automation/Hosting.h"
#include "platform/TestSupport.h"
#include "platform/automation/TypedCall.h"

namespace {

using namespace platform::automation;
using namespace zxtest;

// A registry holding the test library's records, and a control created from it.
class HostingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    auto lib = ControlLibrary::Open(TestLibrary());
    ASSERT_TRUE(lib);
    ASSERT_EQ(lib->RegisterServer(), S_OK);
  }

  std::unique_ptr<HostedControl> Create() {
    Creation c = CreateControl(kTestClass, site_);
    EXPECT_TRUE(c) << c.error;
    return std::move(c.control);
  }

  FreshRegistry fresh_;
  // Controls made through this site send their messages to the recording sink that tests read
  // through Messages().
  HostSite site_{&platform::testing::Messages()};
};

TEST_F(HostingTest, ByClassIdAndByProgIdTheHostGetsAWidgetAndItsTable) {
  std::vector<Creation> created;
  created.push_back(CreateControl(kTestClass));
  // A key may be a braced class id or a ProgID, and the case of a ProgID does not matter: the last
  // key mixes it.
  for (std::string key :
       {kTestClass.ToString(), std::string(kTestProgId), std::string("zxtest.TESTCONTROL.1")})
    created.push_back(CreateControl(key));
  for (Creation& c : created) {
    ASSERT_TRUE(c) << c.error;
    EXPECT_EQ(c.status, S_OK);
    QWidget* w = c.control->widget();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), "TestControlWindow");
    w->resize(200, 100);
    w->show();
    EXPECT_TRUE(w->isVisible());
    ASSERT_NE(c.control->library(), nullptr);
    EXPECT_EQ(c.control->library()->path(), TestLibrary());

    auto table = c.control->control().dispatchTable();
    // The checks below go by position, so a method added to the test library changes the count and
    // may move the entries they read.
    ASSERT_EQ(table.size(), 13u);
    EXPECT_EQ(table[0].signature.name, "Echo16");
    EXPECT_EQ(table[0].signature.params, std::vector<VarType>{VarType::I2});
    EXPECT_EQ(table[0].signature.result, VarType::I2);
    EXPECT_EQ(table[12].signature.params, (std::vector<VarType>{VarType::I4, VarType::Text}));
  }
}

TEST_F(HostingTest, TheWidgetGoesWithTheControlAndAParentMayDeleteItFirst) {
  auto hosted = Create();
  ASSERT_TRUE(hosted);
  // QPointer turns null when its widget is destroyed, so the deletion can be seen without touching
  // freed memory.
  QPointer<QWidget> w = hosted->widget();
  hosted.reset();
  EXPECT_TRUE(w.isNull());

  hosted = Create();
  auto* parent = new QWidget;
  hosted->widget()->setParent(parent);
  // Deleting a QWidget deletes its children, here the control's widget. The host must then read
  // null, and the control must go on answering calls without it.
  delete parent;
  EXPECT_EQ(hosted->widget(), nullptr);
  EXPECT_EQ(CallText(&hosted->control(), kEchoText, "still served"), "still served");
}

TEST_F(HostingTest, CreationFailuresGiveAClearErrorAndNoControl) {
  const Guid unknown = Guid::Of("{DEADBEEF-0000-4000-8000-000000000000}");
  Creation c = CreateControl(unknown);
  EXPECT_FALSE(c);
  EXPECT_EQ(c.status, REGDB_E_CLASSNOTREG);
  EXPECT_NE(c.error.find("{DEADBEEF-0000-4000-8000-000000000000} is not registered"),
            std::string::npos)
      << c.error;

  c = CreateControl("No.Such.Control");
  EXPECT_FALSE(c);
  EXPECT_EQ(c.status, REGDB_E_CLASSNOTREG);
  EXPECT_NE(c.error.find("No.Such.Control"), std::string::npos) << c.error;

  ClassRegistry registry;
  const std::string garbage = fresh_.dir() + "/libgarbage.so";
  { std::ofstream(garbage) << "this is no shared object"; }
  struct Bad {
    std::string path;
    HResult status;
  };
  // A file that cannot be loaded and one that is missing share a status, so the error must also
  // name the path, which the loop checks.
  const Bad bad[] = {
      {garbage, CO_E_DLLNOTFOUND},
      {fresh_.dir() + "/libmissing.so", CO_E_DLLNOTFOUND},
      {"libzx_test_control.so", CO_E_DLLNOTFOUND},  // a bare name is never searched for
      {NotAControlLibrary(), CO_E_ERRORINDLL},
  };
  for (const Bad& b : bad) {
    ASSERT_TRUE(registry.Register({unknown, "", "", b.path, {}, {}}));
    c = CreateControl(unknown);
    EXPECT_FALSE(c) << b.path;
    EXPECT_EQ(c.status, b.status) << b.path << ": " << c.error;
    EXPECT_NE(c.error.find(b.path), std::string::npos) << c.error;
  }

  // The library is listed for a class it does not serve, and a class whose factory fails.
  ASSERT_TRUE(registry.Register({unknown, "", "", TestLibrary(), {}, {}}));
  c = CreateControl(unknown);
  EXPECT_EQ(c.status, CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_NE(c.error.find("does not serve the class"), std::string::npos) << c.error;
  // This class is registered and its library opens, so the E_FAIL of the factory itself comes
  // through. The error names the class id although the call used a ProgID.
  c = CreateControl(kOtherProgId);
  EXPECT_FALSE(c);
  EXPECT_EQ(c.status, E_FAIL);
  EXPECT_NE(c.error.find(kOtherClass.ToString()), std::string::npos) << c.error;
}

// Another program re-points the shared registry at its own copy of the library (one being
// rebuilt: not there at all) after this host registered its own: this host still creates the
// class from its copy. A class no longer registered is not created, kept copy or not.
TEST_F(HostingTest, AClassTheHostRegisteredItselfComesFromItsOwnLibrary) {
  // From here creation takes the library from this entry, while the registry still decides whether
  // the class exists.
  KeepOwnLibrary(kTestClass, TestLibrary());
  ClassRegistry registry;
  // Nothing is put at this path, so a creation that used the registry's value would fail with
  // CO_E_DLLNOTFOUND, as it does further down.
  const std::string other = fresh_.dir() + "/other-build/libzx_test_control.so";
  auto record = registry.Find(kTestClass);
  ASSERT_TRUE(record.has_value());
  record->libraryPath = other;
  ASSERT_TRUE(registry.Register(*record));

  for (std::string key : {kTestClass.ToString(), std::string(kTestProgId)}) {
    Creation c = CreateControl(key, site_);
    ASSERT_TRUE(c) << key << ": " << c.error;
    ASSERT_NE(c.control->library(), nullptr);
    EXPECT_EQ(c.control->library()->path(), TestLibrary());
  }

  // Unloaded while no control of it lives, the kept library is loaded again.
  FreeUnusedLibraries();
  {
    Creation again = CreateControl(kTestClass, site_);
    ASSERT_TRUE(again) << again.error;
    EXPECT_EQ(again.control->library()->path(), TestLibrary());
  }

  // Without the kept copy, the registry's library is the one tried.
  KeepOwnLibrary(kTestClass, "");
  Creation c = CreateControl(kTestClass, site_);
  EXPECT_FALSE(c);
  EXPECT_EQ(c.status, CO_E_DLLNOTFOUND) << c.error;
  EXPECT_NE(c.error.find(other), std::string::npos) << c.error;

  // The kept library is back before the class is unregistered, so the refusal below can only come
  // from the missing record.
  KeepOwnLibrary(kTestClass, TestLibrary());
  ASSERT_TRUE(registry.Unregister(kTestClass));
  c = CreateControl(kTestClass, site_);
  EXPECT_FALSE(c);
  EXPECT_EQ(c.status, REGDB_E_CLASSNOTREG);
  KeepOwnLibrary(kTestClass, "");
}

TEST_F(HostingTest, TheLibraryCannotUnloadWhileOneOfItsControlsLives) {
  auto lib = ControlLibrary::Open(TestLibrary());
  auto first = Create();
  auto second = Create();
  EXPECT_EQ(lib->CanUnloadNow(), S_FALSE);
  first.reset();
  EXPECT_EQ(lib->CanUnloadNow(), S_FALSE);
  FreeUnusedLibraries();
  // Open gives back the object already loaded, which shows that the call above did not unload the
  // library under the second control.
  EXPECT_EQ(ControlLibrary::Open(TestLibrary()), lib);
  second.reset();
  EXPECT_EQ(lib->CanUnloadNow(), S_OK);
}

TEST_F(HostingTest, AnUnusedLibraryIsUnloadedAndLoadsAgainWhenNeeded) {
  {
    auto hosted = Create();
    EXPECT_EQ(FreeUnusedLibraries(), 0u);  // the control holds it
  }
  // The result counts the libraries this call unloaded: one now that the control is gone, then
  // none because nothing is left to unload.
  EXPECT_EQ(FreeUnusedLibraries(), 1u);
  EXPECT_EQ(FreeUnusedLibraries(), 0u);
  auto again = Create();
  ASSERT_TRUE(again);
  EXPECT_EQ(CallText(&again->control(), kEchoText, "after reload"), "after reload");
  EXPECT_EQ(again->library()->CanUnloadNow(), S_FALSE);
}

TEST_F(HostingTest, AMethodIsReachedByItsDispIdAndByItsNameInAnyCase) {
  auto hosted = Create();
  Control& c = hosted->control();
  const Variant arg[] = {Variant("abc")};
  for (std::string_view name : {"EchoText", "echotext", "ECHOTEXT", "eChOtExT"}) {
    CallResult r = c.InvokeByName(name, arg);
    EXPECT_EQ(r.status, S_OK) << name;
    EXPECT_EQ(r.value, Variant("abc")) << name;
    EXPECT_EQ(c.IdOfName(name), kEchoText);
  }
  EXPECT_EQ(c.Invoke(kEchoText, arg).value, Variant("abc"));
  // Two entries of one DISPID: the first answers.
  EXPECT_EQ(c.Invoke(kDuplicate, {}).value, Variant("first"));
  // The later entry of a shared DISPID is out of reach by number, but its own name still finds it.
  EXPECT_EQ(c.InvokeByName("second", {}).value, Variant("second"));
}

TEST_F(HostingTest, MissingMembersAndWrongCountsFailWithTheirCodes) {
  auto hosted = Create();
  Control& c = hosted->control();
  const Variant two[] = {Variant(std::int16_t{1}), Variant(std::int16_t{2})};
  EXPECT_EQ(c.Invoke(99, {}).status, DISP_E_MEMBERNOTFOUND);
  // "EchoTex" and "Echo" are the starts of real names; a name must match whole.
  EXPECT_EQ(c.InvokeByName("EchoTex", {}).status, DISP_E_MEMBERNOTFOUND);
  EXPECT_FALSE(c.IdOfName("Echo"));
  EXPECT_EQ(c.Invoke(kEchoI2, two).status, DISP_E_BADPARAMCOUNT);
  EXPECT_EQ(c.Invoke(kEchoI2, {}).status, DISP_E_BADPARAMCOUNT);
  // kBump returns how often it has run, so the count of 1 below shows that a call refused for its
  // argument count does not reach the method.
  EXPECT_EQ(c.InvokeByName("Bump", two).status, DISP_E_BADPARAMCOUNT);
  // None of the failed calls ran the method.
  EXPECT_EQ(CallI4(&c, kBump), 1);
}

TEST_F(HostingTest, FailuresInsideAMethodReachTheHostAsAutomationErrors) {
  auto hosted = Create();
  struct Case {
    std::int16_t kind;
    HResult status;
    std::string_view description;
  };
  // Each kind makes the method fail in its own way. Whatever the way, Invoke returns a status and
  // an empty value and lets no exception out to the host. An empty description in this table is
  // not compared.
  const Case cases[] = {
      {1, E_INVALIDARG, "index 9 outside the list"},
      {2, E_OUTOFMEMORY, ""},
      {3, E_INVALIDARG, ""},
      {4, DISP_E_EXCEPTION, "broken"},
  };
  for (const Case& k : cases) {
    const Variant arg[] = {Variant(k.kind)};
    CallResult r = hosted->control().Invoke(kFailWith, arg);
    EXPECT_EQ(r.status, k.status) << k.kind;
    EXPECT_TRUE(r.value.empty());
    if (!k.description.empty()) {
      EXPECT_EQ(r.description, k.description);
    }
  }
}

TEST_F(HostingTest, LongTextsCrossWholeBothWays) {
  auto hosted = Create();
  Control* c = &hosted->control();
  std::string text;
  // The loop runs past 40000 bytes and the text is then cut to exactly that, more than a signed
  // 16-bit length can hold (32767). The lines mix in a two-byte character and CR LF, which must
  // come back unchanged.
  for (int i = 0; text.size() < 40000; ++i) text += "line " + std::to_string(i) + " \xC3\xA9\r\n";
  text.resize(40000);
  text[20000] = '\0';  // an embedded NUL does not end the text
  EXPECT_EQ(CallI4(c, kTextLength, text), 40000);
  std::string back = CallText(c, kEchoText, text);
  EXPECT_EQ(back.size(), 40000u);
  // Compared inside EXPECT_TRUE so that a mismatch does not print two texts of 40000 bytes.
  EXPECT_TRUE(back == text);
  std::string built = CallText(c, kRepeat, 4000, std::string("0123456789"));
  EXPECT_EQ(built.size(), 40000u);
  EXPECT_EQ(built.substr(39990), "0123456789");
}

TEST_F(HostingTest, NumbersCrossBitForBit) {
  auto hosted = Create();
  Control* c = &hosted->control();
  for (std::int16_t v :
       {std::int16_t{0}, std::int16_t{-1}, std::numeric_limits<std::int16_t>::min(),
        std::numeric_limits<std::int16_t>::max(), std::int16_t{0x5A5A}})
    EXPECT_EQ(CallI2(c, kEchoI2, v), v);
  for (std::int32_t v : {0, -1, std::numeric_limits<std::int32_t>::min(),
                         std::numeric_limits<std::int32_t>::max(), 0x12345678})
    EXPECT_EQ(CallI4(c, kEchoI4, v), v);
  const std::uint64_t patterns[] = {
      0x0000000000000000ull,  // +0
      0x8000000000000000ull,  // -0
      0x0000000000000001ull,  // smallest subnormal
      0x7FEFFFFFFFFFFFFFull,  // largest finite
      0xFFF0000000000000ull,  // -infinity
      0x7FF8000000000123ull,  // a quiet NaN with a payload
      0x3FB999999999999Aull,  // 0.1
  };
  // The bits are compared and not the doubles: a NaN is unequal to itself, and -0 equals +0, so
  // comparing values would always fail for the first and miss a lost sign in the second.
  for (std::uint64_t bits : patterns) {
    double back = CallR8(c, kEchoR8, std::bit_cast<double>(bits));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), bits) << std::hex << bits;
  }
}

TEST_F(HostingTest, AFailedTypedCallAnswersTheEmptyValueAndShowsNoMessage) {
  auto hosted = Create();
  Control* c = &hosted->control();
  EXPECT_EQ(CallI2(c, 40), 0);                             // no such member
  EXPECT_EQ(CallText(c, 41), "");                          // no such member
  EXPECT_EQ(CallI2(c, kEchoI2, 1, 2), 0);                  // wrong count
  EXPECT_EQ(CallText(c, kFailWith, std::int16_t{4}), "");  // failed inside
  // The method itself succeeds and returns "x", but text does not convert to R8, so the caller
  // gets 0.0 just as for a failed call.
  EXPECT_EQ(CallR8(c, kEchoText, "x"), 0.0);               // result not of the asked type
  EXPECT_FALSE(CallBool(c, kEchoText, "x"));
  EXPECT_FALSE(CallVoid(c, 40));
  EXPECT_EQ(CallI2(nullptr, kEchoI2, std::int16_t{5}), 0);  // no control at all
  EXPECT_EQ(CallI2(c, kEchoI2, std::int16_t{5}), 5);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(HostingTest, EventsReachTheHandlerBeforeFireEventReturnsAndTheHandlerMayCallBack) {
  auto hosted = Create();
  Control& c = hosted->control();
  std::vector<std::string> seen;
  // The sink declares event 86 only. std::to_string writes the third argument, 0.25, with six
  // decimals, hence "0.250000" in the expected line.
  EventHandler sink({86}, [&](DispId id, EventArgs args) {
    ASSERT_EQ(args.size(), 3u);
    seen.push_back(std::to_string(id) + ":" + args.Text(0) + ":" + std::to_string(args.R8(2)));
    // Calls into the control while it is firing, and answers in the by-reference flag.
    EXPECT_EQ(CallI4(&c, kBump), 1);
    // The control reads this element once FireEvent has returned: the 7 is the part after the
    // slash in "1/7", and the bump count is the part before it.
    args[1] = Variant(std::int16_t{7});
  });
  c.Advise(&sink);
  // A sink connected twice would run its handler twice: the second kBump would return 2, and seen
  // would hold two lines.
  c.Advise(&sink);  // connected once only
  // The control's answer is built after FireEvent returned: the bump and the flag are in it.
  EXPECT_EQ(CallText(&c, kFireAndRead, std::int16_t{86}), "1/7");
  EXPECT_EQ(seen, std::vector<std::string>{"86:fired:0.250000"});

  // An event the sink does not declare never reaches it.
  EXPECT_EQ(CallText(&c, kFireAndRead, std::int16_t{36}), "1/0");
  EXPECT_EQ(seen.size(), 1u);

  c.Unadvise(&sink);
  EXPECT_EQ(CallText(&c, kFireAndRead, std::int16_t{86}), "1/0");
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(HostingTest, AHandlerMayDisconnectAnotherSinkBeforeItsTurn) {
  auto hosted = Create();
  Control& c = hosted->control();
  int secondCalls = 0;
  EventHandler second({5}, [&](DispId, EventArgs) { ++secondCalls; });
  // Sinks are called in the order of Advise, so first runs ahead of second and disconnects it
  // while the event is still being delivered. Delivery must notice this and not work through the
  // list as it stood at the start.
  EventHandler first({5}, [&](DispId, EventArgs) { c.Unadvise(&second); });
  c.Advise(&first);
  c.Advise(&second);
  CallText(&c, kFireAndRead, std::int16_t{5});
  EXPECT_EQ(secondCalls, 0);
}

TEST_F(HostingTest, MessagesOfTheControlGoToTheHostsSink) {
  auto hosted = Create();
  // The recording sink is shared between tests, so earlier messages are cleared before the count
  // is checked.
  platform::testing::Messages().Clear();
  ASSERT_TRUE(CallVoid(&hosted->control(), kSay, "Can't add parts while run is in session."));
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text, "Can't add parts while run is in session.");
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");

  ASSERT_TRUE(CallVoid(&hosted->control(), kSetTitle, "Circuit1"));
  EXPECT_EQ(hosted->widget()->windowTitle(), "Circuit1");
}

TEST_F(HostingTest, ADefaultSiteSendsTheControlsMessagesToTheSinkTheHostHasWhenTheyCome) {
  Creation c = CreateControl(kTestClass);
  ASSERT_TRUE(c) << c.error;
  platform::testing::RecordingMessageSink later;
  // The sink is replaced after the control was created, and the message must still reach the new
  // one. The default site therefore has to look the sink up when a message comes, not when the
  // control is made.
  platform::MessageSink* before = platform::SetMessageSink(&later);
  const bool said = CallVoid(&c.control->control(), kSay, "Short Circuit");
  // Put back before an ASSERT can return early: later is a local, and the process would otherwise
  // be left with a sink that no longer exists.
  platform::SetMessageSink(before);
  ASSERT_TRUE(said);
  ASSERT_EQ(later.messages.size(), 1u);
  EXPECT_EQ(later.Last().text, "Short Circuit");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
