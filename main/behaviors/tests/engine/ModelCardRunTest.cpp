// The ".model" card of the starter database's 1N4148, restored through the program's data
// module, run on ngspice through the engine library: its diode current is that of the same deck
// on the starter's own source line for the model.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/DbCondition.h"
#include "platform/Recordset.h"
#include "platform/TestSupport.h"
#include "platform/Text.h"
#include "xspice/xspice.h"
#include "zantrax/behaviors/ProcessModel.h"
#include "zantrax/partsdb/DataMod1.h"

namespace zxtest {
namespace {

// The values the engine sent at the operating point, by vector name in lower case.
std::map<std::string, double>& Values() {
  static std::map<std::string, double> values;
  return values;
}

void OnCardDouble(const char* vector, double value) {
  Values()[platform::AsciiLower(vector)] = value;
}

// The current into the "+" terminal of V1 at the operating point of the deck; NaN when the run
// gave none.
double SourceCurrent(const std::string& deck) {
  Values().clear();
  DefineSendDouble(&OnCardDouble);
  const int status = ipc_run_simulation(0, 0, 0, deck.c_str());
  DefineSendDouble(nullptr);
  EXPECT_EQ(status, 0) << deck;
  // The engine names a source's branch current by the source.
  if (const auto it = Values().find("v1"); it != Values().end()) return it->second;
  std::string names;
  for (const auto& [name, value] : Values()) names += name + " ";
  ADD_FAILURE() << "no current of V1 among [" << names << "] in the run of\n" << deck;
  return std::nan("");
}

// The line of the starter's model source that defines the model.
std::string SourceLine(const std::string& model) {
  std::ifstream in(std::string(ZX_STARTER_SOURCE) + "/models.txt");
  for (std::string line; std::getline(in, line);)
    if (platform::IStartsWith(line, ".model " + model + " ")) return line;
  ADD_FAILURE() << "no line for " << model;
  return {};
}

std::string Deck(const std::string& modelName, const std::string& card) {
  return "diode at 0.6 V\nV1 a 0 DC 0.6\nD1 a 0 " + modelName + "\n" + card + "\n.op\n.end\n";
}

TEST(ModelCardRun, TheRestoredCardGivesTheCurrentOfTheSourceLine) {
  const std::string path = platform::testing::TempDir() + "/starter.mdb";
  std::filesystem::copy_file(ZX_STARTER_DATABASE, path);
  platform::db::Database db;
  common::OpenPartsDatabase(db, path);
  zantrax::TDataModule1 module(nullptr, db);

  platform::db::Recordset row(&db);
  row.m_filter = platform::db::Condition::Eq("modelName", "D1N4148");
  row.Open(std::nullopt, "SpiceModel");
  ASSERT_FALSE(row.IsEOF());
  auto* model = new zantrax::CPrimitiveModel;
  model->Retain();
  ASSERT_TRUE(model->RestoreDB(static_cast<int>(row.GetLong("id")), false));
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  model->m_inUse = 1;
  const std::string card = model->GetSpiceText(true);
  EXPECT_EQ(card.rfind(".model " + std::string(model->GetName()) + " D ", 0), 0u) << card;
  EXPECT_NE(card.find("\r\n+"), std::string::npos) << "nine values take two lines: " << card;

  const double fromCard = SourceCurrent(Deck(model->GetName(), card));
  const double fromSource = SourceCurrent(Deck("D1N4148", SourceLine("D1N4148")));
  // A diode of these values draws about a milliampere at 0.6 V.
  EXPECT_LT(fromSource, -1e-4);
  EXPECT_NEAR(fromCard, fromSource, 1e-9 * std::fabs(fromSource)) << card;
  model->Release();
  ipc_stop();
}

}  // namespace
}  // namespace zxtest
