/*
 * Turns the text of a PLD data file into the signals, macrocells, table or equations and pins of a
 * TPLDmodel. CompilePldSource picks a reader by pldType: the two table readers fill signalNames
 * and table themselves, while the two equation readers hand sections to ReadEquations and go on
 * through FinishEquationSection and FinishEquations. A successful read ends in BuildPldPins, which
 * needs signalNames, macrocells and table.inputs in their final state. Fail and Failed share a
 * mark kept by the current TextReadRun; once it is set, the readers return without building pins.
 * Cursor walks the text and keeps the shared line counter in step for the messages.
 */
#include "skemora/PldSourceReaders.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "skemora/PldEquationReader.h"
#include "skemora/TModelPin.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TPinName.h"
#include "skemora/TextFiles.h"
#include "skemora/TextReadRun.h"
#include "skemora/TextScanners.h"

namespace skemora {
namespace {

// Macrocell names and extensions count by their first 19 characters, so two longer names that
// agree that far mean the same cell.
constexpr std::size_t kCompareLength = 19;

void Fail(const std::string& message) {
  platform::Alert(message);
  // With no run current the alert is still shown, but nothing is recorded and Failed answers
  // false.
  if (TextReadRun* run = TextReadRun::Current()) run->MarkFailed();
}

bool Failed() {
  const TextReadRun* run = TextReadRun::Current();
  return run && run->Failed();
}

bool PldSourceReadersIsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return std::string(text);
}

// The text with a reading position; the end reads as NUL.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  char Peek(long ahead = 0) const {
    const long at = pos_ + ahead;
    return at >= 0 && at < static_cast<long>(text_.size()) ? text_[static_cast<std::size_t>(at)]
                                                           : '\0';
  }
  // The end is recognised by the NUL that Peek returns, so a NUL inside the text also ends the
  // reading.
  bool AtEnd() const { return Peek() == '\0'; }
  void Advance() {
    // Line ends are counted here and nowhere else in Cursor. Code that sets pos_ directly must not
    // cross a line end, or the line numbers in later messages drift.
    if (Peek() == '\n') ++ScannerLineCounter();
    if (!AtEnd()) ++pos_;
  }
  void SkipBlanks() {
    while (PldSourceReadersIsBlank(Peek())) Advance();
  }
  // To the line end, which stays unread.
  void SkipToLineEnd() {
    while (!AtEnd() && Peek() != '\n') Advance();
  }
  void SkipLine() {
    SkipToLineEnd();
    Advance();
  }
  // Blanks, line ends, comments and, when asked, commas.
  void SkipSeparators(bool commas) {
    // A comment is skipped up to its line end, which the next round then takes as a separator, so
    // a run of comment lines and empty lines goes in one call.
    for (;;) {
      const char c = Peek();
      if (PldSourceReadersIsBlank(c) || c == '\n' || (commas && c == ',')) {
        Advance();
      } else if (c == ';' || c == '\'') {
        SkipToLineEnd();
      } else {
        return;
      }
    }
  }
  // A word on the line, up to a blank, a line end, a comment or one of the stop characters.
  std::string Word(std::string_view stops = {}) {
    // The result is empty when the next character after the blanks is a line end, a comment or a
    // stop character. The position then stays there, so a caller that loops has to step over that
    // character itself.
    SkipBlanks();
    const long start = pos_;
    for (char c = Peek(); c != '\0' && c != '\n' && !PldSourceReadersIsBlank(c) && c != ';' && c != '\'' &&
                          stops.find(c) == std::string_view::npos;
         c = Peek())
      Advance();
    return std::string(text_.substr(static_cast<std::size_t>(start),
                                    static_cast<std::size_t>(pos_ - start)));
  }
  // The rest of the line (its comment aside) as words.
  std::vector<std::string> LineWords(std::string_view stops = {}) {
    std::vector<std::string> words;
    for (;;) {
      SkipBlanks();
      const char c = Peek();
      if (c == '\0' || c == '\n' || c == ';' || c == '\'') break;
      // A stop character becomes a word of its own and needs no blanks around it: with "=" as
      // stop, PIN 3=A gives PIN, 3, = and A. Taking it here also keeps the loop moving, since Word
      // would return empty in front of it.
      if (stops.find(c) != std::string_view::npos) {
        words.emplace_back(1, c);
        Advance();
        continue;
      }
      words.push_back(Word(stops));
    }
    return words;
  }

  std::string_view text_;
  long pos_ = 0;
};

TPinName* AddSignalName(TPLDmodel& model, const std::string& name) {
  // The list position is stored in the signal as well. No earlier entry of the same name is looked
  // for, so adding a name twice makes two signals.
  auto* signal = new TPinName(name);
  signal->Retain();
  signal->SetListIndex(model.signalNames.Add(signal));
  return signal;
}

TPinName* SignalAt(const TPLDmodel& model, int index) {
  return dynamic_cast<TPinName*>(model.signalNames.GetElement(index));
}

std::vector<TPinName*> Signals(const CMyObArray& list) {
  // A copy of the list without empty slots or elements of another type. FinishEquations relies on
  // its being a copy, as it empties the list and refills it from here.
  std::vector<TPinName*> out;
  for (CElementInList* element : list.Slots())
    if (auto* name = dynamic_cast<TPinName*>(element)) out.push_back(name);
  return out;
}

std::vector<TFFpla*> Macrocells(const TPLDmodel& model) {
  std::vector<TFFpla*> out;
  for (CElementInList* element : model.macrocells.Slots())
    if (auto* cell = dynamic_cast<TFFpla*>(element)) out.push_back(cell);
  return out;
}

TFFpla* PldSourceReadersMacrocellNamed(const TPLDmodel& model, std::string_view base) {
  // Both sides are cut to the compare length, so a caller may pass the full name although
  // EnsureMacrocell stores a shortened one.
  base = base.substr(0, std::min(base.size(), kCompareLength));
  for (TFFpla* cell : Macrocells(model)) {
    std::string_view name = cell->name;
    if (name.substr(0, std::min(name.size(), kCompareLength)) == base) return cell;
  }
  return nullptr;
}

TFFpla* EnsureMacrocell(TPLDmodel& model, const std::string& name) {
  if (TFFpla* cell = PldSourceReadersMacrocellNamed(model, name)) return cell;
  auto* cell = new TFFpla;
  cell->Clear();
  cell->name = name.substr(0, std::min(name.size(), kCompareLength));
  return model.AddMacrocell(cell);
}

void MacrocellsFromSignalNames(TPLDmodel& model) {
  // Names that split to the same base share one cell, because EnsureMacrocell returns the one it
  // finds first. Names that do not split make no cell.
  for (TPinName* signal : Signals(model.signalNames)) {
    std::string base, extension;
    if (signal->SplitName(base, extension)) EnsureMacrocell(model, base);
  }
}

// A table cell: 0, 1, -1 don't care, -2 Z; false for another character.
bool ReadCell(char c, std::int32_t& value) {
  // Letters match in upper case only, as do the keywords of the readers below. On false, value
  // keeps what it had.
  switch (c) {
    case '0': value = 0; return true;
    case '1': value = 1; return true;
    case '-':
    case '.':
    case 'X': value = -1; return true;
    case 'Z': value = -2; return true;
    default: return false;
  }
}

void StoreCell(TPLATable& table, int column, int row, std::int32_t value) {
  // The column count goes to Set with each cell, so table.columns has to be right before the first
  // cell is stored and must stay the same from row to row.
  table.Set(column, row, table.columns,
            value == -1 ? TPLATable::kDontCare : value == -2 ? TPLATable::kHighZ : value);
}

// "Illegal character <c>" and the rest.
std::string IllegalCharacter(char c, std::string_view rest) {
  std::string message = "Illegal character ";
  message.push_back(c);
  message.append(rest);
  return message;
}

void IllegalCell(char c, int column) {
  // The column in the message counts from 0.
  Fail(IllegalCharacter(c, ", column " + std::to_string(column) + ", line " +
                               std::to_string(ScannerLineCounter())));
}

bool ActiveLow(const std::string& name) { return name.size() > 1 && name.rfind("L-", 0) == 0; }

// The first line with content names the columns, inputs before the slash and outputs after it;
// each row then has one cell per name, with a slash at the same place. For "A B / Y" there are 3
// columns and 2 inputs, and the row "01/1" stores 0, 1, 1.
void ReadCustomTable(std::string_view source, TPLDmodel& model) {
  Cursor in(source);
  in.SkipSeparators(true);
  std::vector<std::string> names;
  int inputs = -1;
  for (;;) {
    in.SkipBlanks();
    const char c = in.Peek();
    if (c == '\0' || c == '\n') break;
    if (c == ';' || c == '\'') {
      in.SkipToLineEnd();
      break;
    }
    if (c == '/') {
      // The number of names read so far is the number of inputs. Only the first slash sets it; a
      // later one on the line is passed over.
      if (inputs < 0) inputs = static_cast<int>(names.size());
      in.Advance();
      continue;
    }
    names.push_back(in.Word("/"));
  }
  if (inputs < 0) {
    Fail(kPldMissingSlash);
    return;
  }
  TPLATable& table = model.table;
  table.columns = static_cast<std::int32_t>(names.size());
  table.inputs = inputs;
  for (const std::string& name : names) AddSignalName(model, name);
  while (!Failed()) {
    in.SkipSeparators(true);
    if (in.AtEnd()) break;
    if (table.rows == kPldMaxRows) {
      // Too many rows is an alert and not a failure: the rows read so far are kept and the pins
      // are still built.
      platform::Alert(kPldTooManyRows);
      break;
    }
    bool complete = true;
    // The loop runs one step past the last column so that a table without outputs, where inputs
    // equals columns, is still checked for its slash before the break below.
    for (int column = 0; column <= table.columns && complete; ++column) {
      in.SkipBlanks();
      if (column == inputs) {
        if (in.Peek() != '/') {
          Fail(kPldTooManyInputs);
          return;
        }
        in.Advance();
        in.SkipBlanks();
      }
      if (column == table.columns) break;
      std::int32_t value = 0;
      const char c = in.Peek();
      if (!ReadCell(c, value)) {
        IllegalCell(c, column);
        return;
      }
      in.Advance();
      // A column whose name starts with L- is stored inverted: a written 0 becomes 1 and a 1
      // becomes 0. Don't care (-1) and Z (-2) have no opposite and stay as they are.
      if (ActiveLow(names[static_cast<std::size_t>(column)]) && value >= 0) value = 1 - value;
      StoreCell(table, column, table.rows, value);
    }
    ++table.rows;
  }
  if (Failed()) return;
  MacrocellsFromSignalNames(model);
  BuildPldPins(model);
  // The prefix has done its work once the cells are inverted, so it comes off the pin names. The
  // signal names keep it.
  for (TModelPin* pin : model.LogicPins())
    if (pin && ActiveLow(pin->name)) pin->name.erase(0, 2);
}

// Lines that start with a dot set counts and names, and lines that start with a cell character are
// table rows. A name line that comes before its count gives an alert and is passed over, and
// reading goes on.
void ReadEspressoTable(std::string_view source, TPLDmodel& model) {
  Cursor in(source);
  TPLATable& table = model.table;
  int inputCount = -1, outputCount = -1;
  bool inputNamesRead = false;
  while (!Failed()) {
    in.SkipSeparators(false);
    const char c = in.Peek();
    if (c == '\0') break;
    if (c == '#') {
      in.SkipLine();
      continue;
    }
    if (c == '.') {
      in.Advance();
      const std::string keyword = in.Word();
      if (keyword == "I" || keyword == "O") {
        const std::string number = in.Word();
        (keyword == "I" ? inputCount : outputCount) = std::atoi(number.c_str());
      } else if (keyword == "ILB" || keyword == "I1B") {
        if (inputCount < 0) {
          platform::Alert(kPldNoInputCount);
        } else {
          for (const std::string& name : in.LineWords()) AddSignalName(model, name);
          // The names actually listed replace the number given by I. The list size can serve as
          // the count because OB is refused until the input names are in, so no output name is
          // counted here.
          inputCount = model.signalNames.GetSize();
          inputNamesRead = true;
        }
      } else if (keyword == "OB") {
        if (outputCount < 0) {
          platform::Alert(kPldNoOutputCount);
        } else if (!inputNamesRead) {
          platform::Alert(kPldNoInputNames);
        } else {
          for (const std::string& name : in.LineWords()) AddSignalName(model, name);
        }
      } else if (keyword == "PHASE") {
        const std::string row = in.Word();
        for (std::size_t i = 0; i < row.size(); ++i)
          if (row[i] == '0')
            if (TPinName* signal = SignalAt(model, static_cast<int>(i))) signal->inverted = 1;
      } else if (keyword == "E" || keyword.rfind("END", 0) == 0) {
        // Leaves the reading loop, so text after the end keyword is not looked at.
        break;
      }
      in.SkipLine();
      continue;
    }
    // ReadCell also takes a dot as don't care, but a row cannot begin with one: at the start of a
    // line the dot has already been taken as a keyword.
    if (c == '0' || c == '1' || c == '-' || c == 'X' || c == 'Z') {
      if (table.rows == kPldMaxRows) {
        platform::Alert(kPldEspressoTooManyRows);
        break;
      }
      // The width is the number of names read so far, so the name lines have to stand before the
      // first row. Anything behind the last cell of a row is dropped by SkipLine.
      table.columns = model.signalNames.GetSize();
      for (int column = 0; column < table.columns; ++column) {
        in.SkipBlanks();
        std::int32_t value = 0;
        const char cell = in.Peek();
        if (!ReadCell(cell, value)) {
          IllegalCell(cell, column);
          return;
        }
        in.Advance();
        StoreCell(table, column, table.rows, value);
      }
      ++table.rows;
      in.SkipLine();
      continue;
    }
    Fail(IllegalCharacter(c, " at or above line " + std::to_string(ScannerLineCounter())));
    return;
  }
  if (Failed()) return;
  // Set again here for a file without rows. The clamp turns a missing count (-1) into 0 and keeps
  // a count larger than the list, such as 3 with no names given, within it.
  table.columns = model.signalNames.GetSize();
  table.inputs = std::clamp(inputCount, 0, table.columns);
  MacrocellsFromSignalNames(model);
  BuildPldPins(model);
}

// The steps after one equations section, over the equations from first on.
void FinishEquationSection(TPLDmodel& model, std::size_t first) {
  // The steps are separate passes over the section because one equation may use a macrocell that a
  // later one brings in: the cells must all be in the list before names are qualified against it,
  // and names must be qualified before they are bound to signals. Starting at first keeps an
  // earlier section of the same file from being processed twice.
  for (std::size_t i = first; i < model.equations.size(); ++i) {
    TEquationNode& equation = *model.equations[i];
    if (equation.Rhs()) equation.Rhs()->CreateMacrocellsFromNames(model.macrocells);
    if (equation.Lhs()) equation.Lhs()->CreateMacrocellsFromNames(model.macrocells);
  }
  // The nodes were given just the macrocell list and not the model, so the owner is set here for
  // the whole list.
  for (TFFpla* cell : Macrocells(model)) cell->owner = &model;
  for (std::size_t i = first; i < model.equations.size(); ++i) {
    TEquationNode& equation = *model.equations[i];
    if (equation.Rhs()) equation.Rhs()->QualifyFeedbackNames(model.macrocells);
    if (equation.Lhs()) equation.Lhs()->QualifyRegisterInput(model.macrocells);
  }
  for (std::size_t i = first; i < model.equations.size(); ++i)
    if (TExpression* rhs = model.equations[i]->Rhs()) rhs->BindSignalNames(model.signalNames);
  for (std::size_t i = first; i < model.equations.size(); ++i)
    if (TFactorNode* lhs = model.equations[i]->Lhs()) lhs->BindSignalNames(model.signalNames);
}

// Names on no left-hand side first, in order of use, then the driven ones; inputs counts the
// first.
void FinishEquations(TPLDmodel& model) {
  // A file without equations is not of this format: the earlier compile stays.
  if (model.equations.empty()) Fail(kPldNoEquations);
  if (Failed()) return;
  std::vector<TPinName*> driven;
  // Signals are compared as objects and not by text, so this works only after the left-hand sides
  // have been bound.
  for (const auto& equation : model.equations)
    if (equation->Lhs() && equation->Lhs()->Signal()) driven.push_back(equation->Lhs()->Signal());
  std::vector<TPinName*> names = Signals(model.signalNames);
  auto isDriven = [&](TPinName* name) {
    return std::find(driven.begin(), driven.end(), name) != driven.end();
  };
  // The stable form keeps the order within both groups. With the list A, Y, B and Y driven, the
  // result is A, B, Y with list indices 0, 1, 2 and an input count of 2.
  std::stable_partition(names.begin(), names.end(), [&](TPinName* name) { return !isDriven(name); });
  model.signalNames.RemoveAll();
  int inputs = 0;
  for (TPinName* name : names) {
    name->SetListIndex(model.signalNames.Add(name));
    if (!isDriven(name)) ++inputs;
  }
  // Equation files have no table rows. Of the table only inputs is needed, and it must be set
  // before BuildPldPins, which derives pin directions from it; ResolvePinIndices comes last
  // because it needs those pins.
  model.table.Clear();
  model.table.inputs = inputs;
  BuildPldPins(model);
  for (const auto& equation : model.equations) equation->ResolvePinIndices(model.signalNames);
}

TPinName* AddDeclaration(TPLDmodel& model, const std::string& name) {
  auto* declaration = new TPinName(name);
  declaration->Retain();
  declaration->SetListIndex(model.pinDeclarations.Add(declaration));
  return declaration;
}

// Handles CHIP, PIN and EQUATIONS lines and passes over other ones. The line PIN 14 /CNT REG
// declares pin number 14, inverted and registered, under the name CNT.Q, and adds the macrocell
// CNT and the signal CNT.Q.
void ReadPalasm(std::string_view source, TPLDmodel& model) {
  Cursor in(source);
  while (!Failed()) {
    in.SkipSeparators(false);
    if (in.AtEnd()) break;
    const std::string word = in.Word();
    if (word == "CHIP") {
      model.refname = in.Word();
      model.devID = in.Word();
    } else if (word == "PIN") {
      const std::string number = in.Word();
      std::string name = in.Word();
      const std::string kind = in.Word();
      TPinName* declaration = AddDeclaration(model, "");
      // A pin field that is not a number is kept as -1.
      declaration->pinNumber = IsNumber(number) ? std::atoi(number.c_str()) : -1;
      if (!name.empty() && name.front() == '/') {
        declaration->inverted = 1;
        name.erase(0, 1);
      }
      if (!name.empty() && !kind.empty() && (kind.front() == 'R' || kind.front() == 'L')) {
        const bool latched = kind.front() == 'L';
        declaration->storageKind = latched ? TPinName::kLatched : TPinName::kRegistered;
        // The macrocell takes the bare name, so this has to come before .Q is appended.
        EnsureMacrocell(model, name)->latchMode = latched ? 1 : 0;
        name += ".Q";
        AddSignalName(model, name);
      }
      declaration->name = name;
    } else if (word == "EQUATIONS") {
      in.SkipLine();
      const std::size_t first = model.equations.size();
      ReadEquations(source, in.pos_, static_cast<long>(source.size()), 0, model);
      if (Failed()) return;
      FinishEquationSection(model, first);
      // Goes round without the SkipLine below, which would drop the line at which reading now
      // stands.
      continue;
    }
    in.SkipLine();
  }
  FinishEquations(model);
}

void ReadSignalLine(Cursor& in, TPLDmodel& model) {
  const std::vector<std::string> words = in.LineWords("=");
  // A line of another shape is passed over without a message. PIN 5 = CLK gives a declaration
  // named CLK with 5 in fieldValue.
  if (words.size() < 4 || words[0] != "PIN" || words[2] != "=" || !IsNumber(words[1])) return;
  AddDeclaration(model, words[3])->fieldValue = std::atoi(words[1].c_str());
}

void ReadFieldLine(Cursor& in, TPLDmodel& model) {
  const std::vector<std::string> words = in.LineWords("=,");
  PldFieldGroup* group = nullptr;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (word == "FIELD") {
      model.fieldGroups.emplace_back();
      // The pointer is taken again after each emplace_back, since growing the container may move
      // its elements. Words before the first FIELD of a line find no group and are dropped, so a
      // member list cannot run on to the next line. FIELD SUM = S0, S1 gives the group SUM with
      // the members S0 and S1.
      group = &model.fieldGroups.back();
      if (i + 1 < words.size() && words[i + 1] != "=" && words[i + 1] != ",")
        group->name = words[++i];
      else
        group = nullptr;  // no name: a group without members
      continue;
    }
    if (group && word != "=" && word != ",") group->members.push_back(word);
  }
}

void ReadSim(std::string_view source, TPLDmodel& model) {
  Cursor in(source);
  enum class Section { None, Signal, Field } section = Section::None;
  while (!Failed()) {
    in.SkipSeparators(false);
    if (in.AtEnd()) break;
    const long lineStart = in.pos_;
    const std::string word = in.Word();
    if (word == "%END") {
      section = Section::None;
    } else if (word == "%SIGNAL") {
      section = Section::Signal;
    } else if (word == "%FIELD") {
      section = Section::Field;
    } else if (word == "%EQUATION") {
      section = Section::None;
      in.SkipLine();
      const std::size_t first = model.equations.size();
      ReadEquations(source, in.pos_, static_cast<long>(source.size()), 1, model);
      if (Failed()) return;
      FinishEquationSection(model, first);
      continue;
    } else if (section != Section::None) {
      // Goes back to the first word, which the line readers want to see themselves. No line end
      // lies between, so the line counter stays right.
      in.pos_ = lineStart;
      if (section == Section::Signal)
        ReadSignalLine(in, model);
      else
        ReadFieldLine(in, model);
    }
    in.SkipLine();
  }
  FinishEquations(model);
}

// A new model pin of that name appended to the model's pins; its index.
int AddModelPin(TPLDmodel& model, const std::string& name, int direction) {
  auto* pin = new TModelPin;
  pin->name = name;
  // Drawn at the symbol pin of its name, as every digital model's pin is: a part restored from
  // the parts database finds its part pins by it.
  pin->symbolPin = name;
  // The ordinal is the list size before the pin is added. Direction is 0 for an input and 1 for an
  // output.
  pin->ordinal = model.pins.GetSize();
  pin->active = 1;
  pin->pinClass = 2;
  pin->direction = direction;
  pin->owner = &model;
  pin->Retain();
  const int index = model.pins.Add(pin);
  pin->SetListIndex(index);
  // As a read model numbers its pins.
  pin->id = index;
  return index;
}

void SetDefaultDelays(TModelPin& pin) {
  // Minimum, typical and maximum are 5e-9, 1e-8 and 2e-8, the same for rise and fall. BuildPldPins
  // applies them to the logic pins at its end, over whatever delays they had.
  for (CValue* value : {&pin.delays.riseMin, &pin.delays.fallMin}) value->SetText("5e-9");
  for (CValue* value : {&pin.delays.riseTyp, &pin.delays.fallTyp}) value->SetText("1e-8");
  for (CValue* value : {&pin.delays.riseMax, &pin.delays.fallMax}) value->SetText("2e-8");
  pin.customRiseTime.SetText("1e-8");
  pin.customFallTime.SetText("1e-8");
}

}  // namespace

// The readers add to the model's lists without first clearing what is there, and the table readers
// take list positions as column numbers, so the model has to come in with these lists empty. An
// unknown type is a failure like a syntax error.
void CompilePldSource(std::string_view source, TPLDmodel& model) {
  switch (model.pldType) {
    case TPLDmodel::kCustomTable: ReadCustomTable(source, model); break;
    case TPLDmodel::kEspressoTable: ReadEspressoTable(source, model); break;
    case TPLDmodel::kPalasmEquations: ReadPalasm(source, model); break;
    case TPLDmodel::kSimEquations: ReadSim(source, model); break;
    default: Fail("Unknown PLD data file format " + std::to_string(model.pldType)); break;
  }
}

// Pins are numbered in the order they are made: plain signals, macrocell outputs, other macrocell
// signals, then pins for cells that have no output or clock signal. Changing the order of the
// passes changes the pin numbers.
void BuildPldPins(TPLDmodel& model) {
  const std::vector<TPinName*> names = Signals(model.signalNames);
  auto position = [&](TPinName* name) {
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  };
  auto plain = [&](TPinName* name) {
    return name->name.find('.') == std::string::npos && !PldSourceReadersMacrocellNamed(model, name->name);
  };
  auto pinFor = [&](TPinName* name, const std::string& pinName, int direction) {
    name->index = AddModelPin(model, pinName, direction);
    return name->index;
  };
  // The mark -1 means no pin yet. It keeps a signal already placed through its declaration from
  // getting a second pin in the pass over the remaining names.
  for (TPinName* name : names) name->index = -1;
  // Plain signals, declared ones first.
  auto plainPin = [&](TPinName* name) {
    if (name->index >= 0 || !plain(name)) return;
    // Signals from position table.inputs on are outputs. With A, B, Y and 2 inputs, Y stands at 2
    // and gets direction 1, while A and B get 0.
    pinFor(name, Trimmed(name->name), position(name) >= model.table.inputs ? 1 : 0);
  };
  for (TPinName* declaration : Signals(model.pinDeclarations))
    for (TPinName* name : names)
      if (name->name == declaration->name) plainPin(name);
  for (TPinName* name : names) plainPin(name);
  // Macrocell outputs.
  for (TPinName* name : names) {
    std::string base, extension;
    if (!name->SplitName(base, extension) || extension != "Q") continue;
    if (TFFpla* cell = PldSourceReadersMacrocellNamed(model, base)) {
      cell->links[TFFpla::Q].used = 1;
      cell->links[TFFpla::Q].pinIndex = pinFor(name, Trimmed(base), 1);
    }
  }
  // Macrocell inputs, internal nodes.
  for (TPinName* name : names) {
    std::string base, extension;
    const bool split = name->SplitName(base, extension);
    if (split && extension == "Q") continue;
    TFFpla* cell = PldSourceReadersMacrocellNamed(model, base);
    if (!cell) continue;
    const int index = pinFor(name, Trimmed(name->name), 1);
    // A name that does not split gets its pin but ties it to no link of the cell.
    if (!split) continue;
    std::string_view linkName = std::string_view(extension).substr(
        0, std::min(extension.size(), kCompareLength));
    cell->LinkByExtension(linkName);
    cell->LinkPinByExtension(linkName, index);
  }
  for (TFFpla* cell : Macrocells(model)) {
    // A cell whose output no signal names still needs a pin, made here from the first 8 characters
    // of its name: COUNTER_STAGE gives COUNTER_.
    if (cell->links[TFFpla::Q].used) continue;
    cell->links[TFFpla::Q].used = 1;
    cell->links[TFFpla::Q].pinIndex = AddModelPin(model, cell->name.substr(0, 8), 1);
  }
  for (TFFpla* cell : Macrocells(model)) {
    if (cell->links[TFFpla::CLK].used) continue;
    // Cells without a clock signal of their own share one clock pin, made when the first such cell
    // turns up. This runs after the signals have claimed their links, so a model whose cells have
    // clocks already gets no extra pin.
    if (!model.hasClockPin) {
      model.hasClockPin = 1;
      model.clockPinIndex = AddModelPin(model, kPldClockPinName, 0);
    }
    cell->links[TFFpla::CLK].used = 1;
    cell->links[TFFpla::CLK].pinIndex = model.clockPinIndex;
  }
  for (TModelPin* pin : model.LogicPins())
    if (pin) SetDefaultDelays(*pin);
}

}  // namespace skemora
