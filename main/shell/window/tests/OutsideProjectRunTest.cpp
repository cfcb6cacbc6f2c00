// Circuit projects as files a user keeps, in the program as shipped: two drawn schematics saved,
// closed and opened again, saved twice, moved with their schematics to another folder, named
// with spaces and letters outside ASCII; project files cut short, with blocks out of order or
// unknown, naming a schematic that is gone, or read-only on Save; a side copy opened after a
// crash. Every run goes through the engine library on ngspice.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "OutsideCircuits.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "ScriptedDialogs.h"
#include "platform/Text.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/scenarios/ParameterDistribution.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/projects/TextDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CCktDoc;

// 10 V over 1k and 3k: the middle at 7.5 V.
const std::vector<DrawnPart> kFirst = {{"GND", "GND1", "", {"0"}},
                                       {"VDC", "V1", "10", {"in", "0"}},
                                       {"R", "R1", "1k", {"in", "mid"}},
                                       {"R", "R2", "3k", {"mid", "0"}}};
// 4 V over 2k and 6k: the tap at 3 V.
const std::vector<DrawnPart> kSecond = {{"GND", "GND2", "", {"0"}},
                                        {"VDC", "V2", "4", {"top", "0"}},
                                        {"R", "R3", "2k", {"top", "tap"}},
                                        {"R", "R4", "6k", {"tap", "0"}}};

using Figures = std::map<std::string, double>;

class OutsideProjectRun : public RealProgram {
 protected:
  fs::path Dir(const std::string& leaf) {
    const fs::path dir = TestDir() / "outside project" / leaf;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }
  static void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }
  std::string Said() {
    std::string all;
    for (const std::string& m : Messages().Texts()) all += m + "\n";
    return all;
  }
  static zantrax::CircuitProjectSimIF* SimIF(CCircuitProject* project) {
    return project ? dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF())
                   : nullptr;
  }

  // A project of the two dividers drawn into circuit files of dir, its analyses and display
  // options set.
  CCircuitProject* MakeTwoSchematicProject(const fs::path& dir, const std::string& first,
                                           const std::string& second) {
    Write(dir / first, DrawnCircuit(kFirst));
    Write(dir / second, DrawnCircuit(kSecond));
    if (!app().OpenSchematicFile(nullptr, (dir / first).string(), {}, {}, {}, false, true))
      return nullptr;
    CCircuitProject* project = workspace().GetActiveProject();
    if (!project ||
        !app().OpenSchematicFile(project, (dir / second).string(), {}, {}, {}, false, true))
      return nullptr;
    zantrax::CircuitProjectSimIF* simIF = SimIF(project);
    if (!simIF) return nullptr;
    simIF->SetOpEnabled(true);
    simIF->SetTranEnabled(true);
    EXPECT_EQ(simIF->GetAnalysis(3)->ReadControlLine("10u 2m 0 20u"), 1);
    simIF->SetACEnabled(true);
    EXPECT_EQ(simIF->GetAnalysis(2)->ReadControlLine("oct 5 20 20k"), 1);
    project->m_voltFunction = 1;
    project->m_showVoltage = true;
    project->m_ampMax = "5m";
    return project;
  }

  // The part's parameter on the project's schematic of that index, as a scenario names it.
  static zantrax::TParameterDistribution PartValue(CCircuitProject* project, const char* part,
                                                    const char* param, int schematic = 0) {
    zantrax::TParameterDistribution d;
    d.paramtype = 1;
    d.partName = part;
    d.paramName = param;
    d.circuit = project->m_schematics.Get(schematic);
    d.cktTitle = project->m_schematics.Get(schematic)->GetTitle();
    return d;
  }

  // The part's parameter as PartValue names it, its own value captured to put back.
  static zantrax::TParameterDistribution CapturedValue(CCircuitProject* project, const char* part,
                                                        const char* param, int schematic = 0) {
    zantrax::TParameterDistribution d = PartValue(project, part, param, schematic);
    project->CaptureOriginalValue(d);
    return d;
  }
  // The two dividers' project made in the file's folder and saved as the file; null, what was
  // said a failure, when it was not made or not saved.
  CCircuitProject* SavedTwoSchematicProject(const fs::path& file) {
    CCircuitProject* project =
        MakeTwoSchematicProject(file.parent_path(), "first.ckt", "second.ckt");
    if (!project) {
      ADD_FAILURE() << Said();
      return nullptr;
    }
    SaveAs(project, {file.string()});
    if (!fs::exists(file)) {
      ADD_FAILURE() << Said();
      return nullptr;
    }
    return project;
  }

  // The last value of every node voltage of an operating point run of the project.
  Figures OperatingPoint(CCircuitProject* project) {
    Figures figures;
    zantrax::CircuitProjectSimIF* simIF = SimIF(project);
    if (!simIF) return figures;
    workspace().SetActiveProject(project, false);
    const bool tran = simIF->GetTranEnabled(), ac = simIF->GetACEnabled();
    simIF->SetTranEnabled(false);
    simIF->SetACEnabled(false);
    simIF->SetOpEnabled(true);
    form->RunBatchClick();
    simIF->SetTranEnabled(tran);
    simIF->SetACEnabled(ac);
    zantrax::CSimulationResult* op = simIF->FindSimulationResult(0);
    for (int i = 0; op && i < op->GetSignalCount(); ++i) {
      zantrax::TQVSignal* s = op->GetSignalAt(i);
      if (!s || s->GetLength() < 1) continue;
      const std::string name = platform::AsciiLower(std::string(s->GetTitle()));
      if (name.rfind("v(", 0) == 0) figures[name] = s->GetReal(s->GetLength() - 1);
    }
    return figures;
  }

  void SaveAs(CCircuitProject* project, std::vector<std::string> answers) {
    ScriptedDialogs dialogs;
    for (std::string& a : answers) dialogs.answers.push_back(std::move(a));
    project->Save(true);
  }
  void Close(CCircuitProject* project) {
    Messages().Script({platform::Answer::No, platform::Answer::No, platform::Answer::No});
    app().CloseProject(project, nullptr);
    QApplication::processEvents();
    Messages().Clear();
  }
  // The project file opened through File, Open Project; the project it made, active.
  CCircuitProject* OpenThroughMenu(const fs::path& file) {
    {
      ScriptedDialogs dialogs;
      dialogs.answers = {file.string()};
      form->RunMenuHandler("OpenProjectClick");
    }
    QApplication::processEvents();
    CCircuitProject* project = ProjectAt(file);
    if (project) workspace().SetActiveProject(project, false);
    return project;
  }
};

// Where two texts first differ, with a little of each from there; empty when they are equal.
std::string FirstDifference(const std::string& a, const std::string& b) {
  if (a == b) return {};
  std::size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  const std::size_t from = at < 60 ? 0 : at - 60;
  return "at " + std::to_string(at) + ":\n" + a.substr(from, 160) + "\n---\n" + b.substr(from, 160);
}

// Node voltages against hand figures; the deck shunts every node with 1 G.
void ExpectFigures(const Figures& got, const Figures& want, double tolerance = 1e-5) {
  for (const auto& [node, volts] : want) {
    auto it = got.find(node);
    if (it == got.end()) {
      ADD_FAILURE() << "no " << node;
      continue;
    }
    EXPECT_NEAR(it->second, volts, tolerance * std::max(1.0, std::fabs(volts))) << node;
  }
}

// Two schematics in a folder and files named with spaces and letters outside ASCII: saved,
// saved again unchanged, closed and opened through the menu. Every setting comes back, the
// operating point is the hand figures again, and a further save writes the same text.
TEST_F(OutsideProjectRun, TwoSchematicsRoundTripThroughTheMenuWithTheirSettingsAndFigures) {
  const fs::path dir = Dir("Prüfstand Ω 1");
  CCircuitProject* project = MakeTwoSchematicProject(dir, "Teiler ä.ckt", "Zweiter ß.ckt");
  ASSERT_NE(project, nullptr) << Said();
  ASSERT_EQ(project->m_schematics.Count(), 2);
  const Figures before = OperatingPoint(project);
  EXPECT_EQ(Said(), "");
  ExpectFigures(before, {{"v(mid)", 7.5}});
  const std::string firstTitle(project->m_schematics.Get(0)->GetTitle());
  const std::string secondTitle(project->m_schematics.Get(1)->GetTitle());
  const std::string tranLine(SimIF(project)->GetAnalysis(3)->GetControlLine());
  const std::string acLine(SimIF(project)->GetAnalysis(2)->GetControlLine());
  EXPECT_NE(tranLine.find("2m"), std::string::npos) << tranLine;
  EXPECT_NE(acLine.find("oct"), std::string::npos) << acLine;

  const fs::path file = dir / "Filtre à deux étages.cpr";
  Messages().Clear();
  SaveAs(project, {file.string()});
  ASSERT_TRUE(fs::exists(file)) << Said();
  const std::string saved = ReadWhole(file);
  project->Save(false);
  EXPECT_EQ(FirstDifference(ReadWhole(file), saved), "") << "a save without a change";
  EXPECT_EQ(Said(), "");
  Close(project);

  CCircuitProject* again = OpenThroughMenu(file);
  ASSERT_NE(again, nullptr) << Said();
  EXPECT_EQ(Said(), "");
  ASSERT_EQ(again->m_schematics.Count(), 2);
  EXPECT_EQ(std::string(again->m_schematics.Get(0)->GetTitle()), firstTitle);
  EXPECT_EQ(std::string(again->m_schematics.Get(1)->GetTitle()), secondTitle);
  zantrax::CircuitProjectSimIF* simIF = SimIF(again);
  ASSERT_NE(simIF, nullptr);
  EXPECT_TRUE(simIF->GetOpEnabled());
  EXPECT_TRUE(simIF->GetTranEnabled());
  EXPECT_TRUE(simIF->GetACEnabled());
  EXPECT_EQ(std::string(simIF->GetAnalysis(3)->GetControlLine()), tranLine);
  EXPECT_EQ(std::string(simIF->GetAnalysis(2)->GetControlLine()), acLine);
  EXPECT_EQ(again->m_voltFunction, 1);
  EXPECT_TRUE(again->m_showVoltage);
  EXPECT_EQ(std::string(again->m_ampMax), "5m");

  again->Save(false);
  EXPECT_EQ(FirstDifference(ReadWhole(file), saved), "") << "the reopened project's save";

  const Figures after = OperatingPoint(again);
  EXPECT_EQ(Said(), "");
  EXPECT_EQ(after.size(), before.size());
  ExpectFigures(after, before, 1e-9);
}

// Schematics saved in files of their own beside the project, the folder then moved: the
// project opens its schematics from where it now is and runs to the same figures.
TEST_F(OutsideProjectRun, AProjectMovedWithItsSchematicFilesOpensThemFromTheNewFolder) {
  const fs::path dir = Dir("moved from");
  const fs::path moved = TestDir() / "outside project" / "moved to here";
  fs::remove_all(moved);
  CCircuitProject* project = MakeTwoSchematicProject(dir, "first.ckt", "second.ckt");
  ASSERT_NE(project, nullptr) << Said();
  const Figures before = OperatingPoint(project);
  app().m_embedSchematics = false;
  Messages().Clear();
  SaveAs(project, {(dir / "first.scm").string(), (dir / "second.scm").string(),
                   (dir / "pair.cpr").string()});
  ASSERT_TRUE(fs::exists(dir / "pair.cpr")) << Said();
  ASSERT_TRUE(fs::exists(dir / "first.scm")) << Said();
  ASSERT_TRUE(fs::exists(dir / "second.scm")) << Said();
  Close(project);
  fs::rename(dir, moved);

  CCircuitProject* again = OpenThroughMenu(moved / "pair.cpr");
  ASSERT_NE(again, nullptr) << Said();
  EXPECT_EQ(Said(), "");
  ASSERT_EQ(again->m_schematics.Count(), 2);
  EXPECT_EQ(std::string(again->m_schematics.Get(0)->GetPathName()), (moved / "first.scm").string());
  EXPECT_EQ(std::string(again->m_schematics.Get(1)->GetPathName()),
            (moved / "second.scm").string());
  ExpectFigures(OperatingPoint(again), before);
}

// A project whose second schematic file is gone: opening says which file is missing and keeps
// the first; saving the project again keeps naming the missing file, so that the schematic
// comes back once the file is put back.
TEST_F(OutsideProjectRun, ASchematicFileGoneIsNamedAndTheProjectStillNamesItAfterASave) {
  const fs::path dir = Dir("gone");
  CCircuitProject* project = MakeTwoSchematicProject(dir, "first.ckt", "second.ckt");
  ASSERT_NE(project, nullptr) << Said();
  app().m_embedSchematics = false;
  SaveAs(project, {(dir / "first.scm").string(), (dir / "second.scm").string(),
                   (dir / "pair.cpr").string()});
  ASSERT_TRUE(fs::exists(dir / "second.scm")) << Said();
  Close(project);
  const std::string second = ReadWhole(dir / "second.scm");
  fs::rename(dir / "second.scm", dir / "second.away");

  for (bool embed : {false, true}) {
    SCOPED_TRACE(embed ? "saved embedding" : "saved with schematic files");
    app().m_embedSchematics = embed;
    Messages().Clear();
    const std::string text = ReadWhole(dir / "pair.cpr");
    CCircuitProject* again = OpenThroughMenu(dir / "pair.cpr");
    ASSERT_NE(again, nullptr) << Said();
    EXPECT_NE(Said().find("second.scm"), std::string::npos) << Said();
    ExpectFigures(OperatingPoint(again), {{"v(mid)", 7.5}});
    Messages().Clear();
    again->Save(false);
    const std::string after = ReadWhole(dir / "pair.cpr");
    EXPECT_NE(after.find("second.scm"), std::string::npos) << "the missing schematic was dropped";
    if (!embed) {
      EXPECT_EQ(FirstDifference(after, text), "");
    }
    Close(again);
    // The file as it was for the next round.
    Write(dir / "pair.cpr", text);
  }
  fs::rename(dir / "second.away", dir / "second.scm");
  EXPECT_EQ(ReadWhole(dir / "second.scm"), second);
}

// Project texts changed as a user or a broken copy changes them.
struct OddProject {
  const char* name;
  std::string (*change)(const std::string&);
  bool opens;  // the project opens and runs to its figures
};

class OutsideOddProject : public OutsideProjectRun,
                          public ::testing::WithParamInterface<OddProject> {};

TEST_P(OutsideOddProject, OpensToItsFiguresOrSaysItCannotAndLeavesTheFile) {
  const OddProject& c = GetParam();
  const fs::path dir = Dir(std::string("odd ") + c.name);
  CCircuitProject* project = MakeTwoSchematicProject(dir, "first.ckt", "second.ckt");
  ASSERT_NE(project, nullptr) << Said();
  const Figures before = OperatingPoint(project);
  SaveAs(project, {(dir / "good.cpr").string()});
  ASSERT_TRUE(fs::exists(dir / "good.cpr")) << Said();
  Close(project);
  const std::string odd = c.change(ReadWhole(dir / "good.cpr"));
  const fs::path file = dir / "odd.cpr";
  Write(file, odd);
  const int projects = workspace().GetProjectCount();
  Messages().Clear();
  CCircuitProject* again = OpenThroughMenu(file);
  if (c.opens) {
    ASSERT_NE(again, nullptr) << Said();
    EXPECT_EQ(again->m_schematics.Count(), 2);
    ExpectFigures(OperatingPoint(again), before);
    zantrax::CircuitProjectSimIF* simIF = SimIF(again);
    ASSERT_NE(simIF, nullptr);
    const std::string line(simIF->GetAnalysis(3)->GetControlLine());
    EXPECT_NE(line.find("2m"), std::string::npos) << line;
  } else {
    EXPECT_FALSE(Said().empty()) << "said nothing";
    EXPECT_EQ(again, nullptr);
    EXPECT_EQ(workspace().GetProjectCount(), projects);
  }
  EXPECT_EQ(ReadWhole(file), odd);
}

std::string CutInHalf(const std::string& text) { return text.substr(0, text.size() / 2); }
std::string CutBeforeLastParen(const std::string& text) { return text.substr(0, text.rfind(')')); }
std::string WithUnknownBlock(const std::string& text) {
  const std::size_t at = text.find("(SimIF");
  return text.substr(0, at) + "(fluxCapacitor (prop charge 1.21) (gigawatt (prop x 1))) " +
         text.substr(at);
}
// The analyses' block first, before the schematics.
std::string SimIfFirst(const std::string& text) {
  const std::size_t at = text.find("(SimIF");
  const std::size_t schematic = text.find("(schematic");
  if (at == std::string::npos || schematic == std::string::npos) return text;
  int depth = 0;
  std::size_t end = at;
  for (; end < text.size(); ++end) {
    if (text[end] == '"') {
      end = text.find('"', end + 1);
      continue;
    }
    if (text[end] == '(') ++depth;
    if (text[end] == ')' && --depth == 0) break;
  }
  const std::string block = text.substr(at, end + 1 - at);
  std::string rest = text.substr(0, at) + text.substr(end + 1);
  return rest.substr(0, schematic) + block + rest.substr(schematic);
}

INSTANTIATE_TEST_SUITE_P(Texts, OutsideOddProject,
                         ::testing::Values(OddProject{"cut in half", CutInHalf, false},
                                           OddProject{"last bracket missing", CutBeforeLastParen,
                                                      false},
                                           OddProject{"unknown block", WithUnknownBlock, true},
                                           OddProject{"analyses first", SimIfFirst, true}),
                         [](const ::testing::TestParamInfo<OddProject>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

// Save onto a project file the user made read-only: the program says it cannot, the file keeps
// its text and the project stays modified.
TEST_F(OutsideProjectRun, SavingOntoAReadOnlyProjectFileSaysSoAndKeepsTheFile) {
  const fs::path file = Dir("read only") / "locked.cpr";
  CCircuitProject* project = SavedTwoSchematicProject(file);
  ASSERT_NE(project, nullptr);
  const std::string text = ReadWhole(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  zantrax::CircuitProjectSimIF* simIF = SimIF(project);
  ASSERT_NE(simIF, nullptr);
  ASSERT_EQ(simIF->GetAnalysis(3)->ReadControlLine("10u 5m 0 20u"), 1);
  project->m_modified = true;
  Messages().Clear();
  project->Save(false);
  EXPECT_NE(Said().find(file.string()), std::string::npos) << Said();
  EXPECT_NE(Said().find("read-only"), std::string::npos) << Said();
  EXPECT_EQ(FirstDifference(ReadWhole(file), text), "");
  EXPECT_TRUE(project->m_modified);
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

// A scenario value for a part of the second schematic, the first one shown: the value goes into
// the second schematic's circuit, and a run of the project gives both dividers' figures.
TEST_F(OutsideProjectRun, AScenarioValueOfTheSecondSchematicChangesThatCircuitOnly) {
  const fs::path dir = Dir("second schematic");
  CCircuitProject* project = MakeTwoSchematicProject(dir, "first.ckt", "second.ckt");
  ASSERT_NE(project, nullptr) << Said();
  project->m_schematics.Get(0)->SelectCircuit();
  zantrax::TParameterDistribution r4 = CapturedValue(project, "R4", "resistance", 1);
  ASSERT_TRUE(r4.original);
  EXPECT_DOUBLE_EQ(r4.original->GetDouble(), 6000.0);
  ExpectFigures(OperatingPoint(project), {{"v(mid)", 7.5}, {"v(tap)", 3.0}});
  // 4 V over 2k and 2k: the tap at 2 V; the first divider as it was.
  project->ApplyScenarioValue(zantrax::CValue("2k", zantrax::kTypeReal, -1), r4, 0, false);
  ExpectFigures(OperatingPoint(project), {{"v(mid)", 7.5}, {"v(tap)", 2.0}});
  project->ApplyParameterValue(*r4.original, r4);
  ExpectFigures(OperatingPoint(project), {{"v(mid)", 7.5}, {"v(tap)", 3.0}});
  EXPECT_EQ(Said(), "");
}

// A change auto-saved, then the program gone without a save: the side copy opened as recovery
// opens it holds the change, and its run gives the changed figure.
TEST_F(OutsideProjectRun, AnAutoSavedChangeComesBackFromTheSideCopyAfterACrash) {
  const fs::path file = Dir("auto saved") / "kept.cpr";
  CCircuitProject* project = SavedTwoSchematicProject(file);
  ASSERT_NE(project, nullptr);
  const std::string saved = ReadWhole(file);
  zantrax::TParameterDistribution r2 = PartValue(project, "R2", "resistance");
  // 1k over 1k: the middle at 5 V.
  project->ApplyScenarioValue(zantrax::CValue("1k", zantrax::kTypeReal, -1), r2, 0, false);
  project->AutoSave();
  const fs::path side = file.parent_path() / "kept.cp~";
  ASSERT_TRUE(fs::exists(side));
  EXPECT_EQ(ReadWhole(file), saved);
  const std::string recovered = ReadWhole(side);
  Close(project);

  Messages().Clear();
  ASSERT_TRUE(app().OpenProjectText(recovered, ""));
  CCircuitProject* back = workspace().GetActiveProject();
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->m_schematics.Count(), 2);
  ExpectFigures(OperatingPoint(back), {{"v(mid)", 5.0}});
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// Scenario values put into one drawn circuit and run as a sweep or a Monte Carlo series puts
// them in, one run after another, and the circuit's own values put back afterwards.
class OutsideScenarioRun : public OutsideProjectRun {
 protected:
  CCircuitProject* OpenDrawn(const std::string& name, const std::vector<DrawnPart>& parts) {
    const fs::path dir = Dir("scenario " + name);
    Write(dir / (name + ".ckt"), DrawnCircuit(parts));
    if (!app().OpenSchematicFile(nullptr, (dir / (name + ".ckt")).string(), {}, {}, {}, false,
                                 true))
      return nullptr;
    CCircuitProject* project = workspace().GetActiveProject();
    zantrax::CircuitProjectSimIF* simIF = SimIF(project);
    if (!simIF) return nullptr;
    simIF->SetEngine(&engine);
    return project;
  }
  // The operating point's node voltage after the value is put in.
  double RunWith(CCircuitProject* project, zantrax::TParameterDistribution& d,
                 const std::string& value, const std::string& node) {
    project->ApplyScenarioValue(zantrax::CValue(value, zantrax::kTypeReal, -1), d, 0, false);
    Figures f = OperatingPoint(project);
    auto it = f.find("v(" + node + ")");
    return it == f.end() ? std::nan("") : it->second;
  }
  // R1 and R2 of the drawn divider as scenario values, their own values captured.
  static std::pair<zantrax::TParameterDistribution, zantrax::TParameterDistribution>
  CapturedResistors(CCircuitProject* project) {
    return {CapturedValue(project, "R1", "resistance"), CapturedValue(project, "R2", "resistance")};
  }
  // The divider's middle with R1 put to the value a and R2 to b.
  double MiddleWith(CCircuitProject* project, zantrax::TParameterDistribution& r1, double a,
                    zantrax::TParameterDistribution& r2, double b) {
    project->ApplyScenarioValue(zantrax::CValue(std::to_string(a), zantrax::kTypeReal, -1), r1, 0,
                                false);
    return RunWith(project, r2, std::to_string(b), "mid");
  }
  // R1's and R2's own values put back.
  static void PutBack(CCircuitProject* project, zantrax::TParameterDistribution& r1,
                      zantrax::TParameterDistribution& r2) {
    project->ApplyParameterValue(*r1.original, r1);
    project->ApplyParameterValue(*r2.original, r2);
  }
  std::string Deck() const { return engine.decks.empty() ? std::string() : engine.decks.back(); }

  DeckWatch engine;
};

// R2 of the divider swept over a list and over linear and logarithmic ranges: each run's middle
// is 10 V R2 / (1k + R2), and R2's own 3k is back after the series.
TEST_F(OutsideScenarioRun, AResistorSweptOverAListAndRangesGivesEachRunsDividerFigure) {
  CCircuitProject* project = OpenDrawn("sweep", kFirst);
  ASSERT_NE(project, nullptr) << Said();
  zantrax::TParameterDistribution r2 = CapturedValue(project, "R2", "resistance");
  ASSERT_TRUE(r2.original);
  EXPECT_DOUBLE_EQ(r2.original->GetDouble(), 3000.0);
  const std::vector<std::pair<const char*, std::vector<double>>> series = {
      {"list", {500, 2200, 47000}},
      {"linear", {1000, 2000, 3000, 4000}},
      {"log", {100, 1000, 10000, 100000}},
  };
  for (const auto& [name, values] : series) {
    SCOPED_TRACE(name);
    for (double r : values) {
      const double got = RunWith(project, r2, std::to_string(r), "mid");
      EXPECT_NEAR(got, 10.0 * r / (1000.0 + r), 1e-4) << r << "\n" << Deck();
    }
  }
  project->ApplyParameterValue(*r2.original, r2);
  ExpectFigures(OperatingPoint(project), {{"v(mid)", 7.5}});
  EXPECT_EQ(Said(), "");
}

// Two parameters nested: R1 over two values, R2 over three within each; every pair's figure.
TEST_F(OutsideScenarioRun, TwoNestedParametersGiveEveryPairsFigure) {
  CCircuitProject* project = OpenDrawn("nested", kFirst);
  ASSERT_NE(project, nullptr) << Said();
  auto [r1, r2] = CapturedResistors(project);
  ASSERT_TRUE(r1.original && r2.original);
  for (double a : {1000.0, 4000.0})
    for (double b : {1000.0, 2000.0, 8000.0}) {
      EXPECT_NEAR(MiddleWith(project, r1, a, r2, b), 10.0 * b / (a + b), 1e-4)
          << a << " " << b << "\n"
          << Deck();
    }
  PutBack(project, r1, r2);
  ExpectFigures(OperatingPoint(project), {{"v(mid)", 7.5}});
}

// The diode's forward voltage from 5 V through 1k, with the engine's temperature laws for the
// saturation current (eg 1.11 eV, xti 3) and the thermal voltage at the temperature.
double DiodeVoltage(double celsius) {
  const double k = 1.380649e-23, q = 1.602176634e-19, tnom = 300.15, t = celsius + 273.15;
  const double vt = k * t / q;
  const double is = 1e-14 * std::pow(t / tnom, 3.0) * std::exp((t / tnom - 1.0) * 1.11 / vt);
  // Halving on (5 - v) / 1k = is (exp(v / vt) - 1), the left side falling and the right rising.
  double low = 0.0, high = 5.0;
  for (int i = 0; i < 200; ++i) {
    const double v = (low + high) / 2;
    ((5.0 - v) / 1000.0 > is * (std::exp(v / vt) - 1.0) ? low : high) = v;
  }
  return (low + high) / 2;
}

// The circuit's temperature swept: each run's diode voltage follows the temperature, and the
// option is back at its own value after the series.
TEST_F(OutsideScenarioRun, ATemperatureSweepMovesTheDiodeVoltageAsTheTemperatureLawsSay) {
  CCircuitProject* project = OpenDrawn("temperature", {{"GND", "GND1", "", {"0"}},
                                                       {"VDC", "V1", "5", {"in", "0"}},
                                                       {"R", "R1", "1k", {"in", "a"}},
                                                       {"D", "D1", "", {"a", "0"}}});
  ASSERT_NE(project, nullptr) << Said();
  zantrax::TParameterDistribution temp;
  temp.paramtype = 6;
  temp.paramName = "temp";
  temp.disttype = 4;
  project->CaptureOriginalValue(temp);
  ASSERT_TRUE(temp.original);
  for (double c : {-25.0, 27.0, 85.0}) {
    project->ApplyScenarioValue(zantrax::CValue(std::to_string(c), zantrax::kTypeReal, -1), temp, 0,
                                false);
    const Figures f = OperatingPoint(project);
    ASSERT_TRUE(f.count("v(a)")) << Said() << Deck();
    EXPECT_NEAR(f.at("v(a)"), DiodeVoltage(c), 2e-3) << c << "\n" << Deck();
  }
  project->ApplyParameterValue(*temp.original, temp);
  const Figures f = OperatingPoint(project);
  ASSERT_TRUE(f.count("v(a)")) << Said();
  EXPECT_NEAR(f.at("v(a)"), DiodeVoltage(27.0), 2e-3) << Deck();
}

// A Monte Carlo series of a few runs with R1 and R2 drawn within 5 %: every run's middle is the
// divider of that run's drawn values, and stays within the tolerance's bounds.
TEST_F(OutsideScenarioRun, AMonteCarloSeriesOfDrawnValuesGivesEachDrawsDividerFigure) {
  CCircuitProject* project = OpenDrawn("monte carlo", kFirst);
  ASSERT_NE(project, nullptr) << Said();
  auto [r1, r2] = CapturedResistors(project);
  ASSERT_TRUE(r1.original && r2.original);
  // Draws as a uniform 5 % distribution gives them, fixed here so that the figures are known.
  const std::vector<std::pair<double, double>> draws = {
      {1000 * 1.05, 3000 * 0.95}, {1000 * 0.97, 3000 * 1.02}, {1000 * 0.95, 3000 * 1.05}};
  for (const auto& [a, b] : draws) {
    const double mid = MiddleWith(project, r1, a, r2, b);
    EXPECT_NEAR(mid, 10.0 * b / (a + b), 1e-4) << a << " " << b;
    EXPECT_GE(mid, 10.0 * 2850 / (1050 + 2850) - 1e-4);
    EXPECT_LE(mid, 10.0 * 3150 / (950 + 3150) + 1e-4);
  }
  PutBack(project, r1, r2);
  ExpectFigures(OperatingPoint(project), {{"v(mid)", 7.5}});
}

// Values that are no resistance, put into R2: for a word the run's log names the line the engine
// refused and says that nothing was run; an empty value is not put in, the log says so and the
// run keeps R2's 3k. Once R2's value is put back the run gives 7.5 V again.
TEST_F(OutsideScenarioRun, AValueThatIsNoNumberIsToldAndTheCircuitRunsAgainOnceItIsPutBack) {
  CCircuitProject* project = OpenDrawn("bad values", kFirst);
  ASSERT_NE(project, nullptr) << Said();
  zantrax::TParameterDistribution r2 = CapturedValue(project, "R2", "resistance");
  ASSERT_TRUE(r2.original);
  ExpectFigures(OperatingPoint(project), {{"v(mid)", 7.5}});
  for (const char* bad : {"abc", ""}) {
    SCOPED_TRACE(std::string("value \"") + bad + "\"");
    if (project->m_logDoc && project->m_logDoc->GetTextForm())
      project->m_logDoc->GetTextForm()->Editor().SetLines({});
    Messages().Clear();
    const auto logText = [&] {
      std::string text;
      if (project->m_logDoc && project->m_logDoc->GetTextForm())
        for (const std::string& line : project->m_logDoc->GetTextForm()->Editor().Lines())
          text += platform::AsciiLower(line) + "\n";
      return text;
    };
    // What putting the value in says is logged at once; the run then starts a log of its own.
    project->ApplyScenarioValue(zantrax::CValue(bad, zantrax::kTypeReal, -1), r2, 0, false);
    const std::string told = logText();
    const Figures figures = OperatingPoint(project);
    const double got = figures.contains("v(mid)") ? figures.at("v(mid)") : std::nan("");
    const std::string log = *bad ? logText() : told;
    if (*bad) {
      EXPECT_NE(log.find("r2 mid 0"), std::string::npos) << got << "\n" << log << Deck();
      EXPECT_NE(log.find("nothing was run"), std::string::npos) << got << "\n" << log << Deck();
    } else {
      EXPECT_NE(log.find("scenario value of r2.resistance not applied: it is empty."),
                std::string::npos)
          << log;
      EXPECT_NEAR(got, 7.5, 1e-4) << Deck();
    }
    project->ApplyParameterValue(*r2.original, r2);
    Messages().Clear();
    ExpectFigures(OperatingPoint(project), {{"v(mid)", 7.5}});
    EXPECT_EQ(Said(), "");
  }
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// DC sweeps of the divider's source drawn in the graph window, with the sweep's results
// nested (its own setting) and not; and runs added to the first run's graph, R2 changed between
// them as a parameter sweep changes it.
class OutsideSweepGraph : public OutsideScenarioRun, public ::testing::WithParamInterface<bool> {
 protected:
  std::vector<zantrax::CGraphDoc*> DcGraphs(CCircuitProject* project) {
    std::vector<zantrax::CGraphDoc*> graphs;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (g && g->AsGraphDoc() && g->m_graphType == zantrax::CGraphDoc::kCartesian &&
          g->m_analysisKind == 1)
        graphs.push_back(g->AsGraphDoc());
    return graphs;
  }
  // Go on the main window; an endless run fails the test instead of hanging it.
  void Go() {
    ClickGo();
    EXPECT_EQ(Said(), "");
  }
  // The divider opened with its source swept from 0 to 10 V in 1 V steps, graphed.
  CCircuitProject* SweptDivider() {
    CCircuitProject* project = OpenDrawn(GetParam() ? "nested sweep" : "flat sweep", kFirst);
    if (!project) return nullptr;
    zantrax::CircuitProjectSimIF* simIF = SimIF(project);
    simIF->SetOpEnabled(false);
    simIF->SetDCEnabled(true);
    dc = simIF->GetAnalysis(1);
    EXPECT_EQ(dc->ReadControlLine("V1 0 10 1"), 1);
    dc->m_outputs.DisplayGraph = true;
    dc->m_outputs.DisplayTable = false;
    dc->m_outputs.nestedResults = GetParam();
    // Every vector of the sweep is shown, R2's current among them.
    dc->m_outputs.showInternalSignals = true;
    form->app().m_freeRunInterface = false;
    return project;
  }
  // The window's curve of the title: R2's current, source voltage / (1k + r2), at 0 to 10 V.
  static void ExpectCurrentCurve(zantrax::CGraphDoc& graph, const std::string& title, double r2) {
    auto* window = dynamic_cast<zantrax::GraphWindow*>(graph.m_graphForm);
    ASSERT_NE(window, nullptr);
    QApplication::processEvents();
    window->RefreshSeriesData();
    auto* series =
        dynamic_cast<zantrax::charts::CChartSeriesQt*>(window->FindSeries(title.c_str()));
    ASSERT_NE(series, nullptr) << "the window draws " << title;
    ASSERT_EQ(series->Count(), 11);
    for (int i = 0; i < series->Count(); ++i) {
      EXPECT_NEAR(series->XValue(i), i, 1e-9) << title;
      EXPECT_NEAR(series->YValue(i), i / (1000.0 + r2), 1e-7) << title;
    }
  }

  zantrax::CSimulation* dc = nullptr;
};

TEST_P(OutsideSweepGraph, ADcSweepIsDrawnOverTheSourcesVoltages) {
  CCircuitProject* project = SweptDivider();
  ASSERT_NE(project, nullptr) << Said();
  Go();
  ASSERT_EQ(DcGraphs(project).size(), 1u) << Deck();
  ExpectCurrentCurve(*DcGraphs(project)[0], "i(r2)", 3000);
}

TEST_P(OutsideSweepGraph, EachRunOfASweptResistorIsACurveOfItsOwnDividerInOneGraph) {
  CCircuitProject* project = SweptDivider();
  ASSERT_NE(project, nullptr) << Said();
  zantrax::TParameterDistribution r2 = PartValue(project, "R2", "resistance");
  Go();
  ASSERT_EQ(DcGraphs(project).size(), 1u) << Deck();
  zantrax::CGraphDoc* graph = DcGraphs(project)[0];
  dc->m_outputs.addToExisting = true;
  dc->m_outputs.KeepExisting = false;
  dc->m_outputs.ReplaceExisting = false;
  const std::vector<double> values = {3000, 1000, 9000};
  for (std::size_t run = 1; run < values.size(); ++run) {
    project->ApplyScenarioValue(
        zantrax::CValue(std::to_string(values[run]), zantrax::kTypeReal, -1), r2, 0, false);
    Go();
  }
  ASSERT_EQ(DcGraphs(project).size(), 1u) << "the runs went into the first graph";
  EXPECT_EQ(DcGraphs(project)[0], graph);
  EXPECT_EQ(graph->m_metaType, 2) << "a sweep graph";
  std::string titles;
  int currents = 0;
  for (int i = 0; i < graph->GetPlotCount(); ++i)
    if (zantrax::TQVSignal* p = graph->GetPlotAt(i)) {
      const std::string title = platform::AsciiLower(std::string(p->GetFullTitle()));
      titles += title + " ";
      if (title.rfind("i(r2)", 0) == 0) ++currents;
    }
  EXPECT_EQ(currents, 3) << "one curve of R2's current per run: " << titles;
  for (std::size_t run = 0; run < values.size(); ++run)
    ExpectCurrentCurve(*graph, "i(r2)[" + std::to_string(run) + "]", values[run]);
}

INSTANTIATE_TEST_SUITE_P(Results, OutsideSweepGraph, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Nested" : "Flat");
                         });

}  // namespace
}  // namespace zxtest
