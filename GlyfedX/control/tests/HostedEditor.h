#pragma once
// The symbol editor control as its host meets it: the built libGlyfedX.so registered, a control
// created by its ProgID and shown, its events recorded, its methods called by name.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/GlyfedxDispatch.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "platform/automation/Hosting.h"

namespace glyfedx::testing {

inline std::string LibraryPath() { return std::filesystem::canonical(GLYFEDX_LIBRARY).string(); }

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The resistor of the reader's fixtures: eight lines, two text fields and pins "1" and "2".
inline std::string Resistor() { return Slurp(platform::testing::DataPath("resistor_symbol.txt")); }

// A test of the built library with the settings in a folder of the test's own and the library
// registered; the libraries no longer used are let go after the test.
class HostedLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    dir_ = platform::testing::TempDir();
    setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    platform::testing::Messages().Clear();
  }
  void TearDown() override { platform::automation::FreeUnusedLibraries(); }
  // The library loaded and registered.
  std::shared_ptr<platform::automation::ControlLibrary> Registered() {
    std::string error;
    auto lib = platform::automation::ControlLibrary::Open(LibraryPath(), &error);
    EXPECT_TRUE(lib) << error;
    if (lib) {
      EXPECT_EQ(lib->RegisterServer(), platform::automation::S_OK);
    }
    return lib;
  }

  std::string dir_;
};

struct Fired {
  platform::automation::DispId id;
  std::vector<platform::automation::Variant> args;
};

class HostedEditor {
 public:
  // Made by the ProgID; shown at 640 x 480 unless asked not to.
  explicit HostedEditor(bool show = true)
      : sink_(common::glyfedx_dispatch::EventIds(),
              [this](platform::automation::DispId id, platform::automation::EventArgs args) {
                events.push_back({id, {args.values().begin(), args.values().end()}});
              }) {
    made_ = platform::automation::CreateControl(common::glyfedx_dispatch::kControlProgId);
    EXPECT_TRUE(made_) << made_.error;
    if (!made_) return;
    made_.control->control().Advise(&sink_);
    made_.control->widget()->resize(640, 480);
    if (show) Show();
  }
  ~HostedEditor() {
    if (made_) made_.control->control().Unadvise(&sink_);
    made_.control.reset();
  }
  HostedEditor(const HostedEditor&) = delete;
  HostedEditor& operator=(const HostedEditor&) = delete;

  void Show() {
    made_.control->widget()->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(made_.control->widget()));
  }
  platform::automation::Control* get() { return made_ ? &made_.control->control() : nullptr; }
  QWidget* widget() { return made_ ? made_.control->widget() : nullptr; }
  // The symbol view inside the control's frame.
  QAbstractScrollArea* View() {
    return widget() ? widget()->findChild<QAbstractScrollArea*>("CGlyfedView") : nullptr;
  }
  QWidget* Port() { return View() ? View()->viewport() : nullptr; }

  template <class... A>
  platform::automation::CallResult Call(std::string_view name, A&&... args) {
    std::vector<platform::automation::Variant> list{
        platform::automation::Variant(std::forward<A>(args))...};
    auto r = get()->InvokeByName(name, list);
    EXPECT_TRUE(r.ok()) << name << ": " << r.description;
    return r;
  }
  template <class... A>
  std::string Text(std::string_view name, A&&... args) {
    const auto r = Call(name, std::forward<A>(args)...);
    return r.value.type() == platform::automation::VarType::Text ? r.value.text() : "<none>";
  }
  template <class... A>
  int I4(std::string_view name, A&&... args) {
    const auto r = Call(name, std::forward<A>(args)...);
    return r.value.type() == platform::automation::VarType::I4 ? r.value.i4() : -999;
  }
  template <class... A>
  bool Bool(std::string_view name, A&&... args) {
    const auto r = Call(name, std::forward<A>(args)...);
    return r.value.type() == platform::automation::VarType::Bool && r.value.boolean();
  }
  int Count(platform::automation::DispId id) const {
    int n = 0;
    for (const Fired& f : events) n += f.id == id ? 1 : 0;
    return n;
  }

  // Mouse gestures on the view's viewport, in its pixels.
  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(Port(), Qt::LeftButton, {}, from);
    QTest::mouseMove(Port(), (from + to) / 2);
    QTest::mouseMove(Port(), to);
    QTest::mouseRelease(Port(), Qt::LeftButton, {}, to);
  }

  std::vector<Fired> events;

 private:
  platform::automation::EventHandler sink_;
  platform::automation::Creation made_;
};

}  // namespace glyfedx::testing
