#pragma once
// What the part and symbol stores share: the edit modes, the message text fill-in, the yes/no
// question and the reopening of a record set on the rows a condition selects.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/DbCondition.h"
#include "platform/Messages.h"

namespace skemora::storesupport {

inline constexpr std::int16_t kEditUpdate = 1;
inline constexpr std::int16_t kEditAdd = 2;
inline constexpr std::int16_t kEditOverwrite = 7;
inline constexpr std::int16_t kEditKeep = 8;

// The format with its first "%s" replaced by the text.
inline std::string FillIn(std::string_view format, std::string_view text) {
  std::string out(format);
  if (std::size_t at = out.find("%s"); at != std::string::npos) out.replace(at, 2, text);
  return out;
}

// Reopens the set (closed first) on the rows the condition selects, in no particular order.
template <class Set>
void OpenWhere(Set& set, platform::db::Condition condition) {
  set.CloseIfOpen();
  set.m_filter = std::move(condition);
  set.m_sort.clear();
  set.Open();
}

}  // namespace skemora::storesupport
