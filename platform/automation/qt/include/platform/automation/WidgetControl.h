#pragma once
// A control whose window is a QWidget: the base of the controls a library serves.
#include <QPointer>
#include <QWidget>

#include "platform/automation/Module.h"

namespace platform::automation {

class WidgetControl : public ControlBase {
 public:
  ~WidgetControl() override;
  QWidget* widget() override { return widget_; }

 protected:
  // The control takes the window (which should have no parent yet) and deletes it with
  // itself; when the host's parent window deletes it first, widget() answers null.
  void SetWidget(QWidget* window);

 private:
  QPointer<QWidget> widget_;
};

}  // namespace platform::automation
