// The circuit text blocks of a part and of the title box.
#include <charconv>
#include <string>

#include "skemora/CBehavior.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CTitleBox.h"
#include "skemora/SexprTokens.h"
#include "skemora/TTextField.h"

namespace skemora {

// Writes a part and a title box as parenthesised text blocks, built up by string concatenation.
// Both writers emit their (prop key value) pairs first and end with the text field blocks, so
// fields nest inside the enclosing list. A part also writes its pins, and on the way refreshes
// their node names from the matching internal pins, so writing a part changes its state. Nothing
// here parses the text back; keys are literals, and string values pass through QuoteString.
SKEMORA_IMPLEMENT_CLASS(CTitleBox, "CPart")

namespace {

std::string Prop(const char* key, const std::string& text) {
  return std::string("(prop ") + key + " " + QuoteString(text) + ")";
}

// Numbers go out unquoted, unlike the string overload: Prop("rotation", 90) gives (prop rotation
// 90).
std::string Prop(const char* key, long long value) {
  return std::string("(prop ") + key + " " + std::to_string(value) + ")";
}

std::string TextFieldBlocks(const CMyObArray* fields) {
  std::string out;
  // A part without a field list contributes an empty string, so callers need no null test of their
  // own.
  if (!fields) return out;
  for (CElementInList* e : fields->Slots())
    if (e && e->IsTextField()) out += static_cast<TTextField*>(e)->WriteText();
  return out;
}

}  // namespace

std::string CPart::WriteText() {
  std::string out = "\n(part " + Prop("devtitle", m_devtitle) + " " +
                    Prop("parttitle", m_parttitle) + " " + Prop("refname", refName_) + " " +
                    Prop("refroot", m_refroot) + "  " + Prop("spicename", m_spicename) + " " +
                    Prop("uniquename", uniqueName_);
  out += " " + Prop("symbolname", m_symbolname);
  if (m_behavior)
    out += " " + Prop("modelname", m_behavior->title) + " " +
           Prop("modelRefName", m_behavior->refname) + " ";
  out += " " + Prop("partsPerPkg", m_partsPerPkg);
  struct Choice {
    const char* key;
    PartDisplayChoice choice;
  };
  static constexpr Choice kChoices[] = {
      {"showDevTitle", kShowDevTitle}, {"showPadNames", kShowPadNames},
      {"showPinNames", kShowPinNames}, {"showPinVertex", kShowPinVertex},
      {"showRefname", kShowRefname},   {"showStatic", kShowStatic},
      {"showValues", kShowValues},     {"UseX", kUseX}};
  // A display choice is written just when the part gave its own, so leaving the key out differs
  // from writing 0: without a given value, MakePass takes static text visibility from the
  // document.
  for (const Choice& c : kChoices)
    if (m_given[c.choice]) out += " " + Prop(c.key, m_show[c.choice]);
  out += Prop("category", m_category);
  out += Prop("description", m_description);
  out += Prop("manufacturer", m_manufacturer);
  out += Prop("keyword", m_keyword);
  out += Prop("familyname", m_familyname);
  if (!m_libraryName.empty()) out += Prop("libraryName", m_libraryName);
  // The five eagle properties stand or fall together on a non-empty m_eagleTitle.
  if (!m_eagleTitle.empty()) {
    out += Prop("eagleGroup", m_eagleGroup) + Prop("eagleLibrary", m_eagleLibrary) +
           Prop("eaglePackage", m_eaglePackage) + Prop("eagleTitle", m_eagleTitle) +
           Prop("eagleSheetNumber", m_eagleSheetNumber);
  }
  if (m_flipx) out += " (prop flipx true)";
  if (m_flipy) out += " (prop flipy true)";
  if (m_rotation) out += Prop("rotation", m_rotation);
  // The drawing scale Scale Symbol Size gave; without it the part came back at its first size,
  // its pins off the wire ends saved with them.
  if (m_scale != 1.0) {
    // to_chars picks the shortest digits that read back to the same double, whatever the locale;
    // 1.5 becomes "1.5". That form fits well within 32 characters, so the result needs no error
    // test.
    char number[32];
    const auto written = std::to_chars(number, number + sizeof number, m_scale);
    out += " (prop scale " + std::string(number, written.ptr) + ")";
  }
  if (m_isDevice) out += " (prop isDevice true)";
  out += Prop("orientation", m_orientation);
  out += " (prop topleft (point " + std::to_string(position.x) + " " + std::to_string(position.y) +
         "))";
  if (m_UseLibrarySubcircuit) out += " (prop UseLibrarySubcircuit true)";
  out += WritePinsAndFields();
  out += ")\n";
  return out;
}

std::string CPart::WritePinsAndFields() {
  std::string out;
  for (CElementInList* e : m_partPins.Slots()) {
    auto* pin = static_cast<CMiniPartPin*>(e);
    if (!pin) continue;
    // The pin name is tried first, the model pin name second. When neither finds an internal pin,
    // the pin is still written, with the node name it already had.
    const CIntPin* intPin = FindIntPinByPinName(pin->m_name);
    if (!intPin) intPin = FindIntPinByModelPin(pin->m_name);
    if (intPin) pin->m_nodeName = intPin->nodeName;
    out += pin->WriteText();
  }
  out += TextFieldBlocks(m_textFields);
  return out;
}

std::string CTitleBox::WriteText() {
  std::string out = "\n(titlebox ";
  out += " " + Prop("symbolname", m_symbolname);
  if (m_behavior) {
    out += m_behavior->GetText();
    // The model type text follows the behavior text, and is added for parameter sub-behaviors
    // alone.
    if (m_behavior->IsParamSubBehavior()) out += m_behavior->WriteModelTypeText();
  }
  out += TextFieldBlocks(m_textFields);
  out += ")\n";
  return out;
}

}  // namespace skemora
