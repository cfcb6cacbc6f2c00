// Drawing a part: a fresh prepared copy of its symbol with the part's texts and conditions at
// the part's place, the text fields beside a part turned a quarter, and the own fields kept in
// line with the symbol's bracketed texts.

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "common/ExpressionSyntax.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/PartsContext.h"
#include "skemora/TTextField.h"

namespace skemora {

namespace {

constexpr int kGridPitch = 96;
// Used to divide document coordinates before they are combined with text field boxes.
constexpr int kSymbolFactor = 3;  // document units per symbol unit
constexpr int kFieldPitch = 48;

// A setting given on the part wins even when it is off; the document's default counts only if the
// part has none.
bool ChoiceShown(const CPart& part, PartDisplayChoice choice, int documentDefault) {
  return part.m_given[choice] ? part.m_show[choice] != 0 : documentDefault != 0;
}

}  // namespace

// Works on a local symbol, so expanding macros, placing texts and applying conditions leave the
// part's stored symbol alone. Painting needs a loaded symbol and a painter, but the text layout is
// saved back at the end in either case.
void CPart::Draw(QPainter* dc, CCktDoc* doc, int mode, int pass) {
  CSymbol symbol;
  const bool loaded = PrepareSymbol(symbol, dc, pass);
  if (loaded && dc) {
    const CPoint at = GetTopLeft();
    QPainter::CompositionMode raster = QPainter::CompositionMode_SourceOver;
    bool paints = true;
    const bool markedPass = pass == 6 && GetMark();
    // A marked part in pass 6 is left out unless the document draws marked parts normally. The
    // raster operation used otherwise for pass 3 and modes 3 and 5 undoes itself: drawing the same
    // figure twice at one place restores the pixels.
    if (markedPass && !(doc && doc->drawMarkedNormally))
      paints = false;
    else if (!markedPass && (pass == 3 || mode == 3 || mode == 5))
      raster = QPainter::RasterOp_NotSourceXorDestination;
    // Macros are expanded first so that the layout works on the texts as they will be shown.
    ExpandTextMacros(symbol, true);
    LayOutTextFields(symbol);
    ApplyConditions(pass, symbol);
    if (mode != 10) symbol.SetMark(GetMark());
    // This overrides the mark set one line above; the second SetMark after painting puts the
    // part's mark back.
    if (pass == 1) symbol.SetMark(0);
    if (paints) {
      // The painter belongs to the caller, so its composition mode is remembered here and restored
      // after the part's own graphics.
      const QPainter::CompositionMode previous = dc->compositionMode();
      dc->setCompositionMode(raster);
      DrawNoModelPinMarks(dc, pass, mode);
      const bool pinNames = ChoiceShown(*this, kShowPinNames, doc ? doc->showPinNames : 0);
      const bool padNames = ChoiceShown(*this, kShowPadNames, doc ? doc->showPadNames : 0);
      if (!pinNames && !padNames)
        symbol.Draw(dc, at.x, at.y, kGridPitch, mode, pass);
      else
        symbol.DrawWithPinLabels(*this, dc, at.x, at.y, kGridPitch, mode, pass, pinNames, padNames);
      if (!IsPort()) DrawOwnGraphics(dc);
      dc->setCompositionMode(previous);
      // The fields' drawn rectangles are in document units once drawn; only a paint at rest
      // draws them all (a marked part's or a moving figure's texts are not drawn).
      const bool atRest = mode == 4 && pass != 3 && pass != 5 && pass != 6 && !GetMark();
      // Cleared only for a paint at rest, so that other passes leave the last full list of text
      // rectangles in place.
      if (atRest) m_drawnTexts.clear();
      for (TGraphicObject* g : atRest ? symbol.GetGraphics() : std::vector<TGraphicObject*>{}) {
        if (!g || g->GetShapeType() != kShapeTextField) continue;
        const auto& field = static_cast<const TTextField&>(*g);
        const CRect& d = field.GetDisplayRect();
        if (!field.IsShown() || field.GetDisplayText().empty() || d == kUnmeasured) continue;
        // Corners are put in order, since a drawn rectangle may run backwards: left 10 and right 4
        // are stored as 4 and 10.
        m_drawnTexts.push_back({CRect{std::min(d.left, d.right), std::min(d.top, d.bottom),
                                      std::max(d.left, d.right), std::max(d.top, d.bottom)},
                                RefersToPartParameter(field, this)});
      }
    }
    if (mode != 10) symbol.SetMark(GetMark());
  }
  if (m_textFields) symbol.SaveTextFieldLayout(*m_textFields);
}

// Draws the labels alone, under the same choices as Draw. They are checked before the symbol is
// prepared, which spares that work when both kinds are off.
void CPart::DrawPinNames(QPainter* dc, CCktDoc* doc, int mode, int pass) {
  if (!dc) return;
  const bool pinNames = ChoiceShown(*this, kShowPinNames, doc ? doc->showPinNames : 0);
  const bool padNames = ChoiceShown(*this, kShowPadNames, doc ? doc->showPadNames : 0);
  if (!pinNames && !padNames) return;
  CSymbol symbol;
  if (!PrepareSymbol(symbol, dc, pass)) return;
  const CPoint at = GetTopLeft();
  symbol.DrawPinLabels(*this, dc, at.x, at.y, kGridPitch, mode, pass, pinNames, padNames);
}

// Stacks the shown text fields to the right of a part whose turn puts them beside it, and
// otherwise returns each to its saved bounds.
void CPart::PlaceTextFieldsAfterTurn(QPainter* dc) {
  CSymbol symbol;
  PrepareSymbol(symbol, dc, 0);
  const CRect b = GetSymbolBounds();
  // Symbol bounds are in document units and field boxes in symbol units, hence the division.
  const int l = b.left / kSymbolFactor, t = b.top / kSymbolFactor;
  const int r = b.right / kSymbolFactor;
  (void)l;
  if (!m_textFields) return;
  const int legacy = symbol.GetLegacyRotation();
  // Decided by the part's rotation together with the symbol's legacy one: a quarter-turned part
  // with legacy 0 or 2700, or an unturned or half-turned one with legacy 900 or 2700.
  const bool beside = ((m_rotation == 1 || m_rotation == 3) && (legacy == 0 || legacy == 2700)) ||
                      ((m_rotation == 0 || m_rotation == 2) && (legacy == 900 || legacy == 2700));
  int y = 0;
  for (CElementInList* e : m_textFields->Slots()) {
    auto* field = dynamic_cast<TTextField*>(e);
    if (!field || !field->IsShown()) continue;
    if (beside) {
      const CRect box = field->GetBox();
      // The box's own left cancels out, so the new left is the symbol's width plus 8: bounds from
      // 300 to 600 give l = 100, r = 200 and a left of 108. Likewise the top becomes the symbol's
      // top relative to the part, plus y.
      const int dx = r - box.left - l + 8;
      const int dy = static_cast<int>(std::trunc(t - position.y / 3.0 - box.top + y));
      field->SetBounds(CRect{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy});
      // The old drawn rectangle no longer fits the moved box, so it is reset to unmeasured.
      field->SetDisplayRect(kUnmeasured);
      // Only shown fields get this far, so hidden ones leave no gap in the stack.
      y += kFieldPitch;
    } else {
      field->SetBounds(field->GetSavedBounds());
    }
  }
}

// Brings the part's own fields in line with the bracketed texts of its symbol. Own fields without
// a counterpart are not removed here; they are just left with the kept flag off.
void CPart::RefreshMacroFields() {
  CSymbol symbol;
  LoadSymbol(symbol);
  if (!m_textFields) m_textFields = new CMyObArray;
  // Clearing the flag on all fields first means that, after the loop below, it is set on exactly
  // those matched or added in this run.
  for (CElementInList* e : m_textFields->Slots())
    if (auto* t = dynamic_cast<TTextField*>(e)) t->SetKept(false);
  const bool turned = m_flipx || m_flipy || m_rotation != 0;
  for (TGraphicObject* g : symbol.GetGraphics()) {
    if (!g || g->GetShapeType() != kShapeTextField) continue;
    auto& field = *static_cast<TTextField*>(g);
    field.SetSavedBounds(field.GetBox());
    // On a turned or mirrored part the symbol's texts are hidden and the loop goes on at once, so
    // none of the own fields is flagged as kept.
    if (turned) {
      field.SetShown(false);
      continue;
    }
    const std::string& text = field.GetText();
    const std::size_t open = text.find('[');
    const std::size_t close = open == std::string::npos ? open : text.find(']', open);
    // A text needs a "[" with a "]" after it to count as a macro; plain texts and those with a
    // custom font are left as they are.
    if (close == std::string::npos || field.UsesCustomFont()) continue;
    field.SetShown(true);
    // Brackets around a plain number, as in "[5]", are no macro, so the text is hidden and gets no
    // own field.
    if (common::expressions::IsExpressionNumber(text.substr(open + 1, close - open - 1))) {
      field.SetShown(false);
      continue;
    }
    // The field is hidden but not skipped: it still gets or keeps its own counterpart below.
    if (text.find("value") != std::string::npos &&
        ((m_behavior && m_behavior->IsParamSubBehavior()) || IsPort()))
      field.SetShown(false);
    TTextField* own = nullptr;
    // Own fields are matched by their exact text, so running this again reuses the field and does
    // not add a second one.
    for (CElementInList* e : m_textFields->Slots())
      if (auto* t = dynamic_cast<TTextField*>(e); t && t->GetText() == text) {
        own = t;
        break;
      }
    if (!own) {
      own = static_cast<TTextField*>(field.Clone());
      m_textFields->AddElement(own);
    }
    own->SetKept(true);
  }
  if (document_ && !symbol.GetTitle().empty()) AddTableSymbol(*document_, symbol);
}

}  // namespace skemora
