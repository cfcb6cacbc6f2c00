#pragma once
// The EWB component's pin lists against a part's model pins: the per-line lists of an EWB row,
// the group letter of a logical pin, and the matching of logical pins to model pin names that the
// EWB pin map is built from.
//
//   SplitLines(row.logicalPinout, logical);
//   MatchLogicalToModelPins(logical, groups, modelPins, matched);  // modelPins now per logical pin
#include <cstdint>
#include <string>
#include <vector>

namespace kettrin {

// Empties `out`, then adds every line of `text` trimmed of blanks, tabs, CR and LF; empty
// lines are dropped.
void SplitLines(std::string text, std::vector<std::string>& out);

// "A" when `groups` has no entry `index`; else the entry, cut to its last character when it is
// longer than three and begins with "GRP" (case-sensitive), upper-cased.
std::string GetPinGroupLetter(std::size_t index, const std::vector<std::string>& groups);

// Fills `matched` with one flag per logical pin (1 = matched) and replaces `modelPins` by the
// model pin name given to each logical pin position (empty where none was), followed by the
// model pins left over. The passes are kept as they stand, odd corners included, because the
// pin maps already stored were built by them.
void MatchLogicalToModelPins(const std::vector<std::string>& logical,
                             const std::vector<std::string>& groups,
                             std::vector<std::string>& modelPins,
                             std::vector<std::uint16_t>& matched);

}  // namespace kettrin
