// The graph window's chart files: the current chart saved as a chart file and a chart file
// loaded into it, its series becoming the document's plots.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPdfWriter>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <algorithm>
#include <filesystem>

#include "platform/Files.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "zantrax/graphs/ui/GraphWindow.h"
#include "zantrax/graphs/ui/TableWindow.h"

namespace zantrax {

using charts::CChart;
using charts::CChartAxis;
using charts::CChartSeriesQt;
using charts::ChartFileAxis;
using charts::ChartFileContent;
using charts::ChartFileCursor;
using charts::ChartFileSeries;

namespace {

constexpr const char* kChartFilter = "Graph (*.tee)|*.tee";
// Together with the 6 in OpenChart this lets axis indexes up to 69 through.
constexpr int kMaxCustomAxes = 64;
// Every series kind up to the bars (a copied bar chart saves bar series).
constexpr int kSeriesKinds = static_cast<int>(CChartSeriesQt::Kind::Bar) + 1;

std::string U8(const QString& text) { return text.toStdString(); }
QString Q(const std::string& text) { return QString::fromStdString(text); }

// The file's name without folder and extension.
std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

// Collects what SaveChartFile writes, and OpenChart also uses it to learn the kind of the current
// chart. Without a chart it returns a default content.
ChartFileContent GraphWindow::ChartContent() const {
  ChartFileContent c;
  if (!m_chart) return c;
  const CChart& chart = *m_chart;
  // The kind comes from which of the window's charts is current, not from its series. OpenChart
  // refuses a file whose kind differs, so these words are part of the file format.
  c.kind = &chart == ChartPolar       ? "polar"
           : &chart == ChartSmith     ? "smith"
           : &chart == SpectrumChart1 ? "spectrum"
                                      : "cartesian";
  c.title = U8(chart.Title());
  c.color = charts::FromQColor(chart.color);
  c.backWallColor = charts::FromQColor(chart.backWallColor);
  c.titleVisible = chart.titleVisible;
  c.legendVisible = chart.legendVisible;
  for (int i = 0; i < chart.AxisCount(); ++i) {
    const CChartAxis& a = *chart.Axis(i);
    // An axis beyond the end of m_axisSettings is saved as automatically formatted.
    const bool autoFormat = static_cast<std::size_t>(i) < m_axisSettings.size()
                                ? m_axisSettings[static_cast<std::size_t>(i)].autoFormat != 0
                                : true;
    // The values fill the record by position, so their order must follow the fields of
    // ChartFileAxis.
    c.axes.push_back({i, a.Minimum(), a.Maximum(), a.automatic, a.Logarithmic(), U8(a.titleCaption),
                      autoFormat, a.StartPosition(), a.EndPosition(),
                      charts::FromQColor(a.axisColor), a.titleVisible,
                      a.GetKind() == CChartAxis::Kind::Custom && a.Horizontal(), a.otherSide});
  }
  for (int i = 0; i < chart.SeriesCount(); ++i) {
    const CChartSeriesQt& s = *chart.Series(i);
    ChartFileSeries f;
    f.kind = static_cast<int>(s.GetKind());
    f.title = U8(s.title);
    f.color = s.GetColor();
    f.penWidth = s.penWidth;
    f.active = s.Active();
    // A series without a vertical axis is saved on axis 2, the lowest index that OpenChart accepts
    // for a series.
    f.axis = s.VertAxis() ? s.VertAxis()->Index() : 2;
    f.stairs = s.stairs;
    const int n = s.Count();
    f.x.reserve(static_cast<std::size_t>(n));
    f.y.reserve(static_cast<std::size_t>(n));
    // Polar and Smith points keep their label values, 3-D points their depth.
    const bool round = s.IsRound();
    const bool depth = s.GetKind() == CChartSeriesQt::Kind::Series3D;
    // Labels and stretching are saved for round series alone; for other kinds both flags stay
    // false.
    f.labels = round && s.marksVisible;
    f.stretched = round && !s.circled;
    for (int k = 0; k < n; ++k) {
      f.x.push_back(s.XValue(k));
      f.y.push_back(s.YValue(k));
      // third ends up with one value per point or empty. OpenChart compares its length with that
      // of x to choose how the points are added.
      if (round) f.third.push_back(s.LabelValue(k));
      if (depth) f.third.push_back(s.ZValue(k));
    }
    c.series.push_back(std::move(f));
  }
  // These names are the keys in the file, and OpenChart compares against the same four. Changing
  // one here without the other would leave that cursor unrestored.
  const std::pair<const char*, const charts::CCursorTool*> cursors[] = {
      {"ChartToolXCursor1", &ChartToolXCursor1},
      {"ChartToolXCursor2", &ChartToolXCursor2},
      {"ChartToolYCursor1", &ChartToolYCursor1},
      {"ChartToolYCursor2", &ChartToolYCursor2}};
  for (const auto& [name, tool] : cursors)
    c.cursors.push_back({name, tool->XValue(), tool->YValue(), tool->active});
  // The position lists run parallel to m_annotations. The loop stops at the shorter of the notes
  // and their x positions, and expects the other lists to be as long as the x positions.
  for (std::size_t i = 0; i < m_annotations.size() && i < m_annotationX.size(); ++i)
    c.notes.push_back({U8(m_annotations[i]->text), m_annotationX[i], m_annotationY[i],
                       m_annotationAnchorX[i], m_annotationAnchorY[i],
                       m_annotations[i]->callout.visible});
  return c;
}

bool GraphWindow::SaveChartFile(const std::string& path, std::string* reason) {
  return platform::AtomicWriteFile(path, charts::WriteChartFile(ChartContent()), reason);
}

namespace {

constexpr const char* kPictureFilter = "PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg|PDF (*.pdf)|*.pdf";

// The dot is kept and the case dropped, so "plot.PNG" gives ".png"; a name without extension gives
// an empty text.
std::string LowerExtension(const std::string& path) {
  return platform::AsciiLower(std::filesystem::path(path).extension().string());
}

// A chart without a usable width or height is drawn at 800 by 534, as an empty picture could not
// be saved.
QSize PictureSize(const CChart& chart) {
  return chart.size().width() > 0 && chart.size().height() > 0 ? chart.size() : QSize(800, 534);
}

}  // namespace

// The extension alone picks the format, and any other extension is refused with a reason. reason
// may be null and is written just on failure.
bool ExportChartPicture(CChart& chart, const std::string& path, std::string* reason) {
  const std::string ext = LowerExtension(path);
  const QSize size = PictureSize(chart);
  if (ext == ".png" || ext == ".jpg" || ext == ".jpeg") {
    const QImage image = chart.RenderImage(size.width(), size.height());
    if (image.save(Q(path), ext == ".png" ? "PNG" : "JPEG")) return true;
    if (reason) *reason = "the picture could not be written";
    return false;
  }
  if (ext == ".pdf") {
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Q(path));
    printer.setPageOrientation(QPageLayout::Landscape);
    // The page is measured after the orientation is set, since turning it to landscape swaps width
    // and height.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    if (chart.RenderTo(&printer, page.width(), page.height())) return true;
    if (reason) *reason = "the PDF file could not be written";
    return false;
  }
  if (reason) *reason = "pictures are PNG, JPEG or PDF files";
  return false;
}

void SaveChartPicture(CChart& chart, const std::string& title) {
  const std::optional<std::string> chosen =
      GetTableDialogs().SaveFile("Export " + title, kPictureFilter, "png", std::string(), false);
  // No name means the dialog was left without a choice, which is not an error and shows no
  // message.
  if (!chosen || chosen->empty()) return;
  std::string reason;
  if (!ExportChartPicture(chart, *chosen, &reason))
    platform::ShowMessage("The graph could not be exported to " + *chosen + ": " + reason,
                          "Error", platform::Buttons::Ok, platform::Icon::Error);
}

void CopyChartPicture(CChart& chart) {
  // Small windows are drawn larger, so the copy is at least 400 by 300: a chart of 250 by 500 is
  // copied at 400 by 500.
  const QSize size(std::max(chart.width(), 400), std::max(chart.height(), 300));
  auto* data = new QMimeData;
  // The clipboard gets a bitmap and, if one was made, a PDF of the same chart, so the receiving
  // program can take the form it supports.
  data->setImageData(chart.RenderImage(size.width(), size.height()));
  QByteArray pdf;
  {
    // The block ends the writer and the buffer, both of which work on pdf, before the bytes are
    // read below.
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QSizeF(size.width(), size.height()), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    chart.RenderTo(&writer, size.width(), size.height());
  }
  if (!pdf.isEmpty()) data->setData("application/pdf", pdf);
  // The clipboard takes ownership of data, so it must not be deleted here.
  QApplication::clipboard()->setMimeData(data);
}

// Without a chart this returns false and leaves reason as it was.
bool GraphWindow::ExportPicture(const std::string& path, std::string* reason) {
  return m_chart && ExportChartPicture(*m_chart, path, reason);
}

namespace {

// The printer of a chart's print: one landscape page, in colour or in grayscale.
void SetUpChartPrinter(QPrinter& printer, const std::string& title, bool blackAndWhite) {
  printer.setDocName(Q(title));
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setFromTo(1, 1);  // a chart prints as one page
  printer.setColorMode(blackAndWhite ? QPrinter::GrayScale : QPrinter::Color);
}

}  // namespace

void GraphWindow::PrintPreview(bool blackAndWhite) {
  if (!m_chart) return;
  QPrinter printer(QPrinter::ScreenResolution);
  SetUpChartPrinter(printer, m_doc ? std::string(m_doc->GetTitle()) : "Graph", blackAndWhite);
  // The scroll arrows are tools of the window and do not belong on paper. Their states are kept
  // rather than assumed, because an arrow may already have been off.
  const bool leftActive = ChartScrollArrowLeft.active;
  const bool bottomActive = ChartScrollArrowBottom.active;
  ChartScrollArrowLeft.active = ChartScrollArrowBottom.active = false;
  // The drawing runs inside this call and uses the window through the captured this. The arrows
  // are restored once it returns, so the preview has to be finished by then.
  GetTableDialogs().PreviewPrint(printer, [this, blackAndWhite](QPrinter* target) {
    const QRect page = target->pageLayout().paintRectPixels(target->resolution());
    // A page without a printable area is skipped, as there is no size to draw the chart at.
    if (page.width() <= 0 || page.height() <= 0) return;
    if (!blackAndWhite) {
      m_chart->RenderTo(target, page.width(), page.height());
      return;
    }
    // The preview shows no printer's grayscale mode: the chart is drawn as a gray picture.
    const QImage gray = m_chart->RenderImage(page.width(), page.height())
                            .convertToFormat(QImage::Format_Grayscale8);
    QPainter painter(target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(0, 0, gray);
  });
  ChartScrollArrowLeft.active = leftActive;
  ChartScrollArrowBottom.active = bottomActive;
}

void GraphWindow::PrintGraph(bool blackAndWhite) {
  if (!m_chart) return;
  QPrinter printer(QPrinter::ScreenResolution);
  SetUpChartPrinter(printer, m_doc ? std::string(m_doc->GetTitle()) : "Graph", blackAndWhite);
  // Cancelling leaves before the arrows are switched off, so there is nothing to restore.
  if (!GetTableDialogs().SetUpPrinter(printer)) return;
  // Set again because the dialog works on the same printer and could have changed the colour mode.
  if (blackAndWhite) printer.setColorMode(QPrinter::GrayScale);
  const bool leftActive = ChartScrollArrowLeft.active;
  const bool bottomActive = ChartScrollArrowBottom.active;
  ChartScrollArrowLeft.active = ChartScrollArrowBottom.active = false;
  // Measured after the dialog, where paper and orientation may have been changed.
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // The result is kept until the arrows are back, so that a failed print restores them too before
  // its message appears.
  const bool printed = m_chart->RenderTo(&printer, page.width(), page.height());
  ChartScrollArrowLeft.active = leftActive;
  ChartScrollArrowBottom.active = bottomActive;
  if (!printed)
    platform::ShowMessage("The graph could not be printed.", "Error", platform::Buttons::Ok,
                          platform::Icon::Error);
}

// Exporting a picture leaves the document's path and title alone; saving a chart file changes both
// to the chosen name.
void GraphWindow::SaveGraph(bool exportPicture, bool saveAs) {
  if (!m_chart || !m_doc) return;
  if (exportPicture) {
    SaveChartPicture(*m_chart, std::string(m_doc->GetTitle()));
    return;
  }
  const std::string existing = m_doc->GetPathName();
  std::error_code ec;
  // The old path is offered for Save As, and just while it is still a regular file. The error code
  // overload reports trouble as false instead of throwing.
  const bool preset = saveAs && !existing.empty() && std::filesystem::is_regular_file(existing, ec);
  const std::string title = std::string(saveAs ? "Save As " : "Save ") + m_doc->GetTitle();
  const std::optional<std::string> chosen =
      GetTableDialogs().SaveFile(title, kChartFilter, "tee", preset ? existing : std::string(),
                                 false);
  if (!chosen || chosen->empty()) return;
  // The file holds the chart under its new title; a file that cannot be written leaves both.
  const std::string oldTitle = m_doc->GetTitle();
  m_doc->SetPathName(*chosen);
  m_doc->SetTitle(Stem(*chosen));
  std::string reason;
  if (!SaveChartFile(*chosen, &reason)) {
    // A failed write puts back the old path and title, so the document does not point to a file
    // that was not saved.
    m_doc->SetPathName(existing);
    m_doc->SetTitle(oldTitle);
    platform::ShowMessage("The graph could not be saved to " + *chosen + ": " + reason, "Error",
                          platform::Buttons::Ok, platform::Icon::Error);
  }
}

// Works in two stages: the file is read and checked in full, then applied. A refusal therefore
// leaves chart and document as they were. The file's series and notes are added to the chart, and
// axes, titles and colours take the file's values.
bool GraphWindow::OpenChart(const std::string& path) {
  auto refuse = [] {
    platform::ShowMessage(kProblemOpeningChart, "Alert");
    return false;
  };
  if (!m_chart || !m_doc) return refuse();
  std::string text;
  if (!platform::ReadWholeFile(path, text)) return refuse();
  const std::optional<ChartFileContent> read = charts::ReadChartFile(text);
  // A file of another kind is refused, for example a "smith" file while the cartesian chart is
  // current.
  if (!read || read->kind != ChartContent().kind) return refuse();
  const ChartFileContent& c = *read;
  // Everything is checked before the chart changes.
  int axisCount = m_chart->AxisCount();
  for (const ChartFileAxis& a : c.axes) {
    // Bounds how many custom axes the loop below can add to the chart.
    if (a.index >= 6 + kMaxCustomAxes) return refuse();
    // Ends as the highest index plus one: a chart of 6 axes and a file using index 7 give 8, so
    // two axes are added.
    axisCount = std::max(axisCount, a.index + 1);
  }
  for (const ChartFileSeries& s : c.series)
    if (s.kind >= kSeriesKinds || s.axis < 2 || s.axis >= axisCount || s.axis == 4 || s.axis == 5 ||
        s.x.size() != s.y.size())
      return refuse();

  CChart& chart = *m_chart;
  while (chart.AxisCount() < axisCount) chart.AddCustomAxis();
  // The settings grow but never shrink here, and must reach axisCount before the axis loop writes
  // autoFormat by index.
  if (m_axisSettings.size() < static_cast<std::size_t>(axisCount))
    m_axisSettings.resize(static_cast<std::size_t>(axisCount));
  chart.SetTitleLines(Q(c.title).split('\n'));
  chart.color = charts::ToQColor(c.color);
  chart.backWallColor = charts::ToQColor(c.backWallColor);
  chart.titleVisible = c.titleVisible;
  chart.legendVisible = c.legendVisible;
  for (const ChartFileAxis& a : c.axes) {
    CChartAxis& axis = *chart.Axis(a.index);
    axis.SetLogarithmic(a.logarithmic);
    axis.SetMinMax(a.minimum, a.maximum);
    axis.automatic = a.automatic;
    axis.titleCaption = Q(a.title);
    axis.axisColor = charts::ToQColor(a.color);
    axis.titleVisible = a.titleVisible;
    axis.SetHorizontal(a.horizontal);
    axis.otherSide = a.otherSide;
    if (axis.StartPosition() != a.start || axis.EndPosition() != a.end)
      axis.SetBand(a.start, a.end);
    m_axisSettings[static_cast<std::size_t>(a.index)].autoFormat = a.autoFormat ? 1 : 0;
  }
  for (const ChartFileSeries& f : c.series) {
    CChartSeriesQt* s = chart.AddSeries(static_cast<CChartSeriesQt::Kind>(f.kind));
    s->title = Q(f.title);
    s->SetColor(f.color);
    s->penWidth = f.penWidth;
    s->stairs = f.stairs;
    // The axis is sure to exist: the checks kept f.axis below axisCount, and the missing axes were
    // added before.
    s->SetAxes(chart.BottomAxis(), chart.Axis(f.axis));
    // A third list of another length is ignored, and the points are then added as plain x and y.
    const bool third = f.third.size() == f.x.size();
    for (std::size_t k = 0; k < f.x.size(); ++k) {
      if (!third)
        s->AddXY(f.x[k], f.y[k]);
      else if (s->GetKind() == CChartSeriesQt::Kind::Series3D)
        s->AddXYZ(f.x[k], f.y[k], f.third[k]);
      else
        s->AddPolar(f.x[k], f.y[k], f.third[k], s->GetColor());
    }
    s->SetActive(f.active);
    if (s->IsRound()) {
      // A round series drawing its labels: the graph's series made later draw theirs too.
      s->marksVisible = f.labels;
      s->circled = !f.stretched;
      // One labelled round series turns labels on for the whole document, and one stretched series
      // turns circled plots off: of two series, one circled and one stretched, m_circledPlots ends
      // false.
      m_doc->m_pointLabels = m_doc->m_pointLabels || f.labels;
      m_doc->m_circledPlots = m_doc->m_circledPlots && !f.stretched;
    }
    // Derived series are drawn in the chart but do not become plots of the document.
    if (!IsDerivedSeries(*s)) m_doc->AddChartFilePlot(f.title, f.x, f.y);
  }
  charts::CCursorTool* cursors[] = {&ChartToolXCursor1, &ChartToolXCursor2, &ChartToolYCursor1,
                                    &ChartToolYCursor2};
  // Cursors are matched by name, so their order in the file is free; an unknown name is skipped,
  // and a cursor the file lacks keeps its state.
  for (const ChartFileCursor& k : c.cursors)
    for (charts::CCursorTool* tool : cursors)
      if (k.name == (tool == &ChartToolXCursor1   ? "ChartToolXCursor1"
                     : tool == &ChartToolXCursor2 ? "ChartToolXCursor2"
                     : tool == &ChartToolYCursor1 ? "ChartToolYCursor1"
                                                  : "ChartToolYCursor2")) {
        tool->SetXValue(k.x);
        tool->SetYValue(k.y);
        tool->active = k.active;
      }
  for (const charts::ChartFileNote& n : c.notes)
    RestoreAnnotation(Q(n.text), n.x, n.y, n.anchorX, n.anchorY, n.hooked);
  // Comes after the loop that adds the series and plots, so that the map covers them all.
  m_doc->RebuildSeriesMap();
  // Path and title are set last and come from the opened file, so the document is named after it:
  // "run1.tee" gives the title "run1".
  m_doc->SetPathName(path);
  m_doc->SetTitle(Stem(path));
  // The axes take their titles at a layout, which a repaint alone does not make.
  chart.Replot();
  return true;
}

}  // namespace zantrax
