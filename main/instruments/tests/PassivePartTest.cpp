// The passive-part form's test instrument on AC results built as the engine library fills
// them: the frequency in the index signal, the node's complex voltage in a signal of its own.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "zantrax/instruments/PassivePart.h"
#include "zantrax/results/ResultTypes.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using zantrax::TPassivePartInstrument;

// Takes the form's place as the receiver of points and keeps them in order of arrival, so a test
// can check how many came as well as their values.
struct Points : zantrax::PassivePartPoints {
  std::vector<std::pair<double, double>> got;
  void AddPoint(double x, double y) override { got.emplace_back(x, y); }
};

// An AC result holding the frequency and the named complex signals, one row.
class AcRow {
 public:
  AcRow() {
    m_parent = new zantrax::CSimResParent(zantrax::ResultType::kAC, 0, 0, nullptr, nullptr);
    // This reference is given back by the Release in the destructor. Copying is deleted because a
    // second AcRow with the same pointer would release it twice.
    m_parent->Retain();
    Signal("frequency")->SetXAxis(true);
  }
  ~AcRow() { m_parent->Release(); }
  AcRow(const AcRow&) = delete;
  AcRow& operator=(const AcRow&) = delete;
  zantrax::CSimulationResult* Result() { return m_parent->GetSimResult(); }
  zantrax::TQVSignal* Signal(const std::string& name) {
    return Result()->FindOrCreateSignal(name, "", 0, false, false, 0);
  }
  // Marks the signal complex before writing the pair into the given row, counted from 0.
  void Set(const std::string& name, double re, double im, int row) {
    zantrax::TQVSignal* s = Signal(name);
    s->SetComplex(true);
    s->SetComplexAt(re, im, row);
  }

 private:
  zantrax::CSimResParent* m_parent = nullptr;
};

TEST(PassivePartInstrument, TheNodeNameMakesItsVoltageExpression) {
  TPassivePartInstrument plotter;
  EXPECT_EQ(plotter.m_nodeName, "");
  EXPECT_EQ(plotter.m_nodeExpr, "");
  // The mixed case shows that the name goes into the expression unchanged, with no folding to
  // lower case.
  plotter.SetNodeName("Out");
  EXPECT_EQ(plotter.m_nodeName, "Out");
  EXPECT_EQ(plotter.m_nodeExpr, "v(Out)");
  EXPECT_EQ(plotter.WriteText(), "");
  EXPECT_FALSE(plotter.TakesTransientResults());
}

TEST(PassivePartInstrument, ThePointIsTheNewestFrequencyAndTheMagnitudeOfTheNodeVoltage) {
  struct Case {
    const char* what;
    std::vector<std::string> signals;  // each set to (3, 4) in row 1, (1, 0) in row 0
    double y;                          // the magnitude read; < 0: no point
  };
  const Case cases[] = {
      {"the node's own signal", {"Out"}, 5.0},
      {"its voltage expression", {"v(Out)"}, 5.0},
      {"neither", {"v(other)"}, -1.0},
  };
  // Row 1 gives sqrt(3*3 + 4*4) = 5 at 1000, while row 0 would give 1 at 10, so reading the older
  // row fails both checks.
  for (const Case& c : cases) {
    AcRow ac;
    ac.Signal("frequency")->SetRealAt(10.0, 0);
    ac.Signal("frequency")->SetRealAt(1000.0, 1);
    for (const std::string& name : c.signals) {
      ac.Set(name, 1.0, 0.0, 0);
      ac.Set(name, 3.0, 4.0, 1);
    }
    Points form;
    TPassivePartInstrument plotter;
    // The instrument holds a plain pointer to the form, so form is declared first and outlives
    // plotter.
    plotter.m_form = &form;
    plotter.SetNodeName("Out");
    plotter.TakeValues(ac.Result());
    if (c.y < 0) {
      EXPECT_TRUE(form.got.empty()) << c.what;
      continue;
    }
    // ASSERT rather than EXPECT, since got[0] on an empty vector would be undefined behaviour.
    ASSERT_EQ(form.got.size(), 1u) << c.what;
    EXPECT_EQ(form.got[0].first, 1000.0) << c.what;
    EXPECT_DOUBLE_EQ(form.got[0].second, c.y) << c.what;
  }
}

TEST(PassivePartInstrument, TheNodesOwnSignalIsReadBeforeItsExpression) {
  AcRow ac;
  ac.Signal("frequency")->SetRealAt(50.0, 0);
  // The expression's signal is created first and has magnitude 10 against 5 for the node's own, so
  // the result tells which was read and creation order cannot explain a pass.
  ac.Set("v(Out)", 6.0, 8.0, 0);
  ac.Set("Out", 3.0, 4.0, 0);
  Points form;
  TPassivePartInstrument plotter;
  plotter.m_form = &form;
  plotter.SetNodeName("Out");
  plotter.TakeValues(ac.Result());
  ASSERT_EQ(form.got.size(), 1u);
  EXPECT_EQ(form.got[0], std::make_pair(50.0, 5.0));
}

}  // namespace
}  // namespace zxtest
