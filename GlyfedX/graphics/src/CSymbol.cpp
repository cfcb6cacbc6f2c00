/*
 * Keeps the graphic objects of a symbol, copies a template into a symbol aligned to a 32-unit
 * grid, and answers pin questions and draws previews for templates. m_ids owns the objects and
 * each one's list index is its slot there, while m_drawOrder holds plain pointers to the same
 * objects in painting order. Either list may hold null entries, so loops test for them, and a draw
 * index of -1 marks an object outside the draw order. m_pinCopies holds separate clones of pins,
 * which the template compares with its current pins to detect changes.
 */
#include "glyfedx/CSymbol.h"

#include <QPainter>
#include <QRect>
#include <QTransform>
#include <algorithm>
#include <cctype>

#include "common/SexprTokens.h"
#include "glyfedx/Module.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TTextField.h"

namespace glyfedx {
namespace {

constexpr int kCell = 32;

// Rounds down for negatives too, where plain division would round toward zero. Subtracting 0.99 is
// enough because the smallest fraction is 1/32: -1 gives -1.02 and so -1, -32 gives -1.99 and so
// -1, -33 gives -2.02 and so -2.
int FloorCell(int a) {
  return a >= 0 ? a / kCell : static_cast<int>(static_cast<double>(a) / kCell - 0.99);
}

// The union of the objects' bounds from left and top 10000 and right and bottom 0.
Rect UnionBounds(const std::vector<std::unique_ptr<TGraphicObject>>& objects) {
  // With no objects this inverted seed comes back as it is, with a width of -10000, which
  // DrawPreview takes as nothing to draw. The seed also means the right and bottom are never below
  // 0.
  Rect r{10000, 10000, 0, 0};
  for (const auto& o : objects) {
    if (!o) continue;
    Rect b = r;
    o->GetBounds(b);
    r = {std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right), std::max(r.bottom, b.bottom)};
  }
  return r;
}

// The size test comes first because std::equal reads as many characters of b as a has. The casts
// matter since tolower is undefined for negative char values.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Gaps made by growing the list are filled with null; an entry already at the position is
// overwritten, so callers check for one where it matters.
void Place(std::vector<TGraphicObject*>& list, std::size_t at, TGraphicObject* object) {
  if (list.size() <= at) list.resize(at + 1, nullptr);
  list[at] = object;
}

}  // namespace

CSymbol::~CSymbol() { DeleteObjects(); }

// Clones keep their template slots, so list indexes match between the two. The steps after cloning
// depend on their order: the pin is put on the grid first, then whole cells are taken off, and the
// pins are copied last so that the copies hold the final positions.
std::unique_ptr<CSymbol> CSymbol::CopyFromTemplate(const CSymbolTemplate& source) {
  auto symbol = std::make_unique<CSymbol>();
  symbol->m_ids.resize(source.m_ids.size());
  for (std::size_t i = 0; i < source.m_ids.size(); ++i) {
    if (!source.m_ids[i]) continue;
    symbol->m_ids[i] = source.m_ids[i]->Clone();
    symbol->m_ids[i]->SetListIndex(static_cast<int>(i));
  }
  for (const TGraphicObject* drawn : source.m_drawOrder) {
    if (!drawn) continue;
    for (std::size_t i = 0; i < source.m_ids.size(); ++i) {
      TGraphicObject* copy = symbol->m_ids[i].get();
      // The position comes from the copy's own draw index, not from its place in the template's
      // list; a copy with a negative index stays out of the draw order.
      if (source.m_ids[i].get() == drawn && copy->GetDrawIndex() >= 0)
        Place(symbol->m_drawOrder, static_cast<std::size_t>(copy->GetDrawIndex()), copy);
    }
  }
  symbol->m_nObjectCount = source.m_nObjectCount;
  if (symbol->CountPins() > 0) {
    // Puts the first pin on a multiple of 32: a pin at (70, 45) has offset (6, 13) and lands on
    // (64, 32).
    const Point offset = symbol->GetPinOffset();
    symbol->MoveAll(-offset.x, -offset.y);
  }
  const Point topLeft = symbol->GetSymbolTopLeft();
  // The nearest whole cell, so the shift below keeps the pin on the grid. A left edge at 70 gives
  // 2 cells and ends at 6; one at 50 also gives 2 and ends at -14. A negative edge clamps to 0 and
  // is not shifted.
  const int cx = std::clamp(static_cast<int>(topLeft.x / static_cast<double>(kCell) + 0.5), 0, 10000);
  const int cy = std::clamp(static_cast<int>(topLeft.y / static_cast<double>(kCell) + 0.5), 0, 10000);
  symbol->MoveAll(-kCell * cx, -kCell * cy);
  symbol->m_strTitle = source.m_strName;
  symbol->CopyPinsFromIds();
  return symbol;
}

// Written in draw order, so that order is what the text preserves; objects with no entry there are
// left out.
std::string CSymbol::WriteText() const {
  std::string out = "(Symbol (prop title " + common::QuoteString(m_strTitle) + ")";
  for (const TGraphicObject* o : m_drawOrder)
    if (o) out += o->WriteText();
  return out + ")";
}

void CSymbol::SetDocument(RecordingTarget* document) {
  m_pDocument = document;
  for (const auto& o : m_ids)
    if (o) o->SetDocument(document);
}

void CSymbol::ClaimObjects() {
  for (const auto& o : m_ids)
    if (o) o->m_pOwner = this;
}

// Goes through m_ids rather than the draw order so that objects with draw index -1 move along with
// the rest. No undo step is recorded.
void CSymbol::MoveAll(int dx, int dy) {
  for (const auto& o : m_ids)
    if (o) o->MoveBy(dx, dy, false);
}

// Only the first pin in slot order counts, and pins inside groups are not looked at. The remainder
// keeps the sign of the coordinate, so subtracting it from -5 gives 0.
Point CSymbol::GetPinOffset() const {
  for (const auto& o : m_ids)
    if (o && o->GetKind() == kKindPin) {
      const Point at = static_cast<const CPin&>(*o).m_ptLocation;
      return {at.x % kCell, at.y % kCell};
    }
  return {0, 0};
}

// The first object seeds the minimum, so there is no upper limit on the result as there is in
// UnionBounds. Without objects it is (0, 0).
Point CSymbol::GetSymbolTopLeft() const {
  bool any = false;
  Point least{0, 0};
  for (const auto& o : m_ids) {
    if (!o) continue;
    Rect work;
    const Rect b = o->GetBounds(work);
    least = any ? Point{std::min(least.x, b.left), std::min(least.y, b.top)} : Point{b.left, b.top};
    any = true;
  }
  return least;
}

Point CSymbol::ToGridCell(int x, int y) { return {FloorCell(x), FloorCell(y)}; }

// Objects outside the draw order are reached through m_ids and the others through m_drawOrder, so
// the two passes together cover both kinds.
void CSymbol::SetAllSelected(bool selected) {
  m_bSelected = selected;
  for (const auto& o : m_ids)
    if (o && o->GetDrawIndex() == -1) o->SetSelected(selected);
  for (TGraphicObject* o : m_drawOrder)
    if (o) o->SetSelected(selected);
}

int CSymbol::CountPins() const {
  return static_cast<int>(
      std::count_if(m_ids.begin(), m_ids.end(), [](const auto& o) { return o && o->GetKind() == kKindPin; }));
}

// Takes ownership and returns the slot used. The count of objects is compared with the number of
// slots to tell whether a search for a hole is worthwhile, so it must change with every insertion
// and removal. The object must not be null.
int CSymbol::TakeIdSlot(std::unique_ptr<TGraphicObject> object) {
  TGraphicObject* raw = object.get();
  int id = -1;
  // The highest free slot wins, and slot 0 is never reused: with slots 0, 2 and 3 empty the object
  // goes to 3, and with only slot 0 empty it is appended.
  if (m_nObjectCount < static_cast<int>(m_ids.size()))
    for (int i = static_cast<int>(m_ids.size()) - 1; i >= 1 && id < 0; --i)
      if (!m_ids[static_cast<std::size_t>(i)]) id = i;
  if (id < 0) {
    id = static_cast<int>(m_ids.size());
    m_ids.push_back(std::move(object));
  } else {
    m_ids[static_cast<std::size_t>(id)] = std::move(object);
  }
  ++m_nObjectCount;
  raw->SetListIndex(id);
  return id;
}

// Returns the list slot, not the draw position. A negative position appends to the draw order; an
// occupied one pushes the later entries up; an empty one, or one past the end, is filled through
// Place.
int CSymbol::InsertObject(int position, std::unique_ptr<TGraphicObject> object, bool recordUndo) {
  TGraphicObject* raw = object.get();
  raw->m_pOwner = this;
  if (position < 0) {
    m_drawOrder.push_back(raw);
    raw->SetDrawIndex(static_cast<int>(m_drawOrder.size()) - 1, recordUndo);
  } else {
    const auto at = static_cast<std::size_t>(position);
    if (at < m_drawOrder.size() && m_drawOrder[at])
      m_drawOrder.insert(m_drawOrder.begin() + position, raw);
    else
      Place(m_drawOrder, at, raw);
    raw->SetDrawIndex(position, recordUndo);
  }
  return TakeIdSlot(std::move(object));
}

// Hands ownership back to the caller. The object's list index must lead back to the object itself,
// so one belonging to another symbol yields null and changes nothing here.
std::unique_ptr<TGraphicObject> CSymbol::TakeObject(TGraphicObject* object) {
  if (!object) return nullptr;
  const int id = object->GetListIndex();
  if (id < 0 || id >= static_cast<int>(m_ids.size()) || m_ids[static_cast<std::size_t>(id)].get() != object)
    return nullptr;
  --m_nObjectCount;
  // The slot stays behind as null rather than being erased, because erasing it would shift later
  // objects away from their list indexes. The draw order entry is blanked for the same reason, and
  // the object keeps its draw index.
  std::unique_ptr<TGraphicObject> taken = std::move(m_ids[static_cast<std::size_t>(id)]);
  const int drawn = object->GetDrawIndex();
  if (drawn >= 0 && drawn < static_cast<int>(m_drawOrder.size()) && m_drawOrder[static_cast<std::size_t>(drawn)] == object)
    m_drawOrder[static_cast<std::size_t>(drawn)] = nullptr;
  object->SetListIndex(-1);
  return taken;
}

// Position 0 is painted before the rest of the draw order, so the object ends up beneath it. The
// present entries are renumbered one higher before the insertion shifts them.
int CSymbol::AddObjectAtBack(std::unique_ptr<TGraphicObject> object) {
  for (std::size_t i = 0; i < m_drawOrder.size(); ++i)
    if (m_drawOrder[i]) m_drawOrder[i]->SetDrawIndex(static_cast<int>(i) + 1, false);
  TGraphicObject* raw = object.get();
  raw->m_pOwner = this;
  const int id = TakeIdSlot(std::move(object));
  m_drawOrder.insert(m_drawOrder.begin(), raw);
  raw->SetDrawIndex(0, false);
  return id;
}

// Turns gaps, clashes and missing indexes into a dense numbering from 0. Take A with index 0, B
// with 0, C with 3 and D with -1, in slot order: B loses the clash and becomes -1, B and then D go
// to the front, and the result is D, B, A, C numbered 0 to 3. Only the final numbering can be
// recorded for undo.
void CSymbol::RebuildDrawOrder(bool recordUndo) {
  m_drawOrder.clear();
  m_drawOrder.shrink_to_fit();
  for (const auto& o : m_ids) {
    if (!o) continue;
    const int n = o->GetDrawIndex();
    if (n >= 0 && n < static_cast<int>(m_drawOrder.size()) && m_drawOrder[static_cast<std::size_t>(n)])
      o->SetDrawIndex(-1, false);
    if (o->GetDrawIndex() >= 0) Place(m_drawOrder, static_cast<std::size_t>(o->GetDrawIndex()), o.get());
  }
  for (const auto& o : m_ids)
    if (o && o->GetDrawIndex() < 0) m_drawOrder.insert(m_drawOrder.begin(), o.get());
  // The gaps must go before the renumbering, which uses each entry without a null test.
  std::erase(m_drawOrder, nullptr);
  for (std::size_t i = 0; i < m_drawOrder.size(); ++i) m_drawOrder[i]->SetDrawIndex(static_cast<int>(i), recordUndo);
}

TTextField* CSymbol::FindRefNameField() const {
  for (const auto& o : m_ids)
    if (o && o->GetKind() == kKindTextField) {
      auto* text = static_cast<TTextField*>(o.get());
      if (text->m_strText.find("[refname]") != std::string::npos) return text;
    }
  return nullptr;
}

// Tab-separated text with the positions in cells of 32. The division truncates toward zero, so x =
// -5 gives 0 where ToGridCell gives -1.
std::string CSymbol::GetPinTable() const {
  std::string out = "name\tx\ty\r\n";
  for (const auto& o : m_ids)
    if (o && o->GetKind() == kKindPin) {
      const auto& pin = static_cast<const CPin&>(*o);
      out += pin.m_strName + "\t" + std::to_string(pin.m_ptLocation.x / kCell) + "\t" +
             std::to_string(pin.m_ptLocation.y / kCell) + "\r\n";
    }
  return out;
}

void CSymbol::DeleteObjects() {
  while (!m_ids.empty()) m_ids.pop_back();
  m_drawOrder.clear();
  m_pinCopies.clear();
}

// Copies only pins held directly; SavePinSnapshot also takes those in groups. The cast holds
// because a pin's Clone makes a CPin.
void CSymbol::CopyPinsFromIds() {
  m_pinCopies.clear();
  for (const auto& o : m_ids)
    if (o && o->GetKind() == kKindPin)
      m_pinCopies.push_back(std::unique_ptr<CPin>(static_cast<CPin*>(o->Clone().release())));
}

// The base starts out empty because the objects have one owner each and must be cloned. Its
// members are assigned in the body, since an initializer list cannot name inherited members.
CSymbolTemplate::CSymbolTemplate(const CSymbolTemplate& other)
    : CSymbol(),
      m_strName(other.m_strName),
      m_strSavedName(other.m_strSavedName),
      m_strFilePath(other.m_strFilePath),
      m_strAlternateSymbol(other.m_strAlternateSymbol),
      m_bIsIEEE(other.m_bIsIEEE),
      m_rect1(other.m_rect1),
      m_rect2(other.m_rect2),
      m_strCategory(other.m_strCategory),
      m_strDescription(other.m_strDescription),
      m_nSymbolID(other.m_nSymbolID),
      m_bRestored(other.m_bRestored),
      m_nElementIndex(other.m_nElementIndex) {
  m_strTitle = other.m_strTitle;
  m_nObjectCount = other.m_nObjectCount;
  m_pDocument = other.m_pDocument;
  m_ids.resize(other.m_ids.size());
  for (std::size_t i = 0; i < other.m_ids.size(); ++i) {
    if (!other.m_ids[i]) continue;
    m_ids[i] = other.m_ids[i]->Clone();
    m_ids[i]->SetListIndex(static_cast<int>(i));
    m_ids[i]->m_pOwner = this;
  }
  for (const TGraphicObject* drawn : other.m_drawOrder) {
    TGraphicObject* clone = nullptr;
    if (drawn) {
      // The list index translates an object of the other template into its clone in the same slot.
      // Null entries are carried over so that positions still agree with draw indexes.
      const int id = drawn->GetListIndex();
      if (id < 0 || id >= static_cast<int>(m_ids.size())) continue;
      clone = m_ids[static_cast<std::size_t>(id)].get();
    }
    m_drawOrder.push_back(clone);
  }
  for (const auto& pin : other.m_pinCopies)
    m_pinCopies.push_back(pin ? std::unique_ptr<CPin>(static_cast<CPin*>(pin->Clone().release())) : nullptr);
}

Rect CSymbolTemplate::GetTemplateBounds() const { return UnionBounds(m_ids); }

// Appends to the vector without clearing it, and descends into groups. The pointers are borrowed
// and last only as long as the template keeps the objects.
void CSymbolTemplate::CollectPins(std::vector<CPin*>& pins) const {
  for (const auto& o : m_ids) {
    if (!o) continue;
    if (o->GetKind() == kKindPin)
      pins.push_back(static_cast<CPin*>(o.get()));
    else if (o->GetKind() == kKindGroup)
      static_cast<const TGroupObject&>(*o).CollectPins(pins);
  }
}

int CSymbolTemplate::AddObject(int drawPos, std::unique_ptr<TGraphicObject> object) {
  return InsertObject(drawPos, std::move(object), false);
}

// Unlike TakeObject, this also clears the draw index, so the object no longer remembers its former
// position.
std::unique_ptr<TGraphicObject> CSymbolTemplate::RemoveObject(TGraphicObject* object) {
  auto taken = TakeObject(object);
  if (taken) taken->SetDrawIndex(-1, false);
  return taken;
}

int CSymbolTemplate::GetPinCount() const {
  std::vector<CPin*> pins;
  CollectPins(pins);
  return static_cast<int>(pins.size());
}

// The index counts pins in CollectPins order and is not a list index, so it can shift when objects
// are added or removed. Out of range gives null.
CPin* CSymbolTemplate::GetPin(int index) const {
  std::vector<CPin*> pins;
  CollectPins(pins);
  return index >= 0 && index < static_cast<int>(pins.size()) ? pins[static_cast<std::size_t>(index)] : nullptr;
}

CPin* CSymbolTemplate::FindPin(std::string_view name) const {
  std::vector<CPin*> pins;
  CollectPins(pins);
  for (CPin* pin : pins)
    if (SameNameIgnoringCase(pin->m_strName, name)) return pin;
  return nullptr;
}

// "A1" and "a1" count as duplicates, and so do two pins with empty names.
bool CSymbolTemplate::HasDuplicatePins() const {
  std::vector<CPin*> pins;
  CollectPins(pins);
  for (std::size_t i = 0; i < pins.size(); ++i)
    for (std::size_t j = i + 1; j < pins.size(); ++j)
      if (SameNameIgnoringCase(pins[i]->m_strName, pins[j]->m_strName)) return true;
  return false;
}

// Works one way only: pins A and B are found in a template with A, B and C, but not the reverse. A
// template without pins always passes.
bool CSymbolTemplate::PinsFoundIn(const CSymbolTemplate& other) const {
  std::vector<CPin*> pins;
  CollectPins(pins);
  for (const CPin* pin : pins)
    if (!other.FindPin(pin->m_strName)) return false;
  return true;
}

void CSymbolTemplate::SavePinSnapshot() {
  m_pinCopies.clear();
  std::vector<CPin*> pins;
  CollectPins(pins);
  for (const CPin* pin : pins) m_pinCopies.push_back(std::unique_ptr<CPin>(static_cast<CPin*>(pin->Clone().release())));
  m_strSavedName = m_strName;
}

// Compares names with the last snapshot, ignoring case, so moving a pin is no change. The count is
// checked first because a removed pin would leave all remaining names known.
bool CSymbolTemplate::PinsChanged() const {
  std::vector<CPin*> pins;
  CollectPins(pins);
  if (pins.size() != m_pinCopies.size()) return true;
  for (const CPin* pin : pins) {
    const bool known = std::any_of(m_pinCopies.begin(), m_pinCopies.end(), [&](const auto& saved) {
      return saved && SameNameIgnoringCase(saved->m_strName, pin->m_strName);
    });
    if (!known) return true;
  }
  return false;
}

// The result counts slots, including empty ones.
int CSymbolTemplate::MoveBy(int dx, int dy) {
  MoveAll(dx, dy);
  return static_cast<int>(m_ids.size());
}

int CSymbolTemplate::FlipVertical(int cx, int cy) {
  for (const auto& o : m_ids)
    if (o) o->FlipVertical(cx, cy, false);
  return static_cast<int>(m_ids.size());
}

// With steps 4 the grid is 32, and (-45, 70) becomes (-32, 64). Zero steps returns the point as
// given, which avoids dividing by zero.
Point CSymbolTemplate::TruncateToGrid(int x, int y, int steps) {
  const int g = 8 * steps;
  if (g == 0) return {x, y};
  // Integer division truncates toward zero and keeps the sign.
  return {x / g * g, y / g * g};
}

// The last pin collected decides the offset, and one more cell is added both ways: a pin at (45,
// 70) has offset (-13, -6), moves by (19, 26) and lands on (64, 96). Without pins everything moves
// by (32, 32).
void CSymbolTemplate::PlaceOnPinGrid() {
  Point offset{0, 0};
  std::vector<CPin*> pins;
  CollectPins(pins);
  for (const CPin* pin : pins) {
    const Point at = pin->m_ptLocation;
    const Point on = TruncateToGrid(at.x, at.y, 4);
    offset = {on.x - at.x, on.y - at.y};
  }
  MoveAll(offset.x + 32, offset.y + 32);
}

int CSymbolTemplate::DrawPreview(QPainter* dc, const QRect& rect, const UnmappedPinQuery& unmapped) {
  // Drawn through the transform alone: a caller that stores the template after previewing it
  // stores it where it was.
  const Rect bounds = GetTemplateBounds();
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0) return width;
  dc->save();
  const QTransform caller = dc->transform();
  // The bounds' top-left at the rectangle's, the bounds' extent stretched onto the rectangle's.
  QTransform map;
  // The calls apply to a point in reverse order. With bounds from (32, 32) to (96, 64) and a 128 x
  // 128 rectangle at (10, 10), the corner (96, 64) becomes (64, 32), then (128, 128), then (138,
  // 138).
  map.translate(rect.left(), rect.top());
  map.scale(static_cast<double>(rect.width()) / width, static_cast<double>(std::abs(rect.height())) / height);
  map.translate(-bounds.left, -bounds.top);
  dc->setTransform(map, true);
  dc->setCompositionMode(QPainter::CompositionMode_SourceOver);
  auto& texts = Module().libraryTexts;
  for (const auto& o : m_ids)
    if (o && o->GetDrawIndex() == -1) o->Draw(kMouseIdle, dc);
  if (texts && texts->setScale) texts->setScale(1.0);
  for (TGraphicObject* o : m_drawOrder)
    if (o) o->Draw(kMouseIdle, dc);
  std::vector<CPin*> pins;
  CollectPins(pins);
  const auto& font = Module().defaultFont;
  const QTransform stretched = dc->transform();
  const QRect frame(rect.left(), rect.top(), rect.width(), std::abs(rect.height()));
  // Pins are drawn after the draw order so that shapes do not cover them. The stretched transform
  // must be back before the unmapped mark, which is drawn in symbol units.
  for (CPin* pin : pins) {
    pin->Draw(kMouseIdle, dc);
    // In the rectangle's own coordinates, so that the stretch does not widen the letters.
    dc->setTransform(caller);
    pin->DrawNameInPreview(dc, map, bounds, frame, font ? &*font : nullptr);
    dc->setTransform(stretched);
    if (unmapped && unmapped(*pin)) pin->DrawUnmappedMark(kMouseIdle, dc);
  }
  dc->restore();
  return width;
}

}  // namespace glyfedx
