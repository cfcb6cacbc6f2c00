// Deleting parts on the library editor started over a copy of the build's starter database,
// the questions answered by the scripted message layer and the rows read back with the
// sqlite3 tool: the part and its part pins in one transaction, then its model (with its
// process model) and its symbol through their own deletions and checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KettrinAppFixture.h"
#include "kettrin/PartDeletion.h"
#include "platform/TestSupport.h"

namespace kettrin_test {
namespace {

using platform::Answer;
using platform::testing::Messages;

// Each test adds its own rows to the database the application already has open, calls a deletion,
// then compares the messages shown and the rows left. Helpers pass ids and counts as text, ready
// to be joined into SQL or compared.
class PartDeletionTest : public KettrinAppTest {
 protected:
  void SetUp() override {
    KettrinAppTest::SetUp();
    Start();
    ASSERT_NE(app->GetDatabase(), nullptr);
    // Drops whatever start-up may have shown, so that the tests can compare the complete message
    // list.
    Messages().Clear();
  }
  std::string Value(const std::string& query) {
    // The tool ends its output with a line break; without trimming, "2" would not compare equal
    // and an id would carry the break into the next statement.
    std::string out = Sqlite(database, query);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }
  // The count stays text, so adding two results joins digits: two empty tables give "00", not 0.
  // This reads clearly only while each count is below ten.
  std::string Count(const std::string& table, const std::string& where) {
    return Value("SELECT count(*) FROM " + table + " WHERE " + where + ";");
  }
  // Gives the row just inserted only if it is called before another insert into the same table.
  std::string LastId(const std::string& table) { return Value("SELECT max(id) FROM " + table + ";"); }
  // A Parts row copying another's fields under a name, with the model and symbol given; its id.
  std::string AddPartRow(const std::string& from, const std::string& name,
                         const std::string& modelID, const std::string& symbolID) {
    // The ids go in unquoted as numbers and the names are not escaped. If no part is called what
    // from says, the SELECT yields nothing, no row is added, and the id returned belongs to an
    // older part.
    Sqlite(database, "INSERT INTO Parts (CategoryID, Description, [Device Name], modelID, "
                     "SymbolID, [Sch Name], Keywords) SELECT CategoryID, Description, '" +
                         name + "', " + modelID + ", " + symbolID +
                         ", [Sch Name], Keywords FROM Parts WHERE [Device Name] = '" + from +
                         "';");
    return LastId("Parts");
  }
  // The part pins of a part copied onto another, their model and symbol pins found by name in
  // the new part's model and symbol.
  void CopyPartPins(const std::string& from, const std::string& to) {
    // Here from is a device name but to is an id. The new part must already carry its modelID and
    // SymbolID, and those must have their pins, because each pin is looked up by name under them;
    // a name without a match leaves a null pin id. For a part sharing the model and symbol the
    // look-up ends at the same pins.
    Sqlite(database,
           "INSERT INTO partPins (modelPinID, symbolPinID, packagePins, partID, SymbolBitNum, "
           "type, [group], name) SELECT "
           "(SELECT n.id FROM Pins n WHERE n.parentID = (SELECT modelID FROM Parts WHERE id = " +
               to + ") AND n.name = (SELECT o.name FROM Pins o WHERE o.id = p.modelPinID)), "
                    "(SELECT n.ID FROM Sym_Pins n WHERE n.SymbolID = (SELECT SymbolID FROM Parts "
                    "WHERE id = " +
               to + ") AND n.PinName = (SELECT o.PinName FROM Sym_Pins o WHERE o.ID = "
                    "p.symbolPinID)), packagePins, " +
               to + ", SymbolBitNum, type, [group], name FROM partPins p WHERE partID = (SELECT "
                    "id FROM Parts WHERE [Device Name] = '" +
               from + "');");
  }
  // The rows of the starter's Resistor_generic and its model and symbol, in one line.
  std::string ResistorRows() {
    // Taken before and after a deletion, the line shows in one comparison that the ids still stand
    // and that no pin, model or symbol row was lost.
    return Value("SELECT p.id, p.modelID, p.SymbolID, (SELECT count(*) FROM partPins WHERE "
                 "partID = p.id), (SELECT count(*) FROM SimModels WHERE id = p.modelID), "
                 "(SELECT count(*) FROM Pins WHERE parentID = p.modelID), (SELECT count(*) FROM "
                 "Symbols WHERE id = p.SymbolID), (SELECT count(*) FROM Sym_Pins WHERE SymbolID "
                 "= p.SymbolID) FROM Parts p WHERE [Device Name] = 'Resistor_generic';");
  }
  // Goes through the part's row, so it has to be called while the part still exists.
  std::string ModelName(const std::string& part) {
    return Value("SELECT Name FROM SimModels WHERE id = (SELECT modelID FROM Parts WHERE "
                 "[Device Name] = '" + part + "');");
  }
  std::string SymbolName(const std::string& part) {
    return Value("SELECT [symbol name] FROM Symbols WHERE id = (SELECT SymbolID FROM Parts WHERE "
                 "[Device Name] = '" + part + "');");
  }
  // R2: Resistor_generic under its own name, same model and symbol, its part pins copied.
  std::string AddR2() {
    const std::string id = AddPartRow("Resistor_generic", "R2",
                                      Value("SELECT modelID FROM Parts WHERE [Device Name] = "
                                            "'Resistor_generic';"),
                                      Value("SELECT SymbolID FROM Parts WHERE [Device Name] = "
                                            "'Resistor_generic';"));
    CopyPartPins("Resistor_generic", id);
    return id;
  }
  // P3: a diode part with a model (pins, PrimSimModels row with a class-0 value), process
  // model (with its class-1 values) and symbol (with its pins) of its own. The ids, in order.
  struct Diode {
    // Row ids as text: part in Parts, model in SimModels, prim in PrimSimModels, process in
    // SpiceModel and symbol in Symbols.
    std::string part, model, prim, process, symbol;
  };
  // Rows are added so that each id is known before it is needed: process model, model, the
  // PrimSimModels row joining the two, symbol, and the part last. The sources are model 32 and
  // symbol 16 of the starter.
  Diode AddP3() {
    Diode d;
    Sqlite(database, "INSERT INTO SpiceModel (CategoryID, deviceClassID, modelClassID, modelName, "
                     "sourceID, ModelTypeID) SELECT CategoryID, deviceClassID, modelClassID, "
                     "'DP3', sourceID, ModelTypeID FROM SpiceModel WHERE id = (SELECT "
                     "SpiceModelID FROM PrimSimModels WHERE parentID = 32);");
    d.process = LastId("SpiceModel");
    // For modelClass 1 the ownerID is a SpiceModel id, for class 0 a PrimSimModels id. The two may
    // be the same number, so each query on this table names the class as well as the owner.
    Sqlite(database, "INSERT INTO ParamValues2 (bGiven, bSpecified, floatVal, model_type, "
                     "modelClass, ownerID, paramID, stringVal, valueType, intVal, arrayIndex) "
                     "SELECT bGiven, bSpecified, floatVal, model_type, 1, " +
                         d.process +
                         ", paramID, stringVal, valueType, intVal, arrayIndex FROM ParamValues2 "
                         "WHERE modelClass = 1 AND ownerID = (SELECT SpiceModelID FROM "
                         "PrimSimModels WHERE parentID = 32);");
    Sqlite(database, "INSERT INTO SimModels (Name, [Internal Type], CategoryID) SELECT 'MP3', "
                     "[Internal Type], CategoryID FROM SimModels WHERE id = 32;");
    d.model = LastId("SimModels");
    Sqlite(database, "INSERT INTO Pins (name, num, ord, parentID, active, [group], class, "
                     "direction) SELECT name, num, ord, " +
                         d.model + ", active, [group], class, direction FROM Pins WHERE "
                                   "parentID = 32;");
    Sqlite(database, "INSERT INTO PrimSimModels ([Model Type], parentID, SpiceModelID) SELECT "
                     "[Model Type], " +
                         d.model + ", " + d.process + " FROM PrimSimModels WHERE parentID = 32;");
    d.prim = LastId("PrimSimModels");
    // The model and its PrimSimModels row point at each other, through gutsID and parentID. The
    // model had to be inserted first, without gutsID, and gets it here once the other id is known.
    Sqlite(database, "INSERT INTO ParamValues2 (modelClass, ownerID, paramID, stringVal, "
                     "valueType, bGiven) VALUES (0, " +
                         d.prim + ", 1, '1', 4, 1); UPDATE SimModels SET gutsID = " + d.prim +
                         " WHERE id = " + d.model + ";");
    Sqlite(database, "INSERT INTO Symbols ([symbol name], IsIEEE, description, CategoryID) "
                     "SELECT 'SP3', IsIEEE, description, CategoryID FROM Symbols WHERE id = 16;");
    d.symbol = LastId("Symbols");
    Sqlite(database, "INSERT INTO Sym_Pins (groupID, SymbolID, Pointx, Pointy, bFill, color, "
                     "fillColor, thickness, PinName, drawOrder) SELECT groupID, " +
                         d.symbol +
                         ", Pointx, Pointy, bFill, color, fillColor, thickness, PinName, "
                         "drawOrder FROM Sym_Pins WHERE SymbolID = 16;");
    // Only now do the new model and symbol have their pins, which CopyPartPins needs to find by
    // name.
    d.part = AddPartRow("diode", "P3", d.model, d.symbol);
    CopyPartPins("diode", d.part);
    return d;
  }
};

TEST_F(PartDeletionTest, ACopySharingModelAndSymbolGoesAloneAndNoKeepsTheFile) {
  const std::string r2 = AddR2();
  ASSERT_EQ(Count("partPins", "partID = " + r2), "2");
  const std::string resistor = ResistorRows();
  // Read now, since both names are found through R2's row, which the second deletion removes.
  const std::string model = ModelName("R2"), symbol = SymbolName("R2");

  // Comparing the whole file, byte for byte, shows that answering No writes nothing at all, not
  // merely that the rows look the same.
  const std::string before = ReadWhole(database);
  Messages().Script({Answer::No});
  kettrin::DeletePart("R2", true);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Delete part (R2).  Are you sure?"});
  EXPECT_EQ(ReadWhole(database), before);

  Messages().Clear();
  // One answer is enough: Resistor_generic still uses the model and the symbol, so both are
  // refused with a message instead of a question.
  Messages().Script({Answer::Yes});
  kettrin::DeletePart("r2", true);  // the name is found without case
  EXPECT_EQ(Count("Parts", "id = " + r2), "0");
  EXPECT_EQ(Count("partPins", "partID = " + r2), "0");
  const std::vector<std::string> texts = Messages().Texts();
  ASSERT_GE(texts.size(), 2u);
  // The message repeats the name as the caller typed it, r2, although the row says R2.
  EXPECT_EQ(texts[0], "Delete part (r2).  Are you sure?");
  EXPECT_EQ(texts[1], "Can't delete simulation model (" + model +
                          ").  Used by parts (e.g. Resistor_generic).");
  // Only the second and the last text are fixed, which leaves room for other messages between the
  // model's refusal and the symbol's.
  EXPECT_EQ(texts.back(), "Can't delete symbol (" + symbol +
                              ") because it is used by parts (e.g. Resistor_generic).");
  EXPECT_EQ(ResistorRows(), resistor);
}

TEST_F(PartDeletionTest, APartWithObjectsOfItsOwnTakesThemWithIt) {
  const Diode d = AddP3();
  ASSERT_EQ(Count("partPins", "partID = " + d.part), "2");
  // One answer for each question, in the order asked: part, model, process model, symbol. Nothing
  // else uses the copies, so none of them is refused.
  Messages().Script({Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes});
  kettrin::DeletePart("P3", true);
  EXPECT_EQ(Messages().Texts(),
            (std::vector<std::string>{"Delete part (P3).  Are you sure?",
                                      "Delete model (MP3).  Are you sure?",
                                      "Delete process model.  Are you sure?",
                                      "Delete symbol SP3.  Are you sure?"}));
  EXPECT_EQ(Count("Parts", "id = " + d.part) + Count("partPins", "partID = " + d.part), "00");
  // Four counts joined: the model, its pins, its PrimSimModels row and that row's class-0 value.
  EXPECT_EQ(Count("SimModels", "id = " + d.model) + Count("Pins", "parentID = " + d.model) +
                Count("PrimSimModels", "id = " + d.prim) +
                Count("ParamValues2", "modelClass = 0 AND ownerID = " + d.prim),
            "0000");
  EXPECT_EQ(Count("SpiceModel", "id = " + d.process) +
                Count("ParamValues2", "modelClass = 1 AND ownerID = " + d.process),
            "00");
  EXPECT_EQ(Count("Symbols", "id = " + d.symbol) + Count("Sym_Pins", "SymbolID = " + d.symbol),
            "00");
  // The starter's own diode is untouched.
  EXPECT_EQ(Count("SimModels", "id = 32") + Count("Parts", "[Device Name] = 'diode'"), "11");
}

TEST_F(PartDeletionTest, PartOnlyKeepsModelAndSymbol) {
  const Diode d = AddP3();
  Messages().Script({Answer::Yes});
  kettrin::DeletePartOnly("P3", true);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Delete part (P3).  Are you sure?"});
  EXPECT_EQ(Count("Parts", "id = " + d.part) + Count("partPins", "partID = " + d.part), "00");
  // The digits are, in order, one model, two pins, one process model, one symbol and two symbol
  // pins, which is all that AddP3 made for them.
  EXPECT_EQ(Count("SimModels", "id = " + d.model) + Count("Pins", "parentID = " + d.model) +
                Count("SpiceModel", "id = " + d.process) + Count("Symbols", "id = " + d.symbol) +
                Count("Sym_Pins", "SymbolID = " + d.symbol),
            "12112");
}

TEST_F(PartDeletionTest, AnUnknownPartAndAFailingDeletionChangeNothing) {
  const std::string before = ReadWhole(database);
  // No answer is scripted, as an unknown name is reported before any question is asked.
  kettrin::DeletePart("NOSUCH", true);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Error in deleting part NOSUCH"});
  EXPECT_EQ(ReadWhole(database), before);

  // A name made to look like a condition names no part.
  Messages().Clear();
  kettrin::DeletePart("x' OR '1'='1", false);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Error in deleting part x' OR '1'='1"});

  const std::string r2 = AddR2();
  // RAISE(ABORT) undoes only the failing statement and leaves the transaction open. Part pins
  // already deleted in it come back only if the deletion rolls the transaction back.
  Sqlite(database, "CREATE TRIGGER keep_parts BEFORE DELETE ON Parts BEGIN SELECT "
                   "RAISE(ABORT, 'kept'); END;");
  Messages().Clear();
  // With false the part is deleted without a question, so the failure's message is the only one
  // expected.
  kettrin::DeletePart("R2", false);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"exception in DeletePart"});
  EXPECT_EQ(Count("Parts", "id = " + r2), "1");
  // Both pins must remain along with the part; a part left without them would mean that half of
  // the deletion was kept.
  EXPECT_EQ(Count("partPins", "partID = " + r2), "2");
}

TEST_F(PartDeletionTest, APartWhoseModelIsGoneIsStillDeleted) {
  const Diode d = AddP3();
  // Removes the model's row alone, so the part still carries a modelID that leads nowhere.
  Sqlite(database, "DELETE FROM SimModels WHERE id = " + d.model + ";");
  Messages().Script({Answer::Yes, Answer::Yes});
  kettrin::DeletePart("P3", true);
  EXPECT_EQ(Count("Parts", "id = " + d.part) + Count("partPins", "partID = " + d.part), "00");
  // The fragment occurs both in the question "Delete model (MP3)" and in the refusal "simulation
  // model (MP3)", so finding it nowhere rules out either one for the missing model.
  for (const std::string& text : Messages().Texts())
    EXPECT_EQ(text.find("model (MP3)"), std::string::npos) << text;
}

}  // namespace
}  // namespace kettrin_test
