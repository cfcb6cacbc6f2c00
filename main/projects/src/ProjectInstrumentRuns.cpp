// The project's instruments through a run: the new run, the netlist's sources, the sample
// period, the start of a transient run, its first block, its end and a pause.
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/simResDoc.h"

namespace zantrax {

void CCircuitProject::ResetInstrumentsForNewRun() {
  ForEachInstrument([](ProjectInstrument& i) { i.ResetForNewRun(); });
}

bool CCircuitProject::InstrumentsReportConflict() {
  // Every instrument is asked: each reports its own conflict as it answers.
  bool any = false;
  ForEachInstrument([&any](ProjectInstrument& i) { any = i.CheckSourceConflict() || any; });
  return any;
}

CString CCircuitProject::InstrumentSourceLines() {
  CString lines;
  ForEachInstrument([&lines](ProjectInstrument& i) {
    // The frequency plotter writes the sources of its own sweeps, not of this run.
    if (i.IsFreqSweep()) return;
    i.FrameToModel();
    lines += i.EmitSources();
  });
  return lines;
}

std::vector<double> CCircuitProject::InstrumentSourceFrequencies() {
  std::vector<double> frequencies;
  ForEachInstrument(
      [&frequencies](ProjectInstrument& i) { frequencies.push_back(i.GetSourceFrequency()); });
  return frequencies;
}

void CCircuitProject::SetInstrumentsSamplePeriod(double period) {
  ForEachInstrument([period](ProjectInstrument& i) {
    if (i.m_isAutoPeriod) i.SetSamplePeriod(period);
  });
  for (CCktDoc* s : m_schematics)
    if (s) s->SetMeterSamplePeriod(period);
}

void CCircuitProject::StartInstrumentsRun(CSimulationResult* result) {
  CSimResParent* doc = result ? result->GetDoc() : nullptr;
  ForEachInstrument([doc](ProjectInstrument& i) {
    if (!i.TakesTransientResults()) return;
    i.m_runResults = doc;
    i.ResetAtRunStart();
    i.ResetForNewRun();
  });
}

void CCircuitProject::EndInstrumentsRun() {
  ForEachInstrument([](ProjectInstrument& i) {
    if (i.TakesTransientResults()) i.EndRun();
  });
}

void CCircuitProject::PauseInstruments() {
  ForEachInstrument([](ProjectInstrument& i) { i.OnPause(); });
}

void CCircuitProject::CheckRunSignals(CSimulationResult* result) {
  BindResultsToMeters(result);
  m_showAllInstrumentsNext = true;
}

bool CCircuitProject::ShowsMeterValues() const {
  return m_showVoltage || m_showVoltageText || m_showCurrent || m_showCurrentText || m_showPower ||
         m_showPowerText || m_showMeterText;
}

}  // namespace zantrax
