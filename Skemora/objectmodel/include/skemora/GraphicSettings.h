#pragma once
// Control-wide values the symbol graphics read; part of the model context.
#include <cstdint>

namespace skemora {

struct GraphicSettings {
  // Pens are thickness times this scale; a part that refits its text fields replaces it by
  // its view's zoom while it measures.
  double drawingScale = 8.0;
  // The option "Show elliptical graphics within parts while dragging".
  bool showEllipsesWhileDragging = false;
  // Origin of an imported design (smallest x, largest y of the imported text); set by the
  // circuit text reader before it converts imported graphics.
  std::int32_t importOriginX = 0;
  std::int32_t importOriginY = 0;
  // Cursor resource the last SetHandleCursor chose (0 while none was set): 102 line end,
  // 107 horizontal, 116 and 117 diagonals, 118 vertical, 134 move.
  int cursorResource = 0;

  void Reset() { *this = GraphicSettings(); }
};

// The model context's graphic settings.
GraphicSettings& Graphics();

}  // namespace skemora
