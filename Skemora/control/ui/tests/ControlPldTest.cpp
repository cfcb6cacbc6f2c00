// A PLD as the control ships it: the control made by the module's class factory with its own
// start-up, a "PLD" template in the module's cache placed with "Programmable Device" (40206)
// and a click, its PALASM file set in "PLD properties" (the file dialog behind the form's
// chooser), then wired to an input port, a clock and an output port and run through the
// dispatch table; the circuit sent back as circuit text runs the same.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

#include <fstream>
#include <optional>
#include <string>

#include "ControlLogicFixture.h"
#include "platform/TestSupport.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/ModelDialogWidgets.h"
#include "skemora/PldPropertiesDialog.h"
#include "skemora/PortParts.h"
#include "skemora/TPLDevice.h"
#include "skemora/TPLDmodel.h"

namespace skemora {
namespace {

using platform::testing::Messages;

constexpr int kProgrammableDevice = 40206;
const std::string kPalasm =
    "CHIP TEST PAL16R4\r\nPIN 1 A\r\nPIN 2 B\r\nPIN 14 Q1 REGISTERED\r\nEQUATIONS\r\nQ1 = A * B\r\n";

class ControlPldTest : public ControlLogicFixture {
 protected:
  void SetUp() override {
    ControlLogicFixture::SetUp();
    // Room for the circuit at the zoom.
    control->widget()->resize(2400, 1800);
    view->SetZoom(0.1);
    view->ScrollToPosition(0, 0);
    Call("SetDigitalMode");
    App().settings.useCache = 1;
    auto symbol = std::make_unique<CSymbolTemplate>("PLD");
    symbol->AddGraphic(-1, new TRectangle(32, 32, 288, 64));
    auto* definition = new CPartTemplate(std::move(symbol), doc);
    definition->deviceName = "PLD";
    definition->SetBehavior(App().CreateDigitalModel(10));
    AddCachedDefinition(definition);
    palasm = dir + "/test.txt";
    std::ofstream(palasm, std::ios::binary) << kPalasm;
    previousLogic_ = SetLogicDialogs(&logicForms_);
    previousModel_ = SetModelDialogs(&modelForms_);
  }
  void TearDown() override {
    SetLogicDialogs(previousLogic_);
    SetModelDialogs(previousModel_);
    ControlLogicFixture::TearDown();
  }

  // "Programmable Device" and a click at the point: the part placed there.
  TPLDevice* PlacePld(CPoint at) {
    const int before = doc->parts.GetSize();
    emit frame->commandRequested(kProgrammableDevice);
    Click(at);
    view->FinishEdit(false);
    for (int i = doc->parts.GetSize() - 1; i >= before; --i)
      if (auto* part = dynamic_cast<TPLDevice*>(doc->parts.GetAt(i))) return part;
    return nullptr;
  }
  // "Set Data File" with "Equations (PALASM style)" on the PALASM file, then OK.
  bool SetPalasmFile(TPLDevice& part) {
    bool shown = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<CPLDPropertiesDlg*>(QApplication::activeModalWidget());
      shown = dialog != nullptr;
      if (!dialog) return;
      dialog->SetFileChooser([&](QWidget*) -> std::optional<std::string> { return palasm; });
      QRadioButton* palasmStyle = dialog->FormatButton(TPLDmodel::kPalasmEquations);
      QTest::mouseClick(palasmStyle, Qt::LeftButton, {}, QPoint(6, palasmStyle->height() / 2));
      QTest::mouseClick(dialog->SetDataFileButton(), Qt::LeftButton);
      QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    part.EditModelProperties(nullptr, 0);
    return shown;
  }
  // Q1 and what the output port reads at 40 ns, before the clock's first rising edge (at
  // 50 ns), and at 100 and 200 ns, after it.
  std::vector<int> Q1Levels(CPart* pld, TOutPort* out) {
    Call("ResetDigitalSimulation", {Variant(std::int16_t{0})});
    std::vector<int> levels;
    for (int step : {400, 600, 1000}) {
      doc->m_stepInterval.SetInteger(step);
      Call("AdvanceTime");
      const TModelPin* q1 = ModelPin(pld, "Q1");
      const TModelPin* read = out ? out->Model()->GetLogicPin(0) : nullptr;
      levels.push_back(q1 ? q1->currentLevel : -9);
      levels.push_back(read ? read->logicLevel : -9);
    }
    return levels;
  }

  // The input port's form, its value typed and OK.
  static bool TypePortValue(TInPort& port, const char* value) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      seen = dialog && dialog->objectName() == "dialog640";
      auto* edit = dialog ? dialog->findChild<QLineEdit*>("edit2372") : nullptr;
      if (!edit) return;
      edit->selectAll();
      QTest::keyClicks(edit, value);
      QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                        Qt::LeftButton);
    });
    port.EditModelProperties(nullptr, 0);
    return seen;
  }

  std::string palasm;
  QtLogicDialogs logicForms_;
  QtModelDialogs modelForms_;
  LogicDialogs* previousLogic_ = nullptr;
  ModelDialogs* previousModel_ = nullptr;
};

TEST_F(ControlPldTest, AProgrammableDevicePlacedAndSetFromItsFileCompiles) {
  TPLDevice* pld = PlacePld({1920, 192});
  ASSERT_NE(pld, nullptr);
  EXPECT_EQ(pld->m_deviceType, kPldPartKind);
  ASSERT_TRUE(SetPalasmFile(*pld));
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  auto* model = pld->Model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->dataFilePath, palasm);
  EXPECT_EQ(pld->dataFilePath, palasm);
  EXPECT_EQ(pld->inputPinCount, 3);
  EXPECT_EQ(pld->outputPinCount, 1);
  for (const char* name : {"A", "B", "Clock", "Q1"}) {
    SCOPED_TRACE(name);
    const CPoint at = PinNamed(pld, name);
    EXPECT_EQ(at.x, pld->GetPosition().x + (std::string(name) == "Q1" ? 960 : 0));
  }
}

TEST_F(ControlPldTest, TheRegisterTakesTheInputsAtTheFirstRisingEdgeAndAgainFromItsText) {
  CachePort("Input Port 2", PortModel(15, 2));
  CachePort("Clock", PortModel(7, 1));
  CachePort("Output Port", PortModel(16, 1));
  TPLDevice* pld = PlacePld({2880, 192});
  ASSERT_NE(pld, nullptr);
  ASSERT_TRUE(SetPalasmFile(*pld));
  bool found = false;
  auto* port = dynamic_cast<TInPort*>(view->PlaceInputPort("Input Port 2", found, true));
  ASSERT_NE(port, nullptr);
  Click({192, 192});
  auto* clock = dynamic_cast<TClock*>(view->PlaceClock("Clock", found, true));
  ASSERT_NE(clock, nullptr);
  Click({192, 1152});
  auto* out = dynamic_cast<TOutPort*>(view->PlaceOutputPort("Output Port", found, true));
  ASSERT_NE(out, nullptr);
  Click({4608, 384});
  view->FinishEdit(false);
  // The port's form, as the user fills it: the value 3, A and B high.
  ASSERT_TRUE(TypePortValue(*port, "3"));
  ASSERT_EQ(port->Model()->portValue, 3);

  const CPoint a = PinNamed(pld, "A"), b = PinNamed(pld, "B");
  DrawWire({PinAt(port, 0), {1344, PinAt(port, 0).y}, {1344, a.y}, a});
  DrawWire({PinAt(port, 1), {1536, PinAt(port, 1).y}, {1536, b.y}, b});
  WireSources(pld, {{clock, "Clock"}});
  const CPoint q1 = PinNamed(pld, "Q1"), read = PinAt(out, 0);
  DrawWire({q1, {4224, q1.y}, {4224, read.y}, read});
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  const std::vector<int> expected{0, 0, 1, 1, 1, 1};
  EXPECT_EQ(Q1Levels(pld, out), expected);

  // Renamed in its form: the part's pins go back onto their wires and it runs the same.
  bool renamed = false;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<CPLDPropertiesDlg*>(QApplication::activeModalWidget());
    if (!dialog) return;
    renamed = true;
    dialog->RefNameEdit()->selectAll();
    QTest::keyClicks(dialog->RefNameEdit(), "PLD2");
    QTest::mouseClick(dialog->Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
  });
  pld->EditModelProperties(nullptr, 0);
  ASSERT_TRUE(renamed);
  EXPECT_EQ(pld->GetRefName(), "PLD2");
  EXPECT_EQ(Q1Levels(pld, out), expected);

  // Sent back in one piece through the dispatch table: the model is compiled from its text.
  const std::string refName = pld->GetRefName(), outName = out->GetRefName(),
                    portName = port->GetRefName();
  const std::string text = Call("GetEdifText").text();
  EXPECT_NE(text.find("(prop PLDtype 2)"), std::string::npos);
  Call("AppendEdifText", {Variant(text), Variant(std::int16_t{1})});
  Call("RestoreSchematicFromEdifText", {Variant("")});
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  CCktDoc* restored = ctrl->TargetDocument();
  CPart* backPart = restored->FindPartByRefName(refName);
  auto* back = dynamic_cast<TPLDevice*>(backPart);
  auto* outBack = dynamic_cast<TOutPort*>(restored->FindPartByRefName(outName));
  ASSERT_NE(back, nullptr);
  ASSERT_NE(outBack, nullptr);
  ASSERT_NE(back->Model(), nullptr);
  EXPECT_EQ(back->Model()->macrocells.GetSize(), 1);
  auto* portBack = dynamic_cast<TInPort*>(restored->FindPartByRefName(portName));
  ASSERT_NE(portBack, nullptr);
  // The port's value came back with the circuit; typed again it stays.
  EXPECT_EQ(portBack->Model()->portValue, 3);
  ASSERT_TRUE(TypePortValue(*portBack, "3"));
  EXPECT_EQ(Q1Levels(back, outBack), expected);
  for (const char* name : {"A", "B", "Clock", "Q1"}) {
    const TModelPin* pin = ModelPin(back, name);
    ASSERT_NE(pin, nullptr) << name;
    EXPECT_NE(pin->GetWire(), nullptr) << name;
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
