#include "skemora/DigitalDeviceTable.h"

#include <map>

#include "platform/Contexts.h"

namespace skemora {

namespace {

struct DeviceTable {
  std::map<std::int16_t, DigitalDeviceEntry> byID;
  // Short title -> class ID of the entry.
  std::map<std::string, std::int16_t, std::less<>> byTitle;

  void Reset() {
    byID.clear();
    byTitle.clear();
  }
};

DeviceTable& Table() {
  static DeviceTable table;
  static const bool registered = platform::AddContextReset([] { table.Reset(); });
  (void)registered;
  return table;
}

DigitalDevicePin ParsePin(std::string_view word) {
  DigitalDevicePin pin;
  const std::size_t at = word.find('@');
  pin.name = std::string(word.substr(0, at));
  if (at == std::string_view::npos) return pin;
  for (char flag : word.substr(at + 1)) switch (flag) {
      case 'o':
        pin.direction = 1;
        break;
      case 'b':
        pin.direction = 2;
        break;
      case 'i':
        pin.inverted = true;
        break;
      case 't':
        pin.triState = true;
        break;
      case 'c':
        pin.openCollector = true;
        break;
      case 'd':
        pin.dynamic = true;
        break;
      default:
        break;
    }
  return pin;
}

}  // namespace

std::vector<DigitalDevicePin> ParseDevicePins(std::string_view text) {
  std::vector<DigitalDevicePin> pins;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    pins.push_back(ParsePin(text.substr(start, end - start)));
    at = end;
  }
  return pins;
}

void RegisterDigitalDevice(DigitalDeviceEntry entry) {
  DeviceTable& table = Table();
  if (auto old = table.byID.find(entry.classID); old != table.byID.end()) {
    auto title = table.byTitle.find(old->second.shortTitle);
    if (title != table.byTitle.end() && title->second == entry.classID) table.byTitle.erase(title);
  }
  table.byTitle[entry.shortTitle] = entry.classID;
  const std::int16_t id = entry.classID;
  table.byID[id] = std::move(entry);
}

void RegisterDigitalDevices(std::span<const DigitalDeviceRow> rows) {
  for (const DigitalDeviceRow& row : rows)
    RegisterDigitalDevice(
        DigitalDeviceEntry{row.classID, row.shortTitle, row.longTitle, ParseDevicePins(row.pins)});
}

const DigitalDeviceEntry* DeviceTableLookup(std::int32_t classID) {
  const DeviceTable& table = Table();
  if (classID < INT16_MIN || classID > INT16_MAX) return nullptr;
  auto it = table.byID.find(static_cast<std::int16_t>(classID));
  return it == table.byID.end() ? nullptr : &it->second;
}

const DigitalDeviceEntry* DeviceTableLookupByTitle(std::string_view shortTitle) {
  const DeviceTable& table = Table();
  auto it = table.byTitle.find(shortTitle);
  return it == table.byTitle.end() ? nullptr : DeviceTableLookup(it->second);
}

int DeviceTableSize() { return static_cast<int>(Table().byID.size()); }

void ClearDigitalDeviceTable() { Table().Reset(); }

}  // namespace skemora
