// A Monte Carlo series of the two-transistor amplifier of the engine's Monte Carlo bench, held
// by the real schematic control in a project opened as the File menu opens one: its nine
// resistors uniform within 5 % in the transient's Monte Carlo array (tran 1u 3m 0 1u), the
// series' graph of the run, only graphed vectors kept ("Only Preset" storage, a preset graph
// of v(out), the simulator options' extra signals and currents off), run through RunMonteCarlo.
// Per run it prints, for 100 and 1000 runs:
//   floor_ms    ngspice's own .control loop on the same circuit (ngspice -b): each pass alters
//               the nine resistors to values drawn with sunif, runs the transient and destroys
//               its plots;
//   series1_ms  the program's series with one engine process;
//   pool_ms     the series shared between the default pool's processes (`processes` of them);
// and series1_over_floor, floor_over_pool and ratio_1000_over_10x100 of the one-process series;
// main1_cpu_ms and mainpool_cpu_ms are the program's main-thread CPU time per run of each series.
// parallel_floor_ms is ngspice's loop shared the pool's way: `processes` copies of ngspice -b
// side by side, the runs dealt round them, per run of their wall time with the start and load
// taken off; floor_over_parallel_floor is then the most any pool of that size can reach on this
// machine, where cores that all work run each pass slower than one core alone.
// Beside them, per run, the CPU time (user and system), which a loaded machine changes much less
// than the wall time: floor_cpu_ms of ngspice -b, and of the one-process series its engine
// process (series1_engine_cpu_ms, with engine_over_floor_cpu) and this program's process
// (series1_program_cpu_ms).
// Targets: series1_over_floor at most 1.2, floor_over_pool at least 0.7 x processes,
// ratio_1000_over_10x100 at most 1.2.
//   zantrax_montecarlo_series_bench [--graph] [--pool] [--processes N] [runs ...]   (default:
//   100 1000; --graph: the series' graph of the run shown, which redraws every run's curve as
//   points arrive; --pool: the pooled series alone, for profiling it; --processes N: the pooled
//   series in N engine processes instead of the default pool, to compare pool sizes)
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

#include <fcntl.h>
#include <sys/resource.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "EngineLibrary.h"
#include "MainFormUnit.h"
#include "ProjectSimIfBinding.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CTransient.h"
#include "skemora/CValue.h"
#include "skemora/testing/DrawnParts.h"
#include "xspice/xspice.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/simResSignals.h"
#include "zantrax/scenarios/ScenarioArray.h"
#include "zxbench/ControlBench.h"
#include "zxbench/CpuTime.h"

extern char** environ;

namespace {

namespace st = skemora::testing;
using zxbench::Clock;
using zxbench::Seconds;

// The nine resistors and their values, as the engine bench's circuit has them.
struct Resistor {
  const char* name;
  const char* value;
  const char* a;
  const char* b;
};
constexpr Resistor kResistors[] = {
    {"R1", "100k", "vcc", "b1"}, {"R2", "22k", "b1", "0"},   {"RC1", "10k", "vcc", "c1"},
    {"RE1", "2.2k", "e1", "0"},  {"R3", "100k", "vcc", "b2"}, {"R4", "22k", "b2", "0"},
    {"RC2", "10k", "vcc", "c2"}, {"RE2", "2.2k", "e2", "0"},  {"RL", "100k", "out", "0"},
};
const char* const kTran = "tran 1u 3m 0 1u";

// The amplifier drawn in a schematic document: every net's pins joined by segments and named,
// and its circuit text as the control writes it.
std::string AmplifierText() {
  skemora::CCktDoc doc;
  doc.m_circuitTitle = "amplifier";
  st::AddSymbol(doc, "RES", {"1", "2"});
  st::AddSymbol(doc, "SRC", {"+", "-"});
  st::AddSymbol(doc, "NPN", {"C", "B", "E"});
  st::AddSymbol(doc, "GND", {"g"});
  int placed = 0;
  auto part = [&](const std::string& name, const char* symbol, const char* type,
                  const std::vector<std::string>& pins) {
    skemora::CBehavior* behavior = st::DeviceBehavior(type);
    behavior->title = behavior->refname = name;
    const skemora::CPoint at{384 * (placed % 8 + 1), 768 * (placed / 8 + 1)};
    ++placed;
    skemora::CPart* p =
        st::PlaceNamedPart(doc, new skemora::CPart(&doc), name, symbol, at, behavior, pins);
    p->AttachPinVertices(&doc);
    return p;
  };
  auto value = [](skemora::CPart* p, const char* text) {
    dynamic_cast<skemora::CPrimitiveBehavior&>(*p->GetBehavior()).FindParamValue(1)->SetText(text);
  };
  // Pins of each net: the first pin of a net is joined to each of the others.
  std::vector<std::pair<std::string, std::vector<std::pair<skemora::CPart*, int>>>> nets;
  auto on = [&](const std::string& net, skemora::CPart* p, int pin) {
    for (auto& [name, pins] : nets)
      if (name == net) return pins.push_back({p, pin});
    nets.push_back({net, {{p, pin}}});
  };
  skemora::CPart* ground = part("GND1", "GND", "GROUND", {"g"});
  on("0", ground, 0);
  auto* vcc = part("VCC", "SRC", "VSOURCE", {"+", "-"});
  auto& vccSource = dynamic_cast<skemora::CSourceBehavior&>(*vcc->GetBehavior());
  vccSource.SelectTransient(skemora::CTransient::kConstant);
  vccSource.SetParamByName("dc", "12");
  vccSource.SetParamByName("V", "12");
  on("vcc", vcc, 0);
  on("0", vcc, 1);
  auto* vin = part("VIN", "SRC", "VSOURCE", {"+", "-"});
  auto& vinSource = dynamic_cast<skemora::CSourceBehavior&>(*vin->GetBehavior());
  vinSource.SelectTransient(skemora::CTransient::kSinusoidal);
  vinSource.SetParamByName("Vo", "0");
  vinSource.SetParamByName("Va", "5m");
  vinSource.SetParamByName("Freq", "1k");
  on("in", vin, 0);
  on("0", vin, 1);
  for (const Resistor& r : kResistors) {
    skemora::CPart* p = part(r.name, "RES", "RESISTOR", {"1", "2"});
    value(p, r.value);
    on(r.a, p, 0);
    on(r.b, p, 1);
  }
  const struct {
    const char *name, *value, *a, *b;
  } capacitors[] = {{"C1", "10u", "in", "b1"},
                    {"CE1", "100u", "e1", "0"},
                    {"C2", "1u", "c1", "b2"},
                    {"C3", "1u", "c2", "out"}};
  for (const auto& c : capacitors) {
    skemora::CPart* p = part(c.name, "RES", "CAPACITOR", {"1", "2"});
    value(p, c.value);
    on(c.a, p, 0);
    on(c.b, p, 1);
  }
  skemora::CPart* q1 = part("Q1", "NPN", "BJT", {"C", "B", "E"});
  skemora::CPart* q2 = part("Q2", "NPN", "BJT", {"C", "B", "E"});
  for (auto [q, c, b, e] : {std::tuple{q1, "c1", "b1", "e1"}, std::tuple{q2, "c2", "b2", "e2"}}) {
    on(c, q, 0);
    on(b, q, 1);
    on(e, q, 2);
  }
  skemora::CPrimitiveModel* model =
      st::ProcessModel(doc, "qnpn", "NPN", 3,
                       {{"bf", "150"}, {"is", "1e-14"}, {"vaf", "100"}, {"cje", "10p"},
                        {"cjc", "5p"}, {"tf", "0.3n"}});
  for (skemora::CPart* q : {q1, q2}) q->GetBehavior()->SetProcessModel(model);
  for (const auto& [name, pins] : nets) {
    for (std::size_t k = 1; k < pins.size(); ++k)
      st::JoinPins(doc, pins[0].first, pins[0].second, pins[k].first, pins[k].second);
    if (name != "0") st::NameNet(pins[0].first, pins[0].second, name);
  }
  doc.GenWireList(0, 1, 0);
  return doc.WriteCircuitText();
}

// ngspice's own loop: `passes` transients of the circuit, the resistors drawn anew before each.
std::string FloorDeck(int passes) {
  std::string deck =
      "amplifier\nVCC vcc 0 12\nVIN in 0 sin(0 5m 1k)\nC1 in b1 10u\nCE1 e1 0 100u\n"
      "C2 c1 b2 1u\nC3 c2 out 1u\nQ1 c1 b1 e1 qnpn\nQ2 c2 b2 e2 qnpn\n"
      ".model qnpn npn(bf=150 is=1e-14 vaf=100 cje=10p cjc=5p tf=0.3n)\n";
  for (const Resistor& r : kResistors)
    deck += std::string(r.name) + " " + r.a + " " + r.b + " " + r.value + "\n";
  deck += ".control\nset noaskquit\nrepeat " + std::to_string(passes) + "\n";
  for (const Resistor& r : kResistors)
    deck += std::string("let v = ") + r.value + " * (1 + 0.025 * sunif(0))\nalter " + r.name +
            " = $&v\n";
  deck += std::string(kTran) + "\ndestroy all\nend\nquit\n.endc\n.end\n";
  return deck;
}

// Seconds of `ngspice -b` on the deck file (argument vector, no shell); cpu: its CPU seconds.
double RunNgspice(const std::filesystem::path& file, double* cpu = nullptr) {
  const std::string path = file.string();
  std::vector<char*> argv = {const_cast<char*>("ngspice"), const_cast<char*>("-b"),
                             const_cast<char*>(path.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto t0 = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, "ngspice", &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "ngspice could not be started\n");
    std::exit(2);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  posix_spawn_file_actions_destroy(&actions);
  if (cpu)
    *cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  return Seconds(t0);
}

// Seconds of `ngspice -b` on each deck file, all started together: until the last has ended.
double RunNgspiceSideBySide(const std::vector<std::filesystem::path>& files) {
  std::vector<std::string> paths;
  for (const std::filesystem::path& f : files) paths.push_back(f.string());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<pid_t> pids;
  const auto t0 = Clock::now();
  for (std::string& path : paths) {
    std::vector<char*> argv = {const_cast<char*>("ngspice"), const_cast<char*>("-b"), path.data(),
                               nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "ngspice", &actions, nullptr, argv.data(), environ) != 0) {
      std::fprintf(stderr, "ngspice could not be started\n");
      std::exit(2);
    }
    pids.push_back(pid);
  }
  for (pid_t pid : pids) {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  posix_spawn_file_actions_destroy(&actions);
  return Seconds(t0);
}

// Seconds per run of ngspice's loop shared between `processes` copies side by side, the runs
// dealt round them as the pool deals its steps: the start and load of the copies taken off.
double ParallelFloorPerRun(const std::filesystem::path& folder, int runs, int processes) {
  auto side = [&](bool empty) {
    std::vector<std::filesystem::path> files;
    for (int k = 0; k < processes; ++k) {
      const int passes = empty ? 0 : runs / processes + (k < runs % processes ? 1 : 0);
      const std::filesystem::path file = folder / ("floor" + std::to_string(passes) + ".cir");
      if (!std::filesystem::exists(file)) std::ofstream(file, std::ios::binary) << FloorDeck(passes);
      files.push_back(file);
    }
    return RunNgspiceSideBySide(files);
  };
  const double start = std::min(side(true), side(true));
  return (side(false) - start) / runs;
}

// Seconds per pass of ngspice's loop: the start and load of ngspice taken off; cpu: its CPU
// seconds per pass, likewise.
double FloorPerRun(const std::filesystem::path& folder, int runs, double* cpu) {
  auto timed = [&](int passes, double* used) {
    const std::filesystem::path file = folder / ("floor" + std::to_string(passes) + ".cir");
    std::ofstream(file, std::ios::binary) << FloorDeck(passes);
    return RunNgspice(file, used);
  };
  double cpuA = 0, cpuB = 0, cpuRuns = 0;
  const double start = std::min(timed(0, &cpuA), timed(0, &cpuB));
  const double seconds = (timed(runs, &cpuRuns) - start) / runs;
  *cpu = (cpuRuns - std::min(cpuA, cpuB)) / runs;
  return seconds;
}

// The engine library, its new runs counted: a series the engine shares is one of them.
struct CountingEngine final : zantrax::SimIfEngine {
  int RunSimulation(int resume, char deep, char wide, const char* deck) override {
    if (resume == 0) ++runs;
    return real.RunSimulation(resume, deep, wide, deck);
  }
  void Stop() override { real.Stop(); }
  void AlterMaxStep(double maxStep) override { real.AlterMaxStep(maxStep); }
  void SetBreakpoint(double time, int flag) override { real.SetBreakpoint(time, flag); }
  void PrepareRun() override { real.PrepareRun(); }
  zantrax::EngineLibrary real;
  int runs = 0;
};

// Seconds per run of a series: wall clock and the main thread's CPU time.
struct PerRun {
  double wall = 0;
  double cpu = 0;
};

struct Series {
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::CSimulation* tran = nullptr;
  CountingEngine engine;
  bool graph = false;  // the series' graph of the run shown
};

// The transient of the project with its series set up: the nine resistors uniform within 5 %.
bool SetUp(Series& s) {
  s.tran = s.simIF->GetAnalysis(3);
  s.tran->SetParamByKeyword("tstep", "1u");
  s.tran->SetParamByKeyword("tstop", "3m");
  s.tran->SetParamByKeyword("tstart", "0");
  s.tran->SetParamByKeyword("tmax", "1u");
  s.tran->m_outputs.KeepAllPlots = 0;
  s.tran->m_outputs.KeepAllPlotsMC = false;
  s.tran->m_outputs.DisplayGraphMC = s.graph;
  s.project->m_currentAnalysis = s.tran;
  // The simulator options' extra signals and currents off: the deck asks the engine for its
  // own saves, as the floor's loop does.
  s.simIF->EngineOutputs().generateWideData = 0;
  s.simIF->EngineOutputs().generateCurrents = 0;
  // The series' preset graph plots v(out): with "Only Preset" storage the series keeps it and
  // the time axis.
  zantrax::ProjectGraphDoc* made = s.simIF->NewGraphTemplate(s.tran->GetKind(), 0, 3);
  zantrax::CGraphDoc* preset = made ? made->AsGraphDoc() : nullptr;
  if (!preset) return false;
  auto* out = new zantrax::TQVSignal(zantrax::CString("v(out)"), zantrax::CString("v(out)"));
  out->Retain();
  const bool plotted =
      preset->AddSignal(out, zantrax::CString("v(out)"), false, false, false) != nullptr;
  out->Release();
  if (!plotted) return false;
  // The array as the set-up form leaves it: one part entry per resistor.
  zantrax::CCktDoc* schematic = s.project->m_schematics.Count() ? s.project->m_schematics.Get(0) : nullptr;
  if (!schematic) return false;
  auto* array = new zantrax::TScenarioArray;
  array->Retain();
  array->isMCArray = true;
  for (const Resistor& r : kResistors) {
    auto* d = new zantrax::TParameterDistribution;
    d->paramtype = zantrax::kParamPart;
    d->partName = r.name;
    d->paramName = "resistance";
    d->circuit = schematic;
    d->cktTitle = schematic->GetTitle();
    d->base->SetText(r.value);
    d->disttype = zantrax::kDistUniform;
    d->tolerance = 5;
    d->isPercentTol = true;
    auto* part = new zantrax::TPartDistribution;
    part->title = r.name;
    part->circuit = schematic;
    part->Add(d);
    part->Retain();
    array->partDistributions.push_back(part);
  }
  s.tran->SetMonteCarloArray(array);
  return true;
}

// CPU seconds per run of a series: the engine processes' (those ended and waited for by then:
// the run's own and its workers) and this program's.
struct SeriesCpu {
  double engines = 0, program = 0;
};

// Seconds per run of the series of `runs` runs in `processes` engine processes (0: the pool).
PerRun SeriesPerRun(Series& s, int runs, int processes, SeriesCpu* cpu = nullptr) {
  ipc_set_engine_processes(processes);
  s.engine.runs = 0;
  s.tran->GetMonteCarloArray()->scenarioCount[0] = runs;
  if (s.graph) s.project->PrepareGraph(s.tran->GetKind(), 0, 3);
  const double children = zxbench::CpuSeconds(RUSAGE_CHILDREN);
  const double self = zxbench::CpuSeconds(RUSAGE_SELF);
  const double thread0 = zxbench::CpuSeconds(RUSAGE_THREAD);
  const auto t0 = Clock::now();
  s.tran->RunMonteCarlo(*s.simIF->GetSimIfProject(), 3);
  const double seconds = Seconds(t0);
  const double mainCpu = zxbench::CpuSeconds(RUSAGE_THREAD) - thread0;
  if (cpu)
    *cpu = {(zxbench::CpuSeconds(RUSAGE_CHILDREN) - children) / runs,
            (zxbench::CpuSeconds(RUSAGE_SELF) - self) / runs};
  if (s.engine.runs != 1)
    std::fprintf(stderr, "the series of %d runs took %d engine runs, not one\n", runs,
                 s.engine.runs);
  // The last run kept v(out), and no vector that no graph plots.
  zantrax::CSimulationResult* last = s.simIF->GetLatestResult(s.tran->GetKind());
  zantrax::TQVSignal* out = last ? last->FindSignal("v(out)") : nullptr;
  zantrax::TQVSignal* base = last ? last->FindSignal("v(b1)") : nullptr;
  if (!out || out->GetLength() == 0 || (base && base->GetLength() > 0))
    std::fprintf(stderr, "the series did not keep v(out) alone\n");
  // The series' sessions go, as the next run's would make them go.
  while (s.simIF->GetSessionCount() > 0)
    s.simIF->DeleteRunSession(s.simIF->GetSession(0));
  return {seconds / runs, mainCpu / runs};
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path config = zxbench::PrepareHost("zx_montecarlo_series_bench");
  QApplication app(argc, argv);
  std::vector<int> counts;
  bool graph = false, poolOnly = false;
  int poolProcesses = 0;  // the pooled series' engine processes (0: the library's default)
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--graph")
      graph = true;
    else if (std::string(argv[i]) == "--pool")
      poolOnly = true;
    else if (std::string(argv[i]) == "--processes" && i + 1 < argc)
      poolProcesses = std::max(1, std::atoi(argv[++i]));
    else
      counts.push_back(std::max(1, std::atoi(argv[i])));
  }
  if (counts.empty()) counts = {100, 1000};
  // The library's default pool is one engine process per core.
  const int processes = poolProcesses > 0
                            ? poolProcesses
                            : static_cast<int>(std::max(1L, ::sysconf(_SC_NPROCESSORS_ONLN)));

  const std::string path = (config / "amplifier.cpr").string();
  const std::string projectText = zxbench::ProjectWithCircuit(ZX_PROJECT_TEMPLATE, AmplifierText());
  zantrax::TMainForm form(nullptr, {}, (config / "settings.ini").string());
  form.show();
  QApplication::processEvents();
  Series s;
  s.graph = graph;
  zantrax::CCircuitWorkspace* workspace = nullptr;
  if (form.app().OpenProjectText(projectText, path)) workspace = form.app().GetWorkspace();
  s.project = workspace ? workspace->GetActiveProject() : nullptr;
  s.simIF = s.project ? dynamic_cast<zantrax::CircuitProjectSimIF*>(s.project->GetProjectSimIF())
                      : nullptr;
  if (s.simIF && std::getenv("ZX_BENCH_DUMP"))
    std::ofstream((config / "amplifier.cir").string(), std::ios::binary)
        << s.simIF->GetNetlist();
  if (s.simIF) s.simIF->SetEngine(&s.engine);
  if (!s.simIF || !SetUp(s)) {
    std::fprintf(stderr, "the amplifier project did not open with its nine resistors\n");
    return 2;
  }

  std::printf("%8s %10s %11s %9s %10s %19s %16s %13s %16s %18s %26s\n", "runs", "floor_ms",
              "series1_ms", "pool_ms", "processes", "series1_over_floor", "floor_over_pool",
              "main1_cpu_ms", "mainpool_cpu_ms", "parallel_floor_ms", "floor_over_parallel_floor");
  double series100 = 0, series1000 = 0;
  struct CpuRow {
    int runs;
    double floor;
    SeriesCpu one;
  };
  std::vector<CpuRow> cpuRows;
  for (int runs : counts) {
    double floorCpu = 0;
    SeriesCpu oneCpu;
    const double floor = poolOnly ? 0.0 : FloorPerRun(config, runs, &floorCpu);
    const PerRun oneRun = poolOnly ? PerRun{} : SeriesPerRun(s, runs, 1, &oneCpu);
    const PerRun poolRun = SeriesPerRun(s, runs, poolProcesses);
    const double parallel = poolOnly ? 0.0 : ParallelFloorPerRun(config, runs, processes);
    const double one = oneRun.wall, pool = poolRun.wall;
    if (runs == 100) series100 = one;
    if (runs == 1000) series1000 = one;
    std::printf("%8d %10.3f %11.3f %9.3f %10d %19.2f %16.2f %13.3f %16.3f %18.3f %26.2f\n", runs,
                1e3 * floor, 1e3 * one, 1e3 * pool, processes, one / floor, floor / pool,
                1e3 * oneRun.cpu, 1e3 * poolRun.cpu, 1e3 * parallel,
                parallel > 0 ? floor / parallel : 0.0);
    if (!poolOnly) cpuRows.push_back({runs, floorCpu, oneCpu});
  }
  std::printf("%8s %13s %22s %23s %20s\n", "runs", "floor_cpu_ms", "series1_engine_cpu_ms",
              "series1_program_cpu_ms", "engine_over_floor_cpu");
  for (const CpuRow& r : cpuRows)
    std::printf("%8d %13.3f %22.3f %23.3f %20.2f\n", r.runs, 1e3 * r.floor, 1e3 * r.one.engines,
                1e3 * r.one.program, r.floor > 0 ? r.one.engines / r.floor : 0.0);
  // Per run, 1000 runs against ten series of 100: the same figure when the series is flat.
  if (series100 > 0 && series1000 > 0)
    std::printf("ratio_1000_over_10x100 %.2f\n", series1000 / series100);
  std::printf("targets: series1_over_floor <= 1.2, floor_over_pool >= %.1f, "
              "ratio_1000_over_10x100 <= 1.2\n",
              0.7 * processes);
  ipc_set_engine_processes(0);
  ipc_stop();
  return 0;
}
