// Symbol and graphic element builders, and the write -> read -> write identity of every
// symbol graphic class.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "skemora/CParseTree.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/GraphicElements.h"
#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"
#include "skemora/ReaderContext.h"
#include "skemora/SexprTokens.h"
#include "skemora/SymbolTextSettings.h"
#include "skemora/TArc.h"
#include "skemora/TGroupObject.h"
#include "skemora/TLine.h"
#include "skemora/TPolygon.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"

namespace skemora {
namespace {

// Parses the text, builds its root without a document and hands the result over as a T. It gives
// null when there is no root or when the built object is not a T; malformed text makes ReadText
// throw ParseError instead.
template <class T>
std::unique_ptr<T> BuildGraphic(const std::string& text) {
  CParseTree tree;
  tree.ReadText(text);
  if (!tree.Root()) return nullptr;
  std::unique_ptr<platform::ArchiveObject> built(tree.Root()->Build(nullptr, false));
  auto* typed = dynamic_cast<T*>(built.get());
  if (!typed) return nullptr;
  // Ownership passes to the typed pointer only after the cast has succeeded. Until then built
  // still owns the object, so one of the wrong class is freed on the early return.
  built.release();
  return std::unique_ptr<T>(typed);
}

using GraphicBuilders = ::testing::Test;

TEST_F(GraphicBuilders, RectangleSidesAreOrdered) {
  auto box =
      BuildGraphic<TRectangle>("(rect (prop x1 10) (prop x2 2) (prop y1 8) (prop y2 3) (prop layer 94))");
  ASSERT_TRUE(box);
  // The sides arrive as x 10, 2 and y 8, 3 and are sorted to left 2, top 3, right 10, bottom 8.
  EXPECT_EQ(box->GetBounds(), (CRect{2, 3, 10, 8}));
  EXPECT_EQ(box->GetPoint1(), (CPoint{2, 3}));
  EXPECT_EQ(box->GetPoint2(), (CPoint{10, 8}));
  auto later = BuildGraphic<TRectangle>(
      "(rectObject (prop bounds (rectangle 0 0 5 5)) (prop left 1) (prop left 2))");
  ASSERT_TRUE(later);
  // Properties apply in text order: bounds sets all four sides, then left becomes 1 and finally 2,
  // while the other sides keep their values from bounds.
  EXPECT_EQ(later->GetBounds(), (CRect{2, 0, 5, 5}));

  auto ellipse = BuildGraphic<TEllipse>("(ellipse (prop bounds (rectangle 10 20 0 0)))");
  ASSERT_TRUE(ellipse);
  // Unlike a rectangle, an ellipse keeps its corners in the order given, even when right is less
  // than left.
  EXPECT_EQ(ellipse->GetBounds(), (CRect{10, 20, 0, 0}));
  EXPECT_EQ(ellipse->GetPoint1(), (CPoint{10, 20}));
}

TEST_F(GraphicBuilders, CommonPropertiesInTheWritersSpelling) {
  // The uneven spacing and mixed capitals are deliberate input: the reader has to accept text
  // spelled like this. The fill flag appears twice, first as 0 and later as true, so both number
  // and word forms occur.
  auto line = BuildGraphic<TLine>(
      "(line (prop start (point 1 2)) (prop end (point 3 4)) (prop thickness    3)   (prop "
      "IsFilled 0) "
      "(prop IsRotateable 0) (prop drawOrder 7)(prop color (colorref 1 2 3) ) (prop isFilled true) "
      "(prop fillcolor (colorref 0 255 0))  (prop condition 2) (prop condvalue 1) (prop "
      "IsVisibleFalse 0) (prop IsVisibleTrue 1) (prop truebordercolor (colorref 4 0 0)) (prop "
      "falsebordercolor (colorref 5 0 0)) (prop truefillcolor (colorref 6 0 0)) (prop "
      "falsefillcolor "
      "(colorref 7 0 0)) (prop condPin \"Q\") (prop condParam \"\")  (prop optype 3) (prop opValue "
      "9) (prop opPin \"A\")(prop opState \"on\"))");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetPoint1(), (CPoint{1, 2}));
  EXPECT_EQ(line->GetPoint2(), (CPoint{3, 4}));
  EXPECT_EQ(line->GetThickness(), 3);
  EXPECT_FALSE(line->IsRotateable());
  EXPECT_EQ(line->GetDrawOrder(), 7);
  EXPECT_EQ(line->GetColor(), MakeColorRef(1, 2, 3));
  // The later isFilled true decides over the earlier IsFilled 0.
  EXPECT_TRUE(line->IsFilled());
  EXPECT_EQ(line->GetFillColor(), MakeColorRef(0, 255, 0));
  const GraphicCondition& c = line->Condition();
  EXPECT_EQ(c.condition, 2);
  EXPECT_EQ(c.condValue, 1);
  EXPECT_EQ(c.isVisibleFalse, 0);
  EXPECT_EQ(c.trueBorderColor, MakeColorRef(4, 0, 0));
  EXPECT_EQ(c.falseFillColor, MakeColorRef(7, 0, 0));
  EXPECT_EQ(c.condPin, "Q");
  EXPECT_EQ(c.opType, 3);
  EXPECT_EQ(c.opValue, 9);
  EXPECT_EQ(c.opPin, "A");
  EXPECT_EQ(c.opState, "on");
}

TEST_F(GraphicBuilders, CircleFromCentreAndRadius) {
  auto circle = BuildGraphic<TEllipse>(
      "(circle (prop center (point 10 20)) (prop radius 5) (prop color (colorref 9 9 9)))");
  ASSERT_TRUE(circle);
  // Centre (10, 20) with radius 5 gives 10 - 5, 20 - 5, 10 + 5 and 20 + 5.
  EXPECT_EQ(circle->GetBounds(), (CRect{5, 15, 15, 25}));
  // The text does give a colour, but the circle form reads only centre and radius, so the colour
  // stays at 0.
  EXPECT_EQ(circle->GetColor(), 0u);  // no common properties
  auto dot = BuildGraphic<TEllipse>("(circle (prop center (point 10 20)))");
  // A missing radius counts as 0, and the bounds shrink to the centre point.
  EXPECT_EQ(dot->GetBounds(), (CRect{10, 20, 10, 20}));
}

TEST_F(GraphicBuilders, ArcInBothForms) {
  auto eagle = BuildGraphic<TArc>(
      "(arc (prop x1 0) (prop y1 0) (prop x2 5) (prop y2 0) (prop center (point 0 0)) (prop radius "
      "5) "
      "(prop angle1 0) (prop width 3))");
  ASSERT_TRUE(eagle);
  // In this form the bounds come from centre and radius: 0 - 5 to 0 + 5 both ways. The first end
  // point (x1, y1) becomes point 3 and the second, (x2, y2), becomes point 4.
  EXPECT_EQ(eagle->GetBounds(), (CRect{-5, -5, 5, 5}));
  EXPECT_EQ(eagle->GetPt1(), (CPoint{-5, -5}));
  EXPECT_EQ(eagle->GetPt2(), (CPoint{5, 5}));
  EXPECT_EQ(eagle->GetPt3(), (CPoint{0, 0}));
  EXPECT_EQ(eagle->GetPt4(), (CPoint{5, 0}));

  auto plain = BuildGraphic<TArc>(
      "(arc (prop bounds (rectangle 0 0 100 50)) (prop pt3 (point 100 25)) (prop pt4 (point 0 25)) "
      "(prop x1 0) (prop y1 0) (prop x2 0) (prop y2 0) (prop center (point 7 7)) (prop radius 5))");
  ASSERT_TRUE(plain);
  // When bounds, pt3 and pt4 are given they win over the centre form, which would have produced
  // (2, 2, 12, 12) from centre (7, 7) and radius 5.
  EXPECT_EQ(plain->GetBounds(), (CRect{0, 0, 100, 50}));
  EXPECT_EQ(plain->GetPt2(), (CPoint{100, 50}));
  EXPECT_EQ(plain->GetPt3(), (CPoint{100, 25}));

  // An arc with no properties is still built, with all its bounds at zero, rather than being
  // refused.
  auto empty = BuildGraphic<TArc>("(arc)");
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->GetBounds(), (CRect{0, 0, 0, 0}));
}

TEST_F(GraphicBuilders, PolygonFromPointListAndLines) {
  auto polygon = BuildGraphic<TPolygon>(
      "(polygon (pointlist (point 0 0) (point 0 0) (point 10 0)) (line (prop start (point 10 0)) "
      "(prop end (point 0 10))) (prop isFilled true))");
  ASSERT_TRUE(polygon);
  // The list gives (0, 0) twice in a row and the line starts at (10, 0), where the list ended. A
  // point equal to the one before it is dropped, so five given points become (0, 0), (10, 0) and
  // (0, 10).
  ASSERT_EQ(polygon->Points().size(), 3u);
  EXPECT_EQ(polygon->Points()[2]->y, 10);
  EXPECT_TRUE(polygon->IsFilled());
}

TEST_F(GraphicBuilders, GroupMembersAndTheirDrawingOrder) {
  auto group = BuildGraphic<TGroupObject>(
      "(group (prop color (colorref 1 0 0) ) (rect (prop bounds (rectangle 0 0 1 1))) (line) "
      "(group (line)) (prop thickness 4) (colorref 1 1 1))");
  ASSERT_TRUE(group);
  // The rectangle, the line and the inner group become members; properties and the bare colorref
  // do not.
  ASSERT_EQ(group->Members().size(), 3u);
  EXPECT_TRUE(group->Members()[0]->IsRectangle());
  EXPECT_TRUE(group->Members()[1]->IsLine());
  EXPECT_TRUE(group->Members()[2]->IsGroup());
  ASSERT_EQ(group->DrawingOrder().size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(group->DrawingOrder()[static_cast<std::size_t>(i)],
              group->Members()[static_cast<std::size_t>(i)]);
    // None of the members names a draw order, so they are numbered 0, 1, 2 in text order.
    EXPECT_EQ(group->Members()[static_cast<std::size_t>(i)]->GetDrawOrder(), i);
  }
  // The colour comes from the color property; the loose colorref at the end of the group has no
  // effect. A thickness given after the members still belongs to the group.
  EXPECT_EQ(group->GetColor(), MakeColorRef(1, 0, 0));
  EXPECT_EQ(group->GetThickness(), 4);

  // A member with a draw order goes to that place; one without is appended after it.
  auto ordered = BuildGraphic<TGroupObject>("(group (line (prop drawOrder 2)) (line))");
  ASSERT_TRUE(ordered);
  // The first line asks for place 2, so places 0 and 1 are padded with nulls and the second line
  // is appended at 3, making four entries for two members. Code that walks the drawing order must
  // expect null entries.
  ASSERT_EQ(ordered->DrawingOrder().size(), 4u);
  EXPECT_EQ(ordered->DrawingOrder()[2], ordered->Members()[0]);
  EXPECT_EQ(ordered->DrawingOrder()[0], nullptr);
  EXPECT_EQ(ordered->DrawingOrder()[3], ordered->Members()[1]);
  EXPECT_EQ(ordered->Members()[1]->GetDrawOrder(), 3);
}

TEST_F(GraphicBuilders, TextFieldProperties) {
  auto field = BuildGraphic<TTextField>(
      "(textField (prop text \"[refname]\") (prop bounds (rectangle  1 2 30 12)) (prop "
      "usecustomfont 1)"
      "(prop font (choosefont (prop color (colorref 0 0 255)) (prop point 80) (prop style \"\")"
      "(prop logfont (logfont (prop height -9) (prop facename \"Arial\"))))) (prop angle 900.7) "
      "(prop ratio 8) (prop mirror 0))");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->GetText(), "[refname]");
  EXPECT_EQ(field->GetDisplayText(), "[refname]");
  EXPECT_EQ(field->GetBox(), (CRect{1, 2, 30, 12}));
  EXPECT_EQ(field->GetPoint1(), (CPoint{1, 2}));
  EXPECT_EQ(field->GetDisplayRect(), (CRect{1, 2, 30, 12}));
  EXPECT_TRUE(field->UsesCustomFont());
  // Rotation is a whole number, and the fraction of 900.7 is cut off rather than rounded up.
  EXPECT_EQ(field->GetRotation(), 900);
  ASSERT_TRUE(field->GetFontChoice().logFont);
  EXPECT_EQ(field->GetFontChoice().logFont->faceName, "Arial");
  EXPECT_EQ(field->GetFontChoice().pointSize, 80);

  auto layer =
      BuildGraphic<TTextField>("(text (prop text \"x\") (prop layer 110) (prop topleft (point 5 6)))");
  ASSERT_TRUE(layer);
  // Layer 110 marks the field as layer text, while layer 94 below does not.
  EXPECT_TRUE(layer->IsLayerText());
  // With only a top left corner the box is empty and sits at that point; the right and bottom
  // sides follow the corner instead of staying at 0.
  EXPECT_EQ(layer->GetBox(), (CRect{5, 6, 5, 6}));
  EXPECT_EQ(layer->GetDisplayRect(), (CRect{5, 6, 5, 6}));
  auto other = BuildGraphic<TTextField>("(text (prop text \"x\") (prop layer 94))");
  EXPECT_FALSE(other->IsLayerText());
}

TEST_F(GraphicBuilders, PinsSegmentsAndSheets) {
  auto pin = BuildGraphic<CPin>("(symbolpin (prop name \"IN+\") (prop location (point 0 64)))");
  ASSERT_TRUE(pin);
  EXPECT_EQ(pin->GetName(), "IN+");
  EXPECT_EQ(pin->GetLocation(), (CPoint{0, 64}));

  auto eagle =
      BuildGraphic<CPin>("(pin (prop name \"A\") (prop pos (point 1794 5000)) (prop direction \"io\"))");
  ASSERT_TRUE(eagle);
  EXPECT_EQ(eagle->GetName(), "A");
  // The position from pos is kept as the raw location. GetLocation does not return it, so callers
  // that need the imported position must ask for the raw one.
  EXPECT_EQ(eagle->GetRawLocation(), (CPoint{1794, 5000}));
  EXPECT_EQ(eagle->GetLocation(), (CPoint{1, 1}));
  auto unplaced = BuildGraphic<CPin>("(pin (prop name \"B\"))");
  // A raw x of -1 tells a pin that was given no position from one placed at 0.
  EXPECT_EQ(unplaced->GetRawLocation().x, -1);

  auto segment =
      BuildGraphic<TRectangle>("(segment (prop x1 1) (prop y1 2) (prop x2 3) (prop y2 4) (prop width 6))");
  ASSERT_TRUE(segment);
  EXPECT_EQ(segment->GetBounds(), (CRect{1, 2, 3, 4}));
  // A segment fills in only the bounds; its corner points stay at zero, unlike those of a rect
  // element.
  EXPECT_EQ(segment->GetPoint1(), (CPoint{0, 0}));

  CParseTree sheet;
  sheet.ReadText("(sheet (prop x1 30000) (prop y1 100) (prop x2 60000) (prop y2 -30000))");
  // A sheet builds no object. Its effect is to store its limits in the shared reader context,
  // where they stay for later builds.
  EXPECT_EQ(sheet.Root()->Build(nullptr, false), nullptr);
  // Limits are cut to whole multiples of 25400 toward zero: 30000 becomes 25400, 100 becomes 0,
  // 60000 becomes 50800 and -30000 becomes -25400, not -50800.
  EXPECT_EQ(TextReaderContext().scrapMinX, 25400);
  EXPECT_EQ(TextReaderContext().scrapMinY, 0);
  EXPECT_EQ(TextReaderContext().scrapMaxX, 50800);
  EXPECT_EQ(TextReaderContext().scrapMaxY, -25400);
}

TEST_F(GraphicBuilders, SymbolTakesGraphicsInTextOrder) {
  auto symbol = BuildGraphic<CSymbol>(
      "(Symbol (prop title \"NAND\") (line (prop drawOrder 5)) (rect (prop drawOrder 9)) "
      "(prop objects 3) (symbolpin (prop name \"A\") (prop drawOrder 1)) (value (prop strValue 1)) "
      "(wire) (prop other 1))");
  ASSERT_TRUE(symbol);
  EXPECT_EQ(symbol->GetTitle(), "NAND");
  // Only the line, the rectangle and the symbol pin are drawn items; the plain properties, the
  // value and the wire add nothing.
  ASSERT_EQ(symbol->GetDrawCount(), 3);
  for (int i = 0; i < 3; ++i) {
    // The draw orders 5, 9 and 1 from the text are replaced by the position in the symbol, so
    // order and index agree whatever the text says.
    EXPECT_EQ(symbol->GetDrawItem(i)->GetDrawOrder(), i);
    EXPECT_EQ(symbol->GetDrawItem(i)->GetObjectIndex(), i);
    EXPECT_EQ(symbol->GetDrawItem(i)->GetSymbolName(), "NAND");
  }
  EXPECT_TRUE(symbol->GetDrawItem(0)->IsLine());
  EXPECT_TRUE(symbol->GetDrawItem(2)->IsPin());
  // Group members keep their own draw orders as positions in the group's list.
  auto grouped =
      BuildGraphic<CSymbol>("(symbol (group (line (prop drawOrder 1)) (line (prop drawOrder 0))))");
  ASSERT_TRUE(grouped);
  auto* group = dynamic_cast<TGroupObject*>(grouped->GetDrawItem(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Members()[0]->GetDrawOrder(), 1);
  // The first member asked for place 1 and the second for place 0, so the drawing order is the
  // reverse of the member order.
  EXPECT_EQ(group->DrawingOrder()[0], group->Members()[1]);
}

// Like BuildGraphic, but goes through BuildEagleForm instead of the element's own Build, so the
// same keywords are read in their Eagle meaning. The text must hold an element, as the root is
// dereferenced without a check.
template <class T>
std::unique_ptr<T> BuildEagleGraphic(const std::string& text) {
  CParseTree tree;
  tree.ReadText(text);
  std::unique_ptr<platform::ArchiveObject> built(BuildEagleForm(*tree.Root(), nullptr, false));
  auto* typed = dynamic_cast<T*>(built.get());
  if (!typed) return nullptr;
  built.release();
  return std::unique_ptr<T>(typed);
}

TEST_F(GraphicBuilders, EagleFormsOfLineAndText) {
  auto line = BuildEagleGraphic<TLine>(
      "(line (prop x1 100) (prop y1 200) (prop right 300) (prop bottom 400) (prop thickness 2) "
      "(prop color (colorref 1 1 1)) (prop width 8))");
  ASSERT_TRUE(line);
  EXPECT_EQ(line->GetPoint1(), (CPoint{100, 200}));
  // Either naming of the far corner serves: right and bottom here take the role that x2 and y2
  // have elsewhere.
  EXPECT_EQ(line->GetPoint2(), (CPoint{300, 400}));
  // The thickness property sets the line's thickness; the width of 8 that follows does not replace
  // it.
  EXPECT_EQ(line->GetThickness(), 2);
  EXPECT_EQ(line->GetColor(), 0u);  // no common properties in this form

  // The Eagle text below names no font face and takes it from this shared setting, so the setting
  // must be changed before the build.
  SymbolText().partStaticFont.SetFaceName("Static");
  auto text = BuildEagleGraphic<TTextField>(
      "(text (prop size 50) (prop angle 90) (prop layer 95) (prop topleft (point 7 8)) (prop ratio "
      "9))");
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->UsesCustomFont());
  EXPECT_EQ(text->GetFontChoice().pointSize, 50);
  ASSERT_TRUE(text->GetFontChoice().logFont);
  // The size of 50 is used three times: as the point size, and negated as both height and width of
  // the font.
  EXPECT_EQ(text->GetFontChoice().logFont->height, -50);
  EXPECT_EQ(text->GetFontChoice().logFont->width, -50);
  EXPECT_EQ(text->GetFontChoice().logFont->faceName, "Static");
  EXPECT_EQ(text->GetRotation(), 90);  // degrees until the import converts it
  EXPECT_EQ(text->GetBox(), (CRect{7, 8, 7, 8}));
  EXPECT_FALSE(text->IsLayerText());
}

// --- Write -> read -> write ----------------------------------------------------------------

void Decorate(TGraphicObject& g) {
  g.SetColorField(MakeColorRef(10, 20, 30));
  g.SetThicknessField(2);
  g.SetRotateable(false);
  // Condition returns a reference, so these assignments change the object itself.
  GraphicCondition& c = g.Condition();
  c.condition = 3;
  c.condValue = 1;
  // The quotes inside the name make sure the writer escapes them and the reader restores them.
  c.condPin = "CLK \"1\"";
  c.condParam = "Vth";
  c.isVisibleFalse = 0;
  // The four colours all differ, so a reader or writer that swaps two of them is caught by the
  // comparison.
  c.trueBorderColor = MakeColorRef(1, 0, 0);
  c.falseBorderColor = MakeColorRef(0, 1, 0);
  c.trueFillColor = MakeColorRef(0, 0, 1);
  c.falseFillColor = MakeColorRef(1, 1, 1);
  c.opType = 4;
  c.opValue = 2;
  c.opPin = "Q";
  c.opState = "high";
}

// Kept apart from Decorate because some cases, such as the ellipse and the pin, are compared
// without fill settings.
void Fill(TGraphicObject& g) {
  g.SetFilledField(true);
  g.SetFillColorField(MakeColorRef(200, 100, 50));
}

// The object is made by a function so that it is created only when its case runs; the name
// identifies the case in a failure message.
struct RoundTripCase {
  const char* name;
  std::function<std::unique_ptr<TGraphicObject>()> make;
};

// Asking for the base class accepts whichever graphic the text builds; the caller then compares
// the class names itself.
std::unique_ptr<TGraphicObject> ReadGraphic(const std::string& text) {
  return BuildGraphic<TGraphicObject>(text);
}

TEST_F(GraphicBuilders, EveryGraphicReadsBackWhatItWrote) {
  const RoundTripCase cases[] = {
      {"new line", [] { return std::make_unique<TLine>(0, 0, 40, 0); }},
      {"line",
       [] {
         auto g = std::make_unique<TLine>(-5, 7, 40, 90);
         Decorate(*g);
         Fill(*g);
         return std::unique_ptr<TGraphicObject>(std::move(g));
       }},
      {"rectangle",
       [] {
         auto g = std::make_unique<TRectangle>(0, 0, 20, 10);
         Decorate(*g);
         Fill(*g);
         return std::unique_ptr<TGraphicObject>(std::move(g));
       }},
      {"ellipse",
       [] {
         // The corners are given in reverse on purpose: they must come back unsorted.
         auto g = std::make_unique<TEllipse>(10, 20, 0, 0);
         Decorate(*g);
         return std::unique_ptr<TGraphicObject>(std::move(g));
       }},
      {"polygon",
       [] {
         auto g = std::make_unique<TPolygon>();
         g->AddPoint(0, 0);
         g->AddPoint(10, 0);
         g->AddPoint(0, -10);
         Decorate(*g);
         Fill(*g);
         return std::unique_ptr<TGraphicObject>(std::move(g));
       }},
      {"group",
       [] {
         // Members carry their places in the group's drawing order, as the reader gives them.
         auto g = std::make_unique<TGroupObject>();
         auto* line = new TLine(0, 0, 1, 1);
         // Setting the order by hand matches what reading assigns, so the first text can equal the
         // second. Without it the reader would add places the original lacks.
         line->SetDrawOrder(0);
         g->AddMember(line);
         auto* inner = new TGroupObject;
         inner->SetDrawOrder(1);
         auto* box = new TRectangle(0, 0, 5, 5);
         box->SetDrawOrder(0);
         Decorate(*box);
         inner->AddMember(box);
         g->AddMember(inner);
         g->SetColorField(MakeColorRef(1, 2, 3));
         return std::unique_ptr<TGraphicObject>(std::move(g));
       }},
      {"arc",
       [] {
         auto g = std::make_unique<TArc>(0, 0, 100, 50, 100, 25, 0, 25);
         Decorate(*g);
         Fill(*g);
         return std::unique_ptr<TGraphicObject>(std::move(g));
       }},
      {"text field",
       [] {
         auto g = std::make_unique<TTextField>(0, 0, 40, 10, "Vout \"max\"");
         Decorate(*g);
         g->SetRotation(900);
         common::LogFont font;
         font.height = -12;
         // The font's escapement matches the field's rotation of 900, and both must survive the
         // trip.
         font.escapement = 900;
         font.SetFaceName("Courier New");
         g->SetCustomFont(font, MakeColorRef(0, 0, 128));
         g->SetUseCustomFont(1);
         g->GetFontChoice().pointSize = 90;
         g->GetFontChoice().style = "Italic";
         return std::unique_ptr<TGraphicObject>(std::move(g));
       }},
      {"new pin", [] { return std::make_unique<CPin>(); }},
      {"pin",
       [] {
         auto g = std::make_unique<CPin>("IN-");
         g->SetLocation(-32, 96);
         Decorate(*g);
         return std::unique_ptr<TGraphicObject>(std::move(g));
       }},
  };
  for (const RoundTripCase& c : cases) {
    std::unique_ptr<TGraphicObject> original = c.make();
    const std::string first = original->WriteText();
    std::unique_ptr<TGraphicObject> read = ReadGraphic(first);
    ASSERT_TRUE(read) << c.name << ": " << first;
    // Three checks complement each other: the class name catches a different graphic type, IsEqual
    // compares the objects, and the text comparison shows differences in what is written even
    // where IsEqual ignores them.
    EXPECT_EQ(read->GetRuntimeClass().name, original->GetRuntimeClass().name) << c.name;
    EXPECT_TRUE(original->IsEqual(*read)) << c.name << ": " << first << "\nread back as\n"
                                          << read->WriteText();
    EXPECT_EQ(read->WriteText(), first) << c.name;
  }
}

TEST_F(GraphicBuilders, GroupMembersWithoutDrawOrderGetTheirPlacesOnce) {
  TGroupObject group;
  group.AddMember(new TLine(0, 0, 1, 1));
  group.AddMember(new TRectangle(0, 0, 2, 2));
  auto once = BuildGraphic<TGroupObject>(group.WriteText());
  ASSERT_TRUE(once);
  // Here the members have no draw order set, and reading gives them 0 and 1. The group must still
  // count as equal to the original.
  EXPECT_TRUE(group.IsEqual(*once));
  EXPECT_EQ(once->Members()[1]->GetDrawOrder(), 1);
  const std::string second = once->WriteText();
  auto twice = BuildGraphic<TGroupObject>(second);
  ASSERT_TRUE(twice);
  // Stability is checked from the second text on, since the first was written before the places
  // were assigned. A further reading must not number the members again.
  EXPECT_EQ(twice->WriteText(), second);
}

TEST_F(GraphicBuilders, SymbolReadsBackWhatItWrote) {
  CSymbol symbol;
  // The parentheses in the title sit inside a quoted string and must not be taken for the start or
  // end of an element.
  symbol.SetTitle("OPAMP (5 pin)");
  symbol.InsertGraphicObject(-1, new TLine(0, 0, 64, 32));
  auto* box = new TRectangle(0, 0, 64, 64);
  Fill(*box);
  symbol.InsertGraphicObject(-1, box);
  symbol.InsertGraphicObject(-1, new TArc(0, 0, 10, 10, 10, 5, 0, 5));
  auto* text = new TTextField(70, 0, 120, 20, "[refname]");
  text->SetRotateable(false);
  symbol.InsertGraphicObject(-1, text);
  auto* pin = new CPin("+");
  pin->SetLocation(0, 32);
  symbol.InsertGraphicObject(-1, pin);
  auto* group = new TGroupObject;
  auto* member = new TEllipse(1, 1, 9, 9);
  // Set to the place the reader would give, so that the text written after reading matches the
  // first one.
  member->SetDrawOrder(0);
  group->AddMember(member);
  symbol.InsertGraphicObject(-1, group);
  auto* polygon = new TPolygon;
  polygon->AddPoint(0, 0);
  polygon->AddPoint(5, 5);
  symbol.InsertGraphicObject(-1, polygon);

  const std::string first = symbol.WriteParseTree();
  auto read = BuildGraphic<CSymbol>(first);
  ASSERT_TRUE(read) << first;
  EXPECT_EQ(read->GetTitle(), "OPAMP (5 pin)");
  // Graphics and pins are compared separately from the text, so a difference that is never written
  // out can still be noticed.
  EXPECT_TRUE(read->IsSameGraphics(symbol));
  EXPECT_TRUE(read->PinsMatch(symbol));
  EXPECT_EQ(read->WriteParseTree(), first);
}

// Two hundred groups, one inside the other. Building the children of a group twice would double
// the work at every level, up to about 2 to the power 200 builds, and the test would never finish.
TEST_F(GraphicBuilders, DeeplyNestedGroupsBuildOnce) {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "(group (prop thickness 2) (line) ";
  text += std::string(200, ')');
  auto group = BuildGraphic<TGroupObject>(text);
  ASSERT_TRUE(group);
  int depth = 0;
  // Follows the one group among the members at each level, passing over the line beside it. The
  // innermost group has only a line, so inner stays null and the walk ends.
  for (const TGroupObject* g = group.get(); g; ++depth) {
    const TGroupObject* inner = nullptr;
    for (TGraphicObject* m : g->Members())
      if (m->IsGroup()) inner = static_cast<TGroupObject*>(m);
    g = inner;
  }
  EXPECT_EQ(depth, 200);
}

TEST_F(GraphicBuilders, DamagedSymbolTextsReadOrFailCleanly) {
  CSymbol symbol;
  symbol.SetTitle("S");
  auto* text = new TTextField(0, 0, 5, 5, "T");
  // A custom font makes the written text contain the nested font elements, so the damage below
  // reaches those as well.
  text->SetUseCustomFont(1);
  text->SetCustomFont(common::LogFont{}, 0);
  symbol.InsertGraphicObject(-1, text);
  auto* group = new TGroupObject;
  group->AddMember(new TLine(0, 0, 1, 1));
  symbol.InsertGraphicObject(-1, group);
  auto* polygon = new TPolygon;
  polygon->AddPoint(1, 2);
  polygon->AddPoint(3, 4);
  symbol.InsertGraphicObject(-1, polygon);
  symbol.InsertGraphicObject(-1, new CPin("A"));
  const std::string whole = symbol.WriteParseTree();
  // Every text with one character left out, and with one character doubled.
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // For a text "abc" and i = 1 the two variants are "ac" and "abbc".
    for (const std::string& damaged :
         {whole.substr(0, i) + whole.substr(i + 1), whole.substr(0, i + 1) + whole.substr(i)}) {
      CParseTree tree;
      try {
        tree.ReadText(damaged);
      } catch (const ParseError&) {
        // Refusing the text with ParseError is one accepted outcome; another exception type would
        // leave the loop and fail the test.
        continue;
      }
      // Text that still parses must also build without throwing. The result belongs to the caller,
      // and deleting a null result does nothing.
      if (tree.Root()) delete tree.Root()->Build(nullptr, false);
    }
  }
  // What is built from a damaged text is not compared with anything; reaching this point is the
  // result.
  SUCCEED();
}

TEST_F(GraphicBuilders, EveryPrefixOfASymbolTextIsRejected) {
  CSymbol symbol;
  symbol.SetTitle("S");
  symbol.InsertGraphicObject(-1, new TTextField(0, 0, 5, 5, "T"));
  symbol.InsertGraphicObject(-1, new CPin("A"));
  symbol.InsertGraphicObject(-1, new TArc(0, 0, 1, 1, 1, 0, 0, 1));
  const std::string text = symbol.WriteParseTree();
  // Starts with the empty text and stops one character short of the whole, so the final character
  // must be the closing parenthesis: a trailing line break in the written text would let the
  // longest prefix parse.
  for (std::size_t n = 0; n < text.size(); ++n) {
    // A fresh tree for each prefix keeps what a failed read left behind out of the next one.
    CParseTree tree;
    EXPECT_THROW(tree.ReadText(text.substr(0, n)), ParseError) << n;
  }
}

}  // namespace
}  // namespace skemora
