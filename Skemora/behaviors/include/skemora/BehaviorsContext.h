#pragma once
// Process state of the behaviour library, kept in one place; the test main resets it before
// every test (platform/Contexts.h).
namespace skemora {

class BehaviorDialogs;

struct BehaviorsContext {
  // The dialogs the behaviours open; none installed: the operations that need one do nothing.
  BehaviorDialogs* dialogs = nullptr;

  void Reset() { *this = BehaviorsContext(); }
};

BehaviorsContext& Behaviors();

}  // namespace skemora
