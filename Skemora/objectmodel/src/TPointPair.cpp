/*
 * Holds two points with the segment they came from and a wire name, and can copy, shift and print
 * them.
 */
#include "skemora/TPointPair.h"

#include "WiringText.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TPointPair, "CElementInList")

TPointPair::TPointPair(const TPointPair& other)
    : CElementInList(other),
      x1(other.x1),
      y1(other.y1),
      x2(other.x2),
      y2(other.y2),
      source(other.source) {
  for (int i = 0; i < 5; ++i) texts[i] = other.texts[i];
}

CElementInList* TPointPair::Clone() const { return new TPointPair(*this); }

void TPointPair::Set(std::int32_t ax1, std::int32_t ay1, std::int32_t ax2, std::int32_t ay2,
                     CSegment* segment, std::string wireName) {
  x1 = ax1;
  y1 = ay1;
  x2 = ax2;
  y2 = ay2;
  source = segment;
  // Slot 4 holds the wire name, which GetText prints only when it is not empty.
  texts[4] = std::move(wireName);
}

void TPointPair::Offset(std::int32_t dx, std::int32_t dy) {
  x1 += dx;
  y1 += dy;
  x2 += dx;
  y2 += dy;
}

std::string TPointPair::GetText() const {
  std::string out = " (pointPair (point " + std::to_string(x1) + " " + std::to_string(y1) +
                    ") (point " + std::to_string(x2) + " " + std::to_string(y2) + ")";
  if (!texts[4].empty()) out += " (prop wire " + QuotedText(texts[4]) + ")";
  out += ")";
  return out;
}

}  // namespace skemora
