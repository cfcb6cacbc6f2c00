// The EDIF netlist of a divider read from circuit text: the text, the file written and read
// back through the save dialog seam, cancel, and the refusal in a subcircuit document.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CDigitalModel.h"
#include "skemora/CIntPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CExtPin.h"
#include "skemora/CWire.h"
#include "skemora/EdifNetlist.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/testing/ResultCircuits.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Builds small circuits, turns them into EDIF text and compares that text, or the file made from
// it, with literal expectations. The fixture parses the divider, swaps its own dialogs into the
// program-wide seam and gives the test a scratch folder, so a command runs from question to file
// without a user. Digital circuits are put together by hand from parts, pins and behaviours,
// because the divider has analog parts alone. Errors arrive through the shared message recorder,
// which has to be cleared before a test counts its entries.
class AnsweringDialogs : public NetlistDialogs {
 public:
  std::optional<std::string> AskPartName(const std::string&) override { return std::nullopt; }
  // Keeps a copy of the question and counts it, then answers with whatever the test put in path.
  // An empty optional plays the part of a cancelled dialog.
  std::optional<std::string> AskSaveFile(const SaveFileQuestion& question) override {
    asked = question;
    ++asks;
    return path;
  }
  std::optional<std::string> path;
  SaveFileQuestion asked;
  int asks = 0;
};

// Reads in binary mode so that carriage returns reach the comparison untouched. A file that cannot
// be opened gives an empty string, not an error.
std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class EdifNetlistTest : public ::testing::Test {
 protected:
  // The recorder is cleared first, so that messages of an earlier test are not counted here. A
  // divider that fails to build ends the set-up, and googletest then skips the test body.
  void SetUp() override {
    Messages().Clear();
    ASSERT_TRUE(doc.BuildFromText(testing::DividerText()));
    // The seam outlives the fixture while dialogs is one of its members, so the former pointer is
    // kept for TearDown to put back.
    previous = SetNetlistDialogs(&dialogs);
    // The process id keeps test processes running side by side out of one another's folder. Tests
    // within one process share the name, so the removal in TearDown is what lets the next one find
    // the folder empty.
    dir = std::filesystem::temp_directory_path() / ("edif_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    SetNetlistDialogs(previous);
    std::filesystem::remove_all(dir);
    Messages().Clear();
  }

  CCktDoc doc;
  AnsweringDialogs dialogs;
  NetlistDialogs* previous = nullptr;
  std::filesystem::path dir;
};

// Lines end in a bare newline here, as in the text in memory; the file form comes from WithCrLf.
// Comparison is exact, including the blank after "joined". Pin names show the identifier rule: "+"
// is spelled &_2B, "-" is &_2D and "2" is &2.
constexpr const char* kDividerNetlist =
    "(edif QV_edif\n"
    "\t(edifVersion 2 0 0)\n"
    "\t(edifLevel 0)\n"
    "\t(keywordMap (keywordLevel 0))\n"
    "\t(library tarnwick\n"
    "\t\t(edifLevel 0)\n"
    "\t\t(technology (numberDefinition))\n"
    "\t)\n"
    "\t(library DESIGNS (ediflevel 0) (technology (numberDefinition))\n"
    "\t\t(cell topLevel (cellType GENERIC)\n"
    "\t\t\t(view view_1 (viewType NETLIST)\n"
    "\t\t\t\t(interface\n"
    "\t\t\t\t)\n"
    "\t\t\t\t(contents\n"
    "\t\t\t\t\t(net Net0\n"
    "\t\t\t\t\t\t(joined \n"
    "\t\t\t\t\t\t\t(portRef g (instanceRef GND1))\n"
    "\t\t\t\t\t\t\t(portRef &_2D (instanceRef V1))\n"
    "\t\t\t\t\t\t\t(portRef &2 (instanceRef R2))\n"
    "\t\t\t\t\t\t))\n"
    "\t\t\t\t\t(net Net1\n"
    "\t\t\t\t\t\t(joined \n"
    "\t\t\t\t\t\t\t(portRef &_2B (instanceRef V1))\n"
    "\t\t\t\t\t\t\t(portRef &1 (instanceRef R1))\n"
    "\t\t\t\t\t\t))\n"
    "\t\t\t\t\t(net Net2\n"
    "\t\t\t\t\t\t(joined \n"
    "\t\t\t\t\t\t\t(portRef &2 (instanceRef R1))\n"
    "\t\t\t\t\t\t\t(portRef &1 (instanceRef R2))\n"
    "\t\t\t\t\t\t))\n"
    "\t\t\t\t))))\n"
    "\t(design root\n"
    "\t\t(cellref toplevel\n"
    "\t\t\t(libraryRef DESIGNS))))\n";

// Puts a carriage return before every newline, so "a\n" becomes "a\r\n". The input must not hold
// CR LF already, or its carriage returns would be doubled.
std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// Analog parts only: no cells, an empty interface, no instances, one net per wire naming the
// analog behaviours' pins.
TEST_F(EdifNetlistTest, DividerGivesNetsOfAnalogPinsOnly) {
  EXPECT_EQ(EdifNetlistText(doc), kDividerNetlist);
  EXPECT_TRUE(Messages().messages.empty());
}

// A model pin without an internal pin beside it is reported once and its net still closes.
TEST_F(EdifNetlistTest, PinListsOutOfStepReportOnceAndCloseTheNet) {
  CBehPin stray("x");
  // The wire now has one model pin more than it has internal pins, which is the mismatch the
  // netlist has to notice.
  doc.FindWire("mid")->AddModelPinRef(&stray);
  const std::string text = EdifNetlistText(doc);
  // The pin lives on this test's stack while the document belongs to the fixture, so the wire must
  // let go of it before the test returns.
  doc.FindWire("mid")->DropModelPin(&stray);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Error creating edif file.  Problem with Pins."});
  // The piece runs from the last sound pin straight to the end of the net and of the contents. Any
  // line written for the stray pin in between would break the match.
  EXPECT_NE(text.find("\t\t\t\t\t\t\t(portRef &1 (instanceRef R2))\n\t\t\t\t\t\t))\n\t\t\t\t))))"),
            std::string::npos);
}

TEST_F(EdifNetlistTest, CommandWritesTheChosenFileWithCrLfLines) {
  const auto path = dir / "divider.txt";
  dialogs.path = path.string();
  CreateEdifFile(doc);
  EXPECT_EQ(dialogs.asks, 1);
  // The filter alternates a label and a pattern, separated by bars, and a double bar ends the
  // list.
  EXPECT_EQ(dialogs.asked.filter, "textfile (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_EQ(dialogs.asked.defaultExtension, "txt");
  EXPECT_EQ(FileBytes(path), WithCrLf(kDividerNetlist));
  // Exporting reads the document and must not leave it asking to be saved.
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(EdifNetlistTest, CancelWritesNothing) {
  dialogs.path = std::nullopt;
  CreateEdifFile(doc);
  EXPECT_EQ(dialogs.asks, 1);
  // SetUp made the folder and put nothing in it, so one stray file is enough to fail this.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(EdifNetlistTest, SubcircuitDocumentIsRefusedWithoutAsking) {
  doc.isSubcircuit = true;
  // A usable path is supplied on purpose: if the dialog were asked after all, a file would appear
  // and the last check would catch it too.
  dialogs.path = (dir / "sub.txt").string();
  CreateEdifFile(doc);
  EXPECT_EQ(dialogs.asks, 0);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "can't perform operation for subcircuit");
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

// A name EDIF cannot spell becomes an identifier that tells the original apart from every
// other name, and its definition keeps the original.
TEST(EdifNames, EachNameIsAnIdentifierAndADefinitionKeepsTheOriginal) {
  // A plain name passes unchanged, underscore included. Otherwise the identifier starts with & and
  // each odd byte becomes an underscore and two hex digits. The underscore itself is then escaped
  // as _5F, which keeps "1_2B" (&1_5F2B) apart from "1+" (&1_2B).
  const struct Case {
    const char* name;
    const char* identifier;
    // Inside the quoted original, a quote, a percent sign and bytes beyond ASCII are written as
    // decimal codes between percent signs: the quote is %34%, and byte CE is %206%. The identifier
    // uses hex for the same bytes.
    const char* definition;
  } cases[] = {
      {"R1", "R1", "R1"},
      {"AND2_x", "AND2_x", "AND2_x"},
      {"+", "&_2B", "(rename &_2B \"+\")"},
      {"-", "&_2D", "(rename &_2D \"-\")"},
      {"2", "&2", "(rename &2 \"2\")"},
      {"1_2B", "&1_5F2B", "(rename &1_5F2B \"1_2B\")"},
      {"1+", "&1_2B", "(rename &1_2B \"1+\")"},
      {"a_b c", "&a_5Fb_20c", "(rename &a_5Fb_20c \"a_b c\")"},
      {"say \"hi\" 100%", "&say_20_22hi_22_20100_25",
       "(rename &say_20_22hi_22_20100_25 \"say %34%hi%34% 100%37%\")"},
      {"\xCE\xA9", "&_CE_A9", "(rename &_CE_A9 \"%206%%169%\")"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EdifIdentifier(c.name), c.identifier) << c.name;
    EXPECT_EQ(EdifNameDefinition(c.name), c.definition) << c.name;
  }
}

TEST_F(EdifNetlistTest, UnwritablePathIsReportedAndFails) {
  // The folder "missing" is never created, so the file cannot be made there.
  const auto path = dir / "missing" / "net.txt";
  EXPECT_FALSE(WriteEdifFile(doc, path.string()));
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "Couldn't create file " + path.string() + ".");
}

// A write that fails half-way (the file-size limit reached, whoever runs it) or cannot start (a
// folder that cannot be written, for a user other than the superuser) leaves the earlier file's
// bytes and says so.
TEST_F(EdifNetlistTest, AFailedWriteLeavesTheEarlierFileAsItWas) {
  const std::string earlier = "an earlier netlist\r\n";
  const auto path = dir / "net.txt";
  {
    // The temporary stream closes at the end of this statement, so the earlier bytes are on disk
    // before the limit drops.
    std::ofstream(path, std::ios::binary) << earlier;
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    // Lowering the soft limit and leaving the hard one alone lets an ordinary process raise it
    // again afterwards.
    small.rlim_cur = 64;  // well short of the netlist
    // Passing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error that the code under test can handle.
    void (*handler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is held back until limit and handler are restored, because the limit covers the
    // whole process and would also cut off test output sent to a file.
    const bool written = WriteEdifFile(doc, path.string());
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    EXPECT_EQ(FileBytes(path), earlier);
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{"Couldn't create file " + path.string() + "."});
  }
  if (::geteuid() == 0) return;  // the superuser writes into any folder
  Messages().Clear();
  const auto locked = dir / "locked";
  std::filesystem::create_directories(locked);
  std::ofstream(locked / "net.txt", std::ios::binary) << earlier;
  // Read and execute let the folder be entered and its file read, but no entry be added or
  // replaced. The file itself stays writable, so overwriting it in place would succeed and fail
  // this test.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_exec);
  EXPECT_FALSE(WriteEdifFile(doc, (locked / "net.txt").string()));
  // Write permission has to return before TearDown, which could not delete the file inside
  // otherwise.
  std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
  EXPECT_EQ(FileBytes(locked / "net.txt"), earlier);
  EXPECT_EQ(Messages().Texts().size(), 1u);
}

// A behaviour double of the digital port kinds the netlist tells apart.
class KindBehavior final : public CBehavior {
 public:
  enum Kind { InputPort, Marker };
  // The port and marker answers below follow from the kind alone; the model name is free text for
  // the test.
  KindBehavior(Kind k, const std::string& model) : kind(k) { modelname = model; }
  bool IsDigital() const override { return true; }
  bool IsPortModel() const override { return true; }
  bool DrivesPort() const override { return kind == InputPort; }
  bool IsMarker() const override { return kind == Marker; }
  Kind kind;
};

// A digital device model of the model name, without pins of its own.
CDigitalModel* Device(const std::string& model) {
  auto* device = new CDigitalModel;
  device->modelname = model;
  return device;
}

// Builds a document whose parts and nets have matching pin numbers in the internal and the model
// lists. The behaviour passed to Part should be new and without pins, since pins already there
// would shift the model numbering against the internal one.
struct DigitalCircuit {
  // A part with one internal and one model pin per name; direction 1 marks an output.
  CPart* Part(const std::string& name, CBehavior* behavior, const std::vector<std::string>& pins,
              int outputPin = -1) {
    auto* p = new CPart(&doc);
    p->SetRefName(name);
    auto* intPins = new CIntPins;
    for (std::size_t i = 0; i < pins.size(); ++i) {
      auto* in = new CIntPin;
      in->AddToList(intPins->First());
      in->SetPart(p);
      auto* modelPin = new CBehPin(pins[i]);
      modelPin->owner = behavior;
      // The default of -1 equals no index, so without an output every pin gets direction 0. With
      // {"A", "B", "Y"} and 2, Y alone gets 1.
      modelPin->direction = static_cast<int>(i) == outputPin ? 1 : 0;
      modelPin->AddToList(behavior->pins);
    }
    p->SetPinLists(intPins, new CExtPins);
    p->SetBehavior(behavior);
    p->AddToList(doc.parts);
    p->Retain();
    return p;
  }
  // A net of the parts' pins (0-based), in order.
  CWire* Net(std::initializer_list<std::pair<CPart*, int>> pins) {
    auto* w = new CWire(&doc);
    w->AddToList(doc.wires);
    w->Retain();
    for (auto [part, pin] : pins) {
      // Internal and model pin are added as a pair, which keeps the wire's two lists in step; a
      // surplus model pin is reported as a problem with pins.
      w->AddIntPin(part->GetIntPin(pin));
      w->AddModelPin(part->GetBehavior()->GetModelPin(pin));
    }
    return w;
  }
  CCktDoc doc;
};

// Two gates of one model give one cell and two instances; a three-pin input port gives three
// interface bits and its second pin is bit 1 in the net; a marker is no interface port.
TEST(EdifDigitalNetlistTest, DevicesPortsAndMarkers) {
  Messages().Clear();
  DigitalCircuit c;
  CPart* p1 = c.Part("P1", new KindBehavior(KindBehavior::InputPort, "PORT"), {"0", "1", "2"});
  CPart* u1 = c.Part("U1", Device("AND2"), {"A", "B", "Y"}, 2);
  auto* own = Device("AND2");
  // The device's own reference name wins over the part's: the expected text calls this instance
  // GATE2, not U2, while the first gate appears as U1.
  own->refname = "GATE2";
  CPart* u2 = c.Part("U2", own, {"A", "B", "Y"}, 2);
  CPart* m1 = c.Part("M1", new KindBehavior(KindBehavior::Marker, "PROBE"), {"1"});
  c.Net({{p1, 1}, {u1, 0}});
  // Pin 2 of U1 is its output Y and pin 1 of U2 is B. The marker still shows in the net, as a
  // portRef without an instanceRef.
  c.Net({{u1, 2}, {u2, 1}, {m1, 0}});
  EXPECT_EQ(EdifNetlistText(c.doc),
            "(edif QV_edif\n"
            "\t(edifVersion 2 0 0)\n"
            "\t(edifLevel 0)\n"
            "\t(keywordMap (keywordLevel 0))\n"
            "\t(library tarnwick\n"
            "\t\t(edifLevel 0)\n"
            "\t\t(technology (numberDefinition))\n"
            "\t\t(cell AND2 (cellType GENERIC)\n"
            "\t\t\t(view viewnamedefault (viewtype NETLIST)\n"
            "\t\t\t\t(interface\n"
            "\t\t\t\t\t(port A (direction INPUT))\n"
            "\t\t\t\t\t(port B (direction INPUT))\n"
            "\t\t\t\t\t(port Y (direction OUTPUT))\n"
            "\t\t\t\t)))\n"
            "\t)\n"
            "\t(library DESIGNS (ediflevel 0) (technology (numberDefinition))\n"
            "\t\t(cell topLevel (cellType GENERIC)\n"
            "\t\t\t(view view_1 (viewType NETLIST)\n"
            "\t\t\t\t(interface\n"
            "\t\t\t\t\t(port P1_0 (direction input))\n"
            "\t\t\t\t\t(port P1_1 (direction input))\n"
            "\t\t\t\t\t(port P1_2 (direction input))\n"
            "\t\t\t\t)\n"
            "\t\t\t\t(contents\n"
            "\t\t\t\t\t(instance U1 (viewRef viewnamedefault\n"
            "\t\t\t\t\t\t(cellRef AND2 (libraryRef tarnwick))\n"
            "\t\t\t\t\t\t))\n"
            "\t\t\t\t\t(instance GATE2 (viewRef viewnamedefault\n"
            "\t\t\t\t\t\t(cellRef AND2 (libraryRef tarnwick))\n"
            "\t\t\t\t\t\t))\n"
            "\t\t\t\t\t(net Net0\n"
            "\t\t\t\t\t\t(joined \n"
            "\t\t\t\t\t\t\t(portRef P1_1)\n"
            "\t\t\t\t\t\t\t(portRef A (instanceRef U1))\n"
            "\t\t\t\t\t\t))\n"
            "\t\t\t\t\t(net Net1\n"
            "\t\t\t\t\t\t(joined \n"
            "\t\t\t\t\t\t\t(portRef Y (instanceRef U1))\n"
            "\t\t\t\t\t\t\t(portRef B (instanceRef GATE2))\n"
            "\t\t\t\t\t\t\t(portRef M1)\n"
            "\t\t\t\t\t\t))\n"
            "\t\t\t\t))))\n"
            "\t(design root\n"
            "\t\t(cellref toplevel\n"
            "\t\t\t(libraryRef DESIGNS))))\n");
  EXPECT_TRUE(Messages().messages.empty());
}

// Digital cells, ports and instances named with characters EDIF cannot spell: each definition
// keeps the original in a rename, each reference gives the identifier.
TEST(EdifDigitalNetlistTest, NamesEdifCannotSpellAreDefinedWithTheirOriginal) {
  Messages().Clear();
  DigitalCircuit c;
  // With a single pin the port carries the part's name without a bit number, so "1" becomes &1,
  // where the three-pin P1 gives P1_0 to P1_2.
  CPart* p = c.Part("1", new KindBehavior(KindBehavior::InputPort, "PORT"), {"0"});
  CPart* u = c.Part("U-1", Device("74HC00+"), {"A", "+", "Y"}, 2);
  c.Net({{p, 0}, {u, 1}});
  const std::string text = EdifNetlistText(c.doc);
  // Each piece is looked for on its own, so this proves the spelling at definition and reference
  // but not their order in the text.
  for (const char* piece : {"\t\t(cell (rename &74HC00_2B \"74HC00+\") (cellType GENERIC)\n",
                            "\t\t\t\t\t(port (rename &_2B \"+\") (direction INPUT))\n",
                            "\t\t\t\t\t(port (rename &1 \"1\") (direction input))\n",
                            "\t\t\t\t\t(instance (rename &U_2D1 \"U-1\") (viewRef viewnamedefault\n",
                            "\t\t\t\t\t\t(cellRef &74HC00_2B (libraryRef tarnwick))\n",
                            "\t\t\t\t\t\t\t(portRef &1)\n",
                            "\t\t\t\t\t\t\t(portRef &_2B (instanceRef &U_2D1))\n"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << " in\n" << text;
  EXPECT_TRUE(Messages().messages.empty());
}

}  // namespace
}  // namespace skemora
