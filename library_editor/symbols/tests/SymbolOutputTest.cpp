// The symbol's pin list, its Eagle script and its symbol file. The expected scripts are worked
// out by hand from the placing rule: first pin onto the 32-unit grid, top-left into the first
// cell, the centre (cut to the grid) to the origin, 0.079375 mm per unit, y upward.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TTextField.h"
#include "kettrin/KettrinArchiveClasses.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelFiles.h"
#include "kettrin/SymbolGraphics.h"
#include "kettrin/SymbolOutput.h"
#include "kettrin/SymbolRecord.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/CChangingString.h"

namespace kettrin {
namespace {

using glyfedx::CPin;
using glyfedx::CSymbolTemplate;
using glyfedx::Point;

// Passing -1 as the index appends: the first object gets index 0, the next one index 1. The symbol
// takes over the ownership.
void PutPin(CSymbolTemplate& symbol, const std::string& name, int x, int y, const std::string& type = "") {
  auto pin = std::make_unique<CPin>(x, y);
  pin->m_strName = name;
  pin->m_strPinType = type;
  symbol.AddObject(-1, std::move(pin));
}
void PutLine(CSymbolTemplate& symbol, int x1, int y1, int x2, int y2) {
  symbol.AddObject(-1, std::make_unique<glyfedx::TLine>(x1, y1, x2, y2));
}
void PutText(CSymbolTemplate& symbol, const std::string& text, glyfedx::Rect box) {
  symbol.AddObject(-1, std::make_unique<glyfedx::TTextField>(box, text));
}

// The symbol is not const because writing changes it, its name among other things. A test that
// wants both forms of the script therefore builds a new symbol for each.
std::string ScriptWritten(CSymbolTemplate& symbol) {
  std::ostringstream out;
  WriteEagleScript(symbol, out);
  return out.str();
}
std::string ScriptAppended(CSymbolTemplate& symbol) {
  skemora::CChangingString text;
  AppendEagleScript(symbol, text);
  return text.GetText();
}

// The name has a space and one pin name an apostrophe, which both turn into underscores in the
// script. The pin type "tri" comes out as OUT, and the text lies above the pins so that it shifts
// the centre when it is counted.
std::unique_ptr<CSymbolTemplate> MakeNot1() {
  auto symbol = std::make_unique<CSymbolTemplate>("NOT 1");
  PutPin(*symbol, "in", 0, 0, "IN");
  PutPin(*symbol, "o'ut", 96, 0, "tri");
  PutLine(*symbol, 0, 0, 96, 0);
  PutText(*symbol, "[refName]", {0, -64, 32, -32});
  return symbol;
}

TEST(SymbolOutputTest, TheAndSymbolIsCentredAndWrittenPinsFirstThenTheThreeLayers) {
  CSymbolTemplate symbol("AND 2");
  PutPin(symbol, "A", 0, 0, "in");
  PutPin(symbol, "B", 0, 64, "in");
  PutLine(symbol, 16, 0, 16, 64);
  // The box is 16 wide and 64 high, so its centre (8, 32) is cut to (0, 32). Pin A at y 0 is 32
  // units above that: 32 * 0.079375 = 2.54. The line at x 16 gives 1.27.
  EXPECT_EQ(ScriptWritten(symbol),
            "Edit AND_2.sym;\n"
            "Pin  'A' in None Point R0 Off 0 (0.00 2.54);\n"
            "Pin  'B' in None Point R0 Off 0 (0.00 -2.54);\n"
            "Layer 94;\n"
            "Wire  0.1524 (1.27 2.54) (1.27 -2.54);\n"
            "Layer 95;\n"
            "Layer 96;\n");
  // The replacement is made in the symbol itself and not just in the text written out.
  EXPECT_EQ(symbol.m_strName, "AND_2");
}

TEST(SymbolOutputTest, TheWrittenFormCentresOnTheTextsAndTheAppendedFormWithoutThem) {
  auto written = MakeNot1();
  // With the text the box starts 64 units above the pins, so its centre is 32 units above them and
  // they land at -2.54. Across, the centre 48 is cut to 32, which puts x 0 at -2.54 and x 96 at
  // 5.08.
  EXPECT_EQ(ScriptWritten(*written),
            "Edit NOT_1.sym;\n"
            "Pin  'in' IN None Point R0 Off 0 (-2.54 -2.54);\n"
            "Pin  'o_ut' OUT None Point R0 Off 0 (5.08 -2.54);\n"
            "Layer 94;\n"
            "Wire  0.1524 (-2.54 -2.54) (5.08 -2.54);\n"
            "Layer 95;\n"
            "Text '>NAME' R0 (-2.54 0.00);\n"
            "Layer 96;\n");
  auto appended = MakeNot1();
  // Without the text the box is flat at the pins' height, so they land at 0.00 and the text's
  // lower edge, 32 units above, at 2.54. This form also starts with a line feed and ends its lines
  // with CR LF.
  EXPECT_EQ(ScriptAppended(*appended),
            "\nEdit NOT_1.sym;\r\n"
            "Pin  'in' IN None Point R0 Off 0 (-2.54 0.00);\r\n"
            "Pin  'o_ut' OUT None Point R0 Off 0 (5.08 0.00);\r\n"
            "Layer 94;\r\n"
            "Wire  0.1524 (-2.54 0.00) (5.08 0.00);\r\n"
            "Layer 95;\r\n"
            "Text '>NAME' R0 (-2.54 2.54);\r\n"
            "Layer 96;\r\n");
}

TEST(SymbolOutputTest, TheFirstPinIsPutOnTheGridBeforeAnythingElse) {
  CSymbolTemplate symbol("S");
  PutPin(symbol, "P", 70, -45);
  // What remains after dividing by 32 toward zero, with the sign kept: 70 is 64 + 6, and -45 is
  // -32 - 13. Subtracting it puts the pin at (64, -32).
  EXPECT_EQ(GetFirstPinGridOffset(symbol), (Point{6, -13}));
  // On the grid at (64, -32), that cell's top-left (64, -64) moves to (0, 0), centre (0, 32).
  EXPECT_EQ(ScriptWritten(symbol), "Edit S.sym;\nPin  'P'  None Point R0 Off 0 (0.00 0.00);\nLayer 94;\nLayer 95;\nLayer 96;\n");
}

TEST(SymbolOutputTest, ASymbolWithoutPinsIsNotShiftedAndStillHasItsHeaderAndLayers) {
  CSymbolTemplate empty("E");
  // There is no pin to align, so the offset must be zero and not something read from a missing
  // pin.
  EXPECT_EQ(GetFirstPinGridOffset(empty), (Point{0, 0}));
  EXPECT_EQ(ScriptWritten(empty), "Edit E.sym;\nLayer 94;\nLayer 95;\nLayer 96;\n");

  CSymbolTemplate line("L");
  PutLine(line, 5, 3, 69, 3);
  // Not shifted onto a pin grid: top-left (5, 3) stays in cell (0, 0), centre (37, 3) -> (32, 0).
  EXPECT_EQ(ScriptWritten(line), "Edit L.sym;\nLayer 94;\nWire  0.1524 (-2.14 -0.24) (2.94 -0.24);\nLayer 95;\nLayer 96;\n");
}

TEST(SymbolOutputTest, APinOnTheSpotOfAnEarlierOneIsLeftOutAndLogged) {
  CSymbolTemplate symbol("S");
  PutPin(symbol, "A", 0, 0);
  PutPin(symbol, "B", 0, 0);
  const std::string script = ScriptWritten(symbol);
  EXPECT_NE(script.find("'A'"), std::string::npos);
  EXPECT_EQ(script.find("'B'"), std::string::npos);
  // Compares the whole log, so the pin left out must be its only entry.
  EXPECT_EQ(KettrinContext::Get().g_errorLog, (std::vector<std::string>{"Symbol S.  Pin B.  overlapping pin."}));
}

TEST(SymbolOutputTest, NameTextsGoAfterLayer95AndOtherTextsAfterLayer96) {
  CSymbolTemplate symbol("S");
  PutPin(symbol, "A", 0, 0);
  // Added before the name text on purpose: the order in the script has to come from the layers,
  // not from the order in the symbol.
  PutText(symbol, "[value]", {0, 32, 32, 64});
  // This placeholder becomes >NAME as well, just as [refName] does in the scripts above.
  PutText(symbol, "[TITLE]", {0, 32, 32, 64});
  const std::string script = ScriptWritten(symbol);
  const auto layer95 = script.find("Layer 95;\n"), layer96 = script.find("Layer 96;\n");
  const auto name = script.find("Text '>NAME'"), value = script.find("Text '>VALUE'");
  // Both positions must be real before they are used: npos + 1 wraps round to 0, and the last
  // search would then start at the beginning.
  ASSERT_NE(value, std::string::npos);
  ASSERT_NE(name, std::string::npos);
  EXPECT_TRUE(layer95 < name && name < layer96 && layer96 < value) << script;
  EXPECT_EQ(script.find("Text", value + 1), std::string::npos) << "each text once";
}

TEST(SymbolOutputTest, GridCellsRoundDownBelowZeroAndAWholeNegativeStepGoesOneFurther) {
  struct Case {
    int v, cell;
  };
  // The values fit a division toward zero with one more taken off below zero: -40 gives -1 - 1 =
  // -2, -1 gives 0 - 1 = -1, and -32 gives -1 - 1 = -2, where rounding down alone would give -1.
  for (const Case& c : {Case{-40, -2}, Case{-32, -2}, Case{31, 0}, Case{32, 1}, Case{0, 0}, Case{-1, -1}}) {
    EXPECT_EQ(GridCell({c.v, c.v}), (Point{c.cell, c.cell})) << c.v;
  }
}

TEST(SymbolOutputTest, RemoveTextFieldsKeepsTheObjectAtIndexZero) {
  CSymbolTemplate symbol("S");
  PutText(symbol, "first", {0, 0, 10, 10});
  PutPin(symbol, "A", 0, 0);
  PutText(symbol, "second", {0, 0, 10, 10});
  PutText(symbol, "third", {0, 0, 10, 10});
  RemoveTextFields(symbol);
  int texts = 0, pins = 0;
  for (const auto& o : symbol.m_ids) {
    // A removed object can leave an empty slot in the id table, so slots are checked before use.
    if (!o) continue;
    texts += o->GetKind() == glyfedx::kKindTextField;
    pins += o->GetKind() == glyfedx::kKindPin;
  }
  EXPECT_EQ(texts, 1);
  EXPECT_EQ(pins, 1);
  ASSERT_TRUE(symbol.m_ids[0]);
  EXPECT_EQ(static_cast<const glyfedx::TTextField&>(*symbol.m_ids[0]).m_strText, "first");
  for (const auto* o : symbol.m_drawOrder)
    if (o && o->GetKind() == glyfedx::kKindTextField) {
      // The drawing order holds plain pointers into the id table. A text in it other than the one
      // kept would point to an object that has been removed.
      EXPECT_EQ(o, symbol.m_ids[0].get());
    }
}

TEST(SymbolOutputTest, ThePinListGivesGridCellsTruncatedTowardZero) {
  CSymbolTemplate symbol("S");
  PutPin(symbol, "IN", 64, 96);
  PutPin(symbol, "OUT", -40, 0);
  // Unlike GridCell, the list simply divides toward zero: -40 gives -1 here but cell -2 there.
  EXPECT_EQ(GetPinListText(symbol), "name\tx\ty\r\nIN\t2\t3\r\nOUT\t-1\t0\r\n");

  CSymbolTemplate edge("E");
  // The two sides of the step: -31 / 32 is still 0, and -32 / 32 is -1.
  PutPin(edge, "a", -31, 0);
  PutPin(edge, "b", -32, 0);
  EXPECT_EQ(GetPinListText(edge), "name\tx\ty\r\na\t0\t0\r\nb\t-1\t0\r\n");
  EXPECT_EQ(GetPinListText(CSymbolTemplate("none")), "name\tx\ty\r\n");
}

// ---- the symbol file ----

class SymbolFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = platform::testing::TempDir();
    // GetSymbolFilePath builds on this shared folder setting, so it must point to the temporary
    // folder before a path is asked for.
    KettrinContext::Get().folders.dataPath = dir;
  }
  static void Touch(const std::string& path) {
    // The folder for symbol files need not exist yet, and an ofstream does not create it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The fixed content is a marker: as long as a file still reads "old", the store has not
    // touched it.
    std::ofstream(path) << "old";
  }
  static std::string Bytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
  std::string dir;
};

std::unique_ptr<CSymbolTemplate> MakeFileSymbol(const std::string& name) {
  auto symbol = std::make_unique<CSymbolTemplate>(name);
  PutPin(*symbol, "A", 0, 0);
  PutPin(*symbol, "B", 0, 64);
  PutLine(*symbol, 16, 0, 16, 64);
  PutText(*symbol, "[refName]", {0, -32, 32, 0});
  return symbol;
}

TEST_F(SymbolFileTest, ANewSymbolWhoseNamesAreTakenIsWrittenUnderTheFirstFreeOne) {
  Touch(GetSymbolFilePath("X"));
  Touch(GetSymbolFilePath("X_"));
  auto& messages = platform::testing::Messages();
  // One answer for each name that is taken: No to X moves on to X_, No to X_ moves on to X__,
  // which is free and raises no question.
  messages.Script({platform::Answer::No, platform::Answer::No});
  auto symbol = MakeFileSymbol("X");
  // With mode 2 a file that already exists is asked about, while mode 1 replaces it silently.
  int mode = 2;
  ASSERT_TRUE(StoreFile(*symbol, &mode));
  EXPECT_EQ(messages.Texts(), (std::vector<std::string>{kSymbolFileInUse, kSymbolFileInUse}));
  EXPECT_EQ(symbol->m_strFilePath, GetSymbolFilePath("X__"));
  EXPECT_EQ(Bytes(GetSymbolFilePath("X")), "old");
  EXPECT_EQ(Bytes(GetSymbolFilePath("X_")), "old");

  CSymbolTemplate back;
  platform::Archive in(Bytes(symbol->m_strFilePath), &KettrinArchiveClasses::Instance());
  SerializeSymbol(back, in);
  EXPECT_EQ(back.m_strName, "X");
  // Built anew, so the file is compared with an untouched symbol and not with the one that went
  // through the store.
  auto original = MakeFileSymbol("X");
  ASSERT_EQ(back.m_ids.size(), original->m_ids.size());
  for (std::size_t i = 0; i < back.m_ids.size(); ++i) {
    ASSERT_TRUE(back.m_ids[i] && original->m_ids[i]) << i;
    EXPECT_TRUE(IsSameAs(*back.m_ids[i], *original->m_ids[i])) << i;
  }
  EXPECT_EQ(GetPinListText(back), GetPinListText(*original));
}

TEST_F(SymbolFileTest, AYesReplacesTheFileAndModeOneOverwritesWithoutAsking) {
  Touch(GetSymbolFilePath("X"));
  auto& messages = platform::testing::Messages();
  messages.Script({platform::Answer::Yes});
  auto symbol = MakeFileSymbol("X");
  int mode = 2;
  ASSERT_TRUE(StoreFile(*symbol, &mode));
  EXPECT_EQ(messages.messages.size(), 1u);
  EXPECT_NE(Bytes(GetSymbolFilePath("X")), "old");

  // Puts the marker back. Otherwise the file written by the first half would already satisfy the
  // check at the end.
  Touch(GetSymbolFilePath("X"));
  messages.Clear();
  mode = 1;
  ASSERT_TRUE(StoreFile(*symbol, &mode));
  EXPECT_TRUE(messages.messages.empty());
  EXPECT_NE(Bytes(GetSymbolFilePath("X")), "old");
  EXPECT_EQ(symbol->m_strFilePath, GetSymbolFilePath("X"));
}

TEST_F(SymbolFileTest, DuplicatePinNamesRefuseTheStoreAndWriteNothing) {
  auto symbol = MakeFileSymbol("D");
  // The symbol already has a pin "A", so names that differ only in case count as duplicates.
  PutPin(*symbol, "a", 96, 0);
  // Even the mode that overwrites without asking does not get past the check for duplicate names.
  int mode = 1;
  EXPECT_FALSE(StoreFile(*symbol, &mode));
  EXPECT_EQ(platform::testing::Messages().Texts(), (std::vector<std::string>{kDuplicatePinsNoStore}));
  EXPECT_FALSE(std::filesystem::exists(GetSymbolFilePath("D")));
}

TEST_F(SymbolFileTest, AFolderThatCannotBeWrittenAnswersFalseWithoutAMessage) {
  // A plain file where the data folder should be: nothing can be made below it.
  const std::string blocker = dir + "/blocker";
  std::ofstream(blocker) << "x";
  // Replaces the folder chosen in SetUp. Creating a directory below a plain file fails, whatever
  // rights the test runs with.
  KettrinContext::Get().folders.dataPath = blocker;
  auto symbol = MakeFileSymbol("R");
  int mode = 1;
  EXPECT_FALSE(StoreFile(*symbol, &mode));
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

}  // namespace
}  // namespace kettrin
