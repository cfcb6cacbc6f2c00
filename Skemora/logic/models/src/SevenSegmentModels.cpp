/*
 * Provides two seven-segment display models that compute no output levels; evaluating one gets its
 * part redrawn. TSevenSegModel invalidates its part through the document's view seam, while
 * TSevenSegModelNew reads its pins, queues a report and redraws through its port part.
 */
#include "skemora/SevenSegmentModels.h"

#include "platform/Archive.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/PortPartAccess.h"
#include "skemora/ViewSeam.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TSevenSegModel, "CDigitalModel")
SKEMORA_IMPLEMENT_CLASS(TSevenSegModelNew, "TPortModel")

namespace {

constexpr DigitalDeviceRow kSevenSegRows[] = {
    {kSevenSegClassID, "SevenSeg", "Seven Segment Display", "0 1 2 3 4 5 6 7"},
    {kSevenSegAnodeClassID, "SevenSegAnode", "Common Anode Seven Segment Display",
     "0@i 1@i 2@i 3@i 4@i 5@i 6@i 7"},
};

}  // namespace

std::span<const DigitalDeviceRow> SevenSegmentDeviceRows() { return kSevenSegRows; }

TSevenSegModel::TSevenSegModel() { deviceType = kSevenSegDeviceType; }

void TSevenSegModel::Serialize(platform::Archive& ar) {
  CDigitalModel::Serialize(ar);
  // Set again after loading so that deviceType does not depend on what the archive held.
  if (!ar.IsStoring()) deviceType = kSevenSegDeviceType;
}

void TSevenSegModel::Evaluate(CCktDoc* doc, QPainter* dc) {
  if (!part) return;
  // The part's own document is preferred; the one passed in is only a fallback.
  const CCktDoc* owner = part->GetDocument() ? part->GetDocument() : doc;
  if (owner && owner->m_pViewSeam) part->Invalidate(owner->m_pViewSeam, dc, false);
}

TSevenSegModelNew::TSevenSegModelNew() { deviceType = kSevenSegDeviceType; }

void TSevenSegModelNew::Serialize(platform::Archive& ar) {
  CDigitalModel::Serialize(ar);
  if (!ar.IsStoring()) deviceType = kSevenSegDeviceType;
}

void TSevenSegModelNew::Evaluate(CCktDoc* doc, QPainter* dc) {
  // If ReadPins fails, nothing is queued or redrawn.
  if (!ReadPins()) return;
  QueueReport(doc ? doc : GetDocument());
  if (PortPartAccess* access = PortPart()) access->RedrawPart(dc);
}

}  // namespace skemora
