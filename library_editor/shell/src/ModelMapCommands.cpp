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
#include "platform/NumberText.h"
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

// A part without a symbol gives an empty name, so two parts that both lack one pass the symbol
// comparison.
std::string SymbolNameOf(const CPartTemplate& part) {
  return part.GetSymbol() ? part.GetSymbol()->GetName() : std::string();
}

// Null slots are not counted, so the result can be less than GetSize().
int CountTemplatePins(const CPartTemplate& part) {
  int n = 0;
  for (int i = 0; i < part.templatePins.GetSize(); ++i)
    if (part.templatePins.GetAt(i)) ++n;
  return n;
}

// The pointers still belong to the part, which must outlive the returned list.
std::vector<CPartPin*> DevicePinsOf(const CPartTemplate& part) {
  std::vector<CPartPin*> pins;
  for (int i = 0; i < part.partPins.GetSize(); ++i)
    if (CPartPin* pin = part.partPins.GetAt(i)) pins.push_back(pin);
  return pins;
}

// A package object with an empty name counts as no package.
bool HasPackage(const CPartTemplate& part) {
  return part.GetPackage() != nullptr && !part.packageName.empty();
}

// Package pin text -> "symbol pin;group" over the device pins.
std::map<std::string, std::string> PackagePinTable(const CPartTemplate& part) {
  // A device pin "A" in group "1" on package pin "3" is entered as "3" -> "A;1". If two pins give
  // the same package text, the later one replaces the earlier.
  std::map<std::string, std::string> table;
  for (const CPartPin* pin : DevicePinsOf(part))
    table[pin->m_packagePins] = pin->m_symbolPinName + ";" + pin->m_group;
  return table;
}

// Owns the open file and closes it on destruction; copying is forbidden because two owners would
// close it twice. Opening with "w" discards the log of an earlier run.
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
  // Ids and names are read in full first, because handle may delete parts while the pairs are
  // being visited.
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
    // Most likely outcome for a digital row itself: "7400_d" looks for "7400_d_d", and without
    // such a part the row is skipped.
    if (!digital) continue;
    common::CParts analogSet(database);
    std::unique_ptr<CPartTemplate> analog(app.RestorePart(analogSet, id, true));
    analogSet.CloseIfOpen();
    if (!analog) continue;
    std::string lines;
    // The text is fresh for each pair and is logged before handle runs, so the differences of a
    // rejected pair are recorded too.
    const bool agrees = CompareADPair(*analog, *digital, lines);
    log.Write(lines);
    if (agrees) handle(*analog, *digital, log);
  }
}

}  // namespace

// Two naming schemes are covered: "LM339 (XSPICE)" gives "lm339", by cutting at the marker and
// trimming the space, while "7400" gives "7400_d". A name that begins with the marker would leave
// nothing, so it takes the suffix instead. The result is in lower case.
std::string DigitalTwinName(const std::string& deviceName) {
  const std::string lower = platform::AsciiLower(deviceName);
  const std::size_t at = lower.find("(xspice)");
  if (at != std::string::npos && at > 0)
    return std::string(platform::TrimRight(std::string_view(lower).substr(0, at)));
  return lower + "_d";
}

// Compares in stages: models, symbols, then counts and packages, then package pins. A stage that
// logs a difference ends the comparison, as later stages would build on parts already known to
// differ. Within the stages that gather several findings, they are logged together.
bool CompareADPair(const CPartTemplate& analog, const CPartTemplate& digital, std::string& log) {
  // Agreement is judged by whether log has grown since this point, so text the caller already had
  // in it does not count.
  const std::size_t start = log.size();
  const std::string& a = analog.deviceName;
  const std::string& d = digital.deviceName;
  if (!analog.GetBehavior()) log += platform::FormatC("no analog part model. %s.\n", a.c_str());
  if (!digital.GetBehavior()) log += platform::FormatC("no digital part model. %s.\n", d.c_str());
  if (analog.GetBehavior() && analog.IsDigital())
    log += platform::FormatC("'analog' part is actually Digital. %s.\n", a.c_str());
  if (digital.GetBehavior() && !digital.IsDigital())
    log += platform::FormatC("'digital' part is actually Analog. %s.\n", d.c_str());
  if (log.size() != start) return false;

  const std::string symA = SymbolNameOf(analog), symD = SymbolNameOf(digital);
  if (!platform::IEquals(symA, symD)) {
    log += platform::FormatC("different symbols.\t%s.\t%s\t%s\t%s\n", a.c_str(), d.c_str(),
                             symA.c_str(), symD.c_str());
    return false;
  }

  const int pinsA = CountTemplatePins(analog), pinsD = CountTemplatePins(digital);
  if (pinsA != pinsD)
    log += platform::FormatC("different # Part Pins.\t%s.\t%s\t%d\t%d\n", a.c_str(), d.c_str(),
                             pinsA, pinsD);
  const std::vector<CPartPin*> devA = DevicePinsOf(analog), devD = DevicePinsOf(digital);
  if (devA.size() != devD.size())
    log += platform::FormatC("different # device Pins.\t%s.\t%s\t%d\t%d\n", a.c_str(), d.c_str(),
                             static_cast<int>(devA.size()), static_cast<int>(devD.size()));
  const bool packA = HasPackage(analog), packD = HasPackage(digital);
  if (packA && !packD)
    log += platform::FormatC("Only analog part has package.\t%s.\t%s\n", a.c_str(), d.c_str());
  if (packD && !packA)
    log += platform::FormatC("Only digital part has package.\t%s.\t%s\n", a.c_str(), d.c_str());
  if (analog.GetPackage() && digital.GetPackage() && analog.packageName != digital.packageName)
    log += platform::FormatC("analog and digital parts have different packages.\t%s.\t%s\t%s\t%s\n",
                             a.c_str(), d.c_str(), analog.packageName.c_str(),
                             digital.packageName.c_str());
  if (log.size() != start) return false;

  // Past the check above, either both parts have a package or neither has. Without packages there
  // are no package pins to compare, and the pair agrees.
  if (packA && packD) {
    const std::map<std::string, std::string> tableA = PackagePinTable(analog);
    const std::map<std::string, std::string> tableD = PackagePinTable(digital);
    for (const CPartPin* pin : devD) {
      const std::string textD = pin->m_symbolPinName + ";" + pin->m_group;
      // Looked up by package pin, so the order of the device pins does not matter. "A;1" on pin 3
      // of one part must meet "A;1" on pin 3 of the other.
      const auto found = tableA.find(pin->m_packagePins);
      if (found == tableA.end())
        log += platform::FormatC(
            "Missing Analog Package Pin.\t%s.\t%s\tPart Pin: %s\tPackage Pin: %s\n", a.c_str(),
            d.c_str(), textD.c_str(), pin->m_packagePins.c_str());
      else if (!platform::IEquals(found->second, textD))
        log += platform::FormatC("Package Pins don't match.\t%s.\t%s\tPackage Pin: %s\t%s\n",
                                 a.c_str(), d.c_str(), found->second.c_str(), textD.c_str());
    }
    // The reverse pass looks only for pins the digital part lacks; differing texts on shared pins
    // were logged by the loop above.
    for (const CPartPin* pin : devA)
      if (!tableD.count(pin->m_packagePins))
        log += platform::FormatC(
            "Missing Digital Package Pin.\t%s.\t%s\tPart Pin: %s\tPackage Pin: %s\n", a.c_str(),
            d.c_str(), (pin->m_symbolPinName + ";" + pin->m_group).c_str(),
            pin->m_packagePins.c_str());
  }
  return log.size() == start;
}

// Joins the two models through the symbol: a symbol pin leading to model pin "out" in the analog
// part and "Y" in the digital one gives "out" -> "Y". Pins found in one part alone are left out,
// and an analog model pin met twice keeps the later partner.
std::map<std::string, std::string> ADModelPinPairs(CPartTemplate& analog, CPartTemplate& digital) {
  std::map<std::string, std::string> pairs;
  const skemora::CSymbolTemplate* symbol = analog.GetSymbol();
  if (!symbol) return pairs;
  std::vector<skemora::TGraphicObject*> pins;
  symbol->CollectPins(pins);
  // The analog part's symbol pins serve for both lookups. That suits pairs passed by
  // CompareADPair, whose symbols have matching names.
  for (skemora::TGraphicObject* pin : pins) {
    const CMiniPartPin* pinA = analog.FindPartPin(*pin);
    const CMiniPartPin* pinD = digital.FindPartPin(*pin);
    if (pinA && pinD) pairs[pinA->m_modelPinName] = pinD->m_modelPinName;
  }
  return pairs;
}

// Replaces the map of one pair of models: the old rows are deleted and the new ones added in a
// single transaction, so repeating the call does not pile up rows.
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
  // A pair without common pins still gets one row with empty pin names, so the link between the
  // two models is recorded.
  if (pins.empty()) add("", "");
  for (const auto& [analogPin, digitalPin] : pins) add(analogPin, digitalPin);
  set.Close();
  // The set is shared, so the filter on this pair must not stay behind for its next user.
  set.m_filter = db::Condition();
  transaction.Commit();
}

// The maps are keyed by the model ids and not by the part ids, so pairs of parts that share the
// same two models rewrite the same map.
void GenerateADModelMaps(CKettrinApp& app) {
  LogFile log(kModelMapsLogName);
  ForEachTwinPair(app, log, [&app](CPartTemplate& analog, CPartTemplate& digital, LogFile&) {
    WriteADModelMap(app, analog.modelID, digital.modelID, ADModelPinPairs(analog, digital));
  });
}

// Works on the pairs CompareADPair accepts. Once a digital part is deleted its pair can no longer
// be found, so GenerateADModelMaps has to run first if the pair is to get a map.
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
