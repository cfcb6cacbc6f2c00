// SPICE names and reference designators of a part: the SPICE letter of its device kind, the
// SPICE name kept unique, numbering on placement and paste, default roots, marker names.
#include <cctype>
#include <string>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/PartPackageBase.h"

namespace skemora {

namespace {

constexpr const char* kMarkerNumberWarning =
    "Marker names starting with a number and containing both NUMBERS and LETTERS can cause "
    "simulation problems.\nTry starting the marker name with a LETTER if you are having "
    "simulation errors.";
constexpr const char* kMarkerDuplicateWarning =
    "This marker has the same name as another part (non-marker) in the circuit.  If it has the "
    "same name as another source or probe, then this will cause confusion for the simulation "
    "graphs and tables.  Please check for duplicate names.";
// Applied after the SPICE letter has been added, so the letter counts towards the limit.
constexpr std::size_t kMarkerNameLimit = 30;

// For this model class both the SPICE name and a renumbered reference root are made to begin with
// X.
constexpr int kTextSubcircuitClass = 2;
constexpr int kDigitalClass = 4;

// Zero means the device type has no SPICE letter, and ApplySpicePrefix then adds none. The letter
// need not equal the root in PrimitiveRoot: type 60 has root "AR" and letter B, so "AR1" gets the
// SPICE name "BAR1". A new type usually needs an entry in both tables.
char PrimitiveLetter(int type) {
  switch (type) {
    case 2:
    case 8:
    case 79:
      return 'V';
    case 7:
    case 9:
      return 'I';
    case 4:
    case 81:
      return 'R';
    case 5:
    case 61:
      return 'C';
    case 10:
    case 62:
      return 'L';
    case 6:
      return 'D';
    case 16:
    case 41:
      return 'K';
    case 17:
      return 'G';
    case 18:
      return 'E';
    case 19:
      return 'F';
    case 20:
      return 'H';
    case 26:
      return 'Q';
    case 27:
      return 'M';
    case 30:
      return 'J';
    case 32:
      return 'Z';
    case 33:
      return 'S';
    case 34:
      return 'W';
    case 35:
      return 'X';
    case 37:
      return 'O';
    case 38:
      return 'T';
    case 39:
    case 60:
    case 64:
      return 'B';
    case 40:
      return 'U';
    case 56:
      return 'A';
    case 59:
    case 74:
    case 75:
    case 76:
    case 77:
    case 78:
    case 80:
    case 83:
      return 'N';
    default:
      return 0;
  }
}

// An empty result leaves the part without a default root. Types 43, 58 and 98 have a root here but
// no letter in PrimitiveLetter, so their names get no SPICE prefix.
const char* PrimitiveRoot(int type) {
  switch (type) {
    case 2:
    case 8:
    case 79:
      return "V";
    case 4:
    case 81:
      return "R";
    case 5:
    case 61:
      return "C";
    case 6:
      return "D";
    case 7:
    case 9:
      return "I";
    case 10:
    case 62:
      return "L";
    case 16:
    case 41:
      return "K";
    case 17:
      return "G";
    case 18:
      return "E";
    case 19:
      return "F";
    case 20:
      return "H";
    case 26:
      return "Q";
    case 27:
      return "M";
    case 30:
      return "J";
    case 32:
      return "Z";
    case 33:
      return "S";
    case 34:
      return "W";
    case 35:
      return "X";
    case 37:
      return "O";
    case 38:
      return "T";
    case 39:
      return "B";
    case 40:
      return "U";
    case 43:
    case 74:
    case 75:
    case 76:
    case 77:
    case 78:
    case 80:
    case 83:
    case 98:
      return "N";
    case 56:
      return "A";
    case 58:
      return "OUT";
    case 59:
      return "NP";
    case 60:
    case 64:
      return "AR";
    default:
      return "";
  }
}

char Upper(char c) { return platform::AsciiUpper(c); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// A sign, digits with at most one point, an optional exponent, then letters only.
bool ReadsAsNumber(const std::string& text) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false, point = false;
  for (; i < text.size(); ++i) {
    if (IsDigit(text[i])) {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // A sign or a point alone, such as "+" or ".", is not a number.
  if (!digits) return false;
  // The exponent is consumed only when digits follow it. In "2e" the "e" is left for the letter
  // loop below, so the text still reads as a number, while "2e+" fails on the sign.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    std::size_t k = j;
    while (k < text.size() && IsDigit(text[k])) ++k;
    if (k > j) i = k;
  }
  // A unit-like tail is accepted: "10k" and "2.5meg" pass, "1_a" does not.
  for (; i < text.size(); ++i)
    if (!IsLetter(text[i])) return false;
  return true;
}

// Gives null both for a part without a package and for a package object of another type.
CPartPackageBase* PackageOf(const CPart& part) {
  return dynamic_cast<CPartPackageBase*>(part.m_partPackage);
}

}  // namespace

// Zero means no prefix. Class 13 has a default root but no letter, and class 12 has one only for
// device type 59.
char CPart::GetSpicePrefixLetter() const {
  if (!m_behavior) return 0;
  const int modelClass = m_behavior->GetModelClass();
  if (modelClass == kDigitalClass) return 'A';
  switch (modelClass) {
    case 0:
      return PrimitiveLetter(m_behavior->GetDeviceType());
    case 2:
    case 3:
    case 10:
      return 'X';
    case 12:
      return m_behavior->GetDeviceType() == 59 ? 'N' : 0;
    default:
      return 0;
  }
}

std::string CPart::GetDefaultRefRoot() const {
  if (!m_behavior) return {};
  switch (m_behavior->GetModelClass()) {
    case 0:
    case 13:
      return PrimitiveRoot(m_behavior->GetDeviceType());
    case 2:
    case 3:
    case 10:
      return "X";
    case 4:
      // Within the digital class the root depends on the part's own device type, not on the
      // behaviour's as for classes 0 and 13.
      switch (m_deviceType) {
        case 15:
          return "In";
        case 16:
          return "Out";
        case 105:
          return "Bi";
        default:
          return "U";
      }
    case 7:
    case 11:
      return "U";
    case 12:
      return "NP";
    default:
      return {};
  }
}

// The first character is compared without regard to case, so with letter R "r1" stays "r1" and
// "C1" becomes "RC1". An empty name yields the bare letter, or nothing when there is none.
std::string CPart::ApplySpicePrefix(const std::string& name) const {
  const char letter = GetSpicePrefixLetter();
  if (name.empty()) return letter ? std::string(1, letter) : std::string();
  std::string result = name;
  if (letter && Upper(name[0]) != letter) result = std::string(1, letter) + name;
  // An X directly followed by a digit gets a second X: "X1" becomes "XX1". This also holds for a
  // part without a SPICE letter. "XX1" passes unchanged, so applying the prefix again does not
  // lengthen it further.
  if (result.size() > 1 && Upper(result[0]) == 'X' && IsDigit(result[1])) result = "X" + name;
  return result;
}

int CPart::UpdateSpiceName(CCktDoc* doc) {
  std::string name = ApplySpicePrefix(refName_);
  if (m_behavior && m_behavior->GetModelClass() == kTextSubcircuitClass) {
    if (name.empty())
      name = "XX";
    else if (name[0] != 'X' && name[0] != 'x')
      name = "X" + m_refroot;
  }
  // A lone "X" is what an unnamed subcircuit gets from ApplySpicePrefix; it is not used as a
  // complete name.
  if (name == "X") name = "XX";
  // The document has to drop the part while m_spicename still holds the old name; the part joins
  // again below once the new name is settled.
  if (doc) doc->LeaveSpiceName(*this);
  m_spicename = name;
  if (doc) {
    // The counter is appended to the whole name, not to its root: if "R1" is taken, "R11" is
    // tried, then "R12". Without a document no uniqueness is checked.
    for (int counter = 1; !doc->IsSpiceNameFree(m_spicename, this); ++counter)
      m_spicename = name + std::to_string(counter);
    doc->JoinSpiceName(*this);
  }
  // The result tells whether the SPICE name differs from the reference designator, not whether it
  // changed in this call.
  return m_spicename != refName_ ? 1 : 0;
}

// The name is worked out again on each call, which also re-registers the part in its document;
// that is why the method is not const.
std::string CPart::GetSpiceName() {
  UpdateSpiceName(document_);
  return m_spicename;
}

// Keeps the part's name and its behaviour's name equal. It records nothing, so the methods built
// on it can record one rename from the first name to the last.
void CPart::SetRefNameAndBehavior(const std::string& name) {
  refName_ = name;
  if (m_behavior) m_behavior->SetRefName(name);
}

void CPart::SetRefName(const std::string& name, bool record) {
  const std::string old = refName_;
  SetRefNameAndBehavior(name);
  if (record && document_) document_->RecordPartRefName(*this, old);
}

void CPart::SetRefNameFromRoot(const std::string& number, bool record) {
  SetDefaultRefRoot();
  SetRefName(m_refroot + number, record);
}

// Sets only the unique name; the reference designator stays, nothing is recorded and no clash is
// looked for.
void CPart::SetUniqueNameFromRoot(const std::string& suffix) {
  SetDefaultRefRoot();
  uniqueName_ = m_refroot + suffix;
}

// Zero means the name was illegal and nothing changed; IsLegalName has already told the user why.
int CPart::SetUniqueRefName(const std::string& name, int withSpicePrefix, bool record) {
  if (!IsLegalName(name)) return 0;
  return SetUniqueRefNameUnchecked(name, withSpicePrefix, record);
}

int CPart::SetUniqueRefNameUnchecked(const std::string& name, int withSpicePrefix, bool record) {
  // One rename from the name the part had to the one it ends with.
  const std::string old = refName_;
  SetRefNameAndBehavior(name);
  // The alert also appears when the name was free and only the SPICE prefix altered it.
  if (MakeUniqueNameUnrecorded(document_, withSpicePrefix != 0)) platform::Alert(kNameMadeUnique);
  if (record && document_) document_->RecordPartRefName(*this, old);
  return 1;
}

int CPart::SetMarkerRefName(const std::string& name) {
  if (!IsLegalName(name)) return 0;
  const std::string old = refName_;
  SetRefNameAndBehavior(name);
  // Unlike other parts, a marker keeps a name that clashes: the user is warned, but the name is
  // not renumbered.
  CheckMarkerNameUnrecorded(document_);
  if (document_) document_->RecordPartRefName(*this, old);
  return 1;
}

int CPart::MakeUniqueName(CCktDoc* doc, bool withSpicePrefix) {
  const std::string old = refName_;
  const int changed = MakeUniqueNameUnrecorded(doc, withSpicePrefix);
  // The record goes to the document passed in, which may differ from document_, and is made even
  // when the name did not change.
  if (doc) doc->RecordPartRefName(*this, old);
  return changed;
}

int CPart::MakeUniqueNameUnrecorded(CCktDoc* doc, bool withSpicePrefix) {
  const std::string old = refName_;
  if (withSpicePrefix) SetRefNameAndBehavior(ApplySpicePrefix(refName_));
  // A taken name is replaced by root and counter, not extended: with root "R", a taken "R7"
  // becomes "R1", then "R2", up to the first free one. With a null document only the prefix is
  // applied.
  for (int counter = 1; doc && !doc->IsPartRefNameFree(refName_, this); ++counter) {
    // The root must begin with X before numbers are added, or the new name would lose the prefix
    // applied above: "amp" becomes "Xamp" and gives "Xamp1". The changed root stays with the part.
    if (withSpicePrefix && m_behavior && m_behavior->GetModelClass() == kTextSubcircuitClass) {
      if (m_refroot.empty() || m_refroot == "X")
        m_refroot = "XX";
      else if (m_refroot[0] != 'X' && m_refroot[0] != 'x')
        m_refroot = "X" + m_refroot;
    }
    SetRefNameFromRoot(std::to_string(counter));
  }
  return refName_ != old ? 1 : 0;
}

void CPart::RenumberRefName(CCktDoc* doc) {
  if (m_behavior && m_behavior->IsGround() && m_refroot.empty()) m_refroot = "gnd";
  CPartPackageBase* package = PackageOf(*this);
  const bool sectioned = package && package->GetGroupCount("") >= 2;
  // In a package of two or more slots the name is the package title plus the section, such as "U1"
  // and "B" giving "U1B".
  refName_ = sectioned ? package->GetTitle() + m_sectionLetter : m_refroot;
  const auto isFree = [&] { return !doc || doc->IsPartRefNameFree(refName_, this); };
  // The bare root is not accepted as a final name, so a part outside a multi-slot package reaches
  // the numbering even when the root is free.
  if (!(isFree() && refName_ != m_refroot)) {
    if (!package) {
      SetRefNameFromRoot("1");
    } else {
      SetRefNameAndBehavior(package->GetTitle());
    }
    // If the first choice is taken, the name falls back to root and counter, even for a part in a
    // package.
    for (int counter = 1; !isFree(); ++counter) SetRefNameFromRoot(std::to_string(counter));
  }
  if (m_sectionLetter.empty()) {
    m_slot = 0;
    if (m_partsPerPkg > 1) m_sectionLetter = "A";
  }
  // The sectioned name was assigned to refName_ directly, so the behaviour has to be told here.
  if (m_behavior) m_behavior->SetRefName(refName_);
}

int CPart::CheckMarkerName(CCktDoc* doc) {
  const std::string old = refName_;
  const int changed = CheckMarkerNameUnrecorded(doc);
  if (doc) doc->RecordPartRefName(*this, old);
  return changed;
}

int CPart::CheckMarkerNameUnrecorded(CCktDoc* doc) {
  const std::string name = ApplySpicePrefix(refName_);
  const std::string trimmed(platform::Trim(name));
  bool nonDigit = false;
  for (char c : name)
    if (!IsDigit(c) && c != '.') nonDigit = true;
  // Plain numbers such as "12" or "1.5" raise no warning; "10k" does. Neither warning stops the
  // rename.
  if (ReadsAsNumber(trimmed) && nonDigit) platform::Alert(kMarkerNumberWarning);
  if (doc && !doc->IsDeckNameFreeOfNonMarkers(name, this)) platform::Alert(kMarkerDuplicateWarning);
  const std::string old = refName_;
  SetRefNameAndBehavior(name.substr(0, kMarkerNameLimit));
  return refName_ != old ? 1 : 0;
}

// Tells the user itself why a name is refused, at the first bad character, so callers need no
// message of their own.
bool IsLegalName(std::string_view name) {
  if (name.empty()) {
    platform::Alert(kNameNeedsACharacter);
    return false;
  }
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '$' && c != '_' && c != '(' &&
        c != ')') {
      platform::Alert(kIllegalNameCharacters);
      return false;
    }
  return true;
}

// Fills in a root only when there is none, so a root set earlier survives.
void CPart::SetDefaultRefRoot() {
  if (m_refroot.empty()) m_refroot = GetDefaultRefRoot();
}

}  // namespace skemora
