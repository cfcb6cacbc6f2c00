#pragma once
// Array elements: the value array that places values by their array index, and the word
// lists of doubles, 16-bit words and texts.
#include "zantrax/core/CValue.h"
#include "zantrax/core/doubleArray.h"
#include "zantrax/parsetree/EdifParse2.h"

namespace zantrax {

// What a value array builds: values by array index; entries may be empty. Owns the values.
class CValueArrayHolder : public CElementInList {
 public:
  CValueArrayHolder() = default;
  CValueArrayHolder(const CValueArrayHolder&) = delete;
  ~CValueArrayHolder() override;
  bool IsValueArrayHolder() const override { return true; }

  CTypedPtrArray<CValue> m_values;
};

class CValueArrayPE : public CParseElement {
 public:
  bool IsValueArrayPE() const override { return true; }
  // A new CValueArrayHolder, owned by the caller.
  CElementInList* Build(ParseProject* project) override;
};

// The three word lists return their own array from Build; the element keeps it.
class CDoubleArrayPE : public CParseElement {
 public:
  bool IsDoubleArrayPE() const override { return true; }
  void ReadChildren(std::string_view text, int& pos) override;
  CElementInList* Build(ParseProject* project) override;
  CDoubleArray m_array;
};

class CWordArrayPE : public CParseElement {
 public:
  bool IsWordArrayPE() const override { return true; }
  // Numbers that do not fit 16 bits (below -32768 or above 65535) are left out with a
  // warning instead of being cut to their low bits.
  void ReadChildren(std::string_view text, int& pos) override;
  CElementInList* Build(ParseProject* project) override;
  CWordArray m_array;
};

class CStringArrayPE : public CParseElement {
 public:
  bool IsStringArrayPE() const override { return true; }
  void ReadChildren(std::string_view text, int& pos) override;
  CElementInList* Build(ParseProject* project) override;
  CStringArray m_array;
};

}  // namespace zantrax
