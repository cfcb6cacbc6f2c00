// Section letters, PCB packages restored from a parts database made by the test, their alias
// look-ups and elements, and package instances with their slots and pins.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/PartsContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/SectionLetters.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// ---- section letters

TEST(SectionLettersTest, EverySlotRoundTripsThroughItsLetters) {
  // One letter covers slots 0 to 25 and two letters cover 26 * 26 more, so 701 ("ZZ") is the last
  // slot that two letters can name.
  for (int n = 0; n <= 701; ++n) EXPECT_EQ(SectionLetterToIndex(SectionIndexToLetter(n)), n) << n;
}

TEST(SectionLettersTest, LettersOfChosenSlotsAndSlotsOfChosenTexts) {
  // Slot 52 shows the carry: 52 - 26 = 26, which is 1 * 26 + 0, so the first letter is "B" and the
  // second "A". Slot -1 is the common section "COM".
  const std::vector<std::pair<int, std::string>> letters = {{0, "A"},    {25, "Z"},  {26, "AA"},
                                                            {27, "AB"},  {51, "AZ"}, {52, "BA"},
                                                            {701, "ZZ"}, {-1, "COM"}};
  for (const auto& [n, text] : letters) EXPECT_EQ(SectionIndexToLetter(n), text) << n;
  // Empty text and texts of three letters give -1. A single character gives its code minus that of
  // "A", whether or not it is a capital: "a" is 97 - 65 = 32 and "1" is 49 - 65 = -16.
  const std::vector<std::pair<std::string, int>> indexes = {{"COM", -1}, {"", -1},   {"ABC", -1},
                                                            {"a", 32},   {"1", -16}, {"BA", 52}};
  for (const auto& [text, n] : indexes) EXPECT_EQ(SectionLetterToIndex(text), n) << text;
}

// ---- packages in the parts database

void Exec(const std::string& path, const std::string& sql) {
  // Works through a local database object, so the shared record sets take no part in preparing the
  // data.
  platform::db::Database d;
  common::OpenPartsDatabase(d, path);
  d.ExecuteDefinition(sql);
}

// The restores read through record sets shared by the whole process, and one left open would
// disturb its next user. The tests therefore call this after failed restores as well as successful
// ones. Entries of the list can be null and are skipped.
void ExpectEverySharedSetClosed() {
  for (CPartsRecordset* set : CPartsDatabase::Current().SharedRecordsets())
    if (set) {
      EXPECT_FALSE(set->IsOpen()) << set->GetClassName();
    }
}

class PackageRestoreTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    ConnectedPartsDbTest::SetUp();
    // Package 7 is stored with trailing blanks and can be reached as "DIP14" through alias 1,
    // which has no language. Aliases 4 and 5 point to package 9, which has no row. The confidence
    // column becomes m_isDefault, and sourcePinName counts pins from 0. The base SetUp must run
    // first, since it provides the connected database that these rows go into.
    Exec(path,
         "INSERT INTO \"PackageNew\" (\"id\", \"Name\", \"SymbolID\", \"Description\", \"nPins\", "
         "\"SymbolName\") VALUES (7, 'DIL-14  ', 3, 'dual \"in\" line', 14, 'dipsym'),"
         "(8, 'SOT23', 1, '', 3, '');"
         "INSERT INTO \"PackageAlias\" (\"ID\", \"packageID\", \"Alias\", \"PCB_Language\", "
         "\"confidence\") VALUES (1, 7, 'DIP14', '', 0), (2, 7, 'DIL14 ', ' Eagle // ref.lbr ', 0),"
         "(3, 7, 'D14', 'WD', 1), (4, 9, 'LOST', '', 0), (5, 9, 'ELSEWHERE', 'Eagle', 0);"
         "INSERT INTO \"Pin_remap\" (\"sourcePinName\", \"AliasID\", \"DestPinName\") VALUES "
         "('0', 3, 'A1'), ('2', 3, 'C3'), ('0', 2, 'x');");
  }
};

TEST_F(PackageRestoreTest, ALanguagelessAliasGivesItsPackageUnderTheNameAskedWithAllAliases) {
  CPackage package;
  // No package row is called "DIP14", so the search goes on to the aliases and reaches package 7.
  // The package then takes the name that was asked for, not the stored "DIL-14  ".
  ASSERT_TRUE(package.RestoreByName("DIP14"));
  EXPECT_EQ(package.m_name, "DIP14");
  EXPECT_EQ(package.m_dbID, 7);
  EXPECT_EQ(package.m_nPins, 14);
  EXPECT_EQ(package.m_symbolID, 3);
  EXPECT_EQ(package.m_symbolName, "dipsym");
  EXPECT_EQ(package.m_description, "dual \"in\" line");
  ASSERT_EQ(package.Aliases().size(), 3u);
  const CPackageAlias& eagle = *package.Aliases()[1];
  // The stored values "DIL14 " and " Eagle // ref.lbr " are trimmed, and the second is split into
  // language and library.
  EXPECT_EQ(eagle.m_alias, "DIL14");
  EXPECT_EQ(eagle.m_pcbLanguage, "Eagle");
  EXPECT_EQ(eagle.m_pcbLibrary, "ref.lbr");
  EXPECT_FALSE(eagle.m_isDefault);
  EXPECT_EQ(eagle.m_remapPins, (std::vector<std::string>{"x"}));
  const CPackageAlias& wd = *package.Aliases()[2];
  EXPECT_TRUE(wd.m_isDefault);
  // Rows exist for source pins 0 and 2; the gap at 1 is filled with empty text so that positions
  // still match pin numbers.
  EXPECT_EQ(wd.m_remapPins, (std::vector<std::string>{"A1", "", "C3"}));
  EXPECT_EQ(package.Aliases()[0]->m_pcbLanguage, "");
  EXPECT_TRUE(Messages().messages.empty());
  ExpectEverySharedSetClosed();
}

TEST_F(PackageRestoreTest, APackageRowByNameIsTrimmedAtTheEnd) {
  CPackage package;
  ASSERT_TRUE(package.RestoreByName("SOT23"));
  EXPECT_EQ(package.m_dbID, 8);
  EXPECT_TRUE(package.Aliases().empty());
  ExpectEverySharedSetClosed();
}

TEST_F(PackageRestoreTest, FailuresSayWhatTheyShouldAndKeepThePackage) {
  CPackage package;
  package.m_name = "kept";
  // An empty name is reported, unlike an unknown one. The messages pile up, so they are cleared
  // before the silent cases.
  EXPECT_FALSE(package.RestoreByName(""));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kEmptyPackageName});
  Messages().Clear();
  // Found neither as a package nor as a language-less alias: silent.
  EXPECT_FALSE(package.RestoreByName("NONE"));
  // Alias 5 has this name but belongs to Eagle, and only aliases without a language stand in for a
  // package name.
  EXPECT_FALSE(package.RestoreByName("ELSEWHERE"));
  EXPECT_TRUE(Messages().messages.empty());
  // The alias row's package is missing.
  EXPECT_FALSE(package.RestoreByName("LOST"));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Can't restore package LOST."});
  // A failed restore must leave the object as it was, even when an alias row had already been
  // found.
  EXPECT_EQ(package.m_name, "kept");
  EXPECT_TRUE(package.Aliases().empty());
  ExpectEverySharedSetClosed();
}

TEST_F(PackageRestoreTest, ANameWithAQuoteIsLookedUpAsItStands) {
  // The doubled quote is SQL's way of writing one quote, so the stored name is O'Neil 14.
  Exec(path, "INSERT INTO \"PackageNew\" (\"id\", \"Name\") VALUES (20, 'O''Neil 14')");
  CPackage package;
  EXPECT_TRUE(package.RestoreByName("O'Neil 14"));
  EXPECT_EQ(package.m_dbID, 20);
  // This text equals no stored name and must find nothing: a name is compared as a value and never
  // read as part of the SQL.
  EXPECT_FALSE(package.RestoreByName("' OR ''='"));
  ExpectEverySharedSetClosed();
}

TEST_F(PackageRestoreTest, FromARecordTheNameStaysAsStored) {
  CPackageNewSet* set = CPartsDatabase::Current().GetPackageNewSet();
  // The set is shared, so both the Close and the reset of the filter below are needed; a filter
  // left behind would narrow the next query to package 7.
  set->m_filter = platform::db::Condition::Eq("id", std::int64_t{7});
  set->Open();
  CPackage package;
  package.RestoreFromRecord(*set);
  set->Close();
  set->m_filter = {};
  // There is no requested name here to replace the stored one, so the trailing blanks stay.
  EXPECT_EQ(package.m_name, "DIL-14  ");
  EXPECT_EQ(package.Aliases().size(), 3u);
  ExpectEverySharedSetClosed();
}

TEST(SplitLanguageTest, LanguageAndLibrary) {
  // The first double slash separates the two, so "a//b//c" gives "a" and "b//c". Without one the
  // whole text is the language and the library is empty.
  const std::vector<std::vector<std::string>> cases = {{" Eagle // ref.lbr ", "Eagle", "ref.lbr"},
                                                       {"Eagle//ref.lbr", "Eagle", "ref.lbr"},
                                                       {"WD", "WD", ""},
                                                       {"", "", ""},
                                                       {"a//b//c", "a", "b//c"}};
  for (const auto& c : cases) {
    // The question marks show that both outputs are written even when the result is empty.
    std::string language = "?", library = "?";
    SplitLanguageAndLibrary(c[0], language, library);
    EXPECT_EQ(language, c[1]) << c[0];
    EXPECT_EQ(library, c[2]) << c[0];
  }
}

// ---- aliases

std::shared_ptr<CPackageAlias> Alias(const std::string& language, const std::string& library,
                                     const std::string& name, bool isDefault = false,
                                     std::vector<std::string> remap = {}) {
  auto alias = std::make_shared<CPackageAlias>();
  alias->m_pcbLanguage = language;
  alias->m_pcbLibrary = library;
  alias->m_alias = name;
  alias->m_isDefault = isDefault;
  // Sets the remap list alone and not the pad map. An empty entry means that the pin keeps its
  // number as pad name.
  alias->m_remapPins = std::move(remap);
  return alias;
}

// Returns a plain pointer that the caller must take over, either in a unique_ptr or by handing it
// to a definition. The default alias stands first, so tests can tell a choice by default from a
// choice by index 1.
CPackage* NewDip14() {
  auto* package = new CPackage;
  package->m_name = "DIP14";
  package->m_nPins = 14;
  package->AddAlias(Alias("Eagle", "dil.lbr", "DIL14", true));
  package->AddAlias(Alias("Eagle", "ic.lbr", "DIP-14"));
  return package;
}

TEST(PackageAliasTest, FindAliasByLibraryDefaultIndexAndLanguage) {
  std::unique_ptr<CPackage> dip(NewDip14());
  struct Case {
    std::string language, library;
    int index;
    std::string alias, libraryOut, message;
  };
  // The library is tried first: "IC" finds "ic.lbr" without regard to case or ending. If it is
  // empty or unknown, index 1 takes the second Eagle alias and -1 the default one. "Default" gives
  // the package's own name and leaves the library alone. "Pads" has no alias, so the package name
  // comes with a cleared library and a message.
  const std::vector<Case> cases = {
      {"Eagle", "ic.lbr", -1, "DIP-14", "ic.lbr", ""},
      {"eagle", "IC", -1, "DIP-14", "ic.lbr", ""},
      {"Eagle", "", -1, "DIL14", "dil.lbr", ""},
      {"Eagle", "", 1, "DIP-14", "ic.lbr", ""},
      {"Eagle", "other.lbr", 1, "DIP-14", "ic.lbr", ""},
      {"Default", "x.lbr", -1, "DIP14", "x.lbr", ""},
      {"Pads", "x.lbr", -1, "DIP14", "", "Alias is empty for package DIP14, language: Pads"},
  };
  for (const Case& c : cases) {
    // The library goes both ways: it is the wish on entry and the library of the chosen alias on
    // return, so each case needs a fresh copy.
    std::string alias = "?", library = c.library;
    EXPECT_EQ(dip->FindAlias(c.language, alias, library, "", c.index), c.message) << c.language;
    EXPECT_EQ(alias, c.alias) << c.language << " " << c.library;
    EXPECT_EQ(library, c.libraryOut) << c.language << " " << c.library;
  }
  EXPECT_TRUE(dip->HasAliasForLanguage("EAGLE"));
  EXPECT_EQ(dip->CountAliasesForLanguage("Eagle"), 2);
  EXPECT_FALSE(dip->HasAliasForLanguage("WD"));
}

TEST(PackageAliasTest, PadNamesThroughTheRemapList) {
  CPackage package;
  package.m_name = "DIP14";
  package.AddAlias(Alias("WD", "", "D14", false, {"A1", "", "C3"}));
  // Pad "3" takes the third entry, "C3". Pad "2" has an empty entry and "5" lies beyond the list,
  // so both keep their number. Text that is no number gives "0".
  const std::vector<std::pair<std::string, std::string>> pads = {
      {"3", "C3"}, {"1", "A1"}, {"2", "2"}, {"5", "5"}, {"x", "0"}};
  for (const auto& [pad, name] : pads)
    EXPECT_EQ(package.RemapPadName("WD", pad, "", ""), name) << pad;
  // A default alias gives no empty pad for a pin beyond its list.
  package.Aliases()[0]->m_isDefault = true;
  EXPECT_EQ(package.RemapPadName("WD", "5", "", ""), "5");
  EXPECT_EQ(package.RemapPadName("WD", "3", "", ""), "C3");
  // Another language has no alias: the number itself.
  EXPECT_EQ(package.RemapPadName("Eagle", "3", "", ""), "3");
}

TEST(PackageAliasTest, ANamedAliasInItsLibraryWinsOverTheDefault) {
  CPackage package;
  package.AddAlias(Alias("Eagle", "a.lbr", "P1", true, {"d1"}));
  package.AddAlias(Alias("Eagle", "b.lbr", "P2", false, {"n1"}));
  // The alias is found by its name together with "b", which stands for "b.lbr". Without a name and
  // library the default alias answers.
  EXPECT_EQ(package.RemapPinByIndex("Eagle", 0, "P2", "b"), "n1");
  EXPECT_EQ(package.RemapPinByIndex("Eagle", 0, "", ""), "d1");
}

TEST(PackageElementTest, APackageWithoutAliasesAndOneWithTwo) {
  std::unique_ptr<CPackage> bare(new CPackage);
  bare->m_name = "DIP14";
  bare->m_nPins = 14;
  // Without aliases the element closes right after the properties; the line break before the
  // bracket is part of the format.
  EXPECT_EQ(bare->WriteParseTree(),
            " (package(prop title \"DIP14\") (prop description \"\") (prop symbolName \"\") "
            "(prop npins 14)\n)\n");
  CPackage two;
  two.m_name = "SO8";
  two.m_description = "say \"hi\"";
  two.m_nPins = 8;
  two.AddAlias(Alias("WD", "", "S8", false, {"A1", "", "C3"}));
  two.AddAlias(Alias("Eagle", "ic.lbr", "SO-8"));
  // Quotes inside a text are written with a backslash. The remappins property appears only for the
  // alias that has a remap list, and its empty middle entry is written as "" to keep the
  // positions.
  EXPECT_EQ(two.WriteParseTree(),
            " (package(prop title \"SO8\") (prop description \"say \\\"hi\\\"\") (prop symbolName "
            "\"\") (prop npins 8)\n"
            "(packageAlias (prop pcbLanguage \"WD\") (prop pcbLibrary \"\") (prop alias \"S8\")"
            "(prop remappins (stringArray  \"A1\" \"\" \"C3\")))\n"
            "(packageAlias (prop pcbLanguage \"Eagle\") (prop pcbLibrary \"ic.lbr\") (prop alias "
            "\"SO-8\"))\n)\n");
}

TEST(PackageCopyTest, ACopyHasAliasesOfItsOwn) {
  std::unique_ptr<CPackage> dip(NewDip14());
  std::unique_ptr<CPackage> copy(static_cast<CPackage*>(dip->Clone()));
  ASSERT_EQ(copy->Aliases().size(), 2u);
  // The alias objects must be copied too. If the copy shared them, a change to one package's alias
  // would show in the other.
  EXPECT_NE(copy->Aliases()[0].get(), dip->Aliases()[0].get());
  EXPECT_EQ(copy->Aliases()[1]->m_alias, "DIP-14");
  EXPECT_EQ(copy->m_nPins, 14);
}

// ---- package pins

TEST(PackagePinTest, FromADefinitionPin) {
  struct Case {
    std::string name, symbolPin, group, pad;
    std::string wantName;
    int wantPad;
  };
  // The group goes before the name, as in "B.A", when the pin is named like its symbol pin and its
  // group is B. Group A, COM or no group leaves the name alone, and so does a name like "1A" that
  // differs from symbol pin "A". The pad number is read from " 3 " despite the blanks, and "x"
  // gives -1.
  const std::vector<Case> cases = {{"A", "A", "B", " 3 ", "B.A", 3},
                                   {"A", "A", "A", "3", "A", 3},
                                   {"VCC", "vcc", "COM", "14", "VCC", 14},
                                   {"A", "A", "", "x", "A", -1},
                                   {"1A", "A", "B", "1", "1A", 1}};
  for (const Case& c : cases) {
    CPartPin record;
    record.m_name = c.name;
    record.m_symbolPinName = c.symbolPin;
    record.m_group = c.group;
    record.m_packagePins = c.pad;
    record.m_type = "IN";
    CPackagePin pin(record);
    EXPECT_EQ(pin.m_name, c.wantName) << c.name << c.group;
    EXPECT_EQ(pin.m_padNumber, c.wantPad) << c.pad;
    EXPECT_EQ(pin.m_partPinName, c.symbolPin);
    EXPECT_EQ(pin.m_pinType, "IN");
    // The pad name keeps the text as given, blanks included; just the number is parsed from it.
    EXPECT_EQ(pin.m_padName, c.pad);
  }
}

TEST(PackagePinTest, ElementText) {
  CPackagePin pin("A.B", "3");
  pin.m_group = "B";
  pin.m_nodeName = "N1";
  pin.m_padNumber = 3;
  pin.m_partName = "U1";
  pin.m_partPinName = "A";
  pin.m_pinType = "IN";
  EXPECT_EQ(pin.WriteParseTree(),
            "(packagePin (prop group \"B\") (prop name \"A.B\") (prop nodeName \"N1\")   (prop "
            "padname \"3\") (prop padnumber 3) (prop partName \"U1\")   (prop partPinName \"A\") "
            "(prop pinType \"IN\"))\n  ");
  CPackagePin other(pin);
  EXPECT_TRUE(pin.IsEqual(other));
  // Letter case counts when pins are compared, unlike in the comparison of aliases.
  other.m_partPinName = "a";
  EXPECT_FALSE(pin.IsEqual(other));
}

// ---- instances

// A quad definition of title T with a one-section "Power" kind, on DIP14.
std::unique_ptr<CPartTemplate> QuadDefinition() {
  auto t = std::make_unique<CPartTemplate>();
  t->deviceName = "T";
  t->refRoot = "U";
  // Four sections here and one in the "Power" sub-part make the five slots that the tests count
  // on.
  t->partsPerPackage = 4;
  t->description = "quad";
  auto power = std::make_unique<CPartTemplate>();
  power->deviceName = "Power";
  power->partsPerPackage = 1;
  t->subParts.push_back(std::move(power));
  CPackage* dip = NewDip14();
  // The definition holds a reference to the package, and an instance made from the definition adds
  // its own.
  t->SetPackage(dip);
  auto pin = [&](const std::string& name, const std::string& symbolPin, const std::string& group,
                 const std::string& pad) {
    auto* record = new CPartPin;
    record->m_name = name;
    record->m_symbolPinName = symbolPin;
    record->m_group = group;
    record->m_packagePins = pad;
    // The record is retained before it goes into the list, which keeps a plain pointer from being
    // the sole hold on it.
    record->Retain();
    t->partPins.Add(record);
  };
  // The order is used as index by the tests. "1A" occurs twice on purpose: on pad 4 for section B,
  // with the section as a suffix in "A.B", and on pad 7 as a common pin. Y has no group.
  pin("1A", "A.B", "B", "4");
  pin("1A", "A", "COM", "7");
  pin("Y", "Y", "", "3");
  return t;
}

// The title is what AddPart compares with the groups of an instance, so it must be set before the
// part is added.
std::unique_ptr<CPart> PartTitled(const std::string& title) {
  auto part = std::make_unique<CPart>();
  part->m_parttitle = title;
  return part;
}

TEST(PartPackageTest, GroupsSlotsAndPinsFromADefinition) {
  auto t = QuadDefinition();
  CPartPackage instance(*t, nullptr);
  EXPECT_EQ(instance.m_groupTitles, (std::vector<std::string>{"T", "Power"}));
  // Group starts are running totals: "T" has slots 0 to 3, so "Power" starts at 4 and slot 5 lies
  // past the end.
  EXPECT_EQ(instance.m_groupStarts, (std::vector<std::uint16_t>{0, 4}));
  EXPECT_EQ(instance.m_groupCounts, (std::vector<std::uint16_t>{4, 1}));
  EXPECT_EQ(instance.CountFreeSlots(""), 5);
  // An empty title asks for the sum of all groups, 4 + 1 = 5. Titles match in any letter case, and
  // an unknown one gives -1.
  EXPECT_EQ(instance.GetGroupCount(""), 5);
  EXPECT_EQ(instance.GetGroupCount("power"), 1);
  EXPECT_EQ(instance.GetGroupCount("none"), -1);
  EXPECT_EQ(instance.GetGroupNameOfSlot(4), "Power");
  EXPECT_EQ(instance.GetGroupNameOfSlot(5), "");
  ASSERT_NE(instance.GetPackage(), nullptr);
  EXPECT_EQ(instance.GetPackage()->GetName(), "DIP14");
  EXPECT_EQ(instance.GetPackage()->GetRefCount(), 2);  // the definition's and the instance's
  EXPECT_EQ(instance.GetDeviceTitle(), "T");
  EXPECT_EQ(instance.m_description, "quad");
  EXPECT_EQ(instance.GetPackagePins().size(), 3u);
  // With no groups at all the answer is -1 and not a sum of 0.
  EXPECT_EQ(CPartPackage().GetGroupCount(""), -1);
}

TEST(PartPackageTest, PartsTakeSlotsInOrderAndAFifthJoinsAsPower) {
  auto t = QuadDefinition();
  auto* instance = new CPartPackage(*t, nullptr);
  // The test's own reference keeps the instance alive while parts come and go.
  instance->Retain();
  std::vector<std::unique_ptr<CPart>> parts;
  for (int i = 0; i < 5; ++i) {
    parts.push_back(PartTitled("T"));
    // A slot of -1 lets the instance choose. The first four parts fill slots 0 to 3.
    instance->AddPart(*parts.back(), -1);
  }
  // The fifth letter is "com" in lower case, unlike the "COM" that SectionIndexToLetter gives for
  // -1.
  const std::vector<std::string> letters = {"A", "B", "C", "D", "com"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(parts[i]->m_sectionLetter, letters[i]) << i;
    EXPECT_EQ(parts[i]->m_partPackage, instance);
  }
  // The fifth part is titled "T", so it doesn't take the free "Power" slot 4. A further group is
  // added at slot 5, and the part is retitled to match it.
  EXPECT_EQ(parts[4]->m_slot, 5);
  EXPECT_EQ(parts[4]->m_parttitle, "Power");
  EXPECT_EQ(instance->m_groupTitles.back(), "Power");
  EXPECT_EQ(instance->m_groupStarts.back(), 5);
  EXPECT_EQ(instance->GetSlotCount(), 6);
  EXPECT_FALSE(instance->IsSlotInUse(4));

  // Removal clears the part's slot and its pointer to the instance, which is why a second removal
  // finds nothing and returns false.
  EXPECT_TRUE(instance->RemovePart(*parts[1]));
  EXPECT_EQ(parts[1]->m_slot, -1);
  EXPECT_EQ(parts[1]->m_partPackage, nullptr);
  EXPECT_FALSE(instance->RemovePart(*parts[1]));
  auto next = PartTitled("T");
  instance->AddPart(*next, -1);
  // The first free slot of the group is used again, so the newcomer takes section B and not a slot
  // at the end.
  EXPECT_EQ(next->m_slot, 1);
  EXPECT_EQ(next->m_sectionLetter, "B");
  EXPECT_EQ(instance->FindPartBySection("B"), next.get());
  EXPECT_EQ(instance->FindPartBySection("b"), nullptr);

  // parts[1] has already left, and removing it again merely returns false.
  for (auto& p : parts) instance->RemovePart(*p);
  instance->RemovePart(*next);
  // The count is back to the test's own reference, so the parts have given back whatever they
  // held. The Release that follows ends the instance.
  EXPECT_EQ(instance->GetRefCount(), 1);
  instance->Release();
}

TEST(PartPackageTest, UniqueTitlesAmongTheDocumentsInstances) {
  CCktDoc doc;
  // The document's list is what the titles are checked against, so an instance is added to it
  // before AssignUniqueTitle is called.
  auto add = [&](const std::string& title) {
    auto* instance = new CPartPackage;
    instance->m_refPrefix = "U";
    instance->SetTitle(title);
    instance->Retain();
    doc.partPackages.Add(instance);
    return instance;
  };
  CPartPackage* u = add("U");
  u->AssignUniqueTitle(&doc);
  // A title that is just the prefix counts as not yet numbered and gets the first free number.
  EXPECT_EQ(u->GetTitle(), "U1");
  add("U2");
  CPartPackage* another = add("");
  another->AssignUniqueTitle(&doc);
  // U1 and U2 are taken, so an empty title becomes "U3".
  EXPECT_EQ(another->GetTitle(), "U3");
  CPartPackage* kept = add("U7");
  kept->AssignUniqueTitle(&doc);
  EXPECT_EQ(kept->GetTitle(), "U7");
  CPartPackage* twin = add("u1");
  twin->AssignUniqueTitle(&doc);
  // "u1" clashes with "U1" because letter case is ignored. 1, 2 and 3 are taken, so it becomes
  // "U4"; the existing U7 doesn't push the number up.
  EXPECT_EQ(twin->GetTitle(), "U4");
  CPartPackage lone;
  // Without a document there is nothing to compare with, and the title stays as it is.
  lone.AssignUniqueTitle(nullptr);
  EXPECT_EQ(lone.GetTitle(), "");
}

TEST(PartPackageTest, PackagePinsOfASectionByPinName) {
  auto t = QuadDefinition();
  CPartPackage instance(*t, nullptr);
  const std::vector<CPackagePin*> pins = instance.GetPackagePins();
  CMiniPartPin pin;
  pin.m_name = "1A";
  pin.m_symbolPinName = "A";
  // The package pin's "A.B" is matched by its part before the dot, "A", and its group is the
  // requested section.
  EXPECT_EQ(instance.FindPackagePin(&pin, "B"), pins[0]);  // A.B of group B
  // The list index is the pin's position among the instance's package pins, counted from 0.
  EXPECT_EQ(pins[0]->GetListIndex(), 0);
  // No pin belongs to section C, so the search falls back on the common pin with the same symbol
  // pin name.
  EXPECT_EQ(instance.FindPackagePin(&pin, "C"), pins[1]);  // A of group COM
  CMiniPartPin y;
  y.m_name = "Y";
  y.m_symbolPinName = "Y";
  EXPECT_EQ(instance.FindPackagePin(&y, "A"), pins[2]);  // no group: only in A
  EXPECT_EQ(instance.FindPackagePin(&y, "B"), nullptr);
  EXPECT_EQ(instance.FindPackagePin(nullptr, "A"), nullptr);
  // A name without "." never matches by its part before one.
  CMiniPartPin empty;
  EXPECT_EQ(instance.FindPackagePin(&empty, "A"), nullptr);
  // Pads are looked up by name, as text, and without regard to the section.
  EXPECT_EQ(instance.FindPinByPadName("7"), pins[1]);
  EXPECT_EQ(instance.FindPinByPadName("99"), nullptr);
}

TEST(PartPackageTest, InstancesDifferByPackageGroupsOrPins) {
  auto t = QuadDefinition();
  CPartPackage a(*t, nullptr);
  // The copy has pins of its own: if they were shared, changing a pad name in b would change it in
  // a as well and the two would still compare equal.
  CPartPackage b(a);
  EXPECT_FALSE(a.CompareWith(b));
  b.GetPackagePins()[0]->m_padName = "9";
  EXPECT_TRUE(a.CompareWith(b));
  CPartPackage c(a);
  // The package name is enough to make two instances differ, even though c still points to the
  // same package.
  c.m_packageName = "SO14";
  EXPECT_TRUE(a.CompareWith(c));
  // Unlike the pins, the package itself is shared between an instance and its copy.
  EXPECT_EQ(b.GetPackage(), a.GetPackage());
}

TEST(PartPackageTest, DeviceElementAndWinBoardRecord) {
  auto* dip = new CPackage;
  dip->m_name = "DIP14";
  dip->m_nPins = 14;
  // This reference lasts until the instance holds its own, after which it is given back. The
  // pointer is still used further down, which is valid for as long as u1 keeps the package.
  dip->Retain();
  CPartPackage u1;
  u1.SetFootprint(dip);
  dip->Release();
  u1.m_deviceTitle = "7400";
  u1.SetTitle("U1");
  u1.m_refPrefix = "U";
  u1.m_groupTitles = {"7400", "Power"};
  u1.m_groupStarts = {0, 4};
  u1.m_groupCounts = {4, 1};
  // One entry per slot over both groups, 4 + 1 = 5, with slot 0 taken.
  u1.m_slotsInUse = {1, 0, 0, 0, 0};
  auto pin = [&](const std::string& pad, const std::string& node, const std::string& type) {
    auto p = std::make_unique<CPackagePin>("", pad);
    p->m_nodeName = node;
    p->m_pinType = type;
    u1.AddPackagePin(std::move(p));
  };
  // A pin line starts with the pad and the node: node "N1" is written as "NN1" with a leading N,
  // while "VCC" is written as it stands.
  pin("1", "N1", "IN");
  pin("14", "VCC", "PO");
  // The record begins with a grave accent; the third field is the package's value text, else
  // the device title.
  EXPECT_EQ(u1.WriteWinBoardComponent(),
            "`M DIP14,,7400,,U1,,GR1\n(1 NN1 IN A1)\n(14 VCC PO A1)\n;\n");
  dip->m_valueText = "4.7u";
  // The first line is 24 characters long with its line break, so the pin lines are left out of
  // this comparison.
  EXPECT_EQ(u1.WriteWinBoardComponent().substr(0, 24), "`M DIP14,,4.7u,,U1,,GR1\n");
  // Just the beginning and the end of the element are checked. Searching backwards from position 0
  // can match nowhere but at the start, so a result of 0 means that the text begins with the
  // expected part.
  const std::string device = u1.WriteParseTree();
  EXPECT_EQ(
      device.rfind("(device (prop title \"7400\") (prop refname \"U1\") (prop refroot  \"U\")"
                   "   (prop category \"\") (prop description  \"\") (prop manufacturer  \"\") "
                   "(prop keyword \"\")(prop groupcount (wordarray  4 1))(prop groupStart "
                   "(wordarray  0 4))(prop groupInUse (wordarray  1 0 0 0 0)) (prop package "
                   "\"DIP14\")(packagePin ",
                   0),
      0u)
      << device;
  // The element ends with one subparttitle for each group, in group order.
  EXPECT_NE(device.find(" (prop subparttitle \"7400\") (prop subparttitle \"Power\"))\n"),
            std::string::npos)
      << device;
  // An instance with nothing set writes no record at all, not even an empty frame.
  EXPECT_EQ(CPartPackage().WriteWinBoardComponent(), "");
}

// ---- seams

TEST(PackageServicesTest, DefinitionsMakeInstancesAndPadsAreRemapped) {
  auto t = QuadDefinition();
  // A definition can't build an instance by itself: the maker is put in place by
  // InstallPackageServices. This check must therefore come before that call.
  EXPECT_EQ(t->CreatePartPackage(nullptr), nullptr);
  InstallPackageServices();
  // The result comes back as the base type without a Retain by the caller, so the unique_ptr
  // deletes it directly. The cast below shows that it really is a CPartPackage.
  std::unique_ptr<CPartPackageBase> made(t->CreatePartPackage(nullptr));
  auto* instance = dynamic_cast<CPartPackage*>(made.get());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->GetGroupCount(""), 5);
  CPackage wd;
  wd.AddAlias(Alias("WD", "", "D14", false, {"A1", "", "C3"}));
  EXPECT_EQ(Parts().remapPadName(wd, "WD", "3", "", ""), "C3");
  // The service accepts any list element; one that is no package has no aliases, so the pad text
  // comes back unchanged.
  CElementInList other;
  EXPECT_EQ(Parts().remapPadName(other, "WD", "3", "", ""), "3");
}

}  // namespace
}  // namespace skemora
