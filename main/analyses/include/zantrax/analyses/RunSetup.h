#pragma once
// The project's run set-up around a simulation run: the highest source frequencies of the
// schematics and instruments, the step-ceiling check with its two questions, the default step
// ceiling after a schematic is opened, the hand-over of a new step ceiling to the interface and
// a running engine, the automatic sample period, the simulation mode of the schematics and the
// run state. The circuit project owns one; it reads and changes the project's interface.
#include <cstdint>
#include <string_view>
#include <vector>

#include "zantrax/analyses/SimIF.h"

namespace zantrax {

// What the run set-up reads of the project's instruments.
class RunSetupInstruments {
 public:
  // The source frequency of each instrument (0 for those without a source).
  virtual std::vector<double> SourceFrequencies() const { return {}; }
  // Every instrument that follows the project's sample period receives it.
  virtual void SetSamplePeriod(double period) { (void)period; }

 protected:
  ~RunSetupInstruments() = default;
};

class ProjectRunSetup {
 public:
  // None of the four is owned; instruments and app may be null.
  ProjectRunSetup(CSimIF& simIF, SimIfProject& project, RunSetupInstruments* instruments = nullptr,
                  SimIfApp* app = nullptr, SimIfEngine* engine = nullptr)
      : m_simIF(simIF),
        m_project(project),
        m_instruments(instruments),
        m_app(app),
        m_engine(engine) {}

  double GetMaxSchematicSourceFrequency();
  double GetMaxInstrumentSourceFrequency() const;
  void CheckStepCeiling();
  void SetStepCeilingFromSources();
  void SetStepParameters(double stepCeiling, std::string_view text);
  void UpdateSamplePeriod();
  void SetSimulationMode(std::uint8_t mode, bool skipSchematics);
  void SetRunState(std::uint8_t state) { m_project.SetRunState(state); }
  std::uint8_t GetRunState() const { return m_project.GetRunState(); }
  // The engine's present run belongs to the project.
  bool IsInActiveSession() const;

  // The sample period and its automatic switch are the project's own fields from now on
  // (until then the run set-up's below).
  void BindSamplePeriod(bool* autoSamplePeriod, double* samplePeriod) {
    m_auto = autoSamplePeriod ? autoSamplePeriod : &m_autoSamplePeriod;
    m_period = samplePeriod ? samplePeriod : &m_samplePeriod;
  }
  double GetSamplePeriod() const { return *m_period; }

  bool m_autoSamplePeriod = true;
  double m_samplePeriod = 0.0001;

 private:
  void UpdateStepCeiling(double stepCeiling, std::string_view text);

  CSimIF& m_simIF;
  SimIfProject& m_project;
  RunSetupInstruments* m_instruments;
  SimIfApp* m_app;
  SimIfEngine* m_engine;
  bool* m_auto = &m_autoSamplePeriod;
  double* m_period = &m_samplePeriod;
};

}  // namespace zantrax
