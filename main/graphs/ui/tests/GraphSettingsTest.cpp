// The graph window's look from a real settings file: an empty store gives the defaults, stored
// values change the chart, the legend section decides over the general one.
#include <gtest/gtest.h>

#include <QApplication>

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Settings.h"
#include "platform/WidgetTestSupport.h"
#include "zantrax/core/CoreContext.h"
#include "zantrax/graphs/GraphDoc.h"
#include "zantrax/graphs/ui/GraphWindow.h"

namespace zxtest {
namespace {

using zantrax::GraphWindow;
using zantrax::charts::Alignment;
using zantrax::charts::CChart;
using zantrax::charts::ToQColor;

// Writes texts into an ini-backed settings store, builds a graph window and checks the chart and
// axis fields that result. The application stub is registered in GraphsUiContext, and the window
// gets the store through it while being constructed, so values have to be stored before Window()
// is called. Set and the stub's SettingsKey share this root key, which is how a written section
// and the window's lookup meet. Later loads, through SwitchChart or LoadPlotColor, go back to the
// same store on a living window.
constexpr const char* kKey = "Software\\Tarnwick Software\\Zantrax5";

// Application stub in which the settings store, its key and the plot colour table work. The other
// overrides do nothing or answer null or false, so the window runs with no document and no project
// form.
struct SettingsApp final : zantrax::GraphApplication {
  zantrax::CDocument* ActiveDocument() override { return nullptr; }
  void SetActiveDocument(zantrax::CDocument*) override {}
  zantrax::TabbedWindow* ActiveProjectForm() override { return nullptr; }
  void SetActiveProjectForm(zantrax::TabbedWindow*) override {}
  void SetButtonDown(std::string_view, bool) override {}
  bool ButtonDown(std::string_view) override { return false; }
  void SetButtonEnabled(std::string_view, bool) override {}
  void SetCheckBox(std::string_view, bool, bool) override {}
  void GoClick() override {}
  void StepClick() override {}
  void PauseClick() override {}
  void ResetClick() override {}
  void GraphEditClick(std::string_view, std::string_view) override {}
  // Gives null once a test has reset the pointer; that is how the cases without a store are
  // reached.
  const platform::Settings* RegistrySettings() override { return settings.get(); }
  std::string SettingsKey() override { return kKey; }
  // Plot numbers start at 1 and the table at 0, so n must lie in 1 to 16: colour 16 goes to slot
  // 15.
  void SetPlotColor(int n, zantrax::ColorRef color) override { plotColors[n - 1] = color; }

  // Owned here and handed out as a raw pointer, so it may be replaced or dropped between two calls
  // of the window.
  std::unique_ptr<platform::Settings> settings;
  // Starts at zero. None of the colours the tests expect is 0, so a match shows that SetPlotColor
  // was called for that slot.
  zantrax::ColorRef plotColors[16] = {};
};

class GraphSettingsTest : public ::testing::Test {
 protected:
  // WidgetApp comes first because Qt needs an application object before any widget exists. The
  // context is given the stub last, once its store is open on a file in this test's own directory.
  void SetUp() override {
    platform::testing::WidgetApp();
    zantrax::CoreContext::Get().Reset();
    ASSERT_TRUE(dir.isValid());
    app.settings = std::make_unique<platform::Settings>(dir.filePath("registry.ini").toStdString());
    zantrax::GraphsUiContext::Get().app = &app;
  }
  // The window goes first, while the context still points at the stub, so its destructor can still
  // reach the application.
  void TearDown() override {
    window.reset();
    zantrax::GraphsUiContext::Get().Reset();
    zantrax::CoreContext::Get().Reset();
  }
  // Prefixes the root key, so "Settings\\Graph 3D" is written below kKey. Numbers are passed as
  // text, which lets a test store something unreadable. A failed assertion here leaves this helper
  // but not the calling test.
  void Set(const std::string& section, const std::string& value, const std::string& text) {
    ASSERT_TRUE(app.settings->SetString(std::string(kKey) + "\\" + section, value, text));
  }
  // Builds a new window from the store as it is now. A second call deletes the previous window
  // after the new one is made, so references from an earlier call are then dangling.
  GraphWindow& Window() {
    window = std::make_unique<GraphWindow>();
    return *window;
  }

  // Members are destroyed in reverse order: the window, then the stub with its store, then the
  // directory holding the store's file.
  QTemporaryDir dir;
  SettingsApp app;
  std::unique_ptr<GraphWindow> window;
};

TEST_F(GraphSettingsTest, AnEmptyStoreGivesAWhiteChartWithABlackWallAndTheDefaultAxes) {
  GraphWindow& w = Window();
  CChart& c = *w.m_chart;
  EXPECT_EQ(c.color, ToQColor(16777215));
  EXPECT_EQ(c.backWallColor, ToQColor(0));
  // Checks the drawn result as well as the fields: (1, 1) lies inside the 5 pixel margin and shows
  // the background, while (200, 150) is the middle of the wall.
  const QImage image = c.RenderImage(400, 300);
  EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::black));
  EXPECT_TRUE(c.titleVisible);
  EXPECT_EQ(c.titleAlignment, Alignment::Left);
  // 8388608 is 0x800000. Blue sits in the high byte of such a colour, hence the QColor(0, 0, 128)
  // below.
  EXPECT_EQ(c.titleFrameColor, ToQColor(8388608));
  EXPECT_EQ(c.titleFrameColor, QColor(0, 0, 128));
  EXPECT_FALSE(c.footVisible);
  EXPECT_FALSE(c.legendVisible);
  EXPECT_TRUE(w.ChartScrollArrowLeft.active);
  EXPECT_TRUE(w.ChartScrollArrowBottom.active);
  EXPECT_FALSE(c.marginsPercent);
  EXPECT_EQ(c.marginTop, 5);
  EXPECT_EQ(c.marginLeft, 5);
  EXPECT_EQ(c.marginRight, 2);
  EXPECT_EQ(c.marginBottom, 5);
  // Has to stop the test on a mismatch, since the loop indexes both lists with the same axis
  // number.
  ASSERT_EQ(w.m_axisSettings.size(), static_cast<std::size_t>(c.AxisCount()));
  for (int i = 0; i < c.AxisCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(c.Axis(i)->Minimum(), 0.0);
    EXPECT_EQ(c.Axis(i)->Maximum(), 10.0);
    EXPECT_FALSE(c.Axis(i)->automatic);
    EXPECT_EQ(c.Axis(i)->grid.color, ToQColor(12632256));
    EXPECT_EQ(w.m_axisSettings[static_cast<std::size_t>(i)].divisions, 9);
    // Mode 2 comes from an empty store. UseAutoScale 0 with an increment gives 1, and UseIncrement
    // 0 on top of that gives 0, as later tests check.
    EXPECT_EQ(w.m_axisSettings[static_cast<std::size_t>(i)].incrementMode, 2);
  }
  // Each axis keeps its own visibility: the top and right ones stay hidden.
  EXPECT_TRUE(c.LeftAxis()->visible);
  EXPECT_TRUE(c.BottomAxis()->visible);
  EXPECT_FALSE(c.TopAxis()->visible);
  EXPECT_FALSE(c.RightAxis()->visible);
}

// The look loaded with the window is the look it shows, without a replot of its own.
TEST_F(GraphSettingsTest, TheShownWindowDrawsTheLoadedLook) {
  Set("Settings\\Graph General", "Graph Color", "65280");  // a green wall
  GraphWindow& w = Window();
  w.resize(600, 400);
  w.show();
  QApplication::processEvents();
  // The middle is computed from the grabbed image, because the plot area need not have the
  // window's 600 by 400 size.
  const QImage shown = w.m_chart->PlotArea()->grab().toImage();
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0, 255, 0));
}

TEST_F(GraphSettingsTest, StoredValuesChangeTheChartAndItsAxes) {
  // The two sections contradict each other on purpose: 0 against 1 for visibility, and 7 against 3
  // for the alignment below. The legend section wins both.
  Set("Settings\\Graph General", "Show Legend", "0");
  Set("Settings\\Graph Legend", "Show Legend", "1");
  Set("Settings\\Graph General", "Margin Units", "1");
  Set("Settings\\Graph General", "Legend Alignment", "7");
  Set("Settings\\Graph Legend", "Alignment", "3");
  Set("Settings\\Graph General", "Graph Color", "16777215");
  Set("Settings\\Graph General", "Scroll Arrows", "0");
  Set("Settings\\Graph Title", "Alignment", "2");
  Set("Settings\\Graph Foot", "Show Footer", "1");
  // Axes_2 is the left axis and Axes_0 the bottom one; the same numbers index m_axisSettings.
  Set("Settings\\Graph Axes_2", "Min. Separation", "0");
  // Suffixes scale the number: 2.5k becomes 2500, and m is a thousandth, so -1m becomes -0.001.
  Set("Settings\\Graph Axes_2", "Maximum", "2.5k");
  Set("Settings\\Graph Axes_2", "Minimum", "-1m");
  Set("Settings\\Graph Axes_2", "UseAutoScale", "0");
  Set("Settings\\Graph Axes_2", "Increment", "0.5");
  Set("Settings\\Graph Axes_2", "Grid Style", "2");
  Set("Settings\\Graph Axes_0", "Min. Separation", "7");
  Set("Settings\\Graph Axes_0", "UseAutoScale", "0");
  Set("Settings\\Graph Axes_0", "UseIncrement", "0");
  Set("Settings\\Graph 3D", "Rotation", "30");

  GraphWindow& w = Window();
  CChart& c = *w.m_chart;
  EXPECT_TRUE(c.legendVisible);
  EXPECT_EQ(c.legendAlignment, Alignment::Bottom);
  EXPECT_TRUE(c.marginsPercent);
  EXPECT_EQ(c.backWallColor, QColor(Qt::white));
  EXPECT_FALSE(w.ChartScrollArrowLeft.active);
  EXPECT_FALSE(w.ChartScrollArrowBottom.active);
  EXPECT_EQ(c.titleAlignment, Alignment::Center);
  EXPECT_TRUE(c.footVisible);
  EXPECT_EQ(c.view3DOptions.rotation, 30);

  auto& left = *c.LeftAxis();
  // The stored 0 is raised to 1, while the bottom axis keeps its 7.
  EXPECT_EQ(left.labelsSeparation, 1);
  EXPECT_DOUBLE_EQ(left.Maximum(), 2500.0);
  EXPECT_DOUBLE_EQ(left.Minimum(), -0.001);
  EXPECT_EQ(left.grid.style, zantrax::charts::PenStyle::Dot);
  EXPECT_EQ(w.m_axisSettings[2].incrementMode, 1);
  EXPECT_DOUBLE_EQ(w.m_axisSettings[2].increment, 0.5);
  EXPECT_DOUBLE_EQ(left.desiredIncrement, 0.5);  // applied at once
  EXPECT_EQ(c.BottomAxis()->labelsSeparation, 7);
  EXPECT_EQ(w.m_axisSettings[0].incrementMode, 0);
}

TEST_F(GraphSettingsTest, SwitchingChartsLoadsTheSettingsOntoTheNewChart) {
  Set("Settings\\Graph General", "Background Color", "255");
  GraphWindow& w = Window();
  // White beforehand, so the red can come only from the load made by SwitchChart. 255 is red
  // because red sits in the low byte.
  w.ChartPolar->color = Qt::white;
  w.SwitchChart(w.ChartPolar);
  EXPECT_EQ(w.ChartPolar->color, QColor(Qt::red));
}

TEST_F(GraphSettingsTest, PlotColoursTakeTheBuiltInDefaultsAndGoIntoTheApplicationsTable) {
  // Overrides one entry in the middle, showing that its neighbours keep their defaults.
  Set("Settings\\Graph Plot Colors", "Color3", "4660");
  GraphWindow& w = Window();
  const zantrax::ColorRef defaults[16] = {65535,   255,   12639424, 16711935, 8421504, 16776960,
                                          32768,   128,   8388608,  8388736,  65280,   15780518,
                                          8421376, 32896, 12632256, 16777215};
  for (int n = 1; n <= 16; ++n) {
    SCOPED_TRACE(n);
    const zantrax::ColorRef expected = n == 3 ? 4660 : defaults[n - 1];
    EXPECT_EQ(w.LoadPlotColor(n), expected);
    EXPECT_EQ(app.plotColors[n - 1], expected);
  }
  // The window stays alive while the store goes away. Colour 1 then reads as 0 and not as its
  // default 65535.
  app.settings.reset();
  EXPECT_EQ(w.LoadPlotColor(1), 0u);
}

// A missing store differs from an empty one: the chart keeps a minimum of -20 and a right margin
// of 3, where an empty store would load 0 and 2.
TEST_F(GraphSettingsTest, WithoutASettingsStoreTheChartKeepsItsOwnLook) {
  app.settings.reset();
  GraphWindow& w = Window();
  EXPECT_EQ(w.m_chart->BottomAxis()->Minimum(), -20.0);
  EXPECT_EQ(w.m_chart->marginRight, 3);
}

// Stored texts as the loader reads them: what each value's kind makes of a text, and the
// values the landed reader took from the wrong place or not at all.
TEST_F(GraphSettingsTest, StoredTextsAreReadByTheirKind) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> stored;  // value of Axes_2, text
    std::function<void(GraphWindow&)> check;
  };
  // The reference return type is spelled out because a plain lambda would deduce a value and try
  // to copy the axis.
  auto left = [](GraphWindow& w) -> zantrax::charts::CChartAxis& { return *w.m_chart->LeftAxis(); };
  const Case cases[] = {
      {"a hidden axis comes back hidden, its labels as they were",
       {{"Show Axis", "0"}},
       [&](GraphWindow& w) {
         EXPECT_FALSE(left(w).visible);
         EXPECT_TRUE(left(w).labelsVisible);
         EXPECT_TRUE(w.m_chart->BottomAxis()->visible);
       }},
      {"a separation of 0 is 1", {{"Min. Separation", "0"}},
       [&](GraphWindow& w) { EXPECT_EQ(left(w).labelsSeparation, 1); }},
      {"a hexadecimal style is no number: the default solid",
       {{"Grid Style", "0x1"}},
       [&](GraphWindow& w) { EXPECT_EQ(left(w).grid.style, zantrax::charts::PenStyle::Solid); }},
      {"a hexadecimal colour is no number: the default",
       {{"Grid Color", "0xFF"}},
       [&](GraphWindow& w) { EXPECT_EQ(left(w).grid.color, ToQColor(12632256)); }},
      {"a flag in words is no number: the default",
       {{"Show Grid", "false"}, {"Show Major", "0.0"}},
       [&](GraphWindow& w) {
         // "0.0" is rejected like "false", although its value is zero: a flag has to be a whole
         // decimal number.
         EXPECT_TRUE(left(w).grid.visible);
         EXPECT_TRUE(left(w).ticks.visible);
       }},
      {"a signed decimal integer", {{"Angle", "-45"}, {"Major Marks Length", "+7"}},
       [&](GraphWindow& w) {
         EXPECT_EQ(left(w).labelAngle, -45);
         EXPECT_EQ(left(w).tickLength, 7);
       }},
      {"any flag but 0 is true", {{"Display Inverted", "2"}},
       [&](GraphWindow& w) { EXPECT_TRUE(left(w).Inverted()); }},
      {"dash", {{"Grid Style", "1"}, {"Small Dots", "0"}},
       [&](GraphWindow& w) {
         EXPECT_EQ(left(w).grid.style, zantrax::charts::PenStyle::Dash);
         EXPECT_FALSE(left(w).gridSmallDots);
       }},
      {"dash-dot-dot", {{"Major Marks Style", "4"}},
       [&](GraphWindow& w) {
         EXPECT_EQ(left(w).ticks.style, zantrax::charts::PenStyle::DashDotDot);
       }},
      {"small dots: dotted, with the flag", {{"Grid Style", "5"}, {"Small Dots", "1"}},
       [&](GraphWindow& w) {
         // Style 5 has no pen style of its own here; it turns into Dot, and the small dots flag
         // tells the two apart.
         EXPECT_EQ(left(w).grid.style, zantrax::charts::PenStyle::Dot);
         EXPECT_TRUE(left(w).gridSmallDots);
         EXPECT_TRUE(left(w).grid.visible);
       }},
      {"neither auto nor increment: a number of intervals",
       {{"UseAutoScale", "0"}, {"UseIncrement", "0"}, {"# Divisions", "4"}},
       [&](GraphWindow& w) {
         EXPECT_EQ(w.m_axisSettings[2].incrementMode, 0);
         // The default range 0 to 10 split into 4 intervals gives a step of 2.5.
         EXPECT_DOUBLE_EQ(left(w).desiredIncrement, 10.0 / 4);
       }},
      {"a maximum with a multiplier", {{"Maximum", "1k"}},
       [&](GraphWindow& w) { EXPECT_DOUBLE_EQ(left(w).Maximum(), 1000.0); }},
      {"the minor counts come from the log and linear values only",
       {{"Minor Number", "9"}, {"Minor Number Linear", "2"}},
       [&](GraphWindow& w) {
         // The 9 under "Minor Number" has no effect; the 2 from the linear value reaches both the
         // settings and the axis.
         EXPECT_EQ(w.m_axisSettings[2].linMinorCount, 2);
         EXPECT_EQ(left(w).minorTickCount, 2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the previous case's values so that cases cannot affect one another. It must also
    // succeed in the first round, when nothing has been stored in the section yet.
    ASSERT_TRUE(app.settings->RemoveSection(std::string(kKey) + "\\Settings\\Graph Axes_2"));
    for (const auto& [value, text] : c.stored) Set("Settings\\Graph Axes_2", value, text);
    c.check(Window());
  }
}

// Hexadecimal, fractional, empty and exponent texts stand in for integers. The readable 255 shares
// a section with two bad values and still loads, so one bad text does not discard its section.
TEST_F(GraphSettingsTest, UnreadableIntegersOfTheOtherSectionsTakeTheirDefaults) {
  Set("Settings\\Graph General", "Margins Top", "0x10");
  Set("Settings\\Graph General", "Margins Left", "12.5");
  Set("Settings\\Graph General", "Background Color", "255");
  Set("Settings\\Graph Legend", "Legend ColorWidth", "");
  Set("Settings\\Graph 3D", "Zoom", "1e2");
  GraphWindow& w = Window();
  EXPECT_EQ(w.m_chart->marginTop, 5);
  // "12.5" is not cut down to 12; the whole text is refused and the default 5 stands.
  EXPECT_EQ(w.m_chart->marginLeft, 5);
  EXPECT_EQ(w.m_chart->color, QColor(Qt::red));
  EXPECT_EQ(w.m_chart->legendLook.symbolWidth, 22);
  EXPECT_EQ(w.m_chart->view3DOptions.zoom, 100);
}

}  // namespace
}  // namespace zxtest
