// The circuit view's printing: the print commands, the page count, the mapping of one printed
// page onto the schematic, the page clip, print to fit and print selection.
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/CCktDoc.h"
#include "skemora/CLetter.h"
#include "skemora/CMyObArray.h"
#include "skemora/CPart.h"
#include "skemora/CSegment.h"
#include "skemora/CVertex.h"
#include "skemora/CircuitView.h"
#include "skemora/ControlSettings.h"

namespace skemora {

namespace {

constexpr int kPrintCommand = 57607;
constexpr int kPrintDirectCommand = 57608;
constexpr int kPrintPreviewCommand = 57609;
constexpr int kPrintToFitCommand = 40380;
// OnPrint puts this value in both drawMode_ and outputTarget_ while a page is drawn and puts the
// old values back afterwards.
constexpr int kPrintingDrawMode = 2;
constexpr int kIdleEditState = 4;

// Turns a print scale in percent into the document's zoom: 100 gives 0.125 and 800 gives 1.0,
// before the clamp to the view's zoom limits.
double PrintZoom(int printScale) {
  return std::clamp(printScale * 0.00125, CCircuitView::kMinZoom, CCircuitView::kMaxZoom);
}

// A print scale of zero or less counts as 100, so the divisions by the scale in OnBeginPrinting
// never meet a zero.
int ScaleOf(const CCktDoc& doc) { return doc.m_printScale > 0 ? doc.m_printScale : 100; }

// Looks at the same four lists that DrawPrintedPage draws for a selection, so the dialog offers
// that choice when there is something to print.
bool AnySelected(const CCktDoc& doc) {
  return !doc.m_dirtySegments.IsEmpty() || !doc.m_dirtyVertices.IsEmpty() ||
         !doc.m_dirtyTexts.IsEmpty() || !doc.m_dirtyParts.IsEmpty();
}

}  // namespace

// An unknown id gives an empty function, which the caller must test before calling. The others
// capture the view, so a handler must not be called after the view is gone.
std::function<void()> CCircuitView::PrintCommandHandler(int id) {
  switch (id) {
    case kPrintCommand:
    case kPrintDirectCommand:
      return [this] { FilePrint(); };
    case kPrintPreviewCommand:
      return [this] { FilePrintPreview(); };
    case kPrintToFitCommand:
      return [this] { RunPrintCommand(kPrintToFit); };
    default:
      return {};
  }
}

// Runs one job with the fit flag set around it. The flag and the fit offset are members read deep
// in the page mapping, so both are reset after the job; otherwise the next plain print would be
// fitted too. The return for inactive detection comes before the flag is set and has nothing to
// undo.
void CCircuitView::RunPrintCommand(PrintKind kind) {
  PrinterState& p = Printer();
  // A copy, not a reference: the name is compared after the job, when the driver may be another
  // one.
  const std::string driver = p.driverName;
  if (!p.warningShown || p.driverName.empty()) CheckPrinterDriver(false);
  if (!p.detectionActive) {
    platform::Alert(kPrinterDetectionInactive);
    return;
  }
  print_.toFit = kind == kPrintToFit;
  p.specsPending = 1;
  if (kind == kPrintPreview)
    FilePrintPreview();
  else
    FilePrint();
  print_.toFit = false;
  print_.fitOffset = CPoint{0, 0};
  viewport()->update();
  if (kind != kPrintPreview && !platform::IEquals(p.driverName, driver)) CheckPrinterDriver(false);
}

// Works on its own printer object, so a cancelled dialog ends the job before SetDevice replaces
// the module's printer. False means that preparing was refused or that the painter could not start
// on the printer.
bool CCircuitView::FilePrint() {
  PrinterState& p = Printer();
  QPrinter printer(QPrinter::HighResolution);
  CopyPrinter(p.Device(), printer);
  PrintInfo info;
  if (!OnPreparePrinting(printer, info)) return false;
  return PrintPages(printer, info);
}

void CCircuitView::FilePrintPreview() {
  PrinterState& p = Printer();
  QPrinter printer(QPrinter::HighResolution);
  CopyPrinter(p.Device(), printer);
  PrintInfo info;
  info.preview = true;
  if (!OnPreparePrinting(printer, info)) return;
  const auto& preview = GetPrintDialogs().preview;
  if (!preview) return;
  // The preview may ask for the pages more than once. PrintPages writes the page range and current
  // page into its info, so every call starts from a fresh copy of the captured one.
  preview(printer, [this, info](QPrinter& target) {
    PrintInfo job = info;
    PrintPages(target, job);
  });
}

// Prepares a job before its size is known: the single page set here is a placeholder that
// OnBeginPrinting replaces. A preview skips the dialog and leaves the module's printer as it is.
bool CCircuitView::OnPreparePrinting(QPrinter& printer, PrintInfo& info) {
  PrinterState& p = Printer();
  p.specsPending = 1;
  info.maxPage = 1;
  if (const CCktDoc* doc = GetDocument()) info.selectionEnabled = AnySelected(*doc);
  if (!p.detectionActive) return false;
  if (!info.preview) {
    const auto& dialog = GetPrintDialogs().print;
    if (!dialog || !dialog(printer, info)) return false;
    // The dialog's printer becomes the module's.
    p.SetDevice(printer);
  }
  // Must follow the dialog, since the user may have picked a printer with other measures, and the
  // page count and mapping are worked out from them.
  UpdatePrinterSpecs(printer);
  return true;
}

// Works out the page grid and range before the first page is drawn; PreparePrintMapping needs the
// column count to place a page.
void CCircuitView::OnBeginPrinting(PrintInfo& info) {
  const CCktDoc* doc = GetDocument();
  PrinterState& p = Printer();
  const ControlSettings& s = p.Settings();
  const ViewModuleState& module = ViewModule();
  const double ppiX = s.printerPixPerInchX > 0 ? s.printerPixPerInchX : 600;
  const double ppiY = s.printerPixPerInchY > 0 ? s.printerPixPerInchY : 600;
  // The part of the two margins that the printer's own unprintable border does not already cover,
  // in inches. With 8.5 inch paper, 4800 printable pixels at 600 per inch and margins of 50 and
  // 50, that is 1.0 - 0.5 = 0.5 inch.
  const double extraX = std::max(0.0, (s.printLeftMargin + s.printRightMargin) / 100.0 -
                                          (s.paperWidthInches - p.printableWidth / ppiX));
  const double extraY = std::max(0.0, (s.printTopMargin + s.printBottomMargin) / 100.0 -
                                          (s.paperHeightInches - p.printableHeight / ppiY));
  const double usableX = p.printableWidth - ppiX * extraX;
  const double usableY = p.printableHeight - ppiY * extraY;
  // Kept in hundredths of an inch: 4800 pixels less 300 for the extra margin leave 4500, which
  // gives 750.
  print_.usableWidth = static_cast<int>(std::floor(usableX * 100 / ppiX));
  print_.usableHeight = static_cast<int>(std::floor(usableY * 100 / ppiY));
  const CRect extent = GetCircuitExtent(!info.selection);
  const int scale = doc ? ScaleOf(*doc) : 100;
  // The usable page in screen pixels at the print scale: 96 pixels per inch, 750 and scale 100
  // give 720; scale 50 gives 1440, as twice as much circuit fits.
  const int pageW = module.screenPixelsPerInchX * print_.usableWidth / scale;
  const int pageH = module.screenPixelsPerInchY * print_.usableHeight / scale;
  print_.columns = 1;
  print_.rows = 1;
  // A usable page that is not positive prints on one page.
  if (usableX > 0 && usableY > 0 && pageW > 0 && pageH > 0) {
    // Pages are counted from the circuit's origin to the extent's right edge, not from its left
    // edge. With pages 720 wide, an edge at 1500 gives floor(2.08 + 1) = 3 columns, and an edge at
    // exactly 720 gives 2.
    print_.columns =
        std::max(1, static_cast<int>(std::floor((extent.right / double(kScale)) / pageW + 1)));
    print_.rows =
        std::max(1, static_cast<int>(std::floor((extent.bottom / double(kScale)) / pageH + 1)));
  }
  info.minPage = 1;
  if (print_.toFit) {
    info.maxPage = 1;
    info.toPage = 1;
  } else {
    info.maxPage = print_.columns * print_.rows;
    info.toPage = info.maxPage;
  }
  // Needs maxPage set first; as rows and columns are at least 1, the clamp's upper bound is never
  // below its lower one.
  info.fromPage = std::clamp(info.fromPage, 1, info.maxPage);
}

// Sets the window and viewport that DrawPrintedPage turns into a transform, once per page. When
// fitting it also overwrites the document's print scale and zoom, which OnPrint restores; raised
// margins stay in the settings.
void CCircuitView::PreparePrintMapping(PrintInfo& info) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  PrinterState& p = Printer();
  ControlSettings& s = p.Settings();
  const ViewModuleState& module = ViewModule();
  const int ppiX = s.printerPixPerInchX > 0 ? s.printerPixPerInchX : 600;
  const int ppiY = s.printerPixPerInchY > 0 ? s.printerPixPerInchY : 600;
  // The unprintable borders are thousandths of an inch and become printer pixels: 250 at 600 per
  // inch gives 150.
  const int uL = ppiX * s.noPrintLeft / 1000;
  const int uT = ppiY * s.noPrintTop / 1000;
  const int uR = ppiX * s.noPrintRight / 1000;
  const int uB = ppiY * s.noPrintBottom / 1000;
  print_.unprintableLeft = uL;
  print_.unprintableTop = uT;
  // A margin inside the unprintable one is raised to it, for good.
  const auto raise = [](int& margin, int ppi, int u) {
    // Margins are hundredths of an inch. At 600 pixels per inch with 150 unprintable, a margin of
    // 50 gives 300 - 150 = 150 extra pixels, while 10 gives -90 and is raised to 25, with no
    // extra. The division can round down (100 pixels give 16, not 16.67), so the result is held at
    // zero again.
    const int extra = static_cast<int>(std::floor(margin / 100.0 * ppi - u));
    if (extra < 0) margin = u * 100 / ppi;
    return std::max(0, static_cast<int>(std::floor(margin / 100.0 * ppi - u)));
  };
  const int extraLeft = raise(s.printLeftMargin, ppiX, uL);
  const int extraTop = raise(s.printTopMargin, ppiY, uT);
  // The results are not needed, as the viewport starts at the left and top; the calls are made to
  // raise these margins before the page size below is taken from them.
  raise(s.printRightMargin, ppiX, uR);
  raise(s.printBottomMargin, ppiY, uB);
  const int pageW = static_cast<int>(
      std::floor((s.paperWidthInches * 100 - s.printRightMargin - s.printLeftMargin) / 100.0 *
                 module.screenPixelsPerInchX));
  const int pageH = static_cast<int>(
      std::floor((s.paperHeightInches * 100 - s.printBottomMargin - s.printTopMargin) / 100.0 *
                 module.screenPixelsPerInchY));
  s.printablePageWidth = static_cast<std::int16_t>(pageW);
  s.printablePageHeight = static_cast<std::int16_t>(pageH);
  if (print_.toFit) {
    const CRect whole = GetCircuitExtent(true);
    const CRect grown{whole.left - 48, whole.top - 48, whole.right + 48, whole.bottom + 48};
    // The grown extent's corner at the page's, inside the border drawn above and left of it:
    // the circuit keeps its margin from the border.
    print_.fitOffset = CPoint{-grown.left, -grown.top};
    const int border = 96 / 5;
    const double gw = (grown.right - grown.left) / double(kScale);
    const double gh = (grown.bottom - grown.top) / double(kScale);
    // One point across an axis keeps that axis at its size.
    const double fy = whole.bottom == whole.top ? 1.0 : (pageH - border) / gh;
    const double fx = whole.right == whole.left ? 1.0 : (pageW - border) / gw;
    // The tighter axis decides. With a page 720 wide, a border of 19 and a grown circuit 1402
    // wide, fx is 701 / 1402 = 0.5, which becomes print scale 50 if the height allows as much.
    // Nothing caps it at 1, so a small circuit is enlarged.
    double fit = std::min(fx, fy);
    // The title box takes the page's lower right corner at the same scale: the circuit stands
    // beside it or above it, whichever leaves it larger.
    if (doc->showTitleBox && doc->m_pTitleBox) {
      const CRect box = doc->m_pTitleBox->GetDrawBounds();
      const double tw = (box.right - box.left) / double(kScale);
      const double th = (box.bottom - box.top) / double(kScale);
      if (tw > 0 && th > 0)
        fit = std::min(fit, std::max((pageW - border) / (gw + tw), (pageH - border) / (gh + th)));
    }
    // Rounded down so that the circuit does not outgrow the page, but kept at 1 or more, since
    // ScaleOf would read 0 as 100.
    doc->m_printScale = std::max(1, static_cast<int>(std::floor(100 * fit)));
    doc->zoomFactor = PrintZoom(doc->m_printScale);
  } else {
    print_.fitOffset = CPoint{0, 0};
  }
  const double z = doc->zoomFactor > 0 ? doc->zoomFactor : PrintZoom(ScaleOf(*doc));
  // Circuit units per screen pixel. At zoom 0.125 this is 8, so a page of 720 pixels spans 5760
  // units, and 96 screen pixels per inch make 768 units map to one printer inch.
  const double k = 1 / z;
  print_.pageWidth = static_cast<int>(pageW * k);
  print_.pageHeight = static_cast<int>(pageH * k);
  print_.windowExtent = QPointF(k * module.screenPixelsPerInchX, k * module.screenPixelsPerInchY);
  print_.viewportExtent = QPointF(ppiX, ppiY);
  const unsigned page = static_cast<unsigned>(std::max(0, info.currentPage - 1));
  const unsigned columns = static_cast<unsigned>(std::max(1, print_.columns));
  // Pages run along a row, then down: with 3 columns, page 5 has index 4 and lands in the second
  // column of the second row.
  print_.windowOrigin = QPoint(print_.pageWidth * static_cast<int>(page % columns),
                               print_.pageHeight * static_cast<int>(page / columns));
  print_.viewportOrigin = QPoint(extraLeft, extraTop);
}

// Needs the origins from PreparePrintMapping and an untransformed painter, since the rectangle is
// in device pixels. These start at the printable corner, so the unprintable left and top are taken
// off the far edges too. On 8.5 inch paper at 600 per inch, with a right margin of 50 and 150
// unprintable, the right edge is 4800 - 150 = 4650.
QRect CCircuitView::SetPrintPageClip(QPainter& painter) {
  const ControlSettings& s = Printer().Settings();
  const int ppiX = s.printerPixPerInchX > 0 ? s.printerPixPerInchX : 600;
  const int ppiY = s.printerPixPerInchY > 0 ? s.printerPixPerInchY : 600;
  const int left = std::max(0, print_.viewportOrigin.x());
  const int top = std::max(0, print_.viewportOrigin.y());
  const int right =
      static_cast<int>(std::floor(ppiX * (s.paperWidthInches - s.printRightMargin / 100.0))) -
      print_.unprintableLeft;
  const int bottom =
      static_cast<int>(std::floor((s.paperHeightInches - s.printBottomMargin / 100.0) * ppiY)) -
      print_.unprintableTop;
  // QRect's corner points are inclusive, hence the 1 taken off: an edge at 4650 makes 4649 the
  // last pixel.
  print_.pageClip = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  painter.setClipRect(print_.pageClip);
  return print_.pageClip;
}

QRect CCircuitView::SetPreviewPageClip(QPainter& painter) { return SetPrintPageClip(painter); }

// OnBeginPrinting must run before the loop, as it sets the page range. Starting the painter
// already opens the first page, so a new one is asked for from the second on.
bool CCircuitView::PrintPages(QPrinter& printer, PrintInfo& info) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  OnBeginPrinting(info);
  for (int page = info.fromPage; page <= info.toPage; ++page) {
    if (page != info.fromPage) printer.newPage();
    info.currentPage = page;
    OnPrint(painter, info);
  }
  painter.end();
  return true;
}

void CCircuitView::OnPrint(QPainter& painter, PrintInfo& info) {
  CCktDoc* doc = GetDocument();
  if (!doc) return;
  const int keptScale = doc->m_printScale;
  const double keptZoom = doc->zoomFactor;
  const int keptDrawMode = drawMode_;
  const int keptTarget = outputTarget_;
  // PreparePrintMapping reads the zoom, so the screen's zoom must be replaced before the call. It
  // is set again after it because fitting may have changed the print scale.
  doc->zoomFactor = PrintZoom(ScaleOf(*doc));
  PreparePrintMapping(info);
  doc->zoomFactor = PrintZoom(ScaleOf(*doc));
  print_.preview = info.preview;
  // Remembers whether the fonts were there before, so that this page does not delete fonts the
  // view already had.
  const bool fontsMade = ViewModule().drawingFontsMade;
  CreateDrawingFonts(doc->gridSpacing > 0 ? doc->gridSpacing : 96);
  drawMode_ = kPrintingDrawMode;
  outputTarget_ = kPrintingDrawMode;
  painter.save();
  if (info.preview)
    SetPreviewPageClip(painter);
  else
    SetPrintPageClip(painter);
  DrawPrintedPage(painter, info);
  painter.restore();
  doc->m_printScale = keptScale;
  if (!fontsMade) DeleteDrawingFonts();
  drawMode_ = keptDrawMode;
  outputTarget_ = keptTarget;
  doc->zoomFactor = std::clamp(keptZoom, kMinZoom, kMaxZoom);
}

void CCircuitView::DrawPrintedPage(QPainter& painter, const PrintInfo& info) {
  CCktDoc* doc = GetDocument();
  const double sx = print_.viewportExtent.x() / print_.windowExtent.x();
  const double sy = print_.viewportExtent.y() / print_.windowExtent.y();
  // Maps the window origin onto the viewport origin: 600 pixels over 768 units scale by 0.78125,
  // and the shift cancels the scaled origin, so a later page's corner lands at the same spot on
  // the paper.
  const QTransform pageMapping(sx, 0, 0, sy,
                               print_.viewportOrigin.x() - print_.windowOrigin.x() * sx,
                               print_.viewportOrigin.y() - print_.windowOrigin.y() * sy);
  // The circuit sits translated by the fit offset; the page's border and title box do not.
  QTransform circuitMapping = pageMapping;
  // Qt applies this translation before the scaling, so the offset is in circuit units; it is zero
  // unless the job is fitted.
  circuitMapping.translate(print_.fitOffset.x, print_.fitOffset.y);
  const CRect page{print_.windowOrigin.x(), print_.windowOrigin.y(),
                   print_.windowOrigin.x() + print_.pageWidth,
                   print_.windowOrigin.y() + print_.pageHeight};
  painter.setTransform(pageMapping);
  ComputePageGrid(GetCircuitExtent(true));
  if (doc->showBorder) DrawPageBorder(painter, page, pageMapping);
  if (doc->showTitleBox && doc->m_pTitleBox) DrawTitleBoxOnPages(painter);
  DrawPageBoundaries(painter);
  painter.setTransform(circuitMapping);
  // The lists can hold empty slots, which are skipped. Whatever is drawn later covers what came
  // before, so vertices end up over segments.
  const auto draw = [&](CMyObArray& list) {
    for (CElementInList* e : list.Slots())
      if (e) e->Draw(&painter, doc, kIdleEditState, 0);
  };
  if (!info.selection) {
    draw(doc->textFields);
    draw(doc->parts);
    draw(doc->segments);
    draw(doc->vertices);
    if (doc->m_stateDisplayed[1] && doc->showNodeVoltages) DrawNodeVoltages(painter, 13);
    if (doc->m_stateDisplayed[2] && doc->showBranchCurrents) DrawBranchCurrents(painter, 13, 30);
    if (doc->m_stateDisplayed[4] && doc->showPower) DrawPowerValues(painter, 13);
  } else {
    draw(doc->m_dirtyTexts);
    draw(doc->m_dirtyParts);
    draw(doc->m_dirtySegments);
    draw(doc->m_dirtyVertices);
  }
}

// The zone boxes stand above and left of the printed page, in its margin, so that they cover
// none of the circuit; the page's right and bottom edges close the frame.
void CCircuitView::DrawPageBorder(QPainter& painter, const CRect& page,
                                  const QTransform& pageMapping) {
  const int b = BorderThickness();
  painter.save();
  const QRect clip = print_.pageClip;
  // The corner square of the border, mapped to device pixels, tells how far the clip must grow: 64
  // units at 0.78125 widen it by 50 pixels.
  const QRect band = pageMapping.mapRect(QRect(page.left - b, page.top - b, b, b));
  // The clip is the page clip, in device pixels, widened by the bands.
  painter.resetTransform();
  // The clip must be replaced, not intersected, because the page clip already set would cut off
  // the bands in the margin; the restore at the end brings it back.
  painter.setClipRect(clip.adjusted(-band.width(), -band.height(), 0, 0), Qt::ReplaceClip);
  painter.setTransform(pageMapping);
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::white);
  QFont font("Courier New");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(std::max(1, b * 6 / 10));
  painter.setFont(font);
  // Zones count from the circuit's origin, so labels run on from page to page. The division starts
  // with the zone that holds the page's left edge, which may begin before it; a zone starting
  // right at the far edge is left to the next page.
  for (int i = page.left / kZoneSize; i * kZoneSize < page.right; ++i) {
    const QRect box(i * kZoneSize, page.top - b, kZoneSize, b);
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignCenter, QString::fromStdString(ZoneLabel(i)));
  }
  for (int j = page.top / kZoneSize; j * kZoneSize < page.bottom; ++j) {
    const QRect box(page.left - b, j * kZoneSize, b, kZoneSize);
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignCenter, QString::number(j + 1));
  }
  // The right and bottom lines on the last device pixels of the page.
  painter.resetTransform();
  painter.setBrush(Qt::NoBrush);
  // Drawn without a transform because the clip is in device pixels; its bottom and right are the
  // last pixels inside the page, so the lines are not clipped away.
  painter.drawLine(QPoint(clip.left() - band.width(), clip.bottom()), clip.bottomRight());
  painter.drawLine(QPoint(clip.right(), clip.top() - band.height()), clip.bottomRight());
  painter.restore();
}

}  // namespace skemora
