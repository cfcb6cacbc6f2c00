// PCB netlists of circuits drawn from the starter database in the control as shipped: parts
// placed by name and a click, wired in the circuit text the control hands out and takes back,
// then written by the export driver. The
// PADS netlist (which no menu offers, only the driver) is read back by pcb-rnd's netlist
// import: its nets, the parts it met and the lines it refuses, counted as they now are.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ControlLogicFixture.h"
#include "platform/Text.h"
#include "skemora/connectivity/PcbExport.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The nets of the board pcb-rnd saved: each "ha:<net> {" (or "{ha:<net> } {" for a name that
// ends in a blank) of its input netlist with the "<part>-<pin>" entries of its "li:conn".
std::map<std::string, std::set<std::string>> BoardNets(const std::string& board) {
  std::map<std::string, std::set<std::string>> nets;
  const std::size_t input = board.find("li:input {");
  if (input == std::string::npos) return nets;
  std::istringstream lines(board.substr(input));
  std::string line, net;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const std::string text = line.substr(first);
    if (text.rfind("ha:", 0) == 0 || text.rfind("{ha:", 0) == 0) {
      const std::size_t from = text.find("ha:") + 3;
      const std::size_t to = text[0] == '{' ? text.find('}') : text.find(" {");
      net = std::string(platform::Trim(text.substr(from, to - from)));
      nets[net];
    } else if (text.rfind("li:conn {", 0) == 0) {
      std::istringstream items(text.substr(9, text.rfind('}') - 9));
      std::string item;
      while (std::getline(items, item, ';')) {
        const std::size_t a = item.find_first_not_of(' ');
        if (a != std::string::npos)
          nets[net].insert(item.substr(a, item.find_last_not_of(' ') + 1 - a));
      }
    } else if (text == "}" && net.empty()) {
      break;
    } else if (text == "}") {
      net.clear();
    }
  }
  return nets;
}

// Nets by name, each with the "part:pin" names it joins.
using Nets = std::vector<std::pair<std::string, std::vector<std::string>>>;

// The pins' vertices joined into nets by segments from pin to pin, as the wire tool lays them,
// in the control's circuit text; empty when a pin has no vertex.
std::string Wired(std::string text, const Nets& nets) {
  std::string pieces;
  for (const auto& [name, pins] : nets) {
    std::vector<std::string> points;
    for (const std::string& pin : pins) {
      const std::size_t colon = pin.find(':');
      const std::string tail = "(property partref \"" + pin.substr(0, colon) +
                               "\")(property pinref \"" + pin.substr(colon + 1) + "\"))";
      const std::size_t at = platform::AsciiLower(text).find(platform::AsciiLower(tail));
      if (at == std::string::npos) {
        ADD_FAILURE() << "no vertex for " << pin;
        return {};
      }
      const std::string vertex = "(Vertex (property location (point ";
      const std::size_t from = text.rfind(vertex, at);
      const std::size_t open = from + vertex.size();
      points.push_back(text.substr(open, text.find(')', open) - open));
      text.insert(at, "(property wire \"" + name + "\")");
    }
    for (std::size_t i = 1; i < points.size(); ++i)
      pieces += " (pointpair (point " + points[i - 1] + ") (point " + points[i] + "))";
  }
  const std::size_t first = text.find("(Vertex ");
  if (first == std::string::npos) return {};
  text.insert(first, pieces + "\n");
  return text;
}

class StarterPcbExport : public ControlLogicFixture {
 protected:
  void PrepareDatabase() override {
    fs::copy_file(ZX_STARTER_DATABASE, path, fs::copy_options::overwrite_existing);
  }
  // The part of the device dropped at the point; its reference name set.
  CPart* Drop(const std::string& device, CPoint at, const std::string& ref) {
    CPart* part = Place(device, at);
    view->FinishEdit(false);
    if (part) part->SetRefName(ref, false);
    return part;
  }
  // The circuit wired as the nets say and taken back by the control through its dispatch.
  void Wire(const Nets& nets) {
    const std::string text = Wired(Call("GetEdifText").text(), nets);
    ASSERT_FALSE(text.empty());
    Call("AppendEdifText", {Variant(text), Variant(std::int16_t{1})});
    Call("RestoreSchematicFromEdifText", {Variant("")});
    doc = ctrl->TargetDocument();
  }
  // pcb-rnd's reading of the PADS netlist: what it printed and the board it saved.
  struct Reading {
    std::string said, board;
  };
  Reading ReadWithPcbRnd(const fs::path& netlist) {
    const QString pcbRnd = QStandardPaths::findExecutable("pcb-rnd");
    EXPECT_FALSE(pcbRnd.isEmpty())
        << "pcb-rnd is not installed (Debian: pcb-rnd-core and pcb-rnd-import-net)";
    if (pcbRnd.isEmpty()) return {};
    const fs::path board = netlist.parent_path() / "board.lht";
    fs::remove(board);
    QProcess reader;
    reader.setWorkingDirectory(QString::fromStdString(netlist.parent_path().string()));
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(pcbRnd, {"--gui", "batch"});
    EXPECT_TRUE(reader.waitForStarted());
    reader.write(QString("LoadPadsNetFrom(\"%1\")\nSaveTo(LayoutAs, \"%2\")\n")
                     .arg(QString::fromStdString(netlist.string()),
                          QString::fromStdString(board.string()))
                     .toUtf8());
    reader.closeWriteChannel();
    EXPECT_TRUE(reader.waitForFinished(60000));
    return {reader.readAll().toStdString(), ReadWhole(board)};
  }
  static std::vector<std::string> ErrorLines(const std::string& said) {
    std::vector<std::string> errors;
    std::istringstream lines(said);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("E: ", 0) == 0) errors.push_back(line);
    return errors;
  }
};

// A transistor stage of starter parts on the board: the source needs no package and is left out
// silently; the resistors, the transistor and the diode are parts with their packages' pads.
// pcb-rnd takes the nets with their pads; it refuses each part line (the netlist separates a
// part's name from its device by a tab, where pcb-rnd wants a blank), each record's closing
// blank (an empty pin) and the words of the end line, which its reader takes for pins.
TEST_F(StarterPcbExport, PcbRndReadsThePadsNetlistOfAStarterCircuitWithItsPadsAndParts) {
  CPart* v = Drop("Voltage_Source", {288, 288}, "V1");
  CPart* r1 = Drop("Resistor_generic", {1056, 96}, "R1");
  CPart* r2 = Drop("Resistor_generic", {1056, 864}, "R2");
  CPart* q = Drop("2N3904", {1824, 480}, "Q1");
  CPart* d = Drop("1N4148", {1824, 1248}, "D1");
  ASSERT_TRUE(v && r1 && r2 && q && d);
  Wire({{"in", {"V1:+", "R1:1"}},
        {"base", {"R1:2", "R2:1", "Q1:B"}},
        {"col", {"Q1:C", "D1:A"}},
        {"emit", {"Q1:E", "D1:K", "R2:2", "V1:-"}}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  const fs::path netlist = fs::path(dir) / "board.asc";
  doc->ExportToPcb(netlist.string(), kPcbTargetPads);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const std::string text = ReadWhole(netlist);
  EXPECT_NE(text.find("*PART* \tITEMS\r\nR1\tResistor_generic@AXIAL-0.4\r\n"
                      "R2\tResistor_generic@AXIAL-0.4\r\nQ1\t2N3904@TO-92\r\n"
                      "D1\t1N4148@DO-35\r\n\r\n*NET*\r\n"),
            std::string::npos)
      << text;

  const Reading read = ReadWithPcbRnd(netlist);
  ASSERT_FALSE(read.board.empty()) << read.said;
  // The transistor's base joins both resistors; its emitter the diode's cathode (pad 1); its
  // collector the anode (pad 2) through TO-92 pad 3; the source's nets keep only the resistors.
  std::map<std::string, std::set<std::string>> nets = BoardNets(read.board);
  std::set<std::set<std::string>> members;
  for (const auto& [name, pins] : nets) members.insert(pins);
  EXPECT_EQ(members, (std::set<std::set<std::string>>{
                         {"R1-1"}, {"R1-2", "R2-1", "Q1-2"}, {"Q1-3", "D1-2"}, {"Q1-1", "D1-1", "R2-2"}}))
      << read.said << text;
  // What pcb-rnd refuses, line by line of the netlist: each part line (a tab between the
  // part's name and its device, where the reader splits at blanks, so the whole line is a name
  // without footprint), the empty line closing the parts, the record of the node no wire
  // reaches (a "*SIGNAL* " without name and its empty line), the closing blank of each record's
  // member line, and the five words of the end line, taken as pins of the last net.
  std::string all;
  std::map<std::string, int> kinds;
  for (const std::string& e : ErrorLines(read.said)) {
    all += e + "\n";
    std::smatch m;
    if (std::regex_search(e, m, std::regex("not importing part=([^:]*): no footprint")))
      ++kinds[m[1].str().empty() ? "empty part line" : "part " + m[1].str()];
    else if (e.find("not importing net=") != std::string::npos)
      ++kinds["nameless signal"];
    else if (std::regex_search(e, m, std::regex("not importing pin='([^']*)'")))
      ++kinds["end line " + m[1].str()];
    else if (e.find("not importing pin='\r") != std::string::npos)
      ++kinds["closing blank"];
    else
      ++kinds["other: " + e];
  }
  // After a record's closing blank the reader takes the line end's carriage return for a pin
  // (its message breaks there).
  EXPECT_EQ(kinds, (std::map<std::string, int>{{"part R1\tResistor_generic@AXIAL-0.4", 1},
                                               {"part R2\tResistor_generic@AXIAL-0.4", 1},
                                               {"part Q1\t2N3904@TO-92", 1},
                                               {"part D1\t1N4148@DO-35", 1},
                                               {"empty part line", 1},
                                               {"nameless signal", 2},
                                               {"closing blank", 4},
                                               {"end line *END*", 1},
                                               {"end line OF", 1},
                                               {"end line ASCII", 1},
                                               {"end line OUTPUT", 1},
                                               {"end line FILE", 1}}))
      << all;
  EXPECT_EQ(ErrorLines(read.said).size(), 16u) << all;
}

// A MOSFET's bulk has no pad of its own (its package ties it to the source inside): the board
// lists the source's pad on its net and no member for the bulk wired beside it.
TEST_F(StarterPcbExport, AMosfetsBulkWiredToItsSourceAddsNoMemberToTheBoard) {
  CPart* v = Drop("Voltage_Source", {288, 288}, "V1");
  CPart* m = Drop("IRFP244", {1056, 288}, "M1");
  CPart* r = Drop("Resistor_generic", {1824, 288}, "R1");
  ASSERT_TRUE(v && m && r);
  Wire({{"gate", {"V1:+", "M1:G"}},
        {"drain", {"M1:D", "R1:1"}},
        {"src", {"M1:S", "M1:B", "R1:2", "V1:-"}}});
  ASSERT_FALSE(HasFatalFailure());
  const fs::path netlist = fs::path(dir) / "mosfet.asc";
  doc->ExportToPcb(netlist.string(), kPcbTargetOrcad);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  const std::string text = ReadWhole(netlist);
  // TO-247: the gate on pad 1, the drain on 2, the source on 3.
  EXPECT_NE(text.find("*COMP M1 IRFP244 Footprint=\"TO247\" Package=1 Value=\r\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find(" R1.\"2\"  M1.\"3\" \r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" M1.\"1\" \r\n"), std::string::npos) << text;
  EXPECT_NE(text.find(" M1.\"2\"  R1.\"1\" \r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("M1.\"\""), std::string::npos) << text;
}

}  // namespace
}  // namespace skemora
