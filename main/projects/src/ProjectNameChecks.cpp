// The project's name checks: the part, net and digital net names of all its schematics,
// with each schematic's suffix applied, rebuilt into the project's maps, and the collisions
// between schematics reported. Every key is lower-cased: the engine reads names without
// regard to case, so names that differ only in case collide there.
#include <functional>

#include "platform/Text.h"
#include "zantrax/projects/AppServices.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/TextDoc.h"

namespace zantrax {

namespace {

// The three fields are the name, the schematic being scanned and the schematic that had the name
// first. Report passes them in this order, so every format must keep it.
constexpr const char* kPartShort = "Duplicate part name: \t%s\t in schematics \t%s\t and \t%s";
constexpr const char* kPartHint =
    "Duplicate part name: \t%s\t in schematics \t%s\t and \t%s.  Use 'File|Set Node and Part "
    "Suffix' to set unique suffixes for the schematics.";
constexpr const char* kNetShort = "Duplicate net name: \t%s\t in schematics \t%s\t and \t%s";
constexpr const char* kNetHint =
    "Duplicate net name: \t%s\t in schematics \t%s\t and \t%s.  Use [File menu] [Set Node and "
    "Part Suffix] to set unique suffixes for the schematics.";
constexpr const char* kDigitalNet =
    "Duplicate digital net name: \t%s\t in schematics \t%s\t and \t%s.  Use [File menu] [Set "
    "Node and Part Suffix] to set unique suffixes for the schematics.";

std::string Lower(std::string_view text) { return platform::AsciiLower(text); }

// A null schematic gives an empty title, which keeps the %s fields in Report valid.
std::string TitleOf(const CCktDoc* doc) {
  return doc ? std::string(doc->GetTitle()) : std::string();
}

// Appends one report to the joined reports of a check.
void Report(CString& reports, const char* format, std::string_view name, const CCktDoc* scanned,
            const CCktDoc* first) {
  CString line;
  line.Format(format, std::string(name).c_str(), TitleOf(scanned).c_str(), TitleOf(first).c_str());
  // The line break goes between reports only, so the joined text neither starts nor ends with one.
  if (!reports.empty()) reports += "\n";
  reports += line;
}

// Two grounds may share a name, and so may two named net parts, but a ground and a named net part
// with the same name still clash.
bool SameExemptType(int a, int b) {
  return (a == kGroundType && b == kGroundType) ||
         (a == kNamedNetPartType && b == kNamedNetPartType);
}

// The look-up is exact, so the key must already be lower-cased.
bool IsNamedNetPart(const CCktDoc& schematic, const std::string& key) {
  auto it = schematic.m_partRefs.find(key);
  return it != schematic.m_partRefs.end() && it->second.m_type == kNamedNetPartType;
}

// name, then name_1, name_2, ... until taken() refuses it.
CString FirstUnused(std::string_view name, const std::function<bool(const std::string&)>& taken) {
  // The number is added to the original name each time: with "R1" and "R1_1" taken the result is
  // "R1_2", not "R1_1_1".
  CString candidate(name);
  for (int i = 1; taken(candidate); ++i) candidate.Format("%s_%d", std::string(name).c_str(), i);
  return candidate;
}

}  // namespace

CString CCircuitProject::FindDuplicatePartNames() {
  CString reports;
  ClearPartRefs();
  for (CCktDoc* schematic : m_schematics) {
    // The refresh comes before the loop because the loop walks the list that it renews.
    schematic->RefreshPartList();
    for (const auto& [schematicKey, part] : schematic->m_partRefs) {
      // A part "R1" in a schematic with suffix "_A" gets the key "r1_a". The first schematic
      // scanned keeps the entry; later ones are reported against it.
      std::string key = Lower(part.m_refName + schematic->m_nameSuffix);
      auto it = m_partRefs.find(key);
      if (it == m_partRefs.end()) {
        m_partRefs.emplace(key, part);
      } else if (!SameExemptType(it->second.m_type, part.m_type)) {
        Report(reports, kPartShort, key, schematic, it->second.m_schematic);
      }
    }
  }
  return reports;
}

// Reads the schematics' part lists as they stand, without refreshing them, and reports with the
// longer hint text.
CString CCircuitProject::CheckDuplicatePartNames() {
  CString reports;
  ClearPartRefs();
  for (CCktDoc* schematic : m_schematics) {
    for (const auto& [schematicKey, part] : schematic->m_partRefs) {
      // Grounds and named net parts take no suffix, so those of different schematics meet under
      // one key, where SameExemptType lets equal types pass.
      bool unsuffixed = part.m_type == kGroundType || part.m_type == kNamedNetPartType;
      std::string key = Lower(unsuffixed ? std::string(part.m_refName)
                                         : part.m_refName + schematic->m_nameSuffix);
      auto it = m_partRefs.find(key);
      if (it == m_partRefs.end()) {
        CPartRef copy = part;
        // The stored name becomes the suffixed, lower-cased key, so readers of m_partRefs see
        // "r1_a" and not "R1". FindDuplicatePartNames stores the part unchanged.
        copy.m_refName = key;
        m_partRefs.emplace(key, copy);
      } else if (!SameExemptType(it->second.m_type, part.m_type)) {
        Report(reports, kPartHint, key, schematic, it->second.m_schematic);
      }
    }
  }
  return reports;
}

CString CCircuitProject::FindDuplicateNetNames() {
  // A nested call would clear m_netRefs while the outer scan is filling it. It returns empty
  // instead, so an empty result here does not prove that there are no clashes.
  if (m_checkingNames) return {};
  m_checkingNames = true;
  CString reports;
  ClearNetRefs();
  for (CCktDoc* schematic : m_schematics) {
    schematic->RefreshNodeList(false);
    for (const auto& [schematicKey, net] : schematic->m_netRefs) {
      // Ground is left out of the map here, while CheckDuplicateNetNames stores it under "0".
      if (net.m_name == "0") continue;
      std::string key = Lower(net.m_name + schematic->m_nameSuffix);
      auto it = m_netRefs.find(key);
      if (it == m_netRefs.end()) {
        CNetRef copy = net;
        copy.m_name = key;
        m_netRefs.emplace(key, copy);
      } else if (!IsNamedNetPart(*schematic, key)) {
        Report(reports, kNetShort, key, schematic, it->second.m_schematic);
      }
    }
  }
  // The scan has this one exit; a new early return would have to clear the flag too, or later
  // scans would be refused.
  m_checkingNames = false;
  return reports;
}

CString CCircuitProject::CheckDuplicateNetNames() {
  if (m_checkingNames) return {};
  CString reports;
  ClearNetRefs();
  for (CCktDoc* schematic : m_schematics) {
    for (const auto& [schematicKey, net] : schematic->m_netRefs) {
      // Such a net is neither stored nor reported. The test uses the name without the suffix, as
      // CheckDuplicatePartNames does for these parts.
      if (IsNamedNetPart(*schematic, Lower(net.m_name))) continue;
      bool ground = net.m_name == "0";
      // Ground never takes the suffix, so the grounds of all schematics share the key "0" and a
      // repeat is not reported.
      std::string key = ground ? std::string("0") : Lower(net.m_name + schematic->m_nameSuffix);
      auto it = m_netRefs.find(key);
      if (it == m_netRefs.end()) {
        CNetRef copy = net;
        copy.m_name = key;
        m_netRefs.emplace(key, copy);
      } else if (!ground) {
        // The long report names the net as it is drawn.
        Report(reports, kNetHint, net.m_name, schematic, it->second.m_schematic);
      }
    }
  }
  return reports;
}

// Follows CheckDuplicateNetNames but has no exemption for named net parts, and its reports give
// the suffixed key in place of the drawn name.
CString CCircuitProject::CheckDuplicateDigitalNetNames() {
  CString reports;
  ClearDigitalNetRefs();
  for (CCktDoc* schematic : m_schematics) {
    for (const auto& [schematicKey, net] : schematic->m_digitalNetRefs) {
      bool ground = net.m_name == "0";
      std::string key = ground ? std::string("0") : Lower(net.m_name + schematic->m_nameSuffix);
      auto it = m_digitalNetRefs.find(key);
      if (it == m_digitalNetRefs.end()) {
        CNetRef copy = net;
        copy.m_name = key;
        m_digitalNetRefs.emplace(key, copy);
      } else if (!ground) {
        Report(reports, kDigitalNet, key, schematic, it->second.m_schematic);
      }
    }
  }
  return reports;
}

CString CCircuitProject::CheckDuplicateNames() {
  CString report;
  // A braced list is evaluated from left to right, so all three checks have run, and refilled
  // their maps, before the loop joins the first report. An empty result means that none of them
  // found a clash.
  for (const CString& group :
       {CheckDuplicatePartNames(), CheckDuplicateDigitalNetNames(), CheckDuplicateNetNames()}) {
    if (group.empty()) continue;
    if (!report.empty()) report += "\n";
    report += group;
  }
  return report;
}

void CCircuitProject::CheckUniqueNames() {
  // All wire lists are generated before the first check, because the checks compare names across
  // schematics and do not refresh the lists themselves.
  for (CCktDoc* schematic : m_schematics) schematic->GenerateWireList();
  CString text;
  for (const CString& group :
       {CheckDuplicateNetNames(), CheckDuplicateDigitalNetNames(), CheckDuplicatePartNames()}) {
    if (group.empty()) continue;
    if (!text.empty()) text += "\n";
    text += group;
  }
  ShowLogText(text);
}

void CCircuitProject::ShowLogText(std::string_view text) {
  // With nothing to report, an existing log keeps its text and the active form does not change.
  if (text.empty()) return;
  TabbedWindow* tw = AsTabbedWindow(GetProjectForm());
  // A tabbed window is needed only to create the log; one that already exists takes the text
  // without it.
  if (!m_logDoc) {
    if (!tw) return;
    CreateLogWindow(true);
    if (!m_logDoc) return;
  }
  // Selecting and clearing everything first makes the new text replace the old instead of
  // following it.
  m_logDoc->SelectAll();
  m_logDoc->ClearSelection();
  m_logDoc->AddLine(text);
  if (tw) tw->ChangeActiveForm(tw->CurrentForm(), m_logDoc->GetForm());
}

// Ground is returned as it is, since a number would turn it into another net. For other names the
// answer depends on the last net scan. The new name is not entered in m_netRefs, so a second call
// before the next scan gives the same name again.
CString CCircuitProject::MakeUniqueNetName(std::string_view name) const {
  if (name == "0") return CString(name);
  return FirstUnused(name, [&](const std::string& c) { return m_netRefs.count(Lower(c)) > 0; });
}

CString CCircuitProject::MakeUniqueDigitalNetName(std::string_view name) const {
  return FirstUnused(name,
                     [&](const std::string& c) { return m_digitalNetRefs.count(Lower(c)) > 0; });
}

CString CCircuitProject::MakeUniquePartName(std::string_view name) const {
  // Candidates are lower-cased only for the comparison; the returned name keeps the caller's case.
  return FirstUnused(name, [&](const std::string& c) { return m_partRefs.count(Lower(c)) > 0; });
}

}  // namespace zantrax
