// The scans of a macro-model's subcircuit text: the subcircuits and models it defines, and the
// subcircuits and process models it uses from outside (its dependencies).
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Messages.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CDependency.h"
#include "skemora/CPrimitiveBehavior.h"

namespace skemora {

namespace {

constexpr std::size_t kMaxToken = 2000;

constexpr const char* kSubstrateQuestion =
    "Bipolar transistor '%s' parameter #5 is '%s' in the following line.\n%s\nIt could be either "
    "the substrate pin or the model name.  Is '%s' the model name?";

// Tokens of one line: separated by blanks and tabs, an apostrophe or a semicolon starting a
// comment that runs to the end of the line; each at most kMaxToken characters.
std::vector<std::string> Tokens(std::string_view line) {
  const std::size_t comment = line.find_first_of("';");
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  std::vector<std::string> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) tokens.emplace_back(line.substr(start, std::min(at - start, kMaxToken)));
  }
  return tokens;
}

// The non-empty lines of the text, without their line ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::string& line : platform::SplitLines(text))
    if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The line of the first ".subckt" at the start of the text or right after a line end; the
// number of lines when there is none.
std::size_t FirstSubcktLine(const std::vector<std::string>& lines) {
  for (std::size_t k = 0; k < lines.size(); ++k)
    if (StartsWith(lines[k], ".subckt")) return k;
  return lines.size();
}

// The first token after the keyword of a keyword line (from the character after it).
std::string NameAfter(std::string_view line, std::size_t keywordLength) {
  if (line.size() <= keywordLength) return {};
  const std::vector<std::string> tokens = Tokens(line.substr(keywordLength));
  return tokens.empty() ? std::string() : tokens.front();
}

// A SPICE number: an optional sign, then digits with an optional point (at least one digit),
// then anything (exponent, scale factor or unit).
bool IsNumberText(std::string_view token) {
  std::size_t at = !token.empty() && (token[0] == '+' || token[0] == '-') ? 1 : 0;
  if (at < token.size() && token[at] == '.') ++at;
  return at < token.size() && std::isdigit(static_cast<unsigned char>(token[at]));
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return platform::IEquals(n, name); });
}

}  // namespace

std::string CMacroBehavior::ScanSubcircuitText(std::vector<std::string>& nestedNames,
                                               std::vector<std::string>& modelNames) const {
  const std::vector<std::string> lines = Lines(platform::AsciiLower(text));
  const std::size_t first = FirstSubcktLine(lines);
  if (first == lines.size()) return {};
  const std::string name = NameAfter(lines[first], 7);
  int depth = 1;
  for (std::size_t k = first + 1; k < lines.size(); ++k) {
    const std::string_view line = platform::TrimLeft(lines[k]);
    if (StartsWith(line, ".subckt")) {
      if (++depth > 1) nestedNames.push_back(NameAfter(line, 7));
    } else if (StartsWith(line, ".model")) {
      modelNames.push_back(NameAfter(line, 6));
    } else if (StartsWith(line, ".ends")) {
      if (--depth == 0) break;
    }
  }
  return name;
}

void CMacroBehavior::ReadDependenciesFromText() {
  std::vector<std::string> nested, models;
  ScanSubcircuitText(nested, models);
  const std::vector<std::string> lines = Lines(platform::AsciiLower(text));
  const std::size_t first = FirstSubcktLine(lines);
  if (first == lines.size()) return;
  const std::string parentName = NameAfter(lines[first], 7);
  std::vector<std::string> subckts, processModels;
  bool closed = false;
  int depth = 1;
  for (std::size_t k = first + 1; k < lines.size() && !closed; ++k) {
    const std::string_view line = platform::TrimLeft(lines[k]);
    if (StartsWith(line, ".subckt")) {
      ++depth;
      continue;
    }
    if (StartsWith(line, ".ends")) {
      closed = --depth == 0;
      continue;
    }
    if (line.empty() || line[0] == '.') continue;
    const std::vector<std::string> tokens = Tokens(line);
    if (tokens.empty()) continue;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    if (letter == 'X') {
      const std::string& called = tokens.size() > 1 ? tokens.back() : std::string();
      if (!called.empty() && !Contains(subckts, called)) subckts.push_back(called);
      continue;
    }
    const int skipped = FieldsBeforeModelName(letter);
    if (skipped < 0) continue;
    std::size_t at = 1 + static_cast<std::size_t>(skipped);
    if (at >= tokens.size()) continue;
    if (letter == 'Q' && at + 1 < tokens.size()) {
      const std::string& fifth = tokens[at];
      if (IsNumberText(fifth)) {
        ++at;
      } else if (!Contains(models, fifth)) {
        const std::string question =
            platform::FormatC(kSubstrateQuestion, tokens[0].c_str(), fifth.c_str(),
                              std::string(platform::Trim(line)).c_str(), fifth.c_str());
        if (platform::ShowMessage(question, "Question", platform::Buttons::YesNo,
                                  platform::Icon::Question) != platform::Answer::Yes)
          ++at;
      }
    }
    const std::string& model = tokens[at];
    if (!Contains(processModels, model)) processModels.push_back(model);
  }
  if (closed) {
    SetTitle(parentName);
    std::erase_if(subckts, [&](const std::string& n) { return Contains(nested, n); });
    std::erase_if(processModels, [&](const std::string& n) { return Contains(models, n); });
  }
  const auto known = [&](const std::string& child, bool subckt) {
    return std::any_of(dependencies.begin(), dependencies.end(), [&](const auto& d) {
      return d && (d->kind != 0) == subckt && platform::IEquals(d->child, child);
    });
  };
  for (auto it = subckts.rbegin(); it != subckts.rend(); ++it)
    if (!known(*it, true))
      dependencies.push_back(std::make_unique<CDependency>(parentName, *it, 1));
  for (auto it = processModels.rbegin(); it != processModels.rend(); ++it)
    if (!known(*it, false))
      dependencies.push_back(std::make_unique<CDependency>(parentName, *it, 0));
}

void CMacroBehavior::ReparseSubcircuitText() {
  dependencies.clear();
  ReadDependenciesFromText();
}

int FieldsBeforeModelName(char letter) {
  switch (std::toupper(static_cast<unsigned char>(letter))) {
    case 'D':
      return 2;
    case 'J':
    case 'Q':
    case 'U':
    case 'W':
    case 'Z':
      return 3;
    case 'M':
    case 'O':
    case 'S':
      return 4;
    default:
      return -1;
  }
}

}  // namespace skemora
