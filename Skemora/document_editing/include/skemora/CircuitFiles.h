#pragma once
// Circuit text files as the control reads them.
#include <string>

namespace skemora {

// Reads the file line by line, each line followed by one "\n" (a line's CR before its LF is
// dropped, so a file saved with CR LF ends reads as one saved with LF; a last line without an
// end reads as one with it). fileName gets the name without its folder. False, and nothing
// changed, when the file cannot be opened.
bool ReadCircuitTextFile(const std::string& path, std::string& text, std::string& fileName);

// False when the text reads to no list the circuit reader knows (bytes of another kind of file):
// built, it would open as an empty circuit without a word. Texts that fail to read are left to
// the build, which says so.
bool HoldsCircuitText(const std::string& text);
// What is said of a file whose text holds no circuit: "<path> holds no circuit text."
std::string NoCircuitTextMessage(const std::string& path);
// Why the text is no circuit text: it does not read as lists (the reader's words, line and
// column), or its lists are none the circuit reader knows (the first one's keyword, line and
// column); empty when it reads to a list the reader knows. Whether it builds is the build's
// matter.
std::string CircuitTextProblem(const std::string& text);

}  // namespace skemora
