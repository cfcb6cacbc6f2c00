#include "skemora/CChangingString.h"

#include <algorithm>
#include <cstring>

namespace skemora {

SKEMORA_IMPLEMENT_CLASS(CChangingString, "CObject")

CChangingString::CChangingString() { Empty(); }

CChangingString::CChangingString(const CChangingString& other) : CSharedRecord(other) {
  Empty();
  Append(other.GetText());
}

void CChangingString::Empty() {
  block_.assign(kFreshCapacity, '\0');
  length_ = 1;
  step_ = kFreshCapacity;
}

void CChangingString::Grow(int needed, int step) {
  if (GetCapacity() < needed) {
    std::string bigger(static_cast<std::size_t>(needed) + static_cast<std::size_t>(step), '\0');
    std::copy_n(block_.begin(), std::min<std::size_t>(static_cast<std::size_t>(length_), block_.size()),
                bigger.begin());
    block_ = std::move(bigger);
  }
  step_ = step;
}

void CChangingString::Reserve(int needed) {
  if (needed > GetCapacity()) {
    Grow(needed, step_);
    step_ *= 2;
  }
}

void CChangingString::Append(std::string_view from) {
  // A copy, as the text may lie in this buffer's own block, which growing replaces.
  const std::string text(from.substr(0, std::min(from.size(), from.find('\0'))));
  int n = static_cast<int>(text.size());
  Reserve(length_ + n + 1);
  std::copy(text.begin(), text.end(), block_.begin() + (length_ - 1));
  // Only the last character of the whole buffer is examined, once it holds three or more.
  const int end = length_ - 1 + n;  // characters of the text now
  if (end >= 3 && block_[end - 1] == '\n' && block_[end - 2] != '\r') {
    block_[end - 1] = '\r';
    ++n;
    // The growth keeps the bytes in use: for the moment those are the text just copied too.
    const int kept = length_;
    length_ = end;
    Reserve(kept + n + 1);
    length_ = kept;
    block_[end] = '\n';
  }
  length_ += n;
  block_[length_ - 1] = '\0';
}

void CChangingString::AppendChar(char c) {
  Reserve(length_ + 1);
  block_[length_ - 1] = c;
  block_[length_] = '\0';
  ++length_;
}

void CChangingString::SetText(std::string_view from) {
  const std::string text(from.substr(0, std::min(from.size(), from.find('\0'))));
  Empty();
  const int n = static_cast<int>(text.size());
  Reserve(length_ + n);
  std::copy(text.begin(), text.end(), block_.begin());
  block_[n] = '\0';
  length_ += n;
}

// A length below 1 would put the terminator before the block: it counts as 1, the empty text.
void CChangingString::SetLength(std::int16_t n) { length_ = std::clamp<int>(n, 1, length_); }

void CChangingString::KeepTail(std::int16_t n) {
  const int limited = std::clamp<int>(n, 1, length_);
  std::string kept(block_.size(), '\0');
  std::copy_n(block_.begin() + (length_ - limited), limited, kept.begin());
  block_ = std::move(kept);
  length_ = limited;
}

std::string CChangingString::CopyTail(int n) const {
  const int limited = std::min(n, length_);
  if (limited <= 0) return std::string();
  const char* from = block_.data() + (length_ - limited);
  return std::string(from, strnlen(from, static_cast<std::size_t>(limited)));
}

std::string CChangingString::CopyHead(int n) const {
  if (n <= 0) return std::string();
  const std::string text = GetText();
  return text.substr(0, static_cast<std::size_t>(std::min(n, length_)));
}

char CChangingString::GetAt(int position) const {
  if (position < 0 || position >= GetCapacity()) return '\0';
  return block_[static_cast<std::size_t>(position)];
}

void CChangingString::SetAt(int position, char c) {
  if (position < 0 || position >= GetCapacity()) return;
  block_[static_cast<std::size_t>(position)] = c;
}

std::string CChangingString::GetText() const { return std::string(block_.c_str()); }

int CChangingString::Find(const std::string& what) const {
  const std::size_t at = GetText().find(what);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

void CChangingString::Serialize(platform::Archive& ar) {
  if (ar.IsStoring()) {
    ar.WriteString(GetText());
    return;
  }
  Append(ar.ReadString());
}

}  // namespace skemora
