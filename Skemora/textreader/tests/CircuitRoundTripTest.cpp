// A whole circuit written, built back from its text and linked: the same text again, and
// every recorded name turned into its link.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CircuitFixture.h"
#include "FailingBuilds.h"
#include "platform/TestSupport.h"
#include "skemora/BehaviorElements.h"
#include "skemora/CIntPin.h"
#include "skemora/CWire.h"

namespace skemora {
namespace {

using platform::testing::Messages;

// A document to read into, titled as the fixture's.
struct Reader {
  explicit Reader(const fixture::Circuit& c) {
    doc.m_circuitTitle = c.doc.m_circuitTitle;
    doc.m_strTitle = c.doc.m_strTitle;
  }
  CPart* Part(const std::string& name) const { return doc.FindPartByRefName(name); }
  CCktDoc doc;
};

TEST(CircuitRoundTrip, TheBuiltCircuitWritesTheTextItWasBuiltFrom) {
  fixture::Circuit c;
  const std::string text = c.doc.WriteCircuitText();
  Reader r(c);
  r.doc.BuildFromText(text);
  EXPECT_TRUE(Messages().messages.empty()) << Messages().Texts().front();
  EXPECT_EQ(r.doc.WriteCircuitText(), text);
}

TEST(CircuitLinking, EveryRecordedNameBecomesItsLink) {
  fixture::Circuit c;
  std::string text = c.doc.WriteCircuitText();
  // Nets as older texts carry them: pin references of parts and of model pins, one of them
  // to a part the circuit does not hold, and a vertex on the net.
  text.insert(text.rfind(')'),
              "(wire (prop name N1) (intpinref (prop partref r1) (prop pinref \"2\"))"
              " (intpinref (prop partref R9) (prop pinref \"1\")) (modelpinref (prop model R2)"
              " (prop pinref \"1\")) (modelpinref (prop model nobody) (prop pinref \"1\")))"
              "(Vertex (property location (point 999 999)) (property wire N1)"
              " (property wire N7))");
  Reader r(c);
  r.doc.BuildFromText(text);
  ASSERT_TRUE(Messages().messages.empty()) << Messages().Texts().front();

  for (const char* name : {"R1", "R2", "C1", "V1", "D1", "Q1", "Q2"}) {
    CPart* part = r.Part(name);
    ASSERT_TRUE(part) << name;
    ASSERT_TRUE(part->GetBehavior()) << name;
    EXPECT_EQ(part->GetBehavior()->GetPart(), part) << name;
    EXPECT_EQ(part->GetDocument(), &r.doc);
    const CPart* original = c.doc.FindPartByRefName(name);
    EXPECT_EQ(part->GetExtPins()->First().GetSize(), original->GetExtPins()->First().GetSize());
    EXPECT_EQ(part->GetIntPins()->First().GetSize(), original->GetIntPins()->First().GetSize());
    for (int i = 0; i < part->GetExtPins()->First().GetSize(); ++i) {
      // Each pin sits on a vertex of its place that lists it.
      CExtPin* pin = part->GetExtPin(i);
      ASSERT_TRUE(pin->GetVertex()) << name << " " << i;
      EXPECT_EQ(pin->GetVertex()->GetLocation(),
                original->GetExtPin(i)->GetVertex()->GetLocation());
      EXPECT_TRUE(pin->GetVertex()->HasConnection(part->GetListIndex(), i));
    }
  }
  // The two transistors share the one process model, which has its type.
  CPrimitiveModel* model = r.Part("Q1")->GetBehavior()->GetProcessModel();
  ASSERT_TRUE(model);
  EXPECT_EQ(model, r.Part("Q2")->GetBehavior()->GetProcessModel());
  EXPECT_EQ(model->GetTitle(), "Q2N2222");
  ASSERT_TRUE(model->GetModelType());
  EXPECT_EQ(model->GetModelType()->name, "NPN");
  EXPECT_EQ(r.doc.m_paramDefns.size(), 1u);

  // The net holds R1's pin "2" and R2's model pin "1"; the references are gone.
  CWire* net = r.doc.FindWire("N1");
  ASSERT_TRUE(net);
  ASSERT_EQ(net->GetIntPins().size(), 1u);
  EXPECT_EQ(net->GetIntPins()[0],
            r.Part("R1")->GetIntPin(r.Part("R1")->FindExtPin("2")->firstIntPin));
  ASSERT_EQ(net->GetModelPins().size(), 1u);
  EXPECT_EQ(net->GetModelPins()[0], r.Part("R2")->GetBehavior()->FindModelPin("1"));
  EXPECT_TRUE(net->pendingIntPinRefs.empty());
  EXPECT_TRUE(net->pendingModelPinRefs.empty());

  // Labels: each value label on its pin or part.
  int attached = 0;
  for (CElementInList* e : r.doc.textFields.Slots()) {
    auto* label = dynamic_cast<CLetter*>(e);
    if (!label) continue;
    if (label->isNodeName) {
      EXPECT_EQ(label->nodePin, r.Part("R1")->GetExtPin(0));
      ++attached;
    }
    if (label->isNodeVoltage) {
      EXPECT_EQ(label->nodePin, r.Part("R2")->GetExtPin(1));
      ++attached;
    }
    if (label->isBranch) {
      EXPECT_EQ(label->branchPin, r.Part("Q1")->GetExtPin(0));
      ++attached;
    }
    if (label->isPower) {
      EXPECT_EQ(label->powerPart, r.Part("D1"));
      ++attached;
    }
  }
  EXPECT_EQ(attached, 4);

  // Segments end on their vertices, which list them; the extra vertex is on the net.
  int segments = 0;
  for (CElementInList* e : r.doc.segments.Slots()) {
    auto* s = dynamic_cast<CSegment*>(e);
    if (!s) continue;
    ++segments;
    for (int end = 0; end < 2; ++end) {
      ASSERT_TRUE(s->GetVertex(end));
      const auto& listed = s->GetVertex(end)->GetSegments();
      EXPECT_NE(std::find(listed.begin(), listed.end(), s), listed.end());
    }
  }
  EXPECT_EQ(segments, 2);
  CVertex* onNet = r.doc.m_vertexTable.at("999.999");
  EXPECT_EQ(onNet->WireIndices(), std::vector<std::int32_t>{net->GetListIndex()});
}

TEST(CircuitBuildFailures, EveryCutOffFixtureTextLeavesTheOpenCircuitAsItWas) {
  fixture::Circuit c;
  const std::string text = c.doc.WriteCircuitText();
  fixture::Circuit open;
  const std::string before = open.doc.WriteCircuitText();
  // Every prefix that ends before the circuit's closing parenthesis.
  for (std::size_t n = 0; n <= text.rfind(')'); ++n) {
    Messages().Clear();
    open.doc.BuildFromText(text.substr(0, n));
    ASSERT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't build schematic."}) << n;
    ASSERT_EQ(open.doc.WriteCircuitText(), before) << n;
  }
  // A whole text whose resistor behaviours fail to build.
  FailingBuilds<CResistorBehaviorPE> failing("CResistorBehaviorPE");
  Messages().Clear();
  open.doc.BuildFromText(text);
  EXPECT_EQ(Messages().Texts(), std::vector<std::string>{"Couldn't build schematic."});
  EXPECT_EQ(open.doc.WriteCircuitText(), before);
}

}  // namespace
}  // namespace skemora
