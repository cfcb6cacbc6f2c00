/*
 * Turns parts and packages into command scripts for Eagle, and can also take pin types for a
 * symbol from a part that uses it. A device script is built in a fixed order: symbols the device
 * needs first, then its header, its gates, its package and one Connect command that ties gate pins
 * to pads. The part passed in is also the working state: names get underscores, groups are
 * rewritten and symbol names may change, so a caller should not expect its part back as it was.
 * Oddities in the part are written to g_errorLog while the script continues. KettrinContext also
 * supplies the Eagle package map and the flag that keeps the shared op-amp symbol from being
 * written twice.
 */
#include "kettrin/EagleScripts.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <ostream>
#include <set>
#include <string_view>
#include <vector>

#include "common/PartSets.h"
#include "common/PartsRecordSets.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CSymbol.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/SymbolGraphics.h"
#include "kettrin/SymbolOutput.h"
#include "kettrin/SymbolStore.h"
#include "platform/DbCondition.h"
#include "platform/Text.h"
#include "skemora/CChangingString.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPin.h"
#include "skemora/DesignExchangeText.h"
#include "skemora/CSymbolTemplate.h"

namespace kettrin {
namespace {

using skemora::CPackage;
using skemora::CPartPin;
using skemora::CPartTemplate;

constexpr double kHalfPitch = 2.54;
constexpr double kPinPitch = 5.08;
constexpr double kGateStep = 25.4;
constexpr double kGateX = -5.08;
constexpr double kPinLineWidth = 0.1524;
constexpr double kPinLineLength = 2.54;
// The key for a package's alias and pad names; GetPreferredAlias, GetPadName and RemapPadName must
// all get the same one, or names and pads would come from different sets.
constexpr const char* kEagle = "Eagle";

// Formats in two passes: the first only measures, the second writes into a buffer one byte larger
// for the terminator, which is then cut off. A format error (negative length) gives an empty
// string. Strings must be passed as c_str(), since the values go through C varargs.
std::string Printf(const char* format, auto... values) {
  const int n = std::snprintf(nullptr, 0, format, values...);
  std::string out(static_cast<std::size_t>(std::max(n, 0)) + 1, '\0');
  std::snprintf(out.data(), out.size(), format, values...);
  out.resize(static_cast<std::size_t>(std::max(n, 0)));
  return out;
}

void Log(const std::string& line) { KettrinContext::Get().g_errorLog.push_back(line); }

// The cast to unsigned char matters here and in Upper: a negative char passed to tolower or
// toupper is undefined behaviour.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
std::string Trimmed(const std::string& text) { return std::string(platform::Trim(text)); }
std::string Replaced(std::string text, char from, char to) {
  std::replace(text.begin(), text.end(), from, to);
  return text;
}
void Underscore(std::string& text) { std::replace(text.begin(), text.end(), ' ', '_'); }
// A name inside a comment line: a line break in it would begin a command.
std::string OneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

// Both spellings in any case must pass, because groups arrive here as stored, in capitals from
// WriteEagleDeviceScript, or as the "Com" set by WriteCommonSymbol.
bool IsShared(const std::string& group) {
  return platform::IEquals(group, "Com") || platform::IEquals(group, "Common");
}

// Slots of partPins can be empty, so loops go through this list rather than the slots. The
// pointers still belong to the part; the list is a snapshot and must not outlive it.
std::vector<CPartPin*> PinsOf(const CPartTemplate& part) {
  std::vector<CPartPin*> pins;
  for (int i = 0; i < part.partPins.GetSize(); ++i)
    if (CPartPin* pin = part.partPins.GetAt(i)) pins.push_back(pin);
  return pins;
}

// The highest section index of the pins' groups (-1 without pins).
int HighestSection(const CPartTemplate& part) {
  int highest = -1;
  for (const CPartPin* pin : PinsOf(part)) {
    // A group that is not one character long, such as "" or "COM", counts as section 0; "C" gives
    // 2.
    int index = 0;
    if (pin->m_group.size() == 1) {
      const char c = pin->m_group[0];
      index = c < 'A' ? c - 'a' : c - 'A';
    }
    highest = std::max(highest, index);
  }
  return highest;
}

// The name of the attached symbol wins over the part's own symbolName text; SetSymbolName writes
// both so that they do not drift apart.
std::string SymbolNameOf(const CPartTemplate& part) {
  return part.GetSymbol() ? part.GetSymbol()->GetName() : part.symbolName;
}
void SetSymbolName(CPartTemplate& part, const std::string& name) {
  if (part.GetSymbol()) part.GetSymbol()->SetName(name);
  part.symbolName = name;
}

// The sections a part (or sub-part) covers; 0 sections per package counts as one.
int SectionsOf(const CPartTemplate& part) { return std::max(part.partsPerPackage, 1); }

// Names reach the script as ScriptWord and ScriptQuoted write them: no name ends a command.
void WriteDeviceHeader(CPartTemplate& part, skemora::CChangingString& text, const char* editFormat) {
  // The underscores go into the part itself, not just into the text, so the gate lines and log
  // messages that follow the header use the same device name.
  Underscore(part.deviceName);
  text.Append(Printf(editFormat, skemora::ScriptWord(part.deviceName + ".dev").c_str()));
  Underscore(part.refRoot);
  text.Append("Prefix " + skemora::ScriptQuoted(part.refRoot) + ";\n");
  text.Append("Description " +
              skemora::ScriptQuoted(part.description + ".  Category: " + part.category +
                                    "  Manufacturer: " + part.manufacturer) +
              ";\n");
  text.Append("Value Off;\n");
  std::string symbolName = SymbolNameOf(part);
  Underscore(symbolName);
  SetSymbolName(part, symbolName);
}

// Only logs. Pins in groups A and B give a highest index of 1, so partsPerPackage is expected to
// be 2.
void CheckSections(const CPartTemplate& part, int highest) {
  if (part.partsPerPackage == 0) Log(Printf("Part %s\tpartsPerPkg == 0.", part.deviceName.c_str()));
  if (part.partsPerPackage != highest + 1)
    Log(Printf("Part %s\tpartsPerPkg (%d) != highestGroup+1 (%d).", part.deviceName.c_str(), part.partsPerPackage,
               highest + 1));
}

// Two supply pin names and the ready-made symbol that can carry them as the shared gate.
struct PowerKind {
  const char* first;
  const char* second;
  const char* symbol;
};
constexpr PowerKind kPowerKinds[] = {
    {"+vs", "-vs", "opamp_common"}, {"vcc", "gnd", "digpwr_common"}, {"vss", "vdd", "digvssvdd_common"}};

// The pin's own name counts only when it has no symbol pin name; otherwise the symbol pin name
// alone decides.
bool HasPinNamed(const CPartTemplate& part, const char* name) {
  for (const CPartPin* pin : PinsOf(part))
    if (platform::IEquals(pin->m_symbolPinName, name) ||
        (pin->m_symbolPinName.empty() && platform::IEquals(pin->m_name, name)))
      return true;
  return false;
}

// The direction word of a shared pin of the device's own common symbol.
std::string SharedPinDirection(const std::string& type) {
  const std::string code = Upper(type);
  if (code == "IO") return "I/O";
  if (code == "TRI") return "OUT";
  for (const char* power : {"GND", "VCC", "VSS", "VDD", "PWR+", "PWR-"})
    if (code == power) return "PWR";
  for (const char* plain : {"IN", "OUT", "OC", "HIZ"})
    if (code == plain) return plain;
  return "PAS";
}

// Gathers the shared pins and those that have pads but no symbol pin into one symbol, in a single
// column with a short line at each pin.
void WriteCommonSymbol(CPartTemplate& part, skemora::CChangingString& text) {
  // The name the shared gate will use, so the two agree also for a name with blanks.
  text.Append("Edit " + skemora::ScriptWord(Replaced(part.deviceName, ' ', '_') + "_common.sym") + ";\n");
  std::vector<CPartPin*> shared;
  for (CPartPin* pin : PinsOf(part))
    if (IsShared(pin->m_group) || (!pin->m_packagePins.empty() && pin->m_symbolPinName.empty()))
      shared.push_back(pin);
  // Half the pin count, rounded up, shifts the column down around the origin: three pins give m =
  // 2 and y values of -5.08, 0 and 5.08. Duplicates count in m, but k advances only for pins
  // written.
  const int m = (static_cast<int>(shared.size()) + 1) / 2;
  std::set<std::string> written;
  int k = 0;
  for (CPartPin* pin : shared) {
    const std::string& name = pin->m_symbolPinName.empty() ? pin->m_name : pin->m_symbolPinName;
    // Names are compared without case, and a repeated one is skipped before its group is changed
    // or a position is used up.
    if (!written.insert("'" + Upper(name) + "'").second) continue;
    // Moves pads without a symbol pin into the shared group too, so that the Connect step treats
    // them like the other shared pins.
    pin->m_group = "Com";
    const double y = EagleNumber(kPinPitch * k - kHalfPitch * m);
    text.Append(Printf("Pin %s %s None Point R0 Pad 0 (0 %.2f);\n", skemora::ScriptQuoted(name).c_str(),
                       SharedPinDirection(pin->m_type).c_str(), y));
    text.Append(Printf("Wire  %.4f (%.2f %.2f) (%.2f %.2f);\n", kPinLineWidth, 0.0, y, kPinLineLength, y));
    ++k;
  }
}

// The shared pins leave the section symbol with the line that leads to each.
void RemoveSharedPinsFromSymbol(CPartTemplate& part) {
  skemora::CSymbolTemplate* symbol = part.GetSymbol();
  if (!symbol) return;
  for (const CPartPin* pin : PinsOf(part)) {
    if (!IsShared(pin->m_group)) continue;
    skemora::TGraphicObject* symbolPin = part.FindSymbolPin(pin->m_symbolPinName);
    if (!symbolPin) continue;
    // Copied before the pin leaves the symbol, because the search for its line still needs the
    // position afterwards.
    const skemora::CPoint at = symbolPin->GetPoint1();
    symbol->RemoveObject(symbolPin);
    for (const auto& object : symbol->Objects())
      if (object && object->IsLine() && (object->GetPoint1() == at || object->GetPoint2() == at)) {
        symbol->RemoveObject(object.get());
        // The removal changes the list being walked, so the loop must end here; at most one line
        // goes per pin.
        break;
      }
  }
  // The symbol now differs from the one known by its old name, so it gets a name of its own for
  // this device.
  SetSymbolName(part, part.deviceName + "_symbol");
}

void WriteSharedOpAmpSymbolOnce(skemora::CChangingString& text) {
  KettrinContext& context = KettrinContext::Get();
  if (context.eagleOpAmpSymbolWritten) return;
  glyfedx::CSymbolTemplate symbol;
  if (RestoreDBByName(symbol, kSharedOpAmpSymbolName)) AppendEagleScript(symbol, text);
  // Set even when the symbol could not be restored, so later devices in the same context do not
  // try again.
  context.eagleOpAmpSymbolWritten = true;
}

// Takes the first name that is not blank: the Eagle alias, the part's package name, then the
// package's own name. library is assigned only when there is an alias; otherwise it keeps the
// caller's value.
std::string EaglePackageName(const CPartTemplate& part, const CPackage& package, std::string& library) {
  std::string name;
  if (const skemora::CPackageAlias* alias = package.GetPreferredAlias(kEagle)) {
    name = alias->m_alias;
    library = alias->m_pcbLibrary;
  }
  if (Trimmed(name).empty()) name = part.packageName;
  if (Trimmed(name).empty()) name = package.m_name;
  name = Trimmed(name);
  Underscore(name);
  return name;
}

// put receives each finished line, which lets one routine serve both a stream and a text buffer.
// first precedes the opening Edit line only. The package's stored name is trimmed in place.
void WritePackageLines(CPackage& package, std::string_view first, auto&& put) {
  std::string name;
  if (const skemora::CPackageAlias* alias = package.GetPreferredAlias(kEagle)) name = Trimmed(alias->m_alias);
  package.m_name = Trimmed(package.m_name);
  if (name.empty()) name = package.m_name;
  Underscore(name);
  put(std::string(first) + "Edit " + skemora::ScriptWord(name + ".pac") + ";\n");
  // Gives the package's own name, which may differ from the alias used in the Edit line.
  put("# qv package: " + OneLine(package.m_name) + "\n");
  for (int i = 0; i < package.m_nPins; ++i) {
    const std::string number = std::to_string(i + 1);
    const std::string pad = Trimmed(package.GetPadName(kEagle, i, "", ""));
    // Pads are stacked downwards from the origin: index 0 at 0, index 2 at -5.08.
    put(Printf("Pad %s Octagon 1.6002 (0 %.2f);\n", skemora::ScriptQuoted(pad).c_str(), EagleNumber(i * -kHalfPitch)));
    put("# qv pin: " + number + "\n");
  }
}

}  // namespace

// The lookup in eaglePackageMap succeeds only for keys of this exact form. "DIL08 " with
// "Linear.LBR" becomes "dil08//linear": everything from ".lbr" on is cut, unless the library name
// begins with it.
std::string MakeEagleKey(std::string name, std::string library) {
  library = Trimmed(Lower(library));
  if (const std::size_t at = library.find(".lbr"); at != std::string::npos && at > 0) library.erase(at);
  return Lower(Trimmed(name) + "//" + library);
}

void WriteEagleScript(CPackage& package, std::ostream& file) {
  WritePackageLines(package, "", [&file](const std::string& line) {
    file.write(line.data(), static_cast<std::streamsize>(line.size()));
  });
}

// The leading line break separates the package from whatever the text already holds.
void AppendEagleScript(CPackage& package, skemora::CChangingString& text) {
  WritePackageLines(package, "\n", [&text](const std::string& line) { text.Append(line); });
}

void WriteEagleDeviceScript(CPartTemplate& part, skemora::CChangingString& text) {
  // The search starts at the second character and respects case: "From Eagle" ends here with
  // nothing written, while "Eagle part" goes on.
  if (part.description.find("Eagle", 1) != std::string::npos) return;
  auto* package = dynamic_cast<CPackage*>(part.GetPackage());
  if (!package) {
    Log(Printf(kNoPackageFormat, part.deviceName.c_str()));
    return;
  }
  // HighestSection counts from 'A', so capitals must come first: "b" would otherwise give 33
  // instead of 1.
  for (CPartPin* pin : PinsOf(part)) pin->m_group = Upper(pin->m_group);
  // Read before WriteCommonSymbol can move pins to "Com", a group that counts as section 0.
  const int highest = HighestSection(part);

  const PowerKind* kind = nullptr;
  for (const PowerKind& candidate : kPowerKinds) {
    // A ready-made supply symbol has exactly two pins, so the part must have two common pins, or
    // two hidden pads with a common one among them, before the names are compared.
    const bool shared = (part.HasCommonPin() && part.CountCommonPins() == 2) ||
                        (part.CountHiddenPads() == 2 && part.HasHiddenCommonPad());
    if (!shared || !HasPinNamed(part, candidate.first) || !HasPinNamed(part, candidate.second)) continue;
    for (const CPartPin* pin : PinsOf(part))
      if ((platform::IEquals(pin->m_symbolPinName, candidate.first) ||
           platform::IEquals(pin->m_symbolPinName, candidate.second)) &&
          !IsShared(pin->m_group))
        Log(Printf("Part %s\tpartPin (%s)\tSHOULD BE COMMON", part.deviceName.c_str(), pin->m_symbolPinName.c_str()));
    // The first match in table order is kept; the loop runs on so that later pairs are still
    // checked for the log.
    if (!kind) kind = &candidate;
  }

  if (!kind && (part.HasCommonPin() || (part.CountHiddenPads() > 0 && part.HasHiddenCommonPad())))
    WriteCommonSymbol(part, text);

  bool opAmp = false;
  // With several sections, shared pins must not repeat on every gate. An op-amp switches to the
  // shared symbol; other symbols lose those pins.
  if (part.HasCommonPin() && highest > 0 && !part.HasHiddenCommonPad()) {
    if (platform::IEquals(SymbolNameOf(part), kOpAmpSymbolName)) {
      opAmp = true;
      SetSymbolName(part, kSharedOpAmpSymbolName);
    } else {
      RemoveSharedPinsFromSymbol(part);
    }
  }
  // Must precede the device header, since a symbol script opens its own Edit and the device's Add
  // lines would otherwise land in the wrong drawing.
  if (opAmp) WriteSharedOpAmpSymbolOnce(text);

  WriteDeviceHeader(part, text, "\nEdit %s;\n");
  CheckSections(part, highest);
  // Raised after CheckSections, so that the log still reports the stored value.
  if (highest > 0 && part.partsPerPackage < 1) part.partsPerPackage = 1;

  int gates = 0;
  // gates runs on across the part and its sub-parts, giving both letter and height. A part of two
  // sections with a one-section sub-part yields A, B and C at -5.08, 20.32 and 45.72, and the
  // shared gate then sits at 71.12. The letters have to agree with the pin groups used in Connect.
  auto addGates = [&](const CPartTemplate& section) {
    const std::string symbol = skemora::ScriptWord(Replaced(SymbolNameOf(section), ' ', '_'));
    for (int s = 0; s < SectionsOf(section); ++s, ++gates)
      text.Append(Printf("Add %s '%c' Next 0 (%.2f %.2f);\n", symbol.c_str(), static_cast<char>('A' + gates), kGateX,
                         EagleNumber(kGateStep * gates - 5.08)));
  };
  addGates(part);
  for (const auto& sub : part.subParts)
    if (sub) addGates(*sub);
  const double y = EagleNumber(kGateStep * gates - 5.08);
  // The header has already put underscores into deviceName, so this name matches the symbol
  // WriteCommonSymbol wrote.
  if (part.HasCommonPin() && !kind)
    text.Append(Printf("Add %s 'Com' Request 0 (%.2f %.2f);\n", skemora::ScriptWord(part.deviceName + "_common").c_str(),
                       kGateX, y));
  else if (kind)
    text.Append(Printf("Add %s 'Com' Request 0 (%.2f %.2f);\n", kind->symbol, kGateX, y));

  std::string library;
  const std::string eagleName = EaglePackageName(part, *package, library);
  const auto& map = KettrinContext::Get().eaglePackageMap;
  const auto found = map.find(MakeEagleKey(eagleName, library));
  const std::string foundName = found == map.end() ? std::string() : Trimmed(found->second);
  // Translates the Eagle name back to a package name as a cross-check. A missing entry counts as
  // an empty name; a mismatch is only logged, and the script keeps eagleName.
  if (foundName != package->m_name)
    Log(Printf("Part %s\tPackage doesn't match.\tpart's original package %s\talias\t eagle un-alias %s",
               part.deviceName.c_str(), package->m_name.c_str(), eagleName.c_str()) +
        "\t" + foundName);
  text.Append("Package " + skemora::ScriptQuoted(eagleName) + ";\n");

  text.Append("Connect");
  std::set<std::string> labels;
  for (CPartPin* pin : PinsOf(part)) {
    // Apostrophes delimit the labels below, so they are replaced in the part, even for pins that
    // are then skipped for lack of pads.
    std::replace(pin->m_symbolPinName.begin(), pin->m_symbolPinName.end(), '\'', '_');
    if (pin->m_packagePins.empty()) continue;
    const std::string pad = package->RemapPadName(kEagle, pin->m_packagePins, "", "");
    // Settles which gate carries the pin. In a one-section part, a shared GND with a symbol pin
    // becomes A.GND, because the section symbol shows it; with pads only it becomes Com.GND.
    if (pin->m_group.empty())
      pin->m_group = "A";
    else if (IsShared(pin->m_group))
      pin->m_group = part.partsPerPackage > 1 || pin->m_symbolPinName.empty() ? "Com" : "A";
    const std::string& name = pin->m_symbolPinName.empty() ? pin->m_name : pin->m_symbolPinName;
    const std::string label = "'" + pin->m_group + "." + name + "'";
    // A gate pin is connected once; a second part pin with the same label is logged and left out.
    if (labels.count(label)) {
      Log(Printf("duplicate part pin? Part %s\tpad %s\tpin %s", part.deviceName.c_str(), label.c_str(),
                 pin->m_name.c_str()));
      continue;
    }
    const std::string written = Replaced(Replaced(name, '\'', '_'), ' ', '_');
    text.Append(" " + skemora::ScriptQuoted(pin->m_group + "." + written) + " " + skemora::ScriptQuoted(pad));
    labels.insert(label);
    // The pair has already been written at this point; an empty pad is noted, not dropped.
    if (pad.empty()) Log(Printf("Part %s\tpad is empty.\tpin %s", part.deviceName.c_str(), pin->m_name.c_str()));
  }
  text.Append(";\n");
  // Undoes the temporary switch to the shared op-amp symbol, on both the part and its symbol.
  if (opAmp) SetSymbolName(part, kOpAmpSymbolName);
}

// Places the part as a single gate A on a placeholder package. All pins are forced into group A
// and partsPerPackage becomes 1, so the original section layout is lost from the part.
void WriteEagleDeviceScriptNoPackage(CPartTemplate& part, skemora::CChangingString& text) {
  WriteDeviceHeader(part, text, "Edit %s;\n");
  const int highest = HighestSection(part);
  // Has to run before partsPerPackage is overwritten, or the comparison would be with 1 rather
  // than the stored count.
  if (part.GetPackage()) CheckSections(part, highest);
  part.partsPerPackage = 1;
  text.Append(Printf("Add %s 'A' Next 0 (%.2f %.2f);\n", skemora::ScriptWord(SymbolNameOf(part)).c_str(), kGateX, -5.08));
  // The number counts empty slots as well, in step with the pad numbers below, which are slot
  // indexes from 0. Three slots with the middle one empty give dummy_3 with pads 0 and 2.
  text.Append(Printf("Package 'dummy_%d';\n", part.partPins.GetSize()));
  text.Append("Connect");
  std::set<std::string> labels;
  for (int i = 0; i < part.partPins.GetSize(); ++i) {
    CPartPin* pin = part.partPins.GetAt(i);
    if (!pin) continue;
    pin->m_group = "A";
    const std::string label = "'A." + pin->m_symbolPinName + "'";
    // Inactive pins are left out along with repeated labels, and both are logged with the same
    // message.
    if (labels.count(label) || pin->m_active != 1) {
      Log(Printf("duplicate part pin? Part %s\tpad %s\tpin %s", part.deviceName.c_str(), label.c_str(),
                 pin->m_name.c_str()));
      continue;
    }
    const std::string& name = pin->m_symbolPinName.empty() ? pin->m_name : pin->m_symbolPinName;
    const std::string written = Replaced(Replaced(name, '\'', '_'), ' ', '_');
    text.Append(Printf(" %s '%d'", skemora::ScriptQuoted("A." + written).c_str(), i));
    labels.insert(label);
  }
  text.Append(";\n");
}

// The script is completed in memory first; a device that is refused adds nothing to the file.
void WriteEagleDeviceScriptToFile(CPartTemplate& part, std::ostream& file) {
  skemora::CChangingString text;
  WriteEagleDeviceScript(part, text);
  const std::string bytes = text.GetText();
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Of several parts using the symbol, the one with the lowest id supplies the types.
void TakePinTypesFromPart(glyfedx::CSymbolTemplate& symbol) {
  common::CParts& set = *KettrinContext::Get().Sets().GetPartsSet();
  // The Parts set is shared by the application, so it may still be open from earlier use and is
  // closed before the filter and sort change.
  set.CloseIfOpen();
  set.m_filter = platform::db::Condition::Eq("[SymbolID]", std::int64_t{symbol.m_nSymbolID});
  set.m_sort = "[id]";
  set.Open();
  const bool found = set.IsOpen() && !set.IsEOF();
  // Copied out before the set is closed; RestoreDB then seeks the row again by this id.
  const std::int64_t partID = found ? set.m_id : -1;
  set.CloseIfOpen();
  // Cleared before the early return, so that the next user of the shared set does not inherit this
  // filter and sort.
  set.m_filter = {};
  set.m_sort.clear();
  if (!found) return;
  CPartTemplate part;
  RestoreDB(part, set, partID, true, false);
  AssignPinTypes(part, true);
  NormalizePinNames(part);
  // Symbol pins that no part pin names keep the type they had.
  for (const CPartPin* pin : PinsOf(part))
    if (glyfedx::CPin* symbolPin = symbol.FindPin(pin->m_symbolPinName))
      symbolPin->m_strPinType = pin->m_type;
}

}  // namespace kettrin
