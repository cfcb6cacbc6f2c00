// The schematic control's behaviour store under the library editor's rules, on a copy of the
// starter parts database, read back with the sqlite3 tool: refusals, merges with their report
// and question, category paths, and failures that leave the file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QPushButton>
#include <QTest>

#include "StarterDatabaseCopy.h"
#include "kettrin/CMergeConflictDlg.h"
#include "kettrin/KettrinContext.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehavior.h"
#include "skemora/ModelsContext.h"
#include "skemora/PartsDatabase.h"

namespace kettrin {
namespace {

using platform::testing::Messages;
using skemora::CBehavior;
using skemora::CBehPin;
using testing::FileBytes;

// Sets or clears the immutable flag, which also stops root from writing; false when the file
// system does not allow it.
bool SetImmutable(const std::string& path, bool on) {
  // A read-only descriptor is enough for both flag calls, so this also opens a file that is
  // already immutable, which the clearing call depends on.
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  int flags = 0;
  // The flags are read first so that the other bits go back as they were. If this read fails, ok
  // is false and the short circuit below keeps the zeroed flags from being written.
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

class BehaviorStoreRulesTest : public testing::StarterDatabaseCopy {
 protected:
  // A diode model of that name with two pins.
  static std::unique_ptr<CBehavior> Diode(const std::string& name) {
    auto b = std::make_unique<CBehavior>();
    b->deviceType = 6;
    b->title = name;
    // The ordinal is the list's size before the pin goes in, so A gets 0 and K gets 1. The tests
    // below rely on these numbers: they come back as the ord column, and the failing trigger picks
    // out K by ord >= 1.
    for (const char* pinName : {"A", "K"}) {
      auto* pin = new CBehPin(pinName, pinName);
      pin->ordinal = b->pins.GetSize();
      pin->owner = b.get();
      pin->Retain();
      pin->SetListIndex(b->pins.Add(pin));
    }
    return b;
  }

  // A reference to the live list in the context, so a line added by StoreDB can be read at once
  // with back().
  std::vector<std::string>& Report() { return skemora::ModelsCtx().storeConflicts; }
};

TEST_F(BehaviorStoreRulesTest, ANewModelOfATakenNameIsRefusedWithoutAQuestion) {
  const std::string before = FileBytes(path);
  auto d = Diode("1N4148");
  // Mode 2 stores as a new model, and the starter database already has a 1N4148. The refusal comes
  // before anything is written: the file keeps its bytes and dbID stays at -1, the value of a
  // model without a row.
  EXPECT_FALSE(d->StoreDB(2));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Model with requested new name 1N4148 already exists.  "
                                     "Can't continue with save."});
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(d->dbID, -1);
}

TEST_F(BehaviorStoreRulesTest, AStoreKeepsTheRowIdAndMirrorsThePins) {
  auto d = Diode("D1");
  ASSERT_TRUE(d->StoreDB(2));
  // The sqlite3 tool ends each row with a line break, hence the one added to the expected id.
  EXPECT_EQ(std::to_string(d->dbID) + "\n", Sql("SELECT id FROM SimModels WHERE Name = 'D1';"));
  EXPECT_EQ(Sql("SELECT name, ord FROM Pins WHERE parentID = " + std::to_string(d->dbID) +
                " ORDER BY ord;"),
            "A;A,0\nK;K,1\n");
  // Letter case and trailing blanks of the name are no rename: no question.
  d->title = "d1 ";
  d->description = "edited";
  // Mode 1 stores over the model's own row. The row is read back by id and shows "d1", so the new
  // letter case is written while the trailing blank is dropped.
  ASSERT_TRUE(d->StoreDB(1));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(
      Sql("SELECT Name, Description FROM SimModels WHERE id = " + std::to_string(d->dbID) + ";"),
      "d1,edited\n");
}

// Modes 7 and 8 both merge and differ at a taken name: 7 overwrites the stored model, 8 leaves it
// alone and returns false. Each store adds one line to the report, and neither mode shows a
// message.
TEST_F(BehaviorStoreRulesTest, MergesReportAddedAndConflictingModels) {
  auto added = Diode("D1");
  ASSERT_TRUE(added->StoreDB(7));
  EXPECT_EQ(Report().back(), "***** behavior  D1 added");
  // A fresh object with no row id of its own, so the clash with the first D1 is found by name.
  auto again = Diode("D1");
  again->description = "replaced";
  ASSERT_TRUE(again->StoreDB(7));
  EXPECT_EQ(Report().back(), "behavior conflict: D1 (model was modified anyway)");
  // Taken after the two successful stores, so the later comparison covers the mode 8 store alone.
  const std::string before = FileBytes(path);
  auto kept = Diode("D1");
  kept->description = "kept?";
  EXPECT_FALSE(kept->StoreDB(8));
  EXPECT_EQ(Report().back(), "behavior conflict: D1 (model was not modified)");
  EXPECT_EQ(FileBytes(path), before);
  EXPECT_EQ(Report().size(), 3u);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(BehaviorStoreRulesTest, AConflictAnsweredForAllChangesTheModeOfTheNextItems) {
  // The Merging Conflict dialog as the program installs it, answered "Yes To All".
  platform::testing::WidgetApp();
  InstallMergeConflictDialog();
  int asked = 0;
  QString shownName;
  // The answer has to be set up before the store is called, because the modal dialog holds
  // StoreDBGuarded until a button is pressed.
  platform::testing::WhenModalUp("Merging Conflict", [&](QWidget& modal) {
    auto* dialog = qobject_cast<CMergeConflictDlg*>(&modal);
    if (!dialog) return;
    ++asked;
    shownName = dialog->NameLabel()->text();
    if (auto* yesToAll = dialog->findChild<QPushButton*>("yesToAll"))
      QTest::mouseClick(yesToAll, Qt::LeftButton);
  });
  // The mode is passed by reference and StoreDBGuarded may change it. Mode 10 asks at a conflict;
  // after "Yes To All" the variable holds 7, which overwrites without asking.
  std::int16_t mode = 10;
  auto first = Diode("1N4148");
  first->description = "merged";
  ASSERT_TRUE(first->StoreDBGuarded(mode));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(shownName, "1N4148");
  EXPECT_EQ(Report().back(), "Model conflict: 1N4148 (Model was modified anyway)");
  EXPECT_EQ(mode, 7);
  EXPECT_EQ(Sql("SELECT Description FROM SimModels WHERE Name = '1N4148';"), "merged\n");
  // This name is also taken in the starter database, otherwise the report would say "added". With
  // mode now 7 the count of questions stays at 1, and the report line has the wording of a mode 7
  // merge, not that of an answered question.
  auto second = Diode("2N3904");
  ASSERT_TRUE(second->StoreDBGuarded(mode));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Report().back(), "behavior conflict: 2N3904 (model was modified anyway)");
}

TEST_F(BehaviorStoreRulesTest, AConflictDeclinedLeavesTheFileAsItWas) {
  // A handler that declines stands in for the dialog, so no widgets are needed here. It leaves its
  // third argument untouched.
  KettrinContext::Get().askMergeConflict = [](const std::string&, const std::string&, int&) {
    return false;
  };
  const std::string before = FileBytes(path);
  std::int16_t mode = 10;
  auto d = Diode("1N4148");
  // Storing this model would need a new category and a manufacturer. Both ids staying at -1 and
  // the unchanged file show that a declined merge adds neither.
  d->category = "Analog:Declined";
  d->manufacturer = "Nobody";
  EXPECT_FALSE(d->StoreDBGuarded(mode));
  EXPECT_EQ(Report().back(), "Model conflict: 1N4148 (Model was not modified)");
  // Declining once does not change the mode, so the next conflict would be asked about again.
  EXPECT_EQ(mode, 10);
  EXPECT_EQ(d->categoryID, -1);
  EXPECT_EQ(d->manufacturerID, -1);
  EXPECT_EQ(FileBytes(path), before);
}

TEST_F(BehaviorStoreRulesTest, AMergedCategoryPathAddsTheMissingCategories) {
  auto d = Diode("D1");
  // The path is split at the colons. Analog exists already, NewCat is added with a row linking it
  // to Analog as its parent, and the model takes the id of the last component.
  d->category = "Analog:NewCat";
  ASSERT_TRUE(d->StoreDB(7));
  const std::string newCat = Sql("SELECT id FROM categories WHERE name = 'NewCat';");
  ASSERT_FALSE(newCat.empty());
  EXPECT_EQ(std::to_string(d->categoryID) + "\n", newCat);
  EXPECT_EQ(Sql("SELECT c.name FROM [category parents] r JOIN categories c ON c.id = r.parentID "
                "WHERE r.childID = " +
                std::to_string(d->categoryID) + ";"),
            "Analog\n");
  EXPECT_EQ(Sql("SELECT CategoryID FROM SimModels WHERE Name = 'D1';"), newCat);
  // An existing path adds nothing.
  auto e = Diode("D2");
  // Categories are matched without regard to letter case, so this path ends at the existing Diodes
  // row and its count stays at 1.
  e->category = "analog:active:diodes";
  ASSERT_TRUE(e->StoreDB(7));
  EXPECT_EQ(std::to_string(e->categoryID) + "\n",
            Sql("SELECT id FROM categories WHERE name = 'Diodes';"));
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM categories WHERE name = 'Diodes';"), "1\n");
  // Empty components add no nameless category.
  auto f = Diode("D3");
  // One empty component lies between the two colons and another after the last. Both are skipped,
  // so Other counts as the last component and gives the model its category.
  f->category = "Analog::Other:";
  ASSERT_TRUE(f->StoreDB(7));
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM categories WHERE name = '' OR name IS NULL;"), "0\n");
  EXPECT_EQ(std::to_string(f->categoryID) + "\n",
            Sql("SELECT id FROM categories WHERE name = 'Other';"));
}

TEST_F(BehaviorStoreRulesTest, AFailureAtTheSecondPinRowLeavesTheFileByteForByte) {
  // The trigger lets the pin with ord 0 through and aborts at ord 1, so the store fails with part
  // of its work done. The new category NewCat has to be undone along with the model and pin rows.
  Sql("CREATE TRIGGER second_pin BEFORE INSERT ON Pins WHEN NEW.ord >= 1 "
      "BEGIN SELECT RAISE(ABORT, 'no'); END;");
  // Taken after the trigger is made, since creating it changes the file too.
  const std::string before = FileBytes(path);
  auto d = Diode("D1");
  d->category = "Analog:NewCat";
  EXPECT_FALSE(d->StoreDB(7));
  EXPECT_EQ(Messages().Last().text, "Failed in CBehavior::StoreDB.  Database may be read-only.");
  EXPECT_EQ(d->dbID, -1);
  EXPECT_EQ(FileBytes(path), before);
}

TEST_F(BehaviorStoreRulesTest, AReadOnlyFileShowsTheLibraryEditorsMessage) {
  // File permissions are checked when a file is opened, so a connection left open could go on
  // writing after the chmod. The database is therefore closed here and opened again below.
  pdb->CloseDatabase();
  ::chmod(path.c_str(), 0444);
  // Root is not held back by the mode bits, so the immutable flag is needed as well. Where the
  // file system refuses it, the mode is put back and the test is skipped.
  if (::geteuid() == 0 && !SetImmutable(path, true)) {
    ::chmod(path.c_str(), 0644);
    GTEST_SKIP() << "cannot make a read-only file here";
  }
  // Opening a read-only file still succeeds; the refusal comes at the store. Messages are cleared
  // next so that the last one belongs to StoreDB.
  ASSERT_TRUE(pdb->OpenDatabaseFile(path));
  Messages().Clear();
  auto d = Diode("D1");
  EXPECT_FALSE(d->StoreDB(2));
  EXPECT_EQ(Messages().Last().text, "Failed in CBehavior::StoreDB.  Database may be read-only.");
  pdb->CloseDatabase();
  // The flag must go before the chmod, because an immutable file refuses a change of mode as well.
  if (::geteuid() == 0) SetImmutable(path, false);
  ::chmod(path.c_str(), 0644);
}

TEST_F(BehaviorStoreRulesTest, TheStoredTextsAreCutAndKept) {
  auto d = Diode("D1");
  d->description = std::string(150, 'd');
  // These are 48 + 3 + 9 = 60 characters. The 48 that remain show a cut that falls within the
  // three blanks, followed by a trim of the blanks left at the end.
  d->keywords = std::string(48, 'k') + "   " + std::string(9, 'x');
  ASSERT_TRUE(d->StoreDB(2));
  EXPECT_EQ(Sql("SELECT length(Description), Keywords FROM SimModels WHERE Name = 'D1';"),
            "100," + std::string(48, 'k') + "\n");
  // The store shortens the object's own texts too, so the model in memory agrees with its row.
  EXPECT_EQ(d->description, std::string(100, 'd'));
  EXPECT_EQ(d->keywords, std::string(48, 'k'));
  CBehavior read;
  ASSERT_TRUE(read.RestoreDB(std::int64_t{d->dbID}, false));
  EXPECT_EQ(read.keywords, std::string(48, 'k'));
  EXPECT_EQ(read.description, std::string(100, 'd'));
}

}  // namespace
}  // namespace kettrin
