#include "skemora/StarterBuilder.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Recordset.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorStoreSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CParamSubBehavior.h"
#include "skemora/CParamSubModelType.h"
#include "skemora/CParmDefn.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CParseTree.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/CSymbol.h"
#include "skemora/CTransient.h"
#include "skemora/DeviceTypes.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsDatabase.h"
#include "skemora/PartsRecordSets.h"
#include "skemora/PortModels.h"
#include "skemora/TPLDmodel.h"
#include "skemora/TSubcktModel.h"
#include "skemora/TGraphicObject.h"
#include "common/DeviceParams.h"

namespace skemora::starter {

namespace fs = std::filesystem;

namespace {

// A source fault: where it is and what is wrong.
struct SourceError : std::runtime_error {
  SourceError(const std::string& file, int line, const std::string& what)
      : std::runtime_error(file + ":" + std::to_string(line) + ": " + what) {}
};

// Every message the stores and readers show becomes the fault of the line in hand; a question
// is answered No, so nothing is replaced behind the builder's back.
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
  // Throws the first message collected since the last call as the line's fault.
  void Check(const std::string& file, int line) {
    if (texts.empty()) return;
    const std::string first = texts.front();
    texts.clear();
    throw SourceError(file, line, first);
  }
  std::vector<std::string> texts;
};

struct Line {
  int number = 0;
  std::string text;
};

// The lines of a source file that are neither blank nor comments ("#" first).
std::vector<Line> ReadLines(const fs::path& path) {
  std::ifstream in(path);
  if (!in) throw SourceError(path.filename().string(), 0, "cannot be read");
  std::vector<Line> lines;
  std::string text;
  for (int n = 1; std::getline(in, text); ++n) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    const std::string trimmed(platform::Trim(text));
    if (trimmed.empty() || trimmed[0] == '#') continue;
    lines.push_back({n, text});
  }
  return lines;
}

// The words of the gates' code-model parameters, as ngspice 39 prints them ("devhelp -csv
// d_and" and the other gates); d_buffer's load reads "(pF)" there, but it takes farads like
// the others.
std::string CodeModelParamDescription(std::string_view keyword) {
  struct Row {
    std::string_view keyword, description;
  };
  static constexpr Row kRows[] = {{"rise_delay", "rise delay"},
                                  {"fall_delay", "fall delay"},
                                  {"input_load", "input load value (F)"}};
  for (const Row& row : kRows)
    if (platform::IEquals(row.keyword, keyword)) return std::string(row.description);
  return {};
}

// A digital pin of a code model: its direction (0 in, 1 out) and its place in a vector
// (0 none, 1 first, 2 last, 3 alone in brackets).
struct DigitalPin {
  std::int32_t direction = 0;
  std::int16_t groupClass = 0;
};

// The digital pins of the in= and out= fields: comma-separated symbol pins, a bracketed run
// ("[A,B]") one vector of the code-model line. Every pin named must be one of the part's.
std::map<std::string, DigitalPin> DigitalPins(const std::string& in, const std::string& out,
                                              const std::vector<std::string>& pins) {
  std::map<std::string, DigitalPin> result;
  const auto read = [&](const std::string& list, std::int32_t direction, const char* field) {
    if (list.empty()) return;
    std::vector<std::string> names;
    std::vector<std::int16_t> groups;
    bool open = false;
    std::size_t first = 0;
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
      const bool begins = !item.empty() && item.front() == '[';
      if (begins) item.erase(0, 1);
      const bool ends = !item.empty() && item.back() == ']';
      if (ends) item.pop_back();
      if ((begins && open) || (ends && !open && !begins) || item.empty())
        throw std::invalid_argument(std::string(field) + "=" + list + " is not a pin list");
      if (begins) {
        open = true;
        first = names.size();
      }
      names.push_back(item);
      groups.push_back(0);
      if (ends) {
        open = false;
        if (first + 1 == names.size()) {
          groups[first] = 3;
        } else {
          groups[first] = 1;
          groups.back() = 2;
        }
      }
    }
    if (open) throw std::invalid_argument(std::string(field) + "=" + list + " leaves [ open");
    for (std::size_t k = 0; k < names.size(); ++k) {
      if (std::find(pins.begin(), pins.end(), names[k]) == pins.end())
        throw std::invalid_argument(std::string(field) + "= names " + names[k] +
                                    ", not a pin of the part");
      if (!result.emplace(names[k], DigitalPin{direction, groups[k]}).second)
        throw std::invalid_argument("pin " + names[k] + " given twice in in= and out=");
    }
  };
  read(in, 0, "in");
  read(out, 1, "out");
  return result;
}

// name=value fields; a value may be double-quoted to hold blanks.
std::vector<std::pair<std::string, std::string>> SplitFields(const std::string& file,
                                                             const Line& line) {
  std::vector<std::pair<std::string, std::string>> fields;
  const std::string& s = line.text;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i >= s.size()) break;
    const std::size_t eq = s.find('=', i);
    const std::size_t blank = s.find_first_of(" \t", i);
    if (eq == std::string::npos || (blank != std::string::npos && blank < eq))
      throw SourceError(file, line.number,
                        "field \"" + s.substr(i, blank == std::string::npos ? blank : blank - i) +
                            "\" is not name=value");
    std::string key = s.substr(i, eq - i);
    i = eq + 1;
    std::string value;
    if (i < s.size() && s[i] == '"') {
      const std::size_t close = s.find('"', i + 1);
      if (close == std::string::npos)
        throw SourceError(file, line.number, "unclosed quote after " + key);
      value = s.substr(i + 1, close - i - 1);
      i = close + 1;
    } else {
      const std::size_t end = s.find_first_of(" \t", i);
      value = s.substr(i, end == std::string::npos ? std::string::npos : end - i);
      i = end == std::string::npos ? s.size() : end;
    }
    fields.emplace_back(std::move(key), std::move(value));
  }
  return fields;
}

// The device types of the digital models: the table's models by class ID, and the port,
// clock, display and input-device models the factory makes for their own codes.
constexpr int kDigitalDeviceType = 54;
constexpr int kFirstPortDeviceType = 85;
constexpr int kLastPortDeviceType = 96;

bool IsDigitalDeviceType(int code) {
  return code == kDigitalDeviceType ||
         (code >= kFirstPortDeviceType && code <= kLastPortDeviceType);
}

// A whole decimal number, or -1.
std::int32_t ClassNumber(const std::string& text) {
  if (text.empty() || text.size() > 4 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  return std::stoi(text);
}

// The class ID a digital part's model is stored and restored by. The table's models name it
// (class=); a port model takes the one given or else the first ID of the class table that makes
// its class, and an ID making another class is refused.
std::int32_t DigitalClassID(int deviceType, const std::string& given) {
  const std::int32_t id = ClassNumber(given);
  if (deviceType == kDigitalDeviceType) {
    if (id < 0) throw std::invalid_argument(given.empty() ? "no class=" : "class=" + given +
                                                                             " is no class ID");
    return id;
  }
  const std::string made = PortClassNameOf(deviceType);
  if (!given.empty()) {
    if (id < 0 || made != DigitalClassNameOf(id))
      throw std::invalid_argument("class=" + given + " does not make a " + made);
    return id;
  }
  for (const DigitalClassRow& row : DigitalClassTable())
    if (made == row.className) return row.ids[0].first;
  throw std::invalid_argument("no class ID makes a " + made);
}

// A new digital model for the part line: by class ID for the table's models, by device type
// for the ports, its class ID the one it is stored by. A class nothing constructs is refused,
// as the plain model would be placed as a part without a rule.
CDigitalModel* MakeDigitalModel(int deviceType, const std::string& given) {
  const std::int32_t id = DigitalClassID(deviceType, given);
  CDigitalModel* model = id == kSubcktClassID              ? new TSubcktModel
                         : deviceType == kDigitalDeviceType ? CreateDigitalModel(id)
                                                            : CreatePortModel(deviceType);
  model->classID = id;
  // A bus keeps the plain model: its pins are the part's own.
  if (id != 1 && model->GetModelClassName() == kPlainDigitalModel) {
    delete model;
    throw std::invalid_argument("class " + std::to_string(id) + " makes no digital model");
  }
  if (deviceType != kDigitalDeviceType) model->CreatePinsForClass();
  return model;
}

// The category tree under "root"; a part names its leaf. A category's ID follows its row, so
// rows added later go at the end and the categories already stored keep their IDs; a row may
// come before its parent's.
constexpr const char* kCategoryPaths[] = {"Analog",
                                          "Digital",
                                          "Analog:Passive",
                                          "Analog:Sources",
                                          "Analog:Active:Diodes",
                                          "Analog:Active:Transistors",
                                          "Analog:Active:Op-amps",
                                          "Analog:Controlled sources",
                                          "Analog:Switches",
                                          "Analog:Protection",
                                          "Analog:Meters",
                                          "Digital:Gates",
                                          "Analog:Macro-models",
                                          "Digital:Flip Flops",
                                          "Digital:Adders",
                                          "Digital:Digital Comparator",
                                          "Digital:Digital Buffers",
                                          "Digital:Memory",
                                          "Digital:Ports",
                                          "Digital:Input Devices",
                                          "Digital:Displays",
                                          "Digital:Buses",
                                          "Digital:Miscellaneous",
                                          "Analog:Active",
                                          "Analog:Passive:Resistor",
                                          "Analog:Passive:Capacitor",
                                          "Analog:Passive:Inductor",
                                          nullptr};

struct Builder {
  Builder(const fs::path& sourceDir, const fs::path& workDir) : dir(sourceDir), work(workDir) {}

  fs::path dir;
  fs::path work;
  CCktDoc doc;
  CollectingSink sink;
  std::map<std::string, CPrimitiveModel*> models;          // by lower-case name
  std::map<std::string, CParamSubModelType*> definitions;  // by lower-case name
  std::map<std::string, int> partLines;    // device names (lower case) and their lines
  std::map<std::string, int> symbolLines;  // symbol titles and their lines
  std::set<std::string> usedSymbols;
  // The packages of packages.txt by lower-case name: the name as written and the pad count.
  std::map<std::string, std::pair<std::string, int>> packages;
  // The class IDs of the digital parts stored so far: the cells a subcircuit may hold.
  std::set<std::int32_t> storedClasses;
  int parts = 0;

  // One package a line: its [PackageNew] row, then one [PackageAlias] row for each PCB
  // program that names it ("Eagle // rcl.lbr" where the program keeps it in a library), each
  // the one the program's export prefers.
  void Packages(CPartsDatabase& pdb) {
    const std::string file = "packages.txt";
    static const char* const kLanguages[] = {"Eagle",     "Orcad", "Pads", "SuperPCB",
                                             "Ultiboard", "WD"};
    const auto isLanguage = [](const std::string& key) {
      for (const char* l : kLanguages)
        if (key == l) return true;
      return false;
    };
    CPackageNewSet* rows = pdb.GetPackageNewSet();
    CPackageAliasSet* aliases = pdb.GetPackageAliasSet();
    CMapPkgPinsSet* remaps = pdb.GetMapPkgPinsSet();
    if (!rows || !aliases || !remaps)
      throw SourceError(file, 0, "the database has no package tables");
    for (const Line& line : ReadLines(dir / file)) {
      std::map<std::string, std::string> f;
      for (auto& [key, value] : SplitFields(file, line)) {
        const std::string language =
            key.size() > 4 && (key.ends_with(".lib") || key.ends_with(".pads"))
                ? key.substr(0, key.rfind('.'))
                : std::string();
        if (key != "name" && key != "pins" && key != "desc" && !isLanguage(key) &&
            !isLanguage(language))
          throw SourceError(file, line.number, "unknown field " + key);
        if (!f.emplace(key, value).second)
          throw SourceError(file, line.number, key + " given twice");
      }
      const std::string name = f["name"];
      if (name.empty()) throw SourceError(file, line.number, "no name=");
      const std::int32_t pins = ClassNumber(f["pins"]);
      if (pins < 1) throw SourceError(file, line.number, "pins=" + f["pins"] + " is no pad count");
      for (const auto& [key, value] : f)
        if ((key.ends_with(".lib") || key.ends_with(".pads")) &&
            !f.count(key.substr(0, key.rfind('.'))))
          throw SourceError(file, line.number,
                            key + " without " + key.substr(0, key.rfind('.')) + "=");
      // A program whose footprint names its pads otherwise than 1, 2, 3...: its pad names in
      // the order of the package's pads.
      std::map<std::string, std::vector<std::string>> padNames;
      for (const auto& [key, value] : f) {
        if (!key.ends_with(".pads")) continue;
        std::vector<std::string> names;
        std::istringstream list(value);
        for (std::string item; std::getline(list, item, ',');) names.push_back(item);
        if (!value.empty() && value.back() == ',') names.emplace_back();
        if (static_cast<std::int32_t>(names.size()) != pins ||
            std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.empty(); }))
          throw SourceError(file, line.number,
                            key + "=" + value + " names not one pad for each of its " +
                                std::to_string(pins) + " pads");
        padNames[key.substr(0, key.rfind('.'))] = std::move(names);
      }
      if (!packages.emplace(platform::AsciiLower(name), std::make_pair(name, pins)).second)
        throw SourceError(file, line.number, "package " + name + " given twice");

      namespace db = platform::db;
      rows->CloseIfOpen();
      rows->m_filter = db::Condition::Eq("id", std::int64_t{-1});
      rows->Open();
      rows->AddNew();
      rows->ResetFields();
      rows->m_Name = name;
      rows->m_Description = f["desc"];
      rows->m_nPins = pins;
      rows->m_SymbolID = -1;  // no drawing of its own
      rows->Update();
      const std::int64_t id = rows->GetLastInsertId();
      rows->CloseIfOpen();
      aliases->CloseIfOpen();
      aliases->m_filter = db::Condition::Eq("ID", std::int64_t{-1});
      aliases->Open();
      for (const char* language : kLanguages) {
        const auto alias = f.find(language);
        if (alias == f.end()) continue;
        const std::string library = f[std::string(language) + ".lib"];
        aliases->AddNew();
        aliases->m_packageID = id;
        aliases->m_Alias = alias->second;
        aliases->m_PCB_Language = library.empty() ? language : std::string(language) + " // " + library;
        aliases->m_confidence = 1;
        const auto pads = padNames.find(language);
        aliases->m_remapping_needed = pads != padNames.end();
        aliases->Update();
        if (pads == padNames.end()) continue;
        // One [Pin_remap] row a pad: the pad's place from 0 and the program's name for it.
        const std::int64_t aliasID = aliases->GetLastInsertId();
        remaps->CloseIfOpen();
        remaps->m_filter = db::Condition::Eq("AliasID", std::int64_t{-1});
        remaps->Open();
        for (std::size_t k = 0; k < pads->second.size(); ++k) {
          remaps->AddNew();
          remaps->ResetFields();
          remaps->m_sourcePinName = std::to_string(k);
          remaps->m_AliasID = aliasID;
          remaps->m_DestPinName = pads->second[k];
          remaps->Update();
        }
        remaps->CloseIfOpen();
      }
      aliases->CloseIfOpen();
      sink.Check(file, line.number);
    }
  }

  // The text a programmable device or a digital subcircuit is made of, read from its source
  // file (a path below the source folder): a PLD's equations or table compiled in their
  // format, a subcircuit's text read into its inner circuit, whose every cell must be the model
  // of a part stored before it. Any other model takes no source.
  void ReadModelSource(CDigitalModel& model, const std::string& source, const std::string& format) {
    auto* pld = dynamic_cast<TPLDmodel*>(&model);
    auto* subcircuit = dynamic_cast<TSubcktModel*>(&model);
    if (!pld && !subcircuit) {
      if (!source.empty() || !format.empty())
        throw std::invalid_argument("source= and format= are for a PLD or a subcircuit");
      return;
    }
    if (source.empty()) throw std::invalid_argument("no source=");
    const fs::path path = (dir / source).lexically_normal();
    const std::string below = fs::relative(path, dir).string();
    if (below.empty() || below.rfind("..", 0) == 0)
      throw std::invalid_argument("source=" + source + " is not below the source folder");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::invalid_argument("source " + source + " cannot be read");
    std::string text, row;
    while (std::getline(in, row)) {
      if (!row.empty() && row.back() == '\r') row.pop_back();
      // The subcircuit file's own comments; a PLD file keeps its own ";" comments.
      if (subcircuit && !row.empty() && row[0] == '#') continue;
      text += row + "\r\n";
    }
    if (pld) {
      static const std::pair<const char*, std::int32_t> kFormats[] = {
          {"table", TPLDmodel::kCustomTable},
          {"espresso", TPLDmodel::kEspressoTable},
          {"palasm", TPLDmodel::kPalasmEquations},
          {"sim", TPLDmodel::kSimEquations}};
      std::int32_t kind = -1;
      for (const auto& [word, k] : kFormats)
        if (format == word) kind = k;
      if (kind < 0) throw std::invalid_argument("format=" + format + " is no PLD data format");
      pld->pldType = kind;
      pld->text = text;
      if (!pld->Recompile() || pld->GetModelPinCount() == 0)
        throw std::invalid_argument("the equations of " + source + " do not compile");
      return;
    }
    if (!format.empty()) throw std::invalid_argument("format= is for a PLD");
    subcircuit->SetText(text);
    subcircuit->ParseText(false);
    if (subcircuit->GetModelPinCount() == 0)
      throw std::invalid_argument("the subcircuit of " + source + " has no ports");
    for (int k = 0; k < subcircuit->SubModelCount(); ++k) {
      const CDigitalModel* cell = subcircuit->SubModel(k);
      if (!cell || !storedClasses.count(cell->classID))
        throw std::invalid_argument("a cell of " + source + " is the model of no starter part");
    }
  }

  // The package of a part line and the pad of each of its pins ("-" none), with the supply pads
  // its symbol does not draw; no package when the line names none.
  struct PartPads {
    std::string package;
    std::vector<std::string> pads;
    std::vector<std::pair<std::string, std::string>> power;  // net, pad
  };
  PartPads PadsOf(std::map<std::string, std::string>& f, const std::vector<std::string>& onPins) {
    PartPads result;
    if (f["package"].empty()) {
      if (!f["pads"].empty() || !f["power"].empty())
        throw std::invalid_argument("pads= and power= need package=");
      return result;
    }
    const auto known = packages.find(platform::AsciiLower(f["package"]));
    if (known == packages.end()) throw std::invalid_argument("unknown package " + f["package"]);
    result.package = known->second.first;
    const int count = known->second.second;
    std::set<std::string> used;
    const auto pad = [&](const std::string& text) {
      const std::int32_t n = ClassNumber(text);
      if (n < 1 || n > count)
        throw std::invalid_argument("pad " + text + " is not one of the " +
                                    std::to_string(count) + " of " + result.package);
      if (!used.insert(text).second) throw std::invalid_argument("pad " + text + " given twice");
      return text;
    };
    std::istringstream list(f["pads"]);
    for (std::string item; std::getline(list, item, ',');)
      result.pads.push_back(item == "-" ? std::string() : pad(item));
    if (result.pads.size() != onPins.size())
      throw std::invalid_argument(std::to_string(result.pads.size()) + " pads for the " +
                                  std::to_string(onPins.size()) + " pins");
    std::istringstream supplies(f["power"]);
    for (std::string item; std::getline(supplies, item, ',');) {
      const std::size_t colon = item.find(':');
      if (colon == std::string::npos || colon == 0)
        throw std::invalid_argument("power=" + f["power"] + " is not NET:pad,...");
      result.power.emplace_back(item.substr(0, colon), pad(item.substr(colon + 1)));
    }
    return result;
  }

  // The stored part's pins take their pads, and its supply pads get rows of their own: shared
  // by every section ("COM"), typed by their net, on no symbol or model pin.
  void WritePads(CPartsDatabase& pdb, const CPart& part, const PartPads& pads,
                 const std::vector<std::string>& onPins, const std::string& file, int line) {
    namespace db = platform::db;
    CSymbol symbol;
    if (!doc.GetSymbolByName(part.m_symbolname, symbol))
      throw SourceError(file, line, "the stored symbol " + part.m_symbolname + " is gone");
    std::map<std::int64_t, std::size_t> pinOfSymbolPin;
    for (const TGraphicObject* g : symbol.GetDrawList())
      if (const auto* pin = dynamic_cast<const CPin*>(g))
        for (std::size_t k = 0; k < onPins.size(); ++k)
          if (onPins[k] == pin->GetName()) pinOfSymbolPin[pin->GetDatabaseID()] = k;
    CPartPinSet* set = pdb.GetPartPinSet();
    if (!set) throw SourceError(file, line, "the database has no part pins");
    set->CloseIfOpen();
    set->m_filter = db::Condition::Eq("[partID]", static_cast<std::int64_t>(part.m_partID));
    set->m_sort.clear();
    set->Open();
    std::size_t written = 0;
    for (; !set->IsEOF(); set->MoveNext()) {
      const auto k = pinOfSymbolPin.find(set->m_symbolPinID);
      if (k == pinOfSymbolPin.end()) continue;
      set->Edit();
      set->m_packagePins = pads.pads[k->second];
      set->Update();
      ++written;
    }
    if (written != onPins.size()) {
      set->CloseIfOpen();
      throw SourceError(file, line, std::to_string(written) + " of the " +
                                        std::to_string(onPins.size()) + " pins took their pads");
    }
    for (const auto& [net, pad] : pads.power) {
      set->AddNew();
      set->ResetFields();
      set->m_partID = part.m_partID;
      set->m_modelPinID = -1;
      set->m_symbolPinID = -1;
      set->m_packagePins = pad;
      set->m_type = net;
      set->m_group = "COM";
      set->m_name = net;
      set->Update();
    }
    set->CloseIfOpen();
  }

  void Symbols() {
    const std::string file = "symbols.txt";
    std::ifstream in(dir / file);
    if (!in) throw SourceError(file, 0, "cannot be read");
    std::string block, text;
    int depth = 0, start = 0;
    bool quoted = false;
    for (int n = 1; std::getline(in, text); ++n) {
      if (depth == 0) {
        const std::string trimmed(platform::Trim(text));
        if (trimmed.empty() || trimmed[0] == '#') continue;
        start = n;
        block.clear();
      }
      for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && quoted) {
          ++i;
          continue;
        }
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '(') ++depth;
        if (c == ')' && --depth < 0) throw SourceError(file, n, "unbalanced \")\"");
      }
      block += text + "\n";
      if (depth == 0) Symbol(file, start, block);
    }
    if (depth != 0) throw SourceError(file, start, "symbol block not closed");
  }

  void Symbol(const std::string& file, int line, const std::string& text) {
    CParseTree tree;
    tree.ReadText(text);
    std::unique_ptr<platform::ArchiveObject> built(tree.Root() ? tree.Root()->Build(&doc, false)
                                                               : nullptr);
    auto* symbol = dynamic_cast<CSymbol*>(built.get());
    if (!symbol) throw SourceError(file, line, "not a symbol block");
    if (symbol->GetTitle().empty()) throw SourceError(file, line, "symbol without a title");
    CSymbol existing;
    if (doc.GetSymbolByName(symbol->GetTitle(), existing))
      throw SourceError(file, line, "symbol " + symbol->GetTitle() + " given twice");
    for (const TGraphicObject* g : symbol->GetDrawList()) {
      const auto* pin = dynamic_cast<const CPin*>(g);
      if (!pin) continue;
      const CPoint at = pin->GetLocation();
      if (at.x % 8 != 0 || at.y % 8 != 0)
        throw SourceError(
            file, line, "pin " + pin->GetName() + " of " + symbol->GetTitle() + " is off the grid");
    }
    doc.ReplaceSymbol(*symbol);
    symbolLines[symbol->GetTitle()] = line;
    sink.Check(file, line);
  }

  void StoreSpiceTypes() {
    const char* classes[] = {"R", "D", "BJT", "J", "MOS1", "MOS2", "BSIM3", "SW", "CSW"};
    for (const char* name : classes) {
      auto* type = new CPrimitiveModelType;
      type->SetFromSpiceClass(name);
      type->modelClass = static_cast<std::int16_t>(CPrimitiveModelType::SpiceClassIndex(name));
      StoreType(type, "types.txt", 0);
    }
  }

  void StoreType(CPrimitiveModelType* type, const std::string& file, int line) {
    type->Retain();
    if (!type->StoreDB(2)) {
      sink.Check(file, line);
      type->Release();
      throw SourceError(file, line, "model type " + type->name + " was not stored");
    }
    sink.Check(file, line);
    doc.AddModelType(type);
    type->Release();
  }

  // One code-model type a line: its name, then each parameter as name=default.
  void Types() {
    const std::string file = "types.txt";
    std::int16_t code = 100;
    for (const Line& line : ReadLines(dir / file)) {
      std::istringstream words(line.text);
      std::string name;
      words >> name;
      auto* type = new CPrimitiveModelType;
      type->name = name;
      type->description = "XSPICE code model " + name;
      type->parentModelName = "A";
      type->identifiers = {name};
      type->modelClass = code++;
      std::string rest;
      std::getline(words, rest);
      int id = 1;
      for (const auto& [key, value] : SplitFields(file, {line.number, rest})) {
        auto definition = std::make_unique<CParmDefn>();
        definition->name = key;
        definition->description = CodeModelParamDescription(key);
        definition->type = kParmSet | kParmAsk | kParmReal;
        definition->isInput = kParmSet;
        definition->defValue = value;
        definition->paramID = id++;
        definition->modelType = "Process";
        definition->arrayIndex = static_cast<std::int16_t>(type->definitions.size());
        type->definitions.push_back(std::move(definition));
      }
      StoreType(type, file, line.number);
    }
  }

  void Models() {
    const std::string file = "models.txt";
    for (const Line& line : ReadLines(dir / file)) {
      auto* model = new CPrimitiveModel;
      CCktDoc::AddToSharedList(doc.m_processModels, model);
      if (model->SetFromSpiceText(line.text) != 1 || Context().textReadError) {
        sink.Check(file, line.number);
        throw SourceError(file, line.number, "the .model card was refused");
      }
      sink.Check(file, line.number);
      const std::string key = platform::AsciiLower(model->GetTitle());
      if (models.count(key))
        throw SourceError(file, line.number, "model " + model->GetTitle() + " given twice");
      models[key] = model;
    }
  }

  // Parameterised subcircuits: a "definition" line (name=, desc=), its "param" lines (name=,
  // default=, desc=, units=, required=1), then the ".subckt" block through ".ends", whose
  // values may be placeholders over the parameters ("{r}").
  void Subcircuits() {
    const std::string file = "subcircuits.txt";
    CParamSubModelType* open = nullptr;
    int openLine = 0;
    bool inText = false;
    const auto finish = [&](int line) {
      if (!open) return;
      if (inText) throw SourceError(file, openLine, "definition " + open->name + " has no .ends");
      if (open->subText.empty())
        throw SourceError(file, openLine, "definition " + open->name + " has no .subckt block");
      sink.Check(file, line);
      open = nullptr;
    };
    for (const Line& line : ReadLines(dir / file)) {
      const std::string trimmed(platform::Trim(line.text));
      std::istringstream words(trimmed);
      std::string first;
      words >> first;
      if (inText) {
        if (platform::IEquals(first, ".subckt"))
          throw SourceError(file, line.number, "a second .subckt block in " + open->name);
        open->subText += trimmed + "\r\n";
        if (platform::IEquals(first, ".ends")) inText = false;
        continue;
      }
      std::string rest;
      std::getline(words, rest);
      if (first == "definition") {
        finish(line.number);
        std::map<std::string, std::string> f;
        for (auto& [key, value] : SplitFields(file, {line.number, rest})) f[key] = value;
        if (f["name"].empty()) throw SourceError(file, line.number, "no name=");
        const std::string key = platform::AsciiLower(f["name"]);
        if (definitions.count(key))
          throw SourceError(file, line.number, "definition " + f["name"] + " given twice");
        open = new CParamSubModelType;
        open->name = f["name"];
        open->description = f["desc"];
        doc.AddParamSubModelType(open);
        definitions[key] = open;
        openLine = line.number;
      } else if (!open) {
        throw SourceError(file, line.number, "\"" + first + "\" before any definition line");
      } else if (first == "param") {
        if (!open->subText.empty())
          throw SourceError(file, line.number, "param after the .subckt block");
        std::map<std::string, std::string> f;
        for (auto& [key, value] : SplitFields(file, {line.number, rest})) f[key] = value;
        if (f["name"].empty()) throw SourceError(file, line.number, "no name=");
        if (open->FindParamDefn(f["name"]))
          throw SourceError(file, line.number, "parameter " + f["name"] + " given twice");
        auto definition = std::make_unique<CParmDefn>();
        definition->name = f["name"];
        definition->defValue = f["default"];
        definition->description = f["desc"];
        definition->units = f["units"];
        // An input carries the settable mark, as the definition editor stores it: the model's
        // parameter page lists only settable parameters.
        definition->type = kTypeReal | kParmSet;
        definition->isInput = 1;
        definition->isRequired = f["required"] == "1" ? 1 : 0;
        definition->modelType = "ParamSub";
        definition->arrayIndex = static_cast<std::int16_t>(open->params.size());
        open->params.push_back(std::move(definition));
      } else if (platform::IEquals(first, ".subckt")) {
        if (!open->subText.empty())
          throw SourceError(file, line.number, "a second .subckt block in " + open->name);
        inText = true;
        open->subText = trimmed + "\r\n";
      } else {
        throw SourceError(file, line.number, "\"" + first + "\" outside the .subckt block");
      }
    }
    finish(0);
  }

  static std::vector<std::string> SymbolPinNames(const CSymbol& symbol) {
    std::vector<std::string> names;
    for (const TGraphicObject* g : symbol.GetDrawList())
      if (const auto* pin = dynamic_cast<const CPin*>(g)) names.push_back(pin->GetName());
    return names;
  }

  static std::string CategoryPath(const std::string& leaf) {
    for (const char* const* p = kCategoryPaths; *p; ++p) {
      const std::string path = *p;
      const std::size_t colon = path.rfind(':');
      const std::string last = colon == std::string::npos ? path : path.substr(colon + 1);
      if (last == leaf) return path;
    }
    return {};
  }
  // The ID WriteCategories gives the path: the root is 1, the paths follow in order.
  static int CategoryID(const std::string& path) {
    int id = 2;
    for (const char* const* p = kCategoryPaths; *p; ++p, ++id)
      if (path == *p) return id;
    return -1;
  }

  void Part(const std::string& file, const Line& line, CPartsDatabase& pdb) {
    std::map<std::string, std::string> f;
    std::vector<std::pair<std::string, std::string>> params;
    static const char* kFields[] = {"name",  "category", "ref",     "desc",  "symbol",
                                    "type",  "model",    "pins",    "wave",  "in",
                                    "out",   "corners",  "class",   "package", "pads",
                                    "power", "library",  "source",  "format", "alt"};
    for (auto& [key, value] : SplitFields(file, line)) {
      bool known = false;
      for (const char* k : kFields) known = known || key == k;
      if (known)
        f[key] = value;
      else
        params.emplace_back(key, value);
    }
    const auto need = [&](const char* key) -> const std::string& {
      if (f[key].empty()) throw SourceError(file, line.number, std::string("no ") + key + "=");
      return f[key];
    };
    const std::string name = need("name");
    const auto [at, fresh] = partLines.emplace(platform::AsciiLower(name), line.number);
    if (!fresh)
      throw SourceError(file, line.number,
                        "device name " + name + " given twice (first on line " +
                            std::to_string(at->second) + ")");
    const std::string category = CategoryPath(need("category"));
    if (category.empty()) throw SourceError(file, line.number, "unknown category " + f["category"]);
    CSymbol symbol;
    if (!doc.GetSymbolByName(need("symbol"), symbol))
      throw SourceError(file, line.number, "unknown symbol " + f["symbol"]);
    usedSymbols.insert(symbol.GetTitle());
    const int code = DeviceTypeOfName(need("type"));
    CDigitalModel* logic = nullptr;
    if (IsDigitalDeviceType(code)) {
      try {
        logic = MakeDigitalModel(code, f["class"]);
        ReadModelSource(*logic, f["source"], f["format"]);
      } catch (const std::invalid_argument& e) {
        if (logic) logic->Release();
        throw SourceError(file, line.number, e.what());
      }
      sink.Check(file, line.number);
    } else if (!f["class"].empty()) {
      throw SourceError(file, line.number, "class= needs a digital type");
    } else if (!f["source"].empty()) {
      throw SourceError(file, line.number, "source= needs a digital type");
    }
    CBehavior* behavior = logic ? logic : code < 0 ? nullptr : CreateBehaviorByType(code, "");
    if (!behavior) throw SourceError(file, line.number, "unknown device type " + f["type"]);
    if (!logic) {
      behavior->deviceType = code;
      behavior->RebuildValues();
    }
    behavior->title = name;
    // The model chooser finds a part's model by the part's category and description.
    behavior->categoryID = CategoryID(category);
    behavior->description = f["desc"];

    auto* sub = dynamic_cast<CParamSubBehavior*>(behavior);
    if (sub) {
      // The part's model is a definition of subcircuits.txt; its pins are the ".subckt" line's.
      auto d = definitions.find(platform::AsciiLower(f["model"]));
      if (d == definitions.end()) {
        behavior->Release();
        throw SourceError(file, line.number, "unknown subcircuit definition " + f["model"]);
      }
      sub->SetDefinition(d->second);
      sub->RebuildParamValues();
      sub->RebuildPins();
      sub->baseModelName.clear();
      // The behaviour's row is named as the Define Passive Part form restores it, case
      // counted: "resistor_real", "capacitor_ceramic".
      behavior->title = platform::AsciiLower(name);
    } else if (!f["model"].empty()) {
      auto m = models.find(platform::AsciiLower(f["model"]));
      if (m == models.end()) {
        behavior->Release();
        throw SourceError(file, line.number, "unknown model " + f["model"]);
      }
      behavior->SetProcessModel(m->second);
      behavior->modelname = m->second->GetTitle();
    }
    auto* source = dynamic_cast<CSourceBehavior*>(behavior);
    if (!f["wave"].empty()) {
      static const std::pair<const char*, int> kWaves[] = {{"dc", CTransient::kConstant},
                                                           {"sine", CTransient::kSinusoidal},
                                                           {"pulse", CTransient::kPulse},
                                                           {"pwl", CTransient::kPiecewiseLinear},
                                                           {"exp", CTransient::kExponential}};
      int kind = -1;
      for (const auto& [word, k] : kWaves)
        if (f["wave"] == word) kind = k;
      if (!source || kind < 0) {
        behavior->Release();
        throw SourceError(file, line.number, "wave=" + f["wave"] + " does not fit " + f["type"]);
      }
      source->SelectTransient(kind);
    }
    if (!f["corners"].empty()) {
      auto* pwl = source ? dynamic_cast<CTranPWL*>(source->GetTransient()) : nullptr;
      if (!pwl) {
        behavior->Release();
        throw SourceError(file, line.number, "corners= needs wave=pwl");
      }
      pwl->SetCornerText(f["corners"]);
    }
    for (const auto& [key, value] : params) {
      if (key == "value") {
        behavior->SetValueText(value);
      } else if (source) {
        // A name the source's fields, its waveform and its device all lack would be dropped.
        const std::unique_ptr<CParmDefn> known(source->GetParmDefn(key));
        if (!known && !behavior->FindParamValue(key)) {
          behavior->Release();
          throw SourceError(file, line.number, "unknown parameter " + key + " of " + f["type"]);
        }
        source->SetParamByName(key, value);
        // A magnitude given is a magnitude used, as the circuit text reader takes it.
        if (platform::IEquals(key, "acmag")) source->useAC = 1;
      } else if (behavior->FindParamValue(key)) {
        behavior->SetParamValue(key, value);
      } else {
        behavior->Release();
        throw SourceError(file, line.number, "unknown parameter " + key + " of " + f["type"]);
      }
    }

    // Model pins in the device's terminal order, each on the symbol pin named for it.
    const std::vector<std::string> symbolPins = SymbolPinNames(symbol);
    std::vector<std::string> onPins = symbolPins;
    if (!f["pins"].empty()) {
      onPins.clear();
      std::istringstream list(f["pins"]);
      for (std::string pin; std::getline(list, pin, ',');) onPins.push_back(pin);
    }
    std::vector<std::string> modelPins = onPins;
    if (logic) {
      // A port has one model pin per symbol pin; every other model keeps its class's pins, the
      // symbol pins given in their order.
      if (auto* port = dynamic_cast<TPortModel*>(logic))
        port->SetPortPinCount(static_cast<int>(onPins.size()));
      if (logic->classID == 1) logic->pins.DeleteAll();
      if (logic->classID != 1 &&
          onPins.size() != static_cast<std::size_t>(logic->GetModelPinCount())) {
        const std::string have = std::to_string(logic->GetModelPinCount());
        behavior->Release();
        throw SourceError(file, line.number,
                          std::to_string(onPins.size()) + " pins for the " + have +
                              " model pins of class " + f["class"]);
      }
      modelPins.clear();
      for (int k = 0; k < logic->GetModelPinCount(); ++k)
        modelPins.push_back(logic->GetModelPin(k)->name);
      if (logic->classID == 1) modelPins = onPins;
    } else if (sub) {
      modelPins = sub->pinNames;
      if (onPins.size() != modelPins.size()) {
        behavior->Release();
        throw SourceError(file, line.number,
                          std::to_string(onPins.size()) + " pins for the " +
                              std::to_string(modelPins.size()) + " of .subckt " + f["model"]);
      }
      behavior->pins.DeleteAll();
    } else if (behavior->deviceRecord && !behavior->deviceRecord->terminals.empty()) {
      const auto& terminals = behavior->deviceRecord->terminals;
      // A device's last terminals may stay off the symbol (the substrate of a transistor).
      if (onPins.size() > terminals.size() || onPins.empty()) {
        behavior->Release();
        throw SourceError(file, line.number,
                          std::to_string(onPins.size()) + " pins for the " +
                              std::to_string(terminals.size()) + " terminals of " + f["type"]);
      }
      modelPins.assign(terminals.begin(), terminals.begin() + onPins.size());
    }
    for (const std::string& pin : onPins) {
      bool onSymbol = false;
      for (const std::string& s : symbolPins) onSymbol = onSymbol || s == pin;
      if (!onSymbol) {
        behavior->Release();
        throw SourceError(file, line.number, "symbol " + f["symbol"] + " has no pin " + pin);
      }
    }

    std::map<std::string, DigitalPin> digital;
    PartPads pads;
    try {
      digital = DigitalPins(f["in"], f["out"], onPins);
      pads = PadsOf(f, onPins);
    } catch (const std::invalid_argument& e) {
      behavior->Release();
      throw SourceError(file, line.number, e.what());
    }

    auto* part = new CPart(&doc);
    auto addPartPin = [&](std::size_t k) {
      auto* partPin = new CMiniPartPin;
      partPin->m_name = onPins[k];
      partPin->m_symbolPinName = onPins[k];
      partPin->m_modelPinName = modelPins[k];
      partPin->m_active = 1;
      part->AddPartPin(partPin);
    };
    for (std::size_t k = 0; k < onPins.size(); ++k) {
      if (logic) {
        // The model pins keep their own names and symbol pins: a stored model is also its
        // class's default record, which every new model of the class takes its pins from.
        addPartPin(k);
        continue;
      }
      auto* modelPin = new CBehPin(modelPins[k], onPins[k], 1);
      if (auto d = digital.find(onPins[k]); d != digital.end()) {
        modelPin->pinClass = 2;
        modelPin->direction = d->second.direction;
        modelPin->groupClass = d->second.groupClass;
      }
      modelPin->ordinal = behavior->pins.GetSize();
      modelPin->owner = behavior;
      modelPin->SetListIndex(behavior->pins.Add(modelPin));
      modelPin->Retain();
      addPartPin(k);
    }
    part->m_refroot = need("ref");
    part->SetRefName(part->m_refroot + "1");
    part->SetUniqueName(part->m_refroot + "1");
    part->m_symbolname = f["symbol"];
    part->m_parttitle = name;
    // The store finds the category by its own name.
    part->m_category = f["category"];
    part->m_description = f["desc"];
    part->m_libraryName = f["library"].empty() ? f["category"] : f["library"];
    if (!pads.package.empty()) {
      part->m_packagename = pads.package;
      part->m_partsPerPkg = 1;
    }
    part->SetBehavior(behavior);
    CCktDoc::AddToSharedList(doc.parts, part);
    part->CreatePins(0);
    sink.Check(file, line.number);
    if (!part->StoreDB(*pdb.GetPartsSet(), 2, false)) {
      sink.Check(file, line.number);
      throw SourceError(file, line.number, "part " + name + " was not stored");
    }
    sink.Check(file, line.number);
    if (!pads.package.empty()) WritePads(pdb, *part, pads, onPins, file, line.number);
    // The part store files a digital model under "Digital", as an import does; the model is
    // stored once more under its part's category, where the model chooser looks for it.
    if (logic) {
      logic->categoryID = CategoryID(category);
      if (logic->StoreDigitalDB(behaviorstore::kEditUpdate) != 1) {
        sink.Check(file, line.number);
        throw SourceError(file, line.number, "the model of " + name + " was not stored");
      }
      sink.Check(file, line.number);
      storedClasses.insert(logic->classID);
    }
    if (!f["alt"].empty()) StoreAnalogForm(file, line, f["alt"], behavior, modelPins);
    ++parts;
  }

  // A digital part's analog form: the parameterised subcircuit of the definition stored as a
  // behaviour of its own, named as the definition, and one [AD Model Map] row a pin that ties
  // each model pin of the digital model to the subcircuit pin in the same place, as a template
  // restore reads them for a part placed in an analog circuit.
  void StoreAnalogForm(const std::string& file, const Line& line, const std::string& name,
                       CBehavior* digital, const std::vector<std::string>& digitalPins) {
    auto d = definitions.find(platform::AsciiLower(name));
    if (!digital || !digital->IsDigital() || d == definitions.end())
      throw SourceError(file, line.number,
                        d == definitions.end() ? "unknown subcircuit definition " + name
                                               : "alt= needs a digital part");
    CParamSubBehavior analog;
    analog.SetDefinition(d->second);
    analog.RebuildParamValues();
    analog.RebuildPins();
    analog.baseModelName.clear();
    analog.title = analog.modelname = d->second->name;
    analog.categoryID = digital->categoryID;
    analog.description = d->second->description;
    if (analog.pinNames.size() != digitalPins.size())
      throw SourceError(file, line.number,
                        std::to_string(analog.pinNames.size()) + " pins of .subckt " + name +
                            " for the " + std::to_string(digitalPins.size()) +
                            " of the digital model");
    if (!analog.StoreDB(2) || analog.dbID < 0) {
      sink.Check(file, line.number);
      throw SourceError(file, line.number, "the analog form " + name + " was not stored");
    }
    sink.Check(file, line.number);
    CADmodelMapSet map(CPartsDatabase::Current().GetDatabase());
    map.Open(platform::db::OpenType::Dynaset);
    for (std::size_t k = 0; k < digitalPins.size(); ++k) {
      map.AddNew();
      map.ResetFields();
      map.m_Analog_ID = analog.dbID;
      map.m_Digital_ID = digital->dbID;
      map.m_Analog_pin_name = analog.pinNames[k];
      map.m_Digital_pin_name = digitalPins[k];
      map.Update();
    }
    map.Close();
  }

  void Parts(CPartsDatabase& pdb) {
    const std::string file = "parts.txt";
    for (const Line& line : ReadLines(dir / file)) Part(file, line, pdb);
  }

  // The curve tracer's tests: a row of "Curve Tracer Tests" a line of tests.txt, each naming a
  // circuit project of the tests/ folder beside it (the program finds it in its tests folder)
  // and the part of that circuit the curve tracer gives the traced model.
  void Tests(platform::db::Database& db) {
    const std::string file = "tests.txt";
    namespace db_ = platform::db;
    db_::Recordset rows(&db);
    rows.m_filter = db_::Condition::Eq("ID", std::int64_t{-1});
    rows.Open(db_::OpenType::Dynaset, "Curve Tracer Tests");
    std::set<std::string> names;
    for (const Line& line : ReadLines(dir / file)) {
      std::map<std::string, std::string> f;
      for (auto& [key, value] : SplitFields(file, line)) {
        if (key != "name" && key != "category" && key != "dut" && key != "file" && key != "desc")
          throw SourceError(file, line.number, "unknown field " + key);
        if (!f.emplace(key, value).second) throw SourceError(file, line.number, key + " given twice");
      }
      for (const char* key : {"name", "category", "dut", "file"})
        if (f[key].empty()) throw SourceError(file, line.number, std::string("no ") + key + "=");
      // The columns' widths.
      if (f["name"].size() > 50 || f["dut"].size() > 50 || f["desc"].size() > 255)
        throw SourceError(file, line.number, "a field longer than its column");
      if (!names.insert(platform::AsciiLower(f["name"])).second)
        throw SourceError(file, line.number, "test " + f["name"] + " given twice");
      const std::string path = CategoryPath(f["category"]);
      if (path.empty()) throw SourceError(file, line.number, "category " + f["category"] + " is not in the tree");
      const std::string& project = f["file"];
      if (project.find_first_of("/\\") != std::string::npos || !project.ends_with(".cpr") ||
          project.find('.') != project.size() - 4)
        throw SourceError(file, line.number, "file=" + project + " is not a .cpr of the tests folder");
      std::ifstream in(dir / "tests" / project, std::ios::binary);
      if (!in) throw SourceError(file, line.number, "tests/" + project + " cannot be read");
      std::ostringstream whole;
      whole << in.rdbuf();
      const std::string text = whole.str();
      const std::size_t first = text.find_first_not_of(" \t\r\n");
      if (first == std::string::npos || text.compare(first, 16, "(CircuitProject ") != 0)
        throw SourceError(file, line.number, "tests/" + project + " is not a circuit project");
      if (text.find("(partRef (prop refname \"" + f["dut"] + "\")") == std::string::npos)
        throw SourceError(file, line.number, "tests/" + project + " has no part " + f["dut"]);
      rows.AddNew();
      rows.SetFieldValue("name", f["name"]);
      rows.SetFieldValue("description", f["desc"]);
      rows.SetFieldValue("pathname", project);
      rows.SetFieldValue("DUT", f["dut"]);
      // Lower case, as the curve tracer's query forms the part's category path.
      rows.SetFieldValue("category", platform::AsciiLower(path));
      rows.Update();
    }
    rows.Close();
  }

  // Symbols no part stored (the title box a new schematic asks for) are stored on their own.
  void LoneSymbols() {
    const std::string file = "symbols.txt";
    for (const auto& [title, line] : symbolLines) {
      if (usedSymbols.count(title)) continue;
      CSymbol symbol;
      if (!doc.GetSymbolByName(title, symbol) || !symbol.StoreWithMode(2)) {
        sink.Check(file, line);
        throw SourceError(file, line, "symbol " + title + " was not stored");
      }
      sink.Check(file, line);
    }
  }
};

void WriteCategories(platform::db::Database& db) {
  // Literal names of the fixed tree; nothing from outside reaches this SQL.
  std::string sql =
      "INSERT INTO categories (id, name, fullPath, bCategory, bOpen) VALUES (1, "
      "'root', '', 1, 0);";
  std::map<std::string, int> ids;
  int id = 2;
  for (const char* const* p = kCategoryPaths; *p; ++p, ++id) ids[*p] = id;
  std::map<int, int> position;
  id = 2;
  for (const char* const* p = kCategoryPaths; *p; ++p, ++id) {
    const std::string path = *p;
    const std::size_t colon = path.rfind(':');
    const std::string name = colon == std::string::npos ? path : path.substr(colon + 1);
    const int parent = colon == std::string::npos ? 1 : ids.at(path.substr(0, colon));
    sql += "INSERT INTO categories (id, name, fullPath, bCategory, bOpen) VALUES (" +
           std::to_string(id) + ", '" + name + "', '" + path + "', 1, 0);";
    sql += "INSERT INTO [category parents] (parentID, childID, position) VALUES (" +
           std::to_string(parent) + ", " + std::to_string(id) + ", " +
           std::to_string(position[parent]++) + ");";
  }
  db.ExecuteDefinition(sql);
}

}  // namespace

const char* const* StarterCategoryPaths() { return kCategoryPaths; }

BuildResult BuildStarterDatabase(const fs::path& sourceDir, const fs::path& output) {
  // The database is written into a work copy that replaces the output only once it is whole and
  // is thrown away otherwise, so waiting for the disk after each of its thousands of statements
  // buys nothing: without it a build takes a fifth of the time.
  static constexpr const char* kNoSync = "PRAGMA synchronous = OFF";
  BuildResult result;
  const fs::path parent = output.has_parent_path() ? output.parent_path() : fs::path(".");
  const fs::path work = parent / (output.filename().string() + ".work");
  const fs::path temporary = work / output.filename();
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work, ec);

  // The digital parts' models are made by the constructors the control's start-up registers.
  RegisterLogicModels();
  RegisterPldModel();
  RegisterSubcircuitClasses();
  Builder builder(sourceDir, work);
  platform::MessageSink* previousSink = platform::SetMessageSink(&builder.sink);
  CCktDoc* previousDocument = Context().currentDocument;
  Context().currentDocument = &builder.doc;
  CPartsDatabase* pdb = nullptr;
  try {
    {
      platform::db::Database db;
      common::CreatePartsDatabase(db, temporary.string());
      db.ExecuteDefinition(kNoSync);
      WriteCategories(db);
      db.Close();
    }
    auto context = std::make_unique<CPartsDatabase>(
        platform::Settings((work / "app.ini").string()),
        platform::Settings((work / "system.ini").string()), work.string());
    pdb = context.get();
    CPartsDatabase::SetCurrent(std::move(context));
    if (!pdb->SetDatabase(temporary.string()) || !pdb->LoadCategoryTree())
      throw SourceError(output.filename().string(), 0, "the new database could not be opened");
    pdb->GetDatabase()->ExecuteDefinition(kNoSync);
    builder.sink.Check(output.filename().string(), 0);
    // First, as they need only the category tree: a fault in them stops the build at once.
    builder.Tests(*pdb->GetDatabase());
    builder.Symbols();
    builder.StoreSpiceTypes();
    builder.Types();
    builder.Models();
    builder.Subcircuits();
    builder.Packages(*pdb);
    builder.Parts(*pdb);
    builder.LoneSymbols();
    pdb->CloseDatabase();
    CPartsDatabase::SetCurrent(nullptr);
    fs::rename(temporary, output);
    result.ok = true;
    result.parts = builder.parts;
  } catch (const std::exception& e) {
    if (pdb) {
      pdb->CloseDatabase();
      CPartsDatabase::SetCurrent(nullptr);
    }
    result.error = e.what();
  }
  Context().currentDocument = previousDocument;
  platform::SetMessageSink(previousSink);
  fs::remove_all(work, ec);
  return result;
}

}  // namespace skemora::starter
