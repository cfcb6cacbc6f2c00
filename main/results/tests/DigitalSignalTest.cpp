// Digital result signals: bus words from their members, value texts, copies and lifetime.
#include <gtest/gtest.h>

#include "platform/TestSupport.h"
#include "zantrax/results/DigitalSimResDoc.h"
#include "zantrax/results/testing/FakeServices.h"

using namespace zantrax;
using namespace zantrax::testing;

namespace {

// Bus creates a bus and its members in the shared document, Set gives a member its value and
// strength, and the test then calls UpdateBusValue. Set finds signals by name, so Bus has to run
// first.
class DigitalBus : public ::testing::Test {
 protected:
  // A bus "d" of the given members (bit 0 first); "" leaves a bit unnamed.
  TDigitalSignal* Bus(const char* name, std::vector<CString> members) {
    TDigitalSignal* bus = doc.AddSignal(name, static_cast<int>(members.size()), false, -1, true);
    for (std::size_t k = 0; k < members.size(); ++k) {
      if (members[k].empty()) continue;
      // A name already in the document is reused, which lets one bus become a member of another.
      TDigitalSignal* m = doc.FindMappedSignal(members[k]);
      if (!m) m = doc.AddSignal(members[k], 1, false, -1, true);
      // The link is stored on both sides: the member records the bus title and its bit position,
      // and the bus keeps the names in order.
      m->AddParent(bus->GetFullTitle(), static_cast<int>(k));
    }
    bus->m_members = std::move(members);
    return bus;
  }
  void Set(const char* name, std::int64_t value, int strength) {
    TDigitalSignal* s = doc.FindMappedSignal(name);
    // A failed ASSERT here leaves only Set, so the calling test carries on after an unknown name.
    ASSERT_NE(s, nullptr) << name;
    s->SetValue(value);
    s->m_driveStrength = strength;
  }

  CDigitalSimResDoc doc;
};

TEST_F(DigitalBus, WordFromMembers) {
  struct Case {
    const char* what;
    std::vector<CString> members;
    std::vector<std::int64_t> values;  // per named member, in order
    std::vector<int> strengths;
    std::int64_t word;
    int strength;
  };
  // The first member weighs 1, so 1,0,1,1 gives 1 + 4 + 8 = 13. One member at -2 turns the whole
  // word into -2. An unnamed bit adds nothing but keeps its place: 1 + 4 = 5. The expected
  // strength is the largest among the members, and strength 0 throughout still yields the word 3.
  const Case cases[] = {
      {"1,0,1,1", {"a", "b", "c", "e"}, {1, 0, 1, 1}, {1, 3, 2, 2}, 13, 3},
      {"third unknown", {"a", "b", "c", "e"}, {1, 0, -2, 1}, {3, 3, 3, 3}, -2, 3},
      {"unnamed bit", {"a", "", "c"}, {1, 1}, {2, 2}, 5, 2},
      {"all undetermined", {"a", "b"}, {1, 1}, {0, 0}, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CDigitalSimResDoc fresh;
    // Each case starts with an empty document, otherwise Bus would find members such as "a" from
    // the previous case. The list and the name map are swapped together so that they keep
    // describing the same signals.
    std::swap(fresh.m_signals, doc.m_signals);
    std::swap(fresh.m_signalsByName, doc.m_signalsByName);
    TDigitalSignal* bus = Bus("d", c.members);
    std::size_t v = 0;
    for (const CString& m : c.members)
      if (!m.empty()) {
        // The index v moves only on named members, so for "a", "", "c" the second value goes to
        // "c".
        Set(m.c_str(), c.values[v], c.strengths[v]);
        ++v;
      }
    bus->UpdateBusValue(1e-6, nullptr);
    EXPECT_EQ(bus->m_currentValue, c.word);
    ASSERT_EQ(bus->GetChanges()->GetCount(), 1);
    const CPortChange* change = bus->GetChanges()->GetAt(0);
    EXPECT_EQ(change->m_value, c.word);
    EXPECT_EQ(change->m_strength, c.strength);
    EXPECT_EQ(change->m_time, 1e-6);
    EXPECT_EQ(change->m_sig, bus);
  }
}

TEST_F(DigitalBus, NestedBusFollowsItsMember) {
  // The bus "low" must exist before "word" is built; otherwise Bus would add a one-bit signal of
  // that name.
  TDigitalSignal* low = Bus("low", {"a", "b"});
  TDigitalSignal* word = Bus("word", {"low", "c"});
  Set("a", 1, 3);
  Set("b", 1, 3);
  Set("c", 0, 2);
  // Only "low" is updated by hand. The new value has to reach "word" through the parent link, as a
  // single change with the same time.
  low->UpdateBusValue(2e-6, nullptr);
  EXPECT_EQ(low->m_currentValue, 3);
  // low's value 3 weighs 1: word = 3 + 0 * 2.
  EXPECT_EQ(word->m_currentValue, 3);
  ASSERT_EQ(word->GetChanges()->GetCount(), 1);
  EXPECT_EQ(word->GetChanges()->GetAt(0)->m_time, 2e-6);
}

TEST_F(DigitalBus, KeepLatestChangeLeavesOnlyTheNewest) {
  FakeSimIF simIF;
  simIF.keepLatestChangeOnly = true;
  CSimResParent parent(3, -1, 0, nullptr, &simIF);
  TDigitalSignal* bus = Bus("d", {"a"});
  Set("a", 1, 3);
  // The update reaches the keepLatestChangeOnly flag through the result set passed in, whose
  // parent was built on simIF.
  bus->UpdateBusValue(1e-6, parent.GetSimResult());
  Set("a", 0, 3);
  bus->UpdateBusValue(2e-6, parent.GetSimResult());
  ASSERT_EQ(bus->GetChanges()->GetCount(), 1);
  EXPECT_EQ(bus->GetChanges()->GetAt(0)->m_time, 2e-6);
  simIF.keepLatestChangeOnly = false;
  // The flag counts at the time of each update. The change at 2e-6 stays and this one joins it,
  // although "a" is still 0 and the word has not changed.
  bus->UpdateBusValue(3e-6, parent.GetSimResult());
  EXPECT_EQ(bus->GetChanges()->GetCount(), 2);
}

TEST_F(DigitalBus, SixtyFiveMembersWarnAndSumTheFirstSixtyFour) {
  std::vector<CString> names;
  // The names run from b0 to b64, so the last one falls outside a 64-bit word. With every member
  // at 1, a lost bit among the first 64 would show in the sum.
  for (int k = 0; k < 65; ++k) names.push_back(CString("b") + std::to_string(k));
  TDigitalSignal* bus = Bus("wide", names);
  for (const CString& n : names) Set(n.c_str(), 1, 3);
  bus->UpdateBusValue(1e-6, nullptr);
  auto& messages = platform::testing::Messages();
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.Last().text,
            "64 bit signals ar the maximum size.  Signal wide not supported.");
  EXPECT_EQ(messages.Last().caption, "Warning");
  // All 64 bits set: the word is all ones, -1 as a signed value.
  EXPECT_EQ(static_cast<std::uint64_t>(bus->m_currentValue), ~std::uint64_t{0});
  // The warning comes with each update, not once per bus.
  bus->UpdateBusValue(2e-6, nullptr);
  EXPECT_EQ(messages.messages.size(), 2u);
}

TEST(DigitalSignal, FormatValue) {
  struct Case {
    int busForm;
    std::int32_t value;
    int strength;
    bool letters;
    const char* text;
  };
  // The text is the value, a comma and a strength letter: 0 to 3 give ?, Z, R and S, while 7 drops
  // the comma as well. H and L need both bus form 0 and the letters flag. A value of -1 prints X,
  // the lowest 32-bit value prints a question mark, and bus form 2 leaves the value part empty.
  const Case cases[] = {
      {1, 5, 3, false, "5,S"},
      {0, 1, 3, true, "H,S"},
      {0, 0, 3, true, "L,S"},
      {0, 1, 3, false, "1,S"},
      {1, 1, 3, true, "1,S"},
      {1, -1, 3, false, "X,S"},
      {1, static_cast<std::int32_t>(std::uint32_t{1} << 31), 3, false, "?,S"},
      {1, 5, 7, false, "5"},
      {1, 2, 0, false, "2,?"},
      {1, 2, 1, false, "2,Z"},
      {1, 2, 2, false, "2,R"},
      {2, 2, 3, false, ",S"},
  };
  for (const Case& c : cases) {
    TDigitalSignal s;
    s.m_busForm = static_cast<std::uint8_t>(c.busForm);
    EXPECT_EQ(s.FormatValue(c.value, c.strength, c.letters), c.text)
        << c.busForm << " " << c.value << " " << c.strength;
  }
}

TEST(DigitalSignal, NewSignalDefaults) {
  TDigitalSignal s;
  EXPECT_TRUE(s.IsDigital());
  EXPECT_EQ(s.m_width, -1);
  EXPECT_EQ(s.m_busForm, 1);
  EXPECT_EQ(s.m_templateIndex, -1);
  EXPECT_EQ(s.m_startValue, 0);
  EXPECT_EQ(s.display, 1);
  EXPECT_EQ(s.column, -1);
  ASSERT_NE(s.GetChanges(), nullptr);
  // The signal creates its change list itself and holds the only reference.
  EXPECT_EQ(s.GetChanges()->GetRefCount(), 1);
  // Resetting does not return to the initial 0 but to -2, the value that marks an unknown bit in
  // the bus word cases.
  s.ResetStartValue();
  EXPECT_EQ(s.m_startValue, -2);
  s.SetDeleted(true);
  EXPECT_EQ(s.display, 0);
}

TEST(DigitalSignal, CopiesShareOrOwnTheirChanges) {
  auto* bus = new TDigitalSignal;
  bus->Retain();
  bus->SetTitle("count");
  bus->m_width = 4;
  bus->m_members = {"q0", "q1", "q2", "q3"};
  bus->AddParent("word", 2);
  bus->column = 3;
  bus->m_inverted = 1;
  bus->SetId(7);
  auto* change = new CPortChange;
  change->Set(1e-6, bus, 5, 0, 3);
  bus->GetChanges()->Add(change);

  auto* shallow = static_cast<TDigitalSignal*>(bus->ShallowClone());
  shallow->Retain();
  EXPECT_EQ(shallow->m_parents, bus->m_parents);
  EXPECT_EQ(shallow->m_bitPositions, bus->m_bitPositions);
  EXPECT_EQ(shallow->m_width, 4);
  EXPECT_EQ(shallow->column, 3);
  EXPECT_EQ(shallow->m_inverted, 1);
  EXPECT_EQ(shallow->GetId(), 7);
  EXPECT_EQ(shallow->GetTitle(), "count");
  EXPECT_TRUE(shallow->m_members.empty());
  // A shallow clone gets a change list of its own, empty rather than null, whereas Clone below
  // shares the source's list.
  EXPECT_NE(shallow->GetChanges(), bus->GetChanges());
  EXPECT_TRUE(shallow->GetChanges()->IsEmpty());

  auto* copy = static_cast<TDigitalSignal*>(bus->Clone());
  copy->Retain();
  EXPECT_EQ(copy->GetChanges(), bus->GetChanges());
  EXPECT_EQ(bus->GetChanges()->GetRefCount(), 2);
  EXPECT_TRUE(copy->m_members.empty());
  EXPECT_EQ(copy->m_parents, bus->m_parents);

  // MakeUnique gives up the shared list, whose count falls back to 1, and copies the changes
  // themselves. Writing 6 into the copy must leave the 5 in the bus.
  copy->MakeUnique();
  ASSERT_NE(copy->GetChanges(), bus->GetChanges());
  EXPECT_EQ(bus->GetChanges()->GetRefCount(), 1);
  ASSERT_EQ(copy->GetChanges()->GetCount(), 1);
  EXPECT_EQ(copy->GetChanges()->GetAt(0)->m_value, 5);
  copy->GetChanges()->GetAt(0)->m_value = 6;
  EXPECT_EQ(bus->GetChanges()->GetAt(0)->m_value, 5);

  shallow->Assign(*bus);
  EXPECT_EQ(shallow->GetChanges(), bus->GetChanges());
  // The shallow clone already had the parent "word", and Assign adds the same entry again instead
  // of replacing it.
  EXPECT_EQ(shallow->m_parents.size(), 2u);  // appended
  EXPECT_EQ(shallow->m_cursor, 0);

  // The parent is matched by title without regard to case. The signal is static because the lambda
  // returns its address.
  EXPECT_TRUE(copy->HasParent(*[] {
    static TDigitalSignal word;
    word.SetTitle("WORD");
    return &word;
  }()));
  bus->Retain();
  bus->Release();
  // A count of 1 also shows that neither copy holds a reference to the bus itself.
  EXPECT_EQ(bus->GetRefCount(), 1);
  copy->Release();
  shallow->Release();
  bus->Release();
}

TEST(DigitalSignal, ResultChecks) {
  platform::testing::ExpectAssertions expect;
  TDigitalSignal s;
  // Passing null is allowed and raises no check; the DetachSignals fakes depend on that.
  s.SetResult(nullptr);
  EXPECT_EQ(expect.count(), 0);
  CSimulationResult result(3, nullptr, -1, 0, nullptr, nullptr);
  s.SetResult(&result);
  EXPECT_EQ(s.result, nullptr);
  EXPECT_EQ(s.GetResult(), nullptr);
  s.Release();  // count 0: a failed check, the signal stays
  // One failed check each comes from SetResult with a result set, from GetResult and from Release.
  // The expression texts are compared literally, so the case of "FALSE" and "false" matters.
  ASSERT_EQ(expect.count(), 3);
  EXPECT_EQ(expect.expressions()[0], "FALSE");
  EXPECT_EQ(expect.expressions()[1], "FALSE");
  EXPECT_EQ(expect.expressions()[2], "false");
}

TEST(DigitalSignal, CopyAttributesLeavesMembersAndChanges) {
  // The source values differ from a new signal's defaults, such as width -1, bus form 1 and
  // display 1, so an attribute that was not copied shows up.
  TDigitalSignal from, to;
  from.SetTitle("clk");
  from.m_currentValue = 1;
  from.m_startValue = -2;
  from.color = 77;
  from.m_refName = "U1";
  from.m_inverted = 1;
  from.m_templateIndex = 4;
  from.m_busForm = 0;
  from.m_width = 1;
  from.m_members = {"x"};
  from.display = 0;
  from.CopyAttributes(to);
  EXPECT_EQ(to.GetTitle(), "clk");
  EXPECT_EQ(to.m_currentValue, 1);
  EXPECT_EQ(to.m_startValue, -2);
  EXPECT_EQ(to.color, 77u);
  EXPECT_EQ(to.m_refName, "U1");
  EXPECT_EQ(to.m_inverted, 1);
  EXPECT_EQ(to.m_templateIndex, 4);
  EXPECT_EQ(to.m_busForm, 0);
  EXPECT_EQ(to.m_width, 1);
  EXPECT_EQ(to.display, 0);
  EXPECT_TRUE(to.m_members.empty());
  EXPECT_NE(to.GetChanges(), from.GetChanges());
}

}  // namespace
