// SPICE library texts read into subcircuit text models: nested blocks, statement words in any
// case, ".model" statements passed over, and the stop at an illegal character.
#include <gtest/gtest.h>

#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/CLibrary.h"
#include "skemora/CSubText.h"
#include "skemora/PartsDbContext.h"

namespace {

using namespace skemora;
using platform::testing::Messages;

// Library texts are parsed by CLibrary into a list of subcircuit models, which the tests read back
// through a checked cast that yields null for an element of another type. A read returns 1 when it
// reaches the end of the text and 0 when it stops early or the file cannot be read; models
// finished before a stop stay in the list. An illegal character also sets a stop flag in the
// shared context, so the order of reads within a test matters.
const CSubTextModel* ModelAt(const CLibrary& lib, int i) {
  return dynamic_cast<const CSubTextModel*>(lib.Models().GetElement(i));
}

TEST(LibraryText, TwoBlocksTheFirstHoldingANestedOneGiveTwoModelsWithTheLibrarysPath) {
  const std::string path = platform::testing::TempDir() + "/amps.lib";
  ASSERT_TRUE(platform::AtomicWriteFile(path,
                                        "* op-amps\n"
                                        ".subckt AMP in out vcc\n"
                                        "X1 in mid STAGE\n"
                                        "  .SUBCKT STAGE a b\n"
                                        "R1 a b 1k\n"
                                        "  .ENDS\n"
                                        "R2 mid out 10k\n"
                                        ".ends AMP\n"
                                        "\n"
                                        ".subckt BUF a y params: g=2\n"
                                        "E1 y 0 a 0 {g}\n"
                                        ".ends\n"));
  CLibrary lib;
  EXPECT_EQ(lib.ReadLibraryFile(path), 1);
  // The nested STAGE block makes no model of its own. Its .ENDS closes the inner level only, and
  // AMP runs on to the outer .ends.
  ASSERT_EQ(lib.Models().GetUsedCount(), 2);
  const CSubTextModel* amp = ModelAt(lib, 0);
  ASSERT_NE(amp, nullptr);
  EXPECT_EQ(amp->subcktName, "AMP");
  EXPECT_EQ(amp->pinNames, (std::vector<std::string>{"in", "out", "vcc"}));
  // The opening line is put together again from its words, which leaves a blank before the line
  // feed; the other lines keep their text and indentation.
  EXPECT_EQ(amp->subcktText,
            ".subckt AMP in out vcc \n"
            "X1 in mid STAGE\n"
            "  .SUBCKT STAGE a b\n"
            "R1 a b 1k\n"
            "  .ENDS\n"
            "R2 mid out 10k\n"
            ".ends AMP\n");
  EXPECT_EQ(amp->sourceKind, 3);
  EXPECT_EQ(amp->sourcePath, path);
  EXPECT_EQ(amp->GetListIndex(), 0);
  const CSubTextModel* buf = ModelAt(lib, 1);
  ASSERT_NE(buf, nullptr);
  EXPECT_EQ(buf->subcktName, "BUF");
  // The equals sign separates words just as a blank does, so "g=2" becomes two entries.
  EXPECT_EQ(buf->pinNames, (std::vector<std::string>{"a", "y", "params:", "g", "2"}));
  EXPECT_EQ(buf->GetListIndex(), 1);
  EXPECT_TRUE(Messages().messages.empty());
}

// Model parameters may stand in parentheses, without them or on a continuation line, and none of
// these forms adds an entry to the list. A continuation line after the closed block does not stop
// the read either.
TEST(LibraryText, StatementWordsInUpperCaseAndModelStatementsWithParametersRead) {
  CLibrary lib;
  EXPECT_EQ(lib.ReadLibrary(".MODEL D1 D(IS=1e-14)\n"
                            "+ N=1.5\n"
                            "; a note\n"
                            ".model Q1 NPN BF=100\n"
                            ".SUBCKT ONE a b\n"
                            "R1 a b 1\n"
                            ".ENDS\n"
                            "+ stray\n"),
            1);
  ASSERT_EQ(lib.Models().GetUsedCount(), 1);
  EXPECT_EQ(ModelAt(lib, 0)->subcktName, "ONE");
  EXPECT_TRUE(Messages().messages.empty());
}

TEST(LibraryText, AnIllegalCharacterStopsWithItsLineAndKeepsTheModelsReadBefore) {
  CLibrary lib;
  EXPECT_EQ(lib.ReadLibrary(".subckt A x\n.ends\n# not spice\n.subckt B y\n.ends\n"), 0);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Illegal character # at (or above) line 3"});
  EXPECT_TRUE(PartsDb().libraryStopFlag);
  ASSERT_EQ(lib.Models().GetUsedCount(), 1);
  EXPECT_EQ(ModelAt(lib, 0)->subcktName, "A");
  // The flag stops every read until a load clears it.
  EXPECT_EQ(lib.ReadLibrary(".subckt C z\n.ends\n"), 0);
  // An archive built from text is a loading one, and kLoadLibraryText makes Serialize clear the
  // flag and parse that text. C joins A in the list, which gives two models; B was never reached.
  platform::Archive ar(".subckt C z\n.ends\n");
  lib.loadMode = CLibrary::kLoadLibraryText;
  lib.Serialize(ar);
  EXPECT_EQ(lib.Models().GetUsedCount(), 2);
}

TEST(LibraryText, AnUnknownDotWordStopsSilentlyAndAnOpenBlockMakesNoModel) {
  CLibrary lib;
  EXPECT_EQ(lib.ReadLibrary(".param x=1\n.subckt A x\n.ends\n"), 0);
  EXPECT_EQ(lib.Models().GetUsedCount(), 0);
  // This read gets to the end, so the unknown word before did not set the stop flag. A model is
  // made only when its block closes, hence the result 1 with an empty list.
  EXPECT_EQ(lib.ReadLibrary(".subckt A x\nR1 x 0 1\n"), 1);
  EXPECT_EQ(lib.Models().GetUsedCount(), 0);
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(lib.ReadLibraryFile(platform::testing::TempDir() + "/missing.lib"), 0);
}

TEST(LibraryText, TheResetLoadEmptiesTheListAndStoringWritesNothing) {
  CLibrary lib;
  lib.ReadLibrary(".subckt A x\n.ends\n");
  platform::Archive store;
  lib.Serialize(store);
  EXPECT_TRUE(store.Bytes().empty());
  // Constructed from a string, even an empty one, the archive loads; the default-constructed one
  // above stores.
  platform::Archive load(std::string{});
  lib.loadMode = CLibrary::kLoadReset;
  lib.Serialize(load);
  EXPECT_EQ(lib.Models().GetUsedCount(), 0);
}

}  // namespace
