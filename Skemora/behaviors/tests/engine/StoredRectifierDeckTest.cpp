// A half-wave rectifier whose resistor, diode (with its process model) and sine source were
// stored in a parts database and placed as parts from the part templates of a Parts fixture,
// run by the engine library over ngspice against the same circuit built from the original
// objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "PartsDbFixture.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorFactory.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CParmDefn.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CPrimitiveModel.h"
#include "skemora/CPrimitiveModelType.h"
#include "skemora/CSourceBehavior.h"
#include "skemora/TemplateRestore.h"
#include "xspice/xspice.h"

namespace skemora {
namespace {

// Checks that behaviours survive a round trip through the parts database by simulating a rectifier
// twice. SetUp builds a resistor, a diode with its model and a sine source, stores them and adds
// one Parts row for each. Placed brings a row back as a part, and Peak writes three behaviours
// into a deck, runs it and returns the highest output voltage. The test runs the originals first,
// then the restored ones, and expects the same deck text and the same peak.
struct Released {
  void operator()(CElementInList* e) const { e->Release(); }
};
template <class T>
using Held = std::unique_ptr<T, Released>;

template <class T>
Held<T> Make(int code, const std::string& title) {
  auto* b = dynamic_cast<T*>(CreateBehaviorByType(code, title));
  EXPECT_NE(b, nullptr) << code;
  // Takes the reference that Held gives back through Release when it goes out of scope.
  b->Retain();
  b->title = title;
  b->RebuildValues();
  return Held<T>(b);
}

// A diode model "DMOD" of a type "D" with is and n, both given.
CPrimitiveModel* DiodeModel() {
  auto* type = new CPrimitiveModelType;
  type->name = "diode_type";
  type->identifiers = {"D"};
  for (const char* name : {"is", "n"}) {
    auto d = std::make_unique<CParmDefn>();
    d->name = name;
    d->type = kParmSet | kParmAsk | kParmReal;
    type->definitions.push_back(std::move(d));
  }
  auto* model = new CPrimitiveModel;
  model->SetTitle("DMOD");
  model->SetModelType(type);
  // The values follow the type's definitions, so the type is set first; index 0 is then is and
  // index 1 is n.
  model->RebuildValues();
  model->GetValue(0)->SetText("1e-14");
  model->GetValue(1)->SetText("1.2");
  return model;
}

class StoredRectifierDeck : public partsdbtest::ConnectedPartsDbTest {
 protected:
  void SetUp() override {
    // The base fixture goes first, since StoreDB and Sql below work on its database.
    ConnectedPartsDbTest::SetUp();
    resistor = Make<CPrimitiveBehavior>(4, "R2K");
    resistor->FindParamValue(1)->SetText("2k");
    diode = Make<CPrimitiveBehavior>(6, "D1N");
    diode->SetProcessModel(DiodeModel());
    source = Make<CSourceBehavior>(2, "VSINE");
    source->SetDefaults();
    // The waveform must be selected before its values are looked up by keyword on GetTransient.
    source->SelectTransient(CTransient::kSinusoidal);
    source->GetTransient()->FindValueByKeyword("Vo")->SetText("0");
    source->GetTransient()->FindValueByKeyword("Va")->SetText("5");
    source->GetTransient()->FindValueByKeyword("Freq")->SetText("1k");
    for (CBehavior* b :
         {static_cast<CBehavior*>(resistor.get()), static_cast<CBehavior*>(diode.get()),
          static_cast<CBehavior*>(source.get())}) {
      b->SetDocument(&doc);
      // Storing precedes the Parts rows because each row refers to its behaviour through dbID.
      ASSERT_TRUE(b->StoreDB(2)) << b->title;
    }
    // The Parts fixture: one symbol, one part per stored behaviour.
    Sql("INSERT INTO Symbols (id, [symbol name]) VALUES (1, 'TWO');");
    // Rows are numbered in list order: 1 resistor, 2 diode, 3 source. The test asks Placed for
    // these same numbers, so reordering the list breaks it.
    int id = 1;
    for (const CBehavior* b :
         {static_cast<CBehavior*>(resistor.get()), static_cast<CBehavior*>(diode.get()),
          static_cast<CBehavior*>(source.get())})
      Sql("INSERT INTO Parts (id, [Device Name], SymbolID, modelID) VALUES (" +
          std::to_string(id++) + ", '" + b->title + "', 1, " + std::to_string(b->dbID) + ");");
    TemplateRestores().restoreBehaviorDB = RestoreBehaviorByID;
  }

  // The behaviour of a part placed from the part template restored for the row.
  template <class T>
  T* Placed(int partID) {
    CPartTemplate part;
    EXPECT_TRUE(part.RestoreFull(partID, true, false)) << partID;
    std::unique_ptr<CPart> placed = part.CreatePart(&doc);
    EXPECT_NE(placed, nullptr) << partID;
    if (!placed) return nullptr;
    auto* b = dynamic_cast<T*>(placed->GetBehavior());
    EXPECT_NE(b, nullptr) << partID;
    // The fixture keeps the part, so the returned behaviour pointer stays usable after this
    // function ends.
    parts.push_back(std::move(placed));
    return b;
  }

  // The peak of the output of the rectifier the three behaviours write.
  double Peak(CSourceBehavior& v, CPrimitiveBehavior& d, CPrimitiveBehavior& r) {
    // The flags are cleared so that the source writes its waveform; with m_deckDCsim set it would
    // write a DC tail instead.
    doc.m_deckDCsim = false;
    doc.m_deckACsim = false;
    doc.m_deckNoTransients = false;
    CPrimitiveModel* model = d.processModel;
    EXPECT_NE(model, nullptr);
    if (!model) return 0;
    model->used = 1;
    // Title, names and nodes are fixed, so two decks can differ only in what the behaviours and
    // the model write. At 1 kHz the 2 ms run covers two full cycles.
    const std::string deck = "rectifier\r\nV1 in 0 " + v.WriteDeviceParams(0, true, false) +
                             "\r\nD1 in out " + d.WriteDeviceParams(0, true, false) +
                             "\r\nR1 out 0 " + r.WriteDeviceParams(0, true, false) + "\r\n" +
                             model->GetSpiceText(false) + "\r\n.tran 5u 2m\r\n.end\r\n";
    const xspice::testing::AnalysisStream run =
        xspice::testing::RunFirstAnalysis(deck, XS_KIND_TRANSIENT);
    EXPECT_GT(run.points.size(), 100u) << deck;
    // Points without the output node are skipped; if none has it, the result is 0 and the lower
    // limit in the test fails.
    double peak = 0;
    for (const auto& point : run.points)
      if (const auto at = point.real.find("out"); at != point.real.end())
        peak = std::max(peak, at->second);
    lastDeck = deck;
    return peak;
  }

  // Declared first and so destroyed last, after the behaviours and parts that were given its
  // address.
  CCktDoc doc;
  Held<CPrimitiveBehavior> resistor, diode;
  Held<CSourceBehavior> source;
  std::string lastDeck;
  std::vector<std::unique_ptr<CPart>> parts;
};

TEST_F(StoredRectifierDeck, PartsRestoredFromTheDatabaseRunAsTheOriginals) {
  // The casts inside Placed also confirm that each row comes back as its specific class, not just
  // as a primitive behaviour.
  auto* r = Placed<CResistorBehavior>(1);
  auto* d = Placed<CDiodeBehavior>(2);
  auto* v = Placed<CVSourceBehavior>(3);
  ASSERT_TRUE(r && d && v);
  EXPECT_FALSE(r->ValuesDiffer(*resistor));
  EXPECT_FALSE(d->ValuesDiffer(*diode));
  EXPECT_FALSE(v->ValuesDiffer(*source));
  ASSERT_NE(d->processModel, nullptr);
  EXPECT_EQ(d->processModel->GetTitle(), "DMOD");
  EXPECT_EQ(v->GetTransientKind(), CTransient::kSinusoidal);

  const double original = Peak(*source, *diode, *resistor);
  // Copied now, because the next call to Peak overwrites lastDeck.
  const std::string originalDeck = lastDeck;
  const double restored = Peak(*v, *d, *r);
  EXPECT_EQ(lastDeck, originalDeck);
  // 5 V less a diode drop across 2k.
  EXPECT_GT(original, 3.5);
  // With is = 1e-14 and n = 1.2, about 2.1 mA through the diode drops 1.2 * 0.0259 * ln(2.1e11),
  // roughly 0.81 V, which puts the peak near 4.19 V, well between the limits.
  EXPECT_LT(original, 4.8);
  EXPECT_NEAR(restored, original, 1e-9 * original) << lastDeck;
}

}  // namespace
}  // namespace skemora
