#include <algorithm>

#include "platform/automation/Module.h"

namespace platform::automation {
namespace {

// Controls of this copy of the layer: a library's copy counts the library's controls.
std::size_t g_liveControls = 0;

}  // namespace

std::size_t LiveControlCount() { return g_liveControls; }

ControlBase::ControlBase() { ++g_liveControls; }

ControlBase::~ControlBase() { --g_liveControls; }

std::optional<DispId> ControlBase::IdOfName(std::string_view name) const {
  const DispatchEntry* e = table_.Find(name);
  if (!e) return std::nullopt;
  return e->signature.id;
}

CallResult ControlBase::Invoke(DispId id, std::span<const Variant> args) {
  return table_.Invoke(id, args);
}

CallResult ControlBase::InvokeByName(std::string_view name, std::span<const Variant> args) {
  return table_.Invoke(name, args);
}

void ControlBase::Advise(EventSink* sink) {
  if (sink && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) sinks_.push_back(sink);
}

void ControlBase::Unadvise(EventSink* sink) { std::erase(sinks_, sink); }

void ControlBase::FireEvent(DispId id, std::span<Variant> args) {
  // Handlers may connect or disconnect sinks, or call back into the control.
  const std::vector<EventSink*> snapshot = sinks_;
  for (EventSink* sink : snapshot) {
    if (std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) continue;
    if (!sink->Declares(id)) continue;
    sink->OnEvent(id, EventArgs(args));
  }
}

}  // namespace platform::automation
