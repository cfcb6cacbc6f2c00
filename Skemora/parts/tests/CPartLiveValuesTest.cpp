// Live values at a part: power colour, branch currents, digital port values, logic-state
// texts, level marks, conditional graphics, crosses over pins without a model pin and the
// meters' texts.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <map>
#include <set>

#include "skemora/BehaviorFactory.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CLetter.h"
#include "skemora/CMyObArray.h"
#include "skemora/CWire.h"
#include "skemora/ModelContext.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/GraphicSettings.h"
#include "skemora/LiveValueColours.h"
#include "skemora/PartLiveValues.h"
#include "skemora/TBus.h"
#include "skemora/TLine.h"
#include "skemora/TTextField.h"
#include "PartImageSupport.h"
#include "PartTestSupport.h"

namespace skemora {
namespace {

using namespace parttest;

class LiveValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    // Replaces the source of digital values by the fixture's map. A pin without an entry gets
    // default values rather than an error. The function reads this fixture's map, so it is set
    // anew for every test.
    Parts().digitalPinValues = [this](const CBehPin& pin) {
      auto it = values.find(&pin);
      return it == values.end() ? DigitalPinValues{} : it->second;
    };
  }

  // A part on a behaviour with model pins of these names (aliases the same), an external pin
  // and an internal pin for each, and the symbol "S" with a line and pins of those names.
  CPart& MakePart(const std::vector<std::string>& names, CBehavior* b = nullptr) {
    // Callers that don't care about the kind of behaviour pass none and get a plain TestBehavior.
    if (!b) b = new TestBehavior;
    CSymbol symbol = MakeSymbol("S", names);
    symbol.InsertGraphicObject(-1, new TLine(0, 0, 30, 0));
    AddTableSymbol(doc, symbol);
    part.m_symbolname = "S";
    part.position = CPoint{96, 96};
    part.SetPinLists(new CIntPins, new CExtPins);
    for (std::size_t k = 0; k < names.size(); ++k) {
      modelPins.push_back(AddModelPin(*b, names[k], names[k]));
      auto* ext = new CExtPin;
      ext->SetPinName(names[k]);
      // Relative to the part's position (96, 96), so pin k lies at (96 + 30k, 81). The tests below
      // use (96, 81) for the first pin.
      ext->SetLocation(30 * static_cast<int>(k), -15);
      // Each external pin owns a run of internal pins, given by a start and a count. Here the run
      // is one long, so external, internal and model pin share the index k.
      ext->firstIntPin = static_cast<std::int16_t>(k);
      ext->intPinCount = 1;
      ext->SetPart(&part);
      ext->SetListIndex(part.GetExtPins()->First().Add(ext));
      ext->Retain();
      auto* in = new CIntPin;
      in->SetListIndex(part.GetIntPins()->First().Add(in));
      in->Retain();
    }
    part.SetBehavior(b);
    return part;
  }

  // Changes only the level and leaves state and strength as they were. There must be no more
  // levels than model pins, as the index isn't checked.
  void SetLevels(const std::vector<int>& levels) {
    for (std::size_t k = 0; k < levels.size(); ++k) values[modelPins[k]].level = levels[k];
  }

  // Gathers every colour but the white background. Comparing with a set of one colour therefore
  // also fails when a second shade is drawn.
  std::set<QRgb> Colours(const QImage& image) {
    std::set<QRgb> found;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) found.insert(image.pixel(x, y));
    return found;
  }

  QImage PowerImage() {
    QImage image = BlankImage();
    QPainter painter(&image);
    part.DrawPowerColour(&painter, kRasterCopyPen);
    return image;
  }

  // The document stands before the part because members are destroyed in reverse order, and the
  // part refers to it.
  CCktDoc doc;
  CPart part{&doc};
  std::vector<CBehPin*> modelPins;
  std::map<const CBehPin*, DigitalPinValues> values;
};

// With 1.0 and 2.0 given beside the level, 2.0 is full red, 1.0 is black, and 0.0, just as far
// below 1.0, is full blue.
TEST_F(LiveValuesTest, PowerColourFollowsTheLevelBetweenItsExtremes) {
  MakePart({});  // the line alone
  Graphics().drawingScale = 1.0;
  // Needed before any colour shows: a level without a power value draws nothing, as the next test
  // checks.
  part.SetPower(0.5);
  struct Case {
    double level;
    QRgb colour;
  } const cases[] = {{2.0, qRgb(255, 0, 0)}, {1.0, qRgb(0, 0, 0)}, {0.0, qRgb(0, 0, 255)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    part.SetPowerLevel(c.level, 1.0, 2.0);
    EXPECT_EQ(Colours(PowerImage()), std::set<QRgb>{c.colour});
  }
}

TEST_F(LiveValuesTest, PowerColourNeedsAValueAndARange) {
  MakePart({"1"});
  part.SetPowerLevel(2.0, 1.0, 2.0);
  EXPECT_EQ(PowerImage(), BlankImage());  // no power value yet
  part.SetPower(0.5);
  // Two equal bounds leave no range to place the level in, so nothing is drawn although the power
  // is now known.
  part.SetPowerLevel(2.0, 1.0, 1.0);
  EXPECT_EQ(PowerImage(), BlankImage());
}

// Without a behaviour both setters are ignored and the power stays at its marker for no value.
// With one, each new power moves the last one to m_previousPower.
TEST_F(LiveValuesTest, PowerIsKeptOnlyWithABehaviour) {
  CPart bare(&doc);
  bare.SetPower(3.0);
  bare.SetPowerLevel(1, 0, 2);
  EXPECT_EQ(bare.m_power, kNoPowerValue);
  MakePart({"1"});
  part.SetPower(3.0);
  part.SetPower(4.0);
  EXPECT_EQ(part.m_previousPower, 3.0);
  EXPECT_EQ(part.m_power, 4.0);
}

// Levels below 0 are words of their own, -1 as "x" and -2 as "?". Strengths 1, 2 and 3 are "z",
// "r" and "s", and a strength outside the known ones becomes "?" instead of failing.
TEST(LogicStateTextTest, LevelAndStrengthLetters) {
  EXPECT_EQ(LogicStateText(-2, 3), "?, s");
  EXPECT_EQ(LogicStateText(1, 2), "1, r");
  EXPECT_EQ(LogicStateText(-1, 1), "x, z");
  EXPECT_EQ(LogicStateText(0, 7), "0, ?");
}

TEST_F(LiveValuesTest, BusValuesTakeTheFirstPinAsTheLowestBit) {
  MakePart({"a", "b", "c"});
  SetLevels({1, 0, 1});
  // The arguments are first pin, last pin and step. Levels 1, 0, 1 give 1 + 4 = 5.
  EXPECT_EQ(part.GetBusValue(0, 2, 1), 5);
  // A step of 2 takes pins 0 and 2 only and packs them into neighbouring bits: 1 + 2 = 3, not 5.
  EXPECT_EQ(part.GetBusValue(0, 2, 2), 3);
  // A first pin beyond the last is an empty bus and gives -1, the same answer as for an unknown
  // level.
  EXPECT_EQ(part.GetBusValue(2, 1, 1), -1);
  SetLevels({1, -1, 1});
  EXPECT_EQ(part.GetBusValue(0, 2, 1), -1);
  // The stored value reads the state, not the level. Pin 1 still has level -1 here, yet states 0
  // and 1 give 2 below.
  values[modelPins[0]].state = -1;
  values[modelPins[1]].state = 1;
  EXPECT_EQ(part.GetStoredBusValue(0, 1), -1);
  values[modelPins[0]].state = 0;
  EXPECT_EQ(part.GetStoredBusValue(0, 1), 2);
  values[modelPins[2]].strength = 3;
  // The step and range work as for the bus value: pin 2 with strength 3 is inside this range and
  // outside the next one.
  EXPECT_EQ(part.GetMaxStrength(0, 2, 1), 3);
  EXPECT_EQ(part.GetMaxStrength(0, 1, 1), 0);
}

TEST_F(LiveValuesTest, BusOfMorePinsThanBitsIsUnknown) {
  std::vector<std::string> names;
  for (int k = 0; k < 64; ++k) names.push_back("p" + std::to_string(k));
  MakePart(names);
  SetLevels(std::vector<int>(64, 0));
  // Pins 0 to 62 are 63 bits and still give a number. One pin more gives -1, although all levels
  // are 0 and the value itself would fit.
  EXPECT_EQ(part.GetBusValue(0, 62, 1), 0);
  EXPECT_EQ(part.GetBusValue(0, 63, 1), -1);
  EXPECT_EQ(part.GetStoredBusValue(0, 31), -1);
}

TEST_F(LiveValuesTest, BranchCurrentGoesToTheFirstActivePinsInternalPin) {
  MakePart({"1", "2"});
  // Internal pins are matched to the active model pins. With "1" inactive, "2" is the first active
  // one, so both calls below land on internal pin 0 and internal pin 1 keeps its marker for no
  // value.
  modelPins[0]->active = 0;
  part.SetBranchCurrent("", 0.25);
  const CIntPin* first = part.GetIntPin(0);
  EXPECT_EQ(first->current, 0.25);
  EXPECT_EQ(first->largestCurrent, 0.25);
  // The second value pushes 0.25 into previousCurrent and lowers the smallest current to -0.5.
  part.SetBranchCurrent("2", -0.5);
  EXPECT_EQ(first->previousCurrent, 0.25);
  EXPECT_EQ(first->current, -0.5);
  EXPECT_EQ(first->smallestCurrent, -0.5);
  EXPECT_EQ(part.GetIntPin(1)->current, CIntPin::kNoValue);
}

// The linear value is the distance from the middle over half the range: (3.75 - 2.5) / 2.5 = 0.5.
// The size rises much faster, to 0.93 at that point. Both keep the sign, and voltages outside the
// range are cut to 1 or -1.
TEST(LevelMarkTest, SizeGrowsLogarithmicallyFromTheMiddle) {
  const LevelMark mark = LevelMarkOf(3.75, 0.0, 5.0);
  EXPECT_DOUBLE_EQ(mark.linear, 0.5);
  EXPECT_NEAR(mark.size, 0.9307, 5e-5);
  EXPECT_EQ(LevelMarkOf(2.5, 0, 5).size, 0.0);
  EXPECT_EQ(LevelMarkOf(9, 0, 5).size, 1.0);
  EXPECT_EQ(LevelMarkOf(-9, 0, 5).linear, -1.0);
  EXPECT_EQ(LevelMarkOf(-9, 0, 5).size, -1.0);
}

// A pin's vertex at 3.75 V of 0 to 5 colours its net with the level mark's linear value 0.5,
// only while the document shows node voltages and the vertex holds a value and a range.
TEST_F(LiveValuesTest, PinStatesDrawTheLevelMarkThroughTheVertex) {
  MakePart({"1"});
  CVertex* vertex = nullptr;
  // Exactly the absolute point of pin "1", (96 + 0, 96 - 15).
  doc.CreateVertex(96, 81, vertex, false, -1);
  CVertex* far = nullptr;
  doc.CreateVertex(196, 81, far, false, -1);
  auto* segment = new CSegment(&doc);
  segment->AddToList(doc.segments);
  segment->Retain();
  // The link has to be made from both sides: the segment knows its end vertices, and each vertex
  // lists its segments.
  segment->SetVertex(0, vertex, false);
  segment->SetVertex(1, far, false);
  vertex->AddSegment(segment, false);
  far->AddSegment(segment, false);
  static_cast<CExtPin*>(part.GetExtPins()->First().GetAt(0))->AttachVertex(vertex, false);
  vertex->nodeVoltage = 3.75;
  vertex->nodeVoltageMin = 0.0;
  vertex->nodeVoltageMax = 5.0;
  auto draw = [&] {
    QImage image = BlankImage();
    QPainter painter(&image);
    part.DrawPinStates(&painter, kRasterCopyPen);
    return image;
  };
  EXPECT_EQ(draw(), BlankImage());
  doc.showNodeVoltages = 1;
  const std::uint32_t c = NodeVoltageColour(0.5);
  // The colour carries red in its lowest byte, whereas QRgb has blue there, so the bytes are taken
  // apart and put together again.
  EXPECT_EQ(Colours(draw()), std::set<QRgb>{qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF)});
  // The middle of the segment from x 96 to x 196, which shows that the wire itself is coloured and
  // not just the pin.
  EXPECT_EQ(draw().pixel(146, 81), qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  // Equal to the minimum, so there is no range. It is put back below so that the last check
  // depends on the missing voltage alone.
  vertex->nodeVoltageMax = 0.0;
  EXPECT_EQ(draw(), BlankImage());
  vertex->nodeVoltageMax = 5.0;
  vertex->nodeVoltage = CVertex::kNoValue;
  EXPECT_EQ(draw(), BlankImage());
}

// A part of the document with pins "1" and "2" on vertices (200, 300) and (584, 300), four grid
// pitches apart as a resistor's, each pin's internal pin on a net of the given name, and a
// segment from the first vertex to (200, 500).
class PinVertexValuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    part = new CPart(&doc);
    part->SetPinLists(new CIntPins, new CExtPins);
    part->AddToList(doc.parts);
    part->Retain();
    const CPoint at[2] = {{200, 300}, {584, 300}};
    for (int k = 0; k < 2; ++k) {
      auto* in = new CIntPin;
      // The pins refer to each other by index, the internal one through extPinIndex and the
      // external one through firstIntPin, so both must be k.
      in->extPinIndex = static_cast<std::int16_t>(k);
      in->AddToList(part->GetIntPins()->First());
      auto* ext = new CExtPin;
      ext->SetPinName(std::to_string(k + 1));
      ext->firstIntPin = static_cast<std::int16_t>(k);
      ext->intPinCount = 1;
      ext->SetPart(part);
      ext->AddToList(part->GetExtPins()->First());
      doc.CreateVertex(at[k].x, at[k].y, vertices[k], false, -1);
      ext->AttachVertex(vertices[k], false);
      pins[k] = ext;
      intPins[k] = in;
    }
    CVertex* far = nullptr;
    // Only the first vertex gets a segment. The second stays without one, which the current tests
    // rely on.
    doc.CreateVertex(200, 500, far, false, -1);
    auto* segment = new CSegment(&doc);
    segment->AddToList(doc.segments);
    segment->Retain();
    segment->SetVertex(0, vertices[0], false);
    segment->SetVertex(1, far, false);
    vertices[0]->AddSegment(segment, false);
    far->AddSegment(segment, false);
  }

  // A node's name comes from the wire on the pin's internal pin. Until this is called, pin k has
  // no net and gets no label.
  CWire* Net(int k, const std::string& name) {
    auto* w = new CWire(&doc);
    w->SetName(name, false);
    w->AddToList(doc.wires);
    w->Retain();
    intPins[k]->SetWire(w);
    return w;
  }

  QImage DrawLabels() {
    // Large enough for the second vertex at x 584.
    QImage image = BlankImage(600);
    QPainter painter(&image);
    part->DrawNodeValues(&painter);
    return image;
  }

  QImage DrawCurrents() {
    QImage image = BlankImage(600);
    QPainter painter(&image);
    part->DrawCurrents(&painter, kRasterCopyPen);
    return image;
  }

  CCktDoc doc;
  CPart* part = nullptr;
  CVertex* vertices[2] = {nullptr, nullptr};
  CExtPin* pins[2] = {nullptr, nullptr};
  CIntPin* intPins[2] = {nullptr, nullptr};
};

TEST_F(PinVertexValuesTest, NodeLabelsAreMadeOnceRetextedAndSkipGround) {
  CWire* out = Net(0, "out");
  Net(1, "0");
  Context().labelStyles[0].font.height = -10;
  // The picture is dropped: what counts is that drawing creates the labels and puts them into the
  // document's text fields.
  DrawLabels();
  CLetter* label = pins[0]->nodeNameLabel;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "out");
  EXPECT_EQ(label->GetKind(), CLetter::kNodeName);
  EXPECT_EQ(label->nodePin, pins[0]);
  EXPECT_TRUE(label->IsVisible());
  // The net named "0" is ground and gets no label, hence the single text field.
  EXPECT_EQ(pins[1]->nodeNameLabel, nullptr);
  EXPECT_EQ(doc.textFields.GetSize(), 1);
  // Measured at one grid pitch right of and above the vertex, grown by 16.
  EXPECT_EQ(label->bounds.left, 200 + 96 - 16);
  EXPECT_EQ(label->bounds.top, 300 - 96 - 16);
  // The margin of 16 on both sides makes 32 by itself, so more than that proves the text was
  // measured with a real extent.
  EXPECT_GT(label->bounds.right - label->bounds.left, 32);
  EXPECT_GT(label->bounds.bottom - label->bounds.top, 32);

  // A hidden label and a renamed net: the next drawing must reuse the same object, change its text
  // and show it again, without adding a second field.
  label->SetVisible(0);
  out->SetName("n2", false);
  DrawLabels();
  EXPECT_EQ(pins[0]->nodeNameLabel, label);
  EXPECT_EQ(label->text, "n2");
  EXPECT_TRUE(label->IsVisible());
  EXPECT_EQ(doc.textFields.GetSize(), 1);

  // Boxed node labels take the fixed box rectangle.
  Context().labelStyles[0].invert = true;
  DrawLabels();
  // No text measure and no margin here: the box starts one pitch right of the vertex, 200 + 96 =
  // 296, and is 192 wide and 144 high.
  EXPECT_EQ(label->bounds, (CRect{296, 172, 488, 316}));
}

// A name of the part drawn where the net's name would stand: the net's name goes beside it
// instead, still nearer its own pin than the part's other one.
TEST_F(PinVertexValuesTest, ANodeNameKeepsOffThePartsNameAndStaysNearItsPin) {
  Net(0, "out");
  Net(1, "in");
  Context().labelStyles[0].font.height = -10;
  // Covers the usual start of the label at (280, 188), so the label can't stay there. It must be
  // set before drawing, which reads the texts already placed.
  const CRect name{250, 150, 450, 260};
  part->m_drawnTexts = {{name, false}};
  DrawLabels();
  CLetter* label = pins[0]->nodeNameLabel;
  ASSERT_NE(label, nullptr);
  const CRect& b = label->bounds;
  // Two rectangles overlap only if they do so on both axes. With strict comparisons, touching
  // edges count as clear.
  EXPECT_FALSE(b.left < name.right && name.left < b.right && b.top < name.bottom &&
               name.top < b.bottom)
      << b.left << "," << b.top << " " << b.right << "," << b.bottom;
  const long long cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  // Squared distances are enough for a comparison, and the centre's long long type makes the
  // products 64 bits wide.
  const auto d2 = [&](CPoint p) { return (p.x - cx) * (p.x - cx) + (p.y - cy) * (p.y - cy); };
  EXPECT_LT(d2(CPoint{200, 300}), d2(CPoint{584, 300}));
  // The other pin's name keeps off it and off the part's name too.
  CLetter* other = pins[1]->nodeNameLabel;
  ASSERT_NE(other, nullptr);
  const CRect& o = other->bounds;
  EXPECT_FALSE(o.left < name.right && name.left < o.right && o.top < name.bottom &&
               name.top < o.bottom);
}

TEST_F(PinVertexValuesTest, UnnamedNetGetsNoLabel) {
  DrawLabels();
  EXPECT_EQ(pins[0]->nodeNameLabel, nullptr);
  EXPECT_EQ(doc.textFields.GetSize(), 0);
}

TEST_F(PinVertexValuesTest, CurrentArrowAtAVertexOfOneConnection) {
  Net(0, "out");
  Net(1, "in");
  // The pins complement each other: this one has a current but no segment, the first a segment but
  // no current yet, so neither can show an arrow.
  intPins[1]->current = 3.0;
  intPins[1]->largestCurrent = 4.0;
  // The second vertex has no segment to draw on; the first has none without a current.
  EXPECT_EQ(DrawCurrents(), BlankImage(600));
  intPins[0]->current = 2.0;
  intPins[0]->smallestCurrent = 0.0;
  intPins[0]->largestCurrent = 4.0;
  const QImage drawn = DrawCurrents();
  ASSERT_NE(drawn, BlankImage(600));
  // The arrow sits on the middle of the segment (200, 300)-(200, 500).
  const QRect ink = InkBounds(drawn);
  EXPECT_TRUE(ink.contains(QPoint(200, 400))) << ink.x() << "," << ink.y();

  // The currents stay as they are, so the part becoming a ground is the only reason the arrow
  // disappears.
  auto* ground = new TestBehavior;
  ground->ground = true;
  part->SetBehavior(ground);
  EXPECT_EQ(DrawCurrents(), BlankImage(600));
}

TEST_F(PinVertexValuesTest, NoCurrentArrowAtAVertexOfTwoConnections) {
  Net(0, "out");
  intPins[0]->current = 2.0;
  intPins[0]->largestCurrent = 4.0;
  // The segment is already one connection of this vertex, and this makes it two. The arrow is
  // drawn only where there is one.
  vertices[0]->AppendConnection(7, 0, 0);
  EXPECT_EQ(DrawCurrents(), BlankImage(600));
}

TEST_F(LiveValuesTest, ConditionOnAnOutputPinChoosesTheAppearance) {
  MakePart({"EN"});
  auto* line = new TLine(0, 5, 30, 5);
  line->Condition().condition = 4;
  line->Condition().condPin = "EN";
  line->Condition().trueBorderColor = 0x0000FF;
  line->Condition().falseBorderColor = 0x00FF00;
  CSymbol symbol;
  symbol.InsertGraphicObject(-1, line);
  // The condition is judged by the driven value of a pin with this direction: 1 picks the true
  // colour, 0 the false one. Each call writes the chosen colour into the line itself.
  values[modelPins[0]].direction = 1;
  values[modelPins[0]].driven = 1;
  part.ApplyConditions(0, symbol);
  EXPECT_EQ(line->GetColor(), 0x0000FFu);
  values[modelPins[0]].driven = 0;
  part.ApplyConditions(0, symbol);
  EXPECT_EQ(line->GetColor(), 0x00FF00u);
}

TEST_F(LiveValuesTest, AllInvertedWithoutSuchPinStopsTheEvaluation) {
  MakePart({"EN"});
  CSymbol symbol;
  auto* stop = new TLine(0, 0, 1, 1);
  stop->Condition().condition = 4;
  stop->Condition().condPin = "all inverted";
  auto* later = new TLine(0, 0, 1, 1);
  later->Condition().condition = 5;
  later->Condition().condPin = "EN";
  later->Condition().trueBorderColor = 0x123456;
  later->Condition().falseBorderColor = 0x654321;
  // Differs from both condition colours, so a line that was evaluated either way would give itself
  // away.
  later->SetColor(7);
  // The order matters: the line that ends the evaluation has to come before the one expected to
  // stay untouched.
  symbol.InsertGraphicObject(-1, stop);
  symbol.InsertGraphicObject(-1, later);
  part.ApplyConditions(0, symbol);
  EXPECT_EQ(later->GetColor(), 7u);
}

TEST_F(LiveValuesTest, PinWithoutModelPinGetsACrossWithUseX) {
  MakePart({"1"});
  auto* partPin = new CMiniPartPin;
  partPin->m_symbolPinName = "1";
  // The symbol pin is mapped to a name the behaviour doesn't have. Mapping it to the existing "1"
  // further down removes the cross.
  partPin->m_modelPinName = "missing";
  part.AddPartPin(partPin);
  QImage image = BlankImage();
  {
    // The inner block ends the painter before the image is examined.
    QPainter painter(&image);
    part.DrawNoModelPinMarks(&painter, 0, 4);
  }
  // The cross of half-size 32 around the pin's absolute point (96, 81).
  EXPECT_EQ(InkBounds(image), QRect(QPoint(64, 49), QPoint(128, 113)));
  partPin->m_modelPinName = "1";
  EXPECT_EQ(
      [&] {
        QImage again = BlankImage();
        QPainter painter(&again);
        part.DrawNoModelPinMarks(&painter, 0, 4);
        return again;
      }(),
      BlankImage());
}

class PortModel : public TestBehavior {
 public:
  CElementInList* Clone() const override { return new PortModel(*this); }
  bool IsPortModel() const override { return true; }
};

TEST_F(LiveValuesTest, PortsAndBusesGetNoCross) {
  auto crosses = [](const CPart& p) {
    QImage image = BlankImage();
    QPainter painter(&image);
    p.DrawNoModelPinMarks(&painter, 0, 4);
    return image != BlankImage();
  };
  MakePart({"1"});
  // Proves the helper can see a cross at all, otherwise the two negative checks would say nothing.
  // The model pin "1" exists here, but no part pin maps the symbol pin to it.
  ASSERT_TRUE(crosses(part));
  CPart port(&doc);
  port.SetPinLists(new CIntPins, new CExtPins);
  auto* ext = new CExtPin;
  ext->SetPinName("1");
  ext->SetListIndex(port.GetExtPins()->First().Add(ext));
  ext->Retain();
  port.SetBehavior(new PortModel);
  ASSERT_TRUE(port.IsPort());
  EXPECT_FALSE(crosses(port));
  // Gets a pin of its own like the port, so the missing cross is due to the kind of part and not
  // to a lack of pins.
  TBus bus;
  bus.SetDocument(&doc);
  bus.SetPinLists(new CIntPins, new CExtPins);
  auto* busPin = new CExtPin;
  busPin->SetPinName("1");
  busPin->SetListIndex(bus.GetExtPins()->First().Add(busPin));
  busPin->Retain();
  EXPECT_FALSE(crosses(bus));
}

TEST_F(LiveValuesTest, MeterTextsAreDrawnForAMeterOnly) {
  // Gives either part the same text field, so the two pictures can differ only through the kind of
  // device.
  auto draw = [&](CPart& p) {
    p.m_textFields = new CMyObArray;
    auto* t = new TTextField(100, 100, 200, 130, "[value]");
    t->SetDisplayText("1.5 V");
    p.m_textFields->AddElement(t);
    QImage image = BlankImage();
    QPainter painter(&image);
    p.DrawMeterTexts(&painter, true);
    return image;
  };
  CPart meter(&doc);
  meter.SetBehavior(CreateBehaviorByType(7, "VM1"));
  ASSERT_TRUE(meter.IsVoltmeter());
  EXPECT_NE(draw(meter), BlankImage());
  CPart resistor(&doc);
  auto* r = new TestBehavior;
  r->resistor = true;
  resistor.SetBehavior(r);
  EXPECT_EQ(draw(resistor), BlankImage());
}

}  // namespace
}  // namespace skemora
