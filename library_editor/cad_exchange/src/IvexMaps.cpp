// The IVEX part and pin map stores, the part file readers, the library text import for pads
// and the IVEX to EWB mapping, over the application's record sets.
#include "kettrin/IvexMaps.h"

#include <cstdlib>
#include <memory>
#include <utility>

#include "common/PartsRecordSets.h"
#include "common/SexprTokens.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/RecordSetSeek.h"
#include "kettrin/SpiceTextReaders.h"
#include "platform/DbCondition.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/DesignExchangeText.h"

namespace kettrin {

namespace db = platform::db;

// --- Logs ---------------------------------------------------------------------------------------

bool SharedErrorLog::Open(const std::string& path) {
  // Closing first keeps an earlier handle from leaking when the log is opened twice. The file is
  // truncated and binary, so Write has to supply the carriage returns.
  Close();
  file_ = std::fopen(path.c_str(), "wb");
  return file_ != nullptr;
}

void SharedErrorLog::Close() {
  if (file_) std::fclose(file_);
  // The null handle makes a second Close harmless and turns later writes into no-ops.
  file_ = nullptr;
}

// Turns a bare "\n" into "\r\n" and leaves an existing "\r\n" alone. Text written while the log is
// closed is dropped, so the stores report errors only while someone holds the log open.
void SharedErrorLog::Write(std::string_view text) {
  if (!file_) return;
  char last = '\0';
  for (const char c : text) {
    if (c == '\n' && last != '\r') std::fputc('\r', file_);
    std::fputc(c, file_);
    last = c;
  }
}

SharedErrorLog& ExchangeErrorLog() {
  static SharedErrorLog log;
  return log;
}

void WritePartLog(std::vector<std::string>& list, const std::string& fileName, std::string_view message) {
  std::vector<std::string> entries;
  // The swap empties the caller's list at once, even if the file then cannot be opened. The
  // message appears only after the entries were written, and an empty list leaves an existing file
  // untouched.
  entries.swap(list);
  if (entries.empty()) return;
  std::FILE* file = std::fopen(fileName.c_str(), "wb");
  if (!file) return;
  for (const std::string& entry : entries) {
    std::fwrite(entry.data(), 1, entry.size(), file);
    std::fputs("\r\n", file);
  }
  std::fclose(file);
  platform::Alert(message);
}

// --- Pin names ----------------------------------------------------------------------------------

namespace {

bool EitherBegins(const std::string& a, const std::string& b) {
  return a.starts_with(b) || b.starts_with(a);
}

// "+in" becomes "in+". The two tests run in sequence, so a name starting "+-" has both signs
// moved, first the plus and then the minus.
void MoveSignsToEnd(std::string& name) {
  if (!name.empty() && name.front() == '+') name = name.substr(1) + "+";
  if (!name.empty() && name.front() == '-') name = name.substr(1) + "-";
}

// The table holds lower-case spellings and whole names, so the caller lower-cases first. No
// replacement is itself a name to be replaced, so one walk through the table is enough.
void SupplySynonym(std::string& name) {
  static const std::pair<const char*, const char*> kSynonyms[] = {
      {"vcc", "v+"}, {"vdd", "v-"}, {"vs+", "v+"}, {"vs-", "v-"}, {"vpos", "v+"}, {"vneg", "v-"}};
  for (const auto& [from, to] : kSynonyms)
    if (name == from) name = to;
}

}  // namespace

// Returns 0 for names taken as the same, 1 when one stands inside the other past its start, and 2
// otherwise. "in" and "xin" give 1. An empty name gives 0 against anything, as it is a prefix of
// everything.
int ComparePinNames(std::string a, std::string b) {
  if (platform::IEquals(a, b)) return 0;
  a = platform::AsciiLower(a);
  b = platform::AsciiLower(b);
  if (EitherBegins(a, b)) return 0;
  // Signs move on one side at a time, with a comparison after each, so "+in" meets "in+" before
  // the second name is touched.
  MoveSignsToEnd(a);
  if (EitherBegins(a, b)) return 0;
  MoveSignsToEnd(b);
  if (EitherBegins(a, b)) return 0;
  // Synonyms come after the signs because the table expects them at the end: "+vs" is "vs+" by now
  // and becomes "v+". From here on equality is required, not just a shared beginning.
  SupplySynonym(a);
  SupplySynonym(b);
  if (a == b) return 0;
  const std::size_t inA = a.find(b);
  const std::size_t inB = b.find(a);
  if ((inA != std::string::npos && inA > 0) || (inB != std::string::npos && inB > 0)) return 1;
  return 2;
}

// --- Device search ------------------------------------------------------------------------------

namespace {

// Fills the result only on a hit and leaves the parts set as the seek left it; SearchDevice closes
// it after its last try.
bool SeekDevice(common::CParts& parts, const std::string& name, DeviceSearch& result) {
  if (!SeekByIndex(parts, "Device Name", name) || parts.IsEOF()) return false;
  result.found = true;
  result.categoryID = parts.m_CategoryID;
  result.manufacturerID = parts.m_ManufacturerID;
  return true;
}

}  // namespace

// Tries the name as given, then with "/" turned into "_", then without a leading D, Q or M. The
// returned name is the spelling last adopted: the underscore form is kept even when nothing is
// found, the shortened form only on a hit.
DeviceSearch SearchDevice(std::string name) {
  common::CParts& parts = *KettrinContext::Get().Sets().GetPartsSet();
  DeviceSearch result;
  bool found = SeekDevice(parts, name, result);
  if (!found && name.find('/') != std::string::npos) {
    name = common::ReplaceAll(name, "/", "_");
    found = SeekDevice(parts, name, result);
  }
  // The emptiness test must come before front(). With this step "Q2N2222" can be found as
  // "2N2222".
  if (!found && !name.empty() && std::string_view("dDqQmM").find(name.front()) != std::string_view::npos &&
      SeekDevice(parts, name.substr(1), result))
    name = name.substr(1);
  parts.CloseIfOpen();
  result.name = std::move(name);
  return result;
}

// --- Stores -------------------------------------------------------------------------------------

namespace {

// Every row of the set's table under the condition deleted; the set closed.
void DeleteRows(common::CRecordSetBase& set, db::Condition condition) {
  set.CloseIfOpen();
  set.m_filter = std::move(condition);
  // An old sort order has no use in a deletion, and it is not restored, so a caller that needs one
  // has to set it again.
  set.m_sort.clear();
  set.Open();
  for (; !set.IsEOF(); set.MoveNext()) set.Delete();
  set.CloseIfOpen();
  // Without this reset the next plain Open of the same set would still be limited to the deleted
  // rows' condition.
  set.m_filter = {};
}

}  // namespace

// Stores one row per part and library. A device that is not found still gets its row, with the
// found flag off and the category and manufacturer empty, and its name joins the missing list that
// the reader writes out at the end.
void StoreIvexPartMatch(std::string partName, std::string path, std::string modelName, std::string footprint) {
  KettrinContext& context = KettrinContext::Get();
  common::CIvexPartMatchSet& set = *context.Sets().GetIvexPartMatchSet();
  // A part without a model name of its own is looked up under its part name.
  if (modelName.empty()) modelName = partName;
  const DeviceSearch device = SearchDevice(modelName);
  if (!device.found) context.g_missingPartsList.push_back(device.name);
  try {
    // Reading a file again replaces its rows.
    common::CIvexPartMatchSet earlier(set.GetDatabase());
    DeleteRows(earlier, db::Condition::Eq("[IVEX part]", partName) && db::Condition::Eq("[IVEX library]", path));
    if (!set.IsOpen()) set.Open();
    set.AddNew();
    set.m_QV_part = device.name;
    set.m_IVEX_part = partName;
    set.m_IVEX_Package = footprint;
    set.m_IVEX_library = path;
    set.m_QV_Found = device.found;
    set.m_QV_Category.clear();
    set.m_QV_manufacturer.clear();
    if (device.found) {
      set.m_QV_Category = CategoryIDtoName(device.categoryID);
      set.m_QV_manufacturer = ManufacturerIDtoName(device.manufacturerID);
    }
    set.Update();
  } catch (const db::DbError&) {
    // A failed row must not leave the shared set in the middle of an add, or the next part would
    // meet it in that state. The error is logged and the reading goes on.
    if (set.IsOpen() && set.GetEditMode() != db::EditMode::None) set.CancelUpdate();
    ExchangeErrorLog().Write("Error storing part match for: " + partName + "\n");
  }
}

namespace {

// A decimal position as the C library's atoi reads it.
long PositionOf(const std::string& value) { return std::strtol(value.c_str(), nullptr, 10); }

struct PinRowWriter {
  common::CIvexPackagePinMapSet& set;
  std::string part, device, footprint;

  // Adds one row to a set that must already be open. A database error passes through to
  // StoreIvexPinMap, which cancels the unfinished add.
  void Add(const std::string& ivexPin, const std::string& pad, const std::string& modelPin,
           const std::string& group, bool matched) {
    set.AddNew();
    set.m_IVEX_part = part;
    set.m_QV_part = device;
    set.m_IVEX_package = footprint;
    set.m_IVEX_model_Pin = ivexPin;
    set.m_IVEX_package_Pin = pad;
    set.m_QV_model_Pin = modelPin;
    set.m_Group = group;
    set.m_Is_Matched = matched;
    set.Update();
  }
};

// The rows of the pads, the part's earlier rows deleted first.
void WritePinRows(PinRowWriter& rows, const std::map<std::string, std::string>& padPins,
                  const std::map<std::string, std::string>& padModelPins);

}  // namespace

// Joins two maps on the pad: pad to IVEX pin name from `pins`, and pad to model pin name from
// `nodeMap`, whose values are positions in the device's behavior. Without a stored device nothing
// is written and the part's earlier rows remain.
void StoreIvexPinMap(std::string partName, std::string modelName, std::string footprint,
                     const std::vector<IvexPin>& pins, const std::map<std::string, std::string>& nodeMap) {
  KettrinContext& context = KettrinContext::Get();
  common::CIvexPackagePinMapSet& set = *context.Sets().GetIvexPackagePinMapSet();
  if (modelName.empty()) modelName = partName;
  const DeviceSearch device = SearchDevice(modelName);
  std::string deviceName = device.name;
  skemora::CPartTemplate part;
  if (!device.found || !RestoreByName(part, *context.Sets().GetPartsSet(), deviceName, true)) {
    ExchangeErrorLog().Write("Part not found: " + deviceName + "\n");
    return;
  }
  // Turns the pin list around so that it can be looked up by pad. A pad named under two pins keeps
  // the later one.
  std::map<std::string, std::string> padPins;
  for (const IvexPin& pin : pins)
    for (const std::string& pad : pin.pads) padPins[pad] = pin.name;

  const skemora::CBehavior* model = part.GetBehavior();
  // A part without a behavior counts as having no pins, so each position below falls out of range
  // and is logged instead of being looked up through a null model.
  const long modelPins = model ? model->GetPinCount() : 0;
  std::map<std::string, std::string> padModelPins;
  for (const auto& [key, value] : nodeMap) {
    const long i = PositionOf(value);
    const skemora::CBehPin* pin = 0 <= i && i < modelPins ? model->pins.GetAt(static_cast<int>(i)) : nullptr;
    if (pin)
      padModelPins[key] = pin->name;
    else
      ExchangeErrorLog().Write("Error storing pins for: " + deviceName + "\n");
  }

  // The names are stripped of quotes before they are stored, and the deletion of earlier rows uses
  // the same stripped part name, so it finds what a former run wrote.
  PinRowWriter rows{set, skemora::StripQuotes(partName), skemora::StripQuotes(deviceName),
                    skemora::StripQuotes(footprint)};
  try {
    WritePinRows(rows, padPins, padModelPins);
  } catch (const db::DbError&) {
    if (set.IsOpen() && set.GetEditMode() != db::EditMode::None) set.CancelUpdate();
    ExchangeErrorLog().Write("Error storing pins for: " + deviceName + "\n");
  }
  // Also reached after an error, so the shared set goes back closed and without a filter.
  set.CloseIfOpen();
  set.m_filter = {};
}

namespace {

void WritePinRows(PinRowWriter& rows, const std::map<std::string, std::string>& padPins,
                  const std::map<std::string, std::string>& padModelPins) {
  common::CIvexPackagePinMapSet& set = rows.set;
  // DeleteRows leaves the set closed and unfiltered, so it has to be opened again before rows can
  // be added.
  DeleteRows(set, db::Condition::Eq("[IVEX part]", rows.part));
  set.m_filter = db::Condition::Eq("[ID]", std::int64_t{-1});
  set.Open();
  for (const auto& [key, ivexPin] : padPins) {
    std::string pad = key;
    std::string group;
    bool added = false;
    // A node map key is either the bare pad or "pad;group". An exact key wins and gives one row
    // with an empty group.
    if (auto it = padModelPins.find(pad); it != padModelPins.end()) {
      rows.Add(ivexPin, pad, it->second, "", ComparePinNames(ivexPin, it->second) == 0);
      added = true;
    } else {
      // Several keys may share one pad: for pad "3" the keys "3;A" and "3;B" give two rows, with
      // groups "A" and "B". A key that starts with ";" names no pad and is passed over.
      for (const auto& [mapKey, modelPin] : padModelPins) {
        const std::size_t split = mapKey.find(';');
        if (split == std::string::npos || split == 0 || mapKey.substr(0, split) != pad) continue;
        rows.Add(ivexPin, pad, modelPin, mapKey.substr(split + 1), ComparePinNames(ivexPin, modelPin) == 0);
        added = true;
      }
    }
    // A pad may carry a group itself. It is split only after the lookups, which need the full key;
    // "3;A" without a model pin is stored as pad "3" in group "A".
    if (const std::size_t split = pad.find(';'); split != std::string::npos && split > 0) {
      group = pad.substr(split + 1);
      pad = pad.substr(0, split);
    }
    // A pad without a model pin is not matched to anything.
    if (!added) rows.Add(ivexPin, pad, "", group, false);
  }
}

}  // namespace

void AddFootprintPackage(const std::string& name) {
  // The store would refuse an existing name with a message; a reading meets many.
  common::CPackageNewSet& packages = *KettrinContext::Get().Sets().GetPackageSet();
  packages.CloseIfOpen();
  packages.m_filter = db::Condition::Eq("[Name]", name);
  packages.m_sort.clear();
  packages.Open();
  // The answer has to be taken before the set is closed.
  const bool exists = !packages.IsEOF();
  packages.CloseIfOpen();
  packages.m_filter = {};
  if (exists) return;
  skemora::CPackage package;
  package.m_name = name;
  int mode = 2;
  StoreDB(package, mode);
}

// --- Readers ------------------------------------------------------------------------------------

namespace {

// Selects what one shared reading loop does with a part: add its footprint as a package, store its
// part match, or store its pin rows.
enum class PartFileReader { Packages, PartMap, PinMap };

// Hands out tokens one by one and carries the look-ahead character, depth and quote flag between
// reads. Depth and Quoted describe the token read last, so ask for them before calling Next again.
// The file is borrowed and not closed here.
class PartFileTokens {
 public:
  explicit PartFileTokens(std::FILE* file) : file_(file) {}
  std::string Next() {
    // The echo text is not used by the readers; clearing it keeps it from growing with the file.
    echo_.clear();
    return ReadQuotedTokenFile(file_, lookAhead_, echo_, depth_, quoted_);
  }
  // A read error counts as the end too, since otherwise a failing file would keep the loops
  // running.
  bool AtEnd() const { return std::feof(file_) != 0 || std::ferror(file_) != 0; }
  int Depth() const { return depth_; }
  bool Quoted() const { return quoted_; }

 private:
  std::FILE* file_;
  char lookAhead_ = '\0';
  int depth_ = 0;
  bool quoted_ = false;
  std::string echo_;
};

struct PartFileState {
  std::string partName, modelName, footprint;
  // Set by the first name, footprint or model name and not cleared afterwards. From then on each
  // NAME in a part map run first stores what was gathered before it.
  bool pending = false;
  std::vector<IvexPin> pins;
  // Depth inside the open PINS list, or -1 outside one.
  int pinListDepth = -1;
  std::map<std::string, std::string> nodeMap;
};

void OnName(PartFileReader kind, PartFileTokens& tokens, PartFileState& s, const std::string& path) {
  if (kind == PartFileReader::Packages) return;
  // A part is complete only when the next NAME arrives, so the previous one is stored here, before
  // its fields are overwritten. The last part has no successor and is stored by ReadPartFile.
  if (s.pending && kind == PartFileReader::PartMap) StoreIvexPartMatch(s.partName, path, s.modelName, s.footprint);
  if (s.pending) {
    s.partName.clear();
    s.modelName.clear();
    s.footprint.clear();
  }
  // A part's pins are its own: none carried over from the part before.
  s.pins.clear();
  s.pinListDepth = -1;
  s.partName = tokens.Next();
  s.pending = true;
}

// Follows the PINS list by depth. Entering it notes the depth, falling below that depth leaves it,
// and in between PIN starts a new pin and quoted tokens add pads to the latest one.
void OnPinListToken(PartFileTokens& tokens, PartFileState& s, const std::string& previous, const std::string& current) {
  if (previous == "(" && platform::IEquals(current, "PINS")) {
    s.pinListDepth = tokens.Depth();
    s.pins.clear();
    return;
  }
  if (s.pinListDepth < 0) return;
  if (tokens.Depth() < s.pinListDepth) {
    s.pinListDepth = -1;
    return;
  }
  if (previous == "(" && platform::IEquals(current, "PIN")) {
    // Taking the pin's name here keeps a quoted name from being read as a pad on the next call.
    s.pins.push_back({tokens.Next(), {}});
    return;
  }
  // A pad stands in its PIN list or in a list of its own there ("(PIN 1Y ('3') ('17'))"), never
  // deeper.
  const int level = tokens.Depth() - s.pinListDepth;
  if (tokens.Quoted() && (level == 1 || level == 2) && current != "(" && current != ")" && !s.pins.empty())
    s.pins.back().pads.push_back(current);
}

// An attribute is read as value, key and label in that order. The three are consumed before
// anything is tested, so the token stream stays in step for attributes that are of no interest.
void OnAttribute(PartFileReader kind, PartFileTokens& tokens, PartFileState& s) {
  const std::string value = tokens.Next();
  const std::string key = tokens.Next();
  const std::string label = tokens.Next();
  if (label == "PCB Footprint Name") {
    s.footprint = value;
    if (kind != PartFileReader::Packages) s.pending = true;
  }
  if (key == "Model_Name" && kind != PartFileReader::Packages) {
    s.modelName = value;
    s.pending = true;
  }
  // The node map attribute is the signal that a part's data is ready. Name, pins and footprint
  // must therefore stand before it in the file to be included in what is stored here.
  if (key != "Node_Map" || label != "Node Map") return;
  // Applies only once a node map is seen; a part without one keeps an empty footprint in its part
  // match.
  if (s.footprint.empty()) s.footprint = "UNKNOWN";
  switch (kind) {
    case PartFileReader::Packages:
      AddFootprintPackage(s.footprint);
      s.partName.clear();
      s.footprint.clear();
      break;
    case PartFileReader::PartMap:
      // Nothing is stored yet, because a model name may still follow; the next NAME or the end of
      // the file does it.
      s.pending = true;
      break;
    case PartFileReader::PinMap:
      if (s.modelName.empty()) s.modelName = s.partName;
      StoreIvexPinMap(s.partName, s.modelName, s.footprint, s.pins, s.nodeMap);
      break;
  }
}

// Shared loop of the three imports. It returns 0 only for a null file; a stopped reading or logged
// errors still give 1.
int ReadPartFile(std::FILE* file, PartFileReader kind, const std::string& path) {
  if (!file) return 0;
  KettrinContext& context = KettrinContext::Get();
  common::CIvexPartMatchSet* matches =
      kind == PartFileReader::Packages ? nullptr : context.Sets().GetIvexPartMatchSet();
  if (matches && !matches->IsOpen()) {
    // The set is opened narrowed to one ID because this reading adds rows and has no need to walk
    // the existing ones.
    matches->m_filter = db::Condition::Eq("[ID]", std::int64_t{-1});
    matches->Open();
  }
  PartFileTokens tokens(file);
  tokens.Next();
  ExchangeErrorLog().Open();
  PartFileState s;
  while (!tokens.AtEnd() && !context.g_stopFlag) {
    std::string current = tokens.Next();
    if (!platform::IEquals(current, "LPART")) continue;
    // The depth inside the LPART list. The inner loop ends when the depth drops below it, that is,
    // when the list's closing parenthesis has been read.
    const int sectionDepth = tokens.Depth();
    s.pins.clear();
    s.pinListDepth = -1;
    while (!tokens.AtEnd() && !context.g_stopFlag && tokens.Depth() >= sectionDepth) {
      const std::string previous = std::move(current);
      current = tokens.Next();
      // A keyword counts only right after an opening parenthesis, so a pin or value that happens
      // to read "NAME" is not taken for one.
      const bool keyword = previous == "(";
      if (keyword && platform::IEquals(current, "NAME")) OnName(kind, tokens, s, path);
      if (kind == PartFileReader::PinMap) OnPinListToken(tokens, s, previous, current);
      if (keyword && platform::IEquals(current, "ATTRIBUTE")) OnAttribute(kind, tokens, s);
    }
  }
  // Stores the last part, also when the user's stop flag ended the loop early.
  if (kind == PartFileReader::PartMap && s.pending) StoreIvexPartMatch(s.partName, path, s.modelName, s.footprint);
  ExchangeErrorLog().Close();
  if (kind != PartFileReader::Packages) WritePartLog(context.g_missingPartsList, kMissingPartsLogName, kMissingPartsWritten);
  context.g_missingPartsList.clear();
  context.g_foundPartsList.clear();
  // The set is closed and its filter removed even if the caller had it open before, so it has to
  // be reopened for further use.
  if (matches) {
    matches->CloseIfOpen();
    matches->m_filter = {};
  }
  return 1;
}

}  // namespace

int ImportFootprintPackages(std::FILE* file) { return ReadPartFile(file, PartFileReader::Packages, {}); }

int ImportIvexPartMap(std::FILE* file, const std::string& path) {
  return ReadPartFile(file, PartFileReader::PartMap, path);
}

int ImportIvexPinMap(std::FILE* file, const std::string& path) {
  return ReadPartFile(file, PartFileReader::PinMap, path);
}

// --- Library text for pads ----------------------------------------------------------------------

std::map<std::string, int>& LibraryTextKeywords() {
  // Built on first use and shared from then on; it stays empty until LoadLibraryTextKeywords has
  // run.
  static std::map<std::string, int> keywords;
  return keywords;
}

int LoadLibraryTextKeywords() {
  static const std::pair<const char*, int> kKeywords[] = {
      {"PARTS", 2},     {"PART", 3},  {"COMMON", 4},  {"TYPE", 5},       {"SIZE", 6},      {"REFERENCE", 7},
      {"NORMAL", 8},    {"PINS", 9},  {"PIN", 10},    {"POS", 11},       {"ALIAS", 12},    {"NAME", 13},
      {"ATTRIBUTE", 14}, {"VECTOR", 15}, {"CONVERT", 16}, {"LINE", 17},   {"ARC", 18},      {"RECT", 19},
      {"CIRCLE", 20},   {"PFXS", 21}, {"(", 23},      {")", 24}};
  // Assignment by key makes loading twice harmless: the same codes are written over themselves.
  for (const auto& [keyword, code] : kKeywords) LibraryTextKeywords()[keyword] = code;
  return 0;
}

int ImportLibraryTextForPads(std::FILE* file) {
  if (!file) return 0;
  KettrinContext& context = KettrinContext::Get();
  PartFileTokens tokens(file);
  std::string current = tokens.Next();
  ExchangeErrorLog().Open();
  std::string previous;
  while (!tokens.AtEnd() && !context.g_stopFlag) {
    previous = std::move(current);
    current = tokens.Next();
  }
  ExchangeErrorLog().Close();
  context.g_missingPartsList.clear();
  context.g_foundPartsList.clear();
  return 1;
}

// --- IVEX to EWB --------------------------------------------------------------------------------

namespace {

// Leaves the set open on its first matching row, or at its end when there is none. The filter
// stays in place until the caller changes it.
void SelectIvexRows(common::CRecordSetBase& set, db::Condition filter) {
  set.CloseIfOpen();
  set.m_filter = std::move(filter);
  set.m_sort.clear();
  set.Open();
}

struct PackageEntry {
  std::string ivexPackage;
  long count = 0;
};

// key: the EWB package, or "EWB__IVEX" once the EWB package stands for another IVEX package.
void RecordPackagePair(std::map<std::string, PackageEntry>& table, const std::string& ewb, const std::string& ivex) {
  auto apply = [&](const std::string& key) {
    auto it = table.find(key);
    if (it == table.end()) {
      table[key] = {ivex, 1};
      return true;
    }
    if (platform::IEquals(it->second.ivexPackage, ivex)) {
      ++it->second.count;
      return true;
    }
    return false;
  };
  if (!apply(ewb)) apply(ewb + "__" + ivex);
}

// Undoes the combined key, so "DIP14__SO16" is written as "DIP14". Text without "__" comes back
// whole, because substr accepts npos as its length.
std::string UpToDoubleUnderscore(const std::string& text) { return text.substr(0, text.find("__")); }

}  // namespace

// Finds an EWB part for each stored IVEX part match, writes one result row per match and counts
// which packages occur together. The counts go to a tab-separated file at the end; if that cannot
// be opened the function returns false, although the result rows are already stored.
bool MapIvexToEwb() {
  common::CPartsRecordSets& sets = KettrinContext::Get().Sets();
  common::CIvexAliasSet& aliases = *sets.GetIvexAliasSet();
  common::CIvexPartMatchSet& matches = *sets.GetIvexPartMatchSet();
  common::CIvexEWBpartMatchSet& results = *sets.GetIvexEWBpartMatchSet();
  common::CEWBpartsSet& ewbParts = *sets.GetEWBpartsSet();
  common::CEWBpkgMapSet& layouts = *sets.GetEWBpkgMapSet();
  common::CParts& parts = *sets.GetPartsSet();

  if (!aliases.IsOpen()) aliases.Open();
  // A set that is already open is used as it stands, so a filter on it limits which parts are
  // mapped.
  if (!matches.IsOpen()) {
    matches.m_filter = {};
    matches.Open();
  }
  SelectIvexRows(results, db::Condition::Eq("[ID]", std::int64_t{-1}));
  std::map<std::string, PackageEntry> packages;

  // On a hit ewbParts stays on the found row, and its fields are read further down. Another lookup
  // in between would move it away.
  auto lookUp = [&](const std::string& name) {
    SelectIvexRows(ewbParts, db::Condition::Eq("[Component_Name]", name));
    return !ewbParts.IsEOF();
  };
  struct Row {
    std::string ivexPart, ivexPackage, qvPart;
    bool qvFound;
  };
  // The matches are copied out first, so the loop below does not depend on that set's position
  // while it works through the others.
  std::vector<Row> listed;
  for (matches.MoveFirst(); !matches.IsEOF(); matches.MoveNext())
    listed.push_back({matches.m_IVEX_part, matches.m_IVEX_Package, matches.m_QV_part, matches.m_QV_Found});

  for (const Row& row : listed) {
    bool found = lookUp(row.ivexPart);
    if (const std::size_t dash = row.ivexPart.find('-'); !found && dash != std::string::npos)
      found = lookUp(std::string(row.ivexPart).erase(dash, 1));
    if (!found) {
      SelectIvexRows(aliases, db::Condition::Eq("[PART]", row.ivexPart));
      // The first alias row alone is tried, after the direct name and the name without its dash
      // have failed.
      if (!aliases.IsEOF()) found = lookUp(aliases.m_ALIAS);
    }
    std::string manufacturer;
    if (row.qvFound && SeekByIndex(parts, "Device Name", row.qvPart) && !parts.IsEOF())
      manufacturer = ManufacturerIDtoName(parts.m_ManufacturerID);
    parts.CloseIfOpen();
    // "X" marks a part without an EWB counterpart. An empty layout means something else: the part
    // was found, but its package has no layout row.
    std::string ewbPart = "X", ewbPackage = "X", ewbLayout = "X";
    if (found) {
      ewbPart = ewbParts.m_Component_Name;
      ewbPackage = ewbParts.m_Package_Type;
      SelectIvexRows(layouts, db::Condition::Eq("[Standard_Package]", ewbPackage));
      ewbLayout = layouts.IsEOF() ? std::string() : layouts.m_EWB_Layout;
      layouts.CloseIfOpen();
    }
    // A second run replaces the part's row.
    common::CIvexEWBpartMatchSet earlier(results.GetDatabase());
    // Rows are replaced by part name alone. If two libraries hold the same part, the later match
    // keeps the result row, while both add to the package counts.
    DeleteRows(earlier, db::Condition::Eq("[IVEX part]", row.ivexPart));
    results.AddNew();
    results.m_IVEX_part = row.ivexPart;
    results.m_IVEX_Package = row.ivexPackage;
    results.m_QV_part = row.qvFound ? row.qvPart : std::string();
    results.m_QV_Manufacturer = manufacturer;
    results.m_EWB_part = ewbPart;
    results.m_EWB_package = ewbPackage;
    results.m_EWB_Layout_Package = ewbLayout;
    results.m_match = found;
    results.Update();
    if (found) RecordPackagePair(packages, ewbPackage, row.ivexPackage);
  }
  results.CloseIfOpen();
  results.m_filter = {};
  matches.CloseIfOpen();
  aliases.CloseIfOpen();
  aliases.m_filter = {};

  std::FILE* file = std::fopen(kPackageMapFileName, "wb");
  if (!file) return false;
  for (const auto& [key, entry] : packages) {
    // One line per pair, such as DIP14, SO16 and 1 with tabs between. The file is opened in binary
    // mode, so the line ending is spelled out.
    const std::string line = UpToDoubleUnderscore(key) + "\t" + UpToDoubleUnderscore(entry.ivexPackage) + "\t" +
                             std::to_string(entry.count) + "\r\n";
    std::fwrite(line.data(), 1, line.size(), file);
  }
  std::fclose(file);
  return true;
}

}  // namespace kettrin
