// A part's working copy of its symbol: loading and preparing it, the bounds, centre, hit
// tests and selection frame that follow from it, and the checks before the part is stored.
#include <QPainter>
#include <cstdio>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSymbol.h"
#include "skemora/PartsContext.h"
#include "skemora/PartsLookups.h"
#include "skemora/TTextField.h"
#include "skemora/ViewSeam.h"

namespace skemora {

namespace {

constexpr double kSymbolScale = 3.0;  // symbol graphics are drawn at three times their place
// Widens the box from GetDrawBounds on all four sides in HitTest, in the same already tripled
// units as that box.
constexpr int kHitMargin = 9;

// The format must hold exactly one %s. The buffer takes 1023 characters and the closing zero, so a
// longer text is cut short instead of overrunning.
std::string WithName(const char* format, const std::string& name) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, format, name.c_str());
  return buffer;
}

CRect Moved(const CRect& r, CPoint by) {
  return CRect{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

// The view's zoom value: the symbol's drawing factor (3 at 100 %) times 32.
double ViewZoom(const CCktDoc& doc) {
  // The view's own factor wins; the document's is used when no view seam is attached. A factor of
  // 1 gives 3 * 32 = 96.
  const double factor = doc.m_pViewSeam ? doc.m_pViewSeam->GetZoomFactor() : doc.zoomFactor;
  return kSymbolScale * 32.0 * factor;
}

// Asks the question of one store check; on No shows the check's abort message.
bool AskOrAbort(const std::string& question, const char* abortMessage) {
  // A No shows the alert before false is returned, so callers just pass the refusal on and need no
  // message of their own.
  if (platform::Confirm(question)) return true;
  platform::Alert(abortMessage);
  return false;
}

}  // namespace

// Works on a copy of the document's table symbol, so the stored one keeps its shape. The order is
// rotation, mirrors, scale, shift back, text layout. Returns false, with the symbol as it was
// passed in, when there is no document or the table lacks the name.
bool CPart::PrepareSymbol(CSymbol& symbol, QPainter* dc, int) const {
  if (!document_) return false;
  const CSymbol* stored = FindTableSymbol(*document_, m_symbolname);
  if (!stored) return false;
  symbol.CopyFrom(*stored);
  // Taken before any change of shape, as the reference to which the symbol is shifted back further
  // down.
  const CPoint corner = symbol.GetPinCorner();
  const CPoint centre = symbol.GetCenter();
  if (m_rotation) symbol.Rotate(centre.x, centre.y, m_rotation);
  if (m_flipx) {
    // The centre is read again before each mirror because the step before may have moved it; the
    // value from before the rotation could mirror about the wrong axis.
    const CPoint c = symbol.GetCenter();
    symbol.MirrorX(c.x, c.y);
  }
  if (m_flipy) {
    const CPoint c = symbol.GetCenter();
    symbol.MirrorY(c.x, c.y);
  }
  if (m_scale != 1.0) symbol.Scale(m_scale);
  // Undoes the drift of the pin corner. If it was at (10, 20) and is now at (14, 17), the offset
  // is (-4, 3), which puts it back at (10, 20), so turning or scaling does not shift the part
  // against its position.
  const CPoint moved = symbol.GetPinCorner();
  if (moved.x != corner.x || moved.y != corner.y)
    symbol.Offset(corner.x - moved.x, corner.y - moved.y);
  symbol.SetDocument(document_);
  // The part's own text layout comes after the shape is final, so the steps above do not work on
  // it.
  if (m_textFields) symbol.ApplyTextFieldLayout(*m_textFields);
  // Runs with a painter alone. Callers that need nothing but the geometry pass null.
  if (dc) symbol.DrawTextFields(dc, ViewZoom(*document_), 0);
  return true;
}

// Takes over the title only, which PrepareSymbol later looks up in the document's table. A null
// symbol leaves the present name standing.
void CPart::SetSymbolNameFrom(const CSymbol* symbol) {
  if (symbol) m_symbolname = symbol->GetTitle();
}

// Looks for table names of the form "name:rest" whose first half is this part's symbol name, case
// ignored. For a part with symbol AMP, "amp:B" counts, while "AMP" and ":B" do not. The part's own
// symbol must load first.
bool CPart::HasSectionSymbols() const {
  CSymbol symbol;
  if (!LoadSymbol(symbol) || !document_) return false;
  for (const auto& [name, entry] : document_->m_symbols) {
    const std::size_t colon = name.find(':');
    if (colon != std::string::npos && colon > 0 &&
        platform::IEquals(name.substr(0, colon), m_symbolname))
      return true;
  }
  return false;
}

bool CPart::HasConditionalGraphics() const {
  CSymbol symbol;
  return LoadSymbol(symbol) && symbol.HasConditionalGraphics();
}

// The symbol's bounds are tripled first and then moved by position, so position is already in
// drawn units and must not be scaled too. On failure the result is an empty rectangle at the
// origin, not at the part.
CRect CPart::GetSymbolBounds() const {
  CSymbol symbol;
  if (!PrepareSymbol(symbol, nullptr, 0)) return CRect{};
  return Moved(symbol.GetScaledBounds(kSymbolScale), position);
}

// Differs from GetSymbolBounds in taking the texts in as well, which lets HitTest accept a click
// on a label.
CRect CPart::GetDrawBounds() const {
  CSymbol symbol;
  if (!PrepareSymbol(symbol, nullptr, 0)) return CRect{};
  return Moved(symbol.GetScaledBoundsWithText(kSymbolScale), position);
}

// The painter goes on to PrepareSymbol, so this call also runs DrawTextFields on it before the
// bounds are taken.
CRect CPart::GetBoundsWithTexts(QPainter* dc) const {
  CSymbol symbol;
  if (!PrepareSymbol(symbol, dc, 0)) return CRect{};
  return Moved(symbol.GetScaledBoundsWithText(kSymbolScale), position);
}

// Takes its symbol from LoadSymbol rather than PrepareSymbol and hands the part itself to the
// measuring call.
CRect CPart::GetBoundsWithPinNames(QPainter* dc, const common::LogFont* font, bool flag) const {
  CSymbol symbol;
  if (!LoadSymbol(symbol)) return CRect{};
  return Moved(symbol.GetScaledPreviewBounds(this, dc, font, flag, kSymbolScale), position);
}

namespace {

// A choice given on the part beats the document's default, even when it says no: with pin names on
// in the document, a part with m_given set and m_show 0 hides them. Pin names or pad names alone
// are enough for true; without a document the answer is false.
bool ShowsPinLabels(const CPart& part, const CCktDoc* doc) {
  auto effective = [&](PartDisplayChoice choice, int documentDefault) {
    return part.m_given[choice] ? part.m_show[choice] != 0 : documentDefault != 0;
  };
  return doc && (effective(kShowPinNames, doc->showPinNames) ||
                 effective(kShowPadNames, doc->showPadNames));
}

}  // namespace

// Invalidate starts from this rectangle, so what counts as shown has to be changed here for both.
CRect CPart::GetShownBounds(QPainter* dc) const {
  return ShowsPinLabels(*this, document_) ? GetBoundsWithPinNames(dc, nullptr, true)
                                          : GetBoundsWithTexts(dc);
}

// Marks the part's area first and then each shown text field by itself, since a field may lie
// outside that area.
void CPart::Invalidate(ViewSeam* view, QPainter* dc, bool) const {
  if (!view) return;
  const bool labels = ShowsPinLabels(*this, document_);
  CRect area = GetShownBounds(dc);
  const double zoom = view->GetZoomFactor();
  // Drawing units per view pixel, with 1 for a zoom of zero or less to avoid the division. At zoom
  // 0.5, g is 2 and the label margins become 40, 20, 100 and 20; at zoom 2, g is 0.5 and unit is
  // cut to 0.
  const double g = zoom > 0 ? 1.0 / zoom : 1.0;
  const int unit = static_cast<int>(g);
  area = CRect{area.left - unit, area.top - unit, area.right + unit, area.bottom + unit};
  if (labels)
    area = CRect{area.left - static_cast<int>(20 * g), area.top - static_cast<int>(10 * g),
                 area.right + static_cast<int>(50 * g), area.bottom + static_cast<int>(10 * g)};
  view->InvalidateRect(view->ToDevice(area), true);
  if (!m_textFields) return;
  constexpr int kClamp = 999999;
  for (CElementInList* e : m_textFields->Slots()) {
    auto* field = dynamic_cast<TTextField*>(e);
    if (!field || !field->IsShown()) continue;
    // The field is moved to the part's place just to be measured, and the last line of the loop
    // moves it back. An exit in between would leave the real field displaced, so skipping tests
    // belong above this line.
    field->Offset(32 * position.x, 32 * position.y);
    CRect b = field->GetBounds();
    // Keeps a huge right edge small enough for the conversion to int below: 2500000 becomes
    // 999999, while 1000000 itself passes.
    if (b.right > 1000000) b.right = kClamp;
    b = CRect{b.left - 3, b.top - 3, b.right + 3, b.bottom + 3};
    // Scales by 3 with 1.5 to spare on each side, then cuts towards zero. A field from 10 to 20 is
    // 7 to 23 after the margin of 3, and ends as 19 to 70.
    const CRect r{static_cast<int>(b.left * 3 - 1.5), static_cast<int>(b.top * 3 - 1.5),
                  static_cast<int>(b.right * 3 + 1.5), static_cast<int>(b.bottom * 3 + 1.5)};
    view->InvalidateRect(view->ToDevice(r), true);
    field->Offset(-32 * position.x, -32 * position.y);
  }
}

// Measures the table's symbol as stored: the part's rotation, mirroring, scale and position play
// no part, nor does the factor of 3.
CRect CPart::GetTableSymbolBounds() const {
  const CSymbol* stored = document_ ? FindTableSymbol(*document_, m_symbolname) : nullptr;
  return stored ? stored->GetBounds() : CRect{};
}

// Adds half the size to position, whereas GetBoundsCentre adds it to the bounds' own corner. With
// position.x 100 and bounds from 90 to 150, this gives 130 and the other 120; they agree where the
// bounds begin at position.
CPoint CPart::GetCentre() const {
  const CRect b = GetSymbolBounds();
  return CPoint{position.x + (b.right - b.left) / 2, position.y + (b.bottom - b.top) / 2};
}

CPoint CPart::GetBoundsCentre() const {
  const CRect b = GetSymbolBounds();
  return CPoint{b.left + (b.right - b.left) / 2, b.top + (b.bottom - b.top) / 2};
}

// For a box from 100 to 130, x hits from 91 up to and including 138. The box includes the symbol's
// texts.
bool CPart::HitTest(CPoint point, int) const {
  const CRect b = GetDrawBounds();
  // Right and bottom edges outside, as a window rectangle's.
  return point.x >= b.left - kHitMargin && point.x < b.right + kHitMargin &&
         point.y >= b.top - kHitMargin && point.y < b.bottom + kHitMargin;
}

// The whole symbol, without its texts, must lie within rect; touching edges count as inside. With
// a painter the bounds are first taken through its transform, so rect must then be in the
// painter's device units.
bool CPart::IsInsideRect(QPainter* dc, const CRect& rect) const {
  CRect b = GetSymbolBounds();
  if (dc) {
    // Built from two corner points, the QRect gives back the same right and bottom when the
    // transform changes nothing; built from a width and height, they would come out one less.
    const QRect mapped =
        dc->transform().mapRect(QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom)));
    b = CRect{mapped.left(), mapped.top(), mapped.right(), mapped.bottom()};
  }
  return b.left >= rect.left && b.top >= rect.top && b.right <= rect.right &&
         b.bottom <= rect.bottom;
}

// Pen and brush are saved and put back at the end, so the caller's painter state survives.
void CPart::DrawSelection(QPainter* dc) const {
  if (!dc) return;
  const QPen pen = dc->pen();
  const QBrush brush = dc->brush();
  const CRect b = GetSymbolBounds();
  dc->setBrush(Qt::NoBrush);
  // The frame is drawn with the caller's pen. drawRect strokes one unit beyond the given width and
  // height, hence the -1, which puts the far lines just inside the right and bottom edges.
  dc->drawRect(QRect(b.left, b.top, b.right - b.left - 1, b.bottom - b.top - 1));
  // A pen of width 0 stays one pixel wide at any zoom. It serves the four corner handles, not the
  // frame above.
  dc->setPen(QPen(Qt::black, 0));
  for (const CPoint& c : {CPoint{b.left, b.top}, CPoint{b.right, b.top}, CPoint{b.left, b.bottom},
                          CPoint{b.right, b.bottom}})
    dc->drawRect(QRect(c.x - 2, c.y - 2, 3, 3));
  dc->setPen(pen);
  dc->setBrush(brush);
}

// The hit lies in a local symbol that is gone on return, so a clone is handed out. Null means that
// the symbol could not be prepared or that nothing was hit.
TGraphicObject* CPart::CloneGraphicAt(QPainter*, int x, int y) const {
  CSymbol symbol;
  if (!PrepareSymbol(symbol, nullptr, 0)) return nullptr;
  // A grid spacing of 32 gives 1 and one of 16 gives 0.5; the 32.0 keeps the division from
  // dropping the fraction.
  const double zoom = document_ ? document_->gridSpacing / 32.0 : 1.0;
  TGraphicObject* hit = symbol.HitTest(position.x, position.y, x, y, zoom);
  return hit ? static_cast<TGraphicObject*>(hit->Clone()) : nullptr;
}

// Checks symbol, model and part name in turn, and asks only where the name already has a database
// ID; 0 counts as one. The first No ends the store with false, without the later questions. If no
// name is taken, the result is true with no question at all.
bool CPart::ConfirmStore() const {
  CSymbol symbol;
  if (LoadSymbol(symbol) && SymbolNameToID(m_symbolname) >= 0) {
    constexpr const char* kAbort =
        "You can change the symbol name in the Edit Part dialog.  The store operation will be "
        "aborted.";
    // A changed name goes before changed contents, so a symbol with both gets the one question
    // about replacing.
    if (symbol.GetTitle() != symbol.GetStoredTitle()) {
      if (!AskOrAbort(
              WithName(
                  "The symbol name has changed from the original symbol name.\n  A symbol named %s "
                  "is already in the database.  Would you like to replace the existing symbol?",
                  m_symbolname),
              kAbort))
        return false;
    } else if (symbol.IsModified()) {
      if (!AskOrAbort("The symbol may have changed from the copy in the database.  Would you like "
                      "to overwrite "
                      "the existing symbol?",
                      kAbort))
        return false;
    }
  }
  if (m_behavior && SimModelNameToID(m_behavior->GetName()) >= 0) {
    constexpr const char* kAbort =
        "You can change the model name in the Edit Part dialog.  The store operation will be "
        "aborted.";
    // Same order as for the symbol: a model whose name differs from its original title gets the
    // replace question, and its mark is looked at when the names agree.
    if (m_behavior->GetName() != m_behavior->originalTitle) {
      if (!AskOrAbort(
              WithName(
                  "The model name has changed from the original model name.\n  A model named %s is "
                  "already in the database.  Would you like to replace the existing model?",
                  m_behavior->GetName()),
              kAbort))
        return false;
    } else if (m_behavior->IsMarked()) {
      if (!AskOrAbort("The model may have changed from the copy in the database.  Would you like "
                      "to overwrite "
                      "the existing model?",
                      kAbort))
        return false;
    }
  }
  if (DeviceNameToPartID(m_parttitle) >= 0) {
    constexpr const char* kAbort =
        "You can change the part name in the Edit Part dialog.  The store operation will be "
        "aborted.";
    // The name the part had in the library decides between the two questions; m_modified matters
    // when it is unchanged.
    if (m_parttitle != m_libraryPartName) {
      if (!AskOrAbort(
              WithName(
                  "The part name has changed from the original part name.\n  A part named %s is "
                  "already in the database.  Would you like to replace the existing part?",
                  m_parttitle),
              kAbort))
        return false;
    } else if (m_modified) {
      if (!AskOrAbort("The part may have changed from the copy in the database.  Would you like to "
                      "overwrite "
                      "the existing part?",
                      kAbort))
        return false;
    }
  }
  return true;
}

// The two results differ: ok tells whether the pins agree, the return value whether to go on. With
// ask, the first mismatch puts the question and returns its answer. With report, mismatches raise
// alerts and the walk goes on, so the return can be true with ok false.
bool CPart::CheckSymbolPins(const CBehavior* behavior, const CSymbol* symbol, bool& ok, bool ask,
                            bool report) const {
  ok = true;
  if (!behavior || !symbol) {
    ok = false;
    return false;
  }
  const auto symbolPins = static_cast<std::int16_t>(symbol->GetPinCount());
  const auto modelPins = static_cast<std::int16_t>(behavior->CountActivePins());
  // Only a surplus on the symbol's side counts here: 5 symbol pins against 4 active model pins
  // fail, 3 against 4 pass. A bus is exempt from this count, but not from the name check below.
  if (symbolPins > modelPins && !IsBus()) {
    ok = false;
    if (ask)
      return platform::Confirm(
          "More symbol pins than simulation model pins.  Are you sure that you want to replace the "
          "existing symbol "
          "for the part?");
    if (report) platform::Alert(WithName("Part: %s.  More symbol pins than model pins.", refName_));
  }
  for (CElementInList* e : m_partPins.Slots()) {
    const auto* pin = static_cast<const CMiniPartPin*>(e);
    // Inactive pins need no partner on the symbol, so they are passed over.
    if (!pin || !pin->m_active) continue;
    if (symbol->FindPin(pin->m_symbolPinName)) continue;
    ok = false;
    if (ask)
      return platform::Confirm(
          WithName("Simulation Pin named '%s' does not match any symbol pin.  Simulation model pin "
                   "names must match symbol "
                   "pin names for the part to be functional.  Are you sure that you want to "
                   "replace the existing symbol for "
                   "the part?",
                   pin->m_symbolPinName));
    if (report)
      platform::Alert(WithName("Simulation Pin named '%s' does not match any symbol pin.",
                               pin->m_symbolPinName));
  }
  return true;
}

// A symbol that cannot be loaded gives 0, the same as one without parameter fields.
int CPart::CountSymbolParameterFields() const {
  CSymbol symbol;
  return LoadSymbol(symbol) ? symbol.CountParameterFields() : 0;
}

}  // namespace skemora
