#pragma once
// The file, folder, text, colour and print dialogs of the main program, behind one seam: the
// program shows Qt's own dialogs; tests install scripted answers. Every call answers nothing when
// the user cancelled.
//
//   QtFilter("Schematic files (*.scm)|*.scm|Old files (*.ckt)|*.ckt")
//     -> "Schematic files (*.scm);;Old files (*.ckt)"
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QPrinter;

namespace platform {
class Settings;
}

namespace zantrax::shell {

struct FileDialogRequest {
  std::string filter;            // "desc|mask|desc|mask", as the commands give it
  std::string defaultExtension;  // without or with its ".": "mdb", ".txt"
  std::string fileName;          // proposed file, with or without a folder
  std::string title{};           // the dialog's caption; empty: Qt's own
  // A save whose caller asks its own question before it replaces a chosen file that exists:
  // the dialog does not ask too.
  bool callerAsksToReplace = false;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
  virtual std::optional<std::string> ChooseFolder(std::string_view start) = 0;
  virtual std::optional<std::string> InputText(std::string_view caption, std::string_view prompt,
                                               std::string_view value) = 0;
  // Colours as 0xBBGGRR.
  virtual std::optional<std::uint32_t> ChooseColor(std::uint32_t color) = 0;
  // The print dialog: false when cancelled.
  virtual bool RunPrintDialog(std::string_view jobTitle) = 0;
  // The print dialog on that printer (its page, output and copies): false when cancelled. The
  // default asks RunPrintDialog with the printer's document name.
  virtual bool SetUpPrinter(QPrinter& printer);
};

// The dialogs in force: Qt's unless a test installed others.
Dialogs& GetDialogs();
// Installs dialogs (nullptr restores Qt's); returns the previous ones (nullptr for Qt's).
Dialogs* SetDialogs(Dialogs* dialogs);

// Where Qt's file dialogs open when the request names no folder: the folder of the file last
// chosen in one of them, which the settings installed here keep from run to run; at first the
// user's documents folder, or the home folder without one. nullptr keeps it for the run alone.
void KeepDialogFolderIn(platform::Settings* settings);
std::string DialogStartFolder();

// A filter of "desc|mask" pairs (a trailing "||" or "|" allowed) as Qt's "desc;;desc". A
// description without its mask in brackets gets it: "Access Database|*.mdb" ->
// "Access Database (*.mdb)".
QString QtFilter(std::string_view filter);

}  // namespace zantrax::shell
