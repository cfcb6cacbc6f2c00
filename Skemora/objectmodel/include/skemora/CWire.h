#pragma once
// A net: the electrical connection the wire rebuild computes from the drawn wiring and the
// parts. This class carries the net's fields and pin lists, its legacy archive record and
// the geometry operations that work through its vertices; the rebuild itself, the deck and
// report texts are the connectivity code's.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/PinRefs.h"
#include "skemora/PointRect.h"

namespace skemora {

class CBehPin;
class CIntPin;
class CVertex;

class CWire : public CElementInList {
  SKEMORA_DECLARE_CLASS(CWire)

 public:
  CWire();
  explicit CWire(CCktDoc* doc);
  CWire(const CWire&) = delete;
  CWire& operator=(const CWire&) = delete;
  // Internal pins that still name this net forget it; model pins take it off their lists.
  ~CWire() override;

  // Count, then (v >= 22) internal-pin references and (v >= 40) model-pin references, or
  // (older) old pin connections; node number; (v >= 41) name, "name;digital". A failure is
  // reported ("exception in CWire::Serialize") and reading goes on.
  void Serialize(platform::Archive& ar) override;
  bool IsWire() const override { return true; }

  const std::string& GetName() const { return name_; }
  // Renames the net, copies the name onto its pins' node names, sets the explicit-name flag.
  void SetName(const std::string& name, bool explicitName);
  // The name alone: pins and flag stay as they are.
  void SetPlainName(const std::string& name) { name_ = name; }
  const std::string& GetDigitalName() const { return digitalName_; }
  void SetDigitalName(const std::string& name) { digitalName_ = name; }
  std::int16_t GetNodeNumber() const { return nodeNumber_; }
  void SetNodeNumber(std::int16_t n) { nodeNumber_ = n; }

  // Internal pins (not owned; each pin's net link names this net).
  const std::vector<CIntPin*>& GetIntPins() const { return intPins_; }
  // Appends unless listed and sets the pin's net link.
  void AddIntPin(CIntPin* pin);
  // Removes every entry of the pin and clears its net link.
  void RemoveIntPin(CIntPin* pin);
  bool HasIntPin(const CIntPin* pin) const;
  // Model pins, in list order (not owned). Adding lists the wire in the pin's wire list too.
  const std::vector<CBehPin*>& GetModelPins() const { return modelPins_; }
  void AddModelPin(CBehPin* pin);
  bool HasModelPin(const CBehPin* pin) const;
  // Removes every entry of the model pin, takes the wire off the pin's list and clears the
  // pin's net link when it is this wire.
  void RemoveModelPin(CBehPin* pin);
  // Classification over the model pins (analog and digital by their class); a wire without
  // model pins is none of these. A driver is a digital pin with direction code 1 or 2.
  bool IsDigital() const;
  bool IsAnalog() const;
  bool IsMixed() const;
  bool HasDigitalDriver() const;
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
  // 0 low, 1 high, -1 conflict, anything else unknown.
  std::int32_t logicState = 2;

 private:
  template <class Visit>
  void WalkNet(CVertex* start, std::vector<CVertex*>& visited, Visit&& visit) const;
  CVertex* VertexOfIntPin(const CIntPin* pin) const;

  std::string name_;
  std::string digitalName_;
  std::vector<CIntPin*> intPins_;
  std::vector<CBehPin*> modelPins_;
  std::vector<std::array<std::int32_t, 3>> oldConnections_;
  std::int16_t nodeNumber_ = -1;
};

// Resizes the index array; added entries are -1.
void GrowIndexArray(std::vector<std::int32_t>& indices, int newSize);

inline constexpr std::string_view kWireSerializeMessage = "exception in CWire::Serialize";

}  // namespace skemora
