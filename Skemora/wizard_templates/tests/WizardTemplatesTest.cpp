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
#include "skemora/WizardTemplates.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using platform::automation::Variant;
using wizards::BuildWizardTemplates;
using wizards::ReadTemplateSources;
using wizards::TemplateBuildResult;
using wizards::TemplateSource;

const fs::path kBuilt = ZX_WIZARD_DIR;
const fs::path kSource = ZX_WIZARD_SOURCE;
const fs::path kStarter = ZX_STARTER_DATABASE;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::map<std::string, std::string> FilesOf(const fs::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(folder, ec))
    if (e.is_regular_file())
      files[fs::relative(e.path(), folder).string()] = ReadFile(e.path());
  return files;
}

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
    EXPECT_EQ(ReadFile(e.path()).rfind("(cktDoc ", 0), 0u) << e.path();
  }
  EXPECT_EQ(names, (std::set<std::string>{"Ladder 12.scm", "Ladder 18.scm", "Ladder 24.scm",
                                          "Ladder 6.scm", "Series 12.scm", "Series 18.scm",
                                          "Series 24.scm", "Series 6.scm"}));
}

// The passive filters F1 to F12 beside the templates other codes' files add to the folder.
TEST(WizardTemplates, TheBuildWroteThePassiveFiltersAsCircuitText) {
  for (int code = 1; code <= 12; ++code) {
    const fs::path file = kBuilt / "Filters" / ("F" + std::to_string(code) + ".scm");
    ASSERT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(ReadFile(file).rfind("(cktDoc ", 0), 0u) << file;
  }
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
  EXPECT_GE(one.size(), 20u);
  EXPECT_TRUE(one == two);
  EXPECT_TRUE(one == FilesOf(kBuilt));
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
}

// The element lines of a deck body by reference name (lower case), each with its nets.
std::map<std::string, std::vector<std::string>> Elements(const std::string& body) {
  std::map<std::string, std::vector<std::string>> elements;
  std::istringstream lines(body);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name;
    if (!(words >> name) || name[0] == '*' || name[0] == '.' || name[0] == '+') continue;
    std::vector<std::string> nets;
    std::string a, b;
    words >> a >> b;
    nets = {platform::AsciiLower(a), platform::AsciiLower(b)};
    elements[platform::AsciiLower(name)] = nets;
  }
  return elements;
}

class TemplatesInTheControl : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    fs::copy_file(kStarter, path, fs::copy_options::overwrite_existing);
    StartModule();
  }
};

TEST_F(TemplatesInTheControl, EachTemplateReadBackHasADeckBodyJoiningTheNetsOfItsSource) {
  const std::vector<TemplateSource> sources = ReadTemplateSources(kSource);
  ASSERT_GE(sources.size(), 20u);
  for (const TemplateSource& source : sources) {
    SCOPED_TRACE(source.name);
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
      for (const std::string& net : part.nets) nets.push_back(platform::AsciiLower(net));
      expected[platform::AsciiLower(part.ref)] = nets;
    }
    EXPECT_EQ(Elements(body), expected) << body;
  }
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

// A copy of the source whose line holding `from` reads `to` instead; the line's number.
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
  ASSERT_TRUE(BuildWizardTemplates(kSource, kStarter, out).ok);
  const std::map<std::string, std::string> before = FilesOf(out);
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
    const fs::path source = Fresh("faulty");
    const int line = EditedCopy(source, fault.from, fault.to);
    const TemplateBuildResult result = BuildWizardTemplates(source, kStarter, out);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "stepped_attenuators.txt:" + std::to_string(line) + ": " + fault.what);
    EXPECT_TRUE(result.written.empty());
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
  auto run = [&out](const fs::path& source, QString* error) {
    QProcess builder;
    builder.start(ZX_WIZARD_BUILDER,
                  QStringList{QString::fromStdString(source.string()),
                              QString::fromStdString(kStarter.string()),
                              QString::fromStdString(out.string())});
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
  EXPECT_EQ(run(source, &error), 1);
  EXPECT_EQ(error.trimmed().toStdString(),
            "stepped_attenuators.txt:" + std::to_string(line) + ": unknown device name Nonesuch");
  EXPECT_TRUE(FilesOf(out) == before);
}

}  // namespace
}  // namespace skemora
