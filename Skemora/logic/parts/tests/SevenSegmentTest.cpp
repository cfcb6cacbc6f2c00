// The seven-segment displays: the segments painted over the symbol by each pin's level,
// strength and inversion; the common-anode class; the archive forms and the copy.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <array>
#include <memory>

#include "PortPartsFixture.h"
#include "platform/GuiTestSupport.h"
#include "skemora/LoadedParts.h"
#include "skemora/SevenSegmentModels.h"
#include "skemora/SevenSegmentParts.h"
#include "skemora/TModelPin.h"

namespace skemora {
namespace {

// Paints displays into an image and samples one pixel per segment, so the checks rest on what is
// drawn rather than on the parts' fields. Two kinds go through the same steps: the newer part made
// by the registry, and the older one that Older() assembles by hand. SetAll and Pin write the
// level and strength straight into the model's pins, Paint draws the part at no offset, and At
// looks up a segment's middle from the part's position. The later tests turn to the models'
// archive form, copies and the symbol exchange after loading.
constexpr int kSegmentUnit = kPortGrid;
// The image starts white, so a segment drawn in the painter's yellow background can be told from
// one that was not drawn at all.
const QColor kBackground(255, 255, 0);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kGrey = qRgb(127, 127, 127);

// The middle of each segment a to g, relative to the part's position.
constexpr std::array<CPoint, 7> kMiddles{{{5 * kSegmentUnit / 2, 2 * kSegmentUnit - 1},
                                          {3 * kSegmentUnit + 1, 5 * kSegmentUnit / 2},
                                          {3 * kSegmentUnit + 1, 7 * kSegmentUnit / 2},
                                          {5 * kSegmentUnit / 2, 4 * kSegmentUnit + 1},
                                          {2 * kSegmentUnit - 1, 7 * kSegmentUnit / 2},
                                          {2 * kSegmentUnit - 1, 5 * kSegmentUnit / 2},
                                          {5 * kSegmentUnit / 2, 3 * kSegmentUnit}}};

class SevenSegments : public PortParts {
 protected:
  void SetUp() override {
    // Painting needs the GUI application, so it is ensured before the base fixture builds
    // anything.
    platform::testing::EnsureGuiApplication();
    PortParts::SetUp();
  }
  // Expects a part with a behaviour and an index within its pins; neither the pointer nor the cast
  // is checked.
  static TModelPin& Pin(CPart& part, int i) {
    return *dynamic_cast<TModelPin*>(part.GetBehavior()->GetModelPin(i));
  }
  static void SetAll(CPart& part, int level, int strength) {
    // All eight pins are set, although seven of them drive segments, so nothing is left from an
    // earlier case.
    for (int i = 0; i < 8; ++i) {
      Pin(part, i).logicLevel = static_cast<std::int16_t>(level);
      Pin(part, i).logicStrength = static_cast<std::int16_t>(strength);
    }
  }
  static QImage Paint(CPart& part) {
    QImage image(800, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBackground(kBackground);
    // With offsets of 0, image pixels equal document coordinates, which At relies on. The part has
    // to lie within the 800 by 800 image.
    part.Draw(&painter, part.GetDocument(), 0, 0);
    return image;
  }
  static QRgb At(const QImage& image, const CPart& part, int segment) {
    return image.pixel(part.position.x + kMiddles[static_cast<std::size_t>(segment)].x,
                       part.position.y + kMiddles[static_cast<std::size_t>(segment)].y);
  }
  // An older display with its model's pins of class 115, showing its segments.
  TSevenSeg* Older() {
    // Created by class name, because the class ID leads to the newer model.
    auto* model = dynamic_cast<CDigitalModel*>(CreateDigitalModelOfClass("TSevenSegModel"));
    model->classID = kSevenSegClassID;
    // The pins are created for the class ID, so the ID has to be set first.
    model->CreatePinsForClass();
    auto symbol = std::make_unique<CSymbolTemplate>("SEG_OLD");
    symbol->AddGraphic(-1, new TRectangle(0, 0, 100, 200));
    CPartTemplate definition(std::move(symbol), &doc);
    definition.SetBehavior(model);
    auto* part = new TSevenSeg(definition, &doc);
    CCktDoc::AddToSharedList(doc.parts, part);
    // With the symbol in use no segments would be painted.
    part->useSymbol = 0;
    return part;
  }
};

TEST_F(SevenSegments, EachSegmentShowsItsPinsLevelStrengthAndInversion) {
  struct Case {
    int level, strength, inverted;
    QRgb colour;
  };
  const QRgb background = kBackground.rgb();
  // Strength 1 gives grey whatever the level, and so do the levels -1 and -2. At strength 2 or 3,
  // level 1 is black and 0 is background, and inversion swaps them: level 0 inverted is black.
  // Inversion leaves grey as it is.
  const Case cases[] = {{1, 3, 0, kBlack},     {0, 3, 0, background}, {-1, 3, 0, kGrey},
                        {1, 1, 0, kGrey},      {1, 2, 0, kBlack},     {0, 3, 1, kBlack},
                        {1, 3, 1, background}, {1, 1, 1, kGrey},      {-2, 0, 0, kGrey}};
  TSevenSegNew* newer = Make<TSevenSegNew>(kSevenSegClassID, 8);
  ASSERT_NE(newer, nullptr);
  TSevenSeg* older = Older();
  for (CPart* part : {static_cast<CPart*>(newer), static_cast<CPart*>(older)}) {
    const char* kind = part == newer ? "newer" : "older";
    // A position away from the origin, different in x and y, shows up segments drawn without the
    // part's offset or with the axes mixed.
    part->position = CPoint{kSegmentUnit, kSegmentUnit / 2};
    for (int segment = 0; segment < 7; ++segment)
      for (const Case& c : cases) {
        // Starting from level 0, strength 3 and no inversion puts the other six segments at the
        // background colour, so one segment spilling over another is noticed.
        SetAll(*part, 0, 3);
        for (int i = 0; i < 8; ++i) Pin(*part, i).isInverted = 0;
        TModelPin& pin = Pin(*part, segment);
        pin.logicLevel = static_cast<std::int16_t>(c.level);
        pin.logicStrength = static_cast<std::int16_t>(c.strength);
        pin.isInverted = c.inverted;
        const QImage image = Paint(*part);
        EXPECT_EQ(At(image, *part, segment), c.colour)
            << kind << " segment " << segment << " level " << c.level
            << " strength " << c.strength << " inverted " << c.inverted;
        for (int other = 0; other < 7; ++other)
          if (other != segment) {
            EXPECT_EQ(At(image, *part, other), background) << kind << " " << other;
          }
      }
  }
}

TEST_F(SevenSegments, SegmentALiesOnItsLineAndPinSevenChangesNothing) {
  TSevenSegNew* part = Make<TSevenSegNew>(kSevenSegClassID, 8);
  ASSERT_NE(part, nullptr);
  part->position = CPoint{0, 0};
  SetAll(*part, 0, 3);
  Pin(*part, 0).logicLevel = 1;
  const QImage before = Paint(*part);
  // Samples the horizontal bar just above the second grid line, keeping 2 units clear of both
  // ends, where the neighbouring segments meet it.
  for (int x = 2 * kSegmentUnit + 2; x < 3 * kSegmentUnit - 2; x += 7)
    EXPECT_EQ(before.pixel(x, 2 * kSegmentUnit - 1), kBlack) << x;
  Pin(*part, 7).logicLevel = 1;
  EXPECT_EQ(Paint(*part), before);
  // A strength of 1 would turn a segment grey, so the unchanged image shows that neither the level
  // nor the strength of pin 7 is used.
  Pin(*part, 7).logicStrength = 1;
  EXPECT_EQ(Paint(*part), before);
}

TEST_F(SevenSegments, AMarkedDisplayOrOneWithItsSymbolShowsOnlyTheSymbol) {
  TSevenSeg* older = Older();
  older->position = CPoint{0, 0};
  SetAll(*older, 1, 3);
  // The pixel is first seen black, so the checks below can tell a hidden segment from a wrong
  // sampling point. It lies at x 240, outside the symbol's 100 wide rectangle, so the symbol
  // cannot blacken it.
  EXPECT_EQ(At(Paint(*older), *older, 0), kBlack);
  older->SetMark(1);
  EXPECT_NE(At(Paint(*older), *older, 0), kBlack);
  older->SetMark(0);
  older->useSymbol = 1;
  EXPECT_NE(At(Paint(*older), *older, 0), kBlack);

  TSevenSegNew* newer = Make<TSevenSegNew>(kSevenSegClassID, 8);
  ASSERT_NE(newer, nullptr);
  newer->position = CPoint{0, 0};
  SetAll(*newer, 1, 3);
  // The mark alone is enough to hide the segments of the newer part.
  newer->SetMark(1);
  EXPECT_NE(At(Paint(*newer), *newer, 0), kBlack);
}

TEST_F(SevenSegments, TheCommonAnodeClassIsTheNewerModelWithInvertedSegments) {
  std::unique_ptr<CDigitalModel> anode(CreateDigitalModel(kSevenSegAnodeClassID));
  ASSERT_NE(dynamic_cast<TSevenSegModelNew*>(anode.get()), nullptr);
  ASSERT_EQ(anode->GetModelPinCount(), 8);
  // Stops at pin 6, because pin 7 belongs to no segment.
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(dynamic_cast<TModelPin*>(anode->GetModelPin(i))->isInverted, 1) << i;
  std::unique_ptr<CDigitalModel> plain(CreateDigitalModel(kSevenSegClassID));
  ASSERT_NE(dynamic_cast<TSevenSegModelNew*>(plain.get()), nullptr);
  EXPECT_EQ(dynamic_cast<TModelPin*>(plain->GetModelPin(0))->isInverted, 0);
  EXPECT_EQ(plain->GetDeviceType(), kSevenSegDeviceType);
  EXPECT_TRUE(plain->IsSevenSegment());
  EXPECT_TRUE(plain->HasInputPins());
  // Both class IDs share the part class; the difference between them lies in the inversion flags
  // of the model's pins.
  EXPECT_STREQ(PartClassNameFor(anode.get()), "TSevenSegNew");
}

TEST_F(SevenSegments, TheNewerModelStoresThePlainDigitalRecordAndComesBackAsType90) {
  TSevenSegModelNew seg;
  // The port values are made different from a new model's, so the byte comparison would notice
  // them if they were written.
  seg.portValue = 77;
  seg.useAsSubcircuitPort = 1;
  seg.refname = "D1";
  platform::Archive out;
  seg.Serialize(out);
  CDigitalModel plain;
  plain.deviceType = kSevenSegDeviceType;
  plain.refname = "D1";
  // The digital record carries the model kind, a device model's 1.
  plain.modelClass = seg.modelClass;
  platform::Archive plainOut;
  plain.Serialize(plainOut);
  EXPECT_EQ(out.Bytes(), plainOut.Bytes()) << "nothing of the port model";

  platform::Archive in(out.Bytes(), &ClassRegistry::Instance());
  TSevenSegModelNew back;
  // Starts with a wrong type, so the display's type afterwards has to come from the read.
  back.deviceType = 3;
  back.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(back.GetDeviceType(), kSevenSegDeviceType);
  EXPECT_EQ(back.useAsSubcircuitPort, 0);
  EXPECT_EQ(back.refname, "D1");
}

TEST_F(SevenSegments, ThePartsComeBackAsType90AndACopyKeepsUseSymbol) {
  TSevenSegNew* newer = Make<TSevenSegNew>(kSevenSegClassID, 8);
  ASSERT_NE(newer, nullptr);
  const std::string bytes = Store(*newer, ModelContext::kWriteVersion);
  // The type is spoiled after the record is made, and reading into the same part must put it
  // right.
  newer->SetDeviceType(5);
  Load(*newer, bytes, ModelContext::kWriteVersion);
  EXPECT_EQ(newer->GetDeviceType(), kSevenSegDeviceType);

  TSevenSeg* older = Older();
  older->useSymbol = 0;
  std::unique_ptr<CElementInList> copy(older->Clone());
  // The cast to a reference throws if the copy is of another class, so the class is checked along
  // with the flag.
  EXPECT_EQ(dynamic_cast<TSevenSeg&>(*copy).useSymbol, 0);
}

TEST_F(SevenSegments, AReadDisplayTakesTheDisplaySymbolWhenTheDatabaseHasIt) {
  TSevenSegNew* display = Make<TSevenSegNew>(kSevenSegClassID, 8);
  TInPort* other = Make<TInPort>(15, 1);
  ASSERT_NE(display, nullptr);
  ASSERT_NE(other, nullptr);
  const std::string before = display->m_symbolname, otherBefore = other->m_symbolname;
  std::vector<std::string> asked;
  // The first lookup finds nothing and logs the names. Exactly one entry means the input port did
  // not cause a request.
  FinishLoadedParts(doc, [&asked](const std::string& name) -> CSymbolTemplate* {
    asked.push_back(name);
    return nullptr;
  });
  EXPECT_EQ(asked, std::vector<std::string>{kSevenSegSymbolName});
  EXPECT_EQ(display->m_symbolname, before) << "without the symbol the part stays as read";

  FinishLoadedParts(doc, [](const std::string& name) -> CSymbolTemplate* {
    auto* symbol = new CSymbolTemplate(name);
    symbol->AddGraphic(-1, new TRectangle(0, 0, 100, 200));
    return symbol;
  });
  // On the second run the lookup supplies a symbol: the display takes its name and the document's
  // symbol table gains an entry, while the input port keeps its own symbol.
  EXPECT_EQ(display->m_symbolname, kSevenSegSymbolName);
  EXPECT_EQ(doc.m_symbols.count(kSevenSegSymbolName), 1u);
  EXPECT_EQ(other->m_symbolname, otherBefore);
}

}  // namespace
}  // namespace skemora
