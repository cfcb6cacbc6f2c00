#pragma once
// Behaviour and process-model definitions as the parts database gives them, from which the
// behaviours and process models of placed parts are built. Each template owns what it holds;
// the behaviours built from one keep a pointer to it for reference only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "skemora/CBehPin.h"
#include "skemora/CElementInList.h"
#include "skemora/CValue.h"

namespace common {
struct DeviceRecord;
}

namespace skemora {

class CPrimitiveModelType;

// A process model's name, type and values (an empty slot is null).
class CPrimitiveModelTemplate {
 public:
  CPrimitiveModelTemplate() = default;
  CPrimitiveModelTemplate(const CPrimitiveModelTemplate&) = delete;
  CPrimitiveModelTemplate& operator=(const CPrimitiveModelTemplate&) = delete;

  std::string name;
  // The type number (the model class) and the type itself, which the application's type list
  // owns.
  std::int16_t modelClass = 0;
  CPrimitiveModelType* modelType = nullptr;
  std::vector<std::unique_ptr<CValue>> values;
};

// What every behaviour built from the database takes: names, model flags and model pins.
class CBehaviorTemplate : public CElementInList {
 public:
  CBehaviorTemplate() = default;
  CBehaviorTemplate(const CBehaviorTemplate&) = delete;
  CBehaviorTemplate& operator=(const CBehaviorTemplate&) = delete;

  std::string name;
  std::string modelname;
  std::string modelFilePath;
  std::int32_t modelClass = 0;
  std::int32_t modelRequired = 0;
  std::int32_t modelAvailable = 0;
  std::int32_t processModelBuilt = 0;
  std::vector<std::unique_ptr<CBehPin>> pins;
};

// A primitive device: its device record and type code, its values (an empty slot is null)
// and, when it has one, its process model.
class CPrimitiveBehaviorTemplate : public CBehaviorTemplate {
 public:
  virtual int GetDeviceType() const { return deviceType; }

  const common::DeviceRecord* deviceRecord = nullptr;  // static, not owned
  std::int32_t deviceType = -1;
  std::vector<std::unique_ptr<CValue>> values;
  std::unique_ptr<CPrimitiveModelTemplate> processModel;
};

}  // namespace skemora
