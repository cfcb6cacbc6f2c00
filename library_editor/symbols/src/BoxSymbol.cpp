/*
 * Builds a template symbol for a list of pin names: a box with a title above it, the first half of
 * the pins down the left side and the rest down the right. Each pin is appended as three objects,
 * the pin, its lead line and its label, after the box and title.
 */
#include "kettrin/BoxSymbol.h"

#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"

namespace kettrin {

namespace {

// Into the object list only: the drawing order stays as it is and the object keeps -1.
void AppendToObjectList(glyfedx::CSymbolTemplate& symbol,
                        std::unique_ptr<glyfedx::TGraphicObject> object) {
  object->m_pOwner = &symbol;
  symbol.m_ids.push_back(std::move(object));
  // The count is kept by hand, so it has to move with every push into m_ids.
  ++symbol.m_nObjectCount;
}

}  // namespace

std::unique_ptr<glyfedx::CSymbolTemplate> CreateBoxSymbolForPins(
    const std::string& modelName, const std::vector<std::string>& pinNames) {
  constexpr int G = kBoxPinPitch;
  const int n = static_cast<int>(pinNames.size());
  // Rounded up, so an odd pin goes left: 5 pins give 3 rows, with i 0 to 2 on side 0 and 3 to 4 on
  // side 1.
  const int rows = (n + 1) / 2;
  auto symbol = std::make_unique<glyfedx::CSymbolTemplate>(modelName);
  AppendToObjectList(*symbol, std::make_unique<glyfedx::TRectangle>(G, G, 7 * G, G * (rows + 2)));
  AppendToObjectList(*symbol,
                     std::make_unique<glyfedx::TTextField>(glyfedx::Rect{G, 0, 6 * G, G}, "[title]"));
  for (int i = 0; i < n; ++i) {
    const std::string& name = pinNames[static_cast<std::size_t>(i)];
    const int side = (2 * i) / n;
    // The row restarts at i == rows, just where side turns 1, so both columns start at 2 * G.
    const int y = (i % rows + 2) * G;
    auto pin = std::make_unique<glyfedx::CPin>(side * 8 * G, y);
    pin->m_strName = name;
    AppendToObjectList(*symbol, std::move(pin));
    if (side == 0) {
      AppendToObjectList(*symbol, std::make_unique<glyfedx::TLine>(0, y, G, y));
      AppendToObjectList(*symbol, std::make_unique<glyfedx::TTextField>(
                                      glyfedx::Rect{5 * G / 4, y - G / 2, 3 * G + G / 2, y + G / 2}, name));
    } else {
      AppendToObjectList(*symbol, std::make_unique<glyfedx::TLine>(7 * G, y, 8 * G, y));
      AppendToObjectList(*symbol, std::make_unique<glyfedx::TTextField>(
                                      glyfedx::Rect{G / 4 + 4 * G, y - G / 2, 7 * G - G / 2, y + G / 2}, name));
    }
  }
  return symbol;
}

}  // namespace kettrin
