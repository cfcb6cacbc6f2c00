#pragma once
// Test support: the recording message sink every test runs with, expected assertions and
// temporary folders.
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Messages.h"

namespace platform::testing {

// Records every message and answers from a script; when the script is empty it answers
// the default (first) button.
class RecordingMessageSink final : public MessageSink {
 public:
  Answer Show(const Message& message) override;

  void Script(std::initializer_list<Answer> answers) { script_.insert(script_.end(), answers); }
  void Clear() {
    messages.clear();
    script_.clear();
  }
  // True when some recorded message's text contains the fragment.
  bool Contains(std::string_view fragment) const;
  // Texts of all recorded messages, in order.
  std::vector<std::string> Texts() const;
  const Message& Last() const { return messages.back(); }

  std::vector<Message> messages;

 private:
  std::deque<Answer> script_;
};

// The sink installed by the test main; cleared before every test (as are the contexts of
// platform/Contexts.h).
RecordingMessageSink& Messages();

// While one of these lives, failed ZX_ASSERTs are counted instead of failing the test.
class ExpectAssertions {
 public:
  ExpectAssertions();
  ~ExpectAssertions();
  ExpectAssertions(const ExpectAssertions&) = delete;
  ExpectAssertions& operator=(const ExpectAssertions&) = delete;
  int count() const;
  const std::vector<std::string>& expressions() const;
};

// A fresh empty folder for this test, under ZX_TEST_TMP (or the system temporary folder).
std::string TempDir();

// Path of a fixture in this test program's data folder: ZX_TEST_DATA when set, else the folder
// zx_add_test compiled into the program (SetDataFolder), so the program finds its fixtures
// whatever folder it is started from.
std::string DataPath(std::string_view relative);
// Sets the data folder DataPath falls back on; zx_add_test's generated source calls it once.
bool SetDataFolder(const char* folder);

}  // namespace platform::testing
