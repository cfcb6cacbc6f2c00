// "Set Subcircuit Properties" over a subcircuit part holding an SR latch of two NAND gates,
// driven with QTest under offscreen Qt while the part's properties command runs it through
// the installed Qt seams ("Get Password" nested in it); the requests reach the host's events.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "LogicCircuit.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/DigitalModelGeneralDialog.h"
#include "skemora/LogicDialogWidgets.h"
#include "skemora/MemoryDialogs.h"
#include "skemora/SubcircuitPropertiesDialog.h"
#include "skemora/TSubCkt.h"
#include "skemora/TSubcktModel.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;
using testing::LogicCircuit;

// Instances named in lower case, so renaming one to upper case is a change of letter case only.
const std::string kLatch =
    "(subckt SR_LATCH\r\n(Interface\r\n(port S)\r\n(port R)\r\n(port Q)\r\n(port QN)\r\n)\r\n"
    "(instance u1 (cellRef (string Nand 7400)))\r\n(instance u2 (cellRef (string Nand 7400)))\r\n"
    "(net N1 (joined (portRef S) (portRef A (instanceRef u1))))\r\n"
    "(net N2 (joined (portRef R) (portRef A (instanceRef u2))))\r\n"
    "(net N3 (joined (portRef Y (instanceRef u1)) (portRef B (instanceRef u2)) (portRef Q)))\r\n"
    "(net N4 (joined (portRef Y (instanceRef u2)) (portRef B (instanceRef u1)) (portRef QN)))\r\n"
    ")\r\n";
const std::string kPath = "/circuits/latch.ckt";

// The plain text edit hands its text back with bare line feeds, so the stored CR LF text is
// reduced the same way before comparing: the ten characters of "(port S)\r\n" become nine.
std::string BareLineFeeds(std::string text) {
  std::erase(text, '\r');
  return text;
}

template <class T>
T* SubcircuitModal() {
  // Null when no modal widget is up or when the topmost one is of another class, so the same
  // helper tells the properties dialog from the password dialog nested in its command.
  return qobject_cast<T*>(QApplication::activeModalWidget());
}

template <class T>
void WhenSubcircuit(std::function<void(T&)> action, bool* seen = nullptr) {
  // Runs from the event loop of the modal dialog opened after this call, which is the only chance
  // to act while that dialog blocks the test.
  QTimer::singleShot(0, [action, seen] {
    T* dialog = SubcircuitModal<T>();
    // Written before the action, and also when the cast fails, so a dialog of the wrong class is
    // reported as not seen.
    if (seen) *seen = dialog != nullptr;
    if (dialog) action(*dialog);
  });
}

void TypeInto(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

void PressButton(QDialogButtonBox* buttons, QDialogButtonBox::StandardButton which) {
  QTest::mouseClick(buttons->button(which), Qt::LeftButton);
}

// Every occurrence of the word (letter case counting) typed over with the replacement.
void TypeOver(QPlainTextEdit* edit, const QString& word, const char* replacement) {
  // Starts at the beginning of the document, wherever the widget's own cursor stands.
  QTextCursor at(edit->document());
  for (;;) {
    at = edit->document()->find(word, at, QTextDocument::FindCaseSensitively);
    if (at.isNull()) return;
    // The cursor that find returns has the match selected, so the keys typed next replace it. For
    // "u1" in the latch this happens four times: the instance itself and one reference in each of
    // N1, N3 and N4.
    edit->setTextCursor(at);
    QTest::keyClicks(edit, replacement);
    // Takes up the search behind the typed text, so a replacement that contained the word would
    // not be found again.
    at = edit->textCursor();
  }
}

class SubcircuitDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::testing::WidgetApp();
    Messages().Clear();
    RegisterSubcircuitClasses();
    // Two separate seams are installed, and each previous value is kept for TearDown, as both
    // point at members that go away with the fixture.
    previousLogic_ = SetLogicDialogs(&logic_);
    previousBehavior_ = Behaviors().dialogs;
    Behaviors().dialogs = &behavior_;
    part = new TSubCkt(&c.doc);
    part->SetRefName("X1");
    model = new TSubcktModel;
    // The text is set and parsed before the model is given to the part, so the part receives a
    // model that already has its inner gates and port pins.
    model->SetText(kLatch);
    model->ParseText(false);
    model->pathName = kPath;
    model->SetDocument(&c.doc);
    part->SetBehavior(model);
    part->SetRefName("X1");
    CCktDoc::AddToSharedList(c.doc.parts, part);
    // Building the circuit may leave it marked as changed. These three are cleared last, so that a
    // mark found by a test comes from the edit it made.
    c.doc.SetModifiedFlag(false);
    c.doc.m_bWiresDirty = 0;
    c.doc.m_bDigitalStateDirty = 0;
  }
  void TearDown() override {
    SetLogicDialogs(previousLogic_);
    Behaviors().dialogs = previousBehavior_;
  }
  // The part's properties command with the action run on the dialog; false when none showed.
  bool Edit(std::function<void(CSubcircuitPropertiesDlg&)> action) {
    bool seen = false;
    // Queued ahead of the command, which does not return while the dialog is open. The action must
    // therefore end by closing the dialog, through a button or reject().
    WhenSubcircuit<CSubcircuitPropertiesDlg>(std::move(action), &seen);
    part->EditModelProperties(nullptr, 0);
    return seen;
  }

  LogicCircuit c;
  TSubCkt* part = nullptr;
  TSubcktModel* model = nullptr;
  QtLogicDialogs logic_;
  QtDigitalModelDialogs behavior_;
  LogicDialogs* previousLogic_ = nullptr;
  BehaviorDialogs* previousBehavior_ = nullptr;
};

TEST_F(SubcircuitDialog, ShowsThePartAndATitleTypedRenamesThePartAndTheModel) {
  // Set here so that the title shown can be told from the part name X1.
  model->title = "SR_LATCH";
  std::string partName, title, file, text, caption;
  bool editOn = false, probeOn = false;
  // The dialog is used only inside this action, so whatever is checked later is copied out to
  // locals, before the typing changes the title.
  ASSERT_TRUE(Edit([&](CSubcircuitPropertiesDlg& d) {
    caption = d.windowTitle().toStdString();
    partName = d.PartNameLabel()->text().toStdString();
    title = d.TitleEdit()->text().toStdString();
    file = d.FileNameEdit()->text().toStdString();
    text = d.TextEdit()->toPlainText().toStdString();
    editOn = d.ExpandToEditButton()->isEnabled();
    probeOn = d.ExpandForProbingButton()->isEnabled();
    TypeInto(d.TitleEdit(), "LATCH2");
    PressButton(d.Buttons(), QDialogButtonBox::Ok);
  }));
  EXPECT_EQ(caption, "Set Subcircuit Properties");
  EXPECT_EQ(partName, "X1");
  EXPECT_EQ(title, "SR_LATCH");
  EXPECT_EQ(file, kPath);
  EXPECT_EQ(text, BareLineFeeds(kLatch));
  EXPECT_TRUE(editOn);
  EXPECT_TRUE(probeOn);
  EXPECT_EQ(part->GetRefName(), "LATCH2");
  EXPECT_EQ(model->title, "LATCH2");
  EXPECT_EQ(model->refname, "LATCH2");
  EXPECT_TRUE(c.doc.IsModified());
  EXPECT_TRUE(c.events.subcircuitRequests.empty());

  // A plain OK renames nothing; Cancel changes nothing at all.
  c.doc.SetModifiedFlag(false);
  ASSERT_TRUE(
      Edit([](CSubcircuitPropertiesDlg& d) { PressButton(d.Buttons(), QDialogButtonBox::Ok); }));
  EXPECT_EQ(part->GetRefName(), "LATCH2");
  // The plain OK above may have marked the document, so the mark is cleared again to make the last
  // check speak for Cancel alone.
  c.doc.SetModifiedFlag(false);
  ASSERT_TRUE(Edit([](CSubcircuitPropertiesDlg& d) {
    TypeInto(d.TitleEdit(), "OTHER");
    TypeInto(d.FileNameEdit(), "/elsewhere.ckt");
    PressButton(d.Buttons(), QDialogButtonBox::Cancel);
  }));
  EXPECT_EQ(part->GetRefName(), "LATCH2");
  EXPECT_EQ(model->pathName, kPath);
  EXPECT_FALSE(c.doc.IsModified());
}

// Line ends alone keep the inner circuit; a letter's case rebuilds it and asks for the wire
// rebuild and a new schedule, the port pins staying the model's.
TEST_F(SubcircuitDialog, OnlyARealTextChangeRebuildsTheInnerCircuit) {
  // One row of the table: the text stored before the dialog opens, the word to type over (null
  // leaves the text alone), and whether a rebuild is expected.
  struct Case {
    const char* what;
    std::string opening;
    const char* renameFrom;
    bool rebuilt;
  };
  const std::vector<Case> cases{
      {"line feeds shown, CR LF stored", BareLineFeeds(kLatch), nullptr, false},
      {"CR LF both ways", kLatch, nullptr, false},
      {"u1 renamed U1", kLatch, "u1", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Stored and parsed afresh for each row, so no row depends on what the one before it left
    // behind.
    model->SetText(k.opening);
    model->ParseText(false);
    ASSERT_EQ(model->SubModelCount(), 2);
    // A stamp on the first inner gate: a rebuilt one is a new object (its address may repeat).
    model->SubModel(0)->spareFlag = 7;
    // Kept to show that the port pin is the same object after a rebuild, since wires outside the
    // part may be attached to it.
    CBehPin* port = model->GetLogicPin(0);
    c.doc.m_bWiresDirty = c.doc.m_bDigitalStateDirty = 0;
    ASSERT_TRUE(Edit([&](CSubcircuitPropertiesDlg& d) {
      if (k.renameFrom) TypeOver(d.TextEdit(), k.renameFrom, "U1");
      PressButton(d.Buttons(), QDialogButtonBox::Ok);
    }));
    ASSERT_EQ(model->SubModelCount(), 2);
    // Comparing with k.rebuilt checks both directions: the stamp must survive when only line ends
    // differ and must be gone after the rename.
    EXPECT_EQ(model->SubModel(0)->spareFlag != 7, k.rebuilt);
    EXPECT_EQ(c.doc.m_bWiresDirty != 0, k.rebuilt);
    EXPECT_EQ(c.doc.m_bDigitalStateDirty != 0, k.rebuilt);
    EXPECT_EQ(model->GetLogicPin(0), port);
    EXPECT_EQ(model->GetPart(), part);
    // The space after "instance" keeps the search from matching "(instanceRef u1", so this looks
    // at the instance's own line.
    EXPECT_EQ(model->subcktText.find("(instance u1") == std::string::npos, k.rebuilt);
    // The first line feed must have a carriage return before it, even where the row stored bare
    // line feeds. "(subckt SR_LATCH" has 16 characters, so CR LF is found at 16 and the line feed
    // at 17. With a bare line feed the right side would be npos.
    EXPECT_EQ(model->subcktText.find('\n') - 1, model->subcktText.find("\r\n"));
    EXPECT_EQ(part->GetRefName(), "X1");
  }
  // The streamed part is evaluated only when the check fails, and then there is a message for
  // front() to return.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
}

// The refusals of the two expand buttons: each a message, the dialog left open, nothing asked.
TEST_F(SubcircuitDialog, TheExpandButtonsRefuseWhatCannotBeOpened) {
  // One row: which button is clicked, which obstacle is put in its way first, and the message
  // expected.
  struct Case {
    const char* what;
    bool probe;
    bool clearFile;
    bool editText;
    const char* message;
  };
  const std::vector<Case> cases{
      {"probe an edited text", true, false, true, kSubcircuitTextEdited},
      {"edit without a file", false, true, false, kNoSubcircuitFile},
      {"probe without a file", true, true, false, kNoSubcircuitFile},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Messages().Clear();
    bool stayedOpen = false;
    std::vector<std::string> shown;
    ASSERT_TRUE(Edit([&](CSubcircuitPropertiesDlg& d) {
      if (k.clearFile) d.FileNameEdit()->clear();
      if (k.editText) TypeOver(d.TextEdit(), "u2", "U2");
      QTest::mouseClick(k.probe ? d.ExpandForProbingButton() : d.ExpandToEditButton(),
                        Qt::LeftButton);
      // Read before reject(), while it still tells whether the refusal kept the dialog open.
      stayedOpen = d.isVisible();
      shown = Messages().Texts();
      // Leaving by reject() discards the cleared file name and the edited text, so the next row
      // opens on the same part as this one.
      d.reject();
    }));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shown, std::vector<std::string>{k.message});
    EXPECT_TRUE(c.events.subcircuitRequests.empty());
  }
}

TEST_F(SubcircuitDialog, TheClosingQuestionDecidesTheRequest) {
  // No: the dialog stays, nothing requested.
  Messages().Script({Answer::No});
  bool stayedOpen = false;
  ASSERT_TRUE(Edit([&](CSubcircuitPropertiesDlg& d) {
    QTest::mouseClick(d.ExpandToEditButton(), Qt::LeftButton);
    // Visibility alone would not show that the request was dropped, so the form's flag is checked
    // too.
    stayedOpen = d.isVisible() && !d.Form().editRequested;
    d.reject();
  }));
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(Messages().Texts(),
            std::vector<std::string>{"This operation will first close this dialog.\nDo you "
                                     "still wish to proceed?"});
  EXPECT_TRUE(c.events.subcircuitRequests.empty());

  // Yes: the dialog closes with OK (the typed file kept) and the host is asked.
  Messages().Clear();
  Messages().Script({Answer::Yes});
  ASSERT_TRUE(Edit([](CSubcircuitPropertiesDlg& d) {
    TypeInto(d.FileNameEdit(), "/circuits/latch2.ckt");
    // No OK is pressed here: after Yes the dialog closes itself, and the path typed above must
    // reach both the model and the request.
    QTest::mouseClick(d.ExpandToEditButton(), Qt::LeftButton);
  }));
  EXPECT_EQ(model->pathName, "/circuits/latch2.ckt");
  EXPECT_EQ(c.events.subcircuitRequests,
            std::vector<std::string>{"sub X1 /circuits/latch2.ckt"});

  // Probing: a circuit changed since the last settle is brought up to date first.
  c.events.subcircuitRequests.clear();
  // Marked by hand to stand for a pending change. The zero expected at the end shows that probing
  // dealt with it.
  c.doc.m_bWiresDirty = 1;
  Messages().Clear();
  Messages().Script({Answer::Yes});
  ASSERT_TRUE(Edit([](CSubcircuitPropertiesDlg& d) {
    QTest::mouseClick(d.ExpandForProbingButton(), Qt::LeftButton);
  }));
  EXPECT_EQ(c.events.subcircuitRequests, std::vector<std::string>{"probe X1"});
  EXPECT_EQ(c.doc.m_bWiresDirty, 0);
}

TEST_F(SubcircuitDialog, WithoutAPartOrInsideAProbingWindowTheButtonsSaySo) {
  SubcircuitPropertiesForm form;
  // A file name is given so that the refusal comes from the lack of a part and not from the lack
  // of a file.
  form.fileName = kPath;
  // Built directly from the form and not run modally, so the clicks need no queued action.
  CSubcircuitPropertiesDlg empty(form);
  for (QPushButton* button : {empty.ExpandToEditButton(), empty.ExpandForProbingButton()}) {
    Messages().Clear();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kLoadCircuitIntoSubcircuit});
  }

  // In a probing window the text comes from the model when it has none.
  c.doc.isSubcircuit = true;
  model->subcktText.clear();
  // Both start as the opposite of what is expected, so neither check can pass on a value the
  // action did not write.
  bool editOn = true, probeOn = false;
  std::string text;
  ASSERT_TRUE(Edit([&](CSubcircuitPropertiesDlg& d) {
    editOn = d.ExpandToEditButton()->isEnabled();
    probeOn = d.ExpandForProbingButton()->isEnabled();
    text = d.TextEdit()->toPlainText().toStdString();
    d.reject();
  }));
  c.doc.isSubcircuit = false;
  EXPECT_FALSE(editOn);
  EXPECT_TRUE(probeOn);
  EXPECT_NE(text.find("(port QN)"), std::string::npos) << text;
}

TEST_F(SubcircuitDialog, AProbedPartOrAWrongPasswordOpensNothing) {
  // A part being probed is refused with a message before its dialog opens, so Edit reports false.
  part->probed = 1;
  EXPECT_FALSE(Edit([](CSubcircuitPropertiesDlg& d) { d.reject(); }));
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kSubcircuitBeingProbed});
  part->probed = 0;

  Messages().Clear();
  c.doc.SetPassword("SeCrEt");
  // Password protection switched on and not yet answered is the state in which the command asks
  // for it.
  c.doc.isPasswordEnabled = 1;
  c.doc.m_bPasswordGiven = 0;
  bool asked = false;
  // The password is asked for inside the properties command, so the wrong answer is queued before
  // Edit starts that command.
  WhenSubcircuit<CGetPasswordDlg>(
      [](CGetPasswordDlg& p) {
        TypeInto(p.PasswordEdit(), "wrong");
        PressButton(p.findChild<QDialogButtonBox*>(), QDialogButtonBox::Ok);
      },
      &asked);
  EXPECT_FALSE(Edit([](CSubcircuitPropertiesDlg& d) { d.reject(); }));
  EXPECT_TRUE(asked);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Password is incorrect."});
  EXPECT_EQ(part->GetRefName(), "X1");
}

}  // namespace
}  // namespace skemora
