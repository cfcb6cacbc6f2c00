// The logic simulator's pending-event list under a run's load: 20,000 pins each changing every
// few ticks with delays of up to 1,000 ticks (about 10,000 events pending), one in eight
// changes pre-empting the pin's last, the due events taken as time advances. Against the
// floor: the same events pushed and popped through a binary heap, which keeps them ordered and
// does nothing else (no pre-emption, no merges). Best of five runs; per event posted.
// Target: within four times the heap.
#include <cstdint>
#include <cstdio>
#include <queue>
#include <random>
#include <vector>

#include "skemora/CLogicEvent.h"
#include "skemora/TModelPin.h"
#include "zxbench/BestTime.h"

namespace {

using skemora::CLogicEvent;
using skemora::CLogicEventList;
using skemora::TModelPin;

constexpr int kPins = 20000;
constexpr int kPosts = 2'000'000;

struct Post {
  int pin;
  std::int64_t time;
  std::int32_t level;
};

// The posts of the run, with the document time at which each is made.
struct Load {
  std::vector<Post> posts;
  std::vector<std::int64_t> now;
};

Load MakeLoad() {
  Load load;
  std::mt19937 random(155);
  std::uniform_int_distribution<int> pin(0, kPins - 1), delay(1, 1000), level(0, 1), eighth(0, 7);
  std::int64_t now = 0;
  std::vector<std::int64_t> last(kPins, 0);
  for (int i = 0; i < kPosts; ++i) {
    if (i % 200 == 0) now += 10;
    const int p = pin(random);
    // One in eight lands before the pin's last pending change and pre-empts it.
    const std::int64_t t = eighth(random) == 0 && last[p] > now ? last[p] - 1 : now + delay(random);
    last[p] = t;
    load.posts.push_back({p, t, level(random)});
    load.now.push_back(now);
  }
  return load;
}

}  // namespace

int main() {
  const Load load = MakeLoad();
  std::vector<TModelPin> pins(kPins);
  CLogicEventList list;
  std::size_t listTaken = 0;
  const double listMs = zxbench::BestMilliseconds(5, [&] {
    list.DeleteAll();
    listTaken = 0;
    CLogicEvent taken;
    for (std::size_t i = 0; i < load.posts.size(); ++i) {
      while (list.TakeDue(load.now[i], taken)) ++listTaken;
      CLogicEvent e;
      e.pin = &pins[static_cast<std::size_t>(load.posts[i].pin)];
      e.time = load.posts[i].time;
      e.level = load.posts[i].level;
      e.strength = 3;
      list.Post(e);
    }
  });

  struct Entry {
    std::int64_t time;
    std::uint32_t sequence;
    int pin;
    bool operator>(const Entry& o) const {
      return time != o.time ? time > o.time : sequence < o.sequence;
    }
  };
  std::size_t heapTaken = 0;
  const double heapMs = zxbench::BestMilliseconds(5, [&] {
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
    heapTaken = 0;
    for (std::size_t i = 0; i < load.posts.size(); ++i) {
      while (!heap.empty() && heap.top().time <= load.now[i]) {
        heap.pop();
        ++heapTaken;
      }
      heap.push({load.posts[i].time, static_cast<std::uint32_t>(i), load.posts[i].pin});
    }
  });

  const double perPost = 1e6 / static_cast<double>(load.posts.size());
  std::printf("event list: %.1f ns per post (%zu applied, %zu pending at the end)\n",
              listMs * perPost, listTaken, list.GetCount());
  std::printf("binary heap (floor, no pre-emption): %.1f ns per post (%zu applied)\n",
              heapMs * perPost, heapTaken);
  std::printf("ratio: %.2f (target: at most 4)\n", listMs / heapMs);
  return 0;
}
