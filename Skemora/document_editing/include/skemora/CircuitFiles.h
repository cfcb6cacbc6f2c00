#pragma once
// Circuit text files as the control reads them.
#include <string>

namespace skemora {

// Reads the file line by line, each line followed by one "\n" (a line's CR before its LF is
// dropped, so a file saved with CR LF ends reads as one saved with LF; a last line without an
// end reads as one with it). fileName gets the name without its folder. False, and nothing
// changed, when the file cannot be opened.
bool ReadCircuitTextFile(const std::string& path, std::string& text, std::string& fileName);

}  // namespace skemora
