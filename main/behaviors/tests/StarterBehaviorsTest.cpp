// Every simulation model of the starter parts database the build wrote, restored as a
// behaviour through the program's data module, against what its rows hold read on their own.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/Database.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"
#include "zantrax/behaviors/behavior.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/partsdb/DataMod1.h"

namespace zxtest {
namespace {

using platform::testing::Messages;

struct StoredModel {
  int id;
  std::string name;
  int deviceType;
  // By ordinal: the name column split at its ";".
  std::map<int, std::pair<std::string, std::string>> pins;
};

TEST(StarterBehaviors, EverySimulationModelRestoresWithItsStoredNameClassAndPins) {
  const std::string path = platform::testing::TempDir() + "/starter.mdb";
  std::filesystem::copy_file(ZX_STARTER_DATABASE, path,
                             std::filesystem::copy_options::overwrite_existing);
  platform::db::Database db;
  db.Open(path);

  std::vector<StoredModel> stored;
  {
    platform::db::Recordset models(&db);
    models.Open(std::nullopt, "SimModels");
    for (; !models.IsEOF(); models.MoveNext())
      stored.push_back({static_cast<int>(models.GetLong("id")), models.GetText("Name"),
                        static_cast<int>(models.GetLong("Internal Type")), {}});
    for (StoredModel& m : stored) {
      platform::db::Recordset pins(&db);
      pins.m_filter = platform::db::Condition::Eq("parentID", m.id);
      pins.Open(std::nullopt, "Pins");
      for (; !pins.IsEOF(); pins.MoveNext()) {
        const std::string name = pins.GetText("name");
        const std::size_t semicolon = name.find(';');
        m.pins[static_cast<int>(pins.GetLong("ord"))] =
            semicolon == std::string::npos
                ? std::pair{name, name}
                : std::pair{name.substr(0, semicolon), name.substr(semicolon + 1)};
      }
    }
  }
  ASSERT_GE(stored.size(), 40u) << "the starter's parts";

  zantrax::TDataModule1 module(nullptr, db);
  Messages().Clear();
  for (const StoredModel& m : stored) {
    zantrax::BehaviorHandle b = zantrax::HoldBehavior(new zantrax::CBehavior);
    ASSERT_TRUE(b->RestoreDB(m.id, true)) << m.name;
    EXPECT_EQ(b->m_title, m.name);
    EXPECT_EQ(b->m_modelDbId, m.id);
    EXPECT_EQ(b->m_deviceType, m.deviceType) << m.name;
    EXPECT_EQ(b->GetModelClass(), zantrax::ModelClassOfDeviceType(m.deviceType)) << m.name;
    EXPECT_EQ(b->m_modelClass, b->GetModelClass()) << m.name;
    // Only the coupling of two placed inductors has no pins of its own; a digital model (54)
    // keeps its pins in [DigitalModelPins], which the schematic control restores with it.
    if (m.pins.empty()) {
      EXPECT_TRUE(m.deviceType == 41 || m.deviceType == 54) << m.name;
      EXPECT_EQ(b->GetPinCount(), 0) << m.name;
      continue;
    }
    EXPECT_EQ(b->GetPinCount(), m.pins.rbegin()->first + 1) << m.name;
    for (int at = 0; at < b->GetPinCount(); ++at) {
      const zantrax::CBehPin* pin = b->m_pins[static_cast<std::size_t>(at)];
      const auto row = m.pins.find(at);
      if (row == m.pins.end()) {
        EXPECT_EQ(pin, nullptr) << m.name << " " << at;
        continue;
      }
      ASSERT_NE(pin, nullptr) << m.name << " " << at;
      EXPECT_EQ(pin->m_name, row->second.first) << m.name;
      EXPECT_EQ(pin->m_alias, row->second.second) << m.name;
      EXPECT_EQ(pin->m_ordinal, at);
      EXPECT_EQ(pin->m_parentId, m.id);
      EXPECT_NE(pin->m_class, 0) << m.name << ": every pin has its class";
    }
  }
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace zxtest
