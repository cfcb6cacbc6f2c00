#pragma once
// Readers of the shared input data file's line formats: "%d\n", "%f\n" and single
// characters. Numbers are read in the C locale whatever the user's settings.
#include <cstdint>
#include <cstdio>

#include "zantrax/core/CString.h"

namespace zantrax {

// Skips white space, reads a decimal integer and skips the white space after it, as
// fscanf("%d\n") does. False (value unchanged) at end of file, without a file or when no
// digits follow; a number out of the int range saturates.
bool ReadDataFileInt(std::FILE* file, int& value);
// As above for a real number ("%f\n").
bool ReadDataFileDouble(std::FILE* file, double& value);
// One character ("%c"); false at end of file.
bool ReadDataFileChar(std::FILE* file, char& c);
// A count ("%d\n") and then that many characters. A count that is negative or larger than
// what is left of the file gives false and reads no characters.
bool ReadCountedText(std::FILE* file, CString& text);

}  // namespace zantrax
