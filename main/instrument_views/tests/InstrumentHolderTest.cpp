// The instrument holder offscreen with a real project as the workspace's active one and the
// real meter classes: its Add Meter menu, the frames it makes (recording frames registered
// under the table's kinds), their names, widths and heights, Collapse All and Expand All, the
// scroll buttons, and frames going away.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "platform/WidgetTestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/instrument_views/Forminstrumentholder.h"
#include "zantrax/instrument_views/InstrumentFrameBase.h"
#include "zantrax/instruments/Instrument.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/FakeApp.h"

namespace {

using namespace zantrax;

// A frame that only is one: the title bar of every frame and nothing else.
class RecordingFrame final : public TInstrumentFrameBase {
 public:
  using TInstrumentFrameBase::TInstrumentFrameBase;
};

// The fixture joins a workspace, its active project and the holder form. A menu item makes an
// instrument in the project through one hook, and a second hook passes it to the holder, which
// builds and stacks its frame. Tests then follow the instrument's frame pointer back to the widget
// and check its place, size, title and reference count.
class InstrumentHolder : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    CoreContext::Get().Reset();
    app = std::make_unique<zantrax::testing::FakeApp>();
    workspace = new CCircuitWorkspace;
    app->workspace = workspace;
    // The meter classes, each with the heights a frame class gives its kind.
    ProjectsContext::Get().makeInstrument = [](InstrumentKind kind) {
      ProjectInstrument* made = MakeMeter(kind);
      // With a height of 60 for each meter, the positions expected below are plain multiples of 60
      // until a frame is collapsed or resized. The previous height is set too, as it is what
      // Expand All goes back to.
      made->m_previousHeight = made->m_normalHeight = 60;
      return made;
    };
    holder = std::make_unique<TInstrumentHolderForm>();
    for (const auto& c : TInstrumentHolderForm::FrameClasses())
      holder->RegisterFrameClass(c.kind, [](QWidget* column) { return new RecordingFrame(column); });
    // The hook captures the fixture, so it may be called only while this test's holder exists.
    ProjectsContext::Get().addInstrumentFrame = [this](ProjectInstrument& i) {
      holder->AddInstrumentFrame(i);
    };
    holder->resize(291, 400);
    holder->show();
    project = new CCircuitProject;
    project->SetTitle("P");
    // The project is made active before a menu item is triggered, because the holder works on the
    // workspace's active project. From here the workspace has charge of it: TearDown deletes the
    // workspace and not the project.
    workspace->AddProject(project, true);
  }
  void TearDown() override {
    // The holder goes first, while the instruments its frames hold references to are still there.
    // The workspace follows, and the application object that points to it comes after.
    holder.reset();
    delete workspace;
    app.reset();
    CoreContext::Get().Reset();
  }

  QAction* Item(const char* caption) {
    for (QAction* a : holder->PopupMenuAddInstruments->actions())
      if (a->text() == caption) return a;
    // The failure is recorded without ending the test, and the null makes Add do nothing, so a
    // missing caption shows up by name and not as a crash.
    ADD_FAILURE() << caption << " is not on the Add Meter menu";
    return nullptr;
  }
  void Add(const char* caption) {
    if (QAction* a = Item(caption)) a->trigger();
  }
  // Gives null for a null instrument, for one without a frame, and for a frame of another class,
  // so a test can assert on the result before using it.
  static TInstrumentFrameBase* FrameOf(const ProjectInstrument* i) {
    return i && i->m_frame ? dynamic_cast<TInstrumentFrameBase*>(
                                 static_cast<InstrumentFrame*>(i->m_frame))
                           : nullptr;
  }
  // The list keeps the project's order, which is the order of adding, so index n here is also the
  // frame's place in the column.
  std::vector<ProjectInstrument*> Instruments() {
    std::vector<ProjectInstrument*> all;
    for (int n = 0; n < project->m_instruments.Count(); ++n)
      if (auto* i = dynamic_cast<ProjectInstrument*>(project->m_instruments.Get(n))) all.push_back(i);
    return all;
  }

  std::unique_ptr<zantrax::testing::FakeApp> app;
  CCircuitWorkspace* workspace = nullptr;
  CCircuitProject* project = nullptr;
  std::unique_ptr<TInstrumentHolderForm> holder;
};

TEST_F(InstrumentHolder, TheBarAndItsMenuAreTheHoldersOwn) {
  EXPECT_EQ(holder->LMDSpeedButtonAddMeter->text(), "Add Meter");
  EXPECT_EQ(holder->LMDSpeedButtonAddMeter->menu(), holder->PopupMenuAddInstruments);
  EXPECT_EQ(holder->LMDSpeedButtonCollapseAll->text(), "Collapse All");
  EXPECT_EQ(holder->LMDSpeedButtonCollapseAll->toolTip(), "Contract All Instruments");
  EXPECT_EQ(holder->LMDSpeedButtonExpandAll->text(), "Expand All");
  EXPECT_EQ(holder->LMDButtonClose->text(), "X");
  EXPECT_EQ(holder->LMDButtonClose->toolTip(), "Press to Close panel");
  QStringList captions, names;
  for (QAction* a : holder->PopupMenuAddInstruments->actions()) {
    captions << a->text();
    names << a->objectName();
  }
  EXPECT_EQ(captions, (QStringList{"Ammeter", "Distortion Meter", "Frequency Plotter",
                                   "Function Generator", "Gain Meter", "Oscilloscope",
                                   "Power Supply", "Transient Signal Recorder", "Voltage Meter",
                                   "Wattage Meter", "IM Distortion Meter", "Network Analyzer"}));
  // These are in the same order as the captions above: the Power Supply item, seventh in both
  // lists, is the one named MenuItem1.
  EXPECT_EQ(names, (QStringList{"Ammeter1", "DistortionMeter1", "FrequencyPlotter1",
                                "FunctionGen1", "GainMeter1", "SmallScope1", "MenuItem1",
                                "TransientSignalRecorder1", "VoltageMeter1", "WattageMeter1",
                                "IMDistortionMeter1", "NetworkAnalyzer1"}));
  EXPECT_EQ(TInstrumentHolderForm::FrameClasses().size(), 13u);
  // Clicking X runs the main window's instruments button.
  int closes = 0;
  holder->onClose = [&closes] { ++closes; };
  QTest::mouseClick(holder->LMDButtonClose, Qt::LeftButton);
  EXPECT_EQ(closes, 1);
}

TEST_F(InstrumentHolder, AddMeterAddsAnInstrumentAndItsNumberedFrameStackedFromTheTop) {
  for (int i = 0; i < 3; ++i) Add("Voltage Meter");
  Add("Ammeter");
  Add("Network Analyzer");
  const std::vector<ProjectInstrument*> added = Instruments();
  // Five items were triggered but four instruments exist. The assertion must stop the test on
  // another count, as the loop indexes four names.
  ASSERT_EQ(added.size(), 4u) << "the network analyzer adds nothing";
  // One counter serves the frames of all kinds: the first ammeter gets 3 because three voltmeters
  // came before it.
  const char* names[] = {"FrameVoltmeter0", "FrameVoltmeter1", "FrameVoltmeter2", "FrameAmmeter3"};
  for (std::size_t n = 0; n < added.size(); ++n) {
    SCOPED_TRACE(names[n]);
    TInstrumentFrameBase* frame = FrameOf(added[n]);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->objectName().toStdString(), names[n]);
    EXPECT_EQ(frame->parentWidget(), holder->PanelInstrumentsForm);
    EXPECT_EQ(frame->Instrument(), added[n]);
    EXPECT_EQ(frame->y(), 60 * static_cast<int>(n)) << "below the ones before it";
    EXPECT_EQ(frame->height(), 60);
    EXPECT_EQ(added[n]->GetRefCount(), 2) << "the project's reference and the frame's";
  }
  EXPECT_EQ(holder->m_frameCount, 4);
  EXPECT_EQ(FrameOf(added[3])->Title(), "Ammeter - inst_2") << "the fourth reference name";
}

TEST_F(InstrumentHolder, TheTitleStepsNameAmmetersFunctionGeneratorsAndWattmeters) {
  ProjectInstrument* ammeter = project->NewInstrument(InstrumentKind::Ammeter);
  ammeter->AttachFrame();
  ASSERT_NE(FrameOf(ammeter), nullptr);
  EXPECT_EQ(FrameOf(ammeter)->Title(), "Ammeter - inst");

  // The kinds without a class of their own yet are records: the holder is asked directly.
  struct Case {
    ProjectInstrument* instrument;
    const char* title;
  };
  // An unnamed function generator takes the project's title, "P", after the dash, while an unnamed
  // wattmeter has no dash at all. The space that begins the generator's title is part of the text.
  const Case cases[] = {
      {project->AddFuncGeneratorInstrument("FG1", nullptr), " Function Generator - FG1"},
      {project->NewInstrument(InstrumentKind::FuncGenerator), " Function Generator - P"},
      {project->AddWattMeterInstrument("W1", nullptr), "Wattmeter - W1"},
      {project->NewInstrument(InstrumentKind::Wattmeter), "Wattmeter"},
      {project->NewInstrument(InstrumentKind::Scope), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ASSERT_NE(c.instrument, nullptr);
    TInstrumentFrameBase* frame = FrameOf(c.instrument);
    // A kind that already got its frame through the hook is not sent to the holder again, which
    // would ask for a second frame on the same instrument.
    if (!frame) frame = holder->AddInstrumentFrame(*c.instrument);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Title(), c.title);
  }
  // The fuse has no frame class.
  ProjectInstrument* fuse = project->AddFuseInstrument("F1", nullptr);
  EXPECT_EQ(holder->AddInstrumentFrame(*fuse), nullptr);
  EXPECT_EQ(fuse->m_frame, nullptr);
}

TEST_F(InstrumentHolder, FramesAreScaledOnlyToAColumnWellWiderThanTheirDesign) {
  struct Case {
    int formWidth;
    bool scaled;
  };
  // The frame's design width is 281. A form of 301 is already 20 pixels wider and still leaves it
  // unscaled; at 400 the column is 400 - 10 = 390 and the frame takes that width.
  for (const Case c : {Case{280, false}, Case{301, false}, Case{400, true}}) {
    SCOPED_TRACE(c.formWidth);
    // A new form for each width starts with no frame and no scaling decided. The meter is passed
    // to this form directly, since the hook would lead to the fixture's holder.
    TInstrumentHolderForm form;
    form.RegisterFrameClass(InstrumentKind::Voltmeter,
                            [](QWidget* column) { return new RecordingFrame(column); });
    form.resize(c.formWidth, 300);
    form.show();
    ProjectInstrument* meter = project->NewInstrument(InstrumentKind::Voltmeter);
    TInstrumentFrameBase* frame = form.AddInstrumentFrame(*meter);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(form.m_panelScaled, c.scaled);
    EXPECT_EQ(frame->width(), c.scaled ? form.PanelInstrumentsForm->width() : 281);
    if (c.scaled) {
      EXPECT_EQ(form.PanelInstrumentsForm->width(), c.formWidth - 10);
    }
  }
}

TEST_F(InstrumentHolder, CollapseAllAndExpandAll) {
  Add("Voltage Meter");
  Add("Ammeter");
  std::vector<ProjectInstrument*> framed = Instruments();
  // A height other than the normal 60 shows that Expand All returns a frame to its own last height
  // and not to a common one.
  FrameOf(framed[1])->SetHeight(80);
  // A record without a frame is passed over.
  ProjectInstrument* bare = project->NewInstrument(InstrumentKind::Scope);
  bare->m_previousHeight = 33;

  holder->LMDButtonPanelDownClick();  // the column scrolled away first
  QTest::mouseClick(holder->LMDSpeedButtonCollapseAll, Qt::LeftButton);
  for (ProjectInstrument* i : framed) {
    TInstrumentFrameBase* frame = FrameOf(i);
    EXPECT_EQ(frame->height(), i->m_collapsedHeight);
    // Qt draws later children over earlier ones, so the last child is the button the user sees and
    // can click. A collapsed frame must show the one that expands it, and the other way round
    // after Expand All.
    EXPECT_EQ(frame->children().last(), frame->LMDButtonDown) << "the expand button in front";
  }
  EXPECT_EQ(holder->PanelInstrumentsForm->y(), 41);
  EXPECT_FALSE(holder->LMDButtonUp->isEnabled());
  EXPECT_FALSE(holder->LMDButtonPanelDown->isEnabled());
  // Frames are stacked without gaps, so 15 is the collapsed height of the first one.
  EXPECT_EQ(FrameOf(framed[1])->y(), 15) << "the frames close up";

  QTest::mouseClick(holder->LMDSpeedButtonExpandAll, Qt::LeftButton);
  EXPECT_EQ(FrameOf(framed[0])->height(), 60);
  EXPECT_EQ(FrameOf(framed[1])->height(), 80);
  EXPECT_EQ(FrameOf(framed[0])->children().last(), FrameOf(framed[0])->LMDButtonUp);
  EXPECT_EQ(bare->m_frame, nullptr);
  EXPECT_EQ(bare->m_previousHeight, 33);
}

TEST_F(InstrumentHolder, CollapseAllWithoutAnActiveProjectOnlyResetsTheColumn) {
  Add("Voltage Meter");
  ProjectInstrument* meter = Instruments().front();
  holder->LMDButtonPanelDownClick();
  // Without an active project there is no instrument list to go through, so the frame keeps its 60
  // pixels while the column still returns to 41.
  workspace->SetActiveProject(nullptr, false);
  holder->LMDSpeedButtonCollapseAllClick();
  EXPECT_EQ(FrameOf(meter)->height(), 60);
  EXPECT_EQ(holder->PanelInstrumentsForm->y(), 41);
  EXPECT_FALSE(holder->LMDButtonUp->isEnabled());
  EXPECT_FALSE(holder->LMDButtonPanelDown->isEnabled());
}

TEST_F(InstrumentHolder, TheArrowButtonsScrollTheColumnByTwentyPixels) {
  holder->resize(291, 200);
  for (int i = 0; i < 3; ++i) Add("Voltage Meter");
  // 180 pixels of frames from 41 down reach below the bottom bar at 180.
  EXPECT_EQ(holder->PanelInstrumentsForm->height(), 180);
  EXPECT_FALSE(holder->LMDButtonUp->isEnabled()) << "nothing above";
  ASSERT_TRUE(holder->LMDButtonPanelDown->isEnabled());
  // The column's lower edge starts at 41 + 180 = 221. One step brings it to 201, still hidden
  // behind the bar, and a second to 181, where the down button is switched off.
  QTest::mouseClick(holder->LMDButtonPanelDown, Qt::LeftButton);
  EXPECT_EQ(holder->PanelInstrumentsForm->y(), 21);
  EXPECT_TRUE(holder->LMDButtonUp->isEnabled());
  EXPECT_TRUE(holder->LMDButtonPanelDown->isEnabled());
  QTest::mouseClick(holder->LMDButtonPanelDown, Qt::LeftButton);
  EXPECT_EQ(holder->PanelInstrumentsForm->y(), 1);
  EXPECT_FALSE(holder->LMDButtonPanelDown->isEnabled()) << "the last frame is in sight";
  QTest::mouseClick(holder->LMDButtonPanelDown, Qt::LeftButton);
  EXPECT_EQ(holder->PanelInstrumentsForm->y(), 1);
  // Two clicks go from 1 to 21 and 41. The third lands on a disabled button, which Qt gives no
  // click, so the column can't pass its start.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(holder->LMDButtonUp, Qt::LeftButton);
  EXPECT_EQ(holder->PanelInstrumentsForm->y(), 41);
  EXPECT_FALSE(holder->LMDButtonUp->isEnabled());
}

TEST_F(InstrumentHolder, ADestroyedFrameLetsGoOfItsInstrumentAndItsNameIsNotUsedAgain) {
  Add("Voltage Meter");
  Add("Voltage Meter");
  std::vector<ProjectInstrument*> meters = Instruments();
  TInstrumentFrameBase* first = FrameOf(meters[0]);
  ASSERT_NE(first, nullptr);
  // The frame must not be used through this pointer afterwards. Destroying it also clears the
  // instrument's link, so FrameOf then gives null.
  static_cast<InstrumentFrame*>(first)->Destroy();
  EXPECT_EQ(meters[0]->m_frame, nullptr);
  EXPECT_EQ(meters[0]->GetRefCount(), 1) << "the frame gave its reference back";
  EXPECT_EQ(FrameOf(meters[1])->y(), 0) << "the next frame moves up";
  Add("Voltage Meter");
  // The counter does not go back when a frame is destroyed: two frames were made, so the third is
  // number 2 although one place is free.
  EXPECT_EQ(FrameOf(Instruments().back())->objectName(), "FrameVoltmeter2");
  // A frame that goes before its instrument does too, and the instrument then lives on alone.
  meters[1]->Retain();
  project->RemoveInstrument(meters[1]);
  EXPECT_EQ(meters[1]->GetRefCount(), 2);
  static_cast<InstrumentFrame*>(FrameOf(meters[1]))->Destroy();
  EXPECT_EQ(meters[1]->GetRefCount(), 1);
  meters[1]->Release();
}

TEST_F(InstrumentHolder, SelectComboItemFindsTheTextInAnyCaseElseTakesTheFirst) {
  QComboBox box;
  SelectComboItem(&box, "out");
  EXPECT_EQ(box.currentIndex(), -1) << "an empty box stays empty";
  box.addItems({"0", "in", "OUT"});
  box.setCurrentIndex(1);
  SelectComboItem(&box, "out");
  EXPECT_EQ(box.currentIndex(), 2);
  SelectComboItem(&box, "mid");
  EXPECT_EQ(box.currentIndex(), 0);
}

}  // namespace
