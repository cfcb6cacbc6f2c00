#include "skemora/CPin.h"

#include <cstdio>

#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"
#include "skemora/SexprTokens.h"
#include "skemora/SymbolTextSettings.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CPin, "TGraphicObject")

CPin::CPin(const CPin& other)
    : TGraphicObject(other),
      location_(other.location_),
      name_(other.name_),
      rawLocation_(other.rawLocation_),
      databaseID_(other.databaseID_) {
  isFilled_ = other.isFilled_;
}

CElementInList* CPin::Clone() const { return new CPin(*this); }

bool CPin::IsEqual(const TGraphicObject& other) const {
  if (!other.IsPin() || !CommonEqual(other)) return false;
  const auto* pin = dynamic_cast<const CPin*>(&other);
  return pin && name_ == pin->name_ && location_ == pin->location_;
}

std::string CPin::WriteText() {
  char location[80];
  std::snprintf(location, sizeof location, " (prop location (point %d %d))", location_.x, location_.y);
  return "  (symbolpin (prop name " + QuoteString(name_) + ")" + location + WriteCommonProps() + ")\n";
}

void CPin::Scale(double f) {
  location_.x = TruncToInt(location_.x * f);
  location_.y = TruncToInt(location_.y * f);
}

void CPin::ConvertImported(int dx, int dy) {
  if (rawLocation_.x == -1) return;
  // The base conversion goes through the pin's getters, which answer the location; its
  // points are not used by the pin otherwise.
  TGraphicObject::ConvertImported(dx, dy);
  location_ = ConvertImportedPoint(rawLocation_, dx, dy);
}

void CPin::Offset(int dx, int dy) {
  location_.x += dx;
  location_.y += dy;
}

void CPin::FlipVertical(int, int cy) { location_.y = 2 * cy - location_.y; }
void CPin::FlipHorizontal(int cx, int) { location_.x = 2 * cx - location_.x; }

void CPin::Rotate90(int cx, int cy) {
  const CPoint old = location_;
  location_ = CPoint{cx - (old.y - cy), cy + (old.x - cx)};
}

QFont CPin::MakeNameFont(LogFont& font, int& previousEscapement, int angle, bool screen) const {
  const SymbolTextSettings& settings = SymbolText();
  CCktDoc* doc = Context().currentDocument;
  const std::optional<LogFont> documentFont =
      doc && settings.pinNameFont ? settings.pinNameFont(doc) : std::nullopt;
  // Remainders of integer division: a negative rotation gives a negative remainder.
  const int turned = -((rotation_ % 1800) + (angle % 1800));
  double zoom = settings.currentZoom;
  if (documentFont) {
    font = *documentFont;
    const int factor = TruncToInt(-1.0 * Graphics().drawingScale);
    font.height *= factor;
    font.width *= factor;
    previousEscapement = font.escapement;
    font.escapement = isRotateable_ ? turned : 0;
    if (!screen) return MakeQFont(font);
    zoom = settings.viewZoom ? settings.viewZoom(doc) : settings.currentZoom;
  } else {
    font = settings.defaultPinFont;
    previousEscapement = font.escapement;
    font.escapement = turned;
  }
  const int zoomFactor = zoom != 0 ? TruncToInt(32.0 / zoom) : 1;
  LogFont made = font;
  made.height *= zoomFactor;
  made.width *= zoomFactor;
  return MakeQFont(made);
}

}  // namespace skemora
