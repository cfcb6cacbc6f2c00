#pragma once
// Message texts with one "%s" filled in (names may hold any character, "%" included, so they
// never go through a printf format).
#include <string>
#include <string_view>

namespace skemora::models_detail {

inline std::string FillIn(std::string_view format, std::string_view text) {
  const std::size_t at = format.find("%s");
  if (at == std::string_view::npos) return std::string(format);
  std::string out(format.substr(0, at));
  out += text;
  out += format.substr(at + 2);
  return out;
}

// The same with two texts, in order.
inline std::string FillIn(std::string_view format, std::string_view first,
                          std::string_view second) {
  const std::size_t at = format.find("%s");
  if (at == std::string_view::npos) return std::string(format);
  return std::string(format.substr(0, at)) + std::string(first) +
         FillIn(format.substr(at + 2), second);
}

}  // namespace skemora::models_detail
