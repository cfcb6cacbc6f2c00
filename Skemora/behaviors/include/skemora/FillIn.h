#pragma once
// Message texts with their "%s" filled in order (names may hold any character, "%" included,
// so they never go through a printf format).
#include <initializer_list>
#include <string>
#include <string_view>

namespace skemora::behaviors_detail {

inline std::string FillIn(std::string_view format, std::initializer_list<std::string_view> texts) {
  std::string out;
  auto next = texts.begin();
  std::size_t from = 0;
  for (std::size_t at = format.find("%s"); at != std::string_view::npos && next != texts.end();
       at = format.find("%s", from)) {
    out += format.substr(from, at - from);
    out += *next++;
    from = at + 2;
  }
  out += format.substr(from);
  return out;
}

}  // namespace skemora::behaviors_detail
