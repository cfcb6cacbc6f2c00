#pragma once
// A connection point of a symbol: a named location where the schematic attaches a wire. A pin
// has no size; its mark is a small square drawn round the location, and the symbol shows its
// name beside it in its pictures.
#include <QFont>
#include <QRect>
#include <QTransform>
#include <string>

#include "common/fonts/FontChoice.h"
#include "glyfedx/TGraphicObject.h"

namespace glyfedx {

class CPin : public TGraphicObject {
 public:
  CPin() = default;
  CPin(int x, int y) : m_ptLocation{x, y} {}

  std::string WriteText() const override;
  bool IsPin() const override { return true; }
  Point GetTopLeft() const override { return m_ptLocation; }
  Point GetBottomRight() const override { return m_ptLocation; }
  // The empty rectangle at the location.
  Rect GetBounds(Rect& work) const override;
  std::unique_ptr<TGraphicObject> Clone() const override;
  short GetKind() const override { return kKindPin; }
  void Draw(int mouseState, QPainter* dc) override;
  void DrawSelected(QPainter* dc) override;
  // Left and top edges included, right and bottom excluded.
  bool IntersectsRect(QPainter* dc, int left, int top, int right, int bottom) override;
  // Within the tolerance's Euclidean distance of the location, the distance itself included.
  int HitTest(QPainter* dc, int x, int y, int tolerance) override;
  bool TrackCursor(QPainter* dc, int x, int y, int& cursor) override;
  void MoveBy(int dx, int dy, bool record) override;
  void FlipVertical(int cx, int cy, bool record) override;
  void FlipHorizontal(int cx, int cy, bool record) override;
  // Always turns the location; the rotatable flag is not consulted.
  void Rotate90(int cx, int cy, bool record) override;
  void Invalidate(ViewWindow* view, QPainter* dc, bool erase) override;
  // The Pin Name dialog; on OK the new name and the modified mark, nothing to undo.
  void EditProperties(ViewWindow* view, QPainter* dc) override;

  // The box the name takes in font (a width of 0 becomes 0.8 x the height), measured from
  // (x - 8, y - 8); stored in box and returned. box is unchanged for a pin of no symbol.
  Rect GetNameRect(QPainter* dc, const common::LogFont& font, Rect& box) const;
  // The name beside the pin in its colour; in font when one is given, else in the painter's.
  void DrawName(int mouseState, QPainter* dc, const common::LogFont* font) const;
  // The name as the symbol view shows it: in DrawName's font (the painter's without one), in
  // symbol units, beside the mark on the side of the pin facing into the symbol (bounds), clear
  // of the mark and the lead: above a lead across, to the right of one up or down. Nothing
  // where DrawName draws nothing.
  void DrawNameBeside(int mouseState, QPainter* dc, const Rect& bounds, const common::LogFont* font) const;
  // The box DrawNameBeside draws the name in, in the font it draws it in (NameFontOf).
  Rect GetNameRectBeside(const QFont& shown, const Rect& bounds) const;
  static QFont NameFontOf(const QPainter* dc, const common::LogFont* font);
  // The name as a template preview shows it, drawn in the painter's own coordinates where
  // toFrame maps the symbol (bounds, stretched unevenly) onto frame: the font DrawName uses,
  // shrunk by the smaller of the two stretches (never grown, never distorted); beside the pin's
  // mark on the side facing into the symbol, clear of the mark, and kept within frame.
  void DrawNameInPreview(QPainter* dc, const QTransform& toFrame, const Rect& bounds, const QRect& frame,
                         const common::LogFont* font) const;
  // A red cross of width 2 from (x - 8, y - 8) to (x + 8, y + 8) and back over the location: a
  // pin the part shown with the symbol leaves unmapped. Nothing for a selected pin in mouse
  // state 0.
  void DrawUnmappedMark(int mouseState, QPainter* dc) const;

  Point m_ptLocation{1, 1};
  std::string m_strName;
  // The id of the pin's row in a parts database; -1 while it has none. Copies keep it.
  std::int32_t m_nPinRecordID = -1;
  // The electrical type word an Eagle script translates; copies start without it.
  std::string m_strPinType;
  // The position in Eagle library units the import records; x -1: none recorded.
  Point m_ptEaglePos{-1, -1};
  std::string m_strEagleDirection;

 protected:
  CPin(const CPin& other);
};

}  // namespace glyfedx
