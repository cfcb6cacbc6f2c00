// The Scale Part dialog driven with QTest under offscreen Qt, and Scale Symbol Size run as the
// program runs it: a circuit opened from its file in the circuit view, the real dialog typed
// into, undone and redone.
#include "skemora/ScalePartDialogWidgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentCommands.h"
#include "skemora/DocumentHosting.h"
#include "skemora/testing/ResultCircuits.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Runs each test with the real Qt dialog installed as the scale dialog provider and with an empty
// message record, so a check that no message appeared speaks for that test alone. TearDown
// reinstates the former provider while qt is still alive.
class ScalePartDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    Messages().Clear();
  }
  void TearDown() override { SetScalePartDialogs(previous); }
  QtScalePartDialogs qt;
  ScalePartDialogs* previous = SetScalePartDialogs(&qt);
};

// Clears first, so the result does not depend on what is selected in the field. An empty text
// types nothing and leaves the field empty, which the refusal test relies on.
void Type(ScalePartDialog& box, const QString& text) {
  box.FactorEdit()->clear();
  QTest::keyClicks(box.FactorEdit(), text);
}

void ClickOk(ScalePartDialog& box) {
  QTest::mouseClick(box.Buttons()->button(QDialogButtonBox::Ok), Qt::LeftButton);
}

TEST_F(ScalePartDialogTest, OpensWithTheFactorOneAndItsNoteAndCancelGivesNone) {
  bool shown = false;
  WhenShown([&](QDialog& d) {
    // The cast to a reference throws if some other dialog is the one shown, so the script cannot
    // act on the wrong window.
    auto& box = dynamic_cast<ScalePartDialog&>(d);
    shown = true;
    EXPECT_EQ(box.windowTitle(), "Scale Part");
    EXPECT_EQ(box.FactorEdit()->text(), "1");
    bool labelled = false, noted = false;
    for (QLabel* label : box.findChildren<QLabel*>()) {
      labelled |= label->text() == "Scale Factor";
      noted |= label->text() == "Scale factor of 1 maintains same size";
    }
    EXPECT_TRUE(labelled);
    EXPECT_TRUE(noted);
    QTest::mouseClick(box.Buttons()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  });
  EXPECT_EQ(GetScalePartDialogs()->AskScaleFactor(1.0), std::nullopt);
  // Guards against an empty answer that came about without the dialog: the checks in the script
  // count only if it ran.
  EXPECT_TRUE(shown);
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ScalePartDialogTest, AFactorOutsideTheRangeKeepsItOpenWithTheRangeMessage) {
  WhenShown([&](QDialog& d) {
    auto& box = dynamic_cast<ScalePartDialog&>(d);
    // All of these go into one dialog that stays open: "11" and "10.01" lie above the range,
    // "0.09" and "-2" below it, and "abc" and the empty text are no numbers.
    for (const char* refused : {"11", "0.09", "10.01", "-2", "abc", ""}) {
      // Cleared for each text so that exactly one message can be expected per refusal.
      Messages().Clear();
      Type(box, refused);
      ClickOk(box);
      EXPECT_TRUE(box.isVisible()) << refused;
      ASSERT_EQ(Messages().Texts().size(), 1u) << refused;
      const std::string message = Messages().Texts()[0];
      EXPECT_NE(message.find("0.1"), std::string::npos) << message;
      EXPECT_NE(message.find("10"), std::string::npos) << message;
    }
    // Drops the last refusal's message; the check after the call then shows that accepting "2"
    // says nothing.
    Messages().Clear();
    Type(box, "2");
    ClickOk(box);
  });
  EXPECT_EQ(GetScalePartDialogs()->AskScaleFactor(1.0), std::optional<double>(2.0));
  EXPECT_TRUE(Messages().messages.empty());
}

TEST_F(ScalePartDialogTest, TheEndsOfTheRangeAreAccepted) {
  // The bounds themselves are allowed, and the blanks around 0.5 are trimmed before conversion.
  for (const char* typed : {"0.1", "10", " 0.5 "}) {
    WhenShown([&](QDialog& d) {
      auto& box = dynamic_cast<ScalePartDialog&>(d);
      Type(box, typed);
      ClickOk(box);
    });
    const std::optional<double> factor = GetScalePartDialogs()->AskScaleFactor(1.0);
    ASSERT_TRUE(factor.has_value()) << typed;
    // Compared as doubles, which shows that the factor is not returned in the narrowed form used
    // for the range check: 0.1 as a float is about 0.1000000015 and would fail here.
    EXPECT_DOUBLE_EQ(*factor, QString(typed).trimmed().toDouble()) << typed;
  }
  EXPECT_TRUE(Messages().messages.empty());
}

// The circuit in the control's circuit view, opened from its file.
struct HostedCircuit {
  // The order matters: the template with its view maker is set before the window contents are
  // created, and the view is fetched from the frame after that. The document is reached through
  // the view, so the file can be opened only then.
  HostedCircuit() {
    auto docTemplate = std::make_unique<CControlDocTemplate>();
    docTemplate->viewMaker = &CCircuitView::Make;
    control.SetDocTemplate(std::move(docTemplate));
    control.resize(700, 500);
    control.show();
    control.CreateWindowContents();
    view = qobject_cast<CCircuitView*>(control.GetFrame()->GetView());
    const std::string path = platform::testing::TempDir() + "/scaled.ckt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the document reads it.
    std::ofstream(path, std::ios::binary) << testing::ScaledPartText();
    EXPECT_TRUE(doc().OnOpenDocument(path));
    EXPECT_TRUE(doc().GenWireList(0, 1, 0));
  }
  CCktDoc& doc() const { return *view->GetDocument(); }
  CActiveXDocControl control;
  CCircuitView* view = nullptr;
};

// Pin locations are relative to the part, so the part's position is added to get a point
// comparable with a vertex location.
CPoint PinPoint(const CPart& part, int pin) {
  const CPoint at = part.GetExtPin(pin)->GetLocation();
  return {part.position.x + at.x, part.position.y + at.y};
}

TEST_F(ScalePartDialogTest, ScaleSymbolSizeDoublesTheSelectedPartThroughTheDialogAndUndoes) {
  HostedCircuit c;
  ASSERT_NE(c.view, nullptr);
  ASSERT_EQ(c.doc().GetCktView(), static_cast<CCktView*>(c.view));
  CPart* r1 = c.doc().FindPartByRefName("R1");
  ASSERT_NE(r1, nullptr);
  // Remembered before scaling, because the pin is expected to have let go of this vertex
  // afterwards.
  CVertex* old1 = r1->GetExtPin(1)->GetVertex();
  ASSERT_NE(old1, nullptr);
  // R1 is selected by putting it on the document's dirty part list, without a mouse click.
  c.doc().AddDirtyPart(r1);
  WhenShown([&](QDialog& d) {
    auto& box = dynamic_cast<ScalePartDialog&>(d);
    Type(box, "2");
    ClickOk(box);
  });
  ASSERT_TRUE(RunDocumentCommand(c.doc(), kIdScaleSymbolSize));

  EXPECT_DOUBLE_EQ(r1->m_scale, 2.0);
  EXPECT_EQ(PinPoint(*r1, 0), (CPoint{960, 480}));
  // Pin 0 is at 960 and pin 1 goes from 990 to 1020, so its distance from 960 grows from 30 to 60,
  // which is the factor 2.
  EXPECT_EQ(PinPoint(*r1, 1), (CPoint{1020, 480}));
  for (int pin = 0; pin < 2; ++pin) {
    CVertex* vertex = r1->GetExtPin(pin)->GetVertex();
    ASSERT_NE(vertex, nullptr) << pin;
    EXPECT_EQ(vertex->GetLocation(), PinPoint(*r1, pin));
    // IndexOf gives a position in the list, so 0 or more means that the vertex is among the dirty
    // ones.
    EXPECT_GE(c.doc().m_dirtyVertices.IndexOf(vertex), 0) << pin;
  }
  // The wire's end stays where the pin was, no longer holding it.
  EXPECT_FALSE(old1->HasConnection(r1->GetListIndex(), 1));
  EXPECT_TRUE(c.doc().IsModified());
  // The whole change must be a single undo step, so that one Undo() takes back the scale and the
  // pin connections together.
  ASSERT_EQ(c.doc().m_undoStack.size(), 1u);
  EXPECT_EQ(c.doc().m_undoStack.back()->GetName(), "Change Symbol");

  c.doc().Undo();
  EXPECT_DOUBLE_EQ(r1->m_scale, 1.0);
  EXPECT_EQ(PinPoint(*r1, 1), (CPoint{990, 480}));
  // The vertex is looked up again rather than compared with old1: the pin needs a vertex at its
  // former place, whichever object that is.
  ASSERT_NE(r1->GetExtPin(1)->GetVertex(), nullptr);
  EXPECT_EQ(r1->GetExtPin(1)->GetVertex()->GetLocation(), (CPoint{990, 480}));
  // No script is waiting for a dialog here, so redo has to apply the factor again without asking
  // for it.
  c.doc().Redo();
  EXPECT_DOUBLE_EQ(r1->m_scale, 2.0);
  EXPECT_EQ(PinPoint(*r1, 1), (CPoint{1020, 480}));
}

}  // namespace
}  // namespace skemora
