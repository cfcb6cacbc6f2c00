// The Eagle scripts of everything the build's starter database holds: every part with a
// package writes its device block quietly, connecting only pads its package has, and every
// starter symbol's script names each of its pins once.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "PartDefinitionFixture.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/EagleScripts.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/SymbolOutput.h"
#include "kettrin/SymbolStore.h"
#include "platform/TestSupport.h"
#include "skemora/CChangingString.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"

namespace {

using namespace partdeftest;
using kettrin::KettrinContext;
using skemora::CPartTemplate;

// Splits at line feeds and drops whatever follows the last one, so the text must end with a line
// feed to be read in full. A carriage return stays on its line: "a\r\nb" gives just "a\r".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

// The pads of a "Connect ... ;" line: the second quoted word of each pair.
std::vector<std::string> ConnectedPads(std::string line) {
  std::vector<std::string> words;
  // Quotes must come in pairs, since the search goes on behind each closing one. For 'A.a' '1'
  // 'A.b' '2' the words are A.a, 1, A.b and 2, and the pads are the ones at odd positions, 1 and
  // 2.
  for (std::size_t at = 0; (at = line.find('\'', at)) != std::string::npos;) {
    const std::size_t end = line.find('\'', at + 1);
    words.push_back(line.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  std::vector<std::string> pads;
  for (std::size_t i = 1; i < words.size(); i += 2) pads.push_back(words[i]);
  return pads;
}

class EagleStarterTest : public PartDbTest {
 protected:
  void SetUp() override {
    PartDbTest::SetUp();
    const std::string copy = dir + "/Parts_starter.mdb";
    std::filesystem::copy_file(ZX_STARTER_DATABASE, copy, std::filesystem::copy_options::overwrite_existing);
    KettrinContext& app = KettrinContext::Get();
    // The record sets and the context let go of the old database before the connection moves to
    // the copy, and are attached again afterwards. In the other order they would still hold the
    // database being replaced.
    app.Sets().AttachDatabase(nullptr);
    app.SetCurrentDatabase(nullptr);
    ASSERT_TRUE(pdb->SetDatabase(copy));
    app.SetCurrentDatabase(pdb->GetDatabase());
    app.Sets().AttachDatabase(pdb->GetDatabase());
    path = copy;
    app.showNotes = false;
    // Makes the run start with the shared op-amp symbol not yet written, whatever ran before.
    app.ResetEagleExportRun();
  }
  std::vector<std::string> Column(const std::string& sql) { return Lines(Sql(sql)); }
};

TEST_F(EagleStarterTest, EveryPartWithAPackageConnectsOnlyPadsOfItsPackage) {
  int written = 0;
  for (const std::string& name : Column("SELECT [Device Name] FROM Parts ORDER BY id;")) {
    SCOPED_TRACE(name);
    CPartTemplate part;
    ASSERT_TRUE(kettrin::RestoreByName(part, PartsSet(), name, true));
    // The cast gives null both for a part without a package and for one whose package is of
    // another class; both are skipped.
    const auto* package = dynamic_cast<const skemora::CPackage*>(part.GetPackage());
    if (!package) continue;
    std::set<std::string> pads;
    // Collects the pad names the package gives for Eagle, by index from 0. A negative pin count is
    // taken as none.
    for (int i = 0; i < std::max(package->m_nPins, 0); ++i) pads.insert(package->RemapPinByIndex("Eagle", i, "", ""));
    skemora::CChangingString text;
    kettrin::WriteEagleDeviceScript(part, text);
    const std::string script = text.GetText();
    if (script.empty()) continue;  // a part imported from Eagle
    ++written;
    EXPECT_EQ(script.find("-0.00"), std::string::npos) << script;
    // Without this flag a script with no Connect line would pass, because the pad check would have
    // nothing to look at.
    bool connected = false;
    for (const std::string& line : Lines(script)) {
      // True only for lines that begin with the word, as rfind may match at position 0 alone.
      if (line.rfind("Connect", 0) != 0) continue;
      connected = true;
      for (const std::string& pad : ConnectedPads(line)) EXPECT_TRUE(pads.count(pad)) << pad << " in " << line;
    }
    EXPECT_TRUE(connected) << script;
  }
  // Guards against a loop that passes because nearly everything was skipped; parts with an empty
  // script aren't counted.
  EXPECT_GE(written, 40);
  EXPECT_TRUE(platform::testing::Messages().messages.empty()) << platform::testing::Messages().Last().text;
}

TEST_F(EagleStarterTest, EveryStarterSymbolScriptNamesEachPinOnce) {
  const std::vector<std::string> ids = Column("SELECT id FROM Symbols ORDER BY id;");
  ASSERT_GE(ids.size(), 70u);
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    glyfedx::CSymbolTemplate symbol;
    ASSERT_TRUE(kettrin::RestoreDB(symbol, std::stoll(id)));
    std::map<std::string, int> expected;
    // Counts names as the script spells them, with quotes and blanks as underscores. Pins called
    // "a b" and "a_b" would both become a_b and be expected twice, hence a count per name and not
    // a set.
    for (int i = 0; i < symbol.GetPinCount(); ++i) {
      std::string pin = symbol.GetPin(i)->m_strName;
      for (char& c : pin)
        if (c == '\'' || c == ' ') c = '_';
      ++expected[pin];
    }
    // Cleared for each symbol, so that a reported line belongs to the one named in the trace.
    KettrinContext::Get().g_errorLog.clear();
    skemora::CChangingString text;
    kettrin::AppendEagleScript(symbol, text);
    const std::string script = text.GetText();
    std::map<std::string, int> named;
    // The prefix with its two blanks and the quote is 6 characters long, so the name starts at 6
    // and runs to the next quote. In "Pin  'P'  None" that quote is at 7, which gives a length of
    // 1.
    for (const std::string& line : Lines(script))
      if (line.rfind("Pin  '", 0) == 0) ++named[line.substr(6, line.find('\'', 6) - 6)];
    EXPECT_EQ(named, expected) << script;
    EXPECT_TRUE(KettrinContext::Get().g_errorLog.empty()) << KettrinContext::Get().g_errorLog.front();
    EXPECT_EQ(script.find("-0.00"), std::string::npos) << script;
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
