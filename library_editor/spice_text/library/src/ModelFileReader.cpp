// The model file reader: a file of ".model" statements and ".subckt" blocks read statement by
// statement into the library. The text between statements (comments, blank lines) is collected
// and becomes the beginning of the next subcircuit's stored text.
#include <algorithm>
#include <cstdio>
#include <memory>

#include "common/PartsRecordSets.h"

#include "kettrin/BehaviorFactory.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelDependencies.h"
#include "kettrin/ModelLibrary.h"
#include "kettrin/ModelTypeCheck.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "kettrin/ProcessModelText.h"
#include "kettrin/ProgramLogs.h"
#include "kettrin/SourceConversions.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/Database.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CLibrary.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"

namespace kettrin {

namespace {

constexpr const char* kDependencyStoreFailed =
    "Failed to store the dependencies of subcircuit %s.  Database may be read-only.";

// The argument is copied because a string_view need not end in a zero, which "%s" needs. The first
// snprintf only measures; the second writes into a string with one extra place for the terminating
// zero, which the resize drops again. A failed measurement (negative n) gives an empty string.
std::string Formatted(const char* format, std::string_view argument) {
  const std::string arg(argument);
  const int n = std::snprintf(nullptr, 0, format, arg.c_str());
  std::string out(static_cast<std::size_t>(n > 0 ? n : 0) + 1, '\0');
  std::snprintf(out.data(), out.size(), format, arg.c_str());
  out.resize(out.size() - 1);
  return out;
}

// A result longer than 255 characters is cut to fit the buffer, so this is for the short fixed
// formats with one %c.
std::string FormattedChar(const char* format, char c) {
  char out[256];
  std::snprintf(out, sizeof out, format, c);
  return out;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The number a pin name begins with (its leading digits), 0 without any.
std::int32_t LeadingNumber(std::string_view name) {
  // Counted in 64 bits so that the step past the 32-bit limit can be seen before it is cut: "12a"
  // gives 12, "out" gives 0, and "2147483648" gives 2147483647.
  std::int64_t n = 0;
  for (char c : name) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    if (n > 0x7fffffff) return 0x7fffffff;
  }
  return static_cast<std::int32_t>(n);
}

// The fields of a ".subckt" statement: blanks, tabs and parentheses separate them; an '='
// ends one and marks it.
struct StatementField {
  std::string text;
  bool followedByEquals = false;
};
// Empty fields are dropped, so runs of separators count as one. The '=' mark goes to the last
// field finished, even with blanks between them: "amp in gain = 5" gives amp, in, gain (marked)
// and 5. An '=' before the first field is ignored.
std::vector<StatementField> SubcktFields(std::string_view statement) {
  std::vector<StatementField> fields;
  std::string current;
  const auto flush = [&] {
    if (!current.empty()) fields.push_back({current, false});
    current.clear();
  };
  for (char c : statement) {
    if (IsBlank(c) || c == '(' || c == ')' || c == '\n') {
      flush();
    } else if (c == '=') {
      flush();
      if (!fields.empty()) fields.back().followedByEquals = true;
    } else {
      current += c;
    }
  }
  flush();
  return fields;
}

// The type word of a ".model" statement (".model name vswitch(...)" gives vswitch).
std::string ModelTypeWord(std::string_view statement) {
  // Expects the statement with its ".model" word, so the type is the third word. Fewer than three
  // words give an empty type, which matches no switch type in ReadProcessModel.
  const std::vector<std::string> words = platform::Words(statement);
  if (words.size() < 3) return {};
  std::string type;
  for (char c : words[2]) {
    if (c == '(') break;
    type += c;
  }
  return platform::AsciiLower(type);
}

// One pass over the text: pos_ only moves forward, and what is passed over between statements
// gathers in pending_. Run looks at the first character of each statement and hands it to the
// method for its keyword, which must leave pos_ behind all it has used. Results go into the
// library and the shared context, so a reader is made for one run.
class ModelFileReader {
 public:
  // manufacturer: each ".subckt" is a package wrapper whose part gets its pads (ReadWrapped).
  ModelFileReader(skemora::CLibrary& library, std::string_view text, bool manufacturer = false)
      : library_(library), context_(KettrinContext::Get()), manufacturer_(manufacturer) {
    // Without carriage returns the methods below need to look for '\n' only. ReadSubcircuit puts
    // CR LF back into the text it stores.
    text_.reserve(text.size());
    for (char c : text)
      if (c != '\r') text_ += c;
  }

  // False comes from the abort flag or directly from a fatal message. The loop relies on
  // SkipFiller having run before each turn, so text_[pos_] is then the first character of a
  // statement or of a '*' line.
  bool Run() {
    context_.importedModelNames.clear();
    SkipFiller();
    // A reference, not a copy, so that a change made to the context's flag during a call is seen
    // by the loop condition.
    bool& abort = context_.abortRead;
    while (!AtEnd() && !abort) {
      const char c = text_[pos_];
      if (c == '*') {
        pending_ += RestOfLine() + "\n";
      } else if (c == '.') {
        // The keyword goes into pending_ in the file's own case, with its '.', before it is known
        // what it is. ReadSubcircuit adds the rest of the statement after it, and
        // CommentOutKeyword relies on it being the last thing added.
        ++pos_;
        const std::string keyword = Keyword();
        pending_ += "." + keyword;
        const std::string lower = platform::AsciiLower(keyword);
        if (lower == "model") {
          ReadProcessModel();
          // The wrapper import stops on a model its parse refused.
          if (!manufacturer_) abort = false;
          // Comments ahead of a ".model" end with it; without this they would become part of the
          // next subcircuit's text.
          pending_.clear();
        } else if (lower == "subckt") {
          if (manufacturer_)
            ReadWrappedSubcircuit();
          else if (!ReadSubcircuit())
            abort = true;
          // By now ReadSubcircuit has copied the text into its model, so the next block starts
          // from an empty beginning.
          pending_.clear();
        } else if (lower == "lib" || lower == "include") {
          CommentOutKeyword(keyword);
          ReadFileLine(lower == "lib");
        } else if (lower == "endl") {
          // The end of a library section: kept as a comment, so the sections read on.
          CommentOutKeyword(keyword);
          pending_ += RestOfLine() + "\n";
        } else if (lower == "param") {
          ReportNote(kParamStatement);
          pending_ += RestOfLine() + "\n";
        } else if (lower == "end") {
          // Leaves the loop with the abort flag unset, so the file counts as read to its end and
          // whatever follows this line is not looked at.
          break;
        } else {
          platform::Alert(Formatted(kIllegalStringFormat, lower));
          return false;
        }
      } else if (c == '+' || c == '&') {
        // Statement takes the '+' lines that follow its statement, so one met here continues
        // nothing that was read by it.
        platform::Alert(FormattedChar(kIllegalLineStartFormat, c));
        abort = true;
        if (manufacturer_) return false;
        break;
      } else {
        platform::Alert(FormattedChar(kIllegalFirstCharacterFormat, c));
        abort = true;
        return false;
      }
      SkipFiller();
    }
    if (abort) return false;
    ReportNote(kLibraryUploaded);
    return true;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }

  // Blanks, tabs, line ends and ';' or '{' comments, appended to the pending text.
  void SkipFiller() {
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (IsBlank(c) || c == '\n') {
        pending_ += c;
        ++pos_;
      } else if (c == ';' || c == '{') {
        // RestOfLine drops the line feed, so it is added again; a comment on a last line without
        // one gets one too.
        pending_ += RestOfLine() + "\n";
      } else {
        break;
      }
    }
  }

  // Up to the line feed (consumed, not returned).
  std::string RestOfLine() {
    const std::size_t end = text_.find('\n', pos_);
    const std::size_t stop = end == std::string::npos ? text_.size() : end;
    std::string line = text_.substr(pos_, stop - pos_);
    pos_ = end == std::string::npos ? text_.size() : end + 1;
    return line;
  }

  // The line through its line feed.
  std::string WholeLine() {
    // The last line may come back without a line feed, so callers strip one only if it is there.
    const std::size_t end = text_.find('\n', pos_);
    const std::size_t stop = end == std::string::npos ? text_.size() : end + 1;
    std::string line = text_.substr(pos_, stop - pos_);
    pos_ = stop;
    return line;
  }

  // The word after the '.', up to a blank, tab or line end.
  std::string Keyword() {
    // Stops before the blank or line feed and does not consume it, so a RestOfLine afterwards
    // still reads the same line, even when nothing is left on it.
    std::string word;
    while (!AtEnd() && !IsBlank(text_[pos_]) && text_[pos_] != '\n') word += text_[pos_++];
    return word;
  }

  // The next word on the line, blanks and tabs before it skipped.
  std::string WordOnLine() {
    while (!AtEnd() && IsBlank(text_[pos_])) ++pos_;
    // Does not cross a line end: the word is empty when the line has no more words.
    return Keyword();
  }

  // The rest of the statement, its '+' continuation lines joined by one blank, trimmed.
  std::string Statement() {
    std::string statement = RestOfLine();
    for (;;) {
      // Looks ahead with its own index, so the blanks of a line that is no continuation stay
      // unread and pos_ still stands at that line's start. "npn(bf=100" followed by "+is=1)"
      // becomes "npn(bf=100 is=1)". A comment line in between ends the statement.
      std::size_t at = pos_;
      while (at < text_.size() && IsBlank(text_[at])) ++at;
      if (at >= text_.size() || text_[at] != '+') break;
      pos_ = at + 1;
      statement += " " + RestOfLine();
    }
    return std::string(platform::Trim(statement));
  }

  // The keyword just appended to the pending text becomes a comment line.
  void CommentOutKeyword(const std::string& keyword) {
    // Must be called before anything else is appended, since the place of the '.' is counted back
    // from the end. With "\n.lib" pending and "lib" as keyword it is 5 - 3 - 1 = 1, giving
    // "\n*.lib".
    pending_.insert(pending_.size() - keyword.size() - 1, "*");
  }

  // The named file is not opened; the user is only told of it. An unquoted word makes a ".lib"
  // line invalid and is noted so, while an unquoted ".include" gets no note. In both cases the
  // line stays in pending_ and reading goes on.
  void ReadFileLine(bool lib) {
    pending_ += " ";
    const std::string word = WordOnLine();
    pending_ += word;
    // At least two characters are required, so that one is left in name after the opening quote
    // for the back() below.
    const bool quoted = word.size() >= 2 && (word.front() == '\'' || word.front() == '"');
    std::string name = quoted ? word.substr(1) : word;
    if (quoted && (name.back() == '\'' || name.back() == '"')) name.pop_back();
    if (lib)
      ReportNote(Formatted(quoted ? kLoadLibFileFormat : kInvalidLibLineFormat, name));
    else if (quoted)
      ReportNote(Formatted(kLoadIncludeFileFormat, name));
    pending_ += RestOfLine() + "\n";
  }

  // One statement fills two lists: the process model goes to the process models and the behavior
  // made with it to the simulation models. A refused statement adds nothing to the library or to
  // the imported names.
  void ReadProcessModel() {
    std::string statement = ".model " + Statement();
    if (context_.convertOnImport) {
      const std::string type = ModelTypeWord(statement);
      if (type == "vswitch" || type == "iswitch") {
        // Parsed as the engine's SW or CSW model the conversion writes after the old line.
        std::string converted;
        // The output holds the old line as well as the new one, so the last line that is not blank
        // is taken. When nothing was changed the statement is parsed as it stands in the file.
        std::int32_t changed = 0;
        ConvertModelLine(statement, converted, "", changed);
        if (changed) {
          const std::vector<std::string> lines = platform::SplitLines(converted);
          for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (!platform::Trim(*it).empty()) {
              statement = std::string(platform::Trim(*it));
              break;
            }
        }
      }
    }
    auto* model = new skemora::CPrimitiveModel;
    model->Retain();  // the process model list's reference
    if (!ParseText(*model, statement, ParseMode::kImport) || !model->behavior) {
      // The half-made behavior is deleted here and its pointer cleared before Release, so that
      // nothing done on release meets a deleted object. Release gives back the reference taken
      // above.
      delete model->behavior;
      model->behavior = nullptr;
      model->Release();
      return;
    }
    // Recorded only after a successful parse, unlike a subcircuit's name, which is recorded before
    // its block is read.
    context_.importedModelNames.push_back(model->name);
    model->source = 3;
    // AddElement reports the position through index, and the element must carry it too. The
    // variable is used again for the second list, whose position can differ.
    int index = -1;
    library_.ProcessModels().AddElement(model, &index);
    model->SetListIndex(index);
    skemora::CBehavior* behavior = model->behavior;
    library_.SimulationModels().AddElement(behavior, &index);
    behavior->SetListIndex(index);
    behavior->origin = 3;
    behavior->modelFilePath = library_.GetPathName();
    if (context_.showNotes) ReportNote(Formatted(kProcessModelLoadedFormat, behavior->title));
  }

  // Reads to the ".ends" that matches the ".subckt" already taken by Run, adding every line to
  // pending_, which becomes the model's text. False only when the text ends first; Run then sets
  // the abort flag.
  bool ReadSubcircuit() {
    // These four lists belong to the library but hold the state of one subcircuit.
    // WriteDependencies empties the two dependency lists only, so the inner names of the block
    // before would otherwise still stand here.
    library_.innerSubcircuitNames.clear();
    library_.innerModelNames.clear();
    library_.subcircuitDependencies.DeleteAll();
    library_.modelDependencies.DeleteAll();

    // Continuation lines are joined, so the stored text has its header on one line however the
    // file broke it.
    const std::string statement = Statement();
    pending_ += " " + statement + "\n";
    const std::vector<StatementField> fields = SubcktFields(statement);
    const std::string name = fields.empty() ? std::string() : platform::AsciiLower(fields[0].text);
    context_.importedModelNames.push_back(name);
    std::vector<std::string> pins;
    // Field 0 is the name; pins follow until EndsPinList says otherwise. It is also told whether
    // an '=' came after the field, which sets a parameter name apart from a pin.
    for (std::size_t k = 1; k < fields.size(); ++k) {
      if (EndsPinList(fields[k].text, fields[k].followedByEquals ? '=' : ' ')) break;
      pins.push_back(fields[k].text);
    }

    // The outer ".subckt" counts as 1. An inner one makes it 2 and its ".ends" 1 again, so only
    // the outer ".ends" reaches 0 and closes the block.
    int depth = 1;
    bool complete = false;
    while (!AtEnd() && !complete) {
      const std::string line = WholeLine();
      // Added before trimming, so the stored text keeps the line's indentation. The trimmed body
      // serves only to recognise the line.
      pending_ += line;
      std::string_view body = platform::TrimLeft(line);
      while (!body.empty() && body.back() == '\n') body.remove_suffix(1);
      if (body.empty()) continue;
      if (platform::AsciiLower(body.front()) == 'x') {
        AddDependencyOnce(library_.subcircuitDependencies, name, CalledSubcircuitName(body));
      } else if (const std::optional<std::string> used = DeviceModelName(body)) {
        AddDependencyOnce(library_.modelDependencies, name, *used);
      } else if (platform::IStartsWith(body, ".subckt")) {
        if (++depth > 1) library_.innerSubcircuitNames.push_back(FieldAfter(body));
      } else if (platform::IStartsWith(body, ".ends")) {
        if (--depth == 0) complete = true;
      } else if (platform::IStartsWith(body, ".model")) {
        library_.innerModelNames.push_back(FieldAfter(body));
      }
    }
    // The dependencies gathered so far are handed on and the lists emptied, but no model is made
    // from a block without its end.
    if (!complete) {
      platform::Alert(kSubcircuitEndNotFound);
      WriteDependencies(name);
      return false;
    }

    auto* model = new skemora::CMacroBehavior;
    // Each pin carries its position k and the number its name starts with: pins "1 2 out" get the
    // numbers 1, 2 and 0. The model's list holds the reference taken by Retain, while owner points
    // back at the model.
    for (std::size_t k = 0; k < pins.size(); ++k) {
      auto* pin = new skemora::CBehPin(pins[k], LeadingNumber(pins[k]), -1,
                                       static_cast<std::int32_t>(k));
      pin->owner = model;
      pin->Retain();
      pin->SetListIndex(model->pins.Add(pin));
    }
    model->SyncPinNames();
    model->title = name;
    model->modelname = name;
    model->deviceType = 35;
    // pending_ now holds the comments ahead of the block, the header and all lines through the
    // closing ".ends".
    model->text = pending_;
    ConvertLineEndsToCRLF(model->text);
    model->origin = 3;
    model->modelFilePath = library_.GetPathName();

    // What the block defines itself is no dependency on another model. This waits until the whole
    // block is read, because an "x" line may call an inner subcircuit that is defined further
    // down.
    RemoveDependenciesOn(library_.subcircuitDependencies, library_.innerSubcircuitNames);
    RemoveDependenciesOn(library_.modelDependencies, library_.innerModelNames);
    int index = -1;
    library_.SimulationModels().AddElement(model, &index);
    model->SetListIndex(index);
    // Runs before the conversions below, so the rows come from the names as the file has them.
    WriteDependencies(name);

    // The second conversion works on the result of the first. An empty output leaves the text as
    // it was. The model is already in the library; only its text is replaced.
    if (context_.convertOnImport) {
      std::string converted;
      std::int32_t error = 0;
      FixControlledSources(model->text, converted, error, name);
      if (!converted.empty()) model->text = converted;
      std::string fixed;
      std::int32_t changed = 0;
      FixModels(model->text, fixed, name, changed);
      if (!fixed.empty()) model->text = fixed;
    }
    return true;
  }

  // A package wrapper: its part found or made, the pads of its part pins the outer nodes its
  // instance lines connect to the inner subcircuit's pins.
  void ReadWrappedSubcircuit() {
    // Unlike ReadSubcircuit, this makes no simulation model and does not keep the block's lines.
    // The first instance line fixes which inner subcircuit counts, so it must stand before that
    // ".subckt" for the inner pins to be recognised.
    library_.innerSubcircuitNames.clear();
    library_.innerModelNames.clear();
    library_.subcircuitDependencies.DeleteAll();
    library_.modelDependencies.DeleteAll();

    const std::string name = platform::AsciiLower(WordOnLine());
    context_.importedModelNames.push_back(name);
    // Owned here and used for comparison and for the part's name; null is handled as no stored
    // model of this name.
    std::unique_ptr<skemora::CBehavior> stored(RestoreStoredModel(name));
    auto part = std::make_unique<skemora::CPartTemplate>();
    const bool partExists = RestoreByName(*part, *context_.Sets().GetPartsSet(), name, true);
    (partExists ? context_.g_foundPartsList : context_.g_missingPartsList).push_back(name);
    pending_ += " " + RestOfLine() + "\n";

    std::string calledName;
    std::vector<std::string> instanceMap;
    bool mapped = false;
    std::vector<std::string> innerPins;
    int depth = 1;
    bool complete = false;
    while (!AtEnd() && !complete) {
      std::string line = WholeLine();
      while (!line.empty() && line.back() == '\n') line.pop_back();
      const std::string_view body = platform::TrimLeft(line);
      if (body.empty()) continue;
      const char first = platform::AsciiLower(body.front());
      // An instance line commented out as "*x..." still supplies pads, read from behind the '*',
      // but adds no dependency.
      const bool commentedInstance =
          body.front() == '*' && body.size() > 1 && platform::AsciiLower(body[1]) == 'x';
      if (first == 'x' || commentedInstance) {
        std::vector<std::string> nodes;
        const std::string called = ReadInstanceNodes(body, commentedInstance ? 1 : 0, nodes);
        // "x1 3 4 chip" sets the map to "3", "4"; a following "x2 5 4 chip" makes it "3,5", "4,4".
        // Instances of another subcircuit leave the map alone.
        if (!mapped) {
          calledName = called;
          instanceMap = nodes;
          mapped = true;
        } else if (called == calledName) {
          for (std::size_t k = 0; k < nodes.size(); ++k) {
            if (k < instanceMap.size())
              instanceMap[k] += "," + nodes[k];
            else
              instanceMap.push_back(nodes[k]);
          }
        }
        if (first == 'x')
          AddDependencyOnce(library_.subcircuitDependencies, name, CalledSubcircuitName(body));
      } else if (const std::optional<std::string> used = DeviceModelName(body)) {
        AddDependencyOnce(library_.modelDependencies, name, *used);
      } else if (platform::IStartsWith(body, ".subckt")) {
        if (++depth > 1) {
          const std::string inner = FieldAfter(body);
          // The called subcircuit is kept off the inner names, so the filter below does not remove
          // a dependency on it.
          if (!platform::IEquals(inner, calledName)) {
            library_.innerSubcircuitNames.push_back(inner);
          } else {
            // The search starts behind the 7 characters of ".subckt", so a name such as "sub" is
            // not found in the keyword. In ".subckt chip in out" the name is at 8, and the pins
            // are read from 12.
            const std::size_t at = body.find(inner, 7);
            ReadSubcircuitPins(body, at == std::string_view::npos ? body.size() : at + inner.size(),
                               innerPins);
            if (stored) CheckInnerPins(*stored, innerPins, name);
          }
        }
      } else if (platform::IStartsWith(body, ".ends")) {
        if (--depth == 0) complete = true;
      } else if (platform::IStartsWith(body, ".model")) {
        library_.innerModelNames.push_back(FieldAfter(body));
      }
    }
    if (complete) {
      if (!stored) {
        RemoveDependenciesOn(library_.subcircuitDependencies, library_.innerSubcircuitNames);
        RemoveDependenciesOn(library_.modelDependencies, library_.innerModelNames);
      }
      if (!partExists) part->deviceName = stored ? stored->title : name;
      // A part stored without a symbol restores without pins: it gets them again from the
      // inner pins, or its [partPins] rows would be replaced by none.
      if (!partExists || (part->partPins.GetSize() == 0 && part->templatePins.GetSize() == 0)) {
        for (const std::string& pin : innerPins) {
          auto* templatePin = new skemora::CMiniPartPin;
          templatePin->m_template = part.get();
          templatePin->m_name = pin;
          templatePin->m_modelPinName = pin;
          templatePin->m_symbolPinName = pin;
          templatePin->m_active = 1;
          templatePin->Retain();
          templatePin->SetListIndex(part->templatePins.Add(templatePin));
        }
        // Its part pins now, so that the pads below have pins to land on.
        SyncPartPins(*part);
      }
      // Pads are matched by position alone: part pin k gets map entry k. Pins beyond the end of
      // the map keep the pads they had.
      const int pins = std::min(part->templatePins.GetSize(), part->partPins.GetSize());
      for (int k = 0; k < pins && static_cast<std::size_t>(k) < instanceMap.size(); ++k)
        if (skemora::CPartPin* pin = part->partPins.GetAt(k))
          pin->m_packagePins = instanceMap[static_cast<std::size_t>(k)];
      // An existing part that still has no part pins is left alone, since storing it would replace
      // its rows by none.
      if (!partExists || part->partPins.GetSize() > 0) StorePart(*part, partExists);
    }
    WriteDependencies(name);
  }

  // The caller owns the result. The callback creates the behavior object from the ID in the record
  // found.
  static skemora::CBehavior* RestoreStoredModel(const std::string& name) {
    return skemora::objectrestore::RestoreSimModelByName(
        skemora::CPartsDatabase::Current(), name, true,
        [](skemora::CSimModSet& record) { return CreateBehaviorByID(record.m_id); });
  }

  // Compares by position and without regard to case, up to the shorter list, so a different number
  // of pins alone gives no message. Stored "in out" against "out in" gives two.
  static void CheckInnerPins(const skemora::CBehavior& stored, const std::vector<std::string>& pins,
                             const std::string& name) {
    for (std::size_t k = 0; k < pins.size(); ++k) {
      if (static_cast<int>(k) >= stored.pins.GetSize()) break;
      const auto* pin = static_cast<const skemora::CBehPin*>(stored.pins.GetAt(static_cast<int>(k)));
      if (pin && !platform::IEquals(pin->name, pins[k]))
        platform::Alert(Formatted(kPinProblemFormat, name));
    }
  }

  void StorePart(skemora::CPartTemplate& part, bool exists) {
    try {
      if (exists) {
        StorePartPinsDB(part);
        return;
      }
      // The library's defaults are set only on a new part, and the manufacturer's ID is found or
      // added before the part is stored.
      part.manufacturer = library_.manufacturer;
      part.description = library_.description;
      part.category = library_.category;
      part.keywords = library_.keywords;
      part.manufacturerID = static_cast<std::int32_t>(GetOrAddManufacturerID(part.manufacturer));
      int mode = 2;
      StoreDB(part, *context_.Sets().GetPartsSet(), mode);
    } catch (const platform::db::DbError&) {
      // The store showed its message; the import goes on with the next wrapper.
    }
  }

  static std::string FieldAfter(std::string_view line) {
    const std::vector<std::string> words = platform::Words(line);
    return words.size() > 1 ? words[1] : std::string();
  }

  // The rows of the dependencies, then the lists emptied. A database failure is told and
  // leaves no row of this subcircuit.
  void WriteDependencies(const std::string& name) {
    // The lists are emptied after a failure as well, or these entries would be written again under
    // the next subcircuit's rows.
    try {
      StoreDependencies(library_);
    } catch (const platform::db::DbError&) {
      ReportNote(Formatted(kDependencyStoreFailed, name));
    }
    library_.subcircuitDependencies.DeleteAll();
    library_.modelDependencies.DeleteAll();
  }

  skemora::CLibrary& library_;
  KettrinContext& context_;
  std::string text_;
  std::size_t pos_ = 0;
  // The text passed since the last model or subcircuit; it becomes the beginning of the next
  // subcircuit's text.
  std::string pending_;
  bool manufacturer_ = false;
};

// Held in a function-local static, so it exists from the first call on, whoever makes it. Returned
// by reference because SetImportDefaultsAsker assigns through it; an empty function means that no
// question is asked.
ImportDefaultsAsker& DefaultsAsker() {
  static ImportDefaultsAsker asker;
  return asker;
}

// Fields of a line read by ReadWordOnLine up to the line end, each onto the list's entry of its
// position (after a ';' when the entry holds text) or appended.
void ReadFieldsInto(std::string_view line, std::size_t pos, std::vector<std::string>& fields) {
  // Only appends, one entry per field; joining by position is done by MergeFields. Ends on an
  // empty field, after a field stopped by a line end, or when pos reaches the end of the line.
  for (std::size_t k = 0;; ++k) {
    char stop = ' ';
    const std::string field = ReadWordOnLine(line, pos, stop);
    if (field.empty()) break;
    fields.push_back(field);
    if (stop == '\r' || stop == '\n' || pos >= line.size()) break;
  }
}

void MergeFields(const std::vector<std::string>& fields, std::size_t from, std::size_t to,
                 std::vector<std::string>& list) {
  // Takes fields from up to but not including to. Fields "x1 3 4 chip" with from 1 and to 3 turn
  // the list "a", "b" into "a;3", "b;4", and an empty list into "3", "4".
  for (std::size_t k = from; k < to; ++k) {
    const std::size_t at = k - from;
    if (at < list.size())
      list[at] += ";" + fields[k];
    else
      list.push_back(fields[k]);
  }
}

}  // namespace

bool ReadModelFile(skemora::CLibrary& library, std::string_view text) {
  return ModelFileReader(library, text).Run();
}

void SetImportDefaultsAsker(ImportDefaultsAsker asker) { DefaultsAsker() = std::move(asker); }

bool LoadManufacturerFile(skemora::CLibrary& library, const std::string& path) {
  std::unique_ptr<CStdioFile> file = OpenStdioFile(path);
  if (!file) {
    platform::Alert(kFileNotOpened);
    return false;
  }
  std::string bytes;
  char buffer[4096];
  for (std::size_t n; (n = file->Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  file->Close();
  // Set before reading, because ReadProcessModel copies the library's path into each behavior it
  // adds.
  library.SetPathName(path);
  library.sourceFileName = path;
  // The result is not passed on: true here means that the file was opened, even when the question
  // was cancelled or the reader stopped.
  if (!bytes.empty()) ReadManufacturerLibrary(library, bytes);
  return true;
}

bool ReadManufacturerLibrary(skemora::CLibrary& library, std::string_view text) {
  if (const ImportDefaultsAsker& ask = DefaultsAsker(); ask && !ask(library)) return false;
  // In a wrapper import Run leaves the flag set after a refused model, and a flag left from an
  // earlier import would end the loop before its first statement.
  KettrinContext::Get().abortRead = false;
  return ModelFileReader(library, text, true).Run();
}

std::string ReadInstanceNodes(std::string_view line, std::size_t start,
                              std::vector<std::string>& nodes) {
  std::vector<std::string> fields;
  // "x1 3 4 chip" gives the nodes "3" and "4" and returns "chip". With two fields there are no
  // nodes, and a lone field is itself returned.
  ReadFieldsInto(line, start, fields);
  if (fields.empty()) return {};
  // The instance name first, the called subcircuit last.
  if (fields.size() > 2) MergeFields(fields, 1, fields.size() - 1, nodes);
  return fields.back();
}

// Here every field is a pin, as the caller has already moved pos past the name. Calling it again
// with the same list joins the pins by position with ';'.
void ReadSubcircuitPins(std::string_view line, std::size_t pos, std::vector<std::string>& pins) {
  std::vector<std::string> fields;
  ReadFieldsInto(line, pos, fields);
  MergeFields(fields, 0, fields.size(), pins);
}

// Catches nothing: a database error goes on to the caller, and WriteDependencies turns it into a
// note.
void StoreDependencies(skemora::CLibrary& library) {
  AddDependencyRows(library.subcircuitDependencies, library.modelDependencies);
}

}  // namespace kettrin
