#include "glyfedx/CSymbol.h"

#include <QPainter>
#include <QRect>
#include <QTransform>
#include <algorithm>

#include "common/SexprTokens.h"
#include "glyfedx/Module.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TTextField.h"

namespace glyfedx {
namespace {

constexpr int kCell = 32;

int FloorCell(int a) {
  return a >= 0 ? a / kCell : static_cast<int>(static_cast<double>(a) / kCell - 0.99);
}

// The union of the objects' bounds from left and top 10000 and right and bottom 0.
Rect UnionBounds(const std::vector<std::unique_ptr<TGraphicObject>>& objects) {
  Rect r{10000, 10000, 0, 0};
  for (const auto& o : objects) {
    if (!o) continue;
    Rect b = r;
    o->GetBounds(b);
    r = {std::min(r.left, b.left), std::min(r.top, b.top), std::max(r.right, b.right), std::max(r.bottom, b.bottom)};
  }
  return r;
}

void Place(std::vector<TGraphicObject*>& list, std::size_t at, TGraphicObject* object) {
  if (list.size() <= at) list.resize(at + 1, nullptr);
  list[at] = object;
}

}  // namespace

CSymbol::~CSymbol() { DeleteObjects(); }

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
      if (source.m_ids[i].get() == drawn && copy->GetDrawIndex() >= 0)
        Place(symbol->m_drawOrder, static_cast<std::size_t>(copy->GetDrawIndex()), copy);
    }
  }
  symbol->m_nObjectCount = source.m_nObjectCount;
  if (symbol->CountPins() > 0) {
    const Point offset = symbol->GetPinOffset();
    symbol->MoveAll(-offset.x, -offset.y);
  }
  const Point topLeft = symbol->GetSymbolTopLeft();
  const int cx = std::clamp(static_cast<int>(topLeft.x / static_cast<double>(kCell) + 0.5), 0, 10000);
  const int cy = std::clamp(static_cast<int>(topLeft.y / static_cast<double>(kCell) + 0.5), 0, 10000);
  symbol->MoveAll(-kCell * cx, -kCell * cy);
  symbol->m_strTitle = source.m_strName;
  symbol->CopyPinsFromIds();
  return symbol;
}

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

void CSymbol::MoveAll(int dx, int dy) {
  for (const auto& o : m_ids)
    if (o) o->MoveBy(dx, dy, false);
}

Point CSymbol::GetPinOffset() const {
  for (const auto& o : m_ids)
    if (o && o->GetKind() == kKindPin) {
      const Point at = static_cast<const CPin&>(*o).m_ptLocation;
      return {at.x % kCell, at.y % kCell};
    }
  return {0, 0};
}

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

int CSymbol::TakeIdSlot(std::unique_ptr<TGraphicObject> object) {
  TGraphicObject* raw = object.get();
  int id = -1;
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

void CSymbol::CopyPinsFromIds() {
  m_pinCopies.clear();
  for (const auto& o : m_ids)
    if (o && o->GetKind() == kKindPin)
      m_pinCopies.push_back(std::unique_ptr<CPin>(static_cast<CPin*>(o->Clone().release())));
}

Rect CSymbolTemplate::GetTemplateBounds() const { return UnionBounds(m_ids); }

void CSymbolTemplate::MoveAll(int dx, int dy) {
  for (const auto& o : m_ids)
    if (o) o->MoveBy(dx, dy, false);
}

void CSymbolTemplate::CollectPins(std::vector<CPin*>& pins) const {
  for (const auto& o : m_ids) {
    if (!o) continue;
    if (o->GetKind() == kKindPin)
      pins.push_back(static_cast<CPin*>(o.get()));
    else if (o->GetKind() == kKindGroup)
      static_cast<const TGroupObject&>(*o).CollectPins(pins);
  }
}

int CSymbolTemplate::DrawPreview(QPainter* dc, const QRect& rect) {
  Rect bounds = GetTemplateBounds();
  MoveAll(-bounds.left, -bounds.top);
  bounds = GetTemplateBounds();
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0) return width;
  dc->save();
  // The bounds' top-left at the rectangle's, the bounds' extent stretched onto the rectangle's.
  QTransform map;
  map.translate(rect.left(), rect.top());
  map.scale(static_cast<double>(rect.width()) / width, static_cast<double>(std::abs(rect.height())) / height);
  map.translate(-bounds.left, -bounds.top);
  dc->setTransform(map, true);
  dc->setCompositionMode(QPainter::CompositionMode_SourceOver);
  for (const auto& o : m_ids)
    if (o && o->GetDrawIndex() == -1) o->Draw(kMouseIdle, dc);
  for (TGraphicObject* o : m_drawOrder)
    if (o) o->Draw(kMouseIdle, dc);
  std::vector<CPin*> pins;
  CollectPins(pins);
  const auto& font = Module().defaultFont;
  for (CPin* pin : pins) {
    pin->Draw(kMouseIdle, dc);
    pin->DrawName(kMouseIdle, dc, font ? &*font : nullptr);
  }
  dc->restore();
  return width;
}

}  // namespace glyfedx
