#pragma once
// Clicks on the graph options editor's controls as a user makes them: the pages holding the
// control brought to the front first; and the controls a page shows only in part.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <string>
#include <vector>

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

// Every control under root, its pages brought to the front one by one, that a user sees only in
// part: cut off by any widget between it and shown (the part of the window it is shown in).
// Across a scrolled page's width nothing may be cut off; down it, the page scrolls to it.
inline std::vector<std::string> CutOffControls(QWidget* root, QWidget* shown) {
  auto isControl = [](const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QLabel*>(w) ||
           qobject_cast<const QTabBar*>(w);
  };
  std::vector<std::string> cut;
  for (QWidget* control : root->findChildren<QWidget*>()) {
    if (!isControl(control)) continue;
    bool part = false;  // a piece of a composite control (a spin box's text, a tab bar's arrow)
    for (QWidget* w = control->parentWidget(); w && w != root; w = w->parentWidget())
      part = part || isControl(w);
    if (part) continue;
    RevealEditorControl(control);
    QApplication::processEvents();
    if (!control->isVisible()) continue;
    QString where = control->objectName();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
      where += " \"" + button->text() + "\"";
    if (auto* label = qobject_cast<QLabel*>(control)) where += " \"" + label->text() + "\"";
    // The control's box in each widget on the way up; a scrolled page shows it once scrolled to.
    QRect r = control->geometry();
    for (QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
      auto* area = qobject_cast<QScrollArea*>(w->parentWidget());
      const bool scrolls = area && area->viewport() == w;
      const bool across = r.left() >= 0 && r.right() < w->width();
      const bool down = scrolls || (r.top() >= 0 && r.bottom() < w->height());
      if (!across || !down) {
        cut.push_back(QString("%1 (%2,%3 %4x%5) outside %6 %7 (%8x%9)")
                          .arg(where)
                          .arg(r.x())
                          .arg(r.y())
                          .arg(r.width())
                          .arg(r.height())
                          .arg(w->metaObject()->className(), w->objectName())
                          .arg(w->width())
                          .arg(w->height())
                          .toStdString());
        break;
      }
      if (w == shown) break;
      if (scrolls) r.moveTop(std::clamp(r.top(), 0, std::max(0, w->height() - r.height())));
      r.translate(w->pos());
    }
  }
  return cut;
}

}  // namespace zxtest
