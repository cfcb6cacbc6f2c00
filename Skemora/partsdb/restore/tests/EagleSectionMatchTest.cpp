// The section of a two-section database part an imported Eagle part is, from the pins it
// has: through the part pins' package pins, their Eagle pad names and their groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/TemplateRestore.h"

namespace {

using namespace skemora;
using platform::testing::Messages;

constexpr const char* kNoMatch =
    "can't find a good sub-part match for DEV with the database copy of this part.  Will ignore "
    "database copy";

void AddPin(CPartTemplate& t, const std::string& group, const std::string& packagePins) {
  auto* pin = new CPartPin;
  pin->m_group = group;
  pin->m_packagePins = packagePins;
  pin->Retain();
  pin->SetListIndex(t.partPins.Add(pin));
}

// Device DEV: section A with pads 1, 2, 3, section B (the second template) with 4, 5, 6, and
// the supply pad 7 in "COMMON"; an empty slot among the pins.
std::unique_ptr<CPartTemplate> TwoSections() {
  auto t = std::make_unique<CPartTemplate>();
  t->deviceName = "DEV";
  t->partsPerPackage = 1;
  t->SetPackage(new CElementInList);
  t->partPins.Add(nullptr);
  for (const char* pad : {"1", "2", "3"}) AddPin(*t, "A", pad);
  for (const char* pad : {"4", "5", "6"}) AddPin(*t, "B", pad);
  AddPin(*t, "COMMON", "7");
  auto b = std::make_unique<CPartTemplate>();
  b->partsPerPackage = 1;
  t->subParts.push_back(std::move(b));
  return t;
}

std::unique_ptr<CPart> Imported(const std::vector<std::string>& pins) {
  auto part = std::make_unique<CPart>();
  for (const std::string& name : pins) {
    auto* pin = new CMiniPartPin;
    pin->m_name = name;
    part->AddPartPin(pin);
  }
  return part;
}

TEST(EagleSectionMatch, TheSectionOfTheImportedPinsOrNoneWithTheReason) {
  auto t = TwoSections();
  CPartTemplate* b = t->subParts[0].get();
  struct Case {
    std::vector<std::string> pins;
    CPartTemplate* result;
    std::string section;
    bool allCommon;
    bool message;
  } cases[] = {
      // Two pins of A and the supply pin: A, though not every pin is A's.
      {{"1", "2", "7"}, t.get(), "A", false, false},
      {{"4", "5", "7"}, b, "B", false, false},
      {{"4", "5"}, b, "B", false, false},
      // The common pin first, then one of B: no count for B, and no section fits.
      {{"7", "4"}, nullptr, "B", false, true},
      // Pins of both sections.
      {{"1", "4"}, nullptr, "A", false, true},
      {{"7"}, nullptr, "com", true, false},
      {{}, nullptr, "", true, false},
      // A pin no part pin has counts for nothing.
      {{"99"}, nullptr, "", false, true},
  };
  for (const Case& c : cases) {
    Messages().messages.clear();
    std::string section;
    bool allCommon = true;
    auto imported = Imported(c.pins);
    EXPECT_EQ(t->MatchEagleSection("G$1", *imported, section, allCommon), c.result)
        << testing::PrintToString(c.pins);
    EXPECT_EQ(section, c.section) << testing::PrintToString(c.pins);
    EXPECT_EQ(allCommon, c.allCommon) << testing::PrintToString(c.pins);
    EXPECT_EQ(Messages().Texts(),
              c.message ? std::vector<std::string>{kNoMatch} : std::vector<std::string>{})
        << testing::PrintToString(c.pins);
  }
}

TEST(EagleSectionMatch, PadNamesComeFromThePackagesEagleAliasOfTheImportedPart) {
  auto t = TwoSections();
  std::vector<std::string> asked;
  TemplateRestoreContext& services = TemplateRestores();
  services.findAlias = [&](const CElementInList&, const std::string& language, std::string& alias,
                           std::string& library, const std::string& wanted, int index) {
    asked.push_back(language + " " + library + " " + wanted + " " + std::to_string(index));
    alias = "SO14";
    library = "ic.lbr";
    return std::string();
  };
  services.remapPadName = [&](const CElementInList&, const std::string& language,
                              const std::string& pad, const std::string& alias,
                              const std::string& library) {
    return language == "Eagle" && alias == "SO14" && library == "ic.lbr" ? "p" + pad : pad;
  };
  auto imported = Imported({"P4", "p6"});
  imported->m_eagleLibrary = "ic";
  imported->m_eaglePackage = "SO-14";
  std::string section;
  bool allCommon = false;
  EXPECT_EQ(t->MatchEagleSection("G$2", *imported, section, allCommon), t->subParts[0].get());
  EXPECT_EQ(section, "B");
  EXPECT_EQ(asked, std::vector<std::string>{"Eagle ic SO-14 -1"});
  // The plain pad numbers no longer match.
  auto plain = Imported({"4"});
  section.clear();
  EXPECT_EQ(t->MatchEagleSection("G$2", *plain, section, allCommon), nullptr);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kNoMatch});
}

TEST(EagleSectionMatch, ATemplateWithoutPackageIsItsOwnMatch) {
  auto t = TwoSections();
  t->SetPackage(nullptr);
  auto imported = Imported({"4", "5"});
  std::string section;
  bool allCommon = true;
  EXPECT_EQ(t->MatchEagleSection("G$1", *imported, section, allCommon), t.get());
  EXPECT_EQ(section, "");
  EXPECT_FALSE(allCommon);
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
