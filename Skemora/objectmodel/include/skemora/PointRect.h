#pragma once
// Integer points and rectangles in document logical units (x to the right, y downward).
#include <cstdint>

namespace skemora {

struct CPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const CPoint&, const CPoint&) = default;
};

// Edges as stored: nothing here normalises them.
struct CRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const CRect&, const CRect&) = default;
};

}  // namespace skemora
