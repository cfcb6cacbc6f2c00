// Initial plots in the program: after a DC sweep over two sources has run on ngspice (its
// second value of the outer source beginning a nested run), the control's
// CreateInitialPlotsForCircuit rebuilds the results from the circuit's nodes and meters, once
// per setting of the project's mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RCRunSupport.h"
#include "SchematicEvents.h"
#include "TSchematicForm.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using platform::automation::Args;
using platform::automation::Variant;

// The RC circuit's control now answers a circuit of two swept sources, an ammeter (its
// zero-volt source VAM1) and a voltage probe on "out". The interface's DC line sweeps one
// source; the sweep over both comes with the circuit's text, as the engine runs any line.
class InitialPlotsRuns : public RCTransientRuns {
 protected:
  void SetUp() override {
    RCTransientRuns::SetUp();
    if (HasFatalFailure()) return;
    doc = project->m_schematics.Get(0);
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(doc->Ctl(), nullptr);
    control = dynamic_cast<platform::automation::ScriptedControl*>(doc->Ctl()->control());
    ASSERT_NE(control, nullptr);
    control->Answer(Id("GetDeckBody"),
                    Variant(std::string("V1 in 0 DC 0\r\nV2 b 0 DC 0\r\nR1 in out 1k\r\n"
                                        "R2 out b 1k\r\nVAM1 out m 0\r\nR3 m 0 1k\r\n"
                                        ".dc V1 0 1 0.5 V2 0 1 1\r\n")));
    ScriptLists(*control, {"0", "in", "out", "b", "m"}, {"V1", "V2", "R1", "R2", "AM1", "VP1"});
    auto is = [this](const char* method, std::string part) {
      control->Answer(Id(method), [part](const Args& a) {
        return Variant(static_cast<std::int16_t>(a.Text(0) == part ? 1 : 0));
      });
    };
    is("IsAmmeter", "AM1");
    is("IsVoltageProbe", "VP1");
    is("IsVSource", "V1");
    control->Answer(Id("GetProbeText"), Variant(std::string("v(out)")));
    control->Answer(Id("GetPartSpiceName"), [](const Args& a) {
      return Variant(a.Text(0) == "AM1" ? std::string("VAM1") : a.Text(0));
    });
    simIF->SetTranEnabled(false);
    simIF->SetDCEnabled(true);
    dc = simIF->GetAnalysis(1);
    ASSERT_EQ(dc->ReadControlLine("V1 0 1 0.5"), 1);
    dc->perRunInstrumentSignals = true;
  }
  void Raise(platform::automation::DispId id) {
    auto* form = dynamic_cast<zantrax::TSchematicForm*>(doc->GetSchematicForm());
    ASSERT_NE(form, nullptr);
    for (const auto& b : zantrax::shell::SchematicEventBindings())
      if (b.id == id) {
        platform::automation::EventArgs none({});
        b.handle(*form, none);
        return;
      }
    ADD_FAILURE() << "event " << id << " is not bound";
  }

  zantrax::CCktDoc* doc = nullptr;
  platform::automation::ScriptedControl* control = nullptr;
  zantrax::CSimulation* dc = nullptr;
};

TEST_F(InitialPlotsRuns, AfterASweepOverTwoSourcesTheInitialPlotsComeFromTheCircuitOnce) {
  form->RunBatchClick();
  zantrax::CSimulationResult* r = simIF->FindSimulationResult(21);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->m_runs, 2) << "the outer source's second value began a nested run";
  ASSERT_NE(r->FindSignal("v(out)"), nullptr);

  // The control asks for the initial plots: the results take the circuit's nodes and meters.
  ASSERT_EQ(project->m_initialPlotsMark, 1);
  Raise(52);
  EXPECT_EQ(project->m_initialPlotsMark, 0);
  std::vector<std::string> titles;
  for (zantrax::TQVSignal* s : r->m_signals)
    if (s) titles.emplace_back(s->GetFullTitle());
  EXPECT_EQ(titles,
            (std::vector<std::string>{"v(in)", "v(out)", "v(b)", "v(m)", "i(v1)", "i(am1)"}));
  EXPECT_EQ(r->m_spiceMap.at("i(vam1)"), r->FindSignal("i(am1)")->GetId());
  EXPECT_TRUE(r->FindSignal("i(am1)")->display);
  EXPECT_FALSE(r->FindSignal("i(v1)")->display);

  // Marked again by the control, asked again: the same signals, made anew.
  Raise(40);
  EXPECT_EQ(project->m_initialPlotsMark, 1);
  Raise(52);
  EXPECT_EQ(r->GetSignalCount(), static_cast<int>(titles.size()));
  for (const std::string& m : platform::testing::Messages().Texts()) ADD_FAILURE() << m;
}

}  // namespace
}  // namespace zxtest
