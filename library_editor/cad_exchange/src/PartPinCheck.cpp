/*
 * Restores each part of the database, validates it and logs the device names of those that fail.
 * CheckAllPartPins gathers the ids first, then checks the parts one by one with notes turned off;
 * it returns 1 whatever the outcome.
 */
#include "kettrin/PartPinCheck.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "platform/Messages.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {

namespace {

// Turns showNotes off in the shared context for as long as the object lives. The destructor puts
// back the earlier value, also when a restore or validation throws, so the check cannot leave
// notes off.
class NotesSilenced {
 public:
  NotesSilenced() : kept_(KettrinContext::Get().showNotes) { KettrinContext::Get().showNotes = false; }
  ~NotesSilenced() { KettrinContext::Get().showNotes = kept_; }
  NotesSilenced(const NotesSilenced&) = delete;
  NotesSilenced& operator=(const NotesSilenced&) = delete;

 private:
  bool kept_;
};

}  // namespace

int CheckAllPartPins() {
  common::CParts& parts = *KettrinContext::Get().Sets().GetPartsSet();
  parts.CloseIfOpen();
  parts.m_filter = {};
  parts.Open();
  // The ids first: a part's restore reads through the same set.
  std::vector<std::int64_t> ids;
  for (; !parts.IsEOF(); parts.MoveNext()) ids.push_back(parts.m_id);
  parts.CloseIfOpen();

  std::vector<std::string> bad;
  {
    NotesSilenced silenced;
    for (std::int64_t id : ids) {
      skemora::CPartTemplate part;
      RestoreDB(part, parts, id, true, true);
      if (!Validate(part)) bad.push_back(part.deviceName);
    }
  }
  if (bad.empty()) return 1;
  std::FILE* log = std::fopen(kBadPartsLogName, "wb");
  if (!log) return 1;
  for (const std::string& name : bad) std::fprintf(log, "%s\r\n", name.c_str());
  std::fclose(log);
  platform::Alert(kBadPartsWritten);
  return 1;
}

}  // namespace kettrin
