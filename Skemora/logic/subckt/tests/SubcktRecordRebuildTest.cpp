// A digital subcircuit part rebuilt from a part-definition record built here: its pins, the
// symbol drawn from them in the document's table, and the left- and right-side pin counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/CVertex.h"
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
    part->SetBehavior(new TSubcktModel);
    CCktDoc::AddToSharedList(doc.parts, part);
  }
  void TearDown() override { Context().currentDocument = nullptr; }

  // Two pins on the left edge (x 0) and one on the right (x 96).
  static PartDefinitionRecord Record() {
    PartDefinitionRecord r;
    r.deviceName = "SUB7";
    r.x = 480;
    r.y = 240;
    r.modelPinCount = 3;
    r.pins = {{"A", 0, 0, 0, 1, 0}, {"B", 96, 0, 1, 1, 1}, {"Y", 48, 96, 2, 1, 2}};
    return r;
  }

  CCktDoc doc;
  std::vector<CVertex*> vertices;
  TSubCkt* part = nullptr;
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

TEST_F(SubcktRecordRebuild, AVertexOutsideTheListIsRefused) {
  PartDefinitionRecord record = Record();
  record.pins[2].vertexIndex = 9;
  EXPECT_FALSE(part->RebuildFromPartRecord(record));
  EXPECT_TRUE(part->GetRefName().empty());
  EXPECT_TRUE(!part->GetExtPins() || part->GetExtPins()->First().GetSize() == 0);
  EXPECT_EQ(doc.m_symbols.count("SUB7"), 0u);
  EXPECT_EQ(part->leftPinCount, 0);
}

}  // namespace
}  // namespace skemora
