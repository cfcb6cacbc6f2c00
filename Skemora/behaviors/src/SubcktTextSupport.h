#pragma once
// Small helpers the subcircuit-based behaviours share: number tokens of a subcircuit line and the
// look-up of another behaviour of the same model name.
#include <cctype>
#include <charconv>
#include <string_view>

#include "platform/Text.h"
#include "skemora/CBehavior.h"
#include "skemora/CMyObArray.h"

namespace skemora::behaviors_detail {

// An optional sign and at least one digit, nothing else.
inline bool IsIntegerToken(std::string_view token) {
  std::size_t at = token.empty() || (token[0] != '+' && token[0] != '-') ? 0 : 1;
  if (at >= token.size()) return false;
  for (; at < token.size(); ++at)
    if (!std::isdigit(static_cast<unsigned char>(token[at]))) return false;
  return true;
}

// A number too large for an int counts as no number.
inline int NumberOf(std::string_view token) {
  if (!token.empty() && token[0] == '+') token.remove_prefix(1);
  int value = -1;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc() && end == token.data() + token.size() ? value : -1;
}

// The first behaviour of the list with self's model name (case ignored), self left out on request.
inline bool FindModelName(const CMyObArray& list, const CBehavior& self, bool skipSelf,
                          CBehavior*& found) {
  found = nullptr;
  for (CElementInList* e : list.Slots()) {
    if (!e || !e->IsBehavior() || (skipSelf && e == &self)) continue;
    auto* other = static_cast<CBehavior*>(e);
    if (platform::IEquals(other->modelname, self.modelname)) {
      found = other;
      return true;
    }
  }
  return false;
}

}  // namespace skemora::behaviors_detail
