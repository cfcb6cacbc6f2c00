// S-parameter part files written by the tests, read into two-port models and stored on a copy
// of the starter parts database.
#include <gtest/gtest.h>

#include <string>

#include "ModelLibraryFixture.h"
#include "common/DeviceParams.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/CValue.h"

namespace kettrin {
namespace {

using platform::testing::Messages;

// Two devices whose lines differ on purpose: MA against DB options, extra spaces and a trailing
// '!', 100M against 100m, a number without a leading zero, and a symbol for the first device only.
// Each data row holds a frequency and eight values.
constexpr const char* kTwoDevices =
    "! Zeta RF transistors\r\n"
    "! measured at 5 V\r\n"
    ".model BFP_A\r\n"
    "# GHz S MA R 50\r\n"
    "1 0.9 -40 2.1 120 0.05 60 0.8 -30\r\n"
    "100M 0.95 -10 2.5 170 0.01 80 0.9 -5\r\n"
    ".symbol RF Transistor NPN\r\n"
    ".model BFP_B\r\n"
    "#  MHz  S  DB  R  75!\r\n"
    "100m 0.9 -40 2.1 120 0.05 60 0.8 -30\r\n"
    ".5 0.8 -45 2.0 110 0.06 55 0.7 -35\r\n";

// Opens S-parameter text through its own library function and looks into the two-port models that
// result. The helpers hand out references into the library, so the library must stay alive while
// they are used.
class SParameterFileTest : public testing::ModelLibraryFixture {
 protected:
  std::unique_ptr<skemora::CLibrary> OpenSParameters(const std::string& text) {
    // Set on each call, since the reader takes nothing in under another kind. Tests of other kinds
    // therefore have to call OpenSParameterLibrary themselves.
    KettrinContext::Get().libraryKind = skemora::CLibrary::kLoadLibraryText;
    return OpenSParameterLibrary(WriteModelFile("parts.s2p", text).c_str());
  }
  // The cast is unchecked, so a test must first make sure that element k exists and is a two-port.
  static skemora::CTwoPortBehavior& Device(skemora::CLibrary& lib, int k) {
    return *static_cast<skemora::CTwoPortBehavior*>(lib.SimulationModels().GetElement(k));
  }
  // The value of the two-port parameter keyword, with "!" when it is not given.
  static std::string Param(skemora::CTwoPortBehavior& b, const std::string& keyword) {
    // Counts settable parameters only, because values has no entry for the others. If the first
    // entry is not settable and the second one matches, its value is values[0].
    int n = 0;
    for (const common::DeviceParam& entry : b.deviceRecord->params) {
      if (!entry.IsSettable()) continue;
      if (entry.keyword == keyword) {
        skemora::CValue* v = b.values[static_cast<std::size_t>(n)];
        // A comparison with "50" therefore also proves that the value was given, since one not
        // given would read "50!".
        return v->GetText() + (v->IsGiven() ? "" : "!");
      }
      ++n;
    }
    // No settable parameter has this keyword. The mark keeps a misspelled keyword from passing as
    // an empty value.
    return "?";
  }
};

TEST_F(SParameterFileTest, TwoDevicesBecomeTwoPortModelsWithTheirNamesAndSymbols) {
  std::unique_ptr<skemora::CLibrary> lib = OpenSParameters(kTwoDevices);
  ASSERT_NE(lib, nullptr);
  ASSERT_EQ(lib->SimulationModels().GetSize(), 2);
  KettrinContext& context = KettrinContext::Get();
  EXPECT_EQ(context.importedModelNames, (std::vector<std::string>{"BFP_A", "BFP_B"}));
  ASSERT_GE(context.importedSymbolNames.size(), 1U);
  EXPECT_EQ(context.importedSymbolNames[0], "RF Transistor NPN");
  EXPECT_TRUE(context.importedSymbolNames.size() == 1 || context.importedSymbolNames[1].empty());
  // A row has nine fields; the frequency is not counted.
  EXPECT_EQ(lib->dataColumnCount, 8);

  skemora::CTwoPortBehavior& a = Device(*lib, 0);
  EXPECT_EQ(a.title, "BFP_A");
  EXPECT_EQ(a.deviceType, 59);
  // The options line stays at the head of the table with an empty line after it, and the .symbol
  // line is left out. 100M is written as 100Meg, because SPICE reads M as milli in either case.
  EXPECT_EQ(a.tableText,
            "# GHz S MA R 50\r\n\r\n"
            "1 0.9 -40 2.1 120 0.05 60 0.8 -30\r\n"
            "100Meg 0.95 -10 2.5 170 0.01 80 0.9 -5");
  EXPECT_EQ(Param(a, "resistance"), "50");
  EXPECT_EQ(Param(a, "freq-units"), "GHz");
  // Only the first letter is compared, which also leaves out any "!" mark. MA in the options line
  // turns mag-phase on and DB-phase off; the second device, with DB, has them the other way round.
  EXPECT_EQ(Param(a, "mag-phase").substr(0, 1), "T");
  EXPECT_EQ(Param(a, "DB-phase").substr(0, 1), "F");

  skemora::CTwoPortBehavior& b = Device(*lib, 1);
  EXPECT_EQ(b.title, "BFP_B");
  // A lower-case m stays milli; a line beginning with a point keeps it; "75!" loses its "!".
  EXPECT_NE(b.tableText.find("\r\n100m 0.9"), std::string::npos) << b.tableText;
  EXPECT_NE(b.tableText.find("\r\n.5 0.8 -45"), std::string::npos) << b.tableText;
  EXPECT_EQ(Param(b, "resistance"), "75");
  EXPECT_EQ(Param(b, "freq-units"), "MHz");
  EXPECT_EQ(Param(b, "DB-phase").substr(0, 1), "T");
  EXPECT_EQ(Param(b, "mag-phase").substr(0, 1), "F");
  EXPECT_NE(ErrorText().find("Library successfully uploaded"), std::string::npos);
}

TEST_F(SParameterFileTest, LineKindsTable) {
  struct Case {
    const char* text;
    int models;
    // Values in a row after the frequency, so "1 0.5 10" counts 2.
    int columns;
    const char* firstText;  // the last device keeps its text whole, line end and all
  };
  // The text in the last case starts at its data row, with no options line before it, and 3M has
  // become 3Meg.
  const Case cases[] = {
      // The header before the first device is dropped; a bare "1" frequency counts 8 values.
      {"! header\r\n* more\r\n.MODEL X1\r\n1 1 2 3 4 5 6 7 8\r\n", 1, 8, "1 1 2 3 4 5 6 7 8\r\n"},
      // A nameless ".model" takes a name position and makes no device.
      {".model\r\n1 0.5 10\r\n.model Y1\r\n2 0.4 20\r\n", 1, 2, "2 0.4 20\r\n"},
      // Comments of ';' and '{' are skipped; a comment after a device stays in its text.
      {".model Z1 ; x\r\n{ skipped\r\n! kept\r\n2 1 2\r\n", 1, 2, "! kept\r\n2 1 2\r\n"},
      // Options before the first device are not applied, only read.
      {"# MHz S RI R 25\r\n.model W1\r\n3M 1 2\r\n", 1, 2, "3Meg 1 2\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::unique_ptr<skemora::CLibrary> lib = OpenSParameters(c.text);
    ASSERT_NE(lib, nullptr);
    ASSERT_EQ(lib->SimulationModels().GetSize(), c.models);
    EXPECT_EQ(lib->dataColumnCount, c.columns);
    if (c.firstText) {
      EXPECT_EQ(Device(*lib, 0).tableText, c.firstText);
    }
  }
  // Only the last file's name is left, so each open starts the list again instead of adding to it.
  EXPECT_EQ(KettrinContext::Get().importedModelNames, (std::vector<std::string>{"W1"}));
}

TEST_F(SParameterFileTest, AnUnknownDotWordStopsTheReadWithItsMessage) {
  KettrinContext::Get().libraryKind = skemora::CLibrary::kLoadLibraryText;
  // The reader is called on text directly, so that its false result can be seen. No open function
  // has prepared the library, so its kind is set by hand.
  auto lib = std::make_unique<skemora::CLibrary>();
  lib->libraryKind = skemora::CLibrary::kLoadLibraryText;
  EXPECT_FALSE(ReadSParameterFile(*lib, ".model Q1\r\n1 2 3\r\n.foo bar\r\n2 3 4\r\n"));
  ASSERT_EQ(Messages().Texts().size(), 1U);
  EXPECT_EQ(Messages().Texts().front(),
            "Error in s-parameter file: illegal string foo.  Acceptable strings are symbol & "
            "model.");
  // Q1 was complete before the unknown word and stays in the library. A false result thus does not
  // mean that nothing was read.
  EXPECT_EQ(lib->SimulationModels().GetSize(), 1);
  EXPECT_EQ(ErrorText().find("Library successfully uploaded"), std::string::npos);
}

TEST_F(SParameterFileTest, EmptyFilesAndOtherKindsReadNothing) {
  std::unique_ptr<skemora::CLibrary> empty = OpenSParameters("");
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->SimulationModels().GetSize(), 0);
  KettrinContext::Get().libraryKind = skemora::CLibrary::kLoadReset;
  std::unique_ptr<skemora::CLibrary> reset =
      OpenSParameterLibrary(WriteModelFile("r.s2p", kTwoDevices).c_str());
  ASSERT_NE(reset, nullptr);
  EXPECT_EQ(reset->SimulationModels().GetSize(), 0);
  EXPECT_EQ(OpenSParameterLibrary((dir + "/missing.s2p").c_str()), nullptr);
  // The list covers all three opens: the empty file and the reset kind passed without a message.
  EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"File could not be opened."}));
}

TEST_F(SParameterFileTest, StoredWithTheDefaultsAsTwoPortModels) {
  // With notes off, a message shown during the read or the store means trouble, which the check
  // after the store relies on.
  KettrinContext::Get().showNotes = false;
  std::unique_ptr<skemora::CLibrary> lib = OpenSParameters(kTwoDevices);
  ASSERT_NE(lib, nullptr);
  // Filled in before the store; the last check looks for this path in [source files].
  lib->sourceFileName = lib->GetPathName();
  const std::string opamps = Sql("SELECT id FROM categories WHERE name = 'Op-amps';");
  ASSERT_FALSE(opamps.empty());
  StoreSParameterModels(*lib, "Analog:Op-amps", "rf", "npn", "Zeta RF");
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const std::string maker = Sql("SELECT id FROM Manufacturer WHERE Manufacturer = 'Zeta RF';");
  // Each row ends with a line feed, so one line feed means one row: both models share a single
  // manufacturer entry.
  ASSERT_EQ(std::count(maker.begin(), maker.end(), '\n'), 1) << maker;
  // Cuts off the line feed that ends the query's output, so that the id can be built into the
  // expected row.
  const std::string cat = opamps.substr(0, opamps.size() - 1);
  const std::string man = maker.substr(0, maker.size() - 1);
  EXPECT_EQ(Sql("SELECT Name, [Internal Type], CategoryID, ManufacturerID FROM SimModels WHERE "
                "Name LIKE 'BFP_%' ORDER BY Name;"),
            "BFP_A,59," + cat + "," + man + "\nBFP_B,59," + cat + "," + man + "\n");
  // The table text is the model's data row; the ports are its pins.
  EXPECT_EQ(Sql("SELECT count(*) FROM DataTable d JOIN SimModels s ON d.ParentID = s.id WHERE "
                "s.Name = 'BFP_B' AND d.data_text LIKE '%.5 0.8 -45%';"),
            "1\n");
  // The file names no pins; the four come with the two-port model, two for each port.
  EXPECT_EQ(Sql("SELECT count(*) FROM Pins p JOIN SimModels s ON p.parentID = s.id WHERE "
                "s.Name = 'BFP_A';"),
            "4\n");
  // Two models from one file share one source row.
  EXPECT_EQ(Sql("SELECT count(*) FROM [source files] WHERE Filename LIKE '%parts.s2p';"), "1\n");
}

}  // namespace
}  // namespace kettrin
