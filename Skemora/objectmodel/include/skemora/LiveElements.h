#pragma once
// The elements of one class alive in this process, each with the serial it was made with, so
// that those made since a given moment can be found: a failed load lets go of the ones of them
// that nothing holds.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace skemora {

template <class T>
class LiveElements {
 public:
  LiveElements() = default;
  LiveElements(const LiveElements&) = delete;
  LiveElements& operator=(const LiveElements&) = delete;
  // Elements that outlive the registry (held by statics made before it, at the end of the
  // process or of the library) are no longer entered or looked for.
  ~LiveElements() { Ended() = true; }

  // Enters a new element with the next serial.
  void Add(T* element) {
    if (!Ended()) live_[element] = next_++;
  }
  void Remove(const T* element) {
    if (!Ended()) live_.erase(const_cast<T*>(element));
  }
  bool Contains(const T* element) const {
    return !Ended() && live_.count(const_cast<T*>(element)) != 0;
  }
  std::size_t Count() const { return live_.size(); }
  // The serial the next element made will take.
  std::uint64_t NextSerial() const { return next_; }
  // The live elements made from that serial on, in the order they were made.
  std::vector<T*> MadeFrom(std::uint64_t serial) const {
    std::vector<std::pair<std::uint64_t, T*>> found;
    for (const auto& [element, made] : live_)
      if (made >= serial) found.emplace_back(made, element);
    std::sort(found.begin(), found.end());
    std::vector<T*> elements;
    elements.reserve(found.size());
    for (const auto& entry : found) elements.push_back(entry.second);
    return elements;
  }

 private:
  // Static storage without a destructor: it is still there after the registry went.
  static bool& Ended() {
    static bool ended = false;
    return ended;
  }

  std::unordered_map<T*, std::uint64_t> live_;
  std::uint64_t next_ = 0;
};

}  // namespace skemora
