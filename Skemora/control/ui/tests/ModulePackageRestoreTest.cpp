// Packages through what the module's start-up installs, on a parts database whose rows the
// sqlite3 tool wrote: a quad-gate definition restored by device name comes with its DIP14 and
// its aliases, and the instance it makes holds its groups and package pins; the Eagle look-up
// gives the package of its row.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>
#include <string>

#include "ControlTestSupport.h"
#include "ModuleRestoreFixture.h"
#include "PartsDbFixture.h"
#include "common/SkemoraDispatch.h"
#include "platform/TestSupport.h"
#include "platform/automation/Module.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackage.h"
#include "skemora/CPackagePin.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"
#include "skemora/CPartTemplate.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/ModelContext.h"
#include "skemora/PartsContext.h"
#include "skemora/TemplateRestore.h"

namespace skemora {
namespace {

namespace sd = common::skemora_dispatch;
using platform::testing::Messages;
using namespace platform::automation;

class ModulePackageRestoreTest : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    // Device "7400", four gates on DIP14 (PackageNew 7) with its WD alias remapping pads 1 to 3
    // and an Eagle alias; symbol "NAND" (Symbols 3) with pins A, B and Y; the part pins of
    // sections A and B and the shared VCC.
    Sql("INSERT INTO Symbols (id, [symbol name]) VALUES (3, 'NAND');"
        "INSERT INTO Sym_Pins (ID, SymbolID, PinName, Pointx, Pointy, groupID, drawOrder) "
        "VALUES (11, 3, 'A', 0, 0, 0, -1), (12, 3, 'B', 0, 16, 0, -1), (13, 3, 'Y', 48, 8, 0, "
        "-1);"
        "INSERT INTO Parts (id, [Device Name], SymbolID, modelID, [Sch Name], PartsPerPkg, "
        "Package) VALUES (1, '7400', 3, -1, 'U', 4, 'DIP14');"
        "INSERT INTO partPins (partID, modelPinID, symbolPinID, packagePins, [group], "
        "SymbolBitNum, type, name) VALUES (1, -1, 11, '1', 'A', 0, 'IN', '1A'), "
        "(1, -1, 13, '3', 'A', 0, 'OUT', '1Y'), (1, -1, 11, '4', 'B', 0, 'IN', '2A'), "
        "(1, -1, 13, '6', 'B', 0, 'OUT', '2Y');"
        "INSERT INTO PackageNew (id, Name, SymbolID, Description, nPins, SymbolName) VALUES "
        "(7, 'DIP14', 1, 'dual in line', 14, '');"
        "INSERT INTO PackageAlias (ID, packageID, Alias, PCB_Language, confidence) VALUES "
        "(1, 7, 'D14', 'WD', 1), (2, 7, 'DIL14', 'Eagle // dil.lbr', 0), "
        "(3, 8, 'DIL16', 'Eagle', 0);"
        "INSERT INTO PackageNew (id, Name, SymbolID, Description, nPins, SymbolName) VALUES "
        "(8, 'DIP16', 1, 'dual in line', 16, '');"
        "INSERT INTO Pin_remap (sourcePinName, AliasID, DestPinName) VALUES ('0', 1, 'A1'), "
        "('2', 1, 'C3');");

    StartModule();
  }
};

TEST_F(ModulePackageRestoreTest, AQuadGateDefinitionComesWithItsPackageAndMakesItsInstance) {
  std::unique_ptr<CPartTemplate> definition(App().RestorePartTemplateByName("7400"));
  ASSERT_NE(definition, nullptr);
  auto* package = dynamic_cast<CPackage*>(definition->GetPackage());
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->GetName(), "DIP14");
  EXPECT_EQ(package->m_nPins, 14);
  ASSERT_EQ(package->Aliases().size(), 2u);
  EXPECT_EQ(package->Aliases()[1]->m_pcbLibrary, "dil.lbr");
  EXPECT_EQ(package->RemapPadName("WD", "3", "", ""), "C3");

  std::unique_ptr<CPart> part = definition->CreatePart(doc);
  ASSERT_NE(part, nullptr);
  CPartPackageBase* made = definition->CreatePartPackage(doc);
  auto* instance = dynamic_cast<CPartPackage*>(made);
  ASSERT_NE(instance, nullptr);
  instance->Retain();
  EXPECT_EQ(instance->GetPackage(), package);
  EXPECT_EQ(instance->m_groupTitles, std::vector<std::string>{"7400"});
  EXPECT_EQ(instance->GetGroupCount(""), 4);
  EXPECT_EQ(instance->GetDeviceTitle(), "7400");
  const std::vector<CPackagePin*> pins = instance->GetPackagePins();
  ASSERT_EQ(pins.size(), 4u);
  EXPECT_EQ(pins[0]->m_padName, "1");
  EXPECT_EQ(pins[2]->m_group, "B");
  EXPECT_EQ(pins[2]->m_partPinName, "A");

  part->SetRefName("U1");
  instance->AddPart(*part, -1);
  EXPECT_EQ(part->m_sectionLetter, "A");
  EXPECT_EQ(part->GetPartPackage(), instance);
  instance->SetTitle("U1");
  // Pads 1 and 3 through the WD alias; the nets are not wired.
  EXPECT_EQ(instance->WriteWinBoardComponent(),
            "`M D14,,7400,,U1,,GR1\n(A1 N IN A1)\n(C3 N OUT A1)\n(4 N IN A1)\n(6 N OUT A1)\n;\n");
  instance->RemovePart(*part);
  instance->Release();
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ModulePackageRestoreTest, TheEagleLookUpGivesThePackageOfItsRow) {
  std::unique_ptr<CElementInList> found(App().FindEaglePackage("DIL14"));
  auto* package = dynamic_cast<CPackage*>(found.get());
  ASSERT_NE(package, nullptr);
  EXPECT_EQ(package->GetName(), "DIP14");
  EXPECT_EQ(package->CountAliasesForLanguage("Eagle"), 1);
  std::string alias, library;
  EXPECT_EQ(TemplateRestores().findAlias(*package, kEagleLanguage, alias, library, "", -1), "");
  EXPECT_EQ(alias, "DIL14");
  EXPECT_EQ(TemplateRestores().remapPadName(*package, "WD", "1", "", ""), "A1");
  for (CPartsRecordset* set : CPartsDatabase::Current().SharedRecordsets()) {
    if (set) {
      EXPECT_FALSE(set->IsOpen()) << set->GetClassName();
    }
  }
}

// A part on a DIP14 of its own, without Eagle alias, asked about the footprints a design
// names: the database's package for DIL14 has 14 pins, the one for DIL16 16.
TEST_F(ModulePackageRestoreTest, AFootprintOfTheSamePinCountIsOfferedForTheInstance) {
  struct Case {
    const char* footprint;
    std::optional<platform::Answer> answer;  // none: nothing asked
    const char* packageAfter;
  };
  const Case cases[] = {{"dip14", std::nullopt, "DIP14"},
                        {"DIL14", platform::Answer::Yes, "DIL14"},
                        {"DIL14", platform::Answer::No, "DIP14"},
                        {"DIL16", std::nullopt, "DIP14"}};
  for (const Case& c : cases) {
    Messages().Clear();
    auto* instance = new CPartPackage;
    instance->SetTitle("U1");
    auto* own = new CPackage;
    own->m_name = "DIP14";
    own->m_nPins = 14;
    instance->SetFootprint(own);
    instance->m_packageName = "DIP14";
    doc->AddDevice(instance);
    auto part = std::make_unique<CPart>(doc);
    part->SetRefName("U1");
    instance->AddPart(*part, -1);
    part->m_parttitle = "7400";
    part->m_packagename = "DIP14";
    if (c.answer) Messages().Script({*c.answer});
    part->AskEaglePackage(c.footprint);
    if (c.answer) {
      EXPECT_EQ(Messages().Texts(),
                std::vector<std::string>{"Part: U1/7400.  Eagle's package is DIL14.  Zantrax's "
                                         "package is: DIP14.  Use Eagle's package?"})
          << c.footprint;
    } else {
      EXPECT_TRUE(Messages().messages.empty()) << c.footprint;
    }
    EXPECT_EQ(part->m_packagename, c.packageAfter) << c.footprint;
    EXPECT_EQ(instance->m_packageName, c.packageAfter) << c.footprint;
    // Yes: the database's package, which knows the footprint as its Eagle alias.
    EXPECT_EQ(instance->GetPackage()->CountAliasesForLanguage("Eagle"),
              c.answer == platform::Answer::Yes ? 1 : 0)
        << c.footprint;
    instance->RemovePart(*part);
    doc->partPackages.RemoveElement(instance);
    instance->Delete();
  }
}

TEST_F(ModulePackageRestoreTest, ShutDownRemovesThePackageSeams) {
  ASSERT_TRUE(Parts().partPackageMaker);
  ASSERT_TRUE(Parts().eaglePackage);
  ASSERT_TRUE(TemplateRestores().restorePackage);
  App().ExitInstance();
  EXPECT_FALSE(Parts().partPackageMaker);
  EXPECT_FALSE(Parts().remapPadName);
  EXPECT_FALSE(Parts().eaglePackage);
  EXPECT_FALSE(TemplateRestores().restorePackage);
  EXPECT_FALSE(TemplateRestores().findAlias);
  EXPECT_FALSE(App().packageFromRecord);
}

}  // namespace
}  // namespace skemora
