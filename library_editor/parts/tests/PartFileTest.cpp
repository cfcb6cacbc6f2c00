// The part file: records by version read back, the category path resolved into categories,
// the file's folder and name by edit mode, and the extension record of the patch files.
#include <gtest/gtest.h>
#include <malloc.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PartDefinitionFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelFiles.h"
#include "kettrin/PartFile.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CPartTemplate.h"

namespace {

using namespace partdeftest;
using kettrin::KettrinContext;
using skemora::CPartTemplate;

// Redirects the data folder of the shared context into the test's own directory, so that
// StoreToFile and GetPartFilePath work there, and puts the earlier folder back afterwards.
class PartFileTest : public PartDbTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because the data path below is built from dir.
    PartDbTest::SetUp();
    KettrinContext& app = KettrinContext::Get();
    saved_ = app.folders.dataPath;
    app.folders.dataPath = dir + "/data";
    app.archiveFormatVersion = kettrin::kArchiveStoreVersion;
  }
  void TearDown() override {
    KettrinContext& app = KettrinContext::Get();
    app.folders.dataPath = saved_;
    // The format version lives in the shared context and the tests change it: one ends with it at
    // 20, two others assign 140. Without this reset the next user of the context would start with
    // that version.
    app.archiveFormatVersion = kettrin::kArchiveStoreVersion;
    PartDbTest::TearDown();
  }
  // Makes a part of two sections with two pins each. The pins are added section by section, so
  // index 2 is pin IN of section B with pad 3, which the version 20 test relies on.
  static void Fill(CPartTemplate& part) {
    part.deviceName = "DUAL1";
    part.description = "two gates";
    part.manufacturer = "Maker";
    part.keywords = "gate";
    part.symbolName = "SYM2";
    part.modelName = "MOD2";
    part.packageName = "DIP8";
    part.partsPerPackage = 2;
    part.value = "10k";
    part.refRoot = "U";
    part.familyName = "fam";
    AddTemplatePin(part, "IN", "in");
    AddTemplatePin(part, "OUT", "out");
    AddPartPin(part, "IN", "A", "1", "in");
    AddPartPin(part, "OUT", "A", "2", "out");
    AddPartPin(part, "IN", "B", "3", "in");
    AddPartPin(part, "OUT", "B", "4", "out");
  }
  // The archive made without bytes is the writing one; SerializePart serves both directions and
  // follows the archive it is given. A lower version writes the record in that older layout.
  static std::string Write(CPartTemplate& part, int version = kettrin::kArchiveStoreVersion) {
    platform::Archive ar;
    kettrin::SerializePart(part, ar, version);
    return ar.Bytes();
  }
  // An archive over existing bytes makes SerializePart load instead of store. It is given the part
  // file classes, and no version is passed in the call.
  static void Read(CPartTemplate& part, const std::string& bytes) {
    platform::Archive ar(bytes, &kettrin::PartFileClasses());
    kettrin::SerializePart(part, ar);
  }
  std::string saved_;
};

TEST_F(PartFileTest, CurrentVersionReadsBackFieldsAndPins) {
  CPartTemplate part;
  Fill(part);
  CPartTemplate back;
  Read(back, Write(part));
  EXPECT_EQ(back.deviceName, "DUAL1");
  EXPECT_EQ(back.description, "two gates");
  EXPECT_EQ(back.manufacturer, "Maker");
  EXPECT_EQ(back.keywords, "gate");
  EXPECT_EQ(back.symbolName, "SYM2");
  EXPECT_EQ(back.modelName, "MOD2");
  EXPECT_EQ(back.packageName, "DIP8");
  EXPECT_EQ(back.partsPerPackage, 2);
  EXPECT_EQ(back.value, "10k");
  EXPECT_EQ(back.refRoot, "U");
  EXPECT_EQ(back.familyName, "fam");
  EXPECT_EQ(PinLines(back), PinLines(part));
  // Template pins are not in the file: rebuilt from the pins of the first section.
  EXPECT_EQ(back.templatePins.GetSize(), 2);
}

TEST_F(PartFileTest, OlderVersionsLackTheirLaterFields) {
  CPartTemplate part;
  Fill(part);
  // Version 4 keeps the leading texts such as the device name, but neither symbol and model names
  // nor pins. The missing fields stay at the defaults of a fresh part.
  CPartTemplate v4;
  Read(v4, Write(part, 4));
  EXPECT_EQ(v4.deviceName, "DUAL1");
  EXPECT_EQ(v4.symbolName, "");
  EXPECT_EQ(v4.modelName, "");
  EXPECT_EQ(v4.partPins.GetSize(), 0);
  // Version 20 already has the two names and the pins, but not yet the package name or the number
  // of sections, which therefore reads as 0.
  CPartTemplate v20;
  Read(v20, Write(part, 20));
  EXPECT_EQ(v20.symbolName, "SYM2");
  EXPECT_EQ(v20.partPins.GetSize(), 4);
  EXPECT_EQ(PinsOf(v20)[2]->m_packagePins, "3");
  EXPECT_EQ(v20.packageName, "");
  EXPECT_EQ(v20.partsPerPackage, 0);
  // The version is left behind in the context, where LoadTail finds it when it has to choose a
  // record layout.
  EXPECT_EQ(KettrinContext::Get().archiveFormatVersion, 20);
}

TEST_F(PartFileTest, ACountBeyondTheFileStopsTheReadWithThePartUnchanged) {
  CPartTemplate part;
  Fill(part);
  std::string bytes = Write(part);
  // The pin count follows the two names: claim 32767 pins.
  CPartTemplate noPins;
  // These texts must equal the ones from Fill, because their lengths decide the offset of the pin
  // count. A version 5 record ends right before that count, so its size is the offset wanted.
  noPins.deviceName = "DUAL1";
  noPins.description = "two gates";
  noPins.manufacturer = "Maker";
  noPins.keywords = "gate";
  noPins.symbolName = "SYM2";
  noPins.modelName = "MOD2";
  const std::size_t at = Write(noPins, 5).size();
  // The count is stored low byte first: ff 7f is 0x7fff, which is 32767.
  bytes[at] = '\xff';
  bytes[at + 1] = '\x7f';
  // Keeps 40 bytes from the count onwards, 2 for the count and 38 for pins, far too few for the
  // number claimed.
  bytes = bytes.substr(0, at + 40);
  CPartTemplate target;
  // The file holds DUAL1, so a name of kept after the exception shows that the fields read before
  // the bad count did not reach the target.
  target.deviceName = "kept";
  EXPECT_THROW(Read(target, bytes), platform::ArchiveError);
  EXPECT_EQ(target.deviceName, "kept");
  EXPECT_EQ(target.partPins.GetSize(), 0);
}

TEST_F(PartFileTest, CategoryPathMakesTheMissingCategoryUnderTheKnownOne) {
  Exec("DELETE FROM [category parents]; DELETE FROM categories;"
       "INSERT INTO categories (id, name, bCategory, bOpen) VALUES (1, 'root', 1, 0), (2, 'Semiconductors', 1, 0);"
       "INSERT INTO [category parents] (childID, parentID) VALUES (2, 1);");
  // The tree held by the context knows nothing of rows written directly with SQL, so it is dropped
  // before the category path is resolved.
  KettrinContext::Get().categoryTree.reset();
  CPartTemplate part;
  Fill(part);
  // A name the tree lacks is written as it stands.
  part.category = "Diodes\tSemiconductors";
  CPartTemplate back;
  Read(back, Write(part));
  // The path runs from the leaf upwards, separated by tabs. The part keeps only the leaf, Diodes,
  // while Semiconductors serves to find the parent for the new row.
  EXPECT_EQ(back.category, "Diodes");
  EXPECT_EQ(Sql("SELECT c.name, p.name FROM categories c JOIN [category parents] r ON r.childID = c.id "
                "JOIN categories p ON p.id = r.parentID WHERE c.name = 'Diodes';"),
            "Diodes,Semiconductors\n");
}

TEST_F(PartFileTest, FilesLandInTheCapitalLetterFolder) {
  // A name that starts with a digit goes to folder A, so 2N2222 lands there; bav99 goes to B, its
  // first letter in upper case.
  for (const auto& [name, folder] : {std::pair<std::string, std::string>{"2N2222", "A"}, {"bav99", "B"}}) {
    for (int mode : {1, 2, 5, 7, 8}) {
      SCOPED_TRACE(name + " mode " + std::to_string(mode));
      CPartTemplate part;
      Fill(part);
      part.deviceName = name;
      // The mode 1 pass has already written the file, so mode 2 finds it there and asks. Yes keeps
      // the name; No would add an underscore and break the path check below.
      platform::testing::Messages().Script({platform::Answer::Yes});
      ASSERT_TRUE(kettrin::StoreToFile(part, mode));
      EXPECT_EQ(std::filesystem::path(part.partFilePath).parent_path().filename().string(), folder);
      EXPECT_EQ(part.partFilePath, kettrin::GetPartFilePath(name));
      CPartTemplate back;
      std::string bytes;
      ASSERT_TRUE(platform::ReadWholeFile(part.partFilePath, bytes));
      Read(back, bytes);
      EXPECT_EQ(back.deviceName, name);
      platform::testing::Messages().Clear();
    }
  }
}

// Mode 2 asks only when the file exists, so the first store passes without a question. Each No
// adds one underscore to the path and the check starts again with the longer name.
TEST_F(PartFileTest, NewModeAppendsUnderscoresWhileTheUserSaysNo) {
  CPartTemplate part;
  Fill(part);
  ASSERT_TRUE(kettrin::StoreToFile(part, 2));
  const std::string first = part.partFilePath;
  platform::testing::Messages().Script({platform::Answer::No});
  ASSERT_TRUE(kettrin::StoreToFile(part, 2));
  EXPECT_EQ(part.partFilePath, first + "_");
  // The search starts from the device name and not from the last path: DUAL1 exists, No; the name
  // with one underscore exists, No; the name with two is free. That takes two answers.
  platform::testing::Messages().Script({platform::Answer::No, platform::Answer::No});
  ASSERT_TRUE(kettrin::StoreToFile(part, 2));
  EXPECT_EQ(part.partFilePath, first + "__");
  EXPECT_EQ(part.deviceName, "DUAL1");
  // The messages add up over the three stores: 0, 1 and 2 questions.
  EXPECT_EQ(platform::testing::Messages().Texts().size(), 3u);
}

// Mode 1 compares the path for the device name with partFilePath. A fresh part has none, so the
// first store tells the user; the second finds the same path and stays silent.
TEST_F(PartFileTest, EditModeTellsOfANewFileName) {
  CPartTemplate part;
  Fill(part);
  ASSERT_TRUE(kettrin::StoreToFile(part, 1));
  EXPECT_EQ(platform::testing::Messages().Texts(),
            (std::vector<std::string>{"Part title has changed.  Part will now be stored in a file of this name."}));
  platform::testing::Messages().Clear();
  ASSERT_TRUE(kettrin::StoreToFile(part, 1));
  EXPECT_TRUE(platform::testing::Messages().Texts().empty());
}

TEST_F(PartFileTest, AnUnwritableFolderIsReported) {
  const std::string blocker = dir + "/blocker";
  ASSERT_TRUE(platform::AtomicWriteFile(blocker, "not a folder"));
  // The data path now names a plain file, so no letter folder can be made below it and the open
  // fails.
  KettrinContext::Get().folders.dataPath = blocker;
  CPartTemplate part;
  Fill(part);
  const std::string path = kettrin::GetPartFilePath("DUAL1");
  EXPECT_FALSE(kettrin::StoreToFile(part, 5));
  EXPECT_EQ(platform::testing::Messages().Texts(),
            (std::vector<std::string>{"File " + path + " could not be opened for update."}));
  // The path is set only by a successful store, so a failed one must leave it empty.
  EXPECT_EQ(part.partFilePath, "");
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(blocker, bytes));
  EXPECT_EQ(bytes, "not a folder");
}

// StoreTail and LoadTail must agree on the order and width of the fields, since the record is read
// purely in sequence.
TEST_F(PartFileTest, ExtensionRecordRoundTrips) {
  CPartTemplate part;
  Fill(part);
  part.firstSection = 3;
  auto sub = std::make_unique<CPartTemplate>();
  sub->deviceName = "SUBA";
  sub->partsPerPackage = 1;
  AddPartPin(*sub, "X", "A", "7", "x");
  part.subParts.push_back(std::move(sub));
  auto* counterpart = ModelWithPins({{"a", "a"}});
  // In the current layout the counterpart comes back as a name: its title is read into
  // altModelName.
  counterpart->title = "DIGI";
  part.SetBehavior(ModelWithPins({{"in", "IN"}, {"out", "OUT"}}));
  part.SetAltBehavior(counterpart);
  part.analogToDigital = {{"in", "A"}, {"out", "Y"}};
  part.digitalToAnalog = {{"A", "in"}};
  platform::Archive out;
  kettrin::StoreTail(part, out);

  CPartTemplate back;
  platform::Archive in(out.Bytes(), &kettrin::PartFileClasses());
  kettrin::LoadTail(back, in);
  EXPECT_EQ(back.isDevice, 1);
  EXPECT_EQ(back.firstSection, 3);
  ASSERT_EQ(back.subParts.size(), 1u);
  EXPECT_EQ(back.subParts[0]->deviceName, "SUBA");
  EXPECT_EQ(PinLines(*back.subParts[0]), "X/x/A/7\n");
  EXPECT_EQ(back.altModelName, "DIGI");
  EXPECT_EQ(back.analogToDigital, part.analogToDigital);
  EXPECT_EQ(back.digitalToAnalog, part.digitalToAnalog);
  // Nothing left over shows that the load took exactly what the store wrote.
  EXPECT_EQ(in.BytesLeft(), 0u);
}

TEST_F(PartFileTest, OldExtensionRecordHoldsTheCounterpartModelObject) {
  skemora::CBehavior model;
  model.title = "OLDDIG";
  // Writes the old layout by hand in the order LoadTail reads it: two longs, the sub-part count,
  // the model object, then the two pin maps, each a short count followed by pairs of names.
  platform::Archive out;
  out.WriteLong(1);
  out.WriteLong(0);
  out.WriteCount(0);  // no sub-parts
  out.WriteObject(&model);
  out.WriteShort(1);
  out.WriteString("in");
  out.WriteString("A");
  out.WriteShort(0);
  // LoadTail takes no version argument, so the context must say 140 before the call for the old
  // layout to be chosen.
  KettrinContext::Get().archiveFormatVersion = 140;
  CPartTemplate back;
  platform::Archive in(out.Bytes(), &kettrin::PartFileClasses());
  kettrin::LoadTail(back, in);
  ASSERT_NE(back.GetAltBehavior(), nullptr);
  EXPECT_EQ(back.GetAltBehavior()->title, "OLDDIG");
  EXPECT_EQ(back.altModelName, "OLDDIG");
  EXPECT_EQ(back.analogToDigital, (std::map<std::string, std::string>{{"in", "A"}}));
}

TEST_F(PartFileTest, AnOldExtensionRecordCutAfterItsModelLeavesThePartAndFreesTheModel) {
  skemora::CBehavior model;
  model.title = "OLDDIG";
  platform::Archive out;
  out.WriteLong(1);
  out.WriteLong(0);
  out.WriteCount(0);
  out.WriteObject(&model);  // the pin maps that follow the model are missing
  KettrinContext::Get().archiveFormatVersion = 140;
  CPartTemplate back;
  back.altModelName = "kept";
  // Reading uses up an archive, so each call opens a new one over the same bytes.
  auto readCut = [&] {
    platform::Archive in(out.Bytes(), &kettrin::PartFileClasses());
    EXPECT_THROW(kettrin::LoadTail(back, in), platform::ArchiveError);
  };
  // This first read checks the state of the part, and also gets one-time allocations done before
  // the memory is measured.
  readCut();
  EXPECT_EQ(back.GetAltBehavior(), nullptr);
  EXPECT_EQ(back.altModelName, "kept");
  // A model kept by nobody would stay allocated on every read.
  const std::size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 1000; ++i) readCut();
  // The limit allows about 102 bytes for each of the 1000 reads, which leaves room for small noise
  // in the heap.
  EXPECT_LT(mallinfo2().uordblks, before + 100 * 1024);
}

}  // namespace
