#pragma once
// Control-wide values and document answers that the text fields and pin names of symbols
// read; part of the model context. The document answers are installed by the document
// code; without them a field behaves as it does without a document.
#include <cstdint>
#include <functional>
#include <optional>

#include "common/fonts/FontChoice.h"

namespace skemora {

class CCktDoc;

// The document's fonts and colours for the three kinds of text field texts.
struct DocumentTextFonts {
  common::LogFont macroFont;  // "[title]", "[refname]", "[devname]"
  std::uint32_t macroColor = 0;
  common::LogFont bracketFont;  // any other "[...]" text
  std::uint32_t bracketColor = 0;
  common::LogFont plainFont;
  std::uint32_t plainColor = 0;
};

struct SymbolTextSettings {
  // Line height of the last upright text field the part drawing drew; the pitch of
  // multi-line texts is this plus 2.
  std::int32_t textLineHeight = 10;
  // The control's current zoom value and its default pin-name font (32 is 1:1).
  double currentZoom = 32.0;
  common::LogFont defaultPinFont;
  // The control's default text font.
  common::LogFont defaultTextFont;
  // The control's fonts for the texts of imported parts: reference names ("REFNAME FONT"),
  // values ("VALUE FONT") and other part texts ("PART STATIC FONT").
  common::LogFont refNameFont;
  common::LogFont valueFont;
  common::LogFont partStaticFont;

  // The document's value phase flag (0 while values are not being shown).
  std::function<int(const CCktDoc*)> valuePhase;
  // The document's pin-name font, if it holds one.
  std::function<std::optional<common::LogFont>(const CCktDoc*)> pinNameFont;
  // The zoom value of the document's view.
  std::function<double(const CCktDoc*)> viewZoom;
  // The document's text fonts and colours.
  std::function<std::optional<DocumentTextFonts>(const CCktDoc*)> textFonts;

  void Reset() { *this = SymbolTextSettings(); }
};

// The model context's symbol text settings.
SymbolTextSettings& SymbolText();

}  // namespace skemora
