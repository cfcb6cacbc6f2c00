/*
 * Builds small frame widgets, formats readings and source values, and drives a test simulation on
 * the active project. A TestRun notes the project's current analysis when constructed, and its
 * steps then change state that the project shares: the running instrument, the enabled analyses
 * and the current analysis. Run comes last, because it runs the deck and puts back what was
 * recorded, except that a paused run keeps the test's analysis current. Without a project and its
 * simulation interface the steps do nothing.
 */
#include "TestRunFrames.h"

#include "ViewParts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QRect>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/Messages.h"
#include "zantrax/instrument_views/EmbeddedVis.h"
#include "zantrax/analyses/SimIF.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/instrument_views/InstrumentFrameBase.h"
#include "zantrax/instrument_views/InstrumentViewsContext.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zantrax::testrun {

QToolButton* Help(QWidget* parent, const char* name, const char* text) {
  QToolButton* b = FrameButton(parent, name, "?", kQuickHelpHint);
  ShowHintOnClick(b, text);
  return b;
}

QLabel* Label(QWidget* parent, const char* name, const char* text, QRect at) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(name);
  label->setGeometry(at);
  QFont font = label->font();
  // Shrinks by half a point at a time until the text fits or the size reaches 6 points, so a very
  // long caption can still be cut off. A place of zero width leaves the font alone.
  while (at.width() > 0 && font.pointSizeF() > 6 &&
         QFontMetrics(font).horizontalAdvance(label->text()) > at.width()) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
  }
  return label;
}

QString ByMagnitude(double v, const char* above10, const char* above1, const char* above01,
                    const char* rest) {
  // The comparisons are strict, so exactly 10 takes the above1 pattern and exactly 0.1 the last
  // one. Negative values take the last one too, whatever their size.
  const char* format = v > 10 ? above10 : v > 1 ? above1 : v > 0.1 ? above01 : rest;
  return charts::FormatValue(v, QString::fromLatin1(format));
}

QString Db(double db) { return charts::FormatValue(db, "0") + "dB"; }

CCircuitProject* WorkspaceProject() { return ActiveDisplayProject(); }

std::string SourceNumber(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%f", v);
  // Reading the text back shows whether anything was lost: 0.25 returns as 0.250000 and is kept,
  // while 0.0000015 does not survive six decimals and becomes 1.500000e-06. A huge value cut short
  // by the buffer also fails this test and gets the exponent form.
  if (std::strtod(text, nullptr) == v) return text;
  std::snprintf(text, sizeof text, "%.6e", v);
  return text;
}

void FillNodePair(QComboBox& input, QComboBox& output, const QStringList& nets,
                  const CString& inputNode, const CString& outputNode) {
  for (QComboBox* box : {&input, &output}) {
    box->clear();
    box->addItems(nets);
  }
  SelectComboItem(&input, QString::fromStdString(std::string(inputNode)));
  SelectComboItem(&output, QString::fromStdString(std::string(outputNode)));
}

void SaveChartImage(charts::CChart& chart, const char* proposedName) {
  AppServices* app = App();
  if (!app) return;
  const std::optional<std::string> file =
      app->RunSaveDialog("PNG image (*.png)|*.png", "png", proposedName, false);
  // Without a file name from the dialog nothing is rendered or written.
  if (!file) return;
  // Each side has its own minimum: a chart 250 wide and 500 high is rendered 400 by 500.
  const QImage image =
      chart.RenderImage(std::max(chart.width(), 400), std::max(chart.height(), 300));
  if (!image.save(QString::fromStdString(*file), "PNG"))
    platform::ShowMessage("The chart could not be saved to " + *file, "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
}

void ShowRangeSpin(QLabel& units, QSpinBox& spin, bool percentage, int lowestPercent,
                   double range) {
  units.setText(percentage ? "%" : "dB");
  if (percentage)
    spin.setRange(lowestPercent, 100);
  else
    spin.setRange(-200, 0);
  // The range is set first because the spin box clamps a value to its current limits. A range of
  // -62.6 dB shows as -63, and 0.4 percent rounds to 0 and is then raised to lowestPercent if that
  // is higher.
  spin.setValue(static_cast<int>(std::lround(range)));
}

namespace {

// Gives up to nine significant digits and drops trailing zeros, so 0.005 becomes 0.005 and not
// 0.005000000.
std::string Number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.9g", v);
  return text;
}

}  // namespace

// The current analysis is noted here, before UseTransient can replace it, so that Run can give it
// back.
TestRun::TestRun() : m_project(WorkspaceProject()) {
  m_simIF = m_project ? dynamic_cast<CSimIF*>(m_project->GetProjectSimIF()) : nullptr;
  SimIfProject* run = m_simIF ? m_simIF->GetSimIfProject() : nullptr;
  m_previous = run ? run->GetCurrentAnalysis() : nullptr;
}

void TestRun::Begin(ProjectInstrument& instrument) {
  if (!Ready()) return;
  if (m_project->IsInActiveSession())
    if (AppServices* app = App()) app->StopLiveSession();
  m_project->m_runningInstrument = &instrument;
}

CString TestRun::BodyWithoutSourceAt(std::string_view node) const {
  if (!Ready()) return {};
  for (int i = 0; i < m_project->m_schematics.Count(); ++i) {
    CCktDoc* doc = m_project->m_schematics.Get(i);
    SchematicControl* ctl = doc ? doc->Ctl() : nullptr;
    if (!ctl || !*ctl) continue;
    // The document's circuit is selected before its control is asked for the deck. The first
    // usable control ends the search, even if the body it returns is empty.
    doc->SelectCircuit();
    return ctl->GetDeckBodyNoSourceAtNodes(node, "0", 1, m_simIF->GetGenerateCurrents() ? 1 : 0,
                                           0, 1, 0);
  }
  return {};
}

void TestRun::UseTransient(double start, double maxStep, double printStep, double stop) {
  if (!Ready()) return;
  SimIfProject* run = m_simIF->GetSimIfProject();
  CSimulation* transient = m_simIF->GetInstrumentTransient();
  if (!run || !transient) return;
  // This replaces the project's current analysis until Run restores the one noted by the
  // constructor.
  run->SetCurrentAnalysis(transient);
  transient->SetParamByKeyword("tstart", Number(start));
  transient->SetParamByKeyword("tmax", Number(maxStep));
  transient->SetParamByKeyword("tstep", Number(printStep));
  transient->SetParamByKeyword("tstop", Number(stop));
  transient->SetParamByKeyword("uic", "FALSE");
  if (AppServices* app = App()) app->ResetCompletedRuns();
}

void TestRun::SwitchAnalysesOff() {
  if (!Ready()) return;
  // The candidates come from three sources that may overlap, so the search in m_wereOn keeps an
  // analysis from being recorded twice. Recording has to precede DisableAllSimulations, since
  // afterwards the enabled flags no longer tell which ones the user had on.
  std::vector<CSimulation*> all = m_simIF->ListedAnalyses();
  for (int kind = 0; kind < m_simIF->GetKindCount(); ++kind) all.push_back(m_simIF->GetAnalysis(kind));
  all.push_back(m_simIF->GetInstrumentTransient());
  for (CSimulation* a : all)
    if (a && a->m_outputs.enabled &&
        std::find(m_wereOn.begin(), m_wereOn.end(), a) == m_wereOn.end())
      m_wereOn.push_back(a);
  m_useIC = m_simIF->m_useIC;
  m_useNodeset = m_simIF->m_useNodeset;
  m_switchedOff = true;
  m_simIF->DisableAllSimulations();
}

void TestRun::Run(const std::string& deck) {
  if (!Ready()) return;
  SimIfProject* run = m_simIF->GetSimIfProject();
  // The marks are set before the deck runs, so that they hold during the run.
  m_simIF->m_distortionMeterRun = true;
  m_simIF->m_plotterRun = false;
  if (AppServices* app = App()) app->ResetCompletedRuns();
  m_simIF->RunAnalysisWithBody(deck, true);
  // State 1 is handled as a pause: the distortion meter mark and the test's analysis stay in
  // place. In the other case the mark is cleared and m_previous becomes current again.
  if (run && run->GetRunState() == 1) {
    // The session showed the paused run buttons when the engine paused.
    run->MarkPaused();
  } else {
    m_simIF->m_distortionMeterRun = false;
    if (AppServices* app = App()) app->ShowIdleState();
    if (run) run->SetCurrentAnalysis(m_previous);
  }
  if (m_switchedOff) {
    // The test's own analyses off again, the user's back on as they were.
    m_simIF->DisableAllSimulations();
    for (CSimulation* a : m_wereOn) a->m_outputs.enabled = true;
    m_simIF->m_useIC = m_useIC;
    m_simIF->m_useNodeset = m_useNodeset;
    if (AppServices* app = App()) app->ShowIdleState();
  }
}

}  // namespace zantrax::testrun
