#include "kettrin/PackageListImport.h"

namespace kettrin {

std::string TrimPartSuffix(const std::string& name) {
  if (name.size() <= 1) return name;
  auto endsInDigit = [](const std::string& text) { return !text.empty() && text.back() >= '0' && text.back() <= '9'; };
  std::string current = name;
  for (int dropped = 0; dropped < 3; ++dropped) {
    if (endsInDigit(current)) return current;
    if (current.size() <= 1) return name;
    current.pop_back();
  }
  return endsInDigit(current) ? current : name;
}

int PackageListReader::Get() {
  if (hasPending_) {
    hasPending_ = false;
    return pending_;
  }
  return file_ ? std::fgetc(file_) : EOF;
}

void PackageListReader::Unget(int ch) {
  pending_ = ch;
  hasPending_ = true;
}

bool PackageListReader::SkipToRecord() {
  for (;;) {
    const int ch = Get();
    if (ch == EOF) return false;
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') continue;
    if (ch == '{' || ch == ';') {
      int rest = Get();
      while (rest != EOF && rest != '\n') rest = Get();
      if (rest == EOF) return false;
      continue;
    }
    Unget(ch);
    return true;
  }
}

std::string PackageListReader::ReadWord(bool& ended) {
  ended = false;
  int ch = Get();
  while (ch == ' ' || ch == '\t') ch = Get();
  std::string word;
  for (;;) {
    switch (ch) {
      case EOF:
      case '\r':
      case '\n':
      case '\\':
        ended = true;
        return word;
      case ' ':
      case '\t':
      case '(':
      case ')':
      case ',':
        return word;
      default:
        break;
    }
    word.push_back(static_cast<char>(ch));
    if (word.size() == kPackageListWordLength) return word;
    ch = Get();
  }
}

bool PackageListReader::Next(PackageListRecord& record) {
  while (SkipToRecord()) {
    record = {};
    bool ended = false;
    ReadWord(ended);
    if (!ended) record.partName = ReadWord(ended);
    while (!ended) {
      std::string package = ReadWord(ended);
      if (!package.empty()) record.packages.push_back(std::move(package));
    }
    if (!record.partName.empty()) return true;
  }
  return false;
}

}  // namespace kettrin
