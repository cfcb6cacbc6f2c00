// A part's own parameter fields and its value labels (pin voltages, pin currents, power),
// drawn offscreen into images.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "PartImageSupport.h"
#include "PartTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPinLists.h"
#include "skemora/CSegment.h"
#include "skemora/CValue.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/GraphicSettings.h"
#include "skemora/TLine.h"
#include "skemora/TTextField.h"

namespace skemora {
namespace {

using namespace parttest;

constexpr int kNoClass = 0, kAnalog = 1, kDigital = 2;

// A part at (96, 96) of the document on symbol "S" with model pins "1" and "2", each with an
// external pin on a vertex, (200, 300) and (400, 300), and an internal pin tied to its symbol
// pin; from the first vertex a segment runs left to (0, 300).
class ValueLabelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    Graphics().drawingScale = 1.0;
    for (LabelStyle& style : Context().labelStyles) style.font.height = -10;
    CSymbol symbol = MakeSymbol("S", {"1", "2"});
    symbol.InsertGraphicObject(-1, new TLine(0, 0, 30, 0));
    AddTableSymbol(doc, symbol);
    part = new CPart(&doc);
    part->m_symbolname = "S";
    part->position = CPoint{96, 96};
    part->SetPinLists(new CIntPins, new CExtPins);
    part->AddToList(doc.parts);
    part->Retain();
    auto* behavior = new TestBehavior;
    const CPoint at[2] = {{200, 300}, {400, 300}};
    for (int k = 0; k < 2; ++k) {
      modelPins[k] = AddModelPin(*behavior, std::to_string(k + 1), std::to_string(k + 1));
      auto* in = new CIntPin;
      in->extPinIndex = static_cast<std::int16_t>(k);
      in->tiedToSymbolPin = 1;
      in->SetPart(part);
      in->AddToList(part->GetIntPins()->First());
      auto* ext = new CExtPin;
      ext->SetPinName(std::to_string(k + 1));
      ext->SetLocation(at[k].x - 96, at[k].y - 96);
      ext->firstIntPin = static_cast<std::int16_t>(k);
      ext->intPinCount = 1;
      ext->SetPart(part);
      ext->AddToList(part->GetExtPins()->First());
      doc.CreateVertex(at[k].x, at[k].y, vertices[k], false, -1);
      ext->AttachVertex(vertices[k], false);
      pins[k] = ext;
      intPins[k] = in;
    }
    part->SetBehavior(behavior);
    Segment(vertices[0], 0, 300);
  }

  void Segment(CVertex* from, int x, int y) {
    CVertex* far = nullptr;
    doc.CreateVertex(x, y, far, false, -1);
    CSegment* segment = nullptr;
    doc.CreateSegment(segment, from, far, false, -1);
  }

  CWire* Net(const std::string& name, std::vector<int> onPins) {
    auto* w = new CWire(&doc);
    w->SetName(name, false);
    w->AddToList(doc.wires);
    w->Retain();
    for (int k : onPins) w->AddIntPin(intPins[k]);
    return w;
  }

  template <class Draw>
  QImage Drawn(Draw draw) {
    QImage image = BlankImage(800);
    QPainter painter(&image);
    draw(&painter);
    return image;
  }
  QImage Voltages(bool force = true) {
    return Drawn([&](QPainter* dc) { part->DrawVoltages(dc, force); });
  }
  QImage Currents() {
    return Drawn([&](QPainter* dc) { part->DrawCurrentTexts(dc, true); });
  }

  int Labels() const {
    int n = 0;
    for (CElementInList* e : doc.textFields.Slots())
      if (e) ++n;
    return n;
  }

  CCktDoc doc;
  CPart* part = nullptr;
  CBehPin* modelPins[2] = {nullptr, nullptr};
  CVertex* vertices[2] = {nullptr, nullptr};
  CExtPin* pins[2] = {nullptr, nullptr};
  CIntPin* intPins[2] = {nullptr, nullptr};
};

TEST_F(ValueLabelsTest, AnAnalogPinGetsItsVoltageBesideTheAnchorAndKeepsItWithoutAValue) {
  modelPins[0]->pinClass = kAnalog;
  Net("out", {0});
  intPins[0]->voltage = 2.5;
  const QImage first = Voltages();
  CLetter* label = pins[0]->nodeVoltageLabel;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "+2.50V");
  EXPECT_EQ(label->GetKind(), CLetter::kNodeVoltage);
  EXPECT_EQ(label->nodePin, pins[0]);
  EXPECT_EQ(label->nodeName, "out");
  EXPECT_EQ(doc.textFields.IndexOf(label), 0);
  // The anchor is the middle of the level segment, (100, 300); the text is measured from 96
  // left of and 48 below it and grown by 16.
  EXPECT_EQ(label->bounds.left, 100 - 96 - 16);
  EXPECT_EQ(label->bounds.top, 300 + 48 - 16);
  EXPECT_GT(label->bounds.right - label->bounds.left, 32);
  // The pin without a value gets an empty label.
  ASSERT_NE(pins[1]->nodeVoltageLabel, nullptr);
  EXPECT_EQ(pins[1]->nodeVoltageLabel->text, "");
  EXPECT_EQ(Labels(), 2);

  // No value: the label stays as it was, no new one is made.
  const CRect bounds = label->bounds;
  intPins[0]->voltage = CIntPin::kNoValue;
  Voltages();
  EXPECT_EQ(pins[0]->nodeVoltageLabel, label);
  EXPECT_EQ(label->text, "+2.50V");
  EXPECT_EQ(label->bounds, bounds);
  EXPECT_EQ(Labels(), 2);

  // A new value re-texts the label in place.
  intPins[0]->voltage = -12.0;
  Voltages();
  EXPECT_EQ(label->text, "-12.00V");
  EXPECT_EQ(Labels(), 2);
}

TEST_F(ValueLabelsTest, TheSameTextUnforcedOnlyShowsTheLabelAgain) {
  modelPins[0]->pinClass = kAnalog;
  Net("out", {0});
  intPins[0]->voltage = 1.0;
  Voltages();
  CLetter* label = pins[0]->nodeVoltageLabel;
  ASSERT_NE(label, nullptr);
  label->SetVisible(0);
  EXPECT_EQ(Voltages(false), BlankImage(800));
  EXPECT_TRUE(label->IsVisible());
  EXPECT_EQ(label->text, "+1.00V");
}

TEST_F(ValueLabelsTest, VoltageLabelPlaceFollowsTheAnchorSegment) {
  Context().labelStyles[1].invert = true;
  Net("out", {0, 1});
  intPins[0]->voltage = intPins[1]->voltage = 2.5;
  Segment(vertices[1], 400, 700);  // mostly vertical: anchor (400, 500)
  Voltages();
  // Boxed labels take the fixed rectangle from (x, y - 32) to (x + 192, y + 112).
  EXPECT_EQ(pins[0]->nodeVoltageLabel->bounds, (CRect{4, 316, 196, 460}));
  EXPECT_EQ(pins[1]->nodeVoltageLabel->bounds, (CRect{496, 492, 688, 636}));
}

TEST_F(ValueLabelsTest, ModelPinClassDecidesTheVoltageText) {
  struct Case {
    int pinClass;
    bool digitalDriver;
    double voltage;
    std::string text;
  } const cases[] = {
      {kAnalog, false, 2.5, "+2.50V"},  {kAnalog, false, CIntPin::kNoValue, ""},
      {kDigital, true, 2.5, "1, s"},    {kDigital, false, 2.5, "+2.50"},
      {kNoClass, false, 2.5, "+2.50V"},
  };
  std::vector<std::unique_ptr<CBehPin>> drivers;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    doc.textFields.DeleteAll();
    doc.wires.DeleteAll();
    modelPins[0]->pinClass = static_cast<std::int16_t>(c.pinClass);
    CWire* wire = Net("d", {0});
    if (c.digitalDriver) {
      drivers.push_back(std::make_unique<CBehPin>("Y", "Y"));
      CBehPin* driver = drivers.back().get();
      driver->pinClass = kDigital;
      driver->direction = 1;
      wire->AddModelPin(driver);
    }
    wire->logicState = 1;
    wire->logicStrength = 3;
    intPins[0]->voltage = c.voltage;
    Voltages();
    ASSERT_NE(pins[0]->nodeVoltageLabel, nullptr);
    EXPECT_EQ(pins[0]->nodeVoltageLabel->text, c.text);
  }
}

TEST_F(ValueLabelsTest, CurrentTextsDropThePlusAndMarkDigitalPins) {
  struct Case {
    int pinClass;
    double current;
    std::string text;
  } const cases[] = {{kAnalog, 1.5e-3, "1.50mA"},
                     {kAnalog, -1.5e-3, "-1.50mA"},
                     {kDigital, 1.5e-3, "1.50mA_D"},
                     {kAnalog, CIntPin::kNoValue, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    doc.textFields.DeleteAll();
    doc.wires.DeleteAll();
    Net("a", {0});
    modelPins[0]->pinClass = static_cast<std::int16_t>(c.pinClass);
    intPins[0]->current = c.current;
    Currents();
    CLetter* label = pins[0]->branchLabel;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, c.text);
    EXPECT_EQ(label->GetKind(), CLetter::kBranchCurrent);
    EXPECT_FALSE(label->IsVisible());  // new current labels wait hidden
  }
  // A pin without a net gets none.
  EXPECT_EQ(pins[1]->branchLabel, nullptr);
}

TEST_F(ValueLabelsTest, CurrentLabelSitsHalfAPitchBelowThePin) {
  Context().labelStyles[2].invert = true;
  Net("a", {0});
  intPins[0]->current = 1e-3;
  Currents();
  // Pin point (200, 300), dropped by 48: (x - 96, y - 32) to (x + 96, y + 112).
  EXPECT_EQ(pins[0]->branchLabel->bounds, (CRect{104, 316, 296, 460}));
  // An existing label is re-texted and shown by the forced pass.
  intPins[0]->current = 2e-3;
  Currents();
  EXPECT_EQ(pins[0]->branchLabel->text, "2.00mA");
  EXPECT_TRUE(pins[0]->branchLabel->IsVisible());
}

// The part's name drawn where the first pin's current label would stand below it, its value
// where the second's would: each label goes beside them instead, near its pin.
TEST_F(ValueLabelsTest, CurrentLabelsKeepOffThePartsNameAndValue) {
  const CRect name{150, 330, 330, 420}, value{350, 330, 530, 420};
  part->m_drawnTexts = {{name, false}, {value, true}};
  Net("a", {0});
  Net("b", {1});
  intPins[0]->current = 1e-3;
  intPins[1]->current = -1e-3;
  Currents();
  for (int k = 0; k < 2; ++k) {
    CLetter* label = pins[k]->branchLabel;
    ASSERT_NE(label, nullptr);
    const CRect& b = label->bounds;
    for (const CRect& t : {name, value})
      EXPECT_FALSE(b.left < t.right && t.left < b.right && b.top < t.bottom && t.top < b.bottom)
          << "pin " << k << ": " << b.left << "," << b.top << " " << b.right << "," << b.bottom;
    const CPoint at = vertices[k]->GetLocation();
    EXPECT_LT(std::abs((b.left + b.right) / 2 - at.x) + std::abs((b.top + b.bottom) / 2 - at.y),
              6 * 96);
  }
}

TEST_F(ValueLabelsTest, ATwoPinWireIsLabelledOnceAWiderOneAtEachPin) {
  intPins[0]->current = intPins[1]->current = 1e-3;
  CWire* both = Net("a", {0, 1});
  Currents();
  EXPECT_NE(pins[0]->branchLabel, nullptr);
  EXPECT_EQ(pins[1]->branchLabel, nullptr);
  EXPECT_EQ(Labels(), 1);

  doc.textFields.DeleteAll();
  both->displayFlag = 0;
  CIntPin third;
  both->AddIntPin(&third);
  Currents();
  EXPECT_NE(pins[0]->branchLabel, nullptr);
  EXPECT_NE(pins[1]->branchLabel, nullptr);
  EXPECT_EQ(Labels(), 2);
  both->RemoveIntPin(&third);
}

TEST_F(ValueLabelsTest, ElectronStandardNegatesAReversedPin) {
  Net("a", {0});
  Net("b", {1});
  intPins[0]->current = intPins[1]->current = 1.5e-3;
  intPins[0]->reverseSign = 1;
  Currents();
  EXPECT_EQ(pins[0]->branchLabel->text, "1.50mA");
  Parts().currentStandard = "ELECTRON";
  Currents();
  EXPECT_EQ(pins[0]->branchLabel->text, "-1.50mA");
  EXPECT_EQ(pins[1]->branchLabel->text, "1.50mA");
}

TEST_F(ValueLabelsTest, APartGroundGetsNoCurrentLabels) {
  static_cast<TestBehavior*>(part->GetBehavior())->ground = true;
  Net("0", {0});
  intPins[0]->current = 1e-3;
  Currents();
  EXPECT_EQ(Labels(), 0);
}

TEST_F(ValueLabelsTest, PowerLabelAboveThePartAndEmptyWithoutAValue) {
  Context().labelStyles[3].invert = true;
  part->m_power = 0.25;
  QImage drawn = Drawn([&](QPainter* dc) { part->DrawPower(dc, true); });
  CLetter* label = part->m_label;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "+250.00mW");
  EXPECT_EQ(label->GetKind(), CLetter::kPower);
  EXPECT_EQ(label->powerPart, part);
  // At the part's top-left (96, 96) raised by one pitch.
  EXPECT_EQ(label->bounds, (CRect{96, -32, 288, 112}));

  part->m_power = kNoPowerValue;
  Drawn([&](QPainter* dc) { part->DrawPower(dc, true); });
  EXPECT_EQ(label->text, "+250.00mW");

  CPart other(&doc);
  other.m_symbolname = "S";
  other.DrawPower(nullptr, true);
  ASSERT_NE(other.m_label, nullptr);
  EXPECT_EQ(other.m_label->text, "");
  EXPECT_EQ(Labels(), 2);
  // Hidden while it had no value, the label is shown by a forced pass that gives it its first;
  // a pass without force leaves it as it is.
  other.m_label->SetVisible(0);
  other.m_power = 0.5;
  other.DrawPower(nullptr, false);
  EXPECT_FALSE(other.m_label->IsVisible());
  other.m_label->text.clear();
  other.DrawPower(nullptr, true);
  EXPECT_EQ(other.m_label->text, "+500.00mW");
  EXPECT_TRUE(other.m_label->IsVisible());
  // A part whose symbol is not in the table makes no power label.
  CPart lost(&doc);
  lost.m_symbolname = "missing";
  lost.DrawPower(nullptr, true);
  EXPECT_EQ(lost.m_label, nullptr);
}

// A resistor at (96, 96) with own fields: a parameter field and its name.
class OwnFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    Graphics().drawingScale = 1.0;
    AddTableSymbol(doc, MakeSymbol("RES", {"1", "2"}));
    part.m_symbolname = "RES";
    part.position = CPoint{96, 96};
    CBehavior* behavior = CreateBehaviorByType(4, "R1");
    behavior->values.push_back(new CValue("1k", kTypeReal, 0));
    part.SetBehavior(behavior);
    part.SetRefName("R1");
    part.m_textFields = new CMyObArray;
    parameter = new TTextField(0, 0, 20, 10, "[resistance]");
    name = new TTextField(0, 20, 20, 30, "[refname]");
    part.m_textFields->AddElement(parameter);
    part.m_textFields->AddElement(name);
  }
  QImage Fields(int mode, int pass) {
    QImage image = BlankImage(800);
    QPainter painter(&image);
    part.DrawTextFields(&painter, &doc, mode, pass);
    return image;
  }

  CCktDoc doc;
  CPart part{&doc};
  TTextField* parameter = nullptr;
  TTextField* name = nullptr;
};

TEST_F(OwnFieldsTest, OnlyShownParameterFieldsAreDrawnAtThePartScaledByThree) {
  const QRect ink = InkBounds(Fields(4, 0));
  ASSERT_FALSE(ink.isEmpty());
  // The parameter box (0, 0)-(20, 10) scaled by 3 at the part's place; the name's box, 60
  // below, stays blank.
  EXPECT_GE(ink.left(), 96);
  EXPECT_GE(ink.top(), 96);
  EXPECT_LT(ink.bottom(), 96 + 60);
  EXPECT_EQ(parameter->GetDisplayText(), "1k");

  part.position = CPoint{196, 146};
  const QRect moved = InkBounds(Fields(4, 0));
  EXPECT_EQ(moved.topLeft(), ink.topLeft() + QPoint(100, 50));

  // The name field alone draws nothing.
  part.m_textFields->RemoveElement(parameter);
  parameter->Release();
  EXPECT_EQ(Fields(4, 0), BlankImage(800));
}

TEST_F(OwnFieldsTest, AMarkedPartDrawsNothingInTheMarkedPassUnlessDrawnNormally) {
  part.SetMark(1);
  EXPECT_EQ(Fields(4, 6), BlankImage(800));
  doc.drawMarkedNormally = 1;
  EXPECT_NE(Fields(4, 6), BlankImage(800));
}

TEST_F(OwnFieldsTest, NothingWithoutTheSymbol) {
  part.m_symbolname = "missing";
  EXPECT_EQ(Fields(4, 0), BlankImage(800));
}

}  // namespace
}  // namespace skemora
