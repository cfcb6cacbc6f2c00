#pragma once
// A text label of the schematic. One class serves five kinds: free text, and the four value
// labels that show a node's name, a node's voltage, a pin's current or a part's power. A
// value label is attached to its pin or part, and the pin or part points back at it.
//
// A label is never shared: its release deletes it at once.
#include <cstdint>
#include <string>

#include "skemora/CElementInList.h"
#include "common/fonts/FontChoice.h"
#include "skemora/PointRect.h"

namespace skemora {

class CExtPin;
class CPart;

// The corner of the rectangle nearest to the point; ties prefer left-top, then right-top,
// then left-bottom.
CPoint NearestRectCorner(CPoint point, const CRect& rect);

// The background box of a label drawn in box mode: white, or black with a black pen.
void DrawLabelBox(QPainter* dc, const CRect& rect, bool invert);

class CLetter : public CElementInList {
  SKEMORA_DECLARE_CLASS(CLetter)

 public:
  enum Kind { kFreeText, kNodeName, kNodeVoltage, kBranchCurrent, kPower };

  CLetter() = default;
  // Owned by the document, with the document's text font.
  explicit CLetter(CCktDoc* doc);
  // Free text with the other's mark, bounds, text, font flag, colour, font and visibility;
  // no kind, no references, no recorded names.
  CLetter(const CLetter& other);
  CLetter& operator=(const CLetter&) = delete;
  // Clears the back references of the pin, the net and the part it is attached to.
  ~CLetter() override;

  CElementInList* Clone() const override;
  // Legacy record after the list index, by the file version read (a store sets that to the
  // version written first): nothing up to version 11; then text, bounds, visible flag, two
  // ignored items, and from version 65 its own font, the document-font flag and its colour
  // (below 65 the flag becomes 1).
  void Serialize(platform::Archive& ar) override;
  // The label's extension record of old files (read only): the node name and voltage flags
  // from version 137, the branch flag from 139, the power flag, node name and the node pin,
  // branch pin and power part as references to objects read before from 144, each tied both
  // ways when the label's flags use it (else dropped); the label is visible afterwards. A
  // reference to an object not read before is refused.
  void ReadExtension(platform::Archive& ar);
  // A label is never shared: deleted at once, whatever its count.
  int Release() override;
  // Draws the label for the tool mode and the drawing pass: the text (word-wrapped into its
  // bounds; by lines in the view's copy mode), its box in pass 5, its leader line and, when
  // selected, its frame and handle. Value labels in their kind's style follow their text's
  // size. Nothing for a hidden label.
  void Draw(QPainter* dc, CCktDoc* doc, int toolMode, int pass) override;
  // The bounds grown by 3 and the area of the leader line to the anchor, through the view.
  void Invalidate(CCktView* view, QPainter* dc, bool erase, CCktDoc* doc) override;

  // The kind the flags decide, in the order node name, node voltage, branch, power.
  Kind GetKind() const;

  void AttachAsNodeName(int flag, const std::string& label, CExtPin* pin);
  void AttachAsNodeVoltage(int flag, const std::string& label, const std::string& node,
                           CExtPin* pin);
  // Only the low byte of the flag is kept.
  void AttachToBranchPin(int flag, CExtPin* pin);
  void AttachToPart(int flag, const std::string& label, CPart* part);
  void SetVisible(int flag) { visible = flag; }
  bool IsVisible() const { return visible != 0; }
  // Mark, text, font flag, colour, kind flags, references and visibility to their creation
  // values; bounds, font and the recorded names stay.
  void Reset();
  // Visible and the point in the box, the right and bottom edges included.
  bool HitTest(std::int32_t x, std::int32_t y) const {
    return IsVisible() && x >= bounds.left && x <= bounds.right && y >= bounds.top &&
           y <= bounds.bottom;
  }
  void Offset(std::int32_t dx, std::int32_t dy) {
    bounds = CRect{bounds.left + dx, bounds.top + dy, bounds.right + dx, bounds.bottom + dy};
  }

  // The "(schematicText" block and a line feed; "" for a hidden label and for a value label
  // whose pin (or the pin's part, or the power part) is missing. The texts are written with
  // the token level's escapes; the label's own text is not changed.
  std::string WriteText() const;

  // The user edit (view library): a node name label offers its name in the Edit Wire Name
  // dialog and renames its net, every other label offers its text in the Edit Text Field
  // dialog. Cancel changes nothing; OK marks the document modified and measures the text
  // again on the context (when one is given) to give the label its new bounds.
  void Edit(CCktView* view, QPainter* dc);

  // The pin is going away: a branch label loses its pin; a node name or node voltage label
  // loses its pin and its name texts become empty.
  void ForgetPin(const CExtPin* pin);

  std::int32_t isNodeName = 0;
  std::int32_t isNodeVoltage = 0;
  std::int32_t isBranch = 0;
  std::int32_t isPower = 0;
  CExtPin* branchPin = nullptr;
  CExtPin* nodePin = nullptr;
  CPart* powerPart = nullptr;
  // The rectangle the text needed at its last normal drawing.
  CRect textExtent;
  std::int32_t visible = 1;
  std::string text;
  std::string nodeName;
  // Recorded by the reader, used only to attach the label after reading.
  std::string pinName;
  std::string partName;
  CRect bounds;
  // 1: font and colour from the label style of its kind (free text: the document's); 0: its own.
  std::int16_t useDocumentFont = 1;
  common::LogFont font;
  std::uint32_t color = 0;
};

}  // namespace skemora
