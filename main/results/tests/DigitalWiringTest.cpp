// Results documents come with their digital results, and the expected signals of a run make
// the signals of its digital parts there through the application.
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/testing/FakeServices.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

// An application that keeps the results code's own digital part signals.
class PlainApp final : public CResultApp {
 public:
  int GetSelectionThickness() const override { return 2; }
  ColorRef GetBackgroundColor() const override { return Rgb(255, 255, 255); }
  bool IsNetworkAnalyzerRun() const override { return false; }
  bool HasWorkspace() const override { return false; }
  // The application offers no project, so the tests hand theirs over through simIF or as an
  // argument.
  int GetProjectCount() const override { return 0; }
  CResultProject* GetProject(int) const override { return nullptr; }
  CResultProject* GetActiveProject() const override { return nullptr; }
  void CloseSessionGraphs(CRunSession*) override {}
};

class DigitalWiring : public ::testing::Test {
 protected:
  // There is no document in this fixture: each test makes its own after the context, project and
  // template are linked.
  DigitalWiring() {
    ResultsContext::Get().app = &app;
    simIF.project = &project;
    project.digitalTemplate = &tmpl;
  }
  // Cleared before app is destroyed, as the shared context lives on into the next test.
  ~DigitalWiring() override { ResultsContext::Get().app = nullptr; }

  PlainApp app;
  FakeProject project;
  FakeSimIF simIF;
  CDigSimResTemplate tmpl;
};

TEST_F(DigitalWiring, ResultsDocumentHasItsDigitalDocument) {
  // No digital document is set by hand here; the constructor has to make it and link it to the
  // parent and the project.
  CSimResParent* doc = new CSimResParent(ResultType::kTransient, -1, 0, nullptr, &simIF);
  doc->Retain();
  ASSERT_NE(doc->m_digitalDoc, nullptr);
  CDigitalSimResDoc* digital = doc->m_digitalDoc->AsDigitalSimResDoc();
  ASSERT_NE(digital, nullptr);
  EXPECT_EQ(digital->GetParent(), doc);
  EXPECT_EQ(digital->GetProject(), &project);
  // A digital signal added to the results document lands in its digital document.
  auto* q = new TDigitalSignal;
  q->SetTitle("q");
  EXPECT_EQ(doc->AddSignal(q), 0);
  EXPECT_EQ(digital->FindSignal("q"), q);
  // Drops the test's only count, so neither digital nor q is used after this.
  doc->Release();
}

TEST_F(DigitalWiring, RunOfADigitalPortMakesItsSignals) {
  auto* analysis = new FakeAnalysis;
  analysis->useCircuitVariables = true;
  simIF.SetAnalysis(ResultType::kTransient, analysis);
  // A port with three nodes gives one bus named after the part and one signal for each node.
  ResultPart counter{
      .name = "U2", .spiceName = "a_u2", .nodes = {"q0", "q1", "q2"}, .isDigitalPort = true};
  ResultPart marker{.name = "M1", .spiceName = "m1", .nodes = {"clk"}, .isDigitalMarker = true};
  project.parts = {counter, marker};
  CSimResParent* doc = new CSimResParent(ResultType::kTransient, -1, 0, analysis, &simIF);
  doc->Retain();
  // The preparation makes a digital document when the results document has none.
  doc->SetDigitalDoc(nullptr);
  doc->GetSimResult()->ResetSignals(&project);
  ASSERT_NE(doc->m_digitalDoc, nullptr);
  CDigitalSimResDoc* digital = doc->m_digitalDoc->AsDigitalSimResDoc();
  ASSERT_NE(digital, nullptr);
  EXPECT_EQ(digital->GetParent(), doc);
  TDigitalSignal* bus = digital->FindSignal("u2");
  ASSERT_NE(bus, nullptr);
  EXPECT_EQ(bus->m_width, 3);
  EXPECT_EQ(bus->m_busForm, 1);
  EXPECT_EQ(bus->m_members, (std::vector<CString>{"q0", "q1", "q2"}));
  for (int k = 0; k < 3; ++k) {
    // Each bit is a signal of its own that names the bus as its parent and holds its place in it:
    // q1 has position 1, following the order of the part's nodes.
    TDigitalSignal* bit = digital->FindSignal(bus->m_members[static_cast<std::size_t>(k)]);
    ASSERT_NE(bit, nullptr);
    EXPECT_TRUE(bit->HasParent(*bus));
    EXPECT_EQ(bit->m_bitPositions, std::vector<std::int16_t>{static_cast<std::int16_t>(k)});
  }
  TDigitalSignal* m1 = digital->FindSignal("m1");
  ASSERT_NE(m1, nullptr);
  EXPECT_EQ(m1->m_width, 1);
  // A marker on one node has no members, and its net "clk" gets no signal of its own.
  EXPECT_TRUE(m1->m_members.empty());
  // The five are u2, q0, q1, q2 and m1.
  EXPECT_EQ(digital->GetSignalCount(), 5);
  // A second preparation finds them again.
  doc->GetSimResult()->ResetSignals(&project);
  EXPECT_EQ(digital->GetSignalCount(), 5);
  EXPECT_EQ(bus->m_parents.size(), 0u);
  // The link to the bus is not added a second time when the signals are prepared again.
  EXPECT_EQ(digital->FindSignal("q0")->m_parents.size(), 1u);
  doc->Release();
}

TEST_F(DigitalWiring, MeterTakesTheTemplateLook) {
  CDigitalSimResDoc saved;
  TDigitalSignal* look = saved.AddSignal("clk", 1, false, -1, true);
  look->color = Rgb(3, 2, 1);
  look->m_inverted = 1;
  // The look has to be in the template before the meter is added, since a new signal takes it over
  // when it is made.
  tmpl.SaveFrom(saved);
  // This document starts without a project. AddMeterToDigitalSignalList sets the one it is given,
  // and through it the signal finds the template.
  CDigitalSimResDoc doc;
  TDigitalSignal* clk = AddMeterToDigitalSignalList(doc, &project, "clk", 1, {"clk"}, false);
  ASSERT_NE(clk, nullptr);
  EXPECT_EQ(clk->color, Rgb(3, 2, 1));
  EXPECT_EQ(clk->m_inverted, 1);
  EXPECT_EQ(doc.GetProject(), &project);
}

}  // namespace
