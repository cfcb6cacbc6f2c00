#pragma once
// The letters of a package instance's slots: slot 0 is "A", 25 "Z", 26 "AA", 701 "ZZ"; the
// common section (-1) is "COM".
#include <string>

namespace skemora {

inline constexpr const char* kCommonSection = "COM";

// Slot numbers outside -1..701 give characters past "Z"; no caller makes them.
std::string SectionIndexToLetter(int slot);
// -1 for an empty text or one of more than two characters; the character codes are used as
// they stand, so "a" gives 32.
int SectionLetterToIndex(std::string letters);

}  // namespace skemora
