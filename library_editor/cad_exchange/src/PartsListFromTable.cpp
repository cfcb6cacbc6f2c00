// Parts built from the [NewPartSource] table over the application's record sets.
#include "kettrin/PartsListFromTable.h"

#include <array>
#include <cstdio>
#include <memory>
#include <ostream>
#include <set>
#include <streambuf>
#include <string_view>
#include <utility>
#include <vector>

#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "kettrin/RecordSetSeek.h"
#include "platform/DbCondition.h"
#include "platform/DbValue.h"
#include "platform/NumberText.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbolTemplate.h"
#include "skemora/ObjectRestore.h"
#include "skemora/PartsDatabase.h"

namespace kettrin {

namespace db = platform::db;
using skemora::CPartPin;
using skemora::CPartTemplate;

namespace {

// --- The log file ------------------------------------------------------------------------------

// A file whose every "\n" reaches the disk as CR LF ("\r\n" in a text stays one line end).
class CrLfFileBuffer : public std::streambuf {
 public:
  explicit CrLfFileBuffer(const char* path) : file_(std::fopen(path, "wb")) {}
  ~CrLfFileBuffer() override {
    if (file_) std::fclose(file_);
  }
  CrLfFileBuffer(const CrLfFileBuffer&) = delete;
  CrLfFileBuffer& operator=(const CrLfFileBuffer&) = delete;
  bool IsOpen() const { return file_ != nullptr; }

 protected:
  int_type overflow(int_type c) override {
    // An end-of-file argument carries no character to write, so success is reported without
    // touching the file.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    // No put area is set up, so characters arrive here one at a time. last_ therefore also
    // recognises a CR LF pair that is split over two writes.
    if (ch == '\n' && last_ != '\r' && std::fputc('\r', file_) == EOF) return traits_type::eof();
    if (std::fputc(ch, file_) == EOF) return traits_type::eof();
    last_ = ch;
    return c;
  }
  int sync() override { return std::fflush(file_) == 0 ? 0 : -1; }

 private:
  std::FILE* file_;
  char last_ = 0;
};

class CrLfLogFile : public std::ostream {
 public:
  // The base class is built before buffer_, so the stream starts without a buffer and is attached
  // once the file is open. If the open fails it stays detached, which is what IsOpen reports.
  explicit CrLfLogFile(const char* path) : std::ostream(nullptr), buffer_(path) {
    if (buffer_.IsOpen()) rdbuf(&buffer_);
  }
  bool IsOpen() const { return rdbuf() != nullptr; }

 private:
  CrLfFileBuffer buffer_;
};

// ImportConflicts.txt as the import log for the command's lifetime; the log open before comes
// back whichever way the command ends.
class ConflictLogScope {
 public:
  // The earlier log is moved aside before the new file is tried. If that file cannot be opened,
  // the context has no log and WriteConflict drops its lines.
  ConflictLogScope() : earlier_(std::move(KettrinContext::Get().g_importLogFile)) {
    auto file = std::make_unique<CrLfLogFile>(kImportConflictsFile);
    if (file->IsOpen()) KettrinContext::Get().g_importLogFile = std::move(file);
  }
  // The assignment also destroys the conflict log, which closes its file.
  ~ConflictLogScope() { KettrinContext::Get().g_importLogFile = std::move(earlier_); }
  ConflictLogScope(const ConflictLogScope&) = delete;
  ConflictLogScope& operator=(const ConflictLogScope&) = delete;

 private:
  std::unique_ptr<std::ostream> earlier_;
};

void WriteConflict(const std::string& line) {
  std::ostream* log = KettrinContext::Get().g_importLogFile.get();
  if (!log) return;
  *log << line;
  // Flushing after each line keeps the conflicts on disk even if the command ends early.
  log->flush();
}

// --- Pin type texts ----------------------------------------------------------------------------

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of the text, so a text shorter than the prefix simply compares
  // unequal.
  return text.substr(0, prefix.size()) == prefix;
}

// The family and output kind after the first ":" of the text following "D:".
void ReadFamilyAndOutput(std::string_view rest, LogicPinType& type) {
  // In IN:TTL_LS the tail is TTL_LS and the family LS. Without a colon the family and the output
  // flags keep their defaults.
  const std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return;
  const std::string_view tail = rest.substr(colon + 1);
  // The first prefix that matches wins, so the longer spellings come first.
  static constexpr std::array<std::pair<const char*, const char*>, 16> kFamilies{{
      {"TTLLS", "LS"},    {"TTL_LS", "LS"},    {"TTL_S", "S"},     {"TTLS", "S"},
      {"TTL_AS", "AS"},   {"TTLAS", "AS"},     {"TTL_ALS", "ALS"}, {"TTLALS", "ALS"},
      {"TTL", "TTL"},     {"CMOS_HCT", "HCT"}, {"CMOSHCT", "HCT"}, {"HCT", "HCT"},
      {"CMOS_HC", "HC"},  {"CMOSHC", "HC"},    {"HC", "HC"},       {"CMOS", "CMOS"},
  }};
  for (const auto& [prefix, family] : kFamilies) {
    if (StartsWith(tail, prefix)) {
      type.family = family;
      break;
    }
  }
  // One output kind at most is set, and 3S wins over OC and OC over OD. The letters may stand
  // anywhere in the tail.
  if (tail.find("3S") != std::string_view::npos)
    type.triState = true;
  else if (tail.find("OC") != std::string_view::npos)
    type.openCollector = true;
  else if (tail.find("OD") != std::string_view::npos)
    type.openDrain = true;
}

// --- The table's rows --------------------------------------------------------------------------

struct SourceRow {
  // ReadSourceRows fills these fields by position. Changing the order of the strings would still
  // compile but put columns into the wrong fields, so both places must change together.
  int pkgPin = 0;
  std::string package, group, pinType, manufacturer, newPart, oldPart, partPin, symbolName,
      symbolPin, modelPin;
};

// Every row in table order; the set closed afterwards.
std::vector<SourceRow> ReadSourceRows() {
  common::CNewPartSourceSet& set = *KettrinContext::Get().Sets().GetNewPartSourceSet();
  set.CloseIfOpen();
  set.m_filter = {};
  // The order matters beyond grouping: the first row of a new part supplies its old part, package
  // and symbol, and later rows can override what earlier ones set.
  set.m_sort = "[ID]";
  set.Open();
  std::vector<SourceRow> rows;
  for (; !set.IsEOF(); set.MoveNext())
    rows.push_back({set.m_Pkg_Pin, set.m_Package, set.m_Group, set.m_PinType, set.m_QV_manufacturer,
                    set.m_new_part, set.m_old_part, set.m_Part_Pin, set.m_Symbol_Name, set.m_Symbol_Pin,
                    set.m_Model_Pin});
  set.CloseIfOpen();
  return rows;
}

// The rows of each new part (any case), the parts in the order their names first appear.
// Rows without a new part name build nothing.
std::vector<std::vector<const SourceRow*>> GroupByNewPart(const std::vector<SourceRow>& rows) {
  // The groups hold pointers into rows, so that vector must outlive them and must not grow
  // meanwhile. names runs parallel to groups, and rows of one part need not be adjacent.
  std::vector<std::vector<const SourceRow*>> groups;
  std::vector<std::string> names;
  for (const SourceRow& row : rows) {
    if (row.newPart.empty()) continue;
    std::size_t i = 0;
    while (i < names.size() && !platform::IEquals(names[i], row.newPart)) ++i;
    if (i == names.size()) {
      names.push_back(row.newPart);
      groups.emplace_back();
    }
    groups[i].push_back(&row);
  }
  return groups;
}

// The id of the Parts row of the name, or -1; the set closed.
std::int64_t FindPartID(common::CParts& parts, const std::string& name) {
  const bool found = SeekByIndex(parts, "Device Name", name) && !parts.IsEOF();
  // The id is copied out before the set is closed.
  const std::int64_t id = found ? parts.m_id : -1;
  parts.CloseIfOpen();
  return id;
}

// --- Starting a part ---------------------------------------------------------------------------

// The restored pins without pads, without those of no model pin and without later pins of a
// model pin already seen (letter case counts), the gaps closed.
void ReworkRestoredPins(CPartTemplate& part) {
  std::set<std::string> seen;
  skemora::CTypedElementList<CPartPin>& pins = part.partPins;
  // The index moves on only when a pin is kept, because a removal shifts the next pin into the
  // same place. Model pins A, empty, A, B leave A and B at indexes 0 and 1.
  for (int i = 0; i < pins.GetSize();) {
    CPartPin* pin = pins.GetAt(i);
    // The order of the tests matters: insert runs only for a named model pin and reports false for
    // a name already kept.
    if (pin && !pin->m_modelPinName.empty() && seen.insert(pin->m_modelPinName).second) {
      pin->m_packagePins.clear();
      pin->SetListIndex(i);
      ++i;
      continue;
    }
    pins.RemoveAt(i);
    // Gives up the reference the list held, the counterpart of the Retain in AppendPin.
    if (pin) pin->Release();
  }
}

bool PackageListed(const std::string& name) {
  common::CPackageNewSet& set = *KettrinContext::Get().Sets().GetPackageSet();
  set.CloseIfOpen();
  set.m_filter = db::Condition::Eq("[Name]", name);
  set.m_sort.clear();
  set.Open();
  const bool listed = !set.IsEOF();
  set.CloseIfOpen();
  return listed;
}

void AddPackageRow(const std::string& name) {
  common::CPackageNewSet& set = *KettrinContext::Get().Sets().GetPackageSet();
  set.CloseIfOpen();
  // The append needs an open set but no existing rows, so the filter asks for -1, the value used
  // here for no id.
  set.m_filter = db::Condition::Eq("[id]", std::int64_t{-1});
  set.m_sort.clear();
  set.Open();
  set.AddNew();
  set.m_Name = name;
  set.m_nPins = 0;
  set.SetFieldValue("[Name]", db::Value(name));
  set.Update();
  set.CloseIfOpen();
}

// The row's package, listed in [PackageNew] when new. The part's package object follows the
// name, since the part's store writes the object's name.
void GivePackage(CPartTemplate& part, const std::string& package) {
  const std::string remembered = part.packageName;
  part.packageName = package;
  // A package that differs only in letter case keeps the restored package object; otherwise the
  // part gets a new one below.
  if (platform::IEquals(remembered, package)) return;
  const std::string name(platform::TrimRight(package));
  if (!name.empty() && !PackageListed(name)) AddPackageRow(name);
  part.packageName = name;
  auto* object = new skemora::CPackage();
  part.SetPackage(object);
  // A blank package name leaves the part with an empty package object instead of the old part's
  // package.
  if (!name.empty()) RestoreDB(*object, name);
}

void GiveSymbol(CPartTemplate& part, const std::string& symbolName) {
  skemora::objectrestore::SymbolRestore restored =
      skemora::objectrestore::RestoreSymbolByName(skemora::CPartsDatabase::Current(), symbolName, true);
  // On a failed look-up the conflict is logged and the part keeps the symbol restored with the old
  // part.
  if (!restored.found || !restored.symbol) {
    WriteConflict(platform::FormatC(kNamedSymbolNotFoundFormat, part.deviceName.c_str(), symbolName.c_str()));
    return;
  }
  // Name and id are read before the symbol is moved into the part; afterwards restored no longer
  // holds it.
  part.symbolName = restored.symbol->GetName();
  part.symbolID = restored.symbol->symbolID;
  part.SetSymbol(std::move(restored.symbol));
}

// The old part restored and prepared for the rows; null after the log line when it is missing.
std::unique_ptr<CPartTemplate> StartPart(const SourceRow& first) {
  common::CParts& parts = *KettrinContext::Get().Sets().GetPartsSet();
  auto part = std::make_unique<CPartTemplate>();
  // An old part without a symbol counts as missing, just like one that is not in the database.
  if (!RestoreByName(*part, parts, first.oldPart, true) || !part->GetSymbol()) {
    WriteConflict(platform::FormatC(kOldPartNotFoundFormat, first.oldPart.c_str()));
    return nullptr;
  }
  part->status = kBuiltPartStatus;
  ReworkRestoredPins(*part);
  // Starts at zero because ApplyRow only ever raises the count, from the group letters of the
  // rows.
  part->partsPerPackage = 0;
  if (!platform::IEquals(first.oldPart, first.newPart)) {
    // The restored id belongs to the old part. It is cleared so that the store cannot overwrite
    // that row, then replaced by the id of a part already stored under the new name, if there is
    // one.
    part->partID = -1;
    part->deviceName = first.newPart;
    part->status = kBuiltPartStatus;
    const std::int64_t existing = FindPartID(parts, first.newPart);
    if (existing >= 0) part->partID = static_cast<std::int32_t>(existing);
  } else {
    part->status = kReplacedPartStatus;
  }
  GivePackage(*part, first.package);
  if (!first.symbolName.empty()) {
    GiveSymbol(*part, first.symbolName);
    // A named symbol gives the built status even to a part that keeps its old name, and also when
    // the symbol was not found.
    part->status = kBuiltPartStatus;
  }
  return part;
}

// --- Applying a row ----------------------------------------------------------------------------

bool IsExactPowerType(const std::string& type) {
  // The whole text must match, letter case included. ParseLogicPinType is looser: it takes D:VCC2
  // or d:vcc as power too, while this test rejects both.
  for (const char* power : {"D:GND", "D:VCC", "D:VSS", "D:VEE", "D:VDD"})
    if (type == power) return true;
  return false;
}

void LogMissingSymbolPin(const CPartTemplate& part, const std::string& symbolPin) {
  WriteConflict(platform::FormatC(kSymbolPinNotFoundFormat, part.deviceName.c_str(), symbolPin.c_str()));
}

CPartPin* AppendPin(CPartTemplate& part, CPartPin* pin) {
  // The pin needs its back pointer to the part, a reference for the list, and the index that Add
  // returns.
  pin->m_template = &part;
  pin->Retain();
  pin->SetListIndex(part.partPins.Add(pin));
  return pin;
}

// The part pin of a row that names a model pin the part already has.
CPartPin* PinForModelPin(CPartTemplate& part, CPartPin& found, const SourceRow& row, const std::string& pkg) {
  CPartPin* pin = part.FindPartPinForModelName(row.modelPin, row.group);
  // A restored pin has no group until a row claims it. If the model pin IN is ungrouped, a row of
  // group A takes that pin itself, and a following row of group B gets a copy, so each group has
  // its own pads.
  if (!pin && found.m_group.empty()) {
    pin = &found;
    pin->m_packagePins = pkg;
    pin->m_name = pin->m_symbolPinName;
  }
  if (!pin) {
    pin = AppendPin(part, new CPartPin(found));
    pin->m_packagePins = pkg;
    pin->m_name = pin->m_symbolPinName;
  }
  // The row's own pin name has priority over the symbol pin name set above.
  if (!row.partPin.empty()) pin->m_name = row.partPin;
  pin->m_group = row.group;
  pin->m_packagePins = pkg;
  return pin;
}

CPartPin* NewPinForRow(CPartTemplate& part, const SourceRow& row, const std::string& pkg) {
  auto* pin = new CPartPin();
  pin->m_legacyNumber1 = part.partID;
  if (row.partPin.empty() && IsExactPowerType(row.pinType)) {
    // Cuts off the D: prefix, so D:GND names the pin GND. Such a pin gets no symbol or model pin
    // name.
    pin->m_name = row.pinType.substr(2);
  } else if (row.partPin.empty() && !row.symbolPin.empty()) {
    pin->m_name = row.symbolPin;
    pin->m_symbolPinName = row.symbolPin;
    pin->m_modelPinName = row.modelPin;
    if (!part.FindSymbolPin(row.symbolPin)) LogMissingSymbolPin(part, row.symbolPin);
  } else if (!row.partPin.empty()) {
    pin->m_name = row.partPin;
    pin->m_symbolPinName = row.symbolPin;
    pin->m_modelPinName = row.modelPin;
    if (!row.symbolPin.empty() && !part.FindSymbolPin(row.symbolPin)) LogMissingSymbolPin(part, row.symbolPin);
  } else {
    // The row names neither a part pin nor a symbol pin. That is logged with an empty name, and
    // the pin is still added with its package pin.
    LogMissingSymbolPin(part, std::string());
  }
  AppendPin(part, pin);
  pin->m_packagePins = pkg;
  return pin;
}

bool IsCommonGroup(const std::string& group) {
  // The marks may stand anywhere in the text and letter case counts, so COMMON is a common group
  // but common is not.
  return group.find("P:") != std::string::npos || group.find("ALL") != std::string::npos ||
         group.find("COM") != std::string::npos;
}

void ApplyRow(CPartTemplate& part, const SourceRow& row) {
  const std::string pkg = std::to_string(row.pkgPin);
  // A row without a model pin cannot match an existing pin and leads to a new one.
  CPartPin* found = row.modelPin.empty() ? nullptr : part.FindPartPinByModelName(row.modelPin);
  CPartPin* pin = found ? PinForModelPin(part, *found, row, pkg) : NewPinForRow(part, row, pkg);
  // Set after the pin was chosen, since the choice uses the group as the table writes it. The
  // model pin look-up below uses the normalised one.
  pin->m_group = IsCommonGroup(row.group) ? std::string("COM") : row.group;
  // A single letter from A to H counts as a section of the package: C or c raises the count to at
  // least 3, and a later A does not lower it.
  if (row.group.size() == 1) {
    const char letter = platform::AsciiUpper(row.group[0]);
    if (letter >= 'A' && letter <= 'H' && part.partsPerPackage < letter - 'A' + 1)
      part.partsPerPackage = letter - 'A' + 1;
  }

  const LogicPinType type = ParseLogicPinType(row.pinType);
  // Digital rows overwrite the pin type, analog or unreadable ones leave it as it is.
  if (type.digital) pin->m_type = type.power;
  skemora::CBehavior* model = part.GetBehavior();
  if (type.digital && type.signal && model && model->IsDigital()) {
    if (skemora::CBehPin* modelPin = part.FindModelPinForGroup(pin->m_modelPinName, pin->m_group)) {
      modelPin->direction = type.direction;
      modelPin->isTriState = type.triState ? 1 : 0;
      // The model has one flag for both kinds, so open drain is recorded as open collector.
      modelPin->isOpenCollector = type.openCollector || type.openDrain ? 1 : 0;
    }
    // A row without a family leaves the one an earlier row gave.
    if (auto* digital = dynamic_cast<skemora::CDigitalModel*>(model); digital && !type.family.empty())
      digital->SetLibraryName(type.family);
  }

  // An empty manufacturer, or one differing only in letter case, changes nothing. With several
  // different names in one group the last row wins, and each change is logged.
  if (!row.manufacturer.empty() && !platform::IEquals(row.manufacturer, part.manufacturer)) {
    WriteConflict(platform::FormatC(kManufacturerChangedFormat, row.manufacturer.c_str(),
                                    part.manufacturer.c_str(), part.deviceName.c_str()));
    part.manufacturer = row.manufacturer;
  }
}

// --- Finishing a part --------------------------------------------------------------------------

void MarkObsolete(common::CParts& parts, const std::string& oldPart) {
  // A status that is already set is left alone; only an empty one becomes obsolete.
  if (SeekByIndex(parts, "Device Name", oldPart) && !parts.IsEOF() && parts.m_Status.empty()) {
    parts.Edit();
    parts.m_Status = kObsoletePartStatus;
    parts.SetFieldValue("[Status]", db::Value(std::string(kObsoletePartStatus)));
    parts.Update();
  }
  parts.CloseIfOpen();
}

// Resolves the manufacturer and part ids, then stores the model and the part in one transaction.
// Leaving early, for want of a database or after a refused store, skips the commit and leaves the
// old part's status untouched.
void FinishPart(CPartTemplate& part, const std::string& oldPart) {
  common::CParts& parts = *KettrinContext::Get().Sets().GetPartsSet();
  part.manufacturerID = static_cast<std::int32_t>(ManufacturerNameToID(part.manufacturer));
  // A manufacturer the table names for the first time is listed rather than lost.
  if (part.manufacturerID < 0 && !part.manufacturer.empty())
    part.manufacturerID = static_cast<std::int32_t>(GetOrAddManufacturerID(part.manufacturer));
  const std::int64_t existing = FindPartID(parts, part.deviceName);
  // Only a part still without an id takes the one found. The id then decides between adding a row
  // and editing the existing one.
  if (part.partID < 0 && existing >= 0) part.partID = static_cast<std::int32_t>(existing);
  int mode = part.partID < 0 ? kPartEditNew : kPartEditExisting;
  db::Database* database = parts.GetDatabase();
  if (!database) return;
  // The model and the part go together: a refused part store leaves the model as it was.
  db::Transaction both(*database);
  // The pin kinds and family the rows gave reach the digital model's own rows first; its pins
  // then carry the ids of those rows, which the part's pin rows name.
  if (skemora::CBehavior* model = part.GetBehavior(); model && model->IsDigital() && !model->StoreDB(1)) return;
  if (!StoreDB(part, parts, mode)) return;
  both.Commit();
  // Done after the commit, so the old part is not retired unless its successor is stored. A part
  // rebuilt under its own name is not marked.
  if (!platform::IEquals(oldPart, part.deviceName)) MarkObsolete(parts, oldPart);
}

}  // namespace

// Turns a pin type text into flags, ignoring letter case. D:OUT:TTLLS gives a digital signal with
// direction 1 and family LS, D:GND a power pin without the signal flag, and ANALOG a signal that
// is not digital.
LogicPinType ParseLogicPinType(std::string text) {
  text = platform::AsciiUpper(text);
  LogicPinType type;
  if (text == "ANALOG") {
    type.signal = true;
    return type;
  }
  if (!StartsWith(text, "D:")) {
    WriteConflict(platform::FormatC(kCantParsePinTypeFormat, text.c_str()));
    return type;
  }
  type.digital = true;
  // The view points into text, which is this function's own copy, so nothing may change text from
  // here on.
  const std::string_view rest = std::string_view(text).substr(2);
  // Power names are compared as prefixes and tested before the directions, so D:VCC2 yields the
  // power name VCC.
  for (const char* power : {"VCC", "GND", "VSS", "VDD", "VEE"}) {
    if (StartsWith(rest, power)) {
      type.power = power;
      return type;
    }
  }
  type.signal = true;
  // OPEN and TRI count as outputs. Whether such a pin is tri-state or open collector is read from
  // the text after the colon, not from these words.
  static constexpr std::array<std::pair<const char*, int>, 5> kDirections{
      {{"IN", 0}, {"OUT", 1}, {"OPEN", 1}, {"TRI", 1}, {"IO", 2}}};
  for (const auto& [word, direction] : kDirections) {
    if (StartsWith(rest, word)) {
      type.direction = direction;
      ReadFamilyAndOutput(rest, type);
      return type;
    }
  }
  // An unknown direction is logged, yet the result still says digital signal, with the default
  // direction.
  WriteConflict(platform::FormatC(kCantParsePinTypeFormat, std::string(rest).c_str()));
  return type;
}

// Builds the parts group by group: the first row starts the part, the group's rows are applied in
// table order, and the result is stored. Each part has its own transaction, so those finished
// before an exception stay in the database.
void CreatePartsListFromTable() {
  ConflictLogScope log;
  common::CPartsRecordSets& sets = KettrinContext::Get().Sets();
  try {
    const std::vector<SourceRow> rows = ReadSourceRows();
    for (const std::vector<const SourceRow*>& group : GroupByNewPart(rows)) {
      std::unique_ptr<CPartTemplate> part = StartPart(*group.front());
      // A missing old part, already logged by StartPart, costs only its own group.
      if (!part) continue;
      for (const SourceRow* row : group) ApplyRow(*part, *row);
      FinishPart(*part, group.front()->oldPart);
    }
  } catch (...) {
    // The record sets are shared with the rest of the application, so they are closed on this path
    // too before the exception goes on to the caller.
    sets.GetPartsSet()->CloseIfOpen();
    sets.GetNewPartSourceSet()->CloseIfOpen();
    throw;
  }
  sets.GetPartsSet()->CloseIfOpen();
  sets.GetNewPartSourceSet()->CloseIfOpen();
}

}  // namespace kettrin
