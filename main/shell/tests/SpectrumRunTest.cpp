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

#include "ProjectSimIfBinding.h"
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

// Adds to the running program a way to open the circuit from a private copy, so that nothing done
// to the project reaches the test data.
class SpectrumRuns : public RealProgram {
 protected:
  // The rectifier's circuit file, opened as the program opens a circuit file.
  zantrax::CCircuitProject* OpenRectifier() {
    const std::filesystem::path dir = TestDir() / "spectrum";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "half_wave_rectifier.ckt";
    // Without overwrite_existing, a copy left by an earlier run in the same directory would make
    // copy_file throw.
    std::filesystem::copy_file(DataPath("half_wave_rectifier.ckt"), file,
                               std::filesystem::copy_options::overwrite_existing);
    // A refused file gives null, which the test asserts on before using the project.
    if (!app().OpenSchematicFile(nullptr, file.string(), {}, {}, {}, false, true)) return nullptr;
    return workspace().GetActiveProject();
  }
};

TEST_F(SpectrumRuns, TheFftButtonMakesTheSpectrumOfARunsPlot) {
  zantrax::CCircuitProject* project = OpenRectifier();
  ASSERT_NE(project, nullptr);
  // Drops what opening the file may have reported, so that the loop after the run lists only
  // messages from the set-up and the run itself.
  Messages().Clear();
  zantrax::SchematicForm* schematic = project->GetSchematicForm(0);
  ASSERT_TRUE(schematic && schematic->m_ctl);
  schematic->m_ctl.SetParamValue("V1", "va", "1", 1);
  schematic->m_ctl.SetParamValue("V1", "freq", "1k", 1);
  // The quotes are part of the text searched for, so a value such as "11k" would not pass as "1k".
  // This confirms that the control took the value before the run depends on it.
  ASSERT_NE(std::string(schematic->m_ctl.GetParamValue("V1", "freq")).find("\"1k\""),
            std::string::npos);
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  simIF->SetTranEnabled(true);
  // Index 3 is the transient analysis, the same number that the graph search below compares with
  // m_analysisKind. The 10 ms run holds ten periods of the 1 kHz source.
  zantrax::CSimulation* tran = simIF->GetAnalysis(3);
  tran->SetParamByKeyword("tstep", "10u");
  tran->SetParamByKeyword("tstop", "10m");
  tran->SetParamByKeyword("tmax", "10u");
  form->RunBatchClick();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  Messages().Clear();

  // The loop has no break, so with several transient Cartesian graphs the last one is used. Empty
  // entries and documents that are not graphs are passed over.
  CGraphDoc* graph = nullptr;
  for (zantrax::ProjectGraphDoc* g : project->m_graphDocs)
    if (CGraphDoc* d = g ? g->AsGraphDoc() : nullptr;
        d && d->m_graphType == CGraphDoc::kCartesian && d->m_analysisKind == 3)
      graph = d;
  ASSERT_NE(graph, nullptr);
  auto* source = dynamic_cast<GraphWindow*>(graph->m_graphForm);
  ASSERT_NE(source, nullptr);
  // Plots v(in) only if the run has not already done so, which avoids a second plot of the same
  // signal.
  if (!graph->FindSignal("v(in)", 0)) CGraphDoc::ShowOrPlotSignal(graph, "v(in)", "v(in)", false, true);
  ASSERT_NE(graph->FindSignal("v(in)", 0), nullptr);
  graph->m_selectedPlot = -1;
  source->SelectChartSeries(source->FindSeries("v(in)"));
  QTest::mouseClick(source->CurrentChart(), Qt::LeftButton, {}, QPoint(4, 4));
  // Lets events queued by the selection and the click be handled before the button's enabled state
  // is read.
  QApplication::processEvents();

  auto* fft = form->findChild<QToolButton*>("SpeedButtonFFT");
  ASSERT_NE(fft, nullptr);
  ASSERT_TRUE(fft->isEnabled());
  // None of the expected values is negative, so if the form never appears these stay at -1 and the
  // checks after the click fail.
  double start = -1, end = -1, fundamental = -1;
  QString intervals;
  // Set up before the click that opens the form. The start, end and interval count are read before
  // anything in the form is touched, so they are its own defaults; the fundamental is read after
  // the check box is clicked. A dialog of another type makes the reference cast throw.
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
  // The count before the click is also the index at which the new graph is expected, which is why
  // the count is asserted to have grown by exactly one before Get(before) is called.
  const int before = project->m_graphDocs.Count();
  QTest::mouseClick(fft, Qt::LeftButton);
  QApplication::processEvents();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_DOUBLE_EQ(start, 0.0);
  EXPECT_NEAR(end, 10e-3, 1e-12);
  EXPECT_EQ(intervals, "512");
  // The run's tmax is 10 us, and 1 / 10 us = 100000 Hz.
  EXPECT_NEAR(fundamental, 100000, 1e-6) << "1 / tmax";
  ASSERT_EQ(project->m_graphDocs.Count(), before + 1);

  CGraphDoc* spectrum = project->m_graphDocs.Get(before)->AsGraphDoc();
  ASSERT_NE(spectrum, nullptr);
  EXPECT_EQ(spectrum->m_graphType, CGraphDoc::kSpectrum);
  auto* window = dynamic_cast<GraphWindow*>(spectrum->m_spectrumForm);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible()) << "its tab is the active one";
  const auto& f = window->SpectrumAnalyzer1.Frequencies();
  const auto& a = window->SpectrumAnalyzer1.Amplitudes();
  ASSERT_EQ(f.size(), 1025u);
  // 1024 samples over 10 ms: points every 50 Hz; the source reads 1 V at 1 kHz and every
  // point above 1.5 kHz stays 40 dB below.
  double peak = 0, peakAt = 0, above = 0;
  // Points from 1 kHz to 1.5 kHz are left out of the second maximum, since the foot of the peak
  // spreads over its neighbours.
  for (std::size_t i = 0; i < f.size(); ++i) {
    if (a[i] > peak) peak = a[i], peakAt = f[i];
    if (f[i] > 1500) above = std::max(above, a[i]);
  }
  // With points every 50 Hz, 1 kHz falls on a point itself, so the frequency can be compared
  // almost exactly.
  EXPECT_NEAR(peakAt, 1000.0, 1e-9);
  EXPECT_NEAR(peak, 1.0, 0.01);
  // 0.01 against a peak of 1 V is the 40 dB.
  EXPECT_LT(above, 0.01);
  QTest::mouseClick(window->ButtonTime, Qt::LeftButton);
  EXPECT_TRUE(window->SignalChart1->isVisible());
  EXPECT_EQ(window->Series2->Count(), 1024);
  // Equal lengths show that the source signal still has one value per time point of the run and
  // was not replaced by the 1024 resampled values.
  EXPECT_EQ(graph->FindSignal("v(in)", 0)->GetLength(),
            graph->GetIndexSignal()->GetLength()) << "the source keeps its plots";
}

}  // namespace
}  // namespace zxtest
