// Edit Part Display on the first picked part: its show choices and label fonts into the
// document's "Part Display Options" dialog and, on OK, back into the part and its symbol.
#include <memory>
#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentContext.h"
#include "skemora/PartDisplayChoices.h"
#include "skemora/PartTextFields.h"
#include "skemora/TTextField.h"
#include "skemora/UndoActions.h"

namespace skemora {

namespace {

using C = PartDisplayChoices;

// The part's own display choice behind each show box of the dialog.
constexpr PartDisplayChoice kChoiceOfBox[C::kShowCount] = {
    kUseX, kShowDevTitle, kShowPadNames, kShowPinNames, kShowValues, kShowStatic, kShowRefname};

// The text fields a label kind reaches: the symbol's for the names and the static texts, the
// part's own value fields for the values.
std::vector<TTextField*> LabelFields(const CPart& part, const CSymbol& symbol, int label) {
  // The pointers lead into the given symbol or into the part's own fields, so they must not
  // outlive either. An empty list means nothing carries this label kind.
  std::vector<TTextField*> fields;
  switch (label) {
    case C::kRefNameFont:
      // A symbol without a reference name field shows the name in its title field, so the title
      // stands in for it here.
      if (TTextField* t = CPart::FindRefNameField(symbol))
        fields.push_back(t);
      else if (TTextField* title = CPart::FindTitleField(symbol))
        fields.push_back(title);
      break;
    case C::kDeviceNameFont:
      // The title stands in for the device name just when the symbol has no reference name field
      // either. With a reference name field and no device name field the list stays empty, so the
      // title is left alone.
      if (TTextField* t = CPart::FindDevNameField(symbol))
        fields.push_back(t);
      else if (!CPart::FindRefNameField(symbol))
        if (TTextField* title = CPart::FindTitleField(symbol)) fields.push_back(title);
      break;
    case C::kStaticTextFont:
      // FindPlainField counts through the plain fields from 0 and gives null past the last one,
      // which ends the loop.
      for (int n = 0; TTextField* t = part.FindPlainField(symbol, n); ++n) fields.push_back(t);
      break;
    case C::kValuesFont:
      if (part.m_textFields)
        for (CElementInList* e : part.m_textFields->Slots())
          if (auto* t = dynamic_cast<TTextField*>(e);
              t && KindOfText(t->GetText()) == TextFieldKind::Value)
            fields.push_back(t);
      break;
    default:
      break;
  }
  return fields;
}

// The document's default font of a label kind.
OptionsFont DefaultFont(const CCktDoc& doc, int label) {
  // Font and colour come from the document's part fonts, while the point size is kept apart in
  // m_fonts and has to be copied for the same label kind.
  const PartTextFonts fonts = DocumentPartFonts(doc);
  OptionsFont f;
  switch (label) {
    case C::kRefNameFont:
      f.font = fonts.refName, f.color = fonts.refNameColour;
      f.pointSize = static_cast<std::int16_t>(doc.m_fonts.refName.pointSize);
      break;
    case C::kDeviceNameFont:
      f.font = fonts.devTitle, f.color = fonts.devTitleColour;
      f.pointSize = static_cast<std::int16_t>(doc.m_fonts.devTitle.pointSize);
      break;
    case C::kValuesFont:
      f.font = fonts.value, f.color = fonts.valueColour;
      f.pointSize = static_cast<std::int16_t>(doc.m_fonts.value.pointSize);
      break;
    default:
      f.font = fonts.partStatic, f.color = fonts.partStaticColour;
      f.pointSize = static_cast<std::int16_t>(doc.m_fonts.partStatic.pointSize);
      break;
  }
  return f;
}

// The count includes the part being edited, so 1 means that nobody else uses the symbol and 2 or
// more that it is shared.
int PartsUsingSymbol(const CCktDoc& doc, const std::string& name) {
  int count = 0;
  for (const CElementInList* e : doc.parts.Slots())
    if (e && e->IsPart() && static_cast<const CPart*>(e)->m_symbolname == name) ++count;
  return count;
}

}  // namespace

// Works on a local copy of the symbol and a set of choices. The part and the document change after
// the dialog is accepted, and the steps go into one undo command.
void CCircuitView::EditPickedPartDisplay() {
  CCktDoc* doc = GetDocument();
  CPart* part = FirstPickedPart();
  if (!doc || !part || !DocContext().partDisplayDialog) return;
  CSymbol symbol;
  const bool haveSymbol = part->LoadSymbol(symbol);

  PartDisplayChoices choices;
  for (int i = 0; i < C::kShowCount; ++i) {
    const PartDisplayChoice c = kChoiceOfBox[i];
    // Three states go to the dialog: kDefault when the part has no choice of its own, else 1 or 0
    // for its own show or hide.
    choices.show[i] = part->m_given[c] ? (part->m_show[c] ? 1 : 0) : C::kDefault;
  }
  for (int k = 0; k < C::kLabelCount; ++k) {
    choices.fonts[k] = DefaultFont(*doc, k);
    if (!haveSymbol) continue;
    const std::vector<TTextField*> fields = LabelFields(*part, symbol, k);
    // The first field speaks for its whole label kind; when it has no custom font, the dialog
    // shows the document's default.
    if (fields.empty() || !fields.front()->UsesCustomFont()) continue;
    const common::FontChoice& own = fields.front()->GetFontChoice();
    if (!own.logFont) continue;
    choices.fonts[k].font = *own.logFont;
    choices.fonts[k].color = own.color;
    choices.overrides[k] = 1;
  }

  if (!DocContext().partDisplayDialog(*doc, *part, choices)) return;

  CUndoCommand* command = doc->OpenUndoCommand("Edit Part Display");
  // Built before the part is touched, because it takes the state to go back to; its after state is
  // filled in at the end.
  auto display = std::make_unique<CUndoPartDisplay>(doc, *part);
  const CSymbol symbolBefore = symbol;
  InvalidateDirtyArea();
  for (int i = 0; i < C::kShowCount; ++i) {
    const PartDisplayChoice c = kChoiceOfBox[i];
    part->m_given[c] = choices.show[i] == C::kDefault ? 0 : 1;
    // Going back to the default clears the given mark and leaves the old m_show value in place,
    // where it has no say until the mark is set again.
    if (part->m_given[c]) part->m_show[c] = choices.show[i] ? 1 : 0;
  }
  if (haveSymbol) {
    for (int k = 0; k < C::kLabelCount; ++k) {
      const OptionsFont& f = choices.fonts[k];
      if (!choices.overrides[k]) {
        // For the values this reaches the part's own fields; for the other kinds it changes the
        // local symbol, which ReplaceSymbol hands to the document below.
        for (TTextField* t : LabelFields(*part, symbol, k)) t->SetUseCustomFont(0);
        continue;
      }
      switch (k) {
        case C::kRefNameFont:
          part->ApplyFontToRefName(symbol, f.font, f.color);
          break;
        case C::kDeviceNameFont:
          part->ApplyFontToDevName(symbol, f.font, f.color);
          break;
        case C::kStaticTextFont:
          part->ApplyFontToPlainFields(symbol, f.font, f.color);
          break;
        default:
          part->ApplyFontToParameterFields(f.font, f.color);
          break;
      }
    }
    // Only this part takes the changed symbol, under a free name, when others share it.
    if (choices.thisInstanceOnly && PartsUsingSymbol(*doc, part->m_symbolname) > 1) {
      // The free name is derived from the old one, so the part's own symbol name is switched last.
      // With two parts on one symbol the count is 2, and the other part keeps the old name and
      // look.
      const std::string name = doc->MakeFreeSymbolName(part->m_symbolname);
      symbol.SetTitle(name);
      doc->ReplaceSymbol(symbol);
      part->m_symbolname = name;
    } else {
      symbol.SetTitle(part->m_symbolname);
      doc->ReplaceSymbol(symbol);
    }
    if (command) command->Append(std::make_unique<CUndoChangeSymbol>(doc, symbolBefore, symbol));
  }
  // Taken after the show choices and the symbol name are final, so that redo brings back both.
  display->after = CUndoPartDisplay::StateOf(*part);
  if (command) command->Append(std::move(display));
  doc->SetModifiedFlag(true);
  InvalidateDirtyArea();
  viewport()->update();
}

}  // namespace skemora
