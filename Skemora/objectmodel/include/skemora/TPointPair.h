#pragma once
// Snapshot of a segment for clipboard text: two points, the segment it came from and the net
// name. A wire piece of the CADSTAR import also names the part pin at each end.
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
  // Pin name and reference designator of the part pin at the first end, the same at the second
  // end (empty where the end lies on no pin), then the wire name.
  std::string texts[5];
  std::string& StartPin() { return texts[0]; }
  std::string& StartRef() { return texts[1]; }
  std::string& EndPin() { return texts[2]; }
  std::string& EndRef() { return texts[3]; }
  std::string& WireName() { return texts[4]; }
};

}  // namespace skemora
