#include "skemora/WizardTemplates.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <system_error>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSegment.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TSubcktModel.h"
#include "skemora/TemplateRestore.h"

namespace skemora::wizards {

namespace fs = std::filesystem;

namespace {

struct SourceError : std::runtime_error {
  SourceError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
};

// The words of a line: blank-separated, a double-quoted word kept whole without its quotes (a
// quote inside is written twice).
std::vector<std::string> Words(const std::string& text, const std::string& file, int line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= n) break;
    std::string word;
    bool quoted = false;
    while (i < n && text[i] != ' ' && text[i] != '\t') {
      if (text[i] != '"') {
        word += text[i++];
        continue;
      }
      quoted = true;
      ++i;
      bool closed = false;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            word += '"';
            i += 2;
            continue;
          }
          ++i;
          closed = true;
          break;
        }
        word += text[i++];
      }
      if (!closed) throw SourceError(file, line, "a quoted name is not closed");
    }
    if (word.empty() && !quoted) continue;
    words.push_back(word);
  }
  return words;
}

bool ReadInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  std::size_t used = 0;
  try {
    const long value = std::stol(text, &used);
    if (used != text.size() || value < -1000 || value > 1000) return false;
    out = static_cast<int>(value);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

// A name that stays one entry of its folder: no separator, not "." or "..".
bool IsOneName(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos && name != "." && name != "..";
}

// "@x,y".
void ReadPlace(const std::string& word, TemplatePartLine& part, const std::string& file) {
  const std::string body = word.substr(1);
  const std::size_t comma = body.find(',');
  int x = 0, y = 0;
  if (comma == std::string::npos || !ReadInt(body.substr(0, comma), x) ||
      !ReadInt(body.substr(comma + 1), y))
    throw SourceError(file, part.line, "\"" + word + "\" is not a place (@x,y)");
  if (part.placed) throw SourceError(file, part.line, "the place of " + part.ref + " is given twice");
  part.placed = true;
  part.x = x;
  part.y = y;
}

void ReadSourceFile(const fs::path& path, std::vector<TemplateSource>& out,
                    std::map<std::string, std::set<std::string>>& namesByFolder) {
  const std::string file = path.filename().string();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw SourceError(file, 0, "cannot be read");
  std::string folder;
  std::set<std::string>* names = nullptr;
  TemplateSource* open = nullptr;
  std::set<std::string> refs;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    ++number;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string trimmed(platform::Trim(text));
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const std::vector<std::string> words = Words(trimmed, file, number);
    if (words.empty()) continue;
    const std::string& keyword = words[0];
    if (keyword == "folder") {
      if (words.size() != 2 || words[1].empty())
        throw SourceError(file, number, "folder takes one name");
      if (!folder.empty()) throw SourceError(file, number, "the folder is given twice");
      if (!IsOneName(words[1]))
        throw SourceError(file, number, "the folder \"" + words[1] + "\" is not one folder name");
      // A folder's templates may come from several files; their names are one set.
      names = &namesByFolder[platform::AsciiLower(words[1])];
      folder = words[1];
      continue;
    }
    if (keyword == "template") {
      if (folder.empty()) throw SourceError(file, number, "a template before the folder line");
      if (open) throw SourceError(file, number, "template " + open->name + " has no end");
      if (words.size() != 2 || words[1].empty())
        throw SourceError(file, number, "template takes one name");
      const std::string& name = words[1];
      if (!IsOneName(name))
        throw SourceError(file, number, "the template name \"" + name + "\" is not a file name");
      if (!names->insert(platform::AsciiLower(name)).second)
        throw SourceError(file, number, "template " + name + " is given twice");
      out.push_back(TemplateSource{file, number, folder, name, {}});
      open = &out.back();
      refs.clear();
      continue;
    }
    if (keyword == "end") {
      if (!open) throw SourceError(file, number, "end without a template");
      if (words.size() != 1) throw SourceError(file, number, "end takes nothing");
      if (open->parts.empty())
        throw SourceError(file, number, "template " + open->name + " holds no part");
      open = nullptr;
      continue;
    }
    if (!open) throw SourceError(file, number, "a part line outside a template");
    if (words.size() < 2) throw SourceError(file, number, "a part line needs a name and a device");
    TemplatePartLine part;
    part.line = number;
    part.ref = words[0];
    part.device = words[1];
    if (!platform::IEquals(part.ref, "gnd") && !refs.insert(platform::AsciiLower(part.ref)).second)
      throw SourceError(file, number, "reference " + part.ref + " is given twice");
    if (platform::IEquals(part.ref, "gnd"))
      throw SourceError(file, number, "gnd is the ground's name; the ground is net 0");
    for (std::size_t i = 2; i < words.size(); ++i) {
      const std::string& word = words[i];
      if (!word.empty() && word[0] == '@') {
        ReadPlace(word, part, file);
        continue;
      }
      const std::size_t equals = word.find('=');
      if (equals != std::string::npos) {
        if (equals == 0 || equals + 1 == word.size())
          throw SourceError(file, number, "\"" + word + "\" is not name=value");
        part.values.emplace_back(word.substr(0, equals), word.substr(equals + 1));
        continue;
      }
      part.nets.push_back(word);
    }
    open->parts.push_back(std::move(part));
  }
  if (open) throw SourceError(file, number, "template " + open->name + " has no end");
}

// Every message the restores and the writer show is the fault of the line in hand; questions
// are answered No or Cancel, so nothing changes behind the builder's back.
class CollectingSink : public platform::MessageSink {
 public:
  platform::Answer Show(const platform::Message& message) override {
    texts.push_back(message.text);
    switch (message.buttons) {
      case platform::Buttons::YesNo:
      case platform::Buttons::YesNoCancel:
        return platform::Answer::No;
      case platform::Buttons::OkCancel:
      case platform::Buttons::RetryCancel:
        return platform::Answer::Cancel;
      default:
        return platform::DefaultAnswer(message.buttons);
    }
  }
  void Check(const std::string& file, int line) {
    if (texts.empty()) return;
    const std::string first = texts.front();
    texts.clear();
    throw SourceError(file, line, first);
  }
  std::vector<std::string> texts;
};

// The symbol pin each model pin of the part is on, in model pin order.
std::vector<std::string> ModelPinSymbolPins(const CPart& part) {
  std::vector<std::string> pins;
  const CBehavior* behavior = part.GetBehavior();
  if (!behavior) return pins;
  for (int i = 0; i < behavior->GetModelPinCount(); ++i) {
    const CBehPin* modelPin = behavior->GetModelPin(i);
    if (!modelPin) continue;
    std::string symbolPin;
    for (const CElementInList* e : part.GetPartPins().Slots())
      if (const auto* p = static_cast<const CMiniPartPin*>(e);
          p && platform::IEquals(p->m_modelPinName, modelPin->name)) {
        symbolPin = p->m_symbolPinName;
        break;
      }
    if (symbolPin.empty()) symbolPin = modelPin->symbolPin;
    if (symbolPin.empty()) symbolPin = modelPin->name;
    pins.push_back(symbolPin);
  }
  return pins;
}

void SetValue(CBehavior& behavior, const std::string& name, const std::string& text,
              const std::string& device, const TemplateSource& source, int line) {
  if (auto* sourceBehavior = dynamic_cast<CSourceBehavior*>(&behavior)) {
    const std::unique_ptr<CParmDefn> known(sourceBehavior->GetParmDefn(name));
    if (!known && !behavior.FindParamValue(name))
      throw SourceError(source.file, line, "unknown parameter " + name + " of " + device);
    sourceBehavior->SetParamByName(name, text);
    return;
  }
  if (!behavior.FindParamValue(name))
    throw SourceError(source.file, line, "unknown parameter " + name + " of " + device);
  behavior.SetParamValue(name, text);
}

// A pin of a net: its place on the sheet and its vertex.
struct NetPin {
  CPoint at;
  CVertex* vertex = nullptr;
};

// Where a ground of the pin goes: a grid step out of the end of a part whose pins lie side by
// side (a resistor's pin on the right gets it to its right, clear of the value drawn below the
// part), else a grid step below the pin.
CPoint GroundPlace(const std::vector<CExtPin*>& pins, const CExtPin& pin, CPoint at) {
  long long left = 0, right = 0, top = 0, bottom = 0;
  for (std::size_t k = 0; k < pins.size(); ++k) {
    const CPoint p = pins[k]->GetLocation();
    left = k == 0 ? p.x : std::min<long long>(left, p.x);
    right = k == 0 ? p.x : std::max<long long>(right, p.x);
    top = k == 0 ? p.y : std::min<long long>(top, p.y);
    bottom = k == 0 ? p.y : std::max<long long>(bottom, p.y);
  }
  const CPoint in = pin.GetLocation();
  if (right - left > bottom - top && (in.x == left || in.x == right))
    return CPoint{at.x + (in.x == right ? kGridStep : -kGridStep), at.y};
  return CPoint{at.x, at.y + kGridStep};
}

// The pins of the net joined by the shortest tree of segments (Prim's, ties to the earlier
// pin), pin to pin.
void JoinNet(CCktDoc& doc, const std::vector<NetPin>& pins) {
  const std::size_t n = pins.size();
  if (n < 2) return;
  std::vector<bool> in(n, false);
  std::vector<long long> best(n, std::numeric_limits<long long>::max());
  std::vector<std::size_t> from(n, 0);
  in[0] = true;
  auto distance = [&](std::size_t a, std::size_t b) {
    const long long dx = pins[a].at.x - pins[b].at.x, dy = pins[a].at.y - pins[b].at.y;
    return dx * dx + dy * dy;
  };
  for (std::size_t k = 1; k < n; ++k) {
    best[k] = distance(0, k);
    from[k] = 0;
  }
  for (std::size_t added = 1; added < n; ++added) {
    std::size_t next = n;
    for (std::size_t k = 0; k < n; ++k)
      if (!in[k] && (next == n || best[k] < best[next])) next = k;
    in[next] = true;
    CSegment* segment = nullptr;
    doc.CreateSegment(segment, pins[from[next]].vertex, pins[next].vertex, false, -1);
    for (std::size_t k = 0; k < n; ++k)
      if (!in[k] && distance(next, k) < best[k]) {
        best[k] = distance(next, k);
        from[k] = next;
      }
  }
}

// Releases the definition and the part the builder holds when a line fails.
struct Held {
  CPartTemplate* definition = nullptr;
  CPart* part = nullptr;
  ~Held() {
    if (part) part->Release();
    if (definition) definition->Release();
  }
};

class TemplateBuilder {
 public:
  explicit TemplateBuilder(CollectingSink& sink) : sink_(sink) {}

  // The circuit text of the template.
  std::string Build(const TemplateSource& source) {
    CCktDoc doc;
    CCktDoc* previous = Context().currentDocument;
    Context().currentDocument = &doc;
    try {
      std::string text = BuildInto(doc, source);
      Context().currentDocument = previous;
      return text;
    } catch (...) {
      Context().currentDocument = previous;
      throw;
    }
  }

 private:
  // The part of the device, made as the control makes it for a placement, at no place yet.
  CPart* MakePart(CCktDoc& doc, const std::string& device, const TemplateSource& source,
                  int line, Held& held) {
    held.definition = new CPartTemplate(&doc);
    held.definition->Retain();
    if (!held.definition->RestoreFull(device)) {
      sink_.texts.clear();
      throw SourceError(source.file, line, "unknown device name " + device);
    }
    sink_.Check(source.file, line);
    held.part = CreatePartFromTemplate(doc, held.definition);
    sink_.Check(source.file, line);
    if (!held.part) throw SourceError(source.file, line, device + " makes no part");
    if (held.part->WantsMosBulkCheck()) held.part->CheckMosBulk(false);
    held.part->UpdateExtPinLocations();
    return held.part;
  }

  // The part placed with its pin at the point, named, its pins given vertices.
  void Place(CCktDoc& doc, CPart& part, const CExtPin& pin, CPoint at, const std::string& ref) {
    part.position = CPoint{at.x - pin.GetLocation().x, at.y - pin.GetLocation().y};
    part.SetRefName(ref);
    part.SetUniqueName(ref);
    if (auto* instance = dynamic_cast<CPartPackage*>(doc.m_pRecentPackage))
      instance->AddPart(part, part.m_slot, false);
    doc.AddPart(&part, true);
    doc.m_partNameMap[platform::AsciiLower(ref)] = &part;
  }

  std::string BuildInto(CCktDoc& doc, const TemplateSource& source) {
    doc.m_circuitTitle = source.name;
    std::map<std::string, std::vector<NetPin>> nets;
    std::vector<std::string> netOrder;
    // The pins on ground, each with the place of its ground.
    std::vector<std::pair<NetPin, CPoint>> grounded;
    int autoPlaced = 0;
    for (const TemplatePartLine& line : source.parts) {
      Held held;
      CPart* part = MakePart(doc, line.device, source, line.line, held);
      CBehavior* behavior = part->GetBehavior();
      if (!behavior) throw SourceError(source.file, line.line, line.device + " has no model");
      for (const auto& [name, value] : line.values)
        SetValue(*behavior, name, value, line.device, source, line.line);
      sink_.Check(source.file, line.line);
      const std::vector<std::string> symbolPins = ModelPinSymbolPins(*part);
      if (symbolPins.size() != line.nets.size())
        throw SourceError(source.file, line.line,
                          std::to_string(line.nets.size()) + " nets for the " +
                              std::to_string(symbolPins.size()) + " pins of " + line.device);
      std::vector<CExtPin*> pins;
      for (const std::string& name : symbolPins) {
        CExtPin* pin = part->FindExtPin(name);
        if (!pin)
          throw SourceError(source.file, line.line, line.device + " draws no pin " + name);
        pins.push_back(pin);
      }
      if (pins.empty()) throw SourceError(source.file, line.line, line.device + " has no pins");
      CPoint at;
      if (line.placed) {
        at = CPoint{line.x * kGridStep, line.y * kGridStep};
      } else {
        at = CPoint{(2 + 4 * (autoPlaced % 6)) * kGridStep, (2 + 3 * (autoPlaced / 6)) * kGridStep};
        ++autoPlaced;
      }
      Place(doc, *part, *pins[0], at, line.ref);
      for (std::size_t k = 0; k < pins.size(); ++k) {
        const std::string& net = line.nets[k];
        const CPoint where{part->position.x + pins[k]->GetLocation().x,
                           part->position.y + pins[k]->GetLocation().y};
        NetPin pin{where, pins[k]->GetVertex()};
        if (!pin.vertex) throw SourceError(source.file, line.line, "a pin of " + line.ref + " has no vertex");
        if (net == "0") {
          grounded.emplace_back(pin, GroundPlace(pins, *pins[k], where));
          continue;
        }
        if (!nets.count(net)) netOrder.push_back(net);
        nets[net].push_back(pin);
        // The net's name is the user's, as a wire named by hand.
        if (const CBehPin* modelPin = behavior->GetModelPin(static_cast<int>(k)))
          if (CIntPin* inner = part->FindIntPinByModelPin(modelPin->name)) {
            inner->nodeName = net;
            inner->explicitName = 1;
          }
      }
    }
    // Each pin on ground gets a ground of its own.
    for (const auto& [pin, at] : grounded) {
      Held held;
      CPart* ground = MakePart(doc, "Ground", source, source.line, held);
      CExtPin* g = ground->GetExtPins() ? ground->GetExtPin(0) : nullptr;
      if (!g) throw SourceError(source.file, source.line, "the ground has no pin");
      Place(doc, *ground, *g, at, "gnd");
      JoinNet(doc, {pin, NetPin{at, g->GetVertex()}});
    }
    for (const std::string& net : netOrder) JoinNet(doc, nets[net]);
    doc.GenWireList(0, 1, 0);
    sink_.Check(source.file, source.line);
    std::string text = doc.WriteCircuitText();
    sink_.Check(source.file, source.line);
    return text;
  }

  CollectingSink& sink_;
};

}  // namespace

std::vector<TemplateSource> ReadTemplateSources(const fs::path& sourceDir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(sourceDir, ec))
    if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path());
  if (ec) throw SourceError(sourceDir.filename().string(), 0, "cannot be read: " + ec.message());
  std::sort(files.begin(), files.end());
  std::vector<TemplateSource> templates;
  std::map<std::string, std::set<std::string>> namesByFolder;
  for (const fs::path& file : files) ReadSourceFile(file, templates, namesByFolder);
  return templates;
}

TemplateBuildResult BuildWizardTemplates(const fs::path& sourceDir, const fs::path& starterDatabase,
                                         const fs::path& outputDir) {
  TemplateBuildResult result;
  std::error_code ec;
  const fs::path work = outputDir.parent_path() / (outputDir.filename().string() + ".work");
  fs::remove_all(work, ec);
  CollectingSink sink;
  platform::MessageSink* previousSink = platform::SetMessageSink(&sink);
  TemplateRestoreContext restoresBefore = TemplateRestores();
  bool databaseSet = false;
  std::vector<std::pair<fs::path, std::string>> files;
  // A digital part's model is made by the constructors the control's start-up registers.
  RegisterLogicModels();
  RegisterPldModel();
  RegisterSubcircuitClasses();
  try {
    const std::vector<TemplateSource> templates = ReadTemplateSources(sourceDir);
    // The starter database is read from a copy: nothing of the build's own file changes.
    fs::create_directories(work);
    const fs::path copy = work / "Parts_starter.mdb";
    fs::copy_file(starterDatabase, copy, fs::copy_options::overwrite_existing, ec);
    if (ec)
      throw SourceError(starterDatabase.filename().string(), 0, "cannot be read: " + ec.message());
    CPartsDatabase::SetCurrent(std::make_unique<CPartsDatabase>(
        platform::Settings((work / "app.ini").string()),
        platform::Settings((work / "system.ini").string()), work.string()));
    databaseSet = true;
    if (!CPartsDatabase::Current().SetDatabase(copy.string()))
      throw SourceError(starterDatabase.filename().string(), 0, "cannot be opened");
    sink.Check(starterDatabase.filename().string(), 0);
    TemplateRestores().restoreBehaviorDB = RestoreBehaviorByID;
    TemplateRestores().restorePackage = [](const std::string& name) -> CElementInList* {
      auto* package = new CPackage;
      if (package->RestoreByName(name)) return package;
      delete package;
      return nullptr;
    };
    TemplateBuilder builder(sink);
    for (const TemplateSource& source : templates)
      files.emplace_back(outputDir / source.folder / (source.name + ".scm"), builder.Build(source));
    CPartsDatabase::Current().CloseDatabase();
    CPartsDatabase::SetCurrent(nullptr);
    databaseSet = false;
    // Everything built: the files are written, and a folder's files no source names any more go.
    std::set<fs::path> folders;
    for (const auto& [path, text] : files) {
      fs::create_directories(path.parent_path(), ec);
      folders.insert(path.parent_path());
      std::string error;
      if (!platform::AtomicWriteFile(path.string(), text, &error))
        throw SourceError(path.filename().string(), 0, "cannot be written: " + error);
      result.written.push_back(path);
    }
    for (const fs::path& folder : folders)
      for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".scm" &&
            std::find(result.written.begin(), result.written.end(), entry.path()) ==
                result.written.end())
          fs::remove(entry.path(), ec);
    result.ok = true;
  } catch (const std::exception& e) {
    result.error = e.what();
    result.written.clear();
  }
  if (databaseSet) {
    CPartsDatabase::Current().CloseDatabase();
    CPartsDatabase::SetCurrent(nullptr);
  }
  TemplateRestores() = restoresBefore;
  platform::SetMessageSink(previousSink);
  fs::remove_all(work, ec);
  return result;
}

}  // namespace skemora::wizards
