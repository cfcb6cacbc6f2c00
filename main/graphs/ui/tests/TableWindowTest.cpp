// The table window offscreen: its grid in both orientations, the settings dialog driven by
// its controls, saving (the bytes, the questions, a folder that refuses the file), printing
// to a PDF file, the clipboard, slot removal and the window's ownership of its document.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QSpinBox>
#include <QHeaderView>
#include <QTableView>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace zxtest {
namespace {

using zantrax::CDocument;
using zantrax::CGraphDoc;
using zantrax::TableWindow;
using zantrax::TQVSignal;
using zantrax::TTableSettingsForm;

// Stands in for the save, print and font dialogs so that no test waits for a user. A test scripts
// the answers through files and pdf beforehand and reads afterwards what the window asked.
class ScriptedTableDialogs final : public zantrax::TableDialogs {
 public:
  // The arguments are recorded before the queue is looked at, so a cancelled call leaves its title
  // too. Extension and file name are joined by a space: "txt" and "*.txt" are kept as "txt *.txt".
  // The last flag is ignored.
  std::optional<std::string> SaveFile(const std::string& title, const std::string& filter,
                                      const std::string& extension,
                                      const std::string& fileName, bool) override {
    titles.push_back(title);
    filters.push_back(filter);
    extensions.push_back(extension + " " + fileName);
    // An empty queue answers as a cancelled dialog does. A test that queues one path therefore
    // cancels a second save without further set-up.
    if (files.empty()) return std::nullopt;
    auto next = files.front();
    files.pop_front();
    return next;
  }
  // Counts the call even when it refuses. An empty pdf path means the user cancelled; otherwise
  // the job is sent to that file, so no printer is needed.
  bool SetUpPrinter(QPrinter& printer) override {
    ++printDialogs;
    if (pdf.empty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  }
  std::optional<QFont> ChooseFont(const QFont&) override { return std::nullopt; }

  std::deque<std::optional<std::string>> files;
  std::vector<std::string> titles, filters, extensions;
  std::string pdf;
  int printDialogs = 0;
};

// The application as the window sees it: it keeps the active document, the digits and the menu
// calls for the tests to check, and ignores the button and simulation calls.
struct DigitsApp final : zantrax::GraphApplication {
  CDocument* ActiveDocument() override { return active; }
  void SetActiveDocument(CDocument* d) override { active = d; }
  zantrax::TabbedWindow* ActiveProjectForm() override { return nullptr; }
  void SetActiveProjectForm(zantrax::TabbedWindow*) override {}
  void UseTableMenu() override { calls.push_back("UseTableMenu"); }
  void UpdateMainMenu() override { calls.push_back("UpdateMainMenu"); }
  void SetSignificantDigits(int d) override { digits = d; }
  void SetButtonDown(std::string_view, bool) override {}
  bool ButtonDown(std::string_view) override { return false; }
  void SetButtonEnabled(std::string_view, bool) override {}
  void SetCheckBox(std::string_view, bool, bool) override {}
  void GoClick() override {}
  void StepClick() override {}
  void PauseClick() override {}
  void ResetClick() override {}
  void GraphEditClick(std::string_view, std::string_view) override {}
  CDocument* active = nullptr;
  // -1 means that no digits were handed over, which the cancel test relies on.
  int digits = -1;
  std::vector<std::string> calls;
};

// Binary mode keeps line ends as they are on disk, so "\r\n" and "\n" stay distinguishable in the
// comparisons. A file that cannot be opened reads as an empty string.
std::string ReadTableFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A shown table window on its own document, with three digits and number format 1, under which
// 1e-3 reads "+1.000m".
class TableWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before the first widget is constructed, so this comes ahead
    // of the window.
    platform::testing::WidgetApp();
    zantrax::CoreContext::Get().Reset();
    // The context holds plain addresses of members of this fixture. TearDown resets it before
    // those members are destroyed.
    zantrax::GraphsUiContext::Get().tableDialogs = &dialogs;
    zantrax::GraphsUiContext::Get().app = &app;
    doc = new CGraphDoc;
    doc->SetGraphType(CGraphDoc::kTable);
    doc->SetTitle("Table1");
    doc->m_sigDigits = 3;
    doc->m_numberFormat = 1;
    window = new TableWindow;
    // The link is made in both directions: the window knows its document, and the document knows
    // the window as its table form and as its form. The ownership test at the end repeats these
    // three calls.
    window->SetDocument(doc);
    doc->SetTableForm(window);
    doc->SetForm(window);
    window->resize(500, 300);
    window->show();
    dir = platform::testing::TempDir();
  }
  void TearDown() override {
    // Deleting the window takes the document with it, so doc is not deleted here. If a test has
    // already deleted the window, the QPointer is null and the delete does nothing.
    delete window.data();
    zantrax::GraphsUiContext::Get().Reset();
    zantrax::CoreContext::Get().Reset();
  }
  // Adds a curve and returns the plot that the document made of it. The index must be plotted
  // first, because later curves are tied to the one remembered in time. The Retain and Release
  // pair holds a reference of the test's own across AddSignal.
  TQVSignal* Plot(const char* title, std::vector<double> values, bool index = false) {
    auto* s = new TQVSignal(title, title);
    for (double v : values) s->AddReal(v);
    s->SetXAxis(index);
    s->IsPrimitive = 1;
    if (!index && time) {
      s->SetIndexSignal(time);
      s->indexname = time->GetFullTitle();
    }
    s->Retain();
    TQVSignal* plot = doc->AddSignal(s, title, index, false, false);
    s->Release();
    if (index) time = plot;
    return plot;
  }
  // Two points in two curves, giving three rows with the heading row: the value 0.5 lands in row
  // 2, column 1 as "+500.000m". FillGrid is called because the curves are added after the window
  // was shown.
  void Load() {
    Plot("time", {0, 1e-3}, true);
    Plot("v(out)", {0, 0.5});
    window->FillGrid();
  }
  // Row and column are those on screen, so after Transpose the same value is found with the two
  // swapped.
  QString Shown(int row, int column) {
    QAbstractItemModel* model = window->m_ctrl->model();
    return model->data(model->index(row, column)).toString();
  }

  ScriptedTableDialogs dialogs;
  DigitsApp app;
  CGraphDoc* doc = nullptr;
  QPointer<TableWindow> window;
  // The index curve, null until Plot is called with index set.
  TQVSignal* time = nullptr;
  std::string dir;
};

TEST_F(TableWindowTest, TheGridShowsHeadingsAndValuesAndTransposingTwiceRestoresIt) {
  Load();
  QAbstractItemModel* model = window->m_ctrl->model();
  EXPECT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->columnCount(), 2);
  EXPECT_EQ(Shown(0, 1), "v(out)");
  EXPECT_EQ(Shown(2, 0), "+1.000m");
  EXPECT_EQ(window->m_ctrl->horizontalHeader()->sectionSize(0), TableWindow::kFirstColumnWidth);
  // The document's 64 pixels, or more for "+500.000m" (TableColumnsTest).
  EXPECT_GE(window->m_ctrl->horizontalHeader()->sectionSize(1), 64);
  window->Transpose();
  EXPECT_TRUE(doc->m_transposed);
  // Three rows by two columns become two by three: the value at (2, 1) moves to (1, 2) and the
  // heading at (0, 1) to (1, 0). The model pointer taken before the first Transpose serves
  // throughout.
  EXPECT_EQ(model->rowCount(), 2);
  EXPECT_EQ(Shown(1, 0), "v(out)");
  EXPECT_EQ(Shown(1, 2), "+500.000m");
  window->Transpose();
  EXPECT_FALSE(doc->m_transposed);
  EXPECT_EQ(Shown(0, 1), "v(out)");
  EXPECT_EQ(Shown(2, 1), "+500.000m");
}

// The same 0.5 is shown in both formats: "+5.000000e-01" with format 0 and six digits, "+500.000m"
// with format 1 and three.
TEST_F(TableWindowTest, TheSettingsDialogRefillsTheCellsAndSetsTheApplicationsDigits) {
  doc->m_numberFormat = 0;
  doc->m_sigDigits = 6;
  Load();
  EXPECT_EQ(Shown(2, 1), "+5.000000e-01");
  bool seen = false;
  // EditSettings does not return until the dialog closes, so the clicks are queued beforehand and
  // run inside the dialog's event loop. A failed ASSERT leaves just the lambda, which is why seen
  // is checked afterwards.
  QTimer::singleShot(0, [&] {
    auto* form = dynamic_cast<TTableSettingsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    seen = true;
    EXPECT_EQ(form->windowTitle(), "Edit Table Settings");
    EXPECT_TRUE(form->RadioScientific->isChecked());
    EXPECT_EQ(form->EditSigDigits->value(), 6);
    QTest::mouseClick(form->RadioEngineering, Qt::LeftButton);
    // With the old 6 selected, the typed 3 replaces it instead of being added beside it.
    form->EditSigDigits->selectAll();
    QTest::keyClicks(form->EditSigDigits, "3");
    QTest::mouseClick(form->ButtonOk, Qt::LeftButton);
  });
  window->EditSettings();
  EXPECT_TRUE(seen);
  EXPECT_EQ(doc->m_numberFormat, 1);
  EXPECT_EQ(doc->m_sigDigits, 3);
  EXPECT_EQ(app.digits, 3) << "new documents start with the digits";
  EXPECT_EQ(Shown(2, 1), "+500.000m");
  EXPECT_EQ(Shown(2, 0), "+1.000m");
}

TEST_F(TableWindowTest, CancellingTheSettingsDialogChangesNothing) {
  Load();
  QTimer::singleShot(0, [&] {
    auto* form = dynamic_cast<TTableSettingsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    // The 7 must reach neither the document, which keeps 3, nor the application, whose digits stay
    // at -1.
    form->EditSigDigits->setValue(7);
    QTest::mouseClick(form->ButtonCancel, Qt::LeftButton);
  });
  window->EditSettings();
  EXPECT_EQ(doc->m_sigDigits, 3);
  EXPECT_EQ(app.digits, -1);
}

TEST_F(TableWindowTest, SavingWritesTheDataTableBytesAndRetitlesTheDocument) {
  Load();
  const std::string path = dir + "/run.txt";
  dialogs.files = {path};
  window->SaveTable(true);
  ASSERT_EQ(dialogs.titles.size(), 1u);
  EXPECT_EQ(dialogs.titles[0], "Save As Table1");
  EXPECT_EQ(dialogs.filters[0], "data table (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_EQ(dialogs.extensions[0], "txt *.txt");
  // Tabs part the columns and "\n" the lines, with none after the last. The values are the texts
  // of the grid, not the raw numbers.
  EXPECT_EQ(ReadTableFile(path), "time\tv(out)\n0.0\t0.0\n+1.000m\t+500.000m");
  EXPECT_EQ(doc->GetTitle(), "run");
  EXPECT_EQ(doc->GetPathName(), path);
  EXPECT_EQ(window->windowTitle(), "run");

  // Transposed, the file is the same; the question about the existing file is asked first.
  window->Transpose();
  const std::string other = dir + "/transposed.txt";
  dialogs.files = {other};
  // The flag chooses between "Save As" and "Save" in the dialog's title. The name after it is
  // already "run", taken from the first file without its extension.
  window->SaveTable(false);
  EXPECT_EQ(dialogs.titles.back(), "Save run");
  EXPECT_EQ(ReadTableFile(other), ReadTableFile(path));
}

TEST_F(TableWindowTest, AnsweringNoToTheOverwriteQuestionLeavesTheFileByteForByte) {
  Load();
  const std::string path = dir + "/kept.txt";
  // The temporary stream closes at the end of this statement, so the old bytes are on disk before
  // the save looks for the file.
  std::ofstream(path, std::ios::binary) << "old\r\nbytes";
  // The answer is scripted before SaveTable, which asks its question before it returns.
  platform::testing::Messages().Script({platform::Answer::No});
  dialogs.files = {path};
  window->SaveTable(true);
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().text,
            "This file already exists.  Continue with save?");
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Warning");
  EXPECT_EQ(ReadTableFile(path), "old\r\nbytes");
  EXPECT_EQ(doc->GetTitle(), "Table1");
  // A cancelled dialog asks nothing and writes nothing.
  window->SaveTable(false);
  EXPECT_EQ(platform::testing::Messages().messages.size(), 1u);
}

TEST_F(TableWindowTest, AFolderThatRefusesTheFileShowsAnErrorAndKeepsPathAndTitle) {
  Load();
  // Root writes into any folder of its own; /proc takes no file from anyone.
  const bool root = geteuid() == 0;
  const std::string locked = root ? std::string("/proc") : dir + "/locked";
  if (!root) {
    std::filesystem::create_directory(locked);
    chmod(locked.c_str(), 0555);
  }
  // A recognisable path set beforehand shows whether the failed save touched it.
  doc->SetPathName("/keep/me.txt");
  dialogs.files = {locked + "/run.txt"};
  window->SaveTable(true);
  // The permissions come back before the first ASSERT, which would leave the test at once and the
  // folder locked.
  if (!root) chmod(locked.c_str(), 0755);
  ASSERT_FALSE(platform::testing::Messages().messages.empty());
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Error");
  EXPECT_NE(platform::testing::Messages().Last().text.find(locked + "/run.txt"), std::string::npos);
  EXPECT_EQ(doc->GetPathName(), "/keep/me.txt");
  EXPECT_EQ(doc->GetTitle(), "Table1");
  EXPECT_FALSE(std::filesystem::exists(locked + "/run.txt"));
}

TEST_F(TableWindowTest, AFileThatCannotBeWrittenShowsAnErrorAndKeepsPathAndTitle) {
  Load();
  doc->SetPathName("/keep/me.txt");
  const std::string missing = dir + "/no/such/folder/run.txt";
  dialogs.files = {missing};
  window->SaveTable(true);
  // Exactly one message: with no file at that path there is no overwrite question, just the error.
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_EQ(platform::testing::Messages().Last().caption, "Error");
  EXPECT_NE(platform::testing::Messages().Last().text.find(missing), std::string::npos);
  EXPECT_EQ(doc->GetPathName(), "/keep/me.txt");
  EXPECT_EQ(doc->GetTitle(), "Table1");
}

TEST_F(TableWindowTest, PrintingToAPdfFileDrawsEveryLineInOneJob) {
  Load();
  // With pdf still empty the dialog refuses, yet the call is counted, hence one dialog and no
  // printed lines.
  window->PrintTable();
  EXPECT_EQ(dialogs.printDialogs, 1);
  EXPECT_TRUE(window->PrintedLines().isEmpty()) << "a cancelled print dialog prints nothing";
  dialogs.pdf = dir + "/table.pdf";
  window->PrintTable();
  ASSERT_EQ(window->PrintedLines().size(), 3);
  EXPECT_EQ(window->PrintedLines()[0], "time\tv(out)");
  const std::string pdf = ReadTableFile(dialogs.pdf);
  ASSERT_GT(pdf.size(), 100u);
  // Searching backwards from position 0 can match at the very start alone, so this tests that the
  // file begins with "%PDF".
  EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
  EXPECT_EQ(window->RichEdit->toPlainText(), "time\tv(out)\n0.0\t0.0\n+1.000m\t+500.000m");
}

TEST_F(TableWindowTest, CopyingPutsTheTableOnTheClipboardAsTextAndAsAnHtmlTable) {
  Load();
  window->CopyToClipboard();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // The plain text equals what SaveTable writes for the same table; the HTML form carries the same
  // cell texts.
  EXPECT_EQ(data->text(), "time\tv(out)\n0.0\t0.0\n+1.000m\t+500.000m");
  EXPECT_TRUE(data->hasHtml());
  EXPECT_NE(data->html().indexOf("<td>+500.000m</td>"), -1);
}

TEST_F(TableWindowTest, DeleteSlotRemovesOneColumnAndAWindowWithoutDocumentShowsOneCell) {
  Load();
  Plot("v(in)", {1, 1});
  window->FillGrid();
  EXPECT_EQ(window->m_ctrl->model()->columnCount(), 3);
  // Slot 1 is "v(out)", so "v(in)" moves up from column 2 to column 1. Slot 5 below lies past the
  // end and changes nothing.
  window->DeleteSlot(1);
  EXPECT_EQ(window->m_ctrl->model()->columnCount(), 2);
  EXPECT_EQ(Shown(0, 1), "v(in)");
  window->DeleteSlot(5);
  EXPECT_EQ(window->m_ctrl->model()->columnCount(), 2);

  TableWindow bare;
  bare.FillGrid();
  EXPECT_EQ(bare.m_ctrl->model()->rowCount(), 1);
  EXPECT_EQ(bare.m_ctrl->model()->columnCount(), 1);
}

TEST_F(TableWindowTest, AppendingLinesShowsTheNewPointsAndActivationUsesTheTableMenu) {
  Load();
  // Load does not keep the curve it plots, so it is looked up by name. Both curves get their third
  // point before AppendLines, which makes the new line complete: the heading and three points are
  // four rows.
  TQVSignal* out = doc->FindSignal("v(out)", 0);
  time->AddReal(2e-3);
  out->AddReal(0.75);
  EXPECT_TRUE(window->AppendLines());
  EXPECT_EQ(window->m_ctrl->model()->rowCount(), 4);
  EXPECT_EQ(Shown(3, 1), "+750.000m");
  window->Activate(true);
  EXPECT_EQ(app.active, doc);
  EXPECT_EQ(app.calls.back(), "UseTableMenu");
  window->Deactivate();
  EXPECT_EQ(app.active, nullptr);
}

TEST_F(TableWindowTest, FixedIndexColumnAndResetColumnWidthApplyAtOnce) {
  Load();
  EXPECT_EQ(window->Grid().fixedSlots, 0);
  EXPECT_EQ(window->Grid().fixedLines, 1);
  // A width set by hand, different from both 64 and 80, makes the reset visible.
  window->m_ctrl->horizontalHeader()->resizeSection(1, 150);
  QTimer::singleShot(0, [&] {
    auto* form = dynamic_cast<TTableSettingsForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->LMDSpinEditColWidth->value(), 64);
    EXPECT_FALSE(form->CheckBoxResetColumnWidth->isChecked());
    QTest::mouseClick(form->CheckBoxFixedIndexColumn, Qt::LeftButton);
    QTest::mouseClick(form->CheckBoxResetColumnWidth, Qt::LeftButton);
    form->LMDSpinEditColWidth->setValue(80);
    QTest::mouseClick(form->ButtonOk, Qt::LeftButton);
  });
  window->EditSettings();
  EXPECT_TRUE(doc->m_fixedIndexColumn);
  EXPECT_EQ(doc->m_defaultColWidth, 80);
  EXPECT_EQ(window->Grid().fixedSlots, 1);
  EXPECT_EQ(window->m_ctrl->horizontalHeader()->sectionSize(1), 80) << "every column reset";
  QAbstractItemModel* model = window->m_ctrl->model();
  // A valid background marks a fixed cell. Row 2 is looked at because row 0 is a fixed line
  // whatever the setting.
  EXPECT_TRUE(model->data(model->index(2, 0), Qt::BackgroundRole).isValid()) << "fixed column";
  EXPECT_FALSE(model->data(model->index(2, 1), Qt::BackgroundRole).isValid());
}

TEST_F(TableWindowTest, TheWindowMakerOpensATableWindowAndHandsItToTheNextRunsDocument) {
  zantrax::GraphWindowOpener opener;
  auto* first = new CGraphDoc;
  first->SetGraphType(CGraphDoc::kTable);
  opener.OpenWindow(*first, CGraphDoc::kTable);
  auto* table = dynamic_cast<TableWindow*>(first->m_tableForm);
  ASSERT_NE(table, nullptr);
  QPointer<TableWindow> watched(table);
  EXPECT_EQ(first->GetForm(), table);
  EXPECT_EQ(table->Document(), first);
  auto* second = new CGraphDoc;
  second->SetGraphType(CGraphDoc::kTable);
  auto* s = new TQVSignal("time", "time");
  s->AddReal(0);
  s->SetXAxis(true);
  second->AddSignal(s, "time");
  opener.ReuseWindow(*first, *second);
  // The first document must let go of the window here, or its Release below would take the window
  // along, as the next test shows for a document still linked.
  EXPECT_EQ(first->m_tableForm, nullptr);
  EXPECT_EQ(second->m_tableForm, table);
  EXPECT_EQ(table->Document(), second);
  EXPECT_EQ(table->CellAt(0, 0), "time") << "refilled from the new document";
  first->Release();
  EXPECT_FALSE(watched.isNull()) << "the old document no longer takes the window";
  delete table;  // takes the second document with it
}

TEST_F(TableWindowTest, ClosingTheWindowDeletesItsDocumentAndADeletedDocumentClosesItsWindow) {
  Load();
  // This destroys the fixture's document too, so doc is stale until it is assigned again. TearDown
  // later finds a null window.
  delete window.data();
  EXPECT_TRUE(window.isNull());
  // The other way round: the document's destruction takes its window.
  doc = new CGraphDoc;
  auto* second = new TableWindow;
  QPointer<TableWindow> watched(second);
  second->SetDocument(doc);
  doc->SetTableForm(second);
  doc->SetForm(second);
  // The pair takes a reference and gives it back, and giving it back destroys the document. The
  // window goes with it, so second must not be deleted here.
  doc->Retain();
  doc->Release();
  EXPECT_TRUE(watched.isNull());
}

}  // namespace
}  // namespace zxtest
