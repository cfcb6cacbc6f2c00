// The legacy logic model library: bodies written by the tests in the data-file form, read
// model by model, and the models stored into a copy of the starter parts database (rows read
// back with the sqlite3 tool) under one conflict mode.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "LibraryModelSupport.h"
#include "LogicLibraryText.h"
#include "kettrin/BehaviorRules.h"
#include "kettrin/KettrinContext.h"
#include "kettrin/LogicModelLibrary.h"
#include "skemora/DigitalDeviceKinds.h"
#include "skemora/TDevModel.h"
#include "skemora/TDynDevModel.h"
#include "skemora/TModelPin.h"

namespace kettrin {
namespace {

using namespace logic_library_text;
using skemora::CDigitalModel;
using skemora::TDevModel;
using skemora::TDynDevModel;
using skemora::TModelPin;

// Feeds hand-written library bodies to the reader, checks the models and nodes they turn into, and
// stores the models in a copy of the starter database. SetUp installs the behaviour rules and
// digital kinds the reader works with and clears abortRead, a flag in the shared context that a
// failed read leaves set. Read puts a body into the stream member and runs ReadFromDataFile; the
// stream outlives the call, so a test can look at what was left unread. Bodies are pieced together
// from the text helpers, so a changed file layout has to be followed there and here.
class LogicModelLibraryTest : public testing::LibraryModelTest {
 protected:
  void SetUp() override {
    LibraryModelTest::SetUp();
    Open(true);
    UseLibraryEditorBehaviorRules();
    skemora::RegisterDigitalKinds(KettrinContext::Get().digitalKinds);
    KettrinContext::Get().abortRead = false;
  }
  bool Read(CLogicModelLibrary& library, const std::string& body) {
    in.str(body);
    // str replaces the text but not the state flags; without clear, an end-of-file flag left by an
    // earlier Read would fail the next one before its first number.
    in.clear();
    return library.ReadFromDataFile(in);
  }
  std::stringstream in;
};

TEST_F(LogicModelLibraryTest, AnEmptyLibraryReadsSevenNumbersAndTwoTexts) {
  CLogicModelLibrary library;
  // The description is counted, not ended by a line: its 10 characters include the leading blank
  // and the line break, and both must survive. After it come the two list headers of zero and the
  // two trailing numbers.
  ASSERT_TRUE(Read(library, "263\n" + Counted("TTL") + Counted(" two\nlines") +
                                "0\n0\n0\n0\n11\n12\n"));
  // Reaching the end here means the line break after the 12 was consumed too, so another reader
  // could go on in the same stream.
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
  // The file says 263 and the class is 7, which is 263 - 256: what lies above the low byte is
  // dropped.
  EXPECT_EQ(library.libraryClass, 7);
  EXPECT_EQ(library.libraryName, "TTL");
  EXPECT_EQ(library.description, " two\nlines");
  EXPECT_EQ(library.firstTrailingNumber, 11);
  EXPECT_EQ(library.secondTrailingNumber, 12);
  EXPECT_EQ(library.ModelSlots(), 0u);
  EXPECT_EQ(library.NodeSlots(), 0u);
  EXPECT_FALSE(KettrinContext::Get().abortRead);
}

TEST_F(LogicModelLibraryTest, EntriesReadTheirModelsPinsAndNodes) {
  // Four model slots: an entry opens with 0 and then its model class (1 device, 2 clocked, 0 plain
  // part), while -1 alone marks an empty slot. The two node slots follow with the same markers,
  // then the trailing numbers 3 and 4.
  const std::string body =
      "1\n" + Counted("74LS") + Counted("") + "4\n0\n" + "-1\n" +
      "0\n1\n" + DeviceEntry(58, "Nand 7400", {"p0", "", "p2"}, 2) +
      "0\n2\n" + ClockedEntry(24, "D flip-flop", 25) +
      "0\n0\n" + DigitalPart(7, "Clock") +
      "2\n0\n-1\n0\n5\n6\n" + "3\n4\n";
  CLogicModelLibrary library;
  // Set before the read because the models take it over while they are read: the 9 comes back as
  // their libraryID.
  library.SetListIndex(9);
  ASSERT_TRUE(Read(library, body));
  ASSERT_EQ(library.ModelSlots(), 4u);
  EXPECT_EQ(library.ModelAt(0), nullptr);
  for (std::size_t slot = 1; slot < 4; ++slot) {
    SCOPED_TRACE(slot);
    const CDigitalModel* m = library.ModelAt(slot);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->libraryName, "74LS");
    EXPECT_EQ(m->libraryClass, 1);
    EXPECT_EQ(m->libraryID, 9);
    EXPECT_EQ(m->GetListIndex(), static_cast<int>(slot));
    EXPECT_EQ(m->category, "Digital");
  }

  auto* nand = dynamic_cast<TDevModel*>(library.ModelAt(1));
  ASSERT_NE(nand, nullptr);
  EXPECT_EQ(nand->modelClass, 1);
  EXPECT_EQ(nand->title, "Nand 7400");
  EXPECT_EQ(nand->classID, 58);
  // Three entries in a list of two: the list grows; the pins take the kind's names.
  ASSERT_EQ(nand->pins.GetSize(), 3);
  const char* names[] = {"A", "B", "Y"};
  // The middle pin was written as a negative marker and is built with direction 0; the two with
  // entries of their own end with direction 1.
  const int directions[] = {1, 0, 1};
  for (int k = 0; k < 3; ++k) {
    auto* pin = dynamic_cast<TModelPin*>(nand->pins.GetAt(k));
    ASSERT_NE(pin, nullptr) << k;
    EXPECT_EQ(pin->name, names[k]);
    EXPECT_EQ(pin->direction, directions[k]);
    EXPECT_EQ(pin->owner, nand);
  }
  auto* first = static_cast<TModelPin*>(nand->pins.GetAt(0));
  // The 4 is the number in front of the x in the last line of the pin entry.
  EXPECT_EQ(first->ordinal, 4);
  // A pin's delays take the numbers of their records; their texts stay.
  EXPECT_DOUBLE_EQ(first->delays.riseMax.GetDouble(), 1e-9);
  // The six delay records run from 1N to 6N, so riseMax holds the first and fallMin the last.
  EXPECT_DOUBLE_EQ(first->delays.fallMin.GetDouble(), 6e-9);
  EXPECT_EQ(first->delays.riseMax.GetText(), TModelPin().delays.riseMax.GetText());
  // The seven values in file order: CapIn, CPD, StaticI, IIL, IIH, IOL, IOH.
  const std::vector<const skemora::CValue*> values = {&nand->CapIn, &nand->CPD, &nand->staticI,
                                                      &nand->Iil,   &nand->Iih, &nand->Iol,
                                                      &nand->Ioh};
  for (std::size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(values[i]->GetText(), std::to_string(15 + i) + "E-1P") << i;
    // Mantissa 15, exponent -1 and suffix P give 15 * 0.1 * 1e-12 = 15e-13. The tolerance is far
    // below the 1e-13 between neighbouring values, so a swapped pair would fail.
    EXPECT_NEAR(values[i]->GetDouble(), (15.0 + i) * 1e-13, 1e-20) << i;
  }
  EXPECT_EQ(nand->devID, "DEV");
  EXPECT_EQ(nand->auxValue, 42);

  auto* flipFlop = dynamic_cast<TDynDevModel*>(library.ModelAt(2));
  ASSERT_NE(flipFlop, nullptr);
  EXPECT_EQ(flipFlop->modelClass, 2);
  // The clocked entry ends with 25 and the pulse width reads 50, twice that number.
  EXPECT_EQ(flipFlop->pulseWidth.GetText(), "50");
  // Exponent 0 leaves no E part in the text: 20 and N give 20N, where the device values above read
  // like 15E-1P.
  EXPECT_EQ(flipFlop->setupTime.GetText(), "20N");
  EXPECT_EQ(flipFlop->maxFrequency.GetText(), "22N");

  // The class name is compared because a dynamic_cast to CDigitalModel would also succeed for the
  // derived device models.
  EXPECT_EQ(library.ModelAt(3)->GetRuntimeClass().name, std::string("CDigitalModel"));
  EXPECT_EQ(library.ModelAt(3)->title, "Clock");

  ASSERT_EQ(library.NodeSlots(), 2u);
  EXPECT_EQ(library.NodeAt(0), nullptr);
  ASSERT_NE(library.NodeAt(1), nullptr);
  // The file holds 5 and then 6, so the second number comes first in the file.
  EXPECT_EQ(library.NodeAt(1)->secondNumber, 5);
  EXPECT_EQ(library.NodeAt(1)->firstNumber, 6);
  EXPECT_EQ(library.firstTrailingNumber, 3);
  EXPECT_EQ(library.secondTrailingNumber, 4);
}

TEST_F(LogicModelLibraryTest, AnUnknownModelClassStopsTheReadAndKeepsTheModelsBefore) {
  // The second entry carries class 3, which the reader does not know. The list is sized to 3
  // before the entries are read, so it still has three slots after the failure, with the first
  // model in slot 0 and nothing in slot 1.
  const std::string body = "0\n" + Counted("TTL") + Counted("") + "3\n0\n" + "0\n1\n" +
                           DeviceEntry(58, "First", {"a", "b", "y"}, 3) + "0\n3\n" +
                           DeviceEntry(58, "Second", {"a"}, 1) + "-1\n0\n0\n0\n1\n";
  CLogicModelLibrary library;
  EXPECT_FALSE(Read(library, body));
  EXPECT_TRUE(KettrinContext::Get().abortRead);
  ASSERT_EQ(library.ModelSlots(), 3u);
  ASSERT_NE(library.ModelAt(0), nullptr);
  EXPECT_EQ(library.ModelAt(0)->title, "First");
  EXPECT_EQ(library.ModelAt(1), nullptr);
}

TEST_F(LogicModelLibraryTest, CountsTheFileCannotHoldStopTheReadBeforeSizing) {
  const std::string head = "0\n" + Counted("TTL") + Counted("");
  struct Case {
    const char* what;
    std::string body;
  };
  // The first two bodies claim 100000000 items with almost no bytes behind them. The third claims
  // two pins and ends after the marker of the first, so the failure comes inside an entry.
  const Case cases[] = {
      {"model slots", head + "100000000\n0\n-1\n"},
      {"pin entries", head + "1\n0\n0\n1\n" + DigitalPart(58, "N") + "100000000\n0\n"},
      {"a cut entry", head + "1\n0\n0\n1\n" + DigitalPart(58, "N") + "2\n2\n0\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The flag is still set from the case before; without the reset the check below could pass on
    // that old value.
    KettrinContext::Get().abortRead = false;
    CLogicModelLibrary library;
    EXPECT_FALSE(Read(library, c.body));
    EXPECT_TRUE(KettrinContext::Get().abortRead);
    // When the failure lies inside an entry the list may already have its one slot, but a
    // half-read model must not be left in it.
    EXPECT_LE(library.ModelSlots(), 1u);
    if (library.ModelSlots() == 1) {
      EXPECT_EQ(library.ModelAt(0), nullptr);
    }
  }
}

TEST_F(LogicModelLibraryTest, StoreAllModelsSkipsEmptySlotsAndCarriesYesToAll) {
  const std::string body = "0\n" + Counted("Imported") + Counted("") + "3\n0\n" + "0\n1\n" +
                           DeviceEntry(58, "Nand 7400", {"a", "b", "y"}, 3) + "-1\n" +
                           "0\n2\n" + ClockedEntry(24, "D flip-flop", 5) + "0\n0\n0\n1\n";
  {
    CLogicModelLibrary first;
    ASSERT_TRUE(Read(first, body));
    // Stored under another library name, these two rows share only their model names with the
    // second import, which makes them the conflicts it meets.
    first.ModelAt(0)->libraryName = "Old";
    first.ModelAt(2)->libraryName = "Old";
    KettrinContext::Get().askMergeConflict = nullptr;
    // The body has three slots and the middle one is empty, so two models are stored.
    ASSERT_EQ(first.StoreAllModels(), 2);
  }
  EXPECT_EQ(Sql("SELECT count(*) FROM SimModels WHERE [library Name] = 'Old';"), "2\n");

  int asked = 0;
  KettrinContext::Get().askMergeConflict = [&](const std::string& type, const std::string&,
                                               int& mode) {
    ++asked;
    EXPECT_EQ(type, "Digital Model");
    mode = 7;  // Yes To All
    return true;
  };
  CLogicModelLibrary library;
  ASSERT_TRUE(Read(library, body));
  EXPECT_EQ(library.StoreAllModels(), 2);
  // Both models meet a stored row, yet one question is asked: the answer 7 given for the first is
  // carried to the second.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(Sql("SELECT Name FROM SimModels WHERE [library Name] = 'Imported' ORDER BY Name;"),
            "D flip-flop\nNand 7400\n");
  // Still two rows under these names, now both of the library Imported, so the old rows were
  // replaced and not joined by new ones.
  EXPECT_EQ(Sql("SELECT count(*) FROM SimModels WHERE Name IN ('Nand 7400', 'D flip-flop');"),
            "2\n");
}

}  // namespace
}  // namespace kettrin
