// A ".model" card of a type stored in and restored from the parts database, in a deck run by
// the engine library over ngspice.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "EngineTestSupport.h"
#include "common/PartsSchema.h"
#include "platform/Database.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/PartsDatabase.h"
#include "xspice/Recorder.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

// Drops a reference instead of deleting. Each object made below gets one Retain right after its
// Held pointer takes it, and this Release is the counterpart.
struct Released {
  void operator()(CElementInList* e) const { e->Release(); }
};
template <class T>
using Held = std::unique_ptr<T, Released>;

constexpr int kRealInput = kParmSet | kParmAsk | kParmReal;

// The diode voltage of a 1 V source driving 1 kOhm and the diode, at the operating point.
double DiodeVoltage(const std::string& card) {
  // The card is pasted in directly before ".op", so it must end with its own line break, and it
  // must define "dmod", the name D1 refers to.
  const std::string deck =
      "diode\r\nV1 1 0 DC 1\r\nR1 1 2 1k\r\nD1 2 0 dmod\r\n" + card + ".op\r\n.end\r\n";
  xspice::Recorder recorder;
  ipc_run_simulation(0, 0, 0, deck.c_str());
  const xspice::testing::Stream stream = xspice::testing::ParseRecording(recorder.Text());
  ipc_stop();
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(stream.errors.empty()) << stream.errors.front() << "\n" << deck;
  for (const auto& analysis : stream.analyses)
    if (analysis.kind == XS_KIND_OPERATING_POINT && !analysis.points.empty() &&
        analysis.points.back().real.count("2"))
      return analysis.points.back().real.at("2");
  ADD_FAILURE() << "no operating point of node 2\n" << deck << "\n" << recorder.Text();
  // NAN fails every comparison the test makes, so a missing result cannot pass as a voltage.
  return NAN;
}

TEST(DiodeDeck, ACardOfARestoredTypeOnTwoLinesGivesTheVoltageOfTheCardOnOne) {
  const std::string dir = platform::testing::TempDir();
  const std::string path = dir + "/parts.mdb";
  {
    // The inner scope destroys this database object before SetDatabase is given the same path.
    platform::db::Database d;
    common::CreatePartsDatabase(d, path);
  }
  auto pdb = std::make_unique<CPartsDatabase>(platform::Settings(dir + "/app.ini"),
                                              platform::Settings(dir + "/win.ini"), dir);
  pdb->SetDatabase(path);
  CPartsDatabase::SetCurrent(std::move(pdb));

  struct Row {
    const char* name;
    // The row order matters: it sets the definitions' order, the index used for GetValue and the
    // order of the expected card. "is" must stay first, as GetValue(0) is changed later.
    const char* value;
  } rows[] = {{"is", "2.52e-9"}, {"rs", "0.568"}, {"n", "1.752"}, {"tt", "20n"},
              {"cjo", "4p"},     {"vj", "0.75"},  {"m", "0.4"},   {"bv", "100"}};
  Held<CPrimitiveModelType> stored(new CPrimitiveModelType);
  stored->Retain();
  stored->name = "D";
  stored->description = "Junction diode";
  stored->parentModelName = "D";
  stored->modelClass = 2;
  stored->identifiers = {"d"};
  int id = 1;
  for (const Row& row : rows) {
    auto definition = std::make_unique<CParmDefn>();
    definition->name = row.name;
    definition->type = kRealInput;
    definition->isInput = 1;
    definition->isOutput = 1;
    definition->paramID = id++;
    definition->modelType = "Process";
    // Taken before the push, so it equals the definition's position: "is" gets paramID 1 and index
    // 0, "bv" 8 and 7.
    definition->arrayIndex = static_cast<std::int16_t>(stored->definitions.size());
    stored->definitions.push_back(std::move(definition));
  }
  ASSERT_EQ(stored->StoreDB(2), 1);

  Held<CPrimitiveModelType> type(new CPrimitiveModelType);
  type->Retain();
  ASSERT_TRUE(type->RestoreByModelClass(2));
  ASSERT_FALSE(stored->Differs(*type));
  Held<CPrimitiveModel> model(new CPrimitiveModel);
  model->Retain();
  model->SetTitle("dmod");
  // The type is declared before the model, so it is destroyed after it.
  model->SetModelType(type.get());
  model->modelClass = 2;
  model->RebuildValues();
  ASSERT_EQ(model->GetValueCount(), 8);
  for (int k = 0; k < 8; ++k) model->GetValue(k)->SetText(rows[k].value);
  model->used = 1;
  const std::string card = model->GetSpiceText(true);
  // Six parameters fit the first line here; "+" continues the card with the last two.
  ASSERT_EQ(
      card,
      ".model dmod d  is = 2.52e-9   rs = 0.568   n = 1.752   tt = 20n   cjo = 4p   vj = 0.75  \r\n"
      "+ m = 0.4   bv = 100  \r\n");

  std::string oneLine = ".model dmod d(";
  for (const Row& row : rows) oneLine += std::string(row.name) + "=" + row.value + " ";
  oneLine += ")\r\n";
  const double split = DiodeVoltage(card);
  const double joined = DiodeVoltage(oneLine);
  // A diode that does not conduct would leave node 2 near 1 V, and a short near 0 V. These values
  // give roughly 0.55 V.
  EXPECT_GT(split, 0.3);
  EXPECT_LT(split, 0.9);
  EXPECT_NEAR(split, joined, 1e-9 * std::fabs(joined));
  // The card's parameters reach the engine: a tenth of the saturation current raises the
  // voltage.
  model->GetValue(0)->SetText("2.52e-10");
  // At equal current the rise would be n·Vt·ln 10, about 1.752 × 0.026 × 2.3 = 0.10 V, far above
  // the 0.01 V margin.
  EXPECT_GT(DiodeVoltage(model->GetSpiceText(true)), split + 0.01);
  EXPECT_TRUE(platform::testing::Messages().messages.empty());
  CPartsDatabase::SetCurrent(nullptr);
}

}  // namespace
}  // namespace skemora
