#pragma once
// The idle-update tick of a document-hosting control: on every tick of its timer each widget
// below the control receives an IdleUpdateEvent, so that frames and views bring their command
// states up to date.
#include <QEvent>

class QWidget;

namespace platform::automation {

class IdleUpdateEvent : public QEvent {
 public:
  // The framework's idle-update message number, 0x0363, and the tick's period.
  static constexpr int kTimerId = 867;
  static constexpr int kTickMilliseconds = 300;
  static QEvent::Type EventType();
  IdleUpdateEvent() : QEvent(EventType()) {}
};

// One tick: an IdleUpdateEvent sent to every widget below root.
void SendIdleUpdates(QWidget& root);

}  // namespace platform::automation
