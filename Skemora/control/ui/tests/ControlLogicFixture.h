#pragma once
// The control as shipped, for placing logic devices: made by the module's class factory with
// its own start-up; parts of a class ID cached under their device-table titles, placed by
// name and wired by clicks with the wire tool; the dispatch table called by name.
#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "platform/automation/Hosting.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/CWire.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/DocumentHosting.h"
#include "skemora/PartChoice.h"
#include "skemora/TModelPin.h"
#include "skemora/PortModels.h"
#include "skemora/TRectangle.h"

namespace skemora {

class ControlLogicFixture : public ModuleRestoreTest {
 protected:
  static constexpr int kWireTool = 40217;
  static constexpr int kSelectTool = 40000;
  using Variant = platform::automation::Variant;

  void SetUp() override {
    ModuleRestoreTest::SetUp();
    PrepareDatabase();
    StartModule();
    ctrl = dynamic_cast<Cskemora_testCtrl*>(control.get());
    ASSERT_NE(ctrl, nullptr);
    frame = ctrl->GetFrame();
    ASSERT_NE(frame, nullptr);
    view = qobject_cast<CCircuitView*>(frame->GetView());
    ASSERT_NE(view, nullptr);
    doc = view->GetDocument();
    doc->showBorder = 0;
    doc->showGrid = 0;
    doc->gridSpacing = 96;
    doc->snapToGrid = true;
    view->SetZoom(0.1);
    view->ScrollToPosition(0, 0);
  }

  // The fixture's parts database file (path) made ready before the module starts on it.
  virtual void PrepareDatabase() {}

  // A part of the class ID in the module's cache under its table title (or the title given): a
  // box with the model's pins, inputs down its left side, outputs down its right.
  void Cache(int classID, const std::string& title = {}) {
    App().settings.useCache = 1;
    const DigitalDeviceEntry* row = DeviceTableLookup(classID);
    ASSERT_NE(row, nullptr) << classID;
    auto symbol = std::make_unique<CSymbolTemplate>("SYM" + std::to_string(classID));
    symbol->AddGraphic(-1, new TRectangle(32, -32, 352, 96 * row->GetPinCount()));
    int left = 0, right = 0;
    for (const DigitalDevicePin& p : row->pins) {
      auto* pin = new CPin(p.name);
      if (p.direction == 1)
        pin->SetLocation(384, 96 * right++);
      else
        pin->SetLocation(0, 96 * left++);
      symbol->AddGraphic(-1, pin);
    }
    auto* definition = new CPartTemplate(std::move(symbol), doc);
    definition->deviceName = title.empty() ? row->shortTitle : title;
    definition->SetBehavior(CreateDigitalModel(classID));
    AddCachedDefinition(definition);
  }
  // A definition of the model under the title: a box with one symbol pin per model pin, down
  // its left side, named as the model's (or the names given).
  void CachePort(const std::string& title, CDigitalModel* model,
                 std::vector<std::string> names = {}) {
    App().settings.useCache = 1;
    if (names.empty())
      for (int i = 0; i < model->GetModelPinCount(); ++i) names.push_back(model->GetModelPin(i)->name);
    auto symbol = std::make_unique<CSymbolTemplate>("SYM_" + title);
    symbol->AddGraphic(-1, new TRectangle(32, -32, 352, 96 * static_cast<int>(names.size()) + 32));
    for (std::size_t i = 0; i < names.size(); ++i) {
      auto* pin = new CPin(names[i]);
      pin->SetLocation(0, 96 * static_cast<int>(i));
      symbol->AddGraphic(-1, pin);
    }
    auto* definition = new CPartTemplate(std::move(symbol), doc);
    definition->deviceName = title;
    definition->SetBehavior(model);
    AddCachedDefinition(definition);
  }
  // A port model of the class ID with that many pins.
  static CDigitalModel* PortModel(int classID, int bits) {
    CDigitalModel* model = App().CreateDigitalModel(classID);
    if (auto* port = dynamic_cast<TPortModel*>(model)) port->SetPortPinCount(bits);
    return model;
  }
  CPart* Place(const std::string& title, CPoint at) {
    bool found = false;
    CPart* part = view->PlacePartByName(title, found, true);
    EXPECT_TRUE(found) << title;
    if (part) Click(at);
    return part;
  }
  CPoint PinAt(CPart* part, int pin) {
    const CExtPin* p = part->GetExtPin(pin);
    EXPECT_NE(p, nullptr);
    const CPoint at = part->GetPosition();
    return p ? CPoint{at.x + p->GetLocation().x, at.y + p->GetLocation().y} : CPoint{};
  }
  // Where the part's pin of the name is, in the circuit's units.
  CPoint PinNamed(CPart* part, const std::string& name) {
    for (int i = 0; i < 64; ++i) {
      const CExtPin* p = part->GetExtPin(i);
      if (p && (p->GetPinName() == name || p->GetModelPinName() == name)) return PinAt(part, i);
    }
    ADD_FAILURE() << name;
    return {};
  }
  QPoint At(CPoint p) const { return view->OnPrepareDC().ToDevice(p); }
  void Click(CPoint p) {
    QTest::mouseMove(view->viewport(), At(p));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, At(p));
  }
  void DrawWire(std::initializer_list<CPoint> points) {
    emit frame->commandRequested(kWireTool);
    for (CPoint p : points) Click(p);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, At(*(points.end() - 1)));
    emit frame->commandRequested(kSelectTool);
  }
  Variant Call(std::string_view name, std::vector<Variant> args = {}) {
    const platform::automation::CallResult r = ctrl->InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name;
    return r.value;
  }
  // Each source's one pin to the device's pin of the name, each wire down its own column.
  void WireSources(CPart* device, const std::vector<std::pair<CPart*, const char*>>& wires) {
    int column = 0;
    for (const auto& [source, pin] : wires) {
      const CPoint from = PinAt(source, 0), to = PinNamed(device, pin);
      const int x = 576 + 96 * column++;
      DrawWire({from, {x, from.y}, {x, to.y}, to});
    }
    ASSERT_TRUE(platform::testing::Messages().messages.empty())
        << platform::testing::Messages().Texts().front();
  }
  // A logic reset and one step through the dispatch table.
  void Run() {
    Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
    Call("AdvanceTime");
  }
  static TModelPin* ModelPin(CPart* part, const char* name) {
    auto* model = dynamic_cast<CDigitalModel*>(part->GetBehavior());
    return model ? dynamic_cast<TModelPin*>(model->FindModelPin(name)) : nullptr;
  }

  Cskemora_testCtrl* ctrl = nullptr;
  CChildFrame* frame = nullptr;
  CCircuitView* view = nullptr;
};

// Whether the model is of the class T (for tables of class IDs and the classes they make).
template <class T>
bool Is(CDigitalModel* model) {
  return dynamic_cast<T*>(model) != nullptr;
}

}  // namespace skemora
