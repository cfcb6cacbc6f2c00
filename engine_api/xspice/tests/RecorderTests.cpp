// Recorder and replayer: recordings read back to the same text, fixtures of real runs replay.
#include "EngineTestSupport.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

#include <gtest/gtest.h>
#include <platform/TestSupport.h>

#include <fstream>
#include <sstream>

using namespace xspice;
using namespace xspice::testing;

namespace {

// Binary mode keeps line endings as stored, which matters because fixtures are later compared byte
// for byte. A file that can't be opened yields an empty string and no error here.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string Fixture(const std::string& name) { return ReadFile(platform::testing::DataPath(name)); }

// The recorder is never passed to Replay, so it has to exist before the replay starts in order to
// capture the callbacks. A rejected line marks the test as failed but still returns whatever was
// captured up to then.
std::string ReplayIntoRecorder(const std::string& text) {
  Recorder rec;
  std::string err;
  EXPECT_TRUE(Replay(text, &err)) << err;
  return rec.Text();
}

TEST(RecorderTest, EveryCallbackKindSurvivesRecordReplayRecord) {
  const std::string text =
      "PresetSources\nBeginSim 3 \"Transient \\\"A\\\"\\\\ \\n\\t\\r\"\nBeginDict\nSendDict "
      "\"out\" 0 0\nEndDict\n"
      "BeginData 0.1 0 1 2 3 4\nSendDouble \"out\" 0.63212055882855767\nSendComplex \"x\" -1e-300 "
      "nan\n"
      "EndData\nBeginDataMC 1 0 0 0 0 0\nSendLine \"text\"\nSendError \"ERROR: x\"\n"
      "ShowDeviceTypeStart \"Resistor\" \"Simple\"\nShowDeviceStart\nShowDeviceName \" r1\"\n"
      "ShowPropStart \"r\" 0\nShowPropEnd\nShowDeviceEnd\nShowDeviceTypeEnd\nShowModelTypeStart "
      "\"a\" \"R\"\n"
      "ShowModelStart\nShowModelName "
      "\"rm\"\nShowModelPropStart\nShowModelPropEnd\nShowModelEnd\nShowModelTypeEnd\n"
      "SendEvtDictPrefix\nSendEvtDict \"0 din d\"\nSendEvtDictSuffix\nSendEvtDataPrefix\n"
      "SendEvtData 0 1.0000013e-04 0.5 \"Us\" "
      "3\nSendEvtDataSuffix\nEndSim\nSendEnd\nTerminateServer\n";
  // The handwritten text is not compared directly, because numbers may be respelled on the first
  // pass: 1.0000013e-04 comes back as 0.00010000013. From then on the text must be a fixed point,
  // so the second pass is compared exactly.
  const std::string once = ReplayIntoRecorder(text);
  EXPECT_EQ(ReplayIntoRecorder(once), once);
  EXPECT_NE(once.find("SendEvtData 0 0.00010000013 0.5 \"Us\" 3\n"), std::string::npos) << once;
}

TEST(RecorderTest, MalformedLinesAreRejectedWithTheirLineNumber) {
  // In order: unknown name, missing argument, non-numeric count, unquoted string, unclosed quote,
  // unknown escape, surplus argument, trailing characters after a number.
  const char* const bad[] = {"Bogus",
                             "BeginSim 3",
                             "BeginSim x \"a\"",
                             "SendDouble out 1",
                             "SendLine \"open",
                             "SendLine \"bad \\q escape\"",
                             "EndData 1",
                             "SendDouble \"a\" 1x"};
  for (const char* b : bad) {
    std::string err;
    Recorder rec;
    EXPECT_FALSE(Replay(std::string("EndSim\n") + b + "\n", &err)) << b;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The valid EndSim line in front makes the bad line number 2.
    EXPECT_EQ(err.rfind("line 2:", 0), 0u) << err;
    EXPECT_EQ(rec.Text(), "EndSim\n");  // the lines before were played
  }
}

TEST(RecorderTest, EveryPrefixOfAFixtureLineEitherPlaysOrIsRejected) {
  const std::string text = Fixture("transient.rec");
  std::istringstream in(text);
  std::string line;
  int n = 0;
  while (std::getline(in, line) && n++ < 40)
    for (size_t k = 0; k <= line.size(); ++k) {
      std::string err;
      Recorder rec;
      // The result is ignored because a cut line can still be valid, as when a final number 12 is
      // shortened to 1.
      Replay(line.substr(0, k), &err);  // must not crash
    }
}

TEST(RecorderTest, FixturesOfRealRunsReplayIntoTheirStreams) {
  const Stream tran = ParseRecording(Fixture("transient.rec"));
  // ASSERT rather than EXPECT, since the lines below index analyses[0].
  ASSERT_EQ(tran.analyses.size(), 1u);
  EXPECT_EQ(tran.analyses[0].kind, XS_KIND_TRANSIENT);
  EXPECT_GT(tran.analyses[0].points.size(), 100u);
  EXPECT_EQ(tran.sendEnds, 1);

  const Stream ac = ParseRecording(Fixture("ac.rec"));
  ASSERT_EQ(ac.analyses.size(), 1u);
  EXPECT_EQ(ac.analyses[0].kind, XS_KIND_AC);
  ASSERT_FALSE(ac.analyses[0].points.empty());
  EXPECT_FALSE(ac.analyses[0].points[0].complex.empty());

  const Stream dc = ParseRecording(Fixture("dcsweep.rec"));
  ASSERT_EQ(dc.analyses.size(), 1u);
  EXPECT_EQ(dc.analyses[0].kind, XS_KIND_DC_TRANSFER);
  EXPECT_EQ(dc.analyses[0].points.size(), 11u);

  const Stream dig = ParseRecording(Fixture("digital.rec"));
  EXPECT_FALSE(dig.evtDict.empty());
  EXPECT_FALSE(dig.events.empty());

  // Unlike the handwritten text above, fixtures must already use the recorder's own number
  // spelling, as one pass has to reproduce them exactly.
  for (const char* f : {"transient.rec", "ac.rec", "dcsweep.rec", "digital.rec"}) {
    const std::string t = Fixture(f);
    EXPECT_EQ(ReplayIntoRecorder(t), t) << f;
  }
}

TEST(RecorderTest, RecordingOfARealRunReplaysToTheSameText) {
  std::string text;
  {
    // The inner scope destroys this recorder before ReplayIntoRecorder creates its own, so the
    // text is copied out first.
    Recorder rec;
    ASSERT_EQ(ipc_run_simulation(
                  0, 0, 0,
                  "rc\nV1 in 0 dc 1 ac 1\nR1 in out 1k\nC1 out 0 1u\n.op\n.ac dec 5 1 1k\n.end\n"),
              0);
    text = rec.Text();
  }
  EXPECT_EQ(ReplayIntoRecorder(text), text);
}

}  // namespace
