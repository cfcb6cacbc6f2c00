#pragma once
// The printer state the module keeps for the whole process (kept across documents), the seam
// of the print, preview and page set-up dialogs with the printer look-ups, and the module's
// printer operations (the driver check, the default printer's name, the refresh of the
// printer's properties after the print dialog).
//
// The module's "printer" is one QPrinter. Every dialog works on a copy of it; the copy becomes
// the module's printer on OK. The module printer's page layout margins are the unprintable
// margins, so its page rectangle is the printable area and a painter on it starts at the
// printable area's corner.
//
// The profile-backed values (paper size, printer pixels per inch, the printable page, the
// unprintable and print margins, the print scale) are the module's settings: the control points
// Settings() at them while it is loaded; without a control they are a default set.
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPrinter;

namespace skemora {

struct ControlSettings;

inline constexpr const char* kPrinterDetectionInactive =
    "The program's printer detection is inactive.  See Edit menu, Options dialog, Print page "
    "to change this setting.";
inline constexpr const char* kNoDefaultPrinter = "You have no default printer";
inline constexpr const char* kCannotOpenPrinter = "Can't open printer to get printer handle.";

struct PrinterState {
  PrinterState();
  ~PrinterState();
  PrinterState(const PrinterState&) = delete;
  PrinterState& operator=(const PrinterState&) = delete;

  int detectionActive = 1;
  // "Enable All Printer Queries" cleared in the Options sheet: printing reads no properties
  // from the printer and keeps the configured orientation, resolution and paper.
  int skipProperties = 0;
  int warningShown = 0;
  std::string printerName;
  std::string driverName;
  int specsPending = 1;
  // 1 portrait, 2 landscape.
  int orientation = 1;
  // Printer pixels.
  int printableWidth = 4800;
  int printableHeight = 6300;
  // Null: the default set below.
  ControlSettings* settings = nullptr;

  ControlSettings& Settings();
  // The module's printer, made on first use (high resolution, the settings' paper and
  // resolution, the unprintable margins).
  QPrinter& Device();
  bool HasDevice() const { return device_ != nullptr; }
  // The copy becomes the module's printer.
  void SetDevice(const QPrinter& printer);
  // The start values: the printer dropped, the default settings.
  void Reset();

 private:
  std::unique_ptr<QPrinter> device_;
  std::unique_ptr<ControlSettings> defaults_;
};

PrinterState& Printer();

// One print job's page information, as the print protocol passes it along.
struct PrintInfo {
  int minPage = 1, maxPage = 1, fromPage = 1, toPage = 1;
  // From 1.
  int currentPage = 1;
  // "Selection" is offered in the print dialog; chosen.
  bool selectionEnabled = false;
  bool selection = false;
  bool preview = false;
};

// The dialogs and printer look-ups printing and page set-up go through. The control installs
// QtPrintDialogs(); tests install scripted answers.
struct PrintDialogs {
  // The print dialog on a copy of the module's printer: true on OK; fills info.selection and,
  // for a chosen range, info.fromPage and info.toPage.
  std::function<bool(QPrinter& printer, PrintInfo& info)> print;
  // The preview window on the printer; paint draws every page onto the printer it is given.
  std::function<void(QPrinter& printer, const std::function<void(QPrinter&)>& paint)> preview;
  // The page set-up dialog on the printer, whose layout margins are the print margins: true on
  // OK.
  std::function<bool(QPrinter& printer)> pageSetup;
  // The system's default printer, empty when there is none.
  std::function<std::string()> defaultPrinter;
  // The driver (make and model, else the name) of a known printer; nothing for an unknown one.
  std::function<std::optional<std::string>(const std::string& name)> driverOf;
  // The kernel's major and minor version.
  std::function<std::pair<int, int>()> systemVersion;
};

PrintDialogs& GetPrintDialogs();
// Qt's print dialog, preview window and page set-up dialog and QPrinterInfo's look-ups.
PrintDialogs QtPrintDialogs();

// A printer with the same name, output, file, page layout, resolution, colour and copies.
void CopyPrinter(const QPrinter& from, QPrinter& to);

// The module's driver check: the printer name from the module's printer or the default
// printer, the driver name stored; with showInfo, "Driver name: %s\nOS %d.%d".
void CheckPrinterDriver(bool showInfo);
// The default printer's name when shorter than size; needed receives its length + 1. False
// without a default printer.
bool GetDefaultPrinterName(std::string& name, std::size_t size, std::size_t& needed);
// Once per print (while specs are pending, and unless printer queries are off): the
// orientation, resolution, printable size and paper size read from the printer.
void UpdatePrinterSpecs(const QPrinter& printer);

}  // namespace skemora
