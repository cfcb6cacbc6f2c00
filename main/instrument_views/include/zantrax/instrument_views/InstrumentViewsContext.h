#pragma once
// What the instrument views ask of the application: the edit shortcuts of the main window
// taken away while an entry's edit has the focus, the hint balloon of the "?" buttons, and the
// application's list of instrument frames. The application sets these at start-up; unset,
// each does nothing (tests set their own).
#include <QString>
#include <functional>

class QWidget;

namespace zantrax {

struct InstrumentViewsContext {
  static InstrumentViewsContext& Get();
  void Reset() { *this = InstrumentViewsContext(); }

  // The main window's Cut, Copy, Paste, Delete and Repeat Place Device lose their shortcuts,
  // and get them back.
  std::function<void()> clearEditShortcuts;
  std::function<void()> restoreEditShortcuts;
  // Shows the text in the main window's hint balloon beside the control.
  std::function<void(const QString& text, QWidget* control)> showControlHint;
  // A new instrument frame joins the application's list of frames.
  std::function<void(QWidget* frame)> addInstrumentFrame;
};

// The hint balloon beside the control, through the application; nothing without one.
void ShowControlHint(const QString& text, QWidget* control);

}  // namespace zantrax
