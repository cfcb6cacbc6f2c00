// The definition behind a behaviour's parameter name, on parts drawn in a scratch document:
// a device table entry's, a process model's (a copy) and a source's own.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "NetlistCircuits.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CSourceBehavior.h"

namespace skemora {
namespace {

using testing::DrawnCircuit;

TEST(BehaviorParamDefnTest, ANameGivesTheDefinitionBehindIt) {
  DrawnCircuit c;
  CPart* r1 = c.TwoPin("R1", "RESISTOR", "1k");
  CPart* d1 = c.Part("D1", "DIODE", "DIODE", {"A", "K"});
  c.Model(d1, "DMOD", "d", 2, {{"is", "1e-14"}});
  CPart* v1 = c.Source("V1");

  // A device table entry of a value the resistor holds.
  const CBehavior& resistor = *r1->GetBehavior();
  std::unique_ptr<CParmDefn> r = resistor.GetParamDefn("RESISTANCE");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->name, "resistance");
  EXPECT_EQ(r->description, "Resistance");  // the device table's words
  const CValue* value = resistor.FindParamValue("resistance");
  ASSERT_NE(value, nullptr);
  ASSERT_LT(static_cast<std::size_t>(r->arrayIndex), resistor.values.size());
  EXPECT_EQ(resistor.values[static_cast<std::size_t>(r->arrayIndex)], value);
  EXPECT_EQ(r->isInput, r->type & kParmSet);
  EXPECT_NE(r->isInput, 0);
  EXPECT_EQ(r->modelType, "Part");
  EXPECT_EQ(r->modelID, -1);

  // The diode's process model answers with a copy of its own definition.
  const CPrimitiveModel* model = d1->GetBehavior()->GetProcessModel();
  ASSERT_NE(model, nullptr);
  const CParmDefn* own = model->FindParmDefn("is");
  ASSERT_NE(own, nullptr);
  std::unique_ptr<CParmDefn> is = d1->GetBehavior()->GetParamDefn("IS");
  ASSERT_NE(is, nullptr);
  EXPECT_NE(is.get(), own);
  EXPECT_FALSE(is->DiffersFrom(*own));
  // The diode's own area, described by its device table.
  std::unique_ptr<CParmDefn> area = d1->GetBehavior()->GetParamDefn("area");
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->description, "Area factor");

  // A source's own parameter, through the sources' override.
  const CBehavior& source = *v1->GetBehavior();
  std::unique_ptr<CParmDefn> dc = source.GetParamDefn("dc");
  ASSERT_NE(dc, nullptr);
  std::unique_ptr<CParmDefn> direct(DrawnCircuit::SourceOf(v1).GetParmDefn("dc"));
  ASSERT_NE(direct, nullptr);
  EXPECT_FALSE(dc->DiffersFrom(*direct));

  const CBehavior* const all[] = {&resistor, d1->GetBehavior(), &source};
  for (const CBehavior* b : all)
    EXPECT_EQ(b->GetParamDefn("no such name"), nullptr);
}

}  // namespace
}  // namespace skemora
