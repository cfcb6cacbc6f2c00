/*
 * Builds small circuits by hand, runs the wire editing functions on them and compares the
 * resulting wiring as text. Table cases share one test body that builds, edits inside a single
 * undo command, compares, then undoes and compares again. The later tests cover what that text
 * can't show: which vertex survives a merge, where a segment lands in its list, when two pin names
 * conflict, and what text field creation leaves on the undo stack.
 */
#include "skemora/WireEditing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "EditingCircuit.h"
#include "skemora/ModelDialogs.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using editingtest::Circuit;

std::string Wiring(const CCktDoc& doc) { return testing::WiringText(doc); }

// In the expected text, segments come before the bar and vertices after it. A vertex shows its
// segment count after s and its pin connection count after p, so (96,0)s3p0 is a junction of three
// segments without pins.
struct WireCase {
  const char* name;
  std::function<void(Circuit&)> build;
  std::function<void(CCktDoc&)> edit;
  const char* expected;
};

class WireEditingTable : public ::testing::TestWithParam<WireCase> {};

TEST_P(WireEditingTable, LeavesCleanWiringAndOneUndoRestoresIt) {
  const WireCase& c = GetParam();
  Circuit circuit;
  c.build(circuit);
  const std::string before = Wiring(circuit.doc);
  // Opened after the snapshot, so the edit's changes fall into this one command and a single Undo
  // has to bring the snapshot back.
  circuit.doc.OpenUndoCommand("Wire");
  c.edit(circuit.doc);
  EXPECT_EQ(Wiring(circuit.doc), c.expected);
  circuit.doc.Undo();
  EXPECT_EQ(Wiring(circuit.doc), before);
}

// In the first case a wire ending at (96,0), inside the segment from 0 to 192, splits it in two,
// so that vertex holds three segments. The margin case leaves a gap of 4 between 192 and 196, and
// the two pieces still become one segment from 0 to 300.
const WireCase kWireCases[] = {
    {"EndInsideSegmentSplitsIt", [](Circuit& c) { c.Segment(c.Vertex(0, 0), c.Vertex(192, 0)); },
     [](CCktDoc& d) { EXPECT_FALSE(PlaceWire(d, 96, -96, 96, 0)); },
     "(0,0)-(96,0) (192,0)-(96,0) (96,-96)-(96,0) | (0,0)s1p0 (192,0)s1p0 (96,-96)s1p0 "
     "(96,0)s3p0"},
    {"CollinearOverlapIsRelinked", [](Circuit& c) { c.Segment(c.Vertex(0, 0), c.Vertex(96, 0)); },
     [](CCktDoc& d) { PlaceWire(d, 192, 0, 48, 0); }, "(0,0)-(192,0) | (0,0)s1p0 (192,0)s1p0"},
    {"CollinearWithinMarginIsRelinked",
     [](Circuit& c) { c.Segment(c.Vertex(196, 0), c.Vertex(300, 0)); },
     [](CCktDoc& d) { PlaceWire(d, 0, 0, 192, 0); }, "(0,0)-(300,0) | (0,0)s1p0 (300,0)s1p0"},
    {"CollinearKeepsJunctionOnTheLine",
     [](Circuit& c) {
       // The branch down to (96,96) keeps this vertex: the wire laid over the line is divided here
       // instead of running straight from 0 to 192.
       CVertex* mid = c.Vertex(96, 0);
       c.Segment(c.Vertex(0, 0), mid);
       c.Segment(mid, c.Vertex(96, 96));
     },
     [](CCktDoc& d) { PlaceWire(d, 0, 0, 192, 0); },
     "(0,0)-(96,0) (192,0)-(96,0) (96,0)-(96,96) | (0,0)s1p0 (192,0)s1p0 (96,0)s3p0 (96,96)s1p0"},
    {"StraightJoinLeavesOneSegment",
     [](Circuit& c) {
       // With nothing but two segments in one line, the vertex is redundant and the join removes
       // it.
       CVertex* mid = c.Vertex(96, 0);
       c.Segment(c.Vertex(0, 0), mid);
       c.Segment(mid, c.Vertex(192, 0));
     },
     [](CCktDoc& d) { JoinAtPoint(d, 96, 0); }, "(0,0)-(192,0) | (0,0)s1p0 (192,0)s1p0"},
    {"AngledJoinKeepsVertex",
     [](Circuit& c) {
       // Also two segments, but they meet at a corner, so the vertex has to stay.
       CVertex* mid = c.Vertex(96, 0);
       c.Segment(c.Vertex(0, 0), mid);
       c.Segment(mid, c.Vertex(96, 96));
     },
     [](CCktDoc& d) { JoinAtPoint(d, 96, 0); },
     "(0,0)-(96,0) (96,0)-(96,96) | (0,0)s1p0 (96,0)s2p0 (96,96)s1p0"},
    {"TwoVerticesAtOnePointBecomeOne",
     [](Circuit& c) {
       // Each Vertex call makes a vertex of its own, so two unconnected ones lie at (96,0) until
       // the zero-length wire merges them.
       c.Segment(c.Vertex(0, 0), c.Vertex(96, 0));
       c.Segment(c.Vertex(96, 0), c.Vertex(96, 96));
     },
     [](CCktDoc& d) { EXPECT_FALSE(PlaceWire(d, 96, 0, 96, 0)); },
     "(0,0)-(96,0) (96,0)-(96,96) | (0,0)s1p0 (96,0)s2p0 (96,96)s1p0"},
    {"ZeroLengthSegmentGoes",
     [](Circuit& c) {
       CVertex* v = c.Vertex(96, 0);
       c.Segment(c.Vertex(0, 0), v);
       c.Segment(v, c.Vertex(96, 0));
     },
     [](CCktDoc& d) { JoinAtPoint(d, 96, 0); }, "(0,0)-(96,0) | (0,0)s1p0 (96,0)s1p0"},
    {"FreeWireMakesTwoVertices", [](Circuit&) {}, [](CCktDoc& d) { PlaceWire(d, 0, 0, 0, 96); },
     "(0,0)-(0,96) | (0,0)s1p0 (0,96)s1p0"},
};

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, WireEditingTable, ::testing::ValuesIn(kWireCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three vertices share (96,0): one with a segment and a pin, one with a segment, one with a pin.
// The merged vertex must hold the sum, s2p2.
TEST(WireEditing, MergedVertexKeepsSegmentsAndPinConnections) {
  Circuit c;
  CPart* part = c.Part("R1", 1, 96, 0);
  CVertex* a = c.Vertex(96, 0);
  a->ConnectPartPin(part, 0, 0, false);
  part->GetExtPin(0)->AttachVertex(a, false);
  c.Segment(c.Vertex(0, 0), a);
  CVertex* b = c.Vertex(96, 0);
  c.Segment(b, c.Vertex(96, 96));
  CVertex* d = c.Vertex(96, 0);
  CPart* other = c.Part("R2", 1, 96, 0);
  d->ConnectPartPin(other, 0, 0, false);
  other->GetExtPin(0)->AttachVertex(d, false);

  c.doc.OpenUndoCommand("Join");
  JoinAtPoint(c.doc, 96, 0);
  EXPECT_EQ(Wiring(c.doc), "(0,0)-(96,0) (96,0)-(96,96) | (0,0)s1p0 (96,0)s2p2 (96,96)s1p0");
  // Both pins must refer to the surviving vertex; a pin left on a merged one would not show in the
  // wiring text.
  EXPECT_EQ(part->GetExtPin(0)->GetVertex(), a);
  EXPECT_EQ(other->GetExtPin(0)->GetVertex(), a);
}

TEST(WireEditing, SortsByXThenY) {
  Circuit c;
  VertexList list{c.Vertex(5, 9), c.Vertex(1, 7), c.Vertex(5, 2), c.Vertex(1, 3)};
  SortVerticesByPosition(list);
  std::vector<std::pair<int, int>> points;
  for (CVertex* v : list) points.emplace_back(v->GetX(), v->GetY());
  EXPECT_EQ(points, (std::vector<std::pair<int, int>>{{1, 3}, {1, 7}, {5, 2}, {5, 9}}));
}

// Asking for a slot already in use must not displace its segment; the new one gets another index.
TEST(WireEditing, InsertSegmentIntoOccupiedSlotAppends) {
  Circuit c;
  CSegment* first = c.Segment(c.Vertex(0, 0), c.Vertex(10, 0));
  auto* s = new CSegment(&c.doc);
  InsertSegment(c.doc, s, first->GetListIndex());
  EXPECT_NE(s->GetListIndex(), first->GetListIndex());
  EXPECT_EQ(c.doc.segments.GetAt(s->GetListIndex()), s);
  EXPECT_EQ(c.doc.segments.GetAt(first->GetListIndex()), first);
}

// Two one-pin parts on one wire; each pin names its node explicitly.
struct NamedPins {
  NamedPins(const std::string& a, const std::string& b, int widthB = 1) {
    CPart* p = c.Part("U1", 1, 0, 0);
    CPart* q = c.Part("U2", 1, 96, 0);
    q->GetExtPin(0)->intPinCount = static_cast<std::int16_t>(widthB);
    CVertex* va = c.Vertex(0, 0);
    CVertex* vb = c.Vertex(96, 0);
    va->ConnectPartPin(p, 0, 0, false);
    vb->ConnectPartPin(q, 0, 0, false);
    c.Segment(va, vb);
    Name(p, a);
    Name(q, b);
    start = va;
  }
  // Static, so a test can name pins in a circuit of its own.
  static void Name(CPart* part, const std::string& name) {
    auto* pin = part->GetIntPin(0);
    pin->nodeName = name;
    pin->explicitName = 1;
  }
  Circuit c;
  CVertex* start = nullptr;
};

// Names differing only in case agree, and different names on pins of widths 1 and 2 do not count
// as a conflict.
TEST(WireEditing, BusNameConflictOnlyForDifferentNamesOfOneWidth) {
  {
    NamedPins same("data", "DATA");
    EXPECT_FALSE(HasBusNameConflict(same.c.doc, same.start));
  }
  {
    NamedPins different("data", "clock");
    EXPECT_TRUE(HasBusNameConflict(different.c.doc, different.start));
  }
  {
    NamedPins widths("data", "clock", 2);
    EXPECT_FALSE(HasBusNameConflict(widths.c.doc, widths.start));
  }
}

TEST(WireEditing, WireJoiningTwoNamedNetsReportsTheConflict) {
  Circuit c;
  CPart* p = c.Part("U1", 1, 0, 0);
  CPart* q = c.Part("U2", 1, 192, 0);
  CVertex* va = c.Vertex(0, 0);
  CVertex* vb = c.Vertex(192, 0);
  va->ConnectPartPin(p, 0, 0, false);
  vb->ConnectPartPin(q, 0, 0, false);
  NamedPins::Name(p, "a");
  NamedPins::Name(q, "b");
  c.doc.OpenUndoCommand("Wire");
  // The two named pins share no wiring until this call, so the conflict arises from the new wire
  // itself.
  EXPECT_TRUE(PlaceWire(c.doc, 0, 0, 192, 0));
}

// No answer and an empty answer end alike: null is returned and the command stays on the undo
// stack with no entries, leaving the document unmodified.
TEST(WireEditing, CancelledCreateTextFieldLeavesAnEmptyCommand) {
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>(), std::optional<std::string>("")}) {
    Circuit c;
    testing::ScriptedModelDialogs dialogs;
    dialogs.texts.push_back(answer);
    EXPECT_EQ(CreateTextField(c.doc, 10, 20, true), nullptr);
    ASSERT_EQ(c.doc.m_undoStack.size(), 1u);
    EXPECT_EQ(c.doc.m_undoStack.back()->GetName(), "Create Text Field");
    EXPECT_EQ(c.doc.m_undoStack.back()->GetCount(), 0u);
    EXPECT_EQ(c.Count(c.doc.textFields), 0);
    EXPECT_FALSE(c.doc.IsModified());
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"603:"});
  }
}

TEST(WireEditing, CreatedTextFieldIsAddedAndUndone) {
  Circuit c;
  testing::ScriptedModelDialogs dialogs;
  dialogs.texts.push_back("Note");
  CLetter* letter = CreateTextField(c.doc, 10, 20, true);
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->text, "Note");
  EXPECT_EQ(letter->bounds.left, 10);
  EXPECT_EQ(letter->bounds.top, 20);
  EXPECT_GT(letter->bounds.right, 10);
  EXPECT_EQ(letter->useDocumentFont, 0);
  EXPECT_TRUE(c.doc.IsModified());
  EXPECT_EQ(c.Count(c.doc.textFields), 1);
  // The test opens no undo command itself; the one CreateTextField opens is what gets undone.
  c.doc.Undo();
  EXPECT_EQ(c.Count(c.doc.textFields), 0);
}

}  // namespace
}  // namespace skemora
