// The pending-event list: ordering, merges and pre-emption by hand-built cases, the same
// results as the walk from the tail it replaces over many seeded posts, 64-bit times, and no
// allocation once warm.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <list>
#include <new>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "skemora/CLogicEvent.h"
#include "skemora/TModelPin.h"

// Counts the program's heap allocations while `counting` is set (the warm-list test).
namespace {
// Drives CLogicEventList through posting, taking due events, removal and clearing, and compares
// its contents with what is expected. The hand-built cases spell out the list as Ev values, which
// name a pin by its index in Pins; the seeded runs apply the same operations to WalkedList and
// compare the two. A seam edits stored times so that the order check can be seen to fail. The
// replaced global operator new counts allocations only while this flag is set, so it must be
// raised just around the code being measured.
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  // malloc(0) may return null, which would be taken for exhaustion here and throw, so a request
  // for zero bytes asks for one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Memory from the operator new above comes from malloc, so both forms of delete must be replaced
// with it and hand the block to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace skemora {

// Reaches an event by its position to break the list's order.
struct LogicEventListSeam {
  // Changes the time in place without moving the node. Position 0 is the head; the walk follows
  // index links and has no end check, so the position must be below the event count.
  static void SetTime(CLogicEventList& list, std::size_t position, std::int64_t time) {
    CLogicEventList::Index n = list.head_;
    while (position-- > 0) n = list.nodes_[n].next;
    list.nodes_[n].event.time = time;
  }
};

namespace {

// The fields the list keeps, compared as one.
struct Ev {
  int pin;  // index into the pins of the test; -1 for a null pin
  std::int64_t time;
  std::int32_t level;
  std::int32_t strength;
  std::int64_t portValue;
  std::int32_t kind;
  // Compares member by member, so a difference in port value or kind alone fails a test; the case
  // that merges into a port event relies on this.
  bool operator==(const Ev&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Ev& e) {
  return os << "{pin " << e.pin << " @" << e.time << " level " << e.level << " strength "
            << e.strength << " port " << e.portValue << " kind " << e.kind << "}";
}

// Events point into this array, so a Pins object has to outlive the use of the pins its events
// name. Indexes run from 0 to 5, and a negative one stands for the null pin.
struct Pins {
  TModelPin pins[6];
  TModelPin* At(int i) { return i < 0 ? nullptr : &pins[i]; }
  // The subtraction is valid only for a pointer into this same array, or null, which maps back to
  // -1.
  int IndexOf(const TModelPin* p) const { return p ? static_cast<int>(p - pins) : -1; }
  CLogicEvent Event(const Ev& e) {
    CLogicEvent event;
    event.pin = At(e.pin);
    event.time = e.time;
    event.level = e.level;
    event.strength = e.strength;
    event.portValue = e.portValue;
    event.kind = e.kind;
    return event;
  }
  std::vector<Ev> Of(const std::vector<CLogicEvent>& events) const {
    std::vector<Ev> out;
    for (const CLogicEvent& e : events)
      out.push_back({IndexOf(e.pin), e.time, e.level, e.strength, e.portValue, e.kind});
    return out;
  }
};

constexpr int P = 0;
constexpr int Q = 1;
constexpr int R = 2;

// A pin change of a pin at a time with a level (strength 3).
Ev At(int pin, std::int64_t time, std::int32_t level = 1, std::int32_t strength = 3) {
  return {pin, time, level, strength, -2, 0};
}
// A port event.
Ev PortAt(int pin, std::int64_t time, std::int64_t value) {
  // The value goes into both level and port value. Merging At(P, 50, 1, 3) into PortAt(P, 50, 9)
  // therefore shows which fields a merge touches: the level drops from 9 to 1, while the port
  // value stays 9 and the kind stays 1.
  return {pin, time, static_cast<std::int32_t>(value), 3, value, 1};
}

struct Step {
  Ev post;
  std::vector<Ev> after;  // the whole list after the post
};

struct PostCase {
  const char* name;
  std::vector<Step> steps;
};

class Posting : public ::testing::TestWithParam<PostCase> {};

// One list lives through all steps of a case, so each expected list includes what the earlier
// posts left behind.
TEST_P(Posting, LeavesTheListExpected) {
  Pins pins;
  CLogicEventList list;
  int n = 0;
  for (const Step& step : GetParam().steps) {
    list.Post(pins.Event(step.post));
    EXPECT_EQ(pins.Of(list.GetEvents()), step.after) << "after post " << n;
    EXPECT_EQ(list.GetCount(), step.after.size()) << "after post " << n;
    EXPECT_TRUE(list.IsTimeOrdered()) << "after post " << n;
    ++n;
  }
}

// Example of pre-emption: with P at 60 and 70, a post of P at 50 leaves a single event at 50,
// because both later changes of that pin give way. Events of other pins are kept, and null pins
// count as one pin among themselves.
const PostCase kPostCases[] = {
    {"IntoAnEmptyListAppends", {{At(P, 50), {At(P, 50)}}}},
    {"AnEarlierChangeOfThePinPreEmptsItsLaterOnes",
     {{At(P, 60, 1), {At(P, 60, 1)}},
      {At(P, 70, 0), {At(P, 60, 1), At(P, 70, 0)}},
      {At(P, 50, 0), {At(P, 50, 0)}}}},
    {"TheSameTimeTakesTheNewerLevelAndStrength",
     {{At(P, 50, 1, 3), {At(P, 50, 1, 3)}}, {At(P, 50, 0, 2), {At(P, 50, 0, 2)}}}},
    {"ANewEventGoesBeforeThoseAlreadyAtItsTime",
     {{At(Q, 50), {At(Q, 50)}},
      {At(P, 50), {At(P, 50), At(Q, 50)}},
      {At(R, 50), {At(R, 50), At(P, 50), At(Q, 50)}}}},
    {"AnEarlierChangeOfThePinSurvives",
     {{At(P, 40, 0), {At(P, 40, 0)}}, {At(P, 50, 1), {At(P, 40, 0), At(P, 50, 1)}}}},
    {"TheHeadAloneTakesAnEarlierChange",
     {{At(P, 80, 1), {At(P, 80, 1)}}, {At(P, 30, 0), {At(P, 30, 0)}}}},
    {"TheHeadBeforeOtherPinsTakesAnEarlierChange",
     {{At(P, 80, 1), {At(P, 80, 1)}},
      {At(Q, 90), {At(P, 80, 1), At(Q, 90)}},
      {At(P, 30, 0), {At(P, 30, 0), At(Q, 90)}}}},
    {"APortEventKeepsItsPortValueAndKindWhenMergedInto",
     {{PortAt(P, 50, 9), {PortAt(P, 50, 9)}}, {At(P, 50, 1, 3), {{P, 50, 1, 3, 9, 1}}}}},
    {"APreEmptedChangeBetweenOthersGoesAndTheNewOneTakesItsTurn",
     {{At(Q, 10), {At(Q, 10)}},
      {At(P, 60), {At(Q, 10), At(P, 60)}},
      {At(R, 70), {At(Q, 10), At(P, 60), At(R, 70)}},
      {At(P, 50, 0), {At(Q, 10), At(P, 50, 0), At(R, 70)}}}},
    {"AChangeAtTheTimeOfAnotherPinsEventsGoesBeforeThemAfterTheEarlierOnes",
     {{At(Q, 40), {At(Q, 40)}},
      {At(R, 50), {At(Q, 40), At(R, 50)}},
      {At(P, 60), {At(Q, 40), At(R, 50), At(P, 60)}},
      {At(P, 50, 0), {At(Q, 40), At(P, 50, 0), At(R, 50)}}}},
    {"ModelEvaluationsWithoutAPinPreEmptEachOther",
     {{At(-1, 20), {At(-1, 20)}},
      {At(-1, 30), {At(-1, 20), At(-1, 30)}},
      {At(P, 25), {At(-1, 20), At(P, 25), At(-1, 30)}},
      {At(-1, 25, 0), {At(-1, 20), At(-1, 25, 0), At(P, 25)}}}},
};

// The case name becomes part of the test name, so it must be unique within the suite and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Posting, ::testing::ValuesIn(kPostCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogicEventList, RemovingAPinsEventsLeavesTheOthersInOrder) {
  Pins pins;
  CLogicEventList list;
  for (const Ev& e : {At(P, 10), At(Q, 20), At(P, 30), At(Q, 30), At(P, 40), At(Q, 50)})
    list.Post(pins.Event(e));
  list.RemoveEventsFor(pins.At(P));
  EXPECT_EQ(pins.Of(list.GetEvents()), (std::vector<Ev>{At(Q, 20), At(Q, 30), At(Q, 50)}));
  EXPECT_TRUE(list.IsTimeOrdered());
  // The pin posts afresh as into a list that never had its events.
  list.Post(pins.Event(At(P, 30, 0)));
  // P at 30 lands after Q at 20 and ahead of Q at 30, since a new event goes first among equals.
  EXPECT_EQ(pins.Of(list.GetEvents()),
            (std::vector<Ev>{At(Q, 20), At(P, 30, 0), At(Q, 30), At(Q, 50)}));
  list.RemoveEventsFor(pins.At(R));  // none: nothing changes
  EXPECT_EQ(list.GetCount(), 4u);

  list.DeleteAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetCount(), 0u);
  EXPECT_EQ(list.GetHead(), nullptr);
  EXPECT_TRUE(list.GetEvents().empty());
  EXPECT_TRUE(list.IsTimeOrdered());
  list.Post(pins.Event(At(Q, 5)));
  EXPECT_EQ(pins.Of(list.GetEvents()), (std::vector<Ev>{At(Q, 5)}));
}

TEST(LogicEventList, TheOrderCheckSeesABrokenList) {
  Pins pins;
  CLogicEventList list;
  for (const Ev& e : {At(P, 10), At(Q, 20), At(R, 30)}) list.Post(pins.Event(e));
  ASSERT_TRUE(list.IsTimeOrdered());
  LogicEventListSeam::SetTime(list, 1, 5);
  EXPECT_FALSE(list.IsTimeOrdered());
  LogicEventListSeam::SetTime(list, 1, 10);  // equal times are in order
  EXPECT_TRUE(list.IsTimeOrdered());
  // The times are now 10, 10, 9, so the fault sits at the last link and the check has to reach the
  // tail to see it.
  LogicEventListSeam::SetTime(list, 2, 9);
  EXPECT_FALSE(list.IsTimeOrdered());
}

TEST(LogicEventList, DueEventsLeaveFromTheHeadInListOrder) {
  Pins pins;
  CLogicEventList list;
  for (const Ev& e : {At(P, 20), At(Q, 10), At(R, 10), At(P, 40)}) list.Post(pins.Event(e));
  std::vector<Ev> taken;
  CLogicEvent e;
  while (list.TakeDue(20, e)) taken.push_back(pins.Of({e}).front());
  // R was posted after Q at the same time 10 and so leaves first. An event whose time equals the
  // given time is due, which is why P at 20 is taken too.
  EXPECT_EQ(taken, (std::vector<Ev>{At(R, 10), At(Q, 10), At(P, 20)}));
  EXPECT_EQ(pins.Of(list.GetEvents()), (std::vector<Ev>{At(P, 40)}));
  EXPECT_FALSE(list.TakeDue(39, e));
  ASSERT_TRUE(list.TakeDue(40, e));
  EXPECT_TRUE(list.IsEmpty());
}

// Times past 2^31 ticks (214.7 ms) keep their order and are not due early.
TEST(LogicEventList, TimesBeyondThirtyTwoBitsKeepTheirOrder) {
  Pins pins;
  CLogicEventList list;
  // In 32 signed bits 3,000,000,000 would wrap to -1,294,967,296, sorting this event ahead of Q
  // and making it due at once.
  list.Post(pins.Event(At(P, 3'000'000'000)));
  list.Post(pins.Event(At(Q, 2'000'000'000)));
  EXPECT_EQ(pins.Of(list.GetEvents()),
            (std::vector<Ev>{At(Q, 2'000'000'000), At(P, 3'000'000'000)}));
  CLogicEvent e;
  ASSERT_TRUE(list.TakeDue(2'999'999'999, e));
  EXPECT_EQ(e.pin, pins.At(Q));
  EXPECT_FALSE(list.GetHead()->IsDueAt(2'999'999'999));
  EXPECT_FALSE(list.TakeDue(2'999'999'999, e));
  EXPECT_TRUE(list.TakeDue(3'000'000'000, e));
}

// The insertion as a walk from the tail, step by step as the list was first specified: the
// reference the list must agree with.
class WalkedList {
 public:
  // Walks back from the tail until the new event finds its place. At each turn, the events already
  // passed are no earlier than the new one, so inserting directly after c keeps the order.
  void Post(const CLogicEvent& e) {
    if (events_.empty()) {
      events_.push_back(e);
      return;
    }
    auto c = std::prev(events_.end());
    for (;;) {
      // The comparison is strict, so an event of another pin at an equal time is stepped over and
      // the new one ends up before it.
      if (e.time > c->time) {
        events_.insert(std::next(c), e);
        return;
      }
      if (e.pin != c->pin) {
        if (c == events_.begin()) {
          events_.push_front(e);
          return;
        }
        --c;
        continue;
      }
      // The event is overwritten where it stands, keeping its port value and kind. Moving the head
      // to an earlier time cannot break the order, since nothing precedes it.
      if (e.time == c->time || c == events_.begin()) {
        c->level = e.level;
        c->strength = e.strength;
        c->time = e.time;
        return;
      }
      // With P at 60 and 70 and a post at 50, the 70 is erased here, the walk resumes at the 60,
      // and that one, now the head, is overwritten with 50.
      if (std::next(c) == events_.end()) {
        events_.erase(c);
        if (events_.empty()) {
          events_.push_front(e);
          return;
        }
        c = std::prev(events_.end());
        continue;
      }
      // The predecessor is fetched first because erasing invalidates c. It exists, since the head
      // was dealt with above.
      auto before = std::prev(c);
      events_.erase(c);
      c = before;
    }
  }
  void RemoveEventsFor(const TModelPin* pin) {
    events_.remove_if([&](const CLogicEvent& e) { return e.pin == pin; });
  }
  bool TakeDue(std::int64_t now) {
    if (events_.empty() || events_.front().time > now) return false;
    events_.pop_front();
    return true;
  }
  std::vector<CLogicEvent> Events() const { return {events_.begin(), events_.end()}; }

 private:
  std::list<CLogicEvent> events_;
};

struct Workload {
  const char* name;
  unsigned seed;
  int operations;
  // At most 6, the number of pins that Pins holds.
  int pinCount;      // pins 0..pinCount-1, and the null pin when withNullPin
  bool withNullPin;  // model evaluations
  int maxTime;
  bool withRemovals;  // RemoveEventsFor and TakeDue among the posts
  // Lists sharing the pins, each operation on one of them (a pin then has events in several
  // lists at once, each list keeping its own), and lists emptied among the operations.
  int listCount = 1;
  bool withClears = false;
};

class SameAsTheWalk : public ::testing::TestWithParam<Workload> {};

TEST_P(SameAsTheWalk, AfterEveryOperation) {
  const Workload& w = GetParam();
  Pins pins;
  std::vector<CLogicEventList> lists(static_cast<std::size_t>(w.listCount));
  std::vector<WalkedList> walks(lists.size());
  // A fixed seed repeats the run with the same standard library; how the distribution maps the raw
  // numbers may differ between libraries.
  std::mt19937 random(w.seed);
  auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  std::int64_t now = 0;
  for (int i = 0; i < w.operations; ++i) {
    const auto k = static_cast<std::size_t>(w.listCount > 1 ? draw(0, w.listCount - 1) : 0);
    CLogicEventList& list = lists[k];
    WalkedList& walked = walks[k];
    if (w.withClears && draw(0, 199) == 0) {
      list.DeleteAll();
      walked = WalkedList();
    }
    // Of twenty draws, 18 removes a pin's events, 19 advances the clock, and 0 to 17 post. Without
    // removals the clock stays at 0, so times fall between 0 and maxTime and collide often.
    const int what = w.withRemovals ? draw(0, 19) : 0;
    if (what == 18) {
      const TModelPin* pin = pins.At(draw(w.withNullPin ? -1 : 0, w.pinCount - 1));
      list.RemoveEventsFor(pin);
      walked.RemoveEventsFor(pin);
    } else if (what == 19) {
      // The clock is shared but only the chosen list is drained, so another list can hold overdue
      // events until its own turn.
      now += draw(0, 6);
      CLogicEvent taken;
      while (walked.TakeDue(now)) ASSERT_TRUE(list.TakeDue(now, taken)) << "operation " << i;
      // Once the reference has nothing due, the list must have nothing due either; this catches an
      // event left over.
      ASSERT_FALSE(list.TakeDue(now, taken)) << "operation " << i;
    } else {
      CLogicEvent e;
      e.pin = pins.At(draw(w.withNullPin ? -1 : 0, w.pinCount - 1));
      e.time = now + draw(0, w.maxTime);
      e.level = draw(-2, 1);
      e.strength = draw(0, 4);
      if (draw(0, 7) == 0) {
        e.kind = 1;
        e.portValue = draw(0, 255);
      }
      list.Post(e);
      walked.Post(e);
    }
    // Checks the lists that were not touched as well, since an operation on one must not disturb
    // another that holds events of the same pins.
    for (std::size_t j = 0; j < lists.size(); ++j) {
      ASSERT_EQ(pins.Of(lists[j].GetEvents()), pins.Of(walks[j].Events()))
          << "operation " << i << ", list " << j;
      ASSERT_TRUE(lists[j].IsTimeOrdered()) << "operation " << i << ", list " << j;
    }
  }
}

const Workload kWorkloads[] = {
    {"SixPinsTimesUpToForty", 155, 20000, 6, false, 40, false},
    {"WithModelEvaluationsRemovalsAndDueEvents", 2024, 20000, 5, true, 60, true},
    {"ThreeListsSharingPinsAndEmptied", 77, 30000, 5, true, 60, true, 3, true},
};

INSTANTIATE_TEST_SUITE_P(Seeded, SameAsTheWalk, ::testing::ValuesIn(kWorkloads),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the list has held as much as it holds again, posting, merging, pre-empting and taking
// events allocate nothing.
TEST(LogicEventList, AWarmListAllocatesNothing) {
  Pins pins;
  CLogicEventList list;
  auto run = [&] {
    // Seeding inside the lambda makes both runs post the same sequence, so the second needs no
    // more room than the first.
    std::mt19937 random(7);
    auto draw = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    std::int64_t now = 0;
    CLogicEvent taken;
    for (int i = 0; i < 5000; ++i) {
      if (i % 50 == 49) {
        now += 20;
        while (list.TakeDue(now, taken)) {
        }
      }
      CLogicEvent e;
      e.pin = pins.At(draw(0, 5));
      e.time = now + draw(0, 100);
      e.level = draw(0, 1);
      list.Post(e);
    }
    // Leaves the list empty for the next run; the zero count below holds only if clearing keeps
    // the storage.
    list.DeleteAll();
  };
  run();
  allocations = 0;
  counting = true;
  run();
  // Cleared before the check, so that allocations made by the test framework are not counted.
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
}

}  // namespace
}  // namespace skemora
