// Command 32802 of the started library editor over the SubCktText rows of its database: routed by
// its id (its menu item is not offered), it rewrites the POLY statements of each text, leaves
// the other texts byte for byte and runs in one transaction.
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "../../tests/KettrinAppFixture.h"
#include "kettrin/Commands.h"
#include "kettrin/MainFrame.h"
#include "kettrin/PolyRepair.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

constexpr int kFixPolyLines = 32802;

// Texts as the import stores them: CR LF lines, a continuation line, upper-case keywords.
const char* const kTwoPolySources =
    ".SUBCKT amp 1 2 3 4\r\nE1 3 0 POLY(2) 1 0 2 0 0 1\r\n+ -2 0.5k\r\nR1 3 0 1k\r\n"
    "G1 0 4 POLY(1) 1 0 0 1m\r\n.ENDS\r\n";
const char* const kNoPolySource = ".SUBCKT buf 1 2\r\n* polynomial fit\r\nE1 2 0 1 0 1\r\n.ENDS\r\n";
const char* const kPolyWithoutNodes = ".SUBCKT bad 1 2\r\nE1 POLY(1)\r\n.ENDS\r\n";

class SubcircuitCommandsTest : public KettrinAppTest {
 protected:
  kettrin::CMainFrame& Started() {
    Start();
    kettrin::CMainFrame* frame = app->Frame();
    EXPECT_NE(frame, nullptr);
    return *frame;
  }
  // A row written by the sqlite3 tool, its text given byte for byte.
  void AddRow(const char* name, const char* text) {
    std::string hex = Hex(text);
    hex.pop_back();
    ASSERT_EQ(Sqlite(database, std::string("INSERT INTO SubCktText (modelName, modelText) VALUES ('") +
                                   name + "', CAST(X'" + hex + "' AS TEXT));"),
              "");
  }
  // A row's text byte for byte (the tool's hex of it).
  std::string Text(const char* name) {
    return Sqlite(database, std::string("SELECT hex(modelText) FROM SubCktText WHERE modelName = '") +
                                name + "';");
  }
  static std::string Hex(const std::string& text) {
    std::string hex;
    for (char c : text) {
      char digits[3];
      std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
      hex += digits;
    }
    return hex + "\n";
  }
};

TEST_F(SubcircuitCommandsTest, ItsIdConvertsThePolySourcesOfEveryRowAndNothingElse) {
  kettrin::CMainFrame& frame = Started();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  AddRow("amp", kTwoPolySources);
  AddRow("buf", kNoPolySource);
  AddRow("bad", kPolyWithoutNodes);
  const std::string buf = Text("buf");
  const std::string bad = Text("bad");
  ASSERT_EQ(buf, Hex(kNoPolySource));

  // The Special menu holds the item, disabled: the user is not offered the command.
  QAction* item = frame.Action(kFixPolyLines);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->isEnabled());
  EXPECT_TRUE(frame.menuBar()->findChild<QMenu*>("Special")->actions().contains(item));

  Messages().Clear();
  frame.Route(kFixPolyLines);
  std::string text = kTwoPolySources;
  std::string want;
  std::int32_t error = 0;
  ASSERT_EQ(kettrin::ConvertPolySources(text, want, error, "amp"), 1);
  EXPECT_EQ(Text("amp"), Hex(want));
  EXPECT_NE(want.find("* E1 3 0 POLY(2) 1 0 2 0 0 1 -2 0.5k\r\nbE1 3 0 V = "), std::string::npos);
  EXPECT_EQ(Text("buf"), buf);
  EXPECT_EQ(Text("bad"), bad);
  // The refused statement's reader says why.
  EXPECT_TRUE(Messages().Contains("Illegal Model- no pin for Spice"));

  // A second run finds nothing more to convert.
  frame.Route(kFixPolyLines);
  EXPECT_EQ(Text("amp"), Hex(want));
  EXPECT_EQ(Text("buf"), buf);
  EXPECT_EQ(Text("bad"), bad);
}

TEST_F(SubcircuitCommandsTest, AFailedWriteLeavesEveryRowAsItWas) {
  kettrin::CMainFrame& frame = Started();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  AddRow("amp", kTwoPolySources);
  AddRow("amp2", kTwoPolySources);
  ASSERT_EQ(Sqlite(database, "CREATE TRIGGER refuse BEFORE UPDATE ON SubCktText "
                             "WHEN NEW.modelName = 'amp2' BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
            "");
  Messages().Clear();
  frame.Route(kFixPolyLines);
  EXPECT_EQ(Text("amp"), Hex(kTwoPolySources));
  EXPECT_EQ(Text("amp2"), Hex(kTwoPolySources));
  EXPECT_TRUE(Messages().Contains("refused"));
}

}  // namespace
}  // namespace kettrin_test
