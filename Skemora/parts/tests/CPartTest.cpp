/*
 * Exercises a part's copying, its text output, its versioned binary records and its rows in the
 * parts database. Copy tests compare reference counts and back pointers to tell shared behaviours
 * from cloned ones. Text tests compare WriteText output down to single spaces, so a change in
 * spacing or in the order of props fails them. Binary tests send objects through an Archive under
 * file versions held in the shared Context(), which has to be set before Serialize runs. The
 * database tests build a document, symbol and behaviour first, then compare the stored rows as
 * plain text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "common/PartsSchema.h"
#include "platform/Archive.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/CLetter.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CTitleBox.h"
#include "skemora/ClassRegistry.h"
#include "skemora/PartsDatabase.h"
#include "PartTestSupport.h"
#include "PartsDbFixture.h"

namespace skemora {
namespace {

using namespace parttest;

class PartTest : public ::testing::Test {
 protected:
};

// Fields tied to one placed part start empty in the copy: label, unique name, family name,
// keyword, Eagle group and sheet, spice name. Title, reference name and position carry over. A new
// field on the part has to be put on one side or the other.
TEST_F(PartTest, ACopyStartsWithoutLabelNamesAndSheet) {
  CPart part;
  CLetter label;
  part.m_label = &label;
  part.SetUniqueName("R1");
  part.m_familyname = "Resistors";
  part.m_keyword = "passive";
  part.m_eagleGroup = "G";
  part.m_spicename = "RR1";
  part.m_eagleSheetNumber = 3;
  part.m_parttitle = "Res";
  part.SetRefName("R1");
  part.position = CPoint{40, 50};
  CPart copy(part);
  EXPECT_EQ(copy.m_label, nullptr);
  EXPECT_EQ(copy.GetUniqueName(), "");
  EXPECT_EQ(copy.m_familyname, "");
  EXPECT_EQ(copy.m_keyword, "");
  EXPECT_EQ(copy.m_eagleGroup, "");
  EXPECT_EQ(copy.m_spicename, "");
  EXPECT_EQ(copy.m_eagleSheetNumber, 0);
  EXPECT_EQ(copy.m_parttitle, "Res");
  EXPECT_EQ(copy.GetRefName(), "R1");
  EXPECT_EQ(copy.position, (CPoint{40, 50}));
  // Locals are destroyed in reverse order, so label dies before part. Clearing the pointer keeps
  // part from holding a dangling one while its own destructor runs.
  part.m_label = nullptr;
}

// Follows the reference count of one macro behaviour: 1 after SetBehavior, 2 after Clone, and 1
// again once the first part is released. The modelClass value is what separates this case from the
// cloned behaviour in the next test.
TEST_F(PartTest, AMacroModelIsSharedAndOutlivesOnePart) {
  auto* first = new CPart;
  first->Retain();
  auto* macro = new TestBehavior;
  macro->modelClass = kBehaviorMacroModel;
  first->SetBehavior(macro);
  EXPECT_EQ(macro->GetRefCount(), 1);
  auto* second = static_cast<CPart*>(first->Clone());
  second->Retain();
  EXPECT_EQ(second->GetBehavior(), macro);
  EXPECT_EQ(macro->GetRefCount(), 2);
  first->Release();
  EXPECT_EQ(macro->GetRefCount(), 1);
  // Read after the first part gave up its hold, to show that the shared behaviour is still alive
  // through the second part.
  EXPECT_EQ(second->GetBehavior()->modelClass, kBehaviorMacroModel);
  second->Release();
}

TEST_F(PartTest, APrimitiveBehaviourIsClonedForTheCopy) {
  CPart part;
  auto* primitive = new TestBehavior;
  AddModelPin(*primitive, "A", "1");
  part.SetBehavior(primitive);
  CPart copy(part);
  ASSERT_NE(copy.GetBehavior(), nullptr);
  EXPECT_NE(copy.GetBehavior(), primitive);
  // The clone must point back at the copy while the original still points at its own part; a plain
  // member copy would leave both pointing at the same part.
  EXPECT_EQ(copy.GetBehavior()->GetPart(), &copy);
  EXPECT_EQ(copy.GetBehavior()->GetRefCount(), 1);
  EXPECT_EQ(primitive->GetPart(), &part);
  EXPECT_EQ(copy.GetBehavior()->GetModelPin(0)->name, "A");
}

TEST_F(PartTest, TheTitleBoxWritesOnlyItsSymbolName) {
  CTitleBox box;
  box.m_symbolname = "TB";
  box.m_parttitle = "ignored";
  // m_parttitle is set above just so that its absence here proves something. The two spaces after
  // "titlebox" are part of the expected text.
  EXPECT_EQ(box.WriteText(), "\n(titlebox  (prop symbolname \"TB\"))\n");
  EXPECT_FALSE(box.IsInactiveInMode());
  EXPECT_TRUE(box.IsTitleBox());
}

TEST_F(PartTest, ThePartBlockOfAPlainResistor) {
  CPart part;
  part.m_devtitle = part.m_parttitle = "Res";
  part.SetRefName("R1");
  part.m_refroot = "R";
  part.SetUniqueName("R1");
  part.m_symbolname = "RES";
  // Props without a value, such as spicename and category, are still written with empty quotes,
  // and the uneven spacing between props is part of the format. The part has no behaviour, so no
  // modelname prop appears.
  EXPECT_EQ(
      part.WriteText(),
      "\n(part (prop devtitle \"Res\") (prop parttitle \"Res\") (prop refname \"R1\") (prop "
      "refroot \"R\")  (prop spicename \"\") (prop uniquename \"R1\") (prop symbolname \"RES\") "
      "(prop partsPerPkg 0)(prop category \"\")(prop description \"\")(prop manufacturer "
      "\"\")(prop keyword \"\")(prop familyname \"\") (prop isDevice true)(prop orientation 0) "
      "(prop topleft (point 0 0)))\n");
}

TEST_F(PartTest, OptionalPropsAppearOnlyWhenSet) {
  CPart part;
  part.m_eagleTitle = "T";
  part.m_rotation = 2;
  part.m_flipy = 1;
  part.m_isDevice = 0;
  // A display choice is written on the strength of its m_given entry, and m_show supplies the
  // value.
  part.m_show[kShowPinNames] = 1;
  part.m_given[kShowPinNames] = 1;
  part.m_show[kShowValues] = 1;  // not given: not written
  const std::string text = part.WriteText();
  EXPECT_NE(text.find(" (prop showPinNames 1)"), std::string::npos);
  EXPECT_EQ(text.find("showValues"), std::string::npos);
  // Setting the title alone brings out the whole Eagle group, with empty texts and a sheet number
  // of 0 for the rest.
  EXPECT_NE(text.find("(prop eagleGroup \"\")(prop eagleLibrary \"\")(prop eaglePackage \"\")(prop "
                      "eagleTitle \"T\")(prop eagleSheetNumber 0)"),
            std::string::npos);
  EXPECT_NE(text.find(" (prop flipy true)(prop rotation 2)(prop orientation 0)"),
            std::string::npos);
  // A zero m_isDevice drops the prop altogether; it is not written as false.
  EXPECT_EQ(text.find("isDevice"), std::string::npos);
  EXPECT_EQ(text.find("modelname"), std::string::npos);
}

TEST_F(PartTest, ADescriptionWithQuoteAndBackslashIsEscapedAndKept) {
  CPart part;
  part.m_description = "2\" \\ wide";
  const std::string text = part.WriteText();
  EXPECT_NE(text.find("(prop description \"2\\\" \\\\ wide\")"), std::string::npos) << text;
  EXPECT_EQ(part.m_description, "2\" \\ wide");
}

TEST_F(PartTest, ThePartPinBlock) {
  CMiniPartPin pin;
  pin.m_name = "1";
  pin.m_modelPinName = "A";
  pin.m_symbolPinName = "1";
  pin.m_active = 1;
  pin.m_type = "PAS";
  pin.m_modelPinIndex = 0;
  EXPECT_EQ(
      pin.WriteText(),
      " (minipartpin(prop name \"1\") (prop modelPinName \"A\") (prop symbolPinName \"1\")(prop "
      "active 1) (prop bitNumber 0) (prop eaglePadName \"\")(prop type \"PAS\")(prop "
      "modelPinIndex 0)(prop symbolPinID -1))\n");
  // The shared flag brings in two props at different places: nodeName between eaglePadName and
  // type, and isShared at the very end. The full text above, written without the flag, has
  // neither.
  pin.m_isShared = 1;
  pin.m_nodeName = "N1";
  const std::string shared = pin.WriteText();
  EXPECT_NE(shared.find("(prop eaglePadName \"\")(prop nodeName \"N1\")(prop type"),
            std::string::npos);
  EXPECT_NE(shared.find("(prop symbolPinID -1)(prop isShared 1))\n"), std::string::npos);
}

// WriteText changes the part as well as describing it: it copies node names from the internal pins
// and fills in missing model pin indexes. Callers can't treat it as a read-only call.
TEST_F(PartTest, WritingAPartRefreshesNodeNamesAndFillsModelPinIndexes) {
  CCktDoc doc;
  AddTableSymbol(doc, MakeSymbol("SYM", {"1", "2"}));
  CPart part(&doc);
  part.m_symbolname = "SYM";
  auto* b = new TestBehavior;
  AddModelPin(*b, "A", "1");
  AddModelPin(*b, "B", "2");
  part.SetBehavior(b);
  part.BuildPartPins();
  part.CreatePins(0);
  part.GetPartPin(0)->m_name = "1";
  // Put back to -1 so that the 1 expected below, the position of model pin "B", can only come from
  // the write.
  part.GetPartPin(1)->m_modelPinIndex = -1;
  part.GetIntPin(0)->nodeName = "IN";
  const std::string text = part.WriteText();
  EXPECT_EQ(part.GetPartPin(0)->m_nodeName, "IN");
  EXPECT_EQ(part.GetPartPin(1)->m_modelPinIndex, 1);
  EXPECT_NE(text.find("(prop nodeName \"IN\")"), std::string::npos);
  // With a behaviour attached, modelname and modelRefName are written even when empty, unlike for
  // the part without one in OptionalPropsAppearOnlyWhenSet.
  EXPECT_NE(text.find(" (prop modelname \"\") (prop modelRefName \"\")  (prop partsPerPkg"),
            std::string::npos);
}

// Matching ignores case, as "pwr-" gives 1. An empty or unknown type falls back to 2, the code of
// "passive", and "OUTX" shows that a known beginning is not enough.
TEST_F(PartTest, PinTypeCodes) {
  struct Case {
    const char* type;
    int code;
  };
  for (const Case& c : {Case{"PWR+", 0}, Case{"pwr-", 1}, Case{"passive", 2}, Case{"IN", 3},
                        Case{"input", 3}, Case{"output", 4}, Case{"IO", 5}, Case{"TRI", 6},
                        Case{"OC", 7}, Case{"HIZ", 8}, Case{"RES", 9}, Case{"VCC", 10},
                        Case{"VDD", 11}, Case{"GND", 12}, Case{"", 2}, Case{"OUTX", 2}})
    EXPECT_EQ(CMiniPartPin::TypeCode(c.type), c.code) << c.type;
}

// ---- Legacy forms ----------------------------------------------------------------------------

CMiniPartPin FullMiniPin() {
  // The fields get values unlike those of a fresh pin, so a row lost in writing or reading shows
  // up as a default such as an empty text or -1.
  CMiniPartPin pin;
  pin.SetListIndex(7);
  pin.m_legacyNumber1 = 11;
  pin.m_symbolPinName = "S";
  pin.m_modelPinName = "M";
  pin.m_active = 1;
  pin.m_bitNumber = 3;
  pin.m_type = "OUT";
  pin.m_name = "N";
  pin.m_symbolPinID = 42;
  pin.m_legacyNumber2 = 5;
  return pin;
}

// Takes a non-const object because the same Serialize both writes and reads; the archive made
// without bytes is the writing one. The version stays set in Context() after the call.
template <class T>
std::string Written(T& object, int version) {
  Context().fileVersionWritten = version;
  platform::Archive out;
  object.Serialize(out);
  return out.Bytes();
}

// The read version is separate from the written one, so a test can ask for a different layout on
// each side. It must be set before Serialize, which takes no version argument.
template <class T>
void ReadInto(T& object, const std::string& bytes, int version) {
  Context().fileVersionRead = version;
  platform::Archive in(bytes, &ClassRegistry::Instance());
  object.Serialize(in);
}

TEST_F(PartTest, APartPinOfVersion89HoldsTheFirstFiveRows) {
  CMiniPartPin pin = FullMiniPin();
  // The size comes to 18 bytes: "S" and "M" take a count byte and one character each, and m_active
  // takes two bytes.
  const std::string bytes = Written(pin, 89);
  // List index, legacy number, two one-byte-counted texts, active, bit number.
  EXPECT_EQ(bytes.size(), 4u + 4u + 2u + 2u + 2u + 4u);
  CMiniPartPin back;
  ReadInto(back, bytes, 89);
  EXPECT_EQ(back.GetListIndex(), 7);
  EXPECT_EQ(back.m_legacyNumber1, 11);
  EXPECT_EQ(back.m_symbolPinName, "S");
  EXPECT_EQ(back.m_modelPinName, "M");
  EXPECT_EQ(back.m_active, 1);
  EXPECT_EQ(back.m_bitNumber, 3);
  // These rows are not in the older layout, so the new pin's defaults remain.
  EXPECT_EQ(back.m_type, "");
  EXPECT_EQ(back.m_name, "");
  EXPECT_EQ(back.m_symbolPinID, -1);
}

TEST_F(PartTest, APartPinOfVersion90HoldsAllNineRows) {
  CMiniPartPin pin = FullMiniPin();
  CMiniPartPin back;
  ReadInto(back, Written(pin, 90), 90);
  EXPECT_EQ(back.m_type, "OUT");
  EXPECT_EQ(back.m_name, "N");
  EXPECT_EQ(back.m_symbolPinID, 42);
  EXPECT_EQ(back.m_legacyNumber2, 5);
  EXPECT_EQ(back.m_bitNumber, 3);
}

TEST_F(PartTest, APartPinRecordOfVersion95HoldsAllElevenRows) {
  CPartPin record;
  record.m_legacyNumber1 = 1;
  record.m_symbolPinName = "S";
  record.m_modelPinName = "M";
  record.m_active = 1;
  record.m_legacyText = "L";
  record.m_bitNumber = 2;
  record.m_type = "IN";
  record.m_group = "B";
  record.m_name = "N";
  record.m_legacyNumber2 = 9;
  record.m_modelPinIndex = 4;
  CPartPin back;
  ReadInto(back, Written(record, 95), 95);
  EXPECT_EQ(back.m_legacyText, "L");
  EXPECT_EQ(back.m_bitNumber, 2);
  EXPECT_EQ(back.m_type, "IN");
  EXPECT_EQ(back.m_group, "B");
  EXPECT_EQ(back.m_name, "N");
  EXPECT_EQ(back.m_legacyNumber2, 9);
  EXPECT_EQ(back.m_modelPinIndex, 4);
  // Version 94 stops before the last two rows.
  CPartPin older;
  // The same record written as version 94 reads back without its index, which therefore stays at
  // -1 although the source holds 4.
  ReadInto(older, Written(record, 94), 94);
  EXPECT_EQ(older.m_name, "N");
  EXPECT_EQ(older.m_modelPinIndex, -1);
}

TEST_F(PartTest, EveryCutOfAPartPinRecordIsAReadErrorAndMakesNoPin) {
  CMiniPartPin pin = FullMiniPin();
  Context().fileVersionWritten = 90;
  platform::Archive out;
  // WriteObject is used here, not a bare Serialize, because ReadObjectOf creates the pin itself
  // with the help of the class registry.
  out.WriteObject(&pin);
  const std::string whole = out.Bytes();
  for (std::size_t n = 0; n + 1 < whole.size(); ++n) {
    Context().fileVersionRead = 90;
    platform::Archive in(whole.substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(ReadObjectOf<CMiniPartPin>(in), platform::ArchiveError) << n;
  }
  platform::Archive in(whole, &ClassRegistry::Instance());
  CMiniPartPin* back = ReadObjectOf<CMiniPartPin>(in);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->m_symbolPinID, 42);
  // The object read back belongs to the caller, so the test deletes it.
  delete back;
}

// ---- Parts database ----------------------------------------------------------------------------

class StorePartPinsTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  // The base fixture goes first. The symbol with its database IDs, the behaviour and its model pin
  // IDs then have to be in place before BuildPartPins.
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();

    AddTableSymbol(doc, [] {
      CSymbol s = MakeSymbol("SYM", {"1", "2"});
      s.GetPin(0)->SetDatabaseID(501);
      s.GetPin(1)->SetDatabaseID(502);
      return s;
    }());
    part = new CPart(&doc);
    part->AddToList(doc.parts);
    part->Retain();
    part->m_symbolname = "SYM";
    part->m_partID = 77;
    auto* b = new TestBehavior;
    AddModelPin(*b, "A", "1")->id = 301;
    AddModelPin(*b, "B", "2")->id = 302;
    part->SetBehavior(b);
    part->BuildPartPins();
  }

  // Sorting by modelPinID gives a fixed row order, which lets the tests compare the whole result
  // as one string.
  std::string Rows() {
    return Sql(
        "SELECT partID, modelPinID, symbolPinID, SymbolBitNum FROM partPins ORDER BY modelPinID");
  }

  CCktDoc doc;
  CPart* part = nullptr;
};

TEST_F(StorePartPinsTest, TwoPartPinsLeaveExactlyTheirTwoRows) {
  part->StorePartPins();
  part->StorePartPins();  // the old rows go first
  // Model pin "A" has ID 301 and names symbol pin "1", whose ID is 501, hence 77,301,501,0.
  // Storing twice must not double the rows.
  EXPECT_EQ(Rows(), "77,301,501,0\n77,302,502,0\n");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

TEST_F(StorePartPinsTest, AStoreFailingHalfWayLeavesTheRowsAsTheyWere) {
  part->StorePartPins();
  const std::string before = Rows();
  // The trigger refuses only model pin 302, so the failure can strike after the row for 301 has
  // gone in. That is the half-done state the store must undo, along with its removal of the old
  // rows.
  CPartsDatabase::Current().GetDatabase()->ExecuteDefinition(
      "CREATE TRIGGER refuse BEFORE INSERT ON partPins WHEN NEW.modelPinID = 302 "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  // Points pin 0 at the other symbol pin, so that rows left by the failed store would differ from
  // the old ones and the final comparison could notice them.
  part->GetPartPin(0)->m_symbolPinName = "2";
  part->StorePartPins();
  // The failure is reported as a message and does not leave StorePartPins as an exception.
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"exception in CPart::StorePartPins"});
  EXPECT_EQ(Rows(), before);
}

}  // namespace
}  // namespace skemora
