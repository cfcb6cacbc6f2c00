#pragma once
// The kinds of a part's text fields, the document fonts they are drawn in, and the text
// helpers of the part's texts.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fonts/FontChoice.h"

namespace skemora {

class CCktDoc;

enum class TextFieldKind { RefName, DevName, DevTitle, Title, Value, Plain };

// By the text, tested in that order (letter case ignored): "[refname]", "[devname]",
// "[devtitle]", "[title]", a "[" with a "]" after it, anything else.
TextFieldKind KindOfText(std::string_view text);

// The five fonts of a document's part texts with their colours.
struct PartTextFonts {
  common::LogFont refName;
  std::uint32_t refNameColour = 0;
  common::LogFont devTitle;
  std::uint32_t devTitleColour = 0;
  common::LogFont value;
  std::uint32_t valueColour = 0;
  common::LogFont partStatic;
  std::uint32_t partStaticColour = 0;
  common::LogFont titleBox;
  std::uint32_t titleBoxColour = 0;
};

// The document's fonts: those the parts context's seam answers, else the control's text fonts
// (the default text font for device titles and title boxes) with the document's colours.
PartTextFonts DocumentPartFonts(const CCktDoc& doc);

// Every line feed not following a carriage return becomes carriage return and line feed.
std::string ConvertToCrLf(std::string_view text);

}  // namespace skemora
