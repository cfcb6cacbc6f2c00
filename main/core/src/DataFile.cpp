#include "zantrax/core/DataFile.h"

#include <cctype>
#include <climits>
#include <string>

#include "platform/NumberText.h"
#include "platform/Text.h"

namespace zantrax {
namespace {

void SkipSpace(std::FILE* f) {
  int c;
  while ((c = std::fgetc(f)) != EOF && platform::IsAsciiSpace(static_cast<char>(c))) {
  }
  if (c != EOF) std::ungetc(c, f);
}

// Reads the characters that may make up a number (sign, digits, point, exponent).
std::string NumberToken(std::FILE* f, bool real) {
  std::string s;
  int c;
  while ((c = std::fgetc(f)) != EOF) {
    bool ok = std::isdigit(c) || ((c == '+' || c == '-') &&
                                  (s.empty() || (real && (s.back() == 'e' || s.back() == 'E'))));
    if (real && !ok) ok = c == '.' || ((c == 'e' || c == 'E') && !s.empty());
    if (!ok || s.size() > 400) break;
    s.push_back(static_cast<char>(c));
  }
  if (c != EOF) std::ungetc(c, f);
  return s;
}

long long RemainingBytes(std::FILE* f) {
  long here = std::ftell(f);
  if (here < 0) return -1;
  if (std::fseek(f, 0, SEEK_END) != 0) return -1;
  long end = std::ftell(f);
  std::fseek(f, here, SEEK_SET);
  return end < here ? 0 : static_cast<long long>(end - here);
}

}  // namespace

bool ReadDataFileInt(std::FILE* file, int& value) {
  if (!file) return false;
  SkipSpace(file);
  std::string s = NumberToken(file, false);
  SkipSpace(file);
  std::size_t i = (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
  if (i >= s.size()) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    v = v * 10 + (s[i] - '0');
    if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
  }
  if (s[0] == '-') v = -v;
  if (v > INT_MAX) v = INT_MAX;
  value = static_cast<int>(v);
  return true;
}

bool ReadDataFileDouble(std::FILE* file, double& value) {
  if (!file) return false;
  SkipSpace(file);
  std::string s = NumberToken(file, true);
  SkipSpace(file);
  std::size_t used = 0;
  double v = platform::ParseDouble(s, &used);
  if (used == 0) return false;
  value = v;
  return true;
}

bool ReadDataFileChar(std::FILE* file, char& c) {
  if (!file) return false;
  int ch = std::fgetc(file);
  if (ch == EOF) return false;
  c = static_cast<char>(ch);
  return true;
}

bool ReadCountedText(std::FILE* file, CString& text) {
  text.clear();
  int count = 0;
  if (!ReadDataFileInt(file, count)) return false;
  if (count < 0) return false;
  long long left = RemainingBytes(file);
  if (left >= 0 && count > left) return false;
  text.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    char c;
    if (!ReadDataFileChar(file, c)) return false;
    text.push_back(c);
  }
  return true;
}

}  // namespace zantrax
