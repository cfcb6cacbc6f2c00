// The primitive behaviour a process model makes for itself.
#include "platform/Text.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CPrimitiveModel.h"

namespace skemora {

namespace {

struct Row {
  std::string_view word;
  int deviceType;  // -1: the MOSFET's own code
  bool modelRequired;
};

constexpr Row kRows[] = {
    {"R", 4, false},   {"C", 5, false},   {"NPN", 26, true},  {"PNP", 26, true},
    {"J", 30, true},   {"NJF", 30, true}, {"PJF", 30, true},  {"S", 33, false},
    {"W", 34, false},  {"T", 37, false},  {"U", 40, false},   {"D", 6, false},
    {"NMF", 32, true}, {"PMF", 32, true}, {"NMOS", -1, true}, {"PMOS", -1, true},
};

constexpr int kMosfet = 27;

bool IsMosfetCode(int code) { return code == kMosfet || (code >= 66 && code <= 73); }

}  // namespace

CBehavior* CPrimitiveModel::CreateBehavior(std::string_view typeWord) {
  const std::string word = typeWord.empty() ? GetTypeName() : std::string(typeWord);
  for (const Row& row : kRows) {
    if (!platform::IEquals(word, row.word)) continue;
    // A MOSFET keeps the code of its model's level; a model of no MOSFET class gives the
    // plain MOSFET.
    const int code =
        row.deviceType >= 0 ? row.deviceType : (IsMosfetCode(deviceType) ? deviceType : kMosfet);
    CBehavior* behavior = CreateBehaviorByType(code, "");
    if (!behavior) return nullptr;
    behavior->deviceType = code;
    behavior->modelAvailable = 1;
    behavior->modelRequired = row.modelRequired ? 1 : 0;
    behavior->RebuildValues();
    behavior->SetProcessModel(this);
    behavior->modelname = name;
    return behavior;
  }
  return nullptr;
}

}  // namespace skemora
