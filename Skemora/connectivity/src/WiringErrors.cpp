// The wiring report of the nets: pins left alone on a net and pairs of pins whose electrical
// types may not be joined. The report is text for the host; nothing is shown here.
#include <array>
#include <string>
#include <vector>

#include "skemora/CBehPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CIntPin.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CWire.h"
#include "skemora/PartPackageBase.h"
#include "platform/Messages.h"

namespace skemora {

namespace {

constexpr int kTypeCount = 13;

// Row: the type of the pin listed first on the net; column: the later pin's; 0 an error.
// Types in the order of CMiniPartPin::TypeCode: PWR+ PWR- PAS IN OUT IO TRI OC HIZ RES VCC VDD
// GND. Not symmetric.
constexpr std::array<std::array<std::uint8_t, kTypeCount>, kTypeCount> kMayJoin{{
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // PWR+
    {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0, 1},  // PWR-
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // PAS
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // IN
    {1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 0},  // OUT
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0},  // IO
    {1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0},  // TRI
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0},  // OC
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0},  // HIZ
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0},  // RES
    {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0},  // VCC
    {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0},  // VDD
    {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1},  // GND
}};

constexpr const char* kPackageFailure =
    "Device %s:%s.  Check common pins for this package.  They have different wires.";

// A net's pin with the part pin record it leads to; pins beyond the part's records have none.
struct NetPin {
  const CPart* part;
  const CMiniPartPin* record;
};

// A pin's ordinal is its place in its part's first internal pin list, which is the place of
// its part pin record.
std::vector<NetPin> PinsWithRecords(const CWire& wire) {
  std::vector<NetPin> out;
  for (const CIntPin* pin : wire.GetIntPins()) {
    const CPart* part = pin ? pin->GetPart() : nullptr;
    if (!part || !part->GetIntPins()) continue;
    const int ordinal = part->GetIntPins()->First().IndexOf(pin);
    if (const CMiniPartPin* record = ordinal >= 0 ? part->GetPartPin(ordinal) : nullptr)
      out.push_back({part, record});
  }
  return out;
}

const std::string& PinName(const CMiniPartPin& record) {
  return record.m_name.empty() ? record.m_symbolPinName : record.m_name;
}

std::string Replace(std::string format, const std::string& first, const std::string& second) {
  for (const std::string* value : {&first, &second}) {
    const std::size_t at = format.find("%s");
    if (at != std::string::npos) format.replace(at, 2, *value);
  }
  return format;
}

}  // namespace

std::string CWire::GetWiringErrors() const {
  std::string report;
  const std::vector<NetPin> pins = PinsWithRecords(*this);
  if (intPins_.size() == 1 && modelPins_.size() <= 1 && pins.size() == 1)
    report = name_ + "\tDangling pin\t" + pins[0].part->GetRefName() + ":" + PinName(*pins[0].record);
  if (name_ == "0") return report;
  for (std::size_t i = 0; i < pins.size(); ++i) {
    const int first = pins[i].record->GetTypeCode();
    for (std::size_t j = i + 1; j < pins.size(); ++j) {
      const int later = pins[j].record->GetTypeCode();
      if (kMayJoin[static_cast<std::size_t>(first)][static_cast<std::size_t>(later)]) continue;
      if (!report.empty()) report += "\r\n";
      report += name_ + "\t" + pins[i].part->GetRefName() + ":" + PinName(*pins[i].record) +
                " of type " + pins[i].record->m_type + "\t" + pins[j].part->GetRefName() + ":" +
                PinName(*pins[j].record) + " of type " + pins[j].record->m_type;
    }
  }
  return report;
}

std::string CCktDoc::GetWiringErrors() const {
  std::string text;
  for (CElementInList* e : wires.Slots()) {
    if (!e || !e->IsWire()) continue;
    const std::string report = static_cast<const CWire*>(e)->GetWiringErrors();
    if (report.empty()) continue;
    if (!text.empty()) text += "\n\n";
    text += report;
  }
  return text;
}

bool CCktDoc::CheckPackages(std::string& report, bool collect) const {
  bool failed = false;
  for (CElementInList* e : partPackages.Slots()) {
    const auto* instance = dynamic_cast<const CPartPackageBase*>(e);
    if (!instance || instance->CheckPadNets()) continue;
    failed = true;
    const std::string message = Replace(kPackageFailure, instance->GetDeviceTitle(), instance->GetTitle());
    if (collect)
      report += "\n\n" + message;
    else
      platform::ShowMessage(message, "skemora_test");
  }
  return failed;
}

}  // namespace skemora
