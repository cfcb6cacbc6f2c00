// The symbol pin graphic: hit tests, the cursor, drawing at a zoom, labels, the archive record.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <string>
#include <vector>

#include "platform/GuiTestSupport.h"
#include "platform/Archive.h"
#include "skemora/CPin.h"
#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace skemora {
namespace {

using platform::testing::EnsureGuiApplication;

// One rectangle as it reached the paint engine, with the pen in force at that moment. CPin::Draw
// paints through a QPainter on PinRecordingDevice, the engine behind it appends to its lists, and
// the tests read those lists once the painter's scope has closed. Exact coordinates and pen styles
// can be compared this way without looking at pixels.
struct DrawnRect {
  QRect rect;
  Qt::PenStyle style;
  int width;
  QColor color;
};

struct DrawnText {
  QString text;
  QPoint topLeft;
};

// Records rectangles with the pen they were drawn with, and texts at their top-left corner.
class PinRecordingEngine : public QPaintEngine {
 public:
  // AllFeatures keeps QPainter from emulating what an engine lacks, so shapes arrive here as they
  // were drawn and are not broken up or rasterised first.
  PinRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    // Qt reports state as changes, and the pen in state is meant to be read when its flag is set.
    // The last pen is kept because later rectangles may come without a new one.
    if (state.state() & QPaintEngine::DirtyPen) pen = state.pen();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  // QPainter may deliver a rectangle through the integer or the floating-point overload. Both
  // record it and neither calls the other, so one drawn rectangle gives one entry.
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i)
      this->rects.push_back({rects[i], pen.style(), pen.width(), pen.color()});
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i)
      this->rects.push_back({rects[i].toRect(), pen.style(), pen.width(), pen.color()});
  }
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    // Qt hands over the left end of the baseline. Taking off the font's ascent moves it up to the
    // top of the text, the corner that the label test compares.
    const int ascent = QFontMetrics(item.font()).ascent();
    texts.push_back({item.text(), QPointF(p.x(), p.y() - ascent).toPoint()});
  }
  Type type() const override { return QPaintEngine::User; }
  QPen pen;
  std::vector<DrawnRect> rects;
  std::vector<DrawnText> texts;
};

class PinRecordingDevice : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  mutable PinRecordingEngine engine;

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
        // Qt reads this metric as a fixed-point number, so a ratio of 1 is reported as 1 times the
        // scale. A plain 1 would mean a tiny fraction.
        return 1 * QPaintDevice::devicePixelRatioFScale();
      default:
        return 0;
    }
  }
};

class PinGraphic : public ::testing::Test {
 protected:
  void SetUp() override { EnsureGuiApplication(); }
};

TEST_F(PinGraphic, RectangleHoldsTheLeftAndTopEdgesOnly) {
  CPin pin(10, 20);
  EXPECT_TRUE(pin.IsInRect(CRect{10, 20, 30, 40}));  // left and top edge
  EXPECT_FALSE(pin.IsInRect(CRect{0, 0, 10, 40}));   // right edge
  EXPECT_FALSE(pin.IsInRect(CRect{0, 0, 30, 20}));   // bottom edge
  EXPECT_TRUE(pin.IsInRect(CRect{0, 0, 11, 21}));
  EXPECT_TRUE(pin.IntersectsRect(CRect{10, 20, 11, 21}));
}

TEST_F(PinGraphic, NearnessIsTheEuclideanDistance) {
  CPin pin(10, 20);
  // The limit itself counts as near: tolerance 0 accepts the exact point, and the 3-4-5 triangle
  // below gives a distance of just 5.
  EXPECT_TRUE(pin.IsNear(10, 20, 0));
  EXPECT_FALSE(pin.IsNear(11, 20, 0));
  EXPECT_FALSE(pin.IsNear(10, 19, 0));
  EXPECT_TRUE(pin.IsNear(13, 24, 5));   // distance 5
  EXPECT_FALSE(pin.IsNear(14, 24, 5));  // sqrt(32) > 5
  EXPECT_TRUE(pin.HitTest(0, 13, 24, 5));
}

TEST_F(PinGraphic, OnlyTheExactLocationSetsTheCursor) {
  CPin pin(10, 20);
  Graphics().cursorResource = 7;
  EXPECT_FALSE(pin.SetCursorAt(11, 20));
  EXPECT_FALSE(pin.SetCursorAt(10, 21));
  EXPECT_EQ(Graphics().cursorResource, 7);
  EXPECT_TRUE(pin.SetCursorAt(10, 20));
  EXPECT_EQ(Graphics().cursorResource, 134);
}

TEST_F(PinGraphic, DrawingAtAZoomRecordsTheSquareAndItsPen) {
  struct Case {
    bool selected;
    int drawType, drawMode;
    bool draws;
    Qt::PenStyle style;
  };
  const Case cases[] = {
      {false, 4, 4, true, Qt::SolidLine},  {true, 4, 4, true, Qt::DotLine},
      {false, 4, 0, true, Qt::SolidLine},  {false, 4, 3, false, Qt::SolidLine},
      {false, 3, 4, false, Qt::SolidLine}, {false, 5, 4, false, Qt::SolidLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drawType) + "/" + std::to_string(c.drawMode) +
                 (c.selected ? " selected" : ""));
    CPin pin(40, 40);
    pin.SetColor(MakeColorRef(0, 0, 255));  // the square is black whatever the pin's colour
    pin.SetMark(c.selected ? 1 : 0);
    PinRecordingDevice device;
    {
      QPainter painter(&device);
      pin.Draw(c.drawType, c.drawMode, &painter, 0.5, 0, 0);
    }
    if (!c.draws) {
      EXPECT_TRUE(device.engine.rects.empty());
      continue;
    }
    ASSERT_EQ(device.engine.rects.size(), 1u);
    const DrawnRect& r = device.engine.rects[0];
    // (19, 19) to (22, 22), right and bottom excluded.
    EXPECT_EQ(r.rect, QRect(19, 19, 2, 2));
    EXPECT_EQ(r.style, c.style);
    EXPECT_EQ(r.width, 0);
    EXPECT_EQ(r.color, QColor(Qt::black));
  }
}

TEST_F(PinGraphic, TheSquareLandsOnTheImage) {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  CPin pin(40, 40);
  {
    QPainter painter(&image);
    pin.Draw(4, 4, &painter, 0.5, 0, 0);
  }
  for (int y = 17; y <= 23; ++y)
    for (int x = 17; x <= 23; ++x) {
      // An outline of QRect(19, 19, 2, 2) covers pixels 19 to 21, because stroking adds one pixel
      // to the width and height. That leaves eight black pixels around a white centre at (20, 20);
      // the probes reach two pixels further out to catch strays.
      const bool edge = (x >= 19 && x <= 21 && y >= 19 && y <= 21) && !(x == 20 && y == 20);
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      EXPECT_EQ((image.pixel(x, y) & 0xFFFFFF) == 0, edge);
    }
}

TEST_F(PinGraphic, ASelectedPinInModeZeroUsesThePenItIsGiven) {
  CPin pin(40, 40);
  pin.SetMark(1);
  PinRecordingDevice device;
  {
    QPainter painter(&device);
    // Green and dashed differ from the black dotted pen of a selected pin in mode 4, so finding
    // them in the recording shows that Draw left the painter's pen in place.
    painter.setPen(QPen(Qt::green, 0, Qt::DashLine));
    pin.Draw(4, 0, &painter, 0.5, 0, 0);
  }
  ASSERT_EQ(device.engine.rects.size(), 1u);
  EXPECT_EQ(device.engine.rects[0].style, Qt::DashLine);
  EXPECT_EQ(device.engine.rects[0].color, QColor(Qt::green));
}

TEST_F(PinGraphic, LabelsStandBesideThePinByTheReferencePoint) {
  struct Case {
    int refX, refY;
    QPoint at;
  };
  // The pin at (200, 100), zoom 1.
  const Case cases[] = {
      {200, 0, QPoint(104, 4)},   // same x as the reference
      {0, 100, QPoint(152, 28)},  // same y
      {0, 0, QPoint(212, 4)},     // neither
  };
  // The text's corner lies at (-96, -96) from the pin when the reference shares its x, (-48, -72)
  // when it shares its y, and (+12, -96) otherwise. For the first case 200 - 96 = 104 and 100 - 96
  // = 4.
  for (const Case& c : cases) {
    CPin pin(200, 100);
    PinRecordingDevice device;
    {
      QPainter painter(&device);
      pin.DrawLabel(4, 4, &painter, 1.0, 20, c.refX, c.refY, "A1");
    }
    ASSERT_EQ(device.engine.texts.size(), 1u);
    EXPECT_EQ(device.engine.texts[0].text, "A1");
    EXPECT_EQ(device.engine.texts[0].topLeft, c.at);
  }
  CPin selected(200, 100);
  selected.SetMark(1);
  PinRecordingDevice device;
  {
    QPainter painter(&device);
    selected.DrawLabel(3, 4, &painter, 1.0, 20, 0, 0, "A1");
  }
  EXPECT_TRUE(device.engine.texts.empty());
}

TEST_F(PinGraphic, TheLabelRectangleGrowsWithTheName) {
  CPin pin(100, 100);
  EXPECT_EQ(pin.GetLabelRect(nullptr, nullptr), (CRect{92, 92, 140, 115}));
  pin.SetName("A_LONG_PIN_NAME");
  common::LogFont font;
  font.height = 20;
  const CRect measured = pin.GetLabelRect(nullptr, &font);
  EXPECT_EQ(measured.left, 92);
  EXPECT_EQ(measured.top, 92);
  EXPECT_GT(measured.right, 140);
  EXPECT_EQ(font.width, 0);  // the caller's record stays
}

class PinRecordingWindow : public GraphicWindow {
 public:
  void InvalidateRect(const CRect& r, bool erase) override {
    rects.push_back(r);
    erased = erase;
  }
  std::vector<CRect> rects;
  bool erased = false;
};

TEST_F(PinGraphic, InvalidatesTheSquareAroundItsLocation) {
  CPin pin(10, 20);
  PinRecordingWindow window;
  pin.Invalidate(&window, nullptr, true);
  ASSERT_EQ(window.rects.size(), 1u);
  // The square reaches 4 units to either side: 10 - 4 = 6 and 10 + 4 = 14, 20 - 4 = 16 and 20 + 4
  // = 24.
  EXPECT_EQ(window.rects[0], (CRect{6, 16, 14, 24}));
  EXPECT_TRUE(window.erased);
}

TEST_F(PinGraphic, ArchiveRecordWithALongNameReadsBackAndEveryPrefixFails) {
  // Both coordinates lie outside the 16-bit range, so a record that narrowed them would not read
  // back equal.
  CPin pin(-70000, 123456);
  pin.SetName(std::string(300, 'p'));
  pin.SetDatabaseID(44);
  Context().fileVersionWritten = ModelContext::kWriteVersion;
  platform::Archive out;
  pin.Serialize(out);
  // After the graphic's record: two 32-bit words, then 0xFF and a 16-bit length of 300.
  platform::Archive base;
  TGraphicObject plain;
  plain.Serialize(base);
  const std::string& bytes = out.Bytes();
  // The plain graphic's record gives the offset where the pin's own bytes start, so the test need
  // not know that length.
  const std::size_t at = base.Bytes().size();
  ASSERT_EQ(bytes.size(), at + 8 + 3 + 300);
  // char may be signed, in which case the raw byte 0xFF would compare as -1; hence the casts. The
  // length is stored low byte first: 300 is 0x012C, so 0x2C and then 0x01.
  EXPECT_EQ(static_cast<unsigned char>(bytes[at + 8]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[at + 9]), 300 & 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[at + 10]), 300 >> 8);

  Context().fileVersionRead = ModelContext::kWriteVersion;
  platform::Archive in(bytes);
  CPin back;
  back.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  // IsEqual holds although one pin has database ID 44 and the other -1, so the ID takes no part in
  // the comparison.
  EXPECT_TRUE(back.IsEqual(pin));
  EXPECT_EQ(back.GetLocation(), (CPoint{-70000, 123456}));
  EXPECT_EQ(back.GetDatabaseID(), -1);  // not part of the record

  for (std::size_t n = 0; n < bytes.size(); ++n) {
    platform::Archive cut(bytes.substr(0, n));
    CPin partial;
    EXPECT_THROW(partial.Serialize(cut), platform::ArchiveError) << n;
  }
}

}  // namespace
}  // namespace skemora
