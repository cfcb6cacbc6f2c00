// The CADSTAR part record on its own: blocks built from raw lines as a library file holds them,
// the lookups over them, the pin tables, the line edits and the resistor and capacitor questions
// answered through the recording message sink.
#include "kettrin/CadstarPart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/TestSupport.h"

namespace {

using kettrin::CCadstarPart;
using platform::testing::Messages;

std::unique_ptr<CCadstarPart> Block(const std::vector<std::string>& raw) {
  auto part = std::make_unique<CCadstarPart>();
  part->m_rawLines = raw;
  part->JoinContinuationLines();
  return part;
}

TEST(CadstarPartText, HeaderLineGivesNameAndDescription) {
  struct Case {
    const char* header;
    const char* name;
    const char* description;
  };
  const Case cases[] = {
      {".74LS00 (QUAD NAND) ;TTL gates", "74LS00", "TTL gates"},
      {"7400;x;y", "7400", "x;y"},
      {";x", ";x", ""},
      {"  .R1K", "R1K", ""},
      {".LM(7805", "LM(7805", ""},      // no ")" after the "(": nothing cut
      {".A)B(C", "A)B(C", ""},          // the first ")" lies before the "("
      {".Mixed Case; Keep  ", "Mixed Case", " Keep  "},
  };
  for (const Case& c : cases) {
    auto part = Block({c.header, "PKG"});
    EXPECT_EQ(part->GetPartName(), c.name) << c.header;
    EXPECT_EQ(part->GetDescription(), c.description) << c.header;
  }
  CCadstarPart empty;
  int index = -1;
  EXPECT_EQ(empty.GetHeaderLine(index), "");
  EXPECT_EQ(index, 0);
  EXPECT_EQ(empty.GetPartName(), "");
}

TEST(CadstarPartText, ContinuationLinesJoinIntoLogicalLinesWithTheirLastRawIndex) {
  auto pnm = Block({".P", "*PNM 1=A &", "2=B", "$S"});
  EXPECT_EQ(pnm->m_lines, (std::vector<std::string>{".P", "*PNM 1=A 2=B", "$S"}));
  EXPECT_EQ(pnm->m_lineMap, (std::vector<std::uint32_t>{0, 2, 3}));

  EXPECT_EQ(Block({"abc&", "def"})->m_lines, std::vector<std::string>{"abcdef"});
  EXPECT_EQ(Block({"abc &", "def"})->m_lines, std::vector<std::string>{"abc def"});
  // Three raw lines in one logical line; the join is trimmed at the right.
  auto three = Block({"a&", "b &", "c  "});
  EXPECT_EQ(three->m_lines, std::vector<std::string>{"ab c"});
  EXPECT_EQ(three->m_lineMap, std::vector<std::uint32_t>{2});

  auto last = Block({".P", "x &"});
  EXPECT_EQ(last->m_lines, (std::vector<std::string>{".P", "x &"}));
  EXPECT_EQ(last->m_lineMap, (std::vector<std::uint32_t>{0, 1}));
  // GetText gives the raw lines back, not the joined ones.
  EXPECT_EQ(pnm->GetText(), ".P\n*PNM 1=A &\n2=B\n$S\n");
}

TEST(CadstarPartText, KeywordsCountAtTheSecondOrThirdCharacterOnly) {
  int index = -1;
  auto part = Block({".R", "PKG", "*SYMBOL  RES_0805", "$S", "x"});
  EXPECT_EQ(part->GetSymbolName(index), "res_0805");
  EXPECT_EQ(index, 2);
  for (const char* line : {"$symbol x", "!symbol x", "~~symbol x"}) {
    auto qualifies = Block({".R", "PKG", line, "LAST", "END"});
    EXPECT_EQ(qualifies->GetSymbolName(index), qualifies->m_lines[2].size() > 9 ? "x" : "") << line;
    EXPECT_EQ(index, 2) << line;
  }
  // The keyword at the fourth character: the next-to-last line stands for the symbol.
  auto late = Block({".R", "PKG", "*ABsymbol x", "Sym (big)", "END"});
  EXPECT_EQ(late->GetSymbolName(index), "Sym");
  EXPECT_EQ(index, -1);
  // A line that does not begin with a keyword character never qualifies.
  auto plain = Block({".R", "PKG", "xsymbol abc", "NEXT", "END"});
  EXPECT_EQ(plain->GetSymbolName(index), "NEXT");

  auto fallback = Block({".R", "SO14 (narrow)", "$S"});
  EXPECT_EQ(fallback->GetPackage(index), "SO14");
  EXPECT_EQ(index, -1);
  auto packageLine = Block({".R", "PKG", "*PACKAGE    SO-14 1"});
  EXPECT_EQ(packageLine->GetPackage(index), "so-14");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(Block({".R"})->GetPackage(index), "");
}

TEST(CadstarPartText, AttributeValuesTakeTheirRules) {
  auto part = Block({".R1K;chip", "PKG", "*STM R", "*ELEC_TYPE (Resistor)", "*VALUE {1k}",
                     "@qvPart RCHIP", "*QVSYMBOL(res)", "*QVFOOTPRINT 0805", "~SPI x", "$S", "1 2"});
  int index = -1;
  EXPECT_EQ(part->GetAttribute("stm", index), "r");
  EXPECT_EQ(index, 2);
  EXPECT_EQ(part->GetElecType(index), "resistor");
  EXPECT_EQ(index, 3);
  EXPECT_EQ(part->GetAttribute("elec_type", index), "resistor");
  EXPECT_EQ(part->GetValue(index), "1k");
  EXPECT_EQ(index, 4);
  EXPECT_EQ(part->GetQvPartLine(index), "@qvpart rchip");
  EXPECT_EQ(part->m_mappedText, "@qvpart rchip");
  EXPECT_EQ(part->GetQvSymbolLine(index), "*qvsymbol(res)");
  EXPECT_EQ(index, 6);
  EXPECT_EQ(part->GetQvFootprintLine(index), "*qvfootprint 0805");
  EXPECT_EQ(part->GetSpiLine(index), "~spi x");
  EXPECT_EQ(part->GetTemplateLine(index), "");
  EXPECT_EQ(index, -1);
  EXPECT_EQ(part->GetAttribute("absent", index), "");
  EXPECT_EQ(index, -1);
  // A value of two characters keeps its parentheses; the qvpart line runs again and clears.
  auto shortValue = Block({".X", "PKG", "*STM ()"});
  EXPECT_EQ(shortValue->GetAttribute("stm", index), "()");
  shortValue->m_mappedText = "old";
  shortValue->GetQvPartLine(index);
  EXPECT_EQ(shortValue->m_mappedText, "");
}

TEST(CadstarPartText, PinCountFromItsLineOrFromPinLineZero) {
  struct Case {
    std::vector<std::string> lines;
    int count;
    int index;
  };
  const Case cases[] = {
      {{".P", "PKG", "*MXP 14"}, 14, 2},
      {{".P", "PKG", "*MXP (2)"}, 2, 2},
      {{".P", "PKG", "@!mxp x"}, 0, 2},
      {{".P", "PKG", "$S", "x", "1 2 3"}, 3, -1},
      {{".P", "PKG", "$S", "x", "1 -2 3.A 3"}, 2, -1},  // a negative number marks nothing
  };
  for (const Case& c : cases) {
    auto part = Block(c.lines);
    int index = 99;
    EXPECT_EQ(part->GetPinCount(index), c.count) << c.lines.back();
    EXPECT_EQ(index, c.index) << c.lines.back();
  }
}

TEST(CadstarPartText, AttributeBlockEndsBeforeTheFirstOtherLine) {
  auto part = Block({".X", "PKG", "*DFN X", "@a 1", "~b 2", "$S", "1 2", "3 4 5", "y", "6 7"});
  EXPECT_EQ(part->GetAttributeBlockEnd(), 5);
  EXPECT_EQ(part->GetFirstKeywordLine(), 2);
  // Pin line 0 is the line two after the block's last line, "1 2" the one between.
  EXPECT_EQ(part->GetPinLine(0), "3 4 5");
  EXPECT_EQ(part->GetPinLine(1), "6 7");
  EXPECT_EQ(part->GetPinLine(2), "");
  // "!" lines are not part of the block; a block that runs to the last line has no end.
  EXPECT_EQ(Block({".X", "PKG", "@a", "!b", "c"})->GetAttributeBlockEnd(), 2);
  EXPECT_EQ(Block({".X", "PKG", "@a", "$b"})->GetAttributeBlockEnd(), -1);
  EXPECT_EQ(Block({".X", "PKG", "*a"})->GetAttributeBlockEnd(), -1);
  EXPECT_EQ(Block({".X", "PKG"})->GetFirstKeywordLine(), -1);
}

TEST(CadstarPartText, PinNamesAndPinMapsFillTheirTables) {
  auto names = Block({".P", "PKG", "*PNM 1=A 2=B 3", "$S"});
  names->ReadPinNames();
  EXPECT_EQ(names->m_pinNames, (std::vector<std::string>{"", "a", "b"}));
  EXPECT_EQ(names->m_pinUsed, (std::vector<std::uint16_t>{0, 1, 1}));

  // Numbers followed by quoted names, and the model pin map by number and by pin name.
  auto mapped = Block({".P", "PKG", "*PNM 1 \"In\" 4 out", "@qvModelPinmap (1 \"In\" out \"Y\")",
                       "@qvSymbolPinmap (1 \"a\" 2 \"b\")", "$S"});
  mapped->ReadPinNames();
  EXPECT_EQ(mapped->m_pinNames, (std::vector<std::string>{"", "in", "", "", "out"}));
  mapped->ReadModelPinMap();
  EXPECT_EQ(mapped->m_modelPinMap, (std::vector<std::string>{"", "in", "", "", "y"}));
  mapped->ReadSymbolPinMap();
  EXPECT_EQ(mapped->m_symbolPinMap, (std::vector<std::string>{"", "a", "b"}));

  // Negative numbers add nothing; a label without a value ends the reading.
  auto negative = Block({".P", "PKG", "*PNM -1=A 2=B", "@qvModelPinmap -3 \"x\" 2 \"q\" 5", "$S"});
  negative->ReadPinNames();
  EXPECT_EQ(negative->m_pinNames, (std::vector<std::string>{"", "", "b"}));
  negative->ReadModelPinMap();
  EXPECT_EQ(negative->m_modelPinMap, (std::vector<std::string>{"", "", "q"}));

  // Pin lines mark the pins they list; "1.A" is pin 1.
  auto pins = Block({".P", "PKG", "$S", "x", "1.A 3"});
  pins->ReadPinLine(0);
  EXPECT_EQ(pins->m_pinUsed, (std::vector<std::uint16_t>{0, 1, 0, 1}));
  // A pin number far past any package adds nothing rather than a table that large.
  auto huge = Block({".P", "PKG", "$S", "x", "99999999 2"});
  huge->ReadPinLine(0);
  EXPECT_EQ(huge->m_pinUsed.size(), 3u);
}

TEST(CadstarPartText, ResistorAndCapacitorQuestions) {
  struct Case {
    std::vector<std::string> lines;
    bool capacitor;
    std::vector<platform::Answer> answers;
    bool result;
    const char* question;  // "" when none is asked
  };
  const Case cases[] = {
      {{".R1K;chip resistor", "PKG", "*MXP 2", "*SYMBOL  RES_0805", "$S", "x"}, false, {}, true, ""},
      {{".R9", "PKG", "*MXP 2", "*STM R", "$S", "x"}, false, {platform::Answer::Yes}, true,
       "Part R9.  1 Indicator.  Is it a resistor?"},
      {{".R9", "PKG", "*MXP 2", "*STM R", "$S", "x"}, false, {platform::Answer::No}, false,
       "Part R9.  1 Indicator.  Is it a resistor?"},
      {{".R3;resistor", "PKG", "*MXP 3", "*STM R", "$S", "x"}, false, {}, false, ""},
      {{".C1", "PKG", "*MXP 2", "*ELEC_TYPE capacitor", "$S", "x"}, true, {platform::Answer::Yes}, true,
       "Part C1.  1 Indicator.  Is it a capacitor?"},
      {{".C1", "PKG", "*MXP 2", "*STM c", "$S", "x"}, true, {platform::Answer::No}, false,
       "Part C1.  1 Indicator.  Is it a capacitor?"},
      {{".C2;cap", "PKG", "*MXP 2", "*STM C", "$S", "x"}, true, {}, true, ""},
      {{".C3", "PKG", "*MXP 2", "$S", "x"}, true, {}, false, ""},
  };
  for (const Case& c : cases) {
    Messages().Clear();
    for (platform::Answer a : c.answers) Messages().Script({a});
    auto part = Block(c.lines);
    EXPECT_EQ(c.capacitor ? part->IsCapacitor() : part->IsResistor(), c.result) << c.lines[0];
    if (*c.question) {
      ASSERT_EQ(Messages().messages.size(), 1u) << c.lines[0];
      EXPECT_EQ(Messages().Last().text, c.question);
      EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNo);
    } else {
      EXPECT_TRUE(Messages().messages.empty()) << c.lines[0];
    }
  }
}

TEST(CadstarPartText, CopyAssignAndCompare) {
  auto part = Block({".P", "PKG", "*PNM 1=A", "$S"});
  part->ReadPinNames();
  part->m_bPinsAssigned = true;
  part->m_mappedText = "mapped";
  part->m_stem = "U";
  part->m_templatePins = {0, 1};

  CCadstarPart copy(*part);
  EXPECT_TRUE(copy.m_bPinsAssigned);
  EXPECT_EQ(copy.m_mappedText, "");
  EXPECT_TRUE(copy.IsEqual(*part));

  CCadstarPart assigned;
  assigned.m_bPinsAssigned = false;
  assigned.m_mappedText = "mine";
  assigned.m_modelPinMap = {"stale"};
  assigned.Assign(*part);
  EXPECT_FALSE(assigned.m_bPinsAssigned);
  EXPECT_EQ(assigned.m_mappedText, "mine");
  EXPECT_TRUE(assigned.IsEqual(*part));
  EXPECT_TRUE(assigned.m_modelPinMap.empty());

  // Any table or the stem differing, case included, makes them differ.
  assigned.m_pinNames[1] = "A";
  EXPECT_FALSE(assigned.IsEqual(*part));
  assigned.m_pinNames[1] = "a";
  assigned.m_templatePins.push_back(0);
  EXPECT_FALSE(assigned.IsEqual(*part));
  assigned.m_templatePins.pop_back();
  assigned.m_stem = "u";
  EXPECT_FALSE(assigned.IsEqual(*part));
}

// --- The line edits

TEST(CadstarPartLines, SetAttributeInsertsBeforeTheKeywordsOrAfterTheBlock) {
  const std::vector<std::string> lines{".X", "PKG", "*DFN X", "@a 1", "$S", "1 2"};
  auto after = Block(lines);
  after->SetAttribute("@", "model", "rmod", -1);
  EXPECT_EQ(after->m_lines, (std::vector<std::string>{".X", "PKG", "*DFN X", "@a 1", "$S",
                                                      "@model (\"rmod\")", "1 2"}));
  EXPECT_EQ(after->m_rawLines, after->m_lines);
  EXPECT_EQ(after->m_lineMap, (std::vector<std::uint32_t>{0, 1, 2, 3, 4, 5, 6}));

  auto before = Block(lines);
  before->SetAttribute("*", "model", "rmod", -1);
  EXPECT_EQ(before->m_lines[2], "*model (\"rmod\")");
  EXPECT_EQ(before->m_lines[3], "*DFN X");

  auto replaced = Block(lines);
  replaced->SetAttribute("@", "model", "r\"q", 3);
  EXPECT_EQ(replaced->m_rawLines[3], "@model (\"r\"q\")");
  EXPECT_EQ(replaced->m_lines.size(), lines.size());

  // Without an attribute block (or keyword line) nothing is added.
  auto none = Block({".X", "PKG", "1 2"});
  none->SetAttribute("@", "model", "rmod", -1);
  none->SetAttribute("*", "model", "rmod", -1);
  none->WriteTemplateLine();
  EXPECT_EQ(none->m_rawLines, (std::vector<std::string>{".X", "PKG", "1 2"}));
}

TEST(CadstarPartLines, ReplacingAContinuedLineLeavesOneRawLine) {
  auto part = Block({".X", "PKG", "*PNM 1=A &", "2=B", "$S", "x &", "y", "1 2"});
  ASSERT_EQ(part->m_lineMap, (std::vector<std::uint32_t>{0, 1, 3, 4, 6, 7}));
  part->ReplaceLine(2, "*PNM 1=C");
  EXPECT_EQ(part->m_rawLines, (std::vector<std::string>{".X", "PKG", "*PNM 1=C", "$S", "x &", "y", "1 2"}));
  EXPECT_EQ(part->m_lineMap, (std::vector<std::uint32_t>{0, 1, 2, 3, 5, 6}));
  EXPECT_EQ(part->m_lines[2], "*PNM 1=C");
  // The map still reads: rebuilt from the raw lines it is the same.
  CCadstarPart rebuilt;
  rebuilt.m_rawLines = part->m_rawLines;
  rebuilt.JoinContinuationLines();
  EXPECT_EQ(rebuilt.m_lineMap, part->m_lineMap);
  EXPECT_EQ(rebuilt.m_lines, part->m_lines);
  // Out-of-range edits change nothing.
  part->ReplaceLine(40, "no");
  part->InsertLine(0, "no");
  part->InsertLine(99, "no");
  EXPECT_EQ(rebuilt.m_rawLines, part->m_rawLines);
}

TEST(CadstarPartLines, TemplateLineFromStemAndTemplatePins) {
  auto part = Block({".R1K", "PKG", "*STM Rx", "$S", "1 2"});
  part->m_stem = "R";
  part->m_templatePins = {0, 1};
  part->WriteTemplateLine();
  EXPECT_EQ(part->m_lines[4], "$Template (R^@REFDES %1 %2 @model)");
  // Written again it replaces its own line.
  part->m_templatePins.clear();
  part->WriteTemplateLine();
  EXPECT_EQ(part->m_lines[4], "$Template (R^@REFDES  @model)");
  EXPECT_EQ(part->m_lines.size(), 6u);
  // An empty stem takes the "stm" attribute.
  auto fromStm = Block({".R1K", "PKG", "*STM Rx", "$S", "1 2"});
  fromStm->WriteTemplateLine();
  EXPECT_EQ(fromStm->m_stem, "rx");
  EXPECT_EQ(fromStm->m_lines[4], "$Template (rx^@REFDES  @model)");
}

}  // namespace
