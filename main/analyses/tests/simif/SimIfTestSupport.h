#pragma once
// Shared set-up of the simulation interface tests: the Qt application the scripted controls
// need, scripted schematic controls and a project of schematics.
#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "common/SkemoraDispatch.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/analyses/testing/FakeSimIfProject.h"

namespace zantrax::testing {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "zantrax_simif_tests";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

inline platform::automation::DispId Id(std::string_view method) {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == method) return row.id;
  return 0;
}

// A control that serves what the schematic control serves; with declared, also the methods it
// only declares (so they can be scripted).
inline std::unique_ptr<platform::automation::ScriptedControl> NewControl(bool declared = false) {
  App();
  return std::make_unique<platform::automation::ScriptedControl>(
      declared ? common::skemora_dispatch::DeclaredSignatures()
               : common::skemora_dispatch::ServedSignatures());
}

// A project of schematics, each with a scripted control.
struct SchematicProject {
  explicit SchematicProject(int count = 1, bool declared = false) {
    for (int i = 0; i < count; ++i) {
      controls.push_back(NewControl(declared));
      auto s = std::make_unique<FakeSchematic>();
      s->title = "Schematic" + std::to_string(i + 1);
      s->windowControl = controls.back().get();
      project.schematics.push_back(s.get());
      schematics.push_back(std::move(s));
    }
  }
  platform::automation::ScriptedControl& Control(int i = 0) {
    return *controls.at(static_cast<std::size_t>(i));
  }

  FakeSimIfProject project;
  std::vector<std::unique_ptr<platform::automation::ScriptedControl>> controls;
  std::vector<std::unique_ptr<FakeSchematic>> schematics;
};

// Holds one reference to an interface for a test's length.
struct HeldSimIF {
  template <typename... A>
  explicit HeldSimIF(A... args) : p(new CSimIF(args...)) {
    p->Retain();
  }
  ~HeldSimIF() {
    if (p) p->Release();
  }
  CSimIF* operator->() const { return p; }
  CSimIF& operator*() const { return *p; }
  CSimIF* p;
};

}  // namespace zantrax::testing
