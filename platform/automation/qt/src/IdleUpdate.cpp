/*
 * Delivers the idle event synchronously to the widgets at any depth below a root; the root itself
 * receives none.
 */
#include "platform/automation/IdleUpdate.h"

#include <QCoreApplication>
#include <QList>
#include <QWidget>

namespace platform::automation {

QEvent::Type IdleUpdateEvent::EventType() {
  // Registered on the first call; Qt picks another free number when the hinted one is taken.
  static const auto type =
      static_cast<QEvent::Type>(QEvent::registerEventType(QEvent::User + 0x363));
  return type;
}

void SendIdleUpdates(QWidget& root) {
  const QList<QWidget*> below = root.findChildren<QWidget*>();
  for (QWidget* widget : below) {
    IdleUpdateEvent update;
    QCoreApplication::sendEvent(widget, &update);
  }
}

}  // namespace platform::automation
