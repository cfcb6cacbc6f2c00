/*
 * Turns a recording back into a Stream by replaying it through the library's own callbacks, and
 * runs decks to get such recordings. ParseRecording points g_s at a local Stream, registers the
 * parser's callbacks and calls Replay, which fills the Stream one callback at a time. The run
 * helpers record a run, parse the text and then stop the engine. The others work on the recording
 * text or the parsed points, or wait for a condition.
 */
#include "EngineTestSupport.h"

#include "Callbacks.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <sstream>
#include <thread>

namespace xspice::testing {
namespace {

// The Stream being filled, reached through a global because the callbacks capture nothing. It is
// set just for the length of a parse, so parses must not overlap.
Stream* g_s = nullptr;

// A recording of a resumed run may have no BeginSim. Its data then goes to an analysis made here,
// whose kind stays -1.
AnalysisStream& Cur() {
  if (g_s->analyses.empty()) g_s->analyses.emplace_back();
  return g_s->analyses.back();
}

void RegisterParser() {
  DefineBeginSim([](unsigned char k, const char* n) {
    AnalysisStream a;
    a.kind = k;
    a.name = n;
    g_s->analyses.push_back(a);
  });
  DefineEndSim([] { Cur().ended = true; });
  DefineSendDict([](const char* n, int, int) { Cur().dict.push_back(n); });
  // Opens a point; the values that follow go to the last point, so the order of the recording
  // matters.
  DefineBeginData([](double x, double, int, int, short, int) {
    DataPoint p;
    p.ref = x;
    Cur().points.push_back(p);
  });
  // A value that comes before the current analysis has a point belongs to a device listing, and
  // just its name is kept.
  DefineSendDouble([](const char* n, double v) {
    if (!Cur().points.empty())
      Cur().points.back().real[n] = v;
    else
      g_s->listing.push_back(std::string("Value ") + n);
  });
  DefineSendComplex([](const char* n, double re, double im) {
    if (!Cur().points.empty()) Cur().points.back().complex[n] = {re, im};
  });
  DefineSendLine([](const char* t) { g_s->lines.push_back(t); });
  DefineSendError([](const char* t) { g_s->errors.push_back(t); });
  DefineSendEnd([] { ++g_s->sendEnds; });
  DefineSendEvtDict([](const char* t) { g_s->evtDict.push_back(t); });
  DefineSendEvtData([](int node, double t, double, const char* s, int) {
    g_s->events.push_back({node, t, s});
  });
  DefineShowDeviceTypeStart(
      [](const char* a, const char*) { g_s->listing.push_back(std::string("DeviceType ") + a); });
  DefineShowDeviceName([](const char* a) { g_s->listing.push_back(std::string("Device ") + a); });
  DefineShowModelName([](const char* a) { g_s->listing.push_back(std::string("Model ") + a); });
  DefineShowPropStart(
      [](const char* a, unsigned char) { g_s->listing.push_back(std::string("Prop ") + a); });
  DefineShowModelTypeStart(
      [](const char*, const char* b) { g_s->listing.push_back(std::string("ModelType ") + b); });
}

}  // namespace

Stream ParseRecording(const std::string& recording) {
  Stream s;
  g_s = &s;
  // Registrations go to a fresh table for the parse and are put back afterwards.
  const CallbackTable saved = RegisteredCallbacks();
  RegisteredCallbacks() = CallbackTable();
  RegisterParser();
  std::string err;
  // A failed replay fails the test but does not end it: what was read so far is still returned.
  EXPECT_TRUE(Replay(recording, &err)) << err;
  RegisteredCallbacks() = saved;
  g_s = nullptr;
  return s;
}

std::string DataOnly(const std::string& recording) {
  std::istringstream in(recording);
  std::string line, out;
  // Each kept line gets a "\n", also a last one that had none.
  while (std::getline(in, line))
    if (line.rfind("SendLine ", 0) != 0) out += line + "\n";
  return out;
}

// Needs at least two points and the vector in both neighbours, as at() throws otherwise. Between
// (0, 0) and (2, 4), x = 1 gives 0 + 4 * 1 / 2 = 2.
double ValueAt(const AnalysisStream& a, const std::string& vector, double x) {
  for (size_t i = 1; i < a.points.size(); ++i) {
    const DataPoint& p0 = a.points[i - 1];
    const DataPoint& p1 = a.points[i];
    if (p0.ref <= x && x <= p1.ref) {
      const double v0 = p0.real.at(vector), v1 = p1.real.at(vector);
      // Two points at one reference would divide by zero; the later value is taken.
      if (p1.ref == p0.ref) return v1;
      return v0 + (v1 - v0) * (x - p0.ref) / (p1.ref - p0.ref);
    }
  }
  ADD_FAILURE() << "no points around " << x;
  return std::nan("");
}

double LastBeginData(const std::string& recording) {
  const size_t at = recording.rfind("BeginData ");
  if (at == std::string::npos) return -1;
  // 10 is the length of "BeginData "; strtod stops after the first number.
  return std::strtod(recording.c_str() + at + 10, nullptr);
}

bool Eventually(const std::function<bool()>& done) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // The condition is tested before the clock, so it is tried at least once.
  while (!done()) {
    if (std::chrono::steady_clock::now() > guard) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

Stream RunRecorded(const std::string& deck) {
  Recorder recorder;
  ipc_run_simulation(0, 0, 0, deck.c_str());
  // The text is taken before ipc_stop, so nothing the stop sends gets into the stream.
  Stream stream = ParseRecording(recorder.Text());
  ipc_stop();
  // The message is built just on failure, so front() is not called on an empty list.
  EXPECT_TRUE(stream.errors.empty()) << stream.errors.front() << "\n" << deck;
  return stream;
}

AnalysisStream RunFirstAnalysis(const std::string& deck, int kind) {
  Recorder recorder;
  ipc_run_simulation(0, 0, 0, deck.c_str());
  const Stream stream = ParseRecording(recorder.Text());
  ipc_stop();
  EXPECT_TRUE(stream.errors.empty()) << stream.errors.front() << "\n" << deck;
  // An analysis of the right kind without points is passed over for a later one.
  for (const AnalysisStream& a : stream.analyses)
    if (a.kind == kind && !a.points.empty()) return a;
  ADD_FAILURE() << "no analysis of kind " << kind << " for\n" << deck << "\n" << recorder.Text();
  return {};
}

}  // namespace xspice::testing
