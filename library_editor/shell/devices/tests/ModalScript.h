#pragma once
// The modal windows of a command answered in turn as a user answers them: the program's real
// message boxes (the QMessageBox sink installed while the script lives) and its dialogs, each
// recorded ("text" of a box, "[title]" of a dialog) and worked by the next step with clicks on
// its buttons. A window no step is left for is recorded, marked "unexpected", and closed.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "platform/Messages.h"
#include "platform/QtMessageSink.h"

namespace kettrin_test {

class ModalScript {
 public:
  using Step = std::function<void(QWidget&)>;

  explicit ModalScript(std::vector<Step> steps) : steps_(std::move(steps)) {
    previous_ = platform::SetMessageSink(&sink_);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(20);
  }
  ~ModalScript() { platform::SetMessageSink(previous_); }
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // What came up, in order.
  std::vector<std::string> seen;
  bool AllStepsTaken() const { return next_ == steps_.size(); }

 private:
  void Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || modal == last_.data()) return;
    last_ = modal;
    auto* box = qobject_cast<QMessageBox*>(modal);
    seen.push_back(box ? box->text().toStdString() : "[" + modal->windowTitle().toStdString() + "]");
    if (next_ < steps_.size()) {
      steps_[next_++](*modal);
      return;
    }
    seen.back() += " (unexpected)";
    modal->close();
  }

  std::vector<Step> steps_;
  std::size_t next_ = 0;
  QPointer<QWidget> last_;
  QTimer timer_;
  platform::QtMessageSink sink_;
  platform::MessageSink* previous_ = nullptr;
};

// A message box's button clicked.
inline ModalScript::Step Press(QMessageBox::StandardButton which) {
  return [which](QWidget& w) {
    auto* box = qobject_cast<QMessageBox*>(&w);
    QAbstractButton* button = box ? box->button(which) : nullptr;
    if (!button) {
      ADD_FAILURE() << "no such button in " << (box ? box->text() : w.windowTitle()).toStdString();
      w.close();
      return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
  };
}
inline ModalScript::Step Yes() { return Press(QMessageBox::Yes); }
inline ModalScript::Step No() { return Press(QMessageBox::No); }
inline ModalScript::Step Ok() { return Press(QMessageBox::Ok); }

// A dialog's push button of that text ("OK", "Cancel") clicked.
inline ModalScript::Step Button(const QString& text) {
  return [text](QWidget& w) {
    for (QPushButton* b : w.findChildren<QPushButton*>())
      if (b->text() == text && b->isVisible()) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    ADD_FAILURE() << "no button " << text.toStdString() << " in " << w.windowTitle().toStdString();
    w.close();
  };
}

// "Defaults for New Simulation Models" filled as typed and confirmed.
inline ModalScript::Step Defaults(const QString& category, const QString& description,
                                  const QString& keywords, const QString& manufacturer) {
  return [=](QWidget& w) {
    auto typeInto = [&w](int id, const QString& text) {
      QWidget* control = w.findChild<QWidget*>(QString::number(id));
      ASSERT_NE(control, nullptr) << id;
      if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
      } else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) {
        edit->selectAll();
        QTest::keyClicks(edit, text);
      } else if (auto* line = qobject_cast<QLineEdit*>(control)) {
        line->selectAll();
        QTest::keyClicks(line, text);
      }
    };
    typeInto(1016, category);
    typeInto(1035, description);
    typeInto(1034, keywords);
    typeInto(1036, manufacturer);
    auto* ok = w.findChild<QPushButton*>("1");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
  };
}

}  // namespace kettrin_test
