/*
 * Runs the control, template and frames with real widgets and checks who owns what, which events
 * and commands come out, and what closing does to the modified flag and the files on disk. The
 * tests share the global contexts, so each has to leave no frame or probing flag behind for the
 * next. Most build a control through NewControl and then call CreateWindowContents to get its
 * document, frame and view.
 */
#include "skemora/DocumentHosting.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/DocumentContext.h"
#include "skemora/ModelContext.h"

namespace skemora {
namespace {

using platform::testing::WidgetApp;

// Counts the idle updates that reach it as ordinary events, and passes each event on so the widget
// behaves as usual.
class TickCounter : public QWidget {
 public:
  using QWidget::QWidget;
  bool event(QEvent* e) override {
    if (e->type() == IdleUpdateEvent::EventType()) ++ticks;
    return QWidget::event(e);
  }
  int ticks = 0;
};

class HostingTest : public ::testing::Test {
 protected:
  // Widgets need the application object, so WidgetApp runs before any control is made.
  void SetUp() override {
    WidgetApp();
    DocContext().settings =
        LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/e.ini"));
  }

  // The control has its template and size but no document yet; the test calls CreateWindowContents
  // itself.
  std::unique_ptr<CActiveXDocControl> NewControl() {
    auto control = std::make_unique<CActiveXDocControl>();
    control->SetDocTemplate(std::make_unique<CControlDocTemplate>());
    control->resize(400, 300);
    control->show();
    return control;
  }

  // Binary mode keeps \r\n as it is, so a comparison would notice changed line ends.
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Deleting the current frame leaves none current, although the first still exists. The count of 2
// relies on no frame being left over from an earlier test.
TEST_F(HostingTest, TheLastFrameMadeIsCurrentUntilItGoes) {
  auto* first = new CChildFrame;
  auto* second = new CChildFrame;
  EXPECT_EQ(Hosting().currentFrame, second);
  EXPECT_EQ(Hosting().frames.size(), 2u);
  delete second;
  EXPECT_EQ(Hosting().currentFrame, nullptr);
  delete first;
  EXPECT_EQ(Hosting().currentFrame, nullptr);
  EXPECT_TRUE(Hosting().frames.empty());
}

TEST_F(HostingTest, CreatingTheWindowMakesDocumentFrameAndViewOfTheControl) {
  auto control = NewControl();
  ASSERT_TRUE(control->CreateWindowContents());
  CChildFrame* frame = control->GetFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->parentWidget(), control.get());
  EXPECT_EQ(frame->geometry(), control->rect());
  CCktDoc* doc = frame->GetDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->m_pControl, control.get());
  EXPECT_EQ(control->GetCurrentDocument(), doc);
  EXPECT_EQ(Context().currentDocument, doc);
  EXPECT_EQ(doc->GetCktView(), &frame->GetView()->View());
  // The frame has no layout, so this checks that the control's resizeEvent passes the new size on.
  control->resize(640, 480);
  EXPECT_EQ(frame->geometry(), QRect(0, 0, 640, 480));

  std::vector<std::string> events;
  control->onEvent = [&](const std::string& name, int dispid,
                         const std::vector<std::string>& args) {
    // Keeps just the first argument: the part type 12 sent with "Q1" does not show up in the
    // expected "NotifyNewPart 87 Q1".
    events.push_back(name + " " + std::to_string(dispid) + (args.empty() ? "" : " " + args[0]));
  };
  // Not a Fire call: setting the title on the document has to reach the control as event 103.
  doc->SetTitle("Filter");
  control->isRunInSession = [] { return std::int16_t{1}; };
  std::int16_t running = 0;
  control->FireIsRunInSession(&running);
  EXPECT_EQ(running, 1);
  control->FireNotifyNodeNameChange("N1", "OUT");
  control->FireNotifyNewPartName("R1", "R2");
  control->FireNotifyRenameProbe("P1", "P2");
  control->FireNotifySourceChange("V1");
  control->FireNotifyNewPart("Q1", 12);
  control->FireNotifyRemovePart("Q1");
  control->FireNotifyDirtyMenus();
  EXPECT_EQ(events, (std::vector<std::string>{"NotifyNewSchematicTitle 103 Filter",
                                              "IsRunInSession 37", "NotifyNodeNameChange 98 N1",
                                              "NotifyNewPartName 94 R1", "NotifyRenameProbe 106 P1",
                                              "NotifySourceChange 96 V1", "NotifyNewPart 87 Q1",
                                              "NotifyRemovePart 88 Q1", "NotifyDirtyMenus 95"}));

  // Destroying the control closes the document, which must not remain current.
  control.reset();
  EXPECT_EQ(Context().currentDocument, nullptr);
}

// Index 30 is the last of the 31 entries, so these checks pin both ends of the table.
TEST_F(HostingTest, FramesSendTheCommandsOfTheirAcceleratorTable) {
  const auto table = FrameAccelerators();
  ASSERT_EQ(table.size(), 31u);
  EXPECT_STREQ(table[0].key, "Backspace");
  EXPECT_EQ(table[0].command, 40045);
  EXPECT_EQ(table[30].command, 40107);
  for (const Accelerator& a : table)
    EXPECT_FALSE(QKeySequence(QString::fromLatin1(a.key)).isEmpty()) << a.key;

  auto control = NewControl();
  control->CreateWindowContents();
  CChildFrame* frame = control->GetFrame();
  std::vector<int> commands;
  QObject::connect(frame, &CChildFrame::commandRequested, [&](int c) { commands.push_back(c); });
  // The shortcuts belong to the frame and its children, so the window has to be active and the
  // view focused before the keys are sent.
  QApplication::setActiveWindow(control.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(control.get()));
  frame->GetView()->setFocusPolicy(Qt::StrongFocus);
  frame->GetView()->setFocus();
  QTest::keyClick(frame->GetView(), Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(frame->GetView(), Qt::Key_F7, Qt::ControlModifier);
  QTest::keyClick(frame->GetView(), Qt::Key_M, Qt::AltModifier);
  // Ctrl+F7 and Alt+M are two keys for command 527, hence the repeated number.
  EXPECT_EQ(commands, (std::vector<int>{57603, 527, 527}));
}

TEST_F(HostingTest, EveryTickReachesWidgetsBelowTheFrame) {
  auto control = NewControl();
  control->CreateWindowContents();
  auto* counter = new TickCounter(control->GetFrame());
  auto* deeper = new TickCounter(control->GetFrame()->GetView());
  // The bounds below are loose because timer events may come late. The two counters must still
  // agree, since one tick has to reach both depths.
  QTest::qWait(1000);
  EXPECT_GE(counter->ticks, 2);
  EXPECT_LE(counter->ticks, 4);
  EXPECT_EQ(deeper->ticks, counter->ticks);
}

TEST_F(HostingTest, DestroyingAControlWithoutAPathWritesNothingAndClearsTheModifiedFlag) {
  const std::string dir = platform::testing::TempDir();
  auto control = NewControl();
  control->CreateWindowContents();
  CCktDoc* doc = control->GetFrame()->GetDocument();
  // Not checked afterwards, because this document's frame is deleted by DestroyWindow, which
  // closes the document.
  doc->SetModifiedFlag(true);
  // A second circuit without a path, current at the destruction, is marked unmodified.
  CCktDoc* second = control->GetDocTemplate()->OpenDocumentFile("");
  second->SetModifiedFlag(true);
  control->DestroyWindow();
  EXPECT_EQ(control->GetFrame(), nullptr);
  EXPECT_FALSE(second->IsModified());
  // Neither closing the first circuit nor clearing the flag of the second may write a file.
  EXPECT_TRUE(std::filesystem::is_empty(dir));
}

TEST_F(HostingTest, DestroyingAControlOpenedWithAPathLeavesTheFileAsItWas) {
  const std::string path = platform::testing::TempDir() + "/circuit.sch";
  {
    // The inner scope closes the stream, so the text is on disk before the document is opened.
    std::ofstream out(path, std::ios::binary);
    out << "(circuit original)\r\n";
  }
  auto control = NewControl();
  control->CreateWindowContents();
  CCktDoc* opened = control->GetDocTemplate()->OpenDocumentFile(path);
  ASSERT_NE(opened, nullptr);
  EXPECT_EQ(control->GetDocTemplate()->GetDocFile(), path);
  EXPECT_EQ(opened->m_strPathName, path);
  opened->SetModifiedFlag(true);
  // The circuit has to be the current one here. Otherwise the flag would stay set for that reason,
  // and not because the template remembers a path.
  ASSERT_EQ(Context().currentDocument, opened);
  control->DestroyWindow();
  // The circuit's frame is still up: the host's save question decides about it.
  EXPECT_TRUE(opened->IsModified());
  EXPECT_EQ(ReadAll(path), "(circuit original)\r\n");
  // Deleting the control takes the circuit's own frame with it, and that must not save either.
  control.reset();
  EXPECT_EQ(ReadAll(path), "(circuit original)\r\n");
  // One entry means that no backup or temporary file was left beside the circuit.
  EXPECT_EQ(
      std::distance(std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()),
                    std::filesystem::directory_iterator()),
      1);
}

TEST_F(HostingTest, AProbingDocumentIsAdoptedIntoANewFrame) {
  auto control = NewControl();
  control->CreateWindowContents();
  auto* pending = new CCktDoc;
  // The flag and the waiting document together select the adopting way through OpenDocumentFile;
  // the empty path is not used to make a new circuit.
  DocContext().openingProbingDocument = true;
  DocContext().pendingDocument = pending;
  CCktDoc* adopted = control->GetDocTemplate()->OpenDocumentFile("");
  EXPECT_EQ(adopted, pending);
  EXPECT_EQ(DocContext().pendingDocument, nullptr);
  EXPECT_EQ(pending->m_pControl, control.get());
  EXPECT_EQ(control->GetCurrentDocument(), pending);
  EXPECT_EQ(Hosting().currentFrame, control->GetDocTemplate()->GetLastFrame());
  // True again after being held false while the frame was made.
  EXPECT_TRUE(pending->m_bAutoDelete);
  // The context outlives the control, and a flag left set would also make DestroyWindow skip its
  // step for unsaved circuits.
  DocContext().openingProbingDocument = false;
  // The adopted document's frame is not the one GetFrame() returns, so DestroyWindow would not
  // delete it.
  delete control->GetDocTemplate()->GetLastFrame();
}

}  // namespace
}  // namespace skemora
