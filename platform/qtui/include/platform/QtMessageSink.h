#pragma once
// The programs' message sink: a modal QMessageBox with the given caption and buttons.
#include "platform/Messages.h"

class QWidget;

namespace platform {

class QtMessageSink final : public MessageSink {
 public:
  explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
  Answer Show(const Message& message) override;
  void setParent(QWidget* parent) { parent_ = parent; }

 private:
  QWidget* parent_;
};

}  // namespace platform
