// The part's share of its symbol: building from a database template, the text fields' layout
// taken from and given to the part, drawing with pin labels and the preview.
#include <QPainter>
#include <algorithm>
#include <cctype>

#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TTextField.h"
#include "platform/Text.h"

namespace skemora {

namespace {

// Pin positions and symbol origins are aligned to this step, and 32 is also the divisor that turns
// a zoom into a label scale below.
constexpr int kGrid = 32;
constexpr int kPlacingEditState = 5;
constexpr int kPreviewMargin = 8;
constexpr int kLabelFontHeight = 80;  // a 10-unit font at the text scale 8

// "[" and a later "]"; the text between them.
bool Bracketed(const std::string& text, std::string* inside = nullptr) {
  // An empty pair "[]" counts as bracketed and gives an empty text. When the result is false,
  // inside is left untouched.
  const std::size_t open = text.find('[');
  if (open == std::string::npos) return false;
  const std::size_t close = text.find(']', open + 1);
  if (close == std::string::npos) return false;
  if (inside) *inside = text.substr(open + 1, close - open - 1);
  return true;
}

// An optional sign, digits and a decimal point.
bool ReadsAsNumber(const std::string& s) {
  // One leading sign is skipped, so "-4.7" passes, while "10k", an empty text and a lone "+" do
  // not.
  std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(s[i])) && s[i] != '.') return false;
  return true;
}

// The flag makes the first box replace a instead of being merged with it. A drawing that covers
// 100..200 therefore keeps those bounds and is not stretched to take in the starting rectangle.
CRect Union(const CRect& a, const CRect& b, bool& first) {
  if (first) {
    first = false;
    return b;
  }
  return CRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
               std::max(a.bottom, b.bottom)};
}

// Text fields a preview leaves out unless told to keep them: parameter fields of the part and
// the part's names.
bool LeftOutOfPreview(const TGraphicObject& g, const CPart* part, bool skip) {
  // A true skip keeps every field, so here the flag means "skip the filter". The three names must
  // be the whole text, in any letter case; objects that are not text fields are never left out.
  const auto* field = dynamic_cast<const TTextField*>(&g);
  if (!field || skip) return false;
  const std::string lower = platform::AsciiLower(field->GetText());
  return RefersToPartParameter(*field, part) || lower == "[refname]" || lower == "[title]" ||
         lower == "[devname]";
}

}  // namespace

// Port models and seven-segment displays answer before the scan, and only for the exact text
// "[value]". Without a part or a behaviour the answer is false.
bool RefersToPartParameter(const TTextField& field, const CPart* part) {
  const CBehavior* behavior = part ? part->GetBehavior() : nullptr;
  if (!behavior) return false;
  const std::string& text = field.GetText();
  if (behavior->IsPortModel() || behavior->IsSevenSegment()) return text == "[value]";
  // Every bracketed word that names a parameter of the behaviour or of its process model.
  for (std::size_t open = text.find('['); open != std::string::npos;
       open = text.find('[', open + 1)) {
    // The search resumes one character after the last "[", not after its "]", so "[[R]" is tried
    // as "[R" and then as "R". Once no "]" follows, no later "[" can have one either, and the scan
    // ends.
    const std::size_t close = text.find(']', open + 1);
    if (close == std::string::npos) break;
    const std::string name = text.substr(open + 1, close - open - 1);
    if (!name.empty() && behavior->FindParamValue(name)) return true;
  }
  return false;
}

// Clones the template's objects into graphics_ slot for slot, keeping null slots so that indexes
// stay equal. drawList_ then points at the same clones in the template's drawing order; it holds
// no copies of its own, so moving or changing a graphic shows in both lists.
CSymbol::CSymbol(const CSymbolTemplate& source) : CSymbol() {
  title_ = source.GetName();
  deMorganSymbol_ = source.deMorganName;
  const auto& objects = source.Objects();
  graphics_.assign(objects.size(), nullptr);
  for (std::size_t i = 0; i < objects.size(); ++i) {
    TGraphicObject* g = objects[i].get();
    if (!g) continue;
    // The template's object is stamped with its index as well, because the drawing order below
    // refers to the template's objects and finds each clone through that index.
    g->SetObjectIndex(static_cast<int>(i));
    auto* clone = static_cast<TGraphicObject*>(g->Clone());
    clone->SetObjectIndex(static_cast<int>(i));
    clone->SetSymbolName(title_);
    graphics_[i] = clone;
  }
  const auto& order = source.DrawingOrder();
  drawList_.assign(order.size(), nullptr);
  for (std::size_t j = 0; j < order.size(); ++j) {
    if (!order[j]) continue;
    const int id = order[j]->GetObjectIndex();
    // An entry whose index has no clone leaves a null in drawList_, so loops over that list must
    // allow for null.
    if (id >= 0 && id < static_cast<int>(graphics_.size())) {
      drawList_[j] = graphics_[id];
      if (drawList_[j]) drawList_[j]->SetDrawOrder(static_cast<std::int16_t>(j));
    }
  }
  graphicCount_ = static_cast<std::int16_t>(source.GetGraphicCount());
  // Onto the grid: the first pin on a grid point, then whole grid steps toward the origin.
  if (const CPin* pin = GetPin(0))
    Offset(-(pin->GetLocation().x % kGrid), -(pin->GetLocation().y % kGrid));
  // Read after the pin shift, since that shift moves the corner. The corner is rounded to the
  // nearest grid step: 40 gives 1 step and ends at 8. Only whole steps are taken off, so the pin
  // stays on the grid, and the clamp at 0 leaves a negative corner where it is.
  const CPoint topLeft = GetTopLeft();
  const int gx = std::clamp(TruncToInt(topLeft.x / double(kGrid) + 0.5), 0, 10000);
  const int gy = std::clamp(TruncToInt(topLeft.y / double(kGrid) + 0.5), 0, 10000);
  Offset(-kGrid * gx, -kGrid * gy);
  rotation_ = 0;
  legacyRotation_ = 0;
  scale_ = 1.0;
  // ConfirmOverwrite compares the title with this one to tell a renamed symbol from one that kept
  // its name.
  storedTitle_ = title_;
}

// Refreshes each field's saved bounds and its rotateable flag from the state of the part. The flag
// v reaches only unrotated, bracketed fields of a part that is neither turned nor flipped; fields
// matching no case keep the flag they had.
void CSymbol::UpdateTextFields(const CPart& part, bool v) {
  const CCktDoc* doc = part.GetDocument();
  const bool turned = part.m_rotation || part.m_flipx || part.m_flipy;
  for (TGraphicObject* g : graphics_) {
    auto* field = dynamic_cast<TTextField*>(g);
    if (!field) continue;
    if (turned) {
      // While a turned part is being placed its fields keep their earlier saved bounds. A part
      // without a document is treated as already placed.
      if (!doc || doc->m_nEditKind != kPlacingEditState) {
        field->SetSavedBounds(field->GetBox());
        field->SetRotateable(true);
      }
      continue;
    }
    field->SetSavedBounds(field->GetBox());
    const std::string& text = field->GetText();
    if ((part.IsMeter() || part.IsPort()) && text.find("value") != std::string::npos) {
      field->SetRotateable(true);
      continue;
    }
    std::string inside;
    if (Bracketed(text, &inside) && field->GetRotation() == 0) {
      field->SetRotateable(v);
      // A number in brackets, such as "[4.7]", overrides v and is always rotateable.
      if (ReadsAsNumber(inside)) field->SetRotateable(true);
    }
  }
}

// Fields are paired by text in any letter case, not by position. If the layout holds the same text
// twice, the later entry wins for every matching field.
void CSymbol::ApplyTextFieldLayout(const CMyObArray& layout) {
  for (CElementInList* e : layout.Slots()) {
    const auto* l = dynamic_cast<const TTextField*>(e);
    if (!l) continue;
    for (TGraphicObject* g : graphics_) {
      auto* t = dynamic_cast<TTextField*>(g);
      if (!t || !platform::IEquals(t->GetText(), l->GetText())) continue;
      t->SetBounds(l->GetBox());
      t->SetSavedBounds(l->GetSavedBounds());
      t->SetRotateable(l->IsRotateable());
      if (!l->IsRotateable()) t->SetRotation(0);
    }
  }
}

// Fills only entries that the layout already has and adds none. Just the saved bounds and the text
// go back; the text is written because a match may differ in letter case.
void CSymbol::SaveTextFieldLayout(CMyObArray& layout) const {
  for (CElementInList* e : layout.Slots()) {
    auto* l = dynamic_cast<TTextField*>(e);
    if (!l) continue;
    for (TGraphicObject* g : graphics_) {
      const auto* t = dynamic_cast<const TTextField*>(g);
      if (!t || !platform::IEquals(t->GetText(), l->GetText())) continue;
      l->SetSavedBounds(t->GetSavedBounds());
      l->SetText(t->GetText());
    }
  }
}

namespace {

// The control's PCB language as the aliases name it: its "WinBoard" choice is their "WD".
std::string CurrentPcbLanguage() {
  const std::string& program = CPartsDatabase::Current().GetPcbProgram();
  return platform::IEquals(program, "WinBoard") ? std::string("WD") : program;
}

}  // namespace

void CSymbol::DrawWithPinLabels(const CPart& part, QPainter* dc, int x, int y, double zoom,
                                int mode, int pass, bool showPinNames, bool showPadNames) {
  Draw(dc, x, y, zoom, mode, pass);
  DrawPinLabels(part, dc, x, y, zoom, mode, pass, showPinNames, showPadNames);
}

void CSymbol::DrawPinLabels(const CPart& part, QPainter* dc, int x, int y, double zoom, int mode,
                            int pass, bool showPinNames, bool showPadNames) {
  if (!dc) return;
  // Taken before the symbol is moved, which is why x and y are added to it again in the DrawLabel
  // call.
  const CPoint reference = GetPinCorner();
  const auto* instance = dynamic_cast<const CPartPackage*>(part.GetPartPackage());
  const std::string language = CurrentPcbLanguage();
  // Moves the shared graphics themselves, so the opposite Offset after the loop must be reached;
  // skip a pin with continue, not with a return.
  Offset(x, y);
  for (TGraphicObject* g : drawList_) {
    auto* pin = dynamic_cast<CPin*>(g);
    if (!pin) continue;
    const CMiniPartPin* partPin = part.FindPartPinOfSymbolPin(*pin, -1);
    if (!partPin) continue;
    const CPackagePin* packagePin =
        instance ? instance->FindPackagePin(partPin, part.m_sectionLetter) : nullptr;
    // With both flags on, a pin "VCC" on pad 8 is labelled "VCC;8" if the pad has no other name
    // for this PCB program. Without a package pin the symbol's pin name is used and the part after
    // the semicolon stays empty.
    std::string label;
    if (showPinNames) label = packagePin ? partPin->m_name : partPin->m_symbolPinName;
    if (showPadNames) {
      if (showPinNames) label += ";";
      if (packagePin && instance->GetPackage())
        label += instance->GetPackage()->RemapPadName(
            language, std::to_string(packagePin->m_padNumber), "", "");
    }
    pin->DrawLabel(pass, mode, dc, zoom / 32.0, kLabelFontHeight, reference.x + x, reference.y + y,
                   label, x, y);
  }
  Offset(-x, -y);
}

// Pin labels are always included, even for a preview painted without them. With nothing visible
// the result is the default rectangle.
CRect CSymbol::GetPreviewBounds(const CPart* part, QPainter* dc, const common::LogFont* font,
                                bool skip) const {
  CRect bounds;
  bool first = true;
  for (TGraphicObject* g : graphics_)
    if (g && g->IsVisible() && !LeftOutOfPreview(*g, part, skip))
      bounds = Union(bounds, g->GetBounds(), first);
  for (TGraphicObject* g : drawList_)
    if (auto* pin = dynamic_cast<CPin*>(g); pin && pin->IsVisible())
      bounds = Union(bounds, pin->GetLabelRect(dc, font), first);
  return bounds;
}

void CSymbol::DrawTextFields(QPainter* dc, double viewZoom, int mode) {
  if (!dc || viewZoom <= 0) return;
  for (TGraphicObject* g : graphics_)
    if (auto* field = dynamic_cast<TTextField*>(g)) {
      // A view zoom of 64 gives the scale 0.5. The check above keeps zero out of this division.
      field->SetScale(32.0 / viewZoom);
      field->MeasureText(dc, mode);
    }
}

CRect CSymbol::GetScaledPreviewBounds(const CPart* part, QPainter* dc, const common::LogFont* font,
                                      bool skip, double factor) const {
  const CRect b = GetPreviewBounds(part, dc, font, skip);
  // Each edge is moved half a unit outward before truncation: with factor 0.25, a left of 10
  // becomes 2 and a right of 50 becomes 13.
  return CRect{TruncToInt(b.left * factor - 0.5), TruncToInt(b.top * factor - 0.5),
               TruncToInt(b.right * factor + 0.5), TruncToInt(b.bottom * factor + 0.5)};
}

void CSymbol::PaintPreview(const CPart* part, QPainter* dc, const CRect& target,
                           const common::LogFont* font, bool showLabels, bool skip) {
  if (!dc) return;
  const CRect b = GetPreviewBounds(part, dc, font, skip);
  const int width = b.right - b.left, height = b.bottom - b.top;
  if (width == 0 || height == 0) return;
  // Puts the top left corner of the bounds at the margin. Bounds of 100..300 by 50..150 are
  // shifted by -92 and -42 and get a window of 216 by 116. The bounds were measured before this
  // shift, and the last line undoes it exactly.
  Offset(kPreviewMargin - b.left, kPreviewMargin - b.top);
  dc->save();
  dc->setWindow(0, 0, width + 2 * kPreviewMargin, height + 2 * kPreviewMargin);
  // The window is stretched to fill the target, so proportions hold only if the target has the
  // same ones. The absolute height accepts a target whose bottom lies above its top.
  dc->setViewport(target.left, target.top, target.right - target.left,
                  std::abs(target.bottom - target.top));
  dc->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // Graphics with draw order -1 go first, beneath those of the drawing list.
  for (TGraphicObject* g : graphics_)
    if (g && g->GetDrawOrder() == -1) g->Draw(4, dc);
  for (TGraphicObject* g : drawList_)
    if (g && !LeftOutOfPreview(*g, part, skip)) g->Draw(4, dc);
  if (showLabels)
    for (TGraphicObject* g : drawList_)
      if (auto* pin = dynamic_cast<CPin*>(g)) pin->DrawName(4, dc, font);
  dc->restore();
  Offset(b.left - kPreviewMargin, b.top - kPreviewMargin);
}

}  // namespace skemora
