// The paste from the internal scrap: a circuit text built in place of the document's drawing,
// with no project events, its parts picked, and a text that does not build changing nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/TestSupport.h"
#include "skemora/CCktDoc.h"
#include "skemora/CPart.h"
#include "skemora/ModelContext.h"
#include "skemora/TextExchange.h"
#include "skemora/testing/DocumentDoubles.h"
#include "skemora/testing/DrawnParts.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// Slots can be null where an element is gone, so only the occupied ones are counted.
int InternalCount(const CMyObArray& list) {
  int n = 0;
  for (CElementInList* e : list.Slots())
    if (e) ++n;
  return n;
}

// V1 into R1 and R2 to ground, the nets "in" and "out" named; parts from x = 0 on.
std::string DividerText(const std::string& second = "R2") {
  CCktDoc doc;
  testing::AddSymbol(doc, "RES", {"1", "2"});
  testing::AddSymbol(doc, "SRC", {"+", "-"});
  testing::AddSymbol(doc, "GND", {"g"});
  const auto place = [&](const std::string& name, const char* symbol, const char* type,
                         std::vector<std::string> pins, std::int32_t x) {
    CPart* part = testing::PlaceNamedPart(doc, new CPart(&doc), name, symbol, CPoint{x, 0},
                                          testing::DeviceBehavior(type), pins);
    part->AttachPinVertices(&doc);
    return part;
  };
  CPart* ground = place("GND1", "GND", "GROUND", {"g"}, 0);
  CPart* v = place("V1", "SRC", "VSOURCE", {"+", "-"}, 384);
  CPart* r1 = place("R1", "RES", "RESISTOR", {"1", "2"}, 768);
  // Only this reference name varies, so a text made with "R9" describes the same circuit but can
  // be told apart from the default one after a paste.
  CPart* r2 = place(second, "RES", "RESISTOR", {"1", "2"}, 1152);
  testing::JoinPins(doc, v, 0, r1, 0);
  testing::JoinPins(doc, r1, 1, r2, 0);
  testing::JoinPins(doc, r2, 1, ground, 0);
  testing::JoinPins(doc, v, 1, ground, 0);
  testing::NameNet(v, 0, "in");
  testing::NameNet(r1, 1, "out");
  doc.GenWireList(0, 1, 0);
  return doc.WriteCircuitText();
}

struct ScrapDocument {
  ScrapDocument() {
    doc.m_pControl = &events;
    doc.AddView(&view);
  }
  // Members are destroyed in reverse order: view, events, then doc. The document outlives the
  // event recorder, so its pointer to it is dropped first.
  ~ScrapDocument() { doc.m_pControl = nullptr; }
  CCktDoc doc;
  testing::RecordingControlEvents events;
  testing::RecordingPassView view{&doc};
};

TEST(InternalScrapBuild, TheScrapCircuitReplacesTheDrawingWithoutProjectEventsAndComesInPicked) {
  const std::string text = DividerText();
  // The same text built directly serves as the yardstick: the pasted document must write out
  // identically.
  CCktDoc direct;
  ASSERT_TRUE(direct.BuildFromText(text));

  ScrapDocument s;
  // A first paste with R9 gives the second one a drawing to replace; R9 must be gone afterwards.
  ASSERT_TRUE(BuildFromInternalScrap(s.doc, DividerText("R9")));
  // These values are set away from the expected results (2 becomes 1, 0 becomes 80, 0 becomes 1),
  // so the checks below pass only if the paste itself writes them. The recorded calls are cleared
  // for the same reason.
  s.doc.m_nCircuitMode = 2;
  s.doc.m_printResolution = 0;
  s.doc.m_bWiresDirty = 0;
  s.view.calls.clear();
  s.events.loadEvents.clear();

  // Leading text before the first list is skipped.
  ASSERT_TRUE(BuildFromInternalScrap(s.doc, "scrap:\n" + text));
  // The streamed front() is evaluated only when the check fails, that is when there is a message
  // to show.
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(s.doc.WriteCircuitText(), direct.WriteCircuitText());
  EXPECT_EQ(s.doc.FindPartByRefName("R9"), nullptr);
  EXPECT_EQ(InternalCount(s.doc.parts), 4);
  // All four parts, GND1, V1, R1 and R2, are picked, with none left from the first paste.
  EXPECT_EQ(InternalCount(s.doc.m_dirtyParts), 4);
  EXPECT_TRUE(s.events.loadEvents.empty());
  EXPECT_EQ(s.doc.m_nCircuitMode, 1);
  EXPECT_EQ(s.doc.m_printResolution, 80);
  EXPECT_EQ(s.doc.m_bWiresDirty, 1);
  EXPECT_EQ(s.view.calls, std::vector<std::string>{"invalidate"});
  EXPECT_EQ(Context().currentDocument, &s.doc);
}

TEST(InternalScrapBuild, ATextThatDoesNotBuildSaysSoOnceAndLeavesTheDocument) {
  const std::string text = DividerText();
  ScrapDocument s;
  ASSERT_TRUE(BuildFromInternalScrap(s.doc, text));
  const std::string before = s.doc.WriteCircuitText();
  // A successful paste sets the mode to 1, so 2 surviving below shows that the failed one did not
  // get that far.
  s.doc.m_nCircuitMode = 2;
  s.view.calls.clear();
  // One text breaks off halfway through a real circuit, the other is a bare opening with unclosed
  // lists.
  for (const std::string& bad : {text.substr(0, text.size() / 2), std::string("(cktDoc (part")}) {
    EXPECT_FALSE(BuildFromInternalScrap(s.doc, bad));
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't build schematic."}) << bad;
    // Cleared on each round, since the next text must again yield exactly one message.
    Messages().Clear();
    EXPECT_EQ(s.doc.WriteCircuitText(), before);
    EXPECT_EQ(s.doc.m_nCircuitMode, 2);
    EXPECT_TRUE(s.view.calls.empty());
    EXPECT_EQ(Context().currentDocument, &s.doc);
  }
}

}  // namespace
}  // namespace skemora
