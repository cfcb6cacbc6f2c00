/*
 * Reads a text list of parts with their packages and, unless only checking, adds unknown packages
 * and gives the found parts their listed package. PackageListReader turns the text into records;
 * ImportPackageList looks up each part, sorts its name into the found or missing list of the
 * shared context, and stores the changes. Both lists are emptied before the run and again after
 * their logs are written. TrimPartSuffix stands apart and shortens a part name for prefix
 * searches.
 */
#include "kettrin/PackageListImport.h"

#include <memory>

#include "common/PartsRecordSets.h"
#include "kettrin/IvexMaps.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PackageStore.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CPackage.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {

// Drops up to three trailing characters until the name ends in a digit: LM324N and LM324ABC both
// give LM324. If that does not succeed, as with LM324ABCD, the name comes back unchanged.
std::string TrimPartSuffix(const std::string& name) {
  if (name.size() <= 1) return name;
  auto endsInDigit = [](const std::string& text) { return !text.empty() && text.back() >= '0' && text.back() <= '9'; };
  std::string current = name;
  for (int dropped = 0; dropped < 3; ++dropped) {
    if (endsInDigit(current)) return current;
    if (current.size() <= 1) return name;
    current.pop_back();
  }
  return endsInDigit(current) ? current : name;
}

int PackageListReader::Get() {
  if (hasPending_) {
    hasPending_ = false;
    return pending_;
  }
  return file_ ? std::fgetc(file_) : EOF;
}

// There is room for one character, so a second Unget before the next Get would overwrite the
// first.
void PackageListReader::Unget(int ch) {
  pending_ = ch;
  hasPending_ = true;
}

bool PackageListReader::SkipToRecord() {
  for (;;) {
    const int ch = Get();
    if (ch == EOF) return false;
    if (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n') continue;
    if (ch == '{' || ch == ';') {
      int rest = Get();
      while (rest != EOF && rest != '\n') rest = Get();
      if (rest == EOF) return false;
      continue;
    }
    Unget(ch);
    return true;
  }
}

// Sets ended when the word was closed by the end of the record rather than by a separator. A word
// may be empty, for instance between a blank and an opening bracket.
std::string PackageListReader::ReadWord(bool& ended) {
  ended = false;
  int ch = Get();
  while (ch == ' ' || ch == '\t') ch = Get();
  std::string word;
  for (;;) {
    switch (ch) {
      case EOF:
      case '\r':
      case '\n':
      case '\\':
        ended = true;
        return word;
      case ' ':
      case '\t':
      case '(':
      case ')':
      case ',':
        return word;
      default:
        break;
    }
    word.push_back(static_cast<char>(ch));
    // No character is lost at the length limit: the rest of an overlong word is returned by the
    // next call.
    if (word.size() == kPackageListWordLength) return word;
    ch = Get();
  }
}

bool PackageListReader::Next(PackageListRecord& record) {
  while (SkipToRecord()) {
    record = {};
    bool ended = false;
    // The first word of a record is read and dropped; the part name is the second. In "x LM324
    // (DIP14, SO14)" the part is LM324 and the packages are DIP14 and SO14.
    ReadWord(ended);
    if (!ended) record.partName = ReadWord(ended);
    while (!ended) {
      std::string package = ReadWord(ended);
      if (!package.empty()) record.packages.push_back(std::move(package));
    }
    // A record without a part name is skipped, and reading goes on with the next one.
    if (!record.partName.empty()) return true;
  }
  return false;
}

}  // namespace kettrin

namespace kettrin {

namespace {

// A listed package the database knows under no name equal to it (letter case ignored) is added
// under the listed name; a name known only as an alias takes that package's properties.
void AddListedPackage(const std::string& name, int& mode) {
  std::unique_ptr<skemora::CPackage> package(new skemora::CPackage());
  RestoreDB(*package, name);
  if (platform::IEquals(package->m_name, name)) return;
  package->m_name = name;
  StoreDB(*package, mode);
}

}  // namespace

int ImportPackageList(std::FILE* file, bool checkOnly) {
  KettrinContext& context = KettrinContext::Get();
  context.g_missingPartsList.clear();
  context.g_foundPartsList.clear();
  common::CParts& parts = *context.Sets().GetPartsSet();
  // One mode variable serves the whole import, so whatever a store leaves in it holds for later
  // packages and parts.
  int mode = kPartMergeAsk;
  PackageListReader reader(file);
  PackageListRecord record;
  while (!context.g_stopFlag && reader.Next(record)) {
    skemora::CPartTemplate part;
    const bool found = RestoreByName(part, parts, record.partName, true);
    (found ? context.g_foundPartsList : context.g_missingPartsList).push_back(record.partName);
    if (checkOnly) continue;
    // Packages are added even when the part is missing. This comes before the part's own store so
    // that the restore of its package below can find the new entry.
    for (const std::string& package : record.packages) AddListedPackage(package, mode);
    if (found && !record.packages.empty()) {
      // The store writes the package object's name, so the object follows the listed name.
      part.packageName = record.packages.back();
      auto* listed = new skemora::CPackage();
      part.SetPackage(listed);
      RestoreDB(*listed, part.packageName);
      // If the restore found nothing, the object still needs the name, because that is what the
      // part's store writes.
      if (listed->m_name.empty()) listed->m_name = part.packageName;
      StoreDB(part, parts, mode);
    }
  }
  WritePartLog(context.g_missingPartsList, kMissingPartsLogName, kMissingPartsWritten);
  WritePartLog(context.g_foundPartsList, kFoundPartsLogName, kFoundPartsWritten);
  if (!checkOnly) platform::Alert(kPackagesUploaded);
  context.g_missingPartsList.clear();
  context.g_foundPartsList.clear();
  return 1;
}

}  // namespace kettrin
