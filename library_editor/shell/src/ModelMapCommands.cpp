// The analog parts and their digital twins: comparison, model pin maps and the removal of
// the redundant twins.
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "common/PartSets.h"
#include "common/PartsRecordSets.h"
#include "kettrin/KettrinApp.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/ModelMaps.h"
#include "kettrin/PartDeletion.h"
#include "platform/Database.h"
#include "platform/Text.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/TGraphicObject.h"

namespace kettrin {

namespace db = platform::db;
using skemora::CMiniPartPin;
using skemora::CPartPin;
using skemora::CPartTemplate;

namespace {

std::string Format(const char* format, const std::vector<std::string>& args) {
  // The formats hold only %s and %d fields; each takes the next argument.
  std::string out;
  std::size_t next = 0;
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && (p[1] == 's' || p[1] == 'd')) {
      if (next < args.size()) out += args[next++];
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

std::string SymbolNameOf(const CPartTemplate& part) {
  return part.GetSymbol() ? part.GetSymbol()->GetName() : std::string();
}

int CountTemplatePins(const CPartTemplate& part) {
  int n = 0;
  for (int i = 0; i < part.templatePins.GetSize(); ++i)
    if (part.templatePins.GetAt(i)) ++n;
  return n;
}

std::vector<CPartPin*> DevicePinsOf(const CPartTemplate& part) {
  std::vector<CPartPin*> pins;
  for (int i = 0; i < part.partPins.GetSize(); ++i)
    if (CPartPin* pin = part.partPins.GetAt(i)) pins.push_back(pin);
  return pins;
}

bool HasPackage(const CPartTemplate& part) {
  return part.GetPackage() != nullptr && !part.packageName.empty();
}

// Package pin text -> "symbol pin;group" over the device pins.
std::map<std::string, std::string> PackagePinTable(const CPartTemplate& part) {
  std::map<std::string, std::string> table;
  for (const CPartPin* pin : DevicePinsOf(part))
    table[pin->m_packagePins] = pin->m_symbolPinName + ";" + pin->m_group;
  return table;
}

class LogFile {
 public:
  explicit LogFile(const char* name) : file_(std::fopen(name, "w")) {}
  ~LogFile() {
    if (file_) std::fclose(file_);
  }
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;
  // A log that could not be created drops its lines.
  void Write(const std::string& text) {
    if (file_ && !text.empty()) std::fputs(text.c_str(), file_);
  }

 private:
  std::FILE* file_;
};

// Every Parts row with a twin: the analog part, the digital part, the comparison; agreeing
// pairs go to handle.
template <class Handle>
void ForEachTwinPair(CKettrinApp& app, LogFile& log, Handle handle) {
  db::Database* database = app.GetDatabase();
  if (!database) return;
  std::vector<std::pair<std::int64_t, std::string>> rows;
  {
    common::CParts all(database);
    all.Open();
    for (; !all.IsEOF(); all.MoveNext()) rows.emplace_back(all.m_id, all.m_Device_Name);
    all.Close();
  }
  for (const auto& [id, name] : rows) {
    common::CParts lookup(database);
    std::unique_ptr<CPartTemplate> digital(
        app.RestorePartByName(lookup, DigitalTwinName(name), true));
    lookup.CloseIfOpen();
    if (!digital) continue;
    common::CParts analogSet(database);
    std::unique_ptr<CPartTemplate> analog(app.RestorePart(analogSet, id, true));
    analogSet.CloseIfOpen();
    if (!analog) continue;
    std::string lines;
    const bool agrees = CompareADPair(*analog, *digital, lines);
    log.Write(lines);
    if (agrees) handle(*analog, *digital, log);
  }
}

}  // namespace

std::string DigitalTwinName(const std::string& deviceName) {
  const std::string lower = platform::AsciiLower(deviceName);
  const std::size_t at = lower.find("(xspice)");
  if (at != std::string::npos && at > 0)
    return std::string(platform::TrimRight(std::string_view(lower).substr(0, at)));
  return lower + "_d";
}

bool CompareADPair(const CPartTemplate& analog, const CPartTemplate& digital, std::string& log) {
  const std::size_t start = log.size();
  const std::string& a = analog.deviceName;
  const std::string& d = digital.deviceName;
  if (!analog.GetBehavior()) log += Format("no analog part model. %s.\n", {a});
  if (!digital.GetBehavior()) log += Format("no digital part model. %s.\n", {d});
  if (analog.GetBehavior() && analog.IsDigital())
    log += Format("'analog' part is actually Digital. %s.\n", {a});
  if (digital.GetBehavior() && !digital.IsDigital())
    log += Format("'digital' part is actually Analog. %s.\n", {d});
  if (log.size() != start) return false;

  const std::string symA = SymbolNameOf(analog), symD = SymbolNameOf(digital);
  if (!platform::IEquals(symA, symD)) {
    log += Format("different symbols.\t%s.\t%s\t%s\t%s\n", {a, d, symA, symD});
    return false;
  }

  const int pinsA = CountTemplatePins(analog), pinsD = CountTemplatePins(digital);
  if (pinsA != pinsD)
    log += Format("different # Part Pins.\t%s.\t%s\t%d\t%d\n",
                  {a, d, std::to_string(pinsA), std::to_string(pinsD)});
  const std::vector<CPartPin*> devA = DevicePinsOf(analog), devD = DevicePinsOf(digital);
  if (devA.size() != devD.size())
    log += Format("different # device Pins.\t%s.\t%s\t%d\t%d\n",
                  {a, d, std::to_string(devA.size()), std::to_string(devD.size())});
  const bool packA = HasPackage(analog), packD = HasPackage(digital);
  if (packA && !packD) log += Format("Only analog part has package.\t%s.\t%s\n", {a, d});
  if (packD && !packA) log += Format("Only digital part has package.\t%s.\t%s\n", {a, d});
  if (analog.GetPackage() && digital.GetPackage() && analog.packageName != digital.packageName)
    log += Format("analog and digital parts have different packages.\t%s.\t%s\t%s\t%s\n",
                  {a, d, analog.packageName, digital.packageName});
  if (log.size() != start) return false;

  if (packA && packD) {
    const std::map<std::string, std::string> tableA = PackagePinTable(analog);
    const std::map<std::string, std::string> tableD = PackagePinTable(digital);
    for (const CPartPin* pin : devD) {
      const std::string textD = pin->m_symbolPinName + ";" + pin->m_group;
      const auto found = tableA.find(pin->m_packagePins);
      if (found == tableA.end())
        log += Format("Missing Analog Package Pin.\t%s.\t%s\tPart Pin: %s\tPackage Pin: %s\n",
                      {a, d, textD, pin->m_packagePins});
      else if (!platform::IEquals(found->second, textD))
        log += Format("Package Pins don't match.\t%s.\t%s\tPackage Pin: %s\t%s\n",
                      {a, d, found->second, textD});
    }
    for (const CPartPin* pin : devA)
      if (!tableD.count(pin->m_packagePins))
        log += Format("Missing Digital Package Pin.\t%s.\t%s\tPart Pin: %s\tPackage Pin: %s\n",
                      {a, d, pin->m_symbolPinName + ";" + pin->m_group, pin->m_packagePins});
  }
  return log.size() == start;
}

std::map<std::string, std::string> ADModelPinPairs(CPartTemplate& analog, CPartTemplate& digital) {
  std::map<std::string, std::string> pairs;
  const skemora::CSymbolTemplate* symbol = analog.GetSymbol();
  if (!symbol) return pairs;
  std::vector<skemora::TGraphicObject*> pins;
  symbol->CollectPins(pins);
  for (skemora::TGraphicObject* pin : pins) {
    const CMiniPartPin* pinA = analog.FindPartPin(*pin);
    const CMiniPartPin* pinD = digital.FindPartPin(*pin);
    if (pinA && pinD) pairs[pinA->m_modelPinName] = pinD->m_modelPinName;
  }
  return pairs;
}

void WriteADModelMap(CKettrinApp& app, std::int64_t analogID, std::int64_t digitalID,
                     const std::map<std::string, std::string>& pins) {
  db::Database* database = app.GetDatabase();
  if (!database) return;
  common::CADmodelMapSet& set = *KettrinContext::Get().Sets().GetADmodelMapSet();
  db::Transaction transaction(*database);
  set.CloseIfOpen();
  set.m_filter = db::Condition::And(
      {db::Condition::Eq("Analog ID", analogID), db::Condition::Eq("Digital ID", digitalID)});
  set.m_sort.clear();
  set.Open();
  while (!set.IsEOF()) {
    set.Delete();
    set.MoveNext();
  }
  auto add = [&](const std::string& analogPin, const std::string& digitalPin) {
    set.AddNew();
    set.m_Analog_ID = analogID;
    set.m_Digital_ID = digitalID;
    set.m_Analog_pin_name = analogPin;
    set.m_Digital_pin_name = digitalPin;
    set.Update();
  };
  if (pins.empty()) add("", "");
  for (const auto& [analogPin, digitalPin] : pins) add(analogPin, digitalPin);
  set.Close();
  set.m_filter = db::Condition();
  transaction.Commit();
}

void GenerateADModelMaps(CKettrinApp& app) {
  LogFile log(kModelMapsLogName);
  ForEachTwinPair(app, log, [&app](CPartTemplate& analog, CPartTemplate& digital, LogFile&) {
    WriteADModelMap(app, analog.modelID, digital.modelID, ADModelPinPairs(analog, digital));
  });
}

void RemoveRedundantDigitalParts(CKettrinApp& app) {
  LogFile log(kRedundantPartsLogName);
  ForEachTwinPair(app, log, [](CPartTemplate& analog, CPartTemplate& digital, LogFile& out) {
    // The part alone: its model is the one the maps name.
    DeletePartOnly(digital.deviceName, false);
    out.Write("DELETE DIGITAL .\tanalog: " + analog.deviceName + ".\tDigital: " +
              digital.deviceName + "\n");
  });
}

}  // namespace kettrin
