// Behaviour model files: records written and read back by version, the category chains they
// carry (new categories read back with the sqlite3 tool), file names and locations, unwritable
// folders and the byte-array form.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LibraryModelSupport.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelFiles.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/Messages.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/ClassRegistry.h"

namespace kettrin {
namespace {

using skemora::CBehPin;
using skemora::CValue;
using testing::Held;
using testing::Hold;

// Writes behaviour records and reads them back, through files, archives and byte arrays, and
// compares the two sides. SetUp opens a new database with a small category tree, since a record
// carries its category as a chain of names from that tree. Fill makes the sample, Record turns it
// into bytes, and ReadAtVersion changes the version in those bytes so that the rules for older
// records can be tried on a new one. File tests depend on the data path and the scripted answers,
// both held in shared objects.
class ModelFiles : public testing::LibraryModelTest {
 protected:
  void SetUp() override {
    LibraryModelTest::SetUp();
    Open(false);
    Execute(
        "INSERT INTO categories (id, name, bCategory, bOpen) VALUES "
        "(1, 'root', 1, 0), (2, 'Analog', 1, 0), (3, 'Passive', 1, 0)");
    // The pairs are child and parent: Passive (3) lies under Analog (2) and Analog under root (1),
    // which gives the chain Passive, Analog, root.
    Execute("INSERT INTO [category parents] (childID, parentID) VALUES (2, 1), (3, 2)");
  }

  // A primitive diode with two pins and a hole, three values and its catalogue data.
  static void Fill(CBehavior& b) {
    b.title = "D1";
    b.modelname = "D1";
    b.deviceType = 6;
    b.behaviorKind = 0;
    b.classCode = 0;
    b.origin = 1;
    b.description = "small signal";
    b.keywords = "fast";
    b.category = "Passive";
    b.categoryID = 3;
    b.manufacturer = "Acme";
    b.manufacturerID = 4;
    b.extraText = "extra";
    b.processModelType = "D";
    b.processModelName = "";
    b.subcircuitText = "text";
    // The two lists differ in length and content, so a reader that swapped them would be noticed.
    b.textList1 = {"one"};
    b.textList2 = {"two", "three"};
    // Three places with only 0 and 2 filled: the empty place between them must come back as an
    // empty place and not close up.
    b.pins.SetSize(3);
    for (int at : {0, 2}) {
      auto* pin = new CBehPin(at == 0 ? "D+" : "D-", at, 9, at);
      // Ids 30 and 32 are set so that the -1 expected after reading shows that ids are not carried
      // over.
      pin->id = 30 + at;
      pin->symbolPin = at == 0 ? "A" : "K";
      pin->direction = 2;
      pin->owner = &b;
      pin->Retain();
      b.pins.SetAt(at, pin);
    }
    // The x is no number: values are compared as text, so a text that cannot be converted has to
    // come through as well.
    for (const char* text : {"1e-14", "2", "x"}) {
      auto* value = new CValue;
      value->SetText(text);
      b.values.push_back(value);
    }
  }
  // The order of the arguments matters: a is the behaviour that was written, b the one read, and
  // the id and owner checks look at b alone.
  static void ExpectEqual(const CBehavior& a, const CBehavior& b) {
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.modelname, b.modelname);
    EXPECT_EQ(a.deviceType, b.deviceType);
    EXPECT_EQ(a.behaviorKind, b.behaviorKind);
    EXPECT_EQ(a.classCode, b.classCode);
    EXPECT_EQ(a.origin, b.origin);
    EXPECT_EQ(a.description, b.description);
    EXPECT_EQ(a.keywords, b.keywords);
    EXPECT_EQ(a.category, b.category);
    EXPECT_EQ(a.categoryID, b.categoryID);
    EXPECT_EQ(a.manufacturer, b.manufacturer);
    EXPECT_EQ(a.manufacturerID, b.manufacturerID);
    EXPECT_EQ(a.extraText, b.extraText);
    EXPECT_EQ(a.processModelType, b.processModelType);
    EXPECT_EQ(a.processModelName, b.processModelName);
    EXPECT_EQ(a.subcircuitText, b.subcircuitText);
    EXPECT_EQ(a.textList1, b.textList1);
    EXPECT_EQ(a.textList2, b.textList2);
    // Sizes must match before the loop indexes both lists. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(a.pins.GetSize(), b.pins.GetSize());
    for (int i = 0; i < a.pins.GetSize(); ++i) {
      SCOPED_TRACE(i);
      const CBehPin* p = a.pins.GetAt(i);
      const CBehPin* q = b.pins.GetAt(i);
      // Either both places are empty or neither is; after that, checking p is enough.
      ASSERT_EQ(p == nullptr, q == nullptr);
      if (!p) continue;
      EXPECT_EQ(p->name, q->name);
      EXPECT_EQ(p->symbolPin, q->symbolPin);
      EXPECT_EQ(p->num, q->num);
      EXPECT_EQ(p->ordinal, q->ordinal);
      EXPECT_EQ(p->direction, q->direction);
      EXPECT_EQ(q->id, -1);
      // The owner must be the behaviour that was read into, not the one the pins were written
      // from.
      EXPECT_EQ(q->owner, &b);
    }
    ASSERT_EQ(a.values.size(), b.values.size());
    for (std::size_t k = 0; k < a.values.size(); ++k)
      EXPECT_EQ(a.values[k]->GetText(), b.values[k]->GetText()) << k;
  }
  static std::string Record(CBehavior& b) {
    platform::Archive ar;
    SerializeBehavior(b, ar);
    return ar.Bytes();
  }
  // Reads a record whose version word is replaced.
  static void ReadAtVersion(CBehavior& b, std::string bytes, std::uint16_t version) {
    // The record starts with its version, low byte first: 73 becomes 0x49, 0x00. The bytes are
    // passed by value, so the caller's record keeps its own version and can be used again.
    bytes[0] = static_cast<char>(version & 0xFF);
    bytes[1] = static_cast<char>(version >> 8);
    // Reading gets the class registry, which the writing archive in Record does without.
    platform::Archive ar(bytes, &skemora::ClassRegistry::Instance());
    SerializeBehavior(b, ar);
  }
};

TEST_F(ModelFiles, ABehaviourWrittenAndReadBackIsEqualFieldByField) {
  CBehavior b;
  Fill(b);
  ASSERT_EQ(StoreToFile(b, 1), 1);
  // The folder D is the first letter of the name D1.
  EXPECT_EQ(b.modelFilePath, dir + "/data/models/D/D1");
  CBehavior back;
  ASSERT_TRUE(back.RestoreFromFile(b.modelFilePath));
  ExpectEqual(b, back);
  EXPECT_EQ(back.modelFilePath, b.modelFilePath);
  // The device is bound after reading.
  ASSERT_NE(back.deviceRecord, nullptr);
  // The record carries only the device type, 6; the device itself is looked up again after the
  // read.
  EXPECT_EQ(back.deviceRecord->name, "Diode");
  EXPECT_EQ(KettrinContext::Get().archiveFormatVersion, 144);
  EXPECT_TRUE(MessageTexts().empty());

  CByteArrayFile::ByteArray bytes;
  // One function serves both directions: true writes the behaviour into the bytes, false fills it
  // from them.
  SerializeToBytes(b, bytes, true);
  CBehavior fromBytes;
  SerializeToBytes(fromBytes, bytes, false);
  ExpectEqual(b, fromBytes);
}

TEST_F(ModelFiles, TheBoundProcessModelNamesTheModelAndOnlyKindZeroCarriesItsName) {
  CBehavior b;
  Fill(b);
  // Differs from the bound model's name on purpose: what is read back must be DX, not other.
  b.modelname = "other";
  b.processModelName = "DX";
  auto* model = new skemora::CPrimitiveModel;
  model->name = "DX";
  b.SetProcessModel(model);
  CBehavior back;
  ReadAtVersion(back, Record(b), 144);
  EXPECT_EQ(back.modelname, "DX");
  EXPECT_EQ(back.processModelName, "DX");

  b.behaviorKind = 2;
  const std::string subcircuit = Record(b);
  CBehavior back2;
  ReadAtVersion(back2, subcircuit, 144);
  EXPECT_EQ(back2.processModelName, "");
  // Kind 2 ends with the subcircuit text: the process model's name ("DX") is not written.
  b.behaviorKind = 0;
  // The difference is 3: one length byte and the two letters of DX. An empty name in its place
  // would still take a byte, so kind 2 writes nothing there.
  EXPECT_EQ(subcircuit.size() + 3, Record(b).size());
}

TEST_F(ModelFiles, CategoryChainsOfNewerFilesCreateTheMissingCategories) {
  CBehavior b;
  Fill(b);
  b.category = "Passive";
  const std::string passive = Record(b);
  // Written as the chain of the application's tree.
  EXPECT_NE(passive.find("Passive\tAnalog\troot"), std::string::npos);

  CBehavior old;
  // Up to version 73 the stored text is taken as it stands, tabs included. From 74 on it is read
  // as a chain and the category becomes its first name.
  ReadAtVersion(old, passive, 73);
  EXPECT_EQ(old.category, "Passive\tAnalog\troot");

  CBehavior known;
  ReadAtVersion(known, passive, 74);
  EXPECT_EQ(known.category, "Passive");
  // The three names of the chain exist already, so reading it adds no row.
  EXPECT_EQ(Sql("SELECT COUNT(*) FROM categories"), "3\n");

  // A chain the tree lacks the first two names of: they are made under Analog and stored.
  b.category = "Film\tResistors\tAnalog\troot";
  const std::string film = Record(b);
  CBehavior fresh;
  ReadAtVersion(fresh, film, 144);
  EXPECT_EQ(fresh.category, "Film");
  // The chain runs from the innermost name outwards, so Film hangs under Resistors and Resistors
  // under the Analog that was there before.
  EXPECT_EQ(Sql("SELECT c.name, p.name FROM categories c JOIN [category parents] r ON "
                "r.childID = c.id JOIN categories p ON p.id = r.parentID WHERE c.name IN "
                "('Film', 'Resistors') ORDER BY c.name"),
            "Film,Resistors\nResistors,Analog\n");
}

TEST_F(ModelFiles, OldFilesReadUntaggedPinsAndTheOldestRebuildThem) {
  // Version 25: a count and untagged pins; a pin without a label takes its name.
  const auto oldRecord = [](std::uint16_t version, std::int16_t type) {
    platform::Archive ar;
    ar.WriteWord(version);
    ar.WriteShort(0);  // kind
    ar.WriteLong(0);   // element
    ar.WriteCount(1);
    ar.WriteShort(1);
    ar.WriteLong(5);
    ar.WriteString("x");
    ar.WriteLong(0);
    ar.WriteLong(0);
    ar.WriteLong(0);
    // The label exists from version 15 on, so the record for version 25 has an empty one and the
    // record for version 5 has none.
    if (version > 14) ar.WriteString("");
    ar.WriteCount(0);  // values
    ar.WriteCount(0);
    ar.WriteCount(0);
    ar.WriteShort(type);
    ar.WriteShort(0);
    ar.WriteShort(1);
    // Title, library name, model name, extra text, process-model type, category,
    // description, keywords, manufacturer.
    for (int i = 0; i < 9; ++i) ar.WriteString(i == 0 ? "R1" : "");
    ar.WriteLong(-1);
    ar.WriteLong(-1);
    ar.WriteShort(0);
    ar.WriteString("");
    ar.WriteString("");
    return ar.Bytes();
  };
  const std::string file = dir + "/old";
  ASSERT_TRUE(platform::AtomicWriteFile(file, oldRecord(25, 4)));
  CBehavior v25;
  ASSERT_TRUE(v25.RestoreFromFile(file));
  ASSERT_EQ(v25.pins.GetSize(), 1);
  EXPECT_EQ(v25.pins.GetAt(0)->name, "x");
  // The stored label is empty, so the pin's name x is used for it.
  EXPECT_EQ(v25.pins.GetAt(0)->symbolPin, "x");
  EXPECT_EQ(v25.pins.GetAt(0)->id, -1);

  ASSERT_TRUE(platform::AtomicWriteFile(file, oldRecord(5, 4)));
  CBehavior v5;
  ASSERT_TRUE(v5.RestoreFromFile(file));
  // The record holds one pin called x, but at version 5 stored pins are not kept: the two pins R+
  // and R- are built anew.
  ASSERT_EQ(v5.pins.GetSize(), 2);
  EXPECT_EQ(v5.pins.GetAt(0)->name, "R+");
  EXPECT_EQ(v5.pins.GetAt(1)->name, "R-");
}

TEST_F(ModelFiles, AFileWhoseCountsExceedItsBytesFailsAndLeavesNoPins) {
  CBehavior b;
  Fill(b);
  std::string bytes = Record(b);
  // The dword pin count after the version, kind and element words.
  bytes[11] = '\x7f';
  CBehavior back;
  // The list is given a place beforehand, so the size of 0 after the failure shows that it was
  // emptied and not just left alone.
  back.pins.SetSize(1);
  EXPECT_THROW(ReadAtVersion(back, bytes, 144), platform::ArchiveError);
  EXPECT_EQ(back.pins.GetSize(), 0);
  // Cut short after the pins.
  CBehavior cut;
  // Here the pins have been read when the bytes run out; they must be dropped again, not left in a
  // half-filled behaviour.
  EXPECT_THROW(ReadAtVersion(cut, Record(b).substr(0, 60), 144), platform::ArchiveError);
  EXPECT_EQ(cut.pins.GetSize(), 0);
  // A missing file is reported by the same exception as a damaged one, not by a false return.
  EXPECT_THROW(CBehavior().RestoreFromFile(dir + "/none"), platform::ArchiveError);
}

TEST_F(ModelFiles, ANewModelWhoseFileExistsTakesUnderscoresWhenTheUserSaysNo) {
  CBehavior b;
  Fill(b);
  ASSERT_EQ(StoreToFile(b, 1), 1);
  ASSERT_TRUE(platform::AtomicWriteFile(dir + "/data/models/D/D1_", "taken"));
  // One No for each name in use: D1 is taken, then D1_, and D1__ is free.
  platform::testing::Messages().Script({platform::Answer::No, platform::Answer::No});
  ASSERT_EQ(StoreToFile(b, 2), 1);
  EXPECT_EQ(
      MessageTexts(),
      (std::vector<std::string>{
          "Model file name already in use.  Replace old model (Y), or append _ to name (N)?",
          "Model file name already in use.  Replace old model (Y), or append _ to name (N)?"}));
  EXPECT_EQ(b.modelFilePath, dir + "/data/models/D/D1__");
  EXPECT_TRUE(std::filesystem::exists(dir + "/data/models/D/D1__"));
  // The search stops at the first free name, so no third underscore is added.
  EXPECT_FALSE(std::filesystem::exists(dir + "/data/models/D/D1___"));
}

TEST_F(ModelFiles, LocationsFollowTheFolderSettings) {
  DataFolders& folders = KettrinContext::Get().folders;
  std::vector<std::string> stored;
  folders.storeDataPath = [&](const std::string& path) { stored.push_back(path); };
  folders.dataPath = "/lib/";
  EXPECT_EQ(GetModelFilePath("lm741"), "/lib/models/L/lm741");
  // Asking for a path also trims the closing slash from the setting, and the trimmed form is
  // handed to storeDataPath.
  EXPECT_EQ(folders.dataPath, "/lib");
  EXPECT_EQ(stored, (std::vector<std::string>{"/lib"}));
  // The folder is the capital first letter of the name; 2N2222 starts with a digit and goes to A.
  EXPECT_EQ(GetProcessModelFilePath("2N2222"), "/lib/processes/A/2N2222");
  // A slash inside a name would open another folder, so it becomes an underscore.
  EXPECT_EQ(GetSymbolFilePath("a/b"), "/lib/symbols/A/a_b");
  folders.dataPath = "C:\\lib\\";
  folders.partsPath = "my\\parts";
  // The returned path has forward slashes throughout and uses partsPath for the parts folder. The
  // setting itself keeps its backslashes and loses only the last one.
  EXPECT_EQ(GetPartFilePath("zeta"), "C:/lib/my/parts/Z/zeta");
  EXPECT_EQ(folders.dataPath, "C:\\lib");
  folders.dataPath = "/";
  // An empty name gives the data path alone. The single slash is the root and is not trimmed away,
  // so nothing is stored for it and the count stays at two.
  EXPECT_EQ(GetModelFilePath(""), "/");
  EXPECT_EQ(folders.dataPath, "/");
  EXPECT_EQ(stored.size(), 2u);
}

TEST_F(ModelFiles, AnUnwritableFolderIsReportedAndWritesNothing) {
  const std::string blocker = dir + "/blocker";
  // A plain file stands where the data folder should be, so no folder can be made below it,
  // whatever rights the user running the test has.
  ASSERT_TRUE(platform::AtomicWriteFile(blocker, "not a folder"));
  KettrinContext::Get().folders.dataPath = blocker;
  CBehavior b;
  Fill(b);
  // The failure comes back as 0 with one message naming the full path, not as an exception.
  EXPECT_EQ(StoreToFile(b, 7), 0);
  EXPECT_EQ(MessageTexts(),
            (std::vector<std::string>{"File " + blocker +
                                      "/models/D/D1 could not be opened for update."}));
  std::string left;
  ASSERT_TRUE(platform::ReadWholeFile(blocker, left));
  EXPECT_EQ(left, "not a folder");
}

}  // namespace
}  // namespace kettrin
