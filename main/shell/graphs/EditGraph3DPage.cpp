// The graph options editor's "&3D" page: the chart in 2-D or 3-D and its 3-D view, each numeric
// setting a track bar and an edit box that follow each other, and its writer of the defaults.
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "EditGraphForm.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphDefaults.h"

namespace zantrax {

namespace gd = graphdefaults;
using gd::ThreeD;

namespace {

// One row describes a track bar and edit box pair. low and high bound the bar alone; no validator
// is put on the box, so a typed number can lie outside them until ThreeDBoxChanged treats it.
struct ThreeDRow {
  const char* caption;
  const char* bar;
  const char* box;
  int low, high, start;
  const char* startText;
};

// By TFormEditGraph::ThreeDSetting.
constexpr ThreeDRow kThreeDRows[] = {
    {"&Zoom", "SBZoom", "LMDEditZoom", 1, 500, 100, "100"},
    {"&Rotation", "SBRotation", "LMDEdit3DRotation", 0, 360, 0, "0"},
    {"E&levation", "SBElevation", "LMDEdit3DElevation", 0, 360, 0, "0"},
    {"&Horiz. Offset", "SBHOffset", "LMDEdit3DHorizOffset", -1500, 1500, 0, "0"},
    {"&Vert. Offset", "SBVOffset", "LMDEdit3DVertOffset", -1500, 1500, 0, "0"},
    {"&Perspective", "SBPerspec", "LMDEdit3DPerspective", 0, 100, 0, "0"},
    {"&Depth Ratio", "LMDTrackBarDepth", "LMDEditDepth", 1, 100, 15, "15"},
    {"Orthogonal Angle", "LMDTrackBarOrthogonal", "LMDEditOrthogonal", 1, 100, 15, "100"},
    {"Text Zoom", "LMDTrackBarZoomText", "LMDEditZoomText", 50, 200, 100, "100"},
};

// A whole number typed into a box: the trimmed text, none of "-", ".", ",", "-." and "-,", read
// as a number without a fraction.
std::optional<int> Whole(const QString& typed) {
  const QString text = typed.trimmed();
  for (const char* sign : {"", "-", ".", ",", "-.", "-,"})
    if (text == sign) return std::nullopt;
  // A decimal comma counts as a point, so "12,0" and "12.0" both give 12, while "12.5" fails the
  // trunc test and gives nothing.
  QString c = text;
  c.replace(',', '.');
  bool ok = false;
  const double v = c.toDouble(&ok);
  // The limit of 1e9 keeps the cast to int in range, and infinities and NaN are turned away before
  // they reach it.
  if (!ok || !std::isfinite(v) || v != std::trunc(v) || std::abs(v) > 1e9) return std::nullopt;
  return static_cast<int>(v);
}

QString Shown(int value) { return QString::number(value); }

}  // namespace

// Builds the page before any chart need be bound. Rows are made from kThreeDRows, whose order must
// match ThreeDSetting because the loop index is cast to a setting and also indexes m_bars and
// m_boxes.
QWidget* TFormEditGraph::ThreeDPage() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  CheckBox3D = new QCheckBox("&3 Dimensions");
  CheckBoxOrthogonal = new QCheckBox("&Orthogonal");
  CheckBoxZoomText = new QCheckBox("Zoom &Text");
  for (QCheckBox* box : {CheckBox3D, CheckBoxOrthogonal, CheckBoxZoomText}) {
    column->addWidget(box);
    connect(box, &QCheckBox::toggled, this, [this] { ThreeDCheckChanged(); });
  }
  auto* grid = new QGridLayout;
  for (int i = 0; i < kThreeDSettings; ++i) {
    const ThreeDRow& row = kThreeDRows[i];
    auto* bar = new QSlider(Qt::Horizontal);
    bar->setObjectName(row.bar);
    bar->setRange(row.low, row.high);
    // Range and start value are set before the signals are connected, so building the page runs no
    // handler.
    bar->setValue(row.start);
    auto* box = new QLineEdit(row.startText);
    box->setObjectName(row.box);
    box->setMaximumWidth(56);
    auto* label = new QLabel(row.caption);
    label->setBuddy(bar);
    grid->addWidget(label, i, 0);
    grid->addWidget(bar, i, 1);
    grid->addWidget(box, i, 2);
    m_bars[static_cast<std::size_t>(i)] = bar;
    m_boxes[static_cast<std::size_t>(i)] = box;
    const auto setting = static_cast<ThreeDSetting>(i);
    connect(bar, &QSlider::valueChanged, this, [this, setting] { ThreeDBarChanged(setting); });
    // textEdited is emitted for the user's typing and not for setText, so the bar's handler can
    // rewrite the box without starting the box's handler in turn.
    connect(box, &QLineEdit::textEdited, this, [this, setting] { ThreeDBoxChanged(setting); });
  }
  SBZoom = Bar(kZoom);
  SBRotation = Bar(kRotation);
  SBElevation = Bar(kElevation);
  SBHOffset = Bar(kHorizOffset);
  SBVOffset = Bar(kVertOffset);
  SBPerspec = Bar(kPerspective);
  LMDTrackBarDepth = Bar(kDepth);
  LMDTrackBarOrthogonal = Bar(kOrthoAngle);
  LMDTrackBarZoomText = Bar(kTextZoom);
  LMDEditZoom = Box(kZoom);
  LMDEdit3DRotation = Box(kRotation);
  LMDEdit3DElevation = Box(kElevation);
  LMDEdit3DHorizOffset = Box(kHorizOffset);
  LMDEdit3DVertOffset = Box(kVertOffset);
  LMDEdit3DPerspective = Box(kPerspective);
  LMDEditDepth = Box(kDepth);
  LMDEditOrthogonal = Box(kOrthoAngle);
  LMDEditZoomText = Box(kTextZoom);
  column->addLayout(grid);
  column->addWidget(SavePage("&3D", &TFormEditGraph::Save3DDefaults));
  column->addStretch();
  Enable3DControls();
  return page;
}

// Gives a reference into the chart's own options, so assigning through it changes the chart
// directly. m_chart must not be null; callers test it first. The default case serves the text
// zoom.
int& TFormEditGraph::ThreeDValue(ThreeDSetting setting) {
  charts::CChart::View3DOptions& v = m_chart->view3DOptions;
  switch (setting) {
    case kZoom:
      return v.zoom;
    case kRotation:
      return v.rotation;
    case kElevation:
      return v.elevation;
    case kHorizOffset:
      return v.horizOffset;
    case kVertOffset:
      return v.vertOffset;
    case kPerspective:
      return v.perspective;
    case kDepth:
      return v.chart3DPercent;
    case kOrthoAngle:
      return v.orthoAngle;
    default:
      return v.fontZoom;
  }
}

// Bar and box handlers act only when the editor is not filling its own controls, a chart is bound
// and the form is on screen.
bool TFormEditGraph::ThreeDLive() const { return !m_updating && Bound() && isVisible(); }

// Sets nothing but enabled states, so it may run with no chart, when orthogonal counts as off. In
// 3-D with the orthogonal view on, rotation, elevation and perspective are disabled.
void TFormEditGraph::Enable3DControls() {
  const bool in3D = CheckBox3D->isChecked();
  const bool orthogonal = m_chart ? m_chart->view3DOptions.orthogonal : false;
  auto enable = [this](ThreeDSetting s, bool on) {
    Bar(s)->setEnabled(on);
    Box(s)->setEnabled(on);
  };
  for (ThreeDSetting s : {kDepth, kHorizOffset, kVertOffset, kZoom}) enable(s, in3D);
  CheckBoxOrthogonal->setEnabled(in3D);
  CheckBoxZoomText->setEnabled(in3D);
  for (ThreeDSetting s : {kRotation, kElevation, kPerspective}) enable(s, in3D && !orthogonal);
  // Reads the check boxes' enabled states, so it has to come after the two setEnabled calls above:
  // in 2-D both dependent pairs go off even if their boxes are ticked.
  enable(kOrthoAngle, CheckBoxOrthogonal->isEnabled() && CheckBoxOrthogonal->isChecked());
  enable(kTextZoom, CheckBoxZoomText->isEnabled() && CheckBoxZoomText->isChecked());
}

void TFormEditGraph::ThreeDCheckChanged() {
  if (m_updating || !Bound()) return;
  // One handler serves the three check boxes and tells them apart by sender(), so it has to be
  // reached through their signals; called directly it would match no branch and just replot.
  auto* box = qobject_cast<QCheckBox*>(sender());
  charts::CChart::View3DOptions& v = m_chart->view3DOptions;
  if (box == CheckBox3D) {
    m_chart->view3D = CheckBox3D->isChecked();
    Enable3DControls();
    // A 2-D chart cannot be rotated: the rotation mode ends.
    CGraphDoc* doc = m_graph->Document();
    if (!m_chart->view3D && doc && doc->m_mouseMode == GraphWindow::kRotate) {
      doc->m_mouseMode = GraphWindow::kSelect;
      m_graph->ClearMouseModes();
    }
    m_chart->Replot();
    m_graph->Activate(true);
    return;
  }
  if (box == CheckBoxOrthogonal) {
    v.orthogonal = CheckBoxOrthogonal->isChecked();
    for (ThreeDSetting s : {kRotation, kElevation, kPerspective}) {
      Bar(s)->setEnabled(!v.orthogonal);
      Box(s)->setEnabled(!v.orthogonal);
    }
    Bar(kOrthoAngle)->setEnabled(v.orthogonal);
    Box(kOrthoAngle)->setEnabled(v.orthogonal);
  } else if (box == CheckBoxZoomText) {
    v.zoomText = CheckBoxZoomText->isChecked();
    Bar(kTextZoom)->setEnabled(v.zoomText);
    Box(kTextZoom)->setEnabled(v.zoomText);
    if (!v.zoomText) {
      // With m_updating set, moving the bar back to 100 does not run ThreeDBarChanged, and
      // fontZoom is set by hand below. The former flag is restored, not cleared, so that an outer
      // update stays in force.
      const bool was = std::exchange(m_updating, true);
      Box(kTextZoom)->setText("100");
      Bar(kTextZoom)->setValue(100);
      m_updating = was;
      v.fontZoom = 100;
    }
  }
  m_chart->Replot();
}

void TFormEditGraph::ThreeDBarChanged(ThreeDSetting setting) {
  if (!ThreeDLive()) return;
  // These bars apply their position only while their box holds a number.
  const bool guarded = setting == kRotation || setting == kElevation ||
                       setting == kHorizOffset || setting == kVertOffset ||
                       setting == kPerspective;
  // While a rotation box holds just "-", for example, moving its bar changes neither the chart nor
  // the half-typed text.
  if (guarded && !Whole(Box(setting)->text())) return;
  int& value = ThreeDValue(setting);
  value = Bar(setting)->value();
  Box(setting)->setText(Shown(value));
  m_chart->Replot();
}

void TFormEditGraph::ThreeDBoxChanged(ThreeDSetting setting) {
  if (!ThreeDLive()) return;
  const std::optional<int> typed = Whole(Box(setting)->text());
  // An unfinished entry leaves chart and bar at their last value until the text reads as a whole
  // number.
  if (!typed) return;
  int v = *typed;
  // The offset and perspective boxes move their bar, which then sets the chart.
  if (setting == kVertOffset || setting == kPerspective) {
    // The bar cuts the number to its range: 2000 typed as vertical offset puts the bar at 1500,
    // and ThreeDBarChanged then writes 1500 to chart and box. The horizontal offset does not come
    // this way; it goes through the switch below.
    Bar(setting)->setValue(v);
    return;
  }
  switch (setting) {
    case kZoom:
      if (v > 500) v = 500;
      break;
    case kDepth:
      if (v > 100 || v < 0) v = 100;
      break;
    case kOrthoAngle:
      if (v >= 101 || v <= 0) v = 100;
      break;
    case kTextZoom:
      if (v >= 401 || v <= 0) v = 100;
      break;
    default:
      break;
  }
  // The chart takes the number first and the bar follows under m_updating. Otherwise typing the 7
  // of "75" as text zoom would move the bar to its minimum of 50, and its handler would overwrite
  // the box in mid-entry.
  ThreeDValue(setting) = v;
  const bool was = std::exchange(m_updating, true);
  Bar(setting)->setValue(v);
  m_updating = was;
  m_chart->Replot();
}

// Copies the chart into the controls under m_updating, so a value that the bar has to cut to its
// range is not written back to the chart. CBClipPoints is not made by ThreeDPage and must exist by
// now.
void TFormEditGraph::Load3DPage() {
  if (!m_chart) return;
  const bool was = std::exchange(m_updating, true);
  CheckBox3D->setChecked(m_chart->view3D);
  CBClipPoints->setChecked(m_chart->clipPoints);
  Enable3DControls();
  // The orthogonal and text zoom boxes and the text zoom bar keep their state.
  for (ThreeDSetting s : {kOrthoAngle, kDepth, kZoom, kRotation, kElevation, kHorizOffset,
                          kVertOffset, kPerspective}) {
    const int value = ThreeDValue(s);
    Box(s)->setText(Shown(value));
    Bar(s)->setValue(value);
  }
  m_updating = was;
}

// Collects the defaults from the controls, not from the chart, so it needs no bound chart. Bar
// values lie within the ranges of kThreeDRows; a rotation typed as 400 is written as 400.
void TFormEditGraph::ThreeDValues(Assignments& out) const {
  gd::SectionWriter<ThreeD> w(out, Section(gd::ThreeDTable().section), gd::ThreeDTable());
  w.Flag(ThreeD::View3D, CheckBox3D->isChecked());
  w.Flag(ThreeD::Orthogonal, CheckBoxOrthogonal->isChecked());
  w.Flag(ThreeD::ZoomText, CheckBoxZoomText->isChecked());
  w.Int(ThreeD::Chart3DPercent, Bar(kDepth)->value());
  w.Int(ThreeD::OrthoAngle, Bar(kOrthoAngle)->value());
  w.Int(ThreeD::FontZoom, Bar(kTextZoom)->value());
  w.Int(ThreeD::Zoom, Bar(kZoom)->value());
  // The rotation as typed when it is a whole number, else the bar's.
  w.Int(ThreeD::Rotation, Whole(Box(kRotation)->text()).value_or(Bar(kRotation)->value()));
  w.Int(ThreeD::HorizOffset, Bar(kHorizOffset)->value());
  w.Int(ThreeD::VertOffset, Bar(kVertOffset)->value());
  w.Int(ThreeD::Perspective, Bar(kPerspective)->value());
}

}  // namespace zantrax
