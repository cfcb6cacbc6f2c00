// The EDIF command of the control as shipped: made by the module's class factory with its own
// start-up, a digital circuit sent as circuit text through the dispatch table, and the netlist
// file written through "Create EDIF file..." with the save question answering a path.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ControlLogicFixture.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/EdifNetlist.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/testing/EdifCircuit.h"

namespace skemora {
namespace {

// Answers the save question with the path and counts the questions.
class AnsweringDialogs final : public NetlistDialogs {
 public:
  // Installing the object and keeping the dialogs that were there lets the destructor put them
  // back, so the replacement lasts exactly as long as the enclosing block. Nested instances would
  // have to end in reverse order.
  explicit AnsweringDialogs(std::string path) : path_(std::move(path)) {
    previous_ = SetNetlistDialogs(this);
  }
  ~AnsweringDialogs() override { SetNetlistDialogs(previous_); }
  std::optional<std::string> AskPartName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const SaveFileQuestion&) override {
    ++files;
    // The same path answers whatever the question holds; only the count tells a test whether the
    // question came up.
    return path_;
  }
  int files = 0;

 private:
  std::string path_;
  NetlistDialogs* previous_ = nullptr;
};

// Counts overlapping matches too, because the search resumes one character after the last hit:
// "aa" in "aaa" gives 2.
std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class ControlEdifFileTest : public ControlLogicFixture {
 protected:
  // The text has to be appended before the restore that reads it. A failed assertion here leaves
  // only this helper, which is why the tests check the target document themselves before using it.
  void SendCircuit() {
    Call("AppendEdifText", {Variant(testing::EdifCircuitText()), Variant(std::int16_t{1})});
    Call("RestoreSchematicFromEdifText", {Variant("")});
    ASSERT_TRUE(platform::testing::Messages().messages.empty())
        << platform::testing::Messages().Texts().front();
  }
};

TEST_F(ControlEdifFileTest, TheCommandWritesTheNetlistOfTheCircuitSentAsText) {
  SendCircuit();
  CCktDoc* target = ctrl->TargetDocument();
  ASSERT_NE(target, nullptr);
  const std::string path = dir + "/circuit_edif.txt";
  {
    // The block ends before the file is read, so the earlier dialogs are back by then.
    AnsweringDialogs dialogs(path);
    Call("DoOnFileCreateEdifFile");
    EXPECT_EQ(dialogs.files, 1);
  }
  std::string written;
  ASSERT_TRUE(platform::ReadWholeFile(path, written));
  const std::string again = dir + "/again_edif.txt";
  // Writing the same document directly gives the reference: the command must produce the same
  // bytes as the plain writer.
  ASSERT_TRUE(WriteEdifFile(*target, again));
  std::string direct;
  ASSERT_TRUE(platform::ReadWholeFile(again, direct));
  EXPECT_EQ(written, direct);

  // Two instances share one cell, so its definition may appear once only. EDIF names cannot begin
  // with a digit, hence the & form with the plain name beside it.
  EXPECT_EQ(Occurrences(written, "\t\t(cell (rename &7400 \"7400\") (cellType GENERIC)\r\n"), 1u);
  const std::size_t u1 = written.find("\t\t\t\t\t(instance U1 (viewRef viewnamedefault\r\n"
                                      "\t\t\t\t\t\t(cellRef &7400 (libraryRef tarnwick))\r\n");
  const std::size_t u2 = written.find("\t\t\t\t\t(instance U2 (viewRef viewnamedefault\r\n"
                                      "\t\t\t\t\t\t(cellRef &7400 (libraryRef tarnwick))\r\n");
  ASSERT_NE(u1, std::string::npos) << written;
  ASSERT_NE(u2, std::string::npos) << written;
  EXPECT_LT(u1, u2);
  // The blank after the word keeps "(instanceRef U1)" out of the count, leaving U1 and U2.
  EXPECT_EQ(Occurrences(written, "(instance "), 2u);
  for (const char* piece : {"\t\t\t\t\t(port IN (direction input))\r\n",
                            "\t\t\t\t\t(port Q_2 (direction output))\r\n",
                            "\t\t\t\t\t\t\t(portRef IN)\r\n", "\t\t\t\t\t\t\t(portRef Q_1)\r\n",
                            "\t\t\t\t\t\t\t(portRef A (instanceRef U1))\r\n"})
    EXPECT_NE(written.find(piece), std::string::npos) << piece;
  // Exporting must not mark the circuit as changed.
  EXPECT_FALSE(target->IsModified());
  EXPECT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Texts().front();
}

TEST_F(ControlEdifFileTest, ASubcircuitDocumentIsRefusedAndNothingIsWritten) {
  SendCircuit();
  CCktDoc* target = ctrl->TargetDocument();
  ASSERT_NE(target, nullptr);
  const std::string path = dir + "/sub_edif.txt";
  target->isSubcircuit = true;
  {
    AnsweringDialogs dialogs(path);
    Call("DoOnFileCreateEdifFile");
    // Zero questions shows that the refusal comes before the user is asked for a path.
    EXPECT_EQ(dialogs.files, 0);
  }
  target->isSubcircuit = false;
  EXPECT_EQ(platform::testing::Messages().Texts(),
            std::vector<std::string>{"can't perform operation for subcircuit"});
  std::string written;
  // A failed read stands for a file that was never created.
  EXPECT_FALSE(platform::ReadWholeFile(path, written));
  // The expected refusal is taken off the shared list, since SendCircuit demands an empty one.
  platform::testing::Messages().Clear();
}

}  // namespace
}  // namespace skemora
