/*
 * Supplies the main function of the test programs and the state behind their helpers. Before any
 * test runs, main installs the recording message sink, an assertion handler and a listener that
 * resets shared state at each test start. The handler looks at g_expectDepth: above zero it
 * records the assertion, otherwise it fails the running test.
 */
#include "platform/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Assert.h"
#include "platform/Contexts.h"

namespace platform::testing {
namespace {

int g_expectDepth = 0;
int g_assertCount = 0;
std::vector<std::string> g_assertExpressions;

}  // namespace

Answer RecordingMessageSink::Show(const Message& message) {
  messages.push_back(message);
  // Scripted answers are used up one per message, in order; after the last one the default
  // answers.
  if (script_.empty()) return DefaultAnswer(message.buttons);
  Answer a = script_.front();
  script_.pop_front();
  return a;
}

bool RecordingMessageSink::Contains(std::string_view fragment) const {
  for (const auto& m : messages)
    if (m.text.find(fragment) != std::string::npos) return true;
  return false;
}

std::vector<std::string> RecordingMessageSink::Texts() const {
  std::vector<std::string> out;
  for (const auto& m : messages) out.push_back(m.text);
  return out;
}

RecordingMessageSink& Messages() {
  static RecordingMessageSink sink;
  return sink;
}

ExpectAssertions::ExpectAssertions() {
  // Only the outermost object resets the record, so nested ones share one count.
  if (g_expectDepth++ == 0) {
    g_assertCount = 0;
    g_assertExpressions.clear();
  }
}
ExpectAssertions::~ExpectAssertions() { --g_expectDepth; }
int ExpectAssertions::count() const { return g_assertCount; }
const std::vector<std::string>& ExpectAssertions::expressions() const {
  return g_assertExpressions;
}

std::string TempDir() {
  // The counter runs for the whole program, so two calls in one test give different folders, such
  // as Suite.Name-0 and Suite.Name-1.
  static std::atomic<int> counter{0};
  namespace fs = std::filesystem;
  const char* base = std::getenv("ZX_TEST_TMP");
  fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path() / "zx-tests";
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "global";
  // Names of parameterised tests contain slashes, which would otherwise make nested folders.
  for (char& c : name)
    if (c == '/') c = '_';
  fs::path dir = root / (name + "-" + std::to_string(counter++));
  std::error_code ec;
  // Clears what an earlier run left under the same name.
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  return dir.string();
}

namespace {
std::string& DataFolder() {
  // A local static is built on first use, so SetDataFolder works even during the static
  // initialisation of another source.
  static std::string folder = "tests/data";
  return folder;
}
}  // namespace

bool SetDataFolder(const char* folder) {
  DataFolder() = folder;
  return true;
}

std::string DataPath(std::string_view relative) {
  const char* base = std::getenv("ZX_TEST_DATA");
  std::filesystem::path root = base && *base ? std::string(base) : DataFolder();
  return (root / relative).string();
}

namespace {

// Clearing at the start keeps answers left over in one test from reaching the next.
class ResetListener final : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    Messages().Clear();
    platform::ResetContexts();
  }
};

}  // namespace

}  // namespace platform::testing

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  using namespace platform::testing;
  platform::SetMessageSink(&Messages());
  platform::SetAssertHandler([](const platform::AssertInfo& info) {
    if (g_expectDepth > 0) {
      ++g_assertCount;
      g_assertExpressions.push_back(info.expression);
      return;
    }
    ADD_FAILURE_AT(info.file.c_str(), info.line) << "unexpected assertion: " << info.expression;
  });
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
  return RUN_ALL_TESTS();
}
