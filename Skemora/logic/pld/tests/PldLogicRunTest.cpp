// An equation and a D macrocell on the document's logic run: a device written here evaluates
// them as a programmable device does, its pins on real wires driven by a stimulus through the
// event list, its outputs watched by a probe on their wires.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "LogicCircuit.h"
#include "PldTestSupport.h"
#include "platform/TestSupport.h"

namespace skemora {
namespace {

using testing::LogicCircuit;

// "Y = A * B" and the macrocell Q1 taking Y at the rising edge of CLK.
class EquationDevice final : public TPLDmodel {
 public:
  EquationDevice() {
    pldType = kPalasmEquations;
    TextReadRun run;
    long position = 0;
    const std::string source = "Y = A * B";
    ReadEquations(source, position, static_cast<long>(source.size()), 0, *this);
    pldtest::BindAndPin(*this);  // A and B inputs, Y an output
    clock_ = pldtest::AddPin(*this, "CLK", 0);
    q_ = pldtest::AddPin(*this, "Q1", 1);
    TFFpla* cell = AddMacrocell(new TFFpla);
    cell->name = "Q1";
    cell->links[TFFpla::Q] = {};
    cell->links[TFFpla::Q].used = 1;
    cell->links[TFFpla::Q].pinIndex = q_;
    cell->LinkByExtension("D");
    cell->LinkPinByExtension("D", pldtest::PinNamed(*this, "Y")->GetListIndex());
    cell->LinkByExtension("CLK");
    cell->LinkPinByExtension("CLK", clock_);
  }

  void Evaluate(CCktDoc* doc, QPainter*) override {
    TModelPin* clock = GetLogicPin(clock_);
    clock->currentLevel = clock->logicLevel;
    for (const auto& equation : equations) equation->Evaluate(*this, pldType);
    EvaluateMacrocells(doc);
  }
  void ApplyEvent(const CLogicEvent& event, CCktDoc* doc, QPainter* dc) override {
    if (event.pin && (event.level != event.pin->currentLevel ||
                      event.strength != event.pin->currentStrength) &&
        (!doc || event.time == doc->m_logicTime))
      TPLDmodel::ApplyEvent(event, doc, dc);
    for (CElementInList* element : macrocells.Slots())
      static_cast<TFFpla*>(element)->RememberOutput(*this);
    EvaluateMacrocells(doc);
  }
  void Reset(CCktDoc* doc, QPainter* dc, bool noQueue) override {
    TPLDmodel::Reset(doc, dc, noQueue);
    for (CElementInList* element : macrocells.Slots())
      static_cast<TFFpla*>(element)->Reset(*this);
  }

 private:
  void EvaluateMacrocells(CCktDoc* doc) {
    for (CElementInList* element : macrocells.Slots()) static_cast<TFFpla*>(element)->Evaluate(*this);
    for (CElementInList* element : macrocells.Slots())
      static_cast<TFFpla*>(element)->RememberClock(*this);
    UpdateOutputs(doc);
  }

  int clock_ = -1;
  int q_ = -1;
};

TEST(PldLogicRun, EquationFollowsItsInputsAndTheRegisterTakesItAtRisingEdges) {
  LogicCircuit circuit;
  auto* device = circuit.Add(new EquationDevice, "U1");
  TModelPin* y = LogicCircuit::Pin(device, "Y");
  TModelPin* q = LogicCircuit::Pin(device, "Q1");
  for (TModelPin* pin : {y, q}) {
    pin->delays.riseTyp.SetText(pin == y ? "50e-10" : "30e-10");
    pin->delays.fallTyp.SetText(pin == y ? "50e-10" : "30e-10");
  }
  // Words of A (bit 0), B (bit 1) and CLK (bit 2).
  auto* stimulus = circuit.Source("S1", 3,
                                  {{0, 0},
                                   {1000, 3},     // A = B = 1: Y rises
                                   {2000, 7},     // clock rises: Q1 takes 1
                                   {3000, 6},     // A = 0: Y falls, the clock is held high
                                   {4000, 2},     // clock falls
                                   {5000, 6},     // clock rises: Q1 takes 0
                                   {6000, 7},     // A = 1 while the clock stays high
                                   {6500, 3},     // clock falls
                                   {7000, 7},     // clock rises: Q1 takes 1
                                   {8000, 5}});   // B = 0
  auto* probe = circuit.Add(new pldtest::Probe({"Y", "Q"}), "P1");
  circuit.Join({stimulus->Out(0), LogicCircuit::Pin(device, "A")});
  circuit.Join({stimulus->Out(1), LogicCircuit::Pin(device, "B")});
  circuit.Join({stimulus->Out(2), LogicCircuit::Pin(device, "CLK")});
  circuit.Join({y, probe->GetLogicPin(0)});
  circuit.Join({q, probe->GetLogicPin(1)});

  circuit.doc.ResetDigitalSimulation(0);
  while (circuit.doc.m_logicTime < 10000) circuit.doc.AdvanceTime();

  // The reset starts every pin low; from there each change comes after its pin's delay.
  using Changes = std::vector<std::pair<std::int64_t, int>>;
  EXPECT_EQ(probe->changes[0], (Changes{{0, 0}, {1050, 1}, {3050, 0}, {6050, 1}, {8050, 0}}));
  EXPECT_EQ(probe->changes[1], (Changes{{0, 0}, {2030, 1}, {5030, 0}, {7030, 1}}));
  EXPECT_EQ(q->currentLevel, 1);
  EXPECT_EQ(q->currentStrength, 3);
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

}  // namespace
}  // namespace skemora
