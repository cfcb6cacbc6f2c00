#pragma once
// External pin of a part: where the drawing connects. It sits on one vertex (holding a counted
// reference) and stands for a run of consecutive internal pins.
#include <cstdint>
#include <string>

#include "skemora/CElementInList.h"
#include "skemora/PointRect.h"

namespace skemora {

class CLetter;
class CPart;
class CVertex;

class CExtPin : public CElementInList {
  SKEMORA_DECLARE_CLASS(CExtPin)

 public:
  CExtPin();
  // Copies names, position, counts, part, pending index and the copied values; no vertex,
  // no labels.
  CExtPin(const CExtPin& other);
  // Detaches from the vertex without undo (releasing it) and makes attached labels forget
  // the pin.
  ~CExtPin() override;

  // v >= 96 vertex reference, older a pending vertex index; counts; x, y (x 96 up to version
  // 100); model pin name; one stored dword. While ModelContext::libraryForms is set, the library
  // editor's record: the list index (dword), the pending vertex index (its pin number), the
  // internal-pin count and the first internal pin (words), x, y and the model pin name.
  void Serialize(platform::Archive& ar) override;
  CElementInList* Clone() const override;
  // The library editor's flat forms carry the pin number (the pending vertex index) in place of
  // the list index: a word, or a decimal line.
  void ReadCompact(platform::Archive& ar) override;
  void WriteCompact(platform::Archive& ar) const override;
  void ReadIndexText(std::istream& in) override;
  void WriteIndexText(std::ostream& out) const override;

  // Empty names, position 0, no vertex, part or labels (the vertex is not released), pending
  // index -1, counts 0.
  void Init();
  // As the copy, and attaches to the other pin's vertex (recording undo).
  void CopyFrom(const CExtPin& other);

  CPoint GetLocation() const { return {x_, y_}; }
  void SetX(std::int32_t x) { x_ = x; }
  void SetY(std::int32_t y) { y_ = y; }
  void SetLocation(std::int32_t x, std::int32_t y) {
    x_ = x;
    y_ = y;
  }
  std::string GetPinName() const { return pinName_; }
  void SetPinName(const std::string& name) { pinName_ = name; }
  const std::string& GetModelPinName() const { return modelPinName_; }
  void SetModelPinName(const std::string& name) { modelPinName_ = name; }

  CPart* GetPart() const { return part_; }
  void SetPart(CPart* part) { part_ = part; }
  CVertex* GetVertex() const { return vertex_; }
  // Moves the pin to the vertex: the old vertex names the new one as its replacement and the
  // pin leaves it (always recorded); the attach is recorded when asked; the vertex gets the
  // pin's connection. Returns true.
  bool AttachVertex(CVertex* vertex, bool recordUndo);
  // Leaves the vertex: recorded when asked, the vertex's connection for the pin removed, the
  // vertex released. A pin without a part keeps its vertex and returns it; otherwise null.
  CVertex* DetachVertex(bool recordUndo);
  // Position in the part's first external-pin list (last match), -1 without a part.
  int GetPositionInPart() const;

  // Consecutive internal pins from firstIntPin (first internal-pin list); count 0: none.
  std::int16_t intPinCount = 0;
  std::int16_t firstIntPin = 0;
  std::int16_t pendingVertexIndex = -1;
  // Set by the width resolution of a net rebuild: the pin fixes its vertex's bit count.
  bool widthSource = false;
  // Position of the symbol pin graphic among its symbol's graphics; -1 for none.
  std::int32_t symbolPinNumber = -1;
  // The assert-low mark of a port part's first pin, kept equal to the port's inverted flag by
  // the port; not stored.
  bool inverted = false;

  // Labels attached to the pin; each points back at it.
  CLetter* branchLabel = nullptr;
  CLetter* nodeNameLabel = nullptr;
  CLetter* nodeVoltageLabel = nullptr;

  // Kept as stored: no operation here interprets them.
  std::int32_t further[3] = {0, 0, 0};
  std::int32_t archiveValue = 0;
  std::int32_t lastValue = 0;

 private:
  void RecordAttach(CVertex* vertex, int position, bool detached) const;

  CVertex* vertex_ = nullptr;
  CPart* part_ = nullptr;
  std::int32_t x_ = 0;
  std::int32_t y_ = 0;
  std::string modelPinName_;
  std::string pinName_;
};

}  // namespace skemora
