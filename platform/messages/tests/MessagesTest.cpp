/*
 * Checks the message layer, and the failed checks that end up in it, against the recording sink of
 * the test support. Scripted answers are used up in order; once they run out, the default answer
 * comes back. Several tests count messages from zero, so they need an empty record at their start.
 */
#include <gtest/gtest.h>

#include "platform/Assert.h"
#include "platform/Messages.h"
#include "platform/TestSupport.h"

using platform::Answer;
using platform::Buttons;
namespace pt = platform::testing;

TEST(Messages, RecordsTextCaptionAndButtons) {
  platform::ShowMessage("Failed in CBehavior::StoreDB.  Database may be read-only.", "Error");
  ASSERT_EQ(pt::Messages().messages.size(), 1u);
  const auto& m = pt::Messages().Last();
  EXPECT_EQ(m.text, "Failed in CBehavior::StoreDB.  Database may be read-only.");
  EXPECT_EQ(m.caption, "Error");
  EXPECT_EQ(m.buttons, Buttons::Ok);
}

TEST(Messages, ScriptedAnswersThenDefault) {
  // Two answers serve four questions: "a" takes No and "b" takes Cancel, then "c" and "d" fall
  // back to their first buttons, Yes and Ok.
  pt::Messages().Script({Answer::No, Answer::Cancel});
  EXPECT_EQ(platform::ShowMessage("a", "Confirm", Buttons::YesNo), Answer::No);
  EXPECT_EQ(platform::ShowMessage("b", "Confirm", Buttons::YesNoCancel), Answer::Cancel);
  EXPECT_EQ(platform::ShowMessage("c", "Confirm", Buttons::YesNoCancel), Answer::Yes);
  EXPECT_EQ(platform::ShowMessage("d", "Alert", Buttons::OkCancel), Answer::Ok);
  EXPECT_EQ(pt::Messages().Texts(), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(Messages, ConfirmFollowsAnswer) {
  // The single No covers the first call; the second gets the default for YesNo, which is Yes, and
  // so returns true.
  pt::Messages().Script({Answer::No});
  EXPECT_FALSE(platform::Confirm("Save changes?"));
  EXPECT_TRUE(platform::Confirm("Save changes?"));
  EXPECT_EQ(pt::Messages().Last().caption, "Confirm");
}

TEST(Messages, AskYesNoIsAPlainAlertQuestion) {
  // Cancel is no button of a Yes/No question, yet a sink can still return it; the comparison with
  // Yes turns it into false.
  pt::Messages().Script({Answer::No, Answer::Yes, Answer::Cancel});
  EXPECT_FALSE(platform::AskYesNo("Delete part 1N4148?"));
  EXPECT_TRUE(platform::AskYesNo("Delete part 1N4148?"));
  // Only Yes agrees.
  EXPECT_FALSE(platform::AskYesNo("Delete part 1N4148?"));
  const auto& m = pt::Messages().Last();
  EXPECT_EQ(m.text, "Delete part 1N4148?");
  EXPECT_EQ(m.caption, "Alert");
  EXPECT_EQ(m.buttons, Buttons::YesNo);
  EXPECT_EQ(m.icon, platform::Icon::None);
}

TEST(Messages, SinkCanBeReplacedAndRestored) {
  struct Counting : platform::MessageSink {
    int n = 0;
    Answer Show(const platform::Message&) override {
      ++n;
      return Answer::Cancel;
    }
  } counting;
  platform::MessageSink* previous = platform::SetMessageSink(&counting);
  EXPECT_EQ(platform::ShowMessage("x", "Alert", Buttons::OkCancel), Answer::Cancel);
  // Put back before the test ends, because counting is a local and the global pointer would
  // otherwise dangle.
  platform::SetMessageSink(previous);
  EXPECT_EQ(counting.n, 1);
  EXPECT_TRUE(pt::Messages().messages.empty());
}

TEST(Assertions, ReportExpressionFileAndLineAndCarryOn) {
  pt::ExpectAssertions expect;
  int after = 0;
  ZX_ASSERT(1 + 1 == 3);
  after = 1;
  EXPECT_EQ(after, 1);
  EXPECT_EQ(expect.count(), 1);
  EXPECT_EQ(expect.expressions().front(), "1 + 1 == 3");
}

TEST(Assertions, DefaultHandlerShowsMessage) {
  // An empty handler selects the message path; the saved one goes back before the checks, so a
  // failing ASSERT cannot leave it uninstalled.
  auto saved = platform::SetAssertHandler({});
  // This is the line number of the check directly below, so the two lines must stay adjacent.
  const int line = __LINE__ + 1;
  ZX_ASSERT(false && "boom");
  platform::SetAssertHandler(saved);
  ASSERT_EQ(pt::Messages().messages.size(), 1u);
  const auto& m = pt::Messages().Last();
  EXPECT_EQ(m.caption, "Assertion Failed");
  EXPECT_NE(m.text.find("false && \"boom\""), std::string::npos);
  EXPECT_NE(m.text.find("MessagesTest.cpp"), std::string::npos);
  EXPECT_NE(m.text.find("Line: " + std::to_string(line)), std::string::npos);
}

TEST(Assertions, PassingCheckReportsNothing) {
  pt::ExpectAssertions expect;
  ZX_ASSERT(2 > 1);
  EXPECT_EQ(expect.count(), 0);
  EXPECT_TRUE(pt::Messages().messages.empty());
}
