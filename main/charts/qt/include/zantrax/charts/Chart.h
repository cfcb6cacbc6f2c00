#pragma once
// The chart layer over QCustomPlot that graph windows and instruments draw with: a chart
// widget (CChart) with its fixed axis list, its series (each a CChartSeries) and its tools.
// QCustomPlot stays behind this header, so code built with QT_NO_KEYWORDS includes it.
//
// Axis list order: 0 bottom, 1 top, 2 left, 3 right, 4 depth, 5 depth-top, then the custom
// axes in creation order. The depth axes only keep their settings (no 3-D drawing here).
// A vertical axis whose start and end positions (percent of the plotting height, from the
// top) are not 0 and 100 draws in an axis rectangle of its own at that band, sharing the
// bottom axis range; its series never draw outside the band.
//
// Ownership: the chart owns its axes and series (series are created by the chart and freed
// by RemoveSeries or with the chart). Tools are owned by whoever made them; a chart only
// lists them, and a tool moves between charts with SetParentChart. Main thread only.
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector3D>
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "zantrax/charts/ChartSeries.h"

class QPainter;
class QCustomPlot;
class QCPAxis;
class QCPAxisRect;
class QCPLayoutGrid;
class QCPLayoutElement;

namespace zantrax {

class CDoubleArray;

namespace charts {

class CChart;
class CChartSeriesQt;
class ChartTextBox;
class SeriesPlottable;

enum class PenStyle { Solid, Dash, Dot, DashDot, Clear, DashDotDot };

struct ChartPen {
  QColor color = Qt::black;
  int width = 1;
  PenStyle style = PenStyle::Solid;
  bool visible = true;
};

enum class Alignment { Left, Right, Top, Bottom, Center };
enum class Panning { None, Both, Vertical, Horizontal };
enum class MouseButton { Left, Right, Middle };

class CChartAxis {
 public:
  enum class Kind { Bottom, Top, Left, Right, Depth, DepthTop, Custom };
  enum class LabelStyle { Auto, None, Value, Mark, Text };

  Kind GetKind() const { return m_kind; }
  bool Horizontal() const { return m_horizontal; }
  // A custom axis turned horizontal (drawn at the plotting rectangle's bottom, or its top on
  // the other side) or vertical again; the built-in axes keep their orientation.
  void SetHorizontal(bool on);
  // The index in the chart's axis list.
  int Index() const;

  // ---- Range. Manual ranges are kept as set; automatic ones follow the data.
  bool automatic = false;
  bool adjustToData = false;  // the next replot widens the range to the data once
  double Minimum() const;
  double Maximum() const;
  void SetMinMax(double minimum, double maximum);
  void SetMinimum(double minimum) { SetMinMax(minimum, m_max); }
  void SetMaximum(double maximum) { SetMinMax(m_min, maximum); }
  bool Logarithmic() const { return m_log; }
  void SetLogarithmic(bool on);
  bool Inverted() const { return m_inverted; }
  void SetInverted(bool on);

  // ---- Ticks and grid. 0 desired increment: the chart chooses.
  double desiredIncrement = 0.0;
  // The tick step of the last drawing (the desired increment before any drawing).
  double CalcIncrement() const;
  // The step the chart would choose for the current range with no desired increment.
  double AutomaticIncrement() const;
  int minorTickCount = 3;
  ChartPen grid{QColor(192, 192, 192), 1, PenStyle::Dot, true};
  ChartPen minorGrid{QColor(224, 224, 224), 1, PenStyle::Dot, false};
  ChartPen ticks{Qt::black, 1, PenStyle::Solid, true};
  ChartPen minorTicks{Qt::black, 1, PenStyle::Solid, true};

  // ---- Labels; the text callback may change the text of each value's label.
  bool labelsVisible = true;
  LabelStyle labelStyle = LabelStyle::Auto;
  QFont labelFont;
  int labelAngle = 0;
  QString valueFormat = "00e-0";
  std::function<void(CChartAxis& axis, double value, QString& text)> onGetLabel;

  // ---- Title. The caption is drawn from the next layout on (CChart::Replot), while the
  // title is visible.
  QString titleCaption;
  bool titleVisible = true;
  // The title the drawn axis shows, as of the last layout.
  QString DrawnTitle() const;
  int titleAngle = 0;
  QFont titleFont;
  QColor titleColor = Qt::black;
  int titleSize = 0;  // 0: as the text needs

  // The grids drawn in small dots (every other pixel), their pens' styles kept.
  bool gridSmallDots = false, minorGridSmallDots = false;
  // ---- Stored look: kept for the settings and the chart file, not drawn.
  int maximumOffset = 0, minimumOffset = 0;
  int tickLength = 4, minorTickLength = 2;
  bool labelsOnAxis = true, labelsMultiLine = false, roundFirstLabel = true;
  QColor labelColor = Qt::black;
  int labelsSeparation = 10;

  // ---- Placement: band start and end in percent of the plotting height (vertical axes);
  // position of a custom axis away from the plotting edge, in pixels or percent.
  double StartPosition() const { return m_start; }
  double EndPosition() const { return m_end; }
  void SetBand(double startPercent, double endPercent);
  double position = 0.0;
  bool positionPercent = false;
  bool otherSide = false;
  bool visible = true;
  // The colour of the axis line.
  QColor axisColor = Qt::black;

  // Value <-> pixel of the chart widget, as of the last layout. A value far outside the range
  // (or none on a logarithmic axis) gives a pixel at most 2^24 off the chart.
  int CalcPosValue(double value) const;
  double CalcPosPoint(int pixel) const;
  // The unrounded pixel of a value.
  double PixelOf(double value) const;

  // The labels of the last drawing, in tick order: each one's value, text and the box its
  // text takes on the plotting widget (beside the axis line, unrotated); none while the axis
  // draws no labels.
  struct DrawnLabel {
    double value;
    QString text;
    QRect box;
  };
  std::vector<DrawnLabel> DrawnLabels() const;

  // The drawn axis; null for the depth axes.
  QCPAxis* Axis() const { return m_axis; }

 private:
  friend class CChart;
  CChartAxis(CChart* chart, Kind kind, bool horizontal);
  void Push();  // settings onto the drawn axis
  CChart* m_chart;
  Kind m_kind;
  bool m_horizontal;
  double m_min = 0.0, m_max = 1.0;
  bool m_log = false, m_inverted = false;
  double m_start = 0.0, m_end = 100.0;
  QCPAxis* m_axis = nullptr;
  mutable double m_lastStep = 0.0;
  friend class LabelTicker;
  friend class LabelTickerLog;
};

// The texts of a Smith chart's reactance labels: "+j1", "-j0.5".
QString SmithReactanceLabel(double x);

// The chart tools, found in their chart's list by class name.
class CChartTool {
 public:
  virtual ~CChartTool();
  virtual std::string_view ClassName() const = 0;
  bool active = false;
  CChart* ParentChart() const { return m_chart; }
  // Moves the tool into that chart's tool list (out of its old one); null: into none.
  void SetParentChart(CChart* chart);

 private:
  CChart* m_chart = nullptr;
};

class CCursorTool : public CChartTool {
 public:
  static constexpr std::string_view kClassName = "TCursorTool";
  std::string_view ClassName() const override { return kClassName; }
  enum class Style { Vertical, Horizontal, Both };
  Style style = Style::Both;
  ChartPen pen{Qt::green, 1, PenStyle::Solid, true};
  // The x of a vertical cursor, the y of a horizontal one.
  double XValue() const { return m_x; }
  double YValue() const { return m_y; }
  void SetXValue(double x);
  void SetYValue(double y);
  // An active cursor that follows the mouse takes the axis values under it on every move.
  bool followMouse = false;
  bool snap = false;
  // An active cursor that may be dragged: a left press within kGrabPixels of its line grabs it
  // (unless the chart zooms or pans); it then follows the mouse, kept inside the axis ranges,
  // until the release.
  bool draggable = false;
  static constexpr int kGrabPixels = 3;
  CChartSeriesQt* series = nullptr;  // not owned
  std::function<void(CCursorTool& tool, double x, double y)> onChange;

 private:
  double m_x = 0.0, m_y = 0.0;
};

// Told on every mouse move over its chart while active; the owner finds the nearest point.
class CNearestTool : public CChartTool {
 public:
  static constexpr std::string_view kClassName = "TNearestTool";
  std::string_view ClassName() const override { return kClassName; }
  CChartSeriesQt* series = nullptr;
  std::function<void(CNearestTool& tool)> onChange;
};

class CMarksTipTool : public CChartTool {
 public:
  static constexpr std::string_view kClassName = "TMarksTipTool";
  std::string_view ClassName() const override { return kClassName; }
  CChartSeriesQt* series = nullptr;
  // Asked for the text of a tip; the callback may change it.
  std::function<void(CMarksTipTool& tool, QString& text)> onGetText;
};

class CRotateTool : public CChartTool {
 public:
  static constexpr std::string_view kClassName = "TRotateTool";
  std::string_view ClassName() const override { return kClassName; }
  // Told when the tool changed the chart's 3-D view.
  std::function<void(CRotateTool& tool)> onRotate;
};

class CAxisArrowTool : public CChartTool {
 public:
  static constexpr std::string_view kClassName = "TAxisArrowTool";
  std::string_view ClassName() const override { return kClassName; }
  CChartAxis* axis = nullptr;
  int length = 16;
  bool inverted = false;
  // A press on the arrow at the axis's minimum end (atStart) or at its maximum end.
  std::function<void(CAxisArrowTool& tool, bool atStart)> onClick;
  // The two arrows' squares inside the plotting rectangle, along the axis line, as of the
  // last layout; false when the axis is not drawn.
  bool ArrowRects(QRect& start, QRect& end) const;
};

// A text box on the chart with an optional callout: a line with an arrow head from the box to
// a point. Positions are pixels of the plotting widget; drawn over the series while active.
class CAnnotationTool : public CChartTool {
 public:
  static constexpr std::string_view kClassName = "TAnnotationTool";
  std::string_view ClassName() const override { return kClassName; }
  QString text;
  bool customPosition = false;
  int left = 0, top = 0;
  // When set, gives (left, top) anew at each drawing: a box kept beside a point of the axes
  // through zooms and resizes.
  std::function<QPoint()> place;
  QColor boxColor = QColor(255, 255, 225);
  ChartPen boxPen{Qt::black, 1, PenStyle::Solid, true};
  bool smallDots = false;  // the box's frame drawn in dots
  QFont font;
  enum class ArrowHead { None, Line, Solid };
  enum class Pointer { Rectangle, Circle, Triangle };
  struct Callout {
    bool visible = false;
    int x = 0, y = 0;  // the point the callout points at
    bool arrowVisible = false;
    ChartPen arrowPen{Qt::black, 1, PenStyle::Solid, true};
    ArrowHead arrowHead = ArrowHead::None;
    Pointer pointer = Pointer::Rectangle;
  } callout;
  // The box around the text at (left, top).
  QRect BoxRect() const;
  bool Contains(const QPoint& pixel) const { return BoxRect().contains(pixel); }
};

// A series of a chart. Points keep x and y in two CDoubleArrays: the series' own, or arrays
// shared with a plot (ShareData). Colour is CChartSeries' RGB with red in the low byte.
class Scene3D;

class CChartSeriesQt : public CChartSeries {
 public:
  // Bar: a bar centred on each point's x (see barWidthPercent, yOrigin), in the point's colour.
  enum class Kind { Line, FastLine, Point, Histogram, Polar, Smith, Series3D, Bar };

  ~CChartSeriesQt() override;
  Kind GetKind() const { return m_kind; }
  // A polar or Smith series: points placed on a round grid, each keeping a label value.
  bool IsRound() const { return m_kind == Kind::Polar || m_kind == Kind::Smith; }
  CChart* Chart() const { return m_chart; }

  // ---- CChartSeries.
  void Clear() override;
  int AddXY(double x, double y) override;
  int AddXY(double x, double y, Color color) override;
  void Delete(int index) override;
  // The count points from index on, in one change.
  void Delete(int index, int count);
  int Count() const override;
  double XValue(int index) const override;
  double YValue(int index) const override;
  void SetXY(int index, double x, double y) override;
  double MinY() const override;
  double MaxY() const override;
  Color GetColor() const override { return m_color; }
  void SetColor(Color color) override;

  double MinX() const;
  double MaxX() const;
  // Draws from these arrays (each retained while used) instead of its own. Changes through
  // the series interface (Clear, AddXY, SetXY, Delete) never write into shared arrays: the
  // series first takes arrays of its own again (Clear: empty, the others: a copy).
  void ShareData(CDoubleArray* x, CDoubleArray* y) override;
  bool SharesData() const { return m_shared; }
  CDoubleArray* XArray() const { return m_x; }
  bool Shares(const CDoubleArray* x, const CDoubleArray* y) const override {
    return m_shared && m_x == x && m_y == y;
  }
  CDoubleArray* YArray() const { return m_y; }
  // The arrays were changed behind the series' back (appendedOnly: points were only added at
  // the end); the next drawing starts afresh or extends what it kept.
  void DataChanged(bool appendedOnly = false) override;
  // The z values of the 3-D kind, one per point (0 for points added without one).
  std::vector<double> zValues;
  // 3-D kind: a surface over the rows of points of equal z in the 3-D view, else points.
  bool surface = false;
  int AddPolar(double angle, double radius, double labelValue, Color color) override;
  int AddPoint(double resistance, double reactance, double labelValue, Color color) override;
  double LabelValue(int index) const override;
  // The label of a polar or Smith point from its label value (the window gives the graph's
  // value format); unset: the series' value format.
  std::function<QString(double labelValue)> labelText;
  QString LabelTextAt(int index) const;
  int AddXYZ(double x, double y, double z) override;
  void SetXYZ(int index, double x, double y, double z) override;
  double ZValue(int index) const override;

  QString title;
  bool Active() const { return m_active; }
  void SetActive(bool on);
  int penWidth = 1;
  PenStyle penStyle = PenStyle::Solid;
  // Line kinds: the line drawn in one-pixel dots one pixel apart, whatever penStyle and
  // penWidth say.
  bool penSmallDots = false;
  bool stairs = false;  // line kinds
  // Bar kind: each bar as wide as this share of the least distance between two points' x
  // (8 pixels for a single point), from yOrigin to the point's y; without useYOrigin from the
  // bottom of the vertical axis, so that bars of negative values (decibels) rise from there.
  int barWidthPercent = 70;
  bool useYOrigin = true;
  double yOrigin = 0.0;
  bool showInLegend = true;
  // The legend's name of the series where it is not its title (a run of a family named by its
  // parameter values, a family listed once); empty: the title. The title still names the
  // series everywhere else.
  QString legendText;
  // Polar and Smith kinds: drawn in the circle inscribed in the plotting rectangle (the kinds
  // start circled), else stretched to the ellipse filling it.
  bool circled = false;
  QString valueFormat = "#,##0.###";
  // Marks: a text by each drawn point of the point kind, in valueFormat. Points carry no
  // labels and the chart keeps no totals, so every style shows the point's y, but XValue its
  // x and XY both (x first, one blank between).
  enum class MarkStyle {
    Value,
    Percent,
    Label,
    LabelPercent,
    LabelValue,
    Legend,
    PercentTotal,
    LabelPercentTotal,
    XValue,
    XY
  };
  bool marksVisible = false;
  MarkStyle markStyle = MarkStyle::Label;
  // The mark of a point; empty when it has none.
  QString MarkText(int index) const;
  bool marksClip = true;
  CChartAxis* HorizAxis() const { return m_horiz; }
  CChartAxis* VertAxis() const { return m_vert; }
  void SetAxes(CChartAxis* horizontal, CChartAxis* vertical);
  // Point kind: marks at their own pixel positions instead of at the points.
  struct MarkPosition {
    int index;
    int x, y;
  };
  std::vector<MarkPosition> markPositions;

  std::function<void(CChartSeriesQt& series, int index)> onClick;
  std::function<void(CChartSeriesQt& series)> onBeforeDraw;
  std::function<void(CChartSeriesQt& series)> onAfterDraw;

  // How many envelope vertices the last drawing took from its kept envelope (0: built afresh).
  int ReusedColumns() const { return m_reusedColumns; }
  // The pixels the last drawing joined, in drawing order.
  std::vector<QPointF> DrawnPixels() const;
  // Where a point sits on the plotting widget as of the last layout: through the series' axes
  // for the cartesian kinds; polar points (x the angle in degrees, y the radius) and Smith
  // points (x the resistance, y the reactance, normalised) in the circle inscribed in the
  // plotting rectangle, the polar radius scaled so that the left axis maximum reaches the rim.
  QPointF PointPixel(int index) const;

 private:
  friend class CChart;
  friend class SeriesPlottable;
  friend class Scene3D;
  CChartSeriesQt(CChart* chart, Kind kind);
  // Where the polar or Smith point (x, y) sits, for the chart's layout as it is: taken once
  // for a whole drawing.
  struct RoundMapping {
    QRectF rect;
    double rim = 0;  // the polar radius at the rim
    bool polar = true;
    QPointF Pixel(double x, double y) const;
  };
  RoundMapping Mapping() const;
  void Changed(bool appendOnly);
  void Detach(bool keepPoints);
  void Attach();  // (re)binds the plottable to the axes' drawn axes

  CChart* m_chart;
  Kind m_kind;
  Color m_color = 0x0000FF;  // red
  bool m_active = true;
  CDoubleArray* m_x;
  CDoubleArray* m_y;
  bool m_shared = false;             // m_x and m_y are a plot's arrays
  std::vector<Color> m_pointColors;  // empty while every point has the series colour
  std::vector<double> m_labelValues;  // polar and Smith points' label values, else empty
  CChartAxis* m_horiz = nullptr;
  CChartAxis* m_vert = nullptr;
  SeriesPlottable* m_plottable = nullptr;  // owned by the plot; null for stored kinds
  unsigned m_version = 0;                  // bumped by changes other than appends
  bool m_sorted = true;                    // x never decreases
  int m_reusedColumns = 0;
};

// A chart: a widget that draws its axes, series and tools; renders into a QImage too.
class CChart : public QWidget {
 public:
  explicit CChart(QWidget* parent = nullptr);
  ~CChart() override;

  // ---- Look.
  QColor color = Qt::white;
  QColor backWallColor = Qt::white;
  void SetTitle(const QString& text);  // exactly one line
  // The title of several lines, drawn one under another.
  void SetTitleLines(const QStringList& lines);
  QStringList TitleLines() const;
  QString Title() const;  // the lines joined by "\n"
  QColor titleColor = Qt::black;
  QFont titleFont;
  bool titleVisible = true;
  Alignment titleAlignment = Alignment::Center;  // Left, Right or Center
  // The title's box: filled with its back colour and framed in its frame colour while the
  // frame is visible; around the text alone while it fits the text, else across the chart.
  QColor titleBackColor = Qt::white;
  QColor titleFrameColor = Qt::black;
  bool titleFrameVisible = false;
  bool titleAdjustFrame = true;
  // The foot: its lines joined by "\n", drawn under the chart in a box as the title's.
  QString foot;
  QFont footFont;
  bool footVisible = false;
  QColor footFrameColor = Qt::black;
  bool footFrameVisible = false;
  QColor footBackColor = Qt::white;
  bool footAdjustFrame = true;
  Alignment footAlignment = Alignment::Center;
  // The title's and the foot's boxes on the plotting widget as of the last layout; empty while
  // not drawn.
  QRect TitleRect() const;
  QRect FootRect() const;
  bool legendVisible = false;
  Alignment legendAlignment = Alignment::Right;
  // The legend lists every series that has an entry, the inactive ones too, each after a box
  // ticked while the series is active; a left press on an entry switches its series.
  bool legendCheckBoxes = false;
  // The legend's look: entries in reverse order, names in their series' colours, extra pixels
  // between lines; the colour marks shown, continuous (a band down each entry, no spacing),
  // square, and their width. style 3 (last values) gives each entry its last point's value,
  // percent of the series' total or x, placed by textStyle (0 plain: the title only; 1 and 2
  // the value left or right of the title; 3 and 4 the percent; 5 the x; 6 the value; 7 the
  // percent; 8 the x and value; 9 the x and percent); the other styles show the titles.
  struct LegendLook {
    bool inverted = false;
    bool fontSeriesColor = false;
    int style = 0, textStyle = 0, vertSpacing = 0;
    bool symbolVisible = true, symbolContinuous = false, symbolSquared = false;
    int symbolWidth = 20;
  } legendLook;
  // Outer margins, left, top, right, bottom; percent of the chart size or pixels.
  int marginLeft = 3, marginTop = 4, marginRight = 3, marginBottom = 4;
  bool marginsPercent = false;
  bool clipPoints = true;
  // A round chart draws a polar or Smith grid under its series instead of the cartesian axes.
  enum class RoundGrid { None, Polar, Smith };
  void SetRoundGrid(RoundGrid grid);
  RoundGrid GetRoundGrid() const { return m_roundGrid; }
  // Where the round grid and points lie: the square of the circle inscribed in the plotting
  // rectangle while the round series are circled (or there are none), else the rectangle.
  QRectF RoundRect() const;
  // The 3-D view of a cartesian chart: from the next drawing on its series are drawn in a 3-D
  // scene over the plotting rectangle (without OpenGL, kNoOpenGLMessage there instead); round
  // charts have none.
  bool view3D = false;
  static constexpr const char* kNoOpenGLMessage =
      "The 3-D view needs OpenGL, which this display does not offer.";
  // The 3-D view's options, the "&3D" page's settings; CameraOf maps them onto the scene.
  struct View3DOptions {
    bool orthogonal = true, zoomText = true;
    int chart3DPercent = 15, orthoAngle = 45, fontZoom = 100, zoom = 100, rotation = 345;
    int elevation = 345;
    int horizOffset = 0, vertOffset = 0, perspective = 15;
  } view3DOptions;
  // The scene's camera as the 3-D options set it.
  struct Camera3D {
    double rotation = 0;      // degrees about the vertical axis
    double elevation = 0;     // degrees looked down (negative: up)
    bool orthographic = false;
    double zoomPercent = 100;
    int offsetX = 0, offsetY = 0;  // pixels right and down
    double depthRatio = 1;    // the depth axis's length against the horizontal one's
    double labelScale = 1;    // of the axis label font
  };
  static Camera3D CameraOf(const View3DOptions& options);
  // The 3-D scene (or its message) is shown; its message (empty while the scene is there);
  // the points it holds for the series of that index.
  bool Showing3D() const;
  QString Scene3DMessage() const;
  std::vector<QVector3D> Scene3DPoints(int series) const;
  // The rows and columns of the surface the scene draws for the series of that index (a
  // ribbon: 2 rows); 0 by 0 when it draws none.
  QSize Scene3DSurface(int series) const;
  // The scene as last drawn, at its size on screen; null without OpenGL or while hidden.
  QImage Scene3DImage() const;
  // Told when the wheel changed view3DOptions' zoom in the 3-D view (a drag tells the rotate
  // tool).
  std::function<void()> on3DViewChanged;

  // ---- Mouse.
  bool allowZoom = false;
  MouseButton zoomButton = MouseButton::Left;
  Panning panning = Panning::None;
  // Sets the panning directions and applies them at once (a press may start a drag). The
  // chart's own vertical panning moves the given axis (null: the left axis) and no other.
  void SetPanning(Panning mode, CChartAxis* vertical = nullptr);
  MouseButton scrollButton = MouseButton::Right;
  Qt::CursorShape cursorShape = Qt::ArrowCursor;
  Qt::CursorShape restingCursor = Qt::ArrowCursor;
  // Zoom to the given pixel rectangle (as the rubber band does); UndoZoom returns to the
  // ranges before the first zoom.
  void ZoomRect(const QRect& pixels);
  void UndoZoom();
  bool Zoomed() const { return !m_zoomUndo.empty(); }

  // ---- Axes.
  int AxisCount() const { return static_cast<int>(m_axes.size()); }
  CChartAxis* Axis(int index) const;
  CChartAxis* BottomAxis() const { return Axis(0); }
  CChartAxis* TopAxis() const { return Axis(1); }
  CChartAxis* LeftAxis() const { return Axis(2); }
  CChartAxis* RightAxis() const { return Axis(3); }
  CChartAxis* DepthAxis() const { return Axis(4); }
  CChartAxis* DepthTopAxis() const { return Axis(5); }
  // A vertical custom axis appended to the list.
  CChartAxis* AddCustomAxis();
  void RemoveCustomAxis(CChartAxis* axis);
  int CustomAxisCount() const { return AxisCount() - 6; }

  // ---- Series, in chart order.
  CChartSeriesQt* AddSeries(CChartSeriesQt::Kind kind);
  void RemoveSeries(CChartSeriesQt* series);
  int SeriesCount() const { return static_cast<int>(m_series.size()); }
  CChartSeriesQt* Series(int index) const;
  void FreeAllSeries();

  // ---- Tools.
  const std::vector<CChartTool*>& Tools() const { return m_tools; }
  // The first tool of that class name; null when none.
  CChartTool* FindTool(std::string_view className) const;
  // The active arrow tool with an arrow on that pixel of the plotting widget; null when none.
  CAxisArrowTool* ArrowToolAt(const QPoint& pixel, bool& atStart) const;

  // ---- Drawing. Changes ask for one coalesced repaint; Replot draws now.
  void RequestRepaint();
  // Milliseconds the last drawing of the chart took.
  double LastRepaintMs() const;
  void Replot();
  // A repaint asked for waits for the event loop, which a long run enters seldom: this draws
  // it now, as the queued drawing would, when the chart is shown and its last drawing is at
  // least that many milliseconds old; true when it drew. The queued drawing then finds
  // nothing left to draw and draws nothing.
  bool DrawOverdueRepaint(double ms);
  // A repaint was asked for and no drawing has been made since.
  bool RepaintPending() const { return m_repaintPending; }
  // How many times the chart was drawn (queued, at once or overdue).
  int Drawings() const { return m_drawings; }
  // Draws the tools' layer again over the kept drawing of the series (a full repaint when
  // there is no kept drawing yet).
  void RepaintTools();
  // How many drawings were asked for (RequestRepaint and Replot): what changes the chart's
  // look asks for one.
  int Changes() const { return m_changes; }
  // How many times series were drawn (one count per series and drawing).
  int SeriesDraws() const { return m_seriesDraws; }
  // How many times the tools' layer was drawn.
  int ToolDraws() const { return m_toolDraws; }
  // The cursor being dragged; null when none.
  CCursorTool* DraggedCursor() const { return m_dragged; }
  // The chart drawn at that size.
  QImage RenderImage(int width, int height);
  // The chart drawn at that size onto the device (vector output on a printer or PDF file);
  // false when the device cannot be painted on.
  bool RenderTo(QPaintDevice* device, int width, int height);
  // The plotting rectangle (the bottom and left axes' area) as of the last layout.
  QRect PlotRect() const;
  // The names the drawn legend lists, in its order, and its frame on the plotting widget, as
  // of the last layout; none and an empty frame while the legend is hidden.
  std::vector<QString> LegendNames() const;
  QRect LegendRect() const;
  // The check box of the legend's entry at that position as of the last layout; empty while the
  // legend is hidden or has no check boxes.
  QRect LegendCheckBox(int position) const;
  // The colour mark of that entry as of the last layout; empty while the marks are hidden.
  QRect LegendMark(int position) const;
  // The text that entry shows (its series' title unless the last values style says more).
  QString LegendText(int position) const;
  // The series of the legend entry at that pixel while the legend has check boxes; else null.
  CChartSeriesQt* LegendSeriesAt(const QPoint& pixel) const;
  // Widens automatic axes to their series' data.
  void ComputeAutomaticRanges();

  // ---- Events of the chart.
  std::function<void(CChartAxis&, QMouseEvent*)> onClickAxis;
  std::function<void(CChartSeriesQt&, int index, QMouseEvent*)> onClickSeries;
  std::function<void(QMouseEvent*)> onClickTitle;
  // A legend check box switched the series (its Active() tells which way).
  std::function<void(CChartSeriesQt&)> onLegendCheck;
  // Before the legend lists the series: their legend names and which are listed may be set.
  std::function<void()> onBeforeLegend;
  std::function<void(QMouseEvent*)> onClick;
  std::function<void(QMouseEvent*)> onDblClick;
  std::function<void(QMouseEvent*)> onMouseDown;
  std::function<void(QMouseEvent*)> onMouseMove;
  std::function<void(QMouseEvent*)> onMouseUp;
  std::function<void()> onZoom;
  std::function<void()> onUndoZoom;
  std::function<void()> onScroll;
  std::function<void(CChartSeriesQt&)> onBeforeDrawSeries;
  // Before the tools' layer draws (after the series on a full drawing).
  std::function<void()> onBeforeDrawTools;
  std::function<void()> onAfterDraw;

  QCustomPlot* Plot() const { return m_plot; }
  // The widget that draws and takes the mouse (mouse events go there, in its pixels).
  QWidget* PlotArea() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SyncBandAxes();
  friend class CChartAxis;
  friend class CChartSeriesQt;
  friend class CChartTool;
  friend class SeriesPlottable;
  friend class ToolLayer;
  friend class RoundGridLayer;
  // Puts every axis into the axis rectangle of its band and pushes the chart's settings.
  void Layout();
  // The legend's box beside the plotting rectangle, on the legend's side.
  bool LegendListsSeries() const;  // some drawn, active series has a legend entry
  // A side legend whose names would not fit one above the other goes on in further columns,
  // up to a third of the chart's width, so that no name is squeezed below its size; names
  // past what those columns hold are left out (m_legendRoom).
  void FitLegendRows();
  void PlaceLegend();
  // Each series' plottable shown as the series is active, listed in the legend under its title.
  void SyncSeriesNames();
  QCPAxisRect* BandRect(double start, double end);
  void ApplyMouseSettings();
  // The press grabs a draggable cursor; a move drags it and the followers of the mouse.
  bool GrabCursor(const QPoint& pixel);
  void MoveCursors(const QPoint& pixel);

  QCustomPlot* m_plot;
  ChartTextBox* m_title = nullptr;
  ChartTextBox* m_foot = nullptr;
  // The legend between two spacers that take the room it does not need; in the plot's layout
  // only while the legend is shown.
  QCPLayoutGrid* m_legendBox = nullptr;
  QCPLayoutElement* m_legendSpacers[2] = {nullptr, nullptr};
  bool m_legendPlaced = false;  // the box is in the plot's layout, on m_legendSide
  Alignment m_legendSide = Alignment::Right;
  int m_legendRoom = -1;  // the names a side legend holds at full size; -1 any number
  bool m_legendPress = false;  // the press switched a series: its release is no click
  std::vector<std::unique_ptr<CChartAxis>> m_axes;
  std::vector<std::unique_ptr<CChartSeriesQt>> m_series;
  std::vector<CChartTool*> m_tools;
  struct Band {
    double start, end;
    QCPAxisRect* rect;
  };
  std::vector<Band> m_bands;
  struct SavedRange {
    CChartAxis* axis;
    double min, max;
  };
  std::vector<std::vector<SavedRange>> m_zoomUndo;
  bool m_layingOut = false;
  int m_seriesDraws = 0;
  int m_toolDraws = 0;
  int m_changes = 0;
  bool m_drawn = false;  // drawn at least once
  bool m_repaintPending = false;
  bool m_repaintQueued = false;  // a queued drawing is on its way
  int m_drawings = 0;
  QElapsedTimer m_sinceDrawn;  // started at the end of each drawing
  CChartAxis* m_panVertical = nullptr;
  CCursorTool* m_dragged = nullptr;
  RoundGrid m_roundGrid = RoundGrid::None;
  // Shown or hidden as view3D says, after each drawing.
  void Sync3DScene();
  // The shown 3-D scene (or its message) painted over the plotting rectangle of a picture of
  // the chart at that size.
  void Paint3DScene(QPainter& painter, int width, int height) const;
  std::unique_ptr<Scene3D> m_scene;
};

// A value in a number format of "0", "#", "," and "." digits, optionally followed by an
// exponent part ("e-00", "E+0"): "#,##0.###" gives "1,234.5", "0.000e-00" "1.235e03".
QString FormatValue(double value, const QString& format);

// Colour conversion between the series' RGB value and Qt.
QColor ToQColor(CChartSeries::Color color);
CChartSeries::Color FromQColor(const QColor& color);

}  // namespace charts
}  // namespace zantrax
