// Symbol templates: copies, pin and bounds look-ups, the preview drawing and the restore from
// a parts database file whose rows the sqlite3 tool wrote.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include "PartsDbFixture.h"
#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/TGroupObject.h"
#include "skemora/TLine.h"
#include "skemora/TRectangle.h"

namespace {

using namespace partsdbtest;
using namespace skemora;
using platform::testing::Messages;

TEST(SymbolTemplate, ACopyClonesEveryGraphicUnderTheSymbolsNameAndKeepsTheDrawOrder) {
  CSymbolTemplate source("AMP");
  source.ieee = 1;
  source.alternateName = "AMP_DIN";
  source.storedName = "AMP ";
  source.category = "Analog";
  source.restored = 1;
  source.symbolID = 12;
  source.AddGraphic(-1, new TLine(0, 0, 10, 0));
  // Draw order 0 puts the rectangle before the line, so the order of drawing differs from the
  // order of the objects and a copy that mixed them up would fail.
  source.AddGraphic(0, new TRectangle(0, 0, 20, 10));
  source.AddGraphic(-1, new CPin("IN"));

  const CSymbolTemplate copy(source);
  EXPECT_EQ(copy.GetName(), "AMP");
  EXPECT_EQ(copy.ieee, 1);
  EXPECT_EQ(copy.alternateName, "AMP_DIN");
  EXPECT_EQ(copy.storedName, "AMP ");
  EXPECT_EQ(copy.category, "Analog");
  EXPECT_EQ(copy.restored, 1);
  EXPECT_EQ(copy.symbolID, 12);
  EXPECT_EQ(copy.GetGraphicCount(), 3);
  ASSERT_EQ(copy.Objects().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Each object in the copy has to be a new one, since both templates own their objects.
    EXPECT_NE(copy.Objects()[i].get(), source.Objects()[i].get());
    EXPECT_EQ(copy.Objects()[i]->GetSymbolName(), "AMP");
    EXPECT_EQ(copy.Objects()[i]->GetObjectIndex(), static_cast<int>(i));
  }
  // The rectangle went in front of the line; the copy's order names its own objects.
  ASSERT_EQ(copy.DrawingOrder().size(), 3u);
  EXPECT_EQ(copy.DrawingOrder()[0], copy.Objects()[1].get());
  EXPECT_EQ(copy.DrawingOrder()[1], copy.Objects()[0].get());
  EXPECT_EQ(copy.DrawingOrder()[2], copy.Objects()[2].get());
}

TEST(SymbolTemplate, PinsAreCountedAndCollectedInsideGroupsAndBoundsStartAtTheFarCorner) {
  CSymbolTemplate t("S");
  // An empty template gives an inverted rectangle. Left and top start high and can only shrink,
  // right and bottom start at 0 and can only grow, so the first object sets all four.
  EXPECT_EQ(t.GetBounds(), (CRect{10000, 10000, 0, 0}));
  auto* p1 = new CPin(5, 6);
  t.AddGraphic(-1, p1);
  auto* group = new TGroupObject;
  auto* inner = new CPin(30, 40);
  group->AddMember(inner);
  t.AddGraphic(-1, group);
  t.AddGraphic(-1, new TLine(2, 3, 20, 8));
  // GetPinCount and GetPin see only pins placed directly in the template; the pin inside the group
  // is left out. CollectPins goes into groups and finds both.
  EXPECT_EQ(t.GetPinCount(), 1);
  EXPECT_EQ(t.GetPin(0), p1);
  EXPECT_EQ(t.GetPin(1), nullptr);
  std::vector<TGraphicObject*> pins;
  t.CollectPins(pins);
  EXPECT_EQ(pins, (std::vector<TGraphicObject*>{p1, inner}));
  const CRect b = t.GetBounds();
  // Left and top come from the line's start at 2, 3. Right and bottom are set by the pin at 30, 40
  // inside the group, and a pin may reach beyond its own point, hence the looser checks.
  EXPECT_EQ(b.left, 2);
  EXPECT_EQ(b.top, 3);
  EXPECT_GE(b.right, 30);
  EXPECT_GE(b.bottom, 40);
}

// Columns or rows of the image holding a pixel that is not white.
bool InkInColumns(const QImage& image, int from, int to) {
  // Both ends are included, so the range has to lie within the image.
  for (int x = from; x <= to; ++x)
    for (int y = 0; y < image.height(); ++y)
      if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
  return false;
}
bool InkInRows(const QImage& image, int from, int to) {
  for (int y = from; y <= to; ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
  return false;
}

// Writes its rows as plain SQL, so names reach the file exactly as given, including trailing
// blanks.
class SymbolRestoreTest : public PartsDbTest {
 protected:
  // The category tree is read when the database connects.
  void SetUp() override {
    PartsDbTest::SetUp();
    path = NewPartsFile(dir);
    Sql("INSERT INTO categories (id, name) VALUES (1, 'root'), (4, 'Transistors');"
        "INSERT INTO [category parents] (parentID, childID, position) VALUES (1, 4, 0);");
    pdb->SetDatabase(path);
  }
  std::string Sql(const std::string& query) { return SqlRows(path, query); }
  std::string path;
  // A Symbols row by the sqlite3 tool; its id.
  std::int64_t AddSymbol(const std::string& sqlName, int id) {
    // sqlName goes into the statement as it is, so the caller supplies the quotes and doubles any
    // apostrophe, as in 'O''Brien'.
    Sql("INSERT INTO Symbols (id, [symbol name], description, [alternate symbol], IsIEEE, "
        "CategoryID) VALUES (" +
        std::to_string(id) + ", " + sqlName + ", 'a transistor', 'NPN_DIN', 1, 4);");
    return id;
  }
  void AddPolygon(const std::string& sqlName) {
    Sql("INSERT INTO Polygon ([Symbol Name], groupID, drawOrder) VALUES (" + sqlName + ", 0, -1);");
  }
  void AddGroup(const std::string& sqlName) {
    Sql("INSERT INTO GraphicGroup ([Symbol Name], groupID, drawOrder) VALUES (" + sqlName +
        ", 7, -1);");
  }
  // Counts the template's direct objects for which the given test answers true. It hides the row
  // count of the same name in PartsDbTest.
  static int Count(const CSymbolTemplate& t, bool (TGraphicObject::*kind)() const) {
    int n = 0;
    for (const auto& g : t.Objects())
      if (g && ((*g).*kind)()) ++n;
    return n;
  }
};

TEST_F(SymbolRestoreTest, ByNameTheRowMatchesWithItsBlanksAndTheGraphicsGoUnderTheTrimmedName) {
  AddSymbol("'NPN  '", 3);
  AddPolygon("'NPN'");
  AddGroup("'NPN'");
  AddPolygon("'NPN  '");

  CSymbolTemplate unspaced;
  // The row's name ends in two blanks, and a search without them does not find it.
  EXPECT_FALSE(unspaced.Restore(std::string("NPN")));
  EXPECT_EQ(unspaced.restored, 0);

  CSymbolTemplate t;
  ASSERT_TRUE(t.Restore(std::string("NPN  ")));
  EXPECT_EQ(t.GetName(), "NPN");
  EXPECT_EQ(t.restored, 1);
  EXPECT_EQ(t.symbolID, 3);
  EXPECT_EQ(t.alternateName, "NPN_DIN");
  EXPECT_EQ(t.ieee, 1);
  EXPECT_EQ(t.category, "Transistors");
  // The stored name and description are the restore by ID's.
  EXPECT_EQ(t.storedName, "");
  EXPECT_EQ(t.description, "");
  // Two polygon rows exist, one under "NPN" and one under "NPN  ". Only the one stored under the
  // trimmed name is restored.
  EXPECT_EQ(Count(t, &TGraphicObject::IsPolygon), 1);
  EXPECT_EQ(Count(t, &TGraphicObject::IsGroup), 1);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SymbolRestoreTest, ByIDThePolygonsAndGroupsAreReadUnderTheStoredNameWithItsBlanks) {
  AddSymbol("'NPN  '", 3);
  AddPolygon("'NPN'");
  AddPolygon("'NPN  '");
  AddPolygon("'NPN  '");

  CSymbolTemplate t;
  // Restore takes either an ID or a name, and the type of the argument decides which.
  ASSERT_TRUE(t.Restore(std::int64_t{3}));
  EXPECT_EQ(t.GetName(), "NPN  ");
  EXPECT_EQ(t.storedName, "NPN  ");
  EXPECT_EQ(t.description, "a transistor");
  EXPECT_EQ(t.category, "Transistors");
  // The blanks are kept here, so the two polygons under "NPN  " are restored and the one under
  // "NPN" is not, the reverse of the restore by name.
  EXPECT_EQ(Count(t, &TGraphicObject::IsPolygon), 2);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(SymbolRestoreTest, ANameWithAnApostropheRestoresThatSymbol) {
  AddSymbol("'O''Brien'", 5);
  // A search cut off at the apostrophe would find this row and return ID 6.
  AddSymbol("'O'", 6);
  CSymbolTemplate t;
  ASSERT_TRUE(t.Restore(std::string("O'Brien")));
  EXPECT_EQ(t.symbolID, 5);
  EXPECT_EQ(t.GetName(), "O'Brien");
}

TEST_F(SymbolRestoreTest, ANegativeIDIsReportedAndAMissingRowIsNot) {
  CSymbolTemplate t;
  EXPECT_FALSE(t.Restore(std::int64_t{-1}));
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text, "Bad symbol ID: -1");
  // Cleared so that the check below covers only the two look-ups of missing rows.
  Messages().Clear();
  EXPECT_FALSE(t.Restore(std::int64_t{77}));
  EXPECT_FALSE(t.Restore(std::string("nothing")));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(t.restored, 0);
  EXPECT_TRUE(t.Objects().empty());
}

TEST_F(SymbolRestoreTest, AFailingDatabaseShowsTheRestoresMessageAndAnswersFalse) {
  AddSymbol("'NPN'", 3);
  // The Symbols row can still be found, so the failure comes later, when the shapes are read.
  Sql("DROP TABLE GraphicObjects;");
  CSymbolTemplate byID;
  EXPECT_FALSE(byID.Restore(std::int64_t{3}));
  CSymbolTemplate byName;
  EXPECT_FALSE(byName.Restore(std::string("NPN")));
  ASSERT_EQ(Messages().messages.size(), 2u);
  // Both restores catch the error and answer false; the message tells which of the two it was.
  EXPECT_EQ(Messages().messages[0].text, "exception in CSymbolTemplate::Restore(long");
  EXPECT_EQ(Messages().messages[1].text, "exception in CSymbolTemplate::Restore(CString");
}

TEST_F(SymbolRestoreTest, TheRestoredRectangleDrawnIntoATargetTouchesItsFourEdges) {
  AddSymbol("'BOX'", 8);
  // The rectangle is 200 wide and 100 high. Drawn into a target of 100 by 50 it is halved and
  // fills it, with edges near columns 10 and 109 and rows 10 and 59.
  Sql("INSERT INTO GraphicObjects (SymbolID, ShapeType, Point1x, Point1y, Point2x, Point2y, "
      "drawOrder, thickness, color) VALUES (8, 2, 40, 20, 240, 120, -1, 1, 0);");
  CSymbolTemplate t;
  ASSERT_TRUE(t.Restore(std::int64_t{8}));
  ASSERT_EQ(t.GetGraphicCount(), 1);

  // The target leaves a margin of 10 pixels on each side, where stray ink would show.
  QImage image(120, 70, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    // The painter has a scope of its own so that it has finished before the pixels are read.
    QPainter dc(&image);
    t.Draw(dc, QRect(10, 10, 100, 50));
  }
  EXPECT_FALSE(InkInColumns(image, 0, 8));
  // Each edge is looked for in a band of three pixels, which allows for rounding and the width of
  // the pen.
  EXPECT_TRUE(InkInColumns(image, 9, 11));
  EXPECT_TRUE(InkInColumns(image, 108, 110));
  EXPECT_FALSE(InkInColumns(image, 112, 119));
  EXPECT_FALSE(InkInRows(image, 0, 8));
  EXPECT_TRUE(InkInRows(image, 9, 11));
  EXPECT_TRUE(InkInRows(image, 58, 60));
  EXPECT_FALSE(InkInRows(image, 62, 69));
}

}  // namespace

namespace {

using namespace skemora;

std::string Bytes(platform::ArchiveObject& object) {
  // An archive made without bytes is one to write to; the same Serialize call reads when the
  // archive was made from bytes.
  platform::Archive out;
  object.Serialize(out);
  return out.Bytes();
}

std::unique_ptr<CSymbolTemplate> FullSymbol() {
  auto t = std::make_unique<CSymbolTemplate>("AMP");
  t->description = "an amplifier";
  t->alternateName = "AMP_DIN";
  t->ieee = 1;
  t->rects[0] = CRect{1, 2, 3, 4};
  t->rects[1] = CRect{5, 6, 7, 8};
  t->AddGraphic(-1, new TLine(0, 0, 10, 0));
  // Placed in front of the line so that the archive has to carry a draw order that differs from
  // the object order.
  t->AddGraphic(0, new TRectangle(0, 0, 20, 10));
  t->AddGraphic(-1, new CPin("IN"));
  return t;
}

TEST(SymbolTemplateArchive, ReadsBackWhatItWroteAndGatesByVersion) {
  auto t = FullSymbol();
  const std::string bytes = Bytes(*t);
  CSymbolTemplate back;
  // The reading archive is given the class registry because the template holds objects of several
  // classes.
  platform::Archive in(bytes, &ClassRegistry::Instance());
  back.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  // Writing the copy again and comparing the bytes also covers fields that are not checked one by
  // one.
  EXPECT_EQ(Bytes(back), bytes);
  EXPECT_EQ(back.GetName(), "AMP");
  EXPECT_EQ(back.alternateName, "AMP_DIN");
  EXPECT_EQ(back.rects[1], (CRect{5, 6, 7, 8}));
  ASSERT_EQ(back.Objects().size(), 3u);
  EXPECT_EQ(back.DrawingOrder()[0], back.Objects()[1].get());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.Objects()[i]->GetObjectIndex(), static_cast<int>(i));
    EXPECT_EQ(back.Objects()[i]->GetSymbolName(), "AMP");
  }

  // Has to be set before Bytes is called, since the version governs what is written as well as
  // what is read. At 27 the IEEE flag and the alternate name are left out; at 4 the rectangles are
  // too.
  Context().fileVersionWritten = 27;
  CSymbolTemplate old;
  platform::Archive oldIn(Bytes(*t), &ClassRegistry::Instance());
  old.Serialize(oldIn);
  // Nothing left over shows that writing and reading skip the same fields at this version.
  EXPECT_EQ(oldIn.BytesLeft(), 0u);
  EXPECT_EQ(old.ieee, 0);
  EXPECT_EQ(old.alternateName, "");
  EXPECT_EQ(old.rects[0], (CRect{1, 2, 3, 4}));
  Context().fileVersionWritten = 4;
  CSymbolTemplate older;
  platform::Archive olderIn(Bytes(*t), &ClassRegistry::Instance());
  older.Serialize(olderIn);
  EXPECT_EQ(olderIn.BytesLeft(), 0u);
  EXPECT_EQ(older.rects[0], CRect{});
}

TEST(SymbolTemplateArchive, EveryTruncationRaisesTheReadError) {
  auto t = FullSymbol();
  const std::string bytes = Bytes(*t);
  // Tries each shorter length from 0 to one byte less than the whole, so no cut may pass for a
  // complete symbol. A failure prints the length.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    CSymbolTemplate back;
    platform::Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
    EXPECT_THROW(back.Serialize(in), platform::ArchiveError) << n;
  }
}

}  // namespace

namespace {

using namespace partsdbtest;

// Adds nothing to the base fixture, so the context has no database.
class UnconnectedSymbolRestoreTest : public PartsDbTest {};

TEST_F(UnconnectedSymbolRestoreTest, WithoutADatabaseNothingIsRestored) {
  skemora::CSymbolTemplate t;
  EXPECT_FALSE(t.Restore(std::int64_t{3}));
  EXPECT_FALSE(t.Restore(std::string("NPN")));
  EXPECT_EQ(t.restored, 0);
  // Having no connection is an ordinary miss; only a database that fails while in use shows the
  // restore's message.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
