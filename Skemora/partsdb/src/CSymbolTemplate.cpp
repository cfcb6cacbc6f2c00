/*
 * Holds a symbol as a list of graphics and copies, draws, restores and archives it. The graphics
 * are owned by objects_, where the position is the object index, while drawingOrder_ holds bare
 * pointers to the same graphics in painting order, so code that adds, removes or reloads graphics
 * must keep both in step. The two Restore forms read a symbol row through the shared sets of the
 * current CPartsDatabase, then RestoreGraphics loads the graphics table by table. Serialize is a
 * separate binary route whose layout depends on a version number. Both lists may hold null
 * entries.
 */
#include "skemora/CSymbolTemplate.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CPin.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsLookups.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/TGroupObject.h"
#include "skemora/SymbolGraphicsSets.h"

namespace skemora {

namespace {

// The row's DeMorgan link; empty for a file without the column.
std::string DeMorganLink(const CSymbSet& set) {
  // A database error here counts as a missing column, so restoring a symbol goes on without the
  // link.
  try {
    return std::string(platform::TrimRight(set.GetText("[DeMorgan symbol]")));
  } catch (const platform::db::DbError&) {
    return {};
  }
}

}  // namespace

SKEMORA_IMPLEMENT_CLASS(CSymbolTemplate, "CElementInList")

CSymbolTemplate::CSymbolTemplate(const CSymbolTemplate& other)
    : CElementInList(other),
      restored(other.restored),
      owner(other.owner),
      category(other.category),
      symbolID(other.symbolID),
      storedName(other.storedName),
      alternateName(other.alternateName),
      deMorganName(other.deMorganName),
      ieee(other.ieee),
      name_(other.name_),
      graphicCount_(other.graphicCount_) {
  // Each graphic is cloned into the slot it had and an empty slot stays empty, so an index means
  // the same in the copy.
  objects_.resize(other.objects_.size());
  for (std::size_t i = 0; i < other.objects_.size(); ++i) {
    const TGraphicObject* g = other.objects_[i].get();
    if (!g) continue;
    objects_[i].reset(static_cast<TGraphicObject*>(g->Clone()));
    objects_[i]->SetObjectIndex(static_cast<int>(i));
    objects_[i]->SetSymbolName(name_);
  }
  // The source's pointers refer to its own graphics, so each is translated through its object
  // index: an entry with index 3 becomes the copy's objects_[3]. A null entry or an index outside
  // the list becomes null, which keeps later positions.
  for (const TGraphicObject* g : other.drawingOrder_) {
    const int at = g ? g->GetObjectIndex() : -1;
    drawingOrder_.push_back(at >= 0 && at < static_cast<int>(objects_.size())
                                ? objects_[static_cast<std::size_t>(at)].get()
                                : nullptr);
  }
}

CSymbolTemplate::~CSymbolTemplate() {
  drawingOrder_.clear();
  while (!objects_.empty()) objects_.pop_back();
}

// Takes ownership of the graphic and returns its object index, the new end of objects_. A
// drawOrder of -1 means paint last, and the graphic is given the position it lands on. Other
// values are kept on the graphic as passed and only the insertion point is clamped: with two
// entries, a drawOrder of 5 inserts at position 2 while the graphic still says 5.
int CSymbolTemplate::AddGraphic(int drawOrder, TGraphicObject* graphic) {
  if (drawOrder == -1) {
    drawingOrder_.push_back(graphic);
    graphic->SetDrawOrder(static_cast<std::int16_t>(drawingOrder_.size() - 1));
  } else {
    graphic->SetDrawOrder(static_cast<std::int16_t>(drawOrder));
    // A stored draw order beyond the list (or below 0) still keeps the graphic.
    std::size_t at = drawOrder < 0 ? 0
                                   : std::min<std::size_t>(static_cast<std::size_t>(drawOrder),
                                                           drawingOrder_.size());
    drawingOrder_.insert(drawingOrder_.begin() + static_cast<std::ptrdiff_t>(at), graphic);
  }
  objects_.emplace_back(graphic);
  int index = static_cast<int>(objects_.size() - 1);
  graphic->SetObjectIndex(index);
  ++graphicCount_;
  return index;
}

// Hands ownership back to the caller and leaves an empty slot, so the indexes of the other
// graphics stay valid. A null or foreign pointer changes nothing and returns null.
std::unique_ptr<TGraphicObject> CSymbolTemplate::RemoveObject(TGraphicObject* graphic) {
  auto slot = std::find_if(objects_.begin(), objects_.end(),
                           [graphic](const auto& g) { return graphic && g.get() == graphic; });
  if (slot == objects_.end()) return nullptr;
  // Without this, Draw would later follow a pointer to a graphic the symbol no longer owns.
  std::erase(drawingOrder_, graphic);
  if (graphicCount_ > 0) --graphicCount_;
  return std::move(*slot);
}

// Looks at objects_ itself and does not descend into groups as CollectPins does.
int CSymbolTemplate::GetPinCount() const {
  return static_cast<int>(std::count_if(objects_.begin(), objects_.end(),
                                        [](const auto& g) { return g && g->IsPin(); }));
}

// n counts pins from zero and passes over other graphics: with line, pin, empty slot, pin, n = 1
// finds the last entry. IsPin is tested before the decrement, so n drops only at a pin.
TGraphicObject* CSymbolTemplate::GetPin(int n) const {
  if (n < 0) return nullptr;
  for (const auto& g : objects_)
    if (g && g->IsPin() && n-- == 0) return g.get();
  return nullptr;
}

// Appends without clearing the list, so groups can add to the same one. The pointers remain owned
// by the symbol or its groups.
void CSymbolTemplate::CollectPins(std::vector<TGraphicObject*>& pins) const {
  for (const auto& g : objects_) {
    if (!g) continue;
    if (g->IsPin())
      pins.push_back(g.get());
    else if (const auto* group = dynamic_cast<const TGroupObject*>(g.get()))
      group->CollectPins(pins);
  }
}

CRect CSymbolTemplate::GetBounds() const {
  // Starts inverted so that real graphics replace the limits. With no graphics it stays as it is,
  // and Draw then gets a width and height of -10000 and paints nothing.
  CRect r{10000, 10000, 0, 0};
  for (const auto& g : objects_) {
    if (!g) continue;
    const CRect b = g->GetBounds();
    r.left = std::min(r.left, b.left);
    r.top = std::min(r.top, b.top);
    r.right = std::max(r.right, b.right);
    r.bottom = std::max(r.bottom, b.bottom);
  }
  return r;
}

void CSymbolTemplate::Offset(int dx, int dy) {
  for (const auto& g : objects_)
    if (g) g->Offset(dx, dy);
}

void CSymbolTemplate::Draw(QPainter& dc, const QRect& target) const {
  const CRect bounds = GetBounds();
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0) return;
  dc.save();
  // The window starts at the bounds' corner, as if the graphics had been moved to 0,0.
  dc.setWindow(bounds.left, bounds.top, width, height);
  // Each axis is scaled on its own to fill the target: bounds of 200 by 100 on a 100 by 100 target
  // halve the widths and keep the heights.
  dc.setViewport(target.left(), target.top(), target.width(), std::abs(target.height()));
  dc.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Graphics missing from the drawing order are painted first and so lie beneath the ordered ones.
  for (const auto& g : objects_)
    if (g && std::find(drawingOrder_.begin(), drawingOrder_.end(), g.get()) == drawingOrder_.end())
      g->Draw(0, &dc);
  for (TGraphicObject* g : drawingOrder_)
    if (g) g->Draw(0, &dc);
  // Pin markers and names come last, on top of the shapes, and include pins inside groups.
  std::vector<TGraphicObject*> pins;
  CollectPins(pins);
  for (TGraphicObject* g : pins) {
    auto* pin = static_cast<CPin*>(g);
    pin->DrawMarker(&dc);
    pin->DrawName(0, &dc, nullptr);
  }
  dc.restore();
}

// --- Restore ---------------------------------------------------------------------------------

void CSymbolTemplate::RestoreGraphics(std::int64_t id, const std::string& nameForGroups) {
  // Pins, shapes and texts are looked up by symbol id but polygons and groups by symbol name, so
  // both arguments must belong to the same symbol. The sets are dereferenced untested; both
  // Restore forms check the connection first.
  CPartsDatabase& pdb = CPartsDatabase::Current();
  RestorePins(*pdb.GetPinSet(), *this, id);
  pdb.GetPinSet()->CloseIfOpen();
  skemora::RestoreGraphics(*pdb.GetGraphObjectSet(), *this, id);
  skemora::RestoreGraphics(*pdb.GetGraphicObjectsConditionalSet(), *this, id);
  RestorePolygons(*pdb.GetPolySet(), *this, nameForGroups, pdb.GetPolyPtSet());
  RestoreGroups(*pdb.GetGrpSet(), *this, nameForGroups);
  RestoreTexts(*pdb.GetTextSet(), *this, id);
  pdb.GetTextSet()->CloseIfOpen();
}

// With positioned set, the caller has already put the shared set on the wanted row: id is then
// only checked for being negative, the row's own m_id is used, and the set is left open. Otherwise
// the row is sought here and the set closed again on success and failure alike. A negative id or
// an exception raises an alert, a missing row just returns false.
bool CSymbolTemplate::Restore(std::int64_t id, bool positioned) {
  if (id < 0) {
    char text[64];
    std::snprintf(text, sizeof text, kBadSymbolIDFormat, static_cast<int>(id));
    platform::Alert(text);
    return false;
  }
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CSymbSet* set = pdb.GetSymbSet();
  // Without a parts database there is no row to restore from.
  if (!pdb.IsConnected() || !set) return false;
  try {
    if (!positioned) {
      set->CloseIfOpen();
      if (!SeekRecordByID(*set, id)) {
        set->CloseIfOpen();
        return false;
      }
    }
    restored = 1;
    symbolID = static_cast<std::int32_t>(set->m_id);
    storedName = set->m_symbol_name;
    name_ = set->m_symbol_name;
    description = set->m_description;
    alternateName = set->m_alternate_symbol;
    deMorganName = DeMorganLink(*set);
    ieee = set->m_IsIEEE ? 1 : 0;
    CategoryIDtoName(set->m_CategoryID, category);
    const std::string stored = storedName;
    RestoreGraphics(set->m_id, stored);
    if (!positioned) set->CloseIfOpen();
    return true;
  } catch (const std::exception&) {
    platform::Alert(kSymbolRestoreByIDFailed);
    if (!positioned) set->CloseIfOpen();
    return false;
  }
}

// With positioned set, symbolName is not compared with the current row, yet it still becomes the
// symbol's name.
bool CSymbolTemplate::Restore(const std::string& symbolName, bool positioned) {
  CPartsDatabase& pdb = CPartsDatabase::Current();
  CSymbSet* set = pdb.GetSymbSet();
  if (!pdb.IsConnected() || !set) return false;
  try {
    if (!positioned) {
      set->CloseIfOpen();
      // A bound condition: the name reaches SQL as a value, apostrophes and all.
      set->m_filter = platform::db::Condition::Eq("[Symbol Name]", symbolName);
      set->m_sort.clear();
      set->Open(platform::db::OpenType::Dynaset);
      if (set->IsEOF()) {
        set->CloseIfOpen();
        return false;
      }
    }
    // Trailing blanks are cut after the lookup: the filter uses the name as passed, while name_
    // and the polygon and group lookups get the trimmed text.
    const std::string trimmed(platform::TrimRight(symbolName));
    symbolID = static_cast<std::int32_t>(set->m_id);
    alternateName = set->m_alternate_symbol;
    deMorganName = DeMorganLink(*set);
    ieee = set->m_IsIEEE ? 1 : 0;
    const std::int64_t categoryID = set->m_CategoryID;
    const std::int64_t id = set->m_id;
    CategoryIDtoName(categoryID, category);
    RestoreGraphics(id, trimmed);
    name_ = trimmed;
    restored = 1;
    if (!positioned) set->CloseIfOpen();
    return true;
  } catch (const std::exception&) {
    platform::Alert(kSymbolRestoreByNameFailed);
    if (!positioned) set->CloseIfOpen();
    return false;
  }
}

// --- Legacy binary form ----------------------------------------------------------------------

namespace {

void WriteRect(platform::Archive& ar, const CRect& r) {
  ar.WriteLong(r.left);
  ar.WriteLong(r.top);
  ar.WriteLong(r.right);
  ar.WriteLong(r.bottom);
}

CRect ReadRect(platform::Archive& ar) {
  CRect r;
  r.left = ar.ReadLong();
  r.top = ar.ReadLong();
  r.right = ar.ReadLong();
  r.bottom = ar.ReadLong();
  return r;
}

// The first versions that hold the two rectangles, and ieee with alternateName. A version 20
// record has the rectangles but ends before ieee.
constexpr int kRectsFrom = 5;
constexpr int kIeeeFrom = 28;

}  // namespace

// Both branches must keep the same field order and the same version tests, or a stored symbol
// can't be read back.
void CSymbolTemplate::Serialize(platform::Archive& ar) {
  const platform::ArchiveClass& graphicClass = TGraphicObject::StaticClass();
  if (ar.IsStoring()) {
    const int version = Context().fileVersionWritten;
    ar.WriteShort(static_cast<std::int16_t>(version));
    CElementInList::Serialize(ar);
    std::vector<const platform::ArchiveObject*> graphics, draw;
    for (const auto& g : objects_) graphics.push_back(g.get());
    for (const TGraphicObject* g : drawingOrder_) draw.push_back(g);
    ar.WriteObjectArray(graphics);
    ar.WriteObjectArray(draw);
    ar.WriteShort(static_cast<std::int16_t>(graphicCount_));
    ar.WriteString(description);
    ar.WriteString(name_);
    if (version >= kRectsFrom) {
      WriteRect(ar, rects[0]);
      WriteRect(ar, rects[1]);
    }
    if (version >= kIeeeFrom) {
      ar.WriteByte(static_cast<std::uint8_t>(ieee));
      ar.WriteString(alternateName);
    }
  } else {
    const int version = ar.ReadShort();
    CElementInList::Serialize(ar);
    // The bare pointers are dropped before the graphics they refer to are destroyed.
    drawingOrder_.clear();
    objects_.clear();
    // Only the first appearance of a graphic is taken into ownership. Null entries and repeats
    // still fill a slot, so positions match the stored list.
    ar.ReadObjectArray(&graphicClass, [&](platform::ArchiveObject* object, bool isNew) {
      auto* g = dynamic_cast<TGraphicObject*>(object);
      if (object && !g) {
        if (isNew) object->DiscardAfterFailedRead();
        throw platform::ArchiveError(platform::ArchiveError::Cause::BadClass,
                                     "symbol graphic of another class", ar.Position());
      }
      // A graphic listed twice would be owned twice: the second reference stays empty.
      if (object && !isNew) ar.ReturnReference(object);
      if (isNew && g) ar.Claim(g);
      objects_.emplace_back(isNew ? g : nullptr);
    });
    // A graphic from the first array comes back here as a known reference and is accepted only if
    // objects_ owns it. Anything else becomes a null entry, which keeps the order of the rest.
    ar.ReadObjectArray(&graphicClass, [&](platform::ArchiveObject* object, bool isNew) {
      auto* g = dynamic_cast<TGraphicObject*>(object);
      // Only graphics of the storage list may be drawn; anything new here is dropped.
      if (isNew) {
        if (object) object->DiscardAfterFailedRead();
        g = nullptr;
      }
      const bool owned = g && std::any_of(objects_.begin(), objects_.end(),
                                          [&](const auto& o) { return o.get() == g; });
      if (object && !isNew && !owned) ar.ReturnReference(object);
      drawingOrder_.push_back(owned ? g : nullptr);
    });
    graphicCount_ = ar.ReadShort();
    description = ar.ReadString();
    name_ = ar.ReadString();
    if (version >= kRectsFrom) {
      rects[0] = ReadRect(ar);
      rects[1] = ReadRect(ar);
    }
    if (version >= kIeeeFrom) {
      ieee = ar.ReadByte();
      alternateName = ar.ReadString();
    }
  }
  // Runs when storing as well as loading. It can't move into the read callback, because name_ is
  // read only after the graphics.
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i]) {
      objects_[i]->SetObjectIndex(static_cast<int>(i));
      objects_[i]->SetSymbolName(name_);
    }
}

}  // namespace skemora
