#pragma once
// The automatic mapping of CADSTAR library parts onto parts of the parts database, without
// widgets: the indicators that make a two-pin part a capacitor or a resistor, the [Eagle Pin
// Map] rows of a pair (partner "cadstar"), the "cadstar" package alias, the package
// reconciliation with its questions, and the title search with its report lines.
//
//   CadstarPackageMatch match = MatchCadstarPackages(part, qvPart);   // may ask Yes/No
//   if (match.corresponds) good += CadstarGoodLine(part, qvPart);
//
// Questions go through platform::AskYesNo; the database work through the application's record
// sets (KettrinContext::Sets()). Database errors are passed on (platform::db::DbError); a pair's
// rows are replaced in one transaction.
#include <set>
#include <string>
#include <vector>

#include "kettrin/CadstarPart.h"

namespace skemora {
class CPackage;
class CPartTemplate;
}

namespace kettrin {

inline constexpr const char* kCadstarPartnerLanguage = "cadstar";
inline constexpr const char* kNeedCapacitorText = "Need to select a capacitor to map into.";
inline constexpr const char* kNeedResistorText = "Need to select a resistor to map into.";
inline constexpr const char* kAutoMapNoDatabaseText =
    "The database is not open yet.  To browse the parts database, firstOpen the database using 'Open "
    "Database...' in the File menu.";

enum class CadstarTwoPinKind { Capacitor, Resistor };

// What tells a kind: the symbol prefix, the description word, the stem, the electrical type
// prefix, the question of a single indicator ("%s" the part name) and the missing-choice text.
struct CadstarTwoPinTexts {
  const char* symbolPrefix;
  const char* descriptionWord;
  const char* stem;
  const char* elecTypePrefix;
  const char* question;
  const char* missingChoice;
};
const CadstarTwoPinTexts& TwoPinTexts(CadstarTwoPinKind kind);

// The indicators of a part of the kind: a symbol in confirmed counts 2 on its own; else a
// symbol of at least three characters beginning with the prefix (any case) 1; the description
// (lower case) holding the word 1; the "stm" attribute equal to the stem (any case) 1; the
// "elec_type" attribute (lower case) beginning with the prefix 1.
int CountTwoPinIndicators(CCadstarPart& part, CadstarTwoPinKind kind, const std::set<std::string>& confirmed);
// The question of a part with a single indicator.
std::string TwoPinQuestion(CCadstarPart& part, CadstarTwoPinKind kind);

// The title a part is listed and looked up by: the Value attribute or the part name, trimmed.
std::string CadstarTitle(CCadstarPart& part, bool useValue);

// One [Eagle Pin Map] row of a pair: the CADSTAR pin (name or number) and the suite model pin;
// both empty for the row of a part whose pins are not mapped.
struct CadstarPinRow {
  std::string cadstarPin;
  std::string qvPin;
};

// The pair's "cadstar" rows (rows of other partners stay) replaced by the rows given, in one
// transaction; every row carries the two part names, "cadstar" and the CADSTAR package, each
// column stored as a text. Both mapping dialogs write their rows through this.
void ReplaceCadstarPinMapRows(const std::string& cadstarPart, const std::string& qvPart,
                              const std::string& cadstarPackage, const std::vector<CadstarPinRow>& rows);

// Replaces the pair's "cadstar" rows (rows of other partners stay) by, first that applies:
// A. a model pin map and pins not assigned: a row per used pin n of a non-empty model pin
//    entry, [eagle pin name] its pin name, else n;
// B. pin names: a row per used pin n from 1 with the part pin whose package pin is the name,
//    else n (an empty name is looked up and written as n); not found: both pin columns empty;
// C. one row with both pin columns empty.
// Every row carries the two part names, "cadstar" and the CADSTAR package.
void WriteCadstarPinMapRows(skemora::CPartTemplate& qvPart, CCadstarPart& part);

// A "cadstar" alias of the CADSTAR package name on the package, unless it has one of that name.
void AddCadstarAliasOnce(skemora::CPackage& package, const std::string& cadstarPackage);
// The same on the suite part's package, named by the part's CADSTAR package; nothing without a
// package.
void AddCadstarPackageAlias(skemora::CPartTemplate& qvPart, CCadstarPart& part);

struct CadstarPackageMatch {
  bool corresponds = false;     // the mapping is good
  bool packagesMapped = false;  // the user agreed to map the two packages here
  bool needsPinMap = false;     // a package was assigned to the suite part: its pins want mapping
};
// Compares and reconciles the two packages (questions through AskYesNo), then sets the part's
// pin flag and pin names, writes the pair's rows when the packages correspond, and rewrites
// the part's *SPI, $Template and @model lines. A suite package without name is replaced in
// memory by the package the "cadstar" alias of the CADSTAR package names (none when no package
// has one).
CadstarPackageMatch MatchCadstarPackages(CCadstarPart& part, skemora::CPartTemplate& qvPart);

// The report lines (each ending "\r\n").
std::string CadstarSuitePackageText(CCadstarPart& part, const skemora::CPartTemplate& qvPart);
std::string CadstarGoodLine(CCadstarPart& part, const skemora::CPartTemplate& qvPart);
// No package (none, or an empty name), else needs pin mapping, else packages differ.
std::string CadstarNeedingLine(CCadstarPart& part, const skemora::CPartTemplate& qvPart, bool needsPinMap);

struct CadstarTitleReport {
  std::string good;
  std::string needing;
  std::string packages;
};
// Each part looked up by its title (as it stands, without a leading ".", without a leading
// "SN" when longer than three characters), then for a "74" or "54" title longer than three
// characters among the devices beginning with it until one corresponds; the packages matched
// and the lines added to the report. A title found neither way adds nothing.
CadstarTitleReport MapCadstarPartsByTitle(const std::vector<CCadstarPart*>& parts, bool useValueAsTitle);

}  // namespace kettrin
