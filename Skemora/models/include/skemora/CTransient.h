#pragma once
// The transient waveforms of an independent source: constant, sinusoidal, exponential, pulse,
// single-frequency FM and piecewise linear. Each keeps its parameters as values described by
// a small SPICE-style table (value i belongs to entry i and carries parameter index i), writes
// its properties into the circuit text and its transient function into the deck, and
// evaluates itself at a time for the source's DC value and the preview.
//
// Numbers used by ValueAt, the span, the extremes and the period are the values' own numbers
// (parsed from their texts), never evaluated expressions. A zero divisor (Freq, Tau1, Tau2,
// Period, Tr, Tf, two corners at one time) gives an infinite or undefined number, as the
// floating-point rules do; nothing is shown.
//
// Example values: the default pulse is 0 at 0, 0.5 at 0.5 us, 1 from 1 us to 1.000001 s and 0
// after 1.000002 s; its deck function is "PULSE( 0 1 0 1u 1u 1 2)". The default constant
// writes " 1", the default piecewise linear "PWL ( 0 0)".
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Archive.h"
#include "skemora/CValue.h"
#include "skemora/ClassRegistry.h"

namespace skemora {

class CCktDoc;

// One parameter of a waveform table. Flags as the device tables give them: 0x23004 real,
// settable, askable, principal; the piecewise linear entry adds the vector bit (0x2b004).
struct TransientParam {
  std::string_view keyword;
  int id;
  std::uint32_t flags;
  std::string_view description;
  std::string_view unit;
  std::string_view defaultText;
};

struct TransientTable {
  std::string_view name;
  std::string_view description;
  std::span<const TransientParam> entries;
};

class CTransient : public platform::ArchiveObject {
  SKEMORA_DECLARE_CLASS(CTransient)

 public:
  // Kind codes; a plain waveform has kind 6 and no table.
  enum Kind : std::int32_t {
    kConstant = 0,
    kSinusoidal = 1,
    kExponential = 2,
    kPulse = 3,
    kSFFM = 4,
    kPiecewiseLinear = 5,
    kPlain = 6,
  };

  CTransient();
  // The kind, the table and new copies of every value; the copy's points are stale.
  CTransient(const CTransient& other);
  CTransient& operator=(const CTransient&) = delete;
  ~CTransient() override;

  // A new object of the same class; the caller owns it.
  virtual CTransient* Clone() const { return new CTransient(*this); }

  int GetKind() const { return kind_; }
  // Null for a plain waveform.
  const TransientTable* GetTable() const { return table_; }
  int GetValueCount() const { return static_cast<int>(values_.size()); }
  // Null beyond the values.
  CValue* GetValue(int index) const;
  // The value of the entry with that parameter id; null when the table has none.
  CValue* FindValue(int paramID) const;
  // The value of the entry with that keyword (any letter case); null when none.
  CValue* FindValueByKeyword(std::string_view keyword) const;
  // One value per table entry: the table default, the entry's value type, given, parameter
  // index i. The old values are deleted.
  void CreateValues();
  // Every value's text set again, so its number is read anew.
  void RefreshValues();

  virtual bool IsConstant() const { return false; }
  // The circuit text properties, beginning with the trantype property; texts escaped.
  virtual std::string WriteText() const;
  // The deck's transient function. Real and integer texts are evaluated over the document's
  // parameters (a null document writes them as they stand).
  virtual std::string GetSpiceText(CCktDoc* doc) const;
  virtual double ValueAt(double) const { return -1; }
  virtual double GetTimeSpan() const { return -1; }
  virtual double GetMaxValue() const { return -1; }
  virtual double GetMinValue() const { return -1; }
  virtual double GetPeriod() const { return 0; }

  // The legacy record: the values as an object array, then the kind code. A loaded record
  // replaces the values, and a count that is not the table's is a read error (the file is
  // damaged), so a waveform never holds fewer values than its table names. The one exception
  // is a constant without a value, which older files carry; its source gives it one. While
  // ModelContext::libraryForms is set, the library editor's record: the values alone.
  void Serialize(platform::Archive& ar) override;

 protected:
  CTransient(Kind kind, const TransientTable* table);
  // The number of value i; 0 when there is none.
  double Number(int index) const;
  void SetValueText(int index, std::string_view text);
  void MarkPointsStale() { pointsStale_ = 1; }
  bool PointsStale() const { return pointsStale_ != 0; }
  void MarkPointsFresh() const { pointsStale_ = 0; }

 private:
  std::int32_t kind_ = kPlain;
  const TransientTable* table_ = nullptr;  // static, not owned
  mutable std::uint8_t pointsStale_ = 1;
  std::vector<std::unique_ptr<CValue>> values_;
};

class CTranConst : public CTransient {
  SKEMORA_DECLARE_CLASS(CTranConst)

 public:
  // V "1".
  CTranConst();
  CTransient* Clone() const override { return new CTranConst(*this); }
  bool IsConstant() const override { return true; }
  std::string WriteText() const override;
  double ValueAt(double) const override { return Number(0); }
  double GetTimeSpan() const override { return 0.1; }
  // A constant is drawn flat in the middle of its range.
  double GetMaxValue() const override { return Number(0) + 1; }
  double GetMinValue() const override { return Number(0) - 1; }
};

class CTranSin : public CTransient {
  SKEMORA_DECLARE_CLASS(CTranSin)

 public:
  // Vo "0", Va "1", Freq "1meg", Td "0", Df "0".
  CTranSin();
  CTransient* Clone() const override { return new CTranSin(*this); }
  std::string WriteText() const override;
  // Vo before Td, then Vo + Va e^(-(t-Td)Df) sin(2 pi Freq (t-Td)).
  double ValueAt(double time) const override;
  double GetTimeSpan() const override;
  double GetMaxValue() const override { return Number(0) + Number(1); }
  double GetMinValue() const override { return Number(0) - Number(1); }
  // 1/Freq; 0 when Freq is not positive.
  double GetPeriod() const override;
};

class CTranExp : public CTransient {
  SKEMORA_DECLARE_CLASS(CTranExp)

 public:
  // V1 "0", V2 "1", Td1 "0", Tau1 "2u", Td2 "1u", Tau2 "1u".
  CTranExp();
  CTransient* Clone() const override { return new CTranExp(*this); }
  std::string WriteText() const override;
  double ValueAt(double time) const override;
  // Td1 + Tau1 + Td2 + Tau2.
  double GetTimeSpan() const override;
  double GetMaxValue() const override { return Number(0) + Number(1); }
  double GetMinValue() const override { return Number(0) - Number(1); }
  double GetPeriod() const override { return GetTimeSpan(); }
};

class CTranPulse : public CTransient {
  SKEMORA_DECLARE_CLASS(CTranPulse)

 public:
  // V1 "0", V2 "1", Td "0", Tr "1u", Tf "1u", Pw "1", Period "2".
  CTranPulse();
  CTransient* Clone() const override { return new CTranPulse(*this); }
  std::string WriteText() const override;
  // After Td the time is folded into the first period.
  double ValueAt(double time) const override;
  // Td + 2 Period.
  double GetTimeSpan() const override;
  double GetMaxValue() const override;
  double GetMinValue() const override;
  double GetPeriod() const override { return Number(6); }
};

class CTranSFFM : public CTransient {
  SKEMORA_DECLARE_CLASS(CTranSFFM)

 public:
  // Vo "0", Va "1", Fc "1", Mdi "0", Fs "1".
  CTranSFFM();
  CTransient* Clone() const override { return new CTranSFFM(*this); }
  std::string WriteText() const override;
  // Vo + Va sin(2 pi Fc t + Mdi sin(2 pi Fs t)).
  double ValueAt(double time) const override;
  // (Fc + Fs) pi/2.
  double GetTimeSpan() const override;
  double GetMaxValue() const override { return Number(0) + Number(1); }
  double GetMinValue() const override { return Number(0) - Number(1); }
  double GetPeriod() const override { return GetTimeSpan(); }
};

// The corners are one text of pairs, time then value, separated by blanks, tabs or line
// ends; "'" or ";" at the start of a token comments out the rest of its line; numbers may
// carry SPICE scale suffixes. The text is parsed into a cache of corners when numbers are
// needed, again whenever it has changed since.
class CTranPWL : public CTransient {
  SKEMORA_DECLARE_CLASS(CTranPWL)

 public:
  // The corner text "0 0", a string; the cache empty and stale.
  CTranPWL();
  // The copy builds its own cache.
  CTranPWL(const CTranPWL& other);
  CTransient* Clone() const override { return new CTranPWL(*this); }

  const std::string& GetCornerText() const;
  void SetCornerText(std::string_view text);

  // "(prop trantype PWL)(prop pwlString ...)" with the text trimmed at both ends.
  std::string WriteText() const override;
  // "PWL ( " and the trimmed text, one deck line per text line: lines joined by the deck's
  // line end and "+ " (a line's own leading "+" is not doubled), comments left out, ")".
  std::string GetSpiceText(CCktDoc* doc) const override;
  // The first corner's value at or before its time, as SPICE reads the function; linear
  // between corners; the last corner's value after it; 0 without corners.
  double ValueAt(double time) const override;
  // The largest corner time; 0 without corners.
  double GetTimeSpan() const override;
  // The largest corner value, at least 0.
  double GetMaxValue() const override;
  // The smallest corner value; 1e99 without corners.
  double GetMinValue() const override;

  // The corners read from the text (rebuilt first when stale).
  const std::vector<double>& CornerTimes() const;
  const std::vector<double>& CornerValues() const;

 private:
  void RebuildPoints() const;

  mutable std::vector<double> times_;
  mutable std::vector<double> values_;
  // The text the cache was built from.
  mutable std::string builtFrom_;
};

// The tokens of a corner text as the deck receives them, in order: comments and the
// continuation mark "+" that begins a line left out. "0 0 ; start\n+ 1m 5" gives 0 0 1m 5.
std::vector<std::string> CornerTokens(std::string_view text);

// Why a corner text cannot be a source's piecewise linear function, as a message; empty when
// it can: it must hold at least one corner, and its tokens (CornerTokens) must be numbers
// (ReadNumberText) in pairs of a time and a value.
std::string CornerTextProblem(std::string_view text);

// The six tables in kind-code order (constant, sinusoidal, exponential, pulse, single-frequency
// FM, piecewise linear).
std::span<const TransientTable> TransientTables();
// A new waveform of a kind code, or null for a code outside 0 to 5; the caller owns it.
CTransient* CreateTransient(int kind);
// The waveform kind of a trantype word ("sin", "constant", "pulse", "exponential", "sffm",
// "pwl", any letter case); -1 for any other.
int TransientKindOfWord(std::string_view word);

}  // namespace skemora
