/*
 * Builds repeatable gate networks for testing and runs them in two ways: with a compact event
 * simulator on flat arrays, and with real models and wires in a circuit document. Gate g always
 * drives net g, so one index serves for both, and both runs list their levels in the same order.
 * For the plain run, Reset must come before RunTo, since it posts the first events.
 */
#include "skemora/testing/GateNetwork.h"

#include <algorithm>
#include <random>
#include <string>

#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/TModelPin.h"

namespace skemora::testing {

namespace {

// One entry of the table from which the random layers draw their gates.
struct GateKind {
  GateRule rule;
  bool inverted;
};
// And 7408, Nand 7400, Or 7432, Nor 7402, Exclusive Or 7486, XNOR.
constexpr GateKind kTwoInputKinds[] = {{GateRule::And, false}, {GateRule::And, true},
                                       {GateRule::Or, false},  {GateRule::Or, true},
                                       {GateRule::Xor, false}, {GateRule::Xor, true}};

constexpr std::int32_t kInverter = 61;
constexpr std::int32_t kAnd = 65, kNand = 58, kOr = 77, kNor = 60, kXor = 18;

std::int32_t ClassOf(const NetworkGate& gate) {
  // The input count decides before the rule, so a gate with one input becomes an inverter whatever
  // its rule says.
  if (gate.inputCount == 1) return kInverter;
  switch (gate.rule) {
    case GateRule::And:
      return gate.inverted ? kNand : kAnd;
    case GateRule::Or:
      return gate.inverted ? kNor : kOr;
    // There is no separate class for the inverted form; KernelGateRun inverts the Y pin instead.
    case GateRule::Xor:
      return kXor;
  }
  return kAnd;
}

TModelPin* PinOf(CDigitalModel* model, std::string_view name) {
  // Gives null if the pin is not a TModelPin. The constructor below uses the Y pin unchecked, so
  // the classes in ClassOf must have one.
  return dynamic_cast<TModelPin*>(model->FindModelPin(name));
}

}  // namespace

GateNetwork MakeGateNetwork(int rings, int ringLength, int layers, int layerWidth,
                            std::uint32_t seed) {
  // Rings supply the activity, and random layers behind them spread it. The order of the random
  // draws is part of the result: swapping two of them changes the network for a given seed. The
  // distributions may also differ between standard libraries.
  GateNetwork network;
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::int64_t> delay(10, 100);
  std::uniform_int_distribution<int> kind(0, static_cast<int>(std::size(kTwoInputKinds)) - 1);
  std::vector<int> sources;
  for (int r = 0; r < rings; ++r)
    for (int k = 0; k < ringLength; ++k) {
      NetworkGate gate;
      gate.inverted = true;
      // Each gate reads the one before it in its ring, and the first reads the last. In the second
      // ring of length 5, gate 5 reads net 9.
      gate.inputs[0] = r * ringLength + (k + ringLength - 1) % ringLength;
      gate.rise = delay(random);
      gate.fall = delay(random);
      // Nets 0, 8, 16 and so on of the rings feed the first layer. Without rings there are no
      // sources, and the layers stay empty.
      if (network.NetCount() % 8 == 0) sources.push_back(network.NetCount());
      network.gates.push_back(gate);
    }
  for (int l = 0; l < layers; ++l) {
    std::vector<int> outputs;
    // The guard keeps size() - 1 from wrapping when there are no sources.
    std::uniform_int_distribution<std::size_t> pick(0, sources.empty() ? 0 : sources.size() - 1);
    for (int j = 0; j < layerWidth && !sources.empty(); ++j) {
      NetworkGate gate;
      const GateKind k = kTwoInputKinds[kind(random)];
      gate.rule = k.rule;
      gate.inverted = k.inverted;
      gate.inputCount = 2;
      gate.inputs[0] = sources[pick(random)];
      gate.inputs[1] = sources[pick(random)];
      gate.rise = delay(random);
      gate.fall = delay(random);
      outputs.push_back(network.NetCount());
      network.gates.push_back(gate);
    }
    // A layer reads only the one before it, so feedback exists only inside the rings.
    sources = std::move(outputs);
  }
  return network;
}

// An odd length has no stable set of levels, so the ring keeps switching; the period follows from
// the two delays.
GateNetwork MakeInverterRing(int length, std::int64_t rise, std::int64_t fall) {
  GateNetwork network;
  for (int k = 0; k < length; ++k) {
    NetworkGate gate;
    gate.inverted = true;
    gate.inputs[0] = (k + length - 1) % length;
    gate.rise = rise;
    gate.fall = fall;
    network.gates.push_back(gate);
  }
  return network;
}

std::uint64_t LevelChecksum(const std::vector<int>& levels) {
  std::uint64_t h = 0;
  // Adding 2 turns -1, 0 and 1 into 1, 2 and 3, so no such level vanishes from the sum. Order
  // counts: {0, 1} gives 65 and {1, 0} gives 95. Overflow wraps harmlessly in unsigned arithmetic.
  for (int level : levels) h = h * 31 + static_cast<std::uint64_t>(level + 2);
  return h;
}

// ---- the plain floor ------------------------------------------------------------------------

PlainGateRun::PlainGateRun(const GateNetwork& network) {
  // Turns the gates into parallel arrays and builds the fan-out in packed form: the readers of net
  // i lie in fanGate_ from fanStart_[i] up to fanStart_[i + 1]. A ring of three gives starts 0, 1,
  // 2, 3 and readers 1, 2, 0.
  const std::size_t n = network.gates.size();
  std::vector<std::int32_t> fanCount(n + 1, 0);
  for (const NetworkGate& gate : network.gates) {
    rule_.push_back(gate.rule);
    inverted_.push_back(gate.inverted ? 1 : 0);
    inputCount_.push_back(static_cast<std::uint8_t>(gate.inputCount));
    in0_.push_back(gate.inputs[0]);
    // Repeating the only input spares And and Or a special case, since a & a and a | a are both a.
    in1_.push_back(gate.inputCount > 1 ? gate.inputs[1] : gate.inputs[0]);
    rise_.push_back(gate.rise);
    fall_.push_back(gate.fall);
    for (int k = 0; k < gate.inputCount; ++k) ++fanCount[static_cast<std::size_t>(gate.inputs[k])];
  }
  fanStart_.assign(n + 1, 0);
  for (std::size_t i = 0; i < n; ++i) fanStart_[i + 1] = fanStart_[i] + fanCount[i];
  fanGate_.assign(static_cast<std::size_t>(fanStart_[n]), 0);
  // A write cursor per net; fanStart_ itself must stay unchanged.
  std::vector<std::int32_t> fill(fanStart_.begin(), fanStart_.end() - 1);
  for (std::size_t g = 0; g < n; ++g)
    for (int k = 0; k < network.gates[g].inputCount; ++k)
      fanGate_[static_cast<std::size_t>(fill[static_cast<std::size_t>(network.gates[g].inputs[k])]++)] =
          static_cast<std::int32_t>(g);
  level_.assign(n, 0);
  posted_.assign(n, 0);
  first_.assign(n, -1);
  last_.assign(n, -1);
  marked_.assign(n, 0);
  toEvaluate_.reserve(n);
  slots_.reserve(4 * n);
  freeSlots_.reserve(4 * n);
  heap_.reserve(8 * n);
}

// With all levels at 0, evaluating every gate posts the first events; an inverter schedules its
// rise. stamp_ and marked_ need no clearing, because stamp_ only goes up and old marks cannot
// match it.
void PlainGateRun::Reset() {
  std::fill(level_.begin(), level_.end(), 0);
  std::fill(posted_.begin(), posted_.end(), 0);
  std::fill(first_.begin(), first_.end(), -1);
  std::fill(last_.begin(), last_.end(), -1);
  slots_.clear();
  freeSlots_.clear();
  heap_.clear();
  sequence_ = 0;
  now_ = 0;
  applied_ = 0;
  for (std::size_t g = 0; g < rule_.size(); ++g) Evaluate(static_cast<int>(g));
}

namespace {

// The heap's order: earlier first, newest first within one time (std::push_heap keeps the
// greatest on top, so "less" is "taken later").
struct TakenLater {
  template <typename Entry>
  bool operator()(const Entry& a, const Entry& b) const {
    return a.time > b.time || (a.time == b.time && a.sequence < b.sequence);
  }
};

}  // namespace

// The heap entry stays behind. RunTo drops it later, when it finds the slot dead or reused under
// another sequence number.
void PlainGateRun::Free(int slot) {
  slots_[static_cast<std::size_t>(slot)].live = false;
  freeSlots_.push_back(slot);
}

// Keeps a net's pending events in strictly rising time order. A new event cancels those later than
// itself: with events at 40 and 60, one posted for 50 removes 60 and follows 40.
void PlainGateRun::Post(int net, std::int64_t time, std::int8_t level) {
  const auto n = static_cast<std::size_t>(net);
  std::int32_t s = last_[n];
  while (s >= 0 && slots_[static_cast<std::size_t>(s)].time > time) {
    const std::int32_t prev = slots_[static_cast<std::size_t>(s)].prev;
    Free(s);
    s = prev;
  }
  last_[n] = s;
  if (s < 0) {
    first_[n] = -1;
  } else {
    Pending& kept = slots_[static_cast<std::size_t>(s)];
    kept.next = -1;
    if (kept.time == time) {
      // Two events at one instant would be ambiguous, so the newer level replaces the older in
      // place, and the existing heap entry still serves.
      kept.level = level;
      return;
    }
  }
  std::int32_t slot = 0;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::int32_t>(slots_.size());
    slots_.emplace_back();
  }
  // Slots are addressed by index from here on, because growing the vector would invalidate a
  // reference taken earlier.
  slots_[static_cast<std::size_t>(slot)] = {time, ++sequence_, net, s, -1, level, true};
  if (s >= 0)
    slots_[static_cast<std::size_t>(s)].next = slot;
  else
    first_[n] = slot;
  last_[n] = slot;
  heap_.push_back({time, sequence_, slot});
  std::push_heap(heap_.begin(), heap_.end(), TakenLater{});
}

void PlainGateRun::Evaluate(int gate) {
  const auto g = static_cast<std::size_t>(gate);
  const std::int8_t a = level_[static_cast<std::size_t>(in0_[g])];
  const std::int8_t b = level_[static_cast<std::size_t>(in1_[g])];
  std::int8_t v = 0;
  switch (rule_[g]) {
    case GateRule::And:
      v = static_cast<std::int8_t>(a & b);
      break;
    case GateRule::Or:
      v = static_cast<std::int8_t>(a | b);
      break;
    case GateRule::Xor:
      // With the input repeated, a ^ a would always be 0, so a single input is passed through.
      v = inputCount_[g] == 1 ? a : static_cast<std::int8_t>(a ^ b);
      break;
  }
  v = static_cast<std::int8_t>(v ^ inverted_[g]);
  // Compared with the level last scheduled, not the present one. If a rise is pending for 100 and
  // the gate falls at 10 with a delay of 20, the 0 posted for 30 cancels the rise, and the short
  // pulse never appears.
  if (v == posted_[g]) return;
  posted_[g] = v;
  Post(gate, now_ + (v ? rise_[g] : fall_[g]), v);
}

void PlainGateRun::RunTo(std::int64_t target) {
  while (!heap_.empty() && heap_.front().time <= target) {
    now_ = heap_.front().time;
    ++stamp_;
    toEvaluate_.clear();
    // All changes of one instant are applied before any gate is evaluated, so a gate whose two
    // inputs switch together sees both new levels.
    while (!heap_.empty() && heap_.front().time <= now_) {
      const HeapEntry entry = heap_.front();
      std::pop_heap(heap_.begin(), heap_.end(), TakenLater{});
      heap_.pop_back();
      Pending& p = slots_[static_cast<std::size_t>(entry.slot)];
      // The sequence number is needed as well as the flag, since a freed slot may already be live
      // again for another event.
      if (!p.live || p.sequence != entry.sequence) continue;
      const auto net = static_cast<std::size_t>(p.net);
      const std::int8_t level = p.level;
      // Due events are the earliest, so the first of their net's.
      first_[net] = p.next;
      if (p.next >= 0)
        slots_[static_cast<std::size_t>(p.next)].prev = -1;
      else
        last_[net] = -1;
      Free(entry.slot);
      // A cancelled pulse can leave an event that changes nothing; it is not counted and wakes no
      // gates.
      if (level == level_[net]) continue;
      level_[net] = level;
      ++applied_;
      if (record_) record_->push_back({now_, static_cast<int>(net), level});
      for (std::int32_t f = fanStart_[net]; f < fanStart_[net + 1]; ++f) {
        const auto g = static_cast<std::size_t>(fanGate_[static_cast<std::size_t>(f)]);
        // A gate reached through two changed nets, or twice through the same one, is evaluated
        // once per instant.
        if (marked_[g] == stamp_) continue;
        marked_[g] = stamp_;
        toEvaluate_.push_back(static_cast<std::int32_t>(g));
      }
    }
    for (std::int32_t g : toEvaluate_) Evaluate(g);
  }
  now_ = target;
}

std::vector<int> PlainGateRun::Levels() const { return {level_.begin(), level_.end()}; }

// ---- the document's run ---------------------------------------------------------------------

KernelGateRun::KernelGateRun(const GateNetwork& network) : doc_(std::make_unique<CCktDoc>()) {
  // The models must be registered before CreateDigitalModel is asked for them.
  RegisterLogicModels();
  doc_->m_nCircuitMode = 0;
  doc_->m_runOptions.initialStateMode = 0;
  const auto name = [](const char* prefix, std::size_t i) { return prefix + std::to_string(i); };
  for (std::size_t g = 0; g < network.gates.size(); ++g) {
    const NetworkGate& gate = network.gates[g];
    CDigitalModel* model = CreateDigitalModel(ClassOf(gate));
    auto* part = new CPart(doc_.get());
    part->SetRefName(name("U", g));
    model->refname = name("U", g);
    model->SetDocument(doc_.get());
    part->SetBehavior(model);
    CCktDoc::AddToSharedList(doc_->parts, part);
    TModelPin* y = PinOf(model, "Y");
    // Delays are entered as text in units of 1e-10, so a rise of 25 becomes "25e-10".
    y->delays.riseTyp.SetText(std::to_string(gate.rise) + "e-10");
    y->delays.fallTyp.SetText(std::to_string(gate.fall) + "e-10");
    if (gate.rule == GateRule::Xor && gate.inverted) y->isInverted = 1;
    models_.push_back(model);
  }
  // As the connectivity rebuild links them: the wire first takes its driver, then the inputs
  // it reaches, part by part.
  for (std::size_t n = 0; n < network.gates.size(); ++n) {
    CWire* wire = doc_->AddWire();
    wire->AddModelPin(PinOf(models_[n], "Y"));
    wires_.push_back(wire);
  }
  for (std::size_t g = 0; g < network.gates.size(); ++g) {
    const NetworkGate& gate = network.gates[g];
    static constexpr std::string_view kInputs[] = {"A", "B"};
    for (int k = 0; k < gate.inputCount; ++k) {
      // The inverter's only input is called In, while the two-input gates use A and B.
      TModelPin* pin = PinOf(models_[g], gate.inputCount == 1 ? "In" : kInputs[k]);
      wires_[static_cast<std::size_t>(gate.inputs[k])]->AddModelPin(pin);
    }
  }
}

// Defined here, where CCktDoc is a complete type, as the unique_ptr needs in order to delete it.
KernelGateRun::~KernelGateRun() = default;

void KernelGateRun::Reset() { doc_->ResetDigitalSimulation(0); }

void KernelGateRun::RunTo(std::int64_t target, std::int64_t stepInterval) {
  while (doc_->m_logicTime < target) {
    // The last step is shortened to end on the target: at 950, with an interval of 100 and a
    // target of 1000, it is 50. The interval must be positive, or time would not advance.
    doc_->m_stepInterval.SetInteger(std::min(stepInterval, target - doc_->m_logicTime));
    doc_->AdvanceTime();
  }
}

std::uint64_t KernelGateRun::AppliedChanges() const {
  std::uint64_t sum = 0;
  for (const CDigitalModel* model : models_) sum += static_cast<std::uint64_t>(model->pinChangeCount);
  return sum;
}

std::vector<int> KernelGateRun::Levels() const {
  std::vector<int> levels;
  levels.reserve(wires_.size());
  // Wires were added in gate order, so entry n is the net driven by gate n, as in the plain run.
  for (const CWire* wire : wires_) levels.push_back(wire->logicState);
  return levels;
}

}  // namespace skemora::testing
