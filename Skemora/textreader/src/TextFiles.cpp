/*
 * Reads text files into strings with uniform CR LF line ends and tests whether a text is a number.
 * Data files first pass checks of existence, kind and size, and each way to fail has its own
 * result value.
 */
#include "skemora/TextFiles.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/Files.h"

namespace skemora {

std::string ToCrLfLines(std::string_view text) {
  std::string out;
  // Only a first guess at the room needed for added CRs; the string still grows if lines are
  // short.
  out.reserve(text.size() + text.size() / 16 + 2);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    // A last line without LF is closed like the others: "a\nb" becomes "a\r\nb\r\n". Empty text
    // stays empty.
    if (end == std::string_view::npos) end = text.size();
    std::size_t lineEnd = end;
    // Drops the CR of an existing CR LF, which would otherwise be doubled.
    if (lineEnd > start && text[lineEnd - 1] == '\r') --lineEnd;
    out.append(text.substr(start, lineEnd - start));
    out += "\r\n";
    start = next;
  }
  return out;
}

bool ReadTextFileToString(const std::string& path, std::string& out) {
  std::string bytes;
  // On failure out keeps its old content.
  if (!platform::ReadWholeFile(path, bytes)) return false;
  out = ToCrLfLines(bytes);
  return true;
}

DataFileRead ReadDataFileToString(const std::string& path, std::string& out) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (path.empty() || error || !fs::exists(status)) return DataFileRead::kMissing;
  const bool regular = fs::is_regular_file(status);
  // Only a regular file is asked for its size, so error still tells about that call alone.
  const std::uintmax_t size = regular ? fs::file_size(path, error) : 0;
  if (!regular || error || size > static_cast<std::uintmax_t>(kDataFileMaxBytes))
    return DataFileRead::kNotData;
  return ReadTextFileToString(path, out) ? DataFileRead::kRead : DataFileRead::kUnreadable;
}

// Accepts "1.", ".5" and " -2e-3 "; rejects "", ".", "1e" and "1 2". At least one digit is needed
// before any exponent, and one after its "e".
bool IsNumber(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  std::size_t i = 0;
  auto digit = [&](std::size_t at) {
    return at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]));
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  while (digit(i)) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (digit(i)) ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!digit(i)) return false;
    while (digit(i)) ++i;
  }
  return i == text.size();
}

}  // namespace skemora
