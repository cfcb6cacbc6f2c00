// Undo commands on the document's stacks and the replay of every undo action.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "EditingCircuit.h"
#include "platform/TestSupport.h"
#include "skemora/TTextField.h"
#include "skemora/UndoActions.h"

namespace skemora {
namespace {

using editingtest::Circuit;

// The classes of the command's actions, in recording order, without the "skemora::" prefix.
std::vector<std::string> Kinds(const CUndoCommand& command) {
  std::vector<std::string> kinds;
  for (std::size_t i = 0; i < command.GetCount(); ++i) {
    // A dynamic_cast to a pointer gives null when the class does not match, so the chain tries one
    // class after another. A plain CUndoAction, or a class not listed here, comes out as "other"
    // and makes a comparison with an expected list fail visibly.
    const CUndoAction* a = command.GetAt(i);
    std::string name;
    if (dynamic_cast<const CUndoAttachPin*>(a))
      name = "AttachPin";
    else if (dynamic_cast<const CUndoAddPinConnection*>(a))
      name = "AddPinConnection";
    else if (dynamic_cast<const CUndoAddSegment*>(a))
      name = "AddSegment";
    else if (auto* e = dynamic_cast<const CUndoSetSegmentEnd*>(a))
      name = "SetSegmentEnd" + std::to_string(e->endNumber);
    else if (dynamic_cast<const CUndoAddSegmentToVertex*>(a))
      name = "AddSegmentToVertex";
    else if (dynamic_cast<const CUndoAddVertex*>(a))
      name = "AddVertex";
    else
      name = "other";
    // A record marked reversed, whose redo takes away and whose undo puts back, gets a "~". The
    // expected lists below carry none, so a reversed record among the right classes still fails
    // the comparison.
    if (a->reversed) name += "~";
    kinds.push_back(name);
  }
  return kinds;
}

// Every segment as "x0,y0-x1,y1" with the segment counts of its ends, and every vertex with
// its segment and pin counts: the wiring as the tests compare it.
std::string ReplayWiring(const CCktDoc& doc) {
  std::string out;
  // The walk takes in empty slots too, and they are printed as "[]". The string therefore fixes
  // which slot each element is in: an element restored to another slot gives a different string
  // even when the drawing looks the same.
  for (CElementInList* e : doc.segments.Slots()) {
    auto* s = static_cast<CSegment*>(e);
    if (!s) {
      out += "[] ";
      continue;
    }
    for (int end = 0; end < 2; ++end) {
      // An end without a vertex prints "none", so a segment whose ends were not tied again after a
      // replay shows up as "none-none" instead of crashing the helper.
      const CVertex* v = s->GetVertex(end);
      out += v ? std::to_string(v->GetX()) + "," + std::to_string(v->GetY()) : "none";
      out += end == 0 ? "-" : " ";
    }
  }
  out += "|";
  for (CElementInList* e : doc.vertices.Slots()) {
    auto* v = static_cast<CVertex*>(e);
    if (!v) {
      out += " []";
      continue;
    }
    // For example "0,40:1s0p" is a vertex at x 0, y 40 with one segment and no pins. Segments name
    // their vertices by position and vertices count their segments, so a link restored on one side
    // only is noticed.
    out += " " + std::to_string(v->GetX()) + "," + std::to_string(v->GetY()) + ":" +
           std::to_string(v->GetSegmentCount()) + "s" + std::to_string(v->GetConnectionCount()) +
           "p";
  }
  return out;
}

TEST(UndoStacks, OpeningACommandClearsRedoAndRecordsIntoIt) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  c.doc.OpenUndoCommand("Move");
  // Appending only stores the record and performs no edit, so a plain action is enough to give the
  // command some content to carry between the stacks.
  c.doc.undoCommand->Append(std::make_unique<CUndoAction>(&c.doc));
  c.doc.Undo();
  // A fatal check, because the calls to back() further down are undefined on an empty vector; the
  // same holds for the other size assertions placed before back().
  ASSERT_EQ(c.doc.m_redoStack.size(), 1u);
  // The current command follows the top of the undo stack. With its only command undone there is
  // nothing to record into, so the pointer is null instead of referring to the command now on the
  // redo stack.
  EXPECT_EQ(c.doc.undoCommand, nullptr);

  // An edit that records nothing still stands on the stack under its name.
  CUndoCommand* command = c.doc.OpenUndoCommand("Delete");
  EXPECT_TRUE(c.doc.m_redoStack.empty());
  ASSERT_EQ(c.doc.m_undoStack.size(), 1u);
  EXPECT_EQ(c.doc.m_undoStack.back().get(), command);
  EXPECT_EQ(command->GetName(), "Delete");
  EXPECT_EQ(command->GetDocument(), &c.doc);
  EXPECT_EQ(c.doc.undoCommand, command);
  c.doc.Undo();
  ASSERT_EQ(c.doc.m_redoStack.size(), 1u);
  EXPECT_EQ(c.doc.m_redoStack.back()->GetName(), "Delete");
  c.doc.Redo();
  EXPECT_EQ(c.doc.m_undoStack.back()->GetName(), "Delete");
  // Redo makes the redone command current again, so a record appended at this point would go into
  // "Delete".
  EXPECT_EQ(c.doc.undoCommand, c.doc.m_undoStack.back().get());

  c.doc.BeginPlaceUndo();
  EXPECT_EQ(c.doc.undoCommand->GetName(), "Place");
  // Two commands, the redone "Delete" and the new "Place": placing opens a command of its own on
  // top of the earlier one.
  EXPECT_EQ(c.doc.m_undoStack.size(), 2u);
  (void)a;
}

// The command below stays the current one while the top is undone and redone, yet the
// replay's wiring operations record nothing into it.
TEST(UndoStacks, ReplayingRecordsNothing) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(40, 0);
  CUndoCommand* below = c.doc.OpenUndoCommand("Move");
  below->Append(std::make_unique<CUndoAction>(&c.doc));
  c.doc.OpenUndoCommand("Wire");
  CSegment* s = nullptr;
  c.doc.CreateSegment(s, a, b, true, -1);
  c.doc.RemoveSegment(s, true);
  // The count is taken before any replay. If undo or redo recorded its own segment work, either
  // this command or the one below would grow, so both counts are compared afterwards.
  const std::size_t recorded = c.doc.m_undoStack.back()->GetCount();
  c.doc.Undo();
  EXPECT_EQ(c.doc.undoCommand, below);
  EXPECT_EQ(below->GetCount(), 1u);
  c.doc.Redo();
  EXPECT_EQ(below->GetCount(), 1u);
  EXPECT_EQ(c.doc.m_undoStack.back()->GetCount(), recorded);
}

// Both calls have to return without touching a command, as there is no top element to take from
// either vector.
TEST(UndoStacks, UndoAndRedoOfEmptyStacksDoNothing) {
  Circuit c;
  c.doc.Undo();
  c.doc.Redo();
  EXPECT_TRUE(c.doc.m_undoStack.empty());
  EXPECT_TRUE(c.doc.m_redoStack.empty());
}

TEST(UndoReplay, CreateSegmentRecordsInOrderAndUndoRestoresTheWiring) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(40, 0);
  const std::string before = ReplayWiring(c.doc);
  c.doc.OpenUndoCommand("Wire");
  CSegment* s = nullptr;
  c.doc.CreateSegment(s, a, b, true, -1);
  const std::string after = ReplayWiring(c.doc);
  EXPECT_EQ(after, "0,0-40,0 | 0,0:1s0p 40,0:1s0p");
  // The order matters for a redo: the records for the ends and the vertex links refer to the
  // segment by its slot, so the segment has to be in the list before they are applied.
  EXPECT_EQ(Kinds(*c.doc.m_undoStack.back()),
            (std::vector<std::string>{"AddSegment", "SetSegmentEnd0", "SetSegmentEnd1",
                                      "AddSegmentToVertex", "AddSegmentToVertex"}));

  c.doc.Undo();
  // Undoing a creation leaves the slot as a hole and does not shorten the list, hence "[]". The
  // vertices stay because they were made before the command was opened.
  EXPECT_EQ(ReplayWiring(c.doc), "[] | 0,0:0s0p 40,0:0s0p");
  EXPECT_EQ(a->GetSegmentCount(), 0);
  c.doc.Redo();
  EXPECT_EQ(ReplayWiring(c.doc), after);
  // The second undo works on the state that redo rebuilt, so it fails if the redone segment or its
  // links differ from the ones first created.
  c.doc.Undo();
  EXPECT_EQ(ReplayWiring(c.doc), "[] | 0,0:0s0p 40,0:0s0p");
  (void)before;
}

TEST(UndoReplay, RemovedSegmentComesBackWithItsEnds) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(0, 40);
  c.Segment(a, b);
  CSegment* s = c.Segment(b, c.Vertex(40, 40));
  const std::string before = ReplayWiring(c.doc);
  c.doc.OpenUndoCommand("Delete");
  // RemoveSegment takes only the segment. Its far vertex at 40,40 stays with "0s0p", while 0,40
  // still counts one segment because the first wire also ends there.
  c.doc.RemoveSegment(s, true);
  const std::string removed = ReplayWiring(c.doc);
  EXPECT_EQ(removed, "0,0-0,40 [] | 0,0:1s0p 0,40:1s0p 40,40:0s0p");
  c.doc.Undo();
  EXPECT_EQ(ReplayWiring(c.doc), before);
  c.doc.Redo();
  EXPECT_EQ(ReplayWiring(c.doc), removed);
}

TEST(UndoReplay, APinOnANewVertexRecordsVertexConnectionAndAttach) {
  Circuit c;
  CPart* r1 = c.Part("R1", 2, 100, 100);
  c.doc.OpenUndoCommand("Place");
  CVertex* v = nullptr;
  c.doc.CreateVertex(100, 100, v, true, -1);
  // One recording call yields two records, the connection held by the vertex and the attachment
  // held by the pin. Both sides have to be undone, or the pin would keep pointing at a vertex that
  // is no longer in the list.
  v->AddPinConnection(r1->GetListIndex(), 0, 0, true);
  EXPECT_EQ(Kinds(*c.doc.undoCommand),
            (std::vector<std::string>{"AddVertex", "AddPinConnection", "AttachPin"}));
  EXPECT_EQ(r1->GetExtPin(0)->GetVertex(), v);

  c.doc.Undo();
  EXPECT_EQ(r1->GetExtPin(0)->GetVertex(), nullptr);
  EXPECT_EQ(c.Count(c.doc.vertices), 0);
  c.doc.Redo();
  ASSERT_EQ(c.Count(c.doc.vertices), 1);
  // The vertex is fetched from its slot again, since the undo took the earlier one out of the list
  // and v must not be used after that.
  CVertex* again = static_cast<CVertex*>(c.doc.vertices.GetAt(0));
  EXPECT_EQ(again->GetLocation(), (CPoint{100, 100}));
  EXPECT_EQ(r1->GetExtPin(0)->GetVertex(), again);
  ASSERT_EQ(again->GetConnectionCount(), 1);
  EXPECT_EQ(again->GetConnections()[0], CPinConnection(0, 0, 0));
  EXPECT_EQ(c.Selected(again), 1);
}

// Orientation after each of three "Rotate CW" commands, and after undoing them one by one.
TEST(UndoReplay, ThreeQuarterTurnsUndoneGiveTheStartOrientation) {
  Circuit c;
  CPart* r1 = c.Part("R1", 2);
  // Starting from 1 instead of 0 makes the turns wrap in both directions: forward 1, 2, 3, 0 and
  // back 0, 3, 2, 1.
  r1->m_orientation = 1;
  const CPoint pin1 = r1->GetExtPin(1)->GetLocation();
  std::vector<int> seen;
  for (int i = 0; i < 3; ++i) {
    c.doc.OpenUndoCommand("Rotate CW");
    auto turn = std::make_unique<CUndoRotatePart>(&c.doc);
    turn->refName = "R1";
    turn->partIndex = r1->GetListIndex();
    // Append takes over the action and returns a pointer to the stored one, so turn is empty after
    // the move. The edit itself is made by that action's Redo, the same code a later replay runs.
    c.doc.undoCommand->Append(std::move(turn))->Redo(false);
    seen.push_back(r1->m_orientation);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 0}));
  // m_rotation counts separately from the orientation: three turns from 0 give 3, while the
  // orientation went from 1 by three quarters to 4, which wraps to 0.
  EXPECT_EQ(r1->m_rotation, 3);
  for (int i = 0; i < 3; ++i) {
    c.doc.Undo();
    seen.push_back(r1->m_orientation);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 3, 2, 1}));
  EXPECT_EQ(r1->m_rotation, 0);
  EXPECT_EQ(r1->GetExtPin(1)->GetLocation(), pin1);
  EXPECT_EQ(r1->outline, (CRect{0, 0, 40, 20}));
}

// One row of the turn table. Orientations count quarter turns from 0 to 3; afterUndo is the value
// after one undo more than there were redos, not the value after the first undo.
struct TurnCase {
  std::uint8_t reversed;
  std::uint8_t halfTurn;
  int afterRedo;
  int afterUndo;
};

class RotateReplay : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RotateReplay, TurnsByItsQuarters) {
  const TurnCase& k = GetParam();
  Circuit c;
  CPart* r1 = c.Part("R1", 2);
  CUndoRotatePart turn(&c.doc);
  turn.refName = "R1";
  turn.partIndex = 5;  // stale: found by name
  turn.reversed = k.reversed;
  turn.halfTurn = k.halfTurn;
  turn.Redo(false);
  EXPECT_EQ(r1->m_orientation, k.afterRedo);
  turn.Undo(false);
  EXPECT_EQ(r1->m_orientation, 0);
  // A further undo without a redo shows that the action turns relative to the present orientation
  // instead of restoring a saved one. From 0 a clockwise record goes back to 3, a reversed one
  // goes to 1 and a half turn goes to 2.
  turn.Undo(false);
  EXPECT_EQ(r1->m_orientation, k.afterUndo);
  EXPECT_EQ(c.Selected(r1), 1);
}

INSTANTIATE_TEST_SUITE_P(Turns, RotateReplay,
                         ::testing::Values(TurnCase{0, 0, 1, 3},    // Rotate CW
                                           TurnCase{1, 0, 3, 1},    // Rotate CCW
                                           TurnCase{0, 1, 2, 2}));  // Rotate 180

TEST(UndoReplay, UndoThenRedoOfAFlipLeavesTheMirroredGraphics) {
  Circuit c;
  c.AddSymbol();
  CPart* r1 = c.Part("R1", 2);
  r1->m_symbolname = "Body";
  CSymbol plain;
  ASSERT_TRUE(r1->PrepareSymbol(plain, nullptr, 0));
  const CPoint start = r1->GetExtPin(0)->GetLocation();

  c.doc.OpenUndoCommand("Flip Horizontal");
  auto flip = std::make_unique<CUndoFlipHorizontal>(&c.doc);
  flip->refName = "R1";
  flip->partIndex = r1->GetListIndex();
  c.doc.undoCommand->Append(std::move(flip))->Redo(false);
  CSymbol flipped;
  ASSERT_TRUE(r1->PrepareSymbol(flipped, nullptr, 0));
  // This has to hold for the later comparisons to mean anything: if the symbol looked the same
  // mirrored, the checks after undo and redo would pass even if the flip did nothing.
  ASSERT_NE(flipped.WriteParseTree(), plain.WriteParseTree());
  // The pin stands where the mirrored drawing puts its symbol pin (three times its place).
  const CPoint pin0 = r1->GetExtPin(0)->GetLocation();
  // The symbol pin is looked up by name, so the comparison does not depend on the order in which
  // the drawing stores its pins.
  const CPin* drawnPin = CPart::FindSymbolPin(flipped, r1->GetExtPin(0)->GetPinName());
  ASSERT_NE(drawnPin, nullptr);
  EXPECT_EQ(pin0, (CPoint{3 * drawnPin->GetLocation().x, 3 * drawnPin->GetLocation().y}));

  c.doc.Undo();
  EXPECT_EQ(r1->m_flipx, 0);
  EXPECT_EQ(r1->GetExtPin(0)->GetLocation(), start);
  CSymbol back;
  ASSERT_TRUE(r1->PrepareSymbol(back, nullptr, 0));
  EXPECT_EQ(back.WriteParseTree(), plain.WriteParseTree());
  c.doc.Redo();
  EXPECT_EQ(r1->m_flipx, 1);
  CSymbol again;
  ASSERT_TRUE(r1->PrepareSymbol(again, nullptr, 0));
  EXPECT_EQ(again.WriteParseTree(), flipped.WriteParseTree());
  EXPECT_EQ(r1->GetExtPin(0)->GetLocation(), pin0);

  // This action is run directly and not through a command, so the document's stacks play no part
  // and the flag alone shows the effect.
  CUndoFlipVertical vertical(&c.doc);
  vertical.refName = "R1";
  vertical.Redo(false);
  EXPECT_EQ(r1->m_flipy, 1);
  vertical.Undo(false);
  EXPECT_EQ(r1->m_flipy, 0);
}

// The deleted part's slot is taken by a new part before the deletion is undone.
TEST(UndoReplay, UndoOfADeletionWhoseSlotWasReusedTakesTheLastHoleElseTheEnd) {
  // Without a hole the slots are R1, R5 after the reuse, and R2 returns at the end in slot 2,
  // giving size 3. With slot 3 emptied beforehand, R2 goes into that hole and the size stays 4.
  for (bool withHole : {false, true}) {
    Circuit c;
    c.Part("R1", 1);
    CPart* r2 = c.Part("R2", 1);
    // A unique name different from the reference name shows that the restored part takes it from
    // the record's copy and does not derive it from "R2".
    r2->SetUniqueName("U2");
    if (withHole) {
      c.Part("R3", 1);
      c.Part("R4", 1);
      c.doc.parts.GetAt(3)->Release();
      c.doc.parts.ClearSlot(3);
    }
    c.doc.OpenUndoCommand("Delete");
    auto removal = std::make_unique<CUndoAddPart>(&c.doc, r2, "R2", 1);
    // Reversing the add record swaps its directions: Redo now removes the part and Undo puts it
    // back from the copy. After the next line r2 must not be used, as the part has left the list.
    removal->reversed = 1;
    c.doc.undoCommand->Append(std::move(removal))->Redo(false);
    EXPECT_EQ(c.doc.parts.GetAt(1), nullptr);
    EXPECT_EQ(c.events.partEvents.back(), "remove R2");

    CPart* r5 = new CPart(&c.doc);
    r5->SetRefName("R5");
    // The part is put into slot 1 by hand, with its index and a reference for the list, because
    // adding it in the ordinary way picks a slot itself and could take the hole in slot 3.
    c.doc.parts.SetAt(1, r5);
    r5->SetListIndex(1);
    r5->Retain();

    c.doc.Undo();
    const int expected = withHole ? 3 : c.doc.parts.GetSize() - 1;
    CPart* back = c.doc.GetPart(expected);
    ASSERT_NE(back, nullptr) << withHole;
    EXPECT_EQ(back->GetRefName(), "R2");
    EXPECT_EQ(back->GetUniqueName(), "U2");
    EXPECT_EQ(back->GetListIndex(), expected);
    EXPECT_EQ(c.doc.GetPart(1), r5);
    EXPECT_EQ(c.Selected(back), 1);
    EXPECT_EQ(c.doc.parts.GetSize(), withHole ? 4 : 3);
  }
}

TEST(UndoReplay, APlacedPartGoesAndComesBackWithItsEvents) {
  Circuit c;
  c.doc.OpenUndoCommand("Place");
  c.Part("R1", 1);
  // No part is passed, since the part is already in the document. The redo below still brings it
  // back with both names, so what it needs is kept when the undo removes the part.
  c.doc.undoCommand->Append(std::make_unique<CUndoAddPart>(&c.doc, nullptr, "R1", 0));
  c.doc.Undo();
  EXPECT_EQ(c.Count(c.doc.parts), 0);
  EXPECT_EQ(c.events.partEvents, (std::vector<std::string>{"remove R1"}));
  c.doc.Redo();
  ASSERT_NE(c.doc.GetPart(0), nullptr);
  EXPECT_EQ(c.doc.GetPart(0)->GetRefName(), "R1");
  EXPECT_EQ(c.doc.GetPart(0)->GetUniqueName(), "R1");
}

TEST(UndoReplay, RedoOfAScaleAfterItsUndoGivesTheEditedScale) {
  Circuit c;
  CPart* r1 = c.Part("R1", 1);
  r1->m_scale = 1.5;
  c.doc.OpenUndoCommand("Scale Symbol Size...");
  auto scale = std::make_unique<CUndoScaleSymbol>(&c.doc);
  scale->factor = 2.0;
  scale->refName = "R1";
  scale->partIndex = 0;
  // The factor multiplies the present scale: 1.5 times 2 gives 3, and the undo divides 3 by 2 to
  // get back 1.5.
  c.doc.undoCommand->Append(std::move(scale))->Redo(false);
  EXPECT_DOUBLE_EQ(r1->m_scale, 3.0);
  c.doc.Undo();
  EXPECT_DOUBLE_EQ(r1->m_scale, 1.5);
  c.doc.Redo();
  EXPECT_DOUBLE_EQ(r1->m_scale, 3.0);
  EXPECT_EQ(c.doc.m_bWiresDirty, 1);
}

TEST(UndoReplay, ARenameFiresTheCurrentAndTheNewName) {
  Circuit c;
  CPart* r1 = c.Part("R1", 1);
  CUndoSetRefName rename(&c.doc);
  rename.oldName = "R1";
  rename.newName = "Rload";
  rename.partIndex = 9;  // stale: found by the old name
  rename.Redo(false);
  EXPECT_EQ(r1->GetRefName(), "Rload");
  // The part is now called "Rload", so the undo has to look for the new name. The event likewise
  // puts the name held at that moment first, giving "Rload>R1".
  rename.Undo(false);
  EXPECT_EQ(r1->GetRefName(), "R1");
  EXPECT_EQ(c.events.newPartNames, (std::vector<std::string>{"R1>Rload", "Rload>R1"}));
  EXPECT_EQ(c.Selected(r1), 1);
}

TEST(UndoReplay, ANewEditAfterUndoEmptiesTheRedoStack) {
  Circuit c;
  c.Part("R1", 1);
  c.doc.OpenUndoCommand("Move");
  auto move = std::make_unique<CUndoMovePart>(&c.doc);
  move->refName = "R1";
  move->dx = 10;
  c.doc.undoCommand->Append(std::move(move));
  c.doc.Undo();
  ASSERT_EQ(c.doc.m_redoStack.size(), 1u);
  c.doc.OpenUndoCommand("Rotate CW");
  EXPECT_TRUE(c.doc.m_redoStack.empty());
  c.doc.Redo();  // nothing left to redo
  // Only "Rotate CW" is left. The undone "Move" was dropped when the new command opened, so the
  // redo had nothing to bring back.
  EXPECT_EQ(c.doc.m_undoStack.size(), 1u);
}

// Actions whose indexes name nothing any more, between two that still apply: the command is
// replayed whole and moves between the stacks.
TEST(UndoReplay, ACommandHoldingStaleIndexesIsReplayedWhole) {
  Circuit c;
  CPart* r1 = c.Part("R1", 1, 0, 0);
  CVertex* v = c.Vertex(0, 0);
  c.doc.OpenUndoCommand("Move");
  auto first = std::make_unique<CUndoMovePart>(&c.doc);
  first->refName = "R1";
  first->partIndex = 0;
  first->dx = 5;
  // The move is recorded but the part is not shifted, so the first undo takes R1 from 0 to -5 and
  // the redo returns it to 0.
  c.doc.undoCommand->Append(std::move(first));
  auto connection = std::make_unique<CUndoAddPinConnection>(&c.doc);
  connection->partIndex = 40;
  connection->pinIndex = 3;
  connection->vertexIndex = 70;
  c.doc.undoCommand->Append(std::move(connection));
  auto attach = std::make_unique<CUndoAttachPin>(&c.doc);
  attach->partIndex = 0;
  attach->pinIndex = 12;  // R1 has one pin
  attach->vertexIndex = 0;
  c.doc.undoCommand->Append(std::move(attach));
  auto end = std::make_unique<CUndoSetSegmentEnd>(&c.doc);
  end->segmentIndex = 33;
  end->vertexIndex = 0;
  end->endNumber = 1;
  c.doc.undoCommand->Append(std::move(end));
  auto moveVertex = std::make_unique<CUndoMoveVertex>(&c.doc);
  moveVertex->vertexIndex = 0;
  moveVertex->dy = 7;
  c.doc.undoCommand->Append(std::move(moveVertex));
  auto gone = std::make_unique<CUndoMoveText>(&c.doc);
  gone->text = "nothing";
  gone->position = CPoint{1, 1};
  gone->textIndex = 4;
  c.doc.undoCommand->Append(std::move(gone));

  c.doc.Redo();  // nothing on the redo stack yet
  c.doc.Undo();
  // R1's move was recorded before the stale actions and the vertex move among them, so a replay
  // that stopped at a stale index would leave at least one of the two in its old place.
  EXPECT_EQ(r1->position, (CPoint{-5, 0}));
  EXPECT_EQ(v->GetLocation(), (CPoint{0, -7}));
  EXPECT_TRUE(c.doc.m_undoStack.empty());
  ASSERT_EQ(c.doc.m_redoStack.size(), 1u);
  c.doc.Redo();
  EXPECT_EQ(r1->position, (CPoint{0, 0}));
  EXPECT_EQ(v->GetLocation(), (CPoint{0, 0}));
  EXPECT_EQ(c.doc.m_undoStack.size(), 1u);
  // Neither the connection to vertex 70 nor the attachment of the missing pin 12 may leave a trace
  // on the vertex that does exist.
  EXPECT_EQ(v->GetConnectionCount(), 0);
}

TEST(UndoReplay, MovedVertexFollowsAndSelectsSegmentsToSelectedNeighbours) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(40, 0);
  CVertex* d = c.Vertex(0, 40);
  CSegment* ab = c.Segment(a, b);
  CSegment* ad = c.Segment(a, d);
  c.doc.SelectElement(b);
  CUndoMoveVertex move(&c.doc);
  // The record holds the position where the vertex stands now. Redo moves it along to 8,4 together
  // with the vertex, so the following undo still finds position and index in agreement.
  move.vertex = a->GetLocation();
  move.vertexIndex = a->GetListIndex();
  move.dx = 8;
  move.dy = 4;
  move.Redo(false);
  EXPECT_EQ(a->GetLocation(), (CPoint{8, 4}));
  EXPECT_EQ(move.vertex, (CPoint{8, 4}));
  EXPECT_EQ(c.Selected(a), 1);
  EXPECT_EQ(c.Selected(ab), 1);
  // Only b was selected, so ab has both ends selected once a is moved and joins the selection. The
  // other end of ad is not selected, and ad stays out.
  EXPECT_EQ(c.Selected(ad), 0);
  move.Undo(false);
  EXPECT_EQ(a->GetLocation(), (CPoint{0, 0}));
  // Only at its index: a vertex found elsewhere by position is left alone.
  CUndoMoveVertex stale(&c.doc);
  // This is b's own position, yet slot 17 holds nothing and b is not moved. Parts and free texts
  // are found again from a stale index by name or by text and place; vertices are not.
  stale.vertex = CPoint{40, 0};
  stale.vertexIndex = 17;
  stale.dx = 1;
  stale.Redo(false);
  EXPECT_EQ(b->GetLocation(), (CPoint{40, 0}));
}

TEST(UndoReplay, FreeTextsAddedMovedAndDeleted) {
  Circuit c;
  CLetter* note = c.Text("note", 10, 20);
  CUndoMoveText move(&c.doc);
  move.text = "note";
  move.position = CPoint{10, 20};
  move.textIndex = 6;  // stale: found by text and place
  move.dx = 5;
  move.dy = -5;
  move.Redo(false);
  EXPECT_EQ(note->bounds, (CRect{15, 15, 45, 25}));
  move.Undo(false);
  EXPECT_EQ(note->bounds, (CRect{10, 20, 40, 30}));

  c.doc.OpenUndoCommand("Delete");
  // The record is made while the text is still in its slot, since it takes both the text and the
  // slot number. Later the text is read from the list again because note has been removed.
  auto removal = std::make_unique<CUndoAddText>(&c.doc, note, note->GetListIndex());
  removal->reversed = 1;
  c.doc.undoCommand->Append(std::move(removal))->Redo(false);
  EXPECT_EQ(c.Count(c.doc.textFields), 0);
  c.doc.Undo();
  ASSERT_EQ(c.Count(c.doc.textFields), 1);
  auto* back = static_cast<CLetter*>(c.doc.textFields.GetAt(0));
  EXPECT_EQ(back->text, "note");
  EXPECT_EQ(back->bounds, (CRect{10, 20, 40, 30}));
  EXPECT_EQ(c.Selected(back), 1);
  // The slot is held: a second redo of the add puts nothing in.
  CUndoAddText add(&c.doc, back, 0);
  add.Redo(false);
  EXPECT_EQ(c.Count(c.doc.textFields), 1);
}

TEST(UndoReplay, PartSlotMovesOnlyIntoAFreeSlot) {
  Circuit c;
  CPart* r1 = c.Part("R1", 1);
  c.Part("R2", 1);
  CUndoMovePartSlot move(&c.doc);
  move.refName = "R1";
  move.oldIndex = 0;
  move.newIndex = 1;
  move.Redo(false);  // slot 1 is taken
  EXPECT_EQ(c.doc.GetPart(0), r1);
  // Slot 4 lies past the end of a two-part list, so the list has to grow. The same part object
  // moves there, its own index follows, and slot 0 is left as a hole for the undo.
  move.newIndex = 4;
  move.Redo(false);
  EXPECT_EQ(c.doc.GetPart(4), r1);
  EXPECT_EQ(r1->GetListIndex(), 4);
  EXPECT_EQ(c.doc.parts.GetAt(0), nullptr);
  move.Undo(false);
  EXPECT_EQ(c.doc.GetPart(0), r1);
  EXPECT_EQ(r1->GetListIndex(), 0);
}

TEST(UndoReplay, SymbolEditsAndPartSymbolsSwapBothWays) {
  Circuit c;
  c.AddSymbol();
  CSymbol edited;
  ASSERT_TRUE(c.doc.GetSymbolByName("Body", edited));
  // The copy is taken before the line is inserted, so original and edited differ by that one line
  // and a swap in the wrong direction cannot pass.
  CSymbol original = edited;
  edited.InsertGraphicObject(-1, new TLine(0, 0, 0, 30));
  CUndoChangeSymbol change(&c.doc, original, edited);
  change.Redo(false);
  CSymbol now;
  ASSERT_TRUE(c.doc.GetSymbolByName("Body", now));
  EXPECT_EQ(now.WriteParseTree(), edited.WriteParseTree());
  change.Undo(false);
  ASSERT_TRUE(c.doc.GetSymbolByName("Body", now));
  EXPECT_EQ(now.WriteParseTree(), original.WriteParseTree());

  CPart* r1 = c.Part("R1", 1);
  r1->m_symbolname = "Other";
  // Filled in by hand, this record has only names to go by. The test below uses the constructor
  // that takes the part, which is the form that must also bring back a pruned symbol.
  CUndoChangePartSymbol swap(&c.doc);
  swap.symbolBefore = "Other";
  swap.symbolAfter = "Body";
  swap.refName = "R1";
  swap.Redo(false);
  EXPECT_EQ(r1->m_symbolname, "Body");
  swap.Undo(false);
  EXPECT_EQ(r1->m_symbolname, "Other");
  EXPECT_EQ(c.doc.m_bWiresDirty, 1);
}

// The only user of a symbol given another, then the circuit written (which prunes the old
// symbol from the table), then the change undone: the part has its old symbol and pins again and
// the text carries the old symbol's block; redone, the new symbol, itself pruned by a write
// after the undo, comes back too.
TEST(UndoReplay, AChangedSymbolPrunedBySavingComesBackWithItsPart) {
  Circuit c;
  c.AddSymbol();
  CSymbol other;
  other.SetTitle("Other");
  other.InsertGraphicObject(-1, new TLine(0, 0, 10, 40));
  auto* pin = new CPin("1");
  pin->SetLocation(0, 40);
  other.InsertGraphicObject(-1, pin);
  c.doc.ReplaceSymbol(other);
  CPart* r1 = c.Part("R1", 1);
  r1->m_symbolname = "Other";
  r1->CreatePins(0);
  const std::string before = c.doc.WriteCircuitText();
  ASSERT_NE(before.find("\"Other\""), std::string::npos);

  c.doc.OpenUndoCommand("Select Alternate Symbol");
  // The record has to be made before the part changes its symbol and before the next write,
  // because the old symbol can still be read from the part and the table at this point.
  c.doc.undoCommand->Append(std::make_unique<CUndoChangePartSymbol>(&c.doc, *r1, "Body"));
  r1->m_symbolname = "Body";
  r1->CreatePins(0);
  const std::string after = c.doc.WriteCircuitText();
  CSymbol present;
  ASSERT_FALSE(c.doc.GetSymbolByName("Other", present)) << "the write prunes the unused symbol";

  c.doc.Undo();
  EXPECT_EQ(r1->m_symbolname, "Other");
  ASSERT_TRUE(c.doc.GetSymbolByName("Other", present));
  EXPECT_EQ(present.WriteParseTree(), other.WriteParseTree());
  ASSERT_NE(r1->GetExtPin(0), nullptr);
  EXPECT_EQ(r1->GetExtPin(0)->GetPinName(), "1");
  // Writing is more than a comparison here: it also removes symbols no part uses, so this check is
  // what drops "Body" and makes the following redo restore it.
  EXPECT_EQ(c.doc.WriteCircuitText(), before);
  ASSERT_FALSE(c.doc.GetSymbolByName("Body", present)) << "now Body is the unused one";

  c.doc.Redo();
  EXPECT_EQ(r1->m_symbolname, "Body");
  EXPECT_EQ(c.doc.WriteCircuitText(), after);
  c.doc.Undo();
  EXPECT_EQ(c.doc.WriteCircuitText(), before);
}

// A segment deleted with its ends left bare: the undo brings back the vertices, the segment
// and every link, the redo takes them away again.
TEST(UndoReplay, ADeletedSegmentWithItsOrphanedEndsComesBackWhole) {
  Circuit c;
  CVertex* a = c.Vertex(0, 0);
  CVertex* b = c.Vertex(0, 40);
  CVertex* d = c.Vertex(40, 40);
  c.Segment(a, b);
  CSegment* bd = c.Segment(b, d);
  const std::string before = ReplayWiring(c.doc);
  c.doc.OpenUndoCommand("Delete");
  // Unlike RemoveSegment, this also takes an end left without segments or pins. The vertex at
  // 40,40 goes and leaves a hole, while 0,40 stays because the first segment still uses it.
  c.doc.DeleteSegmentAndOrphans(nullptr, bd, false);
  const std::string after = ReplayWiring(c.doc);
  EXPECT_EQ(after, "0,0-0,40 [] | 0,0:1s0p 0,40:1s0p []");
  c.doc.Undo();
  EXPECT_EQ(ReplayWiring(c.doc), before);
  c.doc.Redo();
  EXPECT_EQ(ReplayWiring(c.doc), after);
  c.doc.Undo();
  EXPECT_EQ(ReplayWiring(c.doc), before);
}

TEST(UndoReplay, TextFieldsMoveOnlyFromTheRecordedRectangle) {
  Circuit c;
  CPart* r1 = c.Part("R1", 1);
  ASSERT_NE(r1->m_textFields, nullptr);
  auto* value = new TTextField(0, 0, 20, 10, "[value]");
  value->AddToList(*r1->m_textFields);
  auto* elsewhere = new TTextField(50, 50, 70, 60, "[value]");
  elsewhere->AddToList(*r1->m_textFields);
  auto* name = new TTextField(0, 0, 20, 10, "[refname]");
  name->AddToList(*r1->m_textFields);
  CUndoMoveTextField move(&c.doc);
  // The recorded name differs in case from the field's "[value]", so the match has to ignore case.
  // The other two fields each differ in one respect, the rectangle or the text, and must stay put
  // on redo.
  move.fieldName = "[VALUE]";
  move.refName = "R1";
  move.before = CRect{0, 0, 20, 10};
  move.dx = 3;
  move.dy = 4;
  move.Redo(false);
  EXPECT_EQ(value->GetBox(), (CRect{3, 4, 23, 14}));
  EXPECT_EQ(elsewhere->GetBox(), (CRect{50, 50, 70, 60}));
  EXPECT_EQ(name->GetBox(), (CRect{0, 0, 20, 10}));
  move.Undo(false);
  EXPECT_EQ(value->GetBox(), (CRect{0, 0, 20, 10}));
  // The undo does not compare rectangles, so the second "[value]" field shifts as well, although
  // the redo left it alone: 50 - 3 = 47 and 50 - 4 = 46.
  EXPECT_EQ(elsewhere->GetBox(), (CRect{47, 46, 67, 56}));
}

// "Rotate CW" of a wired part as the rotate command records it without wire follow: the pins
// leave their vertices, the part takes a new slot, turns, and its pins go on new vertices.
TEST(UndoReplay, ARotatedWiredPartComesBackToItsSlotOrientationAndVertices) {
  Circuit c;
  c.Part("R0", 1);
  c.doc.parts.GetAt(0)->Release();
  c.doc.parts.ClearSlot(0);  // a hole the re-added part will take
  CPart* r1 = c.Part("R1", 2, 100, 100);
  CVertex* a = c.Vertex(100, 100);
  CVertex* b = c.Vertex(120, 100);
  c.Segment(a, c.Vertex(100, 60));
  a->AddPinConnection(r1->GetListIndex(), 0, 0, false);
  b->AddPinConnection(r1->GetListIndex(), 0, 1, false);
  const std::string before = ReplayWiring(c.doc);

  c.doc.OpenUndoCommand("Rotate CW");
  // The pins come off while the part still has its old slot, because a vertex names a connected
  // part by slot number and the records have to carry the number valid at that time.
  for (int i = 0; i < 2; ++i) r1->GetExtPin(i)->DetachVertex(true);
  const int oldIndex = r1->GetListIndex();
  c.doc.parts.ClearSlot(oldIndex);
  r1->AddToList(c.doc.parts);
  auto slot = std::make_unique<CUndoMovePartSlot>(&c.doc);
  slot->refName = "R1";
  slot->oldIndex = oldIndex;
  slot->newIndex = r1->GetListIndex();
  c.doc.undoCommand->Append(std::move(slot));
  auto turn = std::make_unique<CUndoRotatePart>(&c.doc);
  turn->refName = "R1";
  turn->partIndex = r1->GetListIndex();
  CUndoAction* recorded = c.doc.undoCommand->Append(std::move(turn));
  CUndoCommand* command = c.doc.undoCommand;
  c.doc.undoCommand = nullptr;  // the turn itself is done without records
  recorded->Redo(false);
  // The saved command is put back before the new vertices are made; otherwise their creation and
  // connections would not be recorded and the undo could not remove them.
  c.doc.undoCommand = command;
  for (int i = 0; i < 2; ++i) {
    const CPoint at = r1->GetExtPin(i)->GetLocation();
    CVertex* v = nullptr;
    // Pin locations are relative to the part, so the part's position is added to get the place of
    // the vertex on the sheet.
    c.doc.CreateVertex(r1->position.x + at.x, r1->position.y + at.y, v, true, -1);
    v->ConnectPartPin(r1, 0, i, true);
  }
  ASSERT_EQ(r1->GetListIndex(), 0);
  const std::string after = ReplayWiring(c.doc);
  const CPoint turnedPin = r1->GetExtPin(1)->GetLocation();

  c.doc.Undo();
  // The new vertices' slots stay as holes.
  EXPECT_EQ(ReplayWiring(c.doc), before + " [] []");
  EXPECT_EQ(r1->GetListIndex(), oldIndex);
  EXPECT_EQ(r1->m_orientation, 0);
  // These are the very same vertex objects as before the turn: losing their pins did not delete
  // them, so the old pointers remain valid and the undo only has to tie the pins again.
  EXPECT_EQ(r1->GetExtPin(0)->GetVertex(), a);
  EXPECT_EQ(r1->GetExtPin(1)->GetVertex(), b);
  EXPECT_TRUE(a->HasConnection(oldIndex, 0));
  c.doc.Redo();
  EXPECT_EQ(ReplayWiring(c.doc), after);
  EXPECT_EQ(r1->GetListIndex(), 0);
  EXPECT_EQ(r1->m_orientation, 1);
  EXPECT_EQ(r1->GetExtPin(1)->GetLocation(), turnedPin);
  ASSERT_NE(r1->GetExtPin(1)->GetVertex(), nullptr);
  EXPECT_EQ(r1->GetExtPin(1)->GetVertex()->GetLocation(),
            (CPoint{100 + turnedPin.x, 100 + turnedPin.y}));
  // After the redo the connection must name slot 0, the part's new place, and not the old index
  // that the undo had just restored.
  EXPECT_TRUE(r1->GetExtPin(1)->GetVertex()->HasConnection(0, 1));
}

}  // namespace
}  // namespace skemora
