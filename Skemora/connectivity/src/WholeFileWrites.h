#pragma once
// The netlist files' common write: the file replaced whole, or the user told that it cannot be
// written and the old file left as it was.
#include <string>

namespace skemora {

inline constexpr const char* kFileCannotBeWritten =
    "File can't be opened for writing.  Check to see if it's open or read only";

// Shows kFileCannotBeWritten (OK button, exclamation icon).
void ReportFileCannotBeWritten();
// The text replaces the file (platform::AtomicWriteFile); false after the report.
bool WriteWholeFile(const std::string& path, const std::string& text);

}  // namespace skemora
