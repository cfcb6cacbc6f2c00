/*
 * Checks the pins listed in an Ivex pin file against the symbol pins of the parts database and
 * logs one line per listed pin. CheckIvexPinFile reads record after record; MatchRecordPins
 * restores the first device whose name begins with the record's part name and looks up each pin in
 * it. Records without a device add no lines, and the log and its message appear only when there
 * are lines to write.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "common/PartsRecordSets.h"
#include "kettrin/IvexPinFile.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/PartDefinition.h"
#include "platform/DbCondition.h"
#include "platform/DbValue.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {

namespace {

// The symbol pin name of the device's first part pin that carries the pin name in any case.
const std::string* FindSymbolPinNamed(const skemora::CPartTemplate& device, const std::string& pin) {
  // The cast passes over slots that hold no part pin. The returned pointer aims into the device,
  // so it is valid only while that device and its pin exist.
  for (const skemora::CElementInList* slot : device.partPins.Slots())
    if (const auto* partPin = dynamic_cast<const skemora::CPartPin*>(slot))
      if (platform::IEquals(partPin->m_symbolPinName, pin)) return &partPin->m_symbolPinName;
  return nullptr;
}

// The lines of one record against the first device its part name begins; none without one.
void MatchRecordPins(common::CParts& parts, const IvexPinRecord& record, std::vector<std::string>& lines) {
  std::string deviceName;
  skemora::CPartTemplate device;
  try {
    parts.CloseIfOpen();
    parts.m_filter = platform::db::Condition::StartsWith("[Device Name]", record.partName);
    parts.Open();
    if (parts.IsEOF()) return;
    deviceName = parts.m_Device_Name;
    RestoreDB(device, parts, parts.m_id, false, true);
  } catch (const platform::db::DbError&) {
    return;  // a failed look-up counts as no device
  }
  for (const std::string& pin : record.pins) {
    const std::string* symbolPin = FindSymbolPinNamed(device, pin);
    // The second try moves the sign to the other end, so a listed +IN also finds a symbol pin
    // named IN+.
    if (!symbolPin) symbolPin = FindSymbolPinNamed(device, MoveIvexPinSign(pin));
    if (symbolPin)
      lines.push_back(record.partName + "\t" + pin + "\t" + deviceName + "\t" + *symbolPin);
    else
      lines.push_back(record.partName + "\t" + pin + kPinNotFound);
  }
}

}  // namespace

int CheckIvexPinFile(std::FILE* file) {
  if (!file) return 0;
  KettrinContext& context = KettrinContext::Get();
  common::CParts& parts = *context.Sets().GetPartsSet();
  std::vector<std::string> lines;
  IvexPinFileReader reader(file);
  IvexPinRecord record;
  while (!context.g_stopFlag && reader.Next(record)) MatchRecordPins(parts, record, lines);
  if (!lines.empty()) {
    if (std::FILE* log = std::fopen(kPinMatchesLogName, "wb")) {
      for (const std::string& line : lines) {
        std::fwrite(line.data(), 1, line.size(), log);
        std::fwrite("\r\n", 1, 2, log);
      }
      std::fclose(log);
      platform::Alert(kPinMatchesWritten);
    }
  }
  context.g_missingPartsList.clear();
  context.g_foundPartsList.clear();
  return 1;
}

}  // namespace kettrin
