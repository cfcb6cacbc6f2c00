// Packages stored in and restored from a real parts database file, their rows read back
// through a second connection: the store modes and their refusals, the alias and pad rows,
// rollbacks, the restore by name and by alias.
#include <gtest/gtest.h>

#include "PackageStoreFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageStore.h"
#include "platform/TestSupport.h"

namespace {

using namespace packagestoretest;
using platform::Answer;
using platform::testing::Messages;
namespace db = platform::db;
using skemora::CPackage;

class PackageStoreTest : public PackageStoreFixture {
 protected:
  // DIP8 stored new, with an Eagle alias of library "ref.lbr" and pads 1, -, A3 (primary).
  std::unique_ptr<CPackage> StoreDip8WithAlias() {
    auto package = MakeDip8();
    package->AddAlias(MakeAlias("Eagle", "DIL8", {"1", "-", "A3"}, "ref.lbr", true));
    // StoreDB takes the mode by reference and can change it, so it needs a variable rather than
    // the constant itself.
    int mode = kettrin::kPackageEditNew;
    // A gtest ASSERT returns without a value and would not compile in a function that returns the
    // package, hence EXPECT.
    EXPECT_TRUE(kettrin::StoreDB(*package, mode));
    return package;
  }
  // Returned by reference so that a test can also clear the list between stores.
  std::vector<std::string>& Conflicts() { return kettrin::KettrinContext::Get().g_mergeConflicts; }
};

TEST_F(PackageStoreTest, ANewPackageWritesItsRowAliasAndPadRowsAndReadsBack) {
  auto package = StoreDip8WithAlias();
  EXPECT_TRUE(Messages().messages.empty());
  const std::vector<Row> rows = Rows("PackageNew");
  ASSERT_EQ(rows.size(), 1u);
  // The store writes the new row's id back into the package, which later edits of the same object
  // depend on.
  EXPECT_EQ(package->m_dbID, rows[0].at("id").AsInt64());
  EXPECT_EQ(rows[0].at("Name").AsText(), "DIP8");
  EXPECT_EQ(rows[0].at("SymbolName").AsText(), "DIP8SYM");
  EXPECT_EQ(rows[0].at("SymbolID").AsInt64(), 3);
  EXPECT_EQ(rows[0].at("nPins").AsInt64(), 8);

  const std::vector<Row> aliases = Rows("PackageAlias");
  ASSERT_EQ(aliases.size(), 1u);
  // Language and library share one column, joined by two slashes: "Eagle" and "ref.lbr" become
  // "Eagle//ref.lbr". The restore below has to split them again.
  EXPECT_EQ(aliases[0].at("PCB_Language").AsText(), "Eagle//ref.lbr");
  EXPECT_EQ(aliases[0].at("Alias").AsText(), "DIL8");
  // The primary flag is kept in the confidence column, true as 1, and comes back as m_isDefault.
  EXPECT_EQ(aliases[0].at("confidence").AsInt64(), 1);
  EXPECT_TRUE(aliases[0].at("remapping_needed").AsBool());
  EXPECT_EQ(aliases[0].at("packageID").AsInt64(), package->m_dbID);
  const std::vector<Row> pads = Rows("Pin_remap", db::Condition::Eq("AliasID", aliases[0].at("ID").AsInt64()));
  ASSERT_EQ(pads.size(), 3u);
  for (std::size_t i = 0; i < pads.size(); ++i) {
    // A pad's source name is its zero-based position in the list written as text, so "A3", the
    // third pad, is stored under "2". The "-" entry gets a row like the others, which keeps the
    // later positions right.
    EXPECT_EQ(pads[i].at("sourcePinName").AsText(), std::to_string(i));
    EXPECT_EQ(pads[i].at("DestPinName").AsText(), (std::vector<std::string>{"1", "-", "A3"}[i]));
  }

  CPackage back;
  ASSERT_TRUE(kettrin::RestoreDB(back, "DIP8"));
  EXPECT_EQ(back.m_dbID, package->m_dbID);
  EXPECT_EQ(back.m_symbolName, "DIP8SYM");
  EXPECT_EQ(back.m_nPins, 8);
  ASSERT_EQ(back.Aliases().size(), 1u);
  const skemora::CPackageAlias& alias = *back.Aliases()[0];
  EXPECT_EQ(alias.m_pcbLanguage, "Eagle");
  EXPECT_EQ(alias.m_pcbLibrary, "ref.lbr");
  EXPECT_TRUE(alias.m_isDefault);
  EXPECT_EQ(alias.m_remapPins, (std::vector<std::string>{"1", "-", "A3"}));
  // The pin number counts from one, so "A3" at index 2 answers "3". The library is asked for as
  // "ref" although it is stored as "ref.lbr".
  EXPECT_EQ(back.GetPinNumberOfPad("Eagle", "ref", "A3"), "3");
}

TEST_F(PackageStoreTest, PadRowsWithAGapReadBackWithAnEmptyEntry) {
  auto package = StoreDip8WithAlias();
  const std::int64_t aliasID = Rows("PackageAlias")[0].at("ID").AsInt64();
  // Removes the middle pad row and leaves positions 0 and 2. Entries must be placed by their
  // stored position: appending them in row order would move "A3" to index 1 and assign it to the
  // wrong pin.
  Sql("DELETE FROM Pin_remap WHERE sourcePinName = '1'");
  skemora::CPackageAlias alias;
  ASSERT_TRUE(kettrin::RestorePinMap(alias, aliasID));
  EXPECT_EQ(alias.m_remapPins, (std::vector<std::string>{"1", "", "A3"}));
}

TEST_F(PackageStoreTest, ALongDescriptionIsKeptAsItsFirstHundredCharacters) {
  auto package = MakeDip8();
  package->m_description = std::string(150, 'd');
  int mode = kettrin::kPackageEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*package, mode));
  EXPECT_EQ(Rows("PackageNew")[0].at("Description").AsText(), std::string(100, 'd'));
  // The object in memory is shortened along with the row, so both still agree after the store.
  EXPECT_EQ(package->m_description, std::string(100, 'd'));

  // A character across the cut goes whole.
  auto accented = MakeDip8("DIP8E");
  // The accented letter takes two bytes in UTF-8, at byte offsets 99 and 100. A cut after 100
  // bytes would keep half of it, so the expected result is 99 bytes long.
  accented->m_description = std::string(99, 'd') + "\xC3\xA9" + "more";
  ASSERT_TRUE(kettrin::StoreDB(*accented, mode));
  EXPECT_EQ(accented->m_description, std::string(99, 'd'));
}

TEST_F(PackageStoreTest, RefusalsShowTheirMessageOrLineAndWriteNothing) {
  StoreDip8WithAlias();
  // Taken after the first store; each refusal below must leave exactly this state.
  const std::string before = DumpPackageTables();
  struct Case {
    const char* what;
    int mode;
    std::string message, conflict;
  };
  const std::vector<Case> cases = {
      {"new on a taken name", kettrin::kPackageEditNew,
       "Package with requested new name DIP8 already exists.  Can't continue with save.", ""},
      {"merge keep", kettrin::kPackageMergeKeep, "", "Package conflict: DIP8 (Package was not modified)"},
      {"an unknown mode", 4, "Invalid edit mode", ""},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    Conflicts().clear();
    // The incoming package differs from the stored one in description and alias, so a write of
    // either would show in the dump.
    auto other = MakeDip8();
    other->m_description = "changed";
    other->AddAlias(MakeAlias("cadstar", "X", {"9"}));
    // The case is const and StoreDB needs a changeable mode, so each round works on its own copy.
    int mode = c.mode;
    EXPECT_FALSE(kettrin::StoreDB(*other, mode)) << c.what;
    // A refused package keeps the id -1 of one that was not stored; it must not take over the id
    // of the row it collided with.
    EXPECT_EQ(other->m_dbID, -1) << c.what;
    if (c.message.empty()) {
      EXPECT_TRUE(Messages().messages.empty()) << c.what;
    } else {
      ASSERT_EQ(Messages().Texts(), std::vector<std::string>{c.message}) << c.what;
    }
    // A refusal is told in one of two places: merge keep adds a conflict line without a message,
    // the other two cases show a message without a conflict line.
    EXPECT_EQ(Conflicts(), c.conflict.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.conflict})
        << c.what;
    EXPECT_EQ(DumpPackageTables(), before) << c.what;
  }
}

TEST_F(PackageStoreTest, MergeAskAnsweredYesToAllReplacesAndSwitchesToReplace) {
  auto stored = StoreDip8WithAlias();
  // Stands in for the user's answer. The callback reports its choice by writing the mode it was
  // handed and returning true.
  kettrin::KettrinContext::Get().askMergeConflict = [](const std::string& type, const std::string& name, int& mode) {
    EXPECT_EQ(type, "Package");
    EXPECT_EQ(name, "DIP8");
    mode = kettrin::kPackageMergeReplace;
    return true;
  };
  auto incoming = MakeDip8();
  incoming->m_description = "from another database";
  // An id brought along from another database means nothing here. The store must find the row by
  // name and replace 77 with the id of the row already in this file.
  incoming->m_dbID = 77;
  int mode = kettrin::kPackageMergeAsk;
  ASSERT_TRUE(kettrin::StoreDB(*incoming, mode));
  // The choice made in the callback reaches the caller's own variable, so a caller that passes the
  // same variable on to its next store hands over replace instead of ask.
  EXPECT_EQ(mode, kettrin::kPackageMergeReplace);
  EXPECT_EQ(Conflicts(), std::vector<std::string>{"Package conflict: DIP8 (Package was modified anyway)"});
  const std::vector<Row> rows = Rows("PackageNew");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].at("Description").AsText(), "from another database");
  EXPECT_EQ(incoming->m_dbID, stored->m_dbID);
  // Replacing swaps the alias list as a whole instead of merging it: the stored alias and its
  // three pad rows go because the incoming package brings no alias.
  EXPECT_EQ(Count("PackageAlias"), 0);  // the incoming package has none
  EXPECT_EQ(Count("Pin_remap"), 0);
}

TEST_F(PackageStoreTest, RenamesAskAndRefuseATakenName) {
  auto dip8 = StoreDip8WithAlias();
  auto so8 = MakeDip8("SO8");
  int mode = kettrin::kPackageEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*so8, mode));
  const std::string before = DumpPackageTables();

  // No to the question changes nothing.
  Messages().Clear();
  // Queues the answer that the question raised by the next store will receive.
  Messages().Script({Answer::No});
  dip8->m_name = "DIP8W";
  mode = kettrin::kPackageEditExisting;
  EXPECT_FALSE(kettrin::StoreDB(*dip8, mode));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Package name has changed.  Continue with save?"});
  EXPECT_EQ(DumpPackageTables(), before);

  // A taken name refuses at once.
  Messages().Clear();
  // The other package is stored as "SO8", so the check for a taken name has to ignore case. The
  // refusal is the one message expected, which shows that the rename question is not asked first.
  dip8->m_name = "so8";
  EXPECT_FALSE(kettrin::StoreDB(*dip8, mode));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Package record with new name already exists.  Can't continue with save."});
  EXPECT_EQ(DumpPackageTables(), before);

  // Yes renames the row in place, its aliases kept.
  Messages().Clear();
  Messages().Script({Answer::Yes});
  dip8->m_name = "DIP8W";
  // Kept for comparison: a rename done as delete and insert could give a new id and cut the
  // aliases off from their package.
  const std::int32_t id = dip8->m_dbID;
  ASSERT_TRUE(kettrin::StoreDB(*dip8, mode));
  EXPECT_EQ(dip8->m_dbID, id);
  ASSERT_EQ(Count("PackageNew", db::Condition::Eq("Name", "DIP8W")), 1);
  EXPECT_EQ(Count("PackageNew", db::Condition::Eq("Name", "DIP8")), 0);
  // Aliases point to their package by id, so they are counted by id and not by the new name.
  EXPECT_EQ(Count("PackageAlias", db::Condition::Eq("packageID", std::int64_t{id})), 1);
}

TEST_F(PackageStoreTest, EditingADeletedRowIsAborted) {
  auto package = StoreDip8WithAlias();
  // Removes the row behind the attached connection while the package object still holds its old
  // id.
  Sql("DELETE FROM PackageNew");
  Messages().Clear();
  int mode = kettrin::kPackageEditExisting;
  EXPECT_FALSE(kettrin::StoreDB(*package, mode));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Package record not found.  Edit will be aborted."});
  // An edit must not fall back to inserting the package again under a new row.
  EXPECT_EQ(Count("PackageNew"), 0);
}

TEST_F(PackageStoreTest, ADroppedAliasTakesItsPadRowsAlong) {
  auto package = StoreDip8WithAlias();
  // Read before the store, since the alias row that carries this id is about to go.
  const std::int64_t oldID = Rows("PackageAlias")[0].at("ID").AsInt64();
  package->ClearAliases();
  package->AddAlias(MakeAlias("cadstar", "X", {"P1"}));
  int mode = kettrin::kPackageEditExisting;
  ASSERT_TRUE(kettrin::StoreDB(*package, mode));
  EXPECT_EQ(Count("Pin_remap", db::Condition::Eq("AliasID", oldID)), 0);
  // One row in total is the single pad "P1" of the new alias; the count would be higher if the old
  // pads had survived under some other id.
  EXPECT_EQ(Count("Pin_remap"), 1);
}

// Name and language together do not identify an alias row. A store that looked the new row up by
// these two could hang both pad lists on one alias; the lists differ in length and content so that
// such a mix-up shows.
TEST_F(PackageStoreTest, TwoAliasesOfOneNameAndLanguageKeepTheirOwnPadLists) {
  auto package = MakeDip8();
  package->AddAlias(MakeAlias("Eagle", "SO8", {"A", "B"}));
  package->AddAlias(MakeAlias("Eagle", "SO8", {"C", "D", "E"}));
  int mode = kettrin::kPackageEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*package, mode));
  CPackage back;
  ASSERT_TRUE(kettrin::RestoreDB(back, "DIP8"));
  ASSERT_EQ(back.Aliases().size(), 2u);
  EXPECT_EQ(back.Aliases()[0]->m_remapPins, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(back.Aliases()[1]->m_remapPins, (std::vector<std::string>{"C", "D", "E"}));
}

TEST_F(PackageStoreTest, AFailingAliasInsertRollsTheWholeStoreBack) {
  auto package = StoreDip8WithAlias();
  const std::string before = DumpPackageTables();
  // RAISE(ABORT) undoes just the failing statement and leaves earlier changes of an open
  // transaction in place. An unchanged dump therefore shows that the store itself rolled back the
  // package row and the alias changes made before the insert failed.
  Sql("CREATE TRIGGER refuse_alias BEFORE INSERT ON PackageAlias BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  Messages().Clear();
  package->m_description = "should not stay";
  package->AddAlias(MakeAlias("cadstar", "X", {"P1"}));
  int mode = kettrin::kPackageEditExisting;
  EXPECT_FALSE(kettrin::StoreDB(*package, mode));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Update failed in CPackage::StoreDB"});
  EXPECT_EQ(DumpPackageTables(), before);
}

TEST_F(PackageStoreTest, RestoringTwiceKeepsOneCopyOfEachAlias) {
  StoreDip8WithAlias();
  CPackage back;
  ASSERT_TRUE(kettrin::RestoreDB(back, "DIP8"));
  // The second restore goes into the same object and must replace its alias list, not append to
  // it.
  ASSERT_TRUE(kettrin::RestoreDB(back, "DIP8"));
  EXPECT_EQ(back.Aliases().size(), 1u);
  // With the third argument true, an empty name is accepted on a package that has already been
  // restored. Without that argument, an empty name on a fresh package is refused, as
  // RestoreByALanguagelessAliasAndItsFailures checks.
  ASSERT_TRUE(kettrin::RestoreDB(back, "", true));
  EXPECT_EQ(back.Aliases().size(), 1u);
}

TEST_F(PackageStoreTest, RestoreByALanguagelessAliasAndItsFailures) {
  auto package = MakeDip8();
  package->AddAlias(MakeAlias("", "SO8", {}));
  package->AddAlias(MakeAlias("Eagle", "SO8W", {}));
  package->AddAlias(MakeAlias("Eagle", "SO8L", {}, "lib.lbr"));
  int mode = kettrin::kPackageEditNew;
  ASSERT_TRUE(kettrin::StoreDB(*package, mode));

  CPackage byAlias;
  // No package is called "so8", so the name falls through to the alias "SO8" that was stored
  // without a language, again without regard to case.
  ASSERT_TRUE(kettrin::RestoreDB(byAlias, "so8"));
  EXPECT_EQ(byAlias.m_name, "DIP8");
  EXPECT_EQ(byAlias.m_dbID, package->m_dbID);
  // The restore loads the package's full alias list, not just the alias that led to it.
  EXPECT_EQ(byAlias.Aliases().size(), 3u);

  // A name known nowhere leaves the package as it was.
  CPackage untouched;
  untouched.m_name = "NEW";
  untouched.AddAlias(MakeAlias("Eagle", "N", {}));
  // True does not mean that a package was found. An unknown name succeeds and leaves the object
  // alone, so a caller has to look at the object to tell the two apart.
  EXPECT_TRUE(kettrin::RestoreDB(untouched, "NOWHERE"));
  EXPECT_EQ(untouched.m_name, "NEW");
  EXPECT_EQ(untouched.Aliases().size(), 1u);

  auto found = kettrin::FindByAlias("Eagle", "SO8W");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->m_name, "DIP8");
  EXPECT_EQ(found->Aliases().size(), 3u);
  // Without a library the search is for plain "Eagle", and this alias is stored under
  // "Eagle//lib.lbr".
  EXPECT_EQ(kettrin::FindByAlias("Eagle", "SO8L"), nullptr);  // stored with its library

  Messages().Clear();
  CPackage empty;
  // An empty name is told in the error log and shows no message, unlike the lost package further
  // down.
  EXPECT_FALSE(kettrin::RestoreDB(empty, ""));
  EXPECT_EQ(kettrin::KettrinContext::Get().g_errorLog,
            std::vector<std::string>{"Can't restore package from empty name."});
  EXPECT_TRUE(Messages().messages.empty());

  // The alias rows stay behind. "SO8" is still found as an alias but its package is gone, and that
  // is a failure with a message, whereas a name known nowhere is not.
  Sql("DELETE FROM PackageNew");
  CPackage orphan;
  EXPECT_FALSE(kettrin::RestoreDB(orphan, "SO8"));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Can't restore package SO8."});
}

TEST_F(PackageStoreTest, PinMapStoreIsAllOrNothing) {
  auto package = StoreDip8WithAlias();
  const std::int64_t aliasID = Rows("PackageAlias")[0].at("ID").AsInt64();
  const std::string before = DumpPackageTables();
  // Refuses the second pad only. Position 0 is accepted first, so the failure comes in the middle
  // of the new list.
  Sql("CREATE TRIGGER refuse_pad BEFORE INSERT ON Pin_remap WHEN NEW.sourcePinName = '1' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  Messages().Clear();
  EXPECT_FALSE(kettrin::StorePinMap(*MakeAlias("Eagle", "DIL8", {"X", "Y", "Z"}), aliasID));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"failed in CPackageAlias::StorePinMap"});
  // The pads 1, -, A3 must be back and the already accepted "X" gone.
  EXPECT_EQ(DumpPackageTables(), before);
}

}  // namespace
