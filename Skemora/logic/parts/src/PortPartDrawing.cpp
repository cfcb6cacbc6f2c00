// The built-in drawing of the port parts: the row of boxes (name, value, step arrows, drive
// button) with a lead to the pin, the value texts, the pin-width labels, and the layout of the
// boxes. A paint only shows what the part and its model hold; the settle of a run reads the
// pins and reports the values.
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/PortModels.h"
#include "skemora/PortParts.h"
#include "PortPartKit.h"

namespace skemora {

namespace {

using port_part_kit::u;
// Used when there is no document or its text font has height 0. PortDocumentFont still multiplies
// it by 8, so at scale 1.0 the result is 80.
constexpr int kDefaultFontHeight = 10;

using port_part_kit::LevelLetters;

// QRect takes a width and a height here, so the far edges have to be turned into differences.
QRect Outline(const CRect& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// A closed outline of the points moved by (x, y), drawn without fill.
void DrawOutline(QPainter* dc, const std::vector<CPoint>& points, int x, int y) {
  // drawPolyline does not join the last point to the first, so the point lists passed in repeat
  // their first point at the end.
  QPolygon polygon;
  for (const CPoint& p : points) polygon << QPoint(p.x + x, p.y + y);
  dc->drawPolyline(polygon);
}

// The step arrow of a box one grid unit high, relative to the box's top-left corner.
std::vector<CPoint> StepArrow(bool up) {
  // The sign of d flips the arrow about the middle height h: the tip lies at h - d and the shaft
  // ends at h + d. The x values are centred on u, the middle of a box two units wide.
  const int h = u / 2, d = up ? u / 3 : -u / 3;
  return {{u - u / 6, h + d}, {u - u / 6, h},     {u - u / 3, h},     {u, h - d},
          {u + u / 3, h},     {u + u / 6, h},     {u + u / 6, h + d}, {u - u / 6, h + d}};
}

}  // namespace

common::LogFont PortDocumentFont(const CCktDoc* doc, double scale) {
  common::LogFont font;
  if (doc && doc->m_textFieldFont.height != 0)
    font = doc->m_textFieldFont;
  else
    font.height = kDefaultFontHeight;
  // Truncation goes towards zero, so a negative height shrinks the same way as a positive one. The
  // default height at scale 0.75 gives 10 * 8 * 0.75 = 60.
  font.height = static_cast<std::int32_t>(std::trunc(font.height * 8 * scale));
  font.width = static_cast<std::int32_t>(std::trunc(font.width * 8 * scale));
  return font;
}

common::LogFont PortValueFont(const CCktDoc* doc, int pinCount) {
  // Wider ports have longer value texts, so the font shrinks in steps: 4 pins keep the full size,
  // 5 to 12 use 0.9 and 13 or more use 0.8.
  const double scale = pinCount <= 4 ? 1.0 : pinCount <= 12 ? 0.9 : 0.8;
  return PortDocumentFont(doc, scale);
}

// The box layout depends on this width, so it has to give a usable number without a GUI too: four
// characters at height 80 then count as 4 * 80 / 2 = 160.
int PortTextWidth(const common::LogFont& font, const std::string& text) {
  if (text.empty()) return 0;
  // Without a GUI no font can be measured: an average character of half the height.
  if (!qGuiApp) return static_cast<int>(text.size()) * std::abs(font.height) / 2;
  return QFontMetrics(common::MakeQFont(font)).horizontalAdvance(QString::fromStdString(text));
}

// ---- the common frame ------------------------------------------------------------------------

void TPort::Draw(QPainter* dc, CCktDoc* doc, int mode, int pass) {
  // Both flags are needed for the symbol. A part with useSymbol set but showBox cleared still
  // takes the built-in drawing below.
  if (useSymbol && showBox) {
    CPart::Draw(dc, doc, mode, pass);
    return;
  }
  CCktDoc* own = GetDocument();
  if (!doc) doc = own;
  if (own && doc != own) {
    // Drawn for another document: the part's own view paints it with its own document's
    // settings; without a view of its own it is drawn here with them.
    if (own->m_pViewSeam) {
      // Nothing is painted on dc on this path; the redraw is requested through the view of the
      // part's own document.
      RedrawPart(nullptr);
      return;
    }
    doc = own;
  }
  if (!dc) return;
  // PreparePainter and the drawing change the pen, brush, font and composition mode. The restore
  // stands outside the if, so it also runs when PreparePainter returns false.
  dc->save();
  if (PreparePainter(dc, doc, mode, pass)) {
    DrawBuiltIn(dc, doc, mode, pass);
    if (EndsWithPinNames()) DrawPinNames(dc, doc, mode, pass);
  }
  dc->restore();
}

bool TPort::PreparePainter(QPainter* dc, CCktDoc* doc, int mode, int pass) const {
  // A marked part is left out of pass 6 unless the document asks for marked parts to be drawn
  // normally. In that case it also skips the composition mode below.
  const bool markedPass = pass == 6 && GetMark();
  if (markedPass && !(doc && doc->drawMarkedNormally)) return false;
  // This raster operation undoes itself: drawing the same figure a second time gives back the
  // earlier pixels.
  if (!markedPass && (pass == 3 || mode == 3 || mode == 5))
    dc->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  // Passes 1 and 2 stay black even for a marked part.
  const bool red = GetMark() && pass != 1 && pass != 2;
  dc->setPen(QPen(red ? QColor(255, 0, 0) : QColor(0, 0, 0), 1));
  dc->setBrush(Qt::NoBrush);
  return true;
}

void TPort::DrawTextAt(QPainter* dc, const common::LogFont& font, int x, int y, const std::string& text) {
  const QFont qfont = common::MakeQFont(font);
  dc->setFont(qfont);
  // QPainter places text by its baseline while callers give the top of the text, so the ascent is
  // added to y.
  dc->drawText(QPoint(x, y + QFontMetrics(qfont).ascent()), QString::fromStdString(text));
}

int TPort::ShownBits() const {
  const TPortModel* model = Model();
  // The part and its model can differ in pin count while pins are being built, so the larger one
  // counts. The 1 keeps the width valid when neither has pins.
  return std::max({GetInternalPinCount(), model ? model->GetPortPinCount() : 0, 1});
}

int TPort::NameWidth() const {
  // Scale 1.0 matches the font the name is drawn with; a different scale here would make the name
  // box the wrong size.
  return PortTextWidth(PortDocumentFont(GetDocument(), 1.0), GetRefName());
}

void TPort::DrawStepArrows(QPainter* dc) const {
  const CRect up = Placed(upRect), down = Placed(downRect);
  DrawOutline(dc, StepArrow(true), up.left, up.top);
  DrawOutline(dc, StepArrow(false), down.left, down.top);
}

void TPort::DrawDrivingFrame(QPainter* dc) const {
  const CRect body = Placed(bodyBox);
  dc->drawRect(Outline(body));
  const int middle = (body.top + body.bottom) / 2;
  // The lead starts at the right edge because a driving port has its pin on that side.
  dc->drawLine(body.right, middle, body.right + GridSpacing(), middle);
  const CRect value = Placed(valueRect);
  dc->drawLine(value.left, value.top, value.left, value.bottom);
  dc->drawLine(value.right, value.top, value.right, value.bottom);
}

// Lays the boxes out from left to right, starting with a name box of width v. With v = 3u and up
// to 8 pins the value box spans 3u to 5u, the arrows 5u to 7u, and the drive button, if wanted, 7u
// to 8u. More than 8 pins widen the value box by one u and push the rest right.
void TPort::LayOutDrivingBoxes(int v, bool driveButton) {
  const int wide = GetInternalPinCount() > 8 ? u : 0;
  // Both values must be taken before valueRect is overwritten. An empty valueRect means there was
  // no earlier layout to keep in place.
  const int oldRight = valueRect.right;
  const bool laidOut = valueRect.right > valueRect.left;
  nameRect = CRect{0, 0, v, 2 * u};
  valueRect = CRect{v, 0, v + 2 * u + wide, 2 * u};
  upRect = CRect{valueRect.right, 0, valueRect.right + 2 * u, u};
  downRect = CRect{valueRect.right, u, valueRect.right + 2 * u, 2 * u};
  int bodyRight = upRect.right;
  if (driveButton) {
    driveRect = CRect{bodyRight, 0, bodyRight + u, 2 * u};
    bodyRight = driveRect.right;
  }
  bodyBox = CRect{0, 0, bodyRight, 2 * u};
  outline = CRect{0, 0, bodyRight + u, 2 * u};
  // Moves the part so that the right edge of the value box stays where it was on the sheet. If
  // that edge goes from 5u to 6u, position.x drops by u and the part grows to the left.
  if (laidOut) position.x += oldRight - valueRect.right;
  // Pin 0 follows the new right end of the outline, one u past the body; without this the pin
  // would stay at the old width.
  if (CExtPin* pin = GetExtPin(0)) pin->SetX(outline.right);
}

// ---- TInPort ---------------------------------------------------------------------------------

void TInPort::LayOutBoxes() {
  if (!showBox) return;
  // The 2u added to the text width leave room on both sides of the name.
  LayOutDrivingBoxes(2 * u + NameWidth(), false);
}

void TInPort::DrawBuiltIn(QPainter* dc, CCktDoc* doc, int, int pass) {
  const TPortModel* model = Model();
  if (!showBox) {
    if (showLabels)
      DrawTextAt(dc, PortDocumentFont(doc, 1.0), position.x, position.y + u / 4, GetRefName());
    dc->drawLine(position.x + u, position.y + u / 2, position.x + 2 * u, position.y + u / 2);
    return;
  }
  DrawDrivingFrame(dc);
  if (showLabels && isDriving) DrawStepArrows(dc);
  DrawPinLabels(dc, 0, pass);
  if (!showLabels) return;
  const int s = GridSpacing();
  const CRect value = Placed(valueRect), name = Placed(nameRect);
  if (model) {
    // In a subcircuit document ShowsDrivenValue is false, so a driving port shows the value it
    // read instead of the one that was set.
    const std::int64_t shown = isDriving && ShowsDrivenValue() ? model->portValue : model->readValue;
    DrawTextAt(dc, PortValueFont(doc, ShownBits()), value.left + u / 3 + 1 + s / 4,
               value.top + s / 2,
               FormatPortValue(shown, ShownBits(), LevelLetters(doc), inverted != 0));
  }
  if (pass != 1)
    DrawTextAt(dc, PortDocumentFont(doc, 1.0), name.left + u / 2 + s / 4,
               name.top + u / 3 + s / 4, GetRefName());
}

void TInPort::DrawPinLabels(QPainter* dc, int, int) {
  const CExtPin* pin = GetExtPin(0);
  // A width label is drawn from two pins up; a single line needs none.
  if (!dc || !pin || pin->intPinCount == 1 || pin->intPinCount == 0) return;
  const CPoint at = pin->GetLocation();
  DrawTextAt(dc, PortDocumentFont(GetDocument(), 0.75), at.x + position.x,
             at.y + position.y - u, std::to_string(pin->intPinCount));
}

// ---- TOutPort, TProbe ------------------------------------------------------------------------

int TOutPort::ValueBoxUnits(int pins) {
  // Widths step with the pin count: 12 pins take 3 units, 13 take 4, 25 take 5 and 45 take 6.
  if (pins < 13) return 3;
  if (pins <= 24) return 4;
  if (pins <= 44) return 5;
  return 6;
}

void TOutPort::LayOutBoxes() {
  if (!showBox) return;
  // The left edge stays fixed, so the unit count sets the right edge rather than the width. With
  // the left edge at u, 3 units give a box 2u wide.
  valueRect.right = ValueBoxUnits(GetInternalPinCount()) * u;
  const int w = NameWidth();
  // Rounds the name box up to whole units, past the text and its u / 4 indent. A name 2u wide
  // gives (2u + u/4 + u) / u = 3 units, and an empty name still gets 1.
  nameRect = CRect{valueRect.right, valueRect.top, valueRect.right + u * ((w + u / 4 + u) / u),
                   valueRect.bottom};
  bodyBox.right = outline.right = nameRect.right;
}

void TOutPort::DrawValue(QPainter* dc) {
  const TPortModel* model = Model();
  if (!dc || !model || !showLabels) return;
  const CCktDoc* doc = GetDocument();
  const CRect value = Placed(valueRect);
  // The strength is tested before the value, since at strength 1 or 0 the number in readValue is
  // not shown at all.
  const std::string text = model->readStrength == 1   ? "Z"
                           : model->readStrength == 0 ? "?"
                                                      : FormatPortValue(model->readValue, ShownBits(),
                                                                        LevelLetters(doc), inverted != 0);
  DrawTextAt(dc, PortValueFont(doc, ShownBits()), value.left + u / 4 + u / 4,
             value.top + u / 4 + u / 4, text);
}

void TOutPort::DrawBuiltIn(QPainter* dc, CCktDoc* doc, int mode, int pass) {
  // A part that has useSymbol set but no box gets no width label.
  if (useSymbol == 0) DrawPinLabels(dc, mode, pass);
  if (!showBox) {
    dc->drawLine(position.x, position.y + u, position.x + 3 * u / 4, position.y + u / 2);
    if (showLabels)
      DrawTextAt(dc, PortDocumentFont(doc, 1.0), position.x + u, position.y + u / 4, GetRefName());
    return;
  }
  const CRect value = Placed(valueRect), name = Placed(nameRect);
  dc->drawRect(QRect(value.left - 4, value.top, value.right - value.left + 8, value.bottom - value.top));
  DrawValue(dc);
  dc->drawRect(QRect(name.left, name.top, name.right - name.left, name.bottom - name.top + 1));
  if (showLabels && pass != 1)
    DrawTextAt(dc, PortDocumentFont(doc, 1.0), name.left + u / 4, name.top + u / 2, GetRefName());
  if (doc && doc->m_pendingUpdate && !GetMark())
    dc->drawRect(QRect(value.left + u / 4, value.top + u / 4, value.right - value.left - u / 4,
                       value.bottom - value.top - u / 4));
  const int middle = (value.top + value.bottom) / 2;
  // The lead goes left from the value box, the opposite side to a driving port.
  dc->drawLine(value.left, middle, value.left - GridSpacing(), middle);
}

void TOutPort::DrawPinLabels(QPainter* dc, int, int) {
  const CExtPin* pin = GetExtPin(0);
  if (!dc || !pin || pin->intPinCount <= 1) return;
  const CPoint at = pin->GetLocation();
  DrawTextAt(dc, PortDocumentFont(GetDocument(), 0.75), at.x + position.x - u,
             at.y + position.y - u, std::to_string(pin->intPinCount));
}

// ---- TBiDirect -------------------------------------------------------------------------------

void TBiDirect::LayOutBoxes() {
  if (!showBox) return;
  const int w = NameWidth();
  // The name box is a whole number of units and wider than the text plus u / 2; an empty name
  // gives one unit.
  LayOutDrivingBoxes(u * ((w + u / 2 + u) / u), true);
}

std::vector<CPoint> TBiDirect::DirectionArrow() const {
  const int s = GridSpacing(), t = s / 3;
  const CRect drive = Placed(driveRect);
  const int cx = drive.left + s / 2, cy = drive.top + s;
  // k mirrors the x values about cx, so the tip is at cx + t when driving and at cx - t when
  // reading. The shape is symmetric about cy, so y needs no change.
  const int k = isDriving ? 1 : -1;  // right, away from the part, when driving
  return {{cx - k * t, cy - t / 2}, {cx, cy - t / 2}, {cx, cy - t},     {cx + k * t, cy},
          {cx, cy + t},             {cx, cy + t / 2}, {cx - k * t, cy + t / 2}, {cx - k * t, cy - t / 2}};
}

void TBiDirect::DrawValue(QPainter* dc) {
  const TPortModel* model = Model();
  if (!dc || !model) return;
  const CCktDoc* doc = GetDocument();
  const int s = GridSpacing();
  const CRect value = Placed(valueRect);
  // Takes portValue in both directions and does not test the read strength.
  DrawTextAt(dc, PortValueFont(doc, ShownBits()), value.left + s / 3 + 1, value.top + s / 4,
             FormatPortValue(model->portValue, ShownBits(), LevelLetters(doc), inverted != 0));
}

void TBiDirect::DrawBuiltIn(QPainter* dc, CCktDoc* doc, int, int pass) {
  const TPortModel* model = Model();
  DrawDrivingFrame(dc);
  const CRect value = Placed(valueRect), name = Placed(nameRect);
  // Separates the step arrows, which are 2u wide, from the drive button to their right.
  dc->drawLine(value.right + 2 * u, value.top, value.right + 2 * u, value.bottom);
  if (!showLabels) return;
  DrawOutline(dc, DirectionArrow(), 0, 0);
  DrawStepArrows(dc);
  if (model) {
    const int bits = ShownBits();
    std::string text;
    // OnPortClick clears readStrength when it turns driving off, so the box shows ? until a new
    // strength is stored.
    if (isDriving && ShowsDrivenValue())
      text = FormatPortValue(model->portValue, bits, LevelLetters(doc), inverted != 0);
    else
      text = model->readStrength == 1   ? "Z"
             : model->readStrength == 0 ? "?"
                                        : FormatPortValue(model->readValue, bits, LevelLetters(doc),
                                                          inverted != 0);
    DrawTextAt(dc, PortValueFont(doc, bits), value.left + u / 3 + 1 + u / 4, value.top + u / 2, text);
  }
  if (pass != 1)
    DrawTextAt(dc, PortDocumentFont(doc, 1.0), name.left + u / 2 + u / 4, name.top + u / 3 + u / 4,
               GetRefName());
}

}  // namespace skemora
