#pragma once
// A parts database made by the schema code for the behaviour tests, with SimModels rows, their
// pins, manufacturers and categories added row by row, reached through the program's data
// module. Behaviours built here are held by BehaviorHandle, so none outlives its test.
#include <cstdint>
#include <string>
#include <vector>

#include "ModelsDatabase.h"
#include "zantrax/behaviors/behavior.h"

namespace zxtest {

// A row of "pins": name as stored ("in;IN+" or "in").
struct PinRow {
  const char* name;
  int ordinal;
  int number = -1;
  bool active = true;
  int group = 0;
  int pinClass = 0;
  int direction = 0;  // as stored: the direction plus one, 0 for unspecified
  bool beginPair = false;
  bool endPair = false;
};

class BehaviorsDatabase : public ModelsDatabase {
 protected:
  void SetUp() override {
    ModelsDatabase::SetUp();
    Messages().Clear();
  }

  std::int64_t SimModel(const char* name, int deviceType, std::int64_t manufacturer = 0,
                        std::int64_t category = 0, const char* description = "") {
    return Add("SimModels", {{"Name", name},
                             {"Internal Type", deviceType},
                             {"ManufacturerID", manufacturer},
                             {"CategoryID", category},
                             {"Description", description}});
  }
  std::int64_t Pin(std::int64_t model, const PinRow& p) {
    return Add("Pins", {{"name", p.name},
                        {"ord", p.ordinal},
                        {"parentID", model},
                        {"num", p.number},
                        {"active", p.active},
                        {"group", p.group},
                        {"class", p.pinClass},
                        {"direction", p.direction},
                        {"beginPair", p.beginPair},
                        {"endPair", p.endPair}});
  }
  void Pins(std::int64_t model, const std::vector<PinRow>& rows) {
    for (const PinRow& p : rows) Pin(model, p);
  }
  std::int64_t Category(const char* name) { return Add("categories", {{"name", name}}); }

  // A new behaviour of the base, held for the test.
  static zantrax::BehaviorHandle NewBehavior() {
    return zantrax::HoldBehavior(new zantrax::CBehavior);
  }

  // The names of the pin list, "-" for an empty position.
  static std::vector<std::string> PinNames(const zantrax::CBehavior& b) {
    std::vector<std::string> names;
    for (const zantrax::CBehPin* pin : b.m_pins) names.push_back(pin ? pin->m_name : "-");
    return names;
  }
  static std::vector<std::string> PinAliases(const zantrax::CBehavior& b) {
    std::vector<std::string> names;
    for (const zantrax::CBehPin* pin : b.m_pins) names.push_back(pin ? pin->m_alias : "-");
    return names;
  }
};

}  // namespace zxtest
