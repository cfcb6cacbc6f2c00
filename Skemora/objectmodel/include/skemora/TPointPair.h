#pragma once
// Snapshot of a segment for clipboard text: two points, the segment it came from and the net
// name.
#include <cstdint>
#include <string>

#include "skemora/CElementInList.h"

namespace skemora {

class CSegment;

class TPointPair : public CElementInList {
  SKEMORA_DECLARE_CLASS(TPointPair)

 public:
  TPointPair() = default;
  TPointPair(const TPointPair& other);
  CElementInList* Clone() const override;

  void Set(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, CSegment* source,
           std::string wireName);
  void Offset(std::int32_t dx, std::int32_t dy);
  // " (pointPair (point x1 y1) (point x2 y2)" [" (prop wire \"name\")"] ")".
  std::string GetText() const;

  const std::string& GetWireName() const { return texts[4]; }

  std::int32_t x1 = 0;
  std::int32_t y1 = 0;
  std::int32_t x2 = 0;
  std::int32_t y2 = 0;
  CSegment* source = nullptr;  // not owned
  // Only the last is used: the wire name.
  std::string texts[5];
};

}  // namespace skemora
