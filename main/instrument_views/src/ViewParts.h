#pragma once
// The small pieces every instrument view builds alike: a model's text as a widget shows it and
// the tool buttons in their few looks. Main thread only.
#include <QString>
#include <QToolButton>
#include <string_view>

namespace zantrax {

// The model's texts are UTF-8.
inline QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// How a tool button looks and behaves beyond its name and caption.
struct ToolButtonLook {
  const char* hint = nullptr;  // its tooltip, none when null
  bool checkable = false;
  bool takesFocus = true;  // false: a click leaves the focus where it was
  bool autoRaise = false;
};

inline QToolButton* MakeToolButton(QWidget* parent, const char* name, const char* caption,
                                   const ToolButtonLook& look = {}) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(QString::fromUtf8(caption));
  if (look.hint) b->setToolTip(QString::fromUtf8(look.hint));
  if (look.checkable) b->setCheckable(true);
  if (!look.takesFocus) b->setFocusPolicy(Qt::NoFocus);
  if (look.autoRaise) b->setAutoRaise(true);
  return b;
}

inline constexpr const char* kQuickHelpHint = "Press for quick help";

// The instrument frames' tool button: a click on it leaves the focus in the frame's entry.
inline QToolButton* FrameButton(QWidget* parent, const char* name, const char* caption,
                                const char* hint = nullptr) {
  return MakeToolButton(parent, name, caption, {.hint = hint, .takesFocus = false});
}

}  // namespace zantrax
