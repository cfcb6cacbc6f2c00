// CADSTAR components imported into the control's document after the control's own start-up
// (made by the module's class factory, the starter parts database set as a host sets it): the
// definition look-up is the module's, reached through the seam the start-up fills.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "InMemoryCadstar.h"
#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CSymbol.h"
#include "skemora/CadstarImport.h"
#include "skemora/Cskemora_testApp.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using cadstartest::FakeComponent;
using cadstartest::FakeDesign;
using platform::Answer;
using platform::testing::Messages;

class CadstarStarterImport : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    fs::copy_file(ZX_STARTER_DATABASE, path, fs::copy_options::overwrite_existing);
    StartModule();
    Messages().Clear();
  }
  // A two-pin component drawn as a box.
  static FakeComponent TwoPinComponent(const std::string& partName) {
    FakeComponent c;
    c.refDes = "R1";
    c.partName = partName;
    c.pins = {{"1", 0, 0}, {"2", 1016000, 0}};
    c.figures = {{{0, -127000, 1}, {1016000, -127000, 2}, {1016000, 127000, 2}, {0, 127000, 2},
                  {0, -127000, 2}}};
    return c;
  }
  CPart* OnlyPart() const {
    EXPECT_EQ(doc->parts.GetSize(), 1);
    return doc->parts.GetSize() == 1 ? static_cast<CPart*>(doc->parts.GetElement(0)) : nullptr;
  }
  FakeDesign design;
};

TEST_F(CadstarStarterImport, AStarterResistorComesWithItsBehaviourAndTheComponentsDrawing) {
  FakeComponent spec = TwoPinComponent("Resistor_generic");
  spec.attributes = {{"VALUE", "4.7k"}};
  Messages().Script({Answer::Yes});
  doc->ImportCadstarComponent(design.Component(spec), 0);
  ASSERT_EQ(Messages().messages.size(), 1u);
  EXPECT_EQ(Messages().messages[0].text,
            "c* part: Resistor_generic\nZantrax part: Resistor_generic\nThis mapping is dangerous "
            "because the C* part's package is unknown.\nAccept this mapping?");
  EXPECT_EQ(design.log->alive, 0);

  CPart* part = OnlyPart();
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetRefName(), "R1");
  EXPECT_EQ(part->m_cadstarValue, "4.7k");
  EXPECT_EQ(part->m_devtitle, "Resistor_generic");
  ASSERT_NE(part->GetBehavior(), nullptr);
  EXPECT_TRUE(part->IsResistor());

  // The starter's resistor made from its definition as placing makes it.
  std::unique_ptr<CPartTemplate> definition(App().RestorePartTemplateByName("Resistor_generic"));
  ASSERT_NE(definition, nullptr);
  std::unique_ptr<CPart> placed = definition->CreatePart(doc);
  ASSERT_NE(placed, nullptr);
  placed->SetRefName("R1", false);
  EXPECT_EQ(part->GetBehavior()->GetValueText(), placed->GetBehavior()->GetValueText());
  const std::string deck = part->GetDeckLines(0, false, false);
  EXPECT_EQ(deck, placed->GetDeckLines(0, false, false));
  EXPECT_EQ(deck.rfind("R1 ", 0), 0u) << deck;
  EXPECT_NE(deck.find(" 1k"), std::string::npos) << deck;

  // Its symbol is the component's box with both pins, under the CADSTAR part name.
  EXPECT_EQ(part->m_symbolname, "Resistor_generic");
  CSymbol symbol;
  ASSERT_TRUE(doc->GetSymbolByName(part->m_symbolname, symbol));
  EXPECT_EQ(symbol.GetPinCount(), 2);
  EXPECT_EQ(symbol.GetDrawCount(), 6) << "two pins and four lines";
  const CRect b = symbol.GetBounds();
  EXPECT_EQ(b.left, 0);
  EXPECT_EQ(b.top, 0);
  // 1016000 CADSTAR units are four grid points of 96 document units, a third of that in the
  // symbol.
  EXPECT_EQ(b.right, 128);
}

TEST_F(CadstarStarterImport, ANullMappingRowGivesAPartWithoutBehaviourAndAsksNothing) {
  platform::db::Database d;
  common::OpenPartsDatabase(d, path);
  d.ExecuteDefinition(
      "INSERT INTO \"Eagle Pin Map\" (\"eagle part name\", \"qv part name\", \"partner_name\") "
      "VALUES ('Resistor_generic', 'NULL', 'cadstar')");
  doc->ImportCadstarComponent(design.Component(TwoPinComponent("Resistor_generic")), 0);
  EXPECT_TRUE(Messages().messages.empty());
  CPart* part = OnlyPart();
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetBehavior(), nullptr);
  EXPECT_EQ(part->m_devtitle, "Resistor_generic");
  CSymbol symbol;
  ASSERT_TRUE(doc->GetSymbolByName(part->m_symbolname, symbol));
  EXPECT_EQ(symbol.GetPinCount(), 2);
}

}  // namespace
}  // namespace skemora
