// A design of a running CADSTAR taken over as a user does it: the program started on the
// starter parts database with the real schematic control, an in-memory divider registered and
// running, "Connect To Cadstar" from the main menu, the real "Import From CADSTAR" question
// answered with Enter, and F5 running the imported circuit on ngspice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DialogDriving.h"
#include "DrawnDivider.h"
#include "InMemoryCadstar.h"
#include "ProjectSimIfBinding.h"
#include "StarterProgramFixture.h"
#include "platform/TestSupport.h"
#include "platform/automation/Registry.h"
#include "platform/automation/RunningObjects.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/results/simResDoc.h"
#include "zantrax/results/simResSignals.h"

namespace zxtest {
namespace {

namespace automation = platform::automation;
using platform::Answer;
using platform::testing::Messages;
using skemora::cadstartest::FakeComponent;
using skemora::cadstartest::FakeDesign;
using skemora::cadstartest::FakeNet;
using skemora::cadstartest::FakeRoute;
using skemora::cadstartest::FakeTerminal;

// The layout below is counted in whole steps of this, so 8 * G is 2032000. Only the half step
// round a component's box falls between grid points.
constexpr std::int32_t G = 254000;  // CADSTAR units per grid point
// One key for the class record, the running object and their removal in TearDown; all of these
// must use the same value.
constexpr automation::Guid kCadstarClass =
    automation::Guid::Of("{7E2A41C9-0B3D-4E5F-8A6B-1C2D3E4F5A6B}");

// A component with its pins and a box round them.
FakeComponent Component(const std::string& ref, const std::string& part,
                        std::vector<skemora::cadstartest::FakePin> pins,
                        std::vector<std::pair<std::string, std::string>> attributes = {}) {
  // The pins must not be empty, because the box starts from pins[0] and grows to take in the
  // others.
  FakeComponent c;
  c.refDes = ref;
  c.partName = part;
  c.pins = pins;
  c.attributes = std::move(attributes);
  std::int32_t left = pins[0].x, right = pins[0].x, bottom = pins[0].y, top = pins[0].y;
  for (const auto& p : pins) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    bottom = std::min(bottom, p.y);
    top = std::max(top, p.y);
  }
  // Half a step on each side keeps the box from collapsing when the pins share a line or there is
  // just one. The ground's single pin at (4 * G, -2 * G) gets a box from 3.5 to 4.5 steps across
  // and -2.5 to -1.5 up.
  left -= G / 2, right += G / 2, bottom -= G / 2, top += G / 2;
  // The fifth point repeats the first to close the outline.
  c.figures = {{{left, bottom, 1}, {right, bottom, 2}, {right, top, 2}, {left, top, 2}, {left, bottom, 2}}};
  return c;
}

// The pin is named by its component and pin with a space between, as in "R1 2". The position has
// to repeat the one that pin has in DividerComponents.
FakeTerminal On(std::int32_t x, std::int32_t y, const std::string& pin) {
  return FakeTerminal{x, y, 6, pin};
}

// The divider: V1 standing at x 0, R1 across the top to R2 standing at x 8, the ground below.
std::vector<FakeComponent> DividerComponents() {
  return {Component("V1", "Voltage_Source", {{"+", 0, 4 * G}, {"-", 0, 0}}),
          Component("R1", "Resistor_generic", {{"1", 2 * G, 4 * G}, {"2", 6 * G, 4 * G}},
                    {{"value", "2.2k"}}),
          Component("R2", "Resistor_generic", {{"1", 8 * G, 4 * G}, {"2", 8 * G, 0}},
                    {{"value", "2.2k"}}),
          Component("GND1", "Ground", {{"g", 4 * G, -2 * G}})};
}

std::vector<FakeNet> DividerNets() {
  // Stands for a route end that sits on no pin.
  const FakeTerminal none{};
  return {FakeNet{"IN", {FakeRoute{On(0, 4 * G, "V1 +"), On(2 * G, 4 * G, "R1 1"),
                                   {{0, 4 * G, 2}, {2 * G, 4 * G, 2}}}}},
          FakeNet{"MID", {FakeRoute{On(6 * G, 4 * G, "R1 2"), On(8 * G, 4 * G, "R2 1"),
                                    {{6 * G, 4 * G, 2}, {8 * G, 4 * G, 2}}}}},
          FakeNet{"0", {FakeRoute{On(8 * G, 0, "R2 2"), On(4 * G, -2 * G, "GND1 g"),
                                  {{8 * G, 0, 2}, {8 * G, -2 * G, 2}, {4 * G, -2 * G, 2}}},
                        FakeRoute{On(0, 0, "V1 -"), none, {{0, 0, 2}, {0, -2 * G, 2}, {4 * G, -2 * G, 2}}}}}};
}

std::vector<std::string> PartNames(zantrax::SchematicControl& control) {
  std::vector<std::string> parts;
  for (int i = 0; i < control.GetPartsListCount(); ++i)
    parts.emplace_back(control.GetPartRefname(static_cast<std::int16_t>(i)));
  // Sorted so that the tests can compare names whatever order the control lists the parts in.
  std::sort(parts.begin(), parts.end());
  return parts;
}

// The registrations made by the import test live outside the fixture, so TearDown removes them
// before the program is taken down. It does so after each test, including one that registered
// nothing.
class CadstarImportRun : public StarterProgram {
 protected:
  void SetUp() override { StartActive(false); }
  void TearDown() override {
    automation::RunningObjectTable::Current().Revoke(kCadstarClass);
    automation::ClassRegistry().Unregister(kCadstarClass);
    StarterProgram::TearDown();
  }
  // Answers and dialog handlers must be in place before this is called, since the command asks its
  // questions while it runs. A failed assertion here leaves only this method, not the test that
  // called it.
  void Connect() {
    QAction* item = MainMenuItem(*form, "Connect To Cadstar");
    ASSERT_NE(item, nullptr);
    item->trigger();
    QApplication::processEvents();
  }
};

// Nothing is registered under kCadstarClass here. Comparing the whole message list also rules out
// a second message.
TEST_F(CadstarImportRun, WithoutCadstarTheCommandSaysSoAndChangesNothing) {
  Connect();
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{
                "Cannot find CadStar.  Are you sure that it has been installed and that it is running?"});
  EXPECT_TRUE(PartNames(*Ctl()).empty());
}

TEST_F(CadstarImportRun, TheRunningDividerIsImportedWiredOnTheGridAndRunsOnTheEngine) {
  FakeDesign design;
  // The components and nets are built when the lambda is called. It holds the design by reference,
  // so the design must outlive those calls.
  const skemora::CadstarRef application =
      design.Application([&] { return design.Design(DividerComponents(), DividerNets()); });
  automation::ClassRecord record;
  record.clsid = kCadstarClass;
  record.progId = "CADSTAR.Application";
  record.typeName = "CADSTAR";
  ASSERT_TRUE(automation::ClassRegistry().Register(record));
  automation::RunningObjectTable::Current().Register(
      kCadstarClass, std::make_shared<skemora::cadstartest::RunningApplication>(application));

  // Each part's mapping question answered Yes; the scale question taken with Enter.
  Messages().Clear();
  Messages().Script({Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes});
  const OnDialog scale(watchdog, [](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Import From CADSTAR");
    auto* edit = d.findChild<QLineEdit*>("206");
    ASSERT_NE(edit, nullptr);
    // The proposed scale equals G, so Enter accepts one drawing step per grid point.
    EXPECT_EQ(edit->text(), "254000");
    QTest::keyClick(edit, Qt::Key_Return);
  });
  Connect();
  ASSERT_TRUE(scale.shown) << "the scale question was not shown";
  ASSERT_EQ(Messages().Texts().size(), 4u);
  for (const std::string& m : Messages().Texts())
    EXPECT_NE(m.find("Accept this mapping?"), std::string::npos) << m;
  // Drops the mapping questions already checked, so that FailOnMessages after the run deals only
  // with what comes later.
  Messages().Clear();
  EXPECT_EQ(PartNames(*Ctl()), (std::vector<std::string>{"GND1", "R1", "R2", "V1"}));

  // Every vertex of the wiring lies on the schematic's grid.
  const std::string text = Text();
  // The marker ends just before the coordinates, so the text after it starts with x and y.
  const std::string vertex = "(Vertex (property location (point ";
  int vertices = 0;
  for (std::size_t at = text.find(vertex); at != std::string::npos; at = text.find(vertex, at + 1)) {
    std::istringstream point(text.substr(at + vertex.size(), 40));
    int x = 0, y = 0;
    point >> x >> y;
    // A negative multiple also leaves 0, as -24 % 12 does, so points on either side of the origin
    // pass alike.
    EXPECT_EQ(x % 12, 0) << x << " " << y;
    EXPECT_EQ(y % 12, 0) << x << " " << y;
    ++vertices;
  }
  // Without a lower bound the grid checks would pass unnoticed if the marker never occurred in the
  // text.
  EXPECT_GE(vertices, 8) << "the pins of the four parts on wires\n" << text;
  // The view as the user sees it now, kept beside the test's files.
  QApplication::processEvents();
  Port()->grab().save(QString::fromStdString((TestDir() / "cadstar_divider.png").string()));

  zantrax::CCircuitProject* project = Form()->Document()->GetProject();
  auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
  ASSERT_NE(simIF, nullptr);
  // Only the operating point is left on, which is all the voltage check needs.
  simIF->SetOpEnabled(true);
  simIF->SetACEnabled(false);
  simIF->SetDCEnabled(false);
  simIF->SetTranEnabled(false);
  app().m_freeRunInterface = false;
  Form()->setFocus();
  QTest::keyClick(Form(), Qt::Key_F5);
  QElapsedTimer running;
  running.start();
  // Events are handled in slices of up to 20 ms so the run can report its progress. After 20
  // seconds the loop gives up and the check of the label below fails.
  while (form->LMDProgress->text() != "Idle" && running.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  FailOnMessages();
  EXPECT_EQ(form->LMDProgress->text().toStdString(), "Idle");

  Form()->Document()->SelectCircuit();
  // Pins count from 0 here, so this is R1's pin 2 and the next line asks for R2's pin 1, the two
  // ends of net MID. The node's name is taken from the control, not assumed.
  const std::string middle(Ctl()->GetNodeName("R1", 1));
  EXPECT_EQ(std::string(Ctl()->GetNodeName("R2", 0)), middle);
  const std::string deck(project->GetNetlistText());
  // Equal resistors halve the source, 5 V giving 2.5 V. Any equal pair would do the same, so the
  // deck's R1 line is checked separately for the imported value.
  EXPECT_NEAR(Volts(middle), 2.5, 1e-3) << deck << "\n" << text;
  // The leading line break and trailing space match only a line that begins with R1 itself, not
  // R10 or a mention elsewhere.
  const std::size_t r1 = deck.find("\nR1 ");
  ASSERT_NE(r1, std::string::npos) << deck;
  // Cuts out the line without its breaks: with r1 at 10 and the next break at 30, it takes 19
  // characters from 11. If R1 is on the last line with no break after it, the rest of the deck is
  // taken.
  const std::string line = deck.substr(r1 + 1, deck.find('\n', r1 + 1) - r1 - 1);
  EXPECT_NE(line.find("2.2k"), std::string::npos) << line;
}

}  // namespace
}  // namespace zxtest
