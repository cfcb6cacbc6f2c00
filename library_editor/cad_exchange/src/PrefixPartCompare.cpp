// The device / EWB component comparisons by name prefix, over the application's record sets.
#include "kettrin/PrefixPartCompare.h"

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

// Drops the last character, or returns empty once fewer than four are left. "7400" has 4 + 1 = 5
// and gives "740"; "740" has 3 + 1 = 4 and ends the search. The test also keeps size() - 1 from
// wrapping on an empty string.
std::string ShortenedPrefix(const std::string& prefix) {
  // The stored pattern carries a "*": 5 characters with it are 4 without.
  if (prefix.size() + 1 < 5) return {};
  return prefix.substr(0, prefix.size() - 1);
}

namespace {

// Clears the sort too, since the shared set may still carry one from another command.
void ReopenWhere(common::CRecordSetBase& set, db::Condition filter) {
  set.CloseIfOpen();
  set.m_filter = std::move(filter);
  set.m_sort.clear();
  set.Open();
}

// Empty fields keep their tab, so the columns stay aligned; no tab follows the last field.
std::string Tabbed(std::initializer_list<std::string> fields) {
  std::string line;
  bool first = true;
  for (const std::string& f : fields) {
    if (!first) line += '\t';
    line += f;
    first = false;
  }
  return line;
}

struct Device {
  std::string name, cat, mfr;
};

// The row holds category and manufacturer as ids, so both are looked up by name here, unlike the
// component's, which are stored as text.
Device CurrentDevice(const common::CParts& parts) {
  return {parts.m_Device_Name, CategoryIDtoName(parts.m_CategoryID), ManufacturerIDtoName(parts.m_ManufacturerID)};
}

struct Component {
  std::string name, cat, mfr;
};

Component CurrentComponent(const common::CEWBpartsSet& ewb) {
  return {ewb.m_Component_Name, ewb.m_Category, ewb.m_Manufacturer};
}

// An empty list or a file that can't be opened produces neither output nor message. Binary mode
// keeps the explicit "\r\n" from being expanded again on Windows.
void WriteFoundLog(const std::vector<std::string>& lines, const char* fileName, const char* message) {
  if (lines.empty()) return;
  std::FILE* file = std::fopen(fileName, "wb");
  if (!file) return;
  for (const std::string& line : lines) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputs("\r\n", file);
  }
  std::fclose(file);
  platform::Alert(message);
}

// Walks `outer` (all rows); for each, reopens `inner` on the rows whose `column` begins with the
// outer name, shortening it while nothing matches.
template <typename Outer, typename Inner, typename NameOf, typename OnMatch, typename OnMissing>
void CompareByPrefix(Outer& outer, Inner& inner, const char* column, NameOf nameOf, OnMatch onMatch,
                     OnMissing onMissing) {
  KettrinContext& app = KettrinContext::Get();
  ReopenWhere(inner, {});
  ReopenWhere(outer, {});
  // The stop flag is read once per outer row, so a row already started still reports its matches.
  for (outer.MoveFirst(); !outer.IsEOF() && !app.g_stopFlag; outer.MoveNext()) {
    const std::string name = nameOf(outer);
    std::string prefix = name;
    // Number of characters removed so far; 0 means the full name matched as a prefix.
    int taken = 0;
    for (;;) {
      // For outer "2N2222A" and inner "2N2222", the first pass finds nothing and the second, on
      // "2N2222", matches with taken at 1.
      ReopenWhere(inner, db::Condition::StartsWith(column, prefix));
      if (!inner.IsEOF()) {
        int n = 0;
        for (; !inner.IsEOF(); inner.MoveNext()) onMatch(taken, ++n);
        // The longest prefix with a match wins; shorter ones are not tried.
        break;
      }
      std::string shorter = ShortenedPrefix(prefix);
      if (shorter.empty()) {
        onMissing();
        break;
      }
      prefix = std::move(shorter);
      ++taken;
    }
  }
}

// Clears the shared lists only after the logs are written, so the next command starts with empty
// ones.
void Finish(std::vector<std::string>& found, const char* foundName, const char* foundMessage,
            const char* missingName, const char* missingMessage) {
  KettrinContext& app = KettrinContext::Get();
  WritePartLog(app.g_missingPartsList, missingName, missingMessage);
  WriteFoundLog(found, foundName, foundMessage);
  app.g_foundPartsList.clear();
  app.g_missingPartsList.clear();
}

}  // namespace

// Looks up each device among the components. A full-name match goes to the found list only, a
// shortened one to both lists, and a device without a match to the missing list with -1.
void CompareEwbParts() {
  KettrinContext& app = KettrinContext::Get();
  app.g_stopFlag = false;
  app.g_missingPartsList.clear();
  app.g_foundPartsList.clear();
  common::CParts& parts = *app.Sets().GetPartsSet();
  common::CEWBpartsSet& ewb = *app.Sets().GetEWBpartsSet();
  std::vector<std::string> found;
  // Filled by the name callback, which CompareByPrefix calls before the other two for each outer
  // row; both of them depend on that order.
  Device device;
  CompareByPrefix(
      parts, ewb, "[Component_Name]",
      [&](common::CParts& p) {
        device = CurrentDevice(p);
        return device.name;
      },
      [&](int i, int n) {
        // Valid because the callback runs before the inner set moves on.
        const Component c = CurrentComponent(ewb);
        found.push_back(Tabbed({device.name, std::to_string(i), device.cat, device.mfr, c.name, c.cat, c.mfr}));
        if (i > 0)
          app.g_missingPartsList.push_back(Tabbed({std::to_string(i), device.name, std::to_string(n), device.cat,
                                                   device.mfr, c.name, c.cat, c.mfr}));
      },
      [&] { app.g_missingPartsList.push_back(Tabbed({"-1", device.name, "0", device.cat, device.mfr})); });
  Finish(found, kFoundPartsLogName, kFoundPartsWritten, kMissingPartsLogName, kMissingPartsWritten);
}

// The same walk with the roles exchanged: components outside, devices inside. The running match
// number isn't written in this direction.
void CompareEwbPartsReverse() {
  KettrinContext& app = KettrinContext::Get();
  app.g_stopFlag = false;
  app.g_missingPartsList.clear();
  app.g_foundPartsList.clear();
  common::CParts& parts = *app.Sets().GetPartsSet();
  common::CEWBpartsSet& ewb = *app.Sets().GetEWBpartsSet();
  std::vector<std::string> found;
  Component component;
  CompareByPrefix(
      ewb, parts, "[Device Name]",
      [&](common::CEWBpartsSet& e) {
        component = CurrentComponent(e);
        return component.name;
      },
      [&](int i, int) {
        // Read afresh for each match, since the inner set stands on a different device each time.
        const Device d = CurrentDevice(parts);
        const Component& c = component;
        found.push_back(Tabbed({c.name, std::to_string(i), c.cat, c.mfr, d.name, d.cat, d.mfr}));
        if (i > 0)
          app.g_missingPartsList.push_back(Tabbed({std::to_string(i), c.name, c.cat, c.mfr, d.name, d.cat, d.mfr}));
      },
      [&] { app.g_missingPartsList.push_back(Tabbed({"-1", component.name, "0", component.cat, component.mfr})); });
  Finish(found, kFoundParts2LogName, kFoundParts2Written, kMissingParts2LogName, kMissingParts2Written);
}

}  // namespace kettrin
