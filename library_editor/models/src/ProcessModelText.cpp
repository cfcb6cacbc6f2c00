/*
 * Reads SPICE model text into the parameter values of a model or a behavior, and also renders and
 * compares models. ParseText takes the name and type word, looks ahead for the level because the
 * type is chosen by both, and then reads one assignment after another. The readers share one
 * position passed by reference: each leaves it after what it consumed, and the reading loops end
 * once it stops moving. Keywords are matched against lower-cased text, so both parsing entry
 * points work on a lower-cased copy. A missing equals sign sets abortRead in the shared context as
 * well as raising a message.
 */
#include "kettrin/ProcessModelText.h"

#include <cstdio>

#include "kettrin/BehaviorFactory.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/LibraryValues.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"

namespace kettrin {

using skemora::CParmDefn;
using skemora::CPrimitiveModel;
using skemora::CPrimitiveModelType;
using skemora::CValue;

namespace {

constexpr const char* kLevelNotFoundForMosfet = "Level not found for mosfet";
constexpr const char* kUnknownParamQuestion =
    "Parameter '%s' for model '%s' is not a valid Spice3F5 parameter.  Continue parsing text?";
constexpr const char* kUnknownParamNote =
    "Parameter '%s' for model '%s' is not a valid Spice3F5 parameter.";
// Both type constants are data types; the flag one is compared with the low byte of a value's type
// after the higher bits are masked off.
constexpr std::uint16_t kFlagType = 1;
constexpr std::uint16_t kIntegerType = 2;

// An import collects the message as a note, while other modes show it at once.
void ShowParseMessage(ParseMode mode, std::string_view text) {
  if (mode == ParseMode::kImport)
    ReportNote(text);
  else
    platform::ShowMessage(text);
}

std::string ModelTextFormatted(const char* format, const std::string& a, const std::string& b) {
  // The first pass only measures. The second may write size() + 1 characters because a string's
  // buffer has room for the terminator; a formatting error gives an empty string.
  const int size = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str());
  std::string out(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  std::snprintf(out.data(), out.size() + 1, format, a.c_str(), b.c_str());
  return out;
}

// Characters that may stand before "level" for it to count as a word, so "(level=3" matches and
// "xlevel=3" does not.
bool IsLevelBoundary(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(' || c == ',';
}

// Consumes the '=' of an assignment whose keyword has just been read: the keyword's own stop,
// the next character, or the first one after blanks, line ends and comments.
bool ConsumeEquals(std::string_view text, std::size_t& pos) {
  // pos may equal the text's size here, when '=' was the last character. True therefore does not
  // promise that a value follows.
  if (pos > 0 && pos <= text.size() && text[pos - 1] == '=') return true;
  if (pos < text.size() && text[pos] == '=') {
    ++pos;
    return true;
  }
  // Blanks stay skipped even if no '=' follows, so a false result can still have moved pos.
  SkipBlanks(text, pos);
  if (pos < text.size() && text[pos] == '=') {
    ++pos;
    return true;
  }
  return false;
}

// The value slot of a definition position, by the count of settable definitions before it.
CValue* SlotOfDefinition(const CPrimitiveModel& model, int position) {
  const CPrimitiveModelType* type = model.GetModelType();
  // Only settable definitions own a value slot, so the two numberings drift apart. With settable,
  // alias, settable, position 2 has one settable definition before it and maps to slot 1.
  int k = 0;
  for (int i = 0; i < position; ++i) {
    const CParmDefn* d = type->GetDefinition(i);
    if (d && d->IsSettable()) ++k;
  }
  return model.GetValue(k);
}

CValue* SlotForKeyword(const CPrimitiveModel& model, std::string_view keyword) {
  const CPrimitiveModelType* type = model.GetModelType();
  if (!type) return nullptr;
  for (int i = 0; i < type->GetDefinitionCount(); ++i) {
    const CParmDefn* d = type->GetDefinition(i);
    // The first definition with the name decides the result, even when it turns out to have no
    // slot.
    if (!d || !platform::IEquals(d->name, keyword)) continue;
    if (d->IsSettable()) return SlotOfDefinition(model, i);
    // An alias names the parameter of the settable definition just before it; any other
    // definition has no value of its own.
    const CParmDefn* before = i > 0 ? type->GetDefinition(i - 1) : nullptr;
    // The equal paramID is required so that an alias is never given the slot of an unrelated
    // neighbour.
    if ((d->type & skemora::kParmRedundant) && before && before->IsSettable() &&
        before->paramID == d->paramID)
      return SlotOfDefinition(model, i - 1);
    return nullptr;
  }
  return nullptr;
}

}  // namespace

CPrimitiveModelType* FindProcessModelType(std::string_view typeWord, int level) {
  for (CPrimitiveModelType* type : KettrinContext::Get().modelTypes.Types()) {
    if (!type) continue;
    bool named = false;
    for (const std::string& id : type->identifiers)
      if (platform::IEquals(id, typeWord)) named = true;
    if (!named) continue;
    // A negative type level accepts whatever level was read, a type level of 0 also accepts a
    // missing level (-1), and otherwise the two must be equal. The first match in list order wins,
    // so a type that accepts all levels hides an exact one behind it.
    if ((type->level <= 0 && level <= 0) || type->level < 0 || type->level == level) return type;
  }
  return nullptr;
}

ParamSlot FindParamValue(CPrimitiveModel& model, std::string_view text, std::size_t& pos,
                         std::string& name, bool& keepGoing, ParseMode mode) {
  // The value pointer refers either to a slot of the model or to the object held in fresh, so the
  // returned ParamSlot must stay alive while the pointer is used.
  ParamSlot slot;
  char stop = ' ';
  std::optional<std::string> keyword = ReadParamName(text, pos, stop);
  // A '+' continues a SPICE card on the next line. Standing alone it is skipped for the next word;
  // glued to a name, as in "+vto", it is cut off below.
  if (keyword && *keyword == "+") keyword = ReadParamName(text, pos, stop);
  if (!keyword) return slot;
  if (!keyword->empty() && (*keyword)[0] == '+') keyword->erase(0, 1);
  name = *keyword;
  if (name.empty()) return slot;
  if (CValue* value = SlotForKeyword(model, name)) {
    slot.value = value;
    return slot;
  }
  // A model without a level parameter, or without a type so far, still needs somewhere to put the
  // level. This temporary slot takes it and is gone with the returned ParamSlot.
  if (name == "level") {
    slot.fresh = std::make_unique<CValue>(kIntegerType, -1);
    slot.value = slot.fresh.get();
    return slot;
  }
  // An unknown parameter goes with its value, so the value is not asked about as a keyword.
  if (ConsumeEquals(text, pos)) ReadValueToken(text, pos, stop);
  if (mode == ParseMode::kImport) {
    ReportNote(ModelTextFormatted(kUnknownParamNote, name, model.name));
  } else if (platform::ShowMessage(ModelTextFormatted(kUnknownParamQuestion, name, model.name),
                                   "", platform::Buttons::YesNo) == platform::Answer::No) {
    // Only a No answer ends the reading; an import never asks and carries on.
    keepGoing = false;
  }
  return slot;
}

ParamSlot ReadParamAssignment(CPrimitiveModel& model, std::string_view text, std::size_t& pos,
                              char& stop, bool& keepGoing, ParseMode mode) {
  keepGoing = true;
  std::string name;
  ParamSlot slot = FindParamValue(model, text, pos, name, keepGoing, mode);
  if (!keepGoing || !slot.value) return {};
  // A flag is set by its name alone, so no '=' is looked for.
  if ((slot.value->GetType() & 0xFF) == kFlagType) {
    SetFlag(*slot.value, 1);
    return slot;
  }
  // An '=' with nothing after it counts as misplaced too. keepGoing stays true, so abortRead is
  // what tells a caller about the failure.
  if (!ConsumeEquals(text, pos) || pos >= text.size()) {
    KettrinContext::Get().abortRead = true;
    ShowParseMessage(mode, skemora::kMisplacedEquals);
    return {};
  }
  SetText(*slot.value, ReadValueToken(text, pos, stop));
  return slot;
}

// Expects lower-cased text and works on its own position, so the caller's place in the text is
// untouched. Returns 1 once the word is found, even if no value could be read and level is still
// -1.
int FindLevel(CPrimitiveModel& model, std::string_view text, int& level) {
  level = -1;
  constexpr std::string_view kLevel = "level";
  std::size_t at = text.find(kLevel);
  for (; at != std::string_view::npos; at = text.find(kLevel, at + 1)) {
    const std::size_t after = at + kLevel.size();
    const bool startsWord = at == 0 || IsLevelBoundary(text[at - 1]);
    // The word must be followed by a blank, a tab or '=', which passes over names such as "level1"
    // and a "level" that ends the text.
    const bool endsWord = after < text.size() &&
                          (text[after] == ' ' || text[after] == '\t' || text[after] == '=');
    if (startsWord && endsWord) break;
  }
  if (at == std::string_view::npos) return 0;
  std::size_t pos = at;
  char stop = ' ';
  bool keepGoing = true;
  ParamSlot slot = ReadParamAssignment(model, text, pos, stop, keepGoing);
  // The slot is still held here, which keeps a temporary level value alive while it is read.
  if (slot.value && slot.value->IsGiven()) level = static_cast<int>(slot.value->GetInteger());
  return 1;
}

void SetTypeWord(CPrimitiveModel& model, std::string_view word) {
  const CPrimitiveModelType* type = model.GetModelType();
  if (!type) return;
  // Each value carries its definition's index, so no counting of settable definitions is needed.
  // Only the first flag with the name is set.
  for (const auto& value : model.values) {
    if (!value) continue;
    const CParmDefn* d = type->GetDefinition(value->GetParamIndex());
    if (d && d->IsFlag() && platform::IEquals(d->name, word)) {
      SetFlag(*value, 1);
      return;
    }
  }
}

void SetFirstTypeWord(CPrimitiveModel& model) {
  const CPrimitiveModelType* type = model.GetModelType();
  if (type && !type->identifiers.empty()) SetTypeWord(model, type->identifiers.front());
}

// For ".model m1 nmos level=3 vto=0.7" the name is "m1", the type word "nmos" and the level 3; the
// loop then reads level again, followed by vto. Returns 0 only when no type fits, so an abandoned
// or malformed assignment still gives 1.
int ParseText(CPrimitiveModel& model, std::string_view text, ParseMode mode) {
  // Cleared first so that the flag speaks for this text alone.
  KettrinContext::Get().abortRead = false;
  const std::string copy = platform::AsciiLower(text);
  std::size_t pos = 0;
  char stop = ' ';
  std::string modelName = ReadToken(copy, pos, stop);
  if (modelName == ".model") modelName = ReadToken(copy, pos, stop);
  const std::string typeWord = ReadValueToken(copy, pos, stop);
  int level = -1;
  FindLevel(model, copy, level);
  // This is a warning only: a type that accepts a missing level can still be found.
  if ((typeWord == "nmos" || typeWord == "pmos") && level == -1)
    ShowParseMessage(mode, kLevelNotFoundForMosfet);
  CPrimitiveModelType* type = FindProcessModelType(typeWord, level);
  // Set even when null, so a failed search leaves the model without its former type.
  model.SetModelType(type);
  if (!type) {
    ShowParseMessage(mode, skemora::kModelClassInvalid);
    return 0;
  }
  model.modelClass = type->modelClass;
  model.SetDeviceClassFromModelClass();
  model.name = modelName;
  // The parameters follow from the type set above, and the type word is a flag among them, so
  // these steps depend on their order.
  model.InitParameters();
  SetTypeWord(model, typeWord);
  MakeBehavior(model);
  bool keepGoing = true;
  while (pos < copy.size() && keepGoing) {
    const std::size_t before = pos;
    ReadParamAssignment(model, copy, pos, stop, keepGoing, mode);
    // Without progress the same place would be read forever.
    if (pos == before) break;
  }
  return 1;
}

std::string PickTypeWord(const CPrimitiveModel& model, std::string_view first,
                         std::string_view second) {
  const CPrimitiveModelType* type = model.GetModelType();
  std::string word;
  if (!type) return word;
  for (const auto& value : model.values) {
    if (!value || !value->IsGiven()) continue;
    const CParmDefn* d = type->GetDefinition(value->GetParamIndex());
    if (!d) continue;
    const bool isFirst = platform::IEquals(d->name, first);
    if (!isFirst && !platform::IEquals(d->name, second)) continue;
    // A given flag is remembered even when it is off, and the search ends at the first one that is
    // on. With nmos given as 0 and pmos as 1 the result is pmos; with nmos alone given as 0 it is
    // nmos.
    word = std::string(isFirst ? first : second);
    if (value->GetFlag()) break;
  }
  return word;
}

std::string GetTypeWord(const CPrimitiveModel& model) {
  const CPrimitiveModelType* type = model.GetModelType();
  if (!type || type->identifiers.empty()) return {};
  // A single identifier needs no flag to choose it; with more, only the first two are considered.
  if (type->identifiers.size() == 1) return type->identifiers.front();
  return PickTypeWord(model, type->identifiers[0], type->identifiers[1]);
}

int ValueToDefinitionIndex(const CPrimitiveModel& model, int n) {
  const CPrimitiveModelType* type = model.GetModelType();
  if (!type || n < 0) return -1;
  int count = 0;
  for (int i = 0; i < type->GetDefinitionCount(); ++i) {
    const CParmDefn* d = type->GetDefinition(i);
    // Reverses the slot counting of SlotOfDefinition: with settable, alias, settable, n = 1 gives
    // index 2. The count rises only for settable definitions because the tests before it cut the
    // expression short.
    if (d && d->IsSettable() && ++count == n + 1) return i;
  }
  return -1;
}

std::string GetSpiceText(const CPrimitiveModel& model) {
  return model.GetSpiceText(CPrimitiveModel::CardForm::kEditorLine);
}

bool ValuesMatch(const CPrimitiveModel& a, const CPrimitiveModel& b) {
  if (a.GetValueCount() != b.GetValueCount()) return false;
  for (int k = 0; k < a.GetValueCount(); ++k) {
    const CValue* x = a.GetValue(k);
    const CValue* y = b.GetValue(k);
    // Two missing values agree, while a missing one never matches a present one.
    if (!x || !y) {
      if (x != y) return false;
      continue;
    }
    // Texts are compared, not numbers, so two spellings of one quantity differ.
    if (x->GetText() != y->GetText() || x->IsGiven() != y->IsGiven()) return false;
  }
  return true;
}

void AppendSpiceText(const CPrimitiveModel& model, std::string& text,
                     std::vector<const CPrimitiveModel*>& written) {
  // Names decide alone, ignoring case: a second model with the same name is left out even if its
  // values differ. The list keeps bare pointers, so the models must outlive it.
  for (const CPrimitiveModel* other : written)
    if (other && platform::IEquals(other->name, model.name)) return;
  text += GetSpiceText(model);
  text += "\r\n";
  written.push_back(&model);
}

// Unlike ParseText, this does not clear abortRead, so a failure recorded earlier remains visible.
// After an error the loop goes on with the next keyword.
void SetParametersFromText(skemora::CPrimitiveBehavior& behavior, std::string_view text) {
  const std::string copy = platform::AsciiLower(text);
  std::size_t pos = 0;
  while (pos < copy.size()) {
    const std::size_t before = pos;
    std::string keyword;
    CValue* value = FindParamForText(behavior, copy, pos, keyword);
    char stop = ' ';
    if (!value) {
      // An unknown keyword is dropped with its value.
      if (!keyword.empty() && ConsumeEquals(copy, pos)) ReadValueToken(copy, pos, stop);
    } else if ((value->GetType() & 0xFF) == kFlagType) {
      SetFlag(*value, 1);
    } else if (!ConsumeEquals(copy, pos)) {
      KettrinContext::Get().abortRead = true;
      platform::ShowMessage(skemora::kMisplacedEquals);
    } else {
      const std::string valueText = ReadValueToken(copy, pos, stop);
      if (valueText.empty()) {
        KettrinContext::Get().abortRead = true;
        platform::ShowMessage(skemora::kIllegalValue);
      } else {
        SetText(*value, valueText);
      }
    }
    if (pos == before) break;
  }
}

}  // namespace kettrin
