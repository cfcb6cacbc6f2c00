#pragma once
// The caption of the tab that holds a window, found up its parents; empty outside tabs.
#include <QTabWidget>
#include <QWidget>

#include <string>

namespace zxtest {

inline std::string TabCaptionOf(QWidget* window) {
  for (QWidget* w = window; w; w = w->parentWidget())
    for (QWidget* up = w->parentWidget(); up; up = up->parentWidget())
      if (auto* tabs = qobject_cast<QTabWidget*>(up); tabs && tabs->indexOf(w) >= 0)
        return tabs->tabText(tabs->indexOf(w)).toStdString();
  return {};
}

}  // namespace zxtest
