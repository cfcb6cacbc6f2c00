// Parameterised-subcircuit definitions under the library editor's rules, on a copy of the
// starter parts database, rows read back with the sqlite3 tool: the store's rows and the
// restores, every refusal leaving the file as it was, the merges, the duplicate parameter rows
// under the message-box switch, and the archive form.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LibraryModelSupport.h"
#include "StarterDatabaseCopy.h"
#include "kettrin/KettrinContext.h"
#include "platform/Archive.h"
#include "platform/TestSupport.h"
#include "skemora/ClassRegistry.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/ModelsContext.h"
#include "skemora/testing/ParamSubDefinitions.h"

namespace kettrin {
namespace {

using platform::testing::Messages;
using skemora::CParamSubModelType;
using skemora::paramsubtest::MakeDefinition;

// The text names only r and c in braces. tau never appears in it, which fits its role as an output
// with no default.
constexpr const char* kRclowText = ".subckt rclow in out gnd\nR1 in out {r}\nC1 out gnd {c}\n.ends\n";
// In decimal this is 8196, the Type value that DuplicateParameters writes in its raw INSERT, so
// the two have to change together.
constexpr int kRclowFlags = 0x2004;

using testing::Held;
using testing::Hold;

// RCLOW: r (slot 0) and c (slot 1) inputs, slot 2 empty, tau (slot 3) an output.
Held<CParamSubModelType> RclowDefinition(const std::string& name = "rclow") {
  // The empty braces leave slot 2 without a parameter. Slot numbers therefore run 0, 1, 3, and a
  // store or restore that closed the gap would move tau to index 2.
  Held<CParamSubModelType> d = Hold(MakeDefinition(name, kRclowText,
                               {{"r", "1k", kRclowFlags}, {"c", "1n", kRclowFlags}, {}, {"tau", "", 0x4, false}}));
  // The slot list above only turns the input mark off for tau. The output mark is set by hand, and
  // the stored row is expected to show isInput 0 and isOutput 1.
  d->params[3]->isOutput = 1;
  return d;
}

// Works on the copy of the database that the base class provides, through its Sql and path.
// Expected row ids are taken from a store and not written as constants, so they don't depend on
// what the starter database holds.
class ParamSubDefinitions : public testing::StarterDatabaseCopy {
 protected:
  // Drops the one newline that ends the sqlite3 tool's output, so a single row compares as a plain
  // value such as "1,edited". Newlines between several rows stay, and empty output is returned as
  // it is, since back() needs a non-empty string.
  std::string One(const std::string& query) {
    std::string out = Sql(query);
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // RCLOW stored as new; its row id.
  int StoredRclow() {
    Held<CParamSubModelType> d = RclowDefinition("RCLOW");
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and can't be used in a
    // function that returns int.
    EXPECT_EQ(d->StoreDB(2), 1);
    return d->modelID;
  }
  // A reference to the context's own list, so a test can clear it between steps as well as read
  // it.
  std::vector<std::string>& Report() { return KettrinContext::Get().MergeReport(); }
};

TEST_F(ParamSubDefinitions, ANewDefinitionWritesItsRowAndItsParameterRowsAndRestoresByIdAndName) {
  Held<CParamSubModelType> d = RclowDefinition();
  ASSERT_EQ(d->StoreDB(2), 1);
  EXPECT_TRUE(Messages().messages.empty());
  const std::string id = One("SELECT id FROM [Param Sub Defn] WHERE name = 'rclow';");
  EXPECT_EQ(std::to_string(d->modelID), id);
  // The object's name is upper case after the store, while the row read next keeps the spelling it
  // was given, "rclow".
  EXPECT_EQ(d->name, "RCLOW");
  EXPECT_EQ(One("SELECT name, description FROM [Param Sub Defn] WHERE id = " + id + ";"),
            "rclow,rclow model");
  // Three rows for four slots: the empty slot 2 writes none, and tau keeps index 3. That gap in
  // arrayIndex is what lets a restore put the empty slot back.
  EXPECT_EQ(Sql("SELECT Name, [Model Type], [Model ID], arrayIndex, isInput, isOutput FROM "
                "ParamDefn WHERE [Model ID] = " + id + " AND [Model Type] = 'ParamSub' ORDER BY arrayIndex;"),
            "r,ParamSub," + id + ",0,1,0\nc,ParamSub," + id + ",1,1,0\ntau,ParamSub," + id + ",3,0,1\n");

  // Shared by both restores. An ASSERT that fails in here leaves only the lambda, and the test
  // goes on with its next statement.
  const auto expectRclow = [&](const CParamSubModelType& r) {
    EXPECT_EQ(std::to_string(r.modelID), id);
    EXPECT_EQ(r.subText, kRclowText);
    // Has to be fatal, as the lines below index slots up to 3.
    ASSERT_EQ(r.params.size(), 4u);
    EXPECT_EQ(r.params[2], nullptr);
    for (int slot : {0, 1, 3}) {
      ASSERT_NE(r.params[slot], nullptr) << slot;
      EXPECT_EQ(r.params[slot]->ownerModelID, d->modelID) << slot;
      EXPECT_EQ(r.params[slot]->arrayIndex, slot);
    }
    EXPECT_EQ(r.params[3]->name, "tau");
  };
  CParamSubModelType byID;
  ASSERT_EQ(byID.RestoreDB(std::int64_t{d->modelID}), 1);
  expectRclow(byID);
  CParamSubModelType byName;
  // The row holds "rclow", so finding it by "RCLOW" shows that the lookup ignores letter case.
  ASSERT_EQ(byName.RestoreByName("RCLOW"), 1);
  expectRclow(byName);

  CParamSubModelType unknown;
  // The name is set beforehand to show that a lookup which finds nothing returns 0 and leaves the
  // object's name alone, with no message.
  unknown.name = "KEEP";
  EXPECT_EQ(unknown.RestoreByName("nothing"), 0);
  EXPECT_EQ(unknown.name, "KEEP");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ParamSubDefinitions, ANameWithAQuoteStoresRestoresAndIsFound) {
  Held<CParamSubModelType> d = RclowDefinition("o'brien");
  ASSERT_EQ(d->StoreDB(2), 1);
  // Within an SQL literal a quote is written twice, so this looks for the plain name o'brien. A
  // store that doubled the quote in the value itself would give a count of 0.
  EXPECT_EQ(One("SELECT count(*) FROM [Param Sub Defn] WHERE name = 'o''brien';"), "1");
  CParamSubModelType back;
  ASSERT_EQ(back.RestoreByName("O'BRIEN"), 1);
  EXPECT_EQ(back.modelID, d->modelID);
  EXPECT_EQ(back.params.size(), 4u);
  Held<CParamSubModelType> again = RclowDefinition("o'brien");
  // The check for an existing name has to cope with the quote as well: a second store as new finds
  // the first row and returns 0.
  EXPECT_EQ(again->StoreDB(2), 0);
}

// Each refusal leaves the file as it was, byte for byte, after its one message.
TEST_F(ParamSubDefinitions, EveryRefusalShowsItsMessageAndLeavesTheFileAsItWas) {
  const int rclow = StoredRclow();
  Held<CParamSubModelType> high = RclowDefinition("RCHIGH");
  ASSERT_EQ(high->StoreDB(2), 1);
  // Taken after both definitions are in, so it is the state that each case below must leave
  // behind.
  const std::string before = testing::FileBytes(path);

  struct Case {
    const char* what;
    std::string name;
    std::int32_t id;
    std::int16_t mode;
    bool declined;
    std::string message;
  };
  // Modes 2 and 1 are the store as new and the edit. "rchigh" differs in case from the stored
  // RCHIGH and still counts as taken, and that refusal comes without the rename question. NOWHERE
  // with 9999 fails both by id and by name. RCNEW is a free name, so only its mode 3 can be the
  // reason for the refusal.
  const std::vector<Case> cases = {
      {"new on a stored name", "RCLOW", -1, 2, false,
       "Parameterized Subcircuit Model Definition RCLOW with requested new name already exists.  "
       "Can't continue with save"},
      {"renamed to a stored name", "rchigh", rclow, 1, false,
       "Parameterized Subcircuit Model Definition with new name already exists.  Can't continue "
       "with save."},
      {"renamed, the question declined", "RCFREE", rclow, 1, true,
       "Parameterized Subcircuit Model Definition name has changed.  Continue with save?\n"},
      {"edited without a row", "NOWHERE", 9999, 1, false, "Record not found to edit."},
      {"an invalid mode", "RCLOW", rclow, 5, false, "Invalid edit mode"},
      {"another invalid mode", "RCNEW", -1, 3, false, "Invalid edit mode"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Messages().Clear();
    // Only the declined rename scripts an answer, since it is the one case expected to ask.
    if (c.declined) Messages().Script({platform::Answer::No});
    Held<CParamSubModelType> d = RclowDefinition(c.name);
    d->modelID = c.id;
    // Differs from the stored description, so a write that slipped through would change the file's
    // bytes.
    d->description = "changed";
    EXPECT_EQ(d->StoreDB(c.mode), 0);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{c.message});
    // A refused store must not hand out an id or swap the one it was given: -1 stays -1 and 9999
    // stays 9999.
    EXPECT_EQ(d->modelID, c.id);
    EXPECT_EQ(testing::FileBytes(path), before);
  }
}

TEST_F(ParamSubDefinitions, AnEditFindsItsRowByIdOrByNameWithoutAQuestion) {
  const int rclow = StoredRclow();
  // Only the letter case differs from the stored name: no question.
  Held<CParamSubModelType> edited = RclowDefinition("rclow");
  edited->modelID = rclow;
  edited->description = "edited";
  ASSERT_EQ(edited->StoreDB(1), 1);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(One("SELECT count(*), description FROM [Param Sub Defn] WHERE id = " +
                std::to_string(rclow) + ";"),
            "1,edited");

  // A deleted id: the row of the name is edited and its id taken.
  Held<CParamSubModelType> lost = RclowDefinition("RCLOW");
  // No row has this id, so the edit has to fall back on the name. The object then takes the id of
  // the row it found.
  lost->modelID = rclow + 500;
  // Shows that the parameter rows are written under the id that was found. Had they gone to rclow
  // + 500, the query below would still read 1k.
  lost->params[0]->defValue = "2k";
  ASSERT_EQ(lost->StoreDB(1), 1);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(lost->modelID, rclow);
  // A count of 1 rules out that the lost id led to a second row being inserted.
  EXPECT_EQ(One("SELECT count(*) FROM [Param Sub Defn] WHERE name = 'rclow';"), "1");
  EXPECT_EQ(One("SELECT [default value] FROM ParamDefn WHERE [Model Type] = 'ParamSub' AND "
                "arrayIndex = 0 AND [Model ID] = " + std::to_string(rclow) + ";"),
            "2k");

  // Renamed to a free name, Yes: the row takes the new name.
  Messages().Script({platform::Answer::Yes});
  Held<CParamSubModelType> renamed = RclowDefinition("RCLOW2");
  renamed->modelID = rclow;
  ASSERT_EQ(renamed->StoreDB(1), 1);
  EXPECT_EQ(One("SELECT name FROM [Param Sub Defn] WHERE id = " + std::to_string(rclow) + ";"),
            "RCLOW2");
}

TEST_F(ParamSubDefinitions, MergesReportTheirConflictsAndModeTenAsks) {
  StoredRclow();
  const std::string before = testing::FileBytes(path);
  Held<CParamSubModelType> kept = RclowDefinition("RCLOW");
  kept->description = "merged";
  // In mode 8 a name that is already stored is a conflict: the store returns 0, adds a line to the
  // report and writes nothing.
  EXPECT_EQ(kept->StoreDB(8), 0);
  EXPECT_EQ(Report(),
            std::vector<std::string>{"Parameterized Subcircuit Model Definition conflict: RCLOW"});
  EXPECT_EQ(testing::FileBytes(path), before);

  // Emptied so that the next checks see only their own lines. The exact comparison after the first
  // mode 10 store relies on it.
  Report().clear();
  Held<CParamSubModelType> fresh = RclowDefinition("RCNEW");
  ASSERT_EQ(fresh->StoreDB(8), 1);
  EXPECT_TRUE(Report().empty());
  EXPECT_EQ(One("SELECT count(*) FROM ParamDefn WHERE [Model Type] = 'ParamSub' AND [Model ID] = " +
                std::to_string(fresh->modelID) + ";"),
            "3");
  // A new baseline, because storing RCNEW has changed the file since the first one.
  const std::string withNew = testing::FileBytes(path);

  std::vector<std::string> asked;
  bool replace = false;
  // Stands in for the question to the user. It notes what was asked and answers with the current
  // value of replace, which is captured by reference so the test can switch the answer between two
  // stores.
  KettrinContext::Get().askMergeConflict = [&](const std::string& itemType,
                                               const std::string& name, int&) {
    asked.push_back(itemType + "/" + name);
    return replace;
  };
  Held<CParamSubModelType> askedOne = RclowDefinition("RCLOW");
  askedOne->params[1]->defValue = "10n";
  // Store takes the mode by reference, so it needs a variable. This asker leaves its int alone,
  // the mode stays 10, and the second Store asks again; hence two entries in asked.
  std::int16_t mode = 10;
  EXPECT_EQ(askedOne->Store(mode), 0);
  EXPECT_EQ(Report(), std::vector<std::string>{"Parameterized Subcircuit Model Definition conflict: "
                                               "RCLOW (Parameterized Subcircuit Model Definition "
                                               "was not modified)"});
  EXPECT_EQ(testing::FileBytes(path), withNew);
  replace = true;
  EXPECT_EQ(askedOne->Store(mode), 1);
  // The report keeps growing, so only its last line belongs to this store.
  EXPECT_EQ(Report().back(),
            "Parameterized Subcircuit Model Definition conflict: RCLOW (Parameterized Subcircuit "
            "Model Definition was modified anyway)");
  EXPECT_EQ(asked, (std::vector<std::string>{"Parameterized Subcircuit Model Definition/RCLOW",
                                             "Parameterized Subcircuit Model Definition/RCLOW"}));
  // The parameter rows were written again, one per definition.
  EXPECT_EQ(Sql("SELECT Name, [default value] FROM ParamDefn WHERE [Model Type] = 'ParamSub' AND "
                "[Model ID] = " + std::to_string(askedOne->modelID) + " ORDER BY arrayIndex;"),
            "r,1k\nc,10n\ntau,\n");

  Held<CParamSubModelType> replaced = RclowDefinition("RCLOW");
  replaced->description = "replaced";
  // Mode 7 overwrites the stored definition and still reports the conflict, in a wording of its
  // own.
  EXPECT_EQ(replaced->StoreDB(7), 1);
  EXPECT_EQ(Report().back(),
            "Parameterized Subcircuit Model Definition conflict: RCLOW (model was modified anyway)");
  // The count guards against a replacement that adds a second row next to the old one.
  EXPECT_EQ(One("SELECT count(*), description FROM [Param Sub Defn] WHERE name = 'rclow';"),
            "1,replaced");
  EXPECT_TRUE(Messages().messages.empty());
}

// The asker may turn mode 10 into a merge mode for the items that follow.
TEST_F(ParamSubDefinitions, TheAnswerToModeTenCanChangeTheModeForWhatFollows) {
  StoredRclow();
  KettrinContext::Get().askMergeConflict = [](const std::string&, const std::string&, int& m) {
    m = 8;
    return false;
  };
  Held<CParamSubModelType> d = RclowDefinition("RCLOW");
  std::int16_t mode = 10;
  EXPECT_EQ(d->Store(mode), 0);
  // The asker set its int to 8, and the store passed that back through the caller's 16-bit mode. A
  // loop that reuses the variable would thus merge the next item without asking.
  EXPECT_EQ(mode, 8);
}

// Adds a second row for index 1 of RCLOW, named c2, beside the stored c. Plain SQL is used because
// a definition holds one parameter per slot and so couldn't write such a pair itself.
class DuplicateParameters : public ParamSubDefinitions {
 protected:
  void SetUp() override {
    // The base SetUp has to come first: the store and the INSERT below need the database copy.
    ParamSubDefinitions::SetUp();
    id = StoredRclow();
    Sql("INSERT INTO ParamDefn (Name, [default value], [Model Type], [Model ID], arrayIndex, Type, "
        "isInput) VALUES ('c2', '2n', 'ParamSub', " + std::to_string(id) + ", 1, 8196, 1);");
    // Log and messages start empty, so what a test finds there comes from its own restore.
    KettrinContext::Get().errorLog.Empty();
    Messages().Clear();
  }
  std::string Log() { return KettrinContext::Get().errorLog.GetText(); }
  int id = -1;
};

TEST_F(DuplicateParameters, TheFirstRowOfAnIndexIsKeptAndTheOtherShownWhileBoxesAreOn) {
  const std::string message = "Parameter c2 for process model definition RCLOW exists in duplicate.";
  for (bool boxes : {true, false}) {
    SCOPED_TRACE(boxes);
    KettrinContext::Get().messageBoxes = boxes;
    KettrinContext::Get().errorLog.Empty();
    Messages().Clear();
    CParamSubModelType d;
    // A duplicate row is reported but doesn't fail the restore.
    ASSERT_EQ(d.RestoreByName("RCLOW"), 1);
    ASSERT_EQ(d.params.size(), 4u);
    EXPECT_EQ(d.params[1]->name, "c");
    EXPECT_EQ(d.params[1]->defValue, "1n");
    // The switch governs the message box only; the log line is expected in both rounds.
    EXPECT_EQ(Messages().Texts(), boxes ? std::vector<std::string>{message} : std::vector<std::string>{});
    EXPECT_NE(Log().find(message), std::string::npos) << Log();
  }
}

TEST_F(DuplicateParameters, RestoringIntoADefinitionThatHoldsItsParametersReportsEveryRow) {
  KettrinContext::Get().messageBoxes = false;
  CParamSubModelType d;
  ASSERT_EQ(d.RestoreByName("RCLOW"), 1);
  // The first restore has already logged c2. Without emptying the log, that line could satisfy the
  // c2 check below.
  KettrinContext::Get().errorLog.Empty();
  // Slots 0, 1 and 3 are still filled from the first restore, so each of the four rows meets a
  // taken slot and is reported, even r, c and tau.
  d.RestoreParams(d.modelID);
  for (const char* name : {"r", "c", "tau", "c2"})
    EXPECT_NE(Log().find(std::string("Parameter ") + name +
                         " for process model definition RCLOW exists in duplicate."),
              std::string::npos)
        << name << "\n" << Log();
  EXPECT_EQ(d.params.size(), 4u);
}

// A plain TEST with no fixture, as the archive round trip stays in memory and needs no database.
TEST(ParamSubDefinitionArchive, RclowReadsBackWithItsEmptySlotAndEachDefinitionOwnedByIt) {
  Held<CParamSubModelType> d = RclowDefinition("RCLOW");
  d->modelID = 41;
  d->description = "RC low pass";
  d->reservedWord = 7;
  for (const auto& p : d->params)
    if (p) p->modelID = -1;
  platform::Archive out;
  out.WriteObject(d.get());
  // The reader gets the class registry so that it can create the object from the class recorded in
  // the bytes.
  platform::Archive in(out.Bytes(), &skemora::ClassRegistry::Instance());
  auto* read = skemora::ReadObjectOf<CParamSubModelType>(in);
  ASSERT_NE(read, nullptr);
  Held<CParamSubModelType> back = Hold(read);
  // Nothing may be left over; a remainder would mean that reading and writing disagree on the
  // layout.
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(back->modelID, 41);
  EXPECT_EQ(back->name, "RCLOW");
  EXPECT_EQ(back->description, "RC low pass");
  EXPECT_EQ(back->subText, kRclowText);
  EXPECT_EQ(back->reservedWord, 7);
  ASSERT_EQ(back->params.size(), 4u);
  EXPECT_EQ(back->params[2], nullptr);
  for (int slot : {0, 1, 3}) {
    ASSERT_NE(back->params[slot], nullptr) << slot;
    // The parameters went in with modelID -1, so 41 can only come from the definition that owns
    // them.
    EXPECT_EQ(back->params[slot]->modelID, 41) << slot;
    EXPECT_EQ(back->params[slot]->name, d->params[slot]->name);
    EXPECT_EQ(back->params[slot]->defValue, d->params[slot]->defValue);
    EXPECT_EQ(back->params[slot]->isInput, d->params[slot]->isInput);
  }
  EXPECT_FALSE(back->IsDifferent(*d));
}

}  // namespace
}  // namespace kettrin
