// A project's embedded circuit and a circuit file, opened in the program as it starts for a user
// with the real control: the reference, net and model names and the title come back as the user
// wrote them, in the control's lists, in the deck and in the file saved again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "OutsideCircuits.h"
#include "RealControlFixture.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;
using zantrax::SchematicControl;

// TitleBox puts this text into a quoted string as it stands, so it must hold no quote and no
// backslash. It also differs from the schematic title "Stage" that ProjectText writes, so finding
// it proves that the circuit's own title came through.
constexpr const char* kTitle = "RC Stage Mk2";

// A title box of one "[title]" field whose value is the circuit's title.
std::string TitleBox(const std::string& title) {
  // The text has two parts that must agree: a symbol titled "title box", whose field shows
  // "[title]", and a titlebox that names that symbol and carries a parameter "title" with the
  // value. If the symbol name is changed in one place only, the two no longer match.
  return "(Symbol (prop title \"title box\")  (rectObject (prop bounds (rectangle     0    0  400"
         "   32)) (prop thickness    1)   (prop IsFilled 0) (prop IsRotateable 1) (prop drawOrder "
         "0)(prop color (colorref 0 0 0) ))\n"
         "  (textField (prop text \"[title]\") (prop bounds (rectangle     8    8  392   28))   "
         "(prop usecustomfont 0)(prop thickness    1)   (prop IsFilled 0) (prop IsRotateable 1) "
         "(prop drawOrder 1)(prop color (colorref 0 0 0) ))\n)\n"
         "(titlebox  (prop symbolname \"title box\")(ParamSubBehavior (prop DeviceType "
         "\"PARAM_SUBCKT\")(prop title \"\") (prop refname \"\") (prop refroot \"\")   (prop "
         "originalTitle \"\")  (prop category \"\") (prop description \"\") (prop manufacturer "
         "\"\") (prop modelAvailable false) (prop ModelRequired false)(prop modelTypeName "
         "\"\")(valuearray (prop \"title\"  (value (prop strValue \"" +
         title +
         "\") (prop paramIndex 0)(prop arrayIndex 0)(prop type \"string\"))\n)))\n"
         " (ParamSubModelDefn (prop name \"\") (prop description \"\") (prop subText \"\")  "
         "(paramDefn (prop name \"title\") (prop description \"\") (prop modelType \"\")(prop "
         "typValue \"\") (prop defValue \"\") (prop units \"\")(prop type 0) (prop arrayIndex 0) "
         "(prop paramID 0)(prop isInput 1))\n)\n)\n";
}

// A low-pass stage: V1 into R1 at "in", C1 and the clamping diode D1 of model DMOD1 to ground
// at "out", and the title box.
std::string StageCircuit() {
  // Each entry gives a kind, a reference, a value and the nets of its pins in order. D1 has no
  // value; its model name is put in by the loop below.
  std::string text = DrawnCircuit({{"GND", "GND1", "", {"0"}},
                                   {"VDC", "V1", "5", {"in", "0"}},
                                   {"R", "R1", "1k", {"in", "out"}},
                                   {"C", "C1", "1u", {"out", "0"}},
                                   {"D", "D1", "", {"out", "0"}}});
  // The quotes are part of the search, so only the whole string is replaced, and the 6 is its
  // length with both quotes. The search goes on from the same place and still ends, because it is
  // case-sensitive and "DMOD1" does not match it.
  for (std::size_t at = text.find("\"dmod\""); at != std::string::npos;
       at = text.find("\"dmod\"", at))
    text.replace(at, 6, "\"DMOD1\"");
  // The title box has to stand inside the circuit, so it goes in just before this property. If the
  // property is not there, the result is an empty string rather than a circuit lacking its title
  // box.
  const std::size_t tail = text.find("(property showAllParts");
  if (tail == std::string::npos) return {};
  text.insert(tail, TitleBox(kTitle));
  return text;
}

std::string ProjectText(const std::string& circuit) {
  // The circuit goes in unchanged as the first item of the schematic, which is where
  // EmbeddedCircuit finds it again by its "(cktDoc".
  return "(CircuitProject (prop version 5.0.11) (schematic " + circuit +
         "\n(prop title \"Stage\")(prop datetime -1)(prop date \"\")(prop time \"\") (prop "
         "isOpenForm true)))";
}

// The embedded circuit of a project text: from "(cktDoc" through its closing parenthesis.
std::string EmbeddedCircuit(const std::string& project) {
  // Counts parentheses from the opening one, passing over those in quoted strings. In (cktDoc
  // (prop title ")")) the depth goes 1, 2, then the quoted parenthesis is ignored, then 1 and 0,
  // and the text up to there is returned.
  const std::size_t from = project.find("(cktDoc");
  if (from == std::string::npos) return {};
  int depth = 0;
  bool quoted = false;
  for (std::size_t i = from; i < project.size(); ++i) {
    const char c = project[i];
    if (quoted) {
      // A backslash takes the next character with it, so an escaped quote does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') quoted = false;
    } else if (c == '"') {
      quoted = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return project.substr(from, i + 1 - from);
    }
  }
  // Reached when the text ends before the depth is back to 0; a cut-off circuit gives an empty
  // string, not a part of one.
  return {};
}

// Makes the comparisons independent of the order in which the control lists names. Duplicates are
// kept, so a name listed twice still fails.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

class ProjectCircuitNames : public RealProgram {
 protected:
  // Every call empties the test's folder, so a test calls this once and keeps the path. The folder
  // carries the test's name, which keeps the tests of this fixture out of each other's files.
  fs::path Dir() {
    const fs::path dir =
        TestDir() /
        ("names_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }
  static std::vector<std::string> Parts(SchematicControl& c) {
    std::vector<std::string> names;
    for (int i = 0; i < c.GetPartsListCount(); ++i)
      names.emplace_back(c.GetPartRefname(static_cast<std::int16_t>(i)));
    return Sorted(names);
  }
  static std::vector<std::string> Nodes(SchematicControl& c) {
    std::vector<std::string> names;
    for (int i = 0; i < c.GetNodeListCount(); ++i)
      names.emplace_back(c.GetNodeListEntry(static_cast<std::int16_t>(i)));
    return Sorted(names);
  }
  static std::vector<std::string> Models(SchematicControl& c) {
    std::vector<std::string> names;
    for (int i = 0; i < c.GetProcessModelCount(); ++i)
      names.emplace_back(c.GetProcessModelName(static_cast<std::int16_t>(i)));
    return Sorted(names);
  }
  // The names the control lists for the document.
  static void ExpectNamesAsWritten(CCktDoc& doc) {
    // The control is used without a check, so callers make sure first that Ctl() is not null.
    doc.SelectCircuit();
    SchematicControl& c = *doc.Ctl();
    // Whole lists are compared, in byte order: a name too many fails as well as one missing or in
    // another case. The title box must therefore not turn up among the parts.
    EXPECT_EQ(Parts(c), (std::vector<std::string>{"C1", "D1", "GND1", "R1", "V1"}));
    EXPECT_EQ(Nodes(c), (std::vector<std::string>{"0", "in", "out"}));
    EXPECT_EQ(Models(c), std::vector<std::string>{"DMOD1"});
  }
};

TEST_F(ProjectCircuitNames, AnEmbeddedCircuitKeepsItsNamesInTheListsTheDeckAndTheSavedFile) {
  const fs::path file = Dir() / "stage.cpr";
  std::ofstream(file, std::ios::binary) << ProjectText(StageCircuit());
  // Saved once by the program, the circuit is in the form the control writes.
  CCircuitProject* first = OpenProject(file);
  ASSERT_NE(first, nullptr);
  first->Save(false);
  // This is the reference for the later comparison. The text built by hand would not do, since the
  // control may lay out the same circuit differently.
  const std::string circuit = EmbeddedCircuit(ReadWhole(file));
  // The quotes make each search exact: "V1" does not match a lower-case name or a longer one.
  for (const char* written : {"\"V1\"", "\"R1\"", "\"C1\"", "\"GND1\"", "\"in\"", "\"out\"",
                              "\"DMOD1\"", "\"RC Stage Mk2\""})
    ASSERT_NE(circuit.find(written), std::string::npos) << written << " in\n" << circuit;
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;

  CCircuitProject* project = CloseAndReopen(first, file);
  ASSERT_NE(project, nullptr);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  ASSERT_EQ(project->m_schematics.Count(), 1);
  CCktDoc* doc = project->m_schematics.Get(0);
  ASSERT_NE(doc->Ctl(), nullptr);
  ExpectNamesAsWritten(*doc);
  project->Save(false);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  // Only the circuit must be the same byte for byte; the rest of the project file is left out of
  // the comparison.
  EXPECT_EQ(EmbeddedCircuit(ReadWhole(file)), circuit);

  const std::string deck(project->GetNetlistText());
  // The line break before and the space after each name tie it to the start of a deck line, so a
  // longer name such as R10 does not pass for R1.
  for (const char* line : {"\nR1 ", "\nC1 ", "\nV1 ", "\nD1 ", ".model DMOD1 "})
    EXPECT_NE(deck.find(line), std::string::npos) << line << " in\n" << deck;
  // The schematic's own list of the parts, as a run or the meters fill it, names them as
  // written, and so does the project saved with it.
  doc->RefreshPartList();
  // The list is keyed by the lower-case reference, while m_refName keeps the user's spelling. The
  // count is asserted first because at() throws on a missing key.
  ASSERT_EQ(doc->m_partRefs.count("v1"), 1u);
  EXPECT_EQ(std::string(doc->m_partRefs.at("v1").m_refName), "V1");
  project->Save(false);
  const std::string listed = ReadWhole(file);
  // With "(partRef " in front, the match must come from the saved part list; the same refname
  // inside the circuit does not count.
  for (const char* ref : {"(prop refname \"V1\")", "(prop refname \"D1\")"})
    EXPECT_NE(listed.find(std::string("(partRef ") + ref), std::string::npos) << ref;
}

TEST_F(ProjectCircuitNames, ACircuitFileOpenedOnItsOwnKeepsItsNamesAndSavesTheSameBytes) {
  const fs::path file = Dir() / "stage.scm";
  std::ofstream(file, std::ios::binary) << StageCircuit();
  // Gives null if the file did not open, the project does not hold exactly one schematic, or the
  // schematic has no control, so a non-null result can be used without further checks.
  auto open = [&]() -> CCktDoc* {
    if (!app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) return nullptr;
    CCircuitProject* project = workspace().GetActiveProject();
    if (!project || project->m_schematics.Count() != 1) return nullptr;
    CCktDoc* doc = project->m_schematics.Get(0);
    return doc->Ctl() ? doc : nullptr;
  };
  // Marks the circuit modified before saving, since one just opened has no change of its own to
  // save.
  auto save = [](CCktDoc& doc) {
    doc.SelectCircuit();
    doc.Ctl()->SetModified(1);
    return doc.Save();
  };
  CCktDoc* first = open();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(save(*first));
  const std::string circuit = ReadWhole(file);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  // The project is closed so that the second open() reads the file from disk again. The pointer in
  // first is not used after this.
  app().CloseProject(first->GetProject(), nullptr);

  CCktDoc* doc = open();
  ASSERT_NE(doc, nullptr);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  ExpectNamesAsWritten(*doc);
  ASSERT_TRUE(save(*doc));
  // Here the whole file is compared, as it holds nothing but the circuit.
  EXPECT_EQ(ReadWhole(file), circuit);
}

}  // namespace
}  // namespace zxtest
