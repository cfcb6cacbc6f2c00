#pragma once
// A control whose window is a QWidget: the base of the controls a library serves.
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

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

// The "Properties" verb of a control: its property page in a modal dialog titled
// "<type name> Properties" with OK, Cancel and Apply; apply runs for OK (a false answer keeps
// the dialog open) and for Apply. True when it was left with OK. The page stays its owner's.
bool RunPropertyPage(QWidget* parent, const std::string& typeName, QWidget* page,
                     const std::function<bool()>& apply);

}  // namespace platform::automation
