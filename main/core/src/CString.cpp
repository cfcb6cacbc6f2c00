/*
 * Extends std::string with int positions and counts: out-of-range requests yield an empty or
 * shortened result, and a failed search yields -1. Text is held as bytes, with UTF-16 input
 * converted to UTF-8, so positions count bytes and not characters. The editing methods change the
 * string in place; the trims return a copy of the result, MakeUpper and MakeLower a reference.
 */
#include "zantrax/core/CString.h"

#include <algorithm>

#include "platform/NumberText.h"
#include "platform/Text.h"

namespace zantrax {
namespace {

// U+00B5 takes two bytes, C2 B5. The caller must pass no surrogates, which FromUtf16 ensures.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string FromUtf16(std::u16string_view w) {
  std::string out;
  out.reserve(w.size());
  for (std::size_t i = 0; i < w.size(); ++i) {
    char32_t c = w[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < w.size() && w[i + 1] >= 0xDC00 &&
        w[i + 1] <= 0xDFFF) {
      // The halves D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600; the low half is then
      // skipped.
      c = 0x10000 + ((c - 0xD800) << 10) + (w[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A surrogate without its partner has no UTF-8 form and becomes the replacement character.
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

// The cast matters where char is signed: bytes from 0x80 up would be negative and be trimmed out
// of UTF-8 text.
bool IsLow(char c) { return static_cast<unsigned char>(c) <= 32; }

}  // namespace

CString::CString(const char16_t* wide) : std::string(wide ? FromUtf16(wide) : std::string()) {}
CString::CString(std::u16string_view wide) : std::string(FromUtf16(wide)) {}

char CString::GetAt(int index) const {
  if (index < 0 || index >= GetLength()) return '\0';
  return (*this)[static_cast<size_type>(index)];
}

void CString::SetAt(int index, char c) {
  if (index < 0 || index >= GetLength()) return;
  (*this)[static_cast<size_type>(index)] = c;
}

CString CString::Mid(int first, int count) const {
  // A negative start moves to 0 without shortening count: Mid(-2, 3) of "abcde" is "abc".
  if (first < 0) first = 0;
  if (count <= 0 || first >= GetLength()) return {};
  return CString(substr(static_cast<size_type>(first), static_cast<size_type>(count)));
}

CString CString::Mid(int first) const {
  if (first < 0) first = 0;
  if (first >= GetLength()) return {};
  return CString(substr(static_cast<size_type>(first)));
}

CString CString::Left(int count) const {
  if (count <= 0) return {};
  return CString(substr(0, static_cast<size_type>(count)));
}

CString CString::Right(int n) const {
  if (n <= 0) return {};
  // Without this test the subtraction below would wrap round.
  if (n >= GetLength()) return *this;
  return CString(substr(size() - static_cast<size_type>(n)));
}

CString CString::TrimLeft() {
  size_type i = 0;
  while (i < size() && IsLow((*this)[i])) ++i;
  erase(0, i);
  return *this;
}

CString CString::TrimRight() {
  size_type n = size();
  while (n > 0 && IsLow((*this)[n - 1])) --n;
  resize(n);
  return *this;
}

CString CString::Trim() {
  // Trimming the right end first leaves the erase at the front less to move.
  TrimRight();
  return TrimLeft();
}

CString& CString::MakeUpper() {
  for (char& c : *this) c = platform::AsciiUpper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : *this) c = platform::AsciiLower(c);
  return *this;
}

int CString::Find(char c, int start) const {
  if (start < 0) start = 0;
  size_type p = find(c, static_cast<size_type>(start));
  return p == npos ? -1 : static_cast<int>(p);
}

int CString::Find(std::string_view text, int start) const {
  if (start < 0) start = 0;
  if (start > GetLength()) return -1;
  size_type p = find(text, static_cast<size_type>(start));
  return p == npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char c) const {
  size_type p = rfind(c);
  return p == npos ? -1 : static_cast<int>(p);
}

int CString::Replace(char from, char to) {
  int n = 0;
  for (char& c : *this) {
    if (c == from) {
      c = to;
      ++n;
    }
  }
  return n;
}

int CString::Replace(std::string_view from, std::string_view to) {
  // An empty search text would match at each position without end.
  if (from.empty()) return 0;
  int n = 0;
  size_type p = 0;
  while ((p = find(from, p)) != npos) {
    replace(p, from.size(), to);
    // Searching resumes after the inserted text, so replacing "a" by "aa" in "aba" gives "aabaa"
    // with 2 replacements.
    p += to.size();
    ++n;
  }
  return n;
}

int CString::Delete(int index, int count) {
  if (index >= 0 && index < GetLength() && count > 0) {
    erase(static_cast<size_type>(index), static_cast<size_type>(count));
  }
  return GetLength();
}

int CString::Insert(int index, std::string_view text) {
  // An index beyond either end moves to that end, so Insert(99, "x") on "ab" gives "abx" and
  // returns 3.
  index = std::clamp(index, 0, GetLength());
  insert(static_cast<size_type>(index), text);
  return GetLength();
}

int CString::Compare(std::string_view other) const {
  int r = std::string_view(*this).compare(other);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(std::string_view other) const {
  if (platform::IEquals(*this, other)) return 0;
  return platform::ILess(*this, other) ? -1 : 1;
}

void CString::Format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The new text is complete before it is assigned, so an argument may point into this string.
  assign(platform::VFormat(platform::ExponentDigits::Two, format, args));
  va_end(args);
}

void CString::AppendFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  append(platform::VFormat(platform::ExponentDigits::Two, format, args));
  va_end(args);
}

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view TrimLowCodes(std::string_view text) {
  while (!text.empty() && IsLow(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsLow(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace zantrax
