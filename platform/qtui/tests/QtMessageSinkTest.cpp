#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include "platform/QtMessageSink.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "platform_qtui_tests";
  static char* argv[] = {name, nullptr};
  // Left alive at exit: destroyed after Qt's own statics once a widget was shown, it crashes.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Presses the button with the given role-text on the next message box that opens, and
// remembers its caption and text.
struct BoxSeen {
  QString caption, text;
  QStringList buttons;
};

void PressWhenShown(QMessageBox::StandardButton which, BoxSeen* seen) {
  QTimer::singleShot(0, [which, seen] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(w);
      if (!box || !box->isVisible()) continue;
      seen->caption = box->windowTitle();
      seen->text = box->text();
      for (QAbstractButton* b : box->buttons()) seen->buttons << b->text();
      box->button(which)->click();
      return;
    }
  });
}

TEST(QtMessageSink, ShowsCaptionTextAndButtonsAndReturnsPressed) {
  App();
  platform::QtMessageSink sink;
  BoxSeen seen;
  PressWhenShown(QMessageBox::No, &seen);
  auto answer = sink.Show({"Save changes to Circuit?", "Confirm", platform::Buttons::YesNoCancel,
                           platform::Icon::Question});
  EXPECT_EQ(answer, platform::Answer::No);
  EXPECT_EQ(seen.caption, "Confirm");
  EXPECT_EQ(seen.text, "Save changes to Circuit?");
  EXPECT_EQ(seen.buttons.size(), 3);
}

TEST(QtMessageSink, OkBox) {
  App();
  platform::QtMessageSink sink;
  BoxSeen seen;
  PressWhenShown(QMessageBox::Ok, &seen);
  EXPECT_EQ(sink.Show({"Done", "Alert", platform::Buttons::Ok, platform::Icon::None}),
            platform::Answer::Ok);
  EXPECT_EQ(seen.caption, "Alert");
}

TEST(QtMessageSink, TheControlsModuleNameGivesWayToTheProgramsName) {
  App();
  const QString before = QCoreApplication::applicationName();
  QCoreApplication::setApplicationName("Zantrax A/D");
  platform::QtMessageSink sink;
  BoxSeen seen;
  PressWhenShown(QMessageBox::Ok, &seen);
  sink.Show({"The circuit has no ground.", "skemora_test", platform::Buttons::Ok,
             platform::Icon::Warning});
  QCoreApplication::setApplicationName(before);
  EXPECT_EQ(seen.caption, "Zantrax A/D");
  EXPECT_EQ(seen.text, "The circuit has no ground.");
}

// A message asked while a modal dialog is up stands over that dialog, not over the program's
// window (which the window manager would then raise over the dialog).
TEST(QtMessageSink, AMessageAskedFromAModalDialogStandsOverIt) {
  App();
  QWidget program;
  program.show();
  QDialog asking(&program);
  asking.setWindowTitle("Edit Part");
  asking.open();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::activeModalWidget(), &asking);
  platform::QtMessageSink sink(&program);
  QWidget* over = nullptr;
  QTimer::singleShot(0, [&over] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        over = box->parentWidget();
        box->button(QMessageBox::Yes)->click();
        return;
      }
  });
  EXPECT_EQ(sink.Show({"This operation will first close this dialog.", "Confirm",
                       platform::Buttons::YesNo, platform::Icon::Question}),
            platform::Answer::Yes);
  EXPECT_EQ(over, &asking);

  // With no modal window up, the box stands over the program's window.
  asking.close();
  QApplication::processEvents();
  QTimer::singleShot(0, [&over] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        over = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
        return;
      }
  });
  sink.Show({"Done", "Alert", platform::Buttons::Ok, platform::Icon::None});
  EXPECT_EQ(over, &program);
}

}  // namespace
