// The project's instruments in the program as it starts, with the real schematic control and
// the engine library on ngspice: a voltmeter of the RC project reads the charge at the end of a
// Go and keeps its node through a save and a reopening from the File menu; the control's part
// rename, part removal and voltage probe reach the instruments through the program's own event
// services; closed frames go on a display tick and when the tabbed window repaints.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "DrawnDivider.h"
#include "ProjectSimIfBinding.h"
#include "RealControlFixture.h"
#include "SchematicEvents.h"
#include "ScriptedDialogs.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CktDoc.h"
#include "zantrax/projects/SchematicControl.h"
#include "zantrax/results/signals.h"
#include "zantrax/results/simResDoc.h"

namespace zxtest {
namespace {

using platform::testing::DataPath;
using platform::testing::Messages;
using zantrax::CString;
using zantrax::InstrumentKind;
using zantrax::TAmmeterInstrument;
using zantrax::TVoltmeterInstrument;

// The menu item of that caption under the menu bar's menu, triggered.
void Choose(zantrax::TMainForm& form, const QString& top, const QString& caption) {
  std::function<QAction*(QMenu*)> find = [&](QMenu* menu) -> QAction* {
    for (QAction* item : menu->actions()) {
      if (item->text() == caption) return item;
      if (item->menu())
        if (QAction* inner = find(item->menu())) return inner;
    }
    return nullptr;
  };
  for (QAction* t : form.menuBar()->actions())
    if (t->text() == top && t->menu())
      if (QAction* item = find(t->menu())) {
        item->trigger();
        QApplication::processEvents();
        return;
      }
  ADD_FAILURE() << "no item " << top.toStdString() << " " << caption.toStdString();
}

// The project's first voltmeter instrument; null for none.
TVoltmeterInstrument* FirstVoltmeter(zantrax::CCircuitProject& project) {
  for (int i = 0; i < project.m_instruments.Count(); ++i)
    if (auto* v = dynamic_cast<TVoltmeterInstrument*>(project.m_instruments.Get(i))) return v;
  return nullptr;
}

class ShippedInstruments : public RealProgram {
 protected:
  // The RC project's copy opened; its transient's end (3 ms) is the run's last result, and Go
  // runs the enabled analyses to their end.
  zantrax::CCircuitProject* OpenRc(const std::string& folder) {
    dir = TestDir() / folder;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = dir / "rc_lowpass.cpr";
    std::filesystem::copy_file(DataPath("rc_lowpass.cpr"), file);
    zantrax::CCircuitProject* project = OpenProject(file);
    if (!project) return nullptr;
    if (auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF()))
      simIF->SetACEnabled(false);
    app().m_freeRunInterface = false;
    return project;
  }
  std::filesystem::path dir, file;
};

TEST_F(ShippedInstruments, AVoltmeterReadsTheChargeAtTheEndAndKeepsItsNodeThroughASave) {
  zantrax::CCircuitProject* project = OpenRc("voltmeter");
  ASSERT_NE(project, nullptr);
  auto* meter =
      dynamic_cast<TVoltmeterInstrument*>(project->NewInstrument(InstrumentKind::Voltmeter));
  ASSERT_NE(meter, nullptr) << "the start-up installs the meter classes";
  meter->SetPosNode("out");
  meter->m_function = 0;  // Instantaneous
  Messages().Clear();
  ClickGo();
  QApplication::processEvents();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  const double charged = 1.0 - std::exp(-3.0);
  EXPECT_NEAR(meter->m_value, charged, 0.005 * charged);
  const double first = meter->m_value;

  const std::filesystem::path saved = dir / "saved.cpr";
  {
    ScriptedDialogs dialogs;
    dialogs.answers = {saved.string()};
    Choose(*form, "&File", "&Save Circuit Project As...");
  }
  ASSERT_TRUE(std::filesystem::exists(saved));
  zantrax::CCircuitProject* again = CloseAndReopen(project, saved);
  ASSERT_NE(again, nullptr);
  TVoltmeterInstrument* read = FirstVoltmeter(*again);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->m_node, "out");
  EXPECT_EQ(read->m_signalName, "v(out)");
  if (auto* simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(again->GetProjectSimIF()))
    simIF->SetACEnabled(false);
  Messages().Clear();
  ClickGo();
  QApplication::processEvents();
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << "message: " << m;
  EXPECT_NEAR(read->m_value, first, 1e-9);
}

// ---- The control's events on the divider (V1, R1 and R2 between nodes 1, 2 and ground).

// Logs the titles it is given and keeps a frame of its own.
class Titled final : public zantrax::TInstrument {
 public:
  Titled() : TInstrument(InstrumentKind::Recorder) {}
  void TakeValues(zantrax::CSimulationResult*) override {}
  void ComputeAndShow() override {}
  void SetTitle(std::string_view text) override { titles.emplace_back(text); }
  std::vector<std::string> titles;
};

class Frame final : public zantrax::InstrumentFrame {
 public:
  int Height() const override { return 60; }
  void SetHeight(int) override {}
  void FitParentWidth() override {}
  CString Title() const override { return {}; }
  void SetTitle(std::string_view) override {}
  void Destroy() override {
    ++destroyed;
    if (order) order->push_back(this);
  }
  void ForgetInstrument() override {}
  int destroyed = 0;
  std::vector<Frame*>* order = nullptr;  // where each destroyed frame is noted
};

class DividerEvents : public ShippedInstruments {
 protected:
  void SetUp() override {
    ShippedInstruments::SetUp();
    f = StartupSchematicForm(*form);
    ASSERT_NE(f, nullptr);
    const std::string divider = DrawnDivider();
    ASSERT_FALSE(divider.empty());
    LoadCircuit(*form, f, divider);
    project = f->Document()->GetProject();
    ASSERT_NE(project, nullptr);
    simIF = dynamic_cast<zantrax::CircuitProjectSimIF*>(project->GetProjectSimIF());
    ASSERT_NE(simIF, nullptr);
    simIF->SetOpEnabled(true);
    // The currents of every part, as the meters' offer switches them on.
    simIF->EngineOutputs().generateCurrents = 1;
    app().m_freeRunInterface = false;
    port = CircuitViewOf(f)->viewport();
    project->FindDuplicatePartNames();
  }
  Titled* AddTitled(const char* title, Frame* frame) {
    auto* i = new Titled;
    i->SetParent(project);
    i->AssignUniqueRefName(*project, "");
    i->m_title = title;
    i->SetFrame(frame);
    project->AddInstrument(i);
    return i;
  }
  // The resistor's dialog opened by a double click on its outline, the name typed, then OK.
  void RenameFirstResistor(const std::string& name) {
    QApplication::setActiveWindow(port->window());
    ASSERT_TRUE(QTest::qWaitForWindowActive(port->window()));
    const QPoint at = FirstOutlinePixel(port->grab().toImage()) + QPoint(6, 3);
    bool shown = false;
    platform::testing::WhenShown([&](QDialog& d) {
      shown = true;
      auto* edit = d.findChild<QLineEdit*>("refName");
      ASSERT_NE(edit, nullptr);
      edit->selectAll();
      edit->insert(QString::fromStdString(name));
      d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    QTest::mouseDClick(port, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    form->OnIdleWork();  // the pending schematic jobs
    ASSERT_TRUE(shown);
  }
  zantrax::TSchematicForm* f = nullptr;
  zantrax::CCircuitProject* project = nullptr;
  zantrax::CircuitProjectSimIF* simIF = nullptr;
  QWidget* port = nullptr;
};

TEST_F(DividerEvents, ARenamedPartRenamesItsInstrumentAndTheAmmeterFollowsIt) {
  Frame frame;
  Titled* own = AddTitled("r1", &frame);
  auto* ammeter =
      dynamic_cast<TAmmeterInstrument*>(project->NewInstrument(InstrumentKind::Ammeter));
  ASSERT_NE(ammeter, nullptr);
  ammeter->SetPinName("1");
  ammeter->SetPart("R1");
  ASSERT_EQ(ammeter->m_spiceName, "R1");

  RenameFirstResistor("R9");
  EXPECT_EQ(own->m_title, "R9");
  EXPECT_EQ(own->titles, std::vector<std::string>{"R9"});
  EXPECT_EQ(ammeter->m_branchPart, "R9");
  EXPECT_EQ(ammeter->m_spiceName, "R9");

  // The drawn divider's lower resistor hangs at one end (the run says so): the current flows
  // through V1 and R9 alone.
  form->RunBatchClick();
  zantrax::CSimulationResult* op = simIF->FindSimulationResult(0);
  ASSERT_NE(op, nullptr);
  zantrax::TQVSignal* current = op->FindSignal("i(r9)");
  ASSERT_NE(current, nullptr) << project->GetNetlistText();
  double through = 0;
  ASSERT_TRUE(current->GetNewestReal(through));
  EXPECT_NE(through, 0.0);
  EXPECT_EQ(ammeter->m_signalName, "i(r9)");
  EXPECT_DOUBLE_EQ(std::fabs(ammeter->m_value), std::fabs(through));
  own->SetFrame(nullptr);
}

// The control's rename of the middle node, and the event it sends with it as the form's sink
// hands it on.
TEST_F(DividerEvents, ARenamedNodeMovesTheVoltmeterOnItToTheNewName) {
  auto* meter =
      dynamic_cast<TVoltmeterInstrument*>(project->NewInstrument(InstrumentKind::Voltmeter));
  ASSERT_NE(meter, nullptr);
  meter->SetPosNode("2");
  meter->SetNegNode("0");
  std::vector<platform::automation::Variant> names = {
      platform::automation::Variant(std::string("2")),
      platform::automation::Variant(std::string("vout"))};
  ASSERT_TRUE(f->Document()->Ctl()->control()->InvokeByName("RenameNode", names).ok());
  platform::automation::EventArgs args(names);
  bool handled = false;
  for (const auto& binding : zantrax::shell::SchematicEventBindings())
    if (binding.handler == "m_ctlNotifyNodeNameChange") {
      binding.handle(*f, args);
      handled = true;
    }
  ASSERT_TRUE(handled);
  form->OnIdleWork();
  EXPECT_EQ(meter->m_node, "vout");
  EXPECT_EQ(meter->m_signalName, "v(vout)");
  EXPECT_EQ(meter->m_negNode, "0");

  form->RunBatchClick();
  zantrax::CSimulationResult* op = simIF->FindSimulationResult(0);
  ASSERT_NE(op, nullptr);
  zantrax::TQVSignal* vout = op->FindSignal("v(vout)");
  ASSERT_NE(vout, nullptr) << project->GetNetlistText();
  double volts = 0;
  ASSERT_TRUE(vout->GetNewestReal(volts));
  EXPECT_DOUBLE_EQ(meter->m_value, volts);
}

TEST_F(DividerEvents, ARemovedPartTakesItsInstrumentAndItsFrameAndTheOthersForgetIt) {
  Frame frame;
  Titled* own = AddTitled("R1", &frame);
  own->Retain();
  auto* ammeter =
      dynamic_cast<TAmmeterInstrument*>(project->NewInstrument(InstrumentKind::Ammeter));
  ASSERT_NE(ammeter, nullptr);
  ammeter->SetPart("R1");
  ASSERT_EQ(PickResistor(f), "R1");
  QTest::keyClick(port, Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(frame.destroyed, 1);
  EXPECT_EQ(own->m_frame, nullptr);
  EXPECT_EQ(project->m_instruments.IndexOf(own), -1);
  EXPECT_EQ(ammeter->m_branchPart, "");
  own->Release();
}

TEST_F(DividerEvents, ADisplayTickAndARepaintRemoveTheClosedInstrumentsLastFirst) {
  Frame frames[3];
  std::vector<Frame*> order;
  for (Frame& frame : frames) frame.order = &order;
  Titled* first = AddTitled("", &frames[0]);
  Titled* kept = AddTitled("", &frames[1]);
  Titled* last = AddTitled("", &frames[2]);
  first->m_removeRequested = last->m_removeRequested = true;
  first->Retain();  // as a schematic's meter list holds one
  form->TimerDisplayResults();
  EXPECT_EQ(project->m_instruments.Count(), 1);
  EXPECT_EQ(project->m_instruments.Get(0), kept);
  EXPECT_EQ(order, (std::vector<Frame*>{&frames[2], &frames[0]}));
  EXPECT_EQ(first->m_frame, nullptr) << "the instrument kept elsewhere forgets its frame";
  first->Release();

  kept->m_removeRequested = true;
  zantrax::TTabCircuitsForm* tabbed = form->TabbedWindows().at(0);
  tabbed->repaint();
  QApplication::processEvents();
  EXPECT_TRUE(project->m_instruments.IsEmpty());
  EXPECT_EQ(frames[1].destroyed, 1);
}

TEST_F(DividerEvents, TheVoltageProbeGivesTheClickedNodeToTheWaitingInstrumentsTerminal) {
  auto* meter =
      dynamic_cast<TVoltmeterInstrument*>(project->NewInstrument(InstrumentKind::Voltmeter));
  ASSERT_NE(meter, nullptr);
  meter->m_probeTerminal = 2;
  project->m_activeInstrument = meter;
  zantrax::SchematicControl* ctl = f->Document()->Ctl();
  ctl->DoOnToolSignalProbe();
  ctl->SetEditMode(11);
  QApplication::setActiveWindow(port->window());
  ASSERT_TRUE(QTest::qWaitForWindowActive(port->window()));
  // Right of the first resistor: the middle node, "2".
  const QImage drawn = port->grab().toImage();
  const QPoint corner = FirstOutlinePixel(drawn);
  ASSERT_GE(corner.x(), 0);
  int right = corner.x();
  while (right + 1 < drawn.width() && qGray(drawn.pixel(right + 1, corner.y())) < 40) ++right;
  QPoint wire(-1, -1);
  for (int x = right + 3; x < right + 40 && wire.x() < 0; ++x)
    for (int y = corner.y(); y < corner.y() + 20 && wire.x() < 0; ++y)
      if (qGray(drawn.pixel(x, y)) < 200) wire = {x, y};
  ASSERT_GE(wire.x(), 0);
  QTest::mouseClick(port, Qt::LeftButton, {}, wire);
  QApplication::processEvents();
  EXPECT_EQ(meter->m_negNode, "2");
  EXPECT_EQ(meter->m_negSignalName, "v(2)");
  EXPECT_EQ(meter->m_node, "0") << "the positive terminal stays";
  project->m_activeInstrument = nullptr;
}

}  // namespace
}  // namespace zxtest
