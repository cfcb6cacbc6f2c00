#include "skemora/SymbolPreview.h"

#include <QPainter>

#include "skemora/CSymbol.h"

namespace skemora {

void PaintSymbolPreview(QWidget& frame, CSymbol* symbol, int margin, const CPart* part) {
  QPainter painter(&frame);
  painter.fillRect(frame.rect(), Qt::white);
  if (!symbol) return;
  const QRect r = frame.rect().adjusted(margin, margin, -margin, -margin);
  painter.setClipRect(r);
  symbol->PaintPreview(part, &painter, CRect{r.left(), r.top(), r.right(), r.bottom()}, nullptr,
                       false, false);
}

}  // namespace skemora
