/*
 * Builds Eagle library script text and resolves Eagle package names to packages in the database.
 * The header text carries settings, layers and power symbols, and the dummy package writer puts it
 * out ahead of its own pads. EagleScriptFile is an output stream whose buffer turns line ends into
 * CR LF on the way to disk. The name maps live in the shared KettrinContext with a built flag
 * each; BuildEaglePackageMap has to run before FindEaglePackage, which only reads the map.
 */
#include "kettrin/EagleLibraryScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "common/PartsRecordSets.h"
#include "kettrin/EagleScripts.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageStore.h"
#include "platform/DbCondition.h"
#include "platform/NumberText.h"
#include "platform/Text.h"

namespace kettrin {

namespace {

namespace db = platform::db;
using skemora::CPackage;

std::string TrimmedText(const std::string& text) { return std::string(platform::Trim(text)); }

// The array size of kLayers must match its entries: a larger size would add layers with number 0
// and a null name to the header loop.
struct Layer {
  int number;
  const char* name;
};

// Eagle's own order; layer 50 is left out and the inner routes 14 and 15 come before 2.
constexpr std::array<Layer, 57> kLayers{{
    {1, "Top"},        {16, "Bottom"},    {17, "Pads"},      {18, "Vias"},      {19, "Unrouted"},
    {20, "Dimension"}, {21, "tPlace"},    {22, "bPlace"},    {23, "tOrigins"},  {24, "bOrigins"},
    {25, "tNames"},    {26, "bNames"},    {27, "tValues"},   {28, "bValues"},   {29, "tStop"},
    {30, "bStop"},     {31, "tCream"},    {32, "bCream"},    {33, "tFinish"},   {34, "bFinish"},
    {35, "tGlue"},     {36, "bGlue"},     {37, "tTest"},     {38, "bTest"},     {39, "tKeepout"},
    {40, "bKeepout"},  {41, "tRestrict"}, {42, "bRestrict"}, {43, "vRestrict"}, {44, "Drills"},
    {45, "Holes"},     {46, "Milling"},   {47, "Measures"},  {48, "Document"},  {49, "Reference"},
    {51, "tDocu"},     {52, "bDocu"},     {91, "Nets"},      {92, "Busses"},    {93, "Pins"},
    {94, "Symbols"},   {95, "Names"},     {96, "Values"},    {14, "Route14"},   {15, "Route15"},
    {2, "Route2"},     {3, "Route3"},     {4, "Route4"},     {5, "Route5"},     {6, "Route6"},
    {7, "Route7"},     {8, "Route8"},     {9, "Route9"},     {10, "Route10"},   {11, "Route11"},
    {12, "Route12"},   {13, "Route13"},
}};

struct PowerSymbol {
  const char* symbol;
  const char* top;
  const char* bottom;
};
constexpr std::array<PowerSymbol, 3> kPowerSymbols{{
    {"digpwr_common", "vcc", "gnd"},
    {"digvssvdd_common", "vss", "vdd"},
    {"opamp_common", "+vs", "-vs"},
}};

// An unformatted write, so width or fill settings on the stream can't alter the script.
void Put(std::ostream& file, const std::string& text) {
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool BeginsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A later package takes a key only for a prefix it has and the mapped one lacks.
bool TakesOver(const std::string& later, const std::string& mapped) {
  // With "SO8" mapped, "DIP8" takes over but "SO14" does not. With "DIP8" mapped, "SO8" takes over
  // in turn: the prefixes have no ranking, so record order matters.
  for (const char* prefix : {"DIP", "SO", "TO"})
    if (BeginsWith(later, prefix) && !BeginsWith(mapped, prefix)) return true;
  return false;
}

void MapKey(std::map<std::string, std::string>& map, const std::string& key, const std::string& package) {
  const auto found = map.find(key);
  if (found == map.end())
    map.emplace(key, package);
  else if (TakesOver(package, found->second))
    found->second = package;
}

// The sets are shared through the context, so a filter or sort left by an earlier use must be
// replaced before Open runs the new selection.
void Reselect(common::CRecordSetBase& set, db::Condition where) {
  set.CloseIfOpen();
  set.m_filter = std::move(where);
  set.m_sort.clear();
  set.Open();
}

}  // namespace

EagleScriptFile::CrLfBuffer::CrLfBuffer(const std::string& path) {
  // Binary mode keeps the runtime from translating line ends as well, which on Windows would
  // double the CR.
  file_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
}

void EagleScriptFile::CrLfBuffer::Close() {
  if (file_.is_open()) file_.close();
}

EagleScriptFile::CrLfBuffer::int_type EagleScriptFile::CrLfBuffer::overflow(int_type c) {
  // An eof argument carries no character to write; not_eof reports success.
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  if (!file_.is_open()) return traits_type::eof();
  const char ch = traits_type::to_char_type(c);
  // "a\nb" gains a CR before the LF, while "a\r\nb" passes unchanged because afterCr_ is set, even
  // when the CR and LF come in separate writes.
  if (ch == '\n' && !afterCr_ && traits_type::eq_int_type(file_.sputc('\r'), traits_type::eof()))
    return traits_type::eof();
  if (traits_type::eq_int_type(file_.sputc(ch), traits_type::eof())) return traits_type::eof();
  afterCr_ = ch == '\r';
  return c;
}

int EagleScriptFile::CrLfBuffer::sync() { return file_.is_open() ? file_.pubsync() : -1; }

// The base class is constructed before buffer_, so it starts with no buffer. Attaching one through
// rdbuf clears the stream state, so badbit for a failed open must be set afterwards.
EagleScriptFile::EagleScriptFile(const std::string& path) : std::ostream(nullptr), buffer_(path) {
  rdbuf(&buffer_);
  if (!buffer_.IsOpen()) setstate(std::ios::badbit);
}

void EagleScriptFile::Close() {
  // Flushing has to come first: once the file is closed, sync returns -1 and the flush would fail.
  flush();
  buffer_.Close();
}

// Returns the text without writing it. Pins sit 7.62 above and below the origin, in the millimetre
// grid set by the header, and layer 95 is the header's "Names" layer.
std::string WriteEaglePowerSymbol(const std::string& symbol, const std::string& topPin, const std::string& bottomPin) {
  std::string text = "Edit " + symbol + ".sym;\n";
  text += "Pin '" + topPin + "' Pwr None Middle R270 Pad 0 (0 7.62);\n";
  text += "Pin '" + bottomPin + "' Pwr None Middle R90 Pad 0 (0 -7.62);\n";
  text += "Layer 95;\nChange Size 1.778;\nChange Ratio 8;\nText '>NAME' R0 (-0.635 -0.635);\n";
  text += "Layer 95;\nChange Size 1.27;\nChange Ratio 8;\nText '" + topPin + "' R90 (1.905 2.54);\n";
  text += "Layer 95;\nChange Size 1.27;\nChange Ratio 8;\nText '" + bottomPin + "' R90 (1.905 -5.842);\n";
  return text;
}

// Order matters: the grid and layer definitions must precede the symbols, whose coordinates and
// layer numbers rely on them.
std::string EagleScriptHeaderText() {
  std::string text =
      "# Library script\n# \n# Exported from Zantrax A/D v4 Parts Database on  5/17/2002\n# \n"
      "# Written by Kettrin, the Zantrax device library editor\n# \n"
      "Set Wire_Bend 2;\n# Grid changed to 'mm' to avoid loss of precision!\nGrid mm;\n";
  for (const Layer& layer : kLayers) text += platform::FormatC("Layer %3d %s;\n", layer.number, layer.name);
  // A backslash before a real line end reaches the script as a continuation, while the escaped
  // backslash and n stay as two literal characters.
  text +=
      "Description '\\\n"
      "<b>All Devices from Zantrax parts library</b><p>\\n\\\n"
      "<author>Created by Kettrin, the Zantrax device library editor</author>';\n\n";
  for (const PowerSymbol& power : kPowerSymbols) text += WriteEaglePowerSymbol(power.symbol, power.top, power.bottom);
  return text;
}

void WriteEagleScriptHeader(std::ostream& file) { Put(file, EagleScriptHeaderText()); }

void WriteEagleDummyPackages(std::ostream& file, int count) {
  // The header is included here, so a caller that also writes it would get it twice.
  WriteEagleScriptHeader(file);
  count = std::max(count, kEagleDummyPackageCount);
  // Package dummy_n gets n pads, numbered from 0: dummy_0 has none, and dummy_3 has pads at 0.00,
  // -2.54 and -5.08. The highest pad count is therefore count - 1.
  for (int n = 0; n < count; ++n) {
    Put(file, "\n");
    Put(file, platform::FormatC("Edit dummy_%d.pac;\n", n));
    // + 0.0 turns the first pad's -0 into 0.
    for (int j = 0; j < n; ++j) Put(file, platform::FormatC("Pad '%d' Octagon 1.6002 (0 %.2f);\n", j, j * -2.54 + 0.0));
  }
  Put(file, "\n");
}

void BuildEaglePackageMap() {
  KettrinContext& context = KettrinContext::Get();
  // Later calls return at once, so package changes don't show up in the map until
  // RebuildEaglePackageMap clears the flag.
  if (context.eaglePackageMapBuilt) return;
  context.eaglePackageMapBuilt = true;
  auto& map = context.eaglePackageMap;
  map.clear();
  common::CPackageNewSet& set = *context.Sets().GetPackageSet();
  Reselect(set, {});
  for (; !set.IsEOF(); set.MoveNext()) {
    CPackage package;
    RestoreFromRecord(package, set);
    const std::string name = TrimmedText(package.m_name);
    for (const auto& alias : package.Aliases()) {
      if (!alias || alias->m_pcbLanguage != "Eagle") continue;
      // Two keys per alias: the one with the library gives an exact match, and the bare alias is
      // the fallback in FindEaglePackage. Equal aliases from different libraries compete for the
      // bare key under MapKey's rule.
      MapKey(map, MakeEagleKey(alias->m_alias, alias->m_pcbLibrary), name);
      MapKey(map, alias->m_alias, name);
    }
  }
  set.CloseIfOpen();
}

void RebuildEaglePackageMap() {
  KettrinContext::Get().eaglePackageMapBuilt = false;
  BuildEaglePackageMap();
}

void BuildCadstarAliasMap() {
  KettrinContext& context = KettrinContext::Get();
  if (context.cadstarAliasMapBuilt) return;
  context.cadstarAliasMapBuilt = true;
  auto& map = context.cadstarAliasMap;
  map.clear();
  struct Row {
    std::string alias;
    std::int64_t packageID;
  };
  // The alias rows are copied out first, so that set is closed before the package lookups, one
  // query per row, begin.
  std::vector<Row> rows;
  common::CPackageAliasSet& aliases = *context.Sets().GetPackageAliasSet();
  Reselect(aliases, db::Condition::Eq("PCB_Language", std::string("cadstar")));
  for (; !aliases.IsEOF(); aliases.MoveNext()) rows.push_back({aliases.m_Alias, aliases.m_packageID});
  aliases.CloseIfOpen();
  common::CPackageNewSet& packages = *context.Sets().GetPackageSet();
  for (const Row& row : rows) {
    Reselect(packages, db::Condition::Eq("id", row.packageID));
    // An alias whose package no longer exists stays in the map with an empty name.
    const std::string value = packages.IsEOF() ? std::string() : TrimmedText(packages.m_Name);
    // For a repeated alias, emplace keeps the first row's value.
    map.emplace(row.alias, value);
  }
}

// The caller owns the result. Null means that no key matched, the mapped name was blank or the
// package could not be loaded; each case adds one entry to the error log.
std::unique_ptr<CPackage> FindEaglePackage(const std::string& name, const std::string& library) {
  KettrinContext& context = KettrinContext::Get();
  const auto& map = context.eaglePackageMap;
  auto found = map.find(MakeEagleKey(name, library));
  if (found == map.end()) found = map.find(name);
  const std::string value = found == map.end() ? std::string() : TrimmedText(found->second);
  if (!value.empty()) {
    auto package = std::make_unique<CPackage>();
    if (RestoreDB(*package, value) && package->m_dbID >= 0) return package;
  }
  // The last argument is the mapped name, which tells a failed load from a missing mapping, where
  // it is empty.
  context.g_errorLog.push_back(
      platform::FormatC(kEaglePackageNotFoundFormat, name.c_str(), library.c_str(), value.c_str()));
  return nullptr;
}

}  // namespace kettrin
