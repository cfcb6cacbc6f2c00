// A part's text macros: the display texts of its symbol's text fields and of its own fields,
// made from the texts as written with the part's names, bus widths, parameter values and
// port value.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/CTransient.h"
#include "skemora/CValue.h"
#include "skemora/PartLiveValues.h"
#include "skemora/PartPackageBase.h"
#include "skemora/PartsContext.h"
#include "skemora/TTextField.h"

namespace skemora {

namespace {

// The first occurrence, not found beyond what a 16-bit position holds.
std::size_t Find(const std::string& w, const std::string& macro) {
  // npos is larger than 32767 as well, so one comparison covers both a missing macro and one that
  // lies too far in.
  const std::size_t p = w.find(macro);
  return p > 32767 ? std::string::npos : p;
}

std::string Printf(const char* format, long long a, long long b = 0) {
  char buffer[64];
  // Both numbers are passed even when the format uses one; surplus arguments are ignored. Two
  // 64-bit numbers and a colon fit in the buffer.
  std::snprintf(buffer, sizeof buffer, format, a, b);
  return buffer;
}

// One field's working texts: W searched (lower case at the start), T shown.
struct Working {
  // Positions found in w are applied to t, so the two must line up. They do at the start, because
  // ASCII lower-casing keeps the length. After a replacement w becomes a copy of t, and later
  // searches see the letters as written.
  std::string w;
  std::string t;
  bool Has(const char* macro) const { return Find(w, macro) != std::string::npos; }
  void Replace(const std::string& macro, const std::string& x) {
    const std::size_t p = Find(w, macro);
    if (p == std::string::npos) return;
    // Replaces the first occurrence alone: with t "R=[VALUE]" and x "5k" the macro is found at 2
    // and t becomes "R=5k". The min keeps substr from throwing when t is shorter than w.
    t = t.substr(0, p) + x + t.substr(std::min(t.size(), p + macro.size()));
    w = t;
  }
};

const char* WaveformWord(const CTransient& wave) {
  switch (wave.GetKind()) {
    case CTransient::kSinusoidal:
      return "SIN";
    case CTransient::kExponential:
      return "EXP";
    case CTransient::kPulse:
      return "PUL";
    case CTransient::kPiecewiseLinear:
      return "PWL";
    case CTransient::kSFFM:
      return "FM";
    default:
      return nullptr;
  }
}

// A source's waveform as its value shows it: the deck's function, its values as written
// ("PULSE(0 5 0 1n 1n 0.5m 1m)"); the kind's word when the waveform writes no function, and
// empty for a kind without one.
std::string WaveformText(const CTransient& wave) {
  std::string text;
  for (const char c : wave.GetSpiceText(nullptr)) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    // Runs of blanks shrink to one, and blanks at the start or after an opening parenthesis
    // vanish.
    if (blank && (text.empty() || text.back() == ' ' || text.back() == '(')) continue;
    // Removes the blank already stored before a parenthesis, so "PULSE (0 5 )" comes out as
    // "PULSE(0 5)".
    if ((c == ')' || c == '(') && !text.empty() && text.back() == ' ') text.pop_back();
    text += blank ? ' ' : c;
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (!text.empty()) return text;
  const char* word = WaveformWord(wave);
  return word ? word : std::string();
}

char StrengthLetter(int s) {
  switch (s) {
    case 1:
      return 'Z';
    case 2:
      return 'R';
    case 3:
    case 4:
      return 'S';
    default:
      return '?';
  }
}

}  // namespace

namespace {

// The settings of one walk over a set of fields, worked out once by MakePass. It refers to the
// part rather than copying it, so it must not outlive the part.
struct MacroPass {
  CPart& part;
  bool ownFields;
  bool staticShown;
  std::string devName;

  // Works from the text as written and stores the result as display text, so the macros survive
  // for the next expansion. Name macros come first and end the field; bus widths, parameters and
  // the port value follow in that order.
  void Expand(TTextField& field, bool setShown) {
    CCktDoc* doc = part.GetDocument();
    // This is the starting visibility; the macro steps below may override it, so it has to be set
    // before them.
    if (doc && setShown) field.SetShown(staticShown);
    if (field.GetText().empty()) return;
    Working m{platform::AsciiLower(field.GetText()), field.GetText()};
    // For a title box, the symbol's fields skip the name macros, while its own fields still go
    // through them.
    if (ownFields || !part.IsTitleBox()) {
      if (NameMacros(field, m)) {
        field.SetDisplayText(m.t);
        return;
      }
    }
    if (m.Has(".bits") || m.Has(".nbits")) BusWidth(field, m);
    // Without a behavior there are no parameters to look up, so words such as [value] stay in the
    // display text.
    CBehavior* b = part.GetBehavior();
    if (!b) {
      field.SetDisplayText(m.t);
      return;
    }
    const bool matched = Parameters(field, m, *b);
    if (!matched && m.Has("[value]") && (part.IsDigital() || part.IsPort()))
      PortField(field, m, *b);
    field.SetDisplayText(m.t);
  }

  // Title, reference name and device name; true when one ended the field.
  bool NameMacros(TTextField& field, Working& m) {
    // The tests run in the order title, refname, devname, and the first hit returns. In "[refname]
    // [devname]" just the first macro is replaced.
    const std::string deck = part.GetDeckName();
    if (m.Has("[title]")) {
      const bool ref = part.ShowsRefName(), dev = part.ShowsDevTitle();
      if (ref && dev) {
        field.SetShown(true);
        // With both names wanted, deck name "R1" and part title "1k" give "R1 (1k)". A missing
        // part title leaves the deck name alone, and a missing deck name falls back to the device
        // name. The alternate font flag records which of the two leads, and LayOutTextFields picks
        // the font by it.
        if (!deck.empty() && !part.m_parttitle.empty()) {
          m.Replace("[title]", deck + " (" + part.m_parttitle + ")");
          field.SetAlternateFont(true);
        } else if (!deck.empty()) {
          m.Replace("[title]", deck);
          field.SetAlternateFont(true);
        } else if (!devName.empty()) {
          m.Replace("[title]", devName);
          field.SetAlternateFont(false);
        } else {
          // With no name to insert, the macro stays in the text, in the lower-case form of w.
          m.t = m.w;
        }
      } else if (ref) {
        field.SetShown(true);
        field.SetAlternateFont(true);
        m.Replace("[title]", deck);
      } else if (dev) {
        field.SetShown(true);
        field.SetAlternateFont(false);
        m.Replace("[title]", devName);
      } else {
        field.SetShown(false);
        m.t = m.w;
      }
      return true;
    }
    if (m.Has("[refname]")) {
      field.SetShown(part.ShowsRefName());
      m.Replace("[refname]", deck);
      return true;
    }
    if (m.Has("[devname]")) {
      field.SetShown(part.ShowsDevTitle());
      m.Replace("[devname]", devName);
      return true;
    }
    return false;
  }

  // Replaces the whole text, not just the macro. For .nbits it shows the external pin's bit count,
  // for .bits the bit number or range.
  void BusWidth(TTextField& field, Working& m) {
    CCktDoc* doc = part.GetDocument();
    if ((part.IsDigital() || part.IsPort()) && doc)
      field.SetShown(doc->showPartValues || doc->showPartText);
    int wired = 0;
    if (part.GetIntPins())
      for (CElementInList* e : part.GetIntPins()->First().Slots())
        if (e && static_cast<CIntPin*>(e)->GetWire()) ++wired;
    // The pin name comes from the text as written, so its case is kept: "[D.bits]" loses its
    // bracket and everything from the dot on, leaving "D".
    std::string name = field.GetText();
    if (!name.empty() && name[0] == '[') name.erase(0, 1);
    if (const std::size_t dot = name.find('.'); dot != std::string::npos && dot > 0)
      name.resize(dot);
    const CExtPin* first = part.GetExtPin(0);
    // Without an external pin 0 the text stays as it was. Otherwise pin 0 also serves when no pin
    // bears the name.
    if (!first) return;
    const CExtPin* e = part.FindExtPin(name);
    if (!e) e = first;
    const int count = e->intPinCount, index = e->firstIntPin;
    if (m.Has("nbits")) {
      // A width appears from two wired internal pins upward; with fewer the text is empty.
      m.t = wired > 1 ? Printf("%lld", count) : std::string();
    } else if (count == 0 || wired == 0) {
      m.t.clear();
    } else {
      // On a bus, the pins of the first external pin are subtracted. With 8 of them, index 8 and
      // count 4 show "0:3"; on another part, index 4 and count 4 show "4:7".
      const int lo = part.IsBus() ? index - first->intPinCount : index;
      m.t = count == 1 ? Printf("%lld", lo) : Printf("%lld:%lld", lo, lo + count - 1);
    }
    m.w = m.t;
  }

  // The bracketed words of W that name parameters; true when one matched.
  bool Parameters(TTextField& field, Working& m, CBehavior& b) {
    bool matched = false;
    bool placeholder = false;
    // An unknown word moves the search to the next bracket. After a replacement it restarts at the
    // beginning, because the inserted text has shifted the positions. A bracket without a closing
    // partner ends the scan.
    for (std::size_t open = m.w.find('['); open != std::string::npos && !placeholder;) {
      const std::size_t close = m.w.find(']', open + 1);
      if (close == std::string::npos) break;
      const std::string n = m.w.substr(open + 1, close - open - 1);
      const CValue* v = n.empty() ? nullptr : b.FindParamValue(n);
      const bool sourceLevel = n == "dc" && (b.IsVoltageSource() || b.IsCurrentSource());
      // A value with a negative parameter index counts as unknown, apart from "dc" on a voltage or
      // current source.
      if ((!v || v->GetParamIndex() < 0) && !sourceLevel) {
        open = m.w.find('[', open + 1);
        continue;
      }
      // A source's level is its own value when no device value holds it.
      const std::string text = v ? v->GetText() : b.GetParamValueText(n);
      m.Replace("[" + n + "]", text);
      // An empty value blanks the whole field, so no label is left standing without its number.
      if (text.empty()) m.t.clear(), m.w.clear();
      matched = true;
      // A resistance, capacitance or inductance of exactly "1" that has a tolerance and a process
      // model is shown by the model's own value instead. The search word becomes "[res]", "[cap]"
      // or "[ind]", the scan ends, and the lookup after the loop fills it in. If that lookup
      // fails, the text with "1" remains.
      const char* processName = n == "resistance"    ? "[res]"
                                : n == "capacitance" ? "[cap]"
                                : n == "inductance"  ? "[ind]"
                                                     : nullptr;
      if (processName && v && text == "1" &&
          (!v->GetTolerance().empty() || !v->GetLotTolerance().empty()) && b.GetProcessModel()) {
        m.w = processName;
        matched = false;
        placeholder = true;
      }
      if (sourceLevel)
        if (const auto* source = dynamic_cast<const CSourceBehavior*>(&b))
          if (const CTransient* wave = source->GetTransient()) {
            // A constant waveform shows its level at time zero, formatted by CValue like the
            // parameter values. Others show their function text; when that is empty, the text
            // inserted above stays.
            if (wave->GetKind() == CTransient::kConstant) {
              CValue real(kTypeReal, 0);
              real.SetReal(wave->ValueAt(0.0));
              m.t = real.GetText();
            } else if (std::string text = WaveformText(*wave); !text.empty()) {
              m.t = std::move(text);
            }
            m.w = m.t;
          }
      field.SetShown(part.ShowsValues());
      open = m.w.find('[');
    }
    if (placeholder) {
      // Strips the brackets from the word set in the loop: "[res]" becomes "res".
      const std::string n = m.w.substr(1, m.w.size() - 2);
      if (const CValue* v = b.FindParamValue(n)) {
        m.t = v->GetText();
        m.w = m.t;
        matched = true;
        field.SetShown(part.ShowsValues());
      }
    }
    return matched;
  }

  void PortField(TTextField& field, Working& m, const CBehavior& b) {
    // Visibility is set before the early returns, so it applies even when no port value is
    // available.
    if (CCktDoc* doc = part.GetDocument()) field.SetShown(doc->showPartValues || doc->showPartText);
    if (!b.IsPortModel() || !Parts().portValue) return;
    const std::optional<PortValue> port = Parts().portValue(b);
    if (!port) return;
    // An inverted port shows the complement within its pin count: with 4 pins, 5 becomes 15 - 5 =
    // 10. Clamping the count to 63 keeps the shift below the word width.
    std::int64_t v = port->value;
    const int s = b.ReadsPort() ? port->strength : 0;
    // Computed unsigned: a 63-bit port's mask does not fit a signed word's arithmetic.
    if (port->inverted)
      v = static_cast<std::int64_t>(
          ((std::uint64_t{1} << std::clamp(port->pinCount, 0, 63)) - 1) - static_cast<std::uint64_t>(v));
    // Just the low 32 bits are shown: all ones print as FFFFFFFF in hexadecimal and as -1 in
    // decimal.
    const auto low = static_cast<std::uint32_t>(v);
    char buffer[32];
    if (port->hexadecimal)
      std::snprintf(buffer, sizeof buffer, "%X", low);
    else
      std::snprintf(buffer, sizeof buffer, "%i", static_cast<std::int32_t>(low));
    m.t = buffer;
    // The strength letter is added for strengths other than 3 and 4 when the model does not drive
    // the port: value 5 at strength 2 shows "5,R".
    if (!(s == 3 || s == 4 || b.DrivesPort())) m.t += std::string(",") + StrengthLetter(s);
  }
};

MacroPass MakePass(CPart& part, bool ownFields) {
  CCktDoc* doc = part.GetDocument();
  // Static text shows on a title box. Elsewhere the part's given choice outranks the document's
  // showPartText, and with neither it is hidden.
  bool staticShown =
      part.IsTitleBox() ||
      (part.m_given[kShowStatic] ? part.m_show[kShowStatic] != 0 : doc && doc->showPartText != 0);
  std::string devName = part.m_parttitle;
  // The device title comes from the package when there is one of this type; a null or different
  // package leaves the part title in place.
  if (const auto* package = dynamic_cast<const CPartPackageBase*>(part.m_partPackage))
    devName = package->GetDeviceTitle();
  return MacroPass{part, ownFields, staticShown, devName};
}

}  // namespace

void CPart::ExpandTextMacros(CSymbol& symbol, bool setShown) {
  // Passing false for ownFields is what exempts a title box's symbol from the name macros.
  MacroPass pass = MakePass(*this, false);
  for (TGraphicObject* g : symbol.GetGraphics())
    if (g && g->GetShapeType() == kShapeTextField)
      pass.Expand(*static_cast<TTextField*>(g), setShown);
}

void CPart::ExpandOwnTextMacros() {
  if (!m_textFields) return;
  MacroPass pass = MakePass(*this, true);
  // Own fields get their visibility reset on each call, since setShown is passed as true here.
  for (CElementInList* e : m_textFields->Slots())
    if (auto* t = dynamic_cast<TTextField*>(e)) pass.Expand(*t, true);
}

}  // namespace skemora
