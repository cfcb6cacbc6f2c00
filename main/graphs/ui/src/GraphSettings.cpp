// The look of a new chart from the application's settings store: seven sections under its
// settings key, read only (the graph editor writes them). Absent values take the defaults.
#include "platform/Settings.h"
#include "zantrax/core/Utilities.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zantrax {

using charts::Alignment;
using charts::CChart;
using charts::CChartAxis;
using charts::PenStyle;

namespace {

constexpr std::uint32_t kDefaultPlotColors[16] = {
    65535,   255,     12639424, 16711935, 8421504, 16776960, 32768,    128,
    8388608, 8388736, 65280,    15780518, 8421376, 32896,    12632256, 16777215};

// One section of the store, read with defaults.
class SectionReader {
 public:
  SectionReader(const platform::Settings& settings, const std::string& key, std::string_view name)
      : m_settings(settings),
        m_section(key.empty() ? std::string(name) : key + "\\" + std::string(name)) {}
  bool Bool(std::string_view value, bool fallback) const {
    return m_settings.GetBool(m_section, value, fallback);
  }
  int Int(std::string_view value, int fallback) const {
    return static_cast<int>(m_settings.GetInt(m_section, value, fallback));
  }
  QString Text(std::string_view value, std::string_view fallback) const {
    return QString::fromStdString(m_settings.GetString(m_section, value, fallback));
  }
  // An engineering number ("10", "2.5m").
  double Number(std::string_view value, std::string_view fallback) const {
    return ValueTextToDouble(m_settings.GetString(m_section, value, fallback));
  }
  QColor Color(std::string_view value, int fallback) const {
    return charts::ToQColor(static_cast<CChartSeries::Color>(Int(value, fallback)));
  }

 private:
  const platform::Settings& m_settings;
  std::string m_section;
};

GraphApplication* Application() { return GraphsUiContext::Get().app; }

const platform::Settings* Store() {
  GraphApplication* app = Application();
  return app ? app->RegistrySettings() : nullptr;
}

SectionReader Section(const platform::Settings& store, std::string_view name) {
  return SectionReader(store, Application()->SettingsKey(), name);
}

// 0 top, 1 left, 2 right, 3 bottom; other codes leave the alignment.
void SetLegendAlignment(CChart& chart, int code) {
  static constexpr Alignment kAlignments[] = {Alignment::Top, Alignment::Left, Alignment::Right,
                                              Alignment::Bottom};
  if (code >= 0 && code < 4) chart.legendAlignment = kAlignments[code];
}

// 0 left, 1 right, 2 centre.
Alignment TextAlignment(int code) {
  return code == 0 ? Alignment::Left : code == 1 ? Alignment::Right : Alignment::Center;
}

// 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot (drawn dash-dot), 5 clear.
PenStyle PenStyleOf(int code) {
  switch (code) {
    case 1:
      return PenStyle::Dash;
    case 2:
      return PenStyle::Dot;
    case 3:
    case 4:
      return PenStyle::DashDot;
    case 5:
      return PenStyle::Clear;
    default:
      return PenStyle::Solid;
  }
}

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

void GraphWindow::LoadSettings() {
  if (!m_chart || !Store()) return;
  LoadGeneralSettings();
  LoadLegendSettings();
  for (int i = 0; i < m_chart->AxisCount(); ++i) LoadAxisSettings(*m_chart->Axis(i), i);
  Load3DSettings();
  // Laid out again, so that the shown chart takes its colours, title and margins at once.
  m_chart->Replot();
}

void GraphWindow::LoadGeneralSettings() {
  const platform::Settings* store = Store();
  if (!m_chart || !store) return;
  CChart& c = *m_chart;
  const SectionReader general = Section(*store, "Settings\\Graph General");
  c.clipPoints = general.Bool("ClipPoints", true);
  c.color = general.Color("Background Color", 16777215);
  c.backWallColor = general.Color("Graph Color", 0);
  ChartScrollArrowLeft.active = general.Bool("Scroll Arrows", true);
  ChartScrollArrowBottom.active = general.Bool("Scroll Arrows", true);
  c.legendVisible = general.Bool("Show Legend", false);
  SetLegendAlignment(c, general.Int("Legend Alignment", 2));
  const int units = general.Int("Margin Units", 0);
  if (units == 0 || units == 1) c.marginsPercent = units == 1;
  c.marginTop = general.Int("Margins Top", 5);
  c.marginLeft = general.Int("Margins Left", 5);
  c.marginRight = general.Int("Margins Right", 2);
  c.marginBottom = general.Int("Margins Bottom", 5);

  const SectionReader title = Section(*store, "Settings\\Graph Title");
  c.titleVisible = title.Bool("Show Title", true);
  c.titleAdjustFrame = title.Bool("Size to Text", true);
  c.titleBackColor = title.Color("Background Color", 16777215);
  c.titleFrameColor = title.Color("Border Color", 8388608);
  c.titleAlignment = TextAlignment(title.Int("Alignment", 0));

  const SectionReader foot = Section(*store, "Settings\\Graph Foot");
  c.footVisible = foot.Bool("Show Footer", false);
  c.footAdjustFrame = foot.Bool("Size to Text", true);
  c.footBackColor = foot.Color("Background Color", 16776960);
  c.footFrameColor = foot.Color("Border Color", 0);
  c.footAlignment = TextAlignment(foot.Int("Alignment", 2));
}

void GraphWindow::LoadLegendSettings() {
  const platform::Settings* store = Store();
  if (!m_chart || !store) return;
  CChart& c = *m_chart;
  const SectionReader legend = Section(*store, "Settings\\Graph Legend");
  c.legendVisible = legend.Bool("Show Legend", false);
  c.legendLook.inverted = legend.Bool("Inverted", false);
  c.legendCheckBoxes = legend.Bool("Check-Boxes", true);
  SetLegendAlignment(c, legend.Int("Alignment", 2));
  c.legendLook.fontSeriesColor = legend.Bool("FontColor", false);
  c.legendLook.style = legend.Int("Style", 0);
  c.legendLook.textStyle = legend.Int("TextStyle", 0);
  c.legendLook.vertSpacing = legend.Int("VertSpacing", 0);
  c.legendLook.symbolVisible = legend.Bool("Symbol Visible", true);
  c.legendLook.symbolContinuous = legend.Bool("Continuous", false);
  c.legendLook.symbolSquared = legend.Bool("Squared", false);
  c.legendLook.symbolWidth = legend.Int("Legend ColorWidth", 22);
}

void GraphWindow::ShowLegendUnlessChosen() {
  const platform::Settings* store = Store();
  if (!m_chart) return;
  const std::string key = Application() ? Application()->SettingsKey() : std::string();
  if (store)
    for (std::string_view section : {"Settings\\Graph Legend", "Settings\\Graph General"})
      if (store->Has(key.empty() ? std::string(section) : key + "\\" + std::string(section),
                     "Show Legend"))
        return;
  m_chart->legendVisible = true;
  m_chart->Replot();
}

void GraphWindow::LoadAxisSettings(CChartAxis& a, int index) {
  const platform::Settings* store = Store();
  if (!store || index < 0) return;
  const SectionReader s = Section(*store, "Settings\\Graph Axes_" + std::to_string(index));
  a.automatic = s.Bool("Automatic", true);
  const double maximum = s.Number("Maximum", "10");
  const double minimum = s.Number("Minimum", "0");
  a.SetMinMax(minimum, maximum);
  a.automatic = false;  // a range set by hand
  a.maximumOffset = s.Int("MaximumOffset", 5);
  a.minimumOffset = s.Int("MinimumOffset", 5);
  a.titleAngle = s.Int("Title Angle", 0);
  a.titleSize = s.Int("Title Margin", 0);
  a.titleFont.setFamily(s.Text("Title Font Name", "Arial"));
  a.titleFont.setPointSize(std::max(1, s.Int("Title Font Size", 10)));
  a.titleColor = s.Color("Title Font Color", 0);
  a.grid.visible = s.Bool("Show Grid", true);
  a.grid.color = s.Color("Grid Color", 12632256);
  a.grid.style = PenStyleOf(s.Int("Grid Style", 0));
  a.gridSmallDots = s.Bool("Small Dots", false);
  a.SetInverted(s.Bool("Display Inverted", false));
  a.ticks.visible = s.Bool("Show Major", true);
  a.ticks.color = s.Color("Major Marks Color", 8421376);
  a.ticks.style = PenStyleOf(s.Int("Major Marks Style", 0));
  a.tickLength = s.Int("Major Marks Length", 5);
  a.minorGrid.visible = s.Bool("Show Minor", false);
  a.minorGrid.color = s.Color("Minor Color", 8421376);
  a.minorGridSmallDots = s.Bool("Minor Small Dots", false);
  a.minorGrid.style = PenStyleOf(s.Int("Minor Style", 0));
  a.minorTicks.visible = s.Bool("Show Minor Border", false);
  a.minorTicks.color = s.Color("Minor Border Color", 8421376);
  a.minorTicks.style = PenStyleOf(s.Int("Minor Border Style", 0));
  a.minorTickLength = s.Int("Minor Length", 3);
  a.minorTickCount = s.Int("Minor Number", 4);
  a.labelsVisible = s.Bool("Show Axis", true);
  a.labelsOnAxis = s.Bool("Label on Axis", false);
  a.labelsMultiLine = s.Bool("Multi-Line", false);
  a.roundFirstLabel = s.Bool("Round First", true);
  a.labelFont.setFamily(s.Text("Font Name", "Arial"));
  a.labelFont.setPointSize(std::max(1, s.Int("Font Size", 10)));
  a.labelColor = s.Color("Font Color", 0);
  a.labelStyle = LabelStyleOf(s.Int("Style", 0));
  a.labelAngle = s.Int("Angle", 0);
  const int separation = s.Int("Min. Separation", 1);
  a.labelsSeparation = separation == 0 ? 1 : separation;
  a.valueFormat = s.Text("Format String", "0000000000e-0");

  if (m_axisSettings.size() <= static_cast<std::size_t>(index))
    m_axisSettings.resize(static_cast<std::size_t>(index) + 1);
  AxisSettings& t = m_axisSettings[static_cast<std::size_t>(index)];
  t.autoFormat = s.Bool("Auto Format", true) ? 1 : 0;
  t.divisions = s.Int("# Divisions", 9);
  t.logMinorCount = s.Int("Minor Number Log", 8);
  t.linMinorCount = s.Int("Minor Number Linear", 4);
  t.incrementMode = s.Bool("UseIncrement", true) ? 1 : 0;
  if (s.Bool("UseAutoScale", true)) t.incrementMode = 2;
  t.linMinorGrid = s.Bool("Minor Grid Visible Linear", false) ? 1 : 0;
  t.logMinorGrid = s.Bool("Minor Grid Visible Log", true) ? 1 : 0;
  t.increment = s.Number("Increment", "0.0");
  ApplyAxisSettings(a);
}

void GraphWindow::Load3DSettings() {
  const platform::Settings* store = Store();
  if (!m_chart || !store) return;
  const SectionReader s = Section(*store, "Settings\\Graph 3D");
  CChart::View3DOptions& v = m_chart->view3DOptions;
  v.orthogonal = s.Bool("Orthogonal", false);
  v.zoomText = s.Bool("ZoomText", false);
  v.chart3DPercent = s.Int("Chart3DPercent", 100);
  v.orthoAngle = s.Int("OrthoAngle", 0);
  v.fontZoom = s.Int("FontZoom", 100);
  v.zoom = s.Int("Zoom", 100);
  v.rotation = s.Int("Rotation", 0);
  v.horizOffset = s.Int("HorizOffset", 0);
  v.vertOffset = s.Int("VertOffset", 0);
  v.perspective = s.Int("Perspective", 0);
}

std::vector<TemplateAxis> GraphWindow::AxisTables() const {
  std::vector<TemplateAxis> tables;
  for (const AxisSettings& s : m_axisSettings)
    tables.push_back({s.incrementMode, s.autoFormat != 0, s.increment, s.divisions, s.linMinorCount,
                      s.logMinorCount, s.linMinorGrid != 0, s.logMinorGrid != 0});
  return tables;
}

ColorRef GraphWindow::LoadPlotColor(int n) {
  const platform::Settings* store = Store();
  if (!store || n < 1 || n > 16) return 0;
  const SectionReader s = Section(*store, "Settings\\Graph Plot Colors");
  const auto color = static_cast<ColorRef>(
      s.Int("Color" + std::to_string(n), static_cast<int>(kDefaultPlotColors[n - 1])));
  Application()->SetPlotColor(n, color);
  return color;
}

}  // namespace zantrax
