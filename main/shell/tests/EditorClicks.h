#pragma once
// Clicks on the graph options editor's controls as a user makes them: the pages holding the
// control brought to the front first.
#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace zxtest {

// The editor's pages holding the control brought to the front, as a user opens them.
inline void RevealEditorControl(QWidget* control) {
  for (QWidget* w = control; w && w->parentWidget(); w = w->parentWidget())
    if (auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget()->parentWidget()))
      if (tabs->indexOf(w) >= 0) tabs->setCurrentWidget(w);
}

// A click on an editor's button, its pages brought to the front first.
inline void ClickEditorControl(QAbstractButton* button) {
  RevealEditorControl(button);
  // A check box or radio button takes clicks on its mark and caption only.
  const bool marked = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
  QTest::mouseClick(button, Qt::LeftButton, {},
                    marked ? QPoint(6, button->height() / 2) : button->rect().center());
}

}  // namespace zxtest
