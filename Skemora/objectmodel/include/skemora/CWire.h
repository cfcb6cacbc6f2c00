#pragma once
// A net: the electrical connection the wire rebuild computes from the drawn wiring and the
// parts. This class carries the net's fields and pin lists, its legacy archive record and
// the geometry operations that work through its vertices; the rebuild itself, the deck and
// report texts are the connectivity code's.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/LogicObjectMemory.h"
#include "skemora/PinRefs.h"
#include "skemora/PointRect.h"

namespace skemora {

class CBehavior;
class CBehPin;
class CIntPin;
class CVertex;

class CWire : public CElementInList {
  SKEMORA_DECLARE_CLASS(CWire)
  // Every step of a logic run reads its wires: they lie in the logic objects' memory.
  SKEMORA_LOGIC_OBJECT_MEMORY

 public:
  static constexpr double kNoValue = -99999.0;

  // Empty lists, then Reset.
  CWire();
  explicit CWire(CCktDoc* doc);
  // Value, node number, logic level and strength, name and root name; no pins, not explicit,
  // count 0.
  CWire(const CWire& other);
  CWire& operator=(const CWire&) = delete;
  // Every internal and model pin is unlinked (DetachAll).
  ~CWire() override;
  CElementInList* Clone() const override { return new CWire(*this); }

  // Value, node number, logic value, root name, value range, count, display flag and the
  // explicit-name flag back to their start; name and pin lists stay.
  void Reset();

  // Count, then (v >= 22) internal-pin references and (v >= 40) model-pin references, or
  // (older) old pin connections; node number; (v >= 41) name, "name;digital". A failure is
  // reported ("exception in CWire::Serialize") and reading goes on.
  void Serialize(platform::Archive& ar) override;
  bool IsWire() const override { return true; }

  const std::string& GetName() const { return name_; }
  // Renames the net; each internal pin takes the name as node name and the explicit flag.
  void SetName(const std::string& name, bool explicitName);
  // Renames the net and its internal pins; with alsoPartPins also the part pin record of
  // each pin's external pin (connectivity library).
  void SetNodeName(const std::string& name, bool alsoPartPins);
  // The name alone: pins and flag stay as they are.
  void SetPlainName(const std::string& name);
  const std::string& GetDigitalName() const { return digitalName_; }
  void SetDigitalName(const std::string& name) { digitalName_ = name; }
  std::int16_t GetNodeNumber() const { return nodeNumber_; }
  void SetNodeNumber(std::int16_t n);

  // Internal pins (not owned; each pin's net link names this net).
  const std::vector<CIntPin*>& GetIntPins() const { return intPins_; }
  // Appends unless listed and links the pin here (off its previous wire); clears the display
  // flag.
  void AddIntPin(CIntPin* pin);
  // Stores the pin at the position (std::invalid_argument outside the list) and links it.
  void SetIntPinAt(int index, CIntPin* pin);
  // Removes every entry of the pin and clears its net link.
  void RemoveIntPin(CIntPin* pin);
  bool HasIntPin(const CIntPin* pin) const;
  // Internal pins linked here are unlinked, model pins taken off this wire; both lists empty.
  void DetachAll();
  // Model pins, in list order (not owned). Adding lists the wire in the pin's wire list too.
  const std::vector<CBehPin*>& GetModelPins() const { return modelPins_; }
  void AddModelPin(CBehPin* pin);
  // Appends unless listed, without linking the pin back.
  void AddModelPinRef(CBehPin* pin);
  bool HasModelPin(const CBehPin* pin) const;
  // The net's block of a structure report at the caller's level: "Wire: <name>", "level: <n>",
  // per model pin its name with its behaviour's reference name and title (a pin without a
  // behaviour: its name and a blank on the next line), then an empty line.
  std::string GetReportText(int level) const;
  // Removes every entry of the model pin, takes the wire off the pin's list and clears the
  // pin's net link when it is this wire.
  void RemoveModelPin(CBehPin* pin);
  // Removes every entry without touching the pin.
  void DropModelPin(CBehPin* pin);
  void DetachModelPins();
  // Removes, unlinking them, the model pins of digital subcircuit models.
  void RemoveSubcktModelPins();
  // The model-pin list again from the pin references: part index, group (1 or 2), pin index;
  // a negative part index names ownModel, counted from the other group. models holds the
  // part models by part index.
  void RelinkPinRefs(const std::vector<CBehavior*>& models, CBehavior* ownModel);
  // The pin references (legacy form of the pin list).
  const std::vector<std::array<std::int32_t, 3>>& GetPinRefs() const { return oldConnections_; }
  void AddPinRef(std::int32_t part, std::int32_t group, std::int32_t pin) {
    oldConnections_.push_back({part, group, pin});
  }
  // Reset, then a word count and that many (part index, group, pin index) words appended to
  // the pin references; a short record raises platform::ArchiveError.
  void ReadPinRefs(platform::Archive& ar);

  // Logic value from the model pins' drivers; " Error In wire value" when out of range.
  void ResolveLogicValue(CCktDoc* doc);
  // The wire's value into the digital model pins (devices whose input changed are queued) or
  // only stored.
  void UpdateValueFromDriver(CCktDoc* doc);
  void PushValueToPins();
  // Ask the memory, ahead of a resolution, for what it reads: each model pin's run fields
  // (known once the wire's own line is in), then, once those are in, each pin's model's
  // evaluation mark. Nothing is changed.
  void PrefetchRunPins() const;
  void PrefetchPinModels() const;
  // The wire's level shown at its pins: its picture is invalidated while the document shows
  // digital state.
  void ShowValueAtPins(CCktDoc* doc) const;

  // Of the vertices under the pins, the nearest to the point (a tie goes to one with
  // segments); null without a document or at a pin without part.
  CVertex* FindNearestVertex(std::int32_t x, std::int32_t y) const;
  bool TouchesVertex(const CVertex* vertex) const;
  // The first vertex under the pins away from the vertex's location; null when none.
  CVertex* FindOtherVertex(const CVertex* vertex) const;
  // The vertex under the internal pin's external pin; null when none.
  CVertex* VertexOfIntPin(const CIntPin* pin) const;

  // The "(wire" block of the circuit text.
  std::string GetText() const;
  // The net's block of a digital subcircuit text: "(net " prefix name, "(joined" and a
  // "(portRef" line per model pin ("(portRef PIN (instanceRef NAME))" for a pin of an inner
  // device, "(portRef PIN)" for a port of the subcircuit itself), "))", CR LF line ends. A
  // wire without a name takes its list position as its name first (digital subcircuit
  // library).
  std::string WriteNetText(const CBehavior* ownModel, const std::string& prefix);
  // Classification over the model pins (analog and digital by their class); a wire without
  // model pins is none of these. A driver is a digital pin with direction code 1 or 2.
  bool IsDigital() const;
  bool IsAnalog() const;
  bool IsMixed() const;
  // The wiring report of the net (connectivity library): a lone pin as
  // "<net>\tDangling pin\t<part>:<pin>", then one line per pair of pins whose electrical
  // types may not be joined (none on the ground net "0"), lines separated by CR LF.
  std::string GetWiringErrors() const;
  bool HasDigitalDriver() const;
  // Mixed-signal nets (connectivity library). A mixed wire keeps its analog pins and gets
  // the analog pin of a new bridge pin pair (of the D-to-A bridge when a digital driver is on
  // it, else of the A-to-D bridge); its digital pins, with their parts' internal pins, move to
  // a new wire that shares its vertices and carries the pair's digital pin. Nothing on a wire
  // that is not mixed.
  void SplitMixed(CBehavior* adBridge, CBehavior* daBridge);
  // A digital wire named "0" takes a numbered name, and so do its pins: a digital net never
  // sits on the analog ground node.
  void RenameGroundDigital();
  // Pin connections of files before version 22: part index, kind, pin index.
  const std::vector<std::array<std::int32_t, 3>>& GetOldConnections() const {
    return oldConnections_;
  }

  // Net geometry. The visited list keeps vertex pointers (identity).
  void CollectBounds(CVertex* start, std::vector<CVertex*>& visited, CRect& bounds) const;
  bool IsInsideRectFrom(CVertex* start, const CRect& rect) const;
  bool CrossesRectFrom(CVertex* start, const CRect& rect) const;
  // From the vertices of all of the net's pins; left = 2147483647 when no vertex is reached.
  CRect GetBounds() const;
  bool IsInsideRect(const CRect& rect) const;
  bool CrossesRect(const CRect& rect) const;
  void MoveFrom(CVertex* start, std::vector<CVertex*>& visited, std::int32_t dx, std::int32_t dy);
  // Draws every reachable segment with the document's drawing mode and the given kind.
  void RedrawFrom(CVertex* start, std::vector<CVertex*>& visited, QPainter* dc, int drawKind = 0);
  void Redraw(QPainter* dc, CCktDoc* doc) override;

  static bool BoundsInside(const CRect& bounds, const CRect& rect);
  static bool BoundsCrossed(const CRect& bounds, const CRect& rect);

  std::string rootName;
  std::int32_t sheetNumber = 0;
  bool explicitName = false;
  // Left by the circuit-text reader, in text order: pin references to resolve.
  std::vector<std::unique_ptr<CIntPinRef>> pendingIntPinRefs;
  std::vector<std::unique_ptr<CModelPinRef>> pendingModelPinRefs;
  std::int32_t runMark = 0;
  double value = kNoValue;
  double valueMin = -2147483647.0;
  double valueMax = 2147483647.0;
  // What a logic run step reads of the wire, together with the model pins right after: one
  // 64-byte line from here to the pin count.
  // Logic level: -2 no value yet, -1 conflict, 0 low, 1 high.
  alignas(64) std::int32_t logicState = -2;
  // 0 none, 1 high impedance, 2 resistive, 3 strong, 4 highest.
  std::int16_t logicStrength = 0;
  std::uint8_t displayFlag = 0;
  // The document whose pending-wire list holds the wire (CCktDoc::AddPendingDevice), or null;
  // the wire leaves that list when it goes. Never copied.
  CCktDoc* pendingIn = nullptr;

 private:
  // The model pins again, beside the run fields above, while there are few of them: resolving
  // and distributing the wire then reads no storage of the list's own. Kept in step with the
  // list by every change of it (KeepRunPins).
  static constexpr std::size_t kRunPins = 5;
  CBehPin* runPins_[kRunPins] = {};
  std::uint32_t runPinCount_ = 0;
  std::vector<CBehPin*> modelPins_;

  std::span<CBehPin* const> RunPins() const {
    if (runPinCount_ <= kRunPins) return {runPins_, runPinCount_};
    return modelPins_;
  }
  void KeepRunPins();

  template <class Visit>
  void WalkNet(CVertex* start, std::vector<CVertex*>& visited, Visit&& visit) const;
  // " Error In wire value" when the level or strength is outside its range.
  bool CheckLogicRange() const;

  std::string name_;
  std::string digitalName_;
  std::vector<CIntPin*> intPins_;
  std::vector<std::array<std::int32_t, 3>> oldConnections_;
  std::int16_t nodeNumber_ = -1;
};

// Resizes the index array; added entries are -1.
void GrowIndexArray(std::vector<std::int32_t>& indices, int newSize);

inline constexpr std::string_view kWireSerializeMessage = "exception in CWire::Serialize";
inline constexpr std::string_view kWireValueMessage = " Error In wire value";

}  // namespace skemora
