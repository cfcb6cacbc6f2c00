// The document rows on shown controls: choosing the circuit the module addresses, the title,
// read-only circuits, a circuit moved to a new window, the print and create verbs, and saving
// the circuit and its deck through the save questions.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "HostedControlSupport.h"
#include "NetlistCircuits.h"
#include "platform/Files.h"
#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/ModelContext.h"
#include "skemora/connectivity/NetlistDialogs.h"
#include "skemora/testing/ResultCircuits.h"

namespace skemora {
namespace {

using platform::automation::CallResult;
using platform::automation::Variant;
using platform::testing::Messages;
using testing::RecordingHost;

// The cast picks Variant's 16-bit integer form, the type the control's flags travel in. Expected
// results are built the same way, so the comparison is between like variants. The tests pass 0 and
// 1, well inside the range.
Variant I2(int v) { return Variant(static_cast<std::int16_t>(v)); }
Variant Text(const std::string& v) { return Variant(v); }

// Answers the deck format and the file; records the questions.
class ScriptedSaveDialogs final : public NetlistDialogs {
 public:
  // Installs itself for its own lifetime and keeps the dialogs it displaced, which the destructor
  // puts back. Nested instances must therefore end in reverse order, as locals do.
  ScriptedSaveDialogs() { previous_ = SetNetlistDialogs(this); }
  ~ScriptedSaveDialogs() override { SetNetlistDialogs(previous_); }
  std::optional<std::string> AskPartName(const std::string&) override { return std::nullopt; }
  // The question is recorded before it is answered, so a cancelled save can still be checked. An
  // unset path stands for Cancel, which is the state a new instance starts in.
  std::optional<std::string> AskSaveFile(const SaveFileQuestion& question) override {
    questions.push_back(question);
    return path;
  }
  std::optional<int> AskDeckFormat() override {
    ++formats;
    return format;
  }
  std::optional<std::string> path;
  std::optional<int> format = 0;
  std::vector<SaveFileQuestion> questions;
  int formats = 0;

 private:
  NetlistDialogs* previous_;
};

// Read-only for its owner, and immutable where the owner may write anyway (the superuser);
// false when neither stops a write.
bool LockFolder(const std::string& folder, bool lock) {
  // Without write permission on the folder, no entry can be created, renamed or removed in it. A
  // file already there can still be written in place, so a test that expects a failed save relies
  // on the save needing a new entry in the folder.
  chmod(folder.c_str(), lock ? 0555 : 0755);
  if (const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY); fd >= 0) {
    int flags = 0;
    // Reads the flags first so that the other ones survive the change. A file system without such
    // flags fails here and the step is passed over. The result of setting them is not looked at,
    // because the probe below decides whether the lock holds.
    if (ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags = lock ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ioctl(fd, FS_IOC_SETFLAGS, &flags);
    }
    close(fd);
  }
  if (!lock) return true;
  const std::string probe = folder + "/probe";
  // Tries the write itself instead of inferring the answer from modes and flags: if the file can't
  // be created, the lock works.
  const int fd = open(probe.c_str(), O_WRONLY | O_CREAT, 0644);
  if (fd < 0) return true;
  close(fd);
  unlink(probe.c_str());
  // The lock had no effect, so whatever part of it was applied is taken back before reporting
  // false. The nested call has lock false and returns before the probe, so it goes one level deep.
  LockFolder(folder, false);
  return false;
}

class ControlDocumentRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::QtApp();
    // Has to come before InitInstance, so that whatever start-up looks up under the XDG
    // configuration folder is found in the test's temporary folder and not in the user's own.
    setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
    ASSERT_TRUE(App().InitInstance("/opt/zx"));
    dir_ = platform::testing::TempDir();
    ctrl = testing::ShownControl();
    // A fatal failure in SetUp keeps the test body from running, which is why the tests use
    // ownDocument without checking it again.
    ASSERT_NE(ctrl->ownDocument, nullptr);
  }
  // The message list is shared by the whole process. Clearing it lets the next test compare it as
  // a whole.
  void TearDown() override { Messages().Clear(); }
  // Calls a method by name, as a host would, and reports a failed call under that name. It uses
  // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value; the
  // test goes on with whatever value came back.
  static Variant Value(Cskemora_testCtrl& c, const char* name, std::vector<Variant> args = {}) {
    const CallResult r = c.InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name;
    return r.value;
  }
  Variant Value(const char* name, std::vector<Variant> args = {}) {
    return Value(*ctrl, name, std::move(args));
  }
  // Null when the document's view is of another class, so callers check the result.
  static CCircuitView* ViewOf(Cskemora_testCtrl& c) {
    return dynamic_cast<CCircuitView*>(c.ownDocument->GetCktView());
  }
  std::string dir_;
  std::unique_ptr<Cskemora_testCtrl> ctrl;
};

TEST_F(ControlDocumentRowsTest, SelectCircuitTakesTheLaterFrameOfTheTitleAndElseKeepsTheDocument) {
  auto later = testing::ShownControl();
  ctrl->ownDocument->SetTitle("Amp");
  later->ownDocument->SetTitle("Amp");
  // With no current document, the one found below can only have come from the title search. Both
  // circuits are called "Amp", and the call goes through the earlier control, yet the later one
  // must win.
  Context().currentDocument = nullptr;
  Value("SelectCircuit", {Text("Amp")});
  EXPECT_EQ(Context().currentDocument, later->ownDocument);
  EXPECT_EQ(Controls().currentControl, later.get());
  EXPECT_EQ(Hosting().currentFrame, later->GetFrame());

  // No exact match: the current document stays, and its control becomes current.
  for (const char* method : {"SelectCircuit", "SetActiveSchematic"})
    for (const char* title : {"amp", "Nope"}) {
      // Points the current control at the other one before each call, so the check below can't
      // pass on a value left by the previous round. "amp" against "Amp" shows that case counts.
      Controls().currentControl = ctrl.get();
      Value(*later, method, {Text(title)});
      EXPECT_EQ(Context().currentDocument, later->ownDocument) << method << " " << title;
      EXPECT_EQ(Controls().currentControl, later.get()) << method << " " << title;
    }
}

TEST_F(ControlDocumentRowsTest, AnEmptyCircuitAndItsTitle) {
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  EXPECT_EQ(Value("IsEmptyCkt"), I2(1));
  CVertex* vertex = nullptr;
  ctrl->ownDocument->CreateVertex(100, 100, vertex, false, -1);
  EXPECT_EQ(Value("IsEmptyCkt"), I2(0));
  Value("SetCircuitTitle", {Text("Amp")});
  // The whole list is compared, so creating the vertex and asking whether the circuit is empty
  // must have raised no event of their own.
  EXPECT_EQ(host.events, std::vector<std::string>{"103:Amp"});
  EXPECT_EQ(Value("GetTitle"), Text("Amp"));
}

TEST_F(ControlDocumentRowsTest, SetupTitleBoxGivesTheCircuitTheDefaultTitleBoxInItsText) {
  Value("SetupTitleBox");
  const CPart* box = ctrl->ownDocument->m_pTitleBox;
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->m_symbolname, "Title Box");
  EXPECT_NE(Value("GetEdifText").text().find("(titlebox "), std::string::npos);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
}

TEST_F(ControlDocumentRowsTest, AReadOnlyCircuitTakesNoClickUntilItIsEditableAgain) {
  testing::DrawnCircuit c;
  c.DrawSymbols();
  c.TwoPin("R1", "RESISTOR", "1k");
  CCktDoc& doc = *ctrl->ownDocument;
  doc.BuildFromText(c.Text());
  CCircuitView* view = ViewOf(*ctrl);
  ASSERT_NE(view, nullptr);
  // Fitting changes the view's mapping, so it must come before the click point is converted to
  // pixels.
  view->FitCircuitInView();
  const CPart* r1 = doc.FindPartByRefName("R1");
  ASSERT_NE(r1, nullptr);
  // Above the middle of the body line, clear of the pins.
  const CRect box = r1->GetDrawBounds();
  // A quarter of the way down the box: with top 100 and bottom 180, y is 100 + 80 / 4 = 120, while
  // the middle is at 140.
  const CPoint inside{(box.left + box.right) / 2, box.top + (box.bottom - box.top) / 4};
  int index = -1;
  // Proves that the point hits a part. Otherwise the read-only click below could select nothing
  // merely because it missed.
  ASSERT_TRUE(view->FindPartAt(view->OnPrepareDC(), inside, index));
  const QPoint at = view->OnPrepareDC().ToDevice(inside);

  Value("SetReadOnly", {I2(1)});
  EXPECT_EQ(doc.m_bEditable, 0);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(Value("SelectionExists"), I2(0));

  Value("SetReadOnly", {I2(0)});
  EXPECT_EQ(doc.m_bEditable, 1);
  // The same click at the same pixel now selects, so the read-only state alone made the
  // difference.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(Value("PartSelectionExists"), I2(1));
}

TEST_F(ControlDocumentRowsTest, ACircuitMovesToTheNewWindowAndGoesWithItsLastControl) {
  CCktDoc* moving = ctrl->ownDocument;
  moving->BuildFromText(skemora::testing::DividerText());
  Value("SetCircuitTitle", {Text("Divider")});
  const std::string text = Value("GetEdifText").text();

  // The flag must be set while the old control still exists, since destroying that control is what
  // would otherwise take the document along.
  Value("IgnoreNextDestroy", {I2(1)});
  // From here ctrl is null, so the calls below name their control; the short form of Value would
  // dereference it.
  ctrl.reset();
  auto next = testing::ShownControl();
  // Ends the keeping once the document has its new control. Left set, it would carry the document
  // past the next reset as well.
  Value(*next, "IgnoreNextDestroy", {I2(0)});
  EXPECT_EQ(next->ownDocument, moving);
  EXPECT_EQ(Value(*next, "GetTitle"), Text("Divider"));
  EXPECT_EQ(Value(*next, "GetEdifText"), Text(text));
  EXPECT_FALSE(Controls().keepDocument);

  // Without the flag the document goes with its window, not to a later one: the next control
  // starts empty.
  next.reset();
  // The document is gone by now, so moving must not be dereferenced after this point.
  EXPECT_EQ(DocContext().pendingDocument, nullptr);
  auto fresh = testing::ShownControl();
  EXPECT_EQ(Value(*fresh, "IsEmptyCkt"), I2(1));
}

TEST_F(ControlDocumentRowsTest, PrintPreviewOnlySetsItsEditStateAndOtherVerbsDoNothing) {
  CCktDoc& doc = *ctrl->ownDocument;
  Value("DoPrintOperations", {Text("nonsense")});
  EXPECT_EQ(doc.m_nEditKind, 4);
  Value("DoPrintOperations", {Text("PrintPreview")});
  EXPECT_EQ(doc.m_nEditKind, 16);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ControlDocumentRowsTest, CreateVerbsAskForTheirFileOrTellTheHost) {
  ctrl->ownDocument->BuildFromText(skemora::testing::DividerText());
  RecordingHost host(RecordingHost::EveryEvent());
  ctrl->Advise(host.sink());
  // With no path set, each file question is answered as Cancel, so the verbs below write nothing.
  ScriptedSaveDialogs dialogs;
  Value("DoCreateOperations", {Text("savebillofmaterials")});
  // Counts the events whose text starts with "45:" and leaves the rest of the text open.
  EXPECT_EQ(std::count_if(host.events.begin(), host.events.end(),
                          [](const std::string& e) { return e.rfind("45:", 0) == 0; }),
            1);
  Value("DoCreateOperations", {Text("createediffile")});
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0].filter, "textfile (*.txt)|*.txt|All Files (*.*)|*.*||");
  Value("DoCreateOperations", {Text("CREATEEDIF")});
  // Still the one question from createediffile: this verb asks for no file.
  EXPECT_EQ(dialogs.questions.size(), 1u);
}

TEST_F(ControlDocumentRowsTest, SavingACircuitWithoutAPathAsksForItInTheDefaultDirectory) {
  ctrl->ownDocument->BuildFromText(skemora::testing::DividerText());
  App().settings.defaultDirectory = dir_;
  // Saving must leave the process's working directory alone; it is compared again at the end.
  const std::filesystem::path before = std::filesystem::current_path();
  ScriptedSaveDialogs dialogs;
  // Cancel writes nothing and keeps the circuit without a path.
  Value("SaveFile");
  ASSERT_EQ(dialogs.questions.size(), 1u);
  EXPECT_EQ(dialogs.questions[0].startFolder, dir_);
  EXPECT_EQ(Value("GetPathName"), Text(""));

  const std::string file = dir_ + "/chosen.sch";
  dialogs.path = file;
  // Set by hand so that the 0 read after the save shows that the save cleared it.
  ctrl->ownDocument->SetModifiedFlag(true);
  Value("SaveFile");
  EXPECT_EQ(Value("GetPathName"), Text(file));
  EXPECT_EQ(Value("IsModified"), I2(0));
  std::string written;
  ASSERT_TRUE(platform::ReadWholeFile(file, written));
  EXPECT_EQ(written, Value("GetEdifText").text());
  EXPECT_EQ(std::filesystem::current_path(), before);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ControlDocumentRowsTest, AFailedSaveKeepsTheOldFileAndTheModifiedFlag) {
  const std::string folder = dir_ + "/locked";
  std::filesystem::create_directory(folder);
  const std::string file = folder + "/a.scm";
  CCktDoc& doc = *ctrl->ownDocument;
  doc.BuildFromText(skemora::testing::DividerText());
  doc.SetPathName(file);
  // The path is already set and the folder still writable, so this save provides the file that the
  // failed one must preserve.
  Value("SaveFile");
  std::string old;
  ASSERT_TRUE(platform::ReadWholeFile(file, old));

  if (!LockFolder(folder, true)) GTEST_SKIP() << "no folder can be made unwritable here";
  // Makes the circuit's text differ from the saved file; otherwise an overwritten file would look
  // the same as an untouched one.
  Value("SetCircuitTitle", {Text("Changed")});
  doc.SetModifiedFlag(true);
  Value("SaveFile");
  // Unlocked before the first assertion that can leave the test, so a failure doesn't leave a
  // folder behind that can't be cleaned up.
  LockFolder(folder, false);
  std::string now;
  ASSERT_TRUE(platform::ReadWholeFile(file, now));
  EXPECT_EQ(now, old);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Couldn't save the circuit to " + file + "."});
  EXPECT_EQ(Value("IsModified"), I2(1));
  EXPECT_EQ(Value("GetPathName"), Text(file));
}

TEST_F(ControlDocumentRowsTest, TheDeckIsSavedInSpice3FormatOnlyFromTheDefaultDirectory) {
  ctrl->ownDocument->BuildFromText(skemora::testing::DividerText());
  App().settings.defaultDirectory = dir_;
  const std::filesystem::path before = std::filesystem::current_path();
  ScriptedSaveDialogs dialogs;
  dialogs.format = 1;
  EXPECT_FALSE(ctrl->ownDocument->SaveSpiceDeck());
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"Only Spice3 format decks are supported at this time.  In "
                                     "later versions, the other formats will be supported."});
  // The format is refused before a file is asked for.
  EXPECT_TRUE(dialogs.questions.empty());
  Messages().Clear();

  const std::string file = dir_ + "/divider.net";
  dialogs.format = 0;
  dialogs.path = file;
  EXPECT_TRUE(ctrl->ownDocument->SaveSpiceDeck());
  ASSERT_EQ(dialogs.questions.size(), 1u);
  const SaveFileQuestion& q = dialogs.questions[0];
  EXPECT_EQ(q.defaultExtension, "txt");
  EXPECT_EQ(q.filter, "Spice Deck (*.net)|*.net|Text File (*.txt)|*.txt|All Files (*.*)|*.*||");
  EXPECT_EQ(q.startFolder, dir_);
  std::string deck;
  ASSERT_TRUE(platform::ReadWholeFile(file, deck));
  const std::string again = dir_ + "/again.net";
  // Writes the same deck directly, without questions, as the reference: choosing the file through
  // the dialog must give identical content.
  ASSERT_TRUE(ctrl->ownDocument->SaveDeckFile(again, 0));
  std::string direct;
  ASSERT_TRUE(platform::ReadWholeFile(again, direct));
  EXPECT_EQ(deck, direct);
  EXPECT_NE(deck.find("R1"), std::string::npos);
  EXPECT_EQ(std::filesystem::current_path(), before);
}

// The control library as a host loads it, with no scripted question: the deck's save asks its
// format in the library's own Qt dialog.
using HostedDeckTest = testing::HostedLibraryTest;

TEST_F(HostedDeckTest, SavingTheDeckInTheHostedControlAsksTheFormatInItsQtDialog) {
  testing::ProgIdControl ctrl;
  ctrl.SendCircuit(skemora::testing::DividerText(), 900);
  std::string title, checked;
  // Queued before the call because the call blocks inside the modal dialog, whose own event loop
  // then runs this.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle().toStdString();
    for (QRadioButton* choice : dialog->findChildren<QRadioButton*>())
      if (choice->isChecked()) checked = choice->text().toStdString();
    // Closes the dialog so that the call below can return; rejecting it also cancels the save.
    dialog->reject();
  });
  EXPECT_TRUE(ctrl.Call("DoNetlistOperations", std::string("savespice")).ok());
  // Checked after the call: an empty title here would mean that the dialog was never met.
  EXPECT_EQ(title, "Specify Deck Format");
  EXPECT_EQ(checked, "Berkeley Spice 3 format (default for Zantrax)");
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace
}  // namespace skemora
