#include "platform/automation/WidgetControl.h"

namespace platform::automation {

WidgetControl::~WidgetControl() { delete widget_.data(); }

void WidgetControl::SetWidget(QWidget* window) {
  if (widget_ == window) return;
  delete widget_.data();
  widget_ = window;
}

}  // namespace platform::automation
