// The update of the circuit from a design file: the file asked for, read and tried before the
// circuit goes, and every refusal leaving the circuit as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/DocumentCommands.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/ResultCircuits.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

// Label and pattern alternate between single bars and a double bar ends the list. The whole string
// is compared with the question's filter, so a changed label fails the test as surely as a changed
// pattern.
constexpr const char* kFilter = "zx design file (*.zdf)|*.zdf|All Files (*.*)|*.*||";

// Answers the open question with the path (none: Cancel) and keeps the questions.
class OpenAnswer final : public NetlistDialogs {
 public:
  // Puts this object in place of the current dialogs and keeps the earlier ones for the
  // destructor. It must be alive while a command runs, and nested instances must end in reverse
  // order.
  OpenAnswer() { previous_ = SetNetlistDialogs(this); }
  ~OpenAnswer() override { SetNetlistDialogs(previous_); }
  std::optional<std::string> AskPartName(const std::string&) override { return std::nullopt; }
  // The update only reads, so a save question fails the test; the Cancel returned lets the run go
  // on to its other checks.
  std::optional<std::string> AskSaveFile(const SaveFileQuestion&) override {
    ADD_FAILURE() << "a save question";
    return std::nullopt;
  }
  // The question is recorded before the answer is given, so a cancelled run still counts as one
  // question asked.
  std::optional<std::string> AskOpenFile(const SaveFileQuestion& question) override {
    questions.push_back(question);
    return path;
  }
  // Left unset, it answers Cancel. An empty string is a different answer, a path without
  // characters, and the refusals below try both.
  std::optional<std::string> path;
  std::vector<SaveFileQuestion> questions;

 private:
  NetlistDialogs* previous_ = nullptr;
};

// Slots without an element are null and skipped, so the result is the number of elements present,
// not the length of the list.
int Count(const CMyObArray& list) {
  int n = 0;
  for (CElementInList* e : list.Slots())
    if (e) ++n;
  return n;
}

// A failed write is reported without ending the test, and the path is returned all the same. Files
// share one folder, so a reused name replaces the earlier file.
std::string WriteFile(const std::string& name, const std::string& bytes) {
  const fs::path path = fs::path(platform::testing::TempDir()) / name;
  EXPECT_TRUE(platform::AtomicWriteFile(path.string(), bytes));
  return path.string();
}

// The design file as the layout program writes it: a line of its own before the circuit.
std::string DesignFileText() {
  return "Design divider, written by the board editor\n" + testing::DividerText();
}

// One capacitor wired to a ground, the circuit every update starts from.
struct CapacitorCircuit {
  CapacitorCircuit() {
    doc.m_pControl = &events;
    doc.AddView(&view);
    testing::AddSymbol(doc, "CAP", {"1", "2"});
    testing::AddSymbol(doc, "GND", {"g"});
    CPart* c1 = testing::PlaceNamedPart(doc, new CPart(&doc), "C1", "CAP", CPoint{0, 0},
                                        testing::DeviceBehavior("CAPACITOR"), {"1", "2"});
    c1->AttachPinVertices(&doc);
    CPart* ground = testing::PlaceNamedPart(doc, new CPart(&doc), "GND1", "GND", CPoint{192, 192},
                                            testing::DeviceBehavior("GROUND"), {"g"});
    ground->AttachPinVertices(&doc);
    testing::JoinPins(doc, c1, 1, ground, 0);
    // Zeroed last, after the drawing, so that a completed update shows as 80 and 1 and a refused
    // one as two zeros.
    doc.m_printResolution = 0;
    doc.m_bWiresDirty = 0;
  }
  // Members go in reverse order, events before doc, so the document must let go of the control
  // before its own destructor runs.
  ~CapacitorCircuit() { doc.m_pControl = nullptr; }
  bool HasCapacitorWithItsWire() const {
    return doc.FindPartByRefName("C1") != nullptr && Count(doc.segments) == 1;
  }
  CCktDoc doc;
  testing::RecordingControlEvents events;
  testing::RecordingPassView view{&doc};
};

TEST(DesignFileUpdate, TheFilesCircuitTakesThePlaceOfTheCircuit) {
  const std::string path = WriteFile("divider.zdf", DesignFileText());
  // The expected result: the same circuit built in a second document from the bare text, without
  // the line that the file has ahead of it.
  CCktDoc alone;
  ASSERT_TRUE(alone.BuildFromText(testing::DividerText()));
  // Cleared after that build, so the messages checked later come from the update alone.
  Messages().Clear();

  CapacitorCircuit c;
  ASSERT_TRUE(c.HasCapacitorWithItsWire());
  // An edit of the capacitor's circuit on record: replayed on the new circuit it would find
  // other parts by their places and names.
  c.doc.OpenUndoCommand("Draw");
  ASSERT_FALSE(c.doc.m_undoStack.empty());
  OpenAnswer dialogs;
  dialogs.path = path;
  ASSERT_TRUE(RunDocumentCommand(c.doc, kIdUpdateFromDesignFile));
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0].filter, kFilter);
  EXPECT_EQ(dialogs.questions[0].defaultExtension, "zdf");
  EXPECT_TRUE(dialogs.questions[0].hideReadOnly);
  EXPECT_FALSE(dialogs.questions[0].promptBeforeOverwrite);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;

  EXPECT_EQ(c.doc.WriteCircuitText(), alone.WriteCircuitText());
  EXPECT_EQ(c.doc.FindPartByRefName("C1"), nullptr);
  for (const char* name : {"V1", "R1", "R2", "GND1"})
    EXPECT_NE(c.doc.FindPartByRefName(name), nullptr) << name;
  // Four is exactly the names just looked up, so neither a part of the old circuit nor a second
  // copy of a new one remains.
  EXPECT_EQ(Count(c.doc.parts), 4);
  EXPECT_EQ(c.doc.m_bWiresDirty, 1);
  EXPECT_EQ(c.doc.m_printResolution, 80);
  // Both the finished commands and the one opened above must be gone.
  EXPECT_TRUE(c.doc.m_undoStack.empty());
  EXPECT_EQ(c.doc.undoCommand, nullptr);
  // No project is made for it: the circuit stays the one of its project.
  EXPECT_TRUE(c.events.loadEvents.empty());
}

TEST(DesignFileUpdate, EveryRefusalLeavesTheCircuitAsItWasWithAtMostOneMessage) {
  const std::string text = DesignFileText();
  const std::string folder = platform::testing::TempDir();
  const std::string missing = (fs::path(folder) / "nowhere.zdf").string();
  struct Case {
    const char* what;
    std::optional<std::string> path;
    std::vector<std::string> messages;
  };
  // The files are written here, once, before the first circuit is built. A missing file and a
  // folder end in the same message, while the two ways of giving no path end in none.
  const Case cases[] = {
      {"cancelled", std::nullopt, {}},
      {"an empty path", std::string(), {}},
      {"a missing file", missing, {"can't open " + missing}},
      {"no list",
       WriteFile("words.zdf", "only words here\nand more\n"),
       {"This doesn't appear to be a valid *.zdf file.  Please check the file and try again"}},
      {"cut off inside an element",
       WriteFile("cut.zdf", text.substr(0, text.size() * 2 / 3)),
       {"Couldn't process commands."}},
      {"a folder", folder, {"can't open " + folder}},
  };
  for (const Case& k : cases) {
    // Each case starts from a fresh circuit, so damage done by one cannot show up in the next.
    CapacitorCircuit c;
    const std::string before = c.doc.WriteCircuitText();
    OpenAnswer dialogs;
    dialogs.path = k.path;
    Messages().Clear();
    c.doc.OnUpdateFromDesignFile();
    // Even the cancelled case has asked once, and no refusal leads to a second question.
    EXPECT_EQ(dialogs.questions.size(), 1u) << k.what;
    EXPECT_EQ(Messages().Texts(), k.messages) << k.what;
    EXPECT_EQ(c.doc.WriteCircuitText(), before) << k.what;
    EXPECT_TRUE(c.HasCapacitorWithItsWire()) << k.what;
    EXPECT_EQ(c.doc.m_bWiresDirty, 0) << k.what;
    EXPECT_EQ(c.doc.m_printResolution, 0) << k.what;
  }
  Messages().Clear();
}

// A subcircuit whose probing window is open.
class ProbedSubcircuit final : public CPart {
 public:
  using CPart::CPart;
  // Fixed answers stand in for a real window, so the refusal can be tested without opening one.
  bool IsSubcircuit() const override { return true; }
  bool IsProbingWindowOpen() const override { return true; }
};

TEST(DesignFileUpdate, ASubcircuitOpenForProbingKeepsTheCircuitAndAddsNothing) {
  CapacitorCircuit c;
  testing::AddSymbol(c.doc, "box", {});
  testing::PlaceNamedPart(c.doc, new ProbedSubcircuit(&c.doc), "X1", "box", CPoint{384, 0}, nullptr,
                          {});
  const std::string before = c.doc.WriteCircuitText();
  OpenAnswer dialogs;
  // The same text replaces the circuit in the first test, so the refusal here comes from X1.
  dialogs.path = WriteFile("probed.zdf", DesignFileText());
  Messages().Clear();
  c.doc.OnUpdateFromDesignFile();
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Subcircuit is open for probing.  Can't delete."});
  EXPECT_EQ(c.doc.WriteCircuitText(), before);
  EXPECT_EQ(c.doc.FindPartByRefName("V1"), nullptr);
  // C1, GND1 and X1; a fourth would have come from the file.
  EXPECT_EQ(Count(c.doc.parts), 3);
  Messages().Clear();
}

TEST(DesignFileUpdate, TheLoadOfATextSaysCouldNotBuildCircuitOnceForATextThatDoesNotRead) {
  const std::string text = testing::DividerText();
  // One text breaks off halfway and the other has no list to find; both must give the same single
  // message. No dialogs are installed, since the text is passed in directly.
  for (const std::string& bad : {text.substr(0, text.size() / 2), std::string("no list at all")}) {
    CapacitorCircuit c;
    const std::string before = c.doc.WriteCircuitText();
    Messages().Clear();
    EXPECT_FALSE(c.doc.LoadEagleText(bad));
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't build circuit."});
    EXPECT_EQ(c.doc.WriteCircuitText(), before);
  }
  Messages().Clear();

  CapacitorCircuit c;
  // Set to 0 first, so the 1 expected below can only come from the load.
  c.doc.m_nCircuitMode = 0;
  // Words and a line break ahead of the circuit do not stop it from being read.
  ASSERT_TRUE(c.doc.LoadEagleText("words first\r\n" + text));
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(c.doc.m_nCircuitMode, 1);
  EXPECT_EQ(c.doc.FindPartByRefName("C1"), nullptr);
  EXPECT_NE(c.doc.FindPartByRefName("R2"), nullptr);
}

}  // namespace
}  // namespace skemora
