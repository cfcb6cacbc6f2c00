// A part's text macros: names and titles, bus widths, parameter values, waveforms and port
// values in the display texts of its symbol's fields and its own.
#include <gtest/gtest.h>

#include "skemora/BehaviorFactory.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMyObArray.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CTitleBox.h"
#include "skemora/CTransient.h"
#include "skemora/CValue.h"
#include "skemora/CWire.h"
#include "skemora/PartLiveValues.h"
#include "skemora/TBus.h"
#include "skemora/TTextField.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

class TextMacrosTest : public ::testing::Test {
 protected:
  // The display text of a symbol field of that text after the symbol pass.
  TTextField& Expanded(CPart& p, const std::string& text) {
    // Clears the fields of the previous call, so read a returned reference before calling Expanded
    // again.
    symbol.RemoveTextFields();
    auto* t = new TTextField(0, 0, 10, 10, text);
    symbol.InsertGraphicObject(-1, t);
    p.ExpandTextMacros(symbol, true);
    return *t;
  }

  CCktDoc doc;
  CSymbol symbol;
};

// With both names on, the title goes in brackets after the reference name and the field takes the
// alternate font. The device title alone keeps the normal font. With neither, the field is hidden
// and keeps its macro text.
TEST_F(TextMacrosTest, TitleFollowsWhichNamesAreShown) {
  CPart part(&doc);
  part.SetRefName("R1");
  part.m_parttitle = "Res";
  doc.showTitles = 1;
  doc.showDevTitles = 1;
  TTextField& both = Expanded(part, "[title]");
  EXPECT_EQ(both.GetDisplayText(), "R1 (Res)");
  EXPECT_TRUE(both.IsShown());
  EXPECT_TRUE(both.UsesAlternateFont());
  doc.showTitles = 0;
  TTextField& devices = Expanded(part, "[title]");
  EXPECT_EQ(devices.GetDisplayText(), "Res");
  EXPECT_FALSE(devices.UsesAlternateFont());
  doc.showDevTitles = 0;
  TTextField& neither = Expanded(part, "[Title]");
  EXPECT_FALSE(neither.IsShown());
  // The macro was given as "[Title]", so matching ignores case and the unexpanded text comes back
  // in lower case.
  EXPECT_EQ(neither.GetDisplayText(), "[title]");
}

TEST_F(TextMacrosTest, ReferenceNameEndsTheField) {
  CPart part(&doc);
  part.SetRefName("R1");
  part.m_parttitle = "Res";
  // Expansion stops once the reference name is in, so a second macro in the same field stays as
  // written.
  EXPECT_EQ(Expanded(part, "[refname] [devname]").GetDisplayText(), "R1 [devname]");
  EXPECT_EQ(Expanded(part, "[devname]").GetDisplayText(), "Res");
}

TEST_F(TextMacrosTest, StaticChoiceSetsTheShownFlag) {
  CPart part(&doc);
  doc.showPartText = 0;
  EXPECT_FALSE(Expanded(part, "Amplifier").IsShown());
  // The part's own choice outranks the document setting, but only when it is marked as given;
  // m_show alone would not count.
  part.m_given[kShowStatic] = 1;
  part.m_show[kShowStatic] = 1;
  TTextField& shown = Expanded(part, "Amplifier");
  EXPECT_TRUE(shown.IsShown());
  EXPECT_EQ(shown.GetDisplayText(), "Amplifier");
}

TEST_F(TextMacrosTest, ResistanceShowsItsText) {
  CPart part(&doc);
  CBehavior* r = CreateBehaviorByType(4, "R1");
  // The new resistor gets a value slot before SetParamValue puts a text into it.
  r->values.push_back(new CValue(kTypeReal, 0));
  part.SetBehavior(r);
  part.SetParamValue("resistance", "10k");
  EXPECT_EQ(Expanded(part, "[resistance]").GetDisplayText(), "10k");
  EXPECT_EQ(Expanded(part, "R=[Resistance] ohm").GetDisplayText(), "R=10k ohm");
  part.SetParamValue("resistance", "");
  // An empty parameter blanks the whole display text, so no lone "R=" is left on the drawing.
  EXPECT_EQ(Expanded(part, "R=[resistance]").GetDisplayText(), "");
}

TEST_F(TextMacrosTest, UnitResistanceWithToleranceShowsTheProcessModelsValue) {
  CPart part(&doc);
  CBehavior* r = CreateBehaviorByType(4, "R1");
  r->values.push_back(new CValue(kTypeReal, 0));
  part.SetBehavior(r);
  // The value of 1 together with a tolerance is what sends the macro to the process model, so "2k"
  // is expected in place of "1".
  part.SetParamValue("resistance", "1");
  ASSERT_NE(part.GetParamValue("resistance"), nullptr);
  part.GetParamValue("resistance")->SetDeviceTolerance("5%", "Gaussian", -1);
  auto* type = new CPrimitiveModelType;
  type->name = "RES";
  auto d = std::make_unique<CParmDefn>();
  d->name = "res";
  d->type = kParmSet | kParmReal;
  // This ID links the definition to the FindValueByParamID(1) call below.
  d->paramID = 1;
  type->definitions.push_back(std::move(d));
  auto* model = new CPrimitiveModel;
  model->SetTitle("rmod");
  model->SetModelType(type);
  // Builds the model's values from the type's definitions, so the type must be complete and set
  // beforehand; otherwise the lookup on the next line would have nothing to find.
  model->RebuildValues();
  model->FindValueByParamID(1)->SetText("2k");
  r->SetProcessModel(model);
  EXPECT_EQ(Expanded(part, "[resistance]").GetDisplayText(), "2k");
}

// A source's value shows its waveform whole, as the deck's function writes it with the values
// as they stand: not cut to the kind's first letters.
TEST_F(TextMacrosTest, ASourcesValueShowsItsWholeWaveform) {
  // Nothing sets the waveform parameters in this test, so the expected texts show the values that
  // CreateTransient starts each kind with.
  const struct {
    int kind;
    const char* shown;
  } cases[] = {{CTransient::kSinusoidal, "SIN(0 1 1meg 0 0)"},
               {CTransient::kPulse, "PULSE(0 1 0 1u 1u 1 2)"},
               {CTransient::kExponential, "EXP(0 1 0 2u 1u 1u)"},
               {CTransient::kPiecewiseLinear, "PWL(0 0)"},
               {CTransient::kSFFM, "SFFM(0 1 1 0 1)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // A new part for each kind, so no transient from the previous round is still installed.
    CPart part(&doc);
    auto* v = CreateBehaviorByType(2, "V1");
    part.SetBehavior(v);
    auto* source = dynamic_cast<CSourceBehavior*>(v);
    ASSERT_NE(source, nullptr);
    source->InstallTransient(CreateTransient(c.kind));
    // With a transient installed, the "[dc]" macro gives the waveform in place of a plain number.
    EXPECT_EQ(Expanded(part, "[dc]").GetDisplayText(), c.shown);
  }
}

// The symbol pass leaves a title box's names unexpanded. Only ExpandOwnTextMacros, working on the
// box's own fields, fills them in; no title is set, so the result is just "T1".
TEST_F(TextMacrosTest, TitleBoxNamesWaitForItsOwnFields) {
  CTitleBox box(&doc);
  box.SetRefName("T1");
  doc.showTitles = 1;
  EXPECT_EQ(Expanded(box, "[title]").GetDisplayText(), "[title]");
  box.m_textFields = new CMyObArray;
  auto* own = new TTextField(0, 0, 10, 10, "[title]");
  box.m_textFields->AddElement(own);
  box.ExpandOwnTextMacros();
  EXPECT_EQ(own->GetDisplayText(), "T1");
}

// A part with external pins of these counts and first indexes and wired internal pins.
struct BusPart {
  // Each entry gives a pin name, its count of internal pins and the index of its first one. The
  // counts need not match the internal pins really made, which are the wired ones followed by the
  // unwired ones.
  BusPart(CPart& part, const std::vector<std::pair<std::string, std::pair<int, int>>>& pins,
          int wired, int unwired) {
    part.SetPinLists(new CIntPins, new CExtPins);
    for (const auto& [name, layout] : pins) {
      auto* ext = new CExtPin;
      ext->SetPinName(name);
      ext->intPinCount = static_cast<std::int16_t>(layout.first);
      ext->firstIntPin = static_cast<std::int16_t>(layout.second);
      ext->SetListIndex(part.GetExtPins()->First().Add(ext));
      ext->Retain();
    }
    for (int k = 0; k < wired + unwired; ++k) {
      auto* in = new CIntPin;
      if (k < wired) in->SetWire(&wire);
      in->SetListIndex(part.GetIntPins()->First().Add(in));
      in->Retain();
    }
  }
  // The internal pins keep a pointer to this wire, so expand macros only while the BusPart is in
  // scope.
  CWire wire;
};

TEST_F(TextMacrosTest, BusWidthsOfAPin) {
  CPart part(&doc);
  {
    BusPart pins(part, {{"A", {8, 0}}}, 2, 0);
    // The width comes from the external pin's count of 8, and the range runs from its first index
    // to first plus count minus one, here 0:7. The macro works with or without brackets.
    EXPECT_EQ(Expanded(part, "A.nbits").GetDisplayText(), "8");
    EXPECT_EQ(Expanded(part, "[A.bits]").GetDisplayText(), "0:7");
  }
  {
    // A single unwired internal pin is enough to blank the text.
    BusPart pins(part, {{"A", {8, 0}}}, 1, 1);
    EXPECT_EQ(Expanded(part, "A.nbits").GetDisplayText(), "");
  }
  {
    // A pin with one internal pin shows its index, 3, and not a range such as 3:3.
    BusPart pins(part, {{"A", {1, 3}}}, 1, 0);
    EXPECT_EQ(Expanded(part, "A.bits").GetDisplayText(), "3");
  }
  TBus bus;
  bus.SetDocument(&doc);
  // "A" is second in the list, behind a pin with no internal pins, so it has to be found by name
  // on a bus as well.
  BusPart busPins(bus, {{"X", {0, 0}}, {"A", {8, 0}}}, 1, 0);
  EXPECT_EQ(Expanded(bus, "A.bits").GetDisplayText(), "0:7");
}

// A port model whose value and strength the test sets.
class FakePort : public TestBehavior {
 public:
  // Returns a FakePort so that a part which clones its behaviour still has a port afterwards.
  CElementInList* Clone() const override { return new FakePort(*this); }
  bool IsPortModel() const override { return true; }
  bool ReadsPort() const override { return true; }
};

TEST_F(TextMacrosTest, PortValueWithItsStrengthLetter) {
  PortValue port;
  // The lambda captures port by reference, so each change below is seen by the next expansion
  // without setting the hook again.
  Parts().portValue = [&](const CBehavior&) { return std::optional(port); };
  CPart part(&doc);
  part.SetBehavior(new FakePort);
  ASSERT_TRUE(part.IsPort());
  port.value = 0b1101;  // states 1, 0, 1, 1, first pin lowest
  port.pinCount = 4;
  port.strength = 2;
  EXPECT_EQ(Expanded(part, "[value]").GetDisplayText(), "13,R");
  port.hexadecimal = true;
  EXPECT_EQ(Expanded(part, "[value]").GetDisplayText(), "D,R");
  port.hexadecimal = false;
  // Strength 2 adds ",R", while strength 3 adds neither letter nor comma.
  port.strength = 3;
  EXPECT_EQ(Expanded(part, "[value]").GetDisplayText(), "13");
  port.strength = 2;
  port.inverted = true;
  // The complement stays within the port's four pins: 13 is 1101, inverted 0010, which is 2.
  EXPECT_EQ(Expanded(part, "[value]").GetDisplayText(), "2,R");
  port.inverted = false;
  port.value = -1;
  // A value of -1 keeps its sign in decimal but becomes 32 set bits in hexadecimal.
  EXPECT_EQ(Expanded(part, "[value]").GetDisplayText(), "-1,R");
  port.hexadecimal = true;
  EXPECT_EQ(Expanded(part, "[value]").GetDisplayText(), "FFFFFFFF,R");
}

TEST_F(TextMacrosTest, AnInvertedPortOfEveryWidthShowsItsComplement) {
  struct Case {
    int pinCount;
    std::int64_t value;
    const char* shown;
  };
  PortValue port;
  Parts().portValue = [&](const CBehavior&) { return std::optional(port); };
  CPart part(&doc);
  part.SetBehavior(new FakePort);
  port.strength = 3;
  port.inverted = true;
  port.hexadecimal = true;
  // Inverting 5 (0101) on four pins gives 1010, or A. On 63 pins the complement is masked to the
  // width and only its low 32 bits are shown, so 5 gives FFFFFFFA. The value 0x7FFFFFFF00000000
  // has a zero low half, which inverts to FFFFFFFF.
  for (const Case& k : {Case{4, 5, "A"}, Case{32, 5, "FFFFFFFA"}, Case{63, 5, "FFFFFFFA"},
                        Case{63, 0x7FFFFFFF00000000, "FFFFFFFF"}, Case{1, 1, "0"}}) {
    SCOPED_TRACE(k.pinCount);
    port.pinCount = k.pinCount;
    port.value = k.value;
    EXPECT_EQ(Expanded(part, "[value]").GetDisplayText(), k.shown);
  }
}

}  // namespace
}  // namespace skemora
