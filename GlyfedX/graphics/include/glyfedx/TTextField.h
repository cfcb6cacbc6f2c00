#pragma once
// A text of a symbol: a fixed label or a placeholder the schematic fills in ("[refname]",
// "[devname]", "[title]", any "[parameter]"). The editor shows the text as typed; the
// placeholders only choose the display style (font and colour of the module's settings).
//
// m_rcBounds is the text's box; its top-left corner anchors the text. m_nAngle is the text's
// direction in tenths of a degree. The text is drawn only at the four quarter turns.
#include <string>

#include "common/fonts/FontChoice.h"
#include "glyfedx/TRectangle.h"

namespace glyfedx {

struct LibraryTextLook;

class TTextField : public TRectangle {
 public:
  TTextField() = default;
  // The text tool's field: the extent is the box, no custom font.
  TTextField(const Rect& bounds, std::string text);
  ~TTextField() override = default;

  std::string WriteText() const override;
  bool IsTextField() const override { return true; }
  // The box, or work unchanged for a text excluded from its container's bounds.
  Rect GetBounds(Rect& work) const override;
  std::unique_ptr<TGraphicObject> Clone() const override;
  short GetKind() const override { return kKindTextField; }
  void SetChooseFont(const common::FontChoice& record) override;
  const common::FontChoice* GetChooseFont() const override { return &m_cf; }
  void Draw(int mouseState, QPainter* dc) override;
  void DrawSelected(QPainter* dc) override;
  bool IntersectsRect(QPainter* dc, int left, int top, int right, int bottom) override;
  int HitTest(QPainter* dc, int x, int y, int tolerance) override;
  // The four corners only, in the order top-left, top-right, bottom-left, bottom-right.
  int HandleAt(QPainter* dc, int x, int y) override;
  bool TrackCursor(QPainter* dc, int x, int y, int& cursor) override;
  // Moves the corner drawn under the handle.
  void MoveHandle(int dx, int dy, int handle, bool record) override;
  // Rotatable: the box and extent turn and the angle grows by 900. Fixed: the box only moves,
  // carrying its centre round.
  // In the library editor (Module().libraryTexts) neither turns: the refusal is told and
  // nothing changes.
  void Rotate90(int cx, int cy, bool record) override;
  void FlipHorizontal(int cx, int cy, bool record) override;
  void Invalidate(ViewWindow* view, QPainter* dc, bool erase) override;
  // The Edit Text Field dialog; on OK one text action, the new text and the modified mark.
  void EditProperties(ViewWindow* view, QPainter* dc) override;

  // The box and both stored corners.
  void SetBounds(const Rect& bounds);

  std::int32_t m_bExcludeFromBounds = 0;
  std::string m_strText;
  Rect m_rcExtent;
  common::FontChoice m_cf;
  std::int32_t m_bUseCustomFont = 0;
  // The text as first given; a copy starts without it. The Eagle import keeps a whole value
  // here when it shortens m_strText.
  std::string m_strFullText;
  std::int32_t m_nReservedWord = 1;

 protected:
  TTextField(const TTextField& other);

 private:
  struct Look {
    common::LogFont font;  // as made for the call: scaled, escapement set
    ColorRef color = 0;
  };
  // The font and colour Draw uses for a text of a symbol.
  Look StyleLook(QPainter* dc);
  // The text at its place for the escapement of font; nothing at any other escapement.
  // The area the letters took is kept in m_rcDrawn.
  void DrawAtPosition(QPainter* dc, const common::LogFont& font);
  // Inside the box, or on the letters last drawn in the text's style, which are larger than the
  // box: a click on what the user sees picks the text, and the double click that follows (the
  // text shown selected in the editor's smaller font by then) still finds it.
  bool Covers(int x, int y) const;
  // The library editor's drawing: the text as written in the look's font and the own colour.
  void DrawAsWritten(int mouseState, QPainter* dc, const LibraryTextLook& look);
  void DrawSelectedAsWritten(QPainter* dc, const LibraryTextLook& look);

  // Where the style font drew the letters last; empty before the first drawing and for a text
  // that was not drawn. Not written: it follows the display settings.
  Rect m_rcDrawn{};
};

// A font-dialog record and its logical font as the choosefont block of a text field writes it.
std::string WriteChooseFont(const common::FontChoice& record);
std::string WriteLogFont(const common::LogFont& font);

}  // namespace glyfedx
