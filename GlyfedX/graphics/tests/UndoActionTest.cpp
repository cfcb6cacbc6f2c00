// The undo actions the shapes record: each edit undone puts the object back exactly and
// redone repeats it, actions find their object by drawing position, and the inverted flag
// swaps the two directions.
#include <gtest/gtest.h>

#include "ShapeFixtures.h"

namespace glyfedx {
namespace {

using testing::EveryKind;
using testing::Geometry;
using testing::ListTarget;

TEST(UndoActionTest, AMoveIsUndoneAndRedone) {
  ListTarget target;
  target.Place(std::make_unique<TLine>(0, 0, 10, 0));
  TRectangle* rect = target.Place(std::make_unique<TRectangle>(0, 0, 32, 16));
  target.Open("Move");
  rect->MoveBy(5, 3, true);
  ASSERT_EQ(target.command->actions().size(), 1u);
  EXPECT_EQ(target.command->actions()[0]->position(), 1);
  EXPECT_EQ(rect->m_rcBounds, (Rect{5, 3, 37, 19}));
  target.command->Undo();
  EXPECT_EQ(rect->m_rcBounds, (Rect{0, 0, 32, 16}));
  EXPECT_EQ(Geometry(*target.order[0]), Geometry(TLine(0, 0, 10, 0)));
  target.command->Redo();
  EXPECT_EQ(rect->m_rcBounds, (Rect{5, 3, 37, 19}));
  EXPECT_EQ(target.command->actions().size(), 1u) << "undo and redo record nothing";

  // Inverted, Undo runs the move forward again: (5, 3, 37, 19) goes on to (10, 6, 42, 22), and
  // Redo brings it back.
  target.command->actions()[0]->SetInverted(true);
  target.command->Undo();
  EXPECT_EQ(rect->m_rcBounds, (Rect{10, 6, 42, 22}));
  target.command->Redo();
  EXPECT_EQ(rect->m_rcBounds, (Rect{5, 3, 37, 19}));
}

struct EditCase {
  const char* name;
  void (*edit)(TGraphicObject&);
};

// Each entry passes true so its edit is recorded in the open command. The lambdas capture nothing,
// which lets them convert to the plain function pointer in EditCase.
const EditCase kEdits[] = {
    {"move", [](TGraphicObject& o) { o.MoveBy(-7, 12, true); }},
    {"handle 1", [](TGraphicObject& o) { o.MoveHandle(3, -4, 1, true); }},
    {"handle 6", [](TGraphicObject& o) { o.MoveHandle(3, 40, 6, true); }},
    {"handle 8 across the opposite edge", [](TGraphicObject& o) { o.MoveHandle(-90, 0, 8, true); }},
    {"quarter turn", [](TGraphicObject& o) { o.Rotate90(13, -7, true); }},
    {"flip horizontal", [](TGraphicObject& o) { o.FlipHorizontal(-3, 8, true); }},
    {"flip vertical", [](TGraphicObject& o) { o.FlipVertical(-3, 8, true); }},
    {"three edits in one command",
     [](TGraphicObject& o) {
       o.MoveBy(1, 2, true);
       o.Rotate90(0, 0, true);
       o.FlipVertical(5, 5, true);
     }},
};

TEST(UndoActionTest, EveryEditOfEveryKindRoundTrips) {
  for (const auto& kind : EveryKind()) {
    for (const EditCase& edit : kEdits) {
      SCOPED_TRACE(std::string(kind.name) + ", " + edit.name);
      ListTarget target;
      TGraphicObject* o = target.Place(kind.make());
      o->Invalidate(nullptr, nullptr, false);  // normalised, as every drawn object is
      const std::string before = Geometry(*o);
      target.Open(edit.name);
      edit.edit(*o);
      const std::string after = Geometry(*o);
      // Without this check an edit that recorded nothing and changed nothing would pass the undo
      // and redo comparisons unseen.
      EXPECT_FALSE(target.command->actions().empty());
      target.command->Undo();
      EXPECT_EQ(Geometry(*o), before);
      target.command->Redo();
      EXPECT_EQ(Geometry(*o), after);
      // Inverted, Undo repeats the edits and Redo takes the repeat back.
      for (const auto& action : target.command->actions()) action->SetInverted(true);
      // Undo still walks the actions last to first. For the three-edit case it runs the flip, the
      // turn and the move forward in that order, and Redo then takes back the move, the turn and
      // the flip, so the steps cancel in pairs.
      target.command->Undo();
      // A repeated turn adds up to half a turn and a repeated flip mirrors the shape back, so
      // either way the geometry has to leave the edited state.
      EXPECT_NE(Geometry(*o), after);
      target.command->Redo();
      EXPECT_EQ(Geometry(*o), after);
    }
  }
}

TEST(UndoActionTest, ADrawIndexActionFindsItsObjectAtTheNewIndexOnUndo) {
  ListTarget target;
  TLine* a = target.Place(std::make_unique<TLine>(0, 0, 1, 0));
  TLine* b = target.Place(std::make_unique<TLine>(0, 0, 2, 0));
  target.Open("Bring To Front");
  // Each action stores the old and new index: 0 to 1 for a, 1 to 0 for b. SetDrawIndex changes the
  // object's own number and leaves the target's list alone.
  a->SetDrawIndex(1, true);
  b->SetDrawIndex(0, true);
  // The document moves the objects in its list; the actions then find them where they went.
  std::swap(target.order[0], target.order[1]);
  // With the list now b, a, the first action looks at index 1, finds a and gives it 0 again. On
  // the unswapped list it would find b and renumber the wrong object.
  target.command->Undo();
  EXPECT_EQ(a->GetDrawIndex(), 0);
  EXPECT_EQ(b->GetDrawIndex(), 1);
  // Redo looks at the old indexes: the list as it stood before the edit.
  std::swap(target.order[0], target.order[1]);
  target.command->Redo();
  EXPECT_EQ(a->GetDrawIndex(), 1);
  EXPECT_EQ(b->GetDrawIndex(), 0);
}

TEST(UndoActionTest, AnActionWithAnEmptyOrOutsidePositionDoesNothing) {
  // Before the list, an emptied entry, just past the end of the two entries, and far outside.
  for (int position : {-1, 1, 2, 1000}) {
    SCOPED_TRACE(position);
    ListTarget target;
    TLine* line = target.Place(std::make_unique<TLine>(0, 0, 10, 0));
    target.order.push_back(nullptr);  // position 1 is an emptied entry
    CUndoCommand command("Move", &target);
    command.Add(std::make_unique<CMoveAction>(&target, position, 5, 3));
    command.Add(std::make_unique<CQuarterTurnAction>(&target, position, 0, 0, 1));
    command.Add(std::make_unique<CDrawIndexAction>(&target, position, position));
    command.Undo();
    command.Redo();
    EXPECT_EQ(Geometry(*line), Geometry(TLine(0, 0, 10, 0)));
    EXPECT_EQ(line->GetDrawIndex(), 0);
  }
}

TEST(UndoActionTest, NothingIsRecordedWithoutAnOpenCommandOrADocument) {
  ListTarget target;
  TLine* line = target.Place(std::make_unique<TLine>(0, 0, 10, 0));
  line->MoveBy(1, 1, true);
  EXPECT_EQ(target.command, nullptr);
  TLine loose(0, 0, 10, 0);
  loose.MoveBy(1, 1, true);
  loose.Rotate90(0, 0, true);
  // Moved to (1, 1), then turned about the origin by (x, y) to (-y, x), the start ends at (-1, 1):
  // both edits took effect without a document.
  EXPECT_EQ(loose.GetStart(), (Point{-1, 1}));
}

TEST(UndoActionTest, AFixedLineTurnedUnderTheViewsOverrideIsPutBackExactly) {
  ListTarget target;
  TLine* line = target.Place(std::make_unique<TLine>(0, 0, 16, 0));
  line->m_bRotatable = 0;
  target.Open("Rotate");
  // The view's rotate: the flag set for the call, then restored.
  line->m_bRotatable = 1;
  line->Rotate90(0, 0, true);
  line->m_bRotatable = 0;
  EXPECT_EQ(line->GetStart(), (Point{0, 0}));
  EXPECT_EQ(line->GetEnd(), (Point{0, 16}));
  // The flag is 0 again at this point. Undo has to turn the line back all the same, since the
  // action stands for a turn; if it went by the flag, it would only move the line and leave it
  // vertical.
  target.command->Undo();
  EXPECT_EQ(line->GetStart(), (Point{0, 0}));
  EXPECT_EQ(line->GetEnd(), (Point{16, 0}));
  EXPECT_EQ(line->m_bRotatable, 0);
  target.command->Redo();
  EXPECT_EQ(line->GetEnd(), (Point{0, 16}));
  EXPECT_EQ(line->m_bRotatable, 0);

  // Turned without the override it only moved, and undo moves it back.
  ListTarget plain;
  TLine* fixed = plain.Place(std::make_unique<TLine>(0, 0, 16, 0));
  fixed->m_bRotatable = 0;
  plain.Open("Rotate");
  fixed->Rotate90(0, 0, true);
  // The midpoint (8, 0) turns to (0, 8) and the line stays level, 16 long, so it starts at (-8,
  // 8).
  EXPECT_EQ(fixed->GetStart(), (Point{-8, 8}));
  plain.command->Undo();
  EXPECT_EQ(fixed->GetStart(), (Point{0, 0}));
  EXPECT_EQ(fixed->GetEnd(), (Point{16, 0}));
}

TEST(UndoActionTest, UndoingATurnOfASelectionTurnsEveryMemberBack) {
  ListTarget target;
  std::vector<TGraphicObject*> selection;
  std::vector<std::string> before;
  for (const auto& kind : EveryKind()) {
    selection.push_back(target.Place(kind.make()));
    selection.back()->Invalidate(nullptr, nullptr, false);
    before.push_back(Geometry(*selection.back()));
  }
  target.Open("Rotate");
  for (TGraphicObject* o : selection) o->Rotate90(20, 5, true);
  for (TGraphicObject* o : selection) o->FlipVertical(20, 5, true);
  ASSERT_EQ(target.command->actions().size(), 2 * selection.size());
  // The flips come back before the turns. A turn and a flip do not commute, so the other order
  // would leave the shapes mirrored the wrong way.
  target.command->Undo();
  for (std::size_t i = 0; i < selection.size(); ++i) EXPECT_EQ(Geometry(*selection[i]), before[i]) << i;
}

TEST(UndoActionTest, ACommandUndoesItsActionsLastToFirst) {
  ListTarget target;
  TRectangle* rect = target.Place(std::make_unique<TRectangle>(0, 0, 32, 16));
  target.Open("Edit");
  rect->MoveHandle(8, 0, 4, true);   // (0, 0, 40, 16)
  rect->Rotate90(0, 0, true);        // (-16, 0, 0, 40)
  rect->MoveHandle(0, 5, 1, true);   // moves the stored start corner
  const std::string after = Geometry(*rect);
  // Taken first to last, the first step would narrow by 8 a box that the turn has made 16 wide,
  // not the 40 that the drag produced.
  target.command->Undo();
  EXPECT_EQ(Geometry(*rect), Geometry(TRectangle(0, 0, 32, 16)));
  target.command->Redo();
  EXPECT_EQ(Geometry(*rect), after);
  EXPECT_EQ(target.command->name(), "Edit");
  EXPECT_EQ(target.command->document(), &target);
}

}  // namespace
}  // namespace glyfedx
