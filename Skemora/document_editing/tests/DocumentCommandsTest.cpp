// The document's commands, and the symbol stores behind Store Symbol To Database, on a drawn
// circuit over a real parts database file read back with the sqlite3 tool.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/DocumentCommands.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DocumentCommandsTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    Messages().Clear();
    testing::AddSymbol(doc, "RES", {"1", "2"});
    r1 = testing::PlaceNamedPart(doc, new CPart(&doc), "R1", "RES", {0, 0},
                                 testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  }
  void TearDown() override { Messages().Clear(); }

  void ExpectSharedSetsClosed() {
    for (CPartsRecordset* set : pdb->SharedRecordsets())
      if (set) {
        EXPECT_FALSE(set->IsOpen()) << set->GetClassName();
      }
  }

  // The RES block of the circuit text, as the symbol editor hands a symbol back.
  std::string SymbolText() {
    const std::string text = doc.WriteCircuitText();
    const std::size_t from = text.find("(Symbol (prop title \"RES\")");
    EXPECT_NE(from, std::string::npos) << text;
    if (from == std::string::npos) return {};
    return text.substr(from, text.find("(Symbol", from + 1) - from);
  }

  CCktDoc doc;
  CPart* r1 = nullptr;
};

TEST_F(DocumentCommandsTest, TheTableHoldsTheDocumentsCommandsAndUnknownNumbersAreNotRun) {
  struct Row {
    int id;
    const char* text;
  };
  const Row rows[] = {{40113, "Show &Node Names"},
                      {40237, "Store Device To Database"},
                      {40240, "Store Simulation Model To Database"},
                      {40241, "Store Symbol To Database"},
                      {40394, "User-Defined Parameters..."},
                      {40398, "Show Schematic Border"},
                      {40415, "Scale Symbol Size..."},
                      {40451, "Edit Process (shared) Model As Text..."},
                      {40486, "Match Part Pins With Package Pins..."},
                      {40489, "Choose section of package..."},
                      {40508, "Show Page Boundaries"},
                      {40417, "Options..."},
                      {40400, "Eagle"},
                      {40485, "Export to Eagle Schematic"},
                      {40401, "Orcad"},
                      {40399, "SuperPCB"},
                      {40407, "WinBoard"},
                      {40408, "UltiBoard"},
                      {40483, "Check for Wiring Errors"},
                      {40388, "Edit Title Block Fields..."},
                      {40333, "Create Bill of Materials..."},
                      {40482, "Update Circuit from Eagle file"},
                      {40428, "Update Subcircuits From Database"},
                      {40434, "Update Part from Database"},
                      {40439, "Password..."},
                      {40431, "Create Part From File"},
                      {57601, "&Open Circuit...\tCtrl+O"}};
  ASSERT_EQ(DocumentCommands().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    EXPECT_EQ(DocumentCommands()[i].id, rows[i].id);
    EXPECT_STREQ(DocumentCommands()[i].menuText, rows[i].text);
  }
  doc.SelectElement(r1);
  // Create Part From Circuit is the view's.
  EXPECT_FALSE(RunDocumentCommand(doc, 40230));
  EXPECT_FALSE(DocumentCommandEnabled(doc, 40230));
  EXPECT_EQ(Sql("SELECT count(*) FROM Symbols;"), "0\n");
}

TEST_F(DocumentCommandsTest, StoreSymbolToDatabaseStoresTheFirstSelectedPartsSymbol) {
  // A vertex ahead of the part in the selection: the command looks for the first part.
  auto* vertex = new CVertex(5, 5);
  vertex->AddToList(doc.vertices);
  vertex->Retain();
  doc.SelectElement(vertex);
  doc.SelectElement(r1);
  ASSERT_EQ(FirstSelectedPart(doc), r1);

  ASSERT_TRUE(RunDocumentCommand(doc, kIdStoreSymbolToDatabase));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(Sql("SELECT id, [symbol name] FROM Symbols;"), "1,RES\n");
  EXPECT_EQ(Sql("SELECT ID, SymbolID, PinName FROM Sym_Pins ORDER BY ID;"), "1,1,1\n2,1,2\n");
  // The document's table learns the stored ids.
  CSymbol entry;
  ASSERT_TRUE(doc.GetSymbolByName("RES", entry));
  EXPECT_EQ(entry.GetSymbolID(), 1);
  EXPECT_EQ(entry.FindPin("2")->GetDatabaseID(), 2);
  ExpectSharedSetsClosed();

  // Stored once, the command asks; Yes overwrites in place, keeping the row and the pin ids.
  Messages().Script({Answer::Yes});
  ASSERT_TRUE(RunDocumentCommand(doc, kIdStoreSymbolToDatabase));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"The symbol may have changed from the copy in the database.  "
                                     "Would you like to overwrite the existing symbol?"});
  EXPECT_EQ(Sql("SELECT id, [symbol name] FROM Symbols;"), "1,RES\n");
  EXPECT_EQ(Sql("SELECT ID, SymbolID, PinName FROM Sym_Pins ORDER BY ID;"), "1,1,1\n2,1,2\n");

  // No leaves the file as it was.
  const std::string before = FileBytes(path);
  Messages().Clear();
  Messages().Script({Answer::No});
  ASSERT_TRUE(RunDocumentCommand(doc, kIdStoreSymbolToDatabase));
  EXPECT_EQ(Messages().Texts().back(),
            "You can change the symbol name in the Edit Part dialog.  The store operation will be "
            "aborted.");
  EXPECT_EQ(FileBytes(path), before);
  ExpectSharedSetsClosed();
}

TEST_F(DocumentCommandsTest, WithoutASelectedPartTheCommandOnlyClosesTheSharedSets) {
  pdb->GetSymbSet()->Open();
  ASSERT_TRUE(pdb->GetSymbSet()->IsOpen());
  EXPECT_TRUE(RunDocumentCommand(doc, kIdStoreSymbolToDatabase));
  EXPECT_FALSE(StoreSymbolOfSelection(doc));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(Sql("SELECT count(*) FROM Symbols;"), "0\n");
  ExpectSharedSetsClosed();
}

TEST_F(DocumentCommandsTest, TheStoredSymbolTextOverwritesItsTitleWithoutAQuestion) {
  const std::string text = SymbolText();
  ASSERT_TRUE(StoreSymbolTextToDatabase(doc, "leading words " + text));
  EXPECT_EQ(Sql("SELECT id, [symbol name] FROM Symbols;"), "1,RES\n");
  EXPECT_EQ(Sql("SELECT ID, PinName FROM Sym_Pins ORDER BY ID;"), "1,1\n2,2\n");
  ASSERT_TRUE(StoreSymbolTextToDatabase(doc, text));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(Sql("SELECT id, [symbol name] FROM Symbols;"), "1,RES\n");
  EXPECT_EQ(Sql("SELECT ID, PinName FROM Sym_Pins ORDER BY ID;"), "1,1\n2,2\n");
  ExpectSharedSetsClosed();
  // The document's own table is not touched by the store.
  CSymbol entry;
  ASSERT_TRUE(doc.GetSymbolByName("RES", entry));
  EXPECT_EQ(entry.GetSymbolID(), -1);
}

TEST_F(DocumentCommandsTest, ATextWithoutASymbolIsSaidAndStoresNothing) {
  const std::string before = FileBytes(path);
  for (const std::string text : {"", "no list", "(part (prop title \"X\"))", "(Symbol (prop"}) {
    EXPECT_FALSE(StoreSymbolTextToDatabase(doc, text)) << text;
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{"The symbol text holds no symbol.  Nothing was stored."})
        << text;
    Messages().Clear();
  }
  EXPECT_EQ(FileBytes(path), before);
}

// The view keeps the user's picks in the document's dirty lists: a part picked there is the
// selected part the commands act on, and the update rules follow it.
TEST_F(DocumentCommandsTest, APartPickedInTheViewIsTheSelectionTheRulesAndCommandsUse) {
  struct Rule {
    int id;
    bool withoutPick;
    bool picked;
  };
  // Scale Symbol wants a part, Match Package Pins and Choose Section a part with a package
  // instance (this one has none); the store commands have no rule.
  const Rule rules[] = {{40415, false, true}, {40486, false, false}, {40489, false, false},
                        {40241, true, true},  {40240, true, true},   {40237, true, true}};
  for (const Rule& r : rules) EXPECT_EQ(DocumentCommandEnabled(doc, r.id), r.withoutPick) << r.id;
  EXPECT_EQ(FirstSelectedPart(doc), nullptr);

  doc.AddDirtyPart(r1);
  EXPECT_EQ(FirstSelectedPart(doc), r1);
  for (const Rule& r : rules) EXPECT_EQ(DocumentCommandEnabled(doc, r.id), r.picked) << r.id;
  doc.isSubcircuit = true;
  EXPECT_EQ(DocumentCommandEnabled(doc, 40415), false);
  doc.isSubcircuit = false;

  ASSERT_TRUE(RunDocumentCommand(doc, kIdStoreSymbolToDatabase));
  EXPECT_EQ(Sql("SELECT [symbol name] FROM Symbols;"), "RES\n");
  ASSERT_TRUE(RunDocumentCommand(doc, kIdMatchPackagePins));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kNoPackageAvailable});
}

// Store Simulation Model To Database writes the picked part's model as a SimModels row, read
// back from the file; without a pick it stores nothing and closes the shared sets.
TEST_F(DocumentCommandsTest, StoreSimulationModelWritesThePickedPartsModel) {
  r1->GetBehavior()->title = "R_stored";
  ASSERT_TRUE(RunDocumentCommand(doc, kIdStoreModelToDatabase));
  EXPECT_EQ(Sql("SELECT count(*) FROM SimModels;"), "0\n");
  ExpectSharedSetsClosed();

  doc.AddDirtyPart(r1);
  ASSERT_TRUE(RunDocumentCommand(doc, kIdStoreModelToDatabase));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(Sql("SELECT Name FROM SimModels;"), "R_stored\n");
  ExpectSharedSetsClosed();
}

}  // namespace
}  // namespace skemora
