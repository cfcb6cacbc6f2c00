#pragma once
// Typed value of one parameter: the text as typed, the number it means, whether it is given,
// its type code, its place in the owner's parameter table, Monte Carlo tolerances, and the
// number in 1e-10 steps (ticks) for the logic simulator.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"
#include "skemora/EngineeringNumbers.h"

namespace skemora {

class CCktDoc;

// Type codes (SPICE parameter types, plus the three-way choice of the control).
enum ValueType : std::uint16_t {
  kTypeFlag = 1,
  kTypeInteger = 2,
  kTypeReal = 4,
  kTypeComplex = 8,
  kTypeNode = 16,  // dual array parameter
  kTypeString = 32,
  kTypeInstance = 64,
  kTypeParseTree = 128,
  kTypeChoice = 256,  // d, o or l
};

class CValue : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CValue)

 public:
  // A given real 0 with the text "0.0".
  CValue();
  CValue(const CValue& other);
  CValue& operator=(const CValue& other);
  // Not given, number 0, empty text, ticks -1.
  CValue(std::uint16_t type, int paramIndex);
  // Type set, then SetText(text), then the parameter index.
  CValue(std::string_view text, std::uint16_t type, int paramIndex);
  ~CValue() override = default;

  // Copies: Assign keeps the array index; AssignAll copies everything; AssignKeepType keeps
  // type, ticks and array index.
  void Assign(const CValue& other);
  void AssignAll(const CValue& other);
  void AssignKeepType(const CValue& other);

  // The entry for user and file input: keeps the type, resets ticks, stores the text, and
  // reads it by the type unless it is empty, "x" or "unspecified" (then not given; the
  // number stays).
  void SetText(std::string_view text);
  // SetText of a number text an evaluation wrote ("%15.12e"): a real holds the text's double
  // exactly, as the deck line gives it to the engine, rather than what the reading of a typed
  // number keeps of its digits; an integer its nearest whole number.
  void SetEvaluatedText(std::string_view text);
  // Type real; the engineering text without its leading field blank (0 gives "0.0").
  void SetReal(double value);
  // Type real; a lone upper-case M becomes "Meg" in the stored text. Returns the number.
  double SetRealFromText(std::string_view text);
  // Type real; "%e" text with three exponent digits; the number is that text read back.
  void SetRealExponentText(double value);
  // "-1" leaves the value not given; anything else is SetRealFromText.
  void SetRealOrUnset(std::string_view text);
  // The text "-1" is stored as "x" (not given); any other text goes to SetText.
  void SetTextOrX(std::string_view text);
  // Exactly -1.0 stores the text "x" and answers -1.0; any other number is
  // SetRealExponentText. Returns the number held.
  double SetRealOrNotGiven(double value);
  void SetInteger(std::int64_t value);
  // Decimal integer (leading blanks and a sign allowed, 32-bit); returns the low 32 bits.
  std::int32_t SetIntegerFromText(std::string_view text);
  // Text "True" or "F".
  void SetFlag(bool value);
  // True for a first letter y, t or 1. Returns the number (0 or 1).
  std::int64_t SetFlagFromText(std::string_view text);
  // 1 for d, 2 for o, 3 for l, 0 for anything else.
  void SetChoiceFromText(std::string_view text);
  void SetString(std::string_view text);
  // The text alone; nothing else changes.
  void SetRawText(std::string_view text) { text_ = std::string(text); }
  // The double alone; nothing else changes (the type stays).
  void SetNumber(double value) { SetRealNumber(value); }
  // The text becomes FormatParsedNumber of the number; nothing else changes.
  void SetTextFromNumber(const ParsedNumber& number);
  // Stores ParsedNumberToDouble of the number and its ticks; returns the number.
  double ParsedNumberToDouble(const ParsedNumber& number);

  double GetDouble() const;
  std::int64_t GetInteger() const;
  bool GetFlag() const;
  // The text when given, else "".
  std::string GetGivenText() const;
  // -1.0 when not given, else GetDouble.
  double GetDoubleOrMinus1() const;
  // A parameter assignment of a model line: "name = text " for every type but a flag; a flag
  // gives "name " when its number is 1 and nothing otherwise.
  std::string FormatAssignment(std::string_view name) const;
  const std::string& GetText() const { return text_; }
  std::int32_t GetTicks() const { return ticks_; }
  // Copies the text with its terminator; a text longer than size - 1 is cut.
  void CopyTextTo(char* buffer, std::size_t size) const;
  // False only when tolerances, groups, given, type and (when given) texts agree, texts
  // ignoring case. Numbers are not compared.
  bool Differs(const CValue& other) const;

  bool IsGiven() const { return given_; }
  void SetGiven(bool given) { given_ = given; }
  std::uint16_t GetType() const { return type_; }
  void SetType(std::uint16_t type) { type_ = type; }
  int GetParamIndex() const { return paramIndex_; }
  void SetParamIndex(int index) { paramIndex_ = index; }
  // Set by a database restore from a parameter row not marked specified; only the library
  // editor's record carries it.
  bool IsUnspecified() const { return unspecified_; }
  void SetUnspecified(bool unspecified) { unspecified_ = unspecified; }
  // The comparison key of the library editor: the ticks of the number.
  std::int32_t GetKey() const { return ticks_; }
  void SetKey(std::int32_t key) { ticks_ = key; }
  int GetArrayIndex() const { return arrayIndex_; }
  void SetArrayIndex(int index) { arrayIndex_ = static_cast<std::int16_t>(index); }
  std::uint8_t GetTemplateMark() const { return templateMark_; }
  void SetTemplateMark(std::uint8_t mark) { templateMark_ = mark; }

  // Monte Carlo settings: device tolerance and lot tolerance (texts as given; group -1 none).
  const std::string& GetDistribution() const { return Tols().distribution; }
  const std::string& GetTolerance() const { return Tols().tolerance; }
  int GetGroup() const { return Tols().group; }
  const std::string& GetLotDistribution() const { return Tols().lotDistribution; }
  const std::string& GetLotTolerance() const { return Tols().lotTolerance; }
  int GetLotGroup() const { return Tols().lotGroup; }
  void SetDeviceTolerance(std::string_view tolerance, std::string_view distribution, int group);
  void SetLotTolerance(std::string_view tolerance, std::string_view distribution, int group);

  // The value's block of the circuit text, ending with ")\n".
  std::string WriteParseTree() const;
  // Text with expressions evaluated over the document's parameters when evaluate is set.
  std::string GetEvaluatedText(bool evaluate, CCktDoc* doc) const;
  // The value as written on a SPICE device line (" 10k ", " {R1*2} ").
  std::string GetInstanceSpiceText(std::string_view paramName, bool evaluate, CCktDoc* doc) const;
  // A parameter assignment of a SPICE model or code-model line. fileBaseName names the file
  // a table value (type 128) is written to, inside the context's temporary directory.
  std::string GetSpiceText(std::string_view paramName, bool evaluate, CCktDoc* doc,
                           std::string_view fileBaseName) const;

  // Object form: the control's, or the library editor's while ModelContext::libraryForms is
  // set (type word, unspecified and given bytes, the number when given, the text, the
  // parameter index as a word; no ticks, tolerances or marks).
  void Serialize(platform::Archive& ar) override;
  // The library editor's record alone.
  void SerializeLibraryForm(platform::Archive& ar);
  // Embedded form, used for values held inside other records.
  void SerializeEmbedded(platform::Archive& ar);

  // Ticks of a number: number x 1e10 + 0.5 truncated when |number| < 0.2147483647, else -1.
  static std::int32_t TicksOf(double number);

 private:
  // The tolerances, kept apart: most values have none, and a value without them stays small
  // (a digital pin holds ten values, a model seven, and the logic run walks thousands).
  struct Tolerances {
    std::string distribution;
    std::string tolerance;
    std::int32_t group = -1;
    std::string lotDistribution;
    std::string lotTolerance;
    std::int32_t lotGroup = -1;

    bool IsNone() const;
  };
  // The value's tolerances; the empty ones when it has none.
  const Tolerances& Tols() const;
  // Stores them; none are held when they are the empty ones.
  void SetTols(Tolerances tolerances);

  // The number of a flag (a word), an integer (two double words from file version 31, a word
  // before) or a real (a double) as both object forms hold it; false, and nothing written or
  // read, for any other type.
  bool WriteNumberRecord(platform::Archive& ar, int version) const;
  bool ReadNumberRecord(platform::Archive& ar, int version);

  double Real() const;
  void SetRealNumber(double v);
  std::int64_t Int() const;
  void SetIntNumber(std::int64_t v);

  // The 16-byte number: a double or a 64-bit integer in the first 8 bytes (as the type
  // says); the second 8 bytes are only copied.
  std::uint64_t numberBits_ = 0;
  std::uint64_t numberExtra_ = 0;
  std::string text_ = "0.0";
  std::unique_ptr<Tolerances> tolerances_;  // null: none
  bool given_ = true;
  bool unspecified_ = false;
  std::uint8_t templateMark_ = 0;
  std::uint16_t type_ = kTypeReal;
  // 32 bits: the library editor's record reads the index back as an unsigned word.
  std::int32_t paramIndex_ = -1;
  std::int16_t arrayIndex_ = -1;
  std::int32_t ticks_ = 0;
};

// SPICE parameter description rows of device and model parameter tables.
struct IFparm {
  const char* keyword;
  int id;
  int dataType;
  const char* description;
};
inline constexpr int kIfSet = 0x2000;         // settable
inline constexpr int kIfRedundant = 0x10000;  // another name of a parameter listed before

// Row of the n-th (from 0) settable, non-redundant parameter, or -1.
int FindNthSettableParam(int n, const IFparm* table, int rowCount);
// The same over parameter definitions; typeFlagsOf gives the type flags of row i.
int FindNthSettableParamDefn(int n, const std::function<int(int)>& typeFlagsOf, int count);

// An object array of values read into a list that owns them (emptied first by the caller): a
// back reference, a value named twice, is taken as a copy so no value has two owners. What was
// read stays in the list when a later reference fails.
void ReadOwnedValues(platform::Archive& ar, std::vector<CValue*>& into);
void WriteValues(platform::Archive& ar, const std::vector<CValue*>& values);

// Messages of GetSpiceText.
inline constexpr std::string_view kNeedSeparatorMessage =
    "Need a separator (/) between two names of dual array parameter";
inline constexpr std::string_view kTempDirectoryMessage =
    "Temporary directory is invalid.  Please change it to a valid directory and continue";

}  // namespace skemora
