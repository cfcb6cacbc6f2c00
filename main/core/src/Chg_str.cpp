#include "zantrax/core/Chg_str.h"

#include <cstring>

#include "platform/Assert.h"

namespace zantrax {

namespace {
constexpr int kInitialSize = 100;
}

CChangingString::CChangingString() { Reset(); }

void CChangingString::Reset() {
  m_data = std::make_unique<char[]>(kInitialSize);  // value-initialised: zero bytes
  m_capacity = kInitialSize;
  m_step = kInitialSize;
  m_used = 1;
}

void CChangingString::Grow(int needed, int step) {
  if (m_capacity < needed) {
    int size = needed + m_step;
    auto data = std::make_unique<char[]>(static_cast<std::size_t>(size));
    if (m_data) std::memcpy(data.get(), m_data.get(), static_cast<std::size_t>(m_used));
    m_data = std::move(data);
    m_capacity = size;
  }
  m_step = step;
}

void CChangingString::Append(std::string_view text) {
  if (!m_data) Reset();
  int n = static_cast<int>(text.size());
  if (m_capacity < m_used + n) {
    Grow(m_used + n, m_step);
    m_step *= 2;
  }
  if (n > 0) std::memcpy(m_data.get() + m_used - 1, text.data(), text.size());
  m_used += n;
  m_data[static_cast<std::size_t>(m_used - 1)] = '\0';
}

void CChangingString::AppendChar(char c) { Append(std::string_view(&c, 1)); }

void CChangingString::SetAt(int index, char c) {
  ZX_ASSERT(index >= 0 && index < m_capacity - 1);
  if (!m_data || index < 0 || index >= m_capacity - 1) return;
  m_data[static_cast<std::size_t>(index)] = c;
}

}  // namespace zantrax
