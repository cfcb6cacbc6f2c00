// The divider's EDIF netlist, written by the real control's "Create EDIF file..." command in the
// program as it starts for a user, read back by a real EDIF reader: pcb-rnd's netlist import,
// run headless where it is installed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "RealControlFixture.h"
#include "platform/automation/Variant.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"

namespace zxtest {
namespace {

namespace fs = std::filesystem;
using platform::testing::DataPath;
using platform::testing::Messages;

using EdifNets = std::map<std::string, std::set<std::string>>;

// The nets of the board pcb-rnd saved: each "ha:<net> {" of its input netlist with the
// "<part>-<pin>" entries of its "li:conn { ... }".
EdifNets BoardNets(const std::string& board) {
  EdifNets nets;
  const std::size_t input = board.find("li:input {");
  if (input == std::string::npos) return nets;
  std::istringstream lines(board.substr(input));
  std::string line, net;
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const std::string text = line.substr(first);
    if (text.rfind("ha:", 0) == 0) {
      net = text.substr(3, text.find(" {") - 3);
      nets[net];
    } else if (text.rfind("li:conn {", 0) == 0) {
      std::istringstream items(text.substr(9, text.rfind('}') - 9));
      std::string item;
      while (std::getline(items, item, ';')) {
        const std::size_t a = item.find_first_not_of(' ');
        if (a != std::string::npos) nets[net].insert(item.substr(a, item.find_last_not_of(' ') + 1 - a));
      }
    } else if (text == "}" && net.empty()) {
      break;  // the end of the input netlist
    } else if (text == "}") {
      net.clear();
    }
  }
  return nets;
}

// An identifier's "_XX" bytes as they were: pcb-rnd gives a port reference's identifier
// without its leading "&".
std::string Decoded(const std::string& id) {
  std::string out;
  for (std::size_t i = 0; i < id.size(); ++i) {
    if (id[i] == '_' && i + 2 < id.size() && std::isxdigit(static_cast<unsigned char>(id[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(id[i + 2]))) {
      out += static_cast<char>(std::stoi(id.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += id[i];
    }
  }
  return out;
}

TEST_F(RealProgram, TheDividersEdifNetlistReadsBackInPcbRndWithItsNetsAndPins) {
  const QString pcbRnd = QStandardPaths::findExecutable("pcb-rnd");
  if (pcbRnd.isEmpty())
    GTEST_SKIP() << "pcb-rnd is not installed (Debian: pcb-rnd-core and pcb-rnd-import-net)";

  const fs::path dir = TestDir() / "edif_read_back";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path circuit = dir / "divider.ckt";
  fs::copy_file(DataPath("divider.ckt"), circuit);
  ASSERT_TRUE(app().OpenSchematicFile(nullptr, circuit.string(), {}, {}, {}, false, true));
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  ASSERT_NE(project, nullptr);
  zantrax::CCktDoc* doc = project->m_schematics.Get(0);
  doc->SelectCircuit();
  Messages().Clear();

  // The control's own save dialog, answered as a user would.
  const fs::path netlist = dir / "divider edif.txt";
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no save dialog";
      return;
    }
    dialog->selectFile(QString::fromStdString(netlist.string()));
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  });
  const platform::automation::Variant operation(std::string("CREATEEDIFFILE"));
  ASSERT_TRUE(doc->Ctl()->control()->InvokeByName("DoCreateOperations", {&operation, 1}).ok());
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  ASSERT_TRUE(fs::exists(netlist));

  const fs::path board = dir / "board.lht";
  QProcess reader;
  reader.setWorkingDirectory(QString::fromStdString(dir.string()));
  reader.setProcessChannelMode(QProcess::MergedChannels);
  reader.start(pcbRnd, {"--gui", "batch"});
  ASSERT_TRUE(reader.waitForStarted());
  reader.write(QString("LoadFrom(Netlist, \"%1\")\nSaveTo(LayoutAs, \"%2\")\n")
                   .arg(QString::fromStdString(netlist.string()),
                        QString::fromStdString(board.string()))
                   .toUtf8());
  reader.closeWriteChannel();
  ASSERT_TRUE(reader.waitForFinished(60000));
  std::string said = reader.readAll().toStdString();
  if (said.find("Importing edif netlist") == std::string::npos)
    GTEST_SKIP() << "pcb-rnd has no EDIF netlist import (Debian: pcb-rnd-import-net): " << said;
  // The reader echoes the file's path, and a build folder may be named after errors.
  std::string words = said;
  for (std::size_t at; (at = words.find(dir.string())) != std::string::npos;)
    words.erase(at, dir.string().size());
  EXPECT_EQ(words.find("error"), std::string::npos) << said;

  // Each net of the circuit, by the part and pin names as the circuit has them.
  std::set<std::set<std::string>> read;
  const EdifNets nets = BoardNets(ReadWhole(board));
  for (const auto& [name, pins] : nets) {
    EXPECT_EQ(name.rfind("Net", 0), 0u) << name;
    std::set<std::string> decoded;
    for (const std::string& pin : pins) {
      const std::size_t dash = pin.find('-');
      decoded.insert(pin.substr(0, dash) + ":" + Decoded(pin.substr(dash + 1)));
    }
    read.insert(decoded);
  }
  const std::set<std::set<std::string>> drawn = {
      {"GND1:g", "V1:-", "R2:2"}, {"V1:+", "R1:1"}, {"R1:2", "R2:1"}};
  EXPECT_EQ(read, drawn) << ReadWhole(netlist);
}

}  // namespace
}  // namespace zxtest
