/*
 * Checks the property text of symbol graphics, their copies, their answers about their kind, and
 * the reading of their base record at different file versions. The text tests set members and
 * Condition() and then call WriteCommonProps, which can also change the object: it fills in a
 * missing pin name. The archive tests build bytes by hand with BaseRecord and let Serialize read
 * them back. The version to read, the current document and the import origin are shared state in
 * Context() and Graphics(), so a test that depends on one sets it before the call.
 */
#include "skemora/TGraphicObject.h"

#include <gtest/gtest.h>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"
#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"
#include "skemora/TGroupObject.h"
#include "skemora/TLine.h"
#include "skemora/TPolygon.h"
#include "skemora/TRectangle.h"

namespace skemora {
namespace {

using GraphicBase = ::testing::Test;

// The spaces are part of the format. The thickness is right-aligned, so 1 has four spaces before
// it and 12 has three.
constexpr const char* kNewCommonText =
    "(prop thickness    1)   (prop IsFilled 0) (prop IsRotateable 1) (prop drawOrder -1)"
    "(prop color (colorref 0 0 0) )";

TEST_F(GraphicBase, CommonTextOfNewGraphic) {
  TGraphicObject g;
  EXPECT_EQ(g.WriteCommonProps(), kNewCommonText);
  // The plain base class has common properties but no text of its own.
  EXPECT_EQ(g.WriteText(), "");
}

TEST_F(GraphicBase, CommonTextFilledAndColoured) {
  TRectangle r(0, 0, 10, 10);
  // In a colour value red is the lowest byte, so 0x0000FF00 is written as 0 255 0. A filled
  // graphic writes its fill twice, as IsFilled 1 among the first properties and again with the
  // fill colour at the end.
  r.SetFill(0x0000FF00, true);
  r.SetColor(MakeColorRef(255, 0, 0));
  r.SetThickness(12);
  r.SetDrawOrder(3);
  EXPECT_EQ(
      r.WriteCommonProps(),
      "(prop thickness   12)   (prop IsFilled 1) (prop IsRotateable 1) (prop drawOrder 3)"
      "(prop color (colorref 255 0 0) ) (prop isFilled true) (prop fillcolor (colorref 0 255 0))");
}

TEST_F(GraphicBase, ConditionPartAndPinRepair) {
  TGraphicObject g;
  g.Condition().condition = 2;
  // Only the operation's pin is set. Since there is a condition but no pin for it, writing the
  // text copies the name into condPin.
  g.Condition().opPin = "A";
  g.Condition().condValue = 1;
  g.Condition().trueBorderColor = MakeColorRef(1, 2, 3);
  g.Condition().falseFillColor = MakeColorRef(4, 5, 6);
  // No operation part follows, because the operation type is still 0, although its pin has a name.
  EXPECT_EQ(
      g.WriteCommonProps(),
      std::string(kNewCommonText) +
          "  (prop condition 2) (prop condvalue 1) (prop IsVisibleFalse 1) (prop IsVisibleTrue 1)"
          " (prop truebordercolor (colorref 1 2 3)) (prop falsebordercolor (colorref 0 0 0))"
          " (prop truefillcolor (colorref 0 0 0)) (prop falsefillcolor (colorref 4 5 6))"
          " (prop condPin \"A\") (prop condParam \"\")");
  EXPECT_EQ(g.Condition().condPin, "A");  // the repair stays
}

TEST_F(GraphicBase, ConditionAndOperationGates) {
  struct Case {
    int condition;
    const char* condParam;
    int opType;
    bool condPart;
    bool opPart;
  };
  // Either a condition number or a parameter name is enough for the condition part: 0 with R1
  // writes it, 0 without a name does not. The value 100 counts as none for the condition and the
  // operation type alike, while 99 is an ordinary condition.
  const Case cases[] = {
      {0, "", 0, false, false},   {0, "R1", 0, true, false},  {100, "", 0, false, false},
      {99, "", 0, true, false},   {0, "", 100, false, false}, {0, "", 1, false, true},
      {6, "gain", 3, true, true},
  };
  for (const Case& c : cases) {
    TGraphicObject g;
    g.Condition().condition = c.condition;
    g.Condition().condParam = c.condParam;
    g.Condition().opType = c.opType;
    const std::string text = g.WriteCommonProps();
    EXPECT_EQ(text.find("(prop condition ") != std::string::npos, c.condPart) << text;
    EXPECT_EQ(text.find("(prop optype ") != std::string::npos, c.opPart) << text;
  }
}

TEST_F(GraphicBase, OperationPartQuotesAndEscapes) {
  TGraphicObject g;
  g.Condition().opType = 5;
  g.Condition().opValue = 7;
  g.Condition().condPin = "CLK";  // condition 0: the operation takes the condition's pin
  g.Condition().opState = "say \"on\"";
  const std::string text = g.WriteCommonProps();
  // The C++ escapes hide one level. The text itself holds a backslash before each inner quote, so
  // the quotes around the word on do not end the string.
  EXPECT_NE(text.find("  (prop optype 5) (prop opValue 7) (prop opPin \"CLK\")(prop opState \"say "
                      "\\\"on\\\"\")"),
            std::string::npos)
      << text;
  // The repair works in this direction too and stays in the object after writing.
  EXPECT_EQ(g.Condition().opPin, "CLK");
}

TEST_F(GraphicBase, ColorRefIgnoresFourthByte) {
  // The low byte 255 is red, the next two are 0, and the FF at the top does not reach the text.
  EXPECT_EQ(TGraphicObject::WriteColorRef(0xFF0000FF), "(colorref 255 0 0) ");
  EXPECT_EQ(TGraphicObject::WriteColorRef(MakeColorRef(1, 2, 3)), "(colorref 1 2 3) ");
}

TEST_F(GraphicBase, PenBoundsAndImportConversion) {
  TRectangle r(0, 0, 10, 10);
  const CRect pen = r.GetPenBounds();
  // With its thickness untouched the pen takes ten units on each side: 0 - 10 = -10 and 10 + 10 =
  // 20.
  EXPECT_EQ(pen, (CRect{-10, -10, 20, 20}));

  Graphics().importOriginX = 1000;
  Graphics().importOriginY = 5000;
  // The first point lies on the import origin and becomes 0,0. The second is 794 to the right,
  // about a tenth of 7938, and becomes 1.
  TLine line(1000, 5000, 1794, 5000);
  line.ConvertImported(0, 0);
  EXPECT_EQ(line.GetPoint1(), (CPoint{0, 0}));
  EXPECT_EQ(line.GetPoint2(), (CPoint{1, 0}));
  // This point lies 7938 below the origin in y and comes out as +10, so the conversion turns the y
  // axis round.
  TLine down(1000, 5000 - 7938, 1000, 5000);  // 7938 x F = 30.0 -> 10 downward
  down.ConvertImported(0, 0);
  EXPECT_EQ(down.GetPoint1(), (CPoint{0, 10}));
}

TEST_F(GraphicBase, CopyTakesCurrentDocumentAndClearsCounts) {
  TLine line(1, 2, 3, 4);
  line.SetRefCount(5);
  line.SetListIndex(9);
  line.SetMark(1);
  line.SetColor(77);
  line.Condition().condParam = "p";
  line.SetSymbolName("sym");
  // Just an address to compare. It really points to the line, so nothing may use it as a document.
  auto* doc = reinterpret_cast<CCktDoc*>(&line);
  // Has to be set before Clone, because the copy takes its document from here and not from its
  // source.
  Context().currentDocument = doc;
  std::unique_ptr<CElementInList> copy(line.Clone());
  auto* l = dynamic_cast<TLine*>(copy.get());
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->GetDocument(), doc);
  // The reference count 5 and the list index 9 belong to the source's place in a list, so the copy
  // starts with 0 for both. The mark is carried over.
  EXPECT_EQ(l->GetRefCount(), 0);
  EXPECT_EQ(l->GetListIndex(), 0);
  EXPECT_EQ(l->GetMark(), 1);
  EXPECT_EQ(l->GetPoint2(), (CPoint{3, 4}));
  EXPECT_TRUE(l->IsEqual(line));
  EXPECT_EQ(l->GetSymbolName(), "sym");
}

TEST_F(GraphicBase, RegistryNamesCObjectAsBase) {
  const auto& graphic = TGraphicObject::StaticClass();
  // The registry's chain of base classes is not the C++ one: a graphic is used as a CElementInList
  // elsewhere, but its registered bases do not include that class.
  EXPECT_FALSE(graphic.IsDerivedFrom(CElementInList::StaticClass()));
  for (const platform::ArchiveClass* cls :
       {&TLine::StaticClass(), &TRectangle::StaticClass(), &TEllipse::StaticClass(),
        &TPolygon::StaticClass(), &TGroupObject::StaticClass()}) {
    EXPECT_TRUE(cls->IsDerivedFrom(graphic)) << cls->name;
    EXPECT_EQ(cls->schema, 3) << cls->name;
  }
  // The ellipse reaches TGraphicObject through TRectangle, so the check in the loop above covers a
  // chain of more than one step.
  EXPECT_TRUE(TEllipse::StaticClass().IsDerivedFrom(TRectangle::StaticClass()));
  EXPECT_FALSE(TPoint::StaticClass().IsDerivedFrom(graphic));
}

TEST_F(GraphicBase, KindAnswersAndShapeTypes) {
  TLine line;
  TRectangle rect;
  TEllipse ellipse;
  TPolygon polygon;
  TGroupObject group;
  struct Row {
    TGraphicObject* g;
    int shape;
    bool line, rectangle, polygon, ellipse, group, canFill;
  };
  // An ellipse answers yes to both IsRectangle and IsEllipse. Code that tells the two apart has to
  // ask for the ellipse first. The line is the only one of the five that cannot be filled.
  const Row rows[] = {{&line, 1, true, false, false, false, false, false},
                      {&rect, 2, false, true, false, false, false, true},
                      {&ellipse, 3, false, true, false, true, false, true},
                      {&polygon, 8, false, false, true, false, false, true},
                      {&group, 6, false, false, false, false, true, true}};
  for (const Row& r : rows) {
    EXPECT_EQ(r.g->GetShapeType(), r.shape);
    EXPECT_TRUE(r.g->IsOfShapeType(r.shape));
    EXPECT_EQ(r.g->IsLine(), r.line);
    EXPECT_EQ(r.g->IsRectangle(), r.rectangle);
    EXPECT_EQ(r.g->IsPolygon(), r.polygon);
    EXPECT_EQ(r.g->IsEllipse(), r.ellipse);
    EXPECT_EQ(r.g->IsGroup(), r.group);
    EXPECT_EQ(r.g->CanFill(), r.canFill);
    EXPECT_FALSE(r.g->IsArc() || r.g->IsPin() || r.g->IsTextField());
  }
}

// Base record of a graphic at a file version, as an old file holds it.
std::string BaseRecord(int version, std::uint32_t opType = 3) {
  platform::Archive ar;
  ar.WriteByte(1);
  // The two corner points; the tests find 3,4 again as the second point.
  for (int v : {1, 2, 3, 4}) ar.WriteLong(v);
  ar.WriteShort(2);   // thickness
  ar.WriteShort(5);   // drawOrder
  ar.WriteShort(-1);  // groupID
  ar.WriteDword(0x00FF00);
  ar.WriteLong(1);  // isFilled
  ar.WriteLong(7);  // objectIndex
  // Each gate adds to the end of the record, so the parts must stay in this order: the fill colour
  // from version 14, one byte from 98, the condition block from 99.
  if (version > 13) ar.WriteDword(0x0000FF);
  // The zero reads back as not rotateable. Records without this byte leave the graphic rotateable,
  // as a new one is.
  if (version > 97) ar.WriteByte(0);
  if (version > 98) {
    ar.WriteString("Q");
    ar.WriteDword(opType);
    ar.WriteLong(4);  // condition
    for (int i = 0; i < 8; ++i) ar.WriteLong(i + 10);
  }
  return ar.Bytes();
}

TEST_F(GraphicBase, ArchiveRecordGatedOnFileVersion) {
  // 13 and 14 stand on the two sides of the first gate, 98 and 99 on the two sides of the last; 14
  // and 98 enclose the middle one.
  for (int version : {13, 14, 98, 99, 161}) {
    Context().fileVersionRead = version;
    const std::string bytes = BaseRecord(version);
    // Four more bytes behind the record. Exactly these must be left over, which shows that the
    // read took neither too little nor too much.
    platform::Archive ar(bytes + "tail");
    TLine line;
    line.Serialize(ar);
    EXPECT_EQ(ar.BytesLeft(), 4u) << version;
    EXPECT_EQ(line.GetPoint2(), (CPoint{3, 4}));
    EXPECT_EQ(line.GetThickness(), 2);
    EXPECT_EQ(line.GetObjectIndex(), 7);
    EXPECT_EQ(line.GetFillColor(), version > 13 ? 0xFFu : 0u) << version;
    EXPECT_EQ(line.IsRotateable(), version <= 97) << version;
    EXPECT_EQ(line.Condition().condition, version > 98 ? 4 : 0);
    EXPECT_EQ(line.Condition().condPin, version > 98 ? "Q" : "");  // repaired from opPin
  }
}

TEST_F(GraphicBase, ArchiveStaleOperationTypeReadsAsNone) {
  Context().fileVersionRead = 161;
  // Only the operation type differs from an ordinary record. A value this large is read as 0 and
  // raises no error.
  platform::Archive ar(BaseRecord(161, 0x4A4D4120));
  TGraphicObject g;
  g.Serialize(ar);
  EXPECT_EQ(g.Condition().opType, 0);
}

TEST_F(GraphicBase, ArchiveTruncatedRecordRaises) {
  Context().fileVersionRead = 161;
  const std::string bytes = BaseRecord(161);
  // Cuts the record at 0, 3, 6 and so on, always short of its full size, so each piece lacks at
  // least one byte and must raise. A new line is used each time, since a failed read may leave it
  // half filled.
  for (std::size_t n = 0; n < bytes.size(); n += 3) {
    platform::Archive ar(bytes.substr(0, n));
    TLine line;
    EXPECT_THROW(line.Serialize(ar), platform::ArchiveError) << n;
  }
}

TEST_F(GraphicBase, RotationRecordFromVersion130) {
  platform::Archive out;
  TLine line;
  line.SetRotation(900);
  line.WriteRotation(out);
  // The rotation is one 32-bit number kept outside the base record.
  ASSERT_EQ(out.Bytes().size(), 4u);
  Context().fileVersionRead = 129;
  platform::Archive old(out.Bytes());
  TLine a;
  a.ReadRotation(old);
  // At 129 the same four bytes are ignored and the line keeps its 0. The version is looked at when
  // reading, so it must be set before the call.
  EXPECT_EQ(a.GetRotation(), 0);
  Context().fileVersionRead = 130;
  platform::Archive now(out.Bytes());
  a.ReadRotation(now);
  EXPECT_EQ(a.GetRotation(), 900);
}

}  // namespace
}  // namespace skemora
