// Circuits run end to end as a user runs them: the program's own start-up hosts the real
// schematic control, a project file or a circuit file is opened, and the batch run goes through
// the engine library on ngspice. The figures are checked against the circuits' own analysis and
// against ngspice's run of the deck body the control writes.
#include <gtest/gtest.h>

#include <QPixmap>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <sstream>

#include "EngineLibrary.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "RealEngineSupport.h"
#include "common/SkemoraDispatch.h"
#include "platform/Text.h"
#include "platform/automation/TypedCall.h"
#include "zantrax/graphs/AxisTitles.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::CCircuitProject;
using zantrax::CircuitProjectSimIF;

// The engine library as the program installs it, keeping each deck it is given.
std::string FirstLine(const std::string& deck) {
  return deck.substr(0, deck.find_first_of("\r\n"));
}

// x where y first crosses the level, between the points around it.
double RealCrossing(zantrax::TQVSignal& y, zantrax::TQVSignal& x, double level) {
  for (int i = 1; i < x.GetLength() && i < y.GetLength(); ++i) {
    const double y0 = y.GetReal(i - 1), y1 = y.GetReal(i);
    if ((y0 - level) * (y1 - level) <= 0 && y0 != y1)
      return x.GetReal(i - 1) + (x.GetReal(i) - x.GetReal(i - 1)) * (level - y0) / (y1 - y0);
  }
  return std::nan("");
}

struct Extremes {
  double min = std::numeric_limits<double>::infinity();
  double max = -std::numeric_limits<double>::infinity();
  void Add(double v) {
    min = std::min(min, v);
    max = std::max(max, v);
  }
};

Extremes ExtremesFrom(zantrax::TQVSignal& y, zantrax::TQVSignal& x, double from) {
  Extremes e;
  for (int i = 0; i < x.GetLength() && i < y.GetLength(); ++i)
    if (x.GetReal(i) >= from) e.Add(y.GetReal(i));
  return e;
}

// The columns ngspice's wrdata wrote: x and y per line.
std::vector<std::pair<double, double>> ReadColumns(const std::filesystem::path& file) {
  std::vector<std::pair<double, double>> rows;
  std::istringstream in(ReadWhole(file));
  double x = 0, y = 0;
  while (in >> x >> y) rows.emplace_back(x, y);
  return rows;
}

platform::automation::DispId Id(std::string_view name) {
  for (const auto& row : common::skemora_dispatch::MethodTable())
    if (row.name == name) return row.id;
  ADD_FAILURE() << "no method " << name;
  return -1;
}

class RealRuns : public RealProgram {
 protected:
  // The project's simulation interface, its engine watched.
  CircuitProjectSimIF* Watch(CCircuitProject* project) {
    auto* simIF = dynamic_cast<CircuitProjectSimIF*>(project->GetProjectSimIF());
    EXPECT_NE(simIF, nullptr);
    if (simIF) simIF->SetEngine(&engine);
    return simIF;
  }
  // The deck body the schematic's control writes, without virtual ammeters, as a host asks
  // for it.
  static std::string ControlDeckBody(CCircuitProject& project) {
    zantrax::CCktDoc* doc = project.m_schematics.Get(0);
    doc->SelectCircuit();
    return platform::automation::CallText(doc->Ctl()->control(), Id("GetDeckBody"), std::int16_t{1},
                                          std::int16_t{0}, std::int16_t{0}, std::int16_t{1},
                                          std::int16_t{0}, std::int16_t{0}, std::int16_t{0});
  }
  // A copy of the fixture file in the test's folder `folder`, which a run may write beside.
  static std::filesystem::path CopiedFixture(const char* folder, const std::string& fixture) {
    const std::filesystem::path dir = TestDir() / folder;
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(DataPath(fixture), dir / fixture,
                               std::filesystem::copy_options::overwrite_existing);
    return dir / fixture;
  }
  // Opens a fixture circuit file into a new project through the program's own open.
  CCircuitProject* OpenCircuit(const std::string& fixture) {
    if (!app().OpenSchematicFile(nullptr, CopiedFixture("circuits", fixture).string(), {}, {}, {},
                                 false, true))
      return nullptr;
    return workspace().GetActiveProject();
  }
  void ExpectNoMessages() {
    for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
    Messages().Clear();
  }

  DeckWatch engine;
};

TEST_F(RealRuns, TheRcProjectFileRunsToItsTimeConstantAndCornerAndSavesToTheSameDeck) {
  const std::filesystem::path file = CopiedFixture("rc", "rc_lowpass.cpr");
  CCircuitProject* project = OpenProject(file);
  ASSERT_NE(project, nullptr);
  ExpectNoMessages();
  CircuitProjectSimIF* simIF = Watch(project);
  ASSERT_NE(simIF, nullptr);
  ASSERT_TRUE(simIF->GetTranEnabled());
  ASSERT_TRUE(simIF->GetACEnabled());

  form->RunBatchClick();
  ExpectNoMessages();
  // A picture of the main window after the run, when asked for (run by hand).
  if (const char* shot = std::getenv("ZX_SCREENSHOT")) {
    EXPECT_TRUE(form->grab().save(shot));
  }
  ASSERT_EQ(engine.decks.size(), 2u);
  for (const std::string& deck : engine.decks) EXPECT_EQ(FirstLine(deck), "rc_lowpass.cpr") << deck;

  zantrax::CSimulationResult* transient = simIF->FindSimulationResult(3);
  ASSERT_NE(transient, nullptr) << engine.decks[0];
  ASSERT_NE(transient->GetIndexSignal(), nullptr);
  zantrax::TQVSignal* vout = Derived(*transient, "vout", "v(out)");
  ASSERT_NE(vout, nullptr);
  ASSERT_GT(vout->GetLength(), 100) << engine.decks[0];
  const double charged = 1.0 - std::exp(-1.0);
  EXPECT_NEAR(At(*vout, *transient->GetIndexSignal(), 1e-3), charged, 0.005 * charged)
      << engine.decks[0];

  zantrax::CSimulationResult* sweep = simIF->FindSimulationResult(2);
  ASSERT_NE(sweep, nullptr) << engine.decks[1];
  ASSERT_NE(sweep->GetIndexSignal(), nullptr);
  zantrax::TQVSignal* gain = Derived(*sweep, "gain", "db(v(out))");
  ASSERT_NE(gain, nullptr);
  ASSERT_GE(gain->GetLength(), 600) << engine.decks[1];
  EXPECT_NEAR(RealCrossing(*gain, *sweep->GetIndexSignal(), -3.0103), 159.15, 0.005 * 159.15)
      << engine.decks[1];

  // Saved, closed, opened again and run again: the same decks, byte for byte.
  const std::vector<std::string> first = engine.decks;
  project->Save(false);
  ExpectNoMessages();
  app().CloseProject(project, nullptr);
  CCircuitProject* again = OpenProject(file);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(std::string(again->GetTitle()), "rc_lowpass.cpr");
  Watch(again);
  engine.decks.clear();
  form->RunBatchClick();
  ExpectNoMessages();
  EXPECT_EQ(engine.decks, first);
}

TEST_F(RealRuns, TheHalfWaveRectifierFileRipplesAndPeaksAsNgspiceRunsItsDeck) {
  CCircuitProject* project = OpenCircuit("half_wave_rectifier.ckt");
  ASSERT_NE(project, nullptr);
  ExpectNoMessages();
  EXPECT_EQ(std::string(project->GetTitle()), "half_wave_rectifier");
  CircuitProjectSimIF* simIF = Watch(project);
  ASSERT_NE(simIF, nullptr);
  simIF->SetTranEnabled(true);
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tstop", "100m");
  tran->SetParamByKeyword("tmax", "10u");

  form->RunBatchClick();
  ExpectNoMessages();
  ASSERT_EQ(engine.decks.size(), 1u);
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(3);
  ASSERT_NE(r, nullptr) << engine.decks[0];
  zantrax::TQVSignal* vout = Derived(*r, "vout", "v(out)");
  ASSERT_NE(vout, nullptr);
  // The last two cycles, well after the first charge.
  const Extremes ours = ExtremesFrom(*vout, *r->GetIndexSignal(), 60e-3);

  const std::string body = ControlDeckBody(*project);
  ASSERT_NE(body.find("D1 "), std::string::npos) << body;
  ASSERT_NE(platform::AsciiLower(body).find(".model dmod d"), std::string::npos) << body;
  const std::filesystem::path data = TestDir() / "ngspice" / "rectifier.data";
  std::filesystem::remove(data);
  NgspiceBatch("rectifier\n" + body + ".tran 10u 100m 0 10u\n.control\nrun\nwrdata " +
                   data.string() + " v(out)\n.endc\n.end\n",
               "rectifier");
  Extremes theirs;
  for (const auto& [t, v] : ReadColumns(data))
    if (t >= 60e-3) theirs.Add(v);
  ASSERT_GT(theirs.max, 8.0) << body;
  EXPECT_NEAR(ours.max, theirs.max, 0.01 * theirs.max);
  const double ripple = theirs.max - theirs.min;
  ASSERT_GT(ripple, 0.5);
  EXPECT_NEAR(ours.max - ours.min, ripple, 0.01 * ripple);
}

TEST_F(RealRuns, TheCommonEmitterFileSitsAtNgspicesOperatingPoint) {
  CCircuitProject* project = OpenCircuit("common_emitter.ckt");
  ASSERT_NE(project, nullptr);
  ExpectNoMessages();
  CircuitProjectSimIF* simIF = Watch(project);
  ASSERT_NE(simIF, nullptr);
  simIF->SetOpEnabled(true);

  form->RunBatchClick();
  ExpectNoMessages();
  ASSERT_EQ(engine.decks.size(), 1u);
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(0);
  ASSERT_NE(r, nullptr) << engine.decks[0];
  zantrax::TQVSignal* vc = r->FindSignal("v(c)");
  ASSERT_NE(vc, nullptr);
  ASSERT_GE(vc->GetLength(), 1) << engine.decks[0];
  const double ours = vc->GetReal(vc->GetLength() - 1);

  const std::string body = ControlDeckBody(*project);
  const std::string out =
      NgspiceBatch("common emitter\n" + body + ".control\nop\nprint v(c)\n.endc\n.end\n", "ce");
  const std::size_t at = out.find("v(c) = ");
  ASSERT_NE(at, std::string::npos) << out;
  const double theirs = std::strtod(out.c_str() + at + 7, nullptr);
  ASSERT_GT(theirs, 1.0) << out;
  ASSERT_LT(theirs, 11.0) << out;
  EXPECT_NEAR(ours, theirs, 1e-3) << engine.decks[0];
}

// The titles of the value axes of the project's graphs, by analysis kind.
std::map<int, std::string> ValueAxisTitles(CCircuitProject& project) {
  std::map<int, std::string> titles;
  for (zantrax::ProjectGraphDoc* g : project.m_graphDocs)
    if (zantrax::CGraphDoc* graph = g ? g->AsGraphDoc() : nullptr)
      titles[graph->m_analysisKind] = std::string(zantrax::ValueAxisTitle(*graph));
  return titles;
}

// A project run, saved, closed, opened again and run again: each new graph titles its value
// axis as the first run's graphs did, though the plots the file gives them carry no units.
TEST_F(RealRuns, GraphsOfAProjectOpenedAgainTitleTheirValueAxesAsBefore) {
  const std::filesystem::path file = CopiedFixture("rc_titles", "rc_lowpass.cpr");
  CCircuitProject* project = OpenProject(file);
  ASSERT_NE(project, nullptr);
  Watch(project);
  form->RunBatchClick();
  ExpectNoMessages();
  const std::map<int, std::string> first = ValueAxisTitles(*project);
  ASSERT_EQ(first.count(3), 1u) << "the transient's graph";
  EXPECT_NE(first.at(3).find("Voltage (V)"), std::string::npos) << first.at(3);

  project->Save(false);
  ExpectNoMessages();
  app().CloseProject(project, nullptr);
  CCircuitProject* again = OpenProject(file);
  ASSERT_NE(again, nullptr);
  Watch(again);
  form->RunBatchClick();
  ExpectNoMessages();
  EXPECT_EQ(ValueAxisTitles(*again), first);
}

}  // namespace
}  // namespace zxtest
