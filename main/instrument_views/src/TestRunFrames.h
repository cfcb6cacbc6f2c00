#pragma once
// What the frames of the meters that run tests of their own (the harmonic and the
// intermodulation distortion meters) build and run alike: their small buttons, help buttons
// and labels, the number texts of their readings and sources, and the steps of a test run on
// the project's simulation interface. Main thread only.
#include <QString>
#include <QStringList>
#include <string>
#include <utility>
#include <vector>
#include <string_view>

#include "zantrax/core/CString.h"

class QComboBox;
class QLabel;
class QRect;
class QSpinBox;
class QToolButton;
class QWidget;

namespace zantrax {

namespace charts {
class CChart;
}  // namespace charts

class CCircuitProject;
class CSimIF;
class CSimulation;
class ProjectInstrument;

namespace testrun {

inline constexpr const char* kNodeHint = "Select node from drop-down list";
// The multiplier list of a frequency entry.
inline constexpr const char* kFrequencyUnits[] = {" fHz", " pHz", " nHz", " uHz", " mHz",
                                                  " Hz",  " kHz", " MHz", " GHz", " THz"};

// A "?" button whose click shows the text in the main window's hint balloon.
QToolButton* Help(QWidget* parent, const char* name, const char* text);
// A caption at its place, its font made smaller, as far as needed, for it to show whole.
QLabel* Label(QWidget* parent, const char* name, const char* text, QRect at);

// The patterns by size: the first above 10, the second above 1, the third above 0.1, else the
// last.
QString ByMagnitude(double v, const char* above10, const char* above1, const char* above01,
                    const char* rest);
// The value with "0" and "dB".
QString Db(double db);

CCircuitProject* WorkspaceProject();

// The input and output lists both hold the nets, each its node selected (else its first item).
void FillNodePair(QComboBox& input, QComboBox& output, const QStringList& nets,
                  const CString& inputNode, const CString& outputNode);
// The chart's picture (at least 400 by 300) into a PNG file the user names, the proposed name
// given; a file that cannot be written is said in an error box.
void SaveChartImage(charts::CChart& chart, const char* proposedName);
// The range spin of a reading in percent (from the lowest to 100) or in dB (-200 to 0), set to
// the range rounded, and its units label "%" or "dB".
void ShowRangeSpin(QLabel& units, QSpinBox& spin, bool percentage, int lowestPercent,
                   double range);

// "%f" when its six decimals give the value back, else "%.6e" (a microvolt test level would
// be written 0.000000).
std::string SourceNumber(double v);

// A test run of an instrument's own on the workspace's active project, in its steps.
class TestRun {
 public:
  // The active project and its simulation interface; none without them (Ready() false).
  TestRun();
  bool Ready() const { return m_project && m_simIF; }
  CCircuitProject* Project() const { return m_project; }
  CSimIF* SimIF() const { return m_simIF; }
  // The project's live session stopped, the instrument its running test instrument.
  void Begin(ProjectInstrument& instrument);
  // The circuit without a source between the node and ground, from the project's first
  // schematic with a control; empty without one.
  CString BodyWithoutSourceAt(std::string_view node) const;
  // The project's current analysis becomes the interface's private transient with these
  // times, without initial conditions.
  void UseTransient(double start, double maxStep, double printStep, double stop);
  // Every analysis of the project switched off for the test (none adds its lines to the
  // deck); Run switches back on the ones that were on.
  void SwitchAnalysesOff();
  // The deck run as the interface's instrument test; then the paused run kept, or the test
  // mark cleared, the run buttons idle and the project's analysis given back.
  void Run(const std::string& deck);

 private:
  CCircuitProject* m_project = nullptr;
  CSimIF* m_simIF = nullptr;
  CSimulation* m_previous = nullptr;
  // The analyses that were on before SwitchAnalysesOff, and the initial-condition settings.
  std::vector<CSimulation*> m_wereOn;
  bool m_switchedOff = false, m_useIC = false, m_useNodeset = false;
};

}  // namespace testrun
}  // namespace zantrax
