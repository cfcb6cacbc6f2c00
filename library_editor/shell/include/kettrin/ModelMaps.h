#pragma once
// Analog parts and their digital twins: the twin's name, the comparison of a pair with its
// log lines, the model pin pairs an agreeing pair gives, and the two bulk commands over every
// Parts row (32916 writes the [AD Model Map] rows, 32918 deletes the redundant twins).
//
//   DigitalTwinName("7400 (xspice)") == "7400";  DigitalTwinName("7400") == "7400_d"
#include <cstdint>
#include <map>
#include <string>

namespace skemora {
class CPartTemplate;
}

namespace kettrin {

class CKettrinApp;

inline constexpr const char* kModelMapsLogName = "zxADerrors.txt";
inline constexpr const char* kRedundantPartsLogName = "zxADerrors2.txt";

// The lower-cased name's twin: the text before "(xspice)" without trailing blanks when that
// stands after the first character, else the name and "_d".
std::string DigitalTwinName(const std::string& deviceName);

// True when the pair agrees; each finding appends its line to log.
bool CompareADPair(const skemora::CPartTemplate& analog, const skemora::CPartTemplate& digital,
                   std::string& log);

// Analog model pin name -> digital model pin name over the analog symbol's pins that both
// parts link; a later symbol pin of the same analog model pin replaces the earlier pair.
std::map<std::string, std::string> ADModelPinPairs(skemora::CPartTemplate& analog,
                                                   skemora::CPartTemplate& digital);

// Rewrites the [AD Model Map] rows of the model pair in one transaction: one row per pin
// pair, or one row with empty pin names for no pairs.
void WriteADModelMap(CKettrinApp& app, std::int64_t analogID, std::int64_t digitalID,
                     const std::map<std::string, std::string>& pins);

// Command 32916: every agreeing pair's maps, the findings in kModelMapsLogName of the
// working directory.
void GenerateADModelMaps(CKettrinApp& app);
// Command 32918: every agreeing pair's digital part deleted (its model and symbol kept, the
// maps name them), the deletions and findings in kRedundantPartsLogName.
void RemoveRedundantDigitalParts(CKettrinApp& app);

}  // namespace kettrin
