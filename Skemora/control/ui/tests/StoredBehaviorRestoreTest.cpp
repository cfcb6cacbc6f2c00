// Behaviours stored in a parts database file made by the test and restored by the module's
// behaviour restore on its real path: the primitive layers with the process model, a source's
// waveform and a macro-model's text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/Cskemora_testApp.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Gives the test behaviours made by the type-code factory. Each one is built here, stored under an
// id of its own and then restored as a separate object, so that the two can be compared.
class ModuleStoredBehaviorTest : public partsdbtest::ConnectedPartsDbTest {
 protected:
  template <class T>
  static std::unique_ptr<T> Make(int code, const std::string& title) {
    std::unique_ptr<T> b(dynamic_cast<T*>(CreateBehaviorByType(code, title)));
    EXPECT_NE(b, nullptr);
    b->title = title;
    // The values are built before the caller gets the behaviour, since the test then looks them up
    // by index or keyword and sets them.
    b->RebuildValues();
    return b;
  }
};

TEST_F(ModuleStoredBehaviorTest, EachStoredKindComesBackEqualAndOfItsClass) {
  auto q = Make<CPrimitiveBehavior>(26, "Q1");
  q->FindParamValue(1)->SetText("2");
  auto* type = new CPrimitiveModelType;
  type->name = "bjt_type";
  auto bf = std::make_unique<CParmDefn>();
  bf->name = "bf";
  bf->type = kParmSet | kParmAsk | kParmReal;
  // The definition goes in before the model takes the type and rebuilds its values: bf is the
  // type's one definition, so GetValue(0) below is its value.
  type->definitions.push_back(std::move(bf));
  auto* model = new CPrimitiveModel;
  model->SetTitle("Q2N");
  model->SetModelType(type);
  model->RebuildValues();
  model->GetValue(0)->SetText("150");
  q->SetProcessModel(model);
  ASSERT_TRUE(q->StoreDB(2));

  auto v = Make<CSourceBehavior>(2, "V1");
  v->SetDefaults();
  // The waveform is chosen before V2 is looked up, because V2 is one of the pulse's values.
  v->SelectTransient(CTransient::kPulse);
  v->GetTransient()->FindValueByKeyword("V2")->SetText("5");
  ASSERT_TRUE(v->StoreDB(2));

  CMacroBehavior amp;
  amp.deviceType = 35;
  amp.title = "AMP";
  // The title is AMP but the .subckt line says amp, and neither modelname nor pinNames is set
  // here. The restored "amp", "in" and "out" can therefore be told apart from the title.
  amp.text = ".subckt amp in out\nR1 in out 1k\n.ends\n";
  ASSERT_TRUE(amp.StoreDB(2));

  std::unique_ptr<CBehavior> qBack(App().RestoreBehaviorDB(q->dbID, true));
  ASSERT_NE(qBack, nullptr);
  // typeid compares the dynamic classes, so a restored object of a base or sibling class fails
  // even where its values agree.
  EXPECT_EQ(typeid(*qBack), typeid(*q));
  EXPECT_FALSE(qBack->ValuesDiffer(*q));
  ASSERT_NE(qBack->processModel, nullptr);
  EXPECT_EQ(qBack->processModel->GetTitle(), "Q2N");

  std::unique_ptr<CBehavior> vBack(App().RestoreBehaviorDB(v->dbID, true));
  auto* source = dynamic_cast<CSourceBehavior*>(vBack.get());
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(typeid(*vBack), typeid(*v));
  EXPECT_EQ(source->GetTransientKind(), CTransient::kPulse);
  EXPECT_EQ(source->GetTransient()->FindValueByKeyword("V2")->GetText(), "5");
  EXPECT_FALSE(vBack->ValuesDiffer(*v));

  std::unique_ptr<CBehavior> ampBack(App().RestoreBehaviorDB(amp.dbID, true));
  auto* macro = dynamic_cast<CMacroBehavior*>(ampBack.get());
  ASSERT_NE(macro, nullptr);
  EXPECT_EQ(macro->text, amp.text);
  EXPECT_EQ(macro->modelname, "amp");
  EXPECT_EQ(macro->pinNames, (std::vector<std::string>{"in", "out"}));
  // The text after << is evaluated only when the check fails, so front() is not reached with an
  // empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  // Slots may be null; a recordset that exists has to be closed again once the three restores are
  // done.
  for (CPartsRecordset* set : pdb->SharedRecordsets())
    if (set) {
      EXPECT_FALSE(set->IsOpen()) << set->GetClassName();
    }
}

}  // namespace
}  // namespace skemora
