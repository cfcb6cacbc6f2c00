// The mapping buttons of "Map CADSTAR parts to Zantrax models" in the program as its start-up
// makes it, on a copy of the starter parts database: each run reads the library from its file
// as the command does, the buttons are clicked, and the rows, packages and parts are read back
// from the file with the sqlite3 tool; the written library is read back as bytes.
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <fstream>

#include "../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "kettrin/CadstarPart.h"
#include "kettrin/EagleLibraryScript.h"
#include "kettrin/MapCadstarPartsDlg.h"
#include "kettrin/MatchCadstarPinsDlg.h"
#include "kettrin/PackageDialogs.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/NumberText.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"

namespace kettrin_test {
namespace {

using kettrin::CMapCadstarPartsDlg;
using platform::Answer;
using platform::testing::Messages;
using Rows = std::vector<std::string>;

// Null when no child has that name or the one that has it is not a T, since findChild matches the
// type as well as the name. The search goes down through nested widgets too.
template <typename T>
T* ActControl(QWidget& parent, const QString& name) {
  return parent.findChild<T*>(name);
}
// The numbered controls are found under "c" and their id, so id 12 is looked up as "c12". A dialog
// that names its controls otherwise needs the overload above, as the package dialog does further
// down.
template <typename T>
T* ActControl(QDialog& dialog, int id) {
  return ActControl<T>(dialog, QStringLiteral("c%1").arg(id));
}

// A missing box gives a text that no expectation uses, so the comparison fails with a readable
// value instead of a null pointer being followed, and a missing box stays distinct from an empty
// one.
std::string ActEdit(QDialog& dialog, int id) {
  auto* edit = ActControl<QLineEdit>(dialog, id);
  return edit ? edit->text().toStdString() : "<no edit>";
}

// Clicks the row of the text.
void ActClickRow(QListWidget& list, const std::string& text) {
  // The whole row text has to match and exactly one row may have it, otherwise it would be open
  // which row the click is for.
  const QList<QListWidgetItem*> found = list.findItems(QString::fromStdString(text), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  QListWidgetItem* hit = found.front();
  // visualItemRect is in viewport coordinates. A row that is scrolled out of sight has its centre
  // outside the viewport, and the click would miss it.
  list.scrollToItem(hit);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(hit).center());
  // Shows that the click reached the row. An ASSERT in a helper leaves only the helper, so the
  // calling test goes on after a failure here.
  ASSERT_EQ(list.currentItem(), hit);
}

// Acts on the modal dialog of the caption once it is the one up (the dialog under it may be
// found first).
void ActWhenUp(const QString& caption, std::function<void(QDialog&)> act) {
  // As a child of PendingWaits() the timer has an owner even if the dialog never comes up and the
  // handler below never deletes it.
  auto* timer = new QTimer(PendingWaits());
  timer->setInterval(20);
  // The captures are copies because this function returns before the timer first fires. What act
  // itself captured by reference must still exist when the dialog comes up.
  QObject::connect(timer, &QTimer::timeout, [timer, caption, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // Not the wanted dialog yet, or one that is still being shown: the timer keeps running and
    // looks again 20 ms later.
    if (!dialog || !dialog->isVisible() || dialog->windowTitle() != caption) return;
    // Stopped before act runs, because act may run an event loop of its own in which the timer
    // would fire a second time. The deletion is deferred since this code runs inside the timer's
    // own signal.
    timer->stop();
    timer->deleteLater();
    act(*dialog);
  });
  timer->start();
}

// Qt ignores clicks on a disabled button, so the state is asserted first; otherwise a test would
// only see that nothing happened. If the button opens a modal dialog, the click returns only after
// that dialog is closed, so ActWhenUp has to be called before this.
void ActClick(QDialog& dialog, int id) {
  auto* button = ActControl<QPushButton>(dialog, id);
  ASSERT_NE(button, nullptr) << id;
  ASSERT_TRUE(button->isEnabled()) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

// rfind with position 0 can only match at the start of the line, so "@qvmodel" is not counted for
// the prefix "@model".
std::size_t ActCountPrefixed(const std::vector<std::string>& lines, const std::string& prefix) {
  return static_cast<std::size_t>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// The line end belongs to the constant: the header read back from a written library is compared
// with it whole, and ReadLineStdio leaves the line end on.
constexpr const char* kActHeader = "#Zantrax mapping library 1.0\r\n";

// A test writes a library with WriteLibrary, prepares rows with Sql and CopyPart, and then calls
// Run once or several times. Between runs only the database, the library file and the program's
// own state carry over, because Run reads the parts anew from libraryPath. The blocks own the
// parts, while the dialog gets plain pointers to them.
class MapCadstarActionsTest : public SymbolWindowTest {
 protected:
  // The program has to exist before the tests use app and database. The messages are cleared last,
  // so that a test counts only those of its own actions.
  void SetUp() override {
    SymbolWindowTest::SetUp();
    Program();
    libraryPath = root / "mapping.lib";
    Messages().Clear();
  }
  // The library of the parts' blocks (each without its closing empty line), after a leading block.
  void WriteLibrary(const std::vector<std::string>& parts) {
    // The text up to the first empty line after PARTS becomes blocks[0], the leading block, so the
    // first part is blocks[1]. Each part text ends its last line itself, and the added line end
    // makes the empty line that closes the block.
    std::string text = std::string(kActHeader) + "\r\n*FORMAT 32\r\nPARTS\r\n\r\n";
    for (const std::string& part : parts) text += part + "\r\n";
    text += "\r\n.END";
    // Binary mode keeps "\r\n" as it is on systems that translate line ends. The stream is a
    // temporary, so the file is closed and complete when the statement ends.
    std::ofstream(libraryPath, std::ios::binary) << text;
  }
  // The library read from its file as the command reads it: header line, then the blocks.
  void ReadLibrary(std::string& header, std::vector<std::unique_ptr<kettrin::CCadstarPart>>& blocks) {
    // The header line has to be taken off first, because ReadCadstarLibraryParts goes on from
    // where the file then stands. Clearing the blocks deletes the parts of an earlier reading, so
    // no dialog may still point to them.
    std::unique_ptr<kettrin::CStdioFile> file = kettrin::OpenStdioFile(libraryPath.string());
    ASSERT_TRUE(file);
    char stop = '\0';
    std::string echo;
    header = kettrin::ReadLineStdio(*file, stop, echo);
    blocks.clear();
    kettrin::ReadCadstarLibraryParts(file.get(), blocks);
  }
  // One run of the dialog as the command runs it, driven by act while it is up.
  void Run(std::function<void(CMapCadstarPartsDlg&)> act) {
    // Reading again drops whatever an earlier run changed in the parts in memory. At least two
    // blocks are needed: the leading one and one part.
    ReadLibrary(header, blocks);
    ASSERT_GE(blocks.size(), 2u);
    CMapCadstarPartsDlg dialog(*app, app->MainWindow());
    dialog.m_strLibraryPath = libraryPath.string();
    dialog.m_strHeaderLine = header;
    dialog.m_pFirstBlock = blocks[0].get();
    // The parts move down by one against the blocks, so dialog.m_parts[0] is blocks[1]. The dialog
    // is a local of this function and the blocks are a member, so the pointers stay good for the
    // dialog's whole life.
    for (std::size_t i = 1; i < blocks.size(); ++i) dialog.m_parts.push_back(blocks[i].get());
    // This has to be arranged before exec, which does not return until the dialog is closed. The
    // captures by reference hold for the same reason: exec is still running when the lambda is
    // called. The reject ends exec even when an ASSERT has left act early.
    WhenDialogUp([&](QDialog&) {
      act(dialog);
      dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  }
  // The output has "|" between the columns and a line end after each row. Statements that return
  // no rows give an empty text, which is why the set-up statements are compared with "".
  std::string Sql(const std::string& command) { return Sqlite(database, command); }
  // A copy of a starter part under a new name and id, with its part pins; package as given.
  void CopyPart(int from, int id, const std::string& name, const std::string& package) {
    // The copy goes through a temporary table because its id and names must be changed before it
    // is inserted. A temporary table lasts only as long as its connection, so all the statements
    // go out in one command. The pins keep their model and symbol pin ids and get only the new
    // part id, in the column order of partPins. Name and package are put between single quotes as
    // they are, so they may not contain one.
    const std::string ids = std::to_string(id);
    ASSERT_EQ(Sql("CREATE TEMP TABLE copied AS SELECT * FROM Parts WHERE id = " + std::to_string(from) +
                  "; UPDATE copied SET id = " + ids + ", [Device Name] = '" + name + "', NameIndex = '" + name +
                  "', Package = '" + package + "'; INSERT INTO Parts SELECT * FROM copied; INSERT INTO partPins "
                  "SELECT modelPinID, symbolPinID, packagePins, " + ids + ", SymbolBitNum, type, [group], name "
                  "FROM partPins WHERE partID = " + std::to_string(from) + ";"),
              "");
  }
  // Ordered by id, so rows stored later come after older ones, and the expected texts can be put
  // together in the order of storing.
  std::string MapRows(const std::string& part) {
    return Sql("SELECT [eagle part name], [eagle pin name], [qv part name], [qv pin name], partner_name, "
               "partner_package FROM [Eagle Pin Map] WHERE [eagle part name] = '" + part + "' ORDER BY id;");
  }
  // The CADSTAR part comes first because clicking it may itself select a mapped database part; the
  // second click then decides. With an empty dbPart the dialog's own choice stays.
  void Select(CMapCadstarPartsDlg& dialog, const std::string& cadstarPart, const std::string& dbPart) {
    ActClickRow(*dialog.CadstarList(), cadstarPart);
    if (!dbPart.empty()) ActClickRow(*dialog.DbPartList(), dbPart);
  }
  // The line end of the sqlite3 output stays on: "SO8\n" for a package, "\n" for a part without
  // one, and an empty text if there is no such part.
  std::string Package(const std::string& part) {
    return Sql("SELECT Package FROM Parts WHERE [Device Name] = '" + part + "';");
  }

  // Read at the start of each run, so a test can point it at another file to read that one back.
  fs::path libraryPath;
  std::string header;
  std::vector<std::unique_ptr<kettrin::CCadstarPart>> blocks;
};

// --- Auto Map Pins ----------------------------------------------------------------------------

TEST_F(MapCadstarActionsTest, AutoMapPinsTakesTheNumberedPackagePinsAndPutsOthersAtZero) {
  // The base row is not touched by the update below and keeps its package pin 2. With collector
  // and emitter changed, two pins have a number and one has a letter.
  CopyPart(36, 900, "QAUTO", "TO-92");
  // Collector at "1", base at "2", emitter at "A".
  ASSERT_EQ(Sql("UPDATE partPins SET packagePins = 'A' WHERE partID = 900 AND modelPinID = 72; UPDATE partPins SET "
                "packagePins = '1' WHERE partID = 900 AND modelPinID = 70;"),
            "");
  WriteLibrary({".Q1 ;npn\r\nSOT23\r\n*MXP 3\r\n$S\r\nNPN\r\n1 2 3\r\n"});
  Run([&](CMapCadstarPartsDlg& dialog) {
    Select(dialog, "Q1", "QAUTO");
    // The reference is taken before the click and read after it, so the checks see what the button
    // did to the working copy.
    const kettrin::CCadstarPart& work = *dialog.m_pWorkPart;
    EXPECT_FALSE(work.m_bPinsAssigned);
    ActClick(dialog, CMapCadstarPartsDlg::kAutoMapPinsButton);
    // The index is the package pin number: collector at 1 and base at 2. "A" is no number, so the
    // emitter goes to index 0, which no package pin uses.
    EXPECT_EQ(work.m_modelPinMap, (Rows{"emitter", "collector", "base"}));
    EXPECT_EQ(work.m_symbolPinMap, (Rows{"E", "C", "B"}));
    // The ordinals of collector and base; "A" sets no template pin.
    EXPECT_EQ(work.m_templatePins, (std::vector<std::uint16_t>{0, 1}));
    // True even though pin 3 of the part got no model pin, as its row below shows.
    EXPECT_TRUE(work.m_bPinsAssigned);
    // A row is pin number, pin name and model pin with tabs between them. The library text has no
    // *PNM line, so the middle column is empty in all three rows.
    std::vector<std::string> listed;
    for (int i = 0; i < dialog.CadstarPinList()->count(); ++i)
      listed.push_back(dialog.CadstarPinList()->item(i)->text().toStdString());
    EXPECT_EQ(listed, (Rows{"1\t\tcollector", "2\t\tbase", "3\t\t"}));
  });
  EXPECT_TRUE(Messages().messages.empty());
}

// The row stored here covers only pin 1, yet all three pins end up mapped: the row serves to find
// the part, and the other pins come from the part's own package pins.
TEST_F(MapCadstarActionsTest, AStoredMappingSelectsItsPartAndMapsItsPins) {
  ASSERT_EQ(Sql("INSERT INTO [Eagle Pin Map] ([eagle part name], [eagle pin name], [qv part name], [qv pin name], "
                "partner_name) VALUES ('Q2', '1', 'BJT_npn', 'emitter', 'cadstar');"),
            "");
  WriteLibrary({".Q2 ;npn\r\nTO92\r\n*MXP 3\r\n$S\r\nNPN\r\n1 2 3\r\n"});
  Run([&](CMapCadstarPartsDlg& dialog) {
    // Only the CADSTAR list is clicked. The database part that is current afterwards was selected
    // by the dialog.
    ActClickRow(*dialog.CadstarList(), "Q2");
    ASSERT_NE(dialog.DbPartList()->currentItem(), nullptr);
    EXPECT_EQ(dialog.DbPartList()->currentItem()->text().toStdString(), "BJT_npn");
    // The starter's BJT_npn has collector, base and emitter at package pins 3, 2 and 1.
    EXPECT_EQ(dialog.m_pWorkPart->m_modelPinMap, (Rows{"", "emitter", "base", "collector"}));
    // Collector, base and emitter have the ordinals 0, 1 and 2, and pins 1 to 3 hold them in
    // reverse.
    EXPECT_EQ(dialog.m_pWorkPart->m_templatePins, (std::vector<std::uint16_t>{2, 1, 0}));
    EXPECT_TRUE(dialog.m_pWorkPart->m_bPinsAssigned);
    EXPECT_EQ(ActEdit(dialog, CMapCadstarPartsDlg::kModelEdit), "BJT_npn");
  });
}

// --- Manual Map Pins --------------------------------------------------------------------------

TEST_F(MapCadstarActionsTest, ManualMapPinsTakesTheMatchedCopyOnOkOnly) {
  WriteLibrary({".R1K ;chip resistor\r\n0805\r\n*MXP 2\r\n$S\r\nRES\r\n1 2\r\n"});
  // Cancel and OK start from the same state, since Run reads the library again and the automatic
  // mapping is done anew each time.
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    Run([&](CMapCadstarPartsDlg& dialog) {
      Select(dialog, "R1K", "Resistor");
      ActClick(dialog, CMapCadstarPartsDlg::kAutoMapPinsButton);
      ASSERT_TRUE(dialog.m_pWorkPart->m_bPinsAssigned);
      const Rows before = dialog.m_pWorkPart->m_modelPinMap;
      // Index 0 is empty because pin numbers start at 1. R+ is on pin 1 and R- on pin 2.
      ASSERT_EQ(before, (Rows{"", "R+", "R-"}));
      // Has to stand before the click on the Manual Map Pins button, because that click does not
      // return until the matching dialog is closed.
      ActWhenUp(kettrin::kMatchCadstarPinsCaption, [&](QDialog& match) {
        // The first connection (pin 1) taken off its model pin.
        auto* connections = ActControl<QListWidget>(match, kettrin::CMatchCadstarPinsDlg::kConnectionList);
        ASSERT_NE(connections, nullptr);
        ASSERT_GT(connections->count(), 0);
        // The first row is the connection of pin 1, so removing it must empty index 1 of the map
        // and leave R- at index 2.
        connections->setCurrentRow(0);
        QTest::mouseClick(ActControl<QPushButton>(match, kettrin::CMatchCadstarPinsDlg::kRemoveButton),
                          Qt::LeftButton);
        if (ok)
          match.accept();
        else
          match.reject();
      });
      ActClick(dialog, CMapCadstarPartsDlg::kManualMapPinsButton);
      // On OK the changed map comes back and, with pin 1 open, the pins no longer count as
      // assigned. On Cancel the removal was made in a copy, so neither the map nor the flag may
      // differ.
      if (ok) {
        EXPECT_EQ(dialog.m_pWorkPart->m_modelPinMap, (Rows{"", "", "R-"}));
        EXPECT_FALSE(dialog.m_pWorkPart->m_bPinsAssigned);
        EXPECT_EQ(dialog.CadstarPinList()->item(0)->text().toStdString(), "1\t\t");
      } else {
        EXPECT_EQ(dialog.m_pWorkPart->m_modelPinMap, before);
        EXPECT_TRUE(dialog.m_pWorkPart->m_bPinsAssigned);
      }
    });
  }
}

// --- Store Part Mapping -----------------------------------------------------------------------

constexpr const char* kActU7 =
    ".U7 ;test transistor\r\nSOT23\r\n*PNM 1=IN\r\n*MXP 3\r\n*SPI old\r\n@qvModelPinmap (1 \"collector\" 3 "
    "\"emitter\")\r\n@model (\"old\")\r\n$Template (X^@REFDES %9 @model)\r\n$S\r\nNPN\r\n1 2 3\r\n";

// The library text already carries old *SPI, @model and $Template lines, so the test sees both
// halves of storing: the rows in the database and the lines replaced in the part.
TEST_F(MapCadstarActionsTest, StorePartMappingReplacesOnlyThePairsCadstarRows) {
  CopyPart(36, 901, "QSTORE1", "");
  CopyPart(37, 902, "QSTORE2", "");
  // An Eagle row of the same two names, and an older cadstar row of the pair.
  ASSERT_EQ(Sql("INSERT INTO [Eagle Pin Map] ([eagle part name], [eagle pin name], [qv part name], [qv pin name], "
                "partner_name) VALUES ('U7', 'in', 'QSTORE1', 'collector', 'eagle'), ('U7', '9', 'QSTORE1', 'base', "
                "'cadstar');"),
            "");
  WriteLibrary({kActU7});
  // Pin 1 has the name IN in the *PNM line and is stored under it in lower case, while pin 3 has
  // no name and is stored by its number. Pin 2 has no model pin in the pin map line and so gets no
  // row. SOT23, the part's own package text, goes into the last column.
  const std::string first = "U7|in|QSTORE1|collector|cadstar|SOT23\nU7|3|QSTORE1|emitter|cadstar|SOT23\n";
  const std::string eagle = "U7|in|QSTORE1|collector|eagle|\n";
  // The first pass replaces the older cadstar row for pin 9, the second one the rows the first has
  // written. If storing only added rows, the second pass would leave four instead of two.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Run([&](CMapCadstarPartsDlg& dialog) {
      Select(dialog, "U7", "QSTORE1");
      ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
      // The library part took the working copy: nothing left to store.
      EXPECT_TRUE(dialog.m_parts[0]->IsEqual(*dialog.m_pWorkPart));
      EXPECT_FALSE(ActControl<QPushButton>(dialog, CMapCadstarPartsDlg::kStorePartMappingButton)->isEnabled());
      const std::vector<std::string>& lines = dialog.m_pWorkPart->m_lines;
      // Eleven is the number of lines the part came with: the three old lines are replaced where
      // they stood, at 4, 6 and 7, and none is added.
      ASSERT_EQ(lines.size(), 11u);
      EXPECT_EQ(lines[4].rfind("*SPI  (U7) ", 0), 0u) << lines[4];
      EXPECT_EQ(lines[6], "@model (\"old\")");
      // The X and the %9 of the old line are gone. The pin list is empty here, which leaves two
      // spaces before @model.
      EXPECT_EQ(lines[7], "$Template (Q^@REFDES  @model)");
      EXPECT_EQ(ActCountPrefixed(lines, "@model"), 1u);
      // The raw lines have to follow the changed ones, so that both hold the same text after a
      // store.
      EXPECT_EQ(dialog.m_pWorkPart->m_rawLines, lines);
      // The key is the part's symbol in lower case, the value the symbol name of the database
      // part.
      EXPECT_EQ(dialog.m_symbolMap.at("npn"), "NPN");
    });
    // The eagle row was inserted first and has the lowest id, so it leads the output. It names the
    // same two parts and must survive, since only the partner name tells it from a cadstar row.
    EXPECT_EQ(MapRows("U7"), eagle + first);
  }
  // Mapped to another part: the first part's rows stay.
  Run([&](CMapCadstarPartsDlg& dialog) {
    Select(dialog, "U7", "QSTORE2");
    ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
  });
  // The expected rows for the second part differ from the first ones only in the part name. The
  // loop ends because the replacement does not contain the text searched for; QSTORE1 has seven
  // characters.
  std::string second = first;
  for (std::size_t at; (at = second.find("QSTORE1")) != std::string::npos;) second.replace(at, 7, "QSTORE2");
  EXPECT_EQ(MapRows("U7"), eagle + first + second);
  // The text after << is evaluated only when the expectation fails, and then there is at least one
  // message for front() to return.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// The model name is known only once rows exist for the part, so the first store writes an empty
// *SPI line and no @model line, and the second store completes them. Storing again after that must
// change nothing.
TEST_F(MapCadstarActionsTest, TheModelLineComesOnceTheMappingIsStoredAndStaysOne) {
  CopyPart(36, 903, "QPKG", "TO-92");
  WriteLibrary({".U8 ;npn\r\nTO92\r\n*MXP 3\r\n@ref Q\r\n$S\r\nNPN\r\n1 2 3\r\n"});
  // Written back over the library itself, as a user keeps one library.
  app->textFileChooser = [&](const skemora::DatabaseFileRequest&) {
    return std::optional<std::string>(libraryPath.string());
  };
  Run([&](CMapCadstarPartsDlg& dialog) {
    Select(dialog, "U8", "QPKG");
    // The pins have to be mapped before the store, because the rows and the pin list of the
    // $Template line are made from them.
    ActClick(dialog, CMapCadstarPartsDlg::kAutoMapPinsButton);
    ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
    // No model known before the rows: the SPICE and template lines, no model line naming nothing.
    EXPECT_EQ(dialog.m_pWorkPart->m_lines,
              (Rows{".U8 ;npn", "TO92", "*SPI ", "*MXP 3", "@ref Q", "$S", "$Template (Q^@REFDES %3 %2 %1 @model)",
                    "NPN", "1 2 3"}));
  });
  EXPECT_EQ(MapRows("U8"), "U8|1|QPKG|emitter|cadstar|TO92\nU8|2|QPKG|base|cadstar|TO92\n"
                           "U8|3|QPKG|collector|cadstar|TO92\n");
  // Against the first store, the *SPI line now names the model and the @model line follows
  // $Template. The pins appear as %3 %2 %1 since collector, base and emitter are on pins 3, 2 and
  // 1.
  const Rows mapped{".U8 ;npn", "TO92", "*SPI  (U8) BJT_npn", "*MXP 3", "@ref Q", "$S",
                    "$Template (Q^@REFDES %3 %2 %1 @model)", "@model (\"BJT_npn\")", "NPN", "1 2 3"};
  // Stored again, from the library as read and from the library written back.
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Run([&](CMapCadstarPartsDlg& dialog) {
      ActClickRow(*dialog.CadstarList(), "U8");
      ASSERT_NE(dialog.DbPartList()->currentItem(), nullptr);
      EXPECT_EQ(dialog.DbPartList()->currentItem()->text(), "QPKG");
      // The lines are already complete as read from the file, so the store that follows has to
      // replace them by equal ones and not add a second set.
      if (run == 1) {
        EXPECT_EQ(dialog.m_pWorkPart->m_lines, mapped);
      }
      ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
      EXPECT_EQ(dialog.m_pWorkPart->m_lines, mapped);
      ActClick(dialog, CMapCadstarPartsDlg::kStoreLibraryButton);
    });
  }
  EXPECT_EQ(MapRows("U8"), "U8|1|QPKG|emitter|cadstar|TO92\nU8|2|QPKG|base|cadstar|TO92\n"
                           "U8|3|QPKG|collector|cadstar|TO92\n");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// The line from the library keeps its upper case, while the added @model line has the name in
// lower case. Both are counted, because one must neither replace nor repeat the other.
TEST_F(MapCadstarActionsTest, TheLibrarysQvModelLineStaysBesideTheModelLine) {
  CopyPart(36, 904, "QQV", "");
  WriteLibrary({".U9 ;npn\r\nTO92\r\n*MXP 3\r\n@qvmodel (\"QMOD\")\r\n$S\r\nNPN\r\n1 2 3\r\n"});
  Run([&](CMapCadstarPartsDlg& dialog) {
    Select(dialog, "U9", "QQV");
    ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
    const std::vector<std::string>& lines = dialog.m_pWorkPart->m_lines;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "@qvmodel (\"QMOD\")"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "@model (\"qmod\")"), 1);
  });
}

// --- The package ------------------------------------------------------------------------------

class MapCadstarPackageTest : public MapCadstarActionsTest {
 protected:
  // Adds what the package tests share: the part RCHIP, which has no package, and the package SO8
  // with eight pins, which has no alias yet.
  void SetUp() override {
    MapCadstarActionsTest::SetUp();
    CopyPart(2, 910, "RCHIP", "");
    ASSERT_EQ(Sql("INSERT INTO PackageNew (Name, nPins, SymbolID) VALUES ('SO8', 8, 0);"), "");
    // The database gives the id, so it is read back. sqlite3 ends the row with a line end, which
    // has to go before the id is put into other statements.
    so8 = Sql("SELECT id FROM PackageNew WHERE Name = 'SO8';");
    so8.pop_back();
  }
  // One line for each alias of SO8 under the partner cadstar, so an alias stored twice would show
  // as a second line.
  std::string CadstarAliases() {
    return Sql("SELECT Alias FROM PackageAlias WHERE packageID = " + so8 + " AND PCB_Language = 'cadstar';");
  }
  std::string so8;
};

TEST_F(MapCadstarPackageTest, StoringAPartWithoutPackageOffersTheMappedOne) {
  ASSERT_EQ(Sql("INSERT INTO PackageAlias (packageID, Alias, PCB_Language, confidence) VALUES (" + so8 +
                ", '0805', 'cadstar', 1);"),
            "");
  // The alias was inserted straight into the file, so the program's alias map is built again after
  // it; built earlier, it would not know that 0805 means SO8.
  kettrin::BuildCadstarAliasMap();
  WriteLibrary({".R1K ;chip resistor\r\n0805\r\n*MXP 2\r\n*VALUE 1k\r\n$S\r\nRES\r\n1 2\r\n"});
  const std::string question = platform::FormatC(kettrin::kAssignMappedPackageFormat, "RCHIP", "R1K", "0805", "SO8");
  EXPECT_EQ(question,
            "Zantrax Part RCHIP has no package.  However, C* part R1K uses C* package 0805, which maps to the "
            "Zantrax Package SO8.  Do you want to assign this package to the Zantrax part.");
  // No: nothing assigned.
  Messages().Script({Answer::No});
  Run([&](CMapCadstarPartsDlg& dialog) {
    Select(dialog, "R1K", "RCHIP");
    EXPECT_EQ(ActEdit(dialog, CMapCadstarPartsDlg::kMappedPackageEdit), "SO8");
    ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
    EXPECT_FALSE(dialog.m_bPackageChanged);
  });
  // Equal to a list of one, so the question was asked exactly once, with these names.
  EXPECT_EQ(Messages().Texts(), Rows{question});
  EXPECT_EQ(Package("RCHIP"), "\n");
  // Yes: the package and its pins assigned and stored with the part.
  Messages().Clear();
  Messages().Script({Answer::Yes});
  Run([&](CMapCadstarPartsDlg& dialog) {
    Select(dialog, "R1K", "RCHIP");
    ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
    EXPECT_TRUE(dialog.m_bPackageChanged);
    EXPECT_EQ(ActEdit(dialog, CMapCadstarPartsDlg::kDbPackageEdit), "SO8");
    // The pin map was not asked for with a button: it follows from the package pins assigned along
    // with the package.
    EXPECT_EQ(dialog.m_pWorkPart->m_modelPinMap, (Rows{"", "R+", "R-"}));
  });
  EXPECT_EQ(Messages().Texts(), Rows{question});
  EXPECT_EQ(Package("RCHIP"), "SO8\n");
  // The two pins of the part now have the package pins 1 and 2, which shows that the pins were
  // written with the part and not just its package name.
  EXPECT_EQ(Sql("SELECT packagePins FROM partPins WHERE partID = 910 ORDER BY modelPinID;"), "1\n2\n");
  EXPECT_EQ(CadstarAliases(), "0805\n");
}

// The @qvfootprint line names the package, so the button assigns it without opening the selection
// dialog. The second run finds package and alias already stored and must not add the alias again.
TEST_F(MapCadstarPackageTest, TheMappedPackageGetsItsCadstarAliasOnce) {
  WriteLibrary({".R1K ;chip resistor\r\n0603\r\n*MXP 2\r\n@qvfootprint (\"SO8\")\r\n$S\r\nRES\r\n1 2\r\n"});
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    Run([&](CMapCadstarPartsDlg& dialog) {
      Select(dialog, "R1K", "RCHIP");
      ActClick(dialog, CMapCadstarPartsDlg::kAssignPackageButton);
      EXPECT_TRUE(dialog.m_bPackageChanged);
      EXPECT_EQ(dialog.m_pWorkPart->m_modelPinMap, (Rows{"", "R+", "R-"}));
      EXPECT_TRUE(ActControl<QPushButton>(dialog, CMapCadstarPartsDlg::kAssignPackagePinsButton)->isEnabled());
      ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
    });
    EXPECT_EQ(CadstarAliases(), "0603\n");
    EXPECT_EQ(Package("RCHIP"), "SO8\n");
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// The changed-package mark belongs to the database part and not to the CADSTAR part that was
// selected when it was set, so it has to outlast a change of selection in the upper list.
TEST_F(MapCadstarPackageTest, AfterAssigningThePackageEveryLaterStoreWritesThePartAndItsPackage) {
  WriteLibrary({".R1K ;chip resistor\r\n0603\r\n*MXP 2\r\n@qvfootprint (\"SO8\")\r\n$S\r\nRES\r\n1 2\r\n",
                ".R2K ;chip resistor\r\n0603\r\n*MXP 2\r\n$S\r\nRES\r\n1 2\r\n"});
  Run([&](CMapCadstarPartsDlg& dialog) {
    Select(dialog, "R1K", "RCHIP");
    ActClick(dialog, CMapCadstarPartsDlg::kAssignPackageButton);
    ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
    EXPECT_EQ(Package("RCHIP"), "SO8\n");
    // The part's row changed behind the dialog; another CADSTAR part keeps RCHIP as the
    // database part, and its store writes RCHIP with its package once more.
    ASSERT_EQ(Sql("UPDATE Parts SET Package = '' WHERE id = 910;"), "");
    // Only the CADSTAR list is clicked. R2K has no mapping of its own, so RCHIP stays the database
    // part.
    ActClickRow(*dialog.CadstarList(), "R2K");
    ASSERT_TRUE(dialog.m_pDbPart);
    EXPECT_EQ(dialog.m_pDbPart->deviceName, "RCHIP");
    EXPECT_TRUE(dialog.m_bPackageChanged);
    ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
  });
  // The package had been emptied in the file, so SO8 can only be there again because the second
  // store wrote it.
  EXPECT_EQ(Package("RCHIP"), "SO8\n");
  // Stored again, the package still has one alias.
  EXPECT_EQ(CadstarAliases(), "0603\n");
  // No pins were mapped for R2K, so its store writes the part but no mapping rows.
  EXPECT_EQ(MapRows("R2K"), "");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// Uses a part that already has a package, so that a failed assignment which cleared it would be
// noticed.
TEST_F(MapCadstarPackageTest, AMappedNameThatIsNoPackageChangesNothing) {
  WriteLibrary({".R1K ;chip resistor\r\n0603\r\n*MXP 2\r\n@qvfootprint (\"NOSUCH\")\r\n$S\r\nRES\r\n1 2\r\n"});
  Run([&](CMapCadstarPartsDlg& dialog) {
    Select(dialog, "R1K", "Resistor_real");
    const std::string before = dialog.m_pDbPart->packageName;
    ActClick(dialog, CMapCadstarPartsDlg::kAssignPackageButton);
    // The name comes from the library in lower case. The message is compared inside the run, while
    // the dialog is still up, and the package name must be the one from before the click.
    EXPECT_EQ(Messages().Texts(), Rows{"Can't restore package nosuch."});
    EXPECT_FALSE(dialog.m_bPackageChanged);
    EXPECT_EQ(dialog.m_pDbPart->packageName, before);
    EXPECT_EQ(ActEdit(dialog, CMapCadstarPartsDlg::kDbPackageEdit), before);
  });
}

TEST_F(MapCadstarPackageTest, SelectPackagesAddsTheAliasOnceAndCancelChangesNothing) {
  WriteLibrary({".R1K ;chip resistor\r\n0805\r\n*MXP 2\r\n$S\r\nRES\r\n1 2\r\n"});
  // Arranges the answer to the selection dialog and then clicks the button that opens it. The
  // click returns only once that dialog is closed, so the captured references hold until then.
  auto choose = [&](CMapCadstarPartsDlg& dialog, bool select) {
    ActWhenUp("Select Packages", [&, select](QDialog& packages) {
      if (!select) {
        packages.reject();
        return;
      }
      // In this dialog the controls are named by the bare number, without the "c", so they are
      // looked up by name and not by id.
      auto* list = ActControl<QListWidget>(packages, QString::number(kettrin::CSelectPackagesDlg::kPackageList));
      ASSERT_NE(list, nullptr);
      const QList<QListWidgetItem*> found = list->findItems("SO8", Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      list->scrollToItem(found.front());
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
      QTest::mouseClick(ActControl<QPushButton>(packages, QStringLiteral("1")), Qt::LeftButton);
    });
    ActClick(dialog, CMapCadstarPartsDlg::kAssignPackageButton);
  };
  Run([&](CMapCadstarPartsDlg& dialog) {
    Select(dialog, "R1K", "RCHIP");
    choose(dialog, false);
    EXPECT_FALSE(dialog.m_bPackageChanged);
    // No package object and one with an empty name both count as having no package.
    const auto* package = dynamic_cast<const skemora::CPackage*>(dialog.m_pDbPart->GetPackage());
    EXPECT_TRUE(!package || package->GetName().empty());
    EXPECT_EQ(ActEdit(dialog, CMapCadstarPartsDlg::kDbPackageEdit), "");
    choose(dialog, true);
    EXPECT_TRUE(dialog.m_bPackageChanged);
    EXPECT_EQ(ActEdit(dialog, CMapCadstarPartsDlg::kDbPackageEdit), "SO8");
    ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
  });
  EXPECT_EQ(CadstarAliases(), "0805\n");
  // Chosen again once the alias is stored: still one.
  Run([&](CMapCadstarPartsDlg& dialog) {
    Select(dialog, "R1K", "RCHIP");
    choose(dialog, true);
    ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
  });
  EXPECT_EQ(CadstarAliases(), "0805\n");
  EXPECT_EQ(Package("RCHIP"), "SO8\n");
  // Cancel on a part with a package keeps it.
  Run([&](CMapCadstarPartsDlg& dialog) {
    Select(dialog, "R1K", "Resistor_real");
    choose(dialog, false);
    const auto* package = dynamic_cast<const skemora::CPackage*>(dialog.m_pDbPart->GetPackage());
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->GetName(), "AXIAL-0.4");
    EXPECT_EQ(ActEdit(dialog, CMapCadstarPartsDlg::kDbPackageEdit), "AXIAL-0.4");
    EXPECT_FALSE(dialog.m_bPackageChanged);
  });
}

// --- Generate C* Symbol Map -------------------------------------------------------------------

TEST_F(MapCadstarActionsTest, SymbolMapComesFromTheFirstPartWithRowsWhoseTitleIsAPart) {
  // Resistor_real (symbol RES_REAL) has no rows; Resistor (RES) has; Resistor_generic comes after.
  ASSERT_EQ(Sql("INSERT INTO [Eagle Pin Map] ([eagle part name], [eagle pin name], [qv part name], [qv pin name], "
                "partner_name) VALUES ('Resistor', '1', 'x', 'R+', 'cadstar'), ('Resistor_generic', '1', 'x', 'R+', "
                "'cadstar'), ('Resistor_real', '1', 'x', 'R+', 'eagle');"),
            "");
  // All four parts use the symbol "res", so they compete for one entry. Resistor_real has only an
  // eagle row and is passed over, Resistor has a cadstar row and gives RES, Resistor_generic comes
  // too late, and RX is no part of the database.
  WriteLibrary({".Resistor_real ;r\r\nAX\r\n*SYMBOL  res\r\n$S\r\nRES\r\n1 2\r\n",
                ".Resistor ;r\r\nAX\r\n*SYMBOL  res\r\n$S\r\nRES\r\n1 2\r\n",
                ".Resistor_generic ;r\r\nAX\r\n*SYMBOL  res\r\n$S\r\nRES\r\n1 2\r\n",
                ".RX ;r\r\nAX\r\n*SYMBOL  res\r\n$S\r\nRES\r\n1 2\r\n"});
  // This entry must be gone afterwards: the map is made anew and not added to.
  kettrin::KettrinContext::Get().cadstarSymbolMap["stale"] = "OLD";
  Run([&](CMapCadstarPartsDlg& dialog) {
    ActClick(dialog, CMapCadstarPartsDlg::kGenerateSymbolMapButton);
    EXPECT_EQ(kettrin::KettrinContext::Get().cadstarSymbolMap, (std::map<std::string, std::string>{{"res", "RES"}}));
    ActClickRow(*dialog.CadstarList(), "Resistor_real");
    EXPECT_EQ(ActEdit(dialog, CMapCadstarPartsDlg::kSymbolEdit), "res");
    EXPECT_EQ(ActEdit(dialog, CMapCadstarPartsDlg::kMappedSymbolEdit), "RES");
  });
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// --- Store C* Library and the round trip ------------------------------------------------------

constexpr const char* kActR1K = ".R1K ;chip resistor\r\n0805\r\n*MXP 2\r\n*VALUE 1k\r\n*SYMBOL  RES_0805\r\n$S\r\n"
                                "RES_0805\r\n1 2\r\n";

TEST_F(MapCadstarActionsTest, StoreLibraryWritesTheMappedLibraryWhereChosen) {
  ASSERT_EQ(Sql("INSERT INTO [Eagle Pin Map] ([eagle part name], [eagle pin name], [qv part name], [qv pin name], "
                "partner_name) VALUES ('R1K', '1', 'Resistor', 'R+', 'cadstar');"),
            "");
  WriteLibrary({kActR1K, ".7400;quad\r\nSO14\r\n*MXP 14\r\n$S\r\nNAND2\r\n1 2 3\r\n"});
  // What the library is with every mapping applied, from a reading of its own.
  std::string expected;
  {
    // Read into parts of its own, because applying the mapping changes the lines of the parts. The
    // parts of the later runs must not be touched by working out the expected text.
    std::string h;
    std::vector<std::unique_ptr<kettrin::CCadstarPart>> own;
    ReadLibrary(h, own);
    expected = kettrin::WriteCadstarLibraryText(h, own[0].get(), {own[1].get(), own[2].get()}, true);
  }
  // Makes sure that the expected text really has the mapping in it, so that the comparison below
  // cannot succeed with two unmapped libraries.
  ASSERT_NE(expected.find("*SPI  (R1K) Resistor 1k\r\n"), std::string::npos);
  const fs::path target = root / "written.lib";
  std::vector<skemora::DatabaseFileRequest> asked;
  // Empty stands for Cancel. The chooser captures this variable by reference, so the assignment
  // further down changes what the next run gets.
  std::optional<std::string> answer;
  app->textFileChooser = [&](const skemora::DatabaseFileRequest& request) {
    asked.push_back(request);
    return answer;
  };
  // Cancel: no file, but the parts keep the applied lines.
  Run([&](CMapCadstarPartsDlg& dialog) {
    ActClick(dialog, CMapCadstarPartsDlg::kStoreLibraryButton);
    // The new *SPI line goes in before *MXP, which makes it the third line. The 1k after the model
    // comes from the part's *VALUE line.
    EXPECT_EQ(dialog.m_parts[0]->m_lines[2], "*SPI  (R1K) Resistor 1k");
  });
  EXPECT_FALSE(fs::exists(target));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].defaultExtension, "lib");
  EXPECT_EQ(asked[0].initialName, libraryPath.string());
  EXPECT_EQ(asked[0].filter, "library file (*.LIB)|*.LIB|All Files (*.*)|*.*||");
  EXPECT_TRUE(asked[0].overwritePrompt);
  EXPECT_TRUE(asked[0].hideReadOnly);
  // A file chosen: the bytes of the mapped library.
  answer = target.string();
  Run([&](CMapCadstarPartsDlg& dialog) { ActClick(dialog, CMapCadstarPartsDlg::kStoreLibraryButton); });
  // Compared as bytes, so line ends, the header and the closing .END are covered too.
  EXPECT_EQ(ReadWhole(target), expected);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // A file that cannot be written: told, and left as it was.
  std::ofstream(target, std::ios::binary | std::ios::trunc) << "kept";
  // Without a file that refuses writing, the last part of the test has nothing to show, so it is
  // skipped and not counted as failed.
  if (!ProtectFile(target)) GTEST_SKIP() << "the file system cannot make a file read-only";
  Run([&](CMapCadstarPartsDlg& dialog) { ActClick(dialog, CMapCadstarPartsDlg::kStoreLibraryButton); });
  EXPECT_EQ(Messages().Texts(), Rows{"File could not be opened."});
  EXPECT_EQ(ReadWhole(target), "kept");
}

TEST_F(MapCadstarActionsTest, AMappingStoredAndWrittenIsReadBackWithItsLines) {
  CopyPart(2, 920, "RCHIP", "AXIAL-0.4");
  WriteLibrary({kActR1K});
  const fs::path target = root / "round.lib";
  // Another file than the one read, so that what is read back below can only come from the store.
  app->textFileChooser = [&](const skemora::DatabaseFileRequest&) { return std::optional<std::string>(target.string()); };
  Run([&](CMapCadstarPartsDlg& dialog) {
    Select(dialog, "R1K", "RCHIP");
    ActClick(dialog, CMapCadstarPartsDlg::kAutoMapPinsButton);
    ActClick(dialog, CMapCadstarPartsDlg::kStorePartMappingButton);
    ActClick(dialog, CMapCadstarPartsDlg::kStoreLibraryButton);
  });
  EXPECT_EQ(MapRows("R1K"), "R1K|1|RCHIP|R+|cadstar|0805\nR1K|2|RCHIP|R-|cadstar|0805\n");
  // From here on ReadLibrary reads the written file, and with it the text the dialog has made.
  libraryPath = target;
  std::string h;
  std::vector<std::unique_ptr<kettrin::CCadstarPart>> read;
  ReadLibrary(h, read);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(h, kActHeader);
  const std::vector<std::string>& lines = read[1]->m_lines;
  // Counted and not just searched for, so that a line written twice fails as well. The pins stand
  // as %1 %2 because R+ is on pin 1 and R- on pin 2.
  for (const char* line : {"*SPI  (R1K) Resistor 1k", "$Template (R^@REFDES %1 %2 @model)", "@model (\"Resistor\")"})
    EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << line;
  EXPECT_EQ(read[1]->GetMappedPartName(), "RCHIP");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

}  // namespace
}  // namespace kettrin_test
