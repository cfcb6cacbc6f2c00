#pragma once
// The growable text buffer into which model texts, exported scripts and logs are assembled.
// A line feed that ends an appended piece of three characters or more is widened to CR LF.
//
// The buffer keeps its length (bytes in use, the terminating NUL included: 1 when empty), its
// capacity and its growth step: a fresh buffer holds 100 zero bytes with step 100, and each
// growth made by an append gives the needed size plus the step, then doubles the step.
// Old files name it as a shared record (results keep shares of a signal's source text).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Archive.h"
#include "skemora/ClassRegistry.h"
#include "skemora/SharedRecord.h"

namespace skemora {

class CChangingString : public CSharedRecord {
  SKEMORA_DECLARE_CLASS(CChangingString)

 public:
  static constexpr int kFreshCapacity = 100;

  CChangingString();
  // A fresh buffer that the other's text is appended to.
  CChangingString(const CChangingString& other);
  CChangingString& operator=(const CChangingString&) = delete;
  ~CChangingString() override = default;

  // Back to a fresh buffer.
  void Empty();
  // When the capacity is below needed: capacity = needed + step, the bytes in use kept. The
  // growth step becomes step in every case.
  void Grow(int needed, int step);
  // Appends the text (it ends at its first NUL), widening a final line feed.
  void Append(std::string_view text);
  // Appends one character; no line-feed rule.
  void AppendChar(char c);
  // Empties the buffer and copies the text in; no line-feed rule.
  void SetText(std::string_view text);
  // The length becomes n (limited to 1 .. the length); no terminator is written, so the byte
  // at the new end keeps its character until the next append overwrites it.
  void SetLength(std::int16_t n);
  // Keeps the n bytes (limited to 1 .. the length) that end at the terminator: the last n - 1
  // characters and the terminator.
  void KeepTail(std::int16_t n);
  // The n bytes that end at the length position, read as a text; the buffer is unchanged.
  std::string CopyTail(int n) const;
  // The first min(n, length) characters of the text.
  std::string CopyHead(int n) const;
  // One byte of the block; a position outside it reads 0 and is not written.
  char GetAt(int position) const;
  void SetAt(int position, char c);

  // Bytes in use including the terminator.
  int GetLength() const { return length_; }
  int GetCapacity() const { return static_cast<int>(block_.size()); }
  int GetGrowthStep() const { return step_; }
  // The text: the block up to its first NUL.
  std::string GetText() const;
  const char* GetData() const { return block_.data(); }
  // The byte offset of the first occurrence of the text, or -1.
  int Find(const std::string& what) const;

  // Store: the text in the archive's string form. Load: reads a text and appends it.
  void Serialize(platform::Archive& ar) override;

 private:
  // Makes room for at least needed bytes, growing by the step and doubling it.
  void Reserve(int needed);

  std::string block_;  // capacity bytes, zero-filled where unused
  int length_ = 1;
  int step_ = kFreshCapacity;
};

}  // namespace skemora
