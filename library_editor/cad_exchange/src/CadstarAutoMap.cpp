// The automatic CADSTAR mapping without widgets: indicators, pin map rows, package alias and
// reconciliation, the title search and its report.
#include "kettrin/CadstarAutoMap.h"

#include <memory>
#include <string>
#include <vector>

#include "common/PartSets.h"
#include "common/PartnerRows.h"
#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "platform/Database.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {

namespace {

namespace db = platform::db;

// The description word and the electrical type prefix are in lower case because
// CountTwoPinIndicators lowers the part's texts before it searches them; a capital here would
// match nothing.
constexpr CadstarTwoPinTexts kCapacitorTexts{"cap", "cap", "C", "cap", "Part %s.  1 Indicator.  Is it a capacitor?",
                                             kNeedCapacitorText};
constexpr CadstarTwoPinTexts kResistorTexts{"res", "res", "R", "res", "Part %s.  1 Indicator.  Is it a resistor?",
                                            kNeedResistorText};

std::string AutoMapTrimmed(const std::string& text) { return std::string(platform::Trim(text)); }

// Null when the part has no package or one of another class, so callers test the result before
// use.
skemora::CPackage* PackageOf(const skemora::CPartTemplate& part) {
  return dynamic_cast<skemora::CPackage*>(part.GetPackage());
}

std::string CadstarPackageOf(CCadstarPart& part) {
  int index = -1;
  return part.GetPackage(index);
}

// "%s" replaced by each argument in turn, the rest of the format as it stands.
std::string FillFormat(const char* format, std::initializer_list<std::string> args) {
  // Argument text is appended without being scanned again, so a "%s" inside a part name stays as
  // it is. Placeholders left over when the arguments run out are copied literally.
  std::string out;
  auto next = args.begin();
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && p[1] == 's' && next != args.end()) {
      out += *next++;
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

// Takes the rows from the first source that applies: the model pin map unless the pins count as
// assigned, then the pin names looked up as pads of the part, else one empty row. The index n is
// the pin number. With pin 1 used, model pin "IN" and CADSTAR name "A" the row is {"A", "IN"};
// without the name it is {"1", "IN"}.
std::vector<CadstarPinRow> PinRowsOf(skemora::CPartTemplate& qvPart, CCadstarPart& part) {
  std::vector<CadstarPinRow> rows;
  // Both lookups check their range because the used flags and the names are tables of their own
  // and may be shorter than the one being walked.
  auto used = [&](std::size_t n) { return n < part.m_pinUsed.size() && part.m_pinUsed[n] != 0; };
  auto pinName = [&](std::size_t n) { return n < part.m_pinNames.size() ? part.m_pinNames[n] : std::string(); };
  if (!part.m_modelPinMap.empty() && !part.m_bPinsAssigned) {
    for (std::size_t n = 0; n < part.m_modelPinMap.size(); ++n) {
      // A pin without model pin gets no row: it maps nothing.
      if (!used(n) || part.m_modelPinMap[n].empty()) continue;
      const std::string name = pinName(n);
      rows.push_back({name.empty() ? std::to_string(n) : name, part.m_modelPinMap[n]});
    }
  } else if (!part.m_pinNames.empty()) {
    for (std::size_t n = 1; n < part.m_pinNames.size(); ++n) {
      if (!used(n)) continue;
      const std::string number = std::to_string(n);
      const std::string& name = part.m_pinNames[n];
      // An empty name would find a part pin without package pin; the pin's number stands for it.
      const std::string& cadstarPin = name.empty() ? number : name;
      // The CADSTAR pin name is tried as a pad first, then the pin's number. A used pin that
      // neither finds still adds an empty row, which ApplyStoredMapping later skips.
      skemora::CPartPin* pin = qvPart.FindPartPinByPad(cadstarPin);
      if (!pin) pin = qvPart.FindPartPinByPad(number);
      if (pin)
        rows.push_back({cadstarPin, pin->m_modelPinName});
      else
        rows.push_back({});
    }
  } else {
    // One empty row still records the pair of parts. The stored mapping is found by CADSTAR part
    // name, so the mapped part can be read back although no pin is known.
    rows.push_back({});
  }
  return rows;
}

bool OneOf(const std::string& title, const char* a, const char* b) {
  return title.rfind(a, 0) == 0 || title.rfind(b, 0) == 0;
}

}  // namespace

const CadstarTwoPinTexts& TwoPinTexts(CadstarTwoPinKind kind) {
  return kind == CadstarTwoPinKind::Capacitor ? kCapacitorTexts : kResistorTexts;
}

// A symbol the user has confirmed counts as two indicators at once, otherwise its prefix gives at
// most one; description, stem and electrical type add one each. A symbol "CAP1" with the
// description "Ceramic Cap" gives 2 for a capacitor. A symbol name of fewer than three characters
// does not count by its prefix.
int CountTwoPinIndicators(CCadstarPart& part, CadstarTwoPinKind kind, const std::set<std::string>& confirmed) {
  const CadstarTwoPinTexts& texts = TwoPinTexts(kind);
  int index = -1;
  int count = 0;
  const std::string symbol = part.GetSymbolName(index);
  if (confirmed.count(symbol))
    count = 2;
  else if (symbol.size() >= 3 && platform::IStartsWith(symbol, texts.symbolPrefix))
    ++count;
  const std::string description = platform::AsciiLower(part.GetDescription());
  if (!description.empty() && description.find(texts.descriptionWord) != std::string::npos) ++count;
  const std::string stem = part.GetAttribute("stm", index);
  if (!stem.empty() && platform::IEquals(stem, texts.stem)) ++count;
  const std::string elecType = platform::AsciiLower(part.GetAttribute("elec_type", index));
  if (!elecType.empty() && elecType.rfind(texts.elecTypePrefix, 0) == 0) ++count;
  return count;
}

std::string TwoPinQuestion(CCadstarPart& part, CadstarTwoPinKind kind) {
  return FillFormat(TwoPinTexts(kind).question, {part.GetPartName()});
}

std::string CadstarTitle(CCadstarPart& part, bool useValue) {
  int index = -1;
  return AutoMapTrimmed(useValue ? part.GetValue(index) : part.GetPartName());
}

// Old rows are deleted and new ones added in one transaction, with the commit reached after the
// last update. An empty row list therefore just removes the pair's mapping. Without an open
// database nothing happens.
void ReplaceCadstarPinMapRows(const std::string& cadstarPart, const std::string& qvPart,
                              const std::string& cadstarPackage, const std::vector<CadstarPinRow>& rows) {
  common::CEaglePartPinMapSet& set = *KettrinContext::Get().Sets().GetEaglePartPinMapSet();
  if (!set.GetDatabase()) return;
  // Must be declared before the closer: locals are destroyed in reverse order, so the set is
  // closed while the transaction object still exists.
  db::Transaction transaction(*set.GetDatabase());
  // Closed before the transaction ends, also when a step throws.
  struct SetCloser {
    common::CEaglePartPinMapSet& set;
    ~SetCloser() {
      // The set belongs to the context and is used by other functions, so neither an open cursor
      // nor this pair's filter is left behind.
      set.CloseIfOpen();
      set.m_filter = {};
    }
  } closer{set};
  set.CloseIfOpen();
  // All three conditions are needed: rows that map the same CADSTAR part to another part, and rows
  // of other partners, have to survive the delete loop.
  set.m_filter = db::Condition::Eq("[eagle part name]", cadstarPart) && db::Condition::Eq("[qv part name]", qvPart) &&
                 common::PartnerRows(common::kCadstarPartner);
  set.m_sort.clear();
  set.Open();
  for (; !set.IsEOF(); set.MoveNext()) set.Delete();
  const std::string partner = common::kCadstarPartner;
  for (const CadstarPinRow& row : rows) {
    set.AddNew();
    set.m_eagle_part_name = cadstarPart;
    set.m_qv_part_name = qvPart;
    set.m_eagle_pin_name = row.cadstarPin;
    set.m_qv_pin_name = row.qvPin;
    set.m_partner_name = partner;
    set.m_partner_package = cadstarPackage;
    // Set as values too, so that an empty text is stored as a text rather than null.
    for (const auto& [column, text] : {std::pair<const char*, const std::string*>{"[eagle part name]", &cadstarPart},
                                       {"[qv part name]", &qvPart},
                                       {"[eagle pin name]", &row.cadstarPin},
                                       {"[qv pin name]", &row.qvPin},
                                       {"[partner_name]", &partner},
                                       {"[partner_package]", &cadstarPackage}})
      set.SetFieldValue(column, db::Value(*text));
    set.Update();
  }
  set.CloseIfOpen();
  transaction.Commit();
}

// The rows depend on m_bPinsAssigned and on the pin names, so both have to be settled before this
// call, as MatchCadstarPackages does.
void WriteCadstarPinMapRows(skemora::CPartTemplate& qvPart, CCadstarPart& part) {
  ReplaceCadstarPinMapRows(part.GetPartName(), qvPart.deviceName, CadstarPackageOf(part), PinRowsOf(qvPart, part));
}

void AddCadstarAliasOnce(skemora::CPackage& package, const std::string& cadstarPackage) {
  // A second call with the same name changes nothing. The alias is added to the package in memory;
  // storing it is left to the caller.
  if (package.FindAlias(kCadstarPartnerLanguage, cadstarPackage)) return;
  auto alias = std::make_shared<skemora::CPackageAlias>();
  alias->m_pcbLanguage = kCadstarPartnerLanguage;
  alias->m_alias = cadstarPackage;
  package.AddAlias(std::move(alias));
}

void AddCadstarPackageAlias(skemora::CPartTemplate& qvPart, CCadstarPart& part) {
  if (skemora::CPackage* package = PackageOf(qvPart)) AddCadstarAliasOnce(*package, CadstarPackageOf(part));
}

// Three cases: the package already has the alias, the package is named but lacks it (the user may
// link the two), or the part has no named package and one is looked up by alias. The first and an
// accepted second set corresponds, and with it the pin rows are written. An accepted third sets
// needsPinMap instead. Without a CADSTAR package or a package object no question is asked.
CadstarPackageMatch MatchCadstarPackages(CCadstarPart& part, skemora::CPartTemplate& qvPart) {
  CadstarPackageMatch match;
  const std::string cadstarPackage = CadstarPackageOf(part);
  skemora::CPackage* package = PackageOf(qvPart);
  if (!cadstarPackage.empty() && package) {
    if (package->FindAlias(kCadstarPartnerLanguage, cadstarPackage)) {
      match.corresponds = true;
    } else if (!package->GetName().empty()) {
      const std::string question =
          FillFormat("Zantrax Part %s \thas zx package:%s\nCadstar Part %s \thas C* package %s\nDo you want to "
                     "map these packages?",
                     {qvPart.deviceName, package->GetName(), part.GetPartName(), cadstarPackage});
      if (platform::AskYesNo(question)) {
        match.packagesMapped = true;
        match.corresponds = true;
        AddCadstarPackageAlias(qvPart, part);
        // The package is stored, not the part, because the alias just added is the package's own
        // data.
        int mode = kPackageEditExisting;
        StoreDB(*package, mode);
      }
    } else {
      std::unique_ptr<skemora::CPackage> found = FindByAlias(kCadstarPartnerLanguage, cadstarPackage);
      const bool haveFound = found != nullptr;
      // The name is copied before release() gives the pointer away, since the question and the
      // part's packageName still need it.
      const std::string foundName = haveFound ? found->GetName() : std::string();
      qvPart.packageName = foundName;
      // The restored part takes the found package before the user answers; a Yes decides about the
      // alias and the store. After a No the part in memory still carries the package, so
      // CadstarNeedingLine sees its name. When nothing was found, name and package are both
      // cleared.
      qvPart.SetPackage(found.release());
      if (haveFound) {
        const std::string question =
            FillFormat("Zantrax Part %s \thas zx package:NULL\nCadstar Part %s \thas C* package %s\nEquivalent "
                       "Zantrax package is: %s\nDo you want to assign this package to the Zantrax part?",
                       {qvPart.deviceName, part.GetPartName(), cadstarPackage, foundName});
        if (platform::AskYesNo(question)) {
          AddCadstarPackageAlias(qvPart, part);
          int mode = kPartEditExisting;
          StoreDB(qvPart, *KettrinContext::Get().Sets().GetPartsSet(), mode);
          match.needsPinMap = true;
        }
      } else {
        // This box informs only: its answer is not used and the match stays unset.
        platform::AskYesNo(
            FillFormat("Zantrax Part %s \thas zx package:NULL\nCadstar Part %s \thas C* package %s\nNo Equivalent "
                       "Zantrax package\nYou must create this package in Zantrax and assign it to the Zantrax part, "
                       "but after we are done.  See the list of 'bad' parts.",
                       {qvPart.deviceName, part.GetPartName(), cadstarPackage}));
      }
    }
  }
  // An assigned part makes PinRowsOf pass over the model pin map and use the pin names. If the
  // block has a pin names text, the names are read again and the flag is taken back, so a filled
  // model pin map is preferred after all. Both steps have to come before the rows are written.
  if (match.corresponds) part.m_bPinsAssigned = true;
  int index = -1;
  if (!part.GetPinNamesText(index).empty()) {
    part.ReadPinNames();
    part.m_bPinsAssigned = false;
  }
  if (match.corresponds) WriteCadstarPinMapRows(qvPart, part);
  // The lines are rewritten whatever the outcome of the match. They come after the pin map rows
  // because WriteSpiLine reads the model name through the stored mapping.
  part.WriteSpiLine();
  part.WriteTemplateLine();
  std::string model = part.GetModelName(index);
  // One pair of surrounding quotes is removed because SetAttribute adds its own: "LM324" with
  // quotes becomes @model ("LM324") and not a doubly quoted text. The size test keeps a lone quote
  // from being taken as a pair.
  if (model.size() >= 2 && model.front() == '"' && model.back() == '"') model = model.substr(1, model.size() - 2);
  part.SetAttribute("@", "model", model, index);
  return match;
}

// The first text that is not empty wins: the name of the part's package, then the context's alias
// table entry for the CADSTAR package, then the block's own footprint line.
std::string CadstarSuitePackageText(CCadstarPart& part, const skemora::CPartTemplate& qvPart) {
  const skemora::CPackage* package = PackageOf(qvPart);
  if (package && !package->GetName().empty()) return package->GetName();
  const auto& aliases = KettrinContext::Get().cadstarAliasMap;
  if (auto it = aliases.find(CadstarPackageOf(part)); it != aliases.end() && !it->second.empty()) return it->second;
  int index = -1;
  return part.GetQvFootprintLine(index);
}

std::string CadstarGoodLine(CCadstarPart& part, const skemora::CPartTemplate& qvPart) {
  return qvPart.deviceName + "\t" + CadstarPackageOf(part) + "\t" + CadstarSuitePackageText(part, qvPart) +
         "\tGood mapping\r\n";
}

// The order of the tests matters: a part without a named package is reported as such even if it
// needs a pin map. The pin mapping line has one field less than the others, as it leaves out the
// CADSTAR package.
std::string CadstarNeedingLine(CCadstarPart& part, const skemora::CPartTemplate& qvPart, bool needsPinMap) {
  const skemora::CPackage* package = PackageOf(qvPart);
  const std::string suitePackage = CadstarSuitePackageText(part, qvPart);
  if (!package || package->GetName().empty())
    return qvPart.deviceName + "\t" + CadstarPackageOf(part) + "\t" + suitePackage + "\tNO PACKAGE\r\n";
  if (needsPinMap) return qvPart.deviceName + "\t" + suitePackage + "\tNEEDS PIN MAPPING\r\n";
  return qvPart.deviceName + "\t" + CadstarPackageOf(part) + "\t" + suitePackage + "\tPACKAGES DON'T CORRESPOND\r\n";
}

// Tries the title as it stands, then without a leading ".", then without "SN", each step working
// on what the one before left: ".SN7400" becomes "SN7400" and then "7400". A title still not found
// but longer than three characters and beginning with 74 or 54 is taken as a prefix of device
// names. Other unknown titles leave no line in the report.
CadstarTitleReport MapCadstarPartsByTitle(const std::vector<CCadstarPart*>& parts, bool useValueAsTitle) {
  CadstarTitleReport report;
  KettrinContext& context = KettrinContext::Get();
  if (!context.GetDatabase()) return report;
  // The name and prefix searches run on a set of their own, apart from the shared one that
  // matching stores through.
  common::CParts own(context.GetDatabase());
  common::CParts& shared = *context.Sets().GetPartsSet();
  for (CCadstarPart* part : parts) {
    if (!part) continue;
    std::string title = CadstarTitle(*part, useValueAsTitle);
    skemora::CPartTemplate qvPart;
    bool found = RestoreByName(qvPart, own, title, true);
    if (!found && !title.empty() && title.front() == '.') {
      title.erase(0, 1);
      found = RestoreByName(qvPart, own, title, true);
    }
    // More than three characters are required so that at least two remain once "SN" is gone.
    if (!found && title.size() > 3 && platform::IStartsWith(title, "SN")) {
      title.erase(0, 2);
      found = RestoreByName(qvPart, own, title, true);
    }
    if (!found) {
      if (title.size() <= 3 || !OneOf(title, "74", "54")) continue;
      // The candidates' ids first: matching them stores through the shared sets.
      own.CloseIfOpen();
      own.m_filter = db::Condition::StartsWith("[Device Name]", title);
      own.m_sort.clear();
      own.Open();
      std::vector<std::int64_t> candidates;
      for (; !own.IsEOF(); own.MoveNext()) candidates.push_back(own.m_id);
      own.CloseIfOpen();
      // The same set looks up the next part, so this prefix filter must not stay on it.
      own.m_filter = {};
      std::unique_ptr<skemora::CPartTemplate> last;
      CadstarPackageMatch lastMatch;
      bool good = false;
      for (std::int64_t id : candidates) {
        // Each candidate is matched in turn and may bring up a question; the first that
        // corresponds ends the search. The last one tried is kept outside the loop because, if
        // none corresponds, it alone supplies the line for the needing list.
        last = std::make_unique<skemora::CPartTemplate>();
        RestoreDB(*last, shared, id, true, true);
        lastMatch = MatchCadstarPackages(*part, *last);
        if (lastMatch.corresponds) {
          report.good += CadstarGoodLine(*part, *last);
          if (lastMatch.packagesMapped) report.packages += CadstarGoodLine(*part, *last);
          good = true;
          break;
        }
      }
      if (!good && last) report.needing += CadstarNeedingLine(*part, *last, lastMatch.needsPinMap);
      continue;
    }
    // A part found by name gives exactly one line, good or needing. If the user linked the
    // packages during this run, the good line is repeated in the packages list.
    const CadstarPackageMatch match = MatchCadstarPackages(*part, qvPart);
    if (match.corresponds)
      report.good += CadstarGoodLine(*part, qvPart);
    else
      report.needing += CadstarNeedingLine(*part, qvPart, match.needsPinMap);
    if (match.packagesMapped) report.packages += CadstarGoodLine(*part, qvPart);
  }
  return report;
}

}  // namespace kettrin
