#pragma once
// Process-wide state the core objects read: set by the application at start-up, reset by the
// test main before every test (platform/Contexts.h). One home for it, so tests stay independent.
#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "zantrax/core/CString.h"

namespace zantrax {

class CDocument;

// A Windows colour value: red in the low byte, then green, then blue.
using ColorRef = std::uint32_t;
constexpr ColorRef Rgb(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(ColorRef c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(ColorRef c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(ColorRef c) { return static_cast<int>((c >> 16) & 0xFF); }

// Names by id from the parts database. The database module supplies the real one.
class PartsNameLookup {
 public:
  virtual ~PartsNameLookup() = default;
  virtual bool IsConnected() const = 0;
  // Empty optionals when the id is not found.
  virtual std::optional<CString> SimModelName(int id) = 0;
  virtual std::optional<CString> ManufacturerName(int id) = 0;
  virtual std::optional<CString> CategoryName(int id) = 0;
};

struct CoreContext {
  static CoreContext& Get();
  // Back to the start-up state (default colours, no folder, no lookup, no data file).
  void Reset();

  // Folder for temporary files, with its trailing separator.
  std::string tempFolder;
  // The application's 16 plot colours: the one table new plots take their colours from, which
  // the application fills from its settings and the default plot colours dialog changes.
  std::array<ColorRef, 16> plotColors{};
  // The C library's pseudo-random numbers unless replaced.
  std::function<int()> random;
  // Not owned; null until the database module installs itself.
  PartsNameLookup* partsNames = nullptr;
  // The shared input data file (not owned; nothing opens it by default).
  std::FILE* inputDataFile = nullptr;
  // The program's help file, whose topics the forms' help buttons and keys show; empty until the
  // main window sets it.
  std::string helpFile;
  // The user's decimal separator; 0 means "ask the C library's current locale".
  char decimalSeparator = 0;
  // The document whose form is active (not owned), null when none; see document.h.
  CDocument* activeDocument = nullptr;
  // Whether messages that ask "Continue showing this message?" are shown: on at start and at
  // every run, step or walk; the user's No turns it off. The function library's evaluation
  // failures and the model definitions' duplicate parameters read it.
  bool showMessages = true;
  // The problems reported during the session, each followed by "\r\n", shown or not.
  CString problemLog;
  // The program's error records, which numeric routines write instead of showing a message
  // (ErrorRecords.h): a list of error lines and one running error text.
  std::vector<std::string> errorLines;
  std::string errorText;
};

// The built-in plot colours, slot 0 to 15: the defaults of the stored "Color1" to "Color16".
const std::array<ColorRef, 16>& DefaultPlotColors();

// The decimal separator of the user's number settings ('.' or ',' usually).
char UserDecimalSeparator();

}  // namespace zantrax
