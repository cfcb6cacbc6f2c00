// The wizards' template circuits the build wrote: the attenuators' eight files and the passive
// filters' twelve, a second build giving the same files, each template read back by the control
// with a deck whose element lines join exactly the nets of its source, several source files
// filling one folder, and source faults stopping the builder with the file and line while the
// previous files stay.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/WizardTemplates.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using platform::automation::Variant;
using wizards::BuildWizardTemplates;
using wizards::ReadTemplateSources;
using wizards::TemplateBuildResult;
using wizards::TemplateSource;

// The three paths are compile-time definitions. Tests that run the builder send its output to
// folders made by Fresh, so the tree under kBuilt stays as the build left it and can serve as the
// reference.
const fs::path kBuilt = ZX_WIZARD_DIR;
const fs::path kSource = ZX_WIZARD_SOURCE;
const fs::path kStarter = ZX_STARTER_DATABASE;

// Binary mode keeps line ends untranslated, so comparisons are byte for byte. A file that cannot
// be opened gives an empty string instead of an exception, and then fails the callers' prefix
// checks.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Keys are paths relative to the folder, so two trees in different places compare equal when their
// layout and bytes agree. With the error code, a missing folder gives an empty map; a comparison
// therefore means something only when one side is known to hold files.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder, ec))
    if (e.is_regular_file())
      files[fs::relative(e.path(), folder).string()] = ReadFile(e.path());
  return files;
}

// Removes what an earlier run or loop round left under the name, then returns the folder existing
// and empty. Callers append "wizards" for the output, so the builder starts with an output folder
// that does not exist yet.
fs::path Fresh(const std::string& name) {
  const fs::path dir = fs::path(platform::testing::TempDir()) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(WizardTemplates, TheBuildWroteTheEightAttenuatorsAsCircuitText) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(kBuilt / "Stepped Attenuators")) {
    names.insert(e.path().filename().string());
    // rfind with position 0 can match only at the very start, so this is a prefix test: 0 when the
    // text begins with "(cktDoc ", npos otherwise.
    EXPECT_EQ(ReadFile(e.path()).rfind("(cktDoc ", 0), 0u) << e.path();
  }
  // Equality of the sets fails on a surplus file as well as on a missing one; adding a template to
  // this folder means adding its name here.
  EXPECT_EQ(names, (std::set<std::string>{"Ladder 12.scm", "Ladder 18.scm", "Ladder 24.scm",
                                          "Ladder 6.scm", "Series 12.scm", "Series 18.scm",
                                          "Series 24.scm", "Series 6.scm"}));
}

TEST(WizardTemplates, TheBuildWroteTheSixSuppliesAndTheTwentyFiveOpAmpCircuits) {
  // Checks the text of each file while collecting its name, so one call covers both. The iterator
  // throws on a missing folder, which fails the test.
  auto namesIn = [](const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
      names.insert(e.path().filename().string());
      EXPECT_EQ(ReadFile(e.path()).rfind("(cktDoc ", 0), 0u) << e.path();
    }
    return names;
  };
  EXPECT_EQ(namesIn(kBuilt / "PS"),
            (std::set<std::string>{"DCPS FW CT.scm", "DCPS FWB CT.scm", "DCPS FWB VD.scm",
                                   "DCPS FWB.scm", "DCPS HW Simple.scm", "DCPS HW VD.scm"}));
  std::set<std::string> circuits = {"Circuit1.scm",  "Circuit2.scm",  "Circuit2B.scm",
                                    "Circuit2C.scm", "Circuit3.scm",  "Circuit3B.scm",
                                    "Circuit5.scm",  "Circuit5B.scm", "Circuit6.scm",
                                    "Circuit6B.scm", "Circuit7.scm"};
  // n from 2 to 8 gives 7 values with two names each, 14 in all; with the 11 names listed above
  // that makes the 25 circuits.
  for (int n = 2; n <= 8; ++n) {
    circuits.insert("Circuit4-" + std::to_string(n) + ".scm");
    circuits.insert("Circuit4-" + std::to_string(n) + "B.scm");
  }
  EXPECT_EQ(namesIn(kBuilt / "OpAmp Circuits"), circuits);
}

// The passive filters F1 to F12 beside the templates other codes' files add to the folder.
TEST(WizardTemplates, TheBuildWroteThePassiveFiltersAsCircuitText) {
  for (int code = 1; code <= 12; ++code) {
    const fs::path file = kBuilt / "Filters" / ("F" + std::to_string(code) + ".scm");
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(ReadFile(file).rfind("(cktDoc ", 0), 0u) << file;
  }
  // Codes start at 1; a file for code 0 would mean the numbering has shifted.
  EXPECT_FALSE(fs::exists(kBuilt / "Filters" / "F0.scm"));
}

TEST(WizardTemplates, TwoBuildsFromTheSameSourceGiveTheSameFiles) {
  const fs::path first = Fresh("first") / "wizards", second = Fresh("second") / "wizards";
  const TemplateBuildResult a = BuildWizardTemplates(kSource, kStarter, first);
  ASSERT_TRUE(a.ok) << a.error;
  const TemplateBuildResult b = BuildWizardTemplates(kSource, kStarter, second);
  ASSERT_TRUE(b.ok) << b.error;
  const std::map<std::string, std::string> one = FilesOf(first), two = FilesOf(second);
  // One file per template of the sources.
  EXPECT_EQ(one.size(), ReadTemplateSources(kSource).size());
  // A floor independent of the sources: without it, an empty source folder and an empty output
  // would agree with each other and pass.
  EXPECT_GE(one.size(), 20u);
  // Comparing inside EXPECT_TRUE keeps the full contents of both trees out of the failure message.
  EXPECT_TRUE(one == two);
  // Ties the sources to the tree the build left: a stale, edited or leftover file under kBuilt
  // fails here even though the two fresh builds agree.
  EXPECT_TRUE(one == FilesOf(kBuilt));
  // The message list is shared by the tests of this process, so tests that provoke faults clear it
  // at their end.
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// The element lines of a deck body by name (lower case), each with the words after its name;
// the lines of a subcircuit's definition are not the circuit's.
std::map<std::string, std::vector<std::string>> Elements(const std::string& body) {
  std::map<std::string, std::vector<std::string>> elements;
  std::istringstream lines(body);
  // Depth rises on the .subckt line itself and falls on .ends, so the lines between are skipped;
  // the two directive lines drop out as well because they begin with a dot.
  int depth = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name;
    if (!(words >> name)) continue;
    const std::string lower = platform::AsciiLower(name);
    if (lower == ".subckt") ++depth;
    if (lower == ".ends") --depth;
    // Comments, directives and continuation lines are no elements. Words on a "+" line are
    // therefore not collected, so an element's nets must stand on its first line.
    if (depth > 0 || name[0] == '*' || name[0] == '.' || name[0] == '+') continue;
    std::vector<std::string> rest;
    for (std::string word; words >> word;) rest.push_back(platform::AsciiLower(word));
    // For example "R1 t1 t2 1k" becomes r1 with t1, t2, 1k. A name that occurs twice keeps its
    // last line.
    elements[lower] = rest;
  }
  return elements;
}

// Each element by its part's reference (a subcircuit's instance named X and the reference),
// with as many leading words as the part has nets.
std::map<std::string, std::vector<std::string>> ElementNets(
    const std::map<std::string, std::vector<std::string>>& elements,
    const std::map<std::string, std::vector<std::string>>& expected) {
  std::map<std::string, std::vector<std::string>> nets;
  for (const auto& [name, words] : elements) {
    std::string ref = name;
    // The full name is tried first, so a part whose reference really begins with x keeps it.
    // Otherwise the x goes: with d1 expected, "xd1" is filed under d1. The size check keeps a lone
    // "x" from becoming an empty name.
    if (!expected.count(ref) && ref.size() > 1 && ref[0] == 'x') ref = ref.substr(1);
    const auto part = expected.find(ref);
    // An element that matches no part is kept with two words instead of being dropped, so a
    // comparison of whole maps fails on it and shows where it is connected.
    const std::size_t count = part == expected.end() ? 2 : part->second.size();
    // Cuts off values and model names: the words in, 0, dc, 1 of a part with two nets become in,
    // 0. The min keeps the range inside a line that is too short, which then differs from the
    // expected nets.
    nets[ref] = std::vector<std::string>(words.begin(),
                                         words.begin() + static_cast<long>(std::min(count, words.size())));
  }
  return nets;
}

class TemplatesInTheControl : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    // The database has to be in place before StartModule runs, and `path` belongs to the base
    // fixture, hence the order of the three steps. The module gets a copy, so kStarter itself is
    // not handed to it.
    fs::copy_file(kStarter, path, fs::copy_options::overwrite_existing);
    StartModule();
  }
};

TEST_F(TemplatesInTheControl, EachTemplateReadBackHasADeckBodyJoiningTheNetsOfItsSource) {
  const std::vector<TemplateSource> sources = ReadTemplateSources(kSource);
  // A lower bound of 51 templates, asserted first because the loop below would pass without
  // checking anything if no source were read.
  ASSERT_GE(sources.size(), 8u + 12u + 6u + 25u);
  // The eight attenuators, the op-amp filters F13 to F36 with their buffered twins, the tube
  // filters F37 to F61 and the 39 basic tube circuits.
  std::set<std::string> names;
  for (const TemplateSource& source : sources) names.insert(source.folder + "/" + source.name);
  // 24 codes, each plain and with B, make 48 required names.
  for (int code = 13; code <= 36; ++code)
    for (const char* b : {"", "B"})
      EXPECT_EQ(names.count("Filters/F" + std::to_string(code) + b), 1u) << code << b;
  for (int code = 37; code <= 61; ++code)
    EXPECT_EQ(names.count("Filters/F" + std::to_string(code)), 1u) << code;
  // Of the codes 37 to 61, these ten must also have a B twin.
  for (int code : {37, 41, 42, 45, 47, 50, 53, 55, 57, 60})
    EXPECT_EQ(names.count("Filters/F" + std::to_string(code) + "B"), 1u) << code;
  EXPECT_EQ(names.count("Stepped Attenuators/Ladder 24"), 1u);
  EXPECT_EQ(names.count("Basic Tube Circuits/Long-Tail Phase splitter Med"), 1u);
  // The parts of part blocks by device name, each with its ".subckt" line.
  std::map<std::string, std::string> defined;
  // Keys are lower case to match the lookups below. The value is the first line of the subcircuit
  // text, or the whole text if it has no line break.
  for (const auto& part : wizards::ReadTemplatePartDefinitions(kSource))
    defined[platform::AsciiLower(part.name)] =
        platform::AsciiLower(part.subcktText.substr(0, part.subcktText.find('\n')));
  for (const TemplateSource& source : sources) {
    SCOPED_TRACE(source.name);
    // The circuit comes from the built file and the expected nets from the source text, so an
    // error in the builder's drawing shows up as a difference between the two.
    const fs::path file = kBuilt / source.folder / (source.name + ".scm");
    const std::vector<Variant> open{Variant(file.string())};
    ASSERT_TRUE(control->InvokeByName("BuildFromTextFile", open).ok());
    const std::vector<Variant> flags{Variant(std::int16_t{1}), Variant(std::int16_t{0}),
                                     Variant(std::int16_t{0}), Variant(std::int16_t{1}),
                                     Variant(std::int16_t{0}), Variant(std::int16_t{0}),
                                     Variant(std::int16_t{0})};
    const auto deck = control->InvokeByName("GetDeckBody", flags);
    ASSERT_TRUE(deck.ok());
    const std::string body = deck.value.text();
    std::map<std::string, std::vector<std::string>> expected;
    for (const auto& part : source.parts) {
      std::vector<std::string> nets;
      // Elements lowers the deck's words, so the nets are lowered here too. Their order is kept,
      // because the vectors compare by position: two swapped pins count as a wrong connection.
      for (const std::string& net : part.nets) nets.push_back(platform::AsciiLower(net));
      // A part block's part is a subcircuit call, its text in the deck.
      if (defined.count(platform::AsciiLower(part.device))) {
        EXPECT_NE(platform::AsciiLower(body).find(defined.at(platform::AsciiLower(part.device))),
                  std::string::npos);
      }
      expected[platform::AsciiLower(part.ref)] = nets;
    }
    // Whole maps are compared, so a part missing from the deck, an element the source does not
    // have and a wrong net all fail. The deck body is printed with the failure.
    EXPECT_EQ(ElementNets(Elements(body), expected), expected) << body;
  }
  // The streamed text is evaluated only when the expectation fails, that is, when the list is not
  // empty, so front() has an element to return.
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

// A copy of the source whose line holding `from` reads `to` instead; the line's number.
// Whether the segment runs through the open rectangle.
bool Crosses(CPoint a, CPoint b, const CRect& r) {
  const long long left = std::min(a.x, b.x), right = std::max(a.x, b.x);
  const long long top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
  // Strict comparisons let a wire touch the edge. For a body from 10 to 20 both ways, a wire at y
  // 15 from x 0 to 10 does not cross, while one from x 0 to 11 does. The rectangle must have left
  // below right and top below bottom.
  if (a.y == b.y) return a.y > r.top && a.y < r.bottom && left < r.right && right > r.left;
  // Whatever is not horizontal is taken as vertical at a.x, so the answer means nothing for a
  // slanted segment; the caller reports those with an expectation of its own.
  return a.x > r.left && a.x < r.right && top < r.bottom && bottom > r.top;
}

// Every template read back is drawn on the page and its wires as a hand draws them: each segment
// horizontal or vertical, none through a part's body.
TEST_F(TemplatesInTheControl, EveryTemplatesWiresRunOnTheGridAroundThePartsBodies) {
  for (const TemplateSource& source : ReadTemplateSources(kSource)) {
    SCOPED_TRACE(source.folder + "/" + source.name);
    const fs::path file = kBuilt / source.folder / (source.name + ".scm");
    const std::vector<Variant> open{Variant(file.string())};
    ASSERT_TRUE(control->InvokeByName("BuildFromTextFile", open).ok());
    // The document is reached through the concrete control class, since the check needs the parts'
    // and wires' coordinates and not a result of a call by name.
    CCktDoc* shown = dynamic_cast<Cskemora_testCtrl*>(control.get())->TargetDocument();
    ASSERT_NE(shown, nullptr);
    std::vector<std::pair<std::string, CRect>> bodies;
    for (const CElementInList* e : shown->parts.Slots())
      if (const auto* part = dynamic_cast<const CPart*>(e))
        bodies.emplace_back(part->GetRefName(), part->GetSymbolBounds());
    ASSERT_FALSE(bodies.empty());
    // On the page: nothing left of or above its corner, where the view cannot show it.
    for (const auto& [ref, body] : bodies) {
      EXPECT_GE(body.left, 0) << ref;
      EXPECT_GE(body.top, 0) << ref;
    }
    int segments = 0;
    for (const CElementInList* e : shown->segments.Slots()) {
      const auto* segment = dynamic_cast<const CSegment*>(e);
      // A segment lacking either end vertex has no line to test and is not counted.
      if (!segment || !segment->GetVertex(0) || !segment->GetVertex(1)) continue;
      ++segments;
      const CPoint a = segment->GetVertex(0)->GetLocation(), b = segment->GetVertex(1)->GetLocation();
      EXPECT_TRUE(a.x == b.x || a.y == b.y)
          << "a slanted wire (" << a.x << " " << a.y << ") - (" << b.x << " " << b.y << ")";
      // Each wire is tested against every body, including the parts it connects. That works
      // because Crosses leaves the edge out: a wire may end on the bounds but not reach inside.
      for (const auto& [ref, body] : bodies)
        EXPECT_FALSE(Crosses(a, b, body))
            << "a wire (" << a.x << " " << a.y << ") - (" << b.x << " " << b.y << ") across " << ref;
    }
    // Guards against a pass without a check: a circuit that read back with parts but no wires
    // would otherwise go through.
    EXPECT_GT(segments, 0);
  }
}

// Writes only the attenuators' file into the folder, so a build from it sees a single source.
// `from` must occur in the text, and just its first occurrence is replaced. The returned number is
// the one the builder's error should name.
int EditedCopy(const fs::path& into, const std::string& from, const std::string& to) {
  fs::create_directories(into);
  const std::string text = ReadFile(kSource / "stepped_attenuators.txt");
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  std::ofstream(into / "stepped_attenuators.txt", std::ios::binary)
      << text.substr(0, at) + to + text.substr(at + from.size());
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n'));
}

TEST(WizardTemplates, ASourceFaultNamesFileAndLineAndLeavesThePreviousFilesWhole) {
  const fs::path out = Fresh("faults") / "wizards";
  // A good build first fills the output folder, so that the failing builds below have files they
  // could damage.
  ASSERT_TRUE(BuildWizardTemplates(kSource, kStarter, out).ok);
  const std::map<std::string, std::string> before = FilesOf(out);
  // `what` is only the message after the file name and line; the line is computed from the edit,
  // so changes elsewhere in the source file do not break the table.
  const struct {
    const char* from;
    const char* to;
    const char* what;
  } faults[] = {
      {"R3 Resistor resistance=1k t2 t3 @9,2", "R3 Nonesuch resistance=1k t2 t3 @9,2",
       "unknown device name Nonesuch"},
      {"R3 Resistor resistance=1k t2 t3 @9,2", "R3 Resistor ohms=1k t2 t3 @9,2",
       "unknown parameter ohms of Resistor"},
      {"R3 Resistor resistance=1k t2 t3 @9,2", "R3 Resistor resistance=1k t2 @9,2",
       "1 nets for the 2 pins of Resistor"},
      {"R3 Resistor resistance=1k t2 t3 @9,2", "R2 Resistor resistance=1k t2 t3 @9,2",
       "reference R2 is given twice"},
      {"template \"Series 12\"", "template \"Series 6\"", "template Series 6 is given twice"},
      {"R3 Resistor resistance=1k t2 t3 @9,2", "R3 Resistor resistance=1k t2 t3 @9",
       "\"@9\" is not a place (@x,y)"},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.to);
    // Emptied in each round, so a fault from the round before cannot remain and be reported
    // instead.
    const fs::path source = Fresh("faulty");
    const int line = EditedCopy(source, fault.from, fault.to);
    const TemplateBuildResult result = BuildWizardTemplates(source, kStarter, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "stepped_attenuators.txt:" + std::to_string(line) + ": " + fault.what);
    EXPECT_TRUE(result.written.empty());
    // Contents are compared, not just names: a failed build may neither remove, add nor rewrite a
    // file.
    EXPECT_TRUE(FilesOf(out) == before);
  }
  platform::testing::Messages().Clear();
}

// Several pages' developers keep the templates of one folder in files of their own: the files
// fill one folder, whose template names are one set.
TEST(WizardTemplates, SeveralSourceFilesFillOneFolderWithNamesUniqueAcrossThem) {
  const auto write = [](const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  };
  const std::string a = "folder \"Filters\"\ntemplate F1\nV_in Voltage_Source dc=1 in 0 @0,2\n"
                        "R1 Resistor resistance=1k in out @3,2\nend\n";
  const std::string b = "folder \"Filters\"\ntemplate F13\nV_in Voltage_Source dc=1 in 0 @0,2\n"
                        "R1 Resistor resistance=1k in 0 @3,2\nend\n";
  const fs::path source = Fresh("one-folder");
  write(source / "filters_a.txt", a);
  write(source / "filters_b.txt", b);
  const fs::path out = Fresh("one-folder-built") / "wizards";
  const TemplateBuildResult built = BuildWizardTemplates(source, kStarter, out);
  ASSERT_TRUE(built.ok) << built.error;
  EXPECT_EQ(built.written.size(), 2u);
  EXPECT_TRUE(fs::exists(out / "Filters" / "F1.scm"));
  EXPECT_TRUE(fs::exists(out / "Filters" / "F13.scm"));

  write(source / "filters_b.txt", "folder \"Filters\"\ntemplate f1\nend\n");
  const TemplateBuildResult twice = BuildWizardTemplates(source, kStarter, out);
  EXPECT_FALSE(twice.ok);
  EXPECT_EQ(twice.error, "filters_b.txt:2: template f1 is given twice");
  platform::testing::Messages().Clear();
}

// The program the build runs: a fault is its exit status 1 and its one line on the error
// stream, so that the build stops there.
TEST(WizardTemplates, TheBuilderProgramStopsTheBuildOnAFaultAndWritesNothing) {
  const fs::path out = Fresh("program") / "wizards";
  // Returns the exit code, or -1 after a crash, which can match neither 0 nor 1. `error` may be
  // null when the caller does not need the stream.
  auto run = [&out](const fs::path& source, QString* error) {
    QProcess builder;
    builder.start(ZX_WIZARD_BUILDER,
                  QStringList{QString::fromStdString(source.string()),
                              QString::fromStdString(kStarter.string()),
                              QString::fromStdString(out.string())});
    // The wait is limited to 120000 ms, two minutes; a program that does not start or finish in
    // that time fails here.
    EXPECT_TRUE(builder.waitForFinished(120000));
    if (error) *error = QString::fromLocal8Bit(builder.readAllStandardError());
    return builder.exitStatus() == QProcess::NormalExit ? builder.exitCode() : -1;
  };
  ASSERT_EQ(run(kSource, nullptr), 0);
  const std::map<std::string, std::string> before = FilesOf(out);
  ASSERT_EQ(before.size(), ReadTemplateSources(kSource).size());
  const fs::path source = Fresh("program-faulty");
  const int line = EditedCopy(source, "R3 Resistor resistance=1k t2 t3 @9,2",
                              "R3 Nonesuch resistance=1k t2 t3 @9,2");
  QString error;
  // Status 1 is a refused source; 2 would mean a wrong number of arguments, so the exact value
  // matters.
  EXPECT_EQ(run(source, &error), 1);
  // trimmed() drops the line break the program adds. As the whole stream is compared, extra output
  // on it fails too.
  EXPECT_EQ(error.trimmed().toStdString(),
            "stepped_attenuators.txt:" + std::to_string(line) + ": unknown device name Nonesuch");
  EXPECT_TRUE(FilesOf(out) == before);
}

// A source of its own: a part block of a two-pin macro-model and a template that places it.
constexpr const char* kDividerPart = R"(part Divider_block
ref XD
(symbol (prop title "DIV_BLOCK")
  (line (prop start (point 0 16)) (prop end (point 64 16)))
  (textfield (prop text "[refname]") (prop bounds (rectangle 14 -32 50 -6)))
  (symbolpin (prop name "A") (prop location (point 0 16)))
  (symbolpin (prop name "B") (prop location (point 64 16))))
.subckt div_block a b
R1 a m 1k
R2 m b 3k
.ends
end
)";
constexpr const char* kDividerTemplate = R"(folder "Blocks"
template "Divider"
V_in Voltage_Source dc=1 in 0
D1 Divider_block in 0
end
)";

// The two file names appear in the expected error messages. Fresh empties the folder, so a build
// sees just these two sources.
fs::path BlockSource(const std::string& name, const std::string& part, const std::string& templ) {
  const fs::path dir = Fresh(name);
  std::ofstream(dir / "a_part.txt", std::ios::binary) << part;
  std::ofstream(dir / "b_template.txt", std::ios::binary) << templ;
  return dir;
}

TEST_F(TemplatesInTheControl, APartBlockBecomesAMacroModelPartOnItsOwnSymbolInTheCircuit) {
  const fs::path out = Fresh("blocks") / "wizards";
  const TemplateBuildResult result =
      BuildWizardTemplates(BlockSource("block-source", kDividerPart, kDividerTemplate), kStarter, out);
  ASSERT_TRUE(result.ok) << result.error;
  const fs::path file = out / "Blocks" / "Divider.scm";
  const std::string text = ReadFile(file);
  // The circuit carries the symbol and the subcircuit text: no parts database needs them.
  EXPECT_NE(text.find("(Symbol (prop title \"DIV_BLOCK\")"), std::string::npos);
  EXPECT_NE(text.find("(MacroBehavior "), std::string::npos);
  EXPECT_NE(text.find("(prop refroot \"XD\")"), std::string::npos);
  const std::vector<Variant> open{Variant(file.string())};
  ASSERT_TRUE(control->InvokeByName("BuildFromTextFile", open).ok());
  const std::vector<Variant> flags{Variant(std::int16_t{1}), Variant(std::int16_t{0}),
                                   Variant(std::int16_t{0}), Variant(std::int16_t{1}),
                                   Variant(std::int16_t{0}), Variant(std::int16_t{0}),
                                   Variant(std::int16_t{0})};
  const auto deck = control->InvokeByName("GetDeckBody", flags);
  ASSERT_TRUE(deck.ok());
  const std::string body = platform::AsciiLower(deck.value.text());
  EXPECT_NE(body.find(".subckt div_block a b"), std::string::npos) << body;
  // R2 exists only inside the definition, so finding it shows that the subcircuit's text reached
  // the deck and not merely its first line.
  EXPECT_NE(body.find("r2 m b 3k"), std::string::npos) << body;
  const std::vector<std::string> nets{"in", "0"};
  // Only D1 is expected, so V_in stays in the result with its first two words. The check therefore
  // looks up d1 instead of comparing whole maps.
  const auto elements = ElementNets(Elements(body), {{"d1", nets}});
  // An assertion, because at() on the next line would throw if the element were missing.
  ASSERT_TRUE(elements.count("d1")) << body;
  EXPECT_EQ(elements.at("d1"), nets);
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

TEST(WizardTemplates, APartBlockFaultNamesFileAndLine) {
  const std::string part = kDividerPart;
  // Works on its own copy and changes the first occurrence. A text that is not found fails the
  // test and comes back unchanged.
  auto replaced = [](std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  auto edited = [&](const std::string& from, const std::string& to) {
    return replaced(part, from, to);
  };
  const struct {
    std::string part, templ, what;
  } faults[] = {
      {edited("ref XD\n", ""), kDividerTemplate, "a_part.txt:11: part Divider_block has no ref"},
      {edited(".subckt div_block a b", ".subckt div_block a c"), kDividerTemplate,
       "a_part.txt:1: the symbol of Divider_block draws no pin c"},
      {edited(".subckt div_block a b\n", ""), kDividerTemplate,
       "a_part.txt:8: the subcircuit text of Divider_block begins with its .subckt line"},
      {edited("end\n", ""), kDividerTemplate, "a_part.txt:11: part Divider_block has no end"},
      {part + part, kDividerTemplate, "a_part.txt:13: part Divider_block is given twice"},
      {part, replaced(kDividerTemplate, "D1 Divider_block in 0", "D1 Divider_block in"),
       "b_template.txt:4: 1 nets for the 2 pins of Divider_block"},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.what);
    // A new output folder for each fault, so the check below that no Blocks folder exists cannot
    // be affected by an earlier round.
    const fs::path out = Fresh("block-faults") / "wizards";
    const TemplateBuildResult result =
        BuildWizardTemplates(BlockSource("block-faulty", fault.part, fault.templ), kStarter, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, fault.what);
    EXPECT_FALSE(fs::exists(out / "Blocks"));
  }
  platform::testing::Messages().Clear();
}

}  // namespace
}  // namespace skemora
