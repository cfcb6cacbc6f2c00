// Helpers for tests that run decks through the engine library and read back the stream.
#pragma once

#include <complex>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace xspice::testing {

struct DataPoint {
  double ref = 0;
  std::map<std::string, double> real;
  std::map<std::string, std::complex<double>> complex;
};

struct EventRecord {
  int node = 0;
  double time = 0;
  std::string state;
};

struct AnalysisStream {
  int kind = -1;
  std::string name;
  std::vector<std::string> dict;
  std::vector<DataPoint> points;
  bool ended = false;
};

struct Stream {
  std::vector<AnalysisStream> analyses;
  std::vector<std::string> lines, errors;
  std::vector<std::string> evtDict;
  std::vector<EventRecord> events;
  std::vector<std::string> listing;  // listing callbacks as "Name arg ..." texts
  int sendEnds = 0;
};

// Reads a recording (Recorder text) back into a structure.
Stream ParseRecording(const std::string& recording);

// Runs a deck through the engine library with a recorder, stops the engine and reads the
// recording back; an error line from the engine fails the test, naming the deck.
Stream RunRecorded(const std::string& deck);

// Runs the deck as RunRecorded does and gives its first analysis of the kind that has points;
// none fails the test, naming the deck and the recording.
AnalysisStream RunFirstAnalysis(const std::string& deck, int kind);

// The recording without its text lines (SendLine), for comparing data streams.
std::string DataOnly(const std::string& recording);

// Reference value of the latest BeginData of a recording (-1 when none).
double LastBeginData(const std::string& recording);

// Polls until done() holds; false once 30 s have passed, a guard against a hang far beyond what
// the busiest machine takes for what the tests wait on (a process to start or end, an engine
// to write ahead).
bool Eventually(const std::function<bool()>& done);

// Value of a real vector at reference x, interpolated linearly between the points around it.
double ValueAt(const AnalysisStream& a, const std::string& vector, double x);

}  // namespace xspice::testing
