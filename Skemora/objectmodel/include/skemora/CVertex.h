#pragma once
// A point of the drawn wiring: the segments that end there, the part pins that sit on it and
// the nets that pass through it.
//
// The vertex lists its segments without references (each segment end holds one on the
// vertex). Pin connections name parts and pins by index; the pin holds a counted reference
// on the vertex. Wire indexes name the document's nets.
#include <cstdint>
#include <string>
#include <vector>

#include "skemora/CElementInList.h"
#include "skemora/PointRect.h"

namespace skemora {

class CExtPin;
class CLetter;
class CMyObArray;
class CPart;
class CSegment;
class CWire;

// One part pin on a vertex. Kind 0: the pin index counts in the part's first external-pin
// list; kind 1: from the start of its second pin group.
class CPinConnection {
 public:
  CPinConnection() = default;
  CPinConnection(std::int16_t part, std::int16_t kind, std::int16_t pin)
      : partIndex(part), pinKind(kind), pinIndex(pin) {}
  virtual ~CPinConnection() = default;
  CPinConnection(const CPinConnection&) = default;
  CPinConnection& operator=(const CPinConnection&) = default;
  bool operator==(const CPinConnection& o) const {
    return partIndex == o.partIndex && pinKind == o.pinKind && pinIndex == o.pinIndex;
  }

  std::int16_t partIndex = -1;
  std::int16_t pinKind = -1;
  std::int16_t pinIndex = -1;
};

class CVertex : public CElementInList {
  SKEMORA_DECLARE_CLASS(CVertex)

 public:
  static constexpr double kNoValue = -99999.0;

  CVertex();
  CVertex(std::int32_t x, std::int32_t y);
  // Copies location, selection mark, mark flag, connections and wire indexes, and lists every
  // segment of the other vertex (no undo). Owner, replacement, pending lists, wire name,
  // node-voltage values and current sign flag are not copied.
  CVertex(const CVertex& other);
  // Empties its segment list (no undo); the segments' end pointers are not touched. Other
  // vertices of the document that name this one as replacement forget it.
  ~CVertex() override;

  // x, y; segment count and (v >= 97) references or (older) indexes; wire indexes;
  // connections.
  void Serialize(platform::Archive& ar) override;
  CElementInList* Clone() const override;
  void Delete() override { Release(); }
  // The selection circle, the pin dot (with "Show Pin Vertices") or the junction dot.
  void Draw(QPainter* dc, CCktDoc* doc, int drawMode, int drawKind) override;
  // The dot area around the vertex.
  void Invalidate(CCktView* view, QPainter* dc, bool erase, CCktDoc* doc) override;
  // Toggles the mark square (exclusive-or).
  void DrawMark(QPainter* dc, CCktDoc* doc);
  // Every segment of the net in the node-voltage colour, unless an exclusive-or redraw would
  // change nothing visible; lastColour (kNoColour: none) is the colour drawn last.
  void DrawNodeVoltage(QPainter* dc, double linear, double logarithmic, int rasterOp,
                       std::uint32_t& lastColour);
  // Branch-current arrows on the segments leaving this vertex: colour value b in [c, d],
  // size value e in [s0, s1]; a chevron with the direction flag, a diamond without.
  void DrawBranchCurrent(QPainter* dc, int rasterOp, bool direction, double b, double c, double d,
                         double e, double s0, double s1);
  // Vertices alive in this process; each takes the next serial when it is made (a copy too),
  // so LiveMadeFrom (NextSerial () taken before) gives those made since, oldest first.
  static std::size_t LiveCount();
  static std::uint64_t NextSerial();
  static std::vector<CVertex*> LiveMadeFrom(std::uint64_t serial);

  // Location.
  std::int32_t GetX() const { return x_; }
  std::int32_t GetY() const { return y_; }
  CPoint GetLocation() const { return {x_, y_}; }
  void SetLocation(std::int32_t x, std::int32_t y) {
    x_ = x;
    y_ = y;
  }
  void Offset(std::int32_t dx, std::int32_t dy) {
    x_ += dx;
    y_ += dy;
  }

  // Segments.
  const std::vector<CSegment*>& GetSegments() const { return segments_; }
  int GetSegmentCount() const { return static_cast<int>(segments_.size()); }
  // Lists the segment unless it is listed; only an addition made is recorded.
  void AddSegment(CSegment* segment, bool recordUndo);
  // Removes the first entry of the segment; only a removal made is recorded.
  void RemoveSegment(CSegment* segment, bool recordUndo);

  // Pin connections.
  const std::vector<CPinConnection>& GetConnections() const { return connections_; }
  int GetConnectionCount() const { return static_cast<int>(connections_.size()); }
  // Adds (part's list index, kind, index) unless present, and attaches the part's external
  // pin at that index (first list) when it is not on this vertex.
  void ConnectPartPin(CPart* part, int pinKind, int pinIndex, bool recordUndo);
  // True at once when the entry exists. Otherwise adds it and, when the document's part and
  // its external pin exist and the pin is not on this vertex, attaches the pin.
  bool AddPinConnection(int partIndex, int pinKind, int pinIndex, bool recordUndo);
  // Removes the last equal entry (nothing without one or without a document) and detaches
  // the pin when it is on this vertex.
  void DisconnectPartPin(int partIndex, int pinKind, int pinIndex, bool recordUndo);
  // Removes the entry at the position (nothing past the end); the pin's link stays.
  void RemovePinConnection(int position, bool recordUndo);
  // Appends without any check (readers).
  void AppendConnection(int partIndex, int pinKind, int pinIndex);
  // An entry with this part index and pin index, any kind.
  bool HasConnection(int partIndex, int pinIndex) const;

  // Nets.
  std::vector<std::int32_t>& WireIndices() { return wireIndices_; }
  const std::vector<std::int32_t>& WireIndices() const { return wireIndices_; }
  // The document's net at the wire index at that position; null when either is out of range.
  CWire* GetWire(const CCktDoc* doc, int position) const;
  bool BelongsToWire(const CCktDoc* doc, const CWire* wire) const;
  // The net of the first connected pin that has an internal pin the part models (may be null).
  CWire* FindWireViaPins() const;

  // Lists of vertices (element lists holding vertices).
  bool CoincidesWithAny(const CMyObArray& vertices) const;
  bool HasUnvisitedNeighbour(const CMyObArray& vertices) const;

  // Walks over the wiring connected by segments. Two vertices at one location count as one
  // point; cycles end.
  //
  // Enters a copy of each reached vertex into the list (the list owns the copies).
  void CollectConnected(CMyObArray& visited) const;
  void SetNodeVoltageOverNet(double value, double minimum, double maximum);
  // The analog name, the digital name, or "analog/digital(D)"; "error" for a side with two
  // different names.
  std::string GetNetName() const;
  // Middle of the longest reachable segment and whether it is at least as tall as wide; the
  // vertex location (flag untouched) when no segment is reachable.
  CPoint GetWireAnchorPoint(bool& mostlyVertical) const;
  CLetter* FindNodeLabel();
  CWire* FindWireByIndexOverNet(int position) const;
  // Clears the per-run marks of the internal pins and nets reached, from this vertex and then
  // along its chain of replacement vertices.
  void ClearNetMarks();
  void DropNodeLabel(const CLetter* label);
  void DropCurrentLabels();
  // Empties the node-voltage-label slot of each reached pin that holds the label.
  void DropVoltageLabel(const CLetter* label);

  // "(Vertex (property location (point x y))" + wire and pin properties + ")\n".
  std::string GetText() const;

  // When a part pin moves from this vertex to another, this vertex names the new one.
  CVertex* GetReplacement() const { return replacement_; }
  void SetReplacement(CVertex* vertex) { replacement_ = vertex; }

  // Filled by the circuit-text reader and resolved by the document.
  std::vector<std::string> pendingPartRefs;
  std::vector<std::string> pendingPinRefs;
  std::vector<std::string> pendingWireNames;
  // Segment list indexes of files up to version 96.
  std::vector<std::int16_t> pendingSegmentIndices;
  // The net name remembered at the vertex (copied into point-pair snapshots).
  std::string wireName;
  // Set by the width resolution of a net rebuild: a width-source pin fixes the number of bits
  // here (the bits are the entries of WireIndices).
  bool busFlag = false;

  double nodeVoltage = kNoValue;
  double nodeVoltageMin = 0.0;
  double nodeVoltageMax = 0.0;
  std::uint8_t defaultCurrentSign = 0;
  std::uint8_t markFlag = 0;

 private:
  friend class VertexWalk;
  CPart* PartAt(int partIndex) const;
  CExtPin* ResolvePin(CPinConnection& entry, bool rewriteKind1) const;
  void ClearMarksFromHere();
  void RecordPinChange(int partIndex, int pinIndex, bool removed) const;

  CVertex* replacement_ = nullptr;
  std::vector<CSegment*> segments_;
  std::vector<std::int32_t> wireIndices_;
  std::vector<CPinConnection> connections_;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
};

}  // namespace skemora
