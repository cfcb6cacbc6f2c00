// One parts database, two programs: the library editor started as the program starts it, on a
// copy of the build's starter database, stores the definition RCLOW and the model LP1 on it;
// then the schematic control, made by its module's class factory and shown in a window of its
// own on that database, stores a part over LP1 with its own part store, places it by name, and
// writes its deck line, which runs on ngspice.
#include <gtest/gtest.h>

#include <QTest>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "EngineTestSupport.h"
#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "platform/Contexts.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CSymbol.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/PartsDatabase.h"
#include "skemora/testing/DrawnParts.h"
#include "xspice/xspice.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

constexpr const char* kRcLowText =
    ".subckt rclow in out gnd\nR1 in out {r}\nC1 out gnd {c}\n.ends\n";

skemora::CParamSubModelType* Rclow() {
  auto* d = new skemora::CParamSubModelType;
  d->name = "RCLOW";
  d->description = "RC low pass";
  d->subText = kRcLowText;
  const auto add = [&](const char* name, const char* def, int flags, bool input, int slot) {
    auto p = std::make_unique<skemora::CParmDefn>();
    p->name = name;
    p->defValue = def;
    p->type = flags;
    p->isInput = input ? 1 : 0;
    p->isOutput = input ? 0 : 1;
    p->modelType = "ParamSub";
    p->arrayIndex = static_cast<std::int16_t>(slot);
    if (static_cast<int>(d->params.size()) <= slot) d->params.resize(slot + 1);
    d->params[slot] = std::move(p);
  };
  add("r", "1k", 0x2004, true, 0);
  add("c", "1n", 0x2004, true, 1);
  add("tau", "", 0x4, false, 3);
  return d;
}

class ParamSubBothPrograms : public KettrinAppTest {};

TEST_F(ParamSubBothPrograms, WhatTheLibraryEditorStoresTheSchematicControlPlacesAndRuns) {
  // --- The library editor.
  Start();
  ASSERT_EQ(app->GetDatabasePath(), database.string());
  std::int64_t lp1 = -1;
  {
    skemora::CParamSubBehavior model;
    model.SetDefinition(Rclow());
    model.RebuildParamValues();
    model.CreatePins(-1);
    model.title = model.modelname = "LP1";
    model.SetParamText("r", "2k");
    model.FindParamValue("r")->SetGiven(true);
    ASSERT_TRUE(model.StoreDB(2));
    lp1 = model.dbID;
  }
  app->LoadParamSubModelTypes();
  ASSERT_NE(kettrin::KettrinContext::Get().modelTypes.FindParamSubByName("RCLOW"), nullptr);
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  app->ExitInstance();
  app.reset();
  // The library editor has ended; what it kept lives in the file alone.
  platform::ResetContexts();
  ASSERT_EQ(Sqlite(database, "SELECT count(*) FROM ParamValues2 WHERE modelClass = 10 AND ownerID = "
                             "(SELECT gutsID FROM SimModels WHERE Name = 'LP1');"),
            "1\n");

  // --- The schematic control on the same file.
  setenv("XDG_CONFIG_HOME", (root / "control-config").c_str(), 1);
  std::unique_ptr<platform::automation::Control> control =
      skemora::testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  control->widget()->resize(600, 400);
  control->widget()->show();
  auto* ctrl = dynamic_cast<skemora::Cskemora_testCtrl*>(control.get());
  ASSERT_NE(ctrl, nullptr);
  skemora::CCktDoc* doc = ctrl->TargetDocument();
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(skemora::App().SetDatabase(database.string()));
  Messages().Clear();

  // The part over LP1, stored with the control's part store: a three-pin symbol named after
  // the model's pins, the model as the control restores it.
  {
    std::unique_ptr<skemora::CBehavior> restored(skemora::App().RestoreBehaviorDB(lp1, true));
    ASSERT_NE(restored, nullptr);
    ASSERT_TRUE(restored->IsParamSubBehavior());
    skemora::CCktDoc scratch;
    skemora::testing::AddSymbol(scratch, "RCLOW_BOX", {"in", "out", "gnd"});
    auto* part = new skemora::CPart(&scratch);
    skemora::testing::PlaceNamedPartOnModelPins(scratch, part, "X1", "RCLOW_BOX", {0, 0},
                                                restored.release());
    part->m_parttitle = "LowPass_LP1";
    part->m_refroot = "X";
    ASSERT_TRUE(skemora::StorePartSymbolToDatabase(*part));
    ASSERT_TRUE(part->StoreDB(*skemora::CPartsDatabase::Current().GetPartsSet(), 2, true));
    ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  }
  // The control's part store left LP1's rows as the library editor wrote them.
  EXPECT_EQ(Sqlite(database, "SELECT stringVal FROM ParamValues2 WHERE modelClass = 10 AND ownerID "
                             "= (SELECT gutsID FROM SimModels WHERE Name = 'LP1');"),
            "2k\n");

  auto* view = qobject_cast<skemora::CCircuitView*>(ctrl->GetFrame()->GetView());
  ASSERT_NE(view, nullptr);
  doc->showBorder = 0;
  view->SetZoom(0.5);
  view->ScrollToPosition(0, 0);
  // Chosen by name, the part follows the pointer; the click drops it.
  bool found = false;
  ASSERT_NE(view->PlacePartByName("LowPass_LP1", found, true), nullptr);
  ASSERT_TRUE(found);
  const QPoint drop = view->OnPrepareDC().ToDevice(skemora::CPoint{480, 288});
  QTest::mouseMove(view->viewport(), drop);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, drop);
  skemora::CPart* placed = nullptr;
  for (skemora::CElementInList* e : doc->parts.Slots())
    if (e && e->IsPart()) placed = static_cast<skemora::CPart*>(e);
  ASSERT_NE(placed, nullptr) << (Messages().messages.empty() ? "" : Messages().Texts().front());
  ASSERT_EQ(placed->GetPartPins().GetSize(), 3);
  // The nets on its pins named as a user names them.
  skemora::testing::NameNet(placed, 0, "src");
  skemora::testing::NameNet(placed, 1, "filtered");
  skemora::testing::NameNet(placed, 2, "ref");
  auto* behavior = dynamic_cast<skemora::CParamSubBehavior*>(placed->GetBehavior());
  ASSERT_NE(behavior, nullptr);
  EXPECT_EQ(behavior->GetParamText("r"), "2k");
  EXPECT_EQ(behavior->GetParamText("c"), "1n");

  ASSERT_TRUE(doc->GenWireList(0, 1, 0));
  const std::string body = doc->GetDeckBody(true, false, 0, true, false);
  // The part's line: "X<ref> <in> <out> <gnd> <subcircuit>", the subcircuit with 2k and 1n.
  const std::size_t at = body.find("\nX");
  ASSERT_NE(at, std::string::npos) << body;
  const std::string line = body.substr(at + 1, body.find('\n', at + 1) - at - 1);
  std::vector<std::string> words;
  for (std::size_t p = 0; p < line.size();) {
    while (p < line.size() && (line[p] == ' ' || line[p] == '\r')) ++p;
    const std::size_t start = p;
    while (p < line.size() && line[p] != ' ' && line[p] != '\r') ++p;
    if (p > start) words.push_back(line.substr(start, p - start));
  }
  EXPECT_EQ(words, (std::vector<std::string>{"X" + placed->GetRefName(), "src", "filtered", "ref",
                                             "LP1"}))
      << body;
  EXPECT_NE(body.find(".subckt LP1 in out gnd\r\nr1 in out  2.000000000000e+003\r\n"
                      "c1 out gnd  1.000000000000e-009\r\n.ends"),
            std::string::npos)
      << body;

  // Driven by a step at its input, the output reaches 1 - 1/e after one time constant (2 us).
  const std::string deck = "lp1 step\r\n" + body + "V1 " + words[1] +
                           " 0 PULSE(0 1 0 1n 1n 1 2)\r\nVG " + words[3] +
                           " 0 0\r\n.tran 20n 6u\r\n.end\r\n";
  const xspice::testing::Stream stream = xspice::testing::RunRecorded(deck);
  bool ran = false;
  for (const auto& a : stream.analyses) {
    if (a.kind != XS_KIND_TRANSIENT || a.points.empty()) continue;
    ran = true;
    EXPECT_NEAR(xspice::testing::ValueAt(a, words[2], 2e-6), 1.0 - std::exp(-1.0), 0.01) << deck;
  }
  EXPECT_TRUE(ran) << deck;
}

}  // namespace
}  // namespace kettrin_test
