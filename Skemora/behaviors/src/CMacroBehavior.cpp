// The macro-model: construction from a template and by copy, and its pins from the ".subckt"
// line of its text.
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Text.h"
#include "skemora/BehaviorTemplates.h"
#include "skemora/CPrimitiveBehavior.h"

namespace skemora {

namespace {

constexpr int kMacroDeviceType = 35;

std::vector<std::unique_ptr<CDependency>> CopyDependencies(
    const std::vector<std::unique_ptr<CDependency>>& from) {
  std::vector<std::unique_ptr<CDependency>> copies;
  for (const auto& d : from)
    if (d) copies.push_back(std::make_unique<CDependency>(*d));
  return copies;
}

// An optional sign and at least one digit, nothing else.
bool IsIntegerToken(std::string_view token) {
  std::size_t at = token.empty() || (token[0] != '+' && token[0] != '-') ? 0 : 1;
  if (at >= token.size()) return false;
  for (; at < token.size(); ++at)
    if (!std::isdigit(static_cast<unsigned char>(token[at]))) return false;
  return true;
}

// A number too large for an int counts as no number.
int NumberOf(std::string_view token) {
  if (!token.empty() && token[0] == '+') token.remove_prefix(1);
  int value = -1;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc() && end == token.data() + token.size() ? value : -1;
}

// Tokens of one line: runs of characters that are no blank, tab or line end.
std::vector<std::string> LineTokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) tokens.emplace_back(line.substr(start, at - start));
  }
  return tokens;
}

}  // namespace

CMacroBehavior::CMacroBehavior(const CMacroBehaviorTemplate& source)
    : CBehavior(source),
      text(source.subcktText),
      sourceWord(source.spareWord),
      dependencies(CopyDependencies(source.dependencies)) {
  deviceType = kMacroDeviceType;
  title = source.name;
  modelname = source.modelname;
  dbID = source.modelID;
}

CMacroBehavior::CMacroBehavior(const CMacroBehavior& other)
    : CBehavior(other),
      text(other.text),
      fileName(other.fileName),
      sourceWord(other.sourceWord),
      dependencies(CopyDependencies(other.dependencies)) {
  dbID = other.dbID;
}

CMacroBehavior::~CMacroBehavior() = default;

void CMacroBehavior::ResetDefaults() {
  CBehavior::ResetDefaults();
  modelClass = kBehaviorMacroModel;
  deviceType = kMacroDeviceType;
  origin = 1;
  title = "SUBCKT";
}

std::string CMacroBehavior::WriteDeviceParams(int, bool, bool) {
  std::string out = title;
  for (char& c : out)
    if (c == ' ') c = '_';
  return out;
}

std::vector<CBehPin*> CMacroBehavior::ReadSubcktPins(const std::string& subcktText, bool* found) {
  std::vector<CBehPin*> made;
  if (found) *found = false;
  const std::string lower = platform::AsciiLower(subcktText);
  for (const std::string& line : platform::SplitLines(lower)) {
    const std::vector<std::string> tokens = LineTokens(line);
    std::size_t at = 0;
    while (at < tokens.size() && tokens[at] != ".subckt") ++at;
    if (at >= tokens.size()) continue;
    if (found) *found = true;
    if (at + 1 < tokens.size()) modelname = tokens[at + 1];
    int ordinal = 0;
    for (std::size_t k = at + 2; k < tokens.size(); ++k, ++ordinal) {
      const std::string& token = tokens[k];
      const int num = IsIntegerToken(token) ? NumberOf(token) : -1;
      auto* pin = new CBehPin(token, num, -1, ordinal);
      pin->owner = this;
      made.push_back(pin);
    }
    break;
  }
  return made;
}

void CMacroBehavior::ReplacePins(std::vector<CBehPin*> fresh) {
  pins.DeleteAll();
  for (CBehPin* pin : fresh) {
    pin->owner = this;
    pin->Retain();
    pin->SetListIndex(pins.Add(pin));
  }
}

bool CMacroBehavior::RebuildPins() {
  if (modelClass != kBehaviorMacroModel) return false;
  std::vector<CBehPin*> fresh = ReadSubcktPins(text);
  for (CBehPin* pin : fresh) {
    const CBehPin* old = FindModelPin(pin->name);
    if (!old)
      for (CElementInList* e : pins.Slots()) {
        auto* candidate = static_cast<CBehPin*>(e);
        if (candidate && std::to_string(candidate->num) == pin->name) {
          old = candidate;
          break;
        }
      }
    if (old) {
      pin->id = old->id;
      pin->active = old->active;
      pin->symbolPin = old->symbolPin;
      pin->pinClass = old->pinClass;
      pin->groupClass = old->groupClass;
      pin->direction = old->direction;
    } else {
      pin->active = 1;
      pin->symbolPin = pin->name;
    }
  }
  ReplacePins(std::move(fresh));
  return true;
}

void CMacroBehavior::RebuildFromText() {
  ReplacePins(ReadSubcktPins(text));
  SyncPinNames();
}

void CMacroBehavior::SyncPinNames() {
  pinNames.clear();
  for (CElementInList* e : pins.Slots())
    if (e) pinNames.push_back(static_cast<CBehPin*>(e)->symbolPin);
}

}  // namespace skemora
