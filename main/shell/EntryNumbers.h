#pragma once
// The numbers the speed bar's value entries ("Step Ceiling", "Update Interval") accept, read as
// the value entry frames read theirs: a plain decimal number, optionally followed by one
// multiplier (f p n u m k M G T, "Meg" too; lower-case m is milli and upper-case M mega, the
// other letters in either case) and the unit s. Anything else is refused with the frames'
// message, and the entry keeps its last accepted value.
#include <optional>
#include <string>
#include <string_view>

namespace zantrax::shell {

inline constexpr const char* kEntryNotANumber =
    "The entry in the edit box is not a valid number.\n\nEnter a new value in the edit box.";
inline constexpr const char* kEntryNegative =
    "A negative number is not allowed here.\n\nEnter a positive number.";
inline constexpr const char* kEntryZero =
    "Zero is not allowed here.\n\nEnter a new value in the edit box";

struct EntryReading {
  std::optional<double> value;
  const char* refusal = nullptr;  // one of the messages above when there is no value
  // The number as SPICE reads it: the multiplier as SPICE writes it ("Meg" for M, "u" for the
  // micro sign), the other letters as typed, no unit.
  std::string spiceText;
};

// Surrounding blanks are ignored; a number too large for a double is no number.
EntryReading ReadEntryNumber(std::string_view text, bool allowZero = false,
                             bool allowNegative = false);

}  // namespace zantrax::shell
