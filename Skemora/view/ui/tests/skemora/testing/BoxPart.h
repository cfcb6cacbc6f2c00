#pragma once
// A part for the view's drawing tests: a symbol of one 64 x 32 rectangle with a pin at each
// end, placed as an editor places it.
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/TRectangle.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora::testing {

inline CPart* PlaceBox(CCktDoc& doc, CPoint at) {
  CSymbol symbol;
  symbol.SetTitle("box");
  symbol.InsertGraphicObject(-1, new TRectangle(0, 0, 64, 32));
  for (int k = 0; k < 2; ++k) {
    auto* pin = new CPin(k ? "b" : "a");
    pin->SetLocation(64 * k, 16);
    symbol.InsertGraphicObject(-1, pin);
  }
  doc.ReplaceSymbol(symbol);
  return PlaceNamedPart(doc, new CPart(&doc), "R1", "box", at, DeviceBehavior("RESISTOR"),
                        {"a", "b"});
}

}  // namespace skemora::testing
