#pragma once
// Integer points, rectangles and colours of the symbol editor, in symbol logical units
// (x to the right, y downward), and the quarter turn and mirrors every object applies to
// its defining points.
#include <algorithm>
#include <cstdint>
#include <climits>

namespace glyfedx {

struct Point {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Edges as stored; only Normalized orders them.
struct Rect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t right = 0;
  std::int32_t bottom = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Normalized(const Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}
// The box spanned by two points.
inline Rect BoxOf(const Point& a, const Point& b) { return Normalized({a.x, a.y, b.x, b.y}); }
// Saturates at the 32-bit range, so the huge bounds of an empty polygon grow safely.
inline std::int32_t ClampedSum(std::int64_t a, std::int64_t b) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, INT32_MIN, INT32_MAX));
}
inline Rect Grown(const Rect& r, int by) {
  return {ClampedSum(r.left, -by), ClampedSum(r.top, -by), ClampedSum(r.right, by),
          ClampedSum(r.bottom, by)};
}

// A colour value: red in the low byte, then green, then blue; turned into a QColor only
// when drawing.
using ColorRef = std::uint32_t;
constexpr ColorRef MakeColorRef(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

// About (cx, cy): on screen (y downward) the quarter turn is clockwise.
inline Point Turned(const Point& p, int cx, int cy) { return {cx - (p.y - cy), cy + (p.x - cx)}; }
inline Point MirroredX(const Point& p, int cx) { return {2 * cx - p.x, p.y}; }
inline Point MirroredY(const Point& p, int cy) { return {p.x, 2 * cy - p.y}; }

}  // namespace glyfedx
