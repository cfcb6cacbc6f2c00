// The stores of an imported library on a copy of the starter parts database, read back with the
// sqlite3 tool: the source file row, the defaults, the order of the stores and the refusals of
// a second import.
#include <gtest/gtest.h>

#include <string>

#include "ModelLibraryFixture.h"
#include "kettrin/NameLookups.h"
#include "skemora/CPrimitiveBehavior.h"

namespace kettrin {
namespace {

using platform::testing::Messages;

// Opens small model files through the fixture, runs the library's stores on them and checks the
// resulting rows with SQL. This text serves the largest test: three model statements and two
// subcircuits, with a continuation line, mixed case and one subcircuit calling the other. Each
// test turns notes off first and uses model names starting with "zx", so its rows can be told from
// those already in the database. Query results are compared as printed, with commas between
// columns and a line end after each row.
constexpr const char* kFile =
    "* Zeta Devices\n"
    ".model ZXD1 D (IS=2.52n RS=0.568 N=1.752 CJO=4p\n"
    "+ TT=20n BV=100 IBV=100u)\n"
    ".MODEL ZXQ1 NPN(IS=1E-14 BF=200 VAF=100)\n"
    ".model ZXSW vswitch(ron=1 roff=1meg von=1 voff=0)\n"
    ".SUBCKT ZX_OPA1 1 2 3 4 5\n"
    "RIN 1 2 2MEG\n"
    "EGAIN 10 0 POLY(1) 1 2 0 2E5\n"
    "RP 10 11 1K\n"
    "CP 11 0 15.9N\n"
    "EOUT 12 0 11 0 1\n"
    "ROUT 12 5 75\n"
    ".ENDS ZX_OPA1\n"
    ".SUBCKT ZX_DUAL 1 2 3 4 5 6 7 8\n"
    "XA 1 2 8 4 3 ZX_OPA1\n"
    "XB 5 6 8 4 7 ZX_OPA1\n"
    ".ENDS ZX_DUAL\n";

class ImportedModelStoresTest : public testing::ModelLibraryFixture {
 protected:
  // Returns the tool's output and not a number, so expected values carry a line end, as in "1\n".
  // The condition goes into the statement unchanged, and callers do their own quoting.
  std::string Count(const std::string& table, const std::string& where) {
    return Sql("SELECT count(*) FROM " + table + " WHERE " + where + ";");
  }
};

TEST_F(ImportedModelStoresTest, AllModelsAreStoredWithTheDefaults) {
  KettrinContext::Get().showNotes = false;
  std::unique_ptr<skemora::CLibrary> lib = Open(kFile, "zeta.lib");
  ASSERT_NE(lib, nullptr);
  lib->sourceFileName = lib->GetPathName();
  // Establishes that the manufacturer is absent beforehand, so the row found later must come from
  // the store.
  ASSERT_EQ(Count("Manufacturer", "Manufacturer = 'Zeta Devices'"), "0\n");
  const std::string opamps = Sql("SELECT id FROM categories WHERE name = 'Op-amps';");
  // Also guards the substr further down, which takes one from the size and would wrap around on an
  // empty result.
  ASSERT_FALSE(opamps.empty());
  StoreAllModels(*lib, "Analog:Op-amps", "imported", "zeta", "Zeta Devices");
  // The streamed text is evaluated on failure alone, so front() is not called on an empty list
  // when the check passes.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  const std::string maker = Sql("SELECT id FROM Manufacturer WHERE Manufacturer = 'Zeta Devices';");
  ASSERT_FALSE(maker.empty());
  EXPECT_EQ(maker.find('\n'), maker.size() - 1) << maker;  // one row
  // The ids lose their line end here so that they can be set into the middle of the expected rows.
  const std::string cat = opamps.substr(0, opamps.size() - 1);
  const std::string man = maker.substr(0, maker.size() - 1);
  // Process models with their defaults (a new process model row is filed under no category).
  EXPECT_EQ(Sql("SELECT modelName, description, manufacturerID FROM SpiceModel WHERE "
                "modelName IN ('zxd1', 'zxq1', 'zxsw') ORDER BY id;"),
            "zxd1,imported," + man + "\nzxq1,imported," + man + "\nzxsw,imported," + man + "\n");
  EXPECT_EQ(Sql("SELECT Name, Description, Keywords, CategoryID, ManufacturerID FROM SimModels "
                "WHERE Name IN ('zxd1', 'zxq1', 'zxsw', 'zx_opa1', 'zx_dual') ORDER BY id;"),
            "zxd1,imported,zeta," + cat + "," + man + "\nzxq1,imported,zeta," + cat + "," + man +
                "\nzxsw,imported,zeta," + cat + "," + man + "\nzx_opa1,imported,zeta," + cat +
                "," + man + "\nzx_dual,imported,zeta," + cat + "," + man + "\n");
  // Each simulation model of a ".model" statement found its process model stored before it.
  EXPECT_EQ(Sql("SELECT s.Name FROM SimModels s JOIN PrimSimModels p ON p.parentID = s.id JOIN "
                "SpiceModel m ON m.id = p.SpiceModelID WHERE s.Name = m.modelName AND s.Name IN "
                "('zxd1', 'zxq1', 'zxsw') ORDER BY s.id;"),
            "zxd1\nzxq1\nzxsw\n");
  // The subcircuits' texts and pins.
  EXPECT_EQ(Sql("SELECT t.modelName, t.modelType FROM SubCktText t JOIN SimModels s ON s.id = "
                "t.parentID WHERE s.Name IN ('zx_opa1', 'zx_dual') ORDER BY s.id;"),
            "zx_opa1,35\nzx_dual,35\n");
  // Eight is the number of nodes on the ZX_DUAL header line.
  EXPECT_EQ(Sql("SELECT count(*) FROM Pins p JOIN SimModels s ON s.id = p.parentID WHERE s.Name "
                "= 'zx_dual';"),
            "8\n");
  // The file's row.
  const std::string file = dir + "/zeta.lib";
  EXPECT_EQ(Count("[source files]", "Filename = '" + file + "'"), "1\n");
  // The id kept in the library must be the one in the table, which shows that RegisterSourceFile
  // read the row back after adding it.
  EXPECT_EQ(std::to_string(lib->sourceFileID) + "\n",
            Sql("SELECT id FROM [source files] WHERE Filename = '" + file + "';"));

  // A second import of the same file adds no row, and each model's store refuses the name.
  const std::string before = Count("SimModels", "Name LIKE 'zx%'");
  // A fresh library object, so nothing but the database carries over from the first import.
  std::unique_ptr<skemora::CLibrary> again = Open(kFile, "zeta.lib");
  ASSERT_NE(again, nullptr);
  again->sourceFileName = again->GetPathName();
  // Cleared so that the count at the end covers the second store alone.
  Messages().Clear();
  // Five messages are expected and not eight: the three process models are carried by simulation
  // models, so the process loop of StoreAllModels passes them over and does not store them
  // separately.
  StoreAllModels(*again, "Analog:Op-amps", "imported", "zeta", "Zeta Devices");
  EXPECT_EQ(Count("[source files]", "Filename = '" + file + "'"), "1\n");
  // Equal ids show that the existing row was found by its file name and reused.
  EXPECT_EQ(again->sourceFileID, lib->sourceFileID);
  EXPECT_EQ(Count("SimModels", "Name LIKE 'zx%'"), before);
  EXPECT_EQ(Count("Manufacturer", "Manufacturer = 'Zeta Devices'"), "1\n");
  // Each of the five simulation models is refused by its own store's message.
  EXPECT_EQ(Messages().messages.size(), 5u) << ::testing::PrintToString(Messages().Texts());
}

TEST_F(ImportedModelStoresTest, AnEmptyManufacturerAndAnUnknownCategoryLeaveNoIDs) {
  KettrinContext::Get().showNotes = false;
  std::unique_ptr<skemora::CLibrary> lib =
      Open(".subckt zx_plain 1 2\nr1 1 2 1k\n.ends\n", "plain.lib");
  ASSERT_NE(lib, nullptr);
  // The total is taken before the store, so the check does not depend on how many manufacturers
  // the starter database has.
  const std::string makers = Sql("SELECT count(*) FROM Manufacturer;");
  StoreAllModels(*lib, "Analog:No such category", "", "", "");
  EXPECT_EQ(Sql("SELECT count(*) FROM Manufacturer;"), makers);
  // Both columns hold -1 when there is no id: the category path matches nothing and the
  // manufacturer name is empty.
  EXPECT_EQ(Sql("SELECT CategoryID, ManufacturerID FROM SimModels WHERE Name = 'zx_plain';"),
            "-1,-1\n");
}

// sourceFileName is left unset here, unlike in the first test, so the row's name has to come from
// the library's path name.
TEST_F(ImportedModelStoresTest, ImportedModelsRegisterTheirOwnFile) {
  KettrinContext::Get().showNotes = false;
  std::unique_ptr<skemora::CLibrary> lib =
      Open(".subckt zx_own 1 2\nr1 1 2 1k\n.ends\n.model zxdo d(is=1e-14)\n", "own.lib");
  ASSERT_NE(lib, nullptr);
  // Counted before and after the store, since the database may already have nameless rows; an
  // unchanged count shows that the fallback name was used.
  const std::string unnamed = Count("[source files]", "Filename = '' OR Filename IS NULL");
  StoreImportedModels(*lib);
  EXPECT_EQ(Count("[source files]", "Filename = '" + dir + "/own.lib'"), "1\n");
  EXPECT_EQ(Count("[source files]", "Filename = '' OR Filename IS NULL"), unnamed);
  // One subcircuit and one model statement, so both kinds pass through StoreImportedModels.
  EXPECT_EQ(Count("SimModels", "Name IN ('zx_own', 'zxdo')"), "2\n");
  EXPECT_EQ(Sql("SELECT count(*) FROM Pins p JOIN SimModels s ON s.id = p.parentID WHERE s.Name "
                "= 'zx_own';"),
            "2\n");
}

TEST_F(ImportedModelStoresTest, ManufacturerTextsGoBesideTheStoredModels) {
  KettrinContext::Get().showNotes = false;
  std::unique_ptr<skemora::CLibrary> lib =
      Open(".subckt zx_m 1 2\nr1 1 2 1k\n.ends\n", "m.lib");
  ASSERT_NE(lib, nullptr);
  // The ordinary store comes first, because the check below joins the manufacturer's text to the
  // SimModels row of the same name.
  StoreAllModels(*lib, "Analog:Op-amps", "", "", "");
  // Switched off before the second file is opened, so the setting is in force while its text is
  // read.
  KettrinContext::Get().convertOnImport = false;
  std::unique_ptr<skemora::CLibrary> maker =
      Open(".subckt zx_m 1 2\nr1 1 2 2k\n.ends\n.model zxmd d(is=1e-14)\n", "maker.cir");
  ASSERT_NE(maker, nullptr);
  // An arbitrary id other than -1, so the check after the store proves that the store itself reset
  // it.
  maker->sourceFileID = 7;
  StoreManufacturerSubcircuits(*maker);
  EXPECT_EQ(maker->sourceFileID, -1);
  // The second column is a comparison, printed as 1 when the text's parent is the stored model of
  // that name.
  EXPECT_EQ(Sql("SELECT m.modelName, m.parentID = s.id FROM [SubCktText_manu] m JOIN SimModels s "
                "ON s.Name = m.modelName WHERE m.modelName = 'zx_m';"),
            "zx_m,1\n");
  // The stored model has 1k and the manufacturer's file 2k, so finding "2k" shows whose text was
  // written.
  EXPECT_NE(Sql("SELECT modelText FROM [SubCktText_manu] WHERE modelName = 'zx_m';").find("2k"),
            std::string::npos);
  // The diode is not a macro behavior, so StoreManufacturerSubcircuits passes it over.
  EXPECT_EQ(Count("[SubCktText_manu]", "modelName = 'zxmd'"), "0\n");
}

}  // namespace
}  // namespace kettrin
