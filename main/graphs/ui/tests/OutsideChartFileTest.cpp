// Chart files as users leave them: edited by hand (ranges that are no number, reversed or below
// zero on a logarithmic axis, numbers with commas, a series missing), holding values that are
// no number or no result, saved where no file can be.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "GraphWindowFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/charts/ChartFile.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace zxtest {
namespace {

using zantrax::GraphWindow;
using zantrax::charts::CChartAxis;
using zantrax::charts::CChartSeriesQt;

constexpr double kChartFileNaN = std::numeric_limits<double>::quiet_NaN();

class ChartFileDialogs final : public zantrax::TableDialogs {
 public:
  std::optional<std::string> SaveFile(const std::string&, const std::string&, const std::string&,
                                      const std::string&, bool) override {
    return file;
  }
  bool SetUpPrinter(QPrinter&) override { return false; }
  std::optional<QFont> ChooseFont(const QFont&) override { return std::nullopt; }
  std::string file;
};

class OutsideChartFile : public GraphWindowFixture {
 protected:
  void SetUp() override {
    GraphWindowFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    zantrax::GraphsUiContext::Get().tableDialogs = &dialogs;
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    zantrax::GraphsUiContext::Get().tableDialogs = nullptr;
    GraphWindowFixture::TearDown();
  }
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
  std::string Write(const char* name, const std::string& text) const {
    const std::string path = Path(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The saved text of a graph of v(out) over time.
  std::string SavedText(std::vector<double> t, std::vector<double> v) {
    Load(std::move(t), std::move(v));
    window->UpdateAxes();
    return zantrax::charts::WriteChartFile(window->ChartContent());
  }
  // A fresh graph window, as "Open Graph..." gives one.
  static bool Sound(const CChartAxis& a) {
    return std::isfinite(a.Minimum()) && std::isfinite(a.Maximum()) && a.Minimum() < a.Maximum();
  }
  static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }
  // The axis line of that index in a chart file's text.
  static std::string AxisLine(const std::string& text, int index) {
    std::istringstream in(text);
    std::string line;
    const std::string start = "axis " + std::to_string(index) + " ";
    while (std::getline(in, line))
      if (line.rfind(start, 0) == 0) return line;
    ADD_FAILURE() << "no " << start;
    return {};
  }

  QTemporaryDir dir;
  ChartFileDialogs dialogs;
};

// Ranges edited by hand into what no axis can show: the opened chart's axis has a range it can
// draw, and fitting it holds the plot.
TEST_F(OutsideChartFile, AxisRangesEditedByHandLeaveAxesThatCanBeDrawn) {
  const std::string text = SavedText({0, 1e-3, 2e-3}, {0.5, 1, 2});
  const std::string left = AxisLine(text, 2);
  struct Case {
    const char* name;
    const char* line;
  };
  for (const Case& c :
       {Case{"no number", "axis 2 nan nan 0 0 1 \"\""},
        Case{"infinite", "axis 2 -inf inf 0 0 1 \"\""}, Case{"reversed", "axis 2 5 -5 0 0 1 \"\""},
        Case{"equal", "axis 2 1 1 0 0 1 \"\""}, Case{"log below zero", "axis 2 -5 5 0 1 1 \"\""},
        Case{"log from zero", "axis 2 0 5 0 1 1 \"\""}}) {
    SCOPED_TRACE(c.name);
    FreshWindow();
    const std::string path = Write("edited.tee", Replaced(text, left, c.line));
    window->OpenChart(path);
    EXPECT_TRUE(Sound(*Left())) << Left()->Minimum() << " " << Left()->Maximum();
    EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
    window->UpdateAxes();
    ASSERT_TRUE(Sound(*Left())) << Left()->Minimum() << " " << Left()->Maximum();
    EXPECT_LE(Left()->Minimum(), 0.5);
    EXPECT_GE(Left()->Maximum(), 2);
    EXPECT_FALSE(window->m_chart->RenderImage(400, 300).isNull());
  }
}

// Numbers with decimal commas and a series the count names but the file does not hold: refused
// with the message, and the window keeps what it showed.
TEST_F(OutsideChartFile, CommasAndAMissingSeriesAreRefusedAndChangeNothing) {
  const std::string text = SavedText({0, 1e-3, 2e-3}, {0.5, 1, 2});
  const std::size_t series = text.find("series 1\n");
  ASSERT_NE(series, std::string::npos);
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"decimal comma", Replaced(text, "0.001 1\n", "0,001 1\n")},
      {"comma between", Replaced(text, "0.001 1\n", "0.001,1\n")},
      {"series missing", Replaced(text, "series 1\n", "series 2\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWindow();
    Load({0, 1}, {3, 4});
    doc->SetTitle("kept");
    const int count = window->m_chart->SeriesCount();
    platform::testing::Messages().Clear();
    EXPECT_FALSE(window->OpenChart(Write("edited.tee", c.text)));
    ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
    EXPECT_EQ(platform::testing::Messages().Last().text, GraphWindow::kProblemOpeningChart);
    EXPECT_EQ(window->m_chart->SeriesCount(), count);
    EXPECT_EQ(doc->GetTitle(), "kept");
    ASSERT_NE(Series("v(out)"), nullptr);
    EXPECT_EQ(Series("v(out)")->YValue(1), 4);
  }
}

// A chart file cut short anywhere (a copy broken off, a disk filled): refused with the message
// and the window keeps what it showed, or, when what is left is a whole chart, opened into one
// that draws.
TEST_F(OutsideChartFile, AChartFileCutShortAnywhereIsRefusedOrDraws) {
  const std::string text = SavedText({0, 1e-3, 2e-3, 3e-3}, {0.5, 1, 2, 4});
  ASSERT_GT(text.size(), 100u);
  for (std::size_t length = 0; length < text.size(); ++length) {
    SCOPED_TRACE(length);
    FreshWindow();
    Load({0, 1}, {3, 4});
    doc->SetTitle("kept");
    platform::testing::Messages().Clear();
    if (window->OpenChart(Write("cut.tee", text.substr(0, length)))) {
      EXPECT_TRUE(platform::testing::Messages().messages.empty());
      EXPECT_TRUE(Sound(*Left()));
      EXPECT_FALSE(window->m_chart->RenderImage(300, 200).isNull());
      continue;
    }
    ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
    EXPECT_EQ(platform::testing::Messages().Last().text, GraphWindow::kProblemOpeningChart);
    EXPECT_EQ(doc->GetTitle(), "kept");
    ASSERT_NE(Series("v(out)"), nullptr);
    ASSERT_EQ(Series("v(out)")->Count(), 2);
    EXPECT_EQ(Series("v(out)")->YValue(1), 4);
  }
}

// Files of another kind chosen as a chart: a spectrum or polar chart opened into a cartesian
// graph, a saved table, a circuit deck, a picture's bytes. Each is refused with the message
// and the graph keeps its plot.
TEST_F(OutsideChartFile, FilesOfAnotherKindAreRefusedAndChangeNothing) {
  const std::string text = SavedText({0, 1e-3, 2e-3}, {0.5, 1, 2});
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"spectrum chart", Replaced(text, "chart cartesian ", "chart spectrum ")},
      {"polar chart", Replaced(text, "chart cartesian ", "chart polar ")},
      {"unknown chart", Replaced(text, "chart cartesian ", "chart radar ")},
      {"table", "time\tv(out)\n0\t0.5\n0.001\t1\n"},
      {"deck", "* rc\nV1 in 0 1\nR1 in out 1k\nC1 out 0 1u\n.end\n"},
      {"picture", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshWindow();
    Load({0, 1}, {3, 4});
    doc->SetTitle("kept");
    platform::testing::Messages().Clear();
    EXPECT_FALSE(window->OpenChart(Write("other.tee", c.text)));
    ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
    EXPECT_EQ(platform::testing::Messages().Last().text, GraphWindow::kProblemOpeningChart);
    EXPECT_EQ(doc->GetTitle(), "kept");
    EXPECT_EQ(window->m_chart->SeriesCount(), 1);
    ASSERT_NE(Series("v(out)"), nullptr);
    EXPECT_EQ(Series("v(out)")->YValue(1), 4);
  }
}

// A plot with values that are no number and the no-result value -999: saved, opened in another
// window, the values come back as they were and the reopened chart fits the rest.
TEST_F(OutsideChartFile, ValuesWithoutAResultComeBackAsTheyWere) {
  Load({0, 1, 2, 3, 4}, {kChartFileNaN, -999, 0.25, 0.5, 1});
  window->UpdateAxes();
  dialogs.file = Path("run.tee");
  window->SaveGraph(false, true);
  ASSERT_TRUE(platform::testing::Messages().messages.empty())
      << platform::testing::Messages().Last().text;
  FreshWindow();
  ASSERT_TRUE(window->OpenChart(Path("run.tee")));
  const CChartSeriesQt* s = Series("v(out)");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Count(), 5);
  EXPECT_TRUE(std::isnan(s->YValue(0)));
  EXPECT_EQ(s->YValue(1), -999);
  EXPECT_EQ(s->YValue(4), 1);
  window->UpdateAxes();
  EXPECT_TRUE(Sound(*Left()));
  EXPECT_GT(Left()->Minimum(), 0);
  EXPECT_GE(Left()->Maximum(), 1);
}

// A graph whose left axis takes the upper part of the height and a custom axis the strip below
// it, as digital traces lay them out: saved and opened in another window, each axis spans its
// share again (the reopened axes lay over each other at full height).
TEST_F(OutsideChartFile, AxisBandsComeBackWithTheChart) {
  Load({0, 1, 2}, {0, 1, 0});
  CChartAxis* strip = window->m_chart->AddCustomAxis();
  strip->titleCaption = "q0";
  strip->SetMinMax(0, 1);
  CChartSeriesQt* trace = window->m_chart->AddSeries(CChartSeriesQt::Kind::Line);
  trace->title = "q0";
  trace->stairs = true;
  trace->SetAxes(nullptr, strip);
  trace->AddXY(0, 0);
  trace->AddXY(1, 1);
  Left()->SetBand(0, 70);
  strip->SetBand(75, 90);
  dialogs.file = Path("bands.tee");
  window->SaveGraph(false, true);
  FreshWindow();
  ASSERT_TRUE(window->OpenChart(Path("bands.tee")));
  EXPECT_EQ(Left()->StartPosition(), 0);
  EXPECT_EQ(Left()->EndPosition(), 70);
  ASSERT_GE(window->m_chart->AxisCount(), 7);
  const CChartAxis* back = window->m_chart->Axis(6);
  EXPECT_EQ(back->StartPosition(), 75);
  EXPECT_EQ(back->EndPosition(), 90);
  ASSERT_NE(Series("q0"), nullptr);
  EXPECT_EQ(Series("q0")->VertAxis(), back);
  window->m_chart->RenderImage(800, 600);
  const QRect plot = window->m_chart->PlotRect();
  EXPECT_NEAR(back->CalcPosValue(1), plot.top() + 0.75 * plot.height(), 2);
  EXPECT_NEAR(Left()->CalcPosValue(Left()->Minimum()), plot.top() + 0.70 * plot.height(), 2);
}

// Cursor lines edited into values that are no number or infinite: the opened chart draws, its
// read-outs show neither "inf" nor "nan", and resetting puts the cursors back inside the axes.
TEST_F(OutsideChartFile, CursorsEditedIntoNoNumberLeaveAChartThatDraws) {
  const std::string text = SavedText({0, 1e-3, 2e-3}, {0.5, 1, 2});
  std::string edited = text;
  for (const char* name : {"ChartToolXCursor1", "ChartToolXCursor2", "ChartToolYCursor1"}) {
    const std::size_t line = edited.find(std::string("\"") + name + "\"");
    ASSERT_NE(line, std::string::npos) << name;
    const std::size_t start = edited.rfind("cursor ", line);
    edited.replace(start, line - start,
                   std::string("cursor 1 ") + (name[10] == 'X' ? "nan 0 " : "0 inf "));
  }
  FreshWindow();
  ASSERT_TRUE(window->OpenChart(Write("cursors.tee", edited)));
  EXPECT_TRUE(window->ChartToolXCursor1.active);
  EXPECT_FALSE(window->m_chart->RenderImage(600, 400).isNull());
  // The vertical cursors without a number stand somewhere on the axis; the infinite horizontal
  // one reads "Invalid".
  EXPECT_TRUE(std::isfinite(window->ChartToolXCursor1.XValue()));
  EXPECT_TRUE(std::isfinite(window->ChartToolXCursor2.XValue()));
  window->UpdateCaliperReadouts();
  const std::string vertical = window->StatusBar1->PanelText(2).toStdString();
  EXPECT_TRUE(vertical.empty() || vertical == "Invalid") << vertical;
  for (int panel = 3; panel <= 4; ++panel) {
    const std::string shown = window->StatusBar1->PanelText(panel).toStdString();
    EXPECT_EQ(shown.find("inf"), std::string::npos) << panel << ": " << shown;
    EXPECT_EQ(shown.find("nan"), std::string::npos) << panel << ": " << shown;
  }
  window->ResetCursors();
  EXPECT_TRUE(std::isfinite(window->ChartToolXCursor1.XValue()));
  EXPECT_GE(window->ChartToolXCursor1.XValue(), Bottom()->Minimum());
  EXPECT_LE(window->ChartToolXCursor1.XValue(), Bottom()->Maximum());
  EXPECT_FALSE(window->m_chart->RenderImage(600, 400).isNull());
}

// A save onto a folder: the folder's name is given with the reason, the folder and the graph's
// path and title stay.
TEST_F(OutsideChartFile, ASaveOntoAFolderIsNamedAndKeepsTheFolder) {
  Load({0, 1}, {3, 4});
  doc->SetTitle("Graph1");
  doc->SetPathName("old.tee");
  const std::string folder = Path("taken.tee");
  std::filesystem::create_directory(folder);
  std::ofstream(folder + "/inside.txt") << "kept";
  dialogs.file = folder;
  window->SaveGraph(false, true);
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_NE(platform::testing::Messages().Last().text.find(folder), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_TRUE(std::filesystem::exists(folder + "/inside.txt"));
  EXPECT_EQ(doc->GetPathName(), "old.tee");
  EXPECT_EQ(doc->GetTitle(), "Graph1");
  std::size_t left = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path().toStdString()))
    left += entry.path().filename().string().rfind("taken.tee.", 0) == 0 ? 1 : 0;
  EXPECT_EQ(left, 0u) << "no temporary file is left beside it";
}

// A save into a place no one may write, not even the system's administrator (the kernel's
// process file system): the file is named with the reason, and the graph keeps its path and
// title.
TEST_F(OutsideChartFile, ASaveIntoAPlaceNoOneMayWriteSaysSo) {
  if (!std::filesystem::is_directory("/proc/self")) GTEST_SKIP() << "no process file system";
  Load({0, 1}, {3, 4});
  doc->SetTitle("Graph1");
  doc->SetPathName("old.tee");
  for (const char* target : {"/proc/zx_graph.tee", "/proc/self/zx_graph.tee", "/proc/version"}) {
    SCOPED_TRACE(target);
    platform::testing::Messages().Clear();
    dialogs.file = target;
    window->SaveGraph(false, true);
    ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
    EXPECT_NE(platform::testing::Messages().Last().text.find(target), std::string::npos)
        << platform::testing::Messages().Last().text;
    EXPECT_EQ(doc->GetPathName(), "old.tee");
    EXPECT_EQ(doc->GetTitle(), "Graph1");
  }
}

// A graph with annotations, one of them hooked to a point, saved and opened again: the notes
// come back with their texts, places and hooks (they were left out of the file and lost).
TEST_F(OutsideChartFile, AnnotationsComeBackWithTheChart) {
  Load({0, 1, 2}, {0, 1, 4});
  window->UpdateAxes();
  window->SelectSeries(Series("v(out)"));
  window->AddAnnotation(0.5, 3)->text = "free \"quoted\" note\nsecond line";
  window->AddAnnotation(1.5, 2);
  window->m_lastAnnotation = window->m_annotations[1];
  window->AttachAnnotation(2);
  const QString hookedText = window->m_annotations[1]->text;
  std::string reason;
  ASSERT_TRUE(window->SaveChartFile(Path("notes.tee"), &reason)) << reason;
  FreshWindow();
  ASSERT_TRUE(window->OpenChart(Path("notes.tee")));
  ASSERT_EQ(window->m_annotations.size(), 2u);
  EXPECT_EQ(window->m_annotations[0]->text.toStdString(), "free \"quoted\" note\nsecond line");
  EXPECT_FALSE(window->m_annotations[0]->callout.visible);
  EXPECT_EQ(window->m_annotations[1]->text, hookedText);
  EXPECT_TRUE(window->m_annotations[1]->callout.visible);
  EXPECT_EQ(window->m_annotationX[0], 0.5);
  EXPECT_EQ(window->m_annotationY[0], 3);
  EXPECT_EQ(window->m_annotationAnchorX[1], 2);
  EXPECT_EQ(window->m_annotationAnchorY[1], 4);
  window->m_chart->RenderImage(400, 300);
  window->ChartCartesianBeforeDrawSeries();
  EXPECT_EQ(window->m_annotations[1]->callout.x, Bottom()->CalcPosValue(2));
  EXPECT_EQ(window->m_annotations[1]->callout.y, Left()->CalcPosValue(4));
  // Cut, the graph saved again holds none.
  while (!window->m_annotations.empty()) {
    window->m_editAnnotation = window->m_annotations.back();
    window->CutAnnotation();
  }
  ASSERT_TRUE(window->SaveChartFile(Path("notes.tee"), &reason)) << reason;
  FreshWindow();
  ASSERT_TRUE(window->OpenChart(Path("notes.tee")));
  EXPECT_TRUE(window->m_annotations.empty());
}

// A polar and a Smith chart saved and opened into a window of their kind: the points, axes and
// title come back; opened into a cartesian window they are refused.
TEST_F(OutsideChartFile, PolarAndSmithChartsComeBackIntoTheirKind) {
  for (const bool smith : {false, true}) {
    SCOPED_TRACE(smith ? "smith" : "polar");
    FreshWindow();
    Load({0.1, 0.2, 0.3}, {0.5, -0.25, 0.75});
    window->SwitchChart(smith ? window->ChartSmith : window->ChartPolar);
    zantrax::charts::CChartSeriesQt* s =
        window->m_chart->AddSeries(zantrax::charts::CChartSeriesQt::Kind::Line);
    s->title = "z";
    s->SetAxes(window->m_chart->BottomAxis(), window->m_chart->LeftAxis());
    for (double k : {0.0, 0.5, 1.0}) s->AddXY(k, -k / 2);
    window->m_chart->SetTitle("round");
    std::string reason;
    ASSERT_TRUE(window->SaveChartFile(Path("round.tee"), &reason)) << reason;
    FreshWindow();
    window->SwitchChart(smith ? window->ChartSmith : window->ChartPolar);
    ASSERT_TRUE(window->OpenChart(Path("round.tee")));
    const zantrax::charts::CChartSeriesQt* back = nullptr;
    for (int i = 0; i < window->m_chart->SeriesCount(); ++i)
      if (window->m_chart->Series(i)->title == "z") back = window->m_chart->Series(i);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->Count(), 3);
    EXPECT_EQ(back->XValue(2), 1.0);
    EXPECT_EQ(back->YValue(2), -0.5);
    EXPECT_EQ(window->m_chart->Title(), "round");
    EXPECT_FALSE(window->m_chart->RenderImage(400, 400).isNull());
    FreshWindow();
    platform::testing::Messages().Clear();
    EXPECT_FALSE(window->OpenChart(Path("round.tee")));
    EXPECT_EQ(platform::testing::Messages().Last().text, GraphWindow::kProblemOpeningChart);
  }
}

// A graph of a hundred thousand points saved and opened again: every point comes back as it
// was, in a time a user waits.
TEST_F(OutsideChartFile, AHundredThousandPointsComeBackWhole) {
  std::vector<double> t, v;
  for (int i = 0; i < 100000; ++i) {
    t.push_back(i * 3e-8);
    v.push_back(std::sin(i * 1e-3) * 1e-3 + 1e-9 * i);
  }
  Load(t, v);
  window->UpdateAxes();
  const auto start = std::chrono::steady_clock::now();
  std::string reason;
  ASSERT_TRUE(window->SaveChartFile(Path("long.tee"), &reason)) << reason;
  FreshWindow();
  ASSERT_TRUE(window->OpenChart(Path("long.tee")));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  const CChartSeriesQt* s = Series("v(out)");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->Count(), 100000);
  for (int i = 0; i < s->Count(); ++i) {
    ASSERT_EQ(s->XValue(i), t[static_cast<std::size_t>(i)]) << i;
    ASSERT_EQ(s->YValue(i), v[static_cast<std::size_t>(i)]) << i;
  }
  EXPECT_FALSE(window->m_chart->RenderImage(800, 600).isNull());
}

}  // namespace
}  // namespace zxtest
