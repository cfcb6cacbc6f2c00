// The digital model's circuit text block, archive record and legacy text, and those of the
// device and clocked device bases.
#include <cstdlib>
#include <exception>
#include <memory>
#include <utility>

#include "common/SexprTokens.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CDigitalModel.h"
#include "skemora/LegacyRecordFailure.h"
#include "skemora/ModelContext.h"
#include "skemora/TDevModel.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TModelPin.h"
#include "skemora/TextConversions.h"

namespace skemora {

namespace {

// The C integer conversion of a property's text: leading blanks, a sign and digits; 0 for none.
std::int32_t IntegerOf(const std::string& text) {
  // Conversion stops at the first character that is no digit, so "12ab" gives 12.
  return static_cast<std::int32_t>(std::strtol(text.c_str(), nullptr, 10));
}

// Quoting keeps a text with blanks or brackets together as one value; NumberProp needs none.
std::string QuotedProp(const char* key, const std::string& text) {
  return std::string("(prop ") + key + " " + common::QuoteString(text) + ")";
}

std::string NumberProp(const char* key, long long number) {
  return std::string("(prop ") + key + " " + std::to_string(number) + ")";
}

// A legacy pin table larger than this is no table of a device model.
constexpr std::int32_t kMostLegacyPins = 4096;

// Every writer above version 100 wrote the two override flags.
constexpr int kFirstOverrideVersion = 101;

// Marks the load as failed for the whole context and returns false, so a reader can end with a
// single return.
bool FailLegacyText() {
  Context().loadError = true;
  return false;
}

}  // namespace

// ---- circuit text ----------------------------------------------------------------------------

std::string CDigitalModel::GetText() {
  // The block stays open until the last line, so a derived class's values from ExtraPropertyText
  // land inside it, between the library and override properties.
  std::string out = "(DigitalBehavior " + GetCommonText();
  const std::pair<const char*, const CValue*> values[] = {
      {"CapIn", &CapIn}, {"CPD", &CPD}, {"Iih", &Iih},        {"Iil", &Iil},
      {"Ioh", &Ioh},     {"Iol", &Iol}, {"staticI", &staticI}};
  for (const auto& [key, value] : values) out += QuotedProp(key, value->GetText());
  return out + LibraryPropertyText() + ExtraPropertyText() + OverridePropertyText() + ")\n";
}

// classID travels under the key digitalDevClass; SetTextProperty takes it back under that key or
// under devclass.
std::string CDigitalModel::LibraryPropertyText() const {
  return NumberProp("libraryClass", libraryClass) + NumberProp("libraryID", libraryID) +
         QuotedProp("libraryName", libraryName) + QuotedProp("devID", devID) +
         NumberProp("modelClass", modelClass) + NumberProp("digitalDevClass", classID);
}

std::string CDigitalModel::OverridePropertyText() const {
  return NumberProp("OverrideDefaultDelays", OverrideDefaultDelays != 0 ? 1 : 0) + " " +
         NumberProp("OverrideDefaultICs", OverrideDefaultICs != 0 ? 1 : 0);
}

// Takes keys in lower case only, although GetText writes them in mixed case, so the caller must
// lower a key first. False means the key is not known here. modelClass keeps just eight bits: 257
// would become 1.
bool CDigitalModel::SetTextProperty(std::string_view key, const std::string& text) {
  if (key == "capin")
    SetCapIn(text);
  else if (key == "cpd")
    SetCPD(text);
  else if (key == "iih")
    SetIih(text);
  else if (key == "iil")
    SetIil(text);
  else if (key == "ioh")
    SetIoh(text);
  else if (key == "iol")
    SetIol(text);
  else if (key == "statici")
    SetStaticI(text);
  else if (key == "libraryclass")
    libraryClass = IntegerOf(text);
  else if (key == "libraryid")
    libraryID = IntegerOf(text);
  else if (key == "libraryname")
    SetLibraryName(text);
  else if (key == "devid")
    devID = text;
  else if (key == "modelclass")
    modelClass = static_cast<std::uint8_t>(IntegerOf(text));
  else if (key == "digitaldevclass" || key == "devclass")
    classID = IntegerOf(text);
  else if (key == "overridedefaultdelays")
    OverrideDefaultDelays = IntegerOf(text) != 0 ? 1 : 0;
  else if (key == "overridedefaultics")
    OverrideDefaultICs = IntegerOf(text) != 0 ? 1 : 0;
  else if (key == "pldtype")
    SetPLDtype(text);
  else if (key == "text")
    SetText(text);
  else
    return false;
  return true;
}

std::string TDynDevModel::ExtraPropertyText() const {
  return QuotedProp("setup", setupTime.GetText()) + QuotedProp("hold", holdTime.GetText()) +
         QuotedProp("maxFreq", maxFrequency.GetText()) +
         QuotedProp("pulseWidth", pulseWidth.GetText());
}

// Tries the clocked keys first and passes every other key to the base, whose answer tells whether
// it was known.
bool TDynDevModel::SetTextProperty(std::string_view key, const std::string& text) {
  if (key == "setup")
    SetSetupTime(text);
  else if (key == "hold")
    SetHoldTime(text);
  else if (key == "maxfreq")
    SetMaxFrequency(text);
  else if (key == "pulsewidth")
    pulseWidth.SetText(text);
  else
    return TDevModel::SetTextProperty(key, text);
  return true;
}

// ---- archive ---------------------------------------------------------------------------------

void CDigitalModel::Serialize(platform::Archive& ar) {
  // The library editor's model files hold the behaviour's library record and no override
  // flags.
  const bool library = Context().libraryForms;
  GuardLegacyRecord(ar, kDigitalModelRecordMessage, [&] {
    const bool storing = ar.IsStoring();
    if (library)
      SerializeLibraryRecord(ar);
    else if (storing)
      StoreRecord(ar);
    else
      ReadRecord(ar);
    // One loop serves both directions. The archive carries no keys, so the order of these values
    // is the format itself; it differs from the order in the legacy text.
    for (CValue* value : {&CapIn, &CPD, &Iih, &Iil, &Ioh, &Iol, &staticI}) value->Serialize(ar);
    if (storing) {
      // The fields from here on must match the reading half below in order and width, or every
      // later field is read from the wrong place.
      ar.WriteByte(auxCode);
      ar.WriteString(devID);
      ar.WriteLong(auxValue);
      ar.WriteLong(libraryClass);
      ar.WriteLong(libraryID);
      ar.WriteString(libraryName);
      ar.WriteByte(modelClass);
      // The condition must mirror the one on the reading side. Version 100 has no flags and 101
      // has two shorts; a mismatch would shift whatever follows in the archive by four bytes.
      if (!library && Context().fileVersionWritten >= kFirstOverrideVersion) {
        ar.WriteShort(OverrideDefaultDelays != 0 ? 1 : 0);
        ar.WriteShort(OverrideDefaultICs != 0 ? 1 : 0);
      }
      // Leaves only the lambda; what follows it is the reading half.
      return;
    }
    auxCode = ar.ReadByte();
    devID = ar.ReadString();
    auxValue = ar.ReadLong();
    libraryClass = ar.ReadLong();
    libraryID = ar.ReadLong();
    libraryName = ar.ReadString();
    modelClass = ar.ReadByte();
    // For an older file or a library record the two members keep the values they had.
    if (!library && Context().fileVersionRead >= kFirstOverrideVersion) {
      OverrideDefaultDelays = ar.ReadShort() != 0 ? 1 : 0;
      OverrideDefaultICs = ar.ReadShort() != 0 ? 1 : 0;
    }
    MarkPinsDigital();
    InvalidatePins();
  });
}

// The base record comes first, then four values in an order of their own, which is not that of the
// text properties.
void TDynDevModel::Serialize(platform::Archive& ar) {
  TDevModel::Serialize(ar);
  GuardLegacyRecord(ar, kDigitalModelRecordMessage, [&] {
    for (CValue* value : {&holdTime, &maxFrequency, &pulseWidth, &setupTime}) value->Serialize(ar);
  });
}

// ---- legacy text -----------------------------------------------------------------------------

bool CDigitalModel::ReadLegacyText(std::istream& in) {
  // Any exception from a damaged or short line becomes a false result with loadError set. Fields
  // read before that point keep their new values.
  try {
    classID = ReadIntegerLine(in);
    // The library editor's reader keeps the class's low byte.
    if (Behaviors().libraryEditorRules) classID &= 0xFF;
    libraryClass = ReadIntegerLine(in);
    auxCode = static_cast<std::uint8_t>(ReadIntegerLine(in));
    SetTitle(ReadCountedString(in));
    edifName = ReadCountedString(in);
  } catch (const std::exception&) {
    return FailLegacyText();
  }
  // The legacy text holds neither of these, so the category is fixed and an older manufacturer
  // must not linger.
  category = "Digital";
  manufacturer.clear();
  return true;
}

// Reads the common lines, the pin table, the electrical values and the device id, strictly in file
// order.
bool TDevModel::ReadLegacyText(std::istream& in) {
  if (!CDigitalModel::ReadLegacyText(in)) return false;
  try {
    // count is the number of entries that follow and tableSize the length of the list. With 14 and
    // 16, slots 0 to 13 get pins and 14 and 15 stay empty. The check comes before DeleteAll, so a
    // refused table leaves the present pins as they were.
    const std::int32_t count = ReadIntegerLine(in);
    const std::int32_t tableSize = ReadIntegerLine(in);
    // More pins than the table holds is a damaged file: refused before a pin is made.
    if (count < 0 || tableSize < 0 || tableSize > kMostLegacyPins || count > tableSize)
      return FailLegacyText();
    pins.DeleteAll();
    pins.SetSize(tableSize);
    for (std::int32_t i = 0; i < count; ++i) {
      // A negative mark means no pin text follows, yet the slot still gets a default pin.
      const std::int32_t present = ReadIntegerLine(in);
      auto pin = std::make_unique<TModelPin>();
      // The library editor reads a pin's entry its own way.
      if (present >= 0 && Behaviors().libraryEditorRules)
        pin->ReadLibraryLegacyText(in);
      else if (present >= 0)
        pin->ReadLegacyText(in);
      pin->owner = this;
      pin->SetDocument(document_);
      // The list's hold on the pin is taken before the raw pointer is handed over. Until release,
      // the unique_ptr frees the pin if reading it throws.
      pin->Retain();
      pins.SetAt(i, pin.release());
    }
    // This order belongs to the legacy text; Serialize uses another.
    for (CValue* value : {&CapIn, &CPD, &staticI, &Iil, &Iih, &Iol, &Ioh})
      ReadValueRecordInto(in, *value);
    devID = ReadCountedString(in);
    auxValue = ReadIntegerLine(in);
  } catch (const std::exception&) {
    // The pin list may already be partly replaced, so the failure path must invalidate too.
    InvalidatePins();
    return FailLegacyText();
  }
  // Needs both the class read by the base and the complete pin list.
  SetPinNamesFromClass();
  InvalidatePins();
  return true;
}

bool TDynDevModel::ReadLegacyText(std::istream& in) {
  if (!TDevModel::ReadLegacyText(in)) return false;
  try {
    for (CValue* value : {&setupTime, &holdTime, &maxFrequency}) ReadValueRecordInto(in, *value);
    // The file holds half the width: a line of 25 gives 50.
    pulseWidth.SetReal(2.0 * ReadIntegerLine(in));
  } catch (const std::exception&) {
    return FailLegacyText();
  }
  return true;
}

}  // namespace skemora
