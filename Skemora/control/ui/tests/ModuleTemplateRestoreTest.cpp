// Part definitions restored through what the module's start-up installs, on a parts database
// whose rows the sqlite3 tool wrote: the control made by the module's class factory (as a host
// makes it), the database set as the host sets it, no restore double anywhere.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ControlTestSupport.h"
#include "ModuleRestoreFixture.h"
#include "PartsDbFixture.h"
#include "common/SkemoraDispatch.h"
#include "platform/TestSupport.h"
#include "platform/automation/Module.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CPartTemplate.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/ModelContext.h"
#include "skemora/TemplateRestore.h"

namespace skemora {
namespace {

namespace sd = common::skemora_dispatch;
using platform::testing::Messages;
using namespace platform::automation;

class ModuleTemplateRestoreTest : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    // Resistor "R4K7" (SimModels 20, PrimSimModels 5) of 4.7k with model pins "1" and "2"
    // (Pins 100, 101), on symbol "RES" (Symbols 3, Sym_Pins 11 and 12), as device "Resistor".
    Sql("INSERT INTO SimModels (id, Name, [Internal Type], gutsID) VALUES (20, 'R4K7', 4, 5);"
        "INSERT INTO PrimSimModels (id, [Model Type], parentID, SpiceModelID) VALUES (5, 4, 20, "
        "-1);"
        "INSERT INTO ParamValues2 (bGiven, bSpecified, floatVal, model_type, modelClass, ownerID, "
        "paramID, stringVal, valueType, intVal, arrayIndex) VALUES (1, 1, 4700, 4, 0, 5, 0, "
        "'4.7k', 4, 0, 0);"
        "INSERT INTO Pins (id, name, num, ord, parentID, active) VALUES (100, '1;1', -1, 0, 20, "
        "1), (101, '2;2', -1, 1, 20, 1);"
        "INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'RES');"
        "INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) "
        "VALUES (11, 3, '1', 0, 0, 0, -1), (12, 3, '2', 32, 0, 0, -1);"
        "INSERT INTO Parts (id, [Device Name], SymbolID, modelID, [Sch Name], PartsPerPkg) "
        "VALUES (1, 'Resistor', 3, 20, 'R', 1);"
        "INSERT INTO partPins (partID, modelPinID, symbolPinID, packagePins, [group], "
        "SymbolBitNum, type, name) VALUES (1, 100, 11, '1', 'A', 0, 'IN', ''), "
        "(1, 101, 12, '2', 'A', 0, 'IN', '');");

    // The host makes the control through the module, which starts the module up once.
    StartModule();
  }
  // The definition's behaviour is the stored resistor, whole.
  static void ExpectStoredResistor(const CPartTemplate& definition) {
    auto* behavior = dynamic_cast<CPrimitiveBehavior*>(definition.GetBehavior());
    ASSERT_NE(behavior, nullptr);
    EXPECT_EQ(behavior->GetName(), "R4K7");
    EXPECT_EQ(behavior->dbID, 20);
    EXPECT_EQ(behavior->deviceType, 4);
    EXPECT_EQ(behavior->primRecordID, 5);
    ASSERT_NE(behavior->FindParamValue(1), nullptr);
    EXPECT_EQ(behavior->FindParamValue(1)->GetText(), "4.7k");
    ASSERT_EQ(behavior->pins.GetSize(), 2);
    EXPECT_EQ(behavior->pins.GetAt(0)->id, 100);
    EXPECT_EQ(behavior->pins.GetAt(1)->id, 101);
    EXPECT_EQ(definition.modelID, 20);
    EXPECT_EQ(definition.modelName, "R4K7");
  }
};

TEST_F(ModuleTemplateRestoreTest, ADefinitionByDeviceNameHasItsStoredBehaviourAndDeckLine) {
  std::unique_ptr<CPartTemplate> definition(App().RestorePartTemplateByName("Resistor"));
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetDeviceName(), "Resistor");
  EXPECT_EQ(definition->symbolName, "RES");
  ExpectStoredResistor(*definition);
  std::unique_ptr<CPart> part = definition->CreatePart(doc);
  ASSERT_NE(part, nullptr);
  ASSERT_NE(part->GetBehavior(), nullptr);
  part->SetRefName("R1");
  CPart* placed = part.release();
  CCktDoc::AddToSharedList(doc->parts, placed);
  placed->CreatePins(0);
  placed->AttachPinVertices(doc);
  ASSERT_TRUE(doc->GenWireList(0, 1, 0));
  EXPECT_EQ(placed->GetDeckLines(0, false, false), "R1 1  2  4.7k ");
  const std::string body = doc->GetDeckBody(true, false, 0, true, false);
  EXPECT_NE(body.find("***** main circuit\r\nR1 1  2  4.7k \r\n"), std::string::npos) << body;
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ModuleTemplateRestoreTest, EagleAndCadstarLookUpsFindTheStoredPart) {
  Sql("INSERT INTO [Eagle Pin Map] ([eagle part name], [qv part name], partner_name) "
      "VALUES ('R-US_0207/10', 'Resistor', 'eagle'), ('RES4K7', 'Resistor', 'cadstar');");
  // The value names no device; the device name's row does.
  std::unique_ptr<CPartTemplate> eagle(App().FindEaglePartTemplate("4k7", "R-US_0207/10"));
  ASSERT_NE(eagle, nullptr);
  EXPECT_EQ(eagle->GetDeviceName(), "Resistor");
  EXPECT_EQ(eagle->cadPartName, "R-US_0207/10");
  EXPECT_EQ(eagle->GetRefCount(), 1);
  ExpectStoredResistor(*eagle);

  CadstarPartCache cache;
  CPartTemplate* cadstar = App().FindCadstarPartTemplate("RES4K7", "", cache);
  ASSERT_NE(cadstar, nullptr);
  EXPECT_EQ(cache.at("RES4K7"), cadstar);
  EXPECT_EQ(cadstar->GetDeviceName(), "Resistor");
  ExpectStoredResistor(*cadstar);
  delete cadstar;
  // A name no row maps and no device has finds nothing, and asks nothing.
  EXPECT_EQ(App().FindEaglePartTemplate("10k", "NOSUCH"), nullptr);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ModuleTemplateRestoreTest, APartWhoseBehaviourRecordIsMissingComesWithoutABehaviour) {
  Sql("UPDATE Parts SET modelID = 21 WHERE id = 1;");
  std::unique_ptr<CPartTemplate> definition(App().RestorePartTemplateByName("Resistor"));
  ASSERT_NE(definition, nullptr);
  EXPECT_EQ(definition->GetBehavior(), nullptr);
  EXPECT_EQ(definition->modelID, -1);
  EXPECT_EQ(definition->symbolName, "RES");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kBehaviorNotFound});
}

TEST_F(ModuleTemplateRestoreTest, ShutDownRemovesBothRestores) {
  ASSERT_TRUE(App().restorePartTemplate);
  ASSERT_TRUE(TemplateRestores().restoreBehaviorDB);
  App().ExitInstance();
  EXPECT_FALSE(App().restorePartTemplate);
  EXPECT_FALSE(TemplateRestores().restoreBehaviorDB);
  EXPECT_EQ(App().RestorePartTemplateByName("Resistor"), nullptr);
}

}  // namespace
}  // namespace skemora
