// A digital subcircuit part rebuilt from a part-definition record built here: its model's
// record counts and reset pins, its pins, the symbol drawn from them in the document's table,
// and the left- and right-side pin counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelPins.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/PartDefinitionRecord.h"
#include "skemora/TSubCkt.h"
#include "skemora/TSubcktModel.h"

namespace skemora {
namespace {

class SubcktRecordRebuild : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterLogicModels();
    Context().currentDocument = &doc;
    for (int i = 0; i < 3; ++i) {
      CVertex* vertex = nullptr;
      doc.CreateVertex(96 * i, 0, vertex, false, -1);
      vertices.push_back(vertex);
    }
    part = new TSubCkt(&doc);
    model = new TSubcktModel;
    part->SetBehavior(model);
    CCktDoc::AddToSharedList(doc.parts, part);
    // A port pin still joined to the circuit of an earlier run: on an outer wire, driving,
    // with an event scheduled, its outer and inner nets known, owned by another model.
    port = testing::AddPin(model, "A");
    outer = new CWire(&doc);
    doc.AddWire(outer);
    port->SetWire(outer);
    port->logicLevel = port->currentLevel = port->storedLevel = port->outputLevel = 1;
    port->currentStrength = port->storedStrength = port->outputStrength = 3;
    port->scheduledTime = 50;
    port->netName = "N4";
    port->netIndex = 4;
    port->subNetIndex = 2;
    port->owner = &stranger;
    model->LogicPins();
  }
  void TearDown() override { Context().currentDocument = nullptr; }

  // Two pins on the left edge (x 0) and one on the right (x 96).
  static PartDefinitionRecord Record() {
    PartDefinitionRecord r;
    r.deviceName = "SUB7";
    r.x = 480;
    r.y = 240;
    r.modelPinCount = 3;
    r.modelPinBehaviorCount = 11;
    r.pinBehaviorCount = 12;
    r.pins = {{"A", 0, 0, 0, 1, 0}, {"B", 96, 0, 1, 1, 1}, {"Y", 48, 96, 2, 1, 2}};
    return r;
  }

  // Outlives the document, whose part's pin may still name it.
  TSubcktModel stranger;
  CCktDoc doc;
  std::vector<CVertex*> vertices;
  TSubCkt* part = nullptr;
  TSubcktModel* model = nullptr;
  TModelPin* port = nullptr;
  CWire* outer = nullptr;
};

TEST_F(SubcktRecordRebuild, PinsSymbolAndSideCountsFromTheRecord) {
  ASSERT_TRUE(part->RebuildFromPartRecord(Record()));
  EXPECT_EQ(part->GetTopLeft(), (CPoint{480, 240}));
  EXPECT_EQ(part->GetRefName(), "SUB7");
  ASSERT_EQ(part->GetExtPins()->First().GetSize(), 3);
  const std::vector<std::string> names = {"A", "B", "Y"};
  for (int j = 0; j < 3; ++j) {
    SCOPED_TRACE(j);
    const CExtPin* pin = part->GetExtPin(j);
    EXPECT_EQ(pin->GetPinName(), names[static_cast<std::size_t>(j)]);
    EXPECT_EQ(pin->firstIntPin, j);
    EXPECT_EQ(pin->intPinCount, 1);
    EXPECT_EQ(pin->GetVertex(), vertices[static_cast<std::size_t>(j)]);
    EXPECT_EQ(pin->GetPart(), part);
  }
  EXPECT_EQ(part->GetExtPin(1)->GetLocation(), (CPoint{0, 96}));
  EXPECT_EQ(part->leftPinCount, 2);
  EXPECT_EQ(part->rightPinCount, 1);

  ASSERT_EQ(part->m_symbolname, "SUB7");
  ASSERT_TRUE(doc.m_symbols.count("SUB7"));
  const auto& symbol = static_cast<const CSymbol&>(*doc.m_symbols.at("SUB7"));
  EXPECT_EQ(symbol.GetTitle(), "SUB7");
  ASSERT_EQ(symbol.GetPinCount(), 3);
  EXPECT_EQ(symbol.GetPin(2)->GetName(), "Y");
  // At a third of the part's coordinates.
  EXPECT_EQ(symbol.GetPin(2)->GetLocation(), (CPoint{32, 16}));
  CSymbol loaded;
  EXPECT_TRUE(part->LoadSymbol(loaded));
}

TEST_F(SubcktRecordRebuild, TheModelTakesTheCountsAndItsPinsStartAfresh) {
  const std::uint32_t lookups = model->PinLookups();
  ASSERT_TRUE(part->RebuildFromPartRecord(Record()));
  EXPECT_EQ(model->recordModelPinCount, 11);
  EXPECT_EQ(model->recordPinCount, 12);
  // Off the outer wire both ways; the inner net stays with the port.
  EXPECT_EQ(port->GetWire(), nullptr);
  EXPECT_FALSE(outer->HasModelPin(port));
  EXPECT_EQ(port->netIndex, -1);
  EXPECT_TRUE(port->netName.empty());
  EXPECT_EQ(port->subNetIndex, 2);
  const TModelPinFields built;
  EXPECT_EQ(port->logicLevel, -1);
  EXPECT_EQ(port->logicStrength, 1);
  EXPECT_EQ(port->currentLevel, built.currentLevel);
  EXPECT_EQ(port->currentStrength, built.currentStrength);
  EXPECT_EQ(port->storedLevel, built.storedLevel);
  EXPECT_EQ(port->outputStrength, built.outputStrength);
  EXPECT_EQ(port->scheduledTime, -1);
  // Prepared again: the model owns the pin and finds it afresh.
  EXPECT_EQ(port->owner, model);
  EXPECT_GT(model->PinLookups(), lookups);
  ASSERT_EQ(model->LogicPins().size(), 1u);
  EXPECT_EQ(model->LogicPins()[0], port);
}

TEST_F(SubcktRecordRebuild, AVertexOutsideTheListIsRefused) {
  PartDefinitionRecord record = Record();
  record.pins[2].vertexIndex = 9;
  EXPECT_FALSE(part->RebuildFromPartRecord(record));
  EXPECT_TRUE(part->GetRefName().empty());
  EXPECT_TRUE(!part->GetExtPins() || part->GetExtPins()->First().GetSize() == 0);
  EXPECT_EQ(doc.m_symbols.count("SUB7"), 0u);
  EXPECT_EQ(part->leftPinCount, 0);
  EXPECT_EQ(model->recordModelPinCount, 0);
  EXPECT_EQ(model->recordPinCount, 0);
  EXPECT_EQ(port->GetWire(), outer);
  EXPECT_TRUE(outer->HasModelPin(port));
  EXPECT_EQ(port->currentLevel, 1);
  EXPECT_EQ(port->owner, &stranger);
}

}  // namespace
}  // namespace skemora
