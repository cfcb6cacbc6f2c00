// What the exchange of designs with layout and capture programs asks of a placed part: the
// imported pin map, the offered footprint, the value line and add command of the layout
// program's schematic script, and the part tests behind them.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CSymbol.h"
#include "skemora/DesignExchangeText.h"
#include "skemora/EngineeringNumbers.h"
#include "skemora/PartsContext.h"
#include "skemora/SectionLetters.h"

namespace skemora {

namespace {

// Used in two ways: as the language key for package aliases, and as the word
// WriteEagleSchematicPart looks for, case-sensitively, in an instance's description before it
// shifts a gate name.
constexpr const char* kLanguage = "Eagle";
constexpr const char* kCaption = "skemora_test";

std::string Underscored(std::string text) {
  std::replace(text.begin(), text.end(), ' ', '_');
  return text;
}

// Digits only: "12" passes, while "", "-1" and "1.5" do not. The cast to unsigned char is needed
// because isdigit is undefined for negative char values.
bool IsNumber(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

// The gate name of a group text, moved on by g: "A" gives the g-th letter after it, "3" the
// number g after it, "-3" the number g before it; a prefix "/", "\", "@" or "G$" stays.
std::string ShiftedGate(const std::string& group, int g) {
  // The prefix is peeled off in a fixed order, slash, then "@", then "G$", and put back in front
  // of the shifted rest. With g = 2, "G$1" splits into "G$" and "1" and comes back as "G$3".
  std::string work = group, prefix;
  if (!work.empty() && (work[0] == '/' || work[0] == '\\')) {
    prefix += work[0];
    work.erase(0, 1);
  }
  if (!work.empty() && work[0] == '@') {
    prefix += work[0];
    work.erase(0, 1);
  }
  if (work.rfind("G$", 0) == 0) {
    prefix += "G$";
    work.erase(0, 2);
  }
  // A text that is nothing but prefix has no letter or number to move, so it is returned as it
  // came.
  if (work.empty()) return group;
  const auto first = static_cast<unsigned char>(work[0]);
  if (std::isalpha(first)) return prefix + SectionIndexToLetter(SectionLetterToIndex(work) + g);
  if (std::isdigit(first)) return prefix + std::to_string(std::atoi(work.c_str()) + g);
  // atoi keeps the minus sign, so taking g away moves further from zero: "-3" with g = 2 gives
  // "-5".
  if (work[0] == '-' && work.size() > 1 && std::isdigit(static_cast<unsigned char>(work[1])))
    return prefix + std::to_string(std::atoi(work.c_str()) - g);
  return group;
}

}  // namespace

// The part's own choice of value parameter goes before the one its model names. An empty result
// stands for no name, no model or no such parameter, and GetValueLine relies on that to write
// nothing.
std::string CPart::GetValueText() const {
  const std::string name = !m_valueParamName.empty()
                               ? m_valueParamName
                               : (m_behavior ? m_behavior->GetValueName() : std::string());
  if (name.empty()) return {};
  const CValue* value = GetParamValue(name);
  return value ? value->GetText() : std::string();
}

// Applies a list of pairs, part pin to model pin, to the part's pins. Each pair stands alone: one
// that cannot be resolved is skipped and the pins it meant keep their earlier mapping.
void CPart::ApplyModelPinMap() {
  m_cadstarPinMap = std::string(platform::Trim(m_cadstarPinMap));
  std::vector<std::string> keys, values;
  ParsePinPairs(m_cadstarPinMap, keys, values);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    CMiniPartPin* partPin = FindPartPinByName(keys[i]);
    // A name match wins over a position, so a pin really named "3" is found first. Only without
    // one does "3" mean the third pin, which is element 2.
    if (!partPin && IsNumber(keys[i])) {
      const long position = std::strtol(keys[i].c_str(), nullptr, 10);
      // The range is tested while the number is still a long; a huge text that strtol clamps to
      // the largest long therefore fails here and never reaches the cast to int.
      if (position >= 1 && position <= m_partPins.GetSize())
        partPin = m_partPins.GetElement(static_cast<int>(position - 1));
    }
    CBehPin* modelPin = FindModelPin(values[i]);
    if (!partPin || !modelPin || !m_behavior) continue;
    // Index and name are written together so that both keep pointing at the same model pin.
    partPin->m_modelPinIndex = m_behavior->pins.IndexOf(modelPin);
    partPin->m_modelPinName = values[i];
  }
}

// Offers to swap the footprint for the one Eagle names. The offered package is deleted on each
// path that turns it down after loading, and handed to the instance when the user agrees.
void CPart::AskEaglePackage(const std::string& eaglePackage) {
  auto* instance = dynamic_cast<CPartPackage*>(m_partPackage);
  CPackage* current = instance ? instance->GetPackage() : nullptr;
  if (!current) return;
  // Equal names, ignoring case, need no question, but only if the current package has no Eagle
  // alias. With an alias the names may agree and the lookup still goes on.
  if (!current->HasAliasForLanguage(kLanguage) &&
      platform::IEquals(current->GetName(), eaglePackage))
    return;
  if (!Parts().eaglePackage) return;
  auto* offered = dynamic_cast<CPackage*>(Parts().eaglePackage(eaglePackage));
  if (!offered) return;
  // A package with another pin count is dropped before the user is asked, since the existing pins
  // could not be carried over one to one.
  if (offered->m_nPins != current->m_nPins) {
    offered->Delete();
    return;
  }
  const std::string shownName = m_packagename.empty() ? current->GetName() : m_packagename;
  const std::string question = platform::FormatC(
      "Part: %s/%s.  Eagle's package is %s.  Zantrax's package is: %s.  Use Eagle's package?",
      GetRefName().c_str(), m_parttitle.c_str(), eaglePackage.c_str(), shownName.c_str());
  // Any answer other than Yes, closing the box included, counts as a refusal.
  if (platform::ShowMessage(question, kCaption, platform::Buttons::YesNo,
                            platform::Icon::Question) != platform::Answer::Yes) {
    offered->Delete();
    return;
  }
  // The footprint and both stored package names change together, so the instance and the part go
  // on naming the package that is really in use.
  instance->SetFootprint(offered);
  instance->m_packageName = eaglePackage;
  m_packagename = eaglePackage;
}

// The value line and the add command both take the element name from here, so they refer to the
// same element. Spaces become underscores: an instance titled "U 1" gives "U_1", and a part R1
// without an instance gives "Dummy_R1".
std::string CPart::GetEagleElementName() const {
  const auto* instance = dynamic_cast<const CPartPackage*>(m_partPackage);
  return Underscored(instance ? instance->GetTitle() : "Dummy_" + GetRefName());
}

// Parts other than resistors, capacitors and inductors, and those without a value text, give an
// empty string, so a caller can append the result without testing it.
std::string CPart::GetValueLine() const {
  if (!IsResistor() && !IsCapacitor() && !IsInductor()) return {};
  const std::string value = GetValueText();
  if (value.empty()) return {};
  return "Value " + ScriptWord(GetEagleElementName()) + " " + ScriptWord(value) + ";\n";
}

// Either a symbol name starting with "PWR" or pins that are all shared will do. One unshared pin
// settles it as false, and a part with no pins is not common, which is what the flag any is for.
bool CPart::IsCommonGate() const {
  if (m_symbolname.rfind("PWR", 0) == 0) return true;
  bool any = false;
  for (CElementInList* e : m_partPins.Slots()) {
    const auto* pin = static_cast<const CMiniPartPin*>(e);
    if (!pin) continue;
    if (!pin->m_isShared) return false;
    any = true;
  }
  return any;
}

// Weaker than IsCommonGate: one shared pin is enough, but sharing counts only when the instance
// holds more than one part slot.
bool CPart::HasSharedPins() const {
  const auto* instance = dynamic_cast<const CPartPackage*>(m_partPackage);
  if (!instance || instance->Parts().size() <= 1) return false;
  for (CElementInList* e : m_partPins.Slots())
    if (e && static_cast<const CMiniPartPin*>(e)->m_isShared) return true;
  return false;
}

// The drawn bounds must lie wholly inside the page; touching an edge still counts as inside.
bool CPart::IsOnPage(const CRect& page) const {
  const CRect b = GetDrawBounds();
  return b.left >= page.left && b.right <= page.right && b.top >= page.top &&
         b.bottom <= page.bottom;
}

// Settles library, gate, name and place in turn and then builds the command. On the way it stores
// what it found in m_eagleLibrary, m_eagleGroup and m_sectionLetter, so a second call starts from
// those values and not from a fresh part.
std::string CPart::WriteEagleSchematicPart(int r, int g) {
  auto* instance = dynamic_cast<CPartPackage*>(m_partPackage);
  const CPackage* package = instance ? instance->GetPackage() : nullptr;
  if (package && package->HasAliasForLanguage(kLanguage)) {
    std::string alias;
    package->FindAlias(kLanguage, alias, m_eagleLibrary, "", -1);
  }
  // The part's own description is split only if it holds a ":" or ";". Its library fills a gap and
  // never replaces one already set, whereas its group does replace the stored group.
  if (m_description.find_first_of(":;") != std::string::npos)
    if (const std::optional<DeviceTextParts> own = SplitEagleDeviceText(m_description)) {
      if (m_eagleLibrary.empty()) m_eagleLibrary = own->library;
      if (own->group) m_eagleGroup = *own->group;
    }
  std::string instanceGroup;
  // The instance's group is a fallback for a part that has none, and it is kept in a local so that
  // it is not stored as the part's own.
  if (m_eagleGroup.empty() && instance)
    if (const std::optional<DeviceTextParts> shared = SplitEagleDeviceText(instance->m_description))
      if (shared->group) instanceGroup = *shared->group;
  if (!instanceGroup.empty()) {
    // Each gate of the instance its own name: the parts of the same title before this one.
    g = 0;
    // Stopping at this part counts just the equal titles before it. For the third of three parts
    // with one title g becomes 2, so a shared group "A" gives gate "C".
    for (const CPart* other : instance->Parts()) {
      if (other == this) break;
      if (other && platform::IEquals(other->m_parttitle, m_parttitle)) ++g;
    }
  }
  // With no library known, one is named after the parts library, with a different prefix for parts
  // that have no named package.
  if (m_eagleLibrary.empty())
    m_eagleLibrary =
        (package && !package->GetName().empty() ? "qv_parts_" : "qv_parts_nopkgs_") + m_libraryName;
  m_eagleLibrary = std::string(platform::TrimLeft(m_eagleLibrary));
  // The search can start at index 1 because leading blanks are already trimmed; on an empty string
  // it simply finds nothing.
  if (m_eagleLibrary.find(' ', 1) != std::string::npos)
    m_eagleLibrary = Underscored(m_eagleLibrary);

  const std::string name = GetEagleElementName();
  const std::string title =
      Underscored(!m_eagleTitle.empty() && instance ? m_eagleTitle : m_parttitle);
  const ScriptRotation turn = ScriptRotationOf(m_rotation, m_flipx != 0, m_flipy != 0);

  CSymbol symbol;
  CPoint centre{0, 0}, symbolCorner{0, 0};
  // If the symbol can be neither prepared nor loaded, centre and corner stay at zero and the part
  // is placed by its pins alone. The texts are removed before measuring so that they have no say
  // in the centre.
  if (PrepareSymbol(symbol, nullptr, 0) || LoadSymbol(symbol)) {
    symbol.RemoveTextFields();
    centre = symbol.GetCenter();
    symbolCorner = symbol.GetPinCorner();
  }
  CPoint pins = GetPinsOrigin();
  // An x this far beyond the part's position marks a missing pin origin, and the part's own
  // position takes its place.
  if (pins.x - position.x >= kNoPinOrigin) pins = position;
  const int spacing = document_ ? document_->gridSpacing : 96;
  const ScriptPoint at = ScriptPlacement(pins, centre, symbolCorner, spacing, r, turn);

  const std::string group = !m_eagleGroup.empty() ? m_eagleGroup : instanceGroup;
  // A shifted gate name needs both the word "Eagle" in the instance's description and a group.
  // Otherwise a common gate gets the common section once g is above 0, and in the remaining cases
  // the section letter stays as it was.
  if (instance && instance->m_description.find(kLanguage) != std::string::npos && !group.empty())
    m_sectionLetter = ShiftedGate(group, g);
  else if (g > 0 && IsCommonGate())
    m_sectionLetter = kCommonSection;

  const std::string point = platform::FormatC("(%.2f %.2f);\n", at.x, at.y);
  const std::string device = ScriptWord(title) + "@" + ScriptWord(m_eagleLibrary);
  std::string text;
  // The first part of an instance adds the device and later parts invoke further gates of it by
  // the same element name, so the first part's text must come earlier in the script. The gate is
  // named in the add only when there is more than one slot.
  if (instance && !instance->Parts().empty() && instance->Parts().front() == this) {
    if (instance->GetSlotCount() > 1)
      text = "add " + ScriptQuoted(name) + " " + ScriptQuoted(m_sectionLetter) + " " + device +
             "  " + turn.text + " " + point;
    else
      text = "add " + ScriptQuoted(name) + " " + device + " " + turn.text + " " + point;
  } else if (instance) {
    text = "invoke " + ScriptQuoted(name) + " " + ScriptQuoted(m_sectionLetter) + " " + turn.text +
           " " + point;
  } else {
    text = "add " + ScriptQuoted(name) + " " + device + " " + turn.text + " " + point;
  }
  // The point already ends its line, so this newline leaves a blank line after each command.
  return text + "\n";
}

// Takes a value and a tolerance for the parameters that carry the part's value. Models that are
// neither resistor, capacitor nor inductor take part only as parametric ones, with whichever of R
// and C they have; for others the list stays empty and nothing is set.
void CPart::SetValueFromEagle(const std::string& value, const std::string& tolerance,
                                 bool ask) {
  if (!m_behavior) return;
  std::vector<const char*> names;
  if (IsResistor())
    names = {"Resistance"};
  else if (IsCapacitor())
    names = {"Capacitance"};
  else if (IsInductor())
    names = {"Inductance"};
  else if (m_behavior->IsParamSubBehavior())
    for (const char* name : {"R", "C"})
      if (m_behavior->HasParam(name)) names.push_back(name);
  if (!m_behavior->GetDocument()) m_behavior->SetDocument(document_);
  // A value that is no number (an Eagle value naming the database part) is no value to take.
  const std::string_view trimmed = platform::Trim(value);
  // Only the first character decides: "10k", ".5" and "-3" are taken as numbers, "LM358" is not.
  const bool number = !trimmed.empty() && (std::isdigit(static_cast<unsigned char>(trimmed[0])) ||
                                           trimmed[0] == '.' || trimmed[0] == '+' ||
                                           trimmed[0] == '-');
  for (const char* name : names) {
    if (number) {
      const std::string current = m_behavior->GetParamValueText(name);
      bool same = platform::IEquals(current, value);
      // Texts that differ may still mean the same amount, such as "1k" and "1000", so both are
      // compared as numbers. If either cannot be parsed they count as different.
      if (!same) {
        bool badNew = false, badOld = false;
        const double now = ParsedNumberToDouble(ParseSpiceNumber(current, &badOld));
        const double wanted = ParsedNumberToDouble(ParseSpiceNumber(value, &badNew));
        same = !badNew && !badOld && now == wanted;
      }
      // An equal value is written without a question, which takes over the incoming spelling. The
      // question comes only for a real change with ask set.
      if (same || !ask ||
          platform::Confirm(platform::FormatC("Part %s.  Current value %s.  Incoming Value %s.  "
                                              "Replace current value with Incoming?",
                                              GetRefName().c_str(), current.c_str(),
                                              value.c_str()),
                            kCaption))
        m_behavior->SetParamValue(name, value);
    }
    // Independent of the value: the tolerance is set even if the value was no number or the user
    // kept the old one.
    if (!tolerance.empty()) m_behavior->SetTolerance(name, tolerance);
  }
}

}  // namespace skemora
