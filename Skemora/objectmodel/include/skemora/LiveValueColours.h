#pragma once
// The colours and sizes of the live values drawn over the wiring, and the highlight colour of
// selected wiring, as plain functions of their inputs.
#include <cstdint>

namespace skemora {

// Raster operations the live values are drawn with.
inline constexpr int kRasterCopyPen = 13;
inline constexpr int kRasterNotXorPen = 10;
inline constexpr int kRasterNotCopyPen = 4;
inline constexpr int kRasterNop = 11;

// 0x00BBGGRR; 0xFFFFFFFF is "no colour drawn yet".
inline constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;

// The highlight of the segment colour c: half of each byte, red from the complement of the
// first of blue, green or red that is below 128 (red itself when it is 128 or more).
std::uint32_t HighlightColour(std::uint32_t c);
// A node voltage v in [-1, 1]: red of intensity |v| for v > 0, blue otherwise; pure red
// above 1 and pure blue below -1.
std::uint32_t NodeVoltageColour(double v);
// |ΔR| + |ΔG| + |ΔB|.
int ColourDistance(std::uint32_t a, std::uint32_t b);
// The length of a branch-current arrow for the size value e in [s0, s1]: 12 times its share
// of the range, at least 3 when not 0, negative (turned round) below s0.
double BranchArrowLength(double e, double s0, double s1);
// Red of intensity |share| of the colour value b in [c, d], the share clipped to [-1, 1].
std::uint32_t BranchArrowColour(double b, double c, double d);
// The size unit of vertex dots and arrows at zoom z: 1 / (z / 4 + c), c by zoom band.
double DotUnit(double zoom);

}  // namespace skemora
