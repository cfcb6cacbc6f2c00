// The graphic objects' archive records: written, read back by class name, read at older
// format versions, and cut short.
#include <gtest/gtest.h>

#include <cstdio>

#include "glyfedx/TArc.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/SymbolGraphics.h"
#include "platform/Archive.h"

namespace {

using glyfedx::TGraphicObject;
using kettrin::GraphicArchive;

// Gives two lowercase digits per byte, so a record can be compared as readable text and a mismatch
// shows at its byte: 0x0a becomes "0a".
std::string Hex(const std::string& bytes) {
  std::string out;
  char buf[4];
  // The unsigned type matters. A plain char holding 0xff may be negative, would reach snprintf as
  // -1, and would print as "fff" in this buffer instead of "ff".
  for (unsigned char c : bytes) {
    std::snprintf(buf, sizeof buf, "%02x", c);
    out += buf;
  }
  return out;
}

// A line with every archived field set to its own value.
std::unique_ptr<glyfedx::TLine> FullLine() {
  // The values differ from field to field, so two items swapped in the record, or read into each
  // other's fields, show up as a mismatch.
  auto line = std::make_unique<glyfedx::TLine>(1, 2, 3, 4);
  line->m_nThickness = 5;
  line->m_nDrawIndex = 6;
  line->m_nGroupIndex = 7;
  // The three bytes differ, so the byte order is visible: the value 0x030201 is stored low byte
  // first as 01 02 03 00.
  line->m_crColor = 0x030201;
  line->m_bFilled = 1;
  line->m_nListIndex = 8;
  line->m_crFill = 0x0a0b0c;
  line->m_strOpPin = "P";
  line->m_strCondPin = "Q";
  line->m_strCondParam = "R";
  // Set although the record has no item for it: the read-back test expects this string to come
  // back empty.
  line->m_strOpState = "S";
  line->m_nOpType = 9;
  line->m_nCondition = 10;
  line->m_nOpValue = 11;
  line->m_nCondValue = 12;
  line->m_crTrueFill = 13;
  line->m_crFalseFill = 14;
  line->m_crTrueBorder = 15;
  line->m_crFalseBorder = 16;
  line->m_bVisibleTrue = 1;
  line->m_bVisibleFalse = 0;
  // The opposite of what a new line holds, so the read-back test can tell that the flag was not
  // carried over.
  line->m_bRotatable = 0;
  line->m_bSelected = true;
  return line;
}

// The record alone, without an object reference.
std::string Record(TGraphicObject& object) {
  // The parameter is not const because writing clears the object's selected flag. The bytes start
  // directly with item 1, so offsets into the result are offsets into the record.
  platform::Archive ar;
  GraphicArchive writer(ar);
  kettrin::SerializeGraphic(object, writer);
  return ar.Bytes();
}

// Goes through WriteObject, so the bytes also name the object's class. ReadBack needs that to know
// what to create, and could not use the output of Record.
std::string Written(const TGraphicObject& object) {
  platform::Archive ar;
  GraphicArchive writer(ar);
  writer.WriteObject(&object);
  return ar.Bytes();
}

// The class registry is handed to the archive so that the class name in the bytes can be turned
// into a new object. The caller owns the result.
std::unique_ptr<TGraphicObject> ReadBack(const std::string& bytes) {
  platform::Archive ar(bytes, &kettrin::KettrinArchiveClasses::Instance());
  GraphicArchive reader(ar);
  std::unique_ptr<TGraphicObject> object = reader.ReadObject();
  // Bytes left over mean that writer and reader disagree about the record's length. This is an
  // EXPECT because an ASSERT would need a function that returns void.
  EXPECT_EQ(ar.BytesLeft(), 0u);
  return object;
}

// The expected text adds up to 85 bytes: 35 for items 1 to 9, 4 for the fill colour, 6 for the
// three strings with their length bytes, and 40 for the ten 4-byte items at the end.
TEST(SymbolArchiveTest, LineRecordHoldsTheTwentyThreeItemsInOrder) {
  auto line = FullLine();
  const std::string expected =
      "00"                                  // 1 selected, always 0
      "01000000" "02000000"                 // 2 first point
      "03000000" "04000000"                 // 3 second point
      "0500"                                // 4 thickness
      "0600"                                // 5 draw order
      "0700"                                // 6 group link
      "01020300"                            // 7 colour
      "01000000"                            // 8 fill flag
      "08000000"                            // 9 list index
      "0c0b0a00"                            // 10 fill colour
      "0150" "0151" "0152"                  // 11-13 "P", "Q", "R"
      "09000000" "0a000000" "0b000000" "0c000000"  // 14-17 operation, condition, values
      "0d000000" "0e000000" "0f000000" "10000000"  // 18-21 true/false fill, border
      "01000000" "00000000";                // 22-23 visible true, false
  EXPECT_EQ(Hex(Record(*line)), expected);
  EXPECT_FALSE(line->m_bSelected);  // writing deselects
}

// Each expected value is the one FullLine sets, except for the last three, which must be those of
// a newly made line.
TEST(SymbolArchiveTest, LineReadBackKeepsItsFieldsButNotStateOperationOrOrientation) {
  auto line = FullLine();
  const std::string bytes = Written(*line);
  // WriteObject takes a pointer to const, yet the source line is deselected here as well, just as
  // it is by SerializeGraphic.
  EXPECT_FALSE(line->m_bSelected);
  std::unique_ptr<TGraphicObject> read = ReadBack(bytes);
  ASSERT_TRUE(read);
  // An ASSERT, so that the field checks below are not reached with an object of another kind.
  ASSERT_EQ(read->GetKind(), glyfedx::kKindLine);
  EXPECT_TRUE(read->IsLine());
  EXPECT_EQ(read->m_ptStart, (glyfedx::Point{1, 2}));
  EXPECT_EQ(read->m_ptEnd, (glyfedx::Point{3, 4}));
  EXPECT_EQ(read->m_nThickness, 5);
  EXPECT_EQ(read->m_nDrawIndex, 6);
  EXPECT_EQ(read->m_nGroupIndex, 7);
  EXPECT_EQ(read->m_crColor, 0x030201u);
  EXPECT_EQ(read->m_bFilled, 1);
  EXPECT_EQ(read->m_crFill, 0x0a0b0cu);
  EXPECT_EQ(read->m_strOpPin, "P");
  EXPECT_EQ(read->m_strCondPin, "Q");
  EXPECT_EQ(read->m_strCondParam, "R");
  EXPECT_EQ(read->m_nOpType, 9);
  EXPECT_EQ(read->m_nCondition, 10);
  EXPECT_EQ(read->m_nOpValue, 11);
  EXPECT_EQ(read->m_nCondValue, 12);
  EXPECT_EQ(read->m_crTrueFill, 13u);
  EXPECT_EQ(read->m_crFalseFill, 14u);
  EXPECT_EQ(read->m_crTrueBorder, 15u);
  EXPECT_EQ(read->m_crFalseBorder, 16u);
  EXPECT_EQ(read->m_bVisibleTrue, 1);
  EXPECT_EQ(read->m_bVisibleFalse, 0);
  // Not archived.
  EXPECT_EQ(read->m_strOpState, "");
  // The source held 0. The 1 comes from the new object's own default, since nothing in the record
  // sets it.
  EXPECT_EQ(read->m_bRotatable, 1);
  EXPECT_FALSE(read->m_bSelected);
}

// The items of older versions, taken from a full record: items 1-9, then 1-10.
TEST(SymbolArchiveTest, OlderVersionsReadOnlyTheirItems) {
  auto line = FullLine();
  // Taken before the loop lowers the format version. Written later, the record would already lack
  // the items that the cases cut off.
  const std::string full = Record(*line);
  struct Case {
    std::uint16_t version;
    // 35 is the sum of items 1 to 9: 1 + 8 + 8 + 2 + 2 + 2 + 4 + 4 + 4. Item 10, the 4-byte fill
    // colour, makes it 39.
    std::size_t bytes;  // of the record that version has
    glyfedx::ColorRef fill;
  };
  for (const Case& c : {Case{13, 35, 0u}, Case{95, 39, 0x0a0b0cu}}) {
    SCOPED_TRACE(c.version);
    // The bare record does not say which version it has, so the version has to be set before the
    // read. With a later one the reader would run past the shortened bytes.
    kettrin::SetArchiveFormatVersion(c.version);
    platform::Archive ar(full.substr(0, c.bytes));
    GraphicArchive reader(ar);
    glyfedx::TLine read;
    // A marker that a reader would wipe out if it stored an empty string for an item the version
    // does not have.
    read.m_strOpPin = "kept";
    kettrin::SerializeGraphic(read, reader);
    EXPECT_EQ(ar.BytesLeft(), 0u);
    EXPECT_EQ(read.m_nListIndex, 8);
    // At version 13 the colour stays at the 0 of a new line, and from the 39-byte record it is
    // read as 0x0a0b0c.
    EXPECT_EQ(read.m_crFill, c.fill);
    // The condition fields keep what they held: the defaults of a new object.
    EXPECT_EQ(read.m_strOpPin, "kept");
    // The full record holds 9 here and 0 for m_bVisibleFalse, so finding 0 and 1 instead shows
    // that those items were not read.
    EXPECT_EQ(read.m_nOpType, 0);
    EXPECT_EQ(read.m_bVisibleTrue, 1);
    EXPECT_EQ(read.m_bVisibleFalse, 1);
  }
  // Written at version 95, the record stops after item 10 and reads back at 95.
  kettrin::SetArchiveFormatVersion(95);
  // The same 39 bytes that the second case cuts out by hand, so writer and reader stop at the same
  // item.
  EXPECT_EQ(Record(*line).size(), 39u);
  EXPECT_EQ(ReadBack(Written(*line))->m_crFill, 0x0a0b0cu);
}

TEST(SymbolArchiveTest, EllipseRecordHoldsItsBoxTwice) {
  glyfedx::TRectangle rect(1, 2, 3, 4);
  glyfedx::TEllipse ellipse(1, 2, 3, 4);
  const std::string r = Record(rect);
  const std::string e = Record(ellipse);
  // A box is four 4-byte numbers, 16 bytes in all. The ellipse's record is longer than the
  // rectangle's by exactly one box.
  ASSERT_EQ(e.size(), r.size() + 16);
  // Compares the last 16 bytes with the 16 before them. That holds only if both copies of the box
  // stand at the very end of the record.
  EXPECT_EQ(e.substr(e.size() - 16), e.substr(e.size() - 32, 16));
  auto read = ReadBack(Written(ellipse));
  ASSERT_TRUE(read->IsEllipse());
  EXPECT_EQ(static_cast<glyfedx::TEllipse&>(*read).m_rcBounds, (glyfedx::Rect{1, 2, 3, 4}));
}

TEST(SymbolArchiveTest, GroupMembersFollowItsItemsAndReadBackInOrder) {
  // The inner group is filled first because it is moved into the outer one below, after which this
  // pointer is empty.
  auto nested = std::make_unique<glyfedx::TGroupObject>();
  auto polygon = std::make_unique<glyfedx::TPolygon>();
  polygon->AddPoint(5, 6);
  // The negative x checks that the sign survives the archive.
  polygon->AddPoint(-7, 8);
  // The extra value of a point has to travel along with its coordinates, so it gets a pattern that
  // would not turn up by chance.
  polygon->m_points[1]->m_reserved = 0xdeadbeef;
  polygon->SetFill(0x123456, 1);
  nested->m_children.push_back(std::move(polygon));
  // The first four numbers are the box corners (0, 0) and (40, 30), followed by the start point
  // (40, 15) and the end point (20, 0), as the checks at the end read them back.
  nested->m_children.push_back(std::make_unique<glyfedx::TArc>(0, 0, 40, 30, 40, 15, 20, 0));
  glyfedx::TGroupObject group;
  group.m_nDrawIndex = 3;
  group.m_children.push_back(std::make_unique<glyfedx::TLine>(1, 1, 2, 2));
  group.m_children.push_back(std::make_unique<glyfedx::TRectangle>(40, 40, 10, 10));
  group.m_children.push_back(std::move(nested));

  const std::string bytes = Written(group);
  // The group's own items come first, then the member count.
  glyfedx::TGroupObject ownOnly;
  // Must equal the draw index of the filled group. Otherwise the two sets of own items would
  // differ and the search below would find nothing.
  ownOnly.m_nDrawIndex = 3;
  std::string own = Record(ownOnly);
  // The explicit length 2 is needed because the literal starts with a zero byte and would
  // otherwise give an empty string. These two bytes are the member count of the empty group.
  ASSERT_EQ(own.substr(own.size() - 2), std::string("\x00\x00", 2));
  // With the count cut off, only the group's own items are left to search for.
  own.resize(own.size() - 2);
  const std::size_t at = bytes.find(own);
  ASSERT_NE(at, std::string::npos);
  // Directly after the own items stands the member count as a 16-bit number, low byte first. The
  // three direct members are counted, and the two inside the nested group are not.
  EXPECT_EQ(bytes.substr(at + own.size(), 2), std::string("\x03\x00", 2));
  std::unique_ptr<TGraphicObject> read = ReadBack(bytes);
  ASSERT_TRUE(read && read->IsGroup());
  auto& g = static_cast<glyfedx::TGroupObject&>(*read);
  EXPECT_EQ(g.m_nDrawIndex, 3);
  ASSERT_EQ(g.m_children.size(), 3u);
  EXPECT_TRUE(g.m_children[0]->IsLine());
  EXPECT_EQ(g.m_children[0]->m_ptEnd, (glyfedx::Point{2, 2}));
  ASSERT_EQ(g.m_children[1]->GetKind(), glyfedx::kKindRectangle);
  EXPECT_EQ(static_cast<glyfedx::TRectangle&>(*g.m_children[1]).m_rcBounds,
            (glyfedx::Rect{40, 40, 10, 10}));
  ASSERT_TRUE(g.m_children[2]->IsGroup());
  // The casts to a concrete class rest on the kind checks just before them, which are ASSERTs for
  // that reason.
  auto& inner = static_cast<glyfedx::TGroupObject&>(*g.m_children[2]);
  ASSERT_EQ(inner.m_children.size(), 2u);
  ASSERT_TRUE(inner.m_children[0]->IsPolygon());
  auto& p = static_cast<glyfedx::TPolygon&>(*inner.m_children[0]);
  ASSERT_EQ(p.m_points.size(), 2u);
  EXPECT_EQ(p.m_points[1]->x, -7);
  EXPECT_EQ(p.m_points[1]->m_reserved, 0xdeadbeefu);
  EXPECT_EQ(p.m_crFill, 0x123456u);
  EXPECT_EQ(p.m_bFilled, 1);
  ASSERT_TRUE(inner.m_children[1]->IsArc());
  auto& arc = static_cast<glyfedx::TArc&>(*inner.m_children[1]);
  EXPECT_EQ(arc.m_ptCorner2, (glyfedx::Point{40, 30}));
  EXPECT_EQ(kettrin::GetStart(arc), (glyfedx::Point{40, 15}));
  EXPECT_EQ(kettrin::GetEnd(arc), (glyfedx::Point{20, 0}));
  // The box equals the two corners given to the constructor, so it is available again after
  // reading, along with the start and end points.
  EXPECT_EQ(arc.m_rcBounds, (glyfedx::Rect{0, 0, 40, 30}));
}

TEST(SymbolArchiveTest, StreamCutAnywhereFailsTheReadCleanly) {
  glyfedx::TGroupObject group;
  // Strings, points and nested objects are all in the stream, so the cuts fall inside each of
  // these as well as between them.
  auto polygon = std::make_unique<glyfedx::TPolygon>();
  polygon->AddPoint(1, 2);
  polygon->AddPoint(3, 4);
  group.m_children.push_back(std::make_unique<glyfedx::TLine>(1, 1, 2, 2));
  group.m_children.push_back(std::move(polygon));
  auto line = FullLine();
  group.m_children.push_back(std::move(line));
  const std::string bytes = Written(group);
  // Runs from the empty stream to one that lacks just its last byte. The full length is left out,
  // since that read succeeds.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    // Names the cut position in a failure message, which would otherwise not tell one round from
    // another.
    SCOPED_TRACE(cut);
    platform::Archive ar(bytes.substr(0, cut), &kettrin::KettrinArchiveClasses::Instance());
    GraphicArchive reader(ar);
    EXPECT_THROW(reader.ReadObject(), platform::ArchiveError);
  }
  // A count larger than the bytes left is refused before anything is made of it.
  platform::Archive probe;
  GraphicArchive writer(probe);
  glyfedx::TGroupObject empty;
  writer.WriteObject(&empty);
  std::string emptyGroup = probe.Bytes();
  // An empty group ends with its 16-bit member count. The two bytes set here turn that 0 into
  // 0xfffe, so the record claims 65534 members with no bytes behind them.
  emptyGroup[emptyGroup.size() - 2] = '\xfe';  // the member count's low byte
  emptyGroup[emptyGroup.size() - 1] = '\xff';
  platform::Archive bad(emptyGroup, &kettrin::KettrinArchiveClasses::Instance());
  GraphicArchive badReader(bad);
  EXPECT_THROW(badReader.ReadObject(), platform::ArchiveError);
}

TEST(SymbolArchiveTest, ClassesAreRegisteredByNameWithSchemaZero) {
  // Has to come before the lookups, which can find only classes that are registered.
  kettrin::RegisterSymbolGraphicKinds();
  const auto& classes = kettrin::KettrinArchiveClasses::Instance();
  struct Case {
    const char* name;
    const char* base;
    short kind;
  };
  for (const Case& c : {Case{"TGraphicObject", "CObject", 0}, Case{"TLine", "TGraphicObject", 1},
                        Case{"TRectangle", "TGraphicObject", 2},
                        Case{"TEllipse", "TGraphicObject", 3},
                        Case{"TGroupObject", "TGraphicObject", 6},
                        Case{"TPolygon", "TGraphicObject", 8}, Case{"TArc", "TGraphicObject", 9},
                        Case{"TPoint", "CObject", -1}}) {
    SCOPED_TRACE(c.name);
    const platform::ArchiveClass* cls = classes.FindClass(c.name);
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->schema, 0);
    // The base is a link to another class record and not just a name, so it is checked before its
    // name is read.
    ASSERT_TRUE(cls->base);
    EXPECT_EQ(cls->base->name, c.base);
    ASSERT_TRUE(cls->create);
    // The create function hands back a raw pointer that the caller owns, and the unique_ptr takes
    // it over at once.
    std::unique_ptr<platform::ArchiveObject> made(cls->create());
    ASSERT_TRUE(made);
    // Compares addresses, not contents: the object must answer with the very record that is in the
    // registry.
    EXPECT_EQ(&made->GetRuntimeClass(), cls);
  }
  // An ellipse is not a rectangle by its class record.
  EXPECT_FALSE(classes.FindClass("TEllipse")->IsDerivedFrom(*classes.FindClass("TRectangle")));
}

}  // namespace
