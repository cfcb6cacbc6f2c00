// The CADSTAR commands through the program's start-up on a copy of the starter parts database:
// the Special menu's "Cadstar" pop-up and the item below it clicked as a user does, the Open
// dialog answered, the dialogs looked at while they are up, the database read back with the
// sqlite3 tool and the log as bytes in the working folder. Libraries are written here in the
// library layout.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <fstream>
#include <optional>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "../../tests/Stored74LS00.h"
#include "kettrin/AutoMapCadstarDlg.h"
#include "kettrin/CadstarCommands.h"
#include "kettrin/MapCadstarPartsDlg.h"
#include "kettrin/PartnerMapDialogs.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"

namespace kettrin_test {
namespace {

using kettrin::CAutoMapCadstarDlg;
using kettrin::CMapCadstarPartsDlg;
using platform::testing::Messages;
using Rows = std::vector<std::string>;

// Binary mode keeps the CR LF pairs exactly as the test spells them. An existing file is
// truncated, which lets a loop write case after case under one name, and the stream closes on
// return, so the bytes are on disk before a command opens the file.
void WriteCadstarLibrary(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// The rows keep the order of the list, so a comparison with expected rows checks the sorting as
// well as the content.
Rows CadstarListRows(const QListWidget& list) {
  Rows rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(list.item(i)->text().toStdString());
  return rows;
}

// The header ends its own line and each block below starts with a line end, so joining the pieces
// puts an empty line between header, leading block and parts.
constexpr const char* kHeaderLine = "#Zantrax test library 1.0\r\n";
constexpr const char* kLeadingBlock = "\r\n*FORMAT 32\r\nPARTS\r\n";
// Two parts in the order R1K, 7400. The text after the semicolon is not part of the name, and the
// line below the name is the package, which the mapping test finds stored as 0805. The spare empty
// lines and the closing .END must not come out as further parts.
constexpr const char* kTwoParts =
    "\r\n.R1K ;chip resistor\r\n0805\r\n*MXP 2\r\n*VALUE 1k\r\n@a 1\r\n$S\r\nRES_0805\r\n1 2\r\n"
    "\r\n.7400;quad\r\nSO14\r\n*MXP 14\r\n$S\r\nNAND2\r\n1 2 3\r\n\r\n\r\n.END";

// Both commands ask for a library and open a mapping dialog on it, so the reading tests run the
// same checks over the two ids.
constexpr int kMappingCommands[] = {kettrin::kCommandAttachCadstarModels, kettrin::kCommandAutoMapCadstarParts};

// What the command's mapping dialog was given, read while it is up.
struct ShownLibrary {
  std::string caption;  // empty: no mapping dialog came up
  std::string path, header;
  // Kept apart from the lines, so that a missing first block differs from a block that has no
  // lines.
  bool firstBlock = false;
  Rows firstBlockLines;
  // In the order in which the library holds them, unlike the dialog's list.
  Rows parts;
  Rows listed;  // the Map CADSTAR parts dialog's list of them
};

// The two dialog classes name their members differently, so the caller passes the members and only
// the caption is taken through the dialog type. Everything is copied as values, because the dialog
// and the parts it points to need not outlive the callback.
template <typename Dialog>
void TakeShown(ShownLibrary& shown, const Dialog& dialog, const std::string& path, const std::string& header,
               const kettrin::CCadstarPart* first, const std::vector<kettrin::CCadstarPart*>& parts) {
  shown.caption = dialog.windowTitle().toStdString();
  shown.path = path;
  shown.header = header;
  shown.firstBlock = first != nullptr;
  if (first) shown.firstBlockLines = first->m_rawLines;
  for (const kettrin::CCadstarPart* part : parts) shown.parts.push_back(part->GetPartName());
}

class CadstarCommandsTest : public SymbolWindowTest {
 protected:
  // The working folder is changed before the program starts, so files that the commands name
  // without a folder, such as the digital parts log, land in root/work. The base set-up has to run
  // first, as root comes from it.
  void SetUp() override {
    SymbolWindowTest::SetUp();
    previousFolder = fs::current_path();
    fs::create_directories(root / "work");
    fs::current_path(root / "work");
    Program();
    kettrin::InstallCadstarCommands(*app);
    kettrin::InstallPartnerMapCommands(*app);
    kettrin::KettrinContext& context = kettrin::KettrinContext::Get();
    // The context is shared by the whole process, so an alias map left from an earlier test would
    // otherwise be taken for one this test's command built.
    context.cadstarAliasMapBuilt = false;
    context.cadstarAliasMap.clear();
    fs::create_directories(root / "libs");
    Messages().Clear();
  }
  // The commands installed in SetUp are taken out by id, so the next test's installation starts
  // without them. The working folder is restored before the base class tears down, so the process
  // no longer stands in a folder below root by then.
  void TearDown() override {
    for (int id : {kettrin::kCommandAttachCadstarModels, kettrin::kCommandAutoMapCadstarParts,
                   kettrin::kCommandEditCadstarPartMaps, kettrin::kCommandUpdateDigitalParts,
                   kettrin::kCommandEditEaglePartMaps})
      kettrin::UnregisterCommand(id);
    fs::current_path(previousFolder);
    SymbolWindowTest::TearDown();
  }
  QMenu* CadstarPopup() {
    QMenu* special = MenuOnBar("Special");
    if (!special) return nullptr;
    // The pop-up is recognised by its text and by having a menu of its own; a plain item called
    // "Cadstar" would not count. Null tells the caller that either the Special menu or the pop-up
    // is absent.
    for (QAction* a : special->actions())
      if (a->menu() && a->text() == "Cadstar") return a->menu();
    return nullptr;
  }
  // Special > Cadstar > the command, each menu opened by a click as a user opens it.
  void ClickCadstar(int id) {
    // The ASSERT macros return from this method only. After a failed step the caller carries on,
    // and OpenLibrary then returns a ShownLibrary with an empty caption.
    kettrin::CMainFrame& frame = Program();
    QMenu* special = MenuOnBar("Special");
    ASSERT_NE(special, nullptr);
    QMenuBar* bar = frame.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(special->menuAction()).center());
    // The menu must be on screen before positions inside it are used for the pointer.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(special));
    QMenu* popup = CadstarPopup();
    ASSERT_NE(popup, nullptr);
    // The pointer moved onto "Cadstar" and a click there opens the pop-up.
    const QPoint onPopup = special->actionGeometry(popup->menuAction()).center();
    // Starting on the first item makes the arrival on "Cadstar" a real movement from one item to
    // another, which is what menus react to when they open a sub-menu.
    QTest::mouseMove(special, special->actionGeometry(special->actions().front()).center());
    QTest::mouseMove(special, onPopup);
    QTest::mouseClick(special, Qt::LeftButton, {}, onPopup);
    // A sub-menu may open with a delay, so its visibility is polled for up to 3000 ms instead of
    // being checked at once.
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, 3000));
    QAction* action = ItemOf(popup, id);
    // A click on a missing or disabled item would do nothing, and the failure would only show
    // later as a dialog that never came. These two checks report it here with the id.
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
  }
  // Special > Cadstar > the mapping command, the Open dialog answering with the path (or
  // Cancel); what the mapping dialog shows is read while it is up.
  ShownLibrary OpenLibrary(int id, std::optional<fs::path> answer) {
    // The answer is captured by value because the chooser stays installed after this method has
    // returned. No path stands for Cancel. Each request is also recorded, so tests can check what
    // the dialog was asked for and how often.
    app->openFileChooser = [this, answer](const skemora::DatabaseFileRequest& request) {
      asked.push_back(request);
      return answer ? std::optional<std::string>(answer->string()) : std::nullopt;
    };
    ShownLibrary shown;
    // The wait is set up before the click, since the command runs its dialog modally and the click
    // returns only after the dialog has closed. The callback fills the local result by reference,
    // which is ready when ClickCadstar comes back.
    WhenDialogUp([&shown](QDialog& up) {
      if (auto* map = dynamic_cast<CMapCadstarPartsDlg*>(&up)) {
        TakeShown(shown, *map, map->m_strLibraryPath, map->m_strHeaderLine, map->m_pFirstBlock, map->m_parts);
        // Only the dialog of the attach command has this list; for the automatic one the listed
        // rows stay empty.
        shown.listed = CadstarListRows(*map->CadstarList());
      } else if (auto* automatic = dynamic_cast<CAutoMapCadstarDlg*>(&up)) {
        TakeShown(shown, *automatic, automatic->m_libraryPath, automatic->m_header, automatic->m_pLeadingBlock,
                  automatic->m_parts);
      }
      // Whichever dialog came up is closed, even one of neither type, or the modal loop would keep
      // the click from returning. In that case the caption stays empty and the test sees that no
      // mapping dialog was shown.
      up.reject();
    });
    ClickCadstar(id);
    return shown;
  }
  std::string Db(const std::string& sql) { return Sqlite(database, sql); }

  fs::path previousFolder;
  // Grows over all calls within a test; a test that counts requests per pass clears it first.
  std::vector<skemora::DatabaseFileRequest> asked;
};

TEST_F(CadstarCommandsTest, SpecialHoldsTheCadstarPopupAndUpdateDigitalPartsRightBelowIt) {
  QMenu* special = MenuOnBar("Special");
  ASSERT_NE(special, nullptr);
  QMenu* popup = CadstarPopup();
  ASSERT_NE(popup, nullptr);
  const QList<QAction*> items = special->actions();
  const qsizetype at = items.indexOf(popup->menuAction());
  // indexOf gives -1 for an action that is not in the menu, and the next check makes sure there is
  // an item below the pop-up before it is indexed.
  ASSERT_GE(at, 0);
  ASSERT_LT(at + 1, items.size());
  EXPECT_EQ(items[at + 1]->objectName(), QString::number(kettrin::kCommandUpdateDigitalParts));
  EXPECT_EQ(items[at + 1]->text(), "Update Digital Parts...");
  Rows popupItems;
  // Id and text are joined into one row, for example "32932 Attach Models to CADstar Library", so
  // a single comparison covers ids, texts, order and number of items.
  for (QAction* a : popup->actions()) popupItems.push_back(a->objectName().toStdString() + " " + a->text().toStdString());
  EXPECT_EQ(popupItems, (Rows{"32932 Attach Models to CADstar Library", "32933 Automatic Map C* parts",
                              "32934 Edit C*-Zantrax part and pin maps"}));
  // The status bar's prompts; 32934 has none.
  kettrin::CMainFrame& frame = Program();
  EXPECT_EQ(frame.Action(32932)->statusTip(),
            "Add Models to CADstar Library- Allows you to map models to CADstar parts");
  EXPECT_EQ(frame.Action(32933)->statusTip(), "Map Cadstar resistors, capacitors, and regularly named parts to Zantrax");
  EXPECT_EQ(frame.Action(32934)->statusTip(), "");
  EXPECT_EQ(frame.Action(32935)->statusTip(),
            "For each digital part, if it doesn't have package data, assign it to it using the equivalent pure "
            "digital part's specifications");
  // Nowhere else: the Exchange menu no longer lists them.
  for (QAction* a : MenuOnBar("Exchange")->actions())
    EXPECT_FALSE(a->objectName().toInt() >= 32932 && a->objectName().toInt() <= 32935) << a->text().toStdString();
  for (int id : {32932, 32933, 32934}) {
    // This is the signal a menu sends when it is about to open. Sending it by hand runs whatever
    // updates the items, without showing the pop-up.
    emit popup->aboutToShow();
    EXPECT_TRUE(ItemOf(popup, id)->isEnabled()) << id;
  }
  EXPECT_TRUE(EnabledInMenu("Special", kettrin::kCommandUpdateDigitalParts));
}

TEST_F(CadstarCommandsTest, BothMappingCommandsOpenTheirDialogOnTheLibraryRead) {
  const fs::path library = root / "libs" / "test.lib";
  WriteCadstarLibrary(library, std::string(kHeaderLine) + kLeadingBlock + kTwoParts);
  for (int id : kMappingCommands) {
    asked.clear();
    // Both values are put into a state the command has to change: the map counts as not built, and
    // the kind is 0x8000 where 0x4000 is expected afterwards. Without this the second pass could
    // succeed on what the first one left.
    kettrin::KettrinContext::Get().cadstarAliasMapBuilt = false;
    kettrin::KettrinContext::Get().libraryKind = 0x8000;
    const ShownLibrary shown = OpenLibrary(id, library);
    // An ASSERT, because the following lines index the first request.
    ASSERT_EQ(asked.size(), 1u) << id;
    EXPECT_EQ(asked[0].filter, "library file (*.LIB)|*.LIB|All Files (*.*)|*.*||");
    EXPECT_EQ(asked[0].defaultExtension, "lib");
    EXPECT_TRUE(asked[0].initialName.empty());
    EXPECT_FALSE(asked[0].overwritePrompt);
    EXPECT_EQ(shown.caption, id == kettrin::kCommandAttachCadstarModels ? "Map CADSTAR parts to Zantrax models"
                                                                          : "Auto Map to CADSTAR");
    EXPECT_EQ(shown.path, library.string());
    // The header keeps its line end, while the lines of the first block below are compared without
    // theirs.
    EXPECT_EQ(shown.header, "#Zantrax test library 1.0\r\n");
    EXPECT_TRUE(shown.firstBlock);
    EXPECT_EQ(shown.firstBlockLines, (Rows{"*FORMAT 32", "PARTS"}));
    // The leading block and .END are not among the parts, and the names have lost the dot and the
    // comment after the semicolon.
    EXPECT_EQ(shown.parts, (Rows{"R1K", "7400"}));
    EXPECT_TRUE(kettrin::KettrinContext::Get().cadstarAliasMapBuilt) << id;
    EXPECT_EQ(kettrin::KettrinContext::Get().libraryKind, 0x4000) << id;
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CadstarCommandsTest, AttachListsTheLibraryParts) {
  const fs::path library = root / "libs" / "test.lib";
  WriteCadstarLibrary(library, std::string(kHeaderLine) + kLeadingBlock + kTwoParts);
  // The file has R1K first, but the list shows 7400 first, with digits ahead of letters.
  EXPECT_EQ(OpenLibrary(kettrin::kCommandAttachCadstarModels, library).listed, (Rows{"7400", "R1K"}));
}

TEST_F(CadstarCommandsTest, AHeaderOnlyOrOneBlockLibraryGivesNoPartsAndAtMostTheFirstBlock) {
  struct Case {
    std::string bytes;
    bool firstBlock;
  };
  // In turn: a header alone, a header without its line end, an empty file, a leading block
  // followed directly by .END, and a leading block at which the file simply stops. Only the last
  // two have a block to hand to the dialog.
  const std::vector<Case> cases{
      {kHeaderLine, false},
      {"#Zantrax test library 1.0", false},
      {"", false},
      {std::string(kHeaderLine) + kLeadingBlock + "\r\n.END", true},
      {std::string(kHeaderLine) + kLeadingBlock, true},
  };
  for (int id : kMappingCommands) {
    for (const Case& c : cases) {
      const fs::path library = root / "libs" / "small.lib";
      WriteCadstarLibrary(library, c.bytes);
      const ShownLibrary shown = OpenLibrary(id, library);
      // Checked first, since a dialog that never came up would also leave the parts and the list
      // empty and pass the checks below.
      ASSERT_FALSE(shown.caption.empty()) << id << " " << c.bytes;
      EXPECT_EQ(shown.firstBlock, c.firstBlock) << id << " " << c.bytes;
      EXPECT_TRUE(shown.parts.empty()) << id << " " << c.bytes;
      EXPECT_TRUE(shown.listed.empty()) << id << " " << c.bytes;
    }
  }
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(CadstarCommandsTest, CancelEndsQuietlyAndALibraryThatCannotBeOpenedIsTold) {
  for (int id : kMappingCommands) {
    Messages().Clear();
    EXPECT_TRUE(OpenLibrary(id, std::nullopt).caption.empty()) << id;
    EXPECT_TRUE(Messages().messages.empty()) << id;
    // Two ways for opening to fail: a path where nothing exists, and a path that is a folder. Both
    // must give the same single message and no mapping dialog.
    for (const fs::path& unreadable : {root / "libs" / "missing.lib", root / "libs"}) {
      Messages().Clear();
      EXPECT_TRUE(OpenLibrary(id, unreadable).caption.empty()) << id << " " << unreadable;
      EXPECT_EQ(Messages().Texts(), (Rows{"File could not be opened."})) << id << " " << unreadable;
    }
  }
  // The waits for a mapping dialog that never came.
  delete PendingWaits();
  // The old object is deleted so that its waits cannot fire any more: their callbacks refer to
  // results local to OpenLibrary calls that have returned. A fresh object takes its place so that
  // the pointer stays usable.
  PendingWaits() = new QObject;
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Clicks the list's row of the text, as a user picks it.
void CommandsClickRow(QListWidget& list, const std::string& text) {
  // The text must match exactly one row, otherwise the click could pick a different part from the
  // one the test names.
  const QList<QListWidgetItem*> found = list.findItems(QString::fromStdString(text), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  // A row outside the visible area has no place to click, so it is scrolled into view first. Item
  // rectangles are in viewport coordinates, which is why the viewport and not the list receives
  // the click.
  list.scrollToItem(found.front());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
  ASSERT_EQ(list.currentItem(), found.front()) << text;
}

void CommandsClick(QDialog& dialog, int id) {
  // The dialog's controls are named "c" followed by their id, so the button is found by number,
  // whatever its caption. A disabled button would swallow the click without a sign, hence the
  // check before it.
  auto* button = dialog.findChild<QPushButton*>(QStringLiteral("c%1").arg(id));
  ASSERT_NE(button, nullptr) << id;
  ASSERT_TRUE(button->isEnabled()) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

// The preparing SQL goes through one call because a temporary table lasts only as long as its
// connection. Part 920 keeps the model id of part 2, so renaming that model to rmod reaches the
// copy too, and its name can be looked for in the written library.
TEST_F(CadstarCommandsTest, AttachMapsAPartStoresItAndWritesTheLibraryBackWithItsLines) {
  // RCHIP: the starter resistor copied, its model renamed rmod.
  EXPECT_EQ(Db("CREATE TEMP TABLE copied AS SELECT * FROM Parts WHERE id = 2; UPDATE copied SET id = 920, "
               "[Device Name] = 'RCHIP', NameIndex = 'RCHIP'; INSERT INTO Parts SELECT * FROM copied; "
               "INSERT INTO partPins SELECT modelPinID, symbolPinID, packagePins, 920, SymbolBitNum, type, [group], "
               "name FROM partPins WHERE partID = 2; UPDATE SimModels SET Name = 'rmod' WHERE id = (SELECT modelID "
               "FROM Parts WHERE id = 2);"),
            "");
  const fs::path library = root / "libs" / "round.lib";
  const fs::path written = root / "libs" / "written.lib";
  WriteCadstarLibrary(library, std::string(kHeaderLine) + kLeadingBlock + kTwoParts);
  app->openFileChooser = [&](const skemora::DatabaseFileRequest&) {
    return std::optional<std::string>(library.string());
  };
  // The Save As dialog's proposals are collected here, while the answer is a different path, so
  // the source library is not the file written.
  std::vector<std::string> savedOver;
  app->textFileChooser = [&](const skemora::DatabaseFileRequest& request) {
    savedOver.push_back(request.initialName);
    return std::optional<std::string>(written.string());
  };
  // Set only after the clicks in the mapping dialog, so a dialog of another type or none at all
  // ends the test at the ASSERT below.
  bool mapped = false;
  WhenDialogUp([&](QDialog& up) {
    auto* dialog = dynamic_cast<CMapCadstarPartsDlg*>(&up);
    if (dialog) {
      [&] {
        // The order matters: the library part and the database part are chosen first, then their
        // pins are matched, then the pair is stored, and the library is written last so that it
        // holds the new mapping.
        CommandsClickRow(*dialog->CadstarList(), "R1K");
        CommandsClickRow(*dialog->DbPartList(), "RCHIP");
        CommandsClick(up, CMapCadstarPartsDlg::kAutoMapPinsButton);
        CommandsClick(up, CMapCadstarPartsDlg::kStorePartMappingButton);
        CommandsClick(up, CMapCadstarPartsDlg::kStoreLibraryButton);
        mapped = true;
      }();
    }
    // Outside the type check, so that any other dialog is closed too and the click can return.
    ButtonTexted(up, "Close")->click();
  });
  ClickCadstar(kettrin::kCommandAttachCadstarModels);
  ASSERT_TRUE(mapped);
  // Exactly one save was asked for, and it proposed the path of the library that had been opened.
  EXPECT_EQ(savedOver, (Rows{library.string()}));
  // One row per pin: pin 1 went to R+ and pin 2 to R-, each with the partner name cadstar and the
  // package from the line below the part's name.
  EXPECT_EQ(Db("SELECT [eagle pin name], [qv part name], [qv pin name], partner_name, partner_package FROM "
               "[Eagle Pin Map] WHERE [eagle part name] = 'R1K' ORDER BY id;"),
            "1|RCHIP|R+|cadstar|0805\n2|RCHIP|R-|cadstar|0805\n");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  // The written library read back as the command reads one.
  std::unique_ptr<kettrin::CStdioFile> file = kettrin::OpenStdioFile(written.string());
  ASSERT_TRUE(file);
  char stop = '\0';
  std::string echo;
  // The header is read off first because the parts reader starts behind it, and it must have
  // survived the writing with its line end.
  EXPECT_EQ(kettrin::ReadLineStdio(*file, stop, echo), kHeaderLine);
  std::vector<std::unique_ptr<kettrin::CCadstarPart>> blocks;
  ASSERT_EQ(kettrin::ReadCadstarLibraryParts(file.get(), blocks), 1);
  // The leading block counts as a block here: 0 is the leading block, 1 is R1K and 2 is 7400.
  ASSERT_EQ(blocks.size(), 3u);
  kettrin::CCadstarPart& r1k = *blocks[1];
  ASSERT_EQ(r1k.GetPartName(), "R1K");
  // Each added line must be there exactly once, neither missing nor doubled. The first joins the
  // part's name, the model rmod and the 1k from the library's *VALUE line.
  for (const char* line : {"*SPI  (R1K) rmod 1k", "$Template (R^@REFDES %1 %2 @model)", "@model (\"rmod\")"})
    EXPECT_EQ(std::count(r1k.m_lines.begin(), r1k.m_lines.end(), line), 1) << line;
  EXPECT_EQ(r1k.GetMappedPartName(), "RCHIP");
}

TEST_F(CadstarCommandsTest, EditPartMapsOpensThePartMapDialogOnTheCadstarRows) {
  // Four rows of which one entry may show: E1 belongs to another partner, C1 has an empty partner
  // name, and the two pin rows of R1K fold into a single line for the part.
  Db("DELETE FROM [Eagle Pin Map];"
     "INSERT INTO [Eagle Pin Map] ([eagle part name], [eagle pin name], [qv part name], [qv pin name], "
     "partner_name, partner_package) VALUES ('E1', '', 'P1', '', 'eagle', ''), ('R1K', '1', 'Resistor', '1', "
     "'cadstar', '0805'), ('R1K', '2', 'Resistor', '2', 'cadstar', '0805'), ('C1', '', 'P2', '', '', '');");
  std::string caption, header;
  Rows rows;
  // Texts and rows are copied out before Close is clicked, as the checks run after the dialog has
  // ended.
  WhenDialogUp([&](QDialog& dialog) {
    caption = dialog.windowTitle().toStdString();
    header = dialog.findChild<QLabel*>("c1394")->text().toStdString();
    rows = CadstarListRows(*dialog.findChild<QListWidget*>("c1300"));
    ButtonTexted(dialog, "Close")->click();
  });
  ClickCadstar(kettrin::kCommandEditCadstarPartMaps);
  EXPECT_EQ(caption, "Cadstar to Zantrax Part Map");
  EXPECT_EQ(header, "Cadstar part name / Zantrax part name");
  EXPECT_EQ(rows, (Rows{"R1K\tResistor"}));
}

// --- Update Digital Parts -------------------------------------------------------------------

class UpdateDigitalPartsTest : public CadstarCommandsTest {
 protected:
  void SetUp() override {
    CadstarCommandsTest::SetUp();
    // The gate is stored after the base set-up, since it goes into the database of the running
    // program. Its value is then set to "quad nand", while CopyGate leaves the value empty, so a
    // value taken over from a twin can be told from one that was there.
    partslisttest::Store74LS00();
    Exec("INSERT INTO PackageNew (Name, nPins) VALUES ('SO14', 14);"
         "UPDATE Parts SET Value = 'quad nand' WHERE [Device Name] = '74LS00';");
  }
  // Runs through the program's own database object, whereas Db reads the file from outside with
  // the sqlite3 tool.
  void Exec(const std::string& sql) { app->GetDatabase()->ExecuteDefinition(sql); }
  // A copy of the stored 74LS00 under the name, its pins with the package's pads or none.
  void CopyGate(const std::string& name, const std::string& package) {
    // Model and symbol ids are shared with the original, so the pins of both parts refer to the
    // same symbol pins. The new part's id is looked up by name, so a name may be used only once
    // per test, and it goes into the SQL unescaped, so it may not hold an apostrophe. The pins are
    // inserted in the original's order, which Stored relies on for comparison.
    Exec("INSERT INTO Parts (CategoryID, Description, [Device Name], ManufacturerID, modelID, Package, PartsPerPkg, "
         "[Sch Name], Status, SymbolID, Value, NameIndex) SELECT CategoryID, Description, '" + name +
         "', ManufacturerID, modelID, '" + package +
         "', PartsPerPkg, [Sch Name], Status, SymbolID, '', NameIndex FROM Parts WHERE [Device Name] = '74LS00';"
         "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, SymbolBitNum, type, [group], name) "
         "SELECT modelPinID, symbolPinID, CASE WHEN '" + package + "' = '' THEN '' ELSE packagePins END, "
         "(SELECT id FROM Parts WHERE [Device Name] = '" + name + "'), SymbolBitNum, type, [group], name "
         "FROM partPins WHERE partID = (SELECT id FROM Parts WHERE [Device Name] = '74LS00') ORDER BY rowid;");
  }
  // Package, value and the pins' "name group pads" of the part, as the file holds them.
  std::string Stored(const std::string& name) {
    // The first line is package and value, such as "DIP14|quad nand", then one line per pin, such
    // as "VCC COM 14". A pin without pads ends in a blank, as in "VCC COM ".
    return Db("SELECT Package || '|' || Value FROM Parts WHERE [Device Name] = '" + name +
              "'; SELECT name || ' ' || [group] || ' ' || packagePins FROM partPins WHERE partID = (SELECT id FROM "
              "Parts WHERE [Device Name] = '" + name + "') ORDER BY rowid;");
  }
  void RunUpdate() {
    // Cleared first so that later checks see only the messages of this run.
    Messages().Clear();
    Click("Special", kettrin::kCommandUpdateDigitalParts);
  }
  std::string Log() { return ReadWhole(root / "work" / "zxADerrors.txt"); }
};

TEST_F(UpdateDigitalPartsTest, ATwinWithoutPackageTakesItsTwinsPackagePadsAndValue) {
  const std::string packaged = "DIP14|quad nand\nA A 1\nB A 2\nY A 3\nVCC COM 14\nGND COM 7\n";
  // (pass part, its twin): the twin is looked up under the key without letter case.
  struct Pair {
    const char* withPackage;
    const char* without;
  };
  // This part plays the packaged side of a pair, so it needs the value that CopyGate left empty.
  CopyGate("(XSPICE)GATE", "DIP14");
  Exec("UPDATE Parts SET Value = 'quad nand' WHERE [Device Name] = '(XSPICE)GATE';");
  for (const Pair& pair : {Pair{"74LS00", "74LS00 (XSPICE)"}, Pair{"74LS00", "74ls00_d"},
                           Pair{"(XSPICE)GATE", "(xspice)gate_d"}})
    CopyGate(pair.without, "");
  // Not the twin of "(XSPICE)GATE": "(xspice)" at its start is no twin mark.
  CopyGate("GATE", "");
  RunUpdate();
  for (const char* name : {"74LS00 (XSPICE)", "74ls00_d", "(xspice)gate_d"}) EXPECT_EQ(Stored(name), packaged) << name;
  EXPECT_EQ(Stored("74LS00"), packaged);
  // An empty package and value give the lone bar, and the pins still have no pads.
  EXPECT_EQ(Stored("GATE"), "|\nA A \nB A \nY A \nVCC COM \nGND COM \n");
  EXPECT_TRUE(Messages().messages.empty());
  // The restores' pin warnings of the twins' unpadded supply pins.
  const std::string log = Log();
  EXPECT_NE(log.find("There may be a problem with pin VCC of part 74LS00 (XSPICE).\n"), std::string::npos) << log;
  EXPECT_NE(log.find("There may be a problem with pin GND of part (xspice)gate_d.\n"), std::string::npos) << log;
}

TEST_F(UpdateDigitalPartsTest, NothingIsStoredForAnUnmatchedSymbolPinOrWhenBothOrNeitherHasAPackage) {
  CopyGate("74LS00 (XSPICE)", "");
  // One pin of the twin names no symbol pin and no model pin.
  Exec("UPDATE partPins SET symbolPinID = 999999, modelPinID = 999999 WHERE name = 'Y' AND partID = (SELECT id "
       "FROM Parts WHERE [Device Name] = '74LS00 (XSPICE)');");
  // This twin has a package of its own, and its pads get a 0 appended (1 becomes 10, 14 becomes
  // 140), so any copying from 74LS00 would change them visibly.
  CopyGate("74LS00_d", "SO14");
  Exec("UPDATE partPins SET packagePins = packagePins || '0' WHERE partID = (SELECT id FROM Parts WHERE "
       "[Device Name] = '74LS00_d');");
  CopyGate("GATE", "");
  CopyGate("GATE_d", "");
  const std::string unmatched = Stored("74LS00 (XSPICE)");
  const std::string bothHave = Stored("74LS00_d");
  const std::string neither = Stored("GATE") + Stored("GATE_d");
  // The dates of all parts are compared as well, because a part stored again with the same content
  // would not show in the package, value or pads.
  const std::string revisions = Db("SELECT [Device Name], [Revision Date] FROM Parts ORDER BY id;");
  RunUpdate();
  EXPECT_EQ(Stored("74LS00 (XSPICE)"), unmatched);
  EXPECT_EQ(Stored("74LS00_d"), bothHave);
  EXPECT_EQ(Stored("GATE") + Stored("GATE_d"), neither);
  EXPECT_EQ(Db("SELECT [Device Name], [Revision Date] FROM Parts ORDER BY id;"), revisions);
  EXPECT_NE(Log().find("There may be a problem with the pins of 74LS00 (XSPICE).\n"), std::string::npos) << Log();
}

TEST_F(UpdateDigitalPartsTest, EachRunEmptiesTheLogFirst) {
  CopyGate("74LS00 (XSPICE)", "");
  // The helper writes any bytes, so it also serves to plant a log from an earlier run.
  WriteCadstarLibrary(root / "work" / "zxADerrors.txt", "an earlier run's line\n");
  RunUpdate();
  const std::string first = Log();
  EXPECT_EQ(first.find("an earlier run's line"), std::string::npos);
  EXPECT_NE(first.find("There may be a problem with pin VCC of part 74LS00 (XSPICE).\n"), std::string::npos);
  // Now padded, the twin restores without warnings: the second run's log lacks them.
  RunUpdate();
  EXPECT_EQ(Log().find("74LS00 (XSPICE)"), std::string::npos) << Log();
  // After a run the shared log handle must be back to null, so nothing later writes to a finished
  // log.
  EXPECT_EQ(kettrin::KettrinContext::Get().g_importLogFile, nullptr);
}

TEST_F(UpdateDigitalPartsTest, WithoutADatabaseItSaysSoAndWritesNoLog) {
  app->SetDatabase(nullptr);
  RunUpdate();
  EXPECT_EQ(Messages().Texts(), (Rows{"Open the database first"}));
  // The absent file shows that the database is checked before the log is created.
  EXPECT_FALSE(fs::exists(root / "work" / "zxADerrors.txt"));
}

}  // namespace
}  // namespace kettrin_test
