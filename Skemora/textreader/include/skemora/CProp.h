#pragma once
// The name/value record a property element builds, and the small containers that the array
// and value-array elements build.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Archive.h"
#include "skemora/CElementInList.h"
#include "skemora/CValue.h"
#include "common/fonts/FontChoice.h"
#include "skemora/IndexLists.h"
#include "skemora/PointRect.h"

namespace skemora {

// Growable array of strings.
class CStringArray : public platform::ArchiveObject {
 public:
  const platform::ArchiveClass& GetRuntimeClass() const override;
  std::vector<std::string> strings;
};

// Object array of values indexed by their array index; empty slots are null.
class CValueArray : public platform::ArchiveObject {
 public:
  const platform::ArchiveClass& GetRuntimeClass() const override;
  int GetSize() const { return static_cast<int>(values.size()); }
  // Null for an empty slot or an index outside the array.
  CValue* GetAt(int index) const;
  std::vector<std::unique_ptr<CValue>> values;
};

// One property: its name and whichever value form the text gave. The value is a string value
// when the text gave an atom or a quoted string; the other members are set from the nested
// value list, if any.
class CProp : public CElementInList {
  SKEMORA_DECLARE_CLASS(CProp)

 public:
  CProp();
  ~CProp() override;
  bool IsProp() const override { return true; }

  // Reading forms of the builders.
  const std::string& Text() const { return value.GetText(); }
  // Leading blanks, sign and digits as the C library reads a decimal integer; 0 without digits.
  std::int32_t Integer() const;
  // The truth of the text (CValue::GetFlag).
  bool Flag() const { return value.GetFlag(); }
  // The truth of a flag's value: a text beginning with "f" or "n" (any case), a number of
  // value 0 and an empty text are false; a property written without a value ("NULL"), a text
  // beginning with "t" or "y" and any other number are true. A word of neither kind is false.
  bool Truth() const;

  std::string name;
  CValue value;
  CPoint point;
  CRect rect;
  common::LogFont font;
  std::unique_ptr<common::FontChoice> fontChoice;  // from a "choosefont" value
  std::uint32_t fontChoiceColor = 0;       // the colour the "choosefont" value gave
  std::unique_ptr<CDoubleArray> doubleArray;
  std::unique_ptr<CWordArray> wordArray;
  std::unique_ptr<CStringArray> stringArray;
  std::uint32_t color = 0;  // COLORREF: red in the low byte, then green, then blue
};

// The C library's decimal integer reading (atoi): leading white space, an optional sign,
// then digits; anything after them is ignored; 0 without digits. Wraps to 32 bits.
std::int32_t CIntegerOf(std::string_view text);
// The same as a long (atol).
std::int64_t CLongOf(std::string_view text);

}  // namespace skemora
