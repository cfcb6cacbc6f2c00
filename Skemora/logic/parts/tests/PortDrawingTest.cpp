// The built-in port drawings painted into images at one logical unit a pixel: the step and
// direction arrows, the marked pen, the value texts, the fonts, the layouts of the boxes, and
// that painting reports and changes nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "PaintedTexts.h"
#include "PortPartsFixture.h"
#include "platform/GuiTestSupport.h"
#include "skemora/CExtPin.h"
#include "skemora/EditOptions.h"
#include "skemora/InputParts.h"
#include "skemora/PortModels.h"
#include "skemora/TModelPin.h"
#include "skemora/ViewSeam.h"

namespace skemora {
namespace {

// SetUp gives the document this same grid, so box widths can be checked as whole multiples of it.
constexpr int kDrawingUnit = kPortGrid;
// QImage::pixel returns an opaque value for an RGB32 image and qRgb sets full alpha too, so pixels
// compare directly with these constants.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kDrawingBlack = qRgb(0, 0, 0);

// Tests look at a part in two ways: Paint gives pixels for lines and fills, and Texts gives the
// strings drawn, which spares them from depending on glyph shapes.
class PortDrawing : public PortParts {
 protected:
  // Painting and measuring text need a running Qt GUI application, so it is ensured before
  // anything else is set up.
  void SetUp() override {
    platform::testing::EnsureGuiApplication();
    PortParts::SetUp();
    doc.gridSpacing = kDrawingUnit;
  }
  // A port with the built-in boxes, laid out, at (u, u).
  template <class Part>
  Part* Boxed(int classID, int bits, const std::string& name = "P1") {
    // The name and position are set before the layout, because the box widths follow from the
    // name. The resulting rectangles are relative to the part, and Placed turns them into document
    // coordinates.
    Part* part = Make<Part>(classID, bits);
    if (!part) return nullptr;
    part->useSymbol = 0;
    part->showBox = 1;
    part->SetRefName(name);
    part->position = CPoint{kDrawingUnit, kDrawingUnit};
    part->LayOutBoxes();
    return part;
  }
  // Each call starts from a fresh white image, so a pixel that is not white was painted by this
  // one draw.
  static QImage Paint(TPort& part, int pass = 0) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    part.Draw(&painter, part.GetDocument(), 0, pass);
    // Painting is ended before the image is returned, so no painter is still active on it.
    painter.end();
    return image;
  }
  // The callback is a plain function pointer, so the lambdas passed in cannot capture anything and
  // get the part and painter as arguments.
  static std::vector<std::string> Texts(TPort& part, void (*paint)(TPort&, QPainter&)) {
    zxtest::TextRecordingDevice device(QSize(1600, 600));
    QPainter painter(&device);
    paint(part, painter);
    painter.end();
    std::vector<std::string> texts;
    for (const auto& t : device.texts) texts.push_back(t.text);
    return texts;
  }
  static std::vector<std::string> DrawnTexts(TPort& part) {
    return Texts(part, [](TPort& p, QPainter& dc) { p.Draw(&dc, p.GetDocument(), 0, 0); });
  }
  // Compares whole strings, so looking for "6" does not match a drawn "16".
  static bool Contains(const std::vector<std::string>& texts, const std::string& text) {
    for (const std::string& t : texts)
      if (t == text) return true;
    return false;
  }
};

// A document font of height 10 at scale 0.8 becomes 10 * 8 * 0.8 = 64, and width 6 becomes 38.4,
// cut to 38. The value font shrinks in steps with the pin count: 80 up to 4 pins, 72 from 5 to 12,
// and 64 at 13.
TEST_F(PortDrawing, TheDocumentFontScalesTheTextFontByEightAndTheScale) {
  doc.m_textFieldFont.height = 10;
  doc.m_textFieldFont.width = 6;
  const common::LogFont font = PortDocumentFont(&doc, 0.8);
  EXPECT_EQ(font.height, 64);
  EXPECT_EQ(font.width, 38);
  struct Case {
    int pins;
    int height;
  };
  for (const Case c : {Case{1, 80}, Case{4, 80}, Case{5, 72}, Case{12, 72}, Case{13, 64}})
    EXPECT_EQ(PortValueFont(&doc, c.pins).height, c.height) << c.pins;
  // An empty font record stands for a document without its own font, and the result must still
  // have a usable height.
  doc.m_textFieldFont = common::LogFont{};
  EXPECT_GT(PortDocumentFont(&doc, 1.0).height, 0) << "the default font without the document's";
}

// The down arrow mirrors the up arrow: the checked heights 16 and 64 in one box become 80 and 32
// in the other, each pair adding up to 96. The white pixel lies inside the outline, just above its
// base line.
TEST_F(PortDrawing, ADrivingInputPortDrawsItsStepArrowsOnlyWithLabels) {
  TInPort* port = Boxed<TInPort>(15, 4);
  ASSERT_NE(port, nullptr);
  port->isDriving = 1;
  QImage image = Paint(*port);
  const CRect up = port->Placed(port->upRect), down = port->Placed(port->downRect);
  EXPECT_EQ(image.pixel(up.left + 96, up.top + 16), kDrawingBlack);
  EXPECT_EQ(image.pixel(up.left + 80, up.top + 64), kDrawingBlack);
  EXPECT_EQ(image.pixel(up.left + 96, up.top + 60), kWhite) << "no fill";
  EXPECT_EQ(image.pixel(down.left + 96, down.top + 80), kDrawingBlack);
  EXPECT_EQ(image.pixel(down.left + 80, down.top + 32), kDrawingBlack);

  // The port is still driving here, so the missing arrows are due to the labels flag alone.
  port->showLabels = 0;
  image = Paint(*port);
  EXPECT_EQ(image.pixel(up.left + 96, up.top + 16), kWhite);
  EXPECT_EQ(image.pixel(down.left + 96, down.top + 80), kWhite);
}

TEST_F(PortDrawing, AMarkedPortDrawsRedOutsidePassesOneAndTwo) {
  TInPort* port = Boxed<TInPort>(15, 1);
  ASSERT_NE(port, nullptr);
  port->SetMark(1);
  const CRect body = port->Placed(port->bodyBox);
  // The middle of the top edge is tested, well away from the corners where other lines meet.
  const int midX = (body.left + body.right) / 2;
  struct Case {
    int pass;
    QRgb colour;
  };
  for (const Case c : {Case{0, qRgb(255, 0, 0)}, Case{4, qRgb(255, 0, 0)}, Case{1, kDrawingBlack},
                       Case{2, kDrawingBlack}})
    EXPECT_EQ(Paint(*port, c.pass).pixel(midX, body.top), c.colour) << c.pass;
}

TEST_F(PortDrawing, ABidirectionalPortsArrowPointsAwayWhileDrivingAndShowsItsValue) {
  auto* port = Boxed<TBiDirect>(105, 4);
  ASSERT_NE(port, nullptr);
  TPortModel& model = ModelOf(*port);
  // The two values differ so that the drawn text tells which one was used. Read strength 3 is one
  // that shows the number and not a letter or a question mark.
  model.portValue = 6;
  model.readValue = 9;
  model.readStrength = 3;
  const int s = kDrawingUnit;
  const CRect drive = port->Placed(port->driveRect);
  const int cx = drive.left + s / 2;

  port->isDriving = 1;
  std::vector<CPoint> arrow = port->DirectionArrow();
  // The outline is closed, with its last point repeating the first, and entry 3 is the tip. While
  // driving the tip lies a third of a unit right of the centre line.
  ASSERT_EQ(arrow.size(), 8u);
  EXPECT_EQ(arrow.front(), arrow.back());
  EXPECT_EQ(arrow[3], (CPoint{cx + s / 3, drive.top + s}));
  std::vector<std::string> texts = DrawnTexts(*port);
  EXPECT_TRUE(Contains(texts, "6"));
  EXPECT_FALSE(Contains(texts, "9"));
  // The head's edge from the top of the head to the tip runs through (cx + 24, cy - 8).
  const int cy = drive.top + s;
  QImage image = Paint(*port);
  EXPECT_EQ(image.pixel(cx + 24, cy - 8), kDrawingBlack);
  EXPECT_EQ(image.pixel(cx - 24, cy - 8), kWhite) << "inside the shaft";

  // Clearing the flag mirrors the arrow about cx and switches the text from the driven value 6 to
  // the read value 9. The two pixel checks swap sides accordingly.
  port->isDriving = 0;
  arrow = port->DirectionArrow();
  EXPECT_EQ(arrow[3], (CPoint{cx - s / 3, drive.top + s}));
  texts = DrawnTexts(*port);
  EXPECT_TRUE(Contains(texts, "9"));
  EXPECT_FALSE(Contains(texts, "6"));
  image = Paint(*port);
  EXPECT_EQ(image.pixel(cx - 24, cy - 8), kDrawingBlack);
  EXPECT_EQ(image.pixel(cx + 24, cy - 8), kWhite);
}

TEST_F(PortDrawing, AnOutputPortShowsTheReadValueOrItsStrength) {
  TOutPort* port = Boxed<TOutPort>(16, 4);
  ASSERT_NE(port, nullptr);
  TPortModel& model = ModelOf(*port);
  model.readValue = 11;
  struct Case {
    int strength;
    const char* text;
  };
  // Strength 1 shows "Z" and strength 0 shows "?", whatever the value is. Strengths 2 and 3 both
  // show the read value, here 11.
  for (const Case c : {Case{1, "Z"}, Case{0, "?"}, Case{3, "11"}, Case{2, "11"}}) {
    model.readStrength = c.strength;
    EXPECT_TRUE(Contains(DrawnTexts(*port), c.text)) << c.strength;
    // DrawValue called by itself must give the same text as the full drawing.
    EXPECT_TRUE(Contains(Texts(*port, [](TPort& p, QPainter& dc) { p.DrawValue(&dc); }), c.text))
        << c.strength;
  }
}

// The cases sit on both sides of each step: the right edge is at 3 units up to 12 pins, 4 up to
// 24, 5 up to 44, and 6 at 45.
TEST_F(PortDrawing, AnOutputPortsValueBoxWidensWithItsPins) {
  struct Case {
    int pins;
    int rightUnits;
  };
  for (const Case c : {Case{1, 3}, Case{12, 3}, Case{13, 4}, Case{24, 4}, Case{25, 5}, Case{44, 5},
                       Case{45, 6}}) {
    TOutPort* port = Boxed<TOutPort>(16, c.pins);
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->valueRect.right, c.rightUnits * kDrawingUnit) << c.pins;
    // The boxes adjoin without a gap: the name starts where the value ends, and the body ends with
    // the name. The name box is rounded to whole units, which keeps the body's right edge on the
    // grid whenever the value box is.
    EXPECT_EQ(port->nameRect.left, port->valueRect.right) << c.pins;
    EXPECT_EQ(port->bodyBox.right, port->nameRect.right) << c.pins;
    EXPECT_EQ((port->nameRect.right - port->nameRect.left) % kDrawingUnit, 0) << c.pins;
  }
  // A probe's value box starts at the part's left edge: it is w units wide.
  TProbe* probe = Boxed<TProbe>(97, 13);
  ASSERT_NE(probe, nullptr);
  // Thirteen pins fall in the second step, so the width is 4 units. It is measured as a difference
  // because the output port's figures above are right edges, not widths.
  EXPECT_EQ(probe->valueRect.right - probe->valueRect.left, 4 * kDrawingUnit);
}

// The step from 2 to 3 units lies between eight and nine pins. Both ports have the same name, so
// the one-unit shift of the arrows and the outline comes from the value box alone.
TEST_F(PortDrawing, ANinePinInputPortWidensItsValueBoxAndMovesItsArrows) {
  TInPort* eight = Boxed<TInPort>(15, 8);
  TInPort* nine = Boxed<TInPort>(15, 9);
  ASSERT_NE(eight, nullptr);
  ASSERT_NE(nine, nullptr);
  EXPECT_EQ(eight->valueRect.right - eight->valueRect.left, 2 * kDrawingUnit);
  EXPECT_EQ(nine->valueRect.right - nine->valueRect.left, 3 * kDrawingUnit);
  EXPECT_EQ(nine->upRect.left, eight->upRect.left + kDrawingUnit);
  EXPECT_EQ(nine->downRect.left, eight->downRect.left + kDrawingUnit);
  EXPECT_EQ(nine->outline.right, eight->outline.right + kDrawingUnit);
}

TEST_F(PortDrawing, ALongerNameMovesTheInputPortLeftAndKeepsItsValueBoxEndAndPin) {
  TInPort* port = Boxed<TInPort>(15, 4, "A");
  ASSERT_NE(port, nullptr);
  const CExtPin* pin = port->GetExtPin(0);
  ASSERT_NE(pin, nullptr);
  // The end and the pin are noted in document coordinates, since the part's own position is
  // expected to change.
  const int valueEnd = port->Placed(port->valueRect).right;
  const int pinX = pin->GetLocation().x + port->position.x;
  const int x = port->position.x;
  // The pin sits on the right edge of the outline, so it moves within the part whenever the boxes
  // get wider.
  EXPECT_EQ(pin->GetLocation().x, port->outline.right);

  port->SetRefName("A much longer port name");
  port->Refresh();
  // The part moves left by as much as its boxes grow. Without that shift the pin would leave its
  // place in the document and no longer meet what is drawn to it.
  EXPECT_LT(port->position.x, x);
  EXPECT_EQ(port->Placed(port->valueRect).right, valueEnd);
  EXPECT_EQ(pin->GetLocation().x + port->position.x, pinX);
}

TEST_F(PortDrawing, APinLabelGivesTheWidthOfABusPin) {
  TInPort* port = Boxed<TInPort>(15, 4);
  ASSERT_NE(port, nullptr);
  CExtPin* pin = port->GetExtPin(0);
  ASSERT_NE(pin, nullptr);
  auto labels = [](TPort& p, QPainter& dc) { p.DrawPinLabels(&dc, 0, 0); };
  // The label is taken from the count on the external pin, so the test sets that count directly. A
  // count of 1 is not a bus and gets no label.
  pin->intPinCount = 4;
  EXPECT_EQ(Texts(*port, labels), std::vector<std::string>{"4"});
  pin->intPinCount = 1;
  EXPECT_TRUE(Texts(*port, labels).empty());

  TOutPort* out = Boxed<TOutPort>(16, 4);
  ASSERT_NE(out, nullptr);
  out->GetExtPin(0)->intPinCount = 4;
  EXPECT_EQ(Texts(*out, labels), std::vector<std::string>{"4"});
}

TEST_F(PortDrawing, PaintingReportsNothingAndTheSettleReportsEachChange) {
  TOutPort* port = Boxed<TOutPort>(16, 1);
  ASSERT_NE(port, nullptr);
  TPortModel& model = ModelOf(*port);
  auto* pin = dynamic_cast<TModelPin*>(model.GetModelPin(0));
  ASSERT_NE(pin, nullptr);
  // The pin now differs from what the model last read. A paint that evaluated the model would
  // therefore change the read value or report something.
  pin->logicLevel = 1;
  pin->logicStrength = 3;
  // Drops whatever was reported while the port was being built, so the counts below start at zero.
  events.portChanges.clear();
  const std::int64_t value = model.readValue;
  const std::int32_t strength = model.readStrength;
  for (int i = 0; i < 100; ++i) Paint(*port);
  EXPECT_EQ(static_cast<int>(events.portChanges.size()), 0);
  EXPECT_EQ(model.readValue, value);
  EXPECT_EQ(model.readStrength, strength);

  // The new level reaches readValue, and is reported once, after the evaluation and the processing
  // of the current time.
  model.Evaluate(&doc, nullptr);
  doc.ProcessCurrentTime();
  EXPECT_EQ(static_cast<int>(events.portChanges.size()), 1);
  EXPECT_EQ(model.readValue, 1);

  // The level stays at 1 and the strength goes from 3 to 2. The list was not cleared in between,
  // so a size of 2 means one further report.
  pin->logicStrength = 2;
  model.Evaluate(&doc, nullptr);
  doc.ProcessCurrentTime();
  EXPECT_EQ(static_cast<int>(events.portChanges.size()), 2) << "a change of strength alone";
}

// An input part with the built-in appearance at (u, u).
template <class Part>
Part* BuiltIn(Part* part) {
  // Null is passed through, so that the assertion in the test reports a part that could not be
  // made.
  if (!part) return nullptr;
  part->useSymbol = 0;
  part->position = CPoint{kDrawingUnit, kDrawingUnit};
  return part;
}

TEST_F(PortDrawing, AToggleDrawsItsLeverToTheRightEndAtValueOne) {
  TToggle* toggle = BuiltIn(Make<TToggle>(127, 1));
  ASSERT_NE(toggle, nullptr);
  // The lever's free end is looked for one unit below the top of the body, on the right edge at
  // value 1 and on the left edge at value 0.
  const CRect b = toggle->Placed(toggle->bodyBox);
  ModelOf(*toggle).portValue = 1;
  QImage image = Paint(*toggle);
  EXPECT_EQ(image.pixel(b.right, b.top + kDrawingUnit), kDrawingBlack);
  EXPECT_EQ(image.pixel(b.left, b.top + kDrawingUnit), kWhite);
  ModelOf(*toggle).portValue = 0;
  image = Paint(*toggle);
  EXPECT_EQ(image.pixel(b.left, b.top + kDrawingUnit), kDrawingBlack);
  EXPECT_EQ(image.pixel(b.right, b.top + kDrawingUnit), kWhite);
}

TEST_F(PortDrawing, ADipSwitchsKnobLiesRightForAPinAtZero) {
  TDIP8* dip = BuiltIn(Make<TDIP8>(128, 8));
  ASSERT_NE(dip, nullptr);
  const CRect b = dip->Placed(dip->bodyBox);
  TPortModel& model = ModelOf(*dip);
  const int knobY = b.top + 2 * kDrawingUnit;  // the middle of switch 1's knob
  ASSERT_EQ(model.GetModelPinCount(), 8);
  ASSERT_NE(model.GetLogicPin(0), nullptr);
  // A switch is drawn from the level of its own pin, so the test sets pin 0 and leaves the port
  // value alone. The white knob covers one end of the black slot, and the other end stays visible.
  model.GetLogicPin(0)->currentLevel = 0;
  QImage image = Paint(*dip);
  EXPECT_EQ(image.pixel(b.right - kDrawingUnit, knobY), kWhite) << "the knob";
  EXPECT_EQ(image.pixel(b.left + kDrawingUnit, knobY), kDrawingBlack) << "the slot";
  model.GetLogicPin(0)->currentLevel = 1;
  image = Paint(*dip);
  EXPECT_EQ(image.pixel(b.left + kDrawingUnit, knobY), kWhite);
  EXPECT_EQ(image.pixel(b.right - kDrawingUnit, knobY), kDrawingBlack);
}

TEST_F(PortDrawing, AKeypadFillsTheCellOfItsValue) {
  TKeypadPort* keypad = BuiltIn(Make<TKeypadPort>(126, 4));
  ASSERT_NE(keypad, nullptr);
  // Value 6 gives row 6 / 4 = 1 and column 6 % 4 = 2, counted from zero. The cell's lower right
  // corner is 3 units across and 3 down, since the first row starts one unit below the top of the
  // body.
  ModelOf(*keypad).portValue = 6;
  const CRect b = keypad->Placed(keypad->bodyBox);
  const QImage image = Paint(*keypad);
  // Key 6: the second row, the third column; the cells' lower right corners hold no digit.
  EXPECT_EQ(image.pixel(b.left + 3 * kDrawingUnit - 6, b.top + 3 * kDrawingUnit - 6),
            kDrawingBlack);
  // These are the cells to the left and above, keys 5 and 2, which must stay unfilled.
  EXPECT_EQ(image.pixel(b.left + 2 * kDrawingUnit - 6, b.top + 3 * kDrawingUnit - 6), kWhite);
  EXPECT_EQ(image.pixel(b.left + 3 * kDrawingUnit - 6, b.top + 2 * kDrawingUnit - 6), kWhite);
  // Key labels are hexadecimal digits, and the filled key still has its own label drawn.
  EXPECT_TRUE(Contains(DrawnTexts(*keypad), "6"));
  EXPECT_TRUE(Contains(DrawnTexts(*keypad), "F"));
}

TEST_F(PortDrawing, AKeypadWithStrobeDrawsFiveLeads) {
  TKeypadPortNew* keypad = BuiltIn(Make<TKeypadPortNew>(164, 5));
  ASSERT_NE(keypad, nullptr);
  const CRect b = keypad->Placed(keypad->bodyBox);
  const QImage image = Paint(*keypad);
  // Half a unit right of the body, so the column crosses the leads without touching the body's
  // border.
  const int leadX = b.right + 1 + kDrawingUnit / 2;
  EXPECT_EQ(image.pixel(leadX, b.top + kDrawingUnit), kWhite);
  // The five leads are one unit apart, at 2 to 6 units below the top. The white pixels at 1 and 7
  // show that there is none before or after them.
  for (int k = 2; k <= 6; ++k)
    EXPECT_EQ(image.pixel(leadX, b.top + k * kDrawingUnit), kDrawingBlack) << k;
  EXPECT_EQ(image.pixel(leadX, b.top + 7 * kDrawingUnit), kWhite);
}

// A view that records what the parts ask it to paint again.
class RecordingView final : public ViewSeam {
 public:
  double GetZoomFactor() const override { return 1.0; }
  int GetOutputTarget() const override { return 0; }
  int GetDrawingState() const override { return 0; }
  bool IsSelectionOutlineShown() const override { return false; }
  const CLetter* GetResizingLabel() const override { return nullptr; }
  // The mapping is the identity, so recorded rectangles stay in document coordinates and can be
  // compared with those from Placed.
  CRect ToDevice(const CRect& r) const override { return r; }
  CPoint ToDevice(CPoint p) const override { return p; }
  void InvalidateRect(const CRect& r, bool) override { rects.push_back(r); }
  bool DrawWireBetween(QPainter*, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                       bool) override {
    return false;
  }
  void RenameNetAt(CVertex*, const std::string&) override {}
  bool EditWireName(std::string&) override { return false; }
  bool EditTextField(const std::string&, std::string&) override { return false; }
  // Requests are kept in the order they came, so the last entry is the latest one.
  std::vector<CRect> rects;
};

bool AllWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != kWhite) return false;
  return true;
}

TEST_F(PortDrawing, ALargerDocumentFontLaysTheBoxesOutAgainAroundTheirValueBoxEnd) {
  TInPort* port = Boxed<TInPort>(15, 4, "NAME");
  auto* bi = Boxed<TBiDirect>(105, 4, "LONGER NAME");
  ASSERT_NE(port, nullptr);
  ASSERT_NE(bi, nullptr);
  const int nameRight = port->nameRect.right, biName = bi->nameRect.right;
  const int valueEnd = port->Placed(port->valueRect).right;
  const int pinX = port->GetExtPin(0)->GetLocation().x + port->position.x;

  // At scale 1.0 this height is 8 times the document's, so dividing by 8 and multiplying by 3
  // gives a font three times as high: 10 becomes 80 and then 30.
  common::LogFont larger = PortDocumentFont(&doc, 1.0);
  larger.height = larger.height / 8 * 3;
  // The old width is cleared, so that it is not kept alongside the new height.
  larger.width = 0;
  // No Refresh follows, so setting the font must itself lay the boxes out again. The input port
  // grows to the left, as it does for a longer name.
  doc.SetTextFont(larger);
  EXPECT_GT(port->nameRect.right, nameRight);
  EXPECT_GT(bi->nameRect.right, biName);
  EXPECT_EQ(port->Placed(port->valueRect).right, valueEnd) << "the value box's end stays";
  EXPECT_EQ(port->GetExtPin(0)->GetLocation().x + port->position.x, pinX) << "so does the pin";

  // The same font again changes nothing.
  const CPoint at = port->position;
  // The position would drift if a repeated font shifted the part once more.
  doc.SetTextFont(larger);
  EXPECT_EQ(port->position, at);
}

TEST_F(PortDrawing, AChosenTextFieldFontInTheOptionsLaysThePortOutAgain) {
  TInPort* port = Boxed<TInPort>(15, 4, "NAME");
  ASSERT_NE(port, nullptr);
  const int nameRight = port->nameRect.right;
  OptionsRecord record;
  // The record is filled from the document first, so that storing it later writes the other
  // options back as they were.
  LoadDocumentOptions(doc, record);
  // This is a reference into the record, so each change made through it is seen by the next
  // StoreDocumentOptions.
  OptionsFont& font = record.Font(OptionsFontKind::FreeText);
  font.font = PortDocumentFont(&doc, 1.0);
  font.font.height = font.font.height / 8 * 3;
  font.font.width = 0;
  // A font the page reports untouched is not stored.
  font.pointSize = -1;
  StoreDocumentOptions(doc, record);
  EXPECT_EQ(port->nameRect.right, nameRight);
  // With a real point size the same font now counts as chosen, so it is stored and the name box
  // grows.
  font.pointSize = 300;
  StoreDocumentOptions(doc, record);
  EXPECT_EQ(doc.m_textFieldFont, font.font);
  EXPECT_GT(port->nameRect.right, nameRight);
}

TEST_F(PortDrawing, DrawnForAnotherDocumentThePortIsPaintedInItsOwnView) {
  TInPort* port = Boxed<TInPort>(15, 4);
  ASSERT_NE(port, nullptr);
  port->position = CPoint{5 * kDrawingUnit, 2 * kDrawingUnit};
  // The port belongs to doc, while this second document is just the one named in the call to Draw.
  CCktDoc other;
  RecordingView view;
  // The document holds a plain pointer to this local view, so it is set back to null further down,
  // before the view goes out of scope.
  doc.m_pViewSeam = &view;
  QImage image(1600, 1200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The inner block ends the painter before the pixels are read.
    QPainter painter(&image);
    port->Draw(&painter, &other, 0, 0);
  }
  EXPECT_TRUE(AllWhite(image)) << "nothing in the other document's painter";
  ASSERT_FALSE(view.rects.empty());
  const CRect body = port->Placed(port->bodyBox);
  const CRect asked = view.rects.back();
  // The request may be larger than the body but must cover its full width.
  EXPECT_LE(asked.left, body.left);
  EXPECT_GE(asked.right, body.right);

  // Without a view of its own it is drawn where asked, with its own document's settings.
  doc.m_pViewSeam = nullptr;
  {
    // The image can be used again because nothing was painted into it the first time.
    QPainter painter(&image);
    port->Draw(&painter, &other, 0, 0);
  }
  EXPECT_EQ(image.pixel(body.left + kDrawingUnit / 2, body.top), kDrawingBlack);
}

TEST_F(PortDrawing, TheBuiltInDrawingsEndWithThePartsPinNames) {
  TInPort* port = Boxed<TInPort>(15, 1);
  TOutPort* out = Boxed<TOutPort>(16, 1);
  TToggle* toggle = BuiltIn(Make<TToggle>(127, 1));
  ASSERT_NE(port, nullptr);
  ASSERT_NE(out, nullptr);
  ASSERT_NE(toggle, nullptr);
  struct Case {
    TPort* part;
    bool named;
  };
  // Input ports and toggles draw the names of their pins when the document asks for it, and the
  // output port leaves them out even then.
  for (const Case& c : {Case{port, true}, Case{toggle, true}, Case{out, false}}) {
    const std::string name = ModelOf(*c.part).GetModelPin(0)->name;
    SCOPED_TRACE(c.part->GetRuntimeClass().name);
    doc.showPinNames = 0;
    // Checking with the option off first shows that the pin name does not already appear as some
    // other text, such as the port's own name.
    EXPECT_FALSE(Contains(DrawnTexts(*c.part), name));
    doc.showPinNames = 1;
    EXPECT_EQ(Contains(DrawnTexts(*c.part), name), c.named);
  }
}

TEST_F(PortDrawing, TheFirstPinCarriesThePortsAssertLowMark) {
  TInPort* port = Boxed<TInPort>(15, 4);
  ASSERT_NE(port, nullptr);
  CExtPin* pin = port->GetExtPin(0);
  ASSERT_NE(pin, nullptr);
  EXPECT_FALSE(pin->inverted);
  port->SetNegativeMark(true);
  // SetNegativeMark passes the mark on to the pin at once, without a Refresh.
  EXPECT_TRUE(pin->inverted);
  // The clone has an external pin of its own, which must carry the mark as well. The test owns the
  // copy and deletes it.
  std::unique_ptr<CPart> copy(static_cast<CPart*>(port->Clone()));
  EXPECT_TRUE(copy->GetExtPin(0)->inverted);
  port->SetNegativeMark(false);
  EXPECT_FALSE(pin->inverted);
  // A flag set by a form comes to the pin with the settle's refresh, not with a paint.
  port->inverted = 1;
  // Painting must not alter the part, so the pin still has its old state afterwards, and the
  // Refresh below is what brings the flag over.
  Paint(*port);
  EXPECT_FALSE(pin->inverted);
  port->Refresh();
  EXPECT_TRUE(pin->inverted);
}

}  // namespace
}  // namespace skemora
