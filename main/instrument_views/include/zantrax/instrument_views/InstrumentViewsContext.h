#pragma once
// What the instrument views ask of the application: the edit shortcuts of the main window
// taken away while an entry's edit has the focus, the hint balloon of the "?" buttons, and the
// application's list of instrument frames. The application sets these at start-up; unset,
// each does nothing (tests set their own).
#include <QString>
#include <functional>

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
};

// The hint balloon beside the control, through the application; nothing without one.
void ShowControlHint(const QString& text, QWidget* control);

}  // namespace zantrax
