// "Map CADSTAR parts to Zantrax models" in the program as its start-up makes it, on a copy of the
// starter parts database and a CADSTAR library written by the test in the library layout: the
// dialog driven with QTest, the lists compared with what the sqlite3 tool reads from the file.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <fstream>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "kettrin/CadstarPart.h"
#include "kettrin/MapCadstarPartsDlg.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"

namespace kettrin_test {
namespace {

using kettrin::CMapCadstarPartsDlg;
using platform::testing::Messages;
using Rows = std::vector<std::string>;

// Keeps the order of the list, so a test that compares it directly also checks how the dialog
// sorts.
Rows MapListRows(const QListWidget& list) {
  Rows rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(list.item(i)->text().toStdString());
  return rows;
}

// Sorted here by bytes, whatever order the query gave, so that it can be compared with list rows
// sorted the same way. A line end closes a row and does not open an empty one: "a\nb\n" gives two
// rows.
Rows MapSortedLines(const std::string& text) {
  Rows rows;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    // Without a line end, end is npos and the length becomes huge; substr cuts that to the rest of
    // the text, and the next line ends the loop.
    rows.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  std::sort(rows.begin(), rows.end());
  return rows;
}

// The row must exist exactly once. It is scrolled into view first because the click goes to a
// point of the viewport, and the last check shows that the click made it current.
void MapClickRow(QListWidget& list, const std::string& text) {
  const QList<QListWidgetItem*> found = list.findItems(QString::fromStdString(text), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  list.scrollToItem(found.front());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
  ASSERT_EQ(list.currentItem(), found.front());
}

// A missing box gives a text that no test expects, so it fails as a plain comparison and is not
// mistaken for an empty box.
std::string MapEditText(QDialog& dialog, int id) {
  auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(id));
  return edit ? edit->text().toStdString() : "<no edit>";
}

// Null if the dialog has no control "c" plus id of this type. The callers use the result directly,
// so the type asked for has to be the control's real one.
template <typename T>
T* MapControl(QDialog& dialog, int id) {
  return dialog.findChild<T*>(QStringLiteral("c%1").arg(id));
}

// The preview frame's pixels that are not white: inside the frame's edge less 5, and between
// that and the edge.
struct MapPreviewInk {
  int inside = 0, margin = 0;
};
// Tells whether a drawing stays within its border. The outermost line of pixels is in neither
// count, because the frame's own edge may be drawn there. In a frame of 100 by 80 pixels, inside
// covers columns 5 to 94 and rows 5 to 74, and margin is the ring from there out to columns 1 and
// 98 and rows 1 and 78.
MapPreviewInk MapInkOf(QWidget& frame) {
  // In this format a pixel reads as fully opaque, as qRgb gives it, so comparing with white needs
  // no care for alpha.
  const QImage image = frame.grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QRect inner = image.rect().adjusted(5, 5, -5, -5);
  const QRect withinEdge = image.rect().adjusted(1, 1, -1, -1);
  MapPreviewInk ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == qRgb(255, 255, 255)) continue;
      if (inner.contains(x, y))
        ++ink.inside;
      else if (withinEdge.contains(x, y))
        ++ink.margin;
    }
  return ink;
}

// Makes three blocks: the leading one, OP07 and 7400. In OP07 the last line uses pin 14 although
// *MXP says 8, and that pin has neither a name nor a model pin, so the tests can see what is shown
// in such a case.
constexpr const char* kLibrary =
    "#Zantrax test library 1.0\r\n\r\n*FORMAT 32\r\nPARTS\r\n\r\n"
    ".OP07 ;precision opamp\r\nDIP8\r\n*PNM 2=IN- 3=IN+\r\n*MXP 8\r\n*VALUE op07v\r\n"
    "@qvsymbol (\"OPAMP\")\r\n@qvModelPinmap (IN- \"inm\" IN+ \"inp\")\r\n$S\r\nOPAMP\r\n2 3 14\r\n\r\n"
    ".7400;quad\r\nSO14\r\n*MXP 14\r\n*VALUE nand\r\n$S\r\nNAND2\r\n1 2 3\r\n\r\n\r\n.END";

// Writes and reads the library once in SetUp, so several runs within one test share the same part
// objects, and a change made to them in one run is still there in the next.
class MapCadstarPartsDlgTest : public SymbolWindowTest {
 protected:
  // library and blockCount are read here, so a derived fixture has to set them in its constructor.
  // The header line is taken off the file before the blocks are read, since the block reader goes
  // on from there.
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    const std::string path = (root / "test.lib").string();
    std::ofstream(path, std::ios::binary) << library;
    std::unique_ptr<kettrin::CStdioFile> file = kettrin::OpenStdioFile(path);
    ASSERT_TRUE(file);
    char stop = '\0';
    std::string echo;
    header = kettrin::ReadLineStdio(*file, stop, echo);
    kettrin::ReadCadstarLibraryParts(file.get(), blocks);
    // A wrong split of the text would make the fixed indexes into blocks used by the tests point
    // at other parts.
    ASSERT_EQ(blocks.size(), blockCount);
    Messages().Clear();
  }
  void TearDown() override {
    // The symbol map belongs to the program's context and not to the dialog, so entries left in it
    // would be seen by the next test.
    kettrin::KettrinContext::Get().cadstarSymbolMap.clear();
    SymbolWindowTest::TearDown();
  }
  // The dialog set up as the command sets it, driven by act while it is up.
  void Run(std::function<void(CMapCadstarPartsDlg&)> act,
           std::function<void(CMapCadstarPartsDlg&)> before = [](CMapCadstarPartsDlg&) {}) {
    // before runs ahead of exec, for state the dialog needs when it comes up. act runs while exec
    // is waiting, which is why it has to be arranged beforehand and why the reject after it is
    // needed to get exec to return.
    CMapCadstarPartsDlg dialog(*app, app->MainWindow());
    before(dialog);
    dialog.m_strHeaderLine = header;
    dialog.m_pFirstBlock = blocks[0].get();
    // The leading block is left out here and handed over separately, so m_parts starts with
    // blocks[1]. The dialog does not own these parts; the fixture's blocks do.
    for (std::size_t i = 1; i < blocks.size(); ++i) dialog.m_parts.push_back(blocks[i].get());
    WhenDialogUp([&](QDialog&) {
      act(dialog);
      dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  }
  // The library text the test writes, and its number of blocks (the leading one counted).
  std::string library = kLibrary;
  // Has to fit the library text; a fixture with another text sets both.
  std::size_t blockCount = 3;
  std::string header;
  std::vector<std::unique_ptr<kettrin::CCadstarPart>> blocks;
};

TEST_F(MapCadstarPartsDlgTest, ListsTheLibraryAndEveryStarterPart) {
  Run([&](CMapCadstarPartsDlg& dialog) {
    // The second part of the file is listed first: the list is sorted by name, with 7400 before
    // OP07.
    EXPECT_EQ(MapListRows(*dialog.CadstarList()), (Rows{blocks[2]->GetPartName(), blocks[1]->GetPartName()}));
    // The dialog shows at most 49 characters of a name, without spaces at the end, so the query
    // cuts the names the same way.
    Rows expected = MapSortedLines(Sqlite(database, "SELECT rtrim(substr([Device Name], 1, 49)) FROM Parts "
                                                 "WHERE [Device Name] <> '' ORDER BY 1;"));
    Rows listed = MapListRows(*dialog.DbPartList());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(listed.empty());
    // Nothing is selected at the start, so no database part is loaded before the user chooses one.
    EXPECT_EQ(dialog.DbPartList()->currentRow(), -1);
  });
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(MapCadstarPartsDlgTest, CategoryFilterListsTheStarterPartsBelowIt) {
  Run([&](CMapCadstarPartsDlg& dialog) {
    MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kCategoryFilterCheck)->setChecked(true);
    MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kCategoryFilterCombo)->setEditText("Analog");
    QTest::mouseClick(MapControl<QPushButton>(dialog, CMapCadstarPartsDlg::kApplyFilterButton), Qt::LeftButton);
    // The query walks down from Analog through the parent links, so parts in deeper categories
    // count too. UNION drops ids already found, which also ends the walk if a category can be
    // reached in two ways.
    Rows expected = MapSortedLines(Sqlite(
        database,
        "WITH RECURSIVE below(id) AS (SELECT id FROM categories WHERE name = 'Analog' UNION SELECT p.childID "
        "FROM [category parents] p JOIN below b ON p.parentID = b.id) SELECT rtrim(substr([Device Name], 1, 49)) "
        "FROM Parts WHERE CategoryID IN (SELECT id FROM below) AND [Device Name] <> '';"));
    Rows listed = MapListRows(*dialog.DbPartList());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
    ASSERT_FALSE(listed.empty());
    // Unlike at the start, applying a filter selects the first row, and its part is loaded into
    // the title box.
    ASSERT_EQ(dialog.DbPartList()->currentRow(), 0);
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kDbTitleEdit),
              dialog.DbPartList()->item(0)->text().toStdString());
  });
}

TEST_F(MapCadstarPartsDlgTest, SelectingACadstarPartShowsItsTextsAndUsedPins) {
  Run([&](CMapCadstarPartsDlg& dialog) {
    MapClickRow(*dialog.CadstarList(), blocks[1]->GetPartName());
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kPartTitleEdit), blocks[1]->GetPartName());
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kAltPartTitleEdit), "op07v");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kDescriptionEdit), blocks[1]->GetDescription());
    // The file has OPAMP in upper case; the part gives it in lower case. The mapped symbol in the
    // next check comes from the @qvsymbol line.
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kSymbolEdit), "opamp");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kMappedSymbolEdit), "opamp");
    // The *MXP line says 8, but the part uses pin 14, and the larger number is shown.
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kPinCountEdit), "14");
    // Only the pins used in the last line of the part are listed, not all up to 14. Columns are
    // number, name and model pin; pin 14 has neither name nor model pin.
    EXPECT_EQ(MapListRows(*dialog.CadstarPinList()), (Rows{"2\tin-\tinm", "3\tin+\tinp", "14\t\t"}));
    // A pin map line alone does not make the part mapped: OP07 has one, but no line that names a
    // database part.
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kMappedStateEdit), "Not Mapped");
  });
}

TEST_F(MapCadstarPartsDlgTest, ValueAttributeListsValuesAndAutomaticTitleFilterCutsTheText) {
  Run([&](CMapCadstarPartsDlg& dialog) {
    QTest::mouseClick(MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kUseValueCheck), Qt::LeftButton);
    // The list now holds the *VALUE texts, again sorted. In the boxes below, value and part name
    // change places.
    EXPECT_EQ(MapListRows(*dialog.CadstarList()), (Rows{"nand", "op07v"}));
    MapClickRow(*dialog.CadstarList(), "op07v");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kPartTitleEdit), "op07v");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kAltPartTitleEdit), blocks[1]->GetPartName());
    // Switched back first, since the row clicked next is found by its part name and not by its
    // value.
    QTest::mouseClick(MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kUseValueCheck), Qt::LeftButton);
    QTest::mouseClick(MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kAutoTitleFilterCheck), Qt::LeftButton);
    MapClickRow(*dialog.CadstarList(), blocks[2]->GetPartName());
    // The automatic filter takes the part name as the text and switches the title filter on
    // itself. The names left in the list must begin with that text.
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kTitleFilterEdit), "7400");
    EXPECT_TRUE(MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kTitleFilterCheck)->isChecked());
    for (const std::string& name : MapListRows(*dialog.DbPartList())) EXPECT_EQ(name.rfind("7400", 0), 0u) << name;
  });
}

TEST(MapCadstarLineTest, MappedNamesOfTheAttributeLines) {
  // Covers names in quotes, bare names and bare names within parentheses. With two quoted names
  // the first one counts, spaces included. A quote that is never closed is not taken as a quote,
  // so the rest of the line comes back with its parenthesis.
  const std::pair<const char*, const char*> names[] = {
      {"@qvfootprint (\"dip8\")", "dip8"}, {"*qvpart lm741", "lm741"}, {"*qvpart ( lm741 )", "lm741"},
      {"@qvfootprint (\"a b\" \"c\")", "a b"}, {"*qvpart", ""}, {"", ""}, {"@qvfootprint (\"open", "(\"open"},
  };
  for (const auto& [line, name] : names) EXPECT_EQ(kettrin::MappedNameFromLine(line), name) << line;
  // The symbol reader is more lenient than the one above: without the closing quote it still
  // returns opamp. Lines too short to hold a name give an empty text.
  const std::pair<const char*, const char*> symbols[] = {
      {"@qvsymbol (\"opamp\")", "opamp"}, {"@qvsymbol (\"opamp", "opamp"}, {"@qvsymbol (", ""}, {"short", ""},
  };
  for (const auto& [line, name] : symbols) EXPECT_EQ(kettrin::MappedSymbolFromLine(line), name) << line;
  // The leading dot goes and the text ends at the semicolon, so a line that starts with the
  // semicolon leaves nothing.
  EXPECT_EQ(kettrin::CadstarTextForFilter(".7400;quad"), "7400");
  EXPECT_EQ(kettrin::CadstarTextForFilter(";comment"), "");
  EXPECT_EQ(kettrin::CadstarTextForFilter("LM741"), "LM741");
}

TEST_F(MapCadstarPartsDlgTest, HelpButtonsShowTheirTexts) {
  Run([&](CMapCadstarPartsDlg& dialog) {
    const std::pair<int, const char*> cases[] = {
        {CMapCadstarPartsDlg::kHelpStorePartMappingButton, kettrin::kHelpStorePartMappingText},
        {CMapCadstarPartsDlg::kHelpStoreLibraryButton, kettrin::kHelpStoreLibraryText},
        {CMapCadstarPartsDlg::kHelpAssignPackageButton, kettrin::kHelpAssignPackageText},
        {CMapCadstarPartsDlg::kHelpAssignPackagePinsButton, kettrin::kHelpAssignPackagePinsText},
    };
    for (const auto& [id, text] : cases) {
      // Cleared for each button, so that the single message counted and compared below belongs to
      // this click.
      Messages().Clear();
      QTest::mouseClick(MapControl<QPushButton>(dialog, id), Qt::LeftButton);
      ASSERT_EQ(Messages().messages.size(), 1u) << id;
      EXPECT_EQ(Messages().messages.front().text, text);
    }
  });
}

TEST_F(MapCadstarPartsDlgTest, WithoutADatabaseOnlyTheLibraryIsListed) {
  // Taken away before the dialog is made, so the dialog meets the missing database while it sets
  // itself up; the message is there before the test touches a control.
  app->SetDatabase(nullptr);
  Run([&](CMapCadstarPartsDlg& dialog) {
    EXPECT_EQ(Messages().Texts(), Rows{"Open the database first"});
    EXPECT_EQ(MapListRows(*dialog.CadstarList()), (Rows{blocks[2]->GetPartName(), blocks[1]->GetPartName()}));
    EXPECT_EQ(dialog.DbPartList()->count(), 0);
    EXPECT_EQ(MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kSymbolFilterCombo)->count(), 0);
    // A CADSTAR part still shows what its own text says.
    MapClickRow(*dialog.CadstarList(), blocks[1]->GetPartName());
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kMappedSymbolEdit), "opamp");
    // The same rows as with a database, because pin names and model pins come from the part's own
    // lines.
    EXPECT_EQ(MapListRows(*dialog.CadstarPinList()), (Rows{"2\tin-\tinm", "3\tin+\tinp", "14\t\t"}));
  });
}

// Sorted, because the order in the combo is not what these tests are about; they compare only
// which names it holds.
Rows MapComboRows(QComboBox& combo) {
  Rows rows;
  for (int i = 0; i < combo.count(); ++i) rows.push_back(combo.itemText(i).toStdString());
  std::sort(rows.begin(), rows.end());
  return rows;
}

TEST_F(MapCadstarPartsDlgTest, CombosHoldTheDatabasesNamesAndTheFiltersStartFromTheSavedOnes) {
  // Inserted before the dialog opens, so that the manufacturer combo has known names to show and
  // Acme can be a saved filter.
  Sqlite(database, "INSERT INTO Manufacturer (id, Manufacturer) VALUES (901, 'Acme'), (902, 'Bolt');");
  // In order: title, manufacturer, category path and keyword, as the four checks further down find
  // them in their boxes.
  app->filters = {"LM", "Acme", "Analog:Active", "opamp"};
  Run([&](CMapCadstarPartsDlg& dialog) {
    EXPECT_EQ(MapComboRows(*MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kManufacturerFilterCombo)),
              MapSortedLines(Sqlite(database, "SELECT Manufacturer FROM Manufacturer ORDER BY 1;")));
    EXPECT_EQ(MapComboRows(*MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kSymbolFilterCombo)),
              MapSortedLines(Sqlite(database, "SELECT [symbol name] FROM Symbols ORDER BY 1;")));
    EXPECT_EQ(MapComboRows(*MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kPackageFilterCombo)),
              MapSortedLines(Sqlite(database, "SELECT trim(Name) FROM PackageNew ORDER BY 1;")));
    // One path per category below the root, each ending in the category's name.
    Rows leaves;
    // A path such as Analog:Active is cut to Active, the part after its last colon. A path without
    // a colon is a category directly below the root and is kept whole.
    for (const std::string& path :
         MapComboRows(*MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kCategoryFilterCombo)))
      leaves.push_back(path.substr(path.rfind(':') == std::string::npos ? 0 : path.rfind(':') + 1));
    std::sort(leaves.begin(), leaves.end());
    EXPECT_EQ(leaves, MapSortedLines(Sqlite(database, "SELECT name FROM categories WHERE name <> 'root' ORDER BY 1;")));

    // Only the saved filters give the boxes a text: a combo shows no name it was filled with.
    EXPECT_EQ(MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kSymbolFilterCombo)->currentText(), "");
    EXPECT_EQ(MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kPackageFilterCombo)->currentText(), "");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kTitleFilterEdit), "LM");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kKeywordFilterEdit), "opamp");
    EXPECT_EQ(MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kManufacturerFilterCombo)->currentText(), "Acme");
    EXPECT_EQ(MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kCategoryFilterCombo)->currentText(),
              "Analog:Active");
    // The presets are texts only: the list starts with every part.
    EXPECT_GT(dialog.DbPartList()->count(), 100);
  });
}

TEST_F(MapCadstarPartsDlgTest, LongNamesAreCutAndEmptyNamesLeftOut) {
  // 45 letters, 4 spaces and 11 letters make 60 characters. The first 49 are the letters Q with
  // the four spaces, and without those spaces 45 characters remain, so the test covers both the
  // cut and the trimming.
  const std::string name60 = std::string(45, 'Q') + "    " + std::string(11, 'R');
  Sqlite(database, "INSERT INTO Parts ([Device Name], SymbolID, ModelID) VALUES ('" + name60 + "', 1, -1), ('', 1, -1);");
  Run([&](CMapCadstarPartsDlg& dialog) {
    const Rows listed = MapListRows(*dialog.DbPartList());
    EXPECT_EQ(std::count(listed.begin(), listed.end(), std::string(45, 'Q')), 1);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), ""), 0);
    // One row for each part that has a name: the long name is listed once and the part with the
    // empty name not at all. stoul stops at the line end of the output.
    EXPECT_EQ(listed.size(), std::stoul(Sqlite(database, "SELECT count(*) FROM Parts WHERE [Device Name] <> '';")));
  });
}

TEST_F(MapCadstarPartsDlgTest, MappedSymbolComesFromTheDialogsMapBeforeTheProgramsMap) {
  struct Case {
    const char* dialogEntry;
    const char* programEntry;
    const char* shown;
  };
  // The same symbol is looked up three times: both maps know it, only the program's map does, and
  // neither does. The expected text is the dialog's entry, the program's entry and nothing.
  const Case cases[] = {{"NAND2", "AND2", "NAND2"}, {nullptr, "AND2", "AND2"}, {nullptr, nullptr, ""}};
  for (const Case& c : cases) {
    auto& programMap = kettrin::KettrinContext::Get().cadstarSymbolMap;
    // Emptied in each pass, because the map outlives the dialog and the entry of the pass before
    // would still be found.
    programMap.clear();
    // The key has to be in lower case, as the part gives its symbol: the library has NAND2 and the
    // symbol box shows nand2.
    if (c.programEntry) programMap["nand2"] = c.programEntry;
    Run(
        [&](CMapCadstarPartsDlg& dialog) {
          MapClickRow(*dialog.CadstarList(), blocks[2]->GetPartName());
          EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kSymbolEdit), "nand2");
          EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kMappedSymbolEdit), c.shown) << c.shown;
          // The symbol filter takes the mapped symbol, else the part's own.
          QTest::mouseClick(MapControl<QPushButton>(dialog, CMapCadstarPartsDlg::kApplySymbolFilterButton),
                            Qt::LeftButton);
          // An empty expected text means there is no mapped symbol, and then the filter has to
          // fall back to the part's own nand2.
          EXPECT_EQ(MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kSymbolFilterCombo)->currentText().toStdString(),
                    *c.shown ? c.shown : "nand2");
        },
        [&](CMapCadstarPartsDlg& dialog) {
          // Set ahead of exec through the second callback, so that the entry is there before a
          // part is selected.
          if (c.dialogEntry) dialog.m_symbolMap["nand2"] = c.dialogEntry;
        });
  }
}

TEST_F(MapCadstarPartsDlgTest, DatabasePartShowsItsShortPinRecordCountAndItsSymbol) {
  // A pad without symbol pin: a part pin, not a short pin record.
  Sqlite(database,
         "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, name) VALUES (-1, -1, '9', "
         "(SELECT id FROM Parts WHERE [Device Name] = 'LM741CN'), 'NC');"
         "INSERT INTO Parts ([Device Name], SymbolID, ModelID, Package) VALUES ('NoSymbolPart', -1, -1, 'DIP-8');");
  Run([&](CMapCadstarPartsDlg& dialog) {
    MapClickRow(*dialog.DbPartList(), "LM741CN");
    ASSERT_NE(dialog.m_pDbPart, nullptr);
    // The pad added above counts as a part pin but has no short record, so there are 5 against 6.
    // The count box shows the 5, while the pin list shows all 6.
    EXPECT_EQ(dialog.m_pDbPart->templatePins.GetSize(), 5);
    EXPECT_EQ(dialog.m_pDbPart->partPins.GetSize(), 6);
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kDbPinCountEdit), "5");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kDbPackageEdit), "DIP-8");
    EXPECT_EQ(dialog.DbPinList()->count(), 6);
    ASSERT_NE(dialog.PreviewSymbol(), nullptr);
    const MapPreviewInk ink = MapInkOf(*dialog.PreviewFrame());
    // Something is drawn, and nothing of it reaches the ring next to the edge: the symbol is
    // scaled to stay at least 5 pixels away from it.
    EXPECT_GT(ink.inside, 0);
    EXPECT_EQ(ink.margin, 0);

    // Chosen after a part that has a symbol, so that a picture left over from that one would be
    // counted as ink.
    MapClickRow(*dialog.DbPartList(), "NoSymbolPart");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kDbTitleEdit), "NoSymbolPart");
    EXPECT_EQ(dialog.PreviewSymbol(), nullptr);
    const MapPreviewInk none = MapInkOf(*dialog.PreviewFrame());
    EXPECT_EQ(none.inside, 0);
    EXPECT_EQ(none.margin, 0);
  });
}

TEST_F(MapCadstarPartsDlgTest, APartThatCannotBeRestoredSaysSoAndShowsWhatWasRead) {
  // With the pin table renamed, the row of the part can still be read but its pins cannot, so the
  // restore fails halfway.
  Sqlite(database, "ALTER TABLE partPins RENAME TO partPinsGone;");
  Run([&](CMapCadstarPartsDlg& dialog) {
    MapClickRow(*dialog.DbPartList(), "LM741CN");
    // One message for the failure, after which the dialog stays usable: the title that was read is
    // shown and the pin list is empty.
    EXPECT_EQ(Messages().Texts(), Rows{kettrin::kDbPartRestoreError});
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kDbTitleEdit), "LM741CN");
    EXPECT_EQ(dialog.DbPinList()->count(), 0);
  });
}

// A library whose parts carry the suite's attribute lines or a stored "cadstar" mapping.
constexpr const char* kMappedLibrary =
    "#Zantrax test library 1.0\r\n\r\n*FORMAT 32\r\nPARTS\r\n\r\n"
    ".R1K;chip resistor\r\nAXIAL\r\n*MXP 2\r\n$S\r\nRES\r\n1 2\r\n\r\n"
    ".MAPPED;mapped opamp\r\nDIP8\r\n*PNM 2=IN- 3=IN+ 6=OUT\r\n*MXP 8\r\n@qvpart (\"LM741CN\")\r\n"
    "@qvfootprint (\"DIP-8\")\r\n@qvmodel (LM741)\r\n@qvModelPinmap (IN- \"-IN\" IN+ \"+IN\")\r\n$S\r\nOPAMP\r\n"
    "2 3 6\r\n\r\n"
    ".7400;quad\r\nSO14\r\n*MXP 14\r\n$S\r\nNAND2\r\n1 2 3\r\n\r\n\r\n.END";

// Runs the tests on a library of four blocks, in which MAPPED names its part, package, model and
// pins in its own lines and R1K gets its mapping from rows a test inserts.
class MapCadstarMappedPartsTest : public MapCadstarPartsDlgTest {
 protected:
  // Set in the constructor because the base SetUp, which writes the file and checks the count,
  // runs after it.
  MapCadstarMappedPartsTest() {
    library = kMappedLibrary;
    blockCount = 4;
  }
};

TEST_F(MapCadstarMappedPartsTest, StoredCadstarRowsSelectTheirDatabasePart) {
  // RCHIP shares the model of Resistor. The eagle row ties R1K to Resistor and must be passed
  // over; only the two cadstar rows may decide, and they lead to RCHIP.
  Sqlite(database,
         "INSERT INTO Parts ([Device Name], [Sch Name], modelID, SymbolID, Package) VALUES "
         "('RCHIP', 'R', (SELECT modelID FROM Parts WHERE [Device Name] = 'Resistor'), 1, 'AXIAL-0.4');"
         "INSERT INTO [Eagle Pin Map] ([eagle part name], [eagle pin name], [qv part name], [qv pin name], "
         "partner_name) VALUES ('R1K', '1', 'RCHIP', 'R+', 'cadstar'), ('R1K', '2', 'RCHIP', 'R-', 'cadstar'), "
         "('R1K', '1', 'Resistor', 'R+', 'eagle');");
  Run([&](CMapCadstarPartsDlg& dialog) {
    MapClickRow(*dialog.CadstarList(), "R1K");
    ASSERT_NE(dialog.DbPartList()->currentItem(), nullptr);
    EXPECT_EQ(dialog.DbPartList()->currentItem()->text().toStdString(), "RCHIP");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kDbTitleEdit), "RCHIP");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kDbPackageEdit), "AXIAL-0.4");
    const std::string model = MapEditText(dialog, CMapCadstarPartsDlg::kDbModelEdit);
    EXPECT_FALSE(model.empty());
    // The model box on the CADSTAR side has no line of the part to go by, so it must show the
    // model of the selected database part.
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kModelEdit), model);
  });
}

TEST_F(MapCadstarMappedPartsTest, AttributeLinesGiveTheMappedNamesAndTheFilters) {
  Run([&](CMapCadstarPartsDlg& dialog) {
    MapClickRow(*dialog.CadstarList(), "MAPPED");
    // The names appear in lower case although the file has them in upper case, so the filters made
    // from them have to find LM741CN and DIP-8 regardless of case.
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kMappedPartTitleEdit), "lm741cn");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kMappedPackageEdit), "dip-8");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kModelEdit), "lm741");
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kMappedStateEdit), "Mapped");
    QTest::mouseClick(MapControl<QPushButton>(dialog, CMapCadstarPartsDlg::kApplyTitleFilterButton), Qt::LeftButton);
    EXPECT_EQ(MapListRows(*dialog.DbPartList()), Rows{"LM741CN"});
    // Switches the title filter off again, so that the list below is cut by the package alone.
    // LIKE in the query ignores the case of ASCII letters too.
    QTest::mouseClick(MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kTitleFilterCheck), Qt::LeftButton);
    QTest::mouseClick(MapControl<QPushButton>(dialog, CMapCadstarPartsDlg::kApplyPackageFilterButton), Qt::LeftButton);
    EXPECT_EQ(MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kPackageFilterCombo)->currentText(), "dip-8");
    Rows listed = MapListRows(*dialog.DbPartList());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, MapSortedLines(Sqlite(database, "SELECT [Device Name] FROM Parts WHERE Package LIKE '%dip-8%' "
                                                      "ORDER BY 1;")));
    // Both automatic filters on the next selection: both clauses at once.
    QTest::mouseClick(MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kAutoTitleFilterCheck), Qt::LeftButton);
    QTest::mouseClick(MapControl<QCheckBox>(dialog, CMapCadstarPartsDlg::kAutoPackageFilterCheck), Qt::LeftButton);
    MapClickRow(*dialog.CadstarList(), "7400");
    // Both filters have to hold at once, and no starter part has a name for 7400 together with the
    // package SO14.
    EXPECT_TRUE(dialog.DbPartList()->count() == 0);
    EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kTitleFilterEdit), "7400");
    // 7400 has no mapped package, so the filter takes the part's own package text, here with its
    // case kept.
    EXPECT_EQ(MapControl<QComboBox>(dialog, CMapCadstarPartsDlg::kPackageFilterCombo)->currentText(), "SO14");
  });
}

TEST_F(MapCadstarMappedPartsTest, MappedStateAndTheButtonsItEnables) {
  // One row is a choice in both lists together with the state text and the four buttons expected
  // for it.
  struct Case {
    const char* cadstar;
    const char* database;  // null: none chosen
    bool libraryPartRead;  // the library part holds what the working copy read
    const char* state;
    bool store, autoMap, manualMap, assignPins;
  };
  // The first two rows differ only in what the library part has read: the working copy reads the
  // pins, so it differs from an unread library part and can be stored, while equal ones leave
  // nothing to store. The state follows the CADSTAR part's own lines and does not change with the
  // database part selected. Manual mapping is open in all rows with a database part, automatic
  // mapping only for 7400 with LM741CN.
  const Case cases[] = {
      {"7400", nullptr, false, "Not Mapped", true, false, false, false},
      {"7400", nullptr, true, "Not Mapped", false, false, false, false},
      {"7400", "LM741CN", false, "Not Mapped", true, true, true, false},
      {"7400", "Battery", false, "Not Mapped", true, false, true, false},
      {"MAPPED", "LM741CN", false, "Mapped", true, false, true, true},
      {"MAPPED", "Battery", false, "Mapped", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cadstar) + " " + (c.database ? c.database : "-"));
    // The blocks are read only once for the whole test, so what the second case puts into the
    // library part has to be removed before the next case.
    for (auto& block : blocks) {
      block->m_pinNames.clear();
      block->m_pinUsed.clear();
      block->m_modelPinMap.clear();
      block->m_symbolPinMap.clear();
    }
    // A local pointer to the part, which hides the fixture's library text of the same name in this
    // loop.
    kettrin::CCadstarPart* library = nullptr;
    for (auto& block : blocks)
      if (block->GetPartName() == c.cadstar) library = block.get();
    ASSERT_NE(library, nullptr);
    if (c.libraryPartRead) {
      // Gives the library part the pin data that the dialog's working copy gets on selection, so
      // that the two compare as equal.
      library->ReadPinNames();
      library->ReadModelPinMap();
      library->ReadSymbolPinMap();
      library->ReadPinLine(0);
    }
    Run([&](CMapCadstarPartsDlg& dialog) {
      MapClickRow(*dialog.CadstarList(), c.cadstar);
      // Without a second click no database part is selected for 7400, since nothing in its text
      // names one.
      if (c.database) MapClickRow(*dialog.DbPartList(), c.database);
      EXPECT_EQ(MapEditText(dialog, CMapCadstarPartsDlg::kMappedStateEdit), c.state);
      EXPECT_EQ(MapControl<QPushButton>(dialog, CMapCadstarPartsDlg::kStorePartMappingButton)->isEnabled(), c.store);
      EXPECT_EQ(MapControl<QPushButton>(dialog, CMapCadstarPartsDlg::kAutoMapPinsButton)->isEnabled(), c.autoMap);
      EXPECT_EQ(MapControl<QPushButton>(dialog, CMapCadstarPartsDlg::kManualMapPinsButton)->isEnabled(), c.manualMap);
      EXPECT_EQ(MapControl<QPushButton>(dialog, CMapCadstarPartsDlg::kAssignPackagePinsButton)->isEnabled(),
                c.assignPins);
    });
  }
}

}  // namespace
}  // namespace kettrin_test
