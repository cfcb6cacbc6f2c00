#pragma once
// The IVEX part list ([matchParts]) held against the Parts table, both ways; logs in the working
// folder, lines ended by CR LF.
#include <string>

namespace kettrin {

inline constexpr const char* kMissingParts2LogName = "missingParts2.txt";
inline constexpr const char* kFoundParts2LogName = "foundParts2.txt";
inline constexpr const char* kMissingParts2Title = "Missing Tarnwick parts";

// Every [matchParts] row against the devices that begin with its trimmed name (TrimPartSuffix,
// matched literally, letter case ignored) and are less than five characters longer than that
// name and a "*": "device\tmanufacturer\tIVEX part\tlibrary" lines in foundParts.txt, rows
// without a device as "IVEX part\tlibrary" in missingParts.txt. Both part lists emptied first
// and last. 1.
int MatchIvexPartsToParts();

// Every Parts row against the [matchParts] rows that begin with its device name: the pairs in
// foundParts2.txt, the devices without one ("device\tmanufacturer") in missingParts2.txt after
// its title line. No message. Both part lists emptied first and last. 1.
int MatchPartsToIvexParts();

}  // namespace kettrin
