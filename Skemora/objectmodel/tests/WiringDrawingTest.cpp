// Drawing of segments, vertices and the live values over them, into images.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "WiringFixture.h"
#include "skemora/LiveValueColours.h"
#include "skemora/ViewSeam.h"

namespace skemora {
namespace {

using testing::Circuit;

// The view answers drawing asks for, with the areas it was asked to invalidate.
class RecordingView final : public ViewSeam {
 public:
  double GetZoomFactor() const override { return zoom; }
  int GetOutputTarget() const override { return outputTarget; }
  int GetDrawingState() const override { return drawingState; }
  bool IsSelectionOutlineShown() const override { return outlineShown; }
  const CLetter* GetResizingLabel() const override { return nullptr; }
  // Device and document coordinates are the same here, so the tests can pass document points
  // straight to At().
  CRect ToDevice(const CRect& r) const override { return r; }
  CPoint ToDevice(CPoint p) const override { return p; }
  // Nothing is repainted; each request is stored with its erase flag for the test to compare.
  void InvalidateRect(const CRect& r, bool erase) override { invalidated.push_back({r, erase}); }
  bool DrawWireBetween(QPainter*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       bool) override {
    return false;
  }
  void RenameNetAt(CVertex*, const std::string&) override {}
  bool EditWireName(std::string&) override { return false; }
  bool EditTextField(const std::string&, std::string&) override { return false; }

  double zoom = 1.0;
  int outputTarget = 0;
  int drawingState = 0;
  bool outlineShown = false;
  std::vector<std::pair<CRect, bool>> invalidated;
};

constexpr QRgb kWiringWhite = 0xFFFFFFFF;
// An image pixel of a colour reference (0x00BBGGRR).
QRgb Pixel(std::uint32_t c) {
  // The outer colour bytes swap places and alpha is set: 0xFF0000, blue as a colour reference,
  // becomes 0xFF0000FF.
  return 0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// Each test gets a white 200 by 200 image and an empty document whose drawing questions go to the
// recording view. Changing a field of the view changes the answer for the next draw.
class WiringDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    image = QImage(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    c.doc.m_pViewSeam = &view;
  }
  // Alpha is forced on so that the result compares equal to Pixel() and kWiringWhite, which both
  // carry 0xFF there.
  QRgb At(int x, int y) const { return image.pixel(x, y) | 0xFF000000; }
  // The range is half open, so columns 10 to 150 hold 140 pixels, the count a solid line must
  // reach.
  int CountOnRow(int y, int x0, int x1, QRgb colour) const {
    int n = 0;
    for (int x = x0; x < x1; ++x) n += At(x, y) == colour;
    return n;
  }
  template <class F>
  void Paint(F f) {
    // The painter ends with this scope, so painting on the image is finished before a test reads
    // pixels, copies the image or fills it again.
    QPainter painter(&image);
    f(&painter);
  }

  Circuit c;
  RecordingView view;
  QImage image;
};

TEST(LiveValueColours, HighlightNodeVoltageAndArrowSizes) {
  EXPECT_EQ(HighlightColour(0xFF0000), 0x7F007Fu);  // (0, 0, 255) -> (127, 0, 127)
  EXPECT_EQ(HighlightColour(0x0000FF), 0x00007Fu);  // red: blue below 128 gives 255 - 0
  EXPECT_EQ(HighlightColour(0xFFFFFF), 0x7F7F7Fu);  // all high: red itself
  // Red 0x40 is 64, and (255 - 64) / 2 = 95 = 0x5F; the two high parts are just halved to 127.
  EXPECT_EQ(HighlightColour(0xFFFF40), 0x7F7F5Fu);  // red below 128 with blue and green high

  // Positive voltages go to the red byte and negative ones to the blue, with full colour reached
  // at a magnitude of 1.
  EXPECT_EQ(NodeVoltageColour(0.5), 0x00007Fu);
  EXPECT_EQ(NodeVoltageColour(1.2), 0x0000FFu);
  EXPECT_EQ(NodeVoltageColour(-1.5), 0xFF0000u);
  EXPECT_EQ(NodeVoltageColour(-0.25), 0x3F0000u);
  EXPECT_EQ(NodeVoltageColour(1.0), 0x0000FFu);

  EXPECT_EQ(BranchArrowLength(0.0, 0.0, 10.0), 0.0);    // at the minimum: shrinks to its centre
  // The result is exactly 3.0, so a tiny current is lifted to the minimum length and not added on
  // top of it.
  EXPECT_EQ(BranchArrowLength(0.01, 0.0, 10.0), 3.0);   // just above: the shortest arrow
  EXPECT_EQ(BranchArrowLength(-1.0, 0.0, 10.0), -3.0);  // below: turned round
  EXPECT_EQ(BranchArrowLength(10.0, 0.0, 10.0), 12.0);
  // An empty range, with minimum equal to maximum, must give 0 and not divide by its zero width.
  EXPECT_EQ(BranchArrowLength(5.0, 2.0, 2.0), 0.0);
  EXPECT_EQ(BranchArrowColour(5, 0, 10), 0x00007Fu);
  // Values above the maximum stop at full red, and an empty range gives black.
  EXPECT_EQ(BranchArrowColour(50, 0, 10), 0x0000FFu);
  EXPECT_EQ(BranchArrowColour(50, 3, 3), 0u);
}

TEST_F(WiringDrawing, SegmentInItsColourAndSelectedDottedInTheHighlight) {
  c.doc.m_segmentColor = 0xFF0000;  // blue
  CSegment* s = c.Segment(c.Vertex(10, 50), c.Vertex(150, 50));
  Paint([&](QPainter* dc) { s->Draw(dc, &c.doc, 4, 0); });
  EXPECT_EQ(CountOnRow(50, 10, 150, Pixel(0xFF0000)), 140);
  image.fill(Qt::white);
  // The highlight expected next is HighlightColour(0xFF0000), which is 0x7F007F.
  s->SetMark(1);
  Paint([&](QPainter* dc) { s->Draw(dc, &c.doc, 4, 0); });
  const int lit = CountOnRow(50, 10, 150, Pixel(0x7F007F));
  // The exact count depends on how the dotted pen is rastered, so only loose bounds are set. The
  // sum that follows is strict: every pixel is either highlight or white, with no third colour.
  EXPECT_GT(lit, 20);
  EXPECT_LT(lit, 120);  // gaps between the dots
  EXPECT_EQ(lit + CountOnRow(50, 10, 150, kWiringWhite), 140);
  // Printing draws selected wiring in black, solid.
  image.fill(Qt::white);
  // The segment is still marked; the change of the last argument from 0 to 2 alone turns off the
  // dots and the highlight.
  Paint([&](QPainter* dc) { s->Draw(dc, &c.doc, 4, 2); });
  EXPECT_EQ(CountOnRow(50, 10, 150, Pixel(0)), 140);
}

TEST_F(WiringDrawing, DigitalNetInItsLogicColour) {
  CWire* net = c.Wire("D");
  CBehPin pin;
  pin.pinClass = 2;
  net->AddModelPin(&pin);
  CVertex* a = c.Vertex(10, 20);
  CSegment* s = c.Segment(a, c.Vertex(100, 20));
  // The net index is put on one end vertex, not on the segment, so the segment has to find its net
  // through its ends.
  a->WireIndices() = {net->GetListIndex()};
  net->logicState = 1;
  c.doc.showDigitalState = 1;
  Paint([&](QPainter* dc) { s->Draw(dc, &c.doc, 4, 0); });
  EXPECT_EQ(At(50, 20), Pixel(c.doc.m_highLogicColor));
  net->logicState = 0;
  Paint([&](QPainter* dc) { s->Draw(dc, &c.doc, 4, 0); });
  EXPECT_EQ(At(50, 20), Pixel(c.doc.m_lowLogicColor));
  c.doc.showDigitalState = 0;
  Paint([&](QPainter* dc) { s->Draw(dc, &c.doc, 4, 0); });
  EXPECT_EQ(At(50, 20), Pixel(c.doc.m_segmentColor));
  // The pin is a local and dies before the fixture's document, so the net must let go of it first.
  net->RemoveModelPin(&pin);
}

TEST_F(WiringDrawing, SegmentInvalidationAndEraseByTheInversePen) {
  // The ends run from right to left on purpose: the rectangle must still come out ordered. With a
  // margin of 4, x runs from 20 - 4 = 16 to 100 + 4 = 104.
  CSegment* s = c.Segment(c.Vertex(100, 40), c.Vertex(20, 40));
  Paint([&](QPainter* dc) { s->Invalidate(nullptr, dc, true, &c.doc); });
  ASSERT_EQ(view.invalidated.size(), 1u);
  EXPECT_EQ(view.invalidated[0].first, (CRect{16, 36, 104, 44}));
  EXPECT_EQ(At(50, 40), Pixel(~c.doc.m_segmentColor & 0xFFFFFF));  // not-copy of the pen
}

TEST_F(WiringDrawing, PinDotOnlyWithShowPinVerticesJunctionDotAlways) {
  c.doc.m_vertexColor = 0x00FF00;
  const QRgb green = Pixel(0x00FF00);
  CVertex* lone = c.Vertex(50, 50);
  // The document has no parts, so this bare connection entry is what makes the vertex count as a
  // pin.
  lone->AppendConnection(0, 0, 0);
  c.doc.showPinVertex = 0;
  Paint([&](QPainter* dc) { lone->Draw(dc, &c.doc, 4, 0); });
  EXPECT_EQ(At(51, 51), kWiringWhite);
  c.doc.showPinVertex = 1;
  Paint([&](QPainter* dc) { lone->Draw(dc, &c.doc, 4, 0); });
  EXPECT_EQ(At(51, 51), green);
  // Two units are 2 * 8/3 = 5.3 pixels, so the dot starts near x = 44.7: 45 is inside and 43 is
  // outside.
  EXPECT_EQ(At(45, 51), green);  // the small dot: 2 units to the left at zoom 1 (f = 8/3)
  EXPECT_EQ(At(43, 51), kWiringWhite);

  c.doc.showPinVertex = 0;
  CVertex* joint = c.Vertex(120, 120);
  // One pin and two segments meet here, which makes a junction, and its dot is drawn although pin
  // dots are off.
  joint->AppendConnection(0, 0, 1);
  c.Segment(joint, c.Vertex(120, 190));
  c.Segment(joint, c.Vertex(190, 120));
  Paint([&](QPainter* dc) { joint->Draw(dc, &c.doc, 4, 0); });
  EXPECT_EQ(At(121, 121), green);
  // Three units are 3 * 8/3 = 8 pixels, so the dot starts near x = 112 and covers 113.
  EXPECT_EQ(At(113, 121), green);  // the junction dot reaches 3 units out

  // Two segments without a pin are a plain bend and get no dot.
  CVertex* corner = c.Vertex(20, 150);
  c.Segment(corner, c.Vertex(20, 190));
  c.Segment(corner, c.Vertex(60, 150));
  Paint([&](QPainter* dc) { corner->Draw(dc, &c.doc, 4, 0); });
  EXPECT_EQ(At(21, 151), kWiringWhite);
}

TEST_F(WiringDrawing, NodeVoltageRedrawSkippedOnlyForExclusiveOrWithinDistanceTwo) {
  CVertex* a = c.Vertex(10, 30);
  CSegment* s = c.Segment(a, c.Vertex(110, 30));
  (void)s;
  std::uint32_t last = kNoColour;
  Paint([&](QPainter* dc) { a->DrawNodeVoltage(dc, 0.5, -0.9, kRasterCopyPen, last); });
  EXPECT_EQ(last, 0x00007Fu);
  EXPECT_EQ(At(60, 30), Pixel(0x00007F));
  const QImage before = image;
  // 0.505 gives red 129: within distance 2 of the last colour.
  Paint([&](QPainter* dc) { a->DrawNodeVoltage(dc, 0.505, -0.9, kRasterNotXorPen, last); });
  EXPECT_EQ(image, before);
  // The last colour stays at what is really on the image. If it moved with each skipped redraw,
  // small steps could add up without being drawn.
  EXPECT_EQ(last, 0x00007Fu);
  Paint([&](QPainter* dc) { a->DrawNodeVoltage(dc, 0.505, -0.9, kRasterCopyPen, last); });
  EXPECT_EQ(last, 0x000081u);
  EXPECT_EQ(At(60, 30), Pixel(0x000081));
  // With the logarithmic option the logarithmic value colours the net.
  c.doc.m_useLogForVoltageNodeColor = 1;
  Paint([&](QPainter* dc) { a->DrawNodeVoltage(dc, 0.505, -0.9, kRasterCopyPen, last); });
  EXPECT_EQ(last, NodeVoltageColour(-0.9));
  EXPECT_EQ(At(60, 30), Pixel(NodeVoltageColour(-0.9)));
}

TEST_F(WiringDrawing, BranchArrowStoredDrawnAndLeftAloneWhenUnchanged) {
  CVertex* pinVertex = c.Vertex(20, 100);
  pinVertex->AppendConnection(0, 0, 0);
  CSegment* s = c.Segment(pinVertex, c.Vertex(180, 100));
  Paint([&](QPainter* dc) {
    // The first group of 10, 0, 10 decides the colour and the second the length, as the later call
    // with 0.01 shows: the arrow shrinks but stays full red.
    pinVertex->DrawBranchCurrent(dc, kRasterNotXorPen, true, 10, 0, 10, 10, 0, 10);
  });
  // The centre is the middle of the segment: (20 + 180) / 2 = 100.
  EXPECT_EQ(s->arrowCentreX, 100);
  EXPECT_EQ(s->arrowCentreY, 100);
  EXPECT_EQ(s->arrowSize, 12.0);
  EXPECT_EQ(s->arrowColour, 0x0000FFu);
  EXPECT_DOUBLE_EQ(s->arrowAngle1, M_PI / 4);
  EXPECT_EQ(At(100, 100), Pixel(0x0000FF));  // the chevron's point at the centre
  const QImage drawn = image;
  Paint([&](QPainter* dc) {
    pinVertex->DrawBranchCurrent(dc, kRasterNotXorPen, true, 10, 0, 10, 10, 0, 10);
  });
  // In this pen mode a second drawing of the same arrow would cancel the first and leave white.
  EXPECT_EQ(image, drawn);  // nothing visible changed: not drawn again
  // A smaller current: the old arrow is erased in exclusive-or mode and the new one drawn.
  Paint([&](QPainter* dc) {
    // Erasing means drawing the old arrow once more, so its stored size, angle and colour must be
    // used before the new ones replace them.
    pinVertex->DrawBranchCurrent(dc, kRasterNotXorPen, true, 10, 0, 10, 0.01, 0, 10);
  });
  EXPECT_EQ(s->arrowSize, 3.0);
  EXPECT_EQ(At(100, 100), Pixel(0x0000FF));
  EXPECT_EQ(At(80, 80), kWiringWhite);  // the old barb is gone
}

TEST_F(WiringDrawing, NoArrowsAtAVertexWithThreeSegments) {
  CVertex* v = c.Vertex(100, 100);
  CSegment* a = c.Segment(v, c.Vertex(150, 100));
  c.Segment(v, c.Vertex(50, 100));
  c.Segment(v, c.Vertex(100, 150));
  // The painter may be null because the vertex gives up before drawing; the unset colour shows
  // that no arrow was stored either.
  v->DrawBranchCurrent(nullptr, kRasterCopyPen, true, 1, 0, 1, 1, 0, 1);
  EXPECT_EQ(a->arrowColour, kNoColour);
}

}  // namespace
}  // namespace skemora
