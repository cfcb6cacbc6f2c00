// Reading a ".model" line into a process model.
#include <cstdio>
#include <optional>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/ModelContext.h"
#include "skemora/TextScanners.h"
#include "MessageText.h"

namespace skemora {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Anything but blanks, line ends and parentheses left from pos on.
bool TextRemains(std::string_view text, long pos) {
  for (std::size_t i = static_cast<std::size_t>(pos); i < text.size(); ++i)
    if (!platform::IsAsciiSpace(text[i]) && text[i] != '(' && text[i] != ')') return true;
  return false;
}

// The name or type word of the line: separated by blanks, line ends and parentheses.
std::string ReadNameWord(std::string_view text, long& pos) {
  char last = '\0';
  if (static_cast<std::size_t>(pos) >= text.size()) return {};
  std::string word = ReadSpiceWord(text, pos, last);
  return word == " " ? std::string() : word;
}

enum class Outcome { Read, End, Failed };

// One "name = value" (or a lone flag name) of the line. The value is found by the callback
// (null: not found); quiet reads show no message and set no flag.
template <class FindValue>
Outcome ReadAssignment(std::string_view text, long& pos, bool quiet, FindValue&& find,
                       std::string* word = nullptr) {
  char last = '\0';
  const std::optional<std::string> read = ReadModelParamWord(text, pos, last);
  if (!read || read->empty()) return Outcome::End;
  if (word) *word = *read;
  CValue* value = find(*read);
  if (!value) {
    if (!quiet) {
      platform::ShowMessage(models_detail::FillIn(kParameterNotFoundFormat, *read));
      if (TextRemains(text, pos)) Context().textReadError = true;
    }
    return Outcome::Failed;
  }
  if (value->GetType() == kTypeFlag) {
    value->SetFlag(true);
    return Outcome::Read;
  }
  if (last != '=') {
    bool found = false;
    if (IsSpace(last)) {
      while (static_cast<std::size_t>(pos) < text.size() && IsSpace(text[pos])) ++pos;
      if (static_cast<std::size_t>(pos) < text.size() && text[pos] == '=') {
        ++pos;
        found = true;
      }
    }
    if (!found) {
      if (!quiet) {
        platform::ShowMessage(kMisplacedEquals);
        Context().textReadError = true;
      }
      return Outcome::Failed;
    }
  }
  const std::optional<std::string> valueText = ReadModelParamWord(text, pos, last);
  if (!valueText || valueText->empty()) {
    if (!quiet) {
      platform::ShowMessage(kIllegalValue);
      Context().textReadError = true;
    }
    return Outcome::Failed;
  }
  value->SetText(*valueText);
  return Outcome::Read;
}

int ReadLevel(std::string_view text) {
  std::size_t at = text.find(" level");
  if (at == std::string_view::npos) at = text.find("(level");
  if (at == std::string_view::npos) at = text.find("level");
  if (at == std::string_view::npos) return -1;
  long pos = static_cast<long>(at);
  CValue level(kTypeInteger, -1);
  const auto find = [&level](const std::string& word) {
    return word == "level" ? &level : nullptr;
  };
  if (ReadAssignment(text, pos, true, find) != Outcome::Read) return -1;
  return static_cast<int>(level.GetInteger());
}

}  // namespace

int CPrimitiveModel::SetFromSpiceText(std::string_view line) {
  Context().textReadError = false;
  modelClass = -1;
  // Names and value texts come out lower case, an upper-case M of a value as m.
  const std::string text = platform::AsciiLower(line);
  long pos = 0;
  std::string modelName = ReadNameWord(text, pos);
  if (platform::IEquals(modelName, ".model")) modelName = ReadNameWord(text, pos);
  const std::string typeWord = ReadNameWord(text, pos);
  const int level = ReadLevel(text);

  const CCktDoc* doc = GetDocument() ? GetDocument() : Context().currentDocument;
  CPrimitiveModelType* type =
      doc ? doc->FindModelTypeByAlias(typeWord, static_cast<std::int16_t>(level)) : nullptr;
  if (!type) {
    platform::ShowMessage(kModelClassInvalid);
    return 0;
  }
  SetModelType(type);
  modelClass = type->modelClass;
  UpdateDeviceType();
  name = modelName;
  RebuildValues();
  source = 3;
  SetIdentifierFlag(typeWord);

  CValue levelValue(kTypeInteger, -1);
  const auto find = [&](const std::string& word) -> CValue* {
    const auto& definitions = type->definitions;
    for (std::size_t i = 0; i < definitions.size(); ++i) {
      const CParmDefn* definition = definitions[i].get();
      if (!definition || !platform::IEquals(definition->name, word)) continue;
      int position = 0;
      for (std::size_t j = 0; j < i; ++j)
        if (definitions[j] && definitions[j]->IsSettable()) ++position;
      if (definition->IsSettable()) return GetValue(position);
      // Another name of the settable definition just before it; any other definition that
      // carries no value of its own is refused, never given the next definition's value.
      const CParmDefn* before = i > 0 ? definitions[i - 1].get() : nullptr;
      if ((definition->type & kParmSet) && (definition->type & kParmRedundant) && before &&
          before->IsSettable() && before->paramID == definition->paramID)
        return GetValue(position - 1);
      return nullptr;
    }
    return word == "level" ? &levelValue : nullptr;
  };
  while (ReadAssignment(text, pos, false, find) == Outcome::Read) {
  }
  return 1;
}

}  // namespace skemora
