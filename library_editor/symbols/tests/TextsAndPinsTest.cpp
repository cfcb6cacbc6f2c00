// The library editor's text fields and pins: their Eagle lines and Eagle scaling, their archive
// items, their [Text Blocks] and Sym_Pins rows in a parts database made by the schema code,
// their drawing with the font scale, and the text field's refused turns.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "common/PartSets.h"
#include "common/PartsRecordSets.h"
#include "common/PartsSchema.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TLine.h"
#include "glyfedx/Module.h"
#include "glyfedx/TTextField.h"
#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/SymbolGraphics.h"
#include "kettrin/SymbolTextsAndPins.h"
#include "platform/Archive.h"
#include "platform/Database.h"
#include "platform/GuiTestSupport.h"
#include "platform/TestSupport.h"

namespace kettrin {
namespace {

namespace db = platform::db;
using glyfedx::CPin;
using glyfedx::Rect;
using glyfedx::TTextField;

std::unique_ptr<TTextField> TextAt(const Rect& box, const std::string& text) {
  return std::make_unique<TTextField>(box, text);
}

// An own font is two things, the LogFont and the flag that says to use it. They are set together
// here, since a test that wants a fonted text needs both.
void GiveOwnFont(TTextField& text, int height) {
  text.m_cf.logFont = std::make_unique<common::LogFont>();
  text.m_cf.logFont->height = height;
  text.m_cf.logFont->faceName = "Sans";
  text.m_bUseCustomFont = 1;
}

TEST(TextEagleTest, PlaceholdersBecomeNameAndValueAndTheBoxItsBottomLeft) {
  struct Case {
    const char* text;
    const char* shown;
  };
  // An apostrophe of the text is doubled: a single one would end the quoted text early.
  const Case cases[] = {{"[refName]", ">NAME"}, {"[TITLE]", ">NAME"},   {"[value]", ">VALUE"},
                        {"[DEVNAME]", ">VALUE"}, {"[Name]", "[Name]"}, {"it's", "it''s"}, {"a;b", "a;b"}};
  // Four bracketed words are swapped for Eagle's placeholders. "[Name]" is not one of them and
  // passes unchanged, as does a semicolon, which is harmless to the line inside the quotes.
  for (const Case& c : cases) {
    auto text = TextAt({32, 32, 96, 64}, c.text);
    // 32 units are 2.54 mm. The left edge 32 gives 2.54, and the bottom edge 64 gives 5.08,
    // negative because Eagle's y axis points up while the editor's points down.
    EXPECT_EQ(TextFieldEagleText(*text, 0, 0), std::string("Text '") + c.shown + "' R0 (2.54 -5.08);\n") << c.text;
  }
  auto text = TextAt({32, 32, 96, 64}, "[x]");
  // The origin is taken off before the conversion: left 32 - 32 and bottom 64 - 64 both give 0,
  // written without a minus sign.
  EXPECT_EQ(EagleScriptText(*text, 32, 64, "S1"), "Text '[x]' R0 (0.00 0.00);\n") << "through the kind table";
}

TEST(PinEagleTest, TheNameAndTypeAreRewrittenInPlace) {
  CPin pin(96, 64);
  pin.m_strName = "EN 1";
  pin.m_strPinType = "io";
  // The call changes the pin it is given: the blank in the name becomes an underscore and the type
  // word becomes Eagle's, and both stay in the pin after the line is made. At 32 units to 2.54 mm,
  // 96 gives 7.62 and 64 gives -5.08.
  EXPECT_EQ(PinEagleText(pin, 0, 0), "Pin  'EN_1' I/O None Point R0 Off 0 (7.62 -5.08);\n");
  EXPECT_EQ(pin.m_strName, "EN_1");
  EXPECT_EQ(pin.m_strPinType, "I/O");

  struct Case {
    const char* type;
    const char* written;
  };
  // Case does not matter in the type words, and the supply words, with or without a sign, all
  // become PWR. An empty type stays empty and leaves two blanks in the line.
  const Case cases[] = {{"pwr-", "PWR"}, {"PWR+", "PWR"}, {"gnd", "PWR"}, {"Tri", "OUT"},
                        {"passive", "PAS"}, {"IN", "IN"},  {"", ""}};
  for (const Case& c : cases) {
    // Each case needs a new pin, because the call writes the name and the type back.
    CPin typed(0, 0);
    typed.m_strName = "O'K";
    typed.m_strPinType = c.type;
    // In a pin name an apostrophe turns into an underscore, whereas in a text it is doubled.
    EXPECT_EQ(PinEagleText(typed, 0, 0),
              std::string("Pin  'O_K' ") + c.written + " None Point R0 Off 0 (0.00 0.00);\n")
        << c.type;
  }
}

TEST(EagleScaleTest, ATextFieldTakesItsSizeFaceAndPlaceFromTheImport) {
  auto text = TextAt({0, 0, 0, 0}, "AB");
  // The sizes fit a division by 1587.5 with the fraction dropped: 100000 gives 62 and 254000 gives
  // 160, stored as a negative height. The width -106 is two thirds of that height, again cut.
  text->m_cf.pointSize = 100000;
  GiveOwnFont(*text, 254000);
  text->m_nAngle = 270;
  ScaleFromEagle(*text, 0, 0);
  EXPECT_EQ(text->m_cf.pointSize, 62);
  EXPECT_EQ(text->m_cf.logFont->height, -160);
  EXPECT_EQ(text->m_cf.logFont->width, -106);
  // The import overrides the face: "Sans" was set above, and Arial comes out.
  EXPECT_EQ(text->m_cf.logFont->faceName, "Arial");
  EXPECT_EQ(text->m_rcBounds, (Rect{-41, 82, 7, 113}));
  EXPECT_EQ(text->m_nAngle, 900);
}

TEST(EagleScaleTest, APinRecordsItsEaglePositionThenIsPlacedFromIt) {
  CPin pin(10, 20);
  // The first call goes from the location to the Eagle position, at 793.75 to a unit: 10 gives
  // 7937.5, cut to 7937, and 20 gives 15875.
  ScaleFromEagle(pin, 0, 0);
  EXPECT_EQ(pin.m_ptLocation, (glyfedx::Point{10, 20})) << "only recorded";
  EXPECT_EQ(pin.m_ptEaglePos, (glyfedx::Point{7937, 15875}));
  // With a position on record the same call works the other way round. 1000000 / 793.75 is 1259.8,
  // and both signs are cut towards zero, giving 1259 and -1259. The y axis is not turned over
  // here, unlike in the script lines.
  pin.m_ptEaglePos = {1000000, -1000000};
  ScaleFromEagle(pin, 0, 0);
  EXPECT_EQ(pin.m_ptLocation, (glyfedx::Point{1259, -1259}));
}

// The record of one object, alone.
std::string Record(glyfedx::TGraphicObject& object) {
  // Each call starts a new archive, so the length of the bytes belongs to this object alone and
  // two records can be compared by size.
  platform::Archive out;
  GraphicArchive graphics(out);
  graphics.WriteObject(&object);
  return out.Bytes();
}

std::unique_ptr<glyfedx::TGraphicObject> Reread(const std::string& bytes) {
  platform::Archive in(bytes, &KettrinArchiveClasses::Instance());
  GraphicArchive graphics(in);
  auto object = graphics.ReadObject();
  // The reader must take exactly what the writer wrote; a field added on one side only leaves
  // bytes over here. The check does not stop the test, so the object is still returned, and it may
  // be null.
  EXPECT_EQ(in.BytesLeft(), 0u);
  return object;
}

TEST(TextArchiveTest, ACopyGetsItsFullTextBackFromTheArchive) {
  auto text = TextAt({4, 8, 60, 40}, "R1");
  text->m_crColor = 0x123456;
  auto clone = text->Clone();
  auto& copy = static_cast<TTextField&>(*clone);
  // Cloning leaves the full text empty, so the "R1" expected in it after the reading cannot have
  // come from the copy's own full text.
  EXPECT_EQ(copy.m_strFullText, "");
  auto read = Reread(Record(copy));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetKind(), glyfedx::kKindTextField);
  const auto& back = static_cast<const TTextField&>(*read);
  EXPECT_EQ(back.m_strText, "R1");
  EXPECT_EQ(back.m_strFullText, "R1");
  EXPECT_EQ(back.m_rcBounds, (Rect{4, 8, 60, 40}));
  EXPECT_EQ(back.m_nReservedWord, 1);
  EXPECT_EQ(back.m_crColor, 0x123456u);
  EXPECT_FALSE(back.m_bUseCustomFont);
  EXPECT_EQ(back.m_cf.logFont, nullptr);
}

TEST(TextArchiveTest, TheFlagIsAlwaysWrittenAndTheFontOnlyWithIt) {
  auto plain = TextAt({0, 0, 32, 16}, "A");
  auto fonted = TextAt({0, 0, 32, 16}, "A");
  GiveOwnFont(*fonted, -13);
  fonted->m_cf.logFont->SetFaceName("");
  fonted->m_cf.logFont->faceName = std::string(40, 'F');  // longer than the record's field
  fonted->m_cf.logFont->italic = 1;
  fonted->m_cf.logFont->escapement = 900;
  fonted->m_cf.pointSize = 120;
  fonted->m_cf.color = 0xFF;
  // The two texts are alike apart from the font, so the difference in size is what the font costs:
  // 77 bytes with a face name of 40 letters.
  const std::string a = Record(*plain), b = Record(*fonted);
  // Point size, colour, five longs, eight bytes and the face name's length byte and letters.
  EXPECT_EQ(b.size() - a.size(), 4u + 4 + 20 + 8 + 1 + 40);
  // The flag item: the last four bytes of the plain record.
  EXPECT_EQ(a.substr(a.size() - 4), std::string(4, '\0'));
  auto read = Reread(b);
  const auto& back = static_cast<const TTextField&>(*read);
  ASSERT_NE(back.m_cf.logFont, nullptr);
  EXPECT_TRUE(back.m_bUseCustomFont);
  // The size above counts all 40 letters, so the writer does not shorten the name; the cut to 31
  // happens on reading.
  EXPECT_EQ(back.m_cf.logFont->faceName, std::string(31, 'F'));
  EXPECT_EQ(back.m_cf.logFont->height, -13);
  EXPECT_EQ(back.m_cf.logFont->escapement, 900);
  EXPECT_EQ(back.m_cf.logFont->italic, 1);
  EXPECT_EQ(back.m_cf.pointSize, 120);
  EXPECT_EQ(back.m_cf.color, 0xFFu);
}

TEST(TextArchiveTest, AVersion30RecordHasNoFlagItem) {
  auto text = TextAt({0, 0, 32, 16}, "old");
  GiveOwnFont(*text, -10);
  // The format version is shared state that writing and reading both go by. It stays at 30 after
  // the second record so that Reread does not look for a flag that was never written.
  SetArchiveFormatVersion(31);
  const std::string v31 = Record(*TextAt({0, 0, 32, 16}, "old"));
  SetArchiveFormatVersion(30);
  // This text has a font of its own and the version 31 text has none, yet this record is the
  // shorter one by 4 bytes: at version 30 the font is dropped along with its flag.
  const std::string v30 = Record(*text);
  EXPECT_EQ(v31.size(), v30.size() + 4) << "the flag, and no font without it";
  auto read = Reread(v30);  // every byte taken at version 30
  const auto& back = static_cast<const TTextField&>(*read);
  EXPECT_EQ(back.m_strText, "old");
  EXPECT_FALSE(back.m_bUseCustomFont);
  EXPECT_EQ(back.m_cf.logFont, nullptr);
}

TEST(PinArchiveTest, APinComesBackWithoutItsRowOrTypeWord) {
  CPin pin(-40, 72);
  pin.m_strName = "CLK";
  pin.m_nPinRecordID = 57;
  pin.m_strPinType = "IN";
  pin.m_bSelected = true;
  auto read = Reread(Record(pin));
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->GetKind(), glyfedx::kKindPin);
  const auto& back = static_cast<const CPin&>(*read);
  EXPECT_EQ(back.m_ptLocation, (glyfedx::Point{-40, 72}));
  EXPECT_EQ(back.m_strName, "CLK");
  // The row ID is not kept, so a pin from an archive starts at -1 and can find its row again only
  // by name.
  EXPECT_EQ(back.m_nPinRecordID, -1);
  EXPECT_EQ(back.m_strPinType, "");
  EXPECT_FALSE(back.m_bSelected);
}

TEST(TextFieldTest, ASelectedTextOffersItsFourCornersOnly) {
  auto text = TextAt({0, 0, 64, 32}, "T");
  text->SetSelected(true);
  struct Case {
    int x, y, handle;
  };
  // The corners are numbered along the rows: top left 1, top right 2, bottom left 3, bottom right
  // 4. The middle of the box and the middle of its top edge give 0, no handle.
  const Case cases[] = {{0, 0, 1}, {64, 0, 2}, {0, 32, 3}, {64, 32, 4}, {32, 32, 0}, {32, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(text->HandleAt(nullptr, c.x, c.y), c.handle) << c.x << "," << c.y;
}

TEST(TextFieldTest, TurningAndHorizontalFlipsAreRefusedWithAMessage) {
  InstallLibraryTextLook();
  auto text = TextAt({0, 0, 64, 32}, "T");
  text->FlipHorizontal(100, 100, false);
  text->Rotate90(100, 100, false);
  EXPECT_EQ(text->m_rcBounds, (Rect{0, 0, 64, 32}));
  EXPECT_EQ(text->m_nAngle, 0);
  // One message for each refused call, while the box and the angle keep their values.
  ASSERT_EQ(platform::testing::Messages().messages.size(), 2u);
  EXPECT_EQ(platform::testing::Messages().Last().text, kTextTurnRefused);
  // The mirror line is y = 64: the top 0 goes to 128 and the bottom 32 to 96, and the edges are
  // put back in order, so the box reads 96 to 128.
  text->FlipVertical(0, 64, false);
  EXPECT_EQ(text->m_rcBounds, (Rect{0, 96, 64, 128})) << "the vertical flip mirrors the box";
}

// Rows of ink in the image.
int InkHeight(const QImage& image) {
  int top = -1, bottom = -1;
  // One dark pixel settles a row. The result is the span from the first such row to the last, so
  // blank rows in between count too. The mask leaves out the alpha byte, which is set even in
  // white pixels.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

int PaintedHeight(TTextField& text) {
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter dc(&image);
  text.Draw(0, &dc);
  // The painter has to finish before the image's pixels are read.
  dc.end();
  return InkHeight(image);
}

TEST(TextFontScaleTest, TextsDrawTwiceAsHighUntilTheScaleIsSetToOne) {
  // Qt needs its GUI application before it can work with fonts.
  platform::testing::EnsureGuiApplication();
  InstallLibraryTextLook();
  auto text = TextAt({10, 10, 190, 190}, "H");
  GiveOwnFont(*text, -20);
  // The test leans on the context's starting value of 2.0 and then changes it, so the doubled
  // height must be measured first.
  ASSERT_EQ(KettrinContext::Get().textScaleFactor, 2.0);
  const int doubled = PaintedHeight(*text);
  KettrinContext::Get().textScaleFactor = 1.0;
  const int single = PaintedHeight(*text);
  // This guards the division below and makes the glyph high enough for the ratio to mean
  // something; whole pixels and font hinting are why the ratio is only near 2.
  ASSERT_GT(single, 5);
  EXPECT_NEAR(static_cast<double>(doubled) / single, 2.0, 0.25);
  EXPECT_EQ(text->m_cf.logFont->height, -20) << "the own font keeps its height";

  // Without a font of its own the application's symbol font is scaled alike.
  auto plain = TextAt({10, 10, 190, 190}, "H");
  // With neither an own font nor a symbol font in the context there is nothing to scale, and the
  // painter's font is left to do the work.
  EXPECT_FALSE(LibraryTextFont(*plain).has_value());
  common::FontChoice symbolFont;
  symbolFont.logFont = std::make_unique<common::LogFont>();
  symbolFont.logFont->height = -12;
  KettrinContext::Get().symbolFont = std::move(symbolFont);
  KettrinContext::Get().textScaleFactor = 2.0;
  ASSERT_TRUE(LibraryTextFont(*plain).has_value());
  // The height is the symbol font's -12 times the factor 2.0.
  EXPECT_EQ(LibraryTextFont(*plain)->height, -24);

  // A preview sets the scale to 1.0 before its drawing-order pass.
  glyfedx::CSymbolTemplate symbol;
  symbol.AddObject(-1, std::make_unique<glyfedx::TLine>(0, 0, 32, 32));
  QImage image(64, 64, QImage::Format_RGB32);
  QPainter dc(&image);
  symbol.DrawPreview(&dc, QRect(0, 0, 64, 64));
  // The factor was set to 2.0 above, so the 1.0 comes from the preview, and it stays that way
  // after the call for whatever is drawn next.
  EXPECT_EQ(KettrinContext::Get().textScaleFactor, 1.0);
}

// The ink's extent in the image, left and top inclusive, right and bottom exclusive; empty
// (all zero) without ink.
QRect InkExtent(const QImage& image) {
  // The bounds start inside out, so the first dark pixel sets all four, and right stays at -1 if
  // there is none. No early break is possible here, since the right edge needs every column.
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// A 100-unit square symbol, bounded by lines along its top and bottom only, with one text in
// the box (10, 10, 46, 36) showing shown, previewed at twice its size into a 200-pixel image whose painter's
// font is pixelSize high; the ink between the lines.
QRect PreviewTextInk(const std::string& shown, int pixelSize, int ownFontHeight) {
  glyfedx::CSymbolTemplate symbol;
  // The lines give the symbol its 100-unit height and width, which makes the preview's scale 2.
  // There are none at the sides, where they would mix with the ink of a text that runs too wide.
  symbol.AddObject(-1, std::make_unique<glyfedx::TLine>(0, 0, 100, 0));
  symbol.AddObject(-1, std::make_unique<glyfedx::TLine>(0, 100, 100, 100));
  auto text = TextAt({10, 10, 46, 36}, shown);
  // A height of 0 stands for no own font, which leaves the text to the painter's font set below.
  if (ownFontHeight != 0) GiveOwnFont(*text, ownFontHeight);
  symbol.AddObject(-1, std::move(text));
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter dc(&image);
  QFont font = dc.font();
  font.setPixelSize(pixelSize);
  dc.setFont(font);
  symbol.DrawPreview(&dc, QRect(0, 0, 200, 200));
  dc.end();
  // The first and last ten rows, where the two lines are drawn, are left out. The result is then
  // moved down by 10 so that it is in the coordinates of the whole image again; an empty extent
  // remains empty.
  return InkExtent(image.copy(0, 10, 200, 180)).translated(0, 10);
}

TEST(TextPreviewTest, ATextTooLargeForItsBoxIsShrunkToFitItWhole) {
  platform::testing::EnsureGuiApplication();
  InstallLibraryTextLook();
  // A symbol font left in the context would be used in place of the painter's font, and the first
  // case would then test something else.
  KettrinContext::Get().symbolFont.reset();
  // The box at twice its size: (20, 20) to (92, 72).
  const QRect box(QPoint(20, 20), QPoint(91, 71));
  struct Case {
    int painterFont;
    int ownFont;
    const char* what;
  };
  const Case cases[] = {{40, 0, "the painter's font, far too large"}, {40, -40, "a font of its own, far too large"}};
  for (const Case& c : cases) {
    const QRect ink = PreviewTextInk("WWWWWWWW", c.painterFont, c.ownFont);
    ASSERT_FALSE(ink.isEmpty()) << c.what;
    EXPECT_TRUE(box.contains(ink)) << c.what;
    // A text cut at the box has ink up to the box's right edge; the whole text ends before it.
    EXPECT_LT(ink.right(), box.right()) << c.what;
    EXPECT_LT(ink.bottom(), box.bottom()) << c.what;
  }

  // A text that fits keeps its size: as high as drawn at twice the size outside a preview.
  const QRect small = PreviewTextInk("W", 8, 0);
  ASSERT_FALSE(small.isEmpty());
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter dc(&image);
  QFont font = dc.font();
  font.setPixelSize(8);
  dc.setFont(font);
  dc.scale(2, 2);
  // The painter already enlarges by 2, so the factor must be 1.0 or the text could be enlarged
  // twice.
  KettrinContext::Get().textScaleFactor = 1.0;
  TextAt({10, 10, 46, 36}, "W")->Draw(0, &dc);
  dc.end();
  // Only the heights are compared; where the text sits in its box is not part of this check.
  EXPECT_EQ(small.height(), InkExtent(image).height());
}

// Every test gets a parts database made by the schema code. It is created first and then handed
// over to the context, which owns it from then on and supplies the record sets.
class SymbolRowsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    path = platform::testing::TempDir() + "/parts.mdb";
    auto database = std::make_unique<db::Database>();
    common::CreatePartsDatabase(*database, path);
    KettrinContext::Get().AttachDatabase(std::move(database));
  }
  common::CPartsRecordSets& Sets() { return KettrinContext::Get().Sets(); }
  // A Sym_Pins row of the symbol; its ID.
  std::int64_t AddPinRow(std::int64_t symbolID, const std::string& name, std::int64_t id = -1) {
    db::Recordset rows(KettrinContext::Get().GetDatabase());
    rows.Open(db::OpenType::Dynaset, "Sym_Pins");
    rows.AddNew();
    // A negative id leaves the field unset, so the database picks the next one.
    if (id >= 0) rows.SetFieldValue("ID", db::Value(id));
    rows.SetFieldValue("SymbolID", db::Value(symbolID));
    rows.SetFieldValue("PinName", db::Value(name));
    rows.Update();
    const std::int64_t added = rows.GetLastInsertId();
    rows.Close();
    return added;
  }
  // A separate sqlite3 process reads the file, so it sees only what has really been written there.
  // The query sits in double quotes on a shell command line and must not contain double quotes,
  // dollar signs or backticks. If the tool cannot be started the result is empty.
  std::string Rows(const std::string& query) {
    const std::string command = "sqlite3 -separator , '" + path + "' \"" + query + "\"";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
      char buffer[512];
      while (fgets(buffer, sizeof buffer, p)) out += buffer;
      pclose(p);
    }
    return out;
  }

  std::string path;
};

TEST_F(SymbolRowsFixture, ATextBlockRowHoldsTheTextAndItsOwnFont) {
  // The corners are given the wrong way round on purpose: the row is expected to hold them in
  // order, 8, 6, 40, 30.
  auto plain = TextAt({40, 30, 8, 6}, "[refName]");
  plain->m_nDrawIndex = 3;
  plain->m_nGroupIndex = 2;
  ASSERT_TRUE(InsertIntoDB(*plain, Sets(), {7, "NAND", {}}));
  auto fonted = TextAt({0, 0, 64, 16}, "it's");
  GiveOwnFont(*fonted, -13);
  fonted->m_cf.pointSize = 90;
  fonted->m_cf.color = 255;
  fonted->m_cf.logFont->weight = 700;
  fonted->m_cf.logFont->escapement = 900;
  fonted->m_cf.logFont->italic = 1;
  fonted->m_cf.logFont->pitchAndFamily = 34;
  fonted->m_cf.logFont->orientation = 450;
  fonted->m_cf.logFont->width = 6;
  fonted->m_cf.logFont->underline = 1;
  fonted->m_cf.logFont->strikeOut = 1;
  fonted->m_cf.logFont->charSet = 2;
  fonted->m_cf.logFont->outPrecision = 3;
  fonted->m_cf.logFont->clipPrecision = 4;
  fonted->m_cf.logFont->quality = 5;
  ASSERT_TRUE(InsertIntoDB(*fonted, Sets(), {7, "NAND", {}}));
  // The record set is closed before the other process reads the file.
  Sets().GetTextBlockSet()->CloseIfOpen();
  // The second text never had its group or draw index set, so both are stored as -1. Its
  // apostrophe arrives undoubled.
  EXPECT_EQ(Rows("SELECT SymbolID, theText, Point1x, Point1y, Point2x, Point2y, groupID, drawOrder, useFontInfo, "
                 "lfHeight IS NULL OR lfHeight = 0 FROM [Text Blocks] ORDER BY ID"),
            "7,[refName],8,6,40,30,2,3,0,1\n7,it's,0,0,64,16,-1,-1,1,0\n");
  EXPECT_EQ(Rows("SELECT iPointSize, rgbColors, lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight, "
                 "lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality, "
                 "lfPitchAndFamily, lfFaceName FROM [Text Blocks] WHERE useFontInfo"),
            "90,255,-13,6,900,450,700,1,1,1,2,3,4,5,34,Sans\n");
}

TEST_F(SymbolRowsFixture, APinUpdatesItsRowByIdOrByNameAndAddsOneOtherwise) {
  // The fixed ID 57 is apart from what the database would choose, so the update by ID cannot
  // succeed by chance.
  const std::int64_t row57 = AddPinRow(3, "OLD", 57);
  ASSERT_EQ(row57, 57);
  const std::int64_t rowA = AddPinRow(3, "a");
  const std::int64_t rowQuote = AddPinRow(3, "o'hara");
  AddPinRow(4, "A");  // another symbol's pin of the same name

  CPin renamed(96, 64);
  renamed.m_strName = "NEW";
  // The ID goes before the name: no row is called NEW, yet row 57 is found and renamed from OLD.
  renamed.m_nPinRecordID = static_cast<std::int32_t>(row57);
  ASSERT_TRUE(StoreDB(renamed, Sets(), {3, "NAND", {}}));
  CPin byName(32, 0);
  // Without an ID the name decides, regardless of case, and only among the rows of symbol 3. Row
  // 'a' is rewritten as 'A', while the 'A' of symbol 4 keeps its place at 0, 0.
  byName.m_strName = "A";
  ASSERT_TRUE(StoreDB(byName, Sets(), {3, "NAND", {}}));
  CPin quoted(0, 32);
  // This name has an apostrophe and differs in case as well, so the search has to cope with both
  // at once.
  quoted.m_strName = "O'Hara";
  ASSERT_TRUE(StoreDB(quoted, Sets(), {3, "NAND", {}}));
  CPin fresh(64, 64);
  // Nothing in symbol 3 is called Q, so a row is added. Its ID is rowQuote + 2, because the row of
  // symbol 4 took rowQuote + 1.
  fresh.m_strName = "Q";
  fresh.m_nDrawIndex = 2;
  ASSERT_TRUE(StoreDB(fresh, Sets(), {3, "NAND", {}}));
  // Each store closes the pin set again, so nothing has to be closed here before the file is read.
  EXPECT_FALSE(Sets().GetSymbolPinSet()->IsOpen());

  EXPECT_EQ(Rows("SELECT ID, SymbolID, PinName, Pointx, Pointy, fillColor, bFill FROM Sym_Pins ORDER BY ID"),
            std::to_string(row57) + ",3,NEW,96,64,0,0\n" + std::to_string(rowA) + ",3,A,32,0,0,0\n" +
                std::to_string(rowQuote) + ",3,O'Hara,0,32,0,0\n" + std::to_string(rowQuote + 1) + ",4,A,0,0,0,0\n" +
                std::to_string(rowQuote + 2) + ",3,Q,64,64,0,0\n");
  EXPECT_EQ(Rows("SELECT drawOrder FROM Sym_Pins WHERE PinName = 'Q'"), "2\n");
}

TEST_F(SymbolRowsFixture, APinOfNoNamedSymbolStoresNothing) {
  CPin pin(0, 0);
  pin.m_strName = "A";
  // The symbol ID 3 is given, but the empty name alone is enough to refuse: the call returns
  // false, leaves a message and adds no row.
  EXPECT_FALSE(StoreDB(pin, Sets(), {3, "", {}}));
  EXPECT_EQ(platform::testing::Messages().Last().text, kGraphicNoSymbolNameMessage);
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM Sym_Pins"), "0\n");
}

}  // namespace
}  // namespace kettrin
