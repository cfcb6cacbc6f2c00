/*
 * Models a text field that can be stored, measured, turned, hit-tested and painted. The box is
 * kept in bounds_, while displayRect_ holds the area the text last took when measured or drawn.
 * MeasureText and DrawScaled fill displayRect_; GetBounds, Invalidate and the hit tests read it,
 * so their answers depend on the last measurement or draw. Loading, importing and drawing a hidden
 * field set it to kUnmeasured, which makes the next visible DrawScaled measure again. Archives and
 * text output carry text_, whereas displayText_ is what gets measured and, outside DrawSelected,
 * painted. Line spacing is shared between fields through SymbolText().textLineHeight.
 */
#include "skemora/TTextField.h"

#include "skemora/FontRecords.h"

#include <QFontMetrics>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "GraphicPainting.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/FontRecords.h"
#include "skemora/GraphicRegions.h"
#include "skemora/GraphicSettings.h"
#include "skemora/ModelContext.h"
#include "skemora/SexprTokens.h"
#include "skemora/SymbolTextSettings.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(TTextField, "TRectangle")

namespace {

// Device factor: the control's 96 dots per inch over 32.
constexpr double kDeviceFactor = 3.0;

// Output is cut at 511 characters plus the terminator, so only numbers and fixed wording go
// through here. Text of unknown length, such as the field's text or a face name, is appended
// outside by the callers.
std::string Fmt(const char* format, auto... args) {
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, format, args...);
  return buffer;
}

bool HasLineBreak(const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; }

QString ToQString(const std::string& s) {
  return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
}

// Rejoins the lines with a single '\n', so the formatted drawing sees the same line breaks as
// MeasureInBox, which splits with the same function.
QString FormattedText(const std::string& s) {
  std::string joined;
  const std::vector<std::string> lines = platform::SplitLines(s);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i) joined += '\n';
    joined += lines[i];
  }
  return ToQString(joined);
}

// One run of text with its top-left at (x, y), turned by the escapement (tenths of a degree,
// counter-clockwise), in the painter's font and pen.
void TextOut(QPainter* dc, int x, int y, const std::string& text, int escapement) {
  dc->save();
  dc->translate(x, y);
  // Qt turns clockwise for positive angles while the escapement counts counter-clockwise in
  // tenths, hence the sign and the division: 900 becomes rotate(-90). Whole turns such as 3600 are
  // skipped.
  if (escapement % 3600 != 0) dc->rotate(-escapement / 10.0);
  const QFontMetrics fm(dc->font());
  // Qt places text by its baseline. Moving down by the ascent puts the top of the run at (x, y),
  // and because this happens after the rotation the shift turns with the text.
  dc->drawText(QPoint(0, fm.ascent()), ToQString(text));
  dc->restore();
}

// Formatted drawing into a box: left and top aligned, lines broken only at line ends.
void DrawTextInBox(QPainter* dc, const CRect& r, const std::string& text) {
  const CRect n = NormalizedRect(r);
  // With TextDontClip the box only gives the starting corner; longer text runs past its right and
  // bottom edges instead of being cut.
  dc->drawText(QRect(n.left, n.top, n.right - n.left, n.bottom - n.top),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, FormattedText(text));
}

// The calculate-only form of formatted drawing: left and top kept, right and bottom taken
// from the text's extent in the font.
CRect MeasureInBox(const QFont& font, const CRect& r, const std::string& text) {
  const QFontMetrics fm(font);
  int width = 0;
  const std::vector<std::string> lines = platform::SplitLines(text);
  for (const std::string& line : lines)
    width = std::max(width, fm.horizontalAdvance(ToQString(line)));
  // Height counts whole lines: three lines in a font 15 high give 45. An empty text yields a
  // rectangle of zero size at the given left and top.
  const int height = text.empty() ? 0 : fm.height() * static_cast<int>(lines.size());
  return CRect{r.left, r.top, r.left + width, r.top + height};
}

// Restores the painter's font and pen (the text colour) when it goes.
class TextStateRestorer {
 public:
  explicit TextStateRestorer(QPainter* dc) : dc_(dc), font_(dc->font()), pen_(dc->pen()) {}
  ~TextStateRestorer() {
    if (!keepPen_) dc_->setPen(pen_);
    dc_->setFont(font_);
  }
  // After this call the painter keeps whatever pen is set when the restorer goes; the font is
  // still put back.
  void KeepPen() { keepPen_ = true; }
  TextStateRestorer(const TextStateRestorer&) = delete;
  TextStateRestorer& operator=(const TextStateRestorer&) = delete;

 private:
  QPainter* dc_;
  QFont font_;
  QPen pen_;
  bool keepPen_ = false;
};

void SetTextColor(QPainter* dc, ColorRef color) { dc->setPen(QPen(painting::ToQColor(color))); }

// Zooms about the point (ox, oy), which itself stays put. With zoom 2 and origin 4, a coordinate
// of 10 becomes (10 - 4) * 2 + 4 = 16.
CRect MapRect(const CRect& r, double zoom, int ox, int oy) {
  auto map = [zoom](int p, int o) { return TruncToInt((p - o) * zoom + o); };
  return CRect{map(r.left, ox), map(r.top, oy), map(r.right, ox), map(r.bottom, oy)};
}

CRect Grown(const CRect& r, int by) {
  return CRect{r.left - by, r.top - by, r.right + by, r.bottom + by};
}

// The square is half open, six units on a side: a corner at 10 takes 7 to 12 and refuses 13.
bool InCornerSquare(int cx, int cy, int x, int y) {
  return x >= cx - 3 && x < cx + 3 && y >= cy - 3 && y < cy + 3;
}

}  // namespace

TTextField::TTextField() : displayRect_(bounds_), savedBounds_(bounds_) {}

// displayText_ is copied from text_ after the argument has been moved, so text_ has to be declared
// ahead of displayText_ in the class; members are initialized in declaration order, not in the
// order listed here.
TTextField::TTextField(std::string text)
    : text_(std::move(text)), displayText_(text_), displayRect_(bounds_), savedBounds_(bounds_) {}

TTextField::TTextField(int left, int top, int right, int bottom, std::string text)
    : TRectangle(left, top, right, bottom),
      text_(std::move(text)),
      displayText_(text_),
      displayRect_(bounds_),
      savedBounds_(bounds_) {}

// Clone goes through this constructor. A member added to the class must be listed here as well, or
// copies will start with its default value.
TTextField::TTextField(const TTextField& other)
    : TRectangle(other),
      refitFlag_(other.refitFlag_),
      shown_(other.shown_),
      layerFlag_(other.layerFlag_),
      text_(other.text_),
      displayText_(other.displayText_),
      displayRect_(other.displayRect_),
      savedBounds_(other.savedBounds_),
      fontChoice_(other.fontChoice_),
      usecustomfont_(other.usecustomfont_) {
  bounds_ = other.bounds_;
}

CElementInList* TTextField::Clone() const { return new TTextField(*this); }

// --- Archive -------------------------------------------------------------------------------

void TTextField::Serialize(platform::Archive& ar) {
  // The order of the fields is the file format, so the storing and loading halves must change
  // together, with matching version gates: the custom font needs a version above 30, the two extra
  // rectangles one above 97.
  TRectangle::Serialize(ar);
  if (ar.IsStoring()) {
    const int version = Context().fileVersionWritten;
    ar.WriteLong(bounds_.left);
    ar.WriteLong(bounds_.top);
    ar.WriteLong(bounds_.right);
    ar.WriteLong(bounds_.bottom);
    ar.WriteString(text_);
    ar.WriteLong(shown_);
    if (version > 30) {
      ar.WriteLong(usecustomfont_);
      if (usecustomfont_) {
        // A missing font record is replaced by a default one, because the loading side expects a
        // full record whenever the flag is nonzero.
        common::LogFont font = fontChoice_.logFont ? *fontChoice_.logFont : common::LogFont{};
        ar.WriteLong(fontChoice_.pointSize);
        ar.WriteDword(fontChoice_.color);
        SerializeLogFont(ar, font);
      }
    }
    if (version > 97) {
      for (const CRect* r : {&displayRect_, &savedBounds_}) {
        ar.WriteLong(r->left);
        ar.WriteLong(r->top);
        ar.WriteLong(r->right);
        ar.WriteLong(r->bottom);
      }
    }
    return;
  }
  const int version = Context().fileVersionRead;
  bounds_.left = ar.ReadLong();
  bounds_.top = ar.ReadLong();
  bounds_.right = ar.ReadLong();
  bounds_.bottom = ar.ReadLong();
  displayRect_ = bounds_;
  text_ = ar.ReadString();
  displayText_ = text_;
  shown_ = ar.ReadLong();
  if (version > 30) {
    usecustomfont_ = ar.ReadLong();
    if (usecustomfont_) {
      fontChoice_.pointSize = ar.ReadLong();
      fontChoice_.color = ar.ReadDword();
      auto font = std::make_unique<common::LogFont>();
      SerializeLogFont(ar, *font);
      fontChoice_.logFont = std::move(font);
    }
  }
  if (version > 97) {
    for (CRect* r : {&displayRect_, &savedBounds_}) {
      r->left = ar.ReadLong();
      r->top = ar.ReadLong();
      r->right = ar.ReadLong();
      r->bottom = ar.ReadLong();
    }
  }
  // The stored rectangle above still has to be read to reach savedBounds_ and the data after it,
  // but its value is dropped here so that the text is measured again on the next visible draw.
  displayRect_ = kUnmeasured;
}

void TTextField::ReadRotation(platform::Archive& ar) {
  TGraphicObject::ReadRotation(ar);
  // The flag exists in files from version 130 on. For older ones nothing is read and layerFlag_
  // keeps its present value; WriteRotation uses the same limit.
  if (Context().fileVersionRead >= 130) layerFlag_ = ar.ReadLong();
}

void TTextField::WriteRotation(platform::Archive& ar) {
  TGraphicObject::WriteRotation(ar);
  if (Context().fileVersionWritten >= 130) ar.WriteLong(layerFlag_);
}

// --- Text ----------------------------------------------------------------------------------

bool TTextField::IsEqual(const TGraphicObject& other) const {
  if (!other.IsTextField() || !CommonEqual(other)) return false;
  const auto* t = dynamic_cast<const TTextField*>(&other);
  return t && bounds_ == t->bounds_ && refitFlag_ == t->refitFlag_ && layerFlag_ == t->layerFlag_ &&
         displayRect_ == t->displayRect_ && savedBounds_ == t->savedBounds_ &&
         shown_ == t->shown_ && displayText_ == t->displayText_ && text_ == t->text_ &&
         usecustomfont_ == t->usecustomfont_;
}

// The face name is quoted and added after formatting, out of reach of the fixed buffer. The format
// string ends inside an open facename property, so the final "))" closes that property and then
// the logfont.
std::string TTextField::WriteLogFont(const common::LogFont& f) {
  return Fmt("(logfont (prop height %d) (prop width %d) (prop escapement %d) (prop orientation %d) "
             "(prop weight %d) (prop italic %u) (prop underline %u) (prop strikeout %u) (prop "
             "charset %u) (prop outPrecision %u) (prop clipPrecision %u) (prop quality %u) (prop "
             "PitchAndFamily %u) (prop facename ",
             f.height, f.width, f.escapement, f.orientation, f.weight, unsigned{f.italic},
             unsigned{f.underline}, unsigned{f.strikeOut}, unsigned{f.charSet},
             unsigned{f.outPrecision}, unsigned{f.clipPrecision}, unsigned{f.quality},
             unsigned{f.pitchAndFamily}) +
         QuoteString(f.faceName) + "))";
}

std::string TTextField::WriteChooseFont(const common::FontChoice& c) {
  const common::LogFont font = c.logFont ? *c.logFont : common::LogFont{};
  return Fmt("(choosefont (prop color (colorref %d %d %d)) (prop point %d) (prop style ",
             RedOf(c.color), GreenOf(c.color), BlueOf(c.color), c.pointSize) +
         QuoteString(c.style) + ")(prop logfont " + WriteLogFont(font) + "))";
}

// An empty text produces no record at all. The font is written only when usecustomfont_ is set,
// and the angle, in the units of rotation_, only when it is not zero.
std::string TTextField::WriteText() {
  if (text_.empty()) return std::string();
  std::string out = "  (textField (prop text " + QuoteString(text_) + ") " +
                    Fmt("(prop bounds (rectangle  %4d %4d %4d %4d))   (prop usecustomfont %d)",
                        bounds_.left, bounds_.top, bounds_.right, bounds_.bottom, usecustomfont_);
  if (usecustomfont_) out += "(prop font " + WriteChooseFont(fontChoice_) + ")";
  // The turn of the text; without it a turned field would read back upright.
  if (rotation_ != 0) out += Fmt(" (prop angle %d)", rotation_);
  return out + WriteCommonProps() + ")\n";
}

// --- Geometry ------------------------------------------------------------------------------

void TTextField::Scale(double f) {
  // Left and top of each rectangle stay fixed and only the size changes: left 10, right 30 and
  // factor 1.5 give right 40. The font record's height and width follow, while pointSize is left
  // alone.
  for (CRect* r : {&bounds_, &displayRect_, &savedBounds_}) {
    r->right = r->left + TruncToInt(f * (r->right - r->left));
    r->bottom = r->top + TruncToInt(f * (r->bottom - r->top));
  }
  if (fontChoice_.logFont) {
    fontChoice_.logFont->height = TruncToInt(fontChoice_.logFont->height * f);
    fontChoice_.logFont->width = TruncToInt(fontChoice_.logFont->width * f);
  }
}

// Grows the box to hold the displayed text, converting the display size back by the factor of 3.
// With a box 15 high and a display height of 60, 60 / 3 = 20 exceeds 15, so bottom becomes top +
// 20. The box is never shrunk, and with layerFlag_ set it is returned as it is.
CRect TTextField::GetBounds() const {
  if (layerFlag_) return bounds_;
  CRect r = bounds_;
  const double g = 1.0 / kDeviceFactor;
  const int dh = displayRect_.bottom - displayRect_.top,
            dw = displayRect_.right - displayRect_.left;
  if (g * dh > bounds_.bottom - bounds_.top) r.bottom = r.top + TruncToInt(g * dh);
  if (g * dw > bounds_.right - bounds_.left) r.right = r.left + TruncToInt(g * dw);
  return r;
}

CPoint TTextField::GetTopLeft() const {
  const CRect b = GetBounds();
  return CPoint{b.left, b.top};
}

CPoint TTextField::GetBottomRight() const {
  const CRect b = GetBounds();
  return CPoint{b.right, b.bottom};
}

// Rescales the font and shifts the box according to the angle. On entry rotation_ is in whole
// degrees, and the last line turns it into tenths, so a second call on the same field would
// multiply it again. The shifts start from the bounds that the base conversion leaves.
void TTextField::ConvertImported(int dx, int dy) {
  TRectangle::ConvertImported(dx, dy);
  const double k = kDeviceFactor;
  const int d = TruncToInt(fontChoice_.pointSize / k * kImportFactor * 0.5);
  fontChoice_.pointSize = d;
  if (fontChoice_.logFont) {
    // In a font record a negative height asks for the character height rather than the cell
    // height. The width is two thirds of it: d = 12 gives height -12 and width -8.
    fontChoice_.logFont->height = -d;
    fontChoice_.logFont->width = TruncToInt(-2.0 * d / 3.0);
  }
  int angle = rotation_;
  if (angle < 0) angle += 360;
  const double n = static_cast<double>(displayText_.size());
  switch (angle) {
    case 0: {
      // The box moves up by three times the new size and becomes one size high: top 100 with d =
      // 10 gives top 70 and bottom 80.
      const int t = TruncToInt(bounds_.top - d * k);
      bounds_.top = t;
      bounds_.bottom = t + d;
      break;
    }
    case 90:
      bounds_.left = TruncToInt(bounds_.left - d * k);
      break;
    case 180:
      // Text length is estimated at two thirds of the size per byte of displayText_. With d = 10
      // and five bytes the box moves left by 2 * 10 * 3 * 5 / 3 = 100.
      bounds_.left = TruncToInt(bounds_.left - 2.0 * d * k * n / 3.0);
      break;
    case 270: {
      bounds_.left = TruncToInt(bounds_.left - 2.0 * d * k / 3.0);
      const int t = TruncToInt(2.0 * d * k * n / 3.0 + bounds_.top);
      // A 270 degree field is stored as 90, with its box moved down by the estimated text length.
      // The multiplication at the end then makes it 900.
      rotation_ = 90;
      bounds_.top = t;
      bounds_.bottom = t + d;
      break;
    }
    default:
      break;
  }
  displayRect_ = kUnmeasured;
  rotation_ *= 10;
}

bool TTextField::IntersectsRect(const CRect& r) { return BoxRegionMeetsRect(displayRect_, r); }

bool TTextField::HitTest(int mode, int x, int y, int) {
  // Handles come first because their squares reach past the edge of displayRect_, where the plain
  // box test would miss them.
  if (const int h = HitTestHandle(mode, x, y)) return h != 0;
  return x >= displayRect_.left && x < displayRect_.right && y >= displayRect_.top &&
         y < displayRect_.bottom;
}

// Returns 1 to 4 for top-left, top-right, bottom-left and bottom-right, and 0 for no handle. An
// unmarked field has no handles, and where squares overlap on a tiny field the lowest number wins.
int TTextField::HitTestHandle(int, int x, int y) {
  if (!mark_) return 0;
  const CRect& d = displayRect_;
  const CPoint corners[] = {
      {d.left, d.top}, {d.right, d.top}, {d.left, d.bottom}, {d.right, d.bottom}};
  for (int i = 0; i < 4; ++i)
    if (InCornerSquare(corners[i].x, corners[i].y, x, y)) return i + 1;
  return 0;
}

void TTextField::MoveHandle(int dx, int dy, int handle) {
  // The two corner points are refreshed first, so that they and bounds_ describe the same
  // rectangle when the base moves the handle.
  point1_ = CPoint{bounds_.left, bounds_.top};
  point2_ = CPoint{bounds_.right, bounds_.bottom};
  TRectangle::MoveHandle(dx, dy, handle);
}

void TTextField::Rotate90(int cx, int cy) {
  if (isRotateable_) {
    TRectangle::Rotate90(cx, cy);
    const CRect d = displayRect_;
    // A point (x, y) goes to (cx - (y - cy), cy + (x - cx)). The turn swaps which corner is
    // leftmost, so the result has to be normalized before width and height can be used.
    displayRect_ = NormalizedRect(
        CRect{cx - (d.top - cy), cy + (d.left - cx), cx - (d.bottom - cy), cy + (d.right - cx)});
  } else {
    // A field that may not rotate keeps its shape; only its centre is carried round. About (0, 0),
    // a centre of (10, 4) should land on (-4, 10), so the box is offset by (-14, 6).
    const int mx = bounds_.left + (bounds_.right - bounds_.left) / 2;
    const int my = bounds_.top + (bounds_.bottom - bounds_.top) / 2;
    Offset(cx - (my - cy) - mx, cy + (mx - cx) - my);
  }
  bounds_ = NormalizedRect(bounds_);
}

bool TTextField::SetHandleCursor(int, int x, int y) {
  const CRect& b = bounds_;
  if (mark_) {
    const struct {
      int x, y, cursor;
    } corners[] = {{b.left, b.top, 116},
                   {b.right, b.top, 117},
                   {b.left, b.bottom, 117},
                   {b.right, b.bottom, 116}};
    // Corners are tried before the body, since their squares overlap it. Opposite corners share a
    // cursor. Unlike HitTest, this method works on bounds_ and not on displayRect_.
    for (const auto& c : corners)
      if (InCornerSquare(c.x, c.y, x, y)) {
        Graphics().cursorResource = c.cursor;
        return true;
      }
  }
  if (x >= b.left - 1 && x <= b.right + 1 && y >= b.top - 1 && y <= b.bottom + 1) {
    Graphics().cursorResource = 134;
    return true;
  }
  return false;
}

void TTextField::Invalidate(GraphicWindow* window, QPainter* dc, bool erase) {
  if (!window) return;
  // Both rectangles are repainted because the text can lie outside its box. The margin of 3 takes
  // in the handle squares, which DrawSelected starts 2 units outside the corners.
  window->InvalidateRect(ToDevice(dc, Grown(displayRect_, 3)), erase);
  window->InvalidateRect(ToDevice(dc, Grown(bounds_, 3)), erase);
}

// --- Fonts ---------------------------------------------------------------------------------

void TTextField::SetFontChoice(const common::FontChoice& choice) { fontChoice_ = choice; }

// Stores the colour twice: painting uses color_, while the archive and the text output take
// fontChoice_.color. The usecustomfont_ flag is not touched, and MeasureText and the writers
// ignore the font until it is set.
void TTextField::SetCustomFont(const common::LogFont& font, ColorRef color) {
  if (!fontChoice_.logFont) fontChoice_.logFont = std::make_unique<common::LogFont>();
  *fontChoice_.logFont = font;
  fontChoice_.color = color;
  color_ = color;
}

// Picks a font, then sets displayRect_. Modes 1 and 2 stop at the box itself; other modes measure
// displayText_, though text at angles other than quarter turns keeps the plain box. The chosen
// font is used only for this measurement, but color_, a negative rotation_ and an empty
// displayText_ are changed for good.
void TTextField::MeasureText(QPainter* dc, int mode) {
  const SymbolTextSettings& settings = SymbolText();
  const double scale = Graphics().drawingScale;
  common::LogFont font;
  CCktDoc* doc = Context().currentDocument;
  // The font hook may be unset and there may be no current document. In either case the default
  // text font is used and color_ stays as it was.
  const auto documentFonts = doc && settings.textFonts ? settings.textFonts(doc) : std::nullopt;
  if (usecustomfont_ && fontChoice_.logFont) {
    font = *fontChoice_.logFont;
    font.height = TruncToInt(font.height * scale);
    font.width = TruncToInt(font.width * scale);
    // Custom text is never treated as upside down: 1800 is taken as 0 and 2700 as 900.
    font.escapement = rotation_ == 1800 ? 0 : rotation_ == 2700 ? 900 : rotation_;
  } else {
    if (rotation_ < 0) rotation_ += 3600;
    const int angle = rotation_;
    const std::string lower = platform::AsciiLower(text_);
    const std::size_t open = lower.find('[');
    const bool macro = lower.find("[title]") != std::string::npos ||
                       lower.find("[refname]") != std::string::npos ||
                       lower.find("[devname]") != std::string::npos;
    // The closing bracket must come after the first opening one, so "a]b[" counts as plain text.
    // The three named macros are tested ahead of this case because they contain brackets too.
    const bool bracket = open != std::string::npos && lower.find(']', open) != std::string::npos;
    if (macro) {
      font = documentFonts ? documentFonts->macroFont : settings.defaultTextFont;
      color_ = documentFonts ? documentFonts->macroColor : color_;
      if (!documentFonts)
        font.escapement = -(angle % 3600);
      else
        font.escapement = angle == 900 || angle == 2700 ? 900 : angle == 1800 ? 0 : -(angle % 3600);
    } else if (bracket) {
      font = documentFonts ? documentFonts->bracketFont : settings.defaultTextFont;
      color_ = documentFonts ? documentFonts->bracketColor : color_;
    } else {
      font = documentFonts ? documentFonts->plainFont : settings.defaultTextFont;
      color_ = documentFonts ? documentFonts->plainColor : color_;
      font.escapement = (!isRotateable_ && angle == 1800) ? 0
                        : (angle == 900 || angle == 2700) ? angle
                                                          : -(angle % 3600);
    }
    font.height = TruncToInt(font.height * scale * scale_);
    font.width = TruncToInt(font.width * scale * scale_);
  }
  // A blank stands in for empty text so that the field still gets the height of one line and can
  // be found by the hit tests.
  if (displayText_.empty()) displayText_ = " ";
  const QFont qfont = common::MakeQFont(font);
  (void)dc;
  if (font.escapement != 0 && font.escapement != 1800) {
    displayRect_ = bounds_;
    // Measuring takes the run as it would lie upright, as the platform's measuring does.
    if (mode != 1 && mode != 2 && (font.escapement == 900 || font.escapement == 2700))
      displayRect_ = MeasureInBox(qfont, displayRect_, displayText_);
    return;
  }
  const double k = kDeviceFactor;
  // Upright text is measured in device units, so the box is tripled first: (10, 10, 50, 20)
  // becomes (30, 30, 150, 60). GetBounds divides by the same factor.
  displayRect_ = CRect{TruncToInt(bounds_.left * k), TruncToInt(bounds_.top * k),
                       TruncToInt(bounds_.right * k), TruncToInt(bounds_.bottom * k)};
  if (mode != 1 && mode != 2) displayRect_ = MeasureInBox(qfont, displayRect_, displayText_);
}

// --- Drawing -------------------------------------------------------------------------------

void TTextField::DrawTextLines(QPainter* dc, int left, int top, int right, int, int angle) {
  if (!dc) return;
  const QPen previous = dc->pen();
  SetTextColor(dc, color_);
  const int escapement = fontChoice_.logFont ? fontChoice_.logFont->escapement : 0;
  // The line height is the one left by the last upright DrawScaled of whichever field came before.
  // With 25 stored the pitch is 27, and the third line starts 54 units along.
  const int pitch = SymbolText().textLineHeight + 2;
  const std::vector<std::string> lines = platform::SplitLines(displayText_);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const int step = pitch * static_cast<int>(k);
    // Successive lines advance down for upright text, leftwards from the right edge for 900, and
    // rightwards from the left edge for other angles.
    if (angle == 0 || angle == 1800)
      TextOut(dc, left, top + step, lines[k], escapement);
    else if (angle == 900)
      TextOut(dc, right - step, top, lines[k], escapement);
    else
      TextOut(dc, left + step, top, lines[k], escapement);
  }
  dc->setPen(previous);
}

void TTextField::Draw(int mode, QPainter* dc) {
  if (!dc || !visible_) return;
  if (mark_ && mode == 0) {
    DrawSelected(dc);
    return;
  }
  TextStateRestorer restore(dc);
  SetTextColor(dc, color_);
  // Negative angles are brought into range and a half turn counts as upright, so the anchor below
  // is the left edge for 0 and 1800 and the right edge otherwise.
  int a = rotation_ < 0 ? rotation_ + 3600 : rotation_;
  if (a == 1800) a = 0;
  int escapement = 0;
  if (fontChoice_.logFont) {
    dc->setFont(common::MakeQFont(*fontChoice_.logFont));
    escapement = fontChoice_.logFont->escapement;
  }
  if (mode == 0) DrawTextInBox(dc, bounds_, displayText_);
  TextOut(dc, a == 0 ? bounds_.left : bounds_.right, bounds_.top, displayText_, escapement);
}

void TTextField::DrawSelected(QPainter* dc) {
  if (!dc) return;
  painting::PenBrushRestorer restore(dc);
  TextStateRestorer text(dc);
  dc->setPen(painting::MakePen(painting::PenStyle::Solid, thickness_, color_));
  dc->setBrush(Qt::NoBrush);
  int angle = 0, escapement = 0;
  if (fontChoice_.logFont) {
    escapement = fontChoice_.logFont->escapement;
    angle = escapement < 0 ? escapement + 3600 : escapement;
    dc->setFont(common::MakeQFont(*fontChoice_.logFont));
  }
  const CRect& b = bounds_;
  // Text colour and handle outline share the painter's one pen, so the outline pen is set aside
  // here and put back before the corner squares are drawn.
  const QPen outline = dc->pen();
  SetTextColor(dc, color_);
  // The starting corner depends on the way the text runs: at 900 it climbs from the bottom left,
  // at 2700 it descends from the top right. The text shown is text_, not displayText_.
  if (angle == 0 || angle == 1800)
    TextOut(dc, b.left, b.top, text_, escapement);
  else if (angle == 900)
    TextOut(dc, b.left, b.bottom, text_, escapement);
  else if (angle == 2700)
    TextOut(dc, b.right, b.top, text_, escapement);
  dc->setPen(outline);
  for (const CPoint& c : {CPoint{b.left, b.top}, CPoint{b.right, b.top}, CPoint{b.left, b.bottom},
                          CPoint{b.right, b.bottom}})
    dc->drawRect(QRect(c.x - 2, c.y - 2, 4, 4));
}

void TTextField::DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) {
  // Comes before the painter check, so a hidden field loses its old display area even without a
  // painter, and the next visible draw measures afresh.
  if (!shown_ || layerFlag_ || !visible_) {
    displayRect_ = kUnmeasured;
    return;
  }
  if (!dc) return;
  bounds_ = NormalizedRect(bounds_);
  point1_ = CPoint{bounds_.left, bounds_.top};
  point2_ = CPoint{bounds_.right, bounds_.bottom};
  if (displayRect_ == kUnmeasured) displayRect_ = MeasureInBox(dc->font(), bounds_, displayText_);

  TextStateRestorer restore(dc);
  SetTextColor(dc, color_);
  if (cond_.condition != 0 && cond_.opPin.empty() && cond_.condParam.empty()) cond_.condition = 0;
  // These modes paint nothing, but the box has already been normalized, the corner points
  // refreshed and a missing measurement made.
  if (penMode == 3 || ((mode == 3 || mode == 5) && mark_)) return;
  // Leaves the field's colour in the painter for the caller, which is why the restorer is told to
  // keep the pen.
  if (mode == 10 && mark_) {
    restore.KeepPen();
    return;
  }

  bool blankOut = false;
  if (penMode == 5) {
    blankOut = true;
    penMode = 0;
  } else if (penMode != 1) {
    const SymbolTextSettings& settings = SymbolText();
    if (platform::IEquals(text_, "[value]") && document_ &&
        (settings.valuePhase ? settings.valuePhase(document_) : 0) == 0) {
      // Until the value phase is nonzero the "[value]" placeholder is blanked out instead of
      // shown. Setting penMode to 0 also bypasses the enlargement that penMode 2 brings below.
      blankOut = true;
      penMode = 0;
    }
  }
  if (blankOut) dc->setCompositionMode(QPainter::CompositionMode_SourceOver);

  CRect s = MapRect(bounds_, zoom, ox, oy);
  rotation_ = rotation_ % 3600;
  if (rotation_ == 0 || rotation_ == 1800) {
    // The zoomed box is never made smaller than the last display size, so upright text keeps its
    // room when zoomed out.
    const int dh = displayRect_.bottom - displayRect_.top,
              dw = displayRect_.right - displayRect_.left;
    if (s.bottom - s.top < dh) s.bottom = s.top + dh;
    if (s.right - s.left < dw) s.right = s.left + dw;
  }
  if (penMode == 2) {
    // Adds to the far edges and keeps left and top: a box from 0 to 100 across ends at 225, and
    // one from 0 to 20 down ends at 42.
    s.right = TruncToInt(1.25 * (s.right - s.left) + s.right);
    s.bottom = TruncToInt(1.1 * (s.bottom - s.top) + s.bottom);
  }
  int escapement = 0;
  if (fontChoice_.logFont) {
    dc->setFont(common::MakeQFont(*fontChoice_.logFont));
    escapement = fontChoice_.logFont->escapement;
  }
  if (blankOut) SetTextColor(dc, 0xFFFFFF);

  bool linesOnly = penMode == 1;
  if (platform::IEquals(text_, "[value]") && !linesOnly) {
    CRect box = s;
    if (rotation_ == 900 || rotation_ == 2700) {
      const CRect m = MeasureInBox(dc->font(), s, displayText_);
      const int width = m.right - m.left;
      if (rotation_ == 2700)
        box.left = box.right - width;
      else
        box.right = box.left + width;
    }
    // White fill without an outline, followed by text in the white pen set above, leaves a blank
    // patch over the placeholder's box.
    if (!displayText_.empty() && blankOut) {
      painting::PenBrushRestorer pens(dc);
      dc->setPen(Qt::NoPen);
      dc->setBrush(Qt::white);
      dc->drawRect(painting::BoxRect(box));
    }
  }
  // Returns before displayRect_ is updated, so this path leaves the earlier display area in force.
  if (linesOnly) {
    DrawTextLines(dc, s.left, s.top, s.right, s.bottom, rotation_);
    return;
  }
  if (rotation_ == 0 || rotation_ == 1800) {
    DrawTextInBox(dc, s, displayText_);
  } else if (rotation_ == 2700) {
    if (!HasLineBreak(displayText_))
      TextOut(dc, s.left, s.bottom, displayText_, escapement);
    else
      DrawTextLines(dc, s.left, s.top, s.right, s.bottom, 2700);
  } else if (rotation_ == 900) {
    if (!HasLineBreak(displayText_))
      TextOut(dc, s.right, s.top, displayText_, escapement);
    else
      DrawTextLines(dc, s.left, s.top, s.right, s.bottom, 900);
  }
  if (displayText_.empty()) {
    displayRect_ = CRect{0, 0, 0, 0};
  } else if (rotation_ == 0 || rotation_ == 1800) {
    const CRect m = MeasureInBox(dc->font(), CRect{s.left, s.top, s.right + 1000, s.bottom + 1000},
                                 displayText_);
    const int h = m.bottom - m.top;
    // A quarter is added as leading, in whole units: a measured height of 20 gives 25. This also
    // sets the line pitch for later DrawTextLines calls on other fields, so the order of drawing
    // matters.
    SymbolText().textLineHeight = h + h / 4;
    displayRect_ = CRect{s.left, s.top, m.right, s.top + h + h / 4};
  } else {
    displayRect_ = s;
  }
}

}  // namespace skemora
