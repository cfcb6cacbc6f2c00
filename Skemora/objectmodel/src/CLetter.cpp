/*
 * Text labels of a schematic: free text, or text bound to a pin or part as node name, node
 * voltage, branch current or power. Each binding runs both ways, with the label pointing at its
 * pin or part and a slot there pointing back. The attach methods and ReadExtension therefore make
 * the previous label in a slot let go before taking it, and the destructor clears slots that still
 * name the label. The kind flags also steer which area Invalidate repaints and which properties
 * WriteText puts out.
 */
#include "skemora/CLetter.h"

#include <algorithm>
#include <cstdio>

#include "common/SexprTokens.h"
#include "skemora/CBehPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CVertex.h"
#include "skemora/ClassRegistry.h"
#include "skemora/FontRecords.h"
#include "skemora/ModelContext.h"
#include "skemora/GraphicRegions.h"
#include "skemora/ViewSeam.h"
#include "skemora/TGraphicObject.h"
#include "skemora/TTextField.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CLetter, "CElementInList")

CPoint NearestRectCorner(CPoint p, const CRect& r) {
  // Squared distances are enough to compare corners, and doubles keep the differences and squares
  // from overflowing integers.
  const double dx1 = static_cast<double>(p.x) - r.left, dx2 = static_cast<double>(p.x) - r.right;
  const double dy1 = static_cast<double>(p.y) - r.top, dy2 = static_cast<double>(p.y) - r.bottom;
  const double leftTop = dx1 * dx1 + dy1 * dy1, rightTop = dx2 * dx2 + dy1 * dy1;
  const double leftBottom = dx1 * dx1 + dy2 * dy2, rightBottom = dx2 * dx2 + dy2 * dy2;
  CPoint upper{r.left, r.top};
  double upperDistance = leftTop;
  if (rightTop < leftTop) {
    upper = CPoint{r.right, r.top};
    upperDistance = rightTop;
  }
  // The comparisons are strict, so ties favour the upper left corner. In a square from 0,0 to
  // 10,10 the point 9,9 has squared distances 162, 82, 82 and 2 and gets the lower right corner;
  // at 5,5 all four are 50 and the upper left one is returned.
  if (rightBottom < leftBottom && rightBottom < upperDistance) return CPoint{r.right, r.bottom};
  if (leftBottom < upperDistance) return CPoint{r.left, r.bottom};
  return upper;
}

CLetter::CLetter(CCktDoc* doc) {
  document_ = doc;
  if (doc) font = doc->m_textFieldFont;
}

// The kind flags, node name and links stay behind, because the slot in the pin or part still names
// the original label.
CLetter::CLetter(const CLetter& other)
    : CElementInList(other),
      visible(other.visible),
      text(other.text),
      bounds(other.bounds),
      useDocumentFont(other.useDocumentFont),
      font(other.font),
      color(other.color) {}

CLetter::~CLetter() {
  // A slot is cleared only if it still names this label, as a newer label may have taken it over.
  if (branchPin && branchPin->branchLabel == this) branchPin->branchLabel = nullptr;
  if (nodePin) {
    if (isNodeName) {
      if (nodePin->nodeNameLabel == this) nodePin->nodeNameLabel = nullptr;
      if (CVertex* vertex = nodePin->GetVertex()) vertex->DropNodeLabel(this);
    }
    if (isNodeVoltage) {
      if (nodePin->nodeVoltageLabel == this) nodePin->nodeVoltageLabel = nullptr;
      // Only slots that hold this label: another pin's voltage label keeps its link.
      if (CVertex* vertex = nodePin->GetVertex()) vertex->DropVoltageLabel(this);
    }
  }
  if (powerPart && powerPart->m_label == this) powerPart->m_label = nullptr;
}

CElementInList* CLetter::Clone() const { return new CLetter(*this); }

void CLetter::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  // Makes v below mean the written version while storing, so one set of version checks serves both
  // directions. The context keeps this value after the call.
  if (ar.IsStoring()) Context().fileVersionRead = Context().fileVersionWritten;
  const int v = Context().fileVersionRead;
  // Up to version 11 a label record consists of the base part alone.
  if (v <= 11) return;
  if (ar.IsStoring()) {
    ar.WriteString(text);
    for (std::int32_t side : {bounds.left, bounds.top, bounds.right, bounds.bottom})
      ar.WriteLong(side);
    ar.WriteLong(visible);
    ar.WriteLong(-1);
    ar.WriteString(font.faceName);
    if (v < 65) return;
    SerializeLogFont(ar, font);
    ar.WriteShort(useDocumentFont);
    ar.WriteDword(color);
    return;
  }
  text = ar.ReadString();
  bounds.left = ar.ReadLong();
  bounds.top = ar.ReadLong();
  bounds.right = ar.ReadLong();
  bounds.bottom = ar.ReadLong();
  visible = ar.ReadLong();
  // The filler number and the separate face name are read just to move past them; from version 65
  // the font comes from the full record further down.
  ar.ReadLong();
  ar.ReadString();
  if (v < 65) {
    // With no font record to load, the label falls back to the document's font.
    useDocumentFont = 1;
    return;
  }
  SerializeLogFont(ar, font);
  useDocumentFont = ar.ReadShort();
  color = ar.ReadDword();
}

namespace {

// An object of the class (by its registered name) that the archive read before; null for the
// null reference.
CElementInList* ReadEarlierObject(platform::Archive& ar, std::string_view className) {
  const std::size_t at = ar.Position();
  platform::ArchiveObject* object = ar.ReadObject(&ClassRegistry::Instance().Require(className));
  // A label refers to pins and parts without owning them. An object made by this very read would
  // have no owner, so it is discarded and the read fails.
  if (object && ar.LastObjectWasNew()) {
    object->DiscardAfterFailedRead();
    throw platform::ArchiveError(platform::ArchiveError::Cause::BadIndex,
                                 "a label names a " + std::string(className) + " not read before",
                                 at);
  }
  return dynamic_cast<CElementInList*>(object);
}

}  // namespace

// The record grew in steps: version 137 has the first two flags, 139 adds the branch flag, and 144
// adds the power flag, node name and three references. All three references are read before one is
// tied, so the archive position does not depend on the flags.
void CLetter::ReadExtension(platform::Archive& ar) {
  const int v = Context().fileVersionRead;
  if (v >= 137) {
    isNodeName = ar.ReadLong();
    isNodeVoltage = ar.ReadLong();
  }
  if (v >= 139) isBranch = ar.ReadLong();
  if (v >= 144) {
    isPower = ar.ReadLong();
    nodeName = ar.ReadString();
    auto* node = static_cast<CExtPin*>(ReadEarlierObject(ar, "CExtPin"));
    auto* branch = static_cast<CExtPin*>(ReadEarlierObject(ar, "CExtPin"));
    CElementInList* part = ReadEarlierObject(ar, "CPart");
    // Each reference is tied both ways, so the pin or part that goes first lets the label know;
    // one the label's flags give no use for is not kept. A label that held the slot before
    // lets it go.
    if (node && (isNodeName || isNodeVoltage)) {
      // The name slot wins if both node flags are set.
      CLetter*& slot = isNodeName ? node->nodeNameLabel : node->nodeVoltageLabel;
      if (slot && slot != this) slot->nodePin = nullptr;
      slot = this;
      nodePin = node;
    }
    if (branch && isBranch) {
      if (branch->branchLabel && branch->branchLabel != this) branch->branchLabel->branchPin = nullptr;
      branch->branchLabel = this;
      branchPin = branch;
    }
    // The IsPart check has to come before the cast to CPart.
    if (part && part->IsPart() && isPower) {
      auto* owner = static_cast<CPart*>(part);
      if (owner->m_label && owner->m_label != this) owner->m_label->powerPart = nullptr;
      owner->m_label = this;
      powerPart = owner;
    }
  }
  // Overrides the visibility that Serialize loaded.
  visible = 1;
}

// Deletes the label whatever its count, so a Retain does not keep it alive.
int CLetter::Release() {
  delete this;
  return 0;
}

// Repaints the label's own box and, for a bound label, also the area reaching to the point it
// belongs to. Without a document or view there is nothing to do.
void CLetter::Invalidate(CCktView*, QPainter*, bool, CCktDoc* doc) {
  if (!doc) doc = document_;
  ViewSeam* view = doc ? doc->m_pViewSeam : nullptr;
  if (!view) return;
  // Widens a box by 3 units on each side: 10,10,50,20 becomes 7,7,53,23.
  auto grown = [](CRect r) { return CRect{r.left - 3, r.top - 3, r.right + 3, r.bottom + 3}; };
  view->InvalidateRect(view->ToDevice(grown(bounds)), true);
  bool haveAnchor = false;
  CPoint anchor;
  if ((isNodeName || isNodeVoltage) && nodePin && nodePin->GetVertex()) {
    bool vertical = false;
    anchor = nodePin->GetVertex()->GetWireAnchorPoint(vertical);
    haveAnchor = true;
  } else if (isBranch) {
    // The node pin takes precedence over the branch pin as the anchor.
    const CExtPin* pin = nodePin ? nodePin : branchPin;
    if (pin && pin->GetVertex()) {
      anchor = pin->GetVertex()->GetLocation();
      haveAnchor = true;
    }
  } else if (isPower && powerPart) {
    const CRect& box = powerPart->outline;
    anchor = CPoint{(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    haveAnchor = true;
  }
  // Free text and labels whose pin, vertex or part is not set stop here.
  if (!haveAnchor) return;
  const CRect span{std::min(bounds.left, anchor.x), std::min(bounds.top, anchor.y),
                   std::max(bounds.right, anchor.x), std::max(bounds.bottom, anchor.y)};
  // Mapping to device units can swap opposite edges, so the rectangle is put in order first.
  view->InvalidateRect(NormalizedRect(view->ToDevice(grown(span))), true);
}

// The order of the checks decides when several flags are set: node name comes first and power
// last.
CLetter::Kind CLetter::GetKind() const {
  if (isNodeName) return kNodeName;
  if (isNodeVoltage) return kNodeVoltage;
  if (isBranch) return kBranchCurrent;
  if (isPower) return kPower;
  return kFreeText;
}

namespace {

// A pin or part shows one label of each kind: the label that held the slot lets go of it, so
// that no label keeps a pin or part that does not know it.
void TakeSlot(CLetter*& slot, CLetter* label, const CExtPin* pin) {
  // The old label is told before the slot changes hands; the same label attaching again is left
  // alone, or it would lose its own text.
  if (slot && slot != label) slot->ForgetPin(pin);
  slot = label;
}

}  // namespace

void CLetter::AttachAsNodeName(int flag, const std::string& label, CExtPin* pin) {
  text = label;
  nodeName = label;
  isNodeName = flag;
  nodePin = pin;
  if (pin) TakeSlot(pin->nodeNameLabel, this, pin);
}

// The shown text and the node's name are separate here, whereas a node name label uses one string
// for both.
void CLetter::AttachAsNodeVoltage(int flag, const std::string& label, const std::string& node,
                                  CExtPin* pin) {
  nodeName = node;
  text = label;
  isNodeVoltage = flag;
  nodePin = pin;
  if (pin) TakeSlot(pin->nodeVoltageLabel, this, pin);
}

void CLetter::AttachToBranchPin(int flag, CExtPin* pin) {
  branchPin = pin;
  // Keeps the low byte of the flag: 1 stays 1, but 256 becomes 0.
  isBranch = flag & 0xFF;
  if (pin) TakeSlot(pin->branchLabel, this, pin);
}

void CLetter::AttachToPart(int flag, const std::string& label, CPart* part) {
  powerPart = part;
  isPower = flag;
  text = label;
  if (!part) return;
  // The displaced label loses its link to the part but keeps its text.
  if (part->m_label && part->m_label != this) part->m_label->powerPart = nullptr;
  part->m_label = this;
}

// Bounds, font and node name keep their values.
void CLetter::Reset() {
  SetMark(0);
  text.clear();
  useDocumentFont = 1;
  color = 0;
  isNodeName = isNodeVoltage = isBranch = isPower = 0;
  branchPin = nodePin = nullptr;
  powerPart = nullptr;
  visible = 1;
}

// Clears the label's side of the link and leaves the pin's slot to the caller. Losing the node pin
// also wipes text and node name, while losing the branch pin leaves the text as it is.
void CLetter::ForgetPin(const CExtPin* pin) {
  if (branchPin == pin) branchPin = nullptr;
  if (nodePin == pin) {
    nodePin = nullptr;
    text.clear();
    nodeName.clear();
  }
}

namespace {

// "(prop partname \"...\") (prop pinname \"...\")" of a pin; false without the pin or its part.
bool PinNames(const CExtPin* pin, std::string& out) {
  if (!pin || !pin->GetPart()) return false;
  out += "(prop partname " + common::QuoteString(pin->GetPart()->GetRefName()) +
         ") (prop pinname " + common::QuoteString(pin->GetPinName()) + ")";
  return true;
}

}  // namespace

// Gives an empty string for a hidden label, and also when a set flag lacks its pin or part, so a
// half-built entry is not put out.
std::string CLetter::WriteText() const {
  if (!visible) return "";
  std::string out = "(schematicText (prop text " + common::QuoteString(text) +
                    ") (prop bounds (rectangle " + std::to_string(bounds.left) + " " +
                    std::to_string(bounds.top) + " " + std::to_string(bounds.right) + " " +
                    std::to_string(bounds.bottom) + ")) ";
  // Colour and font are written just for labels that do not follow the document's font.
  if (useDocumentFont == 0) {
    out += " (prop usecustomfont true)";
    out += " (prop color " + TGraphicObject::WriteColorRef(color) + ")";
    out += " (prop lf " + TTextField::WriteLogFont(font) + ")";
  }
  out += " (prop isvisible true)";
  if (isBranch) {
    out += "(prop isBranch true) ";
    // PinNames appends to out only when it succeeds; on failure the text gathered so far is
    // dropped.
    if (!PinNames(branchPin, out)) return "";
  }
  if (isNodeName) {
    out += "(prop isNodename true) ";
    if (!PinNames(nodePin, out)) return "";
  }
  if (isNodeVoltage) {
    out += "(prop isNodeVoltage true) ";
    if (!PinNames(nodePin, out)) return "";
    out += " (prop nodename " + common::QuoteString(nodeName) + ")";
  }
  if (isPower) {
    if (!powerPart) return "";
    out +=
        "(prop isPower true) (prop partname " + common::QuoteString(powerPart->GetRefName()) + ")";
  }
  out += ")\n";
  return out;
}

}  // namespace skemora
