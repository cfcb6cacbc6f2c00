#pragma once
// Pending logic events and the time-ordered list the circuit document keeps them in.
//
// Every change a digital model wants on one of its pins becomes an event stamped with the
// time (in ticks of 1e-10 s, 64 bits) at which it takes effect; the document's step takes the
// due events from the head in list order and applies them.
//
// Posting follows transport delay with pre-emption: a new change of a pin cancels every change
// of that pin scheduled later and replaces the one scheduled at the same time. Precisely, for
// a new event E of pin P (a null pin is a pin of its own kind, compared like any other):
//   - P's events later than E are removed, except that the list's head is never removed this
//     way: when the head is P's and later than E, it takes E's level, strength and time;
//   - otherwise P's event at E's time, if any, takes E's level, strength and time;
//   - in both merges the event keeps its place, its port value and its kind;
//   - otherwise E goes before the first event not earlier than itself (so before every event
//     already at its time), or at the tail.
// So the list stays ordered by time, holds at most one event per pin and time, and never
// touches an event of a pin earlier than the new one.
//
// The list is a value container: Post copies the event into the list's own storage, a pool
// that is kept when events go, so posting allocates nothing once the list has held as many
// events and distinct times as it holds again. A pin's own events are found through the pin
// itself (TModelPin::eventLink), so a post touches the pin, its own events and the insertion
// point only. Not thread-safe (the control runs on its UI thread).
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <unordered_map>
#include <vector>

#include "skemora/LogicObjectMemory.h"

namespace skemora {

class TModelPin;

// One pin's events in a list: the first and last of them, in time order (kNoLogicEvent none).
inline constexpr std::uint32_t kNoLogicEvent = 0xFFFFFFFFu;
struct LogicPinEvents {
  std::uint32_t first = kNoLogicEvent;
  std::uint32_t last = kNoLogicEvent;
};

// A digital model pin's own place for its events, which one list at a time keeps there (the
// list's stamp says which, and that the list has not been emptied since); a pin with events in
// two lists at once has its entry in the second list's own index. A copied pin has no events,
// and a pin given another pin's values keeps its own.
struct LogicEventLink {
  LogicEventLink() = default;
  LogicEventLink(const LogicEventLink&) {}
  LogicEventLink& operator=(const LogicEventLink&) { return *this; }
  std::uint64_t stamp = 0;  // 0 no list
  LogicPinEvents events;
};

struct CLogicEvent {
  // The level the pin takes when the event is applied.
  std::int32_t level = -2;
  // The pin to change (not owned); null means: evaluate the owning model.
  TModelPin* pin = nullptr;
  std::int32_t strength = 0;
  // When the event is due; -1 none.
  std::int64_t time = -1;
  // For a port event: the whole port's new value.
  std::int64_t portValue = -2;
  // 0 a pin change; any other value a port event (the whole port is set from portValue).
  std::int32_t kind = 0;

  bool IsPortEvent() const { return kind != 0; }
  // Due at the document time now: not later than it.
  bool IsDueAt(std::int64_t now) const { return time <= now; }
};

class CLogicEventList {
 public:
  CLogicEventList();
  ~CLogicEventList();
  CLogicEventList(const CLogicEventList&) = delete;
  CLogicEventList& operator=(const CLogicEventList&) = delete;

  // Takes a copy of the event by the rule above.
  void Post(const CLogicEvent& event);
  // Removes every event of the pin (a model's pending changes cancelled, a port dropping its
  // pins: a pin must not be deleted while it has events here).
  void RemoveEventsFor(const TModelPin* pin);
  // Empties the list; the storage is kept for the next posts.
  void DeleteAll();
  // True when times never decrease from head to tail. A check for tests and debug builds:
  // posting keeps the order by construction.
  bool IsTimeOrdered() const;

  bool IsEmpty() const { return head_ == kNone; }
  std::size_t GetCount() const { return count_; }
  // The next event due; null when the list is empty.
  const CLogicEvent* GetHead() const;
  // When the head is due at now: copies it into out, removes it and answers true.
  bool TakeDue(std::int64_t now, CLogicEvent& out);
  // The event ahead places after the head (0 the head itself); null past the tail.
  const CLogicEvent* GetAhead(std::size_t ahead) const;
  // The events from head to tail.
  std::vector<CLogicEvent> GetEvents() const;

 private:
  friend struct LogicEventListSeam;  // tests: reach an event to break the order

  using Index = std::uint32_t;
  static constexpr Index kNone = 0xFFFFFFFFu;
  // The events at one time: the first and last of them in list order.
  struct TimeGroup {
    Index first = kNone;
    Index last = kNone;
  };
  using TimeGroups = std::pmr::map<std::int64_t, TimeGroup>;
  using PinEvents = LogicPinEvents;
  struct Node {
    CLogicEvent event;
    Index prev = kNone, next = kNone;        // list order
    Index pinPrev = kNone, pinNext = kNone;  // the pin's events, in time order
    TimeGroups::iterator group;
    // The pin's entry: in the pin's link, in byPin_ or nullPin_ (entries stay put until
    // RemoveEventsFor or DeleteAll).
    PinEvents* pinEvents = nullptr;
  };

  // The pin's entry, made when it has none: the pin's link when this list holds it or may take
  // it (no events of another list there), else byPin_'s.
  PinEvents& EntryFor(const TModelPin* pin);
  // This list's stamp for its current contents (its number, and how often it was emptied).
  std::uint64_t NextStamp();

  Index NewNode(const CLogicEvent& event);
  // As the last of the pin's events, whose entry own is.
  void Insert(const CLogicEvent& event, PinEvents& own);
  // Takes the node out of the list, its time group and its pin's events; the pin's entry stays
  // (empty) for the pin's next post, until RemoveEventsFor or DeleteAll.
  void Unlink(Index n);
  // The head (alone earliest) moves to an earlier time.
  void MoveHeadTo(std::int64_t time);

  // On the logic objects' huge pages: every post and take lands on a node far from the last.
  std::vector<Node, LogicObjectAllocator<Node>> nodes_;
  Index free_ = kNone;  // unused nodes, chained through next
  Index head_ = kNone;
  Index tail_ = kNone;
  std::size_t count_ = 0;
  std::uint32_t listNumber_ = 0;
  std::uint32_t emptied_ = 0;
  std::uint64_t stamp_ = 0;
  PinEvents nullPin_;
  // Declared before the containers that allocate from it.
  std::pmr::unsynchronized_pool_resource pool_;
  TimeGroups groups_{&pool_};
  std::pmr::unordered_map<const TModelPin*, PinEvents> byPin_{&pool_};
};

}  // namespace skemora
