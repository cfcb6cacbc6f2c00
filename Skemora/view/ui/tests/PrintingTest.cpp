// Printing the circuit view: page counts, the page mapping, print to fit, the printer checks
// and the printer's properties, with the print dialogs answered through their seam and the
// pages written as PDF files read back.
#include "skemora/Printing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <functional>
#include <string>
#include <vector>

#include "HostedView.h"
#include "platform/Settings.h"
#include "platform/TestSupport.h"
#include "platform/WidgetTestSupport.h"
#include "skemora/CMyObArray.h"
#include "skemora/ControlSettings.h"
#include "skemora/DocumentContext.h"

namespace skemora {
namespace {

using platform::testing::Messages;
using platform::testing::WidgetApp;
using testing::HostedView;

// Pages of a PDF file: its page objects.
int PdfPages(const QString& path) {
  // A file that cannot be opened gives -1, so a job that wrote nothing can never pass for one with
  // an expected page count.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return -1;
  const QByteArray bytes = file.readAll();
  // The class [^s] keeps out "/Type /Pages", the page tree's own node, which would otherwise add
  // to the count. The search runs over the raw bytes, taken as Latin-1 so that each byte is one
  // character.
  static const QRegularExpression page("/Type\\s*/Page[^s]");
  int count = 0;
  for (auto it = page.globalMatch(QString::fromLatin1(bytes)); it.hasNext(); it.next()) ++count;
  return count;
}

// Runs each test against a reset printer and with dialogs that answer from the members below, so
// no window waits for a user. Print and preview jobs both end in the file pdf_.
class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WidgetApp();
    DocContext().settings =
        LoadControlSettings(platform::Settings(platform::testing::TempDir() + "/p.ini"));
    Printer().Reset();
    pdf_ = QString::fromStdString(platform::testing::TempDir()) + "/job.pdf";
    PrintDialogs& d = GetPrintDialogs();
    d = PrintDialogs();
    // Stands in for the print dialog. It notes what was offered before it answers, so a test can
    // look at selectionOffered_ even after a cancelled job. The return value is the user's OK or
    // Cancel.
    d.print = [this](QPrinter& printer, PrintInfo& info) {
      ++printDialogs_;
      selectionOffered_ = info.selectionEnabled;
      info.selection = chooseSelection_;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf_);
      return answerPrint_;
    };
    // The preview paints at once, into the same PDF file as a print.
    d.preview = [this](QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
      ++previews_;
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf_);
      paint(printer);
    };
    d.defaultPrinter = [] { return std::string("Office"); };
    // "Office" is the one printer with a driver; any other name gives nullopt, the answer for a
    // printer that cannot be opened.
    d.driverOf = [](const std::string& name) -> std::optional<std::string> {
      if (name == "Office") return std::string("Acme LaserWriter 9");
      return std::nullopt;
    };
    d.systemVersion = [] { return std::pair<int, int>(6, 8); };
    Messages().Clear();
  }
  // The stubs capture this, and the fixture is destroyed after each test, so they must be replaced
  // here before they can outlive it.
  void TearDown() override {
    Printer().Reset();
    GetPrintDialogs() = PrintDialogs();
  }

  QString pdf_;
  int printDialogs_ = 0, previews_ = 0;
  bool answerPrint_ = true, chooseSelection_ = false, selectionOffered_ = false;
};

// One circuit, given by its vertices, with the print scale and options, and the pages its PDF must
// have.
struct PageCase {
  const char* name;
  std::vector<CPoint> points;
  int printScale;
  bool toFit;
  bool wideMargins;
  int pages;
};

// At 100 a page covers 5760 by 7680 logical units, so (12000, 5000) needs 3 columns and 1 row. At
// 200 it covers 2880 by 3840, which makes 5 columns by 2 rows, 10 pages. Points at negative
// coordinates add no pages, and an empty circuit still prints one.
TEST_F(PrintingTest, PagesTileTheCircuitFromTheOrigin) {
  const PageCase cases[] = {
      {"empty", {}, 100, false, false, 1},
      {"to (12000, 5000)", {{12000, 5000}}, 100, false, false, 3},
      {"the same at 200", {{12000, 5000}}, 200, false, false, 10},
      {"one part at negative coordinates", {{-3000, -2000}, {12000, 5000}}, 100, false, false, 3},
      {"print to fit", {{12000, 5000}}, 100, true, false, 1},
      {"margins wider than the printable area", {{12000, 5000}}, 100, false, true, 1},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Printer().Reset();
    if (c.wideMargins) {
      // Margins are in hundredths of an inch: 5 inches on each side leave nothing of a paper 8.5
      // inches wide. The job then falls back to a single page.
      Printer().Settings().printLeftMargin = 500;
      Printer().Settings().printRightMargin = 500;
    }
    HostedView h;
    for (const CPoint& p : c.points) h.Vertex(p.x, p.y);
    h.doc()->m_printScale = c.printScale;
    // Without this, a job that wrote nothing would be judged by the previous case's file.
    QFile::remove(pdf_);
    h.view->RunPrintCommand(c.toFit ? CCircuitView::kPrintToFit : CCircuitView::kPrintPages);
    EXPECT_EQ(PdfPages(pdf_), c.pages);
    // Print to fit works at another scale while it prints; the document's own scale must be back
    // afterwards.
    EXPECT_EQ(h.doc()->m_printScale, c.printScale);
  }
}

TEST_F(PrintingTest, ThePageMappingTilesColumnsThenRowsAndRaisesMarginsToThePrinters) {
  HostedView h;
  h.Vertex(12000, 9000);
  PrintInfo info;
  h.view->OnBeginPrinting(info);
  // 12000 by 9000 takes 3 columns and 2 rows. Pages count from 1 and run along a row first, so
  // page 5 has index 4: column 4 % 3 = 1, row 4 / 3 = 1, hence the origin (5760, 7680).
  EXPECT_EQ(info.maxPage, 6);
  info.currentPage = 5;
  h.view->PreparePrintMapping(info);
  const CCircuitView::PrintState& state = h.view->GetPrintState();
  EXPECT_EQ(state.windowOrigin, QPoint(5760, 7680));
  // Margins 50 against 250 thousandths unprintable at 600 per inch: 150 pixels in.
  EXPECT_EQ(state.viewportOrigin, QPoint(150, 150));

  ControlSettings& s = Printer().Settings();
  // A margin of 10 is less than the 25 the printer cannot print on. The mapping writes the raised
  // value back into the settings, and the offset from the printable area's edge becomes 0.
  s.printLeftMargin = 10;
  h.view->PreparePrintMapping(info);
  EXPECT_EQ(s.printLeftMargin, 25);
  EXPECT_EQ(h.view->GetPrintState().viewportOrigin.x(), 0);
}

TEST_F(PrintingTest, PrintToFitPutsAWideCircuitOnOnePageAndLeavesTheCircuitAsItWas) {
  HostedView h;
  std::vector<CVertex*> pins;
  CPart* left = h.WiredBox(CPoint{960, 960}, &pins);
  h.WiredBox(CPoint{16000, 1920});
  h.doc()->AddDirtyPart(left);
  // Cleared after the setup, so that a modified flag found later can only come from printing.
  h.doc()->SetModifiedFlag(false);
  const CPoint before = left->position;
  const CPoint pin = pins[0]->GetLocation();
  const int selected = h.doc()->m_dirtyParts.GetCount();

  QFile::remove(pdf_);
  h.view->RunPrintCommand(CCircuitView::kPrintToFit);
  EXPECT_EQ(PdfPages(pdf_), 1);
  EXPECT_EQ(h.doc()->m_printScale, 100);
  EXPECT_EQ(left->position, before);
  EXPECT_EQ(pins[0]->GetLocation(), pin);
  EXPECT_EQ(h.doc()->m_dirtyParts.GetCount(), selected);
  EXPECT_FALSE(h.doc()->IsModified());

  // Cancelled in the dialog: nothing printed, nothing moved.
  answerPrint_ = false;
  QFile::remove(pdf_);
  h.view->RunPrintCommand(CCircuitView::kPrintToFit);
  EXPECT_FALSE(QFile::exists(pdf_));
  EXPECT_EQ(left->position, before);
  EXPECT_FALSE(h.doc()->IsModified());
}

TEST_F(PrintingTest, TheFittedScaleShrinksAWideCircuitAndKeepsAOnePointAxis) {
  struct Case {
    const char* name;
    std::vector<CPoint> points;
    // The document's scale is 100 again after the job, so the fitted scale is read from the page
    // width: 5760 * 100 / 32 = 18000. A single point stays at 100 and keeps 5760.
    int pageWidth;  // logical units of the fitted page
  };
  // At 100 a page is 5760 logical units wide. Three pages wide and one point high fits at 32:
  // (720 - 19) / ((17280 + 96) / 8) across, the factor 1 down.
  const Case cases[] = {
      {"one point", {{5000, 5000}}, 5760},
      {"three pages wide, one point high", {{0, 0}, {17280, 0}}, 18000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HostedView h;
    for (const CPoint& p : c.points) h.Vertex(p.x, p.y);
    QFile::remove(pdf_);
    h.view->RunPrintCommand(CCircuitView::kPrintToFit);
    EXPECT_EQ(PdfPages(pdf_), 1);
    EXPECT_EQ(h.view->GetPrintState().pageWidth, c.pageWidth);
    EXPECT_EQ(h.doc()->m_printScale, 100);
  }
}

TEST_F(PrintingTest, ASelectionPrintOffersAndDrawsTheSelectionAlone) {
  // 60 printer pixels per inch keep the page small enough to paint into an image.
  ControlSettings& s = Printer().Settings();
  s.printerPixPerInchX = s.printerPixPerInchY = 60;
  // 480 by 630 pixels are 8 by 10.5 inches at 60 per inch; the image of 510 by 660 is the whole
  // 8.5 by 11 inch sheet.
  Printer().printableWidth = 480;
  Printer().printableHeight = 630;
  HostedView h;
  CPart* a = h.WiredBox(CPoint{960, 960});
  h.WiredBox(CPoint{2880, 960});
  // With the title box and border off, the ink counted below is that of the boxes.
  h.doc()->showTitleBox = 0;
  h.doc()->showBorder = 0;
  // Paints page 1 without the print command or its dialog. OnBeginPrinting has to come before
  // OnPrint, and the selection choice has to be in the PrintInfo before both.
  const auto paint = [&](bool selection) {
    QImage page(510, 660, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, which would count as ink.
    page.fill(Qt::white);
    QPainter painter(&page);
    PrintInfo info;
    info.selection = selection;
    h.view->OnBeginPrinting(info);
    info.currentPage = 1;
    h.view->OnPrint(painter, info);
    return page;
  };
  // Counts dark pixels over the full height in columns x0 up to but not including x1.
  const auto inked = [](const QImage& page, int x0, int x1) {
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
      for (int x = x0; x < x1; ++x)
        if (qGray(page.pixel(x, y)) < 200) ++dark;
    return dark;
  };
  // 768 logical units an inch: the boxes start 75 and 225 printer pixels in, behind the extra
  // left margin of 15.
  const QImage whole = paint(false);
  // 960 / 768 * 60 = 75, plus the margin of 15, puts the first box at column 90; the second starts
  // at 240. Each strip begins 5 pixels before its box, and the gap between them keeps one box's
  // ink out of the other's count.
  EXPECT_GT(inked(whole, 85, 200), 0);
  EXPECT_GT(inked(whole, 235, 380), 0);

  h.doc()->AddDirtyPart(a);
  // The command is run just to see what the dialog is offered, so it is cancelled; the drawing
  // itself is checked through paint.
  answerPrint_ = false;
  h.view->RunPrintCommand(CCircuitView::kPrintPages);
  EXPECT_TRUE(selectionOffered_);
  const QImage selected = paint(true);
  EXPECT_GT(inked(selected, 85, 200), 0);
  EXPECT_EQ(inked(selected, 235, 380), 0);
}

TEST_F(PrintingTest, InactivePrinterDetectionPrintsNothing) {
  HostedView h;
  h.Vertex(100, 100);
  Printer().detectionActive = 0;
  for (const auto kind :
       {CCircuitView::kPrintPages, CCircuitView::kPrintPreview, CCircuitView::kPrintToFit}) {
    // Cleared for each command, so the comparison demands exactly one message from each.
    Messages().Clear();
    h.view->RunPrintCommand(kind);
    EXPECT_EQ(Messages().Texts(), std::vector<std::string>{kPrinterDetectionInactive});
  }
  EXPECT_EQ(printDialogs_, 0);
  EXPECT_EQ(previews_, 0);
  QPrinter printer;
  PrintInfo info;
  // The refusal also holds when the framework's step is called directly, not through the command.
  EXPECT_FALSE(h.view->OnPreparePrinting(printer, info));
}

TEST_F(PrintingTest, ThePrintersPropertiesAreReadOncePerPrintUnlessQueriesAreOff) {
  QPrinter a4(QPrinter::HighResolution);
  a4.setOutputFormat(QPrinter::PdfFormat);
  a4.setResolution(300);
  a4.setPageSize(QPageSize(QPageSize::A4));
  a4.setPageOrientation(QPageLayout::Landscape);
  ControlSettings& s = Printer().Settings();

  // With queries off the pending read is used up, yet the resolution, paper and orientation keep
  // their defaults.
  Printer().skipProperties = 1;
  UpdatePrinterSpecs(a4);
  EXPECT_EQ(Printer().specsPending, 0);
  EXPECT_EQ(Printer().orientation, 1);
  EXPECT_EQ(s.printerPixPerInchX, 600);
  EXPECT_DOUBLE_EQ(s.paperWidthInches, 8.5);

  Printer().skipProperties = 0;
  // The skipped read cleared the flag, so it has to be raised again before the printer is really
  // read.
  Printer().specsPending = 1;
  UpdatePrinterSpecs(a4);
  EXPECT_EQ(Printer().specsPending, 0);
  EXPECT_EQ(Printer().orientation, 2);
  EXPECT_EQ(s.printerPixPerInchX, 300);
  // Landscape swaps the sides of A4: the width is now the long side, 297 mm or about 11.69 inches.
  EXPECT_NEAR(s.paperWidthInches, 297 / 25.4, 0.01);
  EXPECT_NEAR(s.paperHeightInches, 210 / 25.4, 0.01);
  const int width = Printer().printableWidth;
  EXPECT_GT(width, 0);

  // Nothing pending: the next read changes nothing.
  a4.setResolution(150);
  UpdatePrinterSpecs(a4);
  EXPECT_EQ(s.printerPixPerInchX, 300);
  EXPECT_EQ(Printer().printableWidth, width);
}

TEST_F(PrintingTest, TheDriverCheckNamesWhatIsMissing) {
  struct Case {
    const char* name;
    std::string printer;
    std::string defaultPrinter;
    bool showInfo;
    std::vector<std::string> messages;
    std::string driver;
  };
  const Case cases[] = {
      {"no printer and no default", "", "", false, {kNoDefaultPrinter}, ""},
      {"an unknown printer", "Nowhere", "Office", false, {kCannotOpenPrinter}, ""},
      {"the default, quietly", "", "Office", false, {}, "Acme LaserWriter 9"},
      {"printer information",
       "",
       "Office",
       true,
       {"Driver name: Acme LaserWriter 9\nOS 6.8"},
       "Acme LaserWriter 9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Printer().Reset();
    Printer().printerName = c.printer;
    // The lambda owns a copy because it stays in the dialogs until TearDown, after the table of
    // cases is gone.
    const std::string fallback = c.defaultPrinter;
    GetPrintDialogs().defaultPrinter = [fallback] { return fallback; };
    Messages().Clear();
    CheckPrinterDriver(c.showInfo);
    EXPECT_EQ(Messages().Texts(), c.messages);
    EXPECT_EQ(Printer().driverName, c.driver);
  }
  // Inactive detection checks nothing.
  Printer().Reset();
  Printer().detectionActive = 0;
  Messages().Clear();
  // Asked for with true, which would show the printer information if detection were active.
  CheckPrinterDriver(true);
  EXPECT_TRUE(Messages().Texts().empty());
}

TEST_F(PrintingTest, TheMenusPrintGoesStraightToTheJobAndAChangedDriverIsCheckedAfter) {
  HostedView h;
  h.Vertex(12000, 100);
  // The framework's print (57607): no printer checks before the dialog.
  QFile::remove(pdf_);
  ASSERT_TRUE(h.view->OnCmdMsg(57607));
  // 12000 across takes 3 columns, and a height of 100 takes one row.
  EXPECT_EQ(PdfPages(pdf_), 3);
  EXPECT_TRUE(Printer().driverName.empty());
  // The checked command finds the default printer's driver.
  h.view->RunPrintCommand(CCircuitView::kPrintPages);
  EXPECT_EQ(Printer().driverName, "Acme LaserWriter 9");
  // Both routes reach the dialog, once each.
  EXPECT_EQ(printDialogs_, 2);
}

}  // namespace
}  // namespace skemora
