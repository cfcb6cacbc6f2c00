#pragma once
// Internal checks: a failed check reports the expression, file and line and execution carries on.
#include <functional>
#include <string>

namespace platform {

struct AssertInfo {
  std::string expression;
  std::string file;
  int line = 0;
};

// The text shown for a failed check.
std::string AssertText(const AssertInfo& info);

// Reports through the installed handler; the default handler shows the text through the
// message layer with the caption "Assertion Failed".
void AssertFailed(const char* expression, const char* file, int line);

using AssertHandler = std::function<void(const AssertInfo&)>;
// Replaces the handler (an empty one restores the default); returns the previous one.
AssertHandler SetAssertHandler(AssertHandler handler);

}  // namespace platform

#define ZX_ASSERT(expr) \
  ((expr) ? static_cast<void>(0) : ::platform::AssertFailed(#expr, __FILE__, __LINE__))
