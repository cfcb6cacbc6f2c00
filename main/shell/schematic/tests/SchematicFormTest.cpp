// The schematic host form: its binding, its mirror of the control onto the main window, its
// close query and the behaviour text transfer, on the program's own main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "MainFormUnit.h"
#include "RealControlFixture.h"
#include "ScriptedDialogs.h"
#include "Schematic_Graph.h"
#include "TSchematicForm.h"
#include "common/SkemoraDispatch.h"
#include "platform/TestSupport.h"
#include "platform/automation/ScriptedControl.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/projects/CktDoc.h"

namespace zxtest {
namespace {

namespace sd = common::skemora_dispatch;
using platform::Answer;
using platform::automation::Guid;
using platform::automation::ScriptedControl;
using platform::automation::ScriptedControlFactory;
using platform::testing::Messages;
using V = platform::automation::Variant;
using zantrax::CCktDoc;
using zantrax::TSchematicForm;

// A control of its own class that serves every declared method and records the calls.
constexpr Guid kRecordingClass = Guid::Of("{5B1E7C40-9A2D-4E63-8F15-C7A90D3E2B61}");

// Searches the declared method table by name. An unlisted name gives -1 without failing here, so
// check the spelling of a name used in an expectation that finds no calls.
platform::automation::DispId FormId(std::string_view name) {
  for (const auto& row : sd::MethodTable())
    if (row.name == name) return row.id;
  return -1;
}

// Adds to the real program a second control class whose calls can be read back and whose answers
// can be scripted. The forms hosting such controls are owned here, not by the main window, so a
// test can destroy them at a chosen moment.
class SchematicFormTest : public RealProgram {
 protected:
  void SetUp() override {
    RealProgram::SetUp();
    // The factory must exist before a form asks for kRecordingClass, so it is made ahead of the
    // test body.
    recording = std::make_unique<ScriptedControlFactory>(kRecordingClass, sd::DeclaredSignatures());
  }
  void TearDown() override {
    // Teardown runs in reverse of setup: the forms go first because they hold controls made by the
    // factory, then the factory, then the program that the forms refer to.
    forms.clear();
    recording.reset();
    RealProgram::TearDown();
  }
  // A recording form bound to a new document of the active project.
  TSchematicForm* RecordingForm(const std::string& title = "Rec") {
    // The project keeps the document and the form only points to it, so it is not deleted here
    // even though it comes from a plain new.
    auto* doc = new CCktDoc;
    doc->SetTitle(title);
    workspace().GetActiveProject()->AddSchematic(doc);
    // The form's constructor takes its document from this slot, so the slot must be filled before
    // the form is made. Left empty, the form would make an untitled document of its own.
    app().m_docForNewForm = doc;
    // The returned pointer stays good when more forms are added, since the vector moves the owning
    // pointers and not the forms. It ends when the entry is erased or the vector cleared.
    forms.push_back(std::make_unique<TSchematicForm>(nullptr, kRecordingClass));
    return forms.back().get();
  }
  // Meant for forms built with kRecordingClass, as RecordingForm does; the default class gives a
  // control of another type.
  ScriptedControl& Control(TSchematicForm* form) {
    return *dynamic_cast<ScriptedControl*>(form->m_ctl.control());
  }
  // Looks the action up by object name in the main window, not in the schematic form, and gives
  // null when there is none. Tests assert on that before using the result.
  QAction* Item(const char* name) { return form->findChild<QAction*>(name); }
  QToolButton* Button(const char* name) { return form->findChild<QToolButton*>(name); }

  std::unique_ptr<ScriptedControlFactory> recording;
  std::vector<std::unique_ptr<TSchematicForm>> forms;
};

TEST_F(SchematicFormTest, BehaviourTextGoesInPiecesOfAThousandCharacters) {
  // The lengths sit on the edges of the split: 1000 fills one piece with no empty piece after it,
  // 1001 spills one character into a second, and 0 still sends one empty piece.
  struct Case {
    std::size_t length;
    std::vector<std::size_t> pieces;
  };
  for (const Case& c :
       {Case{1000, {1000}}, Case{1001, {1000, 1}}, Case{0, {0}}, Case{2500, {1000, 1000, 500}}}) {
    TSchematicForm* f = RecordingForm("T" + std::to_string(c.length));
    ScriptedControl& ctl = Control(f);
    // Making and binding the form may already have called the control; dropping those calls lets
    // the check on the first recorded call speak for the transfer alone.
    ctl.ClearCalls();
    std::string text(c.length, 'x');
    // A different last character makes the order visible. For 1001 characters the second piece is
    // just "y", so swapped pieces would no longer join to the original text.
    if (!text.empty()) text.back() = 'y';
    zantrax::SendBehaviorTextToForm(f, text);
    const auto begins = ctl.CallsOf(FormId("BeginTransferZDF"));
    ASSERT_EQ(begins.size(), 1u);
    // Begin carries no part of the text; the content travels wholly in the Continue calls.
    EXPECT_EQ(begins[0].args[0].text(), "");
    const auto pieces = ctl.CallsOf(FormId("ContinueTransferZDF"));
    // Asserted, not expected, because the loop below indexes both lists by the same counter.
    ASSERT_EQ(pieces.size(), c.pieces.size()) << c.length;
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_EQ(pieces[i].args[0].text().size(), c.pieces[i]) << c.length;
      joined += pieces[i].args[0].text();
    }
    EXPECT_EQ(joined, text);
    // Begin comes first.
    EXPECT_EQ(ctl.calls().front().name, "BeginTransferZDF");
  }
}

TEST_F(SchematicFormTest, AFormAdoptsTheWaitingDocumentOrMakesAnUntitledOne) {
  // No document is waiting in the slot at this point, which is what leads the constructor to make
  // its own.
  auto fresh = std::make_unique<TSchematicForm>();
  ASSERT_NE(fresh->Document(), nullptr);
  EXPECT_EQ(std::string(fresh->Document()->GetTitle()), "Untitled");
  EXPECT_EQ(fresh->Document()->GetForm(), static_cast<zantrax::CWindow*>(fresh.get()));
  ASSERT_NE(fresh->ControlWidget(), nullptr);

  auto* doc = new CCktDoc;
  doc->SetTitle("Waiting");
  workspace().GetActiveProject()->AddSchematic(doc);
  app().m_docForNewForm = doc;
  auto adopting = std::make_unique<TSchematicForm>();
  EXPECT_EQ(adopting->Document(), doc);
  EXPECT_EQ(doc->GetForm(), static_cast<zantrax::CWindow*>(adopting.get()));
  // Taking the document empties the slot, so the next form does not bind to the same one.
  EXPECT_EQ(app().m_docForNewForm, nullptr);
  // Destroying the form must clear the document's link back to it and its open flag, since the
  // document lives on in the project and would otherwise point to a dead form.
  adopting.reset();
  // The project keeps its document; the form let go of it.
  EXPECT_EQ(doc->GetForm(), nullptr);
  EXPECT_FALSE(doc->m_formOpen);
}

TEST_F(SchematicFormTest, ShowingTheFormGivesTheDatabaseAndTheTitleBoxOnlyToANewBlankOne) {
  // Set before the form is shown, because showing is what passes the path on to the control.
  app().m_databasePath = "/tmp/none-parts.db";
  TSchematicForm* plain = RecordingForm("Plain");
  plain->show();
  EXPECT_EQ(Control(plain).CallsOf(FormId("SetDatabase")).size(), 1u);
  EXPECT_EQ(Control(plain).CallsOf(FormId("SetDatabase"))[0].args[0].text(), "/tmp/none-parts.db");
  EXPECT_TRUE(Control(plain).CallsOf(FormId("SetupTitleBox")).empty());

  auto* doc = new CCktDoc;
  doc->SetTitle("Blank");
  // The flag has to be on the document before the first show; the plain document above leaves it
  // at its default and gets no title box.
  doc->m_setUpTitleBox = true;
  workspace().GetActiveProject()->AddSchematic(doc);
  app().m_docForNewForm = doc;
  forms.push_back(std::make_unique<TSchematicForm>(nullptr, kRecordingClass));
  TSchematicForm* blank = forms.back().get();
  blank->show();
  EXPECT_EQ(Control(blank).CallsOf(FormId("SetupTitleBox")).size(), 1u);
  // A second show must not set up the title box again, so the count stays at 1 after hiding and
  // showing.
  blank->hide();
  blank->show();
  EXPECT_EQ(Control(blank).CallsOf(FormId("SetupTitleBox")).size(), 1u);
}

TEST_F(SchematicFormTest, UndoAndRedoFollowTheControlsCommandsAndCaptions) {
  TSchematicForm* f = RecordingForm();
  ScriptedControl& ctl = Control(f);
  ctl.Answer(FormId("GetUndoString"), V(std::string("Undo Rotate")));
  // With 0 for the command, both items must be disabled even though an undo caption is already on
  // offer.
  ctl.Answer(FormId("CommandExists"), V(std::int16_t(0)));
  f->UpdateMainWindowCommands();
  ASSERT_NE(Item("Undo1"), nullptr);
  EXPECT_FALSE(Item("Undo1")->isEnabled());
  EXPECT_FALSE(Item("Redo1")->isEnabled());
  // This fixed answer ignores its arguments, so it holds for undo and redo alike. The menu items
  // change only at the next UpdateMainWindowCommands.
  ctl.Answer(FormId("CommandExists"), V(std::int16_t(1)));
  ctl.Answer(FormId("GetRedoString"), V(std::string("Redo Place")));
  f->UpdateMainWindowCommands();
  EXPECT_TRUE(Item("Undo1")->isEnabled());
  EXPECT_EQ(Item("Undo1")->text(), "Undo Rotate");
  EXPECT_TRUE(Item("Redo1")->isEnabled());
  EXPECT_EQ(Item("Redo1")->text(), "Redo Place");
}

TEST_F(SchematicFormTest, ViewSettingsPressTheirButtonsAndTheToolItsOneButton) {
  TSchematicForm* f = RecordingForm();
  ScriptedControl& ctl = Control(f);
  // The answer depends on the setting asked for: "Grid" gives 1 and other names give 0, so the
  // grid button is pressed while the snap button stays up.
  ctl.Answer(FormId("GetButtonStatus"), [](const platform::automation::Args& args) {
    return platform::automation::Variant(std::int16_t(args[0].text() == "Grid" ? 1 : 0));
  });
  // Cursor 8 belongs to the LMDSpeedButtonMagGlassNeg button; the loop below makes sure that no
  // other listed tool button is pressed with it.
  ctl.Answer(FormId("GiveActiveCursor"), V(std::int16_t(8)));
  f->UpdateMainWindowCommands();
  ASSERT_NE(Button("LMDSpdBtnShowGrid"), nullptr);
  EXPECT_TRUE(Button("LMDSpdBtnShowGrid")->isChecked());
  EXPECT_TRUE(Item("Grid1")->isChecked());
  EXPECT_FALSE(Button("LMDSpdBtnSnapToGrid")->isChecked());
  EXPECT_TRUE(Button("LMDSpeedButtonMagGlassNeg")->isChecked());
  for (const char* other : {"LMDSpeedButtonSelectTool", "SpeedButtonWireTool", "SpeedButtonText",
                            "SpeedButtonMagGlass", "LMDSpeedButtonProbe"})
    if (QToolButton* b = Button(other)) {
      EXPECT_FALSE(b->isChecked()) << other;
    }
}

TEST_F(SchematicFormTest, TheCurveTracerIsForTransistorsNotSwitches) {
  TSchematicForm* f = RecordingForm();
  ScriptedControl& ctl = Control(f);
  // Both a selected part name and the control's word that a selection exists are in place before
  // the loop, leaving the part category as the one thing that varies.
  workspace().GetActiveProject()->m_selectedPart = "Q1";
  ctl.Answer(FormId("PartSelectionExists"), V(std::int16_t(1)));
  ASSERT_NE(Item("CurveTracer"), nullptr);
  for (auto [category, enabled] :
       {std::pair{"Discrete:Transistors:BJT", true}, std::pair{"Passive:Switches", false}}) {
    ctl.Answer(FormId("GetPartCategory"), V(std::string(category)));
    f->UpdateMainWindowCommands();
    EXPECT_EQ(Item("CurveTracer")->isEnabled(), enabled) << category;
  }
}

TEST_F(SchematicFormTest, ParameterValuesAreReadAsValueElements) {
  TSchematicForm* f = RecordingForm();
  ScriptedControl& ctl = Control(f);
  // R1 answers with a full value element and other parts with an empty string, which covers both
  // the parsed and the absent value.
  ctl.Answer(FormId("GetParamValue"), [](const platform::automation::Args& args) {
    if (args.Text(0) != "R1") return V(std::string());
    return V(std::string(
        " (value (prop strValue \"10k\") (prop paramIndex 1)(prop given true)(prop type "
        "\"real\"))"));
  });
  // The number comes from strValue with its suffix applied: "10k" is 10 times 1000, so 10000. The
  // text getter returns the same property unconverted.
  EXPECT_DOUBLE_EQ(f->GetParamValueAsNumber("R1", "resistance"), 10000.0);
  EXPECT_EQ(f->GetParamValueText("R1", "resistance"), "10k");
  // An empty answer is no error: it reads as 0.0 for the number and as empty text.
  EXPECT_DOUBLE_EQ(f->GetParamValueAsNumber("R9", "resistance"), 0.0);
  EXPECT_EQ(f->GetParamValueText("R9", "resistance"), "");
  f->SetParamValue("R1", "resistance", "2k2", true);
  const auto sets = ctl.CallsOf(FormId("SetParamValue"));
  ASSERT_EQ(sets.size(), 1u);
  // Argument 2 is the value, passed as typed and not converted to 2200; argument 3 is the flag,
  // with true sent as the 16-bit integer 1.
  EXPECT_EQ(sets[0].args[2].text(), "2k2");
  EXPECT_EQ(sets[0].args[3].i2(), 1);
}

// A live run that Reset does not end.
class StuckRun final : public zantrax::shell::LiveRunControl {
 public:
  explicit StuckRun(zantrax::CCircuitProject* p) : m_project(p) {}
  zantrax::CCircuitProject* Project() const override { return m_project; }
  // Stays false even after Stop, which does nothing here, so the run still counts as live whatever
  // the form tries.
  bool Ended() const override { return false; }
  void Pause() override {}
  void Stop() override {}

 private:
  zantrax::CCircuitProject* m_project;
};

TEST_F(SchematicFormTest, CloseQueryAnswersByRunStateChangesAndEmbedding) {
  // One form passes through the cases in turn and state carries over: the run is taken away before
  // the unmodified case, and the IsModified answer of 1 set after it holds for the remaining ones.
  zantrax::CCircuitProject* project = workspace().GetActiveProject();
  TSchematicForm* f = RecordingForm("Amp");
  ScriptedControl& ctl = Control(f);
  CCktDoc* doc = f->Document();

  // A live session that Reset cannot end.
  StuckRun run(project);
  // The session is described by three values that go together: the run, its project and the
  // simulating flag. The run is a local object, so the application's pointer to it is cleared
  // again before the test ends.
  app().m_liveRun = &run;
  app().m_sessionProject = project;
  app().SetSimulating(true);
  EXPECT_FALSE(f->FormCloseQuery());
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().Last().text, zantrax::kCannotCloseWhileRunning);
  EXPECT_EQ(Messages().Last().caption, "Alert");
  app().m_sessionProject = nullptr;
  app().SetSimulating(false);
  app().m_liveRun = nullptr;
  // Drops the alert, so that the next check for an empty message list is about the next query.
  Messages().Clear();

  // Not modified: closes without a question.
  EXPECT_TRUE(f->FormCloseQuery());
  EXPECT_TRUE(Messages().messages.empty());

  ctl.Answer(FormId("IsModified"), V(std::int16_t(1)));
  ctl.Answer(FormId("GetEdifText"), std::string("(circuit Amp)"));
  // Embedding off: the save question; Cancel keeps the form, No lets it go.
  app().m_embedSchematics = false;
  // The scripted answer replies to the question raised by the following query, so it has to be
  // queued before the call.
  Messages().Script({Answer::Cancel});
  EXPECT_FALSE(f->FormCloseQuery());
  EXPECT_EQ(Messages().Last().text,
            "Schematic document Amp has been modified.  Save Changes to schematic?");
  EXPECT_EQ(Messages().Last().buttons, platform::Buttons::YesNoCancel);
  Messages().Script({Answer::No});
  EXPECT_TRUE(f->FormCloseQuery());

  // Embedding on, another open non-empty schematic in the project (the start-up's "Circuit"
  // counts only when not empty): the update question, Yes stores the text.
  app().m_embedSchematics = true;
  // With embedding on, a second open schematic that is not empty is what brings up the question; a
  // lone schematic is stored without asking.
  TSchematicForm* other = RecordingForm("Other");
  Control(other).Answer(FormId("IsEmptyCkt"), V(std::int16_t(0)));
  Messages().Clear();
  Messages().Script({Answer::Yes});
  // Cleared after the second schematic was added, so the later check proves that the query itself
  // marked the project as modified.
  project->m_modified = false;
  EXPECT_TRUE(f->FormCloseQuery());
  EXPECT_EQ(Messages().Last().text, "Schematic document Amp has been modified.  Update project?");
  EXPECT_EQ(std::string(doc->m_embeddedText), "(circuit Amp)");
  EXPECT_EQ(std::string(doc->m_circuitText), "(circuit Amp)");
  EXPECT_TRUE(project->m_modified);
  ASSERT_FALSE(ctl.CallsOf(FormId("SetModified")).empty());
  // After the text is stored, the control is told it is unmodified. The last call is the one that
  // counts, as earlier ones may have set the flag otherwise.
  EXPECT_EQ(ctl.CallsOf(FormId("SetModified")).back().args[0].i2(), 0);
}

TEST_F(SchematicFormTest, YesClosesOnlyOnceTheSchematicReachedItsFile) {
  TSchematicForm* f = RecordingForm("Saved");
  ScriptedControl& ctl = Control(f);
  ctl.Answer(FormId("IsModified"), V(std::int16_t(1)));
  ctl.Answer(FormId("GetEdifText"), V(std::string("(circuit Saved)")));
  app().m_embedSchematics = false;
  // Must be in place before the query, because answering Yes with embedding off leads to a file
  // dialog; it replies from the queued answers and records each request.
  ScriptedDialogs dialogs;
  // The save dialog cancelled: the form stays, nothing is written.
  dialogs.answers.push_back(std::nullopt);
  Messages().Script({Answer::Yes});
  // Yes alone is not enough: with the dialog cancelled nothing was saved, so the query refuses and
  // the changes stay in the open form.
  EXPECT_FALSE(f->FormCloseQuery());
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].kind, "save");
  // A file chosen: written, and the form may go.
  const std::string file = platform::testing::TempDir() + "/Saved.scm";
  dialogs.answers.push_back(file);
  Messages().Script({Answer::Yes});
  EXPECT_TRUE(f->FormCloseQuery());
  // Looks for the text inside the file and does not compare the whole, so other content around the
  // circuit is allowed.
  EXPECT_NE(ReadWhole(file).find("(circuit Saved)"), std::string::npos);
}

TEST_F(SchematicFormTest, TheOnlyDocumentGoesIntoTheProjectWithoutAQuestion) {
  // A project of its own with one schematic.
  auto* project = new zantrax::CCircuitProject;
  // The project is made active before RecordingForm runs, because that helper adds its document to
  // whichever project is active. This keeps the start-up's schematic out of the count.
  project->SetTitle("Solo");
  workspace().AddProject(project, false);
  workspace().SetActiveProject(project, false);
  TSchematicForm* f = RecordingForm("Solo1");
  ScriptedControl& ctl = Control(f);
  ctl.Answer(FormId("IsModified"), V(std::int16_t(1)));
  ctl.Answer(FormId("GetEdifText"), std::string("(circuit Solo1)"));
  app().m_embedSchematics = true;
  // Emptied so that the check below shows that this query asked nothing.
  Messages().Clear();
  EXPECT_TRUE(f->FormCloseQuery());
  EXPECT_TRUE(Messages().messages.empty());
  EXPECT_EQ(std::string(f->Document()->m_embeddedText), "(circuit Solo1)");
  EXPECT_TRUE(project->m_modified);
  EXPECT_EQ(ctl.CallsOf(FormId("SetModified")).back().args[0].i2(), 0);
}

TEST_F(SchematicFormTest, OnlyTheLastSchematicFormOfTheWorkspaceClosesTheDatabase) {
  TSchematicForm* first = RecordingForm("One");
  TSchematicForm* second = RecordingForm("Two");
  // The start-up's form and the second remain: no close.
  ScriptedControl* firstCtl = &Control(first);
  // The counter lives outside the controls because a control goes away with its form, and its
  // recorded calls with it. It is captured by reference, so it must outlive the forms using it.
  int closes = 0;
  firstCtl->Answer(FormId("CloseDatabase"), [&closes](const platform::automation::Args&) {
    ++closes;
    return platform::automation::Variant();
  });
  // Destroys the first form, so first and firstCtl must not be used from here on; second remains
  // valid.
  forms.erase(forms.begin());
  EXPECT_EQ(closes, 0);
  // Only this one is left once the start-up's schematic tab has gone.
  zantrax::TTabCircuitsForm* window = form->TabbedWindows()[0];
  // Sheet 1 holds the start-up's schematic. It has to go too, as it counts as a remaining
  // schematic form although it is not in the fixture's list.
  window->CloseSheet(window->PageControlTC->Sheet(1));
  ScriptedControl* secondCtl = &Control(second);
  secondCtl->Answer(FormId("CloseDatabase"), [&closes](const platform::automation::Args&) {
    ++closes;
    return platform::automation::Variant();
  });
  // The second form is now the last one, so destroying it closes the database exactly once; the
  // total is 1 because the first form's end added nothing.
  forms.clear();
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// Uses the base fixture directly, so the schematic examined is the one the program opens by
// itself, with its default control class.
TEST_F(RealProgram, StartUpHostsTheControlWithTheSchematicMenusAndSideButtons) {
  ASSERT_EQ(form->TabbedWindows().size(), 1u);
  zantrax::TTabCircuitsForm* w = form->TabbedWindows()[0];
  ASSERT_NE(w->SubWindow(), nullptr);
  EXPECT_TRUE(w->SubWindow()->isMaximized());
  EXPECT_EQ(w->SubWindow()->windowTitle(), "Circuit");
  // Asserted first because the schematic is then fetched from sheet 1, the second tab.
  ASSERT_EQ(w->PageControlTC->count(), 2);
  auto* schematic = dynamic_cast<TSchematicForm*>(w->FindSchematicForm(w->PageControlTC->Sheet(1)));
  ASSERT_NE(schematic, nullptr);
  EXPECT_EQ(schematic->ControlWidget()->objectName(), "skemora_testCtrl");
  EXPECT_TRUE(schematic->ControlWidget()->isVisible());
  EXPECT_EQ(schematic->ControlWidget()->parentWidget(), schematic);

  QStringList captions;
  for (QAction* a : form->MainMenuBar->actions()) captions << a->text();
  // Checks that the menu merged into the main window is the schematic kind's own, besides having
  // the right captions.
  EXPECT_EQ(form->MergedMenu(), form->KindMenu(zantrax::shell::MenuKind::Schematic));
  EXPECT_EQ(captions, (QStringList{"&File", "&Edit", "Common &Parts", "&Simulation", "&View",
                                   "&Windows", "&Help"}));

  std::vector<QToolButton*> shown;
  // Buttons are found in child order, which need not match the screen. Hidden ones are skipped and
  // the rest sorted by their y position, so the captions read from top to bottom.
  for (QToolButton* b : form->Panel7->findChildren<QToolButton*>())
    if (b->isVisibleTo(form->Panel7)) shown.push_back(b);
  std::sort(shown.begin(), shown.end(),
            [](QToolButton* a, QToolButton* b) { return a->y() < b->y(); });
  QStringList side;
  for (QToolButton* b : shown) side << b->text();
  // Compares the first seven captions, so further buttons below them are allowed, while a shorter
  // list fails.
  EXPECT_EQ(side.mid(0, 7), (QStringList{"Add Part", "Parameters", "Tests", "Workspace",
                                         "Animation", "Wizards", "Hide"}));

  QTest::mouseClick(form->LMDSpeedButtonWorkspace, Qt::LeftButton);
  // The open panel is 180 units wide times the display scale, with the fraction cut off: at a
  // scale of 1.33 that is 239.4, so 239 pixels.
  EXPECT_EQ(form->PageControlTabSheet->width(),
            static_cast<int>(std::trunc(180 * zantrax::g_displayScale)));
  EXPECT_TRUE(form->LMDSpeedButtonWorkspace->isChecked());
  // The choice is stored on the active project by number: 8 for the workspace page here and 12
  // once Hide has been clicked.
  EXPECT_EQ(workspace().GetActiveProject()->m_activePanel, 8);
  QTest::mouseClick(form->LMDSpeedButtonHide, Qt::LeftButton);
  EXPECT_EQ(form->PageControlTabSheet->width(), 0);
  EXPECT_TRUE(form->LMDSpeedButtonHide->isChecked());
  EXPECT_EQ(workspace().GetActiveProject()->m_activePanel, 12);
  // A tag without a page changes nothing.
  form->ShowSidePanel(3);
  // Hide left the width at 0, so a page wrongly opened for tag 3 would show up as a nonzero width.
  EXPECT_EQ(form->PageControlTabSheet->width(), 0);
}

}  // namespace
}  // namespace zxtest
