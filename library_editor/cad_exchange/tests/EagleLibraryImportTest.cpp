// The Eagle library text converted into symbols and packages: the drawings' scaling, the
// graphics, texts and pads, and what the library conversion stores on real parts database files
// (read back with the sqlite3 tool).
#include "kettrin/EagleLibraryImport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PartDefinitionFixture.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"
#include "kettrin/EagleScripts.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageStore.h"
#include "kettrin/SymbolOutput.h"
#include "kettrin/SymbolStore.h"
#include "skemora/CPackage.h"
#include "skemora/CPin.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ObjectRestore.h"

namespace {

using glyfedx::CSymbolTemplate;
using glyfedx::Point;
using kettrin::CConverted;
using kettrin::KettrinContext;

// The root element of the text converted.
std::unique_ptr<CConverted> Converted(const std::string& text, kettrin::EagleImportDefaults defaults = {}) {
  // A fresh tree takes the caller's defaults and parses one element. CreateElement makes the root
  // from the start of the text, and ReadBody goes on with the same pos, so the two must run in
  // this order. The result is used after the tree, a local, is gone. Text that yields no root
  // gives null.
  kettrin::CParseTree tree;
  tree.defaults = std::move(defaults);
  long pos = 0;
  tree.SetRoot(tree.CreateElement(text, pos));
  if (!tree.GetRoot()) return nullptr;
  tree.GetRoot()->ReadBody(text, pos);
  return tree.GetRoot()->Convert(false, false, 0);
}

// T and className must name the same class: the name is compared as text, and the cast then relies
// on it. The drawn object is released from the result into the returned pointer, so it lives on
// when the result is destroyed.
template <class T>
std::unique_ptr<T> GraphicOf(const std::string& text, const char* className) {
  std::unique_ptr<CConverted> result = Converted(text);
  EXPECT_TRUE(result);
  if (!result) return nullptr;
  EXPECT_STREQ(result->ClassName(), className) << text;
  auto& graphic = static_cast<kettrin::CGraphicResult&>(*result);
  return std::unique_ptr<T>(static_cast<T*>(graphic.object.release()));
}

// Moves the symbol out of the conversion result, so the caller owns it by itself.
std::unique_ptr<CSymbolTemplate> SymbolOf(const std::string& text) {
  std::unique_ptr<CConverted> result = Converted(text);
  EXPECT_TRUE(result);
  EXPECT_STREQ(result->ClassName(), "CSymbolTemplate");
  return std::move(static_cast<kettrin::CSymbolResult&>(*result).symbol);
}

// Hands back the whole result, not one part of it, because the pad test reads the package, its
// alias and its drawing together.
std::unique_ptr<kettrin::CPackageResult> PackageOf(const std::string& text) {
  std::unique_ptr<CConverted> result = Converted(text);
  EXPECT_TRUE(result);
  EXPECT_STREQ(result->ClassName(), "CPackage");
  return std::unique_ptr<kettrin::CPackageResult>(static_cast<kettrin::CPackageResult*>(result.release()));
}

// Coordinates are in file units, of which 25400 make 32 drawing units. The name is put in quotes
// here, so names such as +IN can be passed as they are.
std::string Pin(const std::string& name, long x, long y) {
  return "(pin (prop name \"" + name + "\") (prop direction io) (prop pos (pos " + std::to_string(x) + " " +
         std::to_string(y) + ")))";
}
// Uses the x1, y1, x2, y2 spelling of the properties; the graphics test sets it against left, top,
// right, bottom.
std::string Line(long x1, long y1, long x2, long y2) {
  return "(line (prop x1 " + std::to_string(x1) + ") (prop y1 " + std::to_string(y1) + ") (prop x2 " +
         std::to_string(x2) + ") (prop y2 " + std::to_string(y2) + "))";
}

// The pointer is borrowed and lives as long as the symbol. Empty entries in m_ids are passed over,
// and a symbol without a line gives null.
const glyfedx::TGraphicObject* FirstLine(const CSymbolTemplate& symbol) {
  for (const auto& object : symbol.m_ids)
    if (object && object->IsLine()) return object.get();
  return nullptr;
}

// File units are scaled by 16/12700, so 25400 becomes 32, the pin grid. After scaling, the whole
// drawing is shifted as one, which keeps the distances between pins and graphics.
TEST(EagleDrawingScaleTest, PinsLandOnTheGridAndTheDrawingInTheFirstCell) {
  // Already on the grid: the line at the origin keeps the drawing where it is.
  const auto onGrid = SymbolOf("(symbol (prop name S) " + Line(0, 0, 127000, 0) + Pin("1", 127000, 76200) + ")");
  ASSERT_EQ(onGrid->GetPinCount(), 1);
  // 127000 * 16 / 12700 is 160 and 76200 * 16 / 12700 is 96, both multiples of 32, so no shift is
  // needed.
  EXPECT_EQ(onGrid->GetPin(0)->m_ptLocation, (Point{160, 96}));
  EXPECT_EQ(onGrid->m_strName, "S");
  // The direction word goes unchanged into two fields, the Eagle direction and the pin type.
  EXPECT_EQ(onGrid->GetPin(0)->m_strEagleDirection, "io");
  EXPECT_EQ(onGrid->GetPin(0)->m_strPinType, "io");

  // 12700 scales to 16: everything moves 16 left, the pin onto the origin.
  const auto shifted = SymbolOf("(symbol " + Pin("1", 12700, 0) + Line(25400, 0, 50800, 0) + ")");
  EXPECT_EQ(shifted->GetPin(0)->m_ptLocation, (Point{0, 0}));
  const glyfedx::TGraphicObject* line = FirstLine(*shifted);
  ASSERT_NE(line, nullptr);
  // The ends 25400 and 50800 scale to 32 and 64. Less the 16 that puts the pin on the grid, they
  // are 16 and 48.
  EXPECT_EQ(line->GetStart(), (Point{16, 0}));
  EXPECT_EQ(line->GetEnd(), (Point{48, 0}));

  // 100 file units are 0.126 drawing units: truncated to 0, so nothing moves.
  const auto truncated = SymbolOf("(symbol " + Line(100, 100, 76200, 100) + ")");
  const auto& small = *FirstLine(*truncated);
  EXPECT_EQ(small.GetStart(), (Point{0, 0}));
  // 76200 scales to 96, while the y of 100 is cut to 0 as the start is.
  EXPECT_EQ(small.GetEnd(), (Point{96, 0}));

  // Far off in the negative quarter: the pin stays on the grid, the top-left in cell (0, 0).
  const auto negative = SymbolOf("(symbol " + Pin("1", -127000, -254000) + Line(-133350, -260000, -50800, -254000) + ")");
  // In x the line starts at -168 and the pin is at -160. A shift of 192 meets both demands: the
  // line comes to 24, inside the first cell of 32, and the pin to 32, on the grid.
  const Point topLeft = kettrin::GetMinTopLeft(*negative);
  EXPECT_GE(topLeft.x, 0);
  EXPECT_LT(topLeft.x, 32);
  EXPECT_GE(topLeft.y, 0);
  EXPECT_LT(topLeft.y, 32);
  // The remainder is 0 for negative multiples of 32 as well, so this checks the grid and not the
  // sign.
  EXPECT_EQ(negative->GetPin(0)->m_ptLocation.x % 32, 0);
  EXPECT_EQ(negative->GetPin(0)->m_ptLocation.y % 32, 0);
}

TEST(EagleGraphicsTest, EachElementGivesItsObject) {
  const auto circle = GraphicOf<glyfedx::TEllipse>("(circle (prop center (pos 10 20)) (prop radius 5))", "TEllipse");
  // The bounds are the center less and plus the radius: 10 - 5 and 20 - 5 on one side, 10 + 5 and
  // 20 + 5 on the other. Start and end are the same two corners.
  EXPECT_EQ(circle->m_rcBounds, (glyfedx::Rect{5, 15, 15, 25}));
  EXPECT_EQ(circle->GetStart(), (Point{5, 15}));
  EXPECT_EQ(circle->GetEnd(), (Point{15, 25}));

  const auto arc = GraphicOf<glyfedx::TArc>(
      "(arc (prop center (pos 0 0)) (prop radius -4) (prop x1 4) (prop y1 0) (prop x2 0) (prop y2 4))", "TArc");
  // The ends change places: x2, y2 of the text becomes the start of the arc and x1, y1 its end.
  // The radius of -4 still gives bounds from -4 to 4, so its sign has no effect on them.
  EXPECT_EQ(arc->m_ptArcStart, (Point{0, 4}));
  EXPECT_EQ(arc->m_ptArcEnd, (Point{4, 0}));
  EXPECT_EQ(arc->m_rcBounds, (glyfedx::Rect{-4, -4, 4, 4}));

  const auto byCorner = GraphicOf<glyfedx::TLine>(
      "(line (prop left 1) (prop top 2) (prop right 3) (prop bottom 4))", "TLine");
  const auto byEnds = GraphicOf<glyfedx::TLine>(Line(1, 2, 3, 4), "TLine");
  // Both spellings of the corner properties must give the same line.
  EXPECT_EQ(byCorner->GetStart(), byEnds->GetStart());
  EXPECT_EQ(byCorner->GetEnd(), byEnds->GetEnd());
  EXPECT_EQ(byEnds->GetEnd(), (Point{3, 4}));

  const auto rect = GraphicOf<glyfedx::TRectangle>("(rect (prop left 9) (prop y1 8) (prop x2 1) (prop bottom 2))",
                                                   "TRectangle");
  // The two spellings may be mixed within one element. The corners are kept as given, with left 9
  // greater than right 1, so code that reads these bounds can't count on them being ordered.
  EXPECT_EQ(rect->m_rcBounds, (glyfedx::Rect{9, 8, 1, 2}));
  const auto segment = GraphicOf<glyfedx::TRectangle>("(segment (prop x1 1) (prop y1 2) (prop right 3) (prop y2 4))",
                                                      "TRectangle");
  // A segment doesn't take its x2 from right: the 3 is passed over, and the absent x2 reads as 0.
  EXPECT_EQ(segment->m_rcBounds, (glyfedx::Rect{1, 2, 0, 4}));

  const auto polygon = GraphicOf<glyfedx::TPolygon>(
      "(polygon " + Line(0, 0, 10, 0) + "(prop width 3)" + Line(10, 0, 10, 10) + Line(10, 10, 0, 0) + ")", "TPolygon");
  // Each line adds both of its ends, so a corner shared by two lines stands twice: three lines
  // give six vertices. The width between the lines adds none.
  EXPECT_EQ(polygon->Vertices(),
            (std::vector<Point>{{0, 0}, {10, 0}, {10, 0}, {10, 10}, {10, 10}, {0, 0}}));

  // Values that are not there read as 0.
  const auto bare = GraphicOf<glyfedx::TEllipse>("(circle (prop center) (prop radius))", "TEllipse");
  EXPECT_EQ(bare->m_rcBounds, (glyfedx::Rect{0, 0, 0, 0}));
}

TEST(EagleTextTest, ValuesAreShortenedAndNamedFieldsRenamed) {
  struct Case {
    std::string value;
    std::string text;
  };
  // The limit is 20 characters. The 22 letters of the first case are cut to 17 plus three dots,
  // again 20, while the 20 letters of the second stay whole. The names after the > sign are
  // matched without regard to case.
  const std::vector<Case> cases{{"abcdefghijklmnopqrstuv", "abcdefghijklmnopq..."},
                                {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst"},
                                {">value", "[refname]"},
                                {">VALUE", "[refname]"},
                                {">NAME", "[devname]"},
                                {">Name", "[devname]"}};
  for (const Case& c : cases) {
    const auto text = GraphicOf<glyfedx::TTextField>("(text (prop value \"" + c.value + "\"))", "TTextField");
    EXPECT_EQ(text->m_strText, c.text) << c.value;
    // The full text keeps the value as it was read, before shortening and renaming, so the
    // original isn't lost.
    EXPECT_EQ(text->m_strFullText, c.value);
    // Without a size property no font is made, and the pointer stays null; code that reads the
    // font has to test for it.
    EXPECT_EQ(text->m_cf.logFont, nullptr);
    EXPECT_EQ(text->m_nAngle, 0);
  }
  const auto sized = GraphicOf<glyfedx::TTextField>(
      "(text (prop value A) (prop size 50) (prop layer 110) (prop angle 90) (prop topleft (pos 7 9)))", "TTextField");
  ASSERT_NE(sized->m_cf.logFont, nullptr);
  // A negative height in a Windows logical font asks for a character height rather than a cell
  // height. The size of 50 therefore appears as -50 here and as 50 in the point size.
  EXPECT_EQ(sized->m_cf.logFont->height, -50);
  EXPECT_EQ(sized->m_cf.logFont->width, -50);
  EXPECT_EQ(sized->m_cf.pointSize, 50);
  EXPECT_EQ(sized->m_bUseCustomFont, 1);
  EXPECT_EQ(sized->m_bExcludeFromBounds, 1);
  // The angle of 90 in the text isn't carried over.
  EXPECT_EQ(sized->m_nAngle, 0);
  // The bounds are empty, with both corners at topleft: the conversion doesn't measure the text.
  EXPECT_EQ(sized->m_rcBounds, (glyfedx::Rect{7, 9, 7, 9}));
  EXPECT_EQ(sized->GetStart(), (Point{7, 9}));
}

TEST(EaglePadsTest, PadsNumberedInOrderNeedNoListOthersKeepTheirMap) {
  struct Case {
    std::vector<std::string> pads;
    std::vector<std::string> list;
    std::map<std::string, std::string> map;
  };
  // The map gives each pad name its position in the text, counted from 1. Pads 1 and 3 map to 1
  // and 2, since 3 comes second. The list stays empty just when each name equals its position,
  // which is why 1, 2, 3 has none but 2, 1 has one.
  const std::vector<Case> cases{
      {{"1", "2", "3"}, {}, {{"1", "1"}, {"2", "2"}, {"3", "3"}}},
      {{"1", "3"}, {"1", "3"}, {{"1", "1"}, {"3", "2"}}},
      {{"A", "B"}, {"A", "B"}, {{"A", "1"}, {"B", "2"}}},
      {{"2", "1"}, {"2", "1"}, {{"2", "1"}, {"1", "2"}}},
  };
  for (const Case& c : cases) {
    std::string text = "(package (prop name P) ";
    long x = 0;
    // x grows by 25400 before it is written, so the pads lie one grid step apart and the first is
    // at 25400, not at 0.
    for (const std::string& pad : c.pads)
      text += "(contact (prop name \"" + pad + "\") (prop pos (pos " + std::to_string(x += 25400) + " 0)))";
    const auto result = PackageOf(text + ")");
    // An ASSERT, because the lines below read through the alias.
    ASSERT_TRUE(result->alias);
    EXPECT_EQ(result->alias->m_remapPins, c.list) << c.pads.front();
    EXPECT_EQ(result->alias->m_padMap, c.map) << c.pads.front();
    // The conversion sets the bare language. The library name is joined to it in the stored row,
    // as the package tests below show.
    EXPECT_EQ(result->alias->m_pcbLanguage, "Eagle");
    EXPECT_EQ(result->package->m_nPins, static_cast<int>(c.pads.size()));
    EXPECT_EQ(result->drawing->GetPinCount(), static_cast<int>(c.pads.size()));
    EXPECT_EQ(result->drawing->m_strName, "P");
    ASSERT_EQ(result->package->Aliases().size(), 1u);
  }
}

TEST(EagleLibraryNameTest, PathAndDriveAreDropped) {
  EXPECT_EQ(kettrin::EagleLibraryName("C:/eagle/lbr/ref-packages.lbr"), "ref-packages.lbr");
  EXPECT_EQ(kettrin::EagleLibraryName("D:ref.lbr"), "ref.lbr");
  // The drive goes, but a backslash doesn't count as a path separator, so the folders stay in the
  // name.
  EXPECT_EQ(kettrin::EagleLibraryName("C:\\eagle\\ref.lbr"), "\\eagle\\ref.lbr");
  EXPECT_EQ(kettrin::EagleLibraryName("plain.lbr"), "plain.lbr");
}

// A parts database file of the test's own as the application's, the run's maps unbuilt.
class EagleLibraryImportTest : public partdeftest::PartDbTest {
 protected:
  // The context is shared by the tests of the process, so what an earlier one left is cleared
  // after the base has set up its database. The built flag must be reset along with the map: a map
  // emptied but still marked as built would not be filled from this test's file.
  void SetUp() override {
    PartDbTest::SetUp();
    KettrinContext& app = KettrinContext::Get();
    app.showNotes = false;
    app.eaglePackageMap.clear();
    app.eaglePackageMapBuilt = false;
    app.g_errorLog.clear();
  }
  // Wraps the body in a library element and imports it with the fixture's defaults, which a test
  // may change beforehand. The return value tells just that the text was processed; complaints
  // about single symbols or packages end up in Messages().
  bool Import(const std::string& body, bool requestGroup = false, const std::string& library =
                                                                      "C:/eagle/lbr/ref-packages.lbr") {
    const std::string text = "(library (prop name \"" + library + "\")\r\n" + body + ")\r\n";
    return kettrin::ImportEagleLibraryText(text, defaults, false, requestGroup).processed;
  }
  // A reference to the shared log itself, so a test can clear it or put an entry in.
  std::vector<std::string>& Messages() { return KettrinContext::Get().g_errorLog; }
  // The pads are written in the order given, and that order makes the pad map. The name is not
  // quoted here, so a caller whose name holds a blank or an apostrophe passes the quotes with it.
  static std::string Package(const std::string& name, const std::vector<std::string>& pads) {
    std::string text = "(package (prop name " + name + ") ";
    long y = 0;
    for (const std::string& pad : pads)
      text += "(contact (prop name \"" + pad + "\") (prop pos (pos 0 " + std::to_string(y -= 25400) + ")))";
    return text + Line(-25400, 0, 25400, -254000) + ")\r\n";
  }
  // Names 1 to n in order, the one case in which a package needs no pad list.
  static std::vector<std::string> Numbered(int n) {
    std::vector<std::string> pads;
    for (int i = 1; i <= n; ++i) pads.push_back(std::to_string(i));
    return pads;
  }
  // The line from the origin keeps the drawing in place, so the pins are stored where they scale
  // to: 32, 64, 96 down the y axis. As in Package, the name brings its own quotes if it needs
  // them.
  static std::string Symbol(const std::string& name, const std::vector<std::string>& pins) {
    std::string text = "(symbol (prop name " + name + ") " + Line(0, 0, 254000, 0);
    long y = 0;
    for (const std::string& pin : pins) text += Pin(pin, 0, y += 25400);
    return text + ")\r\n";
  }
  // Stores a package directly, without any alias, as one that didn't come from an Eagle library. A
  // failed ASSERT leaves just this helper, and the test goes on.
  void StorePackage(const std::string& name, int pins) {
    skemora::CPackage package;
    package.m_name = name;
    package.m_nPins = pins;
    int mode = kettrin::kPackageEditNew;
    ASSERT_TRUE(kettrin::StoreDB(package, mode));
  }
  // A snapshot of the table as text, sorted by its first column. Taken before and after an import,
  // two equal snapshots show that no row was added, removed or changed.
  std::string Rows(const std::string& table) { return Sql("SELECT * FROM " + table + " ORDER BY 1;"); }

  kettrin::EagleImportDefaults defaults;
};

TEST_F(EagleLibraryImportTest, TheLibraryNameKeysItsPackages) {
  ASSERT_TRUE(Import(Package("SO08", Numbered(8))));
  EXPECT_EQ(KettrinContext::Get().eagleLibraryName, "ref-packages.lbr");
  // The key is the package name in lower case, two slashes, and the library name without its
  // extension.
  EXPECT_EQ(kettrin::MakeEagleKey("SO08", "ref-packages.lbr"), "so08//ref-packages");
  EXPECT_EQ(KettrinContext::Get().eaglePackageMap["so08//ref-packages"], "SO08");
  // The package is also entered under its bare name, so another library's package of that name can
  // find it.
  EXPECT_EQ(KettrinContext::Get().eaglePackageMap["SO08"], "SO08");
}

TEST_F(EagleLibraryImportTest, ASymbolIsStoredOnceAndAnotherOfItsNameUnderTheNextFreeSuffix) {
  ASSERT_TRUE(Import(Symbol("OP", {"1", "2", "3"})));
  EXPECT_EQ(Sql("SELECT [symbol name] FROM Symbols;"), "OP\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM Sym_Pins;"), "3\n");
  const std::string symbols = Rows("Symbols");
  const std::string pins = Rows("Sym_Pins");
  EXPECT_EQ(KettrinContext::Get().importedSymbolMap["OP"], "OP");

  // The pins have the same names but other places: 1 and 3 have changed ends. That still counts as
  // the same symbol, so neither table may change.
  ASSERT_TRUE(Import(Symbol("OP", {"3", "2", "1"})));
  EXPECT_EQ(Rows("Symbols"), symbols);
  EXPECT_EQ(Rows("Sym_Pins"), pins);
  EXPECT_TRUE(Messages().empty());

  // The first OP has OUT in place of 3 and becomes OP_1; the second has two pins, matches neither
  // stored one and becomes OP_2. The message comes with the second, because by then this library's
  // OP already stands for another symbol.
  ASSERT_TRUE(Import(Symbol("OP", {"1", "2", "OUT"}) + Symbol("OP", {"IN", "OUT"})));
  EXPECT_EQ(Sql("SELECT [symbol name] FROM Symbols ORDER BY id;"), "OP\nOP_1\nOP_2\n");
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Symbol OP_2 is stored in a different location from earlier symbols in the same library."}));
  // The map keeps the last name stored, so later look-ups of OP in this run lead to OP_2.
  EXPECT_EQ(KettrinContext::Get().importedSymbolMap["OP"], "OP_2");
  // The restored symbol has its pins where the import put them.
  CSymbolTemplate op1;
  ASSERT_TRUE(kettrin::RestoreDBByName(op1, "OP_1"));
  ASSERT_NE(op1.FindPin("OUT"), nullptr);
  // OUT is the third pin, at 3 * 25400 = 76200 file units, which is 96.
  EXPECT_EQ(op1.FindPin("OUT")->m_ptLocation, (Point{0, 96}));
}

TEST_F(EagleLibraryImportTest, PackagesAreStoredComparedAndAliasedByTheirBranch) {
  ASSERT_TRUE(Import(Package("SO08", Numbered(8))));
  EXPECT_EQ(Sql("SELECT Name, nPins FROM PackageNew;"), "SO08,8\n");
  EXPECT_EQ(Sql("SELECT Alias, PCB_Language FROM PackageAlias;"), "SO08,Eagle//ref-packages.lbr\n");
  // Pads 1 to 8 in order need no list, so no remap rows are written.
  EXPECT_EQ(Sql("SELECT count(*) FROM Pin_remap;"), "0\n");
  EXPECT_EQ(Sql("SELECT [symbol name], description FROM Symbols;"), "SO08,From Eagle Library ref-packages.lbr.\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM Sym_Pins;"), "8\n");
  // With one row in each table the join gives one row, and its 1 says that the package points at
  // the symbol stored with it.
  EXPECT_EQ(Sql("SELECT p.SymbolID = s.id FROM PackageNew p, Symbols s;"), "1\n");
  EXPECT_TRUE(Messages().empty());
  const std::string packages = Rows("PackageNew"), aliases = Rows("PackageAlias"), symbols = Rows("Symbols");

  // The same package again: known by its key, nothing written, nothing to tell.
  ASSERT_TRUE(Import(Package("SO08", Numbered(8))));
  EXPECT_TRUE(Messages().empty());
  // Its pads in another order: told, nothing written.
  ASSERT_TRUE(Import(Package("SO08", {"1", "2", "3", "4", "5", "6", "8", "7"})));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"library package doesn't match database alias\tSO08\tSO08\tref-packages.lbr"}));
  EXPECT_EQ(Rows("PackageNew"), packages);
  EXPECT_EQ(Rows("PackageAlias"), aliases);
  EXPECT_EQ(Rows("Symbols"), symbols);
  // Emptied so that the next check sees its own messages alone.
  Messages().clear();

  // In request-group mode packages are neither compared nor stored.
  ASSERT_TRUE(Import(Package("SO08", {"8", "7"}) + Package("NEW1", Numbered(2)), true, "other.lbr"));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(Rows("PackageNew"), packages);
  EXPECT_EQ(Rows("PackageAlias"), aliases);

  // Another library's SO08 with its own pad order: told, and its alias added.
  ASSERT_TRUE(Import(Package("SO08", {"8", "7", "6", "5", "4", "3", "2", "1"}), false, "/lbr/other.lbr"));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"CHECK THIS ONE-- library pin-map doesn't match database pin-map, "
                                                  "different eagle libs\tSO08\tSO08\tother.lbr"}));
  EXPECT_EQ(Sql("SELECT Alias, PCB_Language FROM PackageAlias ORDER BY id;"),
            "SO08,Eagle//ref-packages.lbr\nSO08,Eagle//other.lbr\n");
  // One row for each of the eight pads, since the reversed order can't do without a list.
  EXPECT_EQ(Sql("SELECT count(*) FROM Pin_remap;"), "8\n");
  EXPECT_EQ(Rows("PackageNew"), packages);
  EXPECT_EQ(KettrinContext::Get().eaglePackageMap["so08//other"], "SO08");
}

TEST_F(EagleLibraryImportTest, AStoredPackageWithoutEagleAliasTakesOneOfTheSamePinCount) {
  StorePackage("DIP8", 8);
  // Six pads against the stored eight: the package is refused and gets no alias, so the next
  // import starts from the same state.
  ASSERT_TRUE(Import(Package("DIP8", Numbered(6))));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Package doesn't match database pkg\tDIP8\tDIP8\tref-packages.lbr"}));
  EXPECT_EQ(Sql("SELECT count(*) FROM PackageAlias;"), "0\n");
  Messages().clear();

  // The count now agrees, but with no earlier alias there is no pad order to compare. The alias is
  // stored, and the message asks for a check by hand.
  ASSERT_TRUE(Import(Package("DIP8", Numbered(8))));
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"CHECK THIS ONE-- packages may not have same pin ordering\tDIP8\tDIP8\tref-packages.lbr"}));
  EXPECT_EQ(Sql("SELECT Alias, PCB_Language FROM PackageAlias;"), "DIP8,Eagle//ref-packages.lbr\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM PackageNew;"), "1\n");
  // The package was there already, so its drawing isn't stored as a symbol either.
  EXPECT_EQ(Sql("SELECT count(*) FROM Symbols;"), "0\n");
}

TEST_F(EagleLibraryImportTest, ANewPackageDrawnByAStoredSymbolTakesThatSymbol) {
  ASSERT_TRUE(Import(Symbol("SO16", {"1", "2"})));
  // The text ends with the tool's line break, as the later query's does, so the two compare
  // directly.
  const std::string symbolID = Sql("SELECT id FROM Symbols WHERE [symbol name] = 'SO16';");
  ASSERT_TRUE(Import(Package("SO16", Numbered(16))));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"package symbol SO16 already found."}));
  // The symbol is taken by its name alone: it has two pins and the package sixteen.
  EXPECT_EQ(Sql("SELECT SymbolID FROM PackageNew WHERE Name = 'SO16';"), symbolID);
  EXPECT_EQ(Sql("SELECT count(*) FROM Symbols;"), "1\n");
}

TEST_F(EagleLibraryImportTest, NamesWithQuotesAreBoundNotSpliced) {
  // The double quotes belong to the library text and are dropped in reading; the apostrophe and
  // the blank are part of the names. An apostrophe pasted into the SQL would end the string early.
  ASSERT_TRUE(Import(Symbol("\"O'P\"", {"1"}) + Package("\"S'O 8\"", Numbered(2))));
  EXPECT_EQ(Sql("SELECT [symbol name] FROM Symbols ORDER BY id;"), "O'P\nS'O 8\n");
  EXPECT_EQ(Sql("SELECT Name FROM PackageNew;"), "S'O 8\n");
  // The look-up has to cope with the apostrophe too: if it didn't find the stored O'P, a third
  // symbol would appear.
  ASSERT_TRUE(Import(Symbol("\"O'P\"", {"1"})));
  EXPECT_EQ(Sql("SELECT count(*) FROM Symbols;"), "2\n");
}

TEST_F(EagleLibraryImportTest, ATextNestedTooDeeplyEndsTheImportAndKeepsTheMessages) {
  Messages().push_back("earlier");
  std::string deep;
  // None of the 10000 parentheses is closed, so each symbol lies inside the one before it.
  for (int i = 0; i < 10000; ++i) deep += "(symbol ";
  EXPECT_FALSE(kettrin::ImportEagleLibraryText("(library " + deep, defaults, false, false).processed);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"earlier"}));
  EXPECT_EQ(Sql("SELECT count(*) FROM Symbols;"), "0\n");
  // Malformed but shallow texts are processed with what they hold.
  EXPECT_TRUE(kettrin::ImportEagleLibraryText("no parenthesis", defaults, false, false).processed);
  // An unknown element and loose words are passed over. B lacks its closing parenthesis and takes
  // the one Import adds for the library, which then ends with the text; both symbols are still
  // stored.
  EXPECT_TRUE(Import("(frob (x 1)) " + Symbol("A", {"1"}) + " stray (symbol (prop name B)"));
  EXPECT_EQ(Sql("SELECT [symbol name] FROM Symbols ORDER BY id;"), "A\nB\n");
  // A library inside a symbol stores nothing of its own.
  EXPECT_TRUE(Import("(symbol (prop name C) (library (prop name x.lbr) " + Symbol("D", {"1"}) + "))"));
  EXPECT_EQ(Sql("SELECT [symbol name] FROM Symbols ORDER BY id;"), "A\nB\nC\n");
  EXPECT_EQ(KettrinContext::Get().eagleLibraryName, "ref-packages.lbr");
}

// A copy of the build's starter parts database.
class EagleStarterImportTest : public EagleLibraryImportTest {
 protected:
  // The base first opens a database of its own, then the copy takes its place. The context and its
  // sets let go of the first one before pdb changes files and are given the new one afterwards.
  // Working on a copy keeps the build's starter unchanged.
  void SetUp() override {
    EagleLibraryImportTest::SetUp();
    const std::string copy = dir + "/Parts_starter.mdb";
    std::filesystem::copy_file(ZX_STARTER_DATABASE, copy, std::filesystem::copy_options::overwrite_existing);
    KettrinContext& app = KettrinContext::Get();
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    // A fatal failure in SetUp keeps the test body from running, so no test works on the wrong
    // file.
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    path = copy;
  }
};

TEST_F(EagleStarterImportTest, TheStarterKeepsItsOwnAndGainsTheImportedSymbolAndPackage) {
  // Taken before the import. The queries below leave out the imported names and must give these
  // same texts, which needs a starter that holds no OP and no SO08 of its own.
  const std::string symbols = Sql("SELECT id, [symbol name] FROM Symbols ORDER BY id;");
  const std::string packages = Sql("SELECT id, Name FROM PackageNew ORDER BY id;");
  const std::string aliases = Sql("SELECT * FROM PackageAlias ORDER BY id;");
  // An empty starter would make the comparisons below pass without showing anything.
  ASSERT_FALSE(symbols.empty());
  // With a description in the defaults, the package row takes that text.
  defaults.description = "Imported from Eagle";
  ASSERT_TRUE(Import(Symbol("OP", {"+IN", "-IN", "OUT"}) + Package("SO08", Numbered(8))));
  EXPECT_EQ(Sql("SELECT id, [symbol name] FROM Symbols WHERE [symbol name] NOT IN ('OP', 'SO08') "
                "ORDER BY id;"),
            symbols);
  EXPECT_EQ(Sql("SELECT id, Name FROM PackageNew WHERE Name <> 'SO08' ORDER BY id;"), packages);
  EXPECT_EQ(Sql("SELECT * FROM PackageAlias WHERE Alias <> 'SO08' ORDER BY id;"), aliases);
  EXPECT_EQ(Sql("SELECT Name, nPins, Description FROM PackageNew WHERE Name = 'SO08';"),
            "SO08,8,Imported from Eagle\n");

  // The schematic control's own restore reads the symbol back with its pins on the grid.
  skemora::objectrestore::SymbolRestore restored = skemora::objectrestore::RestoreSymbolByName(*pdb, "OP", true);
  ASSERT_TRUE(restored.found);
  ASSERT_TRUE(restored.symbol);
  // The pointers are borrowed from the restored symbol, which has to stay alive while they are
  // read.
  std::vector<skemora::TGraphicObject*> pins;
  restored.symbol->CollectPins(pins);
  ASSERT_EQ(pins.size(), 3u);
  // Collected by name, so the check doesn't depend on the order in which the pins are restored.
  std::map<std::string, Point> at;
  for (skemora::TGraphicObject* object : pins) {
    const auto* pin = static_cast<const skemora::CPin*>(object);
    at[pin->GetName()] = {pin->GetLocation().x, pin->GetLocation().y};
  }
  // The pins were written at 25400, 50800 and 76200, which scale to 32, 64 and 96.
  EXPECT_EQ(at["+IN"], (Point{0, 32}));
  EXPECT_EQ(at["-IN"], (Point{0, 64}));
  EXPECT_EQ(at["OUT"], (Point{0, 96}));
}

}  // namespace
