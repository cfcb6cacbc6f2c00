#pragma once
// What the instrument views ask of the application: the edit shortcuts of the main window
// taken away while an entry's edit has the focus, the hint balloon of the "?" buttons, the
// application's list of instrument frames, the main window's Pause and the help topics. The application sets these at start-up; unset,
// each does nothing (tests set their own).
#include <QString>
#include <cstdint>
#include <functional>

class QAbstractButton;
class QWidget;

namespace zantrax {

namespace charts {
class CChart;
class CChartSeriesQt;
}  // namespace charts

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
  // Opens a new graph window with copies of the chart's two curves (the application's
  // CopyChartToGraphDocument).
  std::function<void(charts::CChart& chart, charts::CChartSeriesQt& first,
                     charts::CChartSeriesQt& second)>
      copyChartToGraphDocument;
  // The main window's Pause command: the running simulation pauses.
  std::function<void()> pauseRun;
  // The help topic of the context number.
  std::function<void(std::uint32_t context)> showHelpContext;
};

// The hint balloon beside the control, through the application; nothing without one.
void ShowControlHint(const QString& text, QWidget* control);
// Each click of the button shows the text (UTF-8, kept by the caller) in the hint balloon
// beside it.
void ShowHintOnClick(QAbstractButton* button, const char* text);
// The main window's Pause, through the application; nothing without one.
void PauseRunningSimulation();
// The help topic of the context number, through the application; nothing without one.
void ShowHelpTopic(std::uint32_t context);

}  // namespace zantrax
