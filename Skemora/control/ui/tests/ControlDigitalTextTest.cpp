// Digital models through the circuit text as the control ships: the control made by the
// module's class factory with its own start-up, a 7400 and a 7474 placed by name and wired by
// clicks, the circuit sent back as text through the dispatch table, saved and opened again.
#include <gtest/gtest.h>

#include <string>

#include "ControlLogicFixture.h"
#include "platform/TestSupport.h"
#include "skemora/FlipFlopModels.h"
#include "skemora/GateModels.h"

namespace skemora {
namespace {

class ControlDigitalTextTest : public ControlLogicFixture {
 protected:
  std::string EdifText() { return Call("GetEdifText").text(); }
  CDigitalModel* ModelOf(const std::string& refName) {
    CPart* part = ctrl->TargetDocument()->FindPartByRefName(refName);
    EXPECT_NE(part, nullptr) << refName;
    return part ? dynamic_cast<CDigitalModel*>(part->GetBehavior()) : nullptr;
  }
  static std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
      ++n;
    return n;
  }
  // The circuit's two models are what was placed; with wired set, a logic reset and a step
  // (which number the nets) put their pins on the wire between them, which carries the gate's
  // output to the flip-flop.
  void ExpectTheModels(const std::string& nandRef, const std::string& flipFlopRef, bool wired) {
    auto* nand = dynamic_cast<TAnd*>(ModelOf(nandRef));
    auto* ff = dynamic_cast<TDFF*>(ModelOf(flipFlopRef));
    ASSERT_NE(nand, nullptr);
    ASSERT_NE(ff, nullptr);
    EXPECT_EQ(nand->classID, 58);
    EXPECT_EQ(nand->CapIn.GetText(), "5p");
    EXPECT_EQ(ff->classID, 24);
    EXPECT_EQ(ff->setupTime.GetText(), "20n");
    if (!wired) return;
    Run();
    auto* y = dynamic_cast<TModelPin*>(nand->FindModelPin("Y"));
    auto* d = dynamic_cast<TModelPin*>(ff->FindModelPin("D"));
    ASSERT_TRUE(y && d);
    ASSERT_NE(y->GetWire(), nullptr);
    EXPECT_EQ(y->GetWire(), d->GetWire());
    EXPECT_TRUE(y->GetWire()->HasModelPin(y));
    EXPECT_TRUE(d->GetWire()->HasModelPin(d));
    EXPECT_EQ(d->logicLevel, y->currentLevel);
    for (CDigitalModel* model :
         {static_cast<CDigitalModel*>(nand), static_cast<CDigitalModel*>(ff)})
      for (TModelPin* pin : model->LogicPins()) {
        ASSERT_NE(pin, nullptr);
        EXPECT_EQ(pin->owner, model);
        if (CWire* wire = pin->GetWire()) {
          EXPECT_TRUE(wire->HasModelPin(pin)) << pin->name;
        }
      }
  }
};

TEST_F(ControlDigitalTextTest, AGateAndAFlipFlopComeBackFromTheirTextAndTheirFile) {
  Cache(58);
  Cache(24);
  Call("SetDigitalMode");
  CPart* nandPart = Place("Nand 7400", {192, 192});
  CPart* ffPart = Place("D Flip Flop 7474", {1152, 192});
  ASSERT_TRUE(nandPart && ffPart);
  const CPoint from = PinNamed(nandPart, "Y"), to = PinNamed(ffPart, "D");
  DrawWire({from, {768, from.y}, {768, to.y}, to});
  ASSERT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
  dynamic_cast<CDigitalModel&>(*nandPart->GetBehavior()).SetCapIn("5p");
  dynamic_cast<TDFF&>(*ffPart->GetBehavior()).SetSetupTime("20n");
  const std::string nandRef = nandPart->GetRefName(), ffRef = ffPart->GetRefName();
  // With the title box every circuit read has, the text comes back as it went.
  Call("SetupTitleBox");

  const std::string text = EdifText();
  EXPECT_EQ(Count(text, "(DigitalBehavior "), 2u);
  EXPECT_NE(text.find("(prop CapIn \"5p\")"), std::string::npos);
  EXPECT_NE(text.find("(prop digitalDevClass 24)(prop setup \"20n\")"), std::string::npos);

  // Sent back in one piece through the dispatch table.
  Call("AppendEdifText", {Variant(text), Variant(std::int16_t{1})});
  Call("RestoreSchematicFromEdifText", {Variant("")});
  ASSERT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
  EXPECT_EQ(EdifText(), text);
  ExpectTheModels(nandRef, ffRef, false);

  // Saved as its file and opened again.
  const std::string file = dir + "/gates.scm";
  doc->SetPathName(file);
  Call("SaveFile");
  EXPECT_EQ(Call("OpenDocumentFile", {Variant(file)}).i2(), 1);
  EXPECT_EQ(EdifText(), text);
  ExpectTheModels(nandRef, ffRef, true);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
