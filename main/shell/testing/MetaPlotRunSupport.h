#pragma once
// The program as shipped with a swept RC transient, for the meta-plot run tests: a
// 1 V step into R1 and C1 (1 uF) drawn from the starter parts, ".tran 10u 1m", R1 swept 1k, 2k,
// 3k by the sweep runner on ngspice, the sweep's graph active.
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "RealEngineSupport.h"
#include "StarterProgramFixture.h"
#include "SweepDriving.h"
#include "zantrax/grapheditors/EditPlotsForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {

class SweptRCProgram : public StarterProgram {
 protected:
  void SetUp() override {
    StartActive(true);
    if (HasFatalFailure()) return;
    QTest::mouseMove(Port(), QPoint(1, 1));
    v = PlaceNext("Pulse_Voltage_Source");
    r = PlaceNext("Resistor_generic");
    c = PlaceNext("Capacitor_generic");
    Next();  // the ground clear of the capacitor's second pin
    g = PlaceNext("Ground");
    ASSERT_FALSE(v.empty() || r.empty() || c.empty() || g.empty());
    const std::string text = Wired(Text(), {{"in", {v + ":+", r + ":1"}},
                                            {"out", {r + ":2", c + ":1"}},
                                            {"0", {v + ":-", g + ":g", c + ":2"}}});
    ASSERT_FALSE(text.empty());
    LoadCircuit(*form, Form(), text);
    Form()->Document()->SelectCircuit();
    // A step from 0 to 1 V at 0 that lasts past the run.
    Ctl()->SetParamValue(v, "v2", "1", 1);
    Ctl()->SetParamValue(v, "pw", "1", 1);
    Ctl()->SetParamValue(v, "period", "2", 1);
    project = Form()->Document()->GetProject();
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetEngine(&engine);
    simIF->SetOpEnabled(false);
    zantrax::CSimulation* tran = simIF->GetAnalysis(3);
    tran->SetParamByKeyword("tstep", "10u");
    tran->SetParamByKeyword("tstart", "0");
    tran->SetParamByKeyword("tstop", "1m");
    tran->SetParamByKeyword("tmax", "10u");
    SweepResistorOneToThreeK(*project, *tran, r);
    if (HasFatalFailure()) return;
    form->resize(1200, 800);
    form->RunBatchClick();
    FailOnMessages();
    for (zantrax::ProjectGraphDoc* p : project->m_graphDocs)
      if (zantrax::CGraphDoc* doc = p ? p->AsGraphDoc() : nullptr;
          doc && doc->m_graphType == zantrax::CGraphDoc::kCartesian && doc->m_analysisKind == 3)
        if (auto* w = dynamic_cast<zantrax::GraphWindow*>(doc->m_graphForm)) window = w;
    ASSERT_NE(window, nullptr) << "the sweep's graph";
    graph = window->Document();
    window->MakeActiveView();
    window->Activate(true);
    ASSERT_EQ(zantrax::ActiveGraphWindow(), window);
  }
  void TearDown() override {
    StarterProgram::TearDown();
    ipc_stop();
  }

  zantrax::TEditPlotsForm* OpenEditor() {
    QTest::mouseClick(form->btnEditPlots, Qt::LeftButton);
    return dynamic_cast<zantrax::TEditPlotsForm*>(form->SideForm(10));
  }
  // v() of the net between R1 and C1, by its name in R1's deck line.
  std::string Out() {
    const std::string deck = std::string(simIF->GetNetlist());
    const std::size_t at = deck.find("\nR1 ");
    const std::size_t end = deck.find_first_of("\r\n", at + 1);
    const std::vector<std::string> words =
        at == std::string::npos ? std::vector<std::string>{}
                                : platform::Words(std::string_view(deck).substr(at + 1, end - at - 1));
    return words.size() < 3 ? std::string("v(?)") : "v(" + words[2] + ")";
  }

  std::string v, r, c, g;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  zantrax::GraphWindow* window = nullptr;
  zantrax::CGraphDoc* graph = nullptr;
  PassedOnEngine engine;
};

}  // namespace zxtest
