// A part's text fields: their kinds, document fonts, escapements and colours, the value
// fields the part copies from its symbol, the fonts of Edit Part Display, the hit test of
// the own fields and the legacy display-choice block.
#include <cmath>
#include <string>

#include "common/ExpressionSyntax.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CSymbol.h"
#include "skemora/PartTextFields.h"
#include "skemora/PartsContext.h"
#include "skemora/SymbolTextSettings.h"
#include "skemora/TTextField.h"

namespace skemora {

namespace {

// Sorts text fields by the bracketed macro they hold, then finds, fonts, copies, measures and
// draws them. Two sets of fields run through the code: those among a symbol's graphics and the
// part's own list, m_textFields, which CollectValueFields fills with clones of the symbol's value
// fields. KindOfText decides which document font and escapement LayOutTextFields gives a field.
// The drawing methods expand the macros first, since measuring and drawing follow the display
// texts and visibility that expansion sets. Fields in both sets are changed in place.
constexpr double kTextScale = 8.0;

bool Has(const std::string& lower, const char* what) {
  return lower.find(what) != std::string::npos;
}

std::string Lower(std::string_view text) { return platform::AsciiLower(std::string(text)); }

template <class F>
void ForEachTextField(const CSymbol& symbol, F f) {
  for (TGraphicObject* g : symbol.GetGraphics())
    if (g && g->GetShapeType() == kShapeTextField) f(*static_cast<TTextField*>(g));
}

TTextField* FirstHolding(const CSymbol& symbol, const char* macro) {
  TTextField* found = nullptr;
  // The visitor cannot stop the walk early, so the test on found is what keeps the first match
  // from being replaced by a later one.
  ForEachTextField(symbol, [&](TTextField& t) {
    if (!found && Has(Lower(t.GetText()), macro)) found = &t;
  });
  return found;
}

// True for RefName, DevName, DevTitle and Title, the kinds whose text NameEscapement keeps from
// standing upside down.
bool IsNameKind(TextFieldKind kind) {
  return kind != TextFieldKind::Value && kind != TextFieldKind::Plain;
}

// Cuts toward zero, so heights of either sign shrink alike: -61.6 becomes -61 and 61.6 becomes 61.
int Truncated(double v) { return static_cast<int>(std::trunc(v)); }

// The text between the first "[" and the first "]" after it; empty when there is none.
std::string BracketedWord(const std::string& text) {
  const std::size_t open = text.find('[');
  if (open == std::string::npos) return {};
  const std::size_t close = text.find(']', open);
  if (close == std::string::npos) return {};
  return text.substr(open + 1, close - open - 1);
}

bool IsBracketed(const std::string& text) {
  // The closing bracket must come after the opening one: "]a[" is not bracketed. "[]" is, although
  // BracketedWord returns an empty word for it.
  const std::size_t open = text.find('[');
  return open != std::string::npos && text.find(']', open) != std::string::npos;
}

void SetFieldFont(TTextField& t, const common::LogFont& font, std::uint32_t colour) {
  // Both calls are needed: LayOutTextFields honours a field's own font when the use flag is set
  // and a font is stored.
  t.SetUseCustomFont(1);
  t.SetCustomFont(font, colour);
}

}  // namespace

TextFieldKind KindOfText(std::string_view text) {
  // Matching ignores ASCII case, and the order of tests settles mixed texts: "[RefName] [value]"
  // is RefName. "[devtitle]" does not match "[title]", because the bracket is part of the searched
  // word. Other bracketed words give Value, and text without a bracket pair gives Plain.
  const std::string lower = Lower(text);
  if (Has(lower, "[refname]")) return TextFieldKind::RefName;
  if (Has(lower, "[devname]")) return TextFieldKind::DevName;
  if (Has(lower, "[devtitle]")) return TextFieldKind::DevTitle;
  if (Has(lower, "[title]")) return TextFieldKind::Title;
  if (IsBracketed(lower)) return TextFieldKind::Value;
  return TextFieldKind::Plain;
}

PartTextFonts DocumentPartFonts(const CCktDoc& doc) {
  // An installed partTextFonts hook wins when it returns a result. With no hook, or an empty
  // result, the fonts come from the shared symbol text settings and the colours from the document.
  if (Parts().partTextFonts)
    if (auto fonts = Parts().partTextFonts(&doc)) return *fonts;
  const SymbolTextSettings& s = SymbolText();
  PartTextFonts f;
  f.refName = s.refNameFont;
  f.refNameColour = doc.m_refnameColor;
  f.devTitle = s.defaultTextFont;
  f.devTitleColour = doc.m_devTitleColor;
  f.value = s.valueFont;
  f.valueColour = doc.m_valueColor;
  f.partStatic = s.partStaticFont;
  f.partStaticColour = doc.m_partStaticColor;
  f.titleBox = s.defaultTextFont;
  f.titleBoxColour = doc.m_freeTextColor;
  return f;
}

std::string ConvertToCrLf(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A line feed already preceded by a carriage return is left alone, so converting twice changes
    // nothing: "a\nb\r\n" becomes "a\r\nb\r\n". A lone carriage return passes through unchanged.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

TTextField* CPart::FindRefNameField(const CSymbol& symbol) {
  return FirstHolding(symbol, "[refname]");
}

TTextField* CPart::FindDevNameField(const CSymbol& symbol) {
  return FirstHolding(symbol, "[devname]");
}

TTextField* CPart::FindTitleField(const CSymbol& symbol) { return FirstHolding(symbol, "[title]"); }

// n counts from zero over the fields that are neither name macros nor references to a part
// parameter; a bracketed word that names no parameter still counts. With too few such fields, or a
// negative n, the result is null.
TTextField* CPart::FindPlainField(const CSymbol& symbol, int n) const {
  TTextField* found = nullptr;
  ForEachTextField(symbol, [&](TTextField& t) {
    if (found) return;
    const std::string lower = Lower(t.GetText());
    if (Has(lower, "[refname]") || Has(lower, "[title]") || Has(lower, "[devname]") ||
        Has(lower, "[devtitle]") || RefersToPartParameter(t, this))
      return;
    // The countdown runs just for fields that passed the tests above, so skipped fields do not use
    // up an index.
    if (n-- == 0) found = &t;
  });
  return found;
}

TTextField* CPart::FindTextFieldAt(QPainter*, int x, int y) const {
  TTextField* found = nullptr;
  if (!m_textFields) return nullptr;
  for (CElementInList* e : m_textFields->Slots()) {
    auto* t = dynamic_cast<TTextField*>(e);
    if (!t) continue;
    const CRect& r = t->GetDisplayRect();
    // Left and top edges are inside, right and bottom outside, so touching rectangles do not both
    // claim a point. The loop goes on after a hit: where fields overlap, the later one in the list
    // wins, which is also the one drawn last.
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) found = t;
  }
  return found;
}

void CPart::ApplyFontToRefName(CSymbol& symbol, const common::LogFont& font, std::uint32_t colour) {
  TTextField* t = FindRefNameField(symbol);
  // A symbol without [refname] may show the reference name through [title], so that field takes
  // the font instead.
  if (!t) t = FindTitleField(symbol);
  if (t) SetFieldFont(*t, font, colour);
}

void CPart::ApplyFontToDevName(CSymbol& symbol, const common::LogFont& font, std::uint32_t colour) {
  TTextField* t = FindDevNameField(symbol);
  // The [title] field stands in for the device name just when the symbol has no [refname] field.
  // In a symbol with [title] alone, this method and ApplyFontToRefName reach the same field, and
  // the later call decides its font.
  if (!t && !FindRefNameField(symbol)) t = FindTitleField(symbol);
  if (t) SetFieldFont(*t, font, colour);
}

void CPart::ApplyFontToPlainFields(CSymbol& symbol, const common::LogFont& font, std::uint32_t colour) {
  ForEachTextField(symbol, [&](TTextField& t) {
    const TextFieldKind kind = KindOfText(t.GetText());
    // Value fields pass this test too, provided their word names no part parameter; parameter
    // fields get their font from ApplyFontToParameterFields.
    if (IsNameKind(kind) || RefersToPartParameter(t, this)) return;
    SetFieldFont(t, font, colour);
  });
}

void CPart::ApplyFontToParameterFields(const common::LogFont& font, std::uint32_t colour) {
  if (!m_textFields) return;
  for (CElementInList* e : m_textFields->Slots())
    if (auto* t = dynamic_cast<TTextField*>(e); t && RefersToPartParameter(*t, this))
      SetFieldFont(*t, font, colour);
}

namespace {

// Escapement of the name kinds: never upside down, quarter turns read from below.
int NameEscapement(int s) {
  // Angles are in tenths of a degree. Outside the half and quarter turns the sign flips, so 450
  // gives -450.
  if (s == 1800) return 0;
  if (s == 900 || s == 2700) return 900;
  return -(s % 3600);
}

}  // namespace

// Works on a freshly prepared symbol: fonts that belong to the symbol's fields are scaled in
// place, so a second pass over the same symbol would enlarge them again, 10 to 80 and then to 640.
// Without a document the fonts struct stays at its defaults and kindFont uses the default text
// font.
void CPart::LayOutTextFields(CSymbol& symbol) {
  const bool titleBox = IsTitleBox();
  const PartTextFonts fonts = document_ ? DocumentPartFonts(*document_) : PartTextFonts{};
  auto kindFont = [&](TTextField& t) {
    const int a = t.GetRotation();
    const TextFieldKind kind = KindOfText(t.GetText());
    common::LogFont font;
    std::uint32_t colour = t.GetColor();
    int escapement = 0;
    if (!titleBox && kind != TextFieldKind::Plain) {
      // C++ keeps the sign of the dividend in a remainder, so a negative orientation needs 3600
      // added: -900 becomes 2700. The result is stored back into the part and is what WriteText
      // later saves.
      int m = m_orientation % 3600;
      if (m < 0) m += 3600;
      m_orientation = static_cast<std::int16_t>(m);
    }
    // The view keeps a part's quarter turns, 0 to 3, in m_orientation, and the prepared symbol
    // is already turned by them: the fields' angles carry the turn. Only an orientation in
    // tenths of a degree adds to a field's angle.
    const int m = m_orientation >= 0 && m_orientation <= 3 ? 0 : m_orientation;
    const int s = m + a;
    if (!document_) {
      font = SymbolText().defaultTextFont;
      // Without a document the field keeps its own colour. Plain and title box texts follow the
      // field's angle, the other kinds the part's orientation.
      escapement = (titleBox || kind == TextFieldKind::Plain) ? -(a % 3600) : -(m % 3600);
    } else if (titleBox) {
      font = fonts.titleBox;
      colour = fonts.titleBoxColour;
      // The order of the tests matters: a shown half-turned text goes level before the part's
      // orientation is considered, and an orientation of 2700 then outranks the field's own angle.
      escapement = (t.IsShown() && a == 1800) ? 0 : m == 2700 ? 900 : a == 900 ? 900 : -(a % 3600);
    } else {
      switch (kind) {
        case TextFieldKind::RefName:
          font = fonts.refName, colour = fonts.refNameColour;
          break;
        case TextFieldKind::Title:
          // This flag is set by NameMacros according to whether [title] shows the reference or the
          // device name, so the font follows the flag's state from the last macro expansion.
          if (t.UsesAlternateFont())
            font = fonts.refName, colour = fonts.refNameColour;
          else
            font = fonts.devTitle, colour = fonts.devTitleColour;
          break;
        case TextFieldKind::DevName:
        case TextFieldKind::DevTitle:
          font = fonts.devTitle, colour = fonts.devTitleColour;
          break;
        case TextFieldKind::Value:
          font = fonts.value, colour = fonts.valueColour;
          break;
        case TextFieldKind::Plain:
          font = fonts.partStatic, colour = fonts.partStaticColour;
          break;
      }
      if (IsNameKind(kind))
        escapement = NameEscapement(s);
      else if (kind == TextFieldKind::Value)
        escapement = s == 1800 ? 0 : -(s % 3600);
      else
        escapement = (t.IsShown() && s == 1800) ? 0 : -(s % 3600);
    }
    // Scaling goes in two truncated steps: a height of -11 becomes -88, and with m_scale 0.7 then
    // -61.6, stored as -61.
    font.height = Truncated(Truncated(font.height * kTextScale) * m_scale);
    font.width = Truncated(Truncated(font.width * kTextScale) * m_scale);
    font.escapement = escapement;
    t.SetCustomFont(font, colour);
  };
  ForEachTextField(symbol, [&](TTextField& t) {
    common::LogFont* own = t.GetFontChoice().logFont.get();
    if (t.UsesCustomFont() && own) {
      own->height = Truncated(own->height * kTextScale);
      own->width = Truncated(own->width * kTextScale);
      const int a = t.GetRotation();
      // A field's own font takes the angle without a sign change: 900 stays 900, while 1800 goes
      // level and 2700 becomes 900.
      own->escapement = a == 1800 ? 0 : a == 2700 ? 900 : a;
    } else {
      kindFont(t);
    }
  });
  if (!m_textFields) return;
  // Own fields that carry a custom font are passed over entirely, so their stored size and angle
  // stay as they are.
  for (CElementInList* e : m_textFields->Slots())
    if (auto* t = dynamic_cast<TTextField*>(e);
        t && !(t->UsesCustomFont() && t->GetFontChoice().logFont))
      kindFont(*t);
}

void CPart::CollectValueFields(CSymbol& symbol, bool show) {
  // The list is created on first use, so the loops and the AddElement below can rely on it.
  if (!m_textFields) m_textFields = new CMyObArray;
  // The marks are cleared first and set again for fields the symbol still has. A field whose text
  // no longer occurs there ends up unmarked; this method itself removes nothing.
  for (CElementInList* e : m_textFields->Slots())
    if (auto* t = dynamic_cast<TTextField*>(e)) t->SetKept(false);
  const bool turned = m_flipx || m_flipy || m_rotation != 0;
  ForEachTextField(symbol, [&](TTextField& t) {
    t.SetSavedBounds(t.GetBox());
    // The box has already been saved at this point, for turned parts as well. On a flipped or
    // rotated part no field is copied, and the cleared marks stay cleared.
    if (turned) return;
    const std::string& text = t.GetText();
    if (!IsBracketed(text) || t.GetRotation() != 0) return;
    t.SetShown(show);
    // A number in brackets is shown whatever show says, and is not copied into the part's own
    // list.
    if (common::expressions::IsExpressionNumber(BracketedWord(text))) {
      t.SetShown(true);
      return;
    }
    if ((IsMeter() || IsPort()) && text.find("value") != std::string::npos) t.SetShown(true);
    // An existing field with exactly the same text is kept as it is, with its own font and place.
    // Clones join the list at once, so two symbol fields with equal text share one own field.
    for (CElementInList* e : m_textFields->Slots())
      if (auto* own = dynamic_cast<TTextField*>(e); own && own->GetText() == text) {
        own->SetKept(true);
        return;
      }
    // The clone is taken after the visibility was set above, so it starts with that visibility.
    auto* copy = static_cast<TTextField*>(t.Clone());
    copy->SetKept(true);
    m_textFields->AddElement(copy);
  });
}

void CPart::DrawSymbolAndTexts(CSymbol& symbol, QPainter* dc, bool) {
  // Expansion comes before the painter test, so a call with a null dc still refreshes display
  // texts and visibility.
  ExpandTextMacros(symbol, true);
  ExpandOwnTextMacros();
  if (!dc) return;
  symbol.Draw(dc, position.x, position.y, 96, 4, 0);
  if (!m_textFields) return;
  for (CElementInList* e : m_textFields->Slots())
    if (auto* t = dynamic_cast<TTextField*>(e)) {
      t->SetSymbolName(m_symbolname);
      // Measuring precedes the visibility test, so hidden fields get measured too. The symbol was
      // drawn earlier, which puts these texts on top of it.
      t->MeasureText(dc, 0);
      if (t->IsShown()) t->Draw(4, dc);
    }
}

void CPart::ApplySymbolTexts(CSymbol& symbol, QPainter* dc, bool show) {
  // Collecting must come first: the fields it clones are then expanded, measured and drawn in this
  // same call. The symbol's own graphics are not drawn here.
  CollectValueFields(symbol, show);
  ExpandTextMacros(symbol, show);
  ExpandOwnTextMacros();
  if (!dc || !m_textFields) return;
  for (CElementInList* e : m_textFields->Slots())
    if (auto* t = dynamic_cast<TTextField*>(e)) {
      t->SetSymbolName(m_symbolname);
      t->MeasureText(dc, 0);
      if (t->IsShown()) t->Draw(4, dc);
    }
}

void CPart::MeasureTextFields(QPainter* dc, bool) {
  CSymbol symbol;
  // Without a document, or when the symbol fails to load, the fields keep their previous
  // measurements.
  if (!document_ || !LoadSymbol(symbol)) return;
  ExpandTextMacros(symbol, true);
  ExpandOwnTextMacros();
  if (!m_textFields) return;
  for (CElementInList* e : m_textFields->Slots())
    if (auto* t = dynamic_cast<TTextField*>(e)) {
      t->SetSymbolName(m_symbolname);
      t->MeasureText(dc, 0);
    }
}

void CPart::ReadDisplayChoices(platform::Archive& ar, std::uint32_t schema) {
  // Archives up to schema 152 hold no such block; reading here would consume the data that
  // follows.
  if (schema <= 152) return;
  static constexpr PartDisplayChoice kValueOrder[] = {kShowPinNames,  kShowPadNames, kShowValues,
                                                      kShowRefname,   kShowStatic,   kShowDevTitle,
                                                      kShowPinVertex, kUseX};
  // The given flags are stored in a different order from the values. The fourth value belongs to
  // kShowRefname but the fourth flag to kShowStatic, and the sixth pair is kShowDevTitle against
  // kShowRefname, so one table cannot serve both.
  static constexpr PartDisplayChoice kGivenOrder[] = {kShowPinNames,  kShowPadNames, kShowValues,
                                                      kShowStatic,    kShowDevTitle, kShowRefname,
                                                      kShowPinVertex, kUseX};
  int values[kDisplayChoiceCount];
  int given[kDisplayChoiceCount];
  for (int& v : values) v = ar.ReadLong();
  // These four longs are discarded, but they must be read for the flags after them to come from
  // the right place.
  for (int k = 0; k < 4; ++k) ar.ReadLong();
  for (int& g : given) g = ar.ReadLong();
  for (int k = 0; k < kDisplayChoiceCount; ++k) {
    m_show[kValueOrder[k]] = values[k];
    m_given[kGivenOrder[k]] = given[k];
  }
}

}  // namespace skemora
