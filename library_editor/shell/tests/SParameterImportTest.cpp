// "Import S-parameter parts" from the File menu of the library editor started on a copy of the
// build's starter database with the tests' own symbols; the file and the defaults dialog
// answered by the test, the parts read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <string>

#include "KettrinAppFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/MainFrame.h"
#include "kettrin/MaintenanceCommands.h"
#include "kettrin/NewModelDefaultsDlg.h"
#include "kettrin/PartStore.h"
#include "platform/NumberText.h"
#include "platform/TestSupport.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

TEST(SParameterKinds, NormaliseOnlyTheWrittenForms) {
  EXPECT_EQ(kettrin::SParameterSymbolName("bjt npn"), "bjt_npn_2port");
  EXPECT_EQ(kettrin::SParameterSymbolName("bjt_pnp"), "bjt_pnp_2port");
  EXPECT_EQ(kettrin::SParameterSymbolName("mos_pmos"), "Mos 3 pmos w/Bulk");
  EXPECT_EQ(kettrin::SParameterSymbolName("BJT NPN"), "BJT NPN");
  EXPECT_TRUE(kettrin::SParameterSymbolPins("Diode").empty());
  EXPECT_EQ(kettrin::SParameterSymbolPins("inductor"), (std::vector<std::string>{"l+", "l-"}));
  EXPECT_EQ(kettrin::SParameterFamilyName("BFR92/ABC"), "BFR92");
  EXPECT_EQ(kettrin::SParameterFamilyName("BFR92"), "");
  EXPECT_EQ(kettrin::SParameterFamilyName("/ABC"), "");
}

constexpr const char* kData = "# GHz S MA R 50\r\n1 0.9 -40 2.1 120 0.05 60 0.8 -30\r\n";

class SParameterImportTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    app->openFileChooser = [this](const skemora::DatabaseFileRequest& request) -> std::optional<std::string> {
      fileRequests.push_back(request);
      if (file.empty()) return std::nullopt;
      return file;
    };
    // The starter's NMOS symbol copied under the two-port names with the pins renamed.
    CopySymbol(20, "bjt_npn_2port", {{"D", "collector"}, {"G", "base"}, {"S", "emitter"}, {"B", "substrate"}});
    CopySymbol(20, "Mos 3 nmos w/Bulk", {{"D", "drain"}, {"G", "gate"}, {"S", "source"}, {"B", "bulk"}});
    Sqlite(database, "UPDATE Sym_Pins SET PinName = 'd+' WHERE SymbolID = 16 AND PinName = 'A';"
                     "UPDATE Sym_Pins SET PinName = 'd-' WHERE SymbolID = 16 AND PinName = 'K';");
    kettrin::KettrinContext::Get().g_errorList.clear();
    Messages().Clear();
  }
  std::string Value(const std::string& query) {
    std::string out = Sqlite(database, query);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  void CopySymbol(int from, const std::string& name, std::vector<std::pair<std::string, std::string>> pins) {
    Sqlite(database, "INSERT INTO Symbols ([symbol name], IsIEEE, description, CategoryID) SELECT '" + name +
                         "', IsIEEE, description, CategoryID FROM Symbols WHERE id = " + std::to_string(from) + ";");
    const std::string id = Value("SELECT max(id) FROM Symbols;");
    std::string sql;
    for (const auto& [old, renamed] : pins)
      sql += "INSERT INTO Sym_Pins (groupID, SymbolID, Pointx, Pointy, bFill, color, fillColor, thickness, "
             "PinName, drawOrder) SELECT groupID, " + id + ", Pointx, Pointy, bFill, color, fillColor, "
             "thickness, '" + renamed + "', drawOrder FROM Sym_Pins WHERE SymbolID = " + std::to_string(from) +
             " AND PinName = '" + old + "';";
    Sqlite(database, sql);
  }
  void WriteFile(const std::string& text) {
    file = (root / "parts.txt").string();
    std::ofstream(file, std::ios::binary) << text;
  }
  // The command from its menu item, the defaults dialog answered.
  void Run(bool acceptDefaults) {
    QTimer::singleShot(0, [this, acceptDefaults] {
      auto* dialog = dynamic_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialogTitle = dialog->windowTitle().toStdString();
      if (acceptDefaults)
        dialog->accept();
      else
        dialog->reject();
    });
    QAction* action = app->Frame()->Action(kettrin::kCommandImportSParameterParts);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text().toStdString(), "Import S-parameter parts");
    ASSERT_TRUE(app->Frame()->menuBar()->findChild<QMenu*>("File")->actions().contains(action));
    app->Frame()->RefreshCommandStates();
    action->trigger();
    // An answer no dialog took must not answer the next one.
    QApplication::processEvents();
  }
  // "symbol pin|model pin" of the part's pins, by symbol pin name.
  std::string Pins(const std::string& part) {
    // A model pin's name is stored with its alias, "InPos;InPos".
    return Value("SELECT s.PinName || '|' || substr(m.name, 1, instr(m.name || ';', ';') - 1) FROM partPins p JOIN Sym_Pins s ON s.ID = p.symbolPinID "
                 "JOIN Pins m ON m.id = p.modelPinID WHERE p.partID = (SELECT id FROM Parts WHERE "
                 "[Device Name] = '" + part + "') ORDER BY s.PinName;");
  }

  std::string file;
  std::vector<skemora::DatabaseFileRequest> fileRequests;
  std::string dialogTitle;
};

TEST_F(SParameterImportTest, EachModelBecomesAPartOnTheSymbolOfItsKind) {
  // An inductor symbol with one of its two port pins only.
  CopySymbol(16, "inductor", {{"d+", "l+"}});
  WriteFile(std::string(".model BFR92/ABC\r\n") + kData + ".symbol bjt npn\r\n.model D1\r\n" + kData +
            ".symbol diode\r\n.model Q2\r\n" + kData + ".symbol mos_nmos\r\n.model V1\r\n" + kData +
            ".symbol Varactor\r\n.model Resistor_generic\r\n" + kData + ".symbol diode\r\n.model D3\r\n" + kData +
            ".symbol Diode\r\n.model L1\r\n" + kData + ".symbol inductor\r\n");
  Run(true);
  ASSERT_EQ(fileRequests.size(), 1u);
  EXPECT_EQ(fileRequests[0].defaultExtension, "txt");
  EXPECT_EQ(dialogTitle, kettrin::kNewModelDefaultsTitle);

  EXPECT_EQ(Value("SELECT s.[symbol name], p.[Family Name] FROM Parts p JOIN Symbols s ON s.id = p.SymbolID "
                  "WHERE p.[Device Name] = 'BFR92/ABC';"),
            "bjt_npn_2port|BFR92");
  EXPECT_EQ(Pins("BFR92/ABC"), "base|InPos\ncollector|OutPos\nemitter|InNeg\nsubstrate|OutNeg");
  EXPECT_EQ(Value("SELECT ifnull([Family Name], '') FROM Parts WHERE [Device Name] = 'D1';"), "");
  EXPECT_EQ(Pins("D1"), "d+|InPos\nd-|InNeg");
  EXPECT_EQ(Pins("Q2"), "bulk|OutNeg\ndrain|OutPos\ngate|InPos\nsource|InNeg");
  EXPECT_EQ(Value("SELECT count(*) FROM Parts WHERE [Device Name] = 'V1';"), "0");
  // The reasons are the program's error log's, on disk at exit; no activity's report takes them.
  EXPECT_TRUE(kettrin::KettrinContext::Get().g_errorList.empty());
  app->ExitInstance();
  const std::string log = ReadWhole(fs::path(env.errorLogFolder) / "zxerrors.txt");
  EXPECT_NE(log.find("No symbol Varactor for s-parameter model V1.  Part not created.\r\n"), std::string::npos) << log;
  // "Diode" restores the diode symbol (the database's names have no case) but matches no pin
  // row, and no port has a pin of its alias there: no part, which could never be wired.
  EXPECT_EQ(Value("SELECT count(*) FROM Parts WHERE [Device Name] = 'D3';"), "0");
  EXPECT_NE(log.find("No port of s-parameter model D3 is on a pin of symbol Diode.  Part not created.\r\n"),
            std::string::npos) << log;
  // A symbol lacking a pin the ports map to gives no part either.
  EXPECT_EQ(Value("SELECT count(*) FROM Parts WHERE [Device Name] = 'L1';"), "0");
  EXPECT_NE(log.find("No pin l- on symbol inductor for s-parameter model L1.  Part not created.\r\n"),
            std::string::npos) << log;
  // The stored part of that name stays as it was and is the only one; the part store said why.
  EXPECT_TRUE(Messages().Contains(platform::FormatC(kettrin::kPartRequestedNameExistsFormat, "Resistor_generic")))
      << ::testing::PrintToString(Messages().Texts());
  EXPECT_EQ(Value("SELECT count(*), min(SymbolID) FROM Parts WHERE [Device Name] = 'Resistor_generic';"), "1|1");
}

TEST_F(SParameterImportTest, CancelInEitherDialogStoresNothing) {
  WriteFile(std::string(".model D1\r\n") + kData + ".symbol diode\r\n");
  const std::string before = Sqlite(database, ".dump");
  file.clear();
  Run(true);
  EXPECT_EQ(Sqlite(database, ".dump"), before);
  file = (root / "parts.txt").string();
  Run(false);
  EXPECT_EQ(dialogTitle, kettrin::kNewModelDefaultsTitle);
  EXPECT_EQ(Sqlite(database, ".dump"), before);
}

}  // namespace
}  // namespace kettrin_test
