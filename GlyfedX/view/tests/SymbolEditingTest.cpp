// Editing a symbol as a user does: QTest mouse events on the real view (zoom 1, the control's
// own start-up installing its dialogs), the drawing tools, picking, dragging, the rubber band,
// the magnifier, and the edit commands with their undo commands and menu states.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "glyfedx/CGlyfedDoc.h"
#include "glyfedx/CGlyfedView.h"
#include "glyfedx/CPin.h"
#include "glyfedx/CglyfedXApp.h"
#include "glyfedx/Module.h"
#include "glyfedx/TArc.h"
#include "glyfedx/TGroupObject.h"
#include "glyfedx/TLine.h"
#include "glyfedx/TPolygon.h"
#include "glyfedx/TRectangle.h"
#include "glyfedx/TTextField.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"

namespace glyfedx {
namespace {

using platform::testing::Messages;
using platform::testing::WhenShown;
using platform::testing::WidgetApp;

// Takes the document's events in place of a host. The fixture passes its address to the document,
// and tests read the counter to check that a gesture announced changed menus exactly once. Text
// events are dropped because no test here looks at them.
class RecordingSink final : public SymbolEventSink {
 public:
  void FireSetEdifText(const std::string&, const std::string&, short) override {}
  void FireNotifyDirtyMenus() override { ++dirtyMenus; }
  // Not reset anywhere, so it counts from the building of the fixture, test setup included;
  // googletest builds a new fixture for each test.
  int dirtyMenus = 0;
};

// Accepts the dialog by its own button, so whatever the dialog does on OK runs as it would for a
// user. The dialog must contain a QDialogButtonBox with an OK button: the lookup result is used
// without a null check.
void Ok(QDialog& d) { d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click(); }

// Joins a real document and a real view. Tests act through mouse events or commands on the view
// and then read the document's fields directly. At zoom 1, unscrolled, a mouse position and a
// symbol coordinate are the same numbers, which is why the expected values can be read straight
// off the mouse points.
class SymbolEditingTest : public ::testing::Test {
 protected:
  // Order matters here. WidgetApp() comes before the view because Qt needs its application object
  // before a widget is constructed; for the same reason the view is a pointer filled here and not
  // a plain member. The document is made new before the view receives it, and the view is shown
  // before its initial update.
  void SetUp() override {
    WidgetApp();
    // The message log is shared between tests, so text left by an earlier one could satisfy a
    // later Contains check or upset a message count.
    Messages().Clear();
    // The profile's default face exists whatever fonts the machine holds.
    Module().knownFaces = std::set<std::string>{"Arial"};
    app.InitInstance();
    doc.OnNewDocument();
    view = std::make_unique<CGlyfedView>();
    view->SetDocument(&doc);
    view->resize(640, 480);
    view->show();
    view->OnInitialUpdate();
    // Replaces the step that hands a picture to the clipboard: the picture is kept for inspection
    // and the result comes from clipboardOpens. The lambda captures the fixture, so a test can
    // change that flag after SetUp and still affect the next copy.
    view->putPicture = [this](const QImage& picture) {
      pictures.push_back(picture);
      return clipboardOpens;
    };
  }

  // Mouse events go to the viewport, the child widget that shows the scrolled content, and
  // positions are relative to it.
  QWidget* Port() { return view->viewport(); }
  void Press(QPoint p, Qt::KeyboardModifiers m = {}) { QTest::mousePress(Port(), Qt::LeftButton, m, p); }
  // Carries no modifier of its own. A Shift or Ctrl given to Drag is therefore present on the
  // press and the release but not on the move between them.
  void Move(QPoint p) { QTest::mouseMove(Port(), p); }
  void Release(QPoint p, Qt::KeyboardModifiers m = {}) { QTest::mouseRelease(Port(), Qt::LeftButton, m, p); }
  // Makes a single move straight to the end point. A test that needs steps in between, or a check
  // halfway, calls Press, Move and Release itself.
  void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers m = {}) {
    Press(from, m);
    Move(to);
    Release(to, m);
  }
  void Click(QPoint p, Qt::KeyboardModifiers m = {}) {
    Press(p, m);
    Release(p, m);
  }

  // Puts an object into the symbol without a user gesture and without leaving an undo command, so
  // tests can afterwards compare the whole undo stack. The document becomes the owner; the
  // returned pointer is only for use while that object stays in the symbol, so tests look objects
  // up again after a delete or a new document.
  template <class T>
  T* Add(std::unique_ptr<T> object) {
    // Taken before the move, which leaves the unique_ptr empty.
    T* raw = object.get();
    raw->m_pOwner = doc.m_pSymbol.get();
    doc.AddObject(std::move(object), false);
    return raw;
  }
  TRectangle* AddRect(int l, int t, int r, int b) { return Add(std::make_unique<TRectangle>(l, t, r, b)); }

  // Lists the undo commands from oldest to newest. Comparing the whole list also proves that no
  // extra command was pushed, which Top() alone cannot show.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& c : doc.m_undoStack) names.push_back(c->name());
    return names;
  }
  // An empty stack gives "(none)" because a command may itself have an empty name; the test for
  // shapes of no size depends on telling the two apart.
  std::string Top() const { return doc.m_undoStack.empty() ? "(none)" : doc.m_undoStack.back()->name(); }
  // Collects the symbol's objects of type T, in the order of m_ids, not the drawing order. The
  // cast also accepts classes derived from T. The result is a snapshot of borrowed pointers, so
  // call it again after undo or redo, which may put other objects in place of the old ones.
  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> out;
    for (const auto& o : doc.m_pSymbol->m_ids)
      if (auto* t = dynamic_cast<T*>(o.get())) out.push_back(t);
    return out;
  }

  CglyfedXApp app;
  // Declared before doc, which is constructed with its address. Members are destroyed in reverse
  // order, so the sink also outlives the document.
  RecordingSink sink;
  CGlyfedDoc doc{&sink};
  // Declared after doc so that it is destroyed first, while the document it was given still
  // exists.
  std::unique_ptr<CGlyfedView> view;
  std::vector<QImage> pictures;
  // Set to false to imitate a clipboard that cannot be opened. The picture is still recorded in
  // that case; only the reported result changes.
  bool clipboardOpens = true;
};

// ---- Drawing tools --------------------------------------------------------------------------

TEST_F(SymbolEditingTest, LineRestrictionTurnsTheEndToTheNearestOfEightDirections) {
  struct Case {
    QPoint mouse;
    Point end;
    bool anyDirection;
  };
  // Lines start at (200,200). A mouse at (300,240) is 100 across and 40 down, about 22 degrees and
  // just under the 22.5 limit, so the end turns to the horizontal (300,200). At (300,260) the
  // angle is about 31 degrees and the diagonal wins, giving (300,300). The last row repeats the
  // first mouse point without the restriction and keeps it unchanged.
  const Case cases[] = {
      {{300, 240}, {300, 200}, false}, {{240, 300}, {200, 300}, false}, {{300, 260}, {300, 300}, false},
      {{300, 140}, {300, 100}, false}, {{300, 240}, {300, 240}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mouse.x() << "," << c.mouse.y() << " any " << c.anyDirection);
    doc.OnNewDocument();
    // With snapping on, the expected ends could not be compared as written: 300 is not a multiple
    // of the 8-unit drawing grid.
    doc.m_bSnapAll = 0;
    view->OnCmdMsg(kCmdLineTool);
    // The view lives through all the passes while only the document is renewed, so the direction
    // mode is set explicitly in each pass and not inherited from the one before.
    view->OnCmdMsg(c.anyDirection ? kCmdAnyDirection : kCmdRestrictLines);
    EXPECT_TRUE(view->OnUpdateCommand(c.anyDirection ? kCmdAnyDirection : kCmdRestrictLines).checked);
    EXPECT_FALSE(view->OnUpdateCommand(c.anyDirection ? kCmdRestrictLines : kCmdAnyDirection).checked);
    Drag({200, 200}, c.mouse);
    const auto lines = All<TLine>();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->GetStart(), (Point{200, 200}));
    EXPECT_EQ(lines[0]->GetEnd(), c.end);
    EXPECT_EQ(Top(), "Line");
    EXPECT_EQ(doc.m_drawing.mouseState, kMouseStateIdle);
  }
}

// The drag is 40 wide and 24 high. The longer side sets both, so the bottom lands at 100 + 40 =
// 140, below the mouse at 124.
TEST_F(SymbolEditingTest, CtrlWithTheEllipseToolMakesACircleOnTheLongerSide) {
  doc.m_bSnapAll = 0;
  view->OnCmdMsg(kCmdEllipseTool);
  Press({100, 100}, Qt::ControlModifier);
  Move({140, 124});
  Release({140, 124}, Qt::ControlModifier);
  const auto shapes = All<TEllipse>();
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0]->m_rcBounds, (Rect{100, 100, 140, 140}));
  EXPECT_EQ(Top(), "Ellipse");
  EXPECT_EQ(sink.dirtyMenus, 1);
}

// A press and release on one point gives a shape with no extent. The command opened for the
// gesture stays on the stack, but with no name and no actions, so the stack size is 1 although
// nothing was drawn.
TEST_F(SymbolEditingTest, AShapeOfNoSizeIsNotMadeAndLeavesAnEmptyCommand) {
  for (int tool : {kCmdLineTool, kCmdRectangleTool, kCmdEllipseTool}) {
    SCOPED_TRACE(tool);
    doc.OnNewDocument();
    view->OnCmdMsg(tool);
    Click({80, 80});
    EXPECT_EQ(doc.ObjectCount(), 0);
    ASSERT_EQ(doc.m_undoStack.size(), 1u);
    EXPECT_EQ(Top(), "");
    EXPECT_TRUE(doc.m_undoStack.back()->actions().empty());
  }
}

TEST_F(SymbolEditingTest, APolygonCollectsARepeatedClickOnceAndEndsOnDoubleClickOrRightButton) {
  for (bool rightButton : {false, true}) {
    SCOPED_TRACE(rightButton ? "right button" : "double-click");
    doc.OnNewDocument();
    view->OnCmdMsg(kCmdPolygonTool);
    Click({40, 40});
    Click({80, 40});
    // The same position again adds no vertex: the count stays at two after three clicks.
    Click({80, 40});
    EXPECT_EQ(doc.m_drawing.mouseState, kMouseCollecting);
    EXPECT_EQ(doc.m_drawing.points.size(), 2u);
    if (rightButton) {
      // No left click is made at (80,80) in this branch, yet it is expected as the third vertex:
      // the finishing right click supplies the last point.
      Move({80, 80});
      QTest::mouseClick(Port(), Qt::RightButton, {}, {80, 80});
    } else {
      // A double-click's first click collects the point; the double-click finishes.
      Click({80, 80});
      QTest::mouseDClick(Port(), Qt::LeftButton, {}, {80, 80});
    }
    const auto polygons = All<TPolygon>();
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0]->Vertices(), (std::vector<Point>{{40, 40}, {80, 40}, {80, 80}}));
    EXPECT_EQ(Top(), "Polygon");
    EXPECT_EQ(doc.m_drawing.mouseState, kMouseStateIdle);
  }
}

TEST_F(SymbolEditingTest, TheFourthArcPointFinishesOnButtonUpAndARightClickOnlyFlipsTheDirection) {
  view->OnCmdMsg(kCmdArcTool);
  Click({32, 32});
  Click({96, 80});
  // While points are being collected for an arc, the right button toggles the direction and leaves
  // the two points alone. With the polygon tool the same button ends the shape.
  QTest::mouseClick(Port(), Qt::RightButton, {}, {96, 80});
  EXPECT_EQ(view->m_bReverseArc, 1);
  EXPECT_EQ(doc.m_drawing.mouseState, kMouseCollecting);
  EXPECT_EQ(doc.m_drawing.points.size(), 2u);
  Click({96, 48});
  // The press of the fourth point must not create the arc yet; the object count is checked between
  // press and release to pin down which event builds it.
  Press({32, 48});
  EXPECT_EQ(doc.ObjectCount(), 0);
  Release({32, 48});
  const auto arcs = All<TArc>();
  ASSERT_EQ(arcs.size(), 1u);
  // Reversed: the third and fourth points change places.
  EXPECT_EQ(arcs[0]->m_ptArcStart, (Point{32, 48}));
  EXPECT_EQ(arcs[0]->m_ptArcEnd, (Point{96, 48}));
  EXPECT_EQ(Top(), "Arc");
  // The reversal applies to one arc only: the flag is back at 0 once the arc is made, so the next
  // one starts in the normal direction.
  EXPECT_EQ(view->m_bReverseArc, 0);
  EXPECT_EQ(doc.m_drawing.mouseState, kMouseStateIdle);
  EXPECT_FALSE(Messages().Contains("arc not complete"));
}

// ---- Picking --------------------------------------------------------------------------------

TEST_F(SymbolEditingTest, PickingPrefersPinsThenLinesThenTheSmallerArea) {
  // The point (60,60) lies inside both rectangles. The big one is added later and so drawn above,
  // yet the small one is picked: 60 x 60 against 200 x 200, so area decides and not drawing order.
  TRectangle* small = AddRect(40, 40, 100, 100);
  TRectangle* big = AddRect(0, 0, 200, 200);
  EXPECT_EQ(view->PickObject(60, 60), small);
  TLine* line = Add(std::make_unique<TLine>(0, 60, 300, 60));
  EXPECT_EQ(view->PickObject(60, 60), line);
  // The pin sits two units to the side of the tested point, so it wins over a line passing exactly
  // through it.
  CPin* pin = Add(std::make_unique<CPin>(62, 60));
  EXPECT_EQ(view->PickObject(60, 60), pin);
  // Here only the big rectangle is hit; the line at y = 60 is 90 units away.
  EXPECT_EQ(view->PickObject(150, 150), big);
  Click({150, 150});
  EXPECT_EQ(doc.m_selection, (std::vector<TGraphicObject*>{big}));
}

TEST_F(SymbolEditingTest, ShiftClickAddsAnUnselectedObjectAndDropsASelectedOneWithoutADrag) {
  TRectangle* a = AddRect(0, 0, 64, 64);
  TRectangle* b = AddRect(128, 0, 192, 64);
  Click({32, 32});
  Click({160, 32}, Qt::ShiftModifier);
  EXPECT_EQ(doc.m_selection, (std::vector<TGraphicObject*>{a, b}));
  // The clicks above may already have pushed commands, since a plain click on an object records a
  // Move of nothing. The check therefore compares the count before and after and does not expect
  // an empty stack.
  const std::size_t commands = doc.m_undoStack.size();
  // Pressing with Shift on the selected rectangle takes it out of the selection, and the motion
  // that follows must move neither it nor the one still selected.
  Drag({32, 32}, {64, 64}, Qt::ShiftModifier);
  EXPECT_EQ(doc.m_selection, (std::vector<TGraphicObject*>{b}));
  EXPECT_FALSE(a->IsSelected());
  EXPECT_EQ(a->m_rcBounds, (Rect{0, 0, 64, 64}));
  EXPECT_EQ(doc.m_undoStack.size(), commands);
}

// Each Ctrl click multiplies the zoom by 2/3, so three of them from 1 give 8/27. The later loops
// make far more clicks than the range needs, to show that the zoom stops exactly at each limit and
// does not pass it or drift.
TEST_F(SymbolEditingTest, TheMagnifierZoomsByHalvesAndThirdsWithinItsLimits) {
  view->OnCmdMsg(kCmdMagnifierTool);
  for (int i = 0; i < 3; ++i) Click({100, 100}, Qt::ControlModifier);
  EXPECT_NEAR(view->m_dZoom, 8.0 / 27.0, 1e-12);
  EXPECT_EQ(doc.m_drawing.mouseState, kMouseStateIdle);
  for (int i = 0; i < 30; ++i) Click({100, 100});
  EXPECT_DOUBLE_EQ(view->m_dZoom, kMaxMagnifierZoom);
  for (int i = 0; i < 40; ++i) Click({100, 100}, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(view->m_dZoom, kMinMagnifierZoom);
}

// ---- Pins and text --------------------------------------------------------------------------

TEST_F(SymbolEditingTest, ThePinToolOnAPinAndADoubleClickOnOneRenameItWithoutACommand) {
  CPin* pin = Add(std::make_unique<CPin>(64, 64));
  pin->m_strName = "IN1";
  view->OnCmdMsg(kCmdPinTool);
  QString shown;
  // The handler is registered before the click because the dialog opens while the click is being
  // handled. It cancels, so this part checks only the title and the name offered, and that no
  // second pin appears.
  WhenShown([&](QDialog& d) {
    shown = d.windowTitle() + "|" + d.findChild<QLineEdit*>()->text();
    d.reject();
  });
  Click({64, 64});
  EXPECT_EQ(shown, "Pin Name|IN1");
  EXPECT_TRUE(doc.m_undoStack.empty());
  EXPECT_EQ(All<CPin>().size(), 1u);

  view->OnCmdMsg(kCmdSelectTool);
  WhenShown([](QDialog& d) {
    d.findChild<QLineEdit*>()->setText("A");
    Ok(d);
  });
  // The select tool's route to the same dialog. OK changes the name in place, and the undo stack
  // stays empty, so a rename cannot be undone.
  QTest::mouseDClick(Port(), Qt::LeftButton, {}, {64, 64});
  EXPECT_EQ(pin->m_strName, "A");
  EXPECT_TRUE(doc.m_undoStack.empty());

  // A line drawn over the pin's end: the double-click still names the pin.
  Add(std::make_unique<TLine>(64, 64, 128, 64));
  WhenShown([](QDialog& d) {
    d.findChild<QLineEdit*>()->setText("B");
    Ok(d);
  });
  QTest::mouseDClick(Port(), Qt::LeftButton, {}, {64, 64});
  EXPECT_EQ(pin->m_strName, "B");
  EXPECT_TRUE(doc.m_undoStack.empty());
}

TEST_F(SymbolEditingTest, ANewPinOnAnExistingOneIsRefusedAndElsewhereIsNamed) {
  Add(std::make_unique<CPin>(32, 32));
  view->OnCmdMsg(kCmdPinTool);
  // Where the button is released decides, not where it was pressed: the drag starts on free space
  // and ends two units from the pin at (32,32). The new pin is refused, but the command named
  // "Pin" remains on the stack.
  Drag({64, 64}, {34, 30});
  EXPECT_TRUE(Messages().Contains("Already a pin there."));
  EXPECT_EQ(All<CPin>().size(), 1u);
  EXPECT_EQ(Top(), "Pin");

  WhenShown([](QDialog& d) {
    d.findChild<QLineEdit*>()->setText("OUT");
    Ok(d);
  });
  Click({96, 96});
  const auto pins = All<CPin>();
  ASSERT_EQ(pins.size(), 2u);
  EXPECT_EQ(pins[1]->m_ptLocation, (Point{96, 96}));
  EXPECT_EQ(pins[1]->m_strName, "OUT");
  // A new pin goes to the end of the drawing order, so it is drawn last.
  EXPECT_EQ(doc.m_pSymbol->m_drawOrder.back(), pins[1]);
  EXPECT_EQ(Top(), "Pin");
}

TEST_F(SymbolEditingTest, TheTextToolsDragOpensEditTextFieldAndMakesTheField) {
  view->OnCmdMsg(kCmdTextTool);
  QString title;
  WhenShown([&](QDialog& d) {
    title = d.windowTitle();
    d.findChild<QPlainTextEdit*>()->setPlainText("[refname]");
    Ok(d);
  });
  Drag({40, 40}, {120, 64});
  EXPECT_EQ(title, "Edit Text Field");
  const auto fields = All<TTextField>();
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0]->m_strText, "[refname]");
  EXPECT_EQ(fields[0]->m_rcBounds, (Rect{40, 40, 120, 64}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Text"}));

  // The text tool on the field edits it under "Change Text".
  WhenShown([](QDialog& d) {
    EXPECT_EQ(d.findChild<QPlainTextEdit*>()->toPlainText(), "[refname]");
    d.findChild<QPlainTextEdit*>()->setPlainText("[value]");
    Ok(d);
  });
  // A click inside the field with the text tool still active edits that field and creates no
  // second one.
  Click({60, 50});
  EXPECT_EQ(fields[0]->m_strText, "[value]");
  EXPECT_EQ(Names(), (std::vector<std::string>{"Text", "Change Text"}));
  // The first undo takes back only the text, the second removes the field itself. After that only
  // the object count is read, not the old pointer.
  view->OnEditUndo();
  EXPECT_EQ(fields[0]->m_strText, "[refname]");
  view->OnEditUndo();
  EXPECT_EQ(doc.ObjectCount(), 0);
}

// ---- Gestures -------------------------------------------------------------------------------

TEST_F(SymbolEditingTest, DraggingASelectedRectangleMakesOneMoveThatUndoes) {
  TRectangle* r = AddRect(32, 32, 96, 64);
  doc.Select(r);
  // The motion totals (16,8), so (32,32,96,64) becomes (48,40,112,72). The stop halfway shows that
  // several mouse moves still end in one command, and that the steps do not add up to more than
  // the distance from the press.
  Press({48, 48});
  Move({56, 52});
  Move({64, 56});
  Release({64, 56});
  EXPECT_EQ(r->m_rcBounds, (Rect{48, 40, 112, 72}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Move"}));
  EXPECT_EQ(sink.dirtyMenus, 1);
  view->OnEditUndo();
  EXPECT_EQ(r->m_rcBounds, (Rect{32, 32, 96, 64}));
  EXPECT_EQ(view->OnUpdateCommand(kCmdRedo).text, "Redo Move\tCtrl+Y");
  EXPECT_TRUE(view->OnUpdateCommand(kCmdRedo).enabled);
  EXPECT_FALSE(view->OnUpdateCommand(kCmdUndo).enabled);
}

TEST_F(SymbolEditingTest, AHandleDragShowsItsSizingCursorAndUndoesToTheExactShape) {
  TRectangle* r = AddRect(32, 32, 96, 64);
  doc.Select(r);
  QPoint handle;
  // Tries the four corners and four edge midpoints to find the one the rectangle reports as handle
  // 4, so the test does not fix where that handle lies. None of the candidates is (0,0), which
  // lets the null point mean "not found" in the assertion below.
  for (QPoint p : {QPoint(32, 32), QPoint(96, 32), QPoint(32, 64), QPoint(96, 64), QPoint(64, 32), QPoint(64, 64),
                   QPoint(32, 48), QPoint(96, 48)})
    if (r->HandleAt(nullptr, p.x(), p.y()) == 4) handle = p;
  ASSERT_FALSE(handle.isNull());
  const Rect bounds = r->m_rcBounds;
  // The start and end points are stored apart from the bounds, so undo has to restore them as
  // well, and bounds that match would not prove it.
  const Point start = r->m_ptStart, end = r->m_ptEnd;
  Press(handle);
  EXPECT_EQ(doc.m_drawing.draggedHandle, 4);
  // Ruling out the arrow and the four-way move cursor leaves room for whichever sizing cursor
  // suits the handle.
  EXPECT_NE(Port()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_NE(Port()->cursor().shape(), Qt::SizeAllCursor);
  Move(handle + QPoint(16, 8));
  Release(handle + QPoint(16, 8));
  EXPECT_NE(r->m_rcBounds, bounds);
  EXPECT_EQ(Top(), "Move");
  view->OnEditUndo();
  EXPECT_EQ(r->m_rcBounds, bounds);
  EXPECT_EQ(r->m_ptStart, start);
  EXPECT_EQ(r->m_ptEnd, end);
}

TEST_F(SymbolEditingTest, ARubberBandSelectsWhatItMeetsOnceAndMakesNoCommand) {
  TRectangle* a = AddRect(16, 16, 48, 48);
  TRectangle* b = AddRect(80, 16, 112, 48);
  AddRect(200, 200, 240, 240);
  // The band ends at (88,40), so it covers neither rectangle completely: both reach down to 48,
  // and the second extends to x = 112. Touching is enough to be selected; the third rectangle lies
  // clear of the band.
  Drag({8, 8}, {88, 40});
  EXPECT_EQ(doc.m_selection, (std::vector<TGraphicObject*>{a, b}));
  EXPECT_TRUE(a->IsSelected() && b->IsSelected());
  EXPECT_TRUE(doc.m_undoStack.empty());
  EXPECT_EQ(sink.dirtyMenus, 1);
  // A Shift band over objects already selected neither lists them twice nor drops them, unlike a
  // Shift click on a single one.
  Drag({8, 8}, {120, 40}, Qt::ShiftModifier);
  EXPECT_EQ(doc.m_selection, (std::vector<TGraphicObject*>{a, b}));
}

// The press selects the rectangle and starts a move, and the release records it even at zero
// distance. The command holds one action, and undoing it leaves the bounds as they were.
TEST_F(SymbolEditingTest, AClickWithoutMotionRecordsAMoveOfNothing) {
  TRectangle* r = AddRect(32, 32, 96, 64);
  Click({48, 48});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Move"}));
  EXPECT_EQ(doc.m_undoStack.back()->actions().size(), 1u);
  EXPECT_EQ(r->m_rcBounds, (Rect{32, 32, 96, 64}));
  view->OnEditUndo();
  EXPECT_EQ(r->m_rcBounds, (Rect{32, 32, 96, 64}));
}

// ---- Edit commands --------------------------------------------------------------------------

TEST_F(SymbolEditingTest, EachEditCommandNamesItsUndoCommand) {
  struct Case {
    const char* name;
    std::function<void(CGlyfedView&)> run;
  };
  // The names are compared literally, so "SendToBack" is written without spaces, unlike "Bring To
  // Front". The Pass functions take their values directly, which keeps the colour and thickness
  // dialogs out of this test.
  const Case cases[] = {
      {"Delete", [](CGlyfedView& v) { v.OnCmdMsg(kCmdDelete); }},
      {"Cut", [](CGlyfedView& v) { v.OnCmdMsg(kCmdCut); }},
      {"Rotate 90", [](CGlyfedView& v) { v.OnCmdMsg(kCmdRotate90); }},
      {"Flip Horizontal", [](CGlyfedView& v) { v.OnCmdMsg(kCmdFlipHorizontal); }},
      {"Flip Vertical", [](CGlyfedView& v) { v.OnCmdMsg(kCmdFlipVertical); }},
      {"Bring To Front", [](CGlyfedView& v) { v.OnCmdMsg(kCmdBringToFront); }},
      {"SendToBack", [](CGlyfedView& v) { v.OnCmdMsg(kCmdSendToBack); }},
      {"Group", [](CGlyfedView& v) { v.DoOnEditGroup(); }},
      {"Set Color", [](CGlyfedView& v) { v.PassColor(255, 0, 0); }},
      {"Set Fill Color", [](CGlyfedView& v) { v.PassFillColor(0, 0, 255); }},
      {"Set Thickness", [](CGlyfedView& v) { v.PassThickness(3); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new document per row, so the stack can be compared with exactly one name.
    doc.OnNewDocument();
    doc.Select(AddRect(32, 32, 96, 64));
    doc.Select(AddRect(128, 32, 160, 64));
    c.run(*view);
    EXPECT_EQ(Names(), (std::vector<std::string>{c.name}));
    EXPECT_EQ(view->OnUpdateCommand(kCmdUndo).text, std::string("Undo ") + c.name + "\tCtrl+Z");
  }
}

// The centre is (8,0). The start lies 8 to its left and turns to 8 above, (8,-8); the end lies 8
// to its right and turns to 8 below, (8,8).
TEST_F(SymbolEditingTest, RotatingALoneLineTurnsItAboutItsSnappedCentre) {
  TLine* line = Add(std::make_unique<TLine>(0, 0, 16, 0));
  doc.Select(line);
  view->OnEditRotate90();
  EXPECT_EQ(line->GetStart(), (Point{8, -8}));
  EXPECT_EQ(line->GetEnd(), (Point{8, 8}));
  view->OnEditUndo();
  EXPECT_EQ(line->GetStart(), (Point{0, 0}));
  EXPECT_EQ(line->GetEnd(), (Point{16, 0}));
}

TEST_F(SymbolEditingTest, TurnedPinsGoBackOnTheDrawingGridWithTheRestOfTheSelection) {
  TLine* line = Add(std::make_unique<TLine>(0, 0, 16, 0));
  CPin* pin = Add(std::make_unique<CPin>(4, 0));
  doc.Select(line);
  doc.Select(pin);
  view->OnEditRotate90();
  // The pin turns to (8, -4); truncating to the 8-unit grid moves everything by (0, 4).
  EXPECT_EQ(pin->m_ptLocation, (Point{8, 0}));
  // Before the shift the line runs from (8,-8) to (8,8). The correction needed by the pin is
  // applied to the line too, so the two keep their relative position.
  EXPECT_EQ(line->GetStart(), (Point{8, -4}));
  EXPECT_EQ(line->GetEnd(), (Point{8, 12}));
}

// The selected objects go to the back one after another, in selection order: a is put at index 0,
// then b takes index 0 and pushes a to 1. The stored draw index must agree with the position in
// the list.
TEST_F(SymbolEditingTest, SendToBackPutsTheLastSelectedObjectAtTheVeryBack) {
  AddRect(0, 0, 8, 8);
  TRectangle* a = AddRect(16, 0, 24, 8);
  TRectangle* b = AddRect(32, 0, 40, 8);
  doc.Select(a);
  doc.Select(b);
  view->OnEditSendtoback();
  EXPECT_EQ(doc.m_pSymbol->m_drawOrder[0], b);
  EXPECT_EQ(doc.m_pSymbol->m_drawOrder[1], a);
  EXPECT_EQ(b->GetDrawIndex(), 0);
  EXPECT_EQ(a->GetDrawIndex(), 1);
  EXPECT_EQ(Top(), "SendToBack");
}

TEST_F(SymbolEditingTest, UndoingAReorderOfSeveralObjectsRestoresTheDrawingOrder) {
  for (bool toFront : {false, true}) {
    SCOPED_TRACE(toFront ? "front" : "back");
    doc.OnNewDocument();
    TRectangle* x = AddRect(0, 0, 8, 8);
    TRectangle* a = AddRect(16, 0, 24, 8);
    TRectangle* y = AddRect(32, 0, 40, 8);
    TRectangle* b = AddRect(48, 0, 56, 8);
    // From {x, a, y, b}, sending b and then a back gives {b, x, a, y} and then {a, b, x, y}. Undo
    // cannot replay the old positions in the same order: b to 3 gives {a, x, y, b}, and a to 2
    // then gives {x, y, a, b}. Taking the last move back first restores the start.
    doc.Select(toFront ? x : b);
    doc.Select(a);
    toFront ? view->OnEditBringtofront() : view->OnEditSendtoback();
    const std::vector<TGraphicObject*> moved =
        toFront ? std::vector<TGraphicObject*>{y, b, x, a} : std::vector<TGraphicObject*>{a, b, x, y};
    EXPECT_EQ(doc.m_pSymbol->m_drawOrder, moved);
    view->OnEditUndo();
    EXPECT_EQ(doc.m_pSymbol->m_drawOrder, (std::vector<TGraphicObject*>{x, a, y, b}));
    view->OnEditRedo();
    EXPECT_EQ(doc.m_pSymbol->m_drawOrder, moved);
    // Checked after redo as well, because the index kept in each object has to follow the list.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(doc.m_pSymbol->m_drawOrder[static_cast<std::size_t>(i)]->GetDrawIndex(), i);
  }
}

TEST_F(SymbolEditingTest, DeleteUndoRedoBringsACopyBackAndTakesItAgain) {
  AddRect(0, 0, 8, 8);
  TRectangle* r = AddRect(32, 32, 96, 64);
  doc.Select(r);
  view->OnEditDelete();
  EXPECT_EQ(doc.ObjectCount(), 1);
  EXPECT_TRUE(doc.m_selection.empty());
  EXPECT_TRUE(doc.IsModified());
  view->OnEditUndo();
  // The objects are looked up again and r is not used: undo brings back a copy, not the object
  // deleted.
  const auto back = All<TRectangle>();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(doc.m_pSymbol->m_drawOrder.size(), 2u);
  Rect work;
  // The restored rectangle has to return to its old place above the other one, index 1. The work
  // variable only gives GetBounds the Rect it asks for.
  EXPECT_EQ(doc.m_pSymbol->m_drawOrder[1]->GetBounds(work), (Rect{32, 32, 96, 64}));
  view->OnEditRedo();
  EXPECT_EQ(doc.ObjectCount(), 1);
  EXPECT_EQ(All<TRectangle>()[0]->m_rcBounds, (Rect{0, 0, 8, 8}));
}

TEST_F(SymbolEditingTest, DeletingSeveralObjectsSelectedAgainstTheDrawingOrderUndoesAndRedoes) {
  TRectangle* low = AddRect(0, 0, 8, 8);
  AddRect(16, 0, 24, 8);
  TRectangle* high = AddRect(32, 0, 40, 8);
  doc.Select(low);
  doc.Select(high);
  // Puts the selection in the order high, low. Undo then has to choose its order with care: with
  // only the middle object left, index 2 for the high one does not exist until the low one is
  // back.
  std::reverse(doc.m_selection.begin(), doc.m_selection.end());
  view->OnEditDelete();
  ASSERT_EQ(doc.ObjectCount(), 1);
  view->OnEditUndo();
  ASSERT_EQ(doc.ObjectCount(), 3);
  std::vector<Rect> drawn;
  Rect work;
  for (TGraphicObject* o : doc.m_pSymbol->m_drawOrder) drawn.push_back(o->GetBounds(work));
  EXPECT_EQ(drawn, (std::vector<Rect>{{0, 0, 8, 8}, {16, 0, 24, 8}, {32, 0, 40, 8}}));
  // Redo has to find the restored objects and remove those two, leaving the middle rectangle,
  // which was never selected.
  view->OnEditRedo();
  ASSERT_EQ(doc.ObjectCount(), 1);
  EXPECT_EQ(All<TRectangle>()[0]->m_rcBounds, (Rect{16, 0, 24, 8}));
}

TEST_F(SymbolEditingTest, GroupUndoesToTheMembersAndRedoesToTheGroup) {
  TRectangle* a = AddRect(0, 0, 32, 32);
  TLine* b = Add(std::make_unique<TLine>(40, 0, 80, 0));
  doc.Select(a);
  doc.Select(b);
  view->DoOnEditGroup();
  ASSERT_EQ(All<TGroupObject>().size(), 1u);
  EXPECT_EQ(doc.ObjectCount(), 1);
  EXPECT_EQ(All<TGroupObject>()[0]->m_children.size(), 2u);
  view->OnEditUndo();
  EXPECT_TRUE(All<TGroupObject>().empty());
  ASSERT_EQ(All<TRectangle>().size(), 1u);
  ASSERT_EQ(All<TLine>().size(), 1u);
  EXPECT_EQ(All<TRectangle>()[0]->m_rcBounds, (Rect{0, 0, 32, 32}));
  EXPECT_EQ(All<TLine>()[0]->GetEnd(), (Point{80, 0}));
  view->OnEditRedo();
  EXPECT_EQ(All<TGroupObject>().size(), 1u);
  EXPECT_EQ(doc.ObjectCount(), 1);

  // The group is fetched again after the redo. "Group" is back on the undo stack at this point,
  // which is why the list below holds both names.
  doc.Select(All<TGroupObject>()[0]);
  view->DoOnEditUngroup();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Group", "Ungroup"}));
  EXPECT_TRUE(All<TGroupObject>().empty());
  EXPECT_EQ(doc.ObjectCount(), 2);
  view->OnEditUndo();
  ASSERT_EQ(All<TGroupObject>().size(), 1u);
  EXPECT_EQ(doc.ObjectCount(), 1);
  EXPECT_EQ(All<TGroupObject>()[0]->m_children.size(), 2u);
  view->OnEditRedo();
  EXPECT_TRUE(All<TGroupObject>().empty());
  EXPECT_EQ(doc.ObjectCount(), 2);
}

// Nothing selected does not stop the command from being pushed; it is named as usual but holds no
// actions.
TEST_F(SymbolEditingTest, PassColorWithNothingSelectedPushesAnEmptyCommand) {
  view->PassColor(1, 2, 3);
  ASSERT_EQ(Names(), (std::vector<std::string>{"Set Color"}));
  EXPECT_TRUE(doc.m_undoStack.back()->actions().empty());
}

TEST_F(SymbolEditingTest, SetThicknessStartsAtTheLastSelectedObjectOrOne) {
  TRectangle* a = AddRect(0, 0, 8, 8);
  TRectangle* b = AddRect(16, 0, 24, 8);
  a->SetThickness(3);
  b->SetThickness(5);
  QString shown;
  WhenShown([&](QDialog& d) {
    shown = d.findChild<QLineEdit*>()->text();
    d.findChild<QLineEdit*>()->setText("7");
    Ok(d);
  });
  // Nothing is selected yet, so the dialog offers 1, and accepting 7 leaves both rectangles at 3
  // and 5. The second round depends on that when it expects 5.
  view->OnEditSetthickness();
  EXPECT_EQ(shown, "1");
  doc.Select(a);
  doc.Select(b);
  WhenShown([&](QDialog& d) {
    shown = d.findChild<QLineEdit*>()->text();
    d.findChild<QLineEdit*>()->setText("7");
    Ok(d);
  });
  view->OnEditSetthickness();
  EXPECT_EQ(shown, "5");
  EXPECT_EQ(a->GetThickness(), 7);
  EXPECT_EQ(Top(), "Set Thickness");
  // One undo gives back two different values, so the old thickness is kept for each object and not
  // once for the command.
  view->OnEditUndo();
  EXPECT_EQ(a->GetThickness(), 3);
  EXPECT_EQ(b->GetThickness(), 5);
}

TEST_F(SymbolEditingTest, CancelInTheColourFillOrThicknessDialogMakesNoCommandButMarksModified) {
  const std::pair<const char*, int> cases[] = {
      {"colour", kCmdSetColor}, {"fill", kCmdSetFillColor}, {"thickness", kCmdSetThickness}};
  for (const auto& [what, command] : cases) {
    SCOPED_TRACE(what);
    doc.OnNewDocument();
    TRectangle* r = AddRect(0, 0, 8, 8);
    doc.Select(r);
    // Establishes that adding and selecting leave the document unmodified, so the flag found set
    // below comes from the cancelled command.
    ASSERT_FALSE(doc.IsModified());
    WhenShown([](QDialog& d) { d.reject(); });
    view->OnCmdMsg(command);
    EXPECT_TRUE(doc.m_undoStack.empty());
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(r->GetColor(), 0u);
    EXPECT_EQ(r->m_bFilled, 0);
    EXPECT_EQ(r->GetThickness(), 1);
  }
}

TEST_F(SymbolEditingTest, ChooseFontOnAnUprightTextSetsTheEscapementAndTheCustomFontFlag) {
  auto field = std::make_unique<TTextField>(Rect{0, 0, 64, 16}, "label");
  // The field's angle appears in the chosen font with its sign reversed: 900 gives an escapement
  // of -900.
  field->m_nAngle = 900;
  TTextField* raw = Add(std::move(field));
  doc.Select(raw);
  // Does not use Ok(), which takes the first button box it finds. This chooser embeds a
  // QFontDialog, and that has a button box of its own, so the right one is found by its object
  // name.
  WhenShown([](QDialog& chooser) {
    chooser.findChild<QFontDialog*>()->setCurrentFont(QFont("DejaVu Sans", 14));
    chooser.findChild<QDialogButtonBox*>("buttons")->button(QDialogButtonBox::Ok)->click();
  });
  view->OnEditChoosefont();
  ASSERT_NE(raw->m_cf.logFont, nullptr);
  EXPECT_EQ(raw->m_cf.logFont->escapement, -900);
  EXPECT_EQ(raw->m_cf.logFont->faceName, "DejaVu Sans");
  EXPECT_EQ(raw->m_bUseCustomFont, 1);
  EXPECT_TRUE(doc.m_undoStack.empty());
  EXPECT_TRUE(view->OnUpdateCommand(kCmdUseCustomFont).checked);
}

TEST_F(SymbolEditingTest, UseCustomFontWithoutAFontRemindsAndStillSetsTheFlag) {
  TTextField* raw = Add(std::make_unique<TTextField>(Rect{0, 0, 64, 16}, "label"));
  doc.Select(raw);
  view->OnCmdMsg(kCmdUseCustomFont);
  EXPECT_TRUE(Messages().Contains("Be sure to choose a custom font for this text field."));
  EXPECT_EQ(raw->m_bUseCustomFont, 1);
  // The second call switches the flag off again without a reminder, which the message count of one
  // confirms.
  view->OnCmdMsg(kCmdUseCustomFont);
  EXPECT_EQ(raw->m_bUseCustomFont, 0);
  EXPECT_EQ(Messages().messages.size(), 1u);
}

// ---- Copy and paste -------------------------------------------------------------------------

TEST_F(SymbolEditingTest, CopyPutsAPictureOfTheSelectionsSizeOnTheClipboard) {
  doc.Select(AddRect(0, 0, 64, 32));
  view->OnCmdMsg(kCmdCopy);
  ASSERT_EQ(pictures.size(), 1u);
  const QImage& picture = pictures[0];
  EXPECT_EQ(picture.size(), QSize(64, 32));
  // 1280 x 640 hundredths of a millimetre.
  EXPECT_NEAR(picture.width() * 1000.0 / picture.dotsPerMeterX(), 12.80, 1e-9);
  // Both axes come to 5000 dots per metre: 64 pixels make 12.8 mm and 32 make 6.4 mm. QImage
  // stores that density as an integer, and 5000 is one, so the narrow tolerance holds.
  EXPECT_NEAR(picture.height() * 1000.0 / picture.dotsPerMeterY(), 6.40, 1e-9);
  EXPECT_GT(platform::testing::DarkPixels(picture, picture.rect()), 0);  // the border is drawn
  EXPECT_EQ(doc.m_scrap.size(), 1u);
  EXPECT_TRUE(doc.m_undoStack.empty());
}

// A paste selects its new copies at the origin and leaves the view dragging, so the next motion
// carries them without a button held. The second paste replaces the selection, so only its object
// follows the mouse to (40,40) while the first stays at (0,0).
TEST_F(SymbolEditingTest, TwoPastesMakeTwoSetsAtTheOriginAndTheNextClickDropsThem) {
  TRectangle* original = AddRect(32, 32, 96, 64);
  doc.Select(original);
  view->OnEditCopy();
  view->OnEditPaste();
  const std::vector<TGraphicObject*> first = doc.m_selection;
  view->OnEditPaste();
  const std::vector<TGraphicObject*> second = doc.m_selection;
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(first[0], second[0]);
  EXPECT_NE(first[0], original);
  EXPECT_EQ(doc.ObjectCount(), 3);
  EXPECT_EQ(first[0]->GetTopLeft(), (Point{0, 0}));
  EXPECT_EQ(second[0]->GetTopLeft(), (Point{0, 0}));
  EXPECT_EQ(doc.m_drawing.mouseState, kMouseDragging);
  Move({40, 40});
  EXPECT_EQ(second[0]->GetTopLeft(), (Point{40, 40}));
  Click({40, 40});
  EXPECT_EQ(Names(), (std::vector<std::string>{"Paste", "Paste", "Move"}));
  EXPECT_EQ(doc.m_drawing.mouseState, kMouseStateIdle);
  EXPECT_EQ(second[0]->GetTopLeft(), (Point{40, 40}));
  EXPECT_EQ(first[0]->GetTopLeft(), (Point{0, 0}));
  EXPECT_EQ(original->GetTopLeft(), (Point{32, 32}));
  // Two undos take back the Move and the second Paste, leaving two objects; a third removes the
  // first pasted copy, leaving the original.
  view->OnEditUndo();
  view->OnEditUndo();
  EXPECT_EQ(doc.ObjectCount(), 2);
  view->OnEditUndo();
  EXPECT_EQ(doc.ObjectCount(), 1);
  EXPECT_EQ(All<TRectangle>()[0]->GetTopLeft(), (Point{32, 32}));
}

// The paste after the cut shows that the scrap does not depend on the object still being in the
// symbol.
TEST_F(SymbolEditingTest, CutFillsTheScrapAndTakesTheSelectionAway) {
  doc.Select(AddRect(32, 32, 96, 64));
  view->OnEditCut();
  EXPECT_EQ(doc.ObjectCount(), 0);
  ASSERT_EQ(doc.m_scrap.size(), 1u);
  EXPECT_EQ(pictures.size(), 1u);
  view->OnEditPaste();
  EXPECT_EQ(doc.ObjectCount(), 1);
  EXPECT_EQ(doc.m_selection.front()->GetTopLeft(), (Point{0, 0}));
}

// The document's own scrap is filled even when the clipboard refuses, and the Paste command is
// enabled by that scrap.
TEST_F(SymbolEditingTest, AnUnavailableClipboardIsReportedAndTheScrapStillFilled) {
  clipboardOpens = false;
  doc.Select(AddRect(0, 0, 64, 32));
  view->OnEditCopy();
  EXPECT_TRUE(Messages().Contains("ERROR: Cannot access the Clipboard!"));
  EXPECT_EQ(doc.m_scrap.size(), 1u);
  EXPECT_TRUE(view->OnUpdateCommand(kCmdPaste).enabled);
}

// ---- Menu states ----------------------------------------------------------------------------

TEST_F(SymbolEditingTest, CommandStatesFollowTheSelectionTheScrapAndTheStacks) {
  const int needSelection[] = {kCmdDelete, kCmdCut, kCmdCopy, kCmdRotate90, kCmdFlipHorizontal, kCmdFlipVertical};
  for (int c : needSelection) EXPECT_FALSE(view->OnUpdateCommand(c).enabled) << c;
  EXPECT_FALSE(view->OnUpdateCommand(kCmdPaste).enabled);
  EXPECT_FALSE(view->OnUpdateCommand(kCmdUndo).enabled);
  EXPECT_FALSE(view->OnUpdateCommand(kCmdRedo).enabled);
  EXPECT_TRUE(view->OnUpdateCommand(kCmdSelectTool).checked);
  doc.Select(AddRect(0, 0, 8, 8));
  for (int c : needSelection) EXPECT_TRUE(view->OnUpdateCommand(c).enabled) << c;
  view->OnEditCopy();
  EXPECT_TRUE(view->OnUpdateCommand(kCmdPaste).enabled);
  // Used only to put something on the undo stack. Undoing it moves the command to the redo side,
  // so the two menu items swap states.
  view->OnEditRotate90();
  EXPECT_TRUE(view->OnUpdateCommand(kCmdUndo).enabled);
  view->OnEditUndo();
  EXPECT_FALSE(view->OnUpdateCommand(kCmdUndo).enabled);
  EXPECT_TRUE(view->OnUpdateCommand(kCmdRedo).enabled);
  view->OnCmdMsg(kCmdArcTool);
  EXPECT_TRUE(view->OnUpdateCommand(kCmdArcTool).checked);
  EXPECT_FALSE(view->OnUpdateCommand(kCmdSelectTool).checked);
}

// The menu item is checked when the objects are not rotatable, the reverse of m_bRotatable.
// Setting it makes no undo command and does not mark the document modified.
TEST_F(SymbolEditingTest, SelectAllAndFixedOrientationActOnEveryObject) {
  TRectangle* a = AddRect(0, 0, 8, 8);
  TLine* b = Add(std::make_unique<TLine>(16, 0, 32, 0));
  view->OnCmdMsg(kCmdSelectAll);
  EXPECT_EQ(doc.m_selection, (std::vector<TGraphicObject*>{a, b}));
  EXPECT_FALSE(view->OnUpdateCommand(kCmdFixedOrientation).checked);
  view->OnCmdMsg(kCmdFixedOrientation);
  EXPECT_EQ(a->m_bRotatable, 0);
  EXPECT_EQ(b->m_bRotatable, 0);
  EXPECT_TRUE(view->OnUpdateCommand(kCmdFixedOrientation).checked);
  EXPECT_TRUE(doc.m_undoStack.empty());
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(SymbolEditingTest, TheCursorFollowsTheToolAndDrawingPastTheEdgeScrolls) {
  view->OnCmdMsg(kCmdLineTool);
  Move({100, 100});
  EXPECT_EQ(Port()->cursor().shape(), Qt::CrossCursor);
  view->OnCmdMsg(kCmdSelectTool);
  Move({120, 120});
  EXPECT_EQ(Port()->cursor().shape(), Qt::ArrowCursor);
  view->OnCmdMsg(kCmdLineTool);
  const int before = view->ScrollPosition().x();
  Press({100, 100});
  // The mouse goes 20 pixels beyond the right edge while its height stays inside the viewport, so
  // only the horizontal scroll position may change.
  Move({Port()->width() + 20, 100});
  Release({Port()->width() + 20, 100});
  EXPECT_GT(view->ScrollPosition().x(), before);
  EXPECT_EQ(view->ScrollPosition().y(), 0);
}

TEST_F(SymbolEditingTest, TheFillDialogsOkFillsTheSelectionUnderOneCommand) {
  TRectangle* r = AddRect(0, 0, 32, 32);
  doc.Select(r);
  // Ticks the dialog's check box and accepts; the colour is left as offered, so the test looks
  // only at the filled flag and its undo.
  WhenShown([](QDialog& d) {
    d.findChild<QCheckBox*>()->setChecked(true);
    Ok(d);
  });
  view->OnCmdMsg(kCmdSetFillColor);
  EXPECT_EQ(r->m_bFilled, 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Set Fill Color"}));
  view->OnEditUndo();
  EXPECT_EQ(r->m_bFilled, 0);
}

}  // namespace
}  // namespace glyfedx
