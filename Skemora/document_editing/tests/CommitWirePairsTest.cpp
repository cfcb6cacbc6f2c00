// The end of a move or paste over wiring that already lies there: which vertex keeps the
// segments, which slots the new vertices and segments take and the exact undo records depend on
// the order in which the wiring is searched. Each case compares a slot-exact fingerprint of the
// document and of the recorded command with the one the plain list scans gave.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditingCircuit.h"
#include "skemora/WireEditing.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

std::string At(CPoint p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

// Every vertex and segment by slot, with the order of each vertex's segments and pins.
std::string Slots(const CCktDoc& doc) {
  std::string text;
  for (int i = 0; i < doc.vertices.GetSize(); ++i) {
    auto* v = dynamic_cast<CVertex*>(doc.vertices.GetAt(i));
    if (!v) {
      text += "v" + std::to_string(i) + "- ";
      continue;
    }
    text += "v" + std::to_string(i) + At(v->GetLocation()) + "[";
    for (const CSegment* s : v->GetSegments()) text += std::to_string(s->GetListIndex()) + ",";
    text += "]{";
    for (const CPinConnection& c : v->GetConnections())
      text += std::to_string(c.partIndex) + ":" + std::to_string(c.pinIndex) + ",";
    text += "}" + v->wireName + " ";
  }
  for (int i = 0; i < doc.segments.GetSize(); ++i) {
    auto* s = dynamic_cast<CSegment*>(doc.segments.GetAt(i));
    text += "s" + std::to_string(i);
    if (s)
      for (int end = 0; end < 2; ++end)
        text += s->GetVertex(end) ? std::to_string(s->GetVertex(end)->GetListIndex()) : "-";
    text += " ";
  }
  return text;
}

std::string Records(const CUndoCommand& command) {
  std::string text;
  for (std::size_t i = 0; i < command.GetCount(); ++i) {
    const CUndoAction* a = command.GetAt(i);
    const std::string r = std::to_string(a->reversed);
    if (auto* e = dynamic_cast<const CUndoSetSegmentEnd*>(a))
      text += "E" + r + At(e->vertex) + At(e->end0) + At(e->end1) + std::to_string(e->vertexIndex) +
              "/" + std::to_string(e->segmentIndex) + "/" + std::to_string(e->endNumber);
    else if (auto* g = dynamic_cast<const CUndoAddSegmentToVertex*>(a))
      text += "G" + r + At(g->vertex) + At(g->end0) + At(g->end1) + std::to_string(g->vertexIndex) +
              "/" + std::to_string(g->segmentIndex);
    else if (auto* p = dynamic_cast<const CUndoAddPinConnection*>(a))
      text += (dynamic_cast<const CUndoAttachPin*>(a) ? "A" : "P") + r + At(p->vertex) +
              std::to_string(p->pinIndex) + p->partRefName + "/" + std::to_string(p->vertexIndex) +
              "/" + std::to_string(p->partIndex);
    else if (auto* v = dynamic_cast<const CUndoAddVertex*>(a))
      text += "V" + r + At(v->position) + std::to_string(v->vertexIndex);
    else if (auto* s = dynamic_cast<const CUndoAddSegment*>(a))
      text += "S" + r + At(s->end0) + At(s->end1) + std::to_string(s->vertexIndex0) + "/" +
              std::to_string(s->vertexIndex1) + "/" + std::to_string(s->segmentIndex);
    else
      text += "?";
    text += " ";
  }
  return text;
}

std::uint64_t Fingerprint(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// A copy of every segment of the document, moved by (dx, dy) and marked dirty as a dropped
// paste leaves it; one pair per copied segment.
std::vector<WirePair> DropCopyOfWiring(CCktDoc& doc, std::int32_t dx, std::int32_t dy) {
  std::vector<CSegment*> originals;
  for (CElementInList* e : doc.segments.Slots())
    if (auto* s = dynamic_cast<CSegment*>(e)) originals.push_back(s);
  std::vector<WirePair> pairs;
  for (CSegment* s : originals) {
    const CPoint a = s->GetVertex(0)->GetLocation(), b = s->GetVertex(1)->GetLocation();
    CVertex* va = nullptr;
    CVertex* vb = nullptr;
    doc.CreateVertex(a.x + dx, a.y + dy, va, false, -1);
    doc.CreateVertex(b.x + dx, b.y + dy, vb, false, -1);
    CSegment* copy = nullptr;
    doc.CreateSegment(copy, va, vb, false, -1);
    doc.AddDirtyVertex(va);
    doc.AddDirtyVertex(vb);
    doc.AddDirtySegment(copy);
    pairs.push_back(WirePair{va->GetLocation(), vb->GetLocation(), {}});
  }
  return pairs;
}

struct Scene {
  std::unique_ptr<CCktDoc> doc = std::make_unique<CCktDoc>();
  std::vector<WirePair> pairs;
};

struct Case {
  const char* name;
  std::function<Scene()> build;
  std::uint64_t after;      // fingerprint of the slots and records after the commit
  std::uint64_t afterUndo;  // fingerprint of the slots after one undo
};

class CommitWirePairsOrder : public ::testing::TestWithParam<Case> {};

TEST_P(CommitWirePairsOrder, GivesTheSameSlotsAndRecordsAsTheListScans) {
  const Case& c = GetParam();
  Scene scene = c.build();
  CCktDoc& doc = *scene.doc;
  doc.OpenUndoCommand("Paste");
  CommitWirePairs(doc, scene.pairs);
  const std::string after = Slots(doc) + "|" + Records(*doc.GetUndoCommand());
  EXPECT_EQ(Fingerprint(after), c.after) << std::hex << Fingerprint(after) << std::dec << "\n"
                                         << after;
  EXPECT_EQ(doc.m_segmentsInRect, nullptr);
  EXPECT_EQ(doc.m_verticesInRect, nullptr);
  doc.Undo();
  const std::string undone = Slots(doc);
  EXPECT_EQ(Fingerprint(undone), c.afterUndo) << std::hex << Fingerprint(undone) << std::dec << "\n"
                                              << undone;
}

CVertex* AddVertex(CCktDoc& doc, std::int32_t x, std::int32_t y) {
  CVertex* v = nullptr;
  doc.CreateVertex(x, y, v, false, -1);
  return v;
}

void AddSegment(CCktDoc& doc, CVertex* a, CVertex* b) {
  CSegment* s = nullptr;
  doc.CreateSegment(s, a, b, false, -1);
}

// A grid of wired resistors with holes in its vertex list, every part marked dirty, and a copy
// of its wiring dropped at the offset.
Scene GridWithCopy(int parts, std::int32_t dx, std::int32_t dy) {
  Scene scene;
  std::vector<CPart*> placed;
  scene.doc = testing::WiredResistorGrid(parts, 4, &placed);
  CCktDoc& doc = *scene.doc;
  // Bare vertices made and deleted again leave holes that later vertices fill.
  std::vector<CVertex*> spare;
  for (int i = 0; i < 5; ++i) spare.push_back(AddVertex(doc, 5000 + i, 5000));
  for (int i : {1, 3}) doc.DeleteVertex(spare[static_cast<std::size_t>(i)], false);
  for (CPart* p : placed) doc.AddDirtyPart(p);
  scene.pairs = DropCopyOfWiring(doc, dx, dy);
  return scene;
}

const Case kCases[] = {
    {"PairsEndingOnOnePoint",
     [] {
       Scene scene;
       CCktDoc& d = *scene.doc;
       AddSegment(d, AddVertex(d, 0, 0), AddVertex(d, 384, 0));
       // A second vertex at the point of the first, with a segment of its own.
       AddSegment(d, AddVertex(d, 0, 0), AddVertex(d, 0, -192));
       // A diagonal and a zero-length segment.
       AddSegment(d, AddVertex(d, 96, 96), AddVertex(d, 288, 288));
       CVertex* dot = AddVertex(d, 288, 96);
       AddSegment(d, dot, dot);
       scene.pairs = {{{192, -96}, {192, 0}, "n1"}, {{192, 96}, {192, 0}, {}},
                      {{96, 0}, {288, 0}, {}},      {{0, 0}, {0, 96}, {}},
                      {{-96, 0}, {0, 0}, "n2"},     {{192, 0}, {192, 0}, {}},
                      {{0, -96}, {96, 96}, {}},     {{192, 192}, {288, 96}, {}},
                      {{288, 96}, {384, 96}, {}},   {{384, 96}, {384, 0}, {}}};
       return scene;
     },
     0x456541567469ff8dull, 0x14d7b0a9d6132648ull},
    {"LongAndDiagonalWires",
     [] {
       Scene scene;
       CCktDoc& d = *scene.doc;
       // Wiring far longer than the search cells, crossed and touched by the pairs.
       AddSegment(d, AddVertex(d, -20000, 0), AddVertex(d, 20000, 0));
       AddSegment(d, AddVertex(d, -9600, -9600), AddVertex(d, 9600, 9600));
       AddSegment(d, AddVertex(d, 96, -30000), AddVertex(d, 96, 30000));
       scene.pairs = {{{-30000, 0}, {-10000, 0}, {}},     {{0, -96}, {0, 0}, {}},
                      {{-9600, 9600}, {9600, -9600}, {}}, {{96, 96}, {96, 0}, {}},
                      {{4800, 4800}, {4800, 0}, "d"},     {{-20000, 0}, {-20000, 500}, {}},
                      {{96, 30000}, {20000, 0}, {}}};
       return scene;
     },
     0xdbc137bf72f9100eull, 0x7fd485a59018438full},
    {"CopyDroppedOntoItself", [] { return GridWithCopy(12, 0, 0); }, 0x1ea4cf95813b3ad1ull,
     0x64704f7e8344b314ull},
    {"CopyDroppedOntoWireMiddles", [] { return GridWithCopy(12, 160, 0); }, 0xf96adbedfcaa304cull,
     0xb77150e51aeed5c3ull},
    {"CopyDroppedAcrossRows", [] { return GridWithCopy(12, 96, 272); }, 0x3f4b4dd4682a36cbull,
     0x199739aa8d07065cull},
};

INSTANTIATE_TEST_SUITE_P(Cases, CommitWirePairsOrder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace skemora
