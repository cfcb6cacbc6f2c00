// The mouse side of the graph window: value read-outs, delta lines, the caliper cursors, the
// follow cursor, panning of logarithmic axes, annotations and the nearest-point read-outs of
// Smith and polar charts.
#include <QFrame>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Text.h"
#include "zantrax/charts/Chart.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ValueFormats.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

using charts::CAnnotationTool;
using charts::CChart;
using charts::CChartAxis;
using charts::CChartSeriesQt;
using charts::CCursorTool;

namespace {

// May be null, so callers test the result before use.
GraphApplication* Application() { return GraphsUiContext::Get().app; }

// Reports the state of a main window button by name. Without an application each button counts as
// up.
bool ButtonDown(std::string_view name) {
  GraphApplication* app = Application();
  return app && app->ButtonDown(name);
}

bool IsSmithOrPolar(const CChartSeriesQt* series) { return series && series->IsRound(); }

// clSkyBlue.
const QColor kSkyBlue(166, 202, 240);

}  // namespace

QString GraphWindow::ValueText(double value) const {
  // An infinite read-out (a cursor edited into a chart file, a caliper over a result without
  // a value) is no number to show.
  if (std::isinf(value)) return QStringLiteral("Invalid");
  // Without a document the read-out uses 3 digits and number format 1.
  const unsigned digits = m_doc ? static_cast<unsigned>(m_doc->m_sigDigits) : 3;
  const std::int16_t format = m_doc ? m_doc->m_numberFormat : 1;
  return QString::fromStdString(std::string(FormatValue(m_doc, value, digits, false, format)));
}

// Compares pointers, not text. The index found is also the note's place in the four coordinate
// lists, which run parallel to m_annotations; -1 means the note is not in the list.
int GraphWindow::AnnotationIndex(const CAnnotationTool* note) const {
  for (std::size_t i = 0; i < m_annotations.size(); ++i)
    if (m_annotations[i] == note) return static_cast<int>(i);
  return -1;
}

// ---- Press.

CChartAxis* GraphWindow::PrepareAxesForPress(CChartSeriesQt* series, int y) {
  // Records the range of each axis and finds the vertical axis under the press. The result is null
  // if no axis range contains the pressed height, and panning then moves at most the bottom axis.
  if (!m_chart) return nullptr;
  CChart* chart = m_chart;
  TQVSignal* plot = nullptr;
  if (series && m_doc) plot = m_doc->FindSignal(CString(series->title.toStdString()), 0);
  m_axisSettings.resize(static_cast<std::size_t>(chart->AxisCount()));
  for (int i = 0; i < chart->AxisCount(); ++i) {
    AxisSettings& s = m_axisSettings[static_cast<std::size_t>(i)];
    // These limits are the reference for PanLogarithmicAxes and RestoreUnpressedAxes, so they have
    // to be taken before the chart starts to move.
    s.savedMax = chart->Axis(i)->Maximum();
    s.savedMin = chart->Axis(i)->Minimum();
    s.selectedPlotAxis = 0;
  }
  // Turns the pixel row into a value on the given axis and tests it against the axis range. With
  // axes stacked above each other this tells which one was pressed.
  auto holds = [y](const CChartAxis& axis) {
    if (!axis.Axis()) return false;
    const double v = axis.CalcPosPoint(y);
    return axis.Minimum() <= v && v <= axis.Maximum();
  };
  CChartAxis* press = nullptr;
  // The selected series' own axis has priority; other axes are searched only if it does not
  // contain the press.
  if (series && series->VertAxis() && holds(*series->VertAxis())) {
    press = series->VertAxis();
    const int i = press->Index();
    const bool custom = press->GetKind() == CChartAxis::Kind::Custom;
    // A value of 1 lets the axis follow a pan, 0 makes it go back to its saved range. Built-in
    // axes get 1; a custom axis gets it only if its signal is found and is not digital.
    m_axisSettings[static_cast<std::size_t>(i)].selectedPlotAxis =
        !custom ? 1 : (plot && !plot->IsDigital() ? 1 : 0);
  }
  if (!press)
    for (int i = 0; i < chart->AxisCount(); ++i) {
      CChartAxis* a = chart->Axis(i);
      if (a->Horizontal() || !holds(*a)) continue;
      // The search goes on after a match, so where ranges overlap the last axis is returned,
      // though earlier ones may have been flagged too.
      press = a;
      for (int k = 0; k < chart->SeriesCount(); ++k) {
        CChartSeriesQt* s = chart->Series(k);
        if (s->VertAxis() != a || !m_doc) continue;
        // The first series on the axis whose title names a signal in the document decides the
        // flag.
        if (TQVSignal* p = m_doc->FindSignal(CString(s->title.toStdString()), 0)) {
          m_axisSettings[static_cast<std::size_t>(i)].selectedPlotAxis = p->IsDigital() ? 0 : 1;
          break;
        }
      }
    }
  return press;
}

// Undoes what the previous press left behind, prepares the axes and then starts the action of the
// current mouse mode. The move and release handlers carry on from the members set here.
void GraphWindow::ChartCartesianMouseDown(CChart* chart, Qt::MouseButton button, int x, int y) {
  (void)button;
  if (!chart || chart != m_chart) return;
  const int mode = m_doc ? m_doc->m_mouseMode : int{kSelect};
  if (ChartToolRotate.active && mode != kRotate) ChartToolRotate.active = false;
  m_draggingAnnotation = false;
  // The highlighted note is remembered before it is released below, because AttachAnnotation works
  // on it after the highlight has gone.
  m_lastAnnotation = m_editAnnotation;
  if (m_editAnnotation) {
    m_editAnnotation->smallDots = false;
    m_editAnnotation->boxColor = m_annotationColor;
    m_editAnnotation = nullptr;
    chart->RepaintTools();
  }
  if (!SelectDefaultSeries()) return;
  CChartAxis* pressAxis = PrepareAxesForPress(m_selectedSeries, y);
  // Swallows the press that follows a double-click edit at the same pixel, so that it does not
  // start a new action on the note.
  if (m_skipNextPress && x == m_pressX && y == m_pressY) {
    m_skipNextPress = false;
    return;
  }
  // The press point stays fixed for the whole drag, while m_panLastX and m_panLastY advance with
  // each move during a pan.
  m_panLastX = m_pressX = x;
  m_panLastY = m_pressY = y;
  const bool delta = m_doc && m_doc->m_deltaLines;
  switch (mode) {
    case kSelect:
    case kDelta:
      if (delta) {
        chart->cursorShape = chart->restingCursor = Qt::CrossCursor;
        chart->PlotArea()->setCursor(Qt::CrossCursor);
        // Both lines start with no length at the press point; ShowDeltaLines stretches them as the
        // mouse moves.
        ShapeVert->setGeometry(x, y, 1, 0);
        ShapeHorz->setGeometry(x, y, 0, 1);
        ShapeVert->show();
        ShapeHorz->show();
        ShapeVert->raise();
        ShapeHorz->raise();
      } else {
        HideDeltaLines();
        // The hit test also sets m_editAnnotation, and the drag in the move and release handlers
        // depends on that.
        if (CAnnotationTool* note = HitTestAnnotations(x, y)) {
          if (const int i = AnnotationIndex(note); i >= 0) {
            // The start position is kept in axis values. Each move adds the whole offset to it, so
            // rounding does not build up during a drag.
            m_dragStartX = m_annotationX[static_cast<std::size_t>(i)];
            m_dragStartY = m_annotationY[static_cast<std::size_t>(i)];
            m_draggingAnnotation = true;
          }
          // The box colour is saved before it turns red; the next press puts it back.
          m_annotationColor = note->boxColor;
          note->boxColor = Qt::red;
          note->smallDots = true;
          chart->RepaintTools();
        }
      }
      break;
    case kPanning: {
      m_panning = true;
      const bool pressLog = pressAxis && pressAxis->Logarithmic();
      const bool bottomLog = chart->BottomAxis()->Logarithmic();
      // Without a press axis only the bottom axis moves.
      charts::Panning pan = !pressAxis
                                ? (bottomLog ? charts::Panning::None : charts::Panning::Horizontal)
                            : !pressLog && !bottomLog ? charts::Panning::Both
                            : bottomLog && !pressLog  ? charts::Panning::Vertical
                            : !bottomLog              ? charts::Panning::Horizontal
                                                      : charts::Panning::None;
      // The chart pans linear axes itself, and PanLogarithmicAxes handles the logarithmic ones, so
      // a logarithmic direction is left out here. With a linear vertical and a logarithmic bottom
      // axis the chart gets Vertical; with both logarithmic it gets None.
      chart->SetPanning(pan, pressAxis);
      break;
    }
    case kZoom:
      // The zoom itself is left to the chart, which is told to take the left button for it.
      m_zoomPending = true;
      chart->zoomButton = charts::MouseButton::Left;
      chart->allowZoom = true;
      break;
    case kGraphText:
      if (CAnnotationTool* note = HitTestAnnotations(x, y)) {
        EditAnnotationText(*note);
        // The hit test has set this pointer, but no colour was saved in this mode. Left set, it
        // would make the next press paint the box with m_annotationColor from some earlier note.
        m_editAnnotation = nullptr;
      } else {
        // A press on an empty spot creates a note there, stored in axis values so that it keeps
        // its place in the data.
        AddAnnotation(chart->BottomAxis()->CalcPosPoint(x), chart->LeftAxis()->CalcPosPoint(y));
      }
      break;
    case kFollowSelected:
      m_panLastX = m_pressX = x;
      if (m_selectedSeries) {
        // The press row is moved from the mouse to the curve, so delta lines in this mode measure
        // between two points of the selected series.
        m_followY = FollowValue(chart->BottomAxis()->CalcPosPoint(x));
        if (CChartAxis* v = m_selectedSeries->VertAxis())
          m_panLastY = m_pressY = v->CalcPosValue(m_followY);
      }
      break;
    default:
      break;
  }
}

// ---- Move.

double GraphWindow::FollowValue(double v) const {
  // Reads the series at v by linear interpolation. The x values must ascend, since the search
  // stops at the first one beyond v. Left of the data the first y is returned, right of it the
  // last, and 0 if there is no series or it is empty.
  const CChartSeriesQt* s = m_selectedSeries;
  if (!s || s->Count() == 0) return 0.0;
  const int n = s->Count();
  for (int i = 0; i < n; ++i) {
    const double x1 = s->XValue(i);
    if (x1 == v) return s->YValue(i);
    if (x1 > v) {
      if (i == 0) return s->YValue(0);
      const double x0 = s->XValue(i - 1), y0 = s->YValue(i - 1), y1 = s->YValue(i);
      // With points (1, 10) and (3, 20) and v = 2 this gives 20 + (2 - 3) * (10 - 20) / (1 - 3) =
      // 15.
      return x0 != x1 ? y1 + (v - x1) * (y0 - y1) / (x0 - x1) : y1;
    }
  }
  return s->YValue(n - 1);
}

// Draws the horizontal line at the press height and the vertical one at the current column. The
// row is passed in because in follow mode it is the curve's row, not the mouse's.
void GraphWindow::ShowDeltaLines(int x, int row) {
  CChart* chart = m_chart;
  // Taking the smaller end and the absolute length allows drags to the left or upwards. The added
  // pixel includes both ends: a drag from 100 to 80 starts at 80 and is 21 wide.
  ShapeHorz->setGeometry(std::min(m_pressX, x), m_pressY, std::abs(x - m_pressX) + 1, 1);
  ShapeVert->setGeometry(x, std::min(m_pressY, row), 1, std::abs(row - m_pressY) + 1);
  ShapeHorz->show();
  ShapeVert->show();
  ShapeHorz->raise();
  ShapeVert->raise();
  // The differences keep their sign, current position minus press, so a drag downwards on an
  // upright axis reads negative.
  StatusBar1->SetPanelText(6, ValueText(chart->LeftAxis()->CalcPosPoint(row) -
                                        chart->LeftAxis()->CalcPosPoint(m_pressY)));
  StatusBar1->SetPanelText(5, ValueText(chart->BottomAxis()->CalcPosPoint(x) -
                                        chart->BottomAxis()->CalcPosPoint(m_pressX)));
}

void GraphWindow::HideDeltaLines() {
  for (QFrame* shape : {ShapeHorz, ShapeVert}) {
    if (!shape->isHidden() || shape->width() || shape->height()) shape->setGeometry(0, 0, 0, 0);
    shape->hide();
  }
}

void GraphWindow::PanLogarithmicAxes(int x, int y) {
  CChart* chart = m_chart;
  const QRect r = chart->PlotRect();
  for (int i = 0; i < chart->AxisCount(); ++i) {
    CChartAxis* a = chart->Axis(i);
    if (!a->Axis() || static_cast<std::size_t>(i) >= m_axisSettings.size()) continue;
    AxisSettings& s = m_axisSettings[static_cast<std::size_t>(i)];
    // A vertical axis that was not pressed is put back to its saved range at each move, which
    // cancels any shift the chart's own panning gave it.
    if (!a->Horizontal() && s.selectedPlotAxis == 0) {
      a->SetMinMax(s.savedMin, s.savedMax);
      continue;
    }
    // Linear axes are the chart's business, and limits at or below zero have no logarithm.
    if (!a->Logarithmic() || s.savedMin <= 0 || s.savedMax <= 0) continue;
    // The movement since the last call as a share of the plot. The signs differ because pixel rows
    // grow downwards: dragging right lowers the limits, dragging down raises them. The lower bound
    // of 1 prevents a division by zero in a collapsed plot.
    const double f = a->Horizontal()
                         ? static_cast<double>(m_panLastX - x) / std::max(1, r.width())
                         : static_cast<double>(y - m_panLastY) / std::max(1, r.height());
    const double top = std::log10(s.savedMax), bottom = std::log10(s.savedMin);
    // Shifting the exponents keeps the number of decades in view. For 1 to 1000, a drag of 100
    // pixels down in a plot 300 high gives a share of 1/3 of three decades, so the new range is 10
    // to 10000.
    const double shift = f * (top - bottom);
    // The saved limits move along with the axis. The next call must therefore see only the new
    // movement, which is why the caller advances the last pan position afterwards.
    s.savedMax = std::pow(10.0, top + shift);
    s.savedMin = std::pow(10.0, bottom + shift);
    a->SetMinMax(s.savedMin, s.savedMax);
  }
}

// Puts the vertical axes that were not pressed back to their saved range once the drag ends,
// logarithmic or not.
void GraphWindow::RestoreUnpressedAxes() {
  CChart* chart = m_chart;
  for (int i = 0; i < chart->AxisCount(); ++i) {
    CChartAxis* a = chart->Axis(i);
    if (a->Horizontal() || !a->Axis() || static_cast<std::size_t>(i) >= m_axisSettings.size())
      continue;
    const AxisSettings& s = m_axisSettings[static_cast<std::size_t>(i)];
    if (s.selectedPlotAxis == 0) a->SetMinMax(s.savedMin, s.savedMax);
  }
}

void GraphWindow::ChartCartesianMouseMove(CChart* chart, Qt::MouseButtons buttons, int x, int y) {
  if (!m_doc || !chart || chart != m_chart) return;
  // Kept for the nearest-point handlers, which receive no mouse position of their own.
  m_mouseX = x;
  m_mouseY = y;
  const int mode = m_doc->m_mouseMode;
  CChartAxis* bottom = chart->BottomAxis();
  CChartAxis* left = chart->LeftAxis();
  if (mode == kSelect && m_editAnnotation && m_draggingAnnotation)
    if (const int i = AnnotationIndex(m_editAnnotation); i >= 0) {
      // Adding the distance from the press keeps the note under the mouse where it was grabbed. A
      // note at 5 that was pressed at 6 goes to 7 when the mouse reaches 8. The anchor does not
      // move, so a callout keeps pointing at its target.
      m_annotationX[static_cast<std::size_t>(i)] =
          m_dragStartX + bottom->CalcPosPoint(x) - bottom->CalcPosPoint(m_pressX);
      m_annotationY[static_cast<std::size_t>(i)] =
          m_dragStartY + left->CalcPosPoint(y) - left->CalcPosPoint(m_pressY);
      // Converts the new axis values into pixels before the repaint; otherwise the note would be
      // drawn at its former place.
      ChartCartesianBeforeDrawSeries();
      chart->RepaintTools();
    }
  if (m_panning) {
    // Must run before the last position is overwritten, because the shift is the difference
    // between the two.
    PanLogarithmicAxes(x, y);
    m_panLastX = x;
    m_panLastY = y;
  }
  const bool cartesian = chart == ChartCartesian || chart == SpectrumChart1;
  const QRect r = chart->PlotRect();
  const bool leftHeld = buttons & Qt::LeftButton;
  // Only the height is tested. Above or below the plot the panels keep what they last showed.
  if (y > r.top() && y < r.bottom()) {
    if (cartesian) {
      StatusBar1->SetPanelText(1, ValueText(left->CalcPosPoint(y)));
      StatusBar1->SetPanelText(0, ValueText(bottom->CalcPosPoint(x)));
    } else if (mode != kFollowSelected) {
      // On the other charts a mouse position does not translate into x and y read-outs;
      // ShowNearestPointValues fills these panels instead.
      for (int i : {2, 1, 0}) StatusBar1->SetPanelText(i, QString());
    }
    if (GraphApplication* app = Application(); app && app->LegendPageShown())
      if (GraphEditors* editors = GraphsContext::Get().editors)
        editors->ShowValuesAt(this, bottom->CalcPosPoint(x));
    if (ButtonDown("LMDSpdBtnDelta") && leftHeld) {
      ShowDeltaLines(x, y);
    } else {
      HideDeltaLines();
      StatusBar1->SetPanelText(6, QString());
      StatusBar1->SetPanelText(5, QString());
    }
  }
  if (mode == kFollowSelected) {
    if (!cartesian) return;
    // The mouse row is only the starting value; with a selected series it is replaced by the row
    // of the curve.
    int row = y;
    m_followX = bottom->CalcPosPoint(x);
    if (m_selectedSeries) {
      const double v = FollowValue(m_followX);
      // The horizontal cursor line is set to the curve's value at the mouse column, which makes it
      // ride on the curve.
      ChartToolCursorXhairSelectedHorz.SetYValue(v);
      m_followY = v;
      if (CChartAxis* axis = m_selectedSeries->VertAxis()) row = axis->CalcPosValue(v);
      chart->PlotArea()->setCursor(Qt::CrossCursor);
    }
    // Replaces the mouse position written to these panels above, so that follow mode shows the
    // cursor's values.
    StatusBar1->SetPanelText(1, ValueText(ChartToolCursorXhairSelectedHorz.YValue()));
    StatusBar1->SetPanelText(0, ValueText(ChartToolCursorXhairSelectedVert.XValue()));
    // Redraws the delta lines with the curve's row. This overrides the drawing or hiding done
    // above from the plain mouse position.
    if (leftHeld) ShowDeltaLines(x, row);
  }
}

// ---- Release and double-click.

void GraphWindow::ChartCartesianMouseUp(CChart* chart, int x, int y) {
  if (!chart || chart != m_chart) return;
  HideDeltaLines();
  const int mode = m_doc ? m_doc->m_mouseMode : int{kSelect};
  if (mode == kSelect && m_editAnnotation && m_draggingAnnotation) {
    if (const int i = AnnotationIndex(m_editAnnotation); i >= 0) {
      CChartAxis* bottom = chart->BottomAxis();
      CChartAxis* left = chart->LeftAxis();
      // Same calculation as in the move handler, repeated with the release point so that the last
      // stretch of the drag is not lost.
      m_annotationX[static_cast<std::size_t>(i)] =
          m_dragStartX + bottom->CalcPosPoint(x) - bottom->CalcPosPoint(m_pressX);
      m_annotationY[static_cast<std::size_t>(i)] =
          m_dragStartY + left->CalcPosPoint(y) - left->CalcPosPoint(m_pressY);
      ChartCartesianBeforeDrawSeries();
      chart->RepaintTools();
    }
    // Only the drag ends here. The note itself stays highlighted and remains the target of
    // CutAnnotation until another action clears it.
    m_draggingAnnotation = false;
  }
  if (m_panning) {
    // The saved ranges are applied while the press still counts as a pan; the flag is dropped
    // afterwards.
    RestoreUnpressedAxes();
    m_panning = false;
  }
}

void GraphWindow::ChartCartesianDblClick(CChart* chart) {
  if (!chart || chart != m_chart) return;
  const int mode = m_doc ? m_doc->m_mouseMode : int{kSelect};
  if (mode != kSelect || (m_doc && m_doc->m_deltaLines)) return;
  // No coordinates arrive with a double-click, so the position of the press before it is used.
  CAnnotationTool* note = HitTestAnnotations(m_pressX, m_pressY);
  if (!note) return;
  EditAnnotationText(*note);
  m_lastAnnotation = note;
  m_editAnnotation = nullptr;
  // Makes the press handler ignore one further press at this pixel.
  m_skipNextPress = true;
}

// ---- Annotations.

void GraphWindow::EditAnnotationText(CAnnotationTool& note) {
  GraphApplication* app = Application();
  if (!app) return;
  // No returned value leaves the note as it was, while an empty text is accepted and replaces the
  // old one.
  if (std::optional<std::string> text =
          app->InputText("Change annotation", "Enter new annotation", note.text.toStdString())) {
    note.text = QString::fromStdString(*text);
    if (CChart* chart = note.ParentChart()) chart->RepaintTools();
  }
}

// Finds the note at a pixel and stores it in m_editAnnotation as well as returning it; a miss sets
// that member to null. Callers that do not want a selection have to clear it again.
CAnnotationTool* GraphWindow::HitTestAnnotations(int x, int y) {
  m_editAnnotation = nullptr;
  if (!m_chart) return nullptr;
  // Positions are recalculated first, because a zoom or resize changes the pixels that belong to
  // the stored axis values.
  ChartCartesianBeforeDrawSeries();
  const QPoint at(x, y);
  for (charts::CChartTool* tool : m_chart->Tools())
    if (platform::IEquals(tool->ClassName(), CAnnotationTool::kClassName))
      if (auto* note = dynamic_cast<CAnnotationTool*>(tool); note && note->Contains(at))
        m_editAnnotation = note;
  // The window's own notes are tested second and so win over other annotation tools on the chart.
  // Among overlapping ones the last added is taken. Only these have an index to record.
  for (std::size_t i = 0; i < m_annotations.size(); ++i)
    if (m_annotations[i]->Contains(at)) {
      m_editAnnotation = m_annotations[i];
      m_annotationIndex = static_cast<int>(i);
    }
  return m_editAnnotation;
}

// Appends one entry to each of the five parallel lists; an entry missing in one of them would
// shift the coordinates of all later notes. The anchor starts at the note's own position.
// CutAnnotation later deletes the object created here.
CAnnotationTool* GraphWindow::AddAnnotation(double x, double y) {
  if (!m_chart) return nullptr;
  auto* note = new CAnnotationTool;
  note->SetParentChart(m_chart);
  m_annotations.push_back(note);
  note->text = "New Annotation";
  note->customPosition = true;
  m_annotationX.push_back(x);
  m_annotationAnchorX.push_back(x);
  m_annotationY.push_back(y);
  m_annotationAnchorY.push_back(y);
  note->active = true;
  ChartCartesianBeforeDrawSeries();
  m_chart->RepaintTools();
  return note;
}

// Converts the stored axis values of notes and anchors into pixels. Whatever changes those values
// or the axis ranges has to be followed by this step before the notes are drawn or hit-tested.
void GraphWindow::ChartCartesianBeforeDrawSeries() {
  if (!m_chart) return;
  CChartAxis* bottom = m_chart->BottomAxis();
  CChartAxis* left = m_chart->LeftAxis();
  for (std::size_t i = 0; i < m_annotations.size(); ++i) {
    CAnnotationTool* note = m_annotations[i];
    note->callout.x = bottom->CalcPosValue(m_annotationAnchorX[i]);
    note->callout.y = left->CalcPosValue(m_annotationAnchorY[i]);
    note->left = bottom->CalcPosValue(m_annotationX[i]);
    note->top = left->CalcPosValue(m_annotationY[i]);
  }
}

namespace {

// The callout of an annotation hooked to a point.
void Hook(CAnnotationTool& note) {
  note.callout.visible = true;
  note.callout.arrowVisible = true;
  note.callout.arrowPen.color = kSkyBlue;
  note.callout.arrowHead = CAnnotationTool::ArrowHead::Solid;
  note.callout.pointer = CAnnotationTool::Pointer::Triangle;
}

}  // namespace

CAnnotationTool* GraphWindow::RestoreAnnotation(const QString& text, double x, double y,
                                                double anchorX, double anchorY, bool hooked) {
  CAnnotationTool* note = AddAnnotation(x, y);
  if (!note) return nullptr;
  note->text = text;
  // AddAnnotation has just appended this note, so the last entries are its own. The positions are
  // worked out once more below, since the first pass still used the note's position as anchor.
  m_annotationAnchorX.back() = anchorX;
  m_annotationAnchorY.back() = anchorY;
  if (hooked) Hook(*note);
  ChartCartesianBeforeDrawSeries();
  return note;
}

// Ties the last highlighted note to a point of the selected series. Nothing happens without such a
// note or with an index outside the series.
void GraphWindow::AttachAnnotation(int index) {
  if (!m_selectedSeries || !m_lastAnnotation || !m_chart) return;
  const int i = AnnotationIndex(m_lastAnnotation);
  if (i < 0 || index < 0 || index >= m_selectedSeries->Count()) return;
  CAnnotationTool* note = m_lastAnnotation;
  Hook(*note);
  // The point's pixel read back on the bottom and left axes; on the series' own axes that is
  // the point itself.
  CChartAxis* bottom = m_chart->BottomAxis();
  CChartAxis* left = m_chart->LeftAxis();
  const QPointF pixel = m_selectedSeries->PointPixel(index);
  const double x = m_selectedSeries->HorizAxis() == bottom
                       ? m_selectedSeries->XValue(index)
                       : bottom->CalcPosPoint(static_cast<int>(std::lround(pixel.x())));
  const double y = m_selectedSeries->VertAxis() == left
                       ? m_selectedSeries->YValue(index)
                       : left->CalcPosPoint(static_cast<int>(std::lround(pixel.y())));
  // Only the anchor goes to the point. The note stays where it is, and its callout spans the
  // distance between them.
  m_annotationAnchorX[static_cast<std::size_t>(i)] = x;
  m_annotationAnchorY[static_cast<std::size_t>(i)] = y;
  note->text = QStringLiteral("Value: %1, %2").arg(ValueText(x), ValueText(y));
  ChartCartesianBeforeDrawSeries();
  m_chart->RepaintTools();
}

void GraphWindow::CutAnnotation() {
  CAnnotationTool* note = m_editAnnotation;
  if (!note) return;
  // Cleared before the deletion so that no later press touches the removed note.
  m_editAnnotation = nullptr;
  const int i = AnnotationIndex(note);
  if (i < 0) return;  // not one of this window's
  // The same index leaves all five lists, which keeps the remaining notes matched with their
  // coordinates.
  DeleteListRange(m_annotations, i, 1);
  DeleteListRange(m_annotationX, i, 1);
  DeleteListRange(m_annotationY, i, 1);
  DeleteListRange(m_annotationAnchorX, i, 1);
  DeleteListRange(m_annotationAnchorY, i, 1);
  // AttachAnnotation would otherwise use a deleted object.
  if (m_lastAnnotation == note) m_lastAnnotation = nullptr;
  // Fetched before the delete, because the repaint that removes the note from view comes after it.
  CChart* chart = note->ParentChart();
  delete note;
  if (chart) chart->RepaintTools();
}

// ---- Calipers.

namespace {

// Puts a caliper at a share of the axis, on whichever coordinate its style uses. The position is
// set when switching off as well, so a caliper always reappears at its starting place and not
// where it was dragged to.
void PlaceCaliper(CCursorTool& cursor, bool on, const CChartAxis& axis, double share,
                  CChartSeriesQt* series) {
  cursor.active = on;
  const double at = GraphWindow::ValueAlong(axis, share);
  cursor.series = series;
  if (cursor.style == CCursorTool::Style::Horizontal)
    cursor.SetYValue(at);
  else
    cursor.SetXValue(at);
}

}  // namespace

void GraphWindow::ShowVertCaliper() {
  if (!m_chart) return;
  // The first Y cursor starts at 0.9 of the left axis and its partner at 0.1, so the pair appears
  // apart and both lines can be grabbed.
  PlaceCaliper(ChartToolYCursor1, ButtonDown("CheckBoxVertCaliper"), *m_chart->LeftAxis(), 0.9,
               m_selectedSeries);
  UpdateCaliperReadouts();
}

void GraphWindow::ShowVertPair() {
  if (!m_chart) return;
  StatusBar1->SetPanelText(2, QString());
  PlaceCaliper(ChartToolYCursor2, ButtonDown("LMDCheckBoxVertPair"), *m_chart->LeftAxis(), 0.1,
               m_selectedSeries);
  UpdateCaliperReadouts();
}

void GraphWindow::ShowHorzCaliper() {
  if (!m_chart) return;
  StatusBar1->SetPanelText(3, QString());
  StatusBar1->SetPanelText(4, QString());
  PlaceCaliper(ChartToolXCursor1, ButtonDown("CheckBoxHorzCaliper"), *m_chart->BottomAxis(), 0.1,
               m_selectedSeries);
  UpdateCaliperReadouts();
}

void GraphWindow::ShowHorzPair() {
  if (!m_chart) return;
  StatusBar1->SetPanelText(3, QString());
  StatusBar1->SetPanelText(4, QString());
  PlaceCaliper(ChartToolXCursor2, ButtonDown("LMDCheckBoxHorzPair"), *m_chart->BottomAxis(), 0.9,
               m_selectedSeries);
  UpdateCaliperReadouts();
}

// Fills panel 2 from the Y cursors and panels 3 and 4 from the X cursors. One active cursor shows
// its own position, a pair shows the distance between the two.
void GraphWindow::UpdateCaliperReadouts() {
  if (!StatusBar1) return;
  // Smith and polar series keep the captions that ShowNearestPointValues has set for them.
  if (m_selectedSeries && !IsSmithOrPolar(m_selectedSeries)) {
    StatusBarCaptions->SetPanelText(2, "V-Caliper");
    StatusBarCaptions->SetPanelText(1, "Y-Cursor");
    StatusBarCaptions->SetPanelText(0, "X-Cursor");
  }
  for (int i : {2, 3, 4}) StatusBar1->SetPanelText(i, QString());
  const bool x1 = ChartToolXCursor1.active, x2 = ChartToolXCursor2.active;
  if (x1 && x2) {
    const double d = std::fabs(ChartToolXCursor2.XValue() - ChartToolXCursor1.XValue());
    StatusBar1->SetPanelText(3, ValueText(d));
    // Panel 4 holds the reciprocal of the distance: cursors at 2 and 6 give 4 and 0.25. At equal
    // positions it stays blank, as there is nothing to divide by.
    if (ChartToolXCursor2.XValue() != ChartToolXCursor1.XValue())
      StatusBar1->SetPanelText(4, ValueText(1.0 / d));
  } else if (x1 || x2) {
    StatusBar1->SetPanelText(
        3, ValueText(x1 ? ChartToolXCursor1.XValue() : ChartToolXCursor2.XValue()));
  }
  const bool y1 = ChartToolYCursor1.active, y2 = ChartToolYCursor2.active;
  if (y1 && y2)
    StatusBar1->SetPanelText(
        2, ValueText(std::fabs(ChartToolYCursor2.YValue() - ChartToolYCursor1.YValue())));
  else if (y1 || y2)
    StatusBar1->SetPanelText(
        2, ValueText(y1 ? ChartToolYCursor1.YValue() : ChartToolYCursor2.YValue()));
}

void GraphWindow::ResetReadouts() {
  if (!StatusBar1) return;
  // Panels 2, 3 and 4 are missing here because UpdateCaliperReadouts clears and refills them.
  for (int i : {0, 1, 5, 6}) StatusBar1->SetPanelText(i, QString());
  StatusBarCaptions->SetPanelText(0, "X-Cursor");
  StatusBarCaptions->SetPanelText(1, "Y-Cursor");
  StatusBarCaptions->SetPanelText(2, "V-Caliper");
  UpdateCaliperReadouts();
}

// ---- Crosshair, nearest points, tips and rotation.

void GraphWindow::ChartToolCursorXhairChange(double xValue, double yValue, CChartSeriesQt* series) {
  // The flag keeps a change reported while the cursor is being set from starting another round. It
  // is static, hence shared by all graph windows.
  static bool busy = false;
  if (busy || !series || xValue == m_followX || yValue == m_followY) return;
  busy = true;
  ChartToolCursorXhair.SetXValue(0);
  ChartToolCursorXhair.SetYValue(0);
  busy = false;
}

// Measures in pixels, so the result matches what the user sees whatever the axis scales are. It is
// -1 for an empty series or one without a drawable point, and ShowNearestPointValues ignores that
// value.
int GraphWindow::NearestPointIndex(const CChartSeriesQt& series, int x, int y) {
  int best = -1;
  long long bestDistance = std::numeric_limits<long long>::max();
  for (int i = 0; i < series.Count(); ++i) {
    const QPointF p = series.PointPixel(i);
    const double h = std::hypot(p.x() - x, p.y() - y);
    if (!std::isfinite(h)) continue;  // a point without a value is not drawn
    // The limit keeps very distant points within the integer range. Distances are cut to whole
    // pixels, so points 3.2 and 3.9 away tie at 3 and the earlier one is kept.
    const auto d = static_cast<long long>(std::min(h, 1e15));
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void GraphWindow::ChartToolNearestChange() {
  if (ChartToolNearest.series)
    ShowNearestPointValues(NearestPointIndex(*ChartToolNearest.series, m_mouseX, m_mouseY));
}

void GraphWindow::ChartToolNearestPolarChange() {
  if (ChartToolNearestPolar.series)
    ShowNearestPointValues(NearestPointIndex(*ChartToolNearestPolar.series, m_mouseX, m_mouseY));
}

void GraphWindow::ChartToolNearestCartChange() {
  if (ChartToolNearestCart.series)
    ShowNearestPointValues(NearestPointIndex(*ChartToolNearestCart.series, m_mouseX, m_mouseY));
}

void GraphWindow::ChartToolMarkTipsGetText(const QString& text) {
  if (!m_selectedSeries) m_selectedSeries = ChartToolNearest.series;
  if (!m_selectedSeries || text.isEmpty()) return;
  // Points carry no labels of their own here: the x value's text stands for the label.
  int found = -1;
  // The comparison works on formatted text, so it depends on the document's digits and number
  // format. If several points share the text, the last one is used.
  for (int i = 0; i < m_selectedSeries->Count(); ++i)
    if (ValueText(m_selectedSeries->XValue(i)) == text) found = i;
  if (found >= 0) ShowNearestPointValues(found);
}

void GraphWindow::ChartToolRotateRotate() {
  if (GraphEditors* editors = GraphsContext::Get().editors) editors->Show3DSettings(this);
}

void GraphWindow::ShowNearestPointValues(int index) {
  if (!m_selectedSeries) m_selectedSeries = ChartToolNearest.series;
  CChartSeriesQt* s = m_selectedSeries;
  // Also turns away the -1 that stands for no point found.
  if (!s || index < 0 || index >= s->Count()) return;
  // The frequency comes from the document's index signal at the same index, because on Smith and
  // polar charts a point's x value is not a frequency.
  if (TQVSignal* frequency = m_doc ? m_doc->GetIndexSignal() : nullptr;
      frequency && index < frequency->GetLength())
    StatusBar1->SetPanelText(0, ValueText(frequency->GetReal(index)));
  const int mode = m_doc ? m_doc->m_valueDisplay : 0;
  // A null caption leaves the present caption standing; the two values are written in either case.
  auto show = [this](const char* caption1, const char* caption2, double v1, double v2) {
    if (caption1) StatusBarCaptions->SetPanelText(1, caption1);
    if (caption2) StatusBarCaptions->SetPanelText(2, caption2);
    StatusBar1->SetPanelText(1, ValueText(v1));
    StatusBar1->SetPanelText(2, ValueText(v2));
  };
  double first = 0, second = 0;
  // Series that are neither Smith nor polar stop here, with their captions and panels 1 and 2
  // unchanged.
  if (!ComplexPointValues(*s, index, mode, first, second)) return;
  StatusBarCaptions->SetPanelText(0, "Frequency");
  if (s->GetKind() == CChartSeriesQt::Kind::Smith) {
    if (mode == 2)
      show("Resistance", "Reactance", first, second);
    else if (mode == 3)
      show(nullptr, nullptr, first, second);
    else
      show("real", "imag", first, second);
  } else if (mode == 1) {
    show("Radius", "Angle", first, second);
  } else {
    show("real", "imag", first, second);
  }
}

// Converts a stored point into the pair of values for the display mode, and returns false for a
// bad index or another kind of series. Undefined results come back as NaN, with true as the return
// value.
bool GraphWindow::ComplexPointValues(const CChartSeriesQt& s, int index, int mode, double& first,
                                     double& second) {
  if (index < 0 || index >= s.Count()) return false;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  if (s.GetKind() == CChartSeriesQt::Kind::Smith) {
    const double r = s.XValue(index), x = s.YValue(index);
    const double m2 = r * r + x * x;
    // Has to come before the formulas, which would treat the marker value as an ordinary number.
    // The infinities set for modes 2 and 3 are shown by ValueText as "Invalid".
    if (r == kDivideByZeroValue && x == kDivideByZeroValue) {
      // An open circuit (G = 1): no impedance or admittance to read.
      const double none = std::numeric_limits<double>::infinity();
      first = mode == 2 || mode == 3 ? none : 1.0;
      second = mode == 2 || mode == 3 ? none : 0.0;
      return true;
    }
    // Smith points are stored as resistance and reactance, so this mode returns them unchanged.
    if (mode == 2) {
      first = r;
      second = x;
    } else if (mode == 3) {
      // Y = 1 / (r + jx) = (r - jx) / (r² + x²).
      first = m2 != 0 ? r / m2 : nan;
      // For r = 1 and x = 1 the admittance is 0.5 and -0.5. At r = x = 0 it has no finite value,
      // hence NaN.
      second = m2 != 0 ? -x / m2 : nan;
    } else {
      // The reflection coefficient (z - 1) / (z + 1), with d = (r + 1)² + x² as the common
      // denominator. For r = 1 and x = 1, d is 5 and the result is 0.2 and 0.4. Only r = -1 with x
      // = 0 makes d zero.
      const double d = r * r + 2 * r + 1 + x * x;
      first = d != 0 ? (m2 - 1) / d : nan;
      second = d != 0 ? 2 * x / d : nan;
    }
    return true;
  }
  if (s.GetKind() == CChartSeriesQt::Kind::Polar) {
    // Polar points hold the radius in y and the angle in degrees in x.
    const double rho = s.YValue(index), theta = s.XValue(index);
    if (mode == 1) {
      first = rho;
      second = theta;
    } else {
      // The cosine and sine take radians, hence the factor. Radius 2 at 90 degrees gives about 0
      // and 2.
      first = rho * std::cos(theta * M_PI / 180.0);
      second = rho * std::sin(theta * M_PI / 180.0);
    }
    return true;
  }
  return false;
}

// ---- The main window's caliper check boxes.

void CheckBoxVertCaliperChange() {
  // The handler passes no state along: ShowVertCaliper asks for the check box itself through
  // ButtonDown. Without an active graph window nothing happens, and the same holds for the three
  // handlers below.
  if (GraphWindow* window = ActiveGraphWindow()) window->ShowVertCaliper();
}
void LMDCheckBoxVertPairChange() {
  if (GraphWindow* window = ActiveGraphWindow()) window->ShowVertPair();
}
void CheckBoxHorzCaliperChange() {
  if (GraphWindow* window = ActiveGraphWindow()) window->ShowHorzCaliper();
}
void LMDCheckBoxHorzPairChange() {
  if (GraphWindow* window = ActiveGraphWindow()) window->ShowHorzPair();
}

}  // namespace zantrax
