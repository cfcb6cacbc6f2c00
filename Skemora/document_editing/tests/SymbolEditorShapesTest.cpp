// A symbol written by the symbol editor's own shape writers, as the editor hands it back,
// read by the circuit document into its symbol table.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/TArc.h"
#include "skemora/TLine.h"
#include "skemora/TPolygon.h"
#include "skemora/TRectangle.h"

namespace skemora {
namespace {

// Binary mode hands the bytes over unchanged on each platform. A file that cannot be opened gives
// an empty string, not an error, so callers check for empty text before they use it.
std::string Slurp(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(SymbolEditorShapesTest, TheEditorsShapesReadIntoTheSymbolTable) {
  const std::string text = Slurp(ZX_SHAPES_SYMBOL_TEXT);
  ASSERT_FALSE(text.empty()) << ZX_SHAPES_SYMBOL_TEXT;
  CCktDoc doc;
  doc.SetEdifTextForSymbolGlobal(text, 1);
  // The message after the stream operator is built only when the check fails, that is when at
  // least one message was recorded, so index 0 exists by then.
  EXPECT_TRUE(platform::testing::Messages().messages.empty()) << platform::testing::Messages().Texts()[0];
  const auto it = doc.m_symbols.find("SHAPES");
  ASSERT_NE(it, doc.m_symbols.end());
  // The cast is unchecked: the table holds its entries through a base type, and the code here
  // relies on each one being a CSymbol.
  const auto* symbol = static_cast<const CSymbol*>(it->second.get());

  const TLine* line = nullptr;
  const TRectangle* rect = nullptr;
  const TEllipse* ellipse = nullptr;
  const TArc* arc = nullptr;
  const TPolygon* polygon = nullptr;
  // Five objects counted, together with all five pointers set, prove that each kind occurs exactly
  // once. The pointers alone would miss a duplicate, since a second line would just overwrite the
  // first.
  int count = 0;
  for (const TGraphicObject* g : symbol->GetGraphics()) {
    if (!g) continue;
    ++count;
    switch (g->GetShapeType()) {
      case kShapeLine: line = static_cast<const TLine*>(g); break;
      case kShapeRectangle: rect = static_cast<const TRectangle*>(g); break;
      case kShapeEllipse: ellipse = static_cast<const TEllipse*>(g); break;
      case kShapeArc: arc = static_cast<const TArc*>(g); break;
      case kShapePolygon: polygon = static_cast<const TPolygon*>(g); break;
      default: ADD_FAILURE() << "kind " << g->GetShapeType();
    }
  }
  EXPECT_EQ(count, 5);
  // This must stop the test on failure, because the checks below dereference all five pointers.
  ASSERT_TRUE(line && rect && ellipse && arc && polygon);

  EXPECT_EQ(line->GetPoint1(), (CPoint{0, 0}));
  EXPECT_EQ(line->GetPoint2(), (CPoint{64, 0}));
  EXPECT_EQ(line->GetThickness(), 2);
  EXPECT_FALSE(line->IsFilled());

  EXPECT_EQ(rect->GetBounds(), (CRect{0, 32, 64, 96}));
  EXPECT_EQ(rect->GetColor(), MakeColorRef(0, 0, 255));
  EXPECT_TRUE(rect->IsFilled());
  EXPECT_EQ(rect->GetFillColor(), MakeColorRef(0, 128, 128));

  EXPECT_EQ(ellipse->GetBounds(), (CRect{96, 0, 160, 32}));
  EXPECT_EQ(ellipse->GetColor(), MakeColorRef(255, 0, 0));
  EXPECT_FALSE(ellipse->IsFilled());

  EXPECT_EQ(arc->GetBounds(), (CRect{96, 64, 160, 128}));
  // Both points lie on the outline of the bounds' ellipse: x 128 is halfway between 96 and 160 on
  // the top edge, and y 96 is halfway between 64 and 128 on the left edge.
  EXPECT_EQ(arc->GetPt3(), (CPoint{128, 64}));
  EXPECT_EQ(arc->GetPt4(), (CPoint{96, 96}));

  // The size is asserted first so that a short polygon ends the test instead of being indexed past
  // its end.
  ASSERT_EQ(polygon->Points().size(), 3u);
  const CPoint expected[] = {{0, 128}, {32, 128}, {0, 160}};
  for (std::size_t i = 0; i < 3; ++i) {
    // The polygon stores pointers to its points, so the coordinates are compared one by one;
    // comparing the elements themselves would compare addresses.
    EXPECT_EQ(polygon->Points()[i]->x, expected[i].x) << i;
    EXPECT_EQ(polygon->Points()[i]->y, expected[i].y) << i;
  }
  EXPECT_TRUE(polygon->IsFilled());
  EXPECT_EQ(polygon->GetFillColor(), MakeColorRef(255, 255, 0));
}

// The starter resistor as the editor writes it back: its objects in reverse order, pins first.
TEST(SymbolEditorShapesTest, TheResistorTheEditorWritesBackReadsWithItsPinsAndLines) {
  const std::string text = Slurp(ZX_RESISTOR_SYMBOL_TEXT);
  ASSERT_FALSE(text.empty()) << ZX_RESISTOR_SYMBOL_TEXT;
  CCktDoc doc;
  doc.SetEdifTextForSymbolGlobal(text, 1);
  EXPECT_TRUE(platform::testing::Messages().messages.empty()) << platform::testing::Messages().Texts()[0];
  const auto it = doc.m_symbols.find("RES");
  ASSERT_NE(it, doc.m_symbols.end());
  const auto* symbol = static_cast<const CSymbol*>(it->second.get());
  int lines = 0;
  std::vector<std::pair<std::string, CPoint>> pins;
  for (const TGraphicObject* g : symbol->GetGraphics()) {
    if (!g) continue;
    if (g->GetShapeType() == kShapeLine) ++lines;
    // Pins are recognised by their class and lines by their shape type, so other kinds of object
    // pass through uncounted.
    if (auto* pin = dynamic_cast<const CPin*>(g)) pins.emplace_back(pin->GetName(), pin->GetLocation());
  }
  EXPECT_EQ(lines, 8);
  // Sorting by name makes the comparison independent of the order in which the objects were read.
  std::sort(pins.begin(), pins.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  EXPECT_EQ(pins, (std::vector<std::pair<std::string, CPoint>>{{"1", {0, 16}}, {"2", {64, 16}}}));
}

}  // namespace
}  // namespace skemora
