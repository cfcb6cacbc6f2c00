// The library editor's alias queries and pad translation on in-memory packages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "skemora/CPackage.h"

namespace skemora {
namespace {

// The pads go through SetPadList, which also fills m_padMap, the map from pad name to pin number;
// setting the list directly would leave the pad look-ups without it.
std::shared_ptr<CPackageAlias> MakeAlias(const std::string& language, const std::string& name,
                                         std::vector<std::string> pads, const std::string& library = {},
                                         bool primary = false) {
  auto alias = std::make_shared<CPackageAlias>();
  alias->m_pcbLanguage = language;
  alias->m_alias = name;
  alias->m_pcbLibrary = library;
  alias->m_isDefault = primary;
  alias->SetPadList(std::move(pads));
  return alias;
}

CPackage Dip8() {
  CPackage package;
  package.m_name = "DIP8";
  package.m_nPins = 8;
  return package;
}

TEST(PackageQueriesTest, WithoutAliasesPadsAreThePinNumbers) {
  const CPackage package = Dip8();
  // The index counts from 0 and pins from 1, so index 1 is pin "2".
  EXPECT_EQ(package.GetPadName("Eagle", 1, "", ""), "2");
  EXPECT_EQ(package.GetPreferredAlias("Eagle"), nullptr);
  // The library is an output: it is cleared even when no alias is found. The language "Default"
  // asks for the package's own name and so gives no message.
  std::string library = "kept?";
  EXPECT_EQ(package.GetAliasName("Eagle", library, 0), "Alias is empty for package DIP8, language: Eagle");
  EXPECT_EQ(library, "");
  EXPECT_EQ(package.GetAliasName("Default", library, 0), "DIP8");
}

TEST(PackageQueriesTest, PadNamesByPreferenceNameAndLibrary) {
  struct Case {
    const char* what;
    bool firstPrimary;
    bool withSo8;  // an alias "SO8" of library "LIB.LBR" after the two
    int k;
    std::string alias, library, expected;
  };
  // With k = 1 the two Eagle lists offer "A2" and "B2": the last alias wins unless one is primary.
  // Where a list has no usable entry the result is k + 1, so 5 gives "6" and -1 gives "0". A
  // requested alias beats the primary only if both its name and its library match.
  const std::vector<Case> cases = {
      {"neither primary: the last alias", false, false, 1, "", "", "B2"},
      {"the first primary", true, false, 1, "", "", "A2"},
      {"a dash entry is the pin number", false, false, 2, "", "", "3"},
      {"beyond both lists keeps the pin number", false, false, 5, "", "", "6"},
      {"negative index", false, false, -1, "", "", "0"},
      {"name and library in another letter case, past a primary", true, true, 0, "SO8", "lib.lbr", "C1"},
      {"the name without a library: the primary stands", true, true, 0, "SO8", "", "A1"},
  };
  for (const Case& c : cases) {
    CPackage package = Dip8();
    package.AddAlias(MakeAlias("Eagle", "DIL8", {"A1", "A2", "-"}, "", c.firstPrimary));
    package.AddAlias(MakeAlias("Eagle", "DIL8B", {"B1", "B2", "-"}));
    // Its language is spelled "eagle" and must still match "Eagle". The cadstar alias comes last,
    // so a look-up that ignored the language would return a Z pad.
    if (c.withSo8) package.AddAlias(MakeAlias("eagle", "SO8", {"C1", "C2"}, "LIB.LBR"));
    package.AddAlias(MakeAlias("cadstar", "X", {"Z1", "Z2"}));
    EXPECT_EQ(package.GetPadName("Eagle", c.k, c.alias, c.library), c.expected) << c.what;
  }
}

TEST(PackageQueriesTest, PadNameOfAPinTextNotANumberUsesIndexMinusOne) {
  CPackage package = Dip8();
  package.AddAlias(MakeAlias("Eagle", "DIL8", {"A1", "A2"}));
  // The text "2" becomes index 1 and gives "A2"; text that is no number becomes index -1, which
  // gives "0".
  EXPECT_EQ(package.GetPadNameOfPin("Eagle", "x", "", ""), package.GetPadName("Eagle", -1, "", ""));
  EXPECT_EQ(package.GetPadNameOfPin("Eagle", "x", "", ""), "0");
  EXPECT_EQ(package.GetPadNameOfPin("Eagle", "2", "", ""), "A2");
}

TEST(PackageQueriesTest, AliasQueriesAndLanguageMatching) {
  // Three aliases in a fixed order, which the checks use as indexes: 0 has no language, 1 and 2
  // are Eagle.
  CPackage package = Dip8();
  package.AddAlias(MakeAlias("", "SO8", {}));
  package.AddAlias(MakeAlias("Eagle", "DIL8", {"1", "2"}, "ref-packages.LBR"));
  package.AddAlias(MakeAlias("Eagle", "SO8", {}, "other.lbr"));

  // An empty language counts through all aliases, while a named one counts only its own: Eagle's
  // index 1 is entry 2 of the whole list. "Default" matches nothing here, although FindAlias and
  // GetPreferredAlias take it for the alias without a language.
  EXPECT_EQ(package.GetAliasAt("Default", 0), nullptr);
  EXPECT_EQ(package.GetAliasAt("", 1), package.Aliases()[1].get());
  EXPECT_EQ(package.GetAliasAt("Eagle", 1), package.Aliases()[2].get());
  EXPECT_EQ(package.GetAliasAt("Eagle", 2), nullptr);
  EXPECT_EQ(package.FindAlias("Default", "SO8"), package.Aliases()[0].get());
  EXPECT_EQ(package.FindAlias("", "so8"), package.Aliases()[0].get());
  // The SO8 without a language comes first in the list but must not answer for Eagle.
  EXPECT_EQ(package.FindAlias("Eagle", "SO8"), package.Aliases()[2].get());
  EXPECT_EQ(package.GetPreferredAlias(""), package.Aliases()[0].get());
  EXPECT_EQ(package.GetPreferredAlias("Default"), package.Aliases()[0].get());
  EXPECT_EQ(package.FindAliasByLibrary("Eagle", "REF-PACKAGES.lbr"), package.Aliases()[1].get());
  // Libraries match in any letter case and without the ".lbr" ending.
  EXPECT_EQ(package.FindAliasByLibrary("Eagle", "ref-packages"), package.Aliases()[1].get());
  EXPECT_EQ(package.FindAliasByLibrary("cadstar", "ref-packages.lbr"), nullptr);
  EXPECT_EQ(package.CountAliases("Eagle"), 2);
  EXPECT_TRUE(package.HasAliasForLanguage("EAGLE"));

  // The failures differ: an unknown library gives "error", an alias without a pad map gives the
  // pad back, and a map that lacks the pad gives empty text.
  EXPECT_EQ(package.GetPinNumberOfPad("Eagle", "nowhere", "1"), "error");
  EXPECT_EQ(package.GetPinNumberOfPad("Eagle", "other", "P7"), "P7");        // empty pad map
  EXPECT_EQ(package.GetPinNumberOfPad("Eagle", "ref-packages", "2"), "2");
  EXPECT_EQ(package.GetPinNumberOfPad("Eagle", "ref-packages", "9"), "");    // the map lacks it

  std::string language, library;
  // The split is at the double slash, so the single one in "lib/a.lbr" stays; blanks at both ends
  // go.
  SplitPcbLanguage(" Eagle//lib/a.lbr ", language, library);
  EXPECT_EQ(language, "Eagle");
  EXPECT_EQ(library, "lib/a.lbr");
}

TEST(PackageQueriesTest, PreferredAliasAndAliasNameTakeThePrimary) {
  CPackage package = Dip8();
  package.AddAlias(MakeAlias("Eagle", "", {}));
  package.AddAlias(MakeAlias("Eagle", "FIRST", {}, "a.lbr"));
  package.AddAlias(MakeAlias("Eagle", "PRIME", {}, "b.lbr", true));
  package.AddAlias(MakeAlias("Eagle", "LAST", {}, "c.lbr"));
  // A chosen alias without a name gives way to the next; a primary one takes over.
  EXPECT_EQ(package.GetPreferredAlias("Eagle")->m_alias, "PRIME");
  std::string library;
  // Index -1 takes the primary alias and fills in its library; index 0 passes over the primary
  // flag and ends at the last alias.
  EXPECT_EQ(package.GetAliasName("Eagle", library, -1), "PRIME");
  EXPECT_EQ(library, "b.lbr");
  EXPECT_EQ(package.GetAliasName("Eagle", library, 0), "LAST");
}

TEST(PackageQueriesTest, AliasComparisonsAndPadMap) {
  // The map turns a pad name into a 1-based pin number. "A" stands at positions 1 and 3 and ends
  // up as "3".
  auto a = MakeAlias("Eagle", "DIL8", {"A", "B", "A"});
  EXPECT_EQ(a->m_padMap.at("A"), "3");  // a later entry of the name wins
  EXPECT_EQ(a->m_padMap.at("B"), "2");
  CPackageAlias b = *a;
  EXPECT_FALSE(a->Differs(b));
  // The pin count matters to Differs but not to PadListDiffers.
  b.m_nPins = 8;
  EXPECT_TRUE(a->Differs(b));
  EXPECT_FALSE(a->PadListDiffers(b));
  b.SetPadList({"A", "B"});
  EXPECT_TRUE(a->PadListDiffers(b));
  // Pads and alias name now differ from the first alias in letter case alone, and the pin count is
  // set back, so the two count as equal.
  b.SetPadList({"a", "b", "a"});
  b.m_nPins = 0;
  b.m_alias = "dil8";
  EXPECT_FALSE(a->Differs(b));
}

}  // namespace
}  // namespace skemora
