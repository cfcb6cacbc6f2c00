#pragma once
// The fixture of the tests that call a shown control's methods by name: the application started
// on a settings folder of its own, a control shown with its own document, and calls through the
// control's dispatch table that report the method, status and description when they fail.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ControlTestSupport.h"
#include "platform/TestSupport.h"
#include "platform/automation/Hosting.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DocumentHosting.h"

namespace skemora {

inline platform::automation::Variant I2(int v) {
  return platform::automation::Variant(static_cast<std::int16_t>(v));
}
inline platform::automation::Variant T(const std::string& s) {
  return platform::automation::Variant(s);
}

class ShownControlTest : public ::testing::Test {
 protected:
  using CallResult = platform::automation::CallResult;
  using Variant = platform::automation::Variant;

  void SetUp() override {
    testing::QtApp();
    setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
    ASSERT_TRUE(App().InitInstance("/opt/zx"));
    ctrl = testing::ShownControl();
    ASSERT_NE(ctrl->ownDocument, nullptr);
  }
  void TearDown() override {
    Hosting().currentFrame = nullptr;
    platform::testing::Messages().Clear();
  }

  CallResult Call(const char* name, std::vector<Variant> args = {}) {
    return ctrl->InvokeByName(name, args);
  }
  Variant Value(const char* name, std::vector<Variant> args = {}) {
    const CallResult r = Call(name, std::move(args));
    EXPECT_TRUE(r.ok()) << name << " " << platform::automation::HResultName(r.status) << " "
                        << r.description;
    return r.value;
  }
  std::string Text(const char* name, std::vector<Variant> args = {}) {
    const Variant v = Value(name, std::move(args));
    return v.type() == platform::automation::VarType::Text ? v.text() : "<not a text>";
  }
  int Short(const char* name, std::vector<Variant> args = {}) {
    const Variant v = Value(name, std::move(args));
    return v.type() == platform::automation::VarType::I2 ? v.i2() : -999;
  }

  std::unique_ptr<Cskemora_testCtrl> ctrl;
};

}  // namespace skemora
