// Scale Symbol Size on a circuit opened from its file: the factor asked through the Scale Part
// dialog seam, the part's pins kept at their corner and tied to new vertices (or their own
// vertices moved along), and the "Change Symbol" command undone and redone.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CPart.h"
#include "skemora/CPin.h"
#include "skemora/CSegment.h"
#include "skemora/CSymbol.h"
#include "skemora/CUndoCommand.h"
#include "skemora/CVertex.h"
#include "skemora/DocumentCommands.h"
#include "skemora/DocumentContext.h"
#include "skemora/SymbolScaling.h"
#include "skemora/UndoActions.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"
#include "skemora/testing/ResultCircuits.h"

namespace skemora {
namespace {

// A pin's location is relative to its part, so the part's position is added to get circuit
// coordinates. The tests compare these sums, which stay meaningful even if a command shifts the
// part and its pin offsets together.
CPoint PinPoint(const CPart& part, int pin) {
  const CPoint at = part.GetExtPin(pin)->GetLocation();
  return {part.position.x + at.x, part.position.y + at.y};
}

// Each test starts from a freshly opened circuit with R1's pins at (960, 480) and (990, 480), 30
// apart. Tests script the dialog's answer, run the command through Scale, then read the part, the
// vertices, the undo stack and the calls the view recorded. The document is declared before the
// view, which takes its address, and so outlives it.
class SymbolScalingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string path = platform::testing::TempDir() + "/scaled.ckt";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before the
    // document opens the same path.
    std::ofstream(path, std::ios::binary) << testing::ScaledPartText();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_TRUE(doc.GenWireList(0, 1, 0));
    // Registered only after loading, so that the recorded calls come from the command under test.
    doc.AddView(&view);
    r1 = doc.FindPartByRefName("R1");
    // A fatal failure in SetUp keeps the test body from running, so the tests can use r1 without
    // checking it.
    ASSERT_NE(r1, nullptr);
    ASSERT_EQ(PinPoint(*r1, 0), (CPoint{960, 480}));
    ASSERT_EQ(PinPoint(*r1, 1), (CPoint{990, 480}));
    // Cleared last, so that IsModified reports only what the test itself does.
    doc.SetModifiedFlag(false);
  }
  // The view is destroyed before the document, so it has to be taken off the document's list
  // first.
  void TearDown() override { doc.RemoveView(&view); }

  // Selects R1 and runs the command with the factor (none: Cancel).
  void Scale(std::optional<double> factor) {
    // The dirty lists serve as the selection. A previous scale leaves its new vertices there, so
    // they are emptied to make R1 the only selected object.
    doc.ClearDirtyLists();
    doc.AddDirtyPart(r1);
    dialogs.answer = factor;
    // The command also returns true on Cancel and when there is nothing to scale, so true does not
    // mean that the part changed. A failure here leaves only this helper, not the calling test.
    ASSERT_TRUE(RunDocumentCommand(doc, kIdScaleSymbolSize));
  }
  int VertexCount() const { return doc.vertices.GetUsedCount(); }

  CCktDoc doc;
  testing::RecordingCktView view{&doc};
  testing::ScriptedScalePartDialogs dialogs;
  CPart* r1 = nullptr;
};

TEST_F(SymbolScalingTest, WithoutASelectedPartNothingIsAskedOrRecorded) {
  const std::string before = doc.WriteCircuitText();
  // A usable answer is scripted, so that a dialog opened by mistake would show in the list and
  // scale something.
  dialogs.answer = 2.0;
  ASSERT_TRUE(RunDocumentCommand(doc, kIdScaleSymbolSize));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(doc.m_undoStack.empty());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.WriteCircuitText(), before);
}

TEST_F(SymbolScalingTest, APartWhoseSymbolIsNotInTheTableIsLeftAlone) {
  // The part is still selected but its symbol can no longer be looked up. That has to be noticed
  // before the dialog opens and before an undo command is recorded.
  r1->m_symbolname = "gone";
  Scale(2.0);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_TRUE(doc.m_undoStack.empty());
  EXPECT_DOUBLE_EQ(r1->m_scale, 1.0);
  EXPECT_FALSE(doc.IsModified());
}

TEST_F(SymbolScalingTest, CancelLeavesAnEmptyChangeSymbolCommandAndTheCircuitAsItWas) {
  const std::string before = doc.WriteCircuitText();
  Scale(std::nullopt);
  // The dialog was opened exactly once and was given 1.0.
  EXPECT_EQ(dialogs.shown, std::vector<double>{1.0});
  // The undo command is there even though the user cancelled; it holds no actions, and neither the
  // modified flag nor the pending edit is set.
  ASSERT_EQ(doc.m_undoStack.size(), 1u);
  EXPECT_EQ(doc.m_undoStack.back()->GetName(), "Change Symbol");
  EXPECT_EQ(doc.m_undoStack.back()->GetCount(), 0u);
  EXPECT_TRUE(view.calls.empty());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.m_bEditPending, 0);
  EXPECT_EQ(doc.WriteCircuitText(), before);
}

TEST_F(SymbolScalingTest, FactorTwoKeepsTheFirstPinAndTiesBothPinsToNewSelectedVertices) {
  CVertex* old0 = r1->GetExtPin(0)->GetVertex();
  const int vertices = VertexCount();
  // Starts from a value other than 4, so that the change of tool checked below is visible.
  doc.m_nTool = 1;
  Scale(2.0);
  EXPECT_DOUBLE_EQ(r1->m_scale, 2.0);
  EXPECT_EQ(PinPoint(*r1, 0), (CPoint{960, 480}));
  // Pin 0 stays at 960 and the distance of 30 doubles to 60, which puts pin 1 at 1020.
  EXPECT_EQ(PinPoint(*r1, 1), (CPoint{1020, 480}));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"wires R1", "detach R1"}));
  // Two new vertices, not one: pin 0 gets a new one too, although it did not move.
  EXPECT_EQ(VertexCount(), vertices + 2);
  for (int pin = 0; pin < 2; ++pin) {
    CVertex* vertex = r1->GetExtPin(pin)->GetVertex();
    ASSERT_NE(vertex, nullptr);
    EXPECT_EQ(vertex->GetLocation(), PinPoint(*r1, pin));
    // The tie is checked from both ends: the pin points to the vertex, and the vertex lists the
    // part's index and pin number.
    EXPECT_TRUE(vertex->HasConnection(r1->GetListIndex(), pin));
    EXPECT_GE(doc.m_dirtyVertices.IndexOf(vertex), 0) << pin;
    EXPECT_EQ(vertex->GetMark(), 1);
  }
  EXPECT_NE(r1->GetExtPin(0)->GetVertex(), old0);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_bEditPending, 1);
  EXPECT_EQ(doc.m_nTool, 4);

  ASSERT_EQ(doc.m_undoStack.size(), 1u);
  const CUndoCommand& command = *doc.m_undoStack.back();
  EXPECT_EQ(command.GetName(), "Change Symbol");
  // Only the first two actions and their order are fixed here, the scale and then the move; more
  // may follow them.
  ASSERT_GE(command.GetCount(), 2u);
  const auto* scale = dynamic_cast<const CUndoScaleSymbol*>(command.GetAt(0));
  ASSERT_NE(scale, nullptr);
  EXPECT_EQ(scale->refName, "R1");
  EXPECT_EQ(scale->partIndex, r1->GetListIndex());
  EXPECT_DOUBLE_EQ(scale->factor, 2.0);
  const auto* move = dynamic_cast<const CUndoMovePart*>(command.GetAt(1));
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->refName, "R1");
  // The part itself does not have to move to keep pin 0 in place, yet a move of zero is still
  // recorded.
  EXPECT_EQ(move->dx, 0);
  EXPECT_EQ(move->dy, 0);
}

// A scaled part is saved with its scale: opened again, it is drawn at that size and its pins
// stand where they stood, on the wire ends saved with them.
TEST_F(SymbolScalingTest, TheScaleIsKeptWhenTheCircuitIsSavedAndOpenedAgain) {
  // The factors build on each other because the same document is used throughout: the scale is 2,
  // then 2 x 0.5 = 1, then 1 x 1.5 = 1.5. The expected scale is therefore read from the part and
  // not taken from the factor.
  for (const double factor : {2.0, 0.5, 1.5}) {
    Scale(factor);
    const double scale = r1->m_scale;
    const CPoint pin0 = PinPoint(*r1, 0), pin1 = PinPoint(*r1, 1);
    const std::string path = platform::testing::TempDir() + "/scaled-again.ckt";
    ASSERT_TRUE(doc.OnSaveDocument(path)) << factor;
    CCktDoc again;
    ASSERT_TRUE(again.OnOpenDocument(path)) << factor;
    ASSERT_TRUE(again.GenWireList(0, 1, 0));
    CPart* part = again.FindPartByRefName("R1");
    ASSERT_NE(part, nullptr);
    EXPECT_DOUBLE_EQ(part->m_scale, scale) << factor;
    EXPECT_EQ(PinPoint(*part, 0), pin0) << factor;
    EXPECT_EQ(PinPoint(*part, 1), pin1) << factor;
    for (int pin = 0; pin < 2; ++pin) {
      // Matching coordinates are not enough: each pin of the reopened part must also be tied to a
      // vertex, and that vertex must stand on the pin.
      const CVertex* vertex = part->GetExtPin(pin)->GetVertex();
      ASSERT_NE(vertex, nullptr) << factor << " pin " << pin;
      EXPECT_EQ(vertex->GetLocation(), PinPoint(*part, pin)) << factor << " pin " << pin;
    }
  }
}

TEST_F(SymbolScalingTest, ScalesAccumulateAndAFactorOfOneStillReattachesThePins) {
  Scale(2.0);
  Scale(0.5);
  EXPECT_DOUBLE_EQ(r1->m_scale, 1.0);
  EXPECT_EQ(PinPoint(*r1, 1), (CPoint{990, 480}));

  CVertex* before = r1->GetExtPin(1)->GetVertex();
  // The flag and the recorded calls are reset so that the checks below see only the third run. The
  // undo stack is not reset, hence its three commands.
  doc.SetModifiedFlag(false);
  view.calls.clear();
  Scale(1.0);
  EXPECT_DOUBLE_EQ(r1->m_scale, 1.0);
  EXPECT_EQ(PinPoint(*r1, 0), (CPoint{960, 480}));
  EXPECT_EQ(PinPoint(*r1, 1), (CPoint{990, 480}));
  EXPECT_EQ(view.calls, (std::vector<std::string>{"wires R1", "detach R1"}));
  // The location is unchanged, so only the pointer tells the new vertex from the old one.
  EXPECT_NE(r1->GetExtPin(1)->GetVertex(), before);
  EXPECT_EQ(r1->GetExtPin(1)->GetVertex()->GetLocation(), (CPoint{990, 480}));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_undoStack.size(), 3u);
}

TEST_F(SymbolScalingTest, UndoPutsThePartBackAndRedoScalesItAgain) {
  CVertex* old1 = r1->GetExtPin(1)->GetVertex();
  const CPoint at = r1->position;
  Scale(2.0);
  doc.Undo();
  EXPECT_DOUBLE_EQ(r1->m_scale, 1.0);
  EXPECT_EQ(r1->position, at);
  EXPECT_EQ(PinPoint(*r1, 1), (CPoint{990, 480}));
  // Undo ties the pin to the very vertex it had before, not to another one at the same place.
  EXPECT_EQ(r1->GetExtPin(1)->GetVertex(), old1);
  EXPECT_EQ(doc.m_bWiresDirty, 1);
  ASSERT_EQ(doc.m_redoStack.size(), 1u);

  doc.Redo();
  EXPECT_DOUBLE_EQ(r1->m_scale, 2.0);
  EXPECT_EQ(PinPoint(*r1, 0), (CPoint{960, 480}));
  EXPECT_EQ(PinPoint(*r1, 1), (CPoint{1020, 480}));
  ASSERT_NE(r1->GetExtPin(1)->GetVertex(), nullptr);
  EXPECT_EQ(r1->GetExtPin(1)->GetVertex()->GetLocation(), (CPoint{1020, 480}));
}

TEST_F(SymbolScalingTest, KeepingVerticesWithPinsMovesThemAlongAndMakesNone) {
  DocContext().settings.keepVerticesWithPins = 1;
  CVertex* pin1 = r1->GetExtPin(1)->GetVertex();
  ASSERT_NE(pin1, nullptr);
  // Exactly one segment makes front() valid and leaves no doubt which wire has to follow the
  // vertex.
  ASSERT_EQ(pin1->GetSegmentCount(), 1);
  CSegment* wire = pin1->GetSegments().front();
  const int vertices = VertexCount();
  Scale(2.0);
  // There is no "detach" call in this mode: the pins keep their vertices, and these are moved.
  EXPECT_EQ(view.calls, std::vector<std::string>{"wires R1"});
  EXPECT_EQ(VertexCount(), vertices);
  EXPECT_EQ(r1->GetExtPin(1)->GetVertex(), pin1);
  EXPECT_EQ(pin1->GetLocation(), (CPoint{1020, 480}));
  // The wire that ends there follows.
  EXPECT_TRUE(wire->GetVertex(0) == pin1 || wire->GetVertex(1) == pin1);
  // A negative index means that the vertex is not in the list; unlike newly made vertices, a moved
  // one is not selected.
  EXPECT_LT(doc.m_dirtyVertices.IndexOf(pin1), 0);

  // Undo takes the vertex back with the pin.
  doc.Undo();
  EXPECT_EQ(pin1->GetLocation(), (CPoint{990, 480}));
  EXPECT_EQ(PinPoint(*r1, 1), (CPoint{990, 480}));
}

TEST_F(SymbolScalingTest, APartWithoutPinsIsScaledInPlace) {
  testing::AddSymbol(doc, "NONE", {});
  CPart* label = testing::PlaceNamedPart(doc, new CPart(&doc), "T1", "NONE", CPoint{1920, 960},
                                         testing::DeviceBehavior("RESISTOR"), {});
  const int vertices = VertexCount();
  // The Scale helper would select R1, so the selection and the answer are set by hand here.
  doc.ClearDirtyLists();
  doc.AddDirtyPart(label);
  dialogs.answer = 3.0;
  ASSERT_TRUE(RunDocumentCommand(doc, kIdScaleSymbolSize));
  EXPECT_DOUBLE_EQ(label->m_scale, 3.0);
  // With no pin to hold in place, the part's own position is what must not change.
  EXPECT_EQ(label->position, (CPoint{1920, 960}));
  EXPECT_EQ(VertexCount(), vertices);
  EXPECT_TRUE(doc.IsModified());
}

// A turned part takes its pins from its drawing as turned: a factor of 1 leaves them.
TEST_F(SymbolScalingTest, ATurnedPartKeepsItsPinsOnItsDrawing) {
  // As Rotate CW turns it.
  r1->m_orientation = 1;
  // The turn is set in the part's fields and separately applied to its pins. Both have to agree,
  // or the pins would not lie on the turned drawing before the scale and the comparison would mean
  // nothing.
  r1->m_rotation = 1;
  r1->RotatePins(1, 0);
  const CPoint pin0 = PinPoint(*r1, 0), pin1 = PinPoint(*r1, 1);
  Scale(1.0);
  EXPECT_EQ(PinPoint(*r1, 0), pin0);
  EXPECT_EQ(PinPoint(*r1, 1), pin1);
  Scale(2.0);
  // Distances are compared rather than positions, so the test does not depend on which point of
  // the turned part stays put. A distance of 30 must become 60 with its sign kept.
  EXPECT_EQ(PinPoint(*r1, 0).x - PinPoint(*r1, 1).x, 2 * (pin0.x - pin1.x));
  EXPECT_EQ(PinPoint(*r1, 0).y - PinPoint(*r1, 1).y, 2 * (pin0.y - pin1.y));
}

TEST(SymbolScalingSettings, KeepVerticesWithPinsIsReadFromTheProfile) {
  platform::Settings profile(platform::testing::TempDir() + "/keep.ini");
  // Read before the key is written, so this covers the fallback to 0 for a profile without it.
  EXPECT_EQ(LoadControlSettings(profile).keepVerticesWithPins, 0);
  // Section and key must match the loader's spelling to the letter, including the missing space in
  // "WithPins".
  ASSERT_TRUE(profile.SetInt("Zantrax4", "Keep Vertices WithPins", 1));
  EXPECT_EQ(LoadControlSettings(profile).keepVerticesWithPins, 1);
  EXPECT_EQ(ControlSettings{}.keepVerticesWithPins, 0);
}

}  // namespace
}  // namespace skemora
