// "&Open Circuit...\tCtrl+O" on the shown control: Ctrl+O over its real view asks for a ".sch"
// file, remembers the path and opens the file through the control's document template, an old
// binary circuit as well as a circuit text.
#include <gtest/gtest.h>

#include <QTest>

#include <filesystem>
#include <optional>
#include <string>

#include "ShownControlFixture.h"
#include "platform/TestSupport.h"
#include "skemora/CPart.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentCommands.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/connectivity/NetlistDialogs.h"

namespace skemora {
namespace {

namespace fs = std::filesystem;
using platform::testing::Messages;

// Answers the open question with the path and keeps the question.
class OpenAnswer final : public NetlistDialogs {
 public:
  OpenAnswer() { previous_ = SetNetlistDialogs(this); }
  ~OpenAnswer() override { SetNetlistDialogs(previous_); }
  std::optional<std::string> AskPartName(const std::string&) override { return std::nullopt; }
  std::optional<std::string> AskSaveFile(const SaveFileQuestion&) override { return std::nullopt; }
  std::optional<std::string> AskOpenFile(const SaveFileQuestion& question) override {
    ++asked;
    asking = question;
    return path;
  }
  std::optional<std::string> path;
  SaveFileQuestion asking;
  int asked = 0;

 private:
  NetlistDialogs* previous_ = nullptr;
};

class ControlOpenCircuitTest : public ShownControlTest {};

TEST_F(ControlOpenCircuitTest, CtrlOOverTheViewAsksForACircuitAndOpensItThroughTheTemplate) {
  CCktDoc* own = ctrl->ownDocument;
  auto* view = dynamic_cast<CCircuitView*>(own->GetCktView());
  ASSERT_NE(view, nullptr);
  const fs::path file = fs::path(platform::testing::TempDir()) / "old.sch";
  fs::remove(file);
  fs::copy_file(fs::path(ZX_LEGACY_CIRCUITS) / "divider_161.ckt", file);
  OpenAnswer dialogs;
  dialogs.path = file.string();
  Messages().Clear();

  view->setFocus();
  QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier);
  ASSERT_EQ(dialogs.asked, 1);
  EXPECT_EQ(dialogs.asking.filter, "sch (*.sch)|*.sch||");
  EXPECT_EQ(dialogs.asking.defaultExtension, "*.sch");
  EXPECT_EQ(DocContext().lastCircuitPath, file.string());
  EXPECT_TRUE(DocContext().circuitChosen);
  EXPECT_EQ(DocContext().fileKindWord, 0x8000);
  for (const std::string& m : Messages().Texts()) ADD_FAILURE() << m;
  auto* window = dynamic_cast<CActiveXDocControl*>(ctrl->widget());
  ASSERT_NE(window, nullptr);
  CChildFrame* frame = window->GetDocTemplate()->GetLastFrame();
  ASSERT_NE(frame, nullptr);
  CCktDoc* opened = frame->GetDocument();
  ASSERT_NE(opened, nullptr);
  EXPECT_NE(opened, own);
  EXPECT_EQ(own->FindPartByRefName("R2"), nullptr);
  EXPECT_EQ(opened->GetPathName(), file.string());
  EXPECT_NE(opened->FindPartByRefName("R2"), nullptr);
  EXPECT_EQ(opened->m_fileVersion, 161);

  // Cancel asks and opens nothing.
  dialogs.path.reset();
  QTest::keyClick(view, Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(dialogs.asked, 2);
  EXPECT_EQ(window->GetDocTemplate()->GetLastFrame(), frame);
}

}  // namespace
}  // namespace skemora
