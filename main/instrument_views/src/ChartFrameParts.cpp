/*
 * Builds and wires the widgets and chart tools that two instrument frames have in common. It holds
 * no state of its own: series, model, caliper slots and pending flag all come in from the caller.
 * Makers return Qt widgets, change handlers pass a choice to the series and then to the model if
 * there is one, and both ways into the node lists, probe press and focus, go through the project's
 * nets before the frame refills its lists.
 */
#include "ChartFrameParts.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>

#include "TraceColors.h"
#include "ViewParts.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/core/Formats1.h"
#include "zantrax/instrument_views/InstrumentFrameBase.h"
#include "zantrax/instruments/TwoTraceInstrument.h"
#include "zantrax/projects/CircuitProject.h"
#include "zantrax/results/signals.h"

namespace zantrax::chart_frames {

using namespace charts;

QToolButton* ToolButton(QWidget* parent, const char* name, const char* text, const char* hint,
                        bool checkable) {
  return MakeToolButton(parent, name, text, {.hint = hint, .checkable = checkable});
}

QScrollArea* Scrolled(QWidget* page) {
  auto* area = new QScrollArea;
  // The scroll area takes ownership of the page here; the area itself has no parent until the
  // caller places it.
  area->setWidget(page);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  return area;
}

QComboBox* NodeList(QWidget* page, const char* name, QObject* filter) {
  auto* box = new QComboBox(page);
  box->setObjectName(name);
  box->setToolTip("Select node from drop-down list");
  box->installEventFilter(filter);
  return box;
}

QToolButton* ProbeButton(QWidget* page, const char* name) {
  return ToolButton(page, name, "Probe", "Press, then click a node of the schematic", true);
}

QComboBox* ColorBox(QWidget* page, const char* name, bool withCustom) {
  auto* box = new QComboBox(page);
  box->setObjectName(name);
  box->setToolTip("Choose color from drop-down list");
  trace_colors::Fill(box, withCustom);
  return box;
}

QComboBox* WidthList(QWidget* page, const char* name, int widths) {
  auto* box = new QComboBox(page);
  box->setObjectName(name);
  // The item index is the width minus one: with `widths` 3 the items "1", "2", "3" sit at indexes
  // 0 to 2.
  for (int w = 1; w <= widths; ++w) box->addItem(QString::number(w));
  box->setToolTip("Chose plot line thickness from drop-down list");
  return box;
}

void MakeCalipers(CChart* chart, std::unique_ptr<CCursorTool> (&owned)[4], Calipers calipers,
                  int penWidth, std::function<void(bool y)> onChange) {
  // Each row holds a reference to the caller's pointer, so assigning `t.tool` below fills the
  // caller's own variable although the table is const.
  const struct {
    CCursorTool*& tool;
    CCursorTool::Style style;
    QColor color;
  } tools[] = {{calipers.top, CCursorTool::Style::Horizontal, Qt::blue},
               {calipers.bottom, CCursorTool::Style::Horizontal, Qt::blue},
               {calipers.left, CCursorTool::Style::Vertical, Qt::red},
               {calipers.right, CCursorTool::Style::Vertical, Qt::red}};
  int i = 0;
  for (const auto& t : tools) {
    // Ownership stays in `owned`, in the order top, bottom, left, right; the caller's pointers are
    // plain views and dangle once the slots are reset.
    owned[i] = std::make_unique<CCursorTool>();
    t.tool = owned[i++].get();
    t.tool->style = t.style;
    t.tool->pen = ChartPen{t.color, penWidth, PenStyle::Solid, true};
    t.tool->draggable = true;
    t.tool->active = false;
    t.tool->SetParentChart(chart);
    const bool y = t.style == CCursorTool::Style::Horizontal;
    t.tool->onChange = [onChange, y](CCursorTool&, double, double) { onChange(y); };
  }
}

void ShowTimeCaliperReadout(QLabel* label, double between, bool time) {
  // In frequency mode 0.002 s shows as 500 Hz. A zero or negative time leaves the label's text as
  // it was, which also avoids a division by zero.
  if (time)
    label->setText(QString::fromStdString(FormatSeconds(between)));
  else if (between > 0)
    label->setText(QString::fromStdString(FormatHertz(1 / between)));
}

// `pending` is captured by reference and `chart` by pointer, so both must live as long as `owner`,
// whose destruction cancels the queued call.
void ReplotSoon(QObject* owner, CChart* chart, bool& pending) {
  if (pending) return;
  pending = true;
  QTimer::singleShot(0, owner, [chart, &pending] {
    // Cleared before the replot, so a request made while it runs queues a further one.
    pending = false;
    chart->Replot();
  });
}

void ShowBoxChanged(bool on, int trace, CChartSeriesQt* series, TTwoTraceInstrument* model) {
  series->SetActive(on);
  if (model) (trace == 1 ? model->ShowTrace1 : model->ShowTrace2) = on;
}

void ColorBoxChanged(QComboBox* box, int trace, CChartSeriesQt* series,
                     TTwoTraceInstrument* model, QWidget* dialogParent) {
  const int bgr = trace_colors::Chosen(box, static_cast<int>(series->GetColor()), dialogParent);
  series->SetColor(static_cast<CChartSeries::Color>(bgr));
  if (model) (trace == 1 ? model->Trace1Color : model->Trace2Color) = bgr;
}

void ProbeClicked(QToolButton* button, InstrumentFrame& frame, TTwoTraceInstrument* model,
                  CCircuitProject* project, int trace, int terminal) {
  if (!model || !project) {
    button->setChecked(false);
    return;
  }
  (void)project->FindDuplicateNetNames();
  frame.FillNodeLists();
  if (ProbeFromSchematic(*project, *model, button)) {
    // A probe that does not start leaves the model's earlier trace and terminal in place.
    model->m_probeTrace = trace;
    model->m_probeTerminal = terminal;
  }
}

void ReleaseButtons(std::initializer_list<QToolButton*> buttons) {
  for (QToolButton* b : buttons) b->setChecked(false);
}

void RefreshNodeListsOnFocus(QObject* watched, QEvent* event,
                             std::initializer_list<const QComboBox*> lists,
                             InstrumentFrame& frame, CCircuitProject* project) {
  if (event->type() != QEvent::FocusIn || !project) return;
  for (const QComboBox* list : lists)
    if (watched == list) {
      (void)project->FindDuplicateNetNames();
      frame.FillNodeLists();
      return;
    }
}

// Writing point 0 back with its own values leaves the curve unchanged but gives the series
// separate arrays. An empty series has no point 0 and is left alone.
void UnshareSeries(CChartSeriesQt* series1, CChartSeriesQt* series2) {
  for (CChartSeriesQt* s : {series1, series2})
    if (s->SharesData() && s->Count() > 0) s->SetXY(0, s->XValue(0), s->YValue(0));
}

void KeepSeries(TTwoTraceInstrument& model, CChartSeriesQt* series1, CChartSeriesQt* series2) {
  model.m_trace2Signal->CopyFromSeries(series2);
  model.m_trace1Signal->CopyFromSeries(series1);
}

}  // namespace zantrax::chart_frames
