// Chart files through the graph window: saving through the save dialog, opening into a new
// window with the same plots and settings, and the files it refuses.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <fstream>
#include <sstream>

#include "GraphWindowFixture.h"
#include "platform/TestSupport.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace zxtest {
namespace {

using zantrax::GraphWindow;
using zantrax::charts::CChartSeriesQt;

// Stands in for the user at the dialogs: it answers from values the test sets beforehand and
// records what it was asked, so no modal window opens.
class ScriptedSaveDialogs final : public zantrax::TableDialogs {
 public:
  std::optional<std::string> SaveFile(const std::string& title, const std::string&,
                                      const std::string&, const std::string& fileName,
                                      bool) override {
    titles.push_back(title);
    presets.push_back(fileName);
    // An empty queue acts as a cancelled dialog, and so does a queued nullopt, which lets a test
    // place a cancel between two answers.
    if (files.empty()) return std::nullopt;
    auto next = files.front();
    files.pop_front();
    return next;
  }
  bool SetUpPrinter(QPrinter& printer) override {
    ++printDialogs;
    // The page range is noted before the answer is chosen, so it shows what the window preset on
    // the printer, even for a cancelled dialog.
    from = printer.fromPage();
    to = printer.toPage();
    // Without a file name the print dialog counts as cancelled; with one, the print goes to that
    // PDF file and not to a device.
    if (pdf.empty()) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  }
  std::optional<QFont> ChooseFont(const QFont&) override { return std::nullopt; }
  std::string pdf;
  int printDialogs = 0, from = 0, to = 0;
  std::deque<std::optional<std::string>> files;
  std::vector<std::string> titles, presets;
};

// Reads in binary so that comparisons are byte for byte. A file that cannot be opened gives an
// empty string.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ChartFilesTest : public GraphWindowFixture {
 protected:
  void SetUp() override {
    GraphWindowFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    // The context is shared by the whole process and holds a plain pointer to a member of this
    // fixture, so TearDown has to clear it before the fixture is destroyed.
    zantrax::GraphsUiContext::Get().tableDialogs = &dialogs;
    platform::testing::Messages().Clear();
  }
  void TearDown() override {
    zantrax::GraphsUiContext::Get().tableDialogs = nullptr;
    GraphWindowFixture::TearDown();
  }
  // Just builds a name inside the temporary directory; neither the file nor a folder in the name
  // is created.
  std::string Path(const char* name) const { return dir.filePath(name).toStdString(); }
  // A graph with v(out) over time, its maxima series, left auto format on and bottom off.
  void FillGraph() {
    doc->SetTitle("Graph1");
    // 0.1 + 0.2 and 1.0 / 3.0 have no short decimal form, so they come back equal from a file just
    // when it keeps full double precision.
    Load({0.0, 1e-3, 2e-3}, {0.0, 0.1 + 0.2, 1.0 / 3.0});
    CChartSeriesQt* vout = Series("v(out)");
    ASSERT_NE(vout, nullptr);
    // This series is added straight to the chart with no signal in the document, which is how the
    // reopened file can be checked for telling markers from plots.
    CChartSeriesQt* max = window->m_chart->AddSeries(CChartSeriesQt::Kind::Point);
    max->title = "v(out)-max";
    max->AddXY(2e-3, 1.0 / 3.0);
    // Entry 2 is the left axis and entry 0 the bottom one. They get opposite values so that
    // swapped or defaulted settings would show.
    window->m_axisSettings[2].autoFormat = 1;
    window->m_axisSettings[0].autoFormat = 0;
    window->m_chart->LeftAxis()->titleCaption = "volts";
  }

  QTemporaryDir dir;
  ScriptedSaveDialogs dialogs;
};

TEST_F(ChartFilesTest, SavingAsAFileTitlesTheGraphAndReopensWithTheSamePlotsAndSettings) {
  FillGraph();
  const std::string path = Path("run1.tee");
  dialogs.files = {path};
  window->SaveGraph(false, false);
  ASSERT_EQ(dialogs.titles.size(), 1u);
  EXPECT_EQ(dialogs.titles[0], "Save Graph1");
  // The graph has no path yet, so there is nothing to preset.
  EXPECT_EQ(dialogs.presets[0], "");
  EXPECT_EQ(doc->GetPathName(), path);
  // The title is the file name without folder and extension: run1.tee gives run1.
  EXPECT_EQ(doc->GetTitle(), "run1");
  EXPECT_EQ(window->GetChartTitle(), "run1");
  const std::string written = Bytes(path);
  ASSERT_FALSE(written.empty());

  // "Save As" presets the existing file.
  dialogs.files = {std::nullopt};
  window->SaveGraph(false, true);
  EXPECT_EQ(dialogs.titles[1], "Save As run1");
  EXPECT_EQ(dialogs.presets[1], path);
  EXPECT_EQ(doc->GetPathName(), path) << "a cancelled dialog changes nothing";

  // Opened into a new window of its own document.
  auto* other = new zantrax::CGraphDoc;
  // The test holds its own reference to the document until the Release at the end.
  other->Retain();
  auto* opened = new GraphWindow;
  opened->SetDocument(other);
  other->SetGraphForm(opened);
  ASSERT_TRUE(opened->OpenChart(path));
  EXPECT_EQ(other->GetTitle(), "run1");
  EXPECT_EQ(other->GetPathName(), path);
  zantrax::TQVSignal* plot = other->FindSignal("v(out)", 0);
  ASSERT_NE(plot, nullptr);
  ASSERT_EQ(plot->GetLength(), 3);
  // Compared exactly and not with a tolerance, since a saved plot must return the same doubles.
  EXPECT_EQ(plot->GetReal(1), 0.1 + 0.2);
  EXPECT_EQ(plot->GetReal(2), 1.0 / 3.0);
  ASSERT_NE(plot->GetIndexSignal(), nullptr);
  EXPECT_EQ(plot->GetIndexSignal()->GetTitle(), "-index");
  EXPECT_EQ(plot->GetIndexSignal()->GetReal(1), 1e-3);
  EXPECT_EQ(other->FindSignal("v(out)-max", 0), nullptr) << "a marker series makes no plot";
  ASSERT_NE(opened->FindSeries("v(out)-max"), nullptr);
  EXPECT_EQ(opened->m_axisSettings[2].autoFormat, 1);
  EXPECT_EQ(opened->m_axisSettings[0].autoFormat, 0);
  EXPECT_EQ(opened->m_chart->LeftAxis()->titleCaption, "volts");
  // Writing the opened chart again must give the same bytes, which also covers settings not
  // checked one by one above.
  EXPECT_EQ(zantrax::charts::WriteChartFile(opened->ChartContent()), written);
  // The document is detached from the window before the window is deleted, so it is not left with
  // a pointer to a destroyed form when it is released.
  other->SetGraphForm(nullptr);
  delete opened;
  other->Release();
}

TEST_F(ChartFilesTest, AFileThatIsNoChartFileOfTheChartsKindIsRefusedAndChangesNothing) {
  FillGraph();
  // The valid text is taken before the path and title are changed, and each refused file below is
  // made from it.
  std::string text = zantrax::charts::WriteChartFile(window->ChartContent());
  doc->SetPathName("/keep/me.tee");
  doc->SetTitle("kept");
  const int series = window->m_chart->SeriesCount();
  // Each call overwrites the same file and clears the recorded messages first, so exactly one
  // message has to come from that attempt. Path, title and series count show that a refused file
  // leaves no partial result.
  auto expectRefused = [&](const std::string& content) {
    const std::string path = Path("bad.tee");
    std::ofstream(path, std::ios::binary) << content;
    platform::testing::Messages().Clear();
    EXPECT_FALSE(window->OpenChart(path));
    ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
    EXPECT_EQ(platform::testing::Messages().Last().text, GraphWindow::kProblemOpeningChart);
    EXPECT_EQ(platform::testing::Messages().Last().caption, "Alert");
    EXPECT_EQ(doc->GetPathName(), "/keep/me.tee");
    EXPECT_EQ(doc->GetTitle(), "kept");
    EXPECT_EQ(window->m_chart->SeriesCount(), series);
  };
  // Cuts the file at every seventh byte, beginning with an empty file, so the end falls in many
  // different places without a run for each length.
  for (std::size_t n = 0; n < text.size(); n += 7) expectRefused(text.substr(0, n));
  // The smallest cut, one missing byte at the end, is tested separately because the stride of
  // seven may step over it.
  expectRefused(text.substr(0, text.size() - 1));
  std::string spectrum = text;
  // The 15 characters replaced are the whole of "chart cartesian". The rest of the file stays
  // valid, so the refusal comes from the chart's kind alone.
  spectrum.replace(spectrum.find("chart cartesian"), 15, "chart spectrum");
  expectRefused(spectrum);
  EXPECT_STREQ(GraphWindow::kProblemOpeningChart,
               "Problem opening chart.  If it is a fft/spectrum chart, then use the appropriate "
               "menu item.");
}

TEST_F(ChartFilesTest, AnUnwritableFileIsNamedAndKeepsPathAndTitle) {
  FillGraph();
  doc->SetPathName("old.tee");
  // The folder "missing" is not created, so the file cannot be opened for writing even though the
  // dialog returned its name.
  const std::string path = Path("missing/run2.tee");
  dialogs.files = {path};
  window->SaveGraph(false, false);
  EXPECT_EQ(doc->GetPathName(), "old.tee");
  EXPECT_EQ(doc->GetTitle(), "Graph1");
  ASSERT_EQ(platform::testing::Messages().messages.size(), 1u);
  EXPECT_NE(platform::testing::Messages().Last().text.find(path), std::string::npos);
}

// A polar or Smith graph whose series the graph editor stretched off their circle is saved and
// opened again stretched; one left circled comes back circled.
TEST_F(ChartFilesTest, ARoundGraphComesBackCircledOrStretchedAsItWasSaved) {
  for (const int type : {zantrax::CGraphDoc::kPolar, zantrax::CGraphDoc::kSmith})
    for (const bool circled : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "type " << type << (circled ? " circled" : " stretched"));
      // A new window for each combination, and again before opening, so that the series found
      // later comes from the file and not from the graph that was saved.
      FreshWindow();
      window->SwitchChart(window->ChartForGraphType(type));
      const auto kind = type == zantrax::CGraphDoc::kPolar ? CChartSeriesQt::Kind::Polar
                                                           : CChartSeriesQt::Kind::Smith;
      CChartSeriesQt* s = window->m_chart->AddSeries(kind);
      s->title = "s11";
      s->AddPolar(90, 0.5, 1e3, s->GetColor());
      s->AddPolar(-45, 0.25, 2e3, s->GetColor());
      // Circled is the default, so the stretched case is the one that shows the flag is really
      // stored; without it, a lost flag would go unnoticed.
      ASSERT_TRUE(s->circled) << "round series start circled";
      s->circled = circled;
      const std::string path = Path("round.tee");
      dialogs.files = {path};
      window->SaveGraph(false, false);
      // Stops here if saving failed; otherwise the file of an earlier combination, which has the
      // same name, could be opened instead.
      ASSERT_EQ(doc->GetPathName(), path);

      FreshWindow();
      // The window needs the chart of the same type before opening, because a file of another kind
      // is refused.
      window->SwitchChart(window->ChartForGraphType(type));
      ASSERT_TRUE(window->OpenChart(path));
      const CChartSeriesQt* back = Series("s11");
      ASSERT_NE(back, nullptr);
      EXPECT_EQ(back->circled, circled);
      EXPECT_EQ(back->Count(), 2);
    }
}

// The output of a command line.
std::string Output(const std::string& command) {
  // Stays empty when the command cannot be started, so a search in the result then fails the test.
  // Longer lines arrive in pieces of up to 511 characters and are joined again.
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
  }
  return out;
}

// A pixel of the red trace, also where a thin line is blended into the black wall.
bool HasRed(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Red must lead both other channels by more than 60. A half-blended (128, 0, 0) passes,
      // while any gray fails, since its channels are equal.
      if (c.red() > 90 && c.red() > c.green() + 60 && c.red() > c.blue() + 60) return true;
    }
  return false;
}

// The pixels of the red trace.
int RedPixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Stricter than HasRed: a half-blended (128, 0, 0) does not count, so the number reflects
      // the solid width of the trace and not its soft edges.
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++count;
    }
  return count;
}

// Gray means three equal channels in every pixel. An image without pixels passes too, so a caller
// must first check that it was loaded.
bool AllGray(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() != c.green() || c.green() != c.blue()) return false;
    }
  return true;
}

class PicturesTest : public ChartFilesTest {
 protected:
  void SetUp() override {
    ChartFilesTest::SetUp();
    FillGraph();
    CChartSeriesQt* vout = Series("v(out)");
    // The low byte of this colour value is red, so 0x0000FF is pure red and not blue.
    vout->SetColor(0x0000FF);  // red
    vout->penWidth = 4;
    // Fixed ranges keep the whole trace, 0 to 1/3, inside the plot, so the red pixel counts do not
    // depend on automatic fitting.
    Bottom()->SetMinMax(0.0, 2e-3);
    Left()->SetMinMax(-0.1, 0.5);
  }
  // The first page of a PDF file as an image.
  QImage Page(const std::string& pdf) {
    // The name has no extension because pdftoppm adds .png itself, and -singlefile keeps it from
    // adding a page number. If the tool cannot run, the returned image is null.
    const std::string stem = Path("page");
    Output("pdftoppm -r 100 -png -f 1 -l 1 -singlefile '" + pdf + "' '" + stem + "'");
    return QImage(QString::fromStdString(stem + ".png"));
  }
};

TEST_F(PicturesTest, ExportedPicturesHoldTheChartAtItsSize) {
  // A chart that was not laid out may have no size; the export is then expected at 800 x 534.
  const QSize size = window->m_chart->size().width() > 0 && window->m_chart->size().height() > 0
                         ? window->m_chart->size()
                         : QSize(800, 534);
  for (const char* name : {"g.png", "g.jpg"}) {
    SCOPED_TRACE(name);
    const std::string path = Path(name);
    dialogs.files = {path};
    window->SaveGraph(true, false);
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), size);
    EXPECT_TRUE(HasRed(image));
  }
  // A JPEG file starts with these three bytes, so the extension must have chosen the real format
  // and not just the name.
  EXPECT_EQ(Bytes(Path("g.jpg")).substr(0, 3), std::string("\xFF\xD8\xFF"));
  EXPECT_EQ(doc->GetTitle(), "Graph1") << "exporting keeps the title";
  EXPECT_EQ(dialogs.titles.back(), "Export Graph1");
  std::string reason;
  // Called directly, without the dialog, to reach the result and the reason text; an extension it
  // does not support, such as bmp below, makes it return false.
  ASSERT_TRUE(window->ExportPicture(Path("g.pdf"), &reason)) << reason;
  EXPECT_NE(Output("pdfinfo '" + Path("g.pdf") + "'").find("Pages:           1"),
            std::string::npos);
  EXPECT_FALSE(window->ExportPicture(Path("g.bmp"), &reason));
}

TEST_F(PicturesTest, PrintsAreOnePageInColourOrInGrayAndTheArrowsComeBack) {
  dialogs.pdf = Path("color.pdf");
  window->PrintGraph(false);
  // The window sets the range to page 1 of 1 before it shows the print dialog.
  EXPECT_EQ(dialogs.from, 1);
  EXPECT_EQ(dialogs.to, 1);
  EXPECT_NE(Output("pdfinfo '" + dialogs.pdf + "'").find("Pages:           1"), std::string::npos);
  const QImage color = Page(dialogs.pdf);
  ASSERT_FALSE(color.isNull());
  EXPECT_TRUE(HasRed(color));
  // Laid out for the page as on screen, not at the printer's resolution: the trace keeps its
  // width.
  EXPECT_GT(RedPixels(color), 2000);
  EXPECT_TRUE(window->ChartScrollArrowLeft.active);
  EXPECT_TRUE(window->ChartScrollArrowBottom.active);

  dialogs.pdf = Path("gray.pdf");
  window->PrintGraph(true);
  const QImage gray = Page(dialogs.pdf);
  ASSERT_FALSE(gray.isNull());
  EXPECT_TRUE(AllGray(gray));
  // Gray applies to the print alone: a picture rendered afterwards must have its red trace again.
  EXPECT_TRUE(HasRed(window->m_chart->RenderImage(400, 300))) << "the chart stays in colour";

  dialogs.pdf.clear();  // cancelled
  window->PrintGraph(true);
  // Two prints and the cancelled one. The cancelled path must also bring back the arrows and
  // colours.
  EXPECT_EQ(dialogs.printDialogs, 3);
  EXPECT_TRUE(window->ChartScrollArrowLeft.active);
  EXPECT_TRUE(HasRed(window->m_chart->RenderImage(400, 300)));
}

// Qt's preview dialog on the same one-page print: the chart in colour or in gray, the scroll
// arrows off while it is open and active again after it.
TEST_F(PicturesTest, PreviewsShowTheOnePageInColourOrInGrayWithTheArrowsOff) {
  for (const bool gray : {false, true}) {
    SCOPED_TRACE(gray);
    // Starts at a value no preview reports, so the test fails if the callback below did not run.
    int pages = -1;
    bool arrowsOff = false;
    QImage shown;
    // PrintPreview blocks while its dialog is open, so the checks are queued beforehand and run
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
      auto* preview = dialog ? dialog->findChild<QPrintPreviewWidget*>() : nullptr;
      if (!preview) {
        ADD_FAILURE() << "no preview dialog";
        // The dialog has to be closed on this path too, or PrintPreview would not return and the
        // test would hang.
        if (dialog) dialog->reject();
        return;
      }
      dialog->resize(1000, 800);
      preview->fitInView();
      // Lets the resized preview lay out and paint its page before it is counted and grabbed.
      QApplication::processEvents();
      pages = preview->pageCount();
      // Read while the dialog is open, because the arrows are active again by the time
      // PrintPreview returns.
      arrowsOff = !window->ChartScrollArrowLeft.active && !window->ChartScrollArrowBottom.active;
      shown = preview->grab().toImage();
      dialog->reject();
    });
    window->PrintPreview(gray);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(arrowsOff);
    ASSERT_FALSE(shown.isNull());
    int dark = 0;  // the black back wall on the shown page
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixelColor(x, y).lightness() < 30) ++dark;
    // The dark wall shows that the chart was drawn at all; without this, a blank page would pass
    // the gray case.
    EXPECT_GT(dark, 1000);
    EXPECT_EQ(HasRed(shown), !gray);
    // Laid out for the page as on screen: the trace keeps its width (four pixels of the
    // chart) on the shown page.
    if (!gray) {
      EXPECT_GT(RedPixels(shown), 2000);
    }
    EXPECT_TRUE(window->ChartScrollArrowLeft.active);
    EXPECT_TRUE(window->ChartScrollArrowBottom.active);
  }
  EXPECT_TRUE(HasRed(window->m_chart->RenderImage(400, 300))) << "the chart stays in colour";
}

}  // namespace
}  // namespace zxtest
