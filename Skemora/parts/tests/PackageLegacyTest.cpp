// The legacy binary forms of packages, aliases and package pins, on fixtures of the schemas
// the files carry, and every cut prefix of each failing with the archive's error.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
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

std::unique_ptr<CPackage> Read(const std::string& bytes, int schema) {
  Context().fileVersionRead = schema;
  Archive in(bytes, &ClassRegistry::Instance());
  auto package = std::make_unique<CPackage>();
  package->Serialize(in);
  EXPECT_EQ(in.BytesLeft(), 0u) << schema;
  return package;
}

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
    EXPECT_EQ(back->WriteParseTree(), dip.WriteParseTree());
  }
}

TEST(PackageLegacyTest, EveryCutPrefixFailsWithTheArchivesError) {
  const CPackage dip = Dip14();
  for (int schema : {77, 85, 90, 131}) {
    const std::string bytes = Written(dip, schema);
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
  EXPECT_FALSE(dip.Aliases()[0]->m_isDefault);
  EXPECT_TRUE(dip.Aliases()[1]->m_isDefault);

  // Schema 146 carries no symbol name.
  Archive count;
  count.WriteLong(8);
  Context().fileVersionRead = 146;
  Archive older(count.Bytes());
  dip.LoadSymbolInfo(older);
  EXPECT_EQ(dip.m_nPins, 8);
  EXPECT_EQ(dip.m_symbolName, "dipsym");

  // More flags than aliases.
  Archive three;
  three.WriteShort(3);
  for (int i = 0; i < 3; ++i) three.WriteShort(1);
  Archive bad(three.Bytes());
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

}  // namespace
}  // namespace skemora
