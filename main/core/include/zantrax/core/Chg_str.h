#pragma once
// Growable 8-bit text buffer. Starts with 100 zero bytes; when an append does not fit the
// storage becomes the needed size plus the growth step, and the step (100 at first) then
// doubles: appending one character at a time gives 100, 201, 402, 803, ... bytes.
#include <memory>
#include <string_view>

#include "zantrax/core/CString.h"

namespace zantrax {

class CChangingString {
 public:
  CChangingString();
  CChangingString(const CChangingString&) = delete;
  CChangingString& operator=(const CChangingString&) = delete;
  CChangingString(CChangingString&&) noexcept = default;
  CChangingString& operator=(CChangingString&&) noexcept = default;
  ~CChangingString() = default;

  // Back to 100 zero bytes, step 100, empty text.
  void Reset();
  // When the capacity is below needed: a new zero-filled buffer of needed + the current
  // growth step replaces the old one (the used bytes are kept), and the growth step
  // becomes step.
  void Grow(int needed, int step);
  void Append(std::string_view text);
  void AppendChar(char c);
  // Writes one character inside the buffer; the last byte of the storage always stays
  // NUL. An index outside is a failed internal check and writes nothing.
  void SetAt(int index, char c);

  // Bytes in use, the terminating NUL included (1 for an empty text).
  int GetUsedLength() const { return m_used; }
  int GetLength() const { return m_used - 1; }
  int GetCapacity() const { return m_capacity; }
  int GetGrowthStep() const { return m_step; }
  // The text up to its first NUL.
  const char* GetBuffer() const { return m_data.get(); }
  CString GetText() const { return CString(m_data.get()); }

 private:
  int m_used = 1;
  int m_capacity = 0;
  int m_step = 100;
  std::unique_ptr<char[]> m_data;
};

}  // namespace zantrax
