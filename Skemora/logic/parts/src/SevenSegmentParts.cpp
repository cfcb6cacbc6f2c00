/*
 * Draws seven-segment displays over a part's symbol from the levels on its behaviour's model pins,
 * and enters two part classes in the part-class table. Both Draw methods let CPart paint first,
 * then pass the behaviour and the part's position to DrawSevenSegments, which colours segment i by
 * model pin i. Nothing is cached here, so a change of level shows at the next draw.
 */
#include "skemora/SevenSegmentParts.h"

#include <QPainter>
#include <array>

#include "platform/Archive.h"
#include "skemora/CBehavior.h"
#include "skemora/CDigitalModel.h"
#include "skemora/LogicLevels.h"
#include "skemora/PartClasses.h"
#include "skemora/SevenSegmentModels.h"
#include "skemora/TModelPin.h"
#include "PortPartKit.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TSevenSeg, "CPart")
SKEMORA_IMPLEMENT_CLASS(TSevenSegNew, "TPort")

namespace {

using port_part_kit::u;

// End points as offsets from the part's position. The odd 1 moves a stroke off the grid line:
// segment a lies at height 2u - 1 and b stands at 3u + 1, so their ends do not meet in one corner.
struct Segment {
  int x1, y1, x2, y2;
};

// Pins 0 to 6 are segments a to g, relative to the part's position.
constexpr std::array<Segment, 7> kSegments{{
    {2 * u, 2 * u - 1, 3 * u, 2 * u - 1},
    {3 * u + 1, 2 * u, 3 * u + 1, 3 * u},
    {3 * u + 1, 3 * u, 3 * u + 1, 4 * u},
    {2 * u, 4 * u + 1, 3 * u, 4 * u + 1},
    {2 * u - 1, 3 * u, 2 * u - 1, 4 * u},
    {2 * u - 1, 2 * u, 2 * u - 1, 3 * u},
    {2 * u, 3 * u, 3 * u, 3 * u},
}};

const QColor kUndrivenGrey(127, 127, 127);

// Black is lit and the background colour is off, which hides the stroke. Grey covers a null pin, a
// pin that is no TModelPin, a strength other than 2 or 3, and a level other than 0 or 1. Inversion
// comes before the comparison, so the colour follows the inverted level.
QColor SegmentColour(const CBehPin* pin, const QColor& background) {
  const auto* logic = dynamic_cast<const TModelPin*>(pin);
  if (!logic || (logic->logicStrength != 2 && logic->logicStrength != 3)) return kUndrivenGrey;
  int level = logic->logicLevel;
  if (logic->isInverted) level = LogicNot(level);
  if (level == 1) return Qt::black;
  if (level == 0) return background;
  return kUndrivenGrey;
}

}  // namespace

void DrawSevenSegments(QPainter* dc, const CBehavior& model, int x, int y) {
  if (!dc) return;
  dc->save();
  const QColor background = dc->background().color();
  for (std::size_t i = 0; i < kSegments.size(); ++i) {
    const CBehPin* pin = model.GetModelPin(static_cast<int>(i));
    dc->setPen(QPen(SegmentColour(pin, background), 2, Qt::SolidLine));
    const Segment& s = kSegments[i];
    dc->drawLine(x + s.x1, y + s.y1, x + s.x2, y + s.y2);
  }
  dc->restore();
}

// ---- TSevenSeg -------------------------------------------------------------------------------

TSevenSeg::TSevenSeg() = default;
TSevenSeg::TSevenSeg(CCktDoc* doc) : CPart(doc) {}
TSevenSeg::TSevenSeg(const CPartTemplate& source, CCktDoc* doc) : CPart(source, doc) {}
// Copies name their members by hand, so a field added to the class must be added here too.
TSevenSeg::TSevenSeg(const TSevenSeg& other) : CPart(other), useSymbol(other.useSymbol) {}

void TSevenSeg::Draw(QPainter* dc, CCktDoc* doc, int mode, int pass) {
  CPart::Draw(dc, doc, mode, pass);
  // A marked part gets no segments, and neither does one that shows its symbol instead.
  if (useSymbol || !dc || GetMark()) return;
  if (const CBehavior* model = GetBehavior()) DrawSevenSegments(dc, *model, position.x, position.y);
}

// ---- TSevenSegNew ----------------------------------------------------------------------------

TSevenSegNew::TSevenSegNew() { SetDeviceType(kSevenSegDeviceType); }
TSevenSegNew::TSevenSegNew(CCktDoc* doc) : TPort(doc) { SetDeviceType(kSevenSegDeviceType); }
TSevenSegNew::TSevenSegNew(const CPartTemplate& source, CCktDoc* doc) : TPort(source, doc) {
  SetDeviceType(kSevenSegDeviceType);
}

void TSevenSegNew::Serialize(platform::Archive& ar) {
  TPort::Serialize(ar);
  // Set after the base has loaded, so that this type wins over whatever the base may have read.
  if (!ar.IsStoring()) SetDeviceType(kSevenSegDeviceType);
}

void TSevenSegNew::Draw(QPainter* dc, CCktDoc* doc, int mode, int pass) {
  // Calls CPart's drawing directly, not that of the immediate base TPort.
  CPart::Draw(dc, doc, mode, pass);
  if (!dc || GetMark()) return;
  if (const CBehavior* model = GetBehavior()) DrawSevenSegments(dc, *model, position.x, position.y);
}

using port_part_kit::Build;

void RegisterSevenSegmentParts() {
  SetPartConstructor("TSevenSeg", &Build<TSevenSeg>);
  SetPartConstructor("TSevenSegNew", &Build<TSevenSegNew>);
}

}  // namespace skemora
