#pragma once
// The parts database's devices against the EWB component catalogue ([EWB_parts]), by name
// prefix in both directions, with the found and missing logs in the working folder.
//
//   CompareEwbParts();          // foundParts.txt, missingParts.txt
//   CompareEwbPartsReverse();   // foundParts2.txt, missingParts2.txt
#include <string>

#include "kettrin/IvexPartChecks.h"

namespace kettrin {

inline constexpr const char* kFoundParts2Written =
    "g_foundPartsList written to file named foundParts2.txt in the current working directory";
inline constexpr const char* kMissingParts2Written =
    "g_missingPartsList written to file named missingParts2.txt in the current working directory";

// The prefix tried after `prefix` found nothing, or "" when none is left: a prefix of 4 or more
// characters loses its last one, so the shortest tried has 3.
std::string ShortenedPrefix(const std::string& prefix);

// Every device against the EWB components whose name begins with the device's name (shortened
// while nothing matches). Both part lists are emptied at the start and at the end; the stop
// flag is cleared at the start and ends the walk early.
void CompareEwbParts();
// Every EWB component against the devices whose name begins with the component's name.
void CompareEwbPartsReverse();

}  // namespace kettrin
