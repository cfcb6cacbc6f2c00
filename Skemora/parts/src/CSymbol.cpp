/*
 * Keeps a symbol as two arrays over the same objects: graphics_ owns every graphic, while
 * drawList_ only points at them and gives the painting order. A graphic's object index is its slot
 * in graphics_, and CopyFrom relies on it to rebuild the draw list over the copied objects. Null
 * slots stand for graphics that were removed or not stored, and they stay in place so that the
 * other indices hold until RebuildGraphicsIndex closes the gaps. Pin and text lookups, geometry,
 * painting and archiving all walk these arrays. Draw shifts the graphics themselves to the place
 * asked for and shifts them back, so it is not a read-only step.
 */
#include "skemora/CSymbol.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <stdexcept>

#include "platform/Text.h"
#include "skemora/CPin.h"
#include "skemora/ModelContext.h"
#include "skemora/SexprTokens.h"
#include "skemora/TTextField.h"

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CSymbol, "CElementInList")

namespace {

// Gives null for an empty slot or another kind of graphic, so loops can pass raw slots of either
// array without testing them first.
TTextField* AsTextField(TGraphicObject* g) {
  return g && g->IsTextField() ? dynamic_cast<TTextField*>(g) : nullptr;
}

CPin* AsPin(TGraphicObject* g) { return g && g->IsPin() ? dynamic_cast<CPin*>(g) : nullptr; }

// A graphic's shown test: visible, and for text fields switched on by the part.
bool IsShown(const TGraphicObject& g) {
  if (!g.IsVisible()) return false;
  if (g.IsTextField()) return static_cast<const TTextField&>(g).IsShown();
  return true;
}

// True for a text that keeps its orientation while the symbol turns or flips; the mirrors skip
// such texts and Transform moves them back.
bool FixedText(TGraphicObject* g) {
  const TTextField* t = AsTextField(g);
  return t && !t->IsRotateable();
}

// The first rectangle replaces the total instead of joining it, so the starting rectangle never
// stretches the result: graphics spanning 100..200 and 150..300 give 100..300. With no graphic at
// all the total stays as it was constructed.
void Widen(CRect& total, bool& first, const CRect& r) {
  if (first) {
    total = r;
    first = false;
    return;
  }
  total.left = std::min(total.left, r.left);
  total.top = std::min(total.top, r.top);
  total.right = std::max(total.right, r.right);
  total.bottom = std::max(total.bottom, r.bottom);
}

}  // namespace

CSymbol::CSymbol() = default;

CSymbol::CSymbol(const CSymbol& other) : CElementInList(other) { CopyFrom(other); }

CSymbol::~CSymbol() { DeleteGraphics(); }

CElementInList* CSymbol::Clone() const { return new CSymbol(*this); }

// Deletes through graphics_ alone, since the draw list holds the same objects and deleting through
// it too would free them twice. Both arrays are cleared together so that no draw entry outlives
// its graphic.
void CSymbol::DeleteGraphics() {
  for (auto it = graphics_.rbegin(); it != graphics_.rend(); ++it) delete *it;
  graphics_.clear();
  drawList_.clear();
}

// Makes a deep copy with each graphic in the same slot as in the source, empty slots included.
// Copying onto itself must return early, because DeleteGraphics below would destroy the source.
// The mark is not assigned here.
void CSymbol::CopyFrom(const CSymbol& other) {
  if (&other == this) return;
  scale_ = other.scale_;
  title_ = other.title_;
  symbolID_ = other.symbolID_;
  rotation_ = other.rotation_;
  legacyRotation_ = other.legacyRotation_;
  ieee_ = other.ieee_;
  alternateSymbol_ = other.alternateSymbol_;
  deMorganSymbol_ = other.deMorganSymbol_;
  description_ = other.description_;
  storedTitle_ = other.storedTitle_;
  category_ = other.category_;
  graphicCount_ = other.graphicCount_;
  DeleteGraphics();
  graphics_.resize(other.graphics_.size(), nullptr);
  for (std::size_t i = 0; i < other.graphics_.size(); ++i) {
    TGraphicObject* source = other.graphics_[i];
    if (!source) continue;
    // Refreshes the index in the source's own graphic, although the source symbol is const: the
    // draw list loop below finds each copy through this index, and a stale one would pick the
    // wrong graphic.
    source->SetObjectIndex(static_cast<int>(i));
    auto* copy = static_cast<TGraphicObject*>(source->Clone());
    copy->SetSymbolName(title_);
    copy->SetObjectIndex(static_cast<int>(i));
    graphics_[i] = copy;
  }
  drawList_.resize(other.drawList_.size(), nullptr);
  for (std::size_t j = 0; j < other.drawList_.size(); ++j) {
    const TGraphicObject* entry = other.drawList_[j];
    if (!entry) continue;
    const int id = entry->GetObjectIndex();
    // A draw entry whose graphic sits in slot 3 becomes the copy in slot 3. An index outside the
    // array leaves the draw slot empty rather than pointing into the other symbol.
    if (id >= 0 && id < static_cast<int>(graphics_.size()))
      drawList_[j] = graphics_[static_cast<std::size_t>(id)];
  }
}

// Takes ownership of the graphic and returns its slot in graphics_, or -1 for null. The draw index
// concerns the painting order only; -1 puts the graphic last, so it is painted over the others in
// the list.
int CSymbol::InsertGraphicObject(int drawIndex, TGraphicObject* graphic, int) {
  if (!graphic) return -1;
  graphic->SetSymbolName(title_);
  if (drawIndex == -1) {
    drawList_.push_back(graphic);
    graphic->SetDrawOrder(static_cast<std::int16_t>(drawList_.size() - 1));
  } else {
    const auto at = static_cast<std::size_t>(std::max(drawIndex, 0));
    // An occupied place is opened by shifting the later entries up, an empty one is filled as it
    // is, and a place past the end grows the list: index 5 in a list of 3 leaves nulls at 3 and 4.
    if (at < drawList_.size() && drawList_[at])
      drawList_.insert(drawList_.begin() + static_cast<long>(at), graphic);
    else {
      if (at >= drawList_.size()) drawList_.resize(at + 1, nullptr);
      drawList_[at] = graphic;
    }
    graphic->SetDrawOrder(static_cast<std::int16_t>(drawIndex));
  }
  // A count below the number of slots means that some slot is empty, so the highest empty one is
  // reused before the array grows. The search goes down to slot 1 only; if it finds nothing, the
  // graphic is appended.
  if (graphicCount_ < static_cast<int>(graphics_.size())) {
    for (std::size_t i = graphics_.size() - 1; i >= 1; --i) {
      if (!graphics_[i]) {
        graphics_[i] = graphic;
        ++graphicCount_;
        graphic->SetObjectIndex(static_cast<int>(i));
        return static_cast<int>(i);
      }
    }
  }
  graphics_.push_back(graphic);
  ++graphicCount_;
  graphic->SetObjectIndex(static_cast<int>(graphics_.size() - 1));
  return graphic->GetObjectIndex();
}

// Throws for an index outside the list, but may still return null for an empty slot within it, so
// callers have to test the result.
TGraphicObject* CSymbol::GetDrawItem(int index) const {
  if (index < 0 || index >= static_cast<int>(drawList_.size()))
    throw std::invalid_argument("draw index outside the symbol's draw list");
  return drawList_[static_cast<std::size_t>(index)];
}

int CSymbol::GetPinCount() const {
  int n = 0;
  ForEachGraphic([&](TGraphicObject& g) { n += g.IsPin() ? 1 : 0; });
  return n;
}

// Counts pins only, passing over other graphics: in line, pin, text, pin, n = 1 gives the last
// one. A negative or too large n gives null.
CPin* CSymbol::GetPin(int n) const {
  for (TGraphicObject* g : graphics_)
    if (CPin* pin = AsPin(g)) {
      if (n == 0) return pin;
      --n;
    }
  return nullptr;
}

void CSymbol::CollectPins(std::vector<CPin*>& pins) const {
  for (TGraphicObject* g : graphics_)
    if (CPin* pin = AsPin(g)) pins.push_back(pin);
}

CPin* CSymbol::FindPin(std::string_view name) const {
  for (TGraphicObject* g : graphics_)
    if (CPin* pin = AsPin(g); pin && platform::IEquals(pin->GetName(), name)) return pin;
  return nullptr;
}

// The index counts pins, not slots, so it can be handed to GetPin and leads to the same pin
// FindPin returns. With duplicate names the first one wins.
int CSymbol::GetPinIndex(std::string_view name) const {
  int index = 0;
  for (TGraphicObject* g : graphics_)
    if (CPin* pin = AsPin(g)) {
      if (platform::IEquals(pin->GetName(), name)) return index;
      ++index;
    }
  return -1;
}

bool CSymbol::HasDuplicatePinNames() const {
  std::vector<CPin*> pins;
  CollectPins(pins);
  for (std::size_t i = 0; i < pins.size(); ++i)
    for (std::size_t j = i + 1; j < pins.size(); ++j)
      if (platform::IEquals(pins[i]->GetName(), pins[j]->GetName())) return true;
  return false;
}

// Asks only whether each pin name of the other symbol exists here; extra pins on this side do not
// matter, and a symbol without pins is always satisfied.
bool CSymbol::HasPinsOf(const CSymbol& other) const {
  std::vector<CPin*> pins;
  other.CollectPins(pins);
  return std::all_of(pins.begin(), pins.end(),
                     [&](CPin* p) { return FindPin(p->GetName()) != nullptr; });
}

// Runs from this symbol's pins to the other's and compares the pins themselves, not just their
// names. Extra pins of the other symbol go unnoticed, so a full match needs the test in both
// directions or equal pin counts.
bool CSymbol::PinsMatch(const CSymbol& other) const {
  std::vector<CPin*> pins;
  CollectPins(pins);
  return std::all_of(pins.begin(), pins.end(), [&](CPin* p) {
    const CPin* mate = other.FindPin(p->GetName());
    return mate && p->IsEqual(*mate);
  });
}

// Compares graphics pairwise by draw position, so the same graphics in another painting order may
// count as different. Positions that are empty in either list are passed over.
bool CSymbol::IsSameGraphics(const CSymbol& other) const {
  if (drawList_.size() != other.drawList_.size()) return false;
  for (std::size_t i = 0; i < drawList_.size(); ++i) {
    if (!drawList_[i] || !other.drawList_[i]) continue;
    if (!drawList_[i]->IsEqual(*other.drawList_[i])) return false;
  }
  return true;
}

// Looks for the name in brackets as the field's whole text: "VALUE" finds "[VALUE]" but not
// "R=[VALUE]". HasTextField compares the text as given, without adding brackets.
TTextField* CSymbol::FindTextField(std::string_view name) const {
  const std::string wanted = "[" + std::string(name) + "]";
  for (TGraphicObject* g : graphics_)
    if (TTextField* t = AsTextField(g); t && platform::IEquals(t->GetText(), wanted)) return t;
  return nullptr;
}

bool CSymbol::HasTextField(std::string_view text) const {
  for (TGraphicObject* g : graphics_)
    if (TTextField* t = AsTextField(g); t && platform::IEquals(t->GetText(), text)) return true;
  return false;
}

// Counts fields, not bracket pairs, and looks at the first pair only: "[A] [B]" counts once, and
// "[]" not at all because nothing stands between the brackets.
int CSymbol::CountParameterFields() const {
  int n = 0;
  for (TGraphicObject* g : drawList_) {
    const TTextField* t = AsTextField(g);
    if (!t) continue;
    const std::string& text = t->GetText();
    const std::size_t open = text.find('[');
    if (open == std::string::npos) continue;
    const std::size_t close = text.find(']', open + 1);
    if (close != std::string::npos && close > open + 1) ++n;
  }
  return n;
}

void CSymbol::RemoveTextFields() {
  RemoveGraphicsIf([](const TGraphicObject& g) { return g.IsTextField(); });
}

// Removed graphics leave null slots, so the object indices of the rest stay valid;
// RebuildGraphicsIndex is what closes the gaps.
void CSymbol::RemoveGraphicsIf(const std::function<bool(const TGraphicObject&)>& remove) {
  // Every position, the first included, and the draw list is cleared of them too, so that no
  // entry is left pointing at a deleted graphic.
  for (std::size_t i = graphics_.size(); i-- > 0;) {
    TGraphicObject* g = graphics_[i];
    if (!g || !remove(*g)) continue;
    std::replace(drawList_.begin(), drawList_.end(), g, static_cast<TGraphicObject*>(nullptr));
    delete g;
    graphics_[i] = nullptr;
    if (graphicCount_ > 0) --graphicCount_;
  }
}

// Drops the empty slots of both arrays and numbers the rest from 0. Indices obtained earlier, from
// InsertGraphicObject for instance, may no longer fit afterwards.
void CSymbol::RebuildGraphicsIndex() {
  std::erase(graphics_, nullptr);
  std::erase(drawList_, nullptr);
  for (std::size_t i = 0; i < graphics_.size(); ++i)
    graphics_[i]->SetObjectIndex(static_cast<int>(i));
  for (std::size_t i = 0; i < drawList_.size(); ++i)
    drawList_[i]->SetDrawOrder(static_cast<std::int16_t>(i));
  graphicCount_ = static_cast<int>(graphics_.size());
}

// Graphics with draw order -1 are not reached through the draw list, hence the two loops. The mark
// is also kept in the symbol because Draw hands it to the graphics again before painting.
void CSymbol::SetMark(int mark) {
  mark_ = mark;
  ForEachGraphic([&](TGraphicObject& g) {
    if (g.GetDrawOrder() == -1) g.SetMark(mark);
  });
  for (TGraphicObject* g : drawList_)
    if (g) g->SetMark(mark);
}

void CSymbol::SetColor(ColorRef color) {
  // The drawn and the stored colour are the one pen colour of a graphic.
  ForEachGraphic([&](TGraphicObject& g) { g.SetColor(color); });
}

bool CSymbol::HasConditionalGraphics() const {
  bool any = false;
  ForEachGraphic([&](TGraphicObject& g) { any = any || g.Condition().condition != 0; });
  return any;
}

bool CSymbol::HasConditionallyHiddenGraphics() const {
  bool any = false;
  ForEachGraphic([&](TGraphicObject& g) {
    const GraphicCondition& c = g.Condition();
    // A condition that shows the graphic for both outcomes can never hide it, so it does not
    // count; one cleared flag is enough to count.
    any = any || (c.condition != 0 && !(c.isVisibleTrue && c.isVisibleFalse));
  });
  return any;
}

// --- Geometry ------------------------------------------------------------------------------

void CSymbol::Offset(int dx, int dy) {
  ForEachGraphic([&](TGraphicObject& g) { g.Offset(dx, dy); });
}

// Turns by n quarter turns about (cx, cy); a negative n must be no less than -4, and -1 becomes 3.
// The angle is kept in tenths of a degree: 2700 turned by n = 2 gives (3 + 2) % 4 = 1, hence 900.
// It is updated first because the text branch below tests the new angle.
void CSymbol::Rotate(int cx, int cy, int n) {
  if (n < 0) n += 4;
  rotation_ = ((rotation_ / 900 + n) % 4) * 900;
  ForEachGraphic([&](TGraphicObject& g) {
    if (TTextField* t = AsTextField(&g); t && !t->IsRotateable()) {
      if (rotation_ == 900) t->SetSavedBounds(t->GetBox());
      return;
    }
    for (int i = 0; i < n; ++i) g.Rotate90(cx, cy);
  });
}

void CSymbol::MirrorX(int cx, int cy) {
  ForEachGraphic([&](TGraphicObject& g) {
    if (!FixedText(&g)) g.FlipHorizontal(cx, cy);
  });
}

void CSymbol::MirrorY(int cx, int cy) {
  ForEachGraphic([&](TGraphicObject& g) {
    if (!FixedText(&g)) g.FlipVertical(cx, cy);
  });
}

// Turns, then mirrors, then shifts the symbol so that its pin corner is back where it was; the
// pins thus keep their place whatever pivot is used. Since turning and flipping do not commute,
// the order of the calls is part of the result.
void CSymbol::Transform(int n, bool mirrorX, bool mirrorY) {
  const CPoint p0 = GetPinCorner();
  const CRect b = GetBoundsWithText();
  // In 64 bits: a damaged symbol's bounds may span more than an int.
  const auto half = [](std::int32_t low, std::int32_t high) {
    // Half the span, rounded to a multiple of 32, not the midpoint: 0..200 gives (100 + 16) / 32 *
    // 32 = 96, and so does 64..264.
    return static_cast<int>(((std::int64_t{high} - low) / 2 + 16) / 32 * 32);
  };
  const int cx = half(b.left, b.right);
  const int cy = half(b.top, b.bottom);
  n %= 4;
  if (n < 0) n += 4;
  if (n != 0) Rotate(cx, cy, n);
  if (mirrorX) MirrorX(cx, cy);
  if (mirrorY) MirrorY(cx, cy);
  const CPoint p1 = GetPinCorner();
  const int dx = p0.x - p1.x, dy = p0.y - p1.y;
  Offset(dx, dy);
  // Fixed texts were neither turned nor flipped, yet the Offset above moved them along; in these
  // cases they are put back where they stood.
  if (rotation_ == 0 || rotation_ == 1800 || mirrorX || mirrorY)
    ForEachGraphic([&](TGraphicObject& g) {
      if (FixedText(&g)) g.Offset(-dx, -dy);
    });
}

// Each graphic is brought to the origin, scaled there and set down at its scaled corner, so sizes
// and distances grow alike: with f = 2 a corner at (10, 5) ends at (20, 10). The factors multiply
// up in scale_.
void CSymbol::Scale(double f) {
  ForEachGraphic([&](TGraphicObject& g) {
    const CPoint p = g.GetTopLeft();
    g.Offset(-p.x, -p.y);
    g.Scale(f);
    g.Offset(TruncToInt(f * p.x), TruncToInt(f * p.y));
  });
  scale_ *= f;
}

CRect CSymbol::GetBounds() const {
  CRect total;
  bool first = true;
  ForEachGraphic([&](TGraphicObject& g) {
    if (IsShown(g) && !g.IsTextField()) Widen(total, first, g.GetBounds());
  });
  return total;
}

CRect CSymbol::GetBoundsWithText() const {
  CRect total;
  bool first = true;
  ForEachGraphic([&](TGraphicObject& g) {
    if (IsShown(g)) Widen(total, first, g.GetBounds());
  });
  return total;
}

// The half taken from the left and top and added to the right and bottom before truncation pushes
// the edges outward: a right edge of 11 at f = 0.5 gives 6, not 5.
CRect CSymbol::GetScaledBounds(double f) const {
  const CRect b = GetBounds();
  return CRect{TruncToInt(b.left * f - 0.5), TruncToInt(b.top * f - 0.5),
               TruncToInt(b.right * f + 0.5), TruncToInt(b.bottom * f + 0.5)};
}

// The 1 added after truncation keeps the cut-off fraction inside, and gives even a rectangle
// without extent a width and height of at least 1.
CRect CSymbol::GetScaledBoundsWithText(double f) const {
  const CRect b = GetBoundsWithText();
  return CRect{TruncToInt(b.left * f), TruncToInt(b.top * f), TruncToInt(b.right * f) + 1,
               TruncToInt(b.bottom * f) + 1};
}

// Unlike GetBounds, this takes in hidden graphics and texts too, so its corner may lie farther
// left or up.
CPoint CSymbol::GetTopLeft() const {
  CRect total;
  bool first = true;
  ForEachGraphic([&](TGraphicObject& g) { Widen(total, first, g.GetBounds()); });
  return CPoint{total.left, total.top};
}

CPoint CSymbol::GetCenter() const {
  const CRect b = GetBounds();
  const auto middle = [](std::int32_t low, std::int32_t high) {
    // Added in 64 bits, as two edges near 2,000,000,000 would overflow a 32-bit sum.
    return static_cast<std::int32_t>((std::int64_t{low} + high) / 2);
  };
  return CPoint{middle(b.left, b.right), middle(b.top, b.bottom)};
}

// The minimum is taken per axis, so it need not be the place of a pin: (0, 64) and (32, 0) give
// (0, 0). Without pins both values stay INT_MAX, which GetPinCorner turns into the origin.
CPoint CSymbol::GetPinMinimum() const {
  CPoint m{INT_MAX, INT_MAX};
  for (TGraphicObject* g : graphics_)
    if (CPin* pin = AsPin(g)) {
      m.x = std::min(m.x, pin->GetLocation().x);
      m.y = std::min(m.y, pin->GetLocation().y);
    }
  return m;
}

CPoint CSymbol::GetPinCorner() const {
  const CPoint m = GetPinMinimum();
  return m.x == INT_MAX ? CPoint{0, 0} : m;
}

// Appends the names of all pins left of the rightmost column, from top to bottom, then those of
// the rightmost column likewise. Pins at (0, 64), (0, 0) and (96, 0), named A, B and C, come out
// as B, A, C.
void CSymbol::GetPinNamesInOrder(std::vector<std::string>& names) const {
  struct Entry {
    std::string name;
    std::uint16_t column;
    std::uint16_t row;
  };
  std::vector<Entry> entries;
  std::uint16_t rightmost = 0;
  for (TGraphicObject* g : graphics_)
    if (CPin* pin = AsPin(g)) {
      const auto column = static_cast<std::uint16_t>(pin->GetLocation().x / 32);
      const auto row = static_cast<std::uint16_t>(pin->GetLocation().y / 32);
      entries.push_back({pin->GetName(), column, row});
      rightmost = std::max(rightmost, column);
    }
  const std::size_t n = entries.size();
  auto pass = [&](auto swapWhen) {
    for (std::size_t i = 0; i + 1 < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        if (swapWhen(entries[i], entries[j])) std::swap(entries[i], entries[j]);
  };
  const std::uint16_t m = rightmost;
  // This split has to come first, since its swaps can upset the row order within a group. The two
  // passes after it swap only within one group and so keep the split.
  pass([m](const Entry& a, const Entry& b) { return b.column < m && a.column >= m; });
  pass([m](const Entry& a, const Entry& b) {
    return a.column == m && b.column == m && b.row < a.row;
  });
  pass([m](const Entry& a, const Entry& b) {
    return a.column < m && b.column < m && b.row < a.row;
  });
  for (const Entry& e : entries) names.push_back(e.name);
}

// Converts the view point to symbol units, 32 being the zoom of equal size: at zoom 64 a point 100
// from the part's place is tested at 50. Zoom 0 counts as equal size, which avoids a division by
// zero. The first hit in slot order is returned, not the topmost drawn, and graphics with opType 0
// are passed over.
TGraphicObject* CSymbol::HitTest(int partX, int partY, int x, int y, double zoom) const {
  const double s = zoom != 0 ? 32.0 / zoom : 1.0;
  const int px = TruncToInt((x - partX) * s), py = TruncToInt((y - partY) * s);
  for (TGraphicObject* g : graphics_)
    if (g && g->Condition().opType != 0 && g->HitTest(0, px, py, 6)) return g;
  return nullptr;
}

void CSymbol::Draw(QPainter* dc, int x, int y, double zoom, int mode, int pass) {
  if (!dc) return;
  const double factor = zoom / 32.0;
  // From here to the closing Offset the graphics stand at the drawing place; a return in between
  // would leave the symbol displaced.
  Offset(x, y);
  // Pass 10 paints with the marks the graphics already carry instead of the symbol's own.
  if (pass != 10) ForEachGraphic([&](TGraphicObject& g) { g.SetMark(mark_); });
  const QPainter::CompositionMode previous = dc->compositionMode();
  bool draws = true;
  if (mode == 6)
    draws = !mark_;  // marked symbols are left alone here unless the view shows them
  else if (mode == 3 || ((pass == 3 || pass == 5) && mark_))
    dc->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
  else if (mode == 5)
    dc->setCompositionMode(QPainter::RasterOp_NotSource);
  if (draws) {
    // Graphics outside the draw list go first, so the listed ones are painted over them in list
    // order.
    ForEachGraphic([&](TGraphicObject& g) {
      if (g.GetDrawOrder() == -1) g.DrawScaled(pass, mode, dc, factor, x, y);
    });
    for (TGraphicObject* g : drawList_)
      if (g) {
        g->SetDocument(document_);
        g->DrawScaled(pass, mode, dc, factor, x, y);
      }
  }
  dc->setCompositionMode(previous);
  Offset(-x, -y);
}

// --- Texts and records ---------------------------------------------------------------------

std::string CSymbol::WriteParseTree() const {
  // The title is escaped like every other string, so any name reads back.
  std::string out = "(Symbol (prop title " + QuoteString(title_) + ")";
  // Written from the draw list, so the text follows the painting order and leaves out graphics
  // that are not in that list.
  for (TGraphicObject* g : drawList_)
    if (g) out += g->WriteText();
  return out + ")";
}

// The graphics are stored before the draw list, so that draw entries can be matched to graphics
// already read. The writing and reading branches must keep the same field order and version
// limits, or everything after the first difference is misread.
void CSymbol::Serialize(platform::Archive& ar) {
  CElementInList::Serialize(ar);
  const platform::ArchiveClass& graphicClass = TGraphicObject::StaticClass();
  if (ar.IsStoring()) {
    // Texts of layer 110 are never archived: their slots are written empty.
    auto archived = [](const TGraphicObject* g) -> const platform::ArchiveObject* {
      const auto* t = g && g->IsTextField() ? dynamic_cast<const TTextField*>(g) : nullptr;
      return t && t->IsLayerText() ? nullptr : g;
    };
    std::vector<const platform::ArchiveObject*> graphics, draw;
    for (const TGraphicObject* g : graphics_) graphics.push_back(archived(g));
    for (const TGraphicObject* g : drawList_) draw.push_back(archived(g));
    ar.WriteObjectArray(graphics);
    ar.WriteObjectArray(draw);
    // The symbol's own fields at the written version, as the reader takes them.
    const int w = Context().fileVersionWritten;
    ar.WriteShort(graphicCount_);
    ar.WriteLong(rotation_);
    ar.WriteString(title_);
    // Each group of fields exists only above its version: at 60 the ieee, alternate symbol and
    // category fields are written but the scale is not.
    if (w > 27) {
      ar.WriteLong(ieee_);
      ar.WriteString(alternateSymbol_);
    }
    if (w > 51) ar.WriteString(category_);
    if (w > 100) ar.WriteDouble(scale_);
    return;
  }
  const int version = Context().fileVersionRead;
  DeleteGraphics();
  ar.ReadObjectArray(&graphicClass, [&](platform::ArchiveObject* object, bool isNew) {
    auto* g = dynamic_cast<TGraphicObject*>(object);
    if (object && !g) {
      // An object just read has no owner yet, so it is discarded before the throw.
      if (isNew) object->DiscardAfterFailedRead();
      throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                   "symbol graphic of another class", ar.Position());
    }
    // A graphic listed twice would be owned twice: the second reference stays an empty slot.
    if (!isNew) ar.ReturnReference(object);
    if (isNew) ar.Claim(g);
    graphics_.push_back(isNew ? g : nullptr);
  });
  ar.ReadObjectArray(&graphicClass, [&](platform::ArchiveObject* object, bool isNew) {
    auto* g = dynamic_cast<TGraphicObject*>(object);
    // Draw-list entries must be graphics of the graphics list; anything new here is not
    // owned by the symbol and is dropped.
    if (isNew) {
      if (object) object->DiscardAfterFailedRead();
      g = nullptr;
    }
    const bool owned = g && std::find(graphics_.begin(), graphics_.end(), g) != graphics_.end();
    if (object && !isNew && !owned) ar.ReturnReference(object);
    drawList_.push_back(owned ? g : nullptr);
  });
  graphicCount_ = ar.ReadShort();
  for (std::size_t i = 0; i < graphics_.size(); ++i) {
    TGraphicObject* g = graphics_[i];
    if (!g) continue;
    // A layer text found in a file is dropped on reading as well; its draw entries are cleared
    // before the delete so that none points at freed memory.
    if (TTextField* t = AsTextField(g); t && t->IsLayerText()) {
      std::replace(drawList_.begin(), drawList_.end(), g, static_cast<TGraphicObject*>(nullptr));
      delete g;
      graphics_[i] = nullptr;
      continue;
    }
    g->SetObjectIndex(static_cast<int>(i));
    g->SetSymbolName(title_);
  }
  rotation_ = ar.ReadLong();
  title_ = ar.ReadString();
  storedTitle_ = title_;
  // For older files these fields keep the values the symbol already had.
  if (version > 27) {
    ieee_ = ar.ReadLong();
    alternateSymbol_ = ar.ReadString();
  }
  if (version > 51) category_ = ar.ReadString();
  if (version > 100) scale_ = ar.ReadDouble();
  storedTitle_ = title_;
}

// Reads on from where the archive stands, once per graphic, so Serialize must have loaded the
// graphics before.
void CSymbol::ReadGraphicExtras(platform::Archive& ar) {
  ForEachGraphic([&](TGraphicObject& g) { g.ReadRotation(ar); });
}

// For files up to version 128, rotateable texts take the symbol's own rotation, so rotation_ must
// have been read by then; from 129 on nothing is changed.
void CSymbol::ApplyLegacyTextRotation() {
  if (Context().fileVersionRead > 128) return;
  ForEachGraphic([&](TGraphicObject& g) {
    if (g.IsTextField() && g.IsRotateable()) g.SetRotation(rotation_);
  });
}

}  // namespace skemora
