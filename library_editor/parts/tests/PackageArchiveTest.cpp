// The library editor's package and alias records by format version, written and read back.
#include <gtest/gtest.h>

#include "PackageStoreFixture.h"
#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageArchive.h"
#include "platform/Archive.h"

namespace {

using namespace packagestoretest;
using skemora::CPackage;

class PackageArchiveTest : public ::testing::Test {
 protected:
  // The version is kept in the shared context, so a test that leaves an older one behind would
  // change what later tests write.
  void TearDown() override { kettrin::KettrinContext::Get().archiveFormatVersion = 144; }

  // Sets the version in the context and passes it as an argument as well; the two must agree, and
  // Read does the same.
  static std::string Write(CPackage& package, int version) {
    kettrin::KettrinContext::Get().archiveFormatVersion = static_cast<std::uint16_t>(version);
    platform::Archive ar;
    kettrin::SerializePackage(package, ar, version);
    return ar.Bytes();
  }
  static CPackage Read(const std::string& bytes, int version) {
    kettrin::KettrinContext::Get().archiveFormatVersion = static_cast<std::uint16_t>(version);
    // The class table lets the reader turn the class name stored with an alias back into an
    // object.
    platform::Archive ar(bytes, &kettrin::KettrinArchiveClasses::Instance());
    CPackage package;
    kettrin::SerializePackage(package, ar, version);
    // Nothing may be left over: a reader that skips a field the writer stored shows up here even
    // when the fields checked later look right.
    EXPECT_EQ(ar.BytesLeft(), 0u);
    return package;
  }
  // One primary alias with a library and a gap in its pad list, and one plain alias with neither
  // library nor pads, so that full and empty fields both pass through the record.
  static std::unique_ptr<CPackage> TwoAliases() {
    auto package = MakeDip8();
    package->m_dbID = 12;
    package->AddAlias(MakeAlias("Eagle", "DIL8", {"1", "-", "A3"}, "ref.lbr", true));
    package->AddAlias(MakeAlias("cadstar", "DIP-8", {}));
    return package;
  }
};

TEST_F(PackageArchiveTest, OnePackageWithOneAliasByteForByte) {
  CPackage package;
  package.m_dbID = 5;
  package.m_name = "P";
  package.m_symbolName = "S";
  package.m_nPins = 2;
  package.AddAlias(MakeAlias("E", "A", {"1"}, "", true));
  // Numbers are stored low byte first and each string follows a length byte. Pieces with zero
  // bytes need an explicit length, or the string would end at the first zero. In the alias's class
  // tag 0D is 13, the length of CPackageAlias. "\x01" and "E" are separate literals because the
  // escape would otherwise read on and become 0x1E.
  const std::string expected = std::string("\x05\x00\x00\x00", 4) +  // ID
                               "\x01P" + std::string(1, '\0') +      // name, empty description
                               "\x01S" + std::string("\x02\x00", 2) +  // symbol name, pin count
                               std::string("\x01\x00\x00\x00", 4) +   // one alias
                               std::string("\xFF\xFF\x01\x00\x0D\x00", 6) + "CPackageAlias" +
                               "\x01" "E" + std::string(1, '\0') + "\x01" "A" +  // language, library, name
                               std::string("\x01\x00\x00\x00", 4) + "\x01" "1" +  // the pad list
                               std::string("\x01\x00", 2);                        // primary
  EXPECT_EQ(Write(package, 144), expected);
}

TEST_F(PackageArchiveTest, AliasesAndPrimaryFlagsRoundTripAt144) {
  auto package = TwoAliases();
  const CPackage back = Read(Write(*package, 144), 144);
  EXPECT_EQ(back.m_dbID, 12);
  EXPECT_EQ(back.m_name, "DIP8");
  EXPECT_EQ(back.m_description, "dual in line, 8 pins");
  EXPECT_EQ(back.m_symbolName, "DIP8SYM");
  EXPECT_EQ(back.m_nPins, 8);
  // Has to stop the test, as the loop indexes both lists.
  ASSERT_EQ(back.Aliases().size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(back.Aliases()[i]->Differs(*package->Aliases()[i])) << i;
    // The primary flag is compared separately, so the test doesn't depend on whether Differs looks
    // at it.
    EXPECT_EQ(back.Aliases()[i]->m_isDefault, package->Aliases()[i]->m_isDefault) << i;
  }
  EXPECT_EQ(back.Aliases()[0]->m_pcbLibrary, "ref.lbr");
  EXPECT_EQ(back.GetPinNumberOfPad("Eagle", "ref", "A3"), "3");  // the pad map rebuilt
}

TEST_F(PackageArchiveTest, OlderVersionsCarryLess) {
  auto package = TwoAliases();
  const std::string at77 = Write(*package, 77);
  // ID, name, description, then two zero words and nothing more.
  EXPECT_EQ(at77.substr(at77.size() - 8), std::string(8, '\0'));
  // What a version 77 record doesn't hold stays at the state of a new package: no symbol name and
  // no aliases.
  CPackage back77 = Read(at77, 77);
  EXPECT_EQ(back77.m_name, "DIP8");
  EXPECT_EQ(back77.m_symbolName, "");
  EXPECT_EQ(back77.Aliases().size(), 0u);

  // Version 78 adds the symbol name and the pin count but still no aliases.
  const CPackage back78 = Read(Write(*package, 78), 78);
  EXPECT_EQ(back78.m_symbolName, "DIP8SYM");
  EXPECT_EQ(back78.m_nPins, 8);
  EXPECT_EQ(back78.Aliases().size(), 0u);

  // An alias of 130 has no primary flag: two bytes fewer per alias than at 131.
  const std::string at130 = Write(*package, 130);
  // Two aliases at two bytes each make the difference of 4.
  EXPECT_EQ(Write(*package, 131).size(), at130.size() + 4);
  const CPackage back130 = Read(at130, 130);
  ASSERT_EQ(back130.Aliases().size(), 2u);
  // The flag was set in the package written, but the record has no room for it, so it is read back
  // as false.
  EXPECT_FALSE(back130.Aliases()[0]->m_isDefault);
  EXPECT_EQ(back130.Aliases()[0]->m_remapPins, (std::vector<std::string>{"1", "-", "A3"}));
}

TEST_F(PackageArchiveTest, APackageObjectRoundTripsAndACutRecordIsAnArchiveError) {
  auto package = TwoAliases();
  platform::Archive ar;
  // An object and a null go into one archive and have to be read in the same order. The second
  // read shows that the null takes up a place of its own.
  kettrin::WritePackageObject(ar, package.get());
  kettrin::WritePackageObject(ar, nullptr);
  platform::Archive in(ar.Bytes(), &kettrin::KettrinArchiveClasses::Instance());
  auto back = kettrin::ReadPackageObject(in);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Aliases().size(), 2u);
  EXPECT_EQ(kettrin::ReadPackageObject(in), nullptr);

  const std::string bytes = Write(*package, 144);
  // The record ends with the second alias's four-byte pad count and two-byte flag. Cutting 3 bytes
  // takes the flag and the last byte of the count, so the read runs out in the middle of a field.
  EXPECT_THROW(Read(bytes.substr(0, bytes.size() - 3), 144), platform::ArchiveError);
}

}  // namespace
