// A resistor of a divider run through the engine library over ngspice: its text fields show
// its name and resistance, and the voltage and power of the run come back as its level mark
// and power colour drawn into an image.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <memory>
#include <string>

#include "EngineTestSupport.h"
#include "../PartImageSupport.h"
#include "../PartTestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CValue.h"
#include "skemora/GraphicSettings.h"
#include "skemora/LiveValueColours.h"
#include "skemora/PartLiveValues.h"
#include "skemora/TLine.h"
#include "skemora/TTextField.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

// Builds a two-pin part on nets a and b, with a behaviour from the factory, so the deck line and
// the shown resistance both come from its stored value.
std::unique_ptr<CPart> Resistor(CCktDoc& doc, const std::string& name, const std::string& a,
                                const std::string& b) {
  auto part = std::make_unique<CPart>(&doc);
  part->SetRefName(name);
  part->m_symbolname = "RES";
  // Symbol coordinates are drawn from here, which fixes the pixels the test reads: the line's end
  // at x = 30 lands on 96 + 30 = 126.
  part->position = CPoint{96, 96};
  part->SetPinLists(new CIntPins, new CExtPins);
  CBehavior* behavior = CreateBehaviorByType(4, name);
  behavior->values.push_back(new CValue("1k", kTypeReal, 0));
  int k = 0;
  for (const std::string& net : {a, b}) {
    const std::string symbolPin = std::to_string(k + 1);
    // The symbol pin and the model pin share the name "1" or "2", and the part pin below ties them
    // together by it.
    parttest::AddModelPin(*behavior, symbolPin, symbolPin);
    auto* ext = new CExtPin;
    ext->SetPinName(symbolPin);
    ext->firstIntPin = static_cast<std::int16_t>(k);
    ext->intPinCount = 1;
    ext->SetListIndex(part->GetExtPins()->First().Add(ext));
    ext->Retain();
    auto* in = new CIntPin;
    in->extPinIndex = static_cast<std::int16_t>(k);
    in->nodeName = net;
    in->SetListIndex(part->GetIntPins()->First().Add(in));
    in->Retain();
    auto* partPin = new CMiniPartPin;
    partPin->m_symbolPinName = symbolPin;
    partPin->m_modelPinName = symbolPin;
    partPin->m_active = 1;
    part->AddPartPin(partPin);
    ++k;
  }
  part->SetBehavior(behavior);
  return part;
}

// Runs the deck and returns the last operating point voltage of node 2. Engine errors are reported
// as test failures, and a missing node gives NaN, which the caller's ASSERT_NEAR refuses before
// any drawing starts.
double OperatingPointOfNode2(const std::string& deck) {
  xspice::Recorder recorder;
  ipc_run_simulation(0, 0, 0, deck.c_str());
  const xspice::testing::Stream stream = xspice::testing::ParseRecording(recorder.Text());
  ipc_stop();
  EXPECT_TRUE(stream.errors.empty()) << deck;
  for (const auto& analysis : stream.analyses)
    if (analysis.kind == XS_KIND_OPERATING_POINT && !analysis.points.empty() &&
        analysis.points.back().real.count("2"))
      return analysis.points.back().real.at("2");
  ADD_FAILURE() << "no operating point of node 2\n" << deck << "\n" << recorder.Text();
  return NAN;
}

TEST(LiveValuesAfterRun, ResistorShowsItsFieldsAndItsPowerFromTheRun) {
  // Qt needs a GUI application before text can be drawn into an image.
  parttest::EnsureGuiApplication();
  // The scale is shared state, and the pixel positions below hold only at 1.0.
  Graphics().drawingScale = 1.0;
  CCktDoc doc;
  // The symbol needs no pins, since Resistor() makes the part's pins itself.
  CSymbol symbol = parttest::MakeSymbol("RES", {});
  symbol.InsertGraphicObject(-1, new TLine(0, 0, 30, 0));
  symbol.InsertGraphicObject(-1, new TTextField(0, 5, 20, 10, "[refname]"));
  symbol.InsertGraphicObject(-1, new TTextField(0, 12, 20, 17, "R=[resistance]"));
  // The parts find this symbol through their m_symbolname, so its title must be RES.
  AddTableSymbol(doc, symbol);
  auto upper = Resistor(doc, "R1", "1", "2");
  auto lower = Resistor(doc, "R2", "2", "0");
  doc.showTitles = 1;

  const std::string deck = "divider\r\nV1 1 0 DC 10\r\n" + upper->GetDeckLines(0, false, false) +
                           "\r\n" + lower->GetDeckLines(0, false, false) + "\r\n.op\r\n.end\r\n";
  const double v2 = OperatingPointOfNode2(deck);
  ASSERT_NEAR(v2, 5.0, 1e-6);

  CSymbol prepared;
  ASSERT_TRUE(lower->PrepareSymbol(prepared, nullptr, 0));
  // The macros are expanded in the prepared symbol: [refname] becomes R2, and [resistance] becomes
  // 1k with the "R=" before it kept.
  lower->ExpandTextMacros(prepared, true);
  std::vector<std::string> shown;
  // The cast passes over the line, leaving the two text fields in the order they were inserted.
  for (TGraphicObject* g : prepared.GetGraphics())
    if (auto* t = dynamic_cast<TTextField*>(g)) shown.push_back(t->GetDisplayText());
  EXPECT_EQ(shown, (std::vector<std::string>{"R2", "R=1k"}));

  // The host pushes the power of the run and its range: half of the range is red 127.
  const double power = v2 * v2 / 1000.0;
  // 5 V across 1k is 25 / 1000 = 0.025 W. In a range from 0 to 0.05 that is one half, and 255 *
  // 0.5 = 127.5 is cut to 127.
  lower->SetPower(power);
  lower->SetPowerLevel(power, 0.0, 2 * power);
  QImage image = parttest::BlankImage();
  {
    // The inner block ends the painter before the image is read.
    QPainter painter(&image);
    lower->DrawPowerColour(&painter, kRasterCopyPen);
  }
  EXPECT_EQ(lower->m_powerColour, 127u);
  // The end of the symbol's line carries the colour, red only.
  EXPECT_EQ(image.pixel(126, 96), qRgb(127, 0, 0));

  // The divided node voltage stands in the middle of the source's range: no level mark.
  const LevelMark mark = LevelMarkOf(v2, 0.0, 10.0);
  EXPECT_NEAR(mark.linear, 0.0, 1e-6);
  EXPECT_NEAR(mark.size, 0.0, 1e-3);

  // Drawn plainly, the part shows its line and texts.
  QImage plain = parttest::BlankImage();
  {
    QPainter painter(&plain);
    lower->DrawPlain(&painter, &doc);
  }
  EXPECT_NE(plain, parttest::BlankImage());
  // The same point is black here although the power is still set, so plain drawing leaves the
  // power colour out.
  EXPECT_EQ(plain.pixel(126, 96), qRgb(0, 0, 0));
}

}  // namespace
}  // namespace skemora
