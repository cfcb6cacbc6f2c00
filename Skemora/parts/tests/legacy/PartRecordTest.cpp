// The legacy part record read from the test writer's fixtures: the fields each file version
// carries, the behaviour kinds, the crossed pin repair, the symbol a record carried, and every
// cut prefix failing with the archive's error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LegacyRecordSupport.h"
#include "PartRecordWriter.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPin.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/CTitleBox.h"
#include "skemora/PartsContext.h"

namespace skemora {
namespace {

using namespace legacytest;

// Compared word for word in BehaviourKinds, which expects it for a negative behaviour index at
// version 132 and no message at 133.
constexpr const char* kNegativeIndexMessage =
    "Problem opening circuit. Behavior index < 0.  Please contact tech. support.";

// PartFields starts with no behaviour although its kind and index announce one, so a part meant to
// read back whole needs this record filled in. Its class name already defaults to
// CResistorBehavior.
PartFields ResistorPart() {
  PartFields f;
  f.behavior = ResistorBehaviorFields("R1", "1k", 1000);
  return f;
}

// Builds in memory the symbol that a record with these fields should read back as. Only the title
// and the pins are carried over; lines, texts, rotation and category are ignored, so compare only
// symbols made of pins.
CSymbol SymbolOf(const SymbolFields& fields) {
  CSymbol symbol;
  symbol.SetTitle(fields.title);
  for (const SymbolPinFields& p : fields.pins) {
    auto* pin = new CPin(p.name);
    pin->SetLocation(p.x, p.y);
    symbol.InsertGraphicObject(-1, pin);
  }
  return symbol;
}

TEST(PartRecord, EachVersionReadsTheFieldsItCarries) {
  // Most of the versions stand in pairs around a change of layout: 21/22 brings the package
  // fields, 24/25 the object tags on pins, 47/48 the title, and 89/90 ends the obsolete package
  // record.
  for (int v : {17, 21, 22, 24, 25, 27, 28, 47, 48, 89, 90, 129, 130, 132, 133, 139, 140}) {
    SCOPED_TRACE(v);
    PartFields f = ResistorPart();
    // A first flag of 0 below version 90 makes the writer add an obsolete package record, so 89 is
    // the one version here that has to read past it.
    f.firstPackageFlag = v == 89 ? 0 : 1;
    // The writer takes 2 off a flag of 2 or more: 3 leaves 1, so no package record follows the
    // second flag in any version.
    f.secondPackageFlag = 3;
    // An empty root read from a file below 28 takes the default one.
    f.refroot = v <= 28 ? "" : "RR";
    auto part = ReadFixture<CPart>(PartFixture(v, f), v);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetListIndex(), 3);
    // The record holds two rectangles in a row; the first, symbolRect, comes back as bodyBox and
    // the second, drawRect, as outline.
    EXPECT_EQ(part->bodyBox, (CRect{1, 2, 3, 4}));
    EXPECT_EQ(part->outline, (CRect{5, 6, 7, 8}));
    EXPECT_EQ(part->m_parttitle, v > 47 ? "Resistor" : "");
    // The record has a single title, which fills both fields; up to version 47 it is not written
    // and both stay empty.
    EXPECT_EQ(part->m_devtitle, part->m_parttitle);
    EXPECT_EQ(part->GetTopLeft(), (CPoint{96, 192}));
    // The fixture writes orientation 0, rotation 1, flipx 1 and flipy 0, yet the part must show no
    // rotation and no flip, with a 1 only in m_legacyRotation.
    EXPECT_EQ(part->m_rotation, 0);
    EXPECT_EQ(part->m_flipx, 0);
    EXPECT_EQ(part->m_flipy, 0);
    EXPECT_EQ(part->m_legacyRotation, 1);
    EXPECT_EQ(part->GetRefName(), "R1");
    EXPECT_EQ(part->m_symbolname, "RES");
    EXPECT_EQ(part->m_modelID, 0);
    EXPECT_EQ(part->m_deviceType, 4);
    auto* behavior = dynamic_cast<CResistorBehavior*>(part->GetBehavior());
    ASSERT_NE(behavior, nullptr);
    EXPECT_EQ(behavior->GetPart(), part.get());
    EXPECT_EQ(behavior->GetValueText(), "1k");
    // Below 28 the root is the device kind's default.
    EXPECT_EQ(part->m_refroot, v < 28 ? "R" : v == 28 ? "" : "RR");
    ASSERT_EQ(part->GetIntPins()->First().GetSize(), 2);
    ASSERT_EQ(part->GetExtPins()->First().GetSize(), 2);
    for (int i = 0; i < 2; ++i) {
      // Internal pin records refer back to their part only from version 24 on, and external pin
      // records never do, so in the other cases the owner cannot come from the pin's record.
      EXPECT_EQ(part->GetIntPin(i)->GetPart(), part.get());
      EXPECT_EQ(part->GetIntPin(i)->extPinIndex, i);
      EXPECT_EQ(part->GetIntPin(i)->nodeNumber, i + 1);
      EXPECT_EQ(part->GetExtPin(i)->GetPart(), part.get());
      EXPECT_EQ(part->GetExtPin(i)->firstIntPin, i);
      // Up to version 100 the file stores grid steps: pin 1 at x 96 is written as 96 / 96 = 1 and
      // must be scaled back to 96. Later files store 96 itself.
      EXPECT_EQ(part->GetExtPin(i)->GetLocation(), (CPoint{96 * i, 0}));
    }
    EXPECT_EQ(part->m_pinRecords.GetSize(), 2);
    // The short part pins come from the records below 140 only.
    EXPECT_EQ(part->GetPartPinCount(), v < 140 ? 2 : 0);
    EXPECT_EQ(part->m_category, "Passives");
    // One category string is written, and both fields take it.
    EXPECT_EQ(part->m_eagleCat, "Passives");
    EXPECT_EQ(part->m_description, "a resistor");
    EXPECT_EQ(part->m_manufacturer, "Maker");
    if (v > 21) {
      EXPECT_EQ(part->m_packagename, "AXIAL");
      EXPECT_EQ(part->m_partsPerPkg, 1);
      EXPECT_EQ(part->m_slot, 1);
      EXPECT_EQ(part->m_UseLibrarySubcircuit, 1);
    } else {
      // Up to version 21 the record ends after the manufacturer, so the package fields keep the
      // values of a new part.
      EXPECT_EQ(part->m_packagename, "");
      EXPECT_EQ(part->m_UseLibrarySubcircuit, 0);
    }
    EXPECT_TRUE(platform::testing::Messages().Texts().empty());
  }
}

TEST(PartRecord, OldPinsReadTheirRecordsInPlaceAndNewerOnesReplaceTheLists) {
  // Pins named out of order show which pin took which record.
  for (int v : {24, 25}) {
    SCOPED_TRACE(v);
    PartFields f = ResistorPart();
    // The two lists agree with each other although their order is crossed: internal pins 0 and 2
    // share external pin 1 (count 2, first pin 0), and internal pin 1 belongs to external pin 0.
    f.intPins = {{1, 7, "7"}, {0, 8, "8"}, {1, 9, "9"}};
    f.extPins = {{1, 1, -1, 0, 0, "1"}, {2, 0, -1, 96, 0, "2"}};
    auto part = ReadFixture<CPart>(PartFixture(v, f), v);
    ASSERT_NE(part, nullptr);
    auto& ints = part->GetIntPins()->First();
    ASSERT_EQ(ints.GetSize(), 3);
    EXPECT_EQ(part->GetIntPin(0)->nodeNumber, 7);
    EXPECT_EQ(part->GetIntPin(2)->nodeNumber, 9);
    EXPECT_EQ(part->GetExtPin(1)->intPinCount, 2);
    // Size and used count both at 3 mean that no slot is empty and no earlier pin is left beside
    // the ones read.
    EXPECT_EQ(ints.GetUsedCount(), 3);
    for (CElementInList* e : ints.Slots()) EXPECT_EQ(static_cast<CIntPin*>(e)->GetPart(), part.get());
  }
}

TEST(PartRecord, BehaviourKinds) {
  // The fields down to tagged shape the bytes written; made and messages are what the read must
  // give.
  struct Case {
    int v;
    std::int16_t kind;
    std::int32_t index;
    bool record;   // a behaviour record follows
    bool tagged;   // as an object
    bool made;     // the part holds a behaviour after the read
    std::vector<std::string> messages;
  };
  // With index -1 the writer stops right after the index, so device type, kind and behaviour
  // record are absent and the kind 4 of those two rows never reaches the file.
  const std::vector<Case> cases = {
      {140, 2, 0, false, false, false, {}},
      {140, 3, 0, false, false, false, {}},
      {23, 4, 0, true, true, true, {}},
      {23, 1, 0, true, false, true, {}},   // the device type makes it
      {30, 1, 0, true, true, true, {}},
      {132, 4, -1, false, false, false, {kNegativeIndexMessage}},
      {133, 4, -1, false, false, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "v " << c.v << " kind " << c.kind);
    // The message list is shared between reads, so text left by one row would otherwise count
    // against the next.
    platform::testing::Messages().Clear();
    PartFields f = ResistorPart();
    f.kind = c.kind;
    f.behaviorIndex = c.index;
    if (!c.record) f.behavior.reset();
    f.behaviorTagged = c.tagged;
    auto part = ReadFixture<CPart>(PartFixture(c.v, f), c.v);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetBehavior() != nullptr, c.made);
    if (c.made) {
      EXPECT_NE(dynamic_cast<CResistorBehavior*>(part->GetBehavior()), nullptr);
      EXPECT_EQ(part->GetBehavior()->GetDeviceType(), 4);
      EXPECT_EQ(part->GetBehavior()->GetValueText(), "1k");
    }
    // The stored index is kept as it is, even when it is -1 and no behaviour is made.
    EXPECT_EQ(part->m_modelID, c.index);
    EXPECT_EQ(platform::testing::Messages().Texts(), c.messages);
    platform::testing::Messages().Clear();
  }
}

TEST(PartRecord, CrossedPinLinksAreExchangedAndBadIndexesLeftAlone) {
  {
    // External pin 0 stands for internal pin A, which names external pin 1; external pin 1
    // stands for internal pin B.
    PartFields f = ResistorPart();
    f.intPins = {{1, 1, "1"}, {0, 2, "2"}};
    auto part = ReadFixture<CPart>(PartFixture(140, f), 140);
    ASSERT_NE(part, nullptr);
    // Written as 1 and 0, the links come back as 0 and 1, matching the firstIntPin values 0 and 1
    // of the external pins.
    EXPECT_EQ(part->GetIntPin(0)->extPinIndex, 0);
    EXPECT_EQ(part->GetIntPin(1)->extPinIndex, 1);
  }
  {
    PartFields f = ResistorPart();
    // Both lists hold two pins, so external index 7 and, below, internal index 9 point outside
    // them. The read must neither follow nor change them, and the valid link of the second pin
    // stays 1.
    f.intPins = {{7, 1, "1"}, {1, 2, "2"}};
    f.extPins[1].firstIntPin = 9;
    auto part = ReadFixture<CPart>(PartFixture(140, f), 140);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetIntPin(0)->extPinIndex, 7);
    EXPECT_EQ(part->GetIntPin(1)->extPinIndex, 1);
  }
}

TEST(PartRecord, TheSymbolOfTheRecordIsKeptSharedOrMadePrivate) {
  CCktDoc doc;
  // The read puts symbols into the table of this document. The pointer is global and doc is local,
  // so it is reset at the end of the test.
  Context().loadingDocument = &doc;
  PartFields f = ResistorPart();
  {
    // Unknown: the table takes it under its title.
    auto part = ReadFixture<CPart>(PartFixture(140, f), 140);
    EXPECT_EQ(part->m_symbolname, "RES");
    ASSERT_NE(FindTableSymbol(doc, "RES"), nullptr);
    EXPECT_TRUE(FindTableSymbol(doc, "RES")->IsSameGraphics(SymbolOf(f.symbol)));
  }
  SymbolFields other = f.symbol;
  other.title = "OTHER";
  // Stored globally and not in the document, which is why the next block can expect the document's
  // table to have no OTHER.
  AddGlobalSymbol(SymbolOf(other));
  {
    // Equal to the stored one of its title: the table is left alone.
    PartFields g = f;
    g.symbol = other;
    auto part = ReadFixture<CPart>(PartFixture(140, g), 140);
    EXPECT_EQ(part->m_symbolname, "OTHER");
    EXPECT_EQ(FindTableSymbol(doc, "OTHER"), nullptr);
  }
  {
    // Different graphics: a private copy named after the part, reused by a second part.
    PartFields g = f;
    // The second pin moves from x 32 to 64 while the title stays RES. The clash needs the RES that
    // the first block put in the table, so the order of the blocks matters.
    g.symbol.pins[1].x = 64;
    auto part = ReadFixture<CPart>(PartFixture(140, g), 140);
    EXPECT_EQ(part->m_symbolname, "RES:R1");
    ASSERT_NE(FindTableSymbol(doc, "RES:R1"), nullptr);
    EXPECT_EQ(FindTableSymbol(doc, "RES")->GetPinCount(), 2);
    // Same changed graphics under another reference name: the lookup must find the existing RES:R1
    // and not add RES:R2.
    g.refname = "R2";
    auto second = ReadFixture<CPart>(PartFixture(140, g), 140);
    EXPECT_EQ(second->m_symbolname, "RES:R1");
    EXPECT_EQ(FindTableSymbol(doc, "RES:R2"), nullptr);
  }
  Context().loadingDocument = nullptr;
}

TEST(PartRecord, TheTitleBoxReadsThePartRecord) {
  auto box = ReadFixture<CTitleBox>(PartFixture(140, ResistorPart(), "CTitleBox"), 140);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetRefName(), "R1");
  EXPECT_EQ(box->m_parttitle, "Resistor");
}

TEST(PartRecord, CountsTheBytesCannotHoldAreRefused) {
  for (std::int32_t count : {-5, 100000}) {
    SCOPED_TRACE(count);
    PartFields f = ResistorPart();
    // The count no longer matches the two external pins written. The negative case is -5 because
    // -1 tells the writer to use the real number of pins.
    f.extCount = count;
    Context().fileVersionRead = 140;
    platform::Archive in(PartFixture(140, f), &ClassRegistry::Instance());
    EXPECT_THROW(ReadObjectOf<CPart>(in), platform::ArchiveError);
  }
}

TEST(PartRecord, EveryCutPrefixFailsWithTheArchiveError) {
  for (int v : {23, 24, 25, 89, 132, 140, 161}) {
    SCOPED_TRACE(v);
    PartFields f = ResistorPart();
    // With both flags at 0, the files below version 90 carry two obsolete package records, so the
    // cuts fall inside those as well.
    f.firstPackageFlag = 0;
    f.secondPackageFlag = 0;
    const std::string fixture = PartFixture(v, f);
    // The fixture ends with its sentinel. Without taking off these last four bytes, a cut inside
    // the sentinel would leave a complete part record, and the read would have no reason to throw.
    const std::string bytes = fixture.substr(0, fixture.size() - 4);
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      Context().fileVersionRead = v;
      platform::Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
      // The unique_ptr frees the part if a read succeeds against expectation.
      EXPECT_THROW(std::unique_ptr<CPart>(ReadObjectOf<CPart>(in)), platform::ArchiveError)
          << "cut at " << n << " of " << bytes.size();
    }
    // Failed reads may leave messages and the error mark in shared state; both are cleared before
    // the next version and the next test.
    platform::testing::Messages().Clear();
    Context().loadError = false;
  }
}

}  // namespace
}  // namespace skemora
