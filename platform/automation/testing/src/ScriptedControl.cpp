/*
 * Plays the part of a control in tests by routing each method of its table into Serve, which
 * records the call, fires the scripted events and then answers. The factory registers itself for
 * its class id while it lives and lists the controls it made. Control and factory may be destroyed
 * in either order, since each clears its link to the other.
 */
#include "platform/automation/ScriptedControl.h"

#include <algorithm>

#include "platform/automation/Hosting.h"

namespace platform::automation {

ScriptedControl::ScriptedControl(const std::vector<MethodSignature>& methods) {
  auto* window = new QWidget;
  window->setObjectName("ScriptedControl");
  SetWidget(window);
  // Each entry keeps its own copy of the signature, so the caller's list may go away after
  // construction.
  for (const MethodSignature& sig : methods)
    table().Add(sig, [this, sig](const Args& args) { return Serve(sig, args); });
}

ScriptedControl::~ScriptedControl() {
  if (factory_) std::erase(factory_->controls_, this);
}

void ScriptedControl::Answer(DispId id, Variant value) {
  answers_[id] = [value](const Args&) { return value; };
}

void ScriptedControl::Answer(DispId id, Method answer) { answers_[id] = std::move(answer); }

void ScriptedControl::Fail(DispId id, HResult status) {
  // The throw comes when the call runs, after Serve has recorded it, so a failed call still shows
  // in calls().
  answers_[id] = [status](const Args&) -> Variant { throw AutomationError(status); };
}

void ScriptedControl::FireOnCall(DispId method, ScriptedEvent event) {
  eventsOnCall_[method].push_back(std::move(event));
}

std::vector<Variant> ScriptedControl::Fire(DispId id, std::vector<Variant> args) {
  FireEvent(id, args);
  return args;
}

std::vector<RecordedCall> ScriptedControl::CallsOf(DispId id) const {
  std::vector<RecordedCall> out;
  for (const auto& c : calls_)
    if (c.id == id) out.push_back(c);
  return out;
}

Variant ScriptedControl::Serve(const MethodSignature& signature, const Args& args) {
  calls_.push_back({signature.id, signature.name, {args.values().begin(), args.values().end()}});
  if (auto it = eventsOnCall_.find(signature.id); it != eventsOnCall_.end()) {
    // A copy: a handler may script this control again.
    std::vector<ScriptedEvent> events = it->second;
    for (ScriptedEvent& e : events) FireEvent(e.id, e.args);
  }
  // Looked up only after the events have fired, so a script changed by a handler already answers
  // the call in progress.
  if (auto it = answers_.find(signature.id); it != answers_.end()) {
    // Held as a copy because the function may replace its own entry in answers_ while it runs.
    Method answer = it->second;
    return answer(args);
  }
  return Variant::EmptyOf(signature.result);
}

ScriptedControlFactory::ScriptedControlFactory(const Guid& clsid,
                                               std::vector<MethodSignature> methods,
                                               std::string progId)
    : clsid_(clsid), methods_(std::move(methods)) {
  RegisterClassObject(clsid_, this, progId);
}

ScriptedControlFactory::~ScriptedControlFactory() {
  RevokeClassObject(clsid_);
  for (ScriptedControl* c : controls_) c->factory_ = nullptr;
}

HResult ScriptedControlFactory::CreateInstance(const HostSite&, Control** control) {
  if (!control) return E_POINTER;
  *control = nullptr;
  if (Failed(failCreation)) return failCreation;
  auto* c = new ScriptedControl(methods_);
  // Linked and listed before onCreate runs, so last() already gives the new control inside the
  // callback.
  c->factory_ = this;
  controls_.push_back(c);
  if (onCreate) onCreate(*c);
  *control = c;
  return S_OK;
}

}  // namespace platform::automation
