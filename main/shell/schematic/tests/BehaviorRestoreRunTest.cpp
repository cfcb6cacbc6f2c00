// The program as it starts on a copy of the starter parts database: every simulation model of
// it restored by the application's RestoreBehaviorDB and RestoreBehaviorByName, through the data
// module the program's start-up made, against what the rows hold read on their own.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BehaviorRestore.h"
#include "StarterProgramFixture.h"
#include "platform/DbCondition.h"
#include "platform/Recordset.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/partsdb/DataMod1.h"

namespace zxtest {
namespace {

struct StoredModel {
  std::int64_t id;
  std::string name;
  int deviceType;
  std::map<int, std::pair<std::string, std::string>> pins;  // by ordinal: name, alias
};

class BehaviorRestoreRun : public StarterProgram {
 protected:
  std::vector<StoredModel> StoredModels() {
    std::vector<StoredModel> stored;
    platform::db::Recordset models(&form->m_database);
    models.Open(std::nullopt, "SimModels");
    for (; !models.IsEOF(); models.MoveNext())
      stored.push_back({models.GetLong("id"), models.GetText("Name"),
                        static_cast<int>(models.GetLong("Internal Type")), {}});
    for (StoredModel& m : stored) {
      platform::db::Recordset pins(&form->m_database);
      pins.m_filter = platform::db::Condition::Eq("parentID", m.id);
      pins.Open(std::nullopt, "Pins");
      for (; !pins.IsEOF(); pins.MoveNext()) {
        const std::string name = pins.GetText("name");
        const std::size_t at = name.find(';');
        m.pins[static_cast<int>(pins.GetLong("ord"))] =
            at == std::string::npos ? std::pair{name, name}
                                    : std::pair{name.substr(0, at), name.substr(at + 1)};
      }
    }
    return stored;
  }
};

TEST_F(BehaviorRestoreRun, EveryStarterModelIsRestoredAsABehaviourWithItsNameClassAndPins) {
  ASSERT_TRUE(form->m_database.IsOpen());
  ASSERT_NE(zantrax::DataModule1(), nullptr) << "the start-up makes the data module";
  ASSERT_EQ(&zantrax::DataModule1()->ADOConnection1, &form->m_database);
  const std::vector<StoredModel> stored = StoredModels();
  ASSERT_GE(stored.size(), 40u);
  FailOnMessages();

  int digital = 0;
  for (const StoredModel& m : stored) {
    // A digital model (54) is the schematic control's to restore: the program refuses it with
    // its message and makes nothing.
    if (m.deviceType == 54) {
      EXPECT_EQ(zantrax::shell::RestoreBehaviorDB(&form->m_database, m.id), nullptr) << m.name;
      ASSERT_EQ(platform::testing::Messages().Texts().size(), 1u) << m.name;
      platform::testing::Messages().Clear();
      ++digital;
      continue;
    }
    zantrax::BehaviorHandle b = zantrax::shell::RestoreBehaviorDB(&form->m_database, m.id);
    ASSERT_NE(b, nullptr) << m.name;
    // A parameterised subcircuit takes its name from its definition, which a polarized
    // variant shares with its plain one.
    if (b->GetModelClass() == 10)
      EXPECT_EQ(m.name.rfind(std::string(b->m_title), 0), 0u) << m.name;
    else
      EXPECT_EQ(b->m_title, m.name);
    EXPECT_EQ(b->m_modelDbId, m.id);
    EXPECT_EQ(b->GetModelClass(), zantrax::ModelClassOfDeviceType(m.deviceType)) << m.name;
    // Only the coupling of two placed inductors has no pins of its own.
    if (m.pins.empty()) {
      EXPECT_EQ(m.deviceType, 41) << m.name;
      EXPECT_EQ(b->GetPinCount(), 0) << m.name;
      continue;
    }
    ASSERT_EQ(b->GetPinCount(), m.pins.rbegin()->first + 1) << m.name;
    for (const auto& [ordinal, names] : m.pins) {
      const zantrax::CBehPin* pin = b->m_pins[static_cast<std::size_t>(ordinal)];
      ASSERT_NE(pin, nullptr) << m.name << " " << ordinal;
      EXPECT_EQ(pin->m_name, names.first) << m.name;
      EXPECT_EQ(pin->m_alias, names.second) << m.name;
    }

    zantrax::BehaviorHandle byName = zantrax::shell::RestoreBehaviorByName(&form->m_database, m.name);
    ASSERT_NE(byName, nullptr) << m.name;
    EXPECT_EQ(byName->m_modelDbId, m.id);
  }
  EXPECT_GT(digital, 0);
  EXPECT_EQ(zantrax::shell::RestoreBehaviorByName(&form->m_database, "resistor_GENERIC"), nullptr)
      << "a name in other letter case";
  FailOnMessages();
}

}  // namespace
}  // namespace zxtest
