/*
 * Sends each message through one global sink pointer that is never null: it starts at the
 * standard-error sink, and SetMessageSink puts that one back when given nullptr.
 */
#include "platform/Messages.h"

#include <cstdio>

namespace platform {
namespace {

class StderrSink final : public MessageSink {
 public:
  Answer Show(const Message& m) override {
    std::fprintf(stderr, "[%s] %s\n", m.caption.c_str(), m.text.c_str());
    return DefaultAnswer(m.buttons);
  }
};

StderrSink g_stderrSink;
MessageSink* g_sink = &g_stderrSink;

}  // namespace

Answer DefaultAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
      return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
      return Answer::Yes;
    case Buttons::RetryCancel:
      return Answer::Retry;
    case Buttons::AbortRetryIgnore:
      return Answer::Abort;
  }
  return Answer::Ok;
}

Answer ShowMessage(std::string_view text, std::string_view caption, Buttons buttons, Icon icon) {
  Message m{std::string(text), std::string(caption), buttons, icon};
  return g_sink->Show(m);
}

MessageSink* SetMessageSink(MessageSink* sink) {
  // The built-in sink is reported as nullptr, and handing that back restores it; GetMessageSink
  // returns its real address instead.
  MessageSink* previous = g_sink == &g_stderrSink ? nullptr : g_sink;
  // Only the pointer is kept, so the caller's sink must outlive its installation.
  g_sink = sink ? sink : &g_stderrSink;
  return previous;
}

MessageSink* GetMessageSink() { return g_sink; }

}  // namespace platform
