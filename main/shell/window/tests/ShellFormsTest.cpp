#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QMenuBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "AboutGlyfed.h"
#include "PlotColorsForm.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/projects/CircuitWorkspace.h"
#include "zantrax/core/objdef.h"
#include "zantrax/projects/TextDoc.h"
#include "AddNewDialog.h"
#include "MainFormUnit.h"
#include "ProgramOptionsForm.h"
#include "ScriptedDialogs.h"
#include "ShellDialogs.h"
#include "ShellFixture.h"
#include "platform/Help.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace zxtest {
namespace {

using platform::testing::WhenShown;
using zantrax::TFormProgramOptions;
using zantrax::TMainForm;

// Shared by the tests that check what reaches the settings: nothing from OK, five values from the
// save button.
const std::string kFormsGeneral = "Software\\Tarnwick Software\\Zantrax5\\Settings\\General";

// Pairs of description and pattern are joined by ";;". A pattern already present in the
// description is not added twice, several patterns are separated by spaces instead of semicolons
// ("*.txt;*.log" gives "*.txt *.log"), and a trailing "||" adds no empty entry.
TEST(ShellDialogs, FiltersBecomeQtFilters) {
  QtApp();
  struct Case {
    const char* in;
    const char* out;
  };
  for (Case c : {
           Case{"Schematic files (*.scm)|*.scm|Zantrax AD v4 and earlier Schematic files "
                "(*.ckt)|*.ckt",
                "Schematic files (*.scm);;Zantrax AD v4 and earlier Schematic files (*.ckt)"},
           Case{"Access Database (*.mdb)|*.mdb", "Access Database (*.mdb)"},
           Case{"Text files (*.txt)|*.txt||", "Text files (*.txt)"},
           Case{"text files|*.txt;*.log", "text files (*.txt *.log)"},
           Case{"", ""},
       })
    EXPECT_EQ(zantrax::shell::QtFilter(c.in).toStdString(), c.out) << c.in;
}

class ShellForms : public ShellWorld {
 protected:
  void SetUp() override {
    ShellWorld::SetUp();
    form = std::make_unique<TMainForm>(nullptr, registrations.Definer(), settingsPath);
    form->show();
    // Messages raised while the form starts are dropped, so a test sees only its own.
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    // The form goes before the base fixture tears down the surroundings it was built in.
    form.reset();
    ShellWorld::TearDown();
  }
  QAction* Item(std::string_view caption) const {
    return zantrax::shell::FindMenuItem(form->MainMenuBar->actions(), caption);
  }
  std::unique_ptr<TMainForm> form;
  ScriptedDialogs dialogs;
};

TEST_F(ShellForms, ProgramOptionsOkTakesTheValuesAndRetimesAutoSave) {
  auto& app = form->app();
  ASSERT_TRUE(app.m_autoSaveEnabled);
  ASSERT_TRUE(form->TimerAutoSave->isActive());
  WhenShown([](QDialog& d) {
    // The callback gets a plain QDialog; the cast holds because the options form is the next
    // dialog shown after registration.
    auto& f = static_cast<TFormProgramOptions&>(d);
    EXPECT_EQ(f.windowTitle(), "Program Options");
    EXPECT_TRUE(f.CheckBoxAutosave->isChecked());
    EXPECT_EQ(f.LMDAutosavePeriod->value(), 20);
    EXPECT_EQ(f.DefaultLayoutIndex(), 0);
    EXPECT_EQ(f.FreeRunIndex(), 0);
    f.CheckBoxAutosave->setChecked(false);
    f.LMDAutosavePeriod->setValue(5);
    f.LMDSpinEditNumMRUfiles->setValue(4);
    // Index 0 is the free-run interface and index 1 the other choice, so m_freeRunInterface must
    // be false after OK.
    f.SetFreeRunIndex(1);
    f.EditTestDir->setText("/tests2");
    QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
  });
  Item("Program Options...")->trigger();
  EXPECT_EQ(app.m_autoSavePeriod, 5);
  EXPECT_FALSE(app.m_autoSaveEnabled);
  EXPECT_FALSE(form->TimerAutoSave->isActive());
  // The period is in minutes and the timer in milliseconds: 5 * 60 * 1000 = 300000. The new
  // interval is set even though auto-save has just been switched off.
  EXPECT_EQ(form->TimerAutoSave->interval(), 300000);
  EXPECT_EQ(app.m_mruCount, 4);
  // The new limit must reach the existing recent-file list too, not just the stored count.
  EXPECT_EQ(form->MruList(2).MaxCount(), 4);
  EXPECT_FALSE(app.m_freeRunInterface);
  EXPECT_EQ(app.m_testDir, "/tests2");
  // Nothing reaches the settings before exit.
  EXPECT_FALSE(platform::Settings(settingsPath).Has(kFormsGeneral, "Autosave Period"));
}

// Edits several fields and then cancels, so each value checked afterwards must still be the one
// from before the dialog.
TEST_F(ShellForms, ProgramOptionsCancelChangesNothing) {
  auto& app = form->app();
  const std::string testDir = app.m_testDir;
  WhenShown([](QDialog& d) {
    auto& f = static_cast<TFormProgramOptions&>(d);
    f.CheckBoxAutosave->setChecked(false);
    f.LMDAutosavePeriod->setValue(1);
    f.EditTestDir->setText("/elsewhere");
    // Index 1 would clear m_graphsBelowSchematics if it were taken over; the check below expects
    // it to stay true.
    f.SetDefaultLayoutIndex(1);
    QTest::mouseClick(f.ButtonCancel, Qt::LeftButton);
  });
  form->ProgramOptionsClick();
  EXPECT_TRUE(app.m_autoSaveEnabled);
  EXPECT_EQ(app.m_autoSavePeriod, 20);
  EXPECT_EQ(app.m_testDir, testDir);
  EXPECT_TRUE(app.m_graphsBelowSchematics);
  EXPECT_TRUE(form->TimerAutoSave->isActive());
  // Still the 20 minutes of the start: 20 * 60 * 1000 = 1200000.
  EXPECT_EQ(form->TimerAutoSave->interval(), 1200000);
}

TEST_F(ShellForms, SavePageWritesExactlyItsFiveValues) {
  auto& app = form->app();
  TFormProgramOptions f(app, form.get());
  // The form is built here and not opened from the menu, so the test fills it from the application
  // itself.
  f.LoadFrom(app);
  f.CheckBoxSaveGraphs->setChecked(true);
  f.SetDefaultLayoutIndex(1);
  f.SetFreeRunIndex(1);
  f.EditTestDir->setText("/my/tests");
  f.EditWizardDir->setText("/my/wizards");
  // The period and the check box below are changed as well, to show that this button leaves them
  // out of the settings.
  f.LMDAutosavePeriod->setValue(3);
  f.CheckBoxEmbedSchematics->setChecked(false);
  QTest::mouseClick(f.LMDSpeedButtonSaveProgramOptions, Qt::LeftButton);
  platform::Settings s(settingsPath);
  // Comparing the whole key list catches any extra value, and the order of the keys counts too.
  EXPECT_EQ(s.Keys(kFormsGeneral),
            (std::vector<std::string>{"Save Graphs With Project", "Graphs Below Schematics",
                                      "Test Dir", "Wizard Dir", "Is Free-Run Mode"}));
  EXPECT_TRUE(s.GetBool(kFormsGeneral, "Save Graphs With Project"));
  // The default passed is true, so a value that was never written could not pass for the expected
  // false.
  EXPECT_FALSE(s.GetBool(kFormsGeneral, "Graphs Below Schematics", true));
  EXPECT_EQ(s.GetString(kFormsGeneral, "Test Dir"), "/my/tests");
  EXPECT_EQ(s.GetString(kFormsGeneral, "Wizard Dir"), "/my/wizards");
  EXPECT_FALSE(s.GetBool(kFormsGeneral, "Is Free-Run Mode", true));
  // The form's values are not the application's until OK.
  EXPECT_NE(app.m_testDir, "/my/tests");
}

TEST_F(ShellForms, TheFolderChooserStartsAtTheFieldAndACancelLeavesIt) {
  TFormProgramOptions f(form->app(), form.get());
  f.EditTestDir->setText("/start/here");
  // Answers are used up in order: the first chooser is cancelled by the nullopt, the second
  // returns "/chosen".
  dialogs.answers = {std::nullopt, std::string("/chosen")};
  QTest::mouseClick(f.ButtonSelectDir, Qt::LeftButton);
  EXPECT_EQ(f.EditTestDir->text(), "/start/here");
  ASSERT_EQ(dialogs.calls.size(), 1u);
  EXPECT_EQ(dialogs.calls[0].kind, "folder");
  EXPECT_EQ(dialogs.calls[0].start, "/start/here");
  f.EditWizardDir->setText("/w");
  QTest::mouseClick(f.ButtonSelectWizardDir, Qt::LeftButton);
  EXPECT_EQ(f.EditWizardDir->text(), "/chosen");
  // The second choice must land in the wizard field alone and leave the test folder as it was.
  EXPECT_EQ(f.EditTestDir->text(), "/start/here");
}

TEST_F(ShellForms, TheNewDialogReportsThePageLastEntered) {
  zantrax::TAddNewForm dialog;
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "New");
  QTabBar* tabs = dialog.PageControl1->tabBar();
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Files");
  EXPECT_EQ(tabs->tabText(1), "Projects");
  // Clicks the tab itself so that the page is entered as a user would enter it; going to page 1
  // and back to 0 shows that the kind follows each change.
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
  EXPECT_EQ(dialog.PageKind(), 1);
  QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
  EXPECT_EQ(dialog.PageKind(), 0);
  EXPECT_EQ(dialog.FileTypeIndex(), 0);
  EXPECT_EQ(dialog.ProjectTypeIndex(), 0);
  dialog.SetProjects({"Circuit", "Amp"});
  // A count of two shows that the list holds just the names given, with no entry left from before.
  EXPECT_EQ(dialog.ComboBoxProject->count(), 2);
}

TEST_F(ShellForms, AboutShowsTheProductAndClosesWithOk) {
  // The checks inside the callback never run if no dialog appears; this flag turns that silence
  // into a failure.
  bool shown = false;
  WhenShown([&shown](QDialog& d) {
    shown = true;
    EXPECT_EQ(d.windowTitle(), "About Zantrax A/D 5");
    auto* label = d.findChild<QLabel*>("ProductName");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Zantrax A/D 5.1.0");
    auto* ok = d.findChild<QPushButton*>("OKButton");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "OK");
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  Item("&About Zantrax A/D Varnholt...")->trigger();
  EXPECT_TRUE(shown);
}

TEST_F(ShellForms, TheSymbolEditorAboutBox) {
  // The box is only constructed, never shown, so its texts must be in place after the constructor.
  zantrax::TAboutBoxGlyfed box;
  EXPECT_EQ(box.windowTitle(), "About Zantrax A/D Symbol Editor");
  EXPECT_EQ(box.ProductName->text(), "Zantrax A/D Symbol Editor");
  EXPECT_EQ(box.Version->text(), "Version 5.0 Pro");
  EXPECT_EQ(box.OKButton->text(), "OK");
}

TEST_F(ShellForms, ContentsOpensTheHelpFile) {
  platform::RecordingHelpSink help;
  platform::SetHelpSink(&help);
  Item("Help Contents...")->trigger();
  // The sink is a local object, so it is unhooked before the assertion below, whose early return
  // would otherwise leave a dangling pointer.
  platform::SetHelpSink(nullptr);
  ASSERT_EQ(help.requests.size(), 1u);
  EXPECT_EQ(help.requests[0].kind, platform::HelpRequest::Kind::Contents);
  EXPECT_EQ(help.requests[0].helpFile, form->app().m_programDir + "Zantrax5.hlp");
}

TEST_F(ShellForms, TheApplicationsFileDialogsGoThroughTheSeam) {
  auto& app = form->app();
  // One queue serves both dialogs: the open call takes the path, and the save call then takes the
  // nullopt, which must come back as no file name.
  dialogs.answers = {std::string("/x/a.txt"), std::nullopt};
  EXPECT_EQ(app.RunOpenDialog("txt", "text files (*.txt)|*.txt"), std::string("/x/a.txt"));
  EXPECT_EQ(app.RunSaveDialog("Text files (*.txt)|*.txt", ".txt", "b.txt", true), std::nullopt);
  ASSERT_EQ(dialogs.calls.size(), 2u);
  EXPECT_EQ(dialogs.calls[0].kind, "open");
  EXPECT_EQ(dialogs.calls[0].request.defaultExtension, "txt");
  EXPECT_EQ(dialogs.calls[1].kind, "save");
  EXPECT_EQ(dialogs.calls[1].request.fileName, "b.txt");
}

TEST_F(ShellForms, InterfaceHelpText) {
  // Pins the text character by character, including the blanks before some line breaks, so any
  // edit to the wording has to be repeated here.
  EXPECT_STREQ(zantrax::kInterfaceHelpText,
               "    Free-run interface customizes the interface for users who prefer using the "
               "interactive run mode \n    This includes instruments and circuit animation.  Run "
               "starts the execution of the free-mode simulator.\n\n    Test interface "
               "customizes the interface for tests.  \n    The instruments are hidden, the go "
               "button (and F5) are used to start the batch of enabled tests.\n");
}

}  // namespace
}  // namespace zxtest

namespace zxtest {
namespace {

// A text window with an editor that counts what it is asked, in a tabbed window of its own.
struct CountingEditor final : zantrax::TextEditor {
  // One line of text to begin with, so that a deletion can be told from a command that did
  // nothing.
  std::vector<std::string> lines{"abc"};
  bool selected = false;
  int cuts = 0, copies = 0, pastes = 0, undos = 0;
  std::vector<std::string> printed;
  std::vector<std::string> Lines() const override { return lines; }
  void SetLines(const std::vector<std::string>& l) override { lines = l; }
  void AddLine(std::string_view t) override { lines.emplace_back(t); }
  void SelectAll() override { selected = true; }
  // Selection is all or nothing here: after SelectAll the whole text goes, without it the call has
  // no effect.
  void ClearSelection() override {
    if (selected) lines.clear();
  }
  void CopyToClipboard() override { ++copies; }
  void CutToClipboard() override { ++cuts; }
  void PasteFromClipboard() override { ++pastes; }
  void Undo() override { ++undos; }
  void Print(std::string_view title) override { printed.emplace_back(title); }
};

// Puts the counting editor behind the text form interface. The caption "Notes" is what the print
// checks expect as title, and the document is only pointed at, not owned.
struct PlainTextForm final : zantrax::TextForm {
  CountingEditor editor;
  zantrax::CTextDoc* document = nullptr;
  zantrax::CWindow* Parent() const override { return nullptr; }
  zantrax::TextEditor& Editor() override { return editor; }
  std::string Caption() const override { return "Notes"; }
  zantrax::CTextDoc* GetDocument() const override { return document; }
  void SetDocument(zantrax::CTextDoc* d) override { document = d; }
  void ActivateForm() override {}
  void DeactivateForm() override {}
  void Destroy() override {}
};

// A tabbed window reduced to the one question that matters here, which form is current; the other
// members return null or false, or do nothing.
struct OneFormWindow final : zantrax::TabbedWindow {
  zantrax::CWindow* form = nullptr;
  zantrax::CWindow* Parent() const override { return nullptr; }
  zantrax::CWindow* CurrentForm() const override { return form; }
  zantrax::CWindow* CurrentPageControl() const override { return nullptr; }
  zantrax::CWindow* CurrentSheet() const override { return nullptr; }
  void SetCurrentSheet(zantrax::CWindow*) override {}
  bool IsClosing() const override { return false; }
  void SetClosing(bool) override {}
  zantrax::TextForm* NewTextSheet(zantrax::CWindow*, std::string_view) override { return nullptr; }
  zantrax::SchematicForm* AddSchematicTab(zantrax::CCktDoc*, std::string_view) override {
    return nullptr;
  }
  void SetSheetCaption(zantrax::CWindow*, std::string_view) override {}
  void ActivateTabSheet(zantrax::CWindow*) override {}
  void CloseSheet(zantrax::CWindow*) override {}
  void ShowSheet(zantrax::CWindow*) override {}
  zantrax::CWindow* ActiveFormOfSheet(zantrax::CWindow*) const override { return nullptr; }
  zantrax::CDocument* DocumentOfForm(zantrax::CWindow*) const override { return nullptr; }
  void ChangeActiveForm(zantrax::CWindow*, zantrax::CWindow*) override {}
  void SetCaption(std::string_view) override {}
};

TEST_F(ShellForms, SetDefaultPlotColorsStoresTheChosenColours) {
  auto& app = form->app();
  const std::uint32_t before = app.m_plotColors[1];
  // Queues the answer for the colour chooser that a click on a colour box opens.
  dialogs.colors = {0x00AA55u};
  WhenShown([](QDialog& d) {
    auto& f = static_cast<zantrax::TDefaultPlotColorsForm&>(d);
    ASSERT_EQ(f.ColorBoxes.size(), 16u);
    QTest::mouseClick(f.ColorBoxes[2], Qt::LeftButton);
    QTest::mouseClick(f.ButtonOK, Qt::LeftButton);
  });
  Item("Set Default Plot Colors...")->trigger();
  EXPECT_EQ(app.m_plotColors[2], 0x00AA55u);
  // The neighbouring entry must keep its colour, which rules out a choice stored one place off.
  EXPECT_EQ(app.m_plotColors[1], before);
  platform::Settings s(settingsPath);
  const std::string colors = "Software\\Tarnwick Software\\Zantrax5\\Settings\\Graph Plot Colors";
  // Stored names count from one while the array counts from zero, so entry 2 is saved as "Color3".
  EXPECT_EQ(s.GetInt(colors, "Color3"), 0x00AA55);
  // All sixteen colours are written, though only one was changed.
  EXPECT_EQ(s.Keys(colors).size(), 16u);

  // Cancelled: nothing changes.
  dialogs.colors = {0x111111u};
  WhenShown([](QDialog& d) {
    auto& f = static_cast<zantrax::TDefaultPlotColorsForm&>(d);
    QTest::mouseClick(f.ColorBoxes[2], Qt::LeftButton);
    QTest::mouseClick(f.ButtonCancel, Qt::LeftButton);
  });
  // Calls the handler directly; the colour is chosen again in the dialog, but Cancel must keep it
  // from the application.
  form->SetDefaultPlotColors2Click();
  EXPECT_EQ(app.m_plotColors[2], 0x00AA55u);
}

TEST_F(ShellForms, ARecentFileEntryOpensItsPath) {
  std::vector<std::string> opened;
  // Replaces the opening of the file with a recorder, so the path need not exist.
  form->openRecentFile = [&opened](const std::string& path) { opened.push_back(path); };
  form->app().AddRecentFile("/p/amp.zpj");
  auto* reopen = form->findChild<QAction*>("ReOpen2");
  ASSERT_NE(reopen, nullptr);
  ASSERT_NE(reopen->menu(), nullptr);
  // Exactly one entry is expected, so the recent list must be empty when the test begins.
  ASSERT_EQ(reopen->menu()->actions().size(), 1);
  reopen->menu()->actions()[0]->trigger();
  EXPECT_EQ(opened, std::vector<std::string>{"/p/amp.zpj"});
}

TEST_F(ShellForms, GenericAndTextCommandsActOnTheActiveTextWindow) {
  auto& app = form->app();
  PlainTextForm text;
  OneFormWindow window;
  window.form = &text;
  // Form and document are linked in both directions and the document joins the active project; the
  // end of the test undoes each of these links by hand.
  auto* doc = new zantrax::CTextDoc;
  doc->SetForm(&text);
  text.SetDocument(doc);
  zantrax::CCircuitProject* project = app.GetWorkspace()->GetActiveProject();
  project->AddTextDoc(doc);
  // The schematic gives up its activation as the text window comes forward.
  ASSERT_NE(app.GetActiveSchematicForm(), nullptr);
  app.GetActiveSchematicForm()->DeactivateForm();
  // Commands find their target through the active project window, whose current form is now the
  // text form.
  app.m_activeProjectForm = &window;

  QTest::mouseClick(form->LMDSpdBtnCut, Qt::LeftButton);
  QTest::mouseClick(form->LMDSpdBtnCopy, Qt::LeftButton);
  QTest::mouseClick(form->LMDSpdBtnPaste, Qt::LeftButton);
  form->RunMenuHandler("Undo2Click");
  EXPECT_EQ(text.editor.cuts, 1);
  EXPECT_EQ(text.editor.copies, 1);
  EXPECT_EQ(text.editor.pastes, 1);
  EXPECT_EQ(text.editor.undos, 1);
  // The tool button prints straight away, with the form's caption as title.
  QTest::mouseClick(form->LMDSpdBtnPrint, Qt::LeftButton);
  EXPECT_EQ(text.editor.printed, std::vector<std::string>{"Notes"});

  // "&Print..." asks the print dialog first.
  dialogs.printAnswer = false;
  form->RunMenuHandler("Print1Click");
  // The declined dialog must leave the count at the one print from the tool button.
  EXPECT_EQ(text.editor.printed.size(), 1u);
  dialogs.printAnswer = true;
  form->RunMenuHandler("Print1Click");
  EXPECT_EQ(text.editor.printed.size(), 2u);
  ASSERT_FALSE(dialogs.calls.empty());
  EXPECT_EQ(dialogs.calls.back().kind, "print");
  EXPECT_EQ(dialogs.calls.back().start, "Notes");

  form->RunMenuHandler("Delete2Click");  // nothing selected
  EXPECT_EQ(text.editor.lines.size(), 1u);
  form->RunMenuHandler("SelectAllClick");
  form->RunMenuHandler("Delete2Click");
  EXPECT_TRUE(text.editor.lines.empty());

  // The text form and its window are locals that die before the main form, so the application must
  // stop pointing at the window. The document is taken out of the project and parted from its form
  // before it is deleted, so neither is left involved with a dead object.
  app.m_activeProjectForm = nullptr;
  project->RemoveTextDoc(doc);
  doc->SetForm(nullptr);
  zantrax::DeleteElement(doc);
}

}  // namespace
}  // namespace zxtest
