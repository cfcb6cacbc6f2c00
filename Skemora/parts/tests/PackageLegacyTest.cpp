// The legacy binary forms of packages, aliases and package pins, on fixtures of the schemas
// the files carry, and every cut prefix of each failing with the archive's error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "skemora/CPackage.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/ClassRegistry.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

using platform::Archive;
using platform::ArchiveError;

// The bytes of the package at a schema.
std::string Written(const CPackage& package, int schema) {
  Context().fileVersionWritten = schema;
  Archive out;
  const_cast<CPackage&>(package).Serialize(out);
  Context().fileVersionWritten = ModelContext::kWriteVersion;
  return out.Bytes();
}

// Reading must use up exactly the bytes written; a rest would mean that reader and writer disagree
// about this schema. The read version stays set after the call, so a test that reads on its own
// has to set it again.
std::unique_ptr<CPackage> Read(const std::string& bytes, int schema) {
  Context().fileVersionRead = schema;
  Archive in(bytes, &ClassRegistry::Instance());
  auto package = std::make_unique<CPackage>();
  package->Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u) << schema;
  return package;
}

// The two aliases differ on purpose: the first has a pin map with a gap and is the default, the
// second has a library name and neither of those. This way each schema shows which of these
// details it loses.
CPackage Dip14() {
  CPackage package;
  package.m_dbID = 7;
  package.m_name = "DIP14";
  package.m_description = "dual";
  package.m_symbolID = 3;
  auto wd = std::make_shared<CPackageAlias>();
  wd->m_pcbLanguage = "WD";
  wd->m_alias = "D14";
  wd->m_remapPins = {"A1", "", "C3"};
  wd->m_isDefault = true;
  package.AddAlias(wd);
  auto eagle = std::make_shared<CPackageAlias>();
  eagle->m_pcbLanguage = "Eagle";
  eagle->m_pcbLibrary = "dil.lbr";
  eagle->m_alias = "DIL14";
  package.AddAlias(eagle);
  return package;
}

TEST(PackageLegacyTest, EachSchemaReadsWhatItCarries) {
  const CPackage dip = Dip14();
  {
    // Two ignored 32-bit values after the description, no aliases.
    const std::string bytes = Written(dip, 77);
    auto back = Read(bytes, 77);
    EXPECT_EQ(back->m_name, "DIP14");
    EXPECT_EQ(back->m_dbID, 7);
    // The 3 set in Dip14 does not come through at this schema; the package read has 1.
    EXPECT_EQ(back->m_symbolID, 1);
    EXPECT_TRUE(back->Aliases().empty());
  }
  {
    // Three strings per alias, no pin map.
    auto back = Read(Written(dip, 85), 85);
    EXPECT_EQ(back->m_symbolID, 3);
    ASSERT_EQ(back->Aliases().size(), 2u);
    EXPECT_EQ(back->Aliases()[1]->m_alias, "DIL14");
    EXPECT_EQ(back->Aliases()[1]->m_pcbLibrary, "dil.lbr");
    EXPECT_TRUE(back->Aliases()[0]->m_remapPins.empty());
  }
  {
    // Alias objects with their pin maps, without default flags.
    auto back = Read(Written(dip, 90), 90);
    ASSERT_EQ(back->Aliases().size(), 2u);
    EXPECT_EQ(back->Aliases()[0]->m_remapPins, (std::vector<std::string>{"A1", "", "C3"}));
    EXPECT_FALSE(back->Aliases()[0]->m_isDefault);
  }
  {
    auto back = Read(Written(dip, 131), 131);
    ASSERT_EQ(back->Aliases().size(), 2u);
    EXPECT_TRUE(back->Aliases()[0]->m_isDefault);
    EXPECT_FALSE(back->Aliases()[1]->m_isDefault);
    // From this schema on nothing of the package is lost, so comparing the two parse trees covers
    // the fields not checked one by one.
    EXPECT_EQ(back->WriteParseTree(), dip.WriteParseTree());
  }
}

TEST(PackageLegacyTest, EveryCutPrefixFailsWithTheArchivesError) {
  const CPackage dip = Dip14();
  for (int schema : {77, 85, 90, 131}) {
    const std::string bytes = Written(dip, schema);
    // The loop covers the empty input and stops one byte short of the full record, so every prefix
    // lacks something. Each gets a fresh package, as a failed read may leave one half filled.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      Context().fileVersionRead = schema;
      Archive in(bytes.substr(0, n), &ClassRegistry::Instance());
      CPackage package;
      EXPECT_THROW(package.Serialize(in), ArchiveError) << schema << " " << n;
    }
  }
}

TEST(PackageLegacyTest, SymbolInfoAndAliasDefaults) {
  CPackage dip = Dip14();
  Archive out;
  // The records are written by hand in reading order: pin count and symbol name for
  // LoadSymbolInfo, then a flag count of 2 and the flags 0 and 1 for LoadAliasDefaults. Both calls
  // read from the one archive, so their order matters.
  out.WriteLong(14);
  out.WriteString("dipsym");
  out.WriteShort(2);
  out.WriteShort(0);
  out.WriteShort(1);
  Context().fileVersionRead = 147;
  Archive in(out.Bytes());
  dip.LoadSymbolInfo(in);
  dip.LoadAliasDefaults(in);
  EXPECT_EQ(dip.m_nPins, 14);
  EXPECT_EQ(dip.m_symbolName, "dipsym");
  // The flags overwrite what the aliases had: Dip14 made the first one the default, and 0, 1 moves
  // that to the second.
  EXPECT_FALSE(dip.Aliases()[0]->m_isDefault);
  EXPECT_TRUE(dip.Aliases()[1]->m_isDefault);

  // Schema 146 carries no symbol name.
  Archive count;
  count.WriteLong(8);
  Context().fileVersionRead = 146;
  Archive older(count.Bytes());
  dip.LoadSymbolInfo(older);
  EXPECT_EQ(dip.m_nPins, 8);
  // The name is still the one from the earlier load; the older form leaves the field alone and
  // does not empty it.
  EXPECT_EQ(dip.m_symbolName, "dipsym");

  // More flags than aliases.
  Archive three;
  three.WriteShort(3);
  for (int i = 0; i < 3; ++i) three.WriteShort(1);
  Archive bad(three.Bytes());
  // Three flags for two aliases must be refused, since the third has no alias to go to.
  EXPECT_THROW(dip.LoadAliasDefaults(bad), ArchiveError);
}

TEST(PackageLegacyTest, APackagePinRoundTripsAndItsPrefixesFail) {
  CPackagePin pin("A.B", "4");
  pin.m_nodeName = "N1";
  pin.m_partName = "U1";
  pin.m_partPinName = "A";
  pin.m_pinType = "IN";
  pin.m_pinUnknown = "?";
  pin.m_padNumber = 4;
  pin.m_group = "B";
  Archive out;
  pin.Serialize(out);
  Archive in(out.Bytes());
  CPackagePin back;
  back.Serialize(in);
  EXPECT_TRUE(back.IsEqual(pin));
  for (std::size_t n = 0; n < out.Bytes().size(); ++n) {
    Archive cut(out.Bytes().substr(0, n));
    CPackagePin partial;
    EXPECT_THROW(partial.Serialize(cut), ArchiveError) << n;
  }
}

// ---- package instances

std::string WrittenInstance(const CPartPackage& instance, int schema) {
  Context().fileVersionWritten = schema;
  Archive out;
  const_cast<CPartPackage&>(instance).Serialize(out);
  Context().fileVersionWritten = ModelContext::kWriteVersion;
  return out.Bytes();
}

TEST(PackageLegacyTest, AnInstanceRecordByItsSchema) {
  // The package stays usable through the loop because the instance holds it as its footprint; the
  // test does not delete it.
  auto* dip = new CPackage(Dip14());
  CPartPackage instance;
  instance.SetFootprint(dip);
  instance.m_packageName = "DIP14";
  instance.m_secondName = "second";
  instance.m_legacyValue = 5;
  for (int schema : {77, 85, 90, 161}) {
    const std::string bytes = WrittenInstance(instance, schema);
    Context().fileVersionRead = schema;
    Archive in(bytes, &ClassRegistry::Instance());
    CPartPackage back;
    back.Serialize(in);
    EXPECT_EQ(in.BytesLeft(), 0u) << schema;
    EXPECT_EQ(back.m_legacyValue, 5);
    EXPECT_EQ(back.m_packageName, "DIP14");
    // The second name is carried only above schema 78, so at 77 the field stays empty.
    EXPECT_EQ(back.m_secondName, schema > 78 ? "second" : "") << schema;
    ASSERT_NE(back.GetPackage(), nullptr);
    // After the read the instance holds the only reference, so the package goes when the instance
    // does.
    EXPECT_EQ(back.GetPackage()->GetRefCount(), 1);
    EXPECT_EQ(back.GetPackage()->GetName(), "DIP14");
    // The older schemas drop alias details, so the full comparison is made only for the newest
    // one.
    if (schema == 161) {
      EXPECT_EQ(back.GetPackage()->WriteParseTree(), dip->WriteParseTree());
    }
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      Archive cut(bytes.substr(0, n), &ClassRegistry::Instance());
      CPartPackage partial;
      EXPECT_THROW(partial.Serialize(cut), ArchiveError) << schema << " " << n;
    }
  }
  // The read version is shared by the tests, so it is put back to the current one.
  Context().fileVersionRead = ModelContext::kWriteVersion;
}

TEST(PackageLegacyTest, StringListsBeforeSchema90AreReadAndDropped) {
  Archive out;
  // An instance record starts with the part written by its base class, so that is produced first
  // and the other fields are added by hand.
  CElementInList().Serialize(out);
  out.WriteLong(-1);
  out.WriteString("SO8");
  out.WriteObject(nullptr);
  out.WriteObject(nullptr);
  // Two lists follow, each with its own count: one with a, one with b and c. The text kept comes
  // right after them and lands in the second name only if the reader skips exactly these three
  // strings.
  out.WriteLong(2);
  out.WriteLong(1);
  out.WriteString("a");
  out.WriteLong(2);
  out.WriteString("b");
  out.WriteString("c");
  out.WriteString("kept");
  Context().fileVersionRead = 85;
  Archive in(out.Bytes(), &ClassRegistry::Instance());
  CPartPackage back;
  back.Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u);
  EXPECT_EQ(back.m_packageName, "SO8");
  EXPECT_EQ(back.m_secondName, "kept");
  EXPECT_EQ(back.GetPackage(), nullptr);

  // A list count beyond the bytes left fails before anything is allocated for it.
  Archive huge;
  // The same record up to the list count, which now claims 0x7FFFFFFF lists with no bytes behind
  // it.
  CElementInList().Serialize(huge);
  huge.WriteLong(-1);
  huge.WriteString("SO8");
  huge.WriteObject(nullptr);
  huge.WriteObject(nullptr);
  huge.WriteLong(0x7FFFFFFF);
  Archive bad(huge.Bytes(), &ClassRegistry::Instance());
  CPartPackage refused;
  EXPECT_THROW(refused.Serialize(bad), ArchiveError);
  Context().fileVersionRead = ModelContext::kWriteVersion;
}

// A part read before the contents, then the contents of an instance with that part, an empty
// position and a part read new, a pin and the package's symbol info.
std::string Contents(int schema) {
  CPart gate, fresh;
  CPackagePin pin("A.A", "1");
  pin.m_group = "A";
  Context().fileVersionWritten = schema;
  Archive out;
  // The gate is written on its own first, so its place in the array below is only a back-reference
  // to it, while fresh is written there as a new object.
  out.WriteObject(&gate);
  out.WriteObjectArray({&gate, nullptr, &fresh});
  // The two version tests in this function must match the ones in the reader: this value exists
  // above schema 133 and the symbol name at the end above 146. The test's 120 has neither and its
  // 161 has both.
  if (schema > 133) out.WriteShort(16);
  out.WriteObjectArray({&pin});
  for (const char* text : {"quad nand", "logic", "maker"}) out.WriteString(text);
  out.WriteLong(3);
  out.WriteLong(4);
  for (const char* text : {"family", "spare", "U", "7400", "U9"}) out.WriteString(text);
  out.WriteCount(4);
  for (int flag : {1, 0, 0, 0}) out.WriteDword(flag);
  // Two counted lists that belong together: group starts 0 and 4, then group sizes 4 and 1.
  out.WriteCount(2);
  out.WriteWord(0);
  out.WriteWord(4);
  out.WriteCount(2);
  out.WriteWord(4);
  out.WriteWord(1);
  out.WriteLong(14);
  if (schema > 146) out.WriteString("dipsym");
  Context().fileVersionWritten = ModelContext::kWriteVersion;
  return out.Bytes();
}

TEST(PackageLegacyTest, InstanceContentsFillTheInstanceAndGiveNewPartsToTheDocument) {
  for (int schema : {120, 161}) {
    SCOPED_TRACE(schema);
    CCktDoc doc;
    CPartPackage instance;
    // Document and package must be in place before LoadContents: parts read new go to the
    // document, and the symbol info goes to the package.
    instance.m_doc = &doc;
    instance.SetFootprint(new CPackage(Dip14()));
    const std::string bytes = Contents(schema);
    Context().fileVersionRead = schema;
    Archive in(bytes, &ClassRegistry::Instance());
    // The gate is read from the same archive first, because the back-reference in the contents is
    // resolved from the objects that archive has already read.
    CPart* gate = ReadObjectOf<CPart>(in);
    ASSERT_NE(gate, nullptr);
    // The test holds its own reference to the gate until the checks are done and gives it back
    // with Release.
    gate->Retain();
    gate->m_parttitle = "7400";  // the part's own record is not this test's
    instance.LoadContents(in);
    EXPECT_EQ(in.BytesLeft(), 0u);
    ASSERT_EQ(instance.Parts().size(), 3u);
    EXPECT_EQ(instance.Parts()[0], gate);
    EXPECT_EQ(instance.Parts()[1], nullptr);
    ASSERT_NE(instance.Parts()[2], nullptr);
    // Only the part read new inside the contents joins the document. The gate was there before, so
    // it is placed in the instance but not added.
    EXPECT_EQ(doc.parts.IndexOf(instance.Parts()[2]), 0);
    EXPECT_EQ(doc.parts.IndexOf(gate), -1);
    EXPECT_EQ(instance.GetPackage()->m_nPins, 14);  // the symbol info comes last
    EXPECT_EQ(instance.GetPackage()->m_symbolName, schema > 146 ? "dipsym" : "");
    ASSERT_EQ(instance.GetPackagePins().size(), 1u);
    EXPECT_EQ(instance.GetPackagePins()[0]->m_padName, "1");
    EXPECT_EQ(instance.m_description, "quad nand");
    EXPECT_EQ(instance.m_category, "logic");
    EXPECT_EQ(instance.m_manufacturer, "maker");
    EXPECT_EQ(instance.m_categoryID, 3);
    EXPECT_EQ(instance.m_manufacturerID, 4);
    EXPECT_EQ(instance.m_familyName, "family");
    EXPECT_EQ(instance.m_spareText, "spare");
    EXPECT_EQ(instance.m_refPrefix, "U");
    EXPECT_EQ(instance.GetDeviceTitle(), "7400");
    EXPECT_EQ(instance.GetTitle(), "U9");
    EXPECT_EQ(instance.m_slotsInUse, (std::vector<std::int32_t>{1, 0, 0, 0}));
    EXPECT_EQ(instance.m_groupStarts, (std::vector<std::uint16_t>{0, 4}));
    EXPECT_EQ(instance.m_groupCounts, (std::vector<std::uint16_t>{4, 1}));
    // Contents writes no group titles, so the loader has to make them. The second group starts at
    // position 4, beyond the three parts, and gets an empty title.
    EXPECT_EQ(instance.m_groupTitles, (std::vector<std::string>{"7400", ""}));
    gate->Release();

    for (std::size_t n = 0; n < bytes.size(); ++n) {
      CCktDoc other;
      CPartPackage partial;
      partial.m_doc = &other;
      partial.SetFootprint(new CPackage(Dip14()));
      Archive cut(bytes.substr(0, n), &ClassRegistry::Instance());
      // Declared outside the checked block so that it is still known after the throw. A cut within
      // the gate's record leaves it null; a later cut leaves a retained part that has to be
      // released.
      CPart* first = nullptr;
      EXPECT_THROW(
          {
            first = ReadObjectOf<CPart>(cut);
            if (first) first->Retain();
            partial.LoadContents(cut);
          },
          ArchiveError)
          << n;
      if (first) first->Release();
    }
  }
  Context().fileVersionRead = ModelContext::kWriteVersion;
}

TEST(PackageLegacyTest, AliasDefaultsGoToTheInstancesPackage) {
  Archive out;
  // One flag for a package of two aliases is accepted, and its 0 takes the default mark from the
  // first alias.
  out.WriteShort(1);
  out.WriteShort(0);
  CPartPackage instance;
  Archive none(out.Bytes());
  instance.LoadAliasDefaults(none);  // no package: nothing read
  // The archive must not have moved, since no byte may be taken when there is no package to
  // receive it.
  EXPECT_EQ(none.BytesLeft(), out.Bytes().size());
  instance.SetFootprint(new CPackage(Dip14()));
  Archive in(out.Bytes());
  instance.LoadAliasDefaults(in);
  EXPECT_FALSE(instance.GetPackage()->Aliases()[0]->m_isDefault);
}

}  // namespace
}  // namespace skemora
