// The board and schematic scripts: the divider's board script as the driver writes it, the
// board rules, the schematic script's parts, gates, nets and pages, and texts of the circuit
// that could end a command. Every script is also read by a small reader of the script grammar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PcbCircuit.h"
#include "platform/Files.h"
#include "platform/ScriptTestReader.h"
#include "platform/TestSupport.h"
#include "skemora/CCktView.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CNode.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/DesignExchangeText.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/connectivity/PcbExport.h"

namespace skemora::pcbtest {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using platform::testing::Messages;

// Turns each mark of an expected text into CR LF, so that a script can be written in few source
// lines with its line ends in view.
std::string Lines(std::string text) {
  const std::string mark = "⏎";
  // The search starts again from the front after each replacement; it ends because the CR LF put
  // in does not contain the mark.
  for (std::size_t at; (at = text.find(mark)) != std::string::npos;)
    text.replace(at, mark.size(), "\r\n");
  return text;
}

// Every command begins with a word of the script language and no apostrophe is left open.
void ExpectScriptGrammar(const std::string& script) {
  const platform::testing::ScriptCommands read = platform::testing::ReadScriptCommands(script);
  EXPECT_FALSE(read.unpairedApostrophe) << script;
  for (const std::string& command : read.commands) {
    const std::string word = platform::testing::FirstWord(command);
    // The words are compared in lower case although the scripts also write Signal, Value and Edit,
    // so the check relies on FirstWord folding the case.
    EXPECT_TRUE(word == "use" || word == "add" || word == "value" || word == "signal" ||
                word == "invoke" || word == "net" || word == "edit" || word == "set")
        << "command: " << command;
  }
}

// Runs the whole driver and reads the file back as bytes, so the CR LF line ends are tested too.
// WriteEagleBoardScript and WriteEagleBoardSignal, called directly in other tests, end their lines
// with a bare line feed.
std::string ExportBoard(CCktDoc& doc) {
  const fs::path path = fs::path(platform::testing::TempDir()) / "board.scr";
  doc.ExportToPcb(path.string(), kPcbTargetEagle);
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path.string(), bytes));
  return bytes;
}

// The driver may show boxes on the way: a circuit over several pages makes it ask a question, so
// such a test must script the answer before it calls this.
std::string ExportSchematic(CCktDoc& doc) {
  const fs::path path = fs::path(platform::testing::TempDir()) / "schematic.scr";
  doc.ExportEagleSchematic(path.string());
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path.string(), bytes));
  return bytes;
}

// The search goes on one character after each hit, so overlapping hits count as well: "aa" is
// found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++n;
  return n;
}

// The message recorder outlives a single test, so it is cleared on both sides; otherwise the tests
// that compare the full list of texts would also see the boxes of an earlier one.
class ScriptExportTest : public ::testing::Test {
 protected:
  void SetUp() override { Messages().Clear(); }
  void TearDown() override { Messages().Clear(); }
};

// ---- the board script ---------------------------------------------------------------------------

constexpr const char* kDividerBoard =
    "use '-*';⏎use 'RCL';⏎add 0207/10  'R1' (0.00 0.00);⏎value R1 1k;⏎use '-*';⏎"
    "add RES400  'R2' (0.00 1.00);⏎value R2 2k;⏎⏎Signal '0'\t'R2'\t'2'  ⏎\t;⏎⏎"
    "Signal '1'\t'R1'\t'1'  ⏎\t;⏎⏎Signal '2'\t'R1'\t'2'  ⏎\t\t'R2'\t'1'  ⏎\t;⏎⏎";

// R1's package has an alias for this target and is written as 0207/10 from library RCL. R2's has
// none, so the script falls back on the package name RES400 after a plain library reset, and the
// two gaps, alias and library, are reported together in one box.
TEST_F(ScriptExportTest, TheDividersBoardScriptAsTheDriverWritesIt) {
  Divider d;
  testing::RecordingControlEvents control;
  d.doc.m_pControl = &control;
  const std::string script = ExportBoard(d.doc);
  // The document holds a plain pointer to the recorder, which is declared later and so destroyed
  // first; it is taken back before that can happen.
  d.doc.m_pControl = nullptr;
  EXPECT_EQ(script, Lines(kDividerBoard));
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{Lines("Alias is empty for package RES400, language: Eagle⏎"
                                           "Missing library for part RES400.⏎")});
  // The host's event comes once per export, although the message has two lines.
  EXPECT_EQ(control.pcbExportErrorWindows, 1);
  ExpectScriptGrammar(script);
}

TEST_F(ScriptExportTest, BoardRules) {
  // Eleven instances, the sixth position emptied: the eleventh still goes to (1.00 0.00).
  {
    // The place follows from the slot index, ten to a column: index 4 (U5) goes to (0.00 4.00),
    // index 6 (U7) to (0.00 6.00) and index 10 (U11) to (1.00 0.00).
    CCktDoc doc;
    std::vector<CPartPackage*> instances;
    for (int i = 0; i < 11; ++i)
      instances.push_back(
          Instance(doc, "U" + std::to_string(i + 1), "D", Package("P", 1, {}), {{"1", "1"}}));
    // Index 5 is U6. Its slot is emptied before the instance is deleted, so the list does not keep
    // a pointer to it, and the hole stays, which is why the later instances keep their places.
    doc.partPackages.ClearSlot(5);
    instances[5]->Delete();
    std::string messages;
    const std::string script = doc.WriteEagleBoardScript(messages);
    EXPECT_NE(script.find("add P  'U11' (1.00 0.00);\n"), std::string::npos) << script;
    EXPECT_NE(script.find("add P  'U5' (0.00 4.00);\nuse '-*';\nadd P  'U7' (0.00 6.00);\n"),
              std::string::npos)
        << script;
    // Ten instances are left of the eleven, with one library reset for each.
    EXPECT_EQ(Count(script, "use '-*';\n"), 10u);
    // No value, no value line.
    EXPECT_EQ(script.find("value"), std::string::npos) << script;
    ExpectScriptGrammar(script);
  }
  // Three instances, three library resets; power nets after the node signals.
  {
    Divider d(true);
    const std::string script = ExportBoard(d.doc);
    EXPECT_EQ(Count(script, "use '-*';"), 3u);
    // Pad 7 has the pin type "gnd" in lower case and still lands on the signal GND, so the type is
    // matched without regard to case.
    const std::size_t gnd = script.find("Signal GND \t'U1'\t'7'  \r\n\t;\r\n");
    ASSERT_NE(gnd, std::string::npos) << script;
    EXPECT_GT(gnd, script.find("Signal '2'"));
    EXPECT_NE(script.find("Signal VCC \t'U1'\t'14'  \r\n\t;\r\n"), std::string::npos);
    // No pad has one of these two types, and a power net without pads must not leave an empty
    // signal behind.
    EXPECT_EQ(script.find("VSS"), std::string::npos);
    EXPECT_EQ(script.find("VDD"), std::string::npos);
    ExpectScriptGrammar(script);
  }
  {
    Divider d(true);
    // Pad 14 loses its power type, and with it the VCC signal must go: the signal comes from the
    // pin types, not from the pad number.
    d.chip->GetPackagePins()[13]->m_pinType = "IN";
    const std::string script = ExportBoard(d.doc);
    EXPECT_EQ(script.find("VCC"), std::string::npos) << script;
  }
  // A node of two wires: one signal, one end.
  {
    Divider d;
    // The signal writer is called on its own further down, without the driver, so wires and nodes
    // are brought up to date by hand first.
    d.doc.m_bWiresDirty = 1;
    d.doc.EvaluatePendingDevices(false, false);
    d.doc.RebuildNodeList();
    // The node is put together from the nets of nodes 1 and 2, that is of each node except ground.
    CNode joined;
    joined.name = "5";
    for (CElementInList* e : d.doc.nodes.Slots())
      if (auto* node = dynamic_cast<CNode*>(e); node && node->name != "0")
        joined.nets.insert(joined.nets.end(), node->nets.begin(), node->nets.end());
    ASSERT_EQ(joined.nets.size(), 2u);
    // One net brings R1.1, the other R1.2 and R2.1. The header stands before the first pin alone,
    // and the semicolon comes after the third.
    EXPECT_EQ(d.doc.WriteEagleBoardSignal(joined),
              "Signal '5'\t'R1'\t'1'  \n\t\t'R1'\t'2'  \n\t\t'R2'\t'1'  \n\t;\n");
  }
}

TEST_F(ScriptExportTest, TextsOfTheCircuitCannotEndACommand) {
  Divider d;
  // The apostrophe could close a quoted name too early, and the semicolon in the value below could
  // end its command and let DELETE begin a new one.
  d.res1->SetTitle("R'1");
  d.r1->SetParamValue("resistance", "1k;DELETE");
  d.res2->SetTitle("U'1");
  d.doc.m_bWiresDirty = 1;
  const std::string board = ExportBoard(d.doc);
  const std::string schematic = ExportSchematic(d.doc);
  for (const std::string& script : {board, schematic}) {
    ExpectScriptGrammar(script);
    // Had the value ended its command, the rest would be read here as a command of its own with
    // the first word delete.
    const platform::testing::ScriptCommands read = platform::testing::ReadScriptCommands(script);
    for (const std::string& command : read.commands)
      EXPECT_NE(platform::testing::FirstWord(command), "delete") << command;
  }
  // An apostrophe inside quotes is doubled, so R'1 becomes 'R''1'. The value is quoted because of
  // its semicolon, whereas a plain 1k is written bare in the divider's script.
  EXPECT_NE(board.find("value 'R''1' '1k;DELETE';"), std::string::npos) << board;
  EXPECT_NE(board.find("add RES400  'U''1' (0.00 1.00);"), std::string::npos) << board;
  EXPECT_NE(board.find("\t'U''1'\t'1'"), std::string::npos) << board;
  EXPECT_NE(schematic.find("Value 'R''1' '1k;DELETE';"), std::string::npos) << schematic;
  EXPECT_NE(schematic.find("add 'U''1' "), std::string::npos) << schematic;
}

// ---- the schematic script -------------------------------------------------------------------

// A view whose printed drawing covers the pages given, each 100 by 100 scroll units.
class PagedView final : public CCktView {
 public:
  // The grid is fixed at construction, so the page split in these tests depends on neither a
  // printer nor a window.
  PagedView(int columns, int rows) : grid_{100, 100, 0, 0, columns, rows} {}
  PageGrid ComputePrintPageGrid() override { return grid_; }

 private:
  PageGrid grid_;
};

// The tests compare the question as a whole, so its spacing and punctuation count.
constexpr const char* kPagesQuestion =
    "circuit goes over one page.  Would you like to place the separate zx spice pages onto "
    "separate eagle sheets.?";

TEST_F(ScriptExportTest, TheDividerOnOnePageAddsItsResistorsAndRedrawsItsNets) {
  Divider d;
  const std::string script = ExportSchematic(d.doc);
  ExpectScriptGrammar(script);
  // The resistors are their instances' only sections; the ground has no part title.
  EXPECT_NE(script.find("add 'R1' Resistor@rcl.lbr R0 ("), std::string::npos) << script;
  // R1 takes the library rcl.lbr from its package alias. R2 has no alias and its part no library
  // name, so nothing follows the prefix qv_parts_.
  EXPECT_NE(script.find("add 'R2' Resistor@qv_parts_ R0 ("), std::string::npos) << script;
  EXPECT_NE(script.find("Value R1 1k;\r\n"), std::string::npos) << script;
  EXPECT_NE(script.find("\r\nset wire_bend 2;\r\n"), std::string::npos) << script;
  EXPECT_NE(script.find("net 2  ("), std::string::npos) << script;
  // The tail is nine characters long: CR LF, the five of "use *", and CR LF. On a script shorter
  // than that the subtraction would wrap and substr would throw.
  EXPECT_EQ(script.substr(script.size() - 9), "\r\nuse *\r\n");
  EXPECT_EQ(Messages().Texts().size(), 1u);
  EXPECT_NE(Messages().Texts().at(0).find("older database"), std::string::npos);
  EXPECT_NE(Messages().Texts().at(0).find("\n\nGND1\n"), std::string::npos);
}

// Two resistors, one on each of two page columns, and two parts without part title.
struct TwoPages {
  TwoPages() : view(2, 1) {
    testing::AddSymbol(doc, "RES", {"1", "2"});
    left = Section(
        doc, Instance(doc, "R1", "Resistor", Package("RES400", 2, {}), {{"1", "1"}, {"2", "2"}}),
        "R1", "RES", {96, 96}, testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    // R2 lies 800 units to the right of R1, one page width here, so each has the same distance
    // from the left edge of its own page.
    right = Section(
        doc, Instance(doc, "R2", "Resistor", Package("RES400", 2, {}), {{"1", "1"}, {"2", "2"}}),
        "R2", "RES", {896, 96}, testing::DeviceBehavior("RESISTOR"), {"1", "2"});
    // Each resistor is joined to itself, which gives each page a net of its own and leaves none
    // that crosses from one page to the other.
    testing::JoinPins(doc, left, 0, left, 1);
    testing::JoinPins(doc, right, 0, right, 1);
    // These two do not go through Section, so they get no part title and no package instance; the
    // export leaves them out and names them in its message.
    for (const char* name : {"OLD1", "OLD2"}) {
      CPart* old = testing::PlaceNamedPart(doc, new CPart(&doc), name, "RES", {96, 384},
                                           testing::DeviceBehavior("RESISTOR"), {"1", "2"});
      old->AttachPinVertices(&doc);
    }
    doc.AddView(&view);
  }
  // The document points to the view, which is declared after it and so destroyed before it. The
  // view is therefore taken off here, while both still exist.
  ~TwoPages() { doc.RemoveView(&view); }
  CCktDoc doc;
  PagedView view;
  CPart* left = nullptr;
  CPart* right = nullptr;
};

TEST_F(ScriptExportTest, PagesGoToSheetsWhenTheUserSaysYes) {
  TwoPages t;
  // Wires and nodes are settled before the text is taken, so that a difference found after the
  // export can come from the export alone.
  t.doc.m_bWiresDirty = 1;
  t.doc.EvaluatePendingDevices(false, false);
  t.doc.RebuildNodeList();
  const std::string before = t.doc.WriteCircuitText();
  // The question is answered in the middle of the export, so the answer has to be waiting
  // beforehand.
  Messages().Script({Answer::Yes});
  const std::string script = ExportSchematic(t.doc);
  // The pages are written from their own left edges, and the circuit must come out of that
  // unchanged.
  EXPECT_EQ(t.doc.WriteCircuitText(), before);
  ExpectScriptGrammar(script);
  ASSERT_GE(Messages().Texts().size(), 2u);
  EXPECT_EQ(Messages().Texts()[0], kPagesQuestion);
  // One box for both pages, each old part once.
  EXPECT_EQ(Messages().Texts()[1],
            "The following part(s) seem to be from an older database\nand lack information "
            "needed to export to Eagle.\nPlease replace them with a new part from the database "
            "and try again.\n\nOLD1\nOLD2\n");
  EXPECT_EQ(Messages().Texts().size(), 2u);
  const std::size_t sheet2 = script.find("Edit .s2\r\n");
  ASSERT_NE(sheet2, std::string::npos) << script;
  // Page one goes to the sheet already open, without an Edit command; page two alone asks for a
  // sheet.
  EXPECT_EQ(Count(script, "Edit .s"), 1u);
  EXPECT_LT(script.find("add 'R1' "), sheet2);
  EXPECT_GT(script.find("add 'R2' "), sheet2);
  EXPECT_EQ(Count(script, "add '"), 2u) << script;
  EXPECT_EQ(script.find("OLD"), std::string::npos);
  // Each page from its own left edge: R2 lands as near it as R1.
  const std::string r1 = script.substr(script.find("add 'R1' "), 40);
  const std::string r2 = script.substr(script.find("add 'R2' "), 40);
  // The five characters from the bracket on are the x coordinate with two decimals: 96 units, at
  // 960 to a script unit, give 0.10.
  EXPECT_EQ(r1.substr(r1.find('('), 5), "(0.10");
  EXPECT_EQ(r2.substr(r2.find('('), 5), "(0.10") << r2;
  // The nets too: R2's wire starts from its page's left edge.
  EXPECT_NE(script.find("net 2  (0.10 "), std::string::npos) << script;
  // The net section is written once for each page; with the answer No it appears once in the whole
  // script.
  EXPECT_EQ(Count(script, "set wire_bend 2;"), 2u);
  EXPECT_EQ(script.substr(script.size() - 9), "\r\nuse *\r\n");
}

// No does not cancel the export: both resistors are still added, on a single sheet.
TEST_F(ScriptExportTest, PagesStayOneSheetWhenTheUserSaysNo) {
  TwoPages t;
  Messages().Script({Answer::No});
  const std::string script = ExportSchematic(t.doc);
  EXPECT_EQ(Messages().Texts().at(0), kPagesQuestion);
  EXPECT_EQ(script.find("Edit .s"), std::string::npos);
  EXPECT_EQ(Count(script, "set wire_bend 2;"), 1u);
  EXPECT_EQ(Count(script, "add '"), 2u) << script;
  ExpectScriptGrammar(script);
}

// ---- parts of the schematic script -------------------------------------------------------------

TEST_F(ScriptExportTest, PlacementAndTurnsWorkedByHand) {
  const ScriptRotation upright = ScriptRotationOf(0, false, false);
  ScriptPoint at = ScriptPlacement({1008, 960}, {0, 0}, {-48, 0}, 96, 1920, upright);
  EXPECT_DOUBLE_EQ(at.x, 1.2);
  // The script counts y upwards from the bottom of a sheet 1920 units high: 1920 - 960 = 960
  // units, ten grid steps of 96, which is 1.0.
  EXPECT_DOUBLE_EQ(at.y, 1.0);
  // The nudge 2 of an upright part, the nudge 50 of one turned half round.
  EXPECT_DOUBLE_EQ(ScriptPlacement({1050, 0}, {0, 0}, {0, 0}, 96, 0, upright).x, 1.0);
  // The sum is cut down to whole grid steps of 96, a tenth each. Upright, 1050 + 2 = 1052 gives
  // 10.96, so 10 steps and 1.0; turned half round, 1050 + 50 = 1100 gives 11.46, so 11 steps and
  // 1.1.
  EXPECT_DOUBLE_EQ(
      ScriptPlacement({1050, 0}, {0, 0}, {0, 0}, 96, 0, ScriptRotationOf(2, false, false)).x, 1.1);
  struct Turn {
    bool flipX, flipY;
    const char* text;
  };
  // One flip mirrors the part and puts an M before the angle. Two flips cancel the mirror and
  // leave half a turn more: 270 + 180 = 450, which is 90.
  for (const Turn& t : {Turn{false, false, "R270"}, Turn{true, false, "MR90"},
                        Turn{false, true, "MR270"}, Turn{true, true, "R90"}})
    EXPECT_EQ(ScriptRotationOf(1, t.flipX, t.flipY).text, t.text);

  // The same part drawn: R5 on a symbol whose pins lie at (-48, 0) and (48, 0).
  CCktDoc doc;
  doc.gridSpacing = 96;
  CSymbol symbol;
  symbol.SetTitle("RUS");
  for (int k = 0; k < 2; ++k) {
    auto* pin = new CPin(k ? "2" : "1");
    pin->SetLocation(k ? 48 : -48, 0);
    symbol.InsertGraphicObject(-1, pin);
  }
  // The symbol is handed over with both pins already in it, before the part that uses it is
  // placed.
  doc.ReplaceSymbol(symbol);
  CPart* r5 = testing::PlaceNamedPart(doc, new CPart(&doc), "R5", "RUS", {1152, 960},
                                      testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  r5->m_parttitle = "R-US_0207/10";
  r5->m_libraryName = "rcl";
  r5->SetParamValue("resistance", "1k");
  // R5 joins no package instance, so its name gets the prefix Dummy_ and its library the prefix
  // qv_parts_nopkgs_. Its place is 1152 / 960 = 1.20 and (1920 - 960) / 960 = 1.00.
  EXPECT_EQ(r5->WriteEagleSchematicPart(1920, 0) + r5->GetEagleValueLine(),
            "add 'Dummy_R5' R-US_0207/10@qv_parts_nopkgs_rcl R0 (1.20 1.00);\n\n"
            "Value Dummy_R5 1k;\n");
}

// U1: four 7400 gates on DIP14 of library ttl, one pin each.
struct Gates {
  explicit Gates(const std::string& description, int gates = 4) {
    testing::AddSymbol(doc, "GATE", {"1"});
    std::vector<std::pair<std::string, std::string>> pads;
    for (int pad = 1; pad <= 14; ++pad) pads.emplace_back(std::to_string(pad), "1");
    chip = Instance(doc, "U1", "7400", Package("DIP14", 14, {}), pads, "IN", gates);
    chip->m_description = description;
    for (int i = 0; i < gates; ++i) {
      // The gates share the name U1 and one instance and lie 384 units apart. They are kept in the
      // order they joined, so parts[3] is the fourth gate.
      CPart* part = Section(doc, chip, "U1", "GATE", {0, 384 * i}, testing::DeviceBehavior("DIODE"),
                            {"1"}, gates);
      part->m_libraryName = "ttl";
      part->m_category = "ttl";
      parts.push_back(part);
    }
  }
  // Calls the page writer without the driver, so no box appears and the message text can be read
  // as it was collected. The list of old parts is dropped.
  std::string Script() {
    std::string messages;
    std::vector<std::string> old;
    text = doc.WriteEagleSchematicPage(-1, -1, messages, old);
    // The local string hides the member of the same name, hence the explicit this.
    this->messages = messages;
    return text;
  }
  CCktDoc doc;
  CPartPackage* chip = nullptr;
  std::vector<CPart*> parts;
  std::string text, messages;
};

// Takes the lines that start with the word, in exactly this case, and cuts each after its first
// bracket, so the coordinates drop out of the comparison. A line without a bracket gives an empty
// string, since npos + 1 is 0.
std::vector<std::string> CommandsBeginning(const std::string& script, const std::string& word) {
  std::vector<std::string> out;
  for (const std::string& line : platform::SplitLines(script))
    if (line.rfind(word, 0) == 0) out.push_back(line.substr(0, line.find('(') + 1));
  return out;
}

TEST_F(ScriptExportTest, GatesOfAPackageAreAddedOnceAndInvokedInTurn) {
  Gates g("Eagle:74xx:A");
  const std::string script = g.Script();
  EXPECT_EQ(CommandsBeginning(script, "add"),
            std::vector<std::string>{"add 'U1' 'A' 7400@qv_parts_ttl  R0 ("});
  EXPECT_EQ(CommandsBeginning(script, "invoke"),
            (std::vector<std::string>{"invoke 'U1' 'B' R0 (", "invoke 'U1' 'C' R0 (",
                                      "invoke 'U1' 'D' R0 ("}));
  // Writing the page also stores the letter in the part, and the fourth gate in turn gets D.
  EXPECT_EQ(g.parts[3]->m_sectionLetter, "D");
  EXPECT_TRUE(g.messages.empty()) << g.messages;
  ExpectScriptGrammar(script);

  // One section: the add form without gate.
  Gates single("Eagle:74xx:A", 1);
  EXPECT_EQ(CommandsBeginning(single.Script(), "add"),
            std::vector<std::string>{"add 'U1' 7400@qv_parts_ttl R0 ("});

  // A power gate after the first takes the common gate.
  Gates power("", 2);
  power.parts[1]->m_symbolname = "PWR14";
  // By its turn this second gate would be B; its symbol PWR14 makes it COM instead.
  EXPECT_EQ(CommandsBeginning(power.Script(), "invoke"),
            std::vector<std::string>{"invoke 'U1' 'COM' R0 ("});
}

TEST_F(ScriptExportTest, APartWithSharedPinsLeavesTheMessage) {
  Gates g("", 2);
  // The cast is unchecked: the element must really be a CMiniPartPin. One shared pin on the first
  // gate is enough for the message.
  static_cast<CMiniPartPin*>(g.parts[0]->GetPartPins().GetElement(0))->m_isShared = 1;
  g.Script();
  const std::string message =
      "Part U1 (7400) has shared pins, and those won't appear with the part in the eagle "
      "schematic.\r\nYou will need to add the part 7400_COM from the library QV_ttl from "
      "within eagle to include these pins.\r\n";
  EXPECT_EQ(g.messages, message);
  // Through the driver: the host's event once, the user's one box, the script still whole.
  testing::RecordingControlEvents control;
  g.doc.m_pControl = &control;
  const std::string script = ExportSchematic(g.doc);
  g.doc.m_pControl = nullptr;
  EXPECT_EQ(control.schematicExportErrorWindows, 1);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{message});
  // This is the second run over the same document. The gates are counted afresh, so the second one
  // is B again, not the next free letter.
  EXPECT_EQ(CommandsBeginning(script, "invoke"), std::vector<std::string>{"invoke 'U1' 'B' R0 ("});
}

// ---- nets ---------------------------------------------------------------------------------------

// One-pin parts at the points, in order, and further vertices; segments between the points
// named by index (parts first, then vertices). The net takes the name N1.
struct Wiring {
  // With two pins and two corners, the indexes 0 and 1 mean the pins and 2 and 3 the corners, so
  // the pins have to be entered first. At least one pin is needed, since the name is given through
  // parts[0].
  Wiring(const std::vector<CPoint>& pins, const std::vector<CPoint>& corners,
         const std::vector<std::pair<int, int>>& segments) {
    testing::AddSymbol(doc, "PIN", {"p"});
    for (std::size_t i = 0; i < pins.size(); ++i) {
      CPart* part =
          testing::PlaceNamedPart(doc, new CPart(&doc), "P" + std::to_string(i + 1), "PIN", pins[i],
                                  testing::DeviceBehavior("DIODE"), {"p"});
      part->AttachPinVertices(&doc);
      // The pin's vertex is read after AttachPinVertices, the call that gives the pin one.
      points.push_back(part->GetExtPin(0)->GetVertex());
      parts.push_back(part);
    }
    for (const CPoint& c : corners) {
      CVertex* v = nullptr;
      doc.CreateVertex(c.x, c.y, v, false, -1);
      points.push_back(v);
    }
    for (const auto& [a, b] : segments) {
      CSegment* s = nullptr;
      doc.CreateSegment(s, points[a], points[b], false, -1);
    }
    // The name is set once the segments exist, and the wires are then marked and evaluated before
    // the node list is rebuilt; Net looks the name up in that list.
    testing::NameNet(parts[0], 0, "N1");
    doc.m_bWiresDirty = 1;
    doc.EvaluatePendingDevices(false, false);
    doc.RebuildNodeList();
  }
  // Gives null when no node has the name, which the caller has to check. The cast also yields null
  // for an empty slot or another kind of element, so both are passed over.
  const CNode* Net() const {
    for (CElementInList* e : doc.nodes.Slots())
      if (auto* node = dynamic_cast<const CNode*>(e); node && node->name == "N1") return node;
    return nullptr;
  }
  CCktDoc doc;
  std::vector<CPart*> parts;
  std::vector<CVertex*> points;
};

TEST_F(ScriptExportTest, NetsWorkedByHand) {
  struct Case {
    const char* what;
    std::vector<CPoint> pins, corners;
    std::vector<std::pair<int, int>> segments;
    std::string expected;
  };
  // Coordinates are divided by 960, and y is counted up from the height 960 passed to the writer:
  // (2880, 0) becomes (3.00 1.00) and (960, 960) becomes (1.00 0.00). The straight run drops its
  // corners 2 and 3, whereas corner 3 of the T stays because three segments meet there.
  const Case cases[] = {
      {"a straight run gives its ends",
       {{0, 0}, {2880, 0}},
       {{960, 0}, {1920, 0}},
       {{0, 2}, {2, 3}, {3, 1}},
       "net N1  (0.00 1.00) (3.00 1.00);\n"},
      {"a T starts a net command at its branch point",
       {{0, 0}, {1920, 0}, {960, 960}},
       {{960, 0}},
       {{0, 3}, {3, 1}, {3, 2}},
       "net N1  (0.00 1.00) (1.00 1.00) (2.00 1.00)\nnet N1  (1.00 1.00) (1.00 0.00);\n"},
  };
  for (const Case& c : cases) {
    Wiring w(c.pins, c.corners, c.segments);
    const CNode* net = w.Net();
    ASSERT_NE(net, nullptr) << c.what;
    EXPECT_EQ(w.doc.WriteEagleNetWires(*net, 960, -1, -1, CRect{}), c.expected) << c.what;
    ExpectScriptGrammar(c.expected);
  }
}

}  // namespace
}  // namespace skemora::pcbtest
