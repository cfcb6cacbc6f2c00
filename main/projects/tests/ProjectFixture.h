#pragma once
// The world the projects tests run in: the fake application with its tabbed window and
// tree, a workspace, counted simulation interfaces, and scripted schematic controls served
// with the schematic control's dispatch table.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <string_view>
#include <vector>

#include "common/SkemoraDispatch.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "platform/Text.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/FakeApp.h"
#include "zantrax/projects/TextDoc.h"

namespace zxtest {

using namespace zantrax;
using namespace zantrax::testing;
using platform::automation::DispId;
using platform::automation::ScriptedControl;
using platform::automation::Variant;

// The one application of the test program, shared with the widget tests' helpers.
inline QApplication& App() { return platform::testing::WidgetApp(); }

// The DISPID of a method of the schematic control, by name.
inline DispId Id(std::string_view name) {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == name) return row.id;
  ADD_FAILURE() << "no method " << name;
  return -1;
}

struct ScriptedPart {
  std::string refName;
  std::int16_t type = 4;
  std::string spiceName{};
  std::int16_t nodes = 2;
};

// The control answers with these nets, digital nets and parts.
inline void ScriptCircuit(ScriptedControl& c, std::vector<std::string> nets,
                          std::vector<std::string> digitalNets = {},
                          std::vector<ScriptedPart> parts = {}) {
  using platform::automation::Args;
  auto list = [&c](std::string_view count, std::string_view entry, std::vector<std::string> names) {
    c.Answer(Id(count), Variant(static_cast<std::int32_t>(names.size())));
    c.Answer(Id(entry), [names](const Args& a) {
      auto i = static_cast<std::size_t>(a.I2(0));
      return Variant(i < names.size() ? names[i] : std::string());
    });
  };
  list("GetNodeListCount", "GetNodeListEntry", std::move(nets));
  list("GetDigitalNodeListCount", "GetDigitalNodeListEntry", std::move(digitalNets));
  std::vector<std::string> refs;
  for (auto& p : parts) refs.push_back(p.refName);
  list("GetPartsListCount", "GetPartRefname", refs);
  // Asked by the lower-cased name.
  auto find = [parts](const std::string& key) -> const ScriptedPart* {
    for (auto& p : parts)
      if (platform::AsciiLower(p.refName) == key) return &p;
    return nullptr;
  };
  c.Answer(Id("GetPartType"), [find](const Args& a) {
    auto* p = find(a.Text(0));
    return Variant(p ? p->type : std::int16_t{0});
  });
  c.Answer(Id("GetNodeCount"), [find](const Args& a) {
    auto* p = find(a.Text(0));
    return Variant(p ? p->nodes : std::int16_t{0});
  });
  c.Answer(Id("GetPartSpiceName"), [find](const Args& a) {
    auto* p = find(a.Text(0));
    return Variant(p ? p->spiceName : std::string());
  });
}

class ProjectWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    CoreContext::Get().Reset();
    app = std::make_unique<FakeApp>();
    app->tabbed = std::make_unique<FakeTabbedWindow>();
    app->makeControl = [this](CCktDoc*) { return NewControl(); };
    app->tabbed->makeControl = app->makeControl;
    ProjectsContext::Get().makeSimIF = [this](CCircuitProject*) {
      auto* s = new FakeSimIF;
      simIFs.push_back(s);
      return s;
    };
    workspace = new CCircuitWorkspace;
    app->workspace = workspace;
  }
  void TearDown() override {
    delete workspace;  // closes every project through the application
    app.reset();
    controls.clear();
    CoreContext::Get().Reset();
  }

  ScriptedControl* NewControl() {
    controls.push_back(
        std::make_unique<ScriptedControl>(common::skemora_dispatch::ServedSignatures()));
    ScriptedControl* c = controls.back().get();
    if (onControl) onControl(*c);
    return c;
  }

  CCircuitProject* NewProject(std::string_view title) {
    auto* p = new CCircuitProject;
    p->SetTitle(title);
    workspace->AddProject(p, true);
    return p;
  }

  // A schematic of the project shown in a tab of the tabbed window, with its control.
  CCktDoc* AddShownSchematic(CCircuitProject& project, std::string_view title) {
    auto* doc = new CCktDoc;
    doc->SetTitle(title);
    project.AddSchematic(doc);
    SchematicForm* form = app->tabbed->AddSchematicTab(doc, doc->GetTitle());
    doc->SetForm(form);
    doc->m_formOpen = true;
    return doc;
  }

  ScriptedControl& ControlOf(CCktDoc& doc) {
    return *static_cast<ScriptedControl*>(doc.Ctl()->control());
  }

  platform::testing::RecordingMessageSink& Messages() { return platform::testing::Messages(); }

  std::unique_ptr<FakeApp> app;
  CCircuitWorkspace* workspace = nullptr;
  std::vector<FakeSimIF*> simIFs;  // not owned
  std::vector<std::unique_ptr<ScriptedControl>> controls;
  std::function<void(ScriptedControl&)> onControl;
};

}  // namespace zxtest
