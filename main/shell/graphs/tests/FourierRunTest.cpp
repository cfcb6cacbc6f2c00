// A spectrum graph made in the program as shipped: a 1 V 1 kHz sine source V1 driving 1 kOhm
// (the half-wave rectifier circuit with its source set so through the schematic control) runs
// through the engine library on ngspice; SpeedButtonFFT on its transient graph opens the
// Fourier form over v(in), and OK opens the spectrum tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "EditGraphForm.h"
#include "ProjectSimIfBinding.h"
#include "Schematic_Graph.h"
#include "RealControlFixture.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/grapheditors/FourierForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/projects/Windows.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::CGraphDoc;
using zantrax::GraphWindow;
using zantrax::TFormFourier;

class SpectrumRuns : public RealProgram {
 protected:
  // The rectifier's circuit file, opened as the program opens a circuit file.
  zantrax::CCircuitProject* OpenRectifier() {
    const std::filesystem::path dir = TestDir() / "spectrum";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "half_wave_rectifier.ckt";
    std::filesystem::copy_file(DataPath("half_wave_rectifier.ckt"), file,
                               std::filesystem::copy_options::overwrite_existing);
    if (!app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) return nullptr;
    return workspace().GetActiveProject();
  }
  // The rectifier with its source at 1 V, 1 kHz run for 10 ms, and with AC too when asked;
  // false when the run reported anything.
  bool Run(zantrax::CCircuitProject* project, bool withAc) {
    zantrax::SchematicForm* schematic = project->GetSchematicForm(0);
    if (!schematic || !schematic->m_ctl) return false;
    schematic->m_ctl.SetParamValue("V1", "va", "1", 1);
    schematic->m_ctl.SetParamValue("V1", "freq", "1k", 1);
    EXPECT_NE(std::string(schematic->m_ctl.GetParamValue("V1", "freq")).find("\"1k\""),
              std::string::npos);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    if (!simIF) return false;
    simIF->SetTranEnabled(true);
    zantrax::CSimulation* tran = simIF->GetAnalysis(3);
    tran->SetParamByKeyword("tstep", "10u");
    tran->SetParamByKeyword("tstop", "10m");
    tran->SetParamByKeyword("tmax", "10u");
    if (withAc) {
      simIF->SetACEnabled(true);
      zantrax::CSimulation* ac = simIF->GetAnalysis(2);
      ac->SetParamByKeyword("step_by", "dec");
      ac->SetParamByKeyword("start", "10");
      ac->SetParamByKeyword("stop", "10k");
    }
    form->RunBatchClick();
    // The sine source has no AC magnitude: the sweep runs all the same, flat at zero, with the
    // run's note that says so. Only its axis matters here.
    bool quiet = true;
    for (const std::string& m : Messages().Texts())
      if (!withAc || m.find("no voltage or current source has been specified") == std::string::npos)
        ADD_FAILURE() << "message: " << m, quiet = false;
    Messages().Clear();
    return quiet;
  }
  // The run's cartesian graph of that analysis, showing v(in) selected, its window active.
  CGraphDoc* GraphOfVin(zantrax::CCircuitProject* project, int analysisKind) {
    CGraphDoc* graph = nullptr;
    for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
      if (CGraphDoc* d = g ? g->AsGraphDoc() : nullptr;
          d && d->m_graphType == CGraphDoc::kCartesian && d->m_analysisKind == analysisKind)
        graph = d;
    if (!graph) return nullptr;
    auto* source = dynamic_cast<GraphWindow*>(graph->m_graphForm);
    if (!source) return nullptr;
    if (!graph->FindSignal("v(in)", 0))
      CGraphDoc::ShowOrPlotSignal(graph, "v(in)", "v(in)", false, true);
    if (!graph->FindSignal("v(in)", 0)) return nullptr;
    graph->m_selectedPlot = -1;
    source->SelectChartSeries(source->FindSeries("v(in)"));
    QTest::mouseClick(source->CurrentChart(), Qt::LeftButton, {}, QPoint(4, 4));
    QApplication::processEvents();
    return graph;
  }

  zantrax::CircuitProjectSimIF* simIF = nullptr;
};

TEST_F(SpectrumRuns, TheFftButtonMakesTheSpectrumOfARunsPlot) {
  zantrax::CCircuitProject* project = OpenRectifier();
  ASSERT_NE(project, nullptr);
  Messages().Clear();
  ASSERT_TRUE(Run(project, false));
  // A spectrum template of transient results gives the new graph its settings.
  zantrax::ProjectGraphDoc* made = simIF->NewGraphTemplate(3, CGraphDoc::kSpectrum, 0);
  CGraphDoc* templ = made ? made->AsGraphDoc() : nullptr;
  ASSERT_NE(templ, nullptr);
  templ->m_backgroundColor = 0x336699;
  CGraphDoc* graph = GraphOfVin(project, 3);
  ASSERT_NE(graph, nullptr);
  EXPECT_NE(graph->m_backgroundColor, 0x336699u);

  auto* fft = form->findChild<QToolButton*>("SpeedButtonFFT");
  ASSERT_NE(fft, nullptr);
  ASSERT_TRUE(fft->isEnabled());
  double start = -1, end = -1, fundamental = -1;
  QString intervals;
  platform::testing::WhenShown([&](QDialog& d) {
    auto& f = dynamic_cast<TFormFourier&>(d);
    start = TFormFourier::EntryValue(*f.EditStart);
    end = TFormFourier::EntryValue(*f.EditEnd);
    intervals = f.ComboBoxNumIntervals->currentText();
    f.CheckBoxUseDefault->click();
    fundamental = TFormFourier::EntryValue(*f.EditFundamentalFreq);
    f.ComboBoxSignals->setCurrentText("v(in)");
    QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
  });
  const int before = project->m_graphDocs.Count();
  QTest::mouseClick(fft, Qt::LeftButton);
  QApplication::processEvents();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_DOUBLE_EQ(start, 0.0);
  EXPECT_NEAR(end, 10e-3, 1e-12);
  EXPECT_EQ(intervals, "512");
  EXPECT_NEAR(fundamental, 100000, 1e-6) << "1 / tmax";
  ASSERT_EQ(project->m_graphDocs.Count(), before + 1);

  CGraphDoc* spectrum = project->m_graphDocs.Get(before)->AsGraphDoc();
  ASSERT_NE(spectrum, nullptr);
  EXPECT_EQ(spectrum->m_graphType, CGraphDoc::kSpectrum);
  EXPECT_EQ(spectrum->GetProject(), project);
  EXPECT_EQ(std::string(spectrum->GetTitle()), "half_wave_rectifier-Transient-0-Table");
  // Its tab is named by its title, not counted as "graph (N)".
  auto* sheet = dynamic_cast<zantrax::TTabSheet*>(spectrum->GetTabSheet());
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->Caption().toStdString(), std::string(spectrum->GetTitle()));
  EXPECT_EQ(spectrum->m_backgroundColor, 0x336699u) << "the template's settings";
  auto* window = dynamic_cast<GraphWindow*>(spectrum->m_spectrumForm);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible()) << "its tab is the active one";
  const auto& f = window->SpectrumAnalyzer1.Frequencies();
  const auto& a = window->SpectrumAnalyzer1.Amplitudes();
  ASSERT_EQ(f.size(), 1025u);
  // 1024 samples over 10 ms: points every 50 Hz; the source reads 1 V at 1 kHz and every
  // point above 1.5 kHz stays 40 dB below.
  double peak = 0, peakAt = 0, above = 0;
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (a[i] > peak) peak = a[i], peakAt = f[i];
    if (f[i] > 1500) above = std::max(above, a[i]);
  }
  EXPECT_NEAR(peakAt, 1000.0, 1e-9);
  EXPECT_NEAR(peak, 1.0, 0.01);
  EXPECT_LT(above, 0.01);
  // The spectrum chart's hidden "Chart..." opens the graph options editor on that chart.
  ASSERT_FALSE(window->ButtonEditChart->isVisible());
  window->ButtonEditChart->click();
  QApplication::processEvents();
  auto* editor = dynamic_cast<zantrax::TFormEditGraph*>(form->SideForm(5));
  ASSERT_NE(editor, nullptr) << "no graph options editor";
  EXPECT_EQ(editor->Graph(), window);
  EXPECT_EQ(editor->Chart(), window->SpectrumChart1);
  QTest::mouseClick(window->ButtonTime, Qt::LeftButton);
  EXPECT_TRUE(window->SignalChart1->isVisible());
  EXPECT_EQ(window->Series2->Count(), 1024);
  EXPECT_EQ(graph->FindSignal("v(in)", 0)->GetLength(), graph->GetIndexSignal()->GetLength())
      << "the source keeps its plots";
}

// An AC sweep's graph has no sampling period of its own: the form offers no default.
TEST_F(SpectrumRuns, AnAcSweepGivesNoDefaultPeriod) {
  zantrax::CCircuitProject* project = OpenRectifier();
  ASSERT_NE(project, nullptr);
  Messages().Clear();
  ASSERT_TRUE(Run(project, true));
  CGraphDoc* graph = GraphOfVin(project, 2);
  ASSERT_NE(graph, nullptr) << "the AC graph";
  auto* fft = form->findChild<QToolButton*>("SpeedButtonFFT");
  ASSERT_NE(fft, nullptr);
  ASSERT_TRUE(fft->isEnabled());
  double period = -1, start = -1, end = -1, fundamental = -1;
  bool defaultEnabled = true;
  platform::testing::WhenShown([&](QDialog& d) {
    auto& f = dynamic_cast<TFormFourier&>(d);
    period = f.m_defaultPeriod;
    defaultEnabled = f.CheckBoxUseDefault->isEnabled();
    start = TFormFourier::EntryValue(*f.EditStart);
    end = TFormFourier::EntryValue(*f.EditEnd);
    fundamental = TFormFourier::EntryValue(*f.EditFundamentalFreq);
    QTest::mouseClick(f.ButtonCancel, Qt::LeftButton);
  });
  const int before = project->m_graphDocs.Count();
  QTest::mouseClick(fft, Qt::LeftButton);
  QApplication::processEvents();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_EQ(period, 0.0);
  EXPECT_FALSE(defaultEnabled);
  EXPECT_NEAR(start, 10.0, 1e-9) << "the sweep's first frequency";
  EXPECT_NEAR(end, 10e3, 1e-6);
  EXPECT_NEAR(fundamental, 1.0 / (end - start), 1e-12) << "one over the window";
  EXPECT_EQ(project->m_graphDocs.Count(), before) << "Cancel makes nothing";
}

}  // namespace
}  // namespace zxtest
