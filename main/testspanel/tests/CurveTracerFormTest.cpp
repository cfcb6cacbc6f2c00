// The curve tracer over a parts database's tests, test files on disk and the fake
// application: finding the tests, opening them, the parameter grid and the form's lifecycle.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QApplication>
#include <QButtonGroup>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "CurveTracerSupport.h"
#include "zantrax/instrument_views/VisOptionControls.h"
#include "zantrax/testspanel/TransistorCurveForm.h"
#include "zantrax/testspanel/TransistorTestSetup.h"

namespace zxtest {
namespace {

// Drives the curve tracer form through its public members and buttons. A test first adds table
// rows and writes the files they name, then opens the form, since showing it is what looks up the
// category's tests, opens the first one's file as a project and fills the parameter grid or the
// subcircuit text. The checks then read the form, the workspace's projects and the recorded
// messages. One form lives at a time, and it goes before the world it works on.
class CurveTracer : public CurveTracerWorld {
 protected:
  // Destroys the previous form before building the next. A plain assignment would construct the
  // new form while the old one still held its test project, and the old one would then close on
  // top of the new one's state. The default argument makes a fresh diode for each call.
  TFormTransistorCurve& Open(int categoryId, BehaviorHandle behavior = MakeDiode()) {
    form.reset();
    form = std::make_unique<TFormTransistorCurve>();
    // These members have to be set before show(), which reads the category and the model to find
    // the tests and fill the view.
    form->m_categoryId = categoryId;
    form->m_editable = true;
    form->m_behavior = behavior.release();
    form->EditPartName->setText("D1");
    form->show();
    return *form;
  }
  std::vector<std::string> MessageTexts() { return Messages().Texts(); }
  void TearDown() override {
    // The form restores the active project as it goes, so the workspace must still exist here. The
    // base class therefore tears down last.
    form.reset();
    CurveTracerWorld::TearDown();
  }
  std::unique_ptr<TFormTransistorCurve> form;
};

// The path is queried from the category upwards. Deeper categories stop at the second level: the
// darlington asks for three paths ending in "analog:bjt", never for "analog". A path of one or two
// levels is followed by the empty category instead.
TEST_F(CurveTracer, EachCategoryDepthQueriesItsOwnPathThenItsAncestors) {
  const struct {
    int category;
    std::vector<std::string> queries;
  } cases[] = {
      {kDarlingtonId, {"analog:bjt:power:darlington", "analog:bjt:power", "analog:bjt"}},
      {kPowerId, {"analog:bjt:power", "analog:bjt"}},
      {kBjtId, {"analog:bjt", ""}},
      {kAnalogId, {"analog", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(testspanel::TestCategoryQueries(c.category), c.queries) << c.category;
}

// Categories match whatever their case, so "Analog:BJT:Power" counts as the form's own. The
// generic row stays out because a three-level path makes no empty query, and "diodes" lies on
// another branch.
TEST_F(CurveTracer, OwnCategoryTestsComeFirstThenTheAncestorsEachInTableOrder) {
  AddTest("generic", "", "g.cpr");
  AddTest("bjt one", "analog:bjt", "b1.cpr");
  AddTest("power one", "Analog:BJT:Power", "p1.cpr");
  AddTest("bjt two", "ANALOG:BJT", "b2.cpr");
  AddTest("power two", "analog:bjt:power", "p2.cpr");
  AddTest("diode", "diodes", "d.cpr");
  Open(kPowerId);
  EXPECT_EQ(form->m_testNames, (std::vector<std::string>{"power one", "power two", "bjt one", "bjt two"}));
  EXPECT_EQ(form->m_testPathnames, (std::vector<std::string>{"p1.cpr", "p2.cpr", "b1.cpr", "b2.cpr"}));
  EXPECT_EQ(form->ComboBoxTests->count(), 4);
  // The combo box selects nothing, although the first test found is already the one in m_testPath.
  EXPECT_EQ(form->ComboBoxTests->currentIndex(), -1);
  EXPECT_EQ(form->m_testPath, "p1.cpr");
  EXPECT_EQ(form->m_categoryPath, "analog:bjt:power");
}

// The row for "bob" would be found as well, or instead, if the name were cut at its quote.
TEST_F(CurveTracer, ACategoryNameWithAQuoteIsFoundLikeAnyOther) {
  file->Category(7, "Bob's");
  file->Relation(kRootId, 7, 2);
  OpenModule();
  AddTest("quoted", "bob's", "q.cpr");
  AddTest("other", "bob", "o.cpr");
  EXPECT_EQ(testspanel::TestCategoryQueries(7), (std::vector<std::string>{"bob's", ""}));
  const std::vector<CurveTracerTest> found = testspanel::FindTestsForCategory(7);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, "quoted");
}

// Three places are tried in order: the path as given, the folder with a slash and the name, and
// the folder with the name joined straight on. Backslashes count as slashes, so "sub\bjt.cpr"
// finds sub/bjt.cpr. With no match the result is empty.
TEST_F(CurveTracer, TheTestFileIsLookedUpAsGivenThenInTheTestsFolder) {
  const std::string asGiven = WriteFile("given/bjt.cpr", "x");
  WriteFile("sub/bjt.cpr", "x");
  WriteFile("tests/bjt.cpr", "x");
  WriteFile("testsx.cpr", "x");
  const struct {
    std::string pathname, testDir, expected;
  } cases[] = {
      {asGiven, dir + "/sub", asGiven},
      {"sub\\bjt.cpr", dir, dir + "/sub/bjt.cpr"},
      {"bjt.cpr", dir + "/tests", dir + "/tests/bjt.cpr"},
      // Right after the folder when it holds no such file.
      {"x.cpr", dir + "/tests", dir + "/testsx.cpr"},
      {"bjt.cpr", dir + "/nowhere", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FindTestFile(c.pathname, c.testDir), c.expected) << c.pathname;
  // The extension is what follows the last dot of the file name, in lower case. "bjt.test.CPR"
  // gives "cpr", while the dot in the folder "/a.b" does not count.
  EXPECT_EQ(TestFileExtension("/a.b/bjt.test.CPR"), "cpr");
  EXPECT_EQ(TestFileExtension("/a.b/noext"), "");
}

// With no test there is no project, so plotting and test setup must leave the application's
// controls alone. Accepting still closes the dialog, but the model keeps its values.
TEST_F(CurveTracer, WithoutTestsTheFormStaysOpenAndNeitherRunsNorStores) {
  Open(kBjtId);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kNoCurveTracerTests});
  EXPECT_EQ(Messages().Last().caption, "Alert");
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(form->m_testProject, nullptr);
  QTest::mouseClick(form->LMDSpeedButtonPlot, Qt::LeftButton);
  QTest::mouseClick(form->LMDSpeedButtonTestSetup, Qt::LeftButton);
  // Puts a new value into the grid by hand, so that a store on accept would have something to
  // write over the 1e-14 checked below.
  form->StringGridParams->setRowCount(1);
  form->StringGridParams->setItem(0, 4, new QTableWidgetItem("5"));
  QTest::mouseClick(form->LMDButtonAccept, Qt::LeftButton);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(form->m_behavior->GetProcessModel()->m_values[0]->m_text, "1e-14");
  EXPECT_EQ(controls.size(), 0u);
}

// Here the lookup does find a row, but the file it names was never written. That gives a different
// message from having no tests at all, and again no project.
TEST_F(CurveTracer, ARowWithoutItsFileSaysSo) {
  AddTest("missing", "analog:bjt", "nothere.cpr");
  Open(kBjtId);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{kCantOpenTestFile});
  EXPECT_EQ(form->m_testProject, nullptr);
}

// Each case ends with an active project carrying the file's path, but only the cpr file is read
// into it. Text before its opening "(CircuitProject" is skipped, giving "2m". The scm file is
// opened as a schematic with an error message, and the txt file is ignored silently, so its "3m"
// never arrives and the maximum stays "0".
TEST_F(CurveTracer, TheExtensionDecidesWhatTheTestFileOpensAs) {
  WriteFile("bjt.test.cpr", "junk before (CircuitProject (prop maxCurr \"2m\"))");
  WriteFile("x.scm", "(schematic)");
  WriteFile("x.txt", "(CircuitProject (prop maxCurr \"3m\"))");
  // The user's project is made active before the form opens, so there is something for the form to
  // save and give back.
  CCircuitProject* before = NewProject("user");
  workspace->SetActiveProject(before, false);
  const struct {
    std::string file;
    std::vector<std::string> messages;
    std::string ampMax;
    bool schematicOpened;
  } cases[] = {
      {"bjt.test.cpr", {}, "2m", false},
      {"x.scm", {kTestMustBeProject}, "0", true},
      {"x.txt", {}, "0", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Rows from the previous case have to go, because the form opens the first test it finds and
    // would take the old file again.
    for (const CurveTracerTest& t : Rows()) testspanel::RemoveTest(t.name);
    AddTest(c.file, "analog:bjt", c.file);
    Messages().Clear();
    app->openedFiles.clear();
    Open(kBjtId);
    EXPECT_EQ(MessageTexts(), c.messages);
    if (!c.messages.empty()) {
      EXPECT_EQ(Messages().Last().caption, "error");
    }
    ASSERT_NE(form->m_testProject, nullptr);
    EXPECT_EQ(form->m_testProject->m_ampMax, c.ampMax);
    EXPECT_EQ(form->m_testProject->GetPathName(), dir + "/" + c.file);
    EXPECT_EQ(form->m_testProject->m_directory, dir + "/");
    EXPECT_EQ(workspace->GetActiveProject(), form->m_testProject);
    bool schematicOpened = false;
    for (const auto& opened : app->openedFiles) schematicOpened |= opened.path == dir + "/x.scm";
    EXPECT_EQ(schematicOpened, c.schematicOpened);
    EXPECT_EQ(form->m_savedProject, before);
    // Destroying the form is what closes the test project and reactivates the saved one, leaving
    // the user's project as the only one.
    form.reset();
    EXPECT_EQ(workspace->GetActiveProject(), before);
    EXPECT_EQ(workspace->GetProjectCount(), 1);
  }
}

// The grid skips entries that are not shown, settable scalars, so a row number is not a parameter
// index: TT sits in row 2 but is parameter 4 of the model. Its last column is empty because the
// model holds no value for it yet, while the column before shows the default 0.
TEST_F(CurveTracer, APrimitiveModelListsItsShownSettableScalarEntriesInsideItsValues) {
  WriteFile("d.cpr", "(CircuitProject )");
  AddTest("diode", "diodes", "d.cpr");
  Open(kDiodesId);
  QTableWidget* grid = form->StringGridParams;
  EXPECT_EQ(grid->horizontalHeaderItem(4)->text(), "New Value");
  ASSERT_EQ(grid->rowCount(), 3);
  const std::vector<std::vector<std::string>> expected = {{"IS", "IS text", "Required", "1e-14", "1e-14"},
                                                          {"N", "N text", "Optional", "1", "1"},
                                                          {"TT", "TT text", "Optional", "0", ""}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Cell(grid, r, c), expected[r][c]) << r << "," << c;
  EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
  EXPECT_TRUE(grid->item(0, 4)->flags() & Qt::ItemIsEditable);
  // A primitive model has no subcircuit text to switch to, so the choice of view is disabled.
  EXPECT_FALSE(form->LMDRadioGroupModelView->Box()->isEnabled());
  EXPECT_FALSE(form->RichEditSubcircuit->isVisible());
  EXPECT_EQ(form->m_primitiveBehavior, form->m_behavior);
}

// The cases run in turn on one model, so each starts from what the last one stored. An "x" in
// either case, or an empty cell, leaves N not given, while "2.5" makes it given with that text.
TEST_F(CurveTracer, StoringTheGridMarksGivenValuesAndMakesMissingOnes) {
  WriteFile("d.cpr", "(CircuitProject )");
  AddTest("diode", "diodes", "d.cpr");
  Open(kDiodesId);
  QTableWidget* grid = form->StringGridParams;
  const struct {
    const char* typed;
    bool given;
    const char* text;
  } cases[] = {{"X", false, nullptr}, {"x", false, nullptr}, {"", false, "x"}, {"2.5", true, "2.5"}};
  CPrimitiveModel* model = form->m_behavior->GetProcessModel();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    grid->item(1, 4)->setText(c.typed);
    grid->item(2, 4)->setText("5n");
    form->StoreParameters();
    // Taken after the store, so the reference stays good even if storing puts another value object
    // in its place.
    const CValue& n = *model->m_values[1];
    EXPECT_EQ(n.m_given, c.given);
    if (c.text) {
      EXPECT_EQ(n.m_text, c.text);
    }
    // TT had no value before the first store, which makes one under index 4 with "5n" read as
    // 5e-9. Later passes find it already there.
    ASSERT_NE(model->m_values[4], nullptr);
    EXPECT_EQ(model->m_values[4]->m_paramIndex, 4);
    EXPECT_TRUE(model->m_values[4]->m_given);
    EXPECT_NEAR(model->m_values[4]->m_real, 5e-9, 1e-20);
  }
  // " x" is no mark: the value reads it as any text.
  grid->item(1, 4)->setText(" x");
  // Clears away what the cases left, so the comparison below shows what this store wrote.
  model->m_values[1]->m_text = "1";
  form->StoreParameters();
  CValue read;
  read.SetText(" x");
  EXPECT_EQ(model->m_values[1]->m_text, read.m_text);
  EXPECT_EQ(model->m_values[1]->m_given, read.m_given);
}

// A plain subcircuit has just its text, so the second view is chosen and the choice is locked. One
// with parameters offers both views, starting with the grid, and the second button brings up the
// text.
TEST_F(CurveTracer, ASubcircuitShowsItsTextAndAParameterisedOneKeepsTheChoice) {
  WriteFile("q.cpr", "(CircuitProject )");
  AddTest("bjt", "analog:bjt", "q.cpr");
  Open(kBjtId, HoldBehavior(new MacroDouble));
  EXPECT_FALSE(form->StringGridParams->isVisible());
  EXPECT_FALSE(form->StringGridParams->isEnabled());
  EXPECT_TRUE(form->RichEditSubcircuit->isVisible());
  EXPECT_EQ(form->RichEditSubcircuit->toPlainText(), ".subckt q1 c b e\n.ends\n");
  EXPECT_EQ(form->LMDRadioGroupModelView->ItemIndex(), 1);
  EXPECT_FALSE(form->LMDRadioGroupModelView->Box()->isEnabled());
  form->RichEditSubcircuit->setPlainText(".subckt q2 c b e\n.ends");
  QTest::mouseClick(form->LMDButtonAccept, Qt::LeftButton);
  // The cast holds because Open was given a MacroDouble. Accepting copies the edited text into the
  // model without adding a final newline.
  EXPECT_EQ(static_cast<MacroDouble*>(form->m_behavior)->m_text, ".subckt q2 c b e\n.ends");

  Open(kBjtId, MakeParamSub());
  EXPECT_TRUE(form->LMDRadioGroupModelView->Box()->isEnabled());
  EXPECT_EQ(form->LMDRadioGroupModelView->ItemIndex(), 0);
  EXPECT_FALSE(form->RichEditSubcircuit->isVisible());
  ASSERT_EQ(form->StringGridParams->rowCount(), 1);
  EXPECT_EQ(Cell(form->StringGridParams, 0, 0), "BF");
  EXPECT_EQ(Cell(form->StringGridParams, 0, 4), "150");
  QAbstractButton* subText = form->LMDRadioGroupModelView->Buttons()->button(1);
  QTest::mouseClick(subText, Qt::LeftButton);
  EXPECT_TRUE(form->RichEditSubcircuit->isVisible());
}

// Hiding is enough to undo what showing did: the mark is cleared, the host is handed a null
// project and the test project is closed, all while the form object still exists.
TEST_F(CurveTracer, WhileShownTheMarkIsSetAndHidingClosesTheTestProject) {
  WriteFile("d.cpr", "(CircuitProject )");
  AddTest("diode", "diodes", "d.cpr");
  CCircuitProject* user = NewProject("user");
  workspace->SetActiveProject(user, false);
  std::vector<CCircuitProject*> held;
  // The hook refers to a local list, so the form has to be destroyed before this test returns,
  // which the reset near the end takes care of.
  CurveTracerHost::Get().setProject = [&](CCircuitProject* p) { held.push_back(p); };
  Open(kDiodesId);
  EXPECT_EQ(marks, std::vector<bool>{true});
  CCircuitProject* test = form->m_testProject;
  ASSERT_NE(test, nullptr);
  EXPECT_EQ(held.back(), test);
  EXPECT_EQ(workspace->GetActiveProject(), test);
  form->hide();
  EXPECT_EQ(marks, (std::vector<bool>{true, false}));
  EXPECT_EQ(form->m_testProject, nullptr);
  EXPECT_EQ(held.back(), nullptr);
  // The project is closed by now, so the kept pointer serves just as a key to look for and must
  // not be followed.
  EXPECT_FALSE(workspace->HasProject(test));
  EXPECT_EQ(workspace->GetProjectCount(), 1);
  form.reset();
  EXPECT_EQ(workspace->GetActiveProject(), user);
}

// The form is built by hand because Open shows it at once, and the create mode has to be set
// before that for the button to get its caption.
TEST_F(CurveTracer, CreatePartModeNamesTheButtonAndCancelCreatesNothing) {
  WriteFile("d.cpr", "(CircuitProject )");
  AddTest("diode", "diodes", "d.cpr");
  form = std::make_unique<TFormTransistorCurve>();
  form->m_categoryId = kDiodesId;
  form->m_createPart = true;
  form->m_behavior = MakeDiode().release();
  form->show();
  EXPECT_EQ(form->LMDButtonAccept->text(), "Create Part");
  QTest::mouseClick(form->LMDButtonCancel, Qt::LeftButton);
  EXPECT_EQ(form->result(), QDialog::Rejected);
  EXPECT_FALSE(form->m_partCreated);
  // The same form is shown again after the cancel, so the flag seen below comes from the accept
  // alone.
  form->show();
  QTest::mouseClick(form->LMDButtonAccept, Qt::LeftButton);
  EXPECT_TRUE(form->m_partCreated);
}

// The fourth AddTest argument is the device under test, which ends up in m_dutName when its test
// is opened.
TEST_F(CurveTracer, ChoosingAnotherTestOpensItsFileAndDevice) {
  WriteFile("first.cpr", "(CircuitProject (prop maxCurr \"1m\"))");
  WriteFile("second.cpr", "(CircuitProject (prop maxCurr \"2m\"))");
  AddTest("first", "diodes", "first.cpr", "D1");
  AddTest("second", "diodes", "second.cpr", "D2");
  Open(kDiodesId);
  CCircuitProject* first = form->m_testProject;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->m_ampMax, "1m");
  form->ComboBoxTests->setCurrentIndex(1);
  // Changing the index from code does not emit activated, the signal Qt keeps for a user's choice,
  // so the test emits it itself.
  form->ComboBoxTests->activated(1);
  ASSERT_NE(form->m_testProject, nullptr);
  // The first test's project is closed: the second one is the only project.
  EXPECT_EQ(workspace->GetProjectCount(), 1);
  // The new project is known by its "2m", not by comparing pointers: the first one is closed, and
  // its address could be used again.
  EXPECT_EQ(form->m_testProject->m_ampMax, "2m");
  EXPECT_EQ(form->m_dutName, "D2");
  EXPECT_EQ(workspace->GetActiveProject(), form->m_testProject);
  // Still three rows: opening another test does not add the parameters a second time.
  EXPECT_EQ(form->StringGridParams->rowCount(), 3);
}

// Range values show three decimals with a blank where a minus would stand, so 2 reads " 2.000" and
// the negative start reads "-0.001". Step counts are plain integers.
TEST_F(CurveTracer, TheTestSetUpShowsTheRangesAndReadsThemBack) {
  WriteFile("d.cpr", "(CircuitProject )");
  AddTest("diode", "diodes", "d.cpr");
  Open(kDiodesId);
  // Queued before the click because that call does not return until the modal dialog closes. The
  // dialog's own event loop runs this function, which edits the fields and presses Ok to let the
  // call finish.
  QTimer::singleShot(0, [] {
    auto* setup = dynamic_cast<TFormTransistorTestSetup*>(QApplication::activeModalWidget());
    ASSERT_NE(setup, nullptr);
    EXPECT_EQ(setup->windowTitle(), "Setup Transistor Tests");
    const std::vector<std::pair<QLineEdit*, const char*>> shown = {
        {setup->EditStartIb, "-0.001"}, {setup->EditEndIb, " 0.001"}, {setup->EditStepsIb, "0"},
        {setup->EditStartVc, " 2.000"}, {setup->EditEndVc, " 5.000"}, {setup->EditStepsVc, "5"}};
    for (const auto& [edit, text] : shown) EXPECT_EQ(edit->text(), text);
    setup->EditStartIb->setText("-0.5");
    setup->EditEndIb->setText("0.25");
    setup->EditStepsIb->setText("3");
    setup->EditStartVc->setText("1");
    setup->EditEndVc->setText("12");
    setup->EditStepsVc->setText("7");
    QTest::mouseClick(setup->LMDButtonAccept, Qt::LeftButton);
  });
  // The handler is called directly, since its button is not visible and cannot take a mouse click.
  form->LMDButtonSetupGraphClick();
  EXPECT_DOUBLE_EQ(form->m_ibStart, -0.5);
  EXPECT_DOUBLE_EQ(form->m_ibStop, 0.25);
  EXPECT_EQ(form->m_ibSteps, 3);
  EXPECT_DOUBLE_EQ(form->m_vcStart, 1.0);
  EXPECT_DOUBLE_EQ(form->m_vcStop, 12.0);
  EXPECT_EQ(form->m_vcSteps, 7);
  EXPECT_FALSE(form->LMDButtonSetupGraph->isVisible());
}

}  // namespace
}  // namespace zxtest
