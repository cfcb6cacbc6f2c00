// The EDIF netlist file of a digital circuit read from circuit text: the cells and instance
// lines its models write, the interface of its ports and its nets, read back as bytes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CWire.h"
#include "skemora/EdifNetlist.h"
#include "skemora/LogicModels.h"
#include "skemora/ModelContext.h"
#include "skemora/MonostablePart.h"
#include "skemora/PartClasses.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/EdifCircuit.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Binary mode keeps the "\r\n" pairs as they are on disk. A file that cannot be opened gives an
// empty string.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The search resumes one character after a hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// A view that notes whether the nets were still dirty when it was asked to finish its edit.
class FinishingView final : public CCktView {
 public:
  using CCktView::CCktView;
  // Reports the base's name, so code that goes by the class name takes it for an ordinary
  // CCktView.
  std::string_view GetRuntimeClassName() const override { return "CCktView"; }
  // The dirty flag is read at the moment of the call, which is what lets a test prove the order of
  // finishing and rebuilding. Returning true tells the caller that the edit ended well.
  bool FinishEdit(bool reportErrors) override {
    calls.push_back(std::string(reportErrors ? "finish 1" : "finish 0") +
                    (GetDocument()->m_bWiresDirty ? " dirty" : " clean"));
    return true;
  }
  std::vector<std::string> calls;
};

// Head and tail carry the file's "\r\n" line ends; the text from EdifNetlistText has a bare "\n"
// and would not match them.
constexpr const char* kHead = "(edif QV_edif\r\n\t(edifVersion 2 0 0)\r\n";
constexpr const char* kTail = "\t(design root\r\n\t\t(cellref toplevel\r\n\t\t\t(libraryRef DESIGNS))))\r\n";

// The part classes RegisterLogicParts enters, put back as they were when a test ends: the
// registry lives for the process, and other tests look at it before they register.
class RegisteredPartClasses {
 public:
  RegisteredPartClasses() {
    for (const char* name : kNames) saved_.emplace_back(name, FindPartConstructor(name));
  }
  ~RegisteredPartClasses() {
    // A name without a constructor was saved as null and is handed back as null, so a test that
    // expects an unregistered class still finds none.
    for (const auto& [name, make] : saved_) SetPartConstructor(name, make);
  }

 private:
  // A class that RegisterLogicParts enters but this list lacks would stay registered after the
  // test.
  static constexpr const char* kNames[] = {
      "TMonostablePart", "TSevenSeg", "TSevenSegNew", "TPort",          "TInPort",
      "TOutPort",        "TProbe",    "TBiDirect",    "TClock",         "TToggle",
      "TKeypadPort",     "TKeypadPortNew",            "TDIP8",          "TBus"};
  std::vector<std::pair<const char*, PartConstructor>> saved_;
};

class EdifFile : public ::testing::Test {
 protected:
  // Models and parts are registered first, since EdifCircuitText creates models by class ID and
  // reading the text back chooses part classes. The fixture's document is made current before it
  // is built. The front() in the message is evaluated only when the assertion fails, so an empty
  // list is not touched.
  void SetUp() override {
    Messages().Clear();
    RegisterLogicModels();
    RegisterLogicParts();
    current = Context().currentDocument;
    Context().currentDocument = &doc;
    ASSERT_TRUE(doc.BuildFromText(testing::EdifCircuitText()));
    ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
    // The process ID keeps test processes that run at the same time out of one another's folder.
    dir = std::filesystem::temp_directory_path() / ("edif_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // The context lets go of the fixture's document here, before that member is destroyed.
    Context().currentDocument = current;
    std::filesystem::remove_all(dir);
    Messages().Clear();
  }
  std::string Written() {
    const auto path = dir / "net.txt";
    // EXPECT is used because ASSERT cannot return from a function with a result. After a failed
    // write the caller goes on with whatever the file holds, or with an empty string.
    EXPECT_TRUE(WriteEdifFile(doc, path.string()));
    return FileBytes(path);
  }
  // The wire holding the part's pin (0-based) and its slot in the wire list.
  CWire* WireOf(const std::string& part, int pin, std::size_t& slot) {
    CPart* p = doc.FindPartByRefName(part);
    EXPECT_NE(p, nullptr) << part;
    if (!p) return nullptr;
    CIntPin* intPin = p->GetIntPin(pin);
    const auto& slots = doc.wires.Slots();
    // The pin is matched by address, and the cast passes over empty slots. On a miss the slot ends
    // equal to the number of slots and a failure is recorded, so callers must test the wire before
    // they use either.
    for (slot = 0; slot < slots.size(); ++slot)
      if (auto* wire = dynamic_cast<CWire*>(slots[slot]))
        for (CIntPin* member : wire->GetIntPins())
          if (member == intPin) return wire;
    ADD_FAILURE() << part << " pin " << pin << " is on no wire";
    return nullptr;
  }

  RegisteredPartClasses registered;  // made before the parts are registered, undone last
  CCktDoc doc;
  CCktDoc* current = nullptr;
  std::filesystem::path dir;
};

TEST_F(EdifFile, OneCellTwoInstancesThePortsAndTheNets) {
  // Taken before the write, to show at the end that writing adds no undo step.
  const std::size_t undos = doc.m_undoStack.size();
  const std::string bytes = Written();
  EXPECT_EQ(bytes.rfind(kHead, 0), 0u);
  ASSERT_GE(bytes.size(), std::string(kTail).size());
  EXPECT_EQ(bytes.substr(bytes.size() - std::string(kTail).size()), kTail);
  // A doubled "\r" would mean the line ends were converted twice; equal counts on the next line
  // mean no "\n" was left bare.
  EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
  EXPECT_EQ(Count(bytes, "\n"), Count(bytes, "\r\n"));

  EXPECT_EQ(Count(bytes, "\t\t(cell "), 2u);  // the 7400 and the top level
  // Both gates share one cell, as their models carry the same name. An EDIF identifier cannot
  // begin with a digit, so the cell is called &7400 and the rename keeps the real name beside it.
  EXPECT_EQ(Count(bytes,
                  "\t\t(cell (rename &7400 \"7400\") (cellType GENERIC)\r\n\t\t\t(view viewnamedefault (viewtype "
                  "NETLIST)\r\n\t\t\t\t(interface\r\n\t\t\t\t\t(port A (direction INPUT))\r\n"
                  "\t\t\t\t\t(port B (direction INPUT))\r\n\t\t\t\t\t(port Y (direction OUTPUT))"
                  "\r\n\t\t\t\t)))\r\n"),
            1u);
  const std::string u1 =
      "\t\t\t\t\t(instance U1 (viewRef viewnamedefault\r\n"
      "\t\t\t\t\t\t(cellRef &7400 (libraryRef tarnwick))\r\n\t\t\t\t\t\t))\r\n";
  const std::string u2 =
      "\t\t\t\t\t(instance U2 (viewRef viewnamedefault\r\n"
      "\t\t\t\t\t\t(cellRef &7400 (libraryRef tarnwick))\r\n\t\t\t\t\t\t))\r\n";
  // U1 and U2 follow the opening of the contents directly, with nothing between them, so an
  // instance for another part ahead of them would break the match.
  EXPECT_NE(bytes.find("\t\t\t\t(contents\r\n" + u1 + u2), std::string::npos) << bytes;
  EXPECT_EQ(Count(bytes, "(instance "), 2u);
  // A one-pin port keeps its plain name, while the three pins of Q become Q_0 to Q_2. These
  // directions are in lower case, unlike those in the cell.
  EXPECT_NE(bytes.find("\t\t\t\t(interface\r\n"
                       "\t\t\t\t\t(port IN (direction input))\r\n"
                       "\t\t\t\t\t(port Q_0 (direction output))\r\n"
                       "\t\t\t\t\t(port Q_1 (direction output))\r\n"
                       "\t\t\t\t\t(port Q_2 (direction output))\r\n"
                       "\t\t\t\t)\r\n"),
            std::string::npos)
      << bytes;

  // The net from IN to U1's A, its references in the wire's pin order.
  std::size_t slot = 0;
  CWire* wire = WireOf("IN", 0, slot);
  ASSERT_NE(wire, nullptr);
  // A net is numbered by its wire's slot in the list, so the number is looked up and not fixed in
  // the test.
  std::string net = "\t\t\t\t\t(net Net" + std::to_string(slot) + "\r\n\t\t\t\t\t\t(joined \r\n";
  ASSERT_EQ(wire->GetIntPins().size(), 2u);
  // The wire's own pin order decides which reference comes first, so the expected text is built by
  // walking the same list.
  for (CIntPin* pin : wire->GetIntPins())
    net += pin->GetPart()->GetRefName() == "IN" ? "\t\t\t\t\t\t\t(portRef IN)\r\n"
                                                 : "\t\t\t\t\t\t\t(portRef A (instanceRef U1))\r\n";
  net += "\t\t\t\t\t\t))\r\n";
  EXPECT_NE(bytes.find(net), std::string::npos) << net << "\nin\n" << bytes;

  // Q's second pin, the resistor's pins and the marker's.
  WireOf("Q", 1, slot);
  const std::size_t q1 = bytes.find("\t\t\t\t\t(net Net" + std::to_string(slot) + "\r\n");
  ASSERT_NE(q1, std::string::npos);
  // Cut from this net's opening up to its closing line, so that a reference in a neighbouring net
  // cannot satisfy the checks below.
  const std::string q1Net = bytes.substr(q1, bytes.find("\t\t\t\t\t\t))\r\n", q1) - q1);
  EXPECT_NE(q1Net.find("\t\t\t\t\t\t\t(portRef Q_1)\r\n"), std::string::npos) << q1Net;
  EXPECT_NE(q1Net.find("\t\t\t\t\t\t\t(portRef &2 (instanceRef R1))\r\n"), std::string::npos)
      << q1Net;
  EXPECT_NE(bytes.find("(portRef &1 (instanceRef R1))"), std::string::npos);
  EXPECT_NE(bytes.find("(portRef B (instanceRef U2))"), std::string::npos);
  // The marker and the resistor appear as references inside nets, yet the marker gives no port and
  // the resistor no instance.
  EXPECT_NE(bytes.find("(instanceRef M1)"), std::string::npos);
  EXPECT_EQ(bytes.find("(port M1"), std::string::npos);
  EXPECT_EQ(bytes.find("(instance R1"), std::string::npos);

  // The same bytes as the text with its line ends; the document as it was.
  std::string expected;
  for (char c : EdifNetlistText(doc)) {
    if (c == '\n') expected += '\r';
    expected += c;
  }
  EXPECT_EQ(bytes, expected);
  // Writing the netlist must leave the document unmodified, with the undo stack at its earlier
  // size and no message raised.
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.m_undoStack.size(), undos);
  EXPECT_TRUE(Messages().messages.empty()) << bytes;
}

// A model pin missing beside the last pin of a wire is said once; every net still closes.
TEST_F(EdifFile, AWireShortOfAModelPinIsSaidOnceAndTheFileEnds) {
  std::size_t slot = 0;
  CWire* wire = WireOf("U2", 2, slot);
  ASSERT_NE(wire, nullptr);
  // The two lists run in parallel, one model pin for each internal pin; the test breaks this by
  // removing one entry.
  ASSERT_EQ(wire->GetModelPins().size(), wire->GetIntPins().size());
  // Rebuilt once, so that the write does not rebuild the nets and mend the list.
  ASSERT_TRUE(doc.GenWireList(1, 1, 0));
  doc.m_bWiresDirty = 0;
  // Looked up again because rebuilding the nets may have replaced the wire object.
  wire = WireOf("U2", 2, slot);
  ASSERT_NE(wire, nullptr);
  // This net joins U2.Y, R1.1 and Q.2, so dropping the last entry leaves two model pins beside
  // three internal pins.
  CBehPin* last = wire->GetModelPins().back();
  wire->DropModelPin(last);
  const std::string bytes = Written();
  // Put back before the assertions, since a failed ASSERT leaves the test at once and the document
  // would be torn down with the short list.
  wire->AddModelPinRef(last);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Error creating edif file.  Problem with Pins."});
  ASSERT_GE(bytes.size(), std::string(kTail).size());
  EXPECT_EQ(bytes.substr(bytes.size() - std::string(kTail).size()), kTail);
  const std::string open = "\t\t\t\t\t(net ", close = "\t\t\t\t\t\t))\r\n";
  std::size_t nets = 0;
  for (std::size_t at = bytes.find(open); at != std::string::npos; ++nets) {
    std::size_t next = bytes.find(open, at + 1);
    // A net's text runs up to the next net's opening; the last one has no successor and ends at
    // the brackets that close the contents. Then next is npos, which ends the loop after this net
    // has been counted.
    const std::size_t end = next != std::string::npos ? next : bytes.find("\t\t\t\t))))\r\n", at);
    ASSERT_NE(end, std::string::npos);
    const std::string net = bytes.substr(at, end - at);
    EXPECT_EQ(net.substr(net.size() - close.size()), close) << net;
    at = next;
  }
  // The circuit has five nets; the bound shows that the loop above really examined some.
  EXPECT_GE(nets, 4u);
}

TEST_F(EdifFile, TheViewFinishesItsEditBeforeDirtyNetsAreRebuilt) {
  FinishingView view(&doc);
  doc.AddView(&view);
  doc.m_bWiresDirty = 1;
  const std::string bytes = Written();
  // The view is asked once, with error reporting on, while the nets are still dirty: an edit in
  // progress can still change the wires, so it has to end before they are rebuilt.
  EXPECT_EQ(view.calls, std::vector<std::string>{"finish 1 dirty"});
  EXPECT_NE(bytes.find("(portRef IN)"), std::string::npos);

  // A rebuild refused (the logic run is active) writes no file.
  Messages().Clear();
  view.calls.clear();
  doc.m_bWiresDirty = 1;
  doc.m_bRunActive = 1;
  const auto path = dir / "refused.txt";
  EXPECT_FALSE(WriteEdifFile(doc, path.string()));
  // Cleared straight after the call, so that the active run does not reach the checks and the
  // teardown.
  doc.m_bRunActive = 0;
  // The view was asked to finish here too, so the refusal comes after that step and not before it.
  EXPECT_EQ(view.calls, std::vector<std::string>{"finish 1 dirty"});
  EXPECT_FALSE(std::filesystem::exists(path));
  // The view is local and dies at the end of this test while the document lives on in the fixture,
  // so it must leave the document's list first.
  doc.RemoveView(&view);
}

TEST_F(EdifFile, APathInAMissingFolderIsSaidAndNothingIsMade) {
  // SetUp made the outer folder, so only the inner one is lacking; the writer reports the path and
  // does not create it.
  const auto path = dir / "missing" / "net.txt";
  EXPECT_FALSE(WriteEdifFile(doc, path.string()));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't create file " + path.string() + "."});
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// Analog parts only: no cells, an empty interface, no instances and a net per wire.
TEST(EdifAnalogFile, AResistorAndACapacitorGiveOnlyNets) {
  Messages().Clear();
  CCktDoc drawn;
  testing::AddSymbol(drawn, "TWO", {"1", "2"});
  CPart* r = testing::PlaceNamedPart(drawn, new CPart(&drawn), "R1", "TWO", {0, 0},
                                     testing::DeviceBehavior("RESISTOR"), {"1", "2"});
  CPart* c = testing::PlaceNamedPart(drawn, new CPart(&drawn), "C1", "TWO", {960, 0},
                                     testing::DeviceBehavior("CAPACITOR"), {"1", "2"});
  r->AttachPinVertices(&drawn);
  c->AttachPinVertices(&drawn);
  testing::JoinPins(drawn, r, 0, c, 0);
  testing::JoinPins(drawn, r, 1, c, 1);
  drawn.GenWireList(0, 1, 0);
  CCktDoc doc;
  // The drawn circuit passes through circuit text into a second document, so the netlist is taken
  // from parts that were read and not from those placed above.
  ASSERT_TRUE(doc.BuildFromText(drawn.WriteCircuitText()));
  Messages().Clear();
  const std::string text = EdifNetlistText(doc);
  // The library closes right after its technology line, which leaves no room for a cell. Line ends
  // are a bare "\n" here, as this is the text and not the file.
  EXPECT_NE(text.find("\t\t(technology (numberDefinition))\n\t)\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\t\t\t\t(interface\n\t\t\t\t)\n\t\t\t\t(contents\n\t\t\t\t\t(net "),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("(instance "), std::string::npos);
  std::size_t wires = 0;
  // The list may hold empty slots, so its size is not the number of wires.
  for (CElementInList* e : doc.wires.Slots())
    if (dynamic_cast<CWire*>(e)) ++wires;
  EXPECT_GE(wires, 2u);
  EXPECT_EQ(Count(text, "(net Net"), wires);
  // C1 has two pins, each on a net of its own, hence two references.
  EXPECT_EQ(Count(text, "(instanceRef C1))"), 2u);
}

}  // namespace
}  // namespace skemora
