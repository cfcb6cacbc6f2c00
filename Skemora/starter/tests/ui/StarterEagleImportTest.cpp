// Eagle parts imported onto the starter parts database through what the control's start-up
// installs: the control made by the module's class factory on a copy of the file the build
// wrote, the design texts written here after the import's elements.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CExtPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using platform::testing::Messages;

// Small helpers compose a design text in Eagle coordinates, the document loads it, and the tests
// compare the resulting parts and the exact messages shown. Positions are given from the top of
// the frame in multiples of kStep, and EaglePart turns them into heights above its bottom edge.
// Answers to questions are scripted before the load or update that asks them, and the recorded
// messages are cleared between runs so that each comparison sees one run only.
constexpr long kStep = 25400;  // 96 units of the sheet
// Height of the frame that Circuit writes, 2540000. The two must agree, or the flipped pin
// positions no longer land where the tests expect them.
constexpr long kTop = 10 * 254000;

// Quotes inside the text are not escaped, so callers pass text without any.
std::string Q(const std::string& text) { return "\"" + text + "\""; }
std::string Point(long x, long y) {
  return "(point " + std::to_string(x) + " " + std::to_string(y) + ")";
}

// An Eagle part on the 8 by 10 inch frame, its pins 192 units apart in the row of y from x on.
std::string EaglePart(const std::string& ref, const std::string& device, const std::string& value,
                 const std::vector<std::string>& pins, long x, long y, const std::string& more = "") {
  // The extra properties in more go in ahead of the pins, as properties of the part itself. Each
  // pin's name also serves as its pad name.
  std::string text = "(part (prop refName " + Q(ref) + ") (prop devicename " + Q(device) +
                     ") (prop value " + Q(value) + ") (prop gatename \"G$1\") " + more;
  long at = x;
  for (const std::string& pin : pins) {
    // Eagle's y grows upwards and the sheet's downwards, hence the subtraction: y = 2 * kStep is
    // written as 2540000 - 50800 = 2489200 and comes out at 192 on the sheet.
    text += " (pin (prop name " + Q(pin) + ") (prop padname " + Q(pin) + ") (prop pos " +
            Point(at, kTop - y) + "))";
    at += 2 * kStep;
  }
  return text + ")";
}

// The frame is a part too and comes first. Its two lines run along the bottom and the top, and
// their ends span 2032000 by 2540000, which is 8 by 10 inches at 254000 to the inch.
std::string Circuit(const std::vector<std::string>& parts) {
  std::string text =
      "(circuit (part (prop devicename \"DINA4_L\") (line (prop x1 0) (prop y1 0) (prop x2 "
      "2032000) (prop y2 0)) (line (prop x1 2032000) (prop y1 2540000) (prop x2 0) (prop y2 "
      "2540000)))";
  for (const std::string& p : parts) text += "\n " + p;
  return text + ")";
}

class StarterEagleImport : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    fs::copy_file(ZX_STARTER_DATABASE, path, fs::copy_options::overwrite_existing);
    StartModule();
  }
  // Looks the part up in the document as it stands now. The tests call it again after each load
  // and keep no pointer across one.
  CPart* Part(const std::string& ref) const { return doc->FindPartByRefName(ref); }
};

TEST_F(StarterEagleImport, ATwoPinResistorWithoutAMatchIsTheGenericResistorWithItsValue) {
  ASSERT_TRUE(doc->LoadEagleText(
      Circuit({EaglePart("R1", "R-US_0207/10", "10k", {"1", "2"}, kStep, 2 * kStep)})));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  CPart* r1 = Part("R1");
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->m_parttitle, "Resistor_generic");
  ASSERT_NE(r1->GetBehavior(), nullptr);
  EXPECT_TRUE(r1->IsResistor());
  EXPECT_EQ(r1->GetBehavior()->GetParamValueText("Resistance"), "10k");
  EXPECT_EQ(r1->m_eagleTitle, "R-US_0207/10");
  // Its pins at the Eagle pins.
  ASSERT_NE(r1->GetExtPin(0), nullptr);
  ASSERT_NE(r1->GetExtPin(0)->GetVertex(), nullptr);
  ASSERT_NE(r1->GetExtPin(1)->GetVertex(), nullptr);
  // The first pin is at x = kStep, which is 96, and the second two steps further at 96 + 192 =
  // 288. Both share y = 2 * kStep, which is 192.
  EXPECT_EQ(r1->GetExtPin(0)->GetVertex()->GetLocation(), (CPoint{96, 192}));
  EXPECT_EQ(r1->GetExtPin(1)->GetVertex()->GetLocation(), (CPoint{288, 192}));
}

TEST_F(StarterEagleImport, AThreePinResistorAsksOnceAndNoKeepsEveryLaterPartOfTheBuildQuiet) {
  const std::string question =
      "Zantrax can't find an equivalent part for (R-US_TRIM, group G$1), so this part will have "
      "no model.  Continue showing this message?";
  // Both parts use the same unmatched device, so a question asked per part would appear twice in
  // the list of texts.
  const std::string text =
      Circuit({EaglePart("R1", "R-US_TRIM", "10k", {"1", "2", "3"}, kStep, 2 * kStep),
               EaglePart("R2", "R-US_TRIM", "10k", {"1", "2", "3"}, kStep, 6 * kStep)});
  Messages().Script({Answer::No});
  // One scripted No has to serve for both parts, which still arrive with their three pins but
  // without a behaviour.
  ASSERT_TRUE(doc->LoadEagleText(text));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{question});
  for (const char* ref : {"R1", "R2"}) {
    ASSERT_NE(Part(ref), nullptr) << ref;
    EXPECT_EQ(Part(ref)->GetBehavior(), nullptr) << ref;
    EXPECT_EQ(Part(ref)->GetPartPinCount(), 3) << ref;
  }
  Messages().Clear();
  Messages().Script({Answer::No});
  // The same text loaded again brings the question back once: the No holds for the build in which
  // it was given, not for later ones.
  ASSERT_TRUE(doc->LoadEagleText(text));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{question});
  Messages().Clear();
}

TEST_F(StarterEagleImport, AnEaglePinThatMatchesNothingIsSaidAndThePartKeepsItsTurnAndDrawing) {
  struct Case {
    const char* more;
    int rotation;
  };
  // Rotation counts quarter turns in the opposite sense to Eagle's angle, so 90 gives 3 and 270
  // gives 1, while 180 is 2 either way. Mirroring reverses the sense, which swaps the results for
  // 90 and 270.
  const Case cases[] = {
      {"(prop angle 90)", 3},
      {"(prop angle 270)", 1},
      {"(prop angle 180)", 2},
      {"(prop angle 90) (prop mirror 1)", 1},
      {"(prop angle 270) (prop mirror 1)", 3},
  };
  for (const Case& c : cases) {
    // The value names the starter's fuse, which has no package (so no pads to match the Eagle
    // pins against); its pins are "1" and "2", not "3".
    ASSERT_TRUE(doc->LoadEagleText(
        Circuit({EaglePart("R1", "FUSE", "Fuse", {"1", "3"}, kStep, 2 * kStep, c.more)})));
    // Pin 1 matches and is not mentioned; only pin 3 is reported, under both its pin and its pad
    // name, and the load still succeeds.
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{"Couldn't find matching pin for part R1/Fuse, "
                                       "eagle pin name 3, eagle pad name 3"})
        << c.more;
    Messages().Clear();
    CPart* r1 = Part("R1");
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->m_rotation, c.rotation) << c.more;
    EXPECT_EQ(r1->m_parttitle, "Fuse");
    EXPECT_NE(r1->GetBehavior(), nullptr);
    // Drawn with the Eagle pins.
    CSymbol symbol;
    ASSERT_TRUE(r1->LoadSymbol(symbol)) << r1->m_symbolname;
    // The fuse has no pin called 3, so finding one shows that the symbol was made from the Eagle
    // part and not taken from the database.
    ASSERT_NE(symbol.FindPin("3"), nullptr);
  }
}

TEST_F(StarterEagleImport, AnUpdateAsksBeforeItReplacesTheValueOfAPartItKnows) {
  const auto text = [](const std::string& value) {
    return Circuit({EaglePart("R1", "R-US_0207/10", value, {"1", "2"}, kStep, 2 * kStep)});
  };
  ASSERT_TRUE(doc->LoadEagleText(text("1k")));
  ASSERT_NE(Part("R1"), nullptr);
  EXPECT_EQ(Part("R1")->GetBehavior()->GetParamValueText("Resistance"), "1k");
  // The same value asks nothing.
  ASSERT_TRUE(doc->UpdateFromDesignText(text("1K")));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    // Each round starts again from 1k, so the result of one answer cannot carry over into the
    // next.
    ASSERT_TRUE(doc->LoadEagleText(text("1k")));
    Messages().Script({answer});
    ASSERT_TRUE(doc->UpdateFromDesignText(text("2k")));
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{"Part R1.  Current value 1k.  Incoming Value 2k.  Replace "
                                       "current value with Incoming?"});
    Messages().Clear();
    ASSERT_NE(Part("R1"), nullptr);
    // The answer alone decides the value: No keeps 1k and Yes takes 2k, and the question is asked
    // in both rounds.
    EXPECT_EQ(Part("R1")->GetBehavior()->GetParamValueText("Resistance"),
              answer == Answer::Yes ? "2k" : "1k");
  }
}

TEST_F(StarterEagleImport, TheStarterSourceAndGroundAreFoundByTheirDeviceNames) {
  ASSERT_TRUE(doc->LoadEagleText(
      Circuit({EaglePart("V1", "Voltage_Source", "5", {"+", "-"}, kStep, 2 * kStep),
               EaglePart("GND1", "Ground", "", {"g"}, kStep, 8 * kStep)})));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  ASSERT_NE(Part("V1"), nullptr);
  EXPECT_TRUE(Part("V1")->IsVoltageSource());
  ASSERT_NE(Part("GND1"), nullptr);
  EXPECT_TRUE(Part("GND1")->IsGround());
}

// Not an import: a whole circuit read without a title box gets the one the database holds.
TEST_F(StarterEagleImport, ACircuitReadWithoutATitleBoxGetsTheDatabasesTitleBox) {
  ASSERT_TRUE(doc->BuildFromText("(cktDoc (prop title \"\"))"));
  ASSERT_NE(doc->m_pTitleBox, nullptr);
  EXPECT_EQ(doc->m_pTitleBox->m_symbolname, "title box");
  CSymbol drawn;
  ASSERT_TRUE(doc->m_pTitleBox->LoadSymbol(drawn));
  // More than one parameter field shows that a symbol with real content was loaded, not just an
  // empty one under the right name.
  EXPECT_GT(drawn.CountParameterFields(), 1);
  // Written with it, and read back with that one box.
  const std::string written = doc->WriteCircuitText();
  ASSERT_TRUE(doc->BuildFromText(written));
  ASSERT_NE(doc->m_pTitleBox, nullptr);
  // Writing again must give the identical text, so a second title box added on reading back would
  // show up here as a difference.
  EXPECT_EQ(doc->WriteCircuitText(), written);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
