// The bill of materials and the design file of a board layout program on the shown control:
// the methods called through its dispatch table, the document's commands, and the operations
// left for the pointer's next move over the control's real view.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QTest>

#include <algorithm>
#include <functional>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "NetlistCircuits.h"
#include "ShownControlFixture.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/CPart.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentCommands.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;
using testing::DrawnCircuit;

// The tests compare this text whole, so each tab counts. A row has five columns; the ground fills
// only the second and the fifth, hence its leading tab and the three tabs in a row, and a blank
// line sets it apart from the resistors.
constexpr const char* kBill =
    "Bill of Materials: Divider\n\n"
    "device name\tDevice Title\tPackage\tProp. Value\tPart Instances\n"
    "R1\tResistor\tRES400\t1k\tR1\nR2\tResistor\tRES400\t2k\tR2\n\n\tGround\t\t\tG1\n";

// Answers the open question with the path and counts the questions.
class OpenAnswer final : public NetlistDialogs {
 public:
  // Installs itself for its own lifetime and puts the previous dialogs back at the end. It has to
  // be a local that ends with the test, or later questions would go to a destroyed object.
  OpenAnswer() { previous_ = SetNetlistDialogs(this); }
  ~OpenAnswer() override { SetNetlistDialogs(previous_); }
  std::optional<std::string> AskPartName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const SaveFileQuestion&) override { return std::nullopt; }
  std::optional<std::string> AskOpenFile(const SaveFileQuestion&) override {
    ++asked;
    return path;
  }
  std::optional<std::string> path;
  int asked = 0;

 private:
  NetlistDialogs* previous_ = nullptr;
};

// V1 into R1 and R2 to ground, with a free text, as the design file carries it behind a line
// of the layout program's own.
struct DesignFile {
  // The circuit is drawn in a document of its own and kept twice: as plain text for comparison,
  // and in a file behind one foreign line. It has four parts (ground, V1, R1, R2) and one text,
  // the counts checked after loading.
  DesignFile() {
    DrawnCircuit c;
    CPart* ground = c.Ground();
    CPart* v = c.Source("V1");
    CPart* r1 = c.TwoPin("R1", "RESISTOR", "1k");
    CPart* r2 = c.TwoPin("R2", "RESISTOR", "1k");
    c.Join(v, 0, r1, 0);
    c.Join(r1, 1, r2, 0);
    c.Join(r2, 1, ground, 0);
    c.Join(v, 1, ground, 0);
    c.doc.AddTextLabel("Divider board", 0, 480, 400, 520);
    circuit = c.Text();
    path = (fs::path(platform::testing::TempDir()) / "divider.zdf").string();
    // EXPECT is used because gtest's ASSERT macros cannot stand in a constructor.
    EXPECT_TRUE(platform::AtomicWriteFile(path, "Board divider\n" + circuit));
  }
  std::string circuit;
  std::string path;
};

// Slots can be null, so the size of the slot list is not the number of elements.
int Count(const CMyObArray& list) {
  int n = 0;
  for (CElementInList* e : list.Slots())
    if (e) ++n;
  return n;
}

class ControlDesignFileTest : public ShownControlTest {
 protected:
  void SetUp() override {
    ShownControlTest::SetUp();
    doc = ctrl->ownDocument;
    view = doc ? dynamic_cast<CCircuitView*>(doc->GetCktView()) : nullptr;
    ASSERT_NE(view, nullptr);
  }
  // The circuit of the text in the control's document, built without a message.
  void Load(const std::string& text) {
    ASSERT_TRUE(doc->BuildFromText(text));
    // The streamed text is evaluated only when the assertion fails, and then there is at least one
    // message, so front() has something to return.
    ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  }
  void LoadBillDivider() {
    std::string text;
    ASSERT_TRUE(platform::ReadWholeFile(platform::testing::DataPath("bill_divider.ckt"), text));
    Load(text);
    doc->SetTitle("Divider");  // the host's name of the circuit
  }
  // A capacitor on a ground, the circuit the design file replaces.
  void LoadCapacitor() {
    DrawnCircuit c;
    CPart* ground = c.Ground();
    CPart* cap = c.TwoPin("C1", "CAPACITOR", "1u");
    c.Join(cap, 1, ground, 0);
    Load(c.Text());
    // Set to 0 so that the 1 found after the design file is loaded is known to come from the load.
    doc->m_nCircuitMode = 0;
  }
  void MovePointer(QPoint at) { QTest::mouseMove(view->viewport(), at); }

  CCktDoc* doc = nullptr;
  CCircuitView* view = nullptr;
};

TEST_F(ControlDesignFileTest, TheBillIsAnsweredAfterTheWiringIsRebuilt) {
  LoadBillDivider();
  EXPECT_EQ(Text("DoOnCreateBillOfMaterials"), kBill);
  // A wire drawn since: the rebuild before the bill gives R1's free pin the ground's node.
  EXPECT_EQ(Text("GetNodeName", {T("R1"), I2(0)}), "1");
  testing::JoinPins(*doc, doc->FindPartByRefName("R1"), 0, doc->FindPartByRefName("G1"), 0);
  EXPECT_EQ(Text("DoOnCreateBillOfMaterials"), kBill);
  // The bill lists parts and not wires, so its text is the same before and after the join. The
  // cleared flag and R1's new node name are what show that the wiring was rebuilt.
  EXPECT_EQ(doc->m_bWiresDirty, 0);
  EXPECT_EQ(Text("GetNodeName", {T("R1"), I2(0)}), "0");
}

TEST_F(ControlDesignFileTest, EveryWayToTheBillFiresItOnceToTheHostAlsoForAnEmptyCircuit) {
  const std::string emptyBill =
      "Bill of Materials: \n\ndevice name\tDevice Title\tPackage\tProp. Value\tPart Instances\n\n";
  // The order matters: the first pass loads the divider and the second empties that same document.
  for (bool empty : {false, true}) {
    if (!empty) LoadBillDivider();
    const std::string expected = empty ? emptyBill : kBill;
    if (empty) {
      doc->DeleteContents();
      doc->SetTitle("");
    }
    struct Way {
      const char* what;
      std::function<void()> run;
    };
    const Way ways[] = {
        {"DoOnFileSaveBillOfMaterials", [&] { Value("DoOnFileSaveBillOfMaterials"); }},
        {"DoCreateOperations", [&] { Value("DoCreateOperations", {T("savebillofmaterials")}); }},
        {"command 40333", [&] { ASSERT_TRUE(RunDocumentCommand(*doc, kIdCreateBillOfMaterials)); }},
    };
    for (const Way& way : ways) {
      testing::RecordingHost host(testing::RecordingHost::EveryEvent());
      ctrl->Advise(host.sink());
      // Marked dirty before each way, so that each has to do its own rebuild; otherwise the first
      // would leave nothing for the others to show.
      doc->m_bWiresDirty = 1;
      way.run();
      // The host lives for one pass of the loop, so its sink is taken off the control before the
      // host is destroyed.
      ctrl->Unadvise(host.sink());
      // Two counts are needed: this one finds a second bill event whatever its text, the next one
      // checks that the single event carries the expected bill.
      EXPECT_EQ(std::count_if(host.events.begin(), host.events.end(),
                              [](const std::string& e) { return e.rfind("45:", 0) == 0; }),
                1)
          << way.what;
      EXPECT_EQ(std::count(host.events.begin(), host.events.end(), "45:" + expected), 1)
          << way.what;
      EXPECT_EQ(doc->m_bWiresDirty, 0) << way.what;
    }
  }
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

TEST_F(ControlDesignFileTest, TheUpdateWaitsForThePointersMoveThenAsksAndReplacesTheCircuit) {
  const DesignFile file;
  // The yardstick: the same circuit built without the file's first line. Both sides are written
  // out again by a document, so only the circuits are compared.
  CCktDoc alone;
  ASSERT_TRUE(alone.BuildFromText(file.circuit));
  LoadCapacitor();
  MovePointer({20, 20});
  const std::string before = doc->WriteCircuitText();
  OpenAnswer dialogs;
  dialogs.path = file.path;

  // The command only leaves an operation pending. No file is asked for and the circuit is
  // unchanged until the pointer moves over the view.
  Value("DoEagleOperations", {T("Update")});
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditPendingEagleOperation);
  EXPECT_EQ(dialogs.asked, 0);
  EXPECT_EQ(doc->WriteCircuitText(), before);
  // Another name leaves the state alone.
  Value("DoEagleOperations", {T("upd")});
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditPendingEagleOperation);

  MovePointer({60, 40});
  EXPECT_EQ(dialogs.asked, 1);
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  EXPECT_EQ(doc->WriteCircuitText(), alone.WriteCircuitText());
  EXPECT_EQ(doc->FindPartByRefName("C1"), nullptr);
  EXPECT_EQ(doc->m_printResolution, 80);
  EXPECT_EQ(doc->m_bWiresDirty, 1);
  // Once only: the next move is a move.
  MovePointer({80, 50});
  EXPECT_EQ(dialogs.asked, 1);
}

TEST_F(ControlDesignFileTest, LoadFromEagleFileKeepsTheTextUntilThePointerMovesOverTheView) {
  const DesignFile file;
  CCktDoc alone;
  ASSERT_TRUE(alone.BuildFromText(file.circuit));
  LoadCapacitor();
  MovePointer({20, 20});
  const std::string before = doc->WriteCircuitText();
  doc->internalScrapText = "kept";

  // An empty path is answered with 1 and a missing file with 0 and a message; neither touches the
  // kept text or the edit state.
  EXPECT_EQ(Short("LoadFromEagleFile", {T("")}), 1);
  EXPECT_EQ(doc->internalScrapText, "kept");
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);
  const std::string missing = (fs::path(platform::testing::TempDir()) / "none.zdf").string();
  EXPECT_EQ(Short("LoadFromEagleFile", {T(missing)}), 0);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"can't open " + missing});
  Messages().Clear();
  EXPECT_EQ(doc->internalScrapText, "kept");
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);

  EXPECT_EQ(Short("LoadFromEagleFile", {T(file.path)}), 1);
  std::string lines = "Board divider\r\n";
  // Builds the expected text, in which each line ends in "\r\n". "a\nb" becomes "a\r\nb\r\n": a
  // last line without a newline gets an ending too, while a text that already ends in "\n" gains
  // no empty line, as the loop stops at its end.
  for (std::size_t at = 0; at < file.circuit.size();) {
    std::size_t end = file.circuit.find('\n', at);
    if (end == std::string::npos) end = file.circuit.size();
    lines += file.circuit.substr(at, end - at) + "\r\n";
    at = end + 1;
  }
  EXPECT_EQ(doc->internalScrapText, lines);
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditPendingEagleFile);
  EXPECT_EQ(doc->WriteCircuitText(), before);

  MovePointer({60, 40});
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  EXPECT_EQ(doc->m_nEditKind, CCircuitView::kEditIdle);
  EXPECT_EQ(doc->m_nCircuitMode, 1);
  EXPECT_EQ(doc->WriteCircuitText(), alone.WriteCircuitText());
  EXPECT_EQ(Count(doc->parts), 4);
  EXPECT_EQ(Count(doc->segments), Count(alone.segments));
  // Keeps the comparison above from passing with no segments on either side.
  EXPECT_GT(Count(doc->segments), 0);
  ASSERT_EQ(Count(doc->textFields), 1);
}

}  // namespace
}  // namespace skemora
