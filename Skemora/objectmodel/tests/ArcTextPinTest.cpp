// Arc, text field and symbol pin graphics: text blocks, geometry, archive records, drawing.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <vector>

#include "platform/GuiTestSupport.h"
#include "platform/Archive.h"
#include "skemora/CPin.h"
#include "skemora/ClassRegistry.h"
#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"
#include "skemora/SymbolTextSettings.h"
#include "skemora/TArc.h"
#include "skemora/TTextField.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace skemora {
namespace {

// The common properties that end the block of a freshly made graphic. The tests compare whole
// strings, so the uneven runs of blanks are part of the expectation.
const std::string kNewCommon =
    "(prop thickness    1)   (prop IsFilled 0) (prop IsRotateable 1) (prop drawOrder -1)(prop "
    "color "
    "(colorref 0 0 0) )";

using platform::testing::EnsureGuiApplication;

// Gives each test a running GUI application, which Qt needs before fonts are measured or text is
// painted.
class SymbolGraphics : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApplication(); }
};

// Writes the object as the given version and reads it into a default-made one. The versions live
// in the shared context, so each must be set before its Serialize call, and both stay set
// afterwards. No bytes left over shows that the reader took exactly what the writer put out.
template <class T>
std::unique_ptr<T> ArchiveRoundTrip(T& object, int version) {
  Context().fileVersionWritten = version;
  platform::Archive out;
  object.Serialize(out);
  Context().fileVersionRead = version;
  platform::Archive in(out.Bytes());
  auto copy = std::make_unique<T>();
  copy->Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  return copy;
}

// The record of a text field as an old file of the given version (30 .. 97) holds it: the
// graphic record of such files is 39 bytes (nothing after the fill colour), then the box.
std::unique_ptr<TTextField> OldRecordRoundTrip(TTextField& field, int version) {
  Context().fileVersionWritten = version;
  platform::Archive out;
  field.Serialize(out);
  // The graphic record is always written whole (81 bytes with an empty operation pin).
  const std::string bytes = out.Bytes().substr(0, 39) + out.Bytes().substr(81);
  // The cut removed bytes 39 to 80, 42 in all. The reader must be told the old version first, or
  // it would take bytes of the box for the missing graphic fields.
  Context().fileVersionRead = version;
  platform::Archive in(bytes);
  auto copy = std::make_unique<TTextField>();
  copy->Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  return copy;
}

// --- Arc -----------------------------------------------------------------------------------

TEST_F(SymbolGraphics, ArcWritesItsBlock) {
  // The arguments are two box corners, then the start and end points, written as pt3 and pt4. Box
  // numbers are padded to five places in the text, while point coordinates are not.
  TArc arc(0, 0, 100, 50, 100, 25, 0, 25);
  EXPECT_EQ(
      arc.WriteText(),
      "  (arc (prop bounds (rectangle     0    0  100   50)) (prop pt3 (point 100 25)) (prop pt4 "
      "(point 0 25)) " +
          kNewCommon + ")\n");
  EXPECT_EQ(arc.GetShapeType(), kShapeArc);
  EXPECT_TRUE(arc.IsArc());
  EXPECT_FALSE(arc.IsRectangle());
}

TEST_F(SymbolGraphics, ArcFlipsKeepTheirCounterClockwiseRun) {
  // Mirrored about x = 50 the box falls on itself. The start (100, 25) and end (0, 25) trade
  // places by the mirroring and are then swapped back to keep the direction, so nothing changes.
  TArc own(0, 0, 100, 50, 100, 25, 0, 25);
  own.FlipHorizontal(50, 0);
  EXPECT_EQ(own.GetBounds(), (CRect{0, 0, 100, 50}));
  EXPECT_EQ(own.GetPt3(), (CPoint{100, 25}));
  EXPECT_EQ(own.GetPt4(), (CPoint{0, 25}));

  // About x = 0 the start lands on (-100, 25) and the end stays at (0, 25); swapping the two makes
  // (0, 25) the new start.
  TArc arc(0, 0, 100, 50, 100, 25, 0, 25);
  arc.FlipHorizontal(0, 0);
  EXPECT_EQ(arc.GetBounds(), (CRect{-100, 0, 0, 50}));
  EXPECT_EQ(arc.GetPt1(), (CPoint{-100, 0}));
  EXPECT_EQ(arc.GetPt2(), (CPoint{0, 50}));
  EXPECT_EQ(arc.GetPt3(), (CPoint{0, 25}));
  EXPECT_EQ(arc.GetPt4(), (CPoint{-100, 25}));

  // The same swap for the vertical flip: both points lie on the axis and stay put, yet start and
  // end change roles.
  TArc v(0, 0, 100, 50, 100, 0, 0, 0);
  v.FlipVertical(0, 0);
  EXPECT_EQ(v.GetBounds(), (CRect{0, -50, 100, 0}));
  EXPECT_EQ(v.GetPt3(), (CPoint{0, 0}));
  EXPECT_EQ(v.GetPt4(), (CPoint{100, 0}));
}

TEST_F(SymbolGraphics, ArcScaleKeepsTopLeft) {
  TArc arc(10, 10, 30, 30, 30, 20, 10, 20);
  // The stored points scale about the origin, (10, 10) to (5, 5), whereas the bounds keep their
  // corner at (10, 10) and only halve the size from 20 to 10.
  arc.Scale(0.5);
  EXPECT_EQ(arc.GetBounds(), (CRect{10, 10, 20, 20}));
  EXPECT_EQ(arc.GetPt1(), (CPoint{5, 5}));
  EXPECT_EQ(arc.GetPt3(), (CPoint{15, 10}));
}

TEST_F(SymbolGraphics, ArcRotateNormalisesTheBox) {
  TArc arc(100, 50, 0, 0, 100, 25, 0, 25);  // pt1 is the lower-right corner
  // The quarter turn maps (x, y) to (-y, x), so the start (100, 25) goes to (-25, 100).
  arc.Rotate90(0, 0);
  // (100, 50) -> (-50, 100), (0, 0) -> (0, 0)
  EXPECT_EQ(arc.GetBounds(), (CRect{-50, 0, 0, 100}));
  EXPECT_EQ(arc.GetPt1(), (CPoint{-50, 0}));
  EXPECT_EQ(arc.GetPt2(), (CPoint{0, 100}));
  EXPECT_EQ(arc.GetPt3(), (CPoint{-25, 100}));
  // The turn is carried wholly by the points; the rotation value stays as it was.
  EXPECT_EQ(arc.GetRotation(), 0);
}

TEST_F(SymbolGraphics, ArcIsHitAnywhereInItsBox) {
  TArc arc(0, 0, 100, 100, 100, 0, 90, 0);  // a small piece near the top right
  // The centre is far from the drawn piece and still hits, since only the box counts.
  EXPECT_TRUE(arc.HitTest(0, 50, 50, 0));
  EXPECT_TRUE(arc.HitTest(0, 0, 0, 0));
  // The right edge is outside the box although the left and top edges are inside, as (0, 0) above
  // shows.
  EXPECT_FALSE(arc.HitTest(0, 100, 50, 0));
  EXPECT_TRUE(arc.IntersectsRect(CRect{90, 90, 200, 200}));
  // A rectangle that merely touches the corner does not intersect.
  EXPECT_FALSE(arc.IntersectsRect(CRect{100, 100, 200, 200}));
}

TEST_F(SymbolGraphics, ArcOffsetAndImport) {
  TArc arc(0, 0, 10, 10, 10, 5, 0, 5);
  arc.Offset(5, -5);
  EXPECT_EQ(arc.GetBounds(), (CRect{5, -5, 15, 5}));
  EXPECT_EQ(arc.GetPt4(), (CPoint{5, 0}));
  // The import origin is shared state that outlives the test, so a test that imports sets its own
  // first.
  Graphics().importOriginX = 1000;
  Graphics().importOriginY = 5000;
  // The raw width is 1794 - 1000 = 794 units, which the conversion brings down to 1.
  TArc imported(1000, 5000, 1794, 5000, 1794, 5000, 1000, 5000);
  imported.ConvertImported(0, 0);
  EXPECT_EQ(imported.GetBounds(), (CRect{0, 0, 1, 0}));
  EXPECT_EQ(imported.GetPt3(), (CPoint{1, 0}));
}

TEST_F(SymbolGraphics, ArcArchiveRecordRoundTrips) {
  TArc arc(1, 2, 30, 40, 5, 6, 7, 8);
  // Fill and colour are set to distinct values so that a field lost or swapped in the record would
  // show.
  arc.SetFillFields(MakeColorRef(1, 2, 3), true);
  arc.SetColor(MakeColorRef(9, 9, 9));
  auto copy = ArchiveRoundTrip(arc, ModelContext::kWriteVersion);
  EXPECT_TRUE(arc.IsEqual(*copy));
  EXPECT_EQ(copy->GetFillColor(), MakeColorRef(1, 2, 3));
  EXPECT_TRUE(copy->IsFilled());
  // The record after the graphic's own: 16 bytes of box, 32 of points, 8 of fill fields.
  platform::Archive base;
  // A plain graphic writes only the common part. Subtracting its size leaves the arc's own bytes,
  // whatever length the common part has.
  TGraphicObject plain;
  plain.Serialize(base);
  platform::Archive full;
  arc.Serialize(full);
  EXPECT_EQ(full.Bytes().size() - base.Bytes().size(), 56u);
}

TEST_F(SymbolGraphics, ArcDrawsCounterClockwiseFromStartToEnd) {
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  TArc arc(10, 10, 91, 91, 90, 50, 10, 50);  // from 3 o'clock over the top to 9 o'clock
  arc.SetColor(MakeColorRef(255, 0, 0));
  {
    QPainter painter(&image);
    arc.Draw(4, &painter);
  }
  // Looks in a window of five by five pixels, because rounding and the pen may put the outline
  // slightly off the ideal point.
  auto redNear = [&](int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx)
        if ((image.pixel(x + dx, y + dy) & 0xFFFFFF) == 0xFF0000) return true;
    return false;
  };
  EXPECT_TRUE(redNear(50, 10));
  // The bottom lies on the other half of the ellipse; red here would mean the arc ran clockwise.
  EXPECT_FALSE(redNear(50, 89));
}

// --- Text field ----------------------------------------------------------------------------

TEST_F(SymbolGraphics, TextFieldBlock) {
  TTextField field(0, 0, 10, 5, "R1");
  EXPECT_EQ(
      field.WriteText(),
      "  (textField (prop text \"R1\") (prop bounds (rectangle     0    0   10    5))   (prop "
      "usecustomfont 0)" +
          kNewCommon + ")\n");
  // A field without text writes no block at all.
  TTextField empty(0, 0, 10, 5, "");
  EXPECT_EQ(empty.WriteText(), "");
  EXPECT_EQ(field.GetShapeType(), kShapeTextField);
  EXPECT_TRUE(field.IsTextField());
  // A text field also answers as a rectangle, unlike the arc, so code telling the shapes apart has
  // to ask for text first.
  EXPECT_TRUE(field.IsRectangle());
  EXPECT_TRUE(field.CanFill());
}

TEST_F(SymbolGraphics, TextFieldWithItsOwnFont) {
  // The quotes in the text check that the writer escapes them.
  TTextField field(0, 0, 10, 5, "Q \"1\"");
  common::LogFont font;
  font.height = -12;
  font.weight = 700;
  font.italic = 1;
  font.SetFaceName("Arial");
  field.SetCustomFont(font, MakeColorRef(0, 0, 255));
  field.SetUseCustomFont(1);
  // Point size and style are not among the arguments of SetCustomFont and are set directly.
  field.GetFontChoice().pointSize = 90;
  field.GetFontChoice().style = "Bold";
  const std::string text = field.WriteText();
  EXPECT_NE(text.find("(prop text \"Q \\\"1\\\"\")"), std::string::npos) << text;
  // The searched piece runs on into the thickness property, so it also fixes the order and the
  // spacing between font and common properties.
  EXPECT_NE(
      text.find("   (prop usecustomfont 1)(prop font (choosefont (prop color (colorref 0 0 255)) "
                "(prop point 90) (prop style \"Bold\")(prop logfont (logfont (prop height -12) "
                "(prop width 0) (prop escapement 0) (prop orientation 0) (prop weight 700) (prop "
                "italic 1) (prop underline 0) (prop strikeout 0) (prop charset 0) (prop "
                "outPrecision 0) (prop clipPrecision 0) (prop quality 0) (prop PitchAndFamily 0) "
                "(prop facename \"Arial\")))))(prop thickness"),
      std::string::npos)
      << text;
}

TEST_F(SymbolGraphics, TextFieldBoundsGrowToAThirdOfTheMeasuredText) {
  TTextField field(0, 0, 10, 10, "x");
  // A third of the measured 60 by 15 is 20 by 5. Each dimension takes the larger of that and the
  // box, so the width becomes 20 and the height stays 10.
  field.SetDisplayRect(CRect{0, 0, 60, 15});
  EXPECT_EQ(field.GetBounds(), (CRect{0, 0, 20, 10}));
  // Layer text keeps its plain box, whatever was measured.
  field.SetLayerFlag(1);
  EXPECT_EQ(field.GetBounds(), (CRect{0, 0, 10, 10}));
  EXPECT_TRUE(field.IsLayerText());
}

TEST_F(SymbolGraphics, TextFieldQuarterTurn) {
  // A field that may not rotate moves its centre only: (20, 5) goes to (-5, 20), and the size of
  // 20 by 10 stays, giving -15 to 5 and 15 to 25.
  TTextField upright(10, 0, 30, 10, "T");
  upright.SetRotateable(false);
  upright.Rotate90(0, 0);
  EXPECT_EQ(upright.GetBox(), (CRect{-15, 15, 5, 25}));
  EXPECT_EQ(upright.GetRotation(), 0);

  // A rotatable field turns box and measured rectangle alike, so width and height trade places,
  // and the rotation grows by 900 for the quarter turn.
  TTextField turned(0, 0, 20, 10, "T");
  turned.SetDisplayRect(CRect{0, 0, 30, 10});
  turned.Rotate90(0, 0);
  EXPECT_EQ(turned.GetBox(), (CRect{-10, 0, 0, 20}));
  EXPECT_EQ(turned.GetDisplayRect(), (CRect{-10, 0, 0, 30}));
  EXPECT_EQ(turned.GetRotation(), 900);
}

TEST_F(SymbolGraphics, TextFieldHandlesAndHits) {
  TTextField field(0, 0, 10, 10, "T");
  // Larger than the box on purpose: handles and hits are expected on the measured rectangle, not
  // on the 10 by 10 box.
  field.SetDisplayRect(CRect{0, 0, 30, 12});
  EXPECT_EQ(field.HitTestHandle(0, 30, 12), 0);  // not selected
  field.SetMark(1);
  EXPECT_EQ(field.HitTestHandle(0, 30, 12), 4);
  // Slightly outside the corner (30, 0), so handles have some tolerance.
  EXPECT_EQ(field.HitTestHandle(0, 31, -2), 2);
  EXPECT_EQ(field.HitTestHandle(0, 15, 0), 0);  // no side handles
  field.SetMark(0);
  EXPECT_TRUE(field.HitTest(0, 29, 11, 0));
  // The right edge of the measured rectangle is outside, while 29 just above is still inside.
  EXPECT_FALSE(field.HitTest(0, 30, 5, 0));
  field.MoveHandle(4, 3, 5);
  EXPECT_EQ(field.GetBox(), (CRect{0, 3, 10, 10}));
}

TEST_F(SymbolGraphics, TextFieldScaleAndImport) {
  TTextField field(10, 10, 30, 20, "T");
  // Saved bounds scale about the origin, unlike the box, which keeps its corner (10, 10) and
  // halves its size.
  field.SetSavedBounds(CRect{0, 0, 10, 10});
  field.GetFontChoice().logFont = std::make_unique<common::LogFont>();
  // An odd height shows the rounding: -21 x 0.5 is -10.5, which is cut toward zero to -10.
  field.GetFontChoice().logFont->height = -21;
  field.Scale(0.5);
  EXPECT_EQ(field.GetBox(), (CRect{10, 10, 20, 15}));
  // The field was not measured before; after scaling, its display rectangle equals the new box.
  EXPECT_EQ(field.GetDisplayRect(), (CRect{10, 10, 20, 15}));
  EXPECT_EQ(field.GetSavedBounds(), (CRect{0, 0, 5, 5}));
  EXPECT_EQ(field.GetFontChoice().logFont->height, -10);

  Graphics().importOriginX = 0;
  Graphics().importOriginY = 0;
  TTextField imported(0, 0, 0, 0, "T");
  imported.ConvertImported(0, 0);  // point size 0 gives d = 0
  EXPECT_EQ(imported.GetBox().top, imported.GetBox().bottom);
  EXPECT_EQ(imported.GetRotation(), 0);
  EXPECT_EQ(imported.GetDisplayRect(), kUnmeasured);

  TTextField side(0, 0, 0, 0, "T");
  // A raw rotation of 270 is expected as 900 after the import, while the unrotated field above
  // stays at 0.
  side.SetRotation(270);
  side.ConvertImported(0, 0);
  EXPECT_EQ(side.GetRotation(), 900);
}

TEST_F(SymbolGraphics, TextFieldArchiveByVersion) {
  TTextField field(1, 2, 30, 40, "Vout");
  field.SetUseCustomFont(1);
  common::LogFont font;
  font.height = -9;
  font.SetFaceName("Courier New");
  field.SetCustomFont(font, MakeColorRef(1, 2, 3));
  field.SetDisplayRect(CRect{1, 2, 50, 60});
  field.SetSavedBounds(CRect{7, 7, 8, 8});

  auto current = ArchiveRoundTrip(field, ModelContext::kWriteVersion);
  EXPECT_EQ(current->GetText(), "Vout");
  // The shown text is filled from the stored text on reading.
  EXPECT_EQ(current->GetDisplayText(), "Vout");
  EXPECT_EQ(current->GetBox(), (CRect{1, 2, 30, 40}));
  EXPECT_EQ(current->GetDisplayRect(), kUnmeasured);  // measured again at the next drawing
  EXPECT_EQ(current->GetSavedBounds(), (CRect{7, 7, 8, 8}));
  ASSERT_TRUE(current->GetFontChoice().logFont);
  EXPECT_EQ(current->GetFontChoice().logFont->faceName, "Courier New");
  EXPECT_EQ(current->GetFontChoice().color, MakeColorRef(1, 2, 3));

  // The field still has its custom font when written, but reading as version 30 leaves both the
  // flag and the font unset; the text itself must survive.
  auto v30 = OldRecordRoundTrip(field, 30);
  EXPECT_FALSE(v30->UsesCustomFont());
  EXPECT_FALSE(v30->GetFontChoice().logFont);
  EXPECT_EQ(v30->GetText(), "Vout");

  // Version 97 does carry the font, yet the saved bounds come back empty instead of as (7, 7, 8,
  // 8).
  auto v97 = OldRecordRoundTrip(field, 97);
  EXPECT_TRUE(v97->UsesCustomFont());
  ASSERT_TRUE(v97->GetFontChoice().logFont);
  EXPECT_EQ(v97->GetFontChoice().logFont->height, -9);
  EXPECT_EQ(v97->GetSavedBounds(), (CRect{0, 0, 0, 0}));
}

TEST_F(SymbolGraphics, TextFieldRotationPairCarriesTheLayerFlag) {
  TTextField field(0, 0, 1, 1, "L");
  field.SetRotation(900);
  field.SetLayerFlag(1);
  // Set by hand because the rotation is written on its own here, outside the round-trip helper.
  Context().fileVersionWritten = 130;
  platform::Archive out;
  field.WriteRotation(out);
  EXPECT_EQ(out.Bytes().size(), 8u);
  Context().fileVersionRead = 130;
  platform::Archive in(out.Bytes());
  // Default-made, so both the rotation and the layer flag have to come from the archive.
  TTextField back;
  back.ReadRotation(in);
  EXPECT_EQ(back.GetRotation(), 900);
  EXPECT_EQ(back.GetLayerFlag(), 1);
}

// Records every text run a painter draws, with the top-left anchor it was drawn at.
struct TextRun {
  QString text;
  QPointF anchor;
};

// A paint engine that draws nothing and keeps only text. Claiming all features makes QPainter hand
// text and transformation over directly instead of emulating them; the empty overrides swallow the
// other drawing.
class RecordingEngine : public QPaintEngine {
 public:
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    // Qt passes the baseline position. Taking off the ascent gives the top of the run, and mapping
    // it through the transform afterwards yields device coordinates for turned text too.
    const int ascent = QFontMetrics(item.font()).ascent();
    runs.push_back({item.text(), painter()->transform().map(QPointF(p.x(), p.y() - ascent))});
  }
  Type type() const override { return QPaintEngine::User; }
  std::vector<TextRun> runs;
};

// A device of fixed size and resolution, so that text comes out independent of the screen the
// tests run on.
class RecordingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  // Mutable because paintEngine is const but has to return a pointer through which the engine can
  // be changed.
  mutable RecordingEngine engine;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight:
        return 2000;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // This metric wants the ratio multiplied by Qt's fixed scale, so the scale itself stands
        // for a ratio of 1.
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default:
        return 0;
    }
  }
};

TEST_F(SymbolGraphics, TurnedMultiLineTextIsDrawnLineByLine) {
  // Both kinds of line end occur in the text, and each must split it without leaving a carriage
  // return in a run.
  TTextField field(100, 100, 200, 150, "A\r\nB\nC");
  field.SetRotation(900);
  field.SetDisplayRect(CRect{0, 0, 10, 10});
  // Turned text takes the line height from this shared setting, so the test fixes it to get known
  // anchors.
  SymbolText().textLineHeight = 10;
  RecordingDevice device;
  {
    QPainter painter(&device);
    field.DrawScaled(4, 0, &painter, 1.0, 0, 0);
  }
  const auto& runs = device.engine.runs;
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "A");
  // The first line starts at the right edge of the box; with line height 10 each further line
  // stands 12 units to the left: 200, 188, 176.
  EXPECT_EQ(runs[0].anchor, QPointF(200, 100));
  EXPECT_EQ(runs[1].text, "B");
  EXPECT_EQ(runs[1].anchor, QPointF(188, 100));
  EXPECT_EQ(runs[2].text, "C");
  EXPECT_EQ(runs[2].anchor, QPointF(176, 100));
  // The drawing replaces the rectangle set beforehand by the box.
  EXPECT_EQ(field.GetDisplayRect(), (CRect{100, 100, 200, 150}));
}

TEST_F(SymbolGraphics, UprightTextSetsTheSharedLineHeight) {
  TTextField field(10, 10, 20, 20, "X");
  RecordingDevice device;
  {
    QPainter painter(&device);
    field.DrawScaled(4, 0, &painter, 1.0, 0, 0);
    // Read while the painter is still active, after the drawing has chosen its font. A quarter is
    // added in whole numbers, so a height of 18 would give 22.
    const int h = QFontMetrics(painter.font()).height();
    EXPECT_EQ(SymbolText().textLineHeight, h + h / 4);
    EXPECT_EQ(field.GetDisplayRect().bottom, 10 + h + h / 4);
  }
  ASSERT_EQ(device.engine.runs.size(), 1u);
  EXPECT_EQ(device.engine.runs[0].text, "X");
}

TEST_F(SymbolGraphics, HiddenOrLayerTextIsNotDrawnAndForgetsItsMeasure) {
  TTextField field(10, 10, 20, 20, "X");
  field.SetShown(false);
  RecordingDevice device;
  {
    QPainter painter(&device);
    field.DrawScaled(4, 0, &painter, 1.0, 0, 0);
  }
  EXPECT_TRUE(device.engine.runs.empty());
  // Text that is not drawn must not leave a measured rectangle behind.
  EXPECT_EQ(field.GetDisplayRect(), kUnmeasured);
}

TEST_F(SymbolGraphics, ValueFieldBlankedOutWhileValuesAreNotShown) {
  QImage image(200, 100, QImage::Format_RGB32);
  // Black ground, so that the white box can be told from pixels not touched.
  image.fill(Qt::black);
  TTextField field(10, 10, 100, 40, "[value]");
  field.SetDisplayText("10k");
  field.SetDisplayRect(CRect{10, 10, 100, 40});
  CCktDoc* doc = reinterpret_cast<CCktDoc*>(&image);  // only compared, never used
  field.SetDocument(doc);
  // The shared hook reports phase 0 for any document, the phase in which values are not shown.
  SymbolText().valuePhase = [](const CCktDoc*) { return 0; };
  {
    QPainter painter(&image);
    field.DrawScaled(4, 0, &painter, 1.0, 0, 0);
  }
  // A borderless white box and white text: nothing but white inside the box.
  EXPECT_EQ(image.pixel(50, 30) & 0xFFFFFF, 0xFFFFFFu);
  // The corner pixel would show a border if one were drawn.
  EXPECT_EQ(image.pixel(10, 10) & 0xFFFFFF, 0xFFFFFFu);
  // Outside the box the ground must stay black.
  EXPECT_EQ(image.pixel(150, 80) & 0xFFFFFF, 0u);
}

TEST_F(SymbolGraphics, TextFieldEqualityAndCopy) {
  TTextField a(0, 0, 10, 10, "R1");
  TTextField b(a);
  EXPECT_TRUE(a.IsEqual(b));
  // Only the shown text changes, which is enough to make the fields unequal.
  b.SetDisplayText("R2");
  EXPECT_FALSE(a.IsEqual(b));
  // The same box, but another class: equality has to look at the type in both of its senses,
  // although a text field answers as a rectangle.
  TRectangle box(0, 0, 10, 10);
  EXPECT_FALSE(a.IsEqual(box));
  a.GetFontChoice().logFont = std::make_unique<common::LogFont>();
  // The caller owns the clone, hence the smart pointer around the result.
  std::unique_ptr<CElementInList> clone(a.Clone());
  auto* copy = dynamic_cast<TTextField*>(clone.get());
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(copy->GetFontChoice().logFont);
  // The font record must be copied, not shared; with two owners of one record a change in one
  // field would reach the other.
  EXPECT_NE(copy->GetFontChoice().logFont.get(), a.GetFontChoice().logFont.get());
}

TEST_F(SymbolGraphics, MeasuringTakesTheFieldsFont) {
  TTextField field(10, 10, 20, 20, "R1");
  field.MeasureText(nullptr, 1);  // modes 1 and 2 take the box at device scale
  // Without a painter in mode 1 the result is the box times three: 10 to 30 and 20 to 60.
  EXPECT_EQ(field.GetDisplayRect(), (CRect{30, 30, 60, 60}));
  common::LogFont font;
  font.height = -2;
  font.SetFaceName("DejaVu Sans");
  field.SetCustomFont(font, 0);
  field.SetUseCustomFont(1);
  field.MeasureText(nullptr, 0);
  // The expected font is built at eight times the height, -2 to -16. Both sides ask for the same
  // face, so the comparison holds even where it is substituted.
  QFont q = common::MakeQFont(common::LogFont{font.height * 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "DejaVu Sans"});
  const QFontMetrics fm(q);
  EXPECT_EQ(field.GetDisplayRect(),
            (CRect{30, 30, 30 + fm.horizontalAdvance("R1"), 30 + fm.height()}));
  EXPECT_EQ(field.GetFontChoice().logFont->height, -2);  // the field's own record is unchanged

  TTextField turned(10, 10, 20, 20, "");
  turned.SetRotation(900);
  turned.MeasureText(nullptr, 1);
  // Empty text is measured as a single blank.
  EXPECT_EQ(turned.GetDisplayText(), " ");
  // For the turned field the box is taken as it is, not times three.
  EXPECT_EQ(turned.GetDisplayRect(), (CRect{10, 10, 20, 20}));
}

// --- Symbol pin ----------------------------------------------------------------------------

TEST_F(SymbolGraphics, NewPinBlock) {
  CPin pin;
  // A new pin has an empty name and starts at (1, 1), not at the origin.
  EXPECT_EQ(pin.WriteText(),
            "  (symbolpin (prop name \"\") (prop location (point 1 1))" + kNewCommon + ")\n");
  EXPECT_EQ(pin.GetShapeType(), kShapePin);
  EXPECT_TRUE(pin.IsPin());
  EXPECT_FALSE(pin.IsFilled());
}

TEST_F(SymbolGraphics, PinEqualityComparesNamesExactly) {
  CPin a("a"), b("A"), c("a");
  // The names differ only in case, so a comparison that ignores case would fail here.
  EXPECT_FALSE(a.IsEqual(b));
  EXPECT_TRUE(a.IsEqual(c));
  c.SetLocation(5, 5);
  EXPECT_FALSE(a.IsEqual(c));
}

TEST_F(SymbolGraphics, PinScaleImportAndTurn) {
  CPin pin(10, 21);
  pin.Scale(0.5);
  // The coordinate 21 x 0.5 = 10.5 is cut to 10.
  EXPECT_EQ(pin.GetLocation(), (CPoint{5, 10}));
  pin.ConvertImported(0, 0);  // no raw location: stays
  EXPECT_EQ(pin.GetLocation(), (CPoint{5, 10}));
  Graphics().importOriginX = 1000;
  Graphics().importOriginY = 5000;
  // With a raw location set, the conversion uses it and drops the present (5, 10): 1794 - 1000 =
  // 794 raw units become 1.
  pin.SetRawLocation(CPoint{1794, 5000});
  pin.ConvertImported(0, 0);
  EXPECT_EQ(pin.GetLocation(), (CPoint{1, 0}));
  CPin turned(10, 0);
  turned.Rotate90(0, 0);
  EXPECT_EQ(turned.GetLocation(), (CPoint{0, 10}));
  // Taken first, because the test asks only for the 900 that swapping adds, whatever the turn
  // before did to the value.
  const int before = turned.GetRotation();
  turned.SwapAxes(0, 0);
  EXPECT_EQ(turned.GetRotation(), before + 900);
  // Swapping about the origin is expected to leave this point where the turn put it.
  EXPECT_EQ(turned.GetLocation(), (CPoint{0, 10}));
}

TEST_F(SymbolGraphics, PinNameFontEscapement) {
  CPin pin;
  pin.SetRotation(900);
  common::LogFont font;
  // A value unlike the default font's 3, so that the output being written can be seen.
  int previous = 7;
  SymbolText().defaultPinFont.escapement = 3;
  pin.MakeNameFont(font, previous, 900, false);
  EXPECT_EQ(font.escapement, -1800);
  EXPECT_EQ(previous, 3);

  // With a document font the escapement follows the pin only while it is rotatable.
  int doc = 0;
  Context().currentDocument = reinterpret_cast<CCktDoc*>(&doc);
  // The hook ignores its argument; the address set above only serves as a document that is not
  // null.
  SymbolText().pinNameFont = [](const CCktDoc*) -> std::optional<common::LogFont> {
    common::LogFont f;
    f.height = 2;
    f.width = 1;
    return f;
  };
  pin.MakeNameFont(font, previous, 900, false);
  EXPECT_EQ(font.escapement, -1800);
  // The document font's height of 2 comes back negated and eight times as large.
  EXPECT_EQ(font.height, -16);
  pin.SetRotateable(false);
  pin.MakeNameFont(font, previous, 900, false);
  // A pin that may not rotate keeps its name level, although its own rotation is still 900.
  EXPECT_EQ(font.escapement, 0);
}

}  // namespace
}  // namespace skemora
