// Bit pins in the control as shipped: the control made by the module's class factory with its
// own start-up, an input port of one pin set to 4 bits and the value 9 in its form, a wire drawn
// with the wire tool to an output port of one pin. The rebuilt nets give the output port one bit
// per wire at its pin, and the run reports the input port's value at the output port.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "ControlLogicFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/PortModels.h"
#include "skemora/PortParts.h"

namespace skemora {
namespace {

namespace pa = platform::automation;
using platform::testing::Messages;

constexpr pa::DispId kBusInsertDigitalPortChange = 58;

class ControlBusBitPinsTest : public ControlLogicFixture {
 protected:
  void SetUp() override {
    ControlLogicFixture::SetUp();
    // Room for both ports at the fixture's zoom.
    control->widget()->resize(2400, 1800);
    ctrl->Advise(&host);
  }
  void TearDown() override {
    ctrl->Unadvise(&host);
    ControlLogicFixture::TearDown();
  }

  // A port model of the class ID with one pin named D.
  static CDigitalModel* OnePinPort(int classID) {
    CDigitalModel* model = PortModel(classID, 1);
    model->GetModelPin(0)->name = "D";
    model->GetModelPin(0)->symbolPin = "D";
    return model;
  }
  // The input port's form, filled as the user fills it.
  static void FillInputPortForm(TInPort& port, const char* bits, const char* value) {
    QtLogicDialogs forms;
    LogicDialogs* previous = SetLogicDialogs(&forms);
    bool filled = false;
    QTimer::singleShot(0, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      auto* width = dialog->findChild<QLineEdit*>("edit2615");
      auto* edit = dialog->findChild<QLineEdit*>("edit2372");
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      if (!width || !edit || !buttons) {
        dialog->close();
        return;
      }
      width->selectAll();
      QTest::keyClicks(width, bits);
      edit->selectAll();
      QTest::keyClicks(edit, value);
      filled = true;
      QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    port.EditModelProperties(nullptr, 0);
    SetLogicDialogs(previous);
    ASSERT_TRUE(filled);
  }
  static std::vector<std::string> ModelPinNames(const CPart& part) {
    std::vector<std::string> names;
    for (CElementInList* e : part.GetPartPins().Slots())
      if (auto* pin = dynamic_cast<CMiniPartPin*>(e)) names.push_back(pin->m_modelPinName);
    return names;
  }

  std::vector<std::string> changes;
  pa::EventHandler host{{kBusInsertDigitalPortChange}, [this](pa::DispId, pa::EventArgs args) {
                          changes.push_back(args.Text(0) + " " + std::to_string(args.I4(1)) +
                                            " " + std::to_string(args.I4(2)));
                        }};
};

TEST_F(ControlBusBitPinsTest, AFourBitBusGivesTheOutputPortFourBitsAndTheInputPortsValue) {
  Call("SetDigitalMode");
  CachePort("Input Port D", OnePinPort(15), {"D"});
  CachePort("Output Port D", OnePinPort(16), {"D"});
  bool found = false;
  auto* in = dynamic_cast<TInPort*>(view->PlaceInputPort("Input Port D", found, true));
  ASSERT_NE(in, nullptr);
  Click({192, 960});
  auto* out = dynamic_cast<TOutPort*>(view->PlaceOutputPort("Output Port D", found, true));
  ASSERT_NE(out, nullptr);
  Click({3840, 960});
  view->FinishEdit(false);

  FillInputPortForm(*in, "4", "9");
  ASSERT_EQ(in->Model()->GetPortPinCount(), 4);
  EXPECT_EQ(ModelPinNames(*in), (std::vector<std::string>{"D:0", "D:1", "D:2", "D:3"}));
  EXPECT_EQ(in->GetExtPin(0)->intPinCount, 4);

  const CPoint from = PinAt(in, 0), to = PinAt(out, 0);
  DrawWire({from, {from.x + 960, from.y}, {from.x + 960, from.y + 480}, {to.x - 960, from.y + 480},
            {to.x - 960, to.y}, to});
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  doc->m_bWiresDirty = 1;
  Call("GenWireList", {Variant(std::int16_t{1}), Variant(std::int16_t{1}), Variant(std::int16_t{0})});
  EXPECT_EQ(ModelPinNames(*out), (std::vector<std::string>{"D:0", "D:1", "D:2", "D:3"}));
  ASSERT_EQ(out->GetExtPin(0)->intPinCount, 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    CWire* wire = out->GetIntPin(i)->GetWire();
    ASSERT_NE(wire, nullptr);
    EXPECT_EQ(wire, in->GetIntPin(i)->GetWire());
    EXPECT_TRUE(wire->HasModelPin(out->GetBehavior()->GetModelPin(i)));
  }

  changes.clear();
  Run();
  const std::string expected = out->GetRefName() + " 0 9";
  EXPECT_NE(std::find(changes.begin(), changes.end(), expected), changes.end())
      << (changes.empty() ? std::string("no port changes") : changes.back());
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora

