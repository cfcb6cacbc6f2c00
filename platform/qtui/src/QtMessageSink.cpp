#include "platform/QtMessageSink.h"

#include <QCoreApplication>
#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

QMessageBox::StandardButtons ToQt(Buttons b) {
  switch (b) {
    case Buttons::Ok:
      return QMessageBox::Ok;
    case Buttons::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case Buttons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::RetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
    case Buttons::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(Icon i) {
  switch (i) {
    case Icon::None:
      return QMessageBox::NoIcon;
    case Icon::Information:
      return QMessageBox::Information;
    case Icon::Warning:
      return QMessageBox::Warning;
    case Icon::Error:
      return QMessageBox::Critical;
    case Icon::Question:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

Answer FromQt(int button, Buttons asked) {
  switch (button) {
    case QMessageBox::Ok:
      return Answer::Ok;
    case QMessageBox::Cancel:
      return Answer::Cancel;
    case QMessageBox::Yes:
      return Answer::Yes;
    case QMessageBox::No:
      return Answer::No;
    case QMessageBox::Retry:
      return Answer::Retry;
    case QMessageBox::Abort:
      return Answer::Abort;
    case QMessageBox::Ignore:
      return Answer::Ignore;
    default:
      break;
  }
  // Closed with Escape or the window button.
  switch (asked) {
    case Buttons::Ok:
      return Answer::Ok;
    case Buttons::YesNo:
      return Answer::No;
    case Buttons::AbortRetryIgnore:
      return Answer::Abort;
    default:
      return Answer::Cancel;
  }
}

// The schematic control titles its messages with its module name, which means nothing to a
// user: those boxes carry the hosting program's name instead.
QString ShownCaption(const std::string& caption) {
  if (caption == "skemora_test" && !QCoreApplication::applicationName().isEmpty())
    return QCoreApplication::applicationName();
  return QString::fromStdString(caption);
}

}  // namespace

Answer QtMessageSink::Show(const Message& message) {
  // Over the modal window that asks, when there is one: a box over the program's window alone
  // would bring that window up over the asking dialog and leave the dialog hidden behind it.
  QWidget* over = QApplication::activeModalWidget();
  if (!over) over = parent_;
  QMessageBox box(ToQt(message.icon), ShownCaption(message.caption),
                  QString::fromStdString(message.text), ToQt(message.buttons), over);
  return FromQt(box.exec(), message.buttons);
}

}  // namespace platform
