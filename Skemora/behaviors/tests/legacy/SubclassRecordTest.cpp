// The records that the behaviour classes add after the primitive one, each version gate from
// both sides, read from the test writer's fixtures; and the marker's and the digital probe's
// store against the same fixtures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LegacyRecordSupport.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/MeterBehaviors.h"

namespace skemora {
namespace {

using namespace legacytest;

// One row of the table behind SubclassRecord. The fixture is written and read at the same version
// v, so a version gate is covered by two rows of one class, such as 53 and 54 for CVCVSBehavior.
struct SubclassCase {
  const char* className;
  std::int16_t deviceType;
  int v;
  // The class's own fields after the primitive record.
  std::function<void(platform::Archive&)> write;
  // Gets the object after the shared checks on class name, model id and refname, so it looks only
  // at what the class itself adds.
  std::function<void(CBehavior&)> check;
};

// A dynamic_cast also accepts a base of the object's class; the COpampBehavior row relies on this
// and is checked as a CParamMacroBehavior.
template <class T>
T& As(CBehavior& b) {
  auto* typed = dynamic_cast<T*>(&b);
  EXPECT_NE(typed, nullptr) << b.GetRuntimeClass().name;
  return *typed;
}

// Writes the texts in list order with no count before them, so the order in the call is the order
// the reader must follow.
void Strings(platform::Archive& ar, std::initializer_list<const char*> texts) {
  for (const char* text : texts) ar.WriteString(text);
}

// The value record that comes before the texts of the controlled sources. Its text "2" is what the
// gainValue checks expect, and v is passed on because the record is written for a given version.
void Gain(platform::Archive& ar, int v) { WriteValueRecord(ar, v, {2.0, "2", 0, "", ""}); }

// The marker's own part: four flags as longs, then four texts, which read back as name, ic,
// nodeSet and vname. Rows at versions 21 to 68 must add their two longs after this call.
void MarkerFlags(platform::Archive& ar, std::int32_t ic, std::int32_t nodeset, std::int32_t port,
                 std::int32_t probe) {
  for (std::int32_t flag : {ic, nodeset, port, probe}) ar.WriteLong(flag);
  Strings(ar, {"vout", "1.5", "0.5", "vn"});
}

const std::vector<SubclassCase>& Cases() {
  // Built on the first call and kept, so the table is ready when the suite is instantiated during
  // static initialisation, and the references handed out stay valid.
  static const std::vector<SubclassCase> cases = {
      {"CVCVSBehavior", 18, 53,
       [](platform::Archive& ar) {
         Gain(ar, 53);
         Strings(ar, {"R5"});
       },
       [](CBehavior& b) {
         auto& e = As<CVCVSBehavior>(b);
         EXPECT_EQ(e.gainValue.GetText(), "2");
         EXPECT_EQ(e.controller, "R5");
         // Version 53 has only the controller text after the gain, so both node names must stay
         // empty; the next row, at 54, writes three texts.
         EXPECT_EQ(e.posNode, "");
         EXPECT_EQ(e.negNode, "");
       }},
      {"CVCVSBehavior", 18, 54,
       [](platform::Archive& ar) {
         Gain(ar, 54);
         // The empty controller still takes its place in the record; without it "n1" would be read
         // as the controller.
         Strings(ar, {"", "n1", "n2"});
       },
       [](CBehavior& b) {
         auto& e = As<CVCVSBehavior>(b);
         EXPECT_EQ(e.gainValue.GetText(), "2");
         EXPECT_EQ(e.posNode, "n1");
         EXPECT_EQ(e.negNode, "n2");
       }},
      {"CVCCSBehavior", 17, 161,
       [](platform::Archive& ar) {
         Gain(ar, 161);
         Strings(ar, {"R2", "a", "b"});
       },
       [](CBehavior& b) {
         auto& g = As<CVCCSBehavior>(b);
         EXPECT_EQ(g.controller, "R2");
         EXPECT_EQ(g.negNode, "b");
       }},
      {"CCCCSBehavior", 19, 161,
       [](platform::Archive& ar) {
         Gain(ar, 161);
         Strings(ar, {"V1"});
       },
       [](CBehavior& b) {
         auto& f = As<CCCCSBehavior>(b);
         EXPECT_EQ(f.gainValue.GetText(), "2");
         EXPECT_EQ(f.controller, "V1");
       }},
      {"CCCVSBehavior", 20, 30,
       [](platform::Archive& ar) {
         Gain(ar, 30);
         Strings(ar, {"V2"});
       },
       [](CBehavior& b) { EXPECT_EQ(As<CCCVSBehavior>(b).controller, "V2"); }},
      {"CSwitchBehavior", 33, 10,
       [](platform::Archive& ar) {
         Strings(ar, {"R1"});
         // Version 10 has a long after the controller that no check looks for. The reader still
         // has to step over it, as the sentinel comes right behind; at 11 it is gone.
         ar.WriteLong(12345);
       },
       [](CBehavior& b) { EXPECT_EQ(As<CSwitchBehavior>(b).controller, "R1"); }},
      {"CSwitchBehavior", 33, 11, [](platform::Archive& ar) { Strings(ar, {"R3"}); },
       [](CBehavior& b) { EXPECT_EQ(As<CSwitchBehavior>(b).controller, "R3"); }},
      {"CASRCBehavior", 39, 53, [](platform::Archive&) {},
       [](CBehavior& b) { EXPECT_EQ(As<CASRCBehavior>(b).equation, ""); }},
      {"CASRCBehavior", 39, 54, [](platform::Archive& ar) { Strings(ar, {"V=v(1)*2"}); },
       [](CBehavior& b) { EXPECT_EQ(As<CASRCBehavior>(b).equation, "V=v(1)*2"); }},
      {"CXSpiceBehavior", 56, 62, [](platform::Archive&) {},
       [](CBehavior& b) {
         auto& a = As<CXSpiceBehavior>(b);
         // Nothing is written for version 62, so these four values cannot come from the class's
         // own part of the file.
         EXPECT_EQ(a.bitCount, 1);
         EXPECT_EQ(a.isHex, 0);
         EXPECT_EQ(a.useAsPort, 1);
         EXPECT_EQ(a.vectorText, "* time value");
       }},
      {"CXSpiceBehavior", 56, 63,
       [](platform::Archive& ar) {
         // Order is bitCount, isHex, useAsPort, then the text. Each value differs from the one
         // expected at version 62, so a field that is not read shows up.
         ar.WriteShort(4);
         ar.WriteShort(1);
         ar.WriteShort(0);
         Strings(ar, {"* t v\r\n0 5\r\n"});
       },
       [](CBehavior& b) {
         auto& a = As<CXSpiceBehavior>(b);
         EXPECT_EQ(a.bitCount, 4);
         EXPECT_EQ(a.isHex, 1);
         EXPECT_EQ(a.useAsPort, 0);
         EXPECT_EQ(a.vectorText, "* t v\r\n0 5\r\n");
       }},
      {"CResistorBehavior", 4, 72, [](platform::Archive&) {},
       [](CBehavior& b) { EXPECT_EQ(As<CResistorBehavior>(b).fullModel, 0); }},
      {"CResistorBehavior", 4, 73, [](platform::Archive& ar) { ar.WriteShort(1); },
       [](CBehavior& b) { EXPECT_EQ(As<CResistorBehavior>(b).fullModel, 1); }},
      {"CIndCoupBehavior", 41, 161, [](platform::Archive& ar) { Strings(ar, {"L1", "L2"}); },
       [](CBehavior& b) {
         auto& k = As<CIndCoupBehavior>(b);
         EXPECT_EQ(k.firstText, "L1");
         EXPECT_EQ(k.secondText, "L2");
       }},
      {"CTwoPortBehavior", 59, 161, [](platform::Archive& ar) { Strings(ar, {"# MHz S MA R 50"}); },
       [](CBehavior& b) {
         auto& t = As<CTwoPortBehavior>(b);
         EXPECT_EQ(t.tableText, "# MHz S MA R 50");
         // The rows' primitive fields differ only in device type, yet modelClass is 12 here, 3 for
         // COpampBehavior and 13 for CPrimitiveBehaviorNL, so it follows from the kind of
         // behaviour.
         EXPECT_EQ(t.modelClass, 12);
       }},
      {"COpampBehavior", 28, 161, [](platform::Archive& ar) { Strings(ar, {"free text"}); },
       [](CBehavior& b) {
         auto& o = As<CParamMacroBehavior>(b);
         EXPECT_EQ(o.text, "free text");
         EXPECT_EQ(o.modelClass, 3);
       }},
      {"CParamSubBehavior", 57, 161, [](platform::Archive& ar) { ar.WriteWord(0); },
       [](CBehavior& b) {
         auto& x = As<CParamSubBehavior>(b);
         // The zero word written for this row reads back as no definition.
         EXPECT_EQ(x.GetDefinition(), nullptr);
         EXPECT_EQ(x.modelClass, kBehaviorParamSubcktFile);
       }},
      {"CPrimitiveBehaviorNL", 60, 161,
       [](platform::Archive& ar) {
         ar.WriteShort(1);
         Strings(ar, {"V"});
         // Two switches, then two limits. The second of each pair belongs to "below", and the
         // first of each is 0, so a swapped pair would give 0 instead of 1 and -2.
         ar.WriteLong(0);
         ar.WriteLong(1);
         ar.WriteDouble(0);
         ar.WriteDouble(-2);
         Strings(ar, {"0 0\n1 2", "R1_table"});
         ar.WriteShort(3);
       },
       [](CBehavior& b) {
         auto& n = As<CPrimitiveBehaviorNL>(b);
         EXPECT_EQ(n.tableMode, 1);
         EXPECT_EQ(n.quantityName, "V");
         EXPECT_EQ(n.dataTable.useBelow, 1);
         EXPECT_EQ(n.dataTable.below, -2.0);
         EXPECT_EQ(n.dataTable.dataText, "0 0\n1 2");
         EXPECT_EQ(n.dataTable.order, 3);
         EXPECT_EQ(n.modelClass, 13);
       }},
      {"CVoltmeterBehavior", 44, 161, [](platform::Archive&) {},
       [](CBehavior& b) { EXPECT_TRUE(As<CVoltmeterBehavior>(b).IsVoltmeter()); }},
      {"CGroundBehavior", 3, 161, [](platform::Archive&) {},
       [](CBehavior& b) { EXPECT_TRUE(b.IsGround()); }},
      // Markers: nothing of their own at 14; the four flags and texts from 15; from 21 to 68
      // two more dwords, the name the second in decimal.
      {"CMarkerBehavior", 43, 14, [](platform::Archive&) {},
       [](CBehavior& b) {
         auto& m = As<CMarkerBehavior>(b);
         EXPECT_EQ(m.name, "");
         EXPECT_EQ(m.isNetName, 1);
       }},
      {"CMarkerBehavior", 43, 15, [](platform::Archive& ar) { MarkerFlags(ar, 1, 0, 0, 0); },
       [](CBehavior& b) {
         auto& m = As<CMarkerBehavior>(b);
         EXPECT_EQ(m.enableIC, 1);
         EXPECT_EQ(m.name, "vout");
         EXPECT_EQ(m.ic, "1.5");
         EXPECT_EQ(m.nodeSet, "0.5");
         EXPECT_EQ(m.vname, "vn");
         // The record has no net name flag at these versions. Across the marker rows it is 0 for
         // an initial condition alone or a nodeset alone, and 1 with no flag set or when a probe
         // or port flag is set as well.
         EXPECT_EQ(m.isNetName, 0);  // an initial condition only
       }},
      {"CMarkerBehavior", 43, 15, [](platform::Archive& ar) { MarkerFlags(ar, 1, 0, 0, 1); },
       [](CBehavior& b) { EXPECT_EQ(As<CMarkerBehavior>(b).isNetName, 1); }},
      {"CMarkerBehavior", 43, 15, [](platform::Archive& ar) { MarkerFlags(ar, 0, 0, 0, 0); },
       [](CBehavior& b) { EXPECT_EQ(As<CMarkerBehavior>(b).isNetName, 1); }},
      {"CMarkerBehavior", 43, 21,
       [](platform::Archive& ar) {
         MarkerFlags(ar, 0, 1, 1, 0);
         ar.WriteLong(8);
         ar.WriteLong(42);
       },
       [](CBehavior& b) {
         auto& m = As<CMarkerBehavior>(b);
         // MarkerFlags still writes "vout" in this fixture; the number that follows the texts
         // replaces it.
         EXPECT_EQ(m.name, "42");
         EXPECT_EQ(m.isSubcktPort, 1);
         EXPECT_EQ(m.isNetName, 1);
       }},
      {"CMarkerBehavior", 43, 68,
       [](platform::Archive& ar) {
         MarkerFlags(ar, 0, 1, 0, 0);
         ar.WriteLong(8);
         ar.WriteLong(7);
       },
       [](CBehavior& b) {
         auto& m = As<CMarkerBehavior>(b);
         EXPECT_EQ(m.name, "7");
         EXPECT_EQ(m.isNetName, 0);
       }},
      {"CMarkerBehavior", 43, 69, [](platform::Archive& ar) { MarkerFlags(ar, 0, 0, 0, 1); },
       [](CBehavior& b) {
         auto& m = As<CMarkerBehavior>(b);
         // From 69 the two longs are gone and the name is the text again, the other side of the
         // gate that the row at 68 tests.
         EXPECT_EQ(m.name, "vout");
         EXPECT_EQ(m.isProbe, 1);
       }},
      {"CDigProbeBehavior", 58, 161,
       [](platform::Archive& ar) {
         ar.WriteShort(0);
         ar.WriteLong(1);
         Strings(ar, {"1", "0"});
         ar.WriteLong(1);
         // Six values are written and seven fields checked. This long has a bit set in each of its
         // two low bytes; the store test below uses 0x0100, with only one of them set.
         ar.WriteLong(0x0101);
       },
       [](CBehavior& b) {
         auto& p = As<CDigProbeBehavior>(b);
         EXPECT_EQ(p.useAsPort, 0);
         EXPECT_EQ(p.isProbe, 1);
         EXPECT_EQ(p.ic, "1");
         EXPECT_EQ(p.nodeSet, "0");
         EXPECT_EQ(p.isSubcktPort, 1);
         EXPECT_EQ(p.isPageConnector, 1);
         EXPECT_EQ(p.isNetName, 1);
       }},
  };
  return cases;
}

// Lays out the class tag, the primitive record, the class's own fields and the sentinel, in that
// order. The sentinel marks where the reader should have stopped.
std::string SubclassFixture(const SubclassCase& c) {
  BehaviorFields f = TwoPinBehavior();
  f.deviceType = c.deviceType;
  FixtureWriter w;
  w.NewObject(c.className);
  // The 2 is the process model id that the test expects back in processModelDbID.
  WritePrimitiveRecord(w, c.v, f, 2);
  c.write(w.ar);
  w.Sentinel();
  return w.Bytes();
}

// The parameter is a position in Cases(), so a test's name ends in a bare index; the SCOPED_TRACE
// in the body adds class and version to a failure.
class SubclassRecord : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SubclassRecord, ReadsItsFieldsAfterThePrimitiveRecord) {
  const SubclassCase& c = Cases()[GetParam()];
  SCOPED_TRACE(std::string(c.className) + " at version " + std::to_string(c.v));
  const std::string bytes = SubclassFixture(c);
  auto b = ReadFixture<CBehavior>(bytes, c.v);
  // Stops here when the object does not read, since the lines below dereference it and the cut
  // test needs a fixture that reads whole.
  ASSERT_TRUE(b);
  EXPECT_EQ(b->GetRuntimeClass().name, c.className);
  EXPECT_EQ(static_cast<CPrimitiveBehavior&>(*b).processModelDbID, 2);
  // The reference name is expected only above version 40: the row at 30 must give an empty one,
  // the row at 53 "R7".
  EXPECT_EQ(b->refname, c.v > 40 ? "R7" : "");
  c.check(*b);
  EveryCutFails(bytes, TagSize(c.className), c.v, ReadBehaviorObject);
}

// Range leaves out its end, so the indices run from 0 to size minus one and a row added to Cases()
// is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Classes, SubclassRecord, ::testing::Range<std::size_t>(0, Cases().size()));

// The capacitor's and the inductor's flags come in records of their own, which the document
// reader asks for after all parts.
TEST(SubclassRecord, TheCapacitorAndInductorFullModelRecordsHaveTheirOwnVersions) {
  struct Case {
    std::unique_ptr<CPassiveBehavior> behavior;
    int from;
  };
  Case cases[] = {{std::make_unique<CCapacitorBehavior>(), 122},
                  {std::make_unique<CInductorBehavior>(), 128}};
  for (Case& c : cases) {
    // The last version without the record and the first with it: 121 and 122 for the capacitor,
    // 127 and 128 for the inductor.
    for (int v : {c.from - 1, c.from}) {
      platform::Archive out;
      out.WriteShort(1);
      out.WriteDword(kSentinel);
      // The bytes are the same in both passes; only this version tells SerializeFullModel whether
      // there is a record to read.
      Context().fileVersionRead = v;
      // Cleared before each pass, so a 1 afterwards can only come from the archive.
      c.behavior->fullModel = 0;
      platform::Archive in(out.Bytes());
      c.behavior->SerializeFullModel(in);
      EXPECT_EQ(c.behavior->fullModel, v == c.from ? 1 : 0) << v;
      // The archive holds 6 bytes, a 2-byte short and the 4-byte sentinel. At the gate 4 are left;
      // one version earlier all 6 must be untouched.
      EXPECT_EQ(in.BytesLeft(), v == c.from ? 4u : 6u) << v;
    }
    // Cut short, the record fails as the behaviour's does.
    Context().fileVersionRead = c.from;
    // One byte of the two the short needs.
    platform::Archive cut(std::string("\x01", 1));
    EXPECT_THROW(c.behavior->SerializeFullModel(cut), platform::ArchiveError);
    EXPECT_EQ(platform::testing::Messages().Texts(),
              std::vector<std::string>{std::string(kBehaviorRecordMessage)});
    // The check above compares the whole list, so a message left from the capacitor would fail the
    // inductor's turn.
    platform::testing::Messages().Clear();
  }
}

// Stores are written at this program's version: a marker or a digital probe read from a
// fixture of that version stores the fixture's bytes again.
TEST(SubclassRecord, TheMarkerAndTheDigitalProbeStoreWhatTheyRead) {
  // The marker fixture below has no extra longs after its texts, so this version has to lie
  // outside 21 to 68.
  const int v = ModelContext::kWriteVersion;
  // Unlike SubclassFixture this returns the bytes without a sentinel, because they are compared
  // with what the store writes.
  const auto fixture = [&](const char* className, std::int16_t type,
                           const std::vector<std::string>& pinNames,
                           const std::function<void(platform::Archive&)>& own) {
    BehaviorFields f = PlainBehavior(type, "M1");
    f.pinNames = pinNames;
    f.pins = PlainPins(pinNames, {});
    for (std::size_t i = 0; i < f.pins.size(); ++i) {
      // Ids follow the position, so the probe's "B" is 0 and "A" is 1. Ids and directions must be
      // the ones the store writes back, as every byte is compared.
      f.pins[i].id = static_cast<std::int32_t>(i);
      f.pins[i].direction = 3;
    }
    FixtureWriter w;
    w.NewObject(className);
    WritePrimitiveRecord(w, v, f, -1);
    own(w.ar);
    return w.Bytes();
  };
  // The marker's one terminal is "M"; the digital probe's pins stay in the order stored.
  const std::string marker = fixture("CMarkerBehavior", 43, {"M"}, [](platform::Archive& ar) {
    MarkerFlags(ar, 0, 0, 1, 1);
  });
  const std::string probe = fixture("CDigProbeBehavior", 58, {"B", "A"}, [](platform::Archive& ar) {
    // The flags are the reverse of those in the probe's row in Cases(), so between them both
    // settings are read.
    ar.WriteShort(1);
    ar.WriteLong(0);
    Strings(ar, {"", "1"});
    ar.WriteLong(0);
    ar.WriteLong(0x0100);
  });
  for (const std::string& bytes : {marker, probe}) {
    platform::Archive end;
    end.WriteDword(kSentinel);
    // The sentinel is added for the reading only.
    auto b = ReadFixture<CBehavior>(bytes + end.Bytes(), v);
    ASSERT_TRUE(b);
    platform::Archive out;
    // The comparison takes in the class tag as well as the record, so each object is stored into a
    // fresh archive.
    out.WriteObject(b.get());
    EXPECT_EQ(out.Bytes(), bytes) << b->GetRuntimeClass().name;
  }
}

}  // namespace
}  // namespace skemora
