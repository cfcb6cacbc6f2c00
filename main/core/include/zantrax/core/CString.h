#pragma once
// The main program's text class: an 8-bit string with value semantics (UTF-8 here) and the
// MFC-style operations the program uses. It is a std::string, so every standard operation
// and every function taking a std::string or std::string_view accepts it as it is.
#include <cstdarg>
#include <string>
#include <string_view>

namespace zantrax {

class CString : public std::string {
 public:
  CString() = default;
  CString(const char* text) : std::string(text ? text : "") {}
  CString(const char* text, size_type length) : std::string(text, length) {}
  CString(const std::string& text) : std::string(text) {}
  CString(std::string&& text) : std::string(std::move(text)) {}
  CString(std::string_view text) : std::string(text) {}
  CString(size_type count, char c) : std::string(count, c) {}
  // A wide text as the schematic control's events deliver it (UTF-16), converted to UTF-8.
  // Unpaired surrogates become U+FFFD.
  explicit CString(const char16_t* wide);
  explicit CString(std::u16string_view wide);

  int GetLength() const { return static_cast<int>(size()); }
  bool IsEmpty() const { return empty(); }
  void Empty() { clear(); }
  // Out-of-range positions give NUL and change nothing.
  char GetAt(int index) const;
  void SetAt(int index, char c);

  // The count characters from the zero-based position first; fewer when the text ends
  // sooner; empty when first is at or past the end. A negative first counts as 0.
  CString Mid(int first, int count) const;
  CString Mid(int first) const;
  CString Left(int count) const;
  // The last n characters; the whole text when n is not less than its length.
  CString Right(int n) const;

  // Remove, in place, leading (trailing) characters whose code is 32 or less, and return a
  // copy of the result.
  CString TrimLeft();
  CString TrimRight();
  CString Trim();

  CString& MakeUpper();  // ASCII letters only; bytes of UTF-8 sequences are left alone
  CString& MakeLower();

  // Zero-based position of the first occurrence at or after start, -1 when none.
  int Find(char c, int start = 0) const;
  int Find(std::string_view text, int start = 0) const;
  int ReverseFind(char c) const;
  // Replaces every occurrence; returns the number of replacements.
  int Replace(char from, char to);
  int Replace(std::string_view from, std::string_view to);
  // Removes count characters at index; returns the new length.
  int Delete(int index, int count = 1);
  int Insert(int index, std::string_view text);

  int Compare(std::string_view other) const;
  // ASCII case-insensitive comparison: <0, 0, >0.
  int CompareNoCase(std::string_view other) const;

  // printf-style formatting with "." as the decimal point and the C library's two-digit
  // exponents, whatever the locale.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  CString& operator=(const char* text) {
    assign(text ? text : "");
    return *this;
  }
  CString& operator=(std::string_view text) {
    assign(text);
    return *this;
  }
  CString& operator=(const std::string& text) {
    assign(text);
    return *this;
  }
};

// Concatenation uses std::string's operators; their results convert back to CString.

// Without the leading and trailing characters whose code is 32 or less, as CString::Trim cuts:
// control characters go with the blanks.
std::string_view TrimLowCodes(std::string_view text);

}  // namespace zantrax
