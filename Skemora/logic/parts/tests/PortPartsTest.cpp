// The port parts as the part-class registry makes them from a part definition: the value text
// and the arrows of the built-in appearance, their archive record, copies, the input parts'
// clicks and the clock's part form.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLogicEvent.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ClockModel.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/InputDeviceModels.h"
#include "skemora/InputParts.h"
#include "skemora/LogicDialogs.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/MonostablePart.h"
#include "skemora/PartClasses.h"
#include "skemora/PortParts.h"
#include "skemora/TModelPin.h"
#include "skemora/TRectangle.h"
#include "skemora/testing/DocumentDoubles.h"
#include "PortPartsFixture.h"

namespace skemora {
namespace {

using platform::testing::Messages;
// Works the port parts as a user and a file would: Make builds a model by class ID, wraps it in a
// definition and has the registry make the part, which the fixture's document then lists. Tests
// set fields on the part and the value on its model, reached through ModelOf, then click, copy or
// serialise and look at both sides again. The document, the event recorder and the messages come
// from the fixture, and the versions in Context() are global, so Store and Load set the version
// before they touch an archive. The last part swaps the application's dialogs for a scripted form
// to run the clock's editing without a window.
constexpr int u = kPortGrid;

// Make takes the model's class ID and a pin count, and its cast fails when the registry picks an
// unrelated part class.
TEST_F(PortParts, TheRegistryMakesEachClassForItsModelsCode) {
  EXPECT_NE(Make<TInPort>(15, 2), nullptr);
  EXPECT_NE(Make<TOutPort>(16, 2), nullptr);
  EXPECT_NE(Make<TProbe>(97, 1), nullptr);
  EXPECT_NE(Make<TBiDirect>(105, 2), nullptr);
  EXPECT_NE(Make<TClock>(7, 1), nullptr);
  EXPECT_NE(Make<TKeypadPort>(126, 4), nullptr);
  EXPECT_NE(Make<TToggle>(127, 1), nullptr);
  EXPECT_NE(Make<TDIP8>(128, 8), nullptr);
  EXPECT_NE(Make<TKeypadPortNew>(164, 5), nullptr);
  TPort* general = Make<TPort>(165, 2);
  ASSERT_NE(general, nullptr);
  // The cast in Make would also accept a class derived from TPort, so the exact type is compared
  // here.
  EXPECT_EQ(typeid(*general), typeid(TPort));
  // The streamed front() is evaluated only when the check fails, when the list has an entry to
  // show.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(PortParts, AnInputPortShowsItsValueAsItsBitsAndLevelsSay) {
  struct Case {
    int bits;
    std::int64_t value;
    bool inverted, levelLetters;
    const char* shown;
  };
  // Inversion complements within the bit count: 0 on 4 bits shows 15 and 1 shows 14. Decimal
  // reaches up to 4294967295; from 2^32 on the text is hexadecimal, so 2^32 shows 100000000 and an
  // inverted 0 on 40 bits shows ten F digits. A value of -1 shows a question mark. The letters H
  // and L follow the stored value and ignore inversion.
  for (const Case& k : {Case{4, 0, true, false, "15"}, Case{4, 1, true, false, "14"},
                        Case{40, std::int64_t{1} << 32, false, false, "100000000"},
                        Case{40, 4294967295LL, false, false, "4294967295"},
                        Case{8, -1, false, false, "?"}, Case{1, 1, false, true, "H"},
                        Case{1, 0, false, true, "L"}, Case{1, 1, true, true, "H"},
                        Case{1, 0, true, true, "L"}, Case{40, 0, true, false, "FFFFFFFFFF"}}) {
    SCOPED_TRACE(std::to_string(k.bits) + " " + std::to_string(k.value));
    TInPort* port = Make<TInPort>(15, k.bits);
    ASSERT_NE(port, nullptr);
    // The setting belongs to the document that all the cases share, so each case writes it whether
    // on or off.
    doc.m_nUseHL = k.levelLetters ? 1 : 0;
    port->inverted = k.inverted ? 1 : 0;
    ModelOf(*port).portValue = k.value;
    EXPECT_EQ(port->GetValueText(), k.shown);
  }
}

TEST_F(PortParts, TheArrowsStepTheValueWithinItsBits) {
  struct Case {
    int bits;
    bool inverted;
    std::int64_t value;
    bool up;
    std::int64_t stored;
    const char* shown;
    bool changed;
  };
  // The arrows step the shown value, not the stored one. Inverted on 4 bits, a stored 0 shows 15,
  // so up is at the limit and changes nothing, while down shows 14 and stores 15 - 14 = 1. At 255
  // on 8 bits and at 0 the value stays put instead of wrapping. From the unknown value -1, up
  // gives 1.
  for (const Case& k : {Case{4, true, 0, true, 0, "15", false}, Case{4, true, 0, false, 1, "14", true},
                        Case{8, false, 255, true, 255, "255", false},
                        Case{8, false, 0, false, 0, "0", false}, Case{8, false, 7, true, 8, "8", true},
                        Case{8, false, -1, true, 1, "1", true}}) {
    SCOPED_TRACE(std::to_string(k.bits) + " " + std::to_string(k.value) + (k.up ? " up" : " down"));
    TInPort* port = Make<TInPort>(15, k.bits);
    ASSERT_NE(port, nullptr);
    // The arrows are part of the built-in appearance, so the part is switched to it before the
    // click.
    port->useSymbol = 0;
    port->inverted = k.inverted ? 1 : 0;
    ModelOf(*port).portValue = k.value;
    // StepArrow also expects the click to be taken as handled, which holds at the limits too,
    // where changed stays false.
    EXPECT_EQ(StepArrow(*port, k.up), k.changed);
    EXPECT_EQ(ModelOf(*port).portValue, k.stored);
    EXPECT_EQ(port->GetValueText(), k.shown);
    // Make sets the pin count on the model alone; after the click the part's own count must agree
    // with it.
    EXPECT_EQ(port->bitCount, k.bits);
    // The pins carry the stored value, pin 0 bit 0.
    for (int i = 0; i < k.bits; ++i)
      EXPECT_EQ(ModelOf(*port).GetLogicPin(i)->currentLevel, (k.stored >> i) & 1) << i;
  }
}

TEST_F(PortParts, AClickIsNotThePortsOutsideItsArrowsOnASelectedPartOrOnAClock) {
  TInPort* port = Make<TInPort>(15, 2);
  ASSERT_NE(port, nullptr);
  ModelOf(*port).portValue = 1;
  bool notHandled = false, changed = false;
  Click(*port, port->valueRect, notHandled, changed);
  EXPECT_TRUE(notHandled);
  // A marked part is a selected one, and its arrows then leave the click to the caller, so the
  // value 1 set above stays.
  port->SetMark(1);
  Click(*port, port->upRect, notHandled, changed);
  EXPECT_TRUE(notHandled);
  EXPECT_FALSE(changed);
  EXPECT_EQ(ModelOf(*port).portValue, 1);

  TClock* clock = Make<TClock>(7, 1);
  ASSERT_NE(clock, nullptr);
  // The clock is given an up arrow of one grid square, so that the click lands on an arrow and is
  // still declined because of the class.
  clock->upRect = CRect{0, 0, u, u};
  Click(*clock, clock->upRect, notHandled, changed);
  EXPECT_TRUE(notHandled);
  EXPECT_FALSE(changed);
}

TEST_F(PortParts, AVersion100RecordGivesTheBuiltInAppearanceInLogicalUnits) {
  TInPort* port = Make<TInPort>(15, 2);
  ASSERT_NE(port, nullptr);
  // The rectangles are set in grid units because a write at version 100 stores the numbers as they
  // stand, while the read multiplies them by the grid: with a grid of 96, 1 to 3 becomes 96 to
  // 288.
  port->valueRect = CRect{1, 0, 3, 2};
  port->upRect = CRect{3, 0, 5, 1};
  port->bodyBox = CRect{0, 0, 5, 2};
  port->reserved = 7;
  const std::string bytes = Store(*port, 100);
  // No reserved word at version 100: 5 ints of the port and five rectangles of four after the
  // part base's record.
  Context().fileVersionWritten = 100;
  // The base record is written alone at the same version, through the qualified call that bypasses
  // the override, so its size can be taken off. What remains is 4 * (5 + 20) = 100 bytes.
  platform::Archive partRecord;
  port->CPart::Serialize(partRecord);
  EXPECT_EQ(bytes.size(), partRecord.Bytes().size() + 4u * (5 + 5 * 4));
  Load(*port, bytes, 100);
  EXPECT_EQ(port->useSymbol, 0);
  EXPECT_EQ(port->valueRect, (CRect{96, 0, 288, 192}));
  EXPECT_EQ(port->upRect, (CRect{3 * u, 0, 5 * u, u}));
  // The body box is not among the five stored rectangles, so the read has to bring it to logical
  // units without a stored copy.
  EXPECT_EQ(port->bodyBox, (CRect{0, 0, 5 * u, 2 * u}));
  // The 7 is the value set before the write; nothing in the record replaces it, because the part
  // is read in place.
  EXPECT_EQ(port->reserved, 7);
  EXPECT_EQ(port->GetDrawBounds(), port->Placed(port->bodyBox));
}

TEST_F(PortParts, AVersion161RecordRoundTripsByteForByte) {
  TBiDirect* port = Make<TBiDirect>(105, 3);
  ASSERT_NE(port, nullptr);
  port->inverted = 1;
  port->bitCount = 3;
  port->reserved = 5;
  port->showBox = 0;
  // The model pins numbered by their place, as a read numbers them.
  const auto numberPins = [](TPort& part) {
    for (int i = 0; i < ModelOf(part).pins.GetSize(); ++i) ModelOf(part).pins.GetAt(i)->id = i;
  };
  // The byte comparison covers the pin ids, so the first write must already hold the ids the copy
  // will get when it is read.
  numberPins(*port);
  const std::string bytes = Store(*port, 161);
  // The copy is built without a definition, so its symbol, pins and model all have to come from
  // the record.
  TBiDirect copy(&doc);
  Load(copy, bytes, 161);
  EXPECT_EQ(copy.useSymbol, 1);
  EXPECT_EQ(copy.reserved, 5);
  EXPECT_EQ(copy.valueRect, port->valueRect);
  // Writing the copy again catches fields that were read but not kept, which the few checks above
  // would miss.
  EXPECT_EQ(Store(copy, 161), bytes);

  TKeypadPortNew* keypad = Make<TKeypadPortNew>(164, 5);
  ASSERT_NE(keypad, nullptr);
  // 80n differs from the 50n a new keypad has, so finding it in the copy shows that it came from
  // the record.
  keypad->strobeWidth.SetRealFromText("80n");
  numberPins(*keypad);
  const std::string keypadBytes = Store(*keypad, 161);
  TKeypadPortNew keypadCopy(&doc);
  Load(keypadCopy, keypadBytes, 161);
  EXPECT_EQ(keypadCopy.strobeWidth.GetText(), "80n");
  EXPECT_EQ(Store(keypadCopy, 161), keypadBytes);
}

TEST_F(PortParts, ACopyKeepsItsFlagsAndAProbeIsAProbe) {
  TOutPort* out = Make<TOutPort>(16, 2);
  ASSERT_NE(out, nullptr);
  out->SetDeviceType(87);
  out->inverted = 1;
  out->useSymbol = 0;
  out->showLabels = 0;
  // The clone is not put in the document's part list, so the unique_ptr owns it.
  std::unique_ptr<CPart> copy(static_cast<CPart*>(out->Clone()));
  auto* outCopy = dynamic_cast<TOutPort*>(copy.get());
  ASSERT_NE(outCopy, nullptr);
  EXPECT_EQ(outCopy->GetDeviceType(), 87);
  EXPECT_EQ(outCopy->inverted, 1);
  EXPECT_EQ(outCopy->useSymbol, 0);
  // The labels flag is the exception: it was 0 in the original, yet the copy shows labels.
  EXPECT_EQ(outCopy->showLabels, 1);

  TProbe* probe = Make<TProbe>(97, 1);
  ASSERT_NE(probe, nullptr);
  // The type is deliberately set to an output port's 87, so the copy must set the probe's type
  // itself rather than take over the original's.
  probe->SetDeviceType(87);
  std::unique_ptr<CPart> probeCopy(static_cast<CPart*>(probe->Clone()));
  EXPECT_NE(dynamic_cast<TProbe*>(probeCopy.get()), nullptr);
  EXPECT_EQ(probeCopy->GetDeviceType(), kDigitalProbeDeviceType);
  // Loading a probe makes it one too.
  probe->SetDeviceType(87);
  // The part still holds 87 while Store runs, so the probe type seen afterwards is the work of the
  // read.
  Load(*probe, Store(*probe, 161), 161);
  EXPECT_EQ(probe->GetDeviceType(), kDigitalProbeDeviceType);

  TKeypadPortNew* keypad = Make<TKeypadPortNew>(164, 5);
  ASSERT_NE(keypad, nullptr);
  std::unique_ptr<CPart> keypadCopy(static_cast<CPart*>(keypad->Clone()));
  EXPECT_EQ(static_cast<TKeypadPortNew*>(keypadCopy.get())->strobeWidth.GetText(), "50n");
}

TEST_F(PortParts, ABuiltInPortRefusesToEditItsSymbol) {
  TInPort* port = Make<TInPort>(15, 1);
  ASSERT_NE(port, nullptr);
  // With its symbol in use the port raises no message; the same call after the flag is cleared
  // raises exactly one.
  port->EditSymbol();
  EXPECT_TRUE(Messages().messages.empty());
  port->useSymbol = 0;
  port->EditSymbol();
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{std::string(kCantEditPortSymbol)});
}

// ---- Input parts -----------------------------------------------------------------------------

TEST_F(PortParts, AKeypadClickGivesTheKeyOfItsCell) {
  struct Case {
    int row, column;
    bool inverted;
    std::int64_t key;
  };
  const int s = doc.gridSpacing;
  // The key is row * 4 + column, so row 2, column 3 gives 11. An inverted keypad stores the
  // complement on 4 bits, so its key 0 is stored as 15, the same value that row 3, column 3 gives
  // uninverted.
  for (const Case& k : {Case{0, 1, false, 1}, Case{2, 3, false, 11}, Case{0, 0, true, 15},
                        Case{3, 3, false, 15}}) {
    SCOPED_TRACE(std::to_string(k.row) + " " + std::to_string(k.column));
    TKeypadPort* keypad = Make<TKeypadPort>(126, 4);
    ASSERT_NE(keypad, nullptr);
    keypad->inverted = k.inverted ? 1 : 0;
    // ClickArea is relative to the part, and OnPortClick takes document coordinates, so the area
    // is placed first. The half cell added below aims at the middle of a key.
    const CRect area = keypad->Placed(keypad->ClickArea());
    bool notHandled = false, changed = false;
    keypad->OnPortClick(nullptr, area.left + k.column * s + s / 2, area.top + k.row * s + s / 2,
                        notHandled, changed, 0, nullptr);
    EXPECT_FALSE(notHandled);
    EXPECT_EQ(ModelOf(*keypad).portValue, k.key);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(ModelOf(*keypad).GetLogicPin(i)->currentLevel, (k.key >> i) & 1) << i;
  }
}

TEST_F(PortParts, ADipClickSelectsTheSwitchUnderIt) {
  const int s = doc.gridSpacing;
  struct Case {
    int below;
    int switchIndex;
  };
  // The switches start half a grid cell down and are one cell high. A click 5 past one whole cell
  // after that gives switch 1; 5 past eight cells would divide to 8 but is held at the last
  // switch, 7. The click at 10 gives switch 0.
  for (const Case& k : {Case{10, 0}, Case{s / 2 + s + 5, 1}, Case{s / 2 + 8 * s + 5, 7}}) {
    SCOPED_TRACE(k.below);
    // Each case makes its own part, so a switch turned on earlier cannot add its bit to the
    // expected value.
    TDIP8* dip = Make<TDIP8>(128, 8);
    ASSERT_NE(dip, nullptr);
    TPortModel& model = ModelOf(*dip);
    // The check wants exactly one bit set, so the model is reset first and the click starts from
    // all switches off.
    model.Reset(&doc, nullptr, false);
    const CRect area = dip->Placed(dip->ClickArea());
    bool notHandled = false, changed = false;
    dip->OnPortClick(nullptr, area.left + s, area.top + k.below, notHandled, changed, 0, nullptr);
    EXPECT_FALSE(notHandled);
    EXPECT_TRUE(changed);
    EXPECT_EQ(model.portValue, std::int64_t{1} << k.switchIndex);
    EXPECT_EQ(model.GetLogicPin(k.switchIndex)->currentLevel, 1);
    // The switch drives its pins.
    EXPECT_EQ(model.GetLogicPin(k.switchIndex)->direction, 1);
    EXPECT_EQ(model.GetLogicPin(k.switchIndex)->currentStrength, 3);
  }
}

TEST_F(PortParts, AToggleClickChangesTheValueOnlyWhenItsModelCommits) {
  TToggle* toggle = Make<TToggle>(127, 1);
  ASSERT_NE(toggle, nullptr);
  TPortModel& model = ModelOf(*toggle);
  model.Reset(&doc, nullptr, false);
  const CRect area = toggle->Placed(toggle->ClickArea());
  bool notHandled = false, changed = false;
  toggle->OnPortClick(nullptr, area.left + 10, area.top + 10, notHandled, changed, 0, nullptr);
  EXPECT_FALSE(notHandled);
  EXPECT_FALSE(changed);
  EXPECT_EQ(model.portValue, 0);
  // The click has already put the pin at 1 while the value is still 0 and changed is false.
  // Evaluate then takes the new state into portValue, so code reading the value between the two
  // sees the old one.
  EXPECT_EQ(model.GetLogicPin(0)->currentLevel, 1);
  model.Evaluate(&doc, nullptr);
  EXPECT_EQ(model.portValue, 1);
}

TEST_F(PortParts, AKeypadWithStrobePostsAPulseOfItsStrobeWidth) {
  TKeypadPortNew* keypad = Make<TKeypadPortNew>(164, 5);
  ASSERT_NE(keypad, nullptr);
  // The pulse is timed from the document's logic time, so an uneven start makes the offset
  // visible.
  doc.m_logicTime = 1234;
  const CRect area = keypad->Placed(keypad->ClickArea());
  bool notHandled = false, changed = false;
  keypad->OnPortClick(nullptr, area.left + 10, area.top + 10, notHandled, changed, 0, nullptr);
  EXPECT_TRUE(changed);
  // Pins 0 to 3 carry the key and pin 4 is the strobe; events for other pins are filtered out
  // below.
  TModelPin* strobe = ModelOf(*keypad).GetLogicPin(4);
  std::vector<std::string> posted;
  for (const CLogicEvent& e : doc.GetEventList().GetEvents())
    if (e.pin == strobe) posted.push_back(std::to_string(e.time) + ":" + std::to_string(e.level));
  // The strobe rises at once and falls after the default width of 50n, which is 500 time units:
  // 1234 + 500 = 1734.
  EXPECT_EQ(posted, (std::vector<std::string>{"1234:1", "1734:0"}));
}

TEST_F(PortParts, AKeypadWithStrobeOfFourPinsTakesTheKeyAndPostsNothing) {
  TKeypadPortNew* keypad = Make<TKeypadPortNew>(164, 4);
  ASSERT_NE(keypad, nullptr);
  const int s = doc.gridSpacing;
  const CRect area = keypad->Placed(keypad->ClickArea());
  bool notHandled = false, changed = false;
  // Column 2 of row 0 is key 2. With four pins there is no pin 4 to strobe, so the key is taken
  // with no event and no message.
  keypad->OnPortClick(nullptr, area.left + 2 * s + 5, area.top + 5, notHandled, changed, 0, nullptr);
  EXPECT_EQ(ModelOf(*keypad).portValue, 2);
  EXPECT_TRUE(doc.GetEventList().IsEmpty());
  EXPECT_TRUE(Messages().messages.empty());
}

// ---- The clock's part form -------------------------------------------------------------------

class TypedClockForm final : public LogicDialogs {
 public:
  // The form installs itself for its lifetime and puts the previous dialogs back when destroyed,
  // so no pointer to a dead form is left behind for later tests.
  TypedClockForm() { previous_ = SetLogicDialogs(this); }
  ~TypedClockForm() override { SetLogicDialogs(previous_); }
  std::optional<std::string> EditPulseWidth(const std::string&) override { return std::nullopt; }
  bool EditClock(ClockForm& form) override {
    // The offered form is saved before the typed values go in, so a test can check what the user
    // would have seen.
    shown = form;
    // Sampled during the call, because the run speed is restored by the time EditModelProperties
    // returns.
    runModeWhileOpen = doc ? doc->m_logicRunSpeed : -1;
    if (name) form.name = *name;
    if (period) form.period = *period;
    return ok;
  }
  // An unset entry leaves the offered text as it was; a set one stands for typing over it.
  std::optional<std::string> name, period;
  bool ok = true;
  ClockForm shown;
  const CCktDoc* doc = nullptr;
  int runModeWhileOpen = -1;

 private:
  LogicDialogs* previous_ = nullptr;
};

TEST_F(PortParts, TheClocksPartFormRenamesAndRestartsTheClock) {
  TClock* clock = Make<TClock>(7, 1);
  ASSERT_NE(clock, nullptr);
  clock->SetRefName("C1");
  TClockModel* model = clock->ClockModel();
  ASSERT_NE(model, nullptr);
  doc.ResetDigitalSimulation(0);
  TypedClockForm form;
  form.doc = &doc;
  form.name = "CLK";
  form.period = "200n";
  // A running speed of 2 must read 0 while the form is open and 2 again afterwards.
  doc.m_logicRunSpeed = 2;
  clock->EditModelProperties(nullptr, 0);
  EXPECT_EQ(form.shown.name, "C1");
  EXPECT_EQ(form.shown.period, "100n");
  EXPECT_EQ(form.shown.pulseWidth, "50n");
  EXPECT_TRUE(form.shown.offerSubcircuitPort);
  EXPECT_EQ(form.runModeWhileOpen, 0);
  EXPECT_EQ(doc.m_logicRunSpeed, 2);
  EXPECT_EQ(clock->GetRefName(), "CLK");
  EXPECT_EQ(model->period->GetText(), "200n");
  // The event carries the old name and then the new one, so a listener can find what was attached
  // to the old name.
  EXPECT_EQ(events.portDialogEvents, std::vector<std::string>{"rename C1 CLK"});
  EXPECT_TRUE(doc.IsModified());

  // A change of case only is no rename.
  events.portDialogEvents.clear();
  // The new spelling is stored, but names are compared without regard to case, so no rename event
  // is sent.
  form.name = "clk";
  clock->EditModelProperties(nullptr, 0);
  EXPECT_TRUE(events.portDialogEvents.empty());
  EXPECT_EQ(clock->GetRefName(), "clk");
}

}  // namespace
}  // namespace skemora
