// The EDIF netlist of a divider read from circuit text: the text, the file written and read
// back through the save dialog seam, cancel, and the refusal in a subcircuit document.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CBehPin.h"
#include "skemora/CCktDoc.h"
#include "skemora/CWire.h"
#include "skemora/EdifNetlist.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/testing/ResultCircuits.h"

namespace skemora {
namespace {

using platform::testing::Messages;

class AnsweringDialogs : public NetlistDialogs {
 public:
  std::optional<std::string> AskPartName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const SaveFileQuestion& question) override {
    asked = question;
    ++asks;
    return path;
  }
  std::optional<std::string> path;
  SaveFileQuestion asked;
  int asks = 0;
};

std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class EdifNetlistTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Messages().Clear();
    ASSERT_TRUE(doc.BuildFromText(testing::DividerText()));
    previous = SetNetlistDialogs(&dialogs);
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
    "\t\t\t\t\t\t\t(portRef - (instanceRef V1))\n"
    "\t\t\t\t\t\t\t(portRef 2 (instanceRef R2))\n"
    "\t\t\t\t\t\t))\n"
    "\t\t\t\t\t(net Net1\n"
    "\t\t\t\t\t\t(joined \n"
    "\t\t\t\t\t\t\t(portRef + (instanceRef V1))\n"
    "\t\t\t\t\t\t\t(portRef 1 (instanceRef R1))\n"
    "\t\t\t\t\t\t))\n"
    "\t\t\t\t\t(net Net2\n"
    "\t\t\t\t\t\t(joined \n"
    "\t\t\t\t\t\t\t(portRef 2 (instanceRef R1))\n"
    "\t\t\t\t\t\t\t(portRef 1 (instanceRef R2))\n"
    "\t\t\t\t\t\t))\n"
    "\t\t\t\t))))\n"
    "\t(design root\n"
    "\t\t(cellref toplevel\n"
    "\t\t\t(libraryRef DESIGNS))))\n";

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
  doc.FindWire("mid")->AddModelPinRef(&stray);
  const std::string text = EdifNetlistText(doc);
  doc.FindWire("mid")->DropModelPin(&stray);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Error creating edif file.  Problem with Pins."});
  EXPECT_NE(text.find("\t\t\t\t\t\t\t(portRef 1 (instanceRef R2))\n\t\t\t\t\t\t))\n\t\t\t\t))))"),
            std::string::npos);
}

TEST_F(EdifNetlistTest, CommandWritesTheChosenFileWithCrLfLines) {
  const auto path = dir / "divider.txt";
  dialogs.path = path.string();
  CreateEdifFile(doc);
  EXPECT_EQ(dialogs.asks, 1);
  EXPECT_EQ(dialogs.asked.filter, "textfile (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_EQ(dialogs.asked.defaultExtension, "txt");
  EXPECT_EQ(FileBytes(path), WithCrLf(kDividerNetlist));
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(EdifNetlistTest, CancelWritesNothing) {
  dialogs.path = std::nullopt;
  CreateEdifFile(doc);
  EXPECT_EQ(dialogs.asks, 1);
  EXPECT_TRUE(std::filesystem::is_empty(dir));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(EdifNetlistTest, SubcircuitDocumentIsRefusedWithoutAsking) {
  doc.isSubcircuit = true;
  dialogs.path = (dir / "sub.txt").string();
  CreateEdifFile(doc);
  EXPECT_EQ(dialogs.asks, 0);
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "can't perform operation for subcircuit");
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(EdifNetlistTest, UnwritablePathIsReportedAndFails) {
  const auto path = dir / "missing" / "net.txt";
  EXPECT_FALSE(WriteEdifFile(doc, path.string()));
  ASSERT_EQ(Messages().Texts().size(), 1u);
  EXPECT_EQ(Messages().Texts()[0], "Couldn't create file " + path.string() + ".");
}

}  // namespace
}  // namespace skemora
