#include "skemora/CLogicEvent.h"

#include <atomic>

#include "skemora/TModelPin.h"

namespace skemora {

namespace {

std::atomic<std::uint32_t> listsMade{0};

}  // namespace

CLogicEventList::CLogicEventList()
    : listNumber_(listsMade.fetch_add(1, std::memory_order_relaxed) + 1), stamp_(NextStamp()) {}

std::uint64_t CLogicEventList::NextStamp() {
  return (std::uint64_t{listNumber_} << 32) | ++emptied_;
}

CLogicEventList::PinEvents& CLogicEventList::EntryFor(const TModelPin* pin) {
  if (!pin) return nullPin_;
  LogicEventLink& link = pin->eventLink;
  if (link.stamp == stamp_) return link.events;
  if (!byPin_.empty()) {
    auto found = byPin_.find(pin);
    if (found != byPin_.end() && found->second.first != kNone) return found->second;
  }
  // Free: no list's, this list's before it was emptied, or another list's without events.
  const bool ours = (link.stamp >> 32) == listNumber_;
  if (link.stamp == 0 || ours || link.events.first == kNone) {
    link.stamp = stamp_;
    link.events = {};
    return link.events;
  }
  return byPin_[pin];
}

CLogicEventList::~CLogicEventList() = default;

CLogicEventList::Index CLogicEventList::NewNode(const CLogicEvent& event) {
  Index n = free_;
  if (n != kNone) {
    free_ = nodes_[n].next;
    nodes_[n] = Node{};
  } else {
    n = static_cast<Index>(nodes_.size());
    nodes_.emplace_back();
  }
  nodes_[n].event = event;
  return n;
}

void CLogicEventList::Post(const CLogicEvent& event) {
  PinEvents& own = EntryFor(event.pin);
  // Pre-emption: the pin's later changes go, from the latest back; the head stays and is
  // merged into below.
  while (own.last != kNone && own.last != head_ && nodes_[own.last].event.time > event.time)
    Unlink(own.last);
  if (own.last != kNone && nodes_[own.last].event.time >= event.time) {
    // The pin's event at the same time, or the head when it is later: it takes the new level,
    // strength and time and keeps its place, port value and kind.
    const Index c = own.last;
    if (nodes_[c].event.time != event.time) MoveHeadTo(event.time);
    nodes_[c].event.level = event.level;
    nodes_[c].event.strength = event.strength;
    return;
  }
  Insert(event, own);
}

void CLogicEventList::Insert(const CLogicEvent& event, PinEvents& own) {
  const Index n = NewNode(event);
  // Before the first event not earlier than the new one.
  auto at = groups_.lower_bound(event.time);
  const Index before = at == groups_.end() ? kNone : at->second.first;
  if (at != groups_.end() && at->first == event.time) {
    at->second.first = n;
    nodes_[n].group = at;
  } else {
    nodes_[n].group = groups_.emplace_hint(at, event.time, TimeGroup{n, n});
  }
  Node& node = nodes_[n];
  node.next = before;
  node.prev = before == kNone ? tail_ : nodes_[before].prev;
  if (node.prev == kNone)
    head_ = n;
  else
    nodes_[node.prev].next = n;
  if (before == kNone)
    tail_ = n;
  else
    nodes_[before].prev = n;

  // Every event the pin still has is earlier, so the new one is its last.
  node.pinEvents = &own;
  node.pinPrev = own.last;
  if (own.last == kNone)
    own.first = n;
  else
    nodes_[own.last].pinNext = n;
  own.last = n;
  ++count_;
}

void CLogicEventList::Unlink(Index n) {
  Node& node = nodes_[n];
  if (node.prev == kNone)
    head_ = node.next;
  else
    nodes_[node.prev].next = node.next;
  if (node.next == kNone)
    tail_ = node.prev;
  else
    nodes_[node.next].prev = node.prev;

  TimeGroup& group = node.group->second;
  if (group.first == n && group.last == n)
    groups_.erase(node.group);
  else if (group.first == n)
    group.first = node.next;
  else if (group.last == n)
    group.last = node.prev;

  PinEvents& pe = *node.pinEvents;
  if (node.pinPrev == kNone)
    pe.first = node.pinNext;
  else
    nodes_[node.pinPrev].pinNext = node.pinNext;
  if (node.pinNext == kNone)
    pe.last = node.pinPrev;
  else
    nodes_[node.pinNext].pinPrev = node.pinPrev;

  node = Node{};
  node.next = free_;
  free_ = n;
  --count_;
}

void CLogicEventList::MoveHeadTo(std::int64_t time) {
  Node& head = nodes_[head_];
  TimeGroup& group = head.group->second;
  if (group.last == head_)
    groups_.erase(head.group);
  else
    group.first = head.next;
  // Nothing is earlier than the head, so the new time has no events yet.
  head.group = groups_.emplace_hint(groups_.begin(), time, TimeGroup{head_, head_});
  head.event.time = time;
}

void CLogicEventList::RemoveEventsFor(const TModelPin* pin) {
  PinEvents* own = &nullPin_;
  if (pin) own = pin->eventLink.stamp == stamp_ ? &pin->eventLink.events : nullptr;
  if (own)
    while (own->last != kNone) Unlink(own->last);
  auto found = byPin_.find(pin);
  if (found == byPin_.end()) return;
  while (found->second.last != kNone) Unlink(found->second.last);
  byPin_.erase(found);
}

void CLogicEventList::DeleteAll() {
  // Every pin's link to this list goes out of date with the stamp.
  stamp_ = NextStamp();
  nullPin_ = {};
  groups_.clear();
  byPin_.clear();
  nodes_.clear();
  free_ = head_ = tail_ = kNone;
  count_ = 0;
}

bool CLogicEventList::IsTimeOrdered() const {
  for (Index n = head_; n != kNone && nodes_[n].next != kNone; n = nodes_[n].next)
    if (nodes_[nodes_[n].next].event.time < nodes_[n].event.time) return false;
  return true;
}

const CLogicEvent* CLogicEventList::GetHead() const {
  return head_ == kNone ? nullptr : &nodes_[head_].event;
}

const CLogicEvent* CLogicEventList::GetAhead(std::size_t ahead) const {
  Index n = head_;
  for (; n != kNone && ahead > 0; --ahead) n = nodes_[n].next;
  return n == kNone ? nullptr : &nodes_[n].event;
}

bool CLogicEventList::TakeDue(std::int64_t now, CLogicEvent& out) {
  if (head_ == kNone || !nodes_[head_].event.IsDueAt(now)) return false;
  out = nodes_[head_].event;
  // The pin's entry stays for its next post (an empty entry stands for no events).
  Unlink(head_);
  return true;
}

std::vector<CLogicEvent> CLogicEventList::GetEvents() const {
  std::vector<CLogicEvent> out;
  out.reserve(count_);
  for (Index n = head_; n != kNone; n = nodes_[n].next) out.push_back(nodes_[n].event);
  return out;
}

}  // namespace skemora
