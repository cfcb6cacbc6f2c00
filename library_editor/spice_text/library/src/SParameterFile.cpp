// The s-parameter part file: Touchstone data of two-port devices, each after a ".model" line
// naming it and an optional ".symbol" line naming its part's symbol, read into two-port models.
#include <cstdio>

#include "common/DeviceParams.h"
#include "kettrin/BehaviorFactory.h"
#include "kettrin/CategoryTrees.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelLibrary.h"
#include "kettrin/NameLookups.h"
#include "kettrin/ProgramLogs.h"
#include "platform/Archive.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CLibrary.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CValue.h"

namespace kettrin {

namespace {

// Parses s-parameter text into two-port models and stores them with their pins and defaults.
// SParameterReader walks the text statement by statement: a model line opens a device, and the
// comments, option lines and data lines after it gather in one running text that becomes the
// device's table. Model and symbol names go to two lists in KettrinContext that are matched by
// index. The first data line also fixes the library's column count, which StoreSParameterModels
// later uses to choose the number of pins, so reading has to come before storing.
constexpr int kTwoPortType = 59;
// The two-port descriptor's parameters the option line sets, by id.
constexpr int kResistanceParam = 4, kFrequencyUnitsParam = 5, kMagnitudeParam = 6,
              kDecibelsParam = 7;

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// The values list holds entries for settable parameters alone, so the position is counted over
// those and not over the whole descriptor. With three parameters of which the second is not
// settable, the third is found at values[1]. The result is null without a device record, for an
// unknown id, or when the list is too short, and callers test for it.
skemora::CValue* TwoPortValue(skemora::CPrimitiveBehavior& b, int id) {
  if (!b.deviceRecord) return nullptr;
  std::size_t n = 0;
  for (const common::DeviceParam& entry : b.deviceRecord->params) {
    if (!entry.IsSettable()) continue;
    if (entry.id == id) return n < b.values.size() ? b.values[n] : nullptr;
    ++n;
  }
  return nullptr;
}

// Runs of separators produce no empty fields, so "R   50" gives two fields and a blank line gives
// none.
std::vector<std::string> BlankFields(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  for (char c : line) {
    if (IsSpaceOrTab(c) || c == '\r' || c == '\n') {
      if (!field.empty()) fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty()) fields.push_back(field);
  return fields;
}

std::string_view TrimLineEnds(std::string_view text) {
  while (!text.empty() && (IsSpaceOrTab(text.front()) || text.front() == '\r' ||
                           text.front() == '\n'))
    text.remove_prefix(1);
  while (!text.empty() &&
         (IsSpaceOrTab(text.back()) || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

// The ports the data's pairs measure: one pair a one-port (two pins), else a two-port (four).
void AddTwoPortPins(skemora::CTwoPortBehavior& model, std::int32_t columns) {
  if (!model.deviceRecord) return;
  // The count excludes the frequency. A line of three numbers has two columns and gives two pins;
  // one of nine has eight and gives four. A count still negative because no data line was read
  // also gives four.
  const std::size_t count = columns == 2 ? 2 : 4;
  const common::TerminalNames names = model.deviceRecord->terminals;
  // Bounded by the record's terminal names too, so a device with fewer names gets fewer pins. Pin
  // numbers start at 1 while the last argument is the position from 0.
  for (std::size_t k = 0; k < count && k < names.size(); ++k) {
    auto* pin = new skemora::CBehPin(std::string(names[k]), static_cast<std::int32_t>(k + 1), -1,
                                     static_cast<std::int32_t>(k));
    pin->owner = &model;
    // The pin takes a reference count before it enters the model's list, and its list index is the
    // one Add returns.
    pin->Retain();
    pin->SetListIndex(model.pins.Add(pin));
  }

}

class SParameterReader {
 public:
  SParameterReader(skemora::CLibrary& library, std::string_view text)
      : library_(library), context_(KettrinContext::Get()) {
    // Carriage returns are dropped, so Line has to look for '\n' alone. The line ends of the
    // gathered text are written anew as "\r\n".
    text_.reserve(text.size());
    for (char c : text)
      if (c != '\r') text_ += c;
  }

  bool Run() {
    // Both lists are indexed from this file's first model, so names left by an earlier import
    // would shift the pairing.
    context_.importedModelNames.clear();
    context_.importedSymbolNames.clear();
    SkipFiller();
    // A reference and not a copy: the loop condition sees the shared flag as soon as something
    // sets it during the read.
    const bool& abort = context_.abortRead;
    while (!AtEnd() && !abort) {
      const char c = text_[pos_];
      if (c == '!' || c == '*') {
        // Comment lines stay in the device's text. Those ahead of the first named model are
        // dropped, because StartDevice clears the running text.
        running_ += Line() + "\r\n";
      } else if (c == '#') {
        const std::string line = Line();
        // Options belong to the device opened last. Before the first one there is nothing to set,
        // and the line merely joins the running text.
        if (device_) ApplyOptions(line);
        running_ += line + "\r\n\r\n";
      } else if (c == '.') {
        const std::string line = Line();
        const std::vector<std::string> fields = BlankFields(line.substr(1));
        const std::string keyword = fields.empty() ? std::string() : fields[0];
        const std::string lower = platform::AsciiLower(keyword);
        if (lower == "model") {
          StartDevice(fields.size() > 1 ? fields[1] : std::string());
        } else if (lower == "symbol") {
          // Takes the whole line instead of the split fields, so a symbol name containing blanks
          // stays in one piece.
          SetSymbol(line);
        } else if (!keyword.empty() && keyword[0] >= '0' && keyword[0] <= '9') {
          // A number may begin with its decimal point: ".5 0.9 -10" has the keyword "5" and is
          // therefore data, not an unknown statement.
          AddSParameterDataLine(library_, line, running_);
        } else {
          char message[512];
          std::snprintf(message, sizeof message, kIllegalSParameterStringFormat,
                        keyword.c_str());
          platform::Alert(message);
          // Ends the read at the first unknown keyword. Models added before it stay in the
          // library.
          return false;
        }
      } else {
        AddSParameterDataLine(library_, Line(), running_);
      }
      SkipFiller();
    }
    // The text is otherwise handed over when the next model line arrives, so the last device gets
    // its own here. This comes before the abort test, so an aborted read keeps what was gathered.
    if (device_) device_->tableText = running_;
    if (abort) return false;
    ReportNote(kLibraryUploaded);
    return true;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }

  // Blanks, tabs, line ends and ';' or '{' comments to the end of their line.
  void SkipFiller() {
    while (!AtEnd()) {
      const char c = text_[pos_];
      if (IsSpaceOrTab(c) || c == '\n') {
        ++pos_;
      } else if (c == ';' || c == '{') {
        // The returned text is discarded; the call is made for moving the position past the line.
        Line();
      } else {
        break;
      }
    }
  }

  // Returns the rest of the current line without its end and moves past it. A last line with no
  // '\n' leaves the position at the text's size, which is what AtEnd tests.
  std::string Line() {
    const std::size_t end = text_.find('\n', pos_);
    const std::size_t stop = end == std::string::npos ? text_.size() : end;
    std::string line = text_.substr(pos_, stop - pos_);
    pos_ = end == std::string::npos ? text_.size() : end + 1;
    return line;
  }

  // Closes the device before this one, then opens the new one. The old text must be saved before
  // running_ is cleared, since both devices gather into the same string.
  void StartDevice(const std::string& name) {
    if (device_ && !previousName_.empty()) {
      // The text without its last character (the line end that closed it), trimmed.
      std::string text = running_.empty() ? running_ : running_.substr(0, running_.size() - 1);
      device_->tableText = std::string(TrimLineEnds(text));
    }
    previousName_ = name;
    // The name is recorded even when empty, so a nameless model line takes up a position in the
    // list although no model is created for it.
    context_.importedModelNames.push_back(name);
    namePosition_ = static_cast<int>(context_.importedModelNames.size()) - 1;
    if (name.empty()) return;
    // The cast is unchecked and relies on the factory giving a two-port behavior for this type.
    auto* model = static_cast<skemora::CTwoPortBehavior*>(CreateBehaviorForModelType(kTwoPortType));
    model->InitParameters();
    model->title = name;
    model->modelname = name;
    library_.SimulationModels().Add(model);
    // A plain pointer to the model just added to the library's list; the reader does not delete
    // it.
    device_ = model;
    running_.clear();
  }

  // Files the name at the index of the latest model line. The search begins after the '.', and
  // blanks between it and the keyword are allowed.
  void SetSymbol(const std::string& line) {
    // The keyword's end: the first blank after the word "symbol".
    std::size_t at = 1;
    while (at < line.size() && IsSpaceOrTab(line[at])) ++at;
    while (at < line.size() && !IsSpaceOrTab(line[at])) ++at;
    const std::string name(TrimLineEnds(std::string_view(line).substr(at)));
    // No model line has been read yet, so there is no position to file the symbol under.
    if (namePosition_ < 0) return;
    auto& symbols = context_.importedSymbolNames;
    // Fills the gap left by models without a symbol. If the third model is the first to name one,
    // position 2 meets an empty list, which grows to three entries with the first two blank.
    // Models after the last symbol have no entry, so this list can be shorter than the names.
    if (symbols.size() <= static_cast<std::size_t>(namePosition_))
      symbols.resize(static_cast<std::size_t>(namePosition_) + 1);
    symbols[static_cast<std::size_t>(namePosition_)] = name;
  }

  // Splits the option line and writes the four values to the open device, which must not be null.
  // "# GHz S MA R 50" gives the unit "GHz", the resistance "50", magnitude "T" and decibels "F".
  // The first character is cut off beforehand, so "#GHz" reads the same as "# GHz".
  void ApplyOptions(const std::string& line) {
    bool magnitude = false, decibels = false, resistanceNext = false;
    std::string unit, resistance;
    for (std::string field : BlankFields(std::string_view(line).substr(1))) {
      const std::string lower = platform::AsciiLower(field);
      // Tested first, so that whatever follows "R" is taken as the resistance and not matched
      // against the keywords. A comment mark stuck to its end, as in "50!", is removed.
      if (resistanceNext) {
        if (!field.empty() && field.back() == '!') field.pop_back();
        resistance = field;
        resistanceNext = false;
      } else if (lower.find("hz") != std::string::npos) {
        unit = field;
      } else if (lower == "ma") {
        magnitude = true;
      } else if (lower == "db") {
        decibels = true;
      } else if (lower == "r") {
        resistanceNext = true;
      }
    }
    if (skemora::CValue* v = TwoPortValue(*device_, kResistanceParam)) {
      v->SetString(resistance);
      v->SetGiven(true);
    }
    if (skemora::CValue* v = TwoPortValue(*device_, kFrequencyUnitsParam)) {
      v->SetString(unit);
      v->SetGiven(true);
    }
    // Both flags are written every time. A format word other than MA and DB, such as RI, leaves
    // the two of them at "F".
    if (skemora::CValue* v = TwoPortValue(*device_, kMagnitudeParam))
      v->SetFlagFromText(magnitude ? "T" : "F");
    if (skemora::CValue* v = TwoPortValue(*device_, kDecibelsParam))
      v->SetFlagFromText(decibels ? "T" : "F");
  }

  skemora::CLibrary& library_;
  KettrinContext& context_;
  std::string text_;
  std::size_t pos_ = 0;
  std::string running_;
  std::string previousName_;
  int namePosition_ = -1;
  skemora::CTwoPortBehavior* device_ = nullptr;
};

}  // namespace

// No text reader is installed here, as there is in MakeModelLibrary, because loading goes straight
// to SerializeSParameters and does not use the library's own Serialize.
std::unique_ptr<skemora::CLibrary> OpenSParameterLibrary(const char* path) {
  auto library = std::make_unique<skemora::CLibrary>();
  if (!path) return library;
  if (!LoadSParameterFile(*library, path)) return nullptr;
  return library;
}

// True means the file was opened and read into memory. Whether its statements were accepted is not
// passed on, as SerializeSParameters returns nothing.
bool LoadSParameterFile(skemora::CLibrary& library, const std::string& path) {
  library.libraryKind = KettrinContext::Get().libraryKind;
  std::unique_ptr<CStdioFile> file = OpenStdioFile(path);
  if (!file) {
    platform::Alert(kFileNotOpened);
    return false;
  }
  std::string bytes;
  char buffer[4096];
  for (std::size_t n; (n = file->Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, n);
  file->Close();
  library.SetPathName(path);
  if (!bytes.empty()) {
    platform::Archive archive(std::move(bytes));
    SerializeSParameters(library, archive);
  }
  return true;
}

void SerializeSParameters(skemora::CLibrary& library, platform::Archive& archive) {
  KettrinContext::Get().abortRead = false;
  if (archive.IsStoring()) return;
  // The text is parsed for this library kind alone, so the kind must be set beforehand, as
  // LoadSParameterFile does.
  if (library.libraryKind != skemora::CLibrary::kLoadLibraryText) return;
  const std::string& bytes = archive.Bytes();
  // Starts at the archive's current position, so bytes already consumed are not read again. The
  // view stays valid because the archive outlives the call, and the reader makes its own copy.
  ReadSParameterFile(library, std::string_view(bytes).substr(archive.Position()));
}

bool ReadSParameterFile(skemora::CLibrary& library, std::string_view text) {
  return SParameterReader(library, text).Run();
}

void AddSParameterDataLine(skemora::CLibrary& library, std::string_view line,
                           std::string& text) {
  std::string out(line);
  std::size_t start = 0;
  while (start < out.size() && IsSpaceOrTab(out[start])) ++start;
  std::size_t end = start;
  while (end < out.size() && !IsSpaceOrTab(out[end])) ++end;
  // "M" alone is milli by SPICE number rules: the frequency is in megahertz.
  if (end > start && out[end - 1] == 'M') out.insert(end, "eg");
  text += out + "\r\n";
  // Set by the first data line and kept for later ones and for the other devices of the library.
  // One is subtracted for the frequency, so a blank line would give -1 and leave the count unset.
  if (library.dataColumnCount < 0)
    library.dataColumnCount = static_cast<std::int32_t>(BlankFields(line).size()) - 1;
}

void StoreSParameterModels(skemora::CLibrary& library, const std::string& category,
                           const std::string& description, const std::string& keywords,
                           const std::string& manufacturer) {
  RegisterSourceFile(library);
  skemora::CMyObArray& models = library.SimulationModels();
  for (int k = 0; k < models.GetSize(); ++k) {
    // The cast takes it for granted that the list holds two-port models, which is what the reader
    // puts in it.
    auto* model = static_cast<skemora::CTwoPortBehavior*>(models.GetElement(k));
    if (!model) continue;
    // The reader creates models without adding pins, so they are added here, before StoreDB writes
    // the model. Pins already present are kept.
    if (model->GetModelPinCount() == 0) AddTwoPortPins(*model, library.dataColumnCount);
    model->categoryID = CategoryPathToID(category);
    model->category = category;
    model->description = description;
    model->keywords = keywords;
    model->manufacturerID = static_cast<std::int32_t>(GetOrAddManufacturerID(manufacturer));
    model->manufacturer = manufacturer;
    model->StoreDB(2);
  }
}

}  // namespace kettrin
