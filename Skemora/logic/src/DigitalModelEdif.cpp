// The EDIF netlist pieces of the digital models (declared in CDigitalModel.h and TModelPin.h).
#include <string>
#include <string_view>

#include "skemora/CDigitalModel.h"
#include "skemora/CPart.h"
#include "skemora/DigitalModelTypes.h"
#include "skemora/ModelContext.h"
#include "skemora/SexprTokens.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TModelPin.h"

namespace skemora {

namespace {

const std::string& Separator() { return Context().netlistLineTerminator; }

// "(property <name> <text>)" and S when the value is given.
void AddGivenProperty(std::string& out, std::string_view name, const CValue& value,
                      std::string_view gap = " ") {
  // A value that was not given leaves no trace, not even an empty property.
  if (!value.IsGiven()) return;
  out += "(property ";
  out += name;
  out += gap;
  out += value.GetText();
  out += ")";
  out += Separator();
}

void AddFlag(std::string& out, bool set, std::string_view name) {
  if (!set) return;
  out += "(property ";
  out += name;
  out += ")";
  out += Separator();
}

}  // namespace

// Builds one port block. Only direction 1 writes delays, and only those given: an output whose one
// given delay is tplhtyp with the text 10n writes "(property tplhtyp  10n)". A direction other
// than 0 or 1 gets no direction line.
std::string TModelPin::GetEdifPortText() const {
  const std::string& s = Separator();
  std::string out = "(port " + MakeEdifString(name) + s;
  if (direction == 0) out += "(Direction In)" + s;
  if (direction == 1) {
    out += "(Direction Out)" + s;
    // Two blanks after each name.
    for (const auto& [key, value] :
         {std::pair<const char*, const CValue*>{"tplhmax", &delays.riseMax},
          {"tplhtyp", &delays.riseTyp},
          {"tplhmin", &delays.riseMin},
          {"tphlmax", &delays.fallMax},
          {"tphltyp", &delays.fallTyp},
          {"tphlmin", &delays.fallMin},
          {"tplh", &delays.riseTime},
          {"tphl", &delays.fallTime}})
      AddGivenProperty(out, key, *value, "  ");
  }
  AddFlag(out, isInverted != 0, "inverted");
  AddFlag(out, isDynamic != 0, "dynamic");
  AddFlag(out, isTriState != 0, "triState");
  AddFlag(out, isOpenCollector != 0, "openCollector");
  // Tests the valid mark itself, not IsGiven as the delays do.
  if (initialValue.valid) out += "(property IC  " + initialValue.GetText() + ")" + s;
  out += ") " + s;
  return out;
}

// Declares the cell that WriteEdifInstance refers to. Any non-zero direction counts as an output
// here, while GetEdifPortText tells 0 and 1 apart.
void CDigitalModel::WriteEdifCell(std::string& out) const {
  out += "\t\t(cell " + EdifNameDefinition(EdifCellName()) + " (cellType GENERIC)\n";
  out += "\t\t\t(view viewnamedefault (viewtype NETLIST)\n";
  out += "\t\t\t\t(interface\n";
  for (int i = 0; i < GetModelPinCount(); ++i) {
    const CBehPin* pin = GetModelPin(i);
    if (!pin) continue;
    out += "\t\t\t\t\t(port " + EdifNameDefinition(pin->name) +
           (pin->direction != 0 ? " (direction OUTPUT))\n" : " (direction INPUT))\n");
  }
  // Closes interface, view and cell in that order.
  out += "\t\t\t\t)))\n";
}

// The view name and EdifCellName() must agree with what WriteEdifCell writes, or the reference
// finds no cell. The last line closes viewRef and instance.
void CDigitalModel::WriteEdifInstance(std::string& out) const {
  out += "\t\t\t\t\t(instance " + EdifNameDefinition(EdifInstanceName()) +
         " (viewRef viewnamedefault\n";
  out += "\t\t\t\t\t\t(cellRef " + EdifIdentifier(EdifCellName()) + " (libraryRef tarnwick))\n";
  out += "\t\t\t\t\t\t))\n";
}

std::string CDigitalModel::GetEdifInstanceText(std::string_view prefix) const {
  const std::string& s = Separator();
  const CPart* owner = GetPart();
  // A bus part has no instance, so the caller gets an empty text.
  if (owner && owner->IsBus()) return {};
  const std::string reference = EdifReference();
  // The cell name falls back in steps: the type name of the class, then edifName, then the part's
  // reference name, and the model's own refname when there is no part.
  std::string cell = DigitalModelTypeName(classID);
  if (cell.empty()) cell = edifName;
  if (cell.empty()) cell = owner ? owner->GetRefName() : refname;

  std::string out = "(instance " + MakeEdifString(std::string(prefix) + reference) + s;
  out += "(cellRef " + MakeEdifString(cell) + ")" + s;
  out += "(Interface " + s;
  for (int i = 0; i < GetModelPinCount(); ++i)
    if (const auto* pin = dynamic_cast<const TModelPin*>(GetModelPin(i)))
      out += pin->GetEdifPortText();
  out += ")" + s;
  out += GetEdifProperties();
  out += ")" + s;
  return out;
}

// Outside a subcircuit the section letter tells the sections of one part apart: part U1 with
// section B gives U1B. A subcircuit's model, or one without a part, goes by its own refname.
std::string CDigitalModel::EdifReference() const {
  const CPart* owner = GetPart();
  if (owner && !owner->IsSubcircuit()) return owner->GetRefName() + owner->m_sectionLetter;
  return refname;
}

std::string CDigitalModel::GetEdifProperties() const {
  std::string out;
  if (!libraryName.empty())
    out += "(property library " + MakeEdifString(libraryName) + ")" + Separator();
  AppendEdifProperty(out, "capIn", CapIn);
  AppendEdifProperty(out, "CPD", CPD);
  AppendEdifProperty(out, "Iih", Iih);
  AppendEdifProperty(out, "Iil", Iil);
  AppendEdifProperty(out, "Ioh", Ioh);
  AppendEdifProperty(out, "Iol", Iol);
  AppendEdifProperty(out, "staticI", staticI);
  return out;
}

// Gives the derived classes access to the file-local helper, with its rule that only given values
// are written.
void CDigitalModel::AppendEdifProperty(std::string& out, std::string_view name,
                                       const CValue& value) {
  AddGivenProperty(out, name, value);
}

// The minimum pulse width is not written.
std::string TDynDevModel::GetEdifProperties() const {
  // The common properties come first, then the clocked ones.
  std::string out = CDigitalModel::GetEdifProperties();
  AppendEdifProperty(out, "setup", setupTime);
  AppendEdifProperty(out, "hold", holdTime);
  AppendEdifProperty(out, "maxFreq", maxFrequency);
  return out;
}

}  // namespace skemora
