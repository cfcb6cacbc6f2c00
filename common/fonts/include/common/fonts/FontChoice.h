#pragma once
// Font records of text fields and of the circuit text: the logical font (the members of the
// platform's 60-byte LOGFONT) and the font choice (the members of the font dialog's record
// that the control keeps; window, device and hook handles have no meaning here and are not
// held).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class QFont;

namespace common {

struct LogFont {
  static constexpr std::size_t kMaxFaceName = 31;

  std::int32_t height = 0;
  std::int32_t width = 0;
  std::int32_t escapement = 0;  // tenths of a degree, counter-clockwise
  std::int32_t orientation = 0;
  std::int32_t weight = 0;
  std::uint8_t italic = 0;
  std::uint8_t underline = 0;
  std::uint8_t strikeOut = 0;
  std::uint8_t charSet = 0;
  std::uint8_t outPrecision = 0;
  std::uint8_t clipPrecision = 0;
  std::uint8_t quality = 0;
  std::uint8_t pitchAndFamily = 0;
  std::string faceName;  // at most kMaxFaceName bytes

  // Keeps at most 31 bytes, as the record's face name buffer does.
  void SetFaceName(std::string_view name);

  friend bool operator==(const LogFont&, const LogFont&) = default;
};

// A Qt font for a logical font. Height and width are in logical units as the record holds
// them (negative: character height, positive: cell height); the magnitude becomes the pixel
// size. Escapement is not applied here: callers turn the painter.
QFont MakeQFont(const LogFont& font);
// MakeQFont with the record's width as well: a width other than 0 is the average character
// width (its magnitude, in the height's units), reached by stretching the face. Without the
// application's fonts to measure it is MakeQFont.
QFont MakeQFontWithWidth(const LogFont& font);

// A text kind's font as a circuit keeps it: the logical font and its size in tenths of a point.
struct DocumentFont {
  LogFont font;
  int pointSize = 0;
  friend bool operator==(const DocumentFont&, const DocumentFont&) = default;
};

// The fonts of a circuit's part texts, free text and node names, and the sizes of its live value
// labels (their faces and colours are the control's).
struct DocumentFonts {
  DocumentFont refName, devTitle, value, partStatic, freeText, nodeName;
  int nodeVoltagePointSize = 90, branchCurrentPointSize = 90, powerPointSize = 90;
  friend bool operator==(const DocumentFonts&, const DocumentFonts&) = default;
};

struct FontChoice {
  static constexpr std::int32_t kRecordSize = 60;

  FontChoice() = default;
  // Deep copy: the copy gets its own logical font record (or none) and its own texts.
  FontChoice(const FontChoice& other);
  FontChoice& operator=(const FontChoice& other);
  FontChoice(FontChoice&&) noexcept = default;
  FontChoice& operator=(FontChoice&&) noexcept = default;

  // Size 60 and every other member 0 or empty; the logical font record is dropped.
  void Reset();

  std::int32_t structSize = kRecordSize;
  std::unique_ptr<LogFont> logFont;  // null: no font of its own
  std::int32_t pointSize = 0;        // tenths of a point, as the dialog reports it
  std::uint32_t flags = 0;
  std::uint32_t color = 0;  // COLORREF
  std::int64_t customData = 0;
  std::string templateName;
  std::string style;
  std::uint16_t fontType = 0;
  std::int32_t minSize = 0;
  std::int32_t maxSize = 0;
};

}  // namespace common
