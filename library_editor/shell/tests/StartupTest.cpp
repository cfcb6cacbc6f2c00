// Start-up and shut-down of the library editor in the test program: the first start on the
// starter, the prompt when no database is named, the settings and the error log at exit, the
// command line and the idle turn.
#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontInfo>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

#include "KettrinAppFixture.h"
#include "common/PartsRecordSets.h"
#include "kettrin/KettrinContext.h"
#include "platform/Database.h"
#include "skemora/ModelContext.h"

namespace kettrin_test {
namespace {

using platform::testing::Messages;

// Runs a whole CKettrinApp through start, exit and idle turns and judges it by what it leaves
// behind: the settings in Profile(), the files under root, the recorded messages and the recorded
// file requests. Settings meant to steer a start are written before Start(), and hooks such as
// fonts are also set before it. Tests about exit then call ExitInstance() or close the window and
// read the settings or files afterwards. The app object outlives its own exit, so it can still be
// questioned until app.reset() destroys it. The idle tests put a view in the work area and watch
// which turns reach it.
TEST_F(KettrinAppTest, FirstStartMakesTheDatabaseFromTheStarterAndOpensItWithoutAPrompt) {
  kettrin::CKettrinApp& a = Start();
  // The streamed text is evaluated only when the expectation fails, so front() does not run on an
  // empty list.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  ASSERT_TRUE(fs::exists(database));
  // Compared after the app has opened the copy, so the open itself must not change a byte of it
  // either.
  EXPECT_EQ(ReadWhole(database), ReadWhole(root / "program" / "Parts_starter.mdb"));
  ASSERT_NE(a.GetDatabase(), nullptr);
  EXPECT_EQ(a.GetDatabase()->Path(), database.string());
  EXPECT_FALSE(a.GetDatabase()->IsReadOnly());
  EXPECT_EQ(a.GetDatabasePath(), database.string());
  EXPECT_EQ(Profile().GetString(kDb, "fileName"), database.string());
  // Compares pointers, not paths: the record sets must share the app's one open database, not open
  // the same file again.
  for (common::CRecordSetBase* set : a.Sets().All())
    EXPECT_EQ(set->GetDatabase(), a.GetDatabase()) << set->GetClassName();
  // An exact count, so adding or dropping a record set fails here until the number is changed with
  // it.
  EXPECT_EQ(a.Sets().All().size(), 54u);
  ASSERT_NE(a.MainWindow(), nullptr);
  EXPECT_TRUE(a.MainWindow()->isVisible());
  EXPECT_EQ(a.MainWindow()->windowTitle(), "Zantrax A/D v5 Database Editor");
  EXPECT_EQ(a.MainWindow()->centralWidget(), a.WorkArea());
  EXPECT_TRUE(a.WorkArea()->subWindowList().isEmpty());
  EXPECT_EQ(kettrin::KettrinContext::Get().archiveFormatVersion, 144);
  EXPECT_EQ(skemora::Context().fileVersionRead, 144);
  EXPECT_EQ(skemora::Context().fileVersionWritten, 144);
  EXPECT_TRUE(kettrin::KettrinContext::Get().messageBoxes);
}

TEST_F(KettrinAppTest, ClosingTheWindowSavesTheSettingsButNotTheDatabasePath) {
  kettrin::CKettrinApp& a = Start();
  // What exit writes replaces this; the database path is written by opens only.
  Profile().SetString(kDb, "fileName", "kept by exit");
  // Four different marks, in the order title, manufacturer, category, keyword, so that two filters
  // saved under each other's keys would show.
  a.filters = {"t", "m", "c", "k"};
  // Closing the window must lead to the full exit by itself and at once: no event loop runs
  // between this line and the checks.
  a.MainWindow()->close();
  EXPECT_TRUE(a.HasExited());
  EXPECT_EQ(a.GetDatabase(), nullptr);
  // The record sets live on after the exit, so each must have let go of the database that is now
  // gone.
  for (common::CRecordSetBase* set : a.Sets().All()) EXPECT_EQ(set->GetDatabase(), nullptr);
  const platform::Settings p = Profile();
  EXPECT_EQ(p.GetString(kDb, "fileName"), "kept by exit");
  EXPECT_EQ(p.GetString(kFiles, "FILTER_TITLE"), "t");
  EXPECT_EQ(p.GetString(kFiles, "FILTER_MFR"), "m");
  EXPECT_EQ(p.GetString(kFiles, "FILTER_CAT"), "c");
  EXPECT_EQ(p.GetString(kFiles, "FILTER_KEYWORD"), "k");
  EXPECT_EQ(p.GetString(kFiles, "Man_File"), "spiceDat.dat");
  EXPECT_EQ(p.GetString(kFiles, "Data Path"), env.dataFolder);
  EXPECT_EQ(p.GetString(kFiles, "Symbol Path"), "symbols");
  EXPECT_EQ(p.GetString(kFiles, "Process Path"), "processes");
  EXPECT_EQ(p.GetString(kFiles, "Model Path"), "models");
  EXPECT_EQ(p.GetString(kFiles, "Parts Path"), "parts");
  EXPECT_EQ(p.GetInt(kFont, "POINT SIZE"), 200);
}

TEST_F(KettrinAppTest, FirstRunTakesEveryDefaultAndAsksForTwentyPointArial) {
  std::vector<std::string> asked;
  fonts = [&](const std::string& family) {
    asked.push_back(family);
    return true;
  };
  kettrin::CKettrinApp& a = Start();
  // The outer parentheses keep the commas of the type and the braces from splitting the macro's
  // arguments.
  EXPECT_EQ(a.filters, (std::array<std::string, 4>{"", "", "", ""}));
  EXPECT_EQ(a.manufacturerFile, "spiceDat.dat");
  EXPECT_EQ(a.dataPath, env.dataFolder);
  EXPECT_EQ(a.partsPath, "parts");
  EXPECT_EQ(a.symbolPath, "symbols");
  EXPECT_EQ(a.processPath, "processes");
  EXPECT_EQ(a.modelPath, "models");
  EXPECT_EQ(a.fontFace, "Arial");
  // Sizes are kept in tenths of a point: 200 here becomes the 20.0 point font checked below.
  EXPECT_EQ(a.pointSize, 200);
  // Comparing the whole list also proves that the face check was asked just once.
  ASSERT_EQ(asked, std::vector<std::string>{"Arial"});
  ASSERT_NE(a.DisplayFont(), nullptr);
  EXPECT_EQ(a.DisplayFont()->family(), "Arial");
  EXPECT_DOUBLE_EQ(a.DisplayFont()->pointSizeF(), 20.0);
  EXPECT_EQ(a.deviceEditorStyle, 1);
  EXPECT_TRUE(a.importConversion);
  EXPECT_EQ(a.libraryFileMode, 0x8000);
}

TEST_F(KettrinAppTest, AnEmptySavedTitleFilterReplacesTheStartUpOne) {
  Profile().SetString(kFiles, "FILTER_TITLE", "");
  Profile().SetString(kFiles, "FILTER_CAT", "Diodes");
  kettrin::CKettrinApp& a = Start();
  EXPECT_EQ(a.filters[0], "");
  // Slot 2 is the category, the same order in which exit saves the four filters.
  EXPECT_EQ(a.filters[2], "Diodes");
}

TEST_F(KettrinAppTest, AnUnknownFontFaceSaysSoAndExitSavesTheFamilyReallyUsed) {
  Profile().SetString(kFont, "FONT", "NoSuchFace");
  Profile().SetInt(kFont, "POINT SIZE", 90);
  kettrin::CKettrinApp& a = Start();
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Create Font failed (tried Arial).  Choose a Font by selecting "
                                     "Choose Font from the Edit menu"});
  ASSERT_NE(a.DisplayFont(), nullptr);
  // The fallback font has its own size of 12 points; the saved 90, which would be 9 points, is not
  // applied to it.
  EXPECT_EQ(a.DisplayFont()->pointSize(), 12);
  // QFontInfo gives the family Qt matched on this machine, while QFont::family() only repeats the
  // name asked for. The expected value therefore differs between machines and has to be worked out
  // here.
  const std::string real = QFontInfo(*a.DisplayFont()).family().toStdString();
  a.ExitInstance();
  EXPECT_EQ(Profile().GetString(kFont, "FONT"), real);
  EXPECT_NE(real, "NoSuchFace");
  // The user's size outlives the failed face: exit writes back 90, not the 120 that would match
  // the 12 point fallback.
  EXPECT_EQ(Profile().GetInt(kFont, "POINT SIZE"), 90);
}

// The program's own face check, not the fixture's: a face the machine lacks but Qt stands
// another in for (as fontconfig stands a metric-compatible face in for Arial) starts without a
// word, the first start's Arial among them; a face nothing stands in for still says so.
TEST_F(KettrinAppTest, AFaceQtStandsAnotherInForStartsWithoutTheFontMessage) {
  const QString present = QFontInfo(QFont()).family();
  struct Case {
    const char* face;  // null: the first start's default
    bool substituted;
    bool failed;
  };
  for (const Case c : {Case{nullptr, true, false}, Case{"ZX Stand-in Face", true, false},
                       Case{"ZX Face Nobody Has", false, true}}) {
    const QString face = c.face ? QString(c.face) : QStringLiteral("Arial");
    SCOPED_TRACE(face.toStdString());
    if (c.substituted) QFont::insertSubstitution(face, present);
    // Each round must begin as a first start, so the settings and the database of the round before
    // are removed. Both removals accept a path that does not exist, which matters in the first
    // round.
    fs::remove_all(root / "config");
    fs::create_directories(root / "config");
    fs::remove(database);
    if (c.face) Profile().SetString(kFont, "FONT", c.face);
    Messages().Clear();
    // Built here from env instead of through Start(), so that the program's own face check
    // decides.
    app = std::make_unique<kettrin::CKettrinApp>(env);
    app->InitInstance({});
    if (c.failed) {
      EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kettrin::kFontFailedMessage});
    } else {
      EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
      ASSERT_NE(app->DisplayFont(), nullptr);
      // family() is the name asked for, so it stays the missing face although Qt draws with
      // another.
      EXPECT_EQ(app->DisplayFont()->family(), face);
      EXPECT_DOUBLE_EQ(app->DisplayFont()->pointSizeF(), 20.0);
    }
    // The app goes before the next round deletes its files. The substitution table belongs to the
    // whole process, so an entry left in it would reach later tests.
    app.reset();
    QFont::removeSubstitutions(face);
  }
}

TEST_F(KettrinAppTest, WithNoDisplayFontExitLeavesTheFaceAndStillWritesTheSize) {
  Profile().SetString(kFont, "FONT", "NoSuchFace");
  // Refuses whatever family it is asked about, so no font is made at all, unlike the unknown face
  // above, which still ended with a 12 point one.
  fonts = [](const std::string&) { return false; };
  kettrin::CKettrinApp& a = Start();
  EXPECT_EQ(a.DisplayFont(), nullptr);
  // With the key removed after the start, a 200 found later can only have been written by exit;
  // the default of -1 below would show a key still missing.
  Profile().Remove(kFont, "POINT SIZE");
  a.ExitInstance();
  EXPECT_EQ(Profile().GetString(kFont, "FONT"), "NoSuchFace");
  EXPECT_EQ(Profile().GetInt(kFont, "POINT SIZE", -1), 200);
}

TEST_F(KettrinAppTest, AnEmptyDatabasePathAsksToLocateItAndACancelLeavesNoDatabase) {
  // A saved but empty path is not the same as no saved path: the latter gets a copy of the
  // starter, this one a prompt.
  Profile().SetString(kDb, "fileName", "");
  kettrin::CKettrinApp& a = Start();
  ASSERT_FALSE(Messages().messages.empty());
  EXPECT_EQ(Messages().messages.front().text,
            "You must now locate the parts database.  Please OK this dialog, then use the Open "
            "File dialog that will appear next to locate the parts database (parts.mdb).");
  // Nothing was queued in chosen, so the file request ends as a cancel.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].filter, "database (*.mdb);;All Files (*)");
  EXPECT_EQ(requests[0].defaultExtension, "mdb");
  EXPECT_EQ(requests[0].initialName, "");
  EXPECT_FALSE(fs::exists(database));  // no open and no copy was tried
  EXPECT_EQ(a.GetDatabase(), nullptr);
  for (common::CRecordSetBase* set : a.Sets().All()) EXPECT_EQ(set->GetDatabase(), nullptr);
  EXPECT_TRUE(a.MainWindow()->isVisible());
  EXPECT_TRUE(kettrin::KettrinContext::Get().modelTypes.Empty());
}

TEST_F(KettrinAppTest, APathThatCannotBeOpenedAsksToLocateTheDatabaseAndOpensTheOneChosen) {
  const fs::path text = root / "notes.mdb";
  // The file exists but is no database, which leads to the prompt and not to the starter copy made
  // for a missing file. The unnamed stream closes at the end of the statement, so the text is on
  // disk before the start.
  std::ofstream(text) << "not a database\n";
  Profile().SetString(kDb, "fileName", text.string());
  chosen.push_back((root / "program" / "Parts_starter.mdb").string());
  kettrin::CKettrinApp& a = Start();
  ASSERT_FALSE(Messages().messages.empty());
  // rfind with position 0 can match only at the beginning, so this is a "starts with" test.
  EXPECT_EQ(Messages().messages.front().text.rfind("You must now locate the parts database.", 0), 0u);
  ASSERT_EQ(requests.size(), 1u);
  ASSERT_NE(a.GetDatabase(), nullptr);
  EXPECT_EQ(Profile().GetString(kDb, "fileName"), (root / "program" / "Parts_starter.mdb").string());
  // The rejected file belongs to the user and must not be overwritten by a starter copy.
  EXPECT_EQ(ReadWhole(text), "not a database\n");
}

TEST_F(KettrinAppTest, AStarterCopyThatCannotBeMadeSaysSoAndOpensTheStarterReadOnly) {
  // The parent folder is missing and the start does not create it, so the copy has to fail.
  const fs::path target = root / "no such folder" / "Parts_final.mdb";
  Profile().SetString(kDb, "fileName", target.string());
  const fs::path starter = root / "program" / "Parts_starter.mdb";
  // Taken before the start and compared after the exit, so a write during opening, use or closing
  // would show.
  const std::string before = ReadWhole(starter);
  kettrin::CKettrinApp& a = Start();
  ASSERT_EQ(Messages().messages.size(), 1u) << ::testing::PrintToString(Messages().Texts());
  EXPECT_EQ(Messages().Last().text.rfind("The starter parts database could not be copied to " +
                                             target.string() + ": ", 0),
            0u)
      << Messages().Last().text;
  ASSERT_NE(a.GetDatabase(), nullptr);
  EXPECT_TRUE(a.GetDatabase()->IsReadOnly());
  EXPECT_EQ(a.GetDatabase()->Path(), starter.string());
  // The next start tries the copy again.
  EXPECT_EQ(Profile().GetString(kDb, "fileName"), target.string());
  a.ExitInstance();
  EXPECT_EQ(ReadWhole(starter), before);
}

TEST_F(KettrinAppTest, AnEmptyErrorLogWritesNoFileAndLoggedLinesEndInCarriageReturnLineFeed) {
  {
    Start().ExitInstance();
    EXPECT_FALSE(fs::exists(fs::path(env.errorLogFolder) / "zxerrors.txt"));
  }
  app.reset();
  kettrin::CKettrinApp& a = Start();
  kettrin::KettrinContext::Get().LogError("first line");
  kettrin::KettrinContext::Get().LogError("second line");
  a.ExitInstance();
  EXPECT_EQ(ReadWhole(fs::path(env.errorLogFolder) / "zxerrors.txt"), "first line\r\nsecond line\r\n");
  // The log belongs in env.errorLogFolder, not the current folder. An unrelated zxerrors.txt may
  // already lie there, so only one with these very lines counts, and it is read only if it exists.
  EXPECT_FALSE(fs::exists(fs::current_path() / "zxerrors.txt") &&
               ReadWhole(fs::current_path() / "zxerrors.txt") == "first line\r\nsecond line\r\n");
}

TEST_F(KettrinAppTest, TheCommandLineIsShownAfterTheWindowAndHandedToThePatchStep) {
  // Make() gives an app that has not started yet, so the patch hook can be set before InitInstance
  // uses it.
  Make();
  std::vector<std::string> patched;
  bool shownFirst = false;
  app->applyPatchFile = [&](const std::string& path) {
    patched.push_back(path);
    // Visibility is noted at the moment of the call; after InitInstance the window would be
    // visible whatever the order had been.
    shownFirst = app->MainWindow()->isVisible();
  };
  app->InitInstance("x.pat");
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"x.pat"});
  EXPECT_EQ(patched, std::vector<std::string>{"x.pat"});
  EXPECT_TRUE(shownFirst);
}

// A view that takes idle turns: answers true for its first turns.
class IdleView : public QWidget, public kettrin::SymbolIdleClient {
 public:
  explicit IdleView(int wanted) : wanted_(wanted) {}
  bool OnIdle(int count) override {
    counts.push_back(count);
    // The turn is recorded before it is counted, so wanted_ = 3 answers true, true, false.
    const bool more = static_cast<int>(counts.size()) < wanted_;
    if (!more && done) done();
    return more;
  }
  std::vector<int> counts;
  std::function<void()> done;

 private:
  int wanted_;
};

TEST_F(KettrinAppTest, TheActiveSymbolViewGetsIdleTurnsWhileItAsksForThem) {
  kettrin::CKettrinApp& a = Start();
  auto* view = new IdleView(3);
  QMdiSubWindow* sub = a.WorkArea()->addSubWindow(view);
  sub->show();
  a.WorkArea()->setActiveSubWindow(sub);
  ASSERT_EQ(a.WorkArea()->activeSubWindow(), sub);
  QEventLoop loop;
  // The zero timer lets the view's last turn return its false before the loop quits.
  view->done = [&] { QTimer::singleShot(0, &loop, &QEventLoop::quit); };
  // Turns taken while the window was being shown would use up part of the three, since OnIdle
  // measures by the size of this list.
  view->counts.clear();
  loop.exec();
  // The loop gave turns until the view said no; the count goes up while it says yes.
  ASSERT_GE(view->counts.size(), 3u);
  // Further turns may come before the quit takes effect, so only the first three are compared.
  EXPECT_EQ(std::vector<int>(view->counts.begin(), view->counts.begin() + 3), (std::vector<int>{0, 1, 2}));
}

TEST_F(KettrinAppTest, NoWindowOrAnotherViewGetsNoIdleTurn) {
  kettrin::CKettrinApp& a = Start();
  EXPECT_FALSE(a.OnIdle(0));
  QMdiSubWindow* sub = a.WorkArea()->addSubWindow(new QWidget);
  sub->show();
  // A plain QWidget is active but is no SymbolIdleClient, so the turn is refused just as with no
  // window.
  a.WorkArea()->setActiveSubWindow(sub);
  EXPECT_FALSE(a.OnIdle(0));
  auto* view = new IdleView(5);
  QMdiSubWindow* symbol = a.WorkArea()->addSubWindow(view);
  symbol->show();
  a.WorkArea()->setActiveSubWindow(symbol);
  EXPECT_TRUE(a.OnIdle(7));
  ASSERT_FALSE(view->counts.empty());
  // The count passes through unchanged; back() ignores turns the view may have had earlier.
  EXPECT_EQ(view->counts.back(), 7);
}

}  // namespace
}  // namespace kettrin_test
