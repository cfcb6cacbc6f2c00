/*
 * Routes a failed check to one process-wide handler or, while that is empty, to the message layer
 * as an error message.
 */
#include "platform/Assert.h"

#include "platform/Messages.h"

namespace platform {
namespace {

AssertHandler& Handler() {
  static AssertHandler handler;
  return handler;
}

}  // namespace

std::string AssertText(const AssertInfo& info) {
  return "Assertion failed: " + info.expression + "\nFile: " + info.file +
         "\nLine: " + std::to_string(info.line);
}

void AssertFailed(const char* expression, const char* file, int line) {
  AssertInfo info{expression, file, line};
  if (Handler()) {
    Handler()(info);
    return;
  }
  ShowMessage(AssertText(info), "Assertion Failed", Buttons::Ok, Icon::Error);
}

AssertHandler SetAssertHandler(AssertHandler handler) {
  // The moved-from std::function has an unspecified value, so the slot is assigned straight
  // afterwards, even for an empty handler.
  AssertHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

}  // namespace platform
