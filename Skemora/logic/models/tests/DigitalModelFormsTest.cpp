// The digital models' circuit text block read back by the circuit text reader, their archive
// records and the pins' through the archive codec at this program's file version and older,
// the legacy data file's records and the debug listings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LegacyWriter.h"
#include "ModelForms.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/ArithmeticModels.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CParseTree.h"
#include "skemora/CWire.h"
#include "skemora/ClassRegistry.h"
#include "skemora/DigitalDeviceTable.h"
#include "skemora/DeviceTypes.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/FlipFlopModels.h"
#include "skemora/GateModels.h"
#include "skemora/LegacyRecordFailure.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/PortModels.h"
#include "skemora/TModelPin.h"
#include "skemora/TPinName.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using testing::FirstDifference;
using testing::Numbered;
using testing::Read;
using testing::ReadBlock;
using testing::Write;

// Sends digital models through their stored and printed forms: circuit text, binary archive,
// legacy text and debug listing. The text and archive tests mostly build a model, give it values
// unlike the constructed ones, write it, read it into a new object and compare fields; writing the
// copy again and comparing the whole output catches what no field check names. Older formats are
// reached by passing a lower version or by composing records by hand. File versions, the load
// error flag and the shown messages are shared state, so the fixture resets them around each test,
// and helpers that change them in between must put them back.
class DigitalModelForms : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLogicModels();
    Context().fileVersionRead = ModelContext::kWriteVersion;
    Context().fileVersionWritten = ModelContext::kWriteVersion;
    Context().loadError = false;
    Messages().Clear();
  }
  // Repeated after the test because an ASSERT can leave the body early, with an old version or a
  // raised error still in the shared context.
  void TearDown() override {
    Context().fileVersionRead = ModelContext::kWriteVersion;
    Context().fileVersionWritten = ModelContext::kWriteVersion;
    Context().loadError = false;
    Messages().Clear();
  }
};

// Gives null for a pin that is not a TModelPin, so tests check the result first where the pin's
// type is itself in question.
TModelPin* PinAt(const CDigitalModel& model, int index) {
  return dynamic_cast<TModelPin*>(model.pins.GetAt(index));
}

// Changes just the first occurrence. If the text is absent, the test is marked as failed and the
// input comes back unchanged; a function returning a value cannot use ASSERT to stop.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  // Calling replace at npos would throw out_of_range and hide the failure recorded above.
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// ---- text block ------------------------------------------------------------------------------

TEST_F(DigitalModelForms, TheTextBlockOfANewGateEndsWithItsPropertiesInOrder) {
  std::unique_ptr<CDigitalModel> gate(CreateDigitalModel(58));
  const std::string text = gate->GetText();
  EXPECT_EQ(text.rfind("(DigitalBehavior ", 0), 0u);
  const std::string tail =
      "(prop CapIn \"\")(prop CPD \"\")(prop Iih \"\")(prop Iil \"\")(prop Ioh \"\")"
      "(prop Iol \"\")(prop staticI \"\")(prop libraryClass 0)(prop libraryID -1)"
      "(prop libraryName \"\")(prop devID \"\")(prop modelClass 1)(prop digitalDevClass 58)"
      "(prop OverrideDefaultDelays 1) (prop OverrideDefaultICs 0))\n";
  // Guards the unsigned subtraction in the next check, which would wrap for a text shorter than
  // the tail.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  // The pins are written as digital model pins.
  EXPECT_NE(text.find("(DigitalModelPin (prop name \"A\")"), std::string::npos);

  std::unique_ptr<CDigitalModel> flipFlop(CreateDigitalModel(24));
  // The model class differs as well as the device class: 2 for this flip-flop against 1 for the
  // gate above.
  EXPECT_NE(flipFlop->GetText().find("(prop modelClass 2)(prop digitalDevClass 24)"),
            std::string::npos);
}

TEST_F(DigitalModelForms, AGateReadBackFromItsBlockIsTheSameGate) {
  std::unique_ptr<CDigitalModel> gate(CreateDigitalModel(58));
  gate->SetCapIn("5p");
  // The quote inside the name has to be escaped on writing and restored on reading, or the block
  // would break apart at it.
  gate->SetLibraryName("L\"S");
  PinAt(*gate, 0)->delays.riseTyp.SetText("12n");
  const std::string text = gate->GetText();

  std::unique_ptr<CDigitalModel> read = ReadBlock(text);
  ASSERT_NE(read, nullptr);
  EXPECT_NE(dynamic_cast<TAnd*>(read.get()), nullptr) << read->GetModelClassName();
  EXPECT_EQ(read->classID, 58);
  EXPECT_EQ(read->libraryName, "L\"S");
  EXPECT_EQ(read->CapIn.GetText(), "5p");
  ASSERT_EQ(read->pins.GetSize(), gate->pins.GetSize());
  ASSERT_NE(PinAt(*read, 0), nullptr);
  EXPECT_EQ(PinAt(*read, 0)->delays.riseTyp.GetText(), "12n");
  // The pins must point to the new model, not to the one the text came from.
  EXPECT_EQ(PinAt(*read, 0)->owner, read.get());
  // Writing the copy again covers the properties that have no check of their own.
  EXPECT_EQ(read->GetText(), text);

  // Keys are matched in any letter case.
  std::unique_ptr<CDigitalModel> lower =
      ReadBlock(Replaced(text, "(prop CapIn \"5p\")", "(prop capin \"7p\")"));
  ASSERT_NE(lower, nullptr);
  // The value changes along with the key's case: 7p can only come from the altered property, not
  // from a default or the first block.
  EXPECT_EQ(lower->CapIn.GetText(), "7p");
}

TEST_F(DigitalModelForms, AFlipFlopKeepsItsTimingLimitsThroughItsBlock) {
  std::unique_ptr<CDigitalModel> made(CreateDigitalModel(24));
  // A second view of the object; made keeps the ownership.
  auto* ff = dynamic_cast<TDynDevModel*>(made.get());
  ASSERT_NE(ff, nullptr);
  ff->SetSetupTime("20n");
  ff->SetHoldTime("5n");
  ff->SetMaxFrequency("25Meg");
  ff->pulseWidth.SetText("30n");
  const std::string text = ff->GetText();
  // The four limits sit between the device class and the override flags, in the order setup, hold,
  // frequency, pulse width. The archive uses another order.
  EXPECT_NE(text.find("(prop digitalDevClass 24)(prop setup \"20n\")(prop hold \"5n\")"
                      "(prop maxFreq \"25Meg\")(prop pulseWidth \"30n\")(prop Override"),
            std::string::npos);

  std::unique_ptr<CDigitalModel> read = ReadBlock(text);
  auto* back = dynamic_cast<TDFF*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->setupTime.GetText(), "20n");
  EXPECT_EQ(back->holdTime.GetText(), "5n");
  EXPECT_EQ(back->maxFrequency.GetText(), "25Meg");
  EXPECT_EQ(back->pulseWidth.GetText(), "30n");
  EXPECT_EQ(back->GetText(), text);

  // An older block without them keeps the constructed limits.
  std::unique_ptr<CDigitalModel> older =
      ReadBlock(Replaced(text,
                         "(prop setup \"20n\")(prop hold \"5n\")(prop maxFreq \"25Meg\")"
                         "(prop pulseWidth \"30n\")",
                         ""));
  auto* kept = dynamic_cast<TDynDevModel*>(older.get());
  ASSERT_NE(kept, nullptr);
  // Comparing with a newly constructed flip-flop rather than with literals lets the built-in
  // limits change without touching this test.
  const TDFF fresh;
  for (auto [value, built] :
       {std::pair{&kept->setupTime, &fresh.setupTime}, std::pair{&kept->holdTime, &fresh.holdTime},
        std::pair{&kept->maxFrequency, &fresh.maxFrequency},
        std::pair{&kept->pulseWidth, &fresh.pulseWidth}})
    EXPECT_EQ(value->GetText(), built->GetText());
}

TEST_F(DigitalModelForms, AnInputPortBlockReadsBackWithItsLibraryClassAndPins) {
  std::unique_ptr<CDigitalModel> made(CreatePortModel(86));
  auto* port = dynamic_cast<TInPortModel*>(made.get());
  ASSERT_NE(port, nullptr);
  // The count is set before writing, so the reader has to bring back three pins by itself.
  port->SetPortPinCount(3);
  port->libraryClass = 1;
  port->format = 2;
  const std::string text = port->GetText();
  // Ports have a block keyword of their own, unlike the gates' DigitalBehavior.
  EXPECT_EQ(text.rfind("(DigitalPortModel ", 0), 0u);

  std::unique_ptr<CDigitalModel> read = ReadBlock(text);
  auto* back = dynamic_cast<TInPortModel*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->libraryClass, 1);
  EXPECT_EQ(back->format, 2);
  ASSERT_EQ(back->pins.GetSize(), 3);
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(PinAt(*back, i), nullptr);
    EXPECT_EQ(PinAt(*back, i)->name, port->pins.GetAt(i)->name);
    EXPECT_EQ(PinAt(*back, i)->owner, back);
  }
  EXPECT_EQ(back->GetText(), text);
}

// The class property is tried under two names, digitalDevClass and devClass. Without either, the
// device type's text picks the model, and the class stays 0: type 86 gives an input port with
// class 0, type 4 a plain digital model.
TEST_F(DigitalModelForms, ABlockMakesTheModelOfItsClassElseOfItsDeviceType) {
  struct Case {
    std::string props;
    bool (*is)(CDigitalModel*);
    std::int32_t classID;
  };
  const std::string port = "(prop DeviceType \"" + DeviceTypeText(86) + "\")";
  const Case cases[] = {
      {"(prop digitalDevClass 24)", [](CDigitalModel* m) { return !!dynamic_cast<TDFF*>(m); }, 24},
      {"(prop devClass 58)", [](CDigitalModel* m) { return !!dynamic_cast<TAnd*>(m); }, 58},
      {port, [](CDigitalModel* m) { return !!dynamic_cast<TInPortModel*>(m); }, 0},
      {"(prop DeviceType \"" + DeviceTypeText(4) + "\")",
       [](CDigitalModel* m) { return m->GetModelClassName() == kPlainDigitalModel; }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.props);
    // The same lower-case keyword serves the port case too, so here the properties, not the
    // keyword, decide which model is made.
    std::unique_ptr<CDigitalModel> read = ReadBlock("(digitalbehavior " + c.props + ")");
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(c.is(read.get())) << read->GetModelClassName();
    EXPECT_EQ(read->classID, c.classID);
  }
  // A block without pins keeps the pins the factory gave the model.
  std::unique_ptr<CDigitalModel> bare = ReadBlock("(digitalbehavior (prop digitalDevClass 58))");
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->pins.GetSize(), DeviceTableLookup(58)->GetPinCount());
}

// ---- archive ---------------------------------------------------------------------------------

// Every cut of the bytes inside the first object's record raises the read error and shows one
// message, the model's or a pin's (none for a record without one).
template <class T>
void EveryCutFails(const std::string& bytes, int version, bool shows = true) {
  const std::size_t from = 6 + std::string(T::StaticClass().name).size();
  // The loop stops one byte short of the full length, because the complete record would read
  // without an error.
  for (std::size_t n = from; n < bytes.size(); ++n) {
    // Set again for each cut, since the previous failed read left its error flag and message
    // behind.
    Context().fileVersionRead = version;
    Context().loadError = false;
    Messages().Clear();
    platform::Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
    // The unique_ptr takes the object if the read unexpectedly succeeds, so a failing check does
    // not leak it.
    EXPECT_THROW(std::unique_ptr<T>(ReadObjectOf<T>(in)), platform::ArchiveError) << n;
    if (!shows) continue;
    const auto texts = Messages().Texts();
    // A cut inside a pin also interrupts the model that contains it, yet just one of the two may
    // report it.
    ASSERT_EQ(texts.size(), 1u) << "cut at " << n;
    EXPECT_TRUE(texts.front() == kDigitalModelRecordMessage ||
                texts.front() == kModelPinRecordMessage)
        << texts.front();
    EXPECT_TRUE(Context().loadError);
  }
  // Leaves the shared state as if nothing had failed, so checks after this call start fresh.
  Messages().Clear();
  Context().loadError = false;
}

// Gives each limit a different value, so that two limits swapped in the record would show up in
// the field checks.
std::unique_ptr<TDynDevModel> TimedFlipFlop() {
  std::unique_ptr<TDynDevModel> ff(Numbered(dynamic_cast<TDynDevModel*>(CreateDigitalModel(24))));
  ff->SetSetupTime("20n");
  ff->SetHoldTime("5n");
  ff->SetMaxFrequency("25Meg");
  ff->pulseWidth.SetText("30n");
  return ff;
}

TEST_F(DigitalModelForms, ModelsAndSignalNamesRoundTripByteForByte) {
  std::unique_ptr<CDigitalModel> gate(Numbered(CreateDigitalModel(58)));
  gate->SetCapIn("5p");
  gate->devID = "U\"1";
  gate->auxCode = 9;
  gate->auxValue = -5;
  gate->libraryClass = 1;
  gate->libraryID = 12;
  gate->SetLibraryName("HCT");
  // Both flags are the reverse of a new gate's 1 and 0, so a reader that skipped them would be
  // noticed.
  gate->OverrideDefaultDelays = 0;
  gate->OverrideDefaultICs = 1;
  PinAt(*gate, 0)->delays.riseTyp.SetText("12n");
  PinAt(*gate, 1)->forcedLevel = 1;
  PinAt(*gate, 2)->customFallTime.SetText("3n");

  std::unique_ptr<TDynDevModel> ff = TimedFlipFlop();
  std::unique_ptr<CDigitalModel> port(CreatePortModel(86));
  // The reference cast throws on a wrong type instead of giving null, so a factory returning
  // another model fails the test at once.
  dynamic_cast<TPortModel&>(*port).portValue = 10;
  dynamic_cast<TPortModel&>(*port).SetPortPinCount(4);
  Numbered(port.get());
  TPullUp pullUp;
  pullUp.value = 7;
  TPinName name("Q1.D");
  name.index = 3;
  name.pinNumber = 14;
  name.storageKind = 1;
  name.inverted = 1;

  const std::string gateBytes = Write(*gate, ModelContext::kWriteVersion);
  auto gateBack = Read<CDigitalModel>(gateBytes, ModelContext::kWriteVersion);
  // The read asked for the base class; getting the derived gate shows that the record itself says
  // which class to create.
  ASSERT_NE(dynamic_cast<TAnd*>(gateBack.get()), nullptr);
  // npos means that the two byte strings do not differ; otherwise the result is not npos and the
  // check fails.
  EXPECT_EQ(FirstDifference(Write(*gateBack, ModelContext::kWriteVersion), gateBytes),
            std::string::npos);
  EXPECT_EQ(gateBack->CapIn.GetText(), "5p");
  EXPECT_EQ(gateBack->devID, "U\"1");
  EXPECT_EQ(gateBack->auxCode, 9);
  EXPECT_EQ(gateBack->auxValue, -5);
  EXPECT_EQ(gateBack->libraryID, 12);
  EXPECT_EQ(gateBack->OverrideDefaultDelays, 0);
  EXPECT_EQ(gateBack->OverrideDefaultICs, 1);
  ASSERT_EQ(gateBack->pins.GetSize(), 3);
  EXPECT_EQ(PinAt(*gateBack, 0)->delays.riseTyp.GetText(), "12n");
  EXPECT_EQ(PinAt(*gateBack, 0)->owner, gateBack.get());
  EXPECT_EQ(PinAt(*gateBack, 1)->forcedLevel, 1);
  EXPECT_EQ(PinAt(*gateBack, 2)->customFallTime.GetText(), "3n");

  const std::string ffBytes = Write(*ff, ModelContext::kWriteVersion);
  auto ffBack = Read<TDynDevModel>(ffBytes, ModelContext::kWriteVersion);
  ASSERT_NE(dynamic_cast<TDFF*>(ffBack.get()), nullptr);
  EXPECT_EQ(FirstDifference(Write(*ffBack, ModelContext::kWriteVersion), ffBytes),
            std::string::npos);
  EXPECT_EQ(ffBack->setupTime.GetText(), "20n");
  EXPECT_EQ(ffBack->holdTime.GetText(), "5n");
  EXPECT_EQ(ffBack->maxFrequency.GetText(), "25Meg");
  EXPECT_EQ(ffBack->pulseWidth.GetText(), "30n");
  // The four limits follow the model's record as hold, frequency, pulse width, setup.
  platform::Archive tail;
  // The expected bytes are made by serializing the four values alone into an empty archive. Its
  // length then decides how much of the record's end is compared, so no size is written down here.
  for (const CValue* value : {&ff->holdTime, &ff->maxFrequency, &ff->pulseWidth, &ff->setupTime})
    const_cast<CValue*>(value)->Serialize(tail);
  EXPECT_EQ(FirstDifference(ffBytes.substr(ffBytes.size() - tail.Bytes().size()), tail.Bytes()),
            std::string::npos);

  const std::string portBytes = Write(*port, ModelContext::kWriteVersion);
  auto portBack = Read<TInPortModel>(portBytes, ModelContext::kWriteVersion);
  ASSERT_NE(portBack, nullptr);
  EXPECT_EQ(portBack->portValue, 10);
  EXPECT_EQ(FirstDifference(Write(*portBack, ModelContext::kWriteVersion), portBytes),
            std::string::npos);

  const std::string pullUpBytes = Write(pullUp, ModelContext::kWriteVersion);
  auto pullUpBack = Read<TPullUp>(pullUpBytes, ModelContext::kWriteVersion);
  ASSERT_NE(pullUpBack, nullptr);
  EXPECT_EQ(pullUpBack->value, 7);
  EXPECT_EQ(FirstDifference(Write(*pullUpBack, ModelContext::kWriteVersion), pullUpBytes),
            std::string::npos);

  const std::string nameBytes = Write(name, ModelContext::kWriteVersion);
  auto nameBack = Read<TPinName>(nameBytes, ModelContext::kWriteVersion);
  ASSERT_NE(nameBack, nullptr);
  EXPECT_EQ(nameBack->index, 3);
  EXPECT_EQ(nameBack->name, "Q1.D");
  EXPECT_EQ(nameBack->pinNumber, 14);
  EXPECT_EQ(nameBack->storageKind, 1);
  EXPECT_EQ(nameBack->inverted, 1);
  EXPECT_EQ(FirstDifference(Write(*nameBack, ModelContext::kWriteVersion), nameBytes),
            std::string::npos);

  // Must come before the cuts below, which fill and then clear the same message list.
  EXPECT_TRUE(Messages().messages.empty());
  EveryCutFails<CDigitalModel>(gateBytes, ModelContext::kWriteVersion);
  EveryCutFails<CDigitalModel>(ffBytes, ModelContext::kWriteVersion);
  EveryCutFails<CDigitalModel>(portBytes, ModelContext::kWriteVersion);
  EveryCutFails<CDigitalModel>(pullUpBytes, ModelContext::kWriteVersion);
  // A pin name record raises the read error without showing a message, so the message checks are
  // switched off.
  EveryCutFails<TPinName>(nameBytes, ModelContext::kWriteVersion, false);
}

TEST_F(DigitalModelForms, TheOverrideFlagsAreReadFromVersion101On) {
  std::unique_ptr<CDigitalModel> gate(CreateDigitalModel(58));
  gate->OverrideDefaultDelays = 0;
  gate->OverrideDefaultICs = 1;
  // 101 is the first version that carries the flags; 161 stands for later files.
  for (int v : {101, 161}) {
    auto back = Read<CDigitalModel>(Write(*gate, v), v);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->OverrideDefaultDelays, 0) << v;
    EXPECT_EQ(back->OverrideDefaultICs, 1) << v;
  }
  // A file of version 100 ends the record before them.
  const std::string bytes = Write(*gate, 100);
  // The two flags together take 4 bytes, and nothing else differs in size between these versions.
  EXPECT_EQ(bytes.size() + 4, Write(*gate, 101).size());
  auto back = Read<CDigitalModel>(bytes, 100);
  ASSERT_NE(back, nullptr);
  // The constructed values, each the opposite of what the written gate held.
  EXPECT_EQ(back->OverrideDefaultDelays, 1);
  EXPECT_EQ(back->OverrideDefaultICs, 0);
}

TEST_F(DigitalModelForms, PortModelsOfOlderFilesKeepWhatTheirFilesLack) {
  struct Case {
    int devClass;
    bool usedAsSubcircuitPort;  // as constructed
    int deviceType;
  };
  for (const Case& c : {Case{86, true, 86}, Case{87, true, 87}, Case{89, false, 89}}) {
    SCOPED_TRACE(c.devClass);
    std::unique_ptr<CDigitalModel> made(CreatePortModel(c.devClass));
    auto& port = dynamic_cast<TPortModel&>(*made);
    port.SetPortPinCount(2);
    // Written as the opposite of the constructed value, so that a flag read from the file can be
    // told from one left alone.
    port.useAsSubcircuitPort = c.usedAsSubcircuitPort ? 0 : 1;
    port.portValue = 5;
    // What the file says of the device type and the directions does not count.
    port.deviceType = 5;
    // Zero is wrong for an input port's pins, which must come back as 1. For the other two classes
    // 0 is also the expected result.
    for (int i = 0; i < 2; ++i) port.pins.GetAt(i)->direction = 0;

    // The versions lie on both sides of each change. The subcircuit flag is in the file after 40,
    // and the port value from 106 on.
    for (int v : {40, 105, 106, 161, 162}) {
      auto back = Read<TPortModel>(Write(port, v), v);
      ASSERT_NE(back, nullptr) << v;
      // For class 86, built with true and written with 0, version 40 gives back true and version
      // 105 gives false.
      EXPECT_EQ(back->useAsSubcircuitPort != 0,
                v > 40 ? !c.usedAsSubcircuitPort : c.usedAsSubcircuitPort)
          << v;
      // A file without the value leaves the port at -1, not at the 5 that was set before writing.
      EXPECT_EQ(back->portValue, v >= 106 ? 5 : -1) << v;
      EXPECT_EQ(back->deviceType, c.deviceType) << v;
      for (int i = 0; i < 2; ++i)
        EXPECT_EQ(back->pins.GetAt(i)->direction, c.devClass == 86 ? 1 : 0) << v;
    }
  }
  // Before version 162 only the low word is kept, sign-extended; from 162 the whole value.
  std::unique_ptr<CDigitalModel> made(CreatePortModel(86));
  auto& wide = dynamic_cast<TPortModel&>(*made);
  // The low 32 bits are FFFFFFFE, which is -2 as a signed number. One more bit is set above them,
  // so the full value is 8589934590 and the two readings cannot be confused.
  wide.portValue = 0x1FFFFFFFELL;
  EXPECT_EQ(Read<TPortModel>(Write(wide, 106), 106)->portValue, -2);
  EXPECT_EQ(Read<TPortModel>(Write(wide, 162), 162)->portValue, 0x1FFFFFFFELL);
}

TEST_F(DigitalModelForms, PinsOfClassZeroReadBackDigital) {
  std::unique_ptr<CDigitalModel> gate(CreateDigitalModel(58));
  // One pin of three is changed, and the loop below expects class 2 for all of them, so the pins
  // that already had it must keep it.
  gate->pins.GetAt(1)->pinClass = 0;
  auto back =
      Read<CDigitalModel>(Write(*gate, ModelContext::kWriteVersion), ModelContext::kWriteVersion);
  ASSERT_NE(back, nullptr);
  for (int i = 0; i < back->pins.GetSize(); ++i) EXPECT_EQ(back->pins.GetAt(i)->pinClass, 2);
}

// A pin record of version v by hand: the model pin's part, then the digital pin's items of that
// version with values unlike the built ones, null references, and the sentinel.
std::string PinFixture(int v) {
  // Written item by item rather than by the pin's own writer, so that a mistake made alike in
  // writer and reader cannot cancel out.
  legacytest::FixtureWriter w;
  w.NewObject("TModelPin");
  legacytest::PinFields base;
  base.name = "D";
  base.pinClass = 2;
  legacytest::WritePinRecord(w.ar, v, base);
  platform::Archive& ar = w.ar;
  // The pin record writer takes the version as an argument, but the values below are not given
  // one, so the shared context has to carry it until the record is complete.
  Context().fileVersionWritten = v;
  const auto value = [&](const char* text, bool embedded = false) {
    CValue written(text, kTypeReal, -1);
    if (embedded)
      written.SerializeEmbedded(ar);
    else
      written.Serialize(ar);
  };
  // The order is not the one in which the delays are usually named: the first, 6n, is the maximum
  // fall and the last, 2n, the typical rise.
  for (const char* text : {"6n", "4n", "5n", "3n", "1n", "2n"}) value(text);
  if (v > 42) {
    value("7n");
    value("8n");
  }
  ar.WriteLong(1);  // direction
  if (v > 25)
    for (int i = 0; i < 4; ++i) ar.WriteLong(1);
  if (v > 33) {
    ar.WriteLong(2);  // delayCat
    // The fall time comes before the rise time, and both use the embedded form. The custom times
    // at the end are ordinary values, with rise first.
    value("9n", true);
    value("11n", true);
    ar.WriteByte(1);
    ar.WriteByte(3);
    ar.WriteDword(1);
    w.Null();  // wire
    w.Null();  // model
  }
  if (v > 41) {
    w.Null();  // sub-wire
    ar.WriteLong(77);
  }
  if (v > 55) {
    // The three words give forcedLevel 1 first and forcedGiven 1 last.
    ar.WriteWord(1);
    ar.WriteWord(3);
    ar.WriteWord(1);
  }
  if (v > 101) {
    ar.WriteShort(0);
    ar.WriteShort(3);
  }
  if (v > 103) {
    value("12n");
    value("13n");
  }
  Context().fileVersionWritten = ModelContext::kWriteVersion;
  // A known number right behind the record lets the reader's stopping point be checked.
  w.Sentinel();
  return w.Bytes();
}

TEST_F(DigitalModelForms, PinRecordsOfEachVersionReadWhole) {
  const TModelPin built;
  // Versions come in pairs around each threshold: 25 and 26, 33 and 34, 41 to 43, 55 and 56, 101
  // and 102, 103 and 104. A comparison off by one would shift all later items and show at its
  // pair.
  for (int v : {25, 26, 27, 28, 33, 34, 41, 42, 43, 55, 56, 101, 102, 103, 104, 161}) {
    SCOPED_TRACE(v);
    const std::string bytes = PinFixture(v);
    Context().fileVersionRead = v;
    platform::Archive in(bytes, &ClassRegistry::Instance());
    std::unique_ptr<TModelPin> pin(ReadObjectOf<TModelPin>(in));
    ASSERT_NE(pin, nullptr);
    // Reading the sentinel next proves that exactly the record was consumed: one item too few or
    // too many for this version would put other bytes here.
    EXPECT_EQ(in.ReadDword(), legacytest::kSentinel);
    EXPECT_FALSE(Context().loadError);
    EXPECT_EQ(pin->name, "D");
    EXPECT_EQ(pin->delays.fallMax.GetText(), "6n");
    EXPECT_EQ(pin->delays.riseTyp.GetText(), "2n");
    EXPECT_EQ(pin->direction, 1);
    // An item that the version lacks must keep the value of a newly built pin, which is why the
    // expected side falls back on built here and below.
    EXPECT_EQ(pin->isDynamic, v > 25 ? 1 : built.isDynamic);
    EXPECT_EQ(pin->isInverted, v > 25 ? 1 : built.isInverted);
    EXPECT_EQ(pin->delays.selection, v > 33 ? 2 : built.delays.selection);
    EXPECT_EQ(pin->delays.fallTime.GetText(), v > 33 ? "9n" : built.delays.fallTime.GetText());
    EXPECT_EQ(pin->delays.riseTime.GetText(), v > 33 ? "11n" : built.delays.riseTime.GetText());
    EXPECT_EQ(pin->initialValue.level, v > 33 ? 1 : built.initialValue.level);
    EXPECT_EQ(pin->legacyWord2, v > 41 ? 77 : built.legacyWord2);
    EXPECT_EQ(pin->forcedLevel, v > 55 ? 1 : built.forcedLevel);
    EXPECT_EQ(pin->forcedGiven, v > 55 ? 1 : built.forcedGiven);
    EXPECT_EQ(pin->currentLevel, v > 101 ? 0 : built.currentLevel);
    EXPECT_EQ(pin->currentStrength, v > 101 ? 3 : built.currentStrength);
    EXPECT_EQ(pin->customRiseTime.GetText(), v > 103 ? "12n" : built.customRiseTime.GetText());
    EXPECT_EQ(pin->customFallTime.GetText(), v > 103 ? "13n" : built.customFallTime.GetText());
    // The last 4 bytes are the sentinel. They are removed because a cut inside them would leave
    // the pin record whole and raise no error.
    EveryCutFails<TModelPin>(bytes.substr(0, bytes.size() - 4), v);
  }
}

// ---- legacy text -----------------------------------------------------------------------------

std::string Counted(const std::string& text) { return std::to_string(text.size()) + "\n" + text; }
// A value record of the number n.
std::string ValueLine(int n) { return std::to_string(n) + ".000000\t0\t0\n\t0\n"; }

// The digital model's part: class, library class, aux code, title, EDIF name.
std::string ModelPart(int classID) {
  // A counted text has no newline after it, so the title runs straight into the next count: 4,
  // newline, 74007, newline, U1_EDIF. The reader must take exactly 4 characters to find the 7 that
  // counts the EDIF name.
  return std::to_string(classID) + "\n0\n3\n" + Counted("7400") + Counted("U1_EDIF");
}

std::string PinEntry(int direction) {
  // The leading 0 is the flag line; a negative number there means that no pin data follows.
  std::string text = "0\n";
  for (int i = 1; i <= 6; ++i) text += ValueLine(i);
  // The ordinal is read from 4x as 4, so the letter behind the number must be tolerated. The name
  // PIN is a decoy that the device table's name replaces.
  return text + std::to_string(direction) + "\nPIN\n4x\n";
}

TEST_F(DigitalModelForms, ALegacyDeviceRecordGivesItsValuesAndTableNames) {
  // The first 2 is the pin count: one full entry and one consisting of the negative flag alone.
  std::string text = ModelPart(58) + "2\n2\n" + PinEntry(2) + "-1\n";
  // The numbers 1 to 7 follow the legacy order, which differs from the text block's: Iil comes
  // before Iih, and staticI before both.
  for (int i = 1; i <= 7; ++i) text += ValueLine(i);
  text += Counted("ID") + "5\n";
  TAnd gate;
  std::istringstream in(text);
  ASSERT_TRUE(gate.ReadLegacyText(in));
  EXPECT_FALSE(Context().loadError);
  EXPECT_EQ(gate.classID, 58);
  EXPECT_EQ(gate.auxCode, 3);
  EXPECT_EQ(gate.title, "7400");
  EXPECT_EQ(gate.edifName, "U1_EDIF");
  // The category appears nowhere in the record; the reader supplies it.
  EXPECT_EQ(gate.category, "Digital");
  const std::pair<const CValue*, double> values[] = {
      {&gate.CapIn, 1}, {&gate.CPD, 2}, {&gate.staticI, 3}, {&gate.Iil, 4},
      {&gate.Iih, 5},   {&gate.Iol, 6}, {&gate.Ioh, 7}};
  for (const auto& [value, number] : values) EXPECT_DOUBLE_EQ(value->GetDouble(), number);
  EXPECT_EQ(gate.devID, "ID");
  EXPECT_EQ(gate.auxValue, 5);
  const DigitalDeviceEntry* row = DeviceTableLookup(58);
  ASSERT_NE(row, nullptr);
  // The record decides the number of pins; the table provides their names by position.
  ASSERT_EQ(gate.pins.GetSize(), 2);
  auto* read = dynamic_cast<TModelPin*>(gate.pins.GetAt(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->name, row->pins[0].name);
  EXPECT_EQ(read->direction, 2);
  EXPECT_EQ(read->ordinal, 4);
  // Legacy delays begin with the maximum rise and end with the minimum fall, whereas the archive
  // record begins with the maximum fall.
  EXPECT_DOUBLE_EQ(read->delays.riseMax.GetDouble(), 1);
  EXPECT_DOUBLE_EQ(read->delays.fallMin.GetDouble(), 6);
  // A pin whose flag line is negative has the built values.
  const TModelPin built;
  auto* plain = dynamic_cast<TModelPin*>(gate.pins.GetAt(1));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->name, row->pins[1].name);
  EXPECT_EQ(plain->direction, built.direction);
  EXPECT_EQ(plain->delays.riseMax.GetText(), built.delays.riseMax.GetText());
  EXPECT_EQ(plain->owner, &gate);
}

TEST_F(DigitalModelForms, ALegacyClockedRecordDoublesItsPulseWidthLine) {
  // With no pins the seven model values follow the two counts directly.
  std::string text = ModelPart(24) + "0\n0\n";
  for (int i = 1; i <= 7; ++i) text += ValueLine(i);
  // After the empty device id and the aux value come setup 20, hold 5 and frequency 25 as value
  // records. The pulse width is a bare number line instead, and 25 there is stored as 50.
  text += Counted("") + "0\n" + ValueLine(20) + ValueLine(5) + ValueLine(25) + "25\n";
  TDFF ff;
  std::istringstream in(text);
  ASSERT_TRUE(ff.ReadLegacyText(in));
  EXPECT_DOUBLE_EQ(ff.setupTime.GetDouble(), 20);
  EXPECT_DOUBLE_EQ(ff.holdTime.GetDouble(), 5);
  EXPECT_DOUBLE_EQ(ff.maxFrequency.GetDouble(), 25);
  EXPECT_DOUBLE_EQ(ff.pulseWidth.GetDouble(), 50);
}

TEST_F(DigitalModelForms, ADamagedLegacyRecordFailsWithoutStoringPastItsTable) {
  struct Case {
    const char* what;
    std::string text;
  };
  // The cut pin entry keeps the 2 characters of the flag line, the 16 of the first value and 2 of
  // the second. The cut model part keeps 8 characters, ending just after the digit that counts the
  // title.
  const Case cases[] = {
      {"more pins than the table",
       ModelPart(58) + "3\n2\n" + PinEntry(0) + PinEntry(0) + PinEntry(0)},
      {"a cut pin entry", ModelPart(58) + "1\n2\n" + PinEntry(0).substr(0, 20)},
      {"a cut model part", ModelPart(58).substr(0, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag is shared and the previous case raised it; without this reset the check below would
    // pass on the old error.
    Context().loadError = false;
    TAnd gate;
    std::istringstream in(c.text);
    EXPECT_FALSE(gate.ReadLegacyText(in));
    EXPECT_TRUE(Context().loadError);
    EXPECT_LE(gate.pins.GetSize(), 2);
  }
}

// ---- debug listings --------------------------------------------------------------------------

TEST_F(DigitalModelForms, TheListingNamesEachPinsWireAndSubWire) {
  // Declared outside the loop so that the wires outlive each case's model and pin.
  CWire n1, s1;
  n1.SetName("N1", true);
  s1.SetName("S1", true);
  struct Case {
    bool wire;
    bool subWire;
    std::string ending;
  };
  // The no-wires line appears only when both the wire and the sub-wire are missing; either one
  // alone suppresses it.
  const Case cases[] = {
      {true, false, "  level: 0\n  Wire :N1\n\n"},
      {false, false, "  level: 0\nNo wires!\n"},
      {true, true, "  Wire :N1\n  Subwire :S1\n\n"},
      {false, true, "  level: 0\n  Subwire :S1\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ending);
    CDigitalModel model;
    model.refname = "U1";
    model.title = "7400";
    // The pin is put into the model by hand: owner set, one reference taken for the list, and the
    // position returned by Add stored as its list index.
    auto* pin = new TModelPin;
    pin->name = "A";
    pin->owner = &model;
    pin->Retain();
    pin->SetListIndex(model.pins.Add(pin));
    if (c.wire) pin->AddWire(&n1);
    if (c.subWire) pin->subWire = &s1;
    const std::string listing = pin->GetListing(0);
    ASSERT_GE(listing.size(), c.ending.size());
    EXPECT_EQ(listing.substr(listing.size() - c.ending.size()), c.ending);
    if (c.wire && !c.subWire) {
      // The model's listing contains the pin's and adds a closing blank line. The pin in turn
      // repeats its owner's name and title, so the owner must be set beforehand.
      EXPECT_EQ(model.GetListing(0),
                "Model Name: U1\n Title: 7400\n level: 0\nPin Name: A\n  Model RefName: U1\n"
                "  Model title: 7400\n  level: 0\n  Wire :N1\n\n\n");
    }
    // Both links are undone while pin and wires still exist, before the model goes out of scope.
    // The call is also made in the cases that added no wire, so removing an absent wire has to be
    // harmless.
    pin->RemoveWire(&n1);
    pin->subWire = nullptr;
  }
}

}  // namespace
}  // namespace skemora
