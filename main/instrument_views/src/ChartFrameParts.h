#pragma once
// What the oscilloscope's and the transient signal recorder's frames build and do alike: their
// tool buttons and scrolled pages, the four caliper tools of their charts, the time calipers'
// read-out, the deferred replot, the trace boxes' changes, the probe buttons, and the series
// handed back to the model's kept signals. Main thread only.
#include <QScrollArea>
#include <functional>
#include <initializer_list>
#include <memory>

class QComboBox;
class QEvent;
class QLabel;
class QObject;
class QToolButton;
class QWidget;

namespace zantrax {

namespace charts {
class CChart;
class CChartSeriesQt;
class CCursorTool;
}  // namespace charts
class CCircuitProject;
class InstrumentFrame;
class TTwoTraceInstrument;

namespace chart_frames {

QToolButton* ToolButton(QWidget* parent, const char* name, const char* text,
                        const char* hint = nullptr, bool checkable = false);
// The page at its own size in a frameless scroll area.
QScrollArea* Scrolled(QWidget* page);

// A trace page's node list; the frame filters its events (entering it rebuilds the nets).
QComboBox* NodeList(QWidget* page, const char* name, QObject* filter);
// The checkable probe button of a trace's terminal.
QToolButton* ProbeButton(QWidget* page, const char* name);
// A trace's colour box (trace_colors), with the custom item when asked for.
QComboBox* ColorBox(QWidget* page, const char* name, bool withCustom);
// A trace's line widths, 1 to `widths`.
QComboBox* WidthList(QWidget* page, const char* name, int widths);

// The chart's calipers, owned in `owned`: top and bottom (the Y calipers) blue, left and
// right (the X calipers) red, `penWidth` pixels, dragged with the mouse, hidden. A drag calls
// `onChange` with true for a Y caliper.
struct Calipers {
  charts::CCursorTool*& top;
  charts::CCursorTool*& bottom;
  charts::CCursorTool*& left;
  charts::CCursorTool*& right;
};
void MakeCalipers(charts::CChart* chart, std::unique_ptr<charts::CCursorTool> (&owned)[4],
                  Calipers calipers, int penWidth, std::function<void(bool y)> onChange);

// The time between the X calipers, or its frequency (none for no positive time).
void ShowTimeCaliperReadout(QLabel* label, double between, bool time);

// The chart replotted once the events in hand are done; `pending` joins the requests made
// before it.
void ReplotSoon(QObject* owner, charts::CChart* chart, bool& pending);

// A trace's show box: the series shows or hides; the model, when given, takes it.
void ShowBoxChanged(bool on, int trace, charts::CChartSeriesQt* series,
                    TTwoTraceInstrument* model);
// A trace's colour box: the colour chosen (the custom item asks) goes to the series and, when
// given, the model.
void ColorBoxChanged(QComboBox* box, int trace, charts::CChartSeriesQt* series,
                     TTwoTraceInstrument* model, QWidget* dialogParent);

// A probe button pressed for a trace's terminal: the nets rebuilt and the frame's lists filled,
// then the schematic probes for the model; without a model or project the button goes up.
void ProbeClicked(QToolButton* button, InstrumentFrame& frame, TTwoTraceInstrument* model,
                  CCircuitProject* project, int trace, int terminal);
void ReleaseButtons(std::initializer_list<QToolButton*> buttons);
// Focus entering one of the node lists: the project's nets rebuilt and the frame's lists
// filled.
void RefreshNodeListsOnFocus(QObject* watched, QEvent* event,
                             std::initializer_list<const QComboBox*> lists,
                             InstrumentFrame& frame, CCircuitProject* project);

// Both series take arrays of their own again, so that copying them into the model's signals
// (which they may share arrays with) reads what they show.
void UnshareSeries(charts::CChartSeriesQt* series1, charts::CChartSeriesQt* series2);
// The series into the model's kept signals, trace 2 first: the time signal both share ends
// with trace 1's times.
void KeepSeries(TTwoTraceInstrument& model, charts::CChartSeriesQt* series1,
                charts::CChartSeriesQt* series2);

}  // namespace chart_frames
}  // namespace zantrax
