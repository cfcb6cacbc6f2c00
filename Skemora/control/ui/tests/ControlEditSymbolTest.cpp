// Editing a part's symbol in the host's editor, as the control's methods and the Edit Part
// dialog ask for it: the EditSymbol event (66) with the part's name and symbol text, the open
// flag that refuses a second request until the host's close, the named undo command with its
// symbol-change action and the editor's origin, and the title box's own edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "ControlTestSupport.h"
#include "NetlistCircuits.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CEditPartDlg.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CPinLists.h"
#include "skemora/CSymbol.h"
#include "skemora/CUndoCommand.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/Cskemora_testCtrl.h"
#include "skemora/DocumentContext.h"
#include "skemora/UndoActions.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::automation::Variant;
using platform::testing::Messages;
using platform::testing::WhenShown;

constexpr platform::automation::DispId kEditSymbolEvent = 66;
constexpr const char* kAlreadyOpen = "The symbol is already open for editing";

// One heard event: argument 0 is the name, argument 1 the symbol text.
struct Request {
  std::string refName, text;
};

// Each test gets a shown control with R1 and R2 in its own document and a sink that records the
// edit requests. The tests compare those requests with the undo stack, the open flags and the
// messages.
class ControlEditSymbolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object comes first because Qt widgets cannot exist without one.
    testing::QtApp();
    // Set before InitInstance, so that start-up code following this variable looks in the
    // temporary directory and not in the user's configuration.
    setenv("XDG_CONFIG_HOME", platform::testing::TempDir().c_str(), 1);
    ASSERT_TRUE(App().InitInstance("/opt/zx"));
    ctrl = testing::ShownControl();
    ASSERT_NE(ctrl->ownDocument, nullptr);
    ctrl->Advise(&sink);
    testing::DrawnCircuit c;
    c.DrawSymbols();
    c.TwoPin("R1", "RESISTOR", "1k");
    c.TwoPin("R2", "RESISTOR", "2k");
    doc().BuildFromText(c.Text());
    r1 = doc().FindPartByRefName("R1");
    ASSERT_NE(r1, nullptr);
    // Messages from start-up and from building the circuit are dropped, so a test sees only those
    // it causes.
    Messages().Clear();
  }
  void TearDown() override {
    ctrl->Unadvise(&sink);
    Messages().Clear();
  }
  CCktDoc& doc() { return *ctrl->ownDocument; }
  void Call(const char* name, std::vector<Variant> args = {}) {
    const auto r = ctrl->InvokeByName(name, args);
    EXPECT_TRUE(r.ok()) << name << " " << r.description;
  }
  std::size_t Commands() const { return ctrl->ownDocument->m_undoStack.size(); }
  // The newest command is at the back. The stack must not be empty, so the tests check its size
  // first.
  const CUndoCommand& Top() const { return *ctrl->ownDocument->m_undoStack.back(); }

  // Declared before the control, so it is destroyed after it and the control never outlives its
  // listener.
  platform::automation::EventHandler sink{
      {kEditSymbolEvent}, [this](platform::automation::DispId, platform::automation::EventArgs a) {
        requests.push_back({a.Text(0), a.Text(1)});
      }};
  std::vector<Request> requests;
  std::unique_ptr<Cskemora_testCtrl> ctrl;
  CPart* r1 = nullptr;
};

TEST_F(ControlEditSymbolTest, ARequestFiresOnceUntilTheHostClosesTheEditor) {
  r1->EditSymbol();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].refName, "R1");
  EXPECT_TRUE(requests[0].text.starts_with("(Symbol")) << requests[0].text;
  EXPECT_EQ(r1->m_symbolOpenForEdit, 1);
  EXPECT_EQ(doc().m_pSymbolEditPart, r1);
  EXPECT_TRUE(Messages().messages.empty());

  // The flag is still 1, so the second call ends in the message and the request count stays at 1.
  r1->EditSymbol();
  EXPECT_EQ(requests.size(), 1u);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kAlreadyOpen});

  // The host names the part by the same text it received in the event; that clears the flag and
  // lets the next request through.
  Call("NotifyCloseSymbolEditor", {Variant(std::string("R1"))});
  EXPECT_EQ(r1->m_symbolOpenForEdit, 0);
  r1->EditSymbol();
  EXPECT_EQ(requests.size(), 2u);

  // A part whose symbol cannot be loaded does nothing.
  CPart* r2 = doc().FindPartByRefName("R2");
  ASSERT_NE(r2, nullptr);
  // With a name that has no symbol, the attempt must end before the flag is set or the event
  // fired, and without a message.
  r2->m_symbolname = "NO SUCH SYMBOL";
  Messages().Clear();
  r2->EditSymbol();
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_EQ(r2->m_symbolOpenForEdit, 0);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ControlEditSymbolTest, EditSymbolOnThePickedPartRecordsOneSymbolChangeAndTheOrigin) {
  // Nothing picked: nothing pushed, nothing fired.
  const std::size_t before = Commands();
  Call("DoOnEditSymbol");
  EXPECT_EQ(Commands(), before);
  EXPECT_TRUE(requests.empty());

  // The command works on the document's dirty parts, so adding R1 there stands for the user's
  // pick.
  doc().AddDirtyPart(r1);
  Call("DoOnEditSymbol");
  ASSERT_EQ(Commands(), before + 1);
  EXPECT_EQ(Top().GetName(), "Change Symbol");
  ASSERT_EQ(Top().GetCount(), 1u);
  const auto* change = dynamic_cast<const CUndoChangeSymbol*>(Top().GetAt(0));
  ASSERT_NE(change, nullptr);
  ASSERT_NE(change->before, nullptr);
  ASSERT_NE(change->after, nullptr);
  // Both copies are the symbol as sent.
  EXPECT_EQ(change->before->WriteParseTree(), change->after->WriteParseTree());
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].refName, "R1");
  EXPECT_EQ(requests[0].text, change->before->WriteParseTree());
  // The origin: the smallest x and y of R1's pins on the sheet.
  int left = 1 << 30, top = 1 << 30;
  // Each axis takes its own minimum, so the origin may combine two pins. Pin locations are
  // relative to the part: with the part at x 100 and pins at 0 and 30, left becomes 100. The start
  // value 1 << 30 gives way to the first pin, and empty slots are skipped.
  for (CElementInList* e : r1->GetExtPins()->First().Slots()) {
    const auto* pin = static_cast<const CExtPin*>(e);
    if (!pin) continue;
    left = std::min(left, pin->GetLocation().x + r1->GetPosition().x);
    top = std::min(top, pin->GetLocation().y + r1->GetPosition().y);
  }
  EXPECT_EQ(DocContext().symbolEditOriginX, left);
  EXPECT_EQ(DocContext().symbolEditOriginY, top);
  // Undoing the request changes no symbol.
  CSymbol sent;
  // Loaded before the undo to have something to compare with; as both copies in the action are
  // equal, undoing must give back the same text.
  ASSERT_TRUE(r1->LoadSymbol(sent));
  Call("DoOnEditUndo");
  CSymbol undone;
  ASSERT_TRUE(r1->LoadSymbol(undone));
  EXPECT_EQ(undone.WriteParseTree(), sent.WriteParseTree());
}

TEST_F(ControlEditSymbolTest, TheTitleBoxGoesAsTitleBoxAndTheHostsCloseClearsItsFlag) {
  // A circuit without a title box first (the one it was read with goes).
  delete doc().m_pTitleBox;
  // The pointer is cleared right after the delete, so the document counts as having no title box
  // and keeps no dangling pointer.
  doc().m_pTitleBox = nullptr;
  const std::size_t before = Commands();
  Call("DoOnEditTitleBlockSymbol");
  ASSERT_EQ(Commands(), before + 1);
  EXPECT_EQ(Top().GetName(), "Modify Title Box Symbol");
  // Unlike the part command with nothing picked, this one still pushes a command, but with no
  // action in it and no event.
  EXPECT_EQ(Top().GetCount(), 0u);
  EXPECT_TRUE(requests.empty());

  Call("SetupTitleBox");
  ASSERT_NE(doc().m_pTitleBox, nullptr);
  Call("DoOnEditTitleBlockSymbol");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].refName, "title box");
  EXPECT_TRUE(requests[0].text.starts_with("(Symbol")) << requests[0].text;
  // With a title box present, the new command on top carries one action.
  EXPECT_EQ(Top().GetCount(), 1u);
  EXPECT_EQ(doc().m_pTitleBox->m_symbolOpenForEdit, 1);
  // The title box has no part name, so the fixed text from the event identifies it in the close
  // call as well.
  Call("NotifyCloseSymbolEditor", {Variant(std::string("title box"))});
  EXPECT_EQ(doc().m_pTitleBox->m_symbolOpenForEdit, 0);
  Call("DoOnEditTitleBlockSymbol");
  EXPECT_EQ(requests.size(), 2u);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ControlEditSymbolTest, EditPartsEditSymbolAnsweredYesEndsInOneRequest) {
  doc().AddDirtyPart(r1);
  bool shown = false;
  // The answer is queued before the button is pressed, because the question comes up during the
  // click.
  Messages().Script({platform::Answer::Yes});
  // The user's acts are arranged before the command that opens the dialog. The shown flag proves
  // that they ran, as the checks inside would otherwise be skipped unnoticed.
  WhenShown([&](QDialog& dialog) {
    shown = true;
    auto* button = dialog.findChild<QPushButton*>(QString::number(CEditPartDlg::kEditSymbolButton));
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    // Rejects the dialog if the button left it open, so that it does not stay up after the test.
    if (dialog.isVisible()) dialog.reject();
  });
  Call("DoOnSetPartProperties");
  // Lets pending events run before counting, so a late second request would be caught too.
  QApplication::processEvents();
  ASSERT_TRUE(shown);
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].refName, "R1");
  EXPECT_EQ(r1->m_symbolOpenForEdit, 1);
  // The picked parts and segments went before the request.
  EXPECT_EQ(doc().m_dirtyParts.GetCount(), 0);
}

}  // namespace
}  // namespace skemora
