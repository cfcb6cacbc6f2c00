// A circuit made into a part on the control made by the module's class factory, with a parts
// file of the test schema: the part stored in the database, the part of a circuit file placed,
// the symbol settled for a model and the generated symbol's geometry. Questions go through
// the recording message sink and the scripted netlist dialogs.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <tuple>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ModuleRestoreFixture.h"
#include "NetlistCircuits.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DocumentCommands.h"
#include "skemora/PartFromCircuit.h"
#include "skemora/PartsContext.h"
#include "skemora/TModelPin.h"
#include "skemora/TRectangle.h"
#include "skemora/TSubCkt.h"
#include "skemora/TSubcktModel.h"
#include "skemora/TTextField.h"
#include "skemora/connectivity/NetlistDialogs.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::automation::Variant;
using platform::testing::Messages;

// The part name typed (none: Cancel), the file chosen in the save and open questions.
class ScriptedDialogs final : public NetlistDialogs {
 public:
  // The suggested name is recorded even when the answer is Cancel, so the size of offered tells
  // how often the dialog opened.
  std::optional<std::string> AskPartName(const std::string& name) override {
    offered.push_back(name);
    return partName;
  }
  std::optional<std::string> AskSaveFile(const SaveFileQuestion& question) override {
    saveFilter = question.filter;
    return savePath;
  }
  std::optional<std::string> AskOpenFile(const SaveFileQuestion&) override { return openPath; }

  // An empty optional stands for Cancel, and it is the starting state of all three. An answer
  // stays in force for later calls until a test replaces it.
  std::optional<std::string> partName, savePath, openPath;
  std::vector<std::string> offered;
  std::string saveFilter;
};

// Runs the module with the netlist dialogs replaced by the scripted ones. The base fixture
// supplies the document, the control and the SQL access to the parts file, and TearDown undoes the
// replacement before the base takes its own part down.
class ControlPartFromCircuitTest : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    StartModule();
    previous_ = SetNetlistDialogs(&dialogs);
    Messages().Clear();
  }
  void TearDown() override {
    // The scripted dialogs are a member of this fixture and end with it, so the earlier ones must
    // be back in place before then.
    SetNetlistDialogs(previous_);
    ModuleRestoreTest::TearDown();
  }

  void LoadDivider() {
    ASSERT_TRUE(doc->BuildFromText(testing::PortDividerText()));
    // Drops whatever the reading of the circuit reported, so that a test can compare the full list
    // of messages from its own command.
    Messages().Clear();
  }
  // The result is the tool's text with its line end, hence expectations such as "2\n". The table
  // name goes into the statement as it is, so a name with a space would need its brackets from the
  // caller.
  std::string Count(const std::string& table) { return Sql("SELECT count(*) FROM " + table + ";"); }
  CCircuitView* View() const { return dynamic_cast<CCircuitView*>(doc->GetCktView()); }

  ScriptedDialogs dialogs;

 private:
  NetlistDialogs* previous_ = nullptr;
};

// The text without the parts' SPICE names, which a deck generation fills in.
std::string WithoutSpiceNames(std::string text) {
  // The key ends with the opening quote, so only the characters up to the closing quote are cut:
  // (prop spicename "R1") becomes (prop spicename ""). The emptied property stays, and a text that
  // lacks the property altogether still compares as different.
  const std::string key = "(prop spicename \"";
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1))
    text.erase(at + key.size(), text.find('"', at + key.size()) - (at + key.size()));
  return text;
}

TEST_F(ControlPartFromCircuitTest, ThePartOfTheCircuitIsStoredWithItsModelTextAndSymbol) {
  LoadDivider();
  // Taken before the title is set, which is why the title is emptied again before the two texts
  // are compared.
  const std::string before = doc->WriteCircuitText();
  doc->SetTitle("Divider");
  dialogs.partName = "My Div";
  Messages().Script({Answer::Yes});  // a new symbol for My_Div
  // Starts at 0, so that the 1 checked below can only come from the command.
  doc->m_bWiresDirty = 0;
  View()->OnCmdMsg(kIdCreatePartFromCircuit);

  EXPECT_EQ(dialogs.offered, std::vector<std::string>{"Divider"});
  ASSERT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Would you like the program to create a new symbol for My_Div?",
                                      "Successfully Created Part My_Div"}));
  // The typed "My Div" is stored with an underscore for the space. Type 35 is the plain
  // macro-model; the test with user parameters gets 57.
  EXPECT_EQ(Sql("SELECT Name, [Internal Type] FROM SimModels;"), "My_Div,35\n");
  const std::string text = Sql("SELECT modelText FROM SubCktText;");
  EXPECT_NE(text.find(".Subckt My_Div in out"), std::string::npos) << text;
  EXPECT_NE(text.find(".ends"), std::string::npos);
  EXPECT_EQ(Sql("SELECT [Device Name], [Sch Name] FROM Parts;"), "My_Div,U\n");
  EXPECT_EQ(Sql("SELECT [symbol name] FROM Symbols;"), "My_Div\n");
  EXPECT_EQ(Count("Sym_Pins"), "2\n");
  // The stored order follows the node order of the .Subckt line, in before out, since the nodes
  // are matched to the pins by position.
  EXPECT_EQ(Sql("SELECT name FROM Pins ORDER BY ord;"), "in;in\nout;out\n");
  EXPECT_EQ(Count("partPins"), "2\n");
  // The circuit is as it was, but for the title the dialog took; its nets are to be rebuilt.
  EXPECT_EQ(doc->GetTitle(), "My Div");
  EXPECT_EQ(doc->m_bWiresDirty, 1);
  doc->SetTitle("");
  EXPECT_EQ(WithoutSpiceNames(doc->WriteCircuitText()), WithoutSpiceNames(before));
  // The name used while the subcircuit text was generated must not stay behind in the document.
  EXPECT_EQ(doc->m_subcircuitName, "");
}

TEST_F(ControlPartFromCircuitTest, TheCommandEndsWithItsMessageAndStoresNothing) {
  struct Case {
    const char* what;
    std::optional<std::string> typed;
    std::vector<Answer> answers;
    std::vector<std::string> said;
  };
  // One row in each table takes a name: My_Div is a part and My_Div_1 a model. The search looks in
  // both and adds "_1" to the last name tried, so it arrives at My_Div_1_1 and not at My_Div_2.
  Sql("INSERT INTO Parts (id, [Device Name]) VALUES (7, 'My_Div');"
      "INSERT INTO SimModels (id, Name) VALUES (8, 'My_Div_1');");
  const Case cases[] = {
      {"an empty name", "", {}, {"Can't create part with empty title."}},
      {"Cancel in the name dialog", std::nullopt, {}, {}},
      {"two names taken and No",
       "My Div",
       {Answer::No},
       {"A model or part with this name already exists.  Continue the operation with a new "
        "name of My_Div_1_1"}},
      {"No to every symbol question",
       "Fresh",
       {Answer::No, Answer::No},
       {"Would you like the program to create a new symbol for Fresh?",
        "Would you like to choose a symbol for the new part (Fresh)?",
        "Can't create part without a symbol.  Part not created."}},
  };
  LoadDivider();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs.partName = c.typed;
    Messages().Clear();
    for (Answer a : c.answers) Messages().Script({a});
    doc->CreatePartFromCircuit();
    EXPECT_EQ(Messages().Texts(), c.said);
    // The single part and the single model are the rows inserted above, so these counts mean that
    // nothing was added.
    EXPECT_EQ(Count("Parts"), "1\n");
    EXPECT_EQ(Count("SimModels"), "1\n");
    EXPECT_EQ(Count("SubCktText"), "0\n");
    EXPECT_EQ(Count("Symbols"), "0\n");
  }
  // Without a database nothing is asked.
  CPartsDatabase::Current().CloseDatabase();
  Messages().Clear();
  // Emptied so that the check below shows the name dialog did not open at all: the missing
  // database is noticed before the first question.
  dialogs.offered.clear();
  doc->CreatePartFromCircuit();
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Open the database first"});
  EXPECT_TRUE(dialogs.offered.empty());
}

// With user parameters, Yes keeps them as the parameters of a parameterised subcircuit whose
// definition takes "_1" when its name is taken; No makes a plain macro-model.
TEST_F(ControlPartFromCircuitTest, UserParametersGiveAParameterisedSubcircuitOnYes) {
  LoadDivider();
  auto defn = std::make_shared<CParmDefn>();
  defn->name = "rval";
  defn->defValue = "1";
  // The definition and its value belong together by position in the two lists, so both are
  // appended, one after the other. The value 2k differs from the default 1 to make the later
  // change of the default visible.
  doc->m_paramDefns.push_back(defn);
  doc->m_paramValues.push_back(std::make_shared<CValue>("2k", kTypeReal, 0));
  // Only the definition's name is taken, not the part's or the model's. The definition therefore
  // moves on to PDIV_1 while the part and the model keep PDiv.
  Sql("INSERT INTO [Param Sub Defn] (id, name) VALUES (3, 'PDiv');");
  dialogs.partName = "PDiv";
  // The parameter question, the definition's new name, a new symbol.
  Messages().Script({Answer::Yes, Answer::Yes, Answer::Yes});
  doc->CreatePartFromCircuit();
  EXPECT_TRUE(Messages().Contains("There are user defined parameters in the circuit."));
  EXPECT_TRUE(Messages().Contains("Continue creating the model definition using the new name of "
                                  "PDiv_1?"));
  EXPECT_TRUE(Messages().Contains("Successfully Created Part PDiv")) << Messages().Texts().back();
  // The definition store keeps its names in upper case.
  EXPECT_EQ(Sql("SELECT name FROM [Param Sub Defn] ORDER BY id;"), "PDiv\nPDIV_1\n");
  EXPECT_EQ(Sql("SELECT Name, [Internal Type] FROM SimModels;"), "PDiv,57\n");
  EXPECT_EQ(defn->defValue, "2k");  // the circuit's definition takes the value as its default

  dialogs.partName = "MDiv";
  Messages().Clear();
  // No to the parameters leads straight to the symbol question; no definition is made, so there is
  // no name for it to settle.
  Messages().Script({Answer::No, Answer::Yes});
  doc->CreatePartFromCircuit();
  EXPECT_TRUE(Messages().Contains("Successfully Created Part MDiv"));
  EXPECT_EQ(Sql("SELECT [Internal Type] FROM SimModels WHERE Name = 'MDiv';"), "35\n");
}

TEST_F(ControlPartFromCircuitTest, ANameWithAnApostropheIsLookedUpAndStoredAsTyped) {
  LoadDivider();
  // The doubled apostrophe is SQL's way to write one inside a literal, so the stored name is
  // Bob's_Div. The lookup has to quote the typed name likewise, or it would miss this row or break
  // the statement.
  Sql("INSERT INTO Parts (id, [Device Name]) VALUES (7, 'Bob''s_Div');");
  dialogs.partName = "Bob's Div";
  Messages().Script({Answer::Yes, Answer::Yes});  // the new name, a new symbol
  doc->CreatePartFromCircuit();
  EXPECT_TRUE(Messages().Contains("with a new name of Bob's_Div_1")) << Messages().Texts()[0];
  EXPECT_TRUE(Messages().Contains("Successfully Created Part Bob's_Div_1"));
  EXPECT_EQ(Sql("SELECT [Device Name] FROM Parts ORDER BY id;"), "Bob's_Div\nBob's_Div_1\n");
}

// Two methods called by name lead to the same command: one without arguments, and one that takes
// the operation's name. Cancel in the name dialog ends each run early, and the single offered name
// proves that the command was reached.
TEST_F(ControlPartFromCircuitTest, TheMirrorAndTheCreateOperationReachTheViewsCommand) {
  LoadDivider();
  for (const std::vector<Variant>& call :
       {std::vector<Variant>{}, std::vector<Variant>{Variant(std::string("create_sub_part"))}}) {
    Messages().Clear();
    dialogs.offered.clear();
    dialogs.partName = std::nullopt;
    std::vector<Variant> args = call;
    control->InvokeByName(call.empty() ? "DoOnFileCreateSubPart" : "DoCreateOperations", args);
    EXPECT_EQ(dialogs.offered.size(), 1u);
  }
}

// The part of a circuit file follows the pointer in the open circuit, and Repeat Place has
// a copy of it.
TEST_F(ControlPartFromCircuitTest, CreatePartFromFilePlacesTheDividersPartAtTheCursor) {
  const std::string file = dir + "/div.sch";
  ASSERT_TRUE(platform::AtomicWriteFile(file, testing::PortDividerText()));
  dialogs.openPath = file;
  dialogs.partName = "DIVF";
  // Resistors and port markers make a plainly analog circuit: only the symbol is asked, and the
  // new one is not stored.
  Messages().Script({Answer::Yes});
  // A new part is appended, so the old size is also the index at which it is found below.
  const int before = doc->parts.GetSize();
  ASSERT_TRUE(RunDocumentCommand(*doc, kIdCreatePartFromFile));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Would you like the program to create a new symbol for DIVF?"});
  ASSERT_EQ(doc->parts.GetSize(), before + 1);
  auto* part = static_cast<CPart*>(doc->parts.GetElement(before));
  ASSERT_NE(part, nullptr);
  // The part was made from the file's circuit but has to belong to the open document, where it is
  // being placed.
  EXPECT_EQ(part->GetDocument(), doc);
  ASSERT_NE(part->GetBehavior(), nullptr);
  EXPECT_TRUE(part->GetBehavior()->IsMacroBehavior());
  EXPECT_EQ(part->m_refroot, "U");
  EXPECT_EQ(part->GetPartPinCount(), 2);
  ASSERT_NE(doc->m_pRecentPart, nullptr);
  // The part to repeat is a separate object, so that what happens to the placed part does not
  // alter what Repeat Place drops next.
  EXPECT_NE(doc->m_pRecentPart, part);
  EXPECT_EQ(doc->m_pRecentPart->m_symbolname, "DIVF");
  EXPECT_EQ(Count("Symbols"), "0\n");
  EXPECT_EQ(Count("Parts"), "0\n");
  // Repeat Place drops a second one.
  View()->FinishEdit(false);
  // The count below is two more than at the start: ending the first placement left its part in the
  // list, and the repeat added another.
  View()->OnCmdMsg(40120);
  EXPECT_EQ(doc->parts.GetSize(), before + 2);
  // A file that does not open adds nothing.
  dialogs.openPath = dir + "/none.sch";
  Messages().Clear();
  RunDocumentCommand(*doc, kIdCreatePartFromFile);
  EXPECT_EQ(doc->parts.GetSize(), before + 2);
}

TEST_F(ControlPartFromCircuitTest, TheSaveAsPromptWritesTheCircuitAndNamesTheWindow) {
  LoadDivider();
  // Starts as true, so that the false after Cancel must have been set by the prompt itself.
  bool saved = true;
  dialogs.savePath = std::nullopt;
  doc->PromptSaveAs(saved);
  EXPECT_FALSE(saved);
  EXPECT_EQ(doc->GetPathName(), "");

  // Given without an extension on purpose: the document's path and the file written both end in
  // ".sch".
  dialogs.savePath = dir + "/div";
  doc->PromptSaveAs(saved);
  ASSERT_TRUE(saved);
  EXPECT_EQ(dialogs.saveFilter, "Schematic Files (*.sch)|*.sch|All Files (*.*)|*.*||");
  EXPECT_EQ(doc->GetPathName(), dir + "/div.sch");
  // Opened in binary mode so that the bytes are compared as written, without any translation of
  // line ends.
  std::ifstream in(dir + "/div.sch", std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(written, doc->WriteCircuitText());
  EXPECT_EQ(doc->GetCktView()->windowText, "Zantrax- " + dir + "/div.sch");
}

TEST_F(ControlPartFromCircuitTest, AProbedSubcircuitRefusesTheSaveAsPrompt) {
  // A subcircuit with its probed flag set, standing in the parts list, is enough for the document
  // to count as open for probing; no second document is needed.
  auto* probed = new TSubCkt(doc);
  probed->probed = 1;
  probed->AddToList(doc->parts);
  probed->Retain();
  EXPECT_TRUE(doc->HasOpenSubcircuitDocument());
  dialogs.savePath = dir + "/never.sch";
  // True beforehand, so the refusal has to report itself by setting it to false.
  bool saved = true;
  doc->PromptSaveAs(saved);
  EXPECT_FALSE(saved);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Can't save while subcircuit is open for probing."});
  EXPECT_FALSE(std::filesystem::exists(dir + "/never.sch"));
  // Clearing the flag alone lifts the state, although the subcircuit is still in the parts list.
  probed->probed = 0;
  EXPECT_FALSE(doc->HasOpenSubcircuitDocument());
}

TEST_F(ControlPartFromCircuitTest, ClearContentsEmptiesThePart) {
  LoadDivider();
  CPart* r1 = nullptr;
  // The list can have empty slots, so the pointer is tested first, and the cast is made only once
  // IsPart has confirmed the kind.
  for (CElementInList* e : doc->parts.Slots())
    if (e && e->IsPart() && static_cast<CPart*>(e)->GetRefName() == "R1") r1 = static_cast<CPart*>(e);
  ASSERT_NE(r1, nullptr);
  CBehavior* behavior = r1->GetBehavior();
  ASSERT_NE(behavior, nullptr);
  // The test's own reference keeps the behavior alive through ClearContents, so its count can
  // still be read afterwards.
  behavior->Retain();
  const int held = behavior->GetRefCount();
  ASSERT_GT(r1->GetPartPinCount(), 0);
  // The nets and vertices let go of its pins first, as the editor has them do.
  doc->DetachPartPins(*r1);
  r1->DetachFromWires();
  r1->ClearContents();
  // Exactly one reference is given up, the part's own. Another figure would mean a leak or a
  // double release.
  EXPECT_EQ(behavior->GetRefCount(), held - 1);
  EXPECT_EQ(r1->GetBehavior(), nullptr);
  EXPECT_EQ(r1->m_symbolname, "");
  EXPECT_EQ(r1->GetIntPins(), nullptr);
  EXPECT_EQ(r1->GetExtPins(), nullptr);
  EXPECT_EQ(r1->m_textFields, nullptr);
  // The pin lists are null by now, so the count has to cope with their absence and give 0.
  EXPECT_EQ(r1->GetPartPinCount(), 0);
  behavior->Release();
}

// Two stored resistors, 20 "R4K7" and 21 "R1K", and map rows from 20 to 21.
void StoreMappedResistors(const std::function<std::string(const std::string&)>& sql) {
  // The fields are the model's id and name, the id of its primitive row and the id of its first
  // pin. The second pin takes the next number, so the pins are 100 and 101, then 110 and 111, and
  // no ids collide.
  for (const auto& [id, name, prim, pin] :
       {std::tuple{20, "R4K7", 5, 100}, std::tuple{21, "R1K", 6, 110}}) {
    const std::string i = std::to_string(id), p = std::to_string(prim), n = std::to_string(pin);
    sql("INSERT INTO SimModels (id, Name, [Internal Type], gutsID) VALUES (" + i + ", '" + name +
        "', 4, " + p + ");"
        "INSERT INTO PrimSimModels (id, [Model Type], parentID, SpiceModelID) VALUES (" + p +
        ", 4, " + i + ", -1);"
        "INSERT INTO Pins (id, name, num, ord, parentID, active) VALUES (" + n + ", '1;1', -1, 0, " +
        i + ", 1), (" + std::to_string(pin + 1) + ", '2;2', -1, 1, " + i + ", 1);");
  }
  // The map calls the other model's pins A and B although they are stored as 1 and 2. The test can
  // thus tell that the pin maps are filled from these rows and not from the model's pins.
  sql("INSERT INTO [AD Model Map] ([Analog ID], [Digital ID], [Analog pin name], [Digital pin "
      "name]) VALUES (20, 21, '1', 'A'), (20, 21, '2', 'B');");
}

TEST_F(ControlPartFromCircuitTest, TheMapRowGivesThePartItsOtherModelAndBothPinMaps) {
  StoreMappedResistors([this](const std::string& q) { return Sql(q); });
  LoadDivider();
  struct Case {
    const char* what;
    std::int32_t id;
    std::string title;
    bool mapped;
  };
  // The third case uses 21, which stands only in the Digital ID column: the lookup goes from the
  // analog side to the digital one and not back.
  const Case cases[] = {{"by its database ID", 20, "R1", true},
                        {"ID -1 by the model name", -1, "R4K7", true},
                        {"no row", 21, "R1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built again for each case, so that the alternate behavior found in one case cannot pass for
    // the result of the next.
    ASSERT_TRUE(doc->BuildFromText(testing::PortDividerText()));
    CPart* r1 = nullptr;
    for (CElementInList* e : doc->parts.Slots())
      if (e && e->IsPart() && static_cast<CPart*>(e)->GetRefName() == "R1")
        r1 = static_cast<CPart*>(e);
    ASSERT_NE(r1, nullptr);
    r1->GetBehavior()->dbID = c.id;
    r1->GetBehavior()->title = c.title;
    r1->LookUpAlternateBehavior();
    // The model name is taken from the behavior's title whether or not a map row is found.
    EXPECT_EQ(r1->m_modelname, c.title);
    if (!c.mapped) {
      EXPECT_EQ(r1->m_altBehavior, nullptr);
      EXPECT_TRUE(r1->m_altPinNames.empty());
      continue;
    }
    ASSERT_NE(r1->m_altBehavior, nullptr);
    EXPECT_EQ(r1->m_altBehavior->dbID, 21);
    EXPECT_EQ(r1->m_altBehavior->title, "R1K");
    EXPECT_EQ(r1->m_altBehavior->GetDocument(), doc);
    EXPECT_EQ(r1->m_altPinNames, (std::map<std::string, std::string>{{"1", "A"}, {"2", "B"}}));
    // The same pairs turned round, so a pin can be found from either model's name for it.
    EXPECT_EQ(r1->m_altPinNamesBack, (std::map<std::string, std::string>{{"A", "1"}, {"B", "2"}}));
  }
}

// ---- The part for a model ------------------------------------------------------------------

CMacroBehavior* TwoPinModel(CCktDoc* doc, const std::string& title) {
  // The model is returned with no reference counted. A caller takes one with Retain before handing
  // it on and gives it back with Release at the end.
  auto* model = new CMacroBehavior;
  model->SetTitle(title);
  model->category = "Filters";
  model->categoryID = 4;
  model->manufacturer = "Acme";
  model->manufacturerID = 9;
  model->text = ".subckt " + title + " a b\r\nR1 a b 1k\r\n.ends\r\n";
  // The pins a and b come from the .subckt line, so the text has to be set before this call.
  model->RebuildFromText();
  model->SetDocument(doc);
  return model;
}

TEST_F(ControlPartFromCircuitTest, AStoredSymbolOfTheModelsNameIsUsedAndNothingIsStored) {
  // The symbol's pin names a and b equal those of the model, so the part can be made without the
  // matching dialog.
  Sql("INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'TWO');"
      "INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) "
      "VALUES (11, 3, 'a', 0, 8, 0, -1), (12, 3, 'b', 32, 8, 0, -1);");
  CMacroBehavior* model = TwoPinModel(doc, "TWO");
  model->Retain();
  Messages().Script({Answer::Yes});
  CPart* part = App().CreatePartFromModel("TWO", *model, true);
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Symbol with same name as simulation model exists.Would you "
                                     "like to use it for the new part?"});
  EXPECT_EQ(part->m_symbolname, "TWO");
  EXPECT_EQ(part->m_refroot, "X");
  EXPECT_EQ(part->m_parttitle, "TWO");
  EXPECT_EQ(part->m_category, "Filters");
  EXPECT_EQ(part->m_categoryID, 4);
  EXPECT_EQ(part->m_manufacturer, "Acme");
  EXPECT_EQ(part->m_manufacturerID, 9);
  // Storing was allowed by the last argument, yet the count stays at the one row inserted above,
  // because an existing symbol was used.
  EXPECT_EQ(Count("Symbols"), "1\n");
  part->Release();
  model->Release();
}

TEST_F(ControlPartFromCircuitTest, AGeneratedSymbolIsStoredOnlyWhenAsked) {
  // Both runs share one parts file, so the order matters: false goes first and leaves 0 symbols,
  // and true then makes it 1.
  for (const bool store : {false, true}) {
    SCOPED_TRACE(store);
    CMacroBehavior* model = TwoPinModel(doc, "GEN");
    model->Retain();
    Messages().Clear();
    Messages().Script({Answer::Yes});
    CPart* part = App().CreatePartFromModel("GEN", *model, store);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetPartPinCount(), 2);
    EXPECT_EQ(Count("Symbols"), store ? "1\n" : "0\n");
    part->Release();
    model->Release();
  }
}

TEST_F(ControlPartFromCircuitTest, PinsThatStillDisagreeLeaveNoPart) {
  // The stored symbol has other pin names than the model; the matching dialog changes nothing.
  Sql("INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'ODD');"
      "INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) "
      "VALUES (11, 3, 'x', 0, 8, 0, -1), (12, 3, 'y', 32, 8, 0, -1);");
  int opened = 0;
  // The hook stands for a user who closes the matching dialog without a change. It holds a
  // reference to the local counter, which shows that the dialog was offered once before the part
  // was given up.
  Parts().pinMatchingDialog = [&opened](CPart&, CTypedElementList<CMiniPartPin>&) {
    ++opened;
    return false;
  };
  CMacroBehavior* model = TwoPinModel(doc, "ODD");
  model->Retain();
  Messages().Script({Answer::Yes});
  EXPECT_EQ(App().CreatePartFromModel("ODD", *model, true), nullptr);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(Messages().Contains("Symbol pins don't match simulation model pins.  Part not created."));
  EXPECT_EQ(model->GetRefCount(), 1);  // only the test's own reference is left
  model->Release();
}

TEST_F(ControlPartFromCircuitTest, ADigitalSubcircuitModelGetsASubcircuitPart) {
  // Built by hand with a single pin, which is entered both as an object in pins and by name in
  // pinNames; the two have to agree.
  auto* model = new TSubcktModel;
  model->SetTitle("DSUB");
  auto* in = new TModelPin;
  in->name = "a";
  in->direction = 0;
  in->active = 1;
  in->owner = model;
  in->Retain();
  model->pins.Add(in);
  model->pinNames = {"a"};
  model->SetDocument(doc);
  model->Retain();
  int matched = 0;
  Parts().pinMatchingDialog = [&matched](CPart&, CTypedElementList<CMiniPartPin>&) {
    ++matched;
    return false;
  };
  Messages().Script({Answer::Yes});
  CPart* part = App().CreatePartFromModel("DSUB", *model, false);
  // The symbol is generated from the model's own pin, so there is nothing left to match and the
  // dialog stays closed.
  EXPECT_EQ(matched, 0) << ::testing::PrintToString(Messages().Texts());
  ASSERT_NE(part, nullptr);
  EXPECT_NE(dynamic_cast<TSubCkt*>(part), nullptr);
  // The part refers to this very model object, not to a copy of it.
  EXPECT_EQ(part->GetBehavior(), model);
  part->Release();
  model->Release();
}

// ---- The generated symbol ------------------------------------------------------------------

struct PinSpec {
  const char* name;
  // The name to draw beside the pin; when empty, the pin's own name is drawn.
  const char* alias;
  bool digital;
  // In the digital cases below, 0 puts a pin in the right column and 1 in the left. The analog
  // cases all use 3 and are divided by their order instead.
  int direction;
  // Bit 0 is drawn for the whole bus and higher bits are skipped, while -1 marks a pin that has no
  // bit.
  int bit;
};

// A drawn pin reduced to its name and first point. Lists of these are compared in drawing order,
// so a changed order fails as much as a changed place.
struct Placed {
  std::string name;
  int x, y;
  friend bool operator==(const Placed&, const Placed&) = default;
};

// Lets a failed comparison print readable pins, such as a@(256,64). It must stay in the namespace
// of Placed, where the test library finds it through the argument's type.
std::ostream& operator<<(std::ostream& out, const Placed& p) {
  return out << p.name << "@(" << p.x << "," << p.y << ")";
}

// The caller owns the model outright and deletes it; unlike the models above, it is not retained.
CBehavior* ModelOf(const std::vector<PinSpec>& specs) {
  auto* model = new CMacroBehavior;
  model->SetTitle("GEN");
  for (const PinSpec& s : specs) {
    CBehPin* pin = s.digital ? new TModelPin : new CBehPin;
    pin->name = s.name;
    pin->symbolPin = s.alias;
    pin->direction = s.direction;
    pin->bitNumber = static_cast<std::int16_t>(s.bit);
    pin->pinClass = s.digital ? 2 : 1;
    pin->owner = model;
    // The reference is taken for the list, which receives the pin in the next line.
    pin->Retain();
    model->pins.Add(pin);
  }
  return model;
}

TEST(CreateDefaultSymbolTest, PinsStandInTwoColumnsBesideTheBody) {
  struct Case {
    const char* what;
    std::vector<PinSpec> pins;
    std::vector<Placed> placed;
    // Left, top, right and bottom. The pins stand at x 0 and 256, so 32 to 224 leaves 32 units on
    // either side for their lines. Rows start at 64 and are 32 apart: the gate's two rows end at
    // 64 + 2 * 32 = 128.
    CRect body;
  };
  // Analog pins fill the left column with the first half, which gets the odd one: three pins go
  // two left and one right. Their body has a height for all pins, not for the longer column: four
  // pins give a bottom of 64 + 4 * 32 = 192. For digital pins the longer column decides, so three
  // outputs on the left end at 160.
  const Case cases[] = {
      {"a gate: inputs right, the output left",
       {{"a", "", true, 0, 0}, {"b", "", true, 0, 0}, {"y", "", true, 1, 0}},
       {{"a", 256, 64}, {"b", 256, 96}, {"y", 0, 64}},
       {32, 32, 224, 128}},
      {"four analog pins",
       {{"1", "", false, 3, 0}, {"2", "", false, 3, 0}, {"3", "", false, 3, 0},
        {"4", "", false, 3, 0}},
       {{"1", 0, 64}, {"2", 0, 96}, {"3", 256, 64}, {"4", 256, 96}},
       {32, 32, 224, 192}},
      // Sharing the next pin's row, the part's wiring would join the two pins.
      {"a pin without a bit takes a row of its own",
       {{"q", "", true, 1, -1}, {"r", "", true, 1, 0}, {"s", "", true, 1, 0}},
       {{"q", 0, 64}, {"r", 0, 96}, {"s", 0, 128}},
       {32, 32, 224, 160}},
      {"the alias is shown, else the name",
       {{"in", "IN+", false, 3, 0}, {"out", "", false, 3, 0}},
       {{"IN+", 0, 64}, {"out", 256, 64}},
       {32, 32, 224, 128}},
      {"no pin of bit 0: the pins still share the two columns",
       {{"in", "", false, 3, -1}, {"mid", "", false, 3, -1}, {"out", "", false, 3, -1}},
       {{"in", 0, 64}, {"mid", 0, 96}, {"out", 256, 64}},
       {32, 32, 224, 160}},
      {"the further bits of a bus draw nothing",
       {{"d", "", true, 0, 0}, {"d", "", true, 0, 1}},
       {{"d", 256, 64}},
       {32, 32, 224, 96}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The model and the symbol made from it are separate objects, each deleted at the end of its
    // case.
    std::unique_ptr<CBehavior> model(ModelOf(c.pins));
    std::unique_ptr<CSymbolTemplate> symbol(Cskemora_testApp::CreateDefaultSymbol(*model));
    EXPECT_EQ(symbol->GetName(), "GEN");
    std::vector<Placed> placed;
    const TRectangle* body = nullptr;
    int lines = 0, labels = 0;
    for (const auto& g : symbol->Objects()) {
      EXPECT_EQ(g->GetSymbolName(), "GEN");
      if (auto* pin = dynamic_cast<const CPin*>(g.get()))
        placed.push_back({pin->GetName(), pin->GetPoint1().x, pin->GetPoint1().y});
      else if (g->IsLine())
        ++lines;
      else if (dynamic_cast<const TTextField*>(g.get()))
        ++labels;
      else if (auto* r = dynamic_cast<const TRectangle*>(g.get()))
        body = r;
    }
    EXPECT_EQ(placed, c.placed);
    // One line for each drawn pin, so a skipped bus bit must leave no line behind either.
    EXPECT_EQ(lines, static_cast<int>(c.placed.size()));
    EXPECT_EQ(labels, static_cast<int>(c.placed.size()) + 1);  // and the title field
    // Checked before the bounds are read, since the pointer stays null when no rectangle was
    // drawn.
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetBounds(), c.body);
  }
}

}  // namespace
}  // namespace skemora
