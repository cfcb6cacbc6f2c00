// The primitive devices' tails in a deck run by the engine library over ngspice: the test
// writes each device name and its nodes, the behaviours the rest of the line.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "EngineTestSupport.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/PrimitiveDevices.h"
#include "skemora/CircuitExpressions.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

// Puts primitive devices into one SPICE deck, runs it and compares the operating-point node
// voltages with values worked out by hand. Deck keeps a document for the behaviours and a text
// that grows as lines are added. A device is created in the document, given its values, then
// written; its line is fixed at that moment, so later changes to the behaviour do not reach the
// deck. One test runs many device kinds side by side, the other feeds formulas over circuit
// parameters.
struct DeckReleased {
  void operator()(CElementInList* e) const { e->Release(); }
};
template <class T>
using Held = std::unique_ptr<T, DeckReleased>;

class Deck {
 public:
  // A behaviour of the code with its values, in the document, under a part of that name.
  template <class T = CPrimitiveBehavior>
  T& Device(int code, const std::string& name) {
    auto* part = new CPart(&doc_);
    part->SetRefName(name);
    CBehavior* b = CreateBehaviorByType(code, name);
    b->refname = name;
    b->title = name;
    // The value list has to exist before Set can find an entry by id. The reference cast throws
    // std::bad_cast if the code yields something other than a primitive behaviour.
    dynamic_cast<CPrimitiveBehavior&>(*b).RebuildValues();
    part->SetBehavior(b);
    b->SetDocument(&doc_);
    CCktDoc::AddToSharedList(doc_.parts, part);
    // T must match the class created for the code, or this cast throws and the test fails here.
    return dynamic_cast<T&>(*b);
  }
  CPrimitiveModel* Model(const std::string& title) {
    auto* model = new CPrimitiveModel;
    model->SetTitle(title);
    CCktDoc::AddToSharedList(doc_.m_processModels, model);
    return model;
  }
  static void Set(CPrimitiveBehavior& b, int id, const std::string& text) {
    // ASSERT_NE leaves only this function, so after an unknown id the test carries on with the
    // value unset.
    CValue* v = b.FindParamValue(id);
    ASSERT_NE(v, nullptr) << b.refname << " " << id;
    v->SetText(text);
  }
  // name and nodes, then the behaviour's tail.
  void Line(const std::string& head, CBehavior& b) {
    text_ += head + " " + b.WriteDeviceParams(0, true, true) + "\r\n";
  }
  void Raw(const std::string& line) { text_ += line + "\r\n"; }
  // A circuit parameter of the document.
  void Parameter(const std::string& name, const std::string& text) {
    auto d = std::make_shared<CParmDefn>();
    d->name = name;
    // The definition and its value are pushed together, which keeps a parameter's name and its
    // text at the same index of the two lists.
    doc_.m_paramDefns.push_back(d);
    auto v = std::make_shared<CValue>(kTypeReal, 0);
    v->SetText(text);
    doc_.m_paramValues.push_back(v);
  }
  // SPICE takes the first line as the title, so without this one the first element, V1, would be
  // swallowed.
  std::string Text() const { return "primitive devices\r\n" + text_ + ".op\r\n.end\r\n"; }

 private:
  CCktDoc doc_;
  std::string text_;
};

TEST(PrimitiveDeck, EveryTailRunsAndTheVcvsDoublesItsControl) {
  Deck deck;
  deck.Raw("V1 1 0 DC 1");
  // The sense source of the current-controlled devices: 1 mA through it.
  deck.Device(2, "Vs");
  // V1 holds node 1 at 1 V, and the 0 V source passes it on to Rs: 1 V / 1k = 1 mA. The line is
  // written by hand, while Device above puts a part named Vs in the document.
  deck.Raw("Vs 1 11 DC 0");
  deck.Raw("Rs 11 0 1k");

  auto& r = deck.Device(4, "R1");
  Deck::Set(r, 1, "2k");
  deck.Line("R1 1 0", r);
  auto& c = deck.Device(5, "C1");
  Deck::Set(c, 1, "1u");
  Deck::Set(c, 2, "0.5");
  deck.Line("C1 1 0", c);
  auto& l = deck.Device(10, "L1");
  Deck::Set(l, 1, "1m");
  deck.Line("L1 1 2", l);
  // Gives L1 a load to ground; an inductor drops nothing at DC, so node 2 sits at V1's 1 V.
  deck.Raw("RL 2 0 1k");

  auto& d = deck.Device(6, "D1");
  // The model's title must equal the name on the .model line below, because ngspice joins the two
  // by name.
  d.SetProcessModel(deck.Model("dmod"));
  Deck::Set(d, 1, "2");
  deck.Line("D1 1 12", d);
  deck.Raw("RD 12 0 1k");
  deck.Raw(".model dmod D(is=1e-14)");
  auto& q = deck.Device(26, "Q1");
  q.SetProcessModel(deck.Model("q2n"));
  Deck::Set(q, 1, "2");
  deck.Line("Q1 13 1 0", q);
  // Feeds the collector from node 1. Nodes 12 and 13 are not measured; D1 and Q1 only have to run
  // without an engine error.
  deck.Raw("RQ 1 13 10k");
  deck.Raw(".model q2n NPN(bf=100)");

  auto& e = deck.Device<CVCVSBehavior>(18, "E1");
  e.posNode = "1";
  e.negNode = "0";
  Deck::Set(e, 1, "2");
  deck.Line("E1 3 0", e);
  deck.Raw("R3 3 0 1k");
  auto& f = deck.Device<CCCCSBehavior>(19, "F1");
  // Lower case here and Vs for H1 name the same source, as SPICE names ignore case.
  f.controller = "vs";
  Deck::Set(f, 1, "3");
  // Current runs through the source from its first node to its second, so 0 4 drives it into node
  // 4 and the voltage comes out positive. G1 is wired the same way.
  deck.Line("F1 0 4", f);
  deck.Raw("R4 4 0 1k");
  auto& g = deck.Device<CVCCSBehavior>(17, "G1");
  g.posNode = "1";
  g.negNode = "0";
  Deck::Set(g, 1, "1m");
  deck.Line("G1 0 5", g);
  deck.Raw("R5 5 0 1k");
  auto& h = deck.Device<CCCVSBehavior>(20, "H1");
  h.controller = "Vs";
  Deck::Set(h, 1, "500");
  deck.Line("H1 6 0", h);
  deck.Raw("R6 6 0 1k");

  auto& s = deck.Device<CSwitchBehavior>(33, "S1");
  s.SetProcessModel(deck.Model("sw1"));
  Deck::Set(s, 5, "1");
  Deck::Set(s, 6, "0");
  Deck::Set(s, 1, "True");
  deck.Line("S1 7 0", s);
  deck.Raw("R7 1 7 1k");
  deck.Raw(".model sw1 SW(vt=0.5 ron=1 roff=1meg)");
  auto& w = deck.Device<CCSwitchBehavior>(34, "W1");
  w.SetProcessModel(deck.Model("wmod"));
  Deck::Set(w, 1, "Vs");
  Deck::Set(w, 3, "True");
  deck.Line("W1 8 0", w);
  deck.Raw("R8 1 8 1k");
  deck.Raw(".model wmod CSW(it=0.5m ron=1 roff=1meg)");
  auto& b = deck.Device<CASRCBehavior>(39, "B1");
  b.equation = "v = 2*i(Vs)*1k + v(1)";
  deck.Line("B1 9 0", b);
  deck.Raw("R9 9 0 1k");
  // Messages raised while writing the tails are checked before the engine runs. The streamed part
  // is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();

  const std::string text = deck.Text();
  xspice::Recorder recorder;
  ipc_run_simulation(0, 0, 0, text.c_str());
  const xspice::testing::Stream stream = xspice::testing::ParseRecording(recorder.Text());
  ipc_stop();
  EXPECT_TRUE(stream.errors.empty()) << stream.errors.front() << "\n" << text;
  const xspice::testing::DataPoint* op = nullptr;
  // There is no break, so the last operating point found is used. The pointer refers into stream,
  // which has to outlive it.
  for (const auto& analysis : stream.analyses)
    if (analysis.kind == XS_KIND_OPERATING_POINT && !analysis.points.empty())
      op = &analysis.points.back();
  ASSERT_NE(op, nullptr) << text << "\n" << recorder.Text();
  const auto volts = [&](const std::string& node) {
    // A missing node fails the check and reads as 0 instead of throwing, so the remaining voltages
    // are still compared.
    const auto at = op->real.find(node);
    EXPECT_NE(at, op->real.end()) << node;
    return at == op->real.end() ? 0.0 : at->second;
  };
  EXPECT_NEAR(volts("3"), 2.0, 1e-9);  // E: gain 2 over v(1)
  EXPECT_NEAR(volts("4"), 3.0, 1e-6);  // F: 3 x 1 mA into 1k
  EXPECT_NEAR(volts("5"), 1.0, 1e-6);  // G: 1 mS x 1 V into 1k
  EXPECT_NEAR(volts("6"), 0.5, 1e-6);  // H: 500 ohm x 1 mA
  // Closed, the divider leaves 1/1001 V, about 0.001 V; open, 1meg against 1k would leave about
  // 0.999 V. The limit separates the two states clearly.
  EXPECT_LT(volts("7"), 0.01);         // S closed: 1 ohm against 1k
  EXPECT_LT(volts("8"), 0.01);         // W closed by 1 mA
  EXPECT_NEAR(volts("9"), 3.0, 1e-6);  // B: 2 x 1 V + 1 V
  EXPECT_NEAR(volts("2"), 1.0, 1e-6);  // L: a short at the operating point
}

TEST(PrimitiveDeck, FormulaValuesOverCircuitParametersRunAsTheirValues) {
  InstallCircuitEvaluator();
  Deck deck;
  // No .param line goes into the deck, so these names must be turned into numbers before the
  // engine reads it.
  deck.Parameter("Rtop", "1k");
  deck.Parameter("gain", "3");
  deck.Raw("V1 1 0 DC 1");
  auto& top = deck.Device(4, "R1");
  Deck::Set(top, 1, "Rtop");
  deck.Line("R1 1 2", top);
  auto& bottom = deck.Device(4, "R2");
  Deck::Set(bottom, 1, "Rtop*3");
  deck.Line("R2 2 0", bottom);
  auto& e = deck.Device<CVCVSBehavior>(18, "E1");
  e.posNode = "2";
  e.negNode = "0";
  // A decimal comma reads as a point.
  Deck::Set(e, 1, "gain*0,5*4");
  // With gain 3 the formula is 3 * 0.5 * 4 = 6.
  deck.Line("E1 3 0", e);
  deck.Raw("R3 3 0 1k");
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  const std::string text = deck.Text();
  // Rtop*3 has to appear as the number 3000, not as the formula.
  EXPECT_NE(text.find("R2 2 0  3.000000000000e+03 "), std::string::npos) << text;

  xspice::Recorder recorder;
  ipc_run_simulation(0, 0, 0, text.c_str());
  const xspice::testing::Stream stream = xspice::testing::ParseRecording(recorder.Text());
  ipc_stop();
  EXPECT_TRUE(stream.errors.empty()) << stream.errors.front() << "\n" << text;
  const xspice::testing::DataPoint* op = nullptr;
  for (const auto& analysis : stream.analyses)
    if (analysis.kind == XS_KIND_OPERATING_POINT && !analysis.points.empty())
      op = &analysis.points.back();
  ASSERT_NE(op, nullptr) << text << "\n" << recorder.Text();
  // Guards the at() calls below, which would throw for a missing node.
  ASSERT_TRUE(op->real.count("2") && op->real.count("3")) << text;
  EXPECT_NEAR(op->real.at("2"), 0.75, 1e-9);  // 3k under 1k
  EXPECT_NEAR(op->real.at("3"), 4.5, 1e-9);   // gain 2*3 over v(2)
}

}  // namespace
}  // namespace skemora
