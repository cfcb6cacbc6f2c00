// The macro-model's property editor through the real Edit Subcircuit Text dialog: typing into
// its fields and pressing its buttons under offscreen Qt.
#include "skemora/EditSubcktTextDlg.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CCktDoc.h"
#include "skemora/CMiniPartPin.h"
#include "skemora/CPart.h"
#include "skemora/CPrimitiveBehavior.h"
#include "skemora/MacroModelDialogWidgets.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::Answer;
using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Lines end in "\r\n" as the behaviour stores them. The dialog shows the same text with "\n"
// alone, and an OK turns the line ends back, so the tests expect one form in the editor and the
// other in the behaviour.
const char* const kClamp = ".subckt clamp a b\r\nR1 a b 1k\r\nD1 b 0 dclamp\r\n.ends\r\n";

// A macro-model shared by the document's list and the parts placed on it.
struct SharedClamp {
  // Builds the model before any part uses it: the text is set and parsed, the model joins the
  // document's shared list, and then the parts X1, X2 and so on are placed with the same behaviour
  // object.
  explicit SharedClamp(int parts) {
    WidgetApp();
    Behaviors().macroModelDialogs = &qt;
    doc.m_pControl = &events;
    testing::AddSymbol(doc, "SUB", {"a", "b"});
    clamp = new CMacroBehavior;
    clamp->deviceType = 35;
    clamp->text = kClamp;
    clamp->title = clamp->modelname = "clamp";
    clamp->ReparseSubcircuitText();
    clamp->SetDocument(&doc);
    CCktDoc::AddToSharedList(doc.m_sharedBehaviors, clamp);
    // The constructor's parameter hides the member of the same name, hence this->parts for the
    // list.
    for (int k = 0; k < parts; ++k) this->parts.push_back(Place("X" + std::to_string(k + 1), k));
    clamp->SyncPinNames();
  }
  // The shared context and the document point at members of this struct, so both pointers are
  // cleared before those members are destroyed.
  ~SharedClamp() {
    Behaviors().macroModelDialogs = nullptr;
    doc.m_pControl = nullptr;
  }

  // The first part is placed by the common helper and the later ones are put together here, each
  // with its own pins "a" and "b" and all with the one clamp behaviour. The index also spaces them
  // out: k = 1 stands at x = 300.
  CPart* Place(const std::string& name, int k) {
    if (k == 0) {
      CPart* part =
          testing::PlaceNamedPart(doc, new CPart(&doc), name, "SUB", {0, 0}, clamp, {"a", "b"});
      part->AttachPinVertices(&doc);
      return part;
    }
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    part->SetUniqueName(name);
    part->m_refroot = "X";
    part->m_symbolname = "SUB";
    part->position = {300 * k, 0};
    for (const char* pin : {"a", "b"}) {
      auto* partPin = new CMiniPartPin;
      partPin->m_name = partPin->m_symbolPinName = partPin->m_modelPinName = pin;
      partPin->m_active = 1;
      part->AddPartPin(partPin);
    }
    part->SetBehavior(clamp);
    CCktDoc::AddToSharedList(doc.parts, part);
    part->CreatePins(0);
    part->AttachPinVertices(&doc);
    return part;
  }

  QtMacroModelDialogs qt;
  testing::RecordingControlEvents events;
  CCktDoc doc;
  CMacroBehavior* clamp = nullptr;
  std::vector<CPart*> parts;
};

CEditSubcktTextDlg& Dialog(QDialog& d) {
  auto* dlg = dynamic_cast<CEditSubcktTextDlg*>(&d);
  EXPECT_NE(dlg, nullptr);
  return *dlg;
}

void Press(CEditSubcktTextDlg& dlg, QDialogButtonBox::StandardButton which) {
  QTest::mouseClick(dlg.Buttons()->button(which), Qt::LeftButton);
}

// Replaces the field's contents by typing.
void Type(QLineEdit* edit, const QString& text) {
  // Selecting all and deleting comes before the typing, so an empty text leaves the field empty.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

void TypeText(QPlainTextEdit* edit, const QString& text) {
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  // The text is typed line by line with Return between the lines. "a\nb" gives two typed lines and
  // one Return, and a text without a final "\n" ends without a line end, which is why the stored
  // texts below stop at ".ends".
  const QStringList lines = text.split('\n');
  for (qsizetype k = 0; k < lines.size(); ++k) {
    if (k > 0) QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, lines[k]);
  }
}

std::vector<std::string> PinNames(const CBehavior& b) {
  std::vector<std::string> names;
  // The list can have empty slots, which are passed over; the names come out in slot order.
  for (CElementInList* e : b.pins.Slots())
    if (e) names.push_back(static_cast<CBehPin*>(e)->name);
  return names;
}

TEST(EditSubcktTextDlg, ShowsTheTextsAndSharedOnlyForMoreThanOnePart) {
  // One part must hide the *SHARED* label and two must show it.
  for (const auto& [parts, shared] : {std::pair{1, false}, std::pair{2, true}}) {
    SharedClamp s(parts);
    bool shown = false;
    // The init-capture makes a copy named shared, because a structured binding cannot portably be
    // captured by reference in a lambda.
    WhenShown([&, shared = shared](QDialog& d) {
      shown = true;
      CEditSubcktTextDlg& dlg = Dialog(d);
      EXPECT_EQ(dlg.windowTitle(), "Edit Subcircuit Text");
      EXPECT_EQ(dlg.PartTitleEdit()->text(), "X1");
      EXPECT_EQ(dlg.TextEdit()->toPlainText(),
                ".subckt clamp a b\nR1 a b 1k\nD1 b 0 dclamp\n.ends\n");
      EXPECT_EQ(!dlg.SharedLabel()->isHidden(), shared);
      EXPECT_EQ(dlg.SharedLabel()->text(), "*SHARED*");
      EXPECT_TRUE(dlg.TitleDisplayButton()->isHidden());
      EXPECT_FALSE(dlg.TitleDisplayButton()->isEnabled());
      Press(dlg, QDialogButtonBox::Cancel);
    });
    s.clamp->EditProperties(&s.doc, s.parts[0], nullptr);
    // The checks on the dialog live in the callback, so without this flag a dialog that never
    // opened would pass unnoticed.
    EXPECT_TRUE(shown);
    // Cancel must leave even the line ends alone, though the editor held the text with "\n" only.
    EXPECT_EQ(s.clamp->text, kClamp);
    EXPECT_FALSE(s.doc.IsModified());
    EXPECT_TRUE(s.events.sourceChanges.empty());
  }
}

// Tests both sides of the limit in one opening of the dialog: 31 characters are refused with a
// message, then 30 are accepted.
TEST(EditSubcktTextDlg, ALongPartTitleIsRefusedAndTheDialogStaysOpen) {
  SharedClamp s(1);
  int attempts = 0;
  WhenShown([&](QDialog& d) {
    CEditSubcktTextDlg& dlg = Dialog(d);
    Type(dlg.PartTitleEdit(), QString(31, 'q'));
    Press(dlg, QDialogButtonBox::Ok);
    ++attempts;
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(Messages().Texts(),
              std::vector<std::string>{"Please enter no more than 30 characters."});
    Type(dlg.PartTitleEdit(), QString(30, 'q'));
    Press(dlg, QDialogButtonBox::Ok);
  });
  s.clamp->EditProperties(&s.doc, s.parts[0], nullptr);
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(s.parts[0]->GetRefName(), std::string(30, 'q'));
  EXPECT_EQ(s.events.sourceChanges, std::vector<std::string>{std::string(30, 'q')});
}

TEST(EditSubcktTextDlg, AnOkWithANewBodyRenamesThePartAndTellsTheHost) {
  SharedClamp s(1);
  WhenShown([&](QDialog& d) {
    CEditSubcktTextDlg& dlg = Dialog(d);
    Type(dlg.PartTitleEdit(), "X9");
    TypeText(dlg.TextEdit(), ".SUBCKT clamp a b\nR1 a b 2k\nX1 a b stage\n.ends");
    Press(dlg, QDialogButtonBox::Ok);
  });
  // Building the drawing may have set the flag, so it is cleared here and the 1 found below must
  // come from the edit.
  s.doc.m_bWiresDirty = 0;
  s.clamp->EditProperties(&s.doc, s.parts[0], nullptr);
  // The streamed part is evaluated only when the check fails, and then there is a first message to
  // print.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(s.clamp->text, ".SUBCKT clamp a b\r\nR1 a b 2k\r\nX1 a b stage\r\n.ends");
  EXPECT_EQ(s.clamp->modelname, "clamp");
  EXPECT_EQ(s.clamp->title, "clamp");
  // A fatal check, because the next line reads element 0. The dependency comes from the typed line
  // "X1 a b stage", whose last word names the subcircuit it calls.
  ASSERT_EQ(s.clamp->dependencies.size(), 1u);
  EXPECT_EQ(s.clamp->dependencies[0]->child, "stage");
  EXPECT_EQ(s.parts[0]->GetRefName(), "X9");
  EXPECT_EQ(s.doc.m_bWiresDirty, 1);
  EXPECT_TRUE(s.doc.IsModified());
  EXPECT_EQ(s.events.sourceChanges, std::vector<std::string>{"X9"});
}

// Renaming pin b to c brings one question. No must leave text, pins, name and document untouched;
// Yes must bring the new pins into both the pin list and pinNames.
TEST(EditSubcktTextDlg, ChangedPinNamesAskAndNoChangesNothing) {
  for (const Answer answer : {Answer::No, Answer::Yes}) {
    SharedClamp s(1);
    Messages().Clear();
    Messages().Script({answer});
    WhenShown([&](QDialog& d) {
      CEditSubcktTextDlg& dlg = Dialog(d);
      TypeText(dlg.TextEdit(), ".subckt clamp a c\nR1 a c 1k\n.ends");
      Press(dlg, QDialogButtonBox::Ok);
    });
    s.clamp->EditProperties(&s.doc, s.parts[0], nullptr);
    ASSERT_EQ(Messages().messages.size(), 1u);
    EXPECT_EQ(Messages().Last().text,
              "You changed the subcircuit's pins, or at least their names.\nYou will need to map "
              "the symbol pins to the simulation model pins.\n.Are you sure that you want to "
              "save the changes?");
    if (answer == Answer::No) {
      EXPECT_EQ(s.clamp->text, kClamp);
      // The extra parentheses keep the comma inside the braces from splitting the macro's
      // arguments.
      EXPECT_EQ(PinNames(*s.clamp), (std::vector<std::string>{"a", "b"}));
      EXPECT_EQ(s.clamp->modelname, "clamp");
      EXPECT_FALSE(s.doc.IsModified());
      EXPECT_TRUE(s.events.sourceChanges.empty());
    } else {
      EXPECT_EQ(PinNames(*s.clamp), (std::vector<std::string>{"a", "c"}));
      EXPECT_EQ(s.clamp->pinNames, (std::vector<std::string>{"a", "c"}));
      EXPECT_EQ(s.events.sourceChanges, std::vector<std::string>{"X1"});
    }
  }
}

// Names are compared without regard to case: "TAKEN" typed here clashes with the listed "taken",
// and the message gives the name in lower case.
TEST(EditSubcktTextDlg, ANameAnotherMacroModelBearsLeavesTheBehaviourAsItWas) {
  SharedClamp s(1);
  auto* other = new CMacroBehavior;
  other->text = ".subckt taken a b\r\n.ends\r\n";
  other->title = other->modelname = "taken";
  CCktDoc::AddToSharedList(s.doc.m_sharedBehaviors, other);
  WhenShown([&](QDialog& d) {
    CEditSubcktTextDlg& dlg = Dialog(d);
    TypeText(dlg.TextEdit(), ".subckt TAKEN a b\nR1 a b 5k\n.ends");
    Press(dlg, QDialogButtonBox::Ok);
  });
  s.clamp->EditProperties(&s.doc, s.parts[0], nullptr);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"The new title for the subcircuit, taken , is already in "
                                     "use in the application.  Please change it to a unique "
                                     "name."});
  EXPECT_EQ(s.clamp->text, kClamp);
  EXPECT_EQ(s.clamp->modelname, "clamp");
  EXPECT_EQ(s.clamp->title, "clamp");
  EXPECT_EQ(PinNames(*s.clamp), (std::vector<std::string>{"a", "b"}));
  // The old text gives one dependency and the typed one has no line that refers to another model,
  // so a 1 here shows the old list was kept.
  EXPECT_EQ(s.clamp->dependencies.size(), 1u);
  EXPECT_EQ(s.parts[0]->GetBehavior(), s.clamp);
}

TEST(EditSubcktTextDlg, ARenamedSharedSubcircuitGivesThePartACopyOnYes) {
  SharedClamp s(2);
  Messages().Script({Answer::Yes});
  WhenShown([&](QDialog& d) {
    CEditSubcktTextDlg& dlg = Dialog(d);
    TypeText(dlg.TextEdit(), ".subckt clamp2 a b\nR1 a b 3k\n.ends");
    Press(dlg, QDialogButtonBox::Ok);
  });
  CBehavior* out = nullptr;
  // On Yes the new behaviour comes back through out and is already set on the part.
  s.clamp->EditProperties(&s.doc, s.parts[0], &out);
  EXPECT_EQ(Messages().Texts(),
            std::vector<std::string>{"This subcircuit is shared, and you've changed its name.  "
                                     "Do you want to make this a new, unique subcircuit?"});
  auto* copy = dynamic_cast<CMacroBehavior*>(out);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(s.parts[0]->GetBehavior(), copy);
  // The two holders are the part and the document's shared list, both checked here.
  EXPECT_EQ(copy->GetRefCount(), 2);
  EXPECT_EQ(copy->text, ".subckt clamp2 a b\r\nR1 a b 3k\r\n.ends");
  EXPECT_EQ(copy->modelname, "clamp2");
  EXPECT_EQ(copy->title, "clamp2");
  bool listed = false;
  for (CElementInList* e : s.doc.m_sharedBehaviors.Slots()) listed = listed || e == copy;
  EXPECT_TRUE(listed);
  // The other part keeps the old behaviour, text and title.
  EXPECT_EQ(s.parts[1]->GetBehavior(), s.clamp);
  EXPECT_EQ(s.clamp->text, kClamp);
  EXPECT_EQ(s.clamp->modelname, "clamp");
  EXPECT_EQ(s.clamp->title, "clamp");
  EXPECT_EQ(s.events.sourceChanges, std::vector<std::string>{"X1"});
  EXPECT_EQ(s.doc.m_bWiresDirty, 1);
}

// On No the rename goes to the one shared object, so both parts see clamp2 and out stays null as
// nothing new was made.
TEST(EditSubcktTextDlg, ARenamedSharedSubcircuitOnNoRenamesTheOneBehaviour) {
  SharedClamp s(2);
  Messages().Script({Answer::No});
  WhenShown([&](QDialog& d) {
    CEditSubcktTextDlg& dlg = Dialog(d);
    TypeText(dlg.TextEdit(), ".subckt clamp2 a b\nR1 a b 3k\n.ends");
    Press(dlg, QDialogButtonBox::Ok);
  });
  CBehavior* out = nullptr;
  s.clamp->EditProperties(&s.doc, s.parts[0], &out);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(s.parts[0]->GetBehavior(), s.clamp);
  EXPECT_EQ(s.parts[1]->GetBehavior(), s.clamp);
  EXPECT_EQ(s.clamp->modelname, "clamp2");
  EXPECT_EQ(s.clamp->title, "clamp2");
  EXPECT_EQ(s.clamp->text, ".subckt clamp2 a b\r\nR1 a b 3k\r\n.ends");
}

}  // namespace
}  // namespace skemora
