#pragma once
// The one way model code speaks to the user: a modal message with a caption and buttons.
// Programs install a Qt message box sink; tests install a recording, scripted sink.
#include <string>
#include <string_view>

namespace platform {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };
enum class Icon { None, Information, Warning, Error, Question };

struct Message {
  std::string text;
  std::string caption;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
};

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual Answer Show(const Message& message) = 0;
};

// The answer a sink gives when nothing decides otherwise: the first button.
Answer DefaultAnswer(Buttons buttons);

// Shows a message through the installed sink. With no sink installed the message is
// written to standard error and the default answer is returned.
Answer ShowMessage(std::string_view text, std::string_view caption = "Alert",
                   Buttons buttons = Buttons::Ok, Icon icon = Icon::None);

// Installs a sink (nullptr restores the standard-error one); returns the previous sink.
MessageSink* SetMessageSink(MessageSink* sink);
MessageSink* GetMessageSink();

// Shorthands for the common forms.
inline void Alert(std::string_view text) { ShowMessage(text, "Alert"); }
inline void Warning(std::string_view text) {
  ShowMessage(text, "Warning", Buttons::Ok, Icon::Warning);
}
inline void Error(std::string_view text) { ShowMessage(text, "Error", Buttons::Ok, Icon::Error); }
inline bool Confirm(std::string_view text, std::string_view caption = "Confirm") {
  return ShowMessage(text, caption, Buttons::YesNo, Icon::Question) == Answer::Yes;
}
// The plain Yes/No question of the stores and deletions: caption "Alert", no icon; true on Yes.
inline bool AskYesNo(std::string_view text) {
  return ShowMessage(text, "Alert", Buttons::YesNo) == Answer::Yes;
}

}  // namespace platform
