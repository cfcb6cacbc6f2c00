// The look of a new chart from the application's settings store: seven sections under its
// settings key, read only (the graph editor writes them), through the tables of
// GraphDefaults.h. Absent values and unreadable integers take the tables' defaults.
#include "platform/Settings.h"
#include "zantrax/graphs/ui/GraphDefaults.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

using charts::Alignment;
using charts::CChart;
using charts::CChartAxis;

namespace {

namespace gd = graphdefaults;
using gd::Axis;
using gd::Foot;
using gd::General;
using gd::Legend;
using gd::SectionReader;
using gd::ThreeD;
using gd::Title;

GraphApplication* GraphSettingsApplication() { return GraphsUiContext::Get().app; }

// Null stands both for no application and for an application without a store. The loaders return
// on it before they touch anything, so a chart then keeps the look it already has.
const platform::Settings* Store() {
  GraphApplication* app = GraphSettingsApplication();
  return app ? app->RegistrySettings() : nullptr;
}

// Pairs one section of the store with the table that holds its defaults. It uses the application
// without a null test, so it may be called only after Store() has returned a store, which proves
// that the application exists.
template <class Row>
SectionReader<Row> Section(const platform::Settings& store, const gd::Table<Row>& table) {
  return SectionReader<Row>(store, gd::SectionPath(GraphSettingsApplication()->SettingsKey(), table.section),
                            table);
}

// 0 top, 1 left, 2 right, 3 bottom; other codes leave the alignment.
void SetLegendAlignment(CChart& chart, int code) {
  static constexpr Alignment kAlignments[] = {Alignment::Top, Alignment::Left, Alignment::Right,
                                              Alignment::Bottom};
  // The order of the array is the order of the codes, so entries must not be rearranged. Code 2
  // gives Right; 7 or -1 fails the test and the chart keeps its former alignment.
  if (code >= 0 && code < 4) chart.legendAlignment = kAlignments[code];
}

// 0 left, 1 right, 2 centre.
Alignment TextAlignment(int code) {
  // Codes outside 0 to 2 end up centred too, unlike SetLegendAlignment, which ignores codes it
  // does not know.
  return code == 0 ? Alignment::Left : code == 1 ? Alignment::Right : Alignment::Center;
}

// Code 0 and codes above 4 or below 0 fall to Auto, so an unknown stored value still gives labels.
CChartAxis::LabelStyle LabelStyleOf(int code) {
  switch (code) {
    case 1:
      return CChartAxis::LabelStyle::None;
    case 2:
      return CChartAxis::LabelStyle::Value;
    case 3:
      return CChartAxis::LabelStyle::Mark;
    case 4:
      return CChartAxis::LabelStyle::Text;
    default:
      return CChartAxis::LabelStyle::Auto;
  }
}

}  // namespace

// The general section must load before the legend section: both write the legend's visibility and
// alignment, and the later one stands. Called again whenever another chart becomes m_chart, as
// SwitchChart does.
void GraphWindow::LoadSettings() {
  if (!m_chart || !Store()) return;
  LoadGeneralSettings();
  LoadLegendSettings();
  for (int i = 0; i < m_chart->AxisCount(); ++i) LoadAxisSettings(*m_chart->Axis(i), i);
  Load3DSettings();
  // Laid out again, so that the shown chart takes its colours, title and margins at once.
  m_chart->Replot();
}

// Reads three sections, general, title and foot, into the current chart. It does not lay the chart
// out; LoadSettings does that once, after the other sections are in.
void GraphWindow::LoadGeneralSettings() {
  const platform::Settings* store = Store();
  if (!m_chart || !store) return;
  CChart& c = *m_chart;
  const auto general = Section(*store, gd::GeneralTable());
  c.clipPoints = general.Flag(General::ClipPoints);
  c.color = general.QtColor(General::BackgroundColor);
  c.backWallColor = general.QtColor(General::GraphColor);
  // One stored flag drives both arrows. They are the window's own tools, set on the cartesian
  // chart's axes, so the flag acts there even while another chart is current.
  ChartScrollArrowLeft.active = general.Flag(General::ScrollArrows);
  ChartScrollArrowBottom.active = general.Flag(General::ScrollArrows);
  c.legendVisible = general.Flag(General::ShowLegend);
  SetLegendAlignment(c, general.Int(General::LegendAlignment));
  const int units = general.Int(General::MarginUnits);
  // 1 means percent and 0 does not. Another number leaves the unit as it was, while the four
  // margins below are still taken and then read in that unit.
  if (units == 0 || units == 1) c.marginsPercent = units == 1;
  c.marginTop = general.Int(General::MarginsTop);
  c.marginLeft = general.Int(General::MarginsLeft);
  c.marginRight = general.Int(General::MarginsRight);
  c.marginBottom = general.Int(General::MarginsBottom);

  const auto title = Section(*store, gd::TitleTable());
  c.titleVisible = title.Flag(Title::ShowTitle);
  c.titleAdjustFrame = title.Flag(Title::SizeToText);
  c.titleBackColor = title.QtColor(Title::BackgroundColor);
  c.titleFrameColor = title.QtColor(Title::BorderColor);
  c.titleAlignment = TextAlignment(title.Int(Title::Alignment));

  const auto foot = Section(*store, gd::FootTable());
  c.footVisible = foot.Flag(Foot::ShowFooter);
  c.footAdjustFrame = foot.Flag(Foot::SizeToText);
  c.footBackColor = foot.QtColor(Foot::BackgroundColor);
  c.footFrameColor = foot.QtColor(Foot::BorderColor);
  c.footAlignment = TextAlignment(foot.Int(Foot::Alignment));
}

// Its visibility and alignment replace the ones LoadGeneralSettings has just set, with the table's
// defaults where nothing is stored.
void GraphWindow::LoadLegendSettings() {
  const platform::Settings* store = Store();
  if (!m_chart || !store) return;
  CChart& c = *m_chart;
  const auto legend = Section(*store, gd::LegendTable());
  c.legendVisible = legend.Flag(Legend::ShowLegend);
  c.legendLook.inverted = legend.Flag(Legend::Inverted);
  c.legendCheckBoxes = legend.Flag(Legend::CheckBoxes);
  SetLegendAlignment(c, legend.Int(Legend::Alignment));
  c.legendLook.fontSeriesColor = legend.Flag(Legend::FontColor);
  c.legendLook.style = legend.Int(Legend::Style);
  c.legendLook.textStyle = legend.Int(Legend::TextStyle);
  c.legendLook.vertSpacing = legend.Int(Legend::VertSpacing);
  c.legendLook.symbolVisible = legend.Flag(Legend::SymbolVisible);
  c.legendLook.symbolContinuous = legend.Flag(Legend::Continuous);
  c.legendLook.symbolSquared = legend.Flag(Legend::Squared);
  c.legendLook.symbolWidth = legend.Int(Legend::ColorWidth);
}

// Shows the legend only when neither section holds a stored choice. Has() is needed here because
// Flag() answers the table's default for an absent value, which would look the same as a choice.
// With no store nothing can have been chosen, so the legend is shown.
void GraphWindow::ShowLegendUnlessChosen() {
  const platform::Settings* store = Store();
  if (!m_chart) return;
  if (store &&
      (Section(*store, gd::LegendTable()).Has(Legend::ShowLegend) ||
       Section(*store, gd::GeneralTable()).Has(General::ShowLegend)))
    return;
  m_chart->legendVisible = true;
  m_chart->Replot();
}

// The index picks both the axis's section in the store and its entry in m_axisSettings, so it must
// be the axis's own index in its chart. Looks go straight to the axis; scale and tick choices go
// to the table entry and reach the axis through ApplyAxisSettings.
void GraphWindow::LoadAxisSettings(CChartAxis& a, int index) {
  const platform::Settings* store = Store();
  if (!store || index < 0) return;
  const SectionReader<Axis> s(*store, gd::AxisSectionPath(GraphSettingsApplication()->SettingsKey(), index),
                              gd::AxisTable());
  a.automatic = s.Flag(Axis::Automatic);
  a.SetMinMax(s.Number(Axis::Minimum), s.Number(Axis::Maximum));
  a.automatic = false;  // a range set by hand
  a.maximumOffset = s.Int(Axis::MaximumOffset);
  a.minimumOffset = s.Int(Axis::MinimumOffset);
  a.titleAngle = s.Int(Axis::TitleAngle);
  a.titleSize = s.Int(Axis::TitleMargin);
  a.titleFont.setFamily(QString::fromStdString(s.Text(Axis::TitleFontName)));
  // Qt accepts only point sizes above zero, so a stored 0 or negative size becomes 1. The label
  // font below is held the same way.
  a.titleFont.setPointSize(std::max(1, s.Int(Axis::TitleFontSize)));
  a.titleColor = s.QtColor(Axis::TitleFontColor);
  a.grid.visible = s.Flag(Axis::ShowGrid);
  a.grid.color = s.QtColor(Axis::GridColor);
  a.grid.style = gd::LineStyleOf(s.Int(Axis::GridStyle));
  a.gridSmallDots = s.Flag(Axis::SmallDots);
  a.SetInverted(s.Flag(Axis::DisplayInverted));
  a.ticks.visible = s.Flag(Axis::ShowMajor);
  a.ticks.color = s.QtColor(Axis::MajorMarksColor);
  a.ticks.style = gd::LineStyleOf(s.Int(Axis::MajorMarksStyle));
  a.tickLength = s.Int(Axis::MajorMarksLength);
  a.minorGrid.visible = s.Flag(Axis::ShowMinor);
  a.minorGrid.color = s.QtColor(Axis::MinorColor);
  a.minorGridSmallDots = s.Flag(Axis::MinorSmallDots);
  a.minorGrid.style = gd::LineStyleOf(s.Int(Axis::MinorStyle));
  a.minorTicks.visible = s.Flag(Axis::ShowMinorBorder);
  a.minorTicks.color = s.QtColor(Axis::MinorBorderColor);
  a.minorTicks.style = gd::LineStyleOf(s.Int(Axis::MinorBorderStyle));
  a.minorTickLength = s.Int(Axis::MinorLength);
  // The axis itself, as the editor's "Show" box shows and writes it. Unless stored, each axis
  // keeps its own: the top and right axes of a new chart are hidden until plots use them.
  if (s.Has(Axis::ShowAxis)) a.visible = s.Flag(Axis::ShowAxis);
  a.labelsOnAxis = s.Flag(Axis::LabelOnAxis);
  a.labelsMultiLine = s.Flag(Axis::MultiLine);
  a.roundFirstLabel = s.Flag(Axis::RoundFirst);
  a.labelFont.setFamily(QString::fromStdString(s.Text(Axis::FontName)));
  a.labelFont.setPointSize(std::max(1, s.Int(Axis::FontSize)));
  a.labelColor = s.QtColor(Axis::FontColor);
  a.labelStyle = LabelStyleOf(s.Int(Axis::Style));
  a.labelAngle = s.Int(Axis::Angle);
  const int separation = s.Int(Axis::MinSeparation);
  // A stored separation of 0 is taken as 1; other values, negative ones included, pass unchanged.
  a.labelsSeparation = separation == 0 ? 1 : separation;
  a.valueFormat = QString::fromStdString(s.Text(Axis::FormatString));

  // The table only grows here, so the entries of other axes are kept. Index 5 with three entries
  // makes six, the new ones at their defaults.
  if (m_axisSettings.size() <= static_cast<std::size_t>(index))
    m_axisSettings.resize(static_cast<std::size_t>(index) + 1);
  // This reference is taken after the resize on purpose, since growing the vector may move its
  // entries.
  AxisSettings& t = m_axisSettings[static_cast<std::size_t>(index)];
  t.autoFormat = s.Flag(Axis::AutoFormat) ? 1 : 0;
  t.divisions = s.Int(Axis::Divisions);
  // The minor tick count follows from these through ApplyAxisSettings.
  t.logMinorCount = s.Int(Axis::MinorNumberLog);
  t.linMinorCount = s.Int(Axis::MinorNumberLinear);
  // 1 when a fixed increment is wanted and 0 when not. Automatic scaling is tested afterwards and
  // sets 2, so it wins when both flags are stored.
  t.incrementMode = s.Flag(Axis::UseIncrement) ? 1 : 0;
  if (s.Flag(Axis::UseAutoScale)) t.incrementMode = 2;
  t.linMinorGrid = s.Flag(Axis::MinorGridVisibleLinear) ? 1 : 0;
  t.logMinorGrid = s.Flag(Axis::MinorGridVisibleLog) ? 1 : 0;
  t.increment = s.Number(Axis::Increment);
  // Must come last, once the whole entry is filled, or the axis would be set up from a half-read
  // one.
  ApplyAxisSettings(a);
}

// Fills only the options of the 3-D view. Whether the chart is shown in 3-D is its view3D flag,
// which is not touched here; ShowChartForGraphType and Set3DView set it.
void GraphWindow::Load3DSettings() {
  const platform::Settings* store = Store();
  if (!m_chart || !store) return;
  const auto s = Section(*store, gd::ThreeDTable());
  CChart::View3DOptions& v = m_chart->view3DOptions;
  v.orthogonal = s.Flag(ThreeD::Orthogonal);
  v.zoomText = s.Flag(ThreeD::ZoomText);
  v.chart3DPercent = s.Int(ThreeD::Chart3DPercent);
  v.orthoAngle = s.Int(ThreeD::OrthoAngle);
  v.fontZoom = s.Int(ThreeD::FontZoom);
  v.zoom = s.Int(ThreeD::Zoom);
  v.rotation = s.Int(ThreeD::Rotation);
  v.horizOffset = s.Int(ThreeD::HorizOffset);
  v.vertOffset = s.Int(ThreeD::VertOffset);
  v.perspective = s.Int(ThreeD::Perspective);
}

// Copies the tick and scale table out, one entry per axis in axis order, turning the 0/1 integers
// into booleans. The values are placed by position, so their order must match the fields of
// TemplateAxis. An entry's ownFormat and precision are not passed on.
std::vector<TemplateAxis> GraphWindow::AxisTables() const {
  std::vector<TemplateAxis> tables;
  for (const AxisSettings& s : m_axisSettings)
    tables.push_back({s.incrementMode, s.autoFormat != 0, s.increment, s.divisions, s.linMinorCount,
                      s.logMinorCount, s.linMinorGrid != 0, s.logMinorGrid != 0});
  return tables;
}

// Plot colours count from 1 to 16 here but from 0 in the store, so n = 1 reads entry 0 and n = 16
// entry 15. The colour is also handed to the application under the 1-based number. Without a
// store, or with n out of range, the result is 0 and the application's colour stays.
ColorRef GraphWindow::LoadPlotColor(int n) {
  const platform::Settings* store = Store();
  if (!store || n < 1 || n > 16) return 0;
  const ColorRef color = gd::StoredPlotColor(*store, GraphSettingsApplication()->SettingsKey(), n - 1);
  GraphSettingsApplication()->SetPlotColor(n, color);
  return color;
}

}  // namespace zantrax
