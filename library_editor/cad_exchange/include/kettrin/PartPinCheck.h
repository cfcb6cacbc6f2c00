#pragma once
// Every part of the Parts table validated without message boxes; the device names of those that
// fail listed in "bad parts.txt" of the working folder.
namespace kettrin {

inline constexpr const char* kBadPartsLogName = "bad parts.txt";
inline constexpr const char* kBadPartsWritten =
    "errors written to file named bad parts.txt in the current working directory";

// The notes switch is given back however the run ends. Nothing written and nothing shown when
// every part validates (or the log cannot be created). 1.
int CheckAllPartPins();

}  // namespace kettrin
