// The engine process: ngspice's shared library driven by the commands of Protocol.h.
//
// Threads: the main thread reads commands and is the only one that calls ngSpice_Command;
// ngspice's background thread runs the analyses and calls the data callbacks, which encode
// messages into the output. A callback may wait (flow control, or a hold at a breakpoint and at
// the start of each analysis); every wait is released when the main thread halts or stops the
// run. Each part of the state below says which thread owns it.
#pragma once

#define XSPICE 1
#include <ngspice/sharedspice.h>

#include "Output.h"
#include "Protocol.h"
#include "xspice/xspice.h"

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace xspice::engine {

// State both threads touch. The plain fields are read and written under mu; the atomics mirror
// what the background thread reads per data point without taking the lock.
struct Shared {
  std::mutex mu;
  std::condition_variable cv;
  uint64_t acked = 0;       // bytes the library has handled
  bool releaseAll = false;  // halting or stopping: callbacks never wait
  // Paused: ngspice's thread waits in its next data callback, its state untouched, until
  // Resume (or a halt, for a command that needs ngspice).
  bool pausedHere = false;
  uint64_t holdSeq = 0;                      // number of the latest hold
  uint64_t continued = 0;                    // highest hold number answered by Continue
  uint64_t breakpointHold = 0;               // the breakpoint hold marked or waited in, 0: none
  bool discard = false;                      // stopping: callbacks send nothing
  std::set<double> breakpoints;              // absolute times still ahead
  std::vector<double> newBreakpoints;        // to hand to ngspice
  std::map<std::string, double> extSources;  // lower-case source name -> volts

  std::atomic<uint64_t> ackedAtomic{0};
  std::atomic<bool> discardFlag{false};
  // Whether breakpoints / newBreakpoints hold anything (set with them, under mu): a point needs
  // the lock only when there are breakpoints.
  std::atomic<bool> breakpointsAhead{false};
  std::atomic<bool> breakpointsToHand{false};
  std::atomic<bool> pausedFlag{false};
  std::atomic<double> maxStep{0.0};
  std::atomic<uint64_t> window{protocol::kWindowBytes};  // the loaded run's flow-control window

  // After breakpoints or newBreakpoints changed (under mu).
  void BreakpointsChanged() {
    breakpointsAhead = !breakpoints.empty();
    breakpointsToHand = !newBreakpoints.empty();
  }
};

struct SendVec {
  std::string name;
  bool complex = false;
};

// The result being sent (background thread; the main thread clears it before a run). A new
// ngspice plot starts from a fresh one.
struct Plot {
  std::string type;  // ngspice's plot type name ("tran1"), which a resume repeats
  std::vector<SendVec> dict;
  std::vector<int> ngToDict;  // ngspice vector index -> dictionary position, -1 not sent
  std::vector<std::string> dictNg;  // ngspice's name of each dictionary entry
  std::string scaleName;            // ngspice's name of the scale vector; empty: none
  int scaleIndex = -1;
  int kind = XS_KIND_GENERAL;
  bool hasScale = true;  // every plot but the operating point has a scale vector
  bool allReal = true;   // no complex vector in the dictionary
  bool mapBuilt = false;
  bool firstPoint = true;  // no point sent yet
  bool evtDictSent = false;
  double lastTime = 0;
  std::vector<double> re, im;  // the point being sent (after it has gone: the one before it)
  double prevRef = 0;          // the point sent before it
  double firstRef = 0;         // the plot's first point sent: the direction of its sweep
  bool skipRepeats = false;    // an analysis run again from its start: drop what was sent
  std::vector<double> prevRe, prevIm;
};

// Event-driven nodes: their dictionary and the events of the time step being collected
// (background thread, and the main thread while no analysis runs).
struct EventNodes {
  struct Event {
    int node;
    double time, value;
    std::string state;
    int mode;
  };
  std::vector<std::string> dict;  // "index name type"
  bool initSeen = false;          // ngspice has sent its own dictionary
  std::vector<Event> pending;
};

struct AnalysisPlan {
  std::string command;
  int kind = -1;  // the result's kind when the plan decides it; -1: the plot's
  uint8_t flags = 0;
  std::string name;
  double reference = 0;
  std::vector<std::string> setup;
};

// The analyses of the loaded run and where it stands (main thread; the background thread reads
// the fields of the running analysis, which change only between analyses).
struct RunPlan {
  bool deep = false;
  std::set<std::string> keep;  // vectors sent even without deep data (mapped names, deep form)
  std::vector<AnalysisPlan> analyses;
  size_t next = 0;
  int kindOverride = -1;  // the running analysis's plan
  std::string nameOverride;
  bool joinPending = false;  // the next plot continues the open result
  // Runs shared between processes: Step/StepDone mark the analyses; a skipped analysis is run by
  // another process. A process that starts inside a result another one opened takes the plot's
  // dictionary silently.
  bool marked = false;
  std::set<size_t> skip;
  size_t current = 0;                // index of the running analysis
  bool silentPlot = false;           // the next plot continues a result opened elsewhere
  bool runActive = false;            // a run is loaded and not finished or stopped
  bool bgRunning = false;            // ngspice's background thread runs
  bool paused = false;               // halted by Pause: stay until Resume
  bool interrupted = false;          // the current analysis was halted and can be resumed
  std::atomic<bool> resumed{false};  // bg_resume sent, its plot not yet begun
  bool loaded = false;
  std::atomic<bool> refOverride{false};
  std::atomic<double> refValue{0.0};
  // From the running analysis's command: a transient's output start (ngspice hands the points
  // before it over too) and a DC sweep's first value (its first point comes with a scale of 0).
  double outputStart = 0;
  bool hasSweepStart = false;
  double sweepStart = 0;
  std::atomic<bool> fatal{false};    // ngspice cannot go on
  std::atomic<bool> simOpen{false};  // BeginSim sent for the current analysis
  std::atomic<bool> sawEnd{false};   // the running analysis has finished
  // An analysis of the run was given up by ngspice ("tran simulation(s) aborted"): the run ends
  // as failed. ngspice's background thread; read once the analyses are over.
  std::atomic<bool> aborted{false};
  std::string abortReason;             // ngspice's "doAnalyses: ..." line before it gave up
  std::atomic<bool> convergenceSent{false};  // the run's one convergence line has gone out
  // The analysis of the latest bg_ command has begun its plot, or its thread has ended. A halt
  // that lands earlier (the thread is up but the analysis not yet in progress) leaves nothing to
  // resume: ngspice's resume then starts the whole deck again as a new run.
  std::atomic<bool> started{true};
  // ngspice's background threads that have begun and not yet ended: a halt that ngspice gives up
  // on (its timeout) leaves one running although bgRunning is false.
  std::atomic<int> threadsAlive{0};
  // Halted for a command while waiting at a breakpoint: ngspice stays there until the hold of
  // this number is answered, so every command sent from the point's callbacks acts at it.
  uint64_t haltedAtHold = 0;
  // The step ceiling the running open-ended transient was started with, which the
  // synchronisation callback holds it to (0: none, ngspice's own applies); a ceiling of 0 from
  // the library returns to it.
  double ceiling = 0;
};

// The program's open-ended transient ("tran <step> 1e30 ..."): it runs until the program stops it.
bool IsOpenEnded(const std::string& command);

// ngspice takes the step ceiling of a transient once, at its start, and cannot lengthen it later;
// the program's open-ended transient, whose ceiling the user changes while it runs, starts with
// ngspice's ceiling this many times its own, which the synchronisation callback then enforces.
constexpr double kCeilingRoom = 10.0;

// ngspice's complaints while it reads a circuit (main thread). Its report of a bad line comes as a
// header ("Error on line 4 or its substitute:"), the line and the reason, each on its own; they
// are sent as one error line.
struct LoadReport {
  bool on = false;    // ngSpice_Circ is reading the circuit
  std::string block;  // the error being collected
  bool netlistBlock = false;  // the block is a "Netlist line no." report
  int errors = 0;     // error lines sent while reading
};

// What the loaded circuit saves, as ngspice lists it (main thread). A list that saves every node
// (empty, or holding "all") is managed per analysis: an AC sweep goes without the device
// quantities ("@q1[ie]"), most of which ngspice cannot give there and then delivers none of the
// sweep's points; an open-ended transient adds "none", ngspice's "keep the latest value only",
// which leaves the delivered vectors as they were.
struct SaveList {
  std::vector<std::string> names;    // in ngspice's order, which sets the order of the vectors
  bool managed = false;              // the list saves every node and each name is plain text
  std::vector<std::string> applied;  // the list ngspice has now
};

// Output of commands the main thread runs for itself (show, alter), kept from the library.
struct Captured {
  std::atomic<bool> on{false};
  std::string text;
  pid_t mainTid = 0;
  std::atomic<pid_t> haltTid{0};
};

// Delays a test asks for through the environment (ZX_ENGINE_HALT_LAG_MS, ZX_ENGINE_RELEASE_LAG_MS),
// standing for a machine too busy to run the engine's threads: the halter's before it asks
// ngspice to halt, and that of ngspice's thread let go by a halt before it goes back into
// ngspice. None otherwise.
struct Lags {
  std::chrono::milliseconds halter{0}, released{0};
};

class Engine {
 public:
  Engine(int fd, int exitEvent, pid_t mainTid);

  // Registers the callbacks with ngspice, this object as their user pointer.
  void Attach();
  // Reads and handles commands until the library goes; returns the process's exit status.
  int Serve();

  // ngspice callbacks (Callbacks.cpp).
  int OnChar(const char* text);
  int OnExit();
  int OnInitData(pvecinfoall info);
  int OnData(pvecvaluesall all);
  int OnBgThread(bool exited);
  int OnVsrc(double* value, const char* name);
  int OnSync(double* delta);
  int OnEvtData(int node, double step, double value, const char* state, int mode);
  int OnEvtInit(int index, const char* name, const char* type);

 private:
  // Callbacks.cpp
  bool Discarding();
  void WaitWhileAhead(std::unique_lock<std::mutex>& l);
  void Hold(bool atBreakpoint = false);
  void MarkBreakpointHold();
  bool WaitWhilePaused();
  void LagIfReleased();
  void SetPausedHere(bool on);
  void FlushEvents();
  void SendEvtDictOnce();
  void ApplyNewBreakpoints();
  std::string SentName(const char* ngName) const;
  std::vector<std::string> SentNames(const std::vector<std::string>& ngNames) const;
  void BeginPlot(pvecinfoall info, bool firstOfCommand, bool send = true);
  void BuildMap(pvecvaluesall all);
  bool TakeBreakpoint(double& ref);
  bool SameAsBefore(double ref);
  void KeepAsPrevious();
  void EmitPoint(double ref, bool atBreakpoint);
  void SendPointsFromPlot();

  // Commands.cpp
  void HandleCommand(protocol::Command c, protocol::Reader& r);
  void RunCommand(const std::string& cmd);
  std::string Capture(const std::string& cmd);
  void DrainExitEvent();
  bool HaltNgspice();
  void ResumeNgspice();
  void SetDiscard(bool on);
  void EndRun(bool failed = false);
  void FlushLoadError();
  void StartNextAnalysis();
  // The output start and sweep start of the command about to run (RunPlan).
  void TakeCommandLimits(const std::string& command);
  void OnAnalysisThreadEnded();
  void DoPause();
  void DoResume();
  void DoStop();
  void DoLoad(protocol::Reader& r);
  bool ReadPlan(protocol::Reader& r, std::vector<std::string>& lines);
  bool LoadCircuit(std::vector<std::string>& lines);
  void EmitCall(protocol::ListingCall c, std::initializer_list<std::string> args);
  void RunListing(const std::string& cmd, bool models);
  void ListingLine(const std::string& line, bool models, bool& typeOpen);
  bool CheckDeviceParam(const std::string& dev, const std::string& param, bool& isModel,
                        std::string& value);
  template <typename F>
  void WithHalted(F&& fn);
  void DoAlter(protocol::Reader& r);
  void DoGetParam(protocol::Reader& r);
  void DoAlterSource(protocol::Reader& r);
  void RunFourier(const std::string& planned);
  std::string FourierOverWholeRun(const std::string& cmd);
  void RunLinearize(int kind, const std::string& name);

  // Saves.cpp
  void ReadSaves();
  void PrepareAnalysis(const AnalysisPlan& plan);
  void FreePlots();
  void ForgetCommands();

  const int exitEvent_;  // eventfd: ngspice's background thread has ended
  Output out_;
  Shared shared_;
  Plot plot_;
  EventNodes events_;
  RunPlan run_;
  Captured captured_;
  LoadReport load_;
  SaveList saves_;
  unsigned commandsKept_ = 0;  // commands ngspice holds in its control structures
  Lags lags_;
};

// Lines ngspice prints for itself that say nothing to the user of this program.
bool IsChatter(const std::string& line);

}  // namespace xspice::engine
