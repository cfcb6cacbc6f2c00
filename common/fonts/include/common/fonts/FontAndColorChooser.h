#pragma once
// The font chooser of the control's font buttons: the Qt font dialog (screen fonts, with its
// underline and strike-out effects) and a colour button beside it, opened on a logical font and
// its colour. OK gives the chosen font, the colour and the size in tenths of a point.
#include <cstdint>

#include "common/fonts/FontChoice.h"

#include <QColor>

class QFont;
class QWidget;

namespace common {

// The logical font of a Qt font: character height in points (negative), weight, italic,
// underline, strike-out and face.
LogFont LogFontOf(const QFont& font);
// The font a logical font shows in on a page: its face and effects, its character height taken
// as points.
QFont ShownFont(const LogFont& font);

// A colour 0x00BBGGRR as Qt has it, and back.
QColor ToQColor(std::uint32_t colour);
std::uint32_t ToColourRef(const QColor& colour);

// True for OK, the three then changed; Cancel changes nothing.
bool ChooseFontAndColor(LogFont& font, std::uint32_t& color, int& pointSize,
                        QWidget* parent = nullptr);

}  // namespace common
