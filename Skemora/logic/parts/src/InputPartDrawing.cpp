// The built-in drawings of the input parts, in the frame of the port drawings: the toggle's
// lever, the DIP switch's slots and knobs, the keypads' keys.
#include <QPainter>
#include <cstdio>
#include <string>

#include "skemora/CCktDoc.h"
#include "skemora/InputParts.h"
#include "skemora/PortModels.h"
#include "skemora/TModelPin.h"

namespace skemora {

namespace {

// QRect takes a width and a height; with a one-pixel pen drawRect still puts its last lines on the
// given right and bottom edges.
QRect Between(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace

void TToggle::DrawBuiltIn(QPainter* dc, CCktDoc* doc, int, int) {
  const TPortModel* model = Model();
  const int s = GridSpacing();
  const CRect b = Placed(bodyBox);
  if (showLabels) DrawTextAt(dc, PortDocumentFont(doc, 1.0), b.left, b.top, GetRefName());
  dc->drawRect(Between(b.left, b.top + 2 * s, b.right, b.bottom));
  dc->drawLine(b.right, b.bottom, b.right + s, b.bottom);
  QPolygon lever;
  // The open polyline starts and ends on the box's top edge, which closes it. At a spacing of 96
  // the lever's foot spans 72 to 120; its tip lies at the right end for value 1 and at the left
  // for anything else, a missing model included.
  lever << QPoint(b.left + 5 * s / 4, b.top + 2 * s);
  if (model && model->portValue == 1)
    lever << QPoint(b.right, b.top + s) << QPoint(b.right - s / 2, b.top + s);
  else
    lever << QPoint(b.left + s / 2, b.top + s) << QPoint(b.left, b.top + s);
  lever << QPoint(b.left + 3 * s / 4, b.top + 2 * s);
  dc->drawPolyline(lever);
}

void TDIP8::DrawBuiltIn(QPainter* dc, CCktDoc* doc, int, int) {
  const TPortModel* model = Model();
  if (!model || model->GetModelPinCount() == 0) return;
  const int s = GridSpacing();
  const CRect b = Placed(bodyBox);
  const QPen pen = dc->pen();
  if (showLabels) DrawTextAt(dc, PortDocumentFont(doc, 1.0), b.left, b.top, GetRefName());
  const int n = model->GetModelPinCount();
  // Row l belongs to pin l - 1. At a spacing of 96 row 1 has its slot from 156 to 228 and its knob
  // from 168 to 216, both centred on 192, where the lead loop below draws that pin's line.
  for (int l = 1; l <= n; ++l) {
    dc->setPen(Qt::white);
    dc->setBrush(Qt::black);
    dc->drawRect(Between(b.left, b.top + l * s + 5 * s / 8, b.right, b.top + (l + 1) * s + 3 * s / 8));
    const TModelPin* pin = model->GetLogicPin(l - 1);
    // The knob sits right for level 0 and left for any other level, an unknown one included.
    const bool atZero = pin && pin->currentLevel == 0;
    dc->setBrush(Qt::white);
    dc->drawRect(Between(atZero ? b.left + 2 * s : b.left, b.top + l * s + 3 * s / 4,
                         atZero ? b.right : b.right - 2 * s, b.top + (l + 1) * s + s / 4));
  }
  dc->setPen(pen);
  // A brush left white would fill the closing body rectangle and cover the slots.
  dc->setBrush(Qt::NoBrush);
  for (int i = 2; i <= n + 1; ++i) dc->drawLine(b.right, b.top + i * s, b.right + s, b.top + i * s);
  dc->drawRect(Between(b.left, b.top, b.right, b.bottom));
}

// The column lines stop gridEnd above the bottom, lastRow counts the row lines, and leads lines
// leave the right edge from row firstLead down.
void TInputPart::DrawKeypad(QPainter* dc, CCktDoc* doc, int gridEnd, int lastRow, int firstLead,
                            int leads) {
  const TPortModel* model = Model();
  const int s = GridSpacing();
  const CRect b = Placed(bodyBox);
  const int right = b.right + 1, bottom = b.bottom + 1;
  const QPen pen = dc->pen();
  dc->drawRect(Between(b.left, b.top, right, bottom));
  if (showLabels) {
    DrawTextAt(dc, PortDocumentFont(doc, 1.0), b.left, b.top, GetRefName());
    const common::LogFont digits = PortDocumentFont(doc, 0.8);
    for (int row = 1; row <= 4; ++row)
      for (int column = 0; column < 4; ++column) {
        // Row 3, column 2 gives 4 * 2 + 2 = 10, shown as "A". Digits and highlight both depend on
        // showLabels.
        const int key = 4 * (row - 1) + column;
        const int x = b.left + column * s, y = b.top + row * s;
        char text[4];
        std::snprintf(text, sizeof text, "%X", key);
        if (model && model->portValue == key) {
          dc->setPen(Qt::white);
          dc->setBrush(Qt::black);
          dc->drawRect(Between(x, y, x + s, y + s));
          DrawTextAt(dc, digits, x + 2, y, text);
          dc->setPen(pen);
          dc->setBrush(Qt::NoBrush);
        } else {
          DrawTextAt(dc, digits, x, y, text);
        }
      }
  }
  for (int k = 1; k <= 3; ++k)
    dc->drawLine(b.left + k * s, b.top + s, b.left + k * s, bottom - gridEnd);
  for (int row = 1; row <= lastRow; ++row)
    dc->drawLine(b.left, b.top + row * s, right, b.top + row * s);
  for (int k = firstLead; k < firstLead + leads; ++k)
    dc->drawLine(right, b.top + k * s, right + s, b.top + k * s);
}

void TKeypadPort::DrawBuiltIn(QPainter* dc, CCktDoc* doc, int, int) {
  DrawKeypad(dc, doc, 0, 4, 1, 4);
}

void TKeypadPortNew::DrawBuiltIn(QPainter* dc, CCktDoc* doc, int, int) {
  DrawKeypad(dc, doc, 2 * GridSpacing(), 5, 2, 5);
}

}  // namespace skemora
