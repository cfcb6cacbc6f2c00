#pragma once
// Free text of a part symbol: a reference name, a title, a parameter value or a caption.
// Keeps the rectangle's box, handles and fill and adds the designed text (possibly holding
// macros in square brackets), the text actually drawn, the rectangle that text last took
// (displayRect; (-1, -1, -1, -1) = not measured yet), a saved copy of the box, an optional
// font of its own and the flags the placed part sets while it refits its texts.
#include <cstdint>
#include <string>

#include "common/fonts/FontChoice.h"
#include "skemora/TRectangle.h"

namespace skemora {

inline constexpr CRect kUnmeasured{-1, -1, -1, -1};

class TTextField : public TRectangle {
  SKEMORA_DECLARE_CLASS(TTextField)

 public:
  TTextField();
  explicit TTextField(std::string text);
  TTextField(int left, int top, int right, int bottom, std::string text);
  TTextField(const TTextField& other);

  CElementInList* Clone() const override;
  bool IsTextField() const override { return true; }
  // The rectangle's record, then box, text, shown flag, the font (files after version 30)
  // and the two rectangles (files after version 97).
  void Serialize(platform::Archive& ar) override;

  bool IsEqual(const TGraphicObject& other) const override;
  // Nothing for an empty text.
  std::string WriteText() override;
  bool IsReservedQuery() const override { return IsLayerText(); }
  bool IsLayerText() const { return layerFlag_ != 0; }
  void Scale(double factor) override;
  // The box, grown to a third of displayRect where that is larger (not for layer texts).
  CRect GetBounds() const override;
  CPoint GetTopLeft() const override;
  CPoint GetBottomRight() const override;
  std::int16_t GetShapeType() const override { return kShapeTextField; }
  void DrawScaled(int mode, int penMode, QPainter* dc, double zoom, int ox, int oy) override;
  void Draw(int mode, QPainter* dc) override;
  void ConvertImported(int dx, int dy) override;
  bool IntersectsRect(const CRect& r) override;
  bool HitTest(int mode, int x, int y, int tolerance) override;
  int HitTestHandle(int mode, int x, int y) override;
  void MoveHandle(int dx, int dy, int handle) override;
  void Rotate90(int cx, int cy) override;
  void Invalidate(GraphicWindow* window, QPainter* dc, bool erase) override;
  void DrawSelected(QPainter* dc) override;
  bool SetHandleCursor(int mode, int x, int y) override;
  // The base pair, then the layer flag (files of version 130 or later).
  void ReadRotation(platform::Archive& ar) override;
  void WriteRotation(platform::Archive& ar) override;

  // The field's font choice becomes a deep copy of the given one.
  void SetFontChoice(const common::FontChoice& choice);
  common::FontChoice& GetFontChoice() { return fontChoice_; }
  const common::FontChoice& GetFontChoice() const { return fontChoice_; }
  // Copies the font into the field's own record (made when missing); the font choice's
  // colour and the pen colour become the colour. Callers set usecustomfont themselves.
  void SetCustomFont(const common::LogFont& font, ColorRef color);
  // Computes displayRect for displayText in the field's font; draws nothing. Modes 1 and 2
  // take the box without measuring.
  void MeasureText(QPainter* dc, int mode);
  // displayText line by line from (left, top) onwards in the field's colour.
  void DrawTextLines(QPainter* dc, int left, int top, int right, int bottom, int angle);

  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  const std::string& GetDisplayText() const { return displayText_; }
  void SetDisplayText(std::string text) { displayText_ = std::move(text); }
  const CRect& GetDisplayRect() const { return displayRect_; }
  void SetDisplayRect(const CRect& r) { displayRect_ = r; }
  const CRect& GetSavedBounds() const { return savedBounds_; }
  void SetSavedBounds(const CRect& r) { savedBounds_ = r; }
  const CRect& GetBox() const { return bounds_; }
  bool IsShown() const { return shown_ != 0; }
  void SetShown(bool shown) { shown_ = shown ? 1 : 0; }
  std::int32_t GetLayerFlag() const { return layerFlag_; }
  void SetLayerFlag(std::int32_t flag) { layerFlag_ = flag; }
  std::uint8_t GetRefitFlag() const { return refitFlag_; }
  void SetRefitFlag(std::uint8_t flag) { refitFlag_ = flag; }
  // The mark a part gives the own text fields it keeps while it renews them from its symbol.
  bool IsKept() const { return kept_; }
  void SetKept(bool kept) { kept_ = kept; }
  // The alternate-font flag of a title field (the reference-name font instead of the
  // device-title font) is the refit flag.
  bool UsesAlternateFont() const { return refitFlag_ != 0; }
  void SetAlternateFont(bool alternate) { refitFlag_ = alternate ? 1 : 0; }
  bool UsesCustomFont() const { return usecustomfont_ != 0; }
  std::int32_t GetUseCustomFont() const { return usecustomfont_; }
  void SetUseCustomFont(std::int32_t use) { usecustomfont_ = use; }

  // The font-choice text and the logical-font text of the circuit text.
  static std::string WriteChooseFont(const common::FontChoice& choice);
  static std::string WriteLogFont(const common::LogFont& font);

 private:
  std::uint8_t refitFlag_ = 0;
  std::int32_t shown_ = 1;
  std::int32_t layerFlag_ = 0;
  std::string text_;
  std::string displayText_;
  CRect displayRect_;
  CRect savedBounds_;
  common::FontChoice fontChoice_;
  std::int32_t usecustomfont_ = 0;
  bool kept_ = false;
};

}  // namespace skemora
