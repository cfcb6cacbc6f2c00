#pragma once
// A small reader of command scripts for tests: the text split into its commands at each ";"
// outside apostrophes (a doubled apostrophe inside them stands for one), each command trimmed.
// A script whose apostrophes do not pair leaves its last command open.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"

namespace platform::testing {

struct ScriptCommands {
  std::vector<std::string> commands;  // trimmed, empty ones left out
  bool unpairedApostrophe = false;
};

inline ScriptCommands ReadScriptCommands(std::string_view text) {
  ScriptCommands out;
  std::string current;
  bool quoted = false;
  auto close = [&] {
    const std::string_view trimmed = platform::Trim(current);
    if (!trimmed.empty()) out.commands.emplace_back(trimmed);
    current.clear();
  };
  for (char c : text) {
    if (c == '\'') quoted = !quoted;
    if (c == ';' && !quoted) {
      close();
      continue;
    }
    current += c;
  }
  out.unpairedApostrophe = quoted;
  close();
  return out;
}

// The first word of a command, lower case.
inline std::string FirstWord(std::string_view command) {
  const std::vector<std::string> words = platform::Words(command);
  return words.empty() ? std::string() : platform::AsciiLower(words.front());
}

}  // namespace platform::testing
