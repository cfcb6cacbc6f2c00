#include "skemora/CSymbolTemplate.h"

namespace skemora {

int CSymbolTemplate::AddGraphic(int drawOrder, TGraphicObject* graphic) {
  if (drawOrder == -1) {
    drawingOrder_.push_back(graphic);
    graphic->SetDrawOrder(static_cast<std::int16_t>(drawingOrder_.size() - 1));
  } else {
    graphic->SetDrawOrder(static_cast<std::int16_t>(drawOrder));
    // A stored draw order beyond the list (or below 0) still keeps the graphic.
    std::size_t at = drawOrder < 0 ? 0
                                   : std::min<std::size_t>(static_cast<std::size_t>(drawOrder),
                                                           drawingOrder_.size());
    drawingOrder_.insert(drawingOrder_.begin() + static_cast<std::ptrdiff_t>(at), graphic);
  }
  objects_.emplace_back(graphic);
  int index = static_cast<int>(objects_.size() - 1);
  graphic->SetObjectIndex(index);
  ++graphicCount_;
  return index;
}

}  // namespace skemora
