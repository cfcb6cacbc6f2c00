/*
 * Writes decks and subcircuits to files in the test directory and compares their bytes with the
 * text the document returns for the same circuit. The deck tests cover the accepted format,
 * refused formats, a failed body and a path that cannot be opened. The subcircuit tests cover the
 * text, its name and ports, and the file, with scripted dialogs standing in for the user. The
 * dialogs are installed globally for the life of the double, so it has to exist before the call
 * that asks.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "DeckDoubles.h"
#include "CircuitBuilder.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/connectivity/NetlistDialogs.h"

namespace skemora {
namespace {

using namespace decktest;

constexpr const char* kRefused =
    "Only Zantrax format (Spice3F format) is allowed with this revision.  This option will be "
    "supported in a later version of Zantrax";
constexpr const char* kNoPorts =
    "You don't have any ports specified for this subcircuit.To specify a port, attach a marker "
    "to the node that is the port connection,and set the subcircuit port property of the "
    "marker.";
// The fixed start of a subcircuit's text. Comment lines for the ports, if there are some, come
// between it and the ".Subckt" line.
constexpr const char* kHeader =
    "************************\r\n* Zantrax Subcircuit\r\n************************\r\n"
    "* Pin #\t\tPin Name\r\n";

// Answers from scripts (an empty optional is Cancel); installed while it lives.
class ScriptedNetlistDialogs final : public NetlistDialogs {
 public:
  // Keeps the dialogs that were installed before, and the destructor puts them back. Nested
  // instances must therefore end in reverse order, which locals do by themselves.
  ScriptedNetlistDialogs() { previous_ = SetNetlistDialogs(this); }
  ~ScriptedNetlistDialogs() override { SetNetlistDialogs(previous_); }
  // Records the name shown before it looks for an answer, so a cancelled question is recorded as
  // well. A script that has run out counts as Cancel.
  std::optional<std::string> AskPartName(const std::string& name) override {
    shownNames.push_back(name);
    if (names.empty()) return std::nullopt;
    // auto makes a copy here; a reference would dangle after pop_front.
    auto answer = names.front();
    names.pop_front();
    return answer;
  }
  std::optional<std::string> AskSaveFile(const SaveFileQuestion& question) override {
    questions.push_back(question);
    // Empty until a test sets it, so the save dialog is cancelled by default.
    return path;
  }
  std::deque<std::optional<std::string>> names;
  std::vector<std::string> shownNames;
  std::optional<std::string> path;
  std::vector<SaveFileQuestion> questions;

 private:
  NetlistDialogs* previous_;
};

// The same resistor and capacitor as in the body tests but no source, so R1 is the first line of
// the main circuit.
struct RcCircuit : Circuit {
  CWire* ground = Wire("0");
  CWire* in = Wire("in");
  CWire* out = Wire("out");
  RcCircuit() {
    Part("GND1", Device(kGround, "GND1"), {{"g", "g", ground}});
    CBehavior* r = Device(kResistor, "R1");
    static_cast<CPrimitiveBehavior*>(r)->FindParamValue(1)->SetText("1k");
    Part("R1", r, {{"1", "1", in}, {"2", "2", out}});
    CBehavior* c = Device(kCapacitor, "C1");
    static_cast<CPrimitiveBehavior*>(c)->FindParamValue(1)->SetText("1u");
    Part("C1", c, {{"1", "1", out}, {"2", "2", ground}});
  }
};

// A failed read is recorded as a test failure but does not stop the test; the comparison that
// follows then works on whatever bytes holds.
std::string Read(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
  return bytes;
}

std::vector<std::string> Texts() { return platform::testing::Messages().Texts(); }

TEST(DeckFiles, TheDeckFileHoldsExactlyTheBody) {
  RcCircuit c;
  const std::string path = platform::testing::TempDir() + "/deck.net";
  // The old content is longer than the new deck, so a write that did not cut the file would leave
  // a tail behind and fail the comparison.
  ASSERT_TRUE(platform::AtomicWriteFile(path,
                                        "old deck, longer than the new one will be .........."
                                        ".................................................."));
  ASSERT_TRUE(c.doc.SaveDeckFile(path, 0));
  // The arguments must be the ones SaveDeckFile uses, or the two texts could differ for the same
  // circuit.
  const std::string body = c.doc.GetDeckBody(true, false, 0, true, false);
  EXPECT_EQ(Read(path), body);
  EXPECT_EQ(body.rfind("\r\n\r\n***** main circuit\r\nR1 in  out ", 0), 0u) << body;
  EXPECT_TRUE(Texts().empty());
}

TEST(DeckFiles, AnotherFormatIsRefusedAndTheFileKeepsItsBytes) {
  RcCircuit c;
  const std::string path = platform::testing::TempDir() + "/deck.net";
  ASSERT_TRUE(platform::AtomicWriteFile(path, "kept\r\n"));
  // Format 0 is the one accepted. Formats 1 and 2 are refused before the file is touched, which
  // leaves an existing file unchanged and creates no new one.
  EXPECT_FALSE(c.doc.SaveDeckFile(path, 1));
  EXPECT_EQ(Texts(), std::vector<std::string>{kRefused});
  EXPECT_EQ(Read(path), "kept\r\n");
  const std::string fresh = platform::testing::TempDir() + "/fresh.net";
  EXPECT_FALSE(c.doc.SaveDeckFile(fresh, 2));
  std::string bytes;
  EXPECT_FALSE(platform::ReadWholeFile(fresh, bytes));
}

TEST(DeckFiles, AFailedBodyLeavesTheFileAsItWas) {
  RcCircuit c;
  c.Part("GND2", Circuit::Device(kGround, "GND2"), {});
  // Forces the rebuild of the nets, which fails at GND2 because it has no pins. The body is then
  // empty, and the old file must survive that.
  c.doc.m_bWiresDirty = 1;
  const std::string path = platform::testing::TempDir() + "/deck.net";
  ASSERT_TRUE(platform::AtomicWriteFile(path, "kept\r\n"));
  EXPECT_FALSE(c.doc.SaveDeckFile(path, 0));
  EXPECT_EQ(Read(path), "kept\r\n");
  ASSERT_FALSE(Texts().empty());
  EXPECT_EQ(Texts().back(), "Cannot generate deck.  Problem with circuit.");
}

TEST(DeckFiles, AFileThatCannotBeWrittenIsReported) {
  RcCircuit c;
  // The folder does not exist, so opening the file fails although the body itself is fine.
  const std::string path = platform::testing::TempDir() + "/no such folder/deck.net";
  EXPECT_FALSE(c.doc.SaveDeckFile(path, 0));
  EXPECT_EQ(Texts(),
            std::vector<std::string>{
                "File can't be opened for writing.  Check to see if it's open or read only"});
}

TEST(DeckFiles, WithoutPortsOrNameTheSubcircuitIsNewSubcircuitAfterTheWarning) {
  RcCircuit c;
  ScriptedNetlistDialogs dialogs;
  dialogs.names = {std::nullopt};
  std::vector<std::string> names;
  CMyObArray pins;
  const std::string text = c.doc.GetSubcircuitText(names, pins, 0);
  EXPECT_EQ(Texts(), std::vector<std::string>{kNoPorts});
  // The question shows the document's current name, which is empty here.
  EXPECT_EQ(dialogs.shownNames, std::vector<std::string>{""});
  const std::string body = c.doc.GetDeckBody(false, false, 0, false, true);
  // With no ports the name is followed by a blank and the line break, and ".ends" closes the text
  // without one. The body is the subcircuit form, with the last argument true.
  EXPECT_EQ(text, std::string(kHeader) + ".Subckt NEW_SUBCIRCUIT \r\n" + body + ".ends");
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(pins.GetSize(), 0);
  // The fallback name goes into the text alone and is not stored in the document.
  EXPECT_EQ(c.doc.m_subcircuitName, "");
}

TEST(DeckFiles, ANameWithBlanksIsWrittenWithUnderscoresAndTheNameDialogKeepsWhatWasTyped) {
  RcCircuit c;
  c.doc.m_subcircuitName = "my  low pass";
  std::vector<std::string> names;
  CMyObArray pins;
  // Each blank becomes one underscore, so two blanks give two and are not merged.
  EXPECT_NE(c.doc.GetSubcircuitText(names, pins, 0).find("\r\n.Subckt my__low_pass \r\n"),
            std::string::npos);

  ScriptedNetlistDialogs dialogs;
  // The first answer is stored as typed, blanks included. The second is Cancel, which returns the
  // stored name; that the second question shows "typed name" proves the storing.
  dialogs.names = {std::string("typed name"), std::nullopt};
  EXPECT_EQ(c.doc.AskSubcircuitName(), "typed name");
  EXPECT_EQ(c.doc.AskSubcircuitName(), "typed name");
  EXPECT_EQ(dialogs.shownNames, (std::vector<std::string>{"my  low pass", "typed name"}));
}

TEST(DeckFiles, ATwoPinPortMarkerGivesTwoPortsAndTwoCommentLines) {
  RcCircuit c;
  c.doc.m_subcircuitName = "lp";
  CPart* marker = c.Part("M1", new PortMarker, {{"a", "a", c.in}, {"b", "b", c.out}});
  std::vector<std::string> names;
  CMyObArray pins;
  const std::string text = c.doc.GetSubcircuitText(names, pins, 0);
  // A port's comment line gives the node and then the port name. The first pin takes the marker's
  // name, M1, and the second gets a counter, M1_1. The nodes on the ".Subckt" line keep the same
  // order.
  EXPECT_EQ(text.rfind(std::string(kHeader) + "* in\t\tM1\r\n* out\t\tM1_1\r\n.Subckt lp in out "
                                              "\r\n\r\n\r\n***** main circuit\r\nR1 in  out ",
                       0),
            0u)
      << text;
  // The line break and ".ends" make up the last 7 characters.
  EXPECT_EQ(text.substr(text.size() - 7), "\r\n.ends");
  EXPECT_EQ(names, (std::vector<std::string>{"M1", "M1_1"}));
  ASSERT_EQ(pins.GetSize(), 2);
  for (int k = 0; k < 2; ++k) {
    auto* pin = static_cast<CBehPin*>(pins.GetElement(k));
    EXPECT_EQ(pin->name, names[k]);
    EXPECT_EQ(pin->num, k);
    EXPECT_EQ(pin->pinClass, 1);
    EXPECT_EQ(pin->positionMark, 0);
    // The pins handed out are new objects and not the marker's own, so the caller has to delete
    // them, as DeleteAll does below.
    EXPECT_NE(pin, marker->GetBehavior()->GetModelPin(k));
  }
  pins.DeleteAll();
  EXPECT_TRUE(Texts().empty());
}

TEST(DeckFiles, TheSubcircuitFileGoesWhereTheSaveAsDialogSays) {
  RcCircuit c;
  c.doc.m_subcircuitName = "lp";
  c.Part("M1", new PortMarker, {{"a", "a", c.in}});
  ScriptedNetlistDialogs dialogs;
  // No path is set yet, so the dialog is cancelled: the call returns false, but the question has
  // been recorded and can be checked.
  EXPECT_FALSE(c.doc.SaveSubcircuitFile(0));
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0].defaultExtension, "txt");
  EXPECT_EQ(dialogs.questions[0].filter,
            "netList (*.net)|*.net|Text file (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_TRUE(dialogs.questions[0].hideReadOnly);
  EXPECT_TRUE(dialogs.questions[0].promptBeforeOverwrite);

  const std::string path = platform::testing::TempDir() + "/lp.net";
  dialogs.path = path;
  ASSERT_TRUE(c.doc.SaveSubcircuitFile(0));
  std::vector<std::string> names;
  CMyObArray pins;
  // Asking again gives the same text, as building it leaves nothing behind that would change the
  // next one.
  EXPECT_EQ(Read(path), c.doc.GetSubcircuitText(names, pins, 0));
  pins.DeleteAll();
}

}  // namespace
}  // namespace skemora
