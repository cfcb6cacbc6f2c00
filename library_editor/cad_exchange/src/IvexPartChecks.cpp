/*
 * Matches device names in the parts set against part names in the match set, in both directions,
 * and logs the hits and misses. MatchIvexPartsToParts walks the match rows and looks up devices by
 * a shortened name; MatchPartsToIvexParts walks the devices and looks up match rows by the full
 * device name. Both work on the record sets and part lists of the shared KettrinContext. They
 * reset its stop flag at the start and test it before each outer row, so a stopped run still logs
 * what it has collected.
 */
#include "kettrin/IvexPartChecks.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "common/PartsRecordSets.h"
#include "kettrin/IvexMaps.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/NameLookups.h"
#include "kettrin/PackageListImport.h"
#include "platform/DbCondition.h"
#include "platform/Messages.h"

namespace kettrin {

namespace db = platform::db;

namespace {

using LinePairs = std::vector<std::pair<std::string, std::string>>;

// "first\tsecond" lines after the title (none when empty); nothing when there are no lines or
// the file cannot be created. False when nothing was written.
bool WritePairLog(const std::string& fileName, const std::string& title, const LinePairs& lines,
                  bool single) {
  if (lines.empty()) return false;
  std::FILE* file = std::fopen(fileName.c_str(), "wb");
  if (!file) return false;
  auto put = [file](const std::string& text) { std::fwrite(text.data(), 1, text.size(), file); };
  if (!title.empty()) put(title + "\r\n");
  for (const auto& [first, second] : lines) put(single ? first + "\r\n" : first + "\t" + second + "\r\n");
  std::fclose(file);
  return true;
}

void ClearPartLists() {
  KettrinContext::Get().g_missingPartsList.clear();
  KettrinContext::Get().g_foundPartsList.clear();
}

}  // namespace

int MatchIvexPartsToParts() {
  KettrinContext& context = KettrinContext::Get();
  ClearPartLists();
  context.g_stopFlag = false;
  common::CParts& parts = *context.Sets().GetPartsSet();
  common::CMatchParts& matches = *context.Sets().GetMatchPartsSet();
  parts.CloseIfOpen();
  matches.CloseIfOpen();
  matches.m_filter = {};
  matches.Open();
  LinePairs found;
  for (; !matches.IsEOF() && !context.g_stopFlag; matches.MoveNext()) {
    // The suffix is dropped so that LM324N also finds LM324 and LM324D; a name with no digit among
    // its last four characters is searched whole.
    const std::string prefix = TrimPartSuffix(matches.m_part_name);
    const std::size_t patternLength = prefix.size() + 1;  // the pattern counts its "*"
    parts.CloseIfOpen();
    parts.m_filter = db::Condition::StartsWith("[Device Name]", prefix);
    parts.Open();
    bool qualified = false;
    for (; !parts.IsEOF(); parts.MoveNext()) {
      // At most five characters may follow the prefix. For LM324 patternLength is 6, so names of
      // 11 or more characters are passed over and do not count as a match.
      if (parts.m_Device_Name.size() >= patternLength + 5) continue;
      qualified = true;
      found.emplace_back(parts.m_Device_Name + "\t" + ManufacturerIDtoName(parts.m_ManufacturerID),
                         matches.m_part_name + "\t" + matches.m_library);
    }
    if (!qualified) context.g_missingPartsList.push_back(matches.m_part_name + "\t" + matches.m_library);
  }
  WritePartLog(context.g_missingPartsList, kMissingPartsLogName, kMissingPartsWritten);
  if (WritePairLog(kFoundPartsLogName, {}, found, false)) platform::Alert(kFoundPartsWritten);
  ClearPartLists();
  return 1;
}

int MatchPartsToIvexParts() {
  KettrinContext& context = KettrinContext::Get();
  ClearPartLists();
  context.g_stopFlag = false;
  common::CParts& parts = *context.Sets().GetPartsSet();
  common::CMatchParts& matches = *context.Sets().GetMatchPartsSet();
  parts.CloseIfOpen();
  parts.m_filter = {};
  matches.CloseIfOpen();
  parts.Open();
  LinePairs found;
  LinePairs missing;
  for (; !parts.IsEOF() && !context.g_stopFlag; parts.MoveNext()) {
    matches.CloseIfOpen();
    // Here the name is neither shortened nor held to a length limit, so one device can collect
    // many match rows.
    matches.m_filter = db::Condition::StartsWith("[part name]", parts.m_Device_Name);
    matches.Open();
    const std::string device = parts.m_Device_Name + "\t" + ManufacturerIDtoName(parts.m_ManufacturerID);
    bool any = false;
    for (; !matches.IsEOF(); matches.MoveNext()) {
      any = true;
      found.emplace_back(device, matches.m_part_name + "\t" + matches.m_library);
    }
    // The second half stays empty because the missing log is written with single set, which leaves
    // out the tab and the second text.
    if (!any) missing.emplace_back(device, std::string());
  }
  parts.CloseIfOpen();
  matches.CloseIfOpen();
  WritePairLog(kMissingParts2LogName, kMissingParts2Title, missing, true);
  WritePairLog(kFoundParts2LogName, {}, found, false);
  ClearPartLists();
  return 1;
}

}  // namespace kettrin
