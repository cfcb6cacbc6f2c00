#pragma once
// Texts drawn and measured with a logical font record: heights in symbol logical units, the
// escapement (tenths of a degree, counter-clockwise) turning the text about its top-left.
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <string>

#include "common/fonts/FontChoice.h"
#include "glyfedx/Geometry.h"

namespace glyfedx::text_painting {

// Puts the painter's pen, brush and font back when it goes.
class PainterKeeper {
 public:
  explicit PainterKeeper(QPainter* dc) : dc_(dc) { dc_->save(); }
  ~PainterKeeper() { dc_->restore(); }
  PainterKeeper(const PainterKeeper&) = delete;
  PainterKeeper& operator=(const PainterKeeper&) = delete;

 private:
  QPainter* dc_;
};

// The painter's current font as a record.
inline common::LogFont FontRecordOf(const QPainter& dc) {
  common::LogFont font;
  const QFont& f = dc.font();
  font.height = -(f.pixelSize() > 0 ? f.pixelSize() : QFontMetrics(f).height());
  font.SetFaceName(f.family().toStdString());
  return font;
}

inline QString ToQString(const std::string& text) { return QString::fromStdString(text); }

// The text with its top-left at (x, y), turned by escapement.
inline void DrawTextAt(QPainter* dc, const common::LogFont& font, int x, int y, int escapement,
                       const std::string& text) {
  PainterKeeper keep(dc);
  dc->setFont(common::MakeQFont(font));
  dc->translate(x, y);
  if (escapement) dc->rotate(-escapement / 10.0);
  dc->drawText(QRectF(0, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, ToQString(text));
}

// The text in the box from its top-left, clipped to it.
inline void DrawTextIn(QPainter* dc, const common::LogFont& font, const Rect& box, const std::string& text) {
  PainterKeeper keep(dc);
  dc->setFont(common::MakeQFont(font));
  const Rect n = Normalized(box);
  dc->drawText(QRect(n.left, n.top, n.right - n.left, n.bottom - n.top), Qt::AlignLeft | Qt::AlignTop,
               ToQString(text));
}

// The text in the box from its top-left, its lines broken between words, clipped to the box.
inline void DrawTextWrapped(QPainter* dc, const common::LogFont& font, const Rect& box, const std::string& text) {
  PainterKeeper keep(dc);
  dc->setFont(common::MakeQFont(font));
  const Rect n = Normalized(box);
  dc->drawText(QRect(n.left, n.top, n.right - n.left, n.bottom - n.top),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ToQString(text));
}

// The same with the record's width drawn as well (MakeQFontWithWidth).
inline void DrawTextInWidth(QPainter* dc, const common::LogFont& font, const Rect& box,
                            const std::string& text) {
  PainterKeeper keep(dc);
  dc->setFont(common::MakeQFontWithWidth(font));
  const Rect n = Normalized(box);
  dc->drawText(QRect(n.left, n.top, n.right - n.left, n.bottom - n.top), Qt::AlignLeft | Qt::AlignTop,
               ToQString(text));
}

inline Rect FromQRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

// The box the text takes from the top-left of box, its lines broken between words at box's
// right edge.
inline Rect MeasureWrapped(const QPainter& dc, const Rect& box, const std::string& text) {
  const QFontMetrics metrics(dc.font());
  const QRect area(box.left, box.top, std::max(1, box.right - box.left), std::max(1, box.bottom - box.top));
  return FromQRect(metrics.boundingRect(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, ToQString(text)));
}

// The box the text takes in font from (left, top), its lines broken only at line ends; with
// withWidth the record's width counts too.
inline Rect MeasureLines(const common::LogFont& font, int left, int top, const std::string& text,
                         bool withWidth = false) {
  const QFontMetrics metrics(withWidth ? common::MakeQFontWithWidth(font) : common::MakeQFont(font));
  const QRect r = metrics.boundingRect(QRect(left, top, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                                       ToQString(text));
  return FromQRect(r);
}

}  // namespace glyfedx::text_painting
