// The module's page set-up: the print margins, the paper, the resolution and the printer chosen
// in the page set-up dialog become the module's printer state.
#include <QPageLayout>
#include <QPrinter>

#include <cmath>

#include "platform/Messages.h"
#include "skemora/CCktDoc.h"
#include "skemora/CCktView.h"
#include "skemora/CircuitView.h"
#include "skemora/Cskemora_testApp.h"
#include "skemora/ModelContext.h"
#include "skemora/Printing.h"

namespace skemora {

void Cskemora_testApp::OnFilePageSetup() {
  PrinterState& p = Printer();
  CheckPrinterDriver(false);
  if (!p.detectionActive) {
    platform::Alert(kPrinterDetectionInactive);
    return;
  }
  ModuleSettings& s = settings;
  // The dialog shows the print margins on a copy of the module's printer.
  QPrinter printer(QPrinter::HighResolution);
  CopyPrinter(p.Device(), printer);
  {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Inch);
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF(s.printLeftMargin * 10 / 1000.0, s.printTopMargin * 10 / 1000.0,
                                s.printRightMargin * 10 / 1000.0,
                                s.printBottomMargin * 10 / 1000.0));
    printer.setPageLayout(layout);
  }
  const auto& dialog = GetPrintDialogs().pageSetup;
  if (!dialog || !dialog(printer)) return;

  const std::string device =
      printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName().toStdString() : "";
  if (device != p.printerName) {
    p.warningShown = 0;
    p.skipProperties = 0;
  }
  p.printerName = device;

  const QPageLayout layout = printer.pageLayout();
  const QMarginsF inches = layout.margins(QPageLayout::Inch);
  const auto hundredths = [](double in) {
    // Thousandths of an inch as the dialog gives them, then a tenth of those, truncated.
    return static_cast<int>(std::lround(in * 1000)) / 10;
  };
  s.printLeftMargin = hundredths(inches.left());
  s.printTopMargin = hundredths(inches.top());
  s.printRightMargin = hundredths(inches.right());
  s.printBottomMargin = hundredths(inches.bottom());

  p.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
  if (printer.resolution() > 0) s.printerPixPerInchX = s.printerPixPerInchY = printer.resolution();
  p.SetDevice(printer);
  {
    // The module's printer keeps the unprintable margins as its layout margins.
    QPrinter& kept = p.Device();
    QPageLayout own = kept.pageLayout();
    own.setUnits(QPageLayout::Inch);
    own.setMargins(QMarginsF(s.noPrintLeft / 1000.0, s.noPrintTop / 1000.0, s.noPrintRight / 1000.0,
                             s.noPrintBottom / 1000.0));
    kept.setPageLayout(own);
  }
  CheckPrinterDriver(false);

  // The paper in thousandths of an inch, truncated (millimetres keep A4's size exact).
  const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size() / 25.4;
  s.paperWidthInches = static_cast<int>(paper.width() * 1000) * 0.001;
  s.paperHeightInches = static_cast<int>(paper.height() * 1000) * 0.001;
  p.printableWidth = static_cast<int>(
      (s.paperWidthInches - (s.noPrintLeft + s.noPrintRight) * 0.001) * s.printerPixPerInchX);
  p.printableHeight = static_cast<int>(
      (s.paperHeightInches - (s.noPrintTop + s.noPrintBottom) * 0.001) * s.printerPixPerInchY);
  p.specsPending = 1;
  if (CCktDoc* doc = Context().currentDocument)
    if (auto* view = dynamic_cast<CCircuitView*>(doc->GetCktView())) view->viewport()->update();
}

}  // namespace skemora
