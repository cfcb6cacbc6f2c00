// Drawing of schematic text labels in every pass and output target.
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "GraphicPainting.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CVertex.h"
#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"
#include "skemora/SymbolTextSettings.h"
#include "skemora/TextConversions.h"
#include "skemora/ViewSeam.h"

namespace skemora {

namespace {

// Cuts toward zero: -19.5 becomes -19, not -20.
std::int32_t Trunc(double v) { return static_cast<std::int32_t>(std::trunc(v)); }

// The colour itself when it stands out from the background by 200 or more, else its
// complement.
std::uint32_t Contrast(std::uint32_t c, std::uint32_t background) {
  const int d = std::abs(int(c & 0xFF) - int(background & 0xFF)) +
                std::abs(int((c >> 8) & 0xFF) - int((background >> 8) & 0xFF)) +
                std::abs(int((c >> 16) & 0xFF) - int((background >> 16) & 0xFF));
  // Against black, 0x404040 differs by 3 * 64 = 192 and becomes 0xBFBFBF, while 0x505050 differs
  // by 240 and stays.
  return d >= 200 ? c : (~c & 0xFFFFFF);
}

// Keeps the full width and height, unlike painting::BoxRect, which takes one off each for
// outlines.
QRect ToQRect(const CRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// The lines of a text cut at every CR, LF or CR LF.
std::vector<std::string> LinesOf(const std::string& text) {
  // Starting with one empty line means empty text still yields a line, and a trailing break yields
  // an empty last one.
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // Skips the LF of a CR LF pair, so "a\r\nb" gives two lines rather than three.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

}  // namespace

void DrawLabelBox(QPainter* dc, const CRect& rect, bool invert) {
  if (!dc) return;
  painting::PenBrushRestorer keep(dc);
  dc->setBrush(QBrush(invert ? Qt::black : Qt::white));
  // Only the inverted box brings its own pen; the white one is outlined with whatever pen the
  // caller has set.
  if (invert) dc->setPen(painting::MakePen(painting::PenStyle::Solid, 1, 0));
  painting::DrawBox(dc, rect);
}

void CLetter::Draw(QPainter* dc, CCktDoc* doc, int toolMode, int pass) {
  if (!dc || !visible) return;
  if (!doc) doc = document_;
  ViewSeam* view = doc ? doc->m_pViewSeam : nullptr;
  // Has to precede the text measurement at the end, which reads this shared value.
  if (doc) Context().sharedGridValue = doc->gridSpacing;
  // Every way out from here on must pass a restore, since the painter keeps a stack of states.
  dc->save();
  const bool selected = GetMark() != 0;
  bool boxMode = false;
  bool nop = false;
  // The order of these tests matters: with the selection outline shown, pass 6 draws normally even
  // for a selected label, which the next branch would otherwise skip.
  if (pass == 6 && view && view->IsSelectionOutlineShown()) {
    dc->setCompositionMode(QPainter::CompositionMode_SourceOver);
  } else if (pass == 6 && selected) {
    nop = true;
  } else if (pass == 3 || toolMode == 3 || toolMode == 7) {
    // Drawing the same thing twice in this mode brings back the former pixels, so a moving label
    // can be erased by redrawing it.
    dc->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  } else {
    dc->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Pass 5 paints only the background box, and only outside tool modes 3 and 7, which took the
    // branch above.
    boxMode = pass == 5;
  }
  if (nop) {
    dc->restore();
    return;
  }
  if (pass != 1) {
    dc->setPen(QPen(Qt::white, 0));
    dc->setBrush(Qt::NoBrush);
  }
  const double zoom = view ? view->GetZoomFactor() : (doc ? doc->zoomFactor : 1.0);
  const Kind kind = GetKind();
  const bool valueKind = kind != kFreeText;
  const bool kindStyle = useDocumentFont && valueKind;
  // A copy, so that the style choice and the scaling below leave the label's own font alone.
  common::LogFont drawFont = font;
  std::uint32_t colour = color;
  bool invert = false;
  if (useDocumentFont) {
    if (valueKind) {
      // Free text has no entry in the table, hence the shift by one; valueKind keeps it from
      // getting here.
      const LabelStyle& style = Context().labelStyles[static_cast<int>(kind) - 1];
      drawFont = style.font;
      colour = style.color;
      invert = style.invert;
    } else if (doc) {
      drawFont = doc->m_textFieldFont;
      colour = doc->m_freeTextColor;
    }
  }
  const double scale = Graphics().drawingScale;
  // A height of -13 at scale 1.5 becomes -19.
  drawFont.height = Trunc(drawFont.height * scale);
  drawFont.width = Trunc(drawFont.width * scale);
  dc->setFont(common::MakeQFont(drawFont));
  if (valueKind && invert) {
    dc->setBackgroundMode(Qt::OpaqueMode);
    dc->setBackground(Qt::black);
    colour = Contrast(colour, 0);
  } else {
    dc->setBackgroundMode(Qt::TransparentMode);
  }
  const int target = view ? view->GetOutputTarget() : 0;
  const QString shown = QString::fromStdString(text);
  // A value is measured unwrapped: a box made before its text was known (or for a shorter one)
  // would otherwise break it at its point ("6." over "74uA") instead of widening.
  auto sizeUpdate = [&]() {
    // Empty or inverted bounds are measured as at least one unit each way.
    const QRect area(bounds.left, bounds.top, std::max(bounds.right - bounds.left, 1),
                     std::max(bounds.bottom - bounds.top, 1));
    const QRect m =
        dc->fontMetrics().boundingRect(area, Qt::AlignLeft | Qt::AlignTop, shown);
    const CRect measured{m.left(), m.top(), m.left() + m.width(), m.top() + m.height()};
    // When the left, top or bottom has moved, the measured box is taken over, but the right edge
    // never moves inward. With bounds.right at 80 and a measured right of 60 it stays 80; a
    // measured 95 widens it to 95.
    if (measured.left != bounds.left || measured.top != bounds.top ||
        measured.bottom != bounds.bottom) {
      const std::int32_t right = bounds.right;
      bounds = measured;
      if (right > bounds.right) bounds.right = right;
    }
    if (measured.right > bounds.right) bounds.right = measured.right;
  };
  // Targets 1 and 2 draw with the bounds as they stand, so output there does not resize the label.
  if (kindStyle && !boxMode && target != 1 && target != 2) sizeUpdate();
  if (boxMode) {
    if (kindStyle) {
      // A plain node name is painted over in white glyphs instead of a box, which leaves the
      // drawing around its letters visible.
      if (kind == kNodeName && !invert) {
        dc->setPen(QPen(Qt::white));
        dc->drawText(ToQRect(bounds), Qt::TextWordWrap, shown);
      } else {
        // The box pass skipped the measurement above, so it is made up for here before the box is
        // drawn. Node names keep their bounds.
        if (kind != kNodeName) sizeUpdate();
        DrawLabelBox(dc, bounds, invert);
      }
    }
    dc->restore();
    return;
  }
  // The leader line from the anchor to the nearest corner of the box.
  const bool leader = selected && (kind == kNodeName || (valueKind && pass != 3 && pass != 6 &&
                                                         toolMode != 3 && toolMode != 7));
  // A selected node name gets its line in any pass that comes this far; other value labels get
  // none while passes 3 and 6 or tool modes 3 and 7 are active.
  if (leader) {
    bool haveAnchor = false;
    CPoint anchor;
    if ((kind == kNodeName || kind == kNodeVoltage) && nodePin && nodePin->GetVertex()) {
      bool vertical = false;
      anchor = nodePin->GetVertex()->GetWireAnchorPoint(vertical);
      haveAnchor = true;
    } else if (kind == kBranchCurrent) {
      // A branch current prefers its node pin and falls back to the branch pin.
      const CExtPin* pin = nodePin ? nodePin : branchPin;
      if (pin && pin->GetVertex()) {
        anchor = pin->GetVertex()->GetLocation();
        haveAnchor = true;
      }
    } else if (kind == kPower && powerPart) {
      anchor = CPoint{(powerPart->outline.left + powerPart->outline.right) / 2,
                      (powerPart->outline.top + powerPart->outline.bottom) / 2};
      haveAnchor = true;
    }
    const bool inside = anchor.x >= bounds.left && anchor.x <= bounds.right &&
                        anchor.y >= bounds.top && anchor.y <= bounds.bottom;
    // Without this flag an unresolved anchor would be used as a real position. An anchor within
    // the box or on its edge needs no line.
    if (haveAnchor && !inside) {
      const CPoint corner = NearestRectCorner(anchor, bounds);
      painting::PenBrushRestorer keep(dc);
      dc->setPen(painting::MakePen(painting::PenStyle::Solid, 1, 0));
      painting::DrawLine(dc, anchor.x, anchor.y, corner.x, corner.y);
    }
  }
  // Set after the leader line, whose black pen is limited to its own block.
  dc->setPen(QPen(painting::ToQColor(colour)));
  SymbolTextSettings& shared = SymbolText();
  if (target == 2) {
    // Only the local copy is made taller; the label's bounds stay as they are.
    CRect area = bounds;
    area.bottom += 10;
    dc->drawText(ToQRect(area), Qt::TextWordWrap, shown);
  } else if (target == 1) {
    const std::vector<std::string> lines = LinesOf(text);
    for (std::size_t n = 0; n < lines.size(); ++n) {
      // Lines are placed by hand, two units apart beyond the shared height, which the last branch
      // sets when it draws a label. At height 14, the third line starts 32 below the top.
      const int y = bounds.top + static_cast<int>(n) * (shared.textLineHeight + 2);
      // drawText with a point takes the baseline, so the ascent is added to put the top of the
      // glyphs at y.
      dc->drawText(QPoint(bounds.left, y + dc->fontMetrics().ascent()),
                   QString::fromStdString(lines[n]));
    }
  } else if (selected && toolMode == 3) {
    dc->setPen(QPen(Qt::black, 0));
    dc->setBrush(Qt::NoBrush);
    painting::DrawBox(dc, bounds);
    dc->fillRect(ToQRect(CRect{Trunc(bounds.right - 4 / zoom), Trunc(bounds.bottom - 4 / zoom),
                               Trunc(bounds.right - zoom), Trunc(bounds.bottom - zoom)}),
                 Qt::black);
  } else if (toolMode == 7 && view && view->GetResizingLabel() == this) {
    // The view draws the label it resizes.
  } else {
    // Saved in the shared settings because target 1 spaces its lines by it.
    shared.textLineHeight = dc->fontMetrics().boundingRect(QStringLiteral("0")).height();
    CRect wide = bounds;
    // The extent is measured with ten grid steps of extra width, so textExtent can be wider than
    // the bounds the text is wrapped in below.
    wide.right += 10 * Context().sharedGridValue;
    const QRect m = dc->fontMetrics().boundingRect(ToQRect(wide), Qt::TextWordWrap, shown);
    textExtent = CRect{m.left(), m.top(), m.left() + m.width(), m.top() + m.height()};
    dc->drawText(ToQRect(bounds), Qt::TextWordWrap, shown);
    if (selected) {
      dc->setPen(QPen(Qt::black, 0));
      dc->setBrush(Qt::NoBrush);
      painting::DrawBox(dc, bounds);
      // The corner grip is divided by the zoom to keep its size on screen steady: with right at
      // 100 and zoom 2 it starts at 97.
      dc->fillRect(ToQRect(CRect{Trunc(bounds.right - 6 / zoom), Trunc(bounds.bottom - 6 / zoom),
                                 bounds.right, bounds.bottom}),
                   Qt::black);
    }
  }
  // Also undoes the font, background and composition mode set above.
  dc->restore();
}

}  // namespace skemora
