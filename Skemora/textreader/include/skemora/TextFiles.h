#pragma once
// Text files read whole for the control's line readers, and the number test of their fields.
#include <cstdint>
#include <string>
#include <string_view>

namespace skemora {

// The text line by line, each line followed by "\r\n" (a last line without its end gets one;
// a CR before LF is part of the line end).
std::string ToCrLfLines(std::string_view text);
// The file read whole through ToCrLfLines. False, out unchanged, when it cannot be read.
bool ReadTextFileToString(const std::string& path, std::string& out);

// A data file the control reads whole (a device's source, a test vector table) is a regular
// file of at most this many bytes.
inline constexpr std::int64_t kDataFileMaxBytes = 1 << 20;
enum class DataFileRead { kRead, kMissing, kNotData, kUnreadable };
// The data file read through ReadTextFileToString; out unchanged unless kRead. kNotData: a
// folder, a device or a file over kDataFileMaxBytes.
DataFileRead ReadDataFileToString(const std::string& path, std::string& out);

// The text, blanks at either end aside, is a decimal number: an optional sign, digits with at
// most one ".", at least one digit, and an optional exponent of "e" or "E", a sign and digits.
bool IsNumber(std::string_view text);

}  // namespace skemora
