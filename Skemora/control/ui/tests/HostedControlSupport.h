#pragma once
// The control as a host meets it: the built library registered, the control created by its
// ProgID and shown, and called by method name with typed arguments. The circuits it is given
// are drawn in this process (NetlistCircuits.h) and sent as their circuit texts.
#include <gtest/gtest.h>

#include <QObject>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ControlTestSupport.h"
#include "NetlistCircuits.h"
#include "platform/TestSupport.h"
#include "platform/automation/Hosting.h"

namespace skemora::testing {

// The frame of the hosted view, found by its command signal (the library's classes are its own);
// the host's menus send view commands through it.
inline QObject* CommandFrame(QWidget* root) {
  for (QObject* o : root->findChildren<QObject*>())
    if (o->metaObject()->indexOfSignal("commandRequested(int)") >= 0) return o;
  return nullptr;
}

// A test of the built library: the application up, the settings in a folder of the test's own,
// and the libraries no longer used let go after the test.
class HostedLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QtApp();
    dir_ = platform::testing::TempDir();
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
  }
  void TearDown() override { platform::automation::FreeUnusedLibraries(); }

  std::string dir_;
};

class ProgIdControl {
 public:
  ProgIdControl() {
    std::string error;
    auto lib = platform::automation::ControlLibrary::Open(
        std::filesystem::canonical(SKEMORA_TEST_LIBRARY).string(), &error);
    EXPECT_TRUE(lib) << error;
    if (lib) {
      EXPECT_EQ(lib->RegisterServer(), platform::automation::S_OK);
    }
    made_ = platform::automation::CreateControl("SKEMORA_TEST.skemora_testCtrl.1");
    EXPECT_TRUE(made_) << made_.error;
    if (!made_) return;
    made_.control->widget()->resize(400, 300);
    made_.control->widget()->show();
  }
  ~ProgIdControl() { made_.control.reset(); }

  platform::automation::Control* get() { return &made_.control->control(); }
  QWidget* widget() { return made_.control ? made_.control->widget() : nullptr; }

  template <class... A>
  platform::automation::CallResult Call(std::string_view name, A&&... args) {
    std::vector<platform::automation::Variant> list{
        platform::automation::Variant(std::forward<A>(args))...};
    return get()->InvokeByName(name, list);
  }
  template <class... A>
  std::string Text(std::string_view name, A&&... args) {
    const auto r = Call(name, std::forward<A>(args)...);
    EXPECT_TRUE(r.ok()) << name;
    return r.ok() && r.value.type() == platform::automation::VarType::Text ? r.value.text() : "";
  }
  template <class... A>
  int I2(std::string_view name, A&&... args) {
    const auto r = Call(name, std::forward<A>(args)...);
    EXPECT_TRUE(r.ok()) << name;
    return r.ok() && r.value.type() == platform::automation::VarType::I2 ? r.value.i2() : -999;
  }
  // The whole text in pieces of the given length, as the host sends a circuit, then the
  // restore with an empty last piece.
  void SendCircuit(const std::string& text, std::size_t piece) {
    for (std::size_t at = 0; at < text.size() || at == 0; at += piece) {
      const std::int16_t first = at == 0 ? 1 : 0;
      EXPECT_TRUE(Call("AppendEdifText", text.substr(at, piece), first).ok());
      if (text.empty()) break;
    }
    EXPECT_TRUE(Call("RestoreSchematicFromEdifText", std::string()).ok());
  }

 private:
  platform::automation::Creation made_;
};

}  // namespace skemora::testing
