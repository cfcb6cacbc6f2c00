// Manufacturer libraries of package wrappers read on a copy of the starter parts database: the
// parts found or made, the pads of their [partPins] rows read back with the sqlite3 tool, the
// found and missing lists and the pin check against the stored model.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ModelLibraryFixture.h"
#include "kettrin/PartDefinition.h"
#include "kettrin/PartStore.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPartTemplate.h"

namespace kettrin {
namespace {

using platform::testing::Messages;

constexpr const char* kCore =
    ".subckt zxldo_core A B C\r\n"
    "R1 A B 1k\r\n"
    "D1 B C DZX\r\n"
    ".model DZX D(IS=1n)\r\n"
    ".ends zxldo_core\r\n";

class ManufacturerLibraryTest : public testing::ModelLibraryFixture {
 protected:
  void SetUp() override {
    ModelLibraryFixture::SetUp();
    KettrinContext& context = KettrinContext::Get();
    context.g_foundPartsList.clear();
    context.g_missingPartsList.clear();
    SetImportDefaultsAsker([this](skemora::CLibrary& lib) {
      ++asked;
      lib.category = "Analog:Op-amps";
      lib.manufacturer = "Zeta Devices";
      lib.description = "regulator";
      lib.keywords = "ldo";
      return answer;
    });
  }
  void TearDown() override {
    SetImportDefaultsAsker(nullptr);
    ModelLibraryFixture::TearDown();
  }

  // A stored model "zxldo" whose second pin is X, and a part "zxldo" with pins A, B and C.
  void StoreZxldo() {
    KettrinContext::Get().showNotes = false;
    std::unique_ptr<skemora::CLibrary> lib = Open(".subckt zxldo A X C\r\nR1 A X 1k\r\n.ends\r\n");
    ASSERT_NE(lib, nullptr);
    StoreImportedModels(*lib);
    skemora::CPartTemplate part;
    part.deviceName = "zxldo";
    part.category = "Analog:Op-amps";
    for (const char* name : {"A", "B", "C"}) {
      auto* pin = new skemora::CMiniPartPin;
      pin->m_template = &part;
      pin->m_name = pin->m_modelPinName = pin->m_symbolPinName = name;
      pin->m_active = 1;
      pin->Retain();
      pin->SetListIndex(part.templatePins.Add(pin));
    }
    SyncPartPins(part);
    int mode = 2;
    ASSERT_TRUE(Save(part, mode));
    KettrinContext::Get().showNotes = true;
    Messages().Clear();
  }

  void Import(const std::string& text, const std::string& name = "vendor.mod") {
    auto lib = std::make_unique<skemora::CLibrary>();
    EXPECT_TRUE(LoadManufacturerFile(*lib, WriteModelFile(name, text)));
    EXPECT_EQ(lib->sourceFileName, dir + "/" + name);
  }
  // "name:pads" of the part's [partPins] rows in stored order.
  std::string Pads(const std::string& part) {
    return Sql("SELECT pp.name || ':' || pp.packagePins FROM partPins pp JOIN Parts p ON p.id = "
               "pp.partID WHERE p.[Device Name] = '" + part + "' ORDER BY pp.rowid;");
  }

  int asked = 0;
  bool answer = true;
};

TEST_F(ManufacturerLibraryTest, AnExistingPartTakesThePadsOfTheWrapper) {
  StoreZxldo();
  ASSERT_EQ(Pads("zxldo"), "A:\nB:\nC:\n");
  Import(std::string("* Zeta LDO\r\n.subckt ZXLDO 1 2 3\r\nX1 3 1 2 ZXLDO_CORE\r\n") + kCore +
         ".ends ZXLDO\r\n");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Pads("zxldo"), "A:3\nB:1\nC:2\n");
  const std::vector<std::string> shown = Messages().Texts();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "Problem with pins for model zxldo"), 1);
  KettrinContext& context = KettrinContext::Get();
  EXPECT_EQ(context.g_foundPartsList, (std::vector<std::string>{"zxldo"}));
  EXPECT_TRUE(context.g_missingPartsList.empty());
  EXPECT_EQ(context.importedModelNames, (std::vector<std::string>{"zxldo"}));
  EXPECT_NE(ErrorText().find("Library successfully uploaded"), std::string::npos);
}

TEST_F(ManufacturerLibraryTest, AMissingPartIsMadeWithTheDefaultsAndItsPadsThenFound) {
  // A dual device: both instance lines of the core give each pin two pads; a later call of
  // another subcircuit leaves the map alone; a commented instance line counts.
  const std::string file = std::string(".SUBCKT ZXREF 1 2 3 4 5 6 7\r\n") +
                           "X1 3 1 2 ZXLDO_CORE\r\n" +
                           "*X2 5 4 6 ZXLDO_CORE\r\n" +
                           "X3 7 1 ZXOTHER\r\n" + kCore + ".ENDS\r\n";
  KettrinContext& context = KettrinContext::Get();
  context.showNotes = false;
  Import(file);
  EXPECT_FALSE(context.showNotes);
  EXPECT_EQ(context.g_missingPartsList, (std::vector<std::string>{"zxref"}));
  EXPECT_EQ(Pads("zxref"), "A:3,5\nB:1,4\nC:2,6\n");
  EXPECT_EQ(Sql("SELECT p.CategoryID = c.id, m.Manufacturer, p.Description, p.Keywords FROM Parts "
                "p JOIN categories c ON c.name = 'Op-amps' JOIN Manufacturer m ON m.id = "
                "p.ManufacturerID WHERE p.[Device Name] = 'zxref';"),
            "1,Zeta Devices,regulator,ldo\n");
  // The wrapper's calls; nothing on the model its core defines inside.
  EXPECT_EQ(DependencyRows("zxref"), "zxref,ZXLDO_CORE,1\nzxref,ZXOTHER,1\n");

  Import(file);
  EXPECT_EQ(context.g_foundPartsList, (std::vector<std::string>{"zxref"}));
  EXPECT_EQ(context.g_missingPartsList, (std::vector<std::string>{"zxref"}));
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts WHERE [Device Name] = 'zxref';"), "1\n");
  EXPECT_EQ(Pads("zxref"), "A:3,5\nB:1,4\nC:2,6\n");
}

TEST_F(ManufacturerLibraryTest, CancelReadsNothing) {
  answer = false;
  Import(std::string(".subckt ZXNEW 1 2 3\r\nX1 3 1 2 ZXLDO_CORE\r\n") + kCore + ".ends\r\n");
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(KettrinContext::Get().g_missingPartsList.empty());
  EXPECT_EQ(Sql("SELECT count(*) FROM Parts WHERE [Device Name] = 'zxnew';"), "0\n");
}

TEST_F(ManufacturerLibraryTest, FieldReadersTable) {
  struct Case {
    const char* line;
    std::size_t start;
    const char* called;
    std::vector<std::string> nodes;
  };
  const Case cases[] = {
      {"X1 3 1 2 ZXLDO_CORE", 0, "ZXLDO_CORE", {"3", "1", "2"}},
      {"*x2\t5  4 6 core\r\n", 1, "core", {"5", "4", "6"}},
      {"X9 core", 0, "core", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<std::string> nodes;
    EXPECT_EQ(ReadInstanceNodes(c.line, c.start, nodes), c.called);
    EXPECT_EQ(nodes, c.nodes);
  }
  std::vector<std::string> pins{"a"};
  ReadSubcircuitPins(".subckt core IN OUT\r\n", 12, pins);
  EXPECT_EQ(pins, (std::vector<std::string>{"a;IN", "OUT"}));
}

}  // namespace
}  // namespace kettrin
