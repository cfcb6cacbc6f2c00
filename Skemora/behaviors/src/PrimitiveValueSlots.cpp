// The primitive family's value slots by device-record position and identifier, and its pins
// made from the record's terminals.
#include <string>
#include <vector>

#include "common/DeviceParams.h"
#include "platform/Messages.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/FillIn.h"

namespace skemora {

namespace {

constexpr const char* kInvalidParameterIndex = "Invalid parameter index.";
// The number goes in as text (FillIn fills "%s" only).
constexpr const char* kBadParameterIndex = "Bad parameter Index %s for model %s";
constexpr const char* kBadParameterID = "Bad parameter ID %s for model %s";

// A behaviour without a device record gets an empty table, so the loops and counts built on it
// find nothing and need no null test of their own.
common::ParamTable SlotTableOf(const common::DeviceRecord* record) {
  return record ? record->params : common::ParamTable{};
}

// Null stands both for a position outside the list and for an empty slot inside it, so a caller
// cannot tell the two apart.
CValue* SlotAt(int position, const std::vector<CValue*>& list) {
  if (position < 0 || position >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(position)];
}

std::string BadSlotText(const char* format, int number, const std::string& name) {
  return behaviors_detail::FillIn(format, {std::to_string(number), name});
}

}  // namespace

int CPrimitiveBehavior::GetParamTableIndex(int n) const {
  return common::NthSettable(SlotTableOf(deviceRecord), n);
}

int CPrimitiveBehavior::CountSettableParams() const {
  return common::CountSettable(SlotTableOf(deviceRecord));
}

// Slots count settable entries only: in a table of settable, not settable, settable, the third
// entry's value is in slot 1. The list must therefore be laid out in the record's settable order.
CValue* CPrimitiveBehavior::FindParamByIDIn(int id, const std::vector<CValue*>& list) const {
  int slot = 0;
  for (const common::DeviceParam& entry : SlotTableOf(deviceRecord)) {
    if (!entry.IsSettable()) continue;
    if (entry.id == id) return SlotAt(slot, list);
    ++slot;
  }
  return nullptr;
}

CValue* CPrimitiveBehavior::GetParamAtIn(int position, const std::vector<CValue*>& list) const {
  return SlotAt(position, list);
}

// Two numberings meet here: tableIndex counts every record entry, slot just the settable ones
// before it. With entries 0 and 2 settable and entry 1 not, tableIndex 2 gives slot 1.
CValue* CPrimitiveBehavior::GetParamByTableIndex(int tableIndex) const {
  const common::ParamTable table = SlotTableOf(deviceRecord);
  if (tableIndex < 0 || tableIndex >= static_cast<int>(table.size())) {
    platform::Alert(kInvalidParameterIndex);
    return nullptr;
  }
  int slot = 0;
  for (int i = 0; i < tableIndex; ++i)
    if (table[static_cast<std::size_t>(i)].IsSettable()) ++slot;
  return SlotAt(slot, values);
}

// On failure out stays untouched and the alert names index and title. An index outside the table
// has by then raised the alert of GetParamByTableIndex as well.
bool CPrimitiveBehavior::CopyParamByIndex(int tableIndex, CValue& out) const {
  const CValue* v = GetParamByTableIndex(tableIndex);
  if (!v) {
    platform::Alert(BadSlotText(kBadParameterIndex, tableIndex, title));
    return false;
  }
  out.Assign(*v);
  return true;
}

bool CPrimitiveBehavior::CopyParamByID(int id, CValue& out) const {
  const CValue* v = FindParamByID(id);
  if (!v) {
    platform::Alert(BadSlotText(kBadParameterID, id, title));
    return false;
  }
  out.Assign(*v);
  return true;
}

// There is no success flag: a missing value leaves out as the caller passed it, so a fallback has
// to be put there beforehand.
CValue& CPrimitiveBehavior::GetParamCopyByIndex(int tableIndex, CValue& out) const {
  if (const CValue* v = GetParamByTableIndex(tableIndex)) out.Assign(*v);
  return out;
}

CValue& CPrimitiveBehavior::GetParamCopyByIDIn(int id, CValue& out,
                                               const std::vector<CValue*>& list) const {
  if (const CValue* v = FindParamByIDIn(id, list)) out.Assign(*v);
  return out;
}

CValue& CPrimitiveBehavior::GetParamCopyAtIn(int position, CValue& out,
                                             const std::vector<CValue*>& list) const {
  if (const CValue* v = GetParamAtIn(position, list)) out.Assign(*v);
  return out;
}

std::string CPrimitiveBehavior::GetSpiceText() const {
  if (!deviceRecord) return "DEVINFO WAS EMPTY";
  std::string out = title;
  // Each terminal brings a blank on both sides, so a title X with terminals a and b gives "X a  b
  // ", with two blanks in the middle.
  for (std::string_view terminal : deviceRecord->terminals) out += " " + std::string(terminal) + " ";
  if (processModel) out += processModel->GetTitle() + " ";
  const common::ParamTable table = deviceRecord->params;
  for (std::size_t k = 0; k < values.size(); ++k) {
    const CValue* v = values[k];
    if (!v || !v->IsGiven()) continue;
    // k is a slot, while keywords are stored by table index, so it is converted before the table
    // is read.
    const int at = GetParamTableIndex(static_cast<int>(k));
    if (at < 0) continue;
    const std::string keyword(table[static_cast<std::size_t>(at)].keyword);
    // A flag is written as its bare keyword when it is 1 and not at all otherwise; other types
    // come out as "keyword = text".
    if ((v->GetType() & common::kParamTypeMask) == common::kParamFlag) {
      if (v->GetInteger() == 1) out += keyword + " ";
    } else {
      out += keyword + " = " + v->GetText() + " ";
    }
  }
  return out;
}

void CPrimitiveBehavior::CreatePins(int count) {
  if (!deviceRecord) return;
  // The old pins go only once a record is known to be there; without one the existing pins stay.
  pins.DeleteAll();
  const int terminals = static_cast<int>(deviceRecord->terminals.size());
  if (count < 1) count = terminals;
  // A count of 8 on a device with another number of terminals means 4 pins: with 6 terminals, 8
  // gives 4 while 7 gives 6. With exactly 8 terminals all 8 are made.
  if (count != terminals && count == 8) count = 4;
  for (int i = 0; i < count && i < terminals; ++i) {
    const std::string name(deviceRecord->terminals[static_cast<std::size_t>(i)]);
    auto* pin = new CBehPin(name, name);
    pin->ordinal = i;
    pin->owner = this;
    pin->Retain();
    pin->SetListIndex(pins.Add(pin));
  }
}

}  // namespace skemora
