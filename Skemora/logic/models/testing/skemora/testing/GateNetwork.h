#pragma once
// A seeded network of simple gates run two ways: by the document's logic run over gate models
// the factory makes (KernelGateRun), and by a plain event loop over arrays (PlainGateRun) that
// follows the same rules: transport delay with pre-emption (a new change of a net cancels its
// later ones and replaces one at the same time), at one time every due change applied before
// the gates whose inputs changed are evaluated, each once, and an output posted only when it
// differs from the last level posted, after its fall delay for 0 and its rise delay for 1.
// Both start from every net at 0. The benchmark compares their speed, the tests their changes.
#include <cstdint>
#include <memory>
#include <vector>

namespace skemora {
class CCktDoc;
class CDigitalModel;
class CWire;
}  // namespace skemora

namespace skemora::testing {

enum class GateRule : std::uint8_t { And, Or, Xor };

// Net i is the output of gate i.
struct NetworkGate {
  GateRule rule = GateRule::And;
  bool inverted = false;
  int inputCount = 1;
  int inputs[2] = {0, 0};
  std::int64_t rise = 10;  // ticks
  std::int64_t fall = 10;
};

struct GateNetwork {
  std::vector<NetworkGate> gates;
  int NetCount() const { return static_cast<int>(gates.size()); }
};

// Rings of ringLength inverters (an odd ring oscillates), then layers of layerWidth two-input
// gates (AND, NAND, OR, NOR, XOR, XNOR) whose inputs are drawn from the previous layer, the
// first layer's from every eighth inverter; every rise and fall delay drawn from 10 to 100
// ticks. From std::mt19937 of the seed, so every run sees the same network.
GateNetwork MakeGateNetwork(int rings, int ringLength, int layers, int layerWidth,
                            std::uint32_t seed);
// One ring of inverters, each with the given delays.
GateNetwork MakeInverterRing(int length, std::int64_t rise, std::int64_t fall);

struct LevelChange {
  std::int64_t time;
  int net;
  int level;
  bool operator==(const LevelChange&) const = default;
};

// h = h * 31 + level + 2 over the nets in order.
std::uint64_t LevelChecksum(const std::vector<int>& levels);

// The plain floor: arrays of gates and nets, a fan-out index per net, a binary heap of events
// (by time, newest first within one time) and a per-net list of pending events for the
// pre-emption. No virtual calls; nothing allocated in the loop once warm.
class PlainGateRun {
 public:
  explicit PlainGateRun(const GateNetwork& network);
  // Every net to 0, every gate evaluated once at time 0.
  void Reset();
  // Applies the events up to the target time.
  void RunTo(std::int64_t target);
  std::uint64_t AppliedChanges() const { return applied_; }
  std::vector<int> Levels() const;
  // While set, every applied change is appended (in the order applied).
  void RecordChanges(std::vector<LevelChange>* out) { record_ = out; }

 private:
  struct Pending {
    std::int64_t time;
    std::uint32_t sequence;
    std::int32_t net;
    std::int32_t prev, next;  // the net's pending events in time order; -1 none
    std::int8_t level;
    bool live;
  };
  struct HeapEntry {
    std::int64_t time;
    std::uint32_t sequence;
    std::int32_t slot;
  };
  void Evaluate(int gate);
  void Post(int net, std::int64_t time, std::int8_t level);
  void Free(int slot);

  std::vector<GateRule> rule_;
  std::vector<std::uint8_t> inverted_, inputCount_;
  std::vector<std::int32_t> in0_, in1_;
  std::vector<std::int64_t> rise_, fall_;
  std::vector<std::int32_t> fanStart_, fanGate_;
  std::vector<std::int8_t> level_, posted_;
  std::vector<std::int32_t> first_, last_;  // per net: its pending events
  std::vector<std::uint32_t> marked_;
  std::vector<std::int32_t> toEvaluate_;
  std::vector<Pending> slots_;
  std::vector<std::int32_t> freeSlots_;
  std::vector<HeapEntry> heap_;
  std::uint32_t sequence_ = 0, stamp_ = 0;
  std::int64_t now_ = 0;
  std::uint64_t applied_ = 0;
  std::vector<LevelChange>* record_ = nullptr;
};

// The real thing: a document with one part per gate holding the model the factory makes for
// the gate's class (an XNOR is the exclusive-or model with its output inverted, the table
// having no plain XNOR), one wire per net on the model pins, initial-state mode 0.
class KernelGateRun {
 public:
  explicit KernelGateRun(const GateNetwork& network);
  ~KernelGateRun();
  KernelGateRun(const KernelGateRun&) = delete;
  KernelGateRun& operator=(const KernelGateRun&) = delete;
  // ResetDigitalSimulation(0).
  void Reset();
  // AdvanceTime steps of the interval until the document's time reaches the target.
  void RunTo(std::int64_t target, std::int64_t stepInterval);
  // The models' pin change counts summed.
  std::uint64_t AppliedChanges() const;
  // The wires' levels, net by net.
  std::vector<int> Levels() const;
  CCktDoc& Document() { return *doc_; }

 private:
  std::unique_ptr<CCktDoc> doc_;
  std::vector<CDigitalModel*> models_;
  std::vector<CWire*> wires_;
};

}  // namespace skemora::testing
