// Wire walks over generated wiring: random graphs from fixed seeds, each walk checked against a
// breadth-first search over the graph as the test drew it.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "skemora/BehaviorFactory.h"
#include "skemora/CBehavior.h"
#include "skemora/CCktDoc.h"
#include "skemora/CExtPin.h"
#include "skemora/CIntPin.h"
#include "skemora/CLetter.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/DeviceTypes.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

// What the test drew: vertices by number, segments as pairs of vertex numbers, the part pins
// it put on vertices.
struct GeneratedDrawing {
  struct PinAt {
    CPart* part;
    int pin;
    int vertex;
    bool ground;
  };

  GeneratedDrawing() {
    testing::AddSymbol(doc, "RES", {"1", "2"});
    testing::AddSymbol(doc, "GND", {"1"});
  }

  int Vertex(std::int32_t x, std::int32_t y) {
    CVertex* v = nullptr;
    doc.CreateVertex(x, y, v, false, -1);
    vertices.push_back(v);
    around.emplace_back();
    return static_cast<int>(vertices.size()) - 1;
  }

  void Segment(int a, int b) {
    CSegment* s = nullptr;
    doc.CreateSegment(s, vertices[a], vertices[b], false, -1);
    segments.push_back(s);
    const int n = static_cast<int>(segments.size()) - 1;
    ends.emplace_back(a, b);
    around[a].push_back(n);
    around[b].push_back(n);
  }

  // A resistor or a ground as an editor places it, with no vertex at its pins yet.
  CPart* Part(bool ground) {
    const std::string name = (ground ? "GND" : "R") + std::to_string(parts.size() + 1);
    const char* type = ground ? "GROUND" : "RESISTOR";
    auto* part = new CPart(&doc);
    part->SetRefName(name);
    part->SetUniqueName(name);
    part->m_refroot = name.substr(0, 1);
    part->m_symbolname = ground ? "GND" : "RES";
    CBehavior* behavior = CreateBehaviorByType(DeviceTypeOfName(type), "");
    behavior->deviceType = DeviceTypeOfName(type);
    behavior->RebuildValues();
    behavior->title = name + "_model";
    testing::PlacePart(doc, part, behavior,
                       ground ? std::vector<std::string>{"1"} : std::vector<std::string>{"1", "2"});
    parts.push_back(part);
    return part;
  }

  void Pin(CPart* part, int pin, int vertex) {
    vertices[vertex]->ConnectPartPin(part, 0, pin, false);
    pins.push_back({part, pin, vertex, part->IsGround()});
  }

  void Text(const std::string& text) {
    auto* label = new CLetter(&doc);
    label->text = text;
    label->bounds = CRect{0, 0, 30, 10};
    CCktDoc::AddToSharedList(doc.textFields, label);
    texts.push_back(label);
  }

  // The vertices and segments reachable from the start over segments; through grounds, also
  // from every vertex holding a ground pin to every other one.
  struct Reach {
    std::vector<char> vertex, segment;
  };
  Reach Search(int start, bool throughGrounds) const {
    std::vector<std::vector<int>> grounds(vertices.size());
    std::vector<int> grounded;
    for (const PinAt& p : pins)
      if (p.ground) grounded.push_back(p.vertex);
    Reach r{std::vector<char>(vertices.size(), 0), std::vector<char>(segments.size(), 0)};
    std::deque<int> queue{start};
    r.vertex[start] = 1;
    bool groundsTaken = false;
    while (!queue.empty()) {
      const int v = queue.front();
      queue.pop_front();
      for (int s : around[v]) {
        r.segment[s] = 1;
        const int other = ends[s].first == v ? ends[s].second : ends[s].first;
        if (!r.vertex[other]) {
          r.vertex[other] = 1;
          queue.push_back(other);
        }
      }
      if (!throughGrounds || groundsTaken) continue;
      bool here = false;
      for (int g : grounded) here |= g == v;
      if (!here) continue;
      groundsTaken = true;
      for (int g : grounded)
        if (!r.vertex[g]) {
          r.vertex[g] = 1;
          queue.push_back(g);
        }
    }
    return r;
  }

  void ClearSelection() {
    const std::vector<CElementInList*> selected = doc.selection.Slots();
    for (CElementInList* e : selected) doc.DeselectElement(e);
  }

  // How often each element stands in the selection list.
  std::map<const CElementInList*, int> Selected() const {
    std::map<const CElementInList*, int> n;
    for (CElementInList* e : doc.selection.Slots())
      if (e) ++n[e];
    return n;
  }

  // The selection holds exactly the reached vertices and segments, each once and marked; the
  // differences as "vertex 4 listed 0 marked 0" lines, the first few of them.
  void ExpectSelection(const Reach& r) const {
    std::map<const CElementInList*, int> n = Selected();
    std::string differences;
    int count = 0;
    std::size_t expected = 0;
    auto check = [&](const char* what, std::size_t i, const CElementInList* e, int wanted) {
      expected += static_cast<std::size_t>(wanted);
      const int listed = n.contains(e) ? n.at(e) : 0;
      if (listed == wanted && e->GetMark() == wanted) return;
      if (++count <= 5)
        differences += std::string(what) + " " + std::to_string(i) + " listed " +
                       std::to_string(listed) + " marked " + std::to_string(e->GetMark()) + "\n";
    };
    for (std::size_t i = 0; i < vertices.size(); ++i) check("vertex", i, vertices[i], r.vertex[i]);
    for (std::size_t i = 0; i < segments.size(); ++i)
      check("segment", i, segments[i], r.segment[i]);
    EXPECT_EQ(differences, "") << count << " differences";
    std::size_t listed = 0;
    for (const auto& entry : n) listed += static_cast<std::size_t>(entry.second);
    EXPECT_EQ(listed, expected);
  }

  // Every internal pin of the drawn parts with its name and explicit flag.
  std::vector<std::pair<std::string, int>> PinNames() const {
    std::vector<std::pair<std::string, int>> names;
    for (CPart* part : parts)
      for (int i = 0; CIntPin* pin = part->GetIntPin(i); ++i)
        names.emplace_back(pin->nodeName, pin->explicitName);
    return names;
  }

  // The internal pins standing for each part pin on a reached vertex.
  std::vector<const CIntPin*> PinsReached(const Reach& r) const {
    std::vector<const CIntPin*> reached;
    for (const PinAt& p : pins) {
      if (!r.vertex[p.vertex]) continue;
      const CExtPin* ext = p.part->GetExtPin(p.pin);
      for (int i = 0; i < ext->intPinCount; ++i)
        reached.push_back(p.part->GetIntPin(ext->firstIntPin + i));
    }
    return reached;
  }

  CCktDoc doc;
  std::vector<CVertex*> vertices;
  std::vector<CSegment*> segments;
  std::vector<std::pair<int, int>> ends;
  std::vector<std::vector<int>> around;  // the segment numbers at each vertex
  std::vector<PinAt> pins;
  std::vector<CPart*> parts;
  std::vector<CLetter*> texts;
};

std::uint32_t Pick(std::mt19937& rng, int n) { return rng() % static_cast<std::uint32_t>(n); }

// Pieces of random shape: trees with dangling ends, lone vertices, extra segments that close
// loops or join pieces, now and then a segment drawn twice; a vertex in six on the place of an
// earlier one (of its own piece or another, as where a wire crosses itself); resistors and
// grounds with pins on random vertices, some pins left free; three free texts.
void Generate(GeneratedDrawing& d, std::uint32_t seed, int count) {
  std::mt19937 rng(seed);
  int pieceStart = 0;
  for (int i = 0; i < count; ++i) {
    const bool newPiece = i == 0 || Pick(rng, 8) == 0;
    if (newPiece) pieceStart = i;
    CPoint at{16 * (i % 64), 16 * (i / 64)};
    if (i > 0 && Pick(rng, 6) == 0) at = d.vertices[Pick(rng, i)]->GetLocation();
    d.Vertex(at.x, at.y);
    if (!newPiece && Pick(rng, 10) != 0)
      d.Segment(pieceStart + static_cast<int>(Pick(rng, i - pieceStart)), i);
  }
  for (int k = 0; k < count / 6; ++k) {
    const int a = static_cast<int>(Pick(rng, count));
    int b = Pick(rng, 4) == 0 ? static_cast<int>(Pick(rng, count))
                              : a + static_cast<int>(Pick(rng, 9)) - 4;
    if (b < 0 || b >= count || b == a) continue;
    d.Segment(a, b);
    if (Pick(rng, 8) == 0) d.Segment(b, a);
  }
  for (int k = 0; k < count / 4 + 1; ++k) {
    const bool ground = Pick(rng, 5) == 0;
    CPart* part = d.Part(ground);
    for (int pin = 0; pin < (ground ? 1 : 2); ++pin)
      if (Pick(rng, 4) != 0) d.Pin(part, pin, static_cast<int>(Pick(rng, count)));
  }
  for (const char* text : {"note", "in", "out"}) d.Text(text);
}

constexpr std::uint32_t kSeeds[] = {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233};
constexpr int kWalksPerDrawing = 16;

TEST(GeneratedWiring, SelectWireTakesEachVertexAndSegmentOfTheSelectedVertexsPieceOnce) {
  for (std::uint32_t seed : kSeeds) {
    GeneratedDrawing d;
    Generate(d, seed, 160);
    std::mt19937 rng(seed * 7919u);
    for (int k = 0; k < kWalksPerDrawing; ++k) {
      const int start = static_cast<int>(Pick(rng, static_cast<int>(d.vertices.size())));
      SCOPED_TRACE("seed " + std::to_string(seed) + ", vertex " + std::to_string(start));
      d.ClearSelection();
      d.doc.SelectElement(d.vertices[start]);
      d.doc.SelectWireAtVertex(0);
      d.ExpectSelection(d.Search(start, false));
      EXPECT_EQ(d.doc.m_nTool, 3);
    }
  }
}

TEST(GeneratedWiring, SelectNetAlsoTakesThePiecesJoinedThroughTheNets) {
  for (std::uint32_t seed : kSeeds) {
    GeneratedDrawing d;
    Generate(d, seed, 160);
    ASSERT_TRUE(d.doc.GenWireList(0, 1, 0));
    std::mt19937 rng(seed * 104729u);
    for (int k = 0; k < kWalksPerDrawing; ++k) {
      const int start = static_cast<int>(Pick(rng, static_cast<int>(d.vertices.size())));
      SCOPED_TRACE("seed " + std::to_string(seed) + ", vertex " + std::to_string(start));
      d.ClearSelection();
      d.doc.SelectElement(d.vertices[start]);
      d.doc.SelectWireAtVertex(1);
      d.ExpectSelection(d.Search(start, true));
    }
  }
}

// Two pieces without ground named alike by the name walk are one net after the rebuild, and
// Select Net from either takes both.
TEST(GeneratedWiring, SelectNetTakesThePiecesTheNameWalkNamedAlike) {
  for (std::uint32_t seed : kSeeds) {
    GeneratedDrawing d;
    Generate(d, seed, 160);
    std::vector<char> pinned(d.vertices.size(), 0), grounded(d.vertices.size(), 0);
    for (const GeneratedDrawing::PinAt& p : d.pins) (p.ground ? grounded : pinned)[p.vertex] = 1;
    // The first vertices, in number order, of two ungrounded pieces holding pins.
    std::vector<int> starts;
    std::vector<char> seen(d.vertices.size(), 0);
    for (int v = 0; v < static_cast<int>(d.vertices.size()) && starts.size() < 2; ++v) {
      if (seen[v]) continue;
      const GeneratedDrawing::Reach r = d.Search(v, false);
      bool pins = false, ground = false;
      for (std::size_t i = 0; i < r.vertex.size(); ++i) {
        seen[i] |= r.vertex[i];
        pins |= r.vertex[i] && pinned[i];
        ground |= r.vertex[i] && grounded[i];
      }
      if (pins && !ground) starts.push_back(v);
    }
    ASSERT_EQ(starts.size(), 2u) << seed;
    SCOPED_TRACE("seed " + std::to_string(seed) + ", vertices " + std::to_string(starts[0]) +
                 " and " + std::to_string(starts[1]));
    for (int v : starts) d.doc.PropagateWireName(d.vertices[v], "joined");
    ASSERT_TRUE(d.doc.GenWireList(0, 1, 0));
    GeneratedDrawing::Reach both = d.Search(starts[0], false);
    const GeneratedDrawing::Reach second = d.Search(starts[1], false);
    for (std::size_t i = 0; i < both.vertex.size(); ++i) both.vertex[i] |= second.vertex[i];
    for (std::size_t i = 0; i < both.segment.size(); ++i) both.segment[i] |= second.segment[i];
    for (int v : starts) {
      d.ClearSelection();
      d.doc.SelectElement(d.vertices[v]);
      d.doc.SelectWireAtVertex(1);
      d.ExpectSelection(both);
    }
  }
}

TEST(GeneratedWiring, SelectAllTakesEveryElementOnceWhateverWasSelected) {
  for (std::uint32_t seed : kSeeds) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GeneratedDrawing d;
    Generate(d, seed, 120);
    std::mt19937 rng(seed * 31u);
    std::vector<CElementInList*> all(d.vertices.begin(), d.vertices.end());
    all.insert(all.end(), d.segments.begin(), d.segments.end());
    all.insert(all.end(), d.parts.begin(), d.parts.end());
    all.insert(all.end(), d.texts.begin(), d.texts.end());
    for (CElementInList* e : all)
      if (Pick(rng, 5) == 0) d.doc.SelectElement(e);
    d.doc.m_nTool = 3;
    d.doc.SelectAll();
    std::map<const CElementInList*, int> n = d.Selected();
    for (CElementInList* e : all) {
      EXPECT_EQ(n[e], 1);
      EXPECT_EQ(e->GetMark(), 1);
    }
    EXPECT_EQ(n.size(), all.size());
    EXPECT_EQ(d.doc.m_nTool, 12);
  }
}

TEST(GeneratedWiring, NameWalkNamesEveryPinOfThePieceAndNothingElse) {
  for (std::uint32_t seed : kSeeds) {
    GeneratedDrawing d;
    Generate(d, seed, 160);
    std::mt19937 rng(seed * 6151u);
    for (int k = 0; k < kWalksPerDrawing; ++k) {
      const int start = static_cast<int>(Pick(rng, static_cast<int>(d.vertices.size())));
      SCOPED_TRACE("seed " + std::to_string(seed) + ", vertex " + std::to_string(start));
      const std::string name = "n" + std::to_string(k);
      const GeneratedDrawing::Reach r = d.Search(start, false);
      const std::vector<const CIntPin*> reached = d.PinsReached(r);
      const std::vector<std::pair<std::string, int>> before = d.PinNames();
      d.doc.PropagateWireName(d.vertices[start], name);
      std::string differences;
      std::size_t at = 0;
      for (CPart* part : d.parts)
        for (int i = 0; CIntPin* pin = part->GetIntPin(i); ++i, ++at) {
          bool isReached = false;
          for (const CIntPin* p : reached) isReached |= p == pin;
          const std::pair<std::string, int> wanted =
              isReached ? std::pair<std::string, int>{name, 1} : before[at];
          if (pin->nodeName != wanted.first || pin->explicitName != wanted.second)
            differences += part->GetRefName() + " pin " + std::to_string(i) + " \"" +
                           pin->nodeName + "\" " + std::to_string(pin->explicitName) + "\n";
        }
      EXPECT_EQ(differences, "");
      EXPECT_TRUE(d.doc.selection.IsEmpty());
    }
  }
}

// Runs the call on a thread with a 256 KiB stack: a walk that recursed once per vertex would
// run out of it long before the end of these wires.
void OnSmallStack(const std::function<void()>& call) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 256 * 1024);
  pthread_t thread;
  auto run = [](void* f) -> void* {
    (*static_cast<const std::function<void()>*>(f))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&call)),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attributes);
}

// A chain of 12000 vertices with a resistor at each end, and an 80 x 80 grid with a resistor
// at two opposite corners.
struct Large {
  std::string title;
  std::function<void(GeneratedDrawing&)> draw;
  int start, far;
};

TEST(GeneratedWiring, LongChainsAndBigGridsAreWalkedWhole) {
  const Large cases[] = {
      {"chain",
       [](GeneratedDrawing& d) {
         for (int i = 0; i < 12000; ++i) {
           d.Vertex(16 * (i % 500), 16 * (i / 500));
           if (i > 0) d.Segment(i - 1, i);
         }
       },
       0, 11999},
      {"grid",
       [](GeneratedDrawing& d) {
         for (int y = 0; y < 80; ++y)
           for (int x = 0; x < 80; ++x) {
             const int i = d.Vertex(16 * x, 16 * y);
             if (x > 0) d.Segment(i - 1, i);
             if (y > 0) d.Segment(i - 80, i);
           }
       },
       0, 80 * 80 - 1},
  };
  for (const Large& c : cases) {
    SCOPED_TRACE(c.title);
    GeneratedDrawing d;
    c.draw(d);
    CPart* near = d.Part(false);
    CPart* far = d.Part(false);
    d.Pin(near, 0, c.start);
    d.Pin(far, 1, c.far);
    const GeneratedDrawing::Reach whole = d.Search(c.start, false);

    d.doc.SelectElement(d.vertices[c.far]);
    OnSmallStack([&] { d.doc.SelectWireAtVertex(0); });
    d.ExpectSelection(whole);

    ASSERT_TRUE(d.doc.GenWireList(0, 1, 0));
    d.ClearSelection();
    d.doc.SelectElement(d.vertices[c.start]);
    OnSmallStack([&] { d.doc.SelectWireAtVertex(1); });
    d.ExpectSelection(whole);

    OnSmallStack([&] { d.doc.PropagateWireName(d.vertices[c.start], "long"); });
    EXPECT_EQ(far->GetIntPin(1)->nodeName, "long");
    EXPECT_EQ(far->GetIntPin(1)->explicitName, 1);
    EXPECT_EQ(near->GetIntPin(0)->nodeName, "long");
    EXPECT_EQ(far->GetIntPin(0)->nodeName, "");
  }
}

}  // namespace
}  // namespace skemora
