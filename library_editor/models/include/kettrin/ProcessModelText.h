#pragma once
// A process model's ".model" text: read into the model (ParseText) over the application's
// process model types (KettrinContext::modelTypes) and written back as one line (GetSpiceText,
// the card rule of skemora::CPrimitiveModel in its editor-line form); the type word of a type
// of two names; the assignment grammar the primitive behaviours share.
//
//   skemora::CPrimitiveModel m;
//   ParseText(m, ".model Q1 NPN (BF=100 IS=1E-14)");   // 1; "q1", type "npn", bf and is given
//   GetSpiceText(m);                                   // ".model q1 npn bf = 100  is = 1e-14  "
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skemora {
class CPrimitiveBehavior;
class CPrimitiveModel;
class CPrimitiveModelType;
class CValue;
}  // namespace skemora

namespace kettrin {

// kEditor: the model editor's, which asks whether to go on after an unknown parameter and
// shows its syntax errors in boxes. kImport: a library import's, which asks nothing: every
// message is a note (ReportNote), an unknown parameter "Parameter '%s' for model '%s' is not a
// valid Spice3F5 parameter.", and parsing goes on.
enum class ParseMode { kEditor, kImport };

// The value slot an assignment found: a value of the model's list, or a fresh one the slot
// owns (the keyword "level"), or none.
struct ParamSlot {
  skemora::CValue* value = nullptr;
  std::unique_ptr<skemora::CValue> fresh;
};

// 1 when the text was read into the model: its name (lower case), type (the first of the
// application's types that FindProcessModelType gives for its type word and level), model and
// device classes, values rebuilt from the type's defaults and then set from the assignments,
// the type word's flag set; a primitive behaviour made for it (MakeBehavior: model.behavior,
// which the caller owns). 0 with "Model Class invalid" when no type matches; the model is then
// left without type. Syntax errors set the context's abortRead (cleared first).
int ParseText(skemora::CPrimitiveModel& model, std::string_view text,
              ParseMode mode = ParseMode::kEditor);
// 1 and the level assigned (-1 without a value) when the text holds the keyword "level" as a
// whole word (at the start or after a blank, tab, line end, '(' or ','; followed by blanks or
// '='); 0 and -1 otherwise.
int FindLevel(skemora::CPrimitiveModel& model, std::string_view text, int& level);
// The first type of the application's list (by number) one of whose names is the type word
// (any letter case) and whose level suits: both at most 0, the type's negative, or equal.
skemora::CPrimitiveModelType* FindProcessModelType(std::string_view typeWord, int level);
// One assignment from pos: the keyword's slot, a flag set true, else after '=' the value text
// set (an empty text or "x" leaves it not given). keepGoing is cleared when the user answered
// No about an unknown keyword. "Misplaced =" (abortRead set) when no '=' follows.
ParamSlot ReadParamAssignment(skemora::CPrimitiveModel& model, std::string_view text,
                              std::size_t& pos, char& stop, bool& keepGoing,
                              ParseMode mode = ParseMode::kEditor);
// The next keyword from pos (a "+" alone skipped, a leading "+" dropped) and its slot: the
// value of the settable definition of that keyword, for an alias the value of the definition
// just before it when that one is settable and has its parameter number; a fresh integer for
// "level". Any other keyword (also one of a definition of no value) is unknown: its "= value"
// is skipped with it and the user asked (editor) or a note given (import).
ParamSlot FindParamValue(skemora::CPrimitiveModel& model, std::string_view text,
                         std::size_t& pos, std::string& name, bool& keepGoing,
                         ParseMode mode = ParseMode::kEditor);
// The flag value whose keyword is the word (any letter case) becomes true and given.
void SetTypeWord(skemora::CPrimitiveModel& model, std::string_view word);
// The type's first name as the model's type word.
void SetFirstTypeWord(skemora::CPrimitiveModel& model);

// The type word: empty without type, a one-name type's name, else PickTypeWord of the two.
std::string GetTypeWord(const skemora::CPrimitiveModel& model);
// Of two names, the one whose flag value is given (the walk stops at a given set flag; a given
// clear one is taken but the walk goes on); empty when neither is given.
std::string PickTypeWord(const skemora::CPrimitiveModel& model, std::string_view first,
                         std::string_view second);
// The definition index of the n-th settable definition, or -1.
int ValueToDefinitionIndex(const skemora::CPrimitiveModel& model, int n);
// The ".model" statement on one line (skemora::CPrimitiveModel::CardForm::kEditorLine).
std::string GetSpiceText(const skemora::CPrimitiveModel& model);
inline std::string GetStatementText(const skemora::CPrimitiveModel& model) {
  return GetSpiceText(model);
}

// Whether the two models' values agree position by position in text and given flag.
bool ValuesMatch(const skemora::CPrimitiveModel& a, const skemora::CPrimitiveModel& b);
// GetSpiceText and CR LF appended to the text unless the list holds a model of that name (any
// letter case); the model is then added to the list. A model used twice in a deck is written
// once.
void AppendSpiceText(const skemora::CPrimitiveModel& model, std::string& text,
                     std::vector<const skemora::CPrimitiveModel*>& written);

// The assignments of an instance text over the behaviour's value slots (FindParamForText):
// "Misplaced =" for a missing '=', "Illegal Value after parameter" for a missing value (each
// sets abortRead); an unknown keyword changes no value.
void SetParametersFromText(skemora::CPrimitiveBehavior& behavior, std::string_view text);

}  // namespace kettrin
