#pragma once
// For the model dialog tests: the real "Edit Text Field" form with names answered by a script,
// and a dialog made active so that focus changes reach it.
#include <QTest>
#include <QWidget>

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "skemora/ModelDialogWidgets.h"
#include "skemora/ModelDialogs.h"

namespace skemora::modeltest {

class TextFieldAndNames final : public ModelDialogs {
 public:
  TextFieldAndNames() { previous_ = SetModelDialogs(this); }
  ~TextFieldAndNames() override { SetModelDialogs(previous_); }
  std::optional<int> AskConflict(int, const std::string&) override { return std::nullopt; }
  std::optional<std::string> AskName(int, const std::string&) override {
    if (names.empty()) throw std::runtime_error("model name asked past its script");
    std::optional<std::string> answer = names.front();
    names.pop_front();
    return answer;
  }
  std::optional<std::string> EditText(const std::string& text) override {
    return form_.EditText(text);
  }
  std::deque<std::optional<std::string>> names;

 private:
  QtModelDialogs form_;
  ModelDialogs* previous_ = nullptr;
};

// Shown and active: the widget's focus changes send their events.
inline bool Activate(QWidget& widget) {
  widget.show();
  widget.activateWindow();
  return QTest::qWaitForWindowActive(&widget);
}

}  // namespace skemora::modeltest
