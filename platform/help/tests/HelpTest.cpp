/*
 * Checks help requests at three depths: what reaches a recording sink, which arguments are built
 * for xdg-open, and what happens when a program of that name is really started. For the last, a
 * test writes a small shell script called xdg-open into a temporary folder and puts that folder
 * first on PATH. The script runs as a separate process, so the tests poll for its effects with a
 * time limit. Sink, viewer, PATH and recorded messages are shared by the whole process, so tests
 * put them back or clear them as they go.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "platform/Help.h"
#include "platform/TestSupport.h"

namespace {

using platform::HelpRequest;

// Puts a folder first on PATH for the life of the object.
class PathFirst {
 public:
  // With only set, the old PATH is left out altogether, so programs outside dir are not found.
  // Otherwise dir comes first and the rest stays reachable, which the scripts need for mv.
  explicit PathFirst(const std::string& dir, bool only = false) {
    const char* old = std::getenv("PATH");
    // Copied, because the setenv below may invalidate the pointer getenv gave.
    old_ = old ? old : "";
    std::string path = only ? dir : dir + ":" + old_;
    setenv("PATH", path.c_str(), 1);
  }
  ~PathFirst() { setenv("PATH", old_.c_str(), 1); }

 private:
  std::string old_;
};

// The contents do not matter to the code under test, which asks only whether a regular file is
// there.
std::string MakeHelpFile(const std::string& dir, const std::string& name) {
  std::string path = dir + "/" + name;
  std::ofstream(path) << "help";
  return path;
}

TEST(HelpTest, ContentsAndContextRequestsReachTheSinkWithTheHelpFile) {
  platform::RecordingHelpSink sink;
  platform::SetHelpSink(&sink);
  platform::ShowHelpContents("/opt/zantrax/Zantrax5.hlp");
  platform::ShowHelpContext("/opt/zantrax/Zantrax5.hlp", 280);
  // The sink is a local variable, so it is taken out before it goes out of scope.
  platform::SetHelpSink(nullptr);
  ASSERT_EQ(sink.requests.size(), 2u);
  EXPECT_EQ(sink.requests[0],
            (HelpRequest{HelpRequest::Kind::Contents, "/opt/zantrax/Zantrax5.hlp", 0, {}}));
  EXPECT_EQ(sink.requests[1],
            (HelpRequest{HelpRequest::Kind::Context, "/opt/zantrax/Zantrax5.hlp", 280, {}}));
}

TEST(HelpTest, TheDesktopGetsTheFileAsOneArgument) {
  const std::string dir = platform::testing::TempDir();
  // A shell would split this name at the blank and the semicolon and run the part in $( ).
  // Arriving unchanged shows that no shell had a hand in it.
  const std::string help = MakeHelpFile(dir, "Zantrax 5; $(rm -rf x) 'quoted'.hlp");
  const std::string log = dir + "/xdg-open.log";
  {
    // The inner block closes the script before it is run: its text must be flushed, and Linux
    // refuses to execute a file that is open for writing.
    std::ofstream script(dir + "/xdg-open");
    // Prints each argument in brackets on a line of its own, so a split name would show as several
    // lines. The log is written under another name and then moved, so once it can be read it is
    // complete.
    script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << log
           << ".part'\nmv '" << log << ".part' '" << log << "'\n";
  }
  ASSERT_EQ(chmod((dir + "/xdg-open").c_str(), 0755), 0);
  PathFirst path(dir);

  auto awaitLog = [&] {
    std::string text;
    // Up to 200 tries 50 ms apart, about 10 seconds; on a timeout the text stays empty and the
    // comparison fails.
    for (int i = 0; i < 200 && !platform::ReadWholeFile(log, text); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Removed so that the next wait cannot pick up the log of the previous request.
    std::remove(log.c_str());
    return text;
  };
  platform::ShowHelpContents(help);
  EXPECT_EQ(awaitLog(), "[" + help + "]\n");
  platform::ShowHelpContext(help, 280);
  // The expected URL is computed, since it holds the temporary folder and the encoded odd name.
  // The exact form of such URLs is checked on fixed paths in the tests below.
  const std::vector<std::string> expected =
      platform::DesktopHelpArguments({HelpRequest::Kind::Context, help, 280, {}});
  EXPECT_EQ(awaitLog(), "[" + expected.at(0) + "]\n");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST(HelpTest, ContextRequestsNameTheTopicAfterTheFile) {
  auto args = platform::DesktopHelpArguments(
      {HelpRequest::Kind::Context, "/opt/zx/Zantrax 5.hlp", 280, {}});
  ASSERT_EQ(args.size(), 1u);
  EXPECT_EQ(args[0], "file:///opt/zx/Zantrax%205.hlp#280");
  EXPECT_EQ(
      platform::DesktopHelpArguments({HelpRequest::Kind::Contents, "/opt/zx/Zantrax 5.hlp", 0, {}}),
      std::vector<std::string>{"/opt/zx/Zantrax 5.hlp"});
}

// A keyword names its topic after the file, its blanks and quotes encoded; the sink hears it
// as a keyword request.
TEST(HelpTest, KeywordRequestsNameTheKeywordAfterTheFile) {
  auto args = platform::DesktopHelpArguments(
      {HelpRequest::Kind::Keyword, "/opt/zx/Zantrax 5.hlp", 0, "Schematic View\u2019s Edit Menu"});
  ASSERT_EQ(args.size(), 1u);
  // The curly quote U+2019 is the three bytes E2 80 99 in UTF-8, and each is encoded by itself.
  EXPECT_EQ(args[0], "file:///opt/zx/Zantrax%205.hlp#Schematic%20View%E2%80%99s%20Edit%20Menu");

  platform::RecordingHelpSink sink;
  platform::HelpSink* previous = platform::SetHelpSink(&sink);
  platform::ShowHelpKeyword("/opt/zx/Zantrax5.hlp", "Edit Part Display");
  platform::SetHelpSink(previous);
  ASSERT_EQ(sink.requests.size(), 1u);
  EXPECT_EQ(sink.requests[0].kind, HelpRequest::Kind::Keyword);
  EXPECT_EQ(sink.requests[0].keyword, "Edit Part Display");
  EXPECT_EQ(sink.requests[0].helpFile, "/opt/zx/Zantrax5.hlp");
}

// The desktop's form of "X.hlp" is the page "X.html" beside it, taken whenever it is there.
TEST(HelpTest, AHelpFileIsShownAsTheWebPageBesideIt) {
  const std::string dir = platform::testing::TempDir() + "/pages";
  std::filesystem::create_directories(dir);
  const std::string page = MakeHelpFile(dir, "Zantrax5.html");
  const std::string onlyOld = MakeHelpFile(dir, "Other.hlp");
  MakeHelpFile(dir, "Both.hlp");
  const std::string both = MakeHelpFile(dir, "Both.html");
  // Pairs of the file asked for and the file the desktop should be given. "ZANTRAX5.HLP" comes
  // back unchanged because "ZANTRAX5.html" does not exist under that spelling, while
  // "Zantrax5.HLP" differs only in its extension and finds the page. Where both files exist the
  // page wins, and a ".chm" file is left alone although a page of that name is there.
  const struct {
    std::string asked, given;
  } cases[] = {{dir + "/Zantrax5.hlp", page},  {dir + "/ZANTRAX5.HLP", dir + "/ZANTRAX5.HLP"},
               {dir + "/Zantrax5.HLP", page},  {onlyOld, onlyOld},
               {dir + "/Both.hlp", both},      {dir + "/Zantrax5.chm", dir + "/Zantrax5.chm"},
               {dir + "/missing.hlp", dir + "/missing.hlp"}};
  for (const auto& c : cases) EXPECT_EQ(platform::DesktopHelpFile(c.asked), c.given) << c.asked;

  EXPECT_EQ(platform::DesktopHelpArguments({HelpRequest::Kind::Contents, dir + "/Zantrax5.hlp", 0, {}}),
            std::vector<std::string>{page});
  const std::vector<std::string> topic = platform::DesktopHelpArguments(
      {HelpRequest::Kind::Keyword, dir + "/Zantrax5.hlp", 0, "Edit Part Display"});
  ASSERT_EQ(topic.size(), 1u);
  // The page path starts with "/", so two slashes here make the three of a file URL.
  EXPECT_EQ(topic[0], "file://" + page + "#Edit%20Part%20Display");

  // The desktop sink opens the page with nothing said, though no "Zantrax5.hlp" exists.
  const std::string log = dir + "/xdg-open.log";
  {
    std::ofstream script(dir + "/xdg-open");
    // Prints the first argument without a line end, so the log can be compared with the path
    // directly.
    script << "#!/bin/sh\nprintf '%s' \"$1\" > '" << log << ".part'\nmv '" << log << ".part' '"
           << log << "'\n";
  }
  ASSERT_EQ(chmod((dir + "/xdg-open").c_str(), 0755), 0);
  PathFirst path(dir);
  platform::testing::Messages().Clear();
  platform::ShowHelpContents(dir + "/Zantrax5.hlp");
  std::string opened;
  for (int i = 0; i < 200 && !platform::ReadWholeFile(log, opened); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(opened, page);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST(HelpTest, WithoutXdgOpenOrWithoutTheFileAPlainMessageSaysSo) {
  const std::string dir = platform::testing::TempDir();
  const std::string help = MakeHelpFile(dir, "Zantrax5.hlp");
  {
    // The narrowed PATH lasts for this block. The failure is found while the request is being
    // made, so the message is there on return and nothing has to be waited for.
    PathFirst only(dir, true);  // a PATH holding no xdg-open
    platform::ShowHelpContext(help, 280);
  }
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_TRUE(platform::testing::Messages().Contains("xdg-open"));
  EXPECT_TRUE(platform::testing::Messages().Contains(help));

  platform::testing::Messages().Clear();
  platform::ShowHelpContents(dir + "/missing.hlp");
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  // Names the file that was asked for, not the page that was looked for beside it.
  EXPECT_EQ(platform::testing::Messages().Last().text,
            "The help file " + dir + "/missing.hlp was not found.");
}

// A desktop whose xdg-open finds no program for the page (it ends with 3, as it does without a
// browser): the page goes to the program's viewer with its topic; without a viewer a message
// says why and where the page is. Nothing is lost in silence.
TEST(HelpTest, APageTheDesktopCannotOpenGoesToTheViewerElseAMessageNamesIt) {
  // QCoreApplication keeps references to argc and argv, so they must live as long as it does;
  // hence static.
  static int argc = 1;
  static char name[] = "help";
  static char* argv[] = {name, nullptr};
  // Without an application the sink starts xdg-open detached and would not learn of its exit code.
  // The object is left in place for later use in the process.
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);  // for the process
  const std::string dir = platform::testing::TempDir() + "/nobrowser";
  std::filesystem::create_directories(dir);
  // Only the page is created; the requests below still ask for "Zantrax5.hlp".
  const std::string page = MakeHelpFile(dir, "Zantrax5.html");
  std::ofstream(dir + "/xdg-open") << "#!/bin/sh\nexit 3\n";
  ASSERT_EQ(chmod((dir + "/xdg-open").c_str(), 0755), 0);
  PathFirst path(dir);
  const auto waitFor = [](const auto& done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      // The finished signal is delivered by the event loop, so sleeping alone would not do. 400
      // rounds of 25 ms give about 10 seconds.
      QCoreApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
  };

  std::vector<std::pair<std::string, std::string>> shown;
  // The viewer refers to the local vector shown, so it must be removed before the test ends; the
  // reset further down does that.
  platform::SetHelpPageViewer(
      [&shown](const std::string& p, const std::string& topic) { shown.emplace_back(p, topic); });
  platform::testing::Messages().Clear();
  platform::ShowHelpKeyword(dir + "/Zantrax5.hlp", "Edit Part Display");
  waitFor([&] { return !shown.empty(); });
  // The viewer gets the resolved ".html" page, and the keyword with its blanks rather than the
  // encoded form in the URL.
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{page, "Edit Part Display"}}));
  shown.clear();
  platform::ShowHelpContext(dir + "/Zantrax5.hlp", 280);
  waitFor([&] { return !shown.empty(); });
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::string>>{{page, "280"}}));
  // The viewer took both requests, so no message was shown beside it.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());

  // A null viewer is an empty function, so the next failure falls through to the message.
  platform::SetHelpPageViewer(nullptr);
  platform::ShowHelpContents(dir + "/Zantrax5.hlp");
  waitFor([] { return !platform::testing::Messages().messages.empty(); });
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_TRUE(platform::testing::Messages().Contains("xdg-open ended with 3"));
  EXPECT_TRUE(platform::testing::Messages().Contains("The help page is " + page));
}

}  // namespace
