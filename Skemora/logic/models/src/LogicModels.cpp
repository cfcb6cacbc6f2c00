#include "skemora/LogicModels.h"

#include "skemora/DigitalDeviceTable.h"
#include "skemora/DigitalModelFactory.h"
#include "skemora/GateModels.h"

namespace skemora {

namespace {

template <class T>
CBehavior* Make() {
  return new T;
}

struct BuiltClass {
  const char* className;
  BehaviorConstructor make;
};

constexpr BuiltClass kBuiltClasses[] = {
    {"TAnd", &Make<TAnd>},
    {"TOr", &Make<TOr>},
    {"TXOr", &Make<TXOr>},
    {"TNor4", &Make<TNor4>},
};

}  // namespace

void RegisterLogicModels() {
  for (const BuiltClass& built : kBuiltClasses) SetBehaviorConstructor(built.className, built.make);
  RegisterDigitalDevices(GateDeviceRows());
}

}  // namespace skemora
