/*
 * Keeps one shared printer state and a replaceable set of print dialog hooks, and moves page data
 * between Qt's printer and the control's settings. Printer() and GetPrintDialogs() each hand out a
 * single object that returns to its defaults on a context reset. The printer device is built from
 * the settings on first use, while UpdatePrinterSpecs goes the other way and reads a printer's
 * resolution, paper and margins back into them. Since hooks may be empty, the functions here test
 * each one before calling it. CheckPrinterDriver uses both objects to find the printer and driver
 * names.
 */
#include "skemora/Printing.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <sys/utsname.h>

#include <cmath>
#include <cstdio>

#include "platform/Contexts.h"
#include "platform/Messages.h"
#include "platform/Text.h"
#include "skemora/ControlSettings.h"

namespace skemora {

namespace {

// Settings hold margins in thousandths of an inch, so 250 becomes 0.25.
QMarginsF Thousandths(int left, int top, int right, int bottom) {
  return QMarginsF(left / 1000.0, top / 1000.0, right / 1000.0, bottom / 1000.0);
}

// The unprintable margins as the printer's layout margins, so that its page rectangle is the
// printable area.
void SetUnprintableMargins(QPrinter& printer, const ControlSettings& s) {
  QPageLayout layout = printer.pageLayout();
  layout.setUnits(QPageLayout::Inch);
  // Qt refuses margins below the layout's minimum, so the minimum is cleared before the real ones
  // are set.
  layout.setMinimumMargins(QMarginsF());
  layout.setMargins(Thousandths(s.noPrintLeft, s.noPrintTop, s.noPrintRight, s.noPrintBottom));
  printer.setPageLayout(layout);
}

std::pair<int, int> KernelVersion() {
  utsname name{};
  int major = 0, minor = 0;
  // A release such as "6.8.0-generic" gives 6 and 8. Both numbers stay 0 when uname fails.
  if (uname(&name) == 0) std::sscanf(name.release, "%d.%d", &major, &minor);
  return {major, minor};
}

}  // namespace

PrinterState::PrinterState() : defaults_(std::make_unique<ControlSettings>()) {}
PrinterState::~PrinterState() = default;

// The settings pointer is not owned here; while it is null, the state's own defaults take its
// place, so callers get a valid object either way.
ControlSettings& PrinterState::Settings() { return settings ? *settings : *defaults_; }

QPrinter& PrinterState::Device() {
  if (!device_) {
    device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const ControlSettings& s = Settings();
    // Sizes and resolutions that are not positive fall back to 600 dots per inch and 8.5 by 11
    // inches.
    device_->setResolution(s.printerPixPerInchX > 0 ? s.printerPixPerInchX : 600);
    const double w = s.paperWidthInches > 0 ? s.paperWidthInches : 8.5;
    const double h = s.paperHeightInches > 0 ? s.paperHeightInches : 11.0;
    device_->setPageSize(QPageSize(QSizeF(w, h), QPageSize::Inch));
    device_->setPageOrientation(orientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Comes last because it reads back the page layout, which must already hold the size and
    // orientation.
    SetUnprintableMargins(*device_, s);
  }
  return *device_;
}

void PrinterState::SetDevice(const QPrinter& printer) {
  // QPrinter cannot be copied, so its properties are carried over. The old device is replaced only
  // after that, which lets the caller pass the current device itself.
  auto copy = std::make_unique<QPrinter>(QPrinter::HighResolution);
  CopyPrinter(printer, *copy);
  device_ = std::move(copy);
}

// The next call of Device() builds a new printer from the defaults. The settings pointer is only
// dropped, not deleted.
void PrinterState::Reset() {
  device_.reset();
  *defaults_ = ControlSettings();
  detectionActive = 1;
  skipProperties = 0;
  warningShown = 0;
  printerName.clear();
  driverName.clear();
  specsPending = 1;
  orientation = 1;
  printableWidth = 4800;
  printableHeight = 6300;
  settings = nullptr;
}

PrinterState& Printer() {
  static PrinterState state;
  // The static initializer registers the reset once, on the first call.
  static const bool registered = platform::AddContextReset([] { state.Reset(); });
  (void)registered;
  return state;
}

PrintDialogs& GetPrintDialogs() {
  static PrintDialogs dialogs;
  static const bool registered = platform::AddContextReset([] { dialogs = PrintDialogs(); });
  (void)registered;
  return dialogs;
}

PrintDialogs QtPrintDialogs() {
  PrintDialogs d;
  d.print = [](QPrinter& printer, PrintInfo& info) {
    QPrintDialog dialog(&printer);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, info.selectionEnabled);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(info.minPage, info.maxPage);
    // On cancel, info is left as the caller filled it. The page numbers are written only for a
    // page range; the dialog stores them in the printer.
    if (dialog.exec() != QDialog::Accepted) return false;
    info.selection = dialog.printRange() == QAbstractPrintDialog::Selection;
    if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
      info.fromPage = printer.fromPage();
      info.toPage = printer.toPage();
    }
    return true;
  };
  d.preview = [](QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog dialog(&printer);
    // Capturing paint by reference works because exec blocks until the preview closes, so the
    // callback outlives the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested,
                     [&paint](QPrinter* target) { paint(*target); });
    dialog.exec();
  };
  d.pageSetup = [](QPrinter& printer) {
    QPageSetupDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
  };
  d.defaultPrinter = [] { return QPrinterInfo::defaultPrinterName().toStdString(); };
  d.driverOf = [](const std::string& name) -> std::optional<std::string> {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(name));
    if (info.isNull()) return std::nullopt;
    const QString model = info.makeAndModel();
    // A printer without a make and model is identified by its name.
    return (model.isEmpty() ? info.printerName() : model).toStdString();
  };
  d.systemVersion = KernelVersion;
  return d;
}

void CopyPrinter(const QPrinter& from, QPrinter& to) {
  to.setOutputFormat(from.outputFormat());
  // The name selects a system printer, which matters only for native output.
  if (from.outputFormat() == QPrinter::NativeFormat) to.setPrinterName(from.printerName());
  to.setOutputFileName(from.outputFileName());
  to.setResolution(from.resolution());
  to.setPageLayout(from.pageLayout());
  to.setColorMode(from.colorMode());
  to.setCopyCount(from.copyCount());
  to.setDocName(from.docName());
  to.setFullPage(from.fullPage());
}

// The size counts a terminating character, as needed does. "Office" needs 7: with size 6 name
// stays unchanged, yet the result is still true, so callers must also look at name or needed.
bool GetDefaultPrinterName(std::string& name, std::size_t size, std::size_t& needed) {
  const auto& find = GetPrintDialogs().defaultPrinter;
  const std::string found = find ? find() : std::string();
  if (found.empty()) return false;
  needed = found.size() + 1;
  if (found.size() < size) name = found;
  return true;
}

void CheckPrinterDriver(bool showInfo) {
  PrinterState& p = Printer();
  if (!p.detectionActive) return;
  // The current device's name comes first, then the remembered one, then the system default.
  // HasDevice is asked first because Device() would create a printer.
  if (p.HasDevice() && p.Device().outputFormat() == QPrinter::NativeFormat &&
      !p.Device().printerName().isEmpty())
    p.printerName = p.Device().printerName().toStdString();
  if (p.printerName.empty()) {
    std::string name;
    std::size_t needed = 0;
    if (!GetDefaultPrinterName(name, 512, needed) || name.empty()) {
      platform::Alert(kNoDefaultPrinter);
      return;
    }
    p.printerName = name;
  }
  const auto& driverOf = GetPrintDialogs().driverOf;
  // A missing hook is treated like an unknown printer.
  const std::optional<std::string> driver =
      driverOf ? driverOf(p.printerName) : std::optional<std::string>();
  if (!driver) {
    platform::Alert(kCannotOpenPrinter);
    return;
  }
  p.driverName = *driver;
  if (showInfo) {
    const auto& version = GetPrintDialogs().systemVersion;
    const auto [major, minor] = version ? version() : KernelVersion();
    platform::Alert("Driver name: " + p.driverName + "\nOS " + std::to_string(major) + "." +
                    std::to_string(minor));
  }
}

void UpdatePrinterSpecs(const QPrinter& printer) {
  PrinterState& p = Printer();
  // Runs once per pending request; Reset raises the flag again.
  if (!p.specsPending) return;
  p.specsPending = 0;
  if (printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty())
    p.printerName = printer.printerName().toStdString();
  // With skipProperties set, only the printer name is taken over.
  if (p.skipProperties) return;
  ControlSettings& s = p.Settings();
  const QPageLayout layout = printer.pageLayout();
  p.orientation = layout.orientation() == QPageLayout::Landscape ? 2 : 1;
  const int ppi = printer.resolution();
  const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
  const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
  p.printableWidth = page.width();
  p.printableHeight = page.height();
  // A resolution of 10 or less leaves the stored one unchanged.
  if (ppi > 10) s.printerPixPerInchX = s.printerPixPerInchY = ppi;
  if (ppi > 0 && paper.width() > 0 && paper.height() > 0) {
    // At 600 dots per inch, 5100 pixels give 8.5 inches.
    s.paperWidthInches = paper.width() / ppi;
    s.paperHeightInches = paper.height() / ppi;
    const auto thousandths = [ppi](double pixels) {
      return static_cast<int>(std::lround(pixels * 1000.0 / ppi));
    };
    s.noPrintLeft = thousandths(page.left() - paper.left());
    s.noPrintTop = thousandths(page.top() - paper.top());
    // The right edge is computed as left plus width because QRect::right() lies one pixel short of
    // it, while QRectF::right() is the true edge. A gap of 150 pixels at 600 dots per inch is
    // stored as 250.
    s.noPrintRight = thousandths(paper.right() - (page.left() + page.width()));
    s.noPrintBottom = thousandths(paper.bottom() - (page.top() + page.height()));
  }
}

}  // namespace skemora
