// One parts database, two programs: the library editor, started as the program starts it on a
// copy of the starter database, writes a CADSTAR library whose part R1K has "cadstar" mapping
// rows to the starter's Resistor, the mapping applied; the schematic control opens the same file
// and finds the same starter part for R1K.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../../../symbols/editor/tests/SymbolWindowFixture.h"
#include "ControlTestSupport.h"
#include "kettrin/CadstarPart.h"
#include "kettrin/MapCadstarPartsDlg.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/Contexts.h"
#include "skemora/CPartTemplate.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/PartsDatabase.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

// Adds nothing to SymbolWindowTest but a suite name. Both tests run the editor first, shut it down
// completely and then start the control in the same process, so the database file is what carries
// the mapping from one to the other.
class CadstarLibraryBothPrograms : public SymbolWindowTest {};

TEST_F(CadstarLibraryBothPrograms, TheMappedPartsLinesAreWrittenAndTheControlFindsTheSamePart) {
  // --- The library editor: the library read from its file, written with the mapping applied.
  Program();
  // One row per pin ties CADSTAR pin 1 to R+ and pin 2 to R-; both rows name the same part,
  // Resistor.
  ASSERT_EQ(Sqlite(database, "INSERT INTO [Eagle Pin Map] ([eagle part name], [eagle pin name], [qv part name], "
                             "[qv pin name], partner_name) VALUES ('R1K', '1', 'Resistor', 'R+', 'cadstar'), "
                             "('R1K', '2', 'Resistor', 'R-', 'cadstar');"),
            "");
  const fs::path library = root / "parts.lib";
  {
    // Binary mode keeps the CR LF pairs exactly as typed, which the byte comparison further down
    // relies on.
    std::ofstream out(library, std::ios::binary);
    out << "#test library\r\n\r\n*FORMAT 32\r\n\r\n.R1K ;chip resistor\r\n0805\r\n*MXP 2\r\n*VALUE 1k\r\n"
           "*SYMBOL  RES_0805\r\n$S\r\nRES_0805\r\n1 2\r\n\r\n\r\n.END";
  }
  std::unique_ptr<kettrin::CStdioFile> file = kettrin::OpenStdioFile(library.string());
  ASSERT_TRUE(file);
  char stop = '\0';
  std::string echo;
  // The header line has to be read first: the block reader goes on from where the file then
  // stands, and the writer takes the header as a separate argument.
  const std::string header = kettrin::ReadLineStdio(*file, stop, echo);
  std::vector<std::unique_ptr<kettrin::CCadstarPart>> blocks;
  ASSERT_EQ(kettrin::ReadCadstarLibraryParts(file.get(), blocks), 1);
  file.reset();
  // Two blocks for a library of one part: blocks[1] is R1K, and blocks[0] goes to the writer apart
  // from the list of parts.
  ASSERT_EQ(blocks.size(), 2u);
  // The writer gets plain pointers; blocks stays the owner and has to outlive the call.
  const std::string text = kettrin::WriteCadstarLibraryText(header, blocks[0].get(), {blocks[1].get()}, true);
  EXPECT_EQ(blocks[1]->GetMappedPartName(), "Resistor");
  {
    std::ofstream out(root / "mapped.lib", std::ios::binary);
    out << text;
  }
  // Against the input, three lines are new: *SPI ahead of *MXP, with the 1k of *VALUE at its end,
  // and $Template and @model right after $S. The rest comes back byte for byte, including the
  // missing line end after .END.
  EXPECT_EQ(ReadWhole(root / "mapped.lib"),
            "#test library\r\n\r\n*FORMAT 32\r\n\r\n.R1K ;chip resistor\r\n0805\r\n*SPI  (R1K) Resistor 1k\r\n"
            "*MXP 2\r\n*VALUE 1k\r\n*SYMBOL  RES_0805\r\n$S\r\n$Template (R^@REFDES %1 %2 @model)\r\n"
            "@model (\"Resistor\")\r\nRES_0805\r\n1 2\r\n\r\n\r\n.END");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // The blocks go while the editor is still there, then the application ends and is destroyed, and
  // last the contexts are reset, so that the control starts from fresh ones.
  blocks.clear();
  app->ExitInstance();
  app.reset();
  platform::ResetContexts();

  // --- The schematic control on the same file.
  setenv("XDG_CONFIG_HOME", (root / "control-config").c_str(), 1);
  // Created after XDG_CONFIG_HOME is set, so that settings looked up there come from the test's
  // folder and not from the user's own.
  std::unique_ptr<platform::automation::Control> control = skemora::testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(skemora::App().SetDatabase(database.string()));
  // Drops whatever was reported up to here, so that the check at the end covers only the part
  // search.
  Messages().Clear();
  skemora::CadstarPartCache cache;
  skemora::CPartTemplate* found = skemora::App().FindCadstarPartTemplate("R1K", "", cache);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetDeviceName(), "Resistor");
  EXPECT_EQ(found->refRoot, "R");
  ASSERT_TRUE(found->GetBehavior());
  EXPECT_EQ(found->GetBehavior()->GetName(), "Resistor");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // The cache holds raw pointers and does not free them, so the test deletes its parts, after the
  // last use of found.
  for (auto& [name, part] : cache) delete part;
}

// Selects a row with a real mouse click. The text must match exactly one row, and the row is
// scrolled into view first because the click goes to a position in the viewport. The last check
// proves that the click reached the row. A failed ASSERT leaves only this helper, not the calling
// test.
void BothClickRow(QListWidget& list, const std::string& text) {
  const QList<QListWidgetItem*> found = list.findItems(QString::fromStdString(text), Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text;
  list.scrollToItem(found.front());
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(found.front()).center());
  ASSERT_EQ(list.currentItem(), found.front());
}

// Finds the button by its object name, the letter c followed by the id, so id 12 would be "c12".
// Qt ignores clicks on a disabled button without a word, hence the check before clicking.
void BothClick(QDialog& dialog, int id) {
  auto* button = dialog.findChild<QPushButton*>(QStringLiteral("c%1").arg(id));
  ASSERT_NE(button, nullptr) << id;
  ASSERT_TRUE(button->isEnabled()) << id;
  QTest::mouseClick(button, Qt::LeftButton);
}

TEST_F(CadstarLibraryBothPrograms, AMappingStoredInTheMapDialogIsTheControlsPartForTheCadstarPart) {
  // --- The library editor: R1K mapped to the starter's Resistor in the map dialog.
  Program();
  const fs::path library = root / "parts.lib";
  {
    std::ofstream out(library, std::ios::binary);
    out << "#test library\r\n\r\n*FORMAT 32\r\n\r\n.R1K ;chip resistor\r\n0805\r\n*MXP 2\r\n*VALUE 1k\r\n"
           "$S\r\nRES_0805\r\n1 2\r\n\r\n\r\n.END";
  }
  std::unique_ptr<kettrin::CStdioFile> file = kettrin::OpenStdioFile(library.string());
  ASSERT_TRUE(file);
  char stop = '\0';
  std::string echo;
  const std::string header = kettrin::ReadLineStdio(*file, stop, echo);
  std::vector<std::unique_ptr<kettrin::CCadstarPart>> blocks;
  ASSERT_EQ(kettrin::ReadCadstarLibraryParts(file.get(), blocks), 1);
  file.reset();
  ASSERT_EQ(blocks.size(), 2u);
  {
    // The dialog holds plain pointers into blocks, so its scope ends before blocks is cleared.
    kettrin::CMapCadstarPartsDlg dialog(*app, app->MainWindow());
    dialog.m_strLibraryPath = library.string();
    dialog.m_strHeaderLine = header;
    dialog.m_pFirstBlock = blocks[0].get();
    dialog.m_parts.push_back(blocks[1].get());
    // Set up before exec(), which does not return until the dialog closes. The order inside
    // matters too: both rows are selected first, then the pins are paired, then the pairing is
    // stored.
    WhenDialogUp([&](QDialog&) {
      BothClickRow(*dialog.CadstarList(), "R1K");
      BothClickRow(*dialog.DbPartList(), "Resistor");
      BothClick(dialog, kettrin::CMapCadstarPartsDlg::kAutoMapPinsButton);
      BothClick(dialog, kettrin::CMapCadstarPartsDlg::kStorePartMappingButton);
      dialog.reject();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
  }
  // The rows are there although the dialog was left by reject(): storing writes at once and
  // closing does not take it back. The automatic pairing gave 1 to R+ and 2 to R-.
  EXPECT_EQ(Sqlite(database, "SELECT [eagle pin name], [qv part name], [qv pin name], partner_name FROM "
                             "[Eagle Pin Map] WHERE [eagle part name] = 'R1K' ORDER BY id;"),
            "1|Resistor|R+|cadstar\n2|Resistor|R-|cadstar\n");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  blocks.clear();
  app->ExitInstance();
  app.reset();
  platform::ResetContexts();

  // --- The schematic control on the same file, any mapping question answered Yes.
  setenv("XDG_CONFIG_HOME", (root / "control-config").c_str(), 1);
  std::unique_ptr<platform::automation::Control> control = skemora::testing::ControlFromClassFactory();
  ASSERT_NE(control, nullptr);
  ASSERT_TRUE(skemora::App().SetDatabase(database.string()));
  Messages().Clear();
  // Queued before the search, since a question raised during it needs its answer ready.
  Messages().Script({platform::Answer::Yes, platform::Answer::Yes});
  skemora::CadstarPartCache cache;
  skemora::CPartTemplate* found = skemora::App().FindCadstarPartTemplate("R1K", "", cache);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetDeviceName(), "Resistor");
  ASSERT_TRUE(found->GetBehavior());
  EXPECT_EQ(found->GetBehavior()->GetName(), "Resistor");
  // As in the first test, the cached parts are deleted by hand once found is no longer used.
  for (auto& [name, part] : cache) delete part;
}

}  // namespace
}  // namespace kettrin_test
