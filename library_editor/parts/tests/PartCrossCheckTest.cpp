// The starter database's parts restored here as the schematic control restores them: the same
// symbol, model and part pins, and each one valid.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "PartDefinitionFixture.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "platform/TestSupport.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/TemplateRestore.h"

namespace {

using namespace partdeftest;
using kettrin::KettrinContext;
using skemora::CPartTemplate;

using PinSet = std::set<std::tuple<std::string, std::string, std::string, std::string>>;

// Reduces the part pins to four texts each, held in a set. List order and exact repeats therefore
// do not count when two restores are compared.
PinSet PinsAsSet(const CPartTemplate& part) {
  PinSet pins;
  for (const skemora::CPartPin* pin : PinsOf(part))
    pins.emplace(pin->m_symbolPinName, pin->m_modelPinName, pin->m_group, pin->m_packagePins);
  return pins;
}

std::size_t SymbolPinCount(const CPartTemplate& part) {
  std::vector<skemora::TGraphicObject*> pins;
  // A part without a symbol counts as zero pins, so two parts that both lack one still compare
  // equal.
  if (part.GetSymbol()) part.GetSymbol()->CollectPins(pins);
  return pins.size();
}

class PartCrossCheckTest : public PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    // The tests run on a copy in the test's own directory, which leaves the starter database
    // untouched.
    const std::string copy = dir + "/Parts_starter.mdb";
    std::filesystem::copy_file(ZX_STARTER_DATABASE, copy,
                               std::filesystem::copy_options::overwrite_existing);
    KettrinContext& app = KettrinContext::Get();
    // The record sets and the current database are detached before pdb moves to another file, then
    // attached to what GetDatabase returns afterwards. Keeping the earlier pointers across
    // SetDatabase would risk using a database that is no longer open.
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    // Both restores take their models from the library editor's model restore: the check is
    // of the part, its symbol and pins.
    skemora::TemplateRestores().restoreBehaviorDB = kettrin::RestoreModelByID;
    path = copy;
  }
  void TearDown() override {
    // The hook is global state and would otherwise stay in force for tests that run later in the
    // same process.
    skemora::TemplateRestores().restoreBehaviorDB = nullptr;
    PartDbTest::TearDown();
  }
};

TEST_F(PartCrossCheckTest, EveryStarterPartRestoresAsTheControlRestoresIt) {
  const std::vector<std::string> names = [&] {
    std::vector<std::string> rows;
    std::string all = Sql("SELECT [Device Name] FROM Parts ORDER BY id;");
    // Takes one name per newline-ended line; text after the last newline would be dropped.
    for (std::size_t at = 0, end; (end = all.find('\n', at)) != std::string::npos; at = end + 1)
      rows.push_back(all.substr(at, end - at));
    return rows;
  }();
  // With an empty or short list the loop below would pass while checking little or nothing.
  ASSERT_GE(names.size(), 43u);
  // Validate shows its notes as message boxes while this is on, which would spoil the check for no
  // messages at the end.
  KettrinContext::Get().showNotes = false;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // The same name is restored into two separate objects, one by the control's route and one by
    // the library editor's.
    CPartTemplate theirs;
    ASSERT_TRUE(theirs.RestoreFull(name));
    CPartTemplate ours;
    ASSERT_TRUE(kettrin::RestoreByName(ours, PartsSet(), name, true));
    EXPECT_EQ(ours.symbolName, theirs.symbolName);
    EXPECT_EQ(SymbolPinCount(ours), SymbolPinCount(theirs));
    EXPECT_EQ(ours.modelName, theirs.modelName);
    EXPECT_EQ(PinsAsSet(ours), PinsAsSet(theirs));
    EXPECT_TRUE(kettrin::Validate(ours)) << KettrinContext::Get().g_errorText.GetText();
    // Comparing the two restores cannot notice a mistake they share, so one part is also held
    // against written-out values. Its two supply pads have neither a symbol pin nor a model pin
    // name and appear by pad number alone.
    if (name == "LS 08/4 2 input And") {
      // The gate's pins find the digital model's pins; the supply pads are common.
      EXPECT_EQ(PinsAsSet(ours), (PinSet{{"", "", "COM", "14"}, {"", "", "COM", "7"},
                                         {"A", "A", "A", "1"}, {"B", "B", "A", "2"},
                                         {"Y", "Y", "A", "3"}}));
      EXPECT_EQ(ours.refRoot, "U");
      EXPECT_EQ(ours.templatePins.GetSize(), 3);
    }
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
