// Clicks on the objects of a hosted view by QTest on the offscreen viewport: part text fields
// and free texts dragged and resized, the events of part and vertex clicks, double clicks that
// open the real resistor dialog, hot spots, the refusals, and the probe tool's tips.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/BehaviorsContext.h"
#include "skemora/CBehPin.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CPinLists.h"
#include "skemora/CLetter.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CLogicEvent.h"
#include "skemora/TModelPin.h"
#include "skemora/CSegment.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CValue.h"
#include "skemora/CVertex.h"
#include "skemora/CWire.h"
#include "skemora/CircuitView.h"
#include "skemora/DocumentContext.h"
#include "skemora/DocumentHosting.h"
#include "skemora/ModelContext.h"
#include "skemora/PartPinEditing.h"
#include "skemora/PrimitiveDialogWidgets.h"
#include "skemora/CSymbol.h"
#include "skemora/TRectangle.h"
#include "skemora/TTextField.h"
#include "skemora/testing/BoxPart.h"
#include "HostedView.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// A hosted view at zoom 1.0, scrolled to the origin, no border or grid dots, grid 96 (three
// logical units a symbol unit), snapping off.
struct ClickView : testing::HostedView {
  ClickView() : HostedView(1.0, false) {}
  // The default name shows up in the expected event strings, such as "SetActivePart 84|R1", so
  // changing it breaks those checks. A test with two boxes in one view names both itself.
  CPart* Box(CPoint at, const std::string& name = "R1") {
    CPart* part = testing::PlaceBox(*doc(), at);
    part->SetRefName(name);
    return part;
  }
};

// Collects the areas the viewport paints.
class PaintedArea : public QObject {
 public:
  // The filter is installed on construction, so paints delivered earlier are not counted. Qt drops
  // a destroyed filter object by itself, so nothing has to be removed at the end of a test.
  explicit PaintedArea(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    // Several paint events may follow one action, so their regions are united instead of the last
    // one replacing the others. Returning false afterwards lets the widget go on and paint as
    // usual.
    if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
  QRegion region;
};

class ObjectClicksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The application object has to exist before a test creates its first widget, and the settings
    // are in place before a view is built. They come from a file in the tests' temporary
    // directory.
    WidgetApp();
    DocContext().settings =
        LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/c.ini"));
  }
};

// ---- Fields and free texts ------------------------------------------------------------------

TEST_F(ObjectClicksTest, DraggingAPartsReferenceTextMovesItInSymbolUnitsUndoably) {
  ClickView h;
  CPart* part = h.Box(CPoint{192, 192});
  part->m_textFields = new CMyObArray;
  // In the symbol's hit-test units (32 / 3 a logical unit).
  auto* field = new TTextField(0, -384, 960, 0, "[refname]");
  field->SetShown(true);
  // At 32 / 3 units a logical unit the width 960 is 90 logical units and the top -384 is 36 above
  // the part's origin. From (192, 192) that gives x 192 to 282 and y 156 to 192.
  part->m_textFields->AddElement(field);
  // The field covers (192, 156)-(282, 192).
  QTest::mousePress(h.port(), Qt::LeftButton, {}, h.At(200, 170));
  // The edit kind tells which drag is under way: 10 while a part's text is moved. The release has
  // to bring it back to 4, the resting value that the other tests check as well.
  EXPECT_EQ(h.doc()->m_nEditKind, 10);
  QTest::mouseMove(h.port(), h.At(215, 176));
  QTest::mouseMove(h.port(), h.At(230, 182));
  QTest::mouseRelease(h.port(), Qt::LeftButton, {}, h.At(230, 182));
  EXPECT_EQ(h.doc()->m_nEditKind, 4);
  // The pointer went 30 right and 12 down. At three logical units a symbol unit this adds 10 to
  // both x edges and 4 to both y edges, so -384 becomes -380.
  EXPECT_EQ(field->GetBox(), (CRect{10, -380, 970, 4}));
  ASSERT_NE(h.doc()->GetUndoCommand(), nullptr);
  EXPECT_EQ(h.doc()->GetUndoCommand()->GetName(), "Move");
  // The outline drawn during the drag must be gone after the release, or it would stay on the
  // screen beside the moved text.
  EXPECT_TRUE(h.view->GetXorFigures().empty());
  h.doc()->Undo();
  EXPECT_EQ(field->GetBox(), (CRect{0, -384, 960, 0}));
}

// The press at (398, 138) is two units inside the corner (400, 140), which is near enough to take
// hold of the handle. From there the left and top edges stay put, the right edge follows the
// pointer and the bottom is fitted to the wrapped text.
TEST_F(ObjectClicksTest, TheLowerRightHandleOfTheOnlySelectedTextResizesItsBox) {
  ClickView h;
  CLetter* text = h.doc()->AddTextLabel("one two three four five six", 100, 100, 400, 140);
  // The text must be selected before the press, as the handle is that of a selected text.
  h.doc()->AddDirtyText(text);
  PaintedArea painted(h.port());
  QTest::mousePress(h.port(), Qt::LeftButton, {}, h.At(398, 138));
  EXPECT_EQ(h.doc()->m_nEditKind, 7);
  QTest::mouseMove(h.port(), h.At(300, 150));
  QTest::mouseMove(h.port(), h.At(250, 160));
  QTest::mouseRelease(h.port(), Qt::LeftButton, {}, h.At(250, 160));
  EXPECT_EQ(h.doc()->m_nEditKind, 4);
  EXPECT_EQ(text->bounds.left, 100);
  EXPECT_EQ(text->bounds.top, 100);
  // The pointer ends at x 250. The bound leaves two units of play instead of asking for an exact
  // edge.
  EXPECT_LE(text->bounds.right, 252);
  EXPECT_GT(text->bounds.bottom - text->bounds.top, 1);
  // The narrower box wraps the text onto more lines than the 300-wide one needed.
  common::LogFont font = text->useDocumentFont ? h.doc()->m_textFieldFont : text->font;
  font.height *= 8;
  font.width *= 8;
  const QFontMetrics metrics(common::MakeQFont(font));
  // A rectangle 1000 wide gives the text room to stay on one line. A box taller than this height
  // has therefore wrapped it.
  const int oneLine = metrics
                          .boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap,
                                        QString::fromStdString(text->text))
                          .height();
  EXPECT_GT(text->bounds.bottom - text->bounds.top, oneLine);
  // Repaints are posted, not carried out at once, so the events have to be processed before the
  // painted region is read.
  QApplication::processEvents();
  EXPECT_TRUE(
      painted.region.contains(QRect(QPoint(100 - 15, 100 - 15), QPoint(399 + 15, 139 + 15))));
  EXPECT_TRUE(h.view->GetXorFigures().empty());
}

// The press is three units inside the label's corner (200, 130) in both rounds, so the selected
// part alone decides the outcome: edit kind 7 is a resize and 3 a move. The label ends up selected
// either way.
TEST_F(ObjectClicksTest, ALabelsEndPointStartsTheResizeOnlyWhileNothingElseIsSelected) {
  for (bool otherSelected : {false, true}) {
    ClickView h;
    CLetter* text = h.doc()->AddTextLabel("note", 100, 100, 200, 130);
    CPart* part = h.Box(CPoint{384, 288});
    if (otherSelected) h.doc()->AddDirtyPart(part);
    QTest::mousePress(h.port(), Qt::LeftButton, {}, h.At(197, 127));
    EXPECT_EQ(h.doc()->m_nEditKind, otherSelected ? 3 : 7) << otherSelected;
    EXPECT_NE(text->GetMark(), 0);
    QTest::mouseRelease(h.port(), Qt::LeftButton, {}, h.At(197, 127));
  }
}

// ---- Clicks and their events ----------------------------------------------------------------

TEST_F(ObjectClicksTest, APartClickAndAVertexClickNameWhatBecameActive) {
  ClickView h;
  CPart* part = h.Box(CPoint{192, 192});
  h.Vertex(500, 400);
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(250, 220));
  EXPECT_TRUE(h.Fired("SetActivePart 84|R1"));
  EXPECT_NE(part->GetMark(), 0);
  // The click is one unit off the vertex at (500, 400) and must still hit it. The event's name is
  // empty because no wire was put on this vertex.
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(501, 401));
  EXPECT_TRUE(h.Fired("SetActiveNode 85|"));
  EXPECT_EQ(part->GetMark(), 0) << "a click elsewhere lets the part go";
  EXPECT_TRUE(h.Fired("NotifyDirtyMenus 95"));
}

// The click lands on a vertex, so there is something to select or edit under each of the three
// tools. The message list is compared as a whole: press and release together must give the refusal
// once, and the edit kind must stay at rest.
TEST_F(ObjectClicksTest, EveryEditingClickInASubcircuitDocumentIsRefused) {
  for (int tool : {0, 1, 2}) {
    ClickView h;
    h.doc()->isSubcircuit = true;
    h.Vertex(300, 300);
    h.view->m_nCurrentTool = tool;
    Messages().Clear();
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(300, 300));
    EXPECT_EQ(Messages().Texts(), (std::vector<std::string>{"can't edit subcircuit"})) << tool;
    EXPECT_EQ(h.doc()->m_nEditKind, 4) << tool;
  }
}

// The current document is shared by all views, so two views have to exist at once to see it change
// hands. A left click, a double click and a right press must each switch it, even on an empty
// spot.
TEST_F(ObjectClicksTest, APressInTheSecondControlsViewMakesItCurrent) {
  ClickView first, second;
  QTest::mouseClick(first.port(), Qt::LeftButton, {}, first.At(50, 50));
  EXPECT_EQ(Context().currentDocument, first.doc());
  // The control keeps its own notion of the current document, which must agree with the shared
  // one.
  EXPECT_EQ(first.doc()->m_pControl->GetCurrentDocument(), first.doc());
  QTest::mouseClick(second.port(), Qt::LeftButton, {}, second.At(50, 50));
  EXPECT_EQ(Context().currentDocument, second.doc());
  QTest::mouseDClick(first.port(), Qt::LeftButton, {}, first.At(60, 60));
  EXPECT_EQ(Context().currentDocument, first.doc());
  QTest::mousePress(second.port(), Qt::RightButton, {}, second.At(60, 60));
  EXPECT_EQ(Context().currentDocument, second.doc());
}

// ---- Double clicks --------------------------------------------------------------------------

struct ResistorDialogs {
  // The dialogs and the rename hook are installed in the shared behaviors context. The tests
  // declare this object before their view, so it is destroyed after the view and the hooks last as
  // long as the view does.
  ResistorDialogs() {
    Behaviors().primitiveDialogs = &dialogs;
    // The control's rename: a legal name, made unique.
    Behaviors().setUniqueRefName = [](CPart& part, const std::string& name) {
      // The name the part ends up with may differ from the one asked for, so the caller gets it
      // read back from the part.
      part.SetUniqueRefName(name, 0, false);
      return part.GetRefName();
    };
  }
  ~ResistorDialogs() {
    // The context holds a bare pointer to the member below, which would dangle in the next test if
    // it were left set.
    Behaviors().primitiveDialogs = nullptr;
    Behaviors().setUniqueRefName = nullptr;
  }
  QtPrimitiveDialogs dialogs;
};

// Finds the edit by its object name and answers through the real button, so the dialog's own
// handling of OK or Cancel runs. The function returns void because ASSERT_NE leaves it with a
// plain return.
void TypeAndAnswer(QDialog& d, const char* field, const char* text,
                   QDialogButtonBox::StandardButton b) {
  auto* edit = d.findChild<QLineEdit*>(field);
  ASSERT_NE(edit, nullptr) << field;
  // Selecting the old text first makes the typed keys replace it. Otherwise "2k" would be added to
  // the value already there.
  edit->selectAll();
  QTest::keyClicks(edit, text);
  d.findChild<QDialogButtonBox*>()->button(b)->click();
}

TEST_F(ObjectClicksTest, ADoubleClickOnAResistorEditsItInTheResistorDialog) {
  ResistorDialogs installed;
  ClickView h;
  CPart* part = h.Box(CPoint{192, 192});
  // Cleared so that the modified flag checked after the dialog can come from the edit alone and
  // not from placing the part.
  h.doc()->SetModifiedFlag(false);
  std::string caption;
  // The answer has to be arranged before the double click, because the modal dialog keeps that
  // call from returning until it is closed.
  WhenShown([&](QDialog& d) {
    caption = d.windowTitle().toStdString();
    TypeAndAnswer(d, "value", "2k", QDialogButtonBox::Ok);
  });
  QTest::mouseDClick(h.port(), Qt::LeftButton, {}, h.At(250, 220));
  EXPECT_EQ(caption, "Resistor Properties");
  EXPECT_EQ(part->GetBehavior()->GetValueText(), "2k");
  EXPECT_TRUE(h.doc()->IsModified());
  EXPECT_TRUE(h.Fired("NotifySourceChange 96|R1"));
  EXPECT_EQ(h.doc()->m_nEditKind, 4);

  // Cancel changes nothing.
  h.doc()->SetModifiedFlag(false);
  // The edit receives "9k" before Cancel is pressed, so this shows that typed text is dropped, not
  // merely that an untouched dialog changes nothing.
  WhenShown([&](QDialog& d) { TypeAndAnswer(d, "value", "9k", QDialogButtonBox::Cancel); });
  QTest::mouseDClick(h.port(), Qt::LeftButton, {}, h.At(250, 220));
  EXPECT_EQ(part->GetBehavior()->GetValueText(), "2k");
  EXPECT_FALSE(h.doc()->IsModified());
}

// The value the dialog wrote is drawn whole: the view paints all of itself after the edit, not
// only the old, shorter value's place.
TEST_F(ObjectClicksTest, AfterADoubleClickEditTheWholeViewIsDrawnAnew) {
  ResistorDialogs installed;
  ClickView h;
  h.Box(CPoint{192, 192});
  // Delivers the paints left over from building the view. Without this they would be counted below
  // and could hide a repaint that covers too little.
  QApplication::processEvents();
  WhenShown([&](QDialog& d) { TypeAndAnswer(d, "value", "2.2k", QDialogButtonBox::Ok); });
  PaintedArea painted(h.port());
  QTest::mouseDClick(h.port(), Qt::LeftButton, {}, h.At(250, 220));
  QApplication::processEvents();
  // Subtracting what was painted from the viewport leaves the places that were missed. The
  // bounding rectangle alone would not do, since it can span gaps.
  EXPECT_TRUE((QRegion(h.port()->rect()) - painted.region).isEmpty())
      << "painted " << painted.region.boundingRect().width() << "x"
      << painted.region.boundingRect().height() << " of " << h.port()->width() << "x"
      << h.port()->height();
}

// R3 asks for R1, which the other box holds, so the search settles on R2, the lowest number not in
// use. The event carries the old name and then the new one, as listeners may know the part by its
// old name.
TEST_F(ObjectClicksTest, ANameTakenInTheResistorDialogBecomesTheFirstFreeOne) {
  ResistorDialogs installed;
  ClickView h;
  h.Box(CPoint{0, 0}, "R1");
  CPart* r3 = h.Box(CPoint{192, 192}, "R3");
  Messages().Clear();
  WhenShown([&](QDialog& d) { TypeAndAnswer(d, "refName", "R1", QDialogButtonBox::Ok); });
  QTest::mouseDClick(h.port(), Qt::LeftButton, {}, h.At(250, 220));
  EXPECT_EQ(r3->GetRefName(), "R2");
  EXPECT_TRUE(Messages().Contains(
      "Part name has been changed to make it unique and to give it the correct prefix for Spice."));
  EXPECT_TRUE(h.Fired("NotifyNewPartName 94|R3|R2"));
}

TEST_F(ObjectClicksTest, ADoubleClickOnAResistorsValueTextOpensItsDialogToo) {
  ResistorDialogs installed;
  ClickView h;
  CPart* part = h.Box(CPoint{192, 192});
  part->m_textFields = new CMyObArray;
  // The field covers the same place as in the drag test, so a press at (200, 170) could begin a
  // text move. The checks at the end make sure that the presses inside the double click leave the
  // box and the edit kind as they were.
  auto* field = new TTextField(0, -384, 960, 0, "[value]");
  field->SetShown(true);
  part->m_textFields->AddElement(field);
  WhenShown([](QDialog& d) { TypeAndAnswer(d, "value", "47", QDialogButtonBox::Ok); });
  QTest::mouseDClick(h.port(), Qt::LeftButton, {}, h.At(200, 170));
  EXPECT_EQ(part->GetBehavior()->GetValueText(), "47");
  EXPECT_EQ(field->GetBox(), (CRect{0, -384, 960, 0})) << "the clicks moved nothing";
  EXPECT_EQ(h.doc()->m_nEditKind, 4);
}

TEST_F(ObjectClicksTest, ADoubleClickOnAPartWhileRunningChangesNothing) {
  ResistorDialogs installed;
  ClickView h;
  CPart* part = h.Box(CPoint{192, 192});
  h.doc()->m_bRunActive = 1;
  bool shown = false;
  // Should a dialog open after all, this closes it from within its own event loop. The test then
  // fails on the flag instead of waiting forever for an answer.
  QTimer::singleShot(0, [&] {
    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      shown = true;
      d->reject();
    }
  });
  const std::string before = part->GetBehavior()->GetValueText();
  Messages().Clear();
  QTest::mouseDClick(h.port(), Qt::LeftButton, {}, h.At(250, 220));
  EXPECT_TRUE(Messages().Contains(
      "Device modification not allowed during simulation run or pause.\nPlease reset the "
      "simulaton or use the \"Parameters\" tab to modify device parameters"));
  EXPECT_FALSE(shown);
  // Lets the timer fire, if it has not done so yet, while the local flag it refers to still
  // exists.
  QApplication::processEvents();
  EXPECT_EQ(part->GetBehavior()->GetValueText(), before);
  // The run is ended before the view is torn down at the end of the test.
  h.doc()->m_bRunActive = 0;
}

// The wire is an L from (100, 300) over (300, 300) to (300, 450). One round clicks the middle of
// its first segment and the other its far end vertex. Both must mark all five elements but not the
// vertex standing apart.
TEST_F(ObjectClicksTest, ADoubleClickOnASegmentOrAVertexSelectsItsWholeWire) {
  for (bool onVertex : {false, true}) {
    ClickView h;
    CVertex* a = h.Vertex(100, 300);
    CVertex* b = h.Vertex(300, 300);
    CVertex* c = h.Vertex(300, 450);
    CSegment* ab = nullptr;
    CSegment* bc = nullptr;
    h.doc()->CreateSegment(ab, a, b, false, -1);
    h.doc()->CreateSegment(bc, b, c, false, -1);
    CVertex* apart = h.Vertex(600, 100);
    const QPoint at = onVertex ? h.At(300, 450) : h.At(200, 300);
    QTest::mouseDClick(h.port(), Qt::LeftButton, {}, at);
    for (CElementInList* e : {static_cast<CElementInList*>(a), static_cast<CElementInList*>(b),
                              static_cast<CElementInList*>(c), static_cast<CElementInList*>(ab),
                              static_cast<CElementInList*>(bc)})
      EXPECT_NE(e->GetMark(), 0) << onVertex;
    EXPECT_EQ(apart->GetMark(), 0) << onVertex;
  }
}

TEST_F(ObjectClicksTest, ADoubleClickOnAFreeTextEditsItsText) {
  ClickView h;
  CLetter* text = h.doc()->AddTextLabel("old", 100, 100, 300, 140);
  // "Edit Text Field" under the caption "Edit Text": a text of several lines keeps them.
  WhenShown([](QDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Edit Text");
    auto* edit = d.findChild<QPlainTextEdit*>();
    if (edit) edit->setPlainText("new\nnote");
    // Accepted even if the edit was not found, so that the modal loop ends and the text check
    // reports the failure.
    d.accept();
  });
  QTest::mouseDClick(h.port(), Qt::LeftButton, {}, h.At(150, 120));
  EXPECT_EQ(text->text, "new\nnote");
  EXPECT_TRUE(h.doc()->IsModified());
  EXPECT_EQ(h.doc()->m_nEditKind, 4);
}

// ---- Hot spots ------------------------------------------------------------------------------

TEST(HotSpotValues, EachOperationOnATargetsValue) {
  struct Case {
    int operation;
    // The value -1 stands for unknown, both as an input and as a result. Other values are the
    // target's bits read as one number.
    long value;
    // The width bounds the result: a four-bit target stops at 15, and setting 5 on a single bit
    // gives 1.
    int width;
    long setValue;
    long expected;
  };
  const Case cases[] = {
      {1, -1, 1, 0, 0},   // Toggle of undefined
      {1, 5, 4, 0, 0},    // Toggle of a multi-bit value
      {1, 0, 1, 0, 1},    // Toggle of low
      {2, 15, 4, 0, 15},  // Increment stays at all ones
      {2, 7, 4, 0, 8},    // Increment
      {3, 0, 4, 0, 0},    // Decrement stays at 0
      {4, 0, 1, 0, 1},    // Set High
      {5, 1, 1, 0, 0},    // Set Low
      {6, 1, 1, 0, -1},   // Set Unknown
      {7, 0, 1, 5, 1},    // Set Value To 5 on one bit drives 1
      {7, 0, 4, 5, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CCircuitView::NextHotSpotValue(c.operation, c.value, c.width, c.setValue, false),
              c.expected)
        << c.operation << " " << c.value << " " << c.width;
  // The last argument turns the direction round, so the operation that takes 7 to 8 in the table
  // takes it to 6 here.
  EXPECT_EQ(CCircuitView::NextHotSpotValue(2, 7, 4, 0, true), 6) << "a port counting down";
}

// A box whose symbol carries a hot spot over its left part.
CPart* HotBox(ClickView& h, int operation, const std::string& target, int value = 0) {
  CPart* part = h.Box(CPoint{192, 192});
  CSymbol symbol;
  symbol.SetTitle("hotbox");
  symbol.InsertGraphicObject(-1, new TRectangle(0, 0, 64, 32));
  auto* spot = new TRectangle(0, 0, 1024, 1024);  // logical (192, 192)-(288, 288)
  // The operation numbers are those of the value table above, for example 1 for toggle and 2 for
  // increment. The spot's side of 1024 units is 96 logical ones, so clicks at y 220 with x from
  // 192 to 288 land on it.
  spot->Condition().opType = operation;
  spot->Condition().opPin = target;
  spot->Condition().opValue = value;
  symbol.InsertGraphicObject(-1, spot);
  h.doc()->ReplaceSymbol(symbol);
  // The part refers to the symbol by its title, so this name must match the one given to SetTitle.
  part->m_symbolname = "hotbox";
  return part;
}

// One click raises the value by one percent, so three take 1000 to 1010, 1020.1 and 1030.301. The
// target is written "Resistance" while the parameter is "resistance", so the two must be matched
// without regard to case.
TEST_F(ObjectClicksTest, AResistorHotSpotStepsItsResistanceAndTellsARunningHost) {
  ClickView h;
  CPart* part = HotBox(h, 2, "Resistance");
  CValue* resistance = part->GetBehavior()->FindParamValue("resistance");
  ASSERT_NE(resistance, nullptr);
  resistance->SetText("1000");
  h.doc()->m_bRunActive = 1;
  for (int i = 0; i < 3; ++i) {
    // The clicks fall at x 200, 220 and 240, all inside the spot.
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(200 + 20 * i, 220));
    EXPECT_EQ(part->GetMark(), 0) << "a hot spot does not select";
  }
  h.doc()->m_bRunActive = 0;
  EXPECT_NEAR(resistance->GetDouble(), 1000 * std::pow(1.01, 3), 1e-6);
  EXPECT_EQ(std::count_if(h.events.begin(), h.events.end(),
                          [](const std::string& e) {
                            // Only the start of the event is compared, which keeps the check free
                            // of how the new value is written out.
                            return e.rfind("ChangeParamDouble 38|R1|resistance|", 0) == 0;
                          }),
            3);
}

TEST_F(ObjectClicksTest, AHotSpotOnASelectedPartIsIgnoredForThePartClick) {
  ClickView h;
  CPart* part = HotBox(h, 2, "Resistance");
  CValue* resistance = part->GetBehavior()->FindParamValue("resistance");
  ASSERT_NE(resistance, nullptr);
  resistance->SetText("1000");
  // Selecting the part is the one difference from the test before. The same press now begins a
  // move, and the resistance must keep its 1000.
  h.doc()->AddDirtyPart(part);
  QTest::mousePress(h.port(), Qt::LeftButton, {}, h.At(200, 220));
  EXPECT_EQ(h.doc()->m_nEditKind, 3) << "the part click starts a move";
  QTest::mouseRelease(h.port(), Qt::LeftButton, {}, h.At(200, 220));
  EXPECT_NEAR(resistance->GetDouble(), 1000, 1e-9);
}

// A digital behaviour with a one-bit pin "q" and a four-bit target "d" (pins d_0 … d_3), and
// further pins as asked; a pin's drive is its current level.
class LogicBehavior final : public CBehavior {
 public:
  explicit LogicBehavior(std::vector<std::string> more = {}) {
    // The order matters to callers that go by index: "q" is pin 0, the four bits of "d" follow,
    // and the further pins come last.
    std::vector<std::string> names{"q", "d_0", "d_1", "d_2", "d_3"};
    names.insert(names.end(), more.begin(), more.end());
    for (const std::string& name : names) {
      auto* pin = new TModelPin;
      pin->name = name;
      pin->pinClass = 2;
      pins.AddElement(pin);
    }
  }
  CElementInList* Clone() const override { return new LogicBehavior(*this); }
  bool IsDigital() const override { return true; }
  void GetPinOutput(const CBehPin& pin, std::int16_t& level, std::int16_t& strength) const override {
    // The cast holds because the constructor puts nothing but TModelPin objects into the list. The
    // same is true of the lookup by name below.
    const auto& logic = static_cast<const TModelPin&>(pin);
    level = static_cast<std::int16_t>(logic.currentLevel);
    strength = static_cast<std::int16_t>(logic.currentStrength);
  }
  // An unknown name gives null, which the callers do not check. They have to ask for names the
  // constructor was given or adds itself.
  TModelPin* Pin(const std::string& name) const {
    for (int i = 0; i < pins.GetSize(); ++i)
      if (pins.GetAt(i) && pins.GetAt(i)->name == name) return static_cast<TModelPin*>(pins.GetAt(i));
    return nullptr;
  }
};

TEST_F(ObjectClicksTest, ADigitalHotSpotDrivesItsTargetPinsAndTellsTheHost) {
  struct Case {
    const char* what;
    int operation;
    const char* target;
    // For example {1, 0, 1, 0} is 1 + 4 = 5, and an increment gives 6, which is {0, 1, 1, 0}.
    std::vector<std::int16_t> before;  // drive levels of the target's pins, lowest bit first
    int opValue;
    std::vector<std::int16_t> after;
    // The end of the expected event. After the part's name comes 0, or -1 for an unknown result,
    // and then the new value. The 3 matches the strength the pins are left with.
    const char* change;
  };
  const Case cases[] = {
      {"Toggle of undefined", 1, "q", {-1}, 0, {0}, "|R1|0|0|0|3|1"},
      {"Toggle of a 4-bit value", 1, "d", {1, 0, 1, 0}, 0, {0, 0, 0, 0}, "|R1|0|0|0|3|1"},
      {"Increment of 15", 2, "d", {1, 1, 1, 1}, 0, {1, 1, 1, 1}, "|R1|0|15|0|3|1"},
      {"Increment of 5", 2, "d", {1, 0, 1, 0}, 0, {0, 1, 1, 0}, "|R1|0|6|0|3|1"},
      {"Set Value To 5 on one bit", 7, "q", {0}, 5, {1}, "|R1|0|1|0|3|1"},
      {"Set Unknown", 6, "q", {1}, 0, {-1}, "|R1|-1|-1|0|3|1"},
  };
  for (const Case& c : cases) {
    ClickView h;
    CPart* part = HotBox(h, c.operation, c.target, c.opValue);
    auto* logic = new LogicBehavior;
    part->SetBehavior(logic);
    // A table row with one level means the pin "q", and a longer one the pins "d_0", "d_1" and so
    // on.
    const auto pinOf = [&](std::size_t bit, std::size_t count) {
      return logic->Pin(count == 1 ? "q" : "d_" + std::to_string(bit));
    };
    for (std::size_t bit = 0; bit < c.before.size(); ++bit) {
      pinOf(bit, c.before.size())->currentLevel = c.before[bit];
      // The input level is not what the hot spot reads.
      pinOf(bit, c.before.size())->logicLevel = 1;
    }
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(200, 220));
    for (std::size_t bit = 0; bit < c.after.size(); ++bit) {
      EXPECT_EQ(pinOf(bit, c.after.size())->currentLevel, c.after[bit]) << c.what << " bit " << bit;
      // Driving sets the strength along with the level, and does so even when the level stays the
      // same, as for the increment of 15.
      EXPECT_EQ(pinOf(bit, c.after.size())->currentStrength, 3) << c.what << " bit " << bit;
    }
    EXPECT_TRUE(h.Fired(std::string("InsertDigitalPortChange 58") + c.change)) << c.what;
    EXPECT_EQ(h.doc()->m_bDigitalStateDirty, 1) << c.what;
  }
}

TEST_F(ObjectClicksTest, AHotSpotTargetWiderThanAValueReadsAndWritesUnknown) {
  ClickView h;
  CPart* part = HotBox(h, 4, "All");  // Set High
  std::vector<std::string> more;
  // Sixty pins on top of the five built-in ones make 65, one more than a 64-bit value can hold.
  // The target "All" takes in all of them.
  for (int i = 0; i < 60; ++i) more.push_back("w" + std::to_string(i));
  auto* logic = new LogicBehavior(more);
  part->SetBehavior(logic);
  ASSERT_EQ(logic->pins.GetSize(), 65);
  // The levels start at 0 and the operation is Set High, so a result of -1 can be neither a
  // leftover nor the ordinary outcome.
  for (int i = 0; i < logic->pins.GetSize(); ++i)
    static_cast<TModelPin*>(logic->pins.GetAt(i))->currentLevel = 0;
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(200, 220));
  for (int i = 0; i < logic->pins.GetSize(); ++i)
    EXPECT_EQ(static_cast<TModelPin*>(logic->pins.GetAt(i))->currentLevel, -1) << i;
  EXPECT_TRUE(h.Fired("InsertDigitalPortChange 58|R1|-1|-1|0|3|1"));
}

TEST_F(ObjectClicksTest, AHotSpotDrivesAHoldPinHighUntilItsDelayHasPassed) {
  ClickView h;
  CPart* part = HotBox(h, 1, "q");
  auto* logic = new LogicBehavior({"hold"});
  part->SetBehavior(logic);
  TModelPin* hold = logic->Pin("hold");
  hold->delays.fallTyp.SetText("30e-10");
  // Starting from a time other than zero shows that the release is scheduled from now and not from
  // the start of the run.
  h.doc()->m_logicTime = 100;
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(200, 220));
  EXPECT_EQ(hold->currentLevel, 1);
  // The expected time uses the pin's own fall delay, so the test does not depend on how the text
  // "30e-10" is turned into time steps.
  EXPECT_EQ(hold->scheduledTime, 100 + hold->GetFallDelay());
  std::vector<std::string> posted;
  for (const CLogicEvent& e : h.doc()->GetEventList().GetEvents())
    if (e.pin == hold) posted.push_back(std::to_string(e.time) + ":" + std::to_string(e.level));
  // Exactly one event may be posted for the pin: the one that takes it back to 0 when the delay is
  // over. A second would end the pulse at another time.
  EXPECT_EQ(posted, std::vector<std::string>{std::to_string(100 + hold->GetFallDelay()) + ":0"});
}

// A digital behaviour of the named model pins; a pin's drive is its current level.
class NamedPinsBehavior final : public CBehavior {
 public:
  explicit NamedPinsBehavior(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      auto* pin = new TModelPin;
      pin->name = name;
      pin->pinClass = 2;
      pin->active = 1;
      pins.AddElement(pin);
    }
  }
  CElementInList* Clone() const override { return new NamedPinsBehavior(*this); }
  bool IsDigital() const override { return true; }
  void GetPinOutput(const CBehPin& pin, std::int16_t& level, std::int16_t& strength) const override {
    const auto& logic = static_cast<const TModelPin&>(pin);
    level = static_cast<std::int16_t>(logic.currentLevel);
    strength = static_cast<std::int16_t>(logic.currentStrength);
  }
  // The index is the position in the list of names given to the constructor and has to be within
  // it.
  TModelPin* Pin(int i) const { return static_cast<TModelPin*>(pins.GetAt(i)); }
};

// The part's first pin renamed "D" and tied to the first `bits` internal pins (made as needed),
// which stand for the behaviour's model pins in order.
void TieFirstPin(CPart& part, int bits) {
  CExtPin* pin = part.GetExtPin(0);
  pin->SetPinName("D");
  // Taken by reference, so the pins added below go into the part's own list and not into a copy.
  auto& list = part.GetIntPins()->First();
  // The list is filled up to one entry more than the symbol pin uses. With four bits it has at
  // least five entries, and the symbol pin covers indexes 0 to 3.
  while (list.GetSize() < bits + 1) {
    auto* intPin = new CIntPin;
    intPin->SetPart(&part);
    intPin->Retain();
    list.Add(intPin);
  }
  pin->firstIntPin = 0;
  pin->intPinCount = static_cast<std::int16_t>(bits);
}

TEST_F(ObjectClicksTest, AHotSpotOnASymbolPinGroupDrivesItsBitsLowestFirst) {
  struct Case {
    const char* what;
    int operation;
    const char* target;
    // The names go in model pin order. In the last case the symbol pin is tied to "q" at index 0,
    // yet it is "D" at index 1 that falls from 1 to 0, so the model pin is found by its name and
    // not through the tie.
    std::vector<std::string> pins;
    int bits;  // internal pins tied to the symbol pin "D"
    std::vector<std::int16_t> before, after;
    const char* change;
  };
  const std::vector<std::string> group{"D:0", "D:1", "D:2", "D:3"};
  const Case cases[] = {
      {"Increment of 5", 2, "D", group, 4, {1, 0, 1, 0}, {0, 1, 1, 0}, "|R1|0|6|0|3|1"},
      {"Toggle of 5", 1, "D", group, 4, {1, 0, 1, 0}, {0, 0, 0, 0}, "|R1|0|0|0|3|1"},
      {"a target in another case", 2, "d", group, 4, {1, 0, 1, 0}, {0, 1, 1, 0}, "|R1|0|6|0|3|1"},
      // A pin of one bit is no group: the model pin named "D" is the target.
      {"a one-bit pin", 1, "D", {"q", "D"}, 1, {0, 1}, {0, 0}, "|R1|0|0|0|3|1"},
  };
  for (const Case& c : cases) {
    ClickView h;
    CPart* part = HotBox(h, c.operation, c.target);
    auto* logic = new NamedPinsBehavior(c.pins);
    part->SetBehavior(logic);
    TieFirstPin(*part, c.bits);
    for (std::size_t i = 0; i < c.before.size(); ++i)
      logic->Pin(static_cast<int>(i))->currentLevel = c.before[i];
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(200, 220));
    for (std::size_t i = 0; i < c.after.size(); ++i)
      EXPECT_EQ(logic->Pin(static_cast<int>(i))->currentLevel, c.after[i]) << c.what << " " << i;
    EXPECT_TRUE(h.Fired(std::string("InsertDigitalPortChange 58") + c.change)) << c.what;
  }
}

TEST_F(ObjectClicksTest, ADoubleClickOnADigitalPinsVertexEditsThePinInsteadOfTheWire) {
  for (bool changed : {true, false}) {
    ClickView h;
    CPart* part = h.Box(CPoint{192, 192});
    part->SetBehavior(new LogicBehavior);
    CExtPin* pin = part->GetExtPin(0);
    // Pin locations are relative to the part, so the part's position is added to get the point in
    // the document.
    const CPoint at{192 + pin->GetLocation().x, 192 + pin->GetLocation().y};
    CVertex* v = h.Vertex(at.x, at.y);
    // The link is made from both ends: the vertex learns its part and pin, and the pin learns its
    // vertex.
    v->ConnectPartPin(part, 0, 0, false);
    pin->AttachVertex(v, false);
    CVertex* end = h.Vertex(at.x - 96, at.y);
    CSegment* s = nullptr;
    h.doc()->CreateSegment(s, end, v, false, -1);
    int asked = 0;
    // The answer tells the view whether the pins were changed. True ends the double click there,
    // while false lets it go on and select the wire. The counter shows that the presses within one
    // double click ask once.
    h.view->editPinProperties = [&](CVertex& vertex) {
      EXPECT_EQ(&vertex, v);
      ++asked;
      return changed;
    };
    QTest::mouseDClick(h.port(), Qt::LeftButton, {}, h.At(at.x, at.y));
    EXPECT_EQ(asked, 1) << changed;
    EXPECT_EQ(s->GetMark() != 0, !changed) << "unchanged pins give the wire's selection";
  }
}

// A part whose first pin is the output "Y" of a digital behaviour on a wire with two segments,
// and the part-pin form answered by a double that counts its questions.
struct PinEditingWire {
  explicit PinEditingWire(ClickView& h, bool answer) {
    part = h.Box(CPoint{192, 192});
    auto* logic = new NamedPinsBehavior({"Y"});
    logic->GetModelPin(0)->direction = 1;
    part->SetBehavior(logic);
    TieFirstPin(*part, 1);
    CIntPin* internal = part->GetIntPin(0);
    // These two indexes join the internal pin to the behaviour's model pin "Y" and to the symbol
    // pin. Together with the wire's entry for the internal pin they form the path from a click on
    // the wire to the output that drives it.
    internal->modelPinOrdinal = 0;
    internal->extPinIndex = 0;
    CWire* wire = h.doc()->AddWire();
    wire->AddIntPin(internal);
    const CExtPin* pin = part->GetExtPin(0);
    const CPoint at{192 + pin->GetLocation().x, 192 + pin->GetLocation().y};
    end = h.Vertex(at.x, at.y);
    end->ConnectPartPin(part, 0, 0, false);
    part->GetExtPin(0)->AttachVertex(end, false);
    CVertex* corner = h.Vertex(at.x - 192, at.y);
    CVertex* far = h.Vertex(at.x - 192, at.y + 192);
    h.doc()->CreateSegment(first, end, corner, false, -1);
    h.doc()->CreateSegment(second, corner, far, false, -1);
    // Vertices name their wires by index in the document's list, so the wire has to be added
    // before its index is taken.
    for (CVertex* v : {end, corner, far}) v->WireIndices().push_back(h.doc()->wires.IndexOf(wire));
    // The first segment runs 192 to the left of the pin, so 96 is its middle, well away from both
    // vertices.
    middle = h.At(at.x - 96, at.y);
    vertexAt = h.At(at.x, at.y);
    // The handler captures this object, so it must not stay installed beyond it. The previous one
    // is kept and put back by the destructor.
    previous = SetPartPinDialog([this, answer](PartPinEdit& edit) {
      ++asked;
      EXPECT_EQ(edit.part, part);
      return answer;
    });
  }
  ~PinEditingWire() { SetPartPinDialog(previous); }
  CPart* part = nullptr;
  CVertex* end = nullptr;
  CSegment* first = nullptr;
  CSegment* second = nullptr;
  QPoint middle, vertexAt;
  int asked = 0;
  PartPinDialog previous;
};

TEST_F(ObjectClicksTest, WithPinEditingSetAClickOnAWireEditsItsDigitalOutputPin) {
  for (bool editing : {true, false}) {
    ClickView h;
    PinEditingWire w(h, true);
    h.view->pinEditing = editing;
    QTest::mouseClick(h.port(), Qt::LeftButton, {}, w.middle);
    EXPECT_EQ(w.asked, editing ? 1 : 0);
    EXPECT_EQ(w.first->GetMark() != 0, !editing) << "a plain click selects the segment";
    // The form's answer is true, so the click counts as an edit and marks the document modified.
    // With pin editing off, selecting the segment must leave the flag alone.
    EXPECT_EQ(h.doc()->IsModified(), editing);
  }
}

TEST_F(ObjectClicksTest, ADoubleClickAtADigitalOutputsVertexOpensThePinFormCancelSelectsTheWire) {
  for (bool ok : {true, false}) {
    ClickView h;
    PinEditingWire w(h, ok);
    QTest::mouseDClick(h.port(), Qt::LeftButton, {}, w.vertexAt);
    EXPECT_EQ(w.asked, 1) << ok;
    // The second segment does not touch the clicked vertex, so finding it marked shows that the
    // whole wire was selected and not just what lay under the pointer.
    EXPECT_EQ(w.second->GetMark() != 0, !ok) << ok;
  }
}

// ---- Probe tool -----------------------------------------------------------------------------

// A net of the probe tests: digital (a level and a strength) or analog (a voltage).
struct Net {
  bool digital;
  // For a digital net this is the level, converted to an integer. For an analog one it is the
  // voltage, and the strength is not used.
  double value;
  std::int16_t strength = 3;
};

// The digital model pins that make the probe tests' wires digital; they outlive every document.
std::vector<std::unique_ptr<CBehPin>>& DigitalPins() {
  // The wires are given plain pointers to these pins, so the pins have to live longer than the
  // documents. Holding them through unique_ptr keeps their addresses fixed when the vector grows.
  static std::vector<std::unique_ptr<CBehPin>> pins;
  return pins;
}

// A vertex on the given nets (one wire each), and the probe tool pressed there.
void ProbeAt(ClickView& h, const std::vector<Net>& nets, int x = 300, int y = 300) {
  CVertex* v = h.Vertex(x, y);
  for (const Net& net : nets) {
    CWire* wire = h.doc()->AddWire();
    if (net.digital) {
      DigitalPins().push_back(std::make_unique<CBehPin>("d"));
      DigitalPins().back()->pinClass = 2;
      wire->AddModelPinRef(DigitalPins().back().get());
      wire->logicState = static_cast<std::int32_t>(net.value);
      wire->logicStrength = net.strength;
    } else {
      wire->value = net.value;
    }
    v->WireIndices().push_back(h.doc()->wires.IndexOf(wire));
  }
  h.view->m_nCurrentTool = 6;
  // The button stays down, because the tip is shown while it is pressed. A caller that wants the
  // tip closed sends the release itself.
  QTest::mousePress(h.port(), Qt::LeftButton, {}, h.At(x, y));
}

TEST_F(ObjectClicksTest, TheProbeShowsTheValueOrTheStateOfTheNetsAtAVertex) {
  struct Case {
    const char* what;
    // Several nets at one vertex are read as one number: four ones give 15, shown as F. A single
    // net of strength 2 among them turns the ending of the whole tip from s to r.
    std::vector<Net> nets;
    int useHL;
    const char* tip;
  };
  const Net one{true, 1};
  const Case cases[] = {
      {"analog", {{false, 2.5}}, 0, "2.500"},
      {"four strong ones", {one, one, one, one}, 0, "F,s"},
      {"one resistive", {one, one, {true, 1, 2}, one}, 0, "F,r"},
      {"H/L notation", {one}, 1, "H,s"},
      {"no value", {{false, CWire::kNoValue}}, 0, ""},
  };
  for (const Case& c : cases) {
    ClickView h;
    h.doc()->m_nUseHL = c.useHL;
    h.doc()->m_bWiresDirty = 0;
    ProbeAt(h, c.nets);
    EXPECT_EQ(h.view->GetValueTipText(), c.tip) << c.what;
    // Edit kind 8 lasts as long as a tip is open. An empty expected text means that no tip opens,
    // so the kind stays at 4.
    EXPECT_EQ(h.doc()->m_nEditKind, *c.tip ? 8 : 4) << c.what;
    QTest::mouseRelease(h.port(), Qt::LeftButton, {}, h.At(300, 300));
  }
}

TEST_F(ObjectClicksTest, TheTipBoxStandsAboveTheRightOfThePointAndTheReleaseClosesIt) {
  ClickView h;
  h.doc()->m_bWiresDirty = 0;
  ProbeAt(h, {{false, 1.0}}, 150, 300);
  // The box is 480 wide and 144 high with its lower left corner at the pressed point: 150 + 480 =
  // 630 and 300 - 144 = 156.
  EXPECT_EQ(h.view->GetValueTipRect(), (CRect{150, 156, 630, 300}));
  QTest::mouseRelease(h.port(), Qt::LeftButton, {}, h.At(150, 300));
  EXPECT_EQ(h.doc()->m_nEditKind, 4);
  EXPECT_TRUE(h.view->GetValueTipText().empty());
  // The rectangle is still available after the text has been cleared.
  EXPECT_EQ(h.view->GetClosedTipRect(), (CRect{150, 156, 630, 300}));

  // Near the right edge it moves 384 to the left.
  ClickView k;
  k.doc()->m_bWiresDirty = 0;
  ProbeAt(k, {{false, 1.0}}, 500, 300);
  EXPECT_EQ(k.view->GetValueTipRect(), (CRect{500 - 384, 156, 980 - 384, 300}));
}

TEST_F(ObjectClicksTest, ATipThatWouldRiseAboveTheWindowStandsLower) {
  ClickView h;
  h.doc()->m_bWiresDirty = 0;
  ProbeAt(h, {{false, 1.0}}, 150, 100);
  // Pressed at y 100, the box would begin at 100 - 144 = -44. It is moved down by 96 and so covers
  // y 52 to 196.
  EXPECT_EQ(h.view->GetValueTipRect(), (CRect{150, -44 + 96, 630, 100 + 96}));
}

TEST_F(ObjectClicksTest, PickingAnInstrumentNodeNamesTheWireOrGoesBackToTheArrow) {
  ClickView h;
  CVertex* v = h.Vertex(300, 300);
  CWire* wire = h.doc()->AddWire();
  wire->SetName("out", true);
  v->WireIndices().push_back(h.doc()->wires.IndexOf(wire));
  h.view->m_nCurrentTool = 6;
  // Edit kind 11 puts the view into picking a node. The first pick does not end it, as the second
  // click is still answered with an event. A click on an empty place sends an empty name and ends
  // the picking.
  h.doc()->m_nEditKind = 11;
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(300, 300));
  EXPECT_TRUE(h.Fired("SetActiveInstrumentNode 72|out"));
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(500, 100));
  EXPECT_TRUE(h.Fired("SetActiveInstrumentNode 72|"));
  EXPECT_EQ(h.view->m_nCurrentTool, 0);
  EXPECT_EQ(h.doc()->m_nEditKind, 4);
}

TEST_F(ObjectClicksTest, PickingAnInstrumentPinNamesThePartAndItsPin) {
  ClickView h;
  CPart* part = h.Box(CPoint{192, 192});
  CExtPin* pin = part->GetExtPin(1);
  const CPoint at{192 + pin->GetLocation().x, 192 + pin->GetLocation().y};
  CVertex* v = h.Vertex(at.x, at.y);
  // The third argument is the symbol pin's index, 1 here, and has to agree with the pin that is
  // attached to the vertex on the next line.
  v->ConnectPartPin(part, 0, 1, false);
  pin->AttachVertex(v, false);
  h.view->m_nCurrentTool = 6;
  h.doc()->m_nEditKind = 12;
  QTest::mouseClick(h.port(), Qt::LeftButton, {}, h.At(at.x, at.y));
  EXPECT_TRUE(h.Fired("SetActiveInstrumentPinName 73|R1|" + pin->GetPinName()));
}

// The first argument is the background. The distance is the sum of the differences of the three
// channels: 0x40 is 64, so three of them make 192, which is too close, while three times 67 is 201
// and the colour is kept. A colour that is too close is replaced by its complement, as 0xF0F0F0 by
// 0x0F0F0F.
TEST(ContrastColor, AColourTooCloseToTheBackgroundIsInverted) {
  EXPECT_EQ(ContrastColor(0xFFFFFF, 0x000000), 0x000000u);
  EXPECT_EQ(ContrastColor(0xFFFFFF, 0xF0F0F0), 0x0F0F0Fu);
  EXPECT_EQ(ContrastColor(0x000000, 0x404040), 0xBFBFBFu);  // 192 apart
  EXPECT_EQ(ContrastColor(0x000000, 0x434343), 0x434343u);  // 201 apart
}

}  // namespace
}  // namespace skemora
