// A ROM as the control ships it: the control made by the module's class factory with its own
// start-up (whose library installs the Qt forms), a ROM 32x8 and six supplies placed by name
// and wired by clicks, its contents typed in "Edit Text Field" from "ROM properties", then the
// reset and a step through the dispatch table: the ROM drives the word typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "ControlLogicFixture.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/ModelDialogWidgets.h"
#include "platform/TestSupport.h"
#include "skemora/MemoryModels.h"

namespace skemora {
namespace {

class ControlMemoryTest : public ControlLogicFixture {};

TEST_F(ControlMemoryTest, TheStartUpMakesTheSixMemories) {
  const struct {
    int classID;
    const char* className;
  } made[] = {{4, "TROM32"},  {50, "TROM256"},  {122, "TROM4K"},
              {5, "TRAM16x4"}, {54, "TRAM1024"}, {121, "TRAM4K"}};
  for (const auto& m : made) {
    SCOPED_TRACE(m.classID);
    std::unique_ptr<CDigitalModel> model(App().CreateDigitalModel(m.classID));
    EXPECT_EQ(model->GetModelClassName(), m.className);
    ASSERT_NE(DeviceTableLookup(m.classID), nullptr);
    EXPECT_EQ(model->GetModelPinCount(), DeviceTableLookup(m.classID)->GetPinCount());
  }
}

TEST_F(ControlMemoryTest, ContentsTypedInTheROMsDialogAreDrivenInTheRun) {
  for (int id : {4, 163}) Cache(id);
  Call("SetDigitalMode");
  CPart* rom = Place("ROM32", {1728, 192});
  ASSERT_NE(rom, nullptr);
  std::vector<std::pair<CPart*, const char*>> wires;
  const char* inputs[] = {"A0", "A1", "A2", "A3", "A4", "EN"};
  for (int i = 0; i < 6; ++i) {
    CPart* supply = Place("VCC", {192, 192 + 288 * i});
    ASSERT_NE(supply, nullptr);
    wires.emplace_back(supply, inputs[i]);
  }
  WireSources(rom, wires);

  // The program's own code of this test reaches seams of its own, which take the forms the
  // library installs; the forms are found by their names.
  QtLogicDialogs logicForms;
  QtModelDialogs modelForms;
  LogicDialogs* previousLogic = SetLogicDialogs(&logicForms);
  ModelDialogs* previousModel = SetModelDialogs(&modelForms);
  bool romShown = false, textShown = false;
  QTimer::singleShot(0, [&] {
    QWidget* dialog = QApplication::activeModalWidget();
    romShown = dialog && dialog->objectName() == "dialog3099" &&
               dialog->windowTitle() == "ROM properties";
    if (!romShown) return;
    QTimer::singleShot(0, [&] {
      QWidget* text = QApplication::activeModalWidget();
      textShown = text && text->windowTitle() == "Edit Text Field";
      if (!textShown) return;
      text->findChild<QPlainTextEdit*>()->setPlainText("1F 80");
      text->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    dialog->findChild<QPushButton*>("button2660")->click();
    dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  });
  rom->EditModelProperties(nullptr, 0);
  SetLogicDialogs(previousLogic);
  SetModelDialogs(previousModel);
  ASSERT_TRUE(romShown);
  ASSERT_TRUE(textShown);
  auto* model = dynamic_cast<TROM32*>(rom->GetBehavior());
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->words[31], 0x80);

  Run();
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const std::string name = "Out" + std::to_string(k);
    TModelPin* out = ModelPin(rom, name.c_str());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->currentLevel, k == 7 ? 1 : 0);
    EXPECT_EQ(out->currentStrength, 3);
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
