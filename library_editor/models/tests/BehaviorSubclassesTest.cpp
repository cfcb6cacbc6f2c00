// The behaviour subclasses as the library editor uses them: value slots by device-record
// position and identifier, pins made from the device's terminals, the device line.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kettrin/BehaviorFactory.h"
#include "kettrin/BehaviorRules.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/DeviceRecords.h"

namespace kettrin {
namespace {

using platform::testing::Messages;
using skemora::CBehPin;
using skemora::CPrimitiveBehavior;
using skemora::CValue;

// A primitive behaviour of the device type with its value slots made.
std::unique_ptr<CPrimitiveBehavior> Primitive(int code, const std::string& title) {
  auto b = std::make_unique<CPrimitiveBehavior>();
  // The device type has to be set before RebuildValues, which makes the slots from that device's
  // record.
  b->SetDeviceType(code);
  b->title = title;
  b->RebuildValues();
  return b;
}

TEST(BehaviorSubclassesTest, AResistorHasFourSlotsTheFirstOneKiloOhmNotGiven) {
  auto r = Primitive(4, "R1");
  // A slot number counts the values list, while a table index counts all entries of the device's
  // parameter table. GetParamTableIndex turns the first into the second and gives -1 outside the
  // range: with four slots, both 4 and -1 are refused.
  ASSERT_EQ(r->values.size(), 4u);
  EXPECT_EQ(r->values[0]->GetText(), "1K");
  EXPECT_FALSE(r->values[0]->IsGiven());
  EXPECT_EQ(r->GetParamTableIndex(0), 0);
  EXPECT_EQ(r->CountSettableParams(), 4);
  EXPECT_EQ(r->GetParamTableIndex(4), -1);
  EXPECT_EQ(r->GetParamTableIndex(-1), -1);
}

TEST(BehaviorSubclassesTest, SlotsFollowTheSettableEntriesOfTheTable) {
  auto d = Primitive(6, "D1");
  const common::ParamTable table = d->deviceRecord->params;
  // Every slot's table position is the n-th settable entry, and the slot of that position and
  // of that entry's identifier is the same value.
  for (int n = 0; n < d->CountSettableParams(); ++n) {
    // The n-th slot belongs to the n-th settable entry, so the table index can run ahead of n
    // wherever the table has entries that cannot be set.
    const int at = d->GetParamTableIndex(n);
    ASSERT_GE(at, 0);
    EXPECT_TRUE(table[static_cast<std::size_t>(at)].IsSettable());
    EXPECT_EQ(d->values[static_cast<std::size_t>(n)]->GetParamIndex(), at);
    // The lookups give back the slot's own pointer, not a copy, so a change made through one of
    // them is seen by the others.
    EXPECT_EQ(d->GetParamByTableIndex(at), d->values[static_cast<std::size_t>(n)]);
    EXPECT_EQ(d->FindParamByID(table[static_cast<std::size_t>(at)].id),
              d->values[static_cast<std::size_t>(n)]);
    EXPECT_EQ(d->GetParamAtIn(n, d->values), d->values[static_cast<std::size_t>(n)]);
  }
  // Looking up an unknown identifier or a slot past the end gives null without a message, unlike
  // GetParamByTableIndex in the next test.
  EXPECT_EQ(d->FindParamByID(999999), nullptr);
  EXPECT_EQ(d->GetParamAtIn(d->CountSettableParams(), d->values), nullptr);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(BehaviorSubclassesTest, ATablePositionOutsideTheTableIsRefused) {
  auto r = Primitive(4, "R1");
  // The resistor's table has 12 entries but just four slots. Valid table positions run from 0 to
  // 11, so 12 is the first one refused.
  const int count = static_cast<int>(r->deviceRecord->params.size());
  EXPECT_EQ(count, 12);
  EXPECT_EQ(r->GetParamByTableIndex(count), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Invalid parameter index."});
  Messages().Clear();
  EXPECT_EQ(r->GetParamByTableIndex(-1), nullptr);
  EXPECT_TRUE(Messages().Contains("Invalid parameter index."));
}

TEST(BehaviorSubclassesTest, CopiesByPositionAndIdentifierReportWhatIsMissing) {
  auto r = Primitive(4, "R1");
  // The text and the given flag are set separately, and a copy must carry both.
  r->values[0]->SetText("4.7k");
  r->values[0]->SetGiven(true);
  CValue out;
  ASSERT_TRUE(r->CopyParamByIndex(0, out));
  EXPECT_EQ(out.GetText(), "4.7k");
  EXPECT_TRUE(out.IsGiven());

  const int id = r->deviceRecord->params[0].id;
  CValue byId;
  ASSERT_TRUE(r->CopyParamByID(id, byId));
  EXPECT_EQ(byId.GetText(), "4.7k");
  EXPECT_TRUE(Messages().messages.empty());

  // A position the table has whose slot the list lacks: only the copy's message.
  r->values.pop_back();
  // The table still has this position although the list now holds three values. The message names
  // the table position, not the slot number 3.
  const int lastSlot = r->GetParamTableIndex(3);
  CValue none;
  EXPECT_FALSE(r->CopyParamByIndex(lastSlot, none));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Bad parameter Index " + std::to_string(lastSlot) +
                                     " for model R1"});
  Messages().Clear();
  EXPECT_FALSE(r->CopyParamByID(4242, none));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Bad parameter ID 4242 for model R1"});
  Messages().Clear();

  // The silent copies leave the caller's value as it was when there is nothing to copy.
  CValue kept("x1", 4, 0);
  // These copies return a value whether or not a slot was found: 4242 is no identifier of the
  // table and 9 lies past the three slots left, so both calls give the "x1" passed in. Slot 0
  // exists and gives "4.7k".
  EXPECT_EQ(r->GetParamCopyByIDIn(4242, kept, r->values).GetText(), "x1");
  EXPECT_EQ(r->GetParamCopyAtIn(9, kept, r->values).GetText(), "x1");
  EXPECT_EQ(r->GetParamCopyAtIn(0, kept, r->values).GetText(), "4.7k");
  CValue other;
  EXPECT_EQ(r->GetParamCopyByIndex(0, other).GetText(), "4.7k");
  EXPECT_TRUE(Messages().messages.empty());
  // Null takes the place of the deleted value so that the list keeps no pointer to freed memory.
  delete r->values.back();
  r->values.back() = nullptr;
}

TEST(BehaviorSubclassesTest, CreatePinsMakesTheTerminalsOfTheDevice) {
  auto q = Primitive(26, "Q1");
  // A count of 0 makes all named terminals of the device, here the four of type 26.
  q->CreatePins(0);
  ASSERT_EQ(q->pins.GetSize(), 4);
  const char* names[] = {"collector", "base", "emitter", "substrate"};
  for (int i = 0; i < 4; ++i) {
    const CBehPin* pin = q->GetModelPin(i);
    ASSERT_NE(pin, nullptr);
    EXPECT_EQ(pin->name, names[i]);
    EXPECT_EQ(pin->symbolPin, names[i]);
    EXPECT_EQ(pin->ordinal, i);
    EXPECT_EQ(pin->num, -1);
    EXPECT_EQ(pin->active, 1);
  }
  // 8 is taken as 4 for a device of another count; a count above the named terminals stops at
  // them; the old pins go each time.
  auto r = Primitive(4, "R1");
  // The 8 is taken as 4, and the resistor's two named terminals stop it at 2. The next call, with
  // 1, replaces both pins by the first terminal alone.
  r->CreatePins(8);
  EXPECT_EQ(r->pins.GetSize(), 2);
  r->CreatePins(1);
  ASSERT_EQ(r->pins.GetSize(), 1);
  EXPECT_EQ(r->GetModelPin(0)->name, "R+");
  // Without a device nothing changes.
  CPrimitiveBehavior none;
  none.CreatePins(0);
  EXPECT_EQ(none.pins.GetSize(), 0);
}

TEST(BehaviorSubclassesTest, TheDeviceLineNamesTerminalsModelAndGivenValues) {
  auto d = Primitive(6, "D1");
  skemora::CPrimitiveModel* model = new skemora::CPrimitiveModel;
  model->SetTitle("DX");
  d->SetProcessModel(model);
  // The slot itself comes back, so the text and flag set on it show up in the device line.
  CValue* area = d->FindParamValue(std::string_view("area"));
  ASSERT_NE(area, nullptr);
  area->SetText("2");
  area->SetGiven(true);
  // The line holds the title, the terminals, the process model's title and then each given value
  // as "name = value". Values not marked as given are left out. The blanks are part of the
  // comparison, including the last one.
  EXPECT_EQ(d->GetSpiceText(), "D1 D+  D- DX area = 2 ");
  // A true flag writes its keyword alone, a false one nothing.
  CValue* off = d->FindParamValue(std::string_view("off"));
  ASSERT_NE(off, nullptr);
  // The flag was given after area but is written before it, so the order follows the slots and not
  // the calls. Further down the false flag is still marked as given and yet writes nothing.
  off->SetFlag(true);
  off->SetGiven(true);
  EXPECT_EQ(d->GetSpiceText(), "D1 D+  D- DX off area = 2 ");
  off->SetFlag(false);
  EXPECT_EQ(d->GetSpiceText(), "D1 D+  D- DX area = 2 ");

  CPrimitiveBehavior none;
  none.title = "X1";
  EXPECT_EQ(none.GetSpiceText(), "DEVINFO WAS EMPTY");
}

TEST(BehaviorSubclassesTest, InstanceTextKeywordsFindTheirValueSlots) {
  auto d = Primitive(6, "D1");
  const skemora::CValue* area = d->FindParamValue(std::string_view("area"));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(d->values[3], area);
  struct Case {
    const char* text;
    const char* keyword;
    const CValue* slot;
  };
  // A leading plus sign or blank is skipped and letter case is ignored in the search, while the
  // keyword comes back as written, as in "AREA". The keyword vd finds no slot but raises no
  // message, unlike foo further down.
  const Case cases[] = {
      {"AREA=2", "AREA", area},
      {" area = 2 ", "area", area},
      {"+temp=27 ", "temp", d->FindParamValue(std::string_view("temp"))},
      {"+ area=1", "area", area},
      {"vd=1 ", "vd", nullptr},
      {"area", "area", nullptr},  // the keyword ends the text
  };
  for (const Case& c : cases) {
    // The position is passed by reference, so each text starts again from 0.
    std::size_t pos = 0;
    std::string keyword;
    EXPECT_EQ(FindParamForText(*d, c.text, pos, keyword), c.slot) << c.text;
    EXPECT_EQ(keyword, c.keyword) << c.text;
  }
  EXPECT_TRUE(Messages().messages.empty());
  std::size_t pos = 0;
  std::string keyword;
  EXPECT_EQ(FindParamForText(*d, ".ends", pos, keyword), nullptr);

  auto r = Primitive(4, "R1");
  pos = 0;
  EXPECT_EQ(FindParamForText(*r, "foo=1 ", pos, keyword), nullptr);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "Parameter 'foo' for device 'R1' is not a valid Spice3F5 parameter."});
}

TEST(BehaviorSubclassesTest, TheSubcircuitLineGivesThePins) {
  skemora::CMacroBehavior m;
  // The comment line is passed over and the upper-case .SUBCKT is recognised. The model name is
  // kept as "amp" where the line says AMP.
  std::vector<CBehPin*> made = ParseSubcktPins(m, "* amp\n.SUBCKT AMP 1 2 out\n.ends\n");
  EXPECT_EQ(m.modelname, "amp");
  ASSERT_EQ(made.size(), 3u);
  const char* names[] = {"1", "2", "out"};
  // A pin name that is a number also becomes the pin's num; a name such as "out" gets -1.
  const int numbers[] = {1, 2, -1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(made[i]->name, names[i]);
    EXPECT_EQ(made[i]->symbolPin, names[i]);
    EXPECT_EQ(made[i]->num, numbers[i]);
    EXPECT_EQ(made[i]->ordinal, i);
    EXPECT_EQ(made[i]->parentID, -1);
    EXPECT_EQ(made[i]->active, 1);
  }
  // The pins are handed to the caller and not put in the model's list, so the test deletes them
  // itself.
  for (CBehPin* pin : made) delete pin;
  EXPECT_TRUE(ParseSubcktPins(m, "* no subcircuit here\n").empty());
}

TEST(BehaviorSubclassesTest, PinsFromTheTextKeepWhatTheOldPinsCarried) {
  UseLibraryEditorBehaviorRules();
  skemora::CMacroBehavior m;
  // The line starting with a plus sign continues the .subckt line, so the text names three pins:
  // in, 2 and out.
  m.text = ".subckt amp in\n+ 2 out\n.ends\n";
  for (const char* name : {"IN", "x"}) {
    auto* pin = new CBehPin(name, std::string("L_") + name);
    pin->id = 40;
    pin->direction = 1;
    pin->active = 0;
    pin->owner = &m;
    pin->Retain();
    pin->SetListIndex(m.pins.Add(pin));
  }
  // The old pin x can be matched by its number alone, as the text has no pin of that name.
  m.GetModelPin(1)->num = 2;
  m.RebuildPinsFromText();
  ASSERT_EQ(m.pins.GetSize(), 3);
  // "in" takes what "IN" carried (letter case ignored), "2" the pin numbered 2; the active
  // flag is not carried over; "out" is new.
  EXPECT_EQ(m.GetModelPin(0)->name, "in");
  EXPECT_EQ(m.GetModelPin(0)->symbolPin, "L_IN");
  EXPECT_EQ(m.GetModelPin(0)->id, 40);
  EXPECT_EQ(m.GetModelPin(0)->direction, 1);
  EXPECT_EQ(m.GetModelPin(0)->active, 1);
  EXPECT_EQ(m.GetModelPin(1)->symbolPin, "L_x");
  EXPECT_EQ(m.GetModelPin(2)->name, "out");
  EXPECT_EQ(m.GetModelPin(2)->symbolPin, "out");
  // Pins are rebuilt from the text, but the text itself is left as it was.
  EXPECT_EQ(m.text, ".subckt amp in\n+ 2 out\n.ends\n");
  EXPECT_EQ(m.modelname, "amp");
}

TEST(BehaviorSubclassesTest, NamesAndPinsOfAPrimitiveModel) {
  auto d = Primitive(6, "D1");
  d->CreatePins(0);
  // An inactive pin is left out of the result, so D- does not appear.
  d->GetModelPin(1)->active = 0;
  EXPECT_EQ(d->GetNameAndPins(), "D1 D+ ");
  skemora::CMacroBehavior m;
  // The default name takes the list index, 7 here. ResetDefaults below instead gives the bare
  // "SUBCKT" and puts the kind back from 18 to 2.
  m.SetListIndex(7);
  m.SetDefaultName();
  EXPECT_EQ(m.title, "SUBCKT7");
  m.behaviorKind = 18;
  m.ResetDefaults();
  EXPECT_EQ(m.behaviorKind, 2);
  EXPECT_EQ(m.deviceType, 35);
  EXPECT_EQ(m.title, "SUBCKT");
  EXPECT_EQ(m.dbID, -1);
}

}  // namespace
}  // namespace kettrin
