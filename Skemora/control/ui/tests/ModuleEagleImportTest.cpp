// An Eagle part imported through what the module's start-up installs, on a parts database
// whose rows the sqlite3 tool wrote: the value names the database part through its
// [Eagle Pin Map] row, the section comes from the part's pins and the part lands in a package
// instance titled by its reference name.
#include <gtest/gtest.h>

#include <string>

#include "ModuleRestoreFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPackage.h"
#include "skemora/CPart.h"
#include "skemora/CPartPackage.h"

namespace skemora {
namespace {

using platform::testing::Messages;

class ModuleEagleImportTest : public ModuleRestoreTest {
 protected:
  void SetUp() override {
    ModuleRestoreTest::SetUp();
    // Resistor "R4K7" of 4.7k on symbol "RES" with pins "1" and "2" (pads 1 and 2 of section
    // A), as device "Resistor" in package "AXIAL"; the Eagle value "RES4K7" names it.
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
        "INSERT INTO PackageNew (id, Name, nPins) VALUES (7, 'AXIAL', 2);"
        "INSERT INTO Parts (id, [Device Name], SymbolID, modelID, [Sch Name], PartsPerPkg, "
        "Package) VALUES (1, 'Resistor', 3, 20, 'R', 1, 'AXIAL');"
        "INSERT INTO partPins (partID, modelPinID, symbolPinID, packagePins, [group], "
        "SymbolBitNum, type, name) VALUES (1, 100, 11, '1', 'A', 0, 'IN', ''), "
        "(1, 101, 12, '2', 'A', 0, 'IN', '');"
        "INSERT INTO [Eagle Pin Map] ([eagle part name], [qv part name], partner_name) VALUES "
        "('RES4K7', 'Resistor', '');");
    StartModule();
  }
};

TEST_F(ModuleEagleImportTest, AValueMappedToADatabasePartGivesThatPartInAnInstanceOfItsName) {
  const std::string text =
      "(circuit (part (prop devicename \"DINA4_L\") (line (prop x1 0) (prop y1 0) (prop x2 "
      "2032000) (prop y2 0)) (line (prop x1 2032000) (prop y1 2540000) (prop x2 0) (prop y2 "
      "2540000)))\n"
      " (part (prop refName \"R7\") (prop devicename \"R-US_0207/10\") (prop value \"RES4K7\") "
      "(prop gatename \"G$1\") (prop packagename \"0207/10\")"
      " (pin (prop name \"1\") (prop padname \"1\") (prop pos (point 25400 2489200)))"
      " (pin (prop name \"2\") (prop padname \"2\") (prop pos (point 76200 2489200)))))";
  ASSERT_TRUE(doc->LoadEagleText(text));
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  CPart* r7 = doc->FindPartByRefName("R7");
  ASSERT_NE(r7, nullptr);
  EXPECT_EQ(r7->m_parttitle, "Resistor");
  ASSERT_NE(r7->GetBehavior(), nullptr);
  EXPECT_EQ(r7->GetBehavior()->GetParamValueText("Resistance"), "4.7k");
  EXPECT_EQ(r7->m_sectionLetter, "A");
  auto* instance = dynamic_cast<CPartPackage*>(r7->GetPartPackage());
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->GetTitle(), "R7");
  EXPECT_EQ(doc->FindPartPackage("R7"), instance);
  ASSERT_NE(instance->GetPackage(), nullptr);
  EXPECT_EQ(instance->GetPackage()->GetName(), "AXIAL");
  EXPECT_EQ(r7->m_packagename, "AXIAL");
  EXPECT_EQ(r7->m_eaglePackage, "0207/10");
  ASSERT_EQ(instance->Parts().size(), 1u);
  EXPECT_EQ(instance->Parts()[0], r7);
}

}  // namespace
}  // namespace skemora
