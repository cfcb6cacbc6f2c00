#pragma once
// A text field of the graphs that old binary circuit files keep with their simulation results
// (the legacy results holder's three lists). A rectangle graphic whose box is the field's frame,
// with two texts, two numbers, stored and copied integers and a font choice of its own; it is
// drawn, hit and written as the rectangle. The meaning of the numbers and integers lies with the
// holder: the field only reads, stores and copies them.
#include <cstdint>
#include <string>

#include "common/fonts/FontChoice.h"
#include "skemora/TRectangle.h"

namespace skemora {

// The first file version whose text-field records hold the numbers and the second text.
inline constexpr int kGraphTextFieldFullVersion = 118;

class CTextField : public TRectangle {
  SKEMORA_DECLARE_CLASS(CTextField)

 public:
  CTextField() = default;
  // The rectangle, the frame, both texts, the flag, the three copied integers, both numbers,
  // both stored integers and a deep copy of the font choice (its own logical font, or none).
  CTextField(const CTextField& other);
  CTextField& operator=(const CTextField&) = delete;

  CElementInList* Clone() const override { return new CTextField(*this); }
  // The rectangle's record, the frame again (the second copy counts), the text and the flag;
  // from file version 118 (the version being read, or written) the second number, the first
  // number, both stored integers, the flag again (the last one read stands) and the second
  // text. The font choice is never stored.
  void Serialize(platform::Archive& ar) override;
  std::int16_t GetShapeType() const override { return kShapeTextField; }

  common::FontChoice& GetFontChoice() { return fontChoice; }
  const common::FontChoice& GetFontChoice() const { return fontChoice; }
  const CRect& GetFrame() const { return bounds_; }

  std::int32_t flag = 1;
  std::string text;
  std::int32_t extra1 = 0;
  std::int32_t extra2 = 0;
  std::string secondText;
  std::int32_t extra3 = 0;
  common::FontChoice fontChoice;
  double number1 = 0.0;
  double number2 = 0.0;
  std::int32_t stored1 = 0;
  std::int32_t stored2 = 0;
};

}  // namespace skemora
