// The wizard pages' screen tests share this fixture: the main window on the X display, the
// screen grabbed once the widgets show what the window draws there, and the side panel's area.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "MainFormUnit.h"
#include "ScreenGrab.h"
#include "platform/TestSupport.h"

namespace zxtest {

class WizardPagesOnScreen : public MainWindowOnScreen {
 protected:
  explicit WizardPagesOnScreen(QSize size) : MainWindowOnScreen(size) {}
  void SetUp() override {
    MainWindowOnScreen::SetUp();
    if (Stopped()) return;
    platform::testing::Messages().Clear();
  }
  // What the window draws where the widget is: the widget over its ancestors' backgrounds, as
  // the screen shows it (a widget drawn alone has the palette's window colour behind it, where
  // the side panel's sheet is lighter).
  static QImage DrawnInWindow(QWidget* w) {
    QWidget* top = w->window();
    return top->grab(QRect(w->mapTo(top, QPoint(0, 0)), w->size()))
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  }
  // The screen grabbed once the widgets show what the window draws there (tried again for two
  // seconds at most, as a paint may still be on its way), kept under the name.
  QPixmap Grab(const std::vector<QWidget*>& widgets, const std::string& name) {
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    QTest::qWait(300);
    QScreen* screen = form->screen();
    const auto asDrawn = [&](const QPixmap& g) {
      for (QWidget* w : widgets)
        if (AreaOf(g, w, screen) != DrawnInWindow(w)) return false;
      return true;
    };
    QPixmap grab = screen->grabWindow(0);
    for (int tries = 0; tries < 20 && !grab.isNull() && !asDrawn(grab); ++tries) {
      QTest::qWait(100);
      grab = screen->grabWindow(0);
    }
    const std::filesystem::path png = ScreenFolder() / name;
    EXPECT_TRUE(grab.save(QString::fromStdString(png.string()), "PNG")) << png;
    std::cout << "screen grab: " << png.string() << "\n";
    for (QWidget* w : widgets) {
      const QImage onScreen = AreaOf(grab, w, screen);
      EXPECT_TRUE(onScreen == DrawnInWindow(w))
          << w->objectName().toStdString() << " differs; see " << png;
      EXPECT_GT(ColourCount(onScreen), 1) << w->objectName().toStdString();
    }
    return grab;
  }
  // The widget shows within the side panel's area on screen.
  void ExpectWithinSidePanel(QWidget* w) {
    ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
    const QRect panel(form->PageControlTabSheet->mapToGlobal(QPoint(0, 0)),
                      form->PageControlTabSheet->size());
    const QRect area(w->mapToGlobal(QPoint(0, 0)), w->size());
    EXPECT_TRUE(panel.contains(area)) << w->objectName().toStdString();
  }
};

}  // namespace zxtest
