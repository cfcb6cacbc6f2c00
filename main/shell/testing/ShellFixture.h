#pragma once
// The world the shell tests run in: one Qt application, a settings file of the test's own,
// engine callback registrations recorded instead of made, and the schematic control served
// by scripted controls under its class id.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineCallbacks.h"
#include "appClass.h"
#include "common/SkemoraDispatch.h"
#include "platform/automation/ScriptedControl.h"

namespace zxtest {

inline QApplication& QtApp() {
  static int argc = 1;
  static char name[] = "zantrax_shell_tests";
  static char* argv[] = {name, nullptr};
  // Never destroyed: once events have been pumped from inside an engine run, Qt's own
  // globals may be gone before a static application would be.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

inline std::filesystem::path TestDir() {
  const char* base = std::getenv("ZX_TEST_TMP");
  std::filesystem::path dir = base ? base : std::filesystem::temp_directory_path() / "zx_shell";
  std::filesystem::create_directories(dir);
  return dir;
}

// The running test's name as a file name: a parameterised test's "Name/3" becomes "Name_3".
inline std::string TestFileStem() {
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (char& c : name)
    if (c == '/' || c == '\\') c = '_';
  return name;
}

// The registrations the application makes, in order.
struct RecordedRegistrations {
  std::vector<std::string> names;
  std::map<std::string, zantrax::shell::EngineCallback> inForce;
  zantrax::shell::TApp::CallbackDefiner Definer() {
    return [this](const zantrax::shell::EngineCallbackEntry& e) {
      names.emplace_back(e.registration);
      inForce[e.registration] = e.adapter;
    };
  }
  template <class F>
  F Get(const std::string& name) {
    return std::get<F>(inForce.at(name));
  }
};

class ShellWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    QtApp();
    settingsPath = (TestDir() / (TestFileStem() + ".ini")).string();
    std::filesystem::remove(settingsPath);
    factory = std::make_unique<platform::automation::ScriptedControlFactory>(
        common::skemora_dispatch::kControlClassId, common::skemora_dispatch::ServedSignatures());
  }
  void TearDown() override { factory.reset(); }

  std::string settingsPath;
  RecordedRegistrations registrations;
  std::unique_ptr<platform::automation::ScriptedControlFactory> factory;
};

}  // namespace zxtest
