#pragma once
// A control for hosts' tests. It serves the methods it is given (typically a control's
// served table), answers each from a script, records every call with its converted
// arguments, and fires events when told to or when a scripted method is called.
//
//   ScriptedControlFactory factory(kSchematicClass, Signatures(),
//   "SKEMORA_TEST.skemora_testCtrl.1"); factory.onCreate = [](ScriptedControl& c) { c.Answer(158,
//   "R1 1 0 1k\r\n"); }; auto created = CreateControl("SKEMORA_TEST.skemora_testCtrl.1");   // the
//   scripted control
//
// An unscripted method answers the empty value of its result type.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/automation/WidgetControl.h"

namespace platform::automation {

struct RecordedCall {
  DispId id = 0;
  std::string name;
  std::vector<Variant> args;
};

struct ScriptedEvent {
  DispId id = 0;
  std::vector<Variant> args;
};

class ScriptedControlFactory;

class ScriptedControl final : public WidgetControl {
 public:
  explicit ScriptedControl(const std::vector<MethodSignature>& methods);
  ~ScriptedControl() override;

  // Every later call of the DISPID answers this value (converted to the result type).
  void Answer(DispId id, Variant value);
  // Every later call of the DISPID is answered by the function; it may throw
  // AutomationError to fail the call.
  void Answer(DispId id, Method answer);
  // Every later call of the DISPID fails with the status.
  void Fail(DispId id, HResult status);
  // Events fired, in order, while a call of the method runs, before it answers.
  void FireOnCall(DispId method, ScriptedEvent event);

  // Fires an event now; returns its arguments as the handlers left them.
  std::vector<Variant> Fire(DispId id, std::vector<Variant> args = {});

  const std::vector<RecordedCall>& calls() const { return calls_; }
  std::vector<RecordedCall> CallsOf(DispId id) const;
  void ClearCalls() { calls_.clear(); }

 private:
  friend class ScriptedControlFactory;
  Variant Serve(const MethodSignature& signature, const Args& args);

  std::map<DispId, Method> answers_;
  std::map<DispId, std::vector<ScriptedEvent>> eventsOnCall_;
  std::vector<RecordedCall> calls_;
  ScriptedControlFactory* factory_ = nullptr;
};

// Serves ScriptedControls under a class id (and ProgID) in this process from construction
// to destruction, ahead of any registered library.
class ScriptedControlFactory final : public ClassFactory {
 public:
  ScriptedControlFactory(const Guid& clsid, std::vector<MethodSignature> methods,
                         std::string progId = {});
  ~ScriptedControlFactory();
  ScriptedControlFactory(const ScriptedControlFactory&) = delete;
  ScriptedControlFactory& operator=(const ScriptedControlFactory&) = delete;

  HResult CreateInstance(const HostSite& site, Control** control) override;

  // Scripts each new control before the host sees it.
  std::function<void(ScriptedControl&)> onCreate;
  // When set, creation fails with this status.
  HResult failCreation = S_OK;

  // The controls of this factory alive now, oldest first.
  const std::vector<ScriptedControl*>& controls() const { return controls_; }
  ScriptedControl* last() const { return controls_.empty() ? nullptr : controls_.back(); }

 private:
  friend class ScriptedControl;
  Guid clsid_;
  std::vector<MethodSignature> methods_;
  std::vector<ScriptedControl*> controls_;
};

}  // namespace platform::automation
