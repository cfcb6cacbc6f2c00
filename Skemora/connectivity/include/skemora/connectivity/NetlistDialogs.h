#pragma once
// The questions of the netlist files, behind one seam: the dialog library installs Qt
// dialogs, tests install scripted ones. Without one installed every question is cancelled.
#include <functional>
#include <optional>
#include <string>

namespace skemora {

inline constexpr int kPartNameDialog = 600;
// The same layout captioned "Find Part".
inline constexpr int kFindPartDialog = 3177;
inline constexpr int kDeckFormatDialog = 630;

// The Save As dialog of the subcircuit file; the Open dialog asks with the same fields (it
// never asks before overwriting).
struct SaveFileQuestion {
  std::string defaultExtension;
  // Pairs of description and pattern, "|" between every item and "||" at the end.
  std::string filter;
  bool hideReadOnly = true;
  bool promptBeforeOverwrite = true;
  // The folder the dialog starts in; empty for the dialog's own choice.
  std::string startFolder{};
};

class NetlistDialogs {
 public:
  virtual ~NetlistDialogs() = default;
  // Dialog 600 "Part Name" preset with the name: the text on OK, none on Cancel.
  virtual std::optional<std::string> AskPartName(const std::string& name) = 0;
  // The chosen path on OK, none on Cancel.
  virtual std::optional<std::string> AskSaveFile(const SaveFileQuestion& question) = 0;
  // The Open dialog of an existing file: the chosen path on OK, none on Cancel. Seams that do
  // not ask it cancel.
  virtual std::optional<std::string> AskOpenFile(const SaveFileQuestion&) { return std::nullopt; }
  // Dialog 630 "Specify Deck Format", starting at 0: 0 Spice 3, 1 PSpice, 2 Spice 2G6 on OK,
  // none on Cancel. Seams that do not ask it cancel.
  virtual std::optional<int> AskDeckFormat() { return std::nullopt; }
};

NetlistDialogs* GetNetlistDialogs();
// Returns the previous one.
NetlistDialogs* SetNetlistDialogs(NetlistDialogs* dialogs);

// The folder the save dialogs of the circuit and its deck start in (the control's "Default
// Directory"); empty while none is installed. The process's current folder is never changed.
std::string DefaultSaveFolder();
void SetDefaultSaveFolder(std::function<std::string()> folder);

}  // namespace skemora
